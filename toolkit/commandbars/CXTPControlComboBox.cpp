#include "toolkit/commandbars/CXTPControlComboBox.h"

#include <shlwapi.h>

#include "platform/classlib/CFont.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/CXTPControlComboBoxEditCtrl.h"
#include "toolkit/commandbars/CXTPControlComboBoxList.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

IMPLEMENT_SERIAL(CXTPControlComboBox, CXTPControlPopup, 42 | VERSIONABLE_SCHEMA)

namespace {

CXTPMouseManager* MouseManagerOf(CXTPCommandBar* pBar)
{
    CXTPCommandBars* pCommandBars = pBar != nullptr ? pBar->GetCommandBars() : nullptr;
    return pCommandBars != nullptr ? pCommandBars->GetMouseManager() : DAVGetMouseManager();
}

} // namespace

CXTPControlComboBox::CXTPControlComboBox(CXTPCommandBars* pCommandBars)
{
    m_nType = xtpControlComboBox;
    m_nWidth = DAVGetDpiHelper()->ScaleX(100);
    CXTPControlComboBoxList* pList = new CXTPControlComboBoxList;
    pList->SetCommandBars(pCommandBars);
    SetCommandBar(pList);
    // Items can be added before the combo is placed on a bar.
    pList->CreateListBox();
}

CXTPControlComboBox::~CXTPControlComboBox()
{
    DestroyEditWindow();
    delete m_pEdit;
    m_pEdit = nullptr;
    delete m_pAutoComplete;
    m_pAutoComplete = nullptr;
}

// ---- text and hint ----------------------------------------------------------------

CString CXTPControlComboBox::GetEditWindowText()
{
    return CXTPControlBarEditCtrl::ReadText(m_pEdit, m_strEditText, m_bTextStale);
}

void CXTPControlComboBox::SetEditWindowText(const CString& strText)
{
    CXTPControlBarEditCtrl::WriteText(m_pEdit, m_strEditText, m_bTextStale, strText);
}

CString CXTPControlComboBox::GetEditText()
{
    const CString strText = GetEditWindowText();
    return strText == GetEditHint() ? CString() : strText;
}

void CXTPControlComboBox::SetEditText(const CString& strText)
{
    SetEditWindowText(!strText.IsEmpty() ? strText : GetEditHint());
}

CString CXTPControlComboBox::GetEditHint() const
{
    return m_strEditHint;
}

void CXTPControlComboBox::SetEditHint(LPCTSTR lpszHint)
{
    CXTPControlBarEditCtrl::ReplaceHint(m_pEdit, m_strEditText, m_bTextStale, m_strEditHint, lpszHint);
}

CString CXTPControlComboBox::GetListBoxText() const
{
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
    if (m_pCommandBar == nullptr || !m_pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPControlComboBoxPopupBar)))
        return nullptr;
    return static_cast<CXTPControlComboBoxPopupBar*>(m_pCommandBar);
}

int CXTPControlComboBox::GetListIconId() const
{
    if (m_pCommandBar == nullptr || !m_pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPControlComboBoxList)))
        return -1;
    return static_cast<CXTPControlComboBoxList*>(m_pCommandBar)->GetListIconId();
}

int CXTPControlComboBox::GetCurSel() const
{
    CXTPControlComboBoxPopupBar* pList = GetListBox();
    return pList != nullptr ? pList->GetCurSel() : m_nCurSel;
}

void CXTPControlComboBox::SetCurSel(int nIndex)
{
    if (nIndex == GetCurSel() && nIndex == m_nCurSel)
        return;
    m_nCurSel = nIndex;
    if (CXTPControlComboBoxPopupBar* pList = GetListBox())
        pList->SetCurSel(nIndex);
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
    if (m_bUpdatingFromList || m_pEdit == nullptr || pList == nullptr)
        return;
    const CString strText = GetEditWindowText();
    const int nExact = pList->FindStringExact(0, strText);
    if (nExact != -1) {
        pList->SetCurSel(nExact);
        return;
    }
    const int nPrefix = pList->FindString(0, strText);
    if (nPrefix != -1) {
        // Scrolled to, not selected.
        pList->SetTopIndex(nPrefix);
        pList->SetCurSel(nPrefix);
    }
    pList->SetCurSel(-1);
}

