#pragma once
#include <windows.h>

#include <memory>

#include "app/CPaneTimelie.h"
#include "app/CPaneView.h"
#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPMDIFrameWnd.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPTabClientWnd.h"
#include "document/StatusPane.h"

class CDrawObject;
class CZelkoraDoc;
class CZelkoraView;
struct DAV_CREATEBAR_REQUEST;
struct DAV_CREATECONTROL_REQUEST;

// The program's MDI main window: menu bar, three tool bars, the status bar,
// the MDI tabs and the docking panes Timeline, Properties and Quick Palette.
// It makes each pane's window the first time the pane shows, shapes the
// fly-out palettes and the zoom combo when the toolkit builds them, keeps
// Space away from accelerators (the canvas view plays with it) and saves the
// bars, shortcuts and pane layout when it closes. Other parts of the program
// reach it through the main-window pointer.
class CMainFrame : public CXTPMDIFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    // Pane ids; the other pane ids of the pane commands name panes this
    // program never creates.
    enum {
        kPaneQuickPalette = ID_PANE_QUICK_PALETTE,
        kPaneTimeline = ID_PANE_TIMELINE,
        kPaneProperties = ID_PANE_PROPERTIES,
        kPaneButtonObject = ID_PANE_MULTIMEDIA
    };
    // Bar resources and ids.
    enum {
        kMenuBar = IDR_MAINFRAME,
        kBarStandard = IDR_MAINFRAME,
        kBarTools = IDR_TOOLS,
        kBarObjectTools = IDR_OBJECT_TOOLS,
        kBarIcons = IDR_MENU_IMAGES,
        kPaneIconsBitmap = IDB_PANE_ICONS,
        kDialogQuickPalette = IDD_STYLE_LIBRARY,
        kTrayIcon = IDI_TRAY
    };
    enum {
        kIdZoomCombo = ID_VIEW_ZOOM_COMBO,
        kIdQuickTools = ID_VIEW_QUICK_TOOLS,
        kIndicatorMemory = ID_INDICATOR_MEMORY
    };
    enum { kTimerMemory = 4096, kTimerHotKey = 13, kMemoryPaneIndex = kStatusPaneMemory };
    // The toolkit's bar flag that keeps a bar out of the frame's layout while hidden.
    enum { kBarFlagHideable = 4 };

    CMainFrame();
    ~CMainFrame() override;

    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    // Panes.
    void ShowPane(int nId, BOOL bShow);
    void TogglePane(int nId);
    BOOL IsPaneClosed(int nId) const;
    void ShowTimelinePane(BOOL bUnused = TRUE);
    void ShowButtonObjectPane();
    // The Tools and Object Tools bars and the Quick Palette, shown while a
    // document is active.
    void ShowToolBars(BOOL bShow);

    // Status bar: panes 1 to 3 keep 140, 60 and 60 pixels on every call.
    void SetStatusText(int nPane, LPCTSTR lpszText);
    void ShowStatusBalloon(LPCTSTR lpszText);

    CZelkoraView* GetActiveCanvasView() const;

    // The timeline pane's link to the active view and document.
    void SetTimelineDocument(CZelkoraView* pView, CZelkoraDoc* pDoc, int nFrame);
    int GetTimelineFrame() const;
    void SetTimelinePlayMarkers(int nMarker, int nFrame);
    void SelectTrackByObject(CDrawObject* pObject);
    void SetTimelineMessage(LPCTSTR lpszText);
    // TRUE when the timeline strip took the wheel message.
    BOOL RouteMouseWheelToTimeline(UINT nFlags, short zDelta, CPoint pt);

    CXTPStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CXTPDockingPaneManager& GetPaneManager() { return m_paneManager; }
    CPaneTimelie& GetTimelinePane() { return m_wndPaneTimeline; }
    CPaneView& GetPropertiesPane() { return m_wndPaneView; }
    // The Quick Palette pane's body, made by the shell host with the frame
    // (null without the canvas commands); its window comes when the pane shows.
    CWnd* GetQuickPalette() const { return m_pQuickPalette.get(); }
    // The drag-and-drop tray, once the view's tray command has made one; the
    // frame owns it from then on and destroys it with itself.
    CWnd* GetTrayDropWnd() const { return m_pTrayDropWnd; }
    void SetTrayDropWnd(CWnd* pTray);
    // The frame hides to the tray instead of closing (1) or closes (0).
    void SetCloseToTray(int nCloseToTray) { m_bCloseTray = nCloseToTray; }
    int GetPendingHotKey() const { return m_nPendingHotKey; }
    BOOL IsPane0Saved() const { return m_savedPane0.bSaved; }

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Until it is loaded the frame belongs to its maker, which deletes it
    // when loading fails; only a loaded frame deletes itself with its window.
    void PostNcDestroy() override;
    // Free physical memory in KB, as the memory pane shows it.
    virtual ULONGLONG GetFreeMemoryKB() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // A restored document window's title with its change mark.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    // The end of the Windows session: every changed document is asked about
    // first, and a Cancel keeps the session (and the program) going.
    afx_msg LRESULT OnQueryEndSession(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEndSession(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg LRESULT OnDockingPaneNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCreateCommandBar(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCreateControl(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMessage7F7(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomize();
    afx_msg void OnUpdateMemoryPane(CCmdUI* pCmdUI);
    afx_msg BOOL OnInterfaceTheme(UINT nID);
    afx_msg void OnUpdateInterfaceTheme(CCmdUI* pCmdUI);
    afx_msg BOOL OnPaneTheme(UINT nID);
    afx_msg void OnUpdatePaneTheme(CCmdUI* pCmdUI);
    afx_msg BOOL OnPaneCommand(UINT nID);
    afx_msg void OnUpdatePaneCommand(CCmdUI* pCmdUI);
    afx_msg void OnExit();
    afx_msg void OnTrayRestore();
    afx_msg void OnTrayHotKeys();
    DECLARE_MESSAGE_MAP()

private:
    struct SavedPane
    {
        UINT nId = static_cast<UINT>(-1);
        UINT nStyle = 0;
        int cxWidth = 0;
        BOOL bSaved = FALSE;
    };

    BOOL CreateBars();
    void DockNextTo(CXTPToolBar* pBar, CXTPToolBar* pLeftOf);
    void CreatePanes();
    // Bars' state, shortcuts and "NormalLayout", as both ways of closing save them.
    void SaveBarsAndLayout();
    // A tool-mode palette's bar id for its owning command, 0 for none.
    static UINT FlyoutBarForCommand(UINT nCommand, int* pColumns);
    void InstallInterfaceTheme(int nTheme);
    static void RunOnView(CZelkoraView* pView, UINT nHotKey, BOOL bRecorder);

    BOOL m_bLoaded = FALSE;
    CXTPTabClientWnd m_wndTabClient;
    CXTPStatusBar m_wndStatusBar;
    CXTPDockingPaneManager m_paneManager;
    std::unique_ptr<CWnd> m_pQuickPalette;
    CPaneView m_wndPaneView;
    CPaneTimelie m_wndPaneTimeline;
    HICON m_hTrayIcon = nullptr;
    int m_nMemPaneIndex = 0;
    int m_nPendingHotKey = 0;
    CWnd* m_pTrayDropWnd = nullptr;
    int m_bCloseTray = 1;
    SavedPane m_savedPane0;
    BOOL m_bMenuItemSelected = FALSE;
};
