/*
 * Keeps an 8-bit plane beside a 32-bit picture: it takes the plane from the picture's grey or
 * alpha, scales it, and writes it back as alpha. Pixels are matched by their index alone, so plane
 * and buffer must share size and row order. The methods that fill the plane get their block
 * through Create and go on only if IsValid holds.
 */
#include "imaging/CQuickBitmap8.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "imaging/C2PassScale.h"
#include "imaging/QuickBitmapBlock.h"

CQuickBitmap8::CQuickBitmap8() : m_pData(nullptr), m_nWidth(0), m_nHeight(0) {}

CQuickBitmap8::~CQuickBitmap8()
{
    Free();
}

void CQuickBitmap8::Free()
{
    std::free(m_pData);
    m_pData = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
}

void CQuickBitmap8::Create(int width, int height)
{
    CreateQuickBitmapBlock(m_pData, m_nWidth, m_nHeight, width, height, 1);
}

void CQuickBitmap8::CopyFrom(const CQuickBitmap8& other)
{
    if (&other == this || !other.IsValid())
        return;
    Create(other.m_nWidth, other.m_nHeight);
    std::memcpy(m_pData, other.m_pData, static_cast<size_t>(m_nWidth) * m_nHeight);
}

void CQuickBitmap8::SetFromGray32(const BYTE* pBuffer, int width, int height)
{
    if (pBuffer == nullptr)
        return;
    Create(width, height);
    if (!IsValid())
        return;
    const size_t count = static_cast<size_t>(width) * height;
    const BYTE* s = pBuffer;
    // The plain mean of the three colours, rounded down: 10, 20 and 31 give 61 / 3 = 20. Equal
    // weights make the order of the channels irrelevant.
    for (size_t n = 0; n < count; ++n, s += 4)
        m_pData[n] = static_cast<BYTE>((s[0] + s[1] + s[2]) / 3);
}

void CQuickBitmap8::SetFromAlpha32(const BYTE* pBuffer, int width, int height)
{
    if (pBuffer == nullptr)
        return;
    // Every byte is overwritten, so a plane of the same size is not cleared first.
    if (m_pData == nullptr || width != m_nWidth || height != m_nHeight)
        Create(width, height);
    if (!IsValid())
        return;
    const size_t count = static_cast<size_t>(width) * height;
    const BYTE* s = pBuffer + 3;
    for (size_t n = 0; n < count; ++n, s += 4)
        m_pData[n] = *s;
}

// Writes only the fourth byte of each pixel, so the buffer's colours survive. A buffer of another
// size is left untouched.
void CQuickBitmap8::CopyToAlpha32(BYTE* pBuffer, int width, int height) const
{
    if (pBuffer == nullptr || !IsValid() || width != m_nWidth || height != m_nHeight)
        return;
    const size_t count = static_cast<size_t>(width) * height;
    BYTE* d = pBuffer + 3;
    for (size_t n = 0; n < count; ++n, d += 4)
        *d = m_pData[n];
}

void CQuickBitmap8::Resize(int width, int height)
{
    if (!IsValid() || width <= 0 || height <= 0 || (width == m_nWidth && height == m_nHeight))
        return;
    const size_t bytes = QuickBitmapBlockBytes(width, height, 1);
    BYTE* block = static_cast<BYTE*>(std::malloc(bytes));
    if (block == nullptr)
        AfxThrowMemoryException();
    try {
        C2PassScale<CBilinearFilter, CDataBYTE> scaler;
        scaler.Scale(m_pData, m_nWidth, m_nHeight, block, width, height);
        // Create may replace or clear the plane that Scale reads, so it comes after the scaling
        // and the result waits in a block of its own. It stays inside the try so that the block is
        // freed if it throws.
        Create(width, height);
    } catch (const std::bad_alloc&) {
        // A standard allocation failure is turned into the MFC memory exception, as for the malloc
        // above; other exceptions pass on unchanged once the block is freed.
        std::free(block);
        AfxThrowMemoryException();
    } catch (...) {
        std::free(block);
        throw;
    }
    std::memcpy(m_pData, block, bytes);
    std::free(block);
}
