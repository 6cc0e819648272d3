#include <gtest/gtest.h>

#include "tests/toolkit/foundation/ToolTipKindTestSupport.h"
#include "toolkit/foundation/CHTMLToolTip.h"

// Under Wine the browser control has no HTML engine: its page never gets
// ready, and the tip shows its text as the plain kind once the wait ends.
TEST(CHTMLToolTipTest, FallsBackToPlainWithinTheBound)
{
    ::OleInitialize(nullptr);
    {
        TipProbe probe(CXTPToolTipContext::xtpToolTipHTML);
        auto* pTip = probe.Tip<CXTPToolTipContext::CHTMLToolTip>();
        ASSERT_NE(nullptr, pTip);
        EXPECT_EQ(CSize(0, 0), probe.Size(L""));
        pTip->SetReadyTimeout(400);
        const DWORD dwStart = ::GetTickCount();
        const CSize sz = probe.Size(L"<b>Bold</b> text");
        // Far below for ever, far above the bound: a busy machine is slow too.
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        EXPECT_LT(dwElapsed, 30000u);
        ASSERT_TRUE(pTip->IsPlainFallback());
        EXPECT_EQ(nullptr, pTip->GetBrowser());
        EXPECT_EQ(nullptr, ::GetDlgItem(pTip->m_hWnd, CXTPToolTipContext::CHTMLToolTip::kBrowserId));
        const CSize szText = TipProbe::Measure(probe.m_context.GetFont(), L"<b>Bold</b> text", DT_WORDBREAK,
                                               ::GetSystemMetrics(SM_CXSCREEN) - 6);
        EXPECT_EQ(CSize(szText.cx + 6, szText.cy + 6), sz);
        // Later tips do not wait again: a wait would now last a minute.
        pTip->SetReadyTimeout(60000);
        const DWORD dwSecond = ::GetTickCount();
        EXPECT_NE(CSize(0, 0), probe.Size(L"again"));
        EXPECT_LT(::GetTickCount() - dwSecond, 30000u);
    }
    ::OleUninitialize();
}
