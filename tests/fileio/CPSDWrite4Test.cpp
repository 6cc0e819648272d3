/*
 * Writes layered PSD files and checks them byte by byte. Rows are packed on their own first, then
 * whole files are written and read with a cursor in file order: header, resources, layer records,
 * channel data and merged picture. Several tests jump to fixed offsets, which rest on the 48 bytes
 * that come before the layer section, so a change to the header or resources moves them all. The
 * last tests cover rows too long for their counts, paths that cannot be opened and a lack of
 * memory.
 */
#include <gtest/gtest.h>

#include "tests/fileio/PSDTestFile.h"
#include "fileio/CPSDWrite4.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes Pack(const Bytes& row)
{
    // Twice the row length is enough for the worst case, where each byte needs a count byte of its
    // own. The return value then cuts the buffer to the bytes written.
    Bytes out(row.size() * 2);
    out.resize(static_cast<size_t>(CPSDWrite4::PackRow(row.data(), static_cast<int>(row.size()), out.data())));
    return out;
}

TEST(CPSDWrite4, PacksRowsAsPlainRunsOfUpTo128)
{
    const BYTE A = 0x41, B = 0x42;
    // 130 different bytes: a literal of 128, then one of 2.
    Bytes distinct;
    // A count byte n below 128 announces n + 1 literal bytes, so 127 opens a literal of 128 and
    // the 1 added at i = 128 covers the last two.
    Bytes distinctPacked = {127};
    for (int i = 0; i < 130; ++i) {
        distinct.push_back(static_cast<BYTE>(i));
        if (i == 128)
            distinctPacked.push_back(1);
        distinctPacked.push_back(static_cast<BYTE>(i));
    }
    // For repeats the count byte is 257 minus the length. 200 equal bytes split into 128 (0x81 =
    // 129) and 72 (0xB9 = 185), and a pair is 0xFF.
    const struct
    {
        Bytes row;
        Bytes packed;
    } cases[] = {
        {Bytes(200, 5), {0x81, 5, 0xB9, 5}},
        {{A, B, B}, {0, A, 0xFF, B}},
        {{A, B}, {1, A, B}},
        {{A}, {0, A}},
        {{A, A, B}, {0xFF, A, 0, B}},
        {{}, {}},
        {distinct, distinctPacked},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.packed, Pack(c.row)) << "row of " << c.row.size();
        EXPECT_EQ(c.row, Unpack(Pack(c.row)));
    }
}

