#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/propertygrid/ColorTestSupport.h"
#include "toolkit/propertygrid/CXTPColorHex.h"

namespace {

const int kWidth = 220;
const int kHeight = 236;

// A chart created on its own host (the create path builds the cells).
struct ChartFixture
{
    CColorHost host;
    CXTPColorHex chart;

    ChartFixture()
    {
        chart.Create(L"", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, CRect(0, 0, kWidth, kHeight), &host, 103);
    }

    void Key(UINT nKey)
    {
        MSG msg = {chart.m_hWnd, WM_KEYDOWN, nKey, 0, 0, {0, 0}};
        EXPECT_TRUE(chart.PreTranslateMessage(&msg));
    }

    // How many black pixels the cell's bounds hold in the rendered chart.
    int BlackIn(CMemoryCanvas& canvas, int nIndex)
    {
        const CXTPColorHex::CRgnCell* pCell = chart.GetCell(nIndex);
        const CRect rc(static_cast<int>(pCell->m_fBounds[0]), static_cast<int>(pCell->m_fBounds[1]),
                       static_cast<int>(pCell->m_fBounds[2]) + 1, static_cast<int>(pCell->m_fBounds[3]) + 1);
        return canvas.Count(rc, RGB(0, 0, 0));
    }
};

} // namespace

// 127 cells in the large hexagon, then white, fifteen greys and black.
TEST(CXTPColorHexTest, CellsInCreationOrder)
{
    ChartFixture f;
    ASSERT_EQ(f.chart.GetCellCount(), 144);
    struct Case
    {
        int nIndex;
        COLORREF clr;
    };
    const Case cases[] = {{0, RGB(0, 128, 128)},     {6, RGB(0, 0, 128)},       {63, RGB(255, 255, 255)},
                          {69, RGB(128, 0, 128)},    {109, RGB(255, 0, 0)},     {126, RGB(128, 0, 0)},
                          {127, RGB(255, 255, 255)}, {128, RGB(248, 248, 248)}, {142, RGB(8, 8, 8)},
                          {143, RGB(0, 0, 0)}};
    for (const Case& c : cases)
        EXPECT_EQ(f.chart.GetCell(c.nIndex)->m_clr, c.clr) << c.nIndex;
    // The big hexagons are twice the size of a cell; the chart is centred.
    const CXTPColorHex::CRgnCell* pCell = f.chart.GetCell(57);
    const CXTPColorHex::CRgnCell* pWhite = f.chart.GetCell(127);
    EXPECT_NEAR(pWhite->m_fBounds[2] - pWhite->m_fBounds[0], 2 * (pCell->m_fBounds[2] - pCell->m_fBounds[0]), 0.01);
    EXPECT_NEAR(pCell->m_fBounds[0], (kWidth - 13 * 14) / 2.0, 0.01);
    EXPECT_NEAR(pCell->m_fBounds[2] - pCell->m_fBounds[0], 14, 0.01);
    EXPECT_EQ(f.chart.GetCell(63)->m_ptVertices[0].y, static_cast<LONG>(10 + 6 * (8.0829 + 4.0414)));
}

