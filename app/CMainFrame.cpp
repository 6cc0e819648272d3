/*
 * Runs the program's main MDI window: its bars, docking panes, status bar, themes and closing.
 * OnCreate builds these in a fixed order and then attaches the frame to the application host.
 * After that the toolkit calls back for what it needs: OnCreateCommandBar supplies popups,
 * OnCreateControl supplies special toolbar controls, and OnDockingPaneNotify creates a pane's body
 * when the pane is first shown. The ways out through OnClose, OnExit and OnEndSession share
 * SaveBarsAndLayout, which has to run while the bars and panes still exist.
 */
#include "app/CMainFrame.h"

#include "app/CAppHost.h"
#include "app/CCaptureHotKeys.h"
#include "app/CChildFrame.h"
#include "app/CShellHost.h"
#include "resources/Resource.h"

#include "app/CZelkoraApp.h"
#include "document/CZelkoraDoc.h"
#include "platform/classlib/CMDIChildWnd.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPCustomizeCommandsPage.h"
#include "toolkit/commandbars/CXTPCustomizeKeyboardPage.h"
#include "toolkit/commandbars/CXTPCustomizeOptionsPage.h"
#include "toolkit/commandbars/CXTPCustomizeSheet.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAV_CREATEBAR_REQUEST.h"
#include "toolkit/commandbars/DAV_CREATECONTROL_REQUEST.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/DockingPaneDefines.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/LoadRecoloredBitmap.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"
#include "toolkit/markup/DAVMarkupEntryPoints.h"
#include "view/CZelkoraView.h"

IMPLEMENT_DYNCREATE(CMainFrame, CXTPMDIFrameWnd)

