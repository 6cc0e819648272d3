/*
 * Checks blending at three levels: single pixels through BlendPixel, bitmap onto bitmap through
 * the Compose and ScreenBlend calls, and bitmap onto a device context or raw pixel target through
 * the Draw calls. Expected values are mostly small enough to work out by hand, with fractions cut
 * off at the steps the case comments show. Bitmap rows count from the bottom while device rows
 * count from the top, so the same picture row has a different y on each side. The last two tests
 * compare whole pictures drawn by different routes instead of fixed numbers.
 */
#include <gtest/gtest.h>

#include "imaging/BlendMode.h"
#include "imaging/CDIBSection.h"
#include "tests/imaging/TestSupport.h"

namespace {

using Color = std::vector<BYTE>; // B, G, R (and A where four)

// Works on three colour bytes without alpha, so what comes back is the bare mode result before any
// weighing.
Color Blend(int mode, Color s, Color d)
{
    BYTE r[3] = {};
    BlendPixel(mode, s.data(), d.data(), r);
    return {r[0], r[1], r[2]};
}

// Worked out by hand from the mode formulas; channels are B, G, R.
TEST(BlendModes, EveryModeOnChosenPixels)
{
    // Modes 14 and -1 give the source just as 0 does. Of the modes without a note, 2 is the
    // absolute difference (200 and 100 give 100, equal values give 0), 5 takes the smaller and 6
    // the larger value of each channel, and 11 is 255 minus the destination whatever the source.
    struct Case
    {
        int mode;
        Color s, d, expected;
    } cases[] = {
        {0, {10, 20, 30}, {200, 100, 50}, {10, 20, 30}},
        {14, {10, 20, 30}, {200, 100, 50}, {10, 20, 30}},
        {-1, {10, 20, 30}, {200, 100, 50}, {10, 20, 30}},
        // Multiply: 200 * 100 / 255 = 78.4
        {1, {200, 255, 0}, {100, 255, 77}, {78, 255, 0}},
        {2, {10, 200, 128}, {30, 100, 128}, {20, 100, 0}},
        // Screen: 255 - 55 * 155 / 255 = 255 - 33
        {3, {200, 0, 255}, {100, 50, 10}, {222, 50, 255}},
        // Overlay: 128 over 128; 128 over black; 100 over 200 = (222*200 + 78*55) / 255
        {4, {128, 128, 100}, {128, 0, 200}, {128, 0, 190}},
        {5, {10, 200, 50}, {20, 100, 50}, {10, 100, 50}},
        {6, {10, 200, 50}, {20, 100, 50}, {20, 200, 50}},
        // Hard light: s = 128 takes 255 - 2*127*155/255 = 101; s = 127 takes 2*127*100/255 = 99
        {7, {128, 127, 255}, {100, 100, 255}, {101, 99, 255}},
        {7, {0, 255, 64}, {0, 0, 255}, {0, 255, 128}},
        // Soft light: s = 128 as hard light; 255 over 255 clamps 510; 0 over 0 clamps -255
        {8, {128, 255, 0}, {100, 255, 0}, {101, 255, 0}},
        {8, {129, 129, 127}, {100, 0, 100}, {101, 0, 100}},
        // If lighter / if darker: by sums, equal sums keep the source
        {9, {10, 10, 10}, {5, 5, 5}, {10, 10, 10}},
        {9, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}},
        {9, {1, 2, 3}, {3, 2, 1}, {1, 2, 3}},
        {10, {10, 10, 10}, {5, 5, 5}, {5, 5, 5}},
        {10, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
        {10, {1, 2, 3}, {3, 2, 1}, {1, 2, 3}},
        {11, {7, 8, 9}, {0, 100, 255}, {255, 155, 0}},
        // Tint: (100*100 + 155*50) / 255 = 69.6
        {12, {50, 255, 0}, {100, 0, 255}, {69, 255, 255}},
        // Colorize: grey source gives the destination's luminance 0.299 * 255 = 76.2
        {13, {128, 128, 128}, {0, 0, 255}, {76, 76, 76}},
        // Red source over Y = 153.55: Cb = -43.03, Cr = 127.5
        {13, {0, 0, 255}, {50, 150, 200}, {77, 77, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        EXPECT_EQ(c.expected, Blend(c.mode, c.s, c.d));
    }
}

// One-pixel bitmaps for the bitmap-onto-bitmap operations.
struct PixelPair
{
    CDIBSection src, dst;
    // Both colours need four entries here, since s[3] and d[3] are read as alpha.
    PixelPair(Color s, Color d)
    {
        src.Create(1, 1);
        dst.Create(1, 1);
        SetPixel(src, 0, 0, s[0], s[1], s[2], s[3]);
        SetPixel(dst, 0, 0, d[0], d[1], d[2], d[3]);
    }
};

TEST(BlendCompose, ExactAndFastAlphaOnChosenPixels)
{
    // The fast form divides by 256 with a shift instead of by 255, so it comes out darker: 254
    // over white is (254 * 255 + 1 * 255) >> 8 = 254. It also weighs the colour over a transparent
    // destination, where 200 at alpha 100 becomes 20000 >> 8 = 78 while the exact form keeps 200.
    // Source alphas 0 and 255 give the same result in both: the destination untouched, or the
    // plain mode result.
    struct Case
    {
        const char* name;
        int mode;
        Color s, d, exact, fast;
    } cases[] = {
        {"opaque white 254 over white",
         0,
         {255, 255, 255, 254},
         {255, 255, 255, 255},
         {255, 255, 255, 255},
         {254, 254, 254, 255}},
        // exact: 100*(127/255) + 200*(128/255) = 150.2; fast: (128*200 + 127*100) >> 8 = 149
        {"half over opaque", 0, {200, 200, 200, 128}, {100, 100, 100, 255}, {150, 150, 150, 255}, {149, 149, 149, 255}},
        // multiply result 78: 100*(127/255) + 78*(128/255) = 88.96; fast (128*78 + 127*100) >> 8 = 88
        {"multiply half over opaque",
         1,
         {200, 200, 200, 128},
         {100, 100, 100, 255},
         {88, 88, 88, 255},
         {88, 88, 88, 255}},
        // over a transparent destination the exact form keeps the result (11 * a / a rounds down to 10)
        {"alpha 3 over transparent", 0, {11, 11, 11, 3}, {0, 0, 0, 0}, {10, 10, 10, 3}, {0, 0, 0, 3}},
        {"alpha 100 over transparent", 0, {200, 10, 0, 100}, {0, 0, 0, 0}, {200, 10, 0, 100}, {78, 3, 0, 100}},
        {"transparent source", 11, {9, 9, 9, 0}, {1, 2, 3, 40}, {1, 2, 3, 40}, {1, 2, 3, 40}},
        {"negative, opaque", 11, {9, 9, 9, 255}, {1, 2, 3, 40}, {254, 253, 252, 255}, {254, 253, 252, 255}},
        {"screen opaque", 3, {200, 0, 255, 255}, {100, 50, 10, 0}, {222, 50, 255, 255}, {222, 50, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Composing overwrites the destination, so each form gets its own fresh pair.
        PixelPair exact(c.s, c.d);
        exact.dst.ComposeFrom(&exact.src, 0, 0, c.mode);
        EXPECT_EQ(c.exact, PixelOf(exact.dst, 0, 0));
        PixelPair fast(c.s, c.d);
        fast.dst.ComposeFastFrom(&fast.src, 0, 0, c.mode);
        EXPECT_EQ(c.fast, PixelOf(fast.dst, 0, 0));
    }
}

TEST(BlendCompose, PlacementCountsRowsFromTheBottom)
{
    // At (-1, -1) only source pixel (1, 1) still lands on the destination, at (0, 0). The last two
    // placements start just past the right edge and end just below the bottom row, so they must
    // change nothing.
    struct Case
    {
        int x, y;
        std::vector<std::pair<int, int>> covered; // destination pixels that change
    } cases[] = {
        {1, 1, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}}, {-1, -1, {{0, 0}}}, {2, 0, {{2, 0}, {2, 1}}}, {3, 0, {}}, {0, -2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        // The source is opaque, so the exact and the fast form must give the same bytes.
        for (int fast = 0; fast < 2; ++fast) {
            CDIBSection src, dst;
            src.Create(2, 2);
            dst.Create(3, 3);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    SetPixel(src, x, y, static_cast<BYTE>(10 * x + y + 1), 0, 0, 255);
            if (fast)
                dst.ComposeFastFrom(&src, c.x, c.y, 0);
            else
                dst.ComposeFrom(&src, c.x, c.y, 0);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 3; ++x) {
                    bool covered = false;
                    for (auto& p : c.covered)
                        covered |= p.first == x && p.second == y;
                    // The four source values are 1, 2, 11 and 12, distinct and non-zero, so a
                    // swapped axis or a shift by one pixel changes the result. At (-1, -1) pixel
                    // (0, 0) expects 10 * 1 + 1 + 1 = 12.
                    BYTE expected = covered ? static_cast<BYTE>(10 * (x - c.x) + (y - c.y) + 1) : 0;
                    EXPECT_EQ(expected, PixelOf(dst, x, y)[0]) << "pixel " << x << "," << y;
                }
            }
        }
    }
}

TEST(BlendCompose, EmptyDestinationIsLeftAlone)
{
    CDIBSection src, dst;
    src.Create(2, 2);
    SetPixel(src, 0, 0, 1, 2, 3, 255);
    // The destination was never created, and none of the three calls may give it a size or write
    // to its bits.
    dst.ComposeFrom(&src, 0, 0, 0);
    dst.ComposeFastFrom(&src, 0, 0, 0);
    dst.ScreenBlendFrom(&src, 0, 0, 1.0);
    EXPECT_TRUE(dst.IsEmpty());
    EXPECT_TRUE(AllZero(dst.GetBits(), 8 * 8 * 4));
}

TEST(BlendScreen, FactorScalesSourceAndOffsetsCountInTheSource)
{
    // Factors above 1 act as 1: doubling 200 would otherwise saturate and give 255, not 222. At
    // 0.5 the source is 100, and 255 - 155 * 155 / 255 = 255 - 94 = 161.
    struct Case
    {
        double factor;
        BYTE expected; // source 200 over destination 100
    } cases[] = {{1.0, 222}, {2.0, 222}, {0.0, 100}, {0.5, 161}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "factor " << c.factor);
        CDIBSection src, dst;
        src.Create(3, 2);
        dst.Create(2, 2);
        SetPixel(src, 1, 1, 200, 200, 200, 7);
        SetPixel(dst, 0, 0, 100, 100, 100, 9);
        // This bitmap's bottom-left pixel lies at (1, 1) of the source.
        dst.ScreenBlendFrom(&src, 1, 1, c.factor);
        // The source's alpha of 7 plays no part and the destination keeps its own 9.
        EXPECT_EQ((Color{c.expected, c.expected, c.expected, 9}), PixelOf(dst, 0, 0));
        // Only the source's top row overlaps; source (2, 1) is black, so unchanged.
        EXPECT_EQ((Color{0, 0, 0, 0}), PixelOf(dst, 1, 0));
        // This would need row 2 of a source that has only rows 0 and 1.
        EXPECT_EQ((Color{0, 0, 0, 0}), PixelOf(dst, 0, 1));
    }
}

// ---- device-context operations ----

TEST(BlendDevice, DrawWithBlendModeMixesWithWhatTheDeviceShows)
{
    TestDevice device(8, 8);
    device.Fill(100, 100, 100);
    CDIBSection bmp;
    bmp.Create(3, 1);
    SetPixel(bmp, 0, 0, 200, 200, 200, 255);
    SetPixel(bmp, 1, 0, 200, 200, 200, 0);
    SetPixel(bmp, 2, 0, 200, 200, 200, 128);
    // The three pixels land at x = 2, 3 and 4 of device row 5 with alphas 255, 0 and 128: the
    // plain multiply result, no change, and a mix of the two.
    bmp.DrawWithBlendMode(device.dc, 2, 5, 1);
    EXPECT_EQ((Color{78, 78, 78}), device.Color(2, 5));
    EXPECT_EQ((Color{100, 100, 100}), device.Color(3, 5));
    // table[100][127] + table[78][128] = 49 + 39
    EXPECT_EQ((Color{88, 88, 88}), device.Color(4, 5));
    EXPECT_EQ((Color{100, 100, 100}), device.Color(5, 5));

    // Negative ignores the source colour; 255 - 100.
    bmp.DrawWithBlendMode(device.dc, 0, 0, 11);
    EXPECT_EQ((Color{155, 155, 155}), device.Color(0, 0));

    CDIBSection empty;
    empty.DrawWithBlendMode(device.dc, 0, 7, 0);
    EXPECT_EQ((Color{100, 100, 100}), device.Color(0, 7));
}

TEST(BlendDevice, ScreenAndGhostDrawing)
{
    TestDevice device(8, 8);
    device.Fill(100, 100, 100);
    CDIBSection bmp;
    bmp.Create(2, 1);
    // The ghost skips alpha 39 and draws alpha 40, so the two pixels sit on either side of its
    // threshold. Above it the alpha is no weight: the result is the plain half, (200 + 100) / 2 =
    // 150.
    SetPixel(bmp, 0, 0, 200, 200, 200, 39);
    SetPixel(bmp, 1, 0, 200, 200, 200, 40);

    bmp.DrawGhost(device.dc, 0, 0);
    EXPECT_EQ((Color{100, 100, 100}), device.Color(0, 0));
    EXPECT_EQ((Color{150, 150, 150}), device.Color(1, 0));

    // Screen ignores alpha; factor 0.5 halves the source to 100.
    bmp.DrawScreen(device.dc, 0, 1, 0.5);
    EXPECT_EQ((Color{161, 161, 161}), device.Color(0, 1));
    EXPECT_EQ((Color{161, 161, 161}), device.Color(1, 1));
    EXPECT_EQ((Color{100, 100, 100}), device.Color(2, 1));
}

TEST(BlendDevice, DrawHalfInRectMixesOnlyTheOverlap)
{
    CDIBSection bmp;
    // Alpha is 0 throughout, yet the overlap must still be mixed: this drawing does not look at
    // alpha.
    bmp.Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(bmp, x, y, 200, 200, 200, 0);

    // Edges are half-open. A rectangle starting at 5 misses a bitmap that ends at 5, while one
    // over [0, 3) overlaps [1, 5) in [1, 3).
    struct Case
    {
        const char* name;
        int left, top, width, height;
        int x0, y0, x1, y1; // device pixels expected mixed: [x0, x1) x [y0, y1)
    } cases[] = {
        {"touching the right edge", 5, 1, 2, 2, 0, 0, 0, 0},
        {"touching the bottom edge", 1, 5, 2, 2, 0, 0, 0, 0},
        {"wholly inside", 2, 2, 2, 3, 2, 2, 4, 5},
        {"partly outside", 0, 0, 3, 3, 1, 1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh device for each case, since a second half mix over the same pixel would give 175
        // instead of 150.
        TestDevice device(8, 8);
        device.Fill(100, 100, 100);
        bmp.DrawHalfInRect(device.dc, c.left, c.top, c.width, c.height, 1, 1); // bitmap covers [1,5) x [1,5)
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                bool mixed = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                EXPECT_EQ(mixed ? 150 : 100, device.Color(x, y)[0]) << "pixel " << x << "," << y;
            }
        }
    }
}

TEST(BlendDevice, HalfInRectTakesBitmapPixelsAtTheSameDevicePosition)
{
    CDIBSection bmp;
    bmp.Create(2, 2);
    // Bitmap row 1 is the upper one, so this pixel belongs at device (1, 1) and the next at (2,
    // 2). The rectangle starts at (0, 0) but the bitmap at (1, 1): taking pixels by their distance
    // from the rectangle's corner would put them in the wrong place. Over black, 2 and 200 halve
    // to 1 and 100.
    SetPixel(bmp, 0, 1, 2, 0, 0, 0); // device top-left
    SetPixel(bmp, 1, 0, 200, 0, 0, 0); // device bottom-right
    TestDevice device(4, 4);
    device.Fill(0, 0, 0);
    bmp.DrawHalfInRect(device.dc, 0, 0, 4, 4, 1, 1);
    EXPECT_EQ(1, device.Color(1, 1)[0]);
    EXPECT_EQ(100, device.Color(2, 2)[0]);
}

} // namespace

