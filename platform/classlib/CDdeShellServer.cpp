/*
 * Answers the DDE messages with which the shell asks a running application to carry out a command.
 * OnInitiate records a client, OnExecute serves only recorded clients, and OnTerminate removes
 * them again. An execute copies its text out of global memory with ReadCommand and gives it to the
 * application's OnDDECommand. ParseOpenCommand extracts the path from an open command.
 */
#include "platform/classlib/CDdeShellServer.h"
#include <dde.h>
#include <algorithm>
#include <cstring>
#include "platform/classlib/CWinApp.h"

namespace {

constexpr UINT kAckPositive = 0x8000;
constexpr UINT kAckBusy = 0x4000;

// Posts the execute's acknowledgement when it goes out of scope, so that a
// failure on the way still answers the client, which frees the memory.
class ExecuteAck
{
public:
    ExecuteAck(HWND hWndServer, HWND hWndClient, HGLOBAL hCommand)
        : m_hWndServer(hWndServer), m_hWndClient(hWndClient), m_hCommand(hCommand)
    {}
    // Reads m_status only now, so OnExecute may change it until it returns; left at 0 it is a
    // negative answer. After a successful post the receiver owns the packed lParam, so it is freed
    // here only when posting fails.
    ~ExecuteAck()
    {
        LPARAM lParam = ::PackDDElParam(WM_DDE_ACK, m_status, reinterpret_cast<UINT_PTR>(m_hCommand));
        if (!::PostMessageW(m_hWndClient, WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWndServer), lParam))
            ::FreeDDElParam(WM_DDE_ACK, lParam);
    }
    ExecuteAck(const ExecuteAck&) = delete;
    ExecuteAck& operator=(const ExecuteAck&) = delete;
    UINT m_status = 0;

private:
    HWND m_hWndServer;
    HWND m_hWndClient;
    HGLOBAL m_hCommand;
};

} // namespace

CDdeShellServer::CDdeShellServer(LPCTSTR lpszApplication, LPCTSTR lpszTopic)
    : m_strApplication(lpszApplication), m_strTopic(lpszTopic)
{}

BOOL CDdeShellServer::IsOurName(ATOM atom, const CString& strName) const
{
    // A zero atom asks for any name; the shell always names both.
    if (atom == 0 || strName.IsEmpty())
        return FALSE;
    // Atom names have at most 255 characters, so this holds the longest one and its null.
    WCHAR szName[256];
    UINT nLength = ::GlobalGetAtomNameW(atom, szName, 256);
    return nLength > 0 && strName.CompareNoCase(CString(szName, static_cast<int>(nLength))) == 0;
}

BOOL CDdeShellServer::IsClient(HWND hWndClient) const
{
    return hWndClient != nullptr && std::find(m_clients.begin(), m_clients.end(), hWndClient) != m_clients.end();
}

void CDdeShellServer::OnInitiate(HWND hWndServer, WPARAM wParam, LPARAM lParam)
{
    HWND hWndClient = reinterpret_cast<HWND>(wParam);
    if (hWndClient == nullptr || hWndClient == hWndServer || !::IsWindow(hWndClient))
        return;
    if (!IsOurName(LOWORD(lParam), m_strApplication) || !IsOurName(HIWORD(lParam), m_strTopic))
        return;
    // A client that initiates again is answered again but not listed twice, so one terminate is
    // enough to remove it.
    if (!IsClient(hWndClient)) {
        // Clients that went away without a terminate make room.
        m_clients.erase(std::remove_if(m_clients.begin(), m_clients.end(), [](HWND h) { return !::IsWindow(h); }),
                        m_clients.end());
        // When the list is still full after the clean-up, the request gets no answer at all.
        if (m_clients.size() >= kMaxClients)
            return;
        m_clients.push_back(hWndClient);
    }
    // The client deletes the atoms of the answer.
    ATOM atomApplication = ::GlobalAddAtomW(m_strApplication);
    ATOM atomTopic = ::GlobalAddAtomW(m_strTopic);
    ::SendMessageW(hWndClient, WM_DDE_ACK, reinterpret_cast<WPARAM>(hWndServer),
                   MAKELPARAM(atomApplication, atomTopic));
}

void CDdeShellServer::OnExecute(HWND hWndServer, WPARAM wParam, LPARAM lParam, CWinApp* pApp)
{
    HWND hWndClient = reinterpret_cast<HWND>(wParam);
    // A stranger's memory is not ours to read or to answer for.
    if (!IsClient(hWndClient))
        return;
    HGLOBAL hCommand = reinterpret_cast<HGLOBAL>(lParam);
    // Created before the checks below, so each later exit posts exactly one answer. An unreadable
    // command or a null pApp leaves the negative status.
    ExecuteAck ack(hWndServer, hWndClient, hCommand);
    // Nothing opens behind a modal window or while a file is being opened.
    if (m_bExecuting || !::IsWindowEnabled(hWndServer)) {
        ack.m_status = kAckBusy;
        return;
    }
    CString strCommand;
    if (pApp == nullptr || !ReadCommand(hCommand, strCommand))
        return;
    m_bExecuting = TRUE;
    // Clears the flag even if OnDDECommand throws. While that call runs, a nested execute is
    // answered as busy. Being declared after ack, this is destroyed first, so the flag is clear
    // before the answer is posted.
    struct Reset
    {
        BOOL& flag;
        ~Reset() { flag = FALSE; }
    } reset{m_bExecuting};
    if (pApp->OnDDECommand(strCommand.GetBuffer()))
        ack.m_status = kAckPositive;
}

