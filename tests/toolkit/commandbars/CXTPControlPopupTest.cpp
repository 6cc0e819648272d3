/*
 * Drives popup controls through clicks, mouse moves, timer messages and double clicks, and watches
 * two results: the frame's count of executed commands and whether the attached popup is open.
 * SplitMenu builds an open menu with a split button and a sub-menu for the menu tests, while the
 * toolbar tests build their own bar. Click points are taken from control rectangles, so a layout
 * has to come first. That is why the menu is opened, or the bar recalculated, before a test asks
 * for a point.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/PopupTestSupport.h"

namespace {

// A menu holding a split button (with its own popup) and a sub-menu item.
struct SplitMenu
{
    // Popup comes last, so both controls already have their captions and command bars when the
    // menu is laid out and shown.
    SplitMenu()
    {
        ShowForeground(frame.Get());
        pMenu = MakeMenu(frame.Bars(), {L"Plain"});
        pSplit =
            static_cast<CXTPControlPopup*>(pMenu->GetControls()->Add(CXTPControl::xtpControlSplitButtonPopup, 3301));
        pSplit->SetCaption(L"Split");
        pSplit->SetFlags(pSplit->GetFlags() | CXTPControl::davControlNoUpdate);
        pSplit->SetCommandBar(MakeMenu(frame.Bars(), {L"Inside"}, 3400));
        pSub = static_cast<CXTPControlPopup*>(pMenu->GetControls()->Add(CXTPControl::xtpControlPopup, 0));
        pSub->SetCaption(L"Sub");
        pSub->SetFlags(pSub->GetFlags() | CXTPControl::davControlNoUpdate);
        CXTPPopupBar* pSubBar = MakeMenu(frame.Bars(), {L"First", L"Default"}, 3500);
        // Index 1 is the item "Default", the one a double click on the sub-menu entry has to run.
        pSubBar->GetControl(1)->SetItemDefault(TRUE);
        pSub->SetCommandBar(pSubBar);
        EXPECT_TRUE(pMenu->Popup(40, 40, nullptr));
    }
    // Open popups are closed before the menu is released. The frame is a member, so it is
    // destroyed only after this body has run.
    ~SplitMenu()
    {
        CloseAllPopups();
        pMenu->InternalRelease();
    }
    // Four pixels in from the left edge, well away from the arrow. The rectangle is read on each
    // call, so the point follows the current layout.
    CPoint CommandPart() const { return CPoint(pSplit->GetRect().left + 4, pSplit->GetRect().CenterPoint().y); }
    CPoint ArrowPart() const { return CPoint(pSplit->GetRect().right - 3, pSplit->GetRect().CenterPoint().y); }
    BOOL IsSplitOpen() const { return pSplit->GetCommandBar()->IsVisible(); }

    FrameScope frame;
    CXTPPopupBar* pMenu = nullptr;
    CXTPControlPopup* pSplit = nullptr;
    CXTPControlPopup* pSub = nullptr;
};

} // namespace

// A split button in a menu: the release left of the arrow runs the
// command, the arrow opens the popup; state 4 keeps the arrow shut and
// state 5 the command part idle.
TEST(CXTPControlPopupTest, SplitButtonHalvesByEnabledState)
{
    struct Case
    {
        int nEnabled;
        BOOL bCommandRuns;
        BOOL bArrowOpens;
        BOOL bKeyboardRuns;
    };
    // State 4 runs the command by mouse and keyboard but leaves the arrow dead. State 5 is the
    // reverse: the command part does nothing, the arrow opens the popup, and the keyboard opens it
    // too instead of running the command.
    for (const Case& c : {Case{TRUE, TRUE, TRUE, TRUE}, Case{4, TRUE, FALSE, TRUE}, Case{5, FALSE, TRUE, FALSE}}) {
        {
            // Each check gets a new menu, because a run command or an opened popup would carry
            // over into the next count.
            SplitMenu menu;
            menu.pSplit->SetEnabled(c.nEnabled);
            menu.pSplit->OnLButtonUp(menu.CommandPart());
            EXPECT_EQ(c.bCommandRuns ? 1 : 0, menu.frame->m_nExecuteNotified) << c.nEnabled;
        }
        {
            SplitMenu menu;
            menu.pSplit->SetEnabled(c.nEnabled);
            menu.pSplit->OnClick(FALSE, menu.ArrowPart());
            EXPECT_EQ(c.bArrowOpens, menu.IsSplitOpen()) << c.nEnabled;
            EXPECT_EQ(0, menu.frame->m_nExecuteNotified);
            // Hovering reports the part under the mouse.
            menu.pMenu->SetSelected(menu.pSplit->GetIndex(), CXTPCommandBar::davSelectMouse);
            menu.pSplit->OnMouseMove(menu.CommandPart());
            // These 4 and 5 are selection values, not the enabled states of the table: 4 is the
            // command part and 5 the arrow. They are expected in every state, even where the part
            // under the mouse does nothing.
            EXPECT_EQ(4, menu.pSplit->GetSelected());
            menu.pSplit->OnMouseMove(menu.ArrowPart());
            EXPECT_EQ(5, menu.pSplit->GetSelected());
        }
        {
            SplitMenu menu;
            menu.pSplit->SetEnabled(c.nEnabled);
            menu.pSplit->OnClick(TRUE, CPoint(0, 0));
            EXPECT_EQ(c.bKeyboardRuns ? 1 : 0, menu.frame->m_nExecuteNotified) << c.nEnabled;
            // A keyboard click carries no useful position, so it does exactly one of two things:
            // run the command or open the popup.
            EXPECT_EQ(!c.bKeyboardRuns, menu.IsSplitOpen()) << c.nEnabled;
        }
    }
}

// On a toolbar docked at the left the arrow part lies below the icon: the
// upper part runs the command on release, the lower part opens the popup,
// and hovering tells the two apart.
TEST(CXTPControlPopupTest, SplitButtonOnABarDockedAtTheSide)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPToolBar* pBar = frame.Bars()->Add(L"Tools", CXTPCommandBar::xtpBarLeft);
    ASSERT_NE(nullptr, pBar);
    auto* pSplit =
        static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(CXTPControl::xtpControlSplitButtonPopup, 3301));
    pSplit->SetStyle(CXTPControl::xtpButtonIcon);
    pSplit->SetFlags(pSplit->GetFlags() | CXTPControl::davControlNoUpdate);
    pSplit->SetCommandBar(MakeMenu(frame.Bars(), {L"Inside"}, 3400));
    frame.Bars()->RecalcFrameLayout(FALSE);
    pBar->OnRecalcLayout();
    const CRect rc = pSplit->GetRect();
    // Guards the two points below: only a button taller than it is wide has its arrow part
    // underneath.
    ASSERT_GT(rc.Height(), rc.Width());
    const CPoint ptUpper(rc.CenterPoint().x, rc.top + 4);
    const CPoint ptLower(rc.CenterPoint().x, rc.bottom - 3);

    pBar->SetSelected(pSplit->GetIndex(), CXTPCommandBar::davSelectMouse);
    pSplit->OnMouseMove(ptUpper);
    EXPECT_EQ(4, pSplit->GetSelected());
    pSplit->OnMouseMove(ptLower);
    EXPECT_EQ(5, pSplit->GetSelected());
    pBar->SetSelected(-1, CXTPCommandBar::davSelectMouse);

    // Empties the queue first, so that older messages do not get in ahead of the release posted
    // next.
    PumpPending();
    // The command runs on release, so the button-up is queued before OnClick is called; a click
    // that waits for it will find it there.
    pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptUpper.x, ptUpper.y));
    pSplit->OnClick(FALSE, ptUpper);
    EXPECT_EQ(1, frame->m_nExecuteNotified);
    EXPECT_FALSE(pSplit->GetPopuped());

    // No release is posted this time: the arrow part opens on the press, and the command count
    // stays at 1.
    pSplit->OnClick(FALSE, ptLower);
    EXPECT_TRUE(pSplit->GetPopuped());
    EXPECT_EQ(1, frame->m_nExecuteNotified);
    CloseAllPopups();
}

// Sub-menus open after the hover delay, run their default item on a double
// click, and refuse to take a menu into itself when customizing.
TEST(CXTPControlPopupTest, SubMenuHoverDoubleClickAndCustomizeDrops)
{
    SplitMenu menu;
    menu.pMenu->SetSelected(menu.pSub->GetIndex(), CXTPCommandBar::davSelectMouse);
    EXPECT_FALSE(menu.pSub->GetPopuped());
    // Sends the hover timer's message directly, so the test does not have to wait out the delay.
    menu.pMenu->SendMessage(WM_TIMER, CXTPCommandBar::kHoverTimer, 0);
    EXPECT_TRUE(menu.pSub->GetPopuped());
    EXPECT_TRUE(menu.pSub->GetCommandBar()->IsVisible());
    // The menu and its sub-menu are both tracked; after the double click the count must be 0, so
    // the whole chain has closed.
    EXPECT_EQ(2, DAVGetMouseManager()->GetTrackedCount());

    menu.pSub->OnLButtonDblClk(menu.pSub->GetRect().CenterPoint());
    EXPECT_EQ(1, menu.frame->m_nExecuteNotified);
    EXPECT_EQ(0, DAVGetMouseManager()->GetTrackedCount());

    CXTPCommandBar* pSubBar = menu.pSub->GetCommandBar();
    // The sub-menu's own bar is refused, since the entry would then sit inside the menu it opens.
    // The parent menu is accepted.
    EXPECT_FALSE(menu.pSub->IsCustomizeDropAllowed(pSubBar));
    EXPECT_TRUE(menu.pSub->IsCustomizeDropAllowed(menu.pMenu));
    CXTPControlPopup* pClone = static_cast<CXTPControlPopup*>(menu.pSub->Clone(FALSE));
    // The clone points to the same command bar as the original, not to a copy, which is why the
    // two have a common popup.
    EXPECT_EQ(pSubBar, pClone->GetCommandBar());
    EXPECT_TRUE(pClone->HasCommonPopup(menu.pSub));
    EXPECT_FALSE(menu.pSplit->HasCommonPopup(menu.pSub));
    EXPECT_TRUE(pClone->Compare(menu.pSub));
    // The clone was never added to a bar, so the test releases it itself.
    pClone->InternalRelease();
}

// On a toolbar a drop-down button clicked again closes its menu.
TEST(CXTPControlPopupTest, ADropDownClickedAgainCloses)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPToolBar* pBar = frame.Bars()->Add(L"Drops", CXTPCommandBar::xtpBarTop);
    CXTPControlPopup* pDrop =
        static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(CXTPControl::xtpControlButtonPopup, 3600));
    pDrop->SetCaption(L"Drop");
    pDrop->SetFlags(pDrop->GetFlags() | CXTPControl::davControlNoUpdate);
    pDrop->SetCommandBar(MakeMenu(frame.Bars(), {L"One"}, 3700));
    frame.Bars()->RecalcFrameLayout(FALSE);
    pBar->OnRecalcLayout();
    pDrop->OnClick(FALSE, pDrop->GetRect().CenterPoint());
    EXPECT_TRUE(pDrop->GetPopuped());
    EXPECT_EQ(CXTPCommandBar::davTrackingPopup, pBar->GetTrackingMode());
    CXTPPopupBar* pPopup = static_cast<CXTPPopupBar*>(pDrop->GetCommandBar());
    EXPECT_TRUE(pPopup->GetPopupFlags() & CXTPPopupBar::davPopupDown);
    // Adds the button's bottom, relative to the bar, to the bar's top on screen. The popup must
    // start there or lower, with two pixels of overlap allowed.
    EXPECT_GE(WindowRectOf(pPopup).top, WindowRectOf(pBar).top + pDrop->GetRect().bottom - 2);
    pDrop->OnClick(FALSE, pDrop->GetRect().CenterPoint());
    EXPECT_FALSE(pDrop->GetPopuped());
    // Closing destroys the window, but the popup bar object lives on and can still be asked for
    // its handle.
    EXPECT_EQ(nullptr, pPopup->GetSafeHwnd());
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, pBar->GetTrackingMode());
}
