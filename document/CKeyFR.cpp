/*
 * Implements the animation record: defaults, copying, comparison, archiving, random texture DNA
 * and clip frame arithmetic. CAnimatedFields handles the animated values as a group, and the code
 * here adds the timing, easing, profile and clip members around them. Storing and loading must
 * keep the same field order.
 */
#include "document/CKeyFR.h"

#include <climits>
#include <cstdlib>

#include "document/CAnimatedFields.h"

namespace {

constexpr int kEndMarker = 255;

// The DNA's eight bytes: bytes 0-2 of word 0, bytes 0-2 of word 1 and bytes
// 0-1 of word 2, as the texture generator reads them.
int DnaByte(const int* words, int index)
{
    // Index 4, for example, is word 1 shifted right by 8, its middle byte.
    return (words[index / 3] >> (8 * (index % 3))) & 255;
}

} // namespace

CKeyFR::CKeyFR()
    : LaneOn{0, 0, 0, 0, 0, 0}, Visible(1), GhostOpacity(1.0), ClipFrame(0), Lane(-1), Easing(0), Frame(0), Touched(0),
      ClipStart(0), ClipOffset(0)
{
    CAnimatedFields::SetDefaults(*this);
}

CKeyFR::~CKeyFR() = default;

void CKeyFR::CopyFrom(const CKeyFR& source, int copyProfile)
{
    if (&source == this)
        return;
    CAnimatedFields::Copy(*this, source);
    Easing = source.Easing;
    Frame = source.Frame;
    if (copyProfile != 0)
        Profile.CopyFrom(source.Profile);
    ClipStart = source.ClipStart;
    ClipOffset = source.ClipOffset;
}

BOOL CKeyFR::IsEqual(const CKeyFR& other) const
{
    return CAnimatedFields::Same(*this, other);
}

void CKeyFR::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << Lane << Frame << Easing;
    else
        ar >> Lane >> Frame >> Easing;
    CAnimatedFields::Serialize(*this, ar);
    Profile.Serialize(ar);
    if (ar.IsStoring()) {
        ar << ClipStart << ClipOffset << kEndMarker;
    } else {
        int endMarker = 0;
        // The marker has to be consumed, or the next record would start reading at the wrong
        // place.
        ar >> ClipStart >> ClipOffset >> endMarker;
    }
}

void CKeyFR::RandomizeDovuzA(int type)
{
    DovuzAType = type;
    // The divisor fits a rand() that ends at 32767; that top value gives exactly 16777214, which
    // stays within 24 bits.
    for (int& word : DovuzADNA)
        word = static_cast<int>(std::rand() / 32767.0 * 16777214 + 0.5);
}

void CKeyFR::VaryDovuzA(const CKeyFR& source, int type)
{
    // All eight bytes are worked out before any word is written, so the source may be this record
    // itself.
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
    // Offset 10, start 20 and Frame 25 give 15. The sum is made in 64 bits so that it cannot
    // overflow before it is limited; negative results are kept.
    const long long v = static_cast<long long>(ClipOffset) + Frame - ClipStart;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

int CKeyFR::ClipFrameAt(int frame) const
{
    const long long v = static_cast<long long>(frame) + ClipOffset - ClipStart;
    // With offset 10 and start 20, frame 5 would give -5 and is raised to 0.
    return v < 0 ? 0 : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}
