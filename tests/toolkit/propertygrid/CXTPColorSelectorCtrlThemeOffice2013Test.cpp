#include <gtest/gtest.h>

#include "tests/toolkit/propertygrid/ColorTestSupport.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrl.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOffice2013.h"
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeVisualStudio2015.h"

namespace {

// Sixty theme colours in ten columns, each a different grey-free colour.
std::vector<DAV_PICK_BUTTON> SixtyColours()
{
    std::vector<DAV_PICK_BUTTON> arr(60);
    for (int i = 0; i < 60; i++) {
        arr[static_cast<size_t>(i)] = {};
        arr[static_cast<size_t>(i)].clr = RGB(4 * i, 250 - 4 * i, 100);
    }
    return arr;
}

struct Office2013Fixture
{
    CColorHost host;
    CXTPColorSelectorCtrl selector;

    Office2013Fixture(DWORD dwStyle, COLORREF clrCurrent, bool bThemeList)
    {
        selector.SetTheme(12);
        if (bThemeList) {
            const std::vector<DAV_PICK_BUTTON> arr = SixtyColours();
            selector.SetThemeColors(arr.data(), 60, 10);
        }
        selector.Create(CRect(0, 0, 0, 0), &host, dwStyle | CXTPColorSelectorCtrl::xtpSelectorShow, clrCurrent);
    }

    void Render(CMemoryCanvas& canvas)
    {
        selector.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
    }
};

} // namespace

TEST(CXTPColorSelectorCtrlThemeOffice2013Test, Metrics)
{
    CXTPColorSelectorCtrlThemeOffice2013 theme;
    theme.RefreshMetrics();
    EXPECT_EQ(theme.GetThemeId(), 12);
    EXPECT_EQ(theme.GetCellSize(), CSize(16, 16));
    EXPECT_EQ(theme.m_nGap, 2);
    EXPECT_EQ(theme.m_nTitleHeight, 30);
    EXPECT_EQ(theme.m_nButtonHeight, 22);
    EXPECT_TRUE(theme.m_bFlatPopup);
    EXPECT_EQ(theme.m_clrBorderHighlight, RGB(242, 148, 54));
    EXPECT_EQ(theme.m_clrTitleBack, RGB(238, 238, 238));
    CXTPColorSelectorCtrlThemeVisualStudio2015 vs;
    vs.RefreshMetrics();
    EXPECT_EQ(vs.GetThemeId(), 16);
    EXPECT_EQ(vs.m_nTitleHeight, 30);
    EXPECT_EQ(vs.m_clrBackPressed, RGB(0, 121, 206));
    EXPECT_EQ(vs.m_clrTextPressed, RGB(255, 255, 255));
}

// Sixty theme colours in ten columns: without the Automatic cell the title
// band starts a gap above the top; a row of base colours, a 3-pixel gap,
// then five rows of shades whose swatches touch, each shade column
// without inner borders.
TEST(CXTPColorSelectorCtrlThemeOffice2013Test, ThemeColourBlock)
{
    Office2013Fixture f(CXTPColorSelectorCtrl::xtpSelectorNoAutomatic, RGB(1, 2, 3), true);
    ASSERT_EQ(f.selector.GetCellCount(), 60);
    CRect rcClient;
    f.selector.GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Size(), CSize(160, 30 + 6 * 16 - 12));
    EXPECT_EQ(f.selector.GetTheme()->m_rcListTitle, CRect(2, -2, 160, 28));

    struct Case
    {
        int nIndex;
        int nTop;
        BOOL bTop;
        BOOL bBottom;
    };
    const Case cases[] = {{0, 28, TRUE, TRUE},    {9, 28, TRUE, TRUE},    {10, 44, TRUE, FALSE},
                          {25, 57, FALSE, FALSE}, {39, 70, FALSE, FALSE}, {50, 96, FALSE, TRUE}};
    for (const Case& c : cases) {
        const CXTPColorSelectorCtrl::COLOR_CELL* pCell = f.selector.FindCell(c.nIndex);
        EXPECT_EQ(pCell->rect.top, c.nTop) << c.nIndex;
        EXPECT_EQ(pCell->rect.Height(), 16) << c.nIndex;
        EXPECT_EQ(pCell->bBorders[1], c.bTop) << c.nIndex;
        EXPECT_EQ(pCell->bBorders[3], c.bBottom) << c.nIndex;
        EXPECT_TRUE(pCell->bBorders[0] && pCell->bBorders[2]) << c.nIndex;
    }

    CMemoryCanvas canvas(rcClient.Width(), rcClient.Height());
    f.Render(canvas);
    const int x = 16 * 3 + 8;
    auto colour = [&](int nIndex) { return f.selector.FindCell(nIndex)->clr; };
    EXPECT_EQ(canvas.Pixel(x, 28 + 8), colour(3)); // a base swatch
    EXPECT_EQ(canvas.Pixel(x, 44), RGB(255, 255, 255)); // the gap below the base row
    const COLORREF clrBorder = RGB(214, 207, 206);
    EXPECT_EQ(canvas.Pixel(x, 46), clrBorder); // top border of a shade column
    EXPECT_EQ(canvas.Pixel(x, 58), colour(13)); // no bottom border: the fill runs on
    EXPECT_EQ(canvas.Pixel(x, 59), colour(23)); // the next swatch touches
    EXPECT_EQ(canvas.Pixel(16 * 3 + 2, 59), clrBorder); // side borders stay
    // Title band on the grey strip, drawn between the gaps.
    EXPECT_EQ(canvas.Pixel(100, 1), RGB(238, 238, 238));
    EXPECT_EQ(canvas.Pixel(100, 27), RGB(255, 255, 255));
}

// The More Colors cell shows the four-colour glyph while unchecked and the
// current colour's swatch when checked; the Automatic cell starts a gap
// higher.
TEST(CXTPColorSelectorCtrlThemeOffice2013Test, MoreColorsCell)
{
    struct Case
    {
        COLORREF clrCurrent;
        COLORREF clrAtGlyph;
    };
    const Case cases[] = {{RGB(255, 0, 0), RGB(239, 195, 132)}, {RGB(1, 2, 3), RGB(1, 2, 3)}};
    for (const Case& c : cases) {
        Office2013Fixture f(CXTPColorSelectorCtrl::xtpSelectorMoreColors, c.clrCurrent, false);
        EXPECT_EQ(f.selector.FindCell(0)->rect.top, -2);
        const int nLast = f.selector.GetCellCount() - 1;
        const CRect rcMore = f.selector.FindCell(nLast)->rect;
        EXPECT_EQ(f.selector.FindCell(nLast)->bChecked, c.clrAtGlyph == c.clrCurrent);
        CRect rcClient;
        f.selector.GetClientRect(&rcClient);
        EXPECT_EQ(rcMore.top, 22 + 30 + 2 * 16 + 2 + 2);
        EXPECT_EQ(rcClient.Height(), 22 + 30 + 2 * 16 + 2 + 22 + 2);
        CMemoryCanvas canvas(rcClient.Width(), rcClient.Height());
        f.Render(canvas);
        EXPECT_EQ(canvas.Pixel(rcMore.left + 3 + 3, rcMore.top + 5 + 3), c.clrAtGlyph);
    }
}
