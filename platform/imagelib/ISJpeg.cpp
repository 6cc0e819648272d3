// JPEG reading and writing through libjpeg-turbo.
//
// libjpeg reports fatal errors through error_exit, which must not return. Ours
// jumps back with __builtin_longjmp into the one function that set the jump
// point; only libjpeg's C frames lie in between, and everything that function
// owns lives in a job record outside it, so nothing is skipped or leaked.
#include "platform/imagelib/ISInternal.h"

#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

using namespace imagelib;

namespace {

// Decodes JPEG data into a movable memory block and encodes pixel rows into JPEG data. The entry
// points check their arguments, copy the process-wide settings they need into a job record under
// the settings lock, and pass the job to RunJpegRead or RunJpegWrite, which drive libjpeg. Reading
// loads the rest of the source into memory first; writing gathers the whole compressed file in a
// vector before the destination sees a byte. The setters change state shared by later calls on any
// thread, and added markers and text stay until cleared.
struct JpegError
{
    // Must stay the first member: libjpeg hands back a pointer to this part, and the callbacks
    // cast it to the whole record.
    jpeg_error_mgr pub;
    void* jump[5];
    bool truncated;
};

void JpegErrorExit(j_common_ptr info)
{
    JpegError* e = reinterpret_cast<JpegError*>(info->err);
    __builtin_longjmp(e->jump, 1);
}

// Negative levels are warnings, after which libjpeg carries on with made-up data. The flag lets
// RunJpegRead refuse such a picture once decoding ends.
void JpegEmitMessage(j_common_ptr info, int level)
{
    // Warnings are not printed; a file that ends early is remembered.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegError*>(info->err)->truncated = true;
}

void JpegOutputMessage(j_common_ptr) {}

// jpeg_std_error fills the whole table, so our callbacks must be installed after it. The flag
// needs clearing because the record starts uninitialised on the stack.
void SetupErrors(JpegError& e)
{
    jpeg_std_error(&e.pub);
    e.pub.error_exit = JpegErrorExit;
    e.pub.emit_message = JpegEmitMessage;
    e.pub.output_message = JpegOutputMessage;
    e.truncated = false;
}

struct JpegReadJob
{
    // Borrowed from the vector that ReadJob fills, which must outlive the decode.
    const BYTE* data = nullptr;
    size_t size = 0;
    bool headerOnly = false;
    UINT32 bitsPerPixel = 24;
    UINT32 scaleNum = 1;
    UINT32 scaleDen = 1;
    // Holds the stored size after the header is read, then the scaled output size once the pixels
    // are decoded.
    UINT32 width = 0;
    UINT32 height = 0;
    UINT32 components = 0;
    ISDensity density = {0, 0, 0};
    GlobalBlock block;
    UINT32 error = IS_ERR_OK;
};

// Returns false with job->error set. Each early return must destroy the decompressor itself, since
// no destructor does it.
bool RunJpegRead(JpegReadJob* job)
{
    jpeg_decompress_struct info;
    JpegError err;
    info.err = &err.pub;
    SetupErrors(err);
    // Set before the decompressor is created, because creation can already report a fatal error
    // through the jump.
    if (__builtin_setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        if (job->error == IS_ERR_OK)
            job->error = IS_ERR_BADJPG;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, job->data, static_cast<unsigned long>(job->size));
    jpeg_read_header(&info, TRUE);
    job->components = static_cast<UINT32>(info.num_components);
    job->width = info.image_width;
    job->height = info.image_height;
    job->density.unit = info.density_unit;
    job->density.x = info.X_density;
    job->density.y = info.Y_density;
    if (job->headerOnly) {
        jpeg_destroy_decompress(&info);
        return true;
    }

    // libjpeg turns YCCK into CMYK but converts neither to grey nor RGB. Grey output is therefore
    // refused, and colour output is converted by hand in the row loop.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (job->bitsPerPixel == 8) {
        if (cmyk) {
            job->error = IS_ERR_DEPTH;
            jpeg_destroy_decompress(&info);
            return false;
        }
        info.out_color_space = JCS_GRAYSCALE;
    } else if (cmyk) {
        info.out_color_space = JCS_CMYK;
    } else {
        info.out_color_space = job->bitsPerPixel == 32 ? JCS_EXT_RGBA : JCS_RGB;
    }
    // The scale must be set after jpeg_read_header, which resets it, and before the output size is
    // calculated. At 1/8, a width of 1001 rounds up to 126.
    info.scale_num = job->scaleNum;
    info.scale_denom = job->scaleDen;
    jpeg_calc_output_dimensions(&info);
    size_t row = 0, total = 0;
    // The stored size is weighed against the file length: 1000 bytes may claim at most 16,384,000
    // pixels. The output size is checked separately because scaling can enlarge it; the large byte
    // count passed there leaves the side and pixel limits as the ones that matter.
    if (uint64_t(info.image_width) * info.image_height > uint64_t(job->size) * kMaxPixelsPerByte ||
        !PictureFits(info.output_width, info.output_height, kMaxPicturePixels)) {
        job->error = IS_ERR_BADJPG;
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!ImageBytes(info.output_width, info.output_height, job->bitsPerPixel, row, total)) {
        job->error = IS_ERR_MEM;
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!job->block.Allocate(total, false)) {
        job->error = IS_ERR_MEM;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    JSAMPARRAY cmykRow = nullptr;
    // The row comes from libjpeg's image pool, so destroying the decompressor frees it even after
    // an error jump.
    if (cmyk)
        cmykRow =
            (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1);
    BYTE* out = job->block.Bytes();
    // jpeg_read_scanlines advances output_scanline, so the target address is worked out before the
    // call.
    while (info.output_scanline < info.output_height) {
        BYTE* dst = out + row * info.output_scanline;
        if (!cmyk) {
            JSAMPROW rows[1] = {dst};
            jpeg_read_scanlines(&info, rows, 1);
            continue;
        }
        jpeg_read_scanlines(&info, cmykRow, 1);
        const BYTE* s = cmykRow[0];
        const UINT32 step = job->bitsPerPixel / 8;
        for (UINT32 x = 0; x < info.output_width; ++x, s += 4, dst += step) {
            // Adobe writes CMYK inverted; plain CMYK has ink as the value.
            int c = s[0], m = s[1], yv = s[2], k = s[3];
            if (!info.saw_Adobe_marker) {
                c = 255 - c;
                m = 255 - m;
                yv = 255 - yv;
                k = 255 - k;
            }
            // By now 255 means no ink for each channel, so multiplying by k darkens the colour: c
            // = 200 with k = 128 gives 200 * 128 / 255 = 100.
            dst[0] = static_cast<BYTE>(c * k / 255);
            dst[1] = static_cast<BYTE>(m * k / 255);
            dst[2] = static_cast<BYTE>(yv * k / 255);
            if (step == 4)
                dst[3] = 255;
        }
    }
    job->width = info.output_width;
    job->height = info.output_height;
    jpeg_finish_decompress(&info);
    // Read after jpeg_finish_decompress, which looks for the end marker and may itself meet the
    // early end. The decoded block then stays with the job, whose destructor frees it.
    const bool truncated = err.truncated;
    jpeg_destroy_decompress(&info);
    if (truncated) {
        job->error = IS_ERR_BADJPG;
        return false;
    }
    return true;
}

// The caller supplies the vector so that the bytes job.data points to live as long as the job
// needs them. The last error is set here from the job's result.
bool ReadJob(HISSRC source, JpegReadJob& job, std::vector<BYTE>& data)
{
    if (!ReadRest(source, data))
        return false;
    if (data.size() < 4) {
        SetError(IS_ERR_BADJPG);
        return false;
    }
    job.data = data.data();
    job.size = data.size();
    if (!RunJpegRead(&job)) {
        SetError(job.error);
        return false;
    }
    SetError(IS_ERR_OK);
    return true;
}

struct VectorDest
{
    // First member for the same reason as in JpegError: info->dest is cast back to the whole
    // record.
    jpeg_destination_mgr pub;
    std::vector<BYTE>* out;
    BYTE buffer[16384];
};

void DestInit(j_compress_ptr info)
{
    VectorDest* d = reinterpret_cast<VectorDest*>(info->dest);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof d->buffer;
}

// Catches here because a C++ exception must not travel through libjpeg's C frames. Callers raise
// the libjpeg error after the try block has been left.
bool Append(VectorDest* d, size_t count)
{
    try {
        d->out->insert(d->out->end(), d->buffer, d->buffer + count);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return false;
    }
    return true;
}

// libjpeg calls this when the buffer is full, and free_in_buffer need not be current then, so the
// whole buffer is taken. Returning TRUE says that output can go on at once.
boolean DestEmpty(j_compress_ptr info)
{
    VectorDest* d = reinterpret_cast<VectorDest*>(info->dest);
    if (!Append(d, sizeof d->buffer))
        ERREXIT(info, JERR_OUT_OF_MEMORY);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof d->buffer;
    return TRUE;
}

// Saves the part used since the last flush: with 16000 bytes still free, 16384 - 16000 = 384 are
// appended.
void DestTerm(j_compress_ptr info)
{
    VectorDest* d = reinterpret_cast<VectorDest*>(info->dest);
    if (!Append(d, sizeof d->buffer - d->pub.free_in_buffer))
        ERREXIT(info, JERR_OUT_OF_MEMORY);
}

struct JpegWriteJob
{
    // Pixels and density are borrowed from the caller, while the markers and text below are
    // copies, so the settings lock need not be held while compressing.
    const BYTE* pixels = nullptr;
    UINT32 width = 0;
    UINT32 height = 0;
    UINT32 stride = 0;
    UINT32 bitsPerPixel = 24;
    int quality = 75;
    const ISDensity* density = nullptr;
    bool progressive = false;
    bool defaultSampling = true;
    UINT32 hSampling[3] = {2, 1, 1};
    UINT32 vSampling[3] = {2, 1, 1};
    std::vector<std::pair<UINT32, std::vector<BYTE>>> markers;
    std::vector<std::string> text;
    std::vector<BYTE> out;
    VectorDest dest;
};

// Leaves the finished file in job->out. A false result carries no reason, and whatever job->out
// holds by then is incomplete.
bool RunJpegWrite(JpegWriteJob* job)
{
    jpeg_compress_struct info;
    JpegError err;
    info.err = &err.pub;
    SetupErrors(err);
    if (__builtin_setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    job->dest.out = &job->out;
    job->dest.pub.init_destination = DestInit;
    job->dest.pub.empty_output_buffer = DestEmpty;
    job->dest.pub.term_destination = DestTerm;
    info.dest = &job->dest.pub;
    info.image_width = job->width;
    info.image_height = job->height;
    const bool grey = job->bitsPerPixel == 8;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Needs the input colour space already set, and overwrites quality, sampling, density and scan
    // settings, so the choices below must follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, job->quality, TRUE);
    // Grey has a single component, so the three factors apply to colour only. Otherwise the
    // sampling chosen by jpeg_set_defaults stands.
    if (!grey && !job->defaultSampling) {
        for (int i = 0; i < 3; ++i) {
            info.comp_info[i].h_samp_factor = static_cast<int>(job->hSampling[i]);
            info.comp_info[i].v_samp_factor = static_cast<int>(job->vSampling[i]);
        }
    }
    if (job->density) {
        const int unit = job->density->unit;
        info.density_unit = static_cast<UINT8>(unit >= 0 && unit <= 2 ? unit : 0);
        const double x = job->density->x, y = job->density->y;
        // Rounds to the nearest whole number within 1 to 65535: 299.6 becomes 300, and 0 or a NaN
        // becomes 1.
        info.X_density = static_cast<UINT16>(x >= 1 ? (x > 65535 ? 65535 : x + 0.5) : 1);
        info.Y_density = static_cast<UINT16>(y >= 1 ? (y > 65535 ? 65535 : y + 0.5) : 1);
    }
    if (job->progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // libjpeg accepts extra markers only between starting the compressor and the first row.
    // Comments go out before the other markers, each group in the order it was added.
    for (const std::string& t : job->text)
        jpeg_write_marker(&info, JPEG_COM, reinterpret_cast<const JOCTET*>(t.data()), static_cast<unsigned>(t.size()));
    for (const auto& m : job->markers)
        jpeg_write_marker(&info, static_cast<int>(m.first), m.second.data(), static_cast<unsigned>(m.second.size()));
    while (info.next_scanline < info.image_height) {
        // The size_t cast keeps the offset from wrapping at 32 bits, as stride 200000 at row 30000
        // would. libjpeg does not write to input rows, which permits the const_cast.
        JSAMPROW rows[1] = {const_cast<BYTE*>(job->pixels + size_t(job->stride) * info.next_scanline)};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

// Decodes no pixels, so the result is the stored size, unaffected by the scale setting. Null
// outputs are skipped, and on failure none is written.
BOOL _is6_GetJPGDims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitsPerPixel, ISDensity* density)
{
    return Guarded(FALSE, [&]() -> BOOL {
        JpegReadJob job;
        job.headerOnly = true;
        std::vector<BYTE> data;
        if (!ReadJob(source, job, data))
            return FALSE;
        if (width)
            *width = job.width;
        if (height)
            *height = job.height;
        // Describes the file's own depth: one component gives 8, three give 24, and four give 32,
        // which here means CMYK and not alpha.
        if (bitsPerPixel)
            *bitsPerPixel = job.components * 8;
        if (density)
            *density = job.density;
        return TRUE;
    });
}

HGLOBAL _is6_ReadJPG(HISSRC source, UINT32* width, UINT32* height, UINT32 bitsPerPixel, UINT32)
{
    return Guarded(HGLOBAL(nullptr), [&]() -> HGLOBAL {
        if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
            return Fail(IS_ERR_BADPARAM, HGLOBAL(nullptr));
        JpegReadJob job;
        job.bitsPerPixel = bitsPerPixel;
        {
            // The inner scope drops the lock before the slow reading and decoding; a scale change
            // made meanwhile affects later reads.
            Settings& s = GetSettings();
            std::lock_guard<std::mutex> guard(s.lock);
            job.scaleNum = s.dctNumerator;
            job.scaleDen = s.dctDenominator;
        }
        std::vector<BYTE> data;
        if (!ReadJob(source, job, data))
            return nullptr;
        if (width)
            *width = job.width;
        if (height)
            *height = job.height;
        // Ownership passes to the caller here. On the failure paths the job's destructor frees the
        // block instead.
        return job.block.Release();
    });
}

// Applies to later _is6_ReadJPG calls in the whole process: with 1/2, a 1000 x 600 file is
// delivered as 500 x 300. Refused values leave the old pair in place.
BOOL _is6_SetJPGDCTScaleFactors(UINT32 numerator, UINT32 denominator)
{
    if (numerator < 1 || numerator > 16 ||
        (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8))
        return Fail(IS_ERR_BADPARAM, FALSE);
    Settings& s = GetSettings();
    std::lock_guard<std::mutex> guard(s.lock);
    s.dctNumerator = numerator;
    s.dctDenominator = denominator;
    SetError(IS_ERR_OK);
    return TRUE;
}

// Returns the number of bytes written, or 0 with the error set. Input is 8-bit grey or 24-bit RGB,
// and stride may exceed the row size but not fall below it.
UINT32 _is6_WriteJPG(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32 bitsPerPixel,
                     UINT32 quality, const ISDensity* density, BOOL progressive)
{
    size_t row = 0, total = 0;
    if (!dest || !pixels || (bitsPerPixel != 8 && bitsPerPixel != 24) || width > 65500 || height > 65500 ||
        !ImageBytes(width, height, bitsPerPixel, row, total) || stride < row)
        return Fail(IS_ERR_BADPARAM, 0u);
    JpegWriteJob job;
    job.pixels = pixels;
    job.width = width;
    job.height = height;
    job.stride = stride;
    job.bitsPerPixel = bitsPerPixel;
    // Out-of-range quality is clamped, not refused: 0 becomes 1 and 250 becomes 100.
    job.quality = quality < 1 ? 1 : quality > 100 ? 100 : static_cast<int>(quality);
    job.density = density;
    job.progressive = progressive != 0;
    {
        Settings& s = GetSettings();
        std::lock_guard<std::mutex> guard(s.lock);
        job.defaultSampling = s.defaultSampling;
        memcpy(job.hSampling, s.hSampling, sizeof job.hSampling);
        memcpy(job.vSampling, s.vSampling, sizeof job.vSampling);
        job.markers = s.jpegMarkers;
        job.text = s.jpegText;
    }
    if (!RunJpegWrite(&job))
        return Fail(IS_ERR_BADJPG, 0u);
    // Reached only after compression has succeeded, so a failed encode leaves the destination
    // untouched.
    return WriteOut(dest, job.out);
}

BOOL _is6_SetJPGDownsampleFactors(const UINT32 horizontal[3], const UINT32 vertical[3])
{
    Settings& s = GetSettings();
    // A null for either array restores the default sampling. The stored factors stay as they were
    // but are ignored while the flag is set.
    if (!horizontal || !vertical) {
        std::lock_guard<std::mutex> guard(s.lock);
        s.defaultSampling = true;
        SetError(IS_ERR_OK);
        return TRUE;
    }
    // The values are checked before anything is stored, so a refused call changes nothing.
    for (int i = 0; i < 3; ++i)
        if (horizontal[i] < 1 || horizontal[i] > 4 || vertical[i] < 1 || vertical[i] > 4)
            return Fail(IS_ERR_BADPARAM, FALSE);
    std::lock_guard<std::mutex> guard(s.lock);
    s.defaultSampling = false;
    for (int i = 0; i < 3; ++i) {
        s.hSampling[i] = horizontal[i];
        s.vSampling[i] = vertical[i];
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_AddJPGOutputMarker(UINT32 marker, const BYTE* data, UINT32 size)
{
    // Application markers APP0..APP15 and comments only; the rest are structural.
    if ((marker < JPEG_APP0 || marker > JPEG_APP0 + 15) && marker != JPEG_COM)
        return Fail(IS_ERR_BADPARAM, FALSE);
    // A segment's 16-bit length counts its own two bytes, leaving 65535 - 2 = 65533 for data. Null
    // data is accepted when the size is 0.
    if (size > 65533 || (!data && size))
        return Fail(IS_ERR_BADPARAM, FALSE);
    Settings& s = GetSettings();
    std::lock_guard<std::mutex> guard(s.lock);
    // The bytes are copied, so the caller may free its buffer. Repeated markers are kept and
    // written again each time.
    s.jpegMarkers.emplace_back(marker, std::vector<BYTE>(data, data + size));
    SetError(IS_ERR_OK);
    return TRUE;
}

// Each call adds one more comment segment, without the terminating zero; the length limit is the
// same as for markers.
BOOL _is6_AddJPGOutputText(const char* text)
{
    if (!text || strlen(text) > 65533)
        return Fail(IS_ERR_BADPARAM, FALSE);
    Settings& s = GetSettings();
    std::lock_guard<std::mutex> guard(s.lock);
    s.jpegText.emplace_back(text);
    SetError(IS_ERR_OK);
    return TRUE;
}

// Also drops comments added through _is6_AddJPGOutputMarker, but not those from
// _is6_AddJPGOutputText. A write that has already copied its settings still emits them.
void _is6_ClearJPGOutputMarkers()
{
    Settings& s = GetSettings();
    std::lock_guard<std::mutex> guard(s.lock);
    s.jpegMarkers.clear();
    SetError(IS_ERR_OK);
}

// Counterpart for the text list; markers added by number remain.
void _is6_ClearJPGOutputText()
{
    Settings& s = GetSettings();
    std::lock_guard<std::mutex> guard(s.lock);
    s.jpegText.clear();
    SetError(IS_ERR_OK);
}
