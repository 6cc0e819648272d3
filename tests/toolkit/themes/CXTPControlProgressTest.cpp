/*
 * Tests the progress control and the painters that draw it. The control keeps the range and the
 * position and asks for a redraw when they change; a painter reads both from the control it is
 * given and turns them into a number of filled columns. Painters are also built directly, without
 * an owner, and then need RefreshMetrics before they draw, since that is where they take their
 * standard and style colours.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryArchive.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPProgressPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/themes/CXTPControlProgress.h"
#include "toolkit/themes/CXTPProgressThemeOffice2013.h"
#include "toolkit/themes/CXTPProgressThemeVisualStudio2015.h"

namespace {

// A progress control that counts its redraws.
class CountingProgress : public CXTPControlProgress
{
public:
    // Replaces the base's redraw completely, so m_nRedraws is exactly the number of requests.
    void RedrawProgress() override { m_nRedraws++; }
    int m_nRedraws = 0;
};

} // namespace

TEST(CXTPControlProgressTest, PositionsClampAndOnlyChangesRedraw)
{
    CountingProgress progress;
    // Starting from -1, both values must really be written by GetRange for the checks to pass.
    int nMin = -1;
    int nMax = -1;
    progress.GetRange(nMin, nMax);
    EXPECT_EQ(0, nMin);
    EXPECT_EQ(100, nMax);
    EXPECT_EQ(0, progress.GetPos());

    // 150 is clamped to 100, a change from 0, so one redraw. The second 150 is clamped to the 100
    // already set and asks for none, and -20 becomes 0, the second redraw.
    progress.SetPos(150);
    EXPECT_EQ(100, progress.GetPos());
    EXPECT_EQ(1, progress.m_nRedraws);
    progress.SetPos(150);
    EXPECT_EQ(1, progress.m_nRedraws);
    progress.SetPos(-20);
    EXPECT_EQ(0, progress.GetPos());
    EXPECT_EQ(2, progress.m_nRedraws);

    // These are the default limits, so setting them is no change. Only the new range below brings
    // the count to 3.
    progress.SetRange(0, 100);
    EXPECT_EQ(2, progress.m_nRedraws);
    progress.SetRange(10, 20);
    EXPECT_EQ(3, progress.m_nRedraws);
    progress.GetRange(nMin, nMax);
    EXPECT_EQ(10, nMin);
    EXPECT_EQ(20, nMax);
}

TEST(CXTPControlProgressTest, SizeIsTheWidthAndThePaintersBarHeight)
{
    DAVRegisterThemeClasses();
    CXTPControlProgress progress;
    CXTPProgressPaintManager* pPainter = progress.GetProgressPaintManager();
    ASSERT_NE(nullptr, pPainter);
    EXPECT_EQ(DAVGetDpiHelper()->ScaleY(16), pPainter->m_cyProgress);
    EXPECT_EQ(CSize(DAVGetDpiHelper()->ScaleX(100), pPainter->m_cyProgress), progress.GetSize(nullptr));
    // An explicit size replaces the default and is taken as it is, without DPI scaling.
    progress.SetHeight(7);
    progress.SetWidth(40);
    EXPECT_EQ(CSize(40, 7), progress.GetSize(nullptr));

    // Drawing goes to the painter: full, the inner bar is the highlight.
    progress.SetRect(CRect(0, 0, 40, 16));
    // 100 is the top of the default range, so the bar fills its whole inner width. Column 41 lies
    // outside the 40-pixel control and must stay untouched.
    progress.SetPos(100);
    ThemePicture pic(44, 20);
    progress.Draw(&pic.m_dc);
    EXPECT_EQ(DAVGetColorManager()->GetColor(COLOR_HIGHLIGHT), pic.At(20, 8));
    EXPECT_EQ(kSentinel, pic.At(41, 8));
}

TEST(CXTPControlProgressTest, CopiesCloneAndSavedSettingsKeepTheRange)
{
    CXTPControlProgress source;
    source.SetRange(5, 50);
    source.SetPos(20);
    CXTPControl* pClone = source.Clone();
    // Clone returns the base type, so the class is checked before the static_cast relies on it.
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CXTPControlProgress)));
    auto* pCopy = static_cast<CXTPControlProgress*>(pClone);
    int nMin = 0;
    int nMax = 0;
    pCopy->GetRange(nMin, nMax);
    EXPECT_EQ(5, nMin);
    EXPECT_EQ(50, nMax);
    EXPECT_EQ(20, pCopy->GetPos());
    // The clone was never added to a bar, so the test gives up its reference itself.
    pClone->InternalRelease();

    // Storing and loading go through the same DoPropExchange; the direction of the archive decides
    // whether the values are written or read.
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        source.DoPropExchange(&px);
    });
    // A new control starts with the range 0 to 100 at position 0, so 5, 50 and 20 can only come
    // from the stored bytes.
    CXTPControlProgress loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        loaded.DoPropExchange(&px);
    });
    loaded.GetRange(nMin, nMax);
    EXPECT_EQ(5, nMin);
    EXPECT_EQ(50, nMax);
    EXPECT_EQ(20, loaded.GetPos());
}

// A 104 x 16 bar at (10, 10): its inner 100 columns fill one per percent.
TEST(CXTPControlProgressTest, Office2013BarFillsToThePosition)
{
    struct Case
    {
        int nMin, nMax, nPos;
        int nFilled; // inner columns in the bar colour
    };
    // The range 0 to 200 at 100 fills 100 * 100 / 200 = 50 columns. The empty range 50 to 50 has
    // no width to divide by and must fill nothing.
    const Case cases[] = {{0, 100, 25, 25}, {0, 100, 100, 100}, {0, 100, 0, 0}, {50, 50, 50, 0}, {0, 200, 100, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPos);
        CXTPProgressThemeVisualStudio2015 painter(nullptr);
        painter.RefreshMetrics();
        CXTPControlProgress progress;
        // The border and one pixel of background take columns 10, 11, 112 and 113, which leaves 12
        // to 111 for the bar.
        progress.SetRect(CRect(10, 10, 114, 26));
        progress.SetRange(c.nMin, c.nMax);
        progress.SetPos(c.nPos);
        ThemePicture pic(130, 40);
        painter.DrawProgressBar(&pic.m_dc, &progress);

        EXPECT_EQ(RGB(188, 188, 188), pic.At(10, 10));
        EXPECT_EQ(RGB(188, 188, 188), pic.At(113, 25));
        EXPECT_EQ(RGB(230, 230, 230), pic.At(11, 11));
        EXPECT_EQ(kSentinel, pic.At(9, 10));
        // For 25 columns the last filled one is 12 + 25 - 1 = 36 and the first empty one 37. At 0
        // there is no filled column to sample and at 100 no empty one.
        if (c.nFilled > 0) {
            EXPECT_EQ(RGB(6, 176, 37), pic.At(12 + c.nFilled - 1, 18));
        }
        if (c.nFilled < 100) {
            EXPECT_EQ(RGB(230, 230, 230), pic.At(12 + c.nFilled, 18));
        }
    }
}

// A custom colour wins over the refreshed standard one.
TEST(CXTPControlProgressTest, Office2013CustomBarColourSurvivesRefresh)
{
    CXTPProgressThemeOffice2013 painter(nullptr);
    painter.m_clrBar.SetCustomValue(RGB(200, 10, 10));
    painter.RefreshMetrics();
    CXTPControlProgress progress;
    progress.SetRect(CRect(0, 0, 104, 16));
    progress.SetPos(50);
    ThemePicture pic(110, 20);
    painter.DrawProgressBar(&pic.m_dc, &progress);
    // Half of the 100 inner columns are filled, from 2 to 51, so column 10 is well inside the bar.
    EXPECT_EQ(RGB(200, 10, 10), pic.At(10, 8));
}

// Style values: a colour, "-1" for none (no border) and two numbers for black.
TEST(CXTPControlProgressTest, Office2013ColoursFromTheStyle)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    pImages->LoadIni(L"PROGRESS.TEST.INI");
    const char ini[] = "[CommandBars.ProgressBar]\r\nBar = 10 20 30\r\nBorder = -1\r\nBack = 5 6\r\n";
    // The length leaves out the terminating zero of the array.
    pImages->ParseIniText(ini, sizeof(ini) - 1);
    CXTPProgressThemeOffice2013 painter(nullptr);
    painter.RefreshMetrics();
    // The resource images are shared, so the test's values are replaced before it ends. This comes
    // after RefreshMetrics, where the painter has already taken its colours.
    pImages->LoadIni(L"NO.SUCH.INI");

    CXTPControlProgress progress;
    progress.SetRect(CRect(0, 0, 104, 16));
    progress.SetPos(50);
    ThemePicture pic(110, 20);
    painter.DrawProgressBar(&pic.m_dc, &progress);
    EXPECT_EQ(RGB(10, 20, 30), pic.At(10, 8));
    // Without a border the corner shows the black background, as does column 90, which lies beyond
    // the filled half.
    EXPECT_EQ(RGB(0, 0, 0), pic.At(0, 0));
    EXPECT_EQ(RGB(0, 0, 0), pic.At(90, 8));
}
