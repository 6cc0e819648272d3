#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "imaging/CPackedPictures.h"

namespace {

std::vector<BYTE> Picture(size_t bytes, BYTE seed)
{
    std::vector<BYTE> pixels(bytes);
    for (size_t i = 0; i < bytes; ++i)
        pixels[i] = static_cast<BYTE>((i / 64) * seed + i % 7);
    return pixels;
}

// Whether zlib's uncompress reads the stream back to the pixels.
bool ReadsBackTo(const CPackedPictures::Stream& stream, const std::vector<BYTE>& pixels)
{
    if (stream == nullptr)
        return false;
    std::vector<BYTE> back(pixels.size());
    uLongf produced = static_cast<uLongf>(back.size());
    return uncompress(back.data(), &produced, stream->data(), static_cast<uLong>(stream->size())) == Z_OK &&
           produced == back.size() && back == pixels;
}

} // namespace

TEST(CPackedPictures, PacksWithoutAnObjectToKeepThem)
{
    const std::vector<BYTE> pixels = Picture(100000, 3);
    EXPECT_TRUE(ReadsBackTo(CPackedPictures::Packed(pixels.data(), pixels.size()), pixels));
    EXPECT_EQ(nullptr, CPackedPictures::Packed(pixels.data(), 0));
}

// A save writes each picture twice: the second record takes the stream kept.
TEST(CPackedPictures, UnchangedPicturesPackOnce)
{
    const std::vector<BYTE> a = Picture(300000, 5);
    const std::vector<BYTE> b = Picture(200000, 9);
    CPackedPictures packing;
    const CPackedPictures::Stream first = CPackedPictures::Packed(a.data(), a.size());
    CPackedPictures::Packed(b.data(), b.size());
    const CPackedPictures::Stream again = CPackedPictures::Packed(a.data(), a.size());
    EXPECT_EQ(first, again);
    EXPECT_EQ(2, packing.PackedCount());
    EXPECT_TRUE(ReadsBackTo(again, a));
    // The same address with another length is another picture.
    EXPECT_TRUE(ReadsBackTo(CPackedPictures::Packed(a.data(), 1000), std::vector<BYTE>(a.begin(), a.begin() + 1000)));
    EXPECT_EQ(3, packing.PackedCount());
}

// Pixels changed at the same address (a picture changed in place, or a new
// one made where an old one was) are packed again.
TEST(CPackedPictures, ChangedPixelsPackAgain)
{
    std::vector<BYTE> pixels = Picture(250000, 7);
    CPackedPictures packing;
    CPackedPictures::Packed(pixels.data(), pixels.size());
    for (const size_t changed : {size_t{0}, size_t{124999}, size_t{249999}}) {
        SCOPED_TRACE(changed);
        pixels[changed] ^= 0x40;
        EXPECT_TRUE(ReadsBackTo(CPackedPictures::Packed(pixels.data(), pixels.size()), pixels));
    }
    EXPECT_EQ(4, packing.PackedCount());
}

TEST(CPackedPictures, PicturesPackedAheadAreTakenWhenWritten)
{
    const std::vector<BYTE> a = Picture(400000, 2);
    const std::vector<BYTE> b = Picture(100, 4);
    CPackedPictures packing;
    packing.PackAhead(a.data(), a.size());
    packing.PackAhead(b.data(), b.size());
    packing.PackAhead(a.data(), a.size());
    EXPECT_EQ(2, packing.PackedCount());
    EXPECT_TRUE(ReadsBackTo(CPackedPictures::Packed(b.data(), b.size()), b));
    EXPECT_TRUE(ReadsBackTo(CPackedPictures::Packed(a.data(), a.size()), a));
    EXPECT_EQ(2, packing.PackedCount());
    packing.Settle();
}

// The innermost object on the thread keeps the streams; the outer one's are
// its own again once the inner one ends.
TEST(CPackedPictures, TheInnermostObjectKeeps)
{
    const std::vector<BYTE> pixels = Picture(50000, 6);
    CPackedPictures outer;
    CPackedPictures::Packed(pixels.data(), pixels.size());
    {
        CPackedPictures inner;
        CPackedPictures::Packed(pixels.data(), pixels.size());
        EXPECT_EQ(1, inner.PackedCount());
    }
    CPackedPictures::Packed(pixels.data(), pixels.size());
    EXPECT_EQ(1, outer.PackedCount());
}
