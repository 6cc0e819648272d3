// Drawing of icons and the generated disabled, faded and shadow pictures.
#include "toolkit/foundation/CXTPImageManagerIcon.h"

#include <cmath>
#include <vector>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CBrush.h"
#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerImageList.h"
#include "toolkit/foundation/DAVMake32BitInfo.h"

namespace {
// Luminance 0..1 of straight colour channels.
double Luminance(int r, int g, int b)
{
    // The weights add up to 1000, and 1000 * 255 is the divisor, so white gives 1 and black 0.
    return (299 * r + 587 * g + 114 * b) / 255000.0;
}

// Reaches the pixel functions through their untyped context pointer, so it has to outlive the
// pixel loop. Without bColors the two colours are ignored and the result is grey.
struct DISABLED_COLORS
{
    BOOL bColors;
    COLORREF clrLight;
    COLORREF clrDark;
};

// Sets straight channels b, g, r from the luminance.
void DisabledChannels(BYTE* p, int r, int g, int b, const DISABLED_COLORS& colors)
{
    const double L = Luminance(r, g, b);
    if (colors.bColors) {
        // Luminance 1 gives the light colour, 0 the dark one, and values between mix the two.
        p[0] = static_cast<BYTE>(GetBValue(colors.clrLight) * L + GetBValue(colors.clrDark) * (1 - L));
        p[1] = static_cast<BYTE>(GetGValue(colors.clrLight) * L + GetGValue(colors.clrDark) * (1 - L));
        p[2] = static_cast<BYTE>(GetRValue(colors.clrLight) * L + GetRValue(colors.clrDark) * (1 - L));
    } else {
        // The square root brightens the middle tones: luminance 0.25 becomes 0.5 and so grey 127,
        // while black and white stay as they are.
        const BYTE nGrey = static_cast<BYTE>(255 * std::pow(L, 0.5));
        p[0] = p[1] = p[2] = nGrey;
    }
}

void DisabledAlphaPixel(BYTE* p, const void* pContext)
{
    const int A = p[3];
    if (A == 0)
        return;
    // Luminance needs straight channels, so the premultiplication is undone here and applied again
    // at the end. With A 128 a stored 64 becomes 127. The return above keeps A = 0 out of the
    // division.
    const int b = p[0] * 255 / A, g = p[1] * 255 / A, r = p[2] * 255 / A;
    DisabledChannels(p, r, g, b, *static_cast<const DISABLED_COLORS*>(pContext));
    for (int i = 0; i < 3; i++)
        p[i] = static_cast<BYTE>(p[i] * A / 255);
}

void DisabledMaskedPixel(BYTE* p, const void* pContext)
{
    DisabledChannels(p, p[2], p[1], p[0], *static_cast<const DISABLED_COLORS*>(pContext));
}

void FadedAlphaPixel(BYTE* p, const void*)
{
    const int A = p[3];
    if (A == 0)
        return;
    // In premultiplied form white equals A, so this fades 30 percent towards white and keeps the
    // channel within A: 64 at A 128 becomes 83.
    for (int i = 0; i < 3; i++)
        p[i] = static_cast<BYTE>(p[i] * 0.7 + A * 0.3);
}

void FadedMaskedPixel(BYTE* p, const void*)
{
    const COLORREF clr = CXTPImageManager::LightenColor(RGB(p[2], p[1], p[0]), 0.3);
    p[0] = GetBValue(clr);
    p[1] = GetGValue(clr);
    p[2] = GetRValue(clr);
}

void ShadowAlphaPixel(BYTE* p, const void* pContext)
{
    const COLORREF clr = *static_cast<const COLORREF*>(pContext);
    const int A = p[3];
    // The shadow colour is premultiplied by the pixel's own alpha, which is kept, so the picture's
    // shape and soft edges survive. At A = 0 the channels simply become 0.
    p[0] = static_cast<BYTE>(GetBValue(clr) * A / 255);
    p[1] = static_cast<BYTE>(GetGValue(clr) * A / 255);
    p[2] = static_cast<BYTE>(GetRValue(clr) * A / 255);
}

void ShadowMaskedPixel(BYTE* p, const void* pContext)
{
    const COLORREF clr = *static_cast<const COLORREF*>(pContext);
    p[0] = GetBValue(clr);
    p[1] = GetGValue(clr);
    p[2] = GetRValue(clr);
}

// The 32-bit top-down pixels of a bitmap of w x h, or false.
bool ReadPixels(HDC hDC, HBITMAP hBitmap, int w, int h, std::vector<DWORD>& pixels)
{
    // The negative height asks for rows from the top down. Colour and mask are both read this way,
    // so one index names the same pixel in each.
    BITMAPINFO bmi = DAVMake32BitInfo(w, -h);
    pixels.assign(static_cast<size_t>(w) * h, 0);
    return ::GetDIBits(hDC, hBitmap, 0, h, pixels.data(), &bmi, DIB_RGB_COLORS) == h;
}

bool WritePixels(HDC hDC, HBITMAP hBitmap, int w, int h, const std::vector<DWORD>& pixels)
{
    BITMAPINFO bmi = DAVMake32BitInfo(w, -h);
    return ::SetDIBits(hDC, hBitmap, 0, h, pixels.data(), &bmi, DIB_RGB_COLORS) == h;
}

// A new icon whose colour pixels under black mask pixels went through pfn;
// null when the icon cannot be read.
HICON RecolourIcon(HICON hIcon, CXTPImageManagerIcon::PFNPIXEL pfn, const void* pContext)
{
    ICONINFO info = {};
    if (!::GetIconInfo(hIcon, &info))
        return nullptr;
    HICON hResult = nullptr;
    BITMAP bm = {};
    // An icon without a colour bitmap has nothing to recolour here and ends in a null result.
    if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(bm), &bm) != 0 && bm.bmWidth > 0 &&
        bm.bmHeight > 0) {
        const int w = bm.bmWidth, h = bm.bmHeight;
        HDC hDC = ::CreateCompatibleDC(nullptr);
        std::vector<DWORD> colour, mask;
        if (ReadPixels(hDC, info.hbmColor, w, h, colour) && ReadPixels(hDC, info.hbmMask, w, h, mask)) {
            for (size_t i = 0; i < colour.size(); i++) {
                // A mask pixel of 0 marks a place where the icon covers the background. The others
                // are left alone, because changing their colour would alter what the icon does to
                // the screen there.
                if ((mask[i] & 0x00FFFFFF) == 0)
                    pfn(reinterpret_cast<BYTE*>(&colour[i]), pContext);
            }
            // GetIconInfo handed out copies and CreateIconIndirect copies them again, so the
            // source icon stays unchanged and both bitmaps can be deleted below.
            if (WritePixels(hDC, info.hbmColor, w, h, colour))
                hResult = ::CreateIconIndirect(&info);
        }
        ::DeleteDC(hDC);
    }
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return hResult;
}
} // namespace

