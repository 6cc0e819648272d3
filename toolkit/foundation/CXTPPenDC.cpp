/*
 * Creates a pen, selects it into the DC and puts the previous pen back on release.
 */
#include "toolkit/foundation/CXTPPenDC.h"

CXTPPenDC::CXTPPenDC(HDC hDC, COLORREF clr) : m_hDC(hDC)
{
    Create(PS_SOLID, 1, clr);
}

CXTPPenDC::CXTPPenDC(HDC hDC, int nStyle, int nWidth, COLORREF clr) : m_hDC(hDC)
{
    Create(nStyle, nWidth, clr);
}

CXTPPenDC::~CXTPPenDC()
{
    Release();
}

void CXTPPenDC::Release()
{
    // The DC gets its old pen back before the delete, because GDI does not delete a pen that is
    // still selected.
    if (m_hOldPen != nullptr) {
        ::SelectObject(m_hDC, m_hOldPen);
        m_hOldPen = nullptr;
    }
    m_pen.DeleteObject();
}

void CXTPPenDC::Create(int nStyle, int nWidth, COLORREF clr)
{
    Release();
    m_nStyle = nStyle;
    m_nWidth = nWidth;
    m_clr = clr;
    if (m_pen.CreatePen(nStyle, nWidth, clr))
        m_hOldPen = ::SelectObject(m_hDC, m_pen.GetSafeHandle());
}

void CXTPPenDC::Color(COLORREF clr)
{
    Create(m_nStyle, m_nWidth, clr);
}
