/*
 * Converts 96 DPI sizes to a DC's pixels and back. The scaling calls get their DPI through GetDpiX
 * and GetDpiY, which run RefreshDpi, so the DPI is read and the table filled on first use and then
 * kept. Int values come from the table or MulDiv, both rounded, while unsigned and unscaled values
 * are truncated and floating-point ones keep their fraction. Points, sizes and rectangles pass
 * through MapPair, one x and y at a time.
 */
#include "toolkit/foundation/CXTPDpiHelper.h"

#include "toolkit/foundation/CXTPSingletonPointer.h"

CXTPDpiHelper::CXTPDpiHelper(HDC hDC, HWND hWnd)
{
    // The DC is just stored here and read on first use, so a DC passed in must still be valid at
    // that time.
    if (hDC != nullptr) {
        m_hDC = hDC;
    } else if (hWnd != nullptr) {
        m_hWnd = hWnd;
        m_hDC = ::GetDC(hWnd);
        m_bReleaseDC = m_hDC != nullptr;
    } else {
        m_hDC = ::GetDC(nullptr);
        m_bScreenDC = TRUE;
        m_bReleaseDC = m_hDC != nullptr;
    }
}

CXTPDpiHelper::~CXTPDpiHelper()
{
    // For the screen's DC m_hWnd is null, which matches the GetDC(nullptr) that obtained it.
    if (m_bReleaseDC)
        ::ReleaseDC(m_hWnd, m_hDC);
}

void CXTPDpiHelper::RefreshDpi(int nDpiX, int nDpiY, BOOL bForce)
{
    // Even a forced call stops here when both values equal the current DPI.
    if ((m_bInitialized && !bForce) || (nDpiX == m_nDpiX && nDpiY == m_nDpiY))
        return;
    m_nDpiX = nDpiX != 0 ? nDpiX : (m_hDC != nullptr ? ::GetDeviceCaps(m_hDC, LOGPIXELSX) : 0);
    m_nDpiY = nDpiY != 0 ? nDpiY : (m_hDC != nullptr ? ::GetDeviceCaps(m_hDC, LOGPIXELSY) : 0);
    // One axis without a DPI is enough to make the table map values on both axes to themselves.
    BOOL bScaled = m_nDpiX != 0 && m_nDpiY != 0;
    // Each half has 257 entries, because 0 has a slot in both. At 144 DPI slot 5 holds 7.5 rounded
    // to 8, and slot 262 holds -8, since MulDiv rounds halves away from zero.
    for (int i = 0; i <= kTableRange; ++i) {
        POINT& positive = m_table[i];
        POINT& negative = m_table[kTableRange + 1 + i];
        positive.x = bScaled ? ::MulDiv(i, m_nDpiX, 96) : i;
        positive.y = bScaled ? ::MulDiv(i, m_nDpiY, 96) : i;
        negative.x = bScaled ? ::MulDiv(-i, m_nDpiX, 96) : -i;
        negative.y = bScaled ? ::MulDiv(-i, m_nDpiY, 96) : -i;
    }
    m_bInitialized = TRUE;
}

int CXTPDpiHelper::GetDpiX()
{
    RefreshDpi();
    return m_nDpiX;
}

int CXTPDpiHelper::GetDpiY()
{
    RefreshDpi();
    return m_nDpiY;
}

int CXTPDpiHelper::ScaleX(int nValue, int nDpiThreshold)
{
    int nDpi = GetDpiX();
    // The threshold is the highest DPI that still leaves values unscaled.
    if (nDpiThreshold >= nDpi)
        return nValue;
    if (nValue < -kTableRange || nValue > kTableRange)
        return ::MulDiv(nValue, nDpi, 96);
    // Subtracting a negative value adds its magnitude: -5 reads slot 257 + 5 = 262.
    return nValue >= 0 ? m_table[nValue].x : m_table[kTableRange + 1 - nValue].x;
}

int CXTPDpiHelper::ScaleY(int nValue, int nDpiThreshold)
{
    int nDpi = GetDpiY();
    if (nDpiThreshold >= nDpi)
        return nValue;
    if (nValue < -kTableRange || nValue > kTableRange)
        return ::MulDiv(nValue, nDpi, 96);
    return nValue >= 0 ? m_table[nValue].y : m_table[kTableRange + 1 - nValue].y;
}

UINT CXTPDpiHelper::ScaleY(UINT nValue, int nDpiThreshold)
{
    int nDpi = GetDpiY();
    if (nDpiThreshold >= nDpi)
        return nValue;
    // Multiplying first keeps the fraction until the division, which then drops it: 5 at 144 DPI
    // is 720 / 96 = 7, where the int overload gives 8.
    return nValue * static_cast<UINT>(nDpi) / 96u;
}

float CXTPDpiHelper::ScaleXFloat(float fValue, int nDpiThreshold)
{
    int nDpi = GetDpiX();
    return nDpiThreshold < nDpi ? static_cast<float>(nDpi) * fValue / 96.0f : fValue;
}

