// PNG reading and writing through libpng.
//
// libpng's error callback must not return; ours leaves with __builtin_longjmp
// to the single function that set the jump point, whose state lives in a job
// record outside it (see ISJpeg.cpp for the same arrangement).
#include "platform/imagelib/ISInternal.h"

#include <cstring>

#include <png.h>

using namespace imagelib;

namespace {

struct PngReadJob
{
    const BYTE* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    void* jump[5];
    bool headerOnly = false;
    UINT32 bitsPerPixel = 24;
    // header
    UINT32 width = 0;
    UINT32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
    ISDensity density = {0, 0, 0};
    RGBQUAD palette[256] = {};
    UINT32 paletteCount = 0;
    // pixels
    GlobalBlock block;
    png_bytep* rows = nullptr;
    UINT32 error = IS_ERR_OK;
};

void PngError(png_structp png, png_const_charp)
{
    PngReadJob* job = static_cast<PngReadJob*>(png_get_error_ptr(png));
    __builtin_longjmp(job->jump, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, png_size_t count)
{
    PngReadJob* job = static_cast<PngReadJob*>(png_get_io_ptr(png));
    if (count > job->size - job->pos)
        png_error(png, "truncated");
    memcpy(out, job->data + job->pos, count);
    job->pos += count;
}

void ReadPaletteOf(png_structp png, png_infop info, PngReadJob* job)
{
    if (job->colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colours = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &colours, &count) && colours) {
            job->paletteCount = static_cast<UINT32>(count > 256 ? 256 : count);
            for (UINT32 i = 0; i < job->paletteCount; ++i)
                job->palette[i] = RGBQUAD{colours[i].blue, colours[i].green, colours[i].red, 0};
        }
    } else if (job->colorType == PNG_COLOR_TYPE_GRAY || job->colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        const UINT32 count = job->bitDepth >= 8 ? 256 : 1u << job->bitDepth;
        job->paletteCount = count;
        for (UINT32 i = 0; i < count; ++i) {
            const BYTE v = static_cast<BYTE>(i * 255 / (count - 1));
            job->palette[i] = RGBQUAD{v, v, v, 0};
        }
    }
}

