/*
 * Lets the user pick a colour from anywhere on the screen by dragging out of a small control.
 * Mouse capture carries the drag: the button press takes it, moves and the release act only while
 * it is held, and the release gives it up. Both read the pixel under the cursor into m_clr, which
 * the notifications, the clipboard text and the colour box then share. Painting goes through one
 * routine that hides the icon while a drag is on.
 */
#include "toolkit/propertygrid/CXTPEyeDropper.h"

#include <cstring>
#include <cwchar>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "resources/Resource.h"

IMPLEMENT_DYNAMIC(CXTPEyeDropper, CWnd)

BEGIN_MESSAGE_MAP(CXTPEyeDropper, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMessage)
END_MESSAGE_MAP()

CXTPEyeDropper::CXTPEyeDropper() : m_clr(::GetSysColor(COLOR_BTNFACE))
{
    // Registered here so that the class name exists before Create asks for a window of it.
    CXTPDrawHelpers::RegisterWndClass(nullptr, kClassName, CS_DBLCLKS, nullptr,
                                      reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    m_hIcon = DAVGetResourceManager()->LoadIcon(XTP_IDI_EYEDROPPER, m_szIcon);
    m_hCursor = DAVGetResourceManager()->LoadCursor(XTP_IDC_EYEDROPPER);
}

CXTPEyeDropper::~CXTPEyeDropper()
{
    // Destroys the window only if the permanent handle map still ties it to this object.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

BOOL CXTPEyeDropper::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // A window made here is sized in OnCreate, so PreSubclassWindow must not do it too. A control
    // attached to an existing window gets no WM_CREATE and relies on PreSubclassWindow instead.
    m_bInitOnSubclass = FALSE;
    return CWnd::CreateEx(0, kClassName, nullptr, dwStyle, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

void CXTPEyeDropper::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if (m_bInitOnSubclass)
        SizeToContent();
}

int CXTPEyeDropper::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SizeToContent();
    return 0;
}

void CXTPEyeDropper::SizeToContent()
{
    if (m_hWnd == nullptr)
        return;
    // With the default 24 pixel icon and gap of 2 the width is 24, or 24 + 24 + 4 = 52 with the
    // colour box: the box spans 26 to 50 and leaves a gap on both sides.
    int cx = m_szIcon.cx;
    if (m_bShowColorBox)
        cx += m_szIcon.cx + 2 * m_nColorBoxGap;
    SetWindowPos(nullptr, 0, 0, cx, m_szIcon.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

COLORREF CXTPEyeDropper::ReadScreenColor(CPoint& ptScreen)
{
    ::GetCursorPos(&ptScreen);
    HDC hDC = ::GetDC(nullptr);
    const COLORREF clr = ::GetPixel(hDC, ptScreen.x, ptScreen.y);
    ::ReleaseDC(nullptr, hDC);
    return clr;
}

void CXTPEyeDropper::NotifyOwner(UINT nMessage, CPoint ptScreen)
{
    // A child window has no owner, so its messages go to the parent. The coordinates are cut to 16
    // bits each: an x of -5, on a monitor left of the primary one, arrives as 0xFFFB and must be
    // read back as signed.
    HWND hWndTarget = ::GetWindow(m_hWnd, GW_OWNER);
    if (hWndTarget == nullptr)
        hWndTarget = ::GetParent(m_hWnd);
    if (hWndTarget != nullptr)
        ::SendMessageW(hWndTarget, nMessage, static_cast<WPARAM>(m_clr), MAKELPARAM(ptScreen.x, ptScreen.y));
}

void CXTPEyeDropper::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    // The returned cursor serves as a drag mark for IsDragging, which also checks the capture
    // because SetCursor may return null.
    if (m_hCursor != nullptr)
        m_hPreviousCursor = ::SetCursor(m_hCursor);
    SetCapture();
    // Repaints at once, now that IsDragging is true, so the icon disappears from the control.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CXTPEyeDropper::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (::GetCapture() == m_hWnd && m_hCursor != nullptr) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CXTPEyeDropper::OnMouseMove(UINT nFlags, CPoint point)
{
    if (::GetCapture() != m_hWnd) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    // Over the control itself nothing is sampled or sent, and m_clr keeps its last colour.
    if (rcClient.PtInRect(point))
        return;
    CPoint ptScreen;
    m_clr = ReadScreenColor(ptScreen);
    NotifyOwner(kMsgDragging, ptScreen);
    Invalidate(FALSE);
}

void CXTPEyeDropper::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (::GetCapture() != m_hWnd) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    CPoint ptScreen;
    m_clr = ReadScreenColor(ptScreen);
    NotifyOwner(kMsgPicked, ptScreen);
    if (m_bCopyToClipboard)
        CopyColorToClipboard();
    // Both signs of a drag, this handle and the capture, must be gone before the redraw, or
    // IsDragging would stay true and the icon would not come back.
    m_hPreviousCursor = nullptr;
    ::ReleaseCapture();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CXTPEyeDropper::CopyColorToClipboard()
{
    WCHAR szText[48];
    swprintf(szText, 48, L"%i,%i,%i", GetRValue(m_clr), GetGValue(m_clr), GetBValue(m_clr));
    if (!::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    // Counts the terminating null, which CF_UNICODETEXT needs: "255,128,0" takes 10 characters, 20
    // bytes.
    const size_t cb = (wcslen(szText) + 1) * sizeof(WCHAR);
    if (HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, cb)) {
        if (void* p = ::GlobalLock(hMem)) {
            memcpy(p, szText, cb);
            ::GlobalUnlock(hMem);
            // After a successful call the system owns the memory, so it is freed here only on
            // failure.
            if (::SetClipboardData(CF_UNICODETEXT, hMem) == nullptr)
                ::GlobalFree(hMem);
        } else {
            ::GlobalFree(hMem);
        }
    }
    ::CloseClipboard();
}

BOOL CXTPEyeDropper::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Paint fills the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void CXTPEyeDropper::Paint(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(rcClient, ::GetSysColor(COLOR_BTNFACE));
    CRect rcIcon(0, 0, m_szIcon.cx, m_szIcon.cy);
    if (!IsDragging() && m_hIcon != nullptr)
        ::DrawIconEx(pDC->m_hDC, 0, 0, m_hIcon, m_szIcon.cx, m_szIcon.cy, 0, nullptr, DI_NORMAL);
    // Two nested frames with their light and dark sides swapped give an etched border.
    pDC->Draw3dRect(rcIcon, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect rcInner = rcIcon;
    rcInner.DeflateRect(1, 1);
    pDC->Draw3dRect(rcInner, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    if (m_bShowColorBox) {
        CRect rcBox(m_szIcon.cx + m_nColorBoxGap, 0, 2 * m_szIcon.cx + m_nColorBoxGap, m_szIcon.cy);
        pDC->FillSolidRect(rcBox, m_clr);
        pDC->Draw3dRect(rcBox, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
}

void CXTPEyeDropper::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CXTPBufferDC dc(dcPaint.m_hDC, rcClient);
    Paint(&dc);
}

LRESULT CXTPEyeDropper::OnPrintClientMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    // The caller supplies the DC in wParam, so this draws into it directly, without BeginPaint or
    // a buffer.
    Paint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}
