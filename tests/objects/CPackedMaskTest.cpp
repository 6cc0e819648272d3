/*
 * Checks the mask packer in both directions: that unpacking restores the bytes, that the packed
 * form is a fixed one, that a shape mask gets small, and that bad input is refused. The helpers
 * build byte vectors from runs, literals, a disc and repeatable noise for Pack and Unpack to work
 * on. Outputs are filled with 0xA5 beforehand, so that bytes left alone can be told from written
 * zeros or 255s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "objects/CPackedMask.h"

namespace {

std::vector<BYTE> Repeat(BYTE value, size_t count)
{
    return std::vector<BYTE>(count, value);
}

std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// An anti-aliased disc the way a shape mask holds one: 0 outside, 255
// inside, edge bytes between.
std::vector<BYTE> Disc(int size)
{
    std::vector<BYTE> mask(static_cast<size_t>(size) * size);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
            // Coverage falls from 255 to 0 over about one pixel around the rim: d = r gives 128, d
            // = r + 0.25 gives 64. The clamp comes before the cast, since converting a double
            // outside the range of BYTE is undefined.
            mask[static_cast<size_t>(y) * size + x] = static_cast<BYTE>(std::clamp((r - d) * 255 + 128, 0.0, 255.0));
        }
    return mask;
}

std::vector<BYTE> Noise(size_t count)
{
    std::vector<BYTE> out(count);
    unsigned state = 12345;
    for (BYTE& b : out) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the lowest bits of such a generator repeat after a few
        // steps. The fixed seed gives the same bytes on each run.
        b = static_cast<BYTE>(state >> 16);
    }
    return out;
}

TEST(PackedMask, UnpacksToTheSameBytes)
{
    const struct
    {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty", {}},
        {"one byte", {7}},
        {"three alike stay literal", {9, 9, 9}},
        {"four alike make a run", {9, 9, 9, 9}},
        {"all zero", Repeat(0, 5000)},
        {"all full", Repeat(255, 70000)},
        {"a run of a count over two count bytes", Repeat(255, 1 << 20)},
        {"literal between runs", Join({Repeat(0, 300), {1, 2, 3, 2, 1}, Repeat(255, 200), {4, 4, 4}, Repeat(0, 9)})},
        {"literal at the ends", Join({{5, 6}, Repeat(0, 64), {200}})},
        {"a literal of a count over one count byte", Join({Noise(200), Repeat(255, 10), Noise(70)})},
        {"disc", Disc(240)},
        {"noise", Noise(10000)},
    };
    for (const auto& c : cases) {
        const std::vector<BYTE> packed = CPackedMask::Pack(c.bytes.data(), c.bytes.size());
        std::vector<BYTE> out(c.bytes.size(), 0xA5);
        ASSERT_TRUE(CPackedMask::Unpack(packed, out.data(), out.size())) << c.name;
        EXPECT_EQ(c.bytes, out) << c.name;
    }
}

TEST(PackedMask, PackedFormByteForByte)
{
    // 300 zeros: count 300 << 1 | 1 = 601 = 0xD9 0x04, then the byte; three
    // literal bytes: 3 << 1 = 6, then the bytes; five 255s: 11, 255.
    const std::vector<BYTE> bytes = Join({Repeat(0, 300), {1, 2, 3}, Repeat(255, 5)});
    // Counts go out seven bits at a time, low group first, with the high bit set while more
    // follow: 601 is 4 * 128 + 89, and 89 with the high bit is 0xD9.
    const std::vector<BYTE> expected = {0xD9, 0x04, 0x00, 0x06, 1, 2, 3, 0x0B, 0xFF};
    EXPECT_EQ(expected, CPackedMask::Pack(bytes.data(), bytes.size()));
}

TEST(PackedMask, ShapeMaskPacksSmall)
{
    const std::vector<BYTE> disc = Disc(240);
    EXPECT_LT(CPackedMask::Pack(disc.data(), disc.size()).size(), disc.size() / 8);
}

TEST(PackedMask, MismatchedSizeOrDamageLeavesTheOutputAlone)
{
    const std::vector<BYTE> bytes = Join({Repeat(0, 50), {1, 2, 3}, Repeat(255, 50)});
    const std::vector<BYTE> packed = CPackedMask::Pack(bytes.data(), bytes.size());
    std::vector<BYTE> truncated(packed.begin(), packed.end() - 1);
    // Whole up to the added byte, so a reader that stopped once the output was full would accept
    // it.
    std::vector<BYTE> unfinished = packed;
    unfinished.push_back(0x80); // a count byte that promises another
    const struct
    {
        const char* name;
        const std::vector<BYTE>* packed;
        size_t size;
    } cases[] = {
        {"too few bytes asked", &packed, bytes.size() - 1},
        {"too many bytes asked", &packed, bytes.size() + 1},
        {"truncated", &truncated, bytes.size()},
        {"unfinished count", &unfinished, bytes.size()},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> out(c.size, 0xA5);
        EXPECT_FALSE(CPackedMask::Unpack(*c.packed, out.data(), out.size())) << c.name;
        // In the two damaged cases the trouble sits at the end of the data, so the refusal has to
        // come before the first byte is written.
        EXPECT_EQ(Repeat(0xA5, c.size), out) << c.name;
    }
}

} // namespace
