/*
 * Tests the strip of depth cells beside a push-back object: its geometry, mouse handling, painting
 * and placement. The geometry tests call static functions and need no window; the others share a
 * fixture with a shown view, a created strip and an active EFF_XRAY object. Mouse messages go
 * straight to the strip, which follows the cell while it holds the capture and passes it to the
 * object's DropOffset at release. The placement tests change selection, tool or capture in the
 * view and then look at the strip's visibility.
 */
#include <gtest/gtest.h>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CXRAYLayers.h"
#include "view/CZelkoraView.h"

namespace {

// The table agrees with (height - 4) / 6 in whole numbers: 94 gives 90 / 6 = 15, and 9 gives 5 / 6
// = 0. Heights below 4 must give 0 too, not a negative count.
TEST(XRayLayersGeometryTest, CellCountFollowsHeight)
{
    const struct
    {
        int height, cells;
    } cases[] = {{100, 16}, {94, 15}, {10, 1}, {9, 0}, {3, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.cells, CXRAYLayers::CellCountFor(c.height)) << c.height;
}

TEST(XRayLayersGeometryTest, PressPicksCellOrNone)
{
    // Painted cells are 10 x 5 at y 2 + 6i; a gap row belongs to the cell below.
    const struct
    {
        // Columns 2 to 11 hit a cell, 1 and 12 miss. Row 7 is the gap under cell 0 and counts as
        // cell 1. Cell 14 starts at 2 + 6 * 14 = 86 and is 5 rows high, so y 90 is its last
        // painted row.
        int x, y, cell;
    } cases[] = {{5, 2, 0},  {5, 6, 0},  {5, 7, 1},   {5, 12, 1},  {5, 13, 2}, {11, 20, 3}, {2, 94 - 4, 14},
                 {0, 0, -1}, {1, 5, -1}, {12, 5, -1}, {13, 5, -1}, {5, 1, -1}, {5, 93, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.cell, CXRAYLayers::CellAt(CPoint(c.x, c.y), 15)) << c.x << "," << c.y;
    // The point lies in cell 0 of a longer strip, but with a count of 0 there is nothing to hit.
    EXPECT_EQ(-1, CXRAYLayers::CellAt(CPoint(5, 4), 0));
}

// A shown view with its strip and an active push-back object of depth 1.
class XRayLayersTest : public CanvasFixture<>
{
protected:
    XRayLayersTest() : CanvasFixture(400, 300) {}

    void SetUp() override
    {
        ::SetCursorPos(3000, 3000);
        // The strip becomes a child of the view's window, so the view has to be shown first. A
        // failed ASSERT in SetUp keeps the test body from running with a null strip.
        ASSERT_TRUE(Show(400, 300));
        view.CreateXRayStrip();
        ASSERT_NE(nullptr, view.m_xray);
        ASSERT_NE(nullptr, view.m_xray->m_hWnd);
        pushBack = AddRectangle(CRect(50, 40, 150, 140));
        pushBack->DropType = EFF_XRAY;
        pushBack->DropOffset = 1;
        // Set directly and not through SetSelection, which would place and show the strip; the
        // tests start with it hidden.
        view.m_activeObject = pushBack;
    }

    CXRAYLayers& Strip() { return *view.m_xray; }
    void Mouse(UINT message, int x, int y)
    {
        // SendMessage returns only after the strip has handled the message, so results can be
        // checked at once. At release the button is no longer down, hence no MK_LBUTTON.
        Strip().SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    void Click(int x, int y)
    {
        Mouse(WM_LBUTTONDOWN, x, y);
        Mouse(WM_LBUTTONUP, x, y);
    }
    CRect StripRectInView()
    {
        // Moves the strip from screen to view client coordinates, where it can be compared with
        // the object's device rectangle.
        CRect rect;
        Strip().GetWindowRect(&rect);
        view.ScreenToClient(&rect);
        return rect;
    }

    CDrawObject* pushBack = nullptr;
};

TEST_F(XRayLayersTest, CreatedHiddenWithFifteenCells)
{
    EXPECT_FALSE(Strip().IsWindowVisible());
    EXPECT_EQ(view.m_hWnd, ::GetParent(Strip().m_hWnd));
    EXPECT_EQ(CXRAYLayers::kControlId, ::GetDlgCtrlID(Strip().m_hWnd));
    CRect client;
    Strip().GetClientRect(&client);
    EXPECT_EQ(CSize(14, 94), client.Size());
}

TEST_F(XRayLayersTest, ClicksSetDepthAtRelease)
{
    const struct
    {
        // A press that hits no cell sets depth 0; it doesn't leave the old depth.
        int height, x, y, depth;
    } cases[] = {
        {100, 5, 4, 0}, // cell 0
        {100, 5, 7, 1}, // gap row above cell 1
        {100, 5, 13, 2}, // gap row above cell 2
        {100, 5, 94, 15}, // last cell
        {100, 0, 0, 0}, // the frame
        {100, 5, 98, 0}, // below the last cell
        {100, 13, 50, 0}, // right of the cells
        {9, 5, 4, 0}, // a strip with no cells
    };
    for (const auto& c : cases) {
        Strip().ShowAt(1, 10, 20, c.height);
        ASSERT_EQ(CXRAYLayers::CellCountFor(c.height), Strip().m_cellCount);
        // No row expects 7, so an untouched depth can't pass for a result, not even in the rows
        // that expect 0.
        pushBack->DropOffset = 7;
        Click(c.x, c.y);
        EXPECT_EQ(c.depth, pushBack->DropOffset) << c.height << ": " << c.x << "," << c.y;
        // Tracking and capture must end after every click, also after one that hit no cell.
        EXPECT_EQ(0, Strip().m_tracking);
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

TEST_F(XRayLayersTest, DragHighlightsOnTheWayAppliesOnlyAtRelease)
{
    for (const BYTE lensesOff : {BYTE(0), BYTE(1)}) {
        view.m_lensesOff = lensesOff;
        Strip().ShowAt(1, 10, 20, 100);
        pushBack->DropOffset = 9;
        // Set by hand so that the release shows whether it refreshed the picture: the flag is
        // cleared with lenses on and stays 1 with them off.
        pushBack->LensFlareDirty = 1;
        Mouse(WM_LBUTTONDOWN, 5, 4);
        EXPECT_EQ(Strip().m_hWnd, ::GetCapture());
        for (int cell = 1; cell <= 3; ++cell) {
            // Gives y 10, 16 and 22, the middle rows of cells 1, 2 and 3.
            Mouse(WM_MOUSEMOVE, 5, 4 + 6 * cell);
            EXPECT_EQ(cell, Strip().m_selected);
            EXPECT_EQ(9, pushBack->DropOffset);
        }
        // x 30 is beyond the 14 pixel wide strip. A drag that leaves the cells keeps the last one,
        // whereas a press outside them gives 0.
        Mouse(WM_MOUSEMOVE, 30, 4); // outside the cells: keeps cell 3
        EXPECT_EQ(3, Strip().m_selected);
        Mouse(WM_LBUTTONUP, 30, 4);
        EXPECT_EQ(3, pushBack->DropOffset);
        // Lenses Off leaves the push-back picture as it was.
        EXPECT_EQ(lensesOff ? 1 : 0, pushBack->LensFlareDirty) << int(lensesOff);
    }
}

TEST_F(XRayLayersTest, SelectedCellPaintedRed)
{
    Strip().SetSelectedCell(1);
    const CRect client(0, 0, 14, 94);
    CClientDC screen(&view);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
    CBitmap* old = memory.SelectObject(&bitmap);
    Strip().DrawStrip(&memory, client);
    const struct
    {
        int x, y;
        // A COLORREF holds red in its lowest byte, so 0x0000FF is red. With cell 1 selected, cell
        // 0 before it is 0x808080 and the cells after it 0xC0C0C0; 0x404040 is the dark lower edge
        // of a cell.
        COLORREF colour;
    } cases[] = {{0, 0, 0x000000},   {13, 93, 0x000000}, {1, 1, 0xFFFFFF},  {5, 7, 0xFFFFFF},
                 {5, 4, 0x808080},   {5, 10, 0x0000FF},  {5, 16, 0xC0C0C0}, {2, 2, 0xC0C0C0},
                 {11, 12, 0x404040}, {12, 10, 0xFFFFFF}, {5, 88, 0xC0C0C0}, {5, 90, 0x404040}};
    for (const auto& c : cases)
        EXPECT_EQ(c.colour, memory.GetPixel(c.x, c.y)) << c.x << "," << c.y;
    // The bitmap is destroyed before the memory DC, and GDI can't delete a bitmap properly while
    // it is selected, so the old one goes back first.
    memory.SelectObject(old);

    // The window paints the same through its own memory bitmap.
    Strip().ShowAt(1, 10, 20, 94);
    // Makes the window paint now, before its pixels are read back.
    Strip().UpdateWindow();
    CClientDC strip(&Strip());
    EXPECT_EQ(COLORREF(0x0000FF), strip.GetPixel(5, 10));
    EXPECT_EQ(COLORREF(0x808080), strip.GetPixel(5, 4));
}

TEST_F(XRayLayersTest, PlacedBesideTheActivePushBackObject)
{
    view.m_zoomScale = 2.0f;
    // The scale was written directly, so the sizes derived from it have to be brought up to date
    // before the strip is placed.
    view.UpdateZoomSizes();
    view.SetSelection(pushBack);
    EXPECT_EQ(1, Strip().m_selected);
    ASSERT_TRUE(Strip().IsWindowVisible());
    CClientDC dc(&view);
    view.OnPrepareDC(&dc);
    CRect object = pushBack->GetUpdateRect();
    dc.LPtoDP(&object);
    object.NormalizeRect();
    const CRect strip = StripRectInView();
    // The strip starts 5 pixels right of the object and is 14 wide, hence right + 19; it takes the
    // object's height in device pixels, not in canvas units.
    EXPECT_EQ(CRect(object.right + 5, object.top, object.right + 19, object.bottom), strip);
    EXPECT_EQ(CXRAYLayers::CellCountFor(object.Height()), Strip().m_cellCount);
}

TEST_F(XRayLayersTest, HiddenWhenNotAnIdleSelectorOnAPushBackObject)
{
    CDrawObject* plain = AddRectangle(CRect(200, 40, 260, 90));
    const struct
    {
        const char* name;
        ToolMode toolMode;
        int dropType, allow, capture;
        bool shown;
    } cases[] = {
        {"idle selector", ToolMode::Selector, EFF_XRAY, 1, 0, true},
        {"other tool", ToolMode::AddEllipse, EFF_XRAY, 1, 0, false},
        {"not push-back", ToolMode::Selector, 0, 1, 0, false},
        {"not allowed", ToolMode::Selector, EFF_XRAY, 0, 0, false},
        {"dragging", ToolMode::Selector, EFF_XRAY, 1, 1, false},
    };
    for (const auto& c : cases) {
        // Shown before each row, so that a hidden strip must be the work of PlaceXrayStrip.
        Strip().ShowAt(1, 0, 0, 50);
        view.m_toolMode = c.toolMode;
        pushBack->DropType = c.dropType;
        // A capture held by the view stands for a drag in progress; it is released after the call
        // so that the next row starts without one.
        if (c.capture)
            view.SetCapture();
        view.PlaceXrayStrip(c.allow);
        ::ReleaseCapture();
        EXPECT_EQ(c.shown, Strip().IsWindowVisible() != FALSE) << c.name;
    }

    // Selecting another object, the Shape Tool, another tool or a drag hide it too.
    pushBack->DropType = EFF_XRAY;
    // Returns to the selector and selects the push-back object again, so every check below starts
    // from a visible strip.
    const auto showAgain = [&] {
        view.m_toolMode = ToolMode::Selector;
        view.SetSelection(pushBack);
        return Strip().IsWindowVisible() != FALSE;
    };
    ASSERT_TRUE(showAgain());
    view.SetSelection(plain);
    EXPECT_FALSE(Strip().IsWindowVisible());
    ASSERT_TRUE(showAgain());
    view.OnShapeTool();
    EXPECT_FALSE(Strip().IsWindowVisible());
    ASSERT_TRUE(showAgain());
    view.OnAddRectangle(); // a tool command that keeps the selection
    EXPECT_FALSE(Strip().IsWindowVisible());
    ASSERT_TRUE(showAgain());
    view.m_toolMode = ToolMode::AddEllipse;
    // Selecting the same object again is enough to hide the strip once the tool mode has changed.
    view.SetSelection(pushBack);
    EXPECT_FALSE(Strip().IsWindowVisible());
    ASSERT_TRUE(showAgain());
    view.SetCapture();
    // Drawing the handles places the strip anew: hidden while the view has the capture, back again
    // after the release.
    view.DrawHandles(nullptr);
    ::ReleaseCapture();
    EXPECT_FALSE(Strip().IsWindowVisible());
    view.DrawHandles(nullptr);
    EXPECT_TRUE(Strip().IsWindowVisible());
}

TEST_F(XRayLayersTest, DepthBeyondTheStackIsHarmless)
{
    AddRectangle(CRect(60, 50, 120, 120));
    AddRectangle(CRect(70, 60, 130, 130));
    // Moves the push-back object to the end of the list, so that both new rectangles come before
    // it, far fewer than the depth asked for.
    document.Objects.RemoveAt(document.Objects.Find(pushBack));
    document.Objects.AddTail(pushBack);
    pushBack->LensFlareDirty = 1;
    view.OnXrayCellChosen(100000);
    // The depth is stored as given, not cut down to the number of objects, and the picture is
    // still made.
    EXPECT_EQ(100000, pushBack->DropOffset);
    EXPECT_EQ(0, pushBack->LensFlareDirty);
    EXPECT_FALSE(pushBack->Image.IsEmpty());

    // Only a push-back object takes a depth.
    pushBack->DropType = 0;
    view.OnXrayCellChosen(4);
    // The old value shows that the 4 was ignored.
    EXPECT_EQ(100000, pushBack->DropOffset);
}

} // namespace
