#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CMenu.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPMenuBar.h"

namespace {

// Runs TrackPopupMenu with input queued before its loop starts.
int TrackWithInput(CXTPPopupBar* pPopup, UINT nFlags, std::initializer_list<WORD> keys, CWnd* pOwner = nullptr)
{
    for (WORD vk : keys)
        SendKey(vk);
    return CXTPCommandBars::TrackPopupMenu(pPopup, nFlags, 300, 300, pOwner);
}

// One key message as the system queue delivers it: lParam with the scan
// code, the Alt context bit and the transition bits of a release.
MSG KeyMessage(HWND hWnd, UINT nMessage, WORD vk)
{
    LPARAM lParam = 1 | static_cast<LPARAM>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
    if (nMessage == WM_SYSKEYDOWN || nMessage == WM_SYSKEYUP)
        lParam |= 0x20000000;
    if (nMessage == WM_KEYUP || nMessage == WM_SYSKEYUP)
        lParam |= static_cast<LPARAM>(0xC0000000);
    return {hWnd, nMessage, vk, lParam, 0, {0, 0}};
}

} // namespace

// With 0x100 the chosen command comes back (0 for none) and is not sent;
// without it the command is sent and the answer is TRUE.
TEST(CXTPCommandBarsTrackingTest, TrackPopupMenuReturnsTheCommand)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPPopupBar* pPopup = MakeMenu(frame.Bars(), {L"One", L"Two"}, 3800);
    struct Case
    {
        UINT nFlags;
        std::initializer_list<WORD> keys;
        int nResult;
        int nSent;
    };
    const Case cases[] = {
        {TPM_RETURNCMD, {VK_ESCAPE}, 0, 0},
        {TPM_RETURNCMD, {VK_DOWN, VK_DOWN, VK_RETURN}, 3801, 0},
        {0, {VK_DOWN, VK_RETURN}, 1, 1},
    };
    for (const Case& c : cases) {
        const int nBefore = frame->m_nExecuteNotified;
        EXPECT_EQ(c.nResult, TrackWithInput(pPopup, c.nFlags, c.keys)) << c.nFlags;
        EXPECT_EQ(c.nSent, frame->m_nExecuteNotified - nBefore);
        EXPECT_EQ(nullptr, pPopup->GetReturnCmd());
        EXPECT_EQ(nullptr, pPopup->GetSafeHwnd());
        EXPECT_EQ(0, DAVGetMouseManager()->GetTrackedCount());
    }
    // A click outside ends the loop too.
    CRect rcFrame = WindowRectOf(frame.Get());
    SendClick(CPoint(rcFrame.right - 20, rcFrame.bottom - 20));
    EXPECT_EQ(0, CXTPCommandBars::TrackPopupMenu(pPopup, TPM_RETURNCMD, 60, 60, nullptr));
    PumpPending();
    pPopup->InternalRelease();

    // The menu form; a menu that does not load answers 0.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU_LONE));
    SendKey(VK_DOWN);
    SendKey(VK_RETURN);
    EXPECT_EQ(ID_TEST_OPEN, CXTPCommandBars::TrackPopupMenu(&menu, TPM_RETURNCMD, 60, 60, frame.Get(), nullptr, nullptr,
                                                            frame.Bars()));
    CMenu none;
    EXPECT_EQ(
        0, CXTPCommandBars::TrackPopupMenu(&none, TPM_RETURNCMD, 60, 60, frame.Get(), nullptr, nullptr, frame.Bars()));
}

// A right-to-left owner opens the menu right-aligned; a context menu
// consumes WM_SYSKEYUP and WM_CONTEXTMENU while it is open.
TEST(CXTPCommandBarsTrackingTest, RightToLeftOwnerAndMessagesWhileOpen)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CWnd owner;
    owner.CreateEx(WS_EX_LAYOUTRTL, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame.Get(), 0);
    CXTPPopupBar* pPopup = MakeMenu(frame.Bars(), {L"One"});
    EXPECT_EQ(0, TrackWithInput(pPopup, TPM_RETURNCMD, {VK_ESCAPE}, &owner));
    EXPECT_TRUE(pPopup->GetPopupFlags() & CXTPPopupBar::davPopupLeft);

    ASSERT_TRUE(pPopup->Popup(60, 60, nullptr));
    for (UINT nMessage : {WM_SYSKEYUP, WM_CONTEXTMENU}) {
        MSG msg = {frame->m_hWnd, nMessage, 0, 0, 0, {0, 0}};
        EXPECT_TRUE(frame.Bars()->PreTranslateFrameMessage(&msg));
    }
    EXPECT_TRUE(pPopup->IsVisible());
    CloseAllPopups();
    MSG msg = {frame->m_hWnd, WM_SYSKEYUP, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(frame.Bars()->PreTranslateFrameMessage(&msg));
    pPopup->InternalRelease();
    owner.DestroyWindow();
}

