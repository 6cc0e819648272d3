#pragma once
// Effect files written by hand for the engine and the effect dialog.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/LittleEndianBytes.h"

// The head without a thumbnail, then the engine's body text.
inline std::vector<BYTE> EffectBytes(const std::string& body, int magic = 333888)
{
    LittleEndianBytes bytes;
    bytes.Int(magic).Int(0);
    // The archive string "fx" in its wide form.
    bytes.Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(2).Byte('f').Byte(0).Byte('x').Byte(0);
    bytes.data.insert(bytes.data.end(), body.begin(), body.end());
    return bytes.data;
}

inline const char* InvertBody()
{
    return "kivrana-effect 1\nstep invert\n";
}

inline const char* BrightnessBody()
{
    return "kivrana-effect 1\nstep brightness\nparam Amount -100 100 50\n";
}

inline bool WriteBytes(const std::wstring& path, const std::vector<BYTE>& bytes)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr)
        return false;
    const bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && ok;
}

// A fresh folder under the temporary folder, removed with its files.
class TempFolder
{
public:
    explicit TempFolder(const wchar_t* name)
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_path = std::wstring(temp) + name;
        Clear();
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~TempFolder() { Clear(); }
    std::wstring File(const wchar_t* name) const { return m_path + L"\\" + name; }
    const std::wstring& Path() const { return m_path; }

private:
    void Clear()
    {
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((m_path + L"\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileW((m_path + L"\\" + found.cFileName).c_str());
            } while (FindNextFileW(find, &found));
            FindClose(find);
        }
        RemoveDirectoryW(m_path.c_str());
    }
    std::wstring m_path;
};
