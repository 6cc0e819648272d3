#pragma once
#include <windows.h>

#include "platform/classlib/COleDropTarget.h"
#include "platform/classlib/CPoint.h"
#include "toolkit/docking/CXTPTabClientWnd.h"

// The tab client's drop target: data dragged over a tab activates that tab's
// document, at once or after the drag rests there (the paint manager's
// drag-over mode); nothing is ever dropped.
class CXTPTabClientWnd::CTabClientDropTarget : public COleDropTarget
{
public:
    explicit CTabClientDropTarget(CXTPTabClientWnd* pTabClient) : m_pTabClient(pTabClient) {}

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

    // When the drag came to rest (0 at start, -1 once the delay has passed).
    DWORD m_dwHoverStart = 0;
    CPoint m_ptLast{-1, -1};

protected:
    // The clock of the rest delay.
    virtual DWORD GetTickCount() const { return ::GetTickCount(); }

    CXTPTabClientWnd* m_pTabClient;
};