// ---- modes --------------------------------------------------------------------------

CXTPCommandBarEditCtrl* CXTPControlComboBox::GetEditCtrl() const
{
    return m_pEdit;
}

void CXTPControlComboBox::SetDropDown(BOOL bDropDown)
{
    m_bDropDown = bDropDown;
    if (bDropDown) {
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

void CXTPControlComboBox::EnableShellAutoComplete(int nFlags)
{
    m_nShellAutoCompleteFlags = nFlags;
    delete m_pAutoComplete;
    m_pAutoComplete = nullptr;
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr && nFlags != 0) {
        m_pAutoComplete = new CXTPControlComboBoxAutoCompleteWnd;
        if (FAILED(m_pAutoComplete->Attach(m_pEdit->GetSafeHwnd(), static_cast<DWORD>(nFlags)))) {
            delete m_pAutoComplete;
            m_pAutoComplete = nullptr;
        }
    }
}

void CXTPControlComboBox::SetTextLimit(int nLimit)
{
    m_nTextLimit = nLimit;
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr)
        m_pEdit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nLimit));
}

CXTPControlComboBoxEditCtrl* CXTPControlComboBox::CreateEditControl()
{
    return new CXTPControlComboBoxEditCtrl;
}

void CXTPControlComboBox::DestroyEditWindow()
{
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr)
        m_pEdit->DestroyWindow();
}

void CXTPControlComboBox::ShowHideEditControl()
{
    if (m_pEdit == nullptr || m_pEdit->GetSafeHwnd() == nullptr)
        return;
    const BOOL bShow = m_pControls != nullptr && m_pParent != nullptr && IsVisible() && m_pParent->GetSafeHwnd() != nullptr;
    m_pEdit->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                              (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

CHARFORMAT2W CXTPControlComboBox::GetEditCharFormat()
{
    const BOOL bEnabled = GetEnabled();
    return CXTPControlBarEditCtrl::OwnerCharFormat(
        bEnabled, bEnabled && !m_strEditHint.IsEmpty() && GetEditWindowText() == m_strEditHint);
}

void CXTPControlComboBox::ApplyCharFormat()
{
    if (m_pEdit != nullptr)
        m_pEdit->UpdateCharFormat();
}

void CXTPControlComboBox::AdjustEditRect(CRect& /*rc*/)
{
    // The edit icon moves the text right once images are drawn in combos.
}

// ---- placement ------------------------------------------------------------------------

void CXTPControlComboBox::SetRect(CRect rc)
{
    const CString strTyped = GetEditText();
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr &&
        ((m_pEdit->GetExStyle() & WS_EX_LAYOUTRTL) != 0 || ::GetParent(m_pEdit->GetSafeHwnd()) != m_pParent->GetSafeHwnd()))
        m_pEdit->DestroyWindow();
    const BOOL bNoWindow = m_pEdit != nullptr && m_pEdit->GetSafeHwnd() == nullptr;
    if (rc == m_rcControl && !bNoWindow && !m_bForceLayout)
        return;
    m_rcControl = rc;
    if (m_pEdit == nullptr || m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr) {
        m_bForceLayout = FALSE;
        return;
    }
    if (m_pEdit->GetSafeHwnd() == nullptr) {
        if (!m_pEdit->CreateEdit(static_cast<DWORD>(m_dwEditStyle) | WS_CHILD | ES_AUTOHSCROLL, m_pParent))
            return;
        if (!GetEnabled())
            m_pEdit->EnableWindow(FALSE);
        if (m_nShellAutoCompleteFlags != 0)
            EnableShellAutoComplete(m_nShellAutoCompleteFlags);
        if (m_nTextLimit != 0)
            m_pEdit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(m_nTextLimit));
        m_bTextStale = TRUE;
    }
    m_pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pParent->GetPaintManager()->GetRegularFont()->GetSafeHandle()),
                         FALSE);
    m_pEdit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    if (::GetFocus() != m_pEdit->GetSafeHwnd()) {
        m_strEditText = CString();
        m_bTextStale = TRUE;
        SetEditText(strTyped);
    }
    ApplyCharFormat();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rcEdit(rc.left + pDpi->ScaleX(4) + m_nLabelWidth, rc.top + pDpi->ScaleX(3),
                 rc.right - pDpi->ScaleX(3) - m_nDropDownWidth, rc.bottom - pDpi->ScaleX(3));
    AdjustEditRect(rcEdit);
    m_pEdit->MoveWindow(rcEdit, TRUE);
    ShowHideEditControl();
    m_bForceLayout = FALSE;
}

