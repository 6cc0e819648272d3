#pragma once
#include <windows.h>

// Reads a block of memory at a position. A read copies what is left of the
// block, up to the count asked for, and moves on; at or past the end, or
// before its start, it delivers nothing. Seeks are not bounded.
class CXTPZipByteSource
{
public:
    CXTPZipByteSource(const void* pData, DWORD nSize) : m_pData(static_cast<const BYTE*>(pData)), m_nSize(nSize) {}

    DWORD Read(void* pBuffer, DWORD nCount);
    // Reads at an absolute position; TRUE when all nCount bytes arrived.
    BOOL ReadAt(LONGLONG nPosition, void* pBuffer, DWORD nCount);
    void Seek(LONGLONG nOffset, int nOrigin); // SEEK_SET, SEEK_CUR or SEEK_END

    LONGLONG GetPosition() const { return m_nPosition; }
    DWORD GetSize() const { return m_nSize; }

private:
    const BYTE* m_pData;
    DWORD m_nSize;
    LONGLONG m_nPosition = 0;
};
