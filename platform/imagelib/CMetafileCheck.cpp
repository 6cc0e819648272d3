/*
 * Decides whether Windows metafiles and the bitmaps inside them are consistent, by comparing their
 * counts, offsets and sizes with the bytes present. IsSoundWmf and IsSoundEmf check the header,
 * then walk the records and return true only on reaching an end record. For each record a minimum
 * size is tested first, because the checks by type then read fixed offsets without asking again.
 * Embedded device-independent bitmaps end up in IsSoundBitmap. Values from the file are mostly
 * widened to 64 bits before they are multiplied, so a huge count cannot wrap into a small one.
 * FitPlaceableWmfSize is the one function that changes the bytes.
 */
#include "platform/imagelib/CMetafileCheck.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Joins single bytes, low byte first, so p need not be aligned. The caller must have made sure
// that the bytes exist.
uint32_t U16(const BYTE* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}
uint32_t U32(const BYTE* p)
{
    return U16(p) | (U16(p + 2) << 16);
}
int32_t I32(const BYTE* p)
{
    return static_cast<int32_t>(U32(p));
}

// Options of the small text record.
constexpr uint64_t kNoRectangle = 0x100;
// With this option a character takes one byte, otherwise two.
constexpr uint64_t kSmallCharacters = 0x200;
constexpr uint32_t kSmallTextOut = 108;

// ------------------------------------------------------------ 16-bit records

// Parameter words a record reads at least.
struct WmfMinimum
{
    uint16_t function;
    // Counted without the three words of size and function that open each record.
    uint16_t words;
};
// A function that is not listed has no minimum here, so its case in WmfParametersFit must test the
// length itself before reading.
const WmfMinimum kWmfMinimum[] = {
    {0x0102, 1}, {0x0103, 1}, {0x0104, 1},  {0x0106, 1}, {0x0107, 1},  {0x0108, 1},  {0x0127, 1}, {0x012A, 1},
    {0x012B, 1}, {0x012C, 1}, {0x012D, 1},  {0x012E, 1}, {0x0139, 1},  {0x01F0, 1},  {0x0234, 1}, {0x0201, 2},
    {0x0209, 2}, {0x020A, 2}, {0x020B, 2},  {0x020C, 2}, {0x020D, 2},  {0x020E, 2},  {0x020F, 2}, {0x0211, 2},
    {0x0213, 2}, {0x0214, 2}, {0x0220, 2},  {0x0228, 2}, {0x0231, 2},  {0x0410, 4},  {0x0412, 4}, {0x0415, 4},
    {0x0416, 4}, {0x0418, 4}, {0x0419, 4},  {0x041B, 4}, {0x041F, 4},  {0x0429, 4},  {0x0548, 5}, {0x061C, 6},
    {0x061D, 6}, {0x0817, 8}, {0x081A, 8},  {0x0830, 8}, {0x02FA, 5},  {0x02FB, 9},  {0x02FC, 4}, {0x0324, 1},
    {0x0325, 1}, {0x0538, 1}, {0x0521, 1},  {0x0A32, 4}, {0x0626, 2},  {0x00F7, 2},  {0x0037, 2}, {0x0436, 2},
    {0x0142, 2}, {0x0D33, 9}, {0x0F43, 11}, {0x0940, 8}, {0x0B41, 10}, {0x06FF, 11},
};

// Records that make an entry of the object table.
bool CreatesObject(uint32_t function)
{
    switch (function) {
    case 0x02FA: // pen
    case 0x02FB: // font
    case 0x02FC: // brush
    case 0x0142: // pattern brush
    case 0x00F7: // palette
    case 0x06FF: // region
        return true;
    default:
        return false;
    }
}

// How many of the leading parameters name slots of the object table.
int SlotParameters(uint32_t function)
{
    switch (function) {
    case 0x012D: // select
    case 0x01F0: // delete
    case 0x0234: // select palette
    case 0x012C: // select clip region
    case 0x012A: // invert region
    case 0x012B: // paint region
        return 1;
    // A region and the brush to paint it with.
    case 0x0228: // fill region
    case 0x0429: // frame region
        return 2;
    default:
        return 0;
    }
}

