/*
 * Checks the storage side of CDIBSection: creating and reusing pixel buffers, copying, converting
 * plain byte buffers, drawing through device contexts, and the archive record. A bitmap can be
 * empty and still own an 8 x 8 buffer, so the tests look at IsEmpty and the size fields
 * separately. The archive tests build expected records by hand with Bytes, write bitmaps with
 * StoreRecord and read them with LoadRecord, which hands back the integer 0x5EED that follows a
 * record; getting it shows that loading stopped exactly at the record's end. MessageBoxRecorder
 * collects the messages a failed load shows.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "core/CSaveOptions.h"
#include "imaging/CDIBSection.h"
#include "imaging/ReusedPixels.h"
#include "tests/imaging/TestSupport.h"

namespace {

// Copies the pixels out, so the result still holds the old bytes after the bitmap changes. Rows
// need no padding, as four bytes per pixel end on a 32-bit boundary.
std::vector<BYTE> Pixels(const CDIBSection& bmp)
{
    return std::vector<BYTE>(bmp.m_pBits, bmp.m_pBits + static_cast<size_t>(bmp.m_nWidth) * bmp.m_nHeight * 4);
}

// Drops alpha so that the result compares with the three bytes device.Color returns.
std::vector<BYTE> ColorOf(const CDIBSection& bmp, int x, int y)
{
    std::vector<BYTE> p = PixelOf(bmp, x, y);
    p.resize(3);
    return p;
}

// A w x h picture whose bytes count up, so misplaced bytes show.
void MakeRamp(CDIBSection& bmp, int w, int h)
{
    bmp.Create(w, h);
    // The step 7 is odd, so the byte values repeat only after 256 bytes, which is 64 pixels.
    for (int i = 0; i < w * h * 4; ++i)
        bmp.m_pBits[i] = static_cast<BYTE>(i * 7 + 1);
}

TEST(CDIBSectionStorage, NewBitmapIsAnEmptyPlaceholder)
{
    CDIBSection bmp;
    EXPECT_TRUE(bmp.IsEmpty());
    // Size and buffer are real even without a picture, so a nonzero width does not mean there is
    // one.
    EXPECT_EQ(8, bmp.m_nWidth);
    EXPECT_EQ(8, bmp.m_nHeight);
    ASSERT_NE(nullptr, bmp.GetBits());
    EXPECT_TRUE(AllZero(bmp.GetBits(), 8 * 8 * 4));
    EXPECT_EQ(TRUE, bmp.m_bUsePageFile);
    EXPECT_EQ(nullptr, bmp.m_hBitmap);
    EXPECT_EQ(nullptr, bmp.m_hMapping);
    EXPECT_STREQ("CDIBSection", bmp.GetRuntimeClass()->m_lpszClassName);
}

TEST(CDIBSectionStorage, CreateGivesZeroedPictureAndBottomUpHeader)
{
    CDIBSection bmp;
    bmp.Create(5, 3, 32);
    EXPECT_FALSE(bmp.IsEmpty());
    EXPECT_EQ(5, bmp.m_nWidth);
    EXPECT_EQ(3, bmp.m_nHeight);
    EXPECT_EQ(32, bmp.m_nBitCount);
    EXPECT_TRUE(AllZero(bmp.GetBits(), 5 * 3 * 4));
    const BITMAPINFOHEADER& h = *bmp.m_pHeader;
    EXPECT_EQ(40u, h.biSize);
    EXPECT_EQ(5, h.biWidth);
    // A positive height in the header means that the first row in memory is the bottom one.
    EXPECT_EQ(3, h.biHeight);
    EXPECT_EQ(1, h.biPlanes);
    EXPECT_EQ(32, h.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), h.biCompression);
    EXPECT_EQ(0u, h.biSizeImage);
    EXPECT_EQ(0, h.biXPelsPerMeter);
    EXPECT_EQ(0u, h.biClrUsed);
}

// A large picture's pages come in another way: its pixels are zeroed all the same.
TEST(CDIBSectionStorage, CreateGivesZeroedLargePictures)
{
    // 640 x 410 is 1,049,600 bytes, just over 1 MiB; 1100 x 1200 is 5,280,000 bytes. Neither is
    // over 1200 on both sides, so neither gets a file mapping.
    for (const SIZE size : {SIZE{640, 410}, SIZE{1100, 1200}}) {
        CDIBSection bmp;
        bmp.Create(size.cx, size.cy);
        ASSERT_EQ(size.cx, bmp.m_nWidth);
        EXPECT_EQ(nullptr, bmp.m_hMapping);
        EXPECT_TRUE(AllZero(bmp.GetBits(), static_cast<size_t>(size.cx) * size.cy * 4)) << size.cx;
    }
}

// Reusing gives what Create gives: zeroed pixels of the size asked for,
// in the same memory only when the size is unchanged.
TEST(CDIBSectionStorage, ReusingPixelsGivesCreatesZeroedPictureInTheSamePixels)
{
    CDIBSection bmp;
    // The ramp fills the buffer first, so a byte that is not cleared on reuse shows.
    MakeRamp(bmp, 6, 4);
    const BYTE* kept = bmp.GetBits();
    CreateReusingPixels(bmp, 6, 4);
    EXPECT_EQ(kept, bmp.GetBits());
    EXPECT_FALSE(bmp.IsEmpty());
    EXPECT_TRUE(AllZero(bmp.GetBits(), 6 * 4 * 4));

    MakeRamp(bmp, 6, 4);
    // 4 x 6 needs the same 96 bytes as 6 x 4, so comparing byte counts would not notice the
    // change; the header must follow the new size.
    CreateReusingPixels(bmp, 4, 6);
    ASSERT_EQ(4, bmp.m_nWidth);
    ASSERT_EQ(6, bmp.m_nHeight);
    EXPECT_EQ(6, bmp.m_pHeader->biHeight);
    EXPECT_TRUE(AllZero(bmp.GetBits(), 4 * 6 * 4));

    // The empty placeholder is 8 x 8 too, but is no picture to keep.
    CDIBSection placeholder;
    CreateReusingPixels(placeholder, 8, 8);
    EXPECT_FALSE(placeholder.IsEmpty());
    EXPECT_TRUE(AllZero(placeholder.GetBits(), 8 * 8 * 4));
}

// Room reused gives what Create gives too: in the same memory while the
// picture held is no more than twice the size asked for.
TEST(CDIBSectionStorage, ReusingRoomGivesCreatesZeroedPictureWithinTwiceItsSize)
{
    struct Case
    {
        int width, height;
        bool same; // in the pixels held
    };
    // The held picture has 24 pixels. 3 x 4 asks for 12, exactly half, and still reuses them; 2 x
    // 5 asks for 10, and 24 is more than 20; 7 x 4 asks for 28, which does not fit.
    const Case cases[] = {{6, 4, true}, {5, 4, true}, {3, 4, true}, {2, 5, false}, {7, 4, false}};
    for (const Case& c : cases) {
        CDIBSection bmp;
        MakeRamp(bmp, 6, 4);
        const BYTE* held = bmp.GetBits();
        CreateReusingRoom(bmp, c.width, c.height);
        ASSERT_EQ(c.width, bmp.m_nWidth);
        ASSERT_EQ(c.height, bmp.m_nHeight);
        EXPECT_EQ(c.width, bmp.m_pHeader->biWidth);
        EXPECT_EQ(c.height, bmp.m_pHeader->biHeight);
        EXPECT_FALSE(bmp.IsEmpty());
        EXPECT_TRUE(AllZero(bmp.GetBits(), static_cast<size_t>(c.width) * c.height * 4)) << c.width;
        // In the other cases a different address is not demanded, since a new allocation may land
        // at the old one.
        if (c.same) {
            EXPECT_EQ(held, bmp.GetBits()) << c.width;
        }
    }
    // The empty placeholder holds no picture to reuse.
    CDIBSection placeholder;
    CreateReusingRoom(placeholder, 4, 4);
    EXPECT_FALSE(placeholder.IsEmpty());
    EXPECT_TRUE(AllZero(placeholder.GetBits(), 4 * 4 * 4));
}

TEST(CDIBSectionStorage, PagingFileBacksOnlyBitmapsLargeOnBothSides)
{
    // Both sides must exceed 1200: 1201 x 1201 is mapped, while 1200 x 5000 is not, though it
    // holds about four times as many pixels.
    struct Case
    {
        int w, h;
        BOOL usePageFile;
        bool mapped;
    } cases[] = {
        {1201, 1201, TRUE, true},
        {1200, 5000, TRUE, false},
        {5000, 1200, TRUE, false},
        {1201, 1201, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " switch " << c.usePageFile);
        CDIBSection bmp;
        // The switch matters when Create allocates, so it has to be set first.
        bmp.m_bUsePageFile = c.usePageFile;
        bmp.Create(c.w, c.h);
        EXPECT_EQ(c.mapped, bmp.m_hMapping != nullptr);
        EXPECT_EQ(c.mapped, bmp.m_pView != nullptr);
        EXPECT_TRUE(AllZero(bmp.GetBits(), static_cast<size_t>(c.w) * c.h * 4));
        bmp.GetBits()[static_cast<size_t>(c.w) * c.h * 4 - 1] = 1; // the last byte is writable
        // MakeEmpty gives the mapping back at once instead of leaving it to the destructor.
        bmp.MakeEmpty();
        EXPECT_EQ(nullptr, bmp.m_hMapping);
    }
}

TEST(CDIBSectionStorage, SizesBeyondTheByteCountRaiseTheMemoryException)
{
    struct Case
    {
        // 70000 x 70000 pixels take 19.6 billion bytes. 0x40000000 x 2 x 4 is 2^33, whose low 32
        // bits are 0, so a 32-bit product would look like a tiny request.
        int w, h;
    } cases[] = {{70000, 70000}, {-4, 10}, {0x40000000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        CDIBSection bmp;
        bool thrown = false;
        try {
            bmp.Create(c.w, c.h);
        } catch (CMemoryException* e) {
            thrown = true;
            // MFC throws its exceptions as pointers, and the code that catches one has to release
            // it with Delete.
            e->Delete();
        }
        EXPECT_TRUE(thrown);
        // What is left is a harmless bitmap without a picture.
        EXPECT_TRUE(bmp.IsEmpty());
        EXPECT_EQ(0, bmp.m_nWidth);
        // Neither call may touch pixels or the null device context here, as there is no picture.
        bmp.ComposeFrom(&bmp, 0, 0, 0);
        EXPECT_EQ(0, bmp.StretchDraw(nullptr, 0, 0, 1, 1, 0, 0, 1, 1));
    }
}

TEST(CDIBSectionCopies, CopyFromAndAssignmentOfPicturesAndEmptySources)
{
    CDIBSection source;
    MakeRamp(source, 3, 2);

    CDIBSection copied;
    copied.CopyFrom(&source);
    EXPECT_FALSE(copied.IsEmpty());
    EXPECT_EQ(Pixels(source), Pixels(copied));
    EXPECT_NE(source.GetBits(), copied.GetBits());

    CDIBSection assigned;
    assigned = source;
    EXPECT_FALSE(assigned.IsEmpty());
    EXPECT_EQ(Pixels(source), Pixels(assigned));

    // An empty source: CopyFrom leaves everything, assignment only marks empty.
    CDIBSection empty;
    copied.CopyFrom(&empty);
    copied.CopyFrom(nullptr);
    EXPECT_FALSE(copied.IsEmpty());
    EXPECT_EQ(Pixels(source), Pixels(copied));

    BYTE* buffer = assigned.GetBits();
    // Assignment from an empty bitmap keeps the 3 x 2 buffer and its size, so GetBits stays valid
    // while IsEmpty turns true.
    assigned = empty;
    EXPECT_TRUE(assigned.IsEmpty());
    EXPECT_EQ(buffer, assigned.GetBits());
    EXPECT_EQ(3, assigned.m_nWidth);

    // Copying a bitmap onto itself keeps its picture.
    copied = copied;
    copied.CopyFrom(&copied);
    EXPECT_EQ(Pixels(source), Pixels(copied));
}

TEST(CDIBSectionCopies, PlainBufferConversionsFlipRowsAndSwapRedAndBlue)
{
    // 3 x 2, top row first: R, G, B per pixel, rows of 9 bytes.
    const BYTE rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    CDIBSection fromRgb;
    // Input rows follow each other without padding: 9 bytes, not the 12 a DIB row of three 24-bit
    // pixels would take. The missing alpha becomes 255.
    fromRgb.SetFromRGB(rgb, 3, 2);
    EXPECT_EQ((std::vector<BYTE>{3, 2, 1, 255}), PixelOf(fromRgb, 0, 1)); // first row goes up
    EXPECT_EQ((std::vector<BYTE>{9, 8, 7, 255}), PixelOf(fromRgb, 2, 1));
    EXPECT_EQ((std::vector<BYTE>{13, 12, 11, 255}), PixelOf(fromRgb, 0, 0));
    EXPECT_EQ((std::vector<BYTE>{19, 18, 17, 255}), PixelOf(fromRgb, 2, 0));

    // 2 x 2 RGBA, top row first.
    const BYTE rgba[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The bottom row comes first and red and blue trade places, so 9, 10, 11, 12 becomes 11, 10,
    // 9, 12; alpha stays.
    const std::vector<BYTE> expected = {11, 10, 9, 12, 15, 14, 13, 16, 3, 2, 1, 4, 7, 6, 5, 8};
    CDIBSection a, b, c;
    a.SetFromRGBA(rgba, 2, 2);
    b.CopyFromRGBA(rgba, 2, 2);
    // SetFromBGRA takes bytes already in memory order and keeps the row order as well, so its
    // pixels equal the input.
    c.SetFromBGRA(rgba, 2, 2);
    EXPECT_EQ(expected, Pixels(a));
    EXPECT_EQ(expected, Pixels(b));
    EXPECT_EQ(std::vector<BYTE>(rgba, rgba + 16), Pixels(c));
    EXPECT_FALSE(c.IsEmpty());
}

TEST(CDIBSectionDevice, SystemBitmapsComeAndGo)
{
    CDIBSection bmp;
    HBITMAP hbm = bmp.CreateGDIBacked(nullptr, 4, 3);
    ASSERT_NE(nullptr, hbm);
    EXPECT_EQ(hbm, bmp.m_hBitmap);
    EXPECT_FALSE(bmp.IsEmpty());
    EXPECT_EQ(4, bmp.m_nWidth);
    // Creating an ordinary picture drops the system bitmap, so its handle must not stay in
    // m_hBitmap.
    bmp.Create(2, 2);
    EXPECT_EQ(nullptr, bmp.m_hBitmap);
    EXPECT_EQ(nullptr, bmp.m_hMapping);

    // A refused section leaves an ordinary empty bitmap.
    EXPECT_EQ(nullptr, bmp.CreateGDIBacked(nullptr, 0, 5));
    EXPECT_TRUE(bmp.IsEmpty());
    EXPECT_NE(nullptr, bmp.GetBits());
}

TEST(CDIBSectionDevice, DrawGrabAndReadSystemBitmaps)
{
    TestDevice device(8, 8);
    device.Fill(1, 2, 3);

    CDIBSection bmp;
    bmp.Create(2, 3);
    SetPixel(bmp, 0, 2, 10, 20, 30, 255); // top-left
    SetPixel(bmp, 1, 0, 40, 50, 60, 0); // bottom-right; the device ignores alpha
    // Memory row 2 of three is the top and lands on device row 1; memory row 0 lands on device row
    // 3. Column 5 is past the picture's right edge and keeps the fill.
    bmp.Draw(device.dc, 3, 1);
    EXPECT_EQ((std::vector<BYTE>{10, 20, 30}), device.Color(3, 1));
    EXPECT_EQ((std::vector<BYTE>{40, 50, 60}), device.Color(4, 3));
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3}), device.Color(5, 1));

    CDIBSection grabbed;
    grabbed.GrabFromDC(device.dc, 3, 1, 2, 3);
    EXPECT_FALSE(grabbed.IsEmpty());
    EXPECT_NE(nullptr, grabbed.m_hBitmap);
    EXPECT_EQ((std::vector<BYTE>{10, 20, 30}), ColorOf(grabbed, 0, 2));
    EXPECT_EQ((std::vector<BYTE>{40, 50, 60}), ColorOf(grabbed, 1, 0));

    CDIBSection untouched;
    // A width of 0 gives nothing to grab, and the bitmap stays the empty placeholder.
    untouched.GrabFromDC(device.dc, 0, 0, 0, 4);
    EXPECT_TRUE(untouched.IsEmpty());

    CDIBSection read;
    // Without a device context the read is refused with 0; with one it answers 8 for this 8 x 8
    // bitmap.
    EXPECT_EQ(0, read.FromHBITMAP(device.bitmap, nullptr));
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_EQ(8, read.FromHBITMAP(device.bitmap, device.dc));
    EXPECT_EQ(8, read.m_nWidth);
    EXPECT_EQ(8, read.m_nHeight);
    EXPECT_EQ(8, read.m_pHeader->biHeight);
    // Device row 1 is memory row 6 of the bottom-up copy.
    EXPECT_EQ((std::vector<BYTE>{10, 20, 30}), ColorOf(read, 3, 6));
}

TEST(CDIBSectionDevice, EmptyBitmapDrawsNothing)
{
    TestDevice device(8, 8);
    device.Fill(1, 2, 3);
    CDIBSection bmp;
    bmp.Draw(device.dc, 0, 0);
    EXPECT_EQ(0, bmp.StretchDraw(device.dc, 0, 0, 8, 8, 0, 0, 8, 8));
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3}), device.Color(0, 0));

    bmp.Create(1, 1);
    SetPixel(bmp, 0, 0, 9, 8, 7, 255);
    // One pixel is stretched over 4 x 4; the return value is 1, matching the one source row, not
    // the four rows painted.
    EXPECT_EQ(1, bmp.StretchDraw(device.dc, 0, 0, 4, 4, 0, 0, 1, 1));
    EXPECT_EQ((std::vector<BYTE>{9, 8, 7}), device.Color(3, 3));
}

// ---- archive record ----

TEST(CDIBSectionArchive, StoresEmptyAndPlainRecordsByteForByte)
{
    CDIBSection empty;
    // A record starts with the empty flag: 1 ends it there, 0 is followed by width, height and
    // byte length, then the pixels in memory order.
    EXPECT_EQ(Bytes().Int(1).data, StoreRecord(empty));

    CDIBSection bmp;
    bmp.Create(2, 1);
    SetPixel(bmp, 0, 0, 1, 2, 3, 4);
    SetPixel(bmp, 1, 0, 5, 6, 7, 8);
    std::vector<BYTE> expected = Bytes().Int(0).Int(2).Int(1).Int(8).Raw({1, 2, 3, 4, 5, 6, 7, 8}).data;
    EXPECT_EQ(expected, StoreRecord(bmp));

    // Empty with compression on is still the single integer.
    EXPECT_EQ(Bytes().Int(1).data, StoreRecord(empty, CSaveOptions::compressBitmaps));
}

// The compressed record's fields byte for byte; its data one zlib stream at
// the default level that zlib's uncompress (what earlier builds read with)
// turns back into the pixels, about as small as zlib's compress makes it.
TEST(CDIBSectionArchive, StoresCompressedRecordByteForByte)
{
    CDIBSection bmp;
    bmp.Create(16, 4);
    for (int i = 0; i < 16 * 4; ++i)
        SetPixel(bmp, i % 16, i / 16, static_cast<BYTE>(i), 0x80, 0x80, 0xFF);
    const std::vector<BYTE> pixels = Pixels(bmp);

    // compress needs room for the worst case, where packed data is larger than its input: 256
    // bytes get 256 + 51 + 12 = 319.
    std::vector<BYTE> zlibPacked(pixels.size() + pixels.size() / 5 + 12);
    uLongf zlibLength = static_cast<uLongf>(zlibPacked.size());
    ASSERT_EQ(Z_OK, compress(zlibPacked.data(), &zlibLength, pixels.data(), static_cast<uLong>(pixels.size())));

    std::vector<BYTE> record = StoreRecord(bmp, CSaveOptions::compressBitmaps);
    ASSERT_GT(record.size(), 26u);
    const std::vector<BYTE> fields(record.begin(), record.begin() + 20);
    // The -1 stands where a plain record has its byte length and marks the compressed form; the
    // raw length, 16 * 4 * 4 = 256, follows.
    EXPECT_EQ(Bytes().Int(0).Int(16).Int(4).Int(-1).Int(256).data, fields);
    int packedLength = 0;
    // After the five integers comes the packed length at byte 20, then the stream from byte 24 to
    // the end.
    std::memcpy(&packedLength, record.data() + 20, 4);
    ASSERT_EQ(record.size(), 24u + static_cast<size_t>(packedLength));
    EXPECT_LE(static_cast<double>(packedLength), zlibLength * 1.05 + 64);
    EXPECT_EQ(0x78, record[24]); // a zlib stream at the default level
    EXPECT_EQ(0x9C, record[25]);
    std::vector<BYTE> back(pixels.size());
    uLongf produced = static_cast<uLongf>(back.size());
    ASSERT_EQ(Z_OK, uncompress(back.data(), &produced, record.data() + 24, static_cast<uLong>(packedLength)));
    EXPECT_EQ(pixels.size(), produced);
    EXPECT_EQ(pixels, back);
}

// A picture read packed and still as read is stored as the very stream it
// was read from (here zlib's at its best level, which differs from ours), its
// copies too; changed, it is packed anew.
TEST(CDIBSectionArchive, PicturesStillAsReadStoreTheStreamTheyWereReadFrom)
{
    CDIBSection made;
    MakeRamp(made, 60, 30);
    const std::vector<BYTE> pixels = Pixels(made);
    std::vector<BYTE> stream(compressBound(static_cast<uLong>(pixels.size())));
    uLongf length = static_cast<uLongf>(stream.size());
    ASSERT_EQ(Z_OK, compress2(stream.data(), &length, pixels.data(), static_cast<uLong>(pixels.size()), 9));
    stream.resize(length);
    const std::vector<BYTE> record =
        Bytes().Int(0).Int(60).Int(30).Int(-1).Int(60 * 30 * 4).Int(static_cast<int>(length)).Raw(stream).data;
    // The two streams must differ to begin with, or an equal record below would not prove that the
    // stream read was kept.
    ASSERT_NE(record, StoreRecord(made, CSaveOptions::compressBitmaps));

    MessageBoxRecorder boxes;
    CDIBSection read;
    EXPECT_EQ(0x5EED, LoadRecord(record, read));
    ASSERT_EQ(pixels, Pixels(read));
    ASSERT_NE(nullptr, read.KeptStream());
    EXPECT_EQ(record, StoreRecord(read, CSaveOptions::compressBitmaps));
    CDIBSection copy;
    copy = read;
    EXPECT_EQ(record, StoreRecord(copy, CSaveOptions::compressBitmaps));

    // XOR with a nonzero value is sure to change the byte. From then on the kept stream no longer
    // describes the pixels and must not be offered.
    read.GetBits()[17] ^= 0x21;
    EXPECT_EQ(nullptr, read.KeptStream());
    const std::vector<BYTE> changed = StoreRecord(read, CSaveOptions::compressBitmaps);
    CDIBSection back;
    EXPECT_EQ(0x5EED, LoadRecord(changed, back));
    EXPECT_EQ(Pixels(read), Pixels(back));
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(CDIBSectionArchive, RecordsReadBackInBothForms)
{
    for (BYTE compressed : {0, 1}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        CDIBSection source;
        MakeRamp(source, 7, 5);
        std::vector<BYTE> record = StoreRecord(source, compressed ? CSaveOptions::compressBitmaps : 0);

        MessageBoxRecorder boxes;
        CDIBSection loaded;
        EXPECT_EQ(0x5EED, LoadRecord(record, loaded));
        EXPECT_FALSE(loaded.IsEmpty());
        EXPECT_EQ(7, loaded.m_nWidth);
        EXPECT_EQ(5, loaded.m_nHeight);
        EXPECT_EQ(Pixels(source), Pixels(loaded));
        EXPECT_TRUE(boxes.texts.empty());
    }
}

TEST(CDIBSectionArchive, LoadingOddAndDamagedRecords)
{
    const std::vector<BYTE> raw4 = {1, 2, 3, 4};
    std::vector<BYTE> shortStream(8);
    uLongf shortLength = static_cast<uLongf>(shortStream.size() + 16);
    // 24 bytes are ample for packing 4; afterwards the buffer is cut to the length compress
    // reports.
    shortStream.resize(shortLength);
    ASSERT_EQ(Z_OK, compress(shortStream.data(), &shortLength, raw4.data(), 4)); // 4 of 8 bytes
    shortStream.resize(shortLength);

    // A 2 x 1 picture needs 8 bytes: the short stream yields 4 and the rest stay zero. 10 x 10
    // needs 400, so 399 is refused. 0x10000 x 0x10000 x 4 is 2^34, whose low 32 bits are 0, so a
    // wrapped product would agree with the length 0 given.
    struct Case
    {
        const char* name;
        std::vector<BYTE> record;
        const wchar_t* message; // nullptr: no message
        bool keepsOld; // the 3 x 3 picture stays
        int width, height;
        std::vector<BYTE> firstBytes;
        // False leaves the value read after the record unchecked.
        bool followingIntReadable;
    } cases[] = {
        {"empty record", Bytes().Int(1).data, nullptr, true, 3, 3, {}, true},
        {"packed length 0", Bytes().Int(0).Int(1).Int(1).Int(-1).Int(4).Int(0).Raw(raw4).data, nullptr, false, 1, 1,
         raw4, true},
        {"plain length mismatch",
         Bytes().Int(0).Int(10).Int(10).Int(399).data,
         L"Corupted Data!",
         true,
         3,
         3,
         {},
         false},
        {"short zlib stream",
         Bytes().Int(0).Int(2).Int(1).Int(-1).Int(8).Int(static_cast<int>(shortLength)).Raw(shortStream).data,
         L"Uncompression failed ",
         false,
         2,
         1,
         {1, 2, 3, 4, 0, 0, 0, 0},
         true},
        {"broken zlib stream",
         Bytes().Int(0).Int(1).Int(1).Int(-1).Int(4).Int(3).Raw({9, 9, 9}).data,
         L"Uncompression failed ",
         false,
         1,
         1,
         {0, 0, 0, 0},
         true},
        {"zero raw length",
         Bytes().Int(0).Int(0).Int(5).Int(-1).Int(0).Int(2).Raw({7, 7}).data,
         nullptr,
         true,
         3,
         3,
         {},
         true},
        {"raw length disagrees with the size",
         Bytes().Int(0).Int(2).Int(2).Int(-1).Int(4).Int(0).Raw(raw4).data,
         L"Corupted Data!",
         true,
         3,
         3,
         {},
         true},
        {"size overflowing 32 bits",
         Bytes().Int(0).Int(0x10000).Int(0x10000).Int(0).data,
         L"Corupted Data!",
         true,
         3,
         3,
         {},
         true},
        {"plain zero-size picture", Bytes().Int(0).Int(0).Int(4).Int(0).data, nullptr, false, 0, 4, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxRecorder boxes;
        CDIBSection bmp;
        // The bitmap starts with a picture so that the two outcomes can be told apart: a record
        // turned down or ignored leaves the ramp, while a failed unpacking leaves a picture of the
        // record's size.
        MakeRamp(bmp, 3, 3);
        const std::vector<BYTE> before = Pixels(bmp);
        int next = LoadRecord(c.record, bmp);
        if (c.followingIntReadable) {
            EXPECT_EQ(0x5EED, next);
        }
        if (c.message != nullptr) {
            ASSERT_EQ(1u, boxes.texts.size());
            EXPECT_EQ(CString(c.message), boxes.texts[0]);
        } else {
            EXPECT_TRUE(boxes.texts.empty());
        }
        EXPECT_EQ(c.width, bmp.m_nWidth);
        EXPECT_EQ(c.height, bmp.m_nHeight);
        // This holds for the empty record too: unlike assignment from an empty bitmap, loading one
        // does not mark the old picture empty.
        EXPECT_FALSE(bmp.IsEmpty());
        if (c.keepsOld) {
            EXPECT_EQ(before, Pixels(bmp));
        } else if (!c.firstBytes.empty()) {
            EXPECT_EQ(c.firstBytes, std::vector<BYTE>(bmp.m_pBits, bmp.m_pBits + c.firstBytes.size()));
        }
    }
}

TEST(CDIBSectionArchive, SizesBeyondTheDataPresentMakeNoPicture)
{
    // 0x5000 x 0x5000 pixels are 1.6 GB: none of these records holds them.
    const int side = 0x5000;
    // 20480 * 20480 * 4 = 1,677,721,600 still fits an int, so the raw lengths agree with the sizes
    // and cannot be what gives these records away.
    const int raw = side * side * 4;
    // Deflate expands data about 1032 times at best, so 4 packed bytes cannot hold 1.6 GB. A
    // negative packed length ends in the same message as a bad stream.
    struct Case
    {
        const char* name;
        std::vector<BYTE> record;
        const wchar_t* message;
    } cases[] = {
        {"plain, a few bytes short", Bytes().Int(0).Int(2).Int(1).Int(8).Raw({1, 2, 3}).data,
         L"Bitmap:: Data Read Error!"},
        {"plain, huge", Bytes().Int(0).Int(side).Int(side).Int(raw).Raw({1, 2, 3}).data, L"Bitmap:: Data Read Error!"},
        {"unpacked, huge", Bytes().Int(0).Int(side).Int(side).Int(-1).Int(raw).Int(0).Raw({1, 2, 3}).data,
         L"Bitmap:: Data Read Error!"},
        {"packed, huge", Bytes().Int(0).Int(side).Int(side).Int(-1).Int(raw).Int(raw).Raw({1, 2, 3}).data,
         L"Uncompression failed "},
        {"packed, more than a stream can grow",
         Bytes().Int(0).Int(side).Int(side).Int(-1).Int(raw).Int(4).Raw({1, 2, 3, 4}).data, L"Uncompression failed "},
        {"packed, negative packed length", Bytes().Int(0).Int(side).Int(side).Int(-1).Int(raw).Int(-5).data,
         L"Uncompression failed "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxRecorder boxes;
        // The archive is built by hand so that the data ends with the record, with no integer
        // after it. CMemFile takes a non-const pointer, but loading just reads the buffer.
        CMemFile file(const_cast<BYTE*>(c.record.data()), static_cast<UINT>(c.record.size()));
        CArchive ar(&file, CArchive::load);
        CDIBSection bmp;
        bmp.Serialize(ar);
        ASSERT_EQ(1u, boxes.texts.size());
        EXPECT_EQ(CString(c.message), boxes.texts[0]);
        EXPECT_TRUE(bmp.IsEmpty());
        EXPECT_EQ(8, bmp.m_nWidth);
    }
}

TEST(CDIBSectionArchive, EmptyRecordLeavesFreshBitmapEmpty)
{
    CDIBSection bmp;
    // Loading the empty flag does not turn a placeholder into a picture; the damaged-record cases
    // show that it does not remove one either.
    EXPECT_EQ(0x5EED, LoadRecord(Bytes().Int(1).data, bmp));
    EXPECT_TRUE(bmp.IsEmpty());
}

TEST(CDIBSectionArchive, ZeroSizePictureRoundTripsInBothForms)
{
    for (BYTE compressed : {0, 1}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        CDIBSection source;
        source.Create(0, 3);
        std::vector<BYTE> record = StoreRecord(source, compressed ? CSaveOptions::compressBitmaps : 0);
        MessageBoxRecorder boxes;
        CDIBSection loaded;
        // A 0 x 3 picture has no pixel bytes. The test asks that both forms are read to their end
        // without a message and does not compare what was loaded.
        EXPECT_EQ(0x5EED, LoadRecord(record, loaded));
        EXPECT_TRUE(boxes.texts.empty());
    }
}

} // namespace
