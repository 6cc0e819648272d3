/*
 * Runs the text field inside a bar on either a rich edit window or a plain EDIT, whichever
 * DAVGetRichEditInfo offers, and hides the difference from its callers. CreateEdit picks the
 * window class, and GetWindowText picks the matching way to read the text. Copy, cut and paste
 * meet in OnCmdMsg: the context menu is tracked with this window as its owner and hands the chosen
 * command back there, while IsCommandEnabled decides which entries are available. m_bSettingText
 * and m_bComposing mark the moments when the content is only passing through an intermediate
 * state.
 */
#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"

#include <richedit.h>

#include <vector>

#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CClientDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/DAVRichEditInfo.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarEditCtrl, CEdit)

BEGIN_MESSAGE_MAP(CXTPCommandBarEditCtrl, CEdit)
    ON_MESSAGE(WM_IME_STARTCOMPOSITION, OnImeStartComposition)
    ON_MESSAGE(WM_IME_ENDCOMPOSITION, OnImeEndComposition)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CXTPCommandBarEditCtrl::CreateEdit(DWORD dwStyle, CWnd* pParentBar)
{
    if (pParentBar == nullptr || pParentBar->GetSafeHwnd() == nullptr)
        return FALSE;
    const DAV_RICHEDIT_INFO* pInfo = DAVGetRichEditInfo();
    const CRect rc(0, 0, 0, 0);
    if (pInfo->lpszClassName != nullptr) {
        if (!CreateEx(0, pInfo->lpszClassName, L"", dwStyle | ES_NOOLEDRAGDROP, rc, pParentBar, 0))
            return FALSE;
        // A rich edit sends no EN_CHANGE until its event mask asks for it, whereas a plain EDIT
        // does so unasked.
        SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE);
        // The text mode can only be changed while the control is empty, so this has to come right
        // after creation.
        SendMessage(EM_SETTEXTMODE, TM_PLAINTEXT | TM_SINGLELEVELUNDO);
    } else if (!CreateEx(0, L"EDIT", L"", dwStyle, rc, pParentBar, 0)) {
        return FALSE;
    }
    SetDlgCtrlID(0);
    return TRUE;
}

void CXTPCommandBarEditCtrl::GetWindowText(CString& strText) const
{
    strText.Empty();
    if (m_hWnd == nullptr)
        return;
    if (!DAVGetRichEditInfo()->bRichEdit2) {
        const int nLength = ::GetWindowTextLengthW(m_hWnd);
        if (nLength <= 0)
            return;
        std::vector<WCHAR> buffer(static_cast<size_t>(nLength) + 1, L'\0');
        ::GetWindowTextW(m_hWnd, buffer.data(), nLength + 1);
        strText = buffer.data();
        return;
    }
    // Code page 1200 is UTF-16, so the length counts WCHARs. The buffer size in textEx.cb is in
    // bytes: 5 characters give 6 WCHARs with the terminator, and cb is 12.
    GETTEXTLENGTHEX lengthEx = {GTL_DEFAULT, 1200};
    const LRESULT nLength = SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthEx), 0);
    if (nLength <= 0)
        return;
    std::vector<WCHAR> buffer(static_cast<size_t>(nLength) + 1, L'\0');
    GETTEXTEX textEx = {};
    textEx.cb = static_cast<DWORD>(buffer.size() * sizeof(WCHAR));
    textEx.flags = GT_DEFAULT;
    textEx.codepage = 1200;
    SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&textEx), reinterpret_cast<LPARAM>(buffer.data()));
    // Guarantees a terminator whatever the control wrote, since the assignment below reads up to
    // the first null.
    buffer.back() = L'\0';
    strText = buffer.data();
}

void CXTPCommandBarEditCtrl::SetTextSilently(const CString& strText)
{
    if (m_hWnd == nullptr)
        return;
    // The flag covers only the clearing step. A change handler that tests it can skip the passing
    // empty text, while the change to strText arrives with the flag down.
    m_bSettingText = TRUE;
    ::SetWindowTextW(m_hWnd, L"");
    m_bSettingText = FALSE;
    ::SetWindowTextW(m_hWnd, strText);
}

BOOL CXTPCommandBarEditCtrl::IsCommandEnabled(UINT nID) const
{
    if (m_hWnd == nullptr)
        return FALSE;
    // A disabled window counts as read-only. With characters 2 to 5 selected in such a field, copy
    // is on while cut and paste are off.
    const BOOL bReadOnly = (GetStyle() & ES_READONLY) != 0 || !IsWindowEnabled();
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    switch (nID) {
    case ID_EDIT_PASTE:
        // Windows offers CF_TEXT for Unicode text on the clipboard too, so this one format is
        // enough to test.
        return !bReadOnly && ::IsClipboardFormatAvailable(CF_TEXT);
    case ID_EDIT_COPY:
        return nStart != nEnd;
    case ID_EDIT_CUT:
        return nStart != nEnd && !bReadOnly;
    default:
        return TRUE;
    }
}

