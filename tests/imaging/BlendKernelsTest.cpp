#include <gtest/gtest.h>

#include <vector>

#include "imaging/BlendKernels.h"
#include "imaging/CpuFeatures.h"
#include "imaging/MulTable.h"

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
        const SimdLevel old = CpuFeatures::SetLimit(level);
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
        CpuFeatures::SetLimit(old);
    }
}
