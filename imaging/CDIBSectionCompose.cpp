// Compositing of CDIBSection with the mixing modes of BlendMode.h.
#include "imaging/CDIBSection.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "imaging/BlendKernels.h"
#include "imaging/BlendMode.h"
#include "imaging/CPictureRuns.h"
#include "imaging/MulTable.h"

// Looks the mode up anew for each pixel; loops over many pixels call WithMode once outside and use
// the mode's Pixel directly. The mode gives only the mixed colour, and weighing it by the source
// alpha is left to the caller.
void BlendPixel(int mode, const BYTE* s, const BYTE* d, BYTE* result)
{
    blend::WithMode(mode, [&](auto m) { decltype(m)::Pixel(s, d, result); });
}

namespace {
// The overlap of a w x h picture placed at (x, y) with [0, width) x [0, height).
struct Overlap
{
    int x0, y0, x1, y1;
    bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }
};

// Sums are taken in 64 bits, as a far-off position plus a size can pass the int range; after the
// minimum they fit an int again. A 10-wide picture at x = -4 in a width of 100 gives columns 0 to
// 6, the end excluded. Without an overlap the start is not below the end, which IsEmpty reports.
Overlap Intersect(int x, int y, int w, int h, int width, int height)
{
    long long x1 = std::min<long long>(static_cast<long long>(x) + w, width);
    long long y1 = std::min<long long>(static_cast<long long>(y) + h, height);
    return {std::max(x, 0), std::max(y, 0), static_cast<int>(x1), static_cast<int>(y1)};
}

// Here y counts rows in memory, so 0 is the bottom row. Nothing is checked: callers clip first.
inline BYTE* PixelAt(const CDIBSection& bmp, int x, int y)
{
    return bmp.m_pBits + (static_cast<size_t>(y) * bmp.m_nWidth + x) * 4;
}

// The source bytes after the screen operations' factor: scaled below 1.0,
// as they are from 1.0 up.
void BuildFactorTable(double factor, BYTE table[256])
{
    for (int s = 0; s < 256; ++s) {
        // Truncates: a factor of 0.5 turns 201 into 100. The table spares the pixel loops a
        // floating-point product per byte.
        int v = factor < 1.0 ? static_cast<int>(s * factor) : s;
        table[s] = blend::Clamp(v);
    }
}

inline BYTE ScreenByte(unsigned s, unsigned d)
{
    // A source of 0 leaves d and a source of 255 gives 255. For s = 128 and d = 100 it is 255 -
    // 155 * 127 / 255 = 255 - 77 = 178, so the result is never darker than d.
    return static_cast<BYTE>(255 - (255 - d) * (255 - s) / 255);
}

bool HasPicture(const CDIBSection* bmp)
{
    return bmp != nullptr && !bmp->m_bEmpty && bmp->m_pBits != nullptr;
}
} // namespace

namespace {
// Mixes each source pixel's mode result into the destination; a fully
// transparent source pixel leaves it, an opaque one replaces it, and `mixPartial`
// weighs the two for the alpha values in between.
template <class MixPartial>
void Compose(CDIBSection& dest, const CDIBSection* pSource, int x, int y, int mode, MixPartial mixPartial)
{
    // The source's empty flag is not tested: its placeholder is all zero, and pixels of alpha 0
    // are passed over below.
    if (!HasPicture(&dest) || pSource == nullptr || pSource->m_pBits == nullptr)
        return;
    Overlap area = Intersect(x, y, pSource->m_nWidth, pSource->m_nHeight, dest.m_nWidth, dest.m_nHeight);
    if (area.IsEmpty())
        return;
    // The mode is resolved once here, and the loops are compiled for each mode with its Pixel
    // known.
    blend::WithMode(mode, [&](auto m) {
        using Mode = decltype(m);
        for (int j = area.y0; j < area.y1; ++j) {
            BYTE* d = PixelAt(dest, area.x0, j);
            // Turns a destination position into a source one: with x = -4 the first destination
            // column 0 reads source column 4.
            const BYTE* s = PixelAt(*pSource, area.x0 - x, j - y);
            for (int i = area.x0; i < area.x1; ++i, d += 4, s += 4) {
                unsigned a = s[3];
                if (a == 0)
                    continue;
                // The result goes to a separate buffer because mixPartial still needs the old
                // destination colour.
                BYTE r[3];
                Mode::Pixel(s, d, r);
                if (a == 255) {
                    d[0] = r[0];
                    d[1] = r[1];
                    d[2] = r[2];
                    d[3] = 255;
                    continue;
                }
                mixPartial(d, r, a);
            }
        }
    });
}
} // namespace

