// Animated GIF: frame count and the composed frames with their delays.
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// A GIF of two 4 x 2 frames: all index 1 (delay 10), then the left half index 2 over the
// first with index 0 transparent (delay 20).
std::vector<BYTE> TwoFrames()
{
    RGBQUAD palette[4] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}};
    const BYTE first[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    const BYTE second[8] = {2, 2, 0, 0, 2, 2, 0, 0};
    auto single = [&](const BYTE* p) {
        return WriteToMemory([&](HISDEST d) { return _is6_WriteGIF(d, p, 4, 2, 4, 0, -1, 2, palette); });
    };
    const std::vector<BYTE> a = single(first), b = single(second);
    const size_t head = 13 + 3 * 4;
    std::vector<BYTE> gif(a.begin(), a.begin() + head);
    gif[3] = '8';
    gif[4] = '9';
    const BYTE gce1[8] = {0x21, 0xF9, 4, 0, 10, 0, 0, 0};
    const BYTE gce2[8] = {0x21, 0xF9, 4, 1, 20, 0, 0, 0};
    gif.insert(gif.end(), gce1, gce1 + 8);
    gif.insert(gif.end(), a.begin() + head, a.end() - 1);
    gif.insert(gif.end(), gce2, gce2 + 8);
    gif.insert(gif.end(), b.begin() + head, b.end() - 1);
    gif.push_back(0x3B);
    return gif;
}

} // namespace

TEST(AnimatedGif, FramesComposeWithTheirDelays)
{
    const std::vector<BYTE> gif = TwoFrames();
    // The import reads all frames, then asks for the count on the same source.
    UINT32 frames = 0;
    const UINT32 count =
        FromMemory(gif, [&](HISSRC s) { return _is6_ReadMultiFrameGIF(s, &frames) ? _is6_GetGIFFrameCount(s) : 0u; });
    EXPECT_EQ(2u, frames);
    EXPECT_EQ(2u, count);

    HISSRC source = _is6_OpenMemorySource(gif.data(), static_cast<UINT32>(gif.size()));
    UINT32 w = 0, h = 0;
    HISGIFRENDER render = _is6_AnimatedGIFRenderInit(source, &w, &h, 0);
    _is6_CloseSource(source);
    ASSERT_NE(nullptr, render);
    ASSERT_EQ(4u, w);
    ASSERT_EQ(2u, h);
    std::vector<BYTE> rgba(4 * 2 * 4);
    UINT32 delay = 0;
    ASSERT_TRUE(_is6_AnimatedGIFRenderNextFrame(render, rgba.data(), &delay, 0));
    EXPECT_EQ(10u, delay);
    const BYTE red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    EXPECT_EQ(0, memcmp(&rgba[0], red, 4));
    ASSERT_TRUE(_is6_AnimatedGIFRenderNextFrame(render, rgba.data(), &delay, 0));
    EXPECT_EQ(20u, delay);
    EXPECT_EQ(0, memcmp(&rgba[0], blue, 4));
    EXPECT_EQ(0, memcmp(&rgba[3 * 4], red, 4)); // transparent: the first frame shows through
    EXPECT_FALSE(_is6_AnimatedGIFRenderNextFrame(render, rgba.data(), &delay, 0));
    _is6_DestroyAnimatedGIFRender(render);

    // The single-image reader gives the first frame.
    RGBQUAD palette[256];
    const std::vector<BYTE> first =
        TakeBlock(FromMemory(gif, [&](HISSRC s) { return _is6_ReadGIF(s, &w, &h, palette, 0); }));
    ASSERT_EQ(8u, first.size());
    EXPECT_EQ(1, first[5]);
    UINT32 bits = 0;
    ASSERT_TRUE(FromMemory(gif, [&](HISSRC s) { return _is6_GetGIFDims(s, nullptr, nullptr, &bits); }));
    EXPECT_EQ(2u, bits);
}

// The first image's transparent entry, and the screen around a smaller first
// image, which is that entry too.
TEST(AnimatedGif, TheFirstImagesTransparentEntryAlsoFillsTheScreenAroundIt)
{
    RGBQUAD palette[4] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}};
    const BYTE pixels[8] = {1, 1, 3, 3, 1, 1, 3, 3};
    std::vector<BYTE> gif =
        WriteToMemory([&](HISDEST d) { return _is6_WriteGIF(d, pixels, 4, 2, 4, 0, 2, 2, palette); });
    gif[6] = 6; // a screen two columns wider than the image
    EXPECT_EQ(2, FromMemory(gif, [](HISSRC s) { return _is6_GetGIFTransparentIndex(s); }));
    UINT32 w = 0, h = 0;
    RGBQUAD read[256];
    const std::vector<BYTE> first =
        TakeBlock(FromMemory(gif, [&](HISSRC s) { return _is6_ReadGIF(s, &w, &h, read, 0); }));
    ASSERT_EQ(6u, w);
    ASSERT_EQ(12u, first.size());
    EXPECT_EQ((std::vector<BYTE>{1, 1, 3, 3, 2, 2}), std::vector<BYTE>(first.begin(), first.begin() + 6));

    EXPECT_EQ(-1, FromMemory(TwoFrames(), [](HISSRC s) { return _is6_GetGIFTransparentIndex(s); }));
}

TEST(AnimatedGif, TruncatedAnimationFails)
{
    std::vector<BYTE> gif = TwoFrames();
    gif.resize(gif.size() - 6);
    EXPECT_FALSE(FromMemory(gif, [&](HISSRC s) { return _is6_ReadMultiFrameGIF(s, nullptr); }));
    EXPECT_EQ(IS_ERR_BADGIF, _is6_GetLastError());
}
