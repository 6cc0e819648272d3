#pragma once
#include <windows.h>

#include "controls/CBubble.h"
#include "platform/classlib/CToolBar.h"

class CFOToolBar;

// The small floating toolbar that a fly-out tool palette opens with one
// group's tools. The tool under the mouse is highlighted (checked), its
// prompt shown in the status bar and its tip in a balloon; a release is
// handed back to the palette, which takes the highlighted tool.
class CFlyout : public CToolBar
{
public:
    explicit CFlyout(CFOToolBar* pOwner);
    ~CFlyout() override;

    // Its floating frame shows no caption.
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;

    // Hot tracking at a point of the client area.
    void TrackHot(CPoint point);
    // The highlighted tool's index, -1 for none.
    int GetHotIndex() const { return m_nHotIndex; }
    CBubble& GetBubble() { return m_bubble; }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void SetHot(int nIndex);
    void ShowPrompt(UINT nId);

    CBubble m_bubble;
    CFOToolBar* m_pOwner;
    int m_nHotIndex = -1;
};
