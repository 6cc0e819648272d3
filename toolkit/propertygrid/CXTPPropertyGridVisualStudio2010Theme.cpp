/*
 * Gives a property grid fixed blue-grey colours and triangle expand glyphs. RefreshMetrics runs
 * the base refresh first and then replaces the standard values of some slots, so the order of the
 * two must stay. PaintExpandGlyph reads those slots when a row is drawn.
 */
#include "toolkit/propertygrid/CXTPPropertyGridVisualStudio2010Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"

CXTPPropertyGridVisualStudio2010Theme::CXTPPropertyGridVisualStudio2010Theme(CXTPPropertyGrid* pGrid)
    : CXTPPropertyGridPaintManager(pGrid)
{
    m_nControlStyle = xtpGridControlsThemed;
}

void CXTPPropertyGridVisualStudio2010Theme::RefreshMetrics()
{
    CXTPPropertyGridPaintManager::RefreshMetrics();
    m_pMetrics->m_clrLine.SetStandardValue(RGB(240, 240, 240));
    m_pMetrics->m_clrCategoryFore.SetStandardValue(RGB(168, 179, 194));
    // Shadow and separator take system colours, so they follow the Windows scheme at the next
    // refresh, unlike the fixed values around them.
    m_clrShadow.SetStandardValue(::GetSysColor(COLOR_BTNSHADOW));
    m_clrFace.SetStandardValue(RGB(222, 225, 231));
    m_clrCategorySeparator.SetStandardValue(::GetSysColor(COLOR_BTNFACE));
    m_pMetrics->m_clrHelpBack.SetStandardValue(RGB(222, 225, 231));
    m_pMetrics->m_clrHelpFore.SetStandardValue(RGB(0, 0, 0));
}

void CXTPPropertyGridVisualStudio2010Theme::PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc)
{
    PaintTriangleGlyph(pDC, pItem, rc, m_pMetrics->m_clrFore, m_clrShadow, m_pMetrics->m_clrBack);
}
