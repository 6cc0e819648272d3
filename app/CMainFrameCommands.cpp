/*
 * Carries out the main window's commands and messages for panes, themes, the status bar, the
 * timeline and the hot keys. Theme and pane commands are looked up in small tables, which the
 * update handlers read too, so a command and its check mark agree. Work for the canvas goes
 * through GetActiveCanvasView, whose result may be null. A capture hot key pressed without a view
 * waits in m_nPendingHotKey until OnTimer runs it. OnMenuSelect and OnInitMenuPopup share
 * m_savedPane0 and m_bMenuItemSelected to widen the first status pane and put it back.
 */
#include "app/CMainFrame.h"

#include "app/CCaptureHotKeys.h"
#include "app/CShellHost.h"
#include "app/CZelkoraApp.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CMDIChildWnd.h"
#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/DockingPaneDefines.h"
#include "view/CZelkoraView.h"

namespace {

const wchar_t kSettings[] = L"Settings";
// Pixel widths for the three panes that start at kStatusPaneBox; the loop in SetStatusText runs
// over exactly this many entries, so change both together.
constexpr int kStatusWidths[] = {140, 60, 60};
constexpr int kPane0Wide = 16384;
// Milliseconds between asking for a new document and running the hot key that needed one.
constexpr UINT kHotKeyDelay = 300;

struct ThemeCommand
{
    UINT nCommand;
    int nTheme;
};
const ThemeCommand kInterfaceThemes[] = {
    {ID_THEME_OFFICE2000, 0}, {ID_THEME_OFFICEXP, 1}, {ID_THEME_OFFICE2003, 2}, {ID_THEME_NATIVEXP, 3}};
const ThemeCommand kPaneThemes[] = {{ID_PANETHEME_DEFAULT, 0},       {ID_PANETHEME_VISUALSTUDIO, 1},
                                    {ID_PANETHEME_OFFICE2003, 2},    {ID_PANETHEME_NATIVEXP, 3},
                                    {ID_PANETHEME_VISUALSTUDIO6, 4}, {ID_PANETHEME_VISIO, 5}};

// Gives the theme number paired with the command, or -1 when the table lacks it. Theme numbers
// start at 0, so callers must test for a negative result and not for zero.
template <size_t N>
int FindTheme(const ThemeCommand (&table)[N], UINT nCommand)
{
    for (const ThemeCommand& t : table)
        if (t.nCommand == nCommand)
            return t.nTheme;
    return -1;
}

// Pane commands: show (View menu) or toggle (the Panes commands, in no menu).
struct PaneCommand
{
    UINT nCommand;
    int nPane;
    // False means the command only ever shows the pane and never closes it.
    bool bToggle;
    // False leaves the command without a check mark, as for the Properties pane.
    bool bCheck;
};
const PaneCommand kPaneCommands[] = {
    {ID_VIEW_SHOW_OPTIONS, ID_PANE_OPTIONS, false, true},
    {ID_VIEW_SHOW_STYLES, ID_PANE_QUICK_PALETTE, false, true},
    {ID_VIEW_SHOW_PROPERTIES, ID_PANE_PROPERTIES, false, false},
    {ID_VIEW_SHOW_BEVEL, ID_PANE_BEVEL, true, true},
    {ID_VIEW_SHOW_LAYERS, ID_PANE_LAYERS, true, true},
    {ID_VIEW_SHOW_EFFECTS, ID_PANE_EFFECTS, true, true},
    {ID_VIEW_SHOW_COLOR_WHEEL, ID_PANE_COLOR_WHEEL, true, true},
    {ID_VIEW_SHOW_TRANSPARENCY, ID_PANE_TRANSPARENCY, true, true},
    {ID_VIEW_SHOW_DIMENSIONS, ID_PANE_DIMENSIONS, true, true},
    {ID_VIEW_SHOW_COLOR_MEMORY, ID_PANE_COLOR_MEMORY, true, true},
    {ID_VIEW_SHOW_OUTLINE, ID_PANE_OUTLINE, true, true},
    {ID_VIEW_SHOW_LIGHTS, ID_PANE_LIGHTS, true, true},
    {ID_VIEW_SHOW_SURFACE_SKIN, ID_PANE_SURFACE_SKIN, true, true},
    {ID_VIEW_SHOW_MULTIMEDIA, ID_PANE_MULTIMEDIA, true, true},
};

const PaneCommand* FindPaneCommand(UINT nCommand)
{
    for (const PaneCommand& c : kPaneCommands)
        if (c.nCommand == nCommand)
            return &c;
    return nullptr;
}

// Answers FALSE for null and for a pane without a container, so a FindPane result can be passed in
// untested.
BOOL IsInAutoHidePanel(const CXTPDockingPane* pPane)
{
    return pPane != nullptr && pPane->GetContainer() != nullptr &&
           pPane->GetContainer()->GetType() == NodeTypeAutoHidePanel;
}

} // namespace

