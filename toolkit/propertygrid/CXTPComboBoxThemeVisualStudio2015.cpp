/*
 * Fills the button with its state colour and adds a one pixel left edge when the combo is
 * disabled, highlighted or dropped.
 */
#include "toolkit/propertygrid/CXTPComboBoxThemeVisualStudio2015.h"

#include "platform/classlib/CDC.h"

void CXTPComboBoxThemeVisualStudio2015::RefreshMetrics(CXTPComboBox* pCombo)
{
    LoadStyleColors(pCombo, xtpDefaultsVisualStudio2015);
}

void CXTPComboBoxThemeVisualStudio2015::DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton)
{
    pDC->FillSolidRect(rcButton, GetButtonColor(pCombo));
    const BOOL bEnabled = IsEnabled(pCombo);
    const BOOL bActive = IsHighlighted(pCombo) || IsDropped(pCombo);
    // Only an enabled, idle combo goes without the edge; a disabled one gets it in
    // m_crBorderDisabled, whatever its other state.
    if (bEnabled && !bActive)
        return;
    pDC->FillSolidRect(rcButton.left, rcButton.top, 1, rcButton.Height(),
                       !bEnabled ? m_crBorderDisabled : m_crBorderHot);
}
