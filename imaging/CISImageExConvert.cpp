// Depth conversions, palette and channel operations and resizing.
#include "imaging/CISImageEx.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "imaging/C2PassScale.h"

namespace {

// Writes just the first two entries, so a caller that needs the other 254 blank must clear them
// itself, as CopyAsMask does. RGBQUAD lists blue, green, red, reserved.
void SetBlackWhitePalette(RGBQUAD* palette)
{
    palette[0] = RGBQUAD{0, 0, 0, 0};
    palette[1] = RGBQUAD{255, 255, 255, 255};
}

COLORREF EntryColour(const RGBQUAD& entry)
{
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

// Turns a per-channel level into a squared colour distance over three channels: level 10 gives 3 *
// 10 * 10 = 300, the squared distance between two greys ten steps apart.
UINT32 SquaredTolerance(int level)
{
    // The LL constant makes the whole product 64-bit; in 32 bits it would overflow for large
    // levels. From level 37838 on the result passes the UINT32 range and is held at the maximum.
    const long long t = 3LL * level * level;
    return t > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<UINT32>(t);
}

// Grey level of each palette entry; entries past the count are 0. The tiny
// bias keeps a grey entry (i, i, i) at level i despite rounding in the sum.
void BuildLevelTable(const RGBQUAD* palette, UINT32 count, BYTE* level)
{
    for (UINT32 i = 0; i < 256; ++i) {
        if (i >= count) {
            level[i] = 0;
            continue;
        }
        const RGBQUAD& e = palette[i];
        const double v = 0.587 * e.rgbGreen + 0.299 * e.rgbRed + 0.114 * e.rgbBlue;
        // The fraction is cut off, not rounded: pure red gives 0.299 * 255 = 76.245 and so level
        // 76.
        level[i] = static_cast<BYTE>(std::trunc(v + 1e-9));
    }
}

// Runs an out-of-place conversion into a temporary and moves the result into
// `target` only on success.
template <class Convert>
UINT32 ConvertVia(CISImageEx& target, Convert convert)
{
    // The converter still reads target while it fills temp, so target must stay untouched until
    // convert has returned. On an error it keeps its old pixels.
    CISImageEx temp;
    const UINT32 err = convert(temp);
    if (err == IS_ERR_OK)
        target.TakeOver(temp);
    return err;
}

// The frame shared by the conversions to 24 and 32 bits: checks, the detour of
// 1-bit pictures through 8 bits, and clean-up on failure. `copyAs` is the
// conversion itself (for the detour); `convert` fills dest from 8, 24 or 32 bits.
template <class Convert>
UINT32 CopyAsColour(const CISImageEx& src, CISImageEx& dest, int bpp, UINT32 (CISImageEx::*copyAs)(CISImageEx&) const,
                    Convert convert)
{
    // Must come before dest.Create, which would replace the very pixels to be read. The second
    // pass through copyAs gets a temporary as its destination, so it does not land here again.
    if (&dest == &src)
        return ConvertVia(dest, [&](CISImageEx& temp) { return (src.*copyAs)(temp); });
    if (!src.HasPixels())
        return IS_ERR_BADPARAM;
    if (src.m_bpp == bpp)
        return dest.CopyFrom(src);
    if (dest.Create(src.m_width, src.m_height, bpp) != IS_ERR_OK)
        return IS_ERR_MEM;

    UINT32 err = IS_ERR_OK;
    // CopyAs8 ignores its palette arguments for 1-bit sources, hence the null. The second step
    // creates dest afresh from the 8-bit picture and takes the attributes from it, which CopyAs8
    // had already carried over from src.
    if (src.m_bpp == 1) {
        CISImageEx indexed;
        err = src.CopyAs8(indexed, nullptr, 0);
        if (err == IS_ERR_OK)
            err = (indexed.*copyAs)(dest);
    } else {
        err = convert();
        if (err == IS_ERR_OK) {
            // 24- and 32-bit pixels hold their colours directly, so no palette entry counts as
            // used.
            dest.m_paletteCount = 0;
            dest.CopyAttributes(src);
        }
    }
    // dest was already allocated above; freeing it keeps a half-filled picture from passing
    // HasPixels.
    if (err != IS_ERR_OK)
        dest.Free();
    return err;
}

} // namespace

// Makes each index equal to its grey level. The pixels are not changed, so they must already be
// levels and not indices into some other palette.
void CISImageEx::SetGrayPalette()
{
    for (int i = 0; i < 256; ++i) {
        const BYTE v = static_cast<BYTE>(i);
        m_palette[i] = RGBQUAD{v, v, v, 0};
    }
    m_paletteCount = 256;
}

// Returns the palette count after the call, or 0 if the image is not 8-bit. A full palette is left
// as it is and also answers 256, the same value as when the last free entry has just been filled.
UINT32 CISImageEx::AddPaletteColor(BYTE red, BYTE green, BYTE blue)
{
    if (m_bpp != 8)
        return 0;
    if (m_paletteCount < 256) {
        // The parameters come in as red, green, blue, but RGBQUAD starts with blue.
        m_palette[m_paletteCount] = RGBQUAD{blue, green, red, 0};
        ++m_paletteCount;
    }
    return m_paletteCount;
}

// ---- to 24 and 32 bits ----

UINT32 CISImageEx::ConvertTo24()
{
    if (m_bpp == 24)
        return IS_ERR_OK;
    return ConvertVia(*this, [this](CISImageEx& temp) { return CopyAs24(temp); });
}

UINT32 CISImageEx::CopyAs24(CISImageEx& dest) const
{
    return CopyAsColour(*this, dest, 24, &CISImageEx::CopyAs24, [&]() -> UINT32 {
        switch (m_bpp) {
        case 8:
            // Both strides are plain products because rows have no padding: a picture 5 pixels
            // wide has 5-byte rows going in and 15-byte rows coming out.
            _is6_8BitToRGB(GetBits(), m_width, m_height, m_width, dest.GetBits(), 3 * m_width, m_palette,
                           m_paletteCount);
            return _is6_GetLastError();
        case 32: {
            // The alpha plane is split off only to be dropped, so no background colour is blended
            // in. SplitAlpha replaces the pixels that dest was given before with its own 24-bit
            // plane.
            CISImageEx alpha;
            return SplitAlpha(dest, alpha);
        }
        default:
            return IS_ERR_DEPTH;
        }
    });
}

UINT32 CISImageEx::ConvertTo32()
{
    if (m_bpp == 32)
        return IS_ERR_OK;
    return ConvertVia(*this, [this](CISImageEx& temp) { return CopyAs32(temp); });
}

UINT32 CISImageEx::ConvertTo32Keyed(int transparentIndex)
{
    // Without a usable key, or at another depth, there are no indices to compare, so this becomes
    // the plain conversion.
    if (m_bpp != 8 || transparentIndex < 0 || transparentIndex > 255)
        return ConvertTo32();
    const BYTE key = static_cast<BYTE>(transparentIndex);
    // The indices are read from this image after the 32-bit copy is complete. That works because
    // ConvertVia swaps the result in only once the lambda has returned.
    return ConvertVia(*this, [this, key](CISImageEx& temp) {
        const UINT32 err = CopyAs32(temp);
        if (err != IS_ERR_OK)
            return err;
        const BYTE* index = GetBits();
        BYTE* pixel = temp.GetBits();
        const size_t count = static_cast<size_t>(m_width) * m_height;
        // Matching goes by index, not by colour: a second palette entry with the same colour keeps
        // its alpha. Alpha is the fourth byte of a pixel, so pixel 5 has it at byte 5 * 4 + 3 =
        // 23.
        for (size_t i = 0; i < count; ++i)
            if (index[i] == key)
                pixel[i * 4 + 3] = 0;
        return err;
    });
}

UINT32 CISImageEx::CopyAs32(CISImageEx& dest) const
{
    return CopyAsColour(*this, dest, 32, &CISImageEx::CopyAs32, [&]() -> UINT32 {
        switch (m_bpp) {
        case 8:
            _is6_8BitToRGBA(GetBits(), m_width, m_height, m_width, dest.GetBits(), 4 * m_width, m_palette,
                            m_paletteCount, 2);
            return _is6_GetLastError();
        case 24:
            // A 24-bit source has no alpha of its own, so 255 makes the whole result opaque.
            _is6_RGBToRGBA(GetBits(), m_width, m_height, 3 * m_width, dest.GetBits(), 4 * m_width, 255);
            return _is6_GetLastError();
        default:
            return IS_ERR_DEPTH;
        }
    });
}

// ---- to 8 bits ----

UINT32 CISImageEx::ConvertTo8(const RGBQUAD* palette, UINT32 count)
{
    if (m_bpp == 8)
        return IS_ERR_OK;
    return ConvertVia(*this, [&](CISImageEx& temp) { return CopyAs8(temp, palette, count); });
}

// With a palette, true-colour pixels are mapped to the caller's entries; with null, the library
// chooses up to 256 colours and count is ignored. 8-bit sources are copied and 1-bit sources keep
// their own palette, whatever the caller passed.
UINT32 CISImageEx::CopyAs8(CISImageEx& dest, const RGBQUAD* palette, UINT32 count) const
{
    if (&dest == this)
        return ConvertVia(dest, [&](CISImageEx& temp) { return CopyAs8(temp, palette, count); });
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    if (m_bpp == 8)
        return dest.CopyFrom(*this);
    if (dest.Create(m_width, m_height, 8) != IS_ERR_OK)
        return IS_ERR_MEM;
    dest.m_paletteCount = 256;

    UINT32 err = IS_ERR_OK;
    switch (m_bpp) {
    case 32:
        // dest serves as its own intermediate: CopyAs24 recreates it at 24 bits, then ConvertTo8
        // reduces it in place. Both steps carry the attributes along, so this case returns without
        // the shared ending.
        err = CopyAs24(dest);
        if (err == IS_ERR_OK)
            err = dest.ConvertTo8(palette, count);
        if (err != IS_ERR_OK)
            dest.Free();
        return err;
    case 24:
        if (palette) {
            // Only the entries the caller gave are read; a one-entry palette
            // is padded with black to the two colours the mapping needs.
            RGBQUAD given[256] = {};
            // The count is capped at the 256 entries that given can hold. A count of 0 leaves two
            // black entries.
            const UINT32 used = count > 256 ? 256 : count;
            memcpy(given, palette, used * sizeof(RGBQUAD));
            const UINT32 colours = used < 2 ? 2 : used;
            _is6_RGBTo8BitDithered(GetBits(), m_width, m_height, 3 * m_width, dest.GetBits(), m_width, given, colours,
                                   1, 20, 0);
            err = _is6_GetLastError();
            memcpy(dest.m_palette, given, colours * sizeof(RGBQUAD));
            dest.m_paletteCount = colours;
        } else {
            _is6_QuantizeRGBTo8Bit(GetBits(), m_width, m_height, 3 * m_width, dest.GetBits(), m_width, 256,
                                   dest.m_palette, 1, 20, 0);
            err = _is6_GetLastError();
            dest.m_paletteCount = 256;
        }
        break;
    case 1: {
        const int srcStride = BytesPerRow();
        // Packed rows each start on a byte of their own, so they are unpacked one at a time: the
        // source advances by its packed stride, the output by one byte a pixel.
        for (int y = 0; y < m_height; ++y)
            _is6_UnpackBufferTo8Bit(GetBits() + static_cast<size_t>(y) * srcStride, m_width, 1,
                                    dest.GetBits() + static_cast<size_t>(y) * m_width);
        err = _is6_GetLastError();
        // The pixels are now 0 or 1 and still mean the source's first two entries. Clearing first
        // makes the remaining entries black, since the count is declared as 256.
        memset(dest.m_palette, 0, sizeof dest.m_palette);
        memcpy(dest.m_palette, m_palette, (m_paletteCount > 256 ? 256 : m_paletteCount) * sizeof(RGBQUAD));
        dest.m_paletteCount = 256;
        break;
    }
    default:
        err = IS_ERR_DEPTH;
        break;
    }
    if (err != IS_ERR_OK) {
        dest.Free();
        return err;
    }
    dest.CopyAttributes(*this);
    return err;
}

// There is no early return for 8-bit images, because their pixels may be indices into a coloured
// palette.
UINT32 CISImageEx::ConvertToGray()
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    return ConvertVia(*this, [this](CISImageEx& temp) { return CopyAsGray(temp); });
}

