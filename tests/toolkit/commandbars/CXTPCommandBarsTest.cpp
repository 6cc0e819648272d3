/*
 * Exercises the command bars object of a frame: its four dock bars, adding, finding and removing
 * toolbars, docking by screen point, the frame messages it takes part in, stepping between visible
 * bars, customize mode with hidden commands, and the toolbar list and context menu. Most tests
 * create a FrameScope with a real window and call the object through frame.Bars(), so the frame
 * and its dock bars exist before the first toolbar is added. The paint manager test uses an object
 * without a frame, and the startup test checks process-wide registrations.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPCustomizeDragContext.h"
#include "toolkit/commandbars/CXTPCustomizeSheet.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsStartup.h"

TEST(CXTPCommandBarsTest, OwnPaintManagerElseTheProcessOne)
{
    CXTPPaintManager::RegisterThemeClass(0, &TestTheme::Create);
    CXTPCommandBars commandBars;
    // Without a paint manager of its own the object falls back to the one shared by the process;
    // after SetPaintManager its own one wins.
    EXPECT_EQ(DAVGetPaintManager(), commandBars.GetPaintManager());
    EXPECT_TRUE(commandBars.GetCommandBarsOptions()->bAutoScaleDpiToolbarIcons);
    EXPECT_FALSE(commandBars.GetCommandBarsOptions()->bShowTextBelowIcons);
    TestTheme* pTheme = new TestTheme;
    commandBars.SetPaintManager(pTheme);
    EXPECT_EQ(pTheme, commandBars.GetPaintManager());
    EXPECT_NE(0, pTheme->GetRowHeight()); // refreshed when adopted
}

TEST(CXTPCommandBarsTest, FourDockBarsAlongTheFrame)
{
    FrameScope frame;
    ASSERT_NE(nullptr, frame.Get());
    struct Case
    {
        int nIndex;
        UINT nId;
        DWORD dwBarStyle;
    };
    // The control ids don't rise with the index: the dock bar at 1 has the highest one. Code that
    // computes the id as the first id plus the index would find the wrong bar.
    const Case cases[] = {
        {0, 59419, 0x2800},
        {1, 59422, 0x8200},
        {2, 59420, 0x1400},
        {3, 59421, 0x4100},
    };
    for (const Case& c : cases) {
        CXTPDockBar* pDock = frame.Bars()->GetDockBar(c.nIndex);
        ASSERT_NE(nullptr, pDock) << c.nIndex;
        EXPECT_EQ(static_cast<int>(c.nId), pDock->GetDlgCtrlID()) << c.nIndex;
        EXPECT_EQ(c.dwBarStyle, pDock->GetBarStyle() & 0xFFFF) << c.nIndex;
        EXPECT_EQ(0x56000000u, pDock->GetStyle() & 0xFF000000u) << c.nIndex;
        EXPECT_EQ(frame->m_hWnd, ::GetParent(pDock->m_hWnd)) << c.nIndex;
        EXPECT_EQ(c.nIndex, pDock->GetPosition()) << c.nIndex;
        EXPECT_EQ(frame.Bars(), pDock->GetCommandBars());
    }
    EXPECT_EQ(nullptr, frame.Bars()->GetDockBar(4));
    EXPECT_EQ(frame.Get(), frame.Bars()->GetSite());
}

TEST(CXTPCommandBarsTest, AddSetMenuFindAndRemoveBars)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    ASSERT_NE(nullptr, pBars);

    CXTPToolBar* pStandard = pBars->Add(L"Standard", CXTPCommandBar::xtpBarTop);
    ASSERT_NE(nullptr, pStandard);
    EXPECT_TRUE(pStandard->LoadToolBar(IDR_TEST_TOOLBAR16));
    EXPECT_EQ(pBars->GetDockBar(0), pStandard->GetDockBar());
    EXPECT_EQ(CXTPCommandBar::xtpBarTop, pStandard->GetPosition());
    EXPECT_EQ(pBars->GetDockBar(0)->m_hWnd, ::GetParent(pStandard->m_hWnd));
    EXPECT_STREQ(L"Standard", pStandard->GetTitle());

    CXTPToolBar* pFloating = pBars->Add(L"Tools", CXTPCommandBar::xtpBarFloating);
    ASSERT_NE(nullptr, pFloating);
    EXPECT_EQ(CXTPCommandBar::xtpBarFloating, pFloating->GetPosition());
    EXPECT_EQ(nullptr, pFloating->GetDockBar());
    EXPECT_TRUE(pFloating->GetStyle() & WS_POPUP);

    CXTPMenuBar* pMenuBar = pBars->SetMenu(L"Menu Bar", IDR_TEST_MENU);
    ASSERT_NE(nullptr, pMenuBar);
    EXPECT_EQ(pMenuBar, pBars->GetMenuBar());
    // SetMenu gives the menu bar the id 1, and it counts as an ordinary entry, the third in the
    // list.
    EXPECT_EQ(1u, pMenuBar->GetBarID());
    EXPECT_EQ(static_cast<UINT>(IDR_TEST_MENU), pBars->GetMenuId());
    EXPECT_NE(nullptr, pMenuBar->GetControls()->GetOriginalControls());
    EXPECT_EQ(4, pMenuBar->GetControlCount());

    // Not a toolbar class, or not a position a toolbar can take: nothing is added.
    EXPECT_EQ(nullptr, pBars->Add(L"Popup", CXTPCommandBar::xtpBarTop, RUNTIME_CLASS(CXTPPopupBar)));
    EXPECT_EQ(nullptr, pBars->Add(L"Nowhere", CXTPCommandBar::xtpBarPopup));
    ASSERT_EQ(3, pBars->GetCount());
    EXPECT_EQ(pStandard, pBars->GetAt(0));
    EXPECT_EQ(nullptr, pBars->GetAt(3));
    EXPECT_EQ(nullptr, pBars->GetAt(-1));
    EXPECT_EQ(2, pBars->IndexOf(pMenuBar));

    // Id 0 finds nothing, even though the floating bar has it.
    EXPECT_EQ(0u, pFloating->GetBarID());
    EXPECT_EQ(nullptr, pBars->GetToolBar(0));
    EXPECT_EQ(pStandard, pBars->GetToolBar(IDR_TEST_TOOLBAR16));
    EXPECT_EQ(pMenuBar, pBars->GetToolBar(1));

    pBars->Remove(pStandard);
    EXPECT_EQ(2, pBars->GetCount());
    // After Remove the pointer serves only as an address to search for and isn't dereferenced
    // here. The condition maps a negative result to -1, so the check passes when the bar is no
    // longer in the dock.
    EXPECT_EQ(-1, pBars->GetDockBar(0)->FindToolBar(pStandard) >= 0 ? 0 : -1);
    EXPECT_EQ(nullptr, pBars->GetToolBar(IDR_TEST_TOOLBAR16));
    pBars->RemoveAll();
    EXPECT_EQ(0, pBars->GetCount());
    EXPECT_EQ(nullptr, pBars->GetMenuBar());
}

TEST(CXTPCommandBarsTest, CanDockWithinTwentyPixelsOfADockBar)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    // The top dock bar at a known place; the others far away.
    pBars->GetDockBar(0)->SetWindowPos(nullptr, 100, 100, 200, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 1; i < 4; i++)
        pBars->GetDockBar(i)->SetWindowPos(nullptr, 3000 + 100 * i, 3000, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos placed the bar relative to its parent, whereas CanDock takes screen points, so
    // the screen rectangle is read back.
    CRect rc;
    pBars->GetDockBar(0)->GetWindowRect(&rc);
    const int cx = DAVGetDpiHelper()->ScaleX(20);
    const int cy = DAVGetDpiHelper()->ScaleY(20);
    struct Case
    {
        CPoint pt;
        bool bDocks;
    };
    // The rectangle grown by the margin includes its left and top edges and excludes its right and
    // bottom ones. With a bar from 100 to 300 and a margin of 20, x = 80 docks and 79 doesn't, 319
    // docks and 320 doesn't.
    const Case cases[] = {
        {CPoint(rc.left - cx, rc.top - cy), true},
        {CPoint(rc.left - cx - 1, rc.top), false},
        {CPoint(rc.right + cx - 1, rc.bottom + cy - 1), true},
        {CPoint(rc.right + cx, rc.bottom), false},
        {CPoint(rc.left + 5, rc.bottom + cy), false},
        {rc.CenterPoint(), true},
    };
    for (const Case& c : cases) {
        CXTPDockBar* pExpected = c.bDocks ? pBars->GetDockBar(0) : nullptr;
        EXPECT_EQ(pExpected, pBars->CanDock(c.pt)) << c.pt.x << "," << c.pt.y;
    }
    // The given dock bar is tried first.
    pBars->GetDockBar(2)->SetWindowPos(nullptr, 100, 100, 30, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    // Both dock bars now contain the point; without a hint the lower index wins.
    EXPECT_EQ(pBars->GetDockBar(0), pBars->CanDock(rc.TopLeft()));
    EXPECT_EQ(pBars->GetDockBar(2), pBars->CanDock(rc.TopLeft(), pBars->GetDockBar(2)));
}

TEST(CXTPCommandBarsTest, FrameMessagesTheCommandBarsAnswer)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pDocked = pBars->Add(L"Docked", CXTPCommandBar::xtpBarTop);
    pDocked->ShowExpandButton(FALSE);
    CXTPToolBar* pFloating = pBars->Add(L"Floating", CXTPCommandBar::xtpBarFloating);
    ASSERT_TRUE(pDocked != nullptr && pFloating != nullptr);
    for (CXTPToolBar* pBar : {pDocked, pFloating})
        pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_SAVE);
    frame->m_bSaveEnabled = FALSE;

    // 0x363 reaches floating bars only; docked ones hear it as the frame's descendants.
    LRESULT lResult = 0;
    // The message is passed on to the floating bar but reported as not handled, so that the
    // frame's own processing goes on.
    EXPECT_FALSE(pBars->OnFrameMessage(WM_IDLEUPDATECMDUI, TRUE, 0, &lResult));
    EXPECT_FALSE(pFloating->GetControl(0)->GetEnabled());
    EXPECT_TRUE(pDocked->GetControl(0)->GetEnabled());
    frame->m_bSaveEnabled = TRUE;
    frame.Idle();
    EXPECT_TRUE(pFloating->GetControl(0)->GetEnabled());
    frame->m_bSaveEnabled = FALSE;
    frame.Idle();
    EXPECT_FALSE(pDocked->GetControl(0)->GetEnabled());
    EXPECT_FALSE(pFloating->GetControl(0)->GetEnabled());

    struct Case
    {
        UINT message;
        BOOL bSheetOpen;
        BOOL bHandled;
    };
    // Closing with the customize sheet open is the one case here that the object keeps from the
    // frame. The mouse message with an open sheet shows that the sheet alone doesn't block a
    // message.
    const Case cases[] = {
        {WM_CLOSE, TRUE, TRUE},         {WM_CLOSE, FALSE, FALSE},         {WM_CANCELMODE, FALSE, FALSE},
        {WM_ACTIVATEAPP, FALSE, FALSE}, {WM_SETTINGCHANGE, FALSE, FALSE}, {WM_SYSCOLORCHANGE, FALSE, FALSE},
        {WM_COMMAND, FALSE, FALSE},     {WM_MOUSEMOVE, TRUE, FALSE},
    };
    // The sheet is never shown; a pointer set in the drag context is enough for it to count as
    // open.
    CXTPCustomizeSheet sheet(pBars, 0);
    for (const Case& c : cases) {
        pBars->GetDragContext()->SetCustomizeSheet(c.bSheetOpen ? &sheet : nullptr);
        EXPECT_EQ(c.bHandled, pBars->OnFrameMessage(c.message, 0, 0, &lResult)) << c.message;
    }
    // With the customize sheet open the frame does not close.
    pBars->GetDragContext()->SetCustomizeSheet(&sheet);
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
    // The sheet is declared after the frame and so is destroyed first. Clearing the pointer keeps
    // the drag context from holding a dead object while the frame closes.
    pBars->GetDragContext()->SetCustomizeSheet(nullptr);
}

TEST(CXTPCommandBarsTest, NextVisibleBarWrapsOnce)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    EXPECT_EQ(-1, pBars->GetNextVisibleBar(0, 1));
    CXTPToolBar* arrBars[3];
    for (CXTPToolBar*& pBar : arrBars)
        pBar = pBars->Add(L"Bar", CXTPCommandBar::xtpBarTop);
    struct Case
    {
        int nHiddenMask; // bit i: bar i hidden
        int nIndex;
        int nStep;
        int nExpected;
    };
    // The search steps from nIndex, wraps at the ends and stops once it is back at the start. With
    // bar 1 hidden, going up from 0 skips to 2, and from 2 wraps to 0. A start of -1 means before
    // the first or after the last, by direction. If nothing else is visible the start index comes
    // back, even -1.
    const Case cases[] = {
        {0b010, 0, 1, 2},   {0b010, 2, 1, 0},    {0b010, 0, -1, 2}, {0b010, -1, 1, 0},
        {0b010, -1, -1, 2}, {0b000, 1, 1, 2},    {0b111, 0, 1, 0},  {0b111, 1, -1, 1},
        {0b111, -1, 1, -1}, {0b111, -1, -1, -1}, {0b011, 2, 1, 2},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; i++)
            arrBars[i]->SetVisible(!(c.nHiddenMask & (1 << i)));
        EXPECT_EQ(c.nExpected, pBars->GetNextVisibleBar(c.nIndex, c.nStep))
            << c.nHiddenMask << " " << c.nIndex << " " << c.nStep;
    }
}

TEST(CXTPCommandBarsTest, CustomizeModeAndHiddenCommands)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    CXTPCommandBarsOptions* pOptions = pBars->GetCommandBarsOptions();
    // Cleared first, so that the TRUE below can only come from entering customize mode.
    pOptions->bDirtyState = FALSE;
    pBars->SetCustomizeMode(TRUE);
    EXPECT_TRUE(pBars->IsCustomizeMode());
    EXPECT_TRUE(pOptions->bDirtyState);
    pBars->SetCustomizeMode(FALSE);

    // A hidden command stays hidden until used; a popup whose every control is hidden is hidden.
    pOptions->m_mapHiddenCommands.SetAt(ID_TEST_OPEN, TRUE);
    EXPECT_TRUE(pBars->IsCommandHidden(ID_TEST_OPEN));
    CXTPToolBar* pBar = pBars->Add(L"Bar", CXTPCommandBar::xtpBarTop);
    CXTPControl* pPopup = pBar->GetControls()->Add(CXTPControl::xtpControlPopup, 0);
    ASSERT_NE(nullptr, pPopup->GetCommandBar());
    EXPECT_FALSE(pBars->IsControlHidden(pPopup)); // an empty popup bar
    pPopup->GetCommandBar()->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN);
    EXPECT_TRUE(pBars->IsControlHidden(pPopup));
    pOptions->bAutoHideUnusedPopups = FALSE;
    EXPECT_FALSE(pBars->IsControlHidden(pPopup));
    pOptions->bAutoHideUnusedPopups = TRUE;
    // The use is recorded apart from m_mapHiddenCommands, whose entry stays. That is why
    // ResetUsageData below hides the command again without a new SetAt.
    pBars->MarkCommandUsed(ID_TEST_OPEN);
    EXPECT_FALSE(pBars->IsCommandHidden(ID_TEST_OPEN));
    EXPECT_FALSE(pBars->IsControlHidden(pPopup));
    pBars->ResetUsageData();
    EXPECT_TRUE(pBars->IsCommandHidden(ID_TEST_OPEN));
}

TEST(CXTPCommandBarsTest, StartUpRegistrationsAreLinked)
{
    // A lower bound, so further registrations don't break the test.
    EXPECT_GE(DAVCommandBarsStartup(), 14);
    EXPECT_NE(0u, DAV_CF_ALPHABITMAPIMAGE);
    EXPECT_NE(0u, DAV_CF_TOOLBARIMAGE);
    // Registering a name a second time returns the same number, so equality proves that the format
    // was registered under this name.
    EXPECT_EQ(DAV_CF_TOOLBARIMAGE, ::RegisterClipboardFormatW(L"Plomix ToolBar Image"));
    EXPECT_EQ(DAV_WM_UPDATE_MDI_CHILD_THEME, ::RegisterWindowMessageW(L"DAV_WM_UPDATE_MDI_CHILD_THEME"));
    for (LPCSTR lpszName : {"CXTPToolBar", "CXTPMenuBar", "CXTPControlPopup", "CXTPPopupBar"}) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(lpszName);
        ASSERT_NE(nullptr, pClass) << lpszName;
        // The low byte holds the version; MFC's VERSIONABLE_SCHEMA flag sits in the high bits and
        // is masked off.
        EXPECT_EQ(42u, pClass->m_wSchema & 0xFF) << lpszName;
    }
}

TEST(CXTPCommandBarsTest, ToolbarsPopupAndContextMenu)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    EXPECT_FALSE(pBars->IsCustomizable()); // the test frame has no Customize handler
    pBars->Add(L"One", CXTPCommandBar::xtpBarTop);
    CXTPToolBar* pTwo = pBars->Add(L"Two", CXTPCommandBar::xtpBarTop);
    pTwo->SetVisible(FALSE);
    CXTPPopupBar* pPopup = pBars->GetToolbarsPopup();
    ASSERT_NE(nullptr, pPopup);
    ASSERT_EQ(2, pPopup->GetControlCount());
    EXPECT_STREQ(L"One", pPopup->GetControl(0)->GetCaption());
    EXPECT_EQ(1, pPopup->GetControl(0)->GetChecked());
    EXPECT_EQ(0, pPopup->GetControl(1)->GetChecked());
    // The caller holds a reference to the popup and must give it back.
    pPopup->InternalRelease();

    // No context menu in customize mode.
    pBars->SetCustomizeMode(TRUE);
    pBars->ContextMenu(pTwo, CPoint(10, 10));
    EXPECT_EQ(0, frame->Count(DAV_WM_TOOLBARCONTEXTMENU));
    pBars->SetCustomizeMode(FALSE);
    // The menu's loop runs until the cancel posted here closes it.
    frame->PostMessage(WM_CANCELMODE, 0, 0);
    pBars->ContextMenu(pTwo, CPoint(10, 10));
    // Exactly one in total: the refused call in customize mode sent none, and this one notifies
    // the frame once.
    EXPECT_EQ(1, frame->Count(DAV_WM_TOOLBARCONTEXTMENU));
    EXPECT_EQ(0, pBars->GetMouseManager()->GetTrackedCount());
}
