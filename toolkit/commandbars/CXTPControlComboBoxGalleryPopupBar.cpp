/*
 * Answers the combo's list calls from a gallery and turns keys and clicks on that gallery into
 * combo commands. GetGalleryControl looks the gallery up afresh on each call, so no pointer is
 * cached that could go stale when the bar's controls change. Opening through SetTrackingMode
 * selects the gallery, and OnHookKeyDown relies on that selection when Enter arrives. Keys it
 * doesn't settle itself go to the inherited ProcessHookKeyDown, which moves the selection and
 * tells the combo.
 */
#include "toolkit/commandbars/CXTPControlComboBoxGalleryPopupBar.h"

#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlGallery.h"

IMPLEMENT_SERIAL(CXTPControlComboBoxGalleryPopupBar, CXTPControlComboBoxPopupBar, 42 | VERSIONABLE_SCHEMA)

BEGIN_MESSAGE_MAP(CXTPControlComboBoxGalleryPopupBar, CXTPControlComboBoxPopupBar)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CXTPControlGallery* CXTPControlComboBoxGalleryPopupBar::GetGalleryControl() const
{
    CXTPControl* pControl = GetControl(0);
    if (pControl == nullptr || !pControl->IsKindOf(RUNTIME_CLASS(CXTPControlGallery)))
        return nullptr;
    return static_cast<CXTPControlGallery*>(pControl);
}

int CXTPControlComboBoxGalleryPopupBar::GetCurSel() const
{
    CXTPControlGallery* pGallery = GetGalleryControl();
    // Without a gallery the result is -1, the same as for no selection, so callers need no
    // separate check.
    return pGallery != nullptr ? pGallery->GetSelectedItem() : -1;
}

int CXTPControlComboBoxGalleryPopupBar::FindString(int nStartAfter, LPCTSTR lpszText) const
{
    CXTPControlGallery* pGallery = GetGalleryControl();
    // FALSE asks for the loose match and TRUE, in FindStringExact, for the exact one; the two
    // methods differ in nothing else.
    return pGallery != nullptr ? pGallery->FindItem(nStartAfter, lpszText, FALSE) : -1;
}

int CXTPControlComboBoxGalleryPopupBar::FindStringExact(int nStartAfter, LPCTSTR lpszText) const
{
    CXTPControlGallery* pGallery = GetGalleryControl();
    return pGallery != nullptr ? pGallery->FindItem(nStartAfter, lpszText, TRUE) : -1;
}

int CXTPControlComboBoxGalleryPopupBar::SetTopIndex(int nIndex)
{
    CXTPControlGallery* pGallery = GetGalleryControl();
    return pGallery != nullptr ? pGallery->EnsureVisibleTop(nIndex) : -1;
}

void CXTPControlComboBoxGalleryPopupBar::SetCurSel(int nIndex)
{
    if (CXTPControlGallery* pGallery = GetGalleryControl())
        pGallery->SetSelectedItem(nIndex);
}

void CXTPControlComboBoxGalleryPopupBar::GetText(int nIndex, CString& strText) const
{
    CXTPControlGallery* pGallery = GetGalleryControl();
    if (pGallery != nullptr)
        strText = pGallery->GetItemCaption(nIndex);
    else
        strText.Empty();
}

int CXTPControlComboBoxGalleryPopupBar::GetCount() const
{
    CXTPControlGallery* pGallery = GetGalleryControl();
    // An empty bar counts 0 items, so Down in ProcessHookKeyDown tests -1 < 0 - 1, which is false,
    // and no selection is set. With 5 items and none selected, -1 < 4 holds and item 0 is
    // selected.
    return pGallery != nullptr ? pGallery->GetItemCount() : 0;
}

BOOL CXTPControlComboBoxGalleryPopupBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // Closing forgets the combo: take it first.
    CXTPControlComboBox* pComboBox = GetComboBox();
    if (!CXTPPopupBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard))
        return FALSE;
    // On opening, the combo may become known only during the base call, so it is looked up again.
    if (pComboBox == nullptr)
        pComboBox = GetComboBox();
    if (nMode != davTrackingNone) {
        // Index 0 is the gallery's place in the bar. Enter in OnHookKeyDown executes only while
        // the gallery is the selected control.
        SetSelected(0, davSelectForward);
        if (pComboBox != nullptr) {
            pComboBox->UpdatePopupSelection();
            pComboBox->NotifySite(CBN_DROPDOWN);
        }
    } else if (pComboBox != nullptr) {
        pComboBox->NotifySite(CBN_CLOSEUP);
    }
    return TRUE;
}

int CXTPControlComboBoxGalleryPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    CXTPControlComboBox* pComboBox = GetComboBox();
    if (pComboBox == nullptr)
        return CXTPPopupBar::OnHookKeyDown(nChar, lParam);
    CXTPCommandBarEditCtrl* pEdit = pComboBox->GetEditCtrl();
    // During IME composition Escape, Tab and Enter belong to the input method, so the shortcuts
    // below are skipped.
    if (pEdit == nullptr || !pEdit->IsImeComposing()) {
        // With a focused combo, 0 leaves Escape unhandled here; otherwise the popup bar deals with
        // it.
        if (nChar == VK_ESCAPE)
            return pComboBox->IsFocused() ? 0 : CXTPPopupBar::OnHookKeyDown(nChar, lParam);
        if (nChar == VK_TAB)
            return 0;
        CXTPControlGallery* pGallery = GetGalleryControl();
        if (nChar == VK_RETURN && pGallery != nullptr && GetSelected() == pGallery) {
            // No OnSelChanged is needed here, because ProcessHookKeyDown already reported each key
            // that moved the selection.
            pComboBox->OnExecute();
            return 1;
        }
    }
    return ProcessHookKeyDown(pComboBox, nChar, lParam) ? 1 : 0;
}

CXTPCommandBar* CXTPControlComboBoxGalleryPopupBar::Clone(BOOL bRecursive)
{
    CXTPControlComboBoxGalleryPopupBar* pBar = new CXTPControlComboBoxGalleryPopupBar;
    pBar->Copy(this, bRecursive);
    return pBar;
}

void CXTPControlComboBoxGalleryPopupBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CXTPControlGallery* pGallery = GetGalleryControl();
    CXTPControlComboBox* pComboBox = GetComboBox();
    if (pGallery != nullptr && pComboBox != nullptr && HitTestControl(point) == pGallery) {
        // The combo hears of the new item before its command runs. A release over another control
        // of the bar goes to the base class.
        pComboBox->OnSelChanged();
        pComboBox->OnExecute();
        return;
    }
    CXTPControlComboBoxPopupBar::OnLButtonUp(nFlags, point);
}
