/*
 * Checks how CDrawObject::BuildShadow turns a silhouette into a shadow for the various drop types,
 * and that Render calls for it when needed. ShadowCase prepares a small object whose mask and work
 * picture hold the same shape, so either can be the source. Most tests then read single pixels of
 * the shadow plane, which is the object enlarged by the margin on every side. Cut-out is the
 * exception, as it changes the work picture and leaves no shadow picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "objects/CDrawObject.h"
#include "objects/RenderStage.h"
#include "tests/objects/EffectTestSupport.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// A 12 x 8 object with its shape at columns 2..9, rows 2..5 and a shadow
// margin of 4: the shadow plane is 20 x 16, the silhouette at 6..13, 6..9.
struct ShadowCase : EffectTarget
{
    explicit ShadowCase(int dropType) : EffectTarget(12, 8)
    {
        SquareMask(2);
        // Puts the same silhouette into the work picture's alpha, which BuildShadow reads when it
        // is told not to use the mask.
        object->WorkImage.SetAlphaFromPlane(mask.data());
        object->DropType = dropType;
        object->ShadowMargin = 4;
        // Zero width and zero offset give a hard edge exactly behind the shape, so tests that need
        // blur or a shift set them afterwards.
        object->DropWidthExact = 0;
        object->DropIntensity = 200;
        object->DropOffset = 0;
        object->DropAngle = 0;
        object->DropColor = RGB(10, 20, 30);
    }
    int ShadowAlpha(int c, int r) const { return PixelOf(object->ShadowImage, c, r)[3]; }
    // The rows of the shadow plane that hold any alpha.
    std::vector<int> ShadowRows() const
    {
        std::vector<int> rows;
        for (int r = 0; r < object->ShadowImage.m_nHeight; ++r)
            for (int c = 0; c < object->ShadowImage.m_nWidth; ++c)
                if (ShadowAlpha(c, r) != 0) {
                    rows.push_back(r);
                    // One hit is enough, so a row is listed once and the list stays in rising
                    // order.
                    break;
                }
        return rows;
    }
};

} // namespace

TEST(DropShadows, HardShadowIsTheSilhouetteAtTheIntensity)
{
    for (bool fromMask : {true, false}) {
        ShadowCase t(EFF_NORMALDROP);
        t.object->BuildShadow(t.mask.data(), fromMask);
        const CDIBSection& shadow = t.object->ShadowImage;
        ASSERT_EQ(20, shadow.m_nWidth);
        ASSERT_EQ(16, shadow.m_nHeight);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 20; ++c) {
                // The margin of 4 is added to the shape's own position: columns 2 to 9 become 6 to
                // 13, and rows 2 to 5 become 6 to 9. Intensity 200 comes out as alpha 199.
                const bool inside = c >= 6 && c <= 13 && r >= 6 && r <= 9;
                ASSERT_EQ(inside ? 199 : 0, t.ShadowAlpha(c, r)) << c << "," << r << " mask " << fromMask;
            }
        // A corner with alpha 0 is read on purpose: the shadow colour fills the whole plane, and
        // only alpha carries the silhouette.
        const BYTE* p = EffectTarget::PixelOf(shadow, 0, 0);
        EXPECT_EQ(30, p[0]);
        EXPECT_EQ(20, p[1]);
        EXPECT_EQ(10, p[2]);
    }
}

TEST(DropShadows, SunShadowStandsSquashedAtTheBase)
{
    // Rows are taken top first from the mask and bottom first from the work
    // alpha; where four rows meet one, the last one wins.
    struct Case
    {
        bool fromMask;
        int row;
    } cases[] = {{true, 4}, {false, 5}};
    for (const Case& c : cases) {
        ShadowCase t(EFF_SUNSHADOW);
        t.object->BuildShadow(t.mask.data(), c.fromMask);
        // Comparing the whole list also proves that the four rows of the shape have shrunk to this
        // single one.
        EXPECT_EQ(std::vector<int>{c.row}, t.ShadowRows()) << c.fromMask;
        EXPECT_EQ(199, t.ShadowAlpha(10, c.row));
    }
}

TEST(DropShadows, GlowDoublesAndHaloMakesARing)
{
    EffectTarget big(30, 30);
    big.SquareMask(5);
    big.object->DropType = EFF_GLOW;
    big.object->DropIntensity = 200;
    big.object->DropWidthExact = 2;
    big.object->BuildShadow(big.mask.data(), true);
    // Intensity 200 alone would stay near 199 here; doubled, it reaches the limit of 255.
    EXPECT_EQ(255, EffectTarget::PixelOf(big.object->ShadowImage, 25, 25)[3]);
    EXPECT_GT(EffectTarget::PixelOf(big.object->ShadowImage, 12, 25)[3], 0); // spread beyond the shape

    // The same object is used again, so BuildShadow must replace the glow left in the shadow
    // picture.
    big.object->DropType = EFF_HALO;
    big.object->BuildShadow(big.mask.data(), true);
    EXPECT_EQ(0, EffectTarget::PixelOf(big.object->ShadowImage, 25, 25)[3]);
    // Finds the strongest alpha from the left edge up to the middle of the row. It is checked as a
    // range, with half the intensity as its upper limit.
    int ring = 0;
    for (int c = 0; c < 25; ++c)
        ring = std::max<int>(ring, EffectTarget::PixelOf(big.object->ShadowImage, c, 25)[3]);
    EXPECT_GE(ring, 75);
    EXPECT_LE(ring, 100);
}

TEST(DropShadows, KnockOutsTakeTheObjectOutOfItsShadow)
{
    // Offset 3 to the right: the shadow stays at columns 11..13 only.
    struct Case
    {
        const char* what;
        int dropType, mixingMode, transparency;
        int underObject; // alpha at plane (8, 7)
    } cases[] = {
        {"plain drop keeps its shadow", EFF_NORMALDROP, MODE_NORMAL, 0, 199},
        {"blended drop", EFF_NORMALDROP, MODE_MULTIPLY, 0, 0},
        {"transparent drop", EFF_NORMALDROP, MODE_NORMAL, 10, 0},
        {"knock-out", EFF_KNOCKOUT, MODE_NORMAL, 0, 0},
    };
    for (const Case& c : cases) {
        ShadowCase t(c.dropType);
        // The shadow itself is not moved inside its plane. The object is taken out 3 columns to
        // the left instead, at 3 to 10. Plane column 8 therefore lies under the object and column
        // 12 does not.
        t.object->DropOffset = 3;
        t.object->MixingMode = c.mixingMode;
        t.object->TransparencyValue = c.transparency;
        t.object->BuildShadow(t.mask.data(), true);
        EXPECT_EQ(c.underObject, t.ShadowAlpha(8, 7)) << c.what;
        EXPECT_EQ(199, t.ShadowAlpha(12, 7)) << c.what;
        const int alpha = t.Pixel(5, 4)[3];
        // A knock-out also rewrites the object's own alpha to 1, both inside the shape and in the
        // empty corner. The other drop types leave 255 and 0 there.
        EXPECT_EQ(c.dropType == EFF_KNOCKOUT ? 1 : 255, alpha) << c.what;
        EXPECT_EQ(c.dropType == EFF_KNOCKOUT ? 1 : 0, t.Pixel(0, 0)[3]) << c.what;
    }
}

TEST(DropShadows, GradientDropFadesAlongTheAngle)
{
    // Angle 0: w = 29687808 / (20 x 256) = 5798 per column, so column c
    // keeps trunc((c + 1) x 5798 / 256) - 198 of the shadow at most.
    ShadowCase t(EFF_DROPGRAD);
    t.object->BuildShadow(t.mask.data(), true);
    // Column 6 gives 158 - 198, which is below zero and ends as 0. Column 11 gives 271 - 198 = 73,
    // and column 13 gives 317 - 198 = 119.
    EXPECT_EQ(0, t.ShadowAlpha(6, 7));
    EXPECT_EQ(73, t.ShadowAlpha(11, 7));
    EXPECT_EQ(119, t.ShadowAlpha(13, 7));
}

TEST(DropShadows, InsetShadesTheShadowColour)
{
    ShadowCase flat(EFF_NORMALDROP);
    // Both objects get the same width, so the drop type is the only setting that differs between
    // them.
    flat.object->DropWidthExact = 2;
    flat.object->BuildShadow(flat.mask.data(), true);
    ShadowCase inset(EFF_INSET);
    inset.object->DropWidthExact = 2;
    inset.object->BuildShadow(inset.mask.data(), true);
    const long long flatBlue = ChannelSum(flat.object->ShadowImage, 0);
    // The flat shadow holds blue 30 in each of its 20 x 16 pixels. The inset has to depart from
    // that sum, which shows that it alters colour and not just alpha.
    EXPECT_EQ(30LL * 20 * 16, flatBlue);
    EXPECT_NE(flatBlue, ChannelSum(inset.object->ShadowImage, 0));
}

TEST(DropShadows, CutOutDarkensTheInsideByTheOffsetMask)
{
    struct Case
    {
        int offset;
        int x, y;
        int red; // of the fill red 200
    } cases[] = {
        {2, 3, 3, 1}, // mask(1, 3) is outside: 200 - 199
        {2, 5, 3, 200}, // mask(3, 3) is inside: untouched
        {10, 0, 3, 1}, // beyond the blurred plane: counts as 0
    };
    for (const Case& c : cases) {
        ShadowCase t(EFF_CUTOUT);
        // The mask is read this many columns to the left of the pixel being darkened. At offset
        // 10, column 0 would read column -10, which is beyond the margin of 4.
        t.object->DropOffset = c.offset;
        t.object->BuildShadow(t.mask.data(), true);
        EXPECT_EQ(c.red, t.Pixel(c.x, c.y)[2]) << c.offset << " " << c.x;
        // The mask is a plain array of 12 values per row, so pixel (3, 3) is at index 39. Alpha
        // must still equal it, as only colour is darkened.
        EXPECT_EQ(t.mask[static_cast<size_t>(c.y) * 12 + c.x], t.Pixel(c.x, c.y)[3]); // alpha untouched
        EXPECT_TRUE(t.object->ShadowImage.IsEmpty());
    }
}

TEST(DropShadows, RenderBuildsTheShadowPicture)
{
    // These tests have no fixture, so the font settings are cleared here before rendering.
    ClearFontSettings();
    struct Case
    {
        int dropType, lensShadow;
        bool shadow;
    } cases[] = {{EFF_NORMALDROP, 0, true}, {EFF_GLOW, 0, true}, {EFF_BORDERLENS, 1, true}, {EFF_BORDERLENS, 0, false}};
    for (const Case& c : cases) {
        auto o = MakeShape(false, 40, 30, 1);
        o->DropType = c.dropType;
        // A border lens has a shadow only when this is set; the other two types get theirs with 0.
        o->LensShadow = c.lensShadow;
        CStringArray log;
        SetRenderStageLog(&log);
        o->Render(0, nullptr, 0);
        // The log is local to this pass, so it must be detached before the loop body ends.
        SetRenderStageLog(nullptr);
        bool ran = false;
        for (INT_PTR i = 0; i < log.GetSize(); ++i)
            ran = ran || log[i] == L"Drop mask";
        EXPECT_EQ(c.shadow, ran) << c.dropType;
        EXPECT_EQ(c.shadow, !o->ShadowImage.IsEmpty()) << c.dropType;
        if (c.shadow) {
            // The box is 40 wide, so 60 means a margin of 10 on both sides, and (30, 25) is the
            // middle of the plane.
            EXPECT_EQ(60, o->ShadowImage.m_nWidth);
            EXPECT_GT(EffectTarget::PixelOf(o->ShadowImage, 30, 25)[3], 100) << c.dropType;
        }
    }
}