bool RunPngRead(PngReadJob* job)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, PngError, PngWarning);
    if (!png) {
        job->error = IS_ERR_MEM;
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        job->error = IS_ERR_MEM;
        return false;
    }
    if (__builtin_setjmp(job->jump)) {
        if (job->rows)
            png_free(png, job->rows);
        job->rows = nullptr;
        png_destroy_read_struct(&png, &info, nullptr);
        if (job->error == IS_ERR_OK)
            job->error = IS_ERR_BADPNG;
        return false;
    }
    png_set_read_fn(png, job, PngRead);
    png_set_user_limits(png, 1u << 20, 1u << 20);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    png_get_IHDR(png, info, &w, &h, &job->bitDepth, &job->colorType, &job->interlace, nullptr, nullptr);
    job->width = w;
    job->height = h;
    png_uint_32 rx = 0, ry = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &rx, &ry, &unit)) {
        job->density.x = rx;
        job->density.y = ry;
        job->density.unit = unit;
    }
    ReadPaletteOf(png, info, job);
    if (job->headerOnly) {
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    if (!PictureFits(w, h, job->size)) {
        job->error = IS_ERR_BADPNG;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }

    const int type = job->colorType;
    const bool indexedOrGrey =
        type == PNG_COLOR_TYPE_PALETTE || type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA;
    switch (job->bitsPerPixel) {
    case 1:
        if (job->bitDepth != 1 || (type != PNG_COLOR_TYPE_PALETTE && type != PNG_COLOR_TYPE_GRAY))
            job->error = IS_ERR_DEPTH;
        break;
    case 8:
        if (!indexedOrGrey) {
            job->error = IS_ERR_DEPTH;
            break;
        }
        png_set_strip_16(png);
        png_set_strip_alpha(png);
        png_set_packing(png);
        break;
    case 24:
        png_set_strip_16(png);
        png_set_strip_alpha(png);
        png_set_palette_to_rgb(png);
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
        break;
    case 32:
        png_set_strip_16(png);
        png_set_palette_to_rgb(png);
        png_set_expand_gray_1_2_4_to_8(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(png);
        png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        break;
    default:
        job->error = IS_ERR_BADPARAM;
    }
    if (job->error != IS_ERR_OK) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    size_t row = 0, total = 0;
    if (!ImageBytes(w, h, job->bitsPerPixel, row, total) || png_get_rowbytes(png, info) != row) {
        job->error = png_get_rowbytes(png, info) != row ? IS_ERR_PNGINTERNAL : IS_ERR_MEM;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (!job->block.Allocate(total, false)) {
        job->error = IS_ERR_MEM;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    job->rows = static_cast<png_bytep*>(png_malloc(png, sizeof(png_bytep) * h));
    for (png_uint_32 y = 0; y < h; ++y)
        job->rows[y] = job->block.Bytes() + row * y;
    png_read_image(png, job->rows);
    png_read_end(png, nullptr);
    png_free(png, job->rows);
    job->rows = nullptr;
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool RunJob(HISSRC source, PngReadJob& job, std::vector<BYTE>& data)
{
    if (!ReadRest(source, data))
        return false;
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8)) {
        SetError(IS_ERR_BADPNG);
        return false;
    }
    job.data = data.data();
    job.size = data.size();
    if (!RunPngRead(&job)) {
        // The row table comes from libpng's allocator and goes with the struct.
        SetError(job.error);
        return false;
    }
    SetError(IS_ERR_OK);
    return true;
}

struct PngWriteJob
{
    void* jump[5];
    const BYTE* pixels = nullptr;
    UINT32 width = 0;
    UINT32 height = 0;
    UINT32 stride = 0;
    int bitDepth = 8;
    int colorType = 2;
    const RGBQUAD* palette = nullptr;
    UINT32 colorCount = 0;
    const ISDensity* density = nullptr;
    bool fast = false;
    std::vector<std::pair<std::string, std::string>> text;
    std::vector<png_text> textRecords; // built before libpng runs; it may jump past any local
    std::vector<BYTE> out;
    bool outOfMemory = false;
};

void PngWriteError(png_structp png, png_const_charp)
{
    PngWriteJob* job = static_cast<PngWriteJob*>(png_get_error_ptr(png));
    __builtin_longjmp(job->jump, 1);
}

void PngWrite(png_structp png, png_bytep data, png_size_t count)
{
    PngWriteJob* job = static_cast<PngWriteJob*>(png_get_io_ptr(png));
    try {
        job->out.insert(job->out.end(), data, data + count);
    } catch (...) { // a failed allocation in any form (see Guarded)
        job->outOfMemory = true;
    }
    if (job->outOfMemory)
        png_error(png, "out of memory");
}

void PngFlush(png_structp) {}

bool RunPngWrite(PngWriteJob* job)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job, PngWriteError, PngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (__builtin_setjmp(job->jump)) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, job, PngWrite, PngFlush);
    png_set_IHDR(png, info, job->width, job->height, job->bitDepth, job->colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (job->fast) {
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    }
    if (job->colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color colours[256];
        const UINT32 n = job->colorCount;
        for (UINT32 i = 0; i < n; ++i)
            colours[i] = png_color{job->palette[i].rgbRed, job->palette[i].rgbGreen, job->palette[i].rgbBlue};
        png_set_PLTE(png, info, colours, static_cast<int>(n));
    }
    if (job->density && job->density->x > 0 && job->density->y > 0) {
        const int unit = job->density->unit == 1 ? PNG_RESOLUTION_METER : PNG_RESOLUTION_UNKNOWN;
        png_set_pHYs(png, info, static_cast<png_uint_32>(job->density->x + 0.5),
                     static_cast<png_uint_32>(job->density->y + 0.5), unit);
    }
    std::vector<png_text>& texts = job->textRecords;
    if (!texts.empty())
        png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
    png_write_info(png, info);
    for (UINT32 y = 0; y < job->height; ++y)
        png_write_row(png, job->pixels + size_t(job->stride) * y);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

BOOL _is6_GetPNGDims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitDepth, UINT32* colorType,
                     UINT32* interlaced, ISDensity* density)
{
    return Guarded(FALSE, [&]() -> BOOL {
        PngReadJob job;
        job.headerOnly = true;
        std::vector<BYTE> data;
        if (!RunJob(source, job, data))
            return FALSE;
        if (width)
            *width = job.width;
        if (height)
            *height = job.height;
        if (bitDepth)
            *bitDepth = static_cast<UINT32>(job.bitDepth);
        if (colorType)
            *colorType = static_cast<UINT32>(job.colorType);
        if (interlaced)
            *interlaced = static_cast<UINT32>(job.interlace);
        if (density)
            *density = job.density;
        return TRUE;
    });
}

BOOL _is6_GetPNGPalette(HISSRC source, RGBQUAD* palette, UINT32* count)
{
    return Guarded(FALSE, [&]() -> BOOL {
        PngReadJob job;
        job.headerOnly = true;
        std::vector<BYTE> data;
        if (!RunJob(source, job, data))
            return FALSE;
        if (palette)
            memcpy(palette, job.palette, sizeof(RGBQUAD) * job.paletteCount);
        if (count)
            *count = job.paletteCount;
        return TRUE;
    });
}

HGLOBAL _is6_ReadPNG(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32)
{
    return Guarded(HGLOBAL(nullptr), [&]() -> HGLOBAL {
        PngReadJob job;
        job.bitsPerPixel = bitsPerPixel;
        std::vector<BYTE> data;
        if (!RunJob(source, job, data))
            return nullptr;
        if (width)
            *width = job.width;
        if (height)
            *height = job.height;
        return job.block.Release();
    });
}

UINT32 _is6_WritePNG(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32 bitDepth,
                     UINT32 colorCount, const RGBQUAD* palette, UINT32 colorType, double, const ISDensity* density,
                     UINT32 flags)
{
    UINT32 channels = 0;
    bool depthOk = false;
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
        channels = 1;
        depthOk = bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        break;
    case PNG_COLOR_TYPE_PALETTE:
        channels = 1;
        depthOk = bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        break;
    case PNG_COLOR_TYPE_RGB:
        channels = 3;
        depthOk = bitDepth == 8;
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        channels = 4;
        depthOk = bitDepth == 8;
        break;
    }
    size_t row = 0, total = 0;
    if (!dest || !pixels || !depthOk || !ImageBytes(width, height, bitDepth * channels, row, total) || stride < row)
        return Fail(IS_ERR_BADPARAM, 0u);
    PngWriteJob job;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        const UINT32 most = 1u << bitDepth;
        if (!palette || colorCount == 0)
            return Fail(IS_ERR_BADPARAM, 0u);
        job.colorCount = colorCount > most ? most : colorCount;
        job.palette = palette;
    }
    job.pixels = pixels;
    job.width = width;
    job.height = height;
    job.stride = stride;
    job.bitDepth = static_cast<int>(bitDepth);
    job.colorType = static_cast<int>(colorType);
    job.density = density;
    job.fast = (flags & kPngWriteFast) != 0;
    {
        Settings& s = GetSettings();
        std::lock_guard<std::mutex> guard(s.lock);
        job.text = s.pngText;
    }
    for (const auto& t : job.text) {
        png_text record = {};
        record.compression = PNG_TEXT_COMPRESSION_NONE;
        record.key = const_cast<char*>(t.first.c_str());
        record.text = const_cast<char*>(t.second.c_str());
        record.text_length = t.second.size();
        job.textRecords.push_back(record);
    }
    if (!RunPngWrite(&job))
        return Fail(job.outOfMemory ? IS_ERR_MEM : IS_ERR_PNGINTERNAL, 0u);
    return WriteOut(dest, job.out);
}

BOOL _is6_AddPNGOutputText(const char* key, const char* text)
{
    const size_t keyLength = key ? strlen(key) : 0;
    if (keyLength < 1 || keyLength > 79 || !text)
        return Fail(IS_ERR_BADPARAM, FALSE);
    Settings& s = GetSettings();
    std::lock_guard<std::mutex> guard(s.lock);
    s.pngText.emplace_back(key, text);
    SetError(IS_ERR_OK);
    return TRUE;
}

void _is6_ClearPNGOutputText()
{
    Settings& s = GetSettings();
    std::lock_guard<std::mutex> guard(s.lock);
    s.pngText.clear();
    SetError(IS_ERR_OK);
}
