/*
 * Lends, loads or hands over the memory block behind a CMemFile.
 */
#include "toolkit/foundation/CXTPZipMemFile.h"

#include <cstdlib>

CXTPZipMemFile::CXTPZipMemFile() : CMemFile(1024) {}

CXTPZipMemFile::CXTPZipMemFile(BYTE* pData, UINT nSize) : CMemFile(pData, nSize, 0) {}

CXTPZipMemFile::~CXTPZipMemFile() = default;

void CXTPZipMemFile::Attach(BYTE* pData, UINT nSize, BOOL bAutoDelete)
{
    CMemFile::Attach(pData, nSize, 0);
    m_bAutoDelete = bAutoDelete;
}

BOOL CXTPZipMemFile::AttachFile(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr)
        return FALSE;
    HANDLE hFile =
        ::CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER size = {};
    // The size must fit a DWORD, so files of 0xFFFFFFFF bytes or more are refused.
    BOOL bResult = ::GetFileSizeEx(hFile, &size) && size.QuadPart < 0xFFFFFFFF;
    BYTE* pData = nullptr;
    DWORD nSize = bResult ? static_cast<DWORD>(size.QuadPart) : 0;
    if (bResult) {
        // An empty file still gets one byte, so that null can only mean a failed allocation. It
        // has to be malloc, as an owned block is released with free.
        pData = static_cast<BYTE*>(std::malloc(nSize != 0 ? nSize : 1));
        DWORD nRead = 0;
        bResult =
            pData != nullptr && (nSize == 0 || (::ReadFile(hFile, pData, nSize, &nRead, nullptr) && nRead == nSize));
    }
    ::CloseHandle(hFile);
    if (!bResult) {
        std::free(pData);
        return FALSE;
    }
    // Reached only after a complete read, so a failure leaves the block attached before in place.
    Attach(pData, nSize, TRUE);
    return TRUE;
}

void CXTPZipMemFile::Detach(BYTE*& pData, DWORD& nSize)
{
    nSize = static_cast<DWORD>(GetLength());
    pData = CMemFile::Detach();
}
