/*
 * Checks how a group collects its members, looks them up by key and passes through an archive. A
 * group refers to its members by key strings, and its bounds are stored beside them. The two
 * helpers turn a group into bytes and back through an in-memory file, so records can be compared
 * byte for byte or cut short.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objects/CDrawObject.h"
#include "objects/CGroup.h"
#include "tests/objects/ObjectRecordBytes.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

std::vector<BYTE> StoreGroup(CGroup& group)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        group.Serialize(ar);
        // Closing flushes the archive's buffer into the file; before that, the file's length could
        // be too small.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// CMemFile works directly on the buffer it is given and wants it writable, hence the copy by
// value, which outlives both file and archive.
void LoadGroup(CGroup& group, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    group.Serialize(ar);
}

TEST(CGroup, BuildLocksMembersAndTakesTheirUnion)
{
    auto a = MakeShape(false, 40, 30);
    auto b = MakeShape(true, 20, 20);
    // The second box covers 100..120 by 50..70. Grown by 3 and joined with the first, it gives the
    // right and bottom edges 123 and 73. The null entry in the list must be skipped, not counted.
    b->Box.OffsetInt(100, 50);
    b->Key = a->Key; // two objects that happen to share a key
    CDrawObjectList selection;
    selection.AddTail(a.get());
    selection.AddTail(static_cast<CDrawObject*>(nullptr));
    selection.AddTail(b.get());

    CGroup group;
    group.BuildFromSelection(selection);

    ASSERT_EQ(2, group.GetMemberCount());
    EXPECT_EQ(a->Key, group.GetMemberName(0));
    EXPECT_EQ(b->Key, group.GetMemberName(1));
    EXPECT_NE(a->Key, b->Key);
    EXPECT_EQ(12, b->Key.GetLength());
    EXPECT_EQ(1, a->Lock);
    EXPECT_EQ(1, b->Lock);
    // Update rectangles: the outer boxes grown by 3.
    EXPECT_EQ(CRect(-3, -3, 123, 73), group.Bounds);

    // An empty selection resets the bounds but keeps the two earlier keys.
    CDrawObjectList none;
    group.BuildFromSelection(none);
    EXPECT_EQ(CRect(0, 0, 0, 0), group.Bounds);
    EXPECT_EQ(2, group.GetMemberCount());
}

TEST(CGroup, MemberNamesOutsideTheListAreIgnored)
{
    CGroup group;
    group.MemberKeys.Add(L"first");
    group.MemberKeys.Add(L"second");
    EXPECT_EQ(CString(), group.GetMemberName(2));
    // Index 2 is one past the end: writing there must not append, and reading gives an empty
    // string.
    group.SetMemberName(2, L"third");
    group.SetMemberName(1, L"other");
    EXPECT_EQ(2, group.GetMemberCount());
    EXPECT_EQ(L"other", group.GetMemberName(1));
    EXPECT_TRUE(group.Contains(L"first"));
    EXPECT_FALSE(group.Contains(L"First"));
    EXPECT_FALSE(group.Contains(L"firs"));
}

TEST(CGroup, RecordHoldsCountBoundsAndKeys)
{
    CGroup group;
    group.Bounds.SetRect(1, -2, 300, 400);
    group.MemberKeys.Add(L"AbC123xyz0Q9");
    group.MemberKeys.Add(L"k");
    const std::vector<BYTE> expected =
        RecordWriter().Ints({2, 1, -2, 300, 400}).String(L"AbC123xyz0Q9").String(L"k").data;
    EXPECT_EQ(expected, StoreGroup(group));

    CGroup loaded;
    // Loading replaces the key list; were it to append, the count would be 3.
    loaded.MemberKeys.Add(L"old");
    LoadGroup(loaded, expected);
    EXPECT_EQ(group.Bounds, loaded.Bounds);
    ASSERT_EQ(2, loaded.GetMemberCount());
    EXPECT_EQ(L"k", loaded.GetMemberName(1));

    // A count of 0 is still followed by the four bounds, which must be read.
    CGroup empty;
    LoadGroup(empty, RecordWriter().Ints({0, 5, 6, 7, 8}).data);
    EXPECT_EQ(CRect(5, 6, 7, 8), empty.Bounds);
    EXPECT_EQ(0, empty.GetMemberCount());
}

TEST(CGroup, ShortOrDamagedRecordsThrow)
{
    struct Case
    {
        // The first record ends within the bounds. The second promises two keys but has one, which
        // stays in the group after the throw. The third is long enough, so its negative count
        // alone causes the error.
        std::vector<BYTE> bytes;
        int cause;
        int keysKept;
    } cases[] = {
        {RecordWriter().Ints({1, 1, 2, 3}).data, CArchiveException::endOfFile, 0},
        {RecordWriter().Ints({2, 1, 2, 3, 4}).String(L"one").data, CArchiveException::endOfFile, 1},
        {RecordWriter().Ints({-1, 1, 2, 3, 4}).data, CArchiveException::badIndex, 0},
    };
    for (const Case& c : cases) {
        CGroup group;
        // The value -1 stands for no exception, so a load that wrongly succeeds fails the
        // comparison below.
        int cause = -1;
        try {
            LoadGroup(group, c.bytes);
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            // MFC exceptions are caught by pointer and must be released with Delete.
            e->Delete();
        }
        EXPECT_EQ(c.cause, cause);
        EXPECT_EQ(c.keysKept, group.GetMemberCount());
    }
}

} // namespace
