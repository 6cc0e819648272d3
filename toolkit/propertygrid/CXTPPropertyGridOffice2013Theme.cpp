#include "toolkit/propertygrid/CXTPPropertyGridOffice2013Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/foundation/CXTPResourceImages.h"

CXTPPropertyGridOffice2013Theme::CXTPPropertyGridOffice2013Theme(CXTPPropertyGrid* pGrid)
    : CXTPPropertyGridPaintManager(pGrid)
{
    m_bDrawSplitters = TRUE;
    m_nControlStyle = xtpGridControlsThemed;
    m_bUseHiddenControls = TRUE;
}

void CXTPPropertyGridOffice2013Theme::RefreshMetrics()
{
    CXTPPropertyGridPaintManager::RefreshMetrics();
    const LPCTSTR kSection = L"PropertyGrid";
    CXTPPropertyGridItemMetrics* pMetrics = m_pMetrics;
    pMetrics->m_clrBack.SetStandardValue(DAVIniColor(kSection, L"Back", RGB(255, 255, 255)));
    pMetrics->m_clrHelpBack.SetStandardValue(DAVIniColor(kSection, L"BackHelp", RGB(255, 255, 255)));
    m_clrHighlight.SetStandardValue(DAVIniColor(kSection, L"BackHighlight", RGB(43, 87, 154)));
    m_clrListBack.SetStandardValue(DAVIniColor(kSection, L"BackNonHighlight", RGB(255, 255, 255)));
    pMetrics->m_clrFore.SetStandardValue(DAVIniColor(kSection, L"Text", RGB(68, 68, 68)));
    pMetrics->m_clrHelpFore.SetStandardValue(DAVIniColor(kSection, L"TextHelp", RGB(68, 68, 68)));
    pMetrics->m_clrVerbFace.SetStandardValue(DAVIniColor(kSection, L"TextVerb", RGB(68, 68, 68)));
    pMetrics->m_clrCategoryFore.SetStandardValue(DAVIniColor(kSection, L"TextCategory", RGB(68, 68, 68)));
    pMetrics->m_clrReadOnlyFore.SetStandardValue(DAVIniColor(kSection, L"TextReadOnly", RGB(177, 177, 177)));
    m_clrHighlightText.SetStandardValue(DAVIniColor(kSection, L"TextHighlight", RGB(255, 255, 255)));
    m_clrListText.SetStandardValue(DAVIniColor(kSection, L"TextNonHighlight", RGB(0, 0, 0)));
    m_clrFace.SetStandardValue(DAVIniColor(kSection, L"AreaFill", RGB(255, 255, 255)));
    pMetrics->m_clrLine.SetStandardValue(DAVIniColor(kSection, L"Grid", RGB(213, 225, 242)));
    m_clrShadow.SetStandardValue(DAVIniColor(kSection, L"Border", RGB(163, 189, 227)));
    m_clrCategorySeparator.SetStandardValue(DAVIniColor(kSection, L"Separator", RGB(163, 189, 227)));
    m_clrSplitter.SetStandardValue(DAVIniColor(kSection, L"Splitter", RGB(238, 238, 242)));
    m_clrGlyph.SetStandardValue(DAVIniColor(kSection, L"GlyphExpand", pMetrics->m_clrBack));
    m_clrGlyphBorder.SetStandardValue(DAVIniColor(kSection, L"GlyphBorder", m_clrShadow));
    m_clrGlyphContract.SetStandardValue(DAVIniColor(kSection, L"GlyphContract", pMetrics->m_clrFore));
    SetHiddenControlsTheme(12);
}

void CXTPPropertyGridOffice2013Theme::PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc)
{
    PaintTriangleGlyph(pDC, pItem, rc, m_clrGlyphContract, m_clrGlyphBorder, m_clrGlyph);
}
