#include "document/CKeyFR.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "objects/CDrawObject.h"

namespace {

constexpr int kEndMarker = 255;

// The DNA's eight bytes: bytes 0-2 of word 0, bytes 0-2 of word 1 and bytes
// 0-1 of word 2, as the texture generator reads them.
int DnaByte(const int* words, int index)
{
    return (words[index / 3] >> (8 * (index % 3))) & 255;
}

} // namespace

CKeyFR::CKeyFR()
    : X(0), Y(0), Width(0), Height(0), FillColor(0), BackColor(0), GradientAngle(0), ColorFill(0),
      DovuzAType(0), DovuzADNA{0, 0, 0}, TransparencyValue(0), GlobalOpacity(255), Rotation(0), PathProgress(1000),
      DropOffset(0), DropAngle(0), DropWidthExact(0.0), DropIntensity(0), DropColor(0), BevelWidth(0),
      BevelIntensity(0), BevelAngle(0), RevealRect{0.0, 0.0, 1.0, 1.0}, RevealSoftness(0.33), LaneOn{0, 0, 0, 0, 0, 0},
      Visible(1), GhostOpacity(1.0), HasPath(0), ClipFrame(0), Lane(-1), Easing(0), Frame(0), Touched(0), ClipStart(0),
      ClipOffset(0)
{}

CKeyFR::~CKeyFR() = default;

void CKeyFR::CopyFrom(const CKeyFR& source, int copyProfile)
{
    if (&source == this)
        return;
    X = source.X;
    Y = source.Y;
    Width = source.Width;
    Height = source.Height;
    Rotation = source.Rotation;
    Easing = source.Easing;
    Frame = source.Frame;
    TransparencyValue = source.TransparencyValue;
    GlobalOpacity = source.GlobalOpacity;
    FillColor = source.FillColor;
    BackColor = source.BackColor;
    GradientAngle = source.GradientAngle;
    ColorFill = source.ColorFill;
    std::memcpy(DovuzADNA, source.DovuzADNA, sizeof(DovuzADNA));
    DovuzAType = source.DovuzAType;
    Path.Copy(source.Path);
    HasPath = source.HasPath;
    PathProgress = source.PathProgress;
    if (copyProfile != 0)
        Profile.CopyFrom(source.Profile);
    DropOffset = source.DropOffset;
    DropAngle = source.DropAngle;
    DropWidthExact = source.DropWidthExact;
    DropIntensity = source.DropIntensity;
    DropColor = source.DropColor;
    BevelWidth = source.BevelWidth;
    BevelIntensity = source.BevelIntensity;
    BevelAngle = source.BevelAngle;
    ClipStart = source.ClipStart;
    ClipOffset = source.ClipOffset;
    std::memcpy(RevealRect, source.RevealRect, sizeof(RevealRect));
    RevealSoftness = source.RevealSoftness;
}

BOOL CKeyFR::IsEqual(const CKeyFR& other) const
{
    return X == other.X && Y == other.Y && Width == other.Width && Height == other.Height &&
           Rotation == other.Rotation && TransparencyValue == other.TransparencyValue &&
           GlobalOpacity == other.GlobalOpacity && FillColor == other.FillColor && BackColor == other.BackColor &&
           GradientAngle == other.GradientAngle && ColorFill == other.ColorFill && DovuzADNA[0] == other.DovuzADNA[0] &&
           DovuzADNA[1] == other.DovuzADNA[1] && DovuzADNA[2] == other.DovuzADNA[2] &&
           (HasPath == 0 || other.HasPath == 0 || Path.IsEqual(&other.Path)) && PathProgress == other.PathProgress &&
           DropOffset == other.DropOffset && DropAngle == other.DropAngle && DropWidthExact == other.DropWidthExact &&
           DropIntensity == other.DropIntensity && DropColor == other.DropColor && BevelWidth == other.BevelWidth &&
           BevelIntensity == other.BevelIntensity && BevelAngle == other.BevelAngle;
}

void CKeyFR::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << Lane << Frame << Easing << X << Y << Width << Height << Rotation;
        ar << FillColor << BackColor << GradientAngle << ColorFill;
        ar << TransparencyValue << GlobalOpacity;
        ar << DovuzADNA[0] << DovuzADNA[1] << DovuzADNA[2] << DovuzAType;
        ar << DropOffset << DropAngle << DropWidthExact;
        ar << DropIntensity << DropColor << BevelWidth << BevelIntensity << BevelAngle;
        ar << RevealRect[0] << RevealRect[1] << RevealRect[2] << RevealRect[3] << RevealSoftness;
        Path.Serialize(ar);
        ar << HasPath << PathProgress;
        Profile.Serialize(ar);
        ar << ClipStart << ClipOffset << kEndMarker;
    } else {
        ar >> Lane >> Frame >> Easing >> X >> Y >> Width >> Height >> Rotation;
        ar >> FillColor >> BackColor >> GradientAngle >> ColorFill;
        ar >> TransparencyValue >> GlobalOpacity;
        ar >> DovuzADNA[0] >> DovuzADNA[1] >> DovuzADNA[2] >> DovuzAType;
        ar >> DropOffset >> DropAngle >> DropWidthExact;
        DropWidthExact = CDrawObject::ClampDropWidth(DropWidthExact);
        ar >> DropIntensity >> DropColor >> BevelWidth >> BevelIntensity >> BevelAngle;
        ar >> RevealRect[0] >> RevealRect[1] >> RevealRect[2] >> RevealRect[3] >> RevealSoftness;
        Path.Serialize(ar);
        ar >> HasPath >> PathProgress;
        Profile.Serialize(ar);
        int endMarker = 0;
        ar >> ClipStart >> ClipOffset >> endMarker;
    }
}

void CKeyFR::RandomizeDovuzA(int type)
{
    DovuzAType = type;
    for (int& word : DovuzADNA)
        word = static_cast<int>(std::rand() / 32767.0 * 16777214 + 0.5);
}

void CKeyFR::VaryDovuzA(const CKeyFR& source, int type)
{
    int bytes[8];
    for (int i = 0; i < 8; ++i) {
        int v = DnaByte(source.DovuzADNA, i) + static_cast<int>(std::rand() / 32767.0 * 100) - 50;
        bytes[i] = v < 0 ? 0 : (v > 255 ? 255 : v);
    }
    DovuzAType = type;
    DovuzADNA[0] = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
    DovuzADNA[1] = bytes[3] | bytes[4] << 8 | bytes[5] << 16;
    DovuzADNA[2] = bytes[6] | bytes[7] << 8;
}

int CKeyFR::GetClipFrame() const
{
    const long long v = static_cast<long long>(ClipOffset) + Frame - ClipStart;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

int CKeyFR::ClipFrameAt(int frame) const
{
    const long long v = static_cast<long long>(frame) + ClipOffset - ClipStart;
    return v < 0 ? 0 : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}
