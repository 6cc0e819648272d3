/*
 * Gives a bar control a text field: a cached string, a hint shown in place of empty text, and a
 * child edit window made on demand. The control itself is reached through m_pTextControl.
 * m_strEditText mirrors the window and m_bTextStale marks it as outdated, so text can be read and
 * set before a window exists. PlaceEditWindow creates the window, applies the stored settings and
 * moves it into place. ClearHintAndSaveText keeps the text that CancelEditing puts back, and
 * RecordFocusReturn keeps the window that ReturnFocus goes to.
 */
#include "toolkit/commandbars/CXTPControlTextEntry.h"

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControlBarEditCtrl.h"
#include "toolkit/commandbars/CXTPControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

CXTPControlTextEntry::~CXTPControlTextEntry()
{
    delete m_pAutoComplete;
    m_pAutoComplete = nullptr;
}

// ---- text and hint ----------------------------------------------------------------

CString CXTPControlTextEntry::GetEditWindowText()
{
    CXTPControlBarEditCtrl* pEdit = GetEditWindow();
    // The window is asked only when the cached string is outdated; without a window the cached
    // string is the text.
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr && m_bTextStale) {
        pEdit->GetWindowText(m_strEditText);
        m_bTextStale = FALSE;
    }
    return m_strEditText;
}

void CXTPControlTextEntry::SetEditWindowText(const CString& strText)
{
    CXTPControlBarEditCtrl* pEdit = GetEditWindow();
    // An unchanged text is not written again. The comparison also refreshes an outdated cache
    // first, so it tests what the window really holds.
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr && GetEditWindowText() != strText)
        pEdit->SetTextSilently(strText);
    m_strEditText = strText;
    m_bTextStale = FALSE;
}

// The hint is stored as ordinary text in the window, so a text equal to it reads as empty.
CString CXTPControlTextEntry::GetEditText()
{
    const CString strText = GetEditWindowText();
    return strText == GetEditHint() ? CString() : strText;
}

// Empty text brings up the hint; without a hint the field stays empty.
void CXTPControlTextEntry::SetEditText(const CString& strText)
{
    SetEditWindowText(!strText.IsEmpty() ? strText : GetEditHint());
}

// The control's own hint goes before the one of its action.
CString CXTPControlTextEntry::GetEditHint() const
{
    if (!m_strEditHint.IsEmpty())
        return m_strEditHint;
    CXTPControlAction* pAction = m_pTextControl->GetAction();
    return pAction != nullptr ? pAction->GetEditHint() : CString();
}

BOOL CXTPControlTextEntry::IsShowingHint()
{
    // An empty hint must not count as shown, or every empty field would match it.
    const CString strHint = GetEditHint();
    return !strHint.IsEmpty() && GetEditWindowText() == strHint;
}

void CXTPControlTextEntry::SetEditHint(LPCTSTR lpszHint)
{
    // The old hint has to go while GetEditHint still returns it. After a change from "Find" to
    // "Search", a leftover "Find" would pass for typed text.
    if (IsShowingHint())
        SetEditWindowText(CString());
    m_strEditHint = lpszHint != nullptr ? lpszHint : L"";
    ShowHintIfEmpty();
}

void CXTPControlTextEntry::ShowHintIfEmpty()
{
    const CString strHint = GetEditHint();
    if (!strHint.IsEmpty() && GetEditWindowText().IsEmpty())
        SetEditWindowText(strHint);
}

// Call this when editing begins: the saved text is what CancelEditing restores, and a shown hint
// is saved as empty text.
void CXTPControlTextEntry::ClearHintAndSaveText()
{
    if (IsShowingHint())
        SetEditWindowText(CString());
    m_strSavedText = GetEditText();
}

// ---- settings ----------------------------------------------------------------------

