// Shared inner parts of the imaging library; not for callers outside platform/imagelib.
#pragma once

#include "platform/imagelib/ImgSource.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct ISSource
{
    virtual ~ISSource() = default;
    virtual size_t Read(void* buffer, size_t count) = 0;
    virtual bool Seek(int64_t offset, int origin) = 0;
    virtual int64_t Tell() = 0;
    virtual int64_t Size() = 0;
};

struct ISDest
{
    UINT32 written = 0;
    virtual ~ISDest() = default;
    // Writes everything or nothing useful; sets the last error on failure.
    virtual bool Write(const void* data, size_t count) = 0;
};

namespace imagelib {

// Sets the calling thread's last error and hands back `value`.
void SetError(UINT32 code);
template <class T>
T Fail(UINT32 code, T value)
{
    SetError(code);
    return value;
}

// Reads from the source's current position to its end.
bool ReadRest(HISSRC source, std::vector<BYTE>& out);
// Writes the bytes to the destination; returns the count or 0 (error set).
UINT32 WriteOut(HISDEST dest, const std::vector<BYTE>& bytes);

// The largest picture a reader makes, and how many pixels one byte of
// compressed data may stand for at most (LZW, deflate and run lengths stay
// well below it); a header promising more than the bytes present could hold
// is damaged, and is refused before any pixel is allocated.
constexpr UINT32 kMaxPictureSide = 65535;
constexpr uint64_t kMaxPicturePixels = uint64_t(1) << 28;
constexpr uint64_t kMaxPixelsPerByte = 16384;

// True when a width x height picture is within the limits above and
// `bytesPresent` bytes compressed at most `pixelsPerByte` could describe it.
bool PictureFits(UINT32 width, UINT32 height, uint64_t bytesPresent, uint64_t pixelsPerByte = kMaxPixelsPerByte);

// No exception leaves the library's C interface. A reader's body runs through
// this at its entry point: a failed allocation, whichever form the process's
// operator new gives it (std::bad_alloc, std::length_error, or the class
// library's CMemoryException*, a static object this layer cannot name), becomes
// the out-of-memory error and the reader's failure value.
template <class Result, class Body>
Result Guarded(Result failure, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return Fail(IS_ERR_MEM, failure);
    }
}

// Row and total sizes of an image; false when the size is empty or absurd.
bool ImageBytes(UINT32 width, UINT32 height, UINT32 bitsPerPixel, size_t& rowBytes, size_t& total);
// A movable block; null (error 1) when it cannot be had.
HGLOBAL AllocGlobal(size_t bytes, bool zero);

// A locked movable block that frees itself unless released to the caller.
class GlobalBlock
{
public:
    GlobalBlock() = default;
    ~GlobalBlock();
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    bool Allocate(size_t bytes, bool zero);
    BYTE* Bytes() const { return m_bytes; }
    HGLOBAL Release();

private:
    HGLOBAL m_handle = nullptr;
    BYTE* m_bytes = nullptr;
};

// A picture as a format decoder leaves it, before it is handed out at the depth asked for.
struct DecodedImage
{
    enum Kind { Indexed, Rgb, Rgba };
    UINT32 width = 0;
    UINT32 height = 0;
    Kind kind = Rgb;
    std::vector<BYTE> pixels; // Indexed: one index a pixel; Rgb: 3 bytes; Rgba: 4 bytes
    RGBQUAD palette[256] = {};
    UINT32 paletteCount = 0;
    BYTE paletteAlpha[256] = {};
    bool hasPaletteAlpha = false;

    // Sized for width, height and kind; false when the picture is larger than
    // the readers' limit (the reader has checked the bytes present before).
    bool AllocatePixels();
    void SetGreyPalette(UINT32 count);
};

// Hands the picture out at 1, 8, 24 or 32 bits; null with the error set when it cannot be.
HGLOBAL Deliver(const DecodedImage& image, UINT32 bitsPerPixel, UINT32* width, UINT32* height);

// Bounds-checked reading of a byte buffer; reading past the end clears `ok` and yields zeros.
struct ByteReader
{
    const BYTE* data;
    size_t size;
    size_t pos = 0;
    bool ok = true;

