#include <gtest/gtest.h>

#include "document/CSceneList.h"
#include "tests/geometry/ArchiveBytes.h"
#include "tests/objects/ObjectRecordBytes.h"

TEST(CSceneList, ANewListHoldsOneEmptyScene)
{
    CSceneList scenes;
    ASSERT_EQ(1, scenes.GetCount());
    EXPECT_EQ(L"Scene 1", scenes.GetSceneName(0));
    int size = -1;
    EXPECT_EQ(nullptr, scenes.GetSceneData(0, size));
    EXPECT_EQ(0, size);
    EXPECT_EQ(CString(), scenes.GetSceneName(1));
    EXPECT_EQ(0, scenes.GetSceneFrames(-1));
    EXPECT_EQ(L"Scene 2", scenes.AddScene()->Name);
}

TEST(CSceneList, RecordHoldsNamesLengthsAndBlobs)
{
    CSceneList scenes;
    const BYTE blob[] = {9, 8, 7};
    scenes.SetSceneData(0, blob, 3, 40);
    scenes.SetSceneData(5, nullptr, 0, 2);   // not a scene: appended
    scenes.Current = 1;
    const std::vector<BYTE> expected = RecordWriter()
                                           .Ints({1, 2})
                                           .String(L"Scene 1")
                                           .Ints({40, 3})
                                           .Bytes({9, 8, 7})
                                           .Int(255)
                                           .String(L"Scene 2")
                                           .Ints({2, 0, 255})
                                           .Int(255)
                                           .data;
    EXPECT_EQ(expected, StoreToBytes(scenes));

    CSceneList loaded;
    EXPECT_EQ(-1, LoadFromBytes(loaded, expected));
    ASSERT_EQ(2, loaded.GetCount());
    EXPECT_EQ(1, loaded.Current);
    int size = 0;
    const BYTE* data = loaded.GetSceneData(0, size);
    ASSERT_EQ(3, size);
    EXPECT_EQ(7, data[2]);
    EXPECT_EQ(2, loaded.GetSceneFrames(1));
}

TEST(CSceneList, DamagedOrEmptyRecordsLeaveAUsableList)
{
    CSceneList none;
    EXPECT_EQ(-1, LoadFromBytes(none, RecordWriter().Ints({4, 0, 255}).data));
    EXPECT_EQ(1, none.GetCount());
    EXPECT_EQ(0, none.Current);

    const struct
    {
        std::vector<BYTE> bytes;
        int cause;
    } cases[] = {
        {RecordWriter().Ints({0, -1}).data, CArchiveException::badIndex},
        {RecordWriter().Ints({0, 1}).String(L"S").Ints({0, -5}).data, CArchiveException::badIndex},
        {RecordWriter().Ints({0, 1}).String(L"S").Ints({0, 0x7FFFFFFF, 1, 2}).data, CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        CSceneList scenes;
        EXPECT_EQ(c.cause, LoadFromBytes(scenes, c.bytes));
        EXPECT_EQ(1, scenes.GetCount());
        EXPECT_EQ(L"Scene 1", scenes.GetSceneName(0));
    }
}
