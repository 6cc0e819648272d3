#pragma once
#include <windows.h>

#include "platform/classlib/COleDropTarget.h"

class CZelkoraView;

// The canvas view's drop target: the program's own objects, or an object
// file named by plain text (as the object library drags it).
class CDEDropTarget : public COleDropTarget
{
public:
    explicit CDEDropTarget(CZelkoraView& view) : m_view(view) {}

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

    BOOL IsAccepting() const { return m_accepting; }

private:
    CZelkoraView& m_view;
    // Clear when the drag offers nothing we take, or has left.
    BOOL m_accepting = FALSE;
};
