/*
 * Gives a button a command bar that it opens as a menu, covering menu titles, toolbar popups and
 * split buttons. Clicks, hover and selection changes ask the parent to change its popped-up
 * control through SetPopuped, while OnSetPopup does the actual opening and closing and keeps
 * m_bPopup in step. Split buttons further divide their area into a command part and an arrow part,
 * using the paint manager's command rectangle for press, release and hover alike. The control
 * holds one reference to its bar, managed by SetCommandBar.
 */
#include "toolkit/commandbars/CXTPControlPopup.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPShadowManager.h"

IMPLEMENT_SERIAL(CXTPControlPopup, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

namespace {

// Enabled states of a split button beyond TRUE and FALSE.
constexpr int kEnabledCommandOnly = 4;
// These are results of GetEnabled that are non-zero but still limit one part, so a plain truth
// test does not tell whether the command or the arrow may be used.
constexpr int kEnabledArrowOnly = 5;
// Selection states over a split button's command and arrow parts.
constexpr int kHotCommand = 4;
// The numbers equal the enabled states above but belong to m_bSelected; the two sets must not be
// mixed.
constexpr int kHotArrow = 5;

// Tests the bar's type, whereas IsPopupPosition tests where it is now. They differ for a
// popup-type bar that is floating, so callers have to choose the right one.
BOOL IsMenuType(const CXTPCommandBar* pBar)
{
    return pBar != nullptr && pBar->GetType() == CXTPCommandBar::xtpBarTypePopup;
}

BOOL IsPopupPosition(const CXTPCommandBar* pBar)
{
    return pBar != nullptr && pBar->GetPosition() == CXTPCommandBar::xtpBarPopup;
}

} // namespace

CXTPControlPopup::~CXTPControlPopup()
{
    SetCommandBar(nullptr);
}

CXTPControlPopup* CXTPControlPopup::CreateControlPopup(int nType)
{
    // A type outside the popup range becomes a plain popup, because later code branches on these
    // types.
    if (nType < xtpControlPopup || nType > xtpControlSplitButtonPopup)
        nType = xtpControlPopup;
    CXTPControlPopup* pControl = new CXTPControlPopup;
    pControl->m_nType = nType;
    return pControl;
}

// Takes over the caller's reference without adding one, and releases the reference to the bar held
// before. Passing null just drops the current bar, as the destructor does.
void CXTPControlPopup::SetCommandBar(CXTPCommandBar* pBar)
{
    // Setting the same bar again must not reach the release below, which could destroy the bar
    // about to be stored.
    if (pBar == m_pCommandBar)
        return;
    if (m_pCommandBar != nullptr) {
        // The back link is cleared only if it points here; a shared bar may name another control
        // as its owner.
        if (m_pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) &&
            static_cast<CXTPPopupBar*>(m_pCommandBar)->GetControlPopup() == this)
            static_cast<CXTPPopupBar*>(m_pCommandBar)->SetControlPopup(nullptr);
        m_pCommandBar->InternalRelease();
    }
    m_pCommandBar = pBar;
    // A shared popup bar keeps the control it first belonged to.
    if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) &&
        static_cast<CXTPPopupBar*>(pBar)->GetControlPopup() == nullptr)
        static_cast<CXTPPopupBar*>(pBar)->SetControlPopup(this);
}

void CXTPControlPopup::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    if (pControl == nullptr || pControl == this)
        return;
    CXTPControlButton::Copy(pControl, bRecursive);
    if (!pControl->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)))
        return;
    CXTPCommandBar* pSource = static_cast<CXTPControlPopup*>(pControl)->m_pCommandBar;
    if (pSource == nullptr) {
        SetCommandBar(nullptr);
        return;
    }
    // A recursive copy gets its own clone of the menu, while a shallow copy shares the source's
    // bar.
    if (bRecursive) {
        SetCommandBar(pSource->Clone(TRUE));
    } else {
        // SetCommandBar adds no reference, so the shared bar needs one for this control in
        // addition to the source's.
        pSource->InternalAddRef();
        SetCommandBar(pSource);
    }
}

BOOL CXTPControlPopup::Compare(CXTPControl* pOther)
{
    if (!CXTPControlButton::Compare(pOther) || !pOther->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)))
        return FALSE;
    const CXTPCommandBar* pOtherBar = static_cast<CXTPControlPopup*>(pOther)->m_pCommandBar;
    // Contents are compared only when both controls have a bar; otherwise the button comparison
    // above decides.
    if (m_pCommandBar != nullptr && pOtherBar != nullptr)
        return m_pCommandBar->GetControls()->Compare(pOtherBar->GetControls());
    return TRUE;
}

