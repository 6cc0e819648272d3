#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"

class CXTPRibbonTab;

// The header shown above a run of adjacent tabs of one context.
class CXTPRibbonTabContextHeader
{
public:
    // First and last tab, caption and colour from the tab, which points back
    // here; without a tab all is empty.
    explicit CXTPRibbonTabContextHeader(CXTPRibbonTab* pTab = nullptr);

    CXTPRibbonTab* m_pFirstTab = nullptr;
    CXTPRibbonTab* m_pLastTab = nullptr;
    CString m_strCaption;
    int m_nColor = 0;
    CRect m_rcRect;
};

// The owned headers of a ribbon bar.
class CXTPRibbonTabContextHeaders
{
public:
    CXTPRibbonTabContextHeaders() = default;
    ~CXTPRibbonTabContextHeaders() { RemoveAll(); }

    CXTPRibbonTabContextHeaders(const CXTPRibbonTabContextHeaders&) = delete;
    CXTPRibbonTabContextHeaders& operator=(const CXTPRibbonTabContextHeaders&) = delete;

    // Takes ownership.
    void Add(CXTPRibbonTabContextHeader* pHeader) { m_arrHeaders.Add(pHeader); }
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_arrHeaders.GetSize()); }
    CXTPRibbonTabContextHeader* GetAt(int nIndex) const { return m_arrHeaders[nIndex]; }
    // The first header whose rectangle holds the point, else null.
    CXTPRibbonTabContextHeader* HitTest(CPoint pt) const;

private:
    CArray<CXTPRibbonTabContextHeader*, CXTPRibbonTabContextHeader*> m_arrHeaders;
};
