/*
 * Runs the tools that draw paths, from the first press to a finished object or a dropped gesture,
 * with mouse, key and command messages sent to a shown canvas. Enter() starts a clean gesture in a
 * mode, Click() and its kin feed points, and the checks read the view's point list, its click
 * points, the mouse capture and the number of objects. Polyline and curve nodes take three records
 * each, handle, node and handle, while the pencils take one for each mouse position. Two notions
 * of capture are kept apart: Captured() asks Windows who has the mouse, and m_captured is set
 * during a drag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "geometry/CBezierItem.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// A shown 400 x 300 canvas; the tools are driven by mouse messages at the
// client points of canvas points.
class PathToolsTest : public CanvasFixture<>
{
protected:
    PathToolsTest() : CanvasFixture(400, 300) {}

    void SetUp() override
    {
        // Keep the real pointer from sending moves of its own.
        ::SetCursorPos(3000, 3000);
        ASSERT_TRUE(Show(400, 300));
    }

    // What the tool-selecting command does: a fresh gesture in the mode.
    void Enter(ToolMode mode)
    {
        // A drag left over from an earlier case is ended while its own mode is still set.
        if (view.m_captured)
            view.EndToolCapture();
        view.m_toolMode = mode;
        view.m_toolSubMode = 0;
        // The list holds pointers to heap items, so each is deleted as it is taken out; clearing
        // the list alone would leak them.
        while (!view.m_pointList.IsEmpty())
            delete view.m_pointList.RemoveHead();
        view.m_clickCount = 0;
        view.m_suppressContextMenu = 0;
    }
    void Click(CPoint point, UINT flags = 0)
    {
        // The pointer arrives before it is pressed, as with a real mouse, so the view sees it
        // hover at the point first. The move carries the caller's flags without the left button.
        Send(WM_MOUSEMOVE, point, flags);
        Send(WM_LBUTTONDOWN, point, flags | MK_LBUTTON);
        Send(WM_LBUTTONUP, point, flags);
    }
    // The second half of a double click, as Windows sends it after a click.
    void DoubleClickAfterClick(CPoint point)
    {
        // Windows sends a double click as down, up, double click, up: this message stands in place
        // of the second down.
        Send(WM_LBUTTONDBLCLK, point, MK_LBUTTON);
        Send(WM_LBUTTONUP, point);
    }
    std::vector<CPoint> Records() const
    {
        std::vector<CPoint> points;
        for (POSITION pos = view.m_pointList.GetHeadPosition(); pos != nullptr;) {
            const CBezierItem* item = view.m_pointList.GetNext(pos);
            points.emplace_back(static_cast<int>(item->m_x), static_cast<int>(item->m_y));
        }
        return points;
    }
    // The client area's pixels, row by row.
    std::vector<COLORREF> Pixels() const
    {
        ::UpdateWindow(view.m_hWnd);
        CRect area;
        ::GetClientRect(view.m_hWnd, &area);
        // The client area is copied into a memory bitmap in one go and read there, which spares a
        // GetPixel call for each pixel.
        const HDC screen = ::GetDC(view.m_hWnd);
        const HDC memory = ::CreateCompatibleDC(screen);
        BITMAPINFO info = {};
        // The negative height makes the bitmap top down, so its first row is the top of the client
        // area, and 32 bits a pixel leave no padding between rows.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), area.Width(), -area.Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        const HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, area.Width(), area.Height(), screen, 0, 0, SRCCOPY);
        ::GdiFlush();
        // GDI may batch its drawing, so the bits are valid only after the flush above. They hold
        // blue in the low byte, unlike a COLORREF, which does no harm while results are compared
        // only with each other.
        const COLORREF* first = static_cast<const COLORREF*>(bits);
        // Copied out while the bitmap still lives: DeleteObject frees the bits, and the bitmap has
        // to be deselected before it can be deleted.
        std::vector<COLORREF> pixels(first, first + area.Width() * area.Height());
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(view.m_hWnd, screen);
        return pixels;
    }
    int Objects() const { return static_cast<int>(document.Objects.GetCount()); }
    // New objects go to the tail of the list, so this is the one the last gesture made.
    const CDrawObject* Last() const { return document.Objects.IsEmpty() ? nullptr : document.Objects.GetTail(); }
    bool Captured() const { return ::GetCapture() == view.m_hWnd; }
};

const CPoint kStart(100, 100);

} // namespace

TEST_F(PathToolsTest, PolylineClickNearItsStartClosesItFartherAddsAPoint)
{
    struct Case
    {
        CPoint offset;
        bool closes;
    };
    // Closing needs both distances to be 3 or less: (3, 3) closes although it is over 4 units away
    // in a straight line, while (3, 4) and (4, 0) add a point.
    const Case cases[] = {{{3, 3}, true}, {{-3, 0}, true}, {{4, 0}, false}, {{0, -4}, false}, {{3, 4}, false}};
    for (const Case& c : cases) {
        Enter(ToolMode::AddPolyline);
        const int before = Objects();
        Click(kStart);
        EXPECT_TRUE(Captured()); // held between clicks, without the drag flag
        EXPECT_EQ(0, view.m_captured);
        Click(CPoint(200, 100));
        Click(CPoint(200, 200));
        const CPoint last = kStart + c.offset;
        Send(WM_MOUSEMOVE, last);
        // The move alone announces the closing, before the button goes down.
        EXPECT_EQ(c.closes ? 1 : 0, view.m_pathClosing) << last.x << "," << last.y;
        Send(WM_LBUTTONDOWN, last, MK_LBUTTON);
        Send(WM_LBUTTONUP, last);
        if (c.closes) {
            EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
            EXPECT_FALSE(Captured());
            ASSERT_EQ(before + 1, Objects());
            EXPECT_TRUE(Last()->IsClosedShape());
            EXPECT_EQ(Last(), view.m_activeObject);
        } else {
            EXPECT_EQ(ToolMode::AddPolyline, view.m_toolMode);
            EXPECT_EQ(before, Objects());
            const std::vector<CPoint> records = Records();
            // Four nodes of three records each; the last node's own point is the middle one of
            // records 9 to 11.
            ASSERT_EQ(12u, records.size());
            EXPECT_EQ(last, records[10]);
        }
    }
}

TEST_F(PathToolsTest, ShiftConstrainsASegmentToTheHorizontalOrVertical)
{
    struct Case
    {
        ToolMode mode;
        // The smaller of the two distances from (100, 100) is dropped: (150, 110) is 50 across and
        // 10 down and becomes (150, 100), while (95, 60) is 5 across and 40 up and becomes (100,
        // 60).
        CPoint mouse, expected;
    };
    const Case cases[] = {
        {ToolMode::AddPolyline, {150, 110}, {150, 100}},
        {ToolMode::AddPolyline, {110, 150}, {100, 150}},
        {ToolMode::AddCurve, {150, 90}, {150, 100}},
        {ToolMode::AddCurve, {95, 60}, {100, 60}},
    };
    for (const Case& c : cases) {
        Enter(c.mode);
        Click(kStart);
        Send(WM_MOUSEMOVE, c.mouse, MK_SHIFT);
        EXPECT_EQ(c.expected, view.m_dragAnchor) << c.mode;
        Send(WM_LBUTTONDOWN, c.mouse, MK_SHIFT | MK_LBUTTON);
        Send(WM_LBUTTONUP, c.mouse, MK_SHIFT);
        const std::vector<CPoint> records = Records();
        ASSERT_EQ(6u, records.size());
        // Records 0 to 2 belong to the first click. The second node's handles lie on the node, so
        // the segment stays straight.
        for (int i = 3; i < 6; ++i)
            EXPECT_EQ(c.expected, records[i]) << c.mode << " record " << i;
        EXPECT_EQ(0, view.m_captured); // a Shift click pulls no handles out
    }
}

TEST_F(PathToolsTest, CurveDragPullsSymmetricHandles)
{
    Enter(ToolMode::AddCurve);
    Send(WM_LBUTTONDOWN, kStart, MK_LBUTTON);
    EXPECT_EQ(1, view.m_captured);
    Send(WM_MOUSEMOVE, CPoint(130, 110), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(130, 110));
    EXPECT_EQ(0, view.m_captured);
    Send(WM_MOUSEMOVE, CPoint(200, 150));
    Send(WM_LBUTTONDOWN, CPoint(200, 150), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(220, 190), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(220, 190));
    // The handle ahead follows the mouse and the one behind is its mirror image: node (100, 100)
    // and mouse (130, 110) give (2 * 100 - 130, 2 * 100 - 110) = (70, 90).
    const std::vector<CPoint> expected = {{70, 90}, {100, 100}, {130, 110}, {180, 110}, {200, 150}, {220, 190}};
    EXPECT_EQ(expected, Records());
    EXPECT_EQ(ToolMode::AddCurve, view.m_toolMode);

    Enter(ToolMode::AddCurve);
    view.SetSmoothHandles(CPoint(5, 5)); // no records: nothing to set
    EXPECT_TRUE(Records().empty());
}

TEST_F(PathToolsTest, DoubleClickOrRightButtonFinishesAnOpenPath)
{
    struct Case
    {
        ToolMode mode;
        bool rightButton;
        int clicks;
    };
    const Case cases[] = {
        {ToolMode::AddCurve, false, 2},   {ToolMode::AddPolyline, false, 2}, {ToolMode::AddCurve, true, 2},
        {ToolMode::AddPolyline, true, 3}, {ToolMode::AddCurve, false, 1},    {ToolMode::AddPolyline, false, 1},
    };
    for (const Case& c : cases) {
        Enter(c.mode);
        const int before = Objects();
        const CPoint points[] = {kStart, {200, 120}, {250, 200}};
        for (int i = 0; i < c.clicks; ++i)
            Click(points[i]);
        if (c.rightButton) {
            Send(WM_MOUSEMOVE, CPoint(300, 250));
            Send(WM_RBUTTONDOWN, CPoint(300, 250), MK_RBUTTON);
        } else {
            DoubleClickAfterClick(points[c.clicks - 1]);
        }
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode) << c.mode;
        EXPECT_FALSE(Captured());
        // Windows asks for a context menu when the right button is released, so the press that
        // ended the path leaves a mark to hold it back.
        EXPECT_EQ(c.rightButton ? 1 : 0, view.m_suppressContextMenu);
        // A double click after one click leaves a single node: no path.
        ASSERT_EQ(before + (c.clicks > 1 ? 1 : 0), Objects()) << c.mode << "/" << c.clicks;
        if (c.clicks > 1) {
            EXPECT_FALSE(Last()->IsClosedShape());
        }
    }
}

TEST_F(PathToolsTest, PencilClosesByTheReleaseButShowsClosingOnlyAfterSixRecords)
{
    struct Case
    {
        ToolMode mode;
        std::vector<CPoint> moves; // the last one near the start, where the release is
        int closingCursor;
    };
    // Four moves and the press make five records, one short of showing the closing; the fifth move
    // in the next path makes it six.
    const std::vector<CPoint> square = {{140, 100}, {140, 140}, {100, 140}, kStart};
    const std::vector<CPoint> longer = {{140, 100}, {140, 140}, {100, 140}, {100, 120}, kStart};
    const std::vector<CPoint> round = {{130, 90},  {160, 100}, {170, 130}, {160, 160},
                                       {130, 170}, {100, 160}, {90, 130},  {102, 102}};
    const Case cases[] = {
        {ToolMode::Pencil, square, 0}, {ToolMode::Pencil, longer, 1}, {ToolMode::SmoothPencil, round, 1}};
    for (const Case& c : cases) {
        Enter(c.mode);
        const int before = Objects();
        Send(WM_LBUTTONDOWN, kStart, MK_LBUTTON);
        for (const CPoint& p : c.moves)
            Send(WM_MOUSEMOVE, p, MK_LBUTTON);
        EXPECT_EQ(c.moves.size() + 1, Records().size());
        EXPECT_EQ(c.closingCursor, view.m_pathClosing) << c.mode << "/" << c.moves.size();
        EXPECT_EQ(c.closingCursor ? 21802 : 153, view.ChooseCursorId());
        // The release is at the last move, on the start or within 3 units of it, so the shape
        // closes even where no closing was shown.
        Send(WM_LBUTTONUP, c.moves.back());
        EXPECT_EQ(0, view.m_pathClosing);
        EXPECT_FALSE(Captured());
        ASSERT_EQ(before + 1, Objects());
        EXPECT_TRUE(Last()->IsClosedShape()) << c.mode;
        EXPECT_EQ(c.mode, view.m_toolMode); // the pencil stays for the next stroke
    }
}

TEST_F(PathToolsTest, PencilReleaseWithinThreeUnitsOfTheStartCloses)
{
    struct Case
    {
        CPoint offset;
        bool closed;
    };
    const Case cases[] = {{{3, 3}, true}, {{-3, -3}, true}, {{4, 0}, false}, {{0, 4}, false}};
    for (const Case& c : cases) {
        Enter(ToolMode::Pencil);
        const int before = Objects();
        Send(WM_LBUTTONDOWN, kStart, MK_LBUTTON);
        // The last move stops 30 units short of the start, so it is the release point alone that
        // decides.
        for (const CPoint p : {CPoint(160, 100), CPoint(160, 160), CPoint(100, 160), CPoint(100, 130)})
            Send(WM_MOUSEMOVE, p, MK_LBUTTON);
        Send(WM_LBUTTONUP, kStart + c.offset);
        ASSERT_EQ(before + 1, Objects());
        EXPECT_EQ(c.closed, Last()->IsClosedShape() != FALSE) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(PathToolsTest, PencilDoubleClickRestartsAndRightButtonEndsTheTool)
{
    Enter(ToolMode::SmoothPencil);
    Send(WM_LBUTTONDOWN, kStart, MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(150, 150), MK_LBUTTON);
    Send(WM_LBUTTONDBLCLK, CPoint(200, 50), MK_LBUTTON);
    // The earlier stroke's records are gone; the new stroke starts at the double click, with the
    // button held.
    EXPECT_EQ(std::vector<CPoint>{CPoint(200, 50)}, Records());
    EXPECT_EQ(CPoint(200, 50), CPoint(view.m_pathStart));
    EXPECT_EQ(1, view.m_captured);
    EXPECT_EQ(ToolMode::SmoothPencil, view.m_toolMode);

    const int before = Objects();
    Send(WM_MOUSEMOVE, CPoint(250, 80), MK_LBUTTON);
    Send(WM_RBUTTONDOWN, CPoint(250, 80), MK_RBUTTON | MK_LBUTTON);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(1, view.m_suppressContextMenu);
    EXPECT_FALSE(Captured());
    // The right button drops the stroke instead of finishing it, unlike in the polyline and curve
    // tools.
    EXPECT_EQ(before, Objects());
}

TEST_F(PathToolsTest, ArrowThirdClickMakesTheLastSegmentHorizontal)
{
    // Above, level with and below the second point at y 100: the third takes its x from the mouse
    // and its y from the second.
    for (const int y : {10, 100, 290}) {
        Enter(ToolMode::AddArrowLine);
        const int before = Objects();
        Click(CPoint(50, 50));
        EXPECT_TRUE(Captured());
        Click(CPoint(200, 100));
        EXPECT_EQ(2, view.m_clickCount);
        Send(WM_MOUSEMOVE, CPoint(300, y), MK_LBUTTON);
        EXPECT_EQ(CPoint(300, 100), view.m_dragAnchor);
        Send(WM_LBUTTONDOWN, CPoint(300, y), MK_LBUTTON);
        Send(WM_LBUTTONUP, CPoint(300, y));
        EXPECT_EQ(CPoint(300, 100), CPoint(view.m_clickPoints[2])) << y;
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_FALSE(Captured());
        ASSERT_EQ(before + 1, Objects());
        EXPECT_EQ(CString(L"Arrow"), Last()->KindName);
    }
}

TEST_F(PathToolsTest, ArrowRightButtonAndDoubleClickFinishTheLine)
{
    struct Case
    {
        bool rightButton;
        int clicks;
        int made;
        CPoint second, third;
    };
    const Case cases[] = {
        {true, 1, 1, {200, 120}, {200, 120}}, // second and third at the right click
        {true, 2, 1, {200, 100}, {300, 100}}, // third at the right click, level with the second
        {false, 2, 1, {200, 100}, {200, 100}}, // third = second
        {false, 1, 0, {0, 0}, {0, 0}}, // one click gives no line
    };
    for (const Case& c : cases) {
        Enter(ToolMode::AddArrowLine);
        // Zeroed so that points left by the previous case can't pass for new ones; the last case
        // expects the second and third to stay untouched.
        view.m_clickPoints[1] = view.m_clickPoints[2] = POINT{0, 0};
        const int before = Objects();
        Click(CPoint(50, 50));
        if (c.clicks > 1)
            Click(CPoint(200, 100));
        if (c.rightButton) {
            // The mouse is at y 120 in both right-button cases. After one click that becomes the y
            // of the second point; after two the third is levelled to 100.
            Send(WM_MOUSEMOVE, CPoint(c.third.x, 120));
            Send(WM_RBUTTONDOWN, CPoint(c.third.x, 120), MK_RBUTTON);
        } else {
            DoubleClickAfterClick(c.clicks > 1 ? CPoint(200, 100) : CPoint(50, 50));
        }
        EXPECT_EQ(c.second, CPoint(view.m_clickPoints[1])) << c.rightButton << "/" << c.clicks;
        EXPECT_EQ(c.third, CPoint(view.m_clickPoints[2])) << c.rightButton << "/" << c.clicks;
        EXPECT_EQ(c.rightButton ? 1 : 0, view.m_suppressContextMenu);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_FALSE(Captured());
        EXPECT_EQ(before + c.made, Objects());
    }
}

TEST_F(PathToolsTest, RubberSegmentFollowsTheMouseAndLeavesNothingBehind)
{
    Enter(ToolMode::AddPolyline);
    Click(kStart);
    const auto pixel = [this](CPoint canvas) {
        // GetPixel works in client coordinates, and the DC is taken and given back on each call so
        // that none is held while the view draws.
        const CPoint client = view.LogicalToDevicePoint(canvas);
        const HDC dc = ::GetDC(view.m_hWnd);
        const COLORREF colour = ::GetPixel(dc, client.x, client.y);
        ::ReleaseDC(view.m_hWnd, dc);
        return colour;
    };
    // Midpoints of the two rubber segments, from (100, 100) to (200, 100) and to (100, 200).
    const CPoint right(150, 100), below(100, 150);
    const COLORREF rightBefore = pixel(right), belowBefore = pixel(below);
    Send(WM_MOUSEMOVE, CPoint(200, 100));
    EXPECT_NE(rightBefore, pixel(right));
    Send(WM_MOUSEMOVE, CPoint(100, 200));
    EXPECT_EQ(rightBefore, pixel(right));
    EXPECT_NE(belowBefore, pixel(below));
    Send(WM_RBUTTONDOWN, CPoint(100, 200), MK_RBUTTON);
    EXPECT_EQ(belowBefore, pixel(below));
}

namespace {

// Ways out of a gesture that holds the mouse.
enum class WayOut {
    EscapeKey,
    EscapeCommand, // the frame's Esc accelerator
    PressOutside, // the menu bar or the palette, seen through the capture
    CaptureTaken,
    CancelMode,
    OtherTool,
};

} // namespace

TEST_F(PathToolsTest, EscapeOrALostMouseDropsTheGestureInProgress)
{
    // Taken before any gesture. The pictures taken in the loops are compared with this one, so a
    // trace left by one run could show up in the following ones as well.
    const std::vector<COLORREF> clean = Pixels();
    // Each gesture is left half done, holding the mouse, its feedback shown.
    const std::pair<ToolMode, std::function<void()>> gestures[] = {
        {ToolMode::AddPolyline,
         [&] {
             Click(kStart);
             Click(CPoint(200, 100));
             Send(WM_MOUSEMOVE, CPoint(200, 200));
         }},
        {ToolMode::AddCurve,
         [&] {
             Click(kStart);
             Send(WM_LBUTTONDOWN, CPoint(200, 100), MK_LBUTTON);
             Send(WM_MOUSEMOVE, CPoint(230, 130), MK_LBUTTON);
         }},
        {ToolMode::AddArrowLine,
         [&] {
             Click(CPoint(50, 50));
             Click(CPoint(200, 100));
             Send(WM_MOUSEMOVE, CPoint(300, 150));
         }},
        {ToolMode::Pencil,
         [&] {
             Send(WM_LBUTTONDOWN, kStart, MK_LBUTTON);
             Send(WM_MOUSEMOVE, CPoint(150, 120), MK_LBUTTON);
             Send(WM_MOUSEMOVE, CPoint(200, 180), MK_LBUTTON);
         }},
        {ToolMode::SmoothPencil,
         [&] {
             Send(WM_LBUTTONDOWN, kStart, MK_LBUTTON);
             Send(WM_MOUSEMOVE, CPoint(150, 120), MK_LBUTTON);
         }},
        {ToolMode::AddRectFrame,
         [&] {
             // The drag leaves the tool still holding the mouse for a second stage, which the move
             // then shows.
             Drag(CPoint(50, 50), CPoint(250, 250));
             Send(WM_MOUSEMOVE, CPoint(200, 200));
         }},
    };
    const WayOut wayOuts[] = {WayOut::EscapeKey,    WayOut::EscapeCommand, WayOut::PressOutside,
                              WayOut::CaptureTaken, WayOut::CancelMode,    WayOut::OtherTool};
    // Never shown: it only has to belong to this thread, so that SetCapture can take the mouse
    // from the view.
    const HWND other = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    for (const auto& [mode, gesture] : gestures) {
        for (const WayOut way : wayOuts) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << static_cast<int>(mode) << ", way out " << static_cast<int>(way));
            Enter(mode);
            const int before = Objects();
            gesture();
            // Without the capture held there would be nothing to take away, and the ways out would
            // prove nothing.
            ASSERT_TRUE(Captured());
            switch (way) {
            case WayOut::EscapeKey:
                view.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
                break;
            case WayOut::EscapeCommand:
                view.SendMessage(WM_COMMAND, ID_TOOL_CANCEL, 0);
                break;
            case WayOut::PressOutside:
                // While the view has the capture it also gets presses outside its client area,
                // with negative coordinates: here 121 to the left and 30 above.
                view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-121, -30));
                break;
            case WayOut::CaptureTaken:
                ::SetCapture(other);
                break;
            case WayOut::CancelMode:
                view.SendMessage(WM_CANCELMODE, 0, 0);
                break;
            case WayOut::OtherTool:
                view.SendMessage(WM_COMMAND, ID_TOOL_RECTANGLE, 0);
                break;
            }
            // Either nobody has the mouse or the other window does; the release that follows
            // clears the second case for the next run.
            EXPECT_NE(view.m_hWnd, ::GetCapture());
            ::ReleaseCapture();
            EXPECT_EQ(0, view.m_captured);
            // Dropping a gesture keeps the tool, except where the way out was to choose another
            // one.
            EXPECT_EQ(way == WayOut::OtherTool ? ToolMode::AddRectangle : mode, view.m_toolMode);
            EXPECT_EQ(before, Objects());
            EXPECT_TRUE(Records().empty());
            EXPECT_EQ(0, view.m_clickCount);
            EXPECT_EQ(0, view.m_pathClosing);
            const std::vector<COLORREF> now = Pixels();
            ASSERT_EQ(clean.size(), now.size());
            int changed = 0;
            for (size_t i = 0; i < now.size(); ++i)
                changed += now[i] != clean[i] ? 1 : 0;
            // Counted first, so a trace gives one failure with its size and not one for each
            // pixel.
            EXPECT_EQ(0, changed) << "pixels of the feedback left on the canvas";
        }
    }
    ::DestroyWindow(other);

    // The tool stays chosen: the next path is drawn as usual.
    Enter(ToolMode::AddPolyline);
    Click(kStart);
    view.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    const int before = Objects();
    // Enter() is not called again here: the clicks have to work on what Esc left behind.
    Click(CPoint(50, 50));
    Click(CPoint(200, 80));
    DoubleClickAfterClick(CPoint(200, 80));
    ASSERT_EQ(before + 1, Objects());
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
}

TEST_F(PathToolsTest, ReturnFinishesAPathInProgressAsADoubleClickWould)
{
    struct Case
    {
        ToolMode mode;
        int clicks;
        int made;
        ToolMode modeAfter;
    };
    const Case cases[] = {
        {ToolMode::AddPolyline, 3, 1, ToolMode::Selector},
        {ToolMode::AddCurve, 2, 1, ToolMode::Selector},
        {ToolMode::AddArrowLine, 2, 1, ToolMode::Selector},
        {ToolMode::AddPolyline, 1, 0, ToolMode::Selector}, // one node makes no path, but the path is over
        {ToolMode::AddPolyline, 0, 0, ToolMode::AddPolyline}, // nothing in progress: nothing happens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", clicks " << c.clicks);
        Enter(c.mode);
        const int before = Objects();
        const CPoint points[] = {kStart, {200, 120}, {250, 200}};
        for (int i = 0; i < c.clicks; ++i)
            Click(points[i]);
        view.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_EQ(before + c.made, Objects());
        EXPECT_EQ(c.modeAfter, view.m_toolMode);
        EXPECT_FALSE(Captured());
        // Only the path tools are asked whether the result is open; the arrow line is checked by
        // count alone.
        if (c.made > 0 && c.mode != ToolMode::AddArrowLine) {
            EXPECT_FALSE(Last()->IsClosedShape());
        }
    }
}