// ------------------------------------------------------------------ panes

void CMainFrame::ShowPane(int nId, BOOL bShow)
{
    if (m_paneManager.GetSafeHwnd() == nullptr)
        return;
    CXTPDockingPane* pPane = m_paneManager.FindPane(nId);
    // Showing does not depend on the lookup above: the id goes to the manager even when FindPane
    // gave null. Only hiding needs the pane itself, to see where it sits.
    if (bShow) {
        m_paneManager.ShowPane(nId, TRUE);
        return;
    }
    if (pPane == nullptr)
        return;
    // Hiding instead of closing keeps an auto-hidden pane in its panel; closing is for panes in
    // other containers.
    if (IsInAutoHidePanel(pPane))
        m_paneManager.HidePane(nId);
    else
        m_paneManager.ClosePane(nId);
}

// An auto-hidden pane counts as out of sight, so toggling it brings it out and does not close it.
// An id the manager does not know does nothing.
void CMainFrame::TogglePane(int nId)
{
    if (m_paneManager.GetSafeHwnd() == nullptr)
        return;
    CXTPDockingPane* pPane = m_paneManager.FindPane(nId);
    if (pPane == nullptr)
        return;
    if (IsPaneClosed(nId) || IsInAutoHidePanel(pPane))
        m_paneManager.ShowPane(nId, TRUE);
    else
        m_paneManager.ClosePane(nId);
}

// A pane is open as long as it has a container, and an auto-hide panel is one, so a tucked-away
// pane is reported as not closed. An unknown id, or a manager without a window, counts as closed.
BOOL CMainFrame::IsPaneClosed(int nId) const
{
    if (m_paneManager.GetSafeHwnd() == nullptr)
        return TRUE;
    const CXTPDockingPane* pPane = m_paneManager.FindPane(nId);
    return pPane == nullptr || pPane->GetContainer() == nullptr;
}

void CMainFrame::ShowTimelinePane(BOOL /*bUnused*/)
{
    ShowPane(kPaneTimeline, TRUE);
}

void CMainFrame::ShowButtonObjectPane()
{
    ShowPane(kPaneButtonObject, TRUE);
}

void CMainFrame::ShowToolBars(BOOL bShow)
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
        for (UINT nBar : {static_cast<UINT>(kBarTools), static_cast<UINT>(kBarObjectTools)})
            if (CXTPToolBar* pBar = pCommandBars->GetToolBar(nBar))
                pBar->SetVisible(bShow);
    }
    if (bShow) {
        // An auto-hidden palette is left in its panel, because ShowPane would slide it out.
        // Without a manager window the test gets null and answers FALSE, and ShowPane then returns
        // by itself.
        if (!IsInAutoHidePanel(m_paneManager.GetSafeHwnd() != nullptr ? m_paneManager.FindPane(kPaneQuickPalette)
                                                                      : nullptr))
            ShowPane(kPaneQuickPalette, TRUE);
    } else {
        ShowPane(kPaneQuickPalette, FALSE);
    }
}

// Returns TRUE, meaning handled, also when the pane does not exist, so a command for such a pane
// ends here without effect.
BOOL CMainFrame::OnPaneCommand(UINT nID)
{
    const PaneCommand* pCommand = FindPaneCommand(nID);
    if (pCommand == nullptr || m_paneManager.GetSafeHwnd() == nullptr ||
        m_paneManager.FindPane(pCommand->nPane) == nullptr)
        return TRUE;
    if (pCommand->bToggle)
        TogglePane(pCommand->nPane);
    else
        ShowPane(pCommand->nPane, TRUE);
    // A docked pane shows beside the canvas, whose keys stay with it; an
    // auto-hidden one stays out only while it has the focus.
    CZelkoraView* pView = GetActiveCanvasView();
    // The pane is looked up again because the command above can have changed its container.
    if (pView != nullptr && pView->GetSafeHwnd() != nullptr &&
        !IsInAutoHidePanel(m_paneManager.FindPane(pCommand->nPane)))
        pView->SetFocus();
    return TRUE;
}

