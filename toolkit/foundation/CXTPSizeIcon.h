#pragma once
#include "platform/classlib/CScrollBar.h"

// The size grip of a resizable window: shows the diagonal sizing cursor and
// never takes the focus.
class CXTPSizeIcon : public CScrollBar
{
public:
    CXTPSizeIcon();

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);

    HCURSOR m_hCursor;

    DECLARE_MESSAGE_MAP()
};
