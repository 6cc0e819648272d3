/*
 * Checks the texture item's archive record byte by byte and its loading from picture files.
 * StoreItem and LoadItem run Serialize over memory files, so records built with RecordWriter can
 * be compared with stored ones or fed in broken. The picture tests expect Pixels as packed R, G, B
 * bytes with the top row first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/CGIFCodec.h"
#include "objects/CTextureItem.h"
#include "tests/objects/ObjectRecordBytes.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

std::vector<BYTE> StoreItem(CTextureItem& item)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        item.Serialize(ar);
        // Close flushes the archive's buffer; before it the file's length might not cover the
        // whole record.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// -1 when the load succeeded, else the archive error cause.
int LoadItem(CTextureItem& item, std::vector<BYTE> bytes)
{
    // The memory file works on this buffer without copying it, so the bytes are a parameter by
    // value that outlives the archive.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        item.Serialize(ar);
    } catch (CArchiveException* e) {
        // The cause is read before Delete frees the exception. Abort then closes the archive
        // without throwing again.
        const int cause = e->m_cause;
        e->Delete();
        ar.Abort();
        return cause;
    }
    ar.Close();
    return -1;
}

} // namespace

TEST(CTextureItem, RecordIsKeySizePixelsAndCategory)
{
    CTextureItem item;
    item.TextureKey = L"wood.jpg";
    item.Width = 2;
    item.Height = 1;
    item.Pixels = {1, 2, 3, 4, 5, 6};
    item.Category = L"TXT";
    RecordWriter expected;
    // The 6 is the pixel byte count, 2 x 1 x 3. The 0 announces a further block, here the
    // category, and -1 ends the record.
    expected.String(L"wood.jpg").Ints({2, 1, 6}).Bytes({1, 2, 3, 4, 5, 6}).Int(0).String(L"TXT").Int(-1);
    const std::vector<BYTE> bytes = StoreItem(item);
    EXPECT_EQ(expected.data, bytes);

    CTextureItem loaded;
    loaded.Category = L"old";
    ASSERT_EQ(-1, LoadItem(loaded, bytes));
    EXPECT_EQ(L"wood.jpg", loaded.TextureKey);
    EXPECT_EQ(L"TXT", loaded.Category);
    EXPECT_EQ(item.Pixels, loaded.Pixels);
    EXPECT_EQ(2, loaded.Width);
    EXPECT_EQ(1, loaded.Height);
}

TEST(CTextureItem, RecordsThatEndEarlyOrDisagreeAreHandled)
{
    // An item that ends with -1 after its pixels has no category.
    RecordWriter early;
    early.String(L"a.png").Ints({1, 1, 3}).Bytes({9, 8, 7}).Int(-1);
    CTextureItem item;
    item.Category = L"TXT";
    ASSERT_EQ(-1, LoadItem(item, early.data));
    EXPECT_TRUE(item.Category.IsEmpty());

    // The count must equal width * height * 3: 2 x 2 needs 12, not 11. The last size needs
    // 30,000,000,000 bytes, more than 32 bits can hold, and still has to be refused.
    struct Case
    {
        int width, height, count;
    } bad[] = {{2, 2, 11}, {-1, 3, 0}, {1, 1, -3}, {100000, 100000, 0}};
    for (const Case& c : bad) {
        RecordWriter w;
        w.String(L"x").Ints({c.width, c.height, c.count}).Int(-1);
        CTextureItem broken;
        EXPECT_EQ(CArchiveException::badIndex, LoadItem(broken, w.data)) << c.width << "x" << c.height;
    }
    // A count larger than the data runs short instead of allocating it.
    RecordWriter shortData;
    // This count does agree with the size, so the record gets past the check above and fails only
    // because three bytes are all that follows.
    shortData.String(L"x").Ints({4096, 4096, 4096 * 4096 * 3}).Bytes({1, 2, 3});
    CTextureItem truncated;
    EXPECT_EQ(CArchiveException::endOfFile, LoadItem(truncated, shortData.data));
}

TEST(CTextureItem, LoadsImageFilesAsRgb)
{
    TempFolder folder;
    auto colour = [](int x, int y) { return RGB(10 + x, 20 + y, 30); };
    struct Case
    {
        const wchar_t* name;
        int type;
    } cases[] = {
        {L"plain.bmp", CISImageEx::typeBMP},
        {L"guess.jpg", CISImageEx::typeBMP}, // the content decides
        {L"alias.PN1", CISImageEx::typePNG},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveTestTexture(folder.File(c.name), 3, 2, colour, c.type)) << c.name;
        CTextureItem item;
        ASSERT_TRUE(item.LoadFile(folder.File(c.name))) << c.name;
        ASSERT_EQ(3, item.Width);
        ASSERT_EQ(2, item.Height);
        const BYTE* p = &item.Pixels[(1 * 3 + 2) * 3]; // x 2, y 1
        EXPECT_EQ(12, p[0]) << c.name;
        EXPECT_EQ(21, p[1]) << c.name;
        EXPECT_EQ(30, p[2]) << c.name;
    }
    CTextureItem missing;
    EXPECT_FALSE(missing.LoadFile(folder.File(L"none.bmp")));
}

TEST(CTextureItem, GifFilesGoThroughTheGifReader)
{
    TempFolder folder;
    // Palette entry 0 is red and 1 is blue, so the rows 0 1 and 1 0 read red, blue, blue, red.
    const BYTE indices[4] = {0, 1, 1, 0};
    const int red[2] = {255, 0}, green[2] = {0, 0}, blue[2] = {0, 255};
    CString path = folder.File(L"two.GIF");
    char ansi[MAX_PATH] = {};
    ::WideCharToMultiByte(CP_ACP, 0, path, -1, ansi, MAX_PATH, nullptr, nullptr);
    CGIFCodec codec;
    ASSERT_EQ(1, codec.WriteGIF(indices, ansi, 2, 2, 0, -1, red, green, blue));
    CTextureItem item;
    ASSERT_TRUE(item.LoadFile(path));
    ASSERT_EQ(2, item.Width);
    EXPECT_EQ((std::vector<BYTE>{255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0}), item.Pixels);
}

TEST(CTextureItem, ThirtyTwoBitPicturesDropAlphaAndFlipRows)
{
    CDIBSection picture;
    picture.Create(2, 2);
    BYTE* p = picture.GetBits(); // bottom row first, B G R A
    const BYTE bgra[16] = {1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99, 10, 11, 12, 99};
    std::copy(bgra, bgra + 16, p);
    CTextureItem item;
    item.SetFrom32(picture.GetBits(), 2, 2);
    // The second stored row is the top one, so its first pixel 7, 8, 9 leads the result, turned
    // round to 9, 8, 7.
    EXPECT_EQ((std::vector<BYTE>{9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}), item.Pixels);
}