float CXTPDpiHelper::ScaleYFloat(float fValue, int nDpiThreshold)
{
    int nDpi = GetDpiY();
    return nDpiThreshold < nDpi ? static_cast<float>(nDpi) * fValue / 96.0f : fValue;
}

double CXTPDpiHelper::ScaleXFloat(double dValue, int nDpiThreshold)
{
    int nDpi = GetDpiX();
    return nDpiThreshold < nDpi ? nDpi * dValue / 96.0 : dValue;
}

double CXTPDpiHelper::ScaleYFloat(double dValue, int nDpiThreshold)
{
    int nDpi = GetDpiY();
    return nDpiThreshold < nDpi ? nDpi * dValue / 96.0 : dValue;
}

void CXTPDpiHelper::ScaleSize(LPPOINT lpPoint, int nDpiThreshold)
{
    MapPair(lpPoint->x, lpPoint->y, FALSE, nDpiThreshold);
}

void CXTPDpiHelper::ScaleSize(LPSIZE lpSize, int nDpiThreshold)
{
    MapPair(lpSize->cx, lpSize->cy, FALSE, nDpiThreshold);
}

CPoint CXTPDpiHelper::ScaleSize(const POINT& point, int nDpiThreshold)
{
    CPoint result(point);
    ScaleSize(static_cast<LPPOINT>(&result), nDpiThreshold);
    return result;
}

CSize CXTPDpiHelper::ScaleSize(const SIZE& size, int nDpiThreshold)
{
    CSize result(size);
    ScaleSize(static_cast<LPSIZE>(&result), nDpiThreshold);
    return result;
}

void CXTPDpiHelper::ScaleRect(LPRECT lpRect, int nDpiThreshold)
{
    // The corners are scaled, not the extents, so rectangles that share an edge still share it.
    // The width may therefore differ from a scaled width: at 144 DPI, 1..2 becomes 2..3, one pixel
    // wide, while ScaleX(1) is 2.
    MapPair(lpRect->left, lpRect->top, FALSE, nDpiThreshold);
    MapPair(lpRect->right, lpRect->bottom, FALSE, nDpiThreshold);
}

CRect CXTPDpiHelper::ScaleRect(const RECT& rect, int nDpiThreshold)
{
    CRect result(rect);
    ScaleRect(static_cast<LPRECT>(&result), nDpiThreshold);
    return result;
}

void CXTPDpiHelper::MapPair(LONG& x, LONG& y, BOOL bUnscale, int nDpiThreshold)
{
    x = bUnscale ? UnscaleX(x, nDpiThreshold) : ScaleX(x, nDpiThreshold);
    y = bUnscale ? UnscaleY(y, nDpiThreshold) : ScaleY(y, nDpiThreshold);
}

int CXTPDpiHelper::Unscale(int nValue, int nDpi, int nDpiThreshold)
{
    // A DPI of 0 or below never scales, whatever the threshold.
    if (nDpiThreshold >= nDpi || nDpi <= 0)
        return nValue;
    // The 64-bit product cannot overflow. The division truncates toward zero: at 144 DPI, 8 gives
    // 768 / 144 = 5.
    return static_cast<int>(static_cast<long long>(nValue) * 96 / nDpi);
}

int CXTPDpiHelper::UnscaleX(int nValue, int nDpiThreshold)
{
    return Unscale(nValue, GetDpiX(), nDpiThreshold);
}

int CXTPDpiHelper::UnscaleY(int nValue, int nDpiThreshold)
{
    return Unscale(nValue, GetDpiY(), nDpiThreshold);
}

void CXTPDpiHelper::UnscaleSize(LPPOINT lpPoint, int nDpiThreshold)
{
    MapPair(lpPoint->x, lpPoint->y, TRUE, nDpiThreshold);
}

void CXTPDpiHelper::UnscaleSize(LPSIZE lpSize, int nDpiThreshold)
{
    MapPair(lpSize->cx, lpSize->cy, TRUE, nDpiThreshold);
}

CPoint CXTPDpiHelper::UnscaleSize(const POINT& point, int nDpiThreshold)
{
    CPoint result(point);
    UnscaleSize(static_cast<LPPOINT>(&result), nDpiThreshold);
    return result;
}

CSize CXTPDpiHelper::UnscaleSize(const SIZE& size, int nDpiThreshold)
{
    CSize result(size);
    UnscaleSize(static_cast<LPSIZE>(&result), nDpiThreshold);
    return result;
}

void CXTPDpiHelper::UnscaleRect(LPRECT lpRect, int nDpiThreshold)
{
    MapPair(lpRect->left, lpRect->top, TRUE, nDpiThreshold);
    MapPair(lpRect->right, lpRect->bottom, TRUE, nDpiThreshold);
}

CRect CXTPDpiHelper::UnscaleRect(const RECT& rect, int nDpiThreshold)
{
    CRect result(rect);
    UnscaleRect(static_cast<LPRECT>(&result), nDpiThreshold);
    return result;
}

CXTPDpiHelper* DAVGetDpiHelper()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPDpiHelper>());
    return static_cast<CXTPDpiHelper*>(holder.GetInstance());
}