void CXTPControlPopup::OnUnderlineActivate()
{
    if (m_pCommandBar != nullptr && m_pParent != nullptr)
        m_pParent->SetPopuped(m_nIndex, TRUE);
    else
        CXTPControlButton::OnUnderlineActivate();
}

// ---- clicks ---------------------------------------------------------------------

void CXTPControlPopup::OnClick(BOOL bKeyboard, CPoint pt)
{
    // Lets the part-only states 4 and 5 through, as they are non-zero; the split-button branch
    // sorts them out.
    if (!GetEnabled() || m_pParent == nullptr)
        return;
    const BOOL bCustomize = IsCustomizeMode();
    if (bCustomize) {
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->SetDragControl(this);
    }
    // A menu-bar title or toolbar button clicked again closes its menu.
    if (m_bPopup && !IsPopupPosition(m_pParent)) {
        // Entries inside an open popup do not get here: clicking one again leaves its sub-menu
        // open instead of toggling it.
        m_pParent->SetTrackingMode(CXTPCommandBar::davTrackingNone, FALSE, FALSE);
        if (bCustomize)
            OnCustomizeMouseDown(pt);
        return;
    }
    // In customize mode a split button is treated as one piece, so a press on either part opens
    // the menu and can start a drag.
    if (m_nType == xtpControlSplitButtonPopup && !bCustomize) {
        const int nEnabled = GetEnabled();
        if (bKeyboard) {
            // The keyboard has no position to tell the parts apart: it runs the command unless
            // only the arrow is enabled, and then opens the menu.
            if (nEnabled == kEnabledArrowOnly)
                m_pParent->SetPopuped(m_nIndex, FALSE);
            else
                OnExecute();
            return;
        }
        const CRect rcCommand = m_pParent->GetPaintManager()->GetSplitButtonCommandRect(this);
        if (rcCommand.PtInRect(pt)) {
            // In a menu the press only stops the hover timer, so the sub-menu does not open by
            // hover while the button is held. On other bars TrackPress handles the press, unless
            // the command part is disabled.
            if (IsMenuType(m_pParent)) {
                // The release executes.
                if (m_pParent->GetSafeHwnd() != nullptr)
                    m_pParent->KillTimer(CXTPCommandBar::kHoverTimer);
            } else if (nEnabled != kEnabledArrowOnly) {
                TrackPress(rcCommand);
            }
            return;
        }
        // Only presses outside the command rectangle arrive here, so with the arrow disabled
        // nothing is left to do.
        if (nEnabled == kEnabledCommandOnly)
            return;
    }
    // A bar that may not be customized is not opened in customize mode, but its control can still
    // be dragged. If opening is attempted and refused, no drag starts.
    if (!(bCustomize && m_pCommandBar != nullptr && !m_pCommandBar->IsCustomizable())) {
        if (!m_pParent->SetPopuped(m_nIndex, FALSE))
            return;
    }
    if (bCustomize)
        OnCustomizeMouseDown(pt);
}

void CXTPControlPopup::OnLButtonUp(CPoint point)
{
    if (m_pCommandBar == nullptr) {
        CXTPControlButton::OnLButtonUp(point);
        return;
    }
    // Completes the press that OnClick left pending for split buttons in menus; on other bars the
    // release does nothing here.
    if (m_nType != xtpControlSplitButtonPopup || !GetEnabled() || !IsMenuType(m_pParent))
        return;
    // The release runs the command only in the part the press and the hover
    // take for it, whichever side the arrow part lies on.
    const CRect rcCommand = m_pParent->GetPaintManager()->GetSplitButtonCommandRect(this);
    if (rcCommand.PtInRect(point) && GetEnabled() != kEnabledArrowOnly)
        OnExecute();
}

// A double click runs the menu's default item, or expands the menu if it has none. Split buttons
// and controls without a popup bar keep the button's behaviour.
BOOL CXTPControlPopup::OnLButtonDblClk(CPoint point)
{
    if ((m_nType != xtpControlPopup && m_nType != xtpControlButtonPopup) || m_pCommandBar == nullptr ||
        !m_pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)))
        return CXTPControlButton::OnLButtonDblClk(point);
    // The menu is opened first when closed. If it still did not open, the double click counts as
    // handled and nothing runs.
    if (!m_bPopup)
        OnLButtonDown(point);
    if (!m_bPopup)
        return TRUE;
    CXTPPopupBar* pPopup = static_cast<CXTPPopupBar*>(m_pCommandBar);
    const int nDefault = pPopup->GetDefaultItem(TRUE);
    if (CXTPControl* pDefault = pPopup->GetControl(nDefault))
        pDefault->OnExecute();
    else
        pPopup->ExpandBar();
    return TRUE;
}