void CXTPControlTextEntry::EnableShellAutoComplete(int nFlags)
{
    // The flags are kept even without a window, because PlaceEditWindow calls this again once it
    // has created one.
    m_nShellAutoCompleteFlags = nFlags;
    delete m_pAutoComplete;
    m_pAutoComplete = nullptr;
    CXTPControlBarEditCtrl* pEdit = GetEditWindow();
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr || nFlags == 0)
        return;
    m_pAutoComplete = new CXTPControlComboBoxAutoCompleteWnd;
    // A helper that cannot attach is dropped, which leaves a plain edit field.
    if (FAILED(m_pAutoComplete->Attach(pEdit->GetSafeHwnd(), static_cast<DWORD>(nFlags)))) {
        delete m_pAutoComplete;
        m_pAutoComplete = nullptr;
    }
}

void CXTPControlTextEntry::SetTextLimit(int nLimit)
{
    m_nTextLimit = nLimit;
    CXTPControlBarEditCtrl* pEdit = GetEditWindow();
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr)
        pEdit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nLimit));
}

// The text is read without the source's hint and the hint is set afterwards, so an empty source
// gives an empty field showing that hint rather than the hint as text.
void CXTPControlTextEntry::CopyTextEntry(CXTPControlTextEntry* pSource)
{
    m_dwEditStyle = pSource->m_dwEditStyle;
    SetEditText(pSource->GetEditText());
    SetEditHint(pSource->m_strEditHint);
    EnableShellAutoComplete(pSource->m_nShellAutoCompleteFlags);
    m_nTextLimit = pSource->m_nTextLimit;
}

// ---- colours and icon --------------------------------------------------------------

CXTPPaintManager* CXTPControlTextEntry::GetTextPaintManager() const
{
    CXTPCommandBar* pBar = m_pTextControl->GetParent();
    return pBar != nullptr ? pBar->GetPaintManager() : DAVGetPaintManager();
}

COLORREF CXTPControlTextEntry::GetEditTextColor(int nKind) const
{
    struct Kind
    {
        CXTPPaintManagerColor CXTPPaintManager::*pColor;
        int nSystemColor;
    };
    static const Kind kinds[] = {
        {&CXTPPaintManager::m_clrEditTextNormal, COLOR_WINDOWTEXT},
        {&CXTPPaintManager::m_clrEditTextDisabled, COLOR_GRAYTEXT},
        {&CXTPPaintManager::m_clrEditTextHighlight, COLOR_HIGHLIGHTTEXT},
    };
    // nKind is the row number, so it must be 0 to 2, and the rows must keep the order of the
    // davEditText values.
    const Kind& kind = kinds[nKind];
    const COLORREF clr = GetTextPaintManager()->*kind.pColor;
    // The value -1 means the paint manager sets no colour of its own, and the system colour takes
    // its place.
    return clr != COLORREF(-1) ? clr : DAVGetColorManager()->GetColor(kind.nSystemColor);
}

CHARFORMAT2W CXTPControlTextEntry::GetEditCharFormat()
{
    CHARFORMAT2W cf = {};
    cf.dwMask = CFM_COLOR | CFM_BACKCOLOR;
    const BOOL bEnabled = m_pTextControl->GetEnabled() != 0;
    // A hint is drawn in the same gray as a disabled field, so the format must be applied again
    // when either state changes.
    cf.crTextColor = GetEditTextColor(bEnabled && !IsShowingHint() ? davEditTextNormal : davEditTextGray);
    cf.crBackColor = GetTextPaintManager()->GetControlEditBackColor(m_pTextControl);
    return cf;
}

void CXTPControlTextEntry::ApplyCharFormat()
{
    if (CXTPControlBarEditCtrl* pEdit = GetEditWindow())
        pEdit->UpdateCharFormat();
}

CXTPImageManagerIcon* CXTPControlTextEntry::GetEditIcon() const
{
    if (m_nEditIconId < 1)
        return nullptr;
    return m_pTextControl->GetImageManager()->GetImage(static_cast<UINT>(m_nEditIconId), 16);
}

CSize CXTPControlTextEntry::GetEditIconSize(BOOL bScaled) const
{
    CXTPImageManagerIcon* pIcon = GetEditIcon();
    if (pIcon == nullptr)
        return CSize(0, 0);
    const CSize sz(pIcon->GetWidth(), pIcon->GetHeight());
    if (!bScaled)
        return sz;
    return CSize(DAVGetDpiHelper()->ScaleX(sz.cx), DAVGetDpiHelper()->ScaleY(sz.cy));
}

