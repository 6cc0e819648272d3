/*
 * Decodes a bitmap file into a movable global memory block of 3-byte red, green, blue pixels, top
 * row first and without row padding. ReadBMPFile checks the headers and converts uncompressed
 * rows; run-length files go on to ReadBMPRLE, which opens the path again and decodes the byte
 * stream with a state machine. Both hand their pixels to ConvertBMPRow. The headers must be read
 * before the colour table, which is located from where they end. On success the caller receives
 * the block unlocked; on failure the handle is null.
 */
#include "imaging/ReadBMPFile.h"
#include "imaging/CPictureLimits.h"
#include "platform/classlib/CMemoryGuard.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

const int kFileHeaderSize = 14;
const int kInfoHeaderSize = 40;
// Version 5 headers are the largest the format defines.
const int kLargestInfoHeader = 124;

// Assembled in little-endian order, in unsigned arithmetic because a set top bit shifted by 24
// would not fit an int. The bytes FE FF FF FF give -2.
int Int32At(const BYTE* p)
{
    return static_cast<int>(static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
                            (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24));
}

int Int16At(const BYTE* p)
{
    return p[0] | (p[1] << 8);
}

struct BmpHeaders
{
    DWORD dataOffset = 0;
    int headerSize = 0;
    int width = 0;
    int height = 0;
    int bits = 0;
    int compression = 0;
    DWORD colorsUsed = 0;
};

class BmpFile
{
public:
    explicit BmpFile(const char* path) : m_file(std::fopen(path, "rb")) {}
    ~BmpFile()
    {
        if (m_file)
            std::fclose(m_file);
    }
    BmpFile(const BmpFile&) = delete;
    BmpFile& operator=(const BmpFile&) = delete;

    FILE* Get() const { return m_file; }

    // 0, or the status of a short file (3) or a missing "BM" (6).
    int ReadHeaders(BmpHeaders& headers)
    {
        BYTE file[kFileHeaderSize];
        if (std::fread(file, 1, sizeof(file), m_file) != sizeof(file))
            return 3;
        if (file[0] != 'B' || file[1] != 'M')
            return 6;
        BYTE info[kInfoHeaderSize];
        if (std::fread(info, 1, sizeof(info), m_file) != sizeof(info))
            return 3;
        headers.dataOffset = static_cast<DWORD>(Int32At(file + 10));
        headers.headerSize = Int32At(info);
        headers.width = Int32At(info + 4);
        headers.height = Int32At(info + 8);
        headers.bits = Int16At(info + 14);
        headers.compression = Int32At(info + 16);
        headers.colorsUsed = static_cast<DWORD>(Int32At(info + 32));
        return 0;
    }

    // The colour table follows the whole header; larger headers than the
    // 40-byte one carry their table after their own fields.
    BOOL ReadColorTable(const BmpHeaders& headers, DWORD count, RGBQUAD* table)
    {
        if (count == 0)
            return TRUE;
        // ReadHeaders has consumed 40 bytes of this header, so a 108-byte one needs 68 more
        // skipped.
        if (headers.headerSize > kInfoHeaderSize && headers.headerSize <= kLargestInfoHeader &&
            std::fseek(m_file, headers.headerSize - kInfoHeaderSize, SEEK_CUR) != 0)
            return FALSE;
        return std::fread(table, 4, count, m_file) == count;
    }

    // The 64-bit seek takes offsets of 2 GB and more, which a 32-bit long could not hold. Seeking
    // past the end can succeed; BytesLeft then returns 0.
    BOOL SeekToPixels(DWORD offset) { return _fseeki64(m_file, static_cast<__int64>(offset), SEEK_SET) == 0; }

    // Bytes from the current position to the end of the file.
    long long BytesLeft()
    {
        const __int64 at = _ftelli64(m_file);
        if (at < 0 || _fseeki64(m_file, 0, SEEK_END) != 0)
            return 0;
        const __int64 end = _ftelli64(m_file);
        _fseeki64(m_file, at, SEEK_SET);
        return end > at ? end - at : 0;
    }

private:
    FILE* m_file;
};

