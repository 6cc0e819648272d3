// Windows metafiles: rendering WMF and EMF files, and wrapping RGB pixels in either.
#include "platform/imagelib/ISInternal.h"

#include "platform/imagelib/CMetafileCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

using namespace imagelib;

namespace {

// Metafile sizes are told in pixels at this resolution, in both directions.
const double kDpi = 96.0;
// Stored low byte first, so Open reads it as one 32-bit number, while WriteWmf writes the same key
// as the two words 0xCDD7 and 0x9AC6.
const UINT32 kPlaceableKey = 0x9AC6CDD7;
// The largest picture a metafile is drawn into: 8192 pixels a side and 16 M
// pixels in all (64 MB while drawing); larger ones are drawn scaled down.
const double kMaxSide = 8192.0;
const double kMaxPixels = 16.0 * 1024 * 1024;
// Pens and letters are drawn at most this many pixels wide and high; wider
// ones take the system's drawing minutes.
const double kMaxPenPixels = 1024.0;
const double kMaxFontPixels = 2048.0;
// Shapes reaching further than this many pixels from the picture's corner
// (twice the largest side) are left out: the system draws far-off shapes
// point by point all the same, and breaks on some.
const double kMaxReach = 16384.0;

UINT16 Le16(const BYTE* p)
{
    return static_cast<UINT16>(p[0] | (p[1] << 8));
}
UINT32 Le32(const BYTE* p)
{
    // The high half is widened to 32 bits before the shift; shifting it as a plain int could run
    // into the sign bit.
    return Le16(p) | (UINT32(Le16(p + 2)) << 16);
}

// Turns the file's bytes into an enhanced metafile and tells its natural size.
HENHMETAFILE Open(std::vector<BYTE>& data, double& width, double& height)
{
    const size_t n = data.size();
    // The length test comes first, so neither the first four bytes nor the signature at offset 40
    // is read from a shorter file. Input that fails this test is tried as a WMF below.
    if (n >= 88 && Le32(data.data()) == 1 && !memcmp(data.data() + 40, " EMF", 4)) {
        if (!CMetafileCheck::IsSoundEmf(data.data(), n))
            return nullptr;
        HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(n), data.data());
        if (!emf)
            return nullptr;
        ENHMETAHEADER header;
        if (!GetEnhMetaFileHeader(emf, sizeof header, &header)) {
            DeleteEnhMetaFile(emf);
            return nullptr;
        }
        // rclFrame is in hundredths of a millimetre, 2540 to the inch, so a frame 5080 wide gives
        // 5080 * 96 / 2540 = 192 pixels.
        width = (header.rclFrame.right - header.rclFrame.left) * kDpi / 2540.0;
        height = (header.rclFrame.bottom - header.rclFrame.top) * kDpi / 2540.0;
        return emf;
    }
    size_t start = 0;
    METAFILEPICT picture = {MM_ANISOTROPIC, 0, 0, nullptr};
    bool placeable = false;
    if (n >= 22 && Le32(data.data()) == kPlaceableKey) {
        const BYTE* p = data.data();
        // The bounds are signed 16-bit values, hence the casts: a left edge stored as 0xFFFF is
        // -1, not 65535.
        const int left = static_cast<INT16>(Le16(p + 6)), top = static_cast<INT16>(Le16(p + 8));
        const int right = static_cast<INT16>(Le16(p + 10)), bottom = static_cast<INT16>(Le16(p + 12));
        const int inch = Le16(p + 14);
        // A zero inch would divide by zero below, and reversed or empty bounds would give a size
        // of zero or less.
        if (inch <= 0 || right <= left || bottom <= top)
            return nullptr;
        // With bounds 2880 units wide and 1440 units to the inch, the width is 192 pixels and xExt
        // is 5080 hundredths of a millimetre: the same two inches, told once to the caller and
        // once to the converter.
        width = (right - left) * kDpi / inch;
        height = (bottom - top) * kDpi / inch;
        picture.xExt = static_cast<LONG>((right - left) * 2540.0 / inch + 0.5);
        picture.yExt = static_cast<LONG>((bottom - top) * 2540.0 / inch + 0.5);
        // The placeable header is 22 bytes long and is not part of the metafile proper, so both
        // the check and the conversion start behind it.
        start = 22;
        placeable = true;
        CMetafileCheck::FitPlaceableWmfSize(data.data(), n);
    }
    if (n < start + 18 || !CMetafileCheck::IsSoundWmf(data.data() + start, n - start, true))
        return nullptr;
    // Only a placeable file states its size, so only then is a picture passed. Otherwise the
    // system picks the frame, and the size is read back from the converted header further down.
    HENHMETAFILE emf =
        SetWinMetaFileBits(static_cast<UINT>(n - start), data.data() + start, nullptr, placeable ? &picture : nullptr);
    if (!emf)
        return nullptr;
    // The records the system made of the file's are held to the same check.
    const UINT converted = GetEnhMetaFileBits(emf, 0, nullptr);
    std::vector<BYTE> bytes(converted);
    // A size of zero is ruled out first, so the second call and the check work on a filled buffer.
    // From here on each failing path has to delete emf, because the caller gets the handle only on
    // success.
    if (converted == 0 || GetEnhMetaFileBits(emf, converted, bytes.data()) != converted ||
        !CMetafileCheck::IsSoundEmf(bytes.data(), bytes.size())) {
        DeleteEnhMetaFile(emf);
        return nullptr;
    }
    if (!placeable) {
        ENHMETAHEADER header;
        if (!GetEnhMetaFileHeader(emf, sizeof header, &header)) {
            DeleteEnhMetaFile(emf);
            return nullptr;
        }
        width = (header.rclFrame.right - header.rclFrame.left) * kDpi / 2540.0;
        height = (header.rclFrame.bottom - header.rclFrame.top) * kDpi / 2540.0;
    }
    return emf;
}