void CMainFrame::OnUpdatePaneCommand(CCmdUI* pCmdUI)
{
    const PaneCommand* pCommand = FindPaneCommand(pCmdUI->m_nID);
    // An auto-hidden pane counts as open here and gets the check mark.
    if (pCommand != nullptr && pCommand->bCheck)
        pCmdUI->SetCheck(!IsPaneClosed(pCommand->nPane));
}

// ------------------------------------------------------------------ themes

void CMainFrame::InstallInterfaceTheme(int nTheme)
{
    CXTPPaintManager::SetTheme(nTheme);
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->SetPaintManager(nullptr);
}

// A command missing from the table returns FALSE before anything changes. A known one is installed
// and redrawn first and stored last, so the setting names a theme that was really applied.
BOOL CMainFrame::OnInterfaceTheme(UINT nID)
{
    const int nTheme = FindTheme(kInterfaceThemes, nID);
    if (nTheme < 0)
        return FALSE;
    InstallInterfaceTheme(nTheme);
    Invalidate();
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->RedrawCommandBars();
    CZelkoraApp::WriteSettingInt(kSettings, L"IntfTheme", nTheme);
    return TRUE;
}

// The mark follows the paint manager in use and not the stored setting.
void CMainFrame::OnUpdateInterfaceTheme(CCmdUI* pCmdUI)
{
    CXTPPaintManager* pPaintManager = DAVGetPaintManager();
    pCmdUI->SetCheck(pPaintManager != nullptr &&
                     pPaintManager->m_nThemeId == FindTheme(kInterfaceThemes, pCmdUI->m_nID));
}

BOOL CMainFrame::OnPaneTheme(UINT nID)
{
    const int nTheme = FindTheme(kPaneThemes, nID);
    // Without the pane manager's window the command is refused and the stored setting keeps its
    // old value.
    if (nTheme < 0 || m_paneManager.GetSafeHwnd() == nullptr)
        return FALSE;
    m_paneManager.SetTheme(nTheme);
    m_paneManager.RedrawPanes();
    CZelkoraApp::WriteSettingInt(kSettings, L"PaneTheme", nTheme);
    return TRUE;
}

void CMainFrame::OnUpdatePaneTheme(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_paneManager.GetSafeHwnd() != nullptr &&
                     m_paneManager.GetCurrentTheme() == FindTheme(kPaneThemes, pCmdUI->m_nID));
}

// ------------------------------------------------------------------ status bar

void CMainFrame::SetStatusText(int nPane, LPCTSTR lpszText)
{
    if (m_wndStatusBar.GetSafeHwnd() == nullptr)
        return;
    // Each pass also sets the pane's id and style to 0, so an id or style given to these panes
    // elsewhere does not survive a call.
    for (int i = 0; i < 3; i++)
        m_wndStatusBar.SetPaneInfo(kStatusPaneBox + i, 0, 0, kStatusWidths[i]);
    m_wndStatusBar.SetPaneText(nPane, lpszText != nullptr ? lpszText : L"");
    // Paints at once, so the text appears even while the caller is busy and handles no messages.
    m_wndStatusBar.UpdateWindow();
}

void CMainFrame::ShowStatusBalloon(LPCTSTR /*lpszText*/)
{
    // Reads where the balloon would point and shows nothing.
    if (m_wndStatusBar.GetSafeHwnd() == nullptr)
        return;
    CRect rcPane;
    CRect rcBar;
    m_wndStatusBar.GetItemRect(3, &rcPane);
    m_wndStatusBar.GetWindowRect(&rcBar);
}

ULONGLONG CMainFrame::GetFreeMemoryKB() const
{
    MEMORYSTATUSEX status = {};
    // The call below fails unless the structure's size is filled in first.
    status.dwLength = sizeof(status);
    if (!::GlobalMemoryStatusEx(&status))
        return 0;
    // Bytes to KB: 8 GB free gives 8388608. A failed query gives 0 instead.
    return status.ullAvailPhys / 1024;
}

