#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/CMultiControl.h"
#include "controls/FillGradient.h"
#include "imaging/CISImageEx.h"
#include "tests/support/MemoryPicture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 400;
constexpr COLORREF kBackground = RGB(132, 137, 150);
constexpr COLORREF kMarkFrame = RGB(30, 31, 32);
constexpr COLORREF kOnTop = RGB(169, 202, 243);
constexpr COLORREF kOnBottom = RGB(68, 121, 183);
constexpr COLORREF kOffTop = RGB(179, 182, 191);
constexpr COLORREF kOffBottom = RGB(132, 136, 148);

// Row n of a 12-pixel vertical gradient from A to B.
COLORREF Vertical(COLORREF a, COLORREF b, int row, int height = 12)
{
    return BlendColor(a, b, 1.0f - static_cast<float>(row) / static_cast<float>(height));
}

// The control in a hidden parent; pictures come from WM_PRINTCLIENT.
class MultiControlPaint : public testing::Test
{
protected:
    void SetUp() override
    {
        BYTE keys[256] = {};
        ::SetKeyboardState(keys);
        hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight, nullptr,
                                    nullptr, nullptr, nullptr);
        parent.Attach(hParent);
        ASSERT_TRUE(control.CreateInRect(RECT{0, 0, kWidth, kHeight}, &parent));
        control.RemoveAll();
    }
    void TearDown() override
    {
        control.DestroyWindow();
        parent.Detach();
        ::DestroyWindow(hParent);
    }

    // Slot 0 alone (y = 7: its row starts 2 pixels down, R = 285 without a lane).
    void One(LPCTSTR text, double value, double minimum, double maximum, int kind, double extra = 0)
    {
        control.RemoveAll();
        control.SetItem(0, text, value, minimum, maximum, kind, extra);
        control.SetItemCount(control.GetDefinedCount());
    }
    void Paint()
    {
        picture.m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(1, 2, 3));
        control.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.m_dc.m_hDC), PRF_CLIENT);
    }
    COLORREF Pixel(int x, int y) const { return picture.Pixel(x, y); }
    CRect Slot(int i) const { return CRect(control.m_itemRect[i]); }

    HWND hParent = nullptr;
    CWnd parent;
    CMultiControl control;
    MemoryPicture picture{kWidth, kHeight};
};

TEST_F(MultiControlPaint, SliderTrackHalvesRibsAndPositionLine)
{
    One(L"", 25, 0, 100, CMultiControl::kindSlider);
    Paint();
    EXPECT_EQ(Slot(0), CRect(0, 14, 285, 29));
    const COLORREF a = RGB(78, 85, 101), b = RGB(185, 188, 200);
    // Left half runs A to B, right half B to A (row 20 is inside the gradient body).
    EXPECT_EQ(Pixel(1, 20), BlendColor(a, b, 1.0f - 1.0f / 142));
    EXPECT_EQ(Pixel(283, 20), BlendColor(b, a, 1.0f - 141.0f / 143));
    EXPECT_EQ(Pixel(1, 14), BlendColor(RGB(118, 125, 141), RGB(205, 208, 220), 1.0f - 1.0f / 142));
    EXPECT_EQ(Pixel(1, 28), BlendColor(RGB(58, 65, 81), RGB(145, 148, 160), 1.0f - 1.0f / 142));
    // The ribs at 85 and 95 degrees lie either side of the middle, grey 127.
    EXPECT_EQ(Pixel(154, 20), RGB(127, 127, 127));
    EXPECT_EQ(Pixel(130, 20), RGB(127, 127, 127));
    EXPECT_EQ(Pixel(142, 20), b);
    // Dragging rolls them: 3 pixels of drag turn every rib by 3 degrees.
    control.m_dragAnchor[0].x = 50;
    control.m_dragLast[0].x = 47;
    Paint();
    EXPECT_NE(Pixel(154, 20), RGB(127, 127, 127));
    EXPECT_EQ(Pixel(147, 20), RGB(127, 127, 127));
    control.m_dragAnchor[0].x = control.m_dragLast[0].x = 0;
    Paint();
    // Position 25 of 0..100: x = int(283 / 100 x 25) + 1.
    EXPECT_EQ(Pixel(71, 15), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(71, 28), RGB(255, 0, 0));
    EXPECT_NE(Pixel(70, 20), RGB(255, 0, 0));
    EXPECT_NE(Pixel(72, 20), RGB(255, 0, 0));
    // Frame one pixel above and below the track.
    EXPECT_EQ(Pixel(100, 13), RGB(28, 25, 25));
    EXPECT_EQ(Pixel(100, 29), RGB(28, 25, 25));
    EXPECT_EQ(Pixel(0, 20), RGB(28, 25, 25));
    EXPECT_EQ(control.m_contentHeight, 40);

    // The number-entry box over the value column.
    control.m_numberEditSlot = 0;
    control.m_numberEditText = L"12";
    Paint();
    EXPECT_EQ(Pixel(287, -5 + 7 + 1), RGB(220, 220, 220));
    control.m_numberEditSlot = -1;

    // A compact track is 11 high and advances 32.
    One(L"", 25, 0, 100, CMultiControl::kindSlider, 10);
    Paint();
    EXPECT_EQ(Slot(0), CRect(0, 13, 285, 24));
    EXPECT_EQ(control.m_contentHeight, 32);
}

