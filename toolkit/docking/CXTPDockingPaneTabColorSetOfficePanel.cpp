/*
 * Reloads the inherited colours, then gives selected and other captions one dark system colour on
 * appearance 6; without a paint manager the inherited values stay.
 */
#include "toolkit/docking/CXTPDockingPaneTabColorSetOfficePanel.h"

#include "toolkit/docking/CXTPTabPaintManager.h"

void CXTPDockingPaneTabColorSetOfficePanel::ReloadMetrics()
{
    CXTPDockingPaneTabColorSetVisualStudio2003::ReloadMetrics();
    if (m_pPaintManager != nullptr && m_pPaintManager->GetAppearance() == 6) {
        m_clrTextSelected.SetStandardValue(::GetSysColor(COLOR_3DDKSHADOW));
        m_clrText.SetStandardValue(::GetSysColor(COLOR_3DDKSHADOW));
    }
}
