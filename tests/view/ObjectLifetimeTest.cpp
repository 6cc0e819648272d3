// Nothing the canvas view holds outlives the object it holds: every command
// that replaces or deletes the document's objects makes the view close the
// liquify panel on one of them and let go of its pointers first, and the
// animation export replaces none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxMessageBox.h"
#include "resources/Resource.h"
#include "tests/document/FakeExportHost.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/view/FakeLiquifyHost.h"
#include "tests/view/FakeLiquifyPanel.h"
#include "tests/view/FakePropertiesPaneHost.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// A command that replaces or deletes the document's objects.
struct Replacing
{
    const char* id;
    std::function<void(CZelkoraView&, CZelkoraDoc&, const CString&)> run;
    // The liquify panel outlives the command: its object is still there.
    bool panelStays;
};

void PrintTo(const Replacing& command, std::ostream* out)
{
    *out << command.id;
}

const std::vector<Replacing> kReplacing = {
    {"AnimationExport",
     [](CZelkoraView&, CZelkoraDoc& doc, const CString&) {
         doc.OnCmdMsg(ID_FILE_ANIMATION_EXPORT, CN_COMMAND, nullptr, nullptr);
     },
     true},
    {"SceneChange", [](CZelkoraView& view, CZelkoraDoc&, const CString&) { view.SwitchScene(1); }, false},
    {"NewScene", [](CZelkoraView& view, CZelkoraDoc&, const CString&) { view.AddScene(); }, false},
    {"SceneReadAgain", [](CZelkoraView& view, CZelkoraDoc&, const CString&) { view.ReloadSceneAfterArrange(); }, false},
    {"SceneDeleted", [](CZelkoraView& view, CZelkoraDoc&, const CString&) { view.DeleteSceneFromTab(0); }, false},
    {"KeyframesReversed", [](CZelkoraView&, CZelkoraDoc& doc, const CString&) { doc.ReverseSceneAnimation(0); }, false},
    // Another view of the document, or the timeline, steps the history.
    {"Undo", [](CZelkoraView&, CZelkoraDoc& doc, const CString&) { doc.Undo(); }, false},
    {"UndoAndRedo",
     [](CZelkoraView&, CZelkoraDoc& doc, const CString&) {
         doc.Undo();
         doc.Redo();
     },
     false},
    {"Open",
     [](CZelkoraView&, CZelkoraDoc& doc, const CString& path) {
         ASSERT_TRUE(doc.OnSaveDocument(path));
         ASSERT_TRUE(doc.OnOpenDocument(path));
     },
     false},
    {"RemovedOneByOne",
     [](CZelkoraView&, CZelkoraDoc& doc, const CString&) {
         while (!doc.Objects.IsEmpty())
             doc.RemoveObjectGetRect(doc.Objects.GetHead());
     },
     false},
    // Another view of the document takes the group apart.
    {"Ungrouped",
     [](CZelkoraView&, CZelkoraDoc& doc, const CString&) {
         if (!doc.Groups.IsEmpty())
             doc.Ungroup(doc.Groups.GetHead());
     },
     true},
};

// Scene 1 of two shows two rectangles; the first was moved after it was
// drawn, so Undo gives it back its place as a new object. The view is the
// current one and its properties pane shows what the view gives it.
class ObjectLifetime : public CanvasFixture<FixtureView>, public testing::WithParamInterface<Replacing>
{
protected:
    ObjectLifetime() : CanvasFixture(400, 300)
    {
        document.UndoDepth = 20;
        document.AnimationMode = 0;
        document.TimelineShown = 0;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Show(400, 300));
        host.current = &view;
        pane.OnShowProperties = [this](CDrawObject* object, int) { shown = object; };
        pane.OnShowNoProperties = [this](int) { shown = nullptr; };
        pane.OnGetPropertiesObject = [this] { return shown; };
        liquify.OnCreateLiquifyPanel = [] { return new FakeLiquifyPanel; };
        exports.OnExportAnimation = [](CZelkoraDoc& doc) {
            for (int scene = 0; scene < doc.Scenes.GetCount(); ++scene)
                doc.SelectScene(scene);
        };
        m_previous = AfxSetMessageBoxHook([](const CString&, UINT) { return IDYES; });

