#pragma once
#include <windows.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"

class CWnd;
class CXTPDockingPaneBase;
class CXTPDockingPaneManager;

// The drag engine of one manager. For now a drag moves the node's outline
// with the mouse in a modal capture loop and floats the node where the
// button is released (actions 0 and 1); Escape, the right button or a lost
// capture cancel. Docking targets, stickers, translucent previews and frame
// snapping come with the docking-context issue.
class CXTPDockingPaneContext
{
public:
    explicit CXTPDockingPaneContext(CXTPDockingPaneManager* pManager);
    virtual ~CXTPDockingPaneContext();

    CXTPDockingPaneContext(const CXTPDockingPaneContext&) = delete;
    CXTPDockingPaneContext& operator=(const CXTPDockingPaneContext&) = delete;

    // Starts a drag of pNode from the screen point pt.
    virtual void Drag(CXTPDockingPaneBase* pNode, CPoint pt);
    // The same from a start rectangle of the caller's (a side panel drags
    // its tab group from the panel's own window rectangle).
    void StartDrag(CXTPDockingPaneBase* pNode, CPoint pt, CRect rcStart);
    // Snaps the edge of a floating frame being sized (WM_SIZING edge code);
    // nothing yet: snapping comes with the docking-context issue.
    virtual void AdjustSizingRect(CWnd* pFrame, UINT nEdge, LPRECT pRect);
    // Moves rc so that at least 10 scaled pixels of it lie inside the work
    // area of its monitor.
    static void KeepRectOnScreen(CRect& rc);
    // A drag started from the keyboard (the pane's system menu): the
    // pointer is put on the node's caption first.
    void KeyboardMove(CXTPDockingPaneBase* pNode);

    CXTPDockingPaneManager* GetManager() const { return m_pManager; }
    BOOL IsKeyboardDrag() const { return m_bKeyboardDrag; }
    // The rectangle the node would float at (screen), during and after a drag.
    CRect GetDragRect() const { return m_rcDrag; }

protected:
    // The modal loop; TRUE when the drag ended with a drop.
    BOOL Track(HWND hwndCapture);
    void DrawFeedback(BOOL bRemove);

    CXTPDockingPaneManager* m_pManager;
    CXTPDockingPaneBase* m_pNode = nullptr;
    CPoint m_ptLast{0, 0};
    CRect m_rcDrag{0, 0, 0, 0};
    CRect m_rcLastDrawn{0, 0, 0, 0};
    BOOL m_bKeyboardDrag = FALSE;
    BOOL m_bFeedbackShown = FALSE;
};
