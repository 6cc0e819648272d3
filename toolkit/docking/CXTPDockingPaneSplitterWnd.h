#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CWnd.h"

class CXTPDockingPaneBase;
class CXTPDockingPaneManager;
class CXTPDockingPaneSplitterContainer;

// The bar between two neighbouring visible children of a splitter container
// ("DAVDockingPaneSplitter", a child of the container's docking site).
// Dragging it moves the boundary between the two: with the manager's
// splitter tracker an outline follows the mouse and the sizes change on
// release, otherwise the layout follows live. Either way the neighbours'
// minimum sizes and the manager's minimum pane length bound the drag, the
// owner hears actions 20 and 21 around it (20 may veto) and the result goes
// into the neighbours' docking sizes. The manager's margin bars use the same
// class without a container: they paint but do not drag.
class CXTPDockingPaneSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CXTPDockingPaneSplitterWnd)
public:
    CXTPDockingPaneSplitterWnd();
    ~CXTPDockingPaneSplitterWnd() override;

    // The bar between pFirst and pSecond of pContainer; FALSE when the
    // docking site has no window or the window cannot be created.
    virtual BOOL Create(CXTPDockingPaneSplitterContainer* pContainer, CXTPDockingPaneBase* pFirst,
                        CXTPDockingPaneBase* pSecond);
    // A margin bar of the manager's site frame (lying horizontally when
    // bHorizontalBar).
    BOOL CreateMarginBar(CXTPDockingPaneManager* pManager, BOOL bHorizontalBar);

    // Screen bounds of the bar's near edge during a drag, and the union of
    // the neighbours' rectangles; FALSE when the bar cannot move.
    BOOL GetTrackBounds(CRect& rcBounds, CRect& rcUnion) const;
    // Turns a bar position (screen) into the two neighbours' docking sizes.
    void ApplyTrackedPosition(CRect rcBar, CRect rcUnion);

    CXTPDockingPaneSplitterContainer* GetContainer() const { return m_pContainer; }
    CXTPDockingPaneBase* GetFirstNeighbour() const { return m_pFirst; }
    CXTPDockingPaneBase* GetSecondNeighbour() const { return m_pSecond; }
    CXTPDockingPaneManager* GetManager() const { return m_pManager; }
    HCURSOR GetCursor() const { return m_hCursor; }
    // TRUE when the bar lies horizontally (the container stacks children).
    BOOL IsHorizontalBar() const { return m_bHorizontalBar; }
    BOOL IsHorizontal() const { return m_bHorizontalBar; }
    // Side of the first neighbour (or of the second when the first is the
    // client container) relative to the client area; -1 when neither tells.
    int GetDockSide() const { return m_nDockSide; }

protected:
    BOOL CreateBarWindow(CWnd* pParent);
    // The drag, from a press at point (client coordinates).
    void TrackDrag(CPoint point);
    void TrackLive(CRect rcBar, CRect rcBounds, CRect rcUnion, CPoint ptScreen);
    BOOL IsAxisHorizontal() const { return !m_bHorizontalBar; }

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    CXTPDockingPaneSplitterContainer* m_pContainer = nullptr; // null for margin bars
    CXTPDockingPaneBase* m_pFirst = nullptr;
    CXTPDockingPaneBase* m_pSecond = nullptr;
    CXTPDockingPaneManager* m_pManager = nullptr;
    HCURSOR m_hCursor = nullptr;
    BOOL m_bHorizontalBar = FALSE;
    int m_nDockSide = -1;

    DECLARE_MESSAGE_MAP()
};
