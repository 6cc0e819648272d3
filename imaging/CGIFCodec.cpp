/*
 * Reads the first image of a GIF into a movable block of 3 bytes a pixel, and writes a picture of
 * palette indices as a GIF with 256 colours. When reading, ReadGIF walks the blocks up to the
 * image, then DecodeImage pulls one palette index at a time from NextIndex, which takes codes from
 * ReadCode, which refills its bit buffer through ReadSubBlock. These steps share the open file and
 * the decoder state, so InitDecoder has to run before the first code is read. Failures give a null
 * handle or 0, with the reason in m_nStatus.
 */
#include "imaging/CGIFCodec.h"
#include "imaging/CPictureLimits.h"

#include <cstring>

namespace {

// First row and row distance of the four interlace passes. For 10 rows they visit 0 and 8, then 4,
// then 2 and 6, then 1, 3, 5, 7 and 9.
const int kPassStart[4] = {0, 4, 2, 1};
const int kPassStep[4] = {8, 8, 4, 2};

// Movable, zero-filled block of width x height x 3 bytes; null when the size
// is empty, above 2^31 - 1 or cannot be had.
HGLOBAL AllocPicture(int width, int height)
{
    // The product is formed in 64 bits, because 65535 x 65535 x 3 is far beyond the range of int.
    long long bytes = static_cast<long long>(width) * height * 3;
    if (width <= 0 || height <= 0 || bytes > 0x7FFFFFFFLL)
        return nullptr;
    return ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(bytes));
}

// Low byte first: 0x2C, 0x01 gives 300.
int Word(const BYTE* p)
{
    return p[0] | (p[1] << 8);
}

// Holds a reference to the codec's file pointer, so every return from ReadGIF closes the file and
// also sets m_pFile to null.
class FileCloser
{
public:
    explicit FileCloser(FILE*& file) : m_file(file) {}
    ~FileCloser()
    {
        if (m_file) {
            std::fclose(m_file);
            m_file = nullptr;
        }
    }

private:
    FILE*& m_file;
};

} // namespace

CGIFCodec::CGIFCodec()
    : m_nStatus(0), m_bEndOfBlocks(FALSE), m_nTableSize(0), m_nTransparentIndex(-1), m_pFile(nullptr), m_nStackTop(0),
      m_nCodeSize(0), m_nClearCode(0), m_nEndCode(0), m_nCodeWidth(0), m_nNextFree(0), m_nPrevCode(0), m_nFirstByte(0),
      m_bFresh(TRUE), m_nBitPos(0), m_nBitCount(0), m_bDone(FALSE)
{
    std::memset(m_red, 0, sizeof(m_red));
    std::memset(m_green, 0, sizeof(m_green));
    std::memset(m_blue, 0, sizeof(m_blue));
}

// ---- reading ----

