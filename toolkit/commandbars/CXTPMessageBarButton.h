#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"

// A button of the message bar as its painter sees it; the id SC_CLOSE
// marks the close button. The rest of the button (caption, tooltip,
// clicking) comes with the message bar.
class CXTPMessageBarButton
{
public:
    CXTPMessageBarButton() = default;
    CXTPMessageBarButton(const CRect& rc, UINT nId, BOOL bHot = FALSE, BOOL bPressed = FALSE)
        : m_rcButton(rc), m_bPressed(bPressed), m_bHot(bHot), m_nId(nId)
    {}

    BOOL IsCloseButton() const { return m_nId == SC_CLOSE; }

    CRect m_rcButton;
    BOOL m_bPressed = FALSE;
    BOOL m_bHot = FALSE;
    UINT m_nId = 0;
};
