// TIFF reading and writing through libtiff, over bytes held in memory.
#include "platform/imagelib/ISInternal.h"

#include <algorithm>
#include <cstring>

#include <tiffio.h>

using namespace imagelib;

namespace {

// The client handle behind the libtiff callbacks. Either data is set, for reading, or out, for
// writing; the callbacks test the pointer they need. It holds bare pointers, so the struct and the
// bytes must outlive the TIFF opened on them.
struct TiffMemory
{
    const BYTE* data = nullptr; // reading
    std::vector<BYTE>* out = nullptr; // writing
    size_t size = 0;
    size_t pos = 0;
};

// Returns fewer bytes than asked for near the end and 0 at or past it, which libtiff takes as a
// short read.
tmsize_t TiffRead(thandle_t h, void* buffer, tmsize_t count)
{
    TiffMemory* m = static_cast<TiffMemory*>(h);
    if (!m->data || count < 0 || m->pos >= m->size)
        return 0;
    const size_t n = size_t(count) < m->size - m->pos ? size_t(count) : m->size - m->pos;
    memcpy(buffer, m->data + m->pos, n);
    m->pos += n;
    return static_cast<tmsize_t>(n);
}

// Overwrites in place or grows the vector, since libtiff goes back to patch offsets it wrote
// earlier. If a seek went past the end, resize fills the gap with zeros.
tmsize_t TiffWrite(thandle_t h, void* buffer, tmsize_t count)
{
    TiffMemory* m = static_cast<TiffMemory*>(h);
    if (!m->out || count < 0)
        return -1;
    try {
        if (m->pos + size_t(count) > m->out->size())
            m->out->resize(m->pos + size_t(count));
    } catch (...) { // a failed allocation in any form (see Guarded)
        // The exception must not travel through libtiff's C code, so it becomes the callback's
        // failure value.
        return -1;
    }
    memcpy(m->out->data() + m->pos, buffer, size_t(count));
    m->pos += size_t(count);
    // Seeks from the end and TiffSize rely on size, so it follows each write.
    m->size = m->out->size();
    return count;
}

toff_t TiffSeek(thandle_t h, toff_t offset, int whence)
{
    TiffMemory* m = static_cast<TiffMemory*>(h);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(m->pos) : int64_t(m->size);
    // toff_t is unsigned; the cast brings back negative offsets, so -8 from position 100 gives 92.
    // Positions past the end are allowed, because TiffRead and TiffWrite deal with them.
    const int64_t to = base + static_cast<int64_t>(offset);
    if (to < 0 || to > (int64_t(1) << 40))
        return static_cast<toff_t>(-1);
    m->pos = static_cast<size_t>(to);
    return static_cast<toff_t>(to);
}

// Nothing to release: the bytes belong to the caller, who still needs them after TIFFClose when
// writing.
int TiffClose(thandle_t)
{
    return 0;
}
toff_t TiffSize(thandle_t h)
{
    return static_cast<TiffMemory*>(h)->size;
}
// Zero says that mapping is not available, so libtiff goes through TiffRead.
int TiffMap(thandle_t, void**, toff_t*)
{
    return 0;
}
void TiffUnmap(thandle_t, void*, toff_t) {}

TIFF* OpenTiff(TiffMemory& memory, const char* mode)
{
    // Has to come before the open, which can already report errors through the handlers.
    InstallTiffHandlers();
    return TIFFClientOpen("image", mode, &memory, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                          TiffUnmap);
}

// The tags of one page that the callers choose a decoding path by, filled in by OpenPage. A
// density of 0 means the file gives no resolution.
struct TiffInfo
{
    UINT32 width = 0, height = 0;
    UINT16 bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, planar = PLANARCONFIG_CONTIG;
    ISDensity density = {0, 0, 2};
};

// Opens the file's page `page`; null with the error set when it cannot.
TIFF* OpenPage(const std::vector<BYTE>& data, TiffMemory& memory, UINT32 page, TiffInfo& info)
{
    // Only the pointer is kept, so data must stay alive and unchanged until the caller closes the
    // returned TIFF.
    memory.data = data.data();
    memory.size = data.size();
    TIFF* tif = OpenTiff(memory, "rm");
    if (!tif)
        return Fail(IS_ERR_BADTIFF, static_cast<TIFF*>(nullptr));
    // Pages count from 0. The limit keeps the cast exact where tdir_t has 16 bits: 65536 would
    // otherwise select page 0. A page that cannot be selected is reported as a bad parameter, not
    // as a bad file.
    if (page > 0xFFFF || !TIFFSetDirectory(tif, static_cast<tdir_t>(page))) {
        TIFFClose(tif);
        return Fail(IS_ERR_BADPARAM, static_cast<TIFF*>(nullptr));
    }
    // A missing size tag leaves the zero in place, and the check before the return rejects it.
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    info.width = w;
    info.height = h;
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &info.bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &info.samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &info.planar);
    // This tag has no libtiff default, so a page without it is taken as RGB from three samples up
    // and as white-is-zero below that.
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &info.photometric))
        info.photometric = info.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISWHITE;
    float xres = 0, yres = 0;
    UINT16 unit = RESUNIT_INCH;
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres))
        info.density.x = xres;
    if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres))
        info.density.y = yres;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    info.density.unit = unit;
    if (w == 0 || h == 0) {
        TIFFClose(tif);
        return Fail(IS_ERR_BADTIFF, static_cast<TIFF*>(nullptr));
    }
    return tif;
}

