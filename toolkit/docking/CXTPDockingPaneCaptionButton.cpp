/*
 * Holds the hot and pressed state of one caption button and draws the glyphs. Hot tracking goes
 * through CheckHot, which arms leave tracking on the owner's window. A press goes through Click,
 * which runs its own message loop under mouse capture and ends with CheckHot, so that the hot
 * state matches the last known point. Changes of look are passed to the owning node, which is
 * asked to repaint.
 */
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"

#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"

namespace {

void DrawGlyph(CDC* pDC, WCHAR chGlyph, const CRect& rc, COLORREF clr)
{
    DAVGetGlyphFont()->DrawGlyph(pDC, chGlyph, rc, clr, static_cast<COLORREF>(-1), FALSE, nullptr);
}

} // namespace

CXTPDockingPaneCaptionButton::CXTPDockingPaneCaptionButton(int nId, CXTPDockingPaneBase* pOwner)
    : m_rcButton(0, 0, 0, 0), m_pOwner(pOwner), m_nId(nId)
{}

INT_PTR CXTPDockingPaneCaptionButton::FillToolInfo(TOOLINFO* pTI, HWND hWnd, CRect rcTool) const
{
    CString strTip;
    DAVGetResourceManager()->LoadString(strTip, static_cast<UINT>(m_nId));
    if (strTip.IsEmpty())
        return -1;
    CXTPToolTipContext::FillInToolInfo(pTI, hWnd, rcTool, static_cast<UINT_PTR>(m_nId), strTip);
    return m_nId;
}

void CXTPDockingPaneCaptionButton::SetRect(CRect rc)
{
    if (m_pOwner == nullptr || rc == m_rcButton)
        return;
    // The new rectangle is stored before the owner is told, so GetRect already gives the new place
    // inside OnCaptionButtonMoved.
    m_rcButton = rc;
    m_pOwner->OnCaptionButtonMoved(this);
}

BOOL CXTPDockingPaneCaptionButton::IsVisible() const
{
    return m_pOwner != nullptr && m_pOwner->IsCaptionButtonVisible(const_cast<CXTPDockingPaneCaptionButton*>(this));
}

BOOL CXTPDockingPaneCaptionButton::IsEnabled() const
{
    CXTPDockingPane* pPane = CXTPDockingPanePaintManager::GetSelectedPane(m_pOwner);
    return pPane == nullptr || (pPane->GetEnabledState() & 2) != 0;
}

void CXTPDockingPaneCaptionButton::Redraw()
{
    if (m_pOwner != nullptr)
        m_pOwner->InvalidatePane();
}

BOOL CXTPDockingPaneCaptionButton::CheckHot(CPoint pt)
{
    const BOOL bInside = m_rcButton.PtInRect(pt);
    if (bInside && m_bHot)
        return FALSE;
    // Leaving the button clears the hot state and repaints, yet the call still answers FALSE. A
    // caller can't read FALSE as "nothing changed".
    if (!bInside && m_bHot) {
        m_bHot = FALSE;
        Redraw();
    }
    if (!bInside || !IsEnabled())
        return FALSE;

    // A TME_LEAVE request is used up by the one WM_MOUSELEAVE it produces, so it is made again
    // each time the button turns hot.
    TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_pOwner->GetWindowHandle(), HOVER_DEFAULT};
    if (tme.hwndTrack != nullptr)
        ::TrackMouseEvent(&tme);
    m_bHot = TRUE;
    Redraw();
    return TRUE;
}

BOOL CXTPDockingPaneCaptionButton::Click(CWnd* pWnd, CPoint pt, BOOL bClient)
{
    if (pWnd == nullptr || ::GetCapture() != nullptr)
        return FALSE;
    const HWND hWnd = pWnd->GetSafeHwnd();
    ::SetCapture(hWnd);

    BOOL bClick = FALSE;
    // Losing the capture to another window ends the loop with bClick still FALSE, which counts as
    // a cancelled press.
    while (::GetCapture() == hWnd) {
        const BOOL bPressed = m_rcButton.PtInRect(pt);
        if (bPressed != m_bPressed) {
            m_bPressed = bPressed;
            Redraw();
        }

        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            break;
        if (msg.message == WM_CANCELMODE || msg.message == WM_RBUTTONDOWN)
            break;
        if (msg.message == WM_NCMOUSEMOVE)
            continue;
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                break;
            continue;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // The words are signed: left of the window LOWORD can be 0xFFFB, which must become -5
            // and not 65531.
            pt = CPoint(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            // A non-client button has its rectangle in window coordinates, so the client point
            // goes through screen coordinates to get there.
            if (!bClient) {
                ::ClientToScreen(hWnd, &pt);
                CXTPDrawHelpers::ScreenToWindow(pWnd, &pt);
            }
            continue;
        }
        if (msg.message == WM_LBUTTONUP) {
            // The result is the pressed state set at the top of the loop from the last mouse move;
            // the point in the button-up message is not read.
            bClick = m_bPressed;
            break;
        }
        ::DispatchMessageW(&msg);
    }

    // The capture is given back only if it is still held here, so that a window which took it
    // meanwhile keeps it.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    m_bPressed = FALSE;
    CheckHot(pt);
    Redraw();
    return bClick;
}

void CXTPDockingPaneCaptionButton::DrawCloseGlyph(CDC* pDC, CRect rc, COLORREF clr)
{
    DrawGlyph(pDC, CXTPGlyphFont::xtpGlyphClose, rc, clr);
}

void CXTPDockingPaneCaptionButton::DrawMaximizeGlyph(CDC* pDC, CRect rc, BOOL bMaximize, COLORREF clr)
{
    DrawGlyph(pDC, bMaximize ? CXTPGlyphFont::xtpGlyphMaximize : CXTPGlyphFont::xtpGlyphRestore, rc, clr);
}

void CXTPDockingPaneCaptionButton::DrawMenuGlyph(CDC* pDC, CRect rc, COLORREF clr)
{
    DrawGlyph(pDC, CXTPGlyphFont::xtpGlyphTriangleDown, rc, clr);
}

void CXTPDockingPaneCaptionButton::DrawPinGlyph(CDC* pDC, CRect rc, BOOL bPinned, COLORREF clr)
{
    DrawGlyph(pDC, bPinned ? CXTPGlyphFont::xtpGlyphPinLeft : CXTPGlyphFont::xtpGlyphPinned, rc, clr);
}
