#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

// A docked toolbar of four captioned buttons, laid out and tracking.
CXTPToolBar* MakeTrackingToolBar(FrameScope& frame, BOOL bRTL = FALSE)
{
    ShowForeground(frame.Get());
    CXTPToolBar* pBar = frame.Bars()->Add(L"Keys", CXTPCommandBar::xtpBarTop);
    pBar->ShowExpandButton(FALSE);
    for (int i = 0; i < 4; i++) {
        CXTPControl* pControl = pBar->GetControls()->Add(CXTPControl::xtpControlButton, 3200 + i);
        pControl->SetCaption(L"Item");
        pControl->SetStyle(CXTPControl::xtpButtonCaption);
    }
    if (bRTL)
        pBar->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    frame.Bars()->RecalcFrameLayout(FALSE);
    pBar->OnRecalcLayout();
    pBar->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);
    return pBar;
}

// The test menu's bar, laid out and tracking by keyboard, with the menu of
// its last title opened by Up; nTitle is that title, -1 when none opened.
CXTPMenuBar* OpenMenuByKeyboard(FrameScope& frame, int& nTitle)
{
    nTitle = -1;
    ShowForeground(frame.Get());
    CXTPMenuBar* pMenuBar = frame.Bars()->SetMenu(L"Menu", IDR_TEST_MENU);
    if (pMenuBar == nullptr)
        return nullptr;
    frame.Bars()->RecalcFrameLayout(FALSE);
    pMenuBar->OnRecalcLayout();
    int nLast = -1;
    for (int i = 0; i < pMenuBar->GetControlCount(); i++) {
        if (pMenuBar->GetControl(i)->GetCommandBar() != nullptr)
            nLast = i;
    }
    if (nLast == -1)
        return pMenuBar;
    pMenuBar->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);
    pMenuBar->SetSelected(nLast, CXTPCommandBar::davSelectForward);
    if (pMenuBar->OnHookKeyDown(VK_UP, 0) == 1)
        nTitle = nLast;
    return pMenuBar;
}

} // namespace

// Arrow keys by orientation and layout direction, Home and End.
TEST(CXTPCommandBarTrackingTest, ArrowKeysInHorizontalVerticalAndRightToLeftBars)
{
    struct Case
    {
        BOOL bPopup;
        BOOL bRTL;
        int nStart;
        UINT nKey;
        int nExpected;
    };
    const Case cases[] = {
        {FALSE, FALSE, 0, VK_RIGHT, 1}, {FALSE, FALSE, 0, VK_LEFT, 3}, {FALSE, FALSE, 3, VK_RIGHT, 0},
        {FALSE, TRUE, 1, VK_RIGHT, 0},  {FALSE, TRUE, 1, VK_LEFT, 2},  {FALSE, FALSE, 2, VK_HOME, 0},
        {FALSE, FALSE, 0, VK_END, 3},   {TRUE, FALSE, 0, VK_DOWN, 1},  {TRUE, FALSE, 0, VK_UP, 3},
        {TRUE, FALSE, 2, VK_HOME, 0},   {TRUE, FALSE, 1, VK_END, 3},
    };
    for (const Case& c : cases) {
        FrameScope frame;
        CXTPCommandBar* pBar = nullptr;
        CXTPPopupBar* pPopup = nullptr;
        if (c.bPopup) {
            pPopup = MakeMenu(frame.Bars(), {L"A", L"B", L"C", L"D"});
            ASSERT_TRUE(pPopup->Popup(40, 40, nullptr));
            pBar = pPopup;
        } else {
            pBar = MakeTrackingToolBar(frame, c.bRTL);
        }
        pBar->SetSelected(c.nStart, CXTPCommandBar::davSelectForward);
        EXPECT_EQ(1, pBar->OnHookKeyDown(c.nKey, 0));
        EXPECT_EQ(c.nExpected, pBar->GetSelectedIndex()) << c.bPopup << c.bRTL << " " << c.nStart << " key " << c.nKey;
        EXPECT_GE(pBar->GetSelected()->GetSelected(), 2);
        CloseAllPopups();
        if (pPopup != nullptr)
            pPopup->InternalRelease();
    }
}

TEST(CXTPCommandBarTrackingTest, HomeAndEndSkipHiddenControls)
{
    FrameScope frame;
    CXTPToolBar* pBar = MakeTrackingToolBar(frame);
    pBar->GetControl(0)->SetHideFlags(CXTPControl::davHiddenByProgram);
    pBar->SetSelected(2, CXTPCommandBar::davSelectForward);
    pBar->OnHookKeyDown(VK_HOME, 0);
    EXPECT_EQ(1, pBar->GetSelectedIndex());
    for (int i = 0; i < 4; i++)
        pBar->GetControl(i)->SetHideFlags(CXTPControl::davHiddenByProgram);
    pBar->OnHookKeyDown(VK_END, 0);
    EXPECT_EQ(-1, pBar->GetSelectedIndex());
    CloseAllPopups();
}

