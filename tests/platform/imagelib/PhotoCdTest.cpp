// Photo CD pictures made in the test: where each resolution's rows are taken
// from, how chroma is spread and turned into colour, the rotation, and
// damaged files refused with the read error.
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"
#include "tests/platform/imagelib/PhotoCdFile.h"
#include "tests/support/HostileInput.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace imagetest;

namespace {

// Chroma 156 and 137 is neutral, so this is read as 100 in all three channels.
const PhotoCdSample kGrey = {100, 156, 137};

struct Picture
{
    bool read = false;
    UINT32 width = 0;
    UINT32 height = 0;
    UINT32 error = 0;
    std::vector<BYTE> pixels;
};

// Reads the file from memory at resolution `step`, by default the largest, 768 x 512. The sizes
// are filled in through the references the lambda captures.
Picture Read(const std::vector<BYTE>& file, UINT32 step = 3)
{
    Picture p;
    const HGLOBAL block = FromMemory(file, [&](HISSRC s) { return _is6_ReadPCD(s, &p.width, &p.height, step, 0); });
    // Fetched straight after the read, before a later library call could change it.
    p.error = _is6_GetLastError();
    p.read = block != nullptr;
    p.pixels = TakeBlock(block);
    return p;
}

// Pixels are packed RGB rows without padding. Nothing is range checked, so callers first assert
// that the picture was read and has the expected size.
std::array<int, 3> At(const Picture& p, UINT32 x, UINT32 y)
{
    const BYTE* q = &p.pixels[(size_t(y) * p.width + x) * 3];
    return {q[0], q[1], q[2]};
}

} // namespace

TEST(PhotoCd, EachPlainResolutionIsReadFromItsOwnSectors)
{
    // Neutral chroma leaves every channel equal to the stored luma.
    const std::vector<BYTE> file = PhotoCdFile([](UINT32 x, UINT32 y, UINT32 w) {
        // The width is part of the value so that the resolutions differ: modulo 256, pixel (0, 0)
        // holds 192, 128 and 0 in turn. Rows taken from the wrong sectors then show up.
        return PhotoCdSample{BYTE(x * 7 + y * 13 + w), 156, 137};
    });
    EXPECT_EQ(UINT32(IS_FILETYPE_PCD), FromMemory(file, [](HISSRC s) { return _is6_GuessFileType(s); }));
    for (UINT32 step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        const PhotoCdPack& pack = kPhotoCdPacks[step - 1];
        const Picture p = Read(file, step);
        ASSERT_TRUE(p.read);
        EXPECT_EQ(UINT32(IS_ERR_OK), p.error);
        ASSERT_EQ(pack.width, p.width);
        ASSERT_EQ(pack.height, p.height);
        ASSERT_EQ(size_t(p.width) * p.height * 3, p.pixels.size());
        // Mismatches are counted and reported once, as the largest picture alone has 393,216
        // pixels.
        int wrong = 0;
        for (UINT32 y = 0; y < p.height; ++y)
            for (UINT32 x = 0; x < p.width; ++x) {
                const int luma = BYTE(x * 7 + y * 13 + p.width);
                wrong += At(p, x, y) != std::array<int, 3>{luma, luma, luma};
            }
        EXPECT_EQ(0, wrong);
    }
}

TEST(PhotoCd, ChromaTurnsIntoColourAsPhotoYccDefinesIt)
{
    const struct
    {
        PhotoCdSample stored;
        // C2 at 50 above neutral adds 67 to red and takes 34 from green; C1 at 50 above adds 82 to
        // blue and takes 16 from green. With both 50 below, luma 100 becomes 33, 150, 18. Results
        // outside 0 to 255 are clamped, as in the last rows.
        std::array<int, 3> rgb;
    } cases[] = {
        {{100, 156, 137}, {100, 100, 100}}, {{100, 156, 187}, {167, 66, 100}},  {{100, 206, 137}, {100, 84, 182}},
        {{100, 106, 87}, {33, 150, 18}},    {{240, 200, 200}, {255, 183, 255}}, {{20, 156, 100}, {0, 45, 20}},
        {{0, 0, 0}, {0, 143, 0}},           {{255, 255, 255}, {255, 143, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.stored.luma) << " " << int(c.stored.c1) << " " << int(c.stored.c2));
        const Picture p = Read(PhotoCdFile(c.stored), 1);
        ASSERT_TRUE(p.read);
        EXPECT_EQ(c.rgb, At(p, 0, 0));
        // The last pixel has no chroma sample to its right or below, so this also covers the edge
        // of the picture.
        EXPECT_EQ(c.rgb, At(p, 191, 127));
    }
}

