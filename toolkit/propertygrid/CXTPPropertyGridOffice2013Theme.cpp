/*
 * Loads the theme's colours from the "PropertyGrid" section, with built-in colours as fallback,
 * and draws triangle glyphs. The constructor's flags make the base class create hidden controls
 * during RefreshMetrics, and these are then switched to the matching control theme.
 */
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
    // The values are positional and have to follow the member order of IniColorDefaults.
    LoadIniColors({RGB(255, 255, 255), RGB(255, 255, 255), RGB(43, 87, 154), RGB(255, 255, 255), RGB(68, 68, 68),
                   RGB(68, 68, 68), RGB(68, 68, 68), RGB(68, 68, 68), RGB(177, 177, 177), RGB(255, 255, 255),
                   RGB(0, 0, 0), RGB(255, 255, 255), RGB(213, 225, 242), RGB(163, 189, 227), RGB(163, 189, 227),
                   RGB(238, 238, 242)});
    const LPCTSTR kSection = L"PropertyGrid";
    // The glyph fallbacks are colours that LoadIniColors has just set, so these three lines have
    // to come after it.
    m_clrGlyph.SetStandardValue(DAVIniColor(kSection, L"GlyphExpand", m_pMetrics->m_clrBack));
    m_clrGlyphBorder.SetStandardValue(DAVIniColor(kSection, L"GlyphBorder", m_clrShadow));
    m_clrGlyphContract.SetStandardValue(DAVIniColor(kSection, L"GlyphContract", m_pMetrics->m_clrFore));
    // The base RefreshMetrics creates the controls; before that, this call would do nothing.
    SetHiddenControlsTheme(12);
}

void CXTPPropertyGridOffice2013Theme::PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc)
{
    // An expanded glyph uses the contract colour throughout; a collapsed one uses the border and
    // fill colours.
    PaintTriangleGlyph(pDC, pItem, rc, m_clrGlyphContract, m_clrGlyphBorder, m_clrGlyph);
}
