/*
 * Checks cursor swatch files by writing them to the temporary folder and comparing them in two
 * ways: byte for byte with the same objects stored in memory, and field by field after reading
 * them back. The first test does this without and with a shadow; FileBytes fetches the file and
 * ReadObjectList turns its bytes into objects. The second test checks that a failed write is
 * reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectRecordBytes.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tools/cursor-swatches/CCursorSwatchMaker.h"

namespace {

// GetTempPathW ends the folder with a backslash, so the name is simply appended.
CString TempFilePath(LPCTSTR name)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return CString(folder) + name;
}

// A file that cannot be opened gives the same empty result as an empty one; the comparison with
// the expected bytes then fails.
std::vector<BYTE> FileBytes(LPCTSTR path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return {};
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Reads an object list the way the canvas inserts one: the count, then the records.
std::vector<std::unique_ptr<CDrawObject>> ReadObjectList(std::vector<BYTE> bytes, int& trailing)
{
    // The memory file works on the vector's own buffer, which lives until the function returns
    // because bytes is a by-value parameter.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    int count = 0;
    ar >> count;
    std::vector<std::unique_ptr<CDrawObject>> objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(std::make_unique<CDrawObject>());
        objects.back()->SerializeObject(ar, 0);
    }
    trailing = static_cast<int>(file.GetLength() - file.GetPosition());
    ar.Abort();
    return objects;
}

TEST(CCursorSwatchMakerTest, FileReadsBackAsTheCursorObjects)
{
    ClearFontSettings();
    for (const bool shadow : {false, true}) {
        const CString path = TempFilePath(shadow ? L"P52arrow2.sww" : L"P52arrow.sww");
        ASSERT_TRUE(CCursorSwatchMaker::WriteFile(path, shadow));
        const std::vector<BYTE> bytes = FileBytes(path);
        ::DeleteFileW(path);

        // The file is the count followed by the objects' records, byte for byte.
        const auto built = CCursorSwatchMaker::BuildObjects(shadow);
        std::vector<BYTE> expected = StoreBytes([&](CArchive& ar) { CCursorSwatchMaker::WriteObjects(ar, built); });
        EXPECT_EQ(bytes, expected);
        ASSERT_GE(bytes.size(), 4u);
        // The count is a 4-byte little-endian integer, so two objects put 2 in the first byte.
        EXPECT_EQ(bytes[0], 2);

        int trailing = -1;
        const auto read = ReadObjectList(bytes, trailing);
        EXPECT_EQ(trailing, 0);
        ASSERT_EQ(read.size(), 2u);
        const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 255, 255)};
        for (size_t i = 0; i < read.size(); ++i) {
            const CDrawObject& o = *read[i];
            EXPECT_EQ(o.Type, OBJ_POLYNOME);
            EXPECT_EQ(o.KindName, L"Cursor");
            EXPECT_EQ(o.FillColor, colours[i]);
            // Only the first, black arrow casts the shadow, and only in the second pass.
            EXPECT_EQ(o.DropType, shadow && i == 0 ? EFF_NORMALDROP : NO_EFFECT);
            EXPECT_EQ(o.Box.m_left, built[i]->Box.m_left);
            EXPECT_EQ(o.Box.m_width, built[i]->Box.m_width);
            EXPECT_EQ(o.Box.m_height, built[i]->Box.m_height);
            // Fatal on a mismatch, because the loop below reads points 0 to 6 by index.
            ASSERT_EQ(o.Path.GetCount(), 7);
            for (int k = 0; k < 7; ++k) {
                EXPECT_EQ(o.Path.GetItem(k)->m_x, built[i]->Path.GetItem(k)->m_x);
                EXPECT_EQ(o.Path.GetItem(k)->m_y, built[i]->Path.GetItem(k)->m_y);
                EXPECT_EQ(o.Path.GetItem(k)->m_type, built[i]->Path.GetItem(k)->m_type);
            }
            // Loading renders the picture of the outer box.
            EXPECT_GT(o.WorkImage.m_nWidth, 0);
        }
        // The white arrow lies inside the black one.
        EXPECT_GT(read[1]->Box.m_left, read[0]->Box.m_left);
        EXPECT_GT(read[1]->Box.m_top, read[0]->Box.m_top);
        EXPECT_LT(read[1]->Box.m_right, read[0]->Box.m_right);
        EXPECT_LT(read[1]->Box.m_bottom, read[0]->Box.m_bottom);
    }
}

TEST(CCursorSwatchMakerTest, UnwritableFolderFails)
{
    // This relies on the test machine having no such folder on a Q: drive.
    EXPECT_FALSE(CCursorSwatchMaker::WriteFile(L"Q:\\no such folder\\arrow.sww", false));
}

} // namespace
