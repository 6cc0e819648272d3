// Blending primitives and bitmap helpers of the image manager.
#include "toolkit/foundation/CXTPImageManager.h"

#include <cstdlib>
#include <cstring>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPCompatibleDC.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/DAVMake32BitInfo.h"

namespace {
// A new 32-bit section with the size of a 32-bit bitmap, whose nSize bytes
// of pixels fill(source, target, nSize) makes from the bitmap's; null when
// either cannot be had.
template <class Fill>
HBITMAP NewSectionFromBitmap(HBITMAP hBitmap, LPBYTE* ppBits, Fill fill)
{
    // Both buffers come from calloc and malloc inside GetBitmapBits, which frees them itself when
    // it fails; after a success they are released here with std::free.
    PBITMAPINFO pInfo = nullptr;
    LPVOID pPixels = nullptr;
    UINT nSize = 0;
    if (!CXTPImageManager::GetBitmapBits(nullptr, hBitmap, pInfo, pPixels, nSize))
        return nullptr;
    void* pBits = nullptr;
    // The info carries a positive height, so the section stores its rows bottom-up as the fetched
    // pixels do, and 32-bit rows have no padding. The nSize bytes therefore match one for one.
    HBITMAP hResult = ::CreateDIBSection(nullptr, pInfo, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hResult != nullptr && pBits != nullptr) {
        fill(static_cast<const BYTE*>(pPixels), static_cast<BYTE*>(pBits), nSize);
        if (ppBits != nullptr)
            *ppBits = static_cast<LPBYTE>(pBits);
    } else if (hResult != nullptr) {
        ::DeleteObject(hResult);
        hResult = nullptr;
    }
    std::free(pInfo);
    std::free(pPixels);
    return hResult;
}

bool IsLayoutRTL(HDC hDC)
{
    return (CXTPDrawHelpers::GetLayout(hDC) & LAYOUT_RTL) != 0;
}

bool Is32BitSection(HBITMAP hBitmap, int cx, int cy)
{
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION for a section but just the smaller BITMAP part for a
    // device-dependent bitmap, so the returned size tells them apart.
    if (::GetObjectW(hBitmap, sizeof(ds), &ds) != sizeof(ds))
        return false;
    return ds.dsBm.bmWidth == cx && ds.dsBm.bmHeight == cy && ds.dsBm.bmPlanes == 1 && ds.dsBm.bmBitsPixel == 32;
}
} // namespace

BOOL CXTPImageManager::AlphaBlend(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc)
{
    CXTPSystemVersion* pVersion = DAVGetSystemVersion();
    if (IsLayoutRTL(hdcDest) && pVersion->IsWin9x())
        return AlphaBlendSoftware(hdcDest, rcDest, hdcSrc, rcSrc);
    CXTPDrawHelpers* pHelpers = DAVGetDrawHelpers();
    // Below Windows 2000 the source must start at 0,0 and the target must not begin above row 0. A
    // source at 16,0, such as the second picture of a strip, goes to the software path there.
    if (pHelpers->m_pfnAlphaBlend != nullptr &&
        (pVersion->IsWin2KOrGreater() || (rcSrc.left == 0 && rcSrc.top == 0 && rcDest.top >= 0))) {
        const BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return pHelpers->m_pfnAlphaBlend(hdcDest, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), hdcSrc,
                                         rcSrc.left, rcSrc.top, rcSrc.Width(), rcSrc.Height(), bf);
    }
    return AlphaBlendSoftware(hdcDest, rcDest, hdcSrc, rcSrc);
}

