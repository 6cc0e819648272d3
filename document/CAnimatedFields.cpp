/*
 * Drives keyframe animation from one table, where a row holds the functions that default, copy,
 * compare, store, blend, apply and record a value. The templates generate those functions from
 * member pointers, and the hand-written ones replace them where a value needs its own steps. For
 * playback, Evaluate finds the keyframes around a frame in one lane and writes the blended values
 * into a state keyframe; Apply then pushes the lanes that are on into the object. Take runs the
 * other way, from object to keyframe. Evaluate clears a lane's flag but does not set it, so the
 * caller turns lanes on before Apply.
 */
#include "document/CAnimatedFields.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <type_traits>

#include "document/CKeyFR.h"
#include "document/CObjectTrack.h"
#include "document/Easing.h"
#include "objects/CDrawObject.h"

namespace {

// ---- the span's value of one keyframe member: the start keyframe's, eased
// towards the end keyframe's with the end keyframe's easing and profile.

int EaseValue(const LaneSpan& span, int a, int b)
{
    // Dereferences span.to, so a caller must have ruled out a null end keyframe first.
    return EaseInt(span.to->Easing, a, b, span.s, &span.to->Profile);
}

double EaseValue(const LaneSpan& span, double a, double b)
{
    return Ease(span.to->Easing, a, b, span.s, &span.to->Profile);
}

// The member's type picks the EaseValue overload, so an int member goes through EaseInt and a
// double through Ease. Without an end keyframe the start value is returned untouched.
template <class T>
T At(const LaneSpan& span, T CKeyFR::*field)
{
    const T a = span.from->*field;
    return span.to == nullptr ? a : EaseValue(span, a, span.to->*field);
}

// The array form blends one element, so the elements of a member ease independently of one
// another.
template <class T, size_t N>
T At(const LaneSpan& span, T (CKeyFR::*field)[N], size_t i)
{
    const T a = (span.from->*field)[i];
    return span.to == nullptr ? a : EaseValue(span, a, (span.to->*field)[i]);
}

// Takes plain values instead of a member pointer so that ColorEased and EvaluateDna can share it.
// With no end keyframe, b is ignored.
int ColorAt(const LaneSpan& span, int a, int b)
{
    return span.to == nullptr ? a : EaseColor(span.to->Easing, a, b, span.s, &span.to->Profile);
}

// Takes a value into an object's field and tells whether it changed.
template <class T, class U>
bool Take(T& field, U value)
{
    // Converting before the comparison keeps a value that the field cannot hold exactly from
    // counting as a change on every call: 2.7 taken into an int field that holds 2 becomes 2 and
    // reports false.
    const T converted = static_cast<T>(value);
    if (field == converted)
        return false;
    field = converted;
    return true;
}

// 300 becomes 255 and -20 becomes 0.
int Clamp255(int value)
{
    return std::clamp(value, 0, 255);
}

// ---- generic rows: a keyframe member and the object's field of the same
// meaning.

template <auto Member>
void CopyMember(CKeyFR& target, const CKeyFR& source)
{
    // Built-in arrays cannot be assigned, so they are copied element by element; if constexpr
    // keeps the assignment from being compiled for them.
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(target.*Member)>>)
        std::copy(std::begin(source.*Member), std::end(source.*Member), std::begin(target.*Member));
    else
        target.*Member = source.*Member;
}

template <auto Member>
bool SameMember(const CKeyFR& a, const CKeyFR& b)
{
    // Applied to two arrays, == would compare their addresses and so differ for any two keyframes,
    // hence the comparison by element.
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(a.*Member)>>)
        return std::equal(std::begin(a.*Member), std::end(a.*Member), std::begin(b.*Member));
    else
        return a.*Member == b.*Member;
}

template <auto Member>
void SerializeMember(CKeyFR& key, CArchive& ar)
{
    // Storing and loading share one walk over the elements, so both meet them in the same order.
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(key.*Member)>>) {
        for (auto& value : key.*Member) {
            if (ar.IsStoring())
                ar << value;
            else
                ar >> value;
        }
    } else if (ar.IsStoring()) {
        ar << key.*Member;
    } else {
        ar >> key.*Member;
    }
}

