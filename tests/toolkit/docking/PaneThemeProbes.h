#pragma once
// Caption owners with a title, splitter bars with chosen geometry and the
// splitter bars of a docking site, for the pane theme tests.
#include <windows.h>

#include <vector>

#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "toolkit/docking/CXTPDockingPaneSplitterWnd.h"

namespace pane_theme_test {

class TitledOwner : public CaptionButtonOwner
{
public:
    explicit TitledOwner(int nType, LPCWSTR lpszTitle = L"") : CaptionButtonOwner(nType), m_strTitle(lpszTitle) {}
    void GetTitle(CString& strTitle) const override { strTitle = m_strTitle; }
    CString m_strTitle;
};

// A bar window of the given size and dock side with no container behind it.
class SplitterProbe : public CXTPDockingPaneSplitterWnd
{
public:
    SplitterProbe(CWnd* pParent, BOOL bHorizontalBar, int nDockSide, CSize sz)
    {
        m_bHorizontalBar = bHorizontalBar;
        m_nDockSide = nDockSide;
        CreateBarWindow(pParent);
        SetWindowPos(nullptr, 0, 0, sz.cx, sz.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ~SplitterProbe() override { DestroyWindow(); }
};

// The splitter bars among the children of pSite.
inline std::vector<CXTPDockingPaneSplitterWnd*> SplitterBarsOf(CWnd* pSite)
{
    std::vector<CXTPDockingPaneSplitterWnd*> bars;
    for (HWND hWnd = ::GetWindow(pSite->GetSafeHwnd(), GW_CHILD); hWnd != nullptr;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (auto* pBar = dynamic_cast<CXTPDockingPaneSplitterWnd*>(CWnd::FromHandlePermanent(hWnd)))
            bars.push_back(pBar);
    }
    return bars;
}

} // namespace pane_theme_test