UINT32 CISImageEx::CopyAsGray(CISImageEx& dest) const
{
    if (&dest == this)
        return ConvertVia(dest, [this](CISImageEx& temp) { return CopyAsGray(temp); });
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    // Checked before Create, so that an unsupported depth leaves dest with its old contents.
    if (m_bpp != 1 && m_bpp != 8 && m_bpp != 24 && m_bpp != 32)
        return IS_ERR_DEPTH;
    if (dest.Create(m_width, m_height, 8) != IS_ERR_OK)
        return IS_ERR_MEM;

    UINT32 err = IS_ERR_OK;
    const BYTE* src = GetBits();
    BYTE* out = dest.GetBits();
    if (m_bpp == 1 || m_bpp == 8) {
        BYTE level[256];
        // Palette images need the weighted sum only once per entry; after that each pixel is a
        // table lookup. An index past the palette count reads 0, black.
        BuildLevelTable(m_palette, m_paletteCount, level);
        if (m_bpp == 8) {
            const size_t n = static_cast<size_t>(m_width) * m_height;
            for (size_t i = 0; i < n; ++i)
                out[i] = level[src[i]];
        } else {
            const int srcStride = BytesPerRow();
            for (int y = 0; y < m_height; ++y) {
                BYTE* row = out + static_cast<size_t>(y) * m_width;
                // The row is unpacked to 0 and 1 in its final place, then each value is replaced
                // there by its level: with a black and white palette, 1 becomes 255.
                _is6_UnpackBufferTo8Bit(src + static_cast<size_t>(y) * srcStride, m_width, 1, row);
                for (int x = 0; x < m_width; ++x)
                    row[x] = level[row[x]];
            }
        }
    } else {
        _is6_ImageToGrayScaleSingle(src, m_width, m_height, m_bpp / 8, BytesPerRow(), out, m_width);
        err = _is6_GetLastError();
        if (err != IS_ERR_OK) {
            dest.Free();
            return err;
        }
    }
    // The output bytes are levels now, so the palette has to map each value to itself; the
    // source's palette would give them wrong colours.
    dest.SetGrayPalette();
    dest.CopyAttributes(*this);
    return IS_ERR_OK;
}

