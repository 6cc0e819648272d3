/*
 * Bends a picture through a displacement field: each display pixel shows the source picture at its
 * own position plus its field entry. The loaders fill m_source and end in LoadCommon, which copies
 * it to the display, clears the field and takes in a stored map. Strokes run through PushStroke to
 * ApplyDab, which changes field and display together under the brush, while RenderAll rebuilds the
 * whole display. Source, display and field must keep the same size, so ChangeQuality replaces all
 * three.
 */
#include "effects/CLiquifyWnd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "objects/CDrawObject.h"

namespace {

// Points further out than this are far off any picture; keeping dab centres
// within it keeps the clipping arithmetic inside int.
const int kFarAway = 1 << 24;

// Brush weight by squared distance from the centre, in 250 steps. The square root turns the index
// back into a distance, the cosine falls from 1 at the centre towards 0 at the rim, and the power
// 0.7 lifts the values between. Index 0 gives 1.0; index 62, about half the radius out, gives
// about 0.62.
const std::array<double, CLiquifyWnd::kFalloffSize>& FalloffTable()
{
    static const std::array<double, CLiquifyWnd::kFalloffSize> table = [] {
        std::array<double, CLiquifyWnd::kFalloffSize> t{};
        for (int k = 0; k < CLiquifyWnd::kFalloffSize; ++k)
            t[static_cast<size_t>(k)] =
                std::pow((std::cos(std::sqrt(k / 250.0) * 3.14159265358979) + 1.0) * 0.5, 0.7);
        return t;
    }();
    return table;
}

BYTE* PixelAt(CDIBSection2& picture, int x, int y)
{
    // Rows follow each other without padding, since a pixel takes four bytes.
    return picture.m_pBits + (static_cast<size_t>(y) * picture.m_nWidth + x) * 4;
}

int ClampFar(double value)
{
    // Casting a NaN, an infinity or a value outside int is undefined in C++, so the value is made
    // finite and cut to the limit before the cast.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(value, -static_cast<double>(kFarAway), static_cast<double>(kFarAway)));
}

} // namespace

double CLiquifyWnd::Falloff(int k)
{
    return k >= 0 && k < kFalloffSize ? FalloffTable()[static_cast<size_t>(k)] : 0.0;
}

CLiquifyWnd::Vec CLiquifyWnd::SampleField(double fx, double fy) const
{
    // Written as a negated test so that a NaN fails it too. Leaving out the last column and the
    // top row guarantees that the neighbours read below exist, and an empty field never gets past
    // this line.
    if (!(fx >= 0.0 && fy >= 0.0 && fx < m_fieldWidth - 1 && fy < m_fieldHeight - 1))
        return {0.0f, 0.0f};
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double wx = fx - x0;
    const double wy = fy - y0;
    const Vec* e00 = m_field.data() + static_cast<size_t>(y0) * m_fieldWidth + x0;
    const Vec* e01 = e00 + m_fieldWidth;
    auto mix = [&](float Vec::*part) {
        const double low = e00[0].*part + (e00[1].*part - e00[0].*part) * wx;
        const double high = e01[0].*part + (e01[1].*part - e01[0].*part) * wx;
        return static_cast<float>(low + (high - low) * wy);
    };
    return {mix(&Vec::dx), mix(&Vec::dy)};
}

