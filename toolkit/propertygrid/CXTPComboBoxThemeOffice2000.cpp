/*
 * Draws a sunken frame of two one-pixel rings on top of the base's background fill, and a filled
 * button with a 3-D edge that reverses while the list is dropped.
 */
#include "toolkit/propertygrid/CXTPComboBoxThemeOffice2000.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/propertygrid/CXTPComboBox.h"

void CXTPComboBoxThemeOffice2000::DrawEdges(CDC* pDC, CXTPComboBox* pCombo)
{
    // Must come first, since the base fill would cover the rings.
    CXTPComboBoxTheme::DrawEdges(pDC, pCombo);
    CXTPColorManager* pColors = DAVGetColorManager();
    CRect rc;
    pCombo->GetClientRect(&rc);
    pDC->Draw3dRect(rc, pColors->GetColor(COLOR_BTNSHADOW), pColors->GetColor(COLOR_BTNHIGHLIGHT));
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(rc, pColors->GetColor(COLOR_BTNFACE), pColors->GetColor(COLOR_BTNFACE));
}

void CXTPComboBoxThemeOffice2000::DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton)
{
    const BOOL bDropped = IsDropped(pCombo);
    pDC->FillSolidRect(rcButton, bDropped ? m_crButtonPushed : IsHighlighted(pCombo) ? m_crButtonHot : m_crButton);
    CXTPColorManager* pColors = DAVGetColorManager();
    const COLORREF clrLight = pColors->GetColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = pColors->GetColor(COLOR_BTNSHADOW);
    rcButton.DeflateRect(1, 1);
    // Draw3dRect takes the top-left colour first and the bottom-right one second, so swapping
    // light and shadow makes the dropped button look pressed in.
    pDC->Draw3dRect(rcButton, bDropped ? clrShadow : clrLight, bDropped ? clrLight : clrShadow);
}
