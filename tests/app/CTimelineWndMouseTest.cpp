/*
 * Sends mouse messages to a CTimelineWnd and checks its drag state, the frames of the keyframes
 * and the notices its parent receives. The fixture makes a ScrollNoteParent window, a CAnimManager
 * with two tracks and the strip as a child window. Painting fixes the strip's geometry, so a test
 * calls Paint before it turns frames and tracks into points with X, Y or At. Down, Move and Up
 * send one message each and then run the queue, so posted notices have arrived when they return.
 * Take hands over the notices collected so far and empties the list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "app/CTimelineWnd.h"
#include "document/CAnimManager.h"
#include "document/Easing.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ScrollNoteParent.h"

namespace {

using Note = ScrollNote;
using Notes = std::vector<Note>;

constexpr int kWidth = 1000;
constexpr int kHeight = 300;

constexpr const wchar_t* kParentClass = ScrollNoteParent::kClassName;
// References to static members of the parent window class: where it stores the notices, and
// whether a message is being sent at the moment. They are shared by all tests, so SetUp points the
// first at the fixture's own list and TearDown clears it.
auto& s_notes = ScrollNoteParent::notes;
auto& s_inCall = ScrollNoteParent::inCall;

void RegisterParentClass()
{
    ScrollNoteParent::Register();
}

// Replaces the whole key state of this thread, so keys that are not listed count as released. The
// bit 0x80 is the one that marks a key as down.
void SetKeys(std::initializer_list<int> keys)
{
    BYTE state[256] = {};
    for (int key : keys)
        state[key] = 0x80;
    ::SetKeyboardState(state);
}

class StripMouseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterParentClass();
        s_notes = &notes;
        SetKeys({});
        // The real pointer stays off the strip, so that no mouse move of its own joins a drag.
        ::SetCursorPos(kWidth + 200, kHeight + 600);
        parent = ::CreateWindowExW(0, kParentClass, L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
        // Notices go to this window; tests that set it to null expect none.
        manager.ViewWnd = parent;
        strip.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, parent,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(CTimelineWnd::kControlId)));
        strip.SetAnimManager(&manager);
        // Half zoom keeps frames 0 to 55 inside the strip at any menu font.
        strip.m_zoom = 0.5;

        // Alpha: Motion 10 and 20 with Size and Opacity keyframes on 10.
        manager.EnsureTrack(1, L"Alpha", 0);
        manager.SetTrackLane(1, LANE_SIZE, 1);
        manager.SetTrackLane(1, LANE_OPACITY, 1);
        Key(1, 10);
        Key(1, 20);
        Key(1, 10, LANE_SIZE);
        Key(1, 10, LANE_OPACITY);
        // Beta: Motion 5, 30 (hold), 40, 50.
        manager.EnsureTrack(2, L"Beta", 0);
        Key(2, 5);
        // The hold parts the track: a press at 45 takes the segment from 30 to 50, and the
        // keyframe at 5 does not belong to it.
        Key(2, 30)->Easing = EASE_JUMP;
        Key(2, 40);
        Key(2, 50);
    }

    void TearDown() override
    {
        SetKeys({});
        strip.DestroyWindow();
        ::DestroyWindow(parent);
        PumpPending();
        // Cleared only after both windows are destroyed and the queue is empty, since a notice may
        // arrive until then.
        s_notes = nullptr;
    }

    // Adds a keyframe with default values. The result points to the keyframe in the manager's own
    // track, so changing it, as SetUp does with the easing, changes the track.
    CKeyFR* Key(int id, int frame, int lane = LANE_MOTION)
    {
        CKeyFR snapshot;
        return manager.AddKeyframe(frame, id, L"Object", snapshot, lane, 0);
    }

    // The index counts the keyframes of one lane in order from 0, so FrameOf(2, 2) is 40 at the
    // start. A missing track or keyframe gives -1, which is no valid frame.
    int FrameOf(int id, int index, int lane = LANE_MOTION) const
    {
        const CObjectTrack* track = manager.FindTrack(id);
        const CKeyFR* key = track != nullptr ? track->GetKeyframe(index, lane) : nullptr;
        return key != nullptr ? key->Frame : -1;
    }

    // Paints the strip, which fixes its geometry.
    void Paint()
    {
        ::RedrawWindow(strip.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpPending();
        ASSERT_GT(strip.m_rowHeight, 0) << "the paint fixes the geometry";
    }

    // The way back from FrameFromX, giving the x of the frame itself. With the ruler starting at
    // 100, frames 18 pixels wide and first frame 0, frame 2 lies at 136.
    int X(int frame) const
    {
        return strip.m_rcRuler.left + static_cast<int>(std::lround((frame - strip.m_firstFrame) * strip.m_frameWidth));
    }

    // Tracks differ in height with the lanes they show, so the heights of the tracks above are
    // added up. The scroll offset is subtracted because scrolling down moves the blocks up.
    int BlockTop(int track) const
    {
        int offset = 0;
        for (int i = 0; i < track; ++i)
            offset += static_cast<int>(strip.m_trackHeights[i]);
        return strip.m_rcRuler.bottom + offset - strip.m_scrollY;
    }

    // The middle of a lane row of a track.
    int Y(int track, int laneRow = 0) const
    {
        // Row 0 is the Motion lane; on Alpha row 1 is Size.
        return BlockTop(track) + laneRow * strip.m_rowHeight + strip.m_rowHeight / 2;
    }

    CPoint At(int frame, int track, int laneRow = 0) const { return CPoint(X(frame), Y(track, laneRow)); }

    // Mouse messages carry flags for Shift and Ctrl but none for Alt, so VK_MENU adds 0 here. Alt
    // can reach the strip only through the key state that Send sets.
    static WPARAM Flags(std::initializer_list<int> keys)
    {
        WPARAM flags = MK_LBUTTON;
        for (int key : keys)
            flags |= key == VK_SHIFT ? MK_SHIFT : (key == VK_CONTROL ? MK_CONTROL : 0);
        return flags;
    }

    // Gives the keys both as message flags and as key state, and keeps them down until the queue
    // has run, so code reached by a posted message sees them too. The s_inCall mark tells notices
    // sent during the call from posted ones, which arrive in PumpPending; it is the third value of
    // a note.
    void Send(UINT message, CPoint point, std::initializer_list<int> keys = {})
    {
        SetKeys(keys);
        s_inCall = true;
        strip.SendMessage(message, Flags(keys), MAKELPARAM(point.x, point.y));
        s_inCall = false;
        PumpPending();
        SetKeys({});
    }

    void Down(CPoint point, std::initializer_list<int> keys = {}) { Send(WM_LBUTTONDOWN, point, keys); }
    void Move(CPoint point, std::initializer_list<int> keys = {}) { Send(WM_MOUSEMOVE, point, keys); }
    void Up(CPoint point) { Send(WM_LBUTTONUP, point); }

    COLORREF Pixel(int x, int y) const
    {
        const HDC dc = ::GetDC(strip.m_hWnd);
        const COLORREF colour = ::GetPixel(dc, x, y);
        ::ReleaseDC(strip.m_hWnd, dc);
        return colour;
    }

    // Empties the list as well, so each comparison covers only what came since the last Take.
    Notes Take()
    {
        Notes taken = notes;
        notes.clear();
        return taken;
    }

    Notes notes;
    CAnimManager manager;
    HWND parent = nullptr;
    // Declared after manager and therefore destroyed before it, as the strip holds a pointer to
    // the manager.
    CTimelineWnd strip;
};

} // namespace

TEST_F(StripMouseTest, FrameFromXRoundsFromTheRulerAndNeverGoesNegative)
{
    strip.m_rcRuler = {100, 0, 600, 18};
    strip.m_frameWidth = 18;
    // Half a frame is added and the sum is cut towards zero. At 108 the offset 8 / 18 gives 0, at
    // 109 it is 9 / 18 and gives 1. Left of the ruler the cut goes the other way: with first frame
    // 4, x 82 means -1 + 0.5, which cuts to 0 and leaves 4, and x 63 means -2.06 + 0.5, which cuts
    // to -1 and gives 3. Results below 0 become 0.
    const struct
    {
        int first, x, frame;
    } cases[] = {
        {0, 100, 0}, {0, 108, 0}, {0, 109, 1}, {0, 136, 2},   {4, 100, 4},
        {4, 82, 4},  {4, 63, 3},  {0, 97, 0},  {0, -5000, 0}, {2, 40, 0},
    };
    for (const auto& c : cases) {
        strip.m_firstFrame = c.first;
        EXPECT_EQ(c.frame, strip.FrameFromX(c.x)) << c.first << " " << c.x;
    }
    strip.m_frameWidth = 0; // before the first paint
    strip.m_firstFrame = 3;
    // With a width of 0 there is nothing to divide by, so the first frame is the answer for any x.
    EXPECT_EQ(3, strip.FrameFromX(500));
}

TEST_F(StripMouseTest, PressesChooseTheirModeAndNotify)
{
    Paint();
    // The ASSERT inside Paint leaves only Paint, so it is repeated here to stop the test.
    ASSERT_GT(strip.m_rowHeight, 0);
    const int left = strip.m_rcRuler.left;
    // The second number of a note tells what was pressed: 6 a keyframe, 5 a segment, 4 the name
    // column. Ruler and band presses send nothing. The last two rows lie on either side of the
    // border between lanes and names, which is a few pixels left of the ruler.
    const struct
    {
        const char* what;
        CPoint point;
        int mode;
        Notes notes;
    } cases[] = {
        {"ruler", CPoint(X(3), strip.m_rcRuler.bottom / 2), CTimelineWnd::dragRuler, {}},
        {"keyframe", At(40, 1), CTimelineWnd::dragKeys, {{8, 6, false}}},
        {"segment", At(45, 1), CTimelineWnd::dragSegment, {{8, 5, false}}},
        {"empty lane", At(2, 0), CTimelineWnd::dragBand, {}},
        {"3 pixels left of the ruler", CPoint(left - 3, Y(0)), CTimelineWnd::dragBand, {}},
        {"5 pixels left of the ruler", CPoint(left - 5, Y(0)), CTimelineWnd::dragNames, {{8, 4, false}}},
    };
    for (const auto& c : cases) {
        Down(c.point);
        EXPECT_EQ(c.mode, strip.m_dragMode) << c.what;
        EXPECT_EQ(c.notes, Take()) << c.what;
        // The strip holds the capture from press to release, so a drag goes on when the pointer
        // leaves it.
        EXPECT_EQ(strip.m_hWnd, ::GetCapture()) << c.what;
        Up(c.point);
        EXPECT_EQ(c.mode, strip.m_lastDragMode) << c.what;
        EXPECT_EQ(CTimelineWnd::dragNone, strip.m_dragMode) << c.what;
        EXPECT_NE(strip.m_hWnd, ::GetCapture()) << c.what;
        // Drops the notices of the release, which would otherwise be counted for the next row.
        Take();
    }
    // Still 1 after six presses, so this is a mark and not a count.
    EXPECT_EQ(1, manager.TimelineUsed);

    // The press 3 pixels left is a lane press at the first frame.
    Down(CPoint(left - 3, Y(0)));
    EXPECT_EQ(0, strip.m_pressFrame);
    EXPECT_EQ(1, strip.m_currentObject);
    Up(CPoint(left - 3, Y(0)));
    // The segment press takes the segment's bounds, lane and frame.
    Down(At(45, 1));
    EXPECT_EQ(30, strip.m_segStart);
    EXPECT_EQ(50, strip.m_segEnd);
    EXPECT_EQ(45, strip.m_currentFrame);
    // The object is the track's id and the row its index from 0, so Beta is object 2 in row 1.
    EXPECT_EQ(2, strip.m_currentObject);
    EXPECT_EQ(1, strip.m_currentRow);
    Up(At(45, 1));
}

TEST_F(StripMouseTest, RulerAndScrollBarDrags)
{
    for (int id = 10; id < 40; ++id) // rows to scroll through
        Key(id, 1);
    Paint();
    const int y = strip.m_rcRuler.bottom / 2;
    Down(CPoint(X(3), y));
    EXPECT_EQ(3, strip.m_currentFrame);
    EXPECT_TRUE(Take().empty());
    Move(CPoint(X(6), y));
    EXPECT_EQ(6, strip.m_currentFrame);
    Move(CPoint(0, y)); // far left: frame 0, not below
    EXPECT_EQ(0, strip.m_currentFrame);
    Up(CPoint(X(6), y));
    // Each of the two moves sent {5, 7} and the release {8, 1}.
    EXPECT_EQ((Notes{{5, 7, false}, {5, 7, false}, {8, 1, false}}), Take());

    const RECT h = strip.m_rcHScroll;
    const int fh = strip.m_fontHeight;
    // The bar's zero point lies one font height inside its left end, so this press is 40 pixels
    // along the way and the first frame is 40 divided by the scale.
    Down(CPoint(h.left + fh + 40, (h.top + h.bottom) / 2));
    EXPECT_EQ(CTimelineWnd::dragHScroll, strip.m_dragMode);
    EXPECT_EQ(static_cast<int>(40 / strip.m_hScrollScale), strip.m_firstFrame);
    Move(CPoint(h.left, (h.top + h.bottom) / 2));
    EXPECT_EQ(0, strip.m_firstFrame);
    Up(CPoint(h.left, h.top));

    const RECT v = strip.m_rcVScroll;
    Down(CPoint((v.left + v.right) / 2, v.top + fh + 10));
    EXPECT_EQ(CTimelineWnd::dragVScroll, strip.m_dragMode);
    // The vertical bar has the same inset, and two pixels make one row: 10 pixels give row 5.
    EXPECT_EQ(5, strip.m_firstRow);
    Move(CPoint((v.left + v.right) / 2, v.top));
    EXPECT_EQ(0, strip.m_firstRow);
    Up(CPoint(v.left, v.top));
    // Scrolling changes only the view and sends no notices.
    EXPECT_TRUE(Take().empty());
}

TEST_F(StripMouseTest, KeyframeDragNotifiesStepsAndEndsWithTheSentMoveNotice)
{
    Paint();
    Down(At(40, 1));
    EXPECT_EQ(40, strip.m_grabbedFrame);
    EXPECT_EQ(40, strip.m_currentFrame);
    ASSERT_NE(nullptr, strip.m_pClickedKey);
    EXPECT_EQ(strip.m_pClickedKey, strip.m_pCurrentKey);
    Move(At(42, 1));
    Move(At(44, 1));
    Move(CPoint(strip.m_rcRuler.left - 20, Y(1))); // left of the ruler: ignored
    EXPECT_EQ(44, FrameOf(2, 2));
    EXPECT_EQ(1, strip.m_changedInDrag);
    EXPECT_EQ((Notes{{8, 6, false}, {5, 1, false}, {5, 1, false}}), Take());
    // Send would also run the queue. Sending the release by hand shows the order: {8, 20} arrives
    // during the call, and the posted {8, 6} waits until PumpPending.
    s_inCall = true;
    strip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(X(44), Y(1)));
    s_inCall = false;
    EXPECT_EQ((Notes{{8, 20, true}}), Take());
    PumpPending();
    EXPECT_EQ((Notes{{8, 6, false}}), Take());
    EXPECT_EQ(0, strip.m_changedInDrag);
    EXPECT_EQ(0, strip.m_movedCount);

    // A press and release without a move sends no move notice.
    Down(At(44, 1));
    Up(At(44, 1));
    // One note for the press and one for the release; {8, 20} comes only when something has moved.
    EXPECT_EQ((Notes{{8, 6, false}, {8, 6, false}}), Take());
}

TEST_F(StripMouseTest, ModifiersChooseWhichKeyframesMoveAlong)
{
    // A Motion keyframe takes the other lanes at its frame along unless Ctrl is down. A keyframe
    // of another lane moves alone unless Shift is down. The count is the number of keyframes that
    // moved, 3 when all lanes go along.
    const struct
    {
        const char* what;
        int laneRow;
        std::initializer_list<int> keys;
        int motion, size, opacity, count;
    } cases[] = {
        {"Motion plain", 0, {}, 14, 14, 14, 3},       {"Motion Ctrl", 0, {VK_CONTROL}, 14, 10, 10, 1},
        {"Size plain", 1, {}, 10, 14, 10, 1},         {"Size Ctrl", 1, {VK_CONTROL}, 10, 14, 10, 1},
        {"Size Shift", 1, {VK_SHIFT}, 14, 14, 14, 3},
    };
    for (const auto& c : cases) {
        Paint();
        Down(At(10, 0, c.laneRow));
        ASSERT_EQ(CTimelineWnd::dragKeys, strip.m_dragMode) << c.what;
        // The keys go with the move and not with the press, because Shift at the press would build
        // a selection instead.
        Move(At(14, 0, c.laneRow), c.keys);
        EXPECT_EQ(c.motion, FrameOf(1, 0)) << c.what;
        EXPECT_EQ(c.size, FrameOf(1, 0, LANE_SIZE)) << c.what;
        EXPECT_EQ(c.opacity, FrameOf(1, 0, LANE_OPACITY)) << c.what;
        EXPECT_EQ(c.count, strip.m_movedCount) << c.what;
        // Back to the start for the next case, every lane along.
        Move(At(10, 0, c.laneRow), {VK_SHIFT});
        Up(At(10, 0, c.laneRow));
        ASSERT_EQ(10, FrameOf(1, 0)) << c.what;
        ASSERT_EQ(10, FrameOf(1, 0, LANE_SIZE)) << c.what;
        ASSERT_EQ(10, FrameOf(1, 0, LANE_OPACITY)) << c.what;
    }
}

TEST_F(StripMouseTest, ShiftBuildsASelectionThatMovesTogether)
{
    Paint();
    Down(At(10, 0));
    Up(At(10, 0));
    EXPECT_FALSE(strip.HasSelection());
    CKeyFR* first = strip.m_pCurrentKey;
    // The first press selected nothing, but with Shift its keyframe joins the new one, and it
    // comes first in the list.
    Down(At(40, 1), {VK_SHIFT});
    Up(At(40, 1));
    ASSERT_EQ(2, strip.m_selection.GetSize());
    EXPECT_EQ(first, strip.m_selection[0]);
    // Pressing a selected keyframe keeps the selection; the drag moves both.
    Down(At(10, 0));
    EXPECT_EQ(2, strip.m_selection.GetSize());
    Move(At(13, 0));
    Up(At(13, 0));
    EXPECT_EQ(13, FrameOf(1, 0));
    // The grabbed keyframe went from 10 to 13, so the other selected one goes the same 3 frames,
    // from 40 to 43.
    EXPECT_EQ(43, FrameOf(2, 2));
    EXPECT_EQ(10, FrameOf(1, 0, LANE_SIZE)); // not selected
    // Dragging left stops at frame 0.
    Down(At(13, 0));
    Move(CPoint(strip.m_rcRuler.left, Y(0)));
    Up(CPoint(strip.m_rcRuler.left, Y(0)));
    EXPECT_EQ(0, FrameOf(1, 0));
    // FrameOf gives -1 for a missing keyframe, so this also demands that Beta still has four of
    // them.
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(FrameOf(2, i), 0) << i;
    // A press on nothing without Shift clears it; with Shift it stays.
    Down(At(2, 1), {VK_SHIFT});
    Up(At(2, 1));
    EXPECT_TRUE(strip.HasSelection());
    Down(At(2, 1));
    Up(At(2, 1));
    EXPECT_FALSE(strip.HasSelection());
}

TEST_F(StripMouseTest, AltStretchesTheSelectionAroundItsEarliestKeyframe)
{
    // Gamma is the third track, so its points use track index 2 while its id is 3.
    manager.EnsureTrack(3, L"Gamma", 0);
    Key(3, 10);
    Key(3, 20);
    Key(3, 30);
    // Distances from the earliest keyframe, 10, are scaled. Dragging 30 to 50 doubles them: 20
    // becomes 10 + 10 * 2 = 30. Dragging 30 to 20 halves them: 20 becomes 15. The anchor itself
    // has no distance to scale, so dragging it from 10 to 15 shifts all three by 5.
    const struct
    {
        const char* what;
        int grab, to;
        bool alt;
        int stretchMode;
        int frames[3];
        int anchorIsGrab;
    } cases[] = {
        {"stretch with Alt", 30, 50, true, 0, {10, 30, 50}, 0},
        {"rigid when the anchor is grabbed", 10, 15, true, 0, {15, 25, 35}, 1},
        {"stretch mode without Alt", 30, 20, false, 1, {10, 15, 20}, 0},
    };
    for (const auto& c : cases) {
        Paint();
        Down(At(10, 2));
        Up(At(10, 2));
        Down(At(20, 2), {VK_SHIFT});
        Up(At(20, 2));
        Down(At(30, 2), {VK_SHIFT});
        Up(At(30, 2));
        ASSERT_EQ(3, strip.m_selection.GetSize()) << c.what;
        // Set only after the selection is built, so the presses before it are plain ones in every
        // row.
        strip.m_stretchMode = c.stretchMode;
        Down(At(c.grab, 2));
        if (c.alt)
            Move(At(c.to, 2), {VK_MENU});
        else
            Move(At(c.to, 2));
        // This is 1 in the rigid row as well; only m_grabbedIsAnchor tells the two apart.
        EXPECT_EQ(1, strip.m_stretching) << c.what;
        EXPECT_EQ(c.anchorIsGrab ? c.grab : 10, strip.m_anchorFrame) << c.what;
        EXPECT_EQ(c.anchorIsGrab, strip.m_grabbedIsAnchor) << c.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.frames[i], FrameOf(3, i)) << c.what << " " << i;
        Up(At(c.to, 2));
        EXPECT_EQ(0, strip.m_stretching);
        // The release drops the stretch state: -1 means no anchor, and the saved start frames are
        // gone.
        EXPECT_EQ(-1, strip.m_anchorFrame);
        EXPECT_EQ(0, strip.m_savedFrames.GetSize());
        // Back to 10, 20, 30 for the next case.
        strip.ClearSelection();
        strip.m_stretchMode = 0;
        // Written from the last keyframe to the first so that the frames stay in order: 10, 15, 20
        // becomes 10, 15, 30 and then 10, 20, 30.
        for (int i = 2; i >= 0; --i)
            manager.FindTrack(3)->GetKeyframe(i, LANE_MOTION)->Frame = 10 * (i + 1);
    }
}

TEST_F(StripMouseTest, SegmentDragMovesTheSegmentAndItsBounds)
{
    Paint();
    Down(At(45, 1));
    Move(At(47, 1));
    EXPECT_EQ(32, FrameOf(2, 1));
    EXPECT_EQ(42, FrameOf(2, 2));
    EXPECT_EQ(52, FrameOf(2, 3));
    EXPECT_EQ(5, FrameOf(2, 0));
    EXPECT_EQ(32, strip.m_segStart);
    EXPECT_EQ(52, strip.m_segEnd);
    // The press frame follows the pointer, so the next move is measured from 47 and not from 45
    // again.
    EXPECT_EQ(47, strip.m_pressFrame);
    EXPECT_EQ(47, strip.m_currentFrame);
    // Far to the left: every frame stays at 0 or above.
    Move(CPoint(strip.m_rcRuler.left, Y(1)));
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(FrameOf(2, i), 0) << i;
    EXPECT_GE(strip.m_segStart, 0);
    Up(CPoint(strip.m_rcRuler.left, Y(1)));
    // The two moves each send {5, 1}. The release sends {8, 20} during the call, and {8, 8}
    // follows from the queue.
    EXPECT_EQ((Notes{{8, 5, false}, {5, 1, false}, {5, 1, false}, {8, 20, true}, {8, 8, false}}), Take());
}

TEST_F(StripMouseTest, LockedTrackRefusesMovesAndSaysSo)
{
    Paint();
    manager.SetTrackLocked(2, 1);
    const CPoint presses[] = {At(40, 1), At(45, 1)}; // a keyframe, then a segment
    for (const CPoint& press : presses) {
        Down(press);
        Take();
        // Hidden, the strip keeps its message instead of showing it at once.
        strip.ShowWindow(SW_HIDE);
        Move(CPoint(press.x + 3 * static_cast<int>(strip.m_frameWidth), press.y));
        EXPECT_STREQ(L"Timeline Locked", strip.m_message.GetString());
        EXPECT_EQ(30, FrameOf(2, 1));
        EXPECT_EQ(40, FrameOf(2, 2));
        Up(press);
        const Notes n = Take();
        // The note of the press was taken above, so only that of the release may be left; a move
        // that took effect would have added more.
        ASSERT_EQ(1u, n.size());
        EXPECT_EQ(8, n[0].code);
        // Emptied so that the second press has to produce the message itself.
        strip.m_message.Empty();
        strip.ShowWindow(SW_SHOW);
    }
}

TEST_F(StripMouseTest, LockedStripIgnoresTheMouse)
{
    Paint();
    strip.SetLocked(1);
    // Captured beforehand to show that the release lets go of the mouse even while the strip is
    // locked.
    strip.SetCapture();
    Down(CPoint(X(7), strip.m_rcRuler.bottom / 2));
    EXPECT_EQ(CTimelineWnd::dragNone, strip.m_dragMode);
    EXPECT_EQ(0, strip.m_currentFrame);
    Up(CPoint(X(7), 2));
    EXPECT_NE(strip.m_hWnd, ::GetCapture());
    Send(WM_LBUTTONDBLCLK, CPoint(5, Y(0)));
    // The rename editor is a child window of the strip, so no child means that no rename began.
    EXPECT_EQ(nullptr, ::GetWindow(strip.m_hWnd, GW_CHILD));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(0, manager.TimelineUsed);
}

TEST_F(StripMouseTest, SmallFrameWidthStillHitsANearbyKeyframe)
{
    strip.m_zoom = 0.1;
    Paint();
    ASSERT_LT(strip.m_frameWidth, strip.m_markerHalf);
    // The reach of a marker in whole frames: a half marker of 5 pixels over frames 2 pixels wide
    // would reach 2 frames to each side.
    const int tolerance = static_cast<int>(strip.m_markerHalf / strip.m_frameWidth);
    ASSERT_GE(tolerance, 1);
    Down(At(40 + tolerance, 1));
    EXPECT_EQ(CTimelineWnd::dragKeys, strip.m_dragMode);
    // The cursor goes to the keyframe's own frame and not to the frame under the pointer.
    EXPECT_EQ(40, strip.m_currentFrame);
    Up(At(40 + tolerance, 1));
    Down(At(40 + tolerance + 1, 1));
    EXPECT_EQ(nullptr, strip.m_pClickedKey);
    Up(At(40 + tolerance + 1, 1));
}

TEST_F(StripMouseTest, DragHintStateForGroupStartsAndAttachedKeyframes)
{
    manager.EnsureTrack(4, L"Anim.Group", 100);
    CKeyFR* start = Key(4, 10);
    Key(4, 20);
    Paint();
    const struct
    {
        const char* what;
        std::initializer_list<int> keys;
        int clipGrowth;
        bool hint;
    } cases[] = {{"plain", {}, 3, true}, {"Ctrl", {VK_CONTROL}, 0, false}};
    const COLORREF hintColour = RGB(0xF4, 0xF4, 0x9A);
    for (const auto& c : cases) {
        // The same keyframe serves both rows, so growth is measured from its value at the start of
        // each. Its frame is also read afresh for every point.
        const int before = start->ClipOffset;
        Down(At(start->Frame, 2));
        EXPECT_EQ(1, strip.m_groupStartKey) << c.what;
        Move(At(start->Frame + 3, 2), c.keys);
        EXPECT_EQ(1, strip.m_changedInDrag) << c.what;
        EXPECT_EQ(c.clipGrowth, start->ClipOffset - before) << c.what;
        // The corner cell left of the ruler carries the hint while dragging.
        EXPECT_EQ(c.hint, Pixel(1, 1) == hintColour) << c.what;
        Up(At(start->Frame, 2));
        EXPECT_NE(hintColour, Pixel(1, 1)) << c.what;
    }
    // The second keyframe starts no segment.
    Down(At(20, 2));
    EXPECT_EQ(0, strip.m_groupStartKey);
    Up(At(20, 2));
    // A Motion keyframe carrying other lanes reports them in the moved count.
    Down(At(10, 0));
    Move(At(12, 0));
    EXPECT_EQ(0, strip.m_groupStartKey);
    EXPECT_GT(strip.m_movedCount, 1);
    // The keyframe at 10 carries Size and Opacity and starts no group segment, so here the moved
    // count alone brings up the hint.
    EXPECT_EQ(hintColour, Pixel(1, 1));
    Up(At(12, 0));
}

TEST_F(StripMouseTest, DoubleClicksAddKeyframesOnlyAfterBandOrSegmentPresses)
{
    Paint();
    const struct
    {
        const char* what;
        CPoint point;
        Notes notes;
        int frame, lane;
    } cases[] = {
        {"band on the Size row", At(2, 0, 1), {{8, 10, false}}, 2, LANE_SIZE},
        {"band on Motion", At(3, 1), {{8, 10, false}}, 3, LANE_MOTION},
        {"segment", At(45, 1), {{8, 10, false}}, 45, LANE_MOTION},
        {"keyframe", At(40, 1), {}, 40, LANE_MOTION},
    };
    for (const auto& c : cases) {
        // A double click follows an ordinary press and release, and the kind of that press decides
        // what it does. On a keyframe it sends no notice.
        Down(c.point);
        Up(c.point);
        Take();
        Send(WM_LBUTTONDBLCLK, c.point);
        EXPECT_EQ(c.notes, Take()) << c.what;
        EXPECT_EQ(c.frame, strip.m_currentFrame) << c.what;
        EXPECT_EQ(c.lane, strip.m_currentLane) << c.what;
    }
}

TEST_F(StripMouseTest, RenameInPlaceTakesEvenAVeryLongName)
{
    Paint();
    // An x of 5 lies in the name column, left of the ruler.
    const CPoint names(5, Y(1));
    Down(names);
    Up(names);
    EXPECT_EQ((Notes{
                  {8, 4, false},
              }),
              Take());
    EXPECT_EQ(2, strip.m_currentObject);
    Send(WM_LBUTTONDBLCLK, names);
    const HWND edit = ::GetWindow(strip.m_hWnd, GW_CHILD);
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(2, strip.m_renameObject);
    wchar_t text[16] = {};
    ::GetWindowTextW(edit, text, 16);
    EXPECT_STREQ(L"Beta", text);
    RECT rc;
    ::GetWindowRect(edit, &rc);
    ::MapWindowPoints(nullptr, strip.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    // The editor reaches from half a font height to the start of the ruler and begins one pixel
    // below the top of the block. Its rectangle is in screen coordinates until it is mapped to the
    // strip above.
    EXPECT_EQ(strip.m_fontHeight / 2, rc.left);
    EXPECT_EQ(strip.m_rcRuler.left, rc.right);
    EXPECT_EQ(BlockTop(1) + 1, rc.top);
    EXPECT_EQ(strip.m_rowHeight, rc.bottom - rc.top);

    const CString longName(L'n', 5000);
    ::SetWindowTextW(edit, longName);
    ::SendMessageW(edit, WM_KILLFOCUS, 0, 0);
    // Losing the focus ends the rename, and the queue is run before the results are read. The full
    // 5000 characters must arrive uncut.
    PumpPending();
    CString name;
    manager.GetTrackName(2, name);
    EXPECT_EQ(5000, name.GetLength());
    EXPECT_TRUE(name == longName);
    EXPECT_EQ(0, strip.m_renameObject);
    EXPECT_FALSE(::IsWindow(edit));

    // Enter in the editor ends it with the typed name.
    strip.BeginRename(1);
    const HWND second = ::GetWindow(strip.m_hWnd, GW_CHILD);
    ASSERT_NE(nullptr, second);
    ::SetWindowTextW(second, L"Renamed");
    ::PostMessageW(second, WM_KEYDOWN, VK_RETURN, 0);
    PumpPending(true);
    manager.GetTrackName(1, name);
    EXPECT_STREQ(L"Renamed", name.GetString());
    EXPECT_FALSE(::IsWindow(second));

    // Starting a second rename ends the first one with its own track's name.
    strip.BeginRename(1);
    const HWND first = ::GetWindow(strip.m_hWnd, GW_CHILD);
    ASSERT_NE(nullptr, first);
    ::SetWindowTextW(first, L"First");
    // The open editor belongs to track 1, so its text must be stored there before m_renameObject
    // changes to 2; otherwise Beta would receive the name.
    strip.BeginRename(2);
    PumpPending();
    manager.GetTrackName(1, name);
    EXPECT_STREQ(L"First", name.GetString());
    manager.GetTrackName(2, name);
    EXPECT_EQ(5000, name.GetLength());
    EXPECT_EQ(2, strip.m_renameObject);
    const HWND third = ::GetWindow(strip.m_hWnd, GW_CHILD);
    ASSERT_NE(nullptr, third);
    ::PostMessageW(third, WM_KEYDOWN, VK_ESCAPE, 0); // Esc keeps the old name
    PumpPending(true);
    manager.GetTrackName(2, name);
    EXPECT_EQ(5000, name.GetLength());
    EXPECT_FALSE(::IsWindow(third));

    // A stray report renames nothing; no rename without a track.
    strip.SendMessage(0x7F4, 0, reinterpret_cast<LPARAM>(L"Stray"));
    // Esc has ended the last rename, so the report sent above finds none open and must not touch
    // track 2.
    manager.GetTrackName(2, name);
    EXPECT_EQ(5000, name.GetLength());
    strip.BeginRename(99);
    strip.BeginRename(0);
    EXPECT_EQ(nullptr, ::GetWindow(strip.m_hWnd, GW_CHILD));
}

TEST_F(StripMouseTest, RightClickHitTest)
{
    Paint();
    const RECT h = strip.m_rcHScroll;
    const RECT v = strip.m_rcVScroll;
    // The rows build on one another: the two scroll bar rows change nothing and therefore still
    // expect frame 7 from the ruler row. On Beta a click at 32 takes the next keyframe, 40, while
    // at 55 none follows, so the frame stays as clicked and no key is set.
    const struct
    {
        const char* what;
        CPoint point;
        int result;
        Notes notes;
        int frame, lane;
        bool key;
    } cases[] = {
        {"ruler", CPoint(X(7), 2), 5, {{8, 1, false}}, 7, 0, false},
        {"horizontal bar", CPoint(h.left + 5, h.top + 2), 2, {}, 7, 0, false},
        {"vertical bar", CPoint(v.left + 2, v.top + 5), 3, {}, 7, 0, false},
        {"empty stretch takes the next keyframe", At(32, 1), 6, {{8, 5, false}}, 40, LANE_MOTION, true},
        {"Size row", At(3, 0, 1), 6, {{8, 5, false}}, 10, LANE_SIZE, true},
        {"after the last keyframe", At(55, 1), 6, {{8, 5, false}}, 55, 0, false},
    };
    for (const auto& c : cases) {
        // Reset for each row, so that a key found here comes from this call.
        strip.m_pClickedKey = nullptr;
        EXPECT_EQ(c.result, strip.HitTestRightClick(c.point)) << c.what;
        PumpPending();
        EXPECT_EQ(c.notes, Take()) << c.what;
        EXPECT_EQ(c.frame, strip.m_currentFrame) << c.what;
        EXPECT_EQ(c.lane, strip.m_currentLane) << c.what;
        EXPECT_EQ(c.key, strip.m_pClickedKey != nullptr) << c.what;
    }
    manager.ViewWnd = nullptr;
    // Without a view window the result is the same, but no notice is sent.
    EXPECT_EQ(6, strip.HitTestRightClick(At(32, 1)));
    PumpPending();
    EXPECT_TRUE(Take().empty());
}

TEST_F(StripMouseTest, WheelMovesTheCursorOrScrolls)
{
    strip.m_zoom = 0.25;
    Paint();
    // One wheel step covers the frames that one pixel of the bar stands for, at least 1: a scale
    // of 0.4 would give 2. The small zoom makes it more than 1, so it differs from a plain step of
    // one frame.
    const int step = (std::max)(1, static_cast<int>(1 / strip.m_hScrollScale));
    ASSERT_GT(step, 1);
    const CPoint ruler(X(2), 2);
    const CPoint hbar(strip.m_rcHScroll.left + 5, strip.m_rcHScroll.top + 2);
    const CPoint rows = At(2, 0);
    // Only the sign of the turn counts: -30 moves as far as -120, and 45 or 200 is one step back.
    // A turn of 0 is accepted but changes nothing. Every row starts at cursor 5, first frame 10
    // and first row 3.
    const struct
    {
        const char* what;
        CPoint point;
        UINT flags;
        short delta;
        int frame, first, row;
        Notes notes;
    } cases[] = {
        {"ruler towards the user", ruler, 0, -120, 6, 10, 3, {{5, 7, false}}},
        {"ruler away", ruler, 0, 120, 4, 10, 3, {{5, 7, false}}},
        {"ruler, a small turn", ruler, 0, -30, 6, 10, 3, {{5, 7, false}}},
        {"horizontal bar", hbar, 0, -120, 5, 10 + step, 3, {}},
        {"rows with Ctrl", rows, MK_CONTROL, -120, 5, 10 + step, 3, {}},
        {"rows with Ctrl, away", rows, MK_CONTROL, 45, 5, 10 - step, 3, {}},
        {"rows", rows, 0, -120, 5, 10, 4, {}},
        {"rows away", rows, 0, 200, 5, 10, 2, {}},
        {"no turn", rows, 0, 0, 5, 10, 3, {}},
    };
    for (const auto& c : cases) {
        strip.m_currentFrame = 5;
        strip.m_firstFrame = 10;
        strip.m_firstRow = 3;
        // RouteWheel takes screen coordinates, as wheel messages carry them, so the client point
        // is converted first.
        CPoint screen = c.point;
        ::ClientToScreen(strip.m_hWnd, &screen);
        EXPECT_TRUE(strip.RouteWheel(c.flags, c.delta, screen)) << c.what;
        EXPECT_EQ(c.frame, strip.m_currentFrame) << c.what;
        EXPECT_EQ(c.first, strip.m_firstFrame) << c.what;
        EXPECT_EQ(c.row, strip.m_firstRow) << c.what;
        PumpPending();
        EXPECT_EQ(c.notes, Take()) << c.what;
    }
    // Never below 0.
    strip.m_currentFrame = strip.m_firstFrame = strip.m_firstRow = 0;
    CPoint screen = rows;
    ::ClientToScreen(strip.m_hWnd, &screen);
    EXPECT_TRUE(strip.RouteWheel(MK_CONTROL, 120, screen));
    EXPECT_TRUE(strip.RouteWheel(0, 120, screen));
    EXPECT_EQ(0, strip.m_firstFrame);
    EXPECT_EQ(0, strip.m_firstRow);
    // Outside the client, hidden or without a manager the strip declines.
    CPoint outside(kWidth + 50, 5);
    ::ClientToScreen(strip.m_hWnd, &outside);
    EXPECT_FALSE(strip.RouteWheel(0, -120, outside));
    strip.ShowWindow(SW_HIDE);
    EXPECT_FALSE(strip.RouteWheel(0, -120, screen));
    strip.ShowWindow(SW_SHOW);
    strip.SetAnimManager(nullptr);
    EXPECT_FALSE(strip.RouteWheel(0, -120, screen));
    PumpPending();
    EXPECT_TRUE(Take().empty());
}

TEST_F(StripMouseTest, NudgeKeepsTheCursorAtZeroOrAbove)
{
    const struct
    {
        int start, delta, frame;
    } cases[] = {{0, -1, 0}, {4, 1, 5}, {4, -1, 3}, {2, -10, 0}};
    for (const auto& c : cases) {
        strip.m_currentFrame = c.start;
        strip.Nudge(c.delta);
        EXPECT_EQ(c.frame, strip.m_currentFrame);
    }
    PumpPending();
    // Each call sends a notice, even the first, which leaves the cursor at 0.
    EXPECT_EQ(4u, Take().size());
}

TEST_F(StripMouseTest, SelectTrackByObjectScrollsItIntoView)
{
    for (int id = 10; id < 50; ++id) {
        manager.EnsureTrack(id, L"Object", 0);
        Key(id, 1);
    }
    Paint();
    const int index = manager.FindTrackIndex(30);
    int offset = 0;
    for (int i = 0; i < index; ++i)
        offset += static_cast<int>(strip.m_trackHeights[i]);
    strip.SelectTrackByObject(30);
    EXPECT_EQ(index, strip.m_currentRow);
    EXPECT_EQ(30, strip.m_currentObject);
    // The first row counts rows and not tracks, so the pixel offset of the track is divided by the
    // row height.
    EXPECT_EQ((offset + 1) / strip.m_rowHeight, strip.m_firstRow);
    EXPECT_FALSE(strip.EnsureRowVisible()); // now in view

    strip.SelectTrackByObject(999);
    EXPECT_EQ(-1, strip.m_currentRow);
    // For an unknown id only the row is reset to -1; the current object stays at 30.
    EXPECT_EQ(30, strip.m_currentObject);
    EXPECT_FALSE(strip.EnsureRowVisible());

    manager.ViewWnd = nullptr;
    strip.SelectTrackByObject(1);
    // Object 1 exists, but without a view window the call leaves the row as it was.
    EXPECT_EQ(-1, strip.m_currentRow);
}

TEST_F(StripMouseTest, WithoutAManagerOnlyTheCaptureIsTaken)
{
    // Painted while the manager is still set, since the points below need the geometry.
    Paint();
    strip.SetAnimManager(nullptr);
    Down(CPoint(X(4), 2));
    EXPECT_EQ(CTimelineWnd::dragNone, strip.m_dragMode);
    EXPECT_EQ(0, strip.m_currentFrame);
    Move(CPoint(X(6), 2));
    Up(CPoint(X(6), 2));
    EXPECT_NE(strip.m_hWnd, ::GetCapture());
    EXPECT_EQ(6, strip.HitTestRightClick(At(4, 0)));
    Send(WM_LBUTTONDBLCLK, CPoint(5, Y(0)));
    EXPECT_EQ(nullptr, ::GetWindow(strip.m_hWnd, GW_CHILD));
    EXPECT_TRUE(Take().empty());
}
