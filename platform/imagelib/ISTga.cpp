// Truevision TGA files.
#include "platform/imagelib/ISInternal.h"

#include <cstring>

using namespace imagelib;

namespace {

// Expands a 5-5-5 value, with red in the highest group, to 8 bits a channel. Multiplying before
// dividing keeps the ends exact: 31 becomes 255, and 16 becomes 16 * 255 / 31 = 131. Bit 15 is
// dropped.
RGBQUAD Colour16(UINT32 v)
{
    const BYTE r = static_cast<BYTE>(((v >> 10) & 31) * 255 / 31);
    const BYTE g = static_cast<BYTE>(((v >> 5) & 31) * 255 / 31);
    const BYTE b = static_cast<BYTE>((v & 31) * 255 / 31);
    return RGBQUAD{b, g, r, 0};
}

} // namespace

namespace imagelib {

// Consumes header, id, colour map and pixels in file order through one ByteReader, so a field must
// be read or skipped even when its value is unused. With pixels false it stops once size, kind and
// palette are set. bitsOut may be null; it is written before the map is checked, so a failing call
// can still have changed it.
UINT32 DecodeTGA(const BYTE* data, size_t size, bool pixels, DecodedImage& out, UINT32* bitsOut)
{
    ByteReader r(data, size);
    const BYTE idLength = r.U8();
    const BYTE mapType = r.U8();
    const BYTE type = r.U8();
    const UINT32 mapFirst = r.U16LE();
    const UINT32 mapLength = r.U16LE();
    const BYTE mapBits = r.U8();
    r.Skip(4);
    const UINT32 w = r.U16LE();
    const UINT32 h = r.U16LE();
    const BYTE bits = r.U8();
    const BYTE descriptor = r.U8();
    if (!r.ok || w == 0 || h == 0 || mapType > 1)
        return IS_ERR_BADTGA;
    const bool rle = type >= 9;
    // Run-length types are the plain ones plus 8, so type 10 is handled as type 2 with packets.
    const BYTE base = rle ? type - 8 : type;
    if (base != 1 && base != 2 && base != 3)
        return IS_ERR_BADTGA;
    if ((base == 1 || base == 3) && bits != 8)
        return IS_ERR_BADTGA;
    if (base == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32)
        return IS_ERR_BADTGA;
    if (base == 1 && mapType != 1)
        return IS_ERR_BADTGA;
    // 15-bit pixels are reported as 16 because both take two bytes in the file.
    if (bitsOut)
        *bitsOut = bits == 15 ? 16 : bits;
    r.Skip(idLength);
    out.width = w;
    out.height = h;
    // The map is taken for true-colour images too: it lies between the id and the pixels, so the
    // reader has to move past it.
    if (mapType == 1) {
        const UINT32 entry = (mapBits + 7) / 8;
        if (entry < 2 || entry > 4)
            return IS_ERR_BADTGA;
        const BYTE* map = r.Take(size_t(mapLength) * entry);
        if (!map)
            return IS_ERR_BADTGA;
        for (UINT32 i = 0; i < mapLength; ++i) {
            // With mapFirst 16, the first stored entry lands in palette[16]. Entries from 256 on
            // are ignored because an 8-bit pixel cannot name them.
            const UINT32 index = mapFirst + i;
            if (index >= 256)
                break;
            const BYTE* p = map + i * entry;
            out.palette[index] = entry == 2 ? Colour16(p[0] | (p[1] << 8)) : RGBQUAD{p[0], p[1], p[2], 0};
        }
    }
    if (base == 1) {
        out.kind = DecodedImage::Indexed;
        // The count includes the unused slots below mapFirst, so first 16 and length 32 give 48.
        const UINT32 end = mapFirst + mapLength;
        out.paletteCount = end > 256 ? 256 : end;
    } else if (base == 3) {
        out.kind = DecodedImage::Indexed;
        out.SetGreyPalette(256);
    } else {
        out.kind = bits == 32 ? DecodedImage::Rgba : DecodedImage::Rgb;
    }
    if (!pixels)
        return IS_ERR_OK;
    const UINT32 pixelBytes = (bits + 7) / 8;
    const size_t count = size_t(w) * h;
    // A run packet of 1 + pixelBytes bytes stands for at most 128 pixels.
    const uint64_t fewest = rle ? (uint64_t(count) + 127) / 128 * (1 + pixelBytes) : uint64_t(count) * pixelBytes;
    // For 1000 run-length pixels of 3 bytes the least is 8 packets * 4 = 32 bytes. Testing before
    // AllocatePixels keeps a short file with huge dimensions from claiming memory.
    if (fewest > r.Left())
        return IS_ERR_BADTGA;
    if (!out.AllocatePixels())
        return IS_ERR_MEM;
    std::vector<BYTE> raw;
    if (!rle) {
        const BYTE* p = r.Take(count * pixelBytes);
        if (!p)
            return IS_ERR_BADTGA;
        raw.assign(p, p + count * pixelBytes);
    } else {
        raw.reserve(count * pixelBytes);
        size_t done = 0;
        while (done < count) {
            const BYTE head = r.U8();
            const size_t n = (head & 0x7F) + 1;
            if (head & 0x80) {
                const BYTE* p = r.Take(pixelBytes);
                if (!p)
                    return IS_ERR_BADTGA;
                // Pixels are counted over the whole image, so a run may cross row ends; one that
                // passes the last pixel is cut.
                for (size_t i = 0; i < n && done < count; ++i, ++done)
                    raw.insert(raw.end(), p, p + pixelBytes);
            } else {
                const BYTE* p = r.Take(n * pixelBytes);
                if (!p)
                    return IS_ERR_BADTGA;
                // A literal packet has to be present in full, but only the pixels still wanted are
                // kept.
                const size_t take = n < count - done ? n : count - done;
                raw.insert(raw.end(), p, p + take * pixelBytes);
                done += take;
            }
        }
    }
    // raw is still in file order. Without bit 0x20 the file starts with the bottom row, so for h =
    // 10 output row 0 comes from file row 9.
    const bool topDown = (descriptor & 0x20) != 0;
    const bool rightToLeft = (descriptor & 0x10) != 0;
    const UINT32 outBytes = out.kind == DecodedImage::Indexed ? 1 : out.kind == DecodedImage::Rgb ? 3 : 4;
    for (UINT32 y = 0; y < h; ++y) {
        const BYTE* src = raw.data() + size_t(topDown ? y : h - 1 - y) * w * pixelBytes;
        BYTE* dst = out.pixels.data() + size_t(y) * w * outBytes;
        for (UINT32 x = 0; x < w; ++x) {
            const BYTE* p = src + size_t(rightToLeft ? w - 1 - x : x) * pixelBytes;
            BYTE* q = dst + size_t(x) * outBytes;
            if (outBytes == 1) {
                q[0] = p[0];
            } else if (pixelBytes == 2) {
                const RGBQUAD c = Colour16(p[0] | (p[1] << 8));
                q[0] = c.rgbRed;
                q[1] = c.rgbGreen;
                q[2] = c.rgbBlue;
            } else {
                // The file holds B, G, R and the output R, G, B; a fourth byte is copied as alpha
                // unchanged.
                q[0] = p[2];
                q[1] = p[1];
                q[2] = p[0];
                if (outBytes == 4)
                    q[3] = p[3];
            }
        }
    }
    return IS_ERR_OK;
}

} // namespace imagelib