BOOL CXTPControlComboBox::IsCaptionVisible() const
{
    if (m_pParent != nullptr && m_pParent->GetType() == CXTPCommandBar::xtpBarTypePopup)
        return TRUE;
    if (GetCaption().IsEmpty())
        return FALSE;
    const int nStyle = GetStyle();
    if (nStyle == 1 || nStyle == 3 || nStyle == 4)
        return TRUE;
    return m_nComboStyle == 1;
}

void CXTPControlComboBox::OnCalcDynamicSize(DWORD dwMode)
{
    const DWORD dwFlags = (dwMode & 0x10) ? (m_dwHideFlags | 4) : (m_dwHideFlags & ~4u);
    SetHideFlags(dwFlags);
}

void CXTPControlComboBox::SetHideFlags(DWORD dwHideFlags)
{
    if (dwHideFlags == m_dwHideFlags)
        return;
    m_dwHideFlags = dwHideFlags;
    ShowHideEditControl();
    if (m_pParent != nullptr)
        m_pParent->DelayLayout();
}

void CXTPControlComboBox::OnEnabledChanged()
{
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr)
        m_pEdit->EnableWindow(GetEnabled() ? TRUE : FALSE);
    ApplyCharFormat();
}

void CXTPControlComboBox::SetParent(CXTPCommandBar* pParent)
{
    if (pParent != nullptr && pParent != m_pParent) {
        CXTPControlComboBoxPopupBar* pList = GetListBox();
        CWnd* pSite = pParent->GetSite();
        if (pList != nullptr && pList->GetSafeHwnd() != nullptr && pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
            ::SetWindowLongPtrW(pList->GetSafeHwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pSite->GetSafeHwnd()));
    }
    if (pParent == nullptr)
        DestroyEditWindow();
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
    if (nProperty == 2)
        ShowHideEditControl();
}

void CXTPControlComboBox::OnActionChanging(int nProperty)
{
    CXTPControlPopup::OnActionChanging(nProperty);
}

int CXTPControlComboBox::GetCustomizeMinWidth() const
{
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
        if (!strText.IsEmpty() && nStart == strText.GetLength() && nEnd == nStart) {
            const int nFound = pList->FindString(0, strText);
            if (nFound != -1) {
                CString strItem;
                pList->GetText(nFound, strItem);
                // Complete with the typed characters kept as typed.
                const CString strCompleted = strText + strItem.Mid(strText.GetLength());
                SetEditWindowText(strCompleted);
                m_pEdit->SetSel(strText.GetLength(), strCompleted.GetLength());
            }
        }
        m_bSuppressCompletion = TRUE;
    }
    UpdatePopupSelection();
    NotifySite(CBN_EDITCHANGE);
}

void CXTPControlComboBox::OnSelChanged()
{
    m_bUpdatingFromList = TRUE;
    SetEditWindowText(GetListBoxText());
    m_bUpdatingFromList = FALSE;
    RedrawParent(FALSE);
    NotifySite(CBN_SELCHANGE);
}

