#pragma once
#include <windows.h>
#include <vector>
#include "platform/classlib/CString.h"

class CWinApp;

// The DDE server behind the shell's open verb. The shell first asks every
// top-level window for a conversation on the program's application and topic
// names (WM_DDE_INITIATE), then posts the verb's command (WM_DDE_EXECUTE).
// Only clients that initiated on exactly these names are answered, and only
// one "[open("<path>")]" per command is carried out; anything else is
// acknowledged negatively.
class CDdeShellServer
{
public:
    CDdeShellServer(LPCTSTR lpszApplication, LPCTSTR lpszTopic);

    const CString& GetApplication() const { return m_strApplication; }
    const CString& GetTopic() const { return m_strTopic; }

    // Each takes the message's wParam (the client window) and lParam as they
    // reached the server window.
    void OnInitiate(HWND hWndServer, WPARAM wParam, LPARAM lParam);
    void OnExecute(HWND hWndServer, WPARAM wParam, LPARAM lParam, CWinApp* pApp);
    void OnTerminate(HWND hWndServer, WPARAM wParam);
    BOOL IsClient(HWND hWndClient) const;

    // The path of the command "[open("<path>")]"; FALSE for any other text.
    static BOOL ParseOpenCommand(LPCTSTR lpszCommand, CString& strPath);
    // The text of an execute's memory, ANSI or UTF-16; FALSE when it is not
    // terminated within the memory or longer than kMaxCommand characters.
    static BOOL ReadCommand(HGLOBAL hCommand, CString& strCommand);

    static constexpr int kMaxCommand = 8192;
    static constexpr size_t kMaxClients = 16;

private:
    BOOL IsOurName(ATOM atom, const CString& strName) const;

    CString m_strApplication;
    CString m_strTopic;
    std::vector<HWND> m_clients;
    BOOL m_bExecuting = FALSE; // opening a file pumps messages
};
