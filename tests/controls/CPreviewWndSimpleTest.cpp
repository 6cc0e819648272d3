/*
 * Tests a picture preview that takes over a placeholder's rectangle and draws a picture, mask,
 * captions and progress cells in it. SetImage keeps the pixels and scales only on display, whereas
 * SetSource can resample the picture itself and remembers where it came from. SetMask and
 * ShowAsMask build a composite over a checkerboard from the picture now shown, so a picture has to
 * be set first. Buffers are read with PixelOf in memory rows, and the painted window with
 * WindowPixel in screen rows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/CPreviewWndSimple.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

const COLORREF kDark = RGB(16, 16, 16);
const COLORREF kCell = RGB(82, 108, 181);
const COLORREF kBlinkCell = RGB(84, 44, 97);

// A picture of one colour (B, G, R, A bytes).
void FillPicture(CQuickBitmap& picture, int cx, int cy, COLORREF clr, int alpha = 255)
{
    picture.Create(cx, cy);
    picture.Fill(clr, alpha);
}

COLORREF PixelOf(const CQuickBitmap& picture, int x, int row)
{
    // Pixels are 4 bytes in B, G, R, A order without row padding: in a picture 80 wide, x = 2 of
    // row 1 starts at (80 + 2) * 4 = 328.
    const BYTE* p = picture.GetBits() + (static_cast<size_t>(row) * picture.GetWidth() + x) * 4;
    return RGB(p[2], p[1], p[0]);
}

// A preview over a 511 x 161 placeholder: its area is 510 x 160.
class CPreviewWndSimpleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_placeholder.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 521, 171), &m_host, 55));
        ASSERT_TRUE(m_preview.CreateFromPlaceholder(&m_host, &m_placeholder));
    }
    // Interior point of progress cell e (cells 10.02 pixels apart from x = 5, 8 wide).
    COLORREF Cell(int e) { return WindowPixel(m_preview, static_cast<int>(5 + e * 10.02) + 4, 140); }
    // KillTimer succeeds only if the timer exists, so asking also stops it. Call this only where
    // the blinking is no longer needed.
    BOOL BlinkTimerRuns() { return ::KillTimer(m_preview.m_hWnd, CPreviewWndSimple::timerBlink); }

    // Declared first, so the host is destroyed after the two child window objects.
    CTestHost m_host{600, 300};
    CWnd m_placeholder;
    CPreviewWndSimple m_preview;
};

} // namespace

TEST_F(CPreviewWndSimpleTest, TakesThePlaceholdersRectangleAndLeavesIt)
{
    EXPECT_EQ(m_preview.GetDlgCtrlID(), static_cast<int>(CPreviewWndSimple::kControlId));
    CRect preview, placeholder;
    m_preview.GetWindowRect(&preview);
    m_placeholder.GetWindowRect(&placeholder);
    EXPECT_EQ(preview, placeholder);
    EXPECT_TRUE(m_placeholder.IsWindowVisible());
    EXPECT_EQ(m_preview.m_nAreaWidth, 510);
    EXPECT_EQ(m_preview.m_nAreaHeight, 160);
    EXPECT_EQ(m_preview.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
}

TEST_F(CPreviewWndSimpleTest, SetImageFitsWithoutEnlarging)
{
    struct Case
    {
        int w, h;
        int dw, dh;
    } cases[] = {{50, 20, 50, 20}, {1020, 100, 510, 50}, {100, 400, 40, 160}, {600, 160, 510, 136}};
    for (const Case& c : cases) {
        std::vector<BYTE> pixels(static_cast<size_t>(c.w) * c.h * 4, 100);
        m_preview.SetImage(pixels.data(), c.w, c.h, TRUE);
        // The factor is the smallest of 510 / w, 160 / h and 1. For 600 x 160 that is 0.85, giving
        // 510 x 136; for 100 x 400 it is 0.4, giving 40 x 160. The stored picture keeps its full
        // size, which is why m_dScale stays 1.
        EXPECT_EQ(m_preview.m_nDisplayWidth, c.dw) << c.w << "x" << c.h;
        EXPECT_EQ(m_preview.m_nDisplayHeight, c.dh) << c.w << "x" << c.h;
        EXPECT_TRUE(m_preview.m_bStretched);
        EXPECT_EQ(m_preview.m_shown.GetWidth(), c.w);
        EXPECT_EQ(m_preview.m_dScale, 1.0);
    }
    // 24-bit pixels are R, G, B with the rows the other way round.
    const BYTE rgb[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    m_preview.SetImage(rgb, 2, 2, FALSE);
    // The first source row ends up in memory row 1 of 2. Source rows are tightly packed, 6 bytes
    // each, and alpha is filled in as 255.
    EXPECT_EQ(PixelOf(m_preview.m_shown, 0, 1), RGB(10, 20, 30));
    EXPECT_EQ(PixelOf(m_preview.m_shown, 1, 0), RGB(100, 110, 120));
    EXPECT_EQ(m_preview.m_shown.GetBits()[3], 255);

    // A 50 x 20 green picture shows at its own size, centred, on the dark ground.
    std::vector<BYTE> green(50 * 20 * 4);
    for (size_t i = 0; i < green.size(); i += 4) {
        green[i + 1] = 200;
        green[i + 3] = 255;
    }
    m_preview.SetImage(green.data(), 50, 20, TRUE);
    EXPECT_EQ(WindowPixel(m_preview, 255, 80), RGB(0, 200, 0));
    // Centred on (255, 80), the picture covers x 230 to 279 and y 70 to 89, so this is its corner
    // and the next two samples lie just outside.
    EXPECT_EQ(WindowPixel(m_preview, 255 - 25, 80 - 10), RGB(0, 200, 0));
    EXPECT_EQ(WindowPixel(m_preview, 255 - 26, 80), kDark);
    EXPECT_EQ(WindowPixel(m_preview, 255, 80 + 10), kDark);
}

TEST_F(CPreviewWndSimpleTest, SetSourceFitsWithResamplingOrCopies)
{
    struct Case
    {
        int w, h;
        BOOL resample;
        int sw, sh;
        double scale;
    } cases[] = {
        {100, 20, TRUE, 510, 102, 5.1},
        {100, 400, TRUE, 40, 160, 0.4},
        {100, 20, FALSE, 100, 20, 1.0},
    };
    CQuickBitmap source;
    for (const Case& c : cases) {
        FillPicture(source, c.w, c.h, RGB(0, 0, 255));
        // Progress and captions are set again in each round so that SetSource has old state to
        // clear.
        m_preview.SetProgress(30);
        m_preview.m_strTopCaption = L"Frame";
        m_preview.m_strMiddleCaption = L"Aborting";
        m_preview.SetSource(&source, c.resample);
        EXPECT_EQ(m_preview.m_shown.GetWidth(), c.sw);
        EXPECT_EQ(m_preview.m_shown.GetHeight(), c.sh);
        // Unlike SetImage, resampling may enlarge: 100 x 20 takes the smaller of 510 / 100 = 5.1
        // and 160 / 20 = 8, which gives 510 x 102.
        EXPECT_DOUBLE_EQ(m_preview.m_dScale, c.scale);
        EXPECT_EQ(m_preview.m_pSource, &source);
        EXPECT_EQ(m_preview.m_back.GetWidth(), c.sw);
        EXPECT_EQ(PixelOf(m_preview.m_back, c.sw / 2, c.sh / 2), RGB(0, 0, 255));
        EXPECT_EQ(m_preview.m_nProgress, -1);
        EXPECT_TRUE(m_preview.m_strTopCaption.IsEmpty());
        EXPECT_TRUE(m_preview.m_strMiddleCaption.IsEmpty());
        EXPECT_FALSE(BlinkTimerRuns());
    }
    // A processed picture is resampled into the shown size; the source stays.
    CQuickBitmap result;
    FillPicture(result, 30, 9, RGB(255, 0, 0));
    m_preview.ShowResult(&result);
    EXPECT_EQ(m_preview.m_shown.GetWidth(), 100);
    EXPECT_EQ(PixelOf(m_preview.m_shown, 50, 10), RGB(255, 0, 0));
    EXPECT_EQ(m_preview.m_pSource, &source);

    // Nothing to show empties the picture.
    m_preview.SetSource(nullptr, TRUE);
    EXPECT_FALSE(m_preview.m_shown.IsValid());
    m_preview.ShowResult(&result); // with nothing shown it is a resampled source
    // The 30 x 9 picture grows by 510 / 30 = 17, less than 160 / 9 = 17.8, so the width reaches
    // the area's edge first.
    EXPECT_EQ(m_preview.m_shown.GetWidth(), 510);
    EXPECT_EQ(m_preview.m_pSource, &result);
}

TEST_F(CPreviewWndSimpleTest, MaskCompositesOverTheCheckerboard)
{
    CQuickBitmap8 mask;
    EXPECT_EQ(m_preview.SetMask(&mask, TRUE), 1.0); // nothing shown yet
    CQuickBitmap source;
    FillPicture(source, 80, 80, RGB(255, 0, 0));
    m_preview.SetSource(&source, FALSE);

    // Fully transparent: the checkerboard of 80 / 40 = 2 pixel cells, grey first.
    mask.Create(80, 80);
    EXPECT_EQ(m_preview.SetMask(&mask, TRUE), 0.0);
    ASSERT_TRUE(m_preview.m_composite.IsValid());
    EXPECT_EQ(m_preview.m_pMaskSource, &mask);
    EXPECT_EQ(PixelOf(m_preview.m_composite, 0, 0), RGB(203, 203, 203));
    EXPECT_EQ(PixelOf(m_preview.m_composite, 1, 0), RGB(203, 203, 203));
    EXPECT_EQ(PixelOf(m_preview.m_composite, 2, 0), RGB(254, 254, 254));

    // Opaque rows 0 to 59: the picture, and a measure of 59 / 80.
    std::fill(mask.GetData(), mask.GetData() + 80 * 60, BYTE(255));
    // The measure follows the index of the last opaque row, 59 / 80 = 0.7375, not the covered
    // share of 60 / 80 = 0.75. Passing FALSE skips it and yields 1.0.
    EXPECT_DOUBLE_EQ(m_preview.SetMask(&mask, TRUE), 59.0 / 80.0);
    EXPECT_EQ(m_preview.SetMask(&mask, FALSE), 1.0);
    // Compositing costs one level even under a fully opaque mask, so 255 comes out as 254.
    EXPECT_EQ(PixelOf(m_preview.m_composite, 40, 0), RGB(254, 0, 0));
    // On screen the composite is drawn unscaled and centred; memory row 0 is its bottom.
    EXPECT_EQ(WindowPixel(m_preview, 255 - 40 + 10, 80 - 40 + 79), RGB(254, 0, 0));
    // The composite starts at screen row 40, so this sample is 5 rows below its top, memory row 79
    // - 5 = 74, beyond the opaque rows 0 to 59.
    EXPECT_NE(WindowPixel(m_preview, 255 - 40 + 10, 80 - 40 + 5), RGB(254, 0, 0));

    // A mask of another size is resampled to the picture.
    CQuickBitmap8 small;
    small.Create(40, 40);
    std::fill(small.GetData(), small.GetData() + 40 * 40, BYTE(255));
    m_preview.SetMask(&small, FALSE);
    EXPECT_EQ(m_preview.m_mask.GetWidth(), 80);
    EXPECT_EQ(m_preview.m_mask.GetHeight(), 80);
    EXPECT_EQ(PixelOf(m_preview.m_composite, 79, 79), RGB(254, 0, 0));
}

TEST_F(CPreviewWndSimpleTest, ShowAsMaskLaysTheColourByGreyLevel)
{
    CQuickBitmap source;
    source.Create(80, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 40; ++x)
            std::fill_n(source.GetBits() + (static_cast<size_t>(y) * 80 + x) * 4, 4, BYTE(255));
    }
    m_preview.SetSource(&source, FALSE);
    m_preview.ShowAsMask(RGB(0, 0, 255));
    // The colour fills the whole picture, even where the source was dark; only the mask carries
    // the grey levels.
    EXPECT_EQ(PixelOf(m_preview.m_shown, 60, 5), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(m_preview.m_composite, 10, 5), RGB(0, 0, 254));
    const COLORREF right = PixelOf(m_preview.m_composite, 60, 5);
    // Either tone is accepted, so the test does not depend on which checkerboard cell this pixel
    // falls in.
    EXPECT_TRUE(right == RGB(203, 203, 203) || right == RGB(254, 254, 254));
}

TEST_F(CPreviewWndSimpleTest, ProgressCellsAndTheBlinkTimer)
{
    m_preview.SetProgress(0); // cell 0 is filled at 0, blinking; no timer
    EXPECT_EQ(Cell(0), kBlinkCell);
    EXPECT_EQ(Cell(1), kDark);
    EXPECT_EQ(WindowPixel(m_preview, 15, 140), kCell); // cell 1's frame
    EXPECT_FALSE(BlinkTimerRuns());

    m_preview.SetProgress(50);
    EXPECT_EQ(Cell(24), kCell);
    // Each cell stands for 2 percent, so 50 makes cell 25 the current, blinking one, with solid
    // cells before it and empty ones after.
    EXPECT_EQ(Cell(25), kBlinkCell);
    EXPECT_EQ(Cell(26), kDark);
    // Sending the message runs the timer handler at once, so the blink phase flips without
    // waiting.
    m_preview.SendMessage(WM_TIMER, CPreviewWndSimple::timerBlink);
    EXPECT_EQ(Cell(25), kCell);

    m_preview.m_bAborting = TRUE;
    m_preview.SetProgress(10);
    EXPECT_EQ(Cell(0), RGB(181, 81, 81));
    EXPECT_EQ(Cell(5), RGB(181, 81, 81));
    EXPECT_EQ(Cell(6), kDark);
    m_preview.m_bAborting = FALSE;

    m_preview.SetProgress(40);
    m_preview.SetProgress(-1); // hidden at once; the timer stops itself at its next tick
    EXPECT_EQ(Cell(0), kDark);
    // This tick has to come before the check, since hiding the progress leaves the timer running
    // until the handler next sees it.
    m_preview.SendMessage(WM_TIMER, CPreviewWndSimple::timerBlink);
    EXPECT_FALSE(BlinkTimerRuns());
}

TEST_F(CPreviewWndSimpleTest, BandsBackgroundsAndReset)
{
    m_preview.m_strTopCaption = L"Frame 12";
    m_preview.m_strMiddleCaption = L"Aborting, Stand by ....";
    EXPECT_EQ(WindowPixel(m_preview, 1, 3), RGB(119, 49, 65));
    EXPECT_EQ(WindowPixel(m_preview, 1, 1), kDark);
    // The middle band is centred on row 80 and reaches 8 rows up but not 8 rows down.
    EXPECT_EQ(WindowPixel(m_preview, 1, 80 - 8), RGB(255, 12, 12));
    EXPECT_EQ(WindowPixel(m_preview, 1, 80 + 8), kDark);
    m_preview.m_strMiddleCaption.Empty();
    m_preview.m_bLightBackground = TRUE;
    EXPECT_EQ(WindowPixel(m_preview, 100, 100), RGB(204, 204, 204));

    CQuickBitmap source;
    FillPicture(source, 100, 20, RGB(0, 0, 255));
    m_preview.SetSource(&source, TRUE);
    m_preview.m_strTopCaption = L"Frame";
    m_preview.Reset();
    EXPECT_EQ(m_preview.m_pSource, nullptr);
    EXPECT_TRUE(m_preview.m_strTopCaption.IsEmpty());
    // Reset goes back to the full window size of 511 x 161, one pixel more each way than the 510 x
    // 160 area used for fitting.
    EXPECT_EQ(m_preview.m_shown.GetWidth(), 511);
    EXPECT_EQ(m_preview.m_shown.GetHeight(), 161);
    EXPECT_EQ(m_preview.m_nDisplayWidth, 511);
    EXPECT_FALSE(m_preview.m_bStretched);
    EXPECT_EQ(m_preview.m_dScale, 1.0);
    m_preview.ResetBackBuffer();
    EXPECT_EQ(m_preview.m_back.GetWidth(), 511);
    EXPECT_EQ(PixelOf(m_preview.m_back, 5, 5), RGB(0, 0, 0));
}
