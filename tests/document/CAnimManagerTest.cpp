/*
 * Covers editing, lookup and storage of keyframes in CAnimManager. Most tests build tracks through
 * Add, change them with manager calls, and then find the keys again by frame, id and lane. Steps
 * within a test build on each other: keys moved, deleted or marked as touched by one call are the
 * input of the next, so their order matters. The record test compares the stored bytes with a
 * hand-built sequence and then loads them again.
 */
#include <gtest/gtest.h>

#include "document/CAnimManager.h"
#include "document/Easing.h"
#include "tests/document/TrackTestSupport.h"
#include "tests/geometry/ArchiveBytes.h"

using Ints = std::vector<int>;

namespace {

// Adds a key whose X equals its frame unless x is given, so a key can still be recognised by X
// after it has moved. A negative x selects that default and so cannot be stored. The track is
// created when the id has none yet, and the returned pointer is the manager's own key, not the
// local snapshot.
CKeyFR* Add(CAnimManager& manager, int id, int frame, int lane = LANE_MOTION, int x = -1)
{
    CKeyFR snapshot;
    snapshot.X = x < 0 ? frame : x;
    return manager.AddKeyframe(frame, id, L"Object", snapshot, lane, 0);
}

} // namespace

TEST(CAnimManager, FrameRateIsKeptWithin24To30)
{
    CAnimManager manager;
    EXPECT_EQ(30, manager.GetFrameRate());
    // Pairs of the rate that is set and the rate that results: 12 is raised to 24, 60 is lowered
    // to 30.
    const int cases[][2] = {{12, 24}, {24, 24}, {25, 25}, {30, 30}, {60, 30}};
    for (const auto& c : cases) {
        manager.SetFrameRate(c[0]);
        EXPECT_EQ(c[1], manager.GetFrameRate()) << c[0];
    }
    EXPECT_EQ(30.0, manager.GetFrameRateDouble());
}

TEST(CAnimManager, TracksAreMadeWithTheCurrentDefaults)
{
    CAnimManager manager;
    manager.NewHideAfterLast = 1;
    manager.NewHideBeforeFirst = 0;
    EXPECT_TRUE(manager.EnsureTrack(4, L"Bitmap", 100));
    // TRUE means that a track was created; an id that already has one gives FALSE and adds no
    // second track.
    EXPECT_FALSE(manager.EnsureTrack(4, L"Other", 0));
    // Adding a key to an unknown id creates its track too, under the name passed by Add and
    // without an animated texture.
    Add(manager, 9, 3);
    ASSERT_EQ(2, manager.GetTrackCount());
    CString name;
    EXPECT_EQ(9, manager.GetTrackAt(1, name));
    EXPECT_STREQ(L"Object", name.GetString());
    // An index past the end gives id 0.
    EXPECT_EQ(0, manager.GetTrackAt(2, name));
    EXPECT_TRUE(manager.IsHiddenAfterLast(4));
    EXPECT_FALSE(manager.IsHiddenBeforeFirst(4));
    EXPECT_TRUE(manager.HasAnimatedTexture(4));
    EXPECT_FALSE(manager.HasAnimatedTexture(9));
    EXPECT_EQ(1, manager.FindTrackIndex(9));
    EXPECT_EQ(-1, manager.FindTrackIndex(5));
    EXPECT_EQ(1, manager.GetRowCountAt(0));
    EXPECT_EQ(0, manager.GetRowCountAt(7));
}

TEST(CAnimManager, UnknownIdsChangeNothing)
{
    CAnimManager manager;
    Add(manager, 0, 5); // a track for id 0 is allowed but flags refuse it
    CKeyFR snapshot;
    // Not zero beforehand, to show that ShiftSegment resets the count even when it finds no track.
    int count = 7;
    EXPECT_FALSE(manager.PasteKeyframe(1, 3, snapshot, LANE_MOTION, 1));
    EXPECT_FALSE(manager.SetHiddenBeforeFirst(0, 1));
    EXPECT_FALSE(manager.SetTrackLocked(3, 1));
    EXPECT_FALSE(manager.SetTrackLane(3, LANE_SIZE, 1));
    EXPECT_FALSE(manager.ShiftSegment(5, 0, 10, 3, LANE_MOTION, 0, count));
    EXPECT_EQ(0, count);
    // The result for an unknown id differs by method: -1 for a segment start or a lane name, 0 for
    // an end frame, a null pointer for a key.
    EXPECT_EQ(-1, manager.GetSegmentStart(10, 3, LANE_MOTION));
    EXPECT_EQ(0, manager.GetEndFrame(3));
    EXPECT_EQ(nullptr, manager.FindKeyframeAt(5, 3, LANE_MOTION));
    CString name;
    EXPECT_EQ(-1, manager.GetLaneName(3, 0, name));
    EXPECT_FALSE(manager.GetTrackName(3, name));
}