// The file of one layer whose alpha packs and whose red does not, over a
// one-colour merged picture.
TEST(CPSDWrite4, ChoosesPackedOrRawPerChannelAndKeepsTheLengths)
{
    // The four bytes are blue, green, red and alpha. Red rises by 3 per pixel and so has no
    // repeats, while the other channels are constant.
    auto layer = MakeLayer(40, 2, -3, 5, L"Abc", 2, [](int x, int y) {
        return std::array<BYTE, 4>{0, 7, static_cast<BYTE>(x * 3 + y), 255};
    });
    const auto merged = MakeLayer(6, 4, 0, 0, L"", 0, [](int, int) { return std::array<BYTE, 4>{10, 20, 30, 255}; });
    CPSDWrite4 writer;
    writer.m_layers.Add(layer.get());
    const TempPath file(L"raw.psd");
    ASSERT_EQ(1, writer.Write(file.path, merged->Bits(), 6, 4));
    PSDCursor in(file.Bytes());

    // Signature, version 1, six reserved bytes, 3 channels, 4 rows, 6 columns, 8 bits per channel
    // and colour mode 3, which is RGB. The numbers are stored high byte first.
    const Bytes header = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 6, 0, 8, 0, 3};
    EXPECT_EQ(header, in.Bytes(26));
    EXPECT_EQ(0u, in.Long());
    // One resource with id 0x0400, an empty name and a two-byte value of 0. Header, colour data
    // length and resources add up to 26 + 4 + 18 = 48 bytes.
    EXPECT_EQ((Bytes{0, 0, 0, 14, '8', 'B', 'I', 'M', 4, 0, 0, 0, 0, 0, 0, 2, 0, 0}), in.Bytes(18));
    // Both lengths are kept with the position right after them and compared with the cursor once
    // the section has been read.
    const DWORD sectionLength = in.Long();
    const size_t sectionStart = in.pos;
    const DWORD infoLength = in.Long();
    const size_t infoStart = in.pos;
    EXPECT_EQ(1, in.Short());
    // The rectangle is top, left, bottom, right: 5, -3, 5 + 2 = 7 and -3 + 40 = 37. The 4 is the
    // channel count.
    EXPECT_EQ((Bytes{0, 0, 0, 5, 0xFF, 0xFF, 0xFF, 0xFD, 0, 0, 0, 7, 0, 0, 0, 37, 0, 4}), in.Bytes(18));
    DWORD lengths[4] = {};
    for (int c = 0; c < 4; ++c) {
        // Alpha comes first with id -1, read here as 0xFFFF, followed by red, green and blue as 0,
        // 1 and 2.
        EXPECT_EQ(c == 0 ? 0xFFFF : c - 1, in.Short());
        lengths[c] = in.Long();
    }
    // Mode 2 becomes the key "diff". The 12 counts the bytes that follow: two empty lengths of 4
    // and the name field of 4.
    EXPECT_EQ((Bytes{'8', 'B', 'I', 'M', 'd', 'i', 'f', 'f', 255, 0, 0, 0,   0,   0,
                     0,   12,  0,   0,   0,   0,   0,   0,   0,   0, 3, 'A', 'b', 'c'}),
              in.Bytes(28));
    // Alpha and green pack: two rows of one repeat each.
    for (const int c : {0, 2, 3}) {
        // Two bytes for the compression, a two-byte count for each of 2 rows and two bytes of data
        // per row give 10.
        EXPECT_EQ(2u + 2 * 2 + 2 * 2, lengths[c]) << c;
        const size_t start = in.pos;
        EXPECT_EQ(1, in.Short());
        EXPECT_EQ(2, in.Short());
        EXPECT_EQ(2, in.Short());
        const BYTE value = c == 0 ? 255 : c == 2 ? 7 : 0;
        // 257 - 0xD9 = 40, so one repeat covers a full row.
        EXPECT_EQ((Bytes{0xD9, value, 0xD9, value}), in.Bytes(4));
        EXPECT_EQ(lengths[c], in.pos - start);
        // Red follows alpha in the file and is read here, before green. Packed it would need 2 + 4
        // + 2 x 41 = 88 bytes against 82 raw, so raw wins.
        if (c == 0) {
            // Red keeps the raw length in its record.
            EXPECT_EQ(40u * 2 + 2, lengths[1]);
            EXPECT_EQ(0, in.Short());
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 40; ++x)
                    EXPECT_EQ(x * 3 + y, in.Byte());
            }
        }
    }
    EXPECT_EQ(infoLength, in.pos - infoStart);
    EXPECT_EQ(sectionLength, in.pos - sectionStart);
    // One colour: packed, counts of R, G, B, then the rows.
    EXPECT_EQ(1, in.Short());
    // Three channels of 4 rows give 12 counts, all stored ahead of the first row's data.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(2, in.Short());
    // The merged picture is stored by channel, red first, although the pixels hold blue first.
    // 0xFB repeats a value 6 times, one full row.
    for (const BYTE value : {30, 20, 10}) {
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ((Bytes{0xFB, value}), in.Bytes(2));
    }
    EXPECT_EQ(in.data.size(), in.pos);
}

