/*
 * Checks where a popup opens, how it scrolls under a height limit, how animation and shadows are
 * chosen, and what its window and saved state hold. The two placement tests call
 * CalculatePopupRect on a popup that has no window, with the flags and the exclusion rectangle
 * that decide the side; the saved-state test needs no window either, and the others open popups
 * over a foreground frame. Expected positions are computed from the work area at run time instead
 * of being fixed screen coordinates. A menu from MakeMenu is closed first and then released with
 * InternalRelease.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPPopupToolBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/foundation/CXTPShadowManager.h"

namespace {

// Opens the placement state to the test.
class PlacedPopup : public CXTPPopupBar
{
public:
    // The rectangle stays in force until it is replaced, so a popup used for several calculations
    // needs a new one whenever the control to avoid changes.
    void SetExclude(CRect rc) { m_rcExclude = rc; }
};

// The size behind the expected rectangles of the point test: a popup placed at left + 10 ends at
// left + 110, and one at top + 10 ends at top + 90.
CSize kSize(100, 80);

} // namespace

// A point popup stays inside the work area (whose bottom is kept 5 pixels
// clear): near the right or bottom edge it opens to the left or above.
TEST(CXTPPopupBarTest, PointPopupsAtTheCornersOfTheWorkArea)
{
    const CRect rcWork = WorkAreaAt(CPoint(0, 0));
    // The lowest line a popup may reach; the margin grows with the screen's scaling.
    const int nBottom = rcWork.bottom - DAVGetDpiHelper()->ScaleY(5);
    struct Case
    {
        CPoint pt;
        DWORD dwFlags;
        // Past the right edge the popup moves back just far enough to fit: from right - 5 it would
        // end 95 pixels too far, so it starts at right - 100 and not at right - 105. At the
        // bottom, a popup asked for at nBottom covers nBottom - 80 to nBottom.
        CRect rcExpected;
    };
    // The other two edges are kept as well. Opening upward from top + 10 would start 70 pixels
    // above the work area, so the popup starts at its top instead; right-aligned at left + 50 it
    // would start at left - 50, so it starts at the left edge and covers 100 pixels.
    const Case cases[] = {
        {CPoint(rcWork.left + 10, rcWork.top + 10), CXTPPopupBar::davPopupDown,
         CRect(rcWork.left + 10, rcWork.top + 10, rcWork.left + 110, rcWork.top + 90)},
        {CPoint(rcWork.right - 5, rcWork.top + 10), CXTPPopupBar::davPopupDown,
         CRect(rcWork.right - 100, rcWork.top + 10, rcWork.right, rcWork.top + 90)},
        {CPoint(rcWork.left + 10, nBottom), CXTPPopupBar::davPopupDown,
         CRect(rcWork.left + 10, nBottom - 80, rcWork.left + 110, nBottom)},
        {CPoint(rcWork.right - 5, nBottom), CXTPPopupBar::davPopupDown,
         CRect(rcWork.right - 100, nBottom - 80, rcWork.right, nBottom)},
        // Opening upward or right-aligned at a point.
        {CPoint(rcWork.left + 300, rcWork.top + 300), CXTPPopupBar::davPopupUp,
         CRect(rcWork.left + 300, rcWork.top + 220, rcWork.left + 400, rcWork.top + 300)},
        {CPoint(rcWork.left + 300, rcWork.top + 10), CXTPPopupBar::davPopupUp,
         CRect(rcWork.left + 300, rcWork.top, rcWork.left + 400, rcWork.top + 80)},
        {CPoint(rcWork.left + 300, rcWork.top + 10), CXTPPopupBar::davPopupLeft | CXTPPopupBar::davPopupDown,
         CRect(rcWork.left + 200, rcWork.top + 10, rcWork.left + 300, rcWork.top + 90)},
        {CPoint(rcWork.left + 50, rcWork.top + 10), CXTPPopupBar::davPopupLeft | CXTPPopupBar::davPopupDown,
         CRect(rcWork.left, rcWork.top + 10, rcWork.left + 100, rcWork.top + 90)},
    };
    PlacedPopup popup;
    for (const Case& c : cases) {
        // Set for each case even when unchanged, because the calculation can itself alter the
        // flags, as the next test shows.
        popup.SetPopupFlags(c.dwFlags);
        EXPECT_EQ(c.rcExpected, popup.CalculatePopupRect(c.pt, kSize)) << c.pt.x << "," << c.pt.y;
        EXPECT_FALSE(popup.IsScrolling());
    }
}

// Against an exclusion rectangle: a drop-down near the bottom opens above
// its button; a sub-menu at the right edge opens to the left of its item.
TEST(CXTPPopupBarTest, DropDownsAndSubMenusAvoidTheirControl)
{
    const CRect rcWork = WorkAreaAt(CPoint(0, 0));
    const int nBottom = rcWork.bottom - DAVGetDpiHelper()->ScaleY(5);
    PlacedPopup popup;

    // The button ends 10 pixels above the usable bottom, so a popup 200 pixels high cannot go
    // below it. It ends at the button's top edge and keeps the button's left edge.
    const CRect rcButton(rcWork.left + 100, nBottom - 30, rcWork.left + 160, nBottom - 10);
    popup.SetExclude(rcButton);
    popup.SetPopupFlags(CXTPPopupBar::davPopupDown);
    EXPECT_EQ(CRect(rcWork.left + 100, rcButton.top - 200, rcWork.left + 220, rcButton.top),
              popup.CalculatePopupRect(CPoint(rcButton.left, rcButton.bottom), CSize(120, 200)));

    // Ten pixels are left beside the item, too few for a sub-menu 150 wide; its right edge then
    // meets the item's left edge, and the tops stay level.
    const CRect rcItem(rcWork.right - 100, rcWork.top + 200, rcWork.right - 10, rcWork.top + 220);
    popup.SetExclude(rcItem);
    // No direction flag at all stands for a sub-menu, which is placed beside its item and not
    // below it.
    popup.SetPopupFlags(0);
    EXPECT_EQ(CRect(rcItem.left - 150, rcItem.top, rcItem.left, rcItem.top + 100),
              popup.CalculatePopupRect(CPoint(rcItem.right, rcItem.top), CSize(150, 100)));
    // The calculation records the side it chose in the flags, which were 0 before the call.
    EXPECT_EQ(static_cast<DWORD>(CXTPPopupBar::davPopupLeft), popup.GetPopupFlags() & CXTPPopupBar::davPopupLeft);

    // Fitting neither below nor above: the larger half, scrolling.
    popup.SetExclude(rcButton);
    // Needed again because the sub-menu case above left davPopupLeft in the flags.
    popup.SetPopupFlags(CXTPPopupBar::davPopupDown);
    // A popup as high as the whole work area has 10 pixels below the button and nearly everything
    // above it, so it is cut to the part above and has to scroll.
    const CRect rc = popup.CalculatePopupRect(CPoint(rcButton.left, rcButton.bottom), CSize(120, rcWork.Height()));
    EXPECT_EQ(CRect(rcWork.left + 100, rcWork.top, rcWork.left + 220, rcButton.top), rc);
    EXPECT_TRUE(popup.IsScrolling());
}

// A sub-menu of a sub-menu that opened to the left opens to the left too.
TEST(CXTPPopupBarTest, SubMenusOfALeftOpeningMenuOpenLeft)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    const CRect rcWork = WorkAreaAt(CPoint(0, 0));
    CXTPPopupBar* pMenu = MakeMenu(frame.Bars(), {L"Top"});
    CXTPControlPopup* pItem =
        static_cast<CXTPControlPopup*>(pMenu->GetControls()->Add(CXTPControl::xtpControlPopup, 0));
    pItem->SetCaption(L"More");
    CXTPPopupBar* pSub = MakeMenu(frame.Bars(), {L"Sub"});
    CXTPControlPopup* pSubItem =
        static_cast<CXTPControlPopup*>(pSub->GetControls()->Add(CXTPControl::xtpControlPopup, 0));
    pSubItem->SetCaption(L"Deeper");
    // Only pMenu is released by hand at the end of the test; the two sub-menus are left to the
    // items that hold them.
    pSubItem->SetCommandBar(MakeMenu(frame.Bars(), {L"Deepest"}));
    pItem->SetCommandBar(pSub);

    // Sixty pixels from the right edge there is no room for a sub-menu on the right, which forces
    // the first one to the left.
    ASSERT_TRUE(pMenu->Popup(rcWork.right - 60, rcWork.top + 100, nullptr));
    pMenu->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);
    // Index 1 is the "More" item, added behind the "Top" command.
    ASSERT_TRUE(pMenu->SetPopuped(1, FALSE));
    EXPECT_TRUE(pSub->IsVisible());
    EXPECT_TRUE(pSub->GetPopupFlags() & CXTPPopupBar::davPopupLeft);
    // Compared with the parent's centre rather than its left edge, which leaves room for the two
    // windows to overlap a little at the border.
    EXPECT_LT(WindowRectOf(pSub).right, WindowRectOf(pMenu).CenterPoint().x);
    ASSERT_TRUE(pSub->SetPopuped(1, FALSE));
    CXTPPopupBar* pDeep = static_cast<CXTPPopupBar*>(pSubItem->GetCommandBar());
    // All the flags are compared here, not just one bit: the third menu carries davPopupLeft and
    // nothing else.
    EXPECT_EQ(static_cast<DWORD>(CXTPPopupBar::davPopupLeft), pDeep->GetPopupFlags());
    EXPECT_LT(WindowRectOf(pDeep).right, WindowRectOf(pSub).CenterPoint().x);
    EXPECT_EQ(3, DAVGetMouseManager()->GetTrackedCount());

    // The chain closes as one, the windows go, the objects stay.
    DAVGetMouseManager()->SendTrackLost();
    EXPECT_EQ(0, DAVGetMouseManager()->GetTrackedCount());
    EXPECT_EQ(nullptr, pMenu->GetSafeHwnd());
    EXPECT_EQ(nullptr, pSub->GetSafeHwnd());
    EXPECT_EQ(nullptr, pDeep->GetSafeHwnd());
    EXPECT_FALSE(pItem->GetPopuped());
    // Shown again, a new window is made.
    ASSERT_TRUE(pMenu->Popup(rcWork.left + 10, rcWork.top + 100, nullptr));
    EXPECT_NE(nullptr, pMenu->GetSafeHwnd());
    CloseAllPopups();
    pMenu->InternalRelease();
}

// Scrolling: the height limit makes a popup scroll; a scroll position that
// would hide only the first or only the last row shows that row instead.
TEST(CXTPPopupBarTest, ScrollButtonsAndTheHeightLimit)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPPopupBar* pPopup = MakeMenu(frame.Bars(), {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10"});
    ASSERT_TRUE(pPopup->Popup(20, 20, nullptr));
    // The natural height of ten rows, measured without a limit; half of it is then set as the
    // limit while the popup is closed.
    const int nFull = WindowRectOf(pPopup).Height();
    EXPECT_FALSE(pPopup->IsScrolling());
    CloseAllPopups();

    pPopup->SetMaxHeight(nFull / 2);
    ASSERT_TRUE(pPopup->Popup(20, 20, nullptr));
    EXPECT_EQ(nFull / 2, WindowRectOf(pPopup).Height());
    ASSERT_TRUE(pPopup->IsScrolling());
    const int nCount = pPopup->GetControlCount();
    // An empty rectangle means that the button is not shown. Freshly opened, the popup stands at
    // its first row and has nothing to scroll up to.
    EXPECT_TRUE(pPopup->GetScrollUp().rc.IsRectEmpty());
    EXPECT_FALSE(pPopup->GetScrollDown().rc.IsRectEmpty());
    // The scroll end is the index just past the last row in view, so it equals the row count once
    // the last row is shown.
    EXPECT_LT(pPopup->GetScrollEnd(), nCount);
    EXPECT_TRUE(pPopup->GetControl(nCount - 1)->GetHideFlags() & CXTPControl::xtpHideScroll);

    struct Case
    {
        // Chooses which of the two positions counts: FALSE lays the rows out downward from nFirst,
        // TRUE upward from nEnd.
        BOOL bFromBottom;
        int nFirst;
        int nEnd;
        BOOL bUpShown;
        BOOL bDownShown;
    };
    // With ten rows, nFirst = 1 would hide row 0 alone and nEnd = 9 would hide row 9 alone; in
    // both cases the row is shown and the button on that side is left out. Starting at 4 hides
    // four rows, so both buttons appear.
    const Case cases[] = {
        {FALSE, 1, 0, FALSE, TRUE}, // only the first row hidden: shown
        {TRUE, 0, nCount - 1, TRUE, FALSE}, // only the last row hidden: shown
        {FALSE, 4, 0, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        pPopup->SetScrollFirst(c.nFirst);
        pPopup->SetScrollEnd(c.nEnd);
        pPopup->SetScrollLayout(nullptr, c.bFromBottom, FALSE);
        EXPECT_EQ(c.bUpShown, !pPopup->GetScrollUp().rc.IsRectEmpty()) << c.nFirst << "/" << c.nEnd;
        EXPECT_EQ(c.bDownShown, !pPopup->GetScrollDown().rc.IsRectEmpty()) << c.nFirst << "/" << c.nEnd;
    }

    // A keyboard selection of a scrolled-out row scrolls it into view.
    pPopup->SetScrollFirst(0);
    pPopup->SetScrollLayout(nullptr, FALSE, FALSE);
    // Selecting the last row makes it the last one in view, and under the height limit that pushes
    // the first row out at the top.
    pPopup->SetSelected(nCount - 1, CXTPCommandBar::davSelectBackward);
    EXPECT_EQ(nCount, pPopup->GetScrollEnd());
    EXPECT_FALSE(pPopup->GetControl(nCount - 1)->GetHideFlags() & CXTPControl::xtpHideScroll);
    EXPECT_TRUE(pPopup->GetControl(0)->GetHideFlags() & CXTPControl::xtpHideScroll);
    CloseAllPopups();
    pPopup->InternalRelease();
}

// Animation and shadows are decided by state: the option's type, and the
// shadow manager's windows when shadows are forced on.
TEST(CXTPPopupBarTest, AnimationTypeAndShadowsByState)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPCommandBarsOptions* pOptions = frame.Bars()->GetCommandBarsOptions();
    CXTPPopupBar* pPopup = MakeMenu(frame.Bars(), {L"One", L"Two"});
    BOOL bSystem = FALSE;
    ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &bSystem, 0);
    struct Case
    {
        int nOption;
        // A type of -1 is not compared. It is used for option 0, which follows the system's
        // setting, when that setting has menu animation switched on.
        int nType;
    };
    for (const Case& c : {Case{0, bSystem ? -1 : CXTPPopupBar::davAnimateNone}, Case{2, 2}, Case{3, 3}, Case{4, 4},
                          Case{5, CXTPPopupBar::davAnimateNone}}) {
        pOptions->animationType = c.nOption;
        if (c.nType != -1) {
            EXPECT_EQ(c.nType, pPopup->GetAnimationType()) << c.nOption;
        }
    }
    // Option 1 has no single expected type, so each of ten calls merely has to give one of the
    // types 2 to 4.
    pOptions->animationType = 1;
    for (int i = 0; i < 10; i++) {
        const int nType = pPopup->GetAnimationType();
        EXPECT_TRUE(nType >= 2 && nType <= 4);
    }
    // A popup constructed on its own, with no command bars given to it, does not animate.
    EXPECT_EQ(CXTPPopupBar::davAnimateNone, CXTPPopupBar().GetAnimationType());

    // A popup at a point animates its first paint.
    frame.Bars()->GetPaintManager()->m_nAnimationTime = 10;
    pOptions->animationType = 3;
    ASSERT_TRUE(pPopup->Popup(20, 20, nullptr));
    EXPECT_TRUE(pPopup->IsLastShowAnimated());
    CloseAllPopups();
    // Option 5 gives no animation, as the cases above show, so the shadow checks that follow run
    // on plain openings.
    frame.Bars()->GetPaintManager()->m_nAnimationTime = 100;
    pOptions->animationType = 5;

    CXTPShadowManager* pShadows = frame.Bars()->GetPaintManager()->GetShadowManager();
    // Kept so that the flags can be restored at the end of the test.
    const DWORD dwFlags = pShadows->GetFlags();
    // Forcing shadows on keeps the result independent of the desktop's own shadow setting.
    pShadows->SetFlags(dwFlags | CXTPShadowManager::xtpShadowAlwaysShow);
    ASSERT_TRUE(pPopup->Popup(20, 20, nullptr));
    EXPECT_FALSE(pPopup->IsLastShowAnimated());
    EXPECT_GE(pShadows->GetShadows().GetCount(), 2);
    CloseAllPopups();
    // The messages still queued after closing are handled first, so that the shadow windows are
    // gone by the time they are counted.
    PumpPending();
    EXPECT_EQ(0, pShadows->GetShadows().GetCount());
    // The popup's own switch wins over the flag that forces shadows on.
    pPopup->SetShowShadow(FALSE);
    ASSERT_TRUE(pPopup->Popup(20, 20, nullptr));
    EXPECT_EQ(0, pShadows->GetShadows().GetCount());
    CloseAllPopups();
    pShadows->SetFlags(dwFlags);
    pPopup->InternalRelease();
}

// The window: its class, styles, never active; the popup toolbar lays its
// buttons out as a toolbar with its own borders.
TEST(CXTPPopupBarTest, WindowStylesAndThePopupToolBar)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPPopupBar* pPopup = MakeMenu(frame.Bars(), {L"One"});
    ASSERT_TRUE(pPopup->Popup(30, 30, nullptr));
    wchar_t szClass[64] = {};
    ::GetClassNameW(pPopup->m_hWnd, szClass, 64);
    EXPECT_STREQ(L"DAVPopupBar", szClass);
    EXPECT_TRUE(pPopup->GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(pPopup->GetStyle() & WS_POPUP);
    // Opening the popup must not take the activation away from the frame.
    EXPECT_EQ(frame->m_hWnd, ::GetForegroundWindow());
    EXPECT_EQ(1, pPopup->SendMessage(0x36D, 0x40, 0));
    // The frame is told once that the popup opens, and once more, with the matching message, after
    // it has closed.
    EXPECT_EQ(1, frame->Count(DAV_WM_INITCOMMANDSPOPUP));
    CloseAllPopups();
    EXPECT_EQ(1, frame->Count(DAV_WM_UNINITCOMMANDSPOPUP));
    pPopup->InternalRelease();

    // The result is typed as a plain popup bar; its runtime class shows that it is the toolbar
    // kind.
    CXTPPopupBar* pToolBar = CXTPPopupBar::CreatePopupToolBar(frame.Bars());
    ASSERT_TRUE(pToolBar->IsKindOf(RUNTIME_CLASS(CXTPPopupToolBar)));
    EXPECT_EQ(CXTPCommandBar::xtpBarTypeNormal, pToolBar->GetType());
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The borders grow with the screen's scaling: without scaling they are 2 at the sides and 4 at
    // the top and bottom.
    EXPECT_EQ(CRect(pDpi->ScaleX(2), pDpi->ScaleY(4), pDpi->ScaleX(2), pDpi->ScaleY(4)), pToolBar->GetBorders());
    for (int i = 0; i < 4; i++)
        pToolBar->GetControls()->Add(CXTPControl::xtpControlButton, 3100 + i);
    ASSERT_TRUE(pToolBar->Popup(30, 30, nullptr));
    // A rectangle for the last of the four buttons shows that the layout placed it.
    EXPECT_FALSE(pToolBar->GetControl(3)->GetRect().IsRectEmpty());
    // The clone keeps the runtime class of its source and is a separate object that the caller has
    // to release.
    CXTPCommandBar* pClone = pToolBar->Clone(FALSE);
    EXPECT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CXTPPopupToolBar)));
    pClone->InternalRelease();
    CloseAllPopups();
    pToolBar->InternalRelease();
}

// The popup's part of the saved state: a round trip, and old state that
// holds only the keys of its schema.
TEST(CXTPPopupBarTest, SavedStateByTheSchema)
{
    CXTPPopupBar source;
    source.SetTearOffPopup(L"Tools", 120, 300);
    source.SetShowShadow(FALSE);
    source.SetContextMenu(TRUE);
    source.SetDoubleGripper(TRUE);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        // The schema goes first on both sides, because it decides which keys DoPropExchange reads.
        px.ExchangeSchema();
        source.DoPropExchange(&px);
    });
    CXTPPopupBar target;
    // Switched off before loading to see what loading does to it: state of the current schema
    // leaves it off, while the old state below switches it on again.
    target.ShowGripper(FALSE);
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.ExchangeSchema();
        target.DoPropExchange(&px);
    });
    EXPECT_TRUE(target.IsTearOffPopup());
    EXPECT_STREQ(L"Tools", target.GetTearOffCaption());
    EXPECT_EQ(120u, target.GetTearOffID());
    EXPECT_EQ(300, target.GetTearOffWidth());
    EXPECT_FALSE(target.IsShowShadow());
    EXPECT_TRUE(target.IsContextMenu());
    EXPECT_TRUE(target.IsDoubleGripper());
    EXPECT_FALSE(target.HasGripper());

    // Schema 3: the tear-off keys only, and the gripper style comes back.
    const std::vector<BYTE> old = StoreBytes([&](CArchive& ar) {
        // Old state written by hand in the order in which it is read: schema 3, the tear-off
        // switch, the caption, the id and the width.
        ar << 3 << 1 << CString(L"Old") << 7 << 50;
        // A marker behind the last key. It reads back intact only if loading took exactly the keys
        // of schema 3; one value more or less would shift it.
        ar << 0x11223344;
    });
    CXTPPopupBar oldTarget;
    oldTarget.ShowGripper(FALSE);
    int nAfter = 0;
    LoadBytes(old, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.ExchangeSchema();
        oldTarget.DoPropExchange(&px);
        ar >> nAfter;
    });
    EXPECT_EQ(0x11223344, nAfter);
    EXPECT_STREQ(L"Old", oldTarget.GetTearOffCaption());
    EXPECT_EQ(7u, oldTarget.GetTearOffID());
    // Keys that schema 3 does not hold end up with their default values, shadow on and context
    // menu off.
    EXPECT_TRUE(oldTarget.IsShowShadow());
    EXPECT_FALSE(oldTarget.IsContextMenu());
    EXPECT_TRUE(oldTarget.HasGripper());
}