// Access keys: a doubled key selects without running, a unique one runs, a
// trailing ampersand falls back to the first letter.
TEST(CXTPCommandBarTrackingTest, AccessKeysInAMenu)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPPopupBar* pPopup = MakeMenu(frame.Bars(), {L"&Alpha", L"&Able", L"&Beta", L"Open&", L"Save && Exit"});
    struct Case
    {
        UINT nKey;
        int nExpected;
        BOOL bAmbiguous;
    };
    for (const Case& c :
         {Case{'A', 0, TRUE}, Case{'B', 2, FALSE}, Case{'O', 3, FALSE}, Case{'S', 4, FALSE}, Case{'Z', -1, FALSE}}) {
        BOOL bAmbiguous = -1;
        EXPECT_EQ(c.nExpected, pPopup->FindAccessKey(c.nKey, bAmbiguous)) << static_cast<char>(c.nKey);
        EXPECT_EQ(c.bAmbiguous, bAmbiguous) << static_cast<char>(c.nKey);
    }
    BOOL bExplicit = FALSE;
    EXPECT_EQ(L'O', CXTPCommandBar::GetAccessKeyChar(L"Open&", bExplicit));
    EXPECT_FALSE(bExplicit);

    ASSERT_TRUE(pPopup->Popup(40, 40, nullptr));
    EXPECT_EQ(1, pPopup->OnHookKeyDown('A', 0));
    EXPECT_EQ(0, pPopup->GetSelectedIndex());
    EXPECT_EQ(1, pPopup->OnHookKeyDown('A', 0));
    EXPECT_EQ(1, pPopup->GetSelectedIndex());
    EXPECT_EQ(0, frame->m_nExecuteNotified);
    EXPECT_EQ(CXTPCommandBar::davTrackingKeyboard, pPopup->GetTrackingMode());
    EXPECT_EQ(1, pPopup->OnHookKeyDown('B', 0));
    EXPECT_EQ(1, frame->m_nExecuteNotified);
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, pPopup->GetTrackingMode());
    pPopup->InternalRelease();
}

// Up in a horizontal menu bar opens the selected title; Escape in the
// popup gives the keyboard back to the bar; Left and Right switch titles.
TEST(CXTPCommandBarTrackingTest, MenuBarKeysOpenAndSwitchMenus)
{
    FrameScope frame;
    int nFile = -1;
    CXTPMenuBar* pMenuBar = OpenMenuByKeyboard(frame, nFile);
    ASSERT_NE(nullptr, pMenuBar);
    ASSERT_NE(-1, nFile);
    EXPECT_EQ(1, frame->Count(DAV_WM_TRACKINGMENUBAR));
    EXPECT_EQ(nFile, pMenuBar->GetPopupedIndex());
    CXTPPopupBar* pPopup = static_cast<CXTPPopupBar*>(pMenuBar->GetControl(nFile)->GetCommandBar());
    ASSERT_TRUE(pPopup->IsVisible());
    EXPECT_EQ(0, pPopup->GetSelectedIndex()); // opened by keyboard: the first item is selected
    EXPECT_EQ(CXTPCommandBar::davTrackingPopup, pMenuBar->GetTrackingMode());

    // The keyboard manager asks the popup first.
    EXPECT_TRUE(DAVGetKeyboardManager()->ProcessKeyboardHooks(WM_KEYDOWN, VK_ESCAPE, 0));
    EXPECT_FALSE(pPopup->IsVisible());
    EXPECT_EQ(CXTPCommandBar::davTrackingKeyboard, pMenuBar->GetTrackingMode());
    EXPECT_EQ(nFile, pMenuBar->GetSelectedIndex());

    // A second Escape leaves the bar.
    EXPECT_TRUE(DAVGetKeyboardManager()->ProcessKeyboardHooks(WM_KEYDOWN, VK_ESCAPE, 0));
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, pMenuBar->GetTrackingMode());
    EXPECT_EQ(0, DAVGetMouseManager()->GetTrackedCount());
}

