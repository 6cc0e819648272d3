/*
 * Holds the key handling shared by combo drop-downs; the list itself comes from the virtual
 * GetCurSel, SetCurSel and GetCount. OnHookKeyDown receives keys for the open bar, settles Enter,
 * gives a focused combo first call and otherwise ends in ProcessHookKeyDown. That method moves the
 * selection, then reports it through the combo's OnSelChanged.
 */
#include "toolkit/commandbars/CXTPControlComboBoxPopupBar.h"

#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"

IMPLEMENT_SERIAL(CXTPControlComboBoxPopupBar, CXTPPopupBar, 42 | VERSIONABLE_SCHEMA)

CXTPControlComboBoxPopupBar::CXTPControlComboBoxPopupBar()
{
    m_bHideCaretWhileTracking = FALSE;
    m_bIgnoreLockedState = TRUE;
}

CXTPControlComboBox* CXTPControlComboBoxPopupBar::GetComboBox() const
{
    CXTPControlPopup* pControl = GetControlPopup();
    // The bar can hang from another kind of popup control, so the type is checked before the cast.
    if (pControl == nullptr || !pControl->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox)))
        return nullptr;
    return static_cast<CXTPControlComboBox*>(pControl);
}

BOOL CXTPControlComboBoxPopupBar::ProcessHookKeyDown(CXTPControlComboBox* pComboBox, UINT nChar, LPARAM lParam)
{
    if (pComboBox == nullptr)
        return FALSE;
    const int nOldSel = GetCurSel();
    const BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
    if (pComboBox->GetEditCtrl() != nullptr) {
        if (bAlt || (nChar != VK_PRIOR && nChar != VK_NEXT && nChar != VK_UP && nChar != VK_DOWN))
            return FALSE;
    } else if ((nChar == VK_F4 && !bAlt) || (bAlt && (nChar == VK_UP || nChar == VK_DOWN))) {
        return FALSE;
    }
    // The bar's own keys move the selection inside its content first; a
    // closed popup leaves that to the plain one-step move.
    if (m_hWnd != nullptr && GetTrackingMode() != davTrackingNone)
        CXTPPopupBar::OnHookKeyDown(nChar, lParam);
    // The single step applies only if the bar's own handling moved nothing, or one key would move
    // two items. It stops at both ends: with 5 items, Down works up to index 3 and does nothing at
    // 4.
    if (GetCurSel() == nOldSel) {
        if (nChar == VK_DOWN && nOldSel < GetCount() - 1)
            SetCurSel(nOldSel + 1);
        else if (nChar == VK_UP && nOldSel > 0)
            SetCurSel(nOldSel - 1);
    }
    if (GetCurSel() != nOldSel) {
        pComboBox->OnSelChanged();
        if (CXTPCommandBarEditCtrl* pEdit = pComboBox->GetEditCtrl();
            pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr) {
            // Selects the whole new text, then scrolls the caret into view.
            pEdit->SetSel(0, -1);
            pEdit->SendMessage(EM_SCROLLCARET);
        }
    }
    return TRUE;
}

int CXTPControlComboBoxPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    CXTPControlComboBox* pComboBox = GetComboBox();
    if (pComboBox == nullptr)
        return CXTPPopupBar::OnHookKeyDown(nChar, lParam);
    // Enter commits the hot item; the rest is the focused combo's.
    if (nChar == VK_RETURN) {
        pComboBox->OnSelChanged();
        pComboBox->OnExecute();
        // Closing comes last, while the selection is still needed by the two calls before it.
        SetTrackingMode(davTrackingNone, TRUE, FALSE);
        return 1;
    }
    if (pComboBox->IsFocused()) {
        const int nResult = pComboBox->OnHookKeyDown(nChar, lParam);
        // A 0 from the combo becomes 1, so the key goes no further while the combo has the focus.
        return nResult != 0 ? nResult : 1;
    }
    if (nChar == VK_ESCAPE) {
        SetTrackingMode(davTrackingNone, TRUE, FALSE);
        return 1;
    }
    return ProcessHookKeyDown(pComboBox, nChar, lParam) ? 1 : 0;
}

CXTPCommandBar* CXTPControlComboBoxPopupBar::Clone(BOOL bRecursive)
{
    // The runtime class gives a derived bar that doesn't override Clone a copy of its own type.
    CXTPControlComboBoxPopupBar* pBar = static_cast<CXTPControlComboBoxPopupBar*>(GetRuntimeClass()->CreateObject());
    pBar->Copy(this, bRecursive);
    return pBar;
}