// Works on three sections of the target's size: the source scaled to fit, the present target
// pixels and the result. The target is written by one final blit, so a failure before it leaves
// the target as it was and returns FALSE. Source pixels must be premultiplied.
BOOL CXTPImageManager::AlphaBlendSoftware(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc)
{
    const int cx = rcDest.Width(), cy = rcDest.Height();
    if (hdcDest == nullptr || hdcSrc == nullptr || cx <= 0 || cy <= 0)
        return FALSE;
    LPBYTE pSrc = nullptr, pDst = nullptr, pOut = nullptr;
    HBITMAP hbmSrc = Create32BitDIBSection(hdcDest, cx, cy, &pSrc);
    HBITMAP hbmDst = Create32BitDIBSection(hdcDest, cx, cy, &pDst);
    HBITMAP hbmOut = Create32BitDIBSection(hdcDest, cx, cy, &pOut);
    BOOL bResult = FALSE;
    if (hbmSrc != nullptr && hbmDst != nullptr && hbmOut != nullptr && Is32BitSection(hbmSrc, cx, cy) &&
        Is32BitSection(hbmDst, cx, cy) && Is32BitSection(hbmOut, cx, cy)) {
        CDC* pDCDest = CDC::FromHandle(hdcDest);
        // These DCs end with the enclosing block, before the bitmaps are deleted below; GDI does
        // not delete a bitmap that is still selected into a DC.
        CXTPCompatibleDC dcSrc(pDCDest, hbmSrc), dcDst(pDCDest, hbmDst), dcOut(pDCDest, hbmOut);
        ::SetLayout(dcSrc.m_hDC, 0);
        ::SetLayout(dcDst.m_hDC, 0);
        ::SetLayout(dcOut.m_hDC, 0);
        ::SetStretchBltMode(dcSrc.m_hDC, COLORONCOLOR);
        if (::StretchBlt(dcSrc.m_hDC, 0, 0, cx, cy, hdcSrc, rcSrc.left, rcSrc.top, rcSrc.Width(), rcSrc.Height(),
                         SRCCOPY) &&
            ::BitBlt(dcDst.m_hDC, 0, 0, cx, cy, hdcDest, rcDest.left, rcDest.top, SRCCOPY)) {
            ::GdiFlush();
            // GDI may batch its calls, so the flush above must come before the section memory is
            // read directly.
            const bool bSrcRTL = IsLayoutRTL(hdcSrc), bDstRTL = IsLayoutRTL(hdcDest);
            for (int y = 0; y < cy; y++) {
                const size_t nRow = static_cast<size_t>(y) * cx;
                for (int x = 0; x < cx; x++) {
                    // For a right-to-left DC the columns are read from the far end: with cx 16, x
                    // 0 takes column 15. All three sections share one row order, so y needs no
                    // such change.
                    const BYTE* s = pSrc + (nRow + (bSrcRTL ? cx - 1 - x : x)) * 4;
                    const BYTE* d = pDst + (nRow + (bDstRTL ? cx - 1 - x : x)) * 4;
                    BYTE* o = pOut + (nRow + x) * 4;
                    for (int i = 0; i < 4; i++) {
                        // Source-over for premultiplied pixels; alpha goes through the same
                        // formula. With s 100, source alpha 128 and d 200 it gives 100 + 200 * 127
                        // / 255 = 199. The clamp catches a source channel larger than its alpha
                        // allows.
                        const int n = s[i] + d[i] * (255 - s[3]) / 255;
                        o[i] = static_cast<BYTE>(n > 255 ? 255 : n);
                    }
                }
            }
            // The columns were put in order above, so NOMIRRORBITMAP keeps a right-to-left target
            // from mirroring them again.
            bResult = ::BitBlt(hdcDest, rcDest.left, rcDest.top, cx, cy, dcOut.m_hDC, 0, 0,
                               SRCCOPY | (bDstRTL ? NOMIRRORBITMAP : 0));
        }
    }
    for (HBITMAP h : {hbmSrc, hbmDst, hbmOut}) {
        if (h != nullptr)
            ::DeleteObject(h);
    }
    return bResult;
}

BOOL CXTPImageManager::TransparentBlt(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc,
                                      UINT clrTransparent)
{
    CXTPDrawHelpers* pHelpers = DAVGetDrawHelpers();
    if (DAVGetSystemVersion()->IsWin2KOrGreater() && pHelpers->m_pfnTransparentBlt != nullptr)
        return pHelpers->m_pfnTransparentBlt(hdcDest, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), hdcSrc,
                                             rcSrc.left, rcSrc.top, rcSrc.Width(), rcSrc.Height(), clrTransparent);
    return TransparentBltSoftware(hdcDest, rcDest, hdcSrc, rcSrc, clrTransparent);
}

