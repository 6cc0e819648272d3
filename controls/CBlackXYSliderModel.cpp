/*
 * Renders a shaded picture for a point in two ranges and draws it, with a cross-hair in flat mode.
 * Render picks the light colour, reallocates the bitmap when the size changes and shades it block
 * by block, taking base colours from a table if there are colour stops. The point's fractions set
 * the direction of the light and the place of the cross-hair. The table is built only together
 * with a new bitmap, so colour stops must be added before the first Render at a given size.
 */
#include "controls/CBlackXYSliderModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CException.h"

namespace {

int Cap(int v)
{
    return std::clamp(v, 0, 255);
}

int CornerChannel(int x, int y, int cx, int cy)
{
    // The channel is full at its own corner and zero from 255 pixels away: (127, 0) gives pure
    // green, as the other two corners are about 285 away.
    const int d = static_cast<int>(std::sqrt(static_cast<double>((x - cx) * (x - cx) + (y - cy) * (y - cy))));
    return Cap(static_cast<int>(255.0 * std::max(0.0, 1.0 - d / 255.0)));
}

BYTE* AllocateZeroed(size_t nBytes)
{
    BYTE* p = new (std::nothrow) BYTE[nBytes];
    if (p == nullptr)
        AfxThrowMemoryException();
    std::memset(p, 0, nBytes);
    return p;
}

} // namespace

CBlackXYSliderModel::~CBlackXYSliderModel()
{
    delete[] m_pPixels;
    delete[] reinterpret_cast<BYTE*>(m_pHeader);
    delete[] m_pStopTable;
}

void CBlackXYSliderModel::AddColorStop(int x, int y, COLORREF clr)
{
    // The limit matches the fixed array of distances that StopColor fills. The three stop arrays
    // share one index.
    if (m_arrStopColor.GetSize() >= kMaxStops)
        return;
    m_arrStopColor.Add(clr);
    m_arrStopX.Add(x);
    m_arrStopY.Add(y);
}

void CBlackXYSliderModel::StoreXY(int x, int y)
{
    // A range may be reversed, and std::clamp needs the lower bound first. The exact values
    // restart from the clamped integers, so a later drag continues from there.
    m_nX = std::clamp(x, std::min(m_nXMin, m_nXMax), std::max(m_nXMin, m_nXMax));
    m_nY = std::clamp(y, std::min(m_nYMin, m_nYMax), std::max(m_nYMin, m_nYMax));
    m_dX = m_nX;
    m_dY = m_nY;
}

double CBlackXYSliderModel::FractionX() const
{
    return m_nXMax == m_nXMin ? 0.5 : static_cast<double>(m_nX - m_nXMin) / (m_nXMax - m_nXMin);
}

double CBlackXYSliderModel::FractionY() const
{
    return m_nYMax == m_nYMin ? 0.5 : static_cast<double>(m_nY - m_nYMin) / (m_nYMax - m_nYMin);
}

COLORREF CBlackXYSliderModel::TriangleColor(int x, int y)
{
    x = std::clamp(x, 0, 255);
    y = std::clamp(y, 0, 255);
    return RGB(CornerChannel(x, y, 0, 255), CornerChannel(x, y, 127, 0), CornerChannel(x, y, 255, 255));
}

COLORREF CBlackXYSliderModel::StopColor(int x, int y, COLORREF clrBase)
{
    const int n = static_cast<int>(m_arrStopColor.GetSize());
    if (n == 0)
        return clrBase;
    int nSum = 0;
    int nMax = 0;
    for (int i = 0; i < n; ++i) {
        const float dx = static_cast<float>(x - m_arrStopX[i]);
        const float dy = static_cast<float>(y - m_arrStopY[i]);
        m_stopDistances[i] = static_cast<int>(std::sqrt(dy * dy + dx * dx));
        nSum += m_stopDistances[i];
        nMax = std::max(nMax, m_stopDistances[i]);
    }
    // The farthest stop gets weight zero: distances of 10 and 30 give the weights 20/40 and 0, so
    // the nearer stop adds half its colour to the base.
    double r = 0.0, g = 0.0, b = 0.0;
    for (int i = 0; i < n; ++i) {
        // Every stop on this very pixel: they share it equally.
        const double w = nSum == 0 ? 1.0 / n : static_cast<double>(nMax - m_stopDistances[i]) / nSum;
        r += GetRValue(m_arrStopColor[i]) * w;
        g += GetGValue(m_arrStopColor[i]) * w;
        b += GetBValue(m_arrStopColor[i]) * w;
    }
    return RGB(Cap(GetRValue(clrBase) + static_cast<int>(r)), Cap(GetGValue(clrBase) + static_cast<int>(g)),
               Cap(GetBValue(clrBase) + static_cast<int>(b)));
}