        document.SaveUndoState(kUndoObjects);
        first = AddRectangle(CRect(20, 20, 120, 100));
        document.SaveUndoState(kUndoObjects);
        second = AddRectangle(CRect(200, 40, 300, 140));
        document.SaveUndoState(kUndoObjects);
        first->MoveTo(40, 30);
        document.SaveUndoState(kUndoObjects);
        document.StoreScene();
        document.Scenes.AddSceneGetIndex();
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(m_previous);
        ::DeleteFileW(m_path);
    }

    // The liquify panel open on the first rectangle.
    void OpenLiquify()
    {
        view.SetSelection(first);
        view.SendMessage(WM_COMMAND, ID_OBJECT_LIQUIFY, 0);
        ASSERT_NE(nullptr, view.GetLiquifyPanel());
        ASSERT_EQ(first, view.GetLiquifyPanel()->GetEditedObject());
    }
    // Both rectangles selected as a group and a nudge run's, the first the
    // place-inside target, drawn as the active one and shown in the pane.
    void HoldBoth()
    {
        CDrawObjectList both;
        both.AddTail(first);
        both.AddTail(second);
        view.SelectObjectList(both);
        view.m_activeObject = nullptr;
        view.m_selectionGroup = document.GroupSelection(both);
        ASSERT_NE(nullptr, view.m_selectionGroup);
        view.m_nudgeRunTargets = {first, second};
        view.m_placeTarget = first;
        view.m_lastActiveDrawn = first;
        shown = first;
    }

    bool InDocument(const CDrawObject* object) const
    {
        for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;)
            if (document.Objects.GetNext(pos) == object)
                return true;
        return false;
    }
    // The pointers of the view and its panes.
    std::vector<CDrawObject*> Held() const
    {
        std::vector<CDrawObject*> held = {view.m_activeObject, view.m_placeTarget, view.m_lastActiveDrawn, shown};
        if (const CLiquifyPanel* panel = view.GetLiquifyPanel())
            held.push_back(panel->GetEditedObject());
        for (POSITION pos = view.m_multiSelection.GetHeadPosition(); pos != nullptr;)
            held.push_back(view.m_multiSelection.GetNext(pos));
        held.insert(held.end(), view.m_nudgeRunTargets.begin(), view.m_nudgeRunTargets.end());
        return held;
    }
    // Each object held gets a mark of its own, which no object read or
    // rendered anew carries: one made at a freed one's address is told apart.
    void MarkHeld()
    {
        unsigned mark = 0xFEED0000u;
        for (CDrawObject* object : Held())
            if (object != nullptr && object->RenderSerial < 0xFEED0000u)
                object->RenderSerial = ++mark;
        m_marked = Held();
    }
    // The pointers that name no object (group) of the document, or another
    // object than the one they named when marked.
    int DeadPointers() const
    {
        int dead = 0;
        if (view.m_selectionGroup != nullptr &&
            document.Groups.Find(static_cast<CGroup*>(view.m_selectionGroup)) == nullptr)
            ++dead;
        for (const CDrawObject* object : Held()) {
            const bool marked = std::find(m_marked.begin(), m_marked.end(), object) != m_marked.end();
            if (object != nullptr && (!InDocument(object) || (marked && object->RenderSerial < 0xFEED0000u)))
                ++dead;
        }
        return dead;
    }

    FakePropertiesPaneHost pane;
    FakeLiquifyHost liquify;
    FakeExportHost exports;
    CDrawObject* shown = nullptr;
    CDrawObject* first = nullptr;
    CDrawObject* second = nullptr;
    TempFolder m_folder;
    const CString m_path = m_folder.File(L"lifetime.vkp");

private:
    AfxMessageBoxHook m_previous;
    std::vector<CDrawObject*> m_marked;
};

} // namespace

TEST_P(ObjectLifetime, ALiquifyPanelOnAGoingObjectClosesFirst)
{
    ASSERT_NO_FATAL_FAILURE(OpenLiquify());
    MarkHeld();
    ASSERT_NO_FATAL_FAILURE(GetParam().run(view, document, m_path));
    EXPECT_EQ(0, DeadPointers());
    if (GetParam().panelStays) {
        ASSERT_NE(nullptr, view.GetLiquifyPanel());
        EXPECT_EQ(ToolMode::Liquify, view.m_toolMode);
        // Apply works on the object, which is still the document's.
        const std::function<void()> apply = static_cast<FakeLiquifyPanel*>(view.GetLiquifyPanel())->onApply;
        apply();
    }
    EXPECT_EQ(nullptr, view.m_liquifyWnd);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    view.UpdateWindow();
}

TEST_P(ObjectLifetime, TheSelectionTheToolsAndThePaneLetGoOfGoingObjects)
{
    ASSERT_NO_FATAL_FAILURE(HoldBoth());
    MarkHeld();
    ASSERT_EQ(0, DeadPointers());
    ASSERT_NO_FATAL_FAILURE(GetParam().run(view, document, m_path));
    EXPECT_EQ(0, DeadPointers());
    view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

INSTANTIATE_TEST_SUITE_P(Commands, ObjectLifetime, testing::ValuesIn(kReplacing),
                         [](const testing::TestParamInfo<Replacing>& info) { return std::string(info.param.id); });
