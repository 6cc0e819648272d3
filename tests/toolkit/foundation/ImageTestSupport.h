#pragma once
#include <windows.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/classlib/CString.h"
#include "tests/support/TestDib.h"

// Straight blue, green, red, alpha of one pixel.
struct TestPixel
{
    BYTE b, g, r, a;
};

// A little-endian 32-bit value.
inline std::vector<BYTE> Le32(DWORD n)
{
    return {BYTE(n), BYTE(n >> 8), BYTE(n >> 16), BYTE(n >> 24)};
}

inline void Append(std::vector<BYTE>& bytes, const std::vector<BYTE>& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The archive record of a w x 1 32-bit DIB with the given pixels: header
// length, the 40-byte header, three colour entries, pixel bytes, pixels.
inline std::vector<BYTE> AlphaRecord(const std::vector<TestPixel>& pixels)
{
    std::vector<BYTE> bytes = Le32(52);
    const DWORD w = static_cast<DWORD>(pixels.size());
    for (DWORD n : std::initializer_list<DWORD>{40, w, 1})
        Append(bytes, Le32(n));
    Append(bytes, {1, 0, 32, 0}); // planes, bit count
    for (DWORD n : std::initializer_list<DWORD>{BI_RGB, w * 4, 0, 0, 0, 0})
        Append(bytes, Le32(n));
    bytes.resize(bytes.size() + 12, 0); // three colour entries
    Append(bytes, Le32(w * 4));
    for (const TestPixel& p : pixels)
        Append(bytes, {p.b, p.g, p.r, p.a});
    return bytes;
}

// A bottom-up 32-bit section of w x h; f(x, y) gives the pixel at x, y
// counted from the top.
inline HBITMAP MakeAlphaBitmap(int w, int h, const std::function<TestPixel(int x, int y)>& f)
{
    BITMAPINFO bmi = TestDibInfo(w, h);
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    TestPixel* p = static_cast<TestPixel*>(pBits);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            p[(h - 1 - y) * w + x] = f(x, y);
    return hBitmap;
}

inline HBITMAP MakeSolidAlphaBitmap(int w, int h, TestPixel pixel)
{
    return MakeAlphaBitmap(w, h, [pixel](int, int) { return pixel; });
}

// An icon without per-pixel alpha: f(x, y) gives the colour, or -1 for a
// transparent pixel.
inline HICON MakeMaskedIcon(int w, int h, const std::function<COLORREF(int x, int y)>& f)
{
    const int nMaskStride = ((w + 15) / 16) * 2;
    std::vector<BYTE> mask(static_cast<size_t>(nMaskStride) * h, 0);
    std::vector<DWORD> colour(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const COLORREF clr = f(x, y);
            if (clr == COLORREF(-1))
                mask[y * nMaskStride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            else
                colour[y * w + x] = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
        }
    }
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hbmColor = ::CreateCompatibleBitmap(hScreen, w, h);
    BITMAPINFO bmi = TestDibInfo(w, -h);
    ::SetDIBits(hScreen, hbmColor, 0, h, colour.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    HBITMAP hbmMask = ::CreateBitmap(w, h, 1, 1, mask.data());
    ICONINFO info = {TRUE, 0, 0, hbmMask, hbmColor};
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hbmColor);
    ::DeleteObject(hbmMask);
    return hIcon;
}

// The 32-bit pixels of a bitmap, top row first.
inline std::vector<TestPixel> ReadBitmapPixels(HBITMAP hBitmap)
{
    BITMAP bm = {};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    const int h = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    std::vector<TestPixel> pixels(static_cast<size_t>(bm.bmWidth) * h);
    BITMAPINFO bmi = TestDibInfo(bm.bmWidth, -h);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ::GetDIBits(hDC, hBitmap, 0, h, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::DeleteDC(hDC);
    return pixels;
}

// A little-endian 16-bit value.
inline std::vector<BYTE> Le16(WORD n)
{
    return {LOBYTE(n), HIBYTE(n)};
}

// An .ico file of square 32-bit entries (size, straight BGRA pixel value),
// each filled with its one pixel value and an empty mask.
inline std::vector<BYTE> MakeIco(const std::vector<std::pair<int, DWORD>>& entries)
{
    std::vector<std::vector<BYTE>> images;
    for (const auto& [nSize, dwPixel] : entries) {
        std::vector<BYTE> image;
        Append(image, Le32(40));
        Append(image, Le32(static_cast<DWORD>(nSize)));
        Append(image, Le32(static_cast<DWORD>(nSize * 2)));
        Append(image, Le16(1));
        Append(image, Le16(32));
        for (int i = 0; i < 6; i++)
            Append(image, Le32(0));
        for (int i = 0; i < nSize * nSize; i++)
            Append(image, Le32(dwPixel));
        image.resize(image.size() + static_cast<size_t>((nSize + 31) / 32 * 4 * nSize), 0);
        images.push_back(image);
    }
    std::vector<BYTE> file;
    Append(file, Le16(0));
    Append(file, Le16(1));
    Append(file, Le16(static_cast<WORD>(entries.size())));
    DWORD dwOffset = static_cast<DWORD>(6 + 16 * entries.size());
    for (size_t i = 0; i < entries.size(); i++) {
        file.insert(file.end(), {static_cast<BYTE>(entries[i].first), static_cast<BYTE>(entries[i].first), 0, 0});
        Append(file, Le16(1));
        Append(file, Le16(32));
        Append(file, Le32(static_cast<DWORD>(images[i].size())));
        Append(file, Le32(dwOffset));
        dwOffset += static_cast<DWORD>(images[i].size());
    }
    for (const auto& image : images)
        Append(file, image);
    return file;
}

// A file beside the test executable (the fixtures made at build time).
inline CString FixturePath(LPCWSTR lpszName)
{
    WCHAR szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring path(szPath);
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + lpszName;
    return CString(path.c_str());
}

inline std::vector<BYTE> ReadFileBytes(LPCWSTR lpszPath)
{
    std::vector<BYTE> bytes;
    HANDLE hFile = ::CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(::GetFileSize(hFile, nullptr));
    DWORD nRead = 0;
    if (!bytes.empty())
        ::ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nRead, nullptr);
    bytes.resize(nRead);
    ::CloseHandle(hFile);
    return bytes;
}

// Writes bytes to a file of that name in the temporary folder; its path.
inline CString WriteTempFile(LPCWSTR lpszName, const std::vector<BYTE>& bytes)
{
    WCHAR szFolder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szFolder);
    CString strPath = CString(szFolder) + lpszName;
    HANDLE hFile = ::CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD nWritten = 0;
    if (!bytes.empty())
        ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr);
    ::CloseHandle(hFile);
    return strPath;
}

// The bytes of the clipboard's block of a format; empty when there is none.
inline std::vector<BYTE> ReadClipboardBlock(UINT cf)
{
    std::vector<BYTE> bytes;
    if (!::OpenClipboard(nullptr))
        return bytes;
    if (HGLOBAL hGlobal = ::GetClipboardData(cf)) {
        const BYTE* p = static_cast<const BYTE*>(::GlobalLock(hGlobal));
        bytes.assign(p, p + ::GlobalSize(hGlobal));
        ::GlobalUnlock(hGlobal);
    }
    ::CloseClipboard();
    return bytes;
}