// ---- to 1 bit and masks ----

UINT32 CISImageEx::ConvertTo1Bit(int level, int mode)
{
    if (m_bpp == 1)
        return IS_ERR_OK;
    return ConvertVia(*this, [&](CISImageEx& temp) { return CopyAs1Bit(temp, level, mode); });
}

// Mode 100 is handled here by closeness to white; any other mode goes to the library along with
// level. Both ways work on one byte a pixel, so 24- and 32-bit sources are turned grey first.
UINT32 CISImageEx::CopyAs1Bit(CISImageEx& dest, int level, int mode) const
{
    if (&dest == this)
        return ConvertVia(dest, [&](CISImageEx& temp) { return CopyAs1Bit(temp, level, mode); });
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    if (m_bpp == 1)
        return dest.CopyFrom(*this);
    if (m_bpp != 8 && m_bpp != 24 && m_bpp != 32)
        return IS_ERR_DEPTH;
    if (dest.Create(m_width, m_height, 1) != IS_ERR_OK)
        return IS_ERR_MEM;

    UINT32 err = IS_ERR_OK;
    CISImageEx grey;
    const CISImageEx* indexed = this;
    if (m_bpp != 8) {
        err = CopyAsGray(grey);
        if (err != IS_ERR_OK) {
            dest.Free();
            return err;
        }
        indexed = &grey;
    }

    const int dstStride = dest.BytesPerRow();
    if (mode == 100) {
        // An entry becomes 1 if the comparison accepts it as close enough to white. The level thus
        // counts down from white, and a higher one turns more pixels white. Entries past the
        // palette count stay 0.
        BYTE table[256] = {};
        const UINT32 tolerance = SquaredTolerance(level);
        const UINT32 count = indexed->m_paletteCount > 256 ? 256 : indexed->m_paletteCount;
        for (UINT32 i = 0; i < count; ++i)
            table[i] = _is6_ColorCompare(EntryColour(indexed->m_palette[i]), RGB(255, 255, 255), tolerance) ? 1 : 0;
        // Holds one row of 0 and 1 bytes before packing. The nothrow form turns a failed
        // allocation into an error code instead of an exception.
        std::unique_ptr<BYTE[]> work(new (std::nothrow) BYTE[static_cast<size_t>(m_width) + 8]);
        if (!work) {
            dest.Free();
            return IS_ERR_MEM;
        }
        for (int y = 0; y < m_height; ++y) {
            const BYTE* row = indexed->GetBits() + static_cast<size_t>(y) * m_width;
            for (int x = 0; x < m_width; ++x)
                work[x] = table[row[x]];
            _is6_Pack8BitBuffer(work.get(), m_width, 1, dest.GetBits() + static_cast<size_t>(y) * dstStride);
        }
        err = _is6_GetLastError();
    } else {
        CISImageEx levels;
        // An 8-bit source may hold indices in any order, which cannot be thresholded as
        // brightness. For the grey copy made above, this pass leaves the values unchanged.
        err = indexed->CopyAsGray(levels);
        if (err == IS_ERR_OK) {
            _is6_GrayscaleTo1Bit(levels.GetBits(), m_width, m_height, m_width, dest.GetBits(), dstStride,
                                 static_cast<UINT32>(mode), static_cast<UINT32>(level));
            err = _is6_GetLastError();
        }
    }
    if (err != IS_ERR_OK) {
        dest.Free();
        return err;
    }
    // The result is black and white whatever the source palette was: bit 0 is black and bit 1 is
    // white.
    SetBlackWhitePalette(dest.m_palette);
    dest.m_bpp = 1;
    dest.m_paletteCount = 2;
    dest.CopyAttributes(*this);
    return IS_ERR_OK;
}

