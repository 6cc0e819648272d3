/*
 * Holds ScalePlaneBilinearByPowerOfTwo to the output of the general two-pass resampler. Where both
 * directions scale by 2, 4, 8 or 16 it must return true and give identical bytes; for the other
 * scales tried it must return false, which leaves the work to the resampler.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/BilinearPlaneScale.h"
#include "imaging/C2PassScale.h"
#include "tests/imaging/KernelChecksum.h"

namespace {
std::vector<BYTE> ByResampler(const std::vector<BYTE>& src, UINT sw, UINT sh, UINT dw, UINT dh)
{
    // Both sides start from 0xEE rather than zero, so a byte left unwritten is likely to show up
    // as a difference.
    std::vector<BYTE> dst(static_cast<size_t>(dw) * dh, 0xEE);
    C2PassScale<CBilinearFilter, CDataBYTE>().Scale(src.data(), sw, sh, dst.data(), dw, dh);
    return dst;
}
} // namespace

// Every power-of-two factor both ways, on lengths that reach the vector
// loops and their tails; each picture byte for byte the resampler's.
TEST(BilinearPlaneScaleTest, SameBytesAsTheResampler)
{
    const struct
    {
        UINT small, factor;
    } lengths[] = {{1, 2}, {3, 2}, {40, 2}, {2, 4}, {17, 4}, {70, 4}, {5, 8}, {33, 8}, {3, 16}, {20, 16}};
    for (const auto& across : lengths) {
        // Width and height take their factors independently: {3, 16} across with {1, 2} down pairs
        // a 3x1 plane with a 48x2 one, shrunk first and then enlarged.
        for (const auto& down : lengths) {
            const UINT sw = across.small, sh = down.small;
            const UINT lw = sw * across.factor, lh = sh * down.factor;
            for (PictureKind kind : {PictureKind::Noise, PictureKind::Bands}) {
                const std::vector<BYTE> large = TestPicture(static_cast<size_t>(lw) * lh, kind);
                std::vector<BYTE> shrunk(static_cast<size_t>(sw) * sh, 0xEE);
                ASSERT_TRUE(ScalePlaneBilinearByPowerOfTwo(large.data(), lw, lh, shrunk.data(), sw, sh));
                EXPECT_EQ(ByResampler(large, lw, lh, sw, sh), shrunk) << lw << "x" << lh << " to " << sw << "x" << sh;

                const std::vector<BYTE> small = TestPicture(static_cast<size_t>(sw) * sh, kind, 777);
                std::vector<BYTE> enlarged(static_cast<size_t>(lw) * lh, 0xEE);
                ASSERT_TRUE(ScalePlaneBilinearByPowerOfTwo(small.data(), sw, sh, enlarged.data(), lw, lh));
                EXPECT_EQ(ByResampler(small, sw, sh, lw, lh), enlarged) << sw << "x" << sh << " to " << lw << "x" << lh;
            }
        }
    }
}

TEST(BilinearPlaneScaleTest, OtherScalesAreLeftToTheResampler)
{
    const struct
    {
        UINT sw, sh, dw, dh;
    } cases[] = {
        {30, 30, 10, 10}, // a third
        {32, 32, 16, 32}, // one direction unchanged
        {64, 64, 2, 2}, // by 32
        {203, 61, 50, 15}, // not a whole factor
        {0, 4, 0, 2},
    };
    // Sized for the largest case: 203 * 61 = 12383 source bytes fit in 203 * 64 = 12992, and 50 *
    // 15 = 750 is the largest result.
    std::vector<BYTE> src(203 * 64, 9), dst(64 * 64, 0xEE);
    for (const auto& c : cases) {
        EXPECT_FALSE(ScalePlaneBilinearByPowerOfTwo(src.data(), c.sw, c.sh, dst.data(), c.dw, c.dh))
            << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
        // A refusal has to come before the first byte is written, so that a caller can still fill
        // the same buffer by other means.
        EXPECT_EQ(0xEE, dst[0]);
    }
}
