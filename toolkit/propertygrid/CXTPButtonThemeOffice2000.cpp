/*
 * Fills the face with the back colour and edges it in highlight and shadow, which trade sides
 * while the button is pressed or checked.
 */
#include "toolkit/propertygrid/CXTPButtonThemeOffice2000.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPButton.h"

CXTPButtonThemeOffice2000::CXTPButtonThemeOffice2000()
{
    m_nThemeId = xtpControlThemeOffice2000;
    m_nFocusInset = DAVGetDpiHelper()->ScaleX(2);
    // With this off, GetGlyphColors gives the pushed back only to a glyph that is both hot and
    // pressed.
    m_bHotGlyphs = FALSE;
}

void CXTPButtonThemeOffice2000::DrawFace(CDC* pDC, CXTPButton* pButton)
{
    if (DrawFaceEarlyExit(pDC, pButton))
        return;
    CRect rc = pButton->GetFaceRect();
    pDC->FillSolidRect(rc, m_crBack);
    rc.left += 1;
    const BOOL bDown = IsPressed(pButton) || IsChecked(pButton);
    pDC->Draw3dRect(rc, bDown ? m_crShadow : m_crHighlight, bDown ? m_crHighlight : m_crShadow);
}