template <auto Member>
void ZeroMember(CKeyFR& key)
{
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(key.*Member)>>)
        std::fill(std::begin(key.*Member), std::end(key.*Member), 0);
    else
        key.*Member = 0;
}

// Adding one to each element makes the whole member differ from what it was, whichever element a
// check looks at.
template <auto Member>
void ChangeMember(CKeyFR& key)
{
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(key.*Member)>>) {
        for (auto& value : key.*Member)
            value += 1;
    } else {
        key.*Member += 1;
    }
}

template <auto Member>
void Eased(const LaneSpan& span, CKeyFR& state)
{
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(state.*Member)>>) {
        for (size_t i = 0; i < std::size(state.*Member); ++i)
            (state.*Member)[i] = At(span, Member, i);
    } else {
        state.*Member = At(span, Member);
    }
}

template <auto Member>
void ColorEased(const LaneSpan& span, CKeyFR& state)
{
    // The 0 only fills the argument when there is no end keyframe; ColorAt does not read it then.
    state.*Member = ColorAt(span, span.from->*Member, span.to == nullptr ? 0 : span.to->*Member);
}

template <auto KeyMember, auto ObjectMember>
bool Taken(CDrawObject& object, const CKeyFR& state)
{
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(state.*KeyMember)>>) {
        // Collected with |= and not ||, because a short circuit would stop taking elements after
        // the first one that changed.
        bool changed = false;
        for (size_t i = 0; i < std::size(state.*KeyMember); ++i)
            changed |= Take((object.*ObjectMember)[i], (state.*KeyMember)[i]);
        return changed;
    } else {
        return Take(object.*ObjectMember, state.*KeyMember);
    }
}

// The unnamed bool is the withPath argument of AnimatedField::take; it is there so that the
// signature fits the table.
template <auto KeyMember, auto ObjectMember>
void Recorded(CKeyFR& key, const CDrawObject& object, bool)
{
    using T = std::remove_reference_t<decltype(key.*KeyMember)>;
    // Copies as many elements as the object's array has, so the keyframe's array must be at least
    // that long.
    if constexpr (std::is_array_v<T>) {
        std::copy(std::begin(object.*ObjectMember), std::end(object.*ObjectMember), std::begin(key.*KeyMember));
    } else {
        key.*KeyMember = static_cast<T>(object.*ObjectMember);
    }
}

// How a value blends between keyframes and how it reaches the object.
enum class Blend { kEased, kColor };
// Fixed per row at compile time; Reached compiles just the branch that its row names.
enum class Reach {
    kAlways,
    kByte, // held within 0..255
    kWithEffect, // shadow and bevel values reach only an object with an effect
};

template <auto KeyMember, auto ObjectMember, Reach reach>
bool Reached(CDrawObject& object, const CKeyFR& state)
{
    // The limit applies on the way into the object; the state keeps the unclamped value.
    if constexpr (reach == Reach::kByte)
        return Take(object.*ObjectMember, Clamp255(state.*KeyMember));
    else if constexpr (reach == Reach::kWithEffect)
        return object.DropType > NO_EFFECT && Taken<KeyMember, ObjectMember>(object, state);
    else
        return Taken<KeyMember, ObjectMember>(object, state);
}

template <auto KeyMember, Blend blend>
constexpr auto BlendOf()
{
    if constexpr (blend == Blend::kColor)
        return &ColorEased<KeyMember>;
    else
        return &Eased<KeyMember>;
}

// A keyframe member and the object's field of the same meaning, which it
// drives and is recorded from.
template <auto KeyMember, auto ObjectMember, Blend blend = Blend::kEased, Reach reach = Reach::kAlways>
constexpr AnimatedField Field(const wchar_t* name, int lane, bool compared)
{
    // The initializers are positional and must follow the declaration order of AnimatedField. The
    // first and last functions, setDefault and change, have the same type, so swapping them would
    // still compile.
    return {name,
            lane,
            compared,
            &ZeroMember<KeyMember>,
            &CopyMember<KeyMember>,
            &SameMember<KeyMember>,
            &SerializeMember<KeyMember>,
            BlendOf<KeyMember, blend>(),
            &Reached<KeyMember, ObjectMember, reach>,
            &Recorded<KeyMember, ObjectMember>,
            &ChangeMember<KeyMember>};
}

