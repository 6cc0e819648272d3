/*
 * Maps between a marker point and a hue and saturation, and paints the field with its marker. A
 * point given by the user goes through UpdateFromPoint, which works out the colour and tells the
 * owner; values set from code go the other way, through the setters, which move the marker
 * silently. Both routes end in a repaint from the shared marker.
 */
#include "toolkit/propertygrid/CXTPColorWnd.h"

#include <algorithm>
#include <vector>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

IMPLEMENT_DYNAMIC(CXTPColorWnd, CXTPColorBase)

void CXTPColorWnd::UpdateFromPoint(CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // The far edges are included, so hue and saturation can reach exactly 1 and 0.
    point.x = std::clamp(point.x, 0L, rcClient.right);
    point.y = std::clamp(point.y, 0L, rcClient.bottom);
    m_ptMarker = point;
    m_dHue = rcClient.Width() > 0 ? static_cast<double>(point.x) / rcClient.Width() : 0;
    m_dLum = 0.5;
    // Saturation grows upwards while y grows downwards: in a field 200 high, y = 150 gives (200 -
    // 150) / 200 = 0.25.
    m_dSat = rcClient.Height() > 0 ? static_cast<double>(rcClient.Height() - point.y) / rcClient.Height() : 0;
    NotifyOwner(0x2742, static_cast<WPARAM>(CXTPDrawHelpers::HSLtoRGB(m_dHue, m_dSat, 0.5)),
                reinterpret_cast<LPARAM>(m_hWnd));
    Invalidate(FALSE);
}

void CXTPColorWnd::SetHue(double dHue)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    m_dHue = dHue;
    m_ptMarker.x = static_cast<int>(rcClient.Width() * dHue);
    Invalidate(FALSE);
}

void CXTPColorWnd::SetSat(double dSat)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    m_dSat = dSat;
    // The reverse of UpdateFromPoint: height 200 and saturation 0.25 give 200 - 50 = 150.
    m_ptMarker.y = rcClient.Height() - static_cast<int>(rcClient.Height() * dSat);
    Invalidate(FALSE);
}

void CXTPColorWnd::SetHueSat(double dHue, double dSat)
{
    SetHue(dHue);
    SetSat(dSat);
}

BOOL CXTPColorWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && FocusedPart() == GetPartId()) {
        CPoint pt = m_ptMarker;
        switch (pMsg->wParam) {
        case VK_LEFT:
            pt.x--;
            break;
        case VK_RIGHT:
            pt.x++;
            break;
        case VK_UP:
            pt.y--;
            break;
        case VK_DOWN:
            pt.y++;
            break;
        default:
            return CXTPColorBase::PreTranslateMessage(pMsg);
        }
        // A step past the edge needs no check here, because UpdateFromPoint clamps it.
        UpdateFromPoint(pt);
        return TRUE;
    }
    return CXTPColorBase::PreTranslateMessage(pMsg);
}

void CXTPColorWnd::Paint(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int w = rcClient.Width(), h = rcClient.Height();
    if (w <= 0 || h <= 0)
        return;
    if (m_bmpGradient.GetSafeHandle() == nullptr) {
        BITMAPINFO bmi = {};
        // The negative height makes the rows run from the top down, so row 0 is the top one.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (hBitmap == nullptr)
            return;
        DWORD* pPixels = static_cast<DWORD*>(pBits);
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                const COLORREF clr =
                    CXTPDrawHelpers::HSLtoRGB(static_cast<double>(x) / w, static_cast<double>(y) / h, 0.5);
                // Saturation 0 belongs in the bottom row, hence the flipped index. COLORREF keeps
                // red in its low byte but the bitmap wants blue there, so the channels are
                // repacked.
                pPixels[(h - 1 - y) * w + x] = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
            }
        }
        m_bmpGradient.Attach(hBitmap);
    }
    CDC dcGradient;
    dcGradient.CreateCompatibleDC(pDC);
    CBitmap* pOld = dcGradient.SelectObject(&m_bmpGradient);
    pDC->BitBlt(0, 0, w, h, &dcGradient, 0, 0, SRCCOPY);
    // The bitmap must leave this DC before the DC goes, as it is kept for later paints.
    dcGradient.SelectObject(pOld);

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const COLORREF clr = FocusedPart() == GetPartId() ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // Four arms leave the middle open: unscaled, with the marker at x = 100, the left arm covers
    // 90 to 95 and the right one 105 to 110.
    const int nNear = pDpi->ScaleX(5), nFar = pDpi->ScaleX(10), nHalf = pDpi->ScaleX(1);
    const int mx = m_ptMarker.x, my = m_ptMarker.y;
    pDC->FillSolidRect(CRect(mx - nFar, my - nHalf, mx - nNear, my + nHalf), clr);
    pDC->FillSolidRect(CRect(mx + nNear, my - nHalf, mx + nFar, my + nHalf), clr);
    pDC->FillSolidRect(CRect(mx - nHalf, my - nFar, mx + nHalf, my - nNear), clr);
    pDC->FillSolidRect(CRect(mx - nHalf, my + nNear, mx + nHalf, my + nFar), clr);
}