// Where the device context maps logical units now: x' = dx + m11 x + m21 y,
// y' = dy + m12 x + m22 y.
struct Mapping
{
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    // Takes a snapshot of the mapping in force. Records can change it while the file plays, so a
    // new Mapping is built for each record instead of being kept. If LPtoDP fails, the defaults
    // stand: one unit is one pixel.
    explicit Mapping(HDC dc)
    {
        // LPtoDP answers in whole pixels, so the axes are probed 1000 units out to keep three
        // decimals of the scale. If (1000, 0) lands 50 pixels right of the origin, m11 is 0.05; a
        // probe one unit out would have rounded to 0.
        POINT p[3] = {{0, 0}, {1000, 0}, {0, 1000}};
        if (!LPtoDP(dc, p, 3))
            return;
        dx = p[0].x;
        dy = p[0].y;
        m11 = (p[1].x - dx) / 1000.0;
        m12 = (p[1].y - dy) / 1000.0;
        m21 = (p[2].x - dx) / 1000.0;
        m22 = (p[2].y - dy) / 1000.0;
    }
    // How many pixels `units` logical units span.
    double Pixels(double units) const
    {
        // The lengths of both mapped axes are compared and the larger is used, so the result holds
        // under rotation and never falls short when the axes are scaled differently.
        return std::fabs(units) * std::max(std::hypot(m11, m12), std::hypot(m21, m22));
    }
    bool Reaches(double x, double y) const
    {
        // The distance is measured from device point (0, 0), where Render puts the picture's
        // corner, and counts in both directions: -16384 still passes, -16385 does not. Working in
        // doubles keeps extreme coordinates from overflowing.
        return std::fabs(dx + m11 * x + m21 * y) <= kMaxReach && std::fabs(dy + m12 * x + m22 * y) <= kMaxReach;
    }
};

LONG Long(const BYTE* p)
{
    // Copied rather than read through a cast pointer, so p needs no particular alignment.
    LONG v = 0;
    memcpy(&v, p, sizeof v);
    return v;
}
SHORT Short(const BYTE* p)
{
    SHORT v = 0;
    memcpy(&v, p, sizeof v);
    return v;
}

