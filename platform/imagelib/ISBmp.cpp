// Windows bitmap files (and the packed bitmaps inside them).
#include "platform/imagelib/ISInternal.h"

#include <climits>
#include <cstring>

using namespace imagelib;

namespace {

// Position of a mask's lowest bit and its width, for 16- and 32-bit bitfields.
void MaskShape(UINT32 mask, int& shift, int& bits)
{
    shift = 0;
    bits = 0;
    // A zero mask has no lowest bit, so the first loop below would never end; returning with bits
    // at 0 also makes Extract give 0 for a channel that is absent.
    if (!mask)
        return;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    // Only the first unbroken stretch of ones is counted: 0x07E0 gives shift 5 and bits 6.
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
}

// Scales a channel of any width to the full 0..255 range, so the highest value becomes exactly
// 255. With a 5-bit mask, 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
BYTE Extract(UINT32 value, UINT32 mask, int shift, int bits)
{
    if (!bits)
        return 0;
    const UINT32 v = (value & mask) >> shift;
    const UINT32 top = (1u << bits) - 1;
    return static_cast<BYTE>(v * 255 / top);
}

// Run-length coded rows (RLE8 and RLE4); rows run bottom-up into `image`.
UINT32 DecodeRle(ByteReader& r, bool four, DecodedImage& image)
{
    const UINT32 w = image.width, h = image.height;
    UINT32 x = 0, y = 0; // y counts from the bottom
    // Pixels outside the picture are dropped, but x still advances, so an overlong row never
    // spills into the next one; only an end-of-row or move command changes y.
    auto put = [&](UINT32 value) {
        if (x < w && y < h)
            image.pixels[size_t(h - 1 - y) * w + x] = static_cast<BYTE>(value);
        ++x;
    };
    while (r.Left() >= 2 && y < h) {
        const BYTE count = r.U8();
        const BYTE value = r.U8();
        // A count above 0 repeats the value. In RLE4 the byte holds two colours that alternate,
        // high half first: count 5 with 0x12 gives 1 2 1 2 1.
        if (count) {
            for (UINT32 i = 0; i < count; ++i)
                put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        // After a count of 0 the second byte is a command: 0 ends the row, 1 ends the picture, 2
        // moves the position, and 3 or more is the number of literal pixels that follow.
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            // The end mark is accepted wherever it comes; rows not reached by then are simply not
            // written here.
            return IS_ERR_OK;
        } else if (value == 2) {
            const BYTE dx = r.U8();
            const BYTE dy = r.U8();
            x += dx;
            y += dy;
        } else {
            // Literals are padded to an even number of bytes. Five RLE4 pixels take 3 bytes plus
            // one of padding, which must be skipped or the next command would be read one byte
            // early.
            const size_t bytes = four ? (value + 1) / 2 : value;
            const BYTE* p = r.Take(bytes);
            if (!p)
                return IS_ERR_BADBMP;
            for (UINT32 i = 0; i < value; ++i)
                put(four ? ((i & 1) ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i]);
            if (bytes & 1)
                r.Skip(1);
        }
        if (!r.ok)
            return IS_ERR_BADBMP;
    }
    // Some writers leave out the end mark, but the rows must all be there;
    // a command cut in half is damage.
    const bool complete = y >= h || (y == h - 1 && x >= w);
    return complete && r.Left() != 1 ? IS_ERR_OK : IS_ERR_BADBMP;
}

// Encodes one row without its end mark, which the caller adds. Runs of three or more become count
// and value pairs, and what lies between them becomes literal stretches. Both are cut at 255
// because the count is a single byte.
std::vector<BYTE> EncodeRle8Row(const BYTE* row, UINT32 w)
{
    std::vector<BYTE> out;
    UINT32 x = 0;
    while (x < w) {
        UINT32 run = 1;
        while (x + run < w && run < 255 && row[x + run] == row[x])
            ++run;
        // A tail of one or two pixels also goes out as runs, since a literal stretch needs at
        // least three. Past this test no run of three starts at x, so the literal loop below takes
        // at least one pixel and the outer loop always moves on.
        if (run >= 3 || w - x < 3) {
            out.push_back(static_cast<BYTE>(run));
            out.push_back(row[x]);
            x += run;
            continue;
        }
        // A literal stretch ends where a run of three begins.
        UINT32 n = 0;
        while (x + n < w && n < 255) {
            if (x + n + 2 < w && row[x + n] == row[x + n + 1] && row[x + n] == row[x + n + 2])
                break;
            ++n;
        }
        // Literal counts 1 and 2 would be read as the end and move commands, so such short
        // stretches become runs of one: 5 5 7 7 7 is written as 1 5, 1 5, 3 7.
        if (n < 3) {
            for (UINT32 i = 0; i < n; ++i) {
                out.push_back(1);
                out.push_back(row[x + i]);
            }
        } else {
            out.push_back(0);
            out.push_back(static_cast<BYTE>(n));
            out.insert(out.end(), row + x, row + x + n);
            if (n & 1)
                out.push_back(0);
        }
        x += n;
    }
    return out;
}

} // namespace