DWORD CLiquifyWnd::SampleSource(double fx, double fy) const
{
    const int width = m_source.m_nWidth;
    const int height = m_source.m_nHeight;
    if (m_source.m_bEmpty || width <= 0 || height <= 0)
        return 0;
    // A point beyond the edge reads the edge: only the weights need it near.
    fx = std::isfinite(fx) ? std::clamp(fx, -1.0, static_cast<double>(width)) : 0.0;
    fy = std::isfinite(fy) ? std::clamp(fy, -1.0, static_cast<double>(height)) : 0.0;
    const int xt = static_cast<int>(fx);
    const int yt = static_cast<int>(fy);
    const double wx = fx - xt;
    const double wy = fy - yt;
    const int xa = std::clamp(xt, 0, width - 1);
    // On the last column both neighbours become the same pixel: with width 100, fx 99 gives xa 99,
    // and xb 100 is cut back to 99.
    const int xb = std::clamp(xt + 1, 0, width - 1);
    const int ya = std::clamp(yt, 0, height - 1);
    const int yb = std::clamp(yt + 1, 0, height - 1);
    const BYTE* bits = m_source.m_pBits;
    const BYTE* p00 = bits + (static_cast<size_t>(ya) * width + xa) * 4;
    const BYTE* p10 = bits + (static_cast<size_t>(ya) * width + xb) * 4;
    const BYTE* p01 = bits + (static_cast<size_t>(yb) * width + xa) * 4;
    const BYTE* p11 = bits + (static_cast<size_t>(yb) * width + xb) * 4;
    DWORD result = 0;
    for (int c = 0; c < 4; ++c) {
        const double low = p00[c] + (p10[c] - p00[c]) * wx;
        const double high = p01[c] + (p11[c] - p01[c]) * wx;
        const double value = std::clamp(low + (high - low) * wy, 0.0, 255.0);
        // Channel c lands in bits 8 * c, which on little-endian Windows is the byte order of the
        // bitmap, so callers store the result as a whole pixel.
        result |= static_cast<DWORD>(static_cast<BYTE>(value)) << (8 * c);
    }
    return result;
}

// Takes its size from m_source, which must be in place first; an empty source gives an empty
// field. The scratch field has a fixed side of 501, enough for offsets -250..250 whatever the
// picture size. The last call builds the falloff table before the first dab needs it.
void CLiquifyWnd::ResetField()
{
    m_fieldWidth = m_source.m_bEmpty ? 0 : m_source.m_nWidth;
    m_fieldHeight = m_source.m_bEmpty ? 0 : m_source.m_nHeight;
    m_field.assign(static_cast<size_t>(m_fieldWidth) * m_fieldHeight, Vec{0.0f, 0.0f});
    m_scratch.assign(static_cast<size_t>(kScratchSide) * kScratchSide, Vec{0.0f, 0.0f});
    FalloffTable();
}

void CLiquifyWnd::RenderAll()
{
    const int width = m_fieldWidth;
    const int height = m_fieldHeight;
    // One index serves all three buffers below, so sizes that disagree must end the call here.
    if (m_display.m_bEmpty || m_source.m_bEmpty || m_display.m_nWidth != width || m_display.m_nHeight != height ||
        m_source.m_nWidth != width || m_source.m_nHeight != height)
        return;
    const DWORD* source = reinterpret_cast<const DWORD*>(m_source.m_pBits);
    DWORD* display = reinterpret_cast<DWORD*>(m_display.m_pBits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t index = static_cast<size_t>(y) * width + x;
            // At a whole point the field reads its own entry, zero on the
            // last column and the top row.
            const Vec v = (x < width - 1 && y < height - 1) ? m_field[index] : Vec{0.0f, 0.0f};
            // A zero entry copies the pixel: sampling at a whole point would give the same value
            // with more work.
            display[index] = (v.dx != 0.0f || v.dy != 0.0f) ? SampleSource(x + v.dx, y + v.dy) : source[index];
        }
    }
    Redraw();
}