// Whether every point a drawing record names lies within reach of the
// picture; the system draws far-off shapes point by point all the same.
bool WithinReach(HDC dc, const ENHMETARECORD* record)
{
    const BYTE* r = reinterpret_cast<const BYTE*>(record);
    const DWORD type = record->iType;
    const Mapping map(dc);
    // Tests count points starting at byte offset `at` of the record: 4 bytes a point for 16-bit
    // coordinates, 8 for 32-bit ones. It relies on the earlier file check for count fitting the
    // record; a count of zero passes.
    auto points = [&](size_t at, size_t count, bool shorts) {
        for (size_t i = 0; i < count; ++i) {
            const double x = shorts ? Short(r + at + 4 * i) : Long(r + at + 8 * i);
            const double y = shorts ? Short(r + at + 4 * i + 2) : Long(r + at + 8 * i + 4);
            if (!map.Reaches(x, y))
                return false;
        }
        return true;
    };
    switch (type) {
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
    case EMR_ROUNDRECT:
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
    case EMR_ARCTO: {
        const double left = Long(r + 8), top = Long(r + 12), right = Long(r + 16), bottom = Long(r + 20);
        // All four corners are tested, since under a rotated or sheared mapping two opposite
        // corners may lie within reach while the others do not.
        return map.Reaches(left, top) && map.Reaches(right, top) && map.Reaches(left, bottom) &&
               map.Reaches(right, bottom);
    }
    case EMR_ANGLEARC: {
        // The radius is taken as unsigned, so stored bits that would read as -1 become 4294967295.
        // As a double it can be added to the centre without wrapping.
        const double x = Long(r + 8), y = Long(r + 12), radius = double(DWORD(Long(r + 16)));
        return map.Reaches(x - radius, y - radius) && map.Reaches(x + radius, y + radius) &&
               map.Reaches(x - radius, y + radius) && map.Reaches(x + radius, y - radius);
    }
    case EMR_LINETO:
    case EMR_MOVETOEX:
        return points(8, 1, false);
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        return points(36, 1, false);
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
    case EMR_STRETCHDIBITS: {
        // The destination size sits at offset 32 in most of these records, but EMR_STRETCHDIBITS
        // has its source fields there and keeps the destination size at 72.
        const size_t size = type == EMR_STRETCHDIBITS ? 72 : 32;
        const double x = Long(r + 24), y = Long(r + 28), cx = Long(r + size), cy = Long(r + size + 4);
        return map.Reaches(x, y) && map.Reaches(x + cx, y) && map.Reaches(x, y + cy) && map.Reaches(x + cx, y + cy);
    }
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYDRAW:
        return points(28, DWORD(Long(r + 24)), false);
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
    case EMR_POLYDRAW16:
        return points(28, DWORD(Long(r + 24)), true);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: {
        // The points follow one 4-byte count for each polygon, so with 3 polygons they start at 32
        // + 12 = 44. The total at offset 28 covers the points of all polygons together.
        const size_t at = 32 + 4 * size_t(DWORD(Long(r + 24)));
        return points(at, DWORD(Long(r + 28)), type == EMR_POLYPOLYLINE16 || type == EMR_POLYPOLYGON16);
    }
    default:
        // Records that name no points tested here, such as those that set state or create objects,
        // have to be played, because later records depend on them.
        return true;
    }
}

