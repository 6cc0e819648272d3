/*
 * Checks a paint colour with a standard and a custom value, of which the custom one wins while it
 * is set. The archive test compares the stored bytes and then loads them into a second colour.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/classlib.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"

namespace {

std::vector<BYTE> Store(CXTPPaintManagerColor& color)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        color.Serialize(ar);
        // The archive buffers its writes, so it is closed before the file's length is taken.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace

TEST(CXTPPaintManagerColorTest, CustomValueWinsWhenSet)
{
    CXTPPaintManagerColor empty;
    EXPECT_EQ(COLORREF(-1), COLORREF(empty));
    CXTPPaintManagerColor color(0x112233);
    EXPECT_EQ(0x112233u, COLORREF(color));
    EXPECT_FALSE(color.IsCustomValue());
    color.SetCustomValue(0x445566);
    EXPECT_EQ(0x445566u, COLORREF(color));
    EXPECT_EQ(0x112233u, color.GetStandardColor());
    // A custom value of -1 counts as none, which brings back the standard colour kept underneath.
    color.SetCustomValue(COLORREF(-1));
    EXPECT_EQ(0x112233u, COLORREF(color));
}

TEST(CXTPPaintManagerColorTest, ArchiveHoldsStandardThenCustom)
{
    CXTPPaintManagerColor color(0x00112233);
    color.SetCustomValue(0x00AABBCC);
    // Each value takes four bytes, lowest first, so 0x00112233 becomes 33 22 11 00.
    const std::vector<BYTE> expected = {0x33, 0x22, 0x11, 0x00, 0xCC, 0xBB, 0xAA, 0x00};
    std::vector<BYTE> bytes = Store(color);
    EXPECT_EQ(expected, bytes);

    CXTPPaintManagerColor loaded;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    ar.Close();
    EXPECT_EQ(0x00112233u, loaded.GetStandardColor());
    EXPECT_EQ(0x00AABBCCu, COLORREF(loaded));
}
