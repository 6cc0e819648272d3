// Layout, window, message and icon helpers of the drawing helpers.
#include "toolkit/foundation/CXTPDrawHelpers.h"

#include <commctrl.h>
#include <vector>

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPCompatibleDC.h"

namespace {
using PFNGETLAYOUT = DWORD(WINAPI*)(HDC);
using PFNSETLAYOUT = DWORD(WINAPI*)(HDC, DWORD);

// Looks the two functions up by name, so the program still loads where gdi32.dll does not export
// them. A pointer stays null in that case.
struct LAYOUT_ENTRIES
{
    PFNGETLAYOUT pfnGetLayout = nullptr;
    PFNSETLAYOUT pfnSetLayout = nullptr;

    LAYOUT_ENTRIES()
    {
        if (HMODULE hGdi = ::GetModuleHandleW(L"gdi32.dll")) {
            pfnGetLayout = reinterpret_cast<PFNGETLAYOUT>(reinterpret_cast<void*>(::GetProcAddress(hGdi, "GetLayout")));
            pfnSetLayout = reinterpret_cast<PFNSETLAYOUT>(reinterpret_cast<void*>(::GetProcAddress(hGdi, "SetLayout")));
        }
    }
};

// The lookup runs once, on the first call, and its result is shared by all later ones.
const LAYOUT_ENTRIES& LayoutEntries()
{
    static const LAYOUT_ENTRIES entries;
    return entries;
}

// The window whose outside clicks close it, and the hook that watches.
HWND g_hWndTracked = nullptr;
HHOOK g_hMouseHook = nullptr;

// Sees the thread's mouse messages before their windows do. The hook closes nothing itself: it
// moves the focus to the tracked window's owner, or else its parent, so closing has to follow from
// the loss of focus.
LRESULT CALLBACK OutsideClickHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The tracked window may be destroyed while the hook is still set; messages then pass through
    // untouched.
    if (nCode == HC_ACTION && g_hWndTracked != nullptr && ::IsWindow(g_hWndTracked)) {
        const MOUSEHOOKSTRUCT* pInfo = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        RECT rc = {};
        ::GetWindowRect(g_hWndTracked, &rc);
        switch (wParam) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
            // Both the point and the rectangle are in screen coordinates. The right and bottom
            // edges count as outside.
            if (!::PtInRect(&rc, pInfo->pt)) {
                HWND hWndFocus = ::GetWindow(g_hWndTracked, GW_OWNER);
                if (hWndFocus == nullptr)
                    hWndFocus = ::GetParent(g_hWndTracked);
                ::SetFocus(hWndFocus);
                // A nonzero result swallows the click, so the window under the mouse does not
                // react to it.
                return 1;
            }
            break;
        default:
            break;
        }
    }
    return ::CallNextHookEx(g_hMouseHook, nCode, wParam, lParam);
}

// The class library's rule: a child's parent, else a window's owner.
HWND ParentOwner(HWND hWnd)
{
    return (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
}
} // namespace

DWORD CXTPDrawHelpers::GetLayout(HDC hDC)
{
    // 0 is the plain left-to-right layout.
    return LayoutEntries().pfnGetLayout != nullptr ? LayoutEntries().pfnGetLayout(hDC) : 0;
}

void CXTPDrawHelpers::SetLayout(HDC hDC, DWORD dwLayout)
{
    if (LayoutEntries().pfnSetLayout != nullptr)
        LayoutEntries().pfnSetLayout(hDC, dwLayout);
}

BOOL CXTPDrawHelpers::IsContextRTL(CDC* pDC)
{
    return pDC != nullptr && pDC->m_hDC != nullptr && (GetLayout(pDC->m_hDC) & LAYOUT_RTL) != 0;
}

// Sets the whole layout value, so other layout flags the DC had are dropped as well.
void CXTPDrawHelpers::SetContextRTL(CDC* pDC, BOOL bRTL)
{
    if (pDC != nullptr && pDC->m_hDC != nullptr)
        SetLayout(pDC->m_hDC, bRTL ? LAYOUT_RTL : 0);
}

