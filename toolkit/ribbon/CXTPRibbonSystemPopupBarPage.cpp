/*
 * Fits a page popup to the system menu whose control opens it. The layout and the exclude
 * rectangle both start from GetSystemPopupBar, which goes from the owning control to its parent
 * bar; if that bar is no system menu, both keep the plain popup behaviour.
 */
#include "toolkit/ribbon/CXTPRibbonSystemPopupBarPage.h"

#include <algorithm>

#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonSystemPopupBar.h"

IMPLEMENT_SERIAL(CXTPRibbonSystemPopupBarPage, CXTPPopupBar, 42 | VERSIONABLE_SCHEMA)

CXTPPopupBar* CXTPRibbonSystemPopupBarPage::GetSystemPopupBar() const
{
    CXTPCommandBar* pParent = m_pControlPopup != nullptr ? m_pControlPopup->GetParent() : nullptr;
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CXTPRibbonSystemPopupBar))
               ? static_cast<CXTPPopupBar*>(pParent)
               : nullptr;
}

CSize CXTPRibbonSystemPopupBarPage::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    CSize sz = CXTPPopupBar::CalcDynamicLayout(nLength, dwMode);
    CXTPPopupBar* pSystemBar = GetSystemPopupBar();
    if (pSystemBar == nullptr || pSystemBar->GetSafeHwnd() == nullptr)
        return sz;
    CRect rcClient;
    pSystemBar->GetClientRect(&rcClient);
    const CRect rcBorders = pSystemBar->GetBorders();
    // With a client height of 400, borders of 6 above and 20 below and a scale of 1, the page gets
    // 400 - 20 - 6 - 2 = 372.
    const int nHeight = rcClient.Height() - rcBorders.bottom - rcBorders.top - DAVGetDpiHelper()->ScaleY(2);
    // A menu not yet laid out has no client area to match.
    if (nHeight <= 0)
        return sz;
    m_nMaxHeight = nHeight;
    // The height is raised, not cut: a page already taller than the menu keeps its own height in
    // the result.
    sz.cy = std::max(sz.cy, static_cast<LONG>(nHeight));
    return sz;
}

CXTPCommandBar* CXTPRibbonSystemPopupBarPage::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonSystemPopupBarPage();
    pClone->Copy(this, bRecursive);
    return pClone;
}

void CXTPRibbonSystemPopupBarPage::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    CXTPPopupBar* pSystemBar = GetSystemPopupBar();
    if (pSystemBar == nullptr) {
        CXTPPopupBar::AdjustExcludeRect(rc, bVertical);
        return;
    }
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    rc.top = pSystemBar->GetBorders().top + pDpi->ScaleY(1);
    rc.right += pDpi->ScaleX(1);
}
