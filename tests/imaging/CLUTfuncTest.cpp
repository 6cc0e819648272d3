/*
 * Checks a class that holds four tables of 256 ints and uses them in two ways: as lookup curves
 * applied to pixels, and as histograms. Setters fill a table, appliers send pixel bytes through
 * it, and the automatic levels do both in one call. Tables 0, 1 and 2 belong to red, green and
 * blue, while table 3 counts the largest channel of each pixel. Because the storage is shared, a
 * histogram overwrites curves set before it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/CLUTfunc.h"

namespace {
struct Entry
{
    int index;
    int value;
};

void ExpectEntries(const CLUTfunc& lut, int table, std::initializer_list<Entry> entries, const char* what)
{
    for (const Entry& e : entries)
        EXPECT_EQ(e.value, lut.GetTable(table)[e.index]) << what << " entry " << e.index;
}

// ASSERT leaves this helper at the first wrong entry instead of reporting up to 256 of them; the
// calling test still goes on.
void ExpectConstant(const CLUTfunc& lut, int value, const char* what)
{
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(value, lut.GetTable(0)[i]) << what << " entry " << i;
}

void ExpectIdentity(const CLUTfunc& lut, int table, const char* what)
{
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(i, lut.GetTable(table)[i]) << what << " entry " << i;
}
} // namespace

TEST(CLUTfuncTest, StartsAsIdentity)
{
    CLUTfunc lut;
    for (int t = 0; t < 4; ++t)
        ExpectIdentity(lut, t, "new");
}

// The calls share one object, which shows that each builds its table from scratch: brightness 51
// gives a proper curve although the table was a constant 255 just before.
TEST(CLUTfuncTest, BrightnessContrast)
{
    CLUTfunc lut;
    lut.SetBrightnessContrast(0, 0);
    ExpectIdentity(lut, 0, "0, 0");
    lut.SetBrightnessContrast(0, -127);
    ExpectConstant(lut, 128, "contrast -127");
    lut.SetBrightnessContrast(-255, 0);
    ExpectConstant(lut, 0, "brightness -255");
    lut.SetBrightnessContrast(255, 0);
    ExpectConstant(lut, 255, "brightness 255");

    // Positive brightness moves a value towards white by brightness / 255 of the distance: 100 +
    // 155 x 51 / 255 = 131.
    lut.SetBrightnessContrast(51, 0);
    ExpectEntries(lut, 0, {{0, 51}, {100, 131}, {255, 255}}, "brightness 51");
    // Positive contrast bends the curve round the middle, so 64 falls to 32 and 200 rises to 232
    // while both ends stay.
    lut.SetBrightnessContrast(0, 64);
    ExpectEntries(lut, 0, {{0, 0}, {64, 32}, {128, 129}, {200, 232}, {255, 255}}, "contrast 64");
    lut.SetBrightnessContrast(-60, 30);
    ExpectEntries(lut, 0, {{50, 26}, {150, 111}, {255, 207}}, "brightness -60 contrast 30");

    // From 115 up every contrast uses the steepest curve.
    CLUTfunc steep;
    steep.SetBrightnessContrast(0, 115);
    lut.SetBrightnessContrast(0, 127);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(steep.GetTable(0)[i], lut.GetTable(0)[i]) << i;
    ExpectIdentity(lut, 1, "green untouched");
}

// The arguments are input low and high, output low and high, then gamma, where 0 means no gamma
// just as 1 does. A gamma of 2 takes the square root: 255 x sqrt(128 / 255) = 180.7, stored as
// 181.
TEST(CLUTfuncTest, Levels)
{
    CLUTfunc lut;
    lut.SetLevels(0, 255, 0, 255, 0.0);
    ExpectIdentity(lut, 0, "gamma 0");
    lut.SetLevels(0, 255, 0, 255, 1.0);
    ExpectIdentity(lut, 0, "gamma 1");
    lut.SetLevels(0, 255, 0, 255, 2.0);
    ExpectEntries(lut, 0, {{0, 0}, {128, 181}, {255, 255}}, "gamma 2");
    lut.SetLevels(0, 255, 0, 255, 1.6);
    ExpectEntries(lut, 0, {{64, 107}, {128, 166}, {200, 219}}, "gamma 1.6");
    // Values outside the input range clamp to its ends; 125 gives 75 x 255 / 150 = 127.5, rounded
    // to 128.
    lut.SetLevels(50, 200, 0, 255, 0.0);
    ExpectEntries(lut, 0, {{40, 0}, {50, 0}, {125, 128}, {200, 255}, {210, 255}}, "range 50..200");
    // Equal ends would divide by zero, so the curve becomes a step: up to 100 gives 0, above it
    // 255.
    lut.SetLevels(100, 100, 0, 255, 0.0);
    ExpectEntries(lut, 0, {{0, 0}, {99, 0}, {100, 0}, {101, 255}, {255, 255}}, "collapsed range");
    // An output low above the output high runs the curve backwards and inverts.
    lut.SetLevels(0, 255, 255, 0, 0.0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(255 - i, lut.GetTable(0)[i]) << i;
    lut.SetLevels(0, 255, 20, 220, 0.0);
    ExpectEntries(lut, 0, {{0, 20}, {255, 220}}, "output range");

    CLUTfunc channels;
    channels.SetLevelsG(0, 255, 255, 0, 0.0);
    channels.SetLevelsB(0, 255, 0, 255, 2.0);
    ExpectIdentity(channels, 0, "red untouched");
    ExpectEntries(channels, 1, {{0, 255}, {255, 0}}, "green");
    ExpectEntries(channels, 2, {{128, 181}}, "blue");
}

// The expected values follow 1 - (1 - v)^k for k above 1 and v^(1 / k) below it, with v from 0 to
// 1. For 128, k 2 gives 255 x (1 - (127 / 255)²) = 191.7, so 192, and k 0.5 gives 255 x (128 /
// 255)² = 64.3, so 64.
TEST(CLUTfuncTest, ChannelCurves)
{
    CLUTfunc lut;
    lut.SetChannelCurves(1.0, 2.0, 0.5);
    ExpectIdentity(lut, 0, "k 1");
    ExpectEntries(lut, 1, {{0, 0}, {128, 192}, {255, 255}}, "k 2");
    ExpectEntries(lut, 2, {{0, 0}, {128, 64}, {255, 255}}, "k 0.5");
    lut.SetChannelCurves(3.0, 0.1, 1.0);
    ExpectEntries(lut, 0, {{64, 148}}, "k 3");
    ExpectEntries(lut, 1, {{200, 22}}, "k 0.1");
    lut.Reset();
    ExpectIdentity(lut, 1, "reset");
}

// Inverting in table 0, zero in table 1 and identity in table 2 make it visible which table a byte
// went through. Alpha, 40 and 99, must pass unchanged.
TEST(CLUTfuncTest, AppliersUseTheirTables)
{
    CLUTfunc lut;
    lut.SetLevels(0, 255, 255, 0, 0.0); // table 0 inverts
    lut.SetLevelsG(0, 255, 0, 0, 0.0); // table 1 gives 0
    BYTE bgra[8] = {10, 20, 30, 40, 0, 128, 255, 99};
    BYTE copy[8];
    std::copy(bgra, bgra + 8, copy);

    lut.ApplyToBGRA(copy, 2, 1);
    const BYTE all[8] = {245, 235, 225, 40, 255, 127, 0, 99};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(all[i], copy[i]) << i;

    std::copy(bgra, bgra + 8, copy);
    lut.ApplyChannelsToBGRA(copy, 2, 1); // blue through table 2, red through table 0
    const BYTE split[8] = {10, 0, 225, 40, 0, 0, 0, 99};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(split[i], copy[i]) << i;

    BYTE rgb[6] = {10, 20, 30, 0, 128, 255};
    lut.ApplyChannelsToRGB24(rgb, 2, 1); // red byte 0 through table 0
    const BYTE rgbSplit[6] = {245, 0, 30, 255, 0, 255};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rgbSplit[i], rgb[i]) << i;
    // Works on the bytes already converted above, so 245 turns back into 10 and the 0 in byte 1
    // becomes 255.
    lut.ApplyToRGB24(rgb, 2, 1);
    EXPECT_EQ(10, rgb[0]);
    EXPECT_EQ(255, rgb[1]);
    EXPECT_EQ(0, rgb[5]);

    // A null pointer and an empty picture have no result to compare; the calls just have to
    // return.
    lut.ApplyToBGRA(nullptr, 5, 5);
    lut.ApplyToRGB24(rgb, 0, 0);
}

// The largest channels of the three pixels are 9, 5 and 200, so table 3 holds one count for each
// and its peak is 1. In table 0 the red value 5 occurs twice, hence the peak of 2.
TEST(CLUTfuncTest, Histograms)
{
    CLUTfunc lut;
    const BYTE rgb[9] = {5, 9, 7, 5, 1, 2, 200, 3, 3};
    lut.Histogram24(rgb, 3, 1);
    EXPECT_EQ(2, lut.GetTable(0)[5]);
    EXPECT_EQ(1, lut.GetTable(1)[9]);
    EXPECT_EQ(2, lut.GetTable(2)[3] + lut.GetTable(2)[2]);
    EXPECT_EQ(1, lut.GetTable(3)[9]);
    EXPECT_EQ(1, lut.GetTable(3)[5]);
    EXPECT_EQ(1, lut.GetTable(3)[200]);
    EXPECT_EQ(0, lut.GetTable(3)[7]);
    EXPECT_EQ(2, lut.GetPeak0());
    EXPECT_EQ(1, lut.GetPeak3());

    const BYTE bgra[8] = {1, 2, 3, 250, 1, 2, 3, 250};
    lut.Histogram32(bgra, 2, 1);
    EXPECT_EQ(2, lut.GetTable(3)[3]);
    // Alpha 250 is the largest byte of the pixel but must not count as a channel.
    EXPECT_EQ(0, lut.GetTable(3)[250]);
    EXPECT_EQ(2, lut.GetPeak2());
}

// Stretching 50..200 to 0..255 gives (100 - 50) x 255 / 150 = 85 and 170 for 150.
TEST(CLUTfuncTest, AutoLevelsStretchesEachChannel)
{
    // Blue takes 50, 100, 150, 200 (threshold 1 / 20 = 0): range 50..200.
    BYTE bgra[16] = {50, 7, 7, 1, 100, 7, 7, 2, 150, 7, 7, 3, 200, 7, 7, 4};
    CLUTfunc lut;
    lut.AutoLevels(bgra, 4, 1, 0.0);
    const BYTE blue[4] = {0, 85, 170, 255};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(blue[i], bgra[i * 4]);
        EXPECT_EQ(7, bgra[i * 4 + 1]); // a channel of one value keeps it
        EXPECT_EQ(7, bgra[i * 4 + 2]);
        EXPECT_EQ(i + 1, bgra[i * 4 + 3]);
    }
}

// A channel with a single value has an empty range, and the step curve of collapsed levels would
// turn it to 0. Its table must stay the identity instead, and gamma must not touch it either.
TEST(CLUTfuncTest, AutoLevelsOfOneColourKeepsIt)
{
    // Flat colours, with and without the saturation boost of gamma 1.6.
    struct Case
    {
        BYTE bgr[3];
        double gamma;
        BYTE expected[3];
    };
    const Case cases[] = {
        {{10, 20, 30}, 0.0, {10, 20, 30}},       {{0, 0, 255}, 0.0, {0, 0, 255}},
        {{255, 255, 255}, 0.0, {255, 255, 255}}, {{0, 0, 255}, 1.6, {0, 0, 255}},
        {{128, 128, 128}, 1.6, {128, 128, 128}},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bgra(3 * 2 * 4);
        for (size_t i = 0; i < bgra.size(); i += 4) {
            std::memcpy(&bgra[i], c.bgr, 3);
            bgra[i + 3] = 77;
        }
        CLUTfunc lut;
        lut.AutoLevels(bgra.data(), 3, 2, c.gamma);
        for (size_t i = 0; i < bgra.size(); i += 4) {
            for (int b = 0; b < 3; ++b)
                EXPECT_EQ(c.expected[b], bgra[i + b]) << int(c.bgr[b]) << " gamma " << c.gamma;
            EXPECT_EQ(77, bgra[i + 3]);
        }
        ExpectIdentity(lut, 0, "flat colour");
    }
}

// The boost spreads the channels round their mean, about 164: 107 drops to 88, 219 rises to 236
// and 166 stays put. Black and white are grey, so they have nothing to spread.
TEST(CLUTfuncTest, AutoLevelsWithGammaBoostsSaturation)
{
    // Every channel spans 0..255, so the tables are gamma 1.6 curves:
    // 64, 128, 200 map to 107, 166, 219, then the saturation boost.
    BYTE bgra[12] = {0, 0, 0, 5, 255, 255, 255, 6, 64, 128, 200, 9};
    CLUTfunc lut;
    lut.AutoLevels(bgra, 3, 1, 1.6);
    EXPECT_EQ(0, bgra[0]);
    EXPECT_EQ(255, bgra[4]);
    EXPECT_EQ(88, bgra[8]);
    EXPECT_EQ(166, bgra[9]);
    EXPECT_EQ(236, bgra[10]);
    EXPECT_EQ(9, bgra[11]);
}

// With the shared range 100..200, 150 becomes 127.5, rounded to 128, and whatever lies at or below
// 100 becomes 0.
TEST(CLUTfuncTest, AutoLevels24UsesTheLargestChannel)
{
    // Largest channels 200 and 100: one range 100..200 for all three bytes.
    BYTE rgb[6] = {100, 150, 200, 50, 60, 100};
    CLUTfunc lut;
    lut.AutoLevels24(rgb, 2, 1, 0.0);
    const BYTE expected[6] = {0, 128, 255, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], rgb[i]) << i;

    // One largest value: nothing to stretch.
    BYTE flat[6] = {255, 0, 0, 255, 0, 0};
    lut.AutoLevels24(flat, 2, 1, 0.0);
    EXPECT_EQ(255, flat[0]);
    EXPECT_EQ(255, flat[3]);

    BYTE none[3] = {1, 2, 3};
    lut.AutoLevels24(none, 0, 0, 0.0);
    ExpectIdentity(lut, 0, "empty picture");
    EXPECT_EQ(1, none[0]);
}

// Colours go to hue, lightness and saturation and back, and the truncation on the way explains
// results one level low. Hue is in degrees, so 120 turns red into green. Grey has no hue to shift
// and gains colour only when colorize is set.
TEST(CLUTfuncTest, HueSaturation)
{
    struct Case
    {
        BYTE red, green, blue;
        int hue, lightness, saturation, colorize;
        BYTE outRed, outGreen, outBlue;
    };
    const Case cases[] = {
        {255, 0, 0, 0, 0, 0, 0, 254, 0, 0}, // round trip loses a level
        {77, 77, 77, 0, 0, 0, 0, 77, 77, 77}, // grey comes back unchanged
        {200, 200, 200, 0, 0, 0, 0, 200, 200, 200},   {200, 100, 50, 0, 0, 0, 0, 200, 99, 49},
        {200, 100, 50, 0, 0, -100, 0, 125, 125, 125}, // (max + min) / 2
        {100, 100, 100, 0, 100, 0, 0, 177, 177, 177}, // half-way to white
        {255, 0, 0, 120, 0, 0, 0, 0, 254, 0},         {100, 100, 100, 0, 0, 0, 1, 49, 150, 149},
        {200, 100, 50, 30, 20, 40, 0, 236, 201, 37},  {30, 60, 90, -90, -50, -30, 0, 29, 60, 29},
    };
    for (const Case& c : cases) {
        // The pixel is laid out blue first, the reverse of the order in the table.
        BYTE px[4] = {c.blue, c.green, c.red, 123};
        CLUTfunc lut;
        lut.HueSaturation(px, 1, 1, c.hue, c.lightness, c.saturation, c.colorize);
        EXPECT_EQ(c.outRed, px[2]) << int(c.red) << "," << int(c.green) << "," << int(c.blue) << " hue " << c.hue;
        EXPECT_EQ(c.outGreen, px[1]) << int(c.red) << "," << int(c.green) << "," << int(c.blue) << " hue " << c.hue;
        EXPECT_EQ(c.outBlue, px[0]) << int(c.red) << "," << int(c.green) << "," << int(c.blue) << " hue " << c.hue;
        EXPECT_EQ(123, px[3]);
    }
}

// Here the full hue circle is 255 long. The result climbs from m1 to m2 up to 42.5, stays there to
// 127.5 and falls back by 170, so 21.25 is half-way up: 0.5 x 255 = 127.5, cut to 127. Hues
// outside the circle wrap: 300 acts as 45 and -40 as 215.
TEST(CLUTfuncTest, HueToChannel)
{
    struct Case
    {
        double h;
        int expected;
    };
    // m1 = 0.25, m2 = 0.75.
    const Case cases[] = {{0.0, 63},     {21.25, 127}, {42.5, 191},  {127.4, 191},
                          {148.75, 127}, {170.0, 63},  {300.0, 191}, {-40.0, 63}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CLUTfunc::HueToChannel(0.25, 0.75, c.h)) << c.h;
}

// The expected values follow (510 X - a (Y + Z)) / (510 - 2a), clamped, with a the amount. For a =
// 100 the byte 100 gives (51000 - 25000) / 310 = 83. At a = 255 the divisor is 0 and the pixel is
// left alone; grey stays grey for any other amount.
TEST(CLUTfuncTest, Saturate24)
{
    struct Case
    {
        int amount;
        BYTE in[3];
        BYTE out[3];
    };
    const Case cases[] = {
        {100, {200, 100, 50}, {255, 83, 0}},     {0, {200, 100, 50}, {200, 100, 50}},
        {-255, {200, 100, 50}, {137, 112, 100}}, // (510 X + 255 (Y + Z)) / 1020
        {100, {90, 90, 90}, {90, 90, 90}},       {255, {200, 100, 50}, {200, 100, 50}}, // divisor 0
    };
    for (const Case& c : cases) {
        BYTE px[3] = {c.in[0], c.in[1], c.in[2]};
        CLUTfunc().Saturate24(px, 1, 1, c.amount);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.out[i], px[i]) << "amount " << c.amount << " byte " << i;
    }
}

// Grey weighs red by 0.299, so pure red gives 76. Red is byte 2 in the 32-bit layout and byte 0 in
// the 24-bit one, and swapped channels would fail here. Inverting twice must restore the colours.
TEST(CLUTfuncTest, DesaturateAndInvert)
{
    BYTE bgra[8] = {0, 0, 255, 9, 50, 100, 200, 8};
    CLUTfunc lut;
    lut.Desaturate32(bgra, 2, 1);
    const BYTE grey[8] = {76, 76, 76, 9, 124, 124, 124, 8};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(grey[i], bgra[i]) << i;

    BYTE rgb[6] = {255, 0, 0, 255, 255, 255};
    lut.Desaturate24(rgb, 2, 1);
    EXPECT_EQ(76, rgb[0]);
    EXPECT_EQ(76, rgb[2]);
    EXPECT_EQ(255, rgb[3]);

    BYTE px[8] = {0, 17, 255, 3, 128, 1, 2, 250};
    lut.Invert32(px, 2, 1);
    EXPECT_EQ(255, px[0]);
    EXPECT_EQ(238, px[1]);
    EXPECT_EQ(0, px[2]);
    EXPECT_EQ(3, px[3]);
    EXPECT_EQ(250, px[7]);
    lut.Invert32(px, 2, 1);
    const BYTE back[8] = {0, 17, 255, 3, 128, 1, 2, 250};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(back[i], px[i]) << i;
}