TEST(PhotoCd, ChromaSitsOnTheEvenPixelsAndIsInterpolatedBetween)
{
    // One C2 sample raised at pixel (2, 2), one C1 sample column raised at the right edge.
    const std::vector<BYTE> file = PhotoCdFile([](UINT32 x, UINT32 y, UINT32 w) {
        PhotoCdSample s = kGrey;
        if (x == 2 && y == 2)
            s.c2 = 187;
        // The last even column, hence the last one that has a chroma sample.
        if (x == w - 2)
            s.c1 = 206;
        return s;
    });
    const Picture p = Read(file);
    ASSERT_TRUE(p.read);
    // The raised sample adds 67 to red at (2, 2). A direct neighbour gets half, 33.5, and shows
    // 134; a diagonal one gets a quarter, 16.75, and shows 117.
    const int red[5][5] = {{100, 100, 100, 100, 100},
                           {100, 117, 134, 117, 100},
                           {100, 134, 167, 134, 100},
                           {100, 117, 134, 117, 100},
                           {100, 100, 100, 100, 100}};
    for (UINT32 y = 0; y < 5; ++y)
        for (UINT32 x = 0; x < 5; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(red[y][x], At(p, x, y)[0]);
            EXPECT_EQ(100, At(p, x, y)[2]);
        }
    // The last sample column stands alone for the last two pixels.
    EXPECT_EQ(100, At(p, 764, 7)[2]);
    // Halfway between the neutral sample at 764 and the raised one at 766: half of 82 is added to
    // 100.
    EXPECT_EQ(141, At(p, 765, 7)[2]);
    EXPECT_EQ(182, At(p, 766, 7)[2]);
    // Pixel 767 has no sample to its right to blend with, so it repeats the one at 766.
    EXPECT_EQ(182, At(p, 767, 511)[2]);
}

TEST(PhotoCd, TheRotationTurnsThePictureCounterClockwise)
{
    // A coloured mark on the stored top-left pixel.
    const std::vector<BYTE> upright = PhotoCdFile([](UINT32 x, UINT32 y, UINT32) {
        return x == 0 && y == 0 ? PhotoCdSample{150, 156, 187} : PhotoCdSample{50, 156, 137};
    });
    const struct
    {
        BYTE rotation;
        // Quarter turns swap the sides. One turn takes the top-left mark to the bottom-left, (0,
        // 767), and three take it to the top-right, (511, 0).
        UINT32 width, height, markX, markY;
    } cases[] = {
        {0, 768, 512, 0, 0},   {1, 512, 768, 0, 767},      {2, 768, 512, 767, 511},
        {3, 512, 768, 511, 0}, {0xFE, 768, 512, 767, 511}, // bits above the two are not the rotation's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.rotation));
        std::vector<BYTE> file = upright;
        // Only this byte differs between the cases; the stored rows stay the same.
        file[kPhotoCdRotationAt] = c.rotation;
        const Picture p = Read(file);
        ASSERT_TRUE(p.read);
        ASSERT_EQ(c.width, p.width);
        ASSERT_EQ(c.height, p.height);
        // Luma 150 with C2 at 50 above neutral: 150 + 67, 150 - 34 and an unchanged 150.
        EXPECT_EQ((std::array<int, 3>{217, 116, 150}), At(p, c.markX, c.markY));
        // Green tells the mark from its neighbours: it is 116 there, while the background has 50
        // and the pixels that share the mark's chroma have less. Exactly one hit means the mark
        // was moved, not copied.
        int marks = 0;
        for (UINT32 y = 0; y < p.height; ++y)
            for (UINT32 x = 0; x < p.width; ++x)
                marks += At(p, x, y)[1] > 100;
        EXPECT_EQ(1, marks);
    }
}

