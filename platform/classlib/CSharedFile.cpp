/*
 * Supplies a memory file with storage from GlobalAlloc instead of the base's allocator. The block
 * stays locked while the file uses it, so m_lpBuffer remains valid, and m_hGlobalMemory is what
 * resizes and frees it. Detach and SetHandle pass that handle out of and into the file.
 */
#include "platform/classlib/CSharedFile.h"

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes) : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags) {}

CSharedFile::~CSharedFile()
{
    // The base's destructor would free with its own allocator.
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    // Leaves the base's destructor nothing to free.
    m_lpBuffer = nullptr;
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    HGLOBAL hMem = ::GlobalAlloc(m_nAllocFlags, nBytes);
    if (hMem == nullptr)
        return nullptr;
    m_hGlobalMemory = hMem;
    return static_cast<BYTE*>(::GlobalLock(hMem));
}

BYTE* CSharedFile::Realloc(BYTE* /*lpMem*/, SIZE_T nBytes)
{
    if (!m_bAllowGrow)
        return nullptr;
    ::GlobalUnlock(m_hGlobalMemory);
    // Resized while unlocked, so that a movable block may change its address; the lock below gives
    // the new one.
    HGLOBAL hNew = ::GlobalReAlloc(m_hGlobalMemory, nBytes, m_nAllocFlags);
    if (hNew == nullptr) {
        ::GlobalLock(m_hGlobalMemory); // the old block stays ours
        return nullptr;
    }
    m_hGlobalMemory = hNew;
    return static_cast<BYTE*>(::GlobalLock(hNew));
}

void CSharedFile::Free(BYTE* /*lpMem*/)
{
    // The handle decides, not the pointer, so a second call does nothing.
    if (m_hGlobalMemory == nullptr)
        return;
    ::GlobalUnlock(m_hGlobalMemory);
    ::GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = nullptr;
}

HGLOBAL CSharedFile::Detach()
{
    HGLOBAL hMem = m_hGlobalMemory;
    if (hMem != nullptr) {
        ::GlobalUnlock(hMem);
        // The receiver reads the block's size: no slack after the data.
        if (m_nFileSize > 0 && m_nFileSize < m_nBufferSize) {
            // If shrinking fails, the longer block is still valid and is handed out as it is.
            HGLOBAL hShrunk = ::GlobalReAlloc(hMem, m_nFileSize, m_nAllocFlags);
            if (hShrunk != nullptr)
                hMem = hShrunk;
        }
    }
    m_hGlobalMemory = nullptr;
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return hMem;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    // The previous block goes first, as its handle is overwritten next.
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        Free(m_lpBuffer);
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = static_cast<BYTE*>(::GlobalLock(hGlobalMemory));
    m_nBufferSize = ::GlobalSize(hGlobalMemory);
    m_nFileSize = m_nBufferSize;
    m_nPosition = 0;
    m_bAllowGrow = bAllowGrow;
    m_bAutoDelete = TRUE;
}