void CDdeShellServer::OnTerminate(HWND hWndServer, WPARAM wParam)
{
    HWND hWndClient = reinterpret_cast<HWND>(wParam);
    auto it = std::find(m_clients.begin(), m_clients.end(), hWndClient);
    if (it == m_clients.end())
        return;
    // Removed before the reply is posted, so a second terminate from the same window is ignored.
    m_clients.erase(it);
    ::PostMessageW(hWndClient, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(hWndServer), 0);
}

BOOL CDdeShellServer::ReadCommand(HGLOBAL hCommand, CString& strCommand)
{
    strCommand.Empty();
    if (hCommand == nullptr)
        return FALSE;
    const SIZE_T nSize = ::GlobalSize(hCommand);
    // Two bytes are the minimum because the encoding test reads the second one.
    if (nSize < 2)
        return FALSE;
    const BYTE* pBytes = static_cast<const BYTE*>(::GlobalLock(hCommand));
    if (pBytes == nullptr)
        return FALSE;
    BOOL bRead = FALSE;
    // Every command starts with '[': a zero second byte means UTF-16.
    if (pBytes[1] == 0) {
        // GlobalSize can exceed what the client wrote, so the text must end in a null within this
        // limit. The extra 1 is for that null: kMaxCommand characters pass, one more is refused.
        const SIZE_T nMaxChars = std::min<SIZE_T>(nSize / sizeof(WCHAR), kMaxCommand + 1);
        const WCHAR* pChars = reinterpret_cast<const WCHAR*>(pBytes);
        SIZE_T nLength = 0;
        while (nLength < nMaxChars && pChars[nLength] != 0)
            ++nLength;
        if (nLength < nMaxChars) {
            strCommand = CString(pChars, static_cast<int>(nLength));
            bRead = TRUE;
        }
    } else {
        const SIZE_T nMaxBytes = std::min<SIZE_T>(nSize, kMaxCommand + 1);
        const SIZE_T nLength = strnlen(reinterpret_cast<const char*>(pBytes), nMaxBytes);
        if (nLength < nMaxBytes) {
            // The first call only measures. The explicit length leaves out the null, so an empty
            // command gives 0 and is refused below.
            const int nChars = ::MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(pBytes),
                                                     static_cast<int>(nLength), nullptr, 0);
            if (nChars > 0 && nChars <= kMaxCommand) {
                LPWSTR pBuffer = strCommand.GetBuffer(nChars);
                ::MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(pBytes), static_cast<int>(nLength),
                                      pBuffer, nChars);
                strCommand.ReleaseBuffer(nChars);
                bRead = TRUE;
            }
        }
    }
    ::GlobalUnlock(hCommand);
    return bRead;
}

BOOL CDdeShellServer::ParseOpenCommand(LPCTSTR lpszCommand, CString& strPath)
{
    strPath.Empty();
    if (lpszCommand == nullptr)
        return FALSE;
    static const WCHAR szHead[] = L"[open(\"";
    static const WCHAR szTail[] = L"\")]";
    const size_t nHead = wcslen(szHead);
    const size_t nTail = wcslen(szTail);
    const size_t nLength = wcsnlen(lpszCommand, kMaxCommand + 1);
    // The second test also refuses an empty path: [open("")] has 10 characters, exactly the 7 of
    // the head plus the 3 of the tail.
    if (nLength > static_cast<size_t>(kMaxCommand) || nLength <= nHead + nTail)
        return FALSE;
    if (_wcsnicmp(lpszCommand, szHead, nHead) != 0 || wcscmp(lpszCommand + nLength - nTail, szTail) != 0)
        return FALSE;
    const LPCWSTR pPath = lpszCommand + nHead;
    // For [open("C:\a.txt")] this is 18 - 7 - 3 = 8, the length of C:\a.txt.
    const size_t nPath = nLength - nHead - nTail;
    // Chained commands such as [open("a")][open("b")] pass the head and tail tests and are refused
    // here, at the first inner quote.
    for (size_t i = 0; i < nPath; i++) {
        // One quoted path: no quote inside it, no control characters.
        if (pPath[i] == L'"' || pPath[i] < 0x20)
            return FALSE;
    }
    strPath = CString(pPath, static_cast<int>(nPath));
    return TRUE;
}
