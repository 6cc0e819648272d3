#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CWnd.h"

// The strip of the command bars that shows a message with buttons and a
// close button. So far the window and message rectangle its painter reads;
// the bar itself (layout, buttons, markup message) comes with the command
// bars' message bar.
class CXTPMessageBar : public CWnd
{
public:
    CXTPMessageBar() = default;

    CRect GetMessageRect() const { return m_rcMessage; }
    void SetMessageRect(const CRect& rc) { m_rcMessage = rc; }

protected:
    CRect m_rcMessage;
};
