// Photoshop files: the flattened composite is read; one flat image is written.
#include "platform/imagelib/ISInternal.h"

#include <cstring>

using namespace imagelib;

namespace {

enum PsdMode { Bitmap = 0, Grey = 1, Indexed = 2, RGB = 3, CMYK = 4, Multichannel = 7, Duotone = 8 };

// One row of PackBits data into `row`; false when the data is damaged.
bool UnpackBits(const BYTE* in, size_t inSize, BYTE* row, size_t rowSize)
{
    size_t i = 0, o = 0;
    while (o < rowSize && i < inSize) {
        const int n = static_cast<signed char>(in[i++]);
        if (n >= 0) {
            const size_t count = size_t(n) + 1;
            if (i + count > inSize)
                return false;
            const size_t take = count < rowSize - o ? count : rowSize - o;
            memcpy(row + o, in + i, take);
            i += count;
            o += take;
        } else if (n != -128) {
            if (i >= inSize)
                return false;
            const size_t count = size_t(1 - n);
            const size_t take = count < rowSize - o ? count : rowSize - o;
            memset(row + o, in[i++], take);
            o += take;
        }
    }
    return o == rowSize;
}

} // namespace

namespace imagelib {

UINT32 DecodePSD(const BYTE* data, size_t size, bool pixels, DecodedImage& out, UINT32* depthOut)
{
    ByteReader r(data, size);
    const BYTE* sig = r.Take(4);
    if (!sig || memcmp(sig, "8BPS", 4) || r.U16BE() != 1)
        return IS_ERR_FILEREAD;
    r.Skip(6);
    const UINT32 channels = r.U16BE();
    const UINT32 h = r.U32BE();
    const UINT32 w = r.U32BE();
    const UINT32 depth = r.U16BE();
    const UINT32 mode = r.U16BE();
    if (!r.ok || channels < 1 || channels > 56 || w == 0 || h == 0 || w > 300000 || h > 300000)
        return IS_ERR_FILEREAD;
    if ((depth != 1 && depth != 8 && depth != 16) || (depth == 1 && mode != Bitmap))
        return IS_ERR_DEPTH;
    const UINT32 modeLength = r.U32BE();
    const BYTE* modeData = r.Take(modeLength);
    if (!r.ok)
        return IS_ERR_FILEREAD;
    if (depthOut)
        *depthOut = channels;
    out.width = w;
    out.height = h;
    UINT32 used = 1;
    switch (mode) {
    case Bitmap:
        out.kind = DecodedImage::Indexed;
        out.paletteCount = 2;
        out.palette[0] = RGBQUAD{255, 255, 255, 0};
        out.palette[1] = RGBQUAD{0, 0, 0, 0};
        break;
    case Grey:
    case Multichannel:
    case Duotone:
        out.kind = DecodedImage::Indexed;
        out.SetGreyPalette(256);
        break;
    case Indexed:
        if (modeLength < 768)
            return IS_ERR_FILEREAD;
        out.kind = DecodedImage::Indexed;
        out.paletteCount = 256;
        for (int i = 0; i < 256; ++i)
            out.palette[i] = RGBQUAD{modeData[512 + i], modeData[256 + i], modeData[i], 0};
        break;
    case RGB:
        if (channels < 3)
            return IS_ERR_FILEREAD;
        used = channels >= 4 ? 4 : 3;
        out.kind = used == 4 ? DecodedImage::Rgba : DecodedImage::Rgb;
        break;
    case CMYK:
        if (channels < 4)
            return IS_ERR_FILEREAD;
        used = 4;
        out.kind = DecodedImage::Rgb;
        break;
    default:
        return IS_ERR_DEPTH;
    }
    if (!pixels)
        return IS_ERR_OK;

    const UINT32 resources = r.U32BE();
    r.Skip(resources);
    const UINT32 layers = r.U32BE();
    r.Skip(layers);
    const UINT32 compression = r.U16BE();
    if (!r.ok || compression > 1)
        return compression > 1 ? IS_ERR_DEPTH : IS_ERR_FILEREAD;
    // Every plane read must be in the file before its pixels are made.
    const size_t rowBytes = (size_t(w) * depth + 7) / 8;
    const BYTE* counts = nullptr;
    uint64_t packed = 0;
    if (compression == 1) {
        counts = r.Take(size_t(channels) * h * 2);
        if (!counts)
            return IS_ERR_FILEREAD;
        for (size_t k = 0; k < size_t(used) * h; ++k)
            packed += size_t(counts[k * 2] << 8) | counts[k * 2 + 1];
        if (packed > r.Left() || !PictureFits(w, h, packed))
            return IS_ERR_FILEREAD;
    } else if (uint64_t(rowBytes) * h * used > r.Left()) {
        return IS_ERR_FILEREAD;
    }
    if (!out.AllocatePixels())
        return IS_ERR_MEM;
    std::vector<BYTE> plane(size_t(w) * h), row(rowBytes);
    const UINT32 outBytes = out.kind == DecodedImage::Indexed ? 1 : out.kind == DecodedImage::Rgb ? 3 : 4;
    for (UINT32 c = 0; c < used; ++c) {
        for (UINT32 y = 0; y < h; ++y) {
            if (compression == 0) {
                const BYTE* p = r.Take(rowBytes);
                if (!p)
                    return IS_ERR_FILEREAD;
                memcpy(row.data(), p, rowBytes);
            } else {
                const size_t k = size_t(c) * h + y;
                const size_t n = size_t(counts[k * 2] << 8) | counts[k * 2 + 1];
                const BYTE* p = r.Take(n);
                if (!p || !UnpackBits(p, n, row.data(), rowBytes))
                    return IS_ERR_FILEREAD;
            }
            BYTE* dst = plane.data() + size_t(y) * w;
            for (UINT32 x = 0; x < w; ++x)
                dst[x] = depth == 16 ? row[x * 2] : depth == 1 ? static_cast<BYTE>(GetBit(row.data(), x)) : row[x];
        }
        if (mode == CMYK) {
            // Stored inverted: 255 is no ink.
            for (size_t i = 0; i < plane.size(); ++i) {
                BYTE* q = out.pixels.data() + i * 3;
                if (c < 3)
                    q[c] = plane[i];
                else
                    for (int k = 0; k < 3; ++k)
                        q[k] = static_cast<BYTE>(q[k] * plane[i] / 255);
            }
            continue;
        }
        for (size_t i = 0; i < plane.size(); ++i)
            out.pixels[i * outBytes + c] = plane[i];
    }
    return IS_ERR_OK;
}

} // namespace imagelib

