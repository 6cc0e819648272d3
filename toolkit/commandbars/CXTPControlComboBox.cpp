/*
 * Keeps three parties of a bar combo in step: the list popup that holds items and selection, the
 * optional edit object in m_pEdit, and the site that receives CBN_* codes. A null m_pEdit marks a
 * plain drop-down list, and much of the input code branches on it. Selection changes run from
 * SetCurSel to OnSelChanged, which writes the item's text into the edit; typing runs from
 * OnEditChanged to UpdatePopupSelection. Taking focus or opening the list saves the selection in
 * m_nSavedSel, and m_bSelEndOk, set by OnExecute, tells a finished choice from a cancelled one.
 */
#include "toolkit/commandbars/CXTPControlComboBox.h"

#include <shlwapi.h>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/CXTPControlComboBoxEditCtrl.h"
#include "toolkit/commandbars/CXTPControlComboBoxList.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

// VERSIONABLE_SCHEMA lets archives with another schema number reach the loading code instead of
// being rejected. DoPropExchange then tests the schema before it reads the later settings, so a
// new setting needs such a test too.
IMPLEMENT_SERIAL(CXTPControlComboBox, CXTPControlPopup, 42 | VERSIONABLE_SCHEMA)

CXTPControlComboBox::CXTPControlComboBox(CXTPCommandBars* pCommandBars) : CXTPControlTextEntry(this)
{
    m_nType = xtpControlComboBox;
    m_nWidth = DAVGetDpiHelper()->ScaleX(100);
    // The list exists from construction on, and GetListBox finds it again through m_pCommandBar.
    // Its window has to be created here as well, because AddString returns -1 while the list has
    // no window.
    CXTPControlComboBoxList* pList = new CXTPControlComboBoxList;
    pList->SetCommandBars(pCommandBars);
    SetCommandBar(pList);
    // Items can be added before the combo is placed on a bar.
    pList->CreateListBox();
}

CXTPControlComboBox::~CXTPControlComboBox()
{
    // The window goes first, while the object behind it is still alive. SetDropDown(FALSE) keeps
    // the same order.
    DestroyEditWindow();
    delete m_pEdit;
    m_pEdit = nullptr;
}

// ---- text ---------------------------------------------------------------------------

CString CXTPControlComboBox::GetListBoxText() const
{
    // This is the text of the selected item, not what the user typed: with no list or no selection
    // it is empty, even if the edit window holds text.
    CXTPControlComboBoxPopupBar* pList = GetListBox();
    CString strText;
    if (pList == nullptr)
        return strText;
    const int nSel = pList->GetCurSel();
    if (nSel != -1)
        pList->GetText(nSel, strText);
    return strText;
}

// ---- selection --------------------------------------------------------------------

CXTPControlComboBoxPopupBar* CXTPControlComboBox::GetListBox() const
{
    // m_pCommandBar may be null or a bar of another class, so the runtime check must come before
    // the cast. Callers have to expect null.
    if (m_pCommandBar == nullptr || !m_pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPControlComboBoxPopupBar)))
        return nullptr;
    return static_cast<CXTPControlComboBoxPopupBar*>(m_pCommandBar);
}

int CXTPControlComboBox::GetListIconId() const
{
    // Narrower than GetListBox: only a CXTPControlComboBoxList has an icon base, so another kind
    // of list popup gives -1, which DrawItem takes as "no icons".
    if (m_pCommandBar == nullptr || !m_pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPControlComboBoxList)))
        return -1;
    return static_cast<CXTPControlComboBoxList*>(m_pCommandBar)->GetListIconId();
}

int CXTPControlComboBox::GetCurSel() const
{
    // The list's own selection wins over m_nCurSel, which serves only when there is no list. The
    // two can differ, since UpdatePopupSelection moves the list without touching m_nCurSel.
    CXTPControlComboBoxPopupBar* pList = GetListBox();
    return pList != nullptr ? pList->GetCurSel() : m_nCurSel;
}

void CXTPControlComboBox::SetCurSel(int nIndex)
{
    // Both values must match before the call is dropped. If the user typed until the list moved to
    // item 4 while m_nCurSel is still 2, SetCurSel(4) still goes on to rewrite the edit text and
    // notify the site.
    if (nIndex == GetCurSel() && nIndex == m_nCurSel)
        return;
    m_nCurSel = nIndex;
    if (CXTPControlComboBoxPopupBar* pList = GetListBox())
        pList->SetCurSel(nIndex);
    // Sends CBN_SELCHANGE for calls from program code too, so a site handler that calls SetCurSel
    // with yet another index is entered again.
    OnSelChanged();
}

