#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "animexport/CNeuralQuantizer.h"

namespace {

struct Rgb
{
    int r, g, b;
};

// 4-byte pixels R, G, B, A in four equal horizontal bands.
std::vector<BYTE> Bands(int width, int height, const std::vector<Rgb>& colours)
{
    std::vector<BYTE> pixels;
    for (int y = 0; y < height; ++y) {
        const Rgb& c = colours[static_cast<size_t>(y * static_cast<int>(colours.size()) / height)];
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {static_cast<BYTE>(c.r), static_cast<BYTE>(c.g), static_cast<BYTE>(c.b), 255});
    }
    return pixels;
}

TEST(CNeuralQuantizerTest, SamplingFollowsThePictureLength)
{
    struct Case
    {
        int pixels;
        int factor; // asked for
        int used; // after training
        int step; // bytes
        int samples;
    };
    const Case cases[] = {
        {100 * 100, 10, 10, 4 * 499, 1000}, // 40000 bytes: not a multiple of 499
        {20 * 20, 10, 1, 4, 400}, // 1600 bytes: below 2012, every pixel
        {998, 10, 10, 4 * 491, 99}, // 3992 bytes: a multiple of 499
        {503, 10, 10, 4 * 499, 50}, // exactly 2012 bytes: sampled
        {502, 10, 1, 4, 502},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> picture = Bands(c.pixels, 1, {{10, 20, 30}, {200, 100, 50}});
        CNeuralQuantizer q;
        q.Learn(picture.data(), 4 * c.pixels, c.factor);
        EXPECT_EQ(c.step, CNeuralQuantizer::ByteStep(4 * c.pixels)) << c.pixels;
        EXPECT_EQ(c.used, q.GetSampleFactor()) << c.pixels;
        EXPECT_EQ(c.samples, q.GetSampleCount()) << c.pixels;
    }
    // Lengths that are multiples of the first primes fall through to the next.
    EXPECT_EQ(4 * 487, CNeuralQuantizer::ByteStep(4 * 499 * 491));
    EXPECT_EQ(4 * 503, CNeuralQuantizer::ByteStep(4 * 499 * 491 * 487));
}

TEST(CNeuralQuantizerTest, AFourColourPictureKeepsItsColours)
{
    const std::vector<Rgb> colours = {{200, 30, 30}, {30, 180, 60}, {40, 60, 220}, {240, 240, 200}};
    for (int size : {100, 20}) {
        const std::vector<BYTE> picture = Bands(size, size, colours);
        CNeuralQuantizer q;
        q.Learn(picture.data(), 4 * size * size, 10);
        std::vector<BYTE> table;
        q.GetColorTable(table);
        ASSERT_EQ(768u, table.size());
        for (const Rgb& c : colours) {
            const int k = q.LookupColor(c.b, c.g, c.r);
            ASSERT_GE(k, 0);
            ASSERT_LT(k, 256);
            EXPECT_LE(std::abs(table[3 * k] - c.r), 6) << size;
            EXPECT_LE(std::abs(table[3 * k + 1] - c.g), 6) << size;
            EXPECT_LE(std::abs(table[3 * k + 2] - c.b), 6) << size;
        }
    }
}

TEST(CNeuralQuantizerTest, LearningIsRepeatableAndEveryEntryFindsItself)
{
    std::vector<BYTE> picture;
    DWORD seed = 99;
    for (int i = 0; i < 64 * 64; ++i) {
        seed = seed * 1103515245 + 12345;
        picture.insert(picture.end(), {static_cast<BYTE>(seed >> 8), static_cast<BYTE>(seed >> 16),
                                       static_cast<BYTE>(seed >> 24), 255});
    }
    CNeuralQuantizer a, b;
    a.Learn(picture.data(), static_cast<int>(picture.size()), 10);
    b.Learn(picture.data(), static_cast<int>(picture.size()), 10);
    std::vector<BYTE> ta, tb;
    a.GetColorTable(ta);
    b.GetColorTable(tb);
    EXPECT_EQ(ta, tb);
    // Looking up a table colour gives an entry of exactly that colour.
    for (int k = 0; k < 256; ++k) {
        const int found = a.LookupColor(ta[3 * k + 2], ta[3 * k + 1], ta[3 * k]);
        ASSERT_GE(found, 0);
        EXPECT_EQ(ta[3 * k], ta[3 * found]);
        EXPECT_EQ(ta[3 * k + 1], ta[3 * found + 1]);
        EXPECT_EQ(ta[3 * k + 2], ta[3 * found + 2]);
    }
}