// Gives an 8-bit image whose pixels are just 0 or 1, not 0 or 255, with a two-entry palette. The
// test is that of CopyAs1Bit in mode 100, but true-colour pixels are compared by their own colour,
// not by their grey level.
UINT32 CISImageEx::CopyAsMask(CISImageEx& dest, int level) const
{
    if (&dest == this)
        return ConvertVia(dest, [&](CISImageEx& temp) { return CopyAsMask(temp, level); });
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    if (m_bpp != 1 && m_bpp != 8 && m_bpp != 24 && m_bpp != 32)
        return IS_ERR_DEPTH;
    if (dest.Create(m_width, m_height, 8) != IS_ERR_OK)
        return IS_ERR_MEM;

    const UINT32 tolerance = SquaredTolerance(level);
    const BYTE* src = GetBits();
    BYTE* out = dest.GetBits();
    if (m_bpp == 1 || m_bpp == 8) {
        BYTE table[256] = {};
        const UINT32 count = m_paletteCount > 256 ? 256 : m_paletteCount;
        for (UINT32 i = 0; i < count; ++i)
            table[i] = _is6_ColorCompare(EntryColour(m_palette[i]), RGB(255, 255, 255), tolerance) ? 1 : 0;
        const int srcStride = BytesPerRow();
        for (int y = 0; y < m_height; ++y) {
            BYTE* row = out + static_cast<size_t>(y) * m_width;
            const BYTE* in = src + static_cast<size_t>(y) * srcStride;
            if (m_bpp == 1) {
                // After unpacking, in and row are the same memory. The lookup below reads each
                // byte before overwriting it, so this works in place.
                _is6_UnpackBufferTo8Bit(in, m_width, 1, row);
                in = row;
            }
            for (int x = 0; x < m_width; ++x)
                row[x] = table[in[x]];
        }
    } else {
        // Light pixels become 1 (white), as palette images do above.
        const int bytes = m_bpp / 8;
        const size_t n = static_cast<size_t>(m_width) * m_height;
        for (size_t i = 0; i < n; ++i) {
            // Only the three colour bytes are read; for 32-bit pixels the step of 4 skips alpha,
            // so a transparent white pixel still becomes 1.
            const BYTE* p = src + i * bytes;
            out[i] = _is6_ColorCompare(RGB(p[0], p[1], p[2]), RGB(255, 255, 255), tolerance) ? 1 : 0;
        }
    }
    memset(dest.m_palette, 0, sizeof dest.m_palette);
    SetBlackWhitePalette(dest.m_palette);
    dest.m_paletteCount = 2;
    dest.CopyAttributes(*this);
    return IS_ERR_OK;
}