TEST(CPSDWrite4, NoLayersAndNamesOfEveryLength)
{
    const auto merged = MakeLayer(1, 1, 0, 0, L"", 0, [](int, int) { return std::array<BYTE, 4>{1, 2, 3, 4}; });
    {
        CPSDWrite4 writer;
        const TempPath file(L"empty.psd");
        ASSERT_EQ(1, writer.Write(file.path, merged->Bits(), 1, 1));
        const Bytes bytes = file.Bytes();
        // Section 6, layer info 2, no layers, then the raw 1 x 1 merged picture.
        const Bytes tail = {0, 0, 0, 6, 0, 0, 0, 2, 0, 0, 0, 0, 3, 2, 1};
        ASSERT_EQ(48 + tail.size(), bytes.size());
        EXPECT_EQ(tail, Bytes(bytes.begin() + 48, bytes.end()));
    }
    // The field is the length byte plus the name, rounded up to a multiple of 4: 4 + 1 = 5 gives
    // 8, and 24 + 1 = 25 gives 28. Names are cut at 255 characters, so 300 also gives 256.
    const struct
    {
        int length;
        size_t field;
    } names[] = {{0, 4}, {3, 4}, {4, 8}, {24, 28}, {25, 28}, {255, 256}, {300, 256}};
    for (const auto& name : names) {
        auto layer = MakeLayer(1, 1, 0, 0, CString(L'n', name.length), 0, [](int, int) {
            return std::array<BYTE, 4>{1, 2, 3, 4};
        });
        CPSDWrite4 writer;
        writer.m_layers.Add(layer.get());
        const TempPath file(L"name.psd");
        ASSERT_EQ(1, writer.Write(file.path, merged->Bits(), 1, 1));
        PSDCursor in(file.Bytes());
        // Past the 48 bytes come the section length, the info length, the layer count, the
        // rectangle with its channel count, four channel entries of 6 bytes and 12 bytes of blend
        // data.
        in.pos = 48 + 4 + 4 + 2 + 18 + 24 + 12;
        EXPECT_EQ(8 + name.field, in.Long()) << name.length;
        in.pos += 8;
        const BYTE length = in.Byte();
        EXPECT_EQ(std::min(name.length, 255), length);
        EXPECT_EQ(std::string(length, 'n'), in.Text(length));
        EXPECT_EQ(Bytes(name.field - 1 - length, 0), in.Bytes(name.field - 1 - length));
        EXPECT_EQ(0, in.Short()) << "the raw alpha channel follows the name";
    }
}

TEST(CPSDWrite4, OpacityAndVisibilityListsApplyOnlyWhenEnabled)
{
    const struct
    {
        BOOL useOpacity;
        BOOL useVisibility;
        BYTE first[2]; // opacity and flags of the first layer
        BYTE second[2]; // the second layer lies beyond both lists
    } cases[] = {
        {FALSE, FALSE, {255, 0}, {255, 0}},
        {TRUE, FALSE, {0x80, 0}, {255, 0}},
        {FALSE, TRUE, {255, 2}, {255, 0}},
        {TRUE, TRUE, {0x80, 2}, {255, 0}},
    };
    const auto pixel = [](int, int) { return std::array<BYTE, 4>{1, 2, 3, 4}; };
    auto first = MakeLayer(1, 1, 0, 0, L"", 0, pixel);
    auto second = MakeLayer(1, 1, 0, 0, L"", 0, pixel);
    for (const auto& c : cases) {
        CPSDWrite4 writer;
        writer.m_layers.Add(first.get());
        writer.m_layers.Add(second.get());
        // The opacity's low byte is what gets written, so 0x180 becomes 0x80. A visibility of 0
        // sets flag bit 2, which marks a hidden layer.
        writer.m_opacity.Add(0x180);
        writer.m_visibility.Add(0);
        writer.m_useOpacity = c.useOpacity;
        writer.m_useVisibility = c.useVisibility;
        const TempPath file(L"lists.psd");
        ASSERT_EQ(1, writer.Write(file.path, nullptr, 1, 1));
        const Bytes bytes = file.Bytes();
        // Records of 70 bytes from offset 58; opacity 50 bytes in.
        ASSERT_GT(bytes.size(), 181u);
        // The first record starts at 58, so its opacity is at 108 and its flags at 110, with the
        // clipping byte between them. The second record's are 70 bytes later. A layer without a
        // list entry keeps 255 and 0.
        EXPECT_EQ(c.first[0], bytes[108]);
        EXPECT_EQ(c.first[1], bytes[110]);
        EXPECT_EQ(c.second[0], bytes[178]);
        EXPECT_EQ(c.second[1], bytes[180]);
        // Without pixels the merged picture is black.
        EXPECT_EQ((Bytes{0, 0, 0, 0, 0}), Bytes(bytes.end() - 5, bytes.end()));
    }
}

