/*
 * Runs the text edit that the selected item lays over its value cell. SetStartText() must come
 * before ShowOverItem(), which creates or reuses the window, fills it and only then marks it
 * ready, so the filling is not reported as a user's change. Keys, wheel and double clicks either
 * step through the item's constraints or go on to the mask layer and the default handling. Losing
 * the focus is what ends an edit: Enter and Escape just move the focus to the view, and the item
 * then looks at the text and the cancel flag in OnEditFinished().
 */
#include "toolkit/propertygrid/CXTPPropertyGridInplaceEdit.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGrid.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButtons.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceControl.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraint.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

// The EN_ notifications go to the parent window and are reflected back, so the edit handles its
// own focus and text changes.
IMPLEMENT_DYNAMIC(CXTPPropertyGridInplaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CXTPPropertyGridInplaceEdit, CEdit)
    ON_MESSAGE(WM_COPY, OnCopy)
    ON_MESSAGE(WM_CUT, OnCut)
    ON_MESSAGE(WM_CLEAR, OnClear)
    ON_MESSAGE(WM_PASTE, OnPaste)
    ON_MESSAGE(WM_UNDO, OnUndo)
    ON_MESSAGE(EM_UNDO, OnUndo)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_SETFOCUS()
    ON_CONTROL_REFLECT(EN_SETFOCUS, OnEditSetFocus)
    ON_CONTROL_REFLECT(EN_KILLFOCUS, OnEditKillFocus)
    ON_CONTROL_REFLECT(EN_CHANGE, OnEditChange)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
    ON_WM_STYLECHANGED()
    ON_WM_GETDLGCODE()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CXTPPropertyGridInplaceEdit::~CXTPPropertyGridInplaceEdit()
{
    // The window has to go while the object is still of this class; in the base destructor these
    // handlers would no longer apply.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CXTPPropertyGridInplaceEdit::HideEdit()
{
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
}

void CXTPPropertyGridInplaceEdit::DetachItem()
{
    // The pointers are cleared before the window is hidden, so a focus loss caused by hiding finds
    // no item and finishes nothing. The start text goes too and must be set again before the next
    // showing.
    m_pItem = nullptr;
    m_pView = nullptr;
    m_strValue.Empty();
    m_xtpBrush.DeleteObject();
    if (GetSafeHwnd() != nullptr)
        HideEdit();
}

void CXTPPropertyGridInplaceEdit::ShowOverItem(CXTPPropertyGridItem* pItem, CRect rect)
{
    if (pItem == nullptr || pItem->GetGridView() == nullptr)
        return;
    m_pView = pItem->GetGridView();
    m_pItem = pItem;
    // The flags belong to one showing. While m_bReady is FALSE, OnEditChange() ignores the text
    // that is set below.
    m_bReady = m_bEditFocused = m_bCancel = m_bCheckAutoComplete = FALSE;

    const DWORD dwStyle = pItem->GetEditWindowStyle();
    if (GetSafeHwnd() != nullptr) {
        // The XOR leaves the style bits that differ, and the bits in dwKept do not count. Any
        // other difference, such as ES_MULTILINE, which is fixed at creation, calls for a new
        // window. In a right-to-left view ES_RIGHT may differ as well, and an edit that has itself
        // become right-to-left is replaced.
        DWORD dwKept = WS_CHILD | WS_VISIBLE | ES_READONLY;
        if ((m_pView->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            dwKept |= ES_RIGHT;
        if (((GetStyle() ^ dwStyle) & ~dwKept) != 0 || (GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            m_bRecreate = TRUE;
        if (m_bRecreate)
            DestroyWindow();
    }
    if (GetSafeHwnd() == nullptr) {
        // On failure the edit stays not ready and m_bRecreate keeps its value.
        if (m_pView->GetSafeHwnd() == nullptr || !CreateEx(0, L"EDIT", L"", dwStyle, rect.left, rect.top, rect.Width(),
                                                           rect.Height(), m_pView->GetSafeHwnd(), nullptr))
            return;
        m_bRecreate = FALSE;
    }
    if (pItem->IsPassword())
        SendMessage(EM_SETPASSWORDCHAR, pItem->GetPasswordChar());
    CXTPPropertyGridItemMetrics* pMetrics = pItem->GetItemMetrics(TRUE, FALSE);
    // A limit of 0 tells the edit control to use its own largest length, so an item without
    // metrics is not limited here.
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(pMetrics != nullptr ? pMetrics->m_nMaxLength : 0));
    if (CXTPPropertyGridPaintManager* pPaintManager = pItem->GetPaintManager())
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pPaintManager->ResolveFont(pItem, TRUE)), TRUE);

    SetWindowText(m_strValue);
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOZORDER);
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                MAKELPARAM(DAVGetDpiHelper()->ScaleX(3), DAVGetDpiHelper()->ScaleY(3)));

    // The mask is applied after the plain text is set and before the edit is ready, so the owner
    // hears nothing of the reformatting.
    m_bUseMask = pItem->IsMaskEnabled();
    if (m_bUseMask) {
        m_chPrompt = pItem->GetPasswordChar();
        const CString strMask = pItem->GetMask();
        const CString strLiteral = pItem->GetMaskLiteral();
        const CString strValue = pItem->GetValueText();
        ApplyMask(strMask, strLiteral, strValue);
    }
    m_bReady = TRUE;
}

