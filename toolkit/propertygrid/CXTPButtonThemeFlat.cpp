/*
 * Paints the push button face as a solid fill in the button's own face colour, with a window-frame
 * border and a window-coloured line inside it. The constructor's settings steer the inherited
 * drawing.
 */
#include "toolkit/propertygrid/CXTPButtonThemeFlat.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/propertygrid/CXTPButton.h"

CXTPButtonThemeFlat::CXTPButtonThemeFlat()
{
    m_nThemeId = xtpControlThemeFlat;
    m_bFlatGlyphs = TRUE;
}

void CXTPButtonThemeFlat::DrawFace(CDC* pDC, CXTPButton* pButton)
{
    if (DrawFaceEarlyExit(pDC, pButton))
        return;
    const COLORREF clrFrame = DAVGetColorManager()->GetColor(COLOR_WINDOWFRAME);
    const COLORREF clrWindow = DAVGetColorManager()->GetColor(COLOR_WINDOW);
    CRect rc = pButton->GetFaceRect();
    pDC->FillSolidRect(rc, pButton->GetFaceColor());
    // The checked frame takes the outermost pixel, and the ordinary frame then follows one pixel
    // further in, so the border becomes two pixels thick.
    if (IsChecked(pButton)) {
        pDC->Draw3dRect(rc, clrFrame, clrFrame);
        rc.DeflateRect(1, 1);
    }
    pDC->Draw3dRect(rc, clrFrame, clrFrame);
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(rc, clrWindow, clrWindow);
}
