/*
 * Checks the flare and sparkle painter on small in-memory pictures of four bytes a pixel, stored
 * as blue, green, red, alpha. A painter is first given its target with SetTarget, then its
 * settings, then a render call that writes straight into the caller's buffer. The blending
 * arithmetic and the placing of flare elements are compared with exact numbers. Whole renders are
 * compared with each other or examined at a few telling pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/CFlareFx.h"

namespace {

// A width x height picture of zero bytes (transparent black).
std::vector<BYTE> Blank(int width, int height)
{
    return std::vector<BYTE>(static_cast<size_t>(width) * height * 4, 0);
}

// Renders one sparkle on a blank picture, with setup changing the settings just before the call.
// The pixels are returned by value, so two settings can be compared with a plain vector
// comparison.
std::vector<BYTE> Sparkle(void (*setup)(CFlareFx&))
{
    std::vector<BYTE> pixels = Blank(41, 41);
    CFlareFx fx;
    fx.SetTarget(pixels.data(), 41, 41);
    setup(fx);
    fx.RenderSparkle(20, 20, 12, RGB(255, 200, 0));
    return pixels;
}

} // namespace

TEST(FlareFx, DefaultsAndNoTarget)
{
    // Without a target both render calls must return false.
    CFlareFx fx;
    EXPECT_EQ(8, fx.m_rayCount);
    EXPECT_EQ(10, fx.m_raySharpness);
    EXPECT_EQ(30, fx.m_rayAngle);
    EXPECT_EQ(1.0f, fx.m_rayGain);
    EXPECT_EQ(0, fx.m_additive);
    EXPECT_FALSE(fx.RenderFlare(5, 5, 10));
    EXPECT_FALSE(fx.RenderSparkle(5, 5, 10, RGB(255, 255, 255)));
}

TEST(FlareFx, PaintColorScreensOrCovers)
{
    struct Case
    {
        const char* what;
        int additive;
        float weight;
        // Colours come red first but pixels blue first. Screening adds a share of what is left to
        // 255: green is 50 + 0.5 x 0.5 x 205 = 101, with alpha kept. Covering uses the mean of the
        // three channels as coverage: pure blue covers 1/3, so blue becomes 85, red 200 falls to
        // 133, and alpha stays 255.
        float color[3]; // red, green, blue
        BYTE before[4]; // blue, green, red, alpha
        BYTE after[4];
    } cases[] = {
        {"screen", 1, 0.5f, {1, 0.5f, 0}, {100, 50, 0, 77}, {100, 101, 127, 77}},
        {"cover a transparent pixel", 0, 1, {1, 0.5f, 0}, {9, 9, 9, 0}, {0, 127, 255, 127}},
        {"cover a third of an opaque pixel", 0, 1, {0, 0, 1}, {0, 0, 200, 255}, {85, 0, 133, 255}},
        {"full coverage", 0, 1, {1, 1, 1}, {1, 2, 3, 4}, {255, 255, 255, 255}},
        {"no coverage", 0, 0, {1, 1, 1}, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // PaintColor takes no position, so a picture of one pixel fixes where it writes. The
        // case's bytes are copied because the pixel is changed in place.
        BYTE pixel[4] = {c.before[0], c.before[1], c.before[2], c.before[3]};
        CFlareFx fx;
        fx.SetTarget(pixel, 1, 1);
        fx.m_additive = c.additive;
        fx.PaintColor(c.weight, c.color);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.after[i], pixel[i]) << c.what << " byte " << i;
    }
}

TEST(FlareFx, RaySettingsOutOfRangeActAsTheirLimits)
{
    struct Case
    {
        const char* what;
        // Plain function pointers accept only lambdas that capture nothing. The angle case relies
        // on rays repeating every half turn: -30 + 180 = 150.
        void (*odd)(CFlareFx&);
        void (*plain)(CFlareFx&);
    } cases[] = {
        {"count 0 as 1", [](CFlareFx& fx) { fx.m_rayCount = 0; }, [](CFlareFx& fx) { fx.m_rayCount = 1; }},
        {"sharpness 0 as 1", [](CFlareFx& fx) { fx.m_raySharpness = 0; }, [](CFlareFx& fx) { fx.m_raySharpness = 1; }},
        {"angle -30 as 150", [](CFlareFx& fx) { fx.m_rayAngle = -30; }, [](CFlareFx& fx) { fx.m_rayAngle = 150; }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sparkle(c.plain), Sparkle(c.odd)) << c.what;
    // The settings matter at all.
    EXPECT_NE(Sparkle([](CFlareFx& fx) { fx.m_rayAngle = 10; }), Sparkle([](CFlareFx& fx) { fx.m_rayAngle = 40; }));
}

TEST(FlareFx, SparkleIsWhiteAtItsCentreAndSparesTheLastColumnAndRow)
{
    std::vector<BYTE> pixels = Blank(21, 21);
    CFlareFx fx;
    fx.SetTarget(pixels.data(), 21, 21);
    EXPECT_TRUE(fx.RenderSparkle(15, 15, 20, RGB(255, 255, 255)));
    const BYTE* centre = &pixels[(15 * 21 + 15) * 4];
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(255, centre[i]);
    for (int k = 0; k < 21; ++k) {
        EXPECT_EQ(0, pixels[(k * 21 + 20) * 4 + 3]) << "last column, row " << k;
        EXPECT_EQ(0, pixels[(20 * 21 + k) * 4 + 3]) << "last row, column " << k;
    }
    // The neighbouring pixel inside the border is painted, so the empty last column and row are
    // left out on purpose and not merely beyond the sparkle's reach.
    EXPECT_GT(pixels[(19 * 21 + 19) * 4 + 3], 0);
}

TEST(FlareFx, ElementsLieOnTheLineThroughTheCentre)
{
    CFlareFx fx;
    fx.BuildElements(10, 20, 100, 60, 100); // centre (50, 30), offset (40, 10)
    EXPECT_EQ(19, fx.m_elementCount);
    struct Expected
    {
        // An element lies at centre + t x offset, cut towards zero: t 0.6699 gives x = 50 + 26.8,
        // stored as 76, and t -1.496 gives 50 - 59.84 = -9.84, stored as -9. The light itself is
        // at t -1 and its mirror at t 1. Positions outside the picture are kept.
        int index, x, y, kind;
        float size;
    } expected[] = {
        {0, 76, 36, 1, 2.7f}, // t 0.6699
        {10, -9, 15, 2, 20}, // t -1.496
        {13, 90, 40, 3, 10}, // the mirror of the light
        {18, -2, 16, 4, 3.8f}, // t -1.301
    };
    for (const Expected& e : expected) {
        const CFlareFx::Element& element = fx.m_elements[e.index];
        EXPECT_EQ(e.x, element.x) << e.index;
        EXPECT_EQ(e.y, element.y) << e.index;
        EXPECT_EQ(e.kind, element.kind) << e.index;
        EXPECT_NEAR(e.size, element.size, 1e-4) << e.index;
    }
    EXPECT_FLOAT_EQ(113 / 255.0f, fx.m_elements[0].blue);
}

TEST(FlareFx, FullFlareIsBrightAtTheLightAndRepeatable)
{
    auto render = [](std::vector<BYTE>& pixels) {
        pixels = Blank(80, 60);
        for (size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255; // opaque black, as the object prepares it
        CFlareFx fx;
        fx.SetTarget(pixels.data(), 80, 60);
        // Additive painting leaves alpha alone, which is why the distant corner must still have
        // the 255 set above.
        fx.m_additive = 1;
        return fx.RenderFlare(20, 40, 10);
    };
    std::vector<BYTE> first;
    std::vector<BYTE> second;
    EXPECT_TRUE(render(first));
    EXPECT_TRUE(render(second));
    EXPECT_EQ(first, second);
    const BYTE* light = &first[(40 * 80 + 20) * 4];
    EXPECT_GE(light[0], 230);
    EXPECT_GE(light[2], 230);
    const BYTE* distant = &first[(0 * 80 + 79) * 4];
    EXPECT_LT(distant[0] + distant[1] + distant[2], light[0] + light[1] + light[2]);
    EXPECT_EQ(255, distant[3]);
}
