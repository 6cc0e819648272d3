#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CToolBar.h"

class CFlyout;

// A toolbar in which some buttons stand for a group of tools. Pressing such
// a button and holding it (500 ms, or 10 ms in its bottom-right 10 x 10
// corner) floats a fly-out toolbar of the group in the main frame beside
// the button; releasing the mouse over one of its tools makes that tool the
// button's current one: the button takes its image (with a corner mark that
// tells it opens a fly-out) and its command, and the command is posted to
// the main window. A release anywhere else changes nothing.
class CFOToolBar : public CToolBar
{
public:
    enum { kTimerFlyout = 1, kCornerDelay = 10, kHoldDelay = 500, kCornerSize = 10 };

    CFOToolBar() = default;
    ~CFOToolBar() override;

    // The button whose current command is nCommandId opens the tools of
    // toolbar resource nToolBarId.
    void AddGroup(UINT nCommandId, UINT nToolBarId);
    // The group toolbar of a command, 0 for none.
    UINT FindGroup(UINT nCommandId) const;

    CFlyout* GetFlyout() const { return m_pFlyout; }
    int GetPressedIndex() const { return m_nPressedIndex; }

    // The press ends: takes the fly-out's
    // highlighted tool, if any, and closes the fly-out.
    void EndPress();

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct GROUP
    {
        UINT nCommandId;
        UINT nToolBarId;
    };

    void OpenFlyout();
    void DeleteFlyout();
    // Image nImage of the fly-out replaces image j of this bar, marked.
    void TakeImage(int nFlyoutImage, int j);

    CArray<GROUP, const GROUP&> m_arrGroups;
    int m_nPressedIndex = -1;
    UINT m_nGroupToolBar = 0;
    CFlyout* m_pFlyout = nullptr;
};
