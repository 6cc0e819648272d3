#include <gtest/gtest.h>

#include "objects/CDrawObject.h"

namespace {

struct BlendCase
{
    int mode;
    double strength;
    int blue, green, red;
};

// Paints pixel B, G, R = (100, 150, 200) with the texture pixel R, G, B =
// (50, 100, 200), that is paint B 200, G 100, R 50.
TEST(DrawObjectPaintBlend, PaperModes)
{
    const BlendCase cases[] = {
        {COLORWASH, 1.0, 149, 124, 124}, // (c x 127 + p x 128) / 256
        {COLORWASH, 0.0, 99, 149, 199}, // (c x 255) / 256
        {TEMPERA, 1.0, 178, 130, 170},
        {WATERCOLOR, 1.0, 160, 129, 167},
        {CHALK, 1.0, 222, 192, 211},
        {OIL, 1.0, 78, 58, 39},
        {OIL, 0.5, 39, 29, 19},
        {GOUACHE, 1.0, 172, 122, 122},
        {PENCIL, 1.0, 252, 249, 248}, // d = trunc((105 / 255)^4 x 255) = 7
        {SMEARPENCIL, 1.0, 252, 249, 248},
        {PENCILCOL, 1.0, 253, 252, 252},
        {DARKEN, 1.0, 100, 100, 50},
        {HARDLIGHT, 1.0, 156, 127, 166},
        {SOFTLIGHT, 1.0, 188, 117, 78},
        {OVERLAY, 1.0, 188, 117, 78},
        {DESATURATE, 1.0, 209, 117, 58},
        {17, 1.0, 100, 150, 200},
        {-1, 1.0, 100, 150, 200},
    };
    const BYTE texture[3] = {50, 100, 200};
    for (const BlendCase& c : cases) {
        CDrawObject object;
        object.NPRPaperMode = c.mode;
        BYTE pixel[8] = {0, 0, 0, 0, 100, 150, 200, 33};
        object.BlendPaintPixel(pixel, 4, texture, 0, nullptr, 0, nullptr, 0, c.strength);
        EXPECT_EQ(pixel[4], c.blue) << "mode " << c.mode << " strength " << c.strength;
        EXPECT_EQ(pixel[5], c.green) << "mode " << c.mode;
        EXPECT_EQ(pixel[6], c.red) << "mode " << c.mode;
        EXPECT_EQ(pixel[7], 33);
    }
}

TEST(DrawObjectPaintBlend, AcrylicKeepsGreyGreyAtTheScaledPaintMean)
{
    CDrawObject object;
    object.NPRPaperMode = ACRYLIC;
    const BYTE texture[3] = {50, 100, 200};
    BYTE pixel[4] = {120, 120, 120, 255};
    object.BlendPaintPixel(pixel, 0, texture, 0, nullptr, 0, nullptr, 0, 1.0);
    EXPECT_EQ(pixel[0], 116);
    EXPECT_EQ(pixel[1], 116);
    EXPECT_EQ(pixel[2], 116);
}

TEST(DrawObjectPaintBlend, ColouredInkTakesTheScaledMeanAsValue)
{
    CDrawObject object;
    object.NPRPaperMode = COLOREDINK;
    const BYTE texture[3] = {50, 100, 200};
    BYTE pixel[4] = {0, 0, 200, 255}; // pure red, value 200
    object.BlendPaintPixel(pixel, 0, texture, 0, nullptr, 0, nullptr, 0, 1.0);
    // Value 116 keeps the hue: red falls to 116, blue and green stay low.
    EXPECT_EQ(pixel[2], 116);
    EXPECT_LT(pixel[1], 30);
    EXPECT_LT(pixel[0], 30);
}

TEST(DrawObjectPaintBlend, MultiStageToneBands)
{
    // The texture's three tones are dark (byte 2) 40, middle (byte 1) 100
    // and light (byte 0) 200. Only one texture: bands of 64.
    const BYTE first[3] = {200, 100, 40};
    const BYTE second[3] = {230, 180, 150};
    struct Case
    {
        int grey;
        int coef;
        const BYTE* second;
        int tone;
    } cases[] = {
        {90, 0, nullptr, 88}, // r = (90 - 64) / 32: 40 x 0.1875 + 100 x 0.8125
        {60, 0, nullptr, 40}, // below the band: r = 0
        {128, 0, nullptr, 100}, // 2h: the middle tone
        {250, 0, nullptr, 255}, // 3.5h .. 4.5h without a second texture: white
        {70, 20, nullptr, 88}, // brightness 70 + 20 as in the first row
        {63, 0, second, 100}, // h = 42: 1.5h = 63 starts the second band at t1[1]
        {168, 0, second, 150}, // 4h: the second texture's darkest tone
    };
    for (const Case& c : cases) {
        CDrawObject object;
        object.NPRMultistage = 1;
        object.NPRMultiStageCoef = c.coef;
        // ACRYLIC sets a grey pixel to the paint's mean, the tone itself.
        object.NPRPaperMode = ACRYLIC;
        BYTE pixel[4] = {static_cast<BYTE>(c.grey), static_cast<BYTE>(c.grey), static_cast<BYTE>(c.grey), 255};
        object.BlendPaintPixel(pixel, 0, first, 0, c.second, 0, nullptr, 0, 1.0);
        EXPECT_EQ(pixel[0], c.tone) << c.grey;
        EXPECT_EQ(pixel[1], c.tone) << c.grey;
        EXPECT_EQ(pixel[2], c.tone) << c.grey;
    }
}

TEST(DrawObjectPaintBlend, CoefficientLightensThePaint)
{
    CDrawObject object;
    object.NPRPaperMode = DARKEN;
    object.NPRMultiStageCoef = 80;
    const BYTE texture[3] = {50, 100, 200};
    BYTE pixel[4] = {255, 255, 255, 255};
    object.BlendPaintPixel(pixel, 0, texture, 0, nullptr, 0, nullptr, 0, 1.0);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 180);
    EXPECT_EQ(pixel[2], 130);
}

} // namespace
