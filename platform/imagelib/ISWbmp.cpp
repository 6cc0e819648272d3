// Wireless bitmaps (type 0): one bit a pixel, 1 = white.
#include "platform/imagelib/ISInternal.h"

#include <cstring>

using namespace imagelib;

namespace {

// Reads 7 bits a byte, highest group first, with the high bit set while more follow: 0x81 0x00 is
// 128. More than four bytes are refused, so a value stays below 2^28. On failure value may hold a
// partial result.
bool ReadMultiByte(ByteReader& r, UINT32& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        const BYTE b = r.U8();
        if (!r.ok)
            return false;
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// Splits off the lowest 7 bits first, then emits the groups in reverse, all but the last with the
// high bit set. 300 gives groups 44 and 2 and is written as 0x82 0x2C. Five groups cover 32 bits,
// and the do loop gives 0 its one byte.
void WriteMultiByte(ByteWriter& out, UINT32 value)
{
    BYTE bytes[5];
    int n = 0;
    do {
        bytes[n++] = static_cast<BYTE>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n > 0) {
        --n;
        out.U8(bytes[n] | (n ? 0x80 : 0));
    }
}

} // namespace

namespace imagelib {

UINT32 DecodeWBMP(const BYTE* data, size_t size, bool pixels, DecodedImage& out)
{
    ByteReader r(data, size);
    UINT32 type = 0, w = 0, h = 0;
    if (!ReadMultiByte(r, type) || type != 0)
        return IS_ERR_FILEREAD;
    if (r.U8() != 0) // extension headers are not part of type 0
        return IS_ERR_FILEREAD;
    if (!ReadMultiByte(r, w) || !ReadMultiByte(r, h) || w == 0 || h == 0)
        return IS_ERR_FILEREAD;
    out.width = w;
    out.height = h;
    out.kind = DecodedImage::Indexed;
    // The stored bit serves directly as the palette index, so 0 is black and 1 is white.
    out.paletteCount = 2;
    out.palette[0] = RGBQUAD{0, 0, 0, 0};
    out.palette[1] = RGBQUAD{255, 255, 255, 0};
    if (!pixels)
        return IS_ERR_OK;
    // Rows start on byte boundaries: 10 pixels take 2 bytes.
    const size_t row = (size_t(w) + 7) / 8;
    // Taking the bits before AllocatePixels makes the file prove its size first, as the result
    // needs about eight times as much memory.
    const BYTE* bits = r.Take(row * h);
    if (!bits)
        return IS_ERR_FILEREAD;
    if (!out.AllocatePixels())
        return IS_ERR_MEM;
    for (UINT32 y = 0; y < h; ++y)
        for (UINT32 x = 0; x < w; ++x)
            out.pixels[size_t(y) * w + x] = static_cast<BYTE>(GetBit(bits + row * y, x));
    return IS_ERR_OK;
}

} // namespace imagelib

BOOL _is6_GetWBMPDims(HISSRC source, UINT32* width, UINT32* height)
{
    return Guarded(FALSE, [&]() -> BOOL {
        std::vector<BYTE> data;
        if (!ReadRest(source, data))
            return FALSE;
        DecodedImage image;
        // With pixels false only the header is checked, so a file with missing rows still reports
        // its size.
        const UINT32 code = DecodeWBMP(data.data(), data.size(), false, image);
        if (code != IS_ERR_OK)
            return Fail(code, FALSE);
        if (width)
            *width = image.width;
        if (height)
            *height = image.height;
        SetError(IS_ERR_OK);
        return TRUE;
    });
}

HGLOBAL _is6_ReadWBMP(HISSRC source, UINT32* width, UINT32* height, RGBQUAD* palette, UINT32)
{
    return Guarded(HGLOBAL(nullptr), [&]() -> HGLOBAL {
        std::vector<BYTE> data;
        if (!ReadRest(source, data))
            return nullptr;
        DecodedImage image;
        const UINT32 code = DecodeWBMP(data.data(), data.size(), true, image);
        if (code != IS_ERR_OK)
            return Fail(code, HGLOBAL(nullptr));
        // Just the two entries in use are copied; a caller's further entries stay untouched.
        if (palette)
            memcpy(palette, image.palette, sizeof(RGBQUAD) * 2);
        return Deliver(image, 8, width, height);
    });
}

UINT32 _is6_WriteWBMP(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride)
{
    size_t row = 0, total = 0;
    // The input has one byte a pixel, so stride is compared with width, while row and total
    // describe the packed output.
    if (!dest || !pixels || stride < width || !ImageBytes(width, height, 1, row, total))
        return Fail(IS_ERR_BADPARAM, 0u);
    try {
        ByteWriter out;
        out.U8(0);
        out.U8(0);
        WriteMultiByte(out, width);
        WriteMultiByte(out, height);
        // The header's length varies with the size, so the start of the rows is noted here.
        const size_t start = out.bytes.size();
        // All pixels begin as black, and the loop sets bits only for non-zero bytes; 1 and 255
        // both become white.
        out.Fill(0, total);
        for (UINT32 y = 0; y < height; ++y)
            for (UINT32 x = 0; x < width; ++x)
                if (pixels[size_t(stride) * y + x])
                    SetBit(out.bytes.data() + start + row * y, x, 1);
        return WriteOut(dest, out.bytes);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, 0u);
    }
}
