/*
 * Checks the AVI writer byte for byte: the expected file is built by hand from little-endian
 * pieces and compared with what the open, add and close calls, or WriteJpegListToAvi over a list
 * of files, leave on disk. The frames are plain byte patterns, not pictures, as the writer takes
 * whatever bytes it is given. Tests that need only a few header fields read them at fixed offsets,
 * which hold because the movi list starts at byte 212 whatever the size, rate or number of frames.
 * Each test works in its own ScratchFolder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "animexport/AviWriterState.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

// Little-endian bytes of the file the test expects.
class Bytes
{
public:
    Bytes& Code(const char* text)
    {
        // Takes exactly four characters and no terminator, so a three-letter code must bring its
        // own space, as "AVI " does.
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<BYTE>(text[i]));
        return *this;
    }
    Bytes& Int(uint32_t value)
    {
        // Lowest byte first: 1000 (0x3E8) becomes E8 03 00 00.
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<BYTE>(value >> (8 * i)));
        return *this;
    }
    Bytes& Short(uint16_t value)
    {
        data.push_back(static_cast<BYTE>(value));
        data.push_back(static_cast<BYTE>(value >> 8));
        return *this;
    }
    Bytes& Raw(const std::vector<BYTE>& raw)
    {
        for (BYTE value : raw)
            data.push_back(value);
        return *this;
    }
    std::vector<BYTE> data;
};

uint32_t IntAt(const std::vector<BYTE>& bytes, size_t offset)
{
    // A file too short for the offset gives 0, which fails the callers' checks because none of
    // them expects 0.
    uint32_t value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

std::vector<BYTE> Pattern(size_t length, BYTE seed)
{
    std::vector<BYTE> bytes(length);
    // Neighbours differ by 7, so a lost or shifted byte shows up in the comparison. Values wrap at
    // 256: seed 3 gives 3, 10, 17 and, at index 37, 6.
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<BYTE>(seed + i * 7);
    return bytes;
}

// The header list of a w x h MJPG stream at the rate, with frames frames.
Bytes Header(uint32_t w, uint32_t h, uint32_t microSeconds, uint32_t scale, uint32_t rate, uint32_t frames)
{
    Bytes b;
    // A list's size counts its four-letter type and its chunks with their 8-byte heads: 192 = 4 +
    // (8 + 56) + (8 + 116), and the inner 116 = 4 + (8 + 56) + (8 + 40).
    b.Code("LIST").Int(192).Code("hdrl");
    b.Code("avih").Int(56).Int(microSeconds).Int(w * h * 3).Int(0).Int(0x10).Int(frames).Int(0).Int(1);
    b.Int(w * h * 3).Int(w).Int(h).Int(0).Int(0).Int(0).Int(0);
    b.Code("LIST").Int(116).Code("strl");
    b.Code("strh").Int(56).Code("vids").Code("MJPG").Int(0).Int(0).Int(0).Int(scale).Int(rate).Int(0).Int(frames);
    b.Int(w * h * 3).Int(0).Int(0).Int(0).Int(0);
    b.Code("strf").Int(40).Int(40).Int(w).Int(h).Short(1).Short(24).Code("MJPG").Int(w * h * 3);
    b.Int(0).Int(0).Int(0).Int(0);
    return b;
}

TEST(AviWriterState, TwoFramesArePaddedChunksWithTheirIndex)
{
    ScratchFolder folder;
    const CString path = folder.File(L"two.avi");
    const std::vector<BYTE> first = Pattern(1000, 3), second = Pattern(1001, 9);
    std::string error;
    AviWriterState* avi = gwavi_open(error, path, 4, 2, "MJPG", 25, nullptr);
    ASSERT_NE(nullptr, avi);
    ASSERT_EQ(0, gwavi_add_frame(error, avi, first.data(), first.size()));
    ASSERT_EQ(0, gwavi_add_frame(error, avi, second.data(), second.size()));
    ASSERT_EQ(0, gwavi_close(error, avi));

    const Bytes header = Header(4, 2, 40000, 1, 25, 2);
    Bytes expected;
    expected.Code("RIFF").Int(0).Code("AVI ").Raw(header.data);
    // Frames are padded with zeros to a multiple of 4, and the padded length is the one recorded:
    // 1001 becomes 1004, or 1012 with the chunk head, while 1000 stays and takes 1008.
    expected.Code("LIST").Int(4 + 1008 + 1012).Code("movi");
    expected.Code("00dc").Int(1000).Raw(first);
    expected.Code("00dc").Int(1004).Raw(second).Raw({0, 0, 0});
    expected.Code("idx1").Int(32);
    expected.Code("00dc").Int(0x10).Int(4).Int(1000);
    // Index offsets count from the movi code, not from the start of the file: the first chunk is
    // at 4, the second at 1012.
    expected.Code("00dc").Int(0x10).Int(4 + 1000 + 8).Int(1004);
    // The RIFF size leaves out its own 8-byte head and is known only when everything is appended,
    // so it replaces the 0 put in at first.
    const uint32_t riff = static_cast<uint32_t>(expected.data.size() - 8);
    std::memcpy(expected.data.data() + 4, &riff, 4);

    EXPECT_EQ(expected.data, ReadFileBytes(path));
    EXPECT_EQ(212u, 12 + header.data.size());
}

TEST(AviWriterState, RatesGiveTheirFrameTimesAndThirtyTheNtscScale)
{
    const struct
    {
        unsigned fps;
        uint32_t microSeconds, scale, rate;
    } cases[] = {{30, 33366, 1001, 30000}, {25, 40000, 1, 25}, {15, 66666, 1, 15}};
    ScratchFolder folder;
    for (const auto& c : cases) {
        const CString path = folder.File(L"rate.avi");
        std::string error;
        CStringArray none;
        ASSERT_EQ(1, WriteJpegListToAvi(error, none, path, 640, 480, c.fps, nullptr));
        const std::vector<BYTE> bytes = ReadFileBytes(path);
        // The fraction is dropped: 1000000 / 15 gives 66666, and 30 frames a second, written as
        // 30000 / 1001, give 33366.
        EXPECT_EQ(c.microSeconds, IntAt(bytes, 32)) << c.fps;
        EXPECT_EQ(c.scale, IntAt(bytes, 128)) << c.fps;
        EXPECT_EQ(c.rate, IntAt(bytes, 132)) << c.fps;
        EXPECT_EQ(640u * 480u * 3u, IntAt(bytes, 36)) << c.fps;
    }
}

TEST(AviWriterState, AnEmptyListIsAValidFileOfNoFrames)
{
    ScratchFolder folder;
    const CString path = folder.File(L"empty.avi");
    std::string error;
    CStringArray none;
    ASSERT_EQ(1, WriteJpegListToAvi(error, none, path, 8, 6, 25, nullptr));
    Bytes expected;
    // 224 = 4 for the form type + 200 for the header list + 12 for the empty movi list + 8 for the
    // empty index.
    expected.Code("RIFF").Int(224).Code("AVI ").Raw(Header(8, 6, 40000, 1, 25, 0).data);
    expected.Code("LIST").Int(4).Code("movi").Code("idx1").Int(0);
    EXPECT_EQ(expected.data, ReadFileBytes(path));
}

TEST(AviWriterState, ListLeavesOutFilesThatDoNotOpenAndRefusesWhatCannotBeWritten)
{
    ScratchFolder folder;
    WriteFileBytes(folder.File(L"a.jpg"), Pattern(300, 1));
    WriteFileBytes(folder.File(L"c.jpg"), Pattern(301, 2));
    CStringArray files;
    files.Add(folder.File(L"a.jpg"));
    files.Add(folder.File(L"b.jpg"));
    files.Add(folder.File(L"c.jpg"));
    std::string error;
    ASSERT_EQ(1, WriteJpegListToAvi(error, files, folder.File(L"list.avi"), 8, 6, 15, nullptr));
    const std::vector<BYTE> bytes = ReadFileBytes(folder.File(L"list.avi"));
    EXPECT_EQ(2u, IntAt(bytes, 48)); // total frames
    EXPECT_EQ(2u, IntAt(bytes, 140)); // stream length
    // b.jpg was never written, so it adds neither a chunk nor a count; 300 bytes take 308 and 301
    // take 312.
    EXPECT_EQ(4u + 308u + 312u, IntAt(bytes, 216));

    EXPECT_EQ(nullptr, gwavi_open(error, folder.File(L"zero.avi"), 8, 6, "MJPG", 0, nullptr));
    EXPECT_EQ(0, WriteJpegListToAvi(error, files, folder.File(L"no\\such\\folder.avi"), 8, 6, 25, nullptr));
    EXPECT_EQ("gwavi_open: failed to open file for writing", error);
    EXPECT_EQ(-1, gwavi_add_frame(error, nullptr, bytes.data(), 4));
}

} // namespace
