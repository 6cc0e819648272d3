/*
 * Builds a docking site in its creation handler and then answers the pane manager's notifications.
 * CreateFrame creates the window, and the creation message leads to OnCreate, which installs the
 * manager, docks three panes and saves the layout. Content windows are made on the first show
 * request for a pane id and kept in the map, so later requests find them there.
 */
#include "tests/toolkit/docking/TestDockingFrame.h"

#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"

BEGIN_MESSAGE_MAP(TestDockingFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(DAV_DOCKINGPANE_NOTIFY, OnDockingPaneNotify)
END_MESSAGE_MAP()

TestDockingFrame::~TestDockingFrame()
{
    // The window has to go here, while the manager and the map still exist: members are destroyed
    // before the base class destructor runs.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL TestDockingFrame::CreateFrame(int cx, int cy)
{
    // Growing the client area by the border moves left and top below zero; the offset then puts
    // the outer corner at (20, 20) and keeps the size.
    CRect rc(0, 0, cx, cy);
    ::AdjustWindowRectEx(&rc, WS_POPUP | WS_BORDER, FALSE, 0);
    rc.OffsetRect(20 - rc.left, 20 - rc.top);
    return Create(nullptr, L"Docking frame", WS_POPUP | WS_BORDER, rc);
}

int TestDockingFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_paneManager.InstallDockingPanes(this))
        return -1;
    m_paneManager.SetTheme(2);
    CXTPDockingPane* pTimeline = m_paneManager.CreatePane(IdTimeline, CRect(0, 0, 800, 250), DockSideBottom);
    CXTPDockingPane* pProperties = m_paneManager.CreatePane(IdProperties, CRect(0, 0, 228, 230), DockSideRight);
    CXTPDockingPane* pPalette =
        m_paneManager.CreatePane(IdQuickPalette, CRect(0, 0, 160, 600), DockSideBottom, pProperties);
    if (pTimeline == nullptr || pProperties == nullptr || pPalette == nullptr)
        return -1;
    pTimeline->SetOptions(davPaneNoCloseable);

    CXTPDockingPaneLayout layout(&m_paneManager);
    m_paneManager.GetLayout(&layout);
    layout.Save(L"DefaultLayout");
    return 0;
}

LRESULT TestDockingFrame::OnDockingPaneNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == DAVDPN_SHOWWINDOW) {
        m_nShowRequests++;
        auto* pPane = reinterpret_cast<CXTPDockingPane*>(lParam);
        if (!pPane->HasChildWindow()) {
            // operator[] adds a null entry for a new id, and the reference lets the assignment
            // below store the new window in the map.
            HWND& hwnd = m_mapPaneWindows[pPane->GetID()];
            if (hwnd == nullptr)
                hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, m_hWnd, nullptr,
                                         ::GetModuleHandleW(nullptr), nullptr);
            pPane->Attach(hwnd);
        }
        return TRUE;
    }
    if (wParam == DAVDPN_CLOSEPANE)
        return m_nCloseAnswer;
    return 0;
}
