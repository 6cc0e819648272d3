#include "toolkit/propertygrid/CXTPPropertyGridVisualStudio2015Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/foundation/CXTPResourceImages.h"

CXTPPropertyGridVisualStudio2015Theme::CXTPPropertyGridVisualStudio2015Theme(CXTPPropertyGrid* pGrid)
    : CXTPPropertyGridVisualStudio2010Theme(pGrid)
{
    m_nControlStyle = xtpGridControlsThemed;
    m_bDrawSplitters = TRUE;
    m_bUseHiddenControls = TRUE;
}

void CXTPPropertyGridVisualStudio2015Theme::RefreshMetrics()
{
    CXTPPropertyGridPaintManager::RefreshMetrics();
    const LPCTSTR kSection = L"PropertyGrid";
    CXTPPropertyGridItemMetrics* pMetrics = m_pMetrics;
    pMetrics->m_clrBack.SetStandardValue(DAVIniColor(kSection, L"Back", RGB(255, 255, 255)));
    pMetrics->m_clrHelpBack.SetStandardValue(DAVIniColor(kSection, L"BackHelp", RGB(255, 255, 255)));
    m_clrHighlight.SetStandardValue(DAVIniColor(kSection, L"BackHighlight", RGB(51, 153, 255)));
    m_clrListBack.SetStandardValue(DAVIniColor(kSection, L"BackNonHighlight", RGB(255, 255, 255)));
    pMetrics->m_clrFore.SetStandardValue(DAVIniColor(kSection, L"Text", RGB(0, 0, 0)));
    pMetrics->m_clrHelpFore.SetStandardValue(DAVIniColor(kSection, L"TextHelp", RGB(0, 0, 0)));
    pMetrics->m_clrVerbFace.SetStandardValue(DAVIniColor(kSection, L"TextVerb", RGB(0, 0, 0)));
    pMetrics->m_clrCategoryFore.SetStandardValue(DAVIniColor(kSection, L"TextCategory", RGB(0, 0, 0)));
    pMetrics->m_clrReadOnlyFore.SetStandardValue(DAVIniColor(kSection, L"TextReadOnly", RGB(109, 109, 109)));
    m_clrHighlightText.SetStandardValue(DAVIniColor(kSection, L"TextHighlight", RGB(255, 255, 255)));
    m_clrListText.SetStandardValue(DAVIniColor(kSection, L"TextNonHighlight", RGB(0, 0, 0)));
    m_clrFace.SetStandardValue(DAVIniColor(kSection, L"AreaFill", RGB(255, 255, 255)));
    pMetrics->m_clrLine.SetStandardValue(DAVIniColor(kSection, L"Grid", RGB(238, 238, 242)));
    m_clrShadow.SetStandardValue(DAVIniColor(kSection, L"Border", RGB(142, 155, 188)));
    m_clrCategorySeparator.SetStandardValue(DAVIniColor(kSection, L"Separator", RGB(238, 238, 242)));
    m_clrSplitter.SetStandardValue(DAVIniColor(kSection, L"Splitter", RGB(238, 238, 242)));
    SetHiddenControlsTheme(16);
}

void CXTPPropertyGridVisualStudio2015Theme::PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc)
{
    PaintTriangleGlyph(pDC, pItem, rc, m_pMetrics->m_clrFore, m_pMetrics->m_clrFore, m_pMetrics->m_clrBack);
}
