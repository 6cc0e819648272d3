/*
 * Runs the toolbar button whose popup shows what did not fit on the bar. SetRect records whether a
 * control is hidden for lack of room, and Draw hands that flag to the paint manager. OnSetPopup
 * builds a new popup at each opening. The command bars object fills it when the toolbar has a dock
 * context; otherwise the hidden controls are cloned here. The base class then carries on with the
 * opening.
 */
#include "toolkit/commandbars/CControlButtonExpand.h"

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAV_CREATEBAR_REQUEST.h"

IMPLEMENT_DYNCREATE(CControlButtonExpand, CXTPControlPopup)

CControlButtonExpand::CControlButtonExpand()
{
    m_nType = xtpControlButtonPopup;
    m_dwFlags = davControlNoUpdate | davControlNoMovable | 0x04;
}

void CControlButtonExpand::SetRect(CRect rc)
{
    CXTPControlPopup::SetRect(rc);
    // Worked out afresh at each placement. The comparison is for equality, so a control that
    // carries another hide flag besides davHiddenNoRoom does not count.
    m_bHiddenControls = FALSE;
    if (m_pParent == nullptr)
        return;
    for (int i = 0; i < m_pParent->GetControlCount(); i++) {
        if (m_pParent->GetControl(i)->GetHideFlags() == davHiddenNoRoom) {
            m_bHiddenControls = TRUE;
            break;
        }
    }
}

CSize CControlButtonExpand::GetSize(CDC* /*pDC*/)
{
    // Echoes the current rectangle, so the size is decided by whoever places the button.
    return m_rcControl.Size();
}

void CControlButtonExpand::Draw(CDC* pDC)
{
    if (m_pParent == nullptr)
        return;
    const int nKind = m_pParent->GetPosition() == CXTPCommandBar::xtpBarFloating
                          ? CXTPPaintManager::xtpButtonExpandFloating
                          : CXTPPaintManager::xtpButtonExpandToolbar;
    m_pParent->GetPaintManager()->DrawSpecialControl(pDC, nKind, this, m_pParent, TRUE, &m_bHiddenControls);
}

BOOL CControlButtonExpand::OnSetPopup(BOOL bPopup)
{
    if (m_pParent == nullptr || !m_pParent->IsKindOf(RUNTIME_CLASS(CXTPToolBar)))
        return FALSE;
    CXTPToolBar* pToolBar = static_cast<CXTPToolBar*>(m_pParent);
    if (bPopup) {
        // Dropping the previous popup first keeps an opening from showing controls that have since
        // found room.
        SetCommandBar(nullptr);
        CXTPCommandBars* pCommandBars = pToolBar->GetCommandBars();
        CXTPPopupBar* pPopup = nullptr;
        if (CWnd* pSite = pToolBar->GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
            DAV_CREATEBAR_REQUEST request = {};
            request.bPopup = TRUE;
            request.bExpandBar = TRUE;
            // The site may supply its own popup. It is taken only if the message returns nonzero
            // and the bar really is a CXTPPopupBar, which the cast needs.
            if (pSite->SendMessage(DAV_WM_CREATECOMMANDBAR, 0, reinterpret_cast<LPARAM>(&request)) != 0 &&
                request.pCommandBar != nullptr && request.pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)))
                pPopup = static_cast<CXTPPopupBar*>(request.pCommandBar);
        }
        if (pPopup == nullptr)
            pPopup = CXTPPopupBar::CreatePopupToolBar(pCommandBars);
        if (pPopup == nullptr)
            return FALSE;
        if (!pPopup->IsResizable())
            pPopup->SetCustomizable(FALSE);
        SetCommandBar(pPopup); // adopts the reference

        if (pCommandBars != nullptr && pToolBar->GetDockContext() != nullptr) {
            pCommandBars->AddHiddenControls(pToolBar, pPopup);
            if (pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways || pCommandBars->IsCustomizable()) {
                CXTPControl* pAddRemove = pPopup->GetControls()->Add(xtpControlPopup, kIdAddRemove);
                if (pAddRemove != nullptr) {
                    pAddRemove->SetFlags(davControlNoUpdate);
                    // The count includes the entry just added: with one control before it the
                    // count is 2 and no group starts, with two it is 3 and one does.
                    if (pPopup->GetControlCount() > 2)
                        pAddRemove->SetBeginGroup(TRUE);
                    if (CXTPCommandBar* pSub = pAddRemove->GetCommandBar();
                        pSub != nullptr && pSub->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)))
                        pCommandBars->FillExpandPopup(pToolBar, static_cast<CXTPPopupBar*>(pSub));
                }
            }
        } else {
            for (int i = 0; i < pToolBar->GetControlCount(); i++) {
                CXTPControl* pControl = pToolBar->GetControl(i);
                if (pControl->GetHideFlags() != davHiddenNoRoom)
                    continue;
                if (CXTPControl* pClone = pPopup->GetControls()->AddClone(pControl, -1, FALSE)) {
                    // The copy must not stay hidden like its source.
                    pClone->SetHideFlags(0);
                    pClone->SetBeginGroup(FALSE);
                }
            }
        }
    }
    // Closing comes straight here and leaves the popup in place until the next opening replaces
    // it.
    return CXTPControlPopup::OnSetPopup(bPopup);
}
