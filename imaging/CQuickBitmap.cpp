/*
 * Holds a bottom-up 32-bit preview picture, fills it from pixel buffers of several layouts, lays
 * it over a checkerboard and draws it through GDI. The SetFrom methods size the block through
 * Create, then copy it whole or convert it pixel by pixel. The header, the pixels and the two
 * sizes belong together: Create and AttachPixels set them, Free empties them. A size that gives no
 * block leaves the bitmap invalid, so the SetFrom methods test IsValid after Create. Lack of
 * memory is reported with AfxThrowMemoryException.
 */
#include "imaging/CQuickBitmap.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "imaging/C2PassScale.h"
#include "imaging/CheckerWalk.h"
#include "imaging/QuickBitmapBlock.h"
#include "platform/classlib/CMemoryGuard.h"

namespace {

// The positive biHeight makes GDI take the first row in memory as the bottom one. The fields left
// zero by calloc include biSizeImage, which BI_RGB allows. The caller owns the header and releases
// it with std::free; null means no memory.
BITMAPINFOHEADER* NewHeader(int width, int height)
{
    auto* header = static_cast<BITMAPINFOHEADER*>(std::calloc(1, sizeof(BITMAPINFOHEADER)));
    if (header == nullptr)
        return nullptr;
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = BI_RGB;
    return header;
}

// A checkerboard cell grey laid under a colour byte by alpha; a shift stands
// in for the division by 255.
inline BYTE OverGrey(unsigned s, unsigned a, unsigned grey)
{
    // For s = 200, a = 128 and grey = 204 this is (127 * 204 + 200 * 128) >> 8 = 51508 >> 8 = 201.
    // The two weights add up to 255, so the sum is at most 65025 and the result fits a byte.
    return static_cast<BYTE>(((255 - a) * grey + s * a) >> 8);
}

} // namespace

CQuickBitmap::CQuickBitmap() : m_pHeader(nullptr), m_pBits(nullptr), m_nWidth(0), m_nHeight(0), m_nBitDepth(32) {}

CQuickBitmap::~CQuickBitmap()
{
    Free();
}

void CQuickBitmap::Free()
{
    // std::free accepts null and the fields are reset below, so a second call, or the destructor
    // after a call, does nothing.
    std::free(m_pHeader);
    std::free(m_pBits);
    m_pHeader = nullptr;
    m_pBits = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
}

void CQuickBitmap::Create(int width, int height)
{
    // Previews re-create on every update: keep a block of the same size.
    if (m_pBits != nullptr && width == m_nWidth && height == m_nHeight) {
        Clear();
        return;
    }
    Free();
    const size_t bytes = QuickBitmapBlockBytes(width, height, 4);
    // The old picture is already gone here, so a size without bytes leaves the bitmap empty rather
    // than unchanged.
    if (bytes == 0)
        return;
    m_pHeader = NewHeader(width, height);
    m_pBits = static_cast<BYTE*>(std::calloc(bytes, 1));
    // One allocation may have succeeded alone; Free releases it and leaves the empty state before
    // the exception goes out.
    if (m_pHeader == nullptr || m_pBits == nullptr) {
        Free();
        AfxThrowMemoryException();
    }
    m_nWidth = width;
    m_nHeight = height;
}

// Alpha is zeroed with the colours, so the picture becomes fully transparent black; its size and
// header stay.
void CQuickBitmap::Clear()
{
    if (m_pBits != nullptr)
        std::memset(m_pBits, 0, QuickBitmapBlockBytes(m_nWidth, m_nHeight, 4));
}

// The block must hold width x height x 4 bytes, which is not checked here. The new header is made
// before the old picture is released, so a failure leaves the old picture in place.
void CQuickBitmap::AttachPixels(BYTE* pBits, int width, int height)
{
    if (pBits == nullptr)
        AfxThrowMemoryException();
    BITMAPINFOHEADER* header = NewHeader(width, height);
    if (header == nullptr) {
        // The block was handed over; it must not leak.
        if (pBits != m_pBits)
            std::free(pBits);
        AfxThrowMemoryException();
    }
    // The bitmap's own block may be handed back, say with a new size. Forgetting it here keeps
    // Free from releasing the memory that is about to be kept.
    if (pBits == m_pBits)
        m_pBits = nullptr;
    Free();
    m_pHeader = header;
    m_pBits = pBits;
    m_nWidth = width;
    m_nHeight = height;
}

void CQuickBitmap::CopyFrom(const CQuickBitmap& other)
{
    if (&other == this || !other.IsValid())
        return;
    Create(other.m_nWidth, other.m_nHeight);
    std::memcpy(m_pBits, other.m_pBits, QuickBitmapBlockBytes(m_nWidth, m_nHeight, 4));
}

