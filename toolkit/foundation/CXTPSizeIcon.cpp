/*
 * Sets the diagonal sizing cursor loaded at construction while the pointer is over the client
 * area, leaves other hit codes to the scroll bar, and swallows the focus message.
 */
#include "toolkit/foundation/CXTPSizeIcon.h"

#include "platform/classlib/MessageMap.h"

BEGIN_MESSAGE_MAP(CXTPSizeIcon, CScrollBar)
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CXTPSizeIcon::CXTPSizeIcon() : m_hCursor(::LoadCursorW(nullptr, IDC_SIZENWSE)) {}

BOOL CXTPSizeIcon::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CScrollBar::OnSetCursor(pWnd, nHitTest, message);
}

void CXTPSizeIcon::OnSetFocus(CWnd*)
{
    // The grip never keeps the focus: no default processing.
}