// After Escape closed a menu the bar stays in keyboard mode, but a shortcut
// typed then is let through to the frame and ends the bar's tracking.
TEST(CXTPCommandBarTrackingTest, AShortcutAfterEscapeLeavesTheMenuBar)
{
    FrameScope frame;
    int nFile = -1;
    CXTPMenuBar* pMenuBar = OpenMenuByKeyboard(frame, nFile);
    ASSERT_NE(nullptr, pMenuBar);
    ASSERT_NE(-1, nFile);
    ASSERT_EQ(nFile, pMenuBar->GetPopupedIndex());
    EXPECT_TRUE(DAVGetKeyboardManager()->ProcessKeyboardHooks(WM_KEYDOWN, VK_ESCAPE, 0));
    ASSERT_EQ(CXTPCommandBar::davTrackingKeyboard, pMenuBar->GetTrackingMode());

    // Ctrl alone stays with the bar; Ctrl+Y is not swallowed.
    SetCtrl(TRUE);
    EXPECT_TRUE(DAVGetKeyboardManager()->ProcessKeyboardHooks(WM_KEYDOWN, VK_CONTROL, 0));
    EXPECT_EQ(CXTPCommandBar::davTrackingKeyboard, pMenuBar->GetTrackingMode());
    EXPECT_FALSE(DAVGetKeyboardManager()->ProcessKeyboardHooks(WM_KEYDOWN, 'Y', 0));
    SetCtrl(FALSE);
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, pMenuBar->GetTrackingMode());
    EXPECT_EQ(0, DAVGetMouseManager()->GetTrackedCount());
    EXPECT_EQ(0, DAVGetKeyboardManager()->GetHookCount());
}

// Customize drop target: the marker of an empty bar, dropping back onto
// itself, and a drop before a group start moving the group start.
TEST(CXTPCommandBarTrackingTest, CustomizeDropMarkerAndDrops)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPToolBar* pEmpty = frame.Bars()->Add(L"Empty", CXTPCommandBar::xtpBarTop);
    frame.Bars()->RecalcFrameLayout(FALSE);
    CXTPControlButton dragged;
    CRect rcMarker;
    int nIndex = 0;
    BOOL bAfter = FALSE;
    pEmpty->FindDropPosition(&dragged, CPoint(5, 5), rcMarker, nIndex, bAfter);
    CRect rcClient;
    pEmpty->GetClientRect(&rcClient);
    EXPECT_EQ(-1, nIndex);
    EXPECT_TRUE(bAfter);
    EXPECT_EQ(CRect(pDpi->ScaleX(2), pDpi->ScaleY(2), pDpi->ScaleX(8), rcClient.bottom - pDpi->ScaleY(2)), rcMarker);

    CXTPToolBar* pBar = MakeTrackingToolBar(frame);
    pBar->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
    pBar->GetControl(2)->SetBeginGroup(TRUE);
    // Toolbar rows are laid out by the toolbar itself; a fixed row here.
    const auto place = [pBar]() {
        int x = 2;
        for (int i = 0; i < pBar->GetControlCount(); i++) {
            x += pBar->GetControl(i)->GetBeginGroup() && i > 0 ? 6 : 0;
            pBar->GetControl(i)->SetRect(CRect(x, 2, x + 30, 24));
            x += 30;
        }
    };
    place();
    CXTPControl* pFirst = pBar->GetControl(0);
    const CRect rc0 = pFirst->GetRect();
    // Back onto itself, moved a little to its right half: a group starts
    // only for a control that is not the first.
    DROPEFFECT effect = DROPEFFECT_MOVE;
    pBar->OnCustomizeDrop(pFirst, effect, CPoint(rc0.right - 1, rc0.CenterPoint().y),
                          CPoint(rc0.left + 1, rc0.CenterPoint().y));
    EXPECT_EQ(5u, static_cast<unsigned>(effect));
    EXPECT_FALSE(pFirst->GetBeginGroup());
    EXPECT_EQ(4, pBar->GetControlCount());
    CXTPControl* pSecond = pBar->GetControl(1);
    const CRect rc1 = pSecond->GetRect();
    pBar->OnCustomizeDrop(pSecond, effect, CPoint(rc1.right - 1, rc1.CenterPoint().y),
                          CPoint(rc1.left + 1, rc1.CenterPoint().y));
    EXPECT_TRUE(pSecond->GetBeginGroup());
    pSecond->SetBeginGroup(FALSE);
    place();

    // Before the group start at index 2: the copy takes the group start.
    const CRect rc2 = pBar->GetControl(2)->GetRect();
    CXTPControlButton source;
    source.SetCaption(L"New");
    effect = DROPEFFECT_COPY;
    pBar->OnCustomizeDrop(&source, effect, CPoint(rc2.left + 1, rc2.CenterPoint().y), CPoint(0, 0));
    ASSERT_EQ(5, pBar->GetControlCount());
    EXPECT_STREQ(L"New", pBar->GetControl(2)->GetCaption());
    EXPECT_TRUE(pBar->GetControl(2)->GetBeginGroup());
    EXPECT_FALSE(pBar->GetControl(3)->GetBeginGroup());
    EXPECT_EQ(pBar->GetControl(2), frame.Bars()->GetDragControl());
}
