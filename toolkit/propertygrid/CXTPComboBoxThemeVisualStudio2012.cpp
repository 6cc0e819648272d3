/*
 * Draws a combo box in one of two palettes, chosen once in the constructor. RefreshMetrics loads
 * the palette, and DrawButtonFace then uses those colours to put a one pixel line between the text
 * area and the button. The dark background depends on the combo's state at refresh time, so a hot
 * or focus change shows only after another refresh.
 */
#include "toolkit/propertygrid/CXTPComboBoxThemeVisualStudio2012.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/propertygrid/CXTPComboBox.h"

CXTPComboBoxThemeVisualStudio2012::CXTPComboBoxThemeVisualStudio2012(BOOL bLight) : m_bLight(bLight)
{
    m_bSplitHot = TRUE;
}

void CXTPComboBoxThemeVisualStudio2012::DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton)
{
    CXTPComboBoxThemeOffice2003::DrawButtonFace(pDC, pCombo, rcButton);
    // Covers the left edge of the inherited face with the background colour, so a combo that is
    // not hot shows no separator.
    pDC->FillSolidRect(rcButton.left, rcButton.top, 1, rcButton.Height(), m_crBack);
    if (!pCombo->IsHot())
        return;
    COLORREF clrAccent = m_bLight ? RGB(0, 122, 204) : RGB(10, 87, 137);
    // A hot but disabled combo still gets its line, in the system shadow colour instead of the
    // accent.
    if (!IsEnabled(pCombo))
        clrAccent = DAVGetColorManager()->GetColor(COLOR_BTNSHADOW);
    pDC->FillSolidRect(rcButton.left, rcButton.top, 1, rcButton.Height(), clrAccent);
}

void CXTPComboBoxThemeVisualStudio2012::RefreshMetrics(CXTPComboBox* pCombo)
{
    CXTPComboBoxTheme::RefreshMetrics(pCombo);
    if (m_bLight) {
        m_crBorder.SetStandardValue(RGB(219, 221, 230));
        // A custom border colour carries over to the hot border: with a custom RGB(200, 0, 0) both
        // are that red, otherwise both are RGB(219, 221, 230). This reads m_crBorder, so it has to
        // follow the line that sets it.
        m_crBorderHot.SetStandardValue(m_crBorder.IsCustomValue() ? m_crBorder.GetCustomColor() : RGB(219, 221, 230));
        m_crButton.SetStandardValue(RGB(239, 239, 242));
        m_grcButton.SetStandardValue(RGB(252, 252, 252));
        m_grcButtonPushed.SetStandardValue(RGB(222, 223, 232));
        m_crArrow.SetStandardValue(RGB(113, 113, 113));
        m_crText.SetStandardValue(RGB(30, 30, 30));
        m_crBack.SetStandardValue(RGB(252, 252, 252));
    } else {
        m_crBorder.SetStandardValue(RGB(67, 67, 70));
        m_crBorderHot.SetStandardValue(m_crBorder.IsCustomValue() ? m_crBorder.GetCustomColor() : RGB(67, 67, 70));
        m_crButton.SetStandardValue(RGB(45, 45, 48));
        m_grcButton.SetStandardValue(RGB(51, 51, 55));
        m_grcButtonPushed.SetStandardValue(RGB(31, 31, 32));
        m_crArrow.SetStandardValue(RGB(241, 241, 241));
        m_crText.SetStandardValue(RGB(255, 255, 255));
        // A null pCombo counts as inactive here and gets the darker RGB(51, 51, 55).
        const BOOL bActive = pCombo != nullptr && (pCombo->IsHot() || pCombo->IsFocused());
        m_crBack.SetStandardValue(bActive ? RGB(63, 63, 70) : RGB(51, 51, 55));
    }
    m_crBorderDisabled.SetStandardValue(RGB(255, 0, 0));
    m_crArrowPushed.SetStandardValue(RGB(255, 255, 255));
    m_crArrowHot.SetStandardValue(RGB(0, 122, 204));
    // No hot face of its own: a hot button keeps the plain face beside its accent line.
    m_grcButtonHot.SetStandardValue(m_grcButton);
    UpdateBrush();
}
