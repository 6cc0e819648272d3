// Last-error code, its texts, library lifetime, settings and shared helpers.
#include "platform/imagelib/ISInternal.h"

#include <cstdio>
#include <cstring>

namespace imagelib {

namespace {
// Keeps the last error code of each thread, the process-wide settings and the helpers that carry a
// picture from file bytes to the caller's memory. A format reader pulls values through ByteReader,
// tests the claimed size with PictureFits and fills a DecodedImage; Deliver then converts that
// image into a movable global block and gives its handle away. SetError writes the error code, so
// a failure in one thread is not seen in another. The settings are shared between threads and
// carry their own lock.
thread_local UINT32 t_lastError = 0;

struct ErrorText
{
    UINT32 code;
    const wchar_t* text;
};

// Codes without a row here, such as 8, 33 and 34, get a numbered text from _is6_GetErrorText.
const ErrorText kErrorTexts[] = {
    {0, L"no err"},
    {1, L"out of memory"},
    {2, L"error on file open"},
    {3, L"error on file read"},
    {4, L"error on file write"},
    {5, L"bad user param"},
    {6, L"bad BMP file"},
    {7, L"some RLE variations are not supported"},
    {9, L"bad JPG file"},
    {10, L"error with device context"},
    {11, L"problem with a GetDIBits call"},
    {12, L"bad GIF file"},
    {13, L"resource not found"},
    {14, L"callback returned FALSE - operation aborted"},
    {15, L"bad PNG file"},
    {16, L"internal PNG lib behavior - contact smaller animals s.w."},
    {17, L"misc unexpected behavior error - contact smaller animals s.w."},
    {18, L"trouble creating a font object"},
    {19, L"misc internal TIFF error"},
    {20, L"invalid TIFF file"},
    {21, L"this will not read TIFF-LZW images"},
    {22, L"invalid PCX image"},
    {23, L"a call to the fn CreateCompatibleBitmap failed"},
    {24, L"end of an image while using single-line de/compression"},
    {25, L"error during a call to GetDIBits"},
    {26, L"device does not support an operation required by this function"},
    {27, L"invalid windows metafile"},
    {28, L"the image was not of the required bit-depth"},
    {29, L"a call to BitBlt failed."},
    {30, L"output buffer is too small for this operation"},
    {31, L"not enough room in the output palette to store the colors from this image"},
    {32, L"bad TGA File"},
    {35, L"a call to the fn CreateDIBitmap failed"},
};
} // namespace

void SetError(UINT32 code)
{
    t_lastError = code;
}

// Built on the first call, and only once even if threads race for it. The reference is handed out
// unlocked; _is6_Exit takes the lock inside it before changing fields.
Settings& GetSettings()
{
    static Settings settings;
    return settings;
}

// Rows are rounded up to whole bytes with no further alignment: 10 pixels of 1 bit take (10 + 7) /
// 8 = 2 bytes. On false both outputs keep their old values and no error code is set, so the caller
// picks one.
bool ImageBytes(UINT32 width, UINT32 height, UINT32 bitsPerPixel, size_t& rowBytes, size_t& total)
{
    // Refuse sizes no picture has; they come from broken headers.
    const UINT32 kMaxSide = 1u << 20;
    const uint64_t kMaxBytes = uint64_t(1) << 33;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || bitsPerPixel == 0 || bitsPerPixel > 64)
        return false;
    // A row is at most 2^20 * 64 / 8 = 2^23 bytes and the product below at most 2^43, so neither
    // can wrap in 64 bits before the limits are tested.
    const uint64_t row = (uint64_t(width) * bitsPerPixel + 7) / 8;
    const uint64_t all = row * height;
    // The SIZE_MAX test matters in 32-bit builds, where size_t is smaller than the fixed limit.
    if (all > kMaxBytes || all > SIZE_MAX)
        return false;
    rowBytes = static_cast<size_t>(row);
    total = static_cast<size_t>(all);
    return true;
}

HGLOBAL AllocGlobal(size_t bytes, bool zero)
{
    // Zero bytes are asked for as 1, because a movable block of size 0 comes back as discarded
    // memory that cannot be locked.
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | (zero ? GMEM_ZEROINIT : 0), bytes ? bytes : 1);
    if (!handle)
        SetError(IS_ERR_MEM);
    return handle;
}

GlobalBlock::~GlobalBlock()
{
    if (m_handle) {
        GlobalUnlock(m_handle);
        GlobalFree(m_handle);
    }
}

// Expects a block that holds nothing yet, as m_handle is overwritten. The memory stays locked
// until Release or the destructor, which keeps m_bytes usable.
bool GlobalBlock::Allocate(size_t bytes, bool zero)
{
    m_handle = AllocGlobal(bytes, zero);
    if (!m_handle)
        return false;
    m_bytes = static_cast<BYTE*>(GlobalLock(m_handle));
    if (!m_bytes) {
        GlobalFree(m_handle);
        m_handle = nullptr;
        SetError(IS_ERR_MEM);
        return false;
    }
    return true;
}

