/*
 * Checks the filter table and the pixel rules of the filter factory without any dialog. Most tests
 * build a small noisy or flat Picture, pass it through Filtered and compare the returned copy with
 * the input, with a second run or with numbers worked out by hand. The factory writes into the
 * buffer it was given, takes its values after a filter is selected and draws on rand, so Filtered
 * fixes the order: image, filter, values, seed, Apply. The last test swaps the process-wide error
 * report handler and has to put it back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "effects/CFilterFactory.h"

namespace {

// Ids run from 0 to 26 without a gap, so the loops over this count reach each built-in filter.
constexpr int kFilterCount = 27;

// A width x height picture of B, G, R, A pixels.
struct Picture
{
    // The bytes start at zero, alpha included, which matters to a test that fills in only the
    // colour channels.
    Picture(int w, int h) : width(w), height(h), bytes(static_cast<size_t>(w) * h * 4) {}
    // The same seed and size give the same bytes, so a test can rebuild its input instead of
    // storing it.
    static Picture Noisy(int w, int h, unsigned seed)
    {
        Picture picture(w, h);
        for (BYTE& b : picture.bytes) {
            seed = seed * 1103515245u + 12345u;
            b = static_cast<BYTE>(seed >> 16);
        }
        return picture;
    }
    static Picture Flat(int w, int h, BYTE b, BYTE g, BYTE r, BYTE a = 200)
    {
        Picture picture(w, h);
        for (size_t i = 0; i < picture.bytes.size(); i += 4) {
            picture.bytes[i] = b;
            picture.bytes[i + 1] = g;
            picture.bytes[i + 2] = r;
            picture.bytes[i + 3] = a;
        }
        return picture;
    }
    // Does no bounds check; x and y must lie inside the picture.
    BYTE* At(int x, int y) { return bytes.data() + (static_cast<size_t>(y) * width + x) * 4; }

    int width, height;
    std::vector<BYTE> bytes;
};

// Runs one filter with its defaults, or with the given leading values.
Picture Filtered(Picture picture, int id, std::vector<int> values = {}, unsigned seed = 7)
{
    CFilterFactory factory;
    factory.SetImage(picture.bytes.data(), picture.width, picture.height);
    // Selecting a filter loads its defaults, so the values have to be set after this line or they
    // would be lost.
    factory.SelectFilter(id);
    for (size_t i = 0; i < values.size(); ++i)
        factory.SetParamValue(static_cast<int>(i), values[i]);
    // Some filters draw random numbers. Seeding right before Apply makes two calls with the same
    // arguments comparable byte for byte.
    std::srand(seed);
    factory.Apply();
    return picture;
}

// Walks over every fourth byte, starting at offset 3. Both pictures must have the same size, as
// only the length of the first is looked at.
bool AlphaKept(const Picture& before, const Picture& after)
{
    for (size_t i = 3; i < before.bytes.size(); i += 4)
        if (before.bytes[i] != after.bytes[i])
            return false;
    return true;
}

TEST(CFilterFactoryTest, TableListsTheFiltersInIdOrderAndEndsWithAnEmptyTerminator)
{
    CFilterFactory factory;
    struct Row
    {
        int id;
        const wchar_t* name;
        int count;
        const wchar_t* firstName;
        int firstValue;
        COLORREF firstColor;
    };
    // Colours are COLORREF values with red in the lowest byte, so 0x0000FF is red and 0xFF0000 is
    // blue. The names are compared exactly as the table spells them.
    const Row rows[] = {
        {0, L"Color - Boost", 1, L"Boost factor", 74, 0xFFFFFF},
        {3, L"Color - Contrast", 2, L"Light", 64, 0xFFFFFF},
        {7, L"Color - Shift", 6, L"Red Amount", 19, 0x0000FF},
        {10, L"Effect -Ebossed", 3, L"Contrast", 107, 0x404040},
        {12, L"Effect -Aged Photo", 6, L"Scratches", 21, 0x404040},
        {14, L"Art - Poster Art", 3, L"Cyan/Red", 29, 0x0000FF},
        {22, L"Art - Oceanic", 5, L"Size", 15, 0xFFFFFF},
        {26, L"Special - Mosaic Hard", 1, L"Size", 35, 0xFFFFFF},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(row.name, factory.GetFilterName(row.id)) << row.id;
        factory.SelectFilter(row.id);
        EXPECT_EQ(row.count, factory.GetParamCount()) << row.id;
        EXPECT_STREQ(row.firstName, factory.GetParamName(0)) << row.id;
        EXPECT_EQ(row.firstValue, factory.GetParamValue(0)) << row.id;
        EXPECT_EQ(row.firstColor, factory.GetParamColor(0)) << row.id;
    }
    factory.SelectFilter(17);
    EXPECT_STREQ(L"Blue range", factory.GetParamName(5));
    EXPECT_EQ(0, factory.GetParamValue(4));
    EXPECT_EQ(0xFF0000u, factory.GetParamColor(4));
    // Filter 17 uses six values, so index 6 is a slot it leaves empty: no name and colour 0. Index
    // 8 lies beyond all slots and answers white instead, as checked further down.
    EXPECT_STREQ(L"", factory.GetParamName(6));
    EXPECT_EQ(0u, factory.GetParamColor(6));

    // The first id without a name ends the list. A gap in the ids would end the count early and
    // fail the check.
    int listed = 0;
    while (!factory.GetFilterName(listed).IsEmpty())
        ++listed;
    EXPECT_EQ(kFilterCount, listed);

    EXPECT_EQ(0, factory.GetParamValue(8));
    EXPECT_EQ(0xFFFFFFu, factory.GetParamColor(8));
    EXPECT_STREQ(L"", factory.GetParamName(8));
    EXPECT_EQ(0, factory.GetParamValue(-1));
    // Index 8 is out of range, and writing to it just has to return. Index 2 takes 999 as it is,
    // because a value is limited when it is applied and not when it is stored.
    factory.SetParamValue(8, 99);
    factory.SetParamValue(2, 999);
    EXPECT_EQ(999, factory.GetParamValue(2));
}

TEST(CFilterFactoryTest, AddFilterWithANegativeIdTakesTheOneAfterTheHighest)
{
    CFilterFactory factory;
    factory.AddFilter(-1, L"Extra", 1, {{L"Amount", 5, 0xFFFFFF}});
    EXPECT_STREQ(L"Extra", factory.GetFilterName(27));
    // Leaves id 28 free. With ids 0 to 27 and 29 in the table there are 29 entries, so the
    // expected 30 shows that the next id is the highest plus one, and neither the entry count nor
    // the gap.
    factory.AddFilter(29, L"Far", 0, {});
    factory.AddFilter(-1, L"Next", 0, {});
    EXPECT_STREQ(L"Next", factory.GetFilterName(30));
}

TEST(CFilterFactoryTest, EveryFilterKeepsAlphaClampsItsBordersAndRepeatsWithTheSameSeed)
{
    const Picture noisy = Picture::Noisy(9, 6, 42);
    for (int id = 0; id < kFilterCount; ++id) {
        const Picture once = Filtered(noisy, id);
        EXPECT_TRUE(AlphaKept(noisy, once)) << id;
        EXPECT_EQ(once.bytes, Filtered(noisy, id).bytes) << id;
        // Apply again with the same values starts from the source copy.
        Picture twice = noisy;
        // One factory applies twice to the same buffer. If the second Apply read the already
        // filtered pixels, the effect would add up and differ from the single run. Both runs are
        // seeded with 7, the default seed of Filtered.
        CFilterFactory factory;
        factory.SetImage(twice.bytes.data(), twice.width, twice.height);
        factory.SelectFilter(id);
        std::srand(7);
        factory.Apply();
        std::srand(7);
        factory.Apply();
        EXPECT_EQ(once.bytes, twice.bytes) << id;

        // Pictures one pixel wide or high leave neighbour reads and size calculations nothing to
        // work with in one direction. Only alpha is compared, as no colours are worked out for
        // them.
        for (auto size : {std::pair{1, 1}, std::pair{1, 5000}, std::pair{5000, 1}}) {
            const Picture thin = Picture::Noisy(size.first, size.second, 5);
            EXPECT_TRUE(AlphaKept(thin, Filtered(thin, id))) << id;
        }
    }
}

TEST(CFilterFactoryTest, NeighbourReadsRepeatTheBorderPixel)
{
    // A flat picture stays flat under every rule that only mixes neighbours,
    // which it would not if a read left the picture.
    const Picture flat = Picture::Flat(4, 3, 40, 90, 160);
    for (int id : {4, 5, 10, 11, 20, 21}) {
        const Picture out = Filtered(flat, id);
        // Each byte is compared with the same channel of the first pixel, not with the input: a
        // filter may change the colour as long as the whole picture gets the same one.
        for (size_t i = 4; i < out.bytes.size(); ++i)
            EXPECT_EQ(out.bytes[i % 4], out.bytes[i]) << id;
    }
    CFilterFactory factory;
    Picture small = Picture::Noisy(3, 2, 9);
    factory.SetImage(small.bytes.data(), 3, 2);
    // In a 3 x 2 picture, (-5, -5) is pulled to (0, 0) and (10, 10) to (2, 1). Channel 3 answers
    // 0, so alpha cannot be read this way.
    EXPECT_EQ(small.At(0, 0)[1], factory.GetClampedPixel(-5, -5, 1));
    EXPECT_EQ(small.At(2, 1)[2], factory.GetClampedPixel(10, 10, 2));
    EXPECT_EQ(0, factory.GetClampedPixel(0, 0, 3));
    // Unlike GetClampedPixel, a column past the right edge is not pulled back here; it gives 0.
    EXPECT_EQ(0, factory.GetLuminance(3, 0));
}

TEST(CFilterFactoryTest, RulesMeetTheirEdgeCases)
{
    const Picture noisy = Picture::Noisy(8, 8, 3);
    struct Case
    {
        const char* what;
        int id;
        std::vector<int> values;
    };
    // Settings that leave any picture as it was.
    const Case identities[] = {
        {"balance 128", 2, {128, 128, 128}},
        {"boost 0", 0, {0}},
        {"sharpen 0", 4, {0, 0, 0}},
        {"saturation 128", 1, {128}},
        {"aged photo all 0", 12, {0, 0, 0, 0, 0, 0}},
        {"glowing edge equal", 21, {80, 80, 7, 7, 200, 200}},
        {"glowing edge to 0", 21, {80, 0, 7, 0, 200, 0}},
        {"antialias 0", 5, {0, 0, 0}},
    };
    for (const Case& c : identities)
        EXPECT_EQ(noisy.bytes, Filtered(noisy, c.id, c.values).bytes) << c.what;

    const Picture flat = Picture::Flat(5, 4, 17, 140, 230);
    EXPECT_EQ(flat.bytes, Filtered(flat, 5, {255, 255, 255}).bytes) << "antialias on a flat picture";

    // Saturation leaves pixels with two equal channels and stretches others.
    Picture colours(3, 1);
    // In B, G, R order. The first two pixels have two equal channels and must stay the same at
    // every setting; the third has three different ones.
    const BYTE input[3][3] = {{0, 0, 255}, {200, 10, 10}, {50, 100, 200}};
    for (int x = 0; x < 3; ++x)
        for (int k = 0; k < 3; ++k)
            colours.At(x, 0)[k] = input[x][k];
    for (int value : {0, 60, 128, 255})
        for (int x = 0; x < 2; ++x) {
            Picture out = Filtered(colours, 1, {value});
            EXPECT_EQ(0, std::memcmp(out.At(x, 0), colours.At(x, 0), 4)) << value;
        }
    // The spread grows from 50..200 to 30..220. The middle channel keeps its place a third of the
    // way up: (100 - 50) / 150 is 1/3, and 30 + 190 / 3 is 93.
    Picture saturated = Filtered(colours, 1, {180});
    EXPECT_EQ(30, saturated.At(2, 0)[0]);
    EXPECT_EQ(93, saturated.At(2, 0)[1]);
    EXPECT_EQ(220, saturated.At(2, 0)[2]);

    // At 255 just the two top bits of a channel survive, leaving the four levels 0, 64, 128 and
    // 192; a byte of 200 becomes 192.
    const Picture quantized = Filtered(noisy, 9, {255, 255, 255});
    for (size_t i = 0; i < noisy.bytes.size(); ++i)
        if (i % 4 != 3) {
            EXPECT_EQ(noisy.bytes[i] & 0xC0, quantized.bytes[i]);
        }

    const Picture three = Filtered(noisy, 18);
    for (size_t i = 0; i < three.bytes.size(); ++i)
        if (i % 4 != 3) {
            EXPECT_TRUE(three.bytes[i] == 0 || three.bytes[i] == 255);
        }

    // The second value of each pair is a range, and here all three are 0. No channel may then get
    // any colour, and the zero ranges must not upset the calculation.
    const Picture pop = Filtered(noisy, 17, {128, 0, 150, 0, 0, 0});
    for (size_t i = 0; i < pop.bytes.size(); ++i)
        if (i % 4 != 3) {
            EXPECT_EQ(0, pop.bytes[i]);
        }

    // With the first value at 0 the noise disappears completely, and the other three values are
    // the red, green and blue of the whole picture.
    Picture melted = Filtered(noisy, 16, {0, 30, 12, 28});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(28, melted.At(x, y)[0]);
            EXPECT_EQ(12, melted.At(x, y)[1]);
            EXPECT_EQ(30, melted.At(x, y)[2]);
        }

    // Mosaic Hard: a 40 x 20 picture at 52 gives cells of 8 x 4.
    const Picture light = Picture::Flat(40, 20, 200, 200, 200);
    // 52 is about a fifth of 255, so 40 / 5 gives cells 8 wide and 20 / 5 gives cells 4 high. Row
    // 0 and column 0 are lines as well.
    Picture grid = Filtered(light, 26, {52});
    Picture soft = Filtered(light, 25, {52});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool line = x % 8 == 0 || y % 4 == 0;
            EXPECT_EQ(line ? 0 : 200, grid.At(x, y)[1]) << x << "," << y;
            EXPECT_EQ(200, grid.At(x, y)[3]);
            if (x % 8 == 0 || y % 4 == 0) {
                EXPECT_EQ(0, soft.At(x, y)[0]) << x << "," << y;
            }
        }
    // Filter 25 also draws black lines but shades the cell, so its centre, (4, 2) in the first
    // cell, is only required to stay close to 200.
    EXPECT_GT(soft.At(4, 2)[0], 190);
}

TEST(CFilterFactoryTest, OnePixelResultsFollowTheRules)
{
    struct Case
    {
        const char* what;
        int id;
        std::vector<int> values;
        BYTE in[3]; // B, G, R
        BYTE out[3]; // B, G, R
    };
    // The values run red, green, blue while the pixels are B, G, R. Balance multiplies by value /
    // 128: red 100 * 255 / 128 is 199, green is 0 and blue 70 * 64 / 128 is 35. Pop colors fades
    // with distance: grey 90 hits red's 90 for 255, lies 10 from green's 80 with range 20 for 128,
    // and is out of reach of blue's 0 with range 5.
    const Case cases[] = {
        {"shift with no amount swaps red and blue", 7, {0, 90, 0, 90, 0, 90}, {10, 20, 30}, {30, 20, 10}},
        {"colorize scales the luminance", 6, {255, 0, 128}, {100, 100, 100}, {99, 0, 198}},
        {"solarize", 8, {100, 10, 200}, {70, 60, 50}, {255, 60, 170}},
        {"balance", 2, {255, 0, 64}, {70, 60, 100}, {35, 0, 199}},
        {"pop colors", 17, {90, 10, 80, 20, 0, 5}, {90, 90, 90}, {0, 128, 255}},
        {"three colors", 18, {50, 200, 97}, {99, 99, 99}, {0, 255, 0}},
    };
    for (const Case& c : cases) {
        // Alpha is 77, unlike the other numbers in the table, so a colour value written to the
        // wrong byte would show.
        Picture picture = Picture::Flat(1, 1, c.in[0], c.in[1], c.in[2], 77);
        Picture out = Filtered(picture, c.id, c.values);
        EXPECT_EQ(c.out[0], out.At(0, 0)[0]) << c.what;
        EXPECT_EQ(c.out[1], out.At(0, 0)[1]) << c.what;
        EXPECT_EQ(c.out[2], out.At(0, 0)[2]) << c.what;
        EXPECT_EQ(77, out.At(0, 0)[3]) << c.what;
    }
}

TEST(CFilterFactoryTest, OutOfRangeValuesAndEmptyPicturesAreSafe)
{
    const Picture noisy = Picture::Noisy(6, 5, 11);
    for (int id = 0; id < kFilterCount; ++id)
        for (int value : {-5, 256, 5000, INT_MIN, INT_MAX}) {
            // Eight values are set for every filter, including those that use fewer, so the unused
            // slots hold extreme numbers too.
            const std::vector<int> values(8, value);
            const Picture out = Filtered(noisy, id, values);
            EXPECT_TRUE(AlphaKept(noisy, out)) << id << " " << value;
            // Values are kept to 0..255 when applied.
            const int clamped = value < 0 ? 0 : 255;
            // -5 and INT_MIN have to act exactly like 0, and 256, 5000 and INT_MAX like 255. Both
            // runs use the same seed, so random filters compare as well.
            EXPECT_EQ(Filtered(noisy, id, std::vector<int>(8, clamped)).bytes, out.bytes) << id << " " << value;
        }

    CFilterFactory factory;
    factory.SelectFilter(0);
    // A null buffer, a width of 0 and a negative width each have to make the next Apply do
    // nothing. Filter 0 stands at its default of 74 rather than its neutral 0, so a run that did
    // happen would alter the pixels.
    factory.SetImage(nullptr, 4, 4);
    factory.Apply();
    Picture unchanged = noisy;
    factory.SetImage(unchanged.bytes.data(), 0, 5);
    factory.Apply();
    factory.SetImage(unchanged.bytes.data(), -3, 5);
    factory.Apply();
    EXPECT_EQ(noisy.bytes, unchanged.bytes);
}

TEST(CFilterFactoryTest, AgedPhotoChoosesScratchesOnTheFirstRowOnly)
{
    // Without dust, desaturation and fade, every column carries one offset.
    const Picture flat = Picture::Flat(300, 6, 128, 128, 128);
    Picture out = Filtered(flat, 12, {200, 0, 0, 0, 0, 0}, 3);
    // Without this flag the comparisons between rows would also pass if no scratch were drawn at
    // all.
    bool varied = false;
    for (int x = 0; x < 300; ++x) {
        for (int y = 1; y < 6; ++y)
            EXPECT_EQ(out.At(x, 0)[1], out.At(x, y)[1]) << x;
        // The offsets repeat every 255 columns, so column 255 equals column 0 and column 299
        // equals column 44. The picture is 300 wide to reach into the second round.
        if (x >= 255) {
            EXPECT_EQ(out.At(x - 255, 0)[1], out.At(x, 0)[1]) << x;
        }
        varied = varied || out.At(x, 0)[1] != 128;
    }
    EXPECT_TRUE(varied);
    // Dust alone draws noise; the fade brightens the corners.
    EXPECT_NE(flat.bytes, Filtered(flat, 12, {0, 80, 0, 0, 0, 0}).bytes);
    Picture faded = Filtered(flat, 12, {0, 0, 0, 200, 0, 0});
    // (150, 3) is the middle of the 300 x 6 picture, where the fade is weaker than in the corner.
    EXPECT_GT(faded.At(0, 0)[2], faded.At(150, 3)[2]);
    // A 3 x 3 picture has no room for a fade and must not divide by zero.
    const Picture tiny = Picture::Flat(3, 3, 50, 60, 70);
    EXPECT_EQ(tiny.bytes, Filtered(tiny, 12, {0, 0, 0, 255, 255, 255}).bytes);
}

} // namespace

// A picture too large for memory (beyond the address space, so that its
// allocation fails at once) is reported once and nothing is applied.
TEST(CFilterFactoryTest, APictureTooLargeForMemoryIsReported)
{
    // Static because the handler has to convert to a plain function pointer and so cannot capture
    // a local. The list outlives the test, hence the clear on the next line.
    static std::vector<CString> reports;
    reports.clear();
    const AfxReportErrorHandler previous = AfxSetReportErrorHandler([](LPCTSTR text, UINT) {
        // Answering IDOK here takes the place of the message box, which would otherwise hold up
        // the test run.
        reports.push_back(text);
        return IDOK;
    });
    CFilterFactory factory;
    factory.SelectFilter(0);
    // 2^24 x 2^24 pixels at 4 bytes are 2^50 bytes. The failure has to be handled inside SetImage,
    // so no exception may come out of it.
    EXPECT_NO_THROW(factory.SetImage(nullptr, 1 << 24, 1 << 24));
    factory.Apply();
    AfxSetReportErrorHandler(previous);
    // Comparing the whole list also shows that the Apply after the failed SetImage adds no second
    // report.
    EXPECT_EQ(std::vector<CString>{L"Out of memory."}, reports);
}