TEST(CAnimManager, AnimationLengthAndEarliestFrames)
{
    CAnimManager manager;
    EXPECT_EQ(0, manager.GetAnimationLength());
    EXPECT_EQ(0, manager.GetEarliestStartFrame());
    Add(manager, 1, 0);
    Add(manager, 2, 120);
    // Added after the key at 120 although it comes earlier; the start frame of track 2 must still
    // be 40.
    CKeyFR* k = Add(manager, 2, 40);
    EXPECT_EQ(120, manager.GetAnimationLength());
    EXPECT_EQ(0, manager.GetEarliestStartFrame());
    EXPECT_EQ(40, manager.GetStartFrame(2));
    CKeyFRArray list;
    EXPECT_EQ(0, manager.GetEarliestFrame(list));
    list.Add(manager.FindKeyframeAt(120, 2, LANE_MOTION));
    list.Add(k);
    EXPECT_EQ(40, manager.GetEarliestFrame(list));
    int lane = 9;
    EXPECT_TRUE(manager.FindKeyframeLane(k, lane));
    EXPECT_EQ(LANE_MOTION, lane);
    EXPECT_EQ(40, manager.GetKeyframeFrame(-1, 0, k));
    EXPECT_EQ(40, manager.GetKeyframeFrame(2, LANE_MOTION, k));
    // The key belongs to track 2, so asking for it under track 1 gives -1, while an id of -1 above
    // finds it without naming its track.
    EXPECT_EQ(-1, manager.GetKeyframeFrame(1, LANE_MOTION, k));
    CKeyFR stray;
    EXPECT_FALSE(manager.FindKeyframeLane(&stray, lane));
    // A failed search overwrites the lane with -1 instead of leaving the earlier result.
    EXPECT_EQ(-1, lane);

    // With -1 for both id and lane, the keys of all tracks are collected. The list held two keys
    // before and ends with three, so it is emptied first rather than extended.
    EXPECT_TRUE(manager.CollectKeyframes(list, -1, -1));
    EXPECT_EQ(3, list.GetSize());
    manager.CollectKeyframes(list, 2, LANE_MOTION);
    EXPECT_EQ(2, list.GetSize());
    // Newly added keys count as touched. Collecting them clears the marks, so the second call
    // finds none and leaves the list empty.
    EXPECT_EQ(3, manager.CollectTouched(list));
    EXPECT_EQ(0, manager.CollectTouched(list));
    EXPECT_EQ(0, list.GetSize());
}

