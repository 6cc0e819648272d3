/*
 * Encodes rows, layers and merged pictures through the PSD writer and compares the bytes with
 * hand-built expectations. Rows go straight to the packer; whole pictures are written to a memory
 * file and then walked with a cursor whose reads consume the stream. An expectation that reads a
 * field therefore also moves the position, so the reads must keep the order of the format. Lengths
 * met early are kept and checked once the data they describe has been consumed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/fileio/PSDTestFile.h"
#include "fileio/CPSDWrite.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes Repeated(size_t count, BYTE value)
{
    return Bytes(count, value);
}

Bytes Pack(const Bytes& row)
{
    // The packed size is unknown beforehand, so the buffer starts larger than any result and is
    // cut to the length returned. The extra 2 bytes also leave an empty row a real buffer.
    Bytes out(row.size() * 2 + 2);
    out.resize(static_cast<size_t>(CPSDWrite::PackRow(row.data(), static_cast<int>(row.size()), out.data())));
    return out;
}

TEST(CPSDWrite, PacksRowsInChunksWithPairsAndPadding)
{
    const BYTE A = 0x41, B = 0x42, C = 0x43;
    const struct
    {
        Bytes row;
        // A control byte above 0x80 repeats the next byte 257 minus control times: 0x82 gives 127
        // and 0xD3 gives 46, so 127 + 127 + 46 = 300. One below 0x80 announces control + 1 literal
        // bytes. 0x80 does nothing and pads an odd result to an even length, as after 1, A, B.
        Bytes packed;
    } cases[] = {
        {Repeated(300, 7), {0x82, 7, 0x82, 7, 0xD3, 7}},
        {{A, A, B}, {2, A, A, B}},
        {{A, B}, {1, A, B, 0x80}},
        {{A, A, B, B}, {0xFF, A, 0xFF, B}},
        {{A}, {0, A}},
        {{}, {}},
        {{A, A, B, B, C, C, C}, {0xFF, A, 0xFF, B, 0xFE, C}},
        {{A, C, C, C, B}, {0, A, 0xFE, C, 0, B}},
        {{A, B, C}, {2, A, B, C}},
        {{A, B, C, C}, {3, A, B, C, C, 0x80}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.packed, Pack(c.row)) << "row of " << c.row.size();
    // A run crossing the chunk border is cut there; the rest of the row
    // counts from a fresh chunk.
    Bytes row(126, 9);
    // The nines fill 126 places of the 127-byte chunk, so the first 1 ends that chunk and the
    // second opens the next. Neither can join the other as a run, and each costs a literal of its
    // own.
    row.push_back(1);
    row.push_back(1);
    EXPECT_EQ((Bytes{0x83, 9, 0, 1, 0, 1}), Pack(row));
}

TEST(CPSDWrite, PackedRowsStayWithinTheBoundThatDecidesRawStorage)
{
    // The fixed seed makes a failing row come back on every run.
    std::mt19937 random(5);
    for (int width : {1, 2, 126, 127, 128, 254, 255, 1000}) {
        for (int pattern = 0; pattern < 20; ++pattern) {
            Bytes row(static_cast<size_t>(width));
            // The modulus goes from 1 to 4, so the rows range from all zeros, one long run, to a
            // mix of short runs and literals.
            for (BYTE& b : row)
                b = static_cast<BYTE>(random() % (pattern % 4 + 1));
            // The worst case is one control byte for each chunk begun plus one byte of padding: a
            // width of 128 gives 128 + 2 + 1 = 131.
            const size_t bound = static_cast<size_t>(width) + (width + 126) / 127 + 1;
            EXPECT_LE(Pack(row).size(), bound) << width;
            EXPECT_EQ(row, Unpack(Pack(row)));
        }
    }
    // By the same bound 65000 needs at most 65000 + 512 + 1 = 65513 bytes, which a 16-bit count
    // can hold, while 65100 could need 65614, which it can't.
    EXPECT_TRUE(CPSDWrite::PackedRowsFit(65000));
    EXPECT_FALSE(CPSDWrite::PackedRowsFit(65100));
}

Bytes WriteToMemory(CPSDWrite& writer, const BYTE* bits, int width, int height)
{
    CMemFile file;
    EXPECT_TRUE(writer.Write(file, bits, width, height));
    const auto length = static_cast<size_t>(file.GetLength());
    // Detach gives the buffer to the caller, who must release it with free; the length has to be
    // asked for before that.
    BYTE* data = file.Detach();
    Bytes bytes(data, data + length);
    free(data);
    return bytes;
}

// Every packed channel of a plane: compression 1, one count per row, rows.
// Returns the unpacked plane and checks the counts.
Bytes ReadPackedPlane(PSDCursor& in, int width, int height, int channels = 1)
{
    // The counts of all rows in all channels come before the first packed row, so they are
    // collected before any row is read.
    std::vector<WORD> counts;
    for (int i = 0; i < height * channels; ++i)
        counts.push_back(in.Short());
    Bytes plane;
    for (const WORD count : counts) {
        EXPECT_EQ(0, count % 2);
        const Bytes row = Unpack(in.Bytes(count));
        EXPECT_EQ(static_cast<size_t>(width), row.size());
        plane.insert(plane.end(), row.begin(), row.end());
    }
    return plane;
}

std::array<BYTE, 4> Gradient(int x, int y)
{
    // The colour bytes follow different rules, so a swapped channel or a flipped row changes the
    // expected plane.
    return {static_cast<BYTE>(x * 16), static_cast<BYTE>(y * 40), static_cast<BYTE>(200 - x), 255};
}

TEST(CPSDWrite, TwoLayersAndTheMergedPictureWithTheirLengths)
{
    auto bottom = MakeLayer(5, 3, -2, -1, L"Box", 1, Gradient);
    auto top = MakeLayer(3, 1, 6, 2, L"A name of twenty-five ch.", 14, [](int x, int) {
        return std::array<BYTE, 4>{1, 2, 3, static_cast<BYTE>(x * 100)};
    });
    const auto merged = MakeLayer(4, 2, 0, 0, L"", 0, Gradient);
    CPSDWrite writer;
    writer.m_layers.Add(bottom.get());
    writer.m_layers.Add(top.get());
    PSDCursor in(WriteToMemory(writer, merged->Bits(), 4, 2));

    // Signature, version 1, six reserved bytes, 4 channels, height 2 before width 4, 8 bits a
    // channel and colour mode 3, which is RGB.
    const Bytes header = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 4, 0, 8, 0, 3};
    EXPECT_EQ(header, in.Bytes(26));
    EXPECT_EQ(0u, in.Long());
    EXPECT_EQ(0u, in.Long());
    const DWORD sectionLength = in.Long();
    const size_t sectionStart = in.pos;
    const DWORD infoLength = in.Long();
    const size_t infoStart = in.pos;
    EXPECT_EQ(0u, infoLength % 2);
    // The 8 extra bytes are the info length field itself and the zero length that follows the
    // layer data.
    EXPECT_EQ(sectionLength, infoLength + 8);
    EXPECT_EQ(2, in.Short());

    const PSDLayerRecord* layers[] = {bottom.get(), top.get()};
    // Each name field: its length, its bytes, zeros to a multiple of four.
    const struct
    {
        const char* name;
        // Mask and blending ranges take 48 bytes and the id block 16. "Box" adds 1 + 3 for its
        // name, giving 68; the longer name is cut to 24 characters and adds 1 + 24 + 3, giving 92.
        DWORD extraLength;
        size_t pad;
    } names[] = {{"Box", 68, 0}, {"A name of twenty-five ch", 92, 3}};
    const char* keys[] = {"mul ", "norm"};
    DWORD lengths[2][4] = {};
    for (int i = 0; i < 2; ++i) {
        const size_t start = in.pos;
        const PSDLayerRecord& layer = *layers[i];
        // Negative offsets are compared as their 32-bit two's complement patterns.
        EXPECT_EQ(static_cast<DWORD>(layer.top), in.Long());
        EXPECT_EQ(static_cast<DWORD>(layer.left), in.Long());
        EXPECT_EQ(static_cast<DWORD>(layer.top + layer.Height()), in.Long());
        EXPECT_EQ(static_cast<DWORD>(layer.left + layer.Width()), in.Long());
        EXPECT_EQ(4, in.Short());
        for (int c = 0; c < 4; ++c) {
            // Colour channels are numbered 0 to 2; 0xFFFF is -1, the transparency channel.
            EXPECT_EQ(c < 3 ? c : 0xFFFF, in.Short());
            lengths[i][c] = in.Long();
        }
        EXPECT_EQ(std::string("8BIM") + keys[i], in.Text(8));
        EXPECT_EQ((Bytes{255, 0, 0, 0}), in.Bytes(4));
        EXPECT_EQ(names[i].extraLength, in.Long());
        EXPECT_EQ((Bytes{0, 0, 0, 0, 0, 0, 0, 40}), in.Bytes(8));
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ((Bytes{0, 0, 255, 255}), in.Bytes(4));
        const size_t nameLength = std::strlen(names[i].name);
        EXPECT_EQ(nameLength, static_cast<size_t>(in.Byte()));
        EXPECT_EQ(names[i].name, in.Text(nameLength));
        EXPECT_EQ(Bytes(names[i].pad, 0), in.Bytes(names[i].pad));
        EXPECT_EQ("8BIMlyid", in.Text(8));
        EXPECT_EQ(4u, in.Long());
        EXPECT_EQ(static_cast<DWORD>(i + 2), in.Long());
        // The fixed 58 bytes are 16 for the rectangle, 2 for the channel count, 4 x 6 for the
        // channels, and 16 from the blend signature to the extra length.
        EXPECT_EQ(58 + names[i].extraLength, in.pos - start);
    }
    for (int i = 0; i < 2; ++i) {
        for (int c = 0; c < 4; ++c) {
            const size_t start = in.pos;
            EXPECT_EQ(1, in.Short());
            // Pixels hold blue first, so channel 0, red, comes from byte 2, while alpha stays at
            // byte 3.
            EXPECT_EQ(TopDownPlane(*layers[i], c < 3 ? 2 - c : 3),
                      ReadPackedPlane(in, layers[i]->Width(), layers[i]->Height()));
            EXPECT_EQ(lengths[i][c], in.pos - start) << i << " " << c;
        }
    }
    if ((in.pos - infoStart) % 2 != 0) {
        EXPECT_EQ(0, in.Byte());
    }
    EXPECT_EQ(infoLength, in.pos - infoStart);
    EXPECT_EQ(0u, in.Long());
    EXPECT_EQ(sectionLength, in.pos - sectionStart);

    EXPECT_EQ(1, in.Short());
    Bytes planes;
    // The merged picture has one compression word and one table of counts for all four planes,
    // unlike the layers, where each channel has its own.
    for (const int byteIndex : {2, 1, 0, 3}) {
        const Bytes plane = TopDownPlane(*merged, byteIndex);
        planes.insert(planes.end(), plane.begin(), plane.end());
    }
    EXPECT_EQ(planes, ReadPackedPlane(in, 4, 2, 4));
    EXPECT_EQ(in.data.size(), in.pos);
}

TEST(CPSDWrite, NoLayersLeaveTheHeaderTheZeroLengthsAndTheMergedPicture)
{
    const auto merged = MakeLayer(1, 1, 0, 0, L"", 0, [](int, int) { return std::array<BYTE, 4>{9, 8, 7, 6}; });
    CPSDWrite writer;
    const Bytes bytes = WriteToMemory(writer, merged->Bits(), 1, 1);
    // Three zero lengths, compression 1, four counts of 2, then one literal a plane: the pixel 9,
    // 8, 7, 6 comes out as 7, 8, 9, 6.
    const Bytes tail = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 2, 0, 2, 0, 2, 0, 7, 0, 8, 0, 9, 0, 6};
    ASSERT_EQ(26 + tail.size(), bytes.size());
    EXPECT_EQ(tail, Bytes(bytes.begin() + 26, bytes.end()));

    // Without pixels the merged picture is black and transparent.
    CPSDWrite blank;
    const Bytes zeros = WriteToMemory(blank, nullptr, 2, 1);
    // Each plane is a row of two zeros, packed as the run 0xFF, 0.
    const Bytes zeroTail = {0, 0, 0, 0, 0, 0, 0, 0,    0, 0,    0, 0,    0, 1,    0,
                            2, 0, 2, 0, 2, 0, 2, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
    ASSERT_EQ(26 + zeroTail.size(), zeros.size());
    EXPECT_EQ(zeroTail, Bytes(zeros.begin() + 26, zeros.end()));
}

TEST(CPSDWrite, ChannelsTooWideForSixteenBitCountsAreStoredRaw)
{
    const int width = 65100;
    auto layer = MakeLayer(width, 1, 0, 0, L"Wide", 0, [](int x, int) {
        return std::array<BYTE, 4>{static_cast<BYTE>(x), static_cast<BYTE>(x / 3), static_cast<BYTE>(x * 7), 255};
    });
    CPSDWrite writer;
    writer.m_layers.Add(layer.get());
    PSDCursor in(WriteToMemory(writer, layer->Bits(), width, 1));
    // Skips the header, two empty sections, the section and info lengths and the layer count, then
    // 20 bytes of the record: rectangle, channel count and the first channel's id.
    in.pos = 26 + 8 + 4 + 4 + 2 + 20;
    const DWORD redLength = in.Long();
    // A raw channel has no table of counts, just the compression word and the pixels.
    EXPECT_EQ(static_cast<DWORD>(2 + width), redLength);
    // The record of a four-character name is 130 bytes long.
    in.pos = 26 + 8 + 4 + 4 + 2 + 130;
    EXPECT_EQ(0, in.Short());
    EXPECT_EQ(TopDownPlane(*layer, 2), in.Bytes(width));
    // The merged picture is raw too: compression 0 and four planes.
    in.pos = in.data.size() - 4 * static_cast<size_t>(width) - 2;
    EXPECT_EQ(0, in.Short());
    EXPECT_EQ(TopDownPlane(*layer, 2), in.Bytes(width));
}

} // namespace
