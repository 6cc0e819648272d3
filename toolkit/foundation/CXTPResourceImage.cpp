/*
 * Keeps a skin bitmap as an array of 32-bit pixels and draws parts of it, stretched in nine pieces
 * so that borders keep their size. SetBitmap converts a bitmap to pixels. The draw methods end in
 * DrawImageNineGrid, which copies the needed rows into a buffer of the owning CXTPResourceImages
 * and hands each piece to DrawPart. DrawImageTransparent and DrawImageEx first draw images without
 * alpha into a temporary bitmap, then key out one colour or set alpha. An image without pixels
 * draws nothing.
 */
#include "toolkit/foundation/CXTPResourceImage.h"

#include <algorithm>
#include <cstring>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPCriticalSectionLock.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/DAVMake32BitInfo.h"

namespace {

// A DC on a bitmap of its own, for the buffered draws.
class CTemporaryDC
{
public:
    // Takes over hBitmap, so the caller must not delete it.
    CTemporaryDC(CDC* pDC, HBITMAP hBitmap) : m_hBitmap(hBitmap)
    {
        m_dc.CreateCompatibleDC(pDC);
        m_hOld = ::SelectObject(m_dc.m_hDC, hBitmap);
    }
    // The old bitmap is selected back first, because GDI does not delete a bitmap that is still
    // selected into a DC.
    ~CTemporaryDC()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        m_dc.DeleteDC();
        ::DeleteObject(m_hBitmap);
    }
    CTemporaryDC(const CTemporaryDC&) = delete;
    CTemporaryDC& operator=(const CTemporaryDC&) = delete;

    CDC m_dc;

private:
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld = nullptr;
};

} // namespace

CXTPResourceImage::CXTPResourceImage(CXTPResourceImages* pOwner) : m_pOwner(pOwner) {}

BOOL CXTPResourceImage::LoadFromResource(HMODULE hModule, LPCTSTR lpszResourceName)
{
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = CXTPImageManagerIcon::LoadBitmapFromResource(hModule, lpszResourceName, &bAlpha);
    if (hBitmap == nullptr)
        return FALSE;
    SetBitmap(hBitmap, bAlpha);
    return TRUE;
}

// Takes over hBitmap and deletes it on every path, failures included. The earlier pixels and flags
// are dropped first, so a failed load leaves the image empty rather than showing the old one.
void CXTPResourceImage::SetBitmap(HBITMAP hBitmap, BOOL bAlpha)
{
    m_bMirrored = FALSE;
    m_bPremultiplied = FALSE;
    m_bAlpha = bAlpha;
    m_pixels.clear();
    m_szExtent = CSize(0, 0);
    BITMAP bm = {};
    if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        return;
    }
    const int cx = bm.bmWidth, cy = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    m_szExtent = CSize(cx, cy);
    if (cx > 0 && cy > 0) {
        BITMAPINFO bmi = DAVMake32BitInfo(cx, cy);
        std::vector<DWORD> pixels(static_cast<size_t>(cx) * cy);
        HDC hScreen = ::GetDC(nullptr);
        if (bAlpha) {
            // Alpha images are read bit for bit to keep the alpha byte. A depth other than 32 bits
            // or an incomplete read leaves m_pixels empty.
            if (bm.bmBitsPixel == 32 && ::GetDIBits(hScreen, hBitmap, 0, cy, pixels.data(), &bmi, DIB_RGB_COLORS) == cy)
                m_pixels.swap(pixels);
        } else {
            void* pBits = nullptr;
            // Without alpha the bitmap is drawn into a 32-bit section, so GDI converts any colour
            // depth. The flush must come before the bits are read, as GDI may still hold the
            // drawing back.
            HBITMAP hSection = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
            if (hSection != nullptr && pBits != nullptr) {
                HDC hMemDC = ::CreateCompatibleDC(hScreen);
                HGDIOBJ hOld = ::SelectObject(hMemDC, hSection);
                ::DrawStateW(hMemDC, nullptr, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, 0, 0, cx, cy, DST_BITMAP);
                ::GdiFlush();
                ::SelectObject(hMemDC, hOld);
                ::DeleteDC(hMemDC);
                const DWORD* pSrc = static_cast<const DWORD*>(pBits);
                // The top byte carries no meaning here and is cleared.
                for (size_t i = 0; i < pixels.size(); i++)
                    pixels[i] = pSrc[i] & 0x00FFFFFF;
                m_pixels.swap(pixels);
            }
            if (hSection != nullptr)
                ::DeleteObject(hSection);
        }
        ::ReleaseDC(nullptr, hScreen);
    }
    ::DeleteObject(hBitmap);
}