// A device-dependent bitmap of the oldest records: its head of type, width,
// height, row bytes, planes and bits per pixel, then `skip` more bytes, then
// the rows.
bool OldBitmapFits(const BYTE* p, uint64_t bytes, uint64_t skip)
{
    // Must come first: it covers the fields read below and keeps the subtraction in the last line
    // from wrapping.
    if (bytes < 10 + skip)
        return false;
    const uint64_t width = U16(p + 2), height = U16(p + 4), rowBytes = U16(p + 6);
    const uint32_t planes = p[8], depth = p[9];
    if (width == 0 || height == 0 || planes != 1 || width * height > CMetafileCheck::kMaxBitmapPixels)
        return false;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return false;
    // Rows are padded to 16 bits: 17 pixels of one bit need 4 bytes. A longer row is accepted as
    // long as all rows fit.
    return rowBytes >= (width * depth + 15) / 16 * 2 && rowBytes * height <= bytes - 10 - skip;
}

// The parameters of one record, `words` 16-bit words at `p`.
bool WmfParametersFit(uint32_t function, const BYTE* p, uint64_t words)
{
    // Yields 64 bits, so the sums and products below cannot overflow.
    auto word = [p](uint64_t i) { return uint64_t(U16(p + 2 * i)); };
    for (const WmfMinimum& m : kWmfMinimum)
        if (m.function == function && words < m.words)
            return false;
    switch (function) {
    case 0x0324: // polygon
    case 0x0325: // polyline
        // One count and two words a point: 5 points need 11 words.
        return 1 + 2 * word(0) <= words;
    case 0x0538: { // polypolygon
        const uint64_t polygons = word(0);
        // The list of counts must be there before the loop adds it up. Two polygons of 3 and 4
        // points need 1 + 2 + 14 = 17 words.
        if (1 + polygons > words)
            return false;
        uint64_t points = 0;
        for (uint64_t i = 0; i < polygons; ++i)
            points += word(1 + i);
        return 1 + polygons + 2 * points <= words;
    }
    case 0x0521: // text out
        // The count, the characters padded to whole words, then two coordinates: 5 characters take
        // 1 + 3 + 2 = 6 words.
        return 1 + (word(0) + 1) / 2 + 2 <= words;
    case 0x0A32: { // text out with options
        // The rectangle of four words is present only when one of these options asks for it.
        const uint64_t rect = (word(3) & (ETO_OPAQUE | ETO_CLIPPED)) != 0 ? 4 : 0;
        return 4 + rect + (word(2) + 1) / 2 <= words;
    }
    case 0x0626: // escape
        // The count is in bytes, so an odd one takes up a further half word.
        return 2 + (word(1) + 1) / 2 <= words;
    case 0x00F7: // palette
    case 0x0037: // palette entries
    case 0x0436: // animate palette
        // A palette entry takes two words.
        return 2 + 2 * word(1) <= words;
    case 0x06FF: { // region: scans of a count, top, bottom, the x pairs and the count again
        // Scans start after 11 fixed words, which the table of minimums guarantees; word 5 tells
        // how many there are.
        uint64_t at = 11;
        for (uint64_t scan = 0, scans = word(5); scan < scans; ++scan) {
            if (at + 1 > words)
                return false;
            const uint64_t count = word(at);
            // The count is the number of x values, so it must be even. A count of 4 makes a scan
            // of 8 words whose last repeats the 4. The length is tested before that last word is
            // read.
            if (count % 2 != 0 || at + count + 4 > words || word(at + count + 3) != count)
                return false;
            at += count + 4;
        }
        return true;
    }
    case 0x0940: // DIB bit blt, without a bitmap when the record is 12 words
        // The bitmap follows eight parameter words, at byte 16. In these records header, colours
        // and pixels form one run, hence packed with no separate size for the bits.
        return words == 9 || CMetafileCheck::IsSoundBitmap(p + 16, size_t(words - 8) * 2, 0, true, false);
    case 0x0B41: // DIB stretch blt, without a bitmap when the record is 14 words
        return words == 11 || CMetafileCheck::IsSoundBitmap(p + 20, size_t(words - 10) * 2, 0, true, false);
    case 0x0F43: // stretch DIB
        // The minimum of 11 words keeps words - 11 from wrapping. The usage word tells whether the
        // colour table holds palette indices of two bytes instead of colours.
        return CMetafileCheck::IsSoundBitmap(p + 22, size_t(words - 11) * 2, 0, true, word(2) == DIB_PAL_COLORS);
    case 0x0D33: // DIB to device
        return CMetafileCheck::IsSoundBitmap(p + 18, size_t(words - 9) * 2, 0, true, word(0) == DIB_PAL_COLORS);
    case 0x0142: // DIB pattern brush
        return CMetafileCheck::IsSoundBitmap(p + 4, size_t(words - 2) * 2, 0, true, word(1) == DIB_PAL_COLORS);
    case 0x0922: // bit blt and stretch blt of a device-dependent bitmap, or of none
        // Not in the table of minimums, so the length is tested here before 8 is subtracted.
        return words == 9 || (words >= 8 && OldBitmapFits(p + 16, (words - 8) * 2, 0));
    case 0x0B23:
        return words == 11 || (words >= 10 && OldBitmapFits(p + 20, (words - 10) * 2, 0));
    case 0x01F9: // pattern brush: the bitmap's head, 18 unused bytes, the rows
        return OldBitmapFits(p, words * 2, 18);
    default:
        // Other functions are judged by their minimum alone.
        return true;
    }
}

