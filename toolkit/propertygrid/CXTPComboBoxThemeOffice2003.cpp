/*
 * Gives the combo a one-pixel frame and a button filled according to its state: flat colours when
 * disabled, gradients otherwise, or two flat halves when hot with m_bSplitHot set. RefreshMetrics
 * starts from the base colours and replaces them by a palette for the current system theme, which
 * the drawing methods then read through the shared colour fields.
 */
#include "toolkit/propertygrid/CXTPComboBoxThemeOffice2003.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

void CXTPComboBoxThemeOffice2003::DrawEdges(CDC* pDC, CXTPComboBox* pCombo)
{
    DrawFramedEdges(pDC, pCombo);
}

void CXTPComboBoxThemeOffice2003::DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton)
{
    const BOOL bDropped = IsDropped(pCombo);
    const BOOL bHot = IsHighlighted(pCombo);
    if (!IsEnabled(pCombo)) {
        pDC->FillSolidRect(rcButton, bDropped ? m_crButtonPushed : bHot ? m_crButtonHot : m_crButton);
    } else if (bDropped) {
        DAVGetDrawHelpers()->FillColorGradient(pDC, rcButton, m_grcButtonPushed, FALSE);
    } else if (bHot && m_bSplitHot) {
        // An odd row goes to the lower half: a button 19 high gets 9 rows of the first colour and
        // 10 of the second. Sharing nMiddle leaves neither gap nor overlap.
        const int nMiddle = rcButton.top + rcButton.Height() / 2;
        pDC->FillSolidRect(rcButton.left, rcButton.top, rcButton.Width(), nMiddle - rcButton.top,
                           m_grcButtonHot.clrFirst);
        pDC->FillSolidRect(rcButton.left, nMiddle, rcButton.Width(), rcButton.bottom - nMiddle,
                           m_grcButtonHot.clrSecond);
    } else {
        DAVGetDrawHelpers()->FillColorGradient(pDC, rcButton, bHot ? m_grcButtonHot : m_grcButton, FALSE);
    }
    // Drawn after the face, which fills the whole rectangle and would hide this separator. It
    // takes the frame's colour, so both change together with the state.
    pDC->FillSolidRect(rcButton.left, rcButton.top, 1, rcButton.Height(), GetFrameColor(pCombo));
}

void CXTPComboBoxThemeOffice2003::RefreshMetrics(CXTPComboBox* pCombo)
{
    // The base sets its full range of colours, so it has to run before the overrides below.
    CXTPComboBoxTheme::RefreshMetrics(pCombo);
    CXTPColorManager* pColors = DAVGetColorManager();
    m_crBorderHot.SetStandardValue(pColors->GetColor(32));
    // This and the next three values last only while the system theme is unknown; the block at the
    // end replaces them for the other themes.
    m_crButtonHot.SetStandardValue(pColors->GetColor(31));
    m_crButtonPushed.SetStandardValue(pColors->GetColor(33));
    m_crArrowHot.SetStandardValue(pColors->GetColor(45));
    m_crArrowPushed.SetStandardValue(pColors->GetColor(47));
    const int nTheme = pColors->GetCurrentSystemTheme();
    switch (nTheme) {
    case CXTPColorManager::xtpSystemThemeBlue:
    case CXTPColorManager::xtpSystemThemeRoyale:
    case CXTPColorManager::xtpSystemThemeAero:
        m_crBorder.SetStandardValue(RGB(147, 181, 231));
        m_crBorderHot.SetStandardValue(RGB(0, 0, 128));
        m_grcButton.SetStandardValue(RGB(227, 239, 255), RGB(147, 181, 231));
        break;
    case CXTPColorManager::xtpSystemThemeOlive:
        m_crBorder.SetStandardValue(RGB(194, 206, 159));
        m_crBorderHot.SetStandardValue(RGB(63, 93, 56));
        m_grcButton.SetStandardValue(RGB(236, 240, 213), RGB(194, 206, 159));
        break;
    case CXTPColorManager::xtpSystemThemeSilver:
        m_crBorder.SetStandardValue(RGB(186, 185, 205));
        m_crBorderHot.SetStandardValue(RGB(75, 75, 11));
        m_grcButton.SetStandardValue(RGB(233, 231, 241), RGB(186, 185, 205));
        break;
    // Without a palette of its own, a theme gets borders and an idle gradient derived from the
    // current system colours.
    default: {
        const COLORREF clrFace = pColors->GetColor(COLOR_BTNFACE);
        const COLORREF clrWindow = pColors->GetColor(COLOR_WINDOW);
        m_crBorder.SetStandardValue(pColors->GetColor(COLOR_BTNSHADOW));
        m_crBorderHot.SetStandardValue(pColors->GetColor(COLOR_BTNSHADOW));
        m_grcButton.SetStandardValue(CXTPColorManager::MixColors(clrFace, clrWindow, 330),
                                     CXTPColorManager::MixColors(clrFace, clrWindow, 800));
        break;
    }
    }
    // The hot and pushed gradients are the same for every theme; only the idle gradient and the
    // borders vary in the switch.
    m_grcButtonHot.SetStandardValue(RGB(255, 242, 200), RGB(255, 212, 151));
    m_grcButtonPushed.SetStandardValue(RGB(254, 142, 75), RGB(255, 207, 139));
    if (nTheme != CXTPColorManager::xtpSystemThemeUnknown) {
        m_crButtonHot.SetStandardValue(RGB(255, 238, 194));
        m_crButtonPushed.SetStandardValue(RGB(254, 128, 62));
        m_crArrowPushed.SetStandardValue(RGB(0, 0, 0));
        m_crArrowHot.SetStandardValue(RGB(0, 0, 0));
    }
}