TEST(CAnimManager, MirrorAndCopyFromTheLeft)
{
    CAnimManager manager;
    Add(manager, 1, 10, LANE_MOTION, 3);
    Add(manager, 1, 25, LANE_MOTION, 8);
    CKeyFRArray touched;
    // Clears the marks left by adding the keys, so that a mark seen later comes from the
    // mirroring.
    manager.CollectTouched(touched);
    EXPECT_TRUE(manager.AddMirrorKeyframe(1, 25, LANE_MOTION));
    // The left neighbour is 15 frames before 25, so its copy lands 15 frames after it, at 40, with
    // the neighbour's X of 3.
    const CKeyFR* mirrored = manager.FindKeyframeAt(40, 1, LANE_MOTION);
    ASSERT_NE(nullptr, mirrored);
    EXPECT_EQ(3, mirrored->X);
    EXPECT_EQ(1, manager.FindKeyframeAt(10, 1, LANE_MOTION)->Touched);
    // Mirroring needs a key exactly at the given frame, and 26 has none.
    EXPECT_FALSE(manager.AddMirrorKeyframe(1, 26, LANE_MOTION));

    CAnimManager left;
    Add(left, 1, 10, LANE_MOTION, 3);
    Add(left, 1, 30, LANE_MOTION, 8);
    // No key lies at 20, so the left key at 10 is copied onto the next one, at 30. Once a key
    // exists at 20, the second call changes that key and leaves 30 alone.
    EXPECT_TRUE(left.CopyFromLeftKeyframe(1, 20, LANE_MOTION));
    EXPECT_EQ(3, left.FindKeyframeAt(30, 1, LANE_MOTION)->X);
    Add(left, 1, 20, LANE_MOTION, 5);
    left.FindKeyframeAt(10, 1, LANE_MOTION)->X = 4;
    EXPECT_TRUE(left.CopyFromLeftKeyframe(1, 20, LANE_MOTION));
    EXPECT_EQ(4, left.FindKeyframeAt(20, 1, LANE_MOTION)->X);
    EXPECT_EQ(3, left.FindKeyframeAt(30, 1, LANE_MOTION)->X);
}

TEST(CAnimManager, DuplicatesEasingAndClipOffsets)
{
    CAnimManager manager;
    for (int f : {0, 10, 20})
        Add(manager, 1, f, LANE_MOTION, 1);
    Add(manager, 1, 30, LANE_MOTION, 2);
    EXPECT_TRUE(manager.RemoveDuplicates(1, LANE_MOTION));
    // The three keys with X 1 collapse into one; the key at 30 differs and stays.
    EXPECT_EQ(2, manager.GetKeyframeCount(1, LANE_MOTION));
    EXPECT_FALSE(manager.RemoveDuplicates(1, LANE_MOTION));

    CKeyFR* key = manager.FindKeyframeAt(30, 1, LANE_MOTION);
    BYTE table[256] = {};
    key->Profile.SetTable(table);
    key->Profile.AddPoint(0.5, 0.5);
    key->Easing = EASE_CUSTOM;
    // Frame 25 lies inside the segment that ends at 30, so the key at 30 gets the easing. Leaving
    // the custom curve also drops its table and points. Frame 31, past the last key, has no
    // segment and is refused.
    EXPECT_TRUE(manager.SetEasing(EASE_JUMP, 1, 25, LANE_MOTION));
    EXPECT_EQ(EASE_JUMP, key->Easing);
    EXPECT_FALSE(key->Profile.HasTable());
    EXPECT_EQ(0, key->Profile.GetPointCount());
    EXPECT_EQ(30, key->ClipStart); // the break starts a new clip segment
    EXPECT_EQ(30, key->ClipOffset);
    EXPECT_FALSE(manager.SetEasing(EASE_JUMP, 1, 31, LANE_MOTION));

    // Dragging a segment start moves the texture along with it.
    int count = 0;
    EXPECT_TRUE(manager.DragKeyframe(key, 35, LANE_ALL, 1, count));
    EXPECT_EQ(1, count);
    // The last argument is the frame the key was dragged from: the offset moves by 35 - 30, from
    // 30 to 35. Passing the key's present frame means no distance, and the call returns FALSE.
    EXPECT_TRUE(manager.OffsetClipStart(1, LANE_MOTION, key, 30));
    EXPECT_EQ(35, key->ClipOffset);
    EXPECT_FALSE(manager.OffsetClipStart(1, LANE_MOTION, key, 35));

    CKeyFRArray keys;
    manager.CollectKeyframes(keys, 1, LANE_MOTION);
    EXPECT_TRUE(manager.SetEasingOfKeyframes(4, keys));
    EXPECT_EQ(4, key->Easing);
    // Without the break the key no longer starts a clip segment, so its clip start goes back to 0.
    EXPECT_EQ(0, key->ClipStart);
}

