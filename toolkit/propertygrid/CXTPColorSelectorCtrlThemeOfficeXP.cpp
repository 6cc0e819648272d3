/*
 * Fills the base theme's colour fields from the shared colour manager. RefreshMetrics reads the
 * colours anew on each call.
 */
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOfficeXP.h"

#include "toolkit/foundation/CXTPColorManager.h"

CXTPColorSelectorCtrlThemeOfficeXP::CXTPColorSelectorCtrlThemeOfficeXP()
{
    m_nThemeId = xtpControlThemeOfficeXP;
    m_bFlatPopup = TRUE;
}

void CXTPColorSelectorCtrlThemeOfficeXP::RefreshMetrics()
{
    CXTPColorSelectorCtrlTheme::RefreshMetrics();
    CXTPColorManager* pColors = DAVGetColorManager();
    m_clrBorder = pColors->GetColor(52);
    // Hot and pressed cells share one border colour, so only their backs tell them apart.
    m_clrBorderHighlight = m_clrBorderPressed = pColors->GetColor(32);
    m_clrBack = pColors->GetColor(41);
    m_clrBackPressed = pColors->GetColor(33);
    m_clrBackHighlight = pColors->GetColor(31);
    m_clrBackChecked = pColors->GetColor(36);
}
