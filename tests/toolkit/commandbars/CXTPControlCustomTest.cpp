/*
 * Exercises a toolbar control that hosts an ordinary window: where the window sits, when it shows,
 * how it follows the command's enabled state and how it is found again after loading. Each test
 * builds its own HostedScope, so no test depends on another. Tests act on the control or the bar
 * and then read the result from the control's getters and the Win32 state of the edit window.
 * After a docking change they call Layout() first, since positions and visibility settle in the
 * layout pass.
 */
#include <gtest/gtest.h>

#include "tests/support/LittleEndianBytes.h"
#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlCustom.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"

namespace {

constexpr UINT kHostedId = 4321;

// Reads the window's own WS_VISIBLE bit. IsWindowVisible() would also require visible parents.
// GetWindowLongW returns 0 on failure, so an invalid handle gives FALSE too.
BOOL HasVisibleStyle(HWND hWnd)
{
    return (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A frame with one toolbar holding a custom control around a 60 x 20 edit
// window (made as a popup of the frame, as a program might).
struct HostedScope
{
    HostedScope()
    {
        frame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(frame->m_hWnd);
        pBar = frame.Bars()->Add(L"Hosted", CXTPCommandBar::xtpBarTop);
        pBar->ShowExpandButton(FALSE);
        pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN);
        // For a popup window the menu argument of CreateWindowExW means a menu and not a child id,
        // so the id is written afterwards through GWLP_ID.
        hEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, 0, 0, 60, 20, frame->m_hWnd, nullptr, nullptr,
                                  nullptr);
        ::SetWindowLongPtrW(hEdit, GWLP_ID, kHostedId);
        pCustom =
            static_cast<CXTPControlCustom*>(pBar->GetControls()->Add(CXTPControl::xtpControlCustom, ID_TEST_OPEN));
        // Margins of 2 at the left and right and 1 at the top and bottom: the control becomes 2 +
        // 60 + 2 = 64 wide and 1 + 20 + 1 = 22 high.
        pCustom->SetBorders(2, 1, 2, 1);
        pCustom->SetControl(CWnd::FromHandle(hEdit));
        Layout();
    }
    // Lays out the frame, then the bar itself, then drains the queued messages, so that work
    // posted by either step is finished before a test looks at the result.
    void Layout()
    {
        frame->RecalcLayout();
        pBar->OnRecalcLayout();
        PumpPending();
    }
    FrameScope frame;
    CXTPToolBar* pBar = nullptr;
    CXTPControlCustom* pCustom = nullptr;
    HWND hEdit = nullptr;
};

} // namespace

TEST(CXTPControlCustomTest, TheWindowMovesIntoTheBarAtTheControlLessItsBorders)
{
    HostedScope scope;
    ASSERT_NE(nullptr, scope.pCustom);
    EXPECT_EQ(CXTPControl::xtpControlCustom, scope.pCustom->GetType());
    EXPECT_EQ(static_cast<int>(kHostedId), scope.pCustom->GetControlID());
    EXPECT_EQ(CSize(60, 20), scope.pCustom->GetControlSize());
    EXPECT_EQ(scope.pBar->m_hWnd, ::GetParent(scope.hEdit));
    const LONG nStyle = ::GetWindowLongW(scope.hEdit, GWL_STYLE);
    EXPECT_TRUE(nStyle & WS_CHILD);
    EXPECT_FALSE(nStyle & WS_POPUP);
    const CRect rcControl = scope.pCustom->GetRect();
    EXPECT_EQ(CSize(64, 22), rcControl.Size());
    CRect rcEdit;
    ::GetWindowRect(scope.hEdit, &rcEdit);
    // The window rectangle is in screen coordinates and the control's is in the bar's client
    // coordinates, so one is converted before comparing.
    scope.pBar->ScreenToClient(&rcEdit);
    EXPECT_EQ(CRect(rcControl.left + 2, rcControl.top + 1, rcControl.right - 2, rcControl.bottom - 1), rcEdit);
    EXPECT_TRUE(HasVisibleStyle(scope.hEdit));
}

