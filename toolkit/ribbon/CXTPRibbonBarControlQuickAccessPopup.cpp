/*
 * A drop-down button whose look, size and menu all come from the ribbon at the root of its bar.
 * Each operation looks that ribbon up anew through RootRibbonOf, so the control stores no pointer
 * to it and copes with having no ribbon.
 */
#include "toolkit/ribbon/CXTPRibbonBarControlQuickAccessPopup.h"

#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

IMPLEMENT_SERIAL(CXTPRibbonBarControlQuickAccessPopup, CXTPControlPopup, 42 | VERSIONABLE_SCHEMA)

CXTPRibbonBarControlQuickAccessPopup::CXTPRibbonBarControlQuickAccessPopup()
{
    m_dwFlags = 0x18;
    m_bTemporary = TRUE;
}

CXTPRibbonBar* CXTPRibbonBarControlQuickAccessPopup::RootRibbonOf(const CXTPControl* pControl)
{
    CXTPCommandBar* pParent = pControl != nullptr ? pControl->GetParent() : nullptr;
    CXTPCommandBar* pRoot = pParent != nullptr ? pParent->GetTopLevelBar() : nullptr;
    // The IsRibbonBar test is what makes the static_cast valid.
    return pRoot != nullptr && pRoot->IsRibbonBar() ? static_cast<CXTPRibbonBar*>(pRoot) : nullptr;
}

CSize CXTPRibbonBarControlQuickAccessPopup::QuickAccessButtonSize(const CXTPControl* pControl)
{
    CXTPRibbonBar* pRibbonBar = RootRibbonOf(pControl);
    CXTPRibbonPaintManager* pPaintManager = pRibbonBar != nullptr ? pRibbonBar->GetRibbonPaintManager() : nullptr;
    const int nHeight = pPaintManager != nullptr ? pPaintManager->GetEditHeight() : 18;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Keeps a width to height ratio of 13 to 22. Multiplying first preserves precision in integer
    // arithmetic: a height of 18 without scaling gives 234 / 22, so 10.
    return CSize(nHeight * pDpi->ScaleX(13) / pDpi->ScaleX(22), nHeight);
}

CSize CXTPRibbonBarControlQuickAccessPopup::GetSize(CDC*)
{
    return QuickAccessButtonSize(this);
}

void CXTPRibbonBarControlQuickAccessPopup::Draw(CDC* pDC)
{
    CXTPRibbonBar* pRibbonBar = RootRibbonOf(this);
    if (CXTPRibbonPaintManager* pPaintManager = pRibbonBar != nullptr ? pRibbonBar->GetRibbonPaintManager() : nullptr)
        pPaintManager->DrawQuickAccessCustomizeButton(pDC, this);
}

BOOL CXTPRibbonBarControlQuickAccessPopup::OnSetPopup(BOOL bPopup)
{
    if (bPopup) {
        // The menu is built afresh each time: it mirrors the toolbar's current state.
        CXTPRibbonBar* pRibbonBar = RootRibbonOf(this);
        // The old menu is dropped even when no ribbon is found, and the new one must be in place
        // before the base class opens it.
        SetCommandBar(nullptr);
        if (pRibbonBar != nullptr)
            SetCommandBar(pRibbonBar->CreateContextMenu(this));
    }
    return CXTPControlPopup::OnSetPopup(bPopup);
}

CXTPControl* CXTPRibbonBarControlQuickAccessPopup::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonBarControlQuickAccessPopup();
    pClone->Copy(this, bRecursive);
    return pClone;
}
