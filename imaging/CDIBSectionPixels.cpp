// Per-pixel operations of CDIBSection: fills, alpha and channel transfers,
// cropping, colour counting, the checkerboard, sharpening and detail boost.
#include "imaging/CDIBSection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "imaging/CLaplacePyramid.h"

namespace {

// A null pointer gives false, so callers can pass a source picture on without testing it first.
bool HasPicture(const CDIBSection* bmp)
{
    return bmp != nullptr && !bmp->m_bEmpty && bmp->m_pBits != nullptr && bmp->m_nWidth > 0 && bmp->m_nHeight > 0;
}

size_t PixelCount(const CDIBSection& bmp)
{
    return static_cast<size_t>(bmp.m_nWidth) * static_cast<size_t>(bmp.m_nHeight);
}

// Pixels take 4 bytes and rows have no padding. y counts rows in memory, where row 0 is the bottom
// of the picture. The offset is formed in size_t so that a large picture does not overflow int.
inline BYTE* PixelAt(const CDIBSection& bmp, int x, int y)
{
    return bmp.m_pBits + (static_cast<size_t>(y) * bmp.m_nWidth + x) * 4;
}

// With opaque false the alpha bytes keep their old values.
void FillBGR(CDIBSection& bmp, COLORREF color, bool opaque)
{
    const BYTE b = GetBValue(color);
    const BYTE g = GetGValue(color);
    const BYTE r = GetRValue(color);
    BYTE* p = bmp.m_pBits;
    for (size_t n = PixelCount(bmp); n > 0; --n, p += 4) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
        if (opaque)
            p[3] = 255;
    }
}

} // namespace

void CDIBSection::FillColor(COLORREF color)
{
    // ForgetRuns comes before the guard in each method here that writes pixels, so it runs even
    // when the call then changes nothing. The two const methods leave it out.
    ForgetRuns();
    if (HasPicture(this))
        FillBGR(*this, color, false);
}

void CDIBSection::FillOpaque(COLORREF color)
{
    ForgetRuns();
    if (HasPicture(this))
        FillBGR(*this, color, true);
}

void CDIBSection::SetAlpha(int value)
{
    ForgetRuns();
    if (!HasPicture(this))
        return;
    // Only the low 8 bits count: 256 gives 0 and -1 gives 255.
    const BYTE a = static_cast<BYTE>(value & 0xFF);
    BYTE* p = m_pBits + 3;
    for (size_t n = PixelCount(*this); n > 0; --n, p += 4)
        *p = a;
}

void CDIBSection::SetAlphaFromPlane(const BYTE* pPlane)
{
    ForgetRuns();
    if (!HasPicture(this) || pPlane == nullptr)
        return;
    // The plane is top-down: its first row is the picture's top row.
    for (int i = 0; i < m_nHeight; ++i) {
        // Memory rows run bottom up, so the plane is read from its last row: with a height of 3,
        // memory row 0 takes plane row 2.
        const BYTE* s = pPlane + static_cast<size_t>(m_nHeight - 1 - i) * m_nWidth;
        BYTE* d = PixelAt(*this, 0, i) + 3;
        for (int x = 0; x < m_nWidth; ++x, d += 4)
            *d = s[x];
    }
}

void CDIBSection::SubtractAlphaFrom(const CDIBSection* pSource, int x, int y)
{
    ForgetRuns();
    if (!HasPicture(this) || !HasPicture(pSource))
        return;
    // The overlap is clipped in long long, since x plus the source width could overflow int. With
    // x = -10, a source 50 wide and a target 100 wide, columns 0 to 39 change and the source is
    // read from its column 10. y counts memory rows.
    const long long x0 = std::max(x, 0);
    const long long y0 = std::max(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + pSource->m_nWidth, m_nWidth);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + pSource->m_nHeight, m_nHeight);
    for (long long j = y0; j < y1; ++j) {
        BYTE* d = PixelAt(*this, static_cast<int>(x0), static_cast<int>(j)) + 3;
        const BYTE* s = PixelAt(*pSource, static_cast<int>(x0 - x), static_cast<int>(j - y)) + 3;
        for (long long i = x0; i < x1; ++i, d += 4, s += 4)
            *d = static_cast<BYTE>(*d > *s ? *d - *s : 0);
    }
}

// The plane is filled in memory order, bottom row first, unlike the top-down plane of
// SetAlphaFromPlane. It needs room for width x height bytes.
void CDIBSection::GetChannel(BYTE* pPlane, int index) const
{
    // Any other index would read the next pixel's bytes, past the end at the last one.
    if (!HasPicture(this) || pPlane == nullptr || index < 0 || index > 3)
        return;
    const BYTE* s = m_pBits + index;
    const size_t count = PixelCount(*this);
    for (size_t n = 0; n < count; ++n, s += 4)
        pPlane[n] = *s;
}

void CDIBSection::SetChannel(const BYTE* pPlane, int index)
{
    ForgetRuns();
    if (!HasPicture(this) || pPlane == nullptr || index < 0 || index > 3)
        return;
    BYTE* d = m_pBits + index;
    const size_t count = PixelCount(*this);
    for (size_t n = 0; n < count; ++n, d += 4)
        *d = pPlane[n];
}

int CDIBSection::CountPixelsOfColor(COLORREF color) const
{
    if (!HasPicture(this))
        return 0;
    const BYTE b = GetBValue(color);
    const BYTE g = GetGValue(color);
    const BYTE r = GetRValue(color);
    int count = 0;
    const BYTE* p = m_pBits;
    // Alpha is not compared, so a transparent pixel of this colour counts too.
    for (size_t n = PixelCount(*this); n > 0; --n, p += 4) {
        if (p[0] == b && p[1] == g && p[2] == r)
            ++count;
    }
    return count;
}