TEST(CXTPControlCustomTest, VerticalDockFollowsTheVerticalOption)
{
    struct Case
    {
        int nOption;
        BOOL bControlVisible; // docked at the left
        BOOL bWindowVisible;
        BOOL bHostSize; // the control keeps the window's size
    };
    // Hide takes both control and window away, Keep leaves both, and Button keeps the control but
    // hides the window and gives the control another size.
    const Case cases[] = {
        {CXTPControlCustom::davVerticalHide, FALSE, FALSE, TRUE},
        {CXTPControlCustom::davVerticalKeep, TRUE, TRUE, TRUE},
        {CXTPControlCustom::davVerticalButton, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        HostedScope scope;
        scope.pCustom->SetVerticalPositionOption(c.nOption);
        ASSERT_TRUE(scope.frame.Bars()->DockCommandBar(scope.pBar, CXTPCommandBars::davBarLeft));
        scope.Layout();
        EXPECT_EQ(c.bControlVisible, scope.pCustom->IsVisible()) << c.nOption;
        // The 0 stands for the hide option, which works through the xtpHideWrap flag; the other
        // two options must leave no hide flag set.
        EXPECT_EQ(c.nOption == 0 ? static_cast<DWORD>(CXTPControl::xtpHideWrap) : 0u, scope.pCustom->GetHideFlags())
            << c.nOption;
        EXPECT_EQ(c.bWindowVisible, HasVisibleStyle(scope.hEdit)) << c.nOption;
        CClientDC dc(scope.pBar);
        EXPECT_EQ(c.bHostSize, scope.pCustom->GetSize(&dc) == CSize(64, 22)) << c.nOption;

        ASSERT_TRUE(scope.frame.Bars()->DockCommandBar(scope.pBar, CXTPCommandBars::davBarTop));
        scope.Layout();
        EXPECT_TRUE(scope.pCustom->IsVisible()) << c.nOption;
        EXPECT_TRUE(HasVisibleStyle(scope.hEdit)) << c.nOption;
        EXPECT_EQ(CSize(64, 22), scope.pCustom->GetSize(&dc)) << c.nOption;
    }
}

TEST(CXTPControlCustomTest, ADisabledCommandDisablesTheWindow)
{
    HostedScope scope;
    scope.pCustom->SetEnabled(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(scope.hEdit));
    scope.pCustom->SetEnabled(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(scope.hEdit));

    // Through the idle update of the command (the window carries the
    // command's id, as the bar's dialog-control update also reaches it).
    scope.pCustom->SetID(ID_TEST_SAVE);
    ::SetWindowLongPtrW(scope.hEdit, GWLP_ID, ID_TEST_SAVE);
    // The window was left enabled above, so each pass is a real change, and the last one shows
    // that disabling works again after enabling.
    for (const BOOL bEnabled : {FALSE, TRUE, FALSE}) {
        scope.frame->m_bSaveEnabled = bEnabled;
        scope.frame.Idle();
        EXPECT_EQ(bEnabled, scope.pCustom->GetEnabled() != 0);
        EXPECT_EQ(bEnabled, ::IsWindowEnabled(scope.hEdit));
    }
}

TEST(CXTPControlCustomTest, ClicksRunTheCommandOnlyWhileTheWindowIsHidden)
{
    HostedScope scope;
    scope.pCustom->OnClick(TRUE);
    EXPECT_EQ(0, scope.frame->m_nOpened);
    // The button option together with docking at the left hides the window while the control stays
    // visible. The control then acts as a plain button, and its click runs ID_TEST_OPEN once.
    scope.pCustom->SetVerticalPositionOption(CXTPControlCustom::davVerticalButton);
    ASSERT_TRUE(scope.frame.Bars()->DockCommandBar(scope.pBar, CXTPCommandBars::davBarLeft));
    scope.Layout();
    ASSERT_FALSE(HasVisibleStyle(scope.hEdit));
    scope.pCustom->OnClick(TRUE);
    EXPECT_EQ(1, scope.frame->m_nOpened);
}

TEST(CXTPControlCustomTest, MouseMovesOverTheWindowHotTrackTheBar)
{
    HostedScope scope;
    // Nothing may be selected yet, or the later check could pass by accident. The move is sent,
    // not posted, so its effect is there on return without pumping.
    ASSERT_EQ(-1, scope.pBar->GetSelectedIndex());
    ::SendMessageW(scope.hEdit, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(scope.pCustom->GetIndex(), scope.pBar->GetSelectedIndex());
}

TEST(CXTPControlCustomTest, RemovingHidesTheWindow)
{
    HostedScope scope;
    scope.pBar->GetControls()->Remove(scope.pCustom);
    PumpPending();
    EXPECT_FALSE(HasVisibleStyle(scope.hEdit));
}

TEST(CXTPControlCustomTest, OnlyMenusAcceptTheControlInCustomizeMode)
{
    HostedScope scope;
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(scope.frame.Bars());
    EXPECT_FALSE(scope.pCustom->IsCustomizeDropAllowed(scope.pBar));
    EXPECT_TRUE(scope.pCustom->IsCustomizeDropAllowed(pPopup));
    EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_NONE), scope.pBar->OnCustomizeDragOver(scope.pCustom, CPoint(2, 2)));
    // The popup was created directly by this test, which therefore gives back the reference
    // itself.
    pPopup->InternalRelease();
}

