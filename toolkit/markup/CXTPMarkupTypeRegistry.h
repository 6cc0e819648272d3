#pragma once
#include <windows.h>

#include "platform/classlib/CMap.h"
#include "platform/classlib/CString.h"

#include "toolkit/markup/CXTPMarkupType.h"

// The process-wide registry of markup types: types by tag and the list of
// all types, newest first.
class CXTPMarkupTypeRegistry
{
public:
    static CXTPMarkupTypeRegistry* Instance();

    CMap<CStringW, LPCWSTR, CXTPMarkupType*, CXTPMarkupType*> m_mapTags{10};
    CXTPMarkupType* m_pFirstType = nullptr;
    // Store indices handed out so far.
    int m_nPropertyCount = 0;
    BOOL m_bAllInitialized = FALSE;
};
