/*
 * Draws the selector's small shapes and recoloured thumbnails. The shapes go straight to the
 * device context as solid runs, single pixels or a polygon, without anti-aliasing. The greyed and
 * tinted images both pass a per-pixel function to DrawMapped, which applies it to a copy and draws
 * that, so the source image keeps its colours.
 */
#include "controls/SelectorDrawing.h"

#include <algorithm>

#include "imaging/CISImageEx.h"
#include "platform/classlib/CBrush.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CPen.h"

namespace {

int Cap(int v)
{
    return std::clamp(v, 0, 255);
}

// Applies a per-pixel colour change to a 24- or 32-bit copy and draws it.
template <class F>
void DrawMapped(CDC* pDC, const CISImageEx& image, CPoint point, F map)
{
    // Other depths, such as palette images, draw nothing, since the colour functions need three
    // separate channel bytes.
    if (!image.HasPixels() || (image.m_bpp != 24 && image.m_bpp != 32))
        return;
    CISImageEx copy;
    if (copy.CopyFrom(image) != 0 || !copy.HasPixels())
        return;
    const int nStep = copy.m_bpp / 8;
    BYTE* p = copy.GetBits();
    // The pixels are walked as one run, which relies on rows following each other without padding.
    const size_t n = static_cast<size_t>(copy.m_width) * static_cast<size_t>(copy.m_height);
    for (size_t i = 0; i < n; ++i, p += nStep)
        map(p);
    copy.Draw(pDC->m_hDC, point);
}

} // namespace

COLORREF ScaleColor(COLORREF clr, double k)
{
    // Capped at both ends: 200 times 1.5 gives 255, and a negative factor gives 0.
    return RGB(Cap(static_cast<int>(GetRValue(clr) * k)), Cap(static_cast<int>(GetGValue(clr) * k)),
               Cap(static_cast<int>(GetBValue(clr) * k)));
}

COLORREF LightenColor(COLORREF clr, double amount)
{
    return ScaleColor(clr, 1.0 + amount);
}

