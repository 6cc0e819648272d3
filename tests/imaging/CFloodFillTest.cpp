#include <gtest/gtest.h>

#include <vector>

#include "imaging/CFloodFill.h"

namespace {

// A w x h opaque picture (rows in memory order) painted from a character
// map: 'a' and 'b' are two colours.
std::vector<BYTE> FloodPicture(const std::vector<const char*>& rows)
{
    std::vector<BYTE> pixels;
    for (const char* row : rows) {
        for (const char* c = row; *c != 0; ++c) {
            if (*c == 'a') {
                pixels.insert(pixels.end(), {10, 20, 30, 255});
            } else {
                pixels.insert(pixels.end(), {200, 100, 50, 255});
            }
        }
    }
    return pixels;
}

BYTE FloodAlpha(const std::vector<BYTE>& pixels, int w, int x, int y)
{
    return pixels[(static_cast<size_t>(y) * w + x) * 4 + 3];
}

} // namespace

TEST(CFloodFill, ClearsOnlyTheFourConnectedRegion)
{
    // The seed's region is the left block; the 'a' block at the lower right
    // touches it only diagonally.
    const std::vector<const char*> rows = {
        "aaabbbbb", "aaabbbbb", "aaabbbbb", "bbbaaaaa", "bbbaaaaa", "bbbaaaaa",
    };
    const int w = 8;
    std::vector<BYTE> pixels = FloodPicture(rows);
    const std::vector<BYTE> before = pixels;
    EXPECT_EQ(1, CFloodFill().Fill(pixels.data(), w, 6, 0, 0, 0, 0, 0));
    // Deep inside the cleared block alpha stays 0 after the softening.
    EXPECT_EQ(0, FloodAlpha(pixels, w, 0, 0));
    EXPECT_EQ(0, FloodAlpha(pixels, w, 1, 1));
    // The diagonal block keeps (almost) full alpha; only its corner next to
    // the cleared pixels is softened.
    EXPECT_EQ(255, FloodAlpha(pixels, w, 6, 4));
    EXPECT_GT(FloodAlpha(pixels, w, 3, 3), 200);
    EXPECT_LT(FloodAlpha(pixels, w, 3, 3), 255);
    // An opaque neighbour of the cleared block is softened a little.
    EXPECT_LT(FloodAlpha(pixels, w, 3, 1), 255);
    EXPECT_GT(FloodAlpha(pixels, w, 3, 1), 200);
    EXPECT_EQ(255, FloodAlpha(pixels, w, 6, 1));
    // Colour bytes never change.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        EXPECT_EQ(before[i], pixels[i]);
        EXPECT_EQ(before[i + 1], pixels[i + 1]);
        EXPECT_EQ(before[i + 2], pixels[i + 2]);
    }
}

TEST(CFloodFill, ToleranceTakesSimilarColours)
{
    struct Case
    {
        int tolerance;
        bool cleared;
    } cases[] = {{0, false}, {4, false}, {5, true}, {60, true}};
    for (const Case& c : cases) {
        // Two pixels whose colours differ by 5 in blue.
        std::vector<BYTE> pixels = {10, 20, 30, 255, 15, 20, 30, 255, 15, 20, 30, 255};
        CFloodFill().Fill(pixels.data(), 3, 1, 0, 0, 7, 7, c.tolerance);
        EXPECT_EQ(c.cleared, pixels[11] < 100) << c.tolerance;
        EXPECT_LT(pixels[3], 100);
    }
}

TEST(CFloodFill, RefusesMissingPixelsAndSeedsOutside)
{
    EXPECT_EQ(0, CFloodFill().Fill(nullptr, 4, 4, 0, 0, 0, 0, 0));
    std::vector<BYTE> pixels(4 * 4 * 4, 255);
    const std::vector<BYTE> before = pixels;
    EXPECT_EQ(0, CFloodFill().Fill(pixels.data(), 4, 4, 4, 0, 0, 0, 0));
    EXPECT_EQ(0, CFloodFill().Fill(pixels.data(), 4, 4, 0, -1, 0, 0, 0));
    EXPECT_EQ(before, pixels);
}
