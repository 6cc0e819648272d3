/*
 * Lends a DC a font and a text colour, and puts the earlier ones back when the object goes. The DC
 * must outlive the object, and a font must not be deleted while it is lent.
 */
#include "toolkit/foundation/CXTPFontDC.h"

CXTPFontDC::CXTPFontDC(CDC* pDC, CFont* pFont) : m_pDC(pDC)
{
    if (pFont != nullptr)
        SetFont(pFont);
}

CXTPFontDC::CXTPFontDC(CDC* pDC, CFont* pFont, COLORREF clrTextColor) : CXTPFontDC(pDC, pFont)
{
    SetColor(clrTextColor);
}

CXTPFontDC::~CXTPFontDC()
{
    ReleaseFont();
    if (m_pDC != nullptr && m_clrOldTextColor != static_cast<COLORREF>(-1)) {
        m_pDC->SetTextColor(m_clrOldTextColor);
        m_clrOldTextColor = static_cast<COLORREF>(-1);
    }
}

void CXTPFontDC::SetFont(CFont* pFont)
{
    if (m_pDC == nullptr || pFont == nullptr)
        return;
    // Restoring first makes SelectObject return the original font again, not the one lent before.
    ReleaseFont();
    m_pOldFont = m_pDC->SelectObject(pFont);
}

void CXTPFontDC::SetColor(COLORREF clrTextColor)
{
    if (m_pDC == nullptr)
        return;
    COLORREF clrOld = m_pDC->SetTextColor(clrTextColor);
    // Only the first call saves the colour; later ones would save a lent one.
    if (m_clrOldTextColor == static_cast<COLORREF>(-1))
        m_clrOldTextColor = clrOld;
}

void CXTPFontDC::ReleaseFont()
{
    if (m_pDC != nullptr && m_pOldFont != nullptr) {
        m_pDC->SelectObject(m_pOldFont);
        m_pOldFont = nullptr;
    }
}