namespace imagelib {

// Reads header, masks, colour table and pixels in file order, each step leaving r where the next
// one starts. With fileHeader false the data begins directly at the info header, as in a packed
// bitmap. With pixels false the work stops after the colour table, with size, palette, bit depth
// and density already filled in.
UINT32 DecodeBMP(const BYTE* data, size_t size, bool pixels, bool fileHeader, DecodedImage& out, UINT32* bitsOut,
                 ISDensity* density)
{
    ByteReader r(data, size);
    size_t base = 0;
    UINT32 offBits = 0;
    if (fileHeader) {
        if (r.U8() != 'B' || r.U8() != 'M')
            return IS_ERR_BADBMP;
        r.Skip(8);
        offBits = r.U32LE();
        base = 14;
    }
    const UINT32 headerSize = r.U32LE();
    INT64 width = 0, height = 0;
    UINT32 bits = 0, compression = 0, colorsUsed = 0, xppm = 0, yppm = 0;
    UINT32 masks[4] = {0, 0, 0, 0};
    bool core = false;
    // The header's own size selects its layout: 12 bytes means the old core form with 16-bit sizes
    // and 3-byte colour entries, 40 or more the later form, whose longer variants only add fields
    // at the end.
    if (headerSize == 12) {
        core = true;
        width = r.U16LE();
        height = static_cast<INT16>(r.U16LE());
        r.Skip(2);
        bits = r.U16LE();
    } else if (headerSize >= 40 && headerSize <= 4096) {
        width = static_cast<INT32>(r.U32LE());
        height = static_cast<INT32>(r.U32LE());
        r.Skip(2);
        bits = r.U16LE();
        compression = r.U32LE();
        r.Skip(4);
        xppm = r.U32LE();
        yppm = r.U32LE();
        colorsUsed = r.U32LE();
        r.Skip(4);
        // From 52 bytes on the colour masks are part of the header, and from 56 on the alpha mask
        // too. A 40-byte header has them after it instead, where they are read further down.
        if (headerSize >= 52) {
            for (int i = 0; i < 3; ++i)
                masks[i] = r.U32LE();
            if (headerSize >= 56)
                masks[3] = r.U32LE();
        }
    } else {
        return IS_ERR_BADBMP;
    }
    if (!r.ok)
        return IS_ERR_BADBMP;
    // Jumps over header fields not read here, so that the masks or colour table are found whatever
    // the header's length.
    r.SeekTo(base + headerSize);
    if (!core && headerSize == 40 && (compression == 3 || compression == 6)) {
        masks[0] = r.U32LE();
        masks[1] = r.U32LE();
        masks[2] = r.U32LE();
        if (compression == 6)
            masks[3] = r.U32LE();
    }
    // A negative height marks rows stored top to bottom. The value is held in 64 bits, so even the
    // lowest 32-bit number can be negated and is then refused by the limit below.
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width <= 0 || height <= 0 || width > (1 << 20) || height > (1 << 20))
        return IS_ERR_BADBMP;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return IS_ERR_BADBMP;
    if (bitsOut)
        *bitsOut = bits;
    if (density) {
        density->x = xppm;
        density->y = yppm;
        density->unit = core ? 0 : 2;
    }
    out.width = static_cast<UINT32>(width);
    out.height = static_cast<UINT32>(height);
    if (bits <= 8) {
        out.kind = DecodedImage::Indexed;
        // A count of 0 stands for the full table, such as 16 entries at 4 bits.
        UINT32 count = colorsUsed ? colorsUsed : 1u << bits;
        if (count > 256)
            count = 256;
        const size_t entry = core ? 3 : 4;
        const BYTE* p = r.Take(entry * count);
        if (!p)
            return IS_ERR_BADBMP;
        for (UINT32 i = 0; i < count; ++i)
            out.palette[i] = RGBQUAD{p[i * entry], p[i * entry + 1], p[i * entry + 2], 0};
        out.paletteCount = count;
    } else {
        out.kind = DecodedImage::Rgb;
    }
    // Compression is checked only after this point, so size and palette can be had even from a
    // file whose pixels cannot be decoded.
    if (!pixels)
        return IS_ERR_OK;