void CDIBSection::ComposeFrom(const CDIBSection* pSource, int x, int y, int mode)
{
    // The runs describe the pixels as they were and would be wrong once this mix has changed them.
    ForgetRuns();
    Compose(*this, pSource, x, y, mode, [](BYTE* d, const BYTE* r, unsigned a) {
        double alpha = a / 255.0;
        double delta = d[3] / 255.0;
        // Coverage of both layers together. With both alphas 128 it is 0.498 * 0.502 + 0.502 =
        // 0.752, stored as 191. Each colour is weighed by its share and divided by that total,
        // since the pixels hold straight alpha: d = 100 and r = 200 give (25.0 + 100.4) / 0.752,
        // truncated to 166.
        double total = (1.0 - alpha) * delta + alpha;
        if (total <= 0.0)
            return;
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<BYTE>(static_cast<int>((d[c] * delta * (1.0 - alpha) + r[c] * alpha) / total));
        d[3] = static_cast<BYTE>(static_cast<int>(std::min(255.0, total * 255.0)));
    });
}

void CDIBSection::ComposeFastFrom(const CDIBSection* pSource, int x, int y, int mode)
{
    ForgetRuns();
    Compose(*this, pSource, x, y, mode, [](BYTE* d, const BYTE* r, unsigned a) {
        // A shift instead of a division by 255: slightly dark, but cheap.
        d[0] = static_cast<BYTE>((a * r[0] + (255 - a) * d[0]) >> 8);
        // With a = 128, r = 200 and d = 100 this gives 38300 >> 8 = 149, where ComposeFrom gives
        // 150 on an opaque destination. The destination's own alpha does not weigh in, so this
        // suits opaque backgrounds best.
        d[1] = static_cast<BYTE>((a * r[1] + (255 - a) * d[1]) >> 8);
        d[2] = static_cast<BYTE>((a * r[2] + (255 - a) * d[2]) >> 8);
        // Alphas are added and capped: 128 over 128 becomes 255, not the 191 of ComposeFrom.
        d[3] = static_cast<BYTE>(std::min(255u, d[3] + a));
    });
}

namespace {
// Weighs each source pixel's mode result over the destination pixels of one
// run; a fully transparent source pixel leaves its destination alone.
template <class Mode>
void BlendRun(const BYTE* s, BYTE* d, size_t count)
{
    // The normal mode goes to a kernel for the whole run; the other modes take the pixel loop
    // below.
    if constexpr (std::is_same_v<Mode, blend::NormalMode>) {
        BlendKernels().normalRun(s, d, count);
        return;
    }
    const auto& mul = g_MulTable;
    for (size_t n = 0; n < count; ++n, s += 4, d += 4) {
        int a = s[3];
        if (a == 0)
            continue;
        BYTE r[3];
        Mode::Pixel(s, d, r);
        // Unlike in Compose, the destination's alpha byte is not written by this loop, neither
        // here nor for partial alpha.
        if (a == 255) {
            d[0] = r[0];
            d[1] = r[1];
            d[2] = r[2];
            continue;
        }
        // The table is indexed by value, then weight; the two weights add up to 255.
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<BYTE>(mul[d[c]][255 - a] + mul[r[c]][a]);
    }
}

// The 32-bit pixels of the DIB section selected into a memory DC, with the
// offset from logical to device coordinates; only for a DC that maps plainly
// (MM_TEXT, no world transform, no clip region), whose pixels can be mixed in
// place instead of being copied out and back.
struct DCPixels
{
    BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;
    bool topDown = false;
    POINT offset = {};