// Builds a copy whose transparent pixels are black and a mask that is 1 there and 0 elsewhere.
// ANDing the mask into the target clears the places the picture will fill, and ORing the copy then
// adds it without touching the rest. The AND has to come first, or the picture would mix with the
// old background.
BOOL CXTPImageManager::TransparentBltSoftware(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc,
                                              UINT clrTransparent)
{
    const int cx = rcSrc.Width(), cy = rcSrc.Height();
    if (hdcDest == nullptr || hdcSrc == nullptr || cx <= 0 || cy <= 0)
        return FALSE;
    HBITMAP hbmCopy = ::CreateCompatibleBitmap(hdcDest, cx, cy);
    HBITMAP hbmMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
    BOOL bResult = FALSE;
    if (hbmCopy != nullptr && hbmMask != nullptr) {
        CDC* pDCDest = CDC::FromHandle(hdcDest);
        CXTPCompatibleDC dcCopy(pDCDest, hbmCopy), dcMask(pDCDest, hbmMask);
        ::BitBlt(dcCopy.m_hDC, 0, 0, cx, cy, hdcSrc, rcSrc.left, rcSrc.top, SRCCOPY);
        // Pixels of the transparent colour become 1 in the mask.
        ::SetBkColor(dcCopy.m_hDC, clrTransparent);
        ::BitBlt(dcMask.m_hDC, 0, 0, cx, cy, dcCopy.m_hDC, 0, 0, SRCCOPY);
        // The final OR keeps the target only where the copy is 0, so transparent pixels are
        // blacked out. A mask bit 1 takes the background colour, black, and a 0 takes the text
        // colour, white. A transparent colour of 0 is black already.
        if (clrTransparent != 0) {
            ::SetBkColor(dcCopy.m_hDC, RGB(0, 0, 0));
            ::SetTextColor(dcCopy.m_hDC, RGB(255, 255, 255));
            ::BitBlt(dcCopy.m_hDC, 0, 0, cx, cy, dcMask.m_hDC, 0, 0, SRCAND);
        }
        // Now a mask bit 1 must turn white, which keeps the target under AND, and a 0 black, which
        // clears it. The old colours are put back afterwards because the DC is the caller's.
        const COLORREF clrOldBack = ::SetBkColor(hdcDest, RGB(255, 255, 255));
        const COLORREF clrOldText = ::SetTextColor(hdcDest, RGB(0, 0, 0));
        if (rcDest.Width() == cx && rcDest.Height() == cy) {
            ::BitBlt(hdcDest, rcDest.left, rcDest.top, cx, cy, dcMask.m_hDC, 0, 0, SRCAND);
            bResult = ::BitBlt(hdcDest, rcDest.left, rcDest.top, cx, cy, dcCopy.m_hDC, 0, 0, SRCPAINT);
        } else {
            ::StretchBlt(hdcDest, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), dcMask.m_hDC, 0, 0, cx, cy,
                         SRCAND);
            bResult = ::StretchBlt(hdcDest, rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), dcCopy.m_hDC, 0,
                                   0, cx, cy, SRCPAINT);
        }
        ::SetBkColor(hdcDest, clrOldBack);
        ::SetTextColor(hdcDest, clrOldText);
    }
    if (hbmCopy != nullptr)
        ::DeleteObject(hbmCopy);
    if (hbmMask != nullptr)
        ::DeleteObject(hbmMask);
    return bResult;
}

BOOL CXTPImageManager::DrawAlphaBitmap(CDC* pDC, HBITMAP hBitmap, CPoint ptDest, CSize szDest, CPoint ptSrc,
                                       CSize szSrc)
{
    if (pDC == nullptr || pDC->m_hDC == nullptr || hBitmap == nullptr)
        return FALSE;
    // A source size of 0,0 stands for the target size, so the picture is drawn unscaled.
    if (szSrc.cx == 0 && szSrc.cy == 0)
        szSrc = szDest;
    CXTPCompatibleDC dc(pDC, hBitmap);
    if (dc.m_hDC == nullptr)
        return FALSE;
    return AlphaBlend(pDC->m_hDC, CRect(ptDest, szDest), dc.m_hDC, CRect(ptSrc, szSrc));
}