CSize CXTPImageManagerIcon::DrawExtent(CSize szIcon) const
{
    if (szIcon.cx == 0)
        szIcon.cx = m_nWidth;
    // A 32 x 24 icon asked for at width 16 gets height 12. With a recorded width of 0 the height
    // stays 0, which avoids a division by zero.
    if (szIcon.cy == 0 && m_nWidth != 0)
        szIcon.cy =
            static_cast<int>(static_cast<UINT>(m_nHeight) * static_cast<UINT>(szIcon.cx) / static_cast<UINT>(m_nWidth));
    return szIcon;
}

void CXTPImageManagerIcon::DrawImage(CDC* pDC, CPoint pt, CXTPImageManagerIconImage& image, CSize szIcon,
                                     COLORREF clrBK, COLORREF clrFG, UINT uiFlags)
{
    if (pDC == nullptr)
        return;
    szIcon = DrawExtent(szIcon);
    // With an image list the picture passed in is ignored and the list entry is drawn instead. Its
    // index is the icon's ID less the list's base command: ID 103 with base 100 draws entry 3.
    if (m_pImageList != nullptr) {
        ::ImageList_DrawEx(m_pImageList->m_hImageList, static_cast<int>(m_nID - m_pImageList->m_nBaseCommand),
                           pDC->m_hDC, pt.x, pt.y, szIcon.cx, szIcon.cy, clrBK, clrFG, uiFlags | ILD_TRANSPARENT);
        return;
    }
    image.Draw(pDC, pt, szIcon, m_bDrawComposited);
}

void CXTPImageManagerIcon::Draw(CDC* pDC, CPoint pt, CSize szIcon)
{
    DrawImage(pDC, pt, m_image[xtpImageNormal], szIcon);
}