// The same, with steps of its own.
constexpr AnimatedField WithObjectSteps(AnimatedField field, bool (*apply)(CDrawObject&, const CKeyFR&),
                                        void (*take)(CKeyFR&, const CDrawObject&, bool))
{
    // The row arrives by value, so this alters a copy and returns it, which lets these helpers
    // wrap one another inside the table.
    field.apply = apply;
    field.take = take;
    return field;
}

// For values whose blend depends on another member. The apply function may be null, and
// CAnimatedFields::Apply then skips the row.
constexpr AnimatedField WithBlend(AnimatedField field, void (*evaluate)(const LaneSpan&, CKeyFR&),
                                  bool (*apply)(CDrawObject&, const CKeyFR&))
{
    field.evaluate = evaluate;
    field.apply = apply;
    return field;
}

// Replaces the zero that Field sets up, for values that must not start at zero.
constexpr AnimatedField WithDefault(AnimatedField field, void (*setDefault)(CKeyFR&))
{
    field.setDefault = setDefault;
    return field;
}

constexpr AnimatedField WithRecord(AnimatedField field, void (*serialize)(CKeyFR&, CArchive&))
{
    field.serialize = serialize;
    return field;
}

constexpr bool kCompared = true;
constexpr bool kNotCompared = false;

// ---- two members that move together

template <auto First, auto Second>
void ZeroPair(CKeyFR& key)
{
    ZeroMember<First>(key);
    ZeroMember<Second>(key);
}

template <auto First, auto Second>
void CopyPair(CKeyFR& target, const CKeyFR& source)
{
    CopyMember<First>(target, source);
    CopyMember<Second>(target, source);
}

template <auto First, auto Second>
bool SamePair(const CKeyFR& a, const CKeyFR& b)
{
    // A difference in either member makes the pair differ.
    return SameMember<First>(a, b) && SameMember<Second>(a, b);
}

template <auto First, auto Second>
void SerializePair(CKeyFR& key, CArchive& ar)
{
    // First is written and read before Second, so the order of the template arguments is part of
    // the stored record.
    SerializeMember<First>(key, ar);
    SerializeMember<Second>(key, ar);
}

template <auto First, auto Second>
void EasedPair(const LaneSpan& span, CKeyFR& state)
{
    Eased<First>(span, state);
    Eased<Second>(span, state);
}

template <auto First, auto Second>
void ChangePair(CKeyFR& key)
{
    ChangeMember<First>(key);
    ChangeMember<Second>(key);
}

// ---- rows with steps of their own

// The texture clock follows the eased motion.
void EvaluatePosition(const LaneSpan& span, CKeyFR& state)
{
    EasedPair<&CKeyFR::X, &CKeyFR::Y>(span, state);
    // Frame is eased like any other member, so the clip is asked for the frame the motion has
    // reached and not for the one on the timeline. With no end keyframe this is the start
    // keyframe's own frame.
    state.ClipFrame = span.from->ClipFrameAt(At(span, &CKeyFR::Frame));
}

// A move alone leaves the picture as it is. The box's outer top-left goes to
// the point.
bool ApplyPosition(CDrawObject& object, const CKeyFR& state)
{
    C2DBox& box = object.Box;
    // The box's integer corner lies inside the border, so the border is subtracted to get the
    // outer corner. With m_leftInt 110 and a border of 10 the outer left is 100, and an X of 130
    // gives an offset of 30.
    box.OffsetInt(state.X - (box.m_leftInt - box.m_border), state.Y - (box.m_topInt - box.m_border));
    return false;
}