// Ownership passes to the caller, and the destructor then finds a null handle and frees nothing.
// The block is unlocked here, so pointers taken from it earlier must not be used afterwards.
HGLOBAL GlobalBlock::Release()
{
    HGLOBAL handle = m_handle;
    if (handle)
        GlobalUnlock(handle);
    m_handle = nullptr;
    m_bytes = nullptr;
    return handle;
}

// Ties the claimed size to the amount of data at hand, so that a tiny file cannot ask for a huge
// buffer. With 100 bytes and 10 pixels per byte, 1000 pixels pass and 1001 do not.
bool PictureFits(UINT32 width, UINT32 height, uint64_t bytesPresent, uint64_t pixelsPerByte)
{
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    const uint64_t pixels = uint64_t(width) * height;
    if (pixels > kMaxPicturePixels)
        return false;
    // With that many bytes the pixel cap above has already decided, and the product, which could
    // wrap for huge byte counts, is not formed.
    return bytesPresent >= kMaxPicturePixels || pixels <= bytesPresent * pixelsPerByte;
}

bool DecodedImage::AllocatePixels()
{
    size_t row = 0, total = 0;
    const UINT32 bits = kind == Indexed ? 8 : kind == Rgb ? 24 : 32;
    // Passing the pixel cap as the byte count switches off the data test and leaves only the
    // limits on sides and pixels. Readers compare against their real data size themselves.
    if (!PictureFits(width, height, kMaxPicturePixels) || !ImageBytes(width, height, bits, row, total))
        return false;
    pixels.assign(total, 0); // a failed allocation throws to the entry point's guard
    return true;
}

// Spreads the greys evenly from 0 to 255: a count of 4 gives 0, 85, 170 and 255. A count of 1
// gives black and avoids dividing by zero.
void DecodedImage::SetGreyPalette(UINT32 count)
{
    paletteCount = count;
    for (UINT32 i = 0; i < count; ++i) {
        const BYTE v = static_cast<BYTE>(count > 1 ? i * 255 / (count - 1) : 0);
        palette[i] = RGBQUAD{v, v, v, 0};
    }
}

