#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "toolkit/docking/CXTPDockingPaneContextAlphaWnd.h"
#include "toolkit/docking/DockingPaneDefines.h"

class CWnd;
class CXTPDockingPaneBase;
class CXTPDockingPaneManager;
class CXTPDockingPaneContextStickerWnd;

// The drag-and-dock engine of one manager. A drag of a pane, tab group,
// floating frame content or side panel runs a modal capture loop on the
// docking site; every step finds where the node would go (float, dock at a
// side of a container or of the frame, tab into a group, side panel) and
// shows it as an inverted outline on the desktop, as translucent windows,
// or through docking stickers. The drop tells the manager to do it.
// Lifecycle of one drag: Drag/StartDrag -> InitLoop -> Track (Move and
// DrawFeedback per step) -> EndLoop -> commit or nothing. Sticker windows,
// their cached regions and the locked desktop exist only during a drag.
class CXTPDockingPaneContext
{
public:
    explicit CXTPDockingPaneContext(CXTPDockingPaneManager* pManager);
    virtual ~CXTPDockingPaneContext();

    CXTPDockingPaneContext(const CXTPDockingPaneContext&) = delete;
    CXTPDockingPaneContext& operator=(const CXTPDockingPaneContext&) = delete;

    // Starts a drag of pNode from the screen point pt; (-1, -1) starts a
    // keyboard drag.
    virtual void Drag(CXTPDockingPaneBase* pNode, CPoint pt);
    // Snaps the edge of a floating frame being sized (WM_SIZING edge code).
    virtual void AdjustSizingRect(CWnd* pFrame, UINT nEdge, LPRECT pRect);
    // The modal loop.
    virtual void Track();
    // One cursor step to the screen point.
    virtual void Move(CPoint pt);
    virtual void InitLoop();
    virtual void EndLoop();
    virtual void DrawFeedback(BOOL bErase = FALSE);
    virtual void FindDockTarget(CPoint pt);
    // Snaps a moved floating rectangle to the work area and other frames.
    virtual void AdjustMovingRect(CRect& rc);

    // The common start, from a start rectangle of the caller's.
    void StartDrag(CXTPDockingPaneBase* pNode, CPoint pt, CRect rc);
    // FALSE when the owner refuses docking or tabbing for a dragged pane.
    BOOL CanDock(CXTPDockingPaneBase* pTarget, int nSide);
    BOOL CanAttach(CXTPDockingPaneBase* pTarget);
    // Moves rc so that at least 10 scaled pixels of it lie inside the work
    // area of its monitor.
    static void KeepRectOnScreen(CRect& rc);

    CXTPDockingPaneManager* GetManager() const { return m_pManager; }
    BOOL IsKeyboardDrag() const { return m_bKeyboardDrag; }
    BOOL IsDragging() const { return m_pNode != nullptr; }
    CXTPDockingPaneBase* GetDraggedNode() const { return m_pNode; }
    // The rectangle the node would float at (screen), during and after a drag.
    CRect GetDragRect() const { return m_rcDrag; }
    CRect GetDockRect() const { return m_rcDock; }
    CRect GetStickerRect() const { return m_rcSticker; }
    CRect GetLastDrawnRect() const { return m_rcLastDrawn; }
    CXTPDockingPaneBase* GetTarget() const { return m_pTarget; }
    CXTPDockingPaneBase* GetStickerTarget() const { return m_pStickerTarget; }
    int GetDockSide() const { return m_nSide; }
    BOOL IsAttach() const { return m_bAttach; }
    BOOL IsSidePanel() const { return m_bSidePanel; }
    BOOL IsAlphaMode() const { return m_bUseAlpha; }
    BOOL IsStickerMode() const { return m_bUseDockingStickers; }
    BOOL CanFloat() const { return m_bCanFloat; }
    const std::vector<CXTPDockingPaneContextStickerWnd*>& GetStickers() const { return m_lstStickers; }
    CXTPDockingPaneContextAlphaWnd& GetPreviewWnd() { return m_wndContainer; }
    CXTPDockingPaneContextAlphaWnd& GetTabPreviewWnd() { return m_wndAttachedTab; }

protected:
    // The panes of the dragged node.
    void CollectDraggedPanes(CXTPDockingPaneBaseList& lst) const;
    BOOL NotifyDraggedPanes(int nAction, CXTPDockingPaneBase* pTarget, int nSide);
    BOOL IsInDraggedNode(CXTPDockingPaneBase* pNode) const;
    BOOL EdgeTest(CRect rc, CPoint pt, CXTPDockingPaneBase* pContainer, BOOL bInside);
    BOOL SidePanelTest(CXTPDockingPaneBase* pClient);
    void UpdateStickers();
    void DestroyStickers();
    void CreateSticker(CRect rc, int nFlags);
    HRGN GetStickerRegion(int nFlags, CSize size);
    // The outline of a rectangle, with a tab at the bottom when attaching.
    HRGN CreateOutlineRegion(CRect rc, BOOL bAttach) const;
    void LockDesktop();
    void UnlockDesktop();
    void DrawLiveFeedback(BOOL bErase);
    // Inverts the region on the locked desktop and deletes it.
    void InvertOutline(HRGN hRegion);
    // The docking site (unless minimised or maximised) and every visible
    // floating frame but pExclude, by window rectangle.
    void ForEachSnapWindow(CWnd* pExclude, const std::function<void(const CRect&)>& fnSnap) const;
    void Commit();

    CXTPDockingPaneContextAlphaWnd m_wndContainer;
    CXTPDockingPaneContextAlphaWnd m_wndAttachedTab;
    BOOL(WINAPI* m_pfnSetLayeredWindowAttributes)(HWND, COLORREF, BYTE, DWORD) = nullptr;
    BOOL m_bUseDockingStickers = FALSE;
    BOOL m_bUseAlpha = FALSE;
    CRect m_rcSticker{0, 0, 0, 0};
    CXTPDockingPaneBase* m_pStickerTarget = nullptr;
    CXTPDockingPaneBase* m_pLastStickerTarget = nullptr;
    std::vector<CXTPDockingPaneContextStickerWnd*> m_lstStickers; // owned
    CPoint m_ptLast{0, 0};
    CPoint m_ptSticky{0, 0}; // button-down point; (0, 0) once the drag started
    CRect m_rcDrag{0, 0, 0, 0};
    CRect m_rcStart{0, 0, 0, 0};
    CXTPDockingPaneManager* m_pManager;
    CXTPDockingPaneBase* m_pNode = nullptr;
    BOOL m_bKeyboardDrag = FALSE;
    BOOL m_bLive = FALSE;
    CXTPDockingPaneBase* m_pTarget = nullptr;
    CRect m_rcDock{0, 0, 0, 0};
    BOOL m_bAttachLast = FALSE;
    BOOL m_bAttach = FALSE;
    BOOL m_bSidePanel = FALSE;
    BOOL m_bCanFloat = TRUE;
    BOOL m_bCanDock = TRUE;
    CRect m_rcLastDrawn{0, 0, 0, 0};
    std::map<unsigned, HRGN> m_mapRegions; // owned
    int m_nSide = -1;
    HDC m_hdcDesktop = nullptr;
    BOOL m_bDesktopLocked = FALSE;
    BOOL m_bAccepted = FALSE;
};
