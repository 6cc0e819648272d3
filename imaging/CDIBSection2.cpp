/*
 * Keeps a 32-bit bitmap in two process-heap blocks, a header and its pixels, which are replaced
 * together whenever the size changes. Create drops the old pair and allocates a zeroed one;
 * resizing, copying, emptying and loading all end in it. m_bEmpty is tracked apart from the
 * buffers: Create leaves it alone, so code that brings in a real picture clears the flag itself,
 * and drawing and filling test it to skip the placeholder. The archive form is the flag, then for
 * a real picture width, height, byte length and raw pixels.
 */
#include "imaging/CDIBSection2.h"

#include <cstring>
#include <vector>

#include "core/CUserPrompt.h"
#include "imaging/C2PassScale.h"
#include "platform/classlib/ArchiveBlob.h"

namespace {

// A size whose pixel count fits the record's 32-bit length field.
bool SizeUsable(int width, int height)
{
    // The product is formed in 64 bits, where even two of the largest ints do not wrap. 23170 x
    // 23170 needs 2147395600 bytes and passes; 23171 x 23171 needs 2147580964 and is refused.
    return width >= 0 && height >= 0 &&
           static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) * 4 <= 0x7FFFFFFFull;
}

size_t PixelBytes(int width, int height)
{
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

// Heap block that throws the class library's memory exception when refused.
struct HeapBuffer
{
    explicit HeapBuffer(size_t bytes) : data(static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, bytes > 0 ? bytes : 1)))
    {
        if (data == nullptr)
            AfxThrowMemoryException();
    }
    ~HeapBuffer() { HeapFree(GetProcessHeap(), 0, data); }
    // A copy would free the same block a second time.
    HeapBuffer(const HeapBuffer&) = delete;
    HeapBuffer& operator=(const HeapBuffer&) = delete;
    BYTE* data;
};

} // namespace

CDIBSection2::CDIBSection2()
    : m_pHeader(nullptr), m_pBits(nullptr), m_nWidth(0), m_nHeight(0), m_bEmpty(1), m_nBitCount(32)
{
    // The pointers must be null by now, because Create releases whatever they hold first. m_bEmpty
    // stays 1, which marks these 2 x 2 pixels as the placeholder.
    CDIBSection2::Create(2, 2);
}

CDIBSection2::~CDIBSection2()
{
    CDIBSection2::Free();
}

void CDIBSection2::Create(int width, int height, int /*depth*/, int /*flag*/)
{
    // Checked before the old buffers go, so that a direct call with a refused size throws with the
    // picture intact.
    if (!SizeUsable(width, height))
        AfxThrowMemoryException();
    const size_t bytes = PixelBytes(width, height);
    // A caller that skips Free must not leak the picture it replaces.
    ReleaseBuffers();
    auto* header =
        static_cast<BITMAPINFOHEADER*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(BITMAPINFOHEADER)));
    if (header == nullptr)
        AfxThrowMemoryException();
    auto* bits = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes > 0 ? bytes : 1));
    if (bits == nullptr) {
        // No member holds the header yet, so nothing else would free it once the exception leaves.
        HeapFree(GetProcessHeap(), 0, header);
        AfxThrowMemoryException();
    }
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    // A positive height tells GDI that the bottom row comes first in memory.
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = BI_RGB;
    m_pHeader = header;
    m_pBits = bits;
    m_nWidth = width;
    m_nHeight = height;
    m_nBitCount = 32;
}

void CDIBSection2::Free()
{
    ReleaseBuffers();
}

void CDIBSection2::ReleaseBuffers()
{
    if (m_pBits != nullptr)
        HeapFree(GetProcessHeap(), 0, m_pBits);
    if (m_pHeader != nullptr)
        HeapFree(GetProcessHeap(), 0, m_pHeader);
    m_pBits = nullptr;
    m_pHeader = nullptr;
}

void CDIBSection2::Reset()
{
    Create(2, 2);
}

void CDIBSection2::Recreate(int width, int height, int depth, int flag)
{
    m_bEmpty = 0;
    // Free and Create are both virtual, so a derived class with its own storage sees the release
    // and then the allocation.
    Free();
    Create(width, height, depth, flag);
}

void CDIBSection2::MakeEmpty()
{
    if (m_bEmpty)
        return;
    m_bEmpty = 1;
    Free();
    Create(2, 2);
}

