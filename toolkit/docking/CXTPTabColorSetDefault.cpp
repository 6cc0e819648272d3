#include "toolkit/docking/CXTPTabColorSetDefault.h"

#include <algorithm>

#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"

void CXTPTabColorSetDefault::ReloadMetrics()
{
    CXTPTabPaintManagerColorSet::ReloadMetrics();
    // The spreadsheet look reverses the base: white tabs on a face-coloured selection.
    if (m_pPaintManager != nullptr && m_pPaintManager->GetAppearance() == 7) {
        CXTPColorManager* pColors = DAVGetColorManager();
        m_clrButtonSelected.SetStandardValue(pColors->GetColor(COLOR_BTNFACE));
        m_clrButton.SetStandardValue(pColors->GetColor(COLOR_WINDOW));
        m_clrFrameBorder.SetStandardValue(pColors->GetColor(COLOR_BTNTEXT));
    }
}