// Movable, zero-filled picture block, locked; null for empty sizes, sizes
// above 2^31 - 1 bytes or a failed allocation.
HGLOBAL AllocPicture(long long width, long long height, BYTE** bits)
{
    *bits = nullptr;
    long long bytes = width * height * 3;
    if (width <= 0 || height <= 0 || bytes > INT_MAX)
        return nullptr;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(bytes));
    if (block == nullptr)
        return nullptr;
    *bits = static_cast<BYTE*>(::GlobalLock(block));
    if (*bits == nullptr) {
        ::GlobalFree(block);
        return nullptr;
    }
    return block;
}

// Takes a block still locked by AllocPicture and releases it; returning null lets a caller set the
// status, free and leave in one statement.
HGLOBAL Fail(int& status, int code, HGLOBAL block)
{
    status = code;
    if (block) {
        ::GlobalUnlock(block);
        ::GlobalFree(block);
    }
    return nullptr;
}

int ClampToInt(long long value)
{
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

} // namespace

HGLOBAL ReadBMPFile(int& nStatus, const char* pszPath, int& nWidth, int& nHeight)
{
    if (pszPath == nullptr) {
        nStatus = 5;
        return nullptr;
    }
    nWidth = 0;
    nHeight = 0;
    nStatus = 0;
    BmpFile file(pszPath);
    if (file.Get() == nullptr) {
        nStatus = 2;
        return nullptr;
    }
    BmpHeaders headers;
    if (int code = file.ReadHeaders(headers)) {
        nStatus = code;
        return nullptr;
    }
    if (headers.width <= 0)
        return nullptr;

    if (headers.compression != 0) {
        // nStatus is already 0 here, and a successful run-length decode leaves it so: ReadBMPRLE
        // writes it only on failure.
        if ((headers.compression == 1 && headers.bits == 8) || (headers.compression == 2 && headers.bits == 4))
            return ReadBMPRLE(nStatus, pszPath, nWidth, nHeight);
        nStatus = 6;
        return nullptr;
    }

    // Shifting 1 by 32 or more is undefined, hence the test of bits. Depth 16 gives 65536, which
    // the limit of 256 then turns into no table at all.
    DWORD colors = headers.colorsUsed;
    if (colors == 0)
        colors = headers.bits > 31 ? 0 : (1u << headers.bits);
    if (colors > 256 || headers.bits > 31)
        colors = 0;
    // Zeroed, so an index beyond the colours the file supplied comes out black; 256 entries cover
    // each index a byte can hold.
    RGBQUAD table[256] = {};
    switch (headers.bits) {
    case 1:
    case 4:
    case 8:
    case 16:
        if (!file.ReadColorTable(headers, colors, table)) {
            nStatus = 3;
            return nullptr;
        }
        break;
    case 24:
    case 32:
        break;
    default:
        nStatus = 6;
        return nullptr;
    }

    if (!file.SeekToPixels(headers.dataOffset)) {
        nStatus = 6;
        return nullptr;
    }
    long long width = headers.width;
    // Widened before the sign change, because -2^31 has no positive int counterpart. A negative
    // height marks rows stored top first.
    long long height = headers.height < 0 ? -static_cast<long long>(headers.height) : headers.height;
    nWidth = headers.width;
    nHeight = ClampToInt(height);

    long long rowBytes = 0;
    switch (headers.bits) {
    case 1:
        rowBytes = (width + 7) / 8;
        break;
    case 4:
        rowBytes = (width + 1) / 2;
        break;
    case 8:
        rowBytes = width;
        break;
    case 16:
        rowBytes = width * 2;
        break;
    case 24:
        rowBytes = width * 3;
        break;
    default:
        rowBytes = width * 4;
        break;
    }
    // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes, (120 + 31) / 32 = 4 dwords,
    // so 16 bytes.
    size_t stride = static_cast<size_t>((rowBytes * 8 + 31) / 32 * 4);
    // Every row must be in the file before the picture is made.
    if (!CPictureLimits::Fits(width, height, CPictureLimits::kMaxPixels)) {
        nStatus = 1;
        return nullptr;
    }
    if (static_cast<long long>(stride) * height > file.BytesLeft()) {
        nStatus = 3;
        return nullptr;
    }
    BYTE* pOut = nullptr;
    HGLOBAL block = AllocPicture(width, height, &pOut);
    if (block == nullptr) {
        nStatus = 1;
        return nullptr;
    }
    std::vector<BYTE> row;
    // The picture block is already locked, so a failure from here on must leave through Fail and
    // not by a plain return.
    if (!CMemoryGuard::Run(false, [&] {
            row.resize(stride);
            return true;
        }))
        return Fail(nStatus, 1, block);

    for (long long i = 0; i < height; ++i) {
        if (std::fread(row.data(), 1, stride, file.Get()) != stride)
            return Fail(nStatus, 3, block);
        // With a positive height the file's first row is the bottom one: of 3 rows, i = 0 goes to
        // y = 2.
        long long y = headers.height > 0 ? height - 1 - i : i;
        ConvertBMPRow(nStatus, row.data(), pOut + static_cast<size_t>(y * width * 3), headers.width, headers.bits,
                      table);
    }
    ::GlobalUnlock(block);
    return block;
}

