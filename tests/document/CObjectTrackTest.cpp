/*
 * Exercises CObjectTrack: finding keyframes and segments, adding and changing them, moving them
 * without collisions, and storing the track. PutKeys fills a lane with given frames directly,
 * which allows unsorted, equal or negative frames as a loaded file may contain; Frames reads the
 * lane back for comparison. Lanes share a frame axis, so many edits on one lane also have to be
 * checked on the others. An easing of EASE_JUMP marks a break, and the segment, clip and split
 * tests all rest on that.
 */
#include <gtest/gtest.h>

#include <climits>

#include "document/CObjectTrack.h"
#include "document/Easing.h"
#include "tests/document/TrackTestSupport.h"
#include "tests/geometry/ArchiveBytes.h"

using Ints = std::vector<int>;

TEST(CObjectTrackLookup, FindsByFrameAsTheTimelineExpects)
{
    CObjectTrack track;
    // Equal frames appear only in loaded files; the later keyframe wins.
    PutKeys(track, LANE_MOTION, {-4, 5, 10, 10, 20});
    // Keyframes are told apart by pointer, since the two at frame 10 have the same frame number.
    CKeyFR* k[5];
    for (int i = 0; i < 5; ++i)
        k[i] = track.GetKeyframe(i, LANE_MOTION);
    // The exact lookup returns the first of two equal frames, k[2], while the lookups by range
    // settle on the later one, k[3]. Before and after return the keyframe at the frame itself when
    // they find no other; -4 does not count for before 5, because negative frames are skipped
    // there.
    struct Case
    {
        const char* what;
        CKeyFR* found;
        CKeyFR* expected;
    } cases[] = {
        {"at 10", track.FindKeyframeAt(10, LANE_MOTION), k[2]},
        {"at 11", track.FindKeyframeAt(11, LANE_MOTION), nullptr},
        {"at or before 12", track.FindKeyframeAtOrBefore(12, LANE_MOTION), k[3]},
        {"at or before 4 skips negative", track.FindKeyframeAtOrBefore(4, LANE_MOTION), nullptr},
        {"before 10", track.FindKeyframeBefore(10, LANE_MOTION), k[1]},
        {"before 5 falls back to at", track.FindKeyframeBefore(5, LANE_MOTION), k[1]},
        {"at or after 6", track.FindKeyframeAtOrAfter(6, LANE_MOTION), k[3]},
        {"at or after 21", track.FindKeyframeAtOrAfter(21, LANE_MOTION), nullptr},
        {"after 10", track.FindKeyframeAfter(10, LANE_MOTION), k[4]},
        {"after 20 falls back to at", track.FindKeyframeAfter(20, LANE_MOTION), k[4]},
        {"near 8 within 2", track.FindKeyframeNear(8, LANE_MOTION, 2), k[3]},
        {"near 15 within 2", track.FindKeyframeNear(15, LANE_MOTION, 2), nullptr},
        {"index 4", track.GetKeyframe(4, LANE_MOTION), k[4]},
        {"index 5", track.GetKeyframe(5, LANE_MOTION), nullptr},
        {"lane 100 is Motion", track.FindKeyframeAt(20, LANE_ALL), k[4]},
        {"empty lane", track.FindKeyframeAtOrAfter(0, LANE_SIZE), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.found) << c.what;
    // Negative frames do count for the start of the track, unlike in the lookups above.
    EXPECT_EQ(-4, track.GetStartFrame());
    EXPECT_EQ(20, track.GetEndFrame());
    // An empty lane reports the largest integer, so it never wins when the smallest start is
    // sought.
    EXPECT_EQ(INT_MAX, track.GetLaneStartFrame(LANE_COLOR));
    // Lane -1 finds the keyframe without its lane being named, whereas a wrong lane is a miss.
    EXPECT_TRUE(track.ContainsKeyframe(k[2], -1));
    EXPECT_FALSE(track.ContainsKeyframe(k[2], LANE_COLOR));
    CKeyFRArray list;
    list.Add(k[4]);
    list.Add(k[1]);
    // The list holds frames 20 and 5 in that order, so the result cannot simply be its first
    // entry.
    EXPECT_EQ(5, track.GetEarliestFrameOf(list));
}

TEST(CObjectTrackLookup, KeyframesAroundAreTheAtOrBeforeAndAtOrAfterOnes)
{
    // Unsorted, with ties and a negative frame, as loaded files may hold them.
    CObjectTrack track;
    PutKeys(track, LANE_MOTION, {10, -4, 5, 10, 20, 5});
    // The values stand on, just before and just after the stored frames, plus the two integer
    // limits, where stepping by one would overflow. LANE_SIZE is empty and must give two null
    // pointers.
    for (int frame : {INT_MIN, -5, -4, 0, 4, 5, 6, 10, 11, 20, 21, INT_MAX}) {
        for (int lane : {LANE_MOTION, LANE_SIZE}) {
            // Left over values must not survive the lookup.
            CKeyFR stale;
            CKeyFR* before = &stale;
            CKeyFR* after = &stale;
            track.FindKeyframesAround(frame, lane, before, after);
            // The single lookups serve as the reference, so the combined one has to change
            // together with them, including its choice among equal frames.
            EXPECT_EQ(track.FindKeyframeAtOrBefore(frame, lane), before) << frame << " lane " << lane;
            EXPECT_EQ(track.FindKeyframeAtOrAfter(frame, lane), after) << frame << " lane " << lane;
        }
    }
}

TEST(CObjectTrackLookup, LanesRowsAndNames)
{
    CObjectTrack track;
    EXPECT_EQ(1, track.GetVisibleLaneCount());
    track.SetLane(LANE_COLOR, 1);
    track.SetLane(LANE_SIZE, 1);
    EXPECT_EQ(3, track.GetVisibleLaneCount());
    CString name;
    // Rows number only the lanes that are switched on. With lanes 0, 1 and 3 on, row 2 is lane 3;
    // row 3 has no lane and gives -1 with an empty name.
    const struct
    {
        int row, lane;
        const wchar_t* name;
    } rows[] = {{0, 0, L"Motion"}, {1, 1, L"Size"}, {2, 3, L"Color"}, {3, -1, L""}};
    for (const auto& r : rows) {
        EXPECT_EQ(r.lane, track.GetLaneName(r.row, name));
        EXPECT_STREQ(r.name, name.GetString());
    }
    EXPECT_TRUE(track.HasLane(LANE_ALL));
    EXPECT_FALSE(track.HasLane(LANE_EFFECT));
    // A lane number outside the known range is answered with false.
    EXPECT_FALSE(track.HasLane(7));
    CKeyFR state;
    track.GetLaneFlags(state);
    EXPECT_EQ(Ints({1, 1, 0, 1, 0, 0}), Ints(state.LaneOn, state.LaneOn + 6));
}

TEST(CObjectTrackLookup, Segments)
{
    CObjectTrack track;
    PutKeys(track, LANE_MOTION, {0, 10, 20});
    track.GetKeyframe(1, LANE_MOTION)->Easing = EASE_JUMP;
    // Walking back from 30 passes 20 and stops at the break on 10. Asked at 10 itself, the search
    // looks further back and finds 0, and at 0 nothing is left, so the result is -1.
    EXPECT_EQ(10, track.GetSegmentStart(30, LANE_MOTION));
    EXPECT_EQ(0, track.GetSegmentStart(10, LANE_MOTION));
    EXPECT_EQ(-1, track.GetSegmentStart(0, LANE_MOTION));
    EXPECT_EQ(20, track.GetSegmentEnd(10, LANE_MOTION));
    EXPECT_EQ(-1, track.GetSegmentEnd(5, LANE_MOTION)); // the next one breaks
    PutKeys(track, LANE_MOTION, {25});
    track.GetKeyframe(3, LANE_MOTION)->Easing = EASE_JUMP;
    // The new break at 25 closes the segment, which therefore ends at 20 and not at the last
    // keyframe.
    EXPECT_EQ(20, track.GetSegmentEnd(10, LANE_MOTION));
    // The first keyframe of a lane starts a segment even without a break; the one at 20 has
    // neither reason.
    EXPECT_TRUE(track.IsSegmentStart(track.GetKeyframe(0, LANE_MOTION), LANE_MOTION));
    EXPECT_TRUE(track.IsSegmentStart(track.GetKeyframe(1, LANE_MOTION), LANE_MOTION));
    EXPECT_FALSE(track.IsSegmentStart(track.GetKeyframe(2, LANE_MOTION), LANE_MOTION));

    int frame, easing, nextEasing, nextFrame, nextType, motionOn;
    track.GetSegmentInfo(0, LANE_MOTION, frame, easing, nextEasing, nextFrame, nextType, motionOn);
    EXPECT_EQ(Ints({0, 0, 1, 10, 0, 1}), Ints({frame, easing, nextEasing, nextFrame, nextType, motionOn}));
    // The first argument is an index, so 3 means the keyframe at frame 25. It has no successor,
    // and the three values about the next keyframe become -1.
    track.GetSegmentInfo(3, LANE_MOTION, frame, easing, nextEasing, nextFrame, nextType, motionOn);
    EXPECT_EQ(Ints({25, 1, -1, -1, -1, 1}), Ints({frame, easing, nextEasing, nextFrame, nextType, motionOn}));
}

TEST(CObjectTrackEdit, SettingAnExistingFrameUpdatesItKeepingEasingAndProfile)
{
    CObjectTrack track;
    CKeyFR snapshot;
    snapshot.X = 5;
    snapshot.Easing = 8;
    CKeyFR* key = track.AddKeyframe(10, snapshot, LANE_MOTION);
    ASSERT_NE(nullptr, key);
    // The snapshot asks for easing 8, but a new keyframe does not take it over.
    EXPECT_EQ(0, key->Easing); // a new keyframe is linear
    EXPECT_EQ(0, key->Lane);
    EXPECT_EQ(1, key->Touched);
    EXPECT_EQ(10, track.LastAddedFrame);
    // Easing and profile are given values the snapshot lacks, so that an update which overwrote
    // them would show.
    key->Easing = 14;
    BYTE table[256] = {};
    key->Profile.SetTable(table);

    snapshot.X = 9;
    EXPECT_EQ(key, track.AddKeyframe(10, snapshot, LANE_MOTION));
    EXPECT_EQ(1, track.GetKeyframeCount(LANE_MOTION));
    EXPECT_EQ(9, key->X);
    EXPECT_EQ(14, key->Easing);
    EXPECT_TRUE(key->Profile.HasTable());
    // LastAddedFrame is set only when a keyframe was created; after an update it is -1, and
    // LastEditFrame still names the frame.
    EXPECT_EQ(-1, track.LastAddedFrame);
    EXPECT_EQ(10, track.LastEditFrame);
    EXPECT_EQ(0, track.LastEditLane);
}

TEST(CObjectTrackEdit, SwitchedOffLanesAndLocks)
{
    CObjectTrack track;
    CKeyFR snapshot;
    // Color has not been switched on in this track, so setting a keyframe there yields null
    // instead of creating one.
    EXPECT_EQ(nullptr, track.SetKeyframe(0, snapshot, LANE_COLOR, 0));
    track.MotionOn = 0;
    EXPECT_EQ(nullptr, track.SetKeyframe(0, snapshot, LANE_MOTION, 0));
    CKeyFR* all = track.SetKeyframe(0, snapshot, LANE_ALL, 0); // Motion whatever its switch
    ASSERT_NE(nullptr, all);
    // The keyframe is stored in the Motion lane but carries LANE_ALL as its lane, so its Lane
    // field alone does not say where it is held.
    EXPECT_EQ(LANE_ALL, all->Lane);
    track.MotionOn = 1;

    track.TimelineLock = 1;
    EXPECT_EQ(nullptr, track.AddKeyframe(5, snapshot, LANE_MOTION));
    EXPECT_EQ(Ints({0}), Frames(track, LANE_MOTION));
    EXPECT_TRUE(track.DeleteKeyframeAt(0, LANE_MOTION)); // deletions ignore the lock
    EXPECT_EQ(0, track.GetKeyframeCount(LANE_MOTION));
}

TEST(CObjectTrackEdit, AddToAllLanesAndTransformTakesSize)
{
    CObjectTrack track;
    track.SetLane(LANE_SIZE, 1);
    track.SetLane(LANE_COLOR, 1);
    track.SetLane(LANE_TRANSFORM, 1);
    CKeyFR snapshot;
    // LANE_ALL reaches just the lanes that are switched on, which is why Opacity stays empty. Each
    // keyframe gets the number of its own lane, while LastEditLane remembers LANE_ALL.
    track.AddKeyframe(7, snapshot, LANE_ALL);
    for (int lane : {LANE_MOTION, LANE_SIZE, LANE_COLOR, LANE_TRANSFORM})
        EXPECT_EQ(Ints({7}), Frames(track, lane)) << lane;
    EXPECT_EQ(0, track.GetKeyframeCount(LANE_OPACITY));
    EXPECT_EQ(LANE_ALL, track.LastEditLane);
    EXPECT_EQ(LANE_SIZE, track.GetKeyframe(0, LANE_SIZE)->Lane);

    // A keyframe added to Transform also appears in Size, but not in Color.
    track.AddKeyframe(12, snapshot, LANE_TRANSFORM);
    EXPECT_EQ(Ints({7, 12}), Frames(track, LANE_SIZE));
    EXPECT_EQ(Ints({7}), Frames(track, LANE_COLOR));

    // Switching a lane off and on again leaves it empty; Motion keeps its keyframes.
    track.SetLane(LANE_COLOR, 0);
    track.SetLane(LANE_COLOR, 1);
    EXPECT_EQ(0, track.GetKeyframeCount(LANE_COLOR));
    track.SetLane(LANE_MOTION, 0);
    EXPECT_EQ(1, track.GetKeyframeCount(LANE_MOTION));
}

TEST(CObjectTrackMove, SortsSeparateKeyframesThatShareAFrame)
{
    // Direction 1 keeps the first of several equal frames and pushes the others up, so 5, 5, 5
    // becomes 5, 6, 7. Direction -1 keeps the last and pushes the earlier ones down to 3, 4, 5.
    // Direction 0 leaves ties alone. A negative frame is raised to 0, as with -3 and 4.
    struct Case
    {
        std::initializer_list<int> frames;
        int direction;
        Ints expected;
    } cases[] = {
        {{5, 5, 5}, 1, {5, 6, 7}},
        {{5, 5, 5}, -1, {3, 4, 5}},
        {{5, 5}, 0, {5, 5}},
        {{-3, 4}, 1, {0, 4}},
        {{0, 0}, -1, {0, 0}}, // the earlier cannot move below 0
        {{30, 10, 20}, 1, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        CObjectTrack track;
        PutKeys(track, LANE_MOTION, c.frames);
        track.SortLane(LANE_MOTION, c.direction);
        EXPECT_EQ(c.expected, Frames(track, LANE_MOTION)) << c.direction;
    }
}

TEST(CObjectTrackMove, AtTheLargestFrameTheEarlierKeyframesGiveWayDownwards)
{
    const int top = INT_MAX;
    // Nothing can be pushed above INT_MAX, so room is made below it whatever the direction: top -
    // 1, top, top becomes top - 2, top - 1, top. In the shift case 0 arrives at top - 5, while 10
    // would pass the limit by 5 and is held at top.
    struct Case
    {
        const char* what;
        int lane;
        std::initializer_list<int> frames;
        void (*edit)(CObjectTrack& track);
        Ints expected;
    } cases[] = {
        {"sort +1", LANE_MOTION, {top, top}, [](CObjectTrack& t) { t.SortLane(LANE_MOTION, 1); }, {top - 1, top}},
        {"sort +1, three",
         LANE_MOTION,
         {top - 1, top, top},
         [](CObjectTrack& t) { t.SortLane(LANE_MOTION, 1); },
         {top - 2, top - 1, top}},
        {"sort -1", LANE_MOTION, {top, top}, [](CObjectTrack& t) { t.SortLane(LANE_MOTION, -1); }, {top - 1, top}},
        {"drag onto the largest frame",
         LANE_MOTION,
         {10, top},
         [](CObjectTrack& t) {
             int count = 0;
             t.MoveKeyframe(t.GetKeyframe(0, LANE_MOTION), INT_MAX, LANE_MOTION, 1, count);
         },
         {top - 1, top}},
        {"shift past the largest frame",
         LANE_MOTION,
         {0, 10},
         [](CObjectTrack& t) {
             int count = 0;
             t.ShiftSegment(INT_MAX - 5, 0, 10, LANE_MOTION, 1, count);
         },
         {top - 5, top}},
        {"add beside a loaded pair",
         LANE_SIZE,
         {top, top},
         [](CObjectTrack& t) {
             // Only a lane that is on takes part in an add to all lanes. Switching it on keeps the
             // loaded pair, and the add then separates the two.
             t.SetLane(LANE_SIZE, 1);
             t.AddKeyframe(5, CKeyFR(), LANE_ALL);
         },
         {5, top - 1, top}},
    };
    for (const Case& c : cases) {
        CObjectTrack track;
        PutKeys(track, c.lane, c.frames);
        c.edit(track);
        EXPECT_EQ(c.expected, Frames(track, c.lane)) << c.what;
    }
    // At the other end two keyframes that meet at frame 0 stay there.
    CObjectTrack track;
    PutKeys(track, LANE_MOTION, {0, 0, 7});
    track.SortLane(LANE_MOTION, -1);
    EXPECT_EQ(Ints({0, 0, 7}), Frames(track, LANE_MOTION));
}

TEST(CObjectTrackMove, DragPushesKeyframesOutOfTheWay)
{
    CObjectTrack track;
    PutKeys(track, LANE_MOTION, {10, 12, 15});
    CKeyFR* key = track.GetKeyframe(0, LANE_MOTION);
    int count = 0;
    // The keyframe from 10 passes those at 12 and 15, and they are pushed to 21 and 22, so the
    // order in the lane is kept. The count rises by one for the drag, not for each keyframe
    // pushed.
    EXPECT_TRUE(track.MoveKeyframe(key, 20, LANE_MOTION, 1, count));
    EXPECT_EQ(Ints({20, 21, 22}), Frames(track, LANE_MOTION));
    EXPECT_EQ(key, track.GetKeyframe(0, LANE_MOTION));
    EXPECT_EQ(1, count);

    // Moving earlier pushes the other way.
    EXPECT_TRUE(track.MoveKeyframe(track.GetKeyframe(2, LANE_MOTION), 20, LANE_MOTION, 1, count));
    EXPECT_EQ(Ints({18, 19, 20}), Frames(track, LANE_MOTION));

    // The drag just before has pushed this keyframe down to 18. Refused moves return false and
    // leave the count alone.
    EXPECT_FALSE(track.MoveKeyframe(key, 18, LANE_MOTION, 1, count)); // already there
    EXPECT_FALSE(track.MoveKeyframe(key, -1, LANE_MOTION, 1, count));
    track.TimelineLock = 1;
    EXPECT_FALSE(track.MoveKeyframe(key, 30, LANE_MOTION, 1, count));
    EXPECT_EQ(2, count);
}

TEST(CObjectTrackMove, PlainDragTakesCoupledLanesAlong)
{
    // In mode 0 a drag in Motion moves all four lanes, Size and Transform move each other, and
    // Color moves alone. Mode 1 restricts the drag to its own lane, and mode 2 takes all four
    // along even from Color.
    struct Case
    {
        int lane;
        int mode;
        Ints motion, size, transform, color;
    } cases[] = {
        {LANE_MOTION, 0, {20}, {20}, {20}, {20}}, {LANE_MOTION, 1, {20}, {10}, {10}, {10}},
        {LANE_SIZE, 0, {10}, {20}, {20}, {10}},   {LANE_TRANSFORM, 0, {10}, {20}, {20}, {10}},
        {LANE_COLOR, 0, {10}, {10}, {10}, {20}},  {LANE_COLOR, 2, {20}, {20}, {20}, {20}},
    };
    for (const Case& c : cases) {
        CObjectTrack track;
        for (int lane : {LANE_SIZE, LANE_TRANSFORM, LANE_COLOR})
            track.SetLane(lane, 1);
        // Every lane has one keyframe at the same frame, so a 10 or a 20 afterwards tells directly
        // whether the lane came along.
        for (int lane : {LANE_MOTION, LANE_SIZE, LANE_TRANSFORM, LANE_COLOR})
            PutKeys(track, lane, {10});
        int count = 0;
        EXPECT_TRUE(track.MoveKeyframe(track.GetKeyframe(0, c.lane), 20, c.lane, c.mode, count));
        EXPECT_EQ(c.motion, Frames(track, LANE_MOTION)) << c.lane << " " << c.mode;
        EXPECT_EQ(c.size, Frames(track, LANE_SIZE)) << c.lane << " " << c.mode;
        EXPECT_EQ(c.transform, Frames(track, LANE_TRANSFORM)) << c.lane << " " << c.mode;
        EXPECT_EQ(c.color, Frames(track, LANE_COLOR)) << c.lane << " " << c.mode;
    }
}

TEST(CObjectTrackMove, ShiftSegmentPushesTheNextSegment)
{
    CObjectTrack track;
    PutKeys(track, LANE_MOTION, {0, 10, 20, 30});
    // The break divides the lane into the segments 0 to 10 and 20 to 30.
    track.GetKeyframe(2, LANE_MOTION)->Easing = EASE_JUMP;
    track.SetLane(LANE_COLOR, 1);
    PutKeys(track, LANE_COLOR, {15, 25});
    int count = 0;
    // The first segment moves by 15 to 15 and 25, running over the next one at 20. That segment is
    // pushed by 15 as a whole, to 35 and 45, so its inner spacing of 10 is kept. Mode 1 leaves
    // Color untouched.
    EXPECT_TRUE(track.ShiftSegment(15, 0, 10, LANE_MOTION, 1, count));
    EXPECT_EQ(Ints({15, 25, 35, 45}), Frames(track, LANE_MOTION));
    EXPECT_EQ(Ints({15, 25}), Frames(track, LANE_COLOR));
    EXPECT_EQ(1, count);

    // From Motion a plain shift takes the other lanes' segment along.
    EXPECT_TRUE(track.ShiftSegment(5, 15, 25, LANE_MOTION, 0, count));
    // This time the segment ends at 30, short of the next one at 35, so nothing is pushed.
    EXPECT_EQ(Ints({20, 30, 35, 45}), Frames(track, LANE_MOTION));
    EXPECT_EQ(Ints({20, 30}), Frames(track, LANE_COLOR));

    track.TimelineLock = 1;
    EXPECT_FALSE(track.ShiftSegment(5, 0, 100, LANE_MOTION, 0, count));
}

TEST(CObjectTrackEdit, ClipSegmentsFollowMotionBreaks)
{
    CObjectTrack track;
    PutKeys(track, LANE_MOTION, {0, 10, 20});
    track.GetKeyframe(1, LANE_MOTION)->Easing = EASE_JUMP;
    track.GetKeyframe(1, LANE_MOTION)->ClipOffset = 7;
    track.GetKeyframe(2, LANE_MOTION)->ClipOffset = 99;
    // A break opens a new clip segment with its own frame and offset. Later keyframes up to the
    // next break take both over, so the 99 at frame 20 is replaced by 7.
    track.UpdateClipSegments();
    Ints starts, offsets;
    for (int i = 0; i < 3; ++i) {
        starts.push_back(track.GetKeyframe(i, LANE_MOTION)->ClipStart);
        offsets.push_back(track.GetKeyframe(i, LANE_MOTION)->ClipOffset);
    }
    EXPECT_EQ(Ints({0, 10, 10}), starts);
    EXPECT_EQ(Ints({0, 7, 7}), offsets);
    // 15 - 10 + 7 = 12, counted from the break and not from the keyframe's own frame 20.
    EXPECT_EQ(12, track.GetKeyframe(2, LANE_MOTION)->ClipFrameAt(15));
}

TEST(CObjectTrackEdit, SplitHoldsTheValueForOneFrame)
{
    CObjectTrack track;
    PutKeys(track, LANE_MOTION, {10, 20});
    track.GetKeyframe(0, LANE_MOTION)->ClipOffset = 4;
    track.UpdateClipSegments();
    // The new keyframe at 11 repeats the one at 10 and carries the break, so the old value is held
    // up to the cut. Its offset is 11 - 10 + 4 = 5, and the keyframe at 20 now belongs to the
    // segment starting at 11.
    EXPECT_TRUE(track.Split(10, LANE_MOTION));
    EXPECT_EQ(Ints({10, 11, 20}), Frames(track, LANE_MOTION));
    const CKeyFR* made = track.GetKeyframe(1, LANE_MOTION);
    EXPECT_EQ(10, made->X);
    EXPECT_EQ(EASE_JUMP, made->Easing);
    EXPECT_EQ(5, made->ClipOffset); // the texture runs on across the split
    EXPECT_EQ(11, made->ClipStart);
    EXPECT_EQ(11, track.GetKeyframe(2, LANE_MOTION)->ClipStart);

    // With a keyframe already on the next frame, that one becomes the break.
    EXPECT_TRUE(track.Split(10, LANE_MOTION));
    EXPECT_EQ(3, track.GetKeyframeCount(LANE_MOTION));
    // There is no keyframe at 12 to split from.
    EXPECT_FALSE(track.Split(12, LANE_MOTION));
}

TEST(CObjectTrackEdit, CopiesReverseAndDuplicates)
{
    CObjectTrack track;
    PutKeys(track, LANE_MOTION, {0, 10, 30});
    CKeyFR* a = track.GetKeyframe(0, LANE_MOTION);
    CKeyFR* b = track.GetKeyframe(1, LANE_MOTION);
    CKeyFR* c = track.GetKeyframe(2, LANE_MOTION);
    b->Easing = 5;
    // Values and easing of the keyframe at 10 go to the others, whose frames stay. Only the
    // changed keyframes are marked as touched, not the source.
    EXPECT_TRUE(track.CopyToAllInLane(10, LANE_MOTION));
    EXPECT_EQ(Ints({10, 10, 10}), Ints({a->X, b->X, c->X}));
    EXPECT_EQ(Ints({5, 5}), Ints({a->Easing, c->Easing}));
    EXPECT_EQ(Ints({0, 10, 30}), Frames(track, LANE_MOTION));
    EXPECT_EQ(Ints({1, 0, 1}), Ints({a->Touched, b->Touched, c->Touched}));
    EXPECT_FALSE(track.CopyToAllInLane(11, LANE_MOTION));

    CKeyFRArray touched;
    // Collecting also clears the marks, so a second call finds nothing. It appends to the list
    // without emptying it, which is why two entries remain.
    EXPECT_EQ(2, track.CollectTouched(touched));
    EXPECT_EQ(0, a->Touched);
    EXPECT_EQ(0, track.CollectTouched(touched));
    EXPECT_EQ(2, touched.GetSize());

    a->X = 1;
    CKeyFRArray selection;
    selection.Add(a);
    EXPECT_TRUE(track.CopyToSelected(selection, 10)); // the key at 10 is not selected: a is the source
    // The value reaches the whole lane, b and c included, although neither is in the selection.
    EXPECT_EQ(Ints({1, 1, 1}), Ints({a->X, b->X, c->X}));

    // The keyframes swap places while the frames stay as they are. Mirroring the times would have
    // given 0, 20, 30 instead of 0, 10, 30.
    track.Reverse();
    EXPECT_EQ(Ints({0, 10, 30}), Frames(track, LANE_MOTION));
    EXPECT_EQ(c, track.GetKeyframe(0, LANE_MOTION));
    EXPECT_EQ(a, track.GetKeyframe(2, LANE_MOTION));
}

TEST(CObjectTrackEdit, RemoveDuplicatesKeepsFirstAndLast)
{
    // A keyframe goes when it repeats the value before it, unless it is the last. From 1, 2, 2, 2,
    // 2 the frames 0, 1 and 4 remain, and 1, 1 loses nothing.
    struct Case
    {
        std::initializer_list<int> xs;
        int lane;
        Ints kept;
    } cases[] = {
        {{1, 1, 1, 2}, LANE_MOTION, {0, 3}},       {{1, 2, 1}, LANE_MOTION, {0, 1, 2}}, {{1, 1}, LANE_MOTION, {0, 1}},
        {{1, 2, 2, 2, 2}, LANE_MOTION, {0, 1, 4}}, {{1, 1, 1, 2}, LANE_SIZE, {0, 3}},
    };
    for (const Case& c : cases) {
        CObjectTrack track;
        track.SetLane(c.lane, 1);
        int frame = 0;
        for (int x : c.xs) {
            PutKeys(track, c.lane, {frame});
            // GetKeyframe expects an index; it equals the frame here because the frames are handed
            // out from 0 without gaps.
            track.GetKeyframe(frame, c.lane)->X = x;
            ++frame;
        }
        // The return value is nonzero exactly when something was removed.
        EXPECT_EQ(c.kept.size() < c.xs.size(), track.RemoveDuplicates(c.lane) != 0);
        EXPECT_EQ(c.kept, Frames(track, c.lane));
    }
}

TEST(CObjectTrackEdit, PathsAndEnvelopesOfTransformKeyframes)
{
    CObjectTrack track;
    track.SetLane(LANE_TRANSFORM, 1);
    PutKeys(track, LANE_TRANSFORM, {0, 10, 20});
    CKeyFR* first = track.GetKeyframe(0, LANE_TRANSFORM);
    CKeyFR* middle = track.GetKeyframe(1, LANE_TRANSFORM);
    CKeyFR* last = track.GetKeyframe(2, LANE_TRANSFORM);
    first->HasPath = 1;
    first->Path.AddItem(1, 2, 6);
    last->HasPath = 1;
    last->Path.AddItem(3, 4, 6);
    last->Path.AddItem(5, 6, 2);
    // The paths on the two sides have one and two points, so the comparison shows which was
    // copied. A keyframe that already has a path is left alone and gives false.
    EXPECT_TRUE(track.EnsureKeyframePath(middle)); // looks backwards first
    EXPECT_EQ(1, middle->HasPath);
    EXPECT_TRUE(middle->Path.IsEqual(&first->Path));
    EXPECT_FALSE(track.EnsureKeyframePath(middle));

    last->Path.m_envelope[0].x = 0.25;
    last->Path.m_hasEnvelope = 1;
    // The flag is passed on to the first keyframe too, although only the last one had an envelope
    // set.
    track.SetEnvelopeFlag(1);
    EXPECT_EQ(1, first->Path.m_hasEnvelope);
    track.SetEnvelopeFlag(0);
    EXPECT_EQ(0, last->Path.m_hasEnvelope);
    EXPECT_EQ(0.0, last->Path.m_envelope[0].x); // reset with the flag
}

TEST(CObjectTrackRecord, ByteForByteAndReadInStoredOrder)
{
    CObjectTrack track;
    track.ObjectId = 17;
    track.Name = L"Ball";
    track.SetLane(LANE_COLOR, 1);
    track.TimelineLock = 1;
    track.HideAfterLast = 1;
    track.Kind = 100;
    track.CanvasLock = 1;
    PutKeys(track, LANE_MOTION, {30, 10}); // descending, as a file may hold them
    PutKeys(track, LANE_COLOR, {5});

    RecordBytes expected;
    // The id is followed by the name as MFC archives write a Unicode string: the bytes FF FE FF,
    // the length 4 in one byte, then two bytes for each character, low byte first.
    expected.Int(17).Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(4);
    for (wchar_t ch : std::wstring(L"Ball"))
        expected.Byte(static_cast<BYTE>(ch)).Byte(0);
    // Keyframe bytes are taken from the keyframe's own store code, so only their place and order
    // are checked here.
    auto keyBytes = [&](int lane, int index) {
        const std::vector<BYTE> k = StoreToBytes(*track.GetKeyframe(index, lane));
        expected.data.insert(expected.data.end(), k.begin(), k.end());
    };
    // Each lane is written as a count followed by its keyframes, with Color directly after Motion.
    // This differs from the order of the lane numbers, in which the switches further down are
    // written.
    expected.Int(2);
    keyBytes(LANE_MOTION, 0);
    keyBytes(LANE_MOTION, 1);
    expected.Int(1); // Color
    keyBytes(LANE_COLOR, 0);
    expected.Int(0).Int(0).Int(0).Int(0); // Size, Opacity, Transform, Effect
    expected.Int(1).Int(0).Int(0).Int(1).Int(0).Int(0); // switches
    expected.Int(1).Int(1).Int(1).Int(100).Int(255);
    const std::vector<BYTE> bytes = StoreToBytes(track);
    EXPECT_EQ(expected.data, bytes);

    CObjectTrack loaded;
    PutKeys(loaded, LANE_EFFECT, {3}); // replaced by the load
    ASSERT_EQ(-1, LoadFromBytes(loaded, bytes));
    EXPECT_EQ(17, loaded.ObjectId);
    EXPECT_STREQ(L"Ball", loaded.Name.GetString());
    // Loading does not sort: 30 stays in front of 10, and storing again must give the same bytes.
    EXPECT_EQ(Ints({30, 10}), Frames(loaded, LANE_MOTION));
    EXPECT_EQ(Ints({5}), Frames(loaded, LANE_COLOR));
    EXPECT_EQ(0, loaded.GetKeyframeCount(LANE_EFFECT));
    EXPECT_EQ(1, loaded.ColorOn);
    EXPECT_EQ(0, loaded.CanvasLock); // not stored
    EXPECT_EQ(100, loaded.Kind);
    EXPECT_TRUE(loaded.HasAnimatedTexture());
    EXPECT_EQ(bytes, StoreToBytes(loaded));
}
