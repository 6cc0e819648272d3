#include <gtest/gtest.h>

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
    g.m_flag = 9;   // not stored
    RecordBytes expected;
    expected.Int(2);
    expected.Double(0.25).Double(0.5).Byte(1).Byte(2).Byte(3);
    expected.Double(1.0).Double(0.0).Byte(255).Byte(128).Byte(0);
    expected.Int(4).Double(0.5).Int(-1);
    EXPECT_EQ(expected.data, StoreToBytes(g));

    CMultiGradient loaded;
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
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromBytes(g, RecordBytes().Int(100000000).Double(0.5).data));
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromBytes(g, RecordBytes().Int(0).Int(1).data));
}

TEST(MultiGradient, CopyAndEquality)
{
    CMultiGradient a;
    AddPoints(a);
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

} // namespace