namespace {

// The first SetIndicators call in OnCreate uses these seven entries as they are; a later one uses
// a copy with room for the memory pane.
const UINT kIndicators[] = {0, 0, 0, 0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
constexpr int kIndicatorCount = 7;

const wchar_t kSettings[] = L"Settings";

// Popups the toolkit builds from menus, recognised by their whole caption.
struct CaptionPopup
{
    const wchar_t* pszCaption;
    const wchar_t* pszTearOffCaption;
    UINT nTearOffId;
};
const CaptionPopup kCaptionPopups[] = {
    {L"Boolean Combine", L"Boolean", 450}, {L"Convert To", L"Convert", 451}, {L"Bitmap", L"Bitmap", 452},
    {L"Grouping", L"Grouping", 453},       {L"Anchor", L"Anchor", 456},
};

// The tool-mode palettes, by the command of the button that owns them.
struct FlyoutPalette
{
    // This id is the key for both callbacks: OnCreateControl turns the button into a split button,
    // and OnCreateCommandBar builds the palette that it opens.
    UINT nCommand;
    UINT nBarId;
    int nColumns;
    const wchar_t* pszCaption;
};
const FlyoutPalette kFlyouts[] = {
    {ID_TOOL_ELLIPSE, IDR_FLYOUT_ELLIPSE, 2, L"Ellipse Tools"},
    {ID_TOOL_PAINT_ON_OBJECT, IDR_FLYOUT_BRUSH, 2, L"Brush Tools"},
    {ID_TOOL_RECTANGLE, IDR_FLYOUT_RECTANGLE, 3, L"Rectangle Tools"},
    {ID_TOOL_CURVE, IDR_FLYOUT_PATH, 3, L"Path Tools"},
    {ID_TOOL_ARROW_LINE, IDR_FLYOUT_ARROW, 2, L"Arrow Tools"},
    {ID_TOOL_SPARKLE, IDR_FLYOUT_EFFECT, 3, L"Effect Tools"},
};
// A three-column palette wraps at 3 * 23 = 69, and its torn-off form is 69 + 6 = 75 wide; two
// columns give 46 and 52.
constexpr int kFlyoutButtonWidth = 23;
constexpr int kFlyoutMargin = 6;

const wchar_t* const kZoomItems[] = {L"50%", L"80%", L"100%", L"200%", L"300%", L"400%", L"600%", L"800%"};
constexpr int kZoomSelected = 4;
constexpr int kZoomWidth = 55;

// Serves as the fallback for both the interface theme (0 to 3) and the pane theme (0 to 5), so it
// must be valid in both ranges.
constexpr int kDefaultTheme = 2;
constexpr int kPaneThemeCount = 6;

// Pane icons of bitmap 414, in image order; only ID_PANE_QUICK_PALETTE is a pane of this program.
const int kPaneIconIds[] = {ID_PANE_OPTIONS,      ID_PANE_OUTLINE,    ID_PANE_TRANSPARENCY, ID_PANE_BEVEL,
                            ID_PANE_EFFECTS,      ID_PANE_LIGHTS,     ID_PANE_SURFACE_SKIN, ID_PANE_COLOR_WHEEL,
                            ID_PANE_COLOR_MEMORY, ID_PANE_DIMENSIONS, ID_PANE_LAYERS,       ID_PANE_QUICK_PALETTE};

enum : UINT {
    kMessage7F7 = 0x7F7,
};
// In milliseconds, so the status bar's timer ticks once a minute.
constexpr UINT kMemoryPeriod = 60000;

// A missing string and an empty one both give the fallback, so a pane title is not left blank by
// the resources.
CString LoadText(UINT nId, LPCTSTR lpszFallback)
{
    CString str;
    if (!str.LoadString(nId) || str.IsEmpty())
        str = lpszFallback;
    return str;
}

} // namespace

// A range entry catches each id between its two ends, so a new command numbered inside one of
// these ranges would reach that handler as well. The _EX entries pass the id to the handler, which
// lets one function serve many commands.
BEGIN_MESSAGE_MAP(CMainFrame, CXTPMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSession)
    ON_MESSAGE(WM_ENDSESSION, OnEndSession)
    ON_WM_TIMER()
    ON_WM_HOTKEY()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(DAV_DOCKINGPANE_NOTIFY, OnDockingPaneNotify)
    ON_MESSAGE(DAV_WM_CREATECOMMANDBAR, OnCreateCommandBar)
    ON_MESSAGE(DAV_WM_CREATECONTROL, OnCreateControl)
    ON_MESSAGE(kMessage7F7, OnMessage7F7)
    ON_COMMAND(ID_VIEW_CUSTOMIZE, OnCustomize)
    ON_UPDATE_COMMAND_UI(CMainFrame::kIndicatorMemory, OnUpdateMemoryPane)
    ON_COMMAND_EX_RANGE(ID_THEME_OFFICE2000, ID_THEME_NATIVEXP, OnInterfaceTheme)
    ON_UPDATE_COMMAND_UI_RANGE(ID_THEME_OFFICE2000, ID_THEME_NATIVEXP, OnUpdateInterfaceTheme)
    ON_COMMAND_EX_RANGE(ID_PANETHEME_NATIVEXP, ID_PANETHEME_DEFAULT, OnPaneTheme)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PANETHEME_NATIVEXP, ID_PANETHEME_DEFAULT, OnUpdatePaneTheme)
    ON_COMMAND_EX_RANGE(ID_VIEW_SHOW_OPTIONS, ID_VIEW_SHOW_EFFECTS, OnPaneCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_SHOW_OPTIONS, ID_VIEW_SHOW_EFFECTS, OnUpdatePaneCommand)
    ON_COMMAND_EX(ID_VIEW_SHOW_MULTIMEDIA, OnPaneCommand)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_MULTIMEDIA, OnUpdatePaneCommand)
    ON_COMMAND_EX(ID_VIEW_SHOW_STYLES, OnPaneCommand)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_STYLES, OnUpdatePaneCommand)
    ON_COMMAND_EX(ID_VIEW_SHOW_LAYERS, OnPaneCommand)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_LAYERS, OnUpdatePaneCommand)
    ON_COMMAND_EX(ID_VIEW_SHOW_DIMENSIONS, OnPaneCommand)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_DIMENSIONS, OnUpdatePaneCommand)
    ON_COMMAND_EX(ID_VIEW_SHOW_COLOR_WHEEL, OnPaneCommand)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_COLOR_WHEEL, OnUpdatePaneCommand)
    ON_COMMAND_EX_RANGE(ID_VIEW_SHOW_OUTLINE, ID_VIEW_SHOW_LIGHTS, OnPaneCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_SHOW_OUTLINE, ID_VIEW_SHOW_LIGHTS, OnUpdatePaneCommand)
    ON_COMMAND_EX(ID_VIEW_SHOW_COLOR_MEMORY, OnPaneCommand)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_COLOR_MEMORY, OnUpdatePaneCommand)
    ON_COMMAND_EX(ID_VIEW_SHOW_SURFACE_SKIN, OnPaneCommand)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_SURFACE_SKIN, OnUpdatePaneCommand)
    ON_COMMAND_EX(ID_VIEW_SHOW_PROPERTIES, OnPaneCommand)
    ON_COMMAND(ID_FILE_EXIT, OnExit)
    ON_COMMAND(ID_APP_EXIT, OnExit)
    ON_COMMAND(ID_TRAY_EXIT, OnExit)
    ON_COMMAND(ID_TRAY_RESTORE, OnTrayRestore)
    ON_COMMAND(ID_TRAY_HOT_KEYS, OnTrayHotKeys)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : m_pQuickPalette(CShellHost::Current().NewQuickPalette())
{
    // LR_SHARED leaves the icon in the system's hands, so it must not be destroyed here. With 0
    // for both sizes, LR_DEFAULTSIZE selects the system's icon size.
    m_hTrayIcon = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kTrayIcon), IMAGE_ICON, 0, 0,
                                                  LR_DEFAULTSIZE | LR_SHARED));
    m_bCloseTray = CZelkoraApp::GetSettingInt(kSettings, L"CloseTray", 1);
}

