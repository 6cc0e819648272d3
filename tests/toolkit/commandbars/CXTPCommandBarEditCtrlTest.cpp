/*
 * Checks the edit window inside a command bar's edit control: its right-click menu, its tooltips
 * and its painting in a ribbon caption. Each test puts one edit on a bar through TextControlScope,
 * sends messages straight to the edit's window, and then looks at the text, the clipboard, the
 * focus or the screen. The clipboard, cursor position and resource handle are shared beyond the
 * test, so tests set what they depend on first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxResources.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "tests/toolkit/commandbars/TextControlTestSupport.h"
#include "tests/toolkit/commandbars/ToolTipTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlEditCtrl.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

namespace {

// The control gets id 600, which the tooltip test expects back as the tool's id. The text is set
// before the control joins the bar.
CXTPControlEdit* AddTextEdit(TextControlScope& scope, const wchar_t* pszText)
{
    auto* pEdit = new CXTPControlEdit;
    pEdit->SetEditText(pszText);
    return scope.Add(pEdit, 600);
}

// The byte count includes the closing null, so L"XY" takes 6 bytes. Once SetClipboardData succeeds
// the memory belongs to the system, which is why it is not freed here. A failed open ends only
// this helper and marks the test as failed.
void SetClipboardText(HWND hOwner, const wchar_t* pszText)
{
    ASSERT_TRUE(::OpenClipboard(hOwner));
    ::EmptyClipboard();
    const size_t nBytes = (wcslen(pszText) + 1) * sizeof(wchar_t);
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    memcpy(::GlobalLock(hData), pszText, nBytes);
    ::GlobalUnlock(hData);
    ::SetClipboardData(CF_UNICODETEXT, hData);
    ::CloseClipboard();
}

// Gives an empty string when the clipboard cannot be opened or holds no text. The text is copied
// while the memory is locked, because the handle stays the clipboard's.
CString ClipboardText(HWND hOwner)
{
    CString strText;
    if (!::OpenClipboard(hOwner))
        return strText;
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        strText = static_cast<const wchar_t*>(::GlobalLock(hData));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return strText;
}

// Reads the screen and not the window's DC, so the colour is the one finally displayed. The point
// is passed by value; converting it leaves the caller's alone.
COLORREF ScreenPixel(HWND hWnd, CPoint pt)
{
    ::ClientToScreen(hWnd, &pt);
    HDC hDC = ::GetDC(nullptr);
    const COLORREF clr = ::GetPixel(hDC, pt.x, pt.y);
    ::ReleaseDC(nullptr, hDC);
    return clr;
}

} // namespace

// A right click shows Cut, Copy and Paste over the whole text (the click's
// focus selects it) and runs the chosen one on the window.
TEST(CXTPCommandBarEditCtrlTest, RightClickMenuCutsCopiesAndPastes)
{
    struct Case
    {
        std::initializer_list<WORD> keys;
        const wchar_t* pszText;
        const wchar_t* pszClipboard;
    };
    // The number of Down keys picks the command: one cuts, two copy, three paste. Pasting leaves
    // just XY, which shows that all of hello was selected. Escape changes neither the text nor the
    // clipboard.
    const Case cases[] = {
        {{VK_DOWN, VK_RETURN}, L"", L"hello"},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, L"hello", L"hello"},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, L"XY", L"XY"},
        {{VK_ESCAPE}, L"hello", L"XY"},
    };
    for (const Case& c : cases) {
        TextControlScope scope;
        ShowForeground(scope.Site());
        CXTPControlEdit* pEdit = AddTextEdit(scope, L"hello");
        HWND hEdit = pEdit->GetEditCtrl()->GetSafeHwnd();
        SetClipboardText(scope.Site()->m_hWnd, L"XY");
        // The keys go in ahead of the click, since this thread cannot send any between the menu's
        // opening and the click's return.
        for (WORD vk : c.keys)
            SendKey(vk);
        ::SendMessageW(hEdit, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
        PumpPending();
        EXPECT_STREQ(c.pszText, pEdit->GetEditText()) << c.keys.size();
        EXPECT_STREQ(c.pszClipboard, ClipboardText(scope.Site()->m_hWnd)) << c.keys.size();
        // The menu is gone; only the bar of the focused control still tracks.
        EXPECT_EQ(nullptr, ::FindWindowW(L"DAVPopupBar", nullptr));
        EXPECT_EQ(1, DAVGetMouseManager()->GetTrackedCount());
        EXPECT_EQ(hEdit, ::GetFocus());
    }
}

// Without the application's edit strings nothing is shown.
TEST(CXTPCommandBarEditCtrlTest, NoMenuWithoutTheEditCommandStrings)
{
    TextControlScope scope;
    CXTPControlEdit* pEdit = AddTextEdit(scope, L"hello");
    const HINSTANCE hOld = AfxGetResourceHandle();
    // The strings are looked up in kernel32.dll, which has no edit commands. The handle is global,
    // so it is restored straight after the call; the check between does not end the test on
    // failure.
    AfxSetResourceHandle(::GetModuleHandleW(L"kernel32.dll"));
    EXPECT_FALSE(pEdit->GetEditCtrl()->ShowContextMenu(pEdit, CPoint(4, 4)));
    AfxSetResourceHandle(hOld);
    EXPECT_EQ(0, DAVGetMouseManager()->GetTrackedCount());
    // WM_CONTEXTMENU (Shift+F10) never shows the system's edit menu.
    ::SendMessageW(pEdit->GetEditCtrl()->GetSafeHwnd(), WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
    EXPECT_STREQ(L"hello", pEdit->GetEditText());
}

// Mouse moves over the edit window reach the bar's tooltips.
TEST(CXTPCommandBarEditCtrlTest, MouseMovesReachTheBarsToolTips)
{
    TextControlScope scope;
    CXTPControlEdit* pEdit = AddTextEdit(scope, L"");
    pEdit->SetTooltip(L"Zoom level");
    HWND hEdit = pEdit->GetEditCtrl()->GetSafeHwnd();
    CRect rc;
    ::GetClientRect(hEdit, &rc);
    CPoint pt = rc.CenterPoint();
    // Two copies of one point are needed: the message takes client coordinates, SetCursorPos takes
    // screen ones.
    CPoint ptScreen = pt;
    ::ClientToScreen(hEdit, &ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    CXTPToolTipContext* pContext = scope.Site()->GetCommandBars()->GetToolTipContext();
    ::SendMessageW(hEdit, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    const std::optional<TOOLINFOW> ti = FirstToolTipTool(*pContext);
    ASSERT_TRUE(ti.has_value());
    // The tool is registered on the bar's window, although the mouse message went to the edit.
    EXPECT_EQ(scope.Bar()->GetSafeHwnd(), ti->hwnd);
    EXPECT_EQ(600u, ti->uId);
}

// An ordinary bar is no ribbon caption; painting for glass keeps the colours.
TEST(CXTPCommandBarEditCtrlTest, RibbonCaptionPaintKeepsTheColours)
{
    TextControlScope scope;
    CXTPControlEdit* pEdit = AddTextEdit(scope, L"");
    CXTPControlEditCtrl* pWindow = pEdit->GetEditCtrl();
    EXPECT_FALSE(pWindow->IsInRibbonCaption());
    pWindow->SetInRibbonCaption(TRUE);
    pWindow->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpPending();
    CRect rc;
    pWindow->GetClientRect(&rc);
    // The edit is empty, and this point near the right edge at half height shows plain background.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), ScreenPixel(pWindow->GetSafeHwnd(), CPoint(rc.right - 2, rc.bottom / 2)));
    pWindow->SetInRibbonCaption(FALSE);
}
