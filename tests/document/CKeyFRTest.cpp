/*
 * Checks how CKeyFR is stored, loaded, compared, copied and turned into clip frames, and that its
 * DNA words stay in range. The record tests build the expected bytes by hand and compare them with
 * what StoreToBytes returns, so a change of field order, width or default shows up as a byte
 * difference. Fill supplies the keyframe with non-default values that the round trip, comparison
 * and copy tests share; a field that is skipped there would fall back to its default and be
 * noticed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "document/CKeyFR.h"
#include "tests/geometry/ArchiveBytes.h"

namespace {

// The record of a path without points and with the neutral envelope.
RecordBytes& EmptyPath(RecordBytes& b)
{
    b.Int(0);
    // Eight envelope points in two rows of four, written as x, y pairs: x runs over 0, 1/3, 2/3,
    // 1, first with y 0 and then with y 1. The thirds are computed as doubles because the
    // comparison is bytewise; a literal such as 0.333 would not match.
    const double u[8] = {0, 1.0 / 3, 2.0 / 3, 1, 0, 1.0 / 3, 2.0 / 3, 1};
    const double v[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    for (int k = 0; k < 8; ++k)
        b.Double(u[k]).Double(v[k]);
    return b.Int(0).Int(0).Int(2).Int(-1);
}

// A keyframe with a different value in every stored field.
void Fill(CKeyFR& k)
{
    k.Lane = 3;
    k.Frame = 42;
    k.Easing = 100;
    k.X = -5;
    k.Y = 6;
    k.Width = 70;
    k.Height = 80;
    k.Rotation = 90;
    k.FillColor = 0x0000FF;
    k.BackColor = 0x00FF00;
    k.GradientAngle = 45;
    k.ColorFill = 7;
    k.TransparencyValue = 11;
    k.GlobalOpacity = 200;
    k.DovuzADNA[0] = 0x010203;
    k.DovuzADNA[1] = 0x040506;
    // Word 2 carries only two bytes of DNA, so its value has four hex digits where the other words
    // have six.
    k.DovuzADNA[2] = 0x0708;
    k.DovuzAType = 4;
    k.DropOffset = 12;
    k.DropAngle = 135;
    k.DropWidthExact = 2.5;
    k.DropIntensity = 60;
    k.DropColor = 0x808080;
    k.BevelWidth = 9;
    k.BevelIntensity = 33;
    k.BevelAngle = 270;
    k.RevealRect[0] = 0.125;
    k.RevealRect[1] = 0.25;
    k.RevealRect[2] = 0.75;
    k.RevealRect[3] = 0.875;
    k.RevealSoftness = 0.5;
    k.HasPath = 1;
    k.PathProgress = 500;
    k.ClipStart = 40;
    k.ClipOffset = 3;
    // The table falls from 255 at index 0 to 0 at index 255, so a single entry at either end is
    // enough to recognise it after a load or a copy.
    BYTE table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<BYTE>(255 - i);
    k.Profile.SetTable(table);
    k.Profile.AddPoint(0.5, 0.75);
    k.Path.AddItem(100, 200, 6);
    k.Path.AddItem(300, 400, 2);
}

} // namespace

TEST(CKeyFRRecord, DefaultKeyframeByteForByte)
{
    CKeyFR key;
    RecordBytes expected;
    expected.Int(-1).Int(0).Int(0); // lane, frame, easing
    expected.Int(0).Int(0).Int(0).Int(0).Int(0); // position, size, rotation
    expected.Int(0).Int(0).Int(0).Int(0); // colours
    expected.Int(0).Int(255); // transparency, opacity
    expected.Int(0).Int(0).Int(0).Int(0); // DNA, type
    expected.Int(0).Int(0).Double(0.0); // drop offset, angle, width
    expected.Int(0).Int(0).Int(0).Int(0).Int(0); // drop and bevel values
    expected.Double(0).Double(0).Double(1).Double(1).Double(0.33);
    // 25 integers of 4 bytes and 6 doubles of 8 bytes give 100 + 48 = 148. Checking the size here
    // separates a slip in the fixed part from one in the path or profile behind it.
    ASSERT_EQ(148u, expected.data.size());
    // A path without points still writes its whole record. The two integers after it are HasPath 0
    // and PathProgress 1000.
    EmptyPath(expected).Int(0).Int(1000);
    expected.Int(0); // no profile
    // ClipStart, ClipOffset and the closing marker 255.
    expected.Int(0).Int(0).Int(255);
    EXPECT_EQ(expected.data, StoreToBytes(key));
}

TEST(CKeyFRRecord, FilledKeyframeByteForByteAndBack)
{
    CKeyFR key;
    Fill(key);
    // Moved off their defaults, because a default found after loading would otherwise prove
    // nothing.
    key.Touched = 1;
    key.Visible = 0;
    key.LaneOn[2] = 1;

    RecordBytes expected;
    expected.Int(3).Int(42).Int(100).Int(-5).Int(6).Int(70).Int(80).Int(90);
    expected.Int(0x0000FF).Int(0x00FF00).Int(45).Int(7).Int(11).Int(200);
    expected.Int(0x010203).Int(0x040506).Int(0x0708).Int(4);
    expected.Int(12).Int(135).Double(2.5).Int(60).Int(0x808080).Int(9).Int(33).Int(270);
    expected.Double(0.125).Double(0.25).Double(0.75).Double(0.875).Double(0.5);
    // Path and profile bytes come from their own store code, so this test fixes only where the two
    // blocks stand in the record, not their inner layout.
    RecordBytes path;
    path.data = StoreToBytes(key.Path);
    RecordBytes profile;
    profile.data = StoreToBytes(key.Profile);
    expected.data.insert(expected.data.end(), path.data.begin(), path.data.end());
    expected.Int(1).Int(500);
    expected.data.insert(expected.data.end(), profile.data.begin(), profile.data.end());
    expected.Int(40).Int(3).Int(255);
    const std::vector<BYTE> bytes = StoreToBytes(key);
    EXPECT_EQ(expected.data, bytes);

    CKeyFR loaded;
    ASSERT_EQ(-1, LoadFromBytes(loaded, bytes));
    // IsEqual passes over frame, easing, texture type, reveal, clip and profile, so those need the
    // separate checks that follow.
    EXPECT_TRUE(loaded.IsEqual(key));
    EXPECT_EQ(3, loaded.Lane);
    EXPECT_EQ(42, loaded.Frame);
    EXPECT_EQ(100, loaded.Easing);
    EXPECT_EQ(40, loaded.ClipStart);
    EXPECT_EQ(3, loaded.ClipOffset);
    EXPECT_EQ(4, loaded.DovuzAType);
    EXPECT_EQ(0.875, loaded.RevealRect[3]);
    EXPECT_EQ(2, loaded.Path.GetCount());
    ASSERT_TRUE(loaded.Profile.HasTable());
    EXPECT_EQ(0, loaded.Profile.GetTable()[255]);
    EXPECT_EQ(1, loaded.Profile.GetPointCount());
    // Not stored: the state fields keep their defaults.
    EXPECT_EQ(0, loaded.Touched);
    EXPECT_EQ(1, loaded.Visible);
    EXPECT_EQ(0, loaded.LaneOn[2]);
}

TEST(CKeyFRRecord, EndMarkerIsNotCheckedAndShortDataFails)
{
    CKeyFR key;
    std::vector<BYTE> bytes = StoreToBytes(key);
    // The marker is the last integer and is stored low byte first, so this turns 255 into 7. The
    // load still has to succeed.
    bytes[bytes.size() - 4] = 7;
    CKeyFR loaded;
    EXPECT_EQ(-1, LoadFromBytes(loaded, bytes));
    // Now the marker is gone altogether. Its value is ignored, but its four bytes are still read,
    // hence the end-of-file cause.
    bytes.resize(bytes.size() - 4);
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromBytes(loaded, bytes));
}

TEST(CKeyFRRecord, StoredDropWidthIsHeldToWhatTheProgramSets)
{
    for (const double stored : {5.5, 1e12, -1.0}) {
        CKeyFR key;
        key.DropWidthExact = stored;
        CKeyFR loaded;
        ASSERT_EQ(-1, LoadFromBytes(loaded, StoreToBytes(key)));
        // After the round trip the width lies between 0 and 20: 5.5 passes unchanged, 1e12 becomes
        // 20 and -1 becomes 0.
        EXPECT_EQ(stored == 5.5 ? 5.5 : (stored > 0 ? 20.0 : 0.0), loaded.DropWidthExact) << stored;
    }
}

TEST(CKeyFR, IsEqualComparesTheEditableValues)
{
    // Each change is made to b alone, starting from two identically filled keyframes. The equal
    // flag records which fields the comparison deliberately leaves out, so adding a field to
    // IsEqual means revisiting this table.
    struct Case
    {
        const char* what;
        std::function<void(CKeyFR&)> change;
        bool equal;
    } cases[] = {
        {"nothing", [](CKeyFR&) {}, true},
        {"reveal", [](CKeyFR& k) { k.RevealRect[1] = 0.5; }, true},
        {"softness", [](CKeyFR& k) { k.RevealSoftness = 0.1; }, true},
        {"texture type", [](CKeyFR& k) { k.DovuzAType = 9; }, true},
        {"frame", [](CKeyFR& k) { k.Frame = 3; }, true},
        {"easing", [](CKeyFR& k) { k.Easing = 5; }, true},
        {"profile", [](CKeyFR& k) { k.Profile.Clear(); }, true},
        {"clip", [](CKeyFR& k) { k.ClipOffset = 9; }, true},
        {"path without flag",
         [](CKeyFR& k) {
             // Both the flag and the path now differ from the other keyframe, which still has
             // HasPath 1. A flag of 0 on the keyframe being asked is enough to leave the path out.
             k.HasPath = 0;
             k.Path.AddItem(1, 1, 2);
         },
         true},
        {"path", [](CKeyFR& k) { k.Path.AddItem(1, 1, 2); }, false},
        {"progress", [](CKeyFR& k) { k.PathProgress = 999; }, false},
        {"x", [](CKeyFR& k) { k.X = 0; }, false},
        {"dna word 2", [](CKeyFR& k) { k.DovuzADNA[2] = 0; }, false},
        {"drop width", [](CKeyFR& k) { k.DropWidthExact = 2.5000001; }, false},
        {"bevel angle", [](CKeyFR& k) { k.BevelAngle = 0; }, false},
        {"opacity", [](CKeyFR& k) { k.GlobalOpacity = 0; }, false},
    };
    for (const Case& c : cases) {
        CKeyFR a, b;
        Fill(a);
        Fill(b);
        c.change(b);
        EXPECT_EQ(c.equal, b.IsEqual(a) != 0) << c.what;
    }
    CKeyFR plain1, plain2;
    EXPECT_TRUE(plain1.IsEqual(plain2));
}

TEST(CKeyFR, CopyFromKeepsLaneAndStateAndCopiesProfileOnRequest)
{
    CKeyFR source;
    Fill(source);
    CKeyFR target;
    target.Lane = 1;
    target.Touched = 1;
    target.Visible = 0;
    target.GhostOpacity = 0.2;
    target.ClipFrame = 8;
    // All zeros, so entry 0 tells the target's own table (0) from the source's (255).
    BYTE flat[256] = {};
    target.Profile.SetTable(flat);

    target.CopyFrom(source, 0);
    // Equality holds although the profiles still differ, since the comparison does not look at
    // them.
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_EQ(42, target.Frame);
    EXPECT_EQ(100, target.Easing);
    EXPECT_EQ(1, target.Lane);
    EXPECT_EQ(1, target.Touched);
    EXPECT_EQ(0, target.Visible);
    EXPECT_EQ(0.2, target.GhostOpacity);
    EXPECT_EQ(8, target.ClipFrame);
    EXPECT_EQ(0.875, target.RevealRect[3]);
    EXPECT_EQ(40, target.ClipStart);
    EXPECT_EQ(0, target.Profile.GetTable()[0]); // own profile kept

    target.CopyFrom(source, 1);
    EXPECT_EQ(255, target.Profile.GetTable()[0]);
    EXPECT_EQ(1, target.Profile.GetPointCount());

    CKeyFR none;
    target.CopyFrom(none, 1); // the absence of a table is copied too
    EXPECT_FALSE(target.Profile.HasTable());
    EXPECT_EQ(0, target.Profile.GetPointCount());
}

TEST(CKeyFR, ClipFrames)
{
    CKeyFR key;
    key.ClipStart = 40;
    key.ClipOffset = 0;
    EXPECT_EQ(0, key.ClipFrameAt(30));
    // 45 - 40 = 5 frames into the clip, while frame 30 lies 10 before the start and is held at 0.
    EXPECT_EQ(5, key.ClipFrameAt(45));
    key.Frame = 30;
    EXPECT_EQ(-10, key.GetClipFrame()); // not clamped
    key.ClipOffset = 7;
    // The offset is added to the distance from the start: 45 - 40 + 7 = 12.
    EXPECT_EQ(12, key.ClipFrameAt(45));
}

TEST(CKeyFR, RandomAndVariedDnaStayInRange)
{
    CKeyFR source;
    // The source bytes are either 0 or 255, the two ends where a variation could wrap round or
    // carry into the neighbouring byte.
    source.DovuzADNA[0] = 0xFF0000; // bytes 0, 0, 255
    source.DovuzADNA[1] = 0x00FF00;
    source.DovuzADNA[2] = 0x00FF;
    // A fixed seed gives rand the same sequence on every run, so a failure can be repeated.
    std::srand(7);
    for (int run = 0; run < 500; ++run) {
        CKeyFR key;
        key.RandomizeDovuzA(3);
        EXPECT_EQ(3, key.DovuzAType);
        for (int w : key.DovuzADNA)
            ASSERT_TRUE(w >= 0 && w <= 16777214) << w;

        key.VaryDovuzA(source, 5);
        EXPECT_EQ(5, key.DovuzAType);
        ASSERT_EQ(0, key.DovuzADNA[2] >> 16); // word 2 holds two bytes
        // Three DNA bytes are packed in a word, lowest first. Byte 7, for example, is in word 7 /
        // 3 = 2 at shift 8 * (7 % 3) = 8.
        for (int i = 0; i < 8; ++i) {
            const int from = (source.DovuzADNA[i / 3] >> (8 * (i % 3))) & 255;
            const int to = (key.DovuzADNA[i / 3] >> (8 * (i % 3))) & 255;
            // A byte may move by at most 50. From 0 the result must lie in 0 to 50, so a wrap from
            // 0 to 255 would fail, as would one from 255 to 0.
            ASSERT_TRUE(to >= from - 50 && to <= from + 50) << i;
        }
        ASSERT_EQ(0, key.DovuzADNA[0] >> 24);
    }
}
