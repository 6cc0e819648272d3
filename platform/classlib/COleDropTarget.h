#pragma once
#include <windows.h>
#include <ole2.h>
#include <oleidl.h>
#include "platform/classlib/AfxOle.h"
#include "platform/classlib/CCmdTarget.h"
#include "platform/classlib/CPoint.h"

class CWnd;
class COleDataObject;

// A window that accepts drops. Registered for one window; the default
// handlers pass each step to the window when it is a view.
class COleDropTarget : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;

    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    // Points are in the window's client coordinates.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    // The object's IDropTarget (no reference added).
    LPDROPTARGET GetDropTarget();

    HWND m_hWnd = nullptr;
    class XDropTarget;

protected:
    XDropTarget* m_pDropTarget;
};
