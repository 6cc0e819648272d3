#include "commands/CStyleDlg.h"

CStyleDlg::CStyleDlg() = default;

CStyleDlg::~CStyleDlg()
{
    if (s_instance == this)
        s_instance = nullptr;
}

BOOL CStyleDlg::Create(CWnd* pParentWnd)
{
    return CDialog::Create(IDD, pParentWnd);
}

BOOL CStyleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    s_instance = this;
    if (m_objectLibrary.Create(this))
        m_objectLibrary.ShowWindow(SW_HIDE);
    return TRUE;
}

void CStyleDlg::PostNcDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
    CDialog::PostNcDestroy();
}

void CStyleDlg::SelectTab(int tabId)
{
    m_currentTab = tabId;
    if (m_objectLibrary.GetSafeHwnd() == nullptr)
        return;
    const wchar_t* folder = tabId == kTabArrows ? L"Arrows" : tabId == kTabObjects ? L"User" : L"Anim";
    if (tabId < kTabArrows || tabId > kTabAnimations) {
        m_objectLibrary.ShowWindow(SW_HIDE);
        return;
    }
    CRect client;
    GetClientRect(&client);
    m_objectLibrary.MoveWindow(0, 0, client.Width(), client.Height());
    m_objectLibrary.SetFolder(folder);
    m_objectLibrary.ShowWindow(SW_SHOW);
}
