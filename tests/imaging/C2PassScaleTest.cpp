/*
 * Checks an image resampler against hand-worked results, pinned hashes, a slower reference and its
 * own filter weights. RunScale and ScaleChecksum each wrap one resize for a given filter and pixel
 * class, and tables of their instantiations drive several tests. ReferenceScale filters rows into
 * a temporary and then columns into the destination, and ExpectReferenceBytes holds the resampler
 * to those bytes at each instruction-set level. The cancel test shares two globals with its
 * callback and resets them before a run. The last test bypasses the resampler class and feeds
 * hand-made weights straight to the kernels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/C2PassScale.h"
#include "tests/imaging/KernelChecksum.h"

namespace {

using Plane = std::vector<BYTE>;

// Resizes without a callback and returns the destination. The buffer starts as 0xEE, so a byte the
// scaler leaves alone shows up in the caller's comparison; the pointer check catches a run that
// ends with null, as a cancelled one does.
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
    // Destination sample i sits at source position i / scale, with scale the destination size over
    // the source size. For 2 to 4 the centres are 0, 0.5, 1 and 1.5; at 1.5 bilinear reaches one
    // sample, whose weight 0.5 is normalised to 1, hence the second 100. For box 4 to 2 the
    // centres are 0 and 2: the first averages 10 and 20 to 15, the second 20, 30 and 40 to 30.
    // Bytes round to nearest, so 127.5 becomes 128.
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
        {"bilinear rgba 2->4",
         RunScale<CBilinearFilter, CDataRGBA_UBYTE>,
         {0, 0, 0, 0, 255, 255, 255, 255},
         2,
         1,
         4,
         1,
         {0, 0, 0, 0, 128, 128, 128, 128, 255, 255, 255, 255, 255, 255, 255, 255}},
        // Channels stay apart.
        {"bilinear rgb 2->3",
         RunScale<CBilinearFilter, CDataRGB_UBYTE>,
         {0, 30, 90, 60, 0, 90},
         2,
         1,
         3,
         1,
         {0, 30, 90, 40, 10, 90, 60, 0, 90}},
        // Columns only, then both passes.
        {"bilinear column 1x2->1x4", RunScale<CBilinearFilter, CDataBYTE>, {0, 100}, 1, 2, 1, 4, {0, 50, 100, 100}},
        {"bilinear 2x2->4x4",
         RunScale<CBilinearFilter, CDataBYTE>,
         {0, 100, 100, 200},
         2,
         2,
         4,
         4,
         {0, 50, 100, 100, 50, 100, 150, 150, 100, 150, 200, 200, 100, 150, 200, 200}},
        // Scale 1 horizontally: only the columns change (weights 2/3, 1/3).
        {"bilinear 2x2->2x1", RunScale<CBilinearFilter, CDataBYTE>, {10, 20, 90, 100}, 2, 2, 2, 1, {37, 47}},
        // No source samples: zeros.
        {"empty source", RunScale<CBilinearFilter, CDataBYTE>, {}, 0, 2, 3, 2, {0, 0, 0, 0, 0, 0}},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(c.run(c.src, c.sw, c.sh, c.dw, c.dh), c.expected) << c.what;
}

// Hashes the raw bytes of a resized test picture. For float channels these are bit patterns, so a
// change in the last bit of one value changes the hash.
template <class Filter, class Data>
uint64_t ScaleChecksum(UINT sw, UINT sh, UINT dw, UINT dh, PictureKind kind)
{
    using Channel = typename Data::Channel;
    const size_t srcCount = static_cast<size_t>(sw) * sh * Data::kChannels;
    std::vector<Channel> src(srcCount);
    const std::vector<BYTE> bytes = TestPicture(srcCount, kind);
    // Channels wider than a byte are shifted by 100, so 30 becomes -70 and float data includes
    // negative values. Byte channels stay as they are, since the subtraction would wrap there.
    for (size_t i = 0; i < srcCount; ++i)
        src[i] = static_cast<Channel>(bytes[i]) - (sizeof(Channel) > 1 ? static_cast<Channel>(100) : 0);
    std::vector<Channel> dst(static_cast<size_t>(dw) * dh * Data::kChannels, static_cast<Channel>(0x5A));
    C2PassScale<Filter, Data> scaler;
    EXPECT_EQ(scaler.Scale(src.data(), sw, sh, dst.data(), dw, dh), dst.data());
    return Fnv1a(dst.data(), dst.size() * sizeof(Channel));
}

using ChecksumRunner = uint64_t (*)(UINT, UINT, UINT, UINT, PictureKind);

// Every filter and pixel class over shrinking, enlarging, mixed and odd
// sizes; the hashes pin the bytes the resampler has always produced.
TEST(C2PassScale, PinnedOutputs)
{
    // Position links the two tables: hashes[i] belongs to sizes[i]. Adding, removing or moving a
    // size means changing each hashes list, and its bound of 7, in step.
    const struct
    {
        const char* what;
        UINT sw, sh, dw, dh;
        PictureKind kind;
    } sizes[] = {
        {"half", 64, 48, 32, 24, PictureKind::Noise},       {"x1.5", 40, 30, 60, 45, PictureKind::Noise},
        {"odd shrink", 37, 23, 19, 11, PictureKind::Bands}, {"odd enlarge", 37, 23, 55, 34, PictureKind::Bands},
        {"mixed", 41, 19, 13, 57, PictureKind::Noise},      {"x4", 5, 4, 20, 16, PictureKind::Noise},
        {"quarter", 103, 9, 25, 2, PictureKind::Bands},
    };
    const struct
    {
        const char* what;
        ChecksumRunner run;
        // Some filters share hashes. At x1.5 the centres lie at thirds of a source step, so box,
        // Hamming and Blackman each find one sample in reach and copy it. In the odd enlargement,
        // 23 to 34 rows, row 17 falls halfway at 11.5: box and Hamming average the two neighbours
        // alike, while Blackman gives 0 and so has its own hash.
        uint64_t hashes[7];
    } kernels[] = {
        {"box byte",
         ScaleChecksum<CBoxFilter, CDataBYTE>,
         {0xd3b81ff7c3240ac9ull, 0x95d68d72f2bf522cull, 0xc2349c99db49f222ull, 0xe8a6834d05a1573dull,
          0x34b2adf61eca93bbull, 0x45d7c73de99ed59bull, 0xd41323a75b1ea971ull}},
        {"bilinear byte",
         ScaleChecksum<CBilinearFilter, CDataBYTE>,
         {0x600f0c1f368fbd79ull, 0x6140961ab2d4c3a5ull, 0xd38d6ee655e50728ull, 0xf2b8b4898ea69ad9ull,
          0x87092cfc714d9d9eull, 0x9e788b2d41f61c0dull, 0xb401ea2a20a24839ull}},
        {"hamming byte",
         ScaleChecksum<CHammingFilter, CDataBYTE>,
         {0xc7f067e13f35e5f8ull, 0x95d68d72f2bf522cull, 0x5fe421d7586deb72ull, 0xe8a6834d05a1573dull,
          0xab029dd0f46badcbull, 0x45d7c73de99ed59bull, 0xbf35ba4b1b3774dcull}},
        {"blackman byte",
         ScaleChecksum<CBlackmanFilter, CDataBYTE>,
         {0x1385aaaf4c9effafull, 0x95d68d72f2bf522cull, 0x80e8c5460be6bc14ull, 0xfcdbea8a0a4ee0bcull,
          0x286a00ae6469528bull, 0x74cfdf64ca5570c9ull, 0x55c6f3a028b9a515ull}},
        {"box rgb",
         ScaleChecksum<CBoxFilter, CDataRGB_UBYTE>,
         {0xecad4402fb70154bull, 0x2528181b892571f9ull, 0xf077916cdc7385bfull, 0xe13ef0230b8826daull,
          0xd96b9ddd5a468a2bull, 0x316899fd72c847e2ull, 0x8ae5c77d9c48e685ull}},
        {"bilinear rgb",
         ScaleChecksum<CBilinearFilter, CDataRGB_UBYTE>,
         {0x7fda8d38aeb76910ull, 0xda58df83aee36347ull, 0x29dd418aee833681ull, 0x82fbbc41e4872cf6ull,
          0xbb49c6c0d7d17da3ull, 0x464642eb2f7bc773ull, 0x613935ae35e4a8adull}},
        {"hamming rgb",
         ScaleChecksum<CHammingFilter, CDataRGB_UBYTE>,
         {0x322d4d0884ec9082ull, 0x2528181b892571f9ull, 0xa8778215eb6aa170ull, 0xe13ef0230b8826daull,
          0x7c4ab30499de59c5ull, 0x316899fd72c847e2ull, 0x588e40ddde59229eull}},
        {"blackman rgb",
         ScaleChecksum<CBlackmanFilter, CDataRGB_UBYTE>,
         {0xede76d61eccc81ffull, 0x2528181b892571f9ull, 0xf4ec49548a4ce8e6ull, 0x6e02b09f603401e4ull,
          0x531c97407540a5a9ull, 0x698badaafcab9ef3ull, 0x31013bd1c7d825bdull}},
        {"box rgba",
         ScaleChecksum<CBoxFilter, CDataRGBA_UBYTE>,
         {0x2cf303e75d12edd6ull, 0xca6cabc33f777251ull, 0xad427a1fdc4e4877ull, 0x0db3d6788c7f78feull,
          0x29a82917d1a280c6ull, 0x80cca48e612140e8ull, 0x33d76bce15ca46beull}},
        {"bilinear rgba",
         ScaleChecksum<CBilinearFilter, CDataRGBA_UBYTE>,
         {0x017d7f32cf3d8c9cull, 0x402cdc71a19663b1ull, 0xc4f3de943afc10a9ull, 0xd7a6ab64318bcb28ull,
          0x32aad82f0d7da98aull, 0x6803b6878465bc69ull, 0xeafe3005a99c18c5ull}},
        {"hamming rgba",
         ScaleChecksum<CHammingFilter, CDataRGBA_UBYTE>,
         {0x0c4a7a55b4b811a5ull, 0xca6cabc33f777251ull, 0xf904bec91d42d947ull, 0x0db3d6788c7f78feull,
          0x550af37cb823bc10ull, 0x80cca48e612140e8ull, 0x539d6ba766417d29ull}},
        {"blackman rgba",
         ScaleChecksum<CBlackmanFilter, CDataRGBA_UBYTE>,
         {0xaddb1174bd06e6daull, 0xca6cabc33f777251ull, 0x0ec39a058d5ad086ull, 0x300b9c56b2d70d9bull,
          0x2df4b28bce6f802eull, 0xc49ee19aea3c12a2ull, 0x1ea48a40e71d1be2ull}},
        {"bilinear float2",
         ScaleChecksum<CBilinearFilter, CDataFLOAT2>,
         {0xfd7e1177a58fc6d0ull, 0x9e760098c6a0fec5ull, 0x83fedef8c9e3d48bull, 0xb459e8adb5326913ull,
          0x9149bbb64c8c6938ull, 0x50306e0f69b995b3ull, 0x7469d616ad8c7e5eull}},
    };
    // One set of hashes serves each level visited, so the kernels have to agree bit for bit,
    // floats included.
    ForEachSimdLevel([&](SimdLevel level) {
        for (const auto& k : kernels)
            for (size_t i = 0; i < std::size(sizes); ++i) {
                const auto& g = sizes[i];
                EXPECT_EQ(k.run(g.sw, g.sh, g.dw, g.dh, g.kind), k.hashes[i])
                    << k.what << " " << g.what << " at level " << static_cast<int>(level);
            }
    });
}

// The row and column routines one sample at a time, with the plain
// contribution lists: what the kernels must reproduce.
template <class Filter, class Data>
Plane ReferenceScale(const Plane& src, UINT sw, UINT sh, UINT dw, UINT dh)
{
    // temp is dw wide but still sh high, because the row pass changes widths alone. It holds
    // bytes, so values are rounded between the passes, and swapping the passes could change the
    // result.
    C2PassScale<Filter, Data> scaler;
    Plane temp(static_cast<size_t>(dw) * sh * Data::kChannels);
    Plane dst(static_cast<size_t>(dw) * dh * Data::kChannels);
    // A contribution list serves one axis and goes back through ReleaseContributions after its
    // pass. The source sizes divide here and below, so neither may be zero.
    LineContributions* across = scaler.BuildContributions(dw, sw, static_cast<double>(dw) / sw);
    for (UINT y = 0; y < sh; ++y)
        scaler.FilterRow(src.data(), sw, temp.data(), dw, y, across);
    scaler.ReleaseContributions(across);
    LineContributions* down = scaler.BuildContributions(dh, sh, static_cast<double>(dh) / sh);
    for (UINT x = 0; x < dw; ++x)
        scaler.FilterColumn(temp.data(), dw, dst.data(), dw, dh, x, down);
    scaler.ReleaseContributions(down);
    return dst;
}

int KeepGoing(BYTE)
{
    return 1;
}

// Wide pictures go through several bands of rows; with a callback the passes
// run whole. Both give the reference bytes at every instruction-set level.
template <class Filter, class Data>
void ExpectReferenceBytes(UINT sw, UINT sh, UINT dw, UINT dh)
{
    // The seed mixes source width and destination height: the sizes below get different seeds, and
    // each picture is the same on the next run.
    const Plane src = TestPicture(static_cast<size_t>(sw) * sh * Data::kChannels, PictureKind::Noise, sw * 31 + dh);
    const Plane expected = ReferenceScale<Filter, Data>(src, sw, sh, dw, dh);
    ForEachSimdLevel([&](SimdLevel level) {
        const Plane banded = RunScale<Filter, Data>(src, sw, sh, dw, dh);
        EXPECT_EQ(banded, expected) << sw << "x" << sh << " to " << dw << "x" << dh << " at level "
                                    << static_cast<int>(level);
        Plane dst(static_cast<size_t>(dw) * dh * Data::kChannels);
        C2PassScale<Filter, Data> scaler(KeepGoing);
        scaler.Scale(src.data(), sw, sh, dst.data(), dw, dh);
        EXPECT_EQ(dst, expected) << "with a callback, level " << static_cast<int>(level);
    });
}

TEST(C2PassScale, KernelsMatchTheReferencePasses)
{
    ExpectReferenceBytes<CBilinearFilter, CDataRGBA_UBYTE>(2100, 61, 1050, 30);
    ExpectReferenceBytes<CBilinearFilter, CDataRGBA_UBYTE>(1400, 40, 2100, 61);
    ExpectReferenceBytes<CBilinearFilter, CDataRGB_UBYTE>(1401, 40, 2101, 61);
    // Narrower and taller at once. Doubling 57 rows puts the odd destination rows halfway between
    // two sources, where Blackman yields 0, as in the hand-computed 2 to 4 case, so the kernels
    // must reproduce those zero rows too.
    ExpectReferenceBytes<CBlackmanFilter, CDataRGBA_UBYTE>(1401, 57, 933, 114);
    ExpectReferenceBytes<CBoxFilter, CDataRGB_UBYTE>(2803, 45, 1401, 17);
    ExpectReferenceBytes<CHammingFilter, CDataRGB_UBYTE>(1500, 30, 2250, 45);
    ExpectReferenceBytes<CBilinearFilter, CDataBYTE>(4801, 90, 1200, 22);
    ExpectReferenceBytes<CBilinearFilter, CDataBYTE>(1203, 23, 4812, 93);
}

// Halving with the Blackman window weighs the outer taps a rounding error
// below zero: every destination byte is its centre tap's, and the plan says
// so with one tap of weight 1, which the kernels copy. Hamming's outer taps
// count and stay.
TEST(C2PassScale, NearCopiesArePlannedAsCopies)
{
    // At scale 0.5 destination i is centred on source 2i, and its neighbours 2i - 1 and 2i + 1 lie
    // at kernel distance 0.5. Blackman is about -1.4e-17 there, so the plan drops both; Hamming is
    // about 0.05, so it keeps them.
    PackedContributions blackman, hamming;
    C2PassScale<CBlackmanFilter, CDataRGBA_UBYTE>::BuildPackedContributions(960, 1920, 0.5, blackman);
    C2PassScale<CHammingFilter, CDataRGBA_UBYTE>::BuildPackedContributions(960, 1920, 0.5, hamming);
    for (int i = 0; i < 960; ++i) {
        ASSERT_EQ(blackman.count[i], 1) << i;
        EXPECT_EQ(blackman.first[i], 2 * i) << i;
        EXPECT_EQ(blackman.weights[blackman.offset[i]], 1.0) << i;
        // For i = 0 the left neighbour would be source -1, outside the picture, so three taps
        // cannot be expected. At the other end i = 959 reads 1917 to 1919, which all exist.
        if (i > 0) {
            EXPECT_EQ(hamming.count[i], 3) << i;
        }
    }
    // Zeros beside bytes, where a sum a hair below zero must still give 0.
    for (PictureKind kind : {PictureKind::Noise, PictureKind::Bands}) {
        const UINT sw = 1920, sh = 64;
        const Plane src = TestPicture(static_cast<size_t>(sw) * sh * 4, kind, 7);
        const Plane expected = ReferenceScale<CBlackmanFilter, CDataRGBA_UBYTE>(src, sw, sh, sw / 2, sh / 2);
        ForEachSimdLevel([&](SimdLevel level) {
            EXPECT_EQ((RunScale<CBlackmanFilter, CDataRGBA_UBYTE>(src, sw, sh, sw / 2, sh / 2)), expected)
                << "level " << static_cast<int>(level);
        });
        // Ties the reference itself to the source: destination pixel (x, y) equals source pixel
        // (2x, 2y) in all four channels. Otherwise kernels and reference could agree on a wrong
        // picture.
        for (UINT y = 0; y < sh / 2; ++y)
            for (UINT x = 0; x < sw / 2; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(expected[(static_cast<size_t>(y) * (sw / 2) + x) * 4 + c],
                              src[(static_cast<size_t>(2 * y) * sw + 2 * x) * 4 + c]);
    }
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
        // The largest case has 60 bytes, and steps of 37 modulo 256 repeat no value within them,
        // so a swapped pixel or channel shows up.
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
    // At 2/3 the weights are 1/3 and 2/3, which gives 2/3 for the first channel and -2/3 + 4/3 =
    // 2/3 for the second. At 4/3 source 0 is out of reach and source 1 comes through unchanged.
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
    // Hamming's window is still 0.08 at its edge, times sin(pi/2) / (pi/2) = 2/pi, about 0.051.
    // Just past the edge it drops to 0.
    EXPECT_NEAR(CHammingFilter().Evaluate(0.5), 0.08 * 2.0 / 3.141592653589793, 1e-15);
    EXPECT_EQ(CHammingFilter().Evaluate(0.51), 0.0);
    EXPECT_DOUBLE_EQ(CBlackmanFilter().Evaluate(0.0), 1.0);
    // The sign decides results elsewhere: a weight sum just below zero is not normalised and
    // yields 0, whereas a tiny positive lone weight would be scaled up to 1 and copy its sample.
    EXPECT_EQ(CBlackmanFilter().Evaluate(0.5), -1.3877787807814457e-17);
    EXPECT_EQ(CBlackmanFilter().Evaluate(0.6), 0.0);
}

TEST(C2PassScale, SpanOneOverTheWindowDropsItsFirstSample)
{
    C2PassScale<CBilinearFilter, CDataBYTE> scaler;
    LineContributions* contrib = scaler.BuildContributions(8, 4, 2.0);
    // Centre 1.5 with radius 1 spans 0.5 to 2.5, which rounds outwards to samples 0 to 3, four for
    // a window of three. Dropping sample 0 loses nothing, as it lies 1.5 away and weighs 0. The
    // weights are indexed from entry.first.
    ASSERT_EQ(contrib->windowSize, 3u);
    const SampleContribution& entry = contrib->entries[3]; // centre 1.5
    EXPECT_EQ(entry.first, 1);
    EXPECT_EQ(entry.last, 3);
    EXPECT_DOUBLE_EQ(entry.weights[0], 0.5);
    EXPECT_DOUBLE_EQ(entry.weights[1], 0.5);
    EXPECT_DOUBLE_EQ(entry.weights[2], 0.0);
    scaler.ReleaseContributions(contrib);
}

// Percentages in call order, and below them the index of the call to cancel at, where -1 matches
// no call. The callback receives a percentage and nothing else, so both are globals.
std::vector<int> g_progress;
int g_stopAt = -1;

int RecordProgress(BYTE percent)
{
    // The push comes first, so size - 1 is the index of the current call.
    g_progress.push_back(percent);
    return static_cast<int>(g_progress.size()) - 1 == g_stopAt ? 0 : 1;
}

TEST(C2PassScale, ProgressAndCancel)
{
    const Plane src = {1, 2, 3, 4, 5, 6, 7, 8}; // 4 x 2
    Plane dst(4, 0xEE);

    g_progress.clear();
    g_stopAt = -1;
    C2PassScale<CBilinearFilter, CDataBYTE> scaler(RecordProgress);
    EXPECT_EQ(scaler.Scale(src.data(), 4, 2, dst.data(), 2, 2), dst.data());
    // Two source rows and then two destination columns make four steps, each reported before its
    // work is done, so the list starts at 0 and has no closing 100.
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
    // The stop comes at the fourth call, before the second column, so dst[0] is written and dst[1]
    // keeps its fill. dst is not refilled here: this relies on the run cancelled above having left
    // it at 0xEE. The same scaler object can run again after a cancel.
    EXPECT_EQ(scaler.Scale(src.data(), 4, 2, dst.data(), 2, 2), nullptr);
    EXPECT_NE(dst[0], 0xEE);
    EXPECT_EQ(dst[1], 0xEE);
}

} // namespace

// Two taps of weights m / 1000 and 1 - m / 1000 put many exact sums on a
// rounding step (x.5): sums in floats must still give the double sums' bytes.
// Destination pixel x reads source pixels x / spread and the next: a spread
// of 2 enlarges, and the kernels then sum by a lane plan.
TEST(C2PassScale, SumsOnARoundingStepGiveTheDoubleBytes)
{
    constexpr UINT kSrcWidth = 64, kRows = 1000;
    UINT seed = 12345;
    // A linear congruential generator; the shift drops its lowest bits, which repeat with short
    // periods. Weights and pictures draw from one seed, so an extra draw changes all the data
    // after it.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    const auto twoTaps = [&next](int spread) {
        PackedContributions packed;
        // The bound keeps the second tap inside the source. Spread 1 gives 63 destination pixels
        // and spread 2 gives 126, the last of which reads sources 62 and 63.
        for (int x = 0; x / spread + 1 < static_cast<int>(kSrcWidth); ++x) {
            const double a = static_cast<double>(1 + next() % 999) / 1000.0;
            packed.first.push_back(x / spread);
            packed.count.push_back(2);
            // Taken before the pushes, so it points at this pixel's first weight. With two taps a
            // pixel it equals 2 * x, which the expected sums below use directly.
            packed.offset.push_back(static_cast<int>(packed.weights.size()));
            packed.weights.push_back(a);
            packed.weights.push_back(1.0 - a);
        }
        packed.floatWeights.resize(packed.weights.size());
        packed.slack.resize(packed.first.size());
        ResampleKernels::FloatWeights(packed.View(), packed.weights.size(), packed.floatWeights.data(),
                                      packed.slack.data());
        return packed;
    };
    for (int spread : {1, 2}) {
        PackedContributions packed = twoTaps(spread);
        for (int channels : {1, 3, 4}) {
            packed.PlanLanes(kSrcWidth, channels);
            EXPECT_EQ(spread == 2, !packed.lanes.Empty()) << channels << " channels, spread " << spread;
            const PackedWeights w = packed.View();
            Plane src(static_cast<size_t>(kSrcWidth) * kRows * channels);
            for (BYTE& b : src)
                b = static_cast<BYTE>(next());
            Plane expected(static_cast<size_t>(w.length) * kRows * channels);
            int onAStep = 0;
            for (UINT r = 0; r < kRows; ++r)
                for (int x = 0; x < w.length; ++x)
                    for (int c = 0; c < channels; ++c) {
                        const BYTE* p = &src[(static_cast<size_t>(r) * kSrcWidth + w.first[x]) * channels + c];
                        const double sum = static_cast<double>(p[0]) * w.weights[2 * x] +
                                           static_cast<double>(p[channels]) * w.weights[2 * x + 1];
                        // With m = 500 and bytes 3 and 4 the sum is 3.5, and adding 0.5 gives 4.0;
                        // a float sum a hair lower would truncate to 3. Such sums may land on
                        // either side of the integer, so fractions near 0 and near 1 both count.
                        const double frac = sum + 0.5 - std::floor(sum + 0.5);
                        onAStep += frac < 1e-9 || frac > 1.0 - 1e-9;
                        expected[(static_cast<size_t>(r) * w.length + x) * channels + c] =
                            static_cast<BYTE>(static_cast<int>(sum + 0.5));
                    }
            // Exact sums are multiples of 0.001, so roughly one in a thousand falls on a step, and
            // the smallest round has 63000 sums. With too few, the comparison below would prove
            // little.
            EXPECT_GT(onAStep, 50) << channels;
            ForEachSimdLevel([&](SimdLevel level) {
                // Row counts that leave one to three rows of a group of four.
                for (UINT rows : {kRows, kRows - 1, kRows - 3}) {
                    // 999 rows leave three over and 997 leave one. Rows do not depend on each
                    // other, so the start of expected serves each count, and the 0xEE tail shows
                    // whether a kernel wrote past the rows asked for.
                    Plane dst(expected.size(), 0xEE);
                    std::vector<BYTE> scratch(ResampleKernels::RowsScratch(kSrcWidth, w.length));
                    ResampleKernels::Rows(src.data(), kSrcWidth, dst.data(), rows, channels, w, scratch.data());
                    const size_t kept = static_cast<size_t>(rows) * w.length * channels;
                    EXPECT_TRUE(std::equal(dst.begin(), dst.begin() + kept, expected.begin()))
                        << channels << " channels, spread " << spread << ", " << rows << " rows at level "
                        << static_cast<int>(level);
                    EXPECT_TRUE(std::all_of(dst.begin() + kept, dst.end(), [](BYTE b) { return b == 0xEE; }));
                }
            });
        }
    }
    // The generator has moved on, so these weights are new. 64 source rows give 63 destination
    // rows, which keeps y + 1 within the source.
    const PackedContributions packed = twoTaps(1);
    const PackedWeights w = packed.View();
    // The same weights down columns: destination row y from source rows y, y + 1.
    constexpr size_t kColumns = 4000;
    Plane src(static_cast<size_t>(kSrcWidth) * kColumns);
    for (BYTE& b : src)
        b = static_cast<BYTE>(next());
    Plane expected(static_cast<size_t>(w.length) * kColumns);
    for (int y = 0; y < w.length; ++y)
        for (size_t c = 0; c < kColumns; ++c) {
            const double sum = static_cast<double>(src[y * kColumns + c]) * w.weights[2 * y] +
                               static_cast<double>(src[(y + 1) * kColumns + c]) * w.weights[2 * y + 1];
            expected[y * kColumns + c] = static_cast<BYTE>(static_cast<int>(sum + 0.5));
        }
    ForEachSimdLevel([&](SimdLevel level) {
        Plane dst(expected.size(), 0xEE);
        ResampleKernels::Columns(src.data(), kColumns, dst.data(), kColumns, 0, kColumns, w);
        EXPECT_EQ(dst, expected) << "columns at level " << static_cast<int>(level);
    });
}