int CXTPControlComboBox::GetCount() const
{
    CXTPControlComboBoxPopupBar* pList = GetListBox();
    return pList != nullptr ? pList->GetCount() : 0;
}

int CXTPControlComboBox::AddString(LPCTSTR lpszText)
{
    CXTPControlComboBoxPopupBar* pList = GetListBox();
    // LB_ADDSTRING needs a real window. Its result is passed on unchanged, so a failure may be
    // LB_ERR (-1) or LB_ERRSPACE (-2): test for a negative value, not just for -1.
    if (pList == nullptr || pList->GetSafeHwnd() == nullptr || lpszText == nullptr)
        return -1;
    return static_cast<int>(pList->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszText)));
}

int CXTPControlComboBox::FindString(int nStartAfter, LPCTSTR lpszText) const
{
    CXTPControlComboBoxPopupBar* pList = GetListBox();
    return pList != nullptr ? pList->FindString(nStartAfter, lpszText) : -1;
}

void CXTPControlComboBox::UpdatePopupSelection()
{
    CXTPControlComboBoxPopupBar* pList = GetListBox();
    // While OnSelChanged writes the item's text into the edit, the list is already right.
    // Searching by text then could move the selection to another item with the same text.
    if (m_bUpdatingFromList || m_pEdit == nullptr || pList == nullptr)
        return;
    const CString strText = GetEditWindowText();
    const int nExact = pList->FindStringExact(0, strText);
    if (nExact != -1) {
        // Calls the list directly, not this class's SetCurSel, which would overwrite the text
        // being typed and send CBN_SELCHANGE for each matching keystroke.
        pList->SetCurSel(nExact);
        return;
    }
    const int nPrefix = pList->FindString(0, strText);
    if (nPrefix != -1) {
        // Scrolled to, not selected.
        pList->SetTopIndex(nPrefix);
        pList->SetCurSel(nPrefix);
    }
    // Text that equals no item leaves nothing selected, so GetCurSel returns -1 and OnExecute
    // sends no CBN_SELENDOK for it.
    pList->SetCurSel(-1);
}

// ---- modes --------------------------------------------------------------------------

CXTPCommandBarEditCtrl* CXTPControlComboBox::GetEditCtrl() const
{
    return m_pEdit;
}

CXTPControlBarEditCtrl* CXTPControlComboBox::GetEditWindow() const
{
    return m_pEdit;
}

void CXTPControlComboBox::SetDropDown(BOOL bDropDown)
{
    m_bDropDown = bDropDown;
    if (bDropDown) {
        // An existing edit object is kept, so repeated calls with TRUE do not lose its state.
        // Subclasses may return null from CreateEditControl; the combo then stays a plain
        // drop-down list, as GetDropDown looks at m_pEdit and not at m_bDropDown.
        if (m_pEdit == nullptr) {
            m_pEdit = CreateEditControl();
            if (m_pEdit != nullptr)
                m_pEdit->SetOwnerControl(this);
        }
        return;
    }
    DestroyEditWindow();
    delete m_pEdit;
    m_pEdit = nullptr;
}

CXTPControlComboBoxEditCtrl* CXTPControlComboBox::CreateEditControl()
{
    // The caller stores the result in m_pEdit and later frees it with delete, so an override must
    // return a heap object that nothing else owns.
    return new CXTPControlComboBoxEditCtrl;
}

void CXTPControlComboBox::AdjustEditRect(CRect& rc)
{
    // Moves the text to the right of the icon: at 100% scaling an icon 16 wide shifts the left
    // edge by 16 + 2 = 18.
    if (GetEditIcon() != nullptr)
        rc.left += GetEditIconSize(TRUE).cx + DAVGetDpiHelper()->ScaleX(2);
}

// ---- placement and drawing ------------------------------------------------------------

void CXTPControlComboBox::SetRect(CRect rc)
{
    PlaceEditWindow(m_rcControl, rc, m_nDropDownWidth);
}

