/*
 * Checks that a document's live scene, held aside while other code walks the scenes, comes back as
 * the very same objects and not as copies read from a record. The fixture stores a scene of two
 * shapes and adds an empty second one. The tests then run an export or a CSceneAside, with or
 * without a scene switch, and finish in ExpectSceneAsMade. Pointers taken in SetUp serve as the
 * identity check.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "document/CSceneAside.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeExportHost.h"

namespace {

// Scene 1 of two shows two animated shapes in a group, the second locked on
// the canvas, with the paint style on for new objects.
class SceneAside : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        first = AddShape(doc, L"first", false, 0, 0, 20, 20);
        second = AddShape(doc, L"second", true, 30, 0, 20, 20);
        CKeyFR snapshot;
        for (CDrawObject* object : {first, second}) {
            // The ids come out as 1 and 2, so LastObjectId must still be 2 after an export. The
            // keyframe at 12 gives the animation its length.
            object->ObjectId = ++doc.LastObjectId;
            ASSERT_NE(nullptr, doc.Animation.AddKeyframe(12, object->ObjectId, object->Key, snapshot, LANE_MOTION, 0));
        }
        second->Unselectable = 1;
        doc.Animation.SetCanvasLocked(second->ObjectId, 1);
        doc.Groups.AddTail(new CGroup);
        doc.Groups.GetHead()->MemberKeys.Add(L"first");
        doc.Groups.GetHead()->MemberKeys.Add(L"second");
        doc.UpdateGroupBounds();
        doc.NPROn = 1;
        firstRect = first->GetOuterRect();
        // Scene 0 is stored before the empty scene is added, so a later SelectScene(0) has a
        // record to read. The added scene isn't selected, and Current stays 0.
        doc.StoreScene();
        doc.Scenes.AddSceneGetIndex();
    }

    // The document shows the scene as it was made, with the very objects.
    void ExpectSceneAsMade()
    {
        ASSERT_EQ(2, doc.Objects.GetCount());
        EXPECT_EQ(first, doc.Objects.GetHead());
        EXPECT_EQ(second, doc.Objects.GetTail());
        EXPECT_EQ(firstRect, first->GetOuterRect());
        ASSERT_EQ(1, doc.Groups.GetCount());
        EXPECT_EQ(2, doc.Groups.GetHead()->GetMemberCount());
        EXPECT_EQ(2, doc.Animation.GetTrackCount());
        EXPECT_EQ(12, doc.Animation.GetAnimationLength());
        EXPECT_TRUE(doc.Animation.IsCanvasLocked(second->ObjectId));
        EXPECT_EQ(1, doc.NPROn);
        EXPECT_EQ(2, doc.LastObjectId);
        EXPECT_EQ(0, doc.Scenes.Current);
    }

    CZelkoraDoc doc;
    CDrawObject* first = nullptr;
    CDrawObject* second = nullptr;
    CRect firstRect;
};

} // namespace

TEST_F(SceneAside, AnAnimationExportPutsTheVeryObjectsBackWithTheirSceneAsTheyWere)
{
    const CGroup* group = doc.Groups.GetHead();
    // As the export does: every scene read, its objects moved to each frame.
    FakeExportHost exports;
    std::vector<int> counts;
    exports.OnExportAnimation = [&counts](CZelkoraDoc& document) {
        for (int scene = 0; scene < document.Scenes.GetCount(); ++scene) {
            document.SelectScene(scene);
            counts.push_back(static_cast<int>(document.Objects.GetCount()));
            for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;)
                document.Objects.GetNext(pos)->MoveTo(300, 200);
            // With the paint style cleared here, the later check for 1 passes only if document
            // fields come back along with the objects.
            document.NPROn = 0;
        }
    };
    RunCommand(doc, ID_FILE_ANIMATION_EXPORT);
    EXPECT_EQ((std::vector<int>{2, 0}), counts) << "the export read the scenes themselves";
    ExpectSceneAsMade();
    EXPECT_EQ(group, doc.Groups.GetHead());
}

TEST_F(SceneAside, AnExportThatReadsNoSceneReadsNothingAgain)
{
    // A track rebuilt from the record would be another object, so the pointer shows whether the
    // scene was left alone.
    const CObjectTrack* track = doc.Animation.FindTrack(first->ObjectId);
    FakeExportHost exports;
    exports.OnExportAnimation = [](CZelkoraDoc&) {};
    RunCommand(doc, ID_FILE_ANIMATION_EXPORT);
    ExpectSceneAsMade();
    EXPECT_EQ(track, doc.Animation.FindTrack(first->ObjectId));
}

TEST_F(SceneAside, AFailedExportStillBringsTheSceneBack)
{
    try {
        CSceneAside aside(doc);
        doc.SelectScene(1);
        EXPECT_TRUE(doc.Objects.IsEmpty());
        // Restore isn't called on this path: the destructor has to bring the scene back while the
        // exception unwinds the block.
        throw std::runtime_error("export failed");
    } catch (const std::runtime_error&) {}
    ExpectSceneAsMade();
    // A second aside starts afresh.
    {
        CSceneAside aside(doc);
        doc.SelectScene(0);
        EXPECT_EQ(2, doc.Objects.GetCount());
        // The shapes set aside are still alive here, so those read from the record can't share
        // their addresses.
        EXPECT_NE(first, doc.Objects.GetHead());
        aside.Restore();
    }
    ExpectSceneAsMade();
}
