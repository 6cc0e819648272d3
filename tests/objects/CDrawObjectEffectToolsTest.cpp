/*
 * Checks that lights can be placed and moved in whole pixels although they are stored as fractions
 * of the object's outer size. The helper appends a light and aims it; the tests then query or move
 * it by index. The size 139 x 97 does not divide evenly, so rounding errors would show.
 */
#include <gtest/gtest.h>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

CLightItem* AddLightAt(CDrawObject& object, int x, int y)
{
    auto* light = new CLightItem;
    object.Lights.AddLight(light);
    object.SetLightPoint(object.GetLightCount() - 1, x, y);
    return light;
}

} // namespace

TEST(EffectToolEdits, LightIsPlacedUnlessMissingOrParkedAtFiveThousand)
{
    // At an outer width of 139, 5000 units come back as 4999.
    auto object = MakeShape(false, 139, 97);
    AddLightAt(*object, 40, 30);
    AddLightAt(*object, 5000, 5000);
    AddLightAt(*object, 4999, 10);
    // Indexes 3 and -1 name no light and must count as not placed.
    const struct
    {
        int light;
        BOOL placed;
    } cases[] = {{0, TRUE}, {1, FALSE}, {2, TRUE}, {3, FALSE}, {-1, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.placed, object->IsLightPlaced(c.light)) << c.light;
}

TEST(EffectToolEdits, MovingALightByOneUnitAtATimeDoesNotDrift)
{
    auto object = MakeShape(false, 139, 97);
    AddLightAt(*object, 40, 30);
    for (int i = 0; i < 60; ++i)
        object->MoveLight(0, 1, -1);
    // 40 + 60 and 30 - 60: sixty single steps must add up exactly, even beyond the object's edge.
    EXPECT_EQ(CPoint(100, -30), object->GetLightPoint(0));
    object->MoveLight(1, 5, 5); // no such light: nothing happens
    object->MoveLight(-1, 5, 5);
    EXPECT_EQ(1, object->GetLightCount());
}
