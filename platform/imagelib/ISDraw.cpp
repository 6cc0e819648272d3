// Drawing pixel buffers on device contexts, and bridges to bitmaps and packed DIBs.
#include "platform/imagelib/ISInternal.h"

#include <cstring>

using namespace imagelib;

namespace {

// Moves pixels between plain buffers and GDI: it draws on device contexts, makes and reads
// bitmaps, and builds and reads packed DIBs. Caller pixels on their way to GDI pass through
// DibRows, which checks them and yields aligned rows, while FillHeader describes those rows. The
// two must agree on row order: drawing uses top-down rows with a negative height, while bitmaps
// and packed DIBs use bottom-up rows with a positive one. Draw calls end in a GDI transfer, DIB
// builders in a global block handed to the caller, and bitmap builders in MakeBitmap, which
// follows a shared, locked setting.
struct BitmapInfo256
{
    BITMAPINFOHEADER header;
    // Directly follows the header, as in BITMAPINFO, so the struct can be cast to one and its
    // front copied as the head of a packed DIB.
    RGBQUAD colours[256];
};

size_t DibStride(UINT32 width, UINT32 bits)
{
    // Rounds up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    return ((size_t(width) * bits + 31) / 32) * 4;
}

void FillHeader(BitmapInfo256& info, UINT32 width, UINT32 height, UINT32 bits, bool topDown, UINT32 colours)
{
    // Clears the colour table as well, so entries that no palette fills are black.
    memset(&info, 0, sizeof info);
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = static_cast<LONG>(width);
    // A negative height tells GDI that the first row in memory is the top one.
    info.header.biHeight = topDown ? -static_cast<LONG>(height) : static_cast<LONG>(height);
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = colours;
}

// Rows as a DIB wants them (DWORD aligned, B, G, R order), top row first.
bool DibRows(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32 bits, std::vector<BYTE>& rows,
             bool bottomUp)
{
    size_t row = 0, total = 0;
    // Width and height must also fit a signed LONG, because FillHeader stores them as such and may
    // negate the height.
    if (!pixels || !ImageBytes(width, height, bits, row, total) || stride < row || width > 0x7FFFFFFF ||
        height > 0x7FFFFFFF)
        return false;
    const size_t dst = DibStride(width, bits);
    try {
        // The zero fill also covers the alignment bytes, which the loop below does not write: a 5
        // pixel RGB row uses 15 of its 16 bytes.
        rows.assign(dst * height, 0);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return false;
    }
    for (UINT32 y = 0; y < height; ++y) {
        const BYTE* s = pixels + size_t(stride) * y;
        // For bottom-up output the rows are mirrored: with height 3, source rows 0, 1, 2 land in
        // places 2, 1, 0.
        BYTE* d = rows.data() + dst * (bottomUp ? height - 1 - y : y);
        if (bits == 24 || bits == 32) {
            const UINT32 step = bits / 8;
            for (UINT32 x = 0; x < width; ++x, s += step, d += step) {
                // Caller pixels are stored red first, so the outer two channels trade places.
                // Alpha keeps its position in 32-bit pixels.
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                if (step == 4)
                    d[3] = s[3];
            }
        } else {
            // Indexed and 1-bit rows have no channels to reorder. Only row bytes are copied, as
            // the strides on the two sides can differ.
            memcpy(d, s, row);
        }
    }
    return true;
}

void CopyPalette(BitmapInfo256& info, const RGBQUAD* palette, UINT32 count)
{
    for (UINT32 i = 0; i < count && i < 256; ++i) {
        info.colours[i] = palette[i];
        // GDI expects this byte to be 0, while a caller's palette may carry alpha in it.
        info.colours[i].rgbReserved = 0;
    }
}

BOOL Blit(HDC dc, INT32 x, INT32 y, UINT32 width, UINT32 height, const std::vector<BYTE>& rows,
          const BitmapInfo256& info, HPALETTE palette)
{
    // The palette is selected only for the transfer. The old one is put back before the result is
    // tested, so success and failure both leave the context with its former palette.
    HPALETTE old = nullptr;
    if (palette) {
        old = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    const int lines = SetDIBitsToDevice(dc, x, y, width, height, 0, 0, 0, height, rows.data(),
                                        reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    if (old)
        SelectPalette(dc, old, FALSE);
    if (lines == 0)
        return Fail(IS_ERR_DC, FALSE);
    SetError(IS_ERR_OK);
    return TRUE;
}

// A packed DIB (header, colour table, bottom-up rows) in a new movable block.
HGLOBAL PackedDib(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32 bits, const RGBQUAD* palette,
                  UINT32 colours)
{
    std::vector<BYTE> rows;
    if (!DibRows(pixels, width, height, stride, bits, rows, true))
        return Fail(IS_ERR_BADPARAM, HGLOBAL(nullptr));
    BitmapInfo256 info;
    FillHeader(info, width, height, bits, false, colours);
    info.header.biSizeImage = static_cast<DWORD>(rows.size());
    // Without a palette the count is 0 and nothing is copied.
    CopyPalette(info, palette ? palette : info.colours, palette ? colours : 0);
    // Only the used part of the table goes into the block, so the rows follow it directly: a 2
    // colour image has a head of 40 + 8 = 48 bytes. The count must not exceed 256, or the copy
    // would run past info.
    const size_t head = sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * colours;
    GlobalBlock block;
    if (!block.Allocate(head + rows.size(), false))
        return nullptr;
    memcpy(block.Bytes(), &info, head);
    memcpy(block.Bytes() + head, rows.data(), rows.size());
    SetError(IS_ERR_OK);
    return block.Release();
}

// The bitmap-info part of a packed DIB and where its rows start; false when malformed.
bool DibLayout(const void* dib, const BITMAPINFOHEADER*& header, size_t& bitsOffset, size_t& total)
{
    if (!dib)
        return false;
    header = static_cast<const BITMAPINFOHEADER*>(dib);
    // A negative height is allowed and means top-down rows. The smallest LONG is refused because
    // it has no positive counterpart for the negation below.
    if (header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > 4096 || header->biWidth <= 0 ||
        header->biHeight == 0 || header->biHeight == LONG(0x80000000))
        return false;
    // Up to 8 bits, a count of 0 stands for the full table, so 4 bits mean 16 entries.
    UINT32 colours = header->biClrUsed;
    if (header->biBitCount <= 8 && colours == 0)
        colours = 1u << header->biBitCount;
    if (colours > 256)
        colours = 256;
    size_t masks = 0;
    // With a plain 40-byte header the three colour masks are stored behind it, 4 bytes each;
    // larger headers contain them.
    if (header->biSize == sizeof(BITMAPINFOHEADER) && header->biCompression == BI_BITFIELDS)
        masks = 12;
    // For a 40-byte header, 8 bits and a zero colour count, the rows start at 40 + 256 * 4 = 1064.
    bitsOffset = header->biSize + masks + size_t(colours) * 4;
    const UINT32 h = static_cast<UINT32>(header->biHeight < 0 ? -header->biHeight : header->biHeight);
    const bool rle = header->biCompression == BI_RLE8 || header->biCompression == BI_RLE4;
    // The length of run-length coded rows does not follow from the dimensions, so it is taken from
    // the header. The total is what the header declares, and the caller must supply a block at
    // least that long.
    total = bitsOffset +
            (rle ? header->biSizeImage : DibStride(static_cast<UINT32>(header->biWidth), header->biBitCount) * h);
    return true;
}

// A null context stands for the screen. Pair each call with ReleaseScreen, passing both the
// original and the returned handle.
HDC ScreenOr(HDC dc)
{
    return dc ? dc : GetDC(nullptr);
}

void ReleaseScreen(HDC given, HDC used)
{
    // Only a context that ScreenOr fetched is released; one given by the caller stays the
    // caller's.
    if (!given && used)
        ReleaseDC(nullptr, used);
}

} // namespace

BOOL _is6_DrawRGB(HDC dc, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, INT32 x, INT32 y,
                  HPALETTE palette)
{
    if (!dc)
        return Fail(IS_ERR_DC, FALSE);
    std::vector<BYTE> rows;
    if (!DibRows(pixels, width, height, stride, 24, rows, false))
        return Fail(IS_ERR_BADPARAM, FALSE);
    BitmapInfo256 info;
    FillHeader(info, width, height, 24, true, 0);
    return Blit(dc, x, y, width, height, rows, info, palette);
}

BOOL _is6_DrawRGBA(HDC dc, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, INT32 x, INT32 y,
                   UINT32 flags)
{
    if (!dc)
        return Fail(IS_ERR_DC, FALSE);
    std::vector<BYTE> rows;
    if (!DibRows(pixels, width, height, stride, 32, rows, false))
        return Fail(IS_ERR_BADPARAM, FALSE);
    BitmapInfo256 info;
    FillHeader(info, width, height, 32, true, 0);
    // Bit 0 of flags asks for a plain copy that does not blend by alpha.
    if (flags & 1)
        return Blit(dc, x, y, width, height, rows, info, nullptr);
    // AlphaBlend wants premultiplied colour.
    for (size_t i = 0; i < rows.size(); i += 4) {
        // Rounds to nearest: a channel of 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
        // Alpha 255 changes nothing and alpha 0 gives 0. Stepping by 4 is right because 32-bit
        // rows have no padding.
        const UINT32 a = rows[i + 3];
        for (int c = 0; c < 3; ++c)
            rows[i + c] = static_cast<BYTE>((rows[i + c] * a + 127) / 255);
    }
    void* bits = nullptr;
    // AlphaBlend reads from a device context, so the pixels go into a DIB section that is then
    // selected into a memory context.
    HBITMAP section =
        CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section || !bits) {
        if (section)
            DeleteObject(section);
        return Fail(IS_ERR_CREATEDIBITMAP, FALSE);
    }
    // The section was made from the same header, so its row size and order match those of rows.
    memcpy(bits, rows.data(), rows.size());
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) {
        DeleteObject(section);
        return Fail(IS_ERR_DC, FALSE);
    }
    HGDIOBJ old = SelectObject(memory, section);
    // A constant alpha of 255 leaves the blending to each pixel's own alpha.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const BOOL ok = AlphaBlend(dc, x, y, static_cast<int>(width), static_cast<int>(height), memory, 0, 0,
                               static_cast<int>(width), static_cast<int>(height), blend);
    // The section must be deselected before it can be deleted. The result is held in ok so that
    // this cleanup runs on failure too.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(section);
    if (!ok)
        return Fail(IS_ERR_BITBLT, FALSE);
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_Draw8Bit(HDC dc, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, const RGBQUAD* palette,
                   UINT32 colorCount, INT32 x, INT32 y, HPALETTE hpalette)
{
    if (!dc)
        return Fail(IS_ERR_DC, FALSE);
    std::vector<BYTE> rows;
    if (!palette || colorCount == 0 || !DibRows(pixels, width, height, stride, 8, rows, false))
        return Fail(IS_ERR_BADPARAM, FALSE);
    BitmapInfo256 info;
    // The table in info has 256 places, and the header must not announce more entries than that.
    const UINT32 count = colorCount > 256 ? 256 : colorCount;
    FillHeader(info, width, height, 8, true, count);
    CopyPalette(info, palette, count);
    return Blit(dc, x, y, width, height, rows, info, hpalette);
}

