/*
 * Checks a command bar as a whole: who owns its paint manager, where its sizes come from, and how
 * it loads toolbars and menus, updates its controls, offers tips and accessibility, and draws.
 * Most tests put a toolbar on a frame from FrameScope, which acts as the site: it handles commands
 * and records the notifications the bar sends. The sizing and menu tests need no window and use
 * bare bar objects. Tests that compare pixels swap in a theme with flat colours and fix the
 * control rectangles themselves, so that layout and styling do not matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/classlib/CMenu.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPResourceManager.h"

namespace {

constexpr COLORREF kBackground = RGB(0, 128, 128);

// Fills bars plainly and draws control images as they are.
class PictureTheme : public TestTheme
{
public:
    // One flat colour for the entire client area lets a test compare a background pixel exactly.
    void FillBarBackground(CDC* pDC, CXTPCommandBar* pBar) override
    {
        CRect rc;
        pBar->GetClientRect(&rc);
        pDC->FillSolidRect(&rc, kBackground);
    }
    // The state flags are ignored, so the image reaches the DC in its own colours whether the
    // control is hot, pressed or disabled.
    void DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL, BOOL, BOOL, BOOL, BOOL,
                          BOOL) override
    {
        pImage->DrawImage(pDC, pt, pImage->GetIcon(), sz);
    }
};

// The expand button is hidden so that the bar shows only the controls a test adds. The result is
// null if the bar could not be added, so callers check it first.
CXTPToolBar* AddBar(FrameScope& frame)
{
    CXTPToolBar* pBar = frame.Bars()->Add(L"Test", CXTPCommandBar::xtpBarTop);
    if (pBar != nullptr)
        pBar->ShowExpandButton(FALSE);
    return pBar;
}

// A window that enables and ticks ID_TEST_NOHANDLER, which the site frame
// has no handler for.
class UpdatingOwner : public CWnd
{
public:
    // Returning TRUE ends the routing, so the control takes its state from here. Other commands,
    // and update requests without a CCmdUI, go on to the base class.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == ID_TEST_NOHANDLER && nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && pExtra != nullptr) {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            static_cast<CCmdUI*>(pExtra)->SetCheck(1);
            return TRUE;
        }
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

} // namespace

TEST(CXTPCommandBarTest, ADestroyedPaintManagerLeavesNoRecordBehind)
{
    TestTheme* pTheme = new TestTheme;
    {
        CXTPCommandBar first;
        CXTPCommandBar second;
        // SetPaintManager takes over a reference and adds none. The new theme starts with one, and
        // each bar is given one more, which makes the 3 checked below.
        pTheme->InternalAddRef();
        first.SetPaintManager(pTheme);
        pTheme->InternalAddRef();
        second.SetPaintManager(pTheme);
        EXPECT_EQ(2, pTheme->GetObserverCount());
        EXPECT_EQ(3, pTheme->m_dwRef);

        // A bar that lets go is no longer told.
        second.SetPaintManager(nullptr);
        EXPECT_EQ(1, pTheme->GetObserverCount());
        // Letting go released that bar's reference, leaving the test's and the first bar's.
        EXPECT_EQ(2, pTheme->m_dwRef);

        // The manager goes while the first bar still holds it (as an
        // installed theme replaced by another does).
        while (pTheme->InternalRelease() != 0) {}
        // Dying, the theme cleared the pointers of the bars watching it. Without that the first
        // bar would release a deleted object when the block ends.
        EXPECT_EQ(nullptr, first.GetOwnPaintManager());
        EXPECT_EQ(nullptr, second.GetOwnPaintManager());
    }
}

TEST(CXTPCommandBarTest, PaintManagerAndSizesFollowTheCommandBars)
{
    CXTPCommandBar bar;
    EXPECT_EQ(CSize(16, 16), bar.GetIconSize());
    // With nothing else set, large icons are twice the normal size: 16 gives 32 here, and 24 gives
    // 48 below.
    EXPECT_EQ(CSize(32, 32), bar.GetLargeIconSize(FALSE));
    bar.SetIconSize(CSize(24, 24));
    EXPECT_EQ(CSize(48, 48), bar.GetLargeIconSize(FALSE));
    // A button is the icon plus 6 scaled pixels each way, so a 24-pixel icon makes a 30-pixel
    // button at 96 dpi.
    EXPECT_EQ(CSize(24 + DAVGetDpiHelper()->ScaleX(6), 24 + DAVGetDpiHelper()->ScaleY(6)), bar.GetButtonSize());
    EXPECT_TRUE(bar.IsKeyboardCuesVisible());
    EXPECT_FALSE(bar.IsTextBelowIcons());

    CXTPCommandBars commandBars;
    TestTheme* pBarsTheme = new TestTheme;
    commandBars.SetPaintManager(pBarsTheme);
    bar.SetCommandBars(&commandBars);
    // Without a theme of its own the bar uses that of its command bars; its own theme, set next,
    // comes first.
    EXPECT_EQ(pBarsTheme, bar.GetPaintManager());
    TestTheme* pOwnTheme = new TestTheme;
    bar.SetPaintManager(pOwnTheme);
    EXPECT_EQ(pOwnTheme, bar.GetPaintManager());

    commandBars.GetCommandBarsOptions()->bShowTextBelowIcons = TRUE;
    EXPECT_TRUE(bar.IsTextBelowIcons());
    // The bar's own setting wins over the option, which is still on.
    bar.SetShowTextBelowIcons(0);
    EXPECT_FALSE(bar.IsTextBelowIcons());
    commandBars.GetCommandBarsOptions()->SetKeyboardCuesShow(CXTPCommandBarsOptions::davKeyboardCuesShowNever);
    EXPECT_FALSE(bar.IsKeyboardCuesVisible());
    EXPECT_EQ(CSize(48, 48), bar.GetLargeIconSize(FALSE));
    commandBars.GetCommandBarsOptions()->szLargeIcons = CSize(40, 40);
    EXPECT_EQ(CSize(40, 40), bar.GetLargeIconSize(FALSE));
    EXPECT_EQ(pOwnTheme->GetAutoIconSize(TRUE), bar.GetLargeIconSize(TRUE));
    bar.SetButtonSize(CSize(30, 30));
    // An own button size turns the large-icon option off for this bar: 24 is expected although
    // szLargeIcons is still 40.
    EXPECT_EQ(CSize(24, 24), bar.GetLargeIconSize(FALSE));
    // Done by hand so that the bar drops its theme while commandBars still exists; commandBars is
    // declared later and so is destroyed first.
    bar.SetPaintManager(nullptr);
}

TEST(CXTPCommandBarTest, IconSizesFromTheOptions)
{
    CXTPCommandBars commandBars;
    CXTPCommandBarsOptions* pOptions = commandBars.GetCommandBarsOptions();
    CXTPCommandBar bar;
    bar.SetCommandBars(&commandBars);
    CXTPCommandBar popup;
    popup.SetCommandBars(&commandBars);
    popup.SetType(CXTPCommandBar::xtpBarTypePopup);
    // No sizes are set in the options yet, so the theme's automatic size must come through.
    const CSize szAuto = commandBars.GetPaintManager()->GetAutoIconSize(FALSE);
    EXPECT_EQ(szAuto, bar.GetIconSize());
    pOptions->szIcons = CSize(20, 20);
    pOptions->szPopupIcons = CSize(18, 18);
    EXPECT_EQ(CSize(20, 20), bar.GetIconSize());
    EXPECT_EQ(CSize(18, 18), popup.GetIconSize());
    // Large icons apply to ordinary bars only; the popup keeps the 18 pixels of szPopupIcons.
    pOptions->bLargeIcons = TRUE;
    pOptions->szLargeIcons = CSize(36, 36);
    EXPECT_EQ(CSize(36, 36), bar.GetIconSize());
    EXPECT_EQ(CSize(18, 18), popup.GetIconSize());
    bar.SetButtonSize(CSize(28, 28)); // an own button size keeps the small icons
    EXPECT_EQ(CSize(20, 20), bar.GetIconSize());
}

TEST(CXTPCommandBarTest, LoadToolBarMakesControlsSeparatorsAndIcons)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddBar(frame);
    ASSERT_NE(nullptr, pBar);

    // OPEN, 0, 0, SAVE, SPLIT: three controls, SAVE begins a group; the site makes SPLIT a split button.
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR16));
    EXPECT_EQ(static_cast<UINT>(IDR_TEST_TOOLBAR16), pBar->GetBarID());
    struct Case
    {
        int nId;
        int nType;
        BOOL bBeginGroup;
        int nStyle;
    };
    // The two zeros in a row begin a single group. Every control keeps the automatic style but
    // SPLIT, whose type and style come from the site.
    const Case cases[] = {
        {ID_TEST_OPEN, CXTPControl::xtpControlButton, FALSE, CXTPControl::xtpButtonAutomatic},
        {ID_TEST_SAVE, CXTPControl::xtpControlButton, TRUE, CXTPControl::xtpButtonAutomatic},
        {ID_TEST_SPLIT, CXTPControl::xtpControlSplitButtonPopup, FALSE, CXTPControl::xtpButtonCaption},
    };
    ASSERT_EQ(3, pBar->GetControlCount());
    for (int i = 0; i < 3; i++) {
        CXTPControl* pControl = pBar->GetControl(i);
        EXPECT_EQ(cases[i].nId, pControl->GetID()) << i;
        EXPECT_EQ(cases[i].nType, pControl->GetType()) << i;
        EXPECT_EQ(cases[i].bBeginGroup, pControl->GetBeginGroup()) << i;
        EXPECT_EQ(cases[i].nStyle, pControl->GetStyle()) << i;
        EXPECT_EQ(pBar, pControl->GetParent()) << i;
    }
    // The site hears of each control exactly once. This is checked before the next load, which
    // would add to the count.
    EXPECT_EQ(3, frame->Count(DAV_WM_CREATECONTROL));
    EXPECT_EQ((std::vector<int>{ID_TEST_OPEN, ID_TEST_SAVE, ID_TEST_SPLIT}), frame->m_createdIds);
    EXPECT_EQ(pBar->GetPaintManager()->GetAutoIconSize(FALSE), pBar->GetIconSize()); // 16 pixels: no own size
    EXPECT_NE(nullptr, pBar->GetImageManager()->GetImage(ID_TEST_SAVE, 16));
    EXPECT_NE(nullptr, pBar->GetControls()->GetOriginalControls());

    // 24-pixel images give the bar its own icon size.
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR24));
    // Loading replaces the controls: two are left, not five.
    EXPECT_EQ(2, pBar->GetControlCount());
    EXPECT_EQ(CSize(24, 24), pBar->GetIconSize());
    EXPECT_NE(nullptr, pBar->GetImageManager()->GetImage(ID_TEST_OPEN, 24));

    // A missing resource fails and leaves the bar empty.
    EXPECT_FALSE(pBar->LoadToolBar(IDR_TEST_MISSING));
    EXPECT_EQ(0, pBar->GetControlCount());
    // Resource ids have 16 bits. Cut down to that width 0x10000 would become 0, so it has to be
    // refused.
    EXPECT_FALSE(pBar->LoadToolBar(0x10000));

    // A control the site makes itself.
    const UINT ids[] = {ID_TEST_SITECONTROL, 0};
    // The zero at the end has no button after it to begin a group, so it makes neither a control
    // nor an error.
    EXPECT_TRUE(pBar->SetButtons(ids, 2));
    ASSERT_EQ(1, pBar->GetControlCount());
    EXPECT_STREQ(L"From the site", pBar->GetControl(0)->GetCaption());
    EXPECT_EQ(ID_TEST_SITECONTROL, pBar->GetControl(0)->GetID());
}

TEST(CXTPCommandBarTest, LoadMenuSkipsSeparatorsAndTakesItemStates)
{
    CXTPCommandBars commandBars;
    CXTPCommandBar bar;
    bar.SetCommandBars(&commandBars);
    CMenu menu;
    ASSERT_TRUE(DAVGetResourceManager()->LoadMenu(&menu, IDR_TEST_MENU));
    ASSERT_TRUE(bar.LoadMenu(&menu));
    struct Case
    {
        int nId;
        int nType;
        BOOL bBeginGroup;
        BOOL bEnabled;
        DWORD dwFlags;
    };
    // The third entry opens a sub-menu: it has no command id and becomes a popup control with a
    // bar of its own.
    const Case cases[] = {
        {ID_TEST_OPEN, CXTPControl::xtpControlButton, TRUE, TRUE, 0},
        {ID_TEST_GRAYED, CXTPControl::xtpControlButton, FALSE, FALSE, 0},
        {0, CXTPControl::xtpControlPopup, FALSE, TRUE, 0},
        {ID_TEST_BREAK, CXTPControl::xtpControlButton, TRUE, TRUE, CXTPControl::davControlNewRow},
    };
    ASSERT_EQ(4, bar.GetControlCount());
    for (int i = 0; i < 4; i++) {
        CXTPControl* pControl = bar.GetControl(i);
        EXPECT_EQ(cases[i].nId, pControl->GetID()) << i;
        EXPECT_EQ(cases[i].nType, pControl->GetType()) << i;
        EXPECT_EQ(cases[i].bBeginGroup, pControl->GetBeginGroup()) << i;
        EXPECT_EQ(cases[i].bEnabled, pControl->GetEnabled()) << i;
        // Only the new-row flag is compared; other flags may be set without failing the test.
        EXPECT_EQ(cases[i].dwFlags, pControl->GetFlags() & CXTPControl::davControlNewRow) << i;
    }
    ASSERT_NE(nullptr, bar.GetControl(2)->GetCommandBar());
    EXPECT_EQ(1, bar.GetControl(2)->GetCommandBar()->GetControlCount());
    EXPECT_STREQ(L"&File", bar.GetControl(2)->GetCaption());

    // Bound to an action, the grayed item takes the action's state.
    commandBars.EnableActions(TRUE);
    // The second load replaces the first, and now the controls are bound to actions. The grayed
    // item comes out enabled because the action's state counts for more than the menu's.
    ASSERT_TRUE(bar.LoadMenu(&menu));
    EXPECT_TRUE(bar.GetControl(1)->GetEnabled());
    EXPECT_NE(nullptr, bar.GetControl(1)->GetAction());

    // This CMenu never gets a menu handle; it must be refused just as a null pointer is.
    CMenu empty;
    EXPECT_FALSE(bar.LoadMenu(&empty));
    EXPECT_FALSE(bar.LoadMenu(nullptr));
}

TEST(CXTPCommandBarTest, IdleUpdateThroughTheSiteHandlers)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddBar(frame);
    ASSERT_NE(nullptr, pBar);
    CXTPControls* pControls = pBar->GetControls();
    CXTPControl* pOpen = pControls->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN);
    CXTPControl* pSave = pControls->Add(CXTPControl::xtpControlButton, ID_TEST_SAVE);
    CXTPControl* pNoHandler = pControls->Add(CXTPControl::xtpControlButton, ID_TEST_NOHANDLER);
    // It has the same id as the control before, so the flag alone explains why the two end up
    // different.
    CXTPControl* pNoUpdate = pControls->Add(CXTPControl::xtpControlButton, ID_TEST_NOHANDLER);
    pNoUpdate->SetFlags(CXTPControl::davControlNoUpdate);
    // The two controls start in the opposite state of the one expected, so that a pass that did
    // nothing would be noticed.
    pNoHandler->SetChecked(1);
    pOpen->SetEnabled(FALSE);

    pBar->OnIdleUpdateCmdUI(TRUE, TRUE);
    EXPECT_TRUE(pOpen->GetEnabled());
    EXPECT_TRUE(pSave->GetEnabled());
    EXPECT_EQ(1, pSave->GetChecked());
    EXPECT_FALSE(pNoHandler->GetEnabled());
    EXPECT_EQ(0, pNoHandler->GetChecked()); // disabled without a check update: unchecked
    EXPECT_TRUE(pNoUpdate->GetEnabled());

    // Disabled with a check in the same pass keeps the check.
    frame->m_bSaveEnabled = FALSE;
    frame.Idle();
    EXPECT_FALSE(pSave->GetEnabled());
    // The site's handler sets the check in the same pass as it disables the control, so the rule
    // that unchecks disabled controls does not apply.
    EXPECT_EQ(1, pSave->GetChecked());

    // Suspended, nothing changes.
    frame->m_bSaveEnabled = TRUE;
    pBar->SuspendUpdate(TRUE);
    pBar->OnIdleUpdateCmdUI(TRUE, TRUE);
    // The site would now enable Save, so a control still disabled shows that the pass was held
    // back.
    EXPECT_FALSE(pSave->GetEnabled());
    pBar->SuspendUpdate(FALSE);

    // With commands-without-handler left alone.
    frame.Bars()->GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
    // Enabled by hand first, since the earlier pass had disabled it; the next pass must leave that
    // as it is.
    pNoHandler->SetEnabled(TRUE);
    pBar->OnIdleUpdateCmdUI(TRUE, TRUE);
    EXPECT_TRUE(pSave->GetEnabled());
    EXPECT_TRUE(pNoHandler->GetEnabled());

    // Requests under a redraw lock wait for the next idle pass, as do layouts.
    pBar->LockRedraw();
    pBar->Redraw();
    // The request is kept as a flag and not lost. Unlocking alone does not carry it out; the idle
    // pass further down clears it together with the layout's.
    EXPECT_TRUE(pBar->GetPendingFlags() & CXTPCommandBar::xtpPendingRedraw);
    pBar->UnlockRedraw();
    pBar->DelayLayout();
    EXPECT_TRUE(pBar->GetPendingFlags() & CXTPCommandBar::xtpPendingLayout);
    pBar->OnIdleUpdateCmdUI(TRUE, TRUE);
    EXPECT_EQ(0u, pBar->GetPendingFlags());
}

TEST(CXTPCommandBarTest, PromptsHelpIdsAndTooltips)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddBar(frame);
    ASSERT_NE(nullptr, pBar);
    CXTPControl* pOpen = pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN);
    EXPECT_STREQ(L"Opens", pOpen->GetDescription()); // from the string resource
    // Fixes where the control lies, so that the point (5, 5) used below is inside it and (50, 50)
    // is not.
    pOpen->SetRect(CRect(2, 2, 24, 24));

    pBar->OnControlSelected(TRUE, pOpen);
    // The notification carries the control's address when it is selected and zero when the
    // selection ends.
    EXPECT_EQ(reinterpret_cast<WPARAM>(pOpen), frame->m_wLastSelected);
    EXPECT_STREQ(L"Opens", frame->m_strPrompt);
    EXPECT_EQ(static_cast<UINT>(ID_TEST_OPEN), frame.Bars()->GetHelpId());
    // The hit test answers with the command id plus 0x10000, so the result stays apart from zero,
    // which means no help.
    EXPECT_EQ(0x10000 + ID_TEST_OPEN, pBar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5, 5)));
    pBar->OnControlSelected(FALSE, pOpen);
    EXPECT_EQ(0u, frame->m_wLastSelected);
    EXPECT_EQ(0xE001u, frame->m_nPopped);
    EXPECT_EQ(0u, frame.Bars()->GetHelpId());

    struct Case
    {
        LPCWSTR lpszTooltip;
        BOOL bAccelTips;
        LPCWSTR lpszExpected; // null: no tip
    };
    // The shortcut is added only when the option is on and the text is plain: a tip with markup is
    // passed on as it stands. An empty tooltip means no hit at all.
    const Case cases[] = {
        {L"Open", FALSE, L"Open"},
        {L"Open", TRUE, L"Open (Ctrl+O)"},
        {L"<b>Open</b>", TRUE, L"<b>Open</b>"},
        {L"", TRUE, nullptr},
    };
    pOpen->SetShortcutText(L"Ctrl+O");
    for (const Case& c : cases) {
        pOpen->SetTooltip(c.lpszTooltip);
        frame.Bars()->GetCommandBarsOptions()->bToolBarAccelTips = c.bAccelTips;
        TOOLINFOW ti = {};
        // The size of the older, shorter structure, which the hit test must accept as well.
        ti.cbSize = TTTOOLINFOW_V1_SIZE;
        const INT_PTR nHit = pBar->OnToolHitTest(CPoint(5, 5), &ti);
        if (c.lpszExpected == nullptr) {
            EXPECT_EQ(-1, nHit);
            continue;
        }
        EXPECT_EQ(ID_TEST_OPEN, nHit);
        ASSERT_NE(nullptr, ti.lpszText);
        EXPECT_STREQ(c.lpszExpected, ti.lpszText);
        EXPECT_EQ(pBar->m_hWnd, ti.hwnd);
        // The hit test allocates the text and the caller has to free it. The case without a tip
        // has already left the loop body by now.
        std::free(ti.lpszText);
    }
    frame.Bars()->GetCommandBarsOptions()->bToolBarScreenTips = FALSE;
    EXPECT_EQ(-1, pBar->OnToolHitTest(CPoint(5, 5), nullptr));
    EXPECT_EQ(-1, pBar->OnToolHitTest(CPoint(50, 50), nullptr));
}

TEST(CXTPCommandBarTest, BarPictureShowsBackgroundAndIcon)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddBar(frame);
    ASSERT_NE(nullptr, pBar);
    pBar->SetPaintManager(new PictureTheme);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR24));
    pBar->ShowGripper(FALSE);
    pBar->SetWindowPos(nullptr, 0, 0, 80, 40, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    const CSize szButton = pBar->GetButtonSize();
    // The two buttons are set side by side from (4, 4), which keeps the points (1, 1) and (78, 38)
    // clear of both.
    pBar->GetControl(0)->SetRect(CRect(CPoint(4, 4), szButton));
    pBar->GetControl(1)->SetRect(CRect(CPoint(4 + szButton.cx, 4), szButton));

    CDC* pScreen = CDC::FromHandle(::GetDC(nullptr));
    CDC dc;
    dc.CreateCompatibleDC(pScreen);
    CBitmap bitmap;
    // The bitmap is made to match the screen. Made from the fresh memory DC it would be
    // monochrome, and no colour could be compared.
    bitmap.CreateCompatibleBitmap(pScreen, 80, 40);
    ::ReleaseDC(nullptr, pScreen->GetSafeHdc());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // White is neither the background nor an icon colour, so a pixel the bar failed to paint
    // cannot pass.
    dc.FillSolidRect(0, 0, 80, 40, RGB(255, 255, 255));
    EXPECT_EQ(1, pBar->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT));

    // Background outside the buttons; the red and blue squares in the middle of the images.
    const CPoint ptFirst = pBar->GetControl(0)->GetRect().CenterPoint();
    const CPoint ptSecond = pBar->GetControl(1)->GetRect().CenterPoint();
    EXPECT_EQ(kBackground, dc.GetPixel(1, 1));
    EXPECT_EQ(kBackground, dc.GetPixel(78, 38));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(ptFirst.x, ptFirst.y));
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(ptSecond.x, ptSecond.y));
    // The bitmap is destroyed before the DC, being declared after it, and a bitmap still selected
    // into a DC cannot be deleted.
    dc.SelectObject(pOld);
}

TEST(CXTPCommandBarTest, AccessibleBarAndControls)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddBar(frame);
    ASSERT_NE(nullptr, pBar);
    CXTPControl* pOpen = pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN);
    pOpen->SetCaption(L"&Open");
    pOpen->SetShortcutText(L"Ctrl+O");
    pOpen->SetRect(CRect(2, 2, 24, 24));
    pBar->SetWindowPos(nullptr, 0, 0, 80, 30, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);

    IAccessible* pAccessible = nullptr;
    // The pointer comes with a reference, which the last line of the test gives back.
    ASSERT_EQ(S_OK, pBar->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&pAccessible)));
    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT first = self;
    // Children are numbered from 1, with 0 for the bar itself. With a single control, 2 is the
    // first number out of range.
    first.lVal = 1;
    VARIANT outside = self;
    outside.lVal = 2;

    long nCount = 0;
    EXPECT_EQ(S_OK, pAccessible->get_accChildCount(&nCount));
    EXPECT_EQ(1, nCount);
    BSTR bstr = nullptr;
    EXPECT_EQ(S_OK, pAccessible->get_accName(self, &bstr));
    EXPECT_STREQ(L"Test", bstr);
    ::SysFreeString(bstr);
    EXPECT_EQ(S_OK, pAccessible->get_accName(first, &bstr));
    // The name loses the mnemonic's ampersand and gets the shortcut after a tab.
    EXPECT_STREQ(L"Open\tCtrl+O", bstr);
    ::SysFreeString(bstr);
    EXPECT_EQ(E_INVALIDARG, pAccessible->get_accName(outside, &bstr));

    // A control's own object answers its disabled state, which the bar does not.
    IDispatch* pChild = nullptr;
    ASSERT_EQ(S_OK, pAccessible->get_accChild(first, &pChild));
    ASSERT_NE(nullptr, pChild);
    IAccessible* pControlAccessible = nullptr;
    ASSERT_EQ(S_OK, pChild->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&pControlAccessible)));
    pOpen->SetEnabled(FALSE);
    VARIANT controlState = {};
    // Asked of the control's own object, self means the control and no longer the bar.
    EXPECT_EQ(S_OK, pControlAccessible->get_accState(self, &controlState));
    EXPECT_NE(0, controlState.lVal & STATE_SYSTEM_UNAVAILABLE);
    pOpen->SetEnabled(TRUE);
    // Marshalled as IDispatch across processes, the object must answer it.
    IDispatch* pAsDispatch = nullptr;
    EXPECT_EQ(S_OK, pControlAccessible->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pAsDispatch)));
    if (pAsDispatch != nullptr)
        pAsDispatch->Release();
    pControlAccessible->Release();
    pChild->Release();
    IDispatch* pNone = nullptr;
    EXPECT_EQ(E_INVALIDARG, pAccessible->get_accChild(outside, &pNone));

    struct Case
    {
        VARIANT child;
        long nRole;
    };
    const Case cases[] = {{self, ROLE_SYSTEM_TOOLBAR}, {first, ROLE_SYSTEM_MENUITEM}};
    for (const Case& c : cases) {
        VARIANT role = {};
        EXPECT_EQ(S_OK, pAccessible->get_accRole(c.child, &role));
        EXPECT_EQ(c.nRole, role.lVal);
    }
    VARIANT state = {};
    EXPECT_EQ(S_OK, pAccessible->get_accState(first, &state));
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE, state.lVal);
    pBar->SetSelected(0);
    EXPECT_EQ(S_OK, pAccessible->get_accState(first, &state));
    // 0x300000 is the focusable and selectable pair seen above; being selected adds the remaining
    // 0x86.
    EXPECT_EQ(0x300086, state.lVal);
    pBar->SetVisible(FALSE);
    EXPECT_EQ(S_OK, pAccessible->get_accState(self, &state));
    EXPECT_EQ(STATE_SYSTEM_INVISIBLE, state.lVal);
    pBar->SetVisible(TRUE);
    // Showing lays the docked bar out again: pin the rectangles once more.
    pOpen->SetRect(CRect(2, 2, 24, 24));
    pBar->SetWindowPos(nullptr, 0, 0, 80, 30, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);

    CRect rcWindow;
    pBar->GetWindowRect(&rcWindow);
    long x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_EQ(S_OK, pAccessible->accLocation(&x, &y, &cx, &cy, first));
    // Accessibility reports screen coordinates as position and size, so the rectangle is rebuilt
    // from them and compared with the control's client rectangle moved by the window's corner.
    EXPECT_EQ(CRect(rcWindow.left + 2, rcWindow.top + 2, rcWindow.left + 24, rcWindow.top + 24),
              CRect(x, y, x + cx, y + cy));
    VARIANT hit = {};
    EXPECT_EQ(S_OK, pAccessible->accHitTest(rcWindow.left + 5, rcWindow.top + 5, &hit));
    EXPECT_EQ(1, hit.lVal);
    // This point is on the bar, which is 80 wide, but beyond the control's right edge at 24, so
    // the bar itself is the answer.
    EXPECT_EQ(S_OK, pAccessible->accHitTest(rcWindow.left + 50, rcWindow.top + 5, &hit));
    EXPECT_EQ(CHILDID_SELF, hit.lVal);
    // Off the bar the call returns S_FALSE and must also reset the variant, which still holds the
    // hit before.
    EXPECT_EQ(S_FALSE, pAccessible->accHitTest(rcWindow.right + 5, rcWindow.top, &hit));
    EXPECT_EQ(VT_EMPTY, hit.vt);
    pAccessible->Release();
}

TEST(CXTPCommandBarTest, SeparatorBeforeAGroupAndCopies)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddBar(frame);
    ASSERT_NE(nullptr, pBar);
    pBar->SetPaintManager(new PictureTheme);
    pBar->ShowGripper(FALSE);
    pBar->SetWindowPos(nullptr, 0, 0, 80, 30, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // The zero makes no control; it marks the next one as the beginning of a group, and the line
    // is drawn in front of that one.
    const UINT ids[] = {ID_TEST_NOHANDLER, 0, ID_TEST_NOHANDLER};
    pBar->SetButtons(ids, 3);
    pBar->GetControl(0)->SetRect(CRect(2, 2, 24, 24));
    pBar->GetControl(1)->SetRect(CRect(32, 2, 54, 24));

    CDC* pScreen = CDC::FromHandle(::GetDC(nullptr));
    CDC dc;
    dc.CreateCompatibleDC(pScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pScreen, 80, 30);
    ::ReleaseDC(nullptr, pScreen->GetSafeHdc());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    pBar->DrawCommandBar(&dc, CRect(0, 0, 80, 30));
    // The etched line in the middle of the gap before the second control.
    const int x = 32 - DAVGetDpiHelper()->ScaleX(6) / 2 - 1;
    EXPECT_EQ(pBar->GetPaintManager()->GetColor(16), dc.GetPixel(x, 10));
    EXPECT_EQ(pBar->GetPaintManager()->GetColor(20), dc.GetPixel(x + 1, 10));
    EXPECT_EQ(kBackground, dc.GetPixel(x - 1, 10));
    dc.SelectObject(pOld);

    CXTPCommandBar* pClone = pBar->Clone(TRUE);
    ASSERT_NE(nullptr, pClone);
    EXPECT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CXTPToolBar)));
    EXPECT_STREQ(L"Test", pClone->GetTitle());
    EXPECT_EQ(2, pClone->GetControlCount());
    EXPECT_TRUE(pClone->GetControl(1)->GetBeginGroup());
    EXPECT_EQ(frame.Bars(), pClone->GetCommandBars());
    // Clone hands its caller a reference, so the copy has to be released here.
    pClone->InternalRelease();
}

// The items of a sub-menu are updated by the window the menu was shown for,
// not by the site its windows are made on.
TEST(CXTPCommandBarTest, SubMenuItemsAreUpdatedByTheOwnerOfTheMenu)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    UpdatingOwner owner;
    owner.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame.Get(), 0);
    CXTPPopupBar* pMenu = MakeMenu(frame.Bars(), {L"Top"});
    auto* pItem = static_cast<CXTPControlPopup*>(pMenu->GetControls()->Add(CXTPControl::xtpControlPopup, 0));
    pItem->SetCaption(L"More");
    CXTPPopupBar* pSub = CXTPPopupBar::CreatePopupBar(frame.Bars());
    // The site frame does not handle this command, so an enabled and ticked item can only have
    // been updated by the owner window.
    CXTPControl* pOwned = pSub->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_NOHANDLER);
    pItem->SetCommandBar(pSub);

    struct Case
    {
        CWnd* pOwner;
        CWnd* pTarget;
        BOOL bEnabled;
        int nChecked;
    };
    // The second case must undo what the first one set: without an owner the menu falls back to
    // the site, where the command has no handler, and the item ends up disabled and unticked.
    const Case cases[] = {{&owner, &owner, TRUE, 1}, {nullptr, frame.Get(), FALSE, 0}};
    for (const Case& c : cases) {
        // Only the top menu is told its owner; the sub-menu has to find it through the menu it
        // opens from.
        pMenu->SetOwner(c.pOwner);
        ASSERT_TRUE(pMenu->Popup(100, 100, nullptr));
        pMenu->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);
        // Index 1 is the item More, after Top. Opening it shows the sub-menu, whose items must
        // have been updated by the time they are checked.
        ASSERT_TRUE(pMenu->SetPopuped(1, FALSE));
        ASSERT_TRUE(pSub->IsVisible());
        EXPECT_EQ(c.pTarget, pSub->GetOwnerSite());
        EXPECT_EQ(c.bEnabled, pOwned->GetEnabled());
        EXPECT_EQ(c.nChecked, pOwned->GetChecked());
        // The menus are closed before the owner changes, so the next case starts with a fresh
        // Popup.
        CloseAllPopups();
    }
    // The menu is released while the owner window it was shown for is still there; that window
    // goes last.
    pMenu->InternalRelease();
    owner.DestroyWindow();
}