HGLOBAL CGIFCodec::ReadGIF(const char* pszPath, int* pWidth, int* pHeight, COLORREF* pTransparent)
{
    m_bEndOfBlocks = FALSE;
    if (pszPath == nullptr || pszPath[0] == '\0') {
        m_nStatus = kEmptyPath;
        return nullptr;
    }
    m_nStatus = kOK;
    // Transparency and colours belong to the file being read, not to an
    // earlier one read through the same codec.
    m_nTransparentIndex = -1;
    m_nTableSize = 0;
    std::memset(m_red, 0, sizeof(m_red));
    std::memset(m_green, 0, sizeof(m_green));
    std::memset(m_blue, 0, sizeof(m_blue));

    m_pFile = std::fopen(pszPath, "rb");
    if (m_pFile == nullptr) {
        m_nStatus = kCannotOpen;
        return nullptr;
    }
    FileCloser closer(m_pFile);

    BYTE signature[6];
    if (std::fread(signature, 1, 6, m_pFile) != 6 || std::memcmp(signature, "GIF", 3) != 0 ||
        (std::memcmp(signature + 3, "87a", 3) != 0 && std::memcmp(signature + 3, "89a", 3) != 0)) {
        m_nStatus = kBadFile;
        return nullptr;
    }
    BYTE screen[7];
    if (std::fread(screen, 1, 7, m_pFile) != 7) {
        m_nStatus = kBadFile;
        return nullptr;
    }
    if (screen[4] & 0x80) {
        // The low three bits give the table size: 1 means 4 entries, 7 means 256. Entries beyond
        // it stay black.
        int entries = 2 << (screen[4] & 7);
        if (!ReadColorTable(entries, m_red, m_green, m_blue)) {
            m_nStatus = kBadFile;
            return nullptr;
        }
        m_nTableSize = entries;
    }

    // Looks for the image separator 0x2C. Extensions are read as blocks, since their data could
    // contain that byte; other bytes are passed over one by one.
    for (;;) {
        int c = std::fgetc(m_pFile);
        if (c == EOF) {
            m_nStatus = kNoImage;
            return nullptr;
        }
        if (c == 0x21) {
            int label = std::fgetc(m_pFile);
            if (label == EOF) {
                m_nStatus = kNoImage;
                return nullptr;
            }
            ReadExtension(label);
        } else if (c == 0x2C) {
            break;
        }
    }

    BYTE descriptor[9];
    if (std::fread(descriptor, 1, 9, m_pFile) != 9) {
        m_nStatus = kNoImage;
        return nullptr;
    }
    int width = Word(descriptor + 4);
    int height = Word(descriptor + 6);
    int flags = descriptor[8];

    // The picture may not outgrow what the rest of the file could describe.
    const long long at = _ftelli64(m_pFile);
    long long left = 0;
    if (at >= 0 && _fseeki64(m_pFile, 0, SEEK_END) == 0) {
        left = _ftelli64(m_pFile) - at;
        // The colour table or image data follows the descriptor directly, so the position is put
        // back after the file's end was measured.
        _fseeki64(m_pFile, at, SEEK_SET);
    }
    if (!CPictureLimits::Fits(width, height, CPictureLimits::kMaxPixels)) {
        m_nStatus = kNoMemory;
        return nullptr;
    }
    if (!CPictureLimits::Fits(width, height, left)) {
        m_nStatus = kNoImage;
        return nullptr;
    }
    HGLOBAL hPicture = AllocPicture(width, height);
    BYTE* pOut = hPicture ? static_cast<BYTE*>(::GlobalLock(hPicture)) : nullptr;
    if (pOut == nullptr) {
        if (hPicture)
            ::GlobalFree(hPicture);
        m_nStatus = kNoMemory;
        return nullptr;
    }

    const BYTE* pRed = m_red;
    const BYTE* pGreen = m_green;
    const BYTE* pBlue = m_blue;
    BYTE localRed[256] = {}, localGreen[256] = {}, localBlue[256] = {};
    BOOL ok = TRUE;
    // A table of the image's own replaces the global one for the pixels and for the transparent
    // colour. It has 2 to 256 entries.
    if (flags & 0x80) {
        ok = ReadColorTable(1 << ((flags & 7) + 1), localRed, localGreen, localBlue);
        if (!ok)
            m_nStatus = kBadFile;
        pRed = localRed;
        pGreen = localGreen;
        pBlue = localBlue;
    }
    if (ok && !DecodeImage(pOut, width, height, (flags & 0x40) != 0, pRed, pGreen, pBlue)) {
        ok = FALSE;
        if (m_nStatus == kOK)
            m_nStatus = kBadFile;
    }
    ::GlobalUnlock(hPicture);
    // On failure the block is freed here; on success it goes to the caller unlocked, and the
    // caller owns it.
    if (!ok) {
        ::GlobalFree(hPicture);
        return nullptr;
    }

    if (pWidth)
        *pWidth = width;
    if (pHeight)
        *pHeight = height;
    if (pTransparent) {
        // Without a transparent index the result is 0xFFFFFFFF, which RGB cannot produce because
        // it leaves the top byte 0.
        int t = m_nTransparentIndex;
        *pTransparent = t < 0 ? static_cast<COLORREF>(-1) : RGB(pRed[t], pGreen[t], pBlue[t]);
    }
    return hPicture;
}