void CXTPControlTextEntry::DrawEditIconAt(CDC* pDC, CRect& rc, BOOL bScaled) const
{
    CXTPImageManagerIcon* pIcon = GetEditIcon();
    if (pDC == nullptr || pIcon == nullptr)
        return;
    const CSize sz = GetEditIconSize(bScaled);
    // Centres the icon vertically: in a height of 22, an icon 16 high starts 3 below the top.
    const CPoint pt(rc.left, rc.top + (rc.Height() - sz.cy) / 2);
    const BOOL bEnabled = m_pTextControl->GetEnabled() != 0;
    pIcon->DrawImage(pDC, pt, bEnabled ? pIcon->GetIcon() : pIcon->GetDisabledIcon(), sz);
    // Moves the caller's rectangle past the icon and a small gap, leaving the rest for the text;
    // an icon 16 wide at 100% scaling takes 18.
    rc.left += sz.cx + DAVGetDpiHelper()->ScaleX(2);
}

// ---- the window --------------------------------------------------------------------

void CXTPControlTextEntry::DestroyEditWindow()
{
    // Only the window goes; the edit object stays, and PlaceEditWindow can give it a new window.
    CXTPControlBarEditCtrl* pEdit = GetEditWindow();
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr)
        pEdit->DestroyWindow();
}

void CXTPControlTextEntry::ShowHideEditControl()
{
    CXTPControlBarEditCtrl* pEdit = GetEditWindow();
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr)
        return;
    CXTPCommandBar* pBar = m_pTextControl->GetParent();
    // The window may show only while the control sits in a collection and is visible on a bar that
    // has a window itself.
    const BOOL bShow = m_pTextControl->GetControls() != nullptr && pBar != nullptr && m_pTextControl->IsVisible() &&
                       pBar->GetSafeHwnd() != nullptr;
    pEdit->SetWindowPos(
        nullptr, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CXTPControlTextEntry::PlaceEditWindow(CRect& rcControl, const CRect& rc, int nRightInset)
{
    CXTPControlBarEditCtrl* pEdit = GetEditWindow();
    CXTPCommandBar* pBar = m_pTextControl->GetParent();
    HWND hBar = pBar != nullptr ? pBar->GetSafeHwnd() : nullptr;
    // Read before the old window can be destroyed below, since typed text may so far exist only
    // there.
    const CString strTyped = GetEditText();
    // A window of an old bar or of a right-to-left layout is made again.
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr &&
        ((pEdit->GetExStyle() & WS_EX_LAYOUTRTL) != 0 || ::GetParent(pEdit->GetSafeHwnd()) != hBar))
        pEdit->DestroyWindow();
    const BOOL bNoWindow = pEdit != nullptr && pEdit->GetSafeHwnd() == nullptr;
    // An unchanged rectangle needs no work unless the window is missing or a layout was forced.
    if (rc == rcControl && !bNoWindow && !m_bForceLayout)
        return;
    rcControl = rc;
    if (pEdit == nullptr || hBar == nullptr) {
        m_bForceLayout = FALSE;
        return;
    }
    if (pEdit->GetSafeHwnd() == nullptr) {
        // On failure the window is still missing, so the next call gets past the test above and
        // tries again.
        if (!pEdit->CreateEdit(static_cast<DWORD>(m_dwEditStyle) | WS_CHILD | ES_AUTOHSCROLL, pBar))
            return;
        // A new window knows nothing of the settings made before it existed, so enabled state,
        // completion and text limit are applied here.
        if (m_pTextControl->GetEnabled() == 0)
            pEdit->EnableWindow(FALSE);
        if (m_nShellAutoCompleteFlags != 0)
            EnableShellAutoComplete(m_nShellAutoCompleteFlags);
        if (m_nTextLimit != 0)
            pEdit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(m_nTextLimit));
        // Makes the next read go to the new, empty window. If the cache still held "abc",
        // SetEditText("abc") would see no difference and leave the window blank.
        m_bTextStale = TRUE;
    }
    OnPlaceEditWindow();
    pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pBar->GetPaintManager()->GetRegularFont()->GetSafeHandle()),
                       FALSE);
    pEdit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    // A focused field is left alone; otherwise one the user has just emptied would get its hint
    // back while typing.
    if (::GetFocus() != pEdit->GetSafeHwnd())
        SetEditText(strTyped);
    ApplyCharFormat();
    pEdit->SetInRibbonCaption(m_pTextControl->IsInRibbonCaption());
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // At 100% scaling, a control from 0,0 to 120,22 with a label of 30 and a right inset of 14
    // puts the edit window at 34,3 to 103,19.
    CRect rcEdit(rc.left + pDpi->ScaleX(4) + m_pTextControl->GetLabelWidth(), rc.top + pDpi->ScaleY(3),
                 rc.right - pDpi->ScaleX(3) - nRightInset, rc.bottom - pDpi->ScaleY(3));
    // The last chance to change the rectangle before the window moves.
    AdjustEditRect(rcEdit);
    pEdit->MoveWindow(rcEdit, TRUE);
    ShowHideEditControl();
    m_bForceLayout = FALSE;
}

