#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "imaging/CPictureStream.h"

namespace {

// Pixels of three kinds: photo-like (smooth colour under noise), flat runs
// (a few colours in long stretches) and random bytes (which deflate can only
// store).
enum class Content { Photo, Flat, Random };

std::vector<BYTE> MakePixels(Content content, std::size_t bytes, uint32_t seed = 7)
{
    std::vector<BYTE> pixels(bytes);
    uint32_t x = seed;
    auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return x;
    };
    uint32_t color = next();
    for (std::size_t i = 0; i < bytes; ++i) {
        switch (content) {
        case Content::Photo: {
            const int smooth = static_cast<int>(128 + 100 * std::sin(static_cast<double>(i) / 5000.0));
            pixels[i] = static_cast<BYTE>(i % 4 == 3 ? 255 : smooth + static_cast<int>((next() >> 24) % 17) - 8);
            break;
        }
        case Content::Flat:
            if (i % 4 == 0 && next() % 9000 == 0)
                color = next();
            pixels[i] = static_cast<BYTE>(color >> (8 * (i % 4)));
            break;
        case Content::Random:
            pixels[i] = static_cast<BYTE>(next() >> 24);
            break;
        }
    }
    return pixels;
}

// What zlib's uncompress, the reader of every earlier build, makes of a
// stream: its bytes, and whether it read them whole.
std::vector<BYTE> Uncompressed(const std::vector<BYTE>& stream, std::size_t bytes, bool& ok)
{
    std::vector<BYTE> out(bytes + 1);
    uLongf produced = static_cast<uLongf>(out.size());
    ok = uncompress(out.data(), &produced, stream.data(), static_cast<uLong>(stream.size())) == Z_OK;
    out.resize(produced);
    return out;
}

// Whether zlib's inflate reads the stream as one stream that ends exactly at
// its last byte.
bool IsOneWholeStream(const std::vector<BYTE>& stream, std::size_t bytes)
{
    std::vector<BYTE> out(bytes + 16);
    z_stream z{};
    inflateInit(&z);
    z.next_in = const_cast<BYTE*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0 && z.total_out == bytes;
    inflateEnd(&z);
    return whole;
}

std::vector<BYTE> ZlibCompressed(const std::vector<BYTE>& pixels)
{
    std::vector<BYTE> out(compressBound(static_cast<uLong>(pixels.size())));
    uLongf length = static_cast<uLongf>(out.size());
    compress(out.data(), &length, pixels.data(), static_cast<uLong>(pixels.size()));
    out.resize(length);
    return out;
}

const char* Name(Content content)
{
    return content == Content::Photo ? "photo" : (content == Content::Flat ? "flat" : "random");
}

} // namespace

TEST(CPictureStream, BandsCoverThePictureTheLastTakingTheRest)
{
    struct Case
    {
        std::size_t bytes;
        std::size_t band;
        int count;
        std::size_t lastStart;
    };
    const Case cases[] = {
        {0, 100, 1, 0},     {99, 100, 1, 0},    {199, 100, 1, 0},     {200, 100, 2, 100},
        {299, 100, 2, 100}, {300, 100, 3, 200}, {1000, 100, 10, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ASSERT_EQ(c.count, CPictureStream::BandCount(c.bytes, c.band));
        EXPECT_EQ(c.lastStart, CPictureStream::BandStart(c.bytes, c.count - 1, c.band));
        EXPECT_EQ(c.bytes, CPictureStream::BandEnd(c.bytes, c.count - 1, c.band));
        for (int i = 0; i + 1 < c.count; ++i)
            EXPECT_EQ(CPictureStream::BandStart(c.bytes, i + 1, c.band), CPictureStream::BandEnd(c.bytes, i, c.band));
    }
    // A picture under two bands of the program's size packs whole: 4 million pixels.
    EXPECT_EQ(1, CPictureStream::BandCount(2 * CPictureStream::kBandBytes - 4));
    EXPECT_EQ(2, CPictureStream::BandCount(2 * CPictureStream::kBandBytes));
}

// Every stream written, whole or joined from bands, is one zlib stream that
// zlib's uncompress reads back to the pixels, as an earlier build reads it.
TEST(CPictureStream, PackedStreamsReadInZlibAsOneStream)
{
    struct Case
    {
        std::size_t bytes;
        std::size_t band;
    };
    // Many small bands meet every way a band's last block can end within its
    // last byte; the program's own band size is met once.
    const Case cases[] = {{0, 4096},         {4, 4096},
                          {4096, 4096},      {8192, 4096},
                          {300000, 4096},    {300000, 65536},
                          {1234567, 100000}, {2 * CPictureStream::kBandBytes + 4444, CPictureStream::kBandBytes}};
    for (const Content content : {Content::Photo, Content::Flat, Content::Random}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << Name(content) << " " << c.bytes << " in bands of " << c.band);
            const std::vector<BYTE> pixels = MakePixels(content, c.bytes);
            const std::vector<BYTE> stream = CPictureStream::Pack(pixels.data(), pixels.size(), c.band);
            ASSERT_FALSE(stream.empty());
            bool ok = false;
            EXPECT_EQ(pixels, Uncompressed(stream, c.bytes, ok));
            EXPECT_TRUE(ok);
            EXPECT_TRUE(IsOneWholeStream(stream, c.bytes));
            ASSERT_GE(stream.size(), 2u);
            EXPECT_EQ(0x78, stream[0]);
            EXPECT_EQ(0x9C, stream[1]);

            std::vector<BYTE> back(c.bytes + 1, 0xAB);
            EXPECT_TRUE(CPictureStream::Unpack(stream.data(), stream.size(), back.data(), c.bytes));
            back.resize(c.bytes);
            EXPECT_EQ(pixels, back);
        }
    }
}

