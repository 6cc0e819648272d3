#pragma once
#include "platform/classlib/CMiniFrameWnd.h"

class CControlBar;

// The small frame a floating control bar lives in: a tool window owned by
// the frame the bar floats from, sized to the bar's own layout. It goes
// away by itself once its bar's window is gone.
class CMiniDockFrameWnd : public CMiniFrameWnd
{
public:
    CMiniDockFrameWnd() = default;

    // A hidden frame owned by pParent.
    virtual BOOL Create(CWnd* pParent);
    // Fits the window around the bar's layout and places the bar in it.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    CControlBar* GetControlBar() const;

protected:
    afx_msg void OnClose();
    afx_msg LRESULT OnParentNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