    BYTE* Row(int deviceY) const
    {
        // Device rows count from the top. In a bottom-up section 600 rows high, device row 0 is
        // memory row 599.
        const int row = topDown ? deviceY : height - 1 - deviceY;
        return bits + static_cast<size_t>(row) * stride;
    }
};

// Whether the first row in memory is the device's top row. The section's
// header does not say (its height comes back positive for a top-down
// section), so the device's top-left pixel is read through GDI and matched
// with the first pixel in memory, made to differ from the last row's for the
// read when the two are alike.
bool FirstRowIsTop(HDC hdc, const DCPixels& pixels)
{
    // With a single row both orders are the same, and without a column there is no pixel to probe.
    if (pixels.height < 2 || pixels.width < 1)
        return true;
    auto* first = reinterpret_cast<DWORD*>(pixels.bits);
    const auto* last =
        reinterpret_cast<const DWORD*>(pixels.bits + static_cast<size_t>(pixels.height - 1) * pixels.stride);
    // Kept so that the probe leaves no trace: the pixel is put back right after it is read.
    const DWORD saved = *first;
    // Only the colour bits are compared, as GetPixel returns no alpha. Inverting all 24 of them
    // makes the first pixel differ from the last row's, so that a match can only mean the first
    // row.
    if (((saved ^ *last) & 0x00FFFFFF) == 0)
        *first = saved ^ 0x00FFFFFF;
    const DWORD probe = *first;
    // The negated offset is the logical point that maps to device (0, 0).
    const COLORREF seen = ::GetPixel(hdc, -pixels.offset.x, -pixels.offset.y);
    *first = saved;
    // Memory holds red in bits 16 to 23, a COLORREF holds it in the lowest byte: 0x00112233 in
    // memory is seen as 0x00332211.
    return seen == RGB((probe >> 16) & 0xFF, (probe >> 8) & 0xFF, probe & 0xFF);
}

// Fills `pixels` and returns true only when the DC's bitmap can be written directly. On false
// `pixels` is untouched, and the caller has to copy the background out and back through GDI.
bool PixelsOfDC(HDC hdc, DCPixels& pixels)
{
    HGDIOBJ bitmap = ::GetCurrentObject(hdc, OBJ_BITMAP);
    DIBSECTION section = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns the
    // smaller size of a BITMAP.
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(section), &section) != sizeof(section))
        return false;
    if (section.dsBm.bmBits == nullptr || section.dsBm.bmBitsPixel != 32 || section.dsBmih.biCompression != BI_RGB)
        return false;
    if (::GetMapMode(hdc) != MM_TEXT || ::GetGraphicsMode(hdc) != GM_COMPATIBLE)
        return false;
    // GetClipRgn copies into an existing region, so one has to be made first. It returns 0 for no
    // clip region, and both 1 (there is one) and -1 (failure) rule out direct access, since writes
    // to memory would ignore the clipping.
    HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
    const int clipped = ::GetClipRgn(hdc, clip);
    ::DeleteObject(clip);
    if (clipped != 0)
        return false;
    POINT window = {};
    POINT viewport = {};
    ::GetWindowOrgEx(hdc, &window);
    ::GetViewportOrgEx(hdc, &viewport);
    pixels.bits = static_cast<BYTE*>(section.dsBm.bmBits);
    pixels.width = section.dsBm.bmWidth;
    pixels.height = section.dsBm.bmHeight;
    pixels.stride = static_cast<size_t>(section.dsBm.bmWidthBytes);
    // Device position = logical position + offset: with a viewport origin of 30 and a window
    // origin of 10, logical 5 lies at device 25.
    pixels.offset = {viewport.x - window.x, viewport.y - window.y};
    ::GdiFlush();
    // Has to follow the flush: GDI may still hold batched drawing, which would otherwise land
    // after pixels are read or changed directly.
    pixels.topDown = FirstRowIsTop(hdc, pixels);
    return true;
}
} // namespace

