/*
 * Drives an edit control on a toolbar through spinning, clicking, keys, focus, its icon and its
 * colours. A TextControlScope supplies the bar and a site that records notification codes and spin
 * steps and can veto a code, so a test can compare the text with what the site saw. The tests that
 * hold a button down fill the message queue before calling OnClick(), because that call works
 * through the mouse and timer messages itself until the button is released.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/TextControlTestSupport.h"
#include "toolkit/commandbars/CXTPControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/CXTPControlEditCtrl.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

namespace {

CXTPControlEdit* AddSpinEdit(TextControlScope& scope, const wchar_t* pszText, BOOL bReadOnly = FALSE)
{
    auto* pEdit = new CXTPControlEdit;
    pEdit->ShowSpinButtons(TRUE);
    pEdit->SetReadOnly(bReadOnly);
    pEdit->SetEditText(pszText);
    return scope.Add(pEdit, 600);
}

// Gives the middle of the upper or lower half of a rectangle, to aim at one of the two spin
// buttons. With top 0 and bottom 20 the middle is 10, so y is 5 or 15.
CPoint Center(const CRect& rc, BOOL bUpper)
{
    const int nMiddle = (rc.top + rc.bottom) / 2;
    return CPoint((rc.left + rc.right) / 2, bUpper ? (rc.top + nMiddle) / 2 : (nMiddle + rc.bottom) / 2);
}

} // namespace

TEST(CXTPControlEditTest, SpinStepsAlignToTheStep)
{
    struct Case
    {
        const wchar_t* pszText;
        int nStep;
        int nDirection;
        const wchar_t* pszResult;
    };
    // The results fit adding the signed step and then rounding on in the same direction to a
    // multiple of it: 7 + 5 = 12 goes up to 15, 7 - 5 = 2 goes down to 0, and -3 + 20 = 17 goes up
    // to 20. Text counts by its leading number, so "12px" is 12, while "abc" and empty text count
    // as 0.
    const Case cases[] = {
        {L"7", 5, 1, L"15"},   {L"7", 5, -1, L"0"},     {L"7", 1, 1, L"8"},  {L"abc", 1, 1, L"1"},
        {L"-3", 20, 1, L"20"}, {L"12px", 1, -1, L"11"}, {L"", 1, -1, L"-1"},
    };
    TextControlScope scope;
    CXTPControlEdit* pEdit = AddSpinEdit(scope, L"");
    for (const Case& c : cases) {
        pEdit->SetEditText(c.pszText);
        scope.Site()->m_codes.clear();
        pEdit->OnSpin(c.nStep, c.nDirection);
        EXPECT_STREQ(c.pszResult, pEdit->GetEditText()) << c.pszText << " " << c.nStep;
        // One spin reports twice, in this order: the code of its direction, which the site may
        // veto, and then 100 for the executed command.
        ASSERT_EQ(2u, scope.Site()->m_codes.size());
        EXPECT_EQ(c.nDirection > 0 ? 0x1008u : 0x1009u, scope.Site()->m_codes[0]);
        EXPECT_EQ(100u, scope.Site()->m_codes[1]);
        EXPECT_EQ(c.nStep * c.nDirection, scope.Site()->m_spinSteps.back());
    }
}

TEST(CXTPControlEditTest, VetoedSpinKeepsTheTextAndDoesNotExecute)
{
    TextControlScope scope;
    CXTPControlEdit* pEdit = AddSpinEdit(scope, L"7");
    // The veto names one code, the one for stepping up. The step down sends 0x1009 and still goes
    // through, from 7 to 6.
    scope.Site()->m_nVetoCode = 0x1008;
    pEdit->OnSpin(1, 1);
    EXPECT_STREQ(L"7", pEdit->GetEditText());
    EXPECT_EQ(0, scope.Site()->CountCode(100));
    pEdit->OnSpin(1, -1);
    EXPECT_STREQ(L"6", pEdit->GetEditText());
}

TEST(CXTPControlEditTest, HeldSpinButtonRepeatsOnItsTimerAndAccelerates)
{
    const struct
    {
        DWORD nElapsed;
        int nStep;
    } steps[] = {{0, 1}, {2047, 1}, {2048, 5}, {5119, 5}, {5120, 20}, {60000, 20}};
    // The step grows at 2048 and again at 5120; the values just below each limit show that the
    // limit itself already belongs to the larger step.
    for (const auto& s : steps)
        EXPECT_EQ(s.nStep, CXTPControlEdit::GetSpinStep(s.nElapsed)) << s.nElapsed;

    TextControlScope scope;
    CXTPControlEdit* pEdit = AddSpinEdit(scope, L"0");
    HWND hBar = scope.Bar()->GetSafeHwnd();
    const CRect rcSpin = pEdit->GetSpinButtonsRect();
    ASSERT_FALSE(rcSpin.IsRectEmpty());
    // The messages below are queued ahead of the click, and OnClick() takes them in order: one
    // step at once and two from the first timer messages make 3. The move to 20 below the buttons
    // precedes the third timer message, which therefore adds nothing, and the release ends the
    // hold.
    const CPoint ptUp = Center(rcSpin, TRUE);
    // One step at once, one per timer message, none while the mouse is off.
    ::PostMessageW(hBar, WM_TIMER, CXTPControlEdit::kSpinTimer, 0);
    ::PostMessageW(hBar, WM_TIMER, CXTPControlEdit::kSpinTimer, 0);
    ::PostMessageW(hBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptUp.x, rcSpin.bottom + 20));
    ::PostMessageW(hBar, WM_TIMER, CXTPControlEdit::kSpinTimer, 0);
    ::PostMessageW(hBar, WM_LBUTTONUP, 0, MAKELPARAM(ptUp.x, ptUp.y));
    pEdit->OnClick(FALSE, ptUp);
    EXPECT_STREQ(L"3", pEdit->GetEditText());
    EXPECT_EQ(3, scope.Site()->CountCode(0x1008));
    EXPECT_NE(hBar, ::GetCapture());
}

TEST(CXTPControlEditTest, ReadOnlySpinsIgnoreClicksAndKeysButTakeTheFocus)
{
    TextControlScope scope;
    CXTPControlEdit* pEdit = AddSpinEdit(scope, L"7", TRUE);
    const CRect rcSpin = pEdit->GetSpinButtonsRect();
    pEdit->OnClick(FALSE, Center(rcSpin, TRUE));
    PumpPending();
    EXPECT_STREQ(L"7", pEdit->GetEditText());
    EXPECT_EQ(pEdit->GetEditCtrl()->GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(pEdit->IsFocused());
    // The edit has the focus from the click, so it is the read-only state that stops this key; the
    // same key steps once that state is lifted.
    pEdit->OnHookKeyDown(VK_UP, 0);
    EXPECT_STREQ(L"7", pEdit->GetEditText());
    // Writable, the keys step.
    pEdit->SetReadOnly(FALSE);
    EXPECT_EQ(1, pEdit->OnHookKeyDown(VK_UP, 0));
    EXPECT_STREQ(L"8", pEdit->GetEditText());
    EXPECT_EQ(1, pEdit->OnHookKeyDown(VK_DOWN, 0));
    EXPECT_STREQ(L"7", pEdit->GetEditText());
}

TEST(CXTPControlEditTest, BuddyButtonNotifiesOnlyWhenReleasedInside)
{
    struct Case
    {
        bool bMoveOutside;
        int nNotified;
    };
    const Case cases[] = {{false, 1}, {true, 0}};
    for (const Case& c : cases) {
        TextControlScope scope;
        auto* pEdit = new CXTPControlEdit;
        pEdit->ShowSpinButtons(TRUE);
        pEdit->SetBuddyButtonId(77);
        scope.Add(pEdit, 601);
        const CRect rcBuddy = pEdit->GetBuddyButtonRect();
        const CRect rcSpin = pEdit->GetSpinButtonsRect();
        ASSERT_FALSE(rcBuddy.IsRectEmpty());
        EXPECT_LE(rcBuddy.right, rcSpin.left + 1);
        HWND hBar = scope.Bar()->GetSafeHwnd();
        const CPoint pt = rcBuddy.CenterPoint();
        // The release is posted at a point inside the button in both cases. After the move to 30
        // below it there must still be no notification, so what counts is where the last move left
        // the mouse, not the position in the release message.
        if (c.bMoveOutside)
            ::PostMessageW(hBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, rcBuddy.bottom + 30));
        ::PostMessageW(hBar, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        pEdit->OnClick(FALSE, pt);
        EXPECT_EQ(c.nNotified, scope.Site()->CountCode(0x100A)) << c.bMoveOutside;
        EXPECT_EQ(1, pEdit->GetSelected());
    }
}

TEST(CXTPControlEditTest, EscapeRestoresTheTextOfTheFocusTime)
{
    TextControlScope scope;
    CXTPControlEdit* pEdit = AddSpinEdit(scope, L"42");
    HWND hEdit = pEdit->GetEditCtrl()->GetSafeHwnd();
    ::SetFocus(hEdit);
    PumpPending();
    ASSERT_TRUE(pEdit->IsFocused());
    EXPECT_EQ(1, scope.Site()->CountCode(EN_SETFOCUS));
    ::SendMessageW(hEdit, WM_CHAR, L'9', 0);
    EXPECT_GE(scope.Site()->CountCode(EN_CHANGE), 1);
    // Where the typed 9 lands depends on the caret and the selection, so any text other than 42
    // will do. The CString makes this compare characters and not addresses.
    EXPECT_NE(CString(L"42"), pEdit->GetEditText());
    // Escape also gives up the focus, which yields the single EN_KILLFOCUS.
    pEdit->OnHookKeyDown(VK_ESCAPE, 0);
    EXPECT_STREQ(L"42", pEdit->GetEditText());
    EXPECT_FALSE(pEdit->IsFocused());
    EXPECT_EQ(1, scope.Site()->CountCode(EN_KILLFOCUS));
}

TEST(CXTPControlEditTest, AutoSuggestWatcherRecordsTheShellDropDown)
{
    TextControlScope scope;
    CXTPControlEdit* pEdit = AddSpinEdit(scope, L"");
    HWND hEdit = pEdit->GetEditCtrl()->GetSafeHwnd();
    // Registers a plain window under the class name the shell uses for its suggestion list, so the
    // hooks can be tried without the shell opening one.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Auto-Suggest Dropdown";
    ::RegisterClassW(&wc);
    CXTPControlComboBoxAutoCompleteWnd watcher;
    watcher.Attach(hEdit, 0);
    watcher.SetupHooks(TRUE);
    ASSERT_TRUE(watcher.IsHookOwner());
    // While one watcher owns the hooks, a second request does not take them over.
    CXTPControlComboBoxAutoCompleteWnd second;
    second.SetupHooks(TRUE);
    EXPECT_FALSE(second.IsHookOwner());
    // Created hidden, because the watcher reacts to the window being shown, which SetWindowPos
    // does with SWP_SHOWWINDOW.
    HWND hDropDown = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"Auto-Suggest Dropdown", L"", WS_POPUP, 0, 0, 50, 50, nullptr,
                                       nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hDropDown);
    ::SetWindowPos(hDropDown, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    EXPECT_EQ(hDropDown, watcher.GetDropDownWindow());
    MSG msg;
    // The filter picks out this one message, posted to the attached edit window. Hiding the list
    // afterwards must reset the recorded handle to null.
    EXPECT_TRUE(::PeekMessageW(&msg, hEdit, CXTPControlComboBoxAutoCompleteWnd::kAutoSuggestShown,
                               CXTPControlComboBoxAutoCompleteWnd::kAutoSuggestShown, PM_REMOVE));
    ::SetWindowPos(hDropDown, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    EXPECT_EQ(nullptr, watcher.GetDropDownWindow());
    watcher.SetupHooks(FALSE);
    EXPECT_FALSE(watcher.IsHookOwner());
    ::DestroyWindow(hDropDown);
}

// The edit icon sits left of the window, which moves past it; the paint
// manager draws it (greyed while disabled).
TEST(CXTPControlEditTest, EditIconIsDrawnLeftOfTheWindow)
{
    const COLORREF clrIcon = RGB(250, 10, 10);
    TextControlScope scope;
    AddSolidIcons(scope.Site()->GetCommandBars()->GetImageManager(), 7101, {clrIcon});
    CXTPControlEdit* pEdit = AddSpinEdit(scope, L"12");
    HWND hEdit = pEdit->GetEditCtrl()->GetSafeHwnd();
    CRect rcPlain;
    ::GetWindowRect(hEdit, &rcPlain);
    pEdit->SetEditIconId(7101);
    pEdit->OnThemeChanged();
    pEdit->SetRect(pEdit->GetRect());
    CRect rcIcon;
    ::GetWindowRect(hEdit, &rcIcon);
    // The left edge moves by the 16 pixel icon plus a gap of 2 scaled to the DPI; the right edge
    // stays, so the window gets narrower.
    EXPECT_EQ(rcPlain.left + 16 + DAVGetDpiHelper()->ScaleX(2), rcIcon.left);
    EXPECT_EQ(rcPlain.right, rcIcon.right);

    const CRect rcControl = pEdit->GetRect();
    for (const BOOL bEnabled : {TRUE, FALSE}) {
        pEdit->SetEnabled(bEnabled);
        TestDib dib(rcControl.right + 10, rcControl.bottom + 10);
        ::PatBlt(dib.dc, 0, 0, dib.width, dib.height, WHITENESS);
        scope.Bar()->GetPaintManager()->DrawControl(CDC::FromHandle(dib.dc), pEdit, TRUE);
        // A solid 16 x 16 icon gives 256 pixels of its colour on the white bitmap. Greyed, not one
        // pixel keeps that colour.
        EXPECT_EQ(bEnabled ? 256 : 0, CountColor(dib, rcControl, clrIcon)) << bEnabled;
    }
}

// Text colours: the paint manager's when set, else the system's; grey for
// the hint and while disabled.
TEST(CXTPControlEditTest, TextColoursComeFromThePaintManager)
{
    struct Case
    {
        COLORREF clrNormal;
        COLORREF clrGray;
        BOOL bEnabled;
        const wchar_t* pszText;
        COLORREF clrExpected;
    };
    const COLORREF kNone = COLORREF(-1);
    // The two colours fall back to the system's separately: in the last row the normal colour is
    // set, yet disabled text takes COLOR_GRAYTEXT because the grey one is not. Empty text shows
    // the hint, hence grey although the control is enabled.
    const Case cases[] = {
        {kNone, kNone, TRUE, L"5", static_cast<COLORREF>(::GetSysColor(COLOR_WINDOWTEXT))},
        {RGB(1, 2, 3), kNone, TRUE, L"5", RGB(1, 2, 3)},
        {RGB(1, 2, 3), RGB(7, 8, 9), TRUE, L"", RGB(7, 8, 9)},
        {RGB(1, 2, 3), RGB(7, 8, 9), FALSE, L"5", RGB(7, 8, 9)},
        {RGB(1, 2, 3), kNone, FALSE, L"5", static_cast<COLORREF>(::GetSysColor(COLOR_GRAYTEXT))},
    };
    TextControlScope scope;
    CXTPControlEdit* pEdit = AddSpinEdit(scope, L"");
    pEdit->SetEditHint(L"Size");
    CXTPPaintManager* pPaintManager = scope.Bar()->GetPaintManager();
    for (const Case& c : cases) {
        pPaintManager->m_clrEditTextNormal.SetCustomValue(c.clrNormal);
        pPaintManager->m_clrEditTextDisabled.SetCustomValue(c.clrGray);
        pEdit->SetEnabled(c.bEnabled);
        pEdit->SetEditText(c.pszText);
        const CHARFORMAT2W cf = pEdit->GetEditCharFormat();
        EXPECT_EQ(c.clrExpected, cf.crTextColor) << c.pszText << " " << c.bEnabled;
        EXPECT_EQ(static_cast<COLORREF>(::GetSysColor(c.bEnabled ? COLOR_WINDOW : COLOR_BTNFACE)), cf.crBackColor);
    }
    pPaintManager->m_clrEditTextNormal.SetCustomValue(kNone);
    pPaintManager->m_clrEditTextDisabled.SetCustomValue(kNone);
}

// Edit and combo boxes show their icon beside the label on popup bars, and
// elsewhere only in the icon styles.
TEST(CXTPControlEditTest, ImageShowsOnlyInIconStylesOrOnPopups)
{
    struct Case
    {
        int nStyle;
        bool bPopup;
        int nIconId;
        BOOL bVisible;
    };
    // Id 7199 was given no image, so even the icon style shows nothing there. The caption style
    // appears twice, without an image on the toolbar and with one on the popup, which isolates the
    // effect of the bar.
    const Case cases[] = {
        {CXTPControl::xtpButtonIcon, false, 7102, TRUE},     {CXTPControl::xtpButtonIconAndCaption, false, 7102, TRUE},
        {CXTPControl::xtpButtonCaption, false, 7102, FALSE}, {CXTPControl::xtpButtonAutomatic, false, 7102, FALSE},
        {CXTPControl::xtpButtonCaption, true, 7102, TRUE},   {CXTPControl::xtpButtonIcon, false, 7199, FALSE},
    };
    TextControlScope scope;
    AddSolidIcons(scope.Site()->GetCommandBars()->GetImageManager(), 7102, {RGB(1, 1, 1)});
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(scope.Site()->GetCommandBars());
    for (const Case& c : cases) {
        CXTPCommandBar* pBar = c.bPopup ? static_cast<CXTPCommandBar*>(pPopup) : scope.Bar();
        auto* pEdit = static_cast<CXTPControlEdit*>(pBar->GetControls()->Add(CXTPControl::xtpControlEdit, 610));
        pEdit->SetIconId(c.nIconId);
        pEdit->SetStyle(c.nStyle);
        EXPECT_EQ(c.bVisible, pEdit->IsImageVisible()) << c.nStyle << " " << c.bPopup;
        // Taken out before the next case, so the popup holds none of these edits when it is
        // released.
        pBar->GetControls()->Remove(pEdit);
    }
    pPopup->InternalRelease();
}