TEST_F(MultiControlPaint, SymmetricBarAndCentreTick)
{
    struct Case
    {
        double value;
        int x;
        COLORREF bar;
    };
    // -50 of -100..100 puts the line at x = 71, left of the centre 142.
    const Case cases[] = {{-50, 100, RGB(116, 97, 97)}, {50, 200, RGB(100, 116, 82)}};
    for (const Case& c : cases) {
        One(L"", c.value, -100, 100, CMultiControl::kindSlider);
        Paint();
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Pixel(c.x, 10), c.bar);
        EXPECT_EQ(Pixel(c.x, 11), c.bar);
        EXPECT_EQ(Pixel(c.x, 12), kBackground);
        EXPECT_EQ(Pixel(300 - c.x, 10), kBackground);
        EXPECT_EQ(Pixel(142, 9), RGB(62, 69, 85));
        EXPECT_EQ(Pixel(142, 11), RGB(62, 69, 85));
    }
    // A plain range has neither.
    One(L"", -50, 0, 100, CMultiControl::kindSlider);
    Paint();
    EXPECT_EQ(Pixel(142, 10), kBackground);
}

TEST_F(MultiControlPaint, DisabledSliderIsGrey)
{
    One(L"", 25, 0, 100, CMultiControl::kindSlider);
    control.SetItemEnabled(0, 0);
    Paint();
    EXPECT_EQ(Pixel(0, 14), RGB(155, 158, 170));
    EXPECT_EQ(Pixel(20, 20), kBackground);
    EXPECT_EQ(Pixel(142, 20), kBackground); // no ribs
    EXPECT_EQ(Pixel(71, 20), RGB(98, 105, 121));
    EXPECT_EQ(Pixel(100, 13), kBackground);
}