// The box takes a size that differs by more than a pixel from its outer one;
// a liquified object keeps its margin for the map.
bool ApplySize(CDrawObject& object, const CKeyFR& state)
{
    // A state without a usable size leaves the box and the work image alone.
    if (state.Width <= 0 || state.Height <= 0)
        return false;
    C2DBox& box = object.Box;
    const int outerWidth = box.m_widthInt + box.m_border2;
    const int outerHeight = box.m_heightInt + box.m_border2;
    // Both sides must be within a pixel for the resize to be skipped. With an outer size of 200 by
    // 100, a state of 201 by 99 does nothing, while 202 by 100 rebuilds the box and the image.
    if (std::abs(state.Width - outerWidth) <= 1 && std::abs(state.Height - outerHeight) <= 1)
        return false;
    const int border = box.m_border;
    // The state holds the outer size, so the border comes off twice: a width of 220 with a border
    // of 10 puts the right corner 200 past the left. The left and top corners stay where they are.
    box.SetCorners(box.m_left, box.m_top, box.m_left + (state.Width - 2 * border),
                   box.m_top + (state.Height - 2 * border), border);
    // The work image takes the full outer size, border included.
    object.WorkImage.Create(state.Width, state.Height);
    // Passes the corners just set back in, so this second call is there for the margin alone,
    // replacing the border kept above.
    if (object.LiquifyMap != nullptr)
        box.SetCorners(box.m_left, box.m_top, box.m_right, box.m_bottom, object.GetOutlineMargin());
    return true;
}

void TakePosition(CKeyFR& key, const CDrawObject& object, bool)
{
    // Records the outer corner because ApplyPosition places the outer corner at X and Y; recording
    // the inner one would shift the object by its border on playback.
    const CRect outer = object.GetOuterRect();
    key.X = outer.left;
    key.Y = outer.top;
}

void TakeSize(CKeyFR& key, const CDrawObject& object, bool)
{
    // The outer size again, matching ApplySize, which subtracts the border itself.
    const CRect outer = object.GetOuterRect();
    key.Width = outer.Width();
    key.Height = outer.Height();
}

// A bitmap turns by its angle; other kinds turn through their path.
bool ApplyRotation(CDrawObject& object, const CKeyFR& state)
{
    if (object.Type != OBJ_BITMAPC)
        return false;
    // The angle is set without a comparison, so a bitmap reports a changed picture each time this
    // lane is applied.
    object.BitmapAngle = state.Rotation;
    return true;
}

void TakeRotation(CKeyFR& key, const CDrawObject& object, bool)
{
    // Other kinds record RotationAngle, although ApplyRotation does not write it back to them.
    key.Rotation = object.IsBitmap() ? object.BitmapAngle : object.RotationAngle;
}

// The gradient kind jumps to the end keyframe's; its colours blend only when
// it has some.
int DnaKind(const LaneSpan& span)
{
    return span.to == nullptr ? span.from->DovuzAType : span.to->DovuzAType;
}

void EvaluateDna(const LaneSpan& span, CKeyFR& state)
{
    // With an end keyframe, DnaKind gives the end's kind, so an end kind of 0 keeps the start
    // keyframe's three colours through the whole span. Reading the kind from the span and not from
    // the state makes this independent of the order of the two rows.
    const bool blend = span.to != nullptr && DnaKind(span) > 0;
    for (int i = 0; i < 3; ++i)
        state.DovuzADNA[i] =
            blend ? ColorAt(span, span.from->DovuzADNA[i], span.to->DovuzADNA[i]) : span.from->DovuzADNA[i];
}

bool ApplyDna(CDrawObject& object, const CKeyFR& state)
{
    // Tests the object's own kind, not the state's. The kind's row has no apply function, so a
    // keyframe cannot switch a gradient on in the object.
    if (object.DovuzAType <= 0)
        return false;
    std::copy(state.DovuzADNA, state.DovuzADNA + 3, object.DovuzADNA);
    return true;
}

void EvaluateDnaKind(const LaneSpan& span, CKeyFR& state)
{
    state.DovuzAType = DnaKind(span);
}

void OpaqueDefault(CKeyFR& key)
{
    // The top of the range that Reach::kByte allows; the zero default would make a new keyframe
    // fully transparent.
    key.GlobalOpacity = 255;
}

void WholePathDefault(CKeyFR& key)
{
    key.PathProgress = 1000;
}

void WholeRevealDefault(CKeyFR& key)
{
    const double whole[4] = {0.0, 0.0, 1.0, 1.0};
    std::copy(whole, whole + 4, key.RevealRect);
}

void RevealSoftnessDefault(CKeyFR& key)
{
    key.RevealSoftness = 0.33;
}

// A stored width is held to what the program sets.
void SerializeDropWidth(CKeyFR& key, CArchive& ar)
{
    SerializeMember<&CKeyFR::DropWidthExact>(key, ar);
    // The clamp runs after the value is read, so an out-of-range width in a file does not get into
    // the keyframe. Storing writes the value as it stands.
    if (ar.IsLoading())
        key.DropWidthExact = CDrawObject::ClampDropWidth(key.DropWidthExact);
}