TEST(PhotoCd, WhatCannotBeReadIsRefusedWithItsError)
{
    const std::vector<BYTE> valid = PhotoCdFile(kGrey);
    std::vector<BYTE> noSignature = valid;
    noSignature[kPhotoCdSector + 4] = 'X';
    // Built on the copy with the broken signature, so the overview's own mark at the start of the
    // file is the only one present.
    std::vector<BYTE> overview = noSignature;
    memcpy(overview.data(), "PCD_OPA", 7);
    const std::vector<BYTE> shortOfBase(valid.begin(), valid.end() - 1);
    // Sectors 0 to 2 hold the signature and the rotation; the smallest picture begins at sector 4.
    const std::vector<BYTE> headOnly(valid.begin(), valid.begin() + 3 * kPhotoCdSector);
    const struct
    {
        const char* name;
        std::vector<BYTE> bytes;
        UINT32 step;
        UINT32 error;
    } cases[] = {
        {"no image pack signature", noSignature, 3, IS_ERR_FILEREAD},
        {"an overview pack", overview, 1, IS_ERR_FILEREAD},
        {"a byte short of the base picture", shortOfBase, 3, IS_ERR_FILEREAD},
        {"the head alone", headOnly, 1, IS_ERR_FILEREAD},
        {"nothing", {}, 1, IS_ERR_FILEREAD},
        {"step 0", valid, 0, IS_ERR_BADPARAM},
        {"step 4, not stored plainly", valid, 4, IS_ERR_BADPARAM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that an error left by the case before cannot pass for this one's.
        _is6_SetLastError(IS_ERR_OK);
        const Picture p = Read(c.bytes, c.step);
        EXPECT_FALSE(p.read);
        EXPECT_EQ(c.error, p.error);
    }
    wchar_t text[64] = {};
    _is6_GetErrorText(IS_ERR_FILEREAD, text, 64);
    EXPECT_EQ(std::wstring(L"error on file read"), text);
    // What is there is still read.
    const Picture smaller = Read(shortOfBase, 2);
    // The middle resolution ends at sector 95, far before the missing byte, so only the largest is
    // lost.
    EXPECT_TRUE(smaller.read);
    EXPECT_EQ(384u, smaller.width);
    UINT32 w = 0, h = 0;
    EXPECT_EQ(nullptr, _is6_ReadPCD(nullptr, &w, &h, 3, 0));
    EXPECT_EQ(UINT32(IS_ERR_BADPARAM), _is6_GetLastError());
}

TEST(PhotoCd, DamagedCopiesGiveTheirPictureOrTheReadErrorWithinBoundedMemory)
{
    const std::vector<BYTE> valid = PhotoCdFile([](UINT32 x, UINT32 y, UINT32) {
        // C1 runs from 100 to 199 and C2 from 90 to 209, so both sides of neutral occur.
        return PhotoCdSample{BYTE(x + y), BYTE(100 + x % 100), BYTE(90 + y % 120)};
    });
    const size_t headBytes = 3 * kPhotoCdSector;
    const std::vector<BYTE> head(valid.begin(), valid.begin() + headBytes);
    HostileInput hostile(25);
    int refused = 0;
    for (int i = 0; i < 120; ++i) {
        SCOPED_TRACE(i);
        // Half the copies are damaged in the head, where the signature and rotation are.
        std::vector<BYTE> bytes = hostile.Mutate(i % 2 ? valid : head);
        // The undamaged rest is put back behind a damaged head, so that a refusal comes from the
        // head and not from absent picture data.
        if (i % 2 == 0)
            bytes.insert(bytes.end(), valid.begin() + headBytes, valid.end());
        const ReaderBound bound;
        const Picture p = Read(bytes);
        // The file is 786,432 bytes and the picture 1,179,648, so 8 MB leaves room for working
        // copies but not for a size made up by damage.
        EXPECT_LT(bound.PeakGrowth(), size_t(8) << 20);
        if (p.read) {
            EXPECT_EQ(UINT32(IS_ERR_OK), p.error);
            // Damage may hit the rotation byte, so either orientation is right.
            EXPECT_TRUE((p.width == 768 && p.height == 512) || (p.width == 512 && p.height == 768));
        } else {
            EXPECT_EQ(UINT32(IS_ERR_FILEREAD), p.error);
            ++refused;
        }
    }
    // Guards the test itself: if hardly any copy were refused, the error branch would go unproved.
    EXPECT_GT(refused, 10);
}