// ------------------------------------------------------------ enhanced records

// Bytes a record reads at least, by type (1 to 122); 8 where nothing is known.
uint32_t EmfMinimum(uint32_t type)
{
    static const uint16_t kMinimum[123] = {
        0,  88, 28,  28,  28,  28, 28, 32, 32, 16, 16,  16, 16,  16,  20,  20, // 0-15
        12, 12, 12,  12,  12,  12, 12, 32, 12, 12, 16,  16, 8,   24,  24,  24, // 16-31
        24, 8,  12,  32,  36,  12, 28, 24, 12, 28, 24,  24, 32,  40,  40,  40, // 32-47
        12, 16, 20,  16,  8,   24, 16, 40, 28, 12, 12,  8,  8,   8,   24,  24, // 48-63
        24, 8,  8,   12,  8,   8,  12, 32, 40, 28, 28,  16, 100, 108, 128, 140, // 64-79
        76, 80, 104, 76,  76,  28, 28, 28, 28, 28, 32,  32, 28,  32,  32,  52, // 80-95
        40, 40, 12,  340, 12,  12, 12, 28, 48, 12, 12,  8,  36,  8,   8,   24, // 96-111
        20, 20, 108, 12,  108, 8,  36, 8,  16, 24, 608, // 112-122
    };
    // Zero means the type is outside the table, and IsSoundEmf refuses the record.
    return type < 123 ? kMinimum[type] : 0;
}

// True when count bytes from offset end at or before size. Subtracting instead of adding avoids
// overflow: offset 90 with 10 bytes fits in 100, offset 91 does not.
bool Inside(uint64_t offset, uint64_t count, uint64_t size)
{
    return offset <= size && count <= size - offset;
}

// A bitmap named by offset and size fields of a record; none when both
// sizes are zero and `optional`.
bool RecordBitmapFits(const BYTE* r, uint64_t size, int offInfo, int usageAt, bool optional)
{
    // Four fields in a row: offset and size of the header with its colours, then offset and size
    // of the pixels. Offsets count from the start of the record.
    const uint64_t off = U32(r + offInfo), cb = U32(r + offInfo + 4);
    const uint64_t offBits = U32(r + offInfo + 8), cbBits = U32(r + offInfo + 12);
    if (optional && cb == 0 && cbBits == 0)
        return true;
    // A header is required from here on, so pixels without one are refused even where the bitmap
    // is optional.
    if (cb == 0 || !Inside(off, cb, size) || !Inside(offBits, cbBits, size))
        return false;
    // A negative usageAt stands for a record without a usage field; its table is then taken as
    // colours.
    const bool pal = usageAt >= 0 && U32(r + usageAt) == DIB_PAL_COLORS;
    return CMetafileCheck::IsSoundBitmap(r + off, size_t(cb), size_t(cbBits), false, pal);
}

