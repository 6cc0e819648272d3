/*
 * Pins the bytes produced by two plane blurs: GaussianBlur, which counts pixels outside the plane
 * as black, and GaussianBlur2, which counts them as white. GaussianBlur runs a weighted row pass,
 * a column pass or both, truncates to whole levels after each, and then applies a small mean and a
 * profile curve. Small planes are checked against values that can be worked out by hand, larger
 * ones by hash at each SIMD level. Planes hold one byte a pixel and are changed in place, so tests
 * that compare before and after keep a copy.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "imaging/GaussianBlur.h"
#include "imaging/GaussianBlur2.h"
#include "tests/imaging/KernelChecksum.h"

namespace {
// Opens the kernel and the 3 x 3 shaping step for checks.
class GaussianBlurProbe : public GaussianBlur
{
public:
    void Kernel(double radius) { BuildKernel(radius); }
    int Half() const { return m_nHalf; }
    // The centre weight is at index Half(), and the weights at equal distance on either side of it
    // are the same.
    float Weight(int i) const { return m_pKernel[i]; }

    // Runs the shaping step alone, without the weighted passes. The size must be set before
    // AllocBuffer, and since the shaped result lands in the buffer, it has to be copied back for
    // the caller to see it in plane.
    void Shape(BYTE* plane, int width, int height, unsigned direction)
    {
        m_pPlane = plane;
        m_nWidth = width;
        m_nHeight = height;
        AllocBuffer();
        ShapePlane(direction);
        CopyBufferToPlane();
    }
};

std::vector<BYTE> SinglePixel(int width, int height, int x, int y)
{
    std::vector<BYTE> plane(static_cast<size_t>(width) * height, 0);
    plane[static_cast<size_t>(y) * width + x] = 255;
    return plane;
}
} // namespace

TEST(GaussianBlurTest, KernelOfRadiusOne)
{
    GaussianBlurProbe blur;
    blur.Kernel(1.0);
    ASSERT_EQ(5, blur.Half());
    // These are the normal density exp(-d x d / 2) / sqrt(2 pi) at distances 0 to 5.
    const double expected[6] = {0.3989423, 0.2419707, 0.0539910, 0.0044318, 0.0001338, 0.0000015};
    for (int d = 0; d <= 5; ++d) {
        EXPECT_NEAR(expected[d], blur.Weight(5 + d), 5e-8) << d;
        EXPECT_EQ(blur.Weight(5 + d), blur.Weight(5 - d)) << d;
    }
}

TEST(GaussianBlurTest, SmallRadiiUseTheFloor)
{
    GaussianBlurProbe blur;
    blur.Kernel(0.4);
    EXPECT_EQ(3, blur.Half());
    blur.Kernel(0.1);
    EXPECT_EQ(3, blur.Half());

    std::vector<BYTE> a = SinglePixel(9, 9, 4, 4);
    std::vector<BYTE> b = a;
    // 0.4 and 0.05 both lie below the floor, so the two radii must give the same bytes, not merely
    // kernels of equal length.
    GaussianBlur().BlurPlane(a.data(), 9, 9, 0.4, 0);
    GaussianBlur().BlurPlane(b.data(), 9, 9, 0.05, 0);
    EXPECT_EQ(a, b);
}

// A bright pixel blurred along one line: the row pass gives
// 0 0 1 13 61 101 61 13 1 0 0, then the 3-tap mean.
TEST(GaussianBlurTest, SinglePixelAlongOneDirection)
{
    // Each value is the truncated mean of three from the row pass: (61 + 101 + 61) / 3 = 74, (101
    // + 61 + 13) / 3 = 58, (61 + 13 + 1) / 3 = 25 and (13 + 1 + 0) / 3 = 4. The lone 1 averages to
    // 0.
    const BYTE expected[11] = {0, 0, 4, 25, 58, 74, 58, 25, 4, 0, 0};
    struct Case
    {
        int width;
        int height;
        unsigned direction;
    };
    const Case cases[] = {{11, 1, GaussianBlur::BlurRows}, {1, 11, GaussianBlur::BlurColumns}};
    for (const Case& c : cases) {
        std::vector<BYTE> plane = SinglePixel(c.width, c.height, c.width / 2, c.height / 2);
        GaussianBlur blur;
        blur.BlurPlane(plane.data(), c.width, c.height, 1.0, c.direction);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(expected[i], plane[i]) << c.width << "x" << c.height << " dir " << c.direction << " at " << i;
    }
}

TEST(GaussianBlurTest, SinglePixelBothWays)
{
    std::vector<BYTE> plane = SinglePixel(11, 11, 5, 5);
    GaussianBlur blur;
    blur.BlurPlane(plane.data(), 11, 11, 1.0, 0);
    // After the row pass the centre line holds 61, 101, 61; the column pass turns the middle 101
    // into 40, its four direct neighbours into 24 and the diagonal ones into 14. The 3 x 3 mean is
    // then (40 + 4 x 24 + 4 x 14) / 9 = 21.
    EXPECT_EQ(21, plane[5 * 11 + 5]);
    EXPECT_EQ(16, plane[4 * 11 + 5]);
    EXPECT_EQ(16, plane[5 * 11 + 4]);
    EXPECT_EQ(16, plane[6 * 11 + 5]);
    EXPECT_EQ(13, plane[4 * 11 + 4]);
    EXPECT_EQ(13, plane[6 * 11 + 6]);
    EXPECT_EQ(0, plane[0]);
}

TEST(GaussianBlurTest, RowsOnlyLeavesColumnsAlone)
{
    // A vertical line is not spread vertically by a row blur.
    std::vector<BYTE> plane(9 * 5, 0);
    for (int y = 0; y < 5; ++y)
        plane[y * 9 + 4] = 255;
    GaussianBlur blur;
    blur.BlurPlane(plane.data(), 9, 5, 1.0, GaussianBlur::BlurRows);
    for (int y = 1; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(plane[x], plane[y * 9 + x]);
    // The same 74 as for a single line: a 3 x 3 mean over rows that are all alike gives no other
    // value than a 3-tap one.
    EXPECT_EQ(74, plane[4]);
}

TEST(GaussianBlurTest, WhitePlaneDarkensAtTheBorders)
{
    std::vector<BYTE> plane(20, 255);
    GaussianBlur blur;
    // On pixel 0 only the centre and one side of the kernel meet the plane. Those weights sum to
    // 0.6995, and 255 x 0.6995 is cut to 178. The mean treats the border differently: it repeats
    // the edge pixel, so 178 counts twice below.
    blur.BlurPlane(plane.data(), 20, 1, 1.0, GaussianBlur::BlurRows);
    // Row pass: 178 240 253 254 254 255 ...; then the 3-tap mean.
    EXPECT_EQ((178 + 178 + 240) / 3, plane[0]);
    EXPECT_EQ((178 + 240 + 253) / 3, plane[1]);
    EXPECT_EQ(255, plane[10]);
    EXPECT_EQ(plane[0], plane[19]);
}

TEST(GaussianBlurTest, ZeroRadiusAndEmptyPlanesAreNoOps)
{
    std::vector<BYTE> plane = SinglePixel(5, 5, 2, 2);
    const std::vector<BYTE> before = plane;
    GaussianBlur blur;
    blur.BlurPlane(plane.data(), 5, 5, 0.0, 0);
    EXPECT_EQ(before, plane);
    blur.BlurPlane(plane.data(), 0, 5, 1.0, 0);
    blur.BlurPlane(plane.data(), 5, 0, 1.0, 0);
    // A null plane with a valid size must return before any pixel is touched.
    blur.BlurPlane(nullptr, 5, 5, 1.0, 0);
    EXPECT_EQ(before, plane);
}

TEST(GaussianBlurTest, OnePixelPlane)
{
    BYTE pixel = 200;
    GaussianBlur blur;
    // The closing mean sees the pixel repeated on all sides and keeps its value; counting black
    // there would leave 31 / 9 = 3.
    blur.BlurPlane(&pixel, 1, 1, 1.0, 0);
    // Row and column each keep 0.3989 of it (outside counts as 0): 79, 31.
    EXPECT_EQ(31, pixel);
}

TEST(GaussianBlurTest, Profiles)
{
    struct Case
    {
        int profile;
        BYTE value;
        BYTE expected;
    };
    // Neighbouring inputs pin the bends of the curves. In profile 5, 210 stays, 211 gives 208 and
    // 220 gives 190, two levels down for each level above 210, yet 240 gives 180, more than the
    // 172 of 229. Profile 8 doubles 100 to 200 and holds 128 at 255 instead of wrapping. Numbers
    // 0, 6, 7 and 42 pass 77 through.
    const Case cases[] = {
        {0, 77, 77},   {6, 77, 77},   {7, 77, 77},   {42, 77, 77},  {1, 100, 82},  {1, 0, 0},     {2, 200, 178},
        {2, 255, 255}, {2, 100, 51},  {4, 200, 160}, {4, 180, 180}, {5, 220, 190}, {5, 211, 208}, {5, 229, 172},
        {5, 210, 210}, {5, 240, 180}, {8, 100, 200}, {8, 128, 255}, {9, 30, 99},   {9, 100, 0},
    };
    for (const Case& c : cases) {
        // A constant plane has its own value as 3 x 3 mean everywhere.
        std::vector<BYTE> plane(4 * 3, c.value);
        GaussianBlurProbe blur;
        blur.SetProfile(c.profile);
        blur.Shape(plane.data(), 4, 3, 0);
        for (BYTE v : plane)
            EXPECT_EQ(c.expected, v) << "profile " << c.profile << " value " << int(c.value);
    }
}

TEST(GaussianBlurTest, NoiseProfileStaysInRangeAndRepeatsWithTheSeed)
{
    std::vector<BYTE> a(8 * 8, 128);
    std::vector<BYTE> b = a;
    GaussianBlurProbe blur;
    blur.SetProfile(GaussianBlur::ProfileNoise);
    // The noise depends on the C library's generator, so it is seeded again before each run.
    // Reusing one blur object also shows that the first run leaves nothing behind that alters the
    // second.
    std::srand(7);
    blur.Shape(a.data(), 8, 8, 0);
    std::srand(7);
    blur.Shape(b.data(), 8, 8, 0);
    EXPECT_EQ(a, b);
    for (BYTE v : a)
        EXPECT_LE(v, 127);
}

TEST(GaussianBlurTest, DownscaleThatCannotShrinkStillBlurs)
{
    std::vector<BYTE> plain = SinglePixel(3, 3, 1, 1);
    std::vector<BYTE> scaled = plain;
    const std::vector<BYTE> before = plain;
    GaussianBlur().BlurPlane(plain.data(), 3, 3, 1.0, 0);
    GaussianBlur blur;
    blur.m_nDownscale = 2;
    blur.BlurPlane(scaled.data(), 3, 3, 1.0, 0);
    EXPECT_EQ(plain, scaled);
    // Without this, the comparison above would also hold if neither call had blurred at all.
    EXPECT_NE(before, scaled);
}

TEST(GaussianBlurTest, DownscaleWidensTheBlur)
{
    auto reach = [](int factor) {
        // The lit square sits 18 pixels from each border, leaving the blur room to spread.
        std::vector<BYTE> plane(40 * 40, 0);
        for (int y = 18; y < 22; ++y)
            for (int x = 18; x < 22; ++x)
                plane[y * 40 + x] = 255;
        GaussianBlur blur;
        blur.m_nDownscale = factor;
        blur.BlurPlane(plane.data(), 40, 40, 1.0, 0);
        int lit = 0;
        for (BYTE v : plane)
            lit += v != 0;
        return lit;
    };
    EXPECT_GT(reach(2), reach(1));
}

TEST(GaussianBlurTest, SoftenMovesTowardTheMean)
{
    struct Case
    {
        double amount;
        BYTE centre;
        BYTE corner;
    };
    // The 3 x 3 mean is 255 / 9 = 28 at every pixel of this plane.
    const Case cases[] = {{0.0, 255, 0}, {0.1, 232, 2}, {1.0, 28, 28}, {5.0, 28, 28}};
    // The step is value + (mean - value) x amount, truncated: at 0.1 the centre gives 255 - 22.7 =
    // 232 and the corner 0 + 2.8 = 2. An amount of 5 acts as 1, so pixels stop at the mean instead
    // of overshooting it.
    for (const Case& c : cases) {
        std::vector<BYTE> plane = SinglePixel(3, 3, 1, 1);
        GaussianBlur blur;
        blur.SoftenPlane(plane.data(), 3, 3, c.amount);
        EXPECT_EQ(c.centre, plane[4]) << c.amount;
        EXPECT_EQ(c.corner, plane[0]) << c.amount;
        EXPECT_EQ(c.corner, plane[1]) << c.amount;
    }
}

TEST(GaussianBlur2Test, BlackPlaneGrowsAWhiteRim)
{
    std::vector<BYTE> plane(10 * 10, 0);
    GaussianBlur2 blur;
    blur.BlurPlane(plane.data(), 10, 10, 1.6);
    // About 0.3753 of the kernel weight lies off the plane at an edge pixel, so white adds 255 x
    // 0.3753 = 95 there, as at index 4. The corner gets 95 from the row pass, and the column pass
    // gives 95 x 0.6247 + 95.7 = 155.
    EXPECT_EQ(155, plane[0]);
    EXPECT_EQ(122, plane[1]);
    EXPECT_EQ(95, plane[4]);
    EXPECT_EQ(79, plane[11]);
    EXPECT_EQ(0, plane[4 * 10 + 4]);
    // Column 3 is four steps from the white outside, whose weight of about 0.0129 still gives 3;
    // one column further in the share falls below one level and is cut to 0.
    EXPECT_EQ(3, plane[4 * 10 + 3]);
    EXPECT_EQ(155, plane[99]);
}

TEST(GaussianBlur2Test, TinyAndZeroRadiiLeaveThePlane)
{
    std::vector<BYTE> plane = SinglePixel(5, 4, 2, 1);
    const std::vector<BYTE> before = plane;
    GaussianBlur2 blur;
    // GaussianBlur raises a tiny radius to its floor, whereas here the plane must come back
    // unchanged.
    blur.BlurPlane(plane.data(), 5, 4, 0.01);
    EXPECT_EQ(before, plane);
    blur.BlurPlane(plane.data(), 5, 4, 0.0);
    blur.BlurPlane(plane.data(), 5, 4, -3.0);
    blur.BlurPlane(plane.data(), 0, 0, 1.0);
    EXPECT_EQ(before, plane);
}

// Sizes, radii, downscale factors, directions and profiles; the hashes pin
// the bytes the blur has always produced.
TEST(GaussianBlurTest, PinnedOutputs)
{
    // Direction 0 blurs both ways. The sizes include planes smaller than the kernel, such as 300 x
    // 40 at radius 50, and ones the downscale factor does not divide, such as 203 x 61 by 4, so
    // border and remainder handling are covered too.
    const struct
    {
        int width, height;
        double radius;
        int downscale;
        unsigned direction;
        int profile;
        PictureKind kind;
        uint64_t hash;
    } cases[] = {
        {1, 1, 2.0, 1, 0, 0, PictureKind::Noise, 0xaf63bd4c8601b7dfull},
        {7, 5, 0.3, 1, 0, 0, PictureKind::Noise, 0xe6e3b7193d236f17ull},
        {64, 40, 1.0, 1, 0, 0, PictureKind::Noise, 0xc6f392258ed8de87ull},
        {64, 40, 2.0, 1, 1, 0, PictureKind::Bands, 0x8f5400da3fc9d4e2ull},
        {64, 40, 2.0, 1, 2, 0, PictureKind::Bands, 0x5e0e2ef827fb076aull},
        {203, 61, 2.0, 1, 0, 0, PictureKind::Noise, 0x7117fdfefa648cd2ull},
        {203, 61, 5.5, 1, 0, 1, PictureKind::Bands, 0x35ada65276e28228ull},
        {203, 61, 10.0, 1, 0, 0, PictureKind::Noise, 0x180ec23e1d4af1d3ull},
        {97, 130, 10.0, 1, 0, 4, PictureKind::Noise, 0xb4331bf554c92aeaull},
        {300, 40, 50.0, 1, 0, 0, PictureKind::Bands, 0x42eb241806f3d0faull},
        {150, 250, 30.0, 1, 0, 0, PictureKind::Noise, 0xcb0ecbc0440bd6beull},
        {150, 250, 30.0, 1, 1, 0, PictureKind::Bands, 0x8021fd326bcdacf6ull},
        {150, 250, 30.0, 1, 2, 0, PictureKind::Bands, 0xbe34d9f7aba76f87ull},
        {203, 61, 3.0, 2, 0, 0, PictureKind::Noise, 0x5a2f9944f7db535eull},
        {203, 61, 50.0, 4, 0, 0, PictureKind::Bands, 0x3b45fd457f1c8508ull},
        {161, 97, 12.0, 4, 0, 5, PictureKind::Noise, 0xb6a402d32e00a925ull},
        {161, 97, 4.0, 3, 1, 8, PictureKind::Noise, 0x5c822d0756858742ull},
        {5, 161, 4.0, 4, 2, 9, PictureKind::Bands, 0xe2ef29c2fc3e8320ull},
        // Sizes a power-of-two downscale divides, both ways.
        {128, 96, 50.0, 4, 0, 0, PictureKind::Noise, 0x0106c1b248449554ull},
        {96, 64, 10.0, 2, 1, 0, PictureKind::Bands, 0xa31a737dc1f77f99ull},
        {160, 48, 20.0, 8, 0, 0, PictureKind::Noise, 0xd11919e47db33c05ull},
        {64, 64, 6.0, 16, 2, 0, PictureKind::Bands, 0x2774f7787b3ad125ull},
        {480, 272, 50.0, 4, 0, 0, PictureKind::Noise, 0x88cf90e5897b5f01ull},
    };
    // One hash serves all levels, so each SIMD path has to match the others byte for byte; a
    // rounding difference of a single level fails.
    ForEachSimdLevel([&](SimdLevel level) {
        int i = 0;
        for (const auto& c : cases) {
            // BlurPlane overwrites its input, so each case starts from a new picture, and a new
            // blur object keeps settings from leaking into the next case.
            std::vector<BYTE> plane = TestPicture(static_cast<size_t>(c.width) * c.height, c.kind);
            GaussianBlur blur;
            blur.m_nDownscale = c.downscale;
            blur.SetProfile(c.profile);
            blur.BlurPlane(plane.data(), c.width, c.height, c.radius, c.direction);
            EXPECT_EQ(Fnv1a(plane.data(), plane.size()), c.hash)
                << "case " << i << " at level " << static_cast<int>(level);
            ++i;
        }
    });
}

// Sizes and radii, wider and taller than the kernel and not; the hashes pin
// the bytes the white-edged blur has always produced, at every level.
TEST(GaussianBlur2Test, PinnedOutputs)
{
    // This blur takes only a size and a radius, so the cases vary just those and the picture.
    const struct
    {
        int width, height;
        double radius;
        PictureKind kind;
        uint64_t hash;
    } cases[] = {
        {1, 1, 2.0, PictureKind::Noise, 0xaf64684c8602da70ull},
        {7, 5, 0.3, PictureKind::Noise, 0xceeade328789166aull},
        {64, 40, 1.0, PictureKind::Noise, 0x68114abc7ddc41faull},
        {203, 61, 2.0, PictureKind::Bands, 0x8ecf51c097743096ull},
        {203, 61, 10.0, PictureKind::Noise, 0x5947ba237adfa79dull},
        {97, 130, 5.5, PictureKind::Bands, 0x3ca9946cffbd31e6ull},
        {300, 40, 50.0, PictureKind::Bands, 0x31188dddda40b2c2ull},
        {150, 250, 30.0, PictureKind::Bands, 0x78c6e293ec00bdfdull},
        {5, 161, 4.0, PictureKind::Noise, 0x23d715cfab38b9b0ull},
    };
    ForEachSimdLevel([&](SimdLevel level) {
        int i = 0;
        for (const auto& c : cases) {
            // The picture is made again for each level, since blurring the result of the previous
            // level would give another hash.
            std::vector<BYTE> plane = TestPicture(static_cast<size_t>(c.width) * c.height, c.kind);
            GaussianBlur2 blur;
            blur.BlurPlane(plane.data(), c.width, c.height, c.radius);
            EXPECT_EQ(Fnv1a(plane.data(), plane.size()), c.hash)
                << "case " << i << " at level " << static_cast<int>(level);
            ++i;
        }
    });
}
