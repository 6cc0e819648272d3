#pragma once
#include <windows.h>
#include "platform/classlib/CCmdTarget.h"
#include "platform/classlib/CPoint.h"

class CWnd;
class CException;

// A thread with a message loop: runs the pump, offers messages to the
// windows' PreTranslateMessage, and does idle-time work when the queue is
// empty. The application object is the one of the user-interface thread.
class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr; // the thread's main window; its end ends the loop
    CWnd* m_pActiveWnd = nullptr;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = FALSE;
    MSG m_msgCur = {}; // the message being pumped

    virtual CWnd* GetMainWnd();

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // lCount counts the idle calls since the last message; TRUE asks for more.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // An exception escaped a window procedure: tell the user (or not) and
    // return what the procedure returns. The caller deletes the exception.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);

protected:
    CPoint m_ptCursorLast = CPoint(-1, -1);
    UINT m_nMsgLast = 0;
};

// The thread object of the calling thread (the application object on the
// user-interface thread), or null.
CWinThread* AfxGetThread();
void AfxSetThread(CWinThread* pThread);

// Ends the calling thread's message loop.
void AfxPostQuitMessage(int nExitCode);
