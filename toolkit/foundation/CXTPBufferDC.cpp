/*
 * Draws into a memory bitmap and copies the rectangle to the target on destruction. If no memory
 * DC can be made, m_hDC stays null and the destructor copies nothing.
 */
#include "toolkit/foundation/CXTPBufferDC.h"

#include <algorithm>

CXTPBufferDC::CXTPBufferDC(CPaintDC& paintDC) : m_hDestDC(paintDC.GetSafeHdc()), m_rect(paintDC.m_ps.rcPaint)
{
    CreateBuffer(std::max(1, static_cast<int>(m_rect.right)), std::max(1, static_cast<int>(m_rect.bottom)));
    if (m_hDC != nullptr) {
        HRGN hRgn = ::CreateRectRgnIndirect(&m_rect);
        ::SelectClipRgn(m_hDC, hRgn);
        ::DeleteObject(hRgn);
    }
}

CXTPBufferDC::CXTPBufferDC(HDC hDestDC, const CRect& rect) : m_hDestDC(hDestDC), m_rect(rect)
{
    CreateBuffer(m_rect.right, m_rect.bottom);
}

void CXTPBufferDC::CreateBuffer(int cx, int cy)
{
    if (!Attach(::CreateCompatibleDC(m_hDestDC)))
        return;
    // The bitmap is made from the target DC because a new memory DC holds a monochrome one. A
    // rectangle (100,50)-(300,200) needs 300x200 pixels, though 200x150 are copied.
    m_bitmap.Attach(::CreateCompatibleBitmap(m_hDestDC, cx, cy));
    m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap.GetSafeHandle());
}

CXTPBufferDC::~CXTPBufferDC()
{
    if (m_hDC == nullptr)
        return;
    if (m_hDestDC != nullptr)
        ::BitBlt(m_hDestDC, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, m_rect.left, m_rect.top,
                 SRCCOPY);
    ::SelectObject(m_hDC, m_hOldBitmap);
    m_bitmap.DeleteObject();
    DeleteDC();
}
