/*
 * Checks how a document switches between scenes, each with its own objects, groups and switches.
 * The fixture stores a filled first scene and then creates an empty second one, which is the one
 * shown when a test begins. The tests go back to the first scene, ask for one that does not exist,
 * and delete scenes until a fresh one takes the place of the last.
 */
#include <gtest/gtest.h>

#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"

namespace {

// A document of two objects on its only, stored scene, and an empty second
// scene that it shows.
class DocumentWithScenes : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        AddShape(doc, L"first", false, 0, 0, 20, 20);
        AddShape(doc, L"second", true, 30, 0, 20, 20);
        doc.Groups.AddTail(new CGroup);
        doc.Groups.GetHead()->MemberKeys.Add(L"first");
        doc.Groups.GetHead()->MemberKeys.Add(L"second");
        doc.UpdateGroupBounds();
        doc.NPROn = 1;
        // Must come before NewScene, which leaves the document empty; SelectScene(0) later brings
        // back what was stored here.
        doc.StoreScene();
        ASSERT_EQ(1, doc.NewScene());
    }

    CZelkoraDoc doc;
};

TEST_F(DocumentWithScenes, ANewSceneIsEmptyAndStoredScenesComeBack)
{
    ASSERT_EQ(2, doc.Scenes.GetCount());
    EXPECT_EQ(L"Scene 2", doc.Scenes.GetSceneName(1));
    EXPECT_EQ(1, doc.Scenes.Current);
    EXPECT_TRUE(doc.Objects.IsEmpty());
    EXPECT_TRUE(doc.Groups.IsEmpty());
    EXPECT_EQ(0, doc.NPROn);
    // A new scene starts without an undo entry, whereas selecting a stored scene leaves one.
    EXPECT_TRUE(doc.UndoList.IsEmpty());

    doc.SelectScene(0);
    EXPECT_EQ(0, doc.Scenes.Current);
    ASSERT_EQ(2, doc.Objects.GetCount());
    EXPECT_EQ(L"firstsecond", KeyOrder(doc));
    EXPECT_EQ(1, doc.Groups.GetCount());
    EXPECT_EQ(1, doc.NPROn);
    EXPECT_EQ(1, doc.UndoList.GetCount());

    // There is no scene 7: the current scene and its objects stay, but the undo list is emptied.
    doc.SelectScene(7);
    EXPECT_EQ(0, doc.Scenes.Current);
    EXPECT_EQ(2, doc.Objects.GetCount());
    EXPECT_TRUE(doc.UndoList.IsEmpty());
}

TEST_F(DocumentWithScenes, DeletingAsksAndSelectsANeighbour)
{
    doc.Scenes.AddScene();
    answer = IDNO;
    // Puts an entry into the undo list, to show that the list is emptied even when the answer is
    // No.
    doc.SaveUndoState(kUndoObjects);
    EXPECT_FALSE(doc.DeleteSceneAsk(2));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(L"Delete 'Scene 3' ?", messages[0]);
    EXPECT_EQ(3, doc.Scenes.GetCount());
    EXPECT_TRUE(doc.UndoList.IsEmpty());

    answer = IDYES;
    EXPECT_TRUE(doc.DeleteSceneAsk(2));
    EXPECT_EQ(2, doc.Scenes.GetCount());
    EXPECT_EQ(1, doc.Scenes.Current);
    // The remaining scene moves from index 1 to 0 and keeps its name.
    EXPECT_TRUE(doc.DeleteSceneAsk(0));
    EXPECT_EQ(0, doc.Scenes.Current);
    EXPECT_EQ(L"Scene 2", doc.Scenes.GetSceneName(0));
    // Deleting the last scene leaves a new one named Scene 1, so the document still has a scene.
    EXPECT_TRUE(doc.DeleteSceneAsk(0));
    ASSERT_EQ(1, doc.Scenes.GetCount());
    EXPECT_EQ(L"Scene 1", doc.Scenes.GetSceneName(0));
    EXPECT_FALSE(doc.DeleteSceneAsk(3));
}

} // namespace
