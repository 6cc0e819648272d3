#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"

// The program's registry settings: HKEY_CURRENT_USER\Software\Halvoren\Quorvix
// \<section>, values by entry name. A read gives the default when the value
// is absent or of another type; a write creates the section.
class CSettings
{
public:
    static int GetInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    static CString GetString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue);
    static BOOL WriteInt(LPCTSTR section, LPCTSTR entry, int value);
    static BOOL WriteString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);

    // The program's key below HKEY_CURRENT_USER, with its trailing backslash.
    static constexpr const wchar_t* kKey = L"Software\\Halvoren\\Quorvix\\";
};
