/*
 * Runs a temporary text box from Start, where the three creation methods meet, to deletion in
 * PostNcDestroy. The closing keys and the right button only post WM_CLOSE; the text is reported
 * from OnKillFocus. While typing goes on, OnChange corrects numbers through ReplaceText and can
 * pass each result to the parent. Start and the notification it raises read the public fields, so
 * these must be set before creation.
 */
#include "controls/CInplaceEdit.h"

#include <cwchar>

#include "controls/ControlMessages.h"
#include "platform/classlib/CDC.h"

BEGIN_MESSAGE_MAP(CInplaceEdit, CEdit)
    ON_WM_KILLFOCUS()
    ON_WM_RBUTTONDOWN()
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CInplaceEdit::CInplaceEdit()
{
    m_brBack.CreateSolidBrush(m_clrBack);
}

CInplaceEdit::~CInplaceEdit() = default;

BOOL CInplaceEdit::Create(const RECT& rect, CWnd* pParent, LPCTSTR lpszText)
{
    return Start(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, pParent, lpszText, nullptr, FALSE);
}

BOOL CInplaceEdit::CreateWithFont(const RECT& rect, CWnd* pParent, LPCTSTR lpszText, const LOGFONT& lf)
{
    return Start(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, pParent, lpszText, &lf, FALSE);
}

// Enter must reach the control here, so m_bMultiLine keeps PreTranslateMessage from closing on it.
// m_bNumeric starts as TRUE; unless the creator clears it, typed words are replaced by the
// minimum.
BOOL CInplaceEdit::CreateMultiLine(const RECT& rect, CWnd* pParent, LPCTSTR lpszText)
{
    return Start(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, rect, pParent,
                 lpszText, nullptr, TRUE);
}

BOOL CInplaceEdit::Start(DWORD dwStyle, const RECT& rect, CWnd* pParent, LPCTSTR lpszText, const LOGFONT* pLogFont,
                         BOOL bMultiLine)
{
    if (!CEdit::Create(dwStyle, rect, pParent, static_cast<UINT>(-1)))
        return FALSE;
    m_bAutoDelete = true;
    m_bMultiLine = bMultiLine;
    // Raises the change notification: the initial text is checked like typed text.
    SetWindowText(lpszText != nullptr ? lpszText : L"");
    SetFocus();
    // The control does not own its font, so m_font has to stay alive as long as the window.
    m_font.DeleteObject();
    if (pLogFont != nullptr)
        m_font.CreateFontIndirect(pLogFont);
    else
        m_font.CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 32, L"Arial");
    SetFont(&m_font, TRUE);
    if (m_bSelectAll) {
        SendMessage(EM_SETSEL, 0, -1);
        SendMessage(EM_SCROLLCARET);
    } else {
        const int nLength = GetWindowTextLength();
        if (nLength > 0) {
            // Equal start and end select nothing and put the caret after the last character.
            SendMessage(EM_SETSEL, static_cast<WPARAM>(nLength), nLength);
            SendMessage(EM_SCROLLCARET);
        }
    }
    // The limit restrains only what the user enters; an initial text that is longer stays whole.
    if (!bMultiLine && m_nLimit > 0)
        SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(m_nLimit));
    return TRUE;
}

void CInplaceEdit::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CInplaceEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_RETURN && !m_bMultiLine) {
            PostMessage(WM_CLOSE);
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE) {
            // The close is only queued, so the flag set next is already in place when the focus is
            // lost.
            PostMessage(WM_CLOSE);
            m_bCancelled = TRUE;
            return TRUE;
        }
        // The keys typed into the editor are its own (the caret keys, Delete,
        // Ctrl+C...): the frame's shortcuts must not take them for the canvas.
        if (pMsg->wParam != VK_TAB && pMsg->hwnd == m_hWnd) {
            ::TranslateMessage(pMsg);
            ::DispatchMessageW(pMsg);
            // The key has just been dispatched; returning FALSE would have it dispatched a second
            // time.
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CInplaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    PostMessage(WM_CLOSE);
    if (m_bCancelled)
        return;
    // The parent receives a pointer into this local string, valid only during the call, so it must
    // copy text it wants to keep.
    CString strText;
    GetWindowText(strText);
    // The parent may end this editor while it handles the report: nothing follows it.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_INPLACE_EDIT_END, static_cast<WPARAM>(static_cast<INT_PTR>(m_nItemId)),
                             reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
}

void CInplaceEdit::OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    // The loss of focus that follows reports the text.
    PostMessage(WM_CLOSE);
}

void CInplaceEdit::ReplaceText(int nValue)
{
    CString strText;
    strText.Format(L"%d", nValue);
    // The change notification this raises (if any) must not be checked again.
    m_bSelfChange = TRUE;
    SetWindowText(strText);
    m_bSelfChange = FALSE;
    // Selecting everything lets the next typed digit replace the corrected number.
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
}

void CInplaceEdit::OnChange()
{
    // ReplaceText re-enters here through SetWindowText; the nested call ends at once, and the
    // outer one carries on to the live notice.
    if (m_bSelfChange) {
        m_bSelfChange = FALSE;
        return;
    }
    if (m_bNumeric) {
        CString strText;
        GetWindowText(strText);
        // The text must equal its number written back. "12a" gives "12", "007" gives "7" and an
        // empty text gives "0", so all three become m_nMin. With the default limits, "300" passes
        // this test and becomes 255.
        const int n = static_cast<int>(std::wcstol(strText, nullptr, 10));
        CString strNumber;
        strNumber.Format(L"%d", n);
        if (strNumber != strText)
            ReplaceText(m_nMin);
        else if (m_nMax > 0 && n > m_nMax)
            ReplaceText(m_nMax);
        else if (n < m_nMin)
            ReplaceText(m_nMin);
    }
    if (m_bLiveNotify) {
        CString strText;
        // Read again because the correction above may have replaced the text; the parent sees the
        // corrected one.
        GetWindowText(strText);
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_INPLACE_EDIT_CHANGE, static_cast<WPARAM>(static_cast<INT_PTR>(m_nItemId)),
                                 reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
    }
}

HBRUSH CInplaceEdit::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(m_clrBack);
    return static_cast<HBRUSH>(m_brBack.GetSafeHandle());
}
