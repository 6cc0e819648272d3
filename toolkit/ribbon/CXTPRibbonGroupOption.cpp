/*
 * Paints the option button through the paint manager of its group's ribbon bar, and like an
 * ordinary control button when the group, the bar or the manager is missing.
 */
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"

#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

IMPLEMENT_SERIAL(CXTPRibbonGroupOption, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

CXTPRibbonGroupOption::CXTPRibbonGroupOption()
{
    // Clones carry this flag from the start too, since Clone runs the same constructor before
    // copying.
    m_dwFlags = CXTPRibbonBar::davOptionNoQuickAccess;
}

void CXTPRibbonGroupOption::Draw(CDC* pDC)
{
    CXTPRibbonGroup* pGroup = GetRibbonGroup();
    CXTPRibbonBar* pRibbonBar = pGroup != nullptr ? pGroup->GetRibbonBar() : nullptr;
    if (pRibbonBar == nullptr || pRibbonBar->GetRibbonPaintManager() == nullptr) {
        CXTPControlButton::Draw(pDC);
        return;
    }
    pRibbonBar->GetRibbonPaintManager()->DrawGroupOptionButton(pDC, this, TRUE);
}

CXTPControl* CXTPRibbonGroupOption::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonGroupOption();
    pClone->Copy(this, bRecursive);
    return pClone;
}
