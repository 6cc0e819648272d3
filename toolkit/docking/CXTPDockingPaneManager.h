/*
 * Declares the hub through which docking containers, floating frames and the docking context share
 * one layout and one set of options. Application calls arrive as pane operations, by pointer or by
 * id, and work on the layout kept in m_pLayout. The inline settings work the other way round: each
 * only stores a value, which other docking classes fetch through the matching getter when they
 * need it. The virtual methods let a derived manager swap in its own layout, nodes, focus
 * tracking, activation or notification while keeping the operations. m_pSite starts out null, so
 * InstallDockingPanes has to come before work on panes.
 */
#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/docking/DockingPaneDefines.h"
#include "toolkit/foundation/CXTPAccessible.h"
#include "toolkit/foundation/CXTPCmdTargetProvider.h"

// Forward declarations are enough here because these classes appear only as pointers. Code that
// follows a pointer from one of the getters, or deletes through one, must include the header of
// that class, since deleting an incomplete type does not run its destructor properly.
class CRuntimeClass;
class CXTPImageManager;
class CXTPToolTipContext;
class CXTPDockingPane;
class CXTPDockingPaneBase;
class CXTPDockingPaneContext;
class CXTPDockingPaneLayout;
class CXTPDockingPaneMiniWnd;
class CXTPDockingPanePaintManager;
class CXTPDockingPaneSidePanel;
class CXTPDockingPaneSplitterContainer;
class CXTPDockingPaneClientContainer;

using PFNSETLAYEREDWINDOWATTRIBUTES = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

// Gives one frame (the site) dockable panes. A hidden child window of the
// site that owns the live layout, creates every node through one factory,
// performs the docking operations, takes part in the frame's layout pass
// (WM_SIZEPARENT), follows keyboard focus to keep an active pane and tells
// its owner (or the site) about everything through DAV_DOCKINGPANE_NOTIFY.
// Lifecycle: construct, InstallDockingPanes, optionally SetTheme, CreatePane
// for every pane; destroying the window ends the keyboard-hook registration
// and the destructor frees the layout and everything else it owns.
class CXTPDockingPaneManager : public CWnd, public CXTPAccessible
{
    // Adds run-time type information for IsKindOf but no creation by class name. It needs one
    // matching IMPLEMENT_DYNAMIC in a source file.
    DECLARE_DYNAMIC(CXTPDockingPaneManager)
public:
    CXTPDockingPaneManager();
    ~CXTPDockingPaneManager() override;

    // Virtual operations, in this order.
    virtual CXTPDockingPaneLayout* CreateLayout();
    // These virtual methods take their vtable slots in the order of declaration. Inserting or
    // moving one shifts the slots after it, so every module that derives from or calls this class
    // must then be rebuilt.
    virtual void UpdateFocusState();
    // An override sees each notification before the owner does. If it does not pass the call on to
    // this version, the owner hears nothing and its answer is lost.
    virtual LRESULT NotifyOwner(int nCode, LPARAM lParam);
    // An override can return its own node classes. Code that builds nodes should come through here
    // rather than use new, or such replacements would be bypassed.
    virtual CXTPDockingPaneBase* CreateNode(int nType, CXTPDockingPaneLayout* pLayout);
    virtual void SetActivePane(BOOL bActivate, CXTPDockingPane* pPane);

    // Installation and creation.
    BOOL InstallDockingPanes(CWnd* pSite, BOOL bClipChildren = TRUE);
    CXTPDockingPane* CreatePane(int nId, CRect rc, int nDirection, CXTPDockingPaneBase* pNeighbour = nullptr);
    void SetTheme(int nTheme);
    int GetCurrentTheme() const { return m_nCurrentTheme; }
    // pIds must point to at least nCount ids, since the array carries no length of its own.
    BOOL SetIcons(UINT nIDBitmap, const int* pIds, int nCount, COLORREF clrMask);
    void SetIcon(int nId, HICON hIcon);
    HICON GetPaneIcon(int nId, int nWidth) const;