TEST(CAnimManager, DeletingAndPurging)
{
    CAnimManager manager;
    Add(manager, 1, 0);
    Add(manager, 1, 10);
    Add(manager, 2, 5);
    Add(manager, 3, 5);
    EXPECT_TRUE(manager.SetTrackLocked(1, 1));
    EXPECT_TRUE(manager.DeleteKeyframeAt(10, 1, LANE_MOTION)); // the lock guards moves only
    EXPECT_EQ(1, manager.GetKeyframeCount(1, LANE_MOTION));
    EXPECT_TRUE(manager.DeleteKeyframe(manager.FindKeyframeAt(5, 2, LANE_MOTION)));
    EXPECT_EQ(0, manager.GetKeyframeCount(2, LANE_MOTION));
    for (int f : {20, 30, 40})
        Add(manager, 3, f);
    // The range includes its end: of 5, 20, 30 and 40, the key at 30 goes too.
    EXPECT_TRUE(manager.DeleteRange(10, 30, 3, LANE_MOTION));
    EXPECT_EQ(Ints({5, 40}), Frames(*manager.FindTrack(3), LANE_MOTION));
    manager.ReverseAll();
    // Reversing swaps the places of the keys within 5 to 40, so the key made at 40 is now found at
    // 5.
    EXPECT_EQ(40, manager.FindKeyframeAt(5, 3, LANE_MOTION)->X);
    EXPECT_TRUE(manager.DeleteTrack(1));
    EXPECT_FALSE(manager.DeleteTrack(1));

    CArray<int, int> live;
    live.Add(2);
    live.Add(7);
    Add(manager, 4, 0);
    // Tracks 2, 3 and 4 exist here. Only 2 is listed, and it survives although it has no keys
    // left; 7 is listed but no track is made for it.
    manager.PurgeTracks(live);
    ASSERT_EQ(1, manager.GetTrackCount());
    EXPECT_NE(nullptr, manager.FindTrack(2));
    manager.PurgeTracks(CArray<int, int>());
    EXPECT_EQ(0, manager.GetTrackCount());
}

TEST(CAnimManager, SelectionDragThenSeparate)
{
    CAnimManager manager;
    CKeyFR* a = Add(manager, 1, 0);
    Add(manager, 1, 10);
    int count = 0;
    // Both keys now share frame 10. Sorting and separating settles the clash by moving one of them
    // to 11.
    EXPECT_TRUE(manager.DragSelection(a, 10, count));
    EXPECT_EQ(1, count);
    manager.SortAndSeparateKeyframes(1);
    EXPECT_EQ(Ints({10, 11}), Frames(*manager.FindTrack(1), LANE_MOTION));
    manager.SetTrackLocked(1, 1);
    EXPECT_FALSE(manager.DragSelection(a, 3, count));
    EXPECT_FALSE(manager.DragKeyframe(a, 3, LANE_MOTION, 0, count));
}

TEST(CAnimManagerRecord, ByteForByteAndTheStoredFrameRateIsKept)
{
    CAnimManager manager;
    Add(manager, 6, 12, LANE_MOTION, 4);
    manager.AutoCapture = 0;
    // Set directly, because SetFrameRate would reduce it to 30. The load must bring back 60
    // without applying that limit.
    manager.FrameRate = 60;

    RecordBytes expected;
    // The record starts with the track count, followed by each track; the manager's own integers
    // come last.
    expected.Int(1);
    const std::vector<BYTE> track = StoreToBytes(*manager.FindTrack(6));
    expected.data.insert(expected.data.end(), track.begin(), track.end());
    expected.Int(60).Int(0).Int(255);
    const std::vector<BYTE> bytes = StoreToBytes(manager);
    EXPECT_EQ(expected.data, bytes);

    CAnimManager loaded;
    Add(loaded, 1, 1); // replaced by the load
    ASSERT_EQ(-1, LoadFromBytes(loaded, bytes));
    ASSERT_EQ(1, loaded.GetTrackCount());
    EXPECT_EQ(60, loaded.GetFrameRate());
    EXPECT_EQ(0, loaded.AutoCapture);
    const CKeyFR* key = loaded.FindKeyframeAt(12, 6, LANE_MOTION);
    ASSERT_NE(nullptr, key);
    EXPECT_EQ(4, key->X);
    EXPECT_EQ(bytes, StoreToBytes(loaded));

    // Cuts off the last two four-byte integers, so the tracks still load but the end of the record
    // is missing.
    std::vector<BYTE> shortBytes(bytes.begin(), bytes.end() - 8);
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromBytes(loaded, shortBytes));
}
