/*
 * Gives a strip's button its place, paints it through the paint manager and follows a mouse press
 * on it. ReserveSpace and PlaceButton must see the same visibility and size, or the length taken
 * off would not match the space used. TrackClick runs its own message loop and reports to
 * Activate: TRUE at the press and on each timer repeat, FALSE once after a release over the
 * button.
 */
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"

#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"

CXTPTabManagerNavigateButton::CXTPTabManagerNavigateButton(CXTPTabManager* pManager, int nId, int nFlags)
    : m_nId(nId), m_nFlags(nFlags), m_pManager(pManager)
{}

CXTPTabManagerNavigateButton::~CXTPTabManagerNavigateButton()
{
    // The manager keeps a plain pointer to the hot button, which would dangle without this. A
    // non-null manager must therefore outlive its buttons.
    if (m_pManager != nullptr && m_pManager->m_pHotNavigateButton == this)
        m_pManager->m_pHotNavigateButton = nullptr;
}

BOOL CXTPTabManagerNavigateButton::IsVisible() const
{
    return m_pManager->IsNavigateButtonVisible(const_cast<CXTPTabManagerNavigateButton*>(this));
}

void CXTPTabManagerNavigateButton::ReserveSpace(int& nLength)
{
    if (!IsVisible())
        return;
    const CSize sz = GetButtonSize();
    nLength -= m_pManager->IsHorizontalPosition() ? sz.cx : sz.cy;
}

CSize CXTPTabManagerNavigateButton::GetButtonSize() const
{
    return m_pManager->GetPaintManager()->m_szNavigateButton;
}

void CXTPTabManagerNavigateButton::PlaceButton(CRect& rcRest)
{
    if (!IsVisible()) {
        m_rcButton.SetRectEmpty();
        return;
    }
    const CSize sz = GetButtonSize();
    if (m_pManager->IsHorizontalPosition()) {
        // Centred across the strip, at its far end: in a rest of 200 by 25, a 14 by 14 button gets
        // x 186 to 200 and y 5 to 19, leaving a width of 186 for the next.
        const int nBottom = (rcRest.top + rcRest.bottom) / 2 + sz.cy / 2;
        m_rcButton.SetRect(rcRest.right - sz.cx, nBottom - sz.cy, rcRest.right, nBottom);
        rcRest.right -= sz.cx;
    } else {
        const int nRight = (rcRest.left + rcRest.right) / 2 + sz.cx / 2;
        m_rcButton.SetRect(nRight - sz.cx, rcRest.bottom - sz.cy, nRight, rcRest.bottom);
        rcRest.bottom -= sz.cy;
    }
}

void CXTPTabManagerNavigateButton::PaintGlyph(CDC*, CRect, COLORREF, BOOL) {}

void CXTPTabManagerNavigateButton::Activate(BOOL bTick)
{
    // Repeats do nothing here, so a button with this behaviour acts once, on release.
    if (!bTick)
        m_pManager->OnNavigateButtonClick(this);
}

void CXTPTabManagerNavigateButton::Paint(CDC* pDC)
{
    if (m_rcButton.IsRectEmpty())
        return;
    m_pManager->GetPaintManager()->DrawNavigateButton(pDC, this, m_rcButton);
}

BOOL CXTPTabManagerNavigateButton::IsHot() const
{
    return m_pManager->m_pHotNavigateButton == this;
}

BOOL CXTPTabManagerNavigateButton::IsOwnerTabHot() const
{
    return m_pItem != nullptr && m_pItem->IsHighlighted();
}

BOOL CXTPTabManagerNavigateButton::IsOwnerTabSelected() const
{
    return m_pItem != nullptr && m_pItem->IsSelected();
}

BOOL CXTPTabManagerNavigateButton::IsStripActive() const
{
    return m_pManager->IsActive();
}

void CXTPTabManagerNavigateButton::TrackClick(HWND hWnd, CPoint pt)
{
    // A capture already held means another mouse operation is under way.
    if (::GetCapture() != nullptr || !m_bEnabled)
        return;

    auto setPressed = [&](BOOL bPressed) {
        if (m_bPressed == bPressed)
            return;
        m_bPressed = bPressed;
        m_pManager->RedrawControl(&m_rcButton, FALSE);
    };

    ::SetCapture(hWnd);
    setPressed(m_rcButton.PtInRect(pt));
    // The first repeat comes at once; the rest on the repeat timer.
    Activate(TRUE);
    ::SetTimer(hWnd, kRepeatTimerId, kRepeatDelay, nullptr);

    BOOL bAction = FALSE;
    while (::GetCapture() == hWnd) {
        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            break;
        // The capture can be lost during the wait; the message still goes to its window, and the
        // press ends without a click.
        if (::GetCapture() != hWnd) {
            ::DispatchMessageW(&msg);
            break;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kRepeatTimerId) {
            if (m_bEnabled)
                Activate(TRUE);
            continue;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // The casts keep the sign: under capture, a point left of the window can arrive as
            // 0xFFFB and must read as -5, not 65531.
            pt = CPoint(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            setPressed(m_rcButton.PtInRect(pt));
            continue;
        }
        if (msg.message == WM_LBUTTONUP) {
            pt = CPoint(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            bAction = m_rcButton.PtInRect(pt);
            break;
        }
        if (msg.message == WM_CANCELMODE || msg.message == WM_RBUTTONDOWN ||
            (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ::KillTimer(hWnd, kRepeatTimerId);
    // Another window may hold the capture by now and must keep it.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    m_bPressed = FALSE;
    m_pManager->PerformMouseMove(hWnd, pt);
    m_pManager->RedrawControl(nullptr, FALSE);
    // Last: a close may delete this button with its item.
    if (bAction)
        Activate(FALSE);
}