// Finds the current text among the captions and moves from there. With 3 constraints, index 2 and
// a step of 1, the target 3 becomes 0 when wrapping and stays at 2 otherwise; from index 0, a step
// of -1 gives 2 or 0. Returns FALSE with the text unchanged when the text names no constraint or
// the target is disabled; a disabled one is not stepped over. Stopping at an end still counts as a
// step and returns TRUE.
BOOL CXTPPropertyGridInplaceEdit::StepConstraint(int nStep, BOOL bWrap)
{
    if (m_pItem == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    CXTPPropertyGridItemConstraints* pConstraints = m_pItem->GetConstraints();
    const int nCount = pConstraints->GetCount();
    if (nCount == 0)
        return FALSE;
    CString strText;
    GetWindowText(strText);
    const int nCurrent = pConstraints->IndexOfCaption(strText);
    if (nCurrent < 0)
        return FALSE;
    int nTarget = nCurrent + nStep;
    if (nTarget >= nCount)
        nTarget = bWrap ? 0 : nCount - 1;
    else if (nTarget < 0)
        nTarget = bWrap ? nCount - 1 : 0;
    CXTPPropertyGridItemConstraint* pConstraint = pConstraints->GetConstraintAt(nTarget);
    if (pConstraint == nullptr || !pConstraint->m_bEnabled)
        return FALSE;
    // Cleared before the text changes, so OnEditChange() does not try to complete a text that was
    // picked whole.
    m_bCheckAutoComplete = FALSE;
    SetWindowText(pConstraint->m_strConstraint);
    pConstraints->SetCurrent(nTarget);
    return TRUE;
}

CXTPPropertyGridInplaceButton* CXTPPropertyGridInplaceEdit::ComboButton() const
{
    return m_pItem != nullptr ? m_pItem->GetInplaceButtons()->FindButton(CXTPPropertyGridInplaceButton::kComboButton)
                              : nullptr;
}

// Checks the view too, because the double click handler uses m_pView straight after this test.
BOOL CXTPPropertyGridInplaceEdit::IsItemEditable() const
{
    return m_pView != nullptr && m_pItem != nullptr && m_pItem->IsEditable();
}

void CXTPPropertyGridInplaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pItem == nullptr)
        return;
    switch (nChar) {
    case VK_TAB:
        // GetKeyState() is negative while the key is down, so the second argument is TRUE for Tab
        // alone and FALSE for Shift+Tab.
        if (CXTPPropertyGrid* pGrid = m_pItem->GetGrid())
            pGrid->MoveFocus(1, ::GetKeyState(VK_SHIFT) >= 0, m_pItem);
        return;
    case VK_ESCAPE:
        // Puts the start text back and records the cancel, but leaves the focus here. The WM_CHAR
        // that follows the key moves it, and by then IsCancelled() is already TRUE for the item.
        m_bCancel = TRUE;
        m_bCheckAutoComplete = FALSE;
        SetWindowText(m_strValue);
        return;
    case VK_RETURN:
        return;
    case VK_F4:
        if (CXTPPropertyGridInplaceButton* pButton = ComboButton())
            m_pItem->OnInplaceButtonDown(pButton);
        break;
    case VK_UP:
    case VK_DOWN:
        // The arrows stop at the first and last constraint. When no step is possible, the key goes
        // on as an ordinary caret key.
        if (m_pItem->IsEditable() && StepConstraint(nChar == VK_DOWN ? 1 : -1, FALSE)) {
            SetSel(0, -1);
            SendMessage(EM_SCROLLCARET);
            return;
        }
        break;
    default:
        break;
    }
    // Pressing the combo button above runs item code that can detach this edit, so the item is
    // tested again.
    if (m_pItem == nullptr)
        return;
    // Deleting must not trigger completion, or the characters just removed would come straight
    // back.
    m_bCheckAutoComplete = nChar != VK_DELETE && nChar != VK_BACK;
    MaskOnKeyDown(nChar, nRepCnt, nFlags);
}

void CXTPPropertyGridInplaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB)
        return;
    // Enter ends the edit by giving the focus to the view, unless ES_WANTRETURN makes it part of
    // the text.
    if (nChar == VK_RETURN && (GetStyle() & ES_WANTRETURN) == 0) {
        if (m_pView != nullptr)
            m_pView->SetFocus();
        return;
    }
    if (nChar == VK_ESCAPE) {
        if (m_pView != nullptr)
            m_pView->SetFocus();
        return;
    }
    if (m_pItem != nullptr && m_pItem->IsEditable() && m_pItem->GetConstraintEdit() &&
        !m_pItem->GetConstraints()->IsEmpty() && nChar != VK_RETURN) {
        // Typing picks the next constraint by its first letter.
        CXTPPropertyGridItemConstraints* pConstraints = m_pItem->GetConstraints();
        const int nCount = pConstraints->GetCount();
        CString strText;
        GetWindowText(strText);
        const int nCurrent = pConstraints->IndexOfCaption(strText);
        WCHAR szTyped[2] = {static_cast<WCHAR>(nChar), 0};
        ::CharUpperW(szTyped);
        // The search starts after the current constraint and comes round to it last: with 3
        // constraints and index 1 it tries 2, 0, 1. With no current one it tries 0, 1, 2. Pressing
        // the same letter again thus walks through the constraints that share it. Both letters are
        // upper-cased, so case does not matter.
        for (int i = 1; i <= nCount; ++i) {
            const int nIndex = nCurrent < 0 ? (i - 1) % nCount : (nCurrent + i) % nCount;
            CXTPPropertyGridItemConstraint* pConstraint = pConstraints->GetConstraintAt(nIndex);
            if (!pConstraint->m_bEnabled || pConstraint->m_strConstraint.IsEmpty())
                continue;
            WCHAR szFirst[2] = {pConstraint->m_strConstraint[0], 0};
            ::CharUpperW(szFirst);
            if (szFirst[0] != szTyped[0])
                continue;
            SetWindowText(pConstraint->m_strConstraint);
            pConstraints->SetCurrent(nIndex);
            SetSel(0, -1);
            SendMessage(EM_SCROLLCARET);
            break;
        }
        // The character is dropped even without a match, so in this mode the text can hold nothing
        // but what the constraints supply.
        return;
    }
    m_bCheckAutoComplete = nChar != VK_BACK && nChar != L'.';
    MaskOnChar(nChar, nRepCnt, nFlags);
}