// Gives an icon an alpha channel by drawing it over a key colour: pixels still in that colour
// afterwards become transparent, the others opaque, and the result goes through AlphaBlend. A
// negative width draws the icon mirrored.
void CXTPImageManager::DrawIconComposited(CDC* pDC, CPoint pt, CSize szIcon, HICON hIcon)
{
    if (pDC == nullptr || pDC->m_hDC == nullptr || hIcon == nullptr)
        return;
    const int cx = std::abs(szIcon.cx), cy = szIcon.cy;
    if (cx == 0 || cy <= 0)
        return;
    // The rectangle is made left to right again for the blend. With pt.x 100 and width -16 it
    // spans 84 to 100, while DrawIconEx below starts at column 16 and draws leftwards.
    const CRect rc = szIcon.cx < 0 ? CRect(pt.x + szIcon.cx, pt.y, pt.x, pt.y + cy) : CRect(pt, szIcon);
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = Create32BitDIBSection(pDC->m_hDC, cx, cy, &pBits);
    if (hBitmap == nullptr)
        return;
    {
        CXTPCompatibleDC dc(pDC, hBitmap);
        const COLORREF clrKey = RGB(255, 0, 255);
        HBRUSH hBrush = ::CreateSolidBrush(clrKey);
        const RECT rcFill = {0, 0, cx, cy};
        ::FillRect(dc.m_hDC, &rcFill, hBrush);
        ::DeleteObject(hBrush);
        ::DrawIconEx(dc.m_hDC, szIcon.cx < 0 ? cx : 0, 0, hIcon, szIcon.cx, cy, 0, nullptr, DI_NORMAL);
        ::GdiFlush();
        DWORD* pPixel = reinterpret_cast<DWORD*>(pBits);
        // Key pixels lose their colour as well as their alpha, since the blend adds source
        // channels unscaled and would otherwise tint the target. At alpha 255 the other pixels
        // already count as premultiplied.
        for (size_t i = 0, n = static_cast<size_t>(cx) * cy; i < n; i++)
            pPixel[i] = (pPixel[i] & 0x00FFFFFF) == 0x00FF00FF ? 0 : (pPixel[i] | 0xFF000000);
        AlphaBlend(pDC->m_hDC, rc, dc.m_hDC, CRect(0, 0, cx, cy));
    }
    ::DeleteObject(hBitmap);
}

// Returns a new icon that the caller must destroy, also when the width already fits and the icon
// is merely copied. Height follows width: 32 x 16 at width 48 becomes 48 x 24.
HICON CXTPImageManager::ScaleIcon(HICON hIcon, CSize szIcon, int nWidth)
{
    if (hIcon == nullptr || nWidth == 0 || (szIcon.cx == 0 && szIcon.cy == 0))
        return nullptr;
    if (nWidth == szIcon.cx)
        return ::CopyIcon(hIcon);
    if (szIcon.cx == 0)
        return nullptr;
    const int nHeight = ::MulDiv(szIcon.cy, nWidth, szIcon.cx);
    HIMAGELIST hImageList = ::ImageList_Create(nWidth, nHeight, ILC_COLOR32 | ILC_MASK, 1, 1);
    if (hImageList == nullptr)
        return nullptr;
    HICON hResult = nullptr;
    if (::ImageList_ReplaceIcon(hImageList, -1, hIcon) >= 0)
        hResult = ::ImageList_GetIcon(hImageList, 0, ILD_NORMAL);
    ::ImageList_Destroy(hImageList);
    return hResult;
}

CSize CXTPImageManager::GetIconSize(HICON hIcon)
{
    if (hIcon == nullptr)
        return CSize(0, 0);
    ICONINFO info = {};
    if (!::GetIconInfo(hIcon, &info))
        return CSize(0, 0);
    CSize size(0, 0);
    BITMAP bm = {};
    // Without a colour bitmap the mask holds the AND and XOR halves one above the other, so a 32 x
    // 64 mask means a 32 x 32 icon.
    if (info.hbmMask != nullptr && ::GetObjectW(info.hbmMask, sizeof(bm), &bm) != 0)
        size = CSize(bm.bmWidth, info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return size;
}

BOOL CXTPImageManager::IsAlphaIconsSupported()
{
    return HIWORD(DAVGetSystemVersion()->GetComCtlVersion()) > 5;
}

BOOL CXTPImageManager::IsAlphaIcon(HICON hIcon)
{
    if (hIcon == nullptr)
        return FALSE;
    if (!IsAlphaIconsSupported() && !DAVGetSystemVersion()->IsWinXPOrGreater())
        return FALSE;
    ICONINFO info = {};
    if (!::GetIconInfo(hIcon, &info))
        return FALSE;
    // PreMultiplyBitmap sets the flag to 1 on a nonzero alpha and otherwise leaves it alone, so it
    // has to start at another value. The converted bitmap is a by-product and is deleted at once.
    int nAlpha = -1;
    BITMAP bm = {};
    if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(bm), &bm) != 0 && bm.bmBitsPixel == 32) {
        if (HBITMAP hCopy = PreMultiplyBitmap(info.hbmColor, &nAlpha))
            ::DeleteObject(hCopy);
    }
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return nAlpha == 1;
}

COLORREF CXTPImageManager::LightenColor(COLORREF clr, double dFactor)
{
    // Moves a channel towards 255 by the given share, truncated: 100 with 0.3 gives 146. The
    // factor must lie in 0..1, where 0 keeps the colour and 1 gives white.
    auto lighten = [dFactor](int n) { return static_cast<int>(n * (1 - dFactor) + 255 * dFactor); };
    return RGB(lighten(GetRValue(clr)), lighten(GetGValue(clr)), lighten(GetBValue(clr)));
}