// The width and rows of a bitmap header that passed the check.
void BitmapSize(const BYTE* h, double& width, double& rows)
{
    // The 12-byte header keeps its sizes in 16 bits. In the others a negative height means rows
    // stored top down, so only its amount counts.
    const bool core = U32(h) == 12;
    width = core ? U16(h + 4) : I32(h + 4);
    const double height = core ? U16(h + 6) : I32(h + 8);
    rows = height < 0 ? -height : height;
}

float F32(const BYTE* p)
{
    float v = 0;
    // Copied, because the bytes may not be aligned for a float.
    memcpy(&v, p, sizeof v);
    return v;
}

// The source rectangle of a record lies inside its bitmap (the system reads
// the pixels it names without looking); `transform` is the offset of the
// record's source transform, or 0.
bool SourceInside(const BYTE* r, int offInfo, int x, int y, int cx, int cy, int transform)
{
    // Call this only after RecordBitmapFits has passed for the same fields, as the && chains do:
    // the bitmap's header is read here through its offset unchecked. No header means no source to
    // check.
    const uint64_t cb = U32(r + offInfo + 4);
    if (cb == 0)
        return true;
    double width = 0, rows = 0;
    BitmapSize(r + U32(r + offInfo), width, rows);
    // Computed as doubles, since the sum of two 32-bit values from the file could overflow an int.
    const double x0 = I32(r + x), y0 = I32(r + y), x1 = x0 + I32(r + cx), y1 = y0 + I32(r + cy);
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    if (transform != 0) {
        m11 = F32(r + transform);
        m12 = F32(r + transform + 4);
        m21 = F32(r + transform + 8);
        m22 = F32(r + transform + 12);
        dx = F32(r + transform + 16);
        dy = F32(r + transform + 20);
    }
    // Testing the four corners is enough, because the transform keeps straight lines straight. It
    // also covers negative extents, which mirror the picture. For x = 10, cx = 50 and a factor of
    // 2 the corners fall on 20 and 120.
    for (double px : {x0, x1})
        for (double py : {y0, y1}) {
            // The transform may hold values that are not numbers. Every comparison with those is
            // false, so the negated test below refuses them.
            const double bx = px * m11 + py * m21 + dx, by = px * m12 + py * m22 + dy;
            // A pixel of slack for rounding.
            if (!(bx >= -1 && bx <= width + 1 && by >= -1 && by <= rows + 1))
                return false;
        }
    return true;
}

bool RegionFits(const BYTE* r, uint64_t size, uint64_t at, uint64_t cb)
{
    if (!Inside(at, cb, size) || cb < 32)
        return false;
    const BYTE* h = r + at;
    // A header of 32 bytes and 16 for each rectangle: three rectangles need 80 bytes.
    return U32(h) == 32 && U32(h + 4) == RDH_RECTANGLES && 32 + 16 * uint64_t(U32(h + 8)) <= cb;
}

bool TextFits(const BYTE* r, uint64_t size, uint64_t at, bool wide)
{
    // The fixed part of a text is 40 bytes. The offsets inside it count from the start of the
    // record, not from this part.
    if (!Inside(at, 40, size))
        return false;
    const uint64_t chars = U32(r + at + 8), offString = U32(r + at + 12), options = U32(r + at + 16);
    const uint64_t offDx = U32(r + at + 36);
    // Without characters the offsets mean nothing and are not looked at.
    if (chars == 0)
        return true;
    if (!Inside(offString, chars * (wide ? 2 : 1), size))
        return false;
    // An offset of zero means no spacing table. Otherwise there are four bytes a character, or
    // eight when vertical steps are included: 10 characters then need 80.
    return offDx == 0 || Inside(offDx, chars * 4 * ((options & ETO_PDY) != 0 ? 2 : 1), size);
}

