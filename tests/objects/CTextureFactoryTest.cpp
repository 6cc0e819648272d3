#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "objects/CTextureFactory.h"

namespace {

// A buffer whose alpha bytes carry a pattern the generator must not touch.
std::vector<BYTE> MakeBuffer(int width, int height)
{
    std::vector<BYTE> pixels(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = static_cast<BYTE>(i * 13);
    return pixels;
}

std::vector<BYTE> RenderEngine(int engine, int w0, int w1, int w2, int width, int height)
{
    std::vector<BYTE> pixels = MakeBuffer(width, height);
    CTextureFactory factory;
    factory.SetTarget(pixels.data(), width, height);
    factory.SetParams(w0, w1, w2);
    factory.SetKind(engine);
    factory.Render();
    return pixels;
}

uint32_t Checksum(const std::vector<BYTE>& pixels)
{
    uint32_t sum = 2166136261u;
    for (BYTE b : pixels)
        sum = (sum ^ b) * 16777619u;
    return sum;
}

const BYTE* Pixel(const std::vector<BYTE>& pixels, int width, int x, int y)
{
    return &pixels[(static_cast<size_t>(y) * width + x) * 4];
}

} // namespace

TEST(CTextureFactory, ParamsUnpackEightBytesIgnoringHighBits)
{
    CTextureFactory factory;
    factory.SetParams(0x7F030201, 0x11060504, 0x22FF0807);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i + 1, factory.GetParam(i));
    factory.SetKind(-3);
    EXPECT_EQ(0, factory.GetKind());
    EXPECT_STREQ(L"Rainbow Cone 1", CTextureFactory::GetEngineName(1));
    EXPECT_STREQ(L"Spectral Polarization", CTextureFactory::GetEngineName(7));
    EXPECT_EQ(13, CTextureFactory::kListOrder[1]);
}

TEST(CTextureFactory, RenderWithoutTargetDoesNothing)
{
    CTextureFactory factory;
    factory.SetKind(3);
    factory.Render(); // no target: no crash, nothing written
    SUCCEED();
}

// Every engine at fixed DNA: the pixels are the same on every run and in
// every render, and the alpha bytes are left as they were.
TEST(CTextureFactory, EnginesAreDeterministicAndKeepAlpha)
{
    const uint32_t expected[CTextureFactory::kEngineCount] = {
        851015616u,  2581238909u, 3543148391u, 503424958u,  678348424u,  2831968365u, 1373074827u,
        1382904374u, 744731441u,  2173419891u, 1680010360u, 3534436130u, 1860841639u, 3787323867u,
    };
    const std::vector<BYTE> untouched = MakeBuffer(32, 24);
    for (int engine = 0; engine < CTextureFactory::kEngineCount; ++engine) {
        const auto first = RenderEngine(engine, 2334, 243 | (0x5A << 16), 243 | (0x81 << 8), 32, 24);
        const auto second = RenderEngine(engine, 2334, 243 | (0x5A << 16), 243 | (0x81 << 8), 32, 24);
        EXPECT_EQ(first, second) << engine;
        for (size_t i = 3; i < first.size(); i += 4)
            ASSERT_EQ(untouched[i], first[i]) << engine;
        EXPECT_EQ(expected[engine], Checksum(first)) << "engine " << engine;
    }
}

TEST(CTextureFactory, UnknownEnginesRenderAsTheFirst)
{
    EXPECT_EQ(RenderEngine(0, 100, 200, 300, 9, 7), RenderEngine(14, 100, 200, 300, 9, 7));
    EXPECT_EQ(RenderEngine(0, 100, 200, 300, 9, 7), RenderEngine(99, 100, 200, 300, 9, 7));
}

TEST(CTextureFactory, SpiralMirrorCarriesValuesAcrossPixels)
{
    // The second pixel of a 2 x 1 buffer depends on the first; the same
    // pixel rendered first in a 1 x 1 buffer of the same geometry differs.
    const auto pair = RenderEngine(0, 0x102030, 0x405060, 0x7080, 2, 1);
    const auto again = RenderEngine(0, 0x102030, 0x405060, 0x7080, 2, 1);
    EXPECT_EQ(pair, again);
    EXPECT_NE(0, std::memcmp(Pixel(pair, 2, 0, 0), Pixel(pair, 2, 1, 0), 3));
}

TEST(CTextureFactory, HandComputedPixels)
{
    struct Case
    {
        const char* what;
        int engine, w0, w1, w2, width, height, x, y;
        BYTE blue, green, red;
    } cases[] = {
        // Magic cells at the origin: both waves 0, so the fold of -off.
        {"cells off 255", 3, 0, 0, 0x80, 4, 4, 0, 0, 254, 254, 254},
        {"cells off 0", 3, 0, 0x80 << 8, 0x80, 4, 4, 0, 0, 0, 0, 0},
        // Rainbow cone at the centre: s2 = 0 selected by p3..p5 = 128.
        {"cone", 1, 200 | (128 << 16), 128 | (128 << 8) | (128 << 16), 0, 4, 4, 2, 2, 0, 255, 143},
        // Rainbow beams at the origin: the angle from the corner is 0.
        {"beams", 2, 200 | (100 << 8) | (255 << 16), 0, 200, 4, 4, 0, 0, 127, 0, 72},
        {"beams swapped", 12, 200 | (100 << 8) | (255 << 16), 0, 200, 4, 4, 0, 0, 72, 0, 127},
        // Spectral polarization: p2 = 0 gives red 255; p2 = p3 = 0 white.
        {"spectral white", 7, 17, 0, 9, 5, 5, 3, 1, 255, 255, 255},
    };
    for (const Case& c : cases) {
        const auto pixels = RenderEngine(c.engine, c.w0, c.w1, c.w2, c.width, c.height);
        const BYTE* p = Pixel(pixels, c.width, c.x, c.y);
        EXPECT_EQ(c.blue, p[0]) << c.what;
        EXPECT_EQ(c.green, p[1]) << c.what;
        EXPECT_EQ(c.red, p[2]) << c.what;
    }
    const auto red = RenderEngine(7, 17, 40, 0, 6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(255, Pixel(red, 6, x, y)[2]);
}

TEST(CTextureFactory, CrazyStringsOnOneColumnUsesTheRightEdge)
{
    // u is 512 for every pixel of a buffer one pixel wide, as it is in the
    // last column of a wider buffer.
    const auto narrow = RenderEngine(9, 0x332211, 0x44, 0, 1, 6);
    const auto wide = RenderEngine(9, 0x332211, 0x44, 0, 5, 6);
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(0, std::memcmp(Pixel(narrow, 1, 0, y), Pixel(wide, 5, 4, y), 3)) << y;
}