// The pixels belong to the bitmap and are gone once it is deleted. A size that is not positive
// returns null without touching *ppBits.
HBITMAP CXTPImageManager::Create32BitDIBSection(HDC hDC, int cx, int cy, LPBYTE* ppBits)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    BITMAPINFO bmi = DAVMake32BitInfo(cx, cy);
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap != nullptr && pBits == nullptr) {
        ::DeleteObject(hBitmap);
        return nullptr;
    }
    if (ppBits != nullptr)
        *ppBits = static_cast<LPBYTE>(pBits);
    return hBitmap;
}

// On TRUE the caller owns pBitmapInfo and pBits and releases both with std::free; on FALSE they
// are null and nSize is 0. The bitmap must not be selected into a DC, as GetDIBits requires.
BOOL CXTPImageManager::GetBitmapBits(HDC hDC, HBITMAP hBitmap, PBITMAPINFO& pBitmapInfo, LPVOID& pBits, UINT& nSize)
{
    pBitmapInfo = nullptr;
    pBits = nullptr;
    nSize = 0;
    BITMAP bm = {};
    if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0 || bm.bmBitsPixel != 32 || bm.bmWidth <= 0 ||
        bm.bmHeight == 0)
        return FALSE;
    const int cy = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    // Multiplied in 64 bits so that the limit check sees the true size; 16 x 16 is 1024 bytes.
    const ULONGLONG nBytes = static_cast<ULONGLONG>(bm.bmWidth) * cy * 4;
    if (nBytes > 0x7FFFFFFF)
        return FALSE;
    PBITMAPINFO pInfo = static_cast<PBITMAPINFO>(std::calloc(1, sizeof(BITMAPINFOHEADER) + 3 * sizeof(RGBQUAD)));
    LPVOID pPixels = std::malloc(static_cast<size_t>(nBytes));
    if (pInfo == nullptr || pPixels == nullptr) {
        std::free(pInfo);
        std::free(pPixels);
        return FALSE;
    }
    pInfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    pInfo->bmiHeader.biWidth = bm.bmWidth;
    pInfo->bmiHeader.biHeight = cy;
    pInfo->bmiHeader.biPlanes = 1;
    pInfo->bmiHeader.biBitCount = 32;
    pInfo->bmiHeader.biCompression = BI_RGB;
    pInfo->bmiHeader.biSizeImage = static_cast<DWORD>(nBytes);
    HDC hScreen = hDC != nullptr ? nullptr : ::GetDC(nullptr);
    const int nLines = ::GetDIBits(hDC != nullptr ? hDC : hScreen, hBitmap, 0, cy, pPixels, pInfo, DIB_RGB_COLORS);
    if (hScreen != nullptr)
        ::ReleaseDC(nullptr, hScreen);
    if (nLines != cy) {
        std::free(pInfo);
        std::free(pPixels);
        return FALSE;
    }
    pBitmapInfo = pInfo;
    pBits = pPixels;
    nSize = static_cast<UINT>(nBytes);
    return TRUE;
}

HBITMAP CXTPImageManager::CopyAlphaBitmap(HBITMAP hBitmap, LPBYTE* ppBits)
{
    return NewSectionFromBitmap(hBitmap, ppBits, [](const BYTE* s, BYTE* d, UINT nSize) { std::memcpy(d, s, nSize); });
}

// The new bitmap belongs to the caller. The flag is raised to 1 when some alpha is nonzero and
// never reset, so the caller initialises it. The input must have straight colours: premultiplying
// twice makes translucent pixels too dark.
HBITMAP CXTPImageManager::PreMultiplyBitmap(HBITMAP hBitmap, int* pbAlpha, LPBYTE* ppBits)
{
    return NewSectionFromBitmap(hBitmap, ppBits, [pbAlpha](const BYTE* s, BYTE* d, UINT nSize) {
        for (UINT i = 0; i < nSize; i += 4) {
            const int A = s[i + 3];
            if (A != 0 && pbAlpha != nullptr)
                *pbAlpha = 1;
            // With alpha 128 a channel of 200 becomes 100; with alpha 0 all three become 0.
            d[i] = static_cast<BYTE>(s[i] * A / 255);
            d[i + 1] = static_cast<BYTE>(s[i + 1] * A / 255);
            d[i + 2] = static_cast<BYTE>(s[i + 2] * A / 255);
            d[i + 3] = static_cast<BYTE>(A);
        }
    });
}
