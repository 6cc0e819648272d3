/*
 * Supplies only colours; the drawing is inherited and reads the gradients set here for an enabled
 * button. The idle gradient is the same for every system theme, while the hot and pushed ones
 * depend on it.
 */
#include "toolkit/propertygrid/CXTPComboBoxThemeVisualStudio.h"

#include "toolkit/foundation/CXTPColorManager.h"

void CXTPComboBoxThemeVisualStudio::RefreshMetrics(CXTPComboBox* pCombo)
{
    // Calls the root theme class, not the direct parent, so the parent's fixed borders and
    // gradients do not apply and the borders stay at the system's button shadow.
    CXTPComboBoxTheme::RefreshMetrics(pCombo);
    CXTPColorManager* pColors = DAVGetColorManager();
    const COLORREF clrFace = pColors->GetColor(COLOR_BTNFACE);
    const COLORREF clrWindow = pColors->GetColor(COLOR_WINDOW);
    const COLORREF clrHighlight = pColors->GetColor(COLOR_HIGHLIGHT);
    // The inherited DrawButtonFace uses the flat hot and pushed colours only for a disabled combo.
    m_crButtonHot.SetStandardValue(pColors->GetColor(31));
    m_crButtonPushed.SetStandardValue(pColors->GetColor(33));
    m_crArrowHot.SetStandardValue(pColors->GetColor(45));
    m_crArrowPushed.SetStandardValue(pColors->GetColor(47));
    m_grcButton.SetStandardValue(CXTPColorManager::MixColors(clrFace, clrWindow, 40), clrFace);
    switch (pColors->GetCurrentSystemTheme()) {
    case CXTPColorManager::xtpSystemThemeBlue:
    case CXTPColorManager::xtpSystemThemeRoyale:
        m_grcButtonHot.SetStandardValue(RGB(193, 210, 238));
        m_grcButtonPushed.SetStandardValue(RGB(152, 181, 226));
        break;
    case CXTPColorManager::xtpSystemThemeOlive:
        m_grcButtonHot.SetStandardValue(RGB(182, 198, 141));
        m_grcButtonPushed.SetStandardValue(clrHighlight);
        break;
    case CXTPColorManager::xtpSystemThemeSilver:
        m_grcButtonHot.SetStandardValue(RGB(255, 242, 200), RGB(255, 210, 148));
        m_grcButtonPushed.SetStandardValue(RGB(254, 149, 82), RGB(255, 207, 139));
        break;
    case CXTPColorManager::xtpSystemThemeAero:
        m_grcButtonHot.SetStandardValue(RGB(228, 245, 252), RGB(124, 177, 205));
        m_grcButtonPushed.SetStandardValue(RGB(237, 248, 253), RGB(129, 192, 224));
        break;
    // An unlisted theme gets its hot and pushed colours from the system highlight mixed with the
    // window colour, so they follow the user's colour scheme.
    default:
        m_grcButtonHot.SetStandardValue(CXTPColorManager::MixColors(clrHighlight, clrWindow, 30));
        m_grcButtonPushed.SetStandardValue(CXTPColorManager::MixColors(clrHighlight, clrWindow, 50));
        break;
    }
}
