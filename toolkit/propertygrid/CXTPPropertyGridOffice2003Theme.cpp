/*
 * Lays a fixed colour set over the base metrics, chosen by the current system theme. The base
 * class runs first, so its system colours remain wherever no set applies.
 */
#include "toolkit/propertygrid/CXTPPropertyGridOffice2003Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"

CXTPPropertyGridOffice2003Theme::CXTPPropertyGridOffice2003Theme(CXTPPropertyGrid* pGrid)
    : CXTPPropertyGridPaintManager(pGrid)
{
    m_nControlStyle = xtpGridControlsThemed;
}

void CXTPPropertyGridOffice2003Theme::RefreshMetrics()
{
    CXTPPropertyGridPaintManager::RefreshMetrics();
    CXTPColorManager* pColors = DAVGetColorManager();
    // With theme colours disabled, the system colours loaded by the base call stay in use.
    if (pColors->IsThemeColorsDisabled())
        return;
    // Background, border and line colours of each recognised theme.
    static const struct
    {
        int nTheme;
        COLORREF clrBack, clrBorder, clrLine;
    } kSets[] = {
        {CXTPColorManager::xtpSystemThemeBlue, RGB(221, 236, 254), RGB(123, 164, 224), RGB(169, 199, 240)},
        {CXTPColorManager::xtpSystemThemeRoyale, RGB(221, 236, 254), RGB(123, 164, 224), RGB(169, 199, 240)},
        {CXTPColorManager::xtpSystemThemeAero, RGB(221, 236, 254), RGB(123, 164, 224), RGB(169, 199, 240)},
        {CXTPColorManager::xtpSystemThemeOlive, RGB(243, 242, 231), RGB(188, 187, 177), RGB(197, 212, 159)},
        {CXTPColorManager::xtpSystemThemeSilver, RGB(238, 238, 244), RGB(161, 160, 187), RGB(192, 192, 211)},
    };
    // A theme that is not in the table matches no row, and the loop ends with the base colours
    // unchanged.
    const int nTheme = pColors->GetCurrentSystemTheme();
    for (const auto& set : kSets) {
        if (set.nTheme != nTheme)
            continue;
        m_clrFace.SetStandardValue(set.clrBack);
        m_clrShadow.SetStandardValue(set.clrBorder);
        m_pMetrics->m_clrLine.SetStandardValue(set.clrLine);
        // Copies the face set a few lines above, so the help panel matches it; moved before that
        // line, it would pick up the base class's face.
        m_pMetrics->m_clrHelpBack.SetStandardValue(m_clrFace);
        m_pMetrics->m_clrCategoryFore.SetStandardValue(RGB(0, 0, 0));
        return;
    }
}