BOOL _is6_GetTGADims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitsPerPixel)
{
    return QueryDims(source, DecodeTGA, width, height, bitsPerPixel);
}

BOOL _is6_GetTGAPalette(HISSRC source, RGBQUAD* palette, UINT32* count)
{
    return QueryPalette(source, DecodeTGA, palette, count);
}

HGLOBAL _is6_ReadTGA(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32)
{
    return ReadDecoded(source, DecodeTGA, width, height, bitsPerPixel);
}

// Writes an uncompressed file. A palette given with 8-bit pixels must have 256 entries, as all of
// them are stored; at other depths it is ignored.
UINT32 _is6_WriteTGA(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 bitsPerPixel, UINT32 stride,
                     const RGBQUAD* palette, UINT32)
{
    const UINT32 bits = bitsPerPixel;
    // The header keeps the size in 16-bit fields. The limit is tested before the stride, which
    // also keeps width * 4 within 32 bits.
    if (!dest || !pixels || (bits != 8 && bits != 24 && bits != 32) || width == 0 || height == 0 || width > 65535 ||
        height > 65535 || stride < width * (bits / 8))
        return Fail(IS_ERR_BADPARAM, 0u);
    try {
        ByteWriter out;
        const bool mapped = bits == 8 && palette;
        out.U8(0);
        out.U8(mapped ? 1 : 0);
        out.U8(bits == 8 ? (mapped ? 1 : 3) : 2);
        out.U16LE(0);
        out.U16LE(mapped ? 256 : 0);
        out.U8(mapped ? 24 : 0);
        out.U16LE(0);
        out.U16LE(0);
        out.U16LE(width);
        out.U16LE(height);
        out.U8(bits);
        out.U8(0x20 | (bits == 32 ? 8 : 0)); // rows top first
        if (mapped)
            for (int i = 0; i < 256; ++i) {
                out.U8(palette[i].rgbBlue);
                out.U8(palette[i].rgbGreen);
                out.U8(palette[i].rgbRed);
            }
        const UINT32 step = bits / 8;
        for (UINT32 y = 0; y < height; ++y) {
            const BYTE* row = pixels + size_t(stride) * y;
            if (step == 1) {
                out.Raw(row, width);
                continue;
            }
            for (UINT32 x = 0; x < width; ++x) {
                const BYTE* p = row + x * step;
                out.U8(p[2]);
                out.U8(p[1]);
                out.U8(p[0]);
                if (step == 4)
                    out.U8(p[3]);
            }
        }
        // The footer's two zero offsets mean no extension area and no developer directory. The 18
        // bytes are the 17 characters and their closing null.
        out.U32LE(0);
        out.U32LE(0);
        out.Raw("TRUEVISION-XFILE.", 18);
        return WriteOut(dest, out.bytes);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, 0u);
    }
}
