#include <gtest/gtest.h>

#include <shlwapi.h>

#include <string>

#include "platform/classlib/CString.h"
#include "tests/toolkit/foundation/FoundationTestResource.h"
#include "toolkit/foundation/DAVUrlLocator.h"

namespace {

CString ExePath()
{
    WCHAR szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    return szPath;
}

CString ExeFolder()
{
    CString strPath = ExePath();
    // Cuts before the last backslash, so callers add their own separator.
    return strPath.Left(strPath.ReverseFind(L'\\'));
}

// A type or name as text: "#n" for integer identifiers, "-" for none.
CString Id(LPCWSTR lpsz)
{
    if (lpsz == nullptr)
        return L"-";
    // An integer identifier is a number below 0x10000 held in a pointer, so it must not be read as
    // a string.
    if (IS_INTRESOURCE(lpsz)) {
        CString s;
        s.Format(L"#%u", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(lpsz)));
        return s;
    }
    return lpsz;
}

// All of a stream's bytes from its current position.
std::string ReadAll(IStream* pStream)
{
    std::string bytes;
    char buffer[64];
    ULONG nRead = 0;
    // S_FALSE also counts as success, so the end of the stream is told by a count of zero and not
    // by the result code.
    while (SUCCEEDED(pStream->Read(buffer, sizeof(buffer), &nRead)) && nRead > 0)
        bytes.append(buffer, nRead);
    return bytes;
}

// Runs both steps and returns the code of the first that fails, leaving bytes unchanged in that
// case.
HRESULT OpenUrl(LPCWSTR lpszUrl, std::string& bytes, LPCWSTR lpszDefaultType = nullptr)
{
    DAV_URL_LOCATOR locator;
    // ParseUrl takes the address of the default type, so having no default is a null address and
    // not the address of a null string.
    HRESULT hr = ParseUrl(lpszUrl, &locator, lpszDefaultType != nullptr ? &lpszDefaultType : nullptr);
    if (FAILED(hr))
        return hr;
    IStream* pStream = nullptr;
    hr = OpenStream(&locator, &pStream);
    if (SUCCEEDED(hr)) {
        bytes = ReadAll(pStream);
        pStream->Release();
    }
    return hr;
}

} // namespace

