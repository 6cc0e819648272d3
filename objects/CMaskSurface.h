#pragma once
#include <windows.h>

#include "imaging/CDIBSection.h"

// A black 32-bit drawing surface in a memory device context compatible with
// the desktop. A DIB section is drawn on directly; a compatible bitmap (used
// while rendering at a scale, where drawings may be large) is read back.
class CMaskSurface
{
public:
    CMaskSurface(HDC desktop, int width, int height, bool dib) : m_width(width), m_height(height)
    {
        m_dc = ::CreateCompatibleDC(desktop);
        if (m_dc == nullptr)
            return;
        if (dib) {
            m_bitmap = m_pixels.CreateGDIBacked(m_dc, width, height);
        } else {
            m_bitmap = ::CreateCompatibleBitmap(desktop, width, height);
            m_ownBitmap = true;
        }
        if (m_bitmap == nullptr)
            return;
        m_old = ::SelectObject(m_dc, m_bitmap);
        ::PatBlt(m_dc, 0, 0, width, height, BLACKNESS);
    }

    ~CMaskSurface()
    {
        Deselect();
        if (m_ownBitmap && m_bitmap != nullptr)
            ::DeleteObject(m_bitmap);
        if (m_dc != nullptr)
            ::DeleteDC(m_dc);
    }

    CMaskSurface(const CMaskSurface&) = delete;
    CMaskSurface& operator=(const CMaskSurface&) = delete;

    bool IsReady() const { return m_dc != nullptr && m_bitmap != nullptr; }
    HDC GetDC() const { return m_dc; }

    // The drawing as a 32-bit bottom-up bitmap, or null when it cannot be read.
    CDIBSection* Finish()
    {
        ::GdiFlush();
        if (!m_ownBitmap)
            return &m_pixels;
        Deselect();
        m_pixels.Create(m_width, m_height);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = m_width;
        info.bmiHeader.biHeight = m_height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        const int rows =
            ::GetDIBits(m_dc, m_bitmap, 0, static_cast<UINT>(m_height), m_pixels.GetBits(), &info, DIB_RGB_COLORS);
        return rows == m_height ? &m_pixels : nullptr;
    }

private:
    void Deselect()
    {
        if (m_old != nullptr) {
            ::SelectObject(m_dc, m_old);
            m_old = nullptr;
        }
    }

    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    bool m_ownBitmap = false;
    CDIBSection m_pixels;
};
