#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/propertygrid/PropertyGridTestSupport.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPWindowRect.h"
#include "toolkit/propertygrid/CXTPComboBox.h"
#include "toolkit/propertygrid/CXTPComboBoxEditCtrl.h"
#include "toolkit/propertygrid/CXTPComboBoxTheme.h"

namespace {

const int kWidth = 160;

struct ComboFixture
{
    CControlHost host;
    CXTPComboBox combo;

    explicit ComboFixture(DWORD dwKind, int nTheme = 12)
    {
        combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | dwKind, CRect(10, 10, 10 + kWidth, 200), &host, 201);
        combo.SetTheme(nTheme);
        combo.AddString(L"alpha");
        combo.AddString(L"beta");
    }
};

struct ColorRequest
{
    HBRUSH hBrush;
    COLORREF clrText;
    COLORREF clrBack;
};

ColorRequest AskColors(HWND hTo, UINT message, HWND hFrom)
{
    CMemoryCanvas canvas(4, 4);
    const LRESULT lResult =
        ::SendMessageW(hTo, message, reinterpret_cast<WPARAM>(canvas.Handle()), reinterpret_cast<LPARAM>(hFrom));
    return {reinterpret_cast<HBRUSH>(lResult), ::GetTextColor(canvas.Handle()), ::GetBkColor(canvas.Handle())};
}

} // namespace

// A drop-down list gets its colours through the request it sends its parent
// (reflected back to it); a drop-down combo through its edit's and list's
// requests to itself. Custom colours apply at once.
TEST(CXTPComboBoxTest, ThemeColoursTheEditAndTheList)
{
    struct Case
    {
        DWORD dwKind;
        bool bToParent;
        UINT message;
    };
    const Case cases[] = {
        {CBS_DROPDOWNLIST, true, WM_CTLCOLOREDIT},
        {CBS_DROPDOWNLIST, true, WM_CTLCOLORSTATIC},
        {CBS_DROPDOWN, false, WM_CTLCOLOREDIT},
        {CBS_DROPDOWN, false, WM_CTLCOLORLISTBOX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.dwKind << " message " << c.message);
        ComboFixture f(c.dwKind);
        HWND hTo = c.bToParent ? f.host.m_hWnd : f.combo.m_hWnd;
        HWND hFrom = c.bToParent ? f.combo.m_hWnd : ::GetWindow(f.combo.m_hWnd, GW_CHILD);
        ASSERT_NE(hFrom, nullptr);
        ColorRequest colors = AskColors(hTo, c.message, hFrom);
        EXPECT_EQ(colors.hBrush, f.combo.GetTheme()->GetBackBrush());
        EXPECT_EQ(colors.clrText, RGB(68, 68, 68));
        EXPECT_EQ(colors.clrBack, RGB(255, 255, 255));

        f.combo.SetCustomTextColor(RGB(1, 2, 3));
        f.combo.SetCustomBackColor(RGB(4, 5, 6));
        colors = AskColors(hTo, c.message, hFrom);
        EXPECT_EQ(colors.clrText, RGB(1, 2, 3));
        EXPECT_EQ(colors.clrBack, RGB(4, 5, 6));
    }
}

// Hot follows the mouse over the edit and the frame together: leaving the
// combo for its own edit keeps it hot, leaving both clears it, and a focused
// combo is never hot.
TEST(CXTPComboBoxTest, HotSpansTheEditAndTheFrame)
{
    ComboFixture f(CBS_DROPDOWN);
    CXTPComboBoxEditCtrl* pEdit = f.combo.GetEditCtrl();
    ASSERT_NE(pEdit->m_hWnd, nullptr);
    const CRect rcEdit = CXTPWindowRect(pEdit->m_hWnd);

    ::SetCursorPos(rcEdit.left + 3, rcEdit.top + 3);
    pEdit->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(f.combo.IsHot());
    // The edit says goodbye while the mouse moves onto the frame.
    pEdit->SendMessage(WM_MOUSELEAVE);
    f.combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(kWidth - 5, 5));
    EXPECT_TRUE(f.combo.IsHot());
    // The combo's leave while the cursor is back on the edit keeps it hot.
    f.combo.SendMessage(WM_MOUSELEAVE);
    EXPECT_TRUE(f.combo.IsHot());

    ::SetCursorPos(390, 290);
    f.combo.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(f.combo.IsHot());

    ::SetCursorPos(rcEdit.left + 3, rcEdit.top + 3);
    pEdit->SetFocus();
    EXPECT_TRUE(f.combo.IsFocused());
    pEdit->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    f.combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(kWidth - 5, 5));
    EXPECT_FALSE(f.combo.IsHot());
    f.host.SetFocus();
    EXPECT_FALSE(f.combo.IsFocused());
}