TEST(DAVUrlLocatorTest, ReferencesAreParsedIntoLocators)
{
    struct Case
    {
        CString strUrl;
        HRESULT hr;
        // 1 for a resource in a module, 0 for a file on disk.
        int nKind;
        CString strPath;
        const wchar_t* pszType;
        const wchar_t* pszName;
    };
    const CString strExe = ExePath();
    const CString strFolder = ExeFolder();
    // 300 characters are already more than MAX_PATH, 260, before the folder is put in front.
    const CString strLong(L'a', 300);
    // These sit on the length limits: a type of 49 characters passes and 50 overflow, while a lone
    // name passes with 48 and overflows with 49.
    const CString strType49(L't', 49);
    const CString strName48(L'n', 48);
    // A resource reference is module, type and name, and the earlier parts may be left out. A "."
    // stands for the executable. A name without a type takes it from its extension, so logo.png
    // gives PNG, while #615 gives none. Digits become integer identifiers with or without "#", so
    // 10/615 gives #10 and #615.
    const Case cases[] = {
        {L"res://./PNG/#101", S_OK, 1, strExe, L"PNG", L"#101"},
        {L"res://logo.png", S_OK, 1, strExe, L"PNG", L"logo.png"},
        {L"res://#615", S_OK, 1, strExe, L"-", L"#615"},
        {L"res://./10/615", S_OK, 1, strExe, L"#10", L"#615"},
        {L"res://./Main", S_OK, 1, strExe, L"-", L"Main"},
        {L"res://Extras\\plugin.dll/PNG/7", S_OK, 1, strFolder + L"\\Extras\\plugin.dll", L"PNG", L"#7"},
        {L"res://sub\\logo.png", HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), 1, L"", L"-", L"-"},
        {L"res://./" + strType49 + L"/x", S_OK, 1, strExe, strType49, L"x"},
        {L"res://./" + strType49 + L"t/x", HRESULT_FROM_WIN32(ERROR_BUFFER_OVERFLOW), 1, strExe, L"-", L"x"},
        {L"res://" + strName48, S_OK, 1, strExe, L"-", strName48},
        {L"res://" + strName48 + L"n", HRESULT_FROM_WIN32(ERROR_BUFFER_OVERFLOW), 1, strExe, L"-", L"-"},
        {L"file://images\\a.png", S_OK, 0, strFolder + L"\\images\\a.png", L"-", L"-"},
        {L"images\\a.png", S_OK, 0, strFolder + L"\\images\\a.png", L"-", L"-"},
        {L"C:\\abs\\b.png", S_OK, 0, L"C:\\abs\\b.png", L"-", L"-"},
        {strLong, HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE), 0, L"", L"-", L"-"},
    };
    for (const Case& c : cases) {
        DAV_URL_LOCATOR locator;
        HRESULT hr = ParseUrl(c.strUrl, &locator, nullptr);
        SCOPED_TRACE(CStringA(c.strUrl).GetString());
        EXPECT_EQ(hr, c.hr);
        // Rows that expect a failure check the code alone; their path, type and name are not
        // compared.
        if (FAILED(hr))
            continue;
        EXPECT_EQ(locator.nKind, c.nKind);
        // Compared without case, as Windows treats paths.
        EXPECT_EQ(CString(locator.szPath).CompareNoCase(c.strPath), 0) << CStringA(locator.szPath).GetString();
        EXPECT_EQ(Id(locator.lpszType), c.pszType);
        EXPECT_EQ(Id(locator.lpszName), c.pszName);
    }
    DAV_URL_LOCATOR locator;
    EXPECT_EQ(ParseUrl(nullptr, &locator, nullptr), E_POINTER);
    EXPECT_EQ(ParseUrl(L"x", nullptr, nullptr), E_POINTER);
    // Supplies the type that the same reference lacked in the table above.
    LPCWSTR lpszDefault = RT_RCDATA;
    ASSERT_EQ(ParseUrl(L"res://#615", &locator, &lpszDefault), S_OK);
    // Compares pointers, which works because RT_RCDATA is an integer identifier and not a string.
    EXPECT_EQ(locator.lpszType, RT_RCDATA);
}

TEST(DAVUrlLocatorTest, ResourcesOpenAsReadOnlyStreams)
{
    struct Case
    {
        const wchar_t* pszUrl;
        LPCWSTR lpszDefaultType;
        std::string bytes;
    };
    // RT_RCDATA is type 10, so the 10/615 row and the row with a default type name the same
    // resource by different routes.
    const Case cases[] = {
        {L"res://./PNG/#101", nullptr, std::string("\x89PNG\r\n\x1A\n", 8)},
        {L"res://./PNG/101", nullptr, std::string("\x89PNG\r\n\x1A\n", 8)},
        {L"res://logo.png", nullptr, "logo"},
        {L"res://#615", nullptr, "x"}, // the type holding the name is found
        {L"res://./10/615", nullptr, "x"},
        {L"res://./PNG/#615", nullptr, "x"}, // not under the type given: found anyway
        {L"res://#615", RT_RCDATA, "x"},
    };
    for (const Case& c : cases) {
        std::string bytes;
        EXPECT_EQ(OpenUrl(c.pszUrl, bytes, c.lpszDefaultType), S_OK) << CStringA(c.pszUrl).GetString();
        EXPECT_EQ(bytes, c.bytes) << CStringA(c.pszUrl).GetString();
    }
    std::string bytes;
    // The wider search by name still fails when no type holds that name.
    EXPECT_TRUE(FAILED(OpenUrl(L"res://./PNG/#999", bytes)));
    EXPECT_TRUE(FAILED(OpenUrl(L"res://NoSuchModule.dll/PNG/1", bytes)));
    DAV_URL_LOCATOR locator = {};
    // Neither 0 for a file nor 1 for a resource, so it is refused before anything is opened.
    locator.nKind = 5;
    IStream* pStream = nullptr;
    EXPECT_EQ(OpenStream(&locator, &pStream), E_INVALIDARG);
}