void CQuickBitmap::Fill(COLORREF color, int alpha)
{
    if (!IsValid())
        return;
    // A COLORREF is taken apart into the block's byte order: RGB(255, 0, 0) with alpha 128 is
    // stored as 0, 0, 255, 128. Only the low byte of alpha counts, so 256 becomes 0.
    const BYTE pixel[4] = {GetBValue(color), GetGValue(color), GetRValue(color), static_cast<BYTE>(alpha & 0xFF)};
    const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;
    BYTE* d = m_pBits;
    for (size_t n = 0; n < count; ++n, d += 4)
        std::memcpy(d, pixel, 4);
}

// The buffer has this bitmap's byte and row order and is copied as it is. It must not be the
// bitmap's own block, which Create clears or frees before the copy.
void CQuickBitmap::SetFromBGRA(const BYTE* pBuffer, int width, int height)
{
    if (pBuffer == nullptr)
        return;
    Create(width, height);
    if (IsValid())
        std::memcpy(m_pBits, pBuffer, QuickBitmapBlockBytes(width, height, 4));
}

void CQuickBitmap::SetFromRGB(const BYTE* pBuffer, int width, int height)
{
    if (pBuffer == nullptr)
        return;
    Create(width, height);
    if (!IsValid())
        return;
    for (int i = 0; i < height; ++i) {
        // The buffer is top-down R, G, B without padding between rows, so the rows are turned
        // over: with a height of 3, row 0 here reads source row 2.
        const BYTE* s = pBuffer + static_cast<size_t>(height - 1 - i) * width * 3;
        BYTE* d = m_pBits + static_cast<size_t>(i) * width * 4;
        for (int x = 0; x < width; ++x, s += 3, d += 4) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = 255;
        }
    }
}

// Shows the alpha channel as an opaque grey picture: alpha 0 becomes black, 255 white. The row
// order is kept and the buffer's colours are not read.
void CQuickBitmap::SetFromAlphaAsGrey(const BYTE* pBuffer, int width, int height)
{
    if (pBuffer == nullptr)
        return;
    Create(width, height);
    if (!IsValid())
        return;
    const size_t count = static_cast<size_t>(width) * height;
    const BYTE* s = pBuffer;
    BYTE* d = m_pBits;
    for (size_t n = 0; n < count; ++n, s += 4, d += 4) {
        d[0] = d[1] = d[2] = s[3];
        d[3] = 255;
    }
}

void CQuickBitmap::SetFromBGRAOverChecker(const BYTE* pBuffer, int width, int height)
{
    if (pBuffer == nullptr)
        return;
    Create(width, height);
    ComposeOverGreyChecker(pBuffer, 8, false);
}

void CQuickBitmap::SetFromBGRAFlippedOverChecker(const BYTE* pBuffer, int width, int height, int cellSize)
{
    if (pBuffer == nullptr)
        return;
    Create(width, height);
    ComposeOverGreyChecker(pBuffer, cellSize, true);
}

// Flipped: the buffer is top-down R, G, B, A and the result opaque; else the
// buffer is in this bitmap's own order and keeps its alpha.
void CQuickBitmap::ComposeOverGreyChecker(const BYTE* pBuffer, int cellSize, bool flipped)
{
    if (!IsValid())
        return;
    CheckerWalk walk(cellSize);
    for (int j = 0; j < m_nHeight; ++j) {
        // The walk carries its position from call to call, so it needs one NextRow before the
        // pixels of a row and exactly one NextPixel for each of them.
        walk.NextRow();
        // With a height of 10, destination row 0 (the bottom one) reads buffer row 9 when flipped,
        // else buffer row 0.
        const int sourceRow = flipped ? m_nHeight - 1 - j : j;
        const BYTE* s = pBuffer + static_cast<size_t>(sourceRow) * m_nWidth * 4;
        BYTE* d = m_pBits + static_cast<size_t>(j) * m_nWidth * 4;
        for (int x = 0; x < m_nWidth; ++x, s += 4, d += 4) {
            const unsigned grey = walk.NextPixel() ? 204 : 244;
            const unsigned a = s[3];
            if (flipped) {
                d[0] = OverGrey(s[2], a, grey);
                d[1] = OverGrey(s[1], a, grey);
                d[2] = OverGrey(s[0], a, grey);
                d[3] = 255;
            } else {
                d[0] = OverGrey(s[0], a, grey);
                d[1] = OverGrey(s[1], a, grey);
                d[2] = OverGrey(s[2], a, grey);
                d[3] = s[3];
            }
        }
    }
}

// Blends the picture in place over a white and light grey checker built in a second bitmap of the
// same size. Alpha is kept, so a second call would blend the colours again.
void CQuickBitmap::CompositeOverChecker(int cellsAcross)
{
    if (!IsValid())
        return;
    if (cellsAcross < 1)
        cellsAcross = 1;
    CQuickBitmap checker;
    checker.Create(m_nWidth, m_nHeight);
    // The cell size is a whole division: a width of 100 with 8 cells across gives cells of 12.
    checker.FillChecker(m_nWidth / cellsAcross, RGB(255, 255, 255), RGB(204, 204, 204));
    const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;
    const BYTE* c = checker.m_pBits;
    BYTE* d = m_pBits;
    for (size_t n = 0; n < count; ++n, c += 4, d += 4) {
        // A colour of 100 with alpha 128 over checker grey 204 becomes (100 * 128 + 204 * 127) >>
        // 8 = 151.
        const unsigned a = d[3];
        for (int k = 0; k < 3; ++k)
            d[k] = static_cast<BYTE>((d[k] * a + c[k] * (255 - a)) >> 8);
    }
}

