#include <gtest/gtest.h>

#include <vector>

#include "imaging/BlendKernels.h"
#include "imaging/BlendMode.h"
#include "imaging/CDIBSection.h"
#include "imaging/CPictureRuns.h"
#include "tests/imaging/ScopedSimdLimit.h"

namespace {

// A flat shape's picture as the canvas keeps it, bottom row first: clear
// around, one colour inside with soft edges, a band of differing pixels, a
// partly clear stretch, a row of awkward alphas and a clear gap inside.
std::vector<BYTE> ShapePicture(int width, int height)
{
    std::vector<BYTE> bits(static_cast<size_t>(width) * height * 4, 0);
    unsigned state = 5;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<BYTE>(state >> 24);
    };
    for (int r = 0; r < height; ++r) {
        BYTE* row = bits.data() + static_cast<size_t>(height - 1 - r) * width * 4;
        const int left = 3 + r % 7;
        const int right = width - 2 - r % 5;
        for (int x = left; x < right; ++x) {
            BYTE* p = row + static_cast<size_t>(x) * 4;
            const int edge = std::min(x - left, right - 1 - x);
            p[0] = 20;
            p[1] = 140;
            p[2] = 230;
            p[3] = edge < 3 ? static_cast<BYTE>(60 + 60 * edge) : 255;
            if (r % 9 == 4 && x > width / 2) // differing colours
                p[0] = next();
            if (r % 9 == 6 && x < width / 2) // one partly clear colour
                p[3] = 128;
            if (r % 9 == 7) // the table's awkward weights
                p[3] = static_cast<BYTE>(x % 2 == 0 ? 147 : 108);
            if (r % 9 == 8 && x > 20 && x < 25) // a short clear gap
                p[3] = 0;
        }
        if (r % 11 == 10) // a clear row of some colour
            for (int x = 0; x < width; ++x)
                row[static_cast<size_t>(x) * 4] = 9;
    }
    return bits;
}

} // namespace

