/*
 * Hosts a tool bar in a small dialog and fits the dialog around it. Button commands arrive through
 * the message map and are passed to m_recorder, doing nothing while that pointer is null. The
 * checked states travel the other way: UpdateButtons makes the bar run the update handlers, which
 * read the recorder's state afresh.
 */
#include "animexport/CRecordToolBar.h"

#include "resources/Resource.h"

#include "animexport/CRecordDlg.h"
#include "platform/classlib/CControlBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

// One row, docked horizontally, at a fixed width.
constexpr DWORD kLayoutMode = CXTPToolBar::kModeHorz | CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeCommit;
constexpr int kFixedLength = 1000;
constexpr int kButtonSize = 23;

} // namespace

BEGIN_MESSAGE_MAP(CRecordToolBar, CDialogEx)
    ON_WM_SIZE()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_COMMAND(ID_RECORDER_INCLUDE_CURSOR, OnIncludeCursor)
    ON_COMMAND(ID_RECORDER_SETTINGS, OnSettings)
    ON_COMMAND(ID_RECORDER_START, OnStart)
    ON_COMMAND(ID_RECORDER_STOP, OnStop)
    ON_UPDATE_COMMAND_UI(ID_RECORDER_INCLUDE_CURSOR, OnUpdateIncludeCursor)
    ON_UPDATE_COMMAND_UI(ID_RECORDER_START, OnUpdateStart)
    ON_UPDATE_COMMAND_UI(ID_RECORDER_SETTINGS, OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(ID_RECORDER_STOP, OnUpdateAlwaysOn)
END_MESSAGE_MAP()

CRecordToolBar::CRecordToolBar() : CDialogEx(static_cast<UINT>(IDD), nullptr) {}

BOOL CRecordToolBar::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // If the bar cannot be created or loaded, the dialog still opens, at its original size.
    if (m_toolBar.CreateToolBar(style, this, kToolBarId) && m_toolBar.LoadToolBar(IDR_RECORDER_TOOLBAR, TRUE)) {
        CXTPDpiHelper* dpi = DAVGetDpiHelper();
        // The button size must be set before GetFixedSize, which measures the bar laid out with
        // it.
        m_toolBar.SetButtonSize(CSize(dpi->ScaleX(kButtonSize), dpi->ScaleY(kButtonSize)));
        const CSize size = GetFixedSize();
        m_toolBar.MoveWindow(0, 0, size.cx, size.cy);
        // Only the difference between the two rectangles matters: a window 116 wide with a client
        // area of 100 adds 16, so the client area ends up as wide as the bar.
        CRect window;
        GetWindowRect(&window);
        CRect client;
        GetClientRect(&client);
        // The window's own border around the bar.
        SetWindowPos(nullptr, 0, 0, size.cx + window.Width() - client.Width(),
                     size.cy + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

CSize CRecordToolBar::GetFixedSize()
{
    if (m_toolBar.GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    return m_toolBar.CalcDockingLayout(kFixedLength, kLayoutMode);
}

void CRecordToolBar::UpdateButtons()
{
    // Sent rather than posted, so the states are current on return. TRUE also disables buttons
    // whose command has no handler.
    if (m_toolBar.GetSafeHwnd() != nullptr)
        m_toolBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
}

void CRecordToolBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogEx::OnSize(nType, cx, cy);
    // A size message can arrive before OnInitDialog has created the bar.
    if (m_toolBar.GetSafeHwnd() == nullptr)
        return;
    m_toolBar.MoveWindow(0, 0, cx, GetFixedSize().cy);
    m_toolBar.Invalidate(FALSE);
}

LRESULT CRecordToolBar::OnKickIdle(WPARAM, LPARAM)
{
    UpdateButtons();
    return 0;
}

void CRecordToolBar::OnIncludeCursor()
{
    if (m_recorder == nullptr)
        return;
    // Any non-zero value counts as on and becomes 0.
    m_recorder->m_includeCursor.store(m_recorder->m_includeCursor.load() ? 0 : 1);
    UpdateButtons();
}

void CRecordToolBar::OnSettings()
{
    if (m_recorder != nullptr)
        m_recorder->EditSettings();
}

void CRecordToolBar::OnStart()
{
    if (m_recorder != nullptr)
        m_recorder->StartOrPause();
}

void CRecordToolBar::OnStop()
{
    if (m_recorder != nullptr)
        m_recorder->StopRecording();
}

void CRecordToolBar::OnUpdateIncludeCursor(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    // Without a recorder the button shows unchecked.
    pCmdUI->SetCheck(m_recorder != nullptr && m_recorder->m_includeCursor.load() != 0);
}

void CRecordToolBar::OnUpdateStart(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    // The state comes from the class, not from m_recorder, so no null test is needed. Any state
    // other than kRecording shows the button released.
    pCmdUI->SetCheck(CRecordDlg::GetState() == CRecordDlg::kRecording);
}

void CRecordToolBar::OnUpdateAlwaysOn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
