#include <gtest/gtest.h>

#include "platform/classlib/CClientDC.h"
#include "tests/toolkit/foundation/ToolTipKindTestSupport.h"
#include "toolkit/foundation/CRichEditToolTip.h"
#include "toolkit/foundation/CXTPRichRender.h"

TEST(CXTPRichRenderTest, PlainAndRtfText)
{
    CXTPRichRender render;
    ASSERT_NE(nullptr, render.GetTextServices()); // Wine's riched20 has text services
    EXPECT_EQ(0, render.SetText(nullptr));
    EXPECT_GT(render.SetText(L"Plain words"), 0);
    CClientDC dc(nullptr);
    const CSize szPlain = render.GetTextExtent(&dc, 1000);
    EXPECT_GT(szPlain.cx, 20);
    EXPECT_LT(szPlain.cx, 200); // as narrow as the text, not the limit
    EXPECT_GT(szPlain.cy, 5);
    EXPECT_LT(szPlain.cy, 40);

    // RTF is read as such: its control words take no room.
    const LPCWSTR lpszRtf = L"{\\rtf1\\ansi Plain \\b words\\b0}";
    EXPECT_GT(render.SetText(lpszRtf), 0);
    const CSize szRtf = render.GetTextExtent(&dc, 1000);
    EXPECT_EQ(szPlain.cy, szRtf.cy);
    EXPECT_LT(szRtf.cx, szPlain.cx + szPlain.cx / 3);
    // Text that starts with '{' but is no RTF is shown as it is.
    render.SetText(L"no rtf at all.");
    const CSize szBare = render.GetTextExtent(&dc, 1000);
    EXPECT_GT(render.SetText(L"{no rtf at all}."), 0);
    const CSize szBrace = render.GetTextExtent(&dc, 1000);
    EXPECT_GT(szBrace.cx, szBare.cx); // the braces are shown
    EXPECT_EQ(szPlain.cy, szBrace.cy);

    // Narrow limits wrap the text into more lines, none wider than the limit.
    render.SetText(L"one two three four five six seven eight nine ten eleven twelve");
    const CSize szWrapped = render.GetTextExtent(&dc, 80);
    EXPECT_LE(szWrapped.cx, 80);
    EXPECT_GE(szWrapped.cy, 3 * szPlain.cy);
}

TEST(CXTPRichRenderTest, RichTextTipSizesAndDraws)
{
    TipProbe probe(CXTPToolTipContext::xtpToolTipRTF);
    auto* pTip = probe.Tip<CXTPToolTipContext::CRichEditToolTip>();
    ASSERT_NE(nullptr, pTip);
    EXPECT_EQ(CSize(0, 0), probe.Size(L""));
    const CSize sz = probe.Size(L"{\\rtf1 Rich \\b tip\\b0}");
    EXPECT_GT(sz.cx, 6 + 10);
    EXPECT_GT(sz.cy, 6 + 5);
    // The default format comes from the context's font and colours.
    const CHARFORMATW& cf = pTip->GetRenderer().GetDefaultCharFormat();
    EXPECT_EQ(probe.m_context.GetTipTextColor(), cf.crTextColor);
    EXPECT_TRUE(cf.dwMask & CFM_FACE);

    TipPicture picture(sz.cx, sz.cy);
    probe.m_pTip->DrawContent(&picture.m_dc, &probe.m_tool, CRect(CPoint(0, 0), sz));
    int nInk = 0;
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x)
            nInk += picture.Pixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
    EXPECT_GT(nInk, 10);
    // Nothing outside the content frame.
    for (int x = 0; x < sz.cx; ++x) {
        EXPECT_EQ(RGB(255, 255, 255), picture.Pixel(x, 0));
        EXPECT_EQ(RGB(255, 255, 255), picture.Pixel(x, sz.cy - 1));
    }
}