CMainFrame::~CMainFrame()
{
    SetTrayDropWnd(nullptr);
}

// Takes ownership of pTray: the previous window is destroyed and deleted when another one or null
// replaces it, while passing the same pointer again keeps it. The window must therefore come from
// new and must not delete itself when its handle goes.
void CMainFrame::SetTrayDropWnd(CWnd* pTray)
{
    if (m_pTrayDropWnd != nullptr && m_pTrayDropWnd != pTray) {
        if (m_pTrayDropWnd->GetSafeHwnd() != nullptr)
            m_pTrayDropWnd->DestroyWindow();
        delete m_pTrayDropWnd;
    }
    m_pTrayDropWnd = pTray;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CXTPMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    return CXTPMDIFrameWnd::OnCreateClient(lpcs, pContext);
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CXTPMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // Set only once the base class has succeeded, because PostNcDestroy uses it to decide who
    // deletes the object.
    m_bLoaded = TRUE;
    if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
        // The frame's accelerators are the shortcuts' defaults from the start;
        // a stored set replaces them. The shortcut manager alone translates
        // keys from then on, so that what the user customises is what works.
        CXTPShortcutManager* pShortcuts = pCommandBars->GetShortcutManager();
        pShortcuts->CreateOriginalAccelerators();
        pShortcuts->LoadShortcuts(L"CommandBars");
        if (m_hAccelTable != nullptr) {
            ::DestroyAcceleratorTable(m_hAccelTable);
            // Cleared so that no later key translation uses the destroyed table.
            m_hAccelTable = nullptr;
        }
    }
    return TRUE;
}

void CMainFrame::PostNcDestroy()
{
    // The base class deletes the object here. If the window goes before LoadFrame has succeeded,
    // for instance because OnCreate returned -1, that step is skipped and the object still belongs
    // to its creator.
    if (m_bLoaded)
        CXTPMDIFrameWnd::PostNcDestroy();
}