// Applies one dab centred on a picture point. New entries go to m_scratch first, because
// SampleField reads neighbours that a direct write would already have changed. Only the push tool
// uses vx and vy. A dab counts even when it misses the picture.
void CLiquifyWnd::ApplyDab(int cx, int cy, double vx, double vy)
{
    const int width = m_fieldWidth;
    const int height = m_fieldHeight;
    const int r = m_brushSize;
    ++m_dabCount;
    if (width <= 0 || height <= 0 || r <= 0 || m_display.m_nWidth != width || m_display.m_nHeight != height)
        return;
    cx = std::clamp(cx, -kFarAway, kFarAway);
    cy = std::clamp(cy, -kFarAway, kFarAway);
    // The offsets are cut to the picture: with radius 30 and height 100, cy 5 starts at -5 (row 0)
    // and cy 95 ends at 4 (row 99). A cy of -50 gives 50..30, an empty range, and the dab ends.
    const int iFirst = -std::min(cy, r);
    const int iLast = cy + r >= height ? height - cy - 1 : r;
    const int jFirst = -std::min(cx, r);
    const int jLast = cx + r >= width ? width - cx - 1 : r;
    if (iFirst > iLast || jFirst > jLast)
        return;
    const double s = m_brushStrength;
    const double g = 0.2 * r;
    const int rr = r * r;
    const auto& falloff = FalloffTable();
    DWORD* display = reinterpret_cast<DWORD*>(m_display.m_pBits);

    for (int i = iFirst; i <= iLast; ++i) {
        for (int j = jFirst; j <= jLast; ++j) {
            // Scales the squared distance to a table index: at radius 30, a point 15 pixels out
            // gives 225 * 250 / 900 = 62. Points on the circle itself reach 250 and are skipped.
            // With radius 250 the product is at most 31,250,000, inside int.
            const int k = (i * i + j * j) * kFalloffSize / rr;
            if (k >= kFalloffSize)
                continue;
            const double f = falloff[static_cast<size_t>(k)];
            const int px = cx + j;
            const int py = cy + i;
            double nx = 0.0;
            double ny = 0.0;
            if (m_warpTool == toolReconstruct) {
                const Vec& old = m_field[static_cast<size_t>(py) * width + px];
                // At strength 0.8 the centre keeps 1 - 0.4 = 0.6 of its displacement per dab, so
                // repeated dabs bring the source picture back step by step.
                const double keep = 1.0 - s * 0.5 * f;
                nx = old.dx * keep;
                ny = old.dy * keep;
            } else {
                double sx = 0.0;
                double sy = 0.0;
                switch (m_warpTool) {
                case toolBloat:
                    // The step says where the pixel looks, not where it goes: looking towards the
                    // centre enlarges what lies there. With j 10, weight 0.5 and strength 0.8, sx
                    // is -0.4.
                    sx = -j * f * s * 0.1;
                    sy = -i * f * s * 0.1;
                    break;
                case toolPinch:
                    sx = j * f * s * 0.1;
                    sy = i * f * s * 0.1;
                    break;
                case toolPush:
                    // PushStroke passes its step negated, so a pixel looks back to where the brush
                    // came from and the picture follows the brush.
                    sx = vx * f * s;
                    sy = vy * f * s;
                    break;
                case toolTwirlCw:
                    // The step is at right angles to the offset. Rows count upwards, so a pixel
                    // right of the centre looks up and the picture turns clockwise.
                    sx = -i * f * s * 0.1;
                    sy = j * f * s * 0.1;
                    break;
                case toolTwirlCcw:
                    sx = i * f * s * 0.1;
                    sy = -j * f * s * 0.1;
                    break;
                default:
                    break;
                }
                // Displacement fades out towards the picture's border.
                double e = 1.0;
                // The fading zone g is a fifth of the radius: at radius 30 it is 6, so a pixel 3
                // away from the nearest edge takes half of the step and one on the edge takes
                // none.
                for (int d : {px, py, width - 1 - px, height - 1 - py})
                    if (d < g)
                        e = std::min(e, d / g);
                sx *= e;
                sy *= e;
                // The old field is read where the step leads, not at the pixel itself, so the new
                // warp is laid over the earlier ones instead of being added entry by entry.
                const Vec old = SampleField(px + sx, py + sy);
                nx = old.dx + sx;
                ny = old.dy + sy;
                // The pixel never looks outside the picture.
                if (px + nx < 0)
                    nx = -px;
                else if (px + nx > width - 1)
                    nx = width - 1 - px;
                if (py + ny < 0)
                    ny = -py;
                else if (py + ny > height - 1)
                    ny = height - 1 - py;
            }
            // Adding r maps offsets -r..r to 0..2r, at most 500, which stays inside the scratch
            // side.
            m_scratch[static_cast<size_t>(i + r) * kScratchSide + (j + r)] = {static_cast<float>(nx),
                                                                              static_cast<float>(ny)};
            display[static_cast<size_t>(py) * width + px] = SampleSource(px + nx, py + ny);
        }
    }
    // Every read above saw the field as it was before this dab.
    for (int i = iFirst; i <= iLast; ++i)
        for (int j = jFirst; j <= jLast; ++j)
            if ((i * i + j * j) * kFalloffSize / rr < kFalloffSize)
                m_field[static_cast<size_t>(cy + i) * width + (cx + j)] =
                    m_scratch[static_cast<size_t>(i + r) * kScratchSide + (j + r)];
    InvalidatePictureRect(cx + jFirst, cy + iFirst, cx + jLast, cy + iLast);
}