TEST_F(MultiControlPaint, HueTableBytes)
{
    // Lightness 220 and saturation 300 give m1 = 103 and m2 = 337; the stored
    // bytes are scaled and offset, saturating at 255.
    auto red = [](int c) { return static_cast<int>(std::min(255.0, c * 0.6 + 52.8)); };
    auto green = [](int c) { return static_cast<int>(std::min(255.0, c * 0.6 + 54.8)); };
    auto blue = [](int c) { return static_cast<int>(std::min(255.0, c * 0.6 + 60.0)); };
    control.BuildHueTable(12);
    ASSERT_NE(control.m_hueTable, nullptr);
    ASSERT_EQ(control.m_hueCount, 12);
    struct Column
    {
        int i, r, g, b; // channel values before the scaling
    };
    // Hue 30 x column: red peaks first, green ramps up, blue takes over at the end.
    const Column columns[] = {{0, 337, 103, 103}, {1, 337, 220, 103}, {2, 337, 337, 103},
                              {4, 103, 337, 103}, {6, 103, 337, 337}, {9, 220, 103, 337}};
    for (const Column& c : columns) {
        SCOPED_TRACE(c.i);
        const BYTE* p = control.m_hueTable + c.i * 3;
        EXPECT_EQ(p[0], red(c.r));
        EXPECT_EQ(p[1], green(c.g));
        EXPECT_EQ(p[2], blue(c.b));
    }
    // The hue shift strip: upper rows shifted by (width / 2) x value / 180, a dark middle row.
    One(L"", 180, 0, 360, CMultiControl::kindSlider, 40);
    Paint();
    ASSERT_EQ(control.m_hueCount, 285);
    auto column = [this](int x) {
        const BYTE* q = control.m_hueTable + x * 3;
        return RGB(q[0], q[1], q[2]);
    };
    EXPECT_EQ(Pixel(10, 17), column(10 + 142));
    EXPECT_EQ(Pixel(200, 17), column((200 + 142) % 285));
    EXPECT_EQ(Pixel(10, 21), RGB(80, 85, 100));
    EXPECT_EQ(Pixel(10, 25), column(10));

    // Narrow tracks have no hue.
    control.BuildHueTable(9);
    EXPECT_EQ(control.m_hueTable, nullptr);

    // A hue track shows the table in every row.
    One(L"", 0, 0, 360, CMultiControl::kindSlider, 20);
    Paint();
    ASSERT_EQ(control.m_hueCount, 285);
    const BYTE* p = control.m_hueTable + 100 * 3;
    EXPECT_EQ(Pixel(100, 20), RGB(p[0], p[1], p[2]));
}

TEST_F(MultiControlPaint, HeaderColours)
{
    struct Case
    {
        double value;
        int enabled;
        COLORREF fill;
    };
    const Case cases[] = {
        {1, 1, RGB(86, 152, 223)}, {2, 1, RGB(211, 103, 79)}, {0, 1, RGB(80, 85, 100)}, {2, 0, RGB(162, 167, 180)}};
    for (const Case& c : cases) {
        One(L"", c.value, 0, 2, CMultiControl::kindHeader);
        control.SetItemEnabled(0, c.enabled);
        Paint();
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Slot(0), CRect(0, 2, 285, 17));
        EXPECT_EQ(Pixel(3, 4), c.fill);
        EXPECT_EQ(Pixel(284, 16), c.fill);
        EXPECT_EQ(Pixel(3, 17), kBackground);
    }
}

TEST_F(MultiControlPaint, CheckBoxesAndTheirSpacing)
{
    control.SetItem(0, L"", 1, 0, 1, CMultiControl::kindCheck, 0);
    control.SetItem(1, L"", 0, 0, 1, CMultiControl::kindCheck, 0);
    control.SetItem(2, L"", 0, 0, 1, CMultiControl::kindHeader, 0);
    control.SetItemCount(3);
    Paint();
    // Checked: box at (0, 4), frame, on gradient and the mark's first pixel.
    EXPECT_EQ(Pixel(0, 4), kMarkFrame);
    EXPECT_EQ(Pixel(11, 15), kMarkFrame);
    EXPECT_EQ(Pixel(1, 5), Vertical(kOnTop, kOnBottom, 1));
    EXPECT_EQ(Pixel(3, 8), kMarkFrame);
    EXPECT_EQ(Pixel(9, 6), kMarkFrame);
    // Two check boxes are 20 apart; a check box before a header 25.
    EXPECT_EQ(Slot(1).top, Slot(0).top + 20);
    EXPECT_EQ(Slot(2).top, Slot(1).top + 25);
    const int top = Slot(1).top + 2;
    EXPECT_EQ(Pixel(1, top + 1), Vertical(kOffTop, kOffBottom, 1));
    EXPECT_EQ(Pixel(3, top + 4), Vertical(kOffTop, kOffBottom, 4));
}