COLORREF CBlackXYSliderModel::Shade(double nx, double ny, double nz, COLORREF clrBase) const
{
    // The light swings about 0.87 radians, or 50 degrees, each way from straight ahead. Picture
    // rows grow downwards, so a Y fraction of 0 gives a negative ly and lights the surface from
    // the top.
    const double a = (FractionX() - 0.5) * 1.745329252;
    const double e = (1.0 - FractionY() - 0.5) * 1.745329252;
    const double lx = std::sin(a) * std::cos(e);
    const double ly = -std::sin(e);
    const double lz = std::cos(a) * std::cos(e);

    const double diffuse = std::max(0.0, lx * nx + ly * ny + lz * nz);
    double sx = nx, sy = ny, sz = nz;
    if (m_bSphere) {
        // A flatter normal spreads the highlight.
        sx = nx / 1.5;
        sy = ny / 1.5;
        sz = std::sqrt(std::max(0.0, 1.0 - sx * sx - sy * sy));
    }
    // This is the z part of the light mirrored at the normal: how directly the reflection faces
    // the viewer.
    const double s = std::max(0.0, 2.0 * (sx * lx + sy * ly + sz * lz) * sz - lz);
    double sp = s;
    // Raises s to the sixth power and drops it to zero below 0.01: 0.5 ends at about 0.016, while
    // 0.4 reaches 0.004 and gives no highlight.
    for (int k = 0; k < 5; ++k) {
        sp *= s;
        if (sp < 0.01) {
            sp = 0.0;
            break;
        }
        if (sp > 2.0)
            sp = 2.0;
    }
    const int d = static_cast<int>(diffuse * m_dDiffuse * 256.0);
    const int p = static_cast<int>(sp * m_dHighlight * 256.0);
    // Fixed point with 8 fraction bits: a diffuse of 1.0 at strength 0.6 gives d = 153, so light
    // 151 on base 16 without a highlight is (23103 + 4096) >> 8 = 106.
    auto channel = [&](int light, int high, int base) { return Cap((d * light + p * high + base * 256) >> 8); };
    return RGB(channel(GetRValue(m_clrLight), GetRValue(m_clrHighlight), GetRValue(clrBase)),
               channel(GetGValue(m_clrLight), GetGValue(m_clrHighlight), GetGValue(clrBase)),
               channel(GetBValue(m_clrLight), GetBValue(m_clrHighlight), GetBValue(clrBase)));
}

void CBlackXYSliderModel::BuildStopTable(int nWidth, int nHeight)
{
    delete[] m_pStopTable;
    // Cleared before the allocation, which can throw, so that no pointer to the freed table
    // remains.
    m_pStopTable = nullptr;
    m_nStopWidth = m_nStopHeight = 0;
    m_pStopTable = AllocateZeroed(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * 3);
    m_nStopWidth = nWidth;
    m_nStopHeight = nHeight;
    BYTE* p = m_pStopTable;
    for (int r = 0; r < nHeight; ++r) {
        const int y = static_cast<int>(static_cast<double>(r) / nHeight * 255.0);
        for (int c = 0; c < nWidth; ++c) {
            const int x = static_cast<int>(static_cast<double>(c) / nWidth * 255.0);
            const COLORREF clr = StopColor(x, y, m_clrBackground);
            *p++ = GetRValue(clr);
            *p++ = GetGValue(clr);
            *p++ = GetBValue(clr);
        }
    }
}