// Makes the pen of an EMR_EXTCREATEPEN record into its handle-table slot,
// read field by field from the file's 32-bit layout: the system's player
// (Wine's 64-bit one) reads it as its own EXTLOGPEN, whose hatch field is
// wider, and makes no pen, so every stroke of the file is lost. Pens with a
// bitmap brush are left to the system (false).
bool MakeExtPen(const ENHMETARECORD* record, HANDLETABLE* table, int handles, double maxWidth)
{
    const BYTE* r = reinterpret_cast<const BYTE*>(record);
    // The fixed fields end at offset 52, where the dash entries begin. This test also keeps the
    // subtraction nSize - 52 below from wrapping around.
    if (record->nSize < 52)
        return false;
    const DWORD slot = DWORD(Long(r + 8));
    const DWORD style = DWORD(Long(r + 28));
    const DWORD count = DWORD(Long(r + 48));
    LOGBRUSH brush = {UINT(Long(r + 36)), COLORREF(Long(r + 40)), ULONG_PTR(DWORD(Long(r + 44)))};
    // Offsets 12 and 20 locate a bitmap's header and bits; if either is set, the pen has a bitmap
    // brush. False hands the record back to PlayBounded, while true means it is dealt with, even
    // when a bad slot or count means no pen was made.
    if (Long(r + 12) != 0 || Long(r + 20) != 0 || brush.lbStyle == BS_PATTERN || brush.lbStyle == BS_DIBPATTERN ||
        brush.lbStyle == BS_DIBPATTERNPT)
        return false;
    // Slot 0 is the metafile itself.
    if (slot == 0 || slot >= DWORD(handles) || count > (record->nSize - 52) / 4)
        return true;
    // The cap arrives in logical units, the same units as the stored width, so the two compare
    // directly.
    DWORD width = DWORD(Long(r + 32));
    if (double(width) > maxWidth)
        width = static_cast<DWORD>(maxWidth);
    std::vector<DWORD> entries(count);
    for (DWORD i = 0; i < count; ++i)
        entries[i] = DWORD(Long(r + 52 + 4 * i));
    // The pen goes into the slot later records use to select it. With no dash entries the array
    // pointer has to be null, as ExtCreatePen expects for a count of zero.
    table->objectHandle[slot] = ExtCreatePen(style, width, &brush, count, count != 0 ? entries.data() : nullptr);
    return true;
}

// Plays each record (the file has passed the check, so every count lies
// inside its record), with pens and fonts that would be drawn wider than the
// bound narrowed to it and shapes beyond reach left out.
int CALLBACK PlayBounded(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int handles, LPARAM)
{
    // Returning TRUE skips just this record; a zero would stop the enumeration, and Render would
    // then report a bad metafile.
    if (!WithinReach(dc, record))
        return TRUE;
    if (record->iType == EMR_EXTCREATEPEN) {
        const double pixelsPerUnit = Mapping(dc).Pixels(1.0);
        // Turns the pixel bound into logical units: at 0.05 pixels a unit, 1024 pixels are 20480
        // units. The cap at 0x7FFFFFFF keeps the later conversion to DWORD in range when the scale
        // is tiny.
        const double maxWidth = pixelsPerUnit > 0 ? kMaxPenPixels / pixelsPerUnit : kMaxPenPixels;
        if (MakeExtPen(record, table, handles, std::floor(std::min(maxWidth, double(0x7FFFFFFF)))))
            return TRUE;
    }
    // `at` is the offset of the one field to narrow: the pen's width or the font's height. It
    // stays 0 for other records, which are played unchanged. An extended pen gets here only if
    // MakeExtPen declined it.
    int at = 0;
    double limit = 0;
    if (record->iType == EMR_CREATEPEN) {
        at = 16;
        limit = kMaxPenPixels;
    } else if (record->iType == EMR_EXTCREATEPEN) {
        at = 32;
        limit = kMaxPenPixels;
    } else if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
        at = 12;
        limit = kMaxFontPixels;
    }
    const BYTE* bytes = reinterpret_cast<const BYTE*>(record);
    if (at != 0 && record->nSize >= DWORD(at + 4)) {
        const LONG units = Long(bytes + at);
        const double pixels = Mapping(dc).Pixels(double(units));
        if (pixels > limit) {
            // The record belongs to the metafile and is const, so the narrowed value goes into a
            // copy. An overwide record of more than 512 bytes is left out rather than played at
            // full size.
            BYTE copy[512];
            if (record->nSize <= sizeof copy) {
                memcpy(copy, bytes, record->nSize);
                // Scales the value down in proportion and keeps its sign, which for a font height
                // selects between character and cell height. At one pixel a unit, a height of
                // -4000 becomes -4000 * 2048 / 4000 = -2048.
                const LONG narrowed = static_cast<LONG>(double(units) * limit / pixels);
                memcpy(copy + at, &narrowed, sizeof narrowed);
                PlayEnhMetaFileRecord(dc, table, reinterpret_cast<const ENHMETARECORD*>(copy),
                                      static_cast<UINT>(handles));
            }
            return TRUE;
        }
    }
    PlayEnhMetaFileRecord(dc, table, record, static_cast<UINT>(handles));
    return TRUE;
}

