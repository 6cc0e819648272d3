/*
 * Paints the corner between a scroll viewer's two bars in the system button-face colour.
 */
#include "toolkit/markup/CXTPMarkupScrollBarGripper.h"

#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupScrollBarGripper::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupScrollBarGripper", &MarkupCreateObject<CXTPMarkupScrollBarGripper>,
    [] { return CXTPMarkupUIElement::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupScrollBarGripper::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupScrollBarGripper::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const SIZE sz = GetRenderSize();
    pDC->FillSolidRect(CRect(0, 0, sz.cx, sz.cy), ::GetSysColor(COLOR_BTNFACE));
}

void CXTPMarkupScrollBarGripper::ArrangeCore(const RECT& rcFinal)
{
    CXTPMarkupUIElement::ArrangeCore(rcFinal);
    // OnRender fills from 0, 0 in the element's own coordinates, so this offset alone puts the
    // square in the corner instead of at the viewer's origin.
    SetVisualOffset(POINT{rcFinal.left, rcFinal.top});
}
