/*
 * Checks a 32-bit bitmap class through its archive records, its state changes and the pixels it
 * draws. Records are compared byte for byte and loaded ahead of a sentinel integer, which comes
 * back intact only if loading consumed exactly the record. The empty flag is separate from the
 * buffer: an empty bitmap still owns a valid 2 by 2 buffer, so tests check both. Drawing goes to a
 * small test device whose pixels are read back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/CDIBSection.h"
#include "imaging/CDIBSection2.h"
#include "tests/imaging/TestSupport.h"

namespace {

// Loads a record followed by a sentinel and returns the integer after it.
int LoadBitmap2(std::vector<BYTE> bytes, CDIBSection2& bmp)
{
    return LoadBeforeSentinel(std::move(bytes), [&bmp](CArchive& ar) { bmp.Serialize(ar); });
}

// Recreate must come first, since it sets up the buffer the loop fills. Four bytes per pixel leave
// no row padding, so w * h * 4 covers the buffer; the values wrap at 256.
void FillRamp(CDIBSection2& bmp, int w, int h)
{
    bmp.Recreate(w, h);
    for (int i = 0; i < w * h * 4; ++i)
        bmp.m_pBits[i] = static_cast<BYTE>(i * 7 + 3);
}

// Widens to size_t before multiplying and takes the rows as stored, bottom row first.
std::vector<BYTE> PixelsOf2(const CDIBSection2& bmp)
{
    return std::vector<BYTE>(bmp.m_pBits, bmp.m_pBits + static_cast<size_t>(bmp.m_nWidth) * bmp.m_nHeight * 4);
}

} // namespace

TEST(CDIBSection2, NewBitmapIsEmptyTwoByTwoPlaceholder)
{
    CDIBSection2 bmp;
    EXPECT_TRUE(bmp.IsEmpty());
    EXPECT_EQ(2, bmp.m_nWidth);
    EXPECT_EQ(2, bmp.m_nHeight);
    EXPECT_EQ(32, bmp.m_nBitCount);
    ASSERT_NE(nullptr, bmp.m_pBits);
    EXPECT_TRUE(AllZero(bmp.m_pBits, 16));
    const BITMAPINFOHEADER& h = *bmp.m_pHeader;
    EXPECT_EQ(40u, h.biSize);
    EXPECT_EQ(2, h.biWidth);
    EXPECT_EQ(2, h.biHeight);
    EXPECT_EQ(1, h.biPlanes);
    EXPECT_EQ(32, h.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), h.biCompression);
    EXPECT_EQ(0u, h.biSizeImage);

    // The empty bitmap has pixels but must not show them: both drawing calls return 0 and the
    // device keeps its 9, 9, 9.
    TestDevice device(4, 4);
    device.Fill(9, 9, 9);
    EXPECT_EQ(0, bmp.DrawRect(device.dc, CPoint(0, 0), CRect(0, 0, 2, 2)));
    EXPECT_EQ(0, bmp.StretchDraw(device.dc, 0, 0, 4, 4, 0, 0, 2, 2));
    bmp.Draw(device.dc, 0, 0);
    EXPECT_EQ((std::vector<BYTE>{9, 9, 9}), device.Color(0, 0));
}

TEST(CDIBSection2, EmptyRecordIsOneInteger)
{
    CDIBSection2 bmp;
    EXPECT_EQ((std::vector<BYTE>{1, 0, 0, 0}), StoreRecord(bmp));
    CDIBSection2 loaded;
    FillRamp(loaded, 3, 1);
    // An empty record has only the flag 1. Loading it into a filled bitmap changes nothing, so the
    // bitmap stays 3 wide and not empty.
    EXPECT_EQ(0x5EED, LoadBitmap2({1, 0, 0, 0}, loaded));
    EXPECT_FALSE(loaded.IsEmpty());
    EXPECT_EQ(3, loaded.m_nWidth);
}

TEST(CDIBSection2, RecordBytesAndRoundTrip)
{
    CDIBSection2 bmp;
    FillRamp(bmp, 2, 1);
    std::vector<BYTE> pixels = PixelsOf2(bmp);
    Bytes expected;
    // The flag 0 is followed by width, height, the byte count 2 * 1 * 4 = 8, and the pixels.
    expected.Int(0).Int(2).Int(1).Int(8).Raw(pixels);
    EXPECT_EQ(expected.data, StoreRecord(bmp));

    CDIBSection2 loaded;
    EXPECT_EQ(0x5EED, LoadBitmap2(expected.data, loaded));
    EXPECT_FALSE(loaded.IsEmpty());
    EXPECT_EQ(2, loaded.m_nWidth);
    EXPECT_EQ(1, loaded.m_nHeight);
    EXPECT_EQ(pixels, PixelsOf2(loaded));
}

// Both bitmap classes share the plain record format, so each must load what the other stored. Both
// sizes used, 3 by 2 and 2 by 3, make 24 bytes.
TEST(CDIBSection2, ReadsAndWritesThePlainFirstBitmapRecord)
{
    CDIBSection first;
    first.Create(3, 2);
    for (int i = 0; i < 24; ++i)
        first.m_pBits[i] = static_cast<BYTE>(200 - i);
    CDIBSection2 second;
    EXPECT_EQ(0x5EED, LoadBitmap2(StoreRecord(first), second));
    ASSERT_EQ(3, second.m_nWidth);
    EXPECT_EQ(std::vector<BYTE>(first.m_pBits, first.m_pBits + 24), PixelsOf2(second));

    FillRamp(second, 2, 3);
    CDIBSection back;
    EXPECT_EQ(0x5EED, LoadRecord(StoreRecord(second), back));
    ASSERT_EQ(2, back.m_nWidth);
    ASSERT_EQ(3, back.m_nHeight);
    EXPECT_EQ(PixelsOf2(second), std::vector<BYTE>(back.m_pBits, back.m_pBits + 24));
}

TEST(CDIBSection2, DamagedRecordsAreReported)
{
    {
        // Length that does not match the size: the bitmap is left alone.
        MessageBoxRecorder messages;
        CDIBSection2 bmp;
        FillRamp(bmp, 2, 2);
        const std::vector<BYTE> before = PixelsOf2(bmp);
        Bytes record;
        // A 2 by 1 bitmap needs 8 bytes, not 12. The record ends after the length, so the sentinel
        // is reached only if no pixels are read once the mismatch is found.
        record.Int(0).Int(2).Int(1).Int(12);
        EXPECT_EQ(0x5EED, LoadBitmap2(record.data, bmp));
        ASSERT_EQ(1u, messages.texts.size());
        EXPECT_STREQ(L"Corupted Data!", messages.texts[0]);
        EXPECT_EQ(2, bmp.m_nHeight);
        EXPECT_EQ(before, PixelsOf2(bmp));
    }
    {
        MessageBoxRecorder messages;
        CDIBSection2 bmp;
        Bytes record;
        // The product -1 * -1 * 4 equals the stated length of 4, so a length check alone would
        // accept this record; the signs must be checked as well.
        record.Int(0).Int(-1).Int(-1).Int(4);
        LoadBitmap2(record.data, bmp);
        ASSERT_EQ(1u, messages.texts.size());
        EXPECT_STREQ(L"Corupted Data!", messages.texts[0]);
        EXPECT_TRUE(bmp.IsEmpty());
    }
    {
        // The data ends early, by a little or by far more than the file
        // holds: nothing is made and the bitmap stays as it was.
        for (const int side : {2, 0x5000}) {
            // A side of 0x5000 announces 1,677,721,600 bytes, which still fits an int, so the
            // length matches the size and only the missing data can stop the load. Five bytes
            // follow in either case.
            MessageBoxRecorder messages;
            CDIBSection2 bmp;
            Bytes record;
            record.Int(0).Int(side).Int(side).Int(side * side * 4).Raw({1, 2, 3, 4, 5});
            // The file reads straight from the record's buffer without owning it, so the record
            // must outlive it. No sentinel is added, as its bytes would count as pixel data.
            CMemFile file(record.data.data(), static_cast<UINT>(record.data.size()));
            CArchive ar(&file, CArchive::load);
            bmp.Serialize(ar);
            ASSERT_EQ(1u, messages.texts.size());
            EXPECT_STREQ(L"Bitmap:: Data Read Error!", messages.texts[0]);
            EXPECT_TRUE(bmp.IsEmpty());
            EXPECT_EQ(2, bmp.m_nWidth);
        }
    }
}

TEST(CDIBSection2, CopyFillAndEmptyStates)
{
    CDIBSection2 source;
    FillRamp(source, 3, 2);
    CDIBSection2 copy;
    copy.CopyFrom(&source);
    EXPECT_FALSE(copy.IsEmpty());
    EXPECT_EQ(PixelsOf2(source), PixelsOf2(copy));
    // The copy needs a buffer of its own, or filling it below would change the source too.
    EXPECT_NE(source.m_pBits, copy.m_pBits);

    CDIBSection2 empty;
    // Copying from an empty bitmap or from null is ignored and keeps the earlier content.
    copy.CopyFrom(&empty);
    copy.CopyFrom(nullptr);
    EXPECT_FALSE(copy.IsEmpty());
    EXPECT_EQ(3, copy.m_nWidth);

    copy.FillColor(RGB(10, 20, 30));
    // Pixels are stored blue, green, red, alpha, so RGB(10, 20, 30) begins with 30. The fourth
    // byte keeps the value copied from the source.
    EXPECT_EQ(30, copy.m_pBits[0]);
    EXPECT_EQ(20, copy.m_pBits[1]);
    EXPECT_EQ(10, copy.m_pBits[2]);
    EXPECT_EQ(source.m_pBits[3], copy.m_pBits[3]);

    // Reset changes the buffer, not the state.
    copy.Reset();
    EXPECT_FALSE(copy.IsEmpty());
    EXPECT_EQ(2, copy.m_nWidth);
    copy.MakeEmpty();
    EXPECT_TRUE(copy.IsEmpty());
    // Filling an empty bitmap does nothing, so the placeholder stays zero.
    copy.FillColor(RGB(255, 255, 255));
    EXPECT_TRUE(AllZero(copy.m_pBits, 16));
}

TEST(CDIBSection2, ResizeScalesBilinearlyAndIgnoresNoOps)
{
    CDIBSection2 bmp;
    bmp.Recreate(2, 1);
    // Left pixel black and clear, right pixel white and opaque.
    const BYTE pixels[8] = {0, 0, 0, 0, 255, 255, 255, 255};
    std::memcpy(bmp.m_pBits, pixels, 8);
    BYTE* before = bmp.m_pBits;
    // The same size, a zero width and a negative height are all no-ops; the unchanged pointer
    // shows that the buffer was not even reallocated.
    bmp.Resize(2, 1);
    bmp.Resize(0, 10);
    bmp.Resize(10, -1);
    EXPECT_EQ(before, bmp.m_pBits);
    EXPECT_EQ(2, bmp.m_nWidth);

    bmp.Resize(4, 2);
    ASSERT_EQ(4, bmp.m_nWidth);
    ASSERT_EQ(2, bmp.m_nHeight);
    EXPECT_EQ(4, bmp.m_pHeader->biWidth);
    // Each row runs from the left pixel to the right one, alpha included.
    for (int y = 0; y < 2; ++y) {
        // A row is 4 * 4 = 16 bytes, so byte 3 is the first pixel's alpha and byte 15 the last
        // one's. In the source all four channels of a pixel are equal, so blue and alpha must
        // still agree after scaling.
        const BYTE* row = bmp.m_pBits + y * 16;
        EXPECT_EQ(0, row[3]);
        EXPECT_EQ(255, row[15]);
        EXPECT_LE(row[4 + 3], row[8 + 3]);
        EXPECT_EQ(row[8], row[8 + 3]);
    }

    CDIBSection2 empty;
    empty.Resize(5, 5);
    EXPECT_EQ(2, empty.m_nWidth);
}

TEST(CDIBSection2, DrawsBottomRowLast)
{
    CDIBSection2 bmp;
    bmp.Recreate(2, 2);
    // Memory row 0 is the bottom row.
    const BYTE pixels[16] = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255};
    std::memcpy(bmp.m_pBits, pixels, 16);
    {
        TestDevice device(4, 4);
        device.Fill(0, 0, 0);
        bmp.Draw(device.dc, 1, 1);
        // Memory row 1 is the upper row on the device, so its 7, 8, 9 lands at the drawing origin
        // and row 0 appears one line below.
        EXPECT_EQ((std::vector<BYTE>{7, 8, 9}), device.Color(1, 1));
        EXPECT_EQ((std::vector<BYTE>{10, 11, 12}), device.Color(2, 1));
        EXPECT_EQ((std::vector<BYTE>{1, 2, 3}), device.Color(1, 2));
        EXPECT_EQ((std::vector<BYTE>{0, 0, 0}), device.Color(0, 0));
    }
    {
        TestDevice device(4, 4);
        device.Fill(0, 0, 0);
        EXPECT_EQ(1, bmp.StretchDraw(device.dc, 0, 0, 4, 4, 0, 0, 2, 2));
        EXPECT_EQ((std::vector<BYTE>{7, 8, 9}), device.Color(0, 0));
        // Doubled in size, each source pixel covers 2 by 2 device pixels, so the corner (3, 3)
        // shows the right pixel of the bottom row.
        EXPECT_EQ((std::vector<BYTE>{4, 5, 6}), device.Color(3, 3));
    }
    {
        TestDevice device(4, 4);
        device.Fill(0, 0, 0);
        // The point is the destination and the rectangle selects the source, so column 1 of the
        // device stays black.
        EXPECT_EQ(1, bmp.DrawRect(device.dc, CPoint(2, 0), CRect(0, 0, 2, 2)));
        EXPECT_EQ((std::vector<BYTE>{7, 8, 9}), device.Color(2, 0));
        EXPECT_EQ((std::vector<BYTE>{4, 5, 6}), device.Color(3, 1));
        EXPECT_EQ((std::vector<BYTE>{0, 0, 0}), device.Color(1, 0));
    }
}
