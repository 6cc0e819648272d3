/*
 * Checks gradient fills, the bevel shade and the outline effects against values worked out by hand
 * or recomputed in the test. Most cases call one effect directly on a small EffectTarget, so that
 * a pixel depends on that stage alone; the last test goes through Render to show which object
 * settings bring each stage in. Pixels are stored blue first, while RGB() takes red first, so a
 * colour given as RGB(0, 0, v) is read back at index 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/GaussianBlur.h"
#include "objects/CDrawObject.h"
#include "tests/objects/EffectTestSupport.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// The blue byte along the top row of a picture.
std::vector<int> BlueRow(const EffectTarget& t)
{
    std::vector<int> row;
    for (int x = 0; x < t.width; ++x)
        row.push_back(t.Pixel(x, 0)[0]);
    return row;
}

} // namespace

TEST(GradientFills, LinearGradientByColorFill)
{
    struct Case
    {
        const char* what;
        int colorFill;
        int fill, back;
        // The ramp divides by the 101 columns, so the last one stays just short of the end: 202 x
        // 50 / 101 = 100 and 202 x 100 / 101 = 200. At 255 the slope is 255 / 128 times as steep,
        // and column 100 gets 200 - 100 x 1.97 = 2, well past the back colour of 100.
        int left, middle, right; // blue at columns 0, 50 and 100
    } cases[] = {
        {"no extent", 0, 200, 10, 200, 200, 200},
        {"exactly across", 128, 0, 202, 0, 100, 200},
        {"default runs past the back colour", 255, 200, 100, 200, 101, 2},
    };
    for (const Case& c : cases) {
        EffectTarget t(101, 1, RGB(0, 0, c.fill));
        t.object->BackColor = RGB(0, 0, c.back);
        t.object->ColorFill = c.colorFill;
        t.object->GradientAngle = 0;
        t.object->ApplyLinearGradient();
        const std::vector<int> row = BlueRow(t);
        EXPECT_EQ(c.left, row[0]) << c.what;
        EXPECT_EQ(c.middle, row[50]) << c.what;
        EXPECT_EQ(c.right, row[100]) << c.what;
    }
    // 255 reaches the back colour at 128/255 of the length and clamps beyond.
    EffectTarget up(101, 1, RGB(0, 0, 0));
    up.object->BackColor = RGB(0, 0, 255);
    up.object->ColorFill = 255;
    up.object->ApplyLinearGradient();
    // Column 40 has covered 40 / 101 x 255 / 128 = 0.79 of the way to the back colour. Column 60
    // is at 1.18, which would exceed a byte and is held at 255.
    EXPECT_LT(up.Pixel(40, 0)[0], 255);
    EXPECT_EQ(255, up.Pixel(60, 0)[0]);
    EXPECT_EQ(255, up.Pixel(100, 0)[0]);
}

TEST(GradientFills, LinearGradientDirectionAndDegenerateLength)
{
    // 90 degrees runs from the fill at the bottom to the back colour at the top.
    EffectTarget t(1, 101, RGB(0, 0, 0));
    t.object->BackColor = RGB(0, 0, 202);
    t.object->ColorFill = 128;
    t.object->GradientAngle = 90;
    t.object->ApplyLinearGradient();
    // The top row is 100 steps from the bottom one, so it gets 202 x 100 / 101 = 200 and not the
    // full 202.
    EXPECT_EQ(200, t.Pixel(0, 0)[0]);
    EXPECT_EQ(0, t.Pixel(0, 100)[0]);

    // A 1 x 1 object at 45 degrees has no length: the back colour.
    EffectTarget dot(1, 1, RGB(9, 9, 9));
    dot.object->BackColor = RGB(1, 2, 3);
    dot.object->GradientAngle = 45;
    dot.object->ApplyLinearGradient();
    EXPECT_EQ(3, dot.Pixel(0, 0)[0]);
    EXPECT_EQ(2, dot.Pixel(0, 0)[1]);
    EXPECT_EQ(1, dot.Pixel(0, 0)[2]);
    EXPECT_EQ(255, dot.Pixel(0, 0)[3]);
}

TEST(GradientFills, RadialGradientGrowsWithTheSquaredDistance)
{
    EffectTarget t(11, 11, RGB(0, 0, 0));
    t.object->BackColor = RGB(0, 0, 240);
    t.object->ColorFill = 128; // hmax = trunc(5.5 x 5.5) = 30
    t.object->ApplyRadialGradient();
    struct Point
    {
        // Blue is 240 x d² / 30, with d² the squared distance from (5, 5): two rows away gives 240
        // x 4 / 30 = 32, five columns away 240 x 25 / 30 = 200. The corners, at 50, lie beyond the
        // limit and keep the back colour.
        int x, y, blue;
    } points[] = {{5, 5, 0}, {5, 3, 32}, {0, 5, 200}, {0, 0, 240}, {10, 10, 240}};
    for (const Point& p : points)
        EXPECT_EQ(p.blue, t.Pixel(p.x, p.y)[0]) << p.x << "," << p.y;

    // A single pixel has no distance to grow over, and it takes the back colour instead of the
    // fill.
    EffectTarget dot(1, 1, RGB(9, 9, 9));
    dot.object->BackColor = RGB(1, 2, 3);
    dot.object->ApplyRadialGradient();
    EXPECT_EQ(3, dot.Pixel(0, 0)[0]);
    EXPECT_EQ(1, dot.Pixel(0, 0)[2]);
}

TEST(EdgeEffects, LineWashShadesAlongTheBevelAngle)
{
    struct Case
    {
        int angle, intensity;
        // Column 5 has d = trunc(2 x (115.9 - 127)) = -22, so 128 becomes 106. The intensity mixes
        // after clamping: column 0 is first held at 0 and then averaged with 128 to 64. At 180
        // degrees column j takes the place of 11 - j, so column 5 gets d = 24 and 152.
        int at0, at5, at10; // blue at columns 0, 5 and 10 of an 11 x 1 grey 128 picture
    } cases[] = {
        {0, 100, 0, 106, 255}, // d = trunc(2 x (j/11 x 255 - 127))
        {0, 50, 64, 117, 191}, // half of the shade
        {0, 0, 128, 128, 128}, // no intensity: unchanged
        {180, 100, 255, 152, 0}, // the ramp turned round
    };
    for (const Case& c : cases) {
        EffectTarget t(11, 1, RGB(128, 128, 128));
        t.object->BevelWidth = 12;
        t.object->BevelAngle = c.angle;
        t.object->BevelIntensity = c.intensity;
        t.object->ApplyBevelShade(t.object->WorkImage);
        EXPECT_EQ(c.at0, t.Pixel(0, 0)[0]) << c.angle << " " << c.intensity;
        EXPECT_EQ(c.at5, t.Pixel(5, 0)[0]) << c.angle << " " << c.intensity;
        EXPECT_EQ(c.at10, t.Pixel(10, 0)[0]) << c.angle << " " << c.intensity;
        EXPECT_EQ(255, t.Pixel(5, 0)[3]);
    }
}

TEST(EdgeEffects, OutlineEffectFollowsTheBlurredEdgeByMode)
{
    // For each mode: the blur radius E and the shaping of P = 255 - blurred.
    struct Case
    {
        // For type 1 the radius is width / 140 + 0.5, for example 28 / 140 + 0.5 = 0.7, and the
        // shaping also changes with the width: P, 2P, 3P, then P squared.
        int type, width;
        double E;
        int (*shape)(int P);
    } cases[] = {
        {1, 0, 0.5, [](int P) { return P; }},          {1, 28, 0.7, [](int P) { return 2 * P; }},
        {1, 70, 1.0, [](int P) { return 3 * P; }},     {1, 100, 100 / 140.0 + 0.5, [](int P) { return P * P; }},
        {2, 30, 3.0, [](int P) { return P * P * P; }}, {3, 40, 1.5, [](int P) { return 3 * P; }},
        {4, 20, 1.5, [](int P) { return P; }},
    };
    for (const Case& c : cases) {
        EffectTarget t(30, 30, RGB(100, 100, 100));
        t.SquareMask(8);
        t.object->OutlineType = c.type;
        t.object->OutlineWidth = c.width;
        t.object->OutlineColor1 = RGB(250, 0, 10);
        t.object->ApplyOutlineEffect(t.mask.data(), t.object->WorkImage);

        // The expected values start from the mask as it is after the call, so this comparison
        // relies on ApplyOutlineEffect leaving the caller's mask unchanged.
        std::vector<BYTE> blurred = t.mask;
        GaussianBlur blur;
        blur.BlurPlane(blurred.data(), 30, 30, c.E, GaussianBlur::BlurBoth);
        for (int x : {8, 9, 10, 15}) {
            const int b = blurred[15 * 30 + x];
            // A blurred value above 253 counts as fully inside and gets no outline colour at all,
            // so the squared and cubed shapes start from 0 there.
            const int P = c.shape(b > 253 ? 0 : 255 - b);
            const double S = std::min(P, 255) / 255.0;
            const BYTE* p = t.Pixel(x, 15);
            // S is the share of the outline colour. P = 51 gives S = 0.2 and a red of 250 x 0.2 +
            // 100 x 0.8 = 130; shapes that run past 255 are capped at S = 1.
            EXPECT_EQ(static_cast<int>(250 * S + 100 * (1 - S)), p[2]) << c.type << "/" << c.width << " x " << x;
            EXPECT_EQ(static_cast<int>(10 * S + 100 * (1 - S)), p[0]) << c.type << "/" << c.width << " x " << x;
            EXPECT_EQ(255, p[3]);
        }
        EXPECT_EQ(250, t.Pixel(0, 0)[2]) << "outside the shape the colour is full";
    }
}

TEST(EdgeEffects, SoftOutlineRunsThroughThreeColours)
{
    EffectTarget t(40, 40, RGB(0, 0, 0));
    t.SquareMask(10);
    t.object->OutlineType = 4;
    t.object->OutlineSoft = 1;
    t.object->OutlineSoftness = 0.5;
    t.object->OutlineAngle = 360;
    t.object->OutlineColor1 = RGB(200, 0, 0);
    t.object->OutlineColor2 = RGB(0, 200, 0);
    t.object->OutlineColor3 = RGB(0, 0, 200);
    t.object->ApplyOutlineEffect(t.mask.data(), t.object->WorkImage);
    // Outside the shape the outline colour is full: colour 1 at the left,
    // colour 2 in the middle, half way to colour 3 at three quarters.
    const BYTE* left = t.Pixel(0, 1);
    EXPECT_EQ(200, left[2]);
    EXPECT_EQ(0, left[1]);
    const BYTE* middle = t.Pixel(20, 1);
    EXPECT_EQ(200, middle[1]);
    EXPECT_EQ(0, middle[2]);
    // Column 30 of 40 is half way between colour 2 at column 20 and colour 3 at the right end, so
    // green and blue both stand at 100.
    const BYTE* right = t.Pixel(30, 1);
    EXPECT_EQ(100, right[1]);
    EXPECT_EQ(100, right[0]);
    // Deep inside nothing changes.
    EXPECT_EQ(0, t.Pixel(20, 20)[0]);
}

TEST(EdgeEffects, OutliningTurnsTheMaskIntoAnEdgeBand)
{
    EffectTarget t(40, 40);
    t.SquareMask(10);
    t.object->ApplyOutlining(t.mask.data(), 40, 40, 3.0);
    // Even a full 255 leaves 511 - 510 = 1, so the centre cannot be asked to be 0; the limit of 5
    // allows a blurred value down to 253.
    EXPECT_LE(t.mask[20 * 40 + 20], 5); // deep inside: 511 - 2 x (nearly 255)
    EXPECT_EQ(0, t.mask[0]); // far outside
    // The peak is searched for on both sides of the edge, so the test does not fix the exact
    // column where the band is brightest.
    int band = 0;
    for (int x = 5; x < 15; ++x)
        band = std::max<int>(band, t.mask[20 * 40 + x]);
    EXPECT_GE(band, 200);
}

TEST(GradientFills, RenderRunsTheGradientStages)
{
    ClearFontSettings();
    auto linear = MakeShape(false, 40, 30, 1);
    linear->FillColor = RGB(0, 0, 0);
    linear->BackColor = RGB(0, 0, 255);
    // The texture name selects the gradient stage, here and for the radial case; FillColor and
    // BackColor are its two ends.
    linear->sTextureName = L"Linear Gradient.tmb";
    linear->ColorFill = 128;
    linear->GradientAngle = 0;
    linear->Render(0, nullptr, 0);
    const BYTE* left = EffectTarget::PixelOf(linear->WorkImage, 3, 15);
    const BYTE* right = EffectTarget::PixelOf(linear->WorkImage, 36, 15);
    // Over 40 columns the ramp reaches roughly 19 at column 3 and 229 at column 36, so both limits
    // leave some room for the border.
    EXPECT_LT(left[0], 40);
    EXPECT_GT(right[0], 215);

    auto radial = MakeShape(false, 40, 30, 1);
    radial->FillColor = RGB(0, 0, 0);
    radial->BackColor = RGB(0, 0, 255);
    radial->sTextureName = L"Radial Gradient.tmb";
    radial->ColorFill = 128;
    radial->Render(0, nullptr, 0);
    // The centre is stored row 15, counted from the bottom, which is picture row 30 - 1 - 15 = 14.
    EXPECT_EQ(0, EffectTarget::PixelOf(radial->WorkImage, 20, 14)[0]);
    EXPECT_EQ(255, EffectTarget::PixelOf(radial->WorkImage, 3, 3)[0]);

    // The multi-point gradient is painted over a texture-less fill.
    auto multi = MakeShape(false, 40, 30, 1);
    multi->FillColor = RGB(0, 0, 0);
    // With a single point there is nothing to blend with, so its green of 90 also shows far from
    // its place in the middle.
    multi->Gradient.AddPoint(new CMultiGradientItem(0.5, 0.5, 0, 90, 0));
    multi->Render(0, nullptr, 0);
    EXPECT_EQ(90, EffectTarget::PixelOf(multi->WorkImage, 10, 10)[1]);

    // An outline effect colours the inside of the edge only.
    auto outlined = MakeShape(false, 40, 30, 1);
    outlined->FillColor = RGB(0, 0, 0);
    outlined->OutlineType = 4;
    outlined->OutlineWidth = 40;
    outlined->OutlineColor1 = RGB(0, 255, 0);
    outlined->Render(0, nullptr, 0);
    // The centre is too far from the edge for the blur to reach, so the black fill stays; column 2
    // lies close enough to take much of the green.
    EXPECT_EQ(0, EffectTarget::PixelOf(outlined->WorkImage, 20, 15)[1]);
    EXPECT_GT(EffectTarget::PixelOf(outlined->WorkImage, 2, 15)[1], 60);
}
