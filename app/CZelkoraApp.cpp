/*
 * Gathers application-wide helpers: per-user registry settings, a byte multiplication table, lists
 * of textures that could not be found, library paths, and command line parsing. Settings calls
 * open the section key, do one read or write and close it again, so no handle outlives a call;
 * readers fall back to the caller's default and writers report FALSE. The missing-texture lists
 * are static and keep growing until they are cleared, and the report is built from whatever they
 * hold at that moment. Command line parsing stores the calling window and item in members and
 * hands back just the file part.
 */
#include "app/CZelkoraApp.h"

#include <cstdint>
#include <cwchar>

#include "app/CUserDiffData.h"

BYTE CZelkoraApp::m_bCompressBitmaps = 0;

namespace {
// Entry [i][j] is i scaled by j/255, rounded down: [128][128] gives 64.25, stored as 64, while j =
// 255 leaves i unchanged.
constexpr MulTable BuildMulTable()
{
    MulTable table{};
    for (int i = 0; i < 256; ++i) {
        for (int j = 0; j < 256; ++j) {
            int v = static_cast<int>(i * (j / 255.0));
            table[i][j] = static_cast<BYTE>(v > 255 ? 255 : v);
        }
    }
    return table;
}
}

// constinit forces the table to be built at compile time, so static initializers elsewhere can use
// it whatever order they run in.
constinit const MulTable g_mul8Table = BuildMulTable();

CFBFLibrary* CZelkoraApp::m_pFBFLibrary = nullptr;
CTextureBank* CZelkoraApp::m_pTextureBank = nullptr;
CTypedPtrMap<CMapStringToPtr, CString, CFontObj*> CZelkoraApp::m_fontCache;
CStringArray CZelkoraApp::m_missingTextures;
CStringArray CZelkoraApp::m_missingTranspTextures;

namespace {

// The trailing backslash matters, since OpenSection appends the section name directly.
const wchar_t kSettingsKey[] = L"Software\\Halvoren\\Quorvix\\";

// The section's key, opened for reading or created for writing; null when
// that fails. The caller closes it.
HKEY OpenSection(LPCTSTR section, bool create)
{
    CString path = CString(kSettingsKey) + section;
    HKEY key = nullptr;
    LONG result = create ? ::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                             KEY_WRITE, nullptr, &key, nullptr)
                         : ::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return result == ERROR_SUCCESS ? key : nullptr;
}

// Linear search that ignores case, so "Oak.jpg" and "oak.JPG" count as one entry and the first
// spelling is kept.
void AddOnce(CStringArray& list, const CString& name)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i].CompareNoCase(name) == 0)
            return;
    list.Add(name);
}

} // namespace