// In a mirrored window the next item lies to the left. Swapping the two arrow keys lets the caller
// handle both directions with the same code; other keys are unchanged.
void CXTPDrawHelpers::KeyToLayout(CWnd* pWnd, UINT& nChar)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return;
    if ((::GetWindowLongPtrW(pWnd->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) == 0)
        return;
    if (nChar == VK_LEFT)
        nChar = VK_RIGHT;
    else if (nChar == VK_RIGHT)
        nChar = VK_LEFT;
}

// The result counts from the corner of the whole window, frame included, not from the client area.
// A mirrored window counts from its right edge: with the window from 100 to 300, x = 120 becomes
// 20 normally and 180 when mirrored.
void CXTPDrawHelpers::ScreenToWindow(CWnd* pWnd, LPPOINT pt)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || pt == nullptr)
        return;
    RECT rc = {};
    ::GetWindowRect(pWnd->m_hWnd, &rc);
    pt->y -= rc.top;
    if (::GetWindowLongPtrW(pWnd->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL)
        pt->x = rc.right - pt->x;
    else
        pt->x -= rc.left;
}

// Climbs by parent or owner to the topmost window. That window's last active popup is compared
// with the foreground window, so the answer is also TRUE while a dialog it owns is in front.
BOOL CXTPDrawHelpers::IsTopParentActive(HWND hWnd)
{
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return FALSE;
    HWND hWndTop = hWnd;
    for (HWND hWndNext = ParentOwner(hWndTop); hWndNext != nullptr; hWndNext = ParentOwner(hWndTop))
        hWndTop = hWndNext;
    return ::GetForegroundWindow() == ::GetLastActivePopup(hWndTop);
}

// Calls DefWindowProc directly to read the text kept by the system, passing by the window's own
// handling of WM_GETTEXT. The string is empty when there is no window or no text.
void CXTPDrawHelpers::GetWindowText(HWND hWnd, CString& str)
{
    str.Empty();
    if (hWnd == nullptr)
        return;
    const int nLength = static_cast<int>(::DefWindowProcW(hWnd, WM_GETTEXTLENGTH, 0, 0));
    if (nLength <= 0)
        return;
    // WM_GETTEXT counts the terminator in the buffer size but not in its result. The reported
    // length can exceed the real one, so the string takes the number actually copied.
    std::vector<WCHAR> buffer(static_cast<size_t>(nLength) + 1, 0);
    const int nCopied =
        static_cast<int>(::DefWindowProcW(hWnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())));
    str.SetString(buffer.data(), nCopied);
}

BOOL CXTPDrawHelpers::RegisterWndClass(HINSTANCE hInstance, LPCTSTR lpszClassName, UINT nStyle, HICON hIcon,
                                       HBRUSH hbrBackground)
{
    if (lpszClassName == nullptr)
        return FALSE;
    if (hInstance == nullptr)
        hInstance = GetResourceInstance();
    WNDCLASSW wc = {};
    // A class that is already registered counts as success and keeps its own style, icon and
    // brush; the arguments are not applied to it.
    if (::GetClassInfoW(hInstance, lpszClassName, &wc))
        return TRUE;
    wc.style = nStyle;
    // Windows of this class have only default behaviour until they are subclassed.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInstance;
    wc.hIcon = hIcon;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = lpszClassName;
    return ::RegisterClassW(&wc) != 0;
}

// Dialog units are a quarter of the base width and an eighth of the base height. With base units
// of 8 x 16, (10, 10) gives 20 x 20 pixels. The base is that of the system font, so a dialog with
// another font scales differently.
CSize CXTPDrawHelpers::DlgUnitsToPixels(int x, int y)
{
    const LONG nUnits = ::GetDialogBaseUnits();
    const int nBaseX = static_cast<short>(LOWORD(nUnits));
    const int nBaseY = HIWORD(nUnits);
    return CSize(::MulDiv(x, nBaseX, 4), ::MulDiv(y, nBaseY, 8));
}