// Theme 12, disabled: button RGB(253, 253, 253), arrow RGB(198, 198, 198),
// the frame in colour entry 16; enabled and idle the button is white.
TEST(CXTPComboBoxTest, Office2013ButtonByState)
{
    struct Case
    {
        BOOL bEnabled;
        COLORREF clrButton;
        COLORREF clrArrow;
        COLORREF clrFrame;
    };
    const Case cases[] = {
        {FALSE, RGB(253, 253, 253), RGB(198, 198, 198), DAVGetColorManager()->GetColor(COLOR_BTNSHADOW)},
        {TRUE, RGB(255, 255, 255), RGB(119, 119, 119), RGB(171, 171, 171)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.bEnabled);
        ComboFixture f(CBS_DROPDOWNLIST);
        f.combo.EnableWindow(c.bEnabled);
        CRect rcClient;
        f.combo.GetClientRect(&rcClient);
        CMemoryCanvas canvas(rcClient.Width(), rcClient.Height());
        ASSERT_TRUE(f.combo.GetTheme()->DrawCombo(CDC::FromHandle(canvas.Handle()), &f.combo));

        CRect rcButton = f.combo.GetTheme()->GetButtonRect(&f.combo);
        rcButton.DeflateRect(1, 1);
        EXPECT_EQ(canvas.Pixel(rcButton.left + 1, rcButton.top + 1), c.clrButton);
        EXPECT_GT(canvas.Count(rcButton, c.clrArrow), 0);
        EXPECT_EQ(canvas.Pixel(0, rcClient.Height() / 2), c.clrFrame);
        EXPECT_EQ(canvas.Pixel(rcClient.Width() / 2, 0), c.clrFrame);
    }
}

// Message 0x274B replaces the theme; only ids 0 and 6 let the system draw.
TEST(CXTPComboBoxTest, ThemeSwitchById)
{
    ComboFixture f(CBS_DROPDOWNLIST, 0);
    EXPECT_TRUE(f.combo.GetUseVisualStyle());
    const int themes[] = {1, 3, 5, 6, 7, 8, 10, 12, 13, 14, 15, 16};
    for (int nTheme : themes) {
        SCOPED_TRACE(testing::Message() << "theme " << nTheme);
        EXPECT_EQ(f.combo.SendMessage(CXTPControlTheme::kMsgSetControlTheme, nTheme), 0);
        EXPECT_NE(f.combo.GetTheme(), nullptr);
        EXPECT_EQ(f.combo.GetUseVisualStyle() != FALSE, nTheme == 6);
        ::UpdateWindow(f.combo.m_hWnd);
    }
}

// Keys for the edit go straight to it, before any accelerator could take
// them; Tab, Enter and Escape are left to dialog navigation.
TEST(CXTPComboBoxTest, KeysGoStraightToTheEdit)
{
    struct Case
    {
        DWORD dwKind;
        WPARAM nKey;
        BOOL bHandled;
    };
    const Case cases[] = {
        {CBS_DROPDOWN, 'A', TRUE},        {CBS_DROPDOWN, VK_TAB, FALSE},  {CBS_DROPDOWN, VK_RETURN, FALSE},
        {CBS_DROPDOWN, VK_ESCAPE, FALSE}, {CBS_DROPDOWNLIST, 'A', FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.dwKind << " key " << c.nKey);
        ComboFixture f(c.dwKind);
        HWND hTarget = c.dwKind == CBS_DROPDOWN ? f.combo.GetEditCtrl()->m_hWnd : f.combo.m_hWnd;
        ::SetFocus(hTarget);
        MSG msg = {hTarget, WM_KEYDOWN, c.nKey, 0x001E0001, static_cast<DWORD>(::GetMessageTime()), {}};
        EXPECT_EQ(f.combo.PreTranslateMessage(&msg), c.bHandled);
        if (c.bHandled) {
            PumpPending();
            CString strText;
            f.combo.GetWindowText(strText);
            EXPECT_EQ(strText.CompareNoCase(L"a"), 0);
        }
    }
}