// Keys move along the list (Left, Right) or to the stored Up and Down
// targets, never past either end; each move tells the parent.
TEST(CXTPColorHexTest, Keys)
{
    struct Case
    {
        int nStart;
        UINT nKey;
        int nExpected;
    };
    const Case cases[] = {
        {0, VK_LEFT, 0},    {143, VK_RIGHT, 143}, {3, VK_UP, 3},       {143, VK_DOWN, 143}, {69, VK_DOWN, 82},
        {57, VK_UP, 44},    {7, VK_UP, 7},        {119, VK_DOWN, 142}, {126, VK_DOWN, 127}, {127, VK_UP, 126},
        {10, VK_RIGHT, 11}, {10, VK_DOWN, 19},    {75, VK_UP, 62},     {75, VK_DOWN, 87},   {130, VK_LEFT, 129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nStart << " key " << c.nKey);
        ChartFixture f;
        f.chart.SelectCellByIndex(c.nStart, FALSE);
        f.Key(c.nKey);
        EXPECT_EQ(f.chart.GetSelectedIndex(), c.nExpected);
        EXPECT_EQ(f.host.m_received.size(), c.nExpected == c.nStart ? 0u : 1u);
        if (c.nExpected != c.nStart) {
            EXPECT_EQ(f.host.m_received[0].nMessage, 0x2742u);
            EXPECT_EQ(f.host.m_received[0].wParam, f.chart.GetCell(c.nExpected)->m_clr);
            EXPECT_EQ(f.host.m_received[0].lParam, reinterpret_cast<LPARAM>(f.chart.m_hWnd));
        }
    }
}

// White marks both white cells; the big white hexagon chosen while the
// centre cell is white changes nothing; an unknown colour clears.
TEST(CXTPColorHexTest, WhiteSelectionAndMarks)
{
    ChartFixture f;
    EXPECT_TRUE(f.chart.SetColor(RGB(255, 255, 255), FALSE));
    EXPECT_EQ(f.chart.GetSelectedIndex(), 63);
    EXPECT_EQ(f.chart.GetMarkedCells(), (std::vector<int>{63, 127}));
    {
        CMemoryCanvas canvas(kWidth, kHeight);
        f.chart.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
        EXPECT_GT(f.BlackIn(canvas, 63), 10);
        EXPECT_GT(f.BlackIn(canvas, 127), 10);
        EXPECT_EQ(f.BlackIn(canvas, 109), 0);
        // The chart's own colours fill the unmarked cells.
        const CXTPColorHex::CRgnCell* pRed = f.chart.GetCell(109);
        EXPECT_EQ(canvas.Pixel(pRed->m_ptVertices[0].x, pRed->m_ptVertices[0].y + 8), RGB(255, 0, 0));
    }

    EXPECT_TRUE(f.chart.SelectCell(f.chart.GetCell(127), TRUE));
    EXPECT_EQ(f.chart.GetSelectedIndex(), 63);
    EXPECT_TRUE(f.host.m_received.empty());

    EXPECT_TRUE(f.chart.SetColor(RGB(255, 0, 0), FALSE));
    EXPECT_EQ(f.chart.GetMarkedCells(), (std::vector<int>{109}));
    {
        CMemoryCanvas canvas(kWidth, kHeight);
        f.chart.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
        EXPECT_GT(f.BlackIn(canvas, 109), 10);
        EXPECT_EQ(f.BlackIn(canvas, 63), 0);
    }
    EXPECT_FALSE(f.chart.SetColor(RGB(1, 2, 3), FALSE));
    EXPECT_EQ(f.chart.GetSelectedIndex(), -1);
    EXPECT_EQ(f.chart.GetSelectedColor(), COLORREF(-1));
    EXPECT_FALSE(f.chart.SetColor(COLORREF(-1), FALSE));
}

// Mouse: a press selects and notifies, a double click reports the colour.
TEST(CXTPColorHexTest, MouseSelects)
{
    ChartFixture f;
    const CXTPColorHex::CRgnCell* pCell = f.chart.GetCell(20);
    const CPoint pt(pCell->m_ptVertices[0].x, pCell->m_ptVertices[0].y + 7);
    f.chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    f.chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(f.chart.GetSelectedIndex(), 20);
    f.chart.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(f.host.Messages(), (std::vector<UINT>{0x2742, 0x274A}));
    EXPECT_EQ(f.host.m_received[1].wParam, pCell->m_clr);
    EXPECT_EQ(f.host.m_received[1].lParam, MAKELPARAM(pt.x, pt.y));
    // Outside every cell nothing changes.
    f.chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_EQ(f.chart.GetSelectedIndex(), 20);
}
