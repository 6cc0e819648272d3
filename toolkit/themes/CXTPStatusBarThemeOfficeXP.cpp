/*
 * Draws flat one-pixel pane frames and separator lines. The frame takes the shadow colour from the
 * owning paint manager if there is one and from the global colour manager otherwise.
 */
#include "toolkit/themes/CXTPStatusBarThemeOfficeXP.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

void CXTPStatusBarThemeOfficeXP::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* /*pPane*/,
                                                         BOOL /*bGripperPane*/)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    const COLORREF clr =
        m_pOwner != nullptr ? m_pOwner->GetColor(COLOR_BTNSHADOW) : DAVGetColorManager()->GetColor(COLOR_BTNSHADOW);
    pDC->Draw3dRect(&rc, clr, clr);
}

// The line stays one pixel wide at any DPI; only its distance from the pane scales, and it lies to
// the left of rc, outside it.
void CXTPStatusBarThemeOfficeXP::DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CXTPStatusBarPane* /*pPane*/)
{
    // Colour 39 of the colour manager itself, not of the owner's table.
    if (pDC != nullptr && rc.Height() > 0)
        pDC->FillSolidRect(rc.left - DAVGetDpiHelper()->ScaleX(2), rc.top, 1, rc.Height(),
                           DAVGetColorManager()->GetColor(39));
}
