/*
 * Selects flat controls and replaces the category text and line colours of the base metrics.
 */
#include "toolkit/propertygrid/CXTPPropertyGridOfficeXPTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"

CXTPPropertyGridOfficeXPTheme::CXTPPropertyGridOfficeXPTheme(CXTPPropertyGrid* pGrid)
    : CXTPPropertyGridPaintManager(pGrid)
{
    m_nControlStyle = xtpGridControlsFlat;
}

void CXTPPropertyGridOfficeXPTheme::RefreshMetrics()
{
    // Runs first because it sets both colours below; called last, it would undo them.
    CXTPPropertyGridPaintManager::RefreshMetrics();
    m_pMetrics->m_clrCategoryFore.SetStandardValue(DAVGetColorManager()->GetColor(COLOR_BTNTEXT));
    m_pMetrics->m_clrLine.SetStandardValue(DAVGetColorManager()->GetColor(30));
}