// Places dabs less than half a radius apart, below the cap, so that a fast stroke leaves no gaps:
// 100 pixels at radius 30 give 1 + floor(6.67) = 7 dabs, 14.3 apart. They run from one step past
// 'from' up to 'to'. A stroke of no length still gives one dab, with a zero push.
void CLiquifyWnd::PushStroke(CPoint to, CPoint from)
{
    if (m_brushSize <= 0)
        return;
    const double ddx = static_cast<double>(to.x) - from.x;
    const double ddy = static_cast<double>(to.y) - from.y;
    const double d = std::sqrt(ddx * ddx + ddy * ddy);
    const double count = std::floor(2.0 * d / m_brushSize);
    // A stroke from far off the picture would be dabs that touch nothing.
    const int n = 1 + static_cast<int>(std::min(count, 1.0e6));
    const double stepX = ddx / n;
    const double stepY = ddy / n;
    for (int k = 1; k <= n; ++k)
        ApplyDab(ClampFar(from.x + k * stepX), ClampFar(from.y + k * stepY), -stepX, -stepY);
}

bool CLiquifyWnd::CopyFieldTo(LiquifyEntry* buffer, int width, int height) const
{
    if (buffer == nullptr || width != m_fieldWidth || height != m_fieldHeight || m_field.empty())
        return false;
    // The raw copy relies on both structs being two floats in the same order; the assertion checks
    // only their size.
    static_assert(sizeof(LiquifyEntry) == sizeof(Vec), "a map entry is a pair of floats");
    std::memcpy(buffer, m_field.data(), m_field.size() * sizeof(Vec));
    return true;
}

void CLiquifyWnd::LoadBitmapPicture(const BYTE* pixels, int width, int height, const LiquifyEntry* map)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    m_source.Recreate(width, height);
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t n = 0; n < count; ++n) {
        const BYTE* in = pixels + n * 4;
        BYTE* out = m_source.m_pBits + n * 4;
        const int a = in[3];
        // Blends over white with a shift that divides by 256: a fully transparent pixel gives 255
        // * 255 >> 8 = 254, and so does opaque white.
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<BYTE>((in[c] * a + 255 * (255 - a)) >> 8);
        out[3] = in[3];
    }
    LoadCommon(width, height, map);
}

void CLiquifyWnd::LoadShapeMask(const BYTE* pixels, int width, int height, const LiquifyEntry* map)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    m_source.Recreate(width, height);
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t n = 0; n < count; ++n) {
        const BYTE a = pixels[n * 4 + 3];
        BYTE* out = m_source.m_pBits + n * 4;
        // Only coverage counts: alpha 255 gives black, 0 gives white, and a soft edge of 64 gives
        // grey 191.
        out[0] = out[1] = out[2] = static_cast<BYTE>(255 - a);
        out[3] = a;
    }
    LoadCommon(width, height, map);
}