// The states lie one below the other at equal heights: with a height of 60 and nCount 3, state 1
// is rows 20 to 40. A count of 0 takes the whole height as one state. nState is not checked
// against nCount.
CRect CXTPResourceImage::GetSource(int nState, int nCount) const
{
    const int h = nCount > 0 ? m_szExtent.cy / nCount : m_szExtent.cy;
    return CRect(0, h * nState, m_szExtent.cx, h * nState + h);
}

void CXTPResourceImage::PreMultiply()
{
    // The flag keeps a second call from scaling the colours again, which would darken them.
    if (!m_bAlpha || m_pixels.empty() || m_bPremultiplied)
        return;
    for (DWORD& pixel : m_pixels) {
        const DWORD a = pixel >> 24;
        // A channel of 200 with alpha 128 becomes 200 * 128 / 255 = 100.
        const DWORD b = (pixel & 0xFF) * a / 255;
        const DWORD g = ((pixel >> 8) & 0xFF) * a / 255;
        const DWORD r = ((pixel >> 16) & 0xFF) * a / 255;
        pixel = (a << 24) | (r << 16) | (g << 8) | b;
    }
    m_bPremultiplied = TRUE;
}

// Reverses each row in place, so states stacked vertically keep their rows and a second call
// restores the image. m_bMirrored records which way the pixels now lie.
void CXTPResourceImage::Mirror()
{
    const int cx = m_szExtent.cx;
    if (!m_pixels.empty() && cx > 0) {
        for (size_t nRow = 0; nRow + cx <= m_pixels.size(); nRow += cx)
            std::reverse(m_pixels.begin() + nRow, m_pixels.begin() + nRow + cx);
    }
    m_bMirrored = !m_bMirrored;
}

void CXTPResourceImage::DrawImage(CDC* pDC, const CRect& rcDest, const CRect& rcSrc)
{
    // Zero margins reduce the nine pieces to a single stretch of rcSrc over rcDest.
    DrawImageNineGrid(pDC, rcDest, rcSrc, CRect(0, 0, 0, 0));
}

// Gives the border sizes to use in the destination. Borders that fit keep their source size;
// otherwise the space is shared in proportion. For a width of 10 with margins 6 and 9, left is 6 *
// 10 / 15 = 4 and right gets the other 6.
CRect CXTPResourceImage::ComputeDestinationMargins(const CRect& rcDest, const CRect& rcSrc,
                                                   const CRect& rcSizingMargins)
{
    const CRect& m = rcSizingMargins;
    const int nDestHeight = rcDest.Height(), nDestWidth = rcDest.Width();
    CRect rc;
    if (nDestHeight <= m.top + m.bottom || rcSrc.Height() == m.top + m.bottom) {
        rc.top = m.top + m.bottom != 0 ? ::MulDiv(nDestHeight, m.top, m.top + m.bottom) : 0;
        rc.bottom = nDestHeight - rc.top;
        // The bottom border may grow by one row to match the source margin in being odd or even.
        // For a height of 10 with margins 6 and 9, top is 4 and bottom goes from 6 to 7; the
        // middle band then has a negative height and DrawPart skips it.
        if (rc.bottom > 0 && (rc.bottom & 1) != (m.bottom & 1))
            rc.bottom++;
    } else {
        rc.top = m.top;
        rc.bottom = m.bottom;
    }
    if (nDestWidth <= m.left + m.right || rcSrc.Width() == m.left + m.right) {
        rc.left = m.left + m.right != 0 ? m.left * nDestWidth / (m.left + m.right) : 0;
        rc.right = nDestWidth - rc.left;
    } else {
        rc.left = m.left;
        rc.right = m.right;
    }
    return rc;
}