void DrawDisc(CDC* pDC, CPoint centre, int nDiameter, COLORREF clr)
{
    if (nDiameter <= 0)
        return;
    const double r = nDiameter / 2.0;
    // An odd diameter is centred on the middle of a pixel, an even one on a pixel corner. Around x
    // = 10, diameter 5 covers columns 8 to 12 and diameter 4 covers 8 to 11.
    const double cx = centre.x + (nDiameter % 2 == 0 ? 0.0 : 0.5);
    const double cy = centre.y + (nDiameter % 2 == 0 ? 0.0 : 0.5);
    // Centre minus radius is a whole number for odd and even diameters alike, so the cast loses
    // nothing.
    const int x0 = static_cast<int>(cx - r);
    const int y0 = static_cast<int>(cy - r);
    for (int y = y0; y < y0 + nDiameter; ++y) {
        // One run per row: the pixels whose centres lie inside the circle.
        const double dy = y + 0.5 - cy;
        int left = -1, right = -1;
        for (int x = x0; x < x0 + nDiameter; ++x) {
            const double dx = x + 0.5 - cx;
            if (dx * dx + dy * dy <= r * r) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        // A disc of diameter 5 comes out as rows of 3, 5, 5, 5 and 3 pixels.
        if (left >= 0)
            pDC->FillSolidRect(left, y, right - left + 1, 1, clr);
    }
}

void DrawShadow(CDC* pDC, const CRect& rect, int nDepth)
{
    if (nDepth <= 0)
        return;
    auto darken = [pDC, nDepth](int x, int y, int j) {
        const COLORREF clr = pDC->GetPixel(x, y);
        // GetPixel returns this for a point outside the clipping region, where there is nothing to
        // darken.
        if (clr == CLR_INVALID)
            return;
        // A factor out of 256 that starts at 102, about 40 %. With a depth of 4 the steps outward
        // are 102, 140, 178 and 216.
        const int f = 102 + j * 153 / nDepth;
        pDC->SetPixelV(x, y, RGB(GetRValue(clr) * f / 256, GetGValue(clr) * f / 256, GetBValue(clr) * f / 256));
    };
    // Right band (below the top by the depth), bottom band, and the corner.
    for (int j = 0; j < nDepth; ++j) {
        // Starting lower by the depth makes the shadow look cast down and to the right.
        for (int y = rect.top + nDepth; y < rect.bottom; ++y)
            darken(rect.right + j, y, j);
        for (int x = rect.left + nDepth; x < rect.right; ++x)
            darken(x, rect.bottom + j, j);
    }
    for (int dy = 0; dy < nDepth; ++dy) {
        for (int dx = 0; dx < nDepth; ++dx) {
            // The larger distance continues both bands around the corner without a seam: dx = 1,
            // dy = 3 takes step 3.
            const int j = std::max(dx, dy);
            darken(rect.right + dx, rect.bottom + dy, j);
        }
    }
}

void DrawArrowDown(CDC* pDC, const CRect& rect, COLORREF clr)
{
    const CPoint c = rect.CenterPoint();
    // Each row starts one pixel further right and is two narrower, so the tip ends at c.y + 1.
    for (int row = 0; row < 3; ++row)
        pDC->FillSolidRect(c.x - 2 + row, c.y - 1 + row, 5 - 2 * row, 1, clr);
}

void DrawArrowUp(CDC* pDC, const CRect& rect, COLORREF clr)
{
    const CPoint c = rect.CenterPoint();
    // The same rows stacked upward: the base lies at c.y + 1 and the tip at c.y - 1.
    for (int row = 0; row < 3; ++row)
        pDC->FillSolidRect(c.x - 2 + row, c.y + 1 - row, 5 - 2 * row, 1, clr);
}

void DrawCallout(CDC* pDC, const CRect& rect, int nTail)
{
    const CPoint c = rect.CenterPoint();
    // The tail is 8 pixels long and 8 wide at its base. It reaches outside the rectangle, so the
    // caller has to leave that room.
    const int t = 8;
    // Four corners and three tail points, listed clockwise in every case so that the outline does
    // not cross itself.
    POINT points[7];
    int n = 0;
    switch (nTail) {
    case 0: // tail down, below the box
        points[n++] = {rect.left, rect.top};
        points[n++] = {rect.right, rect.top};
        points[n++] = {rect.right, rect.bottom};
        points[n++] = {c.x + t / 2, rect.bottom};
        points[n++] = {c.x, rect.bottom + t};
        points[n++] = {c.x - t / 2, rect.bottom};
        points[n++] = {rect.left, rect.bottom};
        break;
    case 1: // tail up
        points[n++] = {rect.left, rect.top};
        points[n++] = {c.x - t / 2, rect.top};
        points[n++] = {c.x, rect.top - t};
        points[n++] = {c.x + t / 2, rect.top};
        points[n++] = {rect.right, rect.top};
        points[n++] = {rect.right, rect.bottom};
        points[n++] = {rect.left, rect.bottom};
        break;
    case 2: // tail left
        points[n++] = {rect.left, rect.top};
        points[n++] = {rect.right, rect.top};
        points[n++] = {rect.right, rect.bottom};
        points[n++] = {rect.left, rect.bottom};
        points[n++] = {rect.left, c.y + t / 2};
        points[n++] = {rect.left - t, c.y};
        points[n++] = {rect.left, c.y - t / 2};
        break;
    default: // tail right
        points[n++] = {rect.left, rect.top};
        points[n++] = {rect.right, rect.top};
        points[n++] = {rect.right, c.y - t / 2};
        points[n++] = {rect.right + t, c.y};
        points[n++] = {rect.right, c.y + t / 2};
        points[n++] = {rect.right, rect.bottom};
        points[n++] = {rect.left, rect.bottom};
        break;
    }
    CBrush brush;
    // A COLORREF holds blue in the high byte, so this is red 200, green 185, blue 160, a light
    // tan.
    brush.CreateSolidBrush(0xA0B9C8);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, 0x505050);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(points, n);
    // The old objects go back first, because a pen or brush still selected into a device context
    // must not be deleted.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void DrawGreyedImage(CDC* pDC, const CISImageEx& image, CPoint point)
{
    // Pixels are R, G, B(, A) in the image's layout.
    DrawMapped(pDC, image, point, [](BYTE* p) {
        // The grey is averaged with a fixed bluish tone: (90, 120, 150) has grey 120 and becomes
        // (124, 129, 142). The results stay within a byte without a cap, and an alpha byte is left
        // alone.
        const int g = (p[0] + p[1] + p[2]) / 3;
        p[0] = static_cast<BYTE>((g + 128) / 2);
        p[1] = static_cast<BYTE>((g + 138) / 2);
        p[2] = static_cast<BYTE>((g + 164) / 2);
    });
}

void DrawTintedImage(CDC* pDC, const CISImageEx& image, CPoint point, COLORREF clr, int nAmount)
{
    const int a = std::clamp(nAmount, 0, 255);
    const int c[3] = {GetRValue(clr), GetGValue(clr), GetBValue(clr)};
    DrawMapped(pDC, image, point, [a, c](BYTE* p) {
        // The amount is the weight of the image, so 0 gives nearly the plain colour and 255 nearly
        // the image, half desaturated. With a = 128, a colour channel of 200, grey 100 and a pixel
        // channel of 60, the result is (200 * 127 + 128 * 80) / 256 = 139.
        const int g = (p[0] + p[1] + p[2]) / 3;
        for (int k = 0; k < 3; ++k)
            p[k] = static_cast<BYTE>(Cap((c[k] * (255 - a) + a * ((g + p[k]) / 2)) / 256));
    });
}