int CZelkoraApp::GetSettingInt(LPCTSTR section, LPCTSTR key, int defaultValue)
{
    HKEY hKey = OpenSection(section, false);
    if (hKey == nullptr)
        return defaultValue;
    DWORD value = 0, type = 0, size = sizeof(value);
    LONG result = ::RegQueryValueExW(hKey, key, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(hKey);
    // A value of another type or size counts as absent, so a number stored as text yields the
    // default.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value))
        return defaultValue;
    // Undoes the cast in WriteSettingInt, so negatives survive: -1 is stored as 0xFFFFFFFF and
    // comes back as -1.
    return static_cast<int>(value);
}

CString CZelkoraApp::GetSettingString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue)
{
    CString fallback(defaultValue != nullptr ? defaultValue : L"");
    HKEY hKey = OpenSection(section, false);
    if (hKey == nullptr)
        return fallback;
    DWORD type = 0, size = 0;
    // With no buffer, this first query reports just the type and the size in bytes, which sets the
    // allocation below.
    LONG result = ::RegQueryValueExW(hKey, key, nullptr, &type, nullptr, &size);
    CString value;
    if (result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        const int chars = static_cast<int>(size / sizeof(wchar_t));
        // The extra character leaves room for a terminator, because registry strings may be stored
        // without one.
        wchar_t* buffer = value.GetBufferSetLength(chars + 1);
        result = ::RegQueryValueExW(hKey, key, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        buffer[chars] = 0;
        // Sets the length at the first null, dropping the stored terminator and the spare
        // character.
        value.ReleaseBuffer();
    } else {
        // Forces the fallback for a value that exists but is not a string.
        result = ERROR_FILE_NOT_FOUND;
    }
    ::RegCloseKey(hKey);
    return result == ERROR_SUCCESS ? value : fallback;
}

BOOL CZelkoraApp::WriteSettingInt(LPCTSTR section, LPCTSTR key, int value)
{
    HKEY hKey = OpenSection(section, true);
    if (hKey == nullptr)
        return FALSE;
    DWORD data = static_cast<DWORD>(value);
    LONG result = ::RegSetValueExW(hKey, key, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
    ::RegCloseKey(hKey);
    return result == ERROR_SUCCESS;
}

BOOL CZelkoraApp::WriteSettingString(LPCTSTR section, LPCTSTR key, LPCTSTR value)
{
    HKEY hKey = OpenSection(section, true);
    if (hKey == nullptr)
        return FALSE;
    CString text(value != nullptr ? value : L"");
    LONG result = ::RegSetValueExW(hKey, key, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                                   static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(hKey);
    return result == ERROR_SUCCESS;
}

void CZelkoraApp::ClearMissingTextures()
{
    m_missingTextures.RemoveAll();
    m_missingTranspTextures.RemoveAll();
}

void CZelkoraApp::AddMissingTexture(const CString& name)
{
    AddOnce(m_missingTextures, name);
}

void CZelkoraApp::AddMissingTranspTexture(const CString& name)
{
    AddOnce(m_missingTranspTextures, name);
}

// Lists one name per line under each heading and skips empty lists, so an empty result means
// nothing was recorded.
CString CZelkoraApp::GetMissingTexturesText()
{
    CString text;
    auto section = [&text](const CStringArray& list, LPCTSTR heading) {
        if (list.IsEmpty())
            return;
        text += heading;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            text += list[i] + L"\r\n";
    };
    section(m_missingTextures, L"Missing Textures:\r\n");
    section(m_missingTranspTextures, L"Missing Transparency Textures:\r\n");
    return text;
}

HBITMAP CZelkoraApp::LoadSkinBitmap(LPCTSTR /*lpszName*/)
{
    return nullptr;
}

CString CZelkoraApp::GetLibraryFolderName(int kind)
{
    static const wchar_t* const kFolders[] = {L"Textures", L"Transp",   L"Styles", L"Objects",
                                              L"Swatches", L"Surface",  L"Bumpmap", L"Colormap",
                                              L"NPR",      L"FBFcache", L"Textures", L"Temp"};
    // Out-of-range kinds fall back to the texture folder, so callers get a usable name for any
    // integer.
    if (kind < 0 || kind >= static_cast<int>(sizeof(kFolders) / sizeof(kFolders[0])))
        return L"Textures";
    return kFolders[kind];
}

// With resolve set, the folder object searches for the file; otherwise the path is simply composed
// in the user folder, which suits a file yet to be written.
CString CZelkoraApp::GetLibraryFilePath(int kind, const CString& name, BOOL resolve)
{
    CUserDiffData folder(L"Pantello", GetLibraryFolderName(kind));
    if (resolve)
        return folder.FindFile(name);
    return folder.GetUserFolder() + L"\\" + name;
}

// Splits "file|window@item", with both numbers in decimal: "a.x|1234@7" returns "a.x" and stores
// window 1234 and item 7. Without "@" the item stays 0, and without "|" both members are cleared,
// so nothing lingers from an earlier call.
CString CZelkoraApp::TakeCommandLine(LPCTSTR commandLine)
{
    CString file(commandLine != nullptr ? commandLine : L"");
    m_hCallerWnd = nullptr;
    m_nCallerItem = 0;
    const int bar = file.Find(L'|');
    if (bar >= 0) {
        CString link = file.Mid(bar + 1);
        file = file.Left(bar);
        const int at = link.Find(L'@');
        if (at >= 0) {
            m_nCallerItem = static_cast<UINT>(std::wcstol(link.Mid(at + 1), nullptr, 10));
            link = link.Left(at);
        }
        // A 32-bit handle value, zero-extended.
        const auto window = static_cast<uint32_t>(std::wcstoll(link, nullptr, 10));
        m_hCallerWnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(window));
    }
    // Compared after the link is cut off, so "NEW|1234" also gives an empty name; the match is
    // case-sensitive.
    if (file == L"NEW")
        file.Empty();
    return file;
}

void CZelkoraApp::RegisterClipboardFormats()
{
    m_nClipFormatObjects = ::RegisterClipboardFormatW(L"RUZOVODODE");
    m_nClipFormatPng = ::RegisterClipboardFormatW(L"PNG");
}

int CZelkoraApp::GetTempFolder(CString& path)
{
    wchar_t buffer[256] = {};
    const DWORD length = ::GetTempPathW(256, buffer);
    // Zero means failure, and a value of 256 or more is the size needed, in which case the buffer
    // holds no usable path.
    if (length == 0 || length >= 256) {
        path = L"C:\\";
        // The path is still filled in here, so zero tells the caller it is the fallback.
        return 0;
    }
    path = buffer;
    return static_cast<int>(length);
}

CString CZelkoraApp::GetTempFolder()
{
    CString path;
    GetTempFolder(path);
    return path;
}