// Index rows of 1- to 8-bit single-sample pages, through the scanline interface.
bool ReadIndexRows(TIFF* tif, const TiffInfo& info, BYTE* out, size_t outRow, bool packed, bool invert)
{
    // The buffer takes libtiff's own scanline size, because TIFFReadScanline fills that many bytes
    // whatever the output row needs.
    const tmsize_t scanSize = TIFFScanlineSize(tif);
    if (scanSize <= 0)
        return false;
    std::vector<BYTE> scan(static_cast<size_t>(scanSize));
    const UINT32 bits = info.bits;
    // Rows are read strictly in order, as compressed strips cannot in general be entered at an
    // arbitrary row.
    for (UINT32 y = 0; y < info.height; ++y) {
        if (TIFFReadScanline(tif, scan.data(), y, 0) < 0)
            return false;
        BYTE* dst = out + outRow * y;
        if (packed) {
            const size_t n = (size_t(info.width) + 7) / 8;
            // Packed rows stay at 1 bit a pixel and are copied bytewise; inverting also flips the
            // padding bits after the last pixel.
            for (size_t i = 0; i < n; ++i)
                dst[i] = invert ? static_cast<BYTE>(~scan[i]) : scan[i];
            continue;
        }
        for (UINT32 x = 0; x < info.width; ++x) {
            const size_t bit = size_t(x) * bits;
            // Samples start at the high end of a byte. With 4 bits, x = 3 gives bit 12: byte 1,
            // shift 8 - 4 - 4 = 0, mask 15, so the low half. Values are not scaled, and a 4-bit
            // page yields indices 0 to 15.
            dst[x] = static_cast<BYTE>((scan[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1));
        }
    }
    return true;
}

} // namespace

