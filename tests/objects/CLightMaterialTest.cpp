/*
 * Materials are stored to bytes, compared with records built by hand, and read back, so a change
 * of field order or width shows up here. DefaultMaterialHead writes the part before the light
 * count, and each test adds the count, the lights and the end mark -1. LoadFromBytes gives -1 for
 * success and otherwise the cause of the archive exception. The last test covers Copy and IsEqual,
 * which the round trip relies on too.
 */
#include <gtest/gtest.h>

#include "objects/CLightMaterial.h"
#include "tests/geometry/ArchiveBytes.h"

namespace {

RecordBytes& DefaultMaterialHead(RecordBytes& r, double depth)
{
    // Six doubles and three ints, 60 bytes. The depth is a parameter because reading may change
    // it; returning the record lets the caller chain the rest.
    return r.Double(depth)
        .Double(10000.0)
        .Double(0.5)
        .Double(0.8)
        .Double(0.9)
        .Double(3.0)
        .Int(0xFFFFFF)
        .Int(0xFFFFFF)
        .Int(0);
}

TEST(LightMaterial, NewMaterialAndItsRecordByteForByte)
{
    CLightMaterial material;
    EXPECT_EQ(0, material.GetLightCount());
    RecordBytes empty;
    DefaultMaterialHead(empty, 1.0).Int(0).Int(-1);
    EXPECT_EQ(empty.data, StoreToBytes(material));

    auto* light = new CLightItem;
    light->m_type = CLightItem::Point;
    light->m_color = 0x102030;
    // Stored as it stands: the 0.25 appears in the record as the next to last double and is not
    // worked out again from the cone.
    light->m_cosCone = 0.25;
    material.AddLight(light);
    material.m_colorSource = 1;
    RecordBytes expected;
    expected.Double(1.0).Double(10000.0).Double(0.5).Double(0.8).Double(0.9).Double(3.0);
    expected.Int(0xFFFFFF).Int(0xFFFFFF).Int(1).Int(1);
    expected.Int(2).Int(0x102030);
    expected.Double(2.0).Double(3.0).Double(2.0).Double(0.5).Double(0.5).Double(0.5).Double(0.5).Double(0.25).Double(
        0.5);
    expected.Int(-1);
    EXPECT_EQ(expected.data, StoreToBytes(material));
    // Six doubles, four ints, one 80-byte light, the end mark.
    EXPECT_EQ(148u, expected.data.size());

    CLightMaterial loaded;
    // Two lights are there before the load and the record holds one, so GetLight(1) giving null
    // shows that reading replaces the list instead of adding to it.
    loaded.AddLight(new CLightItem);
    loaded.AddLight(new CLightItem);
    ASSERT_EQ(-1, LoadFromBytes(loaded, expected.data));
    EXPECT_TRUE(loaded.IsEqual(&material));
    ASSERT_NE(nullptr, loaded.GetLight(0));
    EXPECT_EQ(nullptr, loaded.GetLight(1));
    EXPECT_EQ(nullptr, loaded.GetLight(-1));
}

TEST(LightMaterial, DepthBelowOneReadsAsOne)
{
    // Two values below the limit, the limit itself, and one above it that must come through
    // unchanged.
    for (double depth : {0.5, -3.0, 1.0, 2.5}) {
        RecordBytes r;
        DefaultMaterialHead(r, depth).Int(0).Int(-1);
        CLightMaterial loaded;
        ASSERT_EQ(-1, LoadFromBytes(loaded, r.data));
        EXPECT_EQ(depth < 1 ? 1.0 : depth, loaded.m_depth);
    }
}

TEST(LightMaterial, DamagedRecordsFail)
{
    RecordBytes negative;
    DefaultMaterialHead(negative, 1.0).Int(-3).Int(-1);
    CLightMaterial loaded;
    EXPECT_EQ(CArchiveException::badIndex, LoadFromBytes(loaded, negative.data));
    RecordBytes huge;
    // The count claims 50000000 lights of 80 bytes, about 4 GB, but only four bytes follow. The
    // read has to stop at the end of the data with endOfFile.
    DefaultMaterialHead(huge, 1.0).Int(50000000).Int(1);
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromBytes(loaded, huge.data));
}

TEST(LightMaterial, CopyAndEquality)
{
    CLightMaterial a;
    a.m_shininess = 7;
    a.m_specularColor = 0x00FF00;
    a.AddLight(new CLightItem);
    a.GetLight(0)->m_aimX = 0.1;
    CLightMaterial b;
    b.AddLight(new CLightItem);
    b.AddLight(new CLightItem);
    b.Copy(a);
    EXPECT_TRUE(b.IsEqual(&a));
    EXPECT_EQ(1, b.GetLightCount());
    EXPECT_NE(a.GetLight(0), b.GetLight(0));
    EXPECT_FALSE(a.IsEqual(nullptr));

    struct Change
    {
        const char* what;
        void (*apply)(CLightMaterial&);
    } changes[] = {
        {"depth", [](CLightMaterial& m) { m.m_depth = 2; }},
        {"viewer", [](CLightMaterial& m) { m.m_viewerHeight = 1; }},
        {"diffuse", [](CLightMaterial& m) { m.m_diffuse = 0.1; }},
        {"material colour", [](CLightMaterial& m) { m.m_materialColor = 1; }},
        {"colour source", [](CLightMaterial& m) { m.m_colorSource = 1; }},
        {"light count", [](CLightMaterial& m) { m.RemoveLights(); }},
        {"light type", [](CLightMaterial& m) { m.GetLight(0)->m_type = 3; }},
        {"light cosCone", [](CLightMaterial& m) { m.GetLight(0)->m_cosCone = 0.3; }},
        {"light distance", [](CLightMaterial& m) { m.GetLight(0)->m_distance = 0.3; }},
    };
    // Every change starts from a new copy of a, so one difference cannot hide that IsEqual misses
    // the next. The light entries need the one light that a holds.
    for (const Change& c : changes) {
        CLightMaterial changed;
        changed.Copy(a);
        c.apply(changed);
        EXPECT_FALSE(changed.IsEqual(&a)) << c.what;
    }
}

} // namespace