// Fits the memory pane to its text on each update. The pane's id and style are read first and
// written back, so only the width changes: text 90 pixels wide with margins of 4 on both sides
// makes the pane 98 wide.
void CMainFrame::OnUpdateMemoryPane(CCmdUI* pCmdUI)
{
    if (m_wndStatusBar.GetSafeHwnd() == nullptr || m_nMemPaneIndex >= m_wndStatusBar.GetPaneCount())
        return;
    CString strText;
    // The cast matches %lu, which is 32 bits on Windows; counted in KB that is enough for 4 TB.
    strText.Format(L"Mem:%lu KB", static_cast<unsigned long>(GetFreeMemoryKB()));
    CClientDC dc(&m_wndStatusBar);
    // Measured in the bar's own font, since a new device context starts with the system font and
    // would give another width.
    CFont* pOldFont = dc.SelectObject(m_wndStatusBar.GetFont());
    const CSize szText = dc.GetTextExtent(strText);
    dc.SelectObject(pOldFont);
    UINT nId = 0;
    UINT nStyle = 0;
    int cxWidth = 0;
    m_wndStatusBar.GetPaneInfo(m_nMemPaneIndex, nId, nStyle, cxWidth);
    // A fixed pane width includes the pane's inner margins, which the text
    // is drawn inside of.
    int cxMargins = 0;
    if (const CXTPStatusBarPane* pPane = m_wndStatusBar.GetPane(m_nMemPaneIndex))
        cxMargins = pPane->m_rcPadding.left + pPane->m_rcPadding.right;
    m_wndStatusBar.SetPaneInfo(m_nMemPaneIndex, nId, nStyle, szText.cx + cxMargins);
    pCmdUI->SetText(strText);
    pCmdUI->Enable(TRUE);
}

// Pane 0 gets the whole bar while a menu shows its prompts, and its own
// layout back when the menu closes.
void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    // bSaved stops a submenu from saving again, which would record the widened pane as the
    // original layout. The selected flag comes from OnMenuSelect and is cleared when the menu
    // closes.
    if (!m_savedPane0.bSaved && m_bMenuItemSelected && m_wndStatusBar.GetSafeHwnd() != nullptr &&
        m_wndStatusBar.GetPaneCount() > 0) {
        m_wndStatusBar.GetPaneInfo(0, m_savedPane0.nId, m_savedPane0.nStyle, m_savedPane0.cxWidth);
        m_savedPane0.bSaved = TRUE;
        m_wndStatusBar.SetPaneInfo(0, m_savedPane0.nId, SBPS_STRETCH | SBPS_NOBORDERS, kPane0Wide);
    }
    CXTPMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

void CMainFrame::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    CXTPMDIFrameWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
    // Windows reports a closed menu with flags 0xFFFF and a null menu handle.
    if (nFlags == 0xFFFF && hSysMenu == nullptr) {
        if (m_savedPane0.bSaved && m_wndStatusBar.GetSafeHwnd() != nullptr)
            m_wndStatusBar.SetPaneInfo(0, m_savedPane0.nId, m_savedPane0.nStyle, m_savedPane0.cxWidth);
        // Reset even when the bar has no window, so the next menu starts with nothing saved.
        m_savedPane0 = SavedPane();
        m_bMenuItemSelected = FALSE;
        return;
    }
    m_bMenuItemSelected = TRUE;
}

// ------------------------------------------------------------------ views and timeline

CZelkoraView* CMainFrame::GetActiveCanvasView() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    CMDIChildWnd* pChild = MDIGetActive();
    if (pChild == nullptr)
        return nullptr;
    CView* pView = pChild->GetActiveView();
    // The class test is what makes the static_cast below valid; a view of another class gives
    // null, just as a missing child window does.
    if (pView == nullptr || !pView->IsKindOf(RUNTIME_CLASS(CZelkoraView)))
        return nullptr;
    return static_cast<CZelkoraView*>(pView);
}

// Keeps two panes in step: the timeline gets the view, document and frame, while the Properties
// pane learns only whether a document is open. A null document means none is.
void CMainFrame::SetTimelineDocument(CZelkoraView* pView, CZelkoraDoc* pDoc, int nFrame)
{
    m_wndPaneTimeline.SetDocument(pView, pDoc, nFrame);
    m_wndPaneView.SetDocumentOpen(pDoc != nullptr);
}

int CMainFrame::GetTimelineFrame() const
{
    return m_wndPaneTimeline.GetCurrentFrame();
}

void CMainFrame::SetTimelinePlayMarkers(int nMarker, int nFrame)
{
    m_wndPaneTimeline.SetPlaybackMarker(nMarker);
    m_wndPaneTimeline.SetCursorFrame(nFrame);
}

