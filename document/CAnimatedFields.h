#pragma once
#include <span>

#include "platform/classlib/classlib.h"

class CDrawObject;
class CKeyFR;
class CObjectTrack;

// The keyframes around a frame in one lane of a track: the values are those
// of `from`, blended towards `to` by the fraction s when `to` is set.
struct LaneSpan
{
    CKeyFR* from = nullptr;
    CKeyFR* to = nullptr;
    double s = 0.0;
};

// One animated value of a keyframe (or a few that only move together) and
// everything the animation model does with it. The functions work on that
// value alone.
struct AnimatedField
{
    // The keyframe's member, or the names of the members moved together,
    // space separated.
    const wchar_t* names;
    // The lane whose keyframes carry it.
    int lane;
    // Compared by CKeyFR::IsEqual, which tells duplicate keyframes apart.
    bool compared;
    // Its value in a new keyframe.
    void (*setDefault)(CKeyFR& key);
    void (*copy)(CKeyFR& target, const CKeyFR& source);
    bool (*same)(const CKeyFR& a, const CKeyFR& b);
    // Stores or loads it at its place in the keyframe's record.
    void (*serialize)(CKeyFR& key, CArchive& ar);
    // Its value at the span's frame into the state.
    void (*evaluate)(const LaneSpan& span, CKeyFR& state);
    // The state's value into the object; true when the object's picture
    // changed. Null for a value that only steers another one's blend.
    bool (*apply)(CDrawObject& object, const CKeyFR& state);
    // The object's present value into a keyframe about to be recorded; the
    // path only with withPath.
    void (*take)(CKeyFR& key, const CDrawObject& object, bool withPath);
    // Gives it a value unlike its present one, so that each use can be
    // checked value by value.
    void (*change)(CKeyFR& key);
};

// The one list of a keyframe's animated values, in the order of its record,
// from which the keyframe's copy, comparison and record, the lanes'
// evaluation and the object's animation state are made.
class CAnimatedFields
{
public:
    static std::span<const AnimatedField> All();

    static void SetDefaults(CKeyFR& key);
    static void Copy(CKeyFR& target, const CKeyFR& source);
    // The compared values are equal.
    static bool Same(const CKeyFR& a, const CKeyFR& b);
    static void Serialize(CKeyFR& key, CArchive& ar);
    // One lane's values at a frame into the state; false, with the lane's
    // flag cleared, when the lane holds no keyframe. The transform lane's
    // start keyframe has borrowed its path before (CObjectTrack::EnsureKeyframePath).
    static bool Evaluate(const CObjectTrack& track, int frame, int lane, CKeyFR& state);
    // The values of the state's lanes that are on; true when the object's
    // picture changed.
    static bool Apply(CDrawObject& object, const CKeyFR& state);
    // The snapshot of an object's animated values into a fresh keyframe,
    // taken before a keyframe is recorded; its path only with withPath.
    static void Take(CKeyFR& key, const CDrawObject& object, bool withPath);
};