    // Lookup and state.
    CXTPDockingPane* FindPane(int nId) const;
    BOOL IsPaneClosed(const CXTPDockingPane* pPane) const;
    BOOL IsPaneHidden(const CXTPDockingPane* pPane) const;
    CXTPDockingPaneInfoList* GetPaneList() const;
    CXTPDockingPaneBaseList* GetNodeList() const;
    CXTPDockingPaneSplitterContainer* GetTopContainer() const;
    CXTPDockingPaneClientContainer* GetClientContainer() const;
    int GetPaneDirection(const CXTPDockingPaneBase* pNode) const;
    BOOL IsLayoutRTL() const;
    int MirrorDirection(int nDirection) const;

    // Pane operations; all ignore a null pane or node.
    void ShowPane(CXTPDockingPane* pPane, BOOL bSetFocus = TRUE);
    // Overloads by id exist beside those by pointer. A literal 0 is an exact match for int, so
    // ShowPane(0) looks for the pane with id 0, while ShowPane(nullptr) takes the pointer version
    // and is ignored.
    void ShowPane(int nId, BOOL bSetFocus = TRUE);
    void ClosePane(CXTPDockingPane* pPane);
    void ClosePane(int nId);
    void HidePane(int nId);
    // Takes any node, not just a single pane, so a whole container can be hidden in one call.
    // ClosePane, by contrast, accepts only a pane.
    void HidePane(CXTPDockingPaneBase* pNode);
    void DockPane(CXTPDockingPaneBase* pNode, int nDirection, CXTPDockingPaneBase* pNeighbour);
    void DockNode(CXTPDockingPaneBase* pNode, int nDirection, CXTPDockingPaneBase* pNeighbour);
    CXTPDockingPaneSidePanel* DockSidePanel(CXTPDockingPaneBase* pNode, int nDirection, CRect rc);
    CXTPDockingPaneMiniWnd* FloatPane(CXTPDockingPaneBase* pNode, CRect rc);
    void AttachPane(CXTPDockingPaneBase* pNode, CXTPDockingPaneBase* pTarget);
    void ToggleDocking(CXTPDockingPaneBase* pNode);
    BOOL SwitchPaneDocking(CXTPDockingPane* pPane, CXTPDockingPaneBase* pTarget);
    void BringPaneToTop(CXTPDockingPaneBase* pNode);
    CXTPDockingPaneBase* GetPaneHolder(CXTPDockingPane* pPane, BOOL bFloating) const;
    void SyncPaneHolders();
    CRect CalcDockingRect(CXTPDockingPaneBase* pNode, int nDirection, CXTPDockingPaneBase* pNeighbour);
    // TRUE when the owner cancelled the action.
    BOOL NotifyAction(int nAction, CXTPDockingPane* pPane, CXTPDockingPaneBase* pTarget = nullptr, int nExtra = 0);
    BOOL ActivateNextPane(CXTPDockingPane* pFrom, BOOL bForward);
    void ShowPaneSystemMenu(CXTPDockingPane* pPane);

    // Layouts.
    void GetLayout(CXTPDockingPaneLayout* pLayout) const;
    void SetLayout(const CXTPDockingPaneLayout* pLayout);
    // Hands out the live layout itself, which the manager still owns, so callers must not delete
    // it. The overload with a parameter works on a layout supplied by the caller instead.
    CXTPDockingPaneLayout* GetLayout() const { return m_pLayout; }
    void RecalcFramesLayout(CXTPDockingPaneBase* pNode = nullptr, BOOL bDelay = TRUE);
    void RedrawPanes();

    // Owner and parts.
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetSite() const { return m_pSite; }
    CXTPDockingPanePaintManager* GetPaintManager() const { return m_pPaintManager; }
    CXTPImageManager* GetImageManager() const { return m_pImageManager; }
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    CXTPDockingPaneContext* GetDockingContext() const { return m_pDockingContext; }
    // Returns a borrowed pointer without adding a reference. A caller that keeps it beyond the
    // current operation must take a reference of its own.
    CXTPDockingPane* GetActivePane() const { return m_pActivePane; }
    // The pointer starts out null, so test it before calling through it.
    PFNSETLAYEREDWINDOWATTRIBUTES GetSetLayeredWindowAttributes() const { return m_pfnSetLayeredWindowAttributes; }
    CString GetMoveCommandText() const { return m_strMove; }
    BOOL IsLayoutDone() const { return m_bLayoutDone; }
    BOOL IsInitialUpdateDone() const { return m_bInitialUpdateDone; }
    BOOL IsAttaching() const { return m_bAttachingPane; }