void CBlackXYSliderModel::Render(int nWidth, int nHeight)
{
    if (!m_bPicture)
        return;
    if (m_nColorMode == 1)
        m_clrLight = TriangleColor(m_nX, m_nY);
    // The callback's colour replaces the one from colour mode 1.
    if (m_colorCallback)
        m_clrLight = m_colorCallback(m_nX, m_nY);

    const int w = nWidth - 12;
    const int h = nHeight - 12;
    // A pad of 12 pixels or less either way keeps the previous picture.
    if (w <= 0 || h <= 0)
        return;
    if (w != m_nPictureWidth || h != m_nPictureHeight || m_pPixels == nullptr) {
        delete[] m_pPixels;
        delete[] reinterpret_cast<BYTE*>(m_pHeader);
        // Pointers and sizes are reset first and the new size is stored last. If an allocation
        // throws, m_pPixels stays null and the next Render tries again.
        m_pPixels = nullptr;
        m_pHeader = nullptr;
        m_nPictureWidth = m_nPictureHeight = 0;
        m_pHeader = reinterpret_cast<BITMAPINFOHEADER*>(AllocateZeroed(sizeof(BITMAPINFOHEADER)));
        m_pHeader->biSize = sizeof(BITMAPINFOHEADER);
        m_pHeader->biWidth = w;
        m_pHeader->biHeight = h;
        m_pHeader->biPlanes = 1;
        m_pHeader->biBitCount = 32;
        m_pHeader->biCompression = BI_RGB;
        m_pPixels = AllocateZeroed(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        m_nPictureWidth = w;
        m_nPictureHeight = h;
        if (!m_arrStopColor.IsEmpty())
            BuildStopTable(w, h);
    }

    // A pad too small for a sphere still gets a radius of one pixel.
    const int rx = m_bSphere ? std::max(1, w / 2 - 10) : w;
    const int ry = m_bSphere ? std::max(1, h / 2 - 10) : h;
    // A table left over from another size does not fit this bitmap and is ignored.
    const bool bTable = m_pStopTable != nullptr && m_nStopWidth == w && m_nStopHeight == h;
    // One shading serves a block of 2 by 2 pixels, about a quarter of the work; the inner loops
    // cut the block at odd edges.
    for (int i = 0; i < h; i += 2) {
        for (int j = 0; j < w; j += 2) {
            const double nx = static_cast<double>(j - w / 2) / rx;
            const double ny = static_cast<double>(i - h / 2) / ry;
            const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
            COLORREF clrBase = m_clrBackground;
            if (bTable) {
                const BYTE* t = m_pStopTable + (static_cast<size_t>(i) * w + j) * 3;
                clrBase = RGB(t[0], t[1], t[2]);
            }
            COLORREF clr = Shade(nx, ny, nz, clrBase);
            // nz is zero outside the sphere. There, and over the whole flat field, squares of 10
            // pixels alternate 5 percent lighter and darker.
            if (nz == 0.0 || !m_bSphere) {
                const double f = ((i / 10) + (j / 10)) % 2 == 0 ? 1.05 : 0.95;
                clr = RGB(Cap(static_cast<int>(GetRValue(clr) * f)), Cap(static_cast<int>(GetGValue(clr) * f)),
                          Cap(static_cast<int>(GetBValue(clr) * f)));
            }
            for (int di = 0; di < 2 && i + di < h; ++di) {
                // A positive biHeight means a bottom-up bitmap, so the top picture row goes last
                // in memory.
                BYTE* row = m_pPixels + static_cast<size_t>(h - 1 - (i + di)) * w * 4;
                for (int dj = 0; dj < 2 && j + dj < w; ++dj) {
                    BYTE* px = row + static_cast<size_t>(j + dj) * 4;
                    px[0] = GetBValue(clr);
                    px[1] = GetGValue(clr);
                    px[2] = GetRValue(clr);
                    px[3] = 0;
                }
            }
        }
    }
}

COLORREF CBlackXYSliderModel::PicturePixel(int x, int y) const
{
    if (m_pPixels == nullptr || x < 0 || y < 0 || x >= m_nPictureWidth || y >= m_nPictureHeight)
        return RGB(0, 0, 0);
    const BYTE* px = m_pPixels + (static_cast<size_t>(m_nPictureHeight - 1 - y) * m_nPictureWidth + x) * 4;
    return RGB(px[2], px[1], px[0]);
}

void CBlackXYSliderModel::DrawPicture(CDC* pDC, int x, int y) const
{
    if (!m_bPicture || m_pPixels == nullptr || m_pHeader == nullptr)
        return;
    ::SetDIBitsToDevice(pDC->m_hDC, x, y, static_cast<DWORD>(m_nPictureWidth), static_cast<DWORD>(m_nPictureHeight), 0,
                        0, 0, static_cast<UINT>(m_nPictureHeight), m_pPixels,
                        reinterpret_cast<const BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS);
}

void CBlackXYSliderModel::DrawCrossHair(CDC* pDC) const
{
    // The sphere shows the point by its lighting and gets no cross-hair.
    if (m_bSphere || !m_bCrossHair)
        return;
    const float fx = static_cast<float>(FractionX());
    const float fy = static_cast<float>(FractionY());
    const int x = m_rcPad.left + static_cast<int>(static_cast<float>(m_rcPad.Width()) * fx);
    const int y = m_rcPad.top + static_cast<int>(static_cast<float>(m_rcPad.Height()) * fy);
    pDC->FillSolidRect(x, m_rcPad.top, 1, m_rcPad.Height(), RGB(136, 35, 35));
    pDC->FillSolidRect(m_rcPad.left, y, m_rcPad.Width(), 1, RGB(136, 35, 35));
    // Right and bottom edges are exclusive, so the handle is 9 pixels square and centred on the
    // crossing.
    const CRect handle(x - 4, y - 4, x + 5, y + 5);
    pDC->FillSolidRect(&handle, RGB(214, 112, 112));
    pDC->Draw3dRect(&handle, RGB(0, 0, 0), RGB(0, 0, 0));
}