// A remainder of the division starts a further cell: 100 pixels in 8 columns give cells of 12, and
// pixels 96 to 99 form a ninth.
void CDIBSection::FillChecker(int columns, int rows)
{
    ForgetRuns();
    if (!HasPicture(this) || columns <= 0 || rows <= 0)
        return;
    // More cells than pixels: every pixel is a cell of its own.
    const int cellWidth = std::max(m_nWidth / columns, 1);
    const int cellHeight = std::max(m_nHeight / rows, 1);
    for (int r = 0; r < m_nHeight; ++r) {
        const int cy = r / cellHeight;
        BYTE* p = PixelAt(*this, 0, r);
        for (int x = 0; x < m_nWidth; ++x, p += 4) {
            const BYTE grey = ((x / cellWidth + cy) % 2 == 0) ? 240 : 200;
            p[0] = p[1] = p[2] = grey;
        }
    }
}

// rect counts rows from the picture's top and is normalized in place, so the caller sees that
// change but not the clipping. An area wholly outside the source leaves this picture's pixels as
// they were.
void CDIBSection::CropFrom(const CDIBSection* pSource, CRect& rect)
{
    ForgetRuns();
    if (!HasPicture(pSource))
        return;
    CDIBSection copy;
    // Create below resizes this picture before the rows are copied, so a crop from itself has to
    // read from a copy taken first.
    if (pSource == this) {
        copy.CopyFrom(this);
        pSource = &copy;
    }
    rect.NormalizeRect();
    const int left = std::max<int>(rect.left, 0);
    const int top = std::max<int>(rect.top, 0);
    const int right = std::min<int>(rect.right, pSource->m_nWidth);
    const int bottom = std::min<int>(rect.bottom, pSource->m_nHeight);
    const int width = right - left;
    const int height = bottom - top;
    if (width <= 0 || height <= 0)
        return;
    Create(width, height);
    // Picture row `bottom - 1` is the lowest row of the area, memory row 0 here.
    const int firstRow = pSource->m_nHeight - bottom;
    // For a source 100 high and rect rows 10 to 30, height is 20 and firstRow is 70, so memory
    // rows 70 to 89 are copied.
    for (int j = 0; j < height; ++j)
        std::memcpy(PixelAt(*this, 0, j), PixelAt(*pSource, left, firstRow + j), static_cast<size_t>(width) * 4);
}

void CDIBSection::Sharpen(int amount)
{
    ForgetRuns();
    if (m_pBits == nullptr || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    // k runs from 0 to 0.5 and weighs how far eight times the centre exceeds the sum of its
    // neighbours. At amount 100, a centre of 100 among neighbours of 90 becomes 100 + (800 - 720)
    // * 0.5 = 140; a flat area does not change.
    const double k = std::clamp(amount, 0, 100) * 0.005;
    const size_t bytes = PixelCount(*this) * 4;
    // Results go to a separate buffer because later pixels still need the old values of their
    // neighbours. If it cannot be had, the exception leaves before a pixel has changed.
    BYTE* out = static_cast<BYTE*>(std::malloc(bytes));
    if (out == nullptr)
        AfxThrowMemoryException();
    const int w = m_nWidth;
    const int h = m_nHeight;
    for (int y = 0; y < h; ++y) {
        // Beyond an edge the nearest row or column stands in.
        const int rows[3] = {std::max(y - 1, 0), y, std::min(y + 1, h - 1)};
        for (int x = 0; x < w; ++x) {
            const int cols[3] = {std::max(x - 1, 0), x, std::min(x + 1, w - 1)};
            const BYTE* centre = PixelAt(*this, x, y);
            BYTE* d = out + (static_cast<size_t>(y) * w + x) * 4;
            int n[3] = {0, 0, 0};
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    if (i == 1 && j == 1)
                        continue;
                    const BYTE* p = PixelAt(*this, cols[i], rows[j]);
                    n[0] += p[0];
                    n[1] += p[1];
                    n[2] += p[2];
                }
            }
            for (int c = 0; c < 3; ++c) {
                const int cv = centre[c];
                const double v = std::clamp(cv - (n[c] - 8.0 * cv) * k, 0.0, 255.0);
                d[c] = static_cast<BYTE>(std::trunc(v));
            }
            d[3] = centre[3];
        }
    }
    std::memcpy(m_pBits, out, bytes);
    std::free(out);
}

void CDIBSection::BoostDetail(int amount)
{
    ForgetRuns();
    if (m_pBits == nullptr || m_nWidth < 10 || m_nHeight < 10)
        return;
    // The factor runs from 1.0 to 2.25; amount 40 gives 1.5.
    const double factor = std::clamp(amount, 0, 100) / 80.0 + 1.0;
    CLaplacePyramid pyramid;
    pyramid.BuildFrom32(m_pBits, m_nWidth, m_nHeight, 10);
    short* level = pyramid.GetLevelData(0);
    if (level != nullptr) {
        int width = 0;
        int height = 0;
        pyramid.GetLevelSize(0, width, height);
        const size_t samples = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
        // Only level 0 is scaled, and this has to happen before Collapse puts the levels together.
        // Truncation goes toward zero: -3 times 1.5 is -4.5 and becomes -4.
        for (size_t i = 0; i < samples; ++i)
            level[i] = static_cast<short>(std::trunc(level[i] * factor));
    }
    pyramid.Collapse();
    pyramid.WriteLevel0To32(m_pBits, m_nWidth, m_nHeight);
    pyramid.FreeLevels();
}
