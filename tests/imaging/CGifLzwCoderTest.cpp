/*
 * Checks a GIF LZW coder by decoding its output with a separate test decoder that also reports the
 * codes, their widths and the sub-block sizes. The coder itself writes just the sub-blocks, so the
 * tests put the minimum code size 8 in front and the terminator 0 behind. Both outputs, a file and
 * a byte vector, must yield the same stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "imaging/CGifLzwCoder.h"
#include "tests/imaging/GifLzwDecoder.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

// Codes the indices as the GIF writers do: minimum code size 8, the
// sub-blocks, the terminator.
std::vector<BYTE> Code(const std::vector<BYTE>& indices, int width, int height)
{
    ScratchFolder folder;
    const CString path = folder.File(L"lzw.bin");
    FILE* file = _wfopen(path, L"wb");
    // A failed ASSERT returns without a value, which does not compile in a function returning a
    // vector, hence EXPECT and a separate return.
    EXPECT_NE(nullptr, file);
    if (file == nullptr)
        return {};
    std::fputc(8, file);
    CGifLzwCoder coder;
    coder.Compress(file, indices.data(), indices.size(), width, height, 9);
    std::fputc(0, file);
    // Closing flushes the buffered bytes, so it has to come before the file is read back.
    std::fclose(file);
    return ReadFileBytes(path);
}

std::vector<BYTE> Noise(size_t count, DWORD seed)
{
    std::vector<BYTE> v(count);
    for (BYTE& b : v) {
        seed = seed * 1103515245 + 12345;
        b = static_cast<BYTE>(seed >> 16);
    }
    return v;
}

// Noise seldom repeats a pair, so almost each code adds a table entry. Codes of 12 bits end at
// 4095 and the first free one is 258, so 16000 pixels fill the table more than once.
TEST(CGifLzwCoderTest, NoiseGrowsTheCodeTo12BitsAndClearsTheTable)
{
    const int width = 160, height = 100;
    const std::vector<BYTE> indices = Noise(width * height, 7);
    const std::vector<BYTE> data = Code(indices, width, height);
    const GifLzwDecoded d = DecodeGifLzw(data, 0);

    ASSERT_TRUE(d.valid);
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(data.size(), d.next);
    EXPECT_EQ(indices, d.indices);

    ASSERT_FALSE(d.codes.empty());
    EXPECT_EQ(256, d.codes.front());
    EXPECT_EQ(9, d.widths.front());
    EXPECT_EQ(257, d.codes.back());
    EXPECT_EQ(12, *std::max_element(d.widths.begin(), d.widths.end()));
    // A clear code inside the data, with the width back at 9 after it.
    size_t clears = 0;
    // Starts at 1 to pass over the opening clear code and stops one short of the end so that
    // widths[i + 1] exists.
    for (size_t i = 1; i + 1 < d.codes.size(); ++i) {
        if (d.codes[i] == 256) {
            ++clears;
            EXPECT_EQ(12, d.widths[i]);
            EXPECT_EQ(9, d.widths[i + 1]);
        }
    }
    EXPECT_GE(clears, 1u);

    // Sub-blocks of 254 bytes, the last holding the rest.
    ASSERT_GE(d.blockSizes.size(), 2u);
    for (size_t i = 0; i + 1 < d.blockSizes.size(); ++i)
        EXPECT_EQ(254, d.blockSizes[i]);
    EXPECT_GE(d.blockSizes.back(), 1);
    EXPECT_LE(d.blockSizes.back(), 254);
}

// Width x height decides how many indices are coded, not the length of the input.
TEST(CGifLzwCoderTest, SmallPicturesDecodeToTheirIndices)
{
    struct Case
    {
        int width, height;
        std::vector<BYTE> indices;
        std::vector<BYTE> expected;
    };
    const std::vector<Case> cases = {
        {1, 1, {5}, {5}},
        {4, 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {3, 2, {1, 2, 1, 2, 1, 2}, {1, 2, 1, 2, 1, 2}},
        // Indices past the pixels given are coded as 255.
        {3, 1, {9}, {9, 255, 255}},
    };
    for (const Case& c : cases) {
        const GifLzwDecoded d = DecodeGifLzw(Code(c.indices, c.width, c.height), 0);
        EXPECT_TRUE(d.valid && d.ended);
        EXPECT_EQ(c.expected, d.indices) << c.width << " x " << c.height;
        EXPECT_EQ(1u, d.blockSizes.size());
    }
    // A single pixel: clear, the index, end.
    EXPECT_EQ((std::vector<int>{256, 5, 257}), DecodeGifLzw(Code({5}, 1, 1), 0).codes);
}

// The 8 and the 0 come from the helper, so the coder added nothing, not even an end code.
TEST(CGifLzwCoderTest, AnEmptyPictureWritesNothing)
{
    EXPECT_EQ((std::vector<BYTE>{8, 0}), Code({}, 0, 5));
    std::vector<BYTE> buffer;
    CGifLzwCoder().Compress(buffer, nullptr, 0, 0, 5, 9);
    EXPECT_TRUE(buffer.empty());
}

TEST(CGifLzwCoderTest, ABufferGetsTheBytesAFileGets)
{
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{160, 100}, std::pair{7, 3}}) {
        const std::vector<BYTE> indices = Noise(static_cast<size_t>(width * height), 11);
        // The coder appends, so the leading 8 must survive.
        std::vector<BYTE> buffer = {8};
        CGifLzwCoder coder; // one coder for both: nothing carries over
        coder.Compress(buffer, indices.data(), indices.size(), width, height, 9);
        buffer.push_back(0);
        EXPECT_EQ(Code(indices, width, height), buffer) << width << " x " << height;
        // A second run on the used coder shows that its table and bit buffer start afresh.
        std::vector<BYTE> again = {8};
        coder.Compress(again, indices.data(), indices.size(), width, height, 9);
        again.push_back(0);
        EXPECT_EQ(buffer, again);
    }
}

} // namespace
