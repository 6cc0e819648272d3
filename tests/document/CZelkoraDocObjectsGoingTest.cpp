#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeExportHost.h"

namespace {

// A view that holds every object and group of its document, as a panel or a
// tool working on one does. Each one told to be going must still be in the
// document, whole, when it is told; the view lets go of it then.
class HoldingView : public CView
{
public:
    explicit HoldingView(CZelkoraDoc& document) : m_document(document)
    {
        document.m_bAutoDelete = FALSE;
        document.AddView(this);
    }
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject* data) override
    {
        if (static_cast<DocumentHint>(hint) != DocumentHint::ObjectsGoing)
            return;
        const auto* carried = dynamic_cast<const CDocumentHintData*>(data);
        ASSERT_TRUE(carried != nullptr && (carried->Selection != nullptr || carried->Groups != nullptr));
        if (carried->Selection != nullptr)
            for (POSITION pos = carried->Selection->GetHeadPosition(); pos != nullptr;) {
                CDrawObject* object = carried->Selection->GetNext(pos);
                EXPECT_NE(nullptr, m_document.Objects.Find(object)) << "told while it is in the document";
                EXPECT_FALSE(object->Key.IsEmpty());
                heldObjects.erase(object);
            }
        if (carried->Groups != nullptr)
            for (POSITION pos = carried->Groups->GetHeadPosition(); pos != nullptr;) {
                CGroup* group = carried->Groups->GetNext(pos);
                EXPECT_NE(nullptr, m_document.Groups.Find(group)) << "told while it is in the document";
                EXPECT_LE(0, group->GetMemberCount());
                heldGroups.erase(group);
            }
    }
    // Each object held gets a mark of its own, which no object read or
    // rendered anew carries: one made at a freed one's address is told apart.
    void HoldAll()
    {
        unsigned mark = kMark;
        for (POSITION pos = m_document.Objects.GetHeadPosition(); pos != nullptr;) {
            CDrawObject* object = m_document.Objects.GetNext(pos);
            object->RenderSerial = ++mark;
            heldObjects.insert(object);
        }
        for (POSITION pos = m_document.Groups.GetHeadPosition(); pos != nullptr;)
            heldGroups.insert(m_document.Groups.GetNext(pos));
    }
    // How many of those still held are the document's, the same ones; the
    // others were deleted behind the view's back.
    int KeptObjects() const
    {
        int kept = 0;
        for (CDrawObject* object : heldObjects)
            if (m_document.Objects.Find(object) != nullptr && object->RenderSerial > kMark)
                ++kept;
        return kept;
    }
    int KeptGroups() const
    {
        int kept = 0;
        for (CGroup* group : heldGroups)
            if (m_document.Groups.Find(group) != nullptr)
                ++kept;
        return kept;
    }
    static constexpr unsigned kMark = 0xFEED0000u;

    std::set<CDrawObject*> heldObjects;
    std::set<CGroup*> heldGroups;

private:
    CZelkoraDoc& m_document;
};

// A project of two shapes grouped in scene 1 of two, the second moved after
// it was drawn: Undo gives it back its place as a new object and the group
// its former bounds as a new group; the first shape is kept.
struct Project
{
    Project()
    {
        EXPECT_TRUE(doc.OnNewDocument());
        doc.UndoDepth = 10;
        CDrawObject* first = AddShape(doc, L"first", false, 0, 0, 20, 20);
        doc.SaveUndoState(kUndoObjects);
        CDrawObject* second = AddShape(doc, L"second", true, 30, 0, 20, 20);
        CDrawObjectList both;
        both.AddTail(first);
        both.AddTail(second);
        EXPECT_NE(nullptr, doc.GroupSelection(both));
        doc.SaveUndoState(kUndoObjects);
        second->MoveTo(60, 40);
        doc.UpdateGroupBounds();
        doc.SaveUndoState(kUndoObjects);
        doc.StoreScene();
        doc.Scenes.AddSceneGetIndex();
    }