BOOL _is6_GetPSDDims(HISSRC source, UINT32* width, UINT32* height, UINT32* depth)
{
    return QueryDims(source, DecodePSD, width, height, depth);
}

BOOL _is6_GetPSDPalette(HISSRC source, RGBQUAD* palette, UINT32* count)
{
    return QueryPalette(source, DecodePSD, palette, count);
}

HGLOBAL _is6_ReadPSD(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32)
{
    return ReadDecoded(source, DecodePSD, width, height, bitsPerPixel);
}

UINT32 _is6_WritePSD(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 bitsPerPixel, UINT32 stride,
                     const RGBQUAD* palette, UINT32)
{
    const UINT32 bits = bitsPerPixel;
    if (!dest || !pixels || (bits != 8 && bits != 24 && bits != 32) || width == 0 || height == 0 || width > 30000 ||
        height > 30000 || stride < width * (bits / 8))
        return Fail(IS_ERR_BADPARAM, 0u);
    const UINT32 channels = bits / 8;
    return Guarded(0u, [&] {
        ByteWriter out;
        out.Raw("8BPS", 4);
        out.U16BE(1);
        out.Fill(0, 6);
        out.U16BE(channels);
        out.U32BE(height);
        out.U32BE(width);
        out.U16BE(8);
        out.U16BE(bits == 8 ? (palette ? Indexed : Grey) : RGB);
        if (bits == 8 && palette) {
            out.U32BE(768);
            for (int i = 0; i < 256; ++i)
                out.U8(palette[i].rgbRed);
            for (int i = 0; i < 256; ++i)
                out.U8(palette[i].rgbGreen);
            for (int i = 0; i < 256; ++i)
                out.U8(palette[i].rgbBlue);
        } else {
            out.U32BE(0);
        }
        out.U32BE(0); // image resources
        out.U32BE(0); // layers and masks
        out.U16BE(0); // raw planes
        for (UINT32 c = 0; c < channels; ++c)
            for (UINT32 y = 0; y < height; ++y) {
                const BYTE* row = pixels + size_t(stride) * y;
                for (UINT32 x = 0; x < width; ++x)
                    out.U8(row[x * channels + c]);
            }
        return WriteOut(dest, out.bytes);
    });
}
