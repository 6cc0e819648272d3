#include <gtest/gtest.h>

#include <vector>

#include "imaging/C2PassScale.h"

namespace {

using Plane = std::vector<BYTE>;

template <class Filter, class Data>
Plane RunScale(const Plane& src, UINT sw, UINT sh, UINT dw, UINT dh)
{
    const size_t n = static_cast<size_t>(dw) * dh * Data::kChannels;
    Plane dst(n, 0xEE);
    C2PassScale<Filter, Data> scaler;
    EXPECT_EQ(scaler.Scale(src.data(), sw, sh, dst.data(), dw, dh), dst.data());
    return dst;
}

using Runner = Plane (*)(const Plane&, UINT, UINT, UINT, UINT);

struct ScaleCase
{
    const char* what;
    Runner run;
    Plane src;
    UINT sw, sh, dw, dh;
    Plane expected;
};

TEST(C2PassScale, HandComputedResults)
{
    const ScaleCase cases[] = {
        // Enlargement: corner-aligned grids, the last sample repeats the last source.
        {"bilinear 2->4", RunScale<CBilinearFilter, CDataBYTE>, {0, 100}, 2, 1, 4, 1, {0, 50, 100, 100}},
        {"box 4->2", RunScale<CBoxFilter, CDataBYTE>, {10, 20, 30, 40}, 4, 1, 2, 1, {15, 30}},
        // Shrinking stretches the kernel: raw weights 0.5, 0.25 -> 13.33.
        {"bilinear 4->2", RunScale<CBilinearFilter, CDataBYTE>, {10, 20, 30, 40}, 4, 1, 2, 1, {13, 30}},
        {"blackman 4->2", RunScale<CBlackmanFilter, CDataBYTE>, {10, 20, 30, 40}, 4, 1, 2, 1, {10, 30}},
        {"hamming 4->2", RunScale<CHammingFilter, CDataBYTE>, {10, 20, 30, 40}, 4, 1, 2, 1, {10, 30}},
        // Beyond 0.5 past the last source the narrow kernels find nothing.
        {"box 1->4", RunScale<CBoxFilter, CDataBYTE>, {77}, 1, 1, 4, 1, {77, 77, 77, 0}},
        {"hamming 1->4", RunScale<CHammingFilter, CDataBYTE>, {77}, 1, 1, 4, 1, {77, 77, 77, 0}},
        // At 0.5 Blackman's only weight is a hair below zero: no normalisation, 0.
        {"blackman 1->4", RunScale<CBlackmanFilter, CDataBYTE>, {77}, 1, 1, 4, 1, {77, 77, 0, 0}},
        // Halfway centres: plain mean for box and Hamming, 0 for Blackman.
        {"box 2->4", RunScale<CBoxFilter, CDataBYTE>, {100, 200}, 2, 1, 4, 1, {100, 150, 200, 200}},
        {"hamming 2->4", RunScale<CHammingFilter, CDataBYTE>, {100, 200}, 2, 1, 4, 1, {100, 150, 200, 200}},
        {"blackman 2->4", RunScale<CBlackmanFilter, CDataBYTE>, {100, 200}, 2, 1, 4, 1, {100, 0, 200, 0}},
        // Alpha is one more channel: transparent black then opaque white.
        {"bilinear rgba 2->4", RunScale<CBilinearFilter, CDataRGBA_UBYTE>, {0, 0, 0, 0, 255, 255, 255, 255}, 2, 1, 4, 1,
         {0, 0, 0, 0, 128, 128, 128, 128, 255, 255, 255, 255, 255, 255, 255, 255}},
        // Channels stay apart.
        {"bilinear rgb 2->3", RunScale<CBilinearFilter, CDataRGB_UBYTE>, {0, 30, 90, 60, 0, 90}, 2, 1, 3, 1,
         {0, 30, 90, 40, 10, 90, 60, 0, 90}},
        // Columns only, then both passes.
        {"bilinear column 1x2->1x4", RunScale<CBilinearFilter, CDataBYTE>, {0, 100}, 1, 2, 1, 4, {0, 50, 100, 100}},
        {"bilinear 2x2->4x4", RunScale<CBilinearFilter, CDataBYTE>, {0, 100, 100, 200}, 2, 2, 4, 4,
         {0, 50, 100, 100, 50, 100, 150, 150, 100, 150, 200, 200, 100, 150, 200, 200}},
        // Scale 1 horizontally: only the columns change (weights 2/3, 1/3).
        {"bilinear 2x2->2x1", RunScale<CBilinearFilter, CDataBYTE>, {10, 20, 90, 100}, 2, 2, 2, 1, {37, 47}},
        // No source samples: zeros.
        {"empty source", RunScale<CBilinearFilter, CDataBYTE>, {}, 0, 2, 3, 2, {0, 0, 0, 0, 0, 0}},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(c.run(c.src, c.sw, c.sh, c.dw, c.dh), c.expected) << c.what;
}

// Equal sizes reproduce the source for every instantiation the program uses.
TEST(C2PassScale, EqualSizesCopyTheSource)
{
    const struct
    {
        const char* what;
        Runner run;
        int channels;
    } cases[] = {
        {"bilinear rgba", RunScale<CBilinearFilter, CDataRGBA_UBYTE>, 4},
        {"bilinear rgb", RunScale<CBilinearFilter, CDataRGB_UBYTE>, 3},
        {"bilinear byte", RunScale<CBilinearFilter, CDataBYTE>, 1},
        {"box rgb", RunScale<CBoxFilter, CDataRGB_UBYTE>, 3},
        {"box byte", RunScale<CBoxFilter, CDataBYTE>, 1},
        {"hamming rgb", RunScale<CHammingFilter, CDataRGB_UBYTE>, 3},
        {"hamming byte", RunScale<CHammingFilter, CDataBYTE>, 1},
        {"blackman rgb", RunScale<CBlackmanFilter, CDataRGB_UBYTE>, 3},
        {"blackman byte", RunScale<CBlackmanFilter, CDataBYTE>, 1},
    };
    for (const auto& c : cases) {
        Plane src(static_cast<size_t>(5 * 3 * c.channels));
        for (size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<BYTE>(i * 37 + 11);
        EXPECT_EQ(c.run(src, 5, 3, 5, 3), src) << c.what;
    }
}

TEST(C2PassScale, FloatPairsAreWeightedMeans)
{
    // Two samples {0, -2} and {1, 2} to three: centres 0, 2/3, 4/3.
    const float src[] = {0.0f, -2.0f, 1.0f, 2.0f};
    float dst[6] = {};
    C2PassScale<CBilinearFilter, CDataFLOAT2> scaler;
    ASSERT_EQ(scaler.Scale(src, 2, 1, dst, 3, 1), dst);
    const float expected[] = {0.0f, -2.0f, static_cast<float>(2.0 / 3.0), static_cast<float>(2.0 / 3.0), 1.0f, 2.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(dst[i], expected[i]) << i;
}

TEST(C2PassScale, FilterKernels)
{
    EXPECT_EQ(CBoxFilter().Evaluate(0.5), 1.0);
    EXPECT_EQ(CBoxFilter().Evaluate(-0.5), 1.0);
    EXPECT_EQ(CBoxFilter().Evaluate(0.5000001), 0.0);
    EXPECT_EQ(CBilinearFilter().Evaluate(1.0), 0.0);
    EXPECT_EQ(CBilinearFilter().Evaluate(-0.25), 0.75);
    EXPECT_EQ(CHammingFilter().Evaluate(0.0), 1.0);
    EXPECT_NEAR(CHammingFilter().Evaluate(0.5), 0.08 * 2.0 / 3.141592653589793, 1e-15);
    EXPECT_EQ(CHammingFilter().Evaluate(0.51), 0.0);
    EXPECT_DOUBLE_EQ(CBlackmanFilter().Evaluate(0.0), 1.0);
    EXPECT_EQ(CBlackmanFilter().Evaluate(0.5), -1.3877787807814457e-17);
    EXPECT_EQ(CBlackmanFilter().Evaluate(0.6), 0.0);
}

TEST(C2PassScale, SpanOneOverTheWindowDropsItsFirstSample)
{
    C2PassScale<CBilinearFilter, CDataBYTE> scaler;
    LineContributions* contrib = scaler.BuildContributions(8, 4, 2.0);
    ASSERT_EQ(contrib->windowSize, 3u);
    const SampleContribution& entry = contrib->entries[3];   // centre 1.5
    EXPECT_EQ(entry.first, 1);
    EXPECT_EQ(entry.last, 3);
    EXPECT_DOUBLE_EQ(entry.weights[0], 0.5);
    EXPECT_DOUBLE_EQ(entry.weights[1], 0.5);
    EXPECT_DOUBLE_EQ(entry.weights[2], 0.0);
    scaler.ReleaseContributions(contrib);
}

std::vector<int> g_progress;
int g_stopAt = -1;

int RecordProgress(BYTE percent)
{
    g_progress.push_back(percent);
    return static_cast<int>(g_progress.size()) - 1 == g_stopAt ? 0 : 1;
}

TEST(C2PassScale, ProgressAndCancel)
{
    const Plane src = {1, 2, 3, 4, 5, 6, 7, 8};   // 4 x 2
    Plane dst(4, 0xEE);

    g_progress.clear();
    g_stopAt = -1;
    C2PassScale<CBilinearFilter, CDataBYTE> scaler(RecordProgress);
    EXPECT_EQ(scaler.Scale(src.data(), 4, 2, dst.data(), 2, 2), dst.data());
    EXPECT_EQ(g_progress, (std::vector<int>{0, 25, 50, 75}));

    // Stopped at the first call: nothing is written.
    g_progress.clear();
    g_stopAt = 0;
    dst.assign(4, 0xEE);
    EXPECT_EQ(scaler.Scale(src.data(), 4, 2, dst.data(), 2, 2), nullptr);
    EXPECT_EQ(scaler.cancelled, 1);
    EXPECT_EQ(dst, Plane(4, 0xEE));

    // Stopped in the vertical pass: the columns done so far are kept.
    g_progress.clear();
    g_stopAt = 3;
    EXPECT_EQ(scaler.Scale(src.data(), 4, 2, dst.data(), 2, 2), nullptr);
    EXPECT_NE(dst[0], 0xEE);
    EXPECT_EQ(dst[1], 0xEE);
}

}  // namespace