    // Settings (the containers, floating frames and docking context read most).
    int GetSplitterGap() const { return m_nSplitterGap; }
    // Stores the gap as given, without scaling. At a scale of 1.5 the default of 22 becomes 33, so
    // a caller wanting the same size must pass 33, not 22.
    void SetSplitterGap(int nGap) { m_nSplitterGap = nGap; }
    BOOL IsCloseGroupOnButtonClick() const { return m_bCloseGroupOnButtonClick; }
    void SetCloseGroupOnButtonClick(BOOL b) { m_bCloseGroupOnButtonClick = b; }
    BOOL IsHideGroupOnButtonClick() const { return m_bHideGroupOnButtonClick; }
    void SetHideGroupOnButtonClick(BOOL b) { m_bHideGroupOnButtonClick = b; }
    BOOL IsShowSizeCursorWhileDragging() const { return m_bShowSizeCursorWhileDragging; }
    void SetShowSizeCursorWhileDragging(BOOL b) { m_bShowSizeCursorWhileDragging = b; }
    CSize GetClientMinSize() const { return m_szClientMin; }
    void SetClientMinSize(CSize sz) { m_szClientMin = sz; }
    int GetFloatingFramesSnapDistance() const { return m_nSnapDistance; }
    void SetFloatingFramesSnapDistance(int n) { m_nSnapDistance = n; }
    int GetCaptionDirection() const { return m_nCaptionDirection; }
    void SetCaptionDirection(int n) { m_nCaptionDirection = n; }
    BOOL IsSendInitialUpdate() const { return m_bSendInitialUpdate; }
    void SetSendInitialUpdate(BOOL b) { m_bSendInitialUpdate = b; }
    int GetTabCloseMode() const { return m_nTabCloseMode; }
    void SetTabCloseMode(int n) { m_nTabCloseMode = n; }
    // Returned by value: editing the result leaves the manager unchanged. To alter one side, read
    // the rectangle, change it and hand it back to SetClientMargin.
    CRect GetClientMargin() const { return m_rcClientMargin; }
    void SetClientMargin(CRect rc) { m_rcClientMargin = rc; }
    CRect GetSidePanelMargin() const { return m_rcSidePanelMargin; }
    void SetSidePanelMargin(CRect rc) { m_rcSidePanelMargin = rc; }
    BOOL IsShowMaximizeButton() const { return m_bShowMaximizeButton; }
    void SetShowMaximizeButton(BOOL b) { m_bShowMaximizeButton = b; }
    BOOL IsClientHidden() const { return m_bHideClient; }
    // Despite its name this also brings the client back: FALSE clears the flag. UseSplitterTracker
    // and LockSplitters take their argument in the same way.
    void HideClient(BOOL b) { m_bHideClient = b; }
    BOOL IsSplitterTrackerUsed() const { return m_bUseSplitterTracker; }
    void UseSplitterTracker(BOOL b) { m_bUseSplitterTracker = b; }
    BOOL IsThemedFloatingFrames() const { return m_bThemedFloatingFrames; }
    void SetThemedFloatingFrames(BOOL b) { m_bThemedFloatingFrames = b; }
    BOOL IsFloatingFrameMaximizeButton() const { return m_bFloatingFrameMaximizeButton; }
    void SetFloatingFrameMaximizeButton(BOOL b) { m_bFloatingFrameMaximizeButton = b; }
    BOOL IsSplittersLocked() const { return m_bLockSplitters; }
    void LockSplitters(BOOL b) { m_bLockSplitters = b; }
    CRuntimeClass* GetWindowSelectClass() const { return m_pWindowSelectClass; }
    // Run-time class objects are static, so the pointer is kept without ownership and must not be
    // freed.
    void SetWindowSelectClass(CRuntimeClass* pClass) { m_pWindowSelectClass = pClass; }
    BOOL IsStickyFloatingFrames() const { return m_bStickyFloatingFrames; }
    void SetStickyFloatingFrames(BOOL b) { m_bStickyFloatingFrames = b; }
    BOOL IsShowAutoHideScrollButtons() const { return m_bShowAutoHideScrollButtons; }
    void SetShowAutoHideScrollButtons(BOOL b) { m_bShowAutoHideScrollButtons = b; }
    BOOL IsSyncActiveFloatingFrames() const { return m_bSyncActiveFloatingFrames; }
    void SetSyncActiveFloatingFrames(BOOL b) { m_bSyncActiveFloatingFrames = b; }
    int GetFloatingFrameAlpha() const { return m_nFloatingFrameAlpha; }
    // Keep the value within 0 (invisible) to 255 (opaque). The layered-window function takes alpha
    // as a BYTE, where 256 would wrap to 0.
    void SetFloatingFrameAlpha(int n) { m_nFloatingFrameAlpha = n; }
    int GetKeyboardOptions() const { return m_nKeyboardOptions; }
    // Bits 1 Alt+minus menu, 2 Alt+F6, 4 Alt+F7, 8 Ctrl+Tab; non-zero
    // registers the site with the thread's keyboard hook.
    void SetKeyboardOptions(int nOptions);
    int GetDefaultPaneOptions() const { return m_nDefaultPaneOptions; }
    void SetDefaultPaneOptions(int n) { m_nDefaultPaneOptions = n; }
    BOOL IsAlphaDockingContext() const { return m_bAlphaDockingContext; }
    void SetAlphaDockingContext(BOOL b) { m_bAlphaDockingContext = b; }
    BOOL IsShowDockingContextStickers() const { return m_bShowDockingContextStickers; }
    void SetShowDockingContextStickers(BOOL b) { m_bShowDockingContextStickers = b; }
    BOOL IsShowContentsWhileDragging() const { return m_bShowContentsWhileDragging; }
    void SetShowContentsWhileDragging(BOOL b) { m_bShowContentsWhileDragging = b; }
    BOOL IsSidePanelDocking() const { return m_bSidePanelDocking; }
    void SetSidePanelDocking(BOOL b) { m_bSidePanelDocking = b; }
    BOOL IsDelayedAutoHideClose() const { return m_bDelayedAutoHideClose; }
    void SetDelayedAutoHideClose(BOOL b) { m_bDelayedAutoHideClose = b; }
    CRect GetAutoHideTabOffset() const { return m_rcAutoHideTabOffset; }
    void SetAutoHideTabOffset(CRect rc) { m_rcAutoHideTabOffset = rc; }
    CString GetDefaultFloatingFrameTitle() const { return m_strFloatingFrameTitle; }
    void SetDefaultFloatingFrameTitle(LPCTSTR lpszTitle) { m_strFloatingFrameTitle = lpszTitle; }
    int GetStickerStyle() const { return m_nStickerStyle; }
    void SetStickerStyle(int nStyle) { m_nStickerStyle = nStyle; }