// Turns the decoded image into tightly packed rows at the wanted depth. Width and height are
// written only on success, and either pointer may be null.
HGLOBAL Deliver(const DecodedImage& image, UINT32 bitsPerPixel, UINT32* width, UINT32* height)
{
    const UINT32 w = image.width, h = image.height;
    size_t row = 0, total = 0;
    if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return Fail(IS_ERR_BADPARAM, HGLOBAL(nullptr));
    if (!ImageBytes(w, h, bitsPerPixel, row, total))
        return Fail(IS_ERR_MEM, HGLOBAL(nullptr));
    // Colours are not reduced here: 8 bits need an indexed image, and 1 bit also needs a palette
    // of at most two entries, since only the lowest index bit is kept.
    if ((bitsPerPixel == 8 && image.kind != DecodedImage::Indexed) ||
        (bitsPerPixel == 1 && (image.kind != DecodedImage::Indexed || image.paletteCount > 2)))
        return Fail(IS_ERR_DEPTH, HGLOBAL(nullptr));
    GlobalBlock block;
    // Zeroed for 1 bit because the loop below sets only real pixels, leaving the padding bits at
    // the end of each row untouched.
    if (!block.Allocate(total, bitsPerPixel == 1))
        return nullptr;
    BYTE* out = block.Bytes();
    const BYTE* in = image.pixels.data();
    const size_t count = size_t(w) * h;
    switch (bitsPerPixel) {
    case 1:
        for (UINT32 y = 0; y < h; ++y)
            for (UINT32 x = 0; x < w; ++x)
                SetBit(out + row * y, x, in[size_t(y) * w + x] & 1);
        break;
    case 8:
        memcpy(out, in, count);
        break;
    case 24:
        if (image.kind == DecodedImage::Rgb) {
            memcpy(out, in, count * 3);
        } else if (image.kind == DecodedImage::Rgba) {
            for (size_t i = 0; i < count; ++i) {
                out[i * 3] = in[i * 4];
                out[i * 3 + 1] = in[i * 4 + 1];
                out[i * 3 + 2] = in[i * 4 + 2];
            }
        } else {
            for (size_t i = 0; i < count; ++i) {
                const RGBQUAD& c = image.palette[in[i]];
                out[i * 3] = c.rgbRed;
                out[i * 3 + 1] = c.rgbGreen;
                out[i * 3 + 2] = c.rgbBlue;
            }
        }
        break;
    case 32:
        if (image.kind == DecodedImage::Rgba) {
            memcpy(out, in, count * 4);
        } else if (image.kind == DecodedImage::Rgb) {
            for (size_t i = 0; i < count; ++i) {
                out[i * 4] = in[i * 3];
                out[i * 4 + 1] = in[i * 3 + 1];
                out[i * 4 + 2] = in[i * 3 + 2];
                out[i * 4 + 3] = 255;
            }
        } else {
            for (size_t i = 0; i < count; ++i) {
                const RGBQUAD& c = image.palette[in[i]];
                out[i * 4] = c.rgbRed;
                out[i * 4 + 1] = c.rgbGreen;
                out[i * 4 + 2] = c.rgbBlue;
                out[i * 4 + 3] = image.hasPaletteAlpha ? image.paletteAlpha[in[i]] : 255;
            }
        }
        break;
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
    SetError(IS_ERR_OK);
    return block.Release();
}

// Failure sticks: ok goes false and the position moves to the end, so a parser can read several
// fields and test ok once.
void ByteReader::Skip(size_t n)
{
    if (!Has(n)) {
        ok = false;
        pos = size;
        return;
    }
    pos += n;
}

// The position just past the last byte is allowed; a read from there then fails.
bool ByteReader::SeekTo(size_t p)
{
    if (p > size) {
        ok = false;
        pos = size;
        return false;
    }
    pos = p;
    return true;
}

// The 0 returned on failure is also a valid byte, so callers must look at ok to tell them apart.
BYTE ByteReader::U8()
{
    if (!Has(1)) {
        ok = false;
        return 0;
    }
    return data[pos++];
}

UINT16 ByteReader::U16LE()
{
    // Two statements fix the order of the reads; inside one expression the compiler could evaluate
    // either call first.
    const UINT16 a = U8();
    const UINT16 b = U8();
    return static_cast<UINT16>(a | (b << 8));
}

UINT32 ByteReader::U32LE()
{
    const UINT32 a = U16LE();
    const UINT32 b = U16LE();
    return a | (b << 16);
}

UINT16 ByteReader::U16BE()
{
    const UINT16 a = U8();
    const UINT16 b = U8();
    return static_cast<UINT16>((a << 8) | b);
}

UINT32 ByteReader::U32BE()
{
    const UINT32 a = U16BE();
    const UINT32 b = U16BE();
    return (a << 16) | b;
}

// Returns a pointer into the reader's own data, not a copy, so it lives only as long as that
// buffer.
const BYTE* ByteReader::Take(size_t n)
{
    if (!Has(n)) {
        ok = false;
        pos = size;
        return nullptr;
    }
    const BYTE* p = data + pos;
    pos += n;
    return p;
}

void ByteWriter::U16LE(unsigned v)
{
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
}

void ByteWriter::U32LE(UINT32 v)
{
    U16LE(v & 0xFFFF);
    U16LE(v >> 16);
}

void ByteWriter::U16BE(unsigned v)
{
    U8((v >> 8) & 0xFF);
    U8(v & 0xFF);
}

void ByteWriter::U32BE(UINT32 v)
{
    U16BE(v >> 16);
    U16BE(v & 0xFFFF);
}

void ByteWriter::Raw(const void* data, size_t count)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    bytes.insert(bytes.end(), p, p + count);
}

} // namespace imagelib

using namespace imagelib;

UINT32 _is6_GetLastError()
{
    return t_lastError;
}

void _is6_SetLastError(UINT32 code)
{
    SetError(code);
}

// Returns the full length of the text without its terminator, even when the buffer is null or too
// small. A result of capacity or more means the text was cut. The last error is left as it was.
UINT32 _is6_GetErrorText(UINT32 code, wchar_t* buffer, UINT32 capacity)
{
    wchar_t text[64];
    const wchar_t* found = nullptr;
    for (const ErrorText& e : kErrorTexts)
        if (e.code == code)
            found = e.text;
    if (!found) {
        swprintf(text, 64, L"Error #%u!", code);
        found = text;
    }
    const UINT32 length = static_cast<UINT32>(wcslen(found));
    if (buffer && capacity) {
        // One place is kept for the terminator: "out of memory" has 13 characters, so a capacity
        // of 8 stores 7 of them and still returns 13.
        const UINT32 n = length < capacity - 1 ? length : capacity - 1;
        wmemcpy(buffer, found, n);
        buffer[n] = 0;
    }
    return length;
}

BOOL _is6_Initialize(const char*)
{
    InstallTiffHandlers();
    SetError(IS_ERR_OK);
    return TRUE;
}

// Puts the shared settings back to fixed values under their lock. Pictures and handles already
// given to callers are not touched.
void _is6_Exit()
{
    Settings& s = GetSettings();
    std::lock_guard<std::mutex> guard(s.lock);
    s.jpegMarkers.clear();
    s.jpegText.clear();
    s.pngText.clear();
    s.dctNumerator = s.dctDenominator = 1;
    s.defaultSampling = true;
    s.hbitmapMethod = 0;
}
