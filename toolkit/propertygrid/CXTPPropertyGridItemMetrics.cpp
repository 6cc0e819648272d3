/*
 * Returns all eight colour slots to having no custom value; COLORREF(-1) is the unset mark that
 * IsColorSet tests for.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"

#include <initializer_list>

void CXTPPropertyGridItemMetrics::ClearCustomColors()
{
    for (CXTPPaintManagerColor* pColor : {&m_clrHelpBack, &m_clrHelpFore, &m_clrLine, &m_clrFore, &m_clrCategoryFore,
                                          &m_clrBack, &m_clrReadOnlyFore, &m_clrVerbFace})
        pColor->SetCustomValue(COLORREF(-1));
}
