#include <gtest/gtest.h>

#include "controls/CBlackXYSlider.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

TEST(CBlackXYSliderModelTest, TriangleColorsAtTheCornersAndInside)
{
    struct Case
    {
        int x, y;
        COLORREF expected;
    } cases[] = {
        {0, 255, RGB(255, 0, 0)},     {127, 0, RGB(0, 255, 0)},   {255, 255, RGB(0, 0, 255)},
        {128, 128, RGB(74, 127, 76)}, {-40, 400, RGB(255, 0, 0)}, // clamped into the square
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBlackXYSliderModel::TriangleColor(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(CBlackXYSliderModelTest, StopColorsWeighByDistanceAndAnEleventhStopIsIgnored)
{
    CBlackXYSliderModel model;
    EXPECT_EQ(model.StopColor(10, 10, RGB(1, 2, 3)), RGB(1, 2, 3)); // no stops: the base
    model.AddColorStop(0, 255, RGB(255, 0, 0));
    model.AddColorStop(127, 0, RGB(0, 255, 0));
    model.AddColorStop(255, 255, RGB(0, 0, 255));
    // Distances 0, 284 and 255: weights 284, 0 and 29 of 539.
    EXPECT_EQ(model.StopColor(0, 255, RGB(0, 0, 0)), RGB(134, 0, 13));
    EXPECT_EQ(model.StopColor(0, 255, RGB(16, 17, 250)), RGB(150, 17, 255)); // capped
    for (int i = 0; i < 9; ++i)
        model.AddColorStop(i, i, RGB(9, 9, 9));
    EXPECT_EQ(model.m_arrStopColor.GetSize(), 10);
    EXPECT_EQ(model.m_arrStopX[9], 6);

    // Every stop on the pixel: they share it equally, and the result stays finite.
    CBlackXYSliderModel same;
    same.AddColorStop(50, 50, RGB(255, 0, 0));
    same.AddColorStop(50, 50, RGB(0, 0, 255));
    EXPECT_EQ(same.StopColor(50, 50, RGB(0, 0, 0)), RGB(127, 0, 127));
}

TEST(CBlackXYSliderModelTest, LightFromStraightAheadLightsTheCentre)
{
    // With the point in the middle of an even range the light comes from the front.
    for (BOOL bSphere : {TRUE, FALSE}) {
        CBlackXYSliderModel model;
        model.m_bSphere = bSphere;
        model.m_nXMax = model.m_nYMax = 256;
        model.Render(112, 112);
        ASSERT_EQ(model.m_nPictureWidth, 100);
        ASSERT_EQ(model.m_nPictureHeight, 100);
        ASSERT_NE(model.m_pHeader, nullptr);
        EXPECT_EQ(model.m_pHeader->biBitCount, 32);
        // Diffuse 153 and highlight 179 of 256 over the background; the flat field
        // brightens its top-left checker squares by 5 %.
        EXPECT_EQ(model.PicturePixel(50, 50), bSphere ? RGB(255, 237, 240) : RGB(255, 248, 252)) << bSphere;
        EXPECT_EQ(model.PicturePixel(51, 51), model.PicturePixel(50, 50)); // 2 x 2 blocks
    }

    // Outside the sphere the checkerboard alternates every 10 pixels.
    CBlackXYSliderModel model;
    model.m_clrLight = RGB(0, 0, 0);
    model.m_clrHighlight = RGB(0, 0, 0);
    model.m_clrBackground = RGB(100, 100, 100);
    model.Render(112, 112);
    EXPECT_EQ(model.PicturePixel(0, 0), RGB(105, 105, 105));
    EXPECT_EQ(model.PicturePixel(10, 0), RGB(95, 95, 95));
    EXPECT_EQ(model.PicturePixel(50, 50), RGB(100, 100, 100)); // inside: not checkered
}

TEST(CBlackXYSliderModelTest, ColourModeAndCallbackSetTheLight)
{
    CBlackXYSliderModel model;
    model.m_nColorMode = 1;
    model.m_nX = 0;
    model.m_nY = 255;
    model.Render(40, 40);
    EXPECT_EQ(model.m_clrLight, RGB(255, 0, 0));
    model.m_colorCallback = [](int x, int y) { return RGB(x, y, 7); };
    model.Render(40, 40);
    EXPECT_EQ(model.m_clrLight, RGB(0, 255, 7));
    model.m_bPicture = FALSE; // no picture: nothing is rendered
    model.m_colorCallback = [](int, int) { return RGB(1, 1, 1); };
    model.Render(40, 40);
    EXPECT_EQ(model.m_clrLight, RGB(0, 255, 7));
}

TEST(CBlackXYSliderModelTest, StopTableIsUsedOnlyAtThePictureSize)
{
    CBlackXYSliderModel model;
    model.m_clrLight = RGB(0, 0, 0);
    model.m_clrHighlight = RGB(0, 0, 0);
    model.m_clrBackground = RGB(0, 0, 0);
    model.AddColorStop(0, 0, RGB(200, 0, 0));
    model.AddColorStop(255, 255, RGB(0, 0, 200));
    model.Render(52, 52);
    ASSERT_EQ(model.m_nStopWidth, 40);
    // Row 0, column 0 of the table: at the first stop.
    EXPECT_EQ(model.PicturePixel(0, 0), RGB(210, 0, 0));
    model.m_arrStopColor.RemoveAll();
    model.m_arrStopX.RemoveAll();
    model.m_arrStopY.RemoveAll();
    model.Render(62, 62); // a new size without stops: the background
    EXPECT_EQ(model.m_nStopWidth, 40);
    EXPECT_EQ(model.PicturePixel(0, 0), RGB(0, 0, 0));
}

// A window pad over a placeholder, range 0..256.
class CBlackXYSliderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_placeholder.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(20, 30, 132, 142), &m_host, 77));
        m_pad.m_nXMax = m_pad.m_nYMax = 256;
        ASSERT_TRUE(m_pad.CreateOver(&m_host, &m_placeholder));
        m_pad.SetXY(128, 128);
        m_pad.UpdateWindow();
        TakePosted(WM_HSCROLL);
    }
    std::vector<Notification> Posted() { return TakeNotifications(WM_HSCROLL, m_pad); }
    void Send(UINT message, int x, int y) { m_pad.SendMessage(message, MK_LBUTTON, MAKELPARAM(x, y)); }

    CTestHost m_host;
    CWnd m_placeholder;
    CBlackXYSlider m_pad;
};

