#pragma once
#include <windows.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"

class CXTPToolBar;

// The mouse drags of one dockable toolbar: moving it with live docking
// (it docks into the dock bar under the cursor at once and floats
// elsewhere), resizing a floating toolbar by its border, and the
// double-click toggle between floating and the remembered docked place.
// Owned by its toolbar; the remembered docked rectangle (dock-bar client
// coordinates, its top-left is the place in the row) outlives floating.
class CXTPDockContext
{
public:
    enum { davDragNone = 0, davDragMove = 1 };
    // Pixels of a dragged window kept inside the work area.
    static constexpr int kKeepOnScreen = 10;

    explicit CXTPDockContext(CXTPToolBar* pBar);
    virtual ~CXTPDockContext() = default;
    CXTPDockContext(const CXTPDockContext&) = delete;
    CXTPDockContext& operator=(const CXTPDockContext&) = delete;

    virtual void StartDrag(CPoint pt);
    // nHitTest 10-17 (the border hit codes); answers the final width.
    virtual int StartResize(int nHitTest, CPoint pt);
    virtual BOOL ToggleDocking();
    virtual void Track();

    // One step of a drag (screen point); the loop calls them, tests may too.
    void Move(CPoint pt);
    void Resize(CPoint pt);
    void ResizeFrame(CPoint pt);

    // Shifts rc so that kKeepOnScreen pixels stay inside rcWork.
    static void KeepOnScreen(CRect& rc, const CRect& rcWork);
    // Moves rc so that pt lies inside it.
    static void EnsurePointInside(CRect& rc, CPoint pt);

    int m_nDragMode = davDragNone;
    CPoint m_ptLast;
    int m_uMRUDockPos = 0;
    CRect m_rectMRUDockPos;
    CPoint m_ptMRUFloatPos;
    CRect m_rectStart;
    CRect m_rectDragFrame;

protected:
    void KeepOnScreen(CRect& rc) const;
    CXTPToolBar* m_pBar;
};