TEST_F(MultiControlPaint, OptionMarksSwitchesFlagsAndLock)
{
    // Option row: three cells of 95; the middle one selected.
    One(L"A|B|C", 1, 0, 2, CMultiControl::kindOptionsHorizontal);
    Paint();
    EXPECT_EQ(Pixel(95, 4), kBackground); // corner left out
    EXPECT_EQ(Pixel(96, 4), kMarkFrame);
    EXPECT_EQ(Pixel(99, 8), kMarkFrame); // inner square
    EXPECT_EQ(Pixel(98, 7), Vertical(kOnTop, kOnBottom, 3)); // its corner left out
    EXPECT_EQ(Pixel(4, 8), Vertical(kOffTop, kOffBottom, 4));
    EXPECT_EQ(control.m_contentHeight, 22);

    // Switch on and off.
    One(L"Off|On", 1, 0, 1, CMultiControl::kindSwitch);
    Paint();
    EXPECT_EQ(Pixel(5, 10), RGB(184, 212, 247));
    EXPECT_EQ(Pixel(12, 10), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(13, 5), Vertical(kOnTop, kOnBottom, 0, 10));
    control.SetItemValue(0, 0);
    Paint();
    EXPECT_EQ(Pixel(18, 10), RGB(204, 205, 207));
    EXPECT_EQ(Pixel(1, 5), Vertical(kOffTop, kOffBottom, 0, 10));

    // Bit flags: value 2 is flag 0 off, flag 1 on, in cells of 142.
    One(L"a|A|b|B", 2, 0, 3, CMultiControl::kindBitFlags);
    Paint();
    EXPECT_EQ(Pixel(18, 10), RGB(204, 205, 207));
    EXPECT_EQ(Pixel(147, 10), RGB(184, 212, 247));

    // Off / on / lock: value 3 is on and locked.
    One(L"OFF|ON|Lock", 3, 0, 3, CMultiControl::kindOffOnLock);
    Paint();
    EXPECT_EQ(Pixel(4, 8), Vertical(kOffTop, kOffBottom, 4));
    EXPECT_EQ(Pixel(99, 8), kMarkFrame);
    EXPECT_EQ(Pixel(273, 4), kMarkFrame);
    EXPECT_EQ(Pixel(274, 5), Vertical(RGB(236, 158, 158), RGB(196, 89, 94), 1));
    control.SetItemValue(0, 0);
    Paint();
    EXPECT_EQ(Pixel(274, 5), RGB(233, 206, 206));
    EXPECT_EQ(Pixel(4, 8), kMarkFrame);

    // Boxed vertical options: the selected row blue, the others light, a frame round them.
    One(L"X|Y|Z", 2, 0, 2, CMultiControl::kindOptionsVertical, 10);
    Paint();
    EXPECT_EQ(Slot(0), CRect(0, 2, 285, 53));
    EXPECT_EQ(Pixel(250, 10), RGB(212, 217, 230));
    EXPECT_EQ(Pixel(250, 45), RGB(75, 123, 178));
    EXPECT_EQ(Pixel(0, 30), RGB(90, 90, 90));
    EXPECT_EQ(control.m_contentHeight, 17 * 3 + 10);
}

TEST_F(MultiControlPaint, ButtonFacesAndDropDown)
{
    control.SetItem(0, L"One|Two&", 0, 0, 2, CMultiControl::kindButtons, 0);
    control.SetItem(1, L"", 0, 0, 2, CMultiControl::kindHeader, 0);
    control.SetItemCount(2);
    Paint();
    // Tall row: 40 high, the next slot 50 lower; two faces of 139 with a gap.
    EXPECT_EQ(Slot(0), CRect(0, 2, 285, 42));
    EXPECT_EQ(Slot(1).top, 52);
    EXPECT_EQ(Pixel(0, 2), kMarkFrame);
    EXPECT_EQ(Pixel(1, 3), RGB(159, 163, 176));
    EXPECT_EQ(Pixel(143, 3), RGB(140, 188, 230));
    EXPECT_EQ(Pixel(140, 20), kBackground);
    // Pressed while active with the value of its number.
    control.m_activeSlot = 0;
    control.m_itemValue[0] = 1;
    Paint();
    EXPECT_EQ(Pixel(1, 3), Vertical(RGB(192, 216, 239), RGB(98, 140, 176), 1, 40));
    EXPECT_EQ(Pixel(143, 3), RGB(140, 188, 230));
    control.m_activeSlot = -1;

    One(L"", 0, 0, 0, CMultiControl::kindDropList);
    control.AddListItem(0, L"A", -1);
    control.AddListItem(0, L"B", -1);
    Paint();
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(Slot(0), CRect(0, 2, 285, 22));
    EXPECT_EQ(Pixel(0, 2), RGB(64, 64, 64));
    EXPECT_EQ(Pixel(200, 5), RGB(203, 207, 218));
    EXPECT_EQ(Pixel(283, 4), RGB(86, 152, 233));
    EXPECT_EQ(Pixel(285 - cx - 1, 12), RGB(64, 64, 64));
    EXPECT_EQ(control.m_contentHeight, 26);
}

