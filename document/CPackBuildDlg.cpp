/*
 * Shows the progress of a long task in a modeless dialog with a number, a bar and a looping
 * animation. The task calls SetRange once and SetPos as it advances; SetPos also handles waiting
 * messages, so the window keeps painting while the caller's loop runs.
 */
#include "document/CPackBuildDlg.h"

#include <commctrl.h>

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDataExchange.h"
#include "platform/classlib/DDX.h"
#include "resources/Resource.h"

CPackBuildDlg::CPackBuildDlg() = default;

CPackBuildDlg::~CPackBuildDlg()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CPackBuildDlg::Create(CWnd* pParent)
{
    return CDialog::Create(IDD_PACK_BUILD, pParent);
}

void CPackBuildDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PACK_BUILD_PROGRESS, m_bar);
}

BOOL CPackBuildDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bar.SetColor(RGB(0, 0, 255));
    HWND animation = ::GetDlgItem(m_hWnd, IDC_PACK_BUILD_ANIMATION);
    // The animation plays only if the clip could be opened; -1 repeats it without end, and 0 to
    // 0xFFFF spans its first to last frame.
    if (animation != nullptr && ::SendMessageW(animation, ACM_OPENW, reinterpret_cast<WPARAM>(AfxGetResourceHandle()),
                                               reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(IDR_PACK_BUILD_ANIMATION))))
        ::SendMessageW(animation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    RECT desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    ::SetWindowPos(m_hWnd, nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
                   desktop.top + (desktop.bottom - desktop.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CPackBuildDlg::SetNumber(int number)
{
    if (m_hWnd != nullptr)
        ::SetDlgItemInt(m_hWnd, IDC_PACK_BUILD_NUMBER, static_cast<UINT>(number), TRUE);
}

void CPackBuildDlg::SetRange(int count)
{
    // Positions count from 0, so 10 items give the range 0 to 9.
    if (m_bar.m_hWnd != nullptr)
        m_bar.SendMessage(PBM_SETRANGE32, 0, count - 1);
}

void CPackBuildDlg::SetPos(int pos)
{
    // Dispatched messages may close the window, so the bar's handle is tested after pumping.
    PumpMessages();
    if (m_bar.m_hWnd != nullptr)
        m_bar.SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos));
}

void CPackBuildDlg::PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is posted again so that the application's own message loop still receives it.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
