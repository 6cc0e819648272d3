/*
 * Supplies fixed standard colours for a combo box look, replacing those that the base refresh has
 * just loaded.
 */
#include "toolkit/propertygrid/CXTPComboBoxThemeVisualStudio2010.h"

CXTPComboBoxThemeVisualStudio2010::CXTPComboBoxThemeVisualStudio2010()
{
    m_bSplitHot = TRUE;
}

void CXTPComboBoxThemeVisualStudio2010::RefreshMetrics(CXTPComboBox* pCombo)
{
    // Goes straight to CXTPComboBoxTheme, skipping the direct parent's refresh; it must run first
    // so the values below are the ones that stay.
    CXTPComboBoxTheme::RefreshMetrics(pCombo);
    m_crBorder.SetStandardValue(RGB(133, 145, 162));
    m_crBorderHot.SetStandardValue(RGB(229, 195, 101));
    m_crBorderDisabled.SetStandardValue(RGB(164, 173, 186));
    m_crButton.SetStandardValue(RGB(241, 243, 248));
    m_grcButton.SetStandardValue(RGB(255, 255, 255));
    m_grcButtonHot.SetStandardValue(RGB(255, 252, 242), RGB(255, 236, 181));
    m_grcButtonPushed.SetStandardValue(RGB(255, 232, 166));
    m_crArrow.SetStandardValue(RGB(27, 41, 62));
    m_crArrowPushed.SetStandardValue(RGB(27, 41, 62));
}