// ---- opening and closing --------------------------------------------------------

BOOL CXTPControlPopup::OnSetPopup(BOOL bPopup)
{
    if (m_pCommandBar == nullptr || (m_nType == xtpControlSplitButtonPopup && GetEnabled() == kEnabledCommandOnly) ||
        m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return FALSE;
    // Set before the redraws so that they already see the new state; it is taken back below if the
    // popup fails to open.
    m_bPopup = bPopup;
    if (!bPopup) {
        m_pCommandBar->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
        RedrawParent(TRUE);
        return TRUE;
    }
    // Pending painting of the site and parent is finished before the popup appears, so the title
    // does not show its old state while the menu is open.
    RedrawParent(FALSE);
    if (CWnd* pSite = m_pParent->GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->UpdateWindow();
    m_pParent->UpdateWindow();
    // The bar is already being tracked, so it must not be popped up a second time.
    if (m_pCommandBar->GetTrackingMode() != CXTPCommandBar::davTrackingNone)
        return TRUE;
    // Selection states 2 and 3 ask the menu to open with its first item selected; plain hover,
    // state 1, does not.
    const BOOL bSelectFirst = m_bSelected == 2 || m_bSelected == 3;
    if (!m_pCommandBar->Popup(this, bSelectFirst)) {
        // A popup that did not open leaves the control closed.
        m_bPopup = FALSE;
        return FALSE;
    }
    UpdateShadow();
    return TRUE;
}

// ---- selection and hover --------------------------------------------------------

BOOL CXTPControlPopup::SetSelected(int nSelected)
{
    if (!CXTPControlButton::SetSelected(nSelected))
        return FALSE;
    if (m_pCommandBar == nullptr || m_pParent == nullptr)
        return TRUE;
    const BOOL bEnabled = GetEnabled() != 0;
    // State 1 does not say which part is hot, so the cursor position is converted to the parent's
    // client coordinates and passed to OnMouseMove, which changes 1 to 4 over the command or 5
    // over the arrow.
    if (m_nType == xtpControlSplitButtonPopup && bEnabled && nSelected == 1 && m_pParent->GetSafeHwnd() != nullptr) {
        CPoint pt;
        ::GetCursorPos(&pt);
        m_pParent->ScreenToClient(&pt);
        if (m_rcControl.PtInRect(pt))
            OnMouseMove(pt);
    }
    const BOOL bPopupMode = m_pParent->GetTrackingMode() == CXTPCommandBar::davTrackingPopup;
    // Losing the selection closes the menu, except for entries inside an open popup, whose
    // sub-menu is left alone here.
    const BOOL bClose = nSelected == 0 && m_bPopup && !IsPopupPosition(m_pParent);
    // Button and split popups outside menus switch only for states 2 and 3 while a menu is already
    // being tracked; moving the mouse over them, state 1, opens nothing. Menu titles in the next
    // branch react to any non-zero state.
    if ((m_nType == xtpControlButtonPopup || m_nType == xtpControlSplitButtonPopup) && !IsMenuType(m_pParent)) {
        if (bEnabled && (nSelected == 2 || nSelected == 3) && bPopupMode)
            m_pParent->SetPopuped(m_nIndex, FALSE);
        else if (bClose)
            m_pParent->SetPopuped(-1, FALSE);
    } else if (bEnabled && nSelected != 0 && bPopupMode && !IsPopupPosition(m_pParent)) {
        // Menu-bar titles switch menus as the mouse or the keys move over them.
        m_pParent->SetPopuped(m_nIndex, FALSE);
    } else if (bClose) {
        m_pParent->SetPopuped(-1, FALSE);
    }
    return TRUE;
}

void CXTPControlPopup::OnMouseHover()
{
    // Hovering opens a sub-menu inside a popup, or a menu on a bar already tracking one. Elsewhere
    // it is left to the button.
    if (m_pCommandBar != nullptr && m_pParent != nullptr && GetEnabled() &&
        (m_pParent->GetTrackingMode() == CXTPCommandBar::davTrackingPopup || IsPopupPosition(m_pParent))) {
        m_pParent->SetPopuped(m_nIndex, FALSE);
        return;
    }
    CXTPControlButton::OnMouseHover();
}

void CXTPControlPopup::OnMouseMove(CPoint point)
{
    if (m_nType != xtpControlSplitButtonPopup || !GetEnabled() || m_pCommandBar == nullptr || m_bSelected == 0 ||
        m_pParent == nullptr)
        return;
    const CRect rcCommand = m_pParent->GetPaintManager()->GetSplitButtonCommandRect(this);
    const int nState = rcCommand.PtInRect(point) ? kHotCommand : kHotArrow;
    if (nState != m_bSelected) {
        // Written straight to the field, so crossing between the two parts runs none of the menu
        // switching in SetSelected. The redraw happens only when the part changes, not on each
        // mouse move.
        m_bSelected = nState;
        RedrawParent(FALSE);
    }
}

// ---- customize mode -------------------------------------------------------------

void CXTPControlPopup::OnCustomizeDragOverControl(CXTPControl* pDragControl, CPoint /*point*/,
                                                  DROPEFFECT& /*dropEffect*/)
{
    if (m_pCommandBar == nullptr || !m_pCommandBar->IsCustomizable() || m_pParent == nullptr)
        return;
    // When the dragged popup shares a menu with this one, the open menu is closed and the
    // selection cleared. Otherwise this menu opens so that the drag can continue into it.
    if (pDragControl != nullptr && pDragControl->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)) &&
        HasCommonPopup(static_cast<CXTPControlPopup*>(pDragControl))) {
        // A menu cannot be dropped into itself.
        m_pParent->SetPopuped(-1, FALSE);
        m_pParent->SetSelected(-1, 0);
        return;
    }
    m_pParent->SetPopuped(m_nIndex, FALSE);
}

