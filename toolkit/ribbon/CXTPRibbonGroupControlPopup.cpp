/*
 * Measures, paints and opens the button that stands in for a ribbon group. Size and painting both
 * come from the ribbon's paint manager, looked up at each call; without one the button measures
 * zero and paints nothing. Opening builds a new popup bar from the current group, so each opening
 * shows the group as it is then. Visibility and opening go by m_pRibbonGroup, while m_pPopupGroup
 * is the pointer that Copy and Clone hand on.
 */
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"

#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPPopupToolBar.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupPopupToolBar.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

IMPLEMENT_SERIAL(CXTPRibbonGroupControlPopup, CXTPControlPopup, 42 | VERSIONABLE_SCHEMA)

namespace {

CXTPRibbonPaintManager* PainterOf(CXTPControl* pControl)
{
    CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
    CXTPRibbonBar* pRibbonBar = pGroup != nullptr ? pGroup->GetRibbonBar() : nullptr;
    // Fallback for a control whose group is absent or has no ribbon bar. The IsRibbonBar test has
    // to come first, because the static_cast checks nothing.
    if (pRibbonBar == nullptr && pControl->GetParent() != nullptr && pControl->GetParent()->IsRibbonBar())
        pRibbonBar = static_cast<CXTPRibbonBar*>(pControl->GetParent());
    return pRibbonBar != nullptr ? pRibbonBar->GetRibbonPaintManager() : nullptr;
}

} // namespace

CXTPRibbonGroupControlPopup::CXTPRibbonGroupControlPopup(CXTPRibbonGroup* pGroup) : m_pPopupGroup(pGroup)
{
    m_nType = xtpControlButtonPopup;
    m_dwFlags = 0x18;
    m_pRibbonGroup = pGroup;
    m_nGroupStyle = 4;
}

BOOL CXTPRibbonGroupControlPopup::IsVisible(DWORD dwTolerated) const
{
    if (m_pAction != nullptr && !m_pAction->IsVisible())
        return FALSE;
    // With hide flags 0x81 and dwTolerated 0x80, bit 0x01 remains and the button is hidden; with
    // flags 0x80 alone nothing remains, and the group decides below.
    if ((m_dwHideFlags & ~dwTolerated) != 0)
        return FALSE;
    return m_pRibbonGroup == nullptr || m_pRibbonGroup->IsVisible();
}

CSize CXTPRibbonGroupControlPopup::GetSize(CDC* pDC)
{
    CXTPRibbonPaintManager* pPaintManager = PainterOf(this);
    return pPaintManager != nullptr ? pPaintManager->DrawGroupPopupButton(pDC, this, FALSE) : CSize(0, 0);
}

void CXTPRibbonGroupControlPopup::Draw(CDC* pDC)
{
    if (CXTPRibbonPaintManager* pPaintManager = PainterOf(this))
        pPaintManager->DrawGroupPopupButton(pDC, this, TRUE);
}

void CXTPRibbonGroupControlPopup::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlPopup::Copy(pControl, bRecursive);
    auto* pOther = dynamic_cast<CXTPRibbonGroupControlPopup*>(pControl);
    if (pOther == nullptr)
        return;
    m_pPopupGroup = pOther->m_pPopupGroup;
    CXTPCommandBar* pParent = GetParent();
    CXTPCommandBar* pOtherParent = pOther->GetParent();
    // Between two different ribbon bars the source's pointer would refer to a group of the other
    // ribbon, so the group is looked up by this control's id in the new parent.
    if (pParent != nullptr && pOtherParent != nullptr && pParent->IsRibbonBar() && pOtherParent->IsRibbonBar() &&
        pParent != pOtherParent)
        m_pPopupGroup = static_cast<CXTPRibbonBar*>(pParent)->FindGroup(GetID());
}

BOOL CXTPRibbonGroupControlPopup::OnSetPopup(BOOL bPopup)
{
    if (m_pParent == nullptr)
        return FALSE;
    // A bar that is already tracking is kept; building another would replace the one on screen.
    const BOOL bOpen = m_pCommandBar != nullptr && m_pCommandBar->GetTrackingMode() != CXTPCommandBar::davTrackingNone;
    if (bPopup && !bOpen) {
        CXTPCommandBar* pBar = m_pRibbonGroup != nullptr
                                   ? static_cast<CXTPCommandBar*>(new CXTPRibbonGroupPopupToolBar(m_pRibbonGroup))
                                   : static_cast<CXTPCommandBar*>(new CXTPPopupToolBar());
        pBar->SetCommandBars(m_pParent->GetCommandBars());
        if (!m_pParent->IsCustomizable())
            pBar->SetCustomizable(FALSE);
        SetCommandBar(pBar);
    }
    return CXTPControlPopup::OnSetPopup(bPopup);
}

CXTPControl* CXTPRibbonGroupControlPopup::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonGroupControlPopup(m_pPopupGroup);
    pClone->Copy(this, bRecursive);
    return pClone;
}