// Alt alone shows the cues (and is not consumed) when cues follow Alt; its
// release hides them again.
TEST(CXTPCommandBarsTrackingTest, AltAloneShowsTheCues)
{
    BOOL bSystemCues = TRUE;
    ::SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &bSystemCues, 0);
    ::SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(FALSE)), 0);
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPCommandBars* pBars = frame.Bars();
    pBars->GetCommandBarsOptions()->SetKeyboardCuesShow(CXTPCommandBarsOptions::davKeyboardCuesShowWindowsDefault);
    ::SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(bSystemCues)), 0);
    ASSERT_TRUE(pBars->IsKeyboardCuesFollowAlt());
    EXPECT_FALSE(pBars->IsKeyboardCuesVisible());
    MSG alt = {frame->m_hWnd, WM_SYSKEYDOWN, VK_MENU, 0x20000001, 0, {0, 0}};
    EXPECT_FALSE(pBars->PreTranslateFrameMessage(&alt));
    EXPECT_TRUE(pBars->IsKeyboardCuesVisible());
    MSG up = {frame->m_hWnd, WM_KEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001), 0, {0, 0}};
    EXPECT_FALSE(pBars->PreTranslateFrameMessage(&up));
    EXPECT_FALSE(pBars->IsKeyboardCuesVisible());
    // Without the Alt context bit nothing shows.
    alt.lParam = 1;
    pBars->PreTranslateFrameMessage(&alt);
    EXPECT_FALSE(pBars->IsKeyboardCuesVisible());
}

// Alt+letter: two controls with the same "&" letter are selected in turn
// without running; a doubled ampersand is no mnemonic; Ctrl+Tab moves on.
TEST(CXTPCommandBarsTrackingTest, MnemonicsSelectInTurnAndActivateBars)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pBar = pBars->Add(L"Mnemonics", CXTPCommandBar::xtpBarTop);
    pBar->ShowExpandButton(FALSE);
    int nId = 3900;
    for (const wchar_t* pszCaption : {L"&Save", L"&Send", L"Print && Close", L"&Quit"}) {
        CXTPControl* pControl = pBar->GetControls()->Add(CXTPControl::xtpControlButton, nId++);
        pControl->SetCaption(pszCaption);
        pControl->SetStyle(CXTPControl::xtpButtonCaption);
        pControl->SetFlags(pControl->GetFlags() | CXTPControl::davControlNoUpdate);
    }
    pBars->RecalcFrameLayout(FALSE);
    pBar->OnRecalcLayout();

    BOOL bAmbiguous = FALSE;
    EXPECT_EQ(pBar->GetControl(0), pBars->FindMnemonicControl(pBar, 'S', bAmbiguous));
    EXPECT_TRUE(bAmbiguous);
    EXPECT_EQ(nullptr, pBars->FindMnemonicControl(pBar, 'P', bAmbiguous));

    EXPECT_TRUE(pBars->HandleMnemonicKey('S'));
    EXPECT_EQ(0, pBar->GetSelectedIndex());
    EXPECT_EQ(CXTPCommandBar::davTrackingKeyboard, pBar->GetTrackingMode());
    EXPECT_EQ(1, pBars->GetKeyboardMode());
    EXPECT_EQ(0, frame->m_nExecuteNotified);
    EXPECT_TRUE(pBars->HandleMnemonicKey('S'));
    EXPECT_EQ(1, pBar->GetSelectedIndex());
    // The bar tracks now: the first letter of "Print && Close" counts.
    EXPECT_EQ(pBar->GetControl(2), pBars->FindMnemonicControl(pBar, 'P', bAmbiguous));
    EXPECT_TRUE(pBars->HandleMnemonicKey('Q'));
    EXPECT_EQ(1, frame->m_nExecuteNotified);

    // Numpad digits and a no-mnemonics option are refused.
    EXPECT_FALSE(pBars->HandleMnemonicKey(VK_NUMPAD1));
    pBars->GetCommandBarsOptions()->keyboardCuesUse = CXTPCommandBarsOptions::davKeyboardCuesUseNone;
    EXPECT_FALSE(pBars->HandleMnemonicKey('S'));
    pBars->GetCommandBarsOptions()->keyboardCuesUse = CXTPCommandBarsOptions::davKeyboardCuesUseAll;

    // Moving the keyboard to another bar: one bar alone goes nowhere.
    EXPECT_FALSE(pBars->ActivateBar(pBar, 1));
    CXTPToolBar* pOther = pBars->Add(L"Other", CXTPCommandBar::xtpBarTop);
    CXTPControl* pOtherButton = pOther->GetControls()->Add(CXTPControl::xtpControlButton, 3950);
    pOtherButton->SetFlags(pOtherButton->GetFlags() | CXTPControl::davControlNoUpdate);
    pBars->RecalcFrameLayout(FALSE);
    EXPECT_TRUE(pBars->ActivateBar(pBar, 1));
    EXPECT_EQ(CXTPCommandBar::davTrackingKeyboard, pOther->GetTrackingMode());
    EXPECT_EQ(0, pOther->GetSelectedIndex());
    CloseAllPopups();
}