// Mixing through the runs gives the bytes the kernel gives mixing the
// picture's own rows, for every level, whole or cut to a part of its rows
// and columns; and a picture of mostly differing pixels keeps no runs.
TEST(CPictureRunsTest, MixesAsThePictureItself)
{
    const int width = 70;
    const int height = 40;
    const std::vector<BYTE> bits = ShapePicture(width, height);
    const CPictureRuns runs(bits.data(), width, height);
    ASSERT_TRUE(runs.Useful());
    EXPECT_TRUE(runs.Describes(bits.data(), width, height));
    EXPECT_FALSE(runs.Describes(bits.data(), width, height + 1));
    EXPECT_LT(runs.Bytes(), bits.size() / 2);
    struct Part
    {
        int first, count, u0, u1;
    };
    const Part parts[] = {{0, height, 0, width}, {5, 12, 7, 61}, {39, 1, 0, 1}, {0, 3, 69, 70}, {10, 20, 18, 26}};
    for (SimdLevel level : {SimdLevel::Baseline, SimdLevel::Avx2, SimdLevel::Avx512}) {
        ScopedSimdLimit limit(level);
        for (const Part& part : parts) {
            const size_t stride = static_cast<size_t>(width + 3) * 4;
            std::vector<BYTE> expected(stride * height);
            for (size_t i = 0; i < expected.size(); ++i)
                expected[i] = static_cast<BYTE>(i * 7 + i / 13);
            std::vector<BYTE> mixed = expected;
            for (int r = part.first; r < part.first + part.count; ++r) {
                const BYTE* source = bits.data() + (static_cast<size_t>(height - 1 - r) * width + part.u0) * 4;
                BlendKernels().normalRun(source, expected.data() + r * stride + 4,
                                         static_cast<size_t>(part.u1 - part.u0));
            }
            runs.Mix(BlendKernels(), part.first, part.count, part.u0, part.u1, mixed.data() + part.first * stride + 4,
                     stride);
            ASSERT_EQ(expected, mixed) << "rows " << part.first << "+" << part.count << " columns " << part.u0 << "-"
                                       << part.u1 << " level " << static_cast<int>(level);
        }
    }

    std::vector<BYTE> noise(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<BYTE>(i * 131 + i / 7);
    EXPECT_FALSE(CPictureRuns(noise.data(), width, height).Useful());
}

// Rows of stretches of every kind and many lengths side by side (repeats of
// clear, opaque, partly clear and awkward alphas, alpha stretches, differing
// pixels, clear gaps), mixed through the runs at every level with the
// columns cut at many places on both sides: the same bytes as the kernel
// mixing the picture's own rows, and nothing outside the columns touched.
TEST(CPictureRunsTest, EveryCutOfManyStretchesMixesAsThePicture)
{
    const int width = 150;
    const int height = 24;
    std::vector<BYTE> bits(static_cast<size_t>(width) * height * 4, 0);
    unsigned state = 99;
    auto next = [&state](unsigned range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % range);
    };
    const BYTE repeatAlphas[] = {255, 128, 147, 195, 1, 254};
    for (int r = 0; r < height; ++r) {
        BYTE* row = bits.data() + static_cast<size_t>(r) * width * 4;
        for (int x = next(4); x < width;) {
            const int kind = next(4);
            const int length = kind == 0 ? 16 + next(30) : 1 + next(20);
            const BYTE colour[3] = {static_cast<BYTE>(next(256)), static_cast<BYTE>(next(256)),
                                    static_cast<BYTE>(next(256))};
            const BYTE alpha = repeatAlphas[next(6)];
            for (int i = x; i < x + length && i < width; ++i) {
                BYTE* p = row + static_cast<size_t>(i) * 4;
                for (int c = 0; c < 3; ++c)
                    p[c] = kind == 2 ? static_cast<BYTE>(next(256)) : colour[c];
                p[3] = kind == 0 ? alpha : kind == 3 ? 0 : static_cast<BYTE>(next(256));
            }
            x += length;
        }
    }
    const CPictureRuns runs(bits.data(), width, height);
    ASSERT_TRUE(runs.Useful());
    const size_t stride = static_cast<size_t>(width + 8) * 4;
    for (SimdLevel level : {SimdLevel::Baseline, SimdLevel::Avx2, SimdLevel::Avx512}) {
        ScopedSimdLimit limit(level);
        for (int u0 = 0; u0 < 20; u0 += 3) {
            for (int u1 = u0 + 1; u1 <= width; u1 += (u1 < u0 + 20 || u1 > width - 20) ? 1 : 17) {
                const int first = u0 % 5;
                const int count = height - first - u1 % 3;
                std::vector<BYTE> expected(stride * height);
                for (size_t i = 0; i < expected.size(); ++i)
                    expected[i] = static_cast<BYTE>(i * 5 + i / 11);
                std::vector<BYTE> mixed = expected;
                for (int r = first; r < first + count; ++r) {
                    const BYTE* source = bits.data() + (static_cast<size_t>(height - 1 - r) * width + u0) * 4;
                    BlendNormalRunScalar(source, expected.data() + r * stride + 4, static_cast<size_t>(u1 - u0));
                }
                runs.Mix(BlendKernels(), first, count, u0, u1, mixed.data() + first * stride + 4, stride);
                ASSERT_EQ(expected, mixed) << "columns " << u0 << "-" << u1 << " level " << static_cast<int>(level);
            }
        }
    }
}