BOOL CXTPControlPopup::IsCustomizeDropAllowed(CXTPCommandBar* pBar) const
{
    // Walks from the target bar up through its parents and refuses if this control's own bar is
    // among them, since the menu would then contain itself. A control without a bar is never
    // refused.
    for (CXTPCommandBar* pChain = pBar; pChain != nullptr; pChain = pChain->GetParentCommandBar()) {
        if (pChain == m_pCommandBar)
            return FALSE;
    }
    return TRUE;
}

// Two popups match when they use the same bar, or when a popup nested in this bar matches the
// other one, tried in both directions. A popup without a bar matches nothing. The recursion relies
// on no bar containing itself.
BOOL CXTPControlPopup::HasCommonPopup(CXTPControlPopup* pOther) const
{
    if (pOther == nullptr || m_pCommandBar == nullptr || pOther->m_pCommandBar == nullptr)
        return FALSE;
    if (m_pCommandBar == pOther->m_pCommandBar)
        return TRUE;
    for (int i = 0; i < m_pCommandBar->GetControlCount(); i++) {
        CXTPControl* pControl = m_pCommandBar->GetControl(i);
        if (!pControl->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)))
            continue;
        CXTPControlPopup* pChild = static_cast<CXTPControlPopup*>(pControl);
        if (pChild->HasCommonPopup(pOther) || pOther->HasCommonPopup(pChild))
            return TRUE;
    }
    return FALSE;
}

// ---- placement and shadow -------------------------------------------------------

void CXTPControlPopup::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    if (m_pParent != nullptr)
        m_pParent->GetPaintManager()->GetPopupExcludeRect(rc, this, bVertical);
}

void CXTPControlPopup::UpdateShadow()
{
    // The shadow joins a title to its menu, so it is left out for entries inside popups and
    // floating menus, in customize mode, and when either the bar or the control has it switched
    // off.
    if (m_pCommandBar == nullptr || m_pParent == nullptr || IsPopupPosition(m_pParent) ||
        (IsMenuType(m_pParent) && m_pParent->GetPosition() == CXTPCommandBar::xtpBarFloating) ||
        m_nType < xtpControlPopup || m_nType > xtpControlSplitButtonPopup ||
        !m_pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) ||
        !static_cast<CXTPPopupBar*>(m_pCommandBar)->IsShowShadow() || !m_bShowShadow || IsCustomizeMode() ||
        m_pParent->GetSafeHwnd() == nullptr)
        return;
    CXTPPaintManager* pPaintManager = m_pParent->GetPaintManager();
    if (!pPaintManager->m_bShowShadow || pPaintManager->GetShadowManager() == nullptr)
        return;
    // Converted to screen coordinates because the menu is a window separate from the parent bar.
    CRect rc = m_rcControl;
    m_pParent->ClientToScreen(&rc);
    pPaintManager->GetShadowManager()->SetControlShadow(rc, m_pCommandBar);
}