namespace imagelib {

void InstallTiffHandlers()
{
    // The handlers are process-wide in libtiff, so they are set once, even when several threads
    // open files together. Null handlers silence its messages; failures are seen through return
    // values.
    static std::once_flag once;
    std::call_once(once, []() {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

} // namespace imagelib

BOOL _is6_GetTIFFDims(HISSRC source, UINT32 page, UINT32* width, UINT32* height, UINT32* bitsPerPixel,
                      ISDensity* density)
{
    return Guarded(FALSE, [&]() -> BOOL {
        std::vector<BYTE> data;
        if (!ReadRest(source, data))
            return FALSE;
        TiffMemory memory;
        TiffInfo info;
        TIFF* tif = OpenPage(data, memory, page, info);
        if (!tif)
            return FALSE;
        // info holds copies of the tags, so the TIFF can be closed before the results are handed
        // out.
        TIFFClose(tif);
        if (width)
            *width = info.width;
        if (height)
            *height = info.height;
        // The stored depth over all samples: 3 samples of 8 bits give 24. Each output pointer may
        // be null.
        if (bitsPerPixel)
            *bitsPerPixel = UINT32(info.bits) * info.samples;
        if (density)
            *density = info.density;
        SetError(IS_ERR_OK);
        return TRUE;
    });
}

// Chooses a path by the depth asked for and the page's layout. Once the page is open, the branches
// record failures in error instead of returning, so that they all meet at the TIFFClose below.
// Width and height are written only on success.
HGLOBAL _is6_ReadTIFF(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, RGBQUAD* palette, UINT32 page,
                      UINT32)
{
    return Guarded(HGLOBAL(nullptr), [&]() -> HGLOBAL {
        if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
            return Fail(IS_ERR_BADPARAM, HGLOBAL(nullptr));
        std::vector<BYTE> data;
        if (!ReadRest(source, data))
            return nullptr;
        TiffMemory memory;
        TiffInfo info;
        TIFF* tif = OpenPage(data, memory, page, info);
        if (!tif)
            return nullptr;
        size_t row = 0, total = 0;
        GlobalBlock block;
        UINT32 error = IS_ERR_OK;
        // The condition for ReadIndexRows: one sample a pixel, in strips, since tiled pages cannot
        // be read by scanline.
        const bool single = info.samples == 1 && info.planar == PLANARCONFIG_CONTIG && !TIFFIsTiled(tif);
        const bool greyish = info.photometric == PHOTOMETRIC_MINISBLACK || info.photometric == PHOTOMETRIC_MINISWHITE ||
                             info.photometric == PHOTOMETRIC_PALETTE;
        if (!PictureFits(info.width, info.height, data.size())) {
            error = IS_ERR_BADTIFF;
        } else if (!ImageBytes(info.width, info.height, bitsPerPixel, row, total)) {
            error = IS_ERR_MEM;
        } else if (bitsPerPixel == 32 && info.samples == 4 && info.bits == 8 && info.photometric == PHOTOMETRIC_RGB &&
                   info.planar == PLANARCONFIG_CONTIG && !TIFFIsTiled(tif)) {
            // Straight RGBA rows as they are: libtiff's RGBA image would premultiply them.
            if (!block.Allocate(total, false)) {
                error = IS_ERR_MEM;
            } else if (TIFFScanlineSize(tif) != static_cast<tmsize_t>(row)) {
                // Scanlines are decoded straight into the block, so a libtiff row of another
                // length would overrun it or leave gaps.
                error = IS_ERR_BADTIFF;
            } else {
                for (UINT32 y = 0; y < info.height && error == IS_ERR_OK; ++y)
                    if (TIFFReadScanline(tif, block.Bytes() + row * y, y, 0) < 0)
                        error = IS_ERR_BADTIFF;
                uint16_t extraCount = 0;
                uint16_t* extra = nullptr;
                // Associated alpha means that the colours are stored multiplied by alpha. extra
                // points into libtiff's own memory and must be used before TIFFClose.
                if (error == IS_ERR_OK && TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount &&
                    extra[0] == EXTRASAMPLE_ASSOCALPHA) {
                    // Divides alpha back out: colour 64 at alpha 128 becomes 64 * 255 / 128 = 127.
                    // Alpha 0 is skipped to avoid dividing by zero, and min handles colours larger
                    // than their alpha.
                    BYTE* p = block.Bytes();
                    for (size_t i = 0; i < total; i += 4)
                        if (p[i + 3])
                            for (int c = 0; c < 3; ++c)
                                p[i + c] = static_cast<BYTE>(std::min(255, p[i + c] * 255 / p[i + 3]));
                }
            }
        } else if (bitsPerPixel >= 24) {
            // TIFFRGBAImageOK requires a buffer of 1024 characters for its message.
            char message[1024] = "";
            std::vector<uint32_t> raster;
            if (!TIFFRGBAImageOK(tif, message)) {
                error = IS_ERR_BADTIFF;
            } else if (!block.Allocate(total, false)) {
                error = IS_ERR_MEM;
            } else {
                // Stays null when the raster cannot be allocated, which skips the decoding below.
                uint32_t* target = nullptr;
                try {
                    // At 32 bits libtiff's raster has the size of the result and is decoded in
                    // place; its words lie in memory as R, G, B, A on little-endian machines. At
                    // 24 bits a separate raster is needed, because libtiff writes four bytes a
                    // pixel.
                    if (bitsPerPixel == 32)
                        target = reinterpret_cast<uint32_t*>(block.Bytes());
                    else {
                        raster.resize(size_t(info.width) * info.height);
                        target = raster.data();
                    }
                } catch (...) { // a failed allocation in any form (see Guarded)
                    // Caught here and not left to Guarded, so that control still reaches
                    // TIFFClose.
                    error = IS_ERR_MEM;
                }
                // The top-left orientation gives top-down rows; libtiff's plain call would put the
                // bottom row first.
                if (target && !TIFFReadRGBAImageOriented(tif, info.width, info.height, target, ORIENTATION_TOPLEFT, 1))
                    error = IS_ERR_BADTIFF;
                if (target && error == IS_ERR_OK && bitsPerPixel == 24) {
                    BYTE* out = block.Bytes();
                    for (size_t i = 0; i < raster.size(); ++i) {
                        out[i * 3] = static_cast<BYTE>(TIFFGetR(raster[i]));
                        out[i * 3 + 1] = static_cast<BYTE>(TIFFGetG(raster[i]));
                        out[i * 3 + 2] = static_cast<BYTE>(TIFFGetB(raster[i]));
                    }
                }
            }
        } else if (bitsPerPixel == 8) {
            // Colour pages are refused, not reduced: this path hands out stored sample values, and
            // the palette gives them meaning.
            if (!single || !greyish || info.bits > 8) {
                error = IS_ERR_DEPTH;
            } else if (!block.Allocate(total, false)) {
                error = IS_ERR_MEM;
            } else if (!ReadIndexRows(tif, info, block.Bytes(), row, false, false)) {
                error = IS_ERR_BADTIFF;
            } else if (palette) {
                const UINT32 count = 1u << info.bits;
                // The caller's array must hold 256 entries; those beyond the page's own count
                // become black.
                memset(palette, 0, sizeof(RGBQUAD) * 256);
                uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
                if (info.photometric == PHOTOMETRIC_PALETTE && TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b)) {
                    // Colour map values have 16 bits, and the high byte is kept: 0xFFFF becomes
                    // 255.
                    for (UINT32 i = 0; i < count; ++i)
                        palette[i] = RGBQUAD{static_cast<BYTE>(b[i] >> 8), static_cast<BYTE>(g[i] >> 8),
                                             static_cast<BYTE>(r[i] >> 8), 0};
                } else {
                    // Also reached by a palette page without a colour map. At 4 bits, index 5
                    // becomes 5 * 255 / 15 = 85, or 170 when white is zero.
                    for (UINT32 i = 0; i < count; ++i) {
                        BYTE v = static_cast<BYTE>(i * 255 / (count - 1));
                        if (info.photometric == PHOTOMETRIC_MINISWHITE)
                            v = static_cast<BYTE>(255 - v);
                        palette[i] = RGBQUAD{v, v, v, 0};
                    }
                }
            }
        } else {
            // 1 bit: handed out with 1 = black.
            if (!single || info.bits != 1 || !greyish) {
                error = IS_ERR_DEPTH;
            } else if (!block.Allocate(total, false)) {
                error = IS_ERR_MEM;
            } else {
                // White-is-zero pages already have 1 = black, so only black-is-zero ones are
                // flipped.
                bool invert = info.photometric == PHOTOMETRIC_MINISBLACK;
                uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
                // For a two-entry palette the darker entry has to end up as 1, so the bits flip
                // when entry 1 has the larger sum. Widening first keeps three 16-bit values from
                // overflowing.
                if (info.photometric == PHOTOMETRIC_PALETTE && TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b))
                    invert = UINT32(r[1]) + g[1] + b[1] > UINT32(r[0]) + g[0] + b[0];
                if (!ReadIndexRows(tif, info, block.Bytes(), row, true, invert))
                    error = IS_ERR_BADTIFF;
            }
        }
        TIFFClose(tif);
        if (error != IS_ERR_OK)
            return Fail(error, HGLOBAL(nullptr));
        if (width)
            *width = info.width;
        if (height)
            *height = info.height;
        SetError(IS_ERR_OK);
        return block.Release();
    });
}

// Builds the complete file in memory and passes it to dest only after libtiff has finished, so a
// failed encoding sends nothing there. Rows are taken top first, and a palette for 8-bit pixels
// must have 256 entries.
UINT32 _is6_WriteTIFF(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 bitsPerPixel, UINT32 stride,
                      const RGBQUAD* palette, UINT32 compression, const ISDensity* density, UINT32 flags)
{
    const UINT32 bits = bitsPerPixel;
    size_t row = 0, total = 0;
    // compression is limited to 16 bits before the cast; 65537 would otherwise be tested as code
    // 1. The codec must also be built into the libtiff in use.
    if (!dest || !pixels || (bits != 1 && bits != 8 && bits != 24 && bits != 32) ||
        !ImageBytes(width, height, bits, row, total) || stride < row || compression > 0xFFFF ||
        !TIFFIsCODECConfigured(static_cast<uint16_t>(compression)))
        return Fail(IS_ERR_BADPARAM, 0u);
    std::vector<BYTE> out;
    TiffMemory memory;
    memory.out = &out;
    TIFF* tif = OpenTiff(memory, "w");
    if (!tif)
        return Fail(IS_ERR_TIFFINTERNAL, 0u);
    const UINT16 samples = static_cast<UINT16>(bits == 24 ? 3 : bits == 32 ? 4 : 1);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits == 1 ? 1 : 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    std::vector<uint16_t> map;
    if (bits == 1) {
        // The flag changes only the tag that says what 0 means; the pixel bits are stored as
        // given.
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, (flags & 32) ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_MINISWHITE);
    } else if (bits == 8 && palette) {
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        map.resize(768);
        for (int i = 0; i < 256; ++i) {
            // Multiplying by 257 spreads 8 bits over 16: 255 becomes 65535 and 128 becomes 32896,
            // whose high byte is 128 again when _is6_ReadTIFF takes it.
            map[i] = static_cast<uint16_t>(palette[i].rgbRed * 257);
            map[256 + i] = static_cast<uint16_t>(palette[i].rgbGreen * 257);
            map[512 + i] = static_cast<uint16_t>(palette[i].rgbBlue * 257);
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data() + 256, map.data() + 512);
    } else if (bits == 8) {
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    } else {
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        if (bits == 32) {
            // Declares the alpha as not multiplied into the colours, so _is6_ReadTIFF returns the
            // rows unchanged.
            const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
        }
    }
    // Resolution is stored only when both values are positive; an unknown unit is written as none.
    if (density && density->x > 0 && density->y > 0) {
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(density->x));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(density->y));
        const int unit = density->unit;
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, unit >= 1 && unit <= 3 ? unit : RESUNIT_NONE);
    }
    // The default strip size is worked out from the row length, so width, depth and sample count
    // must be set before.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    bool ok = true;
    std::vector<BYTE> line(row);
    for (UINT32 y = 0; y < height && ok; ++y) {
        // The copy is needed because libtiff takes a non-const buffer and may alter it while
        // encoding. Copying row bytes also leaves out the stride's padding.
        memcpy(line.data(), pixels + size_t(stride) * y, row);
        ok = TIFFWriteScanline(tif, line.data(), y, 0) >= 0;
    }
    // TIFFClose returns nothing, so the explicit flush is what reveals a failure to write the last
    // strip or the directory.
    if (ok)
        ok = TIFFFlush(tif) != 0;
    // Must come before out is used or goes away, as closing can still write through TiffWrite.
    TIFFClose(tif);
    if (!ok)
        return Fail(IS_ERR_TIFFINTERNAL, 0u);
    return WriteOut(dest, out);
}
