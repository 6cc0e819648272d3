/*
 * Converts a settings file to UTF-16 with a byte order mark. The file is read whole, its encoding
 * is judged by its first bytes, and the converted text is written back under the same name. A file
 * that already has the UTF-16 mark is left alone.
 */
#include "platform/classlib/CProfileFile.h"

#include "platform/classlib/CAtomicFile.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr BYTE kUtf16Mark[2] = {0xFF, 0xFE};
constexpr BYTE kUtf8Mark[3] = {0xEF, 0xBB, 0xBF};
// Settings files are small; a larger one is left in the form it has.
constexpr LONGLONG kMaxConverted = 16 * 1024 * 1024;

// A bare name such as app.ini is placed in the Windows folder, where the Windows profile functions
// also look for it. A name with any separator is used as it stands.
std::wstring FullName(LPCWSTR lpszFileName)
{
    if (std::wcschr(lpszFileName, L'\\') != nullptr || std::wcschr(lpszFileName, L'/') != nullptr)
        return lpszFileName;
    WCHAR szFolder[MAX_PATH] = {};
    const UINT n = ::GetWindowsDirectoryW(szFolder, MAX_PATH);
    // A result of MAX_PATH or more is the buffer size needed, not a length written.
    if (n == 0 || n >= MAX_PATH)
        return lpszFileName;
    return std::wstring(szFolder) + L"\\" + lpszFileName;
}

} // namespace

BOOL CProfileFile::MakeUnicode(LPCWSTR lpszFileName)
{
    if (lpszFileName == nullptr || *lpszFileName == 0)
        return FALSE;
    const std::wstring strPath = FullName(lpszFileName);
    std::vector<BYTE> bytes;
    HANDLE hFile = ::CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile != INVALID_HANDLE_VALUE) {
        LARGE_INTEGER size = {};
        // The limit also keeps the size within the DWORD and int casts further down.
        BOOL bRead = ::GetFileSizeEx(hFile, &size) && size.QuadPart <= kMaxConverted;
        if (bRead) {
            bytes.resize(static_cast<size_t>(size.QuadPart));
            DWORD nRead = 0;
            bRead =
                bytes.empty() || (::ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nRead, nullptr) &&
                                  nRead == bytes.size());
        }
        ::CloseHandle(hFile);
        if (!bRead)
            return FALSE;
    } else if (::GetLastError() != ERROR_FILE_NOT_FOUND) {
        // A missing file goes on as an empty one and ends up holding just the mark. Other errors
        // stop here, so that a file which exists but cannot be opened is not replaced.
        return FALSE;
    }
    if (bytes.size() >= 2 && bytes[0] == kUtf16Mark[0] && bytes[1] == kUtf16Mark[1])
        return TRUE;

    // Text without a mark is taken to be in the system's ANSI code page.
    UINT nCodePage = CP_ACP;
    size_t nSkip = 0;
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), kUtf8Mark, 3) == 0) {
        nCodePage = CP_UTF8;
        nSkip = 3;
    }
    const char* pText = reinterpret_cast<const char*>(bytes.data()) + nSkip;
    const int nText = static_cast<int>(bytes.size() - nSkip);
    // This first call just counts characters. Empty input skips it, because MultiByteToWideChar
    // rejects a length of 0.
    const int nChars = nText > 0 ? ::MultiByteToWideChar(nCodePage, 0, pText, nText, nullptr, 0) : 0;
    // Two bytes for the mark, then two per UTF-16 unit: a UTF-8 mark followed by "ab" is 5 bytes
    // and becomes 2 + 2 * 2 = 6.
    std::vector<BYTE> converted(2 + static_cast<size_t>(nChars) * sizeof(WCHAR));
    converted[0] = kUtf16Mark[0];
    converted[1] = kUtf16Mark[1];
    if (nChars > 0)
        ::MultiByteToWideChar(nCodePage, 0, pText, nText, reinterpret_cast<LPWSTR>(converted.data() + 2), nChars);
    return CAtomicFile::Write(strPath.c_str(), converted.data(), static_cast<DWORD>(converted.size()));
}
