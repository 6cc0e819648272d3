/*
 * Checks that a heading label paints a coloured band with centred white text, and that the band's
 * colour depends on the alignment style of the STATIC window it subclasses.
 */
#include <gtest/gtest.h>

#include "controls/CHeadStatic.h"
#include "tests/controls/ControlTestSupport.h"

TEST(CHeadStaticTest, TheBandColourFollowsTheCentreStyle)
{
    CTestHost host;
    struct Case
    {
        DWORD style;
        COLORREF band;
    } cases[] = {{SS_LEFT, RGB(86, 152, 233)}, {SS_CENTER, RGB(192, 128, 128)}, {SS_RIGHT, RGB(86, 152, 233)}};
    int nID = 400;
    for (const Case& c : cases) {
        HWND hWnd =
            ::CreateWindowExW(0, L"STATIC", L"Heading", WS_CHILD | WS_VISIBLE | c.style, 10, 10, 200, 20, host.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID++)), nullptr, nullptr);
        CHeadStatic head;
        ASSERT_TRUE(head.SubclassWindow(hWnd));
        // Corners are band; the white text sits in the middle.
        EXPECT_EQ(WindowPixel(head, 1, 1), c.band) << c.style;
        EXPECT_EQ(WindowPixel(head, 198, 18), c.band) << c.style;
        int white = 0;
        // Only fully white pixels in the middle of the row count, so blended glyph edges add
        // nothing.
        for (int x = 60; x < 140; ++x)
            white += WindowPixel(head, x, 10) == RGB(255, 255, 255);
        EXPECT_GT(white, 0) << c.style;
        // The member colour is used for left and right alignment only; a centred heading keeps its
        // fixed colour.
        head.m_clrBand = RGB(1, 2, 3);
        EXPECT_EQ(WindowPixel(head, 1, 1), c.style == SS_CENTER ? RGB(192, 128, 128) : RGB(1, 2, 3));
    }
}