TEST(CXTPControlCustomTest, SavedStateEndsWithItsValuesAndFindsTheWindowAgain)
{
    HostedScope scope;
    scope.pCustom->SetVerticalPositionOption(CXTPControlCustom::davVerticalButton);
    // Context for both storing and loading. The control loaded below sits on no bar, so this is
    // where it gets the command bars for the window search.
    DAV_BARS_STATE_PARAM param;
    param.pCommandBars = scope.frame.Bars();
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        px.SetContext(&param);
        scope.pCustom->DoPropExchange(&px);
    });
    // Just the end of the stream is compared, as the control's own values come last. Changing
    // their order would make states stored earlier load wrongly.
    LittleEndianBytes tail;
    tail.Int(2).Int(1).Int(2).Int(1); // "Borders"
    tail.Int(60).Int(20); // "ControlSize"
    tail.Int(2); // "VerticalOptions"
    tail.Int(static_cast<int>(kHostedId)); // "ControlId"
    ASSERT_GE(bytes.size(), tail.data.size());
    EXPECT_EQ(tail.data, std::vector<BYTE>(bytes.end() - static_cast<std::ptrdiff_t>(tail.data.size()), bytes.end()));

    struct Case
    {
        const wchar_t* pszWhere;
        BOOL bUnderBar;
        BOOL bFound;
    };
    // A window with the saved id is found as a child of the frame or of the bar. In the last case
    // the new window carries id 7, so the search must end with a null handle while the other
    // values still load.
    const Case cases[] = {{L"frame", FALSE, TRUE}, {L"bar", TRUE, TRUE}, {L"none", FALSE, FALSE}};
    // The hosted window goes away; another window takes its id.
    scope.pBar->GetControls()->Remove(scope.pCustom);
    scope.pCustom = nullptr;
    ::DestroyWindow(scope.hEdit);
    for (const Case& c : cases) {
        HWND hParent = c.bUnderBar ? scope.pBar->m_hWnd : scope.frame->m_hWnd;
        // Made as WS_CHILD, so here the menu argument does carry the window id.
        HWND hNew = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, hParent,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.bFound ? kHostedId : 7)), nullptr,
                                      nullptr);
        CXTPControlCustom loaded;
        LoadBytes(bytes, [&](CArchive& ar) {
            CXTPPropExchangeArchive px(ar);
            px.SetContext(&param);
            loaded.DoPropExchange(&px);
        });
        EXPECT_EQ(c.bFound ? hNew : nullptr, loaded.GetControlHwnd()) << c.pszWhere;
        EXPECT_EQ(CRect(2, 1, 2, 1), loaded.GetBorders()) << c.pszWhere;
        EXPECT_EQ(CSize(60, 20), loaded.GetControlSize()) << c.pszWhere;
        EXPECT_EQ(2, loaded.GetVerticalPositionOption()) << c.pszWhere;
        ::DestroyWindow(hNew);
    }
}

TEST(CXTPControlCustomTest, TabStaysWithTheFocusedHostedWindow)
{
    HostedScope scope;
    ::SetFocus(scope.hEdit);
    ASSERT_EQ(scope.hEdit, ::GetFocus());
    scope.pBar->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);
    // The same key is sent twice with the focus on the edit, and just the selected index differs:
    // with the hosting control selected the hook returns 2, with the button at index 0 it returns
    // 1.
    scope.pBar->SetSelected(scope.pCustom->GetIndex(), CXTPCommandBar::davSelectKeyboard);
    EXPECT_EQ(2, scope.pBar->OnHookKeyDown(VK_TAB, 0));
    scope.pBar->SetSelected(0, CXTPCommandBar::davSelectKeyboard);
    EXPECT_EQ(1, scope.pBar->OnHookKeyDown(VK_TAB, 0));
    scope.pBar->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
}
