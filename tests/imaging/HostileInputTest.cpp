// Damaged image records, frame-by-frame files and thumbnails: each read gives
// a picture its bytes can hold, or none, within a time and memory bound.
#include <gtest/gtest.h>

#include "imaging/CFBFLibrary.h"
#include "imaging/CISImageEx.h"
#include "imaging/CPictureLimits.h"
#include "imaging/ReadBMPFile.h"
#include "tests/imaging/AnsiPath.h"
#include "tests/imaging/FbfTestFile.h"
#include "tests/imaging/ISImageTestSupport.h"
#include "tests/imaging/ScratchFolder.h"
#include "tests/imaging/TestSupport.h"
#include "tests/support/HostileInput.h"
#include "tests/support/MemoryArchive.h"

namespace {

using RecordFn = void (CISImageEx::*)(CArchive&);

// Both limits apply to one damaged input, not to a whole loop, so a single slow or greedy read is
// not averaged away by quick ones.
const double kSecondsPerCase = 2.0;
const size_t kBytesPerCase = size_t(64) << 20;

// The picture, if any, is no larger than `bytes` bytes could describe.
void ExpectPlausible(int width, int height, size_t bytes)
{
    // The size of the damaged input is the budget, so a reader that believed a corrupted width or
    // height fails here even if it reported success.
    EXPECT_TRUE(CPictureLimits::Fits(width, height, static_cast<int64_t>(bytes))) << width << " x " << height;
}

void WriteBytes(const CString& path, const std::vector<BYTE>& bytes)
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    // data() of an empty vector may be null, so an input cut down to nothing just leaves the
    // zero-length file that modeCreate made.
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

} // namespace

TEST(HostileInput, DamagedImageRecordsGiveNoPictureTheirBytesCannotHold)
{
    CISImageEx picture;
    MakeImage(picture, 6, 4, 32, {{255, 0, 0}, {0, 90, 200}, {30, 30, 30}});
    CISImageEx colour;
    MakeImage(colour, 6, 4, 24, {{255, 0, 0}, {0, 90, 200}});
    const struct
    {
        const char* name;
        std::vector<BYTE> valid;
        // The member that stored the record also loads it: the direction comes from the CArchive,
        // so one pointer per form is enough.
        RecordFn fn;
    } forms[] = {
        {"PNG", StoreBytes([&](CArchive& ar) { picture.SerializePNG(ar); }), &CISImageEx::SerializePNG},
        {"colour JPEG", StoreBytes([&](CArchive& ar) { colour.SerializeJPEG(ar); }), &CISImageEx::SerializeJPEG},
    };
    // The seeds are constants, not taken from the clock: the PNG form gets 1180, and the increment
    // hands 1181 to the JPEG form.
    uint32_t seed = 1180;
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        HostileInput hostile(seed++);
        for (int i = 0; i < 250; ++i) {
            SCOPED_TRACE(i);
            const std::vector<BYTE> bytes = hostile.Mutate(form.valid);
            CISImageEx back;
            // Constructed after the mutation, so that making the damaged bytes is not part of what
            // is measured.
            const ReaderBound bound;
            try {
                LoadBytes(bytes, [&](CArchive& ar) { (back.*form.fn)(ar); });
            } catch (CArchiveException* e) {
                // An MFC exception caught by pointer belongs to the catcher and leaks without
                // Delete. Other exception types are not caught here, so they fail the test.
                e->Delete(); // a short record is the archive's error
            }
            EXPECT_LT(bound.Seconds(), kSecondsPerCase);
            EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
            if (back.HasPixels())
                ExpectPlausible(back.m_width, back.m_height, bytes.size());
        }
    }
}