namespace {
// Mixes the picture, its top-left corner at (left, top), into the rows that
// row(y) gives, within bounds. Device rows run top-down; the picture's rows
// are stored bottom-up.
template <class RowOf>
void MixRows(const CDIBSection& picture, int left, int top, const CRect& bounds, int mode, RowOf row)
{
    // The four edges are in target coordinates and 64 bits wide, so that a position near the int
    // limits cannot wrap.
    const long long x0 = std::max<long long>(left, bounds.left);
    const long long y0 = std::max<long long>(top, bounds.top);
    const long long x1 = std::min<long long>(static_cast<long long>(left) + picture.m_nWidth, bounds.right);
    const long long y1 = std::min<long long>(static_cast<long long>(top) + picture.m_nHeight, bounds.bottom);
    if (x0 >= x1 || y0 >= y1)
        return;
    const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
    blend::WithMode(mode, [&](auto m) {
        for (long long dy = y0; dy < y1; ++dy) {
            // A picture 100 rows high at top = -10 starts at dy = 0 with its memory row 89, the
            // eleventh from the top.
            const BYTE* s =
                PixelAt(picture, static_cast<int>(x0 - left), static_cast<int>(picture.m_nHeight - 1 - (dy - top)));
            // Rows are short and stored bottom-up, which the hardware does not
            // fetch ahead: ask for the next source row while this one mixes.
            if (dy + 1 < y1) {
                // Going down the device means going back in the picture's memory. The last row is
                // left out, as there may be no row before it.
                const BYTE* next = s - static_cast<size_t>(picture.m_nWidth) * 4;
                for (size_t b = 0; b < bytes; b += 64)
                    __builtin_prefetch(next + b);
                // The steps of 64 start at an address that need not be aligned, so the last byte
                // can lie in a cache line they miss.
                __builtin_prefetch(next + bytes - 1);
            }
            BlendRun<decltype(m)>(s, row(static_cast<int>(dy)) + static_cast<size_t>(x0) * 4, bytes / 4);
        }
    });
}
} // namespace

void CDIBSection::DrawWithBlendMode(const PixelTarget& target, int x, int y, int mode) const
{
    if (!HasPicture(this) || !target.IsValid())
        return;
    CRect bounds;
    if (!bounds.IntersectRect(CRect(0, 0, target.width, target.height), &target.clip))
        return;
    // Runs serve the normal mode only. Without them the rows are mixed pixel by pixel.
    const CPictureRuns* runs = blend::IsNormal(mode) ? Runs() : nullptr;
    if (runs == nullptr) {
        MixRows(*this, x, y, bounds, mode,
                [&target](int row) { return target.bits + static_cast<size_t>(row) * target.stride; });
        return;
    }
    const long long x0 = std::max<long long>(x, bounds.left);
    const long long y0 = std::max<long long>(y, bounds.top);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + m_nWidth, bounds.right);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + m_nHeight, bounds.bottom);
    if (x0 >= x1)
        return;
    // The target's plainAlpha is handed on only if the whole drawn area lies within target.plain;
    // a single row or column outside makes it -1.
    const bool plain = target.plainAlpha >= 0 && x0 >= target.plain.left && y0 >= target.plain.top &&
                       x1 <= target.plain.right && y1 <= target.plain.bottom;
    if (y0 < y1)
        runs->Mix(BlendKernels(), static_cast<int>(y0 - y), static_cast<int>(y1 - y0), static_cast<int>(x0 - x),
                  static_cast<int>(x1 - x),
                  target.bits + static_cast<size_t>(y0) * target.stride + static_cast<size_t>(x0) * 4, target.stride,
                  plain ? target.plainAlpha : -1);
}

