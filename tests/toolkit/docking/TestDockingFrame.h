#pragma once
#include <windows.h>

#include <map>

#include "platform/classlib/CFrameWnd.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"

// A site frame built the way the program's main frame builds its panes:
// manager installed, pane theme 2, the timeline (33086, 800 x 250, bottom,
// not closable), the properties (33087, 228 x 230, right) and the quick
// palette (33067, 160 x 600, below the properties), and the layout saved as
// "DefaultLayout". It answers notification 1 by attaching a plain child
// window to the pane that asks, and counts the notifications it gets.
class TestDockingFrame : public CFrameWnd
{
public:
    enum { IdTimeline = 33086, IdProperties = 33087, IdQuickPalette = 33067 };

    TestDockingFrame() = default;
    ~TestDockingFrame() override;

    // A hidden popup frame with that client size.
    BOOL CreateFrame(int cx, int cy);

    CXTPDockingPaneManager m_paneManager;
    std::map<int, HWND> m_mapPaneWindows; // pane id -> its content window
    int m_nShowRequests = 0;
    LRESULT m_nCloseAnswer = 0;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg LRESULT OnDockingPaneNotify(WPARAM wParam, LPARAM lParam);

protected:
    void PostNcDestroy() override {}

    DECLARE_MESSAGE_MAP()
};
