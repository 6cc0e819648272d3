#include "fileio/CMemDCzoom.h"

#include <cmath>

CMemDCzoom::CMemDCzoom(CDC* pDC, LPRECT lpRect, double dZoom) : m_pDC(pDC)
{
    // A zero, negative or broken factor would make an empty or endless buffer.
    if (!(dZoom > 0.0) || !std::isfinite(dZoom))
        dZoom = 1.0;
    m_dInvZoom = 1.0 / dZoom;
    if (lpRect != nullptr) {
        lpRect->left = static_cast<LONG>(lpRect->left * dZoom);
        lpRect->top = static_cast<LONG>(lpRect->top * dZoom);
        lpRect->right = static_cast<LONG>(lpRect->right * dZoom);
        lpRect->bottom = static_cast<LONG>(lpRect->bottom * dZoom);
        m_rect = *lpRect;
    }
    if (pDC == nullptr)
        return;
    if (pDC->IsPrinting()) {
        // Printers take the drawing directly; the handles stay the target's.
        m_bPrinting = pDC->m_bPrinting;
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
        return;
    }
    if (!CreateCompatibleDC(pDC))
        return;
    m_bMemDC = TRUE;
    // A bitmap needs at least one pixel; an empty rectangle copies nothing back.
    m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width() > 0 ? m_rect.Width() : 1,
                                    m_rect.Height() > 0 ? m_rect.Height() : 1);
    if (m_bitmap.m_hObject != nullptr)
        m_pOldBitmap = SelectObject(&m_bitmap);
    SetWindowOrg(m_rect.left, m_rect.top);
}

CMemDCzoom::~CMemDCzoom()
{
    if (!m_bMemDC) {
        // Borrowed (or no) handles: the base must not delete them.
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
        return;
    }
    const CRect target(static_cast<int>(m_rect.left * m_dInvZoom), static_cast<int>(m_rect.top * m_dInvZoom),
                       static_cast<int>(m_rect.right * m_dInvZoom), static_cast<int>(m_rect.bottom * m_dInvZoom));
    if (m_pOldBitmap != nullptr && !m_rect.IsRectEmpty()) {
        if (m_dInvZoom != 1.0) {
            const int oldMode = m_pDC->SetStretchBltMode(HALFTONE);
            m_pDC->StretchBlt(target.left, target.top, target.Width(), target.Height(), this, m_rect.left, m_rect.top,
                              m_rect.Width(), m_rect.Height(), SRCCOPY);
            m_pDC->SetStretchBltMode(oldMode);
        } else {
            m_pDC->BitBlt(target.left, target.top, target.Width(), target.Height(), this, m_rect.left, m_rect.top,
                          SRCCOPY);
        }
    }
    if (m_pOldBitmap != nullptr)
        SelectObject(m_pOldBitmap);
    m_bitmap.DeleteObject();
}
