/*
 * Draws a vertical luminance gradient and turns a height in it into a luminance from 0 to 1.
 * UpdateFromPoint, which the arrow keys also use, stores the value and sends the resulting colour
 * out as 0x2742. SetHueSat and SetLum only store and repaint, so a page can push values in without
 * a message coming back. Picking, marker and painting all take their geometry from GetBarRect.
 */
#include "toolkit/propertygrid/CXTPColorLum.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPGlyphFont.h"

IMPLEMENT_DYNAMIC(CXTPColorLum, CXTPColorBase)

CRect CXTPColorLum::GetBarRect() const
{
    CRect rc;
    GetClientRect(&rc);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    rc.DeflateRect(0, pDpi->ScaleY(4));
    rc.right = rc.left + pDpi->ScaleX(14);
    return rc;
}

void CXTPColorLum::UpdateFromPoint(CPoint point)
{
    const CRect rcBar = GetBarRect();
    // A point beyond either end picks that end: luminance 1 at the top, 0 at the bottom.
    point.y = std::clamp(point.y, rcBar.top, rcBar.bottom);
    // With a bar from 4 to 104, y = 29 gives 75 / 100 = 0.75. A bar without height gives 0 instead
    // of a division by zero.
    m_dLum = rcBar.Height() > 0 ? static_cast<double>(rcBar.bottom - point.y) / rcBar.Height() : 0;
    m_ptMarker = CPoint(0, point.y);
    NotifyOwner(0x2742, static_cast<WPARAM>(CXTPDrawHelpers::HSLtoRGB(m_dHue, m_dSat, m_dLum)),
                reinterpret_cast<LPARAM>(m_hWnd));
    Invalidate(FALSE);
}

void CXTPColorLum::SetHueSat(double dHue, double dSat)
{
    m_dHue = dHue;
    m_dSat = dSat;
    Invalidate(FALSE);
}

void CXTPColorLum::SetLum(double dLum)
{
    const CRect rcBar = GetBarRect();
    m_dLum = dLum;
    // Reverses the mapping in UpdateFromPoint: 0.75 on a bar from 4 to 104 puts the marker at 29.
    m_ptMarker.y = rcBar.bottom - static_cast<int>(rcBar.Height() * dLum);
    Invalidate(FALSE);
}

BOOL CXTPColorLum::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && FocusedPart() == GetPartId() &&
        (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN)) {
        CPoint pt = m_ptMarker;
        // One press moves one pixel, and UpdateFromPoint's clamp stops it at the ends.
        pt.y += pMsg->wParam == VK_UP ? -1 : 1;
        UpdateFromPoint(pt);
        return TRUE;
    }
    return CXTPColorBase::PreTranslateMessage(pMsg);
}

void CXTPColorLum::Paint(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (HBRUSH hBrush = GetParentBrush(pDC))
        ::FillRect(pDC->m_hDC, rcClient, hBrush);
    else
        pDC->FillSolidRect(rcClient, DAVGetColorManager()->GetColor(15));

    const CRect rcBar = GetBarRect();
    const int n = rcBar.Height();
    for (int i = 0; i < n; i++) {
        const COLORREF clr =
            i == 0 ? RGB(255, 255, 255) : CXTPDrawHelpers::HSLtoRGB(m_dHue, m_dSat, static_cast<double>(n - i) / n);
        pDC->FillSolidRect(rcBar.left, rcBar.top + i, rcBar.Width(), 1, clr);
    }
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int y = std::clamp(m_ptMarker.y, rcBar.top, rcBar.bottom);
    const int cx = pDpi->ScaleX(16), cy = pDpi->ScaleY(16);
    // Adding the full cy to the top keeps the height exact when cy is odd: 15 gives -7 and +8.
    const CRect rcArrow(rcClient.left + pDpi->ScaleX(14), y - cy / 2, rcClient.left + pDpi->ScaleX(14) + cx,
                        y - cy / 2 + cy);
    const COLORREF clrArrow = FocusedPart() == GetPartId() ? RGB(0, 0, 0) : DAVGetColorManager()->GetColor(16);
    DAVGetGlyphFont()->DrawGlyph(pDC, static_cast<WCHAR>(CXTPGlyphFont::xtpGlyphTriangleLeft), rcArrow, clrArrow);
}