    CZelkoraDoc doc;
    HoldingView view{doc};
};

class ObjectsGoing : public DocumentTest
{
protected:
    TempFolder m_folder;
    const CString m_path = m_folder.File(L"going.vkp");
};

} // namespace

// Whatever replaces or deletes the document's objects or groups tells its
// views first, while they still live; the animation export replaces none.
TEST_F(ObjectsGoing, EveryCommandThatDeletesObjectsTellsTheViewsWhileTheyLive)
{
    struct Case
    {
        const char* name;
        std::function<void(CZelkoraDoc&)> run;
        int keptObjects; // of the two held
        int keptGroups; // of the one held
        bool undoneFirst = false;
    };
    const CString path = m_path;
    const auto removeBoth = [](CZelkoraDoc& doc) {
        while (!doc.Objects.IsEmpty())
            doc.RemoveObjectGetRect(doc.Objects.GetHead());
    };
    const std::vector<Case> cases = {
        {"undo", [](CZelkoraDoc& doc) { doc.Undo(); }, 1, 0},
        {"redo", [](CZelkoraDoc& doc) { doc.Redo(); }, 1, 0, true},
        {"scene change", [](CZelkoraDoc& doc) { doc.SelectScene(1); }, 0, 0},
        {"stored scene again", [](CZelkoraDoc& doc) { doc.SelectScene(0); }, 0, 0},
        {"new scene", [](CZelkoraDoc& doc) { doc.NewScene(); }, 0, 0},
        {"scene deleted", [](CZelkoraDoc& doc) { doc.DeleteSceneAsk(0); }, 0, 0},
        {"keyframes reversed", [](CZelkoraDoc& doc) { doc.ReverseSceneAnimation(0); }, 0, 0},
        {"new", [](CZelkoraDoc& doc) { doc.OnNewDocument(); }, 0, 0},
        {"open",
         [path](CZelkoraDoc& doc) {
             ASSERT_TRUE(doc.OnSaveDocument(path));
             ASSERT_TRUE(doc.OnOpenDocument(path));
         },
         0, 0},
        {"emptied", [](CZelkoraDoc& doc) { doc.ClearDocument(); }, 0, 0},
        {"one removed", [](CZelkoraDoc& doc) { doc.RemoveObjectGetRect(doc.Objects.GetHead()); }, 1, 1},
        {"members removed, group pruned",
         [removeBoth](CZelkoraDoc& doc) {
             removeBoth(doc);
             doc.UpdateGroupBounds();
         },
         0, 0},
        {"ungrouped", [](CZelkoraDoc& doc) { doc.Ungroup(doc.Groups.GetHead()); }, 2, 0},
        {"animation export", [](CZelkoraDoc& doc) { RunCommand(doc, ID_FILE_ANIMATION_EXPORT); }, 2, 1},
    };
    // The export reads each scene into the document, as its dialog does.
    FakeExportHost exports;
    exports.OnExportAnimation = [](CZelkoraDoc& document) {
        for (int scene = 0; scene < document.Scenes.GetCount(); ++scene)
            document.SelectScene(scene);
    };
    answer = IDYES;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project project;
        if (c.undoneFirst)
            project.doc.Undo();
        project.view.HoldAll();
        ASSERT_EQ(2u, project.view.heldObjects.size());
        ASSERT_EQ(1u, project.view.heldGroups.size());
        ASSERT_NO_FATAL_FAILURE(c.run(project.doc));
        EXPECT_EQ(c.keptObjects, project.view.KeptObjects());
        EXPECT_EQ(c.keptGroups, project.view.KeptGroups());
        // Nothing held is gone without the view having been told.
        EXPECT_EQ(project.view.heldObjects.size(), static_cast<size_t>(project.view.KeptObjects()));
        EXPECT_EQ(project.view.heldGroups.size(), static_cast<size_t>(project.view.KeptGroups()));
    }
    ::DeleteFileW(path);
}
