/*
 * Carries out a click on an entry of a tool bar's customize popup: the reset entry resets the tool
 * bar, another one shows or hides the control it is linked to.
 */
#include "toolkit/commandbars/CControlButtonCustomize.h"

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPToolBar.h"

IMPLEMENT_DYNCREATE(CControlButtonCustomize, CXTPControlButton)

// Control entries take part in the idle update, which forwards theirs to
// the site; the reset entry is marked not to (FillCustomizePopup).
CControlButtonCustomize::CControlButtonCustomize() = default;

void CControlButtonCustomize::OnExecute()
{
    CXTPToolBar* pToolBar = m_pToolBar;
    if (pToolBar == nullptr)
        return;
    CXTPCommandBars* pCommandBars = pToolBar->GetCommandBars();
    // Marked before the kind of entry is known, so a reset counts as a change too.
    if (pCommandBars != nullptr)
        pCommandBars->GetCommandBarsOptions()->bDirtyState = TRUE;
    if (GetID() == kIdReset) {
        if (pCommandBars != nullptr)
            pCommandBars->ClosePopups();
        pToolBar->Reset(TRUE);
        return;
    }
    if (m_pControl == nullptr)
        return;
    // The state before the click: a shown control gains davHiddenByUser and its entry loses the
    // check mark. Other hide flags are kept.
    const BOOL bShown = !(m_pControl->GetHideFlags() & davHiddenByUser);
    m_pControl->SetHideFlags(bShown ? (m_pControl->GetHideFlags() | davHiddenByUser)
                                    : (m_pControl->GetHideFlags() & ~static_cast<DWORD>(davHiddenByUser)));
    SetChecked(!bShown);
    pToolBar->OnRecalcLayout();
    if (m_pParent != nullptr)
        m_pParent->RedrawParentChain();
}
