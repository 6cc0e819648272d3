/*
 * Runs a thread's message loop for a CWinThread object and finds that object from the calling
 * thread. Run alternates between OnIdle while the queue is empty and PumpMessage while it is not,
 * and PumpMessage offers a message to PreTranslateMessage before dispatching it. IsIdleMessage
 * decides whether the message just pumped starts a new idle phase. m_msgCur carries the message
 * between these steps and at the end the exit code to ExitInstance. AfxGetThread finds an object
 * constructed on the calling thread or set there with AfxSetThread.
 */
#include "platform/classlib/CWinThread.h"
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CHandleMap.h"
#include "platform/classlib/CWnd.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

CWinThread*& CurrentThread()
{
    thread_local CWinThread* pThread = nullptr;
    return pThread;
}

// Sends the idle update to a window and to every class-library window in it.
void SendIdleUpdate(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || !pWnd->IsWindowVisible())
        return;
    pWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    pWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

} // namespace

CWinThread* AfxGetThread()
{
    return CurrentThread();
}

void AfxSetThread(CWinThread* pThread)
{
    CurrentThread() = pThread;
}

void AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}

CWinThread::CWinThread()
{
    m_nThreadID = ::GetCurrentThreadId();
    // The first object made on a thread becomes its current one; a later one does not replace it.
    if (CurrentThread() == nullptr)
        CurrentThread() = this;
}

CWinThread::~CWinThread()
{
    if (CurrentThread() == this)
        CurrentThread() = nullptr;
}

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != nullptr)
        return m_pActiveWnd;
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    // GetMessage left WM_QUIT in m_msgCur, so wParam is the code given to PostQuitMessage.
    return static_cast<int>(m_msgCur.wParam);
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        while (bIdle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            // The base OnIdle(0) returns FALSE and ends the idle phase. An override that returns
            // TRUE is called again with 1, 2 and so on until a message arrives.
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pMainWnd = m_pMainWnd;
    HWND hWndMain = pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
    // The walk climbs from the target window and offers the message to the main window too when it
    // gets that far; the block below serves windows outside the main window.
    if (CWnd::WalkPreTranslateTree(hWndMain, pMsg))
        return TRUE;
    // A modeless window of its own still gets the main window's shortcuts.
    if (hWndMain != nullptr && pMsg->hwnd != nullptr && pMsg->hwnd != hWndMain && !::IsChild(hWndMain, pMsg->hwnd)) {
        HWND hWndTop = pMsg->hwnd;
        while ((::GetWindowLongPtrW(hWndTop, GWL_STYLE) & WS_CHILD) && ::GetParent(hWndTop) != nullptr)
            hWndTop = ::GetParent(hWndTop);
        // The window must be top-level, belong to this thread and be owned directly by the main
        // window.
        if (hWndTop != hWndMain && ::GetWindowThreadProcessId(hWndTop, nullptr) == ::GetCurrentThreadId() &&
            ::GetWindow(hWndTop, GW_OWNER) == hWndMain)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        SendIdleUpdate(m_pMainWnd);
        CWnd* pActive = CWnd::FromHandlePermanent(::GetActiveWindow());
        if (pActive != nullptr && pActive != m_pMainWnd)
            SendIdleUpdate(pActive);
    } else {
        // A later idle call frees the temporary wrappers, when no handler called by this loop is
        // still using one.
        AfxDeleteTempMaps();
    }
    return lCount < 0;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // A mouse move that does not move, a paint or a caret blink leaves the
    // state as it was: no new idle pass for them.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        if (m_ptCursorLast == pt && pMsg->message == m_nMsgLast)
            return FALSE;
        m_ptCursorLast = pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (pMsg->message == WM_CREATE)
        return -1; // the window is not made
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, nullptr); // no endless repaint of a failing window
    UINT nIDP = AFX_IDP_INTERNAL_FAILURE;
    LRESULT lResult = 0;
    if (pMsg->message == WM_COMMAND) {
        if (pMsg->lParam == 0)
            nIDP = AFX_IDP_COMMAND_FAILURE; // from a menu or a shortcut
        lResult = TRUE;
    }
    // The user already heard of a user exception.
    if (e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return lResult;
    WCHAR szText[512];
    // The exception's own text is preferred; the general failure text stands in when it has none.
    CString text = e->GetErrorMessage(szText, 512, nullptr) ? CString(szText) : AfxLoadFrameworkString(nIDP);
    if (e->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        AfxMessageBox(text, MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    else
        AfxMessageBox(text, MB_ICONSTOP);
    return lResult;
}
