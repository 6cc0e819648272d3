// Telling a file's format from its first bytes.
#include "platform/imagelib/ISInternal.h"

#include <cstring>

using namespace imagelib;

namespace {

// Names a picture's format by comparing the bytes at the source's current position with known
// signatures, tried in a fixed order. The source position is put back afterwards, so a decoder can
// start from the same place. Formats with a distinctive signature come first; WBMP and TGA have
// none, so their helpers test whether the header fields agree with each other and with the byte
// count. The small little-endian readers leave bounds to their callers, which check the length
// first.
UINT16 Le16(const BYTE* p)
{
    return static_cast<UINT16>(p[0] | (p[1] << 8));
}
UINT32 Le32(const BYTE* p)
{
    return Le16(p) | (UINT32(Le16(p + 2)) << 16);
}

bool LooksLikeWBMP(const BYTE* head, size_t n, int64_t size)
{
    // Type 0, fixed header 0, then width and height as multi-byte integers;
    // nothing else marks the format, so the file size must match exactly.
    if (n < 4 || head[0] != 0 || head[1] != 0)
        return false;
    size_t pos = 2;
    UINT32 dims[2];
    // Each byte adds seven bits, and a set high bit means another follows: 0x81 0x00 gives 1, then
    // 1 * 128 + 0 = 128. Four bytes at most keep the value within 28 bits.
    for (UINT32& d : dims) {
        d = 0;
        int bytes = 0;
        for (;;) {
            if (pos >= n || ++bytes > 4)
                return false;
            const BYTE b = head[pos++];
            d = (d << 7) | (b & 0x7F);
            if (!(b & 0x80))
                break;
        }
        if (d == 0)
            return false;
    }
    // Rows are padded to whole bytes: a 10 x 4 picture with one-byte dimensions needs 4 + 2 * 4 =
    // 12 bytes.
    return int64_t(pos) + int64_t((dims[0] + 7) / 8) * dims[1] == size;
}

bool LooksLikeTGA(const BYTE* head, size_t n, int64_t size)
{
    if (n < 18)
        return false;
    const BYTE idLength = head[0], mapType = head[1], type = head[2];
    const UINT16 mapLength = Le16(head + 5);
    const BYTE mapBits = head[7];
    const UINT16 width = Le16(head + 12), height = Le16(head + 14);
    const BYTE bits = head[16], descriptor = head[17];
    if (mapType > 1 || width == 0 || height == 0 || (descriptor & 0xC0))
        return false;
    const bool mapped = type == 1 || type == 9;
    const bool trueColour = type == 2 || type == 10;
    const bool grey = type == 3 || type == 11;
    if (!mapped && !trueColour && !grey)
        return false;
    if (mapped && (mapType != 1 || bits != 8 || mapLength == 0))
        return false;
    if (mapType == 1 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
        return false;
    if (trueColour && bits != 15 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (grey && bits != 8)
        return false;
    // Entry sizes round up to whole bytes, so 15 bits take 2; 256 entries of 24 bits take 768.
    const int64_t mapBytes = mapType ? int64_t(mapLength) * ((mapBits + 7) / 8) : 0;
    const int64_t start = 18 + idLength + mapBytes;
    // Uncompressed data has a known length, and extra bytes after it are accepted. Run-length
    // types can only be asked to have something after the header.
    if (type < 9)
        return start + int64_t(width) * height * ((bits + 7) / 8) <= size;
    return start < size;
}

} // namespace

UINT32 _is6_GuessFileType(HISSRC source)
{
    if (!source)
        return Fail(IS_ERR_BADPARAM, IS_FILETYPE_UNKNOWN);
    const int64_t start = source->Tell();
    const int64_t size = source->Size() - start;
    // Large enough for the deepest signature, the seven bytes at 0x800. Short files leave zeros
    // behind, so the tests check n before trusting a match.
    BYTE head[0x810] = {};
    const size_t n = source->Read(head, sizeof head);
    source->Seek(start, 0);
    SetError(IS_ERR_OK);
    if (n >= 2 && head[0] == 'B' && head[1] == 'M')
        return IS_FILETYPE_BMP;
    if (n >= 6 && (!memcmp(head, "GIF87a", 6) || !memcmp(head, "GIF89a", 6)))
        return IS_FILETYPE_GIF;
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        return IS_FILETYPE_JPG;
    if (n >= 8 && !memcmp(head, "\x89PNG\r\n\x1A\n", 8))
        return IS_FILETYPE_PNG;
    if (n >= 4 && (!memcmp(head, "II*\0", 4) || !memcmp(head, "MM\0*", 4)))
        return IS_FILETYPE_TIFF;
    if (n >= 6 && !memcmp(head, "8BPS", 4) && head[4] == 0 && head[5] == 1)
        return IS_FILETYPE_PSD;
    if (n >= 4 && Le32(head) == 0x9AC6CDD7)
        return IS_FILETYPE_WMF;
    if (n >= 44 && Le32(head) == 1 && !memcmp(head + 40, " EMF", 4))
        return IS_FILETYPE_EMF;
    if (n >= 18 && (Le16(head) == 1 || Le16(head) == 2) && Le16(head + 2) == 9 &&
        (Le16(head + 4) == 0x0300 || Le16(head + 4) == 0x0100))
        return IS_FILETYPE_WMF;
    if (n >= 0x807 && !memcmp(head + 0x800, "PCD_IPI", 7))
        return IS_FILETYPE_PCD;
    if (n >= 128 && head[0] == 0x0A && head[1] <= 5 && head[2] <= 1 &&
        (head[3] == 1 || head[3] == 2 || head[3] == 4 || head[3] == 8))
        return IS_FILETYPE_PCX;
    // A TGA without id or map also begins with two zeros. Type 2 followed by a zero byte reads
    // here as width 2, height 0, and so falls through to the TGA test.
    if (LooksLikeWBMP(head, n, size))
        return IS_FILETYPE_WBMP;
    if (LooksLikeTGA(head, n, size))
        return IS_FILETYPE_TGA;
    return IS_FILETYPE_UNKNOWN;
}
