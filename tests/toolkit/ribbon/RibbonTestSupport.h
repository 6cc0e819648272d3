#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/CRect.h"
#include "tests/support/MessagePump.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPMDIFrameWnd.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"

// A frame with command bars that records what the ribbon tells its site:
// control notification codes and the minimised-state message. While
// m_bCancelTabChange is set it answers the tab-changing notification.
class RibbonTestFrame : public CXTPMDIFrameWnd
{
public:
    // Created at (0, 0) with the given window size; destroyed with DestroyWindow.
    static RibbonTestFrame* Make(int cx = 640, int cy = 480);

    std::vector<int> m_notifyCodes;
    int m_nMinimizedMessages = 0;
    BOOL m_bCancelTabChange = FALSE;
    // Right clicks on controls the frame was told of; answered 1 while m_bHandleRightClick is set.
    int m_nRightClicks = 0;
    BOOL m_bHandleRightClick = FALSE;
    // Command ids of the WM_COMMAND messages the frame got.
    std::vector<int> m_commandIds;
    // WM_SYSCOMMAND codes the frame got; closing ones are kept from the frame.
    std::vector<UINT> m_sysCommands;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The bars the site was told were reset.
    std::vector<LPARAM> m_resetBars;

protected:
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg LRESULT OnExecute(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMinimizedChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnControlRButtonUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandBarReset(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// A test frame with a ribbon bar added to its command bars.
class RibbonScope
{
public:
    explicit RibbonScope(int cx = 640, int cy = 480);
    ~RibbonScope();
    RibbonScope(const RibbonScope&) = delete;
    RibbonScope& operator=(const RibbonScope&) = delete;

    RibbonTestFrame* Frame() const { return m_pFrame; }
    CXTPRibbonBar* Ribbon() const { return m_pRibbon; }
    // The ribbon's height at a width, without laying it out.
    int HeightAt(int nWidth) const;

private:
    RibbonTestFrame* m_pFrame;
    CXTPRibbonBar* m_pRibbon = nullptr;
};