// A new keyframe's path is empty and not its own.
void NoPath(CKeyFR& key)
{
    // Clears the flag alone. Points already in Path survive, so setting defaults on a used
    // keyframe does not empty its path.
    key.HasPath = 0;
}

void CopyPath(CKeyFR& target, const CKeyFR& source)
{
    target.Path.Copy(source.Path);
    target.HasPath = source.HasPath;
}

// The path counts only when both keyframes hold one.
bool SamePath(const CKeyFR& a, const CKeyFR& b)
{
    // Because a missing path matches any other, two keyframes with different paths can both equal
    // a third that has none. Equality here does not carry over from one pair to the next.
    return a.HasPath == 0 || b.HasPath == 0 || a.Path.IsEqual(&b.Path);
}

void SerializePath(CKeyFR& key, CArchive& ar)
{
    // The path is stored even when HasPath is 0, and the flag follows it; loading relies on the
    // same order.
    key.Path.Serialize(ar);
    SerializeMember<&CKeyFR::HasPath>(key, ar);
}

// Shapes morph point by point when both paths have as many points.
void EvaluatePath(const LaneSpan& span, CKeyFR& state)
{
    const CKeyFR* a = span.from;
    // Copying the start path first gives the state as many items as the loop below overwrites, and
    // leaves a complete shape when there is nothing to morph.
    state.Path.Copy(a->Path);
    if (span.to == nullptr)
        return;
    const CKeyFR& b = *span.to;
    state.Path.m_hasEnvelope = 0;
    const int count = a->Path.GetCount();
    // With 4 points against 5 no pairing is possible, so the start keyframe's shape stands
    // unblended for the span.
    if (count > 0 && count == b.Path.GetCount()) {
        for (int i = 0; i < count; ++i) {
            const CPolynomeItem* from = a->Path.GetItem(i);
            const CPolynomeItem* to = b.Path.GetItem(i);
            CPolynomeItem* item = state.Path.GetItem(i);
            item->m_x = EaseValue(span, from->m_x, to->m_x);
            item->m_y = EaseValue(span, from->m_y, to->m_y);
            // The point's type is not a quantity to blend, so the start keyframe's is kept.
            item->m_type = from->m_type;
        }
    }
    // The end keyframe decides on the envelope: if it has none, the state has none during the
    // span, even when the start keyframe has one.
    state.Path.m_hasEnvelope = b.Path.m_hasEnvelope;
    if (b.Path.m_hasEnvelope) {
        // The start's envelope points are read without checking its flag. This relies on TakePath,
        // which resets them to neutral when the start has no envelope, so the blend grows out of
        // the undistorted shape.
        for (int k = 0; k < 8; ++k) {
            state.Path.m_envelope[k].x = EaseValue(span, a->Path.m_envelope[k].x, b.Path.m_envelope[k].x);
            state.Path.m_envelope[k].y = EaseValue(span, a->Path.m_envelope[k].y, b.Path.m_envelope[k].y);
        }
    }
}

// Paths reach the path objects that are no text.
bool ApplyPath(CDrawObject& object, const CKeyFR& state)
{
    if (object.Type != OBJ_POLYNOME || object.IsTextPath())
        return false;
    bool changed = false;
    // An empty path in the state means no path to show, so the object keeps its own points.
    if (state.Path.GetCount() > 0) {
        object.Path.RemoveAll();
        for (int i = 0; i < state.Path.GetCount(); ++i) {
            const CPolynomeItem* item = state.Path.GetItem(i);
            object.Path.AddItem(item->m_x, item->m_y, item->m_type);
        }
        changed = true;
    }
    // An envelope is only ever brought in here; a state without one leaves the object's envelope
    // in place.
    if (state.Path.m_hasEnvelope) {
        object.Path.CopyEnvelope(state.Path);
        object.Path.m_hasEnvelope = 1;
        changed = true;
    }
    return changed;
}