// Alt+letter through the frame's message loop: the menu-bar popup of that
// letter opens and stays open when Alt is released, whichever key goes up
// first; a plain item of the menu bar runs its command.
TEST(CXTPCommandBarsTrackingTest, AltLetterOpensTheMenuBarPopupOrRunsTheItem)
{
    FrameScope frame;
    CXTPMenuBar* pMenuBar = frame.Bars()->SetMenu(L"Menu Bar", IDR_TEST_MENU);
    ASSERT_NE(nullptr, pMenuBar);
    ShowForeground(frame.Get());
    frame->RecalcLayout();
    CXTPControl* pFile = nullptr;
    for (int i = 0; i < pMenuBar->GetControlCount(); i++) {
        if (pMenuBar->GetControl(i)->GetCaption() == L"&File")
            pFile = pMenuBar->GetControl(i);
    }
    ASSERT_NE(nullptr, pFile);

    struct Case
    {
        WORD vk;
        BOOL bAltUpFirst;
        BOOL bOpens;
        int nExecuted;
    };
    const Case cases[] = {
        {'F', FALSE, TRUE, 0},
        {'F', TRUE, TRUE, 0},
        {'B', FALSE, FALSE, 1},
    };
    for (const Case& c : cases) {
        const HWND hWnd = frame->m_hWnd;
        const int nExecutedBefore = frame->m_nExecuteNotified;
        std::vector<MSG> keys = {KeyMessage(hWnd, WM_SYSKEYDOWN, VK_MENU), KeyMessage(hWnd, WM_SYSKEYDOWN, c.vk)};
        if (c.bAltUpFirst) {
            keys.push_back(KeyMessage(hWnd, WM_KEYUP, VK_MENU));
            keys.push_back(KeyMessage(hWnd, WM_KEYUP, c.vk));
        } else {
            keys.push_back(KeyMessage(hWnd, WM_SYSKEYUP, c.vk));
            keys.push_back(KeyMessage(hWnd, WM_KEYUP, VK_MENU));
        }
        for (const MSG& key : keys)
            ::PostMessageW(key.hwnd, key.message, key.wParam, key.lParam);
        PumpPending(true);
        EXPECT_EQ(c.bOpens, pFile->GetPopuped()) << static_cast<char>(c.vk) << c.bAltUpFirst;
        EXPECT_EQ(c.bOpens ? CXTPCommandBar::davTrackingPopup : CXTPCommandBar::davTrackingNone,
                  pMenuBar->GetTrackingMode());
        if (c.bOpens) {
            EXPECT_TRUE(::IsWindowVisible(pFile->GetCommandBar()->GetSafeHwnd()));
        }
        EXPECT_EQ(c.nExecuted, frame->m_nExecuteNotified - nExecutedBefore);
        CloseAllPopups();
    }
}