TEST_F(MultiControlPaint, ColourPillAndPointPad)
{
    const COLORREF clr = RGB(10, 200, 30);
    One(L"", clr, 0, 0, CMultiControl::kindColor);
    Paint();
    EXPECT_EQ(Pixel(240, 9), clr);
    EXPECT_EQ(Pixel(209, 9), clr); // the left end's disc
    EXPECT_EQ(Pixel(276, 9), clr); // the right end's disc
    EXPECT_EQ(Pixel(206, 9), kBackground);
    EXPECT_EQ(Pixel(279, 9), kBackground);
    control.SetItemEnabled(0, 0);
    Paint();
    EXPECT_EQ(Pixel(240, 9), RGB(162, 167, 180));

    One(L"", 50, 0, 100, CMultiControl::kindPointPad);
    control.m_itemExtra[0] = 50;
    Paint();
    EXPECT_EQ(Slot(0), CRect(0, 2, 285, 287));
    EXPECT_EQ(control.m_contentHeight, 295);
    EXPECT_EQ(Pixel(40, 40), RGB(104, 130, 156));
    EXPECT_EQ(Pixel(142, 144), RGB(189, 130, 156));
}

TEST_F(MultiControlPaint, OptionRowBracketTintsItsTarget)
{
    control.SetItem(0, L"A|B", 0, 0, 1, CMultiControl::kindOptionsHorizontal, 51);
    control.SetItem(1, L"", 0, 0, 2, CMultiControl::kindHeader, 0);
    control.SetItemCount(2);
    Paint();
    EXPECT_EQ(Pixel(290, 10), kBackground);
    EXPECT_EQ(Pixel(100, 30), RGB(80, 85, 100));

    control.m_activeSlot = 0;
    Paint();
    const COLORREF line = RGB(31, 34, 200);
    EXPECT_EQ(Pixel(290, 10), line); // from the row's middle
    EXPECT_EQ(Pixel(294, 20), line); // down the right side
    EXPECT_EQ(Pixel(290, 31), line); // back to the target's middle
    EXPECT_EQ(Pixel(288, 30), line); // arrow head
    EXPECT_EQ(Pixel(289, 29), line);
    // Blue becomes (b x 180 + 19125) / 256 over the target grown by 2.
    EXPECT_EQ(Pixel(100, 30), RGB(80, 85, 145));
    EXPECT_EQ(Pixel(100, 23), RGB(132, 137, 180));
    EXPECT_EQ(Pixel(100, 20), kBackground);
    control.m_activeSlot = -1;
}

TEST_F(MultiControlPaint, BoxesOfFileTextAndNumberSlots)
{
    struct Case
    {
        int kind;
        double extra;
        int x, y;
        COLORREF clr;
    };
    // Rows start at y = 2; R = 285.
    const Case cases[] = {
        {CMultiControl::kindImageFile, 1, 150, 5, RGB(212, 151, 153)}, // highlighted name box
        {CMultiControl::kindImageFile, 0, 150, 5, kBackground},
        {CMultiControl::kindImageFile, 0, 260, 5, RGB(64, 64, 64)}, // its right frame
        {CMultiControl::kindImageFile, 0, 267, 4, RGB(132, 137, 150)}, // "..." button
        {CMultiControl::kindImageFile, 0, 265, 2, RGB(150, 150, 150)}, // its light edge
        {CMultiControl::kindTextLine, 0, 150, 1, RGB(203, 207, 218)}, // box grown by 2
        {CMultiControl::kindTextLine, 0, 60, 5, RGB(64, 64, 64)},
        {CMultiControl::kindTextLine, 10, 0, 5, RGB(64, 64, 64)}, // no "Label" column
        {CMultiControl::kindInteger, 0, 100, 5, RGB(64, 64, 64)},
        {CMultiControl::kindInteger, 0, 150, 17, RGB(203, 207, 218)},
        {CMultiControl::kindInteger, 0, 150, 18, RGB(64, 64, 64)},
        {CMultiControl::kindColorPad, 0, 0, 2, RGB(0, 0, 0)}, // the pad's frame
    };
    for (const Case& c : cases) {
        One(L"", 0, 0, 100, c.kind, c.extra);
        Paint();
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.x << "," << c.y);
        EXPECT_EQ(Pixel(c.x, c.y), c.clr);
    }
    // A pressed "..." button swaps its edges.
    One(L"", 0, 0, 100, CMultiControl::kindImageFile, 0);
    control.m_pressedButtonSlot = 0;
    Paint();
    EXPECT_EQ(Pixel(265, 2), RGB(32, 32, 32));
    control.m_pressedButtonSlot = -1;
}

