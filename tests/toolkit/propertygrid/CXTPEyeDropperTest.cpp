#include <gtest/gtest.h>

#include "tests/toolkit/propertygrid/ColorTestSupport.h"
#include "toolkit/propertygrid/CXTPEyeDropper.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "resources/Resource.h"

namespace {

const COLORREF kTarget = RGB(10, 200, 30);

// A top-level window away from the stage, filled with one colour.
HWND CreatePaintedWindow()
{
    static HBRUSH s_hBrush = ::CreateSolidBrush(kTarget);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = s_hBrush;
    wc.lpszClassName = L"EyeDropperTarget";
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowExW(WS_EX_TOPMOST, L"EyeDropperTarget", L"", WS_POPUP | WS_VISIBLE, 500, 300, 120, 120,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    ::UpdateWindow(hWnd);
    return hWnd;
}

CString ClipboardText()
{
    CString str;
    if (!::OpenClipboard(nullptr))
        return str;
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        str = static_cast<LPCWSTR>(::GlobalLock(hData));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return str;
}

} // namespace

// The window fits its icon, and the colour box beside it when shown.
TEST(CXTPEyeDropperTest, SizeToContent)
{
    CColorHost host;
    CXTPEyeDropper dropper;
    ASSERT_TRUE(dropper.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 100), &host, 1203));
    CRect rc;
    dropper.GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(24, 24));
    EXPECT_FALSE(dropper.m_bInitOnSubclass);
    WCHAR szClass[32] = {};
    ::GetClassNameW(dropper.m_hWnd, szClass, 32);
    EXPECT_EQ(CString(szClass), CString(L"DAVEyeDropper"));
    dropper.m_bShowColorBox = TRUE;
    dropper.SizeToContent();
    dropper.GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(52, 24));
    EXPECT_EQ(dropper.GetColor(), ::GetSysColor(COLOR_BTNFACE));
}

// The dropper's icon is in the program's resources at its own size.
TEST(CXTPEyeDropperTest, IconResourceLoads)
{
    HICON hIcon = DAVGetResourceManager()->LoadIcon(XTP_IDI_EYEDROPPER, CSize(24, 24));
    ASSERT_NE(hIcon, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(hIcon, &info));
    BITMAP bm = {};
    ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 24);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyIcon(hIcon);
}

// Dragging outside reads the screen pixel under the cursor and reports it;
// over the dropper itself nothing is sent; the release reports wherever it
// is and copies the colour as text.
TEST(CXTPEyeDropperTest, PicksScreenPixel)
{
    HWND hTarget = CreatePaintedWindow();
    CColorHost host;
    CXTPEyeDropper dropper;
    ASSERT_TRUE(dropper.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), &host, 1203));
    dropper.m_bCopyToClipboard = TRUE;
    PumpPending();

    dropper.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(::GetCapture(), dropper.m_hWnd);
    ::SetCursorPos(560, 360);
    dropper.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(host.m_received.empty());
    dropper.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 200));
    ASSERT_EQ(host.Messages(), (std::vector<UINT>{0x2748}));
    EXPECT_EQ(host.m_received[0].wParam, kTarget);
    EXPECT_EQ(host.m_received[0].lParam, MAKELPARAM(560, 360));

    dropper.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(host.Messages(), (std::vector<UINT>{0x2748, 0x2749}));
    EXPECT_EQ(host.m_received[1].wParam, kTarget);
    EXPECT_EQ(dropper.GetColor(), kTarget);
    EXPECT_NE(::GetCapture(), dropper.m_hWnd);
    EXPECT_EQ(ClipboardText(), CString(L"10,200,30"));
    ::DestroyWindow(hTarget);
}
