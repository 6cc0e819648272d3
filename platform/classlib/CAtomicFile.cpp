/*
 * Derives a temporary path beside the target, and on Commit flushes that file and renames it over
 * the target. The first Commit or Abandon sets m_bDone and settles the outcome, so the
 * destructor's Abandon cleans up only when neither has run. Write and Copy rely on this when they
 * return early.
 */
#include "platform/classlib/CAtomicFile.h"

namespace {

CString FullPath(LPCWSTR lpszPath)
{
    WCHAR szFull[MAX_PATH] = {};
    const DWORD n = ::GetFullPathNameW(lpszPath, MAX_PATH, szFull, nullptr);
    // GetFullPathNameW returns 0 on failure and the needed size when the buffer is too short; in
    // both cases the path is kept as given.
    return n != 0 && n < MAX_PATH ? CString(szFull) : CString(lpszPath);
}

} // namespace

CAtomicFile::CAtomicFile(LPCWSTR lpszTarget, BOOL bKeepExtension)
    : m_strTarget(FullPath(lpszTarget != nullptr ? lpszTarget : L""))
{
    // A device or pipe is written as it is: there is nothing to rename over.
    if (m_strTarget.Left(4) == L"\\\\.\\") {
        m_strTemp = m_strTarget;
        m_bDevice = TRUE;
        return;
    }
    const int nBack = m_strTarget.ReverseFind(L'\\');
    const int nForward = m_strTarget.ReverseFind(L'/');
    const int nSlash = nBack > nForward ? nBack : nForward;
    const CString strName = m_strTarget.Mid(nSlash + 1);
    const int nDot = strName.ReverseFind(L'.');
    // A dot at position 0, as in ".profile", does not count as the start of an extension.
    const bool bSplit = bKeepExtension && nDot > 0;
    // One name per target and process: a leftover of a crash is simply overwritten.
    CString strProcess;
    strProcess.Format(L".%lx", ::GetCurrentProcessId());
    // For clip.mp4 and process id 0x1a2c the name is ~clip.mp4.1a2c.tmp, or ~clip.1a2c.mp4 when
    // split.
    m_strTemp = m_strTarget.Left(nSlash + 1) + L"~" + (bSplit ? strName.Left(nDot) : strName) + strProcess +
                (bSplit ? strName.Mid(nDot) : CString(L".tmp"));
}

CAtomicFile::~CAtomicFile()
{
    Abandon();
}

BOOL CAtomicFile::Commit()
{
    if (m_bDone)
        return FALSE;
    m_bDone = TRUE;
    if (m_bDevice)
        return TRUE;
    // Sharing mode 0 makes this fail while the writer still has the file open, and
    // FlushFileBuffers needs the write access.
    HANDLE hFile = ::CreateFileW(m_strTemp, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BOOL bDone = hFile != INVALID_HANDLE_VALUE && ::FlushFileBuffers(hFile);
    // The error is read before CloseHandle and later calls can replace it.
    if (!bDone)
        m_nError = ::GetLastError();
    if (hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(hFile);
    // A read-only target is refused as Windows does; Wine would replace it.
    const DWORD nAttributes = ::GetFileAttributesW(m_strTarget);
    if (bDone && nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        m_nError = ERROR_ACCESS_DENIED;
        bDone = FALSE;
    }
    if (bDone && !::MoveFileExW(m_strTemp, m_strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        m_nError = ::GetLastError();
        bDone = FALSE;
    }
    if (!bDone)
        ::DeleteFileW(m_strTemp);
    return bDone;
}

void CAtomicFile::Abandon()
{
    if (m_bDone)
        return;
    m_bDone = TRUE;
    if (!m_bDevice)
        ::DeleteFileW(m_strTemp);
}

BOOL CAtomicFile::Write(LPCWSTR lpszTarget, const void* pData, DWORD nBytes)
{
    CAtomicFile file(lpszTarget);
    HANDLE hFile =
        ::CreateFileW(file.GetWritingPath(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD nWritten = 0;
    // Zero bytes skip WriteFile and leave nWritten at 0, which matches nBytes, so an empty file
    // counts as written.
    const BOOL bWritten = (nBytes == 0 || ::WriteFile(hFile, pData, nBytes, &nWritten, nullptr)) && nWritten == nBytes;
    ::CloseHandle(hFile);
    return bWritten && file.Commit();
}

BOOL CAtomicFile::Copy(LPCWSTR lpszSource, LPCWSTR lpszTarget)
{
    CAtomicFile file(lpszTarget);
    return ::CopyFileW(lpszSource, file.GetWritingPath(), FALSE) && file.Commit();
}
