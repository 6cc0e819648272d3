// ZSoft PCX files.
#include "platform/imagelib/ISInternal.h"

#include <cstring>

using namespace imagelib;

namespace imagelib {

UINT32 DecodePCX(const BYTE* data, size_t size, bool pixels, DecodedImage& out, UINT32* bitsOut)
{
    ByteReader r(data, size);
    const BYTE maker = r.U8();
    r.U8();
    const BYTE encoding = r.U8();
    const UINT32 bits = r.U8();
    const UINT32 xmin = r.U16LE(), ymin = r.U16LE(), xmax = r.U16LE(), ymax = r.U16LE();
    r.Skip(4);
    const BYTE* headerPalette = r.Take(48);
    r.U8();
    const UINT32 planes = r.U8();
    const UINT32 bytesPerLine = r.U16LE();
    if (!r.ok || maker != 0x0A || encoding > 1 || xmax < xmin || ymax < ymin || planes == 0)
        return IS_ERR_BADPCX;
    const UINT32 w = xmax - xmin + 1, h = ymax - ymin + 1;
    const UINT32 depth = bits * planes;
    const bool indexed =
        (planes == 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8)) || (bits == 1 && planes <= 4);
    const bool rgb = bits == 8 && (planes == 3 || planes == 4);
    if ((!indexed && !rgb) || bytesPerLine < (size_t(w) * bits + 7) / 8)
        return IS_ERR_BADPCX;
    if (bitsOut)
        *bitsOut = depth;
    out.width = w;
    out.height = h;
    if (indexed) {
        out.kind = DecodedImage::Indexed;
        if (depth == 1) {
            out.paletteCount = 2;
            out.palette[0] = RGBQUAD{0, 0, 0, 0};
            out.palette[1] = RGBQUAD{255, 255, 255, 0};
        } else if (depth <= 4) {
            out.paletteCount = 1u << depth;
            for (UINT32 i = 0; i < out.paletteCount; ++i)
                out.palette[i] = RGBQUAD{headerPalette[i * 3 + 2], headerPalette[i * 3 + 1], headerPalette[i * 3], 0};
        } else if (size >= 128 + 769 && data[size - 769] == 0x0C) {
            const BYTE* p = data + size - 768;
            out.paletteCount = 256;
            for (UINT32 i = 0; i < 256; ++i)
                out.palette[i] = RGBQUAD{p[i * 3 + 2], p[i * 3 + 1], p[i * 3], 0};
        } else {
            out.SetGreyPalette(256);
        }
    } else {
        out.kind = DecodedImage::Rgb;
    }
    if (!pixels)
        return IS_ERR_OK;
    // A two-byte run stands for at most 63 bytes of the scan lines.
    const size_t line = size_t(bytesPerLine) * planes;
    const uint64_t present = size > 128 ? size - 128 : 0;
    if (uint64_t(line) * h > (encoding == 0 ? present : present * 32))
        return IS_ERR_BADPCX;
    if (!out.AllocatePixels())
        return IS_ERR_MEM;

    std::vector<BYTE> scan(line);
    r.SeekTo(128);
    BYTE runValue = 0;
    size_t runLeft = 0;
    for (UINT32 y = 0; y < h; ++y) {
        for (size_t i = 0; i < line; ++i) {
            if (encoding == 0) {
                scan[i] = r.U8();
            } else {
                // Runs may carry over from one line to the next.
                if (runLeft == 0) {
                    const BYTE c = r.U8();
                    if ((c & 0xC0) == 0xC0) {
                        runLeft = c & 0x3F;
                        runValue = r.U8();
                    } else {
                        runLeft = 1;
                        runValue = c;
                    }
                }
                if (runLeft == 0) {
                    --i;
                    continue;
                }
                scan[i] = runValue;
                --runLeft;
            }
            if (!r.ok)
                return IS_ERR_BADPCX;
        }
        if (rgb) {
            BYTE* dst = out.pixels.data() + size_t(y) * w * 3;
            for (UINT32 x = 0; x < w; ++x)
                for (UINT32 c = 0; c < 3; ++c)
                    dst[x * 3 + c] = scan[c * bytesPerLine + x];
            continue;
        }
        BYTE* dst = out.pixels.data() + size_t(y) * w;
        for (UINT32 x = 0; x < w; ++x) {
            UINT32 v = 0;
            if (bits == 8) {
                v = scan[x];
            } else if (planes == 1) {
                const UINT32 perByte = 8 / bits;
                v = (scan[x / perByte] >> (8 - bits * (x % perByte + 1))) & ((1u << bits) - 1);
            } else {
                for (UINT32 p = 0; p < planes; ++p)
                    v |= UINT32(GetBit(scan.data() + p * bytesPerLine, x)) << p;
            }
            dst[x] = static_cast<BYTE>(v);
        }
    }
    return IS_ERR_OK;
}

} // namespace imagelib