// A keyframe without a path, or whose path has no envelope, keeps the
// neutral envelope.
void TakePath(CKeyFR& key, const CDrawObject& object, bool withPath)
{
    if (withPath) {
        key.Path.Copy(object.Path);
        key.HasPath = 1;
    }
    // Tests the keyframe's own flag and not withPath, so a path the keyframe already held keeps
    // its envelope. The reset gives EvaluatePath defined points to blend from.
    if (!key.HasPath || !key.Path.m_hasEnvelope)
        key.Path.ResetEnvelope();
}

void ChangePath(CKeyFR& key)
{
    // The extra point makes the path differ, and the flag must go up with it, since SamePath
    // ignores paths while either keyframe's flag is 0.
    key.Path.AddItem(250, 750, 0);
    key.HasPath = 1;
}

} // namespace

std::span<const AnimatedField> CAnimatedFields::All()
{
    using K = CKeyFR;
    using O = CDrawObject;
    // Row order is the order of the stored record, so moving, inserting or removing a row changes
    // how existing data is read. Rows marked kNotCompared do not keep two keyframes apart: a pair
    // that differs just in RevealSoftness counts as the same. The array is static, so the span
    // returned stays valid after the call.
    static const AnimatedField kFields[] = {
        {L"X Y", LANE_MOTION, kCompared, &ZeroPair<&K::X, &K::Y>, &CopyPair<&K::X, &K::Y>, &SamePair<&K::X, &K::Y>,
         &SerializePair<&K::X, &K::Y>, &EvaluatePosition, &ApplyPosition, &TakePosition, &ChangePair<&K::X, &K::Y>},
        {L"Width Height", LANE_SIZE, kCompared, &ZeroPair<&K::Width, &K::Height>, &CopyPair<&K::Width, &K::Height>,
         &SamePair<&K::Width, &K::Height>, &SerializePair<&K::Width, &K::Height>, &EasedPair<&K::Width, &K::Height>,
         &ApplySize, &TakeSize, &ChangePair<&K::Width, &K::Height>},
        WithObjectSteps(Field<&K::Rotation, &O::BitmapAngle>(L"Rotation", LANE_TRANSFORM, kCompared), &ApplyRotation,
                        &TakeRotation),
        Field<&K::FillColor, &O::FillColor, Blend::kColor>(L"FillColor", LANE_COLOR, kCompared),
        Field<&K::BackColor, &O::BackColor, Blend::kColor>(L"BackColor", LANE_COLOR, kCompared),
        Field<&K::GradientAngle, &O::GradientAngle>(L"GradientAngle", LANE_COLOR, kCompared),
        Field<&K::ColorFill, &O::ColorFill>(L"ColorFill", LANE_COLOR, kCompared),
        Field<&K::TransparencyValue, &O::TransparencyValue, Blend::kEased, Reach::kByte>(L"TransparencyValue",
                                                                                         LANE_OPACITY, kCompared),
        WithDefault(Field<&K::GlobalOpacity, &O::GlobalOpacity, Blend::kEased, Reach::kByte>(L"GlobalOpacity",
                                                                                             LANE_OPACITY, kCompared),
                    &OpaqueDefault),
        WithBlend(Field<&K::DovuzADNA, &O::DovuzADNA>(L"DovuzADNA", LANE_COLOR, kCompared), &EvaluateDna, &ApplyDna),
        WithBlend(Field<&K::DovuzAType, &O::DovuzAType>(L"DovuzAType", LANE_COLOR, kNotCompared), &EvaluateDnaKind,
                  nullptr),
        Field<&K::DropOffset, &O::DropOffset, Blend::kEased, Reach::kWithEffect>(L"DropOffset", LANE_EFFECT, kCompared),
        Field<&K::DropAngle, &O::DropAngle, Blend::kEased, Reach::kWithEffect>(L"DropAngle", LANE_EFFECT, kCompared),
        WithRecord(Field<&K::DropWidthExact, &O::DropWidthExact, Blend::kEased, Reach::kWithEffect>(
                       L"DropWidthExact", LANE_EFFECT, kCompared),
                   &SerializeDropWidth),
        Field<&K::DropIntensity, &O::DropIntensity, Blend::kEased, Reach::kWithEffect>(L"DropIntensity", LANE_EFFECT,
                                                                                       kCompared),
        Field<&K::DropColor, &O::DropColor, Blend::kColor, Reach::kWithEffect>(L"DropColor", LANE_EFFECT, kCompared),
        Field<&K::BevelWidth, &O::BevelWidth, Blend::kEased, Reach::kWithEffect>(L"BevelWidth", LANE_EFFECT, kCompared),
        Field<&K::BevelIntensity, &O::BevelIntensity, Blend::kEased, Reach::kWithEffect>(L"BevelIntensity", LANE_EFFECT,
                                                                                         kCompared),
        Field<&K::BevelAngle, &O::BevelAngle, Blend::kEased, Reach::kWithEffect>(L"BevelAngle", LANE_EFFECT, kCompared),
        WithDefault(Field<&K::RevealRect, &O::RevealRect>(L"RevealRect", LANE_EFFECT, kNotCompared),
                    &WholeRevealDefault),
        WithDefault(Field<&K::RevealSoftness, &O::RevealSoftness>(L"RevealSoftness", LANE_EFFECT, kNotCompared),
                    &RevealSoftnessDefault),
        {L"Path HasPath", LANE_TRANSFORM, kCompared, &NoPath, &CopyPath, &SamePath, &SerializePath, &EvaluatePath,
         &ApplyPath, &TakePath, &ChangePath},
        WithDefault(Field<&K::PathProgress, &O::PathProgress>(L"PathProgress", LANE_OPACITY, kCompared),
                    &WholePathDefault),
    };
    return kFields;
}

