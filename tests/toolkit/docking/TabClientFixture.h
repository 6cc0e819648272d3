#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "platform/classlib/CMDIChildWnd.h"
#include "tests/support/MessagePump.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPMDIFrameWnd.h"
#include "toolkit/docking/CXTPTabClientWnd.h"
#include "toolkit/docking/CXTPTabClientWndWorkspace.h"
#include "toolkit/docking/CXTPTabPaintManager.h"

// An MDI frame with command bars that records the tabs the tab client
// reports as created (0x286C) and the commands it receives.
class TabClientFrame : public CXTPMDIFrameWnd
{
public:
    std::vector<CXTPTabManagerItem*> m_created;
    std::vector<UINT> m_commands;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CXTPMDIFrameWnd::OnCommand(wParam, lParam);
    }

protected:
    LRESULT OnTabCreated(WPARAM wParam, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// A shown frame of 640 by 480 with command bars in the plain test theme and
// a tab client that tests attach; children are plain MDI child frames.
class TabClientTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The command bars' paint manager becomes a plain one reporting nTheme.
    void UseTheme(int nTheme);
    // A shown, active child titled lpszTitle.
    CMDIChildWnd* AddChild(LPCWSTR lpszTitle);
    // What the idle loop sends the MDI client.
    void Idle() { m_client.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0); }
    // The tab captions of a workspace, in order.
    std::vector<CString> Captions(int nWorkspace) const;
    CXTPTabClientWnd::CWorkspace* Workspace(int nIndex) const { return m_client.GetWorkspace(nIndex); }
    HWND Active() const { return reinterpret_cast<HWND>(m_client.SendMessage(WM_MDIGETACTIVE)); }

    TabClientFrame* m_pFrame = nullptr;
    CXTPTabClientWnd m_client;
};