TEST(CPSDWrite4, RowsTooLongForTheirCountsAndMissingFoldersAreRefusedSafely)
{
    // The first row packs longer than 65,535 bytes while the plane as a whole
    // would pack smaller: the channel is stored raw.
    const int width = 70000;
    // The values repeat after 251 bytes, so no two neighbours are equal: 70000 literals need 547
    // count bytes, 70547 in all, which does not fit a two-byte row count. The second row is all
    // zeros and packs to 1094 bytes.
    auto layer = MakeLayer(width, 2, 0, 0, L"Wide", 0, [](int x, int y) {
        return std::array<BYTE, 4>{0, 0, static_cast<BYTE>(y == 0 ? x % 251 : 0), 255};
    });
    CPSDWrite4 writer;
    writer.m_layers.Add(layer.get());
    const TempPath file(L"wide.psd");
    ASSERT_EQ(1, writer.Write(file.path, layer->Bits(), width, 2));
    PSDCursor in(file.Bytes());
    // The 6 skips the alpha entry and the 2 skips red's id, which leaves the cursor on red's
    // length.
    in.pos = 48 + 4 + 4 + 2 + 18 + 6 + 2;
    EXPECT_EQ(static_cast<DWORD>(width * 2 + 2), in.Long()) << "red keeps its raw length";
    // The last two terms are the extra length with two empty lengths (12) and the name field:
    // "Wide" needs 5 bytes, rounded up to 8.
    in.pos = 48 + 4 + 4 + 2 + 18 + 24 + 12 + 12 + 8;
    EXPECT_EQ(1, in.Short()) << "alpha packs";
    // Skips two row counts and, for each row, 547 pairs of count and value.
    in.pos += 2 * 2 + 2 * ((width + 127) / 128) * 2;
    EXPECT_EQ(0, in.Short()) << "red is raw";
    for (int x = 0; x < 300; ++x)
        EXPECT_EQ(x % 251, in.Byte());

    const TempPath missing(L"no folder\\x.psd");
    CPSDWrite4 other;
    // Both a path in a folder that does not exist and a null path return -1, and the first leaves
    // no file behind.
    EXPECT_EQ(-1, other.Write(missing.path, layer->Bits(), width, 2));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(missing.path));
    EXPECT_EQ(-1, other.Write(nullptr, layer->Bits(), width, 2));
}

TEST(CPSDWrite4, RunningOutOfMemoryClosesTheFile)
{
    // A merged picture beyond the address space cannot be gathered (and fails at
    // once: a merely huge one takes seconds to be refused under Wine).
    const BYTE pixel[4] = {};
    const TempPath file(L"huge.psd");
    CPSDWrite4 writer;
    bool ranOut = false;
    try {
        // The sides multiply to 2 to the power of 48 pixels, while the source holds a single one.
        // The test relies on the memory request failing before any row is read.
        writer.Write(file.path, pixel, 1 << 24, 1 << 24);
    } catch (CMemoryException* error) {
        // MFC throws this exception by pointer, and whoever catches it has to delete it.
        error->Delete();
        ranOut = true;
    }
    EXPECT_TRUE(ranOut);
    // Windows refuses to delete a file that is open without delete sharing, so a successful delete
    // shows that the handle was closed as the exception passed through.
    EXPECT_TRUE(::DeleteFileW(file.path)) << "the file is still open";
}

} // namespace