// ------------------------------------------------------------------ creation

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The themes must be known before the frame installs one; a second call changes nothing.
    DAVRegisterThemeClasses();
    // The toolkit's markup tooltips reach the markup engine through these.
    CXTPMarkupEntryPoints::Install(&DAVMarkupEntryPoints::Instance());
    if (CXTPMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    DAVGetColorManager()->DisableThemeColors(FALSE);

    const DWORD dwStatusStyle =
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
    if (!m_wndStatusBar.Create(this, dwStatusStyle, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, kIndicatorCount))
        return -1;
    if (!InitCommandBars() || GetCommandBars() == nullptr)
        return -1;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    pCommandBars->GetCommandBarsOptions()->bAlwaysShowFullMenus = TRUE;
    m_wndTabClient.Attach(this);
    m_wndTabClient.SetFlags(3);

    if (!CreateBars())
        return -1;

    LoadMappedToolbarIcons(kBarStandard);
    LoadMappedToolbarIcons(kBarObjectTools);
    LoadMappedToolbarIcons(kBarIcons);

    // A damaged or foreign value must not pick a theme this program does not offer.
    UINT nTheme = static_cast<UINT>(CZelkoraApp::GetSettingInt(kSettings, L"IntfTheme", kDefaultTheme));
    // The cast to UINT lets one comparison catch both ends: a stored -1 becomes 4294967295 and
    // falls back to the default just as 4 does.
    if (nTheme > 3)
        nTheme = kDefaultTheme;
    InstallInterfaceTheme(static_cast<int>(nTheme));

    CreatePanes();

    for (UINT nBar : {static_cast<UINT>(kBarTools), static_cast<UINT>(kBarObjectTools)}) {
        if (CXTPToolBar* pBar = pCommandBars->GetToolBar(nBar)) {
            pBar->SetFlags(kBarFlagHideable);
            pBar->SetVisible(FALSE);
        }
    }
    // Hidden only after CreatePanes has saved DefaultLayout, so the saved arrangement contains the
    // palette although the program starts without it.
    ShowPane(kPaneQuickPalette, FALSE);

    EnableDocking(CBRS_ALIGN_ANY);

    // One slot more than kIndicators has. The loop fills slots 0 to 6, so kMemoryPaneIndex has to
    // be 7; with another value slot 7 would go to SetIndicators unset.
    UINT* pIndicators = new UINT[kIndicatorCount + 1];
    for (int i = 0; i < kIndicatorCount; i++)
        pIndicators[i] = kIndicators[i];
    m_nMemPaneIndex = kMemoryPaneIndex;
    pIndicators[m_nMemPaneIndex] = kIndicatorMemory;
    // The result is kept so that the array is freed before a failure returns.
    const BOOL bIndicators = m_wndStatusBar.SetIndicators(pIndicators, kIndicatorCount + 1);
    delete[] pIndicators;
    if (!bIndicators)
        return -1;
    // Follows the second SetIndicators call, because that call sets up the panes anew and the
    // memory pane does not exist before it.
    m_wndStatusBar.SetPaneText(m_nMemPaneIndex, LoadText(kIndicatorMemory, L"Date"));
    m_wndStatusBar.SetTimer(kTimerMemory, kMemoryPeriod, nullptr);

    // The document and the canvas views reach the frame through the host while it lives.
    CAppHost::Instance().AttachFrame(this);
    // The capture hot keys work as stored; a key taken by another program stays off.
    CCaptureHotKeys keys;
    keys.Read();
    keys.Register(m_hWnd);
    return 0;
}

// Creates the menu bar and the three toolbars. The first failure returns FALSE, which OnCreate
// turns into -1, so the window is not created with only some of its bars.
BOOL CMainFrame::CreateBars()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars->SetMenu(L"Menu Bar", kMenuBar) == nullptr)
        return FALSE;
    CXTPToolBar* pStandard = pCommandBars->Add(L"Standard Tools", CXTPCommandBar::xtpBarTop);
    if (pStandard == nullptr || !pStandard->LoadToolBar(kBarStandard))
        return FALSE;
    DAVGetImageManager()->SetIcons(kBarIcons);
    CXTPToolBar* pTools = pCommandBars->Add(L"Tools", CXTPCommandBar::xtpBarLeft);
    if (pTools == nullptr || !pTools->LoadToolBar(kBarTools))
        return FALSE;
    CXTPToolBar* pObjectTools = pCommandBars->Add(L"Object Tools", CXTPCommandBar::xtpBarTop);
    if (pObjectTools == nullptr || !pObjectTools->LoadToolBar(kBarObjectTools))
        return FALSE;
    // Both bars were added at the top; this puts the object tools beside the standard bar and
    // needs both to be loaded already.
    DockNextTo(pObjectTools, pStandard);
    return TRUE;
}