void CAnimatedFields::SetDefaults(CKeyFR& key)
{
    for (const AnimatedField& field : All())
        field.setDefault(key);
}

void CAnimatedFields::Copy(CKeyFR& target, const CKeyFR& source)
{
    // Covers the table's values alone. Members without a row, such as Frame, Easing, Profile and
    // LaneOn, are not copied here.
    for (const AnimatedField& field : All())
        field.copy(target, source);
}

bool CAnimatedFields::Same(const CKeyFR& a, const CKeyFR& b)
{
    for (const AnimatedField& field : All())
        if (field.compared && !field.same(a, b))
            return false;
    return true;
}

void CAnimatedFields::Serialize(CKeyFR& key, CArchive& ar)
{
    for (const AnimatedField& field : All())
        field.serialize(key, ar);
}

bool CAnimatedFields::Evaluate(const CObjectTrack& track, int frame, int lane, CKeyFR& state)
{
    LaneSpan span;
    CKeyFR* p = nullptr;
    CKeyFR* q = nullptr;
    track.FindKeyframesAround(frame, lane, p, q);
    // Clearing the flag makes Apply skip the lane; the lane's values in the state are left as they
    // were.
    if (p == nullptr && q == nullptr) {
        state.LaneOn[lane] = 0;
        return false;
    }
    // With a keyframe on one side only, its values are held unblended, since span.to stays null.
    if (p == nullptr) {
        span.from = q;
    } else {
        span.from = p;
        // Also rules out a zero divisor below, because two keyframes on the same frame leave no
        // distance to blend over.
        if (q != nullptr && q != p && q->Frame != p->Frame) {
            span.to = q;
            // The fraction is linear in frames, and easing is applied later by the row. With
            // keyframes at 10 and 30, frame 15 gives 5 / 20 = 0.25. The casts prevent an integer
            // division, which would give 0 there.
            span.s = frame == q->Frame
                         ? 1.0
                         : static_cast<double>(frame - p->Frame) / (static_cast<double>(q->Frame) - p->Frame);
        }
    }
    // Writes just this lane's members, so calls for several lanes can build up one state.
    for (const AnimatedField& field : All())
        if (field.lane == lane)
            field.evaluate(span, state);
    return true;
}

bool CAnimatedFields::Apply(CDrawObject& object, const CKeyFR& state)
{
    bool changed = false;
    // A null apply marks a value that stays in the state. The |= runs the remaining rows even
    // after one has reported a change.
    for (const AnimatedField& field : All())
        if (field.apply != nullptr && state.LaneOn[field.lane])
            changed |= field.apply(object, state);
    return changed;
}

void CAnimatedFields::Take(CKeyFR& key, const CDrawObject& object, bool withPath)
{
    // Records the values of all lanes, whatever the keyframe's LaneOn flags say.
    for (const AnimatedField& field : All())
        field.take(key, object, withPath);
}
