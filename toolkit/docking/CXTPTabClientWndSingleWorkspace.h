#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPTabClientWndWorkspace.h"

// The strip window of the tab client without grouping: a child of the frame
// that covers the MDI area, paints the tab strip around the MDI client and
// takes the mouse on its tabs. Button presses are offered to the frame first
// (message 0x2868).
class CXTPTabClientWnd::CSingleWorkspace : public CWnd, public CXTPTabClientWnd::CWorkspace
{
public:
    CSingleWorkspace() = default;
    ~CSingleWorkspace() override;

    CWnd* GetStripWindow() const override { return const_cast<CSingleWorkspace*>(this); }
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    static constexpr LPCWSTR kClassName = L"DAVTabClientWorkspace";

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(CDC* pDC);
};
