/*
 * Sets its theme id and refills seven palette entries from the luna table on each metrics refresh.
 */
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOffice2003.h"

#include "toolkit/foundation/CXTPColorManager.h"

CXTPColorSelectorCtrlThemeOffice2003::CXTPColorSelectorCtrlThemeOffice2003()
{
    m_nThemeId = xtpControlThemeOffice2003;
}

void CXTPColorSelectorCtrlThemeOffice2003::RefreshMetrics()
{
    // Comes first, since the assignments below overwrite its values; the text and popup border
    // colours keep theirs.
    CXTPColorSelectorCtrlThemeOfficeXP::RefreshMetrics();
    CXTPColorManager* pColors = DAVGetColorManager();
    m_clrBorder = pColors->GetLunaColor(52);
    m_clrBorderHighlight = m_clrBorderPressed = pColors->GetLunaColor(32);
    m_clrBack = pColors->GetLunaColor(41);
    m_clrBackPressed = pColors->GetLunaColor(33);
    m_clrBackHighlight = pColors->GetLunaColor(31);
    m_clrBackChecked = pColors->GetLunaColor(36);
}
