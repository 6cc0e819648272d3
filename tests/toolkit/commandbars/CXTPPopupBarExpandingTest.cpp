/*
 * Exercises a popup menu's collapsed and expanded states, tearing it off into a floating toolbar,
 * resizing a gallery popup by its gripper, and the room left for scrolling rows between gripper
 * and expand button. Each test builds its menu through ExpandScope, which gives it a fresh frame,
 * and then opens it with Popup, after which the button and gripper positions can be read. The
 * expanded state and the swallowed button release live in the shared mouse manager, so the scope
 * resets them when it ends. The tracking loops are fed by messages posted before the loop is
 * entered, which lets them finish without a user.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

// The id the torn-off toolbar is registered under and looked up by with GetToolBar; it lies well
// clear of the command ids that start at 3000.
constexpr UINT kTearOffId = 450;

// Popups of the test frame with rarely used commands: ids from 3000 on,
// those in hidden counted as rarely used.
class ExpandScope
{
public:
    // Nothing is opened here, so a test can still change options, add controls or set the tear-off
    // data before its first Popup.
    ExpandScope(std::initializer_list<const wchar_t*> captions, std::initializer_list<int> hidden, BOOL bFull = FALSE)
    {
        ShowForeground(m_frame.Get());
        CXTPCommandBarsOptions* pOptions = m_frame.Bars()->GetCommandBarsOptions();
        pOptions->bAlwaysShowFullMenus = bFull;
        // The map is keyed by command id, not by position: 3001 marks the second caption of a menu
        // whose ids start at 3000.
        for (int nId : hidden)
            pOptions->m_mapHiddenCommands.SetAt(static_cast<UINT>(nId), TRUE);
        m_pPopup = MakeMenu(m_frame.Bars(), captions);
    }
    // The body runs before m_frame is destroyed, so the popup is closed and its reference given
    // back while the frame and its bars still exist. The two mouse manager flags would otherwise
    // carry over into the next case.
    ~ExpandScope()
    {
        CloseAllPopups();
        DAVGetMouseManager()->SetForceExpanded(FALSE);
        DAVGetMouseManager()->SetIgnoreLButtonUp(FALSE);
        m_pPopup->InternalRelease();
    }
    // Lets a test write popup->... for the menu itself, while popup.m_frame still reaches the
    // frame behind it.
    CXTPPopupBar* operator->() const { return m_pPopup; }
    CXTPPopupBar* Get() const { return m_pPopup; }
    FrameScope m_frame;

private:
    CXTPPopupBar* m_pPopup;
};

// Looks at the one hide bit that stands for rarely used commands, so a control hidden for another
// reason, such as scrolling, does not count.
bool HiddenAsRare(CXTPControl* pControl)
{
    return (pControl->GetHideFlags() & CXTPControl::xtpHideExpand) != 0;
}

// A gallery whose resizing stops at 50 by 40.
class SizedGallery : public CXTPControlGallery
{
public:
    int GetCustomizeMinWidth() const override { return 50; }
    int GetCustomizeMinHeight() const override { return 40; }
};

// Gives the point as a mouse message carries it: client coordinates, x in the low word and y in
// the high word. The casts to short keep the sign of a point left of or above the window; -5 is
// packed as 0xFFFB and reads back as -5.
LPARAM ClientPoint(CWnd* pWnd, CPoint ptScreen)
{
    ::ScreenToClient(pWnd->m_hWnd, &ptScreen);
    return MAKELPARAM(static_cast<short>(ptScreen.x), static_cast<short>(ptScreen.y));
}

} // namespace

TEST(CXTPPopupBarExpandingTest, RarelyUsedCommandsHideBehindTheExpandButton)
{
    struct Case
    {
        const char* name;
        std::vector<int> hidden;
        BOOL bFull;
        bool bButton;
        std::vector<bool> rare;
    };
    // With all three commands rare, a collapsed menu would have no command left to show, so
    // nothing is hidden and no button appears. The always-full option has the same effect with
    // just one rare command.
    const Case cases[] = {
        {"one rare", {3001}, FALSE, true, {false, true, false}},
        {"all rare", {3000, 3001, 3002}, FALSE, false, {false, false, false}},
        {"always full", {3001}, TRUE, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scope starts with no hidden ids and the options are set after the menu is made, so
        // the case also shows that the choice is made when the popup opens, not when its controls
        // are added.
        ExpandScope popup({L"One", L"Two", L"Three"}, {});
        for (int nId : c.hidden)
            popup.m_frame.Bars()->GetCommandBarsOptions()->m_mapHiddenCommands.SetAt(static_cast<UINT>(nId), TRUE);
        popup.m_frame.Bars()->GetCommandBarsOptions()->bAlwaysShowFullMenus = c.bFull;
        ASSERT_TRUE(popup->Popup(20, 20, nullptr));
        EXPECT_EQ(c.bButton, popup->IsExpandButtonShown() != FALSE);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(c.rare[i], HiddenAsRare(popup->GetControl(i))) << i;
        // A button that is missing and one that exists but is hidden both count as not shown.
        CXTPControl* pButton = popup->GetControls()->FindControl(CXTPPopupBar::kExpandButtonId);
        EXPECT_EQ(c.bButton, pButton != nullptr && pButton->IsVisible());
    }
}

TEST(CXTPPopupBarExpandingTest, ExpandingShowsEveryCommandUntilTheMenusClose)
{
    ExpandScope popup({L"One", L"Two", L"Three"}, {3001});
    ASSERT_TRUE(popup->Popup(20, 20, nullptr));
    // Measured before expanding, as the height the expanded popup has to exceed.
    const int nCollapsed = WindowRectOf(popup.Get()).Height();
    CXTPControl* pButton = popup->GetControls()->FindControl(CXTPPopupBar::kExpandButtonId);
    ASSERT_NE(nullptr, pButton);
    // Runs the button's action directly, with no mouse message involved, so the left button is up
    // while the menu expands.
    pButton->OnExecute();
    EXPECT_TRUE(popup->IsExpanded());
    EXPECT_FALSE(HiddenAsRare(popup->GetControl(1)));
    EXPECT_FALSE(popup->IsExpandButtonShown());
    EXPECT_GT(WindowRectOf(popup.Get()).Height(), nCollapsed);
    EXPECT_TRUE(DAVGetMouseManager()->IsForceExpanded());
    // Expanded by the release of the click: no later release is swallowed.
    EXPECT_FALSE(DAVGetMouseManager()->IsIgnoreLButtonUp());

    // Another popup opened while the menus are open starts expanded.
    CXTPPopupBar* pOther = MakeMenu(popup.m_frame.Bars(), {L"Four", L"Five"}, 3001);
    // The first popup is still open here, and nothing has expanded this one: its state has to come
    // from the force-expanded flag checked above.
    ASSERT_TRUE(pOther->Popup(200, 20, nullptr));
    EXPECT_TRUE(pOther->IsExpanded());
    EXPECT_FALSE(HiddenAsRare(pOther->GetControl(0)));
    // The second popup is not held by the scope, so it is released by hand, after its window has
    // been closed.
    CloseAllPopups();
    pOther->InternalRelease();
}

// Only a click whose release is still to come (the double-click on a
// sub-menu item) has that release swallowed; a real click on the expand
// button expands on its release and leaves nothing to swallow.
TEST(CXTPPopupBarExpandingTest, OnlyAPendingReleaseIsSwallowed)
{
    // The first two ways call ExpandBar directly under a faked button state; the third goes
    // through the mouse messages of a click on the expand button.
    enum class Way { ButtonUp, ButtonHeld, RealClick };
    struct Case
    {
        const char* name;
        Way way;
        bool bSwallow;
    };
    const Case cases[] = {
        {"button up", Way::ButtonUp, false},
        {"button held", Way::ButtonHeld, true},
        {"real click", Way::RealClick, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpandScope popup({L"One", L"Two", L"Three"}, {3001});
        ASSERT_TRUE(popup->Popup(20, 20, nullptr));
        if (c.way == Way::RealClick) {
            // The control's rectangle is in client coordinates of the popup and has to be turned
            // into screen coordinates before the click is aimed at its centre.
            CRect rc = popup->GetControls()->FindControl(CXTPPopupBar::kExpandButtonId)->GetRect();
            popup->ClientToScreen(&rc);
            SendClick(rc.CenterPoint());
            PumpPending();
        } else {
            BYTE keys[256] = {};
            // SetKeyboardState replaces all 256 entries, so the current table is read first and
            // just the left button's entry is changed.
            ASSERT_TRUE(::GetKeyboardState(keys));
            const BYTE saved = keys[VK_LBUTTON];
            // The high bit, 0x80, marks a key as down in this table.
            keys[VK_LBUTTON] = c.way == Way::ButtonHeld ? 0x80 : 0;
            ::SetKeyboardState(keys);
            popup->ExpandBar();
            // Put back at once, since the table belongs to the thread and a button left down would
            // reach the following cases.
            keys[VK_LBUTTON] = saved;
            ::SetKeyboardState(keys);
        }
        EXPECT_TRUE(popup->IsExpanded());
        EXPECT_EQ(c.bSwallow, DAVGetMouseManager()->IsIgnoreLButtonUp() != FALSE);
    }
}

TEST(CXTPPopupBarExpandingTest, DownOnTheLastItemExpandsInsteadOfWrapping)
{
    ExpandScope popup({L"One", L"Two", L"Three"}, {3002});
    ASSERT_TRUE(popup->Popup(20, 20, nullptr));
    // With the third command hidden, index 1 is the last command in view. Wrapping would select
    // index 0; expanding brings "Three" into view and the selection goes on to index 2.
    popup->SetSelected(1, CXTPCommandBar::davSelectKeyboard);
    popup->OnHookKeyDown(VK_DOWN, 0);
    EXPECT_TRUE(popup->IsExpanded());
    EXPECT_EQ(2, popup->GetSelectedIndex());
}

TEST(CXTPPopupBarExpandingTest, HoveringTheExpandButtonExpandsAfterTheDelay)
{
    struct Case
    {
        BOOL bOption;
        bool bExpanded;
    };
    for (const Case& c : {Case{TRUE, true}, Case{FALSE, false}}) {
        ExpandScope popup({L"One", L"Two"}, {3001});
        popup.m_frame.Bars()->GetCommandBarsOptions()->bShowFullAfterDelay = c.bOption;
        ASSERT_TRUE(popup->Popup(20, 20, nullptr));
        const int nButton = popup->GetControls()->FindControl(CXTPPopupBar::kExpandButtonId)->GetIndex();
        // SetSelected takes a position rather than an id, hence the lookup of the button's index.
        // With the option off no timer message follows, so that case shows just that hovering does
        // not expand the menu by itself.
        popup->SetSelected(nButton, CXTPCommandBar::davSelectMouse);
        // The timer's own message, sent at once rather than waited for.
        if (c.bOption)
            popup->SendMessage(WM_TIMER, CXTPPopupBar::kExpandDelayTimer, 0);
        EXPECT_EQ(c.bExpanded, popup->IsExpanded() != FALSE);
    }
}

TEST(CXTPPopupBarExpandingTest, TearingOffMakesOrShowsTheFloatingToolBar)
{
    struct Case
    {
        bool bExisting;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.bExisting);
        // One command is rare, so the popup opens collapsed with an expand button; the torn-off
        // toolbar must take over both commands but not that button.
        ExpandScope popup({L"One", L"Two"}, {3001});
        CXTPCommandBars* pBars = popup.m_frame.Bars();
        if (c.bExisting)
            pBars->AddCustomBar(L"Old", kTearOffId);
        // Counted after the existing bar was added: the count must then stay the same if the id is
        // already taken by a toolbar, and grow by one if a new toolbar is made.
        const int nBars = pBars->GetCount();
        popup->SetTearOffPopup(L"Tools", kTearOffId, 400);
        ASSERT_TRUE(popup->Popup(20, 20, nullptr));
        EXPECT_FALSE(popup->GetTearOffGripper().IsRectEmpty());
        // The gripper takes its own strip at the top, and the first command starts at or below the
        // strip's lower edge.
        EXPECT_LE(popup->GetTearOffGripper().bottom, popup->GetControl(0)->GetRect().top);

        popup->SwitchTearOff(FALSE, CPoint(300, 300));
        // The popup is hidden rather than destroyed, so its window can still be asked for its
        // style and be shown again below.
        EXPECT_FALSE(popup->GetStyle() & WS_VISIBLE);
        CXTPToolBar* pToolBar = pBars->GetToolBar(kTearOffId);
        ASSERT_NE(nullptr, pToolBar);
        EXPECT_EQ(pToolBar, popup->GetTearOffBar());
        EXPECT_EQ(c.bExisting ? nBars : nBars + 1, pBars->GetCount());
        EXPECT_EQ(CXTPCommandBar::xtpBarFloating, pToolBar->GetPosition());
        EXPECT_TRUE(pToolBar->IsVisible());
        EXPECT_EQ(1, popup.m_frame->Count(DAV_WM_TEAROFFDONE));
        if (!c.bExisting) {
            // The popup's commands without the expand button, all shown.
            int nOwn = 0;
            for (int i = 0; i < pToolBar->GetControlCount(); i++) {
                CXTPControl* pControl = pToolBar->GetControl(i);
                // Temporary controls are not among the popup's commands and would spoil the count
                // of two.
                if (pControl->IsTemporary())
                    continue;
                nOwn++;
                EXPECT_NE(CXTPPopupBar::kExpandButtonId, pControl->GetID());
                EXPECT_FALSE(HiddenAsRare(pControl));
            }
            EXPECT_EQ(2, nOwn);
            EXPECT_STREQ(L"Tools", pToolBar->GetTitle());
        }
        // Passing TRUE goes the other way: the popup is visible again at the given point and lets
        // go of its toolbar.
        popup->SwitchTearOff(TRUE, CPoint(30, 30));
        EXPECT_TRUE(popup->GetStyle() & WS_VISIBLE);
        EXPECT_EQ(nullptr, popup->GetTearOffBar());
        CXTPToolBar* pAfter = pBars->GetToolBar(kTearOffId);
        // Either outcome is accepted, a toolbar that is gone or one that is merely hidden.
        EXPECT_TRUE(pAfter == nullptr || !pAfter->IsVisible());
    }
}

TEST(CXTPPopupBarExpandingTest, TheTearOffDragLoop)
{
    struct Case
    {
        const char* name;
        CPoint ptMove;
        UINT nEnd;
        bool bTorn;
    };
    // Escape does not undo the tearing off: once the pointer is far away, both endings leave the
    // toolbar visible. The point (0, 0) is a marker that the code below replaces by the gripper's
    // centre, so that case never leaves the gripper.
    const Case cases[] = {
        {"released far away", CPoint(400, 400), WM_LBUTTONUP, true},
        {"escape far away", CPoint(400, 400), WM_KEYDOWN, true},
        {"released on the gripper", CPoint(0, 0), WM_LBUTTONUP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpandScope popup({L"One", L"Two"}, {});
        popup->SetTearOffPopup(L"Tools", kTearOffId, 400);
        ASSERT_TRUE(popup->Popup(20, 20, nullptr));
        CRect rcGripper = popup->GetTearOffGripper();
        popup->ClientToScreen(&rcGripper);
        const CPoint pt = c.ptMove == CPoint(0, 0) ? rcGripper.CenterPoint() : c.ptMove;
        ::PostMessageW(popup->m_hWnd, WM_MOUSEMOVE, 0, ClientPoint(popup.Get(), pt));
        ::PostMessageW(popup->m_hWnd, c.nEnd, c.nEnd == WM_KEYDOWN ? VK_ESCAPE : 0, 0);
        // The move and the ending message are already queued, so the loop handles them in that
        // order and returns. Without an ending message it would have nothing to stop it.
        popup->TrackTearOff();
        EXPECT_EQ(nullptr, ::GetCapture());
        CXTPToolBar* pToolBar = popup.m_frame.Bars()->GetToolBar(kTearOffId);
        EXPECT_EQ(c.bTorn, pToolBar != nullptr && pToolBar->IsVisible());
        if (c.bTorn) {
            // Every popup closed; the toolbar stays where it was dropped.
            EXPECT_EQ(CXTPCommandBar::davTrackingNone, popup->GetTrackingMode());
            CRect rc;
            pToolBar->GetWindowRect(&rc);
            // The toolbar's top lies 10 scaled pixels above the pointer: dropped at y = 400 with
            // no scaling, it starts at 390.
            EXPECT_EQ(pt.y - DAVGetDpiHelper()->ScaleY(10), rc.top);
        }
    }
}

TEST(CXTPPopupBarExpandingTest, TearOffAndResizeDoNothingWhileAnotherWindowHasTheCapture)
{
    ExpandScope popup({L"One"}, {});
    popup->SetTearOffPopup(L"Tools", kTearOffId, 400);
    ASSERT_TRUE(popup->Popup(20, 20, nullptr));
    ::SetCapture(popup.m_frame->m_hWnd);
    // No ending message is queued this time, so both calls have to return on their own instead of
    // entering their loops. The capture must still be the frame's afterwards.
    popup->TrackTearOff();
    popup->TrackResize();
    EXPECT_EQ(popup.m_frame->m_hWnd, ::GetCapture());
    ::ReleaseCapture();
    EXPECT_EQ(nullptr, popup.m_frame.Bars()->GetToolBar(kTearOffId));
}

TEST(CXTPPopupBarExpandingTest, ResizingAGalleryPopupKeepsTheMinimum)
{
    struct Case
    {
        // Which directions may change: 1 the width, 2 the height, 3 both.
        int nType;
        CSize move;
        UINT nEnd;
        CSize expected;
    };
    // Each gallery starts at 100 by 80. A move of (30, 20) gives 130 by 100 for type 3, while type
    // 2 ignores the 30 and type 1 the 20. Moving by -1000 stops at the gallery's own minimum, and
    // Escape brings back the starting size.
    const Case cases[] = {
        {3, CSize(30, 20), WM_LBUTTONUP, CSize(130, 100)}, {3, CSize(-1000, -1000), WM_LBUTTONUP, CSize(50, 40)},
        {2, CSize(30, 20), WM_LBUTTONUP, CSize(100, 100)}, {1, CSize(30, 20), WM_LBUTTONUP, CSize(130, 80)},
        {3, CSize(30, 20), WM_KEYDOWN, CSize(100, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType * 1000 + c.move.cx);
        ExpandScope popup({}, {});
        // Handed to the popup's controls by Add and not deleted here.
        auto* pGallery = new SizedGallery;
        popup->GetControls()->Add(pGallery, 3100);
        pGallery->SetResizable(c.nType);
        pGallery->SetWidth(100);
        pGallery->SetHeight(80);
        ASSERT_TRUE(popup->Popup(20, 20, nullptr));
        EXPECT_EQ(c.nType, popup->GetResizeType());
        const CRect rcGripper = popup->GetResizeGripper();
        ASSERT_FALSE(rcGripper.IsRectEmpty());
        EXPECT_EQ(DAVGetDpiHelper()->ScaleY(c.nType == 2 ? 8 : 11), rcGripper.Height());
        // Only the corner counts unless the gripper only changes the height.
        EXPECT_TRUE(popup->HitTestResizeGripper(CPoint(rcGripper.right - 2, rcGripper.top + 2)));
        EXPECT_EQ(c.nType == 2, popup->HitTestResizeGripper(CPoint(rcGripper.left + 2, rcGripper.top + 2)) != FALSE);

        // The drag starts two pixels inside the top right corner of the gripper, a spot that the
        // hit test above accepts for all three types.
        CPoint ptStart(rcGripper.right - 2, rcGripper.top + 2);
        popup->ClientToScreen(&ptStart);
        ::SetCursorPos(ptStart.x, ptStart.y);
        ::PostMessageW(popup->m_hWnd, WM_MOUSEMOVE, 0, ClientPoint(popup.Get(), ptStart + c.move));
        ::PostMessageW(popup->m_hWnd, c.nEnd, c.nEnd == WM_KEYDOWN ? VK_ESCAPE : 0, 0);
        popup->TrackResize();
        EXPECT_EQ(c.expected, CSize(pGallery->GetWidth(), pGallery->GetHeight()));
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

TEST(CXTPPopupBarExpandingTest, ScrollingRowsStayBetweenTheGripperAndTheExpandButton)
{
    // The ids run from 3000 to 3009, so the tenth row is the rare one and nine rows are left to
    // scroll above the expand button.
    ExpandScope popup({L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10"}, {3009});
    popup->SetTearOffPopup(L"Tools", kTearOffId, 400);
    ASSERT_TRUE(popup->Popup(20, 20, nullptr));
    // The first opening has no height limit and serves to measure. Half of that height is then
    // sure to be too little, and the popup is closed and opened again so that the limit takes part
    // in its layout.
    const int nFull = WindowRectOf(popup.Get()).Height();
    CloseAllPopups();
    popup->SetMaxHeight(nFull / 2);
    ASSERT_TRUE(popup->Popup(20, 20, nullptr));
    ASSERT_TRUE(popup->IsScrolling());
    // Three rows hidden at the top are enough for the scroll-up button to appear; setting the
    // position takes effect with the layout call that follows.
    popup->SetScrollFirst(3);
    popup->SetScrollLayout(nullptr, FALSE, FALSE);
    const CRect rcGripper = popup->GetTearOffGripper();
    ASSERT_FALSE(rcGripper.IsRectEmpty());
    EXPECT_GE(popup->GetScrollUp().rc.top, rcGripper.bottom);
    CXTPControl* pButton = popup->GetControls()->FindControl(CXTPPopupBar::kExpandButtonId);
    ASSERT_NE(nullptr, pButton);
    EXPECT_TRUE(pButton->IsVisible());
    EXPECT_LE(popup->GetScrollDown().rc.bottom, pButton->GetRect().top);
    for (int i = 0; i < popup->GetControlCount(); i++) {
        CXTPControl* pControl = popup->GetControl(i);
        // Rows scrolled out of view have no place to compare, and the button is itself the lower
        // bound.
        if (pControl != pButton && pControl->IsVisible()) {
            EXPECT_GE(pControl->GetRect().top, rcGripper.bottom) << i;
            EXPECT_LE(pControl->GetRect().bottom, pButton->GetRect().top) << i;
        }
    }
}