void CMainFrame::DockNextTo(CXTPToolBar* pBar, CXTPToolBar* pLeftOf)
{
    // The bars were only just added, so the layout must run first; otherwise the rectangle read
    // below would not be the docked one.
    RecalcLayout(TRUE);
    CRect rc;
    pLeftOf->GetWindowRect(&rc);
    const int nPosition = pLeftOf->GetPosition();
    // The target is pLeftOf's rectangle moved by its own size. Positions 0, 1, 4 and those above 5
    // move it right, so 0 to 300 becomes 300 to 600; positions 2, 3 and 5 move it down by the
    // height.
    if (nPosition == 0 || nPosition == 1 || nPosition == 4 || nPosition > 5)
        rc.OffsetRect(rc.Width(), 0);
    else
        rc.OffsetRect(0, rc.Height());
    GetCommandBars()->DockCommandBar(pBar, &rc, pLeftOf->GetDockBar());
}

void CMainFrame::CreatePanes()
{
    // The manager has to be installed on the frame before it can be given a theme or panes.
    m_paneManager.InstallDockingPanes(this, TRUE);
    // Out-of-range values from an earlier or damaged run fall back to the default.
    int nPaneTheme = CZelkoraApp::GetSettingInt(kSettings, L"PaneTheme", kDefaultTheme);
    if (nPaneTheme < 0 || nPaneTheme >= kPaneThemeCount)
        nPaneTheme = kDefaultTheme;
    m_paneManager.SetTheme(nPaneTheme);

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPDockingPane* pTimeline =
        m_paneManager.CreatePane(kPaneTimeline, pDpi->ScaleRect(CRect(0, 0, 800, 250)), DockSideBottom);
    if (pTimeline != nullptr) {
        pTimeline->SetTitle(LoadText(kPaneTimeline, L"Timeline"));
        pTimeline->SetOptions(davPaneNoCloseable);
    }
    CXTPDockingPane* pProperties =
        m_paneManager.CreatePane(kPaneProperties, pDpi->ScaleRect(CRect(0, 0, 228, 230)), DockSideRight);
    if (pProperties != nullptr)
        pProperties->SetTitle(LoadText(kPaneProperties, L"Properties"));
    // Docked relative to the properties pane, so that pane has to be created first; the palette
    // goes below it.
    CXTPDockingPane* pPalette = m_paneManager.CreatePane(kPaneQuickPalette, pDpi->ScaleRect(CRect(0, 0, 160, 600)),
                                                         DockSideBottom, pProperties);
    if (pPalette != nullptr)
        pPalette->SetTitle(LoadText(kPaneQuickPalette, L"Quick Palette"));

    m_paneManager.SetIcons(kPaneIconsBitmap, kPaneIconIds, static_cast<int>(std::size(kPaneIconIds)), RGB(0, 255, 0));

    // Reset Layout brings back this arrangement, Quick Palette included.
    CXTPDockingPaneLayout* pLayout = m_paneManager.CreateLayout();
    m_paneManager.ShowPane(kPaneProperties, TRUE);
    m_paneManager.GetLayout(pLayout);
    // Written at each start from the panes just built, so DefaultLayout does not depend on how the
    // user left them. SaveBarsAndLayout uses another name and does not overwrite it.
    pLayout->Save(L"DefaultLayout");
    // Gives up the reference that came with CreateLayout; the layout is not used after the save.
    pLayout->InternalRelease();
    CZelkoraApp::WriteSettingInt(kSettings, L"LayoutSave", 1);
}