TEST(DAVUrlLocatorTest, WritingIsRefused)
{
    DAV_URL_LOCATOR locator;
    ASSERT_EQ(ParseUrl(L"res://./PNG/#101", &locator, nullptr), S_OK);
    IStream* pStream = nullptr;
    ASSERT_EQ(OpenStream(&locator, &pStream), S_OK);
    ULONG nWritten = 0;
    // The four calls that could change the stream or its commit state give the same refusal.
    EXPECT_EQ(pStream->Write("ab", 2, &nWritten), E_ACCESSDENIED);
    EXPECT_EQ(pStream->SetSize(ULARGE_INTEGER{}), E_ACCESSDENIED);
    EXPECT_EQ(pStream->Commit(0), E_ACCESSDENIED);
    EXPECT_EQ(pStream->Revert(), E_ACCESSDENIED);

    LARGE_INTEGER move = {};
    // Skips the first four of the resource's eight bytes, so the read below returns the last four
    // and leaves the position at the end.
    move.QuadPart = 4;
    ULARGE_INTEGER pos = {};
    EXPECT_EQ(pStream->Seek(move, STREAM_SEEK_SET, &pos), S_OK);
    EXPECT_EQ(ReadAll(pStream), std::string("\r\n\x1A\n", 4));
    STATSTG stat = {};
    EXPECT_EQ(pStream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 8u);

    // Asked again for its stream interface, it stays read-only.
    IStream* pAgain = nullptr;
    ASSERT_EQ(pStream->QueryInterface(IID_IStream, reinterpret_cast<void**>(&pAgain)), S_OK);
    // The same pointer comes back, so asking for the interface does not lead to another stream
    // object that would accept a write.
    EXPECT_EQ(pAgain, pStream);
    EXPECT_EQ(pAgain->Write("ab", 2, &nWritten), E_ACCESSDENIED);
    // Balances the reference added by QueryInterface; the stream is still used below.
    pAgain->Release();

    IStream* pClone = nullptr;
    // The original was read to byte 8 of 8, so a clone at the same position has nothing left to
    // deliver.
    ASSERT_EQ(pStream->Clone(&pClone), S_OK);
    EXPECT_EQ(pClone->Write("ab", 2, &nWritten), E_ACCESSDENIED);
    EXPECT_EQ(ReadAll(pClone), ""); // the clone stands where the original stood
    pClone->Release();
    EXPECT_EQ(pStream->Clone(nullptr), E_POINTER);
    pStream->Release();
}

TEST(DAVUrlLocatorTest, FilesBesideTheExecutable)
{
    // Removed again at the end, after both files, because RemoveDirectory takes only an empty
    // folder.
    const CString strFolder = ExeFolder() + L"\\LocatorImages";
    ::CreateDirectoryW(strFolder, nullptr);
    const CString strFile = strFolder + L"\\a.png";
    const CString strEmpty = strFolder + L"\\empty.png";
    // Share mode 0 keeps other opens out while this handle lives, so it has to be closed before
    // OpenUrl reads the file.
    HANDLE hFile = ::CreateFileW(strFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD nWritten = 0;
    ::WriteFile(hFile, "image", 5, &nWritten, nullptr);
    ::CloseHandle(hFile);
    ::CloseHandle(::CreateFileW(strEmpty, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

    // With and without the scheme, the path leads to the same file beside the executable.
    for (const wchar_t* pszUrl : {L"file://LocatorImages\\a.png", L"LocatorImages\\a.png"}) {
        std::string bytes;
        EXPECT_EQ(OpenUrl(pszUrl, bytes), S_OK);
        EXPECT_EQ(bytes, "image");
    }
    std::string bytes;
    // An empty file fails with a code of its own, different from that of a missing one.
    EXPECT_EQ(OpenUrl(L"LocatorImages\\empty.png", bytes), HRESULT_FROM_WIN32(4306));
    EXPECT_EQ(OpenUrl(L"LocatorImages\\missing.png", bytes), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));

    ::DeleteFileW(strFile);
    ::DeleteFileW(strEmpty);
    ::RemoveDirectoryW(strFolder);
}
