#include "controls/CMemDC2.h"

CMemDC2::CMemDC2(CDC* pDC)
{
    Init(pDC, nullptr);
}

CMemDC2::CMemDC2(CDC* pDC, const RECT* pRect)
{
    Init(pDC, pRect);
}

void CMemDC2::Init(CDC* pDC, const RECT* pRect)
{
    m_pDC = pDC;
    m_bMemDC = !pDC->IsPrinting();
    if (!m_bMemDC) {
        // A printer gets the drawing directly: buffering would only cost memory.
        m_bPrinting = pDC->m_bPrinting;
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
        return;
    }
    if (pRect != nullptr)
        m_rect = *pRect;
    else
        pDC->GetClipBox(&m_rect);
    CreateCompatibleDC(pDC);
    m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height());
    m_pOldBitmap = SelectObject(&m_bitmap);
    SetWindowOrg(m_rect.left, m_rect.top);
}

CMemDC2::~CMemDC2()
{
    if (!m_bMemDC) {
        // The handles are the target's: the base must not delete them.
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
        return;
    }
    if (m_hDC == nullptr)
        return;
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    if (m_pOldBitmap != nullptr)
        SelectObject(m_pOldBitmap);
    m_bitmap.DeleteObject();
}
