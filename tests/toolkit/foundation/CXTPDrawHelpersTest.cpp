/*
 * Checks drawing helpers by painting into small memory pictures and reading pixels back, along
 * with colour arithmetic, text fitting and window utilities. Gradients have two paths, the
 * system's entry point and a fall-back that draws bands; the tests reach the second through
 * helpers built on a library that does not exist. Band colours are compared exactly, while system
 * gradients get a tolerance. Pixels expected to be untouched are white, the ground a MemoryPicture
 * starts with. The text tests depend on the fonts installed on the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/classlib/CFont.h"
#include "platform/classlib/CWnd.h"
#include "tests/support/MemoryPicture.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFont.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"

namespace {
BOOL FillRedToBlue(const CXTPDrawHelpers& helpers, HDC hdc)
{
    // TRIVERTEX channels are 16 bits wide with the colour in the high byte, so 0xFF00 is full
    // intensity. The two vertices are opposite corners of a 20 by 4 area, the size of the pictures
    // the callers pass.
    TRIVERTEX vertices[2] = {{0, 0, 0xFF00, 0, 0, 0}, {20, 4, 0, 0, 0xFF00, 0}};
    GRADIENT_RECT rect = {0, 1};
    return helpers.GradientFill(hdc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_H);
}
} // namespace

TEST(CXTPDrawHelpersTest, BindsTheSystemGraphicsEntryPoints)
{
    CXTPDrawHelpers* pHelpers = DAVGetDrawHelpers();
    ASSERT_EQ(pHelpers, DAVGetDrawHelpers());
    EXPECT_NE(pHelpers->m_hMsImgDll, nullptr);
    EXPECT_NE(pHelpers->m_pfnAlphaBlend, nullptr);
    EXPECT_NE(pHelpers->m_pfnTransparentBlt, nullptr);
    MemoryPicture pic(20, 4);
    EXPECT_TRUE(FillRedToBlue(*pHelpers, pic.m_dc));
    EXPECT_GT(GetRValue(pic.m_dc.GetPixel(0, 1)), 200);
    EXPECT_GT(GetBValue(pic.m_dc.GetPixel(19, 1)), 200);
}

TEST(CXTPDrawHelpersTest, MissingLibraryLeavesEveryEntryNullAndGradientFillFalse)
{
    CXTPDrawHelpers helpers(L"no-such-graphics-library.dll");
    EXPECT_EQ(helpers.m_hMsImgDll, nullptr);
    EXPECT_EQ(helpers.m_pfnAlphaBlend, nullptr);
    EXPECT_EQ(helpers.m_pfnTransparentBlt, nullptr);
    MemoryPicture pic(20, 4);
    // Without the library the call must report failure and leave the picture alone.
    EXPECT_FALSE(FillRedToBlue(helpers, pic.m_dc));
    EXPECT_EQ(pic.m_dc.GetPixel(5, 1), RGB(255, 255, 255));
}

namespace {
// The band fall-back, through helpers without the system's entry.
const CXTPDrawHelpers& BandHelpers()
{
    // Shared by the tests below; with no library loaded, its rectangle GradientFill has to take
    // the band path.
    static const CXTPDrawHelpers helpers(L"no-such-graphics-library.dll");
    return helpers;
}

int ChannelDistance(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}
} // namespace

TEST(CXTPDrawHelpersTest, BlendColorsTruncatesEachChannel)
{
    struct Case
    {
        COLORREF clr1, clr2;
        // Share of clr1; the rest comes from clr2. With 0.25, red is 63.75 and blue 191.25, cut to
        // 63 and 191.
        double dRatio;
        COLORREF expected;
    };
    const Case cases[] = {
        {RGB(255, 0, 0), RGB(0, 0, 255), 0.25, RGB(63, 0, 191)},
        {RGB(200, 200, 200), RGB(100, 100, 100), 0.5, RGB(150, 150, 150)},
        {RGB(10, 20, 30), RGB(90, 80, 70), 1.0, RGB(10, 20, 30)},
        {RGB(10, 20, 30), RGB(90, 80, 70), 0.0, RGB(90, 80, 70)},
        {RGB(255, 255, 255), RGB(255, 255, 255), 1.5, RGB(255, 255, 255)}, // 382 clamps to 255
    };
    for (const Case& c : cases)
        EXPECT_EQ(CXTPDrawHelpers::BlendColors(c.clr1, c.clr2, c.dRatio), c.expected) << c.dRatio;
}

TEST(CXTPDrawHelpersTest, AdjustBrightnessMovesLightnessWithinItsRange)
{
    struct Case
    {
        COLORREF clr;
        int nPercent;
        COLORREF expected;
    };
    // The percentage moves lightness that share of the way to black or white: -50 on pure red
    // takes 0.5 to 0.25, and the red channel becomes 127.5, cut to 127. Percentages beyond 100
    // either way give COLORREF(-1) instead of a colour, which callers have to test for.
    const Case cases[] = {
        {RGB(12, 34, 56), 0, RGB(12, 34, 56)},         {RGB(12, 34, 56), 101, COLORREF(-1)},
        {RGB(12, 34, 56), -101, COLORREF(-1)},         {RGB(128, 128, 128), -100, RGB(0, 0, 0)},
        {RGB(128, 128, 128), 100, RGB(255, 255, 255)}, {RGB(255, 0, 0), -50, RGB(127, 0, 0)}, // lightness 0.5 -> 0.25
        {RGB(255, 0, 0), 50, RGB(255, 127, 127)}, // lightness 0.5 -> 0.75
    };
    for (const Case& c : cases)
        EXPECT_EQ(CXTPDrawHelpers::AdjustBrightness(c.clr, c.nPercent), c.expected) << c.nPercent;
}

TEST(CXTPDrawHelpersTest, HslConversionsRoundTrip)
{
    double h = 0, s = 0, l = 0;
    CXTPDrawHelpers::RGBtoHSL(RGB(0, 0, 255), h, s, l);
    EXPECT_DOUBLE_EQ(h, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(s, 1.0);
    EXPECT_DOUBLE_EQ(l, 0.5);
    CXTPDrawHelpers::RGBtoHSL(RGB(255, 0, 128), h, s, l); // red maximal, negative hue wraps
    // The raw hue is (0 - 128) / 255 / 6, about -0.084; adding 1 brings it into range at about
    // 0.916.
    EXPECT_NEAR(h, 1 - 128.0 / 255 / 6, 1e-12);
    for (COLORREF clr : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128), RGB(200, 100, 50), RGB(10, 200, 30),
                         RGB(90, 60, 220), RGB(255, 128, 0), RGB(1, 2, 3)}) {
        CXTPDrawHelpers::RGBtoHSL(clr, h, s, l);
        EXPECT_LE(ChannelDistance(CXTPDrawHelpers::HSLtoRGB(h, s, l), clr), 1) << std::hex << clr;
    }
}

TEST(CXTPDrawHelpersTest, HlsIntegerFormsFollowTheirTruncations)
{
    struct Case
    {
        COLORREF clr;
        int nHue, nSat, nLum;
        // The integer round trip loses precision, so the colour that comes back is listed
        // separately: pure red returns as 253, not 255.
        COLORREF back;
    };
    const Case cases[] = {
        {RGB(255, 0, 0), 0, 239, 120, RGB(253, 0, 0)},         {RGB(0, 255, 0), 79, 239, 120, RGB(6, 253, 0)},
        {RGB(0, 0, 255), 159, 239, 120, RGB(0, 6, 253)},       {RGB(128, 128, 128), 239, 0, 120, RGB(127, 127, 127)},
        {RGB(255, 255, 255), 239, 0, 240, RGB(255, 255, 255)}, {RGB(0, 0, 0), 239, 0, 0, RGB(0, 0, 0)},
        {RGB(200, 100, 50), 13, 144, 117, RGB(198, 94, 49)},   {RGB(10, 200, 30), 83, 218, 98, RGB(9, 198, 23)},
        {RGB(90, 60, 220), 166, 165, 131, RGB(85, 59, 219)},
    };
    for (const Case& c : cases) {
        const DWORD hls = CXTPDrawHelpers::RGBtoHLS(c.clr);
        // Hue sits in the low byte, saturation in the second and luminance in the third, so pure
        // red packs to 0x78EF00. The greys here have saturation 0 and hue 239.
        EXPECT_EQ(hls, DWORD(c.nHue | (c.nSat << 8) | (c.nLum << 16))) << std::hex << c.clr;
        EXPECT_EQ(CXTPDrawHelpers::HLStoRGB(hls), c.back) << std::hex << c.clr;
    }
}

TEST(CXTPDrawHelpersTest, GradientWithAndWithoutTheSystemEntryAgree)
{
    const CRect rc(0, 0, 100, 4);
    MemoryPicture system(100, 4), bands(100, 4);
    DAVGetDrawHelpers()->GradientFill(&system.m_dc, rc, RGB(255, 0, 0), RGB(0, 0, 255), TRUE);
    BandHelpers().GradientFill(&bands.m_dc, rc, RGB(255, 0, 0), RGB(0, 0, 255), TRUE);
    for (int x : {0, 25, 50, 99})
        EXPECT_LE(ChannelDistance(system.m_dc.GetPixel(x, 2), bands.m_dc.GetPixel(x, 2)), 4) << x;
    // Each band is BlendColors(from, to, 1 - x / width).
    EXPECT_EQ(bands.m_dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(bands.m_dc.GetPixel(50, 3), RGB(127, 0, 127));
    // At column 99 the first colour's share is 0.01: red is 2.55 and blue 252.45, cut to 2 and
    // 252.
    EXPECT_EQ(bands.m_dc.GetPixel(99, 1), RGB(2, 0, 252));

    MemoryPicture vertical(4, 10);
    BandHelpers().GradientFill(&vertical.m_dc, CRect(0, 0, 4, 10), RGB(0, 0, 0), RGB(200, 200, 200), FALSE);
    EXPECT_EQ(vertical.m_dc.GetPixel(3, 0), RGB(0, 0, 0));
    EXPECT_EQ(vertical.m_dc.GetPixel(0, 5), RGB(100, 100, 100));

    // Equal colours: one solid fill.
    MemoryPicture solid(10, 2);
    DAVGetDrawHelpers()->GradientFill(&solid.m_dc, CRect(0, 0, 10, 2), RGB(9, 8, 7), RGB(9, 8, 7), TRUE);
    EXPECT_EQ(solid.m_dc.GetPixel(9, 1), RGB(9, 8, 7));
}

TEST(CXTPDrawHelpersTest, BandsCoverOnlyTheClipBox)
{
    MemoryPicture pic(20, 4);
    pic.m_dc.IntersectClipRect(5, 0, 10, 4);
    // The gradient is laid out over the whole rectangle, not over the clip: column 5 is 5 / 20 of
    // the way, so red is 50. Starting at the clip's edge would make it 0.
    BandHelpers().GradientFill(&pic.m_dc, CRect(0, 0, 20, 4), RGB(0, 0, 0), RGB(200, 0, 0), TRUE);
    pic.m_dc.SelectClipRgn(nullptr);
    EXPECT_EQ(pic.m_dc.GetPixel(4, 1), RGB(255, 255, 255));
    EXPECT_EQ(pic.m_dc.GetPixel(5, 1), RGB(50, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(10, 1), RGB(255, 255, 255));
}

TEST(CXTPDrawHelpersTest, ClippedGradientStartsWithTheColourOfItsPlace)
{
    // Both paths must place colours by the full rectangle. The clip starts at column 50 of 100,
    // where the blend is halfway, so the first visible column is about (127, 0, 127), not red.
    for (const CXTPDrawHelpers* pHelpers : {static_cast<const CXTPDrawHelpers*>(DAVGetDrawHelpers()), &BandHelpers()}) {
        MemoryPicture pic(100, 6);
        const CRect rcClip(50, 1, 100, 5);
        pHelpers->GradientFill(&pic.m_dc, CRect(0, 0, 100, 6), RGB(255, 0, 0), RGB(0, 0, 255), TRUE, rcClip);
        EXPECT_LE(ChannelDistance(pic.m_dc.GetPixel(50, 2), RGB(127, 0, 127)), 2);
        EXPECT_LE(ChannelDistance(pic.m_dc.GetPixel(99, 2), RGB(2, 0, 252)), 4);
        EXPECT_EQ(pic.m_dc.GetPixel(49, 2), RGB(255, 255, 255)); // left of the clip
        EXPECT_EQ(pic.m_dc.GetPixel(60, 0), RGB(255, 255, 255)); // above it
        EXPECT_EQ(pic.m_dc.GetPixel(60, 5), RGB(255, 255, 255)); // below it
    }
    // A clip entirely beside the rectangle draws nothing.
    MemoryPicture pic(30, 2);
    // Right edges are exclusive, so a clip starting at 10 shares no column with a rectangle ending
    // at 10.
    BandHelpers().GradientFill(&pic.m_dc, CRect(0, 0, 10, 2), RGB(0, 0, 0), RGB(0, 0, 9), TRUE, CRect(10, 0, 30, 2));
    EXPECT_EQ(pic.m_dc.GetPixel(9, 0), RGB(255, 255, 255));
}

TEST(CXTPDrawHelpersTest, ColorGradientWithFactorCutsAtItsMiddleColour)
{
    CXTPPaintManagerColorGradient grc;
    grc.SetStandardValue(RGB(200, 0, 0), RGB(0, 0, 200), 0.75f);
    MemoryPicture pic(5, 2);
    BandHelpers().FillColorGradient(&pic.m_dc, CRect(0, 0, 5, 2), grc, TRUE);
    // The factor is the share of the first colour in the middle one: 0.75 * 200 = 150 red and 0.25
    // * 200 = 50 blue.
    const COLORREF clrMiddle = CXTPDrawHelpers::BlendColors(RGB(200, 0, 0), RGB(0, 0, 200), 0.75);
    EXPECT_EQ(clrMiddle, RGB(150, 0, 50));
    EXPECT_EQ(pic.m_dc.GetPixel(0, 0), RGB(200, 0, 0)); // columns 0..2: c1 to middle
    // Each part is a gradient over its own width. Column 2 is 2 / 3 through the first part and
    // gives (166, 0, 33); column 4 is halfway through the second and gives (75, 0, 125).
    EXPECT_EQ(pic.m_dc.GetPixel(2, 0), CXTPDrawHelpers::BlendColors(RGB(200, 0, 0), clrMiddle, 1 - 2 / 3.0));
    EXPECT_EQ(pic.m_dc.GetPixel(3, 1), clrMiddle); // columns 3..4: middle to c2
    EXPECT_EQ(pic.m_dc.GetPixel(4, 1), RGB(75, 0, 125));

    // Factor 0.5: one plain gradient.
    grc.SetStandardValue(RGB(0, 0, 0), RGB(100, 100, 100), 0.5f);
    MemoryPicture plain(10, 1);
    BandHelpers().FillColorGradient(&plain.m_dc, CRect(0, 0, 10, 1), grc, TRUE);
    EXPECT_EQ(plain.m_dc.GetPixel(5, 0), RGB(50, 50, 50));
}

TEST(CXTPDrawHelpersTest, AdjustSymmetricRectGivesSidesOfEqualParity)
{
    struct Case
    {
        int w, h, wExpected, hExpected;
    };
    // Sides of equal parity stay as they are. Otherwise an odd longer side loses one, 8 by 11
    // giving 8 by 10, while an even longer side makes both shrink, 9 by 10 giving 7 by 9. The
    // check after the loop pins the position for 9 by 10: columns 0 and 8 and row 9 drop out.
    const Case cases[] = {{9, 9, 9, 9}, {9, 10, 7, 9}, {10, 9, 9, 7}, {8, 11, 8, 10}, {11, 8, 10, 8}, {10, 10, 10, 10}};
    for (const Case& c : cases) {
        const CRect rc = CXTPDrawHelpers::AdjustSymmetricRect(CRect(3, 4, 3 + c.w, 4 + c.h));
        EXPECT_EQ(rc.Width(), c.wExpected) << c.w << " x " << c.h;
        EXPECT_EQ(rc.Height(), c.hExpected) << c.w << " x " << c.h;
    }
    // 9 by 10 loses its right column and one row at each end.
    EXPECT_EQ(CXTPDrawHelpers::AdjustSymmetricRect(CRect(0, 0, 9, 10)), CRect(1, 0, 8, 9));
}

TEST(CXTPDrawHelpersTest, FittedFontIsTheLargestThatFits)
{
    // The lookup ignores case. The ASSERT stops the test where the font is not installed, as the
    // measurements below need it.
    ASSERT_TRUE(CXTPDrawHelpers::FontExists(L"dejavu sans"));
    EXPECT_FALSE(CXTPDrawHelpers::FontExists(L"No Such Face"));
    MemoryPicture pic(80, 30);
    CXTPFont font;
    ASSERT_TRUE(font.CreatePointFont(80, L"DejaVu Sans", &pic.m_dc));
    CFont* pFont = static_cast<CFont*>(font.GetGdiObject());
    // Measures the text in a copy of the font with another height. The old font is selected back
    // before trial is destroyed, because a GDI font must not be deleted while a DC still holds it.
    auto measure = [&](int nHeight) {
        LOGFONT lf = {};
        font.GetLogFont(&lf);
        lf.lfHeight = nHeight;
        CXTPFont trial;
        trial.CreateFontIndirect(&lf);
        CFont* pOld = pic.m_dc.SelectObject(static_cast<CFont*>(trial.GetGdiObject()));
        SIZE size = {};
        ::GetTextExtentPoint32W(pic.m_dc.m_hDC, L"Ag", 2, &size);
        pic.m_dc.SelectObject(pOld);
        return size;
    };
    for (const CRect& rc : {CRect(0, 0, 80, 30), CRect(0, 0, 21, 40), CRect(0, 0, 61, 9)}) {
        // GetFitFontHeight fits the text into the adjusted rectangle, so the limits are taken from
        // there and not from rc.
        const CRect rcFit = CXTPDrawHelpers::AdjustSymmetricRect(rc);
        const int nHeight = CXTPDrawHelpers::GetFitFontHeight(&pic.m_dc, L"Ag", 2, rc, pFont);
        ASSERT_GT(nHeight, 0);
        const SIZE fits = measure(nHeight), larger = measure(nHeight + 1);
        EXPECT_TRUE(fits.cx <= rcFit.Width() && fits.cy <= rcFit.Height()) << nHeight;
        // One unit more must touch or pass a side, which shows that the height found is the
        // largest.
        EXPECT_TRUE(larger.cx >= rcFit.Width() || larger.cy >= rcFit.Height()) << nHeight;
    }
    // A rectangle without width has no fitting height; DrawFitText likewise returns 0 for an empty
    // one.
    EXPECT_EQ(CXTPDrawHelpers::GetFitFontHeight(&pic.m_dc, L"Ag", 2, CRect(0, 0, 0, 10), pFont), 0);

    // Drawn fitted, centred on one line, whatever the format says.
    CRect rcText(0, 0, 80, 30);
    EXPECT_GT(CXTPDrawHelpers::DrawFitText(&pic.m_dc, L"DejaVu Sans", 0, L"MM", -1, rcText, DT_LEFT | DT_TOP,
                                           RGB(0, 0, 0), COLORREF(-1)),
              0);
    int nInk = 0;
    for (int x = 0; x < 80; x++)
        nInk += pic.m_dc.GetPixel(x, 15) != RGB(255, 255, 255);
    EXPECT_GT(nInk, 20);
    EXPECT_EQ(pic.m_dc.GetPixel(1, 15), RGB(255, 255, 255));
    EXPECT_EQ(CXTPDrawHelpers::DrawFitText(&pic.m_dc, L"DejaVu Sans", 0, L"MM", -1, CRect(0, 0, 0, 0), 0, RGB(0, 0, 0),
                                           COLORREF(-1)),
              0);
}

TEST(CXTPDrawHelpersTest, ColoredTextRestoresTheContext)
{
    MemoryPicture pic(40, 20);
    // These values differ from the ones passed to DrawColoredText, so a context that is not
    // restored shows up below.
    pic.m_dc.SetTextColor(RGB(1, 2, 3));
    pic.m_dc.SetBkColor(RGB(4, 5, 6));
    pic.m_dc.SetBkMode(TRANSPARENT);
    CXTPFont font;
    font.CreatePointFont(90, L"DejaVu Sans", &pic.m_dc);
    CRect rc(0, 0, 40, 20);
    CXTPDrawHelpers::DrawColoredText(&pic.m_dc, static_cast<CFont*>(font.GetGdiObject()), L"W", 1, rc, DT_LEFT,
                                     RGB(0, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(0, 0), RGB(0, 255, 0)); // opaque background
    EXPECT_EQ(pic.m_dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(pic.m_dc.GetBkColor(), RGB(4, 5, 6));
    EXPECT_EQ(pic.m_dc.GetBkMode(), TRANSPARENT);
}

TEST(CXTPDrawHelpersTest, ShapesFillTheirEdges)
{
    MemoryPicture pic(10, 10);
    CRect rc(0, 0, 10, 10);
    CXTPDrawHelpers::DrawRectangle(&pic.m_dc, rc, RGB(0, 0, 0), RGB(0, 0, 255));
    // The rectangle is passed by reference and shrinks by the one-pixel frame, ready for drawing
    // inside it.
    EXPECT_EQ(rc, CRect(1, 1, 9, 9));
    EXPECT_EQ(pic.m_dc.GetPixel(0, 5), RGB(0, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(9, 9), RGB(0, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(5, 5), RGB(0, 0, 255));

    const COLORREF outer[4] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0)};
    const COLORREF inner[4] = {RGB(5, 0, 0), RGB(6, 0, 0), RGB(7, 0, 0), RGB(8, 0, 0)};
    rc = CRect(0, 0, 10, 10);
    // The colours run left, top, right, bottom. The inner lines lie at columns 1 and 8, yet rc
    // shrinks by one pixel to (1, 1, 9, 9), so filling rc afterwards would paint over them.
    CXTPDrawHelpers::DrawBorder(&pic.m_dc, rc, outer, inner);
    EXPECT_EQ(rc, CRect(1, 1, 9, 9));
    EXPECT_EQ(pic.m_dc.GetPixel(0, 0), RGB(1, 0, 0)); // the left edge runs the full height
    EXPECT_EQ(pic.m_dc.GetPixel(5, 0), RGB(2, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(9, 5), RGB(3, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(5, 9), RGB(4, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(1, 5), RGB(5, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(8, 5), RGB(7, 0, 0));

    CXTPDrawHelpers::FillDitheredRect(&pic.m_dc, CRect(0, 0, 2, 1));
    EXPECT_NE(pic.m_dc.GetPixel(0, 0), pic.m_dc.GetPixel(1, 0));
    EXPECT_TRUE(CXTPDrawHelpers::DrawLine(&pic.m_dc, 0, 9, 5, 9, RGB(9, 9, 9)));
    EXPECT_EQ(pic.m_dc.GetPixel(4, 9), RGB(9, 9, 9));
    EXPECT_NE(pic.m_dc.GetPixel(5, 9), RGB(9, 9, 9)); // the end point is not drawn
    EXPECT_FALSE(CXTPDrawHelpers::DrawLine(nullptr, 0, 0, 1, 1, 0));
}

TEST(CXTPDrawHelpersTest, MnemonicsAreStripped)
{
    WCHAR text[] = L"&&Save &As";
    CXTPDrawHelpers::StripMnemonics(text);
    EXPECT_STREQ(text, L"&Save As");
    CString str(L"&&Save &As");
    // The two overloads differ on a doubled ampersand: the buffer form keeps one as a literal
    // character, the CString form removes both.
    CXTPDrawHelpers::StripMnemonics(str);
    EXPECT_EQ(str, CString(L"Save As"));
    // The cast picks the buffer overload, which accepts null.
    CXTPDrawHelpers::StripMnemonics(static_cast<LPWSTR>(nullptr));
}

TEST(CXTPDrawHelpersTest, RightToLeftWindowsSwapArrowKeys)
{
    CWnd rtl, ltr;
    ASSERT_TRUE(rtl.CreateEx(WS_EX_LAYOUTRTL, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(ltr.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    struct Case
    {
        CWnd* pWnd;
        UINT nKey, nExpected;
    };
    // Left and right swap for a window with right-to-left layout; the up key, a left-to-right
    // window and a null window leave the key as it was.
    const Case cases[] = {{&rtl, VK_LEFT, VK_RIGHT},
                          {&rtl, VK_RIGHT, VK_LEFT},
                          {&rtl, VK_UP, VK_UP},
                          {&ltr, VK_LEFT, VK_LEFT},
                          {nullptr, VK_LEFT, VK_LEFT}};
    for (const Case& c : cases) {
        UINT nKey = c.nKey;
        CXTPDrawHelpers::KeyToLayout(c.pWnd, nKey);
        EXPECT_EQ(nKey, c.nExpected);
    }
    CPoint pt(3, 4);
    CXTPDrawHelpers::ScreenToWindow(&rtl, &pt);
    // A mirrored window counts x from its right edge: 10 - 3 = 7. y is not mirrored.
    EXPECT_EQ(pt, CPoint(7, 4));
}

TEST(CXTPDrawHelpersTest, PendingPaintIsDispatchedAndQuitKept)
{
    CWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), L"Painted", WS_POPUP | WS_VISIBLE, CRect(0, 0, 20, 20), nullptr, 0));
    CString strText;
    CXTPDrawHelpers::GetWindowText(wnd.m_hWnd, strText);
    EXPECT_EQ(strText, CString(L"Painted"));

    ::InvalidateRect(wnd.m_hWnd, nullptr, TRUE);
    EXPECT_TRUE(CXTPDrawHelpers::ProcessPendingPaintMessages(wnd.m_hWnd));
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, nullptr, FALSE));

    ::InvalidateRect(wnd.m_hWnd, nullptr, TRUE);
    ::PostQuitMessage(7);
    // With WM_QUIT in the queue the call returns FALSE and must leave the message, with its exit
    // code, for the outer message loop.
    EXPECT_FALSE(CXTPDrawHelpers::ProcessPendingPaintMessages(wnd.m_hWnd));
    MSG msg = {};
    // Taking the message out also keeps it from ending a message loop in a later test of the same
    // process.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);

    CXTPDrawHelpers::TrackOutsideClicks(&wnd);
    EXPECT_TRUE(CXTPDrawHelpers::IsTrackingOutsideClicks());
    // The tracking state is not held by the window object, so it is switched off before wnd is
    // destroyed.
    CXTPDrawHelpers::TrackOutsideClicks(nullptr);
    EXPECT_FALSE(CXTPDrawHelpers::IsTrackingOutsideClicks());
}

TEST(CXTPDrawHelpersTest, IconFromBitmapMasksItsTopLeftColour)
{
    EXPECT_EQ(CXTPDrawHelpers::CreateIconFromBitmap(nullptr), nullptr);
    MemoryPicture source(4, 4);
    source.m_dc.FillSolidRect(0, 0, 4, 4, RGB(255, 0, 255));
    source.m_dc.FillSolidRect(1, 1, 2, 2, RGB(0, 128, 0));
    // A bitmap can be selected into one DC at a time, so it is taken out of the picture while the
    // icon is made and put back afterwards.
    source.m_dc.SelectObject(source.m_hOld);
    HICON hIcon = CXTPDrawHelpers::CreateIconFromBitmap(source.m_bitmap);
    source.m_hOld = source.m_dc.SelectObject(source.m_bitmap.GetSafeHandle());
    ASSERT_NE(hIcon, nullptr);
    MemoryPicture target(4, 4);
    ::DrawIconEx(target.m_dc.m_hDC, 0, 0, hIcon, 4, 4, 0, nullptr, DI_NORMAL);
    // The top-left magenta marks the transparent pixels: (0, 0) keeps the target's white, while
    // the green centre is drawn.
    EXPECT_EQ(target.m_dc.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(target.m_dc.GetPixel(1, 1), RGB(0, 128, 0));
    ::DestroyIcon(hIcon);
}

TEST(CXTPDrawHelpersTest, DefaultFontsComeFromTheIconTitleFont)
{
    // The results are compared with what the system reports rather than with fixed names, since
    // the icon title font differs between machines.
    LOGFONT lfIcon = {};
    ASSERT_TRUE(CXTPDrawHelpers::GetIconLogFont(&lfIcon));
    EXPECT_EQ(lfIcon.lfQuality, CLEARTYPE_QUALITY);
    EXPECT_FALSE(CXTPDrawHelpers::GetIconLogFont(nullptr));
    // Neither "Segoe UI" nor "Tahoma" is installed here: the face stays.
    LOGFONT lfDefault = {};
    ASSERT_TRUE(CXTPDrawHelpers::GetDefaultLogFont(&lfDefault, TRUE, TRUE));
    EXPECT_STREQ(lfDefault.lfFaceName, lfIcon.lfFaceName);
    // Without "Arial" the stock GUI font's face is the default face.
    LOGFONT lfGui = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lfGui), &lfGui);
    EXPECT_EQ(CXTPDrawHelpers::GetDefaultFontName(),
              CString(CXTPDrawHelpers::FontExists(L"Arial") ? L"Arial" : lfGui.lfFaceName));
}

TEST(CXTPDrawHelpersTest, WindowClassesAndDialogUnits)
{
    EXPECT_TRUE(CXTPDrawHelpers::RegisterWndClass(nullptr, L"PantelloProbeClass", CS_DBLCLKS));
    EXPECT_TRUE(CXTPDrawHelpers::RegisterWndClass(nullptr, L"PantelloProbeClass", CS_DBLCLKS)); // already there
    WNDCLASSW wc = {};
    // The null instance above stands for GetResourceInstance(), where the class is then found. No
    // cursor was given, so the arrow is the default.
    ASSERT_TRUE(::GetClassInfoW(CXTPDrawHelpers::GetResourceInstance(), L"PantelloProbeClass", &wc));
    EXPECT_EQ(wc.style, UINT(CS_DBLCLKS));
    EXPECT_EQ(wc.hCursor, ::LoadCursorW(nullptr, IDC_ARROW));
    const LONG nUnits = ::GetDialogBaseUnits();
    // Base units cover 4 dialog units across and 8 down, so 4 by 8 comes out as the base units
    // themselves.
    EXPECT_EQ(CXTPDrawHelpers::DlgUnitsToPixels(4, 8), CSize(LOWORD(nUnits), HIWORD(nUnits)));
}

TEST(CXTPDrawHelpersTest, ArrowsAndCutCorners)
{
    MemoryPicture pic(12, 12);
    CXTPDrawHelpers::DrawExpandArrow(&pic.m_dc, CPoint(0, 0), FALSE, RGB(0, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(1, 4), RGB(255, 0, 0)); // inside the right-pointing triangle
    EXPECT_EQ(pic.m_dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(4, 1), RGB(255, 255, 255));

    MemoryPicture corners(10, 10);
    // The corners are taken out of the area the DC may paint, so the call must come before the
    // fill. One pixel goes per corner: (1, 0) is painted again.
    CXTPDrawHelpers::ExcludeCorners(&corners.m_dc, CRect(0, 0, 10, 10), TRUE);
    corners.m_dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 0));
    EXPECT_EQ(corners.m_dc.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(corners.m_dc.GetPixel(9, 0), RGB(255, 255, 255));
    EXPECT_EQ(corners.m_dc.GetPixel(9, 9), RGB(0, 0, 0)); // top only
    EXPECT_EQ(corners.m_dc.GetPixel(1, 0), RGB(0, 0, 0));
}
