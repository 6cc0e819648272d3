/*
 * Exercises a floating pane frame by sending it real window messages and checking its window,
 * caption buttons, collapse timers and the notifications its owner receives. The fixture makes a
 * recording owner that can veto chosen before-actions, so tests compare the list of actions as
 * well as the window state. An idle message gives a new frame its title and shows it, and a
 * non-client paint must come before a button click, because painting gives the buttons their
 * rectangles. Timer messages are sent by hand, so tests count ticks instead of waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

namespace {

// Gives null for no frame as well as for several, so comparing the result with an expected frame
// also proves that it is the only one. The cast is unchecked and relies on GetFloatingFrames
// listing mini windows only.
CXTPDockingPaneMiniWnd* OnlyFrame(CXTPDockingPaneLayout* pLayout)
{
    CXTPDockingPaneBaseList frames;
    pLayout->GetFloatingFrames(frames);
    return frames.GetCount() == 1 ? static_cast<CXTPDockingPaneMiniWnd*>(frames.GetHead()) : nullptr;
}

// A recorder that also cancels the before-actions it is told to.
class CancellingOwner : public DockingNotifyRecorder
{
public:
    std::set<int> m_cancel;

protected:
    // The base class records first, so a vetoed action still appears in Actions(): a cancelled
    // close reads {BeforeClose} with no AfterClose behind it. The veto is written through lParam
    // into the sender's own structure, where the sender can read it once this returns. With
    // m_cancel empty nothing is vetoed.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = DockingNotifyRecorder::WindowProc(message, wParam, lParam);
        if (message == DAV_DOCKINGPANE_NOTIFY && wParam == DAVDPN_ACTION) {
            auto* pAction = reinterpret_cast<DAV_DOCKINGPANE_ACTION*>(lParam);
            if (m_cancel.count(pAction->action) != 0)
                pAction->bCancel = TRUE;
        }
        return lResult;
    }
};

class CXTPDockingPaneMiniWndTest : public DockingLayoutFixture
{
protected:
    void SetUp() override
    {
        DockingLayoutFixture::SetUp();
        // Set after the base set-up, so that this owner is the one in force while the test body
        // runs.
        m_pManager->SetOwner(&m_cancelling);
        // The cursor stays off every frame, so collapsed frames may shut.
        ::SetCursorPos(1, 1);
    }

    // A themed frame of 200 x 200 at (200, 100) around a new pane.
    CXTPDockingPaneMiniWnd* FloatThemed(int nId = 1)
    {
        // The flag is set before the frame exists, so the frame starts out with the themed look.
        // The idle message then shows it and the layout pass fits its contents, which leaves it
        // ready for painting and clicking. A failed float comes back as null, so callers check the
        // result before using it.
        m_pManager->SetThemedFloatingFrames(TRUE);
        CXTPDockingPane* pPane = Create(nId, DockSideLeft);
        CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(pPane, CRect(200, 100, 400, 300));
        if (pFrame != nullptr) {
            pFrame->SendMessage(WM_IDLEUPDATECMDUI);
            pFrame->RecalcLayout();
        }
        return pFrame;
    }

    // The CWnd:: qualifier asks for the real window rectangle in screen coordinates, which is what
    // changes while a collapsed frame slides.
    static int Height(CXTPDockingPaneMiniWnd* pFrame)
    {
        CRect rc;
        pFrame->CWnd::GetWindowRect(&rc);
        return rc.Height();
    }

    // SendMessage returns only after the handler has run, so nCount calls are exactly nCount ticks
    // and the caller can check the state straight afterwards.
    static void Tick(CXTPDockingPaneMiniWnd* pFrame, UINT_PTR nTimer, int nCount = 1)
    {
        for (int i = 0; i < nCount; i++)
            pFrame->SendMessage(WM_TIMER, nTimer);
    }

    // Paints the frame's non-client area, which places its caption buttons.
    static void PaintFrame(CXTPDockingPaneMiniWnd* pFrame)
    {
        ::RedrawWindow(pFrame->GetSafeHwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    }

    // Presses and releases the left button over a caption button.
    static void ClickButton(CXTPDockingPaneMiniWnd* pFrame, int nId)
    {
        // The ASSERT macros leave only this helper when they fail, not the calling test. An empty
        // rectangle means that the button was hidden or that PaintFrame has not run since it
        // appeared.
        CXTPDockingPaneCaptionButton* pButton = pFrame->FindCaptionButton(nId);
        ASSERT_NE(pButton, nullptr);
        const CRect rcButton = pButton->GetRect();
        ASSERT_FALSE(rcButton.IsRectEmpty());
        CRect rcWindow;
        pFrame->CWnd::GetWindowRect(&rcWindow);
        // Button rectangles are relative to the window's corner, so adding the window position
        // gives screen coordinates. The non-client press takes that screen point, while the
        // button-up message needs the client point.
        const CPoint pt(rcWindow.left + rcButton.CenterPoint().x, rcWindow.top + rcButton.CenterPoint().y);
        CPoint ptClient = pt;
        // The release is posted before the press is sent. SendMessage does not return until the
        // press has been handled, so a handler that waits for the release must find it already in
        // the queue; posted afterwards, it would come too late.
        pFrame->ScreenToClient(&ptClient);
        ::PostMessageW(pFrame->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
        pFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    }

    // The height with no client area left: 3 pixels of border above, the caption, 2 pixels below
    // it and 3 of border at the bottom. A caption height of 20 gives 28.
    int ShutHeight() const { return m_pManager->GetPaintManager()->m_nCaptionHeight + 8; }

    CancellingOwner m_cancelling;
};

} // namespace

TEST_F(CXTPDockingPaneMiniWndTest, FloatsAPaneInItsOwnWindow)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    p1->SetTitle(L"Floater");
    CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(p1, CRect(100, 120, 300, 320));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(OnlyFrame(Layout()), pFrame);
    ASSERT_NE(pFrame->GetSafeHwnd(), nullptr);
    CRect rc;
    pFrame->CWnd::GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(100, 120, 300, 320));
    EXPECT_EQ(pFrame->GetStyle() & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME),
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
    // The main frame is the owner in the Win32 sense, which keeps the floating window above it and
    // destroys it together with the main frame.
    EXPECT_EQ(::GetWindow(pFrame->GetSafeHwnd(), GW_OWNER), m_pFrame->GetSafeHwnd());
    // The link is checked from both ends: the pane names the frame as its site, and the frame
    // finds the pane as its single one.
    EXPECT_EQ(p1->GetDockingSite(), pFrame);
    EXPECT_EQ(pFrame->GetSinglePane(), p1);
    // Opaque by default: no layered style.
    EXPECT_EQ(pFrame->GetExStyle() & WS_EX_LAYERED, 0u);

    // The idle pass takes the title from the single group and shows the frame.
    pFrame->SendMessage(WM_IDLEUPDATECMDUI);
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, L"Floater");
    EXPECT_TRUE(pFrame->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(pFrame->IsCloseEnabled());
    // Its layout pass fills the client area with the group.
    pFrame->RecalcLayout();
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    // The container's rectangle is in the frame's client coordinates, so it can be compared with
    // the client rectangle without conversion.
    EXPECT_EQ(p1->GetContainer()->GetWindowRect(), rcClient);
}

TEST_F(CXTPDockingPaneMiniWndTest, TitleAndCaptionsFollowTheGroups)
{
    // The default title is used only once the frame holds more than one group; with a single group
    // the pane's own title wins.
    m_pManager->SetDefaultFloatingFrameTitle(L"Panes");
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    p1->SetTitle(L"First");
    CXTPDockingPane* p2 = Create(2, DockSideLeft);
    p2->SetTitle(L"Second");
    CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(p1, CRect(200, 100, 400, 300));
    ASSERT_NE(pFrame, nullptr);

    struct Case
    {
        const char* name;
        bool bTwoGroups;
        const wchar_t* title;
        BOOL bCaptionShown;
    };
    // The order matters: both cases use the same frame, and the second adds p2 to what the first
    // left behind.
    const Case cases[] = {
        {"one group", false, L"First", FALSE},
        {"two groups", true, L"Panes", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Docking p2 to the right of a floating p1 splits the frame rather than the main window,
        // so p2 ends up with the same docking site as p1.
        if (c.bTwoGroups)
            m_pManager->DockPane(p2, DockSideRight, p1);
        pFrame->SendMessage(WM_IDLEUPDATECMDUI);
        CString strTitle;
        pFrame->GetWindowText(strTitle);
        EXPECT_EQ(strTitle, c.title);
        auto* pGroup = static_cast<CXTPDockingPaneTabbedContainer*>(p1->GetContainer());
        // A lone group hides its caption, as the frame's title already shows the name. With two
        // groups the frame shows the general title, so each group needs its own caption.
        EXPECT_EQ(pGroup->IsShowCaption(), c.bCaptionShown);
        if (c.bTwoGroups) {
            EXPECT_EQ(p2->GetDockingSite(), pFrame);
            EXPECT_EQ(static_cast<CXTPDockingPaneTabbedContainer*>(p2->GetContainer())->IsShowCaption(), TRUE);
            EXPECT_EQ(pFrame->GetSinglePane(), nullptr);
        } else {
            EXPECT_EQ(pFrame->GetSinglePane(), p1);
        }
    }
}

TEST_F(CXTPDockingPaneMiniWndTest, CloseClosesTheClosablePanes)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPane* p2 = Create(2, DockSideLeft, p1);
    // Both panes become tabs of one container, and it is this container that is floated, so the
    // frame holds a closable pane next to one that refuses to close.
    m_pManager->AttachPane(p2, p1);
    p2->SetOptions(davPaneNoCloseable);
    CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(p1->GetContainer(), CRect(100, 100, 300, 300));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SendMessage(WM_IDLEUPDATECMDUI);

    // The system menu's Close goes the same way as WM_CLOSE.
    pFrame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_TRUE(p1->IsClosed());
    EXPECT_FALSE(p2->IsClosed());
    // One before/after pair for two panes: the pane that cannot be closed is passed over without
    // raising an action.
    EXPECT_EQ(m_cancelling.Actions(), (std::vector<int>{BeforeClose, AfterClose}));
    EXPECT_EQ(m_cancelling.Count(DAVDPN_CLOSEPANE), 1);
    // The frame keeps its window because p2 still lives in it.
    ASSERT_NE(pFrame->GetSafeHwnd(), nullptr);

    // With only the pane that cannot be closed, the Close item is disabled
    // and the Close button hidden.
    pFrame->SendMessage(WM_IDLEUPDATECMDUI);
    // The idle message sent just before matters here, since p1 left after the previous one and the
    // close state has to be worked out again from the remaining pane.
    EXPECT_FALSE(pFrame->IsCloseEnabled());
    HMENU hSysMenu = ::GetSystemMenu(pFrame->GetSafeHwnd(), FALSE);
    EXPECT_TRUE(::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(pFrame->FindCaptionButton(CaptionButtonClose)->IsVisible());
}

TEST_F(CXTPDockingPaneMiniWndTest, CancelledCloseKeepsTheFrame)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(p1, CRect(100, 100, 300, 300));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SendMessage(WM_IDLEUPDATECMDUI);

    // The veto stops the close between its two actions, so BeforeClose is recorded alone and both
    // the pane and its visible window stay.
    m_cancelling.m_cancel = {BeforeClose};
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(p1->IsClosed());
    EXPECT_EQ(m_cancelling.Actions(), (std::vector<int>{BeforeClose}));
    ASSERT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
    EXPECT_TRUE(pFrame->GetStyle() & WS_VISIBLE);

    // Allowed, the last pane goes and takes the frame's window with it.
    m_cancelling.m_cancel.clear();
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(p1->IsClosed());
    // The frame object is still read here, so the test depends on it outliving its window; only
    // the handle is expected to be gone.
    EXPECT_EQ(pFrame->GetSafeHwnd(), nullptr);
}

TEST_F(CXTPDockingPaneMiniWndTest, ThemedFrameDrawsItsOwnBorder)
{
    CXTPDockingPaneMiniWnd* pFrame = FloatThemed();
    ASSERT_NE(pFrame, nullptr);
    // The themed frame has no system border, so the client inset, the hit testing and the drawing
    // checked below are the frame's own work.
    EXPECT_EQ(pFrame->GetStyle() & (WS_BORDER | WS_THICKFRAME), 0u);
    const int nCaption = m_pManager->GetPaintManager()->m_nCaptionHeight;
    ASSERT_GT(nCaption, 0);

    // The client area: 3 pixels in on every side, and the caption band.
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    pFrame->ClientToScreen(&rcClient);
    // With a caption height of 20, the window (200, 100, 400, 300) has the client area (203, 125,
    // 397, 297).
    EXPECT_EQ(rcClient, CRect(203, 100 + 3 + nCaption + 2, 397, 297));

    struct Case
    {
        const char* name;
        CPoint pt;
        LRESULT nHit;
    };
    // The points probe the 3-pixel border of the same window. Right and bottom are exclusive, so x
    // = 399 is the last column and y = 299 the last row. A point within the border on two sides at
    // once counts as a corner: (201, 101) is 1 pixel in from both the left and the top.
    const Case cases[] = {
        {"top left corner", CPoint(201, 101), HTTOPLEFT},
        {"top edge", CPoint(300, 100), HTTOP},
        {"top right corner", CPoint(399, 101), HTTOPRIGHT},
        {"left edge", CPoint(200, 200), HTLEFT},
        {"right edge", CPoint(398, 200), HTRIGHT},
        {"bottom edge", CPoint(300, 298), HTBOTTOM},
        {"bottom left corner", CPoint(200, 299), HTBOTTOMLEFT},
        {"caption", CPoint(250, 100 + 3 + nCaption / 2), HTCAPTION},
        {"client", CPoint(300, 250), HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)), c.nHit);
    }

    // Painting places the visible caption buttons inside the caption band.
    PaintFrame(pFrame);
    const CRect rcClose = pFrame->FindCaptionButton(CaptionButtonClose)->GetRect();
    const CRect rcPin = pFrame->FindCaptionButton(CaptionButtonAutoHide)->GetRect();
    EXPECT_FALSE(rcClose.IsRectEmpty());
    EXPECT_FALSE(rcPin.IsRectEmpty());
    // The right edges give the order: the pin sits to the left of the close button.
    EXPECT_LT(rcPin.right, rcClose.right);
    EXPECT_LE(rcClose.bottom, 3 + nCaption + 3);
    // The maximize button has not been switched on for this manager, so painting gives it no place
    // and its rectangle stays empty.
    EXPECT_TRUE(pFrame->FindCaptionButton(CaptionButtonMaximize)->GetRect().IsRectEmpty());
    // The paint manager drew the frame: the default look's dark outer edge.
    HDC hdc = ::GetWindowDC(pFrame->GetSafeHwnd());
    // A window DC counts from the window's corner, border included, so (199, 199) is the last
    // pixel of the 200 x 200 frame and (100, 0) lies on its top edge.
    EXPECT_EQ(::GetPixel(hdc, 199, 199), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(hdc, 100, 0), m_pManager->GetPaintManager()->GetColor(COLOR_BTNFACE));
    ::ReleaseDC(pFrame->GetSafeHwnd(), hdc);

    // A theme change brings the system frame back once themed frames are off.
    m_pManager->SetThemedFloatingFrames(FALSE);
    // The flag is cleared first, so the frame already sees it when the theme change makes it
    // choose its style again.
    m_pManager->SetTheme(0);
    EXPECT_EQ(pFrame->GetStyle() & WS_THICKFRAME, static_cast<DWORD>(WS_THICKFRAME));
}

TEST_F(CXTPDockingPaneMiniWndTest, CaptionButtonsCloseAndPin)
{
    CXTPDockingPaneMiniWnd* pFrame = FloatThemed();
    ASSERT_NE(pFrame, nullptr);
    // Fetched while the frame still holds the pane, because the last check needs the pane after
    // the frame has let it go.
    CXTPDockingPane* p1 = pFrame->GetSinglePane();
    ASSERT_NE(p1, nullptr);
    PaintFrame(pFrame);

    // The pin button collapses the frame; the countdown starts.
    ClickButton(pFrame, CaptionButtonAutoHide);
    EXPECT_TRUE(pFrame->IsCollapsed());
    EXPECT_TRUE(pFrame->FindCaptionButton(CaptionButtonAutoHide)->IsVisible());
    EXPECT_EQ(pFrame->FindCaptionButton(CaptionButtonAutoHide)->GetState(),
              static_cast<int>(CXTPDockingPaneCaptionButton::StatePinned));
    // Collapsing is reported as unpinning, and restoring further down as pinning, the same actions
    // under their opposite names.
    EXPECT_EQ(m_cancelling.Actions(), (std::vector<int>{BeforeUnpin, AfterUnpin}));

    // A caption double-click restores it.
    m_cancelling.m_records.clear();
    CRect rc;
    pFrame->CWnd::GetWindowRect(&rc);
    pFrame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(rc.left + 20, rc.top + 8));
    EXPECT_FALSE(pFrame->IsCollapsed());
    EXPECT_EQ(m_cancelling.Actions(), (std::vector<int>{BeforePin, AfterPin}));

    // The close button closes the pane, and the frame goes with it.
    m_cancelling.m_records.clear();
    // Painted again because the frame has changed since the last paint, and ClickButton aims at
    // the rectangle that painting stored.
    PaintFrame(pFrame);
    ClickButton(pFrame, CaptionButtonClose);
    EXPECT_TRUE(p1->IsClosed());
    EXPECT_EQ(m_cancelling.Actions(), (std::vector<int>{BeforeClose, AfterClose}));
}

TEST_F(CXTPDockingPaneMiniWndTest, CollapsedFrameSlidesShutAndOpens)
{
    CXTPDockingPaneMiniWnd* pFrame = FloatThemed();
    ASSERT_NE(pFrame, nullptr);
    const int nShut = ShutHeight();

    pFrame->ToggleCollapse();
    // Two separate states: collapsed means that the frame shuts when left alone, expanded means
    // that it is open at the moment. Right after the toggle both are true, and the height to
    // return to is remembered as 200.
    EXPECT_TRUE(pFrame->IsCollapsed());
    EXPECT_TRUE(pFrame->IsExpanded());
    EXPECT_EQ(pFrame->GetExpandedHeight(), 200);
    EXPECT_EQ(pFrame->GetStepCount(), 8);

    // Six ticks away from the frame (eight after the mouse opened it), then
    // eight slide steps, never below the caption band; one more ends it.
    struct Case
    {
        const char* name;
        int nTicks;
    };
    // The second case relies on the first: its loop ends with the mouse opening the frame, which
    // sets the countdown to 8 instead of 6.
    const Case cases[] = {{"pinned", 6}, {"opened by the mouse", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_cancelling.m_records.clear();
        // One tick short of the limit nothing may have moved; the next tick raises BeforeCollapse
        // and starts the slide. AfterCollapse waits until the slide has ended.
        Tick(pFrame, CXTPDockingPaneMiniWnd::TimerCollapse, c.nTicks - 1);
        EXPECT_FALSE(pFrame->IsSliding());
        EXPECT_EQ(Height(pFrame), 200);
        Tick(pFrame, CXTPDockingPaneMiniWnd::TimerCollapse);
        EXPECT_TRUE(pFrame->IsSliding());
        EXPECT_EQ(m_cancelling.Actions(), (std::vector<int>{BeforeCollapse}));
        // Each step takes off 200 / 8 = 25 pixels: 175, 150, 125 and so on. With a caption height
        // of 20 the floor is 28, so the last two steps, which work out at 25 and 0, both leave the
        // frame at 28. It still counts as sliding at step 0, and a ninth tick ends it.
        for (int nStep = 7; nStep >= 0; nStep--) {
            Tick(pFrame, CXTPDockingPaneMiniWnd::TimerSlide);
            EXPECT_EQ(Height(pFrame), std::max(nStep * 200 / 8, nShut)) << nStep;
            EXPECT_TRUE(pFrame->IsSliding());
        }
        Tick(pFrame, CXTPDockingPaneMiniWnd::TimerSlide);
        EXPECT_FALSE(pFrame->IsSliding());
        EXPECT_FALSE(pFrame->IsExpanded());
        EXPECT_EQ(Height(pFrame), nShut);
        EXPECT_EQ(m_cancelling.Actions(), (std::vector<int>{BeforeCollapse, AfterCollapse}));

        // The mouse on the caption opens it fully at once.
        m_cancelling.m_records.clear();
        CRect rc;
        pFrame->CWnd::GetWindowRect(&rc);
        // Opening does not slide: one mouse message brings back the full height, raises both
        // expand actions and sets the longer countdown.
        pFrame->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(rc.left + 20, rc.top + 5));
        EXPECT_EQ(Height(pFrame), 200);
        EXPECT_TRUE(pFrame->IsExpanded());
        EXPECT_EQ(pFrame->GetCountdown(), 8);
        EXPECT_EQ(m_cancelling.Actions(), (std::vector<int>{BeforeExpand, AfterExpand}));
    }
}

TEST_F(CXTPDockingPaneMiniWndTest, CollapsedFrameStaysOpenWhileHeldOrVetoed)
{
    CXTPDockingPaneMiniWnd* pFrame = FloatThemed();
    ASSERT_NE(pFrame, nullptr);
    pFrame->ToggleCollapse();

    // While a window has the mouse capture the countdown does not run.
    ::SetCapture(m_pFrame->GetSafeHwnd());
    // Ten ticks would be more than enough to run out a countdown of 6, so finding it still at 6
    // proves that the capture held it.
    Tick(pFrame, CXTPDockingPaneMiniWnd::TimerCollapse, 10);
    ::ReleaseCapture();
    EXPECT_EQ(pFrame->GetCountdown(), 6);
    EXPECT_FALSE(pFrame->IsSliding());

    // A vetoed shut-down starts the countdown again.
    m_cancelling.m_cancel = {BeforeCollapse};
    m_cancelling.m_records.clear();
    // The sixth tick asks the owner. Its veto leaves the frame open at full height and puts the
    // countdown back to 6, so the owner is asked again after another six ticks.
    Tick(pFrame, CXTPDockingPaneMiniWnd::TimerCollapse, 6);
    EXPECT_FALSE(pFrame->IsSliding());
    EXPECT_EQ(pFrame->GetCountdown(), 6);
    EXPECT_EQ(Height(pFrame), 200);
    EXPECT_EQ(m_cancelling.Actions(), (std::vector<int>{BeforeCollapse}));

    // Showing a pane of a shut frame opens it.
    m_cancelling.m_cancel.clear();
    Tick(pFrame, CXTPDockingPaneMiniWnd::TimerCollapse, 6);
    // Nine slide ticks are the eight steps plus the one that ends the slide.
    Tick(pFrame, CXTPDockingPaneMiniWnd::TimerSlide, 9);
    EXPECT_EQ(Height(pFrame), ShutHeight());
    m_pManager->ShowPane(pFrame->GetSinglePane(), FALSE);
    EXPECT_EQ(Height(pFrame), 200);
    // Showing the pane opens the frame without pinning it, so it stays in collapsed mode.
    EXPECT_TRUE(pFrame->IsCollapsed());
}

TEST_F(CXTPDockingPaneMiniWndTest, CollapsedFrameRestoredFromALayoutShutsAtOnce)
{
    CXTPDockingPaneMiniWnd* pFrame = FloatThemed();
    ASSERT_NE(pFrame, nullptr);
    pFrame->ToggleCollapse();
    Tick(pFrame, CXTPDockingPaneMiniWnd::TimerCollapse, 6);
    Tick(pFrame, CXTPDockingPaneMiniWnd::TimerSlide, 9);

    CXTPDockingPaneLayout* pSaved = m_pManager->CreateLayout();
    m_pManager->GetLayout(pSaved);
    m_cancelling.m_records.clear();
    m_pManager->SetLayout(pSaved);
    // The test owns the layout that CreateLayout returned. Deleting it before the checks also
    // shows that the restored frame does not depend on it.
    delete pSaved;

    // The frame is looked up again because SetLayout rebuilds the floating frames; pFrame is not
    // used past that call.
    CXTPDockingPaneMiniWnd* pRestored = OnlyFrame(Layout());
    ASSERT_NE(pRestored, nullptr);
    ASSERT_NE(pRestored->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(pRestored->IsCollapsed());
    EXPECT_FALSE(pRestored->IsExpanded());
    EXPECT_EQ(pRestored->GetExpandedHeight(), 200);
    // No timer message has been sent since the restore, so the frame reached this height without a
    // countdown or slide. Its open height of 200 came through the saved layout.
    EXPECT_EQ(Height(pRestored), ShutHeight());
    const std::vector<int> actions = m_cancelling.Actions();
    ASSERT_GE(actions.size(), 2u);
    // Restoring may raise other actions first, so only the last two are compared. The size check
    // above keeps end() - 2 inside the vector.
    EXPECT_EQ(std::vector<int>(actions.end() - 2, actions.end()), (std::vector<int>{BeforeCollapse, AfterCollapse}));
}

TEST_F(CXTPDockingPaneMiniWndTest, InactiveFrameIsTranslucent)
{
    if (m_pManager->GetSetLayeredWindowAttributes() == nullptr)
        GTEST_SKIP() << "no layered windows";
    m_pManager->SetFloatingFrameAlpha(128);
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(p1, CRect(200, 100, 400, 300));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SendMessage(WM_IDLEUPDATECMDUI);

    // Uses EXPECT rather than ASSERT because a fatal assertion needs a function returning void,
    // and this lambda returns the level.
    auto alpha = [&]() {
        BYTE nAlpha = 0;
        DWORD dwFlags = 0;
        COLORREF clrKey = 0;
        EXPECT_TRUE(::GetLayeredWindowAttributes(pFrame->GetSafeHwnd(), &clrKey, &nAlpha, &dwFlags));
        EXPECT_EQ(dwFlags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
        return static_cast<int>(nAlpha);
    };
    EXPECT_TRUE(pFrame->GetExStyle() & WS_EX_LAYERED);
    EXPECT_EQ(alpha(), 128);

    // With the focus inside, opaque; without it, translucent again.
    ::SetForegroundWindow(pFrame->GetSafeHwnd());
    ::SetFocus(pFrame->GetSafeHwnd());
    // Called directly, so the check does not depend on when the focus change would reach the frame
    // by itself.
    pFrame->OnFocusChanged();
    EXPECT_TRUE(pFrame->IsActive());
    EXPECT_EQ(alpha(), 255);
    ::SetForegroundWindow(m_pFrame->GetSafeHwnd());
    ::SetFocus(m_pFrame->GetSafeHwnd());
    pFrame->OnFocusChanged();
    EXPECT_FALSE(pFrame->IsActive());
    EXPECT_EQ(alpha(), 128);

    // Back at 255 the frame is no longer layered.
    m_pManager->SetFloatingFrameAlpha(255);
    // The manager's new value is applied to the existing frame by this call. At 255 the layered
    // style is taken off altogether rather than kept with full opacity.
    pFrame->UpdateTransparency();
    EXPECT_EQ(pFrame->GetExStyle() & WS_EX_LAYERED, 0u);
}

TEST_F(CXTPDockingPaneMiniWndTest, CaptionButtonTooltips)
{
    CXTPDockingPaneMiniWnd* pFrame = FloatThemed();
    ASSERT_NE(pFrame, nullptr);
    PaintFrame(pFrame);
    CRect rcWindow;
    pFrame->CWnd::GetWindowRect(&rcWindow);
    CPoint ptOrigin(0, 0);
    pFrame->ClientToScreen(&ptOrigin);
    // Where the client area starts inside the window. Tooltip hit tests work in client
    // coordinates, while button rectangles count from the window's corner. With a caption height
    // of 20 this is (3, 25), so a button point at window y = 10 becomes y = -15, above the client
    // area.
    const CPoint ptClientInWindow(ptOrigin.x - rcWindow.left, ptOrigin.y - rcWindow.top);

    struct Case
    {
        const char* name;
        int nId;
        const wchar_t* text;
    };
    const Case cases[] = {{"close", CaptionButtonClose, L"Close"}, {"pin", CaptionButtonAutoHide, L"Auto Hide"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect rcButton = pFrame->FindCaptionButton(c.nId)->GetRect();
        rcButton.OffsetRect(-ptClientInWindow.x, -ptClientInWindow.y);
        TOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        const CWnd* pWnd = pFrame;
        // Called through the CWnd base, so the virtual call has to reach the frame's own version.
        // A hit returns the button's id and fills in a text that the caller must release with
        // free.
        EXPECT_EQ(pWnd->OnToolHitTest(rcButton.CenterPoint(), &ti), c.nId);
        EXPECT_EQ(CRect(ti.rect), rcButton);
        EXPECT_STREQ(ti.lpszText, c.text);
        ::free(ti.lpszText);
    }
    // Nothing over the client area, nor for a frame without the themed look.
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    const CWnd* pWnd = pFrame;
    EXPECT_EQ(pWnd->OnToolHitTest(CPoint(20, 20), &ti), -1);
    m_pManager->SetThemedFloatingFrames(FALSE);
    CRect rcClose = pFrame->FindCaptionButton(CaptionButtonClose)->GetRect();
    rcClose.OffsetRect(-ptClientInWindow.x, -ptClientInWindow.y);
    // The button still has the rectangle from the last paint, so the miss comes from the flag
    // alone.
    EXPECT_EQ(pWnd->OnToolHitTest(rcClose.CenterPoint(), &ti), -1);
}

TEST_F(CXTPDockingPaneMiniWndTest, MenuAndMaximizeButtons)
{
    m_pManager->SetFloatingFrameMaximizeButton(TRUE);
    CXTPDockingPaneMiniWnd* pFrame = FloatThemed();
    ASSERT_NE(pFrame, nullptr);
    CXTPDockingPane* p1 = pFrame->GetSinglePane();
    ASSERT_NE(p1, nullptr);
    EXPECT_FALSE(pFrame->FindCaptionButton(CaptionButtonMenu)->IsVisible());
    p1->SetOptions(davPaneHasMenuButton);
    // The option takes effect at once, with no idle message in between. The paint that follows is
    // still needed to give the new button its place.
    EXPECT_TRUE(pFrame->FindCaptionButton(CaptionButtonMenu)->IsVisible());
    EXPECT_TRUE(pFrame->FindCaptionButton(CaptionButtonMaximize)->IsVisible());
    EXPECT_FALSE(pFrame->FindCaptionButton(CaptionButtonRestore)->IsVisible());
    PaintFrame(pFrame);

    // The menu button asks the owner for the pane's menu below itself.
    ClickButton(pFrame, CaptionButtonMenu);
    EXPECT_EQ(m_cancelling.Count(DAVDPN_CONTEXTMENU), 1);
    // The button must not stay pressed once the owner has been asked for the menu.
    EXPECT_FALSE(pFrame->FindCaptionButton(CaptionButtonMenu)->IsPressed());

    // Maximize, then the restore button takes its place.
    ClickButton(pFrame, CaptionButtonMaximize);
    EXPECT_TRUE(::IsZoomed(pFrame->GetSafeHwnd()));
    EXPECT_FALSE(pFrame->FindCaptionButton(CaptionButtonMaximize)->IsVisible());
    EXPECT_TRUE(pFrame->FindCaptionButton(CaptionButtonRestore)->IsVisible());
    // The restore button has only just become visible and the window has a new size, so another
    // paint has to place the button before it can be clicked.
    PaintFrame(pFrame);
    ClickButton(pFrame, CaptionButtonRestore);
    EXPECT_FALSE(::IsZoomed(pFrame->GetSafeHwnd()));
    // The press handled these at once; drop the unused button-up messages.
    MSG msg;
    // Up to three may be waiting, one for each ClickButton call in this test.
    while (::PeekMessageW(&msg, pFrame->GetSafeHwnd(), WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE)) {}
}
