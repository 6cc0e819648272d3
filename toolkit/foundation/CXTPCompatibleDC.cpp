/*
 * Creates a memory DC, selects the given bitmap into it and undoes both steps when destroyed.
 */
#include "toolkit/foundation/CXTPCompatibleDC.h"

CXTPCompatibleDC::CXTPCompatibleDC(CDC* pDC, CBitmap* pBitmap)
{
    Init(pDC, pBitmap != nullptr ? static_cast<HBITMAP>(pBitmap->GetSafeHandle()) : nullptr);
}

CXTPCompatibleDC::CXTPCompatibleDC(CDC* pDC, HBITMAP hBitmap)
{
    Init(pDC, hBitmap);
}

void CXTPCompatibleDC::Init(CDC* pDC, HBITMAP hBitmap)
{
    if (!Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->GetSafeHdc() : nullptr)))
        return;
    if (hBitmap != nullptr)
        m_hOldBitmap = ::SelectObject(m_hDC, hBitmap);
}

CXTPCompatibleDC::~CXTPCompatibleDC()
{
    if (m_hDC == nullptr)
        return;
    // GDI cannot delete a bitmap that is still selected into a DC, so the caller's bitmap is
    // released first.
    if (m_hOldBitmap != nullptr)
        ::SelectObject(m_hDC, m_hOldBitmap);
    DeleteDC();
}
