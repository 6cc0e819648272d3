/*
 * Shared helpers for the image tests: they build small pictures from a colour list, read single
 * pixels back and handle files in a temporary folder. MakeImage, PixelAt and RgbAt use the same
 * address arithmetic and byte order, so a colour written by one is read back unchanged by the
 * others. TempFolder ties the life of its files to its own scope.
 */
#pragma once
#include <windows.h>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/CISImageEx.h"
#include "platform/imagelib/ImgSource.h"

using Rgb = std::array<BYTE, 3>;

// A w x h picture of the given depth (24 or 32) whose pixel (x, y) is colour
// number (x + y) of the list; 32-bit pixels get alpha `alpha`.
inline void MakeImage(CISImageEx& img, int w, int h, int bpp, const std::vector<Rgb>& colours, BYTE alpha = 255)
{
    img.Create(w, h, bpp);
    const int bytes = bpp / 8;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            BYTE* p = img.GetBits() + static_cast<size_t>(y) * img.BytesPerRow() + static_cast<size_t>(x) * bytes;
            // With two colours this gives a diagonal checkerboard: (0, 0) and (1, 1) take colour
            // 0, (1, 0) and (0, 1) colour 1. The list must not be empty.
            const Rgb& c = colours[static_cast<size_t>(x + y) % colours.size()];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            if (bytes == 4)
                p[3] = alpha;
        }
    }
}

// Needs a depth of whole bytes, as m_bpp / 8 is the pixel size; the coordinates are not checked.
inline const BYTE* PixelAt(const CISImageEx& img, int x, int y)
{
    return img.GetBits() + static_cast<size_t>(y) * img.BytesPerRow() + static_cast<size_t>(x) * (img.m_bpp / 8);
}

inline Rgb RgbAt(const CISImageEx& img, int x, int y)
{
    const BYTE* p = PixelAt(img, x, y);
    return {p[0], p[1], p[2]};
}

inline bool Near(const Rgb& a, const Rgb& b, int tolerance)
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(int(a[i]) - int(b[i])) > tolerance)
            return false;
    }
    return true;
}

// A folder of its own under the temporary folder, removed with its files.
class TempFolder
{
public:
    TempFolder()
    {
        wchar_t base[MAX_PATH];
        ::GetTempPathW(MAX_PATH, base);
        wchar_t name[64];
        swprintf(name, 64, L"isx-%lu-%lu", ::GetCurrentProcessId(), ::GetTickCount());
        // The trailing backslash lets File append a bare name.
        m_path = std::wstring(base) + name + L"\\";
        ::CreateDirectoryW(m_path.c_str(), nullptr);
    }
    // Deletes plain files only. RemoveDirectoryW succeeds only on an empty folder, so the files go
    // first and the search handle is closed before it.
    ~TempFolder()
    {
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW((m_path + L"*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    ::DeleteFileW((m_path + data.cFileName).c_str());
            } while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(m_path.c_str());
    }
    std::wstring File(const wchar_t* name) const { return m_path + name; }

private:
    std::wstring m_path;
};

// A file that cannot be opened and an empty file both give an empty vector; PathExists tells them
// apart.
inline std::vector<BYTE> ReadWholeFile(const std::wstring& path)
{
    std::vector<BYTE> out;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return out;
    const DWORD size = ::GetFileSize(file, nullptr);
    out.resize(size);
    DWORD got = 0;
    if (size)
        ::ReadFile(file, out.data(), size, &got, nullptr);
    out.resize(got);
    ::CloseHandle(file);
    return out;
}

inline void WriteWholeFile(const std::wstring& path, const std::vector<BYTE>& bytes)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    if (!bytes.empty())
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    ::CloseHandle(file);
}

inline bool PathExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
