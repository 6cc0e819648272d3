/*
 * Sets up the paint manager to draw with visual styles and replaces one of the base colours.
 */
#include "toolkit/propertygrid/CXTPPropertyGridNativeXPTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"

CXTPPropertyGridNativeXPTheme::CXTPPropertyGridNativeXPTheme(CXTPPropertyGrid* pGrid)
    : CXTPPropertyGridPaintManager(pGrid)
{
    m_nControlStyle = xtpGridControlsThemed;
}

void CXTPPropertyGridNativeXPTheme::RefreshMetrics()
{
    CXTPPropertyGridPaintManager::RefreshMetrics();
    // This has to follow the base call, which sets m_clrShadow to the button shadow colour.
    m_clrShadow.SetStandardValue(DAVGetColorManager()->GetColor(57));
}
