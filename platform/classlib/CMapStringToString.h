/*
 * Fixes CMap to stored CStrings with LPCTSTR arguments, so lookups can take plain string literals.
 */
#pragma once
#include "platform/classlib/CMap.h"

// Map from strings to strings.
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR>
{
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap<CString, LPCTSTR, CString, LPCTSTR>(nBlockSize) {}
};
