/*
 * Supplies the shear rotation with row-by-row 32-bit pixel access and with heap buffers whose size
 * is checked before they are taken.
 */
#include "imaging/CRotateByShearRGB.h"

#include <cstring>
#include <new>

namespace {

// Bytes of a size, 0 when it is empty or too large to address.
size_t BufferBytes(SIZE size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return 0;
    // Taken in 64 bits, where even the largest LONG sides times 4 do not wrap.
    const unsigned long long bytes = 4ull * static_cast<unsigned long long>(size.cx) * size.cy;
    // A 30000 x 20000 picture needs 2.4 billion bytes and is refused here, so AllocBuffer returns
    // null for it.
    if (bytes > 0x7FFFFFFFull)
        return 0;
    return static_cast<size_t>(bytes);
}

} // namespace

UINT32 CRotateByShearRGB::GetPixel(const UINT32* buffer, SIZE size, int x, int y) const
{
    return buffer[x + static_cast<size_t>(size.cx) * y];
}

void CRotateByShearRGB::SetPixel(UINT32* buffer, SIZE size, int x, int y, UINT32 pixel) const
{
    buffer[x + static_cast<size_t>(size.cx) * y] = pixel;
}

UINT32* CRotateByShearRGB::AllocBuffer(SIZE size) const
{
    const size_t bytes = BufferBytes(size);
    if (bytes == 0)
        return nullptr;
    // The memory is not cleared. It comes from plain operator new, so FreeBuffer must release it
    // with operator delete.
    return static_cast<UINT32*>(::operator new(bytes, std::nothrow));
}

UINT32* CRotateByShearRGB::CopyBuffer(const UINT32* buffer, SIZE size) const
{
    UINT32* copy = AllocBuffer(size);
    if (copy != nullptr)
        std::memcpy(copy, buffer, BufferBytes(size));
    return copy;
}

void CRotateByShearRGB::FreeBuffer(UINT32* buffer, SIZE) const
{
    ::operator delete(buffer);
}