// ---- alpha and channels ----

UINT32 CISImageEx::SplitAlpha(CISImageEx& colour, CISImageEx& alpha) const
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    if (m_bpp != 32)
        return IS_ERR_DEPTH;
    // Built aside so that either destination may be this image.
    CISImageEx rgb, a;
    if (rgb.Create(m_width, m_height, 24) != IS_ERR_OK || a.Create(m_width, m_height, 8) != IS_ERR_OK)
        return IS_ERR_MEM;
    _is6_SplitRGBAToRGBPlusA(GetBits(), m_width, m_height, 4 * m_width, rgb.GetBits(), 3 * m_width, a.GetBits(),
                             m_width);
    const UINT32 err = _is6_GetLastError();
    rgb.m_paletteCount = 0;
    a.m_paletteCount = 256;
    // Both planes are handed over even if the split reported an error, so the caller must check
    // the code; CopyAsColour frees its destination in that case. Attributes are not copied here.
    colour.TakeOver(rgb);
    alpha.TakeOver(a);
    return err;
}

// Overwrites one channel in place: 0 is red, 1 green, 2 blue and 3 alpha. The limit m_bpp / 8
// admits channel 3 only for 32-bit images.
UINT32 CISImageEx::SetChannelFrom(const CISImageEx& gray, int channel)
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    if (m_bpp != 24 && m_bpp != 32)
        return IS_ERR_DEPTH;
    // The plane is read as one byte a pixel: anything else would be read past its end.
    if (!gray.HasPixels() || gray.m_bpp != 8 || gray.m_width != m_width || gray.m_height != m_height || channel < 0 ||
        channel >= m_bpp / 8)
        return IS_ERR_BADPARAM;
    _is6_SetImageChannel(GetBits(), m_width, m_height, m_bpp / 8, BytesPerRow(), gray.GetBits(), gray.m_width,
                         static_cast<UINT32>(channel));
    return _is6_GetLastError();
}

