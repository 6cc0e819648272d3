/*
 * Copies four entries of the shared colour manager into the painter as custom values; each call
 * reads them afresh.
 */
#include "toolkit/foundation/CXTPMessageBarPaintManager.h"

#include "toolkit/foundation/CXTPColorManager.h"

void CXTPMessageBarPaintManager::RefreshMetrics()
{
    CXTPColorManager* pColors = DAVGetColorManager();
    m_clrBackground.SetCustomValue(pColors->GetColor(15));
    m_clrText.SetCustomValue(pColors->GetColor(18));
    m_clrBorder.SetCustomValue(pColors->GetColor(16));
    m_clrContent.SetCustomValue(pColors->GetColor(24));
}