// ---- control overrides both share -----------------------------------------------------------

BOOL CXTPControlTextEntry::IsTextCaptionVisible(BOOL bLabel) const
{
    // A popup shows the caption column even for an empty caption. Elsewhere an empty caption is
    // hidden, the caption styles show it, and bLabel decides for the remaining styles.
    CXTPCommandBar* pBar = m_pTextControl->GetParent();
    if (pBar != nullptr && pBar->GetType() == CXTPCommandBar::xtpBarTypePopup)
        return TRUE;
    if (m_pTextControl->GetCaption().IsEmpty())
        return FALSE;
    const int nStyle = m_pTextControl->GetStyle();
    if (nStyle == CXTPControl::xtpButtonCaption || nStyle == CXTPControl::xtpButtonIconAndCaption ||
        nStyle == CXTPControl::xtpButtonIconAndCaptionBelow)
        return TRUE;
    return bLabel;
}

void CXTPControlTextEntry::SetTextHideFlags(DWORD dwHideFlags)
{
    // Setting the same flags must not ask for a layout, because OnTextCalcDynamicSize sets them
    // during each layout and would keep requesting another.
    if (dwHideFlags == m_pTextControl->GetHideFlags())
        return;
    // Names the base version on purpose: a virtual call could reach an override that forwards here
    // and recurse.
    m_pTextControl->CXTPControl::SetHideFlags(dwHideFlags);
    ShowHideEditControl();
    m_pTextControl->DelayLayoutParent();
}

void CXTPControlTextEntry::OnTextCalcDynamicSize(DWORD dwMode)
{
    // A vertical dock hides the control.
    const DWORD dwFlags = m_pTextControl->GetHideFlags();
    // Only the xtpHideWrap bit changes, so other reasons for hiding stay, and a layout without
    // mode bit 0x10 clears it again.
    m_pTextControl->SetHideFlags((dwMode & 0x10) != 0 ? (dwFlags | CXTPControl::xtpHideWrap)
                                                      : (dwFlags & ~static_cast<DWORD>(CXTPControl::xtpHideWrap)));
}

void CXTPControlTextEntry::OnTextEnabledChanged()
{
    CXTPControlBarEditCtrl* pEdit = GetEditWindow();
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr)
        pEdit->EnableWindow(m_pTextControl->GetEnabled() != 0);
    // The text colour depends on the enabled state, so it is worked out anew.
    ApplyCharFormat();
}

void CXTPControlTextEntry::OnTextActionChanging(int nProperty)
{
    // Runs before the action takes its new hint, while the shown text can still be recognised as
    // the old one; OnTextActionChanged then fills the empty field.
    if (nProperty == CXTPControl::davActionEditHint && IsShowingHint())
        SetEditWindowText(CString());
}