void CXTPImageManagerIcon::DrawMono(CDC* pDC, CPoint pt, CXTPImageManagerIconImage& image, CSize szIcon, COLORREF clr)
{
    if (pDC == nullptr || pDC->m_hDC == nullptr || image.IsAlpha())
        return;
    szIcon = DrawExtent(szIcon);
    if (szIcon.cx <= 0 || szIcon.cy <= 0)
        return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, szIcon.cx, szIcon.cy))
        return;
    {
        CDC dc;
        dc.CreateCompatibleDC(pDC);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // Pixels the picture leaves uncovered must be white, since the monochrome drawing below
        // paints the non-white ones.
        dc.FillSolidRect(0, 0, szIcon.cx, szIcon.cy, RGB(255, 255, 255));
        DrawImage(&dc, CPoint(0, 0), image, szIcon);
        // The bitmap has to leave this DC before DrawState uses it, as a bitmap can be selected
        // into just one DC at a time.
        dc.SelectObject(pOld);
    }
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::DrawStateW(pDC->m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(bitmap)), 0, pt.x, pt.y,
                 szIcon.cx, szIcon.cy, DST_BITMAP | DSS_MONO);
    ::DeleteObject(hBrush);
}

void CXTPImageManagerIcon::CreateGeneratedIcon(int nTarget, const CXTPImageManagerIconImage& source, PFNPIXEL pfnAlpha,
                                               PFNPIXEL pfnMasked, const void* pContext)
{
    CXTPImageManagerIconImage temporary;
    temporary.Copy(source);
    // A picture with a bitmap and no icon goes through pfnAlpha pixel by pixel; one with an icon
    // goes through pfnMasked. If pfnMasked is null or the recolouring fails, the slot receives the
    // copy with its colours unchanged.
    if (temporary.GetIcon() == nullptr && temporary.GetBitmap() != nullptr) {
        if (LPBYTE pBits = temporary.GetBits()) {
            const CSize size = temporary.GetExtent();
            const size_t nPixels = static_cast<size_t>(size.cx) * size.cy;
            for (size_t i = 0; i < nPixels; i++)
                pfnAlpha(pBits + i * 4, pContext);
        }
    } else if (temporary.GetIcon() != nullptr && pfnMasked != nullptr) {
        if (HICON hIcon = RecolourIcon(temporary.GetIcon(), pfnMasked, pContext)) {
            // Saved before Attach and set again after it, so the recoloured picture keeps the
            // source's setting.
            const BOOL bUseResources = temporary.IsUseResources();
            temporary.Attach(hIcon);
            temporary.SetUseResources(bUseResources);
        }
    }
    m_image[nTarget].Copy(temporary);
}

void CXTPImageManagerIcon::CreateDisabledIcon(COLORREF clrDisabledLight, COLORREF clrDisabledDark)
{
    // A generated picture is not replaced, so new colours take effect only after Refresh or Clear
    // has emptied the slot.
    if (!m_image[xtpImageDisabledAuto].IsEmpty())
        return;
    const COLORREF clrNone = static_cast<COLORREF>(-1);
    // Both colours must be given; if either is -1 the picture turns grey.
    const DISABLED_COLORS colors = {clrDisabledLight != clrNone && clrDisabledDark != clrNone, clrDisabledLight,
                                    clrDisabledDark};
    CreateGeneratedIcon(xtpImageDisabledAuto, m_image[xtpImageNormal], DisabledAlphaPixel, DisabledMaskedPixel,
                        &colors);
}

void CXTPImageManagerIcon::CreateFadedIcon()
{
    if (!m_image[xtpImageNormal].IsUseResources())
        return;
    // At low resolution the null function makes the faded version of an icon a plain copy, while
    // alpha pictures are still faded.
    CreateGeneratedIcon(xtpImageFaded, m_image[xtpImageNormal], FadedAlphaPixel,
                        CXTPColorManager::IsLowResolution() ? nullptr : FadedMaskedPixel, nullptr);
}

void CXTPImageManagerIcon::CreateShadowIcon()
{
    if (!m_image[xtpImageNormal].IsUseResources())
        return;
    const COLORREF clr31 = DAVGetColorManager()->GetColor(31);
    // Each channel is cut to three quarters, so 160 becomes 120.
    const COLORREF clrShadow = RGB(static_cast<int>(GetRValue(clr31) * 0.75), static_cast<int>(GetGValue(clr31) * 0.75),
                                   static_cast<int>(GetBValue(clr31) * 0.75));
    // The shadow takes the shape of the hot picture, or of the normal one when there is no hot
    // picture. This is why a new hot picture must drop the old shadow.
    CreateGeneratedIcon(xtpImageShadow, GetHotIcon(), ShadowAlphaPixel, ShadowMaskedPixel, &clrShadow);
}
