/*
 * Runs the program's life cycle: AfxWinInit prepares the application object, InitApplication and
 * InitInstance start it, Run holds the message loop, and AfxWinTerm shuts OLE down. The
 * application object must exist before AfxWinMain is called, or the result is -1.
 */
#include "platform/classlib/AfxWinMain.h"
#include "platform/classlib/AfxOle.h"
#include "platform/classlib/CWinApp.h"
#include "platform/classlib/CWnd.h"

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    ::SetErrorMode(::SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    pApp->SetCurrentHandles(hInstance, lpCmdLine, nCmdShow);
    AfxSetThread(pApp);
    return TRUE;
}

void AfxWinTerm()
{
    AfxOleTerm();
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    int nReturnCode = -1;
    if (!pApp->InitApplication()) {
        AfxWinTerm();
        return -1;
    }
    // On failure Run is skipped, but ExitInstance is still called and supplies the return code.
    if (!pApp->InitInstance()) {
        // A half-made main window goes before the application ends.
        if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        nReturnCode = pApp->ExitInstance();
    } else {
        nReturnCode = pApp->Run();
    }
    AfxWinTerm();
    return nReturnCode;
}
