/*
 * Checks two light effects by reading single pixels of the pictures they produce. The sparkle runs
 * both through a full Render and through BuildShadow alone, where the caller's mask can be read
 * beside the work picture. The lens flare is drawn by RenderLensFlare into Image, which takes the
 * size of the canvas, and the return value tells a new drawing from a kept one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/objects/EffectTestSupport.h"
#include "tests/objects/ObjectTestSupport.h"

TEST(LightEffects, SparkleReplacesThePictureAndItsMask)
{
    ClearFontSettings();
    auto o = MakeShape(false, 40, 40, 1);
    o->DropType = EFF_SPARKLE;
    o->DropColor = RGB(255, 255, 255);
    o->DropIntensity = 255;
    o->FillColor = RGB(0, 0, 255);
    o->Render(0, nullptr, 0);
    // Centred at (20, 20) counted in stored rows: picture row 19.
    const BYTE* centre = EffectTarget::PixelOf(o->WorkImage, 20, 19);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(255, centre[i]);
    const BYTE* corner = EffectTarget::PixelOf(o->WorkImage, 0, 0);
    EXPECT_EQ(0, corner[3]);
    EXPECT_EQ(0, corner[2]); // the fill is gone
    EXPECT_TRUE(o->ShadowImage.IsEmpty());

    // The same render twice gives the same picture.
    CDIBSection first;
    // The copy is needed because the second Render writes to WorkImage again.
    first.CopyFrom(&o->WorkImage);
    o->Render(0, nullptr, 0);
    EXPECT_EQ(0, std::memcmp(first.GetBits(), o->WorkImage.GetBits(), 40 * 40 * 4));
}

TEST(LightEffects, SparkleMaskTakesTheTransparencyAgain)
{
    EffectTarget t(40, 40);
    t.object->DropType = EFF_SPARKLE;
    t.object->DropColor = RGB(255, 255, 255);
    t.object->DropIntensity = 255;
    t.object->TransparencyValue = 255; // flat, alpha form: all gone
    t.object->TTLayerTransp = 1;
    t.object->BuildShadow(t.mask.data(), false);
    EXPECT_EQ(255, t.mask[19 * 40 + 20]);
    // The mask reads 255 here both with and without the transparency, so the pixel's alpha is what
    // shows that it was applied.
    EXPECT_EQ(0, t.Pixel(20, 19)[3]);

    EffectTarget plain(40, 40);
    plain.object->DropType = EFF_SPARKLE;
    plain.object->DropColor = RGB(255, 255, 255);
    plain.object->BuildShadow(plain.mask.data(), false);
    EXPECT_EQ(255, plain.mask[19 * 40 + 20]);
    EXPECT_EQ(0, plain.mask[0]);
}

TEST(LightEffects, LensFlareLightsTheCanvasAroundTheObject)
{
    auto o = MakeShape(false, 20, 20, 1);
    o->Box.SetOuter(30, 20, 20, 20, 2);
    o->DropType = EFF_LENSFLARE;
    ASSERT_EQ(1, o->RenderLensFlare(100, 80));
    ASSERT_EQ(100, o->Image.m_nWidth);
    // The light sits at the object's centre (40, 29) from the top.
    const BYTE* light = EffectTarget::PixelOf(o->Image, 40, 29);
    // Three channels sum to at most 765, so 600 asks for an average of 200 each.
    EXPECT_GE(light[0] + light[1] + light[2], 600);
    EXPECT_EQ(255, light[3]);
    const BYTE* corner = EffectTarget::PixelOf(o->Image, 99, 79);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 100);
    EXPECT_EQ(0, o->RenderLensFlare(100, 80)); // unchanged: kept
}
