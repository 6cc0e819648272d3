#pragma once
#include "platform/classlib/COleDropTarget.h"

// The Quick Palette's drop target: objects dragged from the canvas onto
// the style list are added as a style of the current tab (command 32853
// posted to the frame); a dragged text is read and ignored.
class CStyleDropTarget : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

    BOOL IsActive() const { return m_active; }

private:
    BOOL m_active = FALSE;
};