// Dispatches paint messages until none is waiting; a null hWnd covers all windows of the thread.
// WM_PAINT stays pending while a window has an invalid area, so each window is validated after its
// dispatch, or a handler that does not validate would keep this loop running forever. FALSE means
// that the program is quitting.
BOOL CXTPDrawHelpers::ProcessPendingPaintMessages(HWND hWnd)
{
    static const UINT kPaintMessages[] = {WM_PAINT, WM_ERASEBKGND, WM_SYNCPAINT, WM_NCPAINT};
    for (;;) {
        MSG msg = {};
        UINT nFound = 0;
        for (UINT nMessage : kPaintMessages) {
            if (::PeekMessageW(&msg, hWnd, nMessage, nMessage, PM_NOREMOVE)) {
                nFound = nMessage;
                break;
            }
        }
        if (nFound == 0)
            return TRUE;
        // PeekMessage hands out WM_QUIT whatever the filter: it is left for
        // the caller's loop.
        if (msg.message != WM_QUIT && !::PeekMessageW(&msg, hWnd, nFound, nFound, PM_REMOVE))
            return TRUE;
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return FALSE;
        }
        ::DispatchMessageW(&msg);
        ::ValidateRect(msg.hwnd, nullptr);
    }
}

void CXTPDrawHelpers::TrackOutsideClicks(CWnd* pWnd)
{
    if (pWnd != nullptr && pWnd->m_hWnd != nullptr) {
        // There is one hook and one tracked window at a time. A second call with another window
        // only changes the target, and only clicks in the thread that set the hook are seen.
        if (g_hMouseHook == nullptr)
            g_hMouseHook = ::SetWindowsHookExW(WH_MOUSE, OutsideClickHook, nullptr, ::GetCurrentThreadId());
        g_hWndTracked = pWnd->m_hWnd;
        return;
    }
    if (g_hMouseHook != nullptr)
        ::UnhookWindowsHookEx(g_hMouseHook);
    g_hMouseHook = nullptr;
    g_hWndTracked = nullptr;
}

BOOL CXTPDrawHelpers::IsTrackingOutsideClicks()
{
    // Tells whether a handle is stored, not whether its window still exists.
    return g_hWndTracked != nullptr;
}

void CXTPDrawHelpers::StripMnemonics(CString& str)
{
    // Doubled ampersands go as well: "A&&B" becomes "AB".
    str.Remove(L'&');
}

// Works in place, which is possible because the output never runs ahead of the input. A single
// ampersand is dropped and a doubled one leaves one: "&Save && Exit" becomes "Save & Exit".
void CXTPDrawHelpers::StripMnemonics(LPWSTR lpsz)
{
    if (lpsz == nullptr)
        return;
    LPWSTR lpszOut = lpsz;
    for (LPCWSTR p = lpsz; *p != 0; p++) {
        if (*p == L'&') {
            if (p[1] != L'&')
                continue;
            p++;
        }
        *lpszOut++ = *p;
    }
    *lpszOut = 0;
}

HICON CXTPDrawHelpers::CreateIconFromBitmap(HBITMAP hBitmap)
{
    if (hBitmap == nullptr)
        return nullptr;
    BITMAP bm = {};
    if (::GetObjectW(hBitmap, sizeof(bm), &bm) == 0 || bm.bmWidth == 0 || bm.bmHeight == 0)
        return nullptr;
    // The temporary DC is destroyed at the end of this statement, before the image list needs the
    // bitmap, which must not be selected into another DC then.
    const COLORREF clrMask = CXTPCompatibleDC(nullptr, hBitmap).GetPixel(0, 0);

    HIMAGELIST hImageList = ::ImageList_Create(bm.bmWidth, bm.bmHeight, ILC_COLOR24 | ILC_MASK, 0, 1);
    if (hImageList == nullptr)
        return nullptr;
    HICON hIcon = nullptr;
    // The list serves only to build the mask from the colour. The icon is a separate object and
    // outlives it.
    if (::ImageList_AddMasked(hImageList, hBitmap, clrMask) >= 0)
        hIcon = ::ImageList_GetIcon(hImageList, 0, ILD_NORMAL);
    ::ImageList_Destroy(hImageList);
    return hIcon;
}

HINSTANCE CXTPDrawHelpers::GetResourceInstance()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    return hInstance != nullptr ? hInstance : ::GetModuleHandleW(nullptr);
}