// Mixing straight into a DIB section's pixels gives the device the same
// pixels as the copy-out-and-back path of other bitmaps, whichever way the
// section's rows run, with the DC's window origin moved and the picture
// partly off the device.
TEST(BlendDevice, DrawWithBlendModeGivesEveryKindOfBitmapTheSamePixels)
{
    CDIBSection picture;
    // The alphas are multiples of 17 that wrap past 255. They include 0 at (0, 0) and 255 at (3,
    // 3), so skipped, copied and mixed pixels all occur.
    picture.Create(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            SetPixel(picture, x, y, static_cast<BYTE>(40 * x), static_cast<BYTE>(60 * y), 90,
                     static_cast<BYTE>((x * 4 + y) * 17 % 256));
    HDC screen = ::GetDC(nullptr);
    std::vector<std::vector<COLORREF>> results;
    for (int kind = 0; kind < 3; ++kind) {
        HBITMAP bitmap = nullptr;
        if (kind == 2) {
            bitmap = ::CreateCompatibleBitmap(screen, 6, 5);
        } else {
            BITMAPINFO info = {};
            info.bmiHeader.biSize = sizeof(info.bmiHeader);
            info.bmiHeader.biWidth = 6;
            // A negative height makes a section whose first row in memory is the top one, a
            // positive height one whose first row is the bottom one. Kind 2 is not a DIB section
            // and serves as the reference.
            info.bmiHeader.biHeight = kind == 0 ? -5 : 5;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            void* bits = nullptr;
            bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        }
        ASSERT_NE(nullptr, bitmap);
        HDC dc = ::CreateCompatibleDC(screen);
        // The former bitmap is kept so that it can be selected back: GDI does not delete a bitmap
        // that is still selected into a DC.
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                ::SetPixelV(dc, x, y, RGB(10 * x, 200 - 20 * y, 120));
        ::SetWindowOrgEx(dc, 3, 2, nullptr);
        // With the window origin at (3, 2), logical (6, 4) is device (3, 2). The 5x4 picture would
        // reach x = 7 and y = 5 there, so the 6x5 bitmap cuts it on the right and at the bottom.
        picture.DrawWithBlendMode(dc, 6, 4, 0);
        ::SetWindowOrgEx(dc, 0, 0, nullptr);
        // Reading back needs the origin at zero again, so that x and y name the bitmap's own
        // pixels.
        std::vector<COLORREF> seen;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                seen.push_back(::GetPixel(dc, x, y));
        results.push_back(seen);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::DeleteObject(bitmap);
    }
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(results[2], results[0]);
    EXPECT_EQ(results[2], results[1]);
    // Guards against three equal results in which nothing was drawn. The last pixel, (5, 4), lies
    // under picture pixel (2, 1) with alpha 9 * 17 = 153, so its background colour must have
    // changed.
    EXPECT_NE(RGB(10 * 5, 200 - 20 * 4, 120), results[2].back()) << "the picture reached the corner";
}

// Mixing into a pixel target gives the bytes the device path gives, in every
// mode, and writes nothing outside the target's clip rectangle.
TEST(BlendDevice, PixelTargetMatchesTheDeviceWithinItsClip)
{
    CDIBSection picture;
    picture.Create(37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            SetPixel(picture, x, y, static_cast<BYTE>(7 * x), static_cast<BYTE>(11 * y), static_cast<BYTE>(x * y),
                     static_cast<BYTE>((x * 29 + y * 13) % 256));
    // The placements include one off the top left and one past the right and bottom edges, where
    // 20 + 37 exceeds 48 and 12 + 23 exceeds 30. One clip is larger than the target and must be
    // cut to it; the last has its edges reversed, holds no pixel and must let nothing through.
    struct Case
    {
        int mode;
        int x, y;
        RECT clip;
    } cases[] = {
        {0, 3, 2, {0, 0, 48, 30}},  {0, -9, -4, {0, 0, 48, 30}},   {0, 20, 12, {0, 0, 48, 30}},
        {0, 5, 4, {10, 6, 31, 19}}, {1, 5, 4, {0, 0, 48, 30}},     {11, 5, 4, {12, 3, 40, 28}},
        {3, -2, 9, {0, 0, 48, 30}}, {0, 5, 4, {-5, -5, 100, 100}}, {0, 5, 4, {20, 20, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.x << "," << c.y);
        TestDevice device(48, 30);
        TestDevice direct(48, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 48; ++x) {
                // Both devices start with the same gradient, which stays below 256 (5 * 47 = 235,
                // 8 * 29 = 232) and so tells every position apart.
                device.SetColor(x, y, static_cast<BYTE>(5 * x), static_cast<BYTE>(8 * y), 77);
                direct.SetColor(x, y, static_cast<BYTE>(5 * x), static_cast<BYTE>(8 * y), 77);
            }
        picture.DrawWithBlendMode(device.dc, c.x, c.y, c.mode);
        PixelTarget target;
        // The target is only a view of the second device's pixels: it starts at (0, 0) and steps
        // 48 * 4 = 192 bytes to the next row.
        target.bits = direct.PixelBytes(0, 0);
        target.width = 48;
        target.height = 30;
        target.stride = 48 * 4;
        target.clip = c.clip;
        picture.DrawWithBlendMode(target, c.x, c.y, c.mode);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 48; ++x) {
                const bool inside = x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
                const std::vector<BYTE> untouched = {static_cast<BYTE>(5 * x), static_cast<BYTE>(8 * y), 77};
                // The device drawing has no clip, so it is the reference only inside the
                // rectangle. Outside it the starting gradient must still be there, even where the
                // picture would have covered it.
                EXPECT_EQ(inside ? device.Color(x, y) : untouched, direct.Color(x, y)) << x << "," << y;
            }
    }
}