// Draws the metafile into a 32-bit bitmap and returns w * h * 3 bytes of RGB, top row first and
// without row padding. The metafile stays the caller's to delete.
HGLOBAL Render(HENHMETAFILE emf, UINT32 w, UINT32 h)
{
    size_t row = 0, total = 0;
    if (!ImageBytes(w, h, 32, row, total))
        return Fail(IS_ERR_MEM, HGLOBAL(nullptr));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(w);
    // A negative height makes the bitmap top-down, so its rows already lie in the order of the
    // result. At 32 bits a pixel the rows have no padding either, and one running pointer can
    // cross them all.
    info.bmiHeader.biHeight = -static_cast<LONG>(h);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC memory = CreateCompatibleDC(nullptr);
    if (!memory)
        return Fail(IS_ERR_DC, HGLOBAL(nullptr));
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section || !bits) {
        if (section)
            DeleteObject(section);
        DeleteDC(memory);
        return Fail(IS_ERR_MEM, HGLOBAL(nullptr));
    }
    HGDIOBJ old = SelectObject(memory, section);
    // A metafile need not paint its background, so whatever it leaves untouched comes out white.
    PatBlt(memory, 0, 0, static_cast<int>(w), static_cast<int>(h), WHITENESS);
    RECT target = {0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
    const BOOL played = EnumEnhMetaFile(memory, emf, PlayBounded, nullptr, &target);
    // GDI may batch drawing calls; the batch has to be finished before the bitmap's memory is read
    // directly.
    GdiFlush();
    GlobalBlock block;
    HGLOBAL result = nullptr;
    if (!played) {
        SetError(IS_ERR_BADMETAFILE);
    } else if (block.Allocate(size_t(w) * h * 3, false)) {
        const BYTE* s = static_cast<const BYTE*>(bits);
        BYTE* d = block.Bytes();
        for (size_t i = 0; i < size_t(w) * h; ++i, s += 4, d += 3) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
        }
        SetError(IS_ERR_OK);
        result = block.Release();
    }
    // The bitmap has to be out of the device context before it is deleted, since GDI does not
    // delete an object that is still selected.
    SelectObject(memory, old);
    DeleteObject(section);
    DeleteDC(memory);
    return result;
}

// Turns top-down RGB rows of any stride into the bottom-up BGR rows of a 24-bit DIB and fills in
// the matching header, which both writers use.
std::vector<BYTE> BottomUpRows(const BYTE* pixels, UINT32 w, UINT32 h, UINT32 stride, BITMAPINFOHEADER& header)
{
    // DIB rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
    // The buffer starts zeroed, so the padding is zero.
    const size_t dibStride = ((size_t(w) * 24 + 31) / 32) * 4;
    std::vector<BYTE> rows(dibStride * h, 0);
    for (UINT32 y = 0; y < h; ++y) {
        const BYTE* s = pixels + size_t(stride) * y;
        BYTE* d = rows.data() + dibStride * (h - 1 - y);
        for (UINT32 x = 0; x < w; ++x, s += 3, d += 3) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
        }
    }
    header = BITMAPINFOHEADER{};
    header.biSize = sizeof header;
    header.biWidth = static_cast<LONG>(w);
    header.biHeight = static_cast<LONG>(h);
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(rows.size());
    return rows;
}

