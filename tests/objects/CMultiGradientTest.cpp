/*
 * Colour points given in fractions of a box are turned into pixel colours by distance weighting,
 * and these tests fix the numbers for each mode. GetColorAt answers for one pixel counted from the
 * top, while Render mixes the colours into a picture stored bottom row first. The other tests
 * cover the byte record, damaged input, and Copy with IsEqual. The flag matters to the last two
 * but is not part of the record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/CMultiGradient.h"
#include "tests/geometry/ArchiveBytes.h"

namespace {

void AddPoints(CMultiGradient& g)
{
    g.AddPoint(new CMultiGradientItem(0.25, 0.5, 1, 2, 3));
    g.AddPoint(new CMultiGradientItem(1.0, 0.0, 255, 128, 0));
}

TEST(MultiGradient, NewGradientAndItsRecordByteForByte)
{
    CMultiGradient empty;
    EXPECT_EQ(1, empty.m_mode);
    EXPECT_EQ(1.0, empty.m_opacity);
    EXPECT_EQ(0, empty.m_flag);
    EXPECT_EQ(RecordBytes().Int(0).Int(1).Double(1.0).Int(-1).data, StoreToBytes(empty));

    CMultiGradient g;
    AddPoints(g);
    g.m_mode = 4;
    g.m_opacity = 0.5;
    g.m_flag = 9; // not stored
    RecordBytes expected;
    expected.Int(2);
    // Each point takes 19 bytes: x and y as doubles, then red, green and blue as single bytes.
    // Mode and opacity follow after the last point.
    expected.Double(0.25).Double(0.5).Byte(1).Byte(2).Byte(3);
    expected.Double(1.0).Double(0.0).Byte(255).Byte(128).Byte(0);
    expected.Int(4).Double(0.5).Int(-1);
    EXPECT_EQ(expected.data, StoreToBytes(g));

    CMultiGradient loaded;
    // IsEqual compares the flag but the record does not carry it, so it is set by hand to match g;
    // the load must leave it alone.
    loaded.m_flag = 9;
    loaded.AddPoint(new CMultiGradientItem);
    ASSERT_EQ(-1, LoadFromBytes(loaded, expected.data));
    EXPECT_TRUE(loaded.IsEqual(&g));
    // A record without points still carries mode and opacity.
    ASSERT_EQ(-1, LoadFromBytes(loaded, RecordBytes().Int(0).Int(2).Double(0.75).Int(-1).data));
    EXPECT_EQ(0, loaded.GetCount());
    EXPECT_EQ(2, loaded.m_mode);
    EXPECT_EQ(0.75, loaded.m_opacity);
}

TEST(MultiGradient, DamagedRecordsFail)
{
    CMultiGradient g;
    EXPECT_EQ(CArchiveException::badIndex, LoadFromBytes(g, RecordBytes().Int(-1).Int(1).Double(1).Int(-1).data));
    // A huge count with a single double behind it runs out of data inside the first point; the
    // next record ends after the mode, before the opacity.
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromBytes(g, RecordBytes().Int(100000000).Double(0.5).data));
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromBytes(g, RecordBytes().Int(0).Int(1).data));
}

TEST(MultiGradient, CopyAndEquality)
{
    CMultiGradient a;
    AddPoints(a);
    // Unlike the record, Copy takes the flag along, as the check for 3 below shows.
    a.m_flag = 3;
    CMultiGradient b;
    b.Copy(a);
    EXPECT_TRUE(b.IsEqual(&a));
    EXPECT_EQ(3, b.m_flag);
    EXPECT_NE(a.GetPoint(0), b.GetPoint(0));
    EXPECT_FALSE(a.IsEqual(nullptr));

    struct Change
    {
        const char* what;
        void (*apply)(CMultiGradient&);
    } changes[] = {
        {"flag", [](CMultiGradient& g) { g.m_flag = 4; }},
        {"mode", [](CMultiGradient& g) { g.m_mode = 2; }},
        {"opacity", [](CMultiGradient& g) { g.m_opacity = 0.9; }},
        {"count", [](CMultiGradient& g) { g.AddPoint(new CMultiGradientItem); }},
        {"x", [](CMultiGradient& g) { g.GetPoint(1)->m_x = 0.5; }},
        {"blue", [](CMultiGradient& g) { g.GetPoint(0)->m_blue = 4; }},
    };
    // A new copy each time keeps the changes apart, so each line proves that IsEqual looks at that
    // one value.
    for (const Change& c : changes) {
        CMultiGradient changed;
        changed.Copy(a);
        c.apply(changed);
        EXPECT_FALSE(changed.IsEqual(&a)) << c.what;
    }
    b.RemoveAll();
    EXPECT_EQ(0, b.GetCount());
    EXPECT_EQ(nullptr, b.GetPoint(0));
}

// A width x height picture, every pixel (blue, green, red, alpha) = value.
std::vector<BYTE> Picture(int width, int height, BYTE value)
{
    return std::vector<BYTE>(static_cast<size_t>(width) * height * 4, value);
}

TEST(MultiGradient, ColourAtAPixelByWeightingMode)
{
    // Red one pixel away, black three pixels away, on a 10 x 1 box.
    struct Case
    {
        int mode;
        int red;
    } cases[] = {
        {0, 191}, // 1/d: 255 x 1 / (1 + 1/3)
        {1, 229}, // 1/d^2: 255 x 9/10
        {2, 251}, // 1/d^4
        {3, 254}, // 1/d^6
        {4, 254}, // 1/d^18
        {5, 229}, // as mode 1
        {7, 229}, // any other mode as mode 1
    };
    // The points fall on columns 3 and 7, at distances 1 and 3 from column 4. The second is black,
    // so the red value is simply 255 times the first point's share. Results are cut, not rounded:
    // mode 1 gives 229.5 and so 229, mode 2 gives 255 x 81/82 = 251.9 and so 251.
    for (const Case& c : cases) {
        CMultiGradient g;
        g.AddPoint(new CMultiGradientItem(0.3, 0.0, 255, 0, 0));
        g.AddPoint(new CMultiGradientItem(0.7, 0.0, 0, 0, 0));
        g.m_mode = c.mode;
        EXPECT_EQ(RGB(c.red, 0, 0), g.GetColorAt(4, 0, 10, 1, 0)) << c.mode;
    }
}

TEST(MultiGradient, PointsPixelsAndDefaults)
{
    CMultiGradient empty;
    EXPECT_EQ(RGB(1, 2, 3), empty.GetColorAt(0, 0, 4, 4, RGB(1, 2, 3)));
    std::vector<BYTE> untouched = Picture(4, 4, 77);
    empty.Render(untouched.data(), 4, 4);
    EXPECT_EQ(Picture(4, 4, 77), untouched);

    CMultiGradient g;
    g.AddPoint(new CMultiGradientItem(0.5, 0.5, 10, 20, 30));
    g.AddPoint(new CMultiGradientItem(0.5, 0.5, 200, 200, 200)); // same place: the first wins
    g.AddPoint(new CMultiGradientItem(0.75, 0.5, 40, 50, 60)); // a close neighbour
    // Pixel (2, 2) lies on a point, where the distance is 0 and a weight of 1/d^2 has no value.
    // The point's own colour is expected there unmixed, although a neighbour is only one pixel
    // away.
    EXPECT_EQ(RGB(10, 20, 30), g.GetColorAt(2, 2, 4, 4, 0));
    EXPECT_EQ(RGB(40, 50, 60), g.GetColorAt(3, 2, 4, 4, 0));

    // A point at x = 1.0 lies at column 10, outside a 10-wide box, and still counts.
    CMultiGradient edge;
    // If the black point outside the box were dropped, white would be the only colour left and the
    // pixel would be 255 instead of 3.
    edge.AddPoint(new CMultiGradientItem(0.0, 0.0, 255, 255, 255));
    edge.AddPoint(new CMultiGradientItem(1.0, 0.0, 0, 0, 0));
    EXPECT_EQ(RGB(3, 3, 3), edge.GetColorAt(9, 0, 10, 1, 0)); // 255 x (1/81) / (1/81 + 1)
}

TEST(MultiGradient, RenderPaintsTopRowFirstWithTheOpacity)
{
    CMultiGradient g;
    g.AddPoint(new CMultiGradientItem(0.0, 0.0, 255, 0, 0)); // top-left: red
    g.AddPoint(new CMultiGradientItem(0.0, 0.75, 0, 0, 255)); // (0, 3): blue
    std::vector<BYTE> pixels = Picture(4, 4, 100);
    g.Render(pixels.data(), 4, 4);
    // A point's y runs down from the top but memory rows run up from the bottom, so y = 0 is found
    // in row 3 and y = 0.75, pixel row 3, in memory row 0.
    const BYTE* top = &pixels[(3 * 4 + 0) * 4]; // memory row 3 is the top row
    const BYTE* bottom = &pixels[(0 * 4 + 0) * 4];
    EXPECT_EQ(0, top[0]);
    EXPECT_EQ(255, top[2]);
    EXPECT_EQ(255, bottom[0]);
    EXPECT_EQ(0, bottom[2]);
    EXPECT_EQ(100, top[3]); // alpha keeps its value

    // One point colours the whole box, mixed by the opacity.
    CMultiGradient one;
    one.AddPoint(new CMultiGradientItem(0.5, 0.5, 200, 0, 61));
    one.m_opacity = 0.5;
    std::vector<BYTE> mixed = Picture(3, 2, 100);
    one.Render(mixed.data(), 3, 2);
    // With a single point its weight cancels out, so all six pixels get the same mix whatever
    // their distance.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(80, mixed[i * 4 + 0]); // 61 x 0.5 + 100 x 0.5
        EXPECT_EQ(50, mixed[i * 4 + 1]);
        EXPECT_EQ(150, mixed[i * 4 + 2]);
    }
}

TEST(MultiGradient, ModeFiveBlursEvenAtOpacityZero)
{
    CMultiGradient g;
    g.AddPoint(new CMultiGradientItem(0.5, 0.5, 0, 0, 0));
    // At opacity 0 the black point adds nothing, so a change in the green pixel or its neighbour
    // can only come from the blur.
    g.m_opacity = 0;
    g.m_mode = 5;
    std::vector<BYTE> pixels = Picture(13, 13, 0);
    pixels[(6 * 13 + 6) * 4 + 1] = 255; // one bright green pixel
    g.Render(pixels.data(), 13, 13);
    EXPECT_LT(pixels[(6 * 13 + 6) * 4 + 1], 255);
    EXPECT_GT(pixels[(6 * 13 + 5) * 4 + 1], 0);
    // The same picture in mode 1 is the counter-check: without the blur the bright pixel stays at
    // 255.
    g.m_mode = 1;
    std::vector<BYTE> sharp = Picture(13, 13, 0);
    sharp[(6 * 13 + 6) * 4 + 1] = 255;
    g.Render(sharp.data(), 13, 13);
    EXPECT_EQ(255, sharp[(6 * 13 + 6) * 4 + 1]);
}

} // namespace