// ------------------------------------------------------------------ closing

void CMainFrame::SaveBarsAndLayout()
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
        pCommandBars->SaveBarState(L"CommandBars2");
        // The name must match the one LoadFrame passes to LoadShortcuts, or customised keys would
        // not come back at the next start.
        pCommandBars->GetShortcutManager()->SaveShortcuts(L"CommandBars");
    }
    // The pane manager has a window only once CreatePanes has installed it; without one there is
    // no layout to read.
    if (m_paneManager.GetSafeHwnd() != nullptr) {
        CXTPDockingPaneLayout* pLayout = m_paneManager.CreateLayout();
        m_paneManager.GetLayout(pLayout);
        pLayout->Save(L"NormalLayout");
        pLayout->InternalRelease();
    }
}

void CMainFrame::OnClose()
{
    // A close that arrives while a modal dialog runs (the new document's
    // frame-size dialog, say) would delete the document under it: cancel the
    // dialog and close once its loop has returned. One that will not go
    // keeps the program open.
    if (!IsWindowEnabled()) {
        // Returns the frame itself when it owns no active popup. In that case the close goes on as
        // usual even though the frame is disabled.
        const HWND hPopup = ::GetLastActivePopup(m_hWnd);
        if (hPopup != nullptr && hPopup != m_hWnd) {
            ::SendMessageW(hPopup, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            // Ending a dialog hides it at once, but its window lasts until the modal loop returns,
            // so a hidden popup counts as gone. The new close is posted, not sent, so that this
            // loop can unwind first.
            if (!::IsWindow(hPopup) || !::IsWindowVisible(hPopup))
                PostMessage(WM_CLOSE);
            return;
        }
    }
    // Saved before the base class asks about modified documents, so the state is stored even if
    // the user then cancels the close.
    SaveBarsAndLayout();
    CXTPMDIFrameWnd::OnClose();
}

void CMainFrame::OnExit()
{
    SaveBarsAndLayout();
    // Remembered so that a refused close can restore it: a flag of 1 goes to 0 and back to 1.
    // After a close that succeeds it stays 0.
    const int nRunning = CZelkoraApp::GetSettingInt(L"Backup", L"Running", 0);
    CZelkoraApp::WriteSettingInt(L"Backup", L"Running", 0);
    // The frame deletes itself when it goes: only its handle is asked after.
    const HWND hWnd = m_hWnd;
    // Calls the base class directly, so the state saved above is not saved a second time by this
    // class's OnClose.
    CXTPMDIFrameWnd::OnClose();
    // A Cancel in a save question keeps the program running.
    if (::IsWindow(hWnd))
        CZelkoraApp::WriteSettingInt(L"Backup", L"Running", nRunning);
}

LRESULT CMainFrame::OnQueryEndSession(WPARAM, LPARAM)
{
    CWinApp* pApp = AfxGetApp();
    // FALSE stops the session from ending, which happens when SaveAllModified reports a cancel.
    // Without an application object there is nothing to ask, and the answer is TRUE.
    return pApp == nullptr || pApp->SaveAllModified() ? TRUE : FALSE;
}

LRESULT CMainFrame::OnEndSession(WPARAM wParam, LPARAM)
{
    // The process ends right after this answer; the documents were settled
    // by the query before it.
    if (wParam != 0) {
        // A zero wParam means that the session goes on after all, so the state and the Running
        // flag are changed only for a nonzero one.
        SaveBarsAndLayout();
        CZelkoraApp::WriteSettingInt(L"Backup", L"Running", 0);
    }
    return 0;
}

void CMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // pDocument can be non-null only if pChild is, so the test below may use pChild once it has
    // checked pDocument.
    CMDIChildWnd* pChild = MDIGetActive();
    CDocument* pDocument = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
    // A maximised child's text, mark and all, shows in the caption by itself.
    if ((GetStyle() & FWS_ADDTOTITLE) && bAddToTitle && pDocument != nullptr && !(pChild->GetStyle() & WS_MAXIMIZE)) {
        UpdateFrameTitleForDocument(CChildFrame::MarkedTitle(pDocument));
        return;
    }
    CXTPMDIFrameWnd::OnUpdateFrameTitle(bAddToTitle);
}

