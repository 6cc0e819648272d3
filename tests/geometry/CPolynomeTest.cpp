#include <gtest/gtest.h>

#include <cmath>

#include "geometry/CPolynome.h"
#include "tests/geometry/ArchiveBytes.h"

namespace {

RecordBytes& DefaultEnvelope(RecordBytes& b)
{
    const double u[8] = {0, 1.0 / 3, 2.0 / 3, 1, 0, 1.0 / 3, 2.0 / 3, 1};
    const double v[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    for (int k = 0; k < 8; ++k)
        b.Double(u[k]).Double(v[k]);
    return b;
}

} // namespace

TEST(CPolynomeRecord, NewPathIs148Bytes)
{
    CPolynome path;
    RecordBytes expected;
    expected.Int(0);
    DefaultEnvelope(expected).Int(0).Int(0).Int(2).Int(-1);
    const std::vector<BYTE> bytes = StoreToBytes(path);
    ASSERT_EQ(148u, bytes.size());
    EXPECT_EQ(expected.data, bytes);
}

TEST(CPolynomeRecord, ThreeItemsAre199BytesWithItemsAt4_21_38)
{
    CPolynome path;
    path.AddItem(1.5, 2.25, 6);
    path.AddItem(1000, -3, 2);
    path.AddItem(0.125, 999.5, 7);
    path.m_hasEnvelope = 1;
    path.m_envelope[5].y = 0.75;
    path.SetStrokeOnly();
    path.SetStrokeWidth(9);

    RecordBytes expected;
    expected.Int(3);
    expected.Double(1.5).Double(2.25).Byte(6);
    expected.Double(1000).Double(-3).Byte(2);
    expected.Double(0.125).Double(999.5).Byte(7);
    const double u[8] = {0, 1.0 / 3, 2.0 / 3, 1, 0, 1.0 / 3, 2.0 / 3, 1};
    const double v[8] = {0, 0, 0, 0, 1, 0.75, 1, 1};
    for (int k = 0; k < 8; ++k)
        expected.Double(u[k]).Double(v[k]);
    expected.Int(1).Int(1).Int(9).Int(-1);

    const std::vector<BYTE> bytes = StoreToBytes(path);
    ASSERT_EQ(199u, bytes.size());
    EXPECT_EQ(expected.data, bytes);

    CPolynome loaded;
    loaded.AddItem(5, 5, 2); // replaced by the load
    EXPECT_EQ(-1, LoadFromBytes(loaded, bytes));
    EXPECT_EQ(1, loaded.IsEqual(&path));
    EXPECT_EQ(7, loaded.GetItem(2)->m_type); // unused types survive
}

TEST(CPolynomeRecord, LoadIgnoresEndMarkerAndKeepsStoredWidthZero)
{
    RecordBytes record;
    record.Int(1).Double(10).Double(20).Byte(0);
    DefaultEnvelope(record).Int(0).Int(1).Int(0).Int(12345);
    CPolynome path;
    path.m_drawExtent = 300;
    EXPECT_EQ(-1, LoadFromBytes(path, record.data));
    ASSERT_EQ(1, path.GetCount());
    EXPECT_EQ(0, path.GetItem(0)->m_type);
    EXPECT_EQ(0, path.m_strokeWidth);
    EXPECT_EQ(1, path.m_strokeOnly);
    EXPECT_EQ(300, path.m_drawExtent); // not part of the record
}

TEST(CPolynomeRecord, ShortOrNegativeCountFailsWithEndOfFileKeepingItemsRead)
{
    RecordBytes twoItems;
    twoItems.Int(5).Double(1).Double(2).Byte(6).Double(3).Double(4).Byte(2);
    CPolynome path;
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromBytes(path, twoItems.data));
    EXPECT_EQ(2, path.GetCount());

    RecordBytes negative;
    negative.Int(-1).Double(1).Double(2).Byte(6);
    CPolynome other;
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromBytes(other, negative.data));
    EXPECT_EQ(1, other.GetCount());
}

TEST(CPolynome, StrokeWidthSetterKeepsAtLeastOne)
{
    const struct
    {
        int in, out;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {7, 7}};
    for (const auto& c : cases) {
        CPolynome path;
        path.SetStrokeWidth(c.in);
        EXPECT_EQ(c.out, path.m_strokeWidth) << c.in;
    }
}

TEST(CPolynome, EqualityRules)
{
    CPolynome a;
    a.AddItem(1, 2, 6);
    a.AddItem(3, 4, 2);
    CPolynome b;
    b.Copy(a);
    b.m_drawExtent = 10;
    b.m_geometryChanged = 1;
    EXPECT_EQ(1, a.IsEqual(&b));
    EXPECT_EQ(0, a.IsEqual(nullptr));

    CPolynome swapped;
    swapped.AddItem(3, 4, 2);
    swapped.AddItem(1, 2, 6);
    EXPECT_EQ(0, a.IsEqual(&swapped));

    b.m_envelope[6].x = 0.5;
    EXPECT_EQ(0, a.IsEqual(&b));
    b.Copy(a);
    b.m_hasEnvelope = 1;
    EXPECT_EQ(0, a.IsEqual(&b));
    b.Copy(a);
    b.SetStrokeWidth(3);
    EXPECT_EQ(0, a.IsEqual(&b));

    CPolynome withNan;
    withNan.Copy(a);
    withNan.GetItem(0)->m_x = std::nan("");
    EXPECT_EQ(0, withNan.IsEqual(&withNan));
}

TEST(CPolynome, CopyReplacesItemsAndEnvelopeButNotTransientState)
{
    CPolynome source;
    source.m_envelope[0] = {0.25, 0.5};
    source.m_hasEnvelope = 1;
    source.SetStrokeOnly();
    source.SetStrokeWidth(4);
    source.m_drawExtent = 100;

    CPolynome target;
    target.AddItem(1, 1, 6);
    target.AddItem(2, 2, 2);
    target.m_envelope[3] = {9, 9};
    target.m_drawExtent = 700;
    target.m_geometryChanged = 1;
    EXPECT_EQ(&target, target.Copy(source));
    EXPECT_EQ(0, target.GetCount());
    EXPECT_EQ(1, target.IsEqual(&source));
    EXPECT_EQ(700, target.m_drawExtent);
    EXPECT_EQ(1, target.m_geometryChanged);

    CPolynome envelopeOnly;
    envelopeOnly.CopyEnvelope(source);
    EXPECT_EQ(0.25, envelopeOnly.m_envelope[0].x);
    EXPECT_EQ(0, envelopeOnly.m_hasEnvelope);
}

TEST(CPolynome, RemoveAllResetsDrawExtentOnly)
{
    CPolynome path;
    path.AddItem(1, 1, 6);
    path.m_drawExtent = 300;
    path.m_hasEnvelope = 1;
    path.m_envelope[2].y = 0.1;
    path.SetStrokeOnly();
    path.RemoveAll();
    EXPECT_EQ(0, path.GetCount());
    EXPECT_EQ(1000, path.m_drawExtent);
    EXPECT_EQ(1, path.m_hasEnvelope);
    EXPECT_EQ(0.1, path.m_envelope[2].y);
    EXPECT_EQ(1, path.m_strokeOnly);
}

TEST(CPolynome, TakeGeometryChangedClearsTheFlag)
{
    CPolynome path;
    path.m_geometryChanged = 1;
    EXPECT_EQ(1, path.TakeGeometryChanged());
    EXPECT_EQ(0, path.TakeGeometryChanged());
}
