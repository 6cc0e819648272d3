#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "imaging/CPictureSource.h"
#include "imaging/CPictureStream.h"

namespace {

std::vector<BYTE> Pattern(std::size_t bytes, uint32_t seed)
{
    std::vector<BYTE> pixels(bytes);
    uint32_t x = seed;
    for (std::size_t i = 0; i < bytes; ++i) {
        x = x * 1664525u + 1013904223u;
        pixels[i] = static_cast<BYTE>(i / 3000 + (x >> 29));
    }
    return pixels;
}

} // namespace

// A source stands for the pixels its stream gave, and for no others: a change
// anywhere (in any band of a picture checked in several, or two bytes that
// trade places) is found, as is another size.
TEST(CPictureSource, DescribesOnlyThePixelsItGave)
{
    // Three check bands and a part of one.
    const std::size_t bytes = CPictureSource::kCheckBytes * 3 + 4 * 1001;
    const std::vector<BYTE> original = Pattern(bytes, 5);
    CPictureSource source(CPictureStream::Pack(original.data(), bytes), bytes);
    std::vector<BYTE> pixels(bytes, 0xEE);
    ASSERT_TRUE(source.UnpackFirst(pixels.data()));
    ASSERT_EQ(original, pixels);
    EXPECT_TRUE(source.Describes(pixels.data(), bytes));
    EXPECT_FALSE(source.Describes(pixels.data(), bytes - 4));

    struct Change
    {
        const char* name;
        std::size_t at;
        bool swap; // with the byte after it, else one bit flipped
    };
    const Change changes[] = {{"first byte", 0, false},
                              {"last byte of the first band", CPictureSource::kCheckBytes - 1, false},
                              {"third band", CPictureSource::kCheckBytes * 2 + 77, false},
                              {"last byte", bytes - 1, false},
                              {"two bytes traded", CPictureSource::kCheckBytes + 5000, true}};
    for (const Change& c : changes) {
        std::vector<BYTE> changed = original;
        if (c.swap) {
            ASSERT_NE(changed[c.at], changed[c.at + 1]) << c.name;
            std::swap(changed[c.at], changed[c.at + 1]);
        } else {
            changed[c.at] ^= 0x10;
        }
        EXPECT_FALSE(source.Describes(changed.data(), bytes)) << c.name;
    }

    // Unpacked again it gives the same pixels, which it describes.
    std::vector<BYTE> again(bytes, 0);
    EXPECT_TRUE(source.Unpack(again.data()));
    EXPECT_EQ(original, again);
    EXPECT_TRUE(source.Describes(again.data(), bytes));
}

// A stream that does not give its pixels whole stands for nothing, not even
// for the pixels it left; every source has a number of its own.
TEST(CPictureSource, ADamagedStreamDescribesNothing)
{
    const std::size_t bytes = 64 * 1024;
    const std::vector<BYTE> original = Pattern(bytes, 9);
    std::vector<BYTE> stream = CPictureStream::Pack(original.data(), bytes);
    stream.resize(stream.size() / 2);
    CPictureSource damaged(std::move(stream), bytes);
    std::vector<BYTE> pixels(bytes);
    EXPECT_FALSE(damaged.UnpackFirst(pixels.data()));
    EXPECT_FALSE(damaged.Describes(pixels.data(), bytes));

    CPictureSource whole(CPictureStream::Pack(original.data(), bytes), bytes);
    EXPECT_NE(damaged.Serial(), whole.Serial());
}