void CXTPPropertyGridInplaceEdit::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Alt with an up or down arrow presses the combo button, as F4 does.
    if (nChar == VK_UP || nChar == VK_DOWN) {
        if (CXTPPropertyGridInplaceButton* pButton = ComboButton())
            m_pItem->OnInplaceButtonDown(pButton);
    }
    DefWindowProc(WM_SYSKEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

void CXTPPropertyGridInplaceEdit::OnSetFocus(CWnd* /*pOldWnd*/)
{
    // The control handles the focus first, so the mask layer acts on an edit that already has it.
    Default();
    MaskOnSetFocus();
}

void CXTPPropertyGridInplaceEdit::OnEditSetFocus()
{
    if (m_pView == nullptr)
        return;
    m_pView->Invalidate(FALSE);
    if (m_pItem != nullptr && !m_pItem->OnEditRequested()) {
        // Refused: the focus goes back before anything can be typed, and
        // the focus loss then commits nothing.
        m_pView->SetFocus();
    }
    // Set last: when the first focus of a showing is refused, the nested focus loss above runs
    // while HasEditFocus() is still FALSE.
    m_bEditFocused = TRUE;
}

void CXTPPropertyGridInplaceEdit::OnEditKillFocus()
{
    if (m_pView == nullptr || m_pItem == nullptr)
        return;
    // The view is kept in a local because finishing the edit may detach it, which clears m_pView.
    CXTPPropertyGridView* pView = m_pView;
    m_pItem->OnEditFinished();
    if (pView->GetSafeHwnd() != nullptr)
        pView->Invalidate(FALSE);
}

void CXTPPropertyGridInplaceEdit::OnEditChange()
{
    if (!m_bReady || m_bUpdating)
        return;
    if (m_pItem != nullptr && m_pItem->IsEditable() && m_pItem->IsAutoComplete() && !m_pItem->GetConstraintEdit() &&
        m_bCheckAutoComplete) {
        // Allows one completion for each key that asked for it; later changes made by code leave
        // the text as it is.
        m_bCheckAutoComplete = FALSE;
        CXTPPropertyGridItemConstraints* pConstraints = m_pItem->GetConstraints();
        CString strText;
        GetWindowText(strText);
        int nStart = 0;
        int nEnd = 0;
        GetSel(nStart, nEnd);
        // Completes only with the caret at the end and nothing selected, so typing in the middle
        // of a text is left alone.
        if (pConstraints->GetCount() > 0 && nStart == nEnd && nEnd == strText.GetLength() && !strText.IsEmpty()) {
            for (int i = 0; i < pConstraints->GetCount(); ++i) {
                const CString strCaption = pConstraints->GetCaptionAt(i);
                if (strCaption.GetLength() > strText.GetLength() &&
                    strCaption.Left(strText.GetLength()).CompareNoCase(strText) == 0) {
                    // Typing "re" with the caption "Red" sets "Red" and selects positions 2 to 3,
                    // so the next key replaces the guess. The first longer caption that matches
                    // wins, and its spelling replaces the typed case. The flag stops the change
                    // notification of this inner SetWindowText() from entering here again.
                    m_bUpdating = TRUE;
                    SetWindowText(strCaption);
                    m_bUpdating = FALSE;
                    SetSel(strText.GetLength(), strCaption.GetLength());
                    break;
                }
            }
            SendMessage(EM_SCROLLCARET);
        }
    }
    // Sent once per change and after completion, so the owner reads the completed text.
    if (m_pItem != nullptr && m_pView != nullptr)
        m_pView->NotifyOwner(4, reinterpret_cast<LPARAM>(this));
}

void CXTPPropertyGridInplaceEdit::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Steps with wrapping, then gives up the focus, which makes the item finish the edit with the
    // new text at once.
    if (IsItemEditable() && StepConstraint(1, TRUE)) {
        m_pView->SetFocus();
        return;
    }
    DefWindowProc(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
}

BOOL CXTPPropertyGridInplaceEdit::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (IsItemEditable()) {
        // Turning the wheel towards the user gives a negative delta and moves to the next
        // constraint, wrapping at the ends.
        if (StepConstraint(zDelta <= 0 ? 1 : -1, TRUE))
            return TRUE;
    }
    // When no step was made, the last extra control of the item gets the wheel; a nonzero result
    // means it used the message.
    if (m_pItem != nullptr && !m_pItem->GetInplaceControls().empty()) {
        CXTPPropertyGridInplaceControl* pControl = m_pItem->GetInplaceControls().back();
        HWND hWnd = pControl->GetSafeHwnd();
        if (hWnd != nullptr &&
            ::SendMessageW(hWnd, WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y)) != 0)
            return TRUE;
    }
    return static_cast<BOOL>(DefWindowProc(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y)));
}