void CMainFrame::OnDestroy()
{
    // Undoes the AttachFrame in OnCreate, and comes first so that documents and views no longer
    // reach the frame through the host while its window is torn down.
    CAppHost::Instance().DetachFrame(this);
    CXTPMDIFrameWnd::OnDestroy();
    m_wndTabClient.Detach();
}

BOOL CMainFrame::DestroyWindow()
{
    // The tray window goes before the frame's own window. The member is null afterwards, so the
    // same call in the destructor finds nothing to delete.
    SetTrayDropWnd(nullptr);
    return CXTPMDIFrameWnd::DestroyWindow();
}

// FALSE means not translated, so the space key goes on to normal dispatch and reaches the focused
// window. Alt+Space arrives as WM_SYSKEYDOWN and still takes the base class's path.
BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // Space belongs to the focused window (the canvas view plays with it),
    // never to an accelerator, with or without Ctrl.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE)
        return FALSE;
    return CXTPMDIFrameWnd::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------------ toolkit notifications

LRESULT CMainFrame::OnDockingPaneNotify(WPARAM wParam, LPARAM lParam)
{
    CXTPDockingPane* pPane = reinterpret_cast<CXTPDockingPane*>(lParam);
    if (wParam == DAVDPN_SHOWWINDOW) {
        // A pane that already has its body needs nothing more; TRUE reports the notification as
        // handled.
        if (pPane == nullptr || pPane->HasChildWindow())
            return TRUE;
        CWnd* pWnd = nullptr;
        switch (pPane->GetID()) {
        case kPaneQuickPalette:
            // The palette object exists from the constructor on, but its window is made only here.
            // The handle test keeps a second window from being created for the same object.
            if (m_pQuickPalette != nullptr && m_pQuickPalette->GetSafeHwnd() == nullptr &&
                CShellHost::Current().CreateQuickPalette(m_pQuickPalette.get(), this))
                pWnd = m_pQuickPalette.get();
            break;
        case kPaneTimeline:
            if (m_wndPaneTimeline.GetSafeHwnd() == nullptr)
                pWnd = m_wndPaneTimeline.CreatePaneWindow(this);
            break;
        case kPaneProperties:
            if (m_wndPaneView.GetSafeHwnd() == nullptr)
                pWnd = m_wndPaneView.CreatePaneWindow(this);
            break;
        default:
            break;
        }
        // If creation failed, the pane stays empty and its handle null, so the next show
        // notification tries again.
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pPane->Attach(pWnd);
        return TRUE;
    }
    if (wParam == DAVDPN_CLOSEPANE) {
        // The lights pane takes its companion pane with it.
        if (pPane != nullptr && pPane->HasChildWindow() && pPane->GetID() == ID_PANE_LIGHTS)
            ShowPane(ID_PANE_LIGHTS_COMPANION, FALSE);
        return TRUE;
    }
    return FALSE;
}

// Returns 0 for a command without a palette, and leaves *pColumns untouched then. OnCreateControl
// passes null for the columns because it only asks whether there is a palette.
UINT CMainFrame::FlyoutBarForCommand(UINT nCommand, int* pColumns)
{
    for (const FlyoutPalette& f : kFlyouts) {
        if (f.nCommand == nCommand) {
            if (pColumns != nullptr)
                *pColumns = f.nColumns;
            return f.nBarId;
        }
    }
    return 0;
}

