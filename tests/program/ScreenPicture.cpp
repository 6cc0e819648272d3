/*
 * Copies a rectangle of the screen into memory once, then answers each question from that copy, so
 * later drawing on the screen cannot change a result. Take fills the pixels, and the counts and
 * the centre search share one per-channel test. Pixels keep blue in the lowest byte while COLORREF
 * keeps red there, so channels are unpacked wherever the two meet.
 */
#include "tests/program/ScreenPicture.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The limit is inclusive and applies to each channel alone: with a tolerance of 24, 100 matches
// 124 but not 125.
bool Near(DWORD pixel, COLORREF colour, int tolerance)
{
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return std::abs(r - GetRValue(colour)) <= tolerance && std::abs(g - GetGValue(colour)) <= tolerance &&
           std::abs(b - GetBValue(colour)) <= tolerance;
}

} // namespace

ScreenPicture ScreenPicture::Take(const RECT& r)
{
    ScreenPicture picture;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // An empty or inverted rectangle gives an empty picture, as does a bitmap that cannot be
    // created.
    if (w <= 0 || h <= 0)
        return picture;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    // The negative height puts the top row first in memory, so y * width + x finds a pixel without
    // flipping.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        ::GdiFlush();
        picture.m_width = w;
        picture.m_height = h;
        const DWORD* p = static_cast<const DWORD*>(bits);
        // Rows of 32-bit pixels have no padding, so one run of w * h values is the whole image. It
        // is copied here because the bits go away with the bitmap.
        picture.m_pixels.assign(p, p + static_cast<size_t>(w) * h);
        for (DWORD& px : picture.m_pixels)
            px &= 0xFFFFFF;
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return picture;
}

COLORREF ScreenPicture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    const DWORD p = m_pixels[static_cast<size_t>(y) * m_width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int ScreenPicture::CountDifferent(const ScreenPicture& other, int tolerance) const
{
    // A size mismatch counts all of this picture's pixels, and keeps the loop from indexing past
    // the other's.
    if (other.m_width != m_width || other.m_height != m_height)
        return m_width * m_height;
    int count = 0;
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        const DWORD b = other.m_pixels[i];
        if (!Near(m_pixels[i], RGB((b >> 16) & 0xFF, (b >> 8) & 0xFF, b & 0xFF), tolerance))
            ++count;
    }
    return count;
}

int ScreenPicture::CountNear(COLORREF colour, int tolerance) const
{
    int count = 0;
    for (DWORD p : m_pixels)
        if (Near(p, colour, tolerance))
            ++count;
    return count;
}

POINT ScreenPicture::CentreOf(COLORREF colour, int tolerance) const
{
    // Sums are 64-bit: if all of a 2560 by 1440 picture matches, the x sum is about 4.7 billion.
    long long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (Near(m_pixels[static_cast<size_t>(y) * m_width + x], colour, tolerance)) {
                sx += x;
                sy += y;
                ++n;
            }
    if (n == 0)
        return {-1, -1};
    return {static_cast<LONG>(sx / n), static_cast<LONG>(sy / n)};
}

bool ScreenPicture::SaveBmp(const std::wstring& path) const
{
    if (Empty())
        return false;
    // BMP rows fill whole groups of four bytes: width 5 needs 15 bytes and gets 16.
    const int stride = (m_width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER head = {};
    head.biSize = sizeof(head);
    head.biWidth = m_width;
    head.biHeight = m_height;
    head.biPlanes = 1;
    head.biBitCount = 24;
    head.biSizeImage = static_cast<DWORD>(stride * m_height);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(head);
    file.bfSize = file.bfOffBits + head.biSizeImage;
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (out == nullptr)
        return false;
    std::fwrite(&file, sizeof(file), 1, out);
    std::fwrite(&head, sizeof(head), 1, out);
    std::vector<BYTE> row(static_cast<size_t>(stride), 0);
    // A positive biHeight means bottom row first, so the rows are written in reverse.
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x) {
            const DWORD p = m_pixels[static_cast<size_t>(y) * m_width + x];
            row[x * 3] = p & 0xFF;
            row[x * 3 + 1] = (p >> 8) & 0xFF;
            row[x * 3 + 2] = (p >> 16) & 0xFF;
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    std::fclose(out);
    return true;
}