// A picture finds its runs once it has been prepared twice unchanged, draws
// through them as through its pixels, and forgets them whenever its pixels
// may change, so that the next draw shows the change.
TEST(CPictureRunsTest, APictureForgetsItsRunsWhenItChanges)
{
    const int width = 70;
    const int height = 40;
    const std::vector<BYTE> bits = ShapePicture(width, height);
    CDIBSection picture;
    picture.SetFromBGRA(bits.data(), width, height);
    picture.PrepareRuns();
    EXPECT_EQ(nullptr, picture.Runs());
    picture.PrepareRuns();
    ASSERT_NE(nullptr, picture.Runs());

    auto draw = [&](const CDIBSection& what) {
        std::vector<BYTE> pixels(static_cast<size_t>(width + 10) * (height + 10) * 4, 200);
        PixelTarget target;
        target.bits = pixels.data();
        target.width = width + 10;
        target.height = height + 10;
        target.stride = static_cast<size_t>(width + 10) * 4;
        target.clip = RECT{0, 0, width + 10, height + 10};
        what.DrawWithBlendMode(target, 4, 6, 0);
        return pixels;
    };
    CDIBSection plain;
    plain.SetFromBGRA(bits.data(), width, height);
    EXPECT_EQ(draw(plain), draw(picture));

    // Written through its pixels, filled, or made again: each change is seen.
    picture.GetBits()[(static_cast<size_t>(height / 2) * width + width / 2) * 4] ^= 0xFF;
    EXPECT_EQ(nullptr, picture.Runs());
    plain.GetBits()[(static_cast<size_t>(height / 2) * width + width / 2) * 4] ^= 0xFF;
    picture.PrepareRuns();
    picture.PrepareRuns();
    ASSERT_NE(nullptr, picture.Runs());
    EXPECT_EQ(draw(plain), draw(picture));
    picture.FillColor(RGB(1, 2, 3));
    EXPECT_EQ(nullptr, picture.Runs());
    picture.PrepareRuns();
    picture.PrepareRuns();
    picture.Create(width, height);
    EXPECT_EQ(nullptr, picture.Runs());
}

// A destination whose alpha bytes are all one value, as after a fill: told
// that value, mixing gives the bytes it gives not knowing it, at every level
// and for every cut of a picture of many stretches; drawn into a target
// whose plain part covers the picture, only part of it, or none.
TEST(CPictureRunsTest, AKnownDestinationAlphaMixesAsAnUnknownOne)
{
    const int width = 90;
    const int height = 30;
    std::vector<BYTE> bits = ShapePicture(width, height);
    // Long opaque repeats of their own, beside the shape's.
    for (int r = 0; r < height; r += 3)
        for (int x = 10; x < 80; ++x)
            bits[(static_cast<size_t>(r) * width + x) * 4 + 3] = 255;
    CDIBSection picture;
    picture.SetFromBGRA(bits.data(), width, height);
    picture.PrepareRuns();
    picture.PrepareRuns();
    const CPictureRuns* runs = picture.Runs();
    ASSERT_NE(nullptr, runs);
    const size_t stride = static_cast<size_t>(width + 6) * 4;
    auto destination = [&](BYTE alpha) {
        std::vector<BYTE> pixels(stride * (height + 6));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = i % 4 == 3 ? alpha : static_cast<BYTE>(i * 11 + i / 17);
        return pixels;
    };
    struct Cut
    {
        int first, count, u0, u1;
    };
    const Cut cuts[] = {{0, height, 0, width}, {2, 20, 9, 81}, {7, 1, 10, 17}, {3, 9, 0, 31}, {0, 30, 60, 90}};
    for (SimdLevel level : {SimdLevel::Baseline, SimdLevel::Avx2, SimdLevel::Avx512}) {
        ScopedSimdLimit limit(level);
        for (BYTE alpha : {0, 77, 255}) {
            for (const Cut& cut : cuts) {
                std::vector<BYTE> expected = destination(alpha);
                std::vector<BYTE> mixed = expected;
                BYTE* at = expected.data() + cut.first * stride + 4;
                runs->Mix(BlendKernels(), cut.first, cut.count, cut.u0, cut.u1, at, stride);
                runs->Mix(BlendKernels(), cut.first, cut.count, cut.u0, cut.u1, mixed.data() + cut.first * stride + 4,
                          stride, alpha);
                ASSERT_EQ(expected, mixed) << "alpha " << int{alpha} << " columns " << cut.u0 << "-" << cut.u1
                                           << " level " << static_cast<int>(level);
            }
            for (const RECT& plain : {RECT{0, 0, width + 6, height + 6}, RECT{0, 0, 40, height + 6}, RECT{}}) {
                std::vector<BYTE> expected = destination(alpha);
                std::vector<BYTE> mixed = expected;
                PixelTarget target;
                target.bits = expected.data();
                target.width = width + 6;
                target.height = height + 6;
                target.stride = stride;
                target.clip = RECT{0, 0, width + 6, height + 6};
                picture.DrawWithBlendMode(target, 3, 2, 0);
                target.bits = mixed.data();
                target.plain = plain;
                target.plainAlpha = alpha;
                picture.DrawWithBlendMode(target, 3, 2, 0);
                ASSERT_EQ(expected, mixed)
                    << "alpha " << int{alpha} << " plain to " << plain.right << " level " << static_cast<int>(level);
            }
        }
    }
}

