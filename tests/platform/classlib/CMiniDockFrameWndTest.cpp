/*
 * Follows one toolbar from its first floating through a second move to its destruction, and checks
 * the small frame around it after each step. The steps build on each other: the second move must
 * reuse the frame of the first, and that frame must vanish after its bar.
 */
#include <gtest/gtest.h>

#include "ToolBarTestResource.h"
#include "WindowTestSupport.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CMiniDockFrameWnd.h"
#include "platform/classlib/CToolBar.h"

TEST(CMiniDockFrameWndTest, FloatingABarInASmallFrameOfItsOwn)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Float probe", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200)));
    CToolBar* pBar = new CToolBar;
    ASSERT_TRUE(pBar->CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_SIZE_DYNAMIC));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_PROBE_TOOLBAR));
    pBar->EnableDocking(CBRS_ALIGN_ANY);

    pFrame->FloatControlBar(pBar, CPoint(120, 90));
    EXPECT_TRUE(pBar->IsFloating());
    CMiniDockFrameWnd* pDock = dynamic_cast<CMiniDockFrameWnd*>(pBar->GetParent());
    ASSERT_NE(nullptr, pDock);
    EXPECT_EQ(pBar, pDock->GetControlBar());
    // An owned window is not a child, so its position is given in screen coordinates, like the
    // point passed to FloatControlBar.
    EXPECT_EQ(pFrame->m_hWnd, ::GetWindow(pDock->m_hWnd, GW_OWNER));
    EXPECT_TRUE(pDock->GetStyle() & WS_VISIBLE);
    CRect rcDock;
    pDock->GetWindowRect(&rcDock);
    EXPECT_EQ(CPoint(120, 90), rcDock.TopLeft());
    // The frame fits the bar's horizontal layout.
    const CSize szBar = pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
    CRect rcClient;
    pDock->GetClientRect(&rcClient);
    EXPECT_EQ(szBar, rcClient.Size());
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    pDock->ScreenToClient(&rcBar);
    // With the same size as the client area and its corner at (0, 0), the bar fills the small
    // frame without a gap.
    EXPECT_EQ(CRect(CPoint(0, 0), szBar), rcBar);

    // Floating it again moves the same frame.
    pFrame->FloatControlBar(pBar, CPoint(140, 100));
    EXPECT_EQ(pDock, dynamic_cast<CMiniDockFrameWnd*>(pBar->GetParent()));
    pDock->GetWindowRect(&rcDock);
    EXPECT_EQ(CPoint(140, 100), rcDock.TopLeft());

    // The frame goes once its bar is gone.
    const HWND hDock = pDock->m_hWnd;
    pBar->DestroyWindow();
    delete pBar;
    // The small frame need not be gone when DestroyWindow returns, so the test lets messages run
    // until it is.
    EXPECT_TRUE(PumpUntil([hDock] { return !::IsWindow(hDock); }));
    pFrame->DestroyWindow();
}