// Slot 0 belongs to the metafile itself, so a file's own objects run from 1 to handles - 1. The
// top bit marks a stock object, which callers allow for use but not where a record creates or
// deletes one.
bool HandleFits(uint32_t index, uint32_t handles, bool stock)
{
    if (stock && (index & 0x80000000u) != 0)
        return true;
    return index >= 1 && index < handles;
}

bool EmfRecordFits(uint32_t type, const BYTE* r, uint64_t size, uint32_t handles)
{
    // Reads a field as 64 bits, so a count from the file can be multiplied without wrapping.
    auto at = [r](int offset) { return uint64_t(U32(r + offset)); };
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
        // Points are pairs of 32-bit values, 8 bytes each, so 10 points need 108 bytes. The 16-bit
        // variants below take 4 bytes a point.
        return 28 + 8 * at(24) <= size;
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
        return 28 + 4 * at(24) <= size;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: {
        const uint64_t polygons = at(24), points = at(28);
        const uint64_t pointBytes = type == EMR_POLYPOLYLINE || type == EMR_POLYPOLYGON ? 8 : 4;
        // Proves that the list of counts lies in the record before the loop reads it.
        if (32 + 4 * polygons + pointBytes * points > size)
            return false;
        uint64_t sum = 0;
        for (uint64_t i = 0; i < polygons; ++i)
            sum += U32(r + 32 + 4 * i);
        // The separate counts may not use more points than the record declares.
        return sum <= points;
    }
    case EMR_POLYDRAW:
        // Each point has one more byte for its type, hence 9 and, in 16 bits, 5.
        return 28 + 9 * at(24) <= size;
    case EMR_POLYDRAW16:
        return 28 + 5 * at(24) <= size;
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        return TextFits(r, size, 36, type == EMR_EXTTEXTOUTW);
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW: {
        const uint64_t strings = at(36);
        // The fixed parts of all strings come first and must fit before any of them is read.
        if (40 + 40 * strings > size)
            return false;
        for (uint64_t i = 0; i < strings; ++i)
            if (!TextFits(r, size, 40 + 40 * i, type == EMR_POLYTEXTOUTW))
                return false;
        return true;
    }
    case kSmallTextOut: {
        const uint64_t options = at(20);
        const uint64_t rect = (options & kNoRectangle) != 0 ? 0 : 16;
        return 36 + rect + at(16) * ((options & kSmallCharacters) != 0 ? 1 : 2) <= size;
    }
    case EMR_GDICOMMENT:
        return 12 + at(8) <= size;
    case EMR_FILLRGN:
        // Painting may use a stock brush. The region follows the brush at 32, but at 40 in the
        // frame record, which has a width and height in between.
        return HandleFits(U32(r + 28), handles, true) && RegionFits(r, size, 32, at(24));
    case EMR_FRAMERGN:
        return HandleFits(U32(r + 28), handles, true) && RegionFits(r, size, 40, at(24));
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
        return RegionFits(r, size, 28, at(24));
    case EMR_EXTSELECTCLIPRGN:
        // A size of zero means that no region is given, so nothing more is to be checked.
        return at(8) == 0 || RegionFits(r, size, 16, at(8));
    case EMR_CREATEPALETTE:
        // A record that creates an object names the slot it fills, so a stock handle is refused.
        return HandleFits(U32(r + 8), handles, false) && 16 + 4 * uint64_t(U16(r + 14)) <= size;
    case EMR_SETPALETTEENTRIES:
        return HandleFits(U32(r + 8), handles, false) && 20 + 4 * at(16) <= size;
    case EMR_GRADIENTFILL: {
        const uint64_t vertices = at(24), shapes = at(28), mode = at(32);
        if (mode > GRADIENT_FILL_TRIANGLE)
            return false;
        // A triangle names three vertices and a rectangle two, each by a 4-byte index.
        const uint64_t shapeBytes = mode == GRADIENT_FILL_TRIANGLE ? 12 : 8;
        // Four vertices and two triangles need 36 + 64 + 24 = 124 bytes. Only then can the loop
        // read the indices, each of which must name one of the vertices.
        if (36 + 16 * vertices + shapeBytes * shapes > size)
            return false;
        const BYTE* s = r + 36 + 16 * vertices;
        for (uint64_t i = 0; i < shapes * (shapeBytes / 4); ++i)
            if (U32(s + 4 * i) >= vertices)
                return false;
        return true;
    }
    case EMR_EXTCREATEPEN:
        // The pen's dash list follows at 52 with four bytes an entry; its bitmap is optional.
        return HandleFits(U32(r + 8), handles, false) && 52 + 4 * at(48) <= size &&
               RecordBitmapFits(r, size, 12, -1, true);
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
        return HandleFits(U32(r + 8), handles, false) && RecordBitmapFits(r, size, 16, 12, false);
    case EMR_BITBLT:
        // The copy does not stretch, so the source takes its extent from the target fields at 32
        // and 36.
        return RecordBitmapFits(r, size, 84, 80, true) && SourceInside(r, 84, 44, 48, 32, 36, 52);
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
        // These records stretch, so the source has an extent of its own at 100 and 104.
        return RecordBitmapFits(r, size, 84, 80, true) && SourceInside(r, 84, 44, 48, 100, 104, 52);
    case EMR_MASKBLT:
        // The second bitmap is the mask. It has no transform, hence the 0.
        return RecordBitmapFits(r, size, 84, 80, true) && RecordBitmapFits(r, size, 112, 108, true) &&
               SourceInside(r, 84, 44, 48, 32, 36, 52) && SourceInside(r, 112, 100, 104, 32, 36, 0);
    case EMR_PLGBLT:
        return RecordBitmapFits(r, size, 96, 92, true) && RecordBitmapFits(r, size, 124, 120, true) &&
               SourceInside(r, 96, 48, 52, 56, 60, 64) && SourceInside(r, 124, 112, 116, 56, 60, 0);
    case EMR_SETDIBITSTODEVICE: {
        if (!RecordBitmapFits(r, size, 48, 64, false) || !SourceInside(r, 48, 32, 36, 40, 44, 0))
            return false;
        double width = 0, rows = 0;
        BitmapSize(r + U32(r + 48), width, rows);
        // The first scan line and the number of lines must stay within the bitmap as well; doubles
        // keep the sum from wrapping.
        return double(at(68)) + double(at(72)) <= rows;
    }
    case EMR_STRETCHDIBITS:
        return RecordBitmapFits(r, size, 48, 64, false) && SourceInside(r, 48, 32, 36, 40, 44, 0);
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATECOLORSPACE:
        return HandleFits(U32(r + 8), handles, false);
    case EMR_CREATECOLORSPACEW:
        return HandleFits(U32(r + 8), handles, false) && 608 + at(604) <= size;
    case EMR_SELECTOBJECT:
    case EMR_SELECTPALETTE:
        return HandleFits(U32(r + 8), handles, true);
    case EMR_DELETEOBJECT:
        // Only the file's own objects can be deleted, so unlike selecting this takes no stock
        // handle.
        return HandleFits(U32(r + 8), handles, false);
    case EMR_RESIZEPALETTE:
    case EMR_SETCOLORSPACE:
    case EMR_DELETECOLORSPACE:
    case EMR_COLORCORRECTPALETTE:
        return HandleFits(U32(r + 8), handles, type != EMR_RESIZEPALETTE);
    default:
        // Other types have passed their minimum size and are not looked into further.
        return true;
    }
}

} // namespace

