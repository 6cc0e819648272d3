#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "imaging/CPictureSource.h"
#include "imaging/CSharedPictures.h"
#include "tests/imaging/TestSupport.h"

namespace {

std::vector<BYTE> Pixels(CDIBSection& bmp)
{
    const BYTE* bits = bmp.GetBits();
    return std::vector<BYTE>(bits, bits + static_cast<size_t>(bmp.m_nWidth) * bmp.m_nHeight * 4);
}

// A picture as a packed record gives it: read through its stream.
void ReadPacked(CDIBSection& read, int w, int h, int seed)
{
    CDIBSection made;
    made.Create(w, h);
    for (int i = 0; i < w * h * 4; ++i)
        made.m_pBits[i] = static_cast<BYTE>((i / 50) * seed + i % 7);
    const std::vector<BYTE> record = StoreRecord(made, CSaveOptions::compressBitmaps);
    LoadBytes(record, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(Pixels(made), Pixels(read));
}

// The record of a picture written with the table attached.
std::vector<BYTE> SharedRecord(CDIBSection& bmp, CSharedPictures& table)
{
    return StoreBytes([&](CArchive& ar) {
        CSharedPictures::Attach attach(ar, &table);
        bmp.Serialize(ar);
    });
}

} // namespace

// A picture read packed and unchanged is named in a record of a few bytes,
// the same each time it is written, and read back from the table with the
// same pixels, still named; its copies are named as it is.
TEST(CSharedPictures, UnchangedPicturesAreNamedAndReadBackWhole)
{
    MessageBoxRecorder boxes;
    CDIBSection picture;
    ReadPacked(picture, 700, 650, 3);
    CSharedPictures table;
    const std::vector<BYTE> record = SharedRecord(picture, table);
    EXPECT_EQ(Bytes().Int(0).Int(700).Int(650).Int(-2).Int(700 * 650 * 4).data,
              std::vector<BYTE>(record.begin(), record.begin() + 20));
    EXPECT_EQ(28u, record.size());
    ASSERT_EQ(1u, table.Sources().size());
    EXPECT_EQ(record, SharedRecord(picture, table));

    CDIBSection read;
    EXPECT_EQ(0x5EED, LoadBeforeSentinel(record, [&](CArchive& ar) {
                  CSharedPictures::Attach attach(ar, &table);
                  read.Serialize(ar);
              }));
    EXPECT_EQ(Pixels(picture), Pixels(read));
    EXPECT_EQ(record, SharedRecord(read, table));

    CDIBSection copy;
    copy.CopyFrom(&picture);
    EXPECT_EQ(record, SharedRecord(copy, table));
    EXPECT_TRUE(boxes.texts.empty());
}

// Changed pixels, or an archive without a table, get the plain record; a
// changed picture lets go of its stream, and changed back it stays plain.
TEST(CSharedPictures, ChangedPicturesAndOtherArchivesGetThePlainRecord)
{
    CDIBSection picture;
    ReadPacked(picture, 90, 40, 5);
    const std::vector<BYTE> plain = StoreRecord(picture);
    EXPECT_EQ(static_cast<size_t>(16 + 90 * 40 * 4), plain.size());

    CSharedPictures table;
    picture.GetBits()[1234] ^= 1;
    const std::vector<BYTE> changed = SharedRecord(picture, table);
    EXPECT_EQ(StoreRecord(picture), changed);
    EXPECT_TRUE(table.Sources().empty());
    picture.GetBits()[1234] ^= 1;
    EXPECT_EQ(plain, SharedRecord(picture, table));
}

// A record that names a stream its table does not hold is damage: the
// archive's error, no picture made of nothing. Read without a table (from a
// file) it is a record of an unknown form, reported as before.
TEST(CSharedPictures, ARecordNamingAnUnknownStreamIsDamage)
{
    CDIBSection picture;
    ReadPacked(picture, 30, 20, 7);
    CSharedPictures table;
    const std::vector<BYTE> record = SharedRecord(picture, table);

    CSharedPictures other;
    CDIBSection read;
    bool thrown = false;
    LoadBytes(record, [&](CArchive& ar) {
        CSharedPictures::Attach attach(ar, &other);
        try {
            read.Serialize(ar);
        } catch (CArchiveException* e) {
            thrown = true;
            e->Delete();
        }
    });
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(read.IsEmpty());

    MessageBoxRecorder boxes;
    CDIBSection fromFile;
    LoadBytes(record, [&](CArchive& ar) { fromFile.Serialize(ar); });
    EXPECT_TRUE(fromFile.IsEmpty());
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ(CString(L"Corupted Data!"), boxes.texts[0]);
}