void CXTPPropertyGridInplaceEdit::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    if (nStyleType == GWL_EXSTYLE && ((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) != 0) &&
        (lpStyleStruct->styleNew & WS_EX_LAYOUTRTL) != 0) {
        // The window is not rebuilt inside its own style message; the flag makes the next
        // ShowOverItem() do it.
        HideEdit();
        m_bRecreate = TRUE;
    }
    Default();
}

UINT CXTPPropertyGridInplaceEdit::OnGetDlgCode()
{
    // Makes dialog key handling pass Tab, Enter and Escape to the edit instead of using them for
    // navigation.
    return DLGC_WANTALLKEYS;
}

HBRUSH CXTPPropertyGridInplaceEdit::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    COLORREF clrText = ::GetSysColor(COLOR_WINDOWTEXT);
    COLORREF clrBack = ::GetSysColor(COLOR_WINDOW);
    CXTPPropertyGridPaintManager* pPaintManager = m_pItem != nullptr ? m_pItem->GetPaintManager() : nullptr;
    if (m_pView != nullptr && pPaintManager != nullptr) {
        clrText = pPaintManager->ResolveTextColor(m_pItem, TRUE);
        clrBack = pPaintManager->ResolveBackColor(m_pItem, TRUE);
    }
    // The brush is cached because the system paints with it after this call returns, so the edit
    // must keep owning it. It is rebuilt when the colour changes or when DetachItem() has deleted
    // it.
    if (clrBack != m_clrBack || m_xtpBrush.GetSafeHandle() == nullptr) {
        m_xtpBrush.DeleteObject();
        m_xtpBrush.CreateSolidBrush(clrBack);
        m_clrBack = clrBack;
    }
    pDC->SetTextColor(clrText);
    pDC->SetBkColor(clrBack);
    return static_cast<HBRUSH>(m_xtpBrush.GetSafeHandle());
}

// Clipboard and undo messages all go to the mask layer, whose result is returned, so these edits
// pass through the same layer as typed keys.
LRESULT CXTPPropertyGridInplaceEdit::OnCopy(WPARAM, LPARAM)
{
    return MaskOnCopy();
}

LRESULT CXTPPropertyGridInplaceEdit::OnCut(WPARAM, LPARAM)
{
    return MaskOnCut();
}

LRESULT CXTPPropertyGridInplaceEdit::OnClear(WPARAM, LPARAM)
{
    return MaskOnClear();
}

LRESULT CXTPPropertyGridInplaceEdit::OnPaste(WPARAM, LPARAM)
{
    return MaskOnPaste();
}

LRESULT CXTPPropertyGridInplaceEdit::OnUndo(WPARAM, LPARAM)
{
    return MaskOnUndo();
}

BOOL CXTPPropertyGridInplaceEdit::PreTranslateMessage(MSG* pMsg)
{
    // Keys typed here never reach the application's accelerators.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && IsDialogMessage(pMsg))
        return TRUE;
    return CXTPMaskEditT<CEdit>::PreTranslateMessage(pMsg);
}