BOOL CGIFCodec::ReadColorTable(int nEntries, BYTE* pRed, BYTE* pGreen, BYTE* pBlue)
{
    for (int i = 0; i < nEntries; ++i) {
        BYTE rgb[3];
        if (std::fread(rgb, 1, 3, m_pFile) != 3)
            return FALSE;
        pRed[i] = rgb[0];
        pGreen[i] = rgb[1];
        pBlue[i] = rgb[2];
    }
    return TRUE;
}

// Only label 0xF9 is evaluated: bit 0 of its first byte says that byte 3 is the transparent index,
// so the data 01 00 00 05 selects index 5. A first block of length 0 is already the terminator,
// and skipping on from there would swallow the blocks that follow.
void CGIFCodec::ReadExtension(int nLabel)
{
    BYTE data[256];
    if (nLabel == 0xF9) {
        int n = ReadSubBlock(data);
        if (n < 0)
            return;
        if (n >= 4 && (data[0] & 1))
            m_nTransparentIndex = data[3];
        if (n == 0)
            return;
    }
    SkipSubBlocks();
}

void CGIFCodec::SkipSubBlocks()
{
    BYTE data[256];
    for (;;) {
        int n = ReadSubBlock(data);
        if (n <= 0)
            return;
    }
}

// Returns the length, 1 to 255, or 0 for the terminator, or -1 when the file ends early. pDest
// needs room for 255 bytes.
int CGIFCodec::ReadSubBlock(BYTE* pDest)
{
    int count = std::fgetc(m_pFile);
    if (count == EOF)
        return -1;
    if (count > 0 && std::fread(pDest, 1, static_cast<size_t>(count), m_pFile) != static_cast<size_t>(count))
        return -1;
    m_bEndOfBlocks = (count == 0);
    return count;
}

BOOL CGIFCodec::DecodeImage(BYTE* pOut, int nWidth, int nHeight, BOOL bInterlaced, const BYTE* pRed, const BYTE* pGreen,
                            const BYTE* pBlue)
{
    int c = std::fgetc(m_pFile);
    if (c == EOF || c > kMaxBits) {
        m_nStatus = kNoImage;
        return FALSE;
    }
    InitDecoder(c);

    int passes = bInterlaced ? 4 : 1;
    BOOL stop = FALSE;
    for (int pass = 0; pass < passes && !stop; ++pass) {
        int first = bInterlaced ? kPassStart[pass] : 0;
        int step = bInterlaced ? kPassStep[pass] : 1;
        for (int y = first; y < nHeight && !stop; y += step) {
            BYTE* pRow = pOut + static_cast<size_t>(y) * nWidth * 3;
            for (int x = 0; x < nWidth; ++x) {
                int index = NextIndex();
                // Both the end code and damaged data arrive as negative values. Rows not reached
                // stay black, as the block was zero-filled, and the picture still counts as
                // decoded.
                if (index < 0) {
                    stop = TRUE;
                    break;
                }
                // Indices outside the table stay black.
                if (index < 256) {
                    pRow[x * 3] = pRed[index];
                    pRow[x * 3 + 1] = pGreen[index];
                    pRow[x * 3 + 2] = pBlue[index];
                }
            }
        }
    }
    // After the last pixel the end code normally comes next; on it NextIndex skips the remaining
    // sub-blocks.
    NextIndex();
    return TRUE;
}

