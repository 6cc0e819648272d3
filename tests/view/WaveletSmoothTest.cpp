#include <gtest/gtest.h>

#include <vector>

#include "view/CZelkoraView.h"

namespace {

struct Size
{
    int width;
    int height;
};

// A picture of bytesPerPixel bytes a pixel, every byte from a function of
// the pixel index and the byte.
std::vector<BYTE> Picture(Size size, int bytesPerPixel, BYTE (*value)(int pixel, int channel))
{
    std::vector<BYTE> bytes(static_cast<size_t>(size.width) * size.height * bytesPerPixel);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = value(static_cast<int>(i / bytesPerPixel), static_cast<int>(i % bytesPerPixel));
    return bytes;
}

BYTE Uniform(int, int channel)
{
    const BYTE values[] = {3, 200, 255, 17};
    return values[channel];
}

TEST(WaveletSmooth, NoThresholdChangesNothing)
{
    auto noisy = [](int pixel, int channel) { return static_cast<BYTE>((pixel * 37 + channel * 11) % 256); };
    for (const double threshold : {0.0, -5.0}) {
        std::vector<BYTE> bytes = Picture({20, 20}, 3, noisy);
        const std::vector<BYTE> before = bytes;
        EXPECT_FALSE(CZelkoraView::WaveletSmooth(bytes.data(), 20, 20, threshold, 3));
        EXPECT_EQ(before, bytes);
    }
    EXPECT_FALSE(CZelkoraView::WaveletSmooth(nullptr, 20, 20, 100, 3));
}

// A picture too large for memory (beyond the address space, so that its
// allocation fails at once) is left as it is.
TEST(WaveletSmooth, APictureTooLargeForMemoryStaysAsItIs)
{
    BYTE pixel[3] = {1, 2, 3};
    BOOL smoothed = TRUE;
    EXPECT_NO_THROW(smoothed = CZelkoraView::WaveletSmooth(pixel, 1 << 24, 1 << 24, 100, 3));
    EXPECT_FALSE(smoothed);
    EXPECT_EQ(3, pixel[2]);
}

// Every detail of a flat picture is 0: the values come back, whatever the
// shape of the picture (lines shorter than the largest hole among them).
TEST(WaveletSmooth, UniformPictureComesBackUnchanged)
{
    const Size sizes[] = {{1, 1}, {1, 1000}, {1000, 1}, {16, 16}, {2, 3}, {40, 30}};
    for (const Size size : sizes)
        for (const int bytesPerPixel : {3, 4}) {
            std::vector<BYTE> bytes = Picture(size, bytesPerPixel, Uniform);
            const std::vector<BYTE> before = bytes;
            EXPECT_TRUE(CZelkoraView::WaveletSmooth(bytes.data(), size.width, size.height, 100, bytesPerPixel));
            EXPECT_EQ(before, bytes) << size.width << " x " << size.height << ", " << bytesPerPixel;
        }
    // Every value of a byte survives the root and the square.
    for (int value = 0; value < 256; ++value) {
        std::vector<BYTE> flat(5 * 5 * 3, static_cast<BYTE>(value));
        CZelkoraView::WaveletSmooth(flat.data(), 5, 5, 50, 3);
        EXPECT_EQ(std::vector<BYTE>(5 * 5 * 3, static_cast<BYTE>(value)), flat) << value;
    }
}

TEST(WaveletSmooth, SmoothsNoiseAndLeavesTheFourthByte)
{
    // Grey 128 with a fine +-6 pattern; byte 3 is an alpha to keep.
    auto noisy = [](int pixel, int channel) -> BYTE {
        if (channel == 3)
            return static_cast<BYTE>(pixel % 251);
        return static_cast<BYTE>(((pixel * 7919) % 13) % 2 ? 134 : 122);
    };
    const Size size{32, 24};
    std::vector<BYTE> bytes = Picture(size, 4, noisy);
    const std::vector<BYTE> before = bytes;
    ASSERT_TRUE(CZelkoraView::WaveletSmooth(bytes.data(), size.width, size.height, 100, 4));
    auto spread = [](const std::vector<BYTE>& b) {
        long sum = 0;
        for (size_t i = 0; i < b.size(); i += 4)
            sum += (b[i] - 128) * (b[i] - 128);
        return sum;
    };
    EXPECT_LT(spread(bytes) * 4, spread(before));
    for (size_t i = 3; i < bytes.size(); i += 4)
        ASSERT_EQ(before[i], bytes[i]);
}

TEST(WaveletSmooth, AtrousLineMirrorsAndClampsTheHole)
{
    struct Case
    {
        std::vector<float> in;
        int stride;
        int hole;
        std::vector<float> out;
    };
    const Case cases[] = {
        {{0, 4, 8, 4, 0}, 1, 1, {2, 4, 6, 4, 2}},
        {{0, 4, 8, 4, 0}, 1, 2, {4, 4, 4, 4, 4}},
        // Holes longer than the line take the longest it holds.
        {{1, 2, 3}, 1, 16, {2, 2, 2}},
        {{5}, 1, 16, {5}},
        // Samples stride apart: the others are not read.
        {{0, 99, 4, 99, 8}, 2, 1, {2, 4, 6}},
    };
    for (const Case& c : cases) {
        std::vector<float> out(c.out.size(), -1.0f);
        CZelkoraView::AtrousLine(out.data(), c.in.data(), c.stride, static_cast<int>(c.out.size()), c.hole);
        EXPECT_EQ(c.out, out) << "hole " << c.hole << ", length " << c.out.size();
    }
}

} // namespace
