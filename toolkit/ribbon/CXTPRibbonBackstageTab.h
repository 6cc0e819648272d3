#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"

class CWnd;

// An entry of the backstage view's command column that shows a page: an
// application window the view re-parents beside the column while the tab
// is active. Without a page it is the view's back button.
class CXTPRibbonBackstageTab : public CXTPControl
{
    DECLARE_SERIAL(CXTPRibbonBackstageTab)
public:
    explicit CXTPRibbonBackstageTab(HWND hwndControl = nullptr) : m_hwndControl(hwndControl) {}

    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
    // Copies carry the page and its minimum size.
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

    HWND GetControlPaneHandle() const { return m_hwndControl; }
    // The window of the page handle, null without one.
    CWnd* GetControlPane() const;
    int GetControlPaneMinWidth() const { return m_nControlPaneMinWidth; }
    int GetControlPaneMinHeight() const { return m_nControlPaneMinHeight; }
    // The page is never laid out smaller than this.
    void SetControlPaneMinSize(int nWidth, int nHeight)
    {
        m_nControlPaneMinWidth = nWidth;
        m_nControlPaneMinHeight = nHeight;
    }

private:
    HWND m_hwndControl;
    int m_nControlPaneMinWidth = 0;
    int m_nControlPaneMinHeight = 0;
};
