/*
 * Reads and writes single registry values, each call opening its section's key and closing it
 * again, so nothing is cached. Reads don't create a section. Failures aren't reported in detail: a
 * read gives its default and a write gives FALSE.
 */
#include "core/CSettings.h"

namespace {

// The section's key, opened for reading or created for writing; null when
// that fails. The caller closes it.
HKEY OpenSection(LPCTSTR section, bool create)
{
    CString path = CString(CSettings::kKey) + section;
    HKEY key = nullptr;
    LONG result = create ? ::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                             nullptr, &key, nullptr)
                         : ::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return result == ERROR_SUCCESS ? key : nullptr;
}

} // namespace

int CSettings::GetInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    HKEY hKey = OpenSection(section, false);
    if (hKey == nullptr)
        return defaultValue;
    DWORD value = 0, type = 0, size = sizeof(value);
    LONG result = ::RegQueryValueExW(hKey, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(hKey);
    // The type is checked as well as the size, since another type can also hold four bytes.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value))
        return defaultValue;
    return static_cast<int>(value);
}

CString CSettings::GetString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    CString fallback(defaultValue != nullptr ? defaultValue : L"");
    HKEY hKey = OpenSection(section, false);
    if (hKey == nullptr)
        return fallback;
    DWORD type = 0, size = 0;
    // The first query asks only for the size in bytes, terminator included if one was stored:
    // "abc" usually gives 8, so chars is 4.
    LONG result = ::RegQueryValueExW(hKey, entry, nullptr, &type, nullptr, &size);
    CString value;
    if (result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        const int chars = static_cast<int>(size / sizeof(wchar_t));
        // Registry text may lack its terminator, so one extra character is reserved and set to
        // null below. ReleaseBuffer then shortens the string to the first null.
        wchar_t* buffer = value.GetBufferSetLength(chars + 1);
        result = ::RegQueryValueExW(hKey, entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        buffer[chars] = 0;
        value.ReleaseBuffer();
    } else {
        result = ERROR_FILE_NOT_FOUND;
    }
    ::RegCloseKey(hKey);
    return result == ERROR_SUCCESS ? value : fallback;
}

BOOL CSettings::WriteInt(LPCTSTR section, LPCTSTR entry, int value)
{
    HKEY hKey = OpenSection(section, true);
    if (hKey == nullptr)
        return FALSE;
    // The cast back in GetInt restores negative numbers: -1 is stored as 0xFFFFFFFF.
    DWORD data = static_cast<DWORD>(value);
    LONG result = ::RegSetValueExW(hKey, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
    ::RegCloseKey(hKey);
    return result == ERROR_SUCCESS;
}

BOOL CSettings::WriteString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    HKEY hKey = OpenSection(section, true);
    if (hKey == nullptr)
        return FALSE;
    CString text(value != nullptr ? value : L"");
    // The size is in bytes and counts the terminator, so "abc" is written as 8. A null value
    // stores an empty string and doesn't delete the entry.
    LONG result = ::RegSetValueExW(hKey, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                                   static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(hKey);
    return result == ERROR_SUCCESS;
}