// A picture drawn under another that is mixed over it next (a shadow under
// its object), the part the other covers whole left out: the same bytes as
// drawing both in full, at every level, wherever the two lie against each
// other and the target's edges, for the normal mode and another.
TEST(CPictureRunsTest, APictureUnderAnotherMixesAsWhenDrawnInFull)
{
    const int width = 80;
    const int height = 36;
    std::vector<BYTE> over = ShapePicture(width, height);
    std::vector<BYTE> under(static_cast<size_t>(width + 10) * (height + 10) * 4);
    for (size_t i = 0; i < under.size(); i += 4) {
        const size_t x = i / 4 % (width + 10);
        under[i + 3] = static_cast<BYTE>(x < 5 || x > width + 4 ? 40 + x : x % 3 == 0 ? 128 : 147);
        under[i] = 30;
        under[i + 1] = 30;
        under[i + 2] = 30;
    }
    CDIBSection shadow;
    shadow.SetFromBGRA(under.data(), width + 10, height + 10);
    CDIBSection object;
    object.SetFromBGRA(over.data(), width, height);
    for (const CDIBSection* picture : {&shadow, &object}) {
        picture->PrepareRuns();
        picture->PrepareRuns();
        ASSERT_NE(nullptr, picture->Runs());
    }
    const int side = 120;
    struct Place
    {
        int x, y, dx, dy, mode;
    };
    const Place places[] = {{20, 30, 5, 5, BLEND_NORMAL},   {20, 30, -8, 3, BLEND_NORMAL},
                            {-30, -4, 9, 12, BLEND_NORMAL}, {70, 90, 2, -6, BLEND_NORMAL},
                            {10, 10, 0, 0, BLEND_NORMAL},   {20, 30, 5, 5, BLEND_MULTIPLY}};
    for (SimdLevel level : {SimdLevel::Baseline, SimdLevel::Avx2, SimdLevel::Avx512}) {
        ScopedSimdLimit limit(level);
        for (const Place& place : places) {
            for (int plainAlpha : {-1, 0}) {
                std::vector<BYTE> expected(static_cast<size_t>(side) * side * 4);
                for (size_t i = 0; i < expected.size(); ++i)
                    expected[i] = i % 4 == 3 ? 0 : static_cast<BYTE>(i * 13 + i / 29);
                std::vector<BYTE> mixed = expected;
                PixelTarget target;
                target.width = side;
                target.height = side;
                target.stride = static_cast<size_t>(side) * 4;
                target.clip = RECT{3, 0, side - 2, side - 7};
                target.plain = RECT{0, 0, side, side};
                target.plainAlpha = plainAlpha;
                const int sx = place.x + place.dx - 5;
                const int sy = place.y + place.dy - 5;
                target.bits = expected.data();
                shadow.DrawWithBlendMode(target, sx, sy, BLEND_NORMAL);
                object.DrawWithBlendMode(target, place.x, place.y, place.mode);
                target.bits = mixed.data();
                shadow.DrawUnder(target, sx, sy, object, place.x, place.y, place.mode);
                object.DrawWithBlendMode(target, place.x, place.y, place.mode);
                ASSERT_EQ(expected, mixed)
                    << "at " << place.x << "," << place.y << " shadow offset " << place.dx << "," << place.dy
                    << " mode " << place.mode << " level " << static_cast<int>(level);
            }
        }
    }
}
