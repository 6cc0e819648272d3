/*
 * Checks the list of scenes a document keeps: a name, a length in frames and a data blob for each,
 * plus the current index. The tests cover the byte layout in both directions, recovery from
 * damaged records, and the index arithmetic of moving, duplicating and removing. Throughout, the
 * list must hold at least one scene, and an index outside it must do no harm.
 */
#include <gtest/gtest.h>

#include "document/CSceneList.h"
#include "tests/geometry/ArchiveBytes.h"
#include "tests/objects/ObjectRecordBytes.h"

TEST(CSceneList, ANewListHoldsOneEmptyScene)
{
    CSceneList scenes;
    ASSERT_EQ(1, scenes.GetCount());
    EXPECT_EQ(L"Scene 1", scenes.GetSceneName(0));
    // Starting at -1 shows that GetSceneData writes the size even when it returns no data.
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
    scenes.SetSceneData(5, nullptr, 0, 2); // not a scene: appended
    scenes.Current = 1;
    // The layout is the current index, the scene count, then for each scene its name, frames, blob
    // size, blob bytes and a 255. One more 255 closes the record, so the empty second scene reads
    // 2, 0, 255.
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
    // A count of 0 still gives one scene, and the current index 4 is pulled back to 0 to fit it.
    EXPECT_EQ(-1, LoadFromBytes(none, RecordWriter().Ints({4, 0, 255}).data));
    EXPECT_EQ(1, none.GetCount());
    EXPECT_EQ(0, none.Current);

    // In order: a negative scene count, a negative blob size, and a blob size far beyond the eight
    // bytes that follow it.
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
        // The scene named S, read before the failure, must not remain.
        EXPECT_EQ(L"Scene 1", scenes.GetSceneName(0));
    }
}

TEST(CSceneList, ScenesAreDuplicatedMovedRenamedAndRemoved)
{
    CSceneList scenes;
    scenes.AddScene();
    scenes.AddScene();
    auto names = [&scenes]() {
        CString all;
        for (int i = 0; i < scenes.GetCount(); ++i)
            all += scenes.GetSceneName(i) + L";";
        return all;
    };
    // The target is a gap counted before the scene is taken out, so moving 0 to 2 lands at 1. A
    // target past the end means the end: 0 to 9 lands at 2. A source that is no scene gives -1 and
    // leaves the order alone.
    struct Move
    {
        int from, to, result;
        const wchar_t* order;
    } moves[] = {
        {0, 2, 1, L"Scene 2;Scene 1;Scene 3;"},  {2, 0, 0, L"Scene 3;Scene 1;Scene 2;"},
        {1, 1, 1, L"Scene 1;Scene 2;Scene 3;"},  {0, 9, 2, L"Scene 2;Scene 3;Scene 1;"},
        {3, 0, -1, L"Scene 1;Scene 2;Scene 3;"},
    };
    for (const Move& m : moves) {
        CSceneList list;
        list.AddScene();
        list.AddScene();
        EXPECT_EQ(m.result, list.MoveScene(m.from, m.to)) << m.from << m.to;
        CString all;
        for (int i = 0; i < list.GetCount(); ++i)
            all += list.GetSceneName(i) + L";";
        EXPECT_EQ(CString(m.order), all) << m.from << m.to;
    }

    const BYTE blob[] = {1, 2};
    scenes.SetSceneData(0, blob, 2, 30);
    scenes.SetSceneData(2, blob, 1, 12);
    EXPECT_EQ(1, scenes.DuplicateScene(0));
    EXPECT_EQ(L"Scene 1;Scene 1 (copy);Scene 2;Scene 3;", names());
    int size = 0;
    EXPECT_EQ(2, scenes.GetSceneData(1, size)[1]);
    EXPECT_EQ(30, scenes.GetSceneFrames(1));
    // Scene 3 has moved to index 3 because of the first copy, so its own copy lands at 4.
    EXPECT_EQ(4, scenes.DuplicateScene(3));
    EXPECT_EQ(-1, scenes.DuplicateScene(7));
    EXPECT_EQ(30 + 30 + 12 + 12, scenes.GetTotalFrames());

    scenes.RenameScene(4, L"Last");
    scenes.RenameScene(9, L"None");
    EXPECT_EQ(L"Last", scenes.GetSceneName(4));
    scenes.RemoveScene(9);
    EXPECT_EQ(5, scenes.GetCount());
    // Four removals leave only "Last" with its 12 frames. The fifth doesn't empty the list but
    // leaves a fresh "Scene 1" of length 0.
    for (int i = 0; i < 5; ++i)
        scenes.RemoveScene(0);
    EXPECT_EQ(L"Scene 1;", names());
    EXPECT_EQ(0, scenes.GetTotalFrames());
    EXPECT_EQ(1, scenes.AddSceneGetIndex());
}
