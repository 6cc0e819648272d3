// Source queries shared by the formats that decode whole files.
#include "platform/imagelib/ISInternal.h"

#include <cstring>

namespace imagelib {

// Loads a source into memory and runs a format's whole-file decoder over it, with or without
// pixels. The queries and the full read all go through DecodeSource, which records the decoder's
// code as the last error, so they simply return on failure.
bool DecodeSource(HISSRC source, const WholeFileDecoder& decode, bool pixels, DecodedImage& image, UINT32* bits)
{
    return Guarded(false, [&] {
        std::vector<BYTE> data;
        if (!ReadRest(source, data))
            return false;
        const UINT32 code = decode(data.data(), data.size(), pixels, image, bits);
        SetError(code);
        return code == IS_ERR_OK;
    });
}

// The bits pointer goes straight to the decoder, while width and height are written only after
// success.
BOOL QueryDims(HISSRC source, const WholeFileDecoder& decode, UINT32* width, UINT32* height, UINT32* bits)
{
    DecodedImage image;
    if (!DecodeSource(source, decode, false, image, bits))
        return FALSE;
    if (width)
        *width = image.width;
    if (height)
        *height = image.height;
    return TRUE;
}

BOOL QueryPalette(HISSRC source, const WholeFileDecoder& decode, RGBQUAD* palette, UINT32* count)
{
    DecodedImage image;
    if (!DecodeSource(source, decode, false, image, nullptr))
        return FALSE;
    // The caller's array must have room for paletteCount entries.
    if (palette)
        memcpy(palette, image.palette, sizeof(RGBQUAD) * image.paletteCount);
    if (count)
        *count = image.paletteCount;
    return TRUE;
}

HGLOBAL ReadDecoded(HISSRC source, const WholeFileDecoder& decode, UINT32* width, UINT32* height, UINT32 bitsPerPixel)
{
    // This outer guard covers Deliver, which runs after the guard inside DecodeSource has ended.
    return Guarded(HGLOBAL(nullptr), [&] {
        DecodedImage image;
        if (!DecodeSource(source, decode, true, image, nullptr))
            return HGLOBAL(nullptr);
        return Deliver(image, bitsPerPixel, width, height);
    });
}

} // namespace imagelib