// Checks a bitmap header, its colour table and the room for its pixels. When packed, info covers
// all three and bits is not used; otherwise info covers header and table, and bits is the size of
// the pixels stored elsewhere.
bool CMetafileCheck::IsSoundBitmap(const BYTE* h, size_t info, size_t bits, bool packed, bool paletteIndices)
{
    if (h == nullptr || info < 12)
        return false;
    const uint64_t headerSize = U32(h);
    const bool core = headerSize == 12;
    int64_t width = 0, height = 0;
    uint32_t planes = 0, depth = 0, compression = BI_RGB, used = 0;
    uint64_t imageBytes = 0;
    if (core) {
        width = U16(h + 4);
        height = U16(h + 6);
        planes = U16(h + 8);
        depth = U16(h + 10);
    } else {
        // Once the header is known to lie within info, the fields up to byte 40 can be read.
        if (headerSize < 40 || headerSize > info || headerSize > 1024)
            return false;
        width = I32(h + 4);
        height = I32(h + 8);
        planes = U16(h + 12);
        depth = U16(h + 14);
        compression = U32(h + 16);
        imageBytes = U32(h + 20);
        used = U32(h + 32);
    }
    // Held in 64 bits, so even the most negative height can be negated.
    const uint64_t rows = height < 0 ? uint64_t(-height) : uint64_t(height);
    if (planes != 1 || width <= 0 || rows == 0 || uint64_t(width) * rows > kMaxBitmapPixels)
        return false;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return false;
    const bool packedRuns = compression == BI_RLE8 || compression == BI_RLE4;
    // Run-length data must be stored bottom up and state its size, which width and depth cannot
    // give. Its pixel limit is separate, because a few bytes of runs can describe a very large
    // picture.
    if (packedRuns) {
        if (depth != (compression == BI_RLE8 ? 8u : 4u) || height < 0 || imageBytes == 0 ||
            uint64_t(width) * rows > kMaxPackedBitmapPixels)
            return false;
    } else if (compression == BI_BITFIELDS) {
        if (depth != 16 && depth != 32)
            return false;
    } else if (compression != BI_RGB) {
        return false;
    }
    uint64_t colours = used;
    if (depth <= 8) {
        // A table may not have more entries than the depth can address: at most 16 for 4 bits.
        if (used > (1u << depth))
            return false;
        // Zero stands for a full table, 256 entries at 8 bits.
        colours = used != 0 ? used : (1u << depth);
    } else if (used > 65536) {
        return false;
    }
    // The three colour masks follow a 40-byte header; longer headers contain them already.
    const uint64_t masks = compression == BI_BITFIELDS && headerSize == 40 ? 12 : 0;
    // For 8 bits with a full table this is 40 + 256 * 4 = 1064, or 40 + 256 * 2 = 552 with palette
    // indices.
    const uint64_t table = headerSize + masks + colours * (paletteIndices ? 2 : (core ? 3 : 4));
    if (table > info)
        return false;
    // Rows are padded to 32 bits: 5 pixels of 24 bits are 15 bytes and take 16.
    const uint64_t stride = (uint64_t(width) * depth + 31) / 32 * 4;
    const uint64_t pixels = packedRuns ? imageBytes : stride * rows;
    // The table was found to fit in info above, so the subtraction cannot wrap.
    return packed ? pixels <= info - table : pixels <= bits;
}