    ByteReader(const BYTE* d, size_t n) : data(d), size(n) {}
    bool Has(size_t n) const { return pos <= size && size - pos >= n; }
    size_t Left() const { return pos <= size ? size - pos : 0; }
    void Skip(size_t n);
    bool SeekTo(size_t p);
    BYTE U8();
    UINT16 U16LE();
    UINT32 U32LE();
    UINT16 U16BE();
    UINT32 U32BE();
    const BYTE* Take(size_t n); // null (and !ok) when n bytes are not there
};

struct ByteWriter
{
    std::vector<BYTE> bytes;
    void U8(unsigned v) { bytes.push_back(static_cast<BYTE>(v)); }
    void U16LE(unsigned v);
    void U32LE(UINT32 v);
    void U16BE(unsigned v);
    void U32BE(UINT32 v);
    void Raw(const void* data, size_t count);
    void Fill(BYTE value, size_t count) { bytes.insert(bytes.end(), count, value); }
};

// Process-wide writer and reader settings.
struct Settings
{
    std::mutex lock;
    UINT32 dctNumerator = 1;
    UINT32 dctDenominator = 1;
    bool defaultSampling = true;
    UINT32 hSampling[3] = {2, 1, 1};
    UINT32 vSampling[3] = {2, 1, 1};
    std::vector<std::pair<UINT32, std::vector<BYTE>>> jpegMarkers;
    std::vector<std::string> jpegText;
    std::vector<std::pair<std::string, std::string>> pngText;
    UINT32 hbitmapMethod = 0;
};
Settings& GetSettings();

// Packed 1-bit helpers (leftmost pixel in the high bit).
inline int GetBit(const BYTE* row, UINT32 x)
{
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}
inline void SetBit(BYTE* row, UINT32 x, int v)
{
    const BYTE mask = static_cast<BYTE>(0x80 >> (x & 7));
    if (v)
        row[x >> 3] |= mask;
    else
        row[x >> 3] &= static_cast<BYTE>(~mask);
}

inline BYTE ClampByte(double v)
{
    return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<BYTE>(v);
}
inline BYTE ClampByte(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : static_cast<BYTE>(v);
}

// Silences libtiff's own printing; called before any TIFF work.
void InstallTiffHandlers();

// Format decoders over whole files; `pixels` false decodes the header and palette only.
// Each returns 0 or an error code.
UINT32 DecodeBMP(const BYTE* data, size_t size, bool pixels, bool fileHeader, DecodedImage& out, UINT32* bits,
                 ISDensity* density);
UINT32 DecodePCX(const BYTE* data, size_t size, bool pixels, DecodedImage& out, UINT32* bits);
UINT32 DecodeTGA(const BYTE* data, size_t size, bool pixels, DecodedImage& out, UINT32* bits);
UINT32 DecodePSD(const BYTE* data, size_t size, bool pixels, DecodedImage& out, UINT32* depth);
UINT32 DecodeWBMP(const BYTE* data, size_t size, bool pixels, DecodedImage& out);

// The whole-file formats share their source queries: each reads the rest of the
// source, runs the decoder and sets the last error.
using WholeFileDecoder =
    std::function<UINT32(const BYTE* data, size_t size, bool pixels, DecodedImage& out, UINT32* bits)>;
bool DecodeSource(HISSRC source, const WholeFileDecoder& decode, bool pixels, DecodedImage& image, UINT32* bits);
BOOL QueryDims(HISSRC source, const WholeFileDecoder& decode, UINT32* width, UINT32* height, UINT32* bits);
BOOL QueryPalette(HISSRC source, const WholeFileDecoder& decode, RGBQUAD* palette, UINT32* count);
HGLOBAL ReadDecoded(HISSRC source, const WholeFileDecoder& decode, UINT32* width, UINT32* height, UINT32 bitsPerPixel);

// A colour matcher used inside the library as well.
struct ColorMatcherData;
UINT32 MatchColor(HISCOLORMATCH matcher, BYTE r, BYTE g, BYTE b);

} // namespace imagelib