void CXTPControlComboBox::DrawEditText(CDC* pDC, CRect rc)
{
    if (pDC == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const BOOL bEnabled = GetEnabled() != 0;
    // Only a drop-down list paints its focus, as an edit window shows its own caret. The fill
    // comes before the icon, which it would otherwise cover. At 100% scaling an rc of (10, 5, 90,
    // 25) fills (9, 6, 89, 24).
    if (m_pEdit == nullptr && bEnabled && m_bFocused) {
        const CRect rcFocus(rc.left - pDpi->ScaleX(1), rc.top + pDpi->ScaleY(1), rc.right - pDpi->ScaleX(1),
                            rc.bottom - pDpi->ScaleY(1));
        pDC->FillSolidRect(rcFocus, GetTextPaintManager()->GetColor(COLOR_HIGHLIGHT));
    }
    DrawEditIconAt(pDC, rc, TRUE);
    // With an edit object the child window shows the text, so only the icon is painted here.
    if (m_pEdit != nullptr)
        return;
    CString strText = GetListBoxText();
    // Disabled is tested before focused, so a disabled control is gray even if it still has the
    // focus. This matches the highlight above, which needs an enabled control.
    COLORREF clrText = GetEditTextColor(!bEnabled    ? davEditTextGray
                                        : m_bFocused ? davEditTextHighlight
                                                     : davEditTextNormal);
    if (strText.IsEmpty()) {
        // The hint of an empty list shows only while the control waits for input.
        if (!bEnabled || m_bFocused)
            return;
        strText = GetEditHint();
        clrText = GetEditTextColor(davEditTextGray);
        if (strText.IsEmpty())
            return;
    }
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CXTPControlComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CXTPControlComboBoxPopupBar* pList = GetListBox();
    // Windows sends itemID -1 when an empty list box is drawn for focus. As a signed value it is
    // negative and is dropped before it can be used as an index.
    if (lpDrawItemStruct == nullptr || pList == nullptr || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
    CString strText;
    pList->GetText(nItem, strText);
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    CXTPPaintManager* pPaintManager = GetTextPaintManager();
    const COLORREF clrText = pPaintManager->GetRectangleTextColor(
        bSelected, FALSE, TRUE, FALSE, FALSE, CXTPCommandBar::xtpBarTypePopup, CXTPCommandBar::xtpBarPopup);
    CRect rc(lpDrawItemStruct->rcItem);
    if (bSelected)
        pPaintManager->DrawRectangle(pDC, rc, TRUE, FALSE, TRUE, FALSE, FALSE, CXTPCommandBar::xtpBarTypePopup,
                                     CXTPCommandBar::xtpBarPopup);
    else
        pDC->FillSolidRect(rc, pPaintManager->GetColor(COLOR_WINDOW));
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    if (const int nListIconId = GetListIconId(); nListIconId != -1) {
        // Icons are numbered in a row from the list's base ID: with base 200, item 3 uses image
        // 203. An item without an image keeps its text at the left edge.
        CXTPImageManagerIcon* pIcon = GetImageManager()->GetImage(static_cast<UINT>(nListIconId + nItem), 16);
        if (pIcon != nullptr) {
            const CSize sz(pDpi->ScaleX(pIcon->GetWidth()), pDpi->ScaleY(pIcon->GetHeight()));
            const CPoint pt(rc.left + pDpi->ScaleX(2), rc.top + (rc.Height() - sz.cy) / 2);
            pIcon->DrawImage(pDC, pt, bSelected ? pIcon->GetHotIcon() : pIcon->GetIcon(), sz);
            // At 100% scaling with rc.left 0 and an icon 16 wide, the icon starts at 2, rc.left
            // becomes 2 + 16 + 2 = 20 and the text starts at 23. Without an icon the text starts
            // at 3.
            rc.left = pt.x + sz.cx + pDpi->ScaleX(2);
        }
    }
    CXTPFontDC font(pDC, pPaintManager->GetRegularFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    rc.left += pDpi->ScaleX(3);
    pDC->DrawText(strText, rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

BOOL CXTPControlComboBox::IsCaptionVisible() const
{
    return IsTextCaptionVisible(m_nComboStyle == 1);
}

void CXTPControlComboBox::OnCalcDynamicSize(DWORD dwMode)
{
    OnTextCalcDynamicSize(dwMode);
}

void CXTPControlComboBox::SetHideFlags(DWORD dwHideFlags)
{
    SetTextHideFlags(dwHideFlags);
}

void CXTPControlComboBox::OnEnabledChanged()
{
    OnTextEnabledChanged();
}

void CXTPControlComboBox::SetParent(CXTPCommandBar* pParent)
{
    if (pParent != nullptr && pParent != m_pParent) {
        CXTPControlComboBoxPopupBar* pList = GetListBox();
        CWnd* pSite = pParent->GetSite();
        // Gives the list window the new bar's site as owner or parent. Both windows must exist, or
        // the call is skipped and the old relation stays.
        if (pList != nullptr && pList->GetSafeHwnd() != nullptr && pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
            ::SetWindowLongPtrW(pList->GetSafeHwnd(), GWLP_HWNDPARENT,
                                reinterpret_cast<LONG_PTR>(pSite->GetSafeHwnd()));
    }
    // Off the bar, the child window has no place to live, but m_pEdit is kept, so the combo is
    // still editable when it is placed again.
    if (pParent == nullptr)
        DestroyEditWindow();
    // Assigned last because the test above compares the new parent with the old one.
    m_pParent = pParent;
}

void CXTPControlComboBox::OnRemoved()
{
    ShowHideEditControl();
    if (m_pControls == nullptr)
        DestroyEditWindow();
    CXTPControlPopup::OnRemoved();
}

void CXTPControlComboBox::OnActionChanged(int nProperty)
{
    CXTPControlPopup::OnActionChanged(nProperty);
    OnTextActionChanged(nProperty);
}

void CXTPControlComboBox::OnActionChanging(int nProperty)
{
    CXTPControlPopup::OnActionChanging(nProperty);
    OnTextActionChanging(nProperty);
}

int CXTPControlComboBox::GetCustomizeMinWidth() const
{
    // Room for the label, the button and a sliver of text: a label of 40 and a button of 13 give
    // 58 at 100% scaling.
    return DAVGetDpiHelper()->ScaleX(5) + m_nDropDownWidth + m_nLabelWidth;
}

// ---- typing and selection -----------------------------------------------------------------

void CXTPControlComboBox::OnEditChanged()
{
    CXTPControlComboBoxPopupBar* pList = GetListBox();
    if (!m_bUpdatingFromList && m_bAutoComplete && !m_bSuppressCompletion && m_pEdit != nullptr &&
        m_pEdit->GetSafeHwnd() != nullptr && pList != nullptr) {
        const CString strText = GetEditWindowText();
        int nStart = 0;
        int nEnd = 0;
        m_pEdit->GetSel(nStart, nEnd);
        // Completes only with the caret at the end and nothing selected, so editing in the middle
        // of a word is left alone.
        if (!strText.IsEmpty() && nStart == strText.GetLength() && nEnd == nStart) {
            const int nFound = pList->FindString(0, strText);
            if (nFound != -1) {
                CString strItem;
                pList->GetText(nFound, strItem);
                // Complete with the typed characters kept as typed.
                const CString strCompleted = strText + strItem.Mid(strText.GetLength());
                SetEditWindowText(strCompleted);
                // Selects the added part so that the next character replaces it. Typing "ap" with
                // the item "Apple" gives "ap" + "ple" = "apple", with positions 2 to 5 selected.
                m_pEdit->SetSel(strText.GetLength(), strCompleted.GetLength());
            }
        }
        // Allows one completion per key: OnHookKeyDown clears the flag on the next key other than
        // Delete or Backspace. A text change that comes without a key press is therefore not
        // completed.
        m_bSuppressCompletion = TRUE;
    }
    UpdatePopupSelection();
    NotifySite(CBN_EDITCHANGE);
}

void CXTPControlComboBox::OnSelChanged()
{
    // The flag covers only the text write, because a change notice from the edit would otherwise
    // run completion and a new list search on text that came from the list.
    m_bUpdatingFromList = TRUE;
    SetEditWindowText(GetListBoxText());
    m_bUpdatingFromList = FALSE;
    RedrawParent(FALSE);
    NotifySite(CBN_SELCHANGE);
}

void CXTPControlComboBox::OnExecute()
{
    // CBN_SELENDOK needs a selected item and either an open list or a focused drop-down list; an
    // edit combo with its list closed does not send it.
    if (GetCurSel() != -1 && (m_bPopup || (m_pEdit == nullptr && m_bFocused)))
        NotifySite(CBN_SELENDOK);
    m_bSelEndOk = TRUE;
    // The accepted item becomes the one to go back to, so a later Escape or loss of focus does not
    // undo it.
    m_nSavedSel = GetCurSel();
    CXTPControlPopup::OnExecute();
}

void CXTPControlComboBox::RestoreSavedSelection()
{
    // The test avoids a CBN_SELCHANGE when the selection never moved.
    if (m_nSavedSel != GetCurSel())
        SetCurSel(m_nSavedSel);
}

BOOL CXTPControlComboBox::OnSetPopup(BOOL bPopup)
{
    // Closing the list closes the bar's popup too: report one close only.
    if (!bPopup && !m_bPopup)
        return FALSE;
    // Each opening starts a new choice: until OnExecute sets m_bSelEndOk, closing the list counts
    // as a cancel.
    if (bPopup) {
        m_bSelEndOk = FALSE;
        m_nSavedSel = GetCurSel();
    } else if (m_bFocused || m_pEdit != nullptr) {
        if (!m_bSelEndOk)
            NotifySite(CBN_SELENDCANCEL);
    } else if (!m_bSelEndOk) {
        RestoreSavedSelection();
        NotifySite(CBN_SELENDCANCEL);
    }
    // Hides the shell's suggestions so that two lists are not open over each other.
    if (bPopup && m_pAutoComplete != nullptr)
        m_pAutoComplete->HideDropDown();
    if (bPopup && m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr && ::GetFocus() != m_pEdit->GetSafeHwnd())
        m_pEdit->SetFocus();
    return CXTPControlPopup::OnSetPopup(bPopup);
}

// ---- focus -------------------------------------------------------------------------

void CXTPControlComboBox::SetFocused(BOOL bFocused)
{
    // Keeps LockMouseMove and UnlockMouseMove in pairs. As the flag is set before EnterFocus, a
    // nested call from OnSetFocus also ends here instead of locking twice.
    if (bFocused == m_bFocused)
        return;
    m_bFocused = bFocused;
    CXTPMouseManager* pMouseManager = GetTextMouseManager();
    if (bFocused) {
        m_nSavedSel = GetCurSel();
        m_bSelEndOk = FALSE;
        EnterFocus();
        pMouseManager->LockMouseMove();
        NotifySite(CBN_SETFOCUS);
    } else {
        // If the list is still open, the restore is left to OnSetPopup. OnKillFocus closes the
        // list after this call, when m_bFocused is already FALSE, so the branch that restores is
        // the one taken.
        if (m_pEdit == nullptr && !m_bSelEndOk && !m_bPopup) {
            RestoreSavedSelection();
            NotifySite(CBN_SELENDCANCEL);
        }
        ReturnFocus();
        pMouseManager->UnlockMouseMove();
        NotifySite(CBN_KILLFOCUS);
    }
    RedrawParent(FALSE);
}

void CXTPControlComboBox::OnSetFocus(CWnd* pOldWnd)
{
    ClearHintAndSaveText();
    m_bSuppressCompletion = TRUE;
    // Must run before SetFocused, which saves the list's selection as the one to go back to; the
    // list has to match the edit text by then.
    UpdatePopupSelection();
    RecordFocusReturn(pOldWnd, !m_bPopup);
    SetFocused(TRUE);
    if (m_pAutoComplete != nullptr)
        m_pAutoComplete->SetupHooks(TRUE);
}

void CXTPControlComboBox::OnKillFocus()
{
    if (m_pEdit != nullptr)
        ShowHintIfEmpty();
    SetFocused(FALSE);
    if (m_bPopup && m_pParent != nullptr)
        m_pParent->SetPopuped(-1, FALSE);
    if (m_pAutoComplete != nullptr)
        m_pAutoComplete->SetupHooks(FALSE);
}

void CXTPControlComboBox::OnUnderlineActivate()
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->HideKeyboardTips();
    SetFocused(TRUE);
}

BOOL CXTPControlComboBox::SetSelected(int nSelected)
{
    // A combo opens its list by its button or keys only, never by selection.
    const BOOL bChanged = CXTPControlButton::SetSelected(nSelected);
    // Losing the selection also ends the focus and closes the list, except on a popup bar, where
    // the list is left open.
    if (bChanged && nSelected == 0) {
        SetFocused(FALSE);
        if (m_bPopup && m_pParent != nullptr && m_pParent->GetPosition() != CXTPCommandBar::xtpBarPopup)
            m_pParent->SetPopuped(-1, FALSE);
    }
    ApplyCharFormat();
    return bChanged;
}

// ---- keyboard and mouse ----------------------------------------------------------------

BOOL CXTPControlComboBox::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (!m_bFocused)
        return 0;
    // Deleting must not trigger completion, or the removed characters would come straight back.
    // Any other key allows it again.
    m_bSuppressCompletion = nChar == VK_DELETE || nChar == VK_BACK;
    // While an input method is composing, keys such as Enter, Escape and the arrows belong to it,
    // so this test comes before all of them.
    if (m_pEdit != nullptr && m_pEdit->IsImeComposing())
        return 2;
    const BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
    const BOOL bShellTab = m_pAutoComplete != nullptr && (m_nShellAutoCompleteFlags & SHACF_USETAB) != 0;
    // Tab is reported as handled unless the shell's auto-complete was set up to use it for moving
    // through its suggestions.
    if (nChar == VK_TAB && !bShellTab)
        return 1;
    if (nChar == VK_RETURN)
        return 0;
    if (nChar == VK_ESCAPE) {
        CXTPControlComboBoxPopupBar* pList = GetListBox();
        if (pList != nullptr && pList->GetTrackingMode() != CXTPCommandBar::davTrackingNone)
            pList->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
        // Puts back the selection saved when the control got the focus or the list was last
        // opened. It has to come before CancelEditing, since SetCurSel may rewrite the edit text.
        SetCurSel(m_nSavedSel);
        return CancelEditing();
    }
    if (m_pEdit != nullptr && HandleMnemonic(nChar))
        return 1;
    // F4 with Alt is left out because Windows uses it to close the window. OnClick makes these
    // keys a toggle: it closes an open list of a focused combo and otherwise takes the normal
    // click path.
    if ((nChar == VK_F4 && !bAlt) || (bAlt && (nChar == VK_UP || nChar == VK_DOWN))) {
        OnClick(FALSE, CPoint(0, 0));
        return 1;
    }
    const BOOL bListKey = nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_UP || nChar == VK_DOWN;
    if (m_pAutoComplete != nullptr && m_pAutoComplete->IsDropDownVisible() && bListKey) {
        m_pAutoComplete->ForwardKey(nChar, lParam);
        return 1;
    }
    // Without an edit, every key that got this far goes to the list; with one, only Up, Down, Page
    // Up and Page Down without Alt do, and the rest goes to the edit.
    if (m_pEdit == nullptr || (bListKey && !bAlt)) {
        if (CXTPControlComboBoxPopupBar* pList = GetListBox()) {
            pList->ProcessHookKeyDown(this, nChar, lParam);
            return 1;
        }
    }
    if (m_pEdit != nullptr)
        return m_pEdit->ProcessKey(nChar, lParam) ? 1 : 2;
    return 0;
}

BOOL CXTPControlComboBox::OnHookMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    CXTPControlComboBoxPopupBar* pList = GetListBox();
    if (!m_bFocused || m_bPopup || m_pAutoComplete != nullptr || pList == nullptr)
        return FALSE;
    // One wheel message moves one item whatever its size: a zDelta of 120 or 240 is a single Up,
    // and zero or less is a Down.
    pList->ProcessHookKeyDown(this, zDelta <= 0 ? VK_DOWN : VK_UP, 0);
    return TRUE;
}

void CXTPControlComboBox::OnClick(BOOL bKeyboard, CPoint pt)
{
    if (m_pEdit != nullptr && m_pEdit->IsImeComposing())
        return;
    if (IsCustomizeMode()) {
        if (m_pParent != nullptr) {
            m_pParent->SetPopuped(-1, FALSE);
            m_pParent->ClearSelection();
        }
        OnCustomizeMouseDown(pt);
        return;
    }
    // The first keyboard activation only takes the focus; a second one, with the focus already
    // here, executes.
    if (bKeyboard) {
        if (!GetEnabled())
            return;
        if (m_bFocused)
            OnExecute();
        else
            SetFocused(TRUE);
        return;
    }
    // A click on a focused combo with its list open closes the list, where the base class call
    // below is meant for opening it.
    if (m_bPopup && m_bFocused) {
        if (m_pParent != nullptr)
            m_pParent->SetPopuped(-1, FALSE);
        return;
    }
    CXTPControlPopup::OnClick(bKeyboard, pt);
}

void CXTPControlComboBox::OnMouseMove(CPoint point)
{
    CXTPControlPopup::OnMouseMove(point);
    if (!GetEnabled() || m_bSelected == 0)
        return;
    CRect rcButton = m_rcControl;
    rcButton.left = rcButton.right - m_nDropDownWidth;
    // m_bSelected holds more than a yes or no: 5 over the drop-down button, 1 elsewhere. With the
    // right edge at 200 and a button of 13, x = 190 gives 5 and x = 186 gives 1. The parent is
    // redrawn only when the value changes.
    const int nState = rcButton.PtInRect(point) ? 5 : 1;
    if (nState != m_bSelected) {
        m_bSelected = nState;
        RedrawParent(FALSE);
    }
}

// ---- copies and settings -------------------------------------------------------------------

BOOL CXTPControlComboBox::Compare(CXTPControl* pOther)
{
    return CXTPControlPopup::Compare(pOther) && pOther->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox));
}

void CXTPControlComboBox::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    if (pControl != nullptr && pControl->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox))) {
        CXTPControlComboBox* pSource = static_cast<CXTPControlComboBox*>(pControl);
        m_nComboStyle = pSource->m_nComboStyle;
        // Comes before CopyTextEntry so that the edit object already exists, or is gone, when the
        // text settings arrive.
        SetDropDown(pSource->m_pEdit != nullptr);
        CopyTextEntry(pSource);
        m_bAutoComplete = pSource->m_bAutoComplete;
        m_nEditIconId = pSource->m_nEditIconId;
        m_nDropDownItemCount = pSource->m_nDropDownItemCount;
    }
    CXTPControlPopup::Copy(pControl, FALSE);
    if (pControl != nullptr && pControl->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox))) {
        CXTPControlComboBox* pSource = static_cast<CXTPControlComboBox*>(pControl);
        // If the base copy left both controls pointing to the same list, this one gets a clone;
        // otherwise adding or selecting an item in one combo would change the other.
        if (CXTPControlComboBoxPopupBar* pSourceList = pSource->GetListBox();
            pSourceList != nullptr && m_pCommandBar == pSourceList) {
            CXTPCommandBar* pList = pSourceList->Clone(FALSE);
            SetCommandBar(pList);
        }
    }
    (void)bRecursive;
}

