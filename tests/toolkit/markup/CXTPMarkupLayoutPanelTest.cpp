/*
 * Builds panels from markup text, lays them out at given sizes and compares the rectangles and
 * desired sizes that come out. Most tests are tables of PanelCase rows that run through
 * LayoutPanelTest::Check, which measures first and arranges second, because the final rectangles
 * are read only after both passes. The remaining tests change a laid-out tree and lay it out
 * again, convert grid length texts, call members by name through IDispatch, and feed the builder
 * markup it has to refuse. They share the fixture's build functions, its context and m_strError,
 * which holds the message of a failed build.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "MarkupElementFixture.h"
#include "MarkupRecordingDispatch.h"
#include "toolkit/markup/CXTPMarkupCanvas.h"
#include "toolkit/markup/CXTPMarkupColumnDefinition.h"
#include "toolkit/markup/CXTPMarkupColumnDefinitionCollection.h"
#include "toolkit/markup/CXTPMarkupDockPanel.h"
#include "toolkit/markup/CXTPMarkupGrid.h"
#include "toolkit/markup/CXTPMarkupGridLength.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupStackPanel.h"
#include "toolkit/markup/CXTPMarkupUIElementCollection.h"
#include "toolkit/markup/CXTPMarkupUniformGrid.h"
#include "toolkit/markup/CXTPMarkupWrapPanel.h"

namespace {

// One row of a layout table. Measuring and arranging have separate sizes so that a row can give a
// panel less room than it was measured for, as the DockPanel row does that measures at 100 and
// arranges at 50.
struct PanelCase
{
    std::wstring markup;
    SIZE szMeasure;
    SIZE szArrange;
    // A negative cx skips the comparison of cy as well.
    SIZE szDesired; // cx < 0: not checked
    // One rectangle per child in child order. Collapsed children need an entry too, because the
    // number of rectangles must equal GetChildCount.
    std::vector<RECT> rects;
};

// Column definitions of the given widths ("" for the default).
std::wstring Columns(std::initializer_list<const wchar_t*> widths)
{
    std::wstring text = L"<Grid.ColumnDefinitions>";
    // Each text is a complete attribute, not a bare number, so a row can set MaxWidth as easily as
    // Width. For example "Width='2*'" becomes <ColumnDefinition Width='2*'/>.
    for (const wchar_t* lpszWidth : widths)
        text += *lpszWidth != 0 ? L"<ColumnDefinition " + std::wstring(lpszWidth) + L"/>" : L"<ColumnDefinition/>";
    return text + L"</Grid.ColumnDefinitions>";
}

// A child of fixed size.
std::wstring Box(int nWidth, int nHeight)
{
    return L"<Border Width='" + std::to_wstring(nWidth) + L"' Height='" + std::to_wstring(nHeight) + L"'/>";
}

// Adds the one check that the table tests share, so a new panel case is normally just a new row.
class LayoutPanelTest : public MarkupElementFixture
{
protected:
    // Runs one row from markup to rectangles. A failed ASSERT here returns from Check only, so the
    // loop in the calling test still goes on to the remaining rows.
    void Check(const PanelCase& c)
    {
        // The markup is the only thing that identifies a row, so it is attached to every failure
        // reported below.
        SCOPED_TRACE(c.markup);
        auto* pPanel = BuildAs<CXTPMarkupPanel>(c.markup);
        ASSERT_NE(nullptr, pPanel) << m_strError;
        CXTPMarkupDrawingContext dc(m_pContext);
        pPanel->Measure(&dc, c.szMeasure);
        if (c.szDesired.cx >= 0) {
            EXPECT_EQ(c.szDesired.cx, pPanel->GetDesiredSize().cx);
            EXPECT_EQ(c.szDesired.cy, pPanel->GetDesiredSize().cy);
        }
        pPanel->Arrange(CRect(0, 0, c.szArrange.cx, c.szArrange.cy));
        // This has to be fatal: the loop below indexes c.rects by child number and would read past
        // its end if there were more children than rectangles.
        ASSERT_EQ(static_cast<int>(c.rects.size()), pPanel->GetChildCount());
        for (int i = 0; i < pPanel->GetChildCount(); ++i) {
            // The final rectangle is the slot the panel assigned, not the size the child draws at.
            // A Border of width 50 in a vertical stack 200 wide therefore reports 200.
            const CRect rc = pPanel->GetChildElement(i)->GetFinalRect();
            // The edges are written out by hand so that a failure shows four readable numbers.
            EXPECT_EQ(CRect(c.rects[i]), rc)
                << "child " << i << ": " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        }
    }
};

// A stack adds up its children along the orientation and takes the largest across it. Each slot
// has the child's own length along the stack and the full arranged size across it.
TEST_F(LayoutPanelTest, StackPanel)
{
    // In the first row the desired size is the larger width, 150, by 10 + 20 = 30, and both slots
    // are 200 wide. In the second it is 30 + 40 = 70 by the larger height, 20, and both slots are
    // 50 high. The lower-case 'horizontal' shows that enum names in markup ignore case.
    const PanelCase cases[] = {
        // No Orientation stacks vertically.
        {L"<StackPanel><Border Width='50' Height='10'/><Border Width='150' Height='20'/></StackPanel>",
         {200, 100},
         {200, 100},
         {150, 30},
         {{0, 0, 200, 10}, {0, 10, 200, 30}}},
        {L"<StackPanel Orientation='horizontal'><Border Width='30' Height='10'/><Border Width='40' "
         L"Height='20'/></StackPanel>",
         {200, 50},
         {200, 50},
         {70, 20},
         {{0, 0, 30, 50}, {30, 0, 70, 50}}},
    };
    for (const PanelCase& c : cases)
        Check(c);
    // In a stack 100 wide a child 150 wide keeps its width.
    auto* pPanel = BuildAs<CXTPMarkupStackPanel>(
        L"<StackPanel Width='100'><Border Width='50' Height='10'/><Border Width='150' Height='20'/></StackPanel>");
    ASSERT_NE(nullptr, pPanel);
    // With no Orientation in the markup this reads the default through the typed getter.
    EXPECT_EQ(CXTPMarkupStackPanel::orientationVertical, pPanel->GetOrientation());
    Layout(CRect(0, 0, 100, 100));
    // The first child's slot has the stack's width of 100, while the render size of the second
    // stays at its own 150 and is not cut to the slot.
    EXPECT_EQ(100, pPanel->GetChildElement(0)->GetFinalRect().Width());
    EXPECT_EQ(150, pPanel->GetChildElement(1)->GetRenderSize().cx);
}

// Children dock in order, each cutting a strip off what the earlier ones left over, so changing
// the order of the children changes the result. A child without Dock goes to the left.
TEST_F(LayoutPanelTest, DockPanel)
{
    // In the first row the left child takes x 0 to 30 at full height, the Top child takes the
    // upper 20 of the remaining 170 by 100, and the last child fills the rest. The desired size is
    // 30 + 10 = 40 by 20. In the last row the left edge would be 50 - 80 = -30, which is held at
    // 0.
    const PanelCase cases[] = {
        {L"<DockPanel><Border Width='30' Height='10'/><Border DockPanel.Dock='Top' Width='10' Height='20'/>"
         L"<Border/></DockPanel>",
         {200, 100},
         {200, 100},
         {40, 20},
         {{0, 0, 30, 100}, {30, 0, 200, 20}, {30, 20, 200, 100}}},
        // Without LastChildFill the last child docks too and the rest stays empty.
        {L"<DockPanel LastChildFill='False'><Border Width='30' Height='10'/><Border DockPanel.Dock='bottom' "
         L"Width='40' Height='10'/></DockPanel>",
         {200, 100},
         {200, 100},
         {70, 10},
         {{0, 0, 30, 100}, {30, 90, 200, 100}}},
        // A Right child wider than the panel starts at 0 and keeps its width.
        {L"<DockPanel LastChildFill='False'><Border DockPanel.Dock='Right' Width='80' Height='10'/></DockPanel>",
         {100, 50},
         {50, 50},
         {80, 10},
         {{0, 0, 80, 50}}},
    };
    for (const PanelCase& c : cases)
        Check(c);
}

// Children run along the orientation until the next one no longer fits, then a new line starts. A
// line is as thick as its thickest child, and each child's slot gets that thickness.
TEST_F(LayoutPanelTest, WrapPanel)
{
    // Row one: 60 + 60 = 120 exceeds 100, so the second box wraps, and 60 + 30 = 90 then fits
    // beside it. The third box is 5 high but its slot is 10, the line's height. Row two does the
    // same downwards, with columns 10 and 20 wide. In row three the item size replaces the boxes'
    // own 10 by 10, so two slots of 40 fit in 100 and the third wraps.
    const PanelCase cases[] = {
        {L"<WrapPanel>" + Box(60, 10) + Box(60, 10) + Box(30, 5) + L"</WrapPanel>",
         {100, 100},
         {100, 100},
         {90, 20},
         {{0, 0, 60, 10}, {0, 10, 60, 20}, {60, 10, 90, 20}}},
        {L"<WrapPanel Orientation='Vertical'>" + Box(10, 60) + Box(20, 60) + L"</WrapPanel>",
         {100, 100},
         {100, 100},
         {30, 60},
         {{0, 0, 10, 60}, {10, 0, 30, 60}}},
        {L"<WrapPanel ItemWidth='40' ItemHeight='15'>" + Box(10, 10) + Box(10, 10) + Box(10, 10) + L"</WrapPanel>",
         {100, 100},
         {100, 100},
         {80, 30},
         {{0, 0, 40, 15}, {40, 0, 80, 15}, {0, 15, 40, 30}}},
    };
    for (const PanelCase& c : cases)
        Check(c);
}

// All cells have one size. With neither count set the grid is the smallest square that holds the
// visible children; with one count set the other is derived from it, rounded up. The desired size
// is the largest child's size times the number of columns and rows.
TEST_F(LayoutPanelTest, UniformGrid)
{
    // Five children need a 3 by 3 square, as 2 by 2 holds only four, so 90 / 3 gives cells of 30.
    // Columns='2' leads to three rows, and Rows='2' to three columns. FirstColumn='2' leaves two
    // cells empty, so 2 + 5 = 7 cells still fit in three rows and the first child starts at x =
    // 60. In the row with one collapsed child only two are counted, which gives a 2 by 2 grid.
    const PanelCase cases[] = {
        {L"<UniformGrid>" + Box(10, 10) + Box(10, 10) + Box(10, 10) + Box(10, 10) + Box(10, 10) + L"</UniformGrid>",
         {90, 90},
         {90, 90},
         {30, 30},
         {{0, 0, 30, 30}, {30, 0, 60, 30}, {60, 0, 90, 30}, {0, 30, 30, 60}, {30, 30, 60, 60}}},
        {L"<UniformGrid Columns='2'>" + Box(10, 10) + Box(10, 10) + Box(10, 10) + Box(10, 10) + Box(10, 10) +
             L"</UniformGrid>",
         {60, 90},
         {60, 90},
         {20, 30},
         {{0, 0, 30, 30}, {30, 0, 60, 30}, {0, 30, 30, 60}, {30, 30, 60, 60}, {0, 60, 30, 90}}},
        {L"<UniformGrid Rows='2'>" + Box(10, 10) + Box(10, 10) + Box(10, 10) + Box(10, 10) + Box(10, 10) +
             L"</UniformGrid>",
         {90, 60},
         {90, 60},
         {30, 20},
         {{0, 0, 30, 30}, {30, 0, 60, 30}, {60, 0, 90, 30}, {0, 30, 30, 60}, {30, 30, 60, 60}}},
        {L"<UniformGrid Columns='3' FirstColumn='2'>" + Box(10, 10) + Box(10, 10) + Box(10, 10) + Box(10, 10) +
             Box(10, 10) + L"</UniformGrid>",
         {90, 90},
         {90, 90},
         {30, 30},
         {{60, 0, 90, 30}, {0, 30, 30, 60}, {30, 30, 60, 60}, {60, 30, 90, 60}, {0, 60, 30, 90}}},
        // A collapsed child shares its cell with the next visible one.
        {L"<UniformGrid><Border Visibility='Collapsed'/>" + Box(10, 10) + Box(10, 10) + L"</UniformGrid>",
         {60, 60},
         {60, 60},
         {20, 20},
         {{0, 0, 30, 30}, {0, 0, 30, 30}, {30, 0, 60, 30}}},
        // Counts below 0 are unset; all children collapsed make one cell.
        {L"<UniformGrid Rows='-1' Columns='-2'>" + Box(10, 10) + Box(10, 10) + Box(10, 10) + Box(10, 10) + Box(10, 10) +
             L"</UniformGrid>",
         {90, 90},
         {90, 90},
         {30, 30},
         {{0, 0, 30, 30}, {30, 0, 60, 30}, {60, 0, 90, 30}, {0, 30, 30, 60}, {30, 30, 60, 60}}},
        {L"<UniformGrid><Border Visibility='Collapsed'/><Border Visibility='Collapsed'/></UniformGrid>",
         {50, 40},
         {50, 40},
         {0, 0},
         {{0, 0, 50, 40}, {0, 0, 50, 40}}},
        {L"<UniformGrid/>", {50, 40}, {50, 40}, {0, 0}, {}},
    };
    for (const PanelCase& c : cases)
        Check(c);
}

// Children are placed by their attached offsets and keep their own size. Left wins over Right and
// Top wins over Bottom when both are given.
TEST_F(LayoutPanelTest, Canvas)
{
    // Right='10' puts the first child at 100 - 10 - 30 = 60, and Bottom='5' puts the last at 50 -
    // 5 - 10 = 35. The desired size is 30 by 10, the size of one child, so the offsets do not
    // enlarge it.
    const PanelCase cases[] = {
        {L"<Canvas><Border Canvas.Right='10' Width='30' Height='10'/>"
         L"<Border Canvas.Right='10' Canvas.Left='5' Width='30' Height='10'/>"
         L"<Border Canvas.Bottom='5' Canvas.Top='2' Width='30' Height='10'/>"
         L"<Border Canvas.Bottom='5' Width='30' Height='10'/></Canvas>",
         {100, 50},
         {100, 50},
         {30, 10},
         {{60, 0, 90, 10}, {5, 0, 35, 10}, {0, 2, 30, 12}, {0, 35, 30, 45}}},
    };
    for (const PanelCase& c : cases)
        Check(c);
    // The static getters read the offsets straight from a child. One that was never set reads as 0
    // here, although Arrange has to tell unset from 0 to let Right or Bottom take effect.
    auto* pCanvas = BuildAs<CXTPMarkupCanvas>(L"<Canvas><Border Canvas.Top='7'/></Canvas>");
    ASSERT_NE(nullptr, pCanvas);
    CXTPMarkupUIElement* pChild = pCanvas->GetChildElement(0);
    EXPECT_EQ(7, CXTPMarkupCanvas::GetTop(pChild));
    EXPECT_EQ(0, CXTPMarkupCanvas::GetLeft(pChild));
}

// Pixel columns get their width, Auto columns the size of their content, and star columns share
// what remains by weight. The desired size counts a star column by its content only, which is why
// rows with empty star columns expect 0 for them. Rows of the grid follow the same rules with
// heights.
TEST_F(LayoutPanelTest, Grid)
{
    // Some rows traced: with two columns of 1, the middle star gets 100 - 2 = 98. '*' and '2*'
    // split 90 into 30 and 60. With MaxWidth='20' the '2*' column still gets 60, the capped one
    // min(30, 20) = 20, and 10 stays empty. The span of 50 lacks 30 over 10 + 10, so each Auto
    // column grows by 15 to 25. Two columns of 60 measured at 100 report a desired width of 100,
    // yet are arranged up to 120.
    const PanelCase cases[] = {
        // Without definitions every child gets the whole grid.
        {L"<Grid>" + Box(30, 10) + Box(10, 40) + L"</Grid>",
         {100, 100},
         {100, 100},
         {30, 40},
         {{0, 0, 100, 100}, {0, 0, 100, 100}}},
        {L"<Grid>" + Columns({L"Width='1'", L"", L"Width='1'"}) +
             L"<Border/><Border Grid.Column='1'/><Border Grid.Column='2'/></Grid>",
         {100, 50},
         {100, 50},
         {2, 0},
         {{0, 0, 1, 50}, {1, 0, 99, 50}, {99, 0, 100, 50}}},
        {L"<Grid>" + Columns({L"Width='*'", L"Width='2*'"}) + L"<Border/><Border Grid.Column='1'/></Grid>",
         {90, 50},
         {90, 50},
         {0, 0},
         {{0, 0, 30, 50}, {30, 0, 90, 50}}},
        // The capped star is resolved last and gets no more than its maximum.
        {L"<Grid>" + Columns({L"MaxWidth='20'", L"Width='2*'"}) + L"<Border/><Border Grid.Column='1'/></Grid>",
         {90, 50},
         {90, 50},
         {0, 0},
         {{0, 0, 20, 50}, {20, 0, 80, 50}}},
        // Above 32000 stars size to their content.
        {L"<Grid>" + Columns({L"", L"Width='2*'"}) + Box(30, 10) +
             L"<Border Grid.Column='1' Width='50' Height='10'/></Grid>",
         {40000, 100},
         {80, 100},
         {80, 10},
         {{0, 0, 30, 100}, {30, 0, 80, 100}}},
        // Indexes beyond the count, below 0, and spans of 0 or too many.
        {L"<Grid>" + Columns({L"Width='10'", L"Width='20'", L"Width='30'"}) +
             L"<Border Grid.Column='5'/><Border Grid.Column='1' Grid.ColumnSpan='4'/>"
             L"<Border Grid.Column='-2'/><Border Grid.Column='1' Grid.ColumnSpan='0'/></Grid>",
         {100, 50},
         {100, 50},
         {60, 0},
         {{30, 0, 60, 50}, {10, 0, 60, 50}, {0, 0, 10, 50}, {10, 0, 30, 50}}},
        // A span of 50 over two Auto columns of 10 spreads evenly.
        {L"<Grid>" + Columns({L"Width='Auto'", L"Width='auto'"}) + Box(10, 5) +
             L"<Border Grid.Column='1' Width='10' Height='5'/><Border Grid.ColumnSpan='2' Width='50' "
             L"Height='5'/></Grid>",
         {100, 50},
         {100, 50},
         {50, 5},
         {{0, 0, 25, 50}, {25, 0, 50, 50}, {0, 0, 50, 50}}},
        // Narrower than the pixel columns: none goes below its minimum.
        {L"<Grid>" + Columns({L"Width='60'", L"Width='60'"}) + L"<Border/><Border Grid.Column='1'/></Grid>",
         {100, 50},
         {100, 50},
         {100, 0},
         {{0, 0, 60, 50}, {60, 0, 120, 50}}},
        // A star column in an Auto row with an Auto column in a star row:
        // the heights of the second wait for the star widths.
        {L"<Grid>" + Columns({L"", L"Width='Auto'"}) +
             L"<Grid.RowDefinitions><RowDefinition Height='Auto'/><RowDefinition/></Grid.RowDefinitions>" +
             Box(20, 10) + L"<Border Grid.Column='1' Grid.Row='1' Width='30' Height='15'/></Grid>",
         {100, 100},
         {100, 100},
         {50, 25},
         {{0, 0, 70, 10}, {70, 10, 100, 100}}},
        // Star columns and rows together.
        {L"<Grid>" + Columns({L"", L""}) +
             L"<Grid.RowDefinitions><RowDefinition/><RowDefinition Height='2*'/></Grid.RowDefinitions>" + Box(10, 10) +
             L"<Border Grid.Column='1' Grid.Row='1' Width='10' Height='10'/></Grid>",
         {90, 90},
         {90, 90},
         {20, 20},
         {{0, 0, 45, 30}, {45, 30, 90, 90}}},
        // Rows work the same way.
        {L"<Grid><Grid.RowDefinitions><RowDefinition Height='Auto'/><RowDefinition/></Grid.RowDefinitions>" +
             Box(10, 15) + L"<Border Grid.Row='1'/></Grid>",
         {100, 100},
         {100, 100},
         {10, 15},
         {{0, 0, 100, 15}, {0, 15, 100, 100}}},
    };
    for (const PanelCase& c : cases)
        Check(c);
}

// Layout is called with the same rectangle each time, so a new result can only come from the
// changed property making the panel lay out again.
TEST_F(LayoutPanelTest, GridMeasuresAgainWhenADefinitionChanges)
{
    auto* pGrid = BuildAs<CXTPMarkupGrid>(L"<Grid>" + Columns({L"Width='10'", L""}) +
                                          L"<Border/><Border Grid.Column='1'/></Grid>");
    ASSERT_NE(nullptr, pGrid) << m_strError;
    Layout(CRect(0, 0, 100, 50));
    EXPECT_EQ(CRect(10, 0, 100, 50), pGrid->GetChildElement(1)->GetFinalRect());
    // Definitions are kept in a general collection of markup objects, so the item has to be cast
    // to its real type.
    auto* pColumn = static_cast<CXTPMarkupColumnDefinition*>(pGrid->GetColumnDefinitions()->GetItem(0));
    // SetValue takes over the reference of the new length, so nothing is released here.
    pColumn->SetValue(CXTPMarkupColumnDefinition::m_pWidthProperty, new CXTPMarkupGridLength(40));
    Layout(CRect(0, 0, 100, 50));
    // The star column now starts where the 40 wide column ends and gets the other 60.
    EXPECT_EQ(CRect(40, 0, 100, 50), pGrid->GetChildElement(1)->GetFinalRect());
    // An attached property set on the child has to reach the parent grid: the child moves into the
    // first column and gets its 40.
    CXTPMarkupGrid::SetColumn(pGrid->GetChildElement(1), 0);
    Layout(CRect(0, 0, 100, 50));
    EXPECT_EQ(CRect(0, 0, 40, 50), pGrid->GetChildElement(1)->GetFinalRect());

    // A Dock changed at run time docks again too.
    auto* pDock = BuildAs<CXTPMarkupDockPanel>(L"<DockPanel LastChildFill='False'>" + Box(30, 10) + L"</DockPanel>");
    ASSERT_NE(nullptr, pDock);
    // Docks the box to the left first, so that the change below meets a panel that is already
    // arranged.
    Layout(CRect(0, 0, 100, 50));
    CXTPMarkupDockPanel::SetDock(pDock->GetChildElement(0), CXTPMarkupDockPanel::dockRight);
    Layout(CRect(0, 0, 100, 50));
    // Docked right, the 30 wide box starts at 100 - 30 = 70.
    EXPECT_EQ(CRect(70, 0, 100, 50), pDock->GetChildElement(0)->GetFinalRect());
}

// Checks the conversion of single texts first, then what the builder makes of a wrong one inside a
// grid.
TEST_F(LayoutPanelTest, GridLengthText)
{
    struct Case
    {
        const wchar_t* text;
        BOOL bParses;
        // The value and the unit are compared only when the text parses.
        double dValue;
        int nUnit;
    };
    // Auto carries the value 1 and ignores case, and a star without a number weighs 1. The whole
    // text has to match: letters after a digit, a space between digits and a second star are all
    // refused.
    const Case cases[] = {
        {L"Auto", TRUE, 1, CXTPMarkupGridLength::unitTypeAuto},
        {L"aUTO", TRUE, 1, CXTPMarkupGridLength::unitTypeAuto},
        {L"*", TRUE, 1, CXTPMarkupGridLength::unitTypeStar},
        {L"2.5*", TRUE, 2.5, CXTPMarkupGridLength::unitTypeStar},
        {L"40", TRUE, 40, CXTPMarkupGridLength::unitTypePixel},
        {L"", FALSE, 0, 0},
        {L"abc", FALSE, 0, 0},
        {L"2x*", FALSE, 0, 0},
        {L"4 0", FALSE, 0, 0},
        {L"**", FALSE, 0, 0},
    };
    // Used only to call ConvertFrom, which returns a separate object and leaves this one as it is.
    CXTPMarkupGridLength prototype;
    for (const Case& c : cases) {
        CXTPMarkupString text(c.text);
        CXTPMarkupObject* pValue = prototype.ConvertFrom(nullptr, &text);
        // The type is checked at run time, so a result of some other type counts as a failed
        // conversion. For the same reason the release below tests pValue and not pLength.
        auto* pLength =
            static_cast<CXTPMarkupGridLength*>(MarkupDynamicCast(CXTPMarkupGridLength::s_pMarkupType, pValue));
        EXPECT_EQ(c.bParses, pLength != nullptr) << c.text;
        if (pLength != nullptr) {
            EXPECT_EQ(c.dValue, pLength->GetValue()) << c.text;
            EXPECT_EQ(c.nUnit, pLength->GetUnitType()) << c.text;
        }
        // ConvertFrom hands its reference to the caller.
        if (pValue != nullptr)
            pValue->Release();
    }
    EXPECT_EQ(nullptr, Build(L"<Grid>" + Columns({L"Width='wide'"}) + L"</Grid>"));
    // The message has to name the property, so that the author of the markup can find the wrong
    // value.
    EXPECT_NE(std::wstring::npos, m_strError.find(L"Width")) << m_strError;
    // The collection accepts column definitions only; a row definition inside it fails the whole
    // build.
    EXPECT_EQ(nullptr, Build(L"<Grid><Grid.ColumnDefinitions><RowDefinition/></Grid.ColumnDefinitions></Grid>"));
    EXPECT_FALSE(m_strError.empty());
}

// Calls members by name as a script would, and checks both the dispatch id and the value. The ids
// are part of the interface, because clients may bind to the number instead of the name.
TEST_F(LayoutPanelTest, AutomationMembers)
{
    auto* pRoot = BuildAs<CXTPMarkupStackPanel>(
        L"<StackPanel><DockPanel><Border DockPanel.Dock='Bottom'/></DockPanel>"
        L"<Canvas><Border Canvas.Left='7'/></Canvas><UniformGrid Rows='3'/>"
        L"<Grid><Grid.ColumnDefinitions><ColumnDefinition Width='40' MaxWidth='70'/><ColumnDefinition/>"
        L"</Grid.ColumnDefinitions><Border Grid.Column='1' Grid.ColumnSpan='0'/></Grid></StackPanel>");
    ASSERT_NE(nullptr, pRoot) << m_strError;
    // FALSE asks for the interface without adding a reference, so none of the pointers in the
    // table are released.
    auto dispatchOf = [pRoot](int nIndex) { return pRoot->GetChildElement(nIndex)->GetIDispatch(FALSE); };
    // Gives the first child of the panel at nIndex, as the element argument of the attached
    // getters. It must not be called with 2, because the UniformGrid there has no children.
    auto childOf = [pRoot](int nIndex) {
        return static_cast<CXTPMarkupPanel*>(pRoot->GetChildElement(nIndex))->GetChildElement(0)->GetIDispatch(FALSE);
    };
    auto* pGrid = static_cast<CXTPMarkupGrid*>(pRoot->GetChildElement(3));
    IDispatch* pColumn =
        static_cast<CXTPMarkupColumnDefinition*>(pGrid->GetColumnDefinitions()->GetItem(0))->GetIDispatch(FALSE);
    IDispatch* pStar =
        static_cast<CXTPMarkupColumnDefinition*>(pGrid->GetColumnDefinitions()->GetItem(1))->GetIDispatch(FALSE);
    struct Case
    {
        IDispatch* pObject;
        const wchar_t* name;
        // An id is unique within its object only: 604 is GetLeft on the canvas and GetColumn on
        // the grid.
        DISPID id;
        IDispatch* pElement; // the first argument, or null
        long nResult;
    };
    // LastChildFill gives -1 because VARIANT_TRUE keeps that value when converted to a long.
    // GetColumnSpan reads 1 although the markup says 0, and a MaxWidth that was never set reads as
    // INT_MAX.
    const Case cases[] = {
        {pRoot->GetIDispatch(FALSE), L"Orientation", 600, nullptr, 1},
        {dispatchOf(0), L"LastChildFill", 600, nullptr, -1},
        {dispatchOf(0), L"GetDock", 601, childOf(0), 3},
        {dispatchOf(1), L"GetLeft", 604, childOf(1), 7},
        {dispatchOf(1), L"GetTop", 605, childOf(1), 0},
        {dispatchOf(2), L"Rows", 601, nullptr, 3},
        {dispatchOf(2), L"FirstColumn", 602, nullptr, 0},
        {dispatchOf(3), L"GetColumn", 604, childOf(3), 1},
        {dispatchOf(3), L"GetColumnSpan", 605, childOf(3), 1},
        {pColumn, L"Width", 200, nullptr, 40},
        {pColumn, L"MaxWidth", 202, nullptr, 70},
        {pColumn, L"UnitType", 203, nullptr, CXTPMarkupGridLength::unitTypePixel},
        {pStar, L"MaxWidth", 202, nullptr, INT_MAX},
        {pStar, L"UnitType", 203, nullptr, CXTPMarkupGridLength::unitTypeStar},
    };
    for (const Case& c : cases) {
        VARIANT arg;
        arg.vt = VT_DISPATCH;
        arg.pdispVal = c.pElement;
        VARIANT result;
        DISPID id = DISPID_UNKNOWN;
        // The presence of an element decides the kind of call: attached getters are methods with
        // one argument, the others are property reads without any.
        const WORD wFlags = c.pElement != nullptr ? DISPATCH_METHOD : DISPATCH_PROPERTYGET;
        ASSERT_EQ(S_OK, MarkupInvokeByName(c.pObject, c.name, wFlags, c.pElement != nullptr ? &arg : nullptr,
                                           c.pElement != nullptr ? 1 : 0, &result, &id))
            << c.name;
        EXPECT_EQ(c.id, id) << c.name;
        ::VariantChangeType(&result, &result, 0, VT_I4);
        // Booleans, enums and numbers are all brought to VT_I4 first, so a single result column
        // serves every row.
        EXPECT_EQ(c.nResult, result.lVal) << c.name;
    }
    // A new unit keeps the value.
    VARIANT unit;
    unit.vt = VT_I4;
    unit.lVal = CXTPMarkupGridLength::unitTypeStar;
    ASSERT_EQ(S_OK, MarkupInvokeByName(pColumn, L"UnitType", DISPATCH_PROPERTYPUT, &unit, 1, nullptr));
    // The length is fetched again after the put and not kept from before, so the check sees what
    // the column holds now.
    const auto* pWidth =
        static_cast<CXTPMarkupColumnDefinition*>(pGrid->GetColumnDefinitions()->GetItem(0))->GetUserSize();
    // Only the unit changed: 40 pixels became a star weight of 40.
    EXPECT_EQ(40, pWidth->GetValue());
    EXPECT_TRUE(pWidth->IsStar());
}

// An unknown enum name stops the whole build with a message and does not fall back to the default
// dock or orientation.
TEST_F(LayoutPanelTest, BadPanelValuesFailTheBuild)
{
    EXPECT_EQ(nullptr, Build(L"<DockPanel><Border DockPanel.Dock='Middle'/></DockPanel>"));
    EXPECT_FALSE(m_strError.empty());
    EXPECT_EQ(nullptr, Build(L"<StackPanel Orientation='Diagonal'/>"));
    EXPECT_FALSE(m_strError.empty());
}

} // namespace