void CDIBSection::DrawUnder(const PixelTarget& target, int x, int y, const CDIBSection& cover, int coverX, int coverY,
                            int coverMode) const
{
    // Both pictures need runs and the cover has to be mixed in normal mode; otherwise the picture
    // is drawn whole, which costs time but gives the same final image. When pixels are left out,
    // the target is not right until the cover has been mixed at the position given here.
    const CPictureRuns* runs = HasPicture(this) && target.IsValid() ? Runs() : nullptr;
    const CPictureRuns* covering = blend::IsNormal(coverMode) && HasPicture(&cover) ? cover.Runs() : nullptr;
    CRect bounds;
    if (runs == nullptr || covering == nullptr ||
        !bounds.IntersectRect(CRect(0, 0, target.width, target.height), &target.clip)) {
        DrawWithBlendMode(target, x, y, BLEND_NORMAL);
        return;
    }
    const long long x0 = std::max<long long>(x, bounds.left);
    const long long y0 = std::max<long long>(y, bounds.top);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + m_nWidth, bounds.right);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + m_nHeight, bounds.bottom);
    // The cover's top-left corner as seen from this picture's.
    const long long coverU = static_cast<long long>(coverX) - x;
    const long long coverR = static_cast<long long>(coverY) - y;
    // An offset beyond the two sizes added cannot overlap: a cover 50 wide and 200 to the right of
    // a picture 100 wide hides nothing. The test also keeps the offsets small enough for the casts
    // to int below.
    if (x0 >= x1 || y0 >= y1 || std::abs(coverU) > m_nWidth + cover.m_nWidth ||
        std::abs(coverR) > m_nHeight + cover.m_nHeight) {
        DrawWithBlendMode(target, x, y, BLEND_NORMAL);
        return;
    }
    const bool plain = target.plainAlpha >= 0 && x0 >= target.plain.left && y0 >= target.plain.top &&
                       x1 <= target.plain.right && y1 <= target.plain.bottom;
    runs->MixUncovered(
        BlendKernels(), static_cast<int>(y0 - y), static_cast<int>(y1 - y0), static_cast<int>(x0 - x),
        static_cast<int>(x1 - x), target.bits + static_cast<size_t>(y0) * target.stride + static_cast<size_t>(x0) * 4,
        target.stride, plain ? target.plainAlpha : -1, *covering, static_cast<int>(coverU), static_cast<int>(coverR));
}

void CDIBSection::DrawWithBlendMode(HDC hdc, int x, int y, int mode)
{
    ForgetRuns();
    if (!HasPicture(this))
        return;
    DCPixels target;
    if (PixelsOfDC(hdc, target)) {
        // Pixels are addressed in device coordinates, so the logical position is moved by the DC's
        // origins. The other route below keeps x and y, because GDI maps them itself.
        const int left = x + target.offset.x;
        const int top = y + target.offset.y;
        MixRows(*this, left, top, CRect(0, 0, target.width, target.height), mode,
                [&target](int deviceY) { return target.Row(deviceY); });
        return;
    }
    CDIBSection under;
    under.GrabFromDC(hdc, x, y, m_nWidth, m_nHeight);
    if (under.m_bEmpty)
        return;
    const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;
    // Both bitmaps have the same size, row order and no padding, so the whole picture is mixed as
    // one run.
    blend::WithMode(mode, [&](auto m) { BlendRun<decltype(m)>(m_pBits, under.m_pBits, count); });
    under.Draw(hdc, x, y);
}

void CDIBSection::ScreenBlendFrom(const CDIBSection* pSource, int x, int y, double factor)
{
    ForgetRuns();
    if (!HasPicture(this) || !HasPicture(pSource))
        return;
    // Here (x, y) is where this bitmap's bottom-left pixel lies in the source.
    int u0 = std::max(x, 0);
    int v0 = std::max(y, 0);
    int u1 = static_cast<int>(std::min<long long>(pSource->m_nWidth, static_cast<long long>(x) + m_nWidth));
    int v1 = static_cast<int>(std::min<long long>(pSource->m_nHeight, static_cast<long long>(y) + m_nHeight));
    if (u0 >= u1 || v0 >= v1)
        return;
    BYTE scaled[256];
    BuildFactorTable(factor, scaled);
    for (int v = v0; v < v1; ++v) {
        const BYTE* s = PixelAt(*pSource, u0, v);
        BYTE* d = PixelAt(*this, u0 - x, v - y);
        for (int u = u0; u < u1; ++u, s += 4, d += 4) {
            // Source alpha plays no part: a black source pixel changes nothing whatever its alpha,
            // and a coloured one brightens even at alpha 0.
            d[0] = ScreenByte(scaled[s[0]], d[0]);
            d[1] = ScreenByte(scaled[s[1]], d[1]);
            d[2] = ScreenByte(scaled[s[2]], d[2]);
        }
    }
}

