#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/IXTPTabClientWorkspaceCommands.h"
#include "toolkit/docking/CXTPTabManagerAtom.h"

class CDC;
class CMDIFrameWnd;
class CXTPCommandBars;
class CXTPMarkupContext;
class CXTPPopupBar;
class CXTPTabManagerItem;
class CXTPTabPaintManager;
class CXTPToolTipContext;

// Turns the MDI client of an MDI frame into a tabbed document area. The
// client subclasses the frame's MDICLIENT window and keeps one tab per
// visible MDI child in step with the children on every MDI message and idle
// update. Without grouping one workspace, a strip window over the MDI area,
// holds every tab and the MDI client takes the strip's page area; with
// grouping the MDI client draws several workspaces (tab groups) stacked or
// side by side with splitters between them, each laying its children out
// borderless in its page area. The tabs' look follows the command-bar theme
// of the frame unless told otherwise.
//
// Lifecycle: construct, Attach (frame) once the frame's command bars exist,
// Detach before the frame goes (Attach may follow again). Workspaces appear
// with the first visible child and go with the last.
class CXTPTabClientWnd : public CWnd, public CXTPTabManagerAtom, public IXTPTabClientWorkspaceCommands
{
    DECLARE_DYNAMIC(CXTPTabClientWnd)
public:
    class CWorkspace;
    class CSingleWorkspace;
    class CTabClientDropTarget;
    class CNavigateButtonActiveFiles;

    // Navigate-button flags of SetFlags.
    enum {
        davWorkspaceArrowsAuto = 0x1, // arrows automatic instead of always shown
        davWorkspaceHideClose = 0x2, // no close button (else automatic)
        davWorkspaceShowActiveFiles = 0x4, // the active-files button always shown (else never)
        davWorkspaceHideArrows = 0x8, // with 0x1: no arrows at all
        davWorkspaceCloseTabAlways = 0x10, // every tab its own close button, always shown
        davWorkspaceCloseTabAuto = 0x20, // every tab its own close button, automatic; wins over 0x10
    };
    // The tab-group commands and the drop menu's cancel button.
    enum {
        davIdMoveToPreviousGroup = 9155,
        davIdMoveToNextGroup = 9156,
        davIdNewHorizontalGroup = 9157,
        davIdNewVerticalGroup = 9158,
        davIdCancelDrop = 9159,
    };
    // Where a dragged tab would go.
    enum { davDropOutside = 0, davDropMenu = 1, davDropJoin = 2, davDropBelow = 3, davDropRight = 4 };
    // The new-tab positions.
    enum { davNewTabAtEnd = 0, davNewTabFirst = 1, davNewTabAfterSelected = 2 };

    CXTPTabClientWnd();
    ~CXTPTabClientWnd() override;

    // FALSE for a null frame, a second attachment, a frame that is not an
    // MDI frame or an MDI client that cannot be subclassed.
    BOOL Attach(CMDIFrameWnd* pFrame, BOOL bEnableGroups = FALSE);
    BOOL Detach();
    BOOL IsAttached() const { return m_pFrame != nullptr; }

    void SetFlags(DWORD dwFlags);
    DWORD GetFlags() const { return m_dwFlags; }
    void Reposition(BOOL bRecalcFrame);
    // The paint manager's change notice: the frame lays out again.
    void Reposition() override;

    CXTPTabPaintManager* GetPaintManager() const { return m_pPaintManager; }
    int GetWorkspaceCount() const { return static_cast<int>(m_arrWorkspace.GetSize()); }
    CWorkspace* GetWorkspace(int nIndex) const;
    int FindWorkspace(const CWorkspace* pWorkspace) const;
    CXTPTabManagerItem* FindItem(HWND hWnd) const;
    void SetActiveWorkspace(CWorkspace* pWorkspace);
    CWorkspace* GetActiveWorkspace() const { return m_pActiveWorkspace; }
    CMDIFrameWnd* GetFrame() const { return m_pFrame; }
    BOOL IsGroupingEnabled() const { return m_bEnableGroups; }
    BOOL IsLayoutRTL() const;
    // Relative to the window that shows the tabs (the MDI client when
    // grouping, the strip window otherwise).
    void ScreenToClient(LPPOINT lpPoint) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    // The tab under a point (client coordinates of the MDI client when
    // grouping, of the strip otherwise) in any workspace; null when tabs are
    // hidden or no tab is there.
    CXTPTabManagerItem* HitTestTab(CPoint pt) const;

    // The virtual operations, in their fixed order.
    virtual void UpdateContents();
    virtual CWorkspace* CreateWorkspace();
    virtual void FillBackground(CDC* pDC, const CRect& rc);
    virtual void Draw(CDC* pDC, const CRect& rc);
    virtual CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    virtual void RefreshTheme();
    virtual CWnd* MDIGetActive() const;
    virtual void MDIActivate(CWnd* pWnd);
    virtual CString GetChildCaption(CWnd* pChild) const;
    virtual COLORREF GetChildTabColor(const CXTPTabManagerItem* pItem) const;
    virtual HICON GetChildIcon(const CXTPTabManagerItem* pItem) const;
    virtual CString GetChildTooltip(const CXTPTabManagerItem* pItem) const;
    virtual CWorkspace* AddWorkspace(int nIndex = -1);
    virtual CXTPTabManagerItem* AddChildItem(CWnd* pChild);
    virtual void SetupWorkspace(CWorkspace* pWorkspace);