void CXTPResourceImage::DrawImageNineGrid(CDC* pDC, const CRect& rcDest, const CRect& rcSrc,
                                          const CRect& rcSizingMargins)
{
    CRect rcMargins = rcSizingMargins;
    if (pDC == nullptr || m_pixels.empty() || m_pOwner == nullptr || rcSrc.Height() < rcMargins.top + rcMargins.bottom)
        return;

    // Held to the end of the draw, because the buffer and memory DC belong to the owner and Mirror
    // may change the pixels.
    CXTPCriticalSectionLock lock(m_pOwner->GetLock());
    // An axis that is not stretched needs no borders, so its three bands become one.
    if (rcDest.Width() == rcSrc.Width())
        rcMargins.left = rcMargins.right = 0;
    if (rcDest.Height() == rcSrc.Height())
        rcMargins.top = rcMargins.bottom = 0;
    // This mode never mixes neighbouring pixels when stretching, so a key colour stays exact for
    // the comparison in DrawImageTransparent and DrawImageEx.
    pDC->SetStretchBltMode(COLORONCOLOR);
    if (rcDest.IsRectEmpty())
        return;

    const BOOL bRTL = CXTPDrawHelpers::IsContextRTL(pDC);
    // The pixels are flipped only when their present direction differs from that of the DC, so
    // repeated draws in one direction cost nothing extra.
    if (m_bAlpha && m_bMirrorEnabled && m_bMirrored != bRTL)
        Mirror();

    // Only rows and columns of the image are ever read.
    CRect rcSource;
    if (!rcSource.IntersectRect(rcSrc, CRect(0, 0, m_szExtent.cx, m_szExtent.cy)))
        return;
    LPDWORD pBuffer = nullptr;
    int nSide = 0;
    HBITMAP hBuffer = m_pOwner->GetDrawBuffer(m_szExtent.cx, m_szExtent.cy, &pBuffer, &nSide);
    if (hBuffer == nullptr || pBuffer == nullptr)
        return;
    ::GdiFlush();
    // Both pixel arrays store the bottom row first. With an image height of 40, a source top of 20
    // and nSide 64, y = 20 reads stored row 19 and writes stored row 63, the top row of the
    // buffer.
    for (int y = rcSource.top; y < rcSource.bottom; y++) {
        const DWORD* pRow = m_pixels.data() + static_cast<size_t>(m_szExtent.cy - 1 - y) * m_szExtent.cx;
        DWORD* pTarget = pBuffer + static_cast<size_t>(nSide - 1 - (y - rcSource.top)) * nSide;
        std::memcpy(pTarget, pRow, sizeof(DWORD) * m_szExtent.cx);
    }
    CRect rcSrcBand = rcSource;
    // The copy starts at the top of the buffer, so the source moves up by the same amount. Whole
    // rows were copied, so x stays as it was.
    rcSrcBand.OffsetRect(0, -rcSource.top);
    CXTPBitmapDC* pMemDC = m_pOwner->GetMemoryDC();
    pMemDC->SetBitmap(hBuffer);

    const CRect rcBands = ComputeDestinationMargins(rcDest, rcSource, rcMargins);
    if (rcBands.left == 0 && rcBands.top == 0 && rcBands.right == 0 && rcBands.bottom == 0) {
        DrawPart(pDC, pMemDC, rcDest, rcSrcBand);
        return;
    }

    const CRect& s = rcSrcBand;
    const CRect& m = rcMargins;
    // The cuts for a source width of 30 with margins of 5 are 0, 5, 25 and 30. On a destination
    // from 0 to 100 the columns become 0 to 5, 5 to 95 and 95 to 100.
    const int srcX[4] = {s.left, s.left + m.left, s.right - m.right, s.right};
    const int srcY[4] = {s.top, s.top + m.top, s.bottom - m.bottom, s.bottom};
    const int dstY[4] = {rcDest.top, rcDest.top + rcBands.top, rcDest.bottom - rcBands.bottom, rcDest.bottom};
    // Columns as (left, right) per source column.
    int dstX[3][2] = {{rcDest.left, rcDest.left + rcBands.left},
                      {rcDest.left + rcBands.left, rcDest.right - rcBands.right},
                      {rcDest.right - rcBands.right, rcDest.right}};
    // In a right-to-left DC the columns of an alpha image change sides. With borders 5 and 8 on 0
    // to 100, the first source column goes to 95 to 100, the middle to 8 to 95 and the last to 0
    // to 8.
    if (bRTL && m_bAlpha) {
        dstX[0][0] = rcDest.right - rcBands.left;
        dstX[0][1] = rcDest.right;
        dstX[1][0] = rcDest.left + rcBands.right;
        dstX[1][1] = rcDest.right - rcBands.left;
        dstX[2][0] = rcDest.left;
        dstX[2][1] = rcDest.left + rcBands.right;
    }
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 3; col++) {
            DrawPart(pDC, pMemDC, CRect(dstX[col][0], dstY[row], dstX[col][1], dstY[row + 1]),
                     CRect(srcX[col], srcY[row], srcX[col + 1], srcY[row + 1]));
        }
    }
}

void CXTPResourceImage::DrawPart(CDC* pDC, CDC* pSrcDC, const CRect& rcDest, const CRect& rcSrc) const
{
    // Borders of zero size and overlapping borders arrive here as empty or negative rectangles and
    // are skipped.
    if (rcDest.Width() <= 0 || rcDest.Height() <= 0 || rcSrc.Width() <= 0 || rcSrc.Height() <= 0)
        return;
    if (m_bAlpha) {
        CXTPImageManager::AlphaBlend(pDC->m_hDC, rcDest, pSrcDC->m_hDC, rcSrc);
    } else if (rcDest.Size() == rcSrc.Size()) {
        pDC->BitBlt(rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), pSrcDC, rcSrc.left, rcSrc.top, SRCCOPY);
    } else {
        pDC->StretchBlt(rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), pSrcDC, rcSrc.left, rcSrc.top,
                        rcSrc.Width(), rcSrc.Height(), SRCCOPY);
    }
}

