#pragma once
#include <windows.h>
#include "platform/classlib/CollectionHelpers.h"
#include "platform/classlib/CString.h"

class CXTPPropExchange;

// Numbered sub-sections after a count: prefix0, prefix1, ... In the
// registry and INI forms the count is the "Count" value of the list's
// section; in an archive it is four bytes (or the class library's count
// form when compact) followed by the items' contents in order.
//
// A storing caller passes the number of items it will write to Begin, a
// loading caller 0; Begin answers the first position (0: no items) and
// each Next hands out the next item's section with one reference.
class CXTPPropExchangeEnumerator
{
public:
    CXTPPropExchangeEnumerator(CXTPPropExchange* pContainer, LPCTSTR lpszPrefix);
    virtual ~CXTPPropExchangeEnumerator() = default;

    virtual POSITION Begin(DWORD nCount, BOOL bCompactCount);
    virtual CXTPPropExchange* Next(POSITION& pos);
    virtual DWORD GetCount() const { return m_nCount; }

protected:
    CXTPPropExchange* m_pContainer; // not owned
    CString m_strPrefix;
    DWORD m_nCount = 0;
};
