/*
 * Copies bytes out of a caller's memory block, with one position shared by Read, ReadAt and Seek.
 */
#include "toolkit/foundation/CXTPZipByteSource.h"

#include <cstdio>
#include <cstring>

DWORD CXTPZipByteSource::Read(void* pBuffer, DWORD nCount)
{
    if (m_nPosition < 0 || m_nPosition >= static_cast<LONGLONG>(m_nSize) || pBuffer == nullptr)
        return 0;
    LONGLONG nLeft = static_cast<LONGLONG>(m_nSize) - m_nPosition;
    DWORD n = nLeft < static_cast<LONGLONG>(nCount) ? static_cast<DWORD>(nLeft) : nCount;
    std::memcpy(pBuffer, m_pData + m_nPosition, n);
    m_nPosition += n;
    return n;
}

BOOL CXTPZipByteSource::ReadAt(LONGLONG nPosition, void* pBuffer, DWORD nCount)
{
    Seek(nPosition, SEEK_SET);
    // A short read still copies and moves on: at position 8 of 10 bytes, a request for 4 delivers
    // 2, leaves the position at 10 and returns FALSE.
    return Read(pBuffer, nCount) == nCount;
}

void CXTPZipByteSource::Seek(LONGLONG nOffset, int nOrigin)
{
    if (nOrigin == SEEK_CUR)
        m_nPosition += nOffset;
    else if (nOrigin == SEEK_END)
        m_nPosition = static_cast<LONGLONG>(m_nSize) + nOffset;
    else
        m_nPosition = nOffset;
}