TEST_F(MultiControlPaint, LaneMarkers)
{
    control.AddLane(RGB(10, 20, 250), L"Motion");
    control.AddLane(RGB(250, 150, 0), L"Size");
    control.SetDiamondMarkers(1);
    One(L"", 25, 0, 100, CMultiControl::kindSlider);
    Paint();
    EXPECT_EQ(Slot(0).right, 285);

    // Lane 3 is lane table entry 1: margin 35, a diamond, the rectangle reaching into the margin.
    control.SetItemLane(0, 3);
    Paint();
    EXPECT_EQ(Slot(0).right, 300);
    EXPECT_EQ(Pixel(277, 21), RGB(250, 150, 0));
    EXPECT_EQ(Pixel(277, 15), RGB(250 * 205 / 255, 150 * 205 / 255, 0));
    EXPECT_EQ(Pixel(271, 15), kBackground);

    // Lane 1 and a lane without an entry are red dots when diamonds are off.
    control.SetDiamondMarkers(0);
    for (int lane : {1, 9}) {
        control.SetItemLane(0, lane);
        Paint();
        EXPECT_EQ(Pixel(277, 21), RGB(231, 92, 82));
        EXPECT_EQ(Pixel(277, 15), kBackground);
    }
    control.SetItemEnabled(0, 0);
    Paint();
    EXPECT_EQ(Pixel(277, 21), RGB(190, 192, 199));

    // Over the marker the lane's name is shown on a band in its colour.
    control.SetItemEnabled(0, 1);
    control.SetItemLane(0, 2);
    control.m_hoveredSlot = 0;
    control.m_laneNameShown = 1;
    Paint();
    EXPECT_EQ(Pixel(1, 15), RGB(10, 20, 250));
}

TEST_F(MultiControlPaint, TallPageScrollsAndShortPagesDoNot)
{
    for (int i = 0; i < 20; ++i)
        control.SetItem(i, L"", 10, 0, 100, CMultiControl::kindSlider, 0);
    control.SetItemCount(20);
    Paint();
    EXPECT_EQ(control.m_contentHeight, 800);
    EXPECT_EQ(control.m_scrollRange, 400 - 800);
    EXPECT_EQ(CRect(control.m_scrollThumb), CRect(288, 0, 300, 16));
    EXPECT_EQ(Pixel(289, 200), RGB(72, 77, 90));
    EXPECT_EQ(Pixel(294, 10),
              RGB(72 + (255 - 72) * 160 / 255, 77 + (255 - 77) * 160 / 255, 90 + (255 - 90) * 160 / 255));

    // At the end of the range the thumb is at the bottom and the rows have moved up.
    control.m_scrollOffset = -400;
    Paint();
    EXPECT_EQ(CRect(control.m_scrollThumb), CRect(288, 384, 300, 400));
    EXPECT_EQ(Slot(0).top, 14 - 400);
    EXPECT_EQ(Slot(19).top, 14 - 400 + 19 * 40);

    // Hot darkens the strip.
    control.m_scrollBarHot = 1;
    Paint();
    EXPECT_EQ(Pixel(289, 200), RGB(72 * 215 / 255, 77 * 215 / 255, 90 * 215 / 255));
    control.m_scrollBarHot = 0;

    // A page that became short loses the bar and the offset.
    control.SetItemCount(3);
    Paint();
    EXPECT_EQ(control.m_scrollRange, 0);
    EXPECT_EQ(control.m_scrollOffset, 0);
    EXPECT_TRUE(::IsRectEmpty(&control.m_scrollThumb));
    EXPECT_EQ(Slot(0).top, 14);
    EXPECT_EQ(Pixel(289, 200), kBackground);
}