CXTPControl* CXTPControlComboBox::Clone(BOOL bRecursive)
{
    CXTPControlComboBox* pControl =
        new CXTPControlComboBox(m_pCommandBar != nullptr ? m_pCommandBar->GetCommandBars() : nullptr);
    pControl->Copy(this, bRecursive);
    return pControl;
}

void CXTPControlComboBox::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    // The list is not a saved bar of its own: its items follow the settings.
    CXTPControlButton::DoPropExchange(pPX);
    const UINT nSchema = pPX->GetSchema();
    // The mode and the shell flags go through locals because applying them has side effects. They
    // are applied only on loading; for a schema of 8 or lower the shell flags keep their current
    // value.
    BOOL bDropDown = m_pEdit != nullptr;
    PX_Bool(pPX, L"DropDown", bDropDown, TRUE);
    PX_Int(pPX, L"ComboStyle", m_nComboStyle, 0);
    int nShellFlags = m_nShellAutoCompleteFlags;
    if (nSchema > 8) {
        PX_String(pPX, L"EditHint", m_strEditHint, L"");
        PX_Int(pPX, L"ShellAutoCompleteFlags", nShellFlags, 0);
        PX_Bool(pPX, L"AutoComplete", m_bAutoComplete, FALSE);
        PX_Int(pPX, L"EditIconId", m_nEditIconId, 0);
        PX_Int(pPX, L"DropDownItemCount", m_nDropDownItemCount, 12);
    }
    if (nSchema > 16)
        PX_Int(pPX, L"EditStyle", m_dwEditStyle, 0);
    if (nSchema > 34)
        PX_Int(pPX, L"TextLimit", m_nTextLimit, 0);
    if (pPX->IsLoading()) {
        SetDropDown(bDropDown);
        EnableShellAutoComplete(nShellFlags);
    }
    // Items are exchanged only for the combo's standard list class; another list popup has to save
    // its own contents.
    if (m_pCommandBar != nullptr && m_pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPControlComboBoxList)))
        static_cast<CXTPControlComboBoxList*>(m_pCommandBar)->ExchangeItems(pPX);
}
