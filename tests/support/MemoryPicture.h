/*
 * Keeps a bitmap selected into a memory DC while the object lives.
 */
#pragma once
#include <windows.h>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"

// A white screen-compatible memory picture to draw in and read back.
class MemoryPicture
{
public:
    MemoryPicture(int cx, int cy)
    {
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap
        // compatible with that would lose colour.
        m_bitmap.CreateCompatibleBitmap(&screen, cx, cy);
        m_hOld = m_dc.SelectObject(m_bitmap.GetSafeHandle());
        m_dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    }
    // GDI does not delete a bitmap still selected into a DC, so the old one goes back before the
    // members are destroyed.
    ~MemoryPicture() { m_dc.SelectObject(m_hOld); }
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;

    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc.m_hDC, x, y); }

    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOld = nullptr;
};
