#include "platform/classlib/CMemFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/classlib/CException.h"
#include "platform/classlib/CFileException.h"

namespace {

// A page's first touch costs the system a fault (15-20 microseconds on a
// virtual machine, more than copying the page); a large commit has its pages
// touched on a few threads at once, so that the copy into them that follows
// goes at memory speed. Committed pages read as zero, so writing zero to
// them changes nothing.
void TouchPages(BYTE* first, SIZE_T bytes)
{
    constexpr SIZE_T kPage = 4096;
    constexpr SIZE_T kLeastForThreads = SIZE_T{2} << 20;
    constexpr unsigned kMostThreads = 4;
    auto touch = [](BYTE* from, SIZE_T count) {
        volatile BYTE* page = from;
        for (SIZE_T i = 0; i < count; i += kPage)
            page[i] = 0;
    };
    const unsigned threads =
        bytes < kLeastForThreads ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    const SIZE_T share = (bytes / threads + kPage - 1) / kPage * kPage;
    std::vector<std::thread> helpers;
    SIZE_T from = share;
    try {
        for (unsigned i = 1; i < threads && from < bytes; ++i, from += share)
            helpers.emplace_back(touch, first + from, std::min(share, bytes - from));
    } catch (const std::system_error&) {
        // No thread to be had: the rest is touched here.
    }
    touch(first, std::min(share, bytes));
    if (from < bytes)
        touch(first + from, bytes - from);
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE)
{}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = lpBuffer;
    m_nBufferSize = nBufferSize;
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    if (m_nReserved != 0) {
        // The caller frees what it takes with free().
        lpBuffer = static_cast<BYTE*>(std::malloc(m_nFileSize > 0 ? m_nFileSize : 1));
        if (lpBuffer == nullptr)
            AfxThrowMemoryException();
        std::memcpy(lpBuffer, m_lpBuffer, m_nFileSize);
        Free(m_lpBuffer);
    }
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    // The heap moves a block it cannot grow one byte at a time (under Wine):
    // a large one is copied here instead.
    constexpr SIZE_T kLargeBytes = 1 << 20;
    if (lpMem == nullptr || nBytes < kLargeBytes)
        return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
    BYTE* lpNew = static_cast<BYTE*>(std::malloc(nBytes));
    if (lpNew == nullptr)
        return nullptr;
    std::memcpy(lpNew, lpMem, std::min(m_nBufferSize, nBytes));
    std::free(lpMem);
    return lpNew;
}

void CMemFile::Free(BYTE* lpMem)
{
    if (m_nReserved != 0 && lpMem == m_lpBuffer) {
        ::VirtualFree(lpMem, 0, MEM_RELEASE);
        m_nReserved = 0;
        m_nCommitted = 0;
        return;
    }
    std::free(lpMem);
}

bool CMemFile::MoveToReservedRoom(SIZE_T nBytes)
{
    constexpr SIZE_T kLeastRoom = SIZE_T{256} << 20;
    if (nBytes > SIZE_MAX / 8)
        return false;
    const SIZE_T room = std::max(nBytes * 4, kLeastRoom);
    BYTE* lpRoom = static_cast<BYTE*>(::VirtualAlloc(nullptr, room, MEM_RESERVE, PAGE_READWRITE));
    if (lpRoom == nullptr)
        return false;
    BYTE* lpOld = m_lpBuffer;
    const SIZE_T nOld = m_nBufferSize;
    const SIZE_T nOldReserved = m_nReserved;
    const SIZE_T nOldCommitted = m_nCommitted;
    m_lpBuffer = lpRoom;
    m_nReserved = room;
    m_nCommitted = 0;
    try {
        Commit(nBytes);
    } catch (...) {
        ::VirtualFree(lpRoom, 0, MEM_RELEASE);
        m_lpBuffer = lpOld;
        m_nReserved = nOldReserved;
        m_nCommitted = nOldCommitted;
        return false;
    }
    if (lpOld != nullptr) {
        std::memcpy(lpRoom, lpOld, std::min(nOld, nBytes));
        if (nOldReserved != 0)
            ::VirtualFree(lpOld, 0, MEM_RELEASE);
        else
            Free(lpOld);
    }
    return true;
}

void CMemFile::Commit(SIZE_T nBytes)
{
    if (nBytes <= m_nCommitted)
        return;
    // A little ahead, so that a file written a block at a time does not ask
    // the system for every block; untouched pages cost nothing.
    constexpr SIZE_T kPage = 64 * 1024;
    constexpr SIZE_T kMostAhead = SIZE_T{16} << 20;
    SIZE_T nTarget = std::max(nBytes, m_nCommitted + std::min(m_nCommitted / 4, kMostAhead));
    nTarget = std::min((nTarget + kPage - 1) / kPage * kPage, m_nReserved);
    if (::VirtualAlloc(m_lpBuffer + m_nCommitted, nTarget - m_nCommitted, MEM_COMMIT, PAGE_READWRITE) == nullptr)
        AfxThrowMemoryException();
    TouchPages(m_lpBuffer + m_nCommitted, nTarget - m_nCommitted);
    m_nCommitted = nTarget;
}

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException(); // fixed caller buffer
    auto inSteps = [this](SIZE_T nBytes) {
        const SIZE_T nSteps = nBytes / m_nGrowBytes + (nBytes % m_nGrowBytes != 0 ? 1 : 0);
        return nSteps <= SIZE_MAX / m_nGrowBytes ? nSteps * m_nGrowBytes : nBytes;
    };
    const SIZE_T nExact = inSteps(dwNewLen);
    if (m_nReserved != 0 && nExact <= m_nReserved) {
        Commit(nExact);
        m_nBufferSize = nExact;
        return;
    }
    if (nExact >= kReserveBytes && ReservesLargeBuffers() && MoveToReservedRoom(nExact)) {
        m_nBufferSize = nExact;
        return;
    }
    if (m_nReserved != 0)
        AfxThrowMemoryException(); // no larger room to be had
    // At least half as large again: a file written a block at a time then
    // copies each byte a few times in all, not once for each block after it.
    // Write and SetLength clear what a seek past the end leaves between.
    const SIZE_T nNewBufferSize = inSteps(std::max(dwNewLen, m_nBufferSize + m_nBufferSize / 2));
    BYTE* lpNew = m_lpBuffer == nullptr ? Alloc(nNewBufferSize) : Realloc(m_lpBuffer, nNewBufferSize);
    if (lpNew == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base =
        nFrom == begin ? 0 : (nFrom == end ? static_cast<LONGLONG>(m_nFileSize) : static_cast<LONGLONG>(m_nPosition));
    LONGLONG pos = base + lOff;
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = static_cast<SIZE_T>(pos);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > m_nBufferSize)
        GrowFile(static_cast<SIZE_T>(dwNewLen));
    if (dwNewLen < m_nPosition)
        m_nPosition = static_cast<SIZE_T>(dwNewLen);
    if (dwNewLen > m_nFileSize && m_lpBuffer != nullptr)
        std::memset(m_lpBuffer + m_nFileSize, 0, static_cast<SIZE_T>(dwNewLen) - m_nFileSize);
    m_nFileSize = static_cast<SIZE_T>(dwNewLen);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    SIZE_T nRead = m_nFileSize - m_nPosition;
    if (nRead > nCount)
        nRead = nCount;
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return static_cast<UINT>(nRead);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    SIZE_T nEnd = m_nPosition + nCount;
    if (nEnd > m_nBufferSize)
        GrowFile(nEnd);
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

void CMemFile::Close()
{
    m_nPosition = 0;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
}
