/*
 * Colours a property grid light or dark from one flag set at construction and picks the matching
 * theme for its hidden controls. RefreshMetrics sets a few leading colours and then copies them
 * into dependent slots, so its line order matters. PaintExpandGlyph borrows the base drawing under
 * a different control style.
 */
#include "toolkit/propertygrid/CXTPPropertyGridVisualStudio2012Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"

CXTPPropertyGridVisualStudio2012Theme::CXTPPropertyGridVisualStudio2012Theme(CXTPPropertyGrid* pGrid, BOOL bLight)
    : CXTPPropertyGridPaintManager(pGrid), m_bLight(bLight)
{
    m_nControlStyle = xtpGridControlsThemed;
    m_bUseHiddenControls = TRUE;
}

namespace {

// Both values of a slot from another slot's.
void CopyBoth(CXTPPaintManagerColor& clrTo, const CXTPPaintManagerColor& clrFrom)
{
    // Taking the custom value along carries a colour set on the source slot over to the dependent
    // one, and replaces what that slot held.
    clrTo.SetStandardValue(clrFrom.GetStandardColor());
    clrTo.SetCustomValue(clrFrom.GetCustomColor());
}

} // namespace

void CXTPPropertyGridVisualStudio2012Theme::RefreshMetrics()
{
    CXTPPropertyGridPaintManager::RefreshMetrics();
    CXTPPropertyGridItemMetrics* pMetrics = m_pMetrics;
    pMetrics->m_clrFore.SetStandardValue(m_bLight ? RGB(30, 30, 30) : RGB(241, 241, 241));
    // The copy is a snapshot, so m_clrFore must already have its new value here.
    CopyBoth(pMetrics->m_clrCategoryFore, pMetrics->m_clrFore);
    pMetrics->m_clrReadOnlyFore.SetStandardValue(m_bLight ? RGB(113, 113, 113) : RGB(153, 153, 153));
    pMetrics->m_clrBack.SetStandardValue(m_bLight ? RGB(246, 246, 246) : RGB(37, 37, 38));
    pMetrics->m_clrLine.SetStandardValue(m_bLight ? RGB(239, 239, 242) : RGB(45, 45, 48));
    CopyBoth(pMetrics->m_clrHelpFore, pMetrics->m_clrFore);
    CopyBoth(pMetrics->m_clrHelpBack, pMetrics->m_clrBack);
    CopyBoth(m_clrFace, pMetrics->m_clrBack);
    CopyBoth(m_clrShadow, pMetrics->m_clrLine);
    if (!m_bLight) {
        m_clrListText.SetStandardValue(RGB(241, 241, 241));
        m_clrListBack.SetStandardValue(RGB(37, 37, 38));
    }
    CopyBoth(m_clrCategorySeparator, pMetrics->m_clrLine);
    SetHiddenControlsTheme(m_bLight ? 14 : 15);
}

void CXTPPropertyGridVisualStudio2012Theme::PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc)
{
    // The framed box of the classic look, never the visual style.
    const int nStyle = m_nControlStyle;
    // The style is a member, so it has to be put back after the call, or later painting would stay
    // classic.
    m_nControlStyle = xtpGridControlsClassic;
    CXTPPropertyGridPaintManager::PaintExpandGlyph(pDC, pItem, rc);
    m_nControlStyle = nStyle;
}