// What earlier builds wrote (zlib's compress at its default level) reads back.
TEST(CPictureStream, ReadsWhatZlibWrote)
{
    for (const Content content : {Content::Photo, Content::Flat, Content::Random}) {
        SCOPED_TRACE(Name(content));
        const std::vector<BYTE> pixels = MakePixels(content, 700001);
        const std::vector<BYTE> stream = ZlibCompressed(pixels);
        std::vector<BYTE> back(pixels.size());
        EXPECT_TRUE(CPictureStream::Unpack(stream.data(), stream.size(), back.data(), back.size()));
        EXPECT_EQ(pixels, back);
    }
}

// The stream is no larger than zlib's compress makes it, bands and all,
// within 5 % (and, where a picture packs to next to nothing, a few hundred
// bytes a band).
TEST(CPictureStream, PacksAsSmallAsZlib)
{
    for (const Content content : {Content::Photo, Content::Flat}) {
        SCOPED_TRACE(Name(content));
        const std::vector<BYTE> pixels = MakePixels(content, 3000000);
        const double zlib = static_cast<double>(ZlibCompressed(pixels).size());
        for (const std::size_t band : {CPictureStream::kBandBytes, std::size_t{1000000}}) {
            const std::vector<BYTE> stream = CPictureStream::Pack(pixels.data(), pixels.size(), band);
            const int bands = CPictureStream::BandCount(pixels.size(), band);
            EXPECT_LE(static_cast<double>(stream.size()), zlib * 1.05 + 300.0 * bands) << band;
        }
    }
}

// A damaged stream reads as zlib reads it: the pixels before the damage, zero
// after it, and a failure.
TEST(CPictureStream, DamagedStreamsReadAsZlibReadsThem)
{
    const std::vector<BYTE> pixels = MakePixels(Content::Flat, 200000);
    const std::vector<BYTE> stream = ZlibCompressed(pixels);
    struct Case
    {
        const char* name;
        std::vector<BYTE> data;
        std::size_t bytes;
    };
    std::vector<BYTE> badAdler = stream;
    badAdler.back() ^= 1;
    const Case cases[] = {
        {"cut short", std::vector<BYTE>(stream.begin(), stream.begin() + stream.size() / 2), pixels.size()},
        {"wrong check value", badAdler, pixels.size()},
        {"longer than the picture", stream, pixels.size() - 100},
        {"shorter than the picture", stream, pixels.size() + 100},
        {"not a stream", std::vector<BYTE>(64, 0x55), pixels.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> zlib(c.bytes, 0);
        uLongf produced = static_cast<uLongf>(c.bytes);
        uncompress(zlib.data(), &produced, c.data.data(), static_cast<uLong>(c.data.size()));
        std::vector<BYTE> ours(c.bytes, 0xEE);
        EXPECT_FALSE(CPictureStream::Unpack(c.data.data(), c.data.size(), ours.data(), ours.size()));
        EXPECT_EQ(zlib, ours);
    }
}
