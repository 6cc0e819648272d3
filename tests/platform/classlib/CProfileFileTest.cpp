/*
 * Checks that profile settings keep text outside the code page, whatever encoding the INI file
 * started with. For each starting file the test reads an old value, writes new ones through the
 * application object, and reads both back. The file must end up as UTF-16 without losing what it
 * held before.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/classlib/CProfileFile.h"
#include "platform/classlib/classlib_framework.h"

namespace {

// An application whose settings go to an INI file (no registry key).
class IniProbeApp : public CWinApp
{
public:
    explicit IniProbeApp(const std::wstring& strFile) : CWinApp(L"IniProbe")
    {
        // The old name is freed before a copy made by _wcsdup, which also comes from malloc, takes
        // its place. A full path is needed, since Windows looks for a bare INI name in its own
        // directory.
        std::free(const_cast<LPTSTR>(m_pszProfileName));
        m_pszProfileName = _wcsdup(strFile.c_str());
    }
};

std::wstring TempIni()
{
    WCHAR szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    return std::wstring(szTemp) + L"PantelloProfileFile.ini";
}

// ASSERT_NE requires a function returning void, and its failure ends this helper but not the test
// that called it.
void WriteBytes(const std::wstring& strFile, const std::string& bytes)
{
    HANDLE hFile = ::CreateFileW(strFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    DWORD nWritten = 0;
    ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr);
    ::CloseHandle(hFile);
}

std::string ReadBytes(const std::wstring& strFile)
{
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, strFile.c_str()); // flush the cache
    HANDLE hFile = ::CreateFileW(strFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // A missing file reads as no bytes.
    if (hFile == INVALID_HANDLE_VALUE)
        return {};
    char buffer[4096] = {};
    DWORD nRead = 0;
    ::ReadFile(hFile, buffer, sizeof(buffer), &nRead, nullptr);
    ::CloseHandle(hFile);
    // The length is passed on because UTF-16 text contains zero bytes, at which a plain C string
    // would end.
    return std::string(buffer, nRead);
}

} // namespace

TEST(CProfileFile, TextOutsideTheCodePageSurvivesAndOldFilesStillRead)
{
    const std::wstring strFile = TempIni();
    // Two Chinese characters, an emoji that takes two UTF-16 units, and an accented letter.
    const wchar_t* const pszNew = L"\u6f22\u5b57 \U0001F600 \u00e9";
    struct Case
    {
        const char* pszName;
        bool bExists;
        std::string bytes;
        // Empty where the starting file holds no such value.
        const wchar_t* pszOld; // the value "Old" of [Disk] before the write
    } cases[] = {
        {"missing file", false, "", L""},
        {"empty file", true, "", L""},
        {"8-bit file", true, "[Disk]\r\nOld=plain text\r\n", L"plain text"},
        {"UTF-8 file", true, "\xEF\xBB\xBF[Disk]\r\nOld=\xE6\xBC\xA2\xE5\xAD\x97\r\n", L"\u6f22\u5b57"},
        {"UTF-16 file", true, std::string("\xFF\xFE[\0D\0i\0s\0k\0]\0\r\0\n\0O\0l\0d\0=\0x\0\r\0\n\0", 30), L"x"},
    };
    for (const Case& c : cases) {
        ::DeleteFileW(strFile.c_str());
        if (c.bExists)
            WriteBytes(strFile, c.bytes);
        IniProbeApp app(strFile);
        // Read before the first write, while the file still has its starting encoding.
        EXPECT_EQ(app.GetProfileString(L"Disk", L"Old", L""), c.pszOld) << c.pszName;
        EXPECT_TRUE(app.WriteProfileString(L"Disk", L"New", pszNew)) << c.pszName;
        EXPECT_TRUE(app.WriteProfileInt(L"Disk", L"Count", 7)) << c.pszName;
        EXPECT_EQ(app.GetProfileString(L"Disk", L"New", L""), pszNew) << c.pszName;
        // The old value is read again, because the writes may have converted the file around it.
        EXPECT_EQ(app.GetProfileString(L"Disk", L"Old", L""), c.pszOld) << c.pszName;
        EXPECT_EQ(static_cast<int>(app.GetProfileInt(L"Disk", L"Count", 0)), 7) << c.pszName;
        // FF FE is the byte order mark of little-endian UTF-16, expected here for every starting
        // file.
        EXPECT_EQ(ReadBytes(strFile).substr(0, 2), "\xFF\xFE") << c.pszName;
    }
    ::DeleteFileW(strFile.c_str());
    // An empty file name is refused.
    EXPECT_FALSE(CProfileFile::MakeUnicode(L""));
}