void CXTPControlTextEntry::OnTextActionChanged(int nProperty)
{
    if (nProperty == CXTPControl::davActionVisible)
        ShowHideEditControl();
    else if (nProperty == CXTPControl::davActionEditHint)
        ShowHintIfEmpty();
}

// ---- focus --------------------------------------------------------------------------

void CXTPControlTextEntry::RecordFocusReturn(CWnd* pOldWnd, BOOL bClosePopups)
{
    CXTPCommandBar* pBar = m_pTextControl->GetParent();
    if (pBar == nullptr)
        return;
    // Only the first window is recorded, so moving on to another field of the same bar does not
    // replace the window the user came from.
    if (pBar->GetFocusReturnWnd() == nullptr) {
        HWND hOld = pOldWnd != nullptr ? pOldWnd->GetSafeHwnd() : nullptr;
        // Without a previous window the focus is to go back to the site.
        if (hOld == nullptr && pBar->GetSite() != nullptr)
            hOld = pBar->GetSite()->GetSafeHwnd();
        pBar->SetFocusReturnWnd(hOld);
    }
    if (bClosePopups)
        pBar->SetPopuped(-1, FALSE);
}

void CXTPControlTextEntry::ReturnFocus()
{
    CXTPControlBarEditCtrl* pEdit = GetEditWindow();
    CXTPCommandBar* pBar = m_pTextControl->GetParent();
    // Acts only while the edit window has the focus, so focus that has already moved elsewhere is
    // not pulled back.
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr || ::GetFocus() != pEdit->GetSafeHwnd() || pBar == nullptr)
        return;
    HWND hReturn = pBar->GetFocusReturnWnd();
    // The recorded window may have been destroyed meanwhile; the bar then takes the focus.
    if (hReturn == nullptr || !::IsWindow(hReturn))
        hReturn = pBar->GetSafeHwnd();
    ::SetFocus(hReturn);
}

void CXTPControlTextEntry::EnterFocus()
{
    CXTPControlBarEditCtrl* pEdit = GetEditWindow();
    if (pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr && ::GetFocus() != pEdit->GetSafeHwnd())
        pEdit->SetFocus();
    // The bar is put into tracking with this control selected even when the edit window already
    // had the focus.
    if (CXTPCommandBar* pBar = m_pTextControl->GetParent()) {
        pBar->SetTrackingMode(CXTPCommandBar::davTrackingPopup, FALSE, FALSE);
        pBar->SetSelected(m_pTextControl->GetIndex(), CXTPCommandBar::davSelectMouse);
    }
}

BOOL CXTPControlTextEntry::CancelEditing()
{
    // The text is restored before the focus is given up, so code that runs on losing focus reads
    // the old text. Empty saved text brings the hint back.
    SetEditText(m_strSavedText);
    m_pTextControl->SetFocused(FALSE);
    CXTPCommandBar* pBar = m_pTextControl->GetParent();
    // Nonzero tells the caller that the field sits in a popup.
    return pBar != nullptr && pBar->GetType() == CXTPCommandBar::xtpBarTypePopup ? 1 : 0;
}

BOOL CXTPControlTextEntry::HandleMnemonic(UINT nChar)
{
    // Needs Alt down and Ctrl up; Ctrl with Alt is how AltGr arrives, which types characters on
    // many keyboard layouts.
    if (::GetKeyState(VK_MENU) >= 0 || ::GetKeyState(VK_CONTROL) < 0)
        return FALSE;
    CXTPCommandBars* pCommandBars = m_pTextControl->GetCommandBars();
    return pCommandBars != nullptr && pCommandBars->HandleMnemonicKey(nChar);
}

CXTPMouseManager* CXTPControlTextEntry::GetTextMouseManager() const
{
    CXTPCommandBars* pCommandBars = m_pTextControl->GetCommandBars();
    // A control outside any command bars object falls back to the shared mouse manager.
    return pCommandBars != nullptr ? pCommandBars->GetMouseManager() : DAVGetMouseManager();
}