HGLOBAL ReadBMPRLE(int& nStatus, const char* pszPath, int& nWidth, int& nHeight)
{
    if (pszPath == nullptr) {
        nStatus = 5;
        return nullptr;
    }
    BmpFile file(pszPath);
    if (file.Get() == nullptr) {
        nStatus = 2;
        return nullptr;
    }
    BmpHeaders headers;
    if (int code = file.ReadHeaders(headers)) {
        nStatus = code;
        return nullptr;
    }
    if (!((headers.compression == 1 && headers.bits == 8) || (headers.compression == 2 && headers.bits == 4))) {
        nStatus = 7;
        return nullptr;
    }
    DWORD colors = headers.colorsUsed != 0 ? headers.colorsUsed : (1u << headers.bits);
    if (colors > 256) {
        nStatus = 6;
        return nullptr;
    }
    RGBQUAD table[256] = {};
    if (!file.ReadColorTable(headers, colors, table)) {
        nStatus = 3;
        return nullptr;
    }
    if (!file.SeekToPixels(headers.dataOffset)) {
        nStatus = 6;
        return nullptr;
    }

    const int width = headers.width;
    const int height = headers.height;
    nWidth = width;
    nHeight = height;
    if (!CPictureLimits::Fits(width, height, CPictureLimits::kMaxPixels)) {
        nStatus = 1;
        return nullptr;
    }
    if (!CPictureLimits::Fits(width, height, file.BytesLeft())) {
        nStatus = 3;
        return nullptr;
    }
    BYTE* pOut = nullptr;
    HGLOBAL block = AllocPicture(width, height, &pOut);
    if (block == nullptr) {
        nStatus = 1;
        return nullptr;
    }
    BYTE run[256] = {};
    const BOOL fourBits = headers.bits == 4;

    // Counts the bytes of pixel data read; an odd count means the first byte of a 2-byte pair.
    DWORD counter = 0;
    // 0 awaits a pair, 1 the colour of a run, 3 an escape code, 4 literal pixels, 5 and 6 the
    // column and row steps of a jump.
    int state = 0;
    int row = height - 1;
    int column = 0;
    int runLength = 0;
    int absoluteLeft = 0;
    for (;;) {
        int value = std::fgetc(file.Get());
        if (value == EOF)
            return Fail(nStatus, 3, block);
        ++counter;
        int pending = 0;
        switch (state) {
        case 0:
            // Literal data of odd length is followed by a pad byte. After 00 03 and three 8-bit
            // pixels the pad is byte 6, so the even counter sends a zero there to the else branch,
            // where length 0 leaves the state alone.
            if (value == 0 && (counter & 1)) {
                state = 3;
            } else {
                runLength = value;
                if (runLength != 0)
                    state = 1;
            }
            break;
        case 1:
            // One byte of a 4-bit run holds two alternating colours: length 5 with value 12 hex
            // fills three bytes and yields 1, 2, 1, 2, 1.
            std::memset(run, value,
                        fourBits ? static_cast<size_t>((runLength + 1) / 2) : static_cast<size_t>(runLength));
            pending = runLength;
            state = 0;
            break;
        case 3:
            // 0 ends the row, 1 ends the picture, 2 announces a jump, and 3 to 255 is a count of
            // literal pixels. Pixels the stream jumps over keep the block's zero fill.
            if (value == 0) {
                --row;
                column = 0;
                state = 0;
            } else if (value == 1) {
                ::GlobalUnlock(block);
                return block;
            } else if (value == 2) {
                state = 5;
            } else {
                absoluteLeft = value;
                state = 4;
            }
            break;
        case 4:
            run[0] = static_cast<BYTE>(value);
            // A 4-bit byte carries two pixels, or one when an odd count is down to its last.
            pending = fourBits ? (absoluteLeft < 2 ? absoluteLeft : 2) : 1;
            absoluteLeft -= pending;
            if (absoluteLeft == 0)
                state = 0;
            break;
        case 5:
            column += value;
            state = 6;
            break;
        default:
            row -= value;
            state = 0;
            break;
        }
        // Tested before dest is formed. The row starts at height - 1 and only goes down, so the
        // lower bound is enough to keep the write inside the block.
        if (row < 0 || column + pending > width)
            return Fail(nStatus, 6, block);
        if (pending > 0) {
            BYTE* dest = pOut + (static_cast<size_t>(row) * width + column) * 3;
            ConvertBMPRow(nStatus, run, dest, pending, headers.bits, table);
            column += pending;
        }
    }
}

