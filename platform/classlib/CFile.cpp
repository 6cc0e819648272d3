/*
 * Wraps a Win32 file handle with opening, positioned reading and writing, and path helpers. Open
 * turns the flag bits into CreateFileW arguments and reports failure by its return value, while
 * the constructor that takes a name and most later operations throw a file exception instead.
 * m_bCloseOnDelete records whether the destructor owns the handle, and m_strFileName supplies the
 * name for errors.
 */
#include "platform/classlib/CFile.h"

#include "platform/classlib/CFileException.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE) {}

// An adopted handle stays the caller's to close unless Close or Abort is called; the destructor
// leaves it alone.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE)
{
    // Open fills this local object, and its values are copied into the exception thrown, so
    // nothing points to the local after unwinding.
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete) {
        // A destructor must not throw: a failing close is dropped.
        ::CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (pError != nullptr) {
        pError->m_cause = CFileException::none;
        pError->m_lOsError = 0;
        pError->m_strFileName = lpszFileName;
    }
    m_bCloseOnDelete = FALSE;
    m_hFile = INVALID_HANDLE_VALUE;

    WCHAR fullPath[MAX_PATH * 4];
    DWORD n = ::GetFullPathNameW(lpszFileName, MAX_PATH * 4, fullPath, nullptr);
    // GetFullPathNameW returns 0 on failure and the needed size when the buffer is too small;
    // either way the name is kept as given. This copy serves messages and GetFileName, while
    // CreateFileW below receives the original argument.
    m_strFileName = (n > 0 && n < MAX_PATH * 4) ? fullPath : lpszFileName;

    DWORD access = 0;
    // The two lowest bits select the access; a value that is neither modeRead nor modeWrite opens
    // for both.
    switch (nOpenFlags & 3) {
    case modeRead:
        access = GENERIC_READ;
        break;
    case modeWrite:
        access = GENERIC_WRITE;
        break;
    default:
        access = GENERIC_READ | GENERIC_WRITE;
        break;
    }
    DWORD share = 0;
    // These flags say what others are denied, whereas Windows wants what they are allowed, so
    // denying writes becomes FILE_SHARE_READ.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite:
        share = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        share = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    // Without a recognised sharing flag the file is opened exclusively.
    default:
        share = 0;
        break;
    }
    // Child processes can inherit the handle unless modeNoInherit is given.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, (nOpenFlags & modeNoInherit) == 0};
    DWORD creation = OPEN_EXISTING;
    // modeCreate alone empties an existing file; adding modeNoTruncate keeps its contents and
    // creates the file only when it is absent. Without modeCreate the file must exist.
    if (nOpenFlags & modeCreate)
        creation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffer)
        attributes |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        attributes |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        attributes |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        attributes |= FILE_FLAG_SEQUENTIAL_SCAN;

    HANDLE h = ::CreateFileW(lpszFileName, access, share, &sa, creation, attributes, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (pError != nullptr) {
            // The error code is read first, before another call can overwrite it, and then mapped
            // to a library cause.
            pError->m_lOsError = static_cast<LONG>(::GetLastError());
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
        }
        return FALSE;
    }
    m_hFile = h;
    // Set only after success, so the destructor closes just the handles that Open obtained.
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero = {};
    LARGE_INTEGER pos = {};
    // Moving by zero from the current position changes nothing but returns where the pointer
    // stands.
    if (!::SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(pos.QuadPart);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER off;
    off.QuadPart = lOff;
    LARGE_INTEGER pos = {};
    // Any nFrom other than begin or end counts as relative to the current position. Seeking -10
    // from the end of a 100-byte file gives 90.
    DWORD method = nFrom == begin ? FILE_BEGIN : (nFrom == end ? FILE_END : FILE_CURRENT);
    if (!::SetFilePointerEx(m_hFile, off, &pos, method))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(pos.QuadPart);
}

// Cuts or extends the file, leaving the file pointer at the new end. SetEndOfFile works at the
// current position, so the seek must come first.
void CFile::SetLength(ULONGLONG dwNewLen)
{
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!::SetEndOfFile(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(m_hFile, &size))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(size.QuadPart);
}

// Returns fewer bytes than asked near the end of the file and 0 at the end; neither is an error.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    DWORD nRead = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &nRead, nullptr))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD nWritten = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &nWritten, nullptr))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    // A write can succeed yet store only part of the data; that is reported as a full disk, with
    // -1 because Windows supplied no error code.
    if (nWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    if (!::FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

void CFile::Close()
{
    BOOL ok = TRUE;
    if (m_hFile != INVALID_HANDLE_VALUE)
        ok = ::CloseHandle(m_hFile);
    // The members are reset before any throw, so even after a failed close the destructor will not
    // close the handle again.
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (!ok)
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), nullptr);
}

// Closes like Close but ignores failure, which suits cleanup while another error is being handled.
void CFile::Abort()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CString CFile::GetFileName() const
{
    int i = m_strFileName.FindOneOf(L"\\/:");
    if (i < 0)
        return m_strFileName;
    int last = -1;
    // Finds the last separator of any kind: for "C:\a\b.txt" last ends as 4, and Mid(5) gives
    // "b.txt". A path ending in a separator gives an empty name.
    for (int k = 0; k < m_strFileName.GetLength(); ++k) {
        wchar_t c = m_strFileName[k];
        if (c == L'\\' || c == L'/' || c == L':')
            last = k;
    }
    return m_strFileName.Mid(last + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    // Only the last extension goes: "a.tar.gz" becomes "a.tar", and ".txt" becomes empty.
    return dot >= 0 ? name.Left(dot) : name;
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!::DeleteFileW(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszFileName);
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    // Fails, and so throws, when the new name already exists; the exception carries the old name.
    if (!::MoveFileW(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszOldName);
}
