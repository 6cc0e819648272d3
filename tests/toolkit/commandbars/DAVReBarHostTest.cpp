#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/DAVReBarHost.h"

// With a rebar (id 59396) in the frame, a new bar becomes a band of its
// own (break, gripper always, the bar id) out of the dock bars; removing
// the bar deletes its band.
TEST(DAVReBarHostTest, BarsLiveInBandsOfTheFramesRebar)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
    ASSERT_TRUE(::InitCommonControlsEx(&icc));
    FrameScope frame;
    EXPECT_EQ(nullptr, DAVReBarOfSite(frame.Get()));
    HWND hReBar =
        ::CreateWindowExW(0, REBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | RBS_VARHEIGHT, 0, 0, 600, 40, frame->m_hWnd,
                          reinterpret_cast<HMENU>(CXTPCommandBars::davIdReBar), ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hReBar);
    ASSERT_EQ(hReBar, DAVReBarOfSite(frame.Get()));

    CXTPToolBar* pBar = frame.Bars()->AddCustomBar(L"Custom", 420);
    ASSERT_NE(nullptr, pBar);
    ASSERT_EQ(1, ::SendMessageW(hReBar, RB_GETBANDCOUNT, 0, 0));
    REBARBANDINFOW band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_ID;
    ASSERT_TRUE(::SendMessageW(hReBar, RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band)));
    EXPECT_EQ(pBar->GetSafeHwnd(), band.hwndChild);
    EXPECT_EQ(420u, band.wID);
    EXPECT_EQ(static_cast<UINT>(RBBS_BREAK | RBBS_GRIPPERALWAYS), band.fStyle & (RBBS_BREAK | RBBS_GRIPPERALWAYS));
    EXPECT_EQ(nullptr, pBar->GetDockBar());
    EXPECT_FALSE(pBar->HasGripper());
    EXPECT_EQ(pBar, DAVReBarBandBar(hReBar, 0));
    EXPECT_EQ(nullptr, DAVReBarBandBar(hReBar, 1));

    frame.Bars()->Remove(pBar);
    EXPECT_EQ(0, ::SendMessageW(hReBar, RB_GETBANDCOUNT, 0, 0));
}
