#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "imaging/CPictureReads.h"
#include "tests/imaging/TestSupport.h"

namespace {

// A w x h picture whose bytes follow a pattern of the seed.
void MakePattern(CDIBSection& bmp, int w, int h, int seed)
{
    bmp.Create(w, h);
    for (int i = 0; i < w * h * 4; ++i)
        bmp.m_pBits[i] = static_cast<BYTE>((i / 40) * seed + i % 3);
}

std::vector<BYTE> Pixels(CDIBSection& bmp)
{
    const BYTE* bits = bmp.GetBits();
    return std::vector<BYTE>(bits, bits + static_cast<size_t>(bmp.m_nWidth) * bmp.m_nHeight * 4);
}

// The records of the pictures, packed, one after another.
std::vector<BYTE> PackedRecords(std::vector<std::unique_ptr<CDIBSection>>& pictures)
{
    return StoreBytes([&](CArchive& ar) {
        CSaveOptions options(ar, CSaveOptions::compressBitmaps);
        for (auto& picture : pictures)
            picture->Serialize(ar);
        ar << 0x5EED;
    });
}

} // namespace

// Pictures read with the reads attached unpack on the workers; the archive
// reads on from the right place, and settled, every picture holds its pixels.
TEST(CPictureReads, PicturesReadWhileTheArchiveReadsOn)
{
    std::vector<std::unique_ptr<CDIBSection>> sources;
    for (int i = 0; i < 6; ++i) {
        sources.push_back(std::make_unique<CDIBSection>());
        MakePattern(*sources.back(), 100 + 37 * i, 50 + 11 * i, i + 2);
    }
    const std::vector<BYTE> bytes = PackedRecords(sources);

    MessageBoxRecorder boxes;
    std::vector<std::unique_ptr<CDIBSection>> read;
    int sentinel = 0;
    LoadBytes(bytes, [&](CArchive& ar) {
        CPictureReads reads(ar);
        EXPECT_EQ(&reads, CPictureReads::Of(ar));
        for (size_t i = 0; i < sources.size(); ++i) {
            read.push_back(std::make_unique<CDIBSection>());
            read.back()->Serialize(ar);
            EXPECT_EQ(sources[i]->m_nWidth, read.back()->m_nWidth);
        }
        ar >> sentinel;
        CPictureReads::Settle(ar);
    });
    EXPECT_EQ(0x5EED, sentinel);
    for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(Pixels(*sources[i]), Pixels(*read[i])) << i;
    EXPECT_TRUE(boxes.texts.empty());
}

// A stream that does not give its picture is reported when the reads are
// settled, once for each such picture; the pixels are zero after the damage.
TEST(CPictureReads, DamageIsReportedWhenSettled)
{
    const int side = 40;
    const int raw = side * side * 4;
    const std::vector<BYTE> garbage(16, 0x5A);
    const std::vector<BYTE> damaged = Bytes().Int(0).Int(side).Int(side).Int(-1).Int(raw).Int(16).Raw(garbage).data;
    std::vector<BYTE> bytes = damaged;
    bytes.insert(bytes.end(), damaged.begin(), damaged.end());

    MessageBoxRecorder boxes;
    CDIBSection first, second;
    LoadBytes(bytes, [&](CArchive& ar) {
        CPictureReads reads(ar);
        first.Serialize(ar);
        second.Serialize(ar);
        EXPECT_TRUE(boxes.texts.empty());
        reads.Settle();
        EXPECT_EQ(2u, boxes.texts.size());
        for (const CString& text : boxes.texts)
            EXPECT_EQ(CString(L"Uncompression failed "), text);
    });
    EXPECT_TRUE(AllZero(first.GetBits(), static_cast<size_t>(raw)));
    EXPECT_EQ(side, second.m_nHeight);
}

// A picture waits for its own unpacking before it hands out its pixels or
// lets go of them: nothing runs on pixels that are gone.
TEST(CPictureReads, APictureWaitsForItsPixels)
{
    std::vector<std::unique_ptr<CDIBSection>> sources;
    sources.push_back(std::make_unique<CDIBSection>());
    MakePattern(*sources.back(), 1500, 1300, 3);
    sources.push_back(std::make_unique<CDIBSection>());
    MakePattern(*sources.back(), 900, 700, 5);
    const std::vector<BYTE> bytes = PackedRecords(sources);

    MessageBoxRecorder boxes;
    LoadBytes(bytes, [&](CArchive& ar) {
        CPictureReads reads(ar);
        auto dropped = std::make_unique<CDIBSection>();
        dropped->Serialize(ar);
        CDIBSection kept;
        kept.Serialize(ar);
        dropped.reset();
        EXPECT_EQ(Pixels(*sources[1]), Pixels(kept));
        CDIBSection copy;
        copy.CopyFrom(&kept);
        EXPECT_EQ(Pixels(*sources[1]), Pixels(copy));
    });
    EXPECT_TRUE(boxes.texts.empty());
}

// Large streams read one after another, each unpacked before the next is
// read, the largest first, then smaller and larger ones: every picture gets
// its own pixels.
TEST(CPictureReads, LargeStreamsReadOneAfterAnotherGiveTheirOwnPixels)
{
    std::vector<std::unique_ptr<CDIBSection>> sources;
    unsigned noise = 7;
    for (const int side : {900, 700, 640, 950}) {
        sources.push_back(std::make_unique<CDIBSection>());
        CDIBSection& bmp = *sources.back();
        bmp.Create(side, side);
        for (int i = 0; i < side * side * 4; ++i) {
            noise = noise * 1664525u + 1013904223u;
            bmp.m_pBits[i] = static_cast<BYTE>(noise >> 24);
        }
    }
    const std::vector<BYTE> bytes = PackedRecords(sources);

    MessageBoxRecorder boxes;
    std::vector<std::unique_ptr<CDIBSection>> read;
    int sentinel = 0;
    LoadBytes(bytes, [&](CArchive& ar) {
        CPictureReads reads(ar);
        for (size_t i = 0; i < sources.size(); ++i) {
            read.push_back(std::make_unique<CDIBSection>());
            read.back()->Serialize(ar);
            // Unpacked before the next is read.
            read.back()->WaitForPixels();
        }
        ar >> sentinel;
        reads.Settle();
    });
    EXPECT_EQ(0x5EED, sentinel);
    for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(Pixels(*sources[i]), Pixels(*read[i])) << i;
    EXPECT_TRUE(boxes.texts.empty());
}