// ---- resizing ----

UINT32 CISImageEx::Resize(CSize size, int mode, BOOL toGray)
{
    if (!HasPixels())
        return IS_ERR_BADPARAM;
    // The temporary is the object that gets resized, with this image as its source, so a failed
    // resize leaves the picture as it was.
    return ConvertVia(*this, [&](CISImageEx& temp) { return temp.ResizeFrom(*this, size.cx, size.cy, mode, toGray); });
}

UINT32 CISImageEx::ResizeFrom(const CISImageEx& source, int width, int height, int mode, BOOL toGray)
{
    // Create below would discard the source's pixels, so they are copied first. The nested call
    // sees a different object and goes straight on.
    if (&source == this) {
        CISImageEx copy;
        const UINT32 err = copy.CopyFrom(*this);
        if (err != IS_ERR_OK)
            return err;
        return ResizeFrom(copy, width, height, mode, toGray);
    }
    if (!source.HasPixels())
        return IS_ERR_BADPARAM;
    if (width <= 0 || height <= 0)
        return IS_ERR_BADPARAM;
    // With equal sizes this is a plain copy: the depth stays and neither mode nor toGray plays a
    // part.
    if (width == source.m_width && height == source.m_height)
        return CopyFrom(source);

    const int sw = source.m_width, sh = source.m_height;
    // toGray matters for 1-bit sources only, which then grow to 8 bits so that they can hold
    // in-between levels. Other depths are kept.
    const bool oneBitToGray = toGray && source.m_bpp == 1;
    if (Create(width, height, oneBitToGray ? 8 : source.m_bpp) != IS_ERR_OK) {
        Free();
        return IS_ERR_MEM;
    }
    if (oneBitToGray)
        m_paletteCount = 256;

    // Growth along one axis is enough: 100 x 100 to 200 x 50 counts as enlarging.
    const bool enlarging = width > sw || height > sh;
    const BYTE* in = source.GetBits();
    BYTE* out = GetBits();
    const UINT32 inStride = static_cast<UINT32>(source.BytesPerRow());
    const UINT32 outStride = static_cast<UINT32>(BytesPerRow());
    BOOL ok = FALSE;
    UINT32 m = static_cast<UINT32>(mode);

    switch (source.m_bpp) {
    case 1:
        if (oneBitToGray) {
            if (m == 15)
                m = 14;
            else if (m > 16)
                m = 16;
            // The result gets a plain grey palette below, so the library must be told which bit
            // value is dark. The red part of entry 0 decides.
            const BOOL zeroIsBlack = source.m_palette[0].rgbRed == 0;
            ok = _is6_ResizeImage1To8Gray(in, sw, sh, inStride, out, width, height, outStride, m, zeroIsBlack);
        } else {
            // Keeps 14 and 16, turns 15 into 14 and everything else into 16. When enlarging, 14
            // becomes 16 as well.
            m = m == 14 || m == 16 ? m : m == 15 ? 14 : 16;
            if (enlarging && m == 14)
                m = 16;
            UINT32 level = 192;
            if (!enlarging) {
                UINT32 counts[2] = {0, 0};
                _is6_GetOneBitHistogram(in, sw, sh, inStride, counts);
                // The level depends on which bit value is rarer: 900 zeros and 100 ones give 64,
                // while a tie or a majority of ones gives 192. Enlarging skips the count and keeps
                // 192.
                level = counts[1] < counts[0] ? 64 : 192;
            }
            ok = _is6_ResizeImage1(in, sw, sh, inStride, out, width, height, outStride, m, level);
        }
        break;
    case 8:
        // The same folding as for 1-bit images, except that 18 is also let through.
        m = m == 14 || m == 16 || m == 18 ? m : m == 15 ? 14 : 16;
        if (enlarging && m == 14)
            m = 16;
        ok = _is6_ResizeImage8(in, sw, sh, inStride, out, width, height, outStride, source.m_palette,
                               source.m_paletteCount, m);
        break;
    case 24:
    case 32:
        if (mode == 20) {
            if (source.m_bpp == 24) {
                // The scaler is given sizes but no strides, so it relies on rows without gaps. Its
                // pixel type has to match the depth, hence the two branches.
                C2PassScale<CBilinearFilter, CDataRGB_UBYTE> scaler(nullptr);
                scaler.Scale(in, sw, sh, out, width, height);
            } else {
                C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler(nullptr);
                scaler.Scale(in, sw, sh, out, width, height);
            }
            return IS_ERR_OK;
        }
        // Applies to 24-bit enlargements only; 32-bit images pass their mode on unchanged.
        if (source.m_bpp == 24 && enlarging && (m == 14 || m == 15))
            m = 17;
        ok = _is6_ResizeImage(in, sw, sh, inStride, out, width, height, outStride, source.m_bpp / 8, m);
        break;
    default:
        Free();
        return IS_ERR_DEPTH;
    }
    if (!ok) {
        // The code is read before Free, so that clean-up cannot affect it. If the library failed
        // without setting one, a general error is returned, so failure does not look like success.
        const UINT32 err = _is6_GetLastError();
        Free();
        return err != IS_ERR_OK ? err : IS_ERR_MISC;
    }

    if (oneBitToGray) {
        SetGrayPalette();
    } else {
        // Resized 8-bit pixels are still indices into the source's palette, and 1-bit pixels keep
        // their two colours, so the palette must come along.
        memcpy(m_palette, source.m_palette, sizeof m_palette);
        m_paletteCount = source.m_paletteCount;
    }
    m_fileType = source.m_fileType;
    // The resolution loses its fraction: 72.9 becomes 72.
    m_srcResX = std::trunc(source.m_srcResX);
    m_srcResY = std::trunc(source.m_srcResY);
    m_srcResUnit = source.m_srcResUnit;
    return IS_ERR_OK;
}