void CXTPControlComboBox::OnExecute()
{
    if (GetCurSel() != -1 && (m_bPopup || (m_pEdit == nullptr && m_bFocused)))
        NotifySite(CBN_SELENDOK);
    m_bSelEndOk = TRUE;
    m_nSavedSel = GetCurSel();
    CXTPControlPopup::OnExecute();
}

void CXTPControlComboBox::RestoreSavedSelection()
{
    if (m_nSavedSel != GetCurSel())
        SetCurSel(m_nSavedSel);
}

BOOL CXTPControlComboBox::OnSetPopup(BOOL bPopup)
{
    // Closing the list closes the bar's popup too: report one close only.
    if (!bPopup && !m_bPopup)
        return FALSE;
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
    if (bPopup && m_pAutoComplete != nullptr)
        m_pAutoComplete->HideDropDown();
    if (bPopup && m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr && ::GetFocus() != m_pEdit->GetSafeHwnd())
        m_pEdit->SetFocus();
    return CXTPControlPopup::OnSetPopup(bPopup);
}

// ---- focus -------------------------------------------------------------------------

void CXTPControlComboBox::SetFocused(BOOL bFocused)
{
    if (bFocused == m_bFocused)
        return;
    m_bFocused = bFocused;
    CXTPMouseManager* pMouseManager = MouseManagerOf(m_pParent);
    if (bFocused) {
        m_nSavedSel = GetCurSel();
        m_bSelEndOk = FALSE;
        if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr && ::GetFocus() != m_pEdit->GetSafeHwnd())
            m_pEdit->SetFocus();
        if (m_pParent != nullptr) {
            m_pParent->SetTrackingMode(CXTPCommandBar::davTrackingPopup, FALSE, FALSE);
            m_pParent->SetSelected(m_nIndex, CXTPCommandBar::davSelectMouse);
        }
        pMouseManager->LockMouseMove();
        NotifySite(CBN_SETFOCUS);
    } else {
        if (m_pEdit == nullptr && !m_bSelEndOk && !m_bPopup) {
            RestoreSavedSelection();
            NotifySite(CBN_SELENDCANCEL);
        }
        if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() != nullptr && ::GetFocus() == m_pEdit->GetSafeHwnd() &&
            m_pParent != nullptr) {
            HWND hReturn = m_pParent->GetFocusReturnWnd();
            if (hReturn == nullptr || !::IsWindow(hReturn))
                hReturn = m_pParent->GetSafeHwnd();
            ::SetFocus(hReturn);
        }
        pMouseManager->UnlockMouseMove();
        NotifySite(CBN_KILLFOCUS);
    }
    RedrawParent(FALSE);
}

void CXTPControlComboBox::OnSetFocus(CWnd* pOldWnd)
{
    const CString strHint = GetEditHint();
    if (!strHint.IsEmpty() && GetEditWindowText() == strHint)
        SetEditWindowText(CString());
    m_strSavedText = GetEditText();
    m_bSuppressCompletion = TRUE;
    UpdatePopupSelection();
    if (m_pParent != nullptr) {
        if (m_pParent->GetFocusReturnWnd() == nullptr) {
            HWND hOld = pOldWnd != nullptr ? pOldWnd->GetSafeHwnd() : nullptr;
            if (hOld == nullptr && m_pParent->GetSite() != nullptr)
                hOld = m_pParent->GetSite()->GetSafeHwnd();
            m_pParent->SetFocusReturnWnd(hOld);
        }
        if (!m_bPopup)
            m_pParent->SetPopuped(-1, FALSE);
    }
    SetFocused(TRUE);
    if (m_pAutoComplete != nullptr)
        m_pAutoComplete->SetupHooks(TRUE);
}

void CXTPControlComboBox::OnKillFocus()
{
    if (!GetEditHint().IsEmpty() && m_pEdit != nullptr && GetEditWindowText().IsEmpty())
        SetEditWindowText(GetEditHint());
    SetFocused(FALSE);
    if (m_bPopup && m_pParent != nullptr)
        m_pParent->SetPopuped(-1, FALSE);
    if (m_pAutoComplete != nullptr)
        m_pAutoComplete->SetupHooks(FALSE);
}

