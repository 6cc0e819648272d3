#pragma once
#include <windows.h>
#include <ole2.h>
#include <oleidl.h>
#include "platform/classlib/AfxOle.h"
#include "platform/classlib/CCmdTarget.h"
#include "platform/classlib/CRect.h"

class CWnd;

// The source side of a drag: decides when the drag goes on, drops or is
// cancelled, and what the cursor shows.
class COleDropSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();
    ~COleDropSource() override;

    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Waits until the mouse leaves the start rectangle (the drag begins) or
    // the button is released (no drag).
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    // The object's IDropSource (no reference added).
    LPDROPSOURCE GetDropSource();

    CRect m_rectStartDrag;
    BOOL m_bDragStarted = FALSE;
    DWORD m_dwButtonCancel = 0;
    DWORD m_dwButtonDrop = 0;

    class XDropSource;

protected:
    XDropSource* m_pDropSource;
};