BOOL CXTPCommandBarEditCtrl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == ID_EDIT_COPY || nID == ID_EDIT_CUT || nID == ID_EDIT_PASTE) {
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
            if (pExtra != nullptr)
                static_cast<CCmdUI*>(pExtra)->Enable(IsCommandEnabled(nID));
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            // With pHandlerInfo set, the caller only asks whether a handler exists, so the answer
            // is TRUE but nothing is run.
            if (pHandlerInfo == nullptr)
                SendMessage(nID == ID_EDIT_COPY ? WM_COPY : nID == ID_EDIT_CUT ? WM_CUT : WM_PASTE);
            return TRUE;
        }
    }
    return CEdit::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CXTPCommandBarEditCtrl::ProcessKey(UINT nChar, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return FALSE;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    // VK_PRIOR to VK_DELETE takes in Page Up, Page Down, Home, End, the arrows, Insert and Delete.
    // Other keys, such as plain letters, return FALSE and stay with the caller.
    const BOOL bEditKey = nChar == VK_BACK || (nChar >= VK_PRIOR && nChar <= VK_DELETE) ||
                          (bCtrl && (nChar == 'C' || nChar == 'V' || nChar == 'X' || nChar == 'Z'));
    if (!bEditKey)
        return FALSE;
    // Only the key and lParam arrive here, so the message is rebuilt for this window.
    // IsDialogMessage translates and dispatches what it processes, so after TRUE the caller must
    // not dispatch the key again.
    MSG msg = {};
    msg.hwnd = m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = nChar;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(::GetMessageTime());
    return ::IsDialogMessageW(m_hWnd, &msg);
}

BOOL CXTPCommandBarEditCtrl::ShowContextMenu(CXTPControl* pOwner, CPoint point)
{
    // Only applications that name the edit commands get the menu.
    WCHAR szText[2] = {};
    // Only the presence of the string matters; the tiny buffer cuts it to one character.
    if (m_hWnd == nullptr || ::LoadStringW(AfxGetResourceHandle(), ID_EDIT_CUT, szText, 2) <= 0)
        return FALSE;
    CXTPCommandBar* pBar = pOwner != nullptr ? pOwner->GetParent() : nullptr;
    CXTPCommandBars* pCommandBars = pOwner != nullptr ? pOwner->GetCommandBars() : nullptr;
    CXTPMouseManager* pMouseManager = pCommandBars != nullptr ? pCommandBars->GetMouseManager() : DAVGetMouseManager();
    // Paired with LockMouseMove after tracking; a return added in between would leave the lock
    // off.
    pMouseManager->UnlockMouseMove();
    ClientToScreen(&point);
    // The focus that came with the click selects the whole text: do it now.
    MSG msg;
    // Left in the queue, the selection would change while the menu is already up, after cut and
    // copy had been judged by the old one.
    if (::PeekMessageW(&msg, m_hWnd, EM_SETSEL, EM_SETSEL, PM_REMOVE))
        SendMessage(EM_SETSEL, 0, -1);

    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
    pPopup->SetHideCaretWhileTracking(FALSE);
    for (const UINT nId : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        pPopup->GetControls()->Add(CXTPControl::xtpControlButton, static_cast<int>(nId));
    UINT nFlags = TPM_RECURSE | TPM_NONOTIFY | TPM_RETURNCMD;
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        nFlags |= TPM_RIGHTALIGN;
    // The window answers the buttons' update and runs the chosen command.
    const int nCommand = CXTPCommandBars::TrackPopupMenu(pPopup, nFlags, point.x, point.y, this);
    // TPM_RETURNCMD makes tracking return the chosen id, or 0 for none. The menu runs its own
    // message loop, in which this window or the bar can be destroyed, so both handles are tested
    // again.
    if (nCommand > 0 && m_hWnd != nullptr)
        OnCmdMsg(static_cast<UINT>(nCommand), CN_COMMAND, nullptr, nullptr);
    pMouseManager->LockMouseMove();
    pPopup->InternalRelease();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    return TRUE;
}

void CXTPCommandBarEditCtrl::OnPaint()
{
    // The control paints first and validates its update region, which is why the alpha pass uses a
    // client DC and not a paint DC.
    Default();
    // On glass the text needs an opaque alpha channel.
    if (m_bInRibbonCaption) {
        CClientDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        CXTPPaintManager::FillCompositeAlpha(&dc, rc);
    }
}

LRESULT CXTPCommandBarEditCtrl::OnImeStartComposition(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    m_bComposing = TRUE;
    return lResult;
}

LRESULT CXTPCommandBarEditCtrl::OnImeEndComposition(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The flag falls only after the control has finished, so text changes it makes while ending
    // the composition still see m_bComposing set.
    const LRESULT lResult = Default();
    m_bComposing = FALSE;
    return lResult;
}
