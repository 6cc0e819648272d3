#pragma once
#include "document/CEaseProfile.h"
#include "geometry/CPolynome.h"
#include "platform/classlib/classlib.h"

// Lanes of an object's track.
enum LaneId {
    LANE_MOTION = 0,
    LANE_SIZE = 1,
    LANE_TRANSFORM = 2,
    LANE_COLOR = 3,
    LANE_OPACITY = 4,
    LANE_EFFECT = 5,
    LANE_COUNT = 6,
    LANE_ALL = 100,
};

// The one record of the animation model: a keyframe of one lane (only its own
// lane's values are read back), a snapshot of a drawable object taken before
// a keyframe is added, or the evaluated state of an object at a frame (with
// the per-lane flags, visibility and ghost opacity). Colours are COLORREF
// values held in ints.
//
// Record, all ints and doubles little-endian: Lane, Frame, Easing, X, Y,
// Width, Height, Rotation, FillColor, BackColor, GradientAngle, ColorFill,
// TransparencyValue, GlobalOpacity, DovuzADNA[0..2], DovuzAType, DropOffset,
// DropAngle (20 ints), DropWidthExact (double), DropIntensity, DropColor,
// BevelWidth, BevelIntensity, BevelAngle (5 ints), RevealRect[0..3],
// RevealSoftness (5 doubles) - 148 bytes -, then the path record, HasPath,
// PathProgress, the easing profile record, ClipStart, ClipOffset and the end
// marker 255 (read, not checked). The state-only fields and Touched are not
// stored: a loaded keyframe keeps their defaults. Values are not validated.
class CKeyFR final
{
public:
    CKeyFR();
    ~CKeyFR();
    CKeyFR(const CKeyFR&) = delete;
    CKeyFR& operator=(const CKeyFR&) = delete;

    // Copies the values, Easing, Frame and clip fields; the profile only with
    // copyProfile. Lane, Touched and the state-only fields stay.
    virtual void CopyFrom(const CKeyFR& source, int copyProfile);
    // Compares the values an edit can change; the path only when both hold one.
    virtual BOOL IsEqual(const CKeyFR& other) const;
    virtual void Serialize(CArchive& ar);

    // Fresh random DNA words, each in 0..16777214.
    void RandomizeDovuzA(int type);
    // Each of the source's eight DNA bytes moved by -50..49, kept in 0..255.
    void VaryDovuzA(const CKeyFR& source, int type);

    // Frame of the frame-by-frame texture at this keyframe, and at any frame
    // of its clip segment (never below 0).
    int GetClipFrame() const;
    int ClipFrameAt(int frame) const;

    int X;
    int Y;
    int Width;
    int Height;
    int FillColor;
    int BackColor;
    int GradientAngle;
    int ColorFill;
    int DovuzAType;
    int DovuzADNA[3];
    int TransparencyValue;
    int GlobalOpacity;
    int Rotation;
    CPolynome Path;
    int PathProgress;
    int DropOffset;
    int DropAngle;
    double DropWidthExact;
    int DropIntensity;
    int DropColor;
    int BevelWidth;
    int BevelIntensity;
    int BevelAngle;
    double RevealRect[4];
    double RevealSoftness;
    int LaneOn[LANE_COUNT];
    int Visible;
    double GhostOpacity;
    int HasPath;
    int ClipFrame;
    int Lane;
    int Easing;
    int Frame;
    int Touched;
    CEaseProfile Profile;
    int ClipStart;
    int ClipOffset;
};

// Keyframe lists; a lane owns its keyframes, other lists only point to them.
typedef CTypedPtrArray<CPtrArray, CKeyFR*> CKeyFRArray;