TEST(CNeuralQuantizerTest, OnePixelMovesTheWinnerAndItsNeighbours)
{
    // One red pixel: neuron 0 of the grey ramp wins and takes the colour;
    // neuron 1 moves by 1024 x 255 / 2^18 of the way, neurons past the
    // radius of 32 keep their grey.
    const BYTE picture[4] = {255, 0, 0, 255};
    CNeuralQuantizer q;
    q.Learn(picture, 4, 10);
    EXPECT_EQ(1, q.GetSampleCount());
    std::vector<BYTE> table;
    q.GetColorTable(table);
    ASSERT_EQ(768u, table.size());
    EXPECT_EQ((std::vector<BYTE>{255, 0, 0, 254, 0, 0}), std::vector<BYTE>(table.begin(), table.begin() + 6));
    EXPECT_EQ((std::vector<BYTE>{40, 40, 40}), std::vector<BYTE>(table.begin() + 120, table.begin() + 123));
    EXPECT_EQ((std::vector<BYTE>{255, 255, 255}), std::vector<BYTE>(table.end() - 3, table.end()));
    EXPECT_EQ(0, q.LookupColor(0, 0, 255));
}

TEST(CNeuralQuantizerTest, LookupBeforeLearningFindsNothing)
{
    CNeuralQuantizer q;
    EXPECT_EQ(-1, q.LookupColor(1, 2, 3));
    const BYTE pixel[4] = {1, 2, 3, 255};
    BYTE index = 0;
    q.MapPixels(pixel, 1, &index);
    EXPECT_EQ(255, index);
}

// A smooth ramp with a little jitter and a block of noise, as rendered
// frames have.
std::vector<BYTE> RampAndNoise(int width, int height)
{
    std::vector<BYTE> pixels;
    uint32_t seed = 17;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245 + 12345;
            const int jitter = static_cast<int>((seed >> 16) % 3) - 1;
            const bool noise = x > width / 2 && y > height / 2;
            const int n = static_cast<int>((seed >> 8) & 63);
            pixels.push_back(static_cast<BYTE>(noise ? n * 4 : 30 + x / 2 + jitter));
            pixels.push_back(static_cast<BYTE>(noise ? 255 - n : 90 + y + jitter));
            pixels.push_back(static_cast<BYTE>(noise ? x : 200 - x / 3 + jitter));
            pixels.push_back(255);
        }
    }
    return pixels;
}

uint32_t Fnv(const std::vector<BYTE>& bytes)
{
    uint32_t h = 2166136261u;
    for (BYTE b : bytes)
        h = (h ^ b) * 16777619u;
    return h;
}

// The table and the mapping are pinned: the learning is exact integer
// arithmetic, so any change in them is a change of the algorithm.
TEST(CNeuralQuantizerTest, TheTableAndTheMappingArePinned)
{
    const std::vector<BYTE> picture = RampAndNoise(200, 150);
    CNeuralQuantizer q;
    q.Learn(picture.data(), static_cast<int>(picture.size()), 10);
    std::vector<BYTE> table;
    q.GetColorTable(table);
    EXPECT_EQ(0xc430521bu, Fnv(table));

    std::vector<BYTE> looked, mapped(picture.size() / 4);
    for (size_t i = 0; i < picture.size(); i += 4)
        looked.push_back(static_cast<BYTE>(q.LookupColor(picture[i + 2], picture[i + 1], picture[i])));
    EXPECT_EQ(0xdcda3e6fu, Fnv(looked));
    q.MapPixels(picture.data(), static_cast<int>(mapped.size()), mapped.data());
    EXPECT_EQ(looked, mapped);

    // The same pixels without their alpha bytes give the same table and mapping.
    std::vector<BYTE> rgb;
    for (size_t i = 0; i < picture.size(); i += 4)
        rgb.insert(rgb.end(), picture.begin() + i, picture.begin() + i + 3);
    CNeuralQuantizer packed;
    packed.Learn(rgb.data(), static_cast<int>(picture.size()), 10, 3);
    std::vector<BYTE> packedTable, packedMapped(mapped.size());
    packed.GetColorTable(packedTable);
    EXPECT_EQ(table, packedTable);
    packed.MapPixels(rgb.data(), static_cast<int>(packedMapped.size()), packedMapped.data(), 3);
    EXPECT_EQ(mapped, packedMapped);
}