    const bool rle = compression == 1 || compression == 2;
    if (compression == 1 && bits != 8)
        return IS_ERR_BMPRLE;
    if (compression == 2 && bits != 4)
        return IS_ERR_BMPRLE;
    if ((compression == 3 || compression == 6) && bits != 16 && bits != 32)
        return IS_ERR_BMPRLE;
    if (compression > 3 && compression != 6)
        return IS_ERR_BMPRLE;
    if (rle && topDown)
        return IS_ERR_BMPRLE;

    // The header's pixel offset is used only when it lies past everything read so far and inside
    // the data; otherwise the pixels are taken to follow directly.
    const size_t start = fileHeader && offBits >= r.pos && offBits < size ? offBits : r.pos;
    ByteReader px(data, size);
    px.SeekTo(start);

    const bool bitfields = compression == 3 || compression == 6;
    // Without bitfields the layout is fixed, five bits per channel here, and replaces any masks a
    // longer header carried.
    if (bits == 16 && !bitfields) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
        masks[3] = 0;
    }
    if (bits == 32 && !bitfields) {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
        masks[3] = 0xFF000000;
    }
    // The kind must be final before the pixels are allocated and written, as it decides between 3
    // and 4 bytes per pixel.
    const bool maybeAlpha = bits == 32 && masks[3] != 0;
    if (maybeAlpha)
        out.kind = DecodedImage::Rgba;
    const UINT32 w = out.width, h = out.height;
    // File rows are padded to whole 4-byte units: 5 pixels at 24 bits need 15 bytes and take 16.
    const size_t stride = ((size_t(w) * bits + 31) / 32) * 4;
    // Unpacked rows must be present in full before memory is claimed for them; the 64-bit product
    // cannot wrap. Run-length data has no size that follows from the dimensions, hence the
    // separate test.
    if (rle ? !PictureFits(w, h, px.Left()) : uint64_t(stride) * h > px.Left())
        return IS_ERR_BADBMP;
    if (!out.AllocatePixels())
        return IS_ERR_MEM;
    if (rle)
        return DecodeRle(px, compression == 2, out);

    const BYTE* all = px.Take(stride * h);
    if (!all)
        return IS_ERR_BADBMP;
    int shift[4], width4[4];
    for (int i = 0; i < 4; ++i)
        MaskShape(masks[i], shift[i], width4[i]);
    // Remembers whether any alpha value is above 0. With bitfields the file names its alpha mask
    // itself, so an all-zero alpha is kept there.
    bool anyAlpha = false;
    for (UINT32 y = 0; y < h; ++y) {
        // The output always runs top to bottom, so bottom-up files are read from their last stored
        // row.
        const BYTE* row = all + stride * (topDown ? y : h - 1 - y);
        BYTE* dst = out.pixels.data() + size_t(y) * w *
                                            (out.kind == DecodedImage::Indexed ? 1
                                             : out.kind == DecodedImage::Rgb   ? 3
                                                                               : 4);
        for (UINT32 x = 0; x < w; ++x) {
            if (bits <= 8) {
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 reads byte 1 with
                // shift 4, and x = 3 the same byte with shift 0.
                const UINT32 perByte = 8 / bits;
                const BYTE b = row[x / perByte];
                const UINT32 s = 8 - bits * (x % perByte + 1);
                dst[x] = static_cast<BYTE>((b >> s) & ((1u << bits) - 1));
                continue;
            }
            UINT32 v;
            if (bits == 16)
                v = row[x * 2] | (row[x * 2 + 1] << 8);
            else if (bits == 24)
                v = row[x * 3] | (row[x * 3 + 1] << 8) | (UINT32(row[x * 3 + 2]) << 16);
            else
                v = row[x * 4] | (row[x * 4 + 1] << 8) | (UINT32(row[x * 4 + 2]) << 16) |
                    (UINT32(row[x * 4 + 3]) << 24);
            BYTE* p = dst + x * (maybeAlpha ? 4 : 3);
            if (bits == 24) {
                p[0] = row[x * 3 + 2];
                p[1] = row[x * 3 + 1];
                p[2] = row[x * 3];
            } else {
                p[0] = Extract(v, masks[0], shift[0], width4[0]);
                p[1] = Extract(v, masks[1], shift[1], width4[1]);
                p[2] = Extract(v, masks[2], shift[2], width4[2]);
            }
            if (maybeAlpha) {
                p[3] = Extract(v, masks[3], shift[3], width4[3]);
                anyAlpha = anyAlpha || p[3] != 0;
            }
        }
    }
    // Plain 32-bit files usually leave the fourth byte 0: then it is not alpha.
    if (maybeAlpha && !anyAlpha && !bitfields)
        for (size_t i = 3; i < out.pixels.size(); i += 4)
            out.pixels[i] = 255;
    return IS_ERR_OK;
}

} // namespace imagelib