// Checks the 18-byte header and then each record up to the end record. With slots set it also
// follows the object table, so that a record may only name or fill slots the header provides for.
bool CMetafileCheck::IsSoundWmf(const BYTE* bytes, size_t size, bool slots)
{
    if (bytes == nullptr || size < 18)
        return false;
    const uint32_t type = U16(bytes), headerWords = U16(bytes + 2), version = U16(bytes + 4);
    // File size and largest record are given in 16-bit words.
    const uint64_t fileWords = U32(bytes + 6), objects = U16(bytes + 10), largest = U32(bytes + 12);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return false;
    // The system copies the header's word count; it must not reach past the file.
    if (fileWords * 2 > size || fileWords < 9 + 3)
        return false;
    // The walk is bounded by the header's own count; bytes after that are left out of it.
    const uint64_t end = fileWords * 2;
    // Mirrors the object table: true marks a slot in use. It stays empty when slots are not
    // followed.
    std::vector<bool> used(slots ? size_t(objects) : 0, false);
    uint64_t at = 18;
    while (at + 6 <= end) {
        const uint64_t words = U32(bytes + at);
        const uint32_t function = U16(bytes + at + 4);
        // At least three words means the walk moves on each time and p lies within the file.
        // Comparing with end - at keeps the record inside the stated size.
        if (words < 3 || words > largest || words * 2 > end - at)
            return false;
        if (function == 0x0000)
            return true;
        const BYTE* p = bytes + at + 6;
        // Must come before the slot checks, which read parameters whose presence the minimums
        // establish.
        if (!WmfParametersFit(function, p, words - 3))
            return false;
        if (slots) {
            // The range test also protects the write to used for a delete just below.
            for (int i = 0; i < SlotParameters(function); ++i)
                if (U16(p + 2 * i) >= objects)
                    return false;
            if (function == 0x01F0)
                used[U16(p)] = false;
            if (CreatesObject(function)) {
                // A new object takes the lowest free slot. With two objects in the header a third
                // creation fails unless one was deleted before.
                const auto free = std::find(used.begin(), used.end(), false);
                if (free == used.end())
                    return false;
                *free = true;
            }
        }
        at += words * 2;
    }
    // No end record.
    return false;
}