UINT32 WriteEmf(HISDEST dest, const BYTE* pixels, UINT32 w, UINT32 h, UINT32 stride)
{
    BITMAPINFOHEADER header;
    const std::vector<BYTE> rows = BottomUpRows(pixels, w, h, stride, header);
    // The frame is in hundredths of a millimetre, so 96 pixels become 2540, one inch. Open does
    // the reverse sum when it reads an EMF.
    const RECT frame = {0, 0, static_cast<LONG>(std::lround(w * 2540.0 / kDpi)),
                        static_cast<LONG>(std::lround(h * 2540.0 / kDpi))};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    if (!dc)
        return Fail(IS_ERR_DC, 0u);
    StretchDIBits(dc, 0, 0, static_cast<int>(w), static_cast<int>(h), 0, 0, static_cast<int>(w), static_cast<int>(h),
                  rows.data(), reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, SRCCOPY);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    if (!emf)
        return Fail(IS_ERR_BADMETAFILE, 0u);
    const UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    std::vector<BYTE> bytes(size);
    const bool ok = size && GetEnhMetaFileBits(emf, size, bytes.data()) == size;
    // Deleted before ok is tested, so the handle is released on both paths; the bytes are already
    // copied out.
    DeleteEnhMetaFile(emf);
    if (!ok)
        return Fail(IS_ERR_BADMETAFILE, 0u);
    return WriteOut(dest, bytes);
}

// A record's size counts 16-bit words and includes its own header: two words of size and one of
// function. Two parameters therefore make 5, and the closing record with none makes 3.
void Record(ByteWriter& out, UINT16 function, std::initializer_list<UINT16> words)
{
    out.U32LE(static_cast<UINT32>(3 + words.size()));
    out.U16LE(function);
    for (UINT16 w : words)
        out.U16LE(w);
}

UINT32 WriteWmf(HISDEST dest, const BYTE* pixels, UINT32 w, UINT32 h, UINT32 stride)
{
    // WMF coordinates are signed 16-bit numbers, so 32767 is the largest side that can be written.
    if (w > 32767 || h > 32767)
        return Fail(IS_ERR_BADPARAM, 0u);
    BITMAPINFOHEADER header;
    const std::vector<BYTE> rows = BottomUpRows(pixels, w, h, stride, header);
    const size_t dibBytes = sizeof header + rows.size();
    // The 28 bytes are the blit's size (4), function (2), raster operation (4), colour usage (2)
    // and eight coordinates (16). A 5 x 2 picture has 32 bytes of rows and a 40-byte header, so
    // the record is (28 + 72) / 2 = 50 words.
    const size_t blitWords = (28 + dibBytes) / 2;
    if (blitWords > 0x7FFFFFFF)
        return Fail(IS_ERR_BADPARAM, 0u);
    ByteWriter out;
    // Placeable header: the picture's bounds in units of 1/96 inch.
    const UINT16 placeable[10] = {
        0xCDD7, 0x9AC6, 0, 0, 0, static_cast<UINT16>(w), static_cast<UINT16>(h), static_cast<UINT16>(kDpi), 0, 0};
    // The checksum is the XOR of the ten words before it, so it can only be written after them.
    UINT16 checksum = 0;
    for (UINT16 v : placeable) {
        out.U16LE(v);
        checksum ^= v;
    }
    out.U16LE(checksum);
    // Adds up the header, map mode, window origin, window extent, blit and closing record, in
    // words; it must be kept in step with the records written below. The 50-word blit above gives
    // 76. The placeable header is not counted.
    const size_t bodyWords = 9 + 4 + 5 + 5 + blitWords + 3;
    out.U16LE(1);
    out.U16LE(9);
    out.U16LE(0x0300);
    out.U32LE(static_cast<UINT32>(bodyWords));
    out.U16LE(0);
    // This field holds the size of the largest record, which is the blit, as the others have at
    // most 5 words. The object count before it is 0 because no pens, brushes or fonts are created.
    out.U32LE(static_cast<UINT32>(blitWords));
    out.U16LE(0);
    Record(out, 0x0103, {MM_ANISOTROPIC});
    Record(out, 0x020B, {0, 0});
    // WMF parameters run in reverse order, height before width. The window spans exactly w by h
    // units, so the blit fills the picture at whatever size it is played.
    Record(out, 0x020C, {static_cast<UINT16>(h), static_cast<UINT16>(w)});
    out.U32LE(static_cast<UINT32>(blitWords));
    out.U16LE(0x0F43); // StretchDIB
    out.U32LE(SRCCOPY);
    out.U16LE(DIB_RGB_COLORS);
    // Source height, width, y and x, then the same four for the destination. Both rectangles are
    // equal, so the pixels map one to one.
    for (UINT16 v : {UINT16(h), UINT16(w), UINT16(0), UINT16(0), UINT16(h), UINT16(w), UINT16(0), UINT16(0)})
        out.U16LE(v);
    out.Raw(&header, sizeof header);
    out.Raw(rows.data(), rows.size());
    Record(out, 0x0000, {});
    return WriteOut(dest, out.bytes);
}

} // namespace