    // Accessibility.
    HRESULT GetAccessibleParent(IDispatch** ppdispParent) override;
    HRESULT GetAccessibleChildCount(long* pcountChildren) override;
    // Accessibility child ids count from 1, and 0 means the object itself. With three children the
    // valid child ids are 1 to 3, so a zero-based index is the id minus one.
    HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild) override;
    // The caller frees the returned BSTR, so it must be a newly allocated string and never a
    // shared buffer.
    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override;
    HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState) override;
    // Reports screen coordinates, with width and height rather than a right and bottom edge.
    HRESULT AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    CCmdTarget* GetAccessibleCmdTarget() override;

protected:
    // The class declares no message map, so its own message handling enters here, and messages it
    // does not handle must go on to the base class. In WM_SIZEPARENT, lParam leads to the
    // rectangle still free in the frame, from which each child window in turn takes its share.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Being const, it only picks a candidate; making that pane active is a separate step.
    CXTPDockingPane* NextPaneToActivate(CXTPDockingPane* pFrom, BOOL bForward) const;
    // Removes a pane from its container, or replaces a container by its copy.
    CXTPDockingPaneBase* DetachNode(CXTPDockingPaneBase* pNode);

    // This field, m_szClientMin and m_nSnapDistance have no initialiser here because their
    // defaults depend on the scale. The constructor must set them before anything reads them.
    int m_nSplitterGap; // 22 scaled: minimum pane length in splitter drags
    BOOL m_bCloseGroupOnButtonClick = FALSE;
    BOOL m_bHideGroupOnButtonClick = TRUE;
    BOOL m_bShowSizeCursorWhileDragging = FALSE;
    CSize m_szClientMin; // 60 x 60 scaled
    int m_nSnapDistance; // 15 scaled
    int m_nCaptionDirection = 0;
    BOOL m_bSendInitialUpdate = TRUE;
    int m_nTabCloseMode = 0;
    CWnd* m_pSite = nullptr;
    CXTPDockingPaneLayout* m_pLayout = nullptr;
    CXTPDockingPanePaintManager* m_pPaintManager = nullptr;
    // When replacing the pane, take the reference on the new one before releasing the old. If both
    // are the same pane, the reverse order could free it in between.
    CXTPDockingPane* m_pActivePane = nullptr; // holds one reference
    CRect m_rcClientMargin{0, 0, 0, 0};
    CRect m_rcSidePanelMargin{0, 0, 0, 0};
    BOOL m_bShowMaximizeButton = FALSE;
    CXTPImageManager* m_pImageManager = nullptr;
    BOOL m_bThemedFloatingFrames = FALSE;
    BOOL m_bHideClient = FALSE;
    BOOL m_bUseSplitterTracker = TRUE;
    BOOL m_bFloatingFrameMaximizeButton = FALSE;
    BOOL m_bStickyFloatingFrames = FALSE;
    BOOL m_bLockSplitters = FALSE;
    CRuntimeClass* m_pWindowSelectClass = nullptr;
    BOOL m_bShowAutoHideScrollButtons = FALSE;
    BOOL m_bSidePanelDocking = FALSE;
    BOOL m_bSyncActiveFloatingFrames = TRUE;
    int m_nFloatingFrameAlpha = 255;
    int m_nKeyboardOptions = 0;
    int m_nDefaultPaneOptions = 0;
    BOOL m_bDelayedAutoHideClose = FALSE;
    CString m_strFloatingFrameTitle;
    int m_nStickerStyle = 1;
    CXTPDockingPaneContext* m_pDockingContext = nullptr;
    BOOL m_bAlphaDockingContext = FALSE;
    BOOL m_bShowDockingContextStickers = FALSE;
    BOOL m_bShowContentsWhileDragging = FALSE;
    CRect m_rcAutoHideTabOffset{0, 0, 0, 0};
    CXTPToolTipContext* m_pToolTipContext = nullptr;
    PFNSETLAYEREDWINDOWATTRIBUTES m_pfnSetLayeredWindowAttributes = nullptr;
    // A docking operation can move the focused window to another pane while its handle stays the
    // same, so a remembered handle would wrongly look current. Any new docking operation must
    // clear it too.
    HWND m_hwndLastFocus = nullptr; // null after every docking operation
    BOOL m_bAttachingPane = FALSE;
    // This flag, m_bAttachingPane and m_bInitialUpdateDone have getters but no setters, so other
    // classes can test the manager's progress without altering it.
    BOOL m_bLayoutDone = FALSE;
    BOOL m_bInitialUpdateDone = FALSE;
    CString m_strMove;
    CWnd* m_pOwner = nullptr;
    int m_nCurrentTheme = 0;

    // Leads toolkit command routing from the manager's interfaces back to it.
    class XCmdTargetProvider : public CXTPCmdTargetProvider
    {
    public:
        // Receives the manager while it is still being constructed, so it may pass the pointer on
        // but must not call the manager yet. As the last data member, m_xCmdTargetProvider is
        // built after the other fields and destroyed before them.
        explicit XCmdTargetProvider(CXTPDockingPaneManager* pOwner) : CXTPCmdTargetProvider(pOwner) {}
    } m_xCmdTargetProvider{this};

    // Needs a matching interface map in a source file. The macro sets its own access specifiers,
    // so keep it last, or members declared after it would silently change access.
    DECLARE_INTERFACE_MAP()
};
