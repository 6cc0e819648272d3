/*
 * Checks what the manager evaluates for one track at a given frame: blended values, visibility and
 * the lanes reported as on. Tests fill the lanes of an Animated fixture through Key, call Evaluate
 * with a CKeyFR, and read the result out of that same object. The state is written in place and
 * fields can be left as they were, so a test that evaluates twice passes a second, fresh CKeyFR.
 * Keys go straight into the lane arrays, without AddKeyframe, and the tests append them in rising
 * frame order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "document/CAnimManager.h"
#include "document/Easing.h"

namespace {

// A manager with one track (id 7) whose lanes are switched as given and
// whose hide rules are both off.
struct Animated
{
    CAnimManager manager;
    // Still used after the track is handed to manager.Tracks, so a test can change its hide rules
    // or add keys at any time before evaluating.
    CObjectTrack* track;

    explicit Animated(std::initializer_list<int> lanesOn)
    {
        track = new CObjectTrack;
        track->ObjectId = 7;
        track->HideBeforeFirst = 0;
        track->HideAfterLast = 0;
        track->MotionOn = 0;
        for (int lane : lanesOn)
            track->SetLane(lane, 1);
        manager.Tracks.Add(track);
    }

    // Appends a key without sorting and without switching its lane on, which lets a test put keys
    // in a lane that is off. The key is returned so that the caller can set the animated values;
    // they may change up to the Evaluate call.
    CKeyFR* Key(int lane, int frame, int easing = EASE_LINEAR)
    {
        CKeyFR* key = new CKeyFR;
        key->Lane = lane;
        key->Frame = frame;
        key->Easing = easing;
        track->GetLane(lane).Add(key);
        return key;
    }

    BOOL Evaluate(int frame, CKeyFR& state, int ghost = 0) { return manager.EvaluateObject(frame, 7, state, ghost); }
};

TEST(EvaluateObject, MotionBlendsBetweenKeysAndHoldsOutside)
{
    Animated a({LANE_MOTION});
    a.Key(LANE_MOTION, 10)->X = 0;
    a.Key(LANE_MOTION, 20)->X = 100;
    // Frame 15 lies half way from 10 to 20 and gives 50, frame 19 gives 0.9 * 100 = 90. Frames 0
    // and 35 lie outside the keys and take the value of the nearest one.
    struct Case
    {
        int frame, x;
    } cases[] = {{0, 0}, {10, 0}, {15, 50}, {19, 90}, {20, 100}, {35, 100}};
    for (const Case& c : cases) {
        CKeyFR state;
        EXPECT_TRUE(a.Evaluate(c.frame, state));
        EXPECT_EQ(c.x, state.X) << c.frame;
        EXPECT_EQ(1, state.LaneOn[LANE_MOTION]);
        EXPECT_EQ(1, state.Visible);
    }
}

TEST(EvaluateObject, AJumpHoldsTheStartValueUntilItsFrame)
{
    Animated a({LANE_MOTION});
    a.Key(LANE_MOTION, 0)->X = 0;
    // The easing of a segment is kept in the key that ends it, so the jump at 10 governs frames 0
    // to 10.
    a.Key(LANE_MOTION, 10, EASE_JUMP)->X = 10;
    CKeyFR state;
    a.Evaluate(3, state);
    EXPECT_EQ(0, state.X);
    CKeyFR at;
    a.Evaluate(10, at);
    EXPECT_EQ(10, at.X);
}

TEST(EvaluateObject, VisibilityFollowsTheHideRules)
{
    // The motion keys lie at 20 and 30. With ghost on, the object stays visible one frame past the
    // last key, at 31 with opacity 0.2, and is hidden from 32. X is evaluated even while the
    // object is hidden: frame 5 still gives 200.
    struct Case
    {
        int hideBefore, hideAfter, ghost, frame, visible;
        double ghostOpacity;
        int x;
    } cases[] = {
        {1, 0, 0, 5, 0, 1.0, 200},  {0, 0, 0, 5, 1, 1.0, 200},  {0, 1, 1, 31, 1, 0.2, 300},
        {0, 1, 1, 32, 0, 1.0, 300}, {0, 1, 0, 31, 0, 1.0, 300}, {1, 1, 0, 25, 1, 1.0, 250},
    };
    for (const Case& c : cases) {
        Animated a({LANE_MOTION});
        a.track->HideBeforeFirst = c.hideBefore;
        a.track->HideAfterLast = c.hideAfter;
        a.Key(LANE_MOTION, 20)->X = 200;
        a.Key(LANE_MOTION, 30)->X = 300;
        CKeyFR state;
        EXPECT_TRUE(a.Evaluate(c.frame, state, c.ghost));
        EXPECT_EQ(c.visible, state.Visible) << c.frame;
        EXPECT_DOUBLE_EQ(c.ghostOpacity, state.GhostOpacity) << c.frame;
        EXPECT_EQ(c.x, state.X) << c.frame;
    }
}

TEST(EvaluateObject, TheGapBeforeAMotionBreakCountsAsAfterTheSegment)
{
    Animated a({LANE_MOTION});
    a.track->HideAfterLast = 1;
    a.Key(LANE_MOTION, 0);
    // The jump cuts the motion at 10, so the first segment consists of the key at 0 alone. Frame 5
    // is therefore past its end, and HideAfterLast hides the object although a later key follows.
    a.Key(LANE_MOTION, 10, EASE_JUMP);
    CKeyFR state;
    a.Evaluate(5, state);
    EXPECT_EQ(0, state.Visible);
}

TEST(EvaluateObject, MotionKeysDriveVisibilityWithTheLaneOff)
{
    Animated a(std::initializer_list<int>{});
    a.track->HideBeforeFirst = 1;
    a.Key(LANE_MOTION, 20)->X = 200;
    CKeyFR state;
    // The call succeeds with no lane on, because the motion keys alone settle visibility. X stays
    // at 0 instead of taking the key's 200.
    EXPECT_TRUE(a.Evaluate(5, state));
    EXPECT_EQ(0, state.Visible);
    EXPECT_EQ(0, state.LaneOn[LANE_MOTION]);
    EXPECT_EQ(0, state.X);
}

TEST(EvaluateObject, EmptyLanesReportOffAndOthersStillCount)
{
    Animated a({LANE_OPACITY, LANE_EFFECT});
    a.Key(LANE_OPACITY, 0)->GlobalOpacity = 0;
    a.Key(LANE_OPACITY, 10)->GlobalOpacity = 200;
    CKeyFR state;
    EXPECT_TRUE(a.Evaluate(5, state));
    EXPECT_EQ(100, state.GlobalOpacity);
    EXPECT_EQ(1, state.LaneOn[LANE_OPACITY]);
    // A lane that is switched on but holds no keys is reported as off, so a reader of the state
    // leaves its fields alone.
    EXPECT_EQ(0, state.LaneOn[LANE_EFFECT]);

    Animated empty({LANE_SIZE});
    CKeyFR none;
    // With no keys in any lane there is nothing to evaluate, and the result is FALSE.
    EXPECT_FALSE(empty.Evaluate(5, none));
    EXPECT_EQ(0, none.LaneOn[LANE_SIZE]);
}

TEST(EvaluateObject, WithoutATrackTheStateIsUntouched)
{
    CAnimManager manager;
    CKeyFR state;
    // Marker values that differ from a new state's X and from full ghost opacity, so that any
    // write would show.
    state.X = 42;
    state.GhostOpacity = 0.5;
    EXPECT_FALSE(manager.EvaluateObject(3, 9, state, 0));
    EXPECT_EQ(42, state.X);
    EXPECT_DOUBLE_EQ(0.5, state.GhostOpacity);
}

TEST(EvaluateObject, LanesBlendTheirOwnFields)
{
    Animated a({LANE_SIZE, LANE_COLOR, LANE_EFFECT});
    CKeyFR* p = a.Key(LANE_SIZE, 0);
    p->Width = 100;
    p->Height = 10;
    CKeyFR* q = a.Key(LANE_SIZE, 4);
    q->Width = 200;
    q->Height = 50;
    p = a.Key(LANE_COLOR, 0);
    p->FillColor = 0x000000;
    p->DovuzAType = 0;
    p->DovuzADNA[0] = 0x000000;
    q = a.Key(LANE_COLOR, 4);
    q->FillColor = 0x0080FF;
    q->DovuzAType = 2;
    q->DovuzADNA[0] = 0x404040;
    p = a.Key(LANE_EFFECT, 0);
    p->DropWidthExact = 1.0;
    p->RevealRect[2] = 1.0;
    q = a.Key(LANE_EFFECT, 4);
    q->DropWidthExact = 3.0;
    q->RevealRect[2] = 0.5;

    CKeyFR state;
    // Frame 2 is half way between the keys at 0 and 4.
    EXPECT_TRUE(a.Evaluate(2, state));
    EXPECT_EQ(150, state.Width);
    EXPECT_EQ(30, state.Height);
    // Half of 0x80 is 0x40; half of 0xFF is 127.5 and comes out as 0x7F, so the fraction is
    // dropped. The mask leaves the top byte out of the comparison.
    EXPECT_EQ(0x00407F, state.FillColor & 0xFFFFFF) << std::hex << state.FillColor;
    // The type is not blended: it is already the destination key's 2 half way through the segment.
    EXPECT_EQ(2, state.DovuzAType);
    EXPECT_EQ(0x202020, state.DovuzADNA[0]);
    EXPECT_DOUBLE_EQ(2.0, state.DropWidthExact);
    EXPECT_DOUBLE_EQ(0.75, state.RevealRect[2]);
}

TEST(EvaluateObject, ColourWordsBeforeTheFirstKeyAreTakenUnchanged)
{
    Animated a({LANE_COLOR});
    CKeyFR* key = a.Key(LANE_COLOR, 10);
    key->DovuzAType = 1;
    key->DovuzADNA[0] = 11;
    key->DovuzADNA[1] = 22;
    key->DovuzADNA[2] = 33;
    CKeyFR state;
    // Frame 2 comes before the only key, at 10, so there is nothing to blend and the words must
    // arrive exactly as stored.
    a.Evaluate(2, state);
    EXPECT_EQ(11, state.DovuzADNA[0]);
    EXPECT_EQ(22, state.DovuzADNA[1]);
    EXPECT_EQ(33, state.DovuzADNA[2]);
}

TEST(EvaluateObject, PathsMorphOnlyWithEqualPointCounts)
{
    for (int destinationCount : {12, 13}) {
        Animated a({LANE_TRANSFORM});
        CKeyFR* p = a.Key(LANE_TRANSFORM, 0);
        CKeyFR* q = a.Key(LANE_TRANSFORM, 10);
        for (int i = 0; i < 12; ++i)
            p->Path.AddItem(i * 10, 0, i == 0 ? 6 : 2);
        for (int i = 0; i < destinationCount; ++i)
            q->Path.AddItem(i * 10, 100, 4);
        p->HasPath = 1;
        q->HasPath = 1;
        p->Rotation = 0;
        q->Rotation = 90;

        CKeyFR between;
        EXPECT_TRUE(a.Evaluate(5, between));
        ASSERT_EQ(12, between.Path.GetCount());
        EXPECT_EQ(45, between.Rotation);
        // With 12 points on both sides, y is half way from 0 to 100. With 13 at the destination
        // the starting path is held whole, at y 0, while Rotation still blends to 45.
        const double y = destinationCount == 12 ? 50.0 : 0.0;
        EXPECT_DOUBLE_EQ(y, between.Path.GetItem(3)->m_y) << destinationCount;
        // Point types come from the starting key (2), not from the destination (4), even while the
        // points morph.
        EXPECT_EQ(2, between.Path.GetItem(3)->m_type);

        CKeyFR at;
        a.Evaluate(10, at);
        // On the destination's own frame its path is taken complete, whatever its point count.
        EXPECT_EQ(destinationCount, at.Path.GetCount());
        EXPECT_DOUBLE_EQ(100.0, at.Path.GetItem(0)->m_y);
    }
}

TEST(EvaluateObject, EnvelopesBlendTowardsTheDestinationsFlag)
{
    Animated a({LANE_TRANSFORM});
    CKeyFR* p = a.Key(LANE_TRANSFORM, 0);
    CKeyFR* q = a.Key(LANE_TRANSFORM, 10);
    p->Path.m_hasEnvelope = 1;
    p->Path.m_envelope[0] = {0.0, 0.0};
    q->Path.m_envelope[0] = {0.5, 1.0};
    q->Path.m_hasEnvelope = 1;
    CKeyFR state;
    a.Evaluate(5, state);
    EXPECT_EQ(1, state.Path.m_hasEnvelope);
    EXPECT_DOUBLE_EQ(0.25, state.Path.m_envelope[0].x);
    EXPECT_DOUBLE_EQ(0.5, state.Path.m_envelope[0].y);

    // Only the destination's flag is cleared; the starting key still has its envelope, yet the
    // blended state has none.
    q->Path.m_hasEnvelope = 0;
    CKeyFR off;
    a.Evaluate(5, off);
    EXPECT_EQ(0, off.Path.m_hasEnvelope);
}

} // namespace
