/*
 * Shows render progress in a popup with three text lines and two bars while the work runs on the
 * same thread. The setters update the controls if the window exists, then call PumpMessages so
 * that it repaints and takes input during the work. The caller polls IsAborted to learn whether to
 * stop.
 */
#include "app/CRenderProgressWnd.h"

#include "core/CUserPrompt.h"

CRenderProgressWnd::CRenderProgressWnd() = default;

CRenderProgressWnd::~CRenderProgressWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CRenderProgressWnd::Create(CWnd* pParent)
{
    LPCTSTR lpszClass =
        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CreateEx(WS_EX_DLGMODALFRAME, lpszClass, L"", WS_POPUP | WS_CAPTION, CRect(0, 0, 360, 150), pParent, 0))
        return FALSE;
    const DWORD dwText = WS_CHILD | WS_VISIBLE | SS_LEFT;
    m_wndCount.Create(L"", dwText, CRect(10, 8, 340, 24), this, kIdCount);
    m_wndLine1.Create(L"", dwText, CRect(10, 28, 340, 44), this, kIdLine1);
    m_wndLine2.Create(L"", dwText, CRect(10, 48, 340, 64), this, kIdLine2);
    m_wndMainBar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 70, 340, 86), this, kIdMainBar);
    m_wndSecondaryBar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 92, 340, 108), this, kIdSecondaryBar);
    return TRUE;
}

// Takes messages for every window of this thread, not just this one, so other handlers can run
// before a setter returns.
void CRenderProgressWnd::PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PM_REMOVE has already taken the quit message, so it is posted again. The loop must then
        // stop, or it would fetch the same message forever.
        if (msg.message == WM_QUIT) {
            // Leave the quit request for the main loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Dialog keys such as Tab are handled here; a message used this way must not be dispatched
        // again.
        if (m_hWnd != nullptr && ::IsDialogMessageW(m_hWnd, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void CRenderProgressWnd::SetCaption(LPCTSTR lpszCaption)
{
    if (m_hWnd != nullptr)
        SetWindowText(lpszCaption);
    PumpMessages();
}

void CRenderProgressWnd::SetCount(int nCount, LPCTSTR lpszLine1, LPCTSTR lpszLine2)
{
    m_strCount.Format(L"%d", nCount);
    m_strLine1 = lpszLine1 != nullptr ? lpszLine1 : L"";
    m_strLine2 = lpszLine2 != nullptr ? lpszLine2 : L"";
    if (m_hWnd != nullptr) {
        m_wndCount.SetWindowText(m_strCount);
        m_wndLine1.SetWindowText(m_strLine1);
        m_wndLine2.SetWindowText(m_strLine2);
    }
    PumpMessages();
}

void CRenderProgressWnd::SetRange(int nCount)
{
    if (m_hWnd != nullptr)
        m_wndMainBar.SetRange32(0, nCount);
    PumpMessages();
}

void CRenderProgressWnd::SetPos(int nPos)
{
    if (m_hWnd != nullptr)
        m_wndMainBar.SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos));
    PumpMessages();
}

void CRenderProgressWnd::SetSecondaryPos(int nPos, LPCTSTR lpszLine2)
{
    // Null keeps the second line as it is, whereas SetCount clears a line given as null.
    if (lpszLine2 != nullptr)
        m_strLine2 = lpszLine2;
    if (m_hWnd != nullptr) {
        // Create sets no range for this bar, and a progress control starts out with 0 to 100.
        m_wndSecondaryBar.SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos));
        if (lpszLine2 != nullptr)
            m_wndLine2.SetWindowText(m_strLine2);
    }
    PumpMessages();
}

BOOL CRenderProgressWnd::IsAborted()
{
    // Pumping first lets an abort set by a handler during this call show in the value returned.
    PumpMessages();
    return m_bAbort;
}

void CRenderProgressWnd::ReportOutOfGdi()
{
    CUserPrompt::Ask(L"Windows Says: There isn't enough GDI resources for this operation.\nAbort ?", MB_YESNO);
    m_bAbort = TRUE;
}