void CLiquifyWnd::LoadTestGrid(int width, int height, COLORREF colour)
{
    if (width <= 0 || height <= 0)
        return;
    m_source.Recreate(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            BYTE* p = PixelAt(m_source, x, y);
            const bool line = x % 10 == 0 || y % 10 == 0;
            // COLORREF keeps red in its low byte while the bitmap stores blue first, hence the
            // order of the getters.
            p[0] = line ? 0 : GetBValue(colour);
            p[1] = line ? 0 : GetGValue(colour);
            p[2] = line ? 0 : GetRValue(colour);
            p[3] = 255;
        }
    }
    LoadCommon(width, height, nullptr);
}

// Finishes a load once m_source is filled; a map must hold width * height entries. ResetField has
// to come before the map is read, because it sizes and clears m_field.
void CLiquifyWnd::LoadCommon(int width, int height, const LiquifyEntry* map)
{
    // The backup belongs to the previous picture; if it stayed, the next ChangeQuality would bring
    // that picture back.
    m_backup.MakeEmpty();
    m_quality = 1;
    m_dabCount = 0;
    m_pictureWidth = width;
    m_pictureHeight = height;
    m_display.CopyFrom(&m_source);
    CenterPicture();
    UpdateScrollBars();
    ResetField();
    if (map != nullptr) {
        // A damaged map must not steer the sampling anywhere undefined.
        for (size_t n = 0; n < m_field.size(); ++n) {
            const float dx = map[n].dx;
            const float dy = map[n].dy;
            m_field[n] = {std::isfinite(dx) ? dx : 0.0f, std::isfinite(dy) ? dy : 0.0f};
        }
        // Without a map the field is zero and the display copied above is already right.
        RenderAll();
    }
    Redraw();
}

// Steps m_quality, the divisor of the full size, through 1, 2 and 4. Finer than 1 computes 0 and
// coarser than 4 computes 8, and both are refused.
void CLiquifyWnd::ChangeQuality(bool finer)
{
    const int level = finer ? m_quality / 2 : m_quality * 2;
    if (level < 1 || level > 4 || m_source.m_bEmpty)
        return;
    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // Reduced levels are resized from this full-size copy, not from each other, so losses in the
    // picture do not add up.
    if (m_backup.m_bEmpty)
        m_backup.CopyFrom(&m_source);
    const int fullWidth = m_backup.m_nWidth;
    const int fullHeight = m_backup.m_nHeight;
    if (m_source.m_nWidth != fullWidth)
        m_source.CopyFrom(&m_backup);
    const int width = std::max(1, fullWidth / level);
    const int height = std::max(1, fullHeight / level);
    m_source.Resize(width, height);
    if (level == 1)
        m_backup.MakeEmpty();
    m_display.CopyFrom(&m_source);
    m_pictureWidth = width;
    m_pictureHeight = height;
    CenterPicture();

    // Sampling reads the old field through its old size.
    const bool coarser = level > m_quality;
    std::vector<Vec> next(static_cast<size_t>(width) * height, Vec{0.0f, 0.0f});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Displacements are measured in pixels and shrink with the picture: going coarser, an
            // entry (8, 4) at (100, 60) becomes (4, 2) at (50, 30). Going finer doubles them and
            // interpolates the entries between.
            const Vec v = coarser ? SampleField(2.0 * x, 2.0 * y) : SampleField(0.5 * x, 0.5 * y);
            const float scale = coarser ? 0.5f : 2.0f;
            next[static_cast<size_t>(y) * width + x] = {v.dx * scale, v.dy * scale};
        }
    }
    // The new sizes must be set before RenderAll, which draws nothing unless field, source and
    // display agree.
    m_field.swap(next);
    m_fieldWidth = width;
    m_fieldHeight = height;
    m_quality = level;
    RenderAll();
    UpdateScrollBars();
    Redraw();
    ::SetCursor(previous);
}