TEST(HostileInput, DamagedFrameByFrameFilesShowNoPictureTheirBytesCannotHold)
{
    ScratchFolder folder;
    const CString validPath = folder.File(L"valid.fbf");
    std::vector<FbfFrameRecord> frames;
    CISImageEx pictures[3];
    for (int i = 0; i < 3; ++i) {
        MakeImage(pictures[i], 5, 3, 24, {{static_cast<BYTE>(60 * i), 20, 200}});
        frames.push_back({FbfPngRecord(pictures[i]), "Frame"});
    }
    WriteFbf(validPath, frames, 12);
    const std::vector<BYTE> valid = ReadFileBytes(validPath);
    // An ASSERT, because mutating an almost empty file would let all 150 rounds pass without
    // giving the reader anything to parse.
    ASSERT_GT(valid.size(), 100u);

    HostileInput hostile(118);
    for (int i = 0; i < 150; ++i) {
        SCOPED_TRACE(i);
        const std::vector<BYTE> bytes = hostile.Mutate(valid);
        CString path = folder.File(L"damaged.fbf");
        ::DeleteFileW(path);
        WriteBytes(path, bytes);
        const ReaderBound bound;
        {
            // The inner block destroys the library before the checks below, so its teardown counts
            // towards the limits too.
            CFBFLibrary library;
            const int id = library.AddFile(path);
            // An id of 0 is taken as a file that was not accepted. k reaches 3, one past the three
            // stored frames, so an index beyond the end is tried as well.
            for (int k = 0; id != 0 && k < 4; ++k) {
                int w = 0, h = 0, bytesPerPixel = 0;
                if (library.GetFrame(id, k, w, h, bytesPerPixel, FALSE, FALSE) != nullptr)
                    ExpectPlausible(w, h, bytes.size());
            }
        }
        EXPECT_LT(bound.Seconds(), kSecondsPerCase);
        EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
    }
}

TEST(HostileInput, AFrameRecordOfAHugeSizeFromAFewBytesIsNoFrame)
{
    ScratchFolder folder;
    CString path = folder.File(L"huge.fbf");
    CISImageEx small;
    MakeImage(small, 2, 2, 24, {{9, 9, 9}});
    std::vector<BYTE> record = FbfPngRecord(small);
    // Marker, has-image, then the stored width and height: 40970 x 7.
    record[8] = 0x0A;
    // Low byte first: 0x0A then 0xA0 is 0xA00A = 40970. The upper bytes keep the zeros of the
    // small width 2. At 24 bits the claimed picture needs 40970 x 7 x 3 = 860370 bytes, from a
    // record made for four pixels.
    record[9] = 0xA0;
    record[12] = 7;
    WriteFbf(path, {{record, "Frame"}, {record, "Frame"}}, 12);
    CFBFLibrary library;
    const ReaderBound bound;
    const int id = library.AddFile(path);
    int w = 0, h = 0, bytesPerPixel = 0;
    EXPECT_EQ(nullptr, library.GetFrame(id, 0, w, h, bytesPerPixel, FALSE, FALSE));
    EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
}

TEST(HostileInput, ThumbnailsAndBitmapsWhoseHeaderOutgrowsTheFileAreRefused)
{
    ScratchFolder folder;
    // A 54-byte BMP header promising 16384 x 14600 pixels (717 MB), as a
    // style thumbnail and as a plain bitmap.
    Bytes bmp;
    bmp.Byte('B').Byte('M').Int(54).Int(0).Int(54).Int(40).Int(16384).Int(14600);
    // Planes (1) and bit count (24) are two-byte fields, written low byte first. Six of the Ints
    // finish the header; the seventh and the three raw bytes are all the pixel data there is,
    // where one row would need 49152 bytes.
    bmp.Byte(1).Byte(0).Byte(24).Byte(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Raw({1, 2, 3});
    const CString tmb = folder.File(L"style.vks.tmb");
    WriteBytes(tmb, bmp.data);
    CISImageEx thumbnail;
    ReaderBound bound;
    EXPECT_NE(0u, thumbnail.LoadFile(tmb, CISImageEx::typeBMP, 0));
    EXPECT_FALSE(thumbnail.HasPixels());
    EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);

    int status = 0, w = 0, h = 0;
    HGLOBAL block = ReadBMPFile(status, AnsiPath(tmb).c_str(), w, h);
    EXPECT_EQ(nullptr, block);
    EXPECT_EQ(3, status);
    // The bound was not restarted, so this peak covers both readers.
    EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
}

TEST(HostileInput, AnEmptySizeMakesNoPicture)
{
    for (const CSize size : {CSize(0, 5), CSize(5, 0), CSize(0, 0)}) {
        CISImageEx image;
        MakeImage(image, 2, 2, 24, {{1, 2, 3}});
        // The image holds pixels beforehand, so the next check shows that a refused Create also
        // drops the old picture.
        EXPECT_EQ(2u, image.Create(size.cx, size.cy, 24));
        EXPECT_FALSE(image.HasPixels());
    }
}