// The track is found by the object's id, not its address. A null object leaves the current
// selection as it is.
void CMainFrame::SelectTrackByObject(CDrawObject* pObject)
{
    if (pObject != nullptr)
        m_wndPaneTimeline.SelectTrackByObject(pObject->ObjectId);
}

void CMainFrame::SetTimelineMessage(LPCTSTR lpszText)
{
    m_wndPaneTimeline.SetMessageText(lpszText);
}

BOOL CMainFrame::RouteMouseWheelToTimeline(UINT nFlags, short zDelta, CPoint pt)
{
    return m_wndPaneTimeline.RouteMouseWheel(nFlags, zDelta, pt);
}

// ------------------------------------------------------------------ hot keys, timers, messages

void CMainFrame::RunOnView(CZelkoraView* pView, UINT nHotKey, BOOL bRecorder)
{
    // The timer and the recorder keys pass the active view untested, so a key without a view is
    // dropped here.
    if (pView == nullptr)
        return;
    if (bRecorder)
        pView->OnRecorderHotKey(nHotKey);
    else
        pView->OnCaptureHotKey(nHotKey);
}

void CMainFrame::OnHotKey(UINT nHotKeyId, UINT /*nKey1*/, UINT /*nKey2*/)
{
    if (nHotKeyId == ID_RECORDER_START || nHotKeyId == ID_RECORDER_STOP) {
        RunOnView(GetActiveCanvasView(), nHotKeyId, TRUE);
        return;
    }
    if (nHotKeyId >= 1005 && nHotKeyId <= 1009) {
        CZelkoraView* pView = GetActiveCanvasView();
        if (pView != nullptr) {
            RunOnView(pView, nHotKeyId, FALSE);
            return;
        }
        // The key is kept while a new document is made, and the timer leaves 300 ms for its view
        // to become active. Another capture key that still finds no view replaces the id and
        // restarts the wait, as SetTimer with the same id replaces the running timer.
        m_nPendingHotKey = static_cast<int>(nHotKeyId);
        if (CWinApp* pApp = AfxGetApp())
            pApp->OnFileNew();
        SetTimer(kTimerHotKey, kHotKeyDelay, nullptr);
    }
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case 4:
    case 6:
    case 7:
        // Windows timers repeat until killed; a tick with one of these ids does nothing but end
        // its timer.
        KillTimer(nIDEvent);
        break;
    case 10:
        // The view's document-reset hook does nothing, and nothing starts this timer.
        KillTimer(nIDEvent);
        break;
    case kTimerHotKey:
        // Stopped before the key runs, or the timer would fire again and repeat the capture. If
        // there is still no view, the key is lost.
        KillTimer(nIDEvent);
        RunOnView(GetActiveCanvasView(), static_cast<UINT>(m_nPendingHotKey), FALSE);
        break;
    default:
        break;
    }
    // The base class gets every tick, including those handled above.
    CXTPMDIFrameWnd::OnTimer(nIDEvent);
}

LRESULT CMainFrame::OnMessage7F7(WPARAM, LPARAM)
{
    if (CZelkoraView* pView = GetActiveCanvasView())
        pView->OnMessage7F7();
    return 0;
}

void CMainFrame::OnTrayRestore()
{
    ShowWindow(SW_RESTORE);
    ShowWindow(SW_SHOW);
}

void CMainFrame::OnTrayHotKeys()
{
    CZelkoraApp* pApp = GetZelkoraApp();
    if (pApp == nullptr)
        return;
    // When the dialog returns false, no setting is written and no key is registered again.
    if (!CShellHost::Current().EditHotKeys(this, pApp->m_bShowHelp))
        return;
    CZelkoraApp::WriteSettingInt(kSettings, L"SHowHelp", pApp->m_bShowHelp);
    // The keys are read into a fresh object only after the dialog is done, then registered for
    // this window, whose OnHotKey takes the presses. Register returns the refused keys as text; an
    // empty string means there is nothing to report.
    CCaptureHotKeys keys;
    keys.Read();
    const CString refused = keys.Register(m_hWnd);
    if (!refused.IsEmpty())
        CUserPrompt::Ask(L"These hot keys are already used by another program and do not work:\n" + refused);
    if (CZelkoraView* pView = GetActiveCanvasView())
        pView->Invalidate();
}