// Writes the three colour bytes and leaves each pixel's alpha as it was. A cell size of 0 draws
// nothing; a negative one asks for an eighth of the width, so 25 for a width of 200.
void CQuickBitmap::FillChecker(int cellSize, COLORREF color1, COLORREF color2)
{
    if (m_pBits == nullptr || cellSize == 0)
        return;
    if (cellSize < 0)
        cellSize = m_nWidth / 8;
    const BYTE first[3] = {GetBValue(color1), GetGValue(color1), GetRValue(color1)};
    const BYTE second[3] = {GetBValue(color2), GetGValue(color2), GetRValue(color2)};
    CheckerWalk walk(cellSize);
    for (int j = 0; j < m_nHeight; ++j) {
        walk.NextRow();
        BYTE* d = m_pBits + static_cast<size_t>(j) * m_nWidth * 4;
        for (int x = 0; x < m_nWidth; ++x, d += 4)
            std::memcpy(d, walk.NextPixel() ? first : second, 3);
    }
}

// The plane holds one byte a pixel in this bitmap's row order. A plane of another size is ignored,
// since its bytes would fall on the wrong pixels.
void CQuickBitmap::SetAlphaFromPlane(const BYTE* pPlane, int width, int height)
{
    if (pPlane == nullptr || !IsValid() || width != m_nWidth || height != m_nHeight)
        return;
    const size_t count = static_cast<size_t>(width) * height;
    BYTE* d = m_pBits + 3;
    for (size_t n = 0; n < count; ++n, d += 4)
        *d = pPlane[n];
}

void CQuickBitmap::Resize(int width, int height)
{
    if (!IsValid() || width <= 0 || height <= 0 || (width == m_nWidth && height == m_nHeight))
        return;
    BYTE* block = static_cast<BYTE*>(std::malloc(QuickBitmapBlockBytes(width, height, 4)));
    if (block == nullptr)
        AfxThrowMemoryException();
    // When the guarded run returns false the new block still belongs to this method and must be
    // freed here. The bitmap keeps its old block, which only AttachPixels below replaces.
    if (!CMemoryGuard::Run(false, [&] {
            C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
            scaler.Scale(m_pBits, m_nWidth, m_nHeight, block, width, height);
            return true;
        })) {
        std::free(block);
        AfxThrowMemoryException();
    }
    // Ownership passes on here; AttachPixels frees the block itself if it fails, so no cleanup is
    // needed.
    AttachPixels(block, width, height);
}

// Draws at one to one. GDI does not use the fourth byte of a BI_RGB pixel, so transparency shows
// only if it was blended into the colours before.
void CQuickBitmap::Draw(HDC hdc, int x, int y)
{
    if (m_pBits == nullptr || m_pHeader == nullptr)
        return;
    ::SetDIBitsToDevice(hdc, x, y, m_nWidth, m_nHeight, 0, 0, 0, m_nHeight, m_pBits,
                        reinterpret_cast<const BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS);
}

// Returns 1 even with nothing to draw, so the result does not tell whether pixels reached the
// device.
int CQuickBitmap::StretchDraw(HDC hdc, int xDest, int yDest, int cxDest, int cyDest, int xSrc, int ySrc, int cxSrc,
                              int cySrc)
{
    if (m_pBits != nullptr && m_pHeader != nullptr)
        ::StretchDIBits(hdc, xDest, yDest, cxDest, cyDest, xSrc, ySrc, cxSrc, cySrc, m_pBits,
                        reinterpret_cast<const BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS, SRCCOPY);
    return 1;
}

void CQuickBitmap::DrawFitted(HDC hdc, int x, int y, int width, int height)
{
    if (!IsValid())
        return;
    RECT clip = {};
    ::GetClipBox(hdc, &clip);
    // Skips the drawing when the target lies wholly outside the clip box. With clip.left = 0 and
    // width = 50, x = -51 is skipped, while x = -50 still goes on to GDI.
    if (clip.right < x || clip.bottom < y || x < clip.left - width || y < clip.top - height)
        return;
    const int previous = ::SetStretchBltMode(hdc, HALFTONE);
    StretchDraw(hdc, x, y, width, height, 0, 0, m_nWidth, m_nHeight);
    // SetStretchBltMode returns 0 when it fails; there is then no earlier mode to put back into
    // the caller's device context.
    if (previous != 0)
        ::SetStretchBltMode(hdc, previous);
}