// With a code size of 8, codes 0 to 255 stand for themselves, 256 clears the table, 257 ends the
// data, 258 is the first free entry and codes start 9 bits wide.
void CGIFCodec::InitDecoder(int nCodeSize)
{
    m_bEndOfBlocks = FALSE;
    m_nCodeSize = nCodeSize;
    m_nClearCode = 1 << nCodeSize;
    m_nEndCode = m_nClearCode + 1;
    m_nCodeWidth = nCodeSize + 1;
    m_nNextFree = m_nClearCode + 2;
    m_nPrevCode = 0;
    m_nFirstByte = 0;
    m_bFresh = TRUE;
    m_nStackTop = 0;
    std::memset(m_prefix, 0, sizeof(m_prefix));
    std::memset(m_suffix, 0, sizeof(m_suffix));
    for (int i = 0; i < m_nClearCode && i < kTableSize; ++i)
        m_suffix[i] = static_cast<BYTE>(i);
    // Two empty bytes stand for the carried-over tail of the first block.
    std::memset(m_bitBuffer, 0, sizeof(m_bitBuffer));
    m_nBitCount = 16;
    // Position equals count, so the first ReadCode loads a sub-block at once.
    m_nBitPos = 16;
    m_bDone = FALSE;
}

// Codes can straddle sub-blocks, so the last two bytes move to the front before a refill. With
// 2056 bits held and the position at 2050, 6 bits are left; the position becomes 2050 - 2056 + 16
// = 10, and those bits now lie at 10 to 15. It loops because a short sub-block may not complete
// the code.
int CGIFCodec::ReadCode(int nBits)
{
    while (m_nBitPos + nBits > m_nBitCount) {
        if (m_bDone)
            return m_nBitPos >= m_nBitCount ? 0 : -1;
        int lastByte = m_nBitCount / 8;
        m_bitBuffer[0] = m_bitBuffer[lastByte - 2];
        m_bitBuffer[1] = m_bitBuffer[lastByte - 1];
        int n = ReadSubBlock(m_bitBuffer + 2);
        if (n < 0)
            return -1;
        if (n == 0)
            m_bDone = TRUE;
        m_nBitPos = m_nBitPos - m_nBitCount + 16;
        m_nBitCount = (2 + n) * 8;
    }
    int code = 0;
    for (int i = 0; i < nBits; ++i) {
        int bit = m_nBitPos + i;
        code |= ((m_bitBuffer[bit >> 3] >> (bit & 7)) & 1) << i;
    }
    m_nBitPos += nBits;
    return code;
}

// A code stands for a string of indices that the table yields last one first. The stack turns the
// order round, and later calls empty it before another code is read.
int CGIFCodec::NextIndex()
{
    if (m_nStackTop > 0)
        return m_stack[--m_nStackTop];

    int code = ReadCode(m_nCodeWidth);
    if (code < 0)
        return code;

    if (code == m_nClearCode) {
        m_nCodeWidth = m_nCodeSize + 1;
        m_nNextFree = m_nClearCode + 2;
        m_nStackTop = 0;
        m_bFresh = TRUE;
    }
    if (m_bFresh) {
        while (code == m_nClearCode) {
            code = ReadCode(m_nCodeWidth);
            if (code < 0)
                return code;
        }
        // The first code after a clear is returned directly and adds no table entry, as there is
        // no previous string to extend.
        if (code != m_nEndCode) {
            m_bFresh = FALSE;
            m_nPrevCode = code;
            m_nFirstByte = code & 0xFF;
            return code;
        }
    }
    if (code == m_nEndCode) {
        if (!m_bEndOfBlocks)
            SkipSubBlocks();
        return -2;
    }

    int incoming = code;
    // The code may name the entry that is only now being made: the previous string plus its own
    // first index. With code size 2, code 1 followed by code 6 pushes 1, expands code 1, and so
    // yields 1, 1 and stores entry 6.
    if (code >= m_nNextFree) {
        m_stack[m_nStackTop++] = static_cast<BYTE>(m_nFirstByte);
        code = m_nPrevCode;
    }
    while (code >= m_nClearCode) {
        // Damaged data can name codes outside the table or loop.
        if (code >= kTableSize || m_prefix[code] == code)
            return -1;
        if (m_nStackTop >= kStackSize)
            return -2;
        m_stack[m_nStackTop++] = m_suffix[code];
        code = m_prefix[code];
    }
    if (m_nStackTop >= kStackSize)
        return -2;
    m_nFirstByte = m_suffix[code];
    m_stack[m_nStackTop++] = static_cast<BYTE>(m_nFirstByte);

    // The new entry is the previous string plus the first index of this one. Codes widen once the
    // next free entry no longer fits: at 512, from 9 to 10 bits. A full table takes no more
    // entries until a clear code.
    if (m_nNextFree < kTableSize) {
        m_prefix[m_nNextFree] = static_cast<WORD>(m_nPrevCode);
        m_suffix[m_nNextFree] = static_cast<BYTE>(m_nFirstByte);
        ++m_nNextFree;
        if (m_nNextFree >= (1 << m_nCodeWidth) && m_nCodeWidth < kMaxBits)
            ++m_nCodeWidth;
    }
    // code has been walked down to its root by now, so the code as read is kept instead.
    m_nPrevCode = incoming;
    return m_stack[--m_nStackTop];
}