// Corrects the word count of a metafile with a placeable head of 22 bytes when that head was
// counted in. It writes only if the stored count covers the whole file: in 1022 bytes a count of
// 511 becomes 500. Any other file stays untouched.
void CMetafileCheck::FitPlaceableWmfSize(BYTE* bytes, size_t size)
{
    constexpr size_t kPlaceable = 22;
    constexpr size_t at = kPlaceable + 6;
    if (bytes == nullptr || size < at + 4 || size % 2 != 0 || U32(bytes) != 0x9AC6CDD7 ||
        U32(bytes + at) * 2ull != size)
        return;
    const uint32_t words = static_cast<uint32_t>((size - kPlaceable) / 2);
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<BYTE>(words >> (8 * i));
}

// Checks the header, then each record by its minimum size and its type. The end record must close
// the stated length exactly, and the number of records must match the header.
bool CMetafileCheck::IsSoundEmf(const BYTE* bytes, size_t size)
{
    if (bytes == nullptr || size < 88 || U32(bytes) != EMR_HEADER)
        return false;
    const uint64_t headerSize = U32(bytes + 4), total = U32(bytes + 48), records = U32(bytes + 52);
    const uint32_t handles = U16(bytes + 56);
    if (headerSize < 88 || headerSize % 4 != 0 || U32(bytes + 40) != ENHMETA_SIGNATURE || total > size ||
        headerSize > total || handles == 0)
        return false;
    // The reference device's size in pixels and millimetres map the frame
    // onto the picture.
    for (int at : {72, 76, 80, 84})
        if (I32(bytes + at) < 1 || I32(bytes + at) > 65536)
            return false;
    // The description is counted in 16-bit characters, hence twice the bytes, and must lie within
    // the header record.
    const uint64_t descriptionChars = U32(bytes + 60), descriptionAt = U32(bytes + 64);
    if (descriptionChars != 0 && !Inside(descriptionAt, descriptionChars * 2, headerSize))
        return false;
    // The pixel format fields exist only in headers of this length or more; shorter ones would
    // read into the next record.
    if (headerSize >= 100) {
        const uint64_t formatBytes = U32(bytes + 88), formatAt = U32(bytes + 92);
        if (formatBytes != 0 && !Inside(formatAt, formatBytes, headerSize))
            return false;
    }
    // The header is itself a record, so the count starts at one.
    uint64_t at = headerSize, count = 1;
    while (at + 8 <= total) {
        const BYTE* r = bytes + at;
        const uint32_t type = U32(r);
        const uint64_t recordSize = U32(r + 4);
        // A size of at least 8 keeps the walk moving, and the last test ensures that the fields
        // read in EmfRecordFits are there.
        if (recordSize < 8 || recordSize % 4 != 0 || recordSize > total - at || EmfMinimum(type) == 0 ||
            recordSize < EmfMinimum(type))
            return false;
        ++count;
        if (type == EMR_EOF) {
            // The end record may carry a palette of four bytes an entry, which must lie within the
            // record.
            const uint64_t entries = U32(r + 8), entriesAt = U32(r + 12);
            if (entries != 0 && !Inside(entriesAt, entries * 4, recordSize))
                return false;
            return at + recordSize == total && count == records;
        }
        // A second header in the middle of the file is refused.
        if (type == EMR_HEADER || !EmfRecordFits(type, r, recordSize, handles))
            return false;
        at += recordSize;
    }
    // No end record.
    return false;
}