// Writes 3 x nPixels bytes to pDest and reads the source from its first byte, so a 4-bit run
// begins on a high nibble. An unsupported depth leaves pDest untouched.
void ConvertBMPRow(int& /*nStatus*/, const BYTE* pSource, BYTE* pDest, int nPixels, int nBits, const RGBQUAD* pTable)
{
    auto fromTable = [pTable](BYTE* out, int index) {
        out[0] = pTable[index].rgbRed;
        out[1] = pTable[index].rgbGreen;
        out[2] = pTable[index].rgbBlue;
    };
    for (int i = 0; i < nPixels; ++i) {
        const size_t n = static_cast<size_t>(i);
        BYTE* out = pDest + n * 3;
        switch (nBits) {
        case 1:
            // The leftmost pixel is the top bit: pixel 0 is shifted by 7, and pixel 9 reads bit 6
            // of byte 1.
            fromTable(out, (pSource[n >> 3] >> (7 - (n & 7))) & 1);
            break;
        case 4:
            fromTable(out, (n & 1) ? (pSource[n >> 1] & 0x0F) : (pSource[n >> 1] >> 4));
            break;
        case 8:
            fromTable(out, pSource[n]);
            break;
        case 16: {
            // Five bits each of red, green and blue from the top down, bit 15 ignored. The low
            // three bits are set, so 31 becomes 255 and 16 becomes 135.
            int v = pSource[n * 2] | (pSource[n * 2 + 1] << 8);
            out[0] = static_cast<BYTE>((((v >> 10) & 31) << 3) | 7);
            out[1] = static_cast<BYTE>((((v >> 5) & 31) << 3) | 7);
            out[2] = static_cast<BYTE>(((v & 31) << 3) | 7);
            break;
        }
        case 24:
            out[0] = pSource[n * 3 + 2];
            out[1] = pSource[n * 3 + 1];
            out[2] = pSource[n * 3];
            break;
        case 32:
            out[0] = pSource[n * 4 + 2];
            out[1] = pSource[n * 4 + 1];
            out[2] = pSource[n * 4];
            break;
        default:
            return;
        }
    }
}
