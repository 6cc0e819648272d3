/*
 * Checks that a drawn object keeps the mask of its shape between renders without letting it change
 * a picture. An object renders twice to get a kept mask, then something about it changes and it
 * renders again. A fresh object, copied from it and rendered once, gives the picture to match. The
 * tests read the kept byte count to make sure that a mask really was there, was dropped, or was
 * packed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

class ShapeMaskReuse : public testing::Test
{
protected:
    void SetUp() override { ClearFontSettings(); }
    void TearDown() override { ClearFontSettings(); }
};

bool SamePictures(const CDIBSection& a, const CDIBSection& b)
{
    // Two empty sections count as the same and one empty as different, before any pixels are
    // touched. The sizes are compared ahead of memcmp, because the byte count comes from a alone,
    // at 4 bytes a pixel.
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() == b.IsEmpty();
    return a.m_nWidth == b.m_nWidth && a.m_nHeight == b.m_nHeight &&
           std::memcmp(a.m_pBits, b.m_pBits, static_cast<size_t>(a.m_nWidth) * a.m_nHeight * 4) == 0;
}

// A star-like path object with a drop shadow, rendered twice so that its
// shape mask is kept.
std::unique_ptr<CDrawObject> MakeKeptPath()
{
    auto object = MakePathObject({{{500, 0},
                                   {620, 380},
                                   {1000, 400},
                                   {700, 620},
                                   {800, 1000},
                                   {500, 780},
                                   {200, 1000},
                                   {300, 620},
                                   {0, 400},
                                   {380, 380},
                                   {500, 0}}},
                                 90, 80);
    object->AntiAlias = 3;
    object->FillColor = RGB(200, 40, 90);
    object->DropType = EFF_NORMALDROP;
    // Both renders come after all the settings, so the second builds the same shape as the first;
    // one render alone keeps nothing.
    object->Render(0, nullptr, 0);
    object->Render(0, nullptr, 0);
    return object;
}

TEST_F(ShapeMaskReuse, KeptOnlyFromTheSecondBuildOfTheSameShape)
{
    auto object = MakeShape(true, 50, 40);
    object->Render(0, nullptr, 0);
    EXPECT_EQ(object->ShapeMaskKept.KeptBytes(), 0u);
    // The colour is not part of the shape, so the next render still counts as the second build.
    object->FillColor = RGB(1, 2, 3);
    object->Render(0, nullptr, 0);
    EXPECT_GE(object->ShapeMaskKept.KeptBytes(), 50u * 40u);
    // A new shape drops the bytes until it is built twice in turn.
    object->Outline.MakeRectangle();
    object->Render(0, nullptr, 0);
    EXPECT_EQ(object->ShapeMaskKept.KeptBytes(), 0u);
}

// After every change the picture is the one a fresh copy of the object,
// which has no kept mask, renders.
TEST_F(ShapeMaskReuse, EveryChangeRendersLikeAFreshObject)
{
    const std::function<void(CDrawObject&)> changes[] = {
        [](CDrawObject& o) { o.FillColor = RGB(10, 200, 30); },
        [](CDrawObject& o) { o.Box.OffsetInt(37, -12); },
        [](CDrawObject& o) { o.GlobalOpacity = 90; },
        [](CDrawObject& o) { o.DropOffset = 11; },
        [](CDrawObject& o) { o.Path.GetItem(3)->m_x = 640; },
        [](CDrawObject& o) { o.Path.AddItem(100, 100, 2); },
        [](CDrawObject& o) { o.Path.m_hasEnvelope = 1; },
        [](CDrawObject& o) { o.Box.GrowInt(7, 3); },
        [](CDrawObject& o) { o.AntiAlias = 1; },
        [](CDrawObject& o) { o.OpenLineSize = 9; },
        [](CDrawObject& o) { o.Path.SetStrokeOnly(); },
        [](CDrawObject& o) { o.PathProgress = 400; },
        [](CDrawObject& o) { o.BevelType = BEVEL_3DBALL; },
        [](CDrawObject& o) {
            o.BevelType = BEVEL_FEATHER;
            o.BevelWidth = 6;
        },
        [](CDrawObject& o) {
            o.Type = OBJ_BEZIER;
            o.Outline.MakeEllipse();
        },
    };
    int index = 0;
    for (const auto& change : changes) {
        auto object = MakeKeptPath();
        // Without a kept mask the comparison below would say nothing about reuse.
        ASSERT_GT(object->ShapeMaskKept.KeptBytes(), 0u);
        change(*object);
        object->Render(0, nullptr, 0);
        CDrawObject fresh;
        // Copied after the change, so the two objects differ in their history and not in the
        // fields CopyFrom takes.
        fresh.CopyFrom(*object);
        fresh.Render(0, nullptr, 0);
        EXPECT_TRUE(SamePictures(object->WorkImage, fresh.WorkImage)) << "change " << index;
        EXPECT_TRUE(SamePictures(object->ShadowImage, fresh.ShadowImage)) << "change " << index;
        EXPECT_EQ(object->Transparency, fresh.Transparency) << "change " << index;
        ++index;
    }
}

// A large shape keeps its mask packed, and a render from the packed mask
// gives the bytes a fresh object gives.
TEST_F(ShapeMaskReuse, LargeMaskKeptPacked)
{
    auto object = MakeShape(true, 300, 240);
    object->Render(0, nullptr, 0);
    object->FillColor = RGB(1, 2, 3);
    object->Render(0, nullptr, 0);
    const size_t maskBytes = static_cast<size_t>(object->WorkImage.m_nWidth) * object->WorkImage.m_nHeight;
    // Rules out a mask that was dropped, which would also meet the upper limit. For a picture of
    // 300 x 240 that limit would be 72000 / 4 = 18000 bytes.
    EXPECT_GT(object->ShapeMaskKept.KeptBytes(), 0u);
    EXPECT_LT(object->ShapeMaskKept.KeptBytes(), maskBytes / 4);
    object->FillColor = RGB(90, 120, 30);
    object->Render(0, nullptr, 0);
    CDrawObject fresh;
    fresh.CopyFrom(*object);
    fresh.Render(0, nullptr, 0);
    EXPECT_TRUE(SamePictures(object->WorkImage, fresh.WorkImage));
}

} // namespace