BOOL _is6_Draw1Bit(HDC dc, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, const RGBQUAD* palette,
                   INT32 x, INT32 y, HPALETTE hpalette)
{
    if (!dc)
        return Fail(IS_ERR_DC, FALSE);
    std::vector<BYTE> rows;
    if (!palette || !DibRows(pixels, width, height, stride, 1, rows, false))
        return Fail(IS_ERR_BADPARAM, FALSE);
    BitmapInfo256 info;
    FillHeader(info, width, height, 1, true, 2);
    // There is no count argument, so the caller's palette must hold two entries: the first for 0
    // bits, the second for 1 bits.
    CopyPalette(info, palette, 2);
    return Blit(dc, x, y, width, height, rows, info, hpalette);
}

BOOL _is6_StretchDrawRGB(HDC dc, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, INT32 x, INT32 y,
                         INT32 drawWidth, INT32 drawHeight, HPALETTE palette)
{
    if (!dc)
        return Fail(IS_ERR_DC, FALSE);
    std::vector<BYTE> rows;
    if (!DibRows(pixels, width, height, stride, 24, rows, false))
        return Fail(IS_ERR_BADPARAM, FALSE);
    BitmapInfo256 info;
    FillHeader(info, width, height, 24, true, 0);
    HPALETTE old = nullptr;
    if (palette) {
        old = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    // COLORONCOLOR drops surplus lines when shrinking instead of combining them, which would spoil
    // colours. The mode belongs to the context, so the earlier one is put back afterwards.
    const int previous = SetStretchBltMode(dc, COLORONCOLOR);
    const int lines =
        StretchDIBits(dc, x, y, drawWidth, drawHeight, 0, 0, static_cast<int>(width), static_cast<int>(height),
                      rows.data(), reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    // A previous mode of 0 means that the change failed, so there is nothing to restore.
    if (previous)
        SetStretchBltMode(dc, previous);
    if (old)
        SelectPalette(dc, old, FALSE);
    // Both 0 and GDI_ERROR count as failure.
    if (lines == 0 || lines == static_cast<int>(GDI_ERROR))
        return Fail(IS_ERR_DEVICE, FALSE);
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_GetHBITMAPDimensions(HBITMAP bitmap, UINT32* width, UINT32* height)
{
    BITMAP info;
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return Fail(IS_ERR_BADPARAM, FALSE);
    if (width)
        *width = static_cast<UINT32>(info.bmWidth);
    // The sign is dropped, so callers get a plain row count.
    if (height)
        *height = static_cast<UINT32>(info.bmHeight < 0 ? -info.bmHeight : info.bmHeight);
    SetError(IS_ERR_OK);
    return TRUE;
}

BOOL _is6_HBITMAPToRGB(HBITMAP bitmap, HDC dc, BYTE* out, UINT32 width, UINT32 height, UINT32 stride)
{
    UINT32 w = 0, h = 0;
    // The order of the tests matters: the dimension call fills w and h before they are compared.
    // The caller's size must match the bitmap exactly, as nothing is cropped or scaled.
    if (!bitmap || !out || !_is6_GetHBITMAPDimensions(bitmap, &w, &h) || w != width || h != height ||
        stride < width * 3)
        return Fail(IS_ERR_BADPARAM, FALSE);
    const size_t dibStride = DibStride(w, 24);
    std::vector<BYTE> rows;
    try {
        rows.resize(dibStride * h);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, FALSE);
    }
    BitmapInfo256 info;
    // Top-down rows are requested, so row y of the result is row y of the output. GetDIBits
    // converts bitmaps of other depths to the 24 bits named here.
    FillHeader(info, w, h, 24, true, 0);
    HDC used = ScreenOr(dc);
    const int lines =
        used ? GetDIBits(used, bitmap, 0, h, rows.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) : 0;
    // Done before the line count is tested, so a failed read does not leak the screen context.
    ReleaseScreen(dc, used);
    // A partial read counts as failure, and the output buffer has not been touched yet.
    if (lines != static_cast<int>(h))
        return Fail(IS_ERR_GETDIBITS, FALSE);
    for (UINT32 y = 0; y < h; ++y) {
        const BYTE* s = rows.data() + dibStride * y;
        BYTE* d = out + size_t(stride) * y;
        // Turns B, G, R back into R, G, B, the reverse of DibRows.
        for (UINT32 x = 0; x < w; ++x, s += 3, d += 3) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
        }
    }
    SetError(IS_ERR_OK);
    return TRUE;
}

void _is6_SetHBITMAPCreateMethod(UINT32 method)
{
    Settings& s = GetSettings();
    std::lock_guard<std::mutex> guard(s.lock);
    // Nonzero methods are all stored as 1, so MakeBitmap has just two cases to tell apart.
    s.hbitmapMethod = method ? 1 : 0;
    SetError(IS_ERR_OK);
}

namespace {

UINT32 CreateMethod()
{
    // The lock is held only while the value is copied, so a change made during MakeBitmap applies
    // from the next bitmap on.
    Settings& s = GetSettings();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.hbitmapMethod;
}

// A bitmap from a bitmap-info and rows, made the way the creation method says.
HBITMAP MakeBitmap(HDC dc, const BITMAPINFO* info, const void* rows, size_t rowBytes)
{
    HDC used = ScreenOr(dc);
    if (!used)
        return Fail(IS_ERR_DC, HBITMAP(nullptr));
    HBITMAP bitmap = nullptr;
    // Method 0 has GDI build a device-dependent bitmap for the context. The other creates a DIB
    // section, which keeps the format in info and has memory that the rows are copied into.
    if (CreateMethod() == 0) {
        bitmap = CreateDIBitmap(used, &info->bmiHeader, CBM_INIT, rows, info, DIB_RGB_COLORS);
        if (!bitmap)
            SetError(IS_ERR_CREATEDIBITMAP);
    } else {
        void* bits = nullptr;
        bitmap = CreateDIBSection(used, info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap && bits)
            memcpy(bits, rows, rowBytes);
        else
            SetError(IS_ERR_CREATECOMPATIBLEBITMAP);
    }
    ReleaseScreen(dc, used);
    if (bitmap)
        SetError(IS_ERR_OK);
    return bitmap;
}

} // namespace

HBITMAP _is6_RGBToHBITMAP(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, HDC dc, HPALETTE)
{
    std::vector<BYTE> rows;
    if (!DibRows(pixels, width, height, stride, 24, rows, true))
        return Fail(IS_ERR_BADPARAM, HBITMAP(nullptr));
    BitmapInfo256 info;
    // The rows were built bottom-up, so the height must stay positive or the bitmap would be
    // upside down.
    FillHeader(info, width, height, 24, false, 0);
    return MakeBitmap(dc, reinterpret_cast<const BITMAPINFO*>(&info), rows.data(), rows.size());
}

HGLOBAL _is6_RGBToDIB(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32, UINT32)
{
    // 24-bit pixels need no colour table, so the rows start right behind the 40-byte header.
    return PackedDib(pixels, width, height, stride, 24, nullptr, 0);
}

HGLOBAL _is6_8BitToDIB(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, const RGBQUAD* palette,
                       UINT32 colorCount, UINT32)
{
    if (!palette || colorCount == 0)
        return Fail(IS_ERR_BADPARAM, HGLOBAL(nullptr));
    // The limit is applied here because PackedDib relies on it when it sizes and copies the table.
    return PackedDib(pixels, width, height, stride, 8, palette, colorCount > 256 ? 256 : colorCount);
}

HGLOBAL _is6_1BitToDIB(const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, const RGBQUAD* palette, UINT32)
{
    if (!palette)
        return Fail(IS_ERR_BADPARAM, HGLOBAL(nullptr));
    return PackedDib(pixels, width, height, stride, 1, palette, 2);
}

HGLOBAL _is6_HBITMAPToDIB(HBITMAP bitmap, UINT32)
{
    UINT32 w = 0, h = 0;
    if (!bitmap || !_is6_GetHBITMAPDimensions(bitmap, &w, &h) || w == 0 || h == 0)
        return Fail(IS_ERR_BADPARAM, HGLOBAL(nullptr));
    size_t row = 0, total = 0;
    // Serves only as a size check. The block is sized from the padded DIB stride instead, which
    // can be larger than the tight row.
    if (!ImageBytes(w, h, 24, row, total))
        return Fail(IS_ERR_MEM, HGLOBAL(nullptr));
    const size_t rows = DibStride(w, 24) * h;
    GlobalBlock block;
    if (!block.Allocate(sizeof(BITMAPINFOHEADER) + rows, false))
        return nullptr;
    BitmapInfo256 info;
    FillHeader(info, w, h, 24, false, 0);
    info.header.biSizeImage = static_cast<DWORD>(rows);
    HDC screen = GetDC(nullptr);
    // The rows are written straight into the block, behind the space kept for the header, which is
    // copied in once the read has succeeded.
    const int lines = screen ? GetDIBits(screen, bitmap, 0, h, block.Bytes() + sizeof(BITMAPINFOHEADER),
                                         reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS)
                             : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    if (lines != static_cast<int>(h))
        return Fail(IS_ERR_GETDIBITS, HGLOBAL(nullptr));
    // GetDIBits may write to the header it is given. The block has no colour table, so a nonzero
    // count would make readers look for the rows too far in.
    info.header.biClrUsed = 0;
    memcpy(block.Bytes(), &info.header, sizeof(BITMAPINFOHEADER));
    SetError(IS_ERR_OK);
    return block.Release();
}

HBITMAP _is6_DIBToHBITMAP(const void* dib, HDC dc)
{
    const BITMAPINFOHEADER* header = nullptr;
    size_t offset = 0, total = 0;
    if (!DibLayout(dib, header, offset, total))
        return Fail(IS_ERR_BADPARAM, HBITMAP(nullptr));
    // The DIB already begins with a header and colour table, so it serves as the bitmap info
    // itself; what lies past offset is the row data.
    return MakeBitmap(dc, static_cast<const BITMAPINFO*>(dib), static_cast<const BYTE*>(dib) + offset, total - offset);
}

// The width is above 0 on success, because DibLayout refuses other values.
BOOL _is6_DIBWidth(const void* dib, INT32* width)
{
    const BITMAPINFOHEADER* header = nullptr;
    size_t offset = 0, total = 0;
    if (!width || !DibLayout(dib, header, offset, total))
        return Fail(IS_ERR_BADPARAM, FALSE);
    *width = header->biWidth;
    SetError(IS_ERR_OK);
    return TRUE;
}

// The sign is kept: a top-down DIB reports a negative height, so take the absolute value before
// sizing a buffer.
BOOL _is6_DIBHeight(const void* dib, INT32* height)
{
    const BITMAPINFOHEADER* header = nullptr;
    size_t offset = 0, total = 0;
    if (!height || !DibLayout(dib, header, offset, total))
        return Fail(IS_ERR_BADPARAM, FALSE);
    *height = header->biHeight;
    SetError(IS_ERR_OK);
    return TRUE;
}

// There is no stride argument: rows are written tightly packed, so out needs width * height * 3
// bytes, with the height taken as positive.
BOOL _is6_DIBToRGB(const void* dib, BYTE* out)
{
    const BITMAPINFOHEADER* header = nullptr;
    size_t offset = 0, total = 0;
    if (!out || !DibLayout(dib, header, offset, total))
        return Fail(IS_ERR_BADPARAM, FALSE);
    DecodedImage image;
    // Passing total limits the decoder to the length that the header declares.
    const UINT32 code = DecodeBMP(static_cast<const BYTE*>(dib), total, true, false, image, nullptr, nullptr);
    if (code != IS_ERR_OK)
        return Fail(code, FALSE);
    const size_t count = size_t(image.width) * image.height;
    const BYTE* in = image.pixels.data();
    for (size_t i = 0; i < count; ++i) {
        BYTE* d = out + i * 3;
        if (image.kind == DecodedImage::Indexed) {
            // Indexed images hold one byte per pixel, which is looked up in the decoded palette.
            const RGBQUAD& c = image.palette[in[i]];
            d[0] = c.rgbRed;
            d[1] = c.rgbGreen;
            d[2] = c.rgbBlue;
        } else {
            // Pixels that are not Rgb here take 4 bytes, and the fourth is skipped.
            const BYTE* s = in + i * (image.kind == DecodedImage::Rgb ? 3 : 4);
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    SetError(IS_ERR_OK);
    return TRUE;
}
