/*
 * Draws a one-pixel frame and a flat button face for three related looks. The kind given to the
 * constructor decides which colours RefreshMetrics puts over the base's, and whether the idle face
 * is inset.
 */
#include "toolkit/propertygrid/CXTPComboBoxThemeOfficeXPFlat.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"

CXTPComboBoxThemeOfficeXPFlat::CXTPComboBoxThemeOfficeXPFlat(int nKind) : m_nKind(nKind) {}

void CXTPComboBoxThemeOfficeXPFlat::DrawEdges(CDC* pDC, CXTPComboBox* pCombo)
{
    DrawFramedEdges(pDC, pCombo);
}

void CXTPComboBoxThemeOfficeXPFlat::DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton)
{
    if (IsDropped(pCombo)) {
        pDC->FillSolidRect(rcButton, m_crButtonPushed);
    } else {
        CRect rcFace = rcButton;
        // The inset leaves a one-pixel rim of the background from DrawEdges around the face; a
        // dropped button fills its full rectangle.
        if (m_nKind == xtpControlThemeFlat)
            rcFace.DeflateRect(1, 1);
        pDC->FillSolidRect(rcFace, IsHighlighted(pCombo) ? m_crButtonHot : m_crButton);
    }
    // Lies one pixel outside the button rectangle, so the face never covers it: a button starting
    // at 85 has its separator at 84.
    pDC->FillSolidRect(rcButton.left - 1, rcButton.top, 1, rcButton.Height(), GetFrameColor(pCombo));
}

void CXTPComboBoxThemeOfficeXPFlat::RefreshMetrics(CXTPComboBox* pCombo)
{
    // Has to run first on every refresh. It resets m_crButtonHot to the button face colour, which
    // the UltraFlat case mixes from; without the reset each refresh would mix its own earlier
    // result again.
    CXTPComboBoxTheme::RefreshMetrics(pCombo);
    CXTPColorManager* pColors = DAVGetColorManager();
    switch (m_nKind) {
    case xtpControlThemeFlat:
        m_crBorder.SetStandardValue(::GetSysColor(COLOR_WINDOWFRAME));
        m_crBorderHot.SetStandardValue(::GetSysColor(COLOR_WINDOWFRAME));
        break;
    case xtpControlThemeUltraFlat:
        m_crButtonPushed.SetStandardValue(
            CXTPColorManager::MixColors(pColors->GetColor(COLOR_BTNSHADOW), pColors->GetColor(COLOR_BTNFACE), 50));
        m_crButtonHot.SetStandardValue(CXTPColorManager::MixColors(m_crButtonHot, pColors->GetColor(COLOR_WINDOW), 30));
        break;
    default:
        m_crBorderHot.SetStandardValue(pColors->GetColor(32));
        m_crButtonHot.SetStandardValue(pColors->GetColor(31));
        m_crButtonPushed.SetStandardValue(pColors->GetColor(33));
        m_crArrowHot.SetStandardValue(pColors->GetColor(45));
        m_crArrowPushed.SetStandardValue(pColors->GetColor(47));
        break;
    }
}
