/*
 * Creates and selects a pen, and on destruction replaces it with the stock black pen, not the
 * earlier one, before deleting it.
 */
#include "app/CSmartPen.h"

#include "platform/classlib/CDC.h"

CSmartPen::CSmartPen(CDC* pDC, int nStyle, int nWidth, COLORREF crColor) : m_pDC(pDC)
{
    m_pen.CreatePen(nStyle, nWidth, crColor);
    if (m_pDC != nullptr && m_pDC->m_hDC != nullptr && m_pen.m_hObject != nullptr)
        m_pOldPen = m_pDC->SelectObject(&m_pen);
}

CSmartPen::~CSmartPen()
{
    if (m_pDC != nullptr && m_pDC->m_hDC != nullptr)
        m_pDC->SelectStockObject(BLACK_PEN);
    m_pen.DeleteObject();
}