void CDIBSection2::CopyFrom(const CDIBSection2* source)
{
    // Copying onto itself has to stop here, since Free would destroy the pixels about to be
    // copied. An empty source leaves this bitmap as it was.
    if (source == nullptr || source->m_bEmpty || source == this)
        return;
    m_bEmpty = 0;
    Free();
    Create(source->m_nWidth, source->m_nHeight);
    std::memcpy(m_pBits, source->m_pBits, PixelBytes(m_nWidth, m_nHeight));
}

void CDIBSection2::FillColor(COLORREF color)
{
    if (m_bEmpty || m_pBits == nullptr)
        return;
    const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;
    for (size_t i = 0; i < count; ++i) {
        // The fourth byte, alpha, keeps its value.
        BYTE* p = m_pBits + i * 4;
        p[0] = GetBValue(color);
        p[1] = GetGValue(color);
        p[2] = GetRValue(color);
    }
}

void CDIBSection2::Resize(int width, int height)
{
    if (m_bEmpty || width <= 0 || height <= 0 || (width == m_nWidth && height == m_nHeight))
        return;
    if (!SizeUsable(width, height))
        AfxThrowMemoryException();
    const size_t bytes = PixelBytes(width, height);
    // The scaler reads m_pBits while it writes, so the result needs a block of its own until
    // Recreate has replaced the buffers.
    HeapBuffer scaled(bytes);
    C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
    scaler.Scale(m_pBits, static_cast<UINT>(m_nWidth), static_cast<UINT>(m_nHeight), scaled.data,
                 static_cast<UINT>(width), static_cast<UINT>(height));
    Recreate(width, height);
    std::memcpy(m_pBits, scaled.data, bytes);
}

void CDIBSection2::Draw(HDC dc, int x, int y)
{
    if (m_bEmpty)
        return;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(m_nWidth), static_cast<DWORD>(m_nHeight), 0, 0, 0,
                      static_cast<UINT>(m_nHeight), m_pBits, reinterpret_cast<const BITMAPINFO*>(m_pHeader),
                      DIB_RGB_COLORS);
}

int CDIBSection2::DrawRect(HDC dc, POINT point, const RECT& source)
{
    // The result tells whether there was a picture to draw, not whether GDI drew it.
    if (m_bEmpty)
        return 0;
    const int w = source.right - source.left;
    const int h = source.bottom - source.top;
    StretchDIBits(dc, point.x, point.y, w, h, source.left, source.top, w, h, m_pBits,
                  reinterpret_cast<const BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS, SRCCOPY);
    return 1;
}

int CDIBSection2::StretchDraw(HDC dc, int xDest, int yDest, int cxDest, int cyDest, int xSrc, int ySrc, int cxSrc,
                              int cySrc)
{
    if (m_bEmpty)
        return 0;
    StretchDIBits(dc, xDest, yDest, cxDest, cyDest, xSrc, ySrc, cxSrc, cySrc, m_pBits,
                  reinterpret_cast<const BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS, SRCCOPY);
    return 1;
}

void CDIBSection2::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_bEmpty;
        if (m_bEmpty)
            return;
        // Cannot overflow an int: Create admits no size above 0x7FFFFFFF bytes.
        const int length = m_nWidth * m_nHeight * 4;
        ar << m_nWidth << m_nHeight << length;
        ar.Write(m_pBits, static_cast<UINT>(length));
        return;
    }
    int empty = 0;
    ar >> empty;
    if (empty != 0)
        return;
    int width = 0, height = 0, length = 0;
    ar >> width >> height >> length;
    // The stored length must agree with the size: a 10 x 5 picture has to come with 200.
    if (width < 0 || height < 0 || static_cast<long long>(width) * height * 4 != length) {
        CUserPrompt::Ask(L"Corupted Data!");
        return;
    }
    // The bytes come first, so that a damaged size costs no more memory
    // than the data present; a short record leaves the bitmap as it was.
    const std::vector<BYTE> pixels = ReadArchiveBytes(ar, static_cast<unsigned long long>(length));
    if (pixels.size() < static_cast<size_t>(length)) {
        CUserPrompt::Ask(L"Bitmap:: Data Read Error!");
        return;
    }
    m_bEmpty = 0;
    Free();
    Create(width, height);
    // An empty vector may give a null data pointer, so a picture without pixels skips the copy.
    if (length > 0)
        std::memcpy(m_pBits, pixels.data(), static_cast<size_t>(length));
}