LRESULT CMainFrame::OnCreateCommandBar(WPARAM, LPARAM lParam)
{
    // The request works both ways: it describes the bar that is wanted and takes the new one back
    // in pCommandBar. FALSE leaves the creation to the toolkit.
    DAV_CREATEBAR_REQUEST* pRequest = reinterpret_cast<DAV_CREATEBAR_REQUEST*>(lParam);
    if (pRequest == nullptr || !pRequest->bPopup)
        return FALSE;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pRequest->lpcstrCaption != nullptr) {
        // Captions are tried before command ids. The comparison is exact and case-sensitive, so a
        // changed menu text must be changed in the table too, or the popup loses its tear-off
        // form.
        for (const CaptionPopup& c : kCaptionPopups) {
            if (::wcscmp(c.pszCaption, pRequest->lpcstrCaption) != 0)
                continue;
            CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
            if (pPopup == nullptr)
                return FALSE;
            pPopup->SetTearOffPopup(c.pszTearOffCaption, c.nTearOffId, 400);
            pRequest->pCommandBar = pPopup;
            return TRUE;
        }
    }
    for (const FlyoutPalette& f : kFlyouts) {
        if (f.nCommand != pRequest->nID)
            continue;
        CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupToolBar(pCommandBars);
        if (pPopup == nullptr)
            return FALSE;
        pPopup->LoadToolBar(f.nBarId, TRUE);
        pPopup->SetMRUWidth(f.nColumns * kFlyoutButtonWidth);
        pPopup->SetTearOffPopup(f.pszCaption, f.nBarId, f.nColumns * kFlyoutButtonWidth + kFlyoutMargin);
        pRequest->pCommandBar = pPopup;
        return TRUE;
    }
    return FALSE;
}

LRESULT CMainFrame::OnCreateControl(WPARAM, LPARAM lParam)
{
    DAV_CREATECONTROL_REQUEST* pRequest = reinterpret_cast<DAV_CREATECONTROL_REQUEST*>(lParam);
    if (pRequest == nullptr || !pRequest->bToolBar)
        return FALSE;
    const UINT nId = static_cast<UINT>(pRequest->nID);
    if (FlyoutBarForCommand(nId, nullptr) != 0) {
        // Only the tools bar gets split buttons. The same command on another toolbar keeps the
        // control the toolkit would give it.
        if (pRequest->pCommandBar == nullptr || pRequest->pCommandBar->GetBarID() != kBarTools)
            return FALSE;
        pRequest->controlType = CXTPControl::xtpControlSplitButtonPopup;
        return TRUE;
    }
    if (nId == kIdZoomCombo) {
        CXTPControlComboBox* pCombo = new CXTPControlComboBox(GetCommandBars());
        pCombo->SetDropDown(TRUE);
        for (const wchar_t* pszItem : kZoomItems)
            pCombo->AddString(pszItem);
        pCombo->SetCurSel(kZoomSelected);
        pCombo->SetWidth(kZoomWidth);
        pCombo->SetStyle(CXTPControl::xtpButtonAutomatic);
        // Handed over through the request; nothing here deletes the combo box afterwards.
        pRequest->pControl = pCombo;
        return TRUE;
    }
    // Answered as handled without touching the request's control or type.
    if (nId == kIdQuickTools)
        return TRUE;
    return FALSE;
}

void CMainFrame::OnCustomize()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    // The sheet and both added pages live on the stack, which is enough because DoModal returns
    // before they go out of scope. The pages are declared after the sheet they refer to, so they
    // are destroyed first.
    CXTPCustomizeSheet sheet(pCommandBars);
    CXTPCustomizeKeyboardPage pageKeyboard(&sheet);
    sheet.AddPage(&pageKeyboard);
    pageKeyboard.InsertCategories(kMenuBar);
    CXTPCustomizeOptionsPage pageOptions(&sheet);
    sheet.AddPage(&pageOptions);
    // This page comes from the sheet itself, unlike the two added above, so it is only filled
    // here.
    CXTPCustomizeCommandsPage* pCommands = sheet.GetCommandsPage();
    pCommands->InsertCategories(kMenuBar);
    pCommands->InsertAllCommandsCategory(9169);
    pCommands->InsertBuiltInMenus(kMenuBar, 9174);
    pCommands->InsertNewMenuCategory(9162);
    sheet.DoModal();
}
