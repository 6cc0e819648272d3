#pragma once
// 32-bit DIBs for the tests to draw on and read back.
#include <windows.h>

// The header of a 32-bit uncompressed DIB, cx by cy (cy negative for rows
// top down).
inline BITMAPINFO TestDibInfo(int cx, int cy)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A 32-bit section of width x height, top row first in memory, selected into
// a memory DC of its own: pixel (x, y) is at bits + (y * width + x) * 4.
class TestDib
{
public:
    TestDib(int width, int height) : width(width), height(height)
    {
        const BITMAPINFO info = TestDibInfo(width, -height);
        dc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = ::SelectObject(dc, bitmap);
    }
    ~TestDib()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    TestDib(const TestDib&) = delete;
    TestDib& operator=(const TestDib&) = delete;

    // The bytes of pixel (x, y), once GDI has finished drawing.
    BYTE* PixelBytes(int x, int y) const
    {
        ::GdiFlush();
        return bits + (static_cast<size_t>(y) * width + x) * 4;
    }
    COLORREF At(int x, int y) const
    {
        const BYTE* p = PixelBytes(x, y);
        return RGB(p[2], p[1], p[0]);
    }

    int width, height;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    BYTE* bits = nullptr;
};
