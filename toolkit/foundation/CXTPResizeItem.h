#pragma once
#include <windows.h>

#include "toolkit/foundation/DAV_RESIZE_ANCHOR.h"

class CWnd;
class CXTPResize;

// A child's position in floating point, so fractional anchors do not drift.
struct DAV_RESIZE_RECT
{
    float left;
    float top;
    float right;
    float bottom;
};

// One child registered with CXTPResize: its window, anchor and the position
// it has (client coordinates of the resized window) since the last layout.
class CXTPResizeItem
{
public:
    CXTPResizeItem(CWnd* pWnd, const DAV_RESIZE_ANCHOR& anchor, const DAV_RESIZE_RECT& rect, BOOL bOwnsWindow);
    // A window object the item made itself is detached and deleted.
    virtual ~CXTPResizeItem();

    CXTPResizeItem(const CXTPResizeItem&) = delete;
    CXTPResizeItem& operator=(const CXTPResizeItem&) = delete;

    // A plain group box is made transparent, so the controls moving inside it
    // are not painted over, and is repainted after every layout.
    virtual void PrepareGroupBox(CXTPResize* pOwner);

    BOOL m_bInvalidateAfterMove = FALSE;
    BOOL m_bOwnsWindow;
    BOOL m_bLaidOut = FALSE;
    CWnd* m_pWnd;
    DAV_RESIZE_ANCHOR m_anchor;
    DAV_RESIZE_RECT m_rect;
    DAV_RESIZE_RECT m_rectInitial;
};
