/*
 * Checks colour segmentation on pictures generated in memory. A Picture is filled through Set,
 * changed in place by Segment with one fixed seed, and then compared with expected flat areas,
 * colour counts, checksums or its own earlier bytes. Alpha is captured before the run where a test
 * needs to show that it survives. Two tests look elsewhere: one reads the region lists straight
 * from the segmenter, and the last watches the progress window through a Windows hook.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "effects/CColorSegmenter.h"

namespace {

// The stored checksums further down belong to this seed; another one may lead to different output.
constexpr unsigned kSeed = 2342643;

struct Picture
{
    int width;
    int height;
    std::vector<BYTE> bytes;

    // The cast comes first so that the whole product is computed as size_t. Pixels that are not
    // Set stay black with alpha 0.
    Picture(int w, int h) : width(w), height(h), bytes(static_cast<size_t>(w) * h * 4, 0) {}
    // No bounds check: x must be in 0..width-1 and y in 0..height-1.
    BYTE* At(int x, int y) { return bytes.data() + (static_cast<size_t>(y) * width + x) * 4; }
    // Colours are clamped, so callers may add noise without watching the limits. Alpha depends on
    // the position alone, (10, 10) giving 80, so painting over a pixel keeps its alpha and a
    // shifted alpha channel would show.
    void Set(int x, int y, int r, int g, int b)
    {
        BYTE* p = At(x, y);
        p[0] = static_cast<BYTE>(std::clamp(b, 0, 255));
        p[1] = static_cast<BYTE>(std::clamp(g, 0, 255));
        p[2] = static_cast<BYTE>(std::clamp(r, 0, 255));
        p[3] = static_cast<BYTE>((x * 3 + y * 5) & 255); // alpha the effect must leave
    }
    COLORREF Colour(int x, int y)
    {
        const BYTE* p = At(x, y);
        return RGB(p[2], p[1], p[0]);
    }
    // A new segmenter for each call, so nothing carries over from one run to the next. The bytes
    // are overwritten with the result.
    BOOL Segment()
    {
        CColorSegmenter segmenter;
        return segmenter.Segment(bytes.data(), width, height, kSeed);
    }
};

// Four areas of well-separated colours with a mild deterministic noise.
const COLORREF kAreas[4] = {RGB(200, 40, 40), RGB(40, 170, 60), RGB(50, 60, 200), RGB(230, 220, 60)};

Picture Areas(int size)
{
    Picture picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The index counts quadrants: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
            const COLORREF c = kAreas[(y < size / 2 ? 0 : 2) + (x < size / 2 ? 0 : 1)];
            // The noise lies in -3..3. As 7x is a multiple of 7, it changes only with y: row 0
            // gets -3, row 1 gets 3. Blue receives half of it, cut towards zero, so at most 1
            // either way.
            const int noise = (x * 7 + y * 13) % 7 - 3;
            picture.Set(x, y, GetRValue(c) + noise, GetGValue(c) - noise, GetBValue(c) + noise / 2);
        }
    return picture;
}

// The tolerance is inclusive and applies to each channel on its own, not to a combined distance.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::vector<BYTE> Alpha(const Picture& picture)
{
    std::vector<BYTE> alpha;
    for (size_t i = 3; i < picture.bytes.size(); i += 4)
        alpha.push_back(picture.bytes[i]);
    return alpha;
}

TEST(CColorSegmenterTest, AreasComeBackAsOneFlatColourEachWithSpecksAbsorbed)
{
    Picture picture = Areas(60);
    // Specks of 1, 4 and 7 pixels of foreign colours inside the areas.
    picture.Set(10, 10, 255, 255, 255);
    // A 2 by 2 block from (40, 12) to (41, 13), in the top right area.
    for (int i = 0; i < 4; ++i)
        picture.Set(40 + i % 2, 12 + i / 2, 0, 0, 0);
    // Two rows of three and one pixel below them, in the bottom left area.
    const int speck[7][2] = {{12, 40}, {13, 40}, {14, 40}, {12, 41}, {13, 41}, {14, 41}, {13, 42}};
    for (const auto& p : speck)
        picture.Set(p[0], p[1], 0, 255, 255);
    const std::vector<BYTE> alpha = Alpha(picture);

    ASSERT_TRUE(picture.Segment());

    std::set<COLORREF> seen;
    for (int area = 0; area < 4; ++area) {
        const int x0 = area % 2 == 0 ? 0 : 30;
        const int y0 = area < 2 ? 0 : 30;
        // The corner pixel is the reference for all 900 pixels of the area, so a surviving speck
        // or a ragged border fails.
        const COLORREF flat = picture.Colour(x0, y0);
        SCOPED_TRACE(area);
        EXPECT_TRUE(Near(flat, kAreas[area], 25)) << std::hex << flat;
        for (int y = y0; y < y0 + 30; ++y)
            for (int x = x0; x < x0 + 30; ++x)
                ASSERT_EQ(flat, picture.Colour(x, y)) << x << "," << y;
        seen.insert(flat);
    }
    // Without this, neighbouring areas merged into one colour could go unnoticed.
    EXPECT_EQ(4u, seen.size());
    EXPECT_EQ(alpha, Alpha(picture));
}

TEST(CColorSegmenterTest, SamePictureTwiceGivesTheSameResult)
{
    // Photo-like: smooth gradients with texture.
    Picture first(90, 70);
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            first.Set(x, y, x * 255 / 90 + (x * y) % 9, y * 255 / 70, 128 + ((x + 2 * y) % 23) * 4);
    Picture second = first;
    const std::vector<BYTE> original = first.bytes;
    ASSERT_TRUE(first.Segment());
    ASSERT_TRUE(second.Segment());
    EXPECT_EQ(first.bytes, second.bytes);
    // Guards the comparison above: two runs that do nothing would also be equal.
    EXPECT_NE(original, first.bytes);
    std::set<COLORREF> colours;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            colours.insert(first.Colour(x, y));
    EXPECT_LE(colours.size(), 50u);
    EXPECT_GE(colours.size(), 2u);
}

// A photo-like picture: a sky gradient over rolling hills, shaded discs and
// grain, made with integers only so that it is the same everywhere.
Picture Landscape(int width, int height)
{
    Picture picture(width, height);
    unsigned state = 12345;
    // The multiplication wraps as unsigned arithmetic, which is well defined and gives the same
    // sequence everywhere. The low 8 bits are dropped, and the cast to int comes before the
    // subtraction so that the result can be negative, -6..6.
    const auto grain = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % 13) - 6;
    };
    const struct
    {
        int x, y, r, red, green, blue;
    } discs[] = {{190, 40, 22, 250, 220, 120}, {50, 110, 35, 150, 40, 40}, {120, 120, 18, 60, 60, 160}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A triangle wave with a peak of 30. For height 160, x = 4 gives wave 28 and hill 80 +
            // 28 - 1 = 107; x = 5 gives wave 35, folded to 25, and hill 104.
            const int wave = (x * 7) % 60;
            const int hill = height / 2 + (wave < 30 ? wave : 60 - wave) - (x % 17) / 3;
            int r = 90 + y / 10, g = 140 + y / 12, b = 230 - y / 20;
            if (y < hill) {
                // Stays below 50: with hill 107 it is 49 in row 0 and 0 in row 106.
                const int depth = (hill - y) * 50 / (hill + 1);
                r = 60 + depth;
                g = 130 - depth + (x % 9) * 2;
                b = 50 + depth / 2;
            }
            // Where discs overlap, the later one wins. Their positions are fixed, so the 97 by 61
            // picture lies outside all three and tests the background alone.
            for (const auto& d : discs) {
                const int dx = x - d.x, dy = y - d.y, d2 = dx * dx + dy * dy;
                if (d2 < d.r * d.r) {
                    // 100 percent at the centre, falling with the squared distance to just above
                    // 60 at the rim.
                    const int shade = 100 - 40 * d2 / (d.r * d.r);
                    r = d.red * shade / 100;
                    g = d.green * shade / 100;
                    b = d.blue * shade / 100;
                }
            }
            // Separate declarators run from left to right, which fixes the grain order as blue,
            // green, red. Calling grain() inside the argument list of Set would leave the order to
            // the compiler and could change the checksums.
            const int gb = grain(), gg = grain(), gr = grain();
            picture.Set(x, y, r + gr, g + gg, b + gb);
        }
    return picture;
}

// 64-bit FNV-1a: xor the byte in, then multiply, wrapping at 64 bits. It depends on byte order, so
// swapped pixels normally show too, and it covers alpha.
uint64_t Checksum(const std::vector<BYTE>& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (const BYTE b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

TEST(CColorSegmenterTest, PhotoLikePictureGivesTheKnownResult)
{
    // Any change of the output, however small, shows here.
    const struct
    {
        int width, height;
        uint64_t checksum;
    } cases[] = {{240, 160, 0x64126b1017c40a44ull}, {97, 61, 0x85b29c62219e7b69ull}};
    for (const auto& c : cases) {
        Picture picture = Landscape(c.width, c.height);
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(picture.Segment());
        EXPECT_EQ(c.checksum, Checksum(picture.bytes)) << std::hex << Checksum(picture.bytes);
    }
}

TEST(CColorSegmenterTest, PicturesWithoutAClassStayAsTheyWere)
{
    // 19 by 21 is 399 pixels, one short of the limit, while 40 by 40 is above it and tests the
    // missing spread. Segment still returns TRUE in these cases.
    const struct
    {
        int width, height;
        bool oneColour;
    } cases[] = {
        {1, 1, true},   {7, 1, false}, {3, 3, false}, {19, 21, false}, // under 400 pixels
        {40, 40, true}, // one colour: no spread
    };
    for (const auto& c : cases) {
        Picture picture(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                picture.Set(x, y, c.oneColour ? 90 : x * 40, 100, c.oneColour ? 30 : y * 11);
        const std::vector<BYTE> before = picture.bytes;
        SCOPED_TRACE(c.width * 1000 + c.height);
        EXPECT_TRUE(picture.Segment());
        EXPECT_EQ(before, picture.bytes);
    }
}

TEST(CColorSegmenterTest, TwoColoursStayTwoFlatColours)
{
    for (const int size : {40, 4000}) {
        Picture picture(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                picture.Set(x, y, x < size / 2 ? 20 : 240, x < size / 2 ? 30 : 235, x < size / 2 ? 90 : 200);
        const std::vector<BYTE> alpha = Alpha(picture);
        SCOPED_TRACE(size);
        ASSERT_TRUE(picture.Segment());
        EXPECT_TRUE(Near(picture.Colour(0, 0), RGB(20, 30, 90), 3));
        EXPECT_TRUE(Near(picture.Colour(size - 1, size - 1), RGB(240, 235, 200), 3));
        // Samples a 10 by 10 grid, every 4th or every 400th pixel, since the larger picture has 16
        // million of them. Each sample must equal the top corner of its own half.
        for (int y = 0; y < size; y += size / 10)
            for (int x = 0; x < size; x += size / 10)
                EXPECT_EQ(picture.Colour(x < size / 2 ? 0 : size - 1, 0), picture.Colour(x, y));
        EXPECT_EQ(alpha, Alpha(picture));
    }
}

TEST(CColorSegmenterTest, NothingToWorkOnIsLeftAlone)
{
    CColorSegmenter segmenter;
    // A null buffer, a zero width and a negative width all count as success with nothing done.
    EXPECT_TRUE(segmenter.Segment(nullptr, 10, 10, kSeed));
    BYTE pixel[4] = {1, 2, 3, 4};
    EXPECT_TRUE(segmenter.Segment(pixel, 0, 1, kSeed));
    EXPECT_TRUE(segmenter.Segment(pixel, -5, 3, kSeed));
    EXPECT_EQ(1, pixel[0]);
}

TEST(CColorSegmenterTest, RegionsAreFoundDepthFirstWithRowsWrapping)
{
    // First case, rows 0 0 1 and 0 1 1: from pixel 0 the search takes 1 and then 3 below 0; the
    // next free pixel is 2, which leads to 5 below it and then to 4. In the second case pixel 3
    // joins 1 and 2 only because 2 ends a row and 3 starts the next.
    const struct
    {
        std::vector<BYTE> labels;
        int width;
        std::vector<int> pixels;
        std::vector<int> counts;
    } cases[] = {
        {{0, 0, 1, 0, 1, 1}, 3, {0, 1, 3, 2, 5, 4}, {3, 3}},
        // The last pixel of a row touches the first of the next.
        {{1, 0, 0, 0, 1, 1}, 3, {0, 1, 2, 3, 4, 5}, {1, 3, 2}},
        {{7}, 1, {0}, {1}},
        {{2, 2, 2, 2}, 2, {0, 1, 2, 3}, {4}},
    };
    for (const auto& c : cases) {
        CColorSegmenter segmenter;
        segmenter.FindRegionsOf(c.labels, c.width);
        EXPECT_EQ(c.pixels, segmenter.m_regionPixels);
        std::vector<int> counts;
        // Regions lie back to back in m_regionPixels, so each one must start where the counts
        // before it add up to.
        int start = 0;
        for (const auto& region : segmenter.m_regions) {
            EXPECT_EQ(start, region.start);
            EXPECT_EQ(c.labels[c.pixels[start]], region.label);
            counts.push_back(region.count);
            start += region.count;
        }
        EXPECT_EQ(c.counts, counts);
    }
}

// A hook procedure has no parameter for user data, hence a global; the test clears it before
// hooking.
int g_progressClosed = 0;

LRESULT CALLBACK WatchProgress(int code, WPARAM wParam, LPARAM lParam)
{
    // Sent before the window is destroyed, so its title can still be read.
    if (code == HCBT_DESTROYWND) {
        wchar_t title[64] = {};
        ::GetWindowTextW(reinterpret_cast<HWND>(wParam), title, 64);
        if (wcscmp(title, L"Rendering...") == 0)
            ++g_progressClosed;
    }
    // Passing the call on matters: a nonzero return for HCBT_DESTROYWND would stop the window from
    // being destroyed.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(CColorSegmenterTest, ProgressWindowComesAndGoes)
{
    g_progressClosed = 0;
    // Hooks the current thread only, so windows destroyed by other threads are not counted.
    HHOOK hook = ::SetWindowsHookExW(WH_CBT, WatchProgress, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    // Uses no ASSERT until the hook is removed, because an early return would leave it installed.
    Picture picture = Areas(40);
    picture.Segment();
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(1, g_progressClosed);
    // Searches the top-level windows of the whole desktop, so an unrelated window with this title
    // would fail the test too.
    EXPECT_EQ(nullptr, ::FindWindowW(nullptr, L"Rendering..."));
}

} // namespace