// A clean rendered frame: a flat background, a flat dark block, a
// horizontal ramp of 120 colours and a vertical one of 40, 4-byte pixels.
std::vector<BYTE> FlatAndRamps(int width, int height)
{
    std::vector<BYTE> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb c = {250, 248, 240};
            if (y >= 10 && y < 50 && x >= 20 && x < 140) {
                const int t = x - 20;
                c = {30 + t * 220 / 119, 90 + t * 110 / 119, 200 - t * 160 / 119};
            } else if (y >= 60 && y < 100 && x >= 20 && x < 80) {
                const int t = y - 60;
                c = {200 - t * 4, 30 + t * 2, 90 + t};
            } else if (y >= 60 && y < 100 && x >= 100 && x < 140) {
                c = {20, 20, 20};
            }
            pixels.insert(pixels.end(), {static_cast<BYTE>(c.r), static_cast<BYTE>(c.g), static_cast<BYTE>(c.b), 255});
        }
    }
    return pixels;
}

// Peak signal-to-noise ratio of the picture as mapped to the table, in dB.
double MappedPsnr(const CNeuralQuantizer& q, const std::vector<BYTE>& picture)
{
    std::vector<BYTE> table, mapped(picture.size() / 4);
    q.GetColorTable(table);
    q.MapPixels(picture.data(), static_cast<int>(mapped.size()), mapped.data());
    double squares = 0;
    for (size_t i = 0; i < mapped.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            const double d = table[3 * mapped[i] + c] - picture[4 * i + c];
            squares += d * d;
        }
    }
    if (squares == 0)
        return 100;
    return 10 * std::log10(255.0 * 255.0 * 3 * static_cast<double>(mapped.size()) / squares);
}

size_t DistinctColours(const std::vector<BYTE>& table)
{
    std::set<int> colours;
    for (size_t k = 0; k + 2 < table.size(); k += 3)
        colours.insert(table[k] << 16 | table[k + 1] << 8 | table[k + 2]);
    return colours.size();
}

// The network alone leaves many entries on the flat colours; refined, the
// table holds the ramps' colours too.
TEST(CNeuralQuantizerTest, RefiningKeepsTheColoursOfACleanPicture)
{
    const std::vector<BYTE> picture = FlatAndRamps(160, 120);
    CNeuralQuantizer learnt, refined;
    learnt.Learn(picture.data(), static_cast<int>(picture.size()), 10);
    refined.Learn(picture.data(), static_cast<int>(picture.size()), 10);
    refined.Refine();
    std::vector<BYTE> learntTable, refinedTable;
    learnt.GetColorTable(learntTable);
    refined.GetColorTable(refinedTable);
    EXPECT_GT(DistinctColours(refinedTable), DistinctColours(learntTable));
    EXPECT_GT(DistinctColours(refinedTable), 150u);
    EXPECT_GT(MappedPsnr(refined, picture), 60.0); // here every pixel keeps its colour
    EXPECT_GT(MappedPsnr(refined, picture), MappedPsnr(learnt, picture) + 3);

    // The flat colours themselves are in the table.
    for (const Rgb& c : {Rgb{250, 248, 240}, Rgb{20, 20, 20}, Rgb{30, 90, 200}}) {
        const int k = refined.LookupColor(c.b, c.g, c.r);
        ASSERT_GE(k, 0);
        EXPECT_EQ((std::vector<int>{c.r, c.g, c.b}),
                  (std::vector<int>{refinedTable[3 * k], refinedTable[3 * k + 1], refinedTable[3 * k + 2]}));
    }
}

// Refining is exact integer arithmetic as well: pinned, repeatable, and each
// entry still finds itself.
TEST(CNeuralQuantizerTest, TheRefinedTableIsPinned)
{
    const std::vector<BYTE> picture = RampAndNoise(200, 150);
    CNeuralQuantizer a, b;
    a.Learn(picture.data(), static_cast<int>(picture.size()), 10);
    a.Refine();
    b.Learn(picture.data(), static_cast<int>(picture.size()), 10);
    b.Refine();
    std::vector<BYTE> ta, tb;
    a.GetColorTable(ta);
    b.GetColorTable(tb);
    EXPECT_EQ(ta, tb);
    EXPECT_EQ(0xe5c1a254u, Fnv(ta));
    for (int k = 0; k < 256; ++k) {
        const int found = a.LookupColor(ta[3 * k + 2], ta[3 * k + 1], ta[3 * k]);
        ASSERT_GE(found, 0);
        EXPECT_EQ(ta[3 * k] << 16 | ta[3 * k + 1] << 8 | ta[3 * k + 2],
                  ta[3 * found] << 16 | ta[3 * found + 1] << 8 | ta[3 * found + 2]);
    }

    // Without a learnt network there is nothing to refine.
    CNeuralQuantizer fresh;
    fresh.Refine();
    EXPECT_EQ(-1, fresh.LookupColor(1, 2, 3));
}

} // namespace
