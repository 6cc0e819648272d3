/*
 * Checks the size and the colours of the Office 2013 tip kind. The size test measures title and
 * text separately with the context's own fonts and compares the sum with what the tip reports. The
 * drawing test paints background and content into a memory picture, in that order, and reads
 * pixels back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/toolkit/foundation/ToolTipKindTestSupport.h"
#include "toolkit/foundation/COffice2013ToolTip.h"

TEST(COffice2013ToolTipTest, SizesWithAndWithoutTitle)
{
    TipProbe probe(CXTPToolTipContext::xtpToolTipOffice2013);
    ASSERT_NE(nullptr, probe.Tip<CXTPToolTipContext::COffice2013ToolTip>());
    CFont* pFont = probe.m_context.GetFont();
    CFont* pBold = probe.m_context.GetBoldFont();
    const int nMax = ::GetSystemMetrics(SM_CXSCREEN);

    EXPECT_EQ(CSize(0, 0), probe.Size(L""));
    // The text may wrap at the screen width less the 10 pixels that the tip adds around it; a text
    // of 60 x 13 gives a tip of 70 x 23.
    const CSize szText = TipProbe::Measure(pFont, L"Some text", DT_WORDBREAK, nMax - 10);
    EXPECT_EQ(CSize(szText.cx + 10, szText.cy + 10), probe.Size(L"Some text"));

    struct Case
    {
        LPCWSTR lpszTitle;
        LPCWSTR lpszText;
    };
    const Case cases[] = {
        {L"A rather longer title", L"Short"}, // the title is wider
        {L"T", L"A text wider than its title"},
    };
    for (const Case& c : cases) {
        probe.SetTitle(c.lpszTitle);
        const CSize szTitle = TipProbe::Measure(pBold, c.lpszTitle, DT_SINGLELINE);
        const CSize szBody = TipProbe::Measure(pFont, c.lpszText, DT_WORDBREAK, nMax - 24);
        // The wider of title and body sets the width, and the heights add up. With a title of 120
        // x 13 over a body of 30 x 13 the tip is 144 x 46.
        const CSize szExpected(std::max(static_cast<int>(szBody.cx), std::min(nMax, static_cast<int>(szTitle.cx))) + 24,
                               szBody.cy + szTitle.cy + 6 + 14);
        EXPECT_EQ(szExpected, probe.Size(c.lpszText)) << c.lpszTitle;
    }
}

TEST(COffice2013ToolTipTest, WhiteWithAGreyBorderAndGreyText)
{
    TipProbe probe(CXTPToolTipContext::xtpToolTipOffice2013);
    const CSize sz = probe.Size(L"Grey");
    TipPicture picture(sz.cx, sz.cy);
    // Blue appears nowhere in the expected picture, so a pixel that the background leaves out
    // would show.
    picture.m_dc.FillSolidRect(0, 0, sz.cx, sz.cy, RGB(0, 0, 255));
    const CRect rc(CPoint(0, 0), sz);
    probe.m_pTip->DrawBackground(&picture.m_dc, &probe.m_tool, rc);
    EXPECT_EQ(RGB(190, 190, 190), picture.Pixel(0, 0));
    EXPECT_EQ(RGB(190, 190, 190), picture.Pixel(sz.cx - 1, sz.cy - 1));
    EXPECT_EQ(RGB(255, 255, 255), picture.Pixel(1, 1));
    CFont* pOld = picture.m_dc.SelectObject(probe.m_context.GetFont());
    const COLORREF clrBefore = picture.m_dc.GetTextColor();
    probe.m_pTip->DrawContent(&picture.m_dc, &probe.m_tool, rc);
    picture.m_dc.SelectObject(pOld);
    EXPECT_EQ(clrBefore, picture.m_dc.GetTextColor());
    // The darkest ink is the grey of the text, never black.
    int nDarkest = 255 * 3;
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 1; x < sz.cx - 1; ++x) {
            const COLORREF clr = picture.Pixel(x, y);
            nDarkest = std::min(nDarkest, GetRValue(clr) + GetGValue(clr) + GetBValue(clr));
        }
    // The sum of the channels serves as brightness: white gives 765 and the border 570, so a
    // minimum of 279 can only come from the text.
    EXPECT_EQ(93 * 3, nDarkest);
}
