#pragma once
#include <windows.h>

#include "platform/classlib/COleDropTarget.h"
#include "platform/classlib/CPoint.h"

// Drop target of a docking window's tabs: a drag over a tab brings its pane
// forward, at once or after the drag has rested (the tab paint manager's
// drag-over mode); nothing is ever dropped. Subclasses do the bringing in
// OnDragOver.
class CXTPDockingPaneDropTarget : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

    // Tick when the drag came to rest; -1 once the delay has passed.
    DWORD m_dwHoverStart = 0;
    CPoint m_ptLast{-1, -1};

protected:
    // FALSE while a drag in mode 2 has not yet rested at point for the delay.
    BOOL HasRested(int nMode, CPoint point);
};
