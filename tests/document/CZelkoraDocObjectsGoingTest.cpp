#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeExportHost.h"

namespace {

// A view that holds every object of its document, as a panel or a tool
// working on one does. Each object told to be going must still be in the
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
        ASSERT_TRUE(carried != nullptr && carried->Selection != nullptr);
        for (POSITION pos = carried->Selection->GetHeadPosition(); pos != nullptr;) {
            CDrawObject* object = carried->Selection->GetNext(pos);
            EXPECT_NE(nullptr, m_document.Objects.Find(object)) << "told while it is in the document";
            told.push_back(object->Key);
            held.erase(object);
        }
    }
    // Each object held gets a mark of its own, which no object read or
    // rendered anew carries: one made at a freed one's address is told apart.
    void HoldAll()
    {
        held.clear();
        unsigned mark = kMark;
        for (POSITION pos = m_document.Objects.GetHeadPosition(); pos != nullptr;) {
            CDrawObject* object = m_document.Objects.GetNext(pos);
            object->RenderSerial = ++mark;
            held.insert(object);
        }
    }
    // Whether an object held is still the document's, the same one.
    bool Kept(CDrawObject* object) const
    {
        return m_document.Objects.Find(object) != nullptr && object->RenderSerial > kMark;
    }
    // The objects still held that are no longer the document's: each was
    // deleted behind the view's back.
    int LostObjects() const
    {
        int lost = 0;
        for (CDrawObject* object : held)
            if (!Kept(object))
                ++lost;
        return lost;
    }
    static constexpr unsigned kMark = 0xFEED0000u;

    std::set<CDrawObject*> held;
    std::vector<CString> told;

private:
    CZelkoraDoc& m_document;
};

// A project of two shapes in scene 1 of two, the second moved after it was
// drawn: Undo gives it back its place as a new object, the first is kept.
struct Project
{
    Project()
    {
        EXPECT_TRUE(doc.OnNewDocument());
        doc.UndoDepth = 10;
        AddShape(doc, L"first", false, 0, 0, 20, 20);
        doc.SaveUndoState(kUndoObjects);
        CDrawObject* second = AddShape(doc, L"second", true, 30, 0, 20, 20);
        doc.SaveUndoState(kUndoObjects);
        second->MoveTo(60, 40);
        doc.SaveUndoState(kUndoObjects);
        doc.StoreScene();
        doc.Scenes.AddSceneGetIndex();
    }
    // The held objects still in the document.
    int Kept() const
    {
        int kept = 0;
        for (CDrawObject* object : view.held)
            if (view.Kept(object))
                ++kept;
        return kept;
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

// Whatever replaces or deletes the document's objects tells its views first,
// while the objects still live; the animation export replaces none of them.
TEST_F(ObjectsGoing, EveryCommandThatDeletesObjectsTellsTheViewsWhileTheyLive)
{
    struct Case
    {
        const char* name;
        std::function<void(CZelkoraDoc&)> run;
        int kept; // of the two objects held
        bool undoneFirst = false;
    };
    const CString path = m_path;
    const std::vector<Case> cases = {
        {"undo", [](CZelkoraDoc& doc) { doc.Undo(); }, 1},
        {"redo", [](CZelkoraDoc& doc) { doc.Redo(); }, 1, true},
        {"scene change", [](CZelkoraDoc& doc) { doc.SelectScene(1); }, 0},
        {"stored scene again", [](CZelkoraDoc& doc) { doc.SelectScene(0); }, 0},
        {"new scene", [](CZelkoraDoc& doc) { doc.NewScene(); }, 0},
        {"scene deleted", [](CZelkoraDoc& doc) { doc.DeleteSceneAsk(0); }, 0},
        {"keyframes reversed", [](CZelkoraDoc& doc) { doc.ReverseSceneAnimation(0); }, 0},
        {"new", [](CZelkoraDoc& doc) { doc.OnNewDocument(); }, 0},
        {"open",
         [path](CZelkoraDoc& doc) {
             ASSERT_TRUE(doc.OnSaveDocument(path));
             ASSERT_TRUE(doc.OnOpenDocument(path));
         },
         0},
        {"emptied", [](CZelkoraDoc& doc) { doc.ClearDocument(); }, 0},
        {"one removed", [](CZelkoraDoc& doc) { doc.RemoveObjectGetRect(doc.Objects.GetHead()); }, 1},
        {"animation export", [](CZelkoraDoc& doc) { RunCommand(doc, ID_FILE_ANIMATION_EXPORT); }, 2},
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
        ASSERT_EQ(2u, project.view.held.size());
        ASSERT_NO_FATAL_FAILURE(c.run(project.doc));
        EXPECT_EQ(c.kept, project.Kept());
        EXPECT_EQ(0, project.view.LostObjects());
    }
    ::DeleteFileW(path);
}