TEST_F(MultiControlPaint, EmptyAndTinyControlsPaint)
{
    control.SetItemCount(0);
    Paint();
    EXPECT_EQ(control.m_contentHeight, 0);
    EXPECT_EQ(Pixel(150, 200), kBackground);

    // Shorter than one row, and narrower than the margins.
    for (int kind : {0, 3, 12, 15, 23, 24, 26, 27}) {
        One(L"a|b", 1, 0, 3, kind, 2);
        control.MoveWindow(0, 0, 10, 5);
        Paint();
        SCOPED_TRACE(kind);
        EXPECT_LE(control.m_scrollRange, 0);
        control.MoveWindow(0, 0, kWidth, kHeight);
    }
    // Absent slots take no room and get no rectangle.
    control.RemoveAll();
    control.SetItem(0, L"", 0, 0, 1, CMultiControl::kindAbsent, 0);
    control.SetItem(1, L"", 0, 0, 2, CMultiControl::kindHeader, 0);
    control.SetItemCount(2);
    Paint();
    EXPECT_TRUE(::IsRectEmpty(&control.m_itemRect[0]));
    EXPECT_EQ(Slot(1).top, 2);
}

TEST_F(MultiControlPaint, FileListRowsThumbnailsAndStrip)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const fs::path dir = fs::path(temp) / L"mc-paint-files";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const wchar_t* name : {L"a.bmp", L"b.bmp", L"c.bmp"}) {
        CISImageEx image;
        ASSERT_EQ(image.Create(60, 40, 24), 0u);
        image.Fill(RGB(255, 0, 0));
        ASSERT_EQ(image.SaveFile((dir / name).c_str(), CISImageEx::typeBMP), 0u);
    }
    control.SetCurrentFolder(dir.c_str());
    control.RemoveAll();
    control.SetItem(0, (dir / L"a.bmp").c_str(), 0, 0, 0, CMultiControl::kindFileList, 2);
    control.SetItemCount(1);
    ASSERT_EQ(control.GetItemValue(0), 0);
    Paint();

    // Two rows of 40 over the bar: rectangle, rows, strip and thumb.
    EXPECT_EQ(Slot(0), CRect(0, 2, 285, 102));
    EXPECT_EQ(control.m_contentHeight, 110);
    EXPECT_EQ(control.m_firstPaintedListRow, 0);
    EXPECT_EQ(Pixel(200, 5), RGB(109, 145, 184)); // the chosen file
    EXPECT_EQ(Pixel(200, 50), RGB(203, 207, 218)); // another file
    EXPECT_EQ(Pixel(200, 81), RGB(174, 177, 183)); // its bottom line
    EXPECT_EQ(Pixel(280, 30), RGB(166, 169, 175)); // thumb of 80 x 2 / 3
    EXPECT_EQ(Pixel(280, 70), RGB(82, 89, 99)); // strip below it
    EXPECT_EQ(Pixel(200, 95), RGB(205, 208, 214)); // bottom bar
    // The thumbnail is built, saved beside the image and drawn in its box.
    EXPECT_EQ(Pixel(10, 10), RGB(255, 0, 0));
    EXPECT_TRUE(fs::exists(dir / L"a.bmp.tmb"));
    EXPECT_EQ(Pixel(56, 10), RGB(109, 145, 184));

    // Greyed when not editable.
    control.SetItemEnabled(0, 0);
    Paint();
    EXPECT_EQ(Pixel(10, 10), RGB(108, 111, 117));
    EXPECT_EQ(Pixel(200, 5), RGB(132, 137, 150));

    // With more rows than files there is no strip.
    control.SetItem(0, (dir / L"a.bmp").c_str(), 0, 0, 0, CMultiControl::kindFileList, 5);
    control.SetItemCount(1);
    Paint();
    EXPECT_EQ(Pixel(280, 70), RGB(203, 207, 218));
    fs::remove_all(dir);
}

} // namespace