TEST_F(CBlackXYSliderTest, SitsOverThePlaceholderAndPaintsItsFrames)
{
    CRect rect;
    m_pad.GetWindowRect(&rect);
    m_host.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(20, 30, 132, 142));
    EXPECT_EQ(m_pad.GetDlgCtrlID(), CBlackXYSlider::kControlId);
    EXPECT_EQ(m_pad.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN),
              DWORD(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    struct Case
    {
        int x, y;
        COLORREF expected;
    } cases[] = {{0, 0, RGB(0, 0, 0)},     {1, 1, RGB(132, 137, 150)}, {3, 3, RGB(120, 126, 136)},
                 {4, 4, RGB(92, 97, 105)}, {5, 5, RGB(0, 0, 0)},       {56, 56, RGB(255, 237, 240)}};
    for (const Case& c : cases)
        EXPECT_EQ(WindowPixel(m_pad, c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(m_pad.m_rcPad, CRect(6, 6, 106, 106));

    // Flat with a cross-hair at the point: X at a quarter, Y at three quarters.
    m_pad.m_bSphere = FALSE;
    m_pad.SetXY(64, 192);
    EXPECT_EQ(WindowPixel(m_pad, 31, 20), RGB(136, 35, 35));
    EXPECT_EQ(WindowPixel(m_pad, 90, 81), RGB(136, 35, 35));
    EXPECT_EQ(WindowPixel(m_pad, 31, 81), RGB(214, 112, 112));
    EXPECT_EQ(WindowPixel(m_pad, 27, 77), RGB(0, 0, 0));
}

TEST_F(CBlackXYSliderTest, DragsRelativelyAndKeepsTheExactValueAtTheLimit)
{
    Send(WM_LBUTTONDOWN, 50, 50);
    EXPECT_EQ(m_pad.m_nX, 128); // pressing does not move the point
    EXPECT_EQ(::GetCapture(), m_pad.m_hWnd);
    struct Step
    {
        int x, y, expectedX, expectedY;
    } steps[] = {
        {75, 50, 192, 128}, // a quarter of the pad: a quarter of the range
        {75, 40, 192, 102}, // 10 pixels up: 25.6
        {275, 40, 256, 102}, // far past the right end
        {250, 40, 192, 102}, // reversing moves at once
        {250, -200, 192, 0},
    };
    for (const Step& s : steps) {
        Send(WM_MOUSEMOVE, s.x, s.y);
        EXPECT_EQ(m_pad.GetX(), s.expectedX) << s.x << "," << s.y;
        EXPECT_EQ(m_pad.m_nY, s.expectedY) << s.x << "," << s.y;
    }
    Send(WM_LBUTTONUP, 250, -200);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBTRACK, 0},
                                                   {TB_THUMBTRACK, 0},
                                                   {TB_THUMBTRACK, 0},
                                                   {TB_THUMBTRACK, 0},
                                                   {TB_THUMBTRACK, 0},
                                                   {TB_ENDTRACK, 0}}));

    // Synchronous pads send instead of posting.
    m_pad.m_bSynchronous = TRUE;
    m_host.m_messages.clear();
    Send(WM_LBUTTONDOWN, 50, 50);
    Send(WM_MOUSEMOVE, 60, 50);
    Send(WM_LBUTTONUP, 60, 50);
    EXPECT_TRUE(Posted().empty());
    const auto sent = m_host.Received(WM_HSCROLL);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].wParam, WPARAM(TB_THUMBTRACK));
    EXPECT_EQ(sent[1].wParam, WPARAM(TB_ENDTRACK));
}

TEST_F(CBlackXYSliderTest, SetXYClampsToTheRange)
{
    m_pad.SetXY(-5, 999);
    EXPECT_EQ(m_pad.GetX(), 0);
    EXPECT_EQ(m_pad.m_nY, 256);
    EXPECT_EQ(m_pad.m_dY, 256.0);
}

} // namespace