namespace {

// Fixes the arguments for whole files without density, giving the palette and read functions below
// a decoder of the form they pass on.
UINT32 DecodeBMPFile(const BYTE* data, size_t size, bool pixels, DecodedImage& out, UINT32* bits)
{
    return DecodeBMP(data, size, pixels, true, out, bits, nullptr);
}

} // namespace

BOOL _is6_GetBMPDims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitsPerPixel, ISDensity* density)
{
    // The decoder's signature has no place for density, so the lambda carries it in.
    const auto decode = [density](const BYTE* data, size_t size, bool pixels, DecodedImage& out, UINT32* bits) {
        return DecodeBMP(data, size, pixels, true, out, bits, density);
    };
    return QueryDims(source, decode, width, height, bitsPerPixel);
}

BOOL _is6_GetBMPPalette(HISSRC source, RGBQUAD* palette, UINT32* count)
{
    return QueryPalette(source, DecodeBMPFile, palette, count);
}

HGLOBAL _is6_ReadBMP(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32)
{
    return ReadDecoded(source, DecodeBMPFile, width, height, bitsPerPixel);
}

// Builds the whole file in memory: checks, colour table, then the body, since the header needs the
// body's size. Input rows run top to bottom in red, green, blue order; the file gets them
// bottom-up in blue, green, red.
UINT32 _is6_WriteBMP(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 bitsPerPixel, UINT32 stride,
                     UINT32 colorCount, const RGBQUAD* palette, const ISDensity* density, UINT32 flags)
{
    const UINT32 bits = bitsPerPixel;
    size_t inRow = 0, total = 0;
    // The header's sizes are signed, and a height above INT_MAX would read back as negative,
    // meaning top-down rows.
    if (!dest || !pixels || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) ||
        !ImageBytes(width, height, bits, inRow, total) || stride < inRow || width > INT_MAX || height > INT_MAX)
        return Fail(IS_ERR_BADPARAM, 0u);
    UINT32 colours = 0;
    RGBQUAD table[256];
    if (bits <= 8) {
        const UINT32 most = 1u << bits;
        colours = colorCount == 0 || colorCount > most ? most : colorCount;
        for (UINT32 i = 0; i < colours; ++i) {
            if (palette) {
                table[i] = palette[i];
                table[i].rgbReserved = 0;
            } else {
                // Without a palette the colours become an even grey ramp: 16 colours give steps of
                // 17, from 0 to 255. A single colour is black, which avoids dividing by 0.
                const BYTE v = static_cast<BYTE>(colours > 1 ? i * 255 / (colours - 1) : 0);
                table[i] = RGBQUAD{v, v, v, 0};
            }
        }
    }
    // The run-length flag counts only at 8 bits; other depths are written uncompressed.
    const bool rle = bits == 8 && (flags & 1);
    const size_t fileRow = ((size_t(width) * bits + 31) / 32) * 4;

    std::vector<BYTE> body;
    try {
        if (rle) {
            for (UINT32 y = 0; y < height; ++y) {
                std::vector<BYTE> line = EncodeRle8Row(pixels + size_t(stride) * (height - 1 - y), width);
                body.insert(body.end(), line.begin(), line.end());
                // Each row closes with 0 0, except the last, whose 0 1 ends the whole picture.
                body.push_back(0);
                body.push_back(y + 1 == height ? 1 : 0);
            }
        } else {
            // The 2048 bytes held back cover the headers and the largest colour table (14 + 40 +
            // 1024 = 1078), so the file size still fits its 32-bit field.
            if (fileRow * height > 0xFFFFFFFFu - 2048)
                return Fail(IS_ERR_BADPARAM, 0u);
            // Starting from zeros leaves the padding at each row's end 0.
            body.assign(fileRow * height, 0);
            for (UINT32 y = 0; y < height; ++y) {
                const BYTE* src = pixels + size_t(stride) * (height - 1 - y);
                BYTE* dst = body.data() + fileRow * y;
                if (bits == 24) {
                    for (UINT32 x = 0; x < width; ++x) {
                        dst[x * 3] = src[x * 3 + 2];
                        dst[x * 3 + 1] = src[x * 3 + 1];
                        dst[x * 3 + 2] = src[x * 3];
                    }
                } else if (bits == 32) {
                    // The fourth byte is kept as alpha. DecodeBMP restores it on reading, unless
                    // it is 0 in every pixel, when the picture comes back opaque.
                    for (UINT32 x = 0; x < width; ++x) {
                        dst[x * 4] = src[x * 4 + 2];
                        dst[x * 4 + 1] = src[x * 4 + 1];
                        dst[x * 4 + 2] = src[x * 4];
                        dst[x * 4 + 3] = src[x * 4 + 3];
                    }
                } else {
                    memcpy(dst, src, inRow);
                }
            }
        }
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, 0u);
    }

    const UINT32 offBits = 14 + 40 + colours * 4;
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32LE(static_cast<UINT32>(offBits + body.size()));
    out.U32LE(0);
    out.U32LE(offBits);
    out.U32LE(40);
    out.U32LE(width);
    out.U32LE(height);
    out.U16LE(1);
    out.U16LE(bits);
    out.U32LE(rle ? 1 : 0);
    out.U32LE(static_cast<UINT32>(body.size()));
    // Adding 0.5 before the cut to an integer rounds to nearest: 2834.65 becomes 2835. Values
    // above 4e9 are written as 0, because converting a double beyond the 32-bit range is
    // undefined.
    const double xppm = density && density->x > 0 ? density->x + 0.5 : 0;
    const double yppm = density && density->y > 0 ? density->y + 0.5 : 0;
    out.U32LE(static_cast<UINT32>(xppm > 4e9 ? 0 : xppm));
    out.U32LE(static_cast<UINT32>(yppm > 4e9 ? 0 : yppm));
    out.U32LE(colours);
    out.U32LE(0);
    for (UINT32 i = 0; i < colours; ++i)
        out.Raw(&table[i], 4);
    try {
        out.Raw(body.data(), body.size());
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, 0u);
    }
    return WriteOut(dest, out.bytes);
}
