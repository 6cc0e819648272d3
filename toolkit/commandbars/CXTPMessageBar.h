#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPMessageBarButton.h"

class CXTPCommandBars;
class CXTPPaintManager;

// The strip of the command bars that shows a message with buttons and a
// close button. So far the window, its buttons and the accessors its
// painters read; the bar itself (layout, clicking, markup message) comes
// with the command bars' message bar.
class CXTPMessageBar : public CWnd
{
public:
    CXTPMessageBar() = default;

    CRect GetMessageRect() const { return m_rcMessage; }
    void SetMessageRect(const CRect& rc) { m_rcMessage = rc; }

    // Appends a button (SC_CLOSE makes the close button); owned by the bar.
    CXTPMessageBarButton* AddButton(UINT nId, const CRect& rc = CRect(0, 0, 0, 0));
    // The first button with the id, or null.
    CXTPMessageBarButton* FindButton(UINT nId) const;
    // The client rectangle less the paint manager's message-bar margins and,
    // with a close button, its room at the right.
    CRect GetContentRect() const;
    // Of the command bars when set, else the process's.
    CXTPPaintManager* GetPaintManager() const;
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }

protected:
    CRect m_rcMessage;
    CXTPCommandBars* m_pCommandBars = nullptr;
    std::vector<std::unique_ptr<CXTPMessageBarButton>> m_arrButtons;
};
