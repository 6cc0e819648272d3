/*
 * Checks when CDrawObject::IsRenderDifferent lets two objects count as having the same picture.
 * The tests build an object with MakeShape, clone it with CopyFrom, set up a difference and ask
 * for the answer. Position, angle, key and state flags must not count, while settings that shape
 * the picture must. An object that holds pictures or sub pictures of its own counts as different
 * even from itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

class RenderReuse : public testing::Test
{
protected:
    void SetUp() override { ClearFontSettings(); }
    void TearDown() override { ClearFontSettings(); }
};

TEST_F(RenderReuse, CopiesAtOtherPlacesRenderTheSame)
{
    auto a = MakeShape(true, 40, 30);
    a->FillColor = 0x336699;
    CDrawObject b;
    b.CopyFrom(*a);
    // Moving the box is harmless, but resizing it is not: the GrowInt entry in the next test must
    // count as a difference.
    b.Box.OffsetInt(50, 70);
    b.RotationAngle = 30;
    b.Key = L"another key";
    b.Hidden = 1;
    b.Lock = 1;
    b.PathProgress = 10;
    b.ObjectId = 4;
    EXPECT_FALSE(a->IsRenderDifferent(b));
    // Asked both ways, because the answer must not depend on which object is the caller.
    EXPECT_FALSE(b.IsRenderDifferent(*a));
}

TEST_F(RenderReuse, EveryRenderedSettingCounts)
{
    const std::function<void(CDrawObject&)> changes[] = {
        [](CDrawObject& o) { o.SurfaceScale = 0.75; },
        [](CDrawObject& o) { o.F_B = 1; },
        [](CDrawObject& o) { o.TransformCorners[5] = 0.5f; },
        [](CDrawObject& o) { o.RevealSoftness = 0.1; },
        [](CDrawObject& o) { o.sTextureName = L"Wood.jpg"; },
        [](CDrawObject& o) { o.TextureOffsetY = 3; },
        [](CDrawObject& o) { o.BevelType = SMOOTH; },
        [](CDrawObject& o) { o.DovuzADNA[2] = 9; },
        [](CDrawObject& o) { o.LayerFlags[1] = 1; },
        [](CDrawObject& o) { o.TranspGeometry[4] = 0.1; },
        [](CDrawObject& o) { o.SubType = 1; },
        [](CDrawObject& o) { o.OutlineAngle = 5; },
        [](CDrawObject& o) { wcscpy(o.Font.lfFaceName, L"DejaVu Sans"); },
        [](CDrawObject& o) { o.LinkSource = 2; },
        [](CDrawObject& o) { o.ButtonSingle = 1; },
        [](CDrawObject& o) { o.Outline.MakeRectangle(); },
        [](CDrawObject& o) { o.Path.AddItem(1, 2, 6); },
        [](CDrawObject& o) { o.Lights.m_ambient = 0.9; },
        [](CDrawObject& o) { o.Box.GrowInt(1, 0); },
        [](CDrawObject& o) { o.NPRMultiStageCoef = 2; },
        [](CDrawObject& o) { o.Gradient.AddPoint(new CMultiGradientItem(0.5, 0.5, 1, 2, 3)); },
    };
    // Counts from 0 and names the failing entry, as the lambdas have no names: "change 12" is the
    // font face name.
    int index = 0;
    for (const auto& change : changes) {
        auto a = MakeShape(true, 40, 30);
        CDrawObject b;
        b.CopyFrom(*a);
        change(b);
        EXPECT_TRUE(a->IsRenderDifferent(b)) << "change " << index;
        ++index;
    }
}

TEST_F(RenderReuse, OwnPicturesAndStoredLooksAlwaysDiffer)
{
    const std::function<void(CDrawObject&)> changes[] = {
        [](CDrawObject& o) { FillPattern(o.Image, 2, 2, 1); },
        [](CDrawObject& o) { FillPattern(o.LayerImage, 2, 2, 1); },
        [](CDrawObject& o) { o.SubPicture1 = new CDrawObject; },
        [](CDrawObject& o) { o.SubPicture2 = new CDrawObject; },
    };
    for (const auto& change : changes) {
        auto a = MakeShape(false, 20, 20);
        change(*a);
        CDrawObject b;
        b.CopyFrom(*a);
        // Both objects now agree on which sub pictures exist, so the difference cannot come from a
        // null on one side only.
        b.SubPicture1 = a->SubPicture1 != nullptr ? new CDrawObject : nullptr;
        b.SubPicture2 = a->SubPicture2 != nullptr ? new CDrawObject : nullptr;
        EXPECT_TRUE(a->IsRenderDifferent(b));
        // Even the object itself gets true, so no comparison of equal fields can make such a
        // picture reusable.
        EXPECT_TRUE(a->IsRenderDifferent(*a));
    }
}

} // namespace
