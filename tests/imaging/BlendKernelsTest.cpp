#include <gtest/gtest.h>

#include <vector>

#include "imaging/BlendKernels.h"
#include "imaging/CpuFeatures.h"
#include "imaging/MulTable.h"
#include "tests/imaging/ScopedSimdLimit.h"

// Every source byte, destination byte and alpha through the kernel of each
// instruction-set level, against the weighing table itself; run lengths that
// are no multiple of a vector's pixels, so the tails are covered too.
TEST(BlendKernelsTest, EveryLevelGivesTheTablesBytes)
{
    const auto& mul = g_MulTable;
    const size_t count = 256 * 256 + 5;
    std::vector<BYTE> source(count * 4);
    std::vector<BYTE> dest(count * 4);
    for (SimdLevel level : {SimdLevel::Baseline, SimdLevel::Avx2, SimdLevel::Avx512}) {
        ScopedSimdLimit limit(level);
        for (int a = 0; a < 256; ++a) {
            for (size_t i = 0; i < count; ++i) {
                const BYTE sv = static_cast<BYTE>(i & 255);
                const BYTE dv = static_cast<BYTE>((i >> 8) & 255);
                // The channels differ, and one pixel in seven is left clear
                // or opaque so that vectors mix the three cases.
                const BYTE alpha = i % 7 == 3 ? 0 : (i % 7 == 5 ? 255 : static_cast<BYTE>(a));
                const BYTE s4[4] = {sv, static_cast<BYTE>(255 - sv), static_cast<BYTE>(sv ^ 0x5A), alpha};
                const BYTE d4[4] = {dv, static_cast<BYTE>(dv ^ 0xA5), static_cast<BYTE>(255 - dv), 77};
                std::copy(s4, s4 + 4, &source[i * 4]);
                std::copy(d4, d4 + 4, &dest[i * 4]);
            }
            std::vector<BYTE> expected = dest;
            for (size_t i = 0; i < count; ++i) {
                const BYTE* s = &source[i * 4];
                BYTE* d = &expected[i * 4];
                if (s[3] == 0)
                    continue;
                for (int c = 0; c < 3; ++c)
                    d[c] = s[3] == 255 ? s[c] : static_cast<BYTE>(mul[d[c]][255 - s[3]] + mul[s[c]][s[3]]);
            }
            BlendKernels().normalRun(source.data(), dest.data(), count);
            ASSERT_EQ(expected, dest) << "alpha " << a << " level " << static_cast<int>(level);
        }
    }
}

// Runs of every length up to three sixteen-pixel steps and a tail, of mixed
// alphas (the table's awkward weights among them), at each level against the
// table form: every step width and every tail length is met.
TEST(BlendKernelsTest, EveryRunLengthGivesTheTablesBytes)
{
    const BYTE alphas[] = {0, 255, 1, 60, 68, 84, 100, 108, 128, 147, 155, 171, 187, 195, 199, 254};
    unsigned state = 2024;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<BYTE>(state >> 24);
    };
    for (SimdLevel level : {SimdLevel::Baseline, SimdLevel::Avx2, SimdLevel::Avx512}) {
        ScopedSimdLimit limit(level);
        for (size_t count = 0; count <= 56; ++count) {
            for (int round = 0; round < 64; ++round) {
                // One pixel more than the run on each side, which must stay.
                std::vector<BYTE> source((count + 2) * 4);
                std::vector<BYTE> dest((count + 2) * 4);
                for (size_t i = 0; i < source.size(); ++i) {
                    source[i] = next();
                    dest[i] = i % 8 < 4 ? 255 : next();
                }
                for (size_t i = 0; i < count + 2; ++i)
                    source[i * 4 + 3] = round % 4 == 0 ? BYTE{255} : alphas[next() % 16];
                std::vector<BYTE> expected = dest;
                BlendNormalRunScalar(source.data() + 4, expected.data() + 4, count);
                BlendKernels().normalRun(source.data() + 4, dest.data() + 4, count);
                ASSERT_EQ(expected, dest)
                    << "count " << count << " round " << round << " level " << static_cast<int>(level);
            }
        }
    }
}

// One pixel repeated over a run, for every alpha and run lengths around the
// step widths, at each level against the table form mixing the same copies.
TEST(BlendKernelsTest, RepeatedPixelGivesTheTablesBytes)
{
    unsigned state = 77;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<BYTE>(state >> 24);
    };
    for (SimdLevel level : {SimdLevel::Baseline, SimdLevel::Avx2, SimdLevel::Avx512}) {
        ScopedSimdLimit limit(level);
        for (int a = 0; a < 256; ++a) {
            for (size_t count : {size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{64}, size_t{65}, size_t{300}}) {
                const DWORD pixel = static_cast<DWORD>(next()) | static_cast<DWORD>(next()) << 8 |
                                    static_cast<DWORD>(next()) << 16 | static_cast<DWORD>(a) << 24;
                std::vector<BYTE> dest((count + 2) * 4);
                for (BYTE& b : dest)
                    b = next();
                const std::vector<DWORD> copies(count, pixel);
                std::vector<BYTE> expected = dest;
                BlendNormalRunScalar(reinterpret_cast<const BYTE*>(copies.data()), expected.data() + 4, count);
                BlendKernels().repeatRun(pixel, dest.data() + 4, count);
                ASSERT_EQ(expected, dest)
                    << "alpha " << a << " count " << count << " level " << static_cast<int>(level);
            }
        }
    }
}

// The awkward alphas are exactly those whose weight, to either side of the
// mix, has a table entry below the exact quotient.
TEST(BlendKernelsTest, AwkwardAlphasAreThoseTheTableRoundsDown)
{
    const auto& mul = g_MulTable;
    auto roundsDown = [&mul](int weight) {
        for (int x = 0; x < 256; ++x)
            if (mul[x][weight] != x * weight / 255)
                return true;
        return false;
    };
    for (int alpha = 0; alpha < 256; ++alpha)
        EXPECT_EQ(IsAwkwardAlpha(alpha), roundsDown(alpha) || roundsDown(255 - alpha)) << "alpha " << alpha;
}