void CXTPControlComboBox::OnUnderlineActivate()
{
    SetFocused(TRUE);
}

BOOL CXTPControlComboBox::SetSelected(int nSelected)
{
    // A combo opens its list by its button or keys only, never by selection.
    const BOOL bChanged = CXTPControlButton::SetSelected(nSelected);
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
    m_bSuppressCompletion = nChar == VK_DELETE || nChar == VK_BACK;
    if (m_pEdit != nullptr && m_pEdit->IsImeComposing())
        return 2;
    const BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    const BOOL bShellTab = m_pAutoComplete != nullptr && (m_nShellAutoCompleteFlags & SHACF_USETAB) != 0;
    if (nChar == VK_TAB && !bShellTab)
        return 1;
    if (nChar == VK_RETURN)
        return 0;
    if (nChar == VK_ESCAPE) {
        CXTPControlComboBoxPopupBar* pList = GetListBox();
        if (pList != nullptr && pList->GetTrackingMode() != CXTPCommandBar::davTrackingNone)
            pList->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
        SetCurSel(m_nSavedSel);
        SetEditText(m_strSavedText);
        SetFocused(FALSE);
        return m_pParent != nullptr && m_pParent->GetType() == CXTPCommandBar::xtpBarTypePopup ? 1 : 0;
    }
    if (m_pEdit != nullptr && bAlt && !bCtrl && m_pParent != nullptr && m_pParent->GetCommandBars() != nullptr &&
        m_pParent->GetCommandBars()->HandleMnemonicKey(nChar))
        return 1;
    if ((nChar == VK_F4 && !bAlt) || (bAlt && (nChar == VK_UP || nChar == VK_DOWN))) {
        OnClick(FALSE, CPoint(0, 0));
        return 1;
    }
    const BOOL bListKey = nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_UP || nChar == VK_DOWN;
    if (m_pAutoComplete != nullptr && m_pAutoComplete->IsDropDownVisible() && bListKey)
    {
        m_pAutoComplete->ForwardKey(nChar, lParam);
        return 1;
    }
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
    if (bKeyboard) {
        if (!GetEnabled())
            return;
        if (m_bFocused)
            OnExecute();
        else
            SetFocused(TRUE);
        return;
    }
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
        m_dwEditStyle = pSource->m_dwEditStyle;
        m_nComboStyle = pSource->m_nComboStyle;
        SetEditText(pSource->GetEditText());
        SetEditHint(pSource->m_strEditHint);
        SetDropDown(pSource->m_pEdit != nullptr);
        m_bAutoComplete = pSource->m_bAutoComplete;
        EnableShellAutoComplete(pSource->m_nShellAutoCompleteFlags);
        m_nEditIconId = pSource->m_nEditIconId;
        m_nDropDownItemCount = pSource->m_nDropDownItemCount;
        m_nTextLimit = pSource->m_nTextLimit;
    }
    CXTPControlPopup::Copy(pControl, FALSE);
    if (pControl != nullptr && pControl->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox))) {
        CXTPControlComboBox* pSource = static_cast<CXTPControlComboBox*>(pControl);
        if (CXTPControlComboBoxPopupBar* pSourceList = pSource->GetListBox(); pSourceList != nullptr &&
                                                                             m_pCommandBar == pSourceList) {
            CXTPCommandBar* pList = pSourceList->Clone(FALSE);
            SetCommandBar(pList);
        }
    }
    (void)bRecursive;
}

CXTPControl* CXTPControlComboBox::Clone(BOOL bRecursive)
{
    CXTPControlComboBox* pControl = new CXTPControlComboBox(m_pCommandBar != nullptr ? m_pCommandBar->GetCommandBars() : nullptr);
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
    if (m_pCommandBar != nullptr && m_pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPControlComboBoxList)))
        static_cast<CXTPControlComboBoxList*>(m_pCommandBar)->ExchangeItems(pPX);
}