void CDIBSection::DrawScreen(HDC hdc, int x, int y, double factor)
{
    ForgetRuns();
    if (!HasPicture(this))
        return;
    CDIBSection under;
    // Screening needs the colours already on the device, so they are fetched, mixed in memory and
    // drawn back as a whole.
    under.GrabFromDC(hdc, x, y, m_nWidth, m_nHeight);
    if (under.m_bEmpty)
        return;
    BYTE scaled[256];
    BuildFactorTable(factor, scaled);
    const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;
    const BYTE* s = m_pBits;
    BYTE* d = under.m_pBits;
    for (size_t n = 0; n < count; ++n, s += 4, d += 4) {
        d[0] = ScreenByte(scaled[s[0]], d[0]);
        d[1] = ScreenByte(scaled[s[1]], d[1]);
        d[2] = ScreenByte(scaled[s[2]], d[2]);
    }
    under.Draw(hdc, x, y);
}

void CDIBSection::DrawGhost(HDC hdc, int x, int y)
{
    ForgetRuns();
    if (!HasPicture(this))
        return;
    CDIBSection under;
    under.GrabFromDC(hdc, x, y, m_nWidth, m_nHeight);
    if (under.m_bEmpty)
        return;
    const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;
    const BYTE* s = m_pBits;
    BYTE* d = under.m_pBits;
    for (size_t n = 0; n < count; ++n, s += 4, d += 4) {
        // Alpha serves only as a threshold: below 40 the background stays, from 40 up source and
        // background count half each, so 200 over 101 gives 150.
        if (s[3] < 40)
            continue;
        d[0] = static_cast<BYTE>((s[0] + d[0]) >> 1);
        d[1] = static_cast<BYTE>((s[1] + d[1]) >> 1);
        d[2] = static_cast<BYTE>((s[2] + d[2]) >> 1);
    }
    under.Draw(hdc, x, y);
}

void CDIBSection::DrawHalfInRect(HDC hdc, int left, int top, int width, int height, int bitmapX, int bitmapY)
{
    ForgetRuns();
    if (!HasPicture(this))
        return;
    RECT bitmapRect = {bitmapX, bitmapY, bitmapX + m_nWidth, bitmapY + m_nHeight};
    RECT target = {left, top, left + width, top + height};
    RECT both;
    // Tested before the device is read, so that a picture outside the rectangle costs no copying.
    if (!::IntersectRect(&both, &bitmapRect, &target) || both.right <= both.left || both.bottom <= both.top)
        return;
    CDIBSection under;
    under.GrabFromDC(hdc, left, top, width, height);
    if (under.m_bEmpty)
        return;
    // Device rows grow downward; both bitmaps store their bottom row first.
    for (int py = both.top; py < both.bottom; ++py) {
        // `under` covers the target rectangle, so its rows are counted from `top` and the
        // picture's from bitmapY. With top = 10 and height = 50, py = 10 is memory row 49.
        BYTE* d = PixelAt(under, both.left - left, height - 1 - (py - top));
        const BYTE* s = PixelAt(*this, both.left - bitmapX, m_nHeight - 1 - (py - bitmapY));
        for (int px = both.left; px < both.right; ++px, s += 4, d += 4) {
            d[0] = static_cast<BYTE>((s[0] + d[0]) >> 1);
            d[1] = static_cast<BYTE>((s[1] + d[1]) >> 1);
            d[2] = static_cast<BYTE>((s[2] + d[2]) >> 1);
        }
    }
    under.Draw(hdc, left, top);
}