void CXTPResourceImage::DrawImageTransparent(CDC* pDC, const CRect& rcDest, const CRect& rcSrc,
                                             const CRect& rcSizingMargins, COLORREF clrTransparent)
{
    if (pDC == nullptr || m_pixels.empty() || rcSrc.Height() < rcSizingMargins.top + rcSizingMargins.bottom)
        return;
    // A colour of -1 means no key, and an alpha image carries its own transparency, so both are
    // drawn directly.
    if (clrTransparent == static_cast<COLORREF>(-1) || m_bAlpha) {
        DrawImageNineGrid(pDC, rcDest, rcSrc, rcSizingMargins);
        return;
    }
    if (rcDest.Width() <= 0 || rcDest.Height() <= 0)
        return;
    HBITMAP hBitmap = ::CreateCompatibleBitmap(pDC->m_hDC, rcDest.Width(), rcDest.Height());
    if (hBitmap == nullptr)
        return;
    CTemporaryDC dc(pDC, hBitmap);
    const CRect rcBuffer(0, 0, rcDest.Width(), rcDest.Height());
    // The background starts in the key colour, so whatever the image leaves uncovered is
    // transparent as well.
    dc.m_dc.FillSolidRect(rcBuffer, clrTransparent);
    DrawImageNineGrid(&dc.m_dc, rcBuffer, rcSrc, rcSizingMargins);
    CXTPImageManager::TransparentBlt(pDC->m_hDC, rcDest, dc.m_dc.m_hDC, rcBuffer, clrTransparent);
}

void CXTPResourceImage::DrawImageEx(CDC* pDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcSizingMargins,
                                    COLORREF clrTransparent, DWORD dwFlags)
{
    if (pDC == nullptr || m_pixels.empty() || rcSrc.Height() < rcSizingMargins.top + rcSizingMargins.bottom)
        return;
    // Flag bit 1 asks for a result that carries alpha; without it the ordinary keyed draw is
    // enough.
    if ((dwFlags & 1) == 0) {
        DrawImageTransparent(pDC, rcDest, rcSrc, rcSizingMargins, clrTransparent);
        return;
    }
    if (m_bAlpha) {
        DrawImageNineGrid(pDC, rcDest, rcSrc, rcSizingMargins);
        return;
    }
    if (rcDest.Width() <= 0 || rcDest.Height() <= 0)
        return;
    LPBYTE pBits = nullptr;
    HBITMAP hSection = CXTPImageManager::Create32BitDIBSection(pDC->m_hDC, rcDest.Width(), rcDest.Height(), &pBits);
    if (hSection == nullptr)
        return;
    CTemporaryDC dc(pDC, hSection);
    const CRect rcBuffer(0, 0, rcDest.Width(), rcDest.Height());
    const BOOL bKeyed = clrTransparent != static_cast<COLORREF>(-1);
    if (bKeyed)
        dc.m_dc.FillSolidRect(rcBuffer, clrTransparent);
    DrawImageNineGrid(&dc.m_dc, rcBuffer, rcSrc, rcSizingMargins);
    ::GdiFlush();
    // A COLORREF has red in the low byte, while a pixel of the section has blue there. RGB(255, 0,
    // 128) is 0x008000FF as a COLORREF and becomes the key 0x00FF0080.
    const DWORD dwKey =
        (GetRValue(clrTransparent) << 16) | (GetGValue(clrTransparent) << 8) | GetBValue(clrTransparent);
    DWORD* pPixel = reinterpret_cast<DWORD*>(pBits);
    const size_t nCount = static_cast<size_t>(rcBuffer.Width()) * rcBuffer.Height();
    // Drawing without alpha leaves the top byte unusable for blending, so it is set here: key
    // pixels become 0, fully transparent, and the others get alpha 255. Without a key every pixel
    // becomes opaque.
    for (size_t i = 0; i < nCount; i++) {
        if (bKeyed && (pPixel[i] & 0x00FFFFFF) == dwKey)
            pPixel[i] = 0;
        else
            pPixel[i] |= 0xFF000000;
    }
    CXTPImageManager::AlphaBlend(pDC->m_hDC, rcDest, dc.m_dc.m_hDC, rcBuffer);
}