    // Tab groups: whether a tab-group command applies to the active child
    // (its tab in ppItem), and what the commands and drops do.
    BOOL IsWorkspaceCommandEnabled(UINT nID, CXTPTabManagerItem** ppItem = nullptr) const override;
    void MoveItem(CXTPTabManagerItem* pItem, CWorkspace* pTarget, int nMode);
    void BeginDrag();
    void DragOver(CPoint pt, CXTPTabManagerItem* pItem);
    void EndDrag();
    void ShowDropMenu(CPoint pt);
    // The drop menu's popup bar (the caller releases it); null without command bars.
    CXTPPopupBar* CreateDropMenu() const;
    void DragSplitter(int nIndex, CPoint pt);
    void ResizeGroups(const CRect& rcSplitter, const CRect& rcBounds, CWorkspace* pFirst, CWorkspace* pSecond);
    void StoreGroupSizes();
    int GetDropMode() const { return m_nDropMode; }
    CWorkspace* GetDropTarget() const { return m_pTargetWorkspace; }
    CRect GetDropPreview() const { return m_rcPreview; }

    // Lays out a workspace's strip in its window (a workspace asking while
    // m_bLockReposition is set only records the wish).
    void RepositionWorkspace(CWorkspace* pWorkspace);
    CTabClientDropTarget* GetOleDropTarget() const { return m_pDropTarget; }
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Settings, with their defaults.
    BOOL m_bThemedTabs = TRUE; // derive the look from the command-bar theme
    BOOL m_bHorizSplitting = TRUE; // groups stacked (1) or side by side (0)
    BOOL m_bPaintBackground = TRUE; // the paint manager paints the MDI area
    BOOL m_bAllowReorder = TRUE;
    BOOL m_bShowTabs = TRUE; // FALSE: a plain MDI client
    BOOL m_bUseSplitterTracker = TRUE;
    int m_nSplitterSize = 5; // not DPI-scaled
    int m_nNewTabPosition = davNewTabAtEnd;
    int m_nCloseActivation = 1; // 0 the tab after the closed one, 1 the next window in z-order
    BOOL m_bRefreshCaptions = TRUE;
    BOOL m_bShowNewWindowTab = FALSE;
    UINT m_nNewWindowCommand = 0xE100;
    BOOL m_bNoWorkspace = FALSE;
    BOOL m_bDirectActivation = FALSE; // WM_MDIACTIVATE keeps redrawing on
    BOOL m_bRightToLeft = FALSE;
    CWorkspace* m_pExternalWorkspace = nullptr;

    // The click and update locks (set by a press in grouping mode, cleared at idle time).
    BOOL m_bLockClick = FALSE;
    BOOL m_bLockUpdate = FALSE;
    // Set while a workspace's layout must wait (reordering).
    BOOL m_bLockReposition = FALSE;
    BOOL m_bRepositionPending = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void RemoveWorkspaceAt(int nIndex);
    void CalcGroupsRect(CRect rect);
    void DrawDragPreview(const CRect& rcNew);
    void OnMDIDestroy(HWND hWndChild);
    // The mouse, cursor and non-client handling of grouping mode; TRUE when handled.
    BOOL OnGroupMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    void OnGroupButtonDown(CPoint pt);
    void OnWorkspaceCommand(UINT nID);
    void OnPaintClient(CDC* pDC);
    CWnd* GetTabWindow() const;

    BOOL m_bLayoutChanged = FALSE;
    BOOL m_bUpdating = FALSE;
    BOOL m_bInUpdate = FALSE;
    BOOL m_bInReposition = FALSE;
    BOOL m_bInWorkspaceLayout = FALSE;
    CArray<CWorkspace*, CWorkspace*> m_arrWorkspace;
    CMDIFrameWnd* m_pFrame = nullptr;
    CXTPTabPaintManager* m_pPaintManager;
    int m_nLastTheme = -1;
    CString m_strResourceImages;
    CWorkspace* m_pActiveWorkspace = nullptr;
    HCURSOR m_hCursorHoriz = nullptr;
    HCURSOR m_hCursorVert = nullptr;
    HCURSOR m_hCursorDrop = nullptr;
    HCURSOR m_hCursorNoDrop = nullptr;
    BOOL m_bEnableGroups = FALSE;
    DWORD m_dwFlags = 0;
    CXTPToolTipContext* m_pToolTipContext;
    CXTPMarkupContext* m_pMarkupContext = nullptr;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CTabClientDropTarget* m_pDropTarget;
    CWorkspace* m_pTargetWorkspace = nullptr;
    int m_nDropMode = davDropOutside;
    CRect m_rcPreview;
    CRect m_rcLastPreview;
    CSize m_szLastFrame;
    CDC* m_pDesktopDC = nullptr;
    BOOL m_bLockedDesktop = FALSE;
    UINT m_nMsgUpdateSkinState;
    UINT m_nMsgQuerySkinState;
};
