/*
 * Paints the timeline strip into a memory picture and checks single pixels, pixel counts and the
 * layout fields left behind. A test sets up tracks and keyframes through the manager, writes the
 * strip's state directly into its fields, calls Paint and then compares colours. The position
 * helpers read the strip's current layout, so tests that use them paint first and work out
 * coordinates afterwards. Painting also changes state: it clamps scroll and zoom values, uses up a
 * message and extends a rubber band selection. The label and pen tests at the edges of this need
 * no strip window.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/CSmartPen.h"
#include "app/CTimelineWnd.h"
#include "app/TimelineColors.h"
#include "document/CAnimManager.h"
#include "tests/support/MemoryPicture.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

// The picture and the strip share this size, so client coordinates of the strip are also pixel
// coordinates of the picture.
constexpr int kWidth = 700;
constexpr int kHeight = 400;

using TimelineColors::Darken;
using TimelineColors::Lighten;
using TimelineColors::Web;

const COLORREF kBlack = RGB(0, 0, 0);

// The strip in a hidden parent, with a live window standing in for the
// canvas view; pictures come from WM_PRINTCLIENT into a memory picture.
class CTimelineWndPaint : public testing::Test
{
protected:
    void SetUp() override
    {
        // The thread's key table is cleared because a held Ctrl changes what is painted, as the
        // drag hint test shows.
        BYTE keys[256] = {};
        ::SetKeyboardState(keys);
        // Without WS_VISIBLE the parent stays hidden, and so does the strip inside it, although
        // the strip itself has WS_VISIBLE.
        parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight, nullptr,
                                   nullptr, nullptr, nullptr);
        view = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        manager.ViewWnd = view;
        strip.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, parent,
                       nullptr);
        strip.SetAnimManager(&manager);
        // Frame number labels are the default here, so ruler tests pass 0 as the timecode argument
        // of LabelStep to get the same step.
        strip.m_timecodeLabels = 0;
    }
    void TearDown() override
    {
        // A test may have left Ctrl pressed in the key table; it must not reach the next test.
        BYTE keys[256] = {};
        ::SetKeyboardState(keys);
        // The strip goes before its parent, which would otherwise take the child window down with
        // it. Two tests destroy the view themselves, so the view call here may find a handle that
        // is already dead.
        strip.DestroyWindow();
        ::DestroyWindow(view);
        ::DestroyWindow(parent);
    }

    void Paint()
    {
        // The fill is a colour that no test expects, so a spot the strip failed to paint can't
        // match an expected colour by chance.
        picture.m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(1, 2, 3));
        // SendMessage returns only after the strip has handled the message, so the picture can be
        // read straight away.
        strip.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.m_dc.m_hDC), PRF_CLIENT);
    }
    COLORREF Pixel(int x, int y) const { return picture.Pixel(x, y); }

    // The left edge of the ruler is also the width of the name column; smaller x values lie in the
    // name cells.
    int W() const { return strip.m_rcRuler.left; }
    // Pixel column of a frame, where the centre of its keyframe diamond lies. With the ruler at
    // 100, a first frame of 2 and a frame width of 18, frame 5 gives 3 * 18 + 100 = 154. Fractions
    // are cut off.
    int X(int frame) const
    {
        return static_cast<int>((frame - strip.m_firstFrame) * strip.m_frameWidth + strip.m_rcRuler.left);
    }
    // Takes a track index, not an object id, and needs the track heights of a finished paint. With
    // a ruler bottom of 18, no scrolling, a row height of 18 and a first track of 36, row 0 of
    // track 1 starts at 18 + 1 + 36 = 55. A row one past the last gives the bottom of the track.
    int RowTop(int track, int row) const
    {
        int y = strip.m_rcRuler.bottom - strip.m_scrollY + 1;
        for (int i = 0; i < track; ++i)
            y += static_cast<int>(strip.m_trackHeights[i]);
        return y + row * strip.m_rowHeight;
    }
    int RowMiddle(int track, int row) const { return RowTop(track, row) + strip.m_rowHeight / 2; }
    // Top and bottom (exclusive) of the span bars of a row.
    int BarTop(int y0) const { return y0 + (strip.m_rowHeight - 4) / 2 - (strip.m_rowHeight - 4) / 4 + 2; }
    // With a row height of 18 the halves are 7 and 3, so the bar covers y0 + 6 up to, but not
    // including, y0 + 12.
    int BarBottom(int y0) const { return y0 + (strip.m_rowHeight - 4) / 2 + (strip.m_rowHeight - 4) / 4 + 2; }
    // How many pixels of one colour a column holds between two rows.
    int CountInColumn(int x, int y1, int y2, COLORREF clr) const
    {
        int count = 0;
        for (int y = y1; y < y2; ++y)
            count += Pixel(x, y) == clr ? 1 : 0;
        return count;
    }
    // The right and bottom edges are excluded, so an empty or reversed rectangle counts 0.
    int CountInRect(int x1, int y1, int x2, int y2, COLORREF clr) const
    {
        int count = 0;
        for (int x = x1; x < x2; ++x)
            count += CountInColumn(x, y1, y2, clr);
        return count;
    }

    // The first key for an id creates its track, and tests rely on tracks being in creation order:
    // ids 1, 2, 3 are track indexes 0, 1, 2. Easing is set on the later keyframe of a span and
    // shapes the stretch that leads up to it.
    CKeyFR* Key(int id, int frame, int lane = LANE_MOTION, int easing = 0)
    {
        CKeyFR snapshot;
        CKeyFR* key = manager.AddKeyframe(frame, id, L"Obj", snapshot, lane, 0);
        if (key != nullptr)
            key->Easing = easing;
        return key;
    }
    // Looks up by object id, so Track(3) is the track that RowTop knows as index 2.
    CObjectTrack* Track(int id) { return manager.FindTrack(id); }

    // Declared before the strip and therefore destroyed after it, since the strip is given this
    // object's address.
    CAnimManager manager;
    MemoryPicture picture{kWidth, kHeight};
    HWND parent = nullptr;
    HWND view = nullptr;
    CTimelineWnd strip;
};

} // namespace

TEST_F(CTimelineWndPaint, GeometryComesFromTheMenuFont)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    // Font heights are often negative. A menu height of -12 gives int(-9.6) = -9, so a font of 9
    // and rows of 18.
    const int menu = metrics.lfMenuFont.lfHeight != 0 ? metrics.lfMenuFont.lfHeight : -12;
    const int font = std::max(4, std::abs(static_cast<int>(menu * 0.8)));

    Key(1, 0);
    manager.SetTrackLane(1, LANE_SIZE, 1);
    Key(2, 0);
    // Zoom may only stretch the time axis: with a font of 9 the frame width goes from 18 to 9,
    // while font, rows and markers keep their size.
    for (double zoom : {1.0, 0.5}) {
        strip.m_zoom = zoom;
        Paint();
        EXPECT_EQ(font, strip.m_fontHeight);
        EXPECT_EQ(2 * font, strip.m_rowHeight);
        EXPECT_DOUBLE_EQ(2 * font * zoom, strip.m_frameWidth);
        EXPECT_DOUBLE_EQ(zoom, strip.m_hScrollScale);
        EXPECT_EQ((strip.m_rowHeight - 4) / 2, strip.m_markerHalf);
    }
    const int w = DAVGetDpiHelper()->ScaleX(100);
    EXPECT_EQ(CRect(w, 0, kWidth, 2 * font), CRect(strip.m_rcRuler));
    EXPECT_EQ(CRect(w, kHeight - font, kWidth, kHeight), CRect(strip.m_rcHScroll));
    // The vertical bar fills the gap between the ruler above and the horizontal bar below, so the
    // two bars don't overlap in the corner.
    EXPECT_EQ(CRect(kWidth - font, 2 * font, kWidth, kHeight - font), CRect(strip.m_rcVScroll));
    ASSERT_EQ(2, strip.m_trackHeights.GetSize());
    // The first track has a Motion row and a Size row, the second only its Motion row.
    EXPECT_EQ(static_cast<UINT>(4 * font), strip.m_trackHeights[0]);
    EXPECT_EQ(static_cast<UINT>(2 * font), strip.m_trackHeights[1]);
    EXPECT_EQ(0, strip.m_scrollY);
    // Both tracks fit below the ruler, so there is nothing to scroll to.
    EXPECT_EQ(0, strip.m_maxRow);
}

TEST(CTimelineWndLabels, StepIsAMultipleOfFiveAtLeastFive)
{
    struct Case
    {
        double width;
        int timecode;
        int step;
    };
    // The step is 50 pixels, or 100 for the longer timecode text, divided by the frame width and
    // cut down to a multiple of five: 277 becomes 275. Zero and negative widths fall back to 5.
    const Case cases[] = {
        {18.0, 0, 5}, // int(50 / 18) = 2
        {0.18, 0, 275}, // int(50 / 0.18) = 277
        {18.0, 1, 5}, // int(100 / 18) = 5
        {0.18, 1, 555}, {36.0, 0, 5}, {0.0, 0, 5}, {-3.0, 1, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.step, CTimelineWnd::LabelStep(c.width, c.timecode)) << c.width << " " << c.timecode;
    // 50 / 1e-12 is far beyond the int range; the step must still come out positive and a multiple
    // of five.
    const int tiny = CTimelineWnd::LabelStep(1e-12, 0);
    EXPECT_GT(tiny, 5);
    EXPECT_EQ(0, tiny % 5);
}

TEST(CTimelineWndLabels, TimecodeAndFrameNumbers)
{
    struct Case
    {
        int frame;
        int timecode;
        int rate;
        const wchar_t* text;
    };
    // At 25 frames a second, 1512 is 60 seconds (1500 frames) and 12 frames over. At 30, 1000000
    // is 33333 seconds and 10 frames, which is 9 h 15 min 33 s. Frame 0 carries the caption
    // instead of a number.
    const Case cases[] = {
        {1512, 1, 25, L"00:01:00;12"},   {0, 1, 25, L"Timecode:"},
        {0, 0, 30, L"Frame:"},           {35, 0, 30, L"35"},
        {108005, 1, 30, L"01:00:00;05"}, {1000000, 1, 30, L"09:15:33;10"},
        {45, 1, 0, L"00:00:01;15"}, // a broken rate counts as 30
        {45, 1, -7, L"00:00:01;15"},     {45, 1, 60, L"00:00:00;45"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, CTimelineWnd::FormatRulerLabel(c.frame, c.timecode, c.rate).GetString()) << c.frame;
}

TEST_F(CTimelineWndPaint, NameColumnShowsTracksAndLanes)
{
    Key(1, 20);
    Key(2, 20);
    Key(3, 20);
    manager.SetCanvasLocked(1, 1);
    // The tracks end up with one, two and three rows, so the cases below can tell a track offset
    // from a lane offset.
    manager.SetTrackLane(2, LANE_SIZE, 1);
    manager.SetTrackLane(3, LANE_SIZE, 1);
    manager.SetTrackLane(3, LANE_COLOR, 1);
    // The current row counts tracks, while the lane row counts rows inside that track: this picks
    // the Size lane of object 3.
    strip.m_currentRow = 2;
    strip.m_currentLaneRow = 1;
    Paint();
    const int cell = W() - 3;
    // Frame 12 lies before the keyframes on frame 20, so this column shows the row background and
    // no span bar.
    const int rows = X(12) + 2;
    struct Case
    {
        int x;
        int track;
        int row;
        COLORREF clr;
    };
    const Case cases[] = {
        {cell, 0, 0, Web(0xE9EAEA)}, // even track
        {2, 0, 0, Web(0xFF0000)}, // locked on the canvas
        {rows, 0, 0, Web(0xF6F6F6)},
        {cell, 1, 0, Web(0xE3E4E5)}, // odd track
        {cell, 1, 1, Web(0xDCDCE1)}, // its Size lane
        {rows, 1, 1, Web(0xE7E7E7)},
        {cell, 2, 0, Web(0x419CF9)}, // current track
        {cell, 2, 1, Lighten(Web(0x9D94B6), 30)}, // the current lane's bar
        {3, 2, 1, Web(0x9D94B6)},
        {cell, 2, 2, Web(0xCF9694)},
        {rows, 2, 2, Web(0xC7DAEC)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.clr, Pixel(c.x, RowMiddle(c.track, c.row))) << c.x << " " << c.track << " " << c.row;
    // Tree connector of the current track: down through the first lane row,
    // only to the middle of the last one.
    const int x = strip.m_fontHeight;
    EXPECT_EQ(Web(0x6186AB), Pixel(x, RowTop(2, 1) + 1));
    EXPECT_EQ(Web(0x6186AB), Pixel(x, RowMiddle(2, 2) - 1));
    // The track has rows 0 to 2, so row 3 is its lower edge and this pixel lies in the bottom half
    // of the last lane, below the connector's end.
    EXPECT_NE(Web(0x6186AB), Pixel(x, RowTop(2, 3) - 2));
    // The first row current: a bar over the block, framed name cell.
    strip.m_currentLaneRow = 0;
    Paint();
    EXPECT_EQ(Web(0x55B0FF), Pixel(cell, RowMiddle(2, 0)));
    EXPECT_EQ(Web(0x6186AB), Pixel(3, RowTop(2, 0)));
}

TEST_F(CTimelineWndPaint, DiamondColoursAndEmphasis)
{
    CKeyFR* selected = Key(1, 4);
    Key(1, 10);
    Key(1, 16);
    Key(2, 10);
    CKeyFR* flashing = Key(2, 16);
    Key(3, 4);
    Key(3, 16);
    // Object 3 is track index 2 in the checks below.
    Track(3)->MotionOn = 0;
    strip.m_currentRow = 0;
    strip.m_currentFrame = 10;
    strip.m_selection.Add(selected);
    // The flash state is written directly, without StartFlash, so the picture depends on no timer.
    strip.m_flashKeys.Add(flashing);
    strip.m_flashActive = 1;
    strip.m_flashPhase = 1;
    Paint();
    const int half = strip.m_markerHalf;
    // Beside the centre: the cursor line crosses the keyframes on frame 10.
    auto centre = [&](int track, int frame) { return Pixel(X(frame) + 2, RowTop(track, 0) + 2 + half); };
    // One pixel beyond the left tip of the diamond, at the height of its centre; only emphasised
    // keyframes have a black outline there.
    auto ring = [&](int track, int frame) { return Pixel(X(frame) - half - 1, RowTop(track, 0) + 2 + half); };
    EXPECT_EQ(Web(0xFF6A6A), centre(0, 4)); // selected
    EXPECT_EQ(Web(0xFF6A6A), centre(0, 10)); // on the cursor, current track
    EXPECT_EQ(Web(0x419AF8), centre(0, 16));
    EXPECT_EQ(Web(0x78BEF8), centre(1, 10)); // on the cursor, other track
    EXPECT_EQ(RGB(255, 255, 255), centre(1, 16));
    EXPECT_EQ(Web(0x419AF8), centre(2, 4)); // Motion lane off
    EXPECT_EQ(kBlack, ring(0, 4));
    EXPECT_EQ(kBlack, ring(0, 10));
    EXPECT_NE(kBlack, ring(0, 16));
    EXPECT_NE(kBlack, ring(1, 10));
    EXPECT_TRUE(strip.IsSelected(selected));
    EXPECT_TRUE(strip.IsFlashing(flashing));
    EXPECT_FALSE(strip.IsFlashing(selected));

    // Motion lane off: grey bar with a wavy mark, and a wave in the name cell.
    const int y0 = RowTop(2, 0);
    EXPECT_EQ(Web(0xD1D5DE), Pixel(X(7), BarTop(y0)));
    // The height of a wave differs from column to column, so the test counts its colour in a band
    // three pixels high instead of naming one pixel.
    EXPECT_GT(CountInRect(X(6), y0 + strip.m_rowHeight / 2 - 1, X(8), y0 + strip.m_rowHeight / 2 + 2,
                          Darken(Web(0xD1D5DE), 50)),
              0);
    // Track index 2 is even, so its name cell has the light grey of even tracks, and the wave is a
    // darker shade of it.
    const COLORREF waveInCell = Darken(Web(0xE9EAEA), 50);
    EXPECT_GT(CountInRect(W() - 1 - 4 * strip.m_fontHeight, y0 + strip.m_rowHeight / 2, W() - 1,
                          y0 + strip.m_rowHeight / 2 + 3, waveInCell),
              0);
    // The first keyframe hides the object before it: two thin lines.
    EXPECT_EQ(Web(0x419AF8), Pixel(X(4) - half - 1, RowTop(0, 0) + 3));
    EXPECT_NE(Web(0x419AF8), Pixel(X(4) - half, RowTop(0, 0) + 3));
}

TEST_F(CTimelineWndPaint, SpansShowHoldAndEasing)
{
    struct Case
    {
        int easing;
        bool start;
        bool middle;
        bool end;
    };
    const Case cases[] = {
        {2, true, false, false}, // "Start"
        {3, false, false, true}, // "End"
        {4, true, false, true}, // "Both"
        {100, false, true, true}, // custom: the end mark over the whole length
    };
    const COLORREF clr = Web(0x419AF8);
    const COLORREF mark = Darken(clr, 30);
    for (const Case& c : cases) {
        // Starting from no tracks keeps the new object at index 0 and removes the keyframes of the
        // previous case.
        manager.DeleteAllTracks();
        Key(1, 2);
        Key(1, 14, LANE_MOTION, c.easing);
        Paint();
        const int y0 = RowTop(0, 0);
        const int left = X(2);
        // With the ruler at 100 and a frame width of 18, the span runs from 136 to 352, so the
        // samples fall at 172, 244 and 316. The start mark is sampled near the lower edge of the
        // bar, the others near the upper edge.
        const int d = X(14) - left;
        EXPECT_EQ(c.start ? mark : clr, Pixel(left + d / 6, BarBottom(y0) - 2)) << c.easing;
        EXPECT_EQ(c.middle ? mark : clr, Pixel(left + d / 2, BarTop(y0) + 1)) << c.easing;
        EXPECT_EQ(c.end ? mark : clr, Pixel(left + d - d / 6, BarTop(y0) + 1)) << c.easing;
    }

    // Hold: a thin wave with an end tick, never a bar.
    manager.DeleteAllTracks();
    Key(1, 2);
    Key(1, 14, LANE_MOTION, 1);
    Paint();
    const int y0 = RowTop(0, 0);
    const COLORREF wave = Web(0xD5A8B7);
    const int f = strip.m_rowHeight - 4;
    // The tick stands one full diamond width before the keyframe: with rows of 18, f is 14 and the
    // tick is at X(14) - 14.
    const int right = X(14) - 2 * (f / 2);
    int waved = 0;
    for (int x = X(2) + strip.m_markerHalf + 2; x < right - 1; ++x) {
        // A column may hold no wave pixel at all, but more than two would mean a thick line or a
        // bar. The counter makes sure the wave is really there.
        const int n = CountInColumn(x, y0, y0 + strip.m_rowHeight, wave);
        EXPECT_LE(n, 2) << x;
        EXPECT_EQ(0, CountInColumn(x, y0, y0 + strip.m_rowHeight, clr)) << x;
        waved += n > 0 ? 1 : 0;
    }
    EXPECT_GT(waved, 20);
    // At least seven pixels in one column set the tick apart from the wave.
    EXPECT_GE(CountInColumn(right, y0, y0 + strip.m_rowHeight, wave), 7);
}

TEST_F(CTimelineWndPaint, SizeAndTransformAreJoined)
{
    Key(1, 0);
    manager.SetTrackLane(1, LANE_SIZE, 1);
    manager.SetTrackLane(1, LANE_TRANSFORM, 1);
    Key(1, 2, LANE_TRANSFORM); // also keys the Size lane
    Key(1, 10, LANE_TRANSFORM);
    Paint();
    // Motion is row 0 and Size row 1, so Transform is row 2.
    const int transformTop = RowTop(0, 2);
    // The edge of the Transform row carries a light shade of the Size lane's colour, which joins
    // the two, while the bar inside it has a colour of its own.
    EXPECT_EQ(Lighten(Web(0x9D94B6), 40), Pixel(X(6), transformTop + 1));
    EXPECT_EQ(Web(0xB494B6), Pixel(X(6), BarTop(transformTop) + 1));
}

TEST_F(CTimelineWndPaint, RulerTicksPlayRangeAndCursor)
{
    Key(1, 0);
    // This first paint sets the frame width that LabelStep needs; the range and cursor are then
    // placed on labelled frames.
    Paint();
    const int step = CTimelineWnd::LabelStep(strip.m_frameWidth, 0);
    // Exact, because a label step is a multiple of five. With a step of 5 the small ticks fall on
    // each frame.
    const int minor = step / 5;
    const int h = strip.m_rcRuler.bottom;
    strip.m_currentFrame = 3 * step;
    strip.SetPlayRange(2 * step, 3 * step);
    Paint();
    const COLORREF line = Web(0xA0A0A0);
    // Only ticks at labelled frames reach up this far; the small tick at 2 * step + 4 * minor
    // shows white here.
    const int high = static_cast<int>(0.1 * h) + 1;
    EXPECT_EQ(line, Pixel(X(2 * step), h - 3));
    EXPECT_EQ(line, Pixel(X(2 * step), high));
    EXPECT_EQ(line, Pixel(X(2 * step + 4 * minor), h - 3));
    EXPECT_EQ(RGB(255, 255, 255), Pixel(X(2 * step + 4 * minor), high));
    EXPECT_EQ(Web(0xFF8081), Pixel(X(2 * step) + 3, h - 3));
    // The play range colours just the lower part of the ruler, so the top stays white.
    EXPECT_EQ(RGB(255, 255, 255), Pixel(X(2 * step) + 3, 1));
    EXPECT_EQ(Web(0xFAFAFA), Pixel(W() / 2, h / 2));
    EXPECT_EQ(Web(0xC8C8C8), Pixel(kWidth / 2, kHeight - 2)); // the horizontal scroll bar

    // Cursor: a line with a downward triangle at the top.
    const int x = X(3 * step);
    // The triangle is 8 pixels wide in row 0 (x - 4 to x + 3), 6 in row 1 and 2 in row 3; below
    // that only the line at x remains. The second table checks the pixels just outside.
    const int black[][2] = {{x - 4, 0}, {x + 3, 0}, {x - 3, 1}, {x + 2, 1}, {x - 1, 3}, {x, 3}, {x, kHeight / 2}};
    for (const auto& p : black)
        EXPECT_EQ(kBlack, Pixel(p[0], p[1])) << p[0] - x << "," << p[1];
    const int other[][2] = {{x - 5, 0}, {x + 4, 0}, {x - 2, 3}, {x + 1, 3}, {x - 1, 4}};
    for (const auto& p : other)
        EXPECT_NE(kBlack, Pixel(p[0], p[1])) << p[0] - x << "," << p[1];

    strip.ClearPlayRange();
    EXPECT_EQ(-1, strip.m_playRangeStart);
    EXPECT_EQ(-1, strip.m_playRangeEnd);
    // Without a live view window the range is not taken.
    ::DestroyWindow(view);
    strip.SetPlayRange(1, 4);
    // Still -1 from ClearPlayRange, so the call left the range as it was.
    EXPECT_EQ(-1, strip.m_playRangeEnd);
}

TEST_F(CTimelineWndPaint, StretchAnchorDragHintAndPlaybackMarker)
{
    CKeyFR* early = Key(1, 4);
    CKeyFR* late = Key(1, 12);
    // The later keyframe is added first, so the anchor must be found by frame and not by order of
    // selection.
    strip.m_selection.Add(late);
    strip.m_selection.Add(early);
    strip.m_stretchMode = 1;
    Paint();
    const int h = strip.m_rcRuler.bottom;
    // Without an anchor the earliest selected keyframe anchors the stretch.
    EXPECT_EQ(Web(0xFF0000), Pixel(X(4), kHeight / 2));
    EXPECT_EQ(RGB(255, 255, 255), Pixel(X(4) - 14, 1));
    EXPECT_EQ(kBlack, Pixel(X(4) - 8, 2 + 4)); // the anchor's cross bar

    strip.m_anchorFrame = 4;
    strip.m_stretching = 1;
    // The mouse is three frames to the right of the anchor, so frame 5 lies inside the stretched
    // range from 4 to 7.
    strip.m_mousePoint = {X(4) + 3 * static_cast<int>(strip.m_frameWidth), h / 2};
    strip.m_changedInDrag = 1;
    strip.m_movedCount = 2;
    strip.m_playbackMarker = 20;
    Paint();
    EXPECT_EQ(Web(0xFFF4B3), Pixel(X(5) + 3, h - 3));
    EXPECT_EQ(Web(0xF4F49A), Pixel(2, 2));
    EXPECT_EQ(Web(0xD17878), Pixel(X(20), kHeight / 2));

    // Ctrl held: no hint.
    BYTE keys[256] = {};
    // The high bit marks a key as down.
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    Paint();
    EXPECT_EQ(Web(0xFAFAFA), Pixel(2, 2));
}

TEST_F(CTimelineWndPaint, MessagesShowOnceUnlessLocked)
{
    Key(1, 5);
    const COLORREF border = Web(0x505050);
    // Painting a message also clears it unless the strip is locked, so the second paint shows the
    // plain strip again.
    strip.SetMessageText(L"Switching Scene, Wait...");
    Paint();
    // Searching the whole middle column finds the box border without knowing the height of the
    // box.
    EXPECT_GT(CountInColumn(kWidth / 2, 0, kHeight, border), 0);
    EXPECT_TRUE(strip.m_message.IsEmpty());
    Paint();
    EXPECT_EQ(0, CountInColumn(kWidth / 2, 0, kHeight, border));

    strip.SetLocked(1);
    strip.SetMessageText(L"Editing inside Group");
    // Two passes show that a locked strip keeps both its grey cover and its text.
    for (int i = 0; i < 2; ++i) {
        Paint();
        EXPECT_EQ(Web(0x808080), Pixel(3, 3));
        EXPECT_EQ(Web(0x808080), Pixel(kWidth - 30, kHeight - 3));
        EXPECT_GT(CountInColumn(kWidth / 2, 0, kHeight, border), 0);
        EXPECT_GT(CountInColumn(kWidth / 2, 0, kHeight, Web(0xE6E6E6)), 0);
    }
    EXPECT_STREQ(L"Editing inside Group", strip.m_message.GetString());
    EXPECT_TRUE(strip.IsLocked());
}

TEST_F(CTimelineWndPaint, FlashRunsOverItsTicks)
{
    CKeyFR* key = Key(1, 6);
    strip.m_flashKeys.Add(key);
    strip.StartFlash(5);
    EXPECT_EQ(1, strip.m_flashActive);
    EXPECT_EQ(1, strip.m_flashPhase);
    Paint();
    const int y = RowTop(0, 0) + 2 + strip.m_markerHalf;
    EXPECT_EQ(RGB(255, 255, 255), Pixel(X(6), y));
    // The timer messages are delivered by hand: no waiting.
    const int phases[] = {0, 1, 0, 1, 0};
    for (int tick = 0; tick < 5; ++tick) {
        // The first tick comes from one timer id and the following ones from another; both advance
        // the same tick counter.
        strip.SendMessage(WM_TIMER, tick == 0 ? CTimelineWnd::timerFlash : CTimelineWnd::timerFlashStep, 0);
        EXPECT_EQ(tick + 1, strip.m_flashTick);
        EXPECT_EQ(phases[tick], strip.m_flashPhase) << tick;
        EXPECT_EQ(tick < 4 ? 1 : 0, strip.m_flashActive) << tick;
        Paint();
        EXPECT_EQ(phases[tick] != 0 && tick < 4 ? RGB(255, 255, 255) : Web(0x419AF8), Pixel(X(6), y)) << tick;
    }
    EXPECT_FALSE(strip.IsFlashing(key));
    // Another timer id changes nothing.
    strip.SendMessage(WM_TIMER, 77, 0);
    EXPECT_EQ(5, strip.m_flashTick);

    // Without a manager nothing flashes.
    strip.SetAnimManager(nullptr);
    strip.StartFlash(5);
    EXPECT_EQ(0, strip.m_flashActive);
}

TEST_F(CTimelineWndPaint, ZoomKeepsTheCursorInPlace)
{
    Key(1, 0);
    strip.m_zoom = 0.25;
    strip.m_currentFrame = 100;
    Paint();
    const int before = X(100);
    strip.m_zoom = 1.0;
    // With a font of 9 and the ruler at 100, frame 100 sits at 100 + 100 * 4.5 = 550. At a frame
    // width of 18 it stays there if the first frame becomes 75.
    strip.ZoomAroundCursor();
    Paint();
    EXPECT_GT(strip.m_firstFrame, 0);
    EXPECT_NEAR(before, X(100), strip.m_frameWidth + 1);
    // Zooming out past the start stops at frame 0.
    strip.m_zoom = 0.01;
    // At a frame width of 0.18 the cursor could only stay in place with a first frame far below
    // zero.
    strip.ZoomAroundCursor();
    EXPECT_EQ(0, strip.m_firstFrame);
}

TEST_F(CTimelineWndPaint, RubberBandSelectsWhatItCovers)
{
    CKeyFR* inside = Key(1, 4);
    CKeyFR* outside = Key(1, 12);
    // The first paint supplies the layout for the band's corners; the selection itself is made by
    // the next paint, not by a mouse message.
    Paint();
    const int y0 = RowTop(0, 0);
    strip.m_dragMode = CTimelineWnd::dragBand;
    strip.m_bandStart = {X(4) - 5, y0 + 1};
    strip.m_mousePoint = {X(8), y0 + strip.m_rowHeight - 1};
    Paint();
    EXPECT_TRUE(strip.IsSelected(inside));
    EXPECT_FALSE(strip.IsSelected(outside));
    // BarBottom is exclusive, so this pixel lies just under the bar and shows the band's own
    // colour.
    EXPECT_EQ(Web(0xF7D9A2), Pixel(X(6), BarBottom(y0)));
    // A shrinking band removes nothing.
    strip.m_mousePoint = {X(4) - 2, y0 + strip.m_rowHeight - 1};
    Paint();
    EXPECT_TRUE(strip.IsSelected(inside));
}

TEST_F(CTimelineWndPaint, StateOperations)
{
    CKeyFR* key = Key(1, 3);
    manager.SetTrackLane(1, LANE_COLOR, 1);
    Key(1, 4, LANE_COLOR);
    Key(1, 12, LANE_COLOR);
    strip.m_currentRow = 0;
    strip.m_currentFrame = 7;
    // Frame 7 lies between the colour keyframes 4 and 12, which become the range. From frame 20 no
    // later keyframe follows, so the upper limit 99 closes the range.
    strip.MarkColorSpan(LANE_COLOR, 0, 99);
    EXPECT_EQ(1, strip.m_currentObject);
    EXPECT_EQ(4, strip.m_playRangeStart);
    EXPECT_EQ(12, strip.m_playRangeEnd);
    strip.m_currentFrame = 20;
    strip.MarkColorSpan(LANE_COLOR, 0, 99);
    EXPECT_EQ(12, strip.m_playRangeStart);
    EXPECT_EQ(99, strip.m_playRangeEnd);

    strip.m_selection.Add(key);
    strip.m_pCurrentKey = key;
    // Setting even the same manager drops the selection but keeps the current keyframe; setting
    // null drops that too.
    strip.SetAnimManager(&manager);
    EXPECT_FALSE(strip.HasSelection());
    EXPECT_EQ(key, strip.m_pCurrentKey);
    strip.SetAnimManager(nullptr);
    EXPECT_EQ(nullptr, strip.m_pCurrentKey);

    strip.SetCurrentFrame(-5);
    EXPECT_EQ(0, strip.GetCurrentFrame());

    // False means the message isn't swallowed here and goes on to normal dispatch.
    MSG msg = {strip.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_FALSE(strip.PreTranslateMessage(&msg));
    msg.wParam = VK_ESCAPE;
    EXPECT_FALSE(strip.PreTranslateMessage(&msg));
    EXPECT_EQ(0, strip.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture.m_dc.m_hDC), 0));
}

TEST_F(CTimelineWndPaint, BadInputPaintsSafely)
{
    // Hundreds of tracks, keyframes far away, broken rates and scroll values.
    for (int id = 1; id <= 300; ++id) {
        Key(id, 0);
        // The remainder runs through easing values 0 to 19, beyond the ones the span test draws.
        Key(id, 1000000, LANE_MOTION, id % 20);
    }
    manager.FrameRate = 0;
    strip.m_timecodeLabels = 1;
    strip.m_firstRow = 1000000;
    strip.m_currentFrame = 1000000;
    strip.m_playbackMarker = 999999;
    strip.m_currentRow = 299;
    Paint();
    EXPECT_EQ(300, strip.m_trackHeights.GetSize());
    EXPECT_GE(strip.m_scrollY, 0);
    EXPECT_EQ(strip.m_maxRow, strip.m_firstRow);
    // With rows of 18 about 20 tracks fit, so the last possible first row is near 280. Painting
    // pulls the huge first row back to it.
    EXPECT_GT(strip.m_maxRow, 250);

    strip.m_zoom = 0.0;
    strip.m_firstFrame = 999990;
    Paint();
    // Painting raises a zero zoom to 0.01, which keeps the frame width above zero.
    EXPECT_DOUBLE_EQ(0.01, strip.m_zoom);
    strip.ZoomAroundCursor();
    EXPECT_GE(strip.m_firstFrame, 0);

    // A strip too small to hold one row.
    manager.FrameRate = 60;
    // Smaller than a single row and narrower than the name column; the scroll values must not turn
    // negative.
    strip.MoveWindow(0, 0, 40, 6);
    Paint();
    EXPECT_GE(strip.m_scrollY, 0);
    EXPECT_GE(strip.m_firstRow, 0);
    strip.MoveWindow(0, 0, 0, 0);
    Paint();
    SUCCEED();
}

TEST_F(CTimelineWndPaint, WithoutAViewWindowOnlyTheFrameIsPainted)
{
    Key(1, 6);
    ::DestroyWindow(view);
    Paint();
    // The keyframe exists, yet no track is laid out, while the ruler and row height are still set
    // and usable below.
    EXPECT_EQ(0, strip.m_trackHeights.GetSize());
    EXPECT_EQ(Web(0xE5E5E5), Pixel(X(6), strip.m_rcRuler.bottom + 3 + strip.m_rowHeight / 2));
    EXPECT_EQ(Web(0xCBCCCC), Pixel(W() / 2, kHeight / 2));
}

TEST(CSmartPen, SelectsAtOnceAndLeavesTheBlackPen)
{
    MemoryPicture picture(10, 10);
    // Kept outside the block so the handle can be examined after the pen object is gone.
    HGDIOBJ hPen = nullptr;
    {
        CSmartPen pen(&picture.m_dc, PS_SOLID, 1, RGB(0, 200, 0));
        hPen = pen.GetPen()->m_hObject;
        EXPECT_EQ(hPen, ::GetCurrentObject(picture.m_dc.m_hDC, OBJ_PEN));
        picture.m_dc.MoveTo(0, 5);
        // LineTo leaves out its end point, so x = 10 fills the whole width of the picture.
        picture.m_dc.LineTo(10, 5);
    }
    EXPECT_EQ(RGB(0, 200, 0), picture.Pixel(4, 5));
    // The destructor selects the stock black pen before the pen is deleted; GDI doesn't delete a
    // pen that is still selected.
    EXPECT_EQ(::GetStockObject(BLACK_PEN), ::GetCurrentObject(picture.m_dc.m_hDC, OBJ_PEN));
    // GetObjectType returns 0 for a handle that is no longer valid, which shows the pen was
    // deleted.
    EXPECT_EQ(0u, ::GetObjectType(hPen));
}