// ---- writing ----

int CGIFCodec::WriteGIF(const BYTE* pPixels, const char* pszPath, int nWidth, int nHeight, int nBackground,
                        int nTransparent, const int* pRed, const int* pGreen, const int* pBlue)
{
    // Sizes the header cannot hold, or missing input, would give a file
    // that does not match its header.
    if (nWidth < 0 || nHeight < 0 || nWidth > 0xFFFF || nHeight > 0xFFFF || pRed == nullptr || pGreen == nullptr ||
        pBlue == nullptr || (pPixels == nullptr && nWidth > 0 && nHeight > 0)) {
        // Refused before the file is opened, so an existing file at that path is not emptied.
        m_nStatus = kWriteFailed;
        return 0;
    }
    m_pFile = pszPath ? std::fopen(pszPath, "wb") : nullptr;
    if (m_pFile == nullptr) {
        m_nStatus = kCannotOpen;
        return 0;
    }
    m_nStatus = kOK;

    auto put = [this](int value) { return std::fputc(value & 0xFF, m_pFile) != EOF; };
    // The results of put are dropped here; a failed write shows up in the ferror test at the end.
    auto putWord = [&put](int value) {
        put(value);
        put(value >> 8);
    };

    std::fwrite(nTransparent < 0 ? "GIF87a" : "GIF89a", 1, 6, m_pFile);
    putWord(nWidth);
    putWord(nHeight);
    // 0xE7 announces a global colour table with 256 entries, so the three colour arrays must hold
    // 256 values each.
    BOOL ok = put(0xE7) && put(nBackground) && put(0);
    for (int i = 0; i < 256 && ok; ++i)
        ok = put(pRed[i]) && put(pGreen[i]) && put(pBlue[i]);
    if (ok && nTransparent >= 0) {
        // The counterpart of ReadExtension: 4 data bytes, of which the first has bit 0 set and the
        // last is the transparent index, then the terminator.
        const BYTE extension[8] = {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, static_cast<BYTE>(nTransparent), 0x00};
        std::fwrite(extension, 1, 8, m_pFile);
    }
    if (ok)
        ok = put(0x2C);
    if (ok) {
        putWord(0);
        putWord(0);
        putWord(nWidth);
        putWord(nHeight);
        // The 0 means no local table and no interlacing. The 8 is the code size, the byte
        // DecodeImage reads first.
        ok = put(0) && put(8);
    }
    if (ok) {
        // The 9 is one more than the code size just written, the width of the first codes. After
        // the data come the block terminator and the file trailer 0x3B.
        m_coder.Compress(m_pFile, pPixels, static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight), nWidth, nHeight,
                         9);
        ok = put(0) && put(0x3B);
    }
    // Buffered writes fail late: a short disk shows only here.
    if (std::ferror(m_pFile))
        ok = FALSE;
    if (std::fclose(m_pFile) != 0)
        ok = FALSE;
    m_pFile = nullptr;
    if (!ok)
        m_nStatus = kWriteFailed;
    return m_nStatus == kOK ? 1 : 0;
}