namespace {

HGLOBAL ReadMetafile(const wchar_t* path, UINT32* width, UINT32* height, UINT32 widthPercent, UINT32 heightPercent)
{
    HISSRC source = _is6_OpenFileSourceW(path);
    if (!source)
        return nullptr;
    std::vector<BYTE> data;
    const bool read = ReadRest(source, data);
    _is6_CloseSource(source);
    if (!read)
        return nullptr;
    double naturalWidth = 0, naturalHeight = 0;
    HENHMETAFILE emf = Open(data, naturalWidth, naturalHeight);
    if (!emf)
        return Fail(IS_ERR_BADMETAFILE, HGLOBAL(nullptr));
    // The percentages apply to the natural size before any limit, so a large enlargement may be
    // cut back by the fit below.
    double fw = std::round(naturalWidth * widthPercent / 100.0);
    double fh = std::round(naturalHeight * heightPercent / 100.0);
    if (fw >= 1 && fh >= 1) {
        // One factor serves both sides, which keeps the proportions, and 1.0 in the list means it
        // never enlarges. For 20000 x 10000 the pixel limit decides: sqrt(16777216 / 200000000) is
        // about 0.2896, giving 5792 x 2896. A very thin picture keeps at least one pixel a side.
        const double fit = std::min({1.0, kMaxSide / fw, kMaxSide / fh, std::sqrt(kMaxPixels / (fw * fh))});
        fw = std::max(1.0, std::floor(fw * fit));
        fh = std::max(1.0, std::floor(fh * fit));
    }
    HGLOBAL result = nullptr;
    if (!(fw >= 1 && fh >= 1)) {
        SetError(IS_ERR_BADMETAFILE);
    } else {
        result = Render(emf, static_cast<UINT32>(fw), static_cast<UINT32>(fh));
        if (result) {
            // Either pointer may be null, and both are written only on success. They receive the
            // size actually drawn, which may be smaller than the percentages asked for.
            if (width)
                *width = static_cast<UINT32>(fw);
            if (height)
                *height = static_cast<UINT32>(fh);
        }
    }
    DeleteEnhMetaFile(emf);
    return result;
}

} // namespace

HGLOBAL _is6_ReadMetafile(const wchar_t* path, UINT32* width, UINT32* height, UINT32 widthPercent, UINT32 heightPercent)
{
    if (!path || !*path || widthPercent == 0 || heightPercent == 0 || widthPercent > 10000 || heightPercent > 10000)
        return Fail(IS_ERR_BADPARAM, HGLOBAL(nullptr));
    try {
        return ReadMetafile(path, width, height, widthPercent, heightPercent);
    } catch (...) {
        // Failed allocations, whichever library threw them (the class
        // library throws a pointer type this layer cannot name).
        return Fail(IS_ERR_MEM, HGLOBAL(nullptr));
    }
}

UINT32 _is6_WriteRGBToMetafile(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride,
                               UINT32 kind)
{
    size_t row = 0, total = 0;
    // The stride may exceed a packed row but not fall short of it. The limit on the sides also
    // keeps WriteEmf's frame within a LONG: 8388607 pixels are about 222 million hundredths of a
    // millimetre.
    if (!dest || !pixels || kind > 1 || !ImageBytes(width, height, 24, row, total) || stride < row ||
        width > 0x7FFFFF || height > 0x7FFFFF)
        return Fail(IS_ERR_BADPARAM, 0u);
    return Guarded(0u, [&] {
        // Kind 0 writes a WMF and kind 1 an EMF; other values were turned away above.
        return kind == 0 ? WriteWmf(dest, pixels, width, height, stride)
                         : WriteEmf(dest, pixels, width, height, stride);
    });
}