namespace {

void EncodeLine(const BYTE* line, UINT32 count, ByteWriter& out)
{
    UINT32 x = 0;
    while (x < count) {
        UINT32 run = 1;
        while (x + run < count && run < 63 && line[x + run] == line[x])
            ++run;
        if (run > 1 || (line[x] & 0xC0) == 0xC0)
            out.U8(0xC0 | run);
        out.U8(line[x]);
        x += run;
    }
}

} // namespace

BOOL _is6_GetPCXDims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitsPerPixel)
{
    return QueryDims(source, DecodePCX, width, height, bitsPerPixel);
}

BOOL _is6_GetPCXPalette(HISSRC source, RGBQUAD* palette, UINT32* count)
{
    return QueryPalette(source, DecodePCX, palette, count);
}

HGLOBAL _is6_ReadPCX(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32)
{
    return ReadDecoded(source, DecodePCX, width, height, bitsPerPixel);
}

UINT32 _is6_WritePCX(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 bitsPerPixel, UINT32 stride,
                     const RGBQUAD* palette, const ISDensity* density)
{
    const UINT32 bits = bitsPerPixel;
    if (!dest || !pixels || (bits != 8 && bits != 24) || width == 0 || height == 0 || width > 65535 || height > 65535 ||
        stride < width * (bits / 8))
        return Fail(IS_ERR_BADPARAM, 0u);
    const UINT32 planes = bits / 8;
    const UINT32 bytesPerLine = (width + 1) & ~1u;
    auto dpi = [](double v) { return static_cast<unsigned>(v > 0 && v < 65535 ? v + 0.5 : 0); };
    try {
        ByteWriter out;
        out.U8(0x0A);
        out.U8(5);
        out.U8(1);
        out.U8(8);
        out.U16LE(0);
        out.U16LE(0);
        out.U16LE(width - 1);
        out.U16LE(height - 1);
        out.U16LE(density ? dpi(density->x) : 0);
        out.U16LE(density ? dpi(density->y) : 0);
        out.Fill(0, 48);
        out.U8(0);
        out.U8(planes);
        out.U16LE(bytesPerLine);
        out.U16LE(1);
        out.Fill(0, 58);
        std::vector<BYTE> line(bytesPerLine, 0);
        for (UINT32 y = 0; y < height; ++y) {
            const BYTE* row = pixels + size_t(stride) * y;
            for (UINT32 p = 0; p < planes; ++p) {
                for (UINT32 x = 0; x < width; ++x)
                    line[x] = row[x * planes + p];
                EncodeLine(line.data(), bytesPerLine, out);
            }
        }
        if (bits == 8) {
            out.U8(0x0C);
            for (int i = 0; i < 256; ++i) {
                if (palette) {
                    out.U8(palette[i].rgbRed);
                    out.U8(palette[i].rgbGreen);
                    out.U8(palette[i].rgbBlue);
                } else {
                    out.Fill(static_cast<BYTE>(i), 3);
                }
            }
        }
        return WriteOut(dest, out.bytes);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, 0u);
    }
}
