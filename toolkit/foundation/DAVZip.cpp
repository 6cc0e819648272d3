/*
 * Puts a plain handle in front of CXTPZipReader. ZipOpen creates the reader and a handle that owns
 * it, the item calls validate the handle and forward to the reader, and ZipClose frees both, after
 * which the handle must not be used again.
 */
#include "toolkit/foundation/DAVZip.h"

#include <memory>

#include "platform/classlib/CMemoryGuard.h"
#include "toolkit/foundation/CXTPZipReader.h"

namespace {

constexpr DWORD kModeRead = 1;

// ZR_OK when the handle is a reading handle.
DWORD CheckHandle(HZIP hZip)
{
    // Null is tested first because the next test reads through the handle.
    if (hZip == nullptr)
        return ZR_ARGS;
    if (hZip->nMode != kModeRead || hZip->pReader == nullptr)
        return ZR_ZMODE;
    return ZR_OK;
}

} // namespace

HZIP ZipOpen(const void* pData, DWORD nSize, const char* pszPassword)
{
    if (pData == nullptr && nSize != 0)
        return nullptr;
    return CMemoryGuard::Run(HZIP(nullptr), [&]() -> HZIP {
        auto pReader = std::make_unique<CXTPZipReader>(pData, nSize, pszPassword);
        if (!pReader->Open())
            return nullptr;
        // The reader keeps its unique_ptr until the handle exists, so it is freed if this
        // allocation throws.
        auto pHandle = std::make_unique<DAV_ZIP_HANDLE>(DAV_ZIP_HANDLE{kModeRead, pReader.get()});
        pReader.release();
        return pHandle.release();
    });
}

DWORD ZipFindItem(HZIP hZip, LPCWSTR lpszName, BOOL bIgnoreCase, int* pIndex, DAV_ZIP_ENTRY* pEntry)
{
    DWORD dwResult = CheckHandle(hZip);
    return dwResult != ZR_OK ? dwResult : hZip->pReader->FindItem(lpszName, bIgnoreCase, pIndex, pEntry);
}

DWORD ZipGetItem(HZIP hZip, int nIndex, DAV_ZIP_ENTRY* pEntry)
{
    DWORD dwResult = CheckHandle(hZip);
    return dwResult != ZR_OK ? dwResult : hZip->pReader->GetItem(nIndex, pEntry);
}

DWORD ZipUnzipItem(HZIP hZip, int nIndex, void* pBuffer, DWORD nLength)
{
    DWORD dwResult = CheckHandle(hZip);
    return dwResult != ZR_OK ? dwResult : hZip->pReader->UnzipItem(nIndex, pBuffer, nLength);
}

DWORD ZipClose(HZIP hZip)
{
    DWORD dwResult = CheckHandle(hZip);
    if (dwResult != ZR_OK)
        return dwResult;
    // The handle holds a raw pointer and has no destructor, so the reader is deleted separately
    // and first.
    delete hZip->pReader;
    delete hZip;
    return ZR_OK;
}
