/*
 * Checks how three rectangles become one package and what the commands on that package do to the
 * document, the selection and the undo list. Most tests start with PackThree, which draws, records
 * and selects the rectangles and then sends the create command. The boxes noted while drawing are
 * the expected geometry later on. Commands go through the view's command map or straight to
 * CPackageCommands. Where one opens a dialog or asks a question, the helper that answers it has to
 * exist before the command starts, because the call does not return until it is answered.
 */
#include <gtest/gtest.h>

#include "commands/CPackageCommands.h"
#include "document/CKeyFR.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/view/CommandUITestSupport.h"

// The canvas view's animation-group commands, reached through the view as
// the program's host hands them on: what they leave selected, their undo
// checkpoints and the Reload dialog.

namespace {

// DrawThree fills `shapes`, `outers` and `bounds`, so it has to run before SelectThree, which
// would otherwise put null pointers into the selection. The tests compare with the saved boxes and
// read objects from the document again, because packing takes the drawn objects out of its list.
class PackageCommandsTest : public CommandUIFixture
{
protected:
    PackageCommandsTest()
    {
        // A depth of 20 is well above the few checkpoints a test takes, so a new one shows as a
        // count higher by one.
        document.UndoDepth = 20;
        document.BackgroundColor = RGB(255, 255, 255);
    }

    // Three rectangles side by side and the snapshot of them; their boxes
    // and the area they cover.
    void DrawThree()
    {
        // An empty rectangle adds nothing to a union, so the first shape alone sets the initial
        // bounds.
        bounds.SetRectEmpty();
        for (int i = 0; i < 3; ++i) {
            // Each box is 40 wide with a gap of 20: the left edges are 20, 80 and 140, the right
            // edges 60, 120 and 180.
            shapes[i] = AddRectangle(CRect(20 + 60 * i, 20, 60 + 60 * i, 60));
            outers[i] = shapes[i]->GetOuterRect();
            // The package is expected to span the area the shapes cover when drawn, shadow
            // included, so the union is built from that and not from the boxes in `outers`.
            const CRect covered = shapes[i]->AddShadowExtent(shapes[i]->GetUpdateRect());
            bounds.UnionRect(&bounds, &covered);
        }
        // This snapshot is the state that undoing the create command returns to.
        document.SaveUndoState(kUndoObjects);
    }
    void SelectThree()
    {
        // Clears the active object, so the selection consists of the list alone.
        view.m_activeObject = nullptr;
        view.m_multiSelection.RemoveAll();
        for (CDrawObject* shape : shapes)
            view.m_multiSelection.AddTail(shape);
    }
    // The three made one package, which is selected.
    CDrawObject* PackThree()
    {
        // The order is fixed: the shapes must exist before they can be selected, and be selected
        // before they can be packed. The new package is returned as the view's active object,
        // which is why callers check it for null.
        DrawThree();
        SelectThree();
        Command(ID_OBJECT_CREATE_ANIMATION_GROUP);
        return view.m_activeObject;
    }
    // Through the view's command map, as a menu item sends it.
    void Command(UINT id) { view.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    int Count() const { return static_cast<int>(document.Objects.GetCount()); }
    int UndoCount() const { return static_cast<int>(document.UndoList.GetCount()); }

    CanvasCommandRouting routing;
    CDrawObject* shapes[3] = {};
    CRect outers[3];
    CRect bounds;
};

} // namespace

TEST_F(PackageCommandsTest, CreateReplacesTheSelectionByOneSelectedPackageAndUndoBringsItBack)
{
    DrawThree();
    const int undo = UndoCount();
    SelectThree();
    Command(ID_OBJECT_CREATE_ANIMATION_GROUP);

    // Stops the test if the list does not hold exactly the package, since the lines below work on
    // its head.
    ASSERT_EQ(1, Count());
    CDrawObject* package = document.Objects.GetHead();
    EXPECT_TRUE(package->IsPackage());
    EXPECT_EQ(L"Anim.Group", package->KindName);
    EXPECT_EQ(package, view.m_activeObject);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(bounds, package->GetOuterRect());
    EXPECT_EQ(undo + 1, UndoCount());

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(3, Count());
    // The package is gone after the undo, so the view must not keep pointing to it.
    EXPECT_EQ(nullptr, view.m_activeObject);
    // The last object has the third box again, so the drawing order came back along with the
    // count.
    EXPECT_EQ(outers[2], document.Objects.GetTail()->GetOuterRect());
}

TEST_F(PackageCommandsTest, NothingSelectedCreatesNothing)
{
    DrawThree();
    const int undo = UndoCount();
    // DrawThree selects nothing, so Create finds no objects to pack and must leave both the
    // document and the undo list alone.
    CPackageCommands::Create(view);
    EXPECT_EQ(3, Count());
    EXPECT_EQ(undo, UndoCount());
}

TEST_F(PackageCommandsTest, UnpackSelectsTheMembersAtThePackagesPlace)
{
    CDrawObject* package = PackThree();
    ASSERT_NE(nullptr, package);
    const int undo = UndoCount();
    Command(ID_OBJECT_UNPACK_ANIMATION_GROUP);

    ASSERT_EQ(3, Count());
    // Several members come back as a list selection without an active object; the single member
    // further down comes back as the active object.
    EXPECT_EQ(nullptr, view.m_activeObject);
    ASSERT_EQ(3, view.m_multiSelection.GetCount());
    int i = 0;
    // GetNext moves the position on and the header counts along, so the list order is compared
    // with the drawing order kept in `outers`.
    for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr; ++i) {
        const CDrawObject* member = document.Objects.GetNext(pos);
        EXPECT_FALSE(member->IsPackage());
        EXPECT_EQ(outers[i], member->GetOuterRect()) << i;
    }
    EXPECT_EQ(undo + 1, UndoCount());

    // One member comes back as the selection itself.
    view.m_multiSelection.RemoveAll();
    // With the list emptied, the first rectangle alone is packed. It is replaced one for one, so
    // the count stays 3 both after Create and after Unpack.
    view.m_activeObject = document.Objects.GetHead();
    CPackageCommands::Create(view);
    ASSERT_EQ(3, Count());
    CPackageCommands::Unpack(view);
    ASSERT_EQ(3, Count());
    EXPECT_NE(nullptr, view.m_activeObject);
    EXPECT_FALSE(view.m_activeObject->IsPackage());
    EXPECT_EQ(outers[0], view.m_activeObject->GetOuterRect());
}

TEST_F(PackageCommandsTest, CloneLiesOverThePackageAndIsSelected)
{
    CDrawObject* package = PackThree();
    ASSERT_NE(nullptr, package);
    const int undo = UndoCount();
    Command(ID_OBJECT_CLONE_PACKAGE);
    ASSERT_EQ(2, Count());
    CDrawObject* clone = view.m_activeObject;
    ASSERT_NE(nullptr, clone);
    ASSERT_NE(package, clone);
    EXPECT_EQ(L"Clone", clone->KindName);
    // The clone refers to its package by number: the package has a positive LinkId, and the clone
    // repeats it in LinkSource.
    EXPECT_GT(package->LinkId, 0);
    EXPECT_EQ(package->LinkId, clone->LinkSource);
    EXPECT_EQ(package->GetOuterRect(), clone->GetOuterRect());
    EXPECT_EQ(undo + 1, UndoCount());
    // A clone is no package: it cannot be cloned, only edited inside.
    EXPECT_EQ(0, Enabled(ID_OBJECT_CLONE_PACKAGE, true));
    EXPECT_EQ(1, Enabled(ID_OBJECT_EDIT_INSIDE, true));
}

TEST_F(PackageCommandsTest, ReloadTakesTheDialogsOptionAndNothingAsNothing)
{
    CDrawObject* package = PackThree();
    ASSERT_NE(nullptr, package);
    package->SetSize(2 * bounds.Width(), bounds.Height());
    package->TextureScaleX = 3.0;
    // Taken after the width was doubled and the scale set to 3.0, so those direct edits cannot be
    // mistaken for a checkpoint of the command.
    const int undo = UndoCount();
    {
        // "I don't want to do anything..."
        ModalDialogDriver driver(L"Reload from Package",
                                 {[](HWND d) { ModalDialogDriver::Press(d, IDC_RELOAD_NOTHING); }});
        Command(ID_OBJECT_RELOAD_ANIMATION_GROUP);
        // Proves that the dialog did open. Without this, the unchanged package below would also
        // pass if the command had done nothing at all.
        EXPECT_EQ(1, driver.StepsRun());
    }
    EXPECT_EQ(undo, UndoCount());
    EXPECT_EQ(2 * bounds.Width(), package->GetOuterRect().Width());
    {
        // Reset to the package's size, texture transformations kept.
        int checked = -1;
        ModalDialogDriver driver(L"Reload from Package", {[&](HWND d) {
                                     // The box is read before it is cleared, to catch the state
                                     // the dialog opens with. The start value -1 is neither
                                     // checked nor unchecked.
                                     checked = ::IsDlgButtonChecked(d, IDC_RELOAD_RESET_ALL);
                                     ::CheckDlgButton(d, IDC_RELOAD_RESET_ALL, BST_UNCHECKED);
                                     ModalDialogDriver::Press(d, IDC_RELOAD_ORIGINAL_SIZE);
                                 }});
        CPackageCommands::Reload(view);
        EXPECT_EQ(BST_CHECKED, checked);
    }
    EXPECT_EQ(undo + 1, UndoCount());
    EXPECT_EQ(bounds.Size(), package->GetOuterRect().Size());
    // The size went back, but with Reset All cleared the scale keeps its 3.0.
    EXPECT_EQ(3.0, package->TextureScaleX);
    EXPECT_EQ(package, view.m_activeObject);
    {
        // Reset All puts the texture transformations back.
        ModalDialogDriver driver(L"Reload from Package",
                                 {[](HWND d) { ModalDialogDriver::Press(d, IDC_RELOAD_KEEP_RATIO); }});
        CPackageCommands::Reload(view);
    }
    // This time the step leaves the box alone. It was cleared in the previous run, yet the scale
    // returns to 1.0, so the dialog opens with it ticked again.
    EXPECT_EQ(1.0, package->TextureScaleX);
}

TEST_F(PackageCommandsTest, CompactAsksAndLeavesAPlaceholder)
{
    CDrawObject* package = PackThree();
    ASSERT_NE(nullptr, package);
    {
        // Cancel comes first, while the package is still whole: the question is asked once and
        // nothing is compacted.
        PromptRecorder prompts(IDCANCEL);
        Command(ID_OBJECT_COMPACT_PACKAGE);
        EXPECT_EQ(1u, prompts.Texts().size());
    }
    EXPECT_FALSE(document.IsCompacted(package));
    {
        PromptRecorder prompts(IDOK);
        CPackageCommands::Compact(view);
        EXPECT_EQ(1u, prompts.Texts().size());
    }
    EXPECT_TRUE(document.IsCompacted(package));
    // Compacting keeps the same object in the selection, so the pointer taken before is still the
    // active one.
    EXPECT_EQ(package, view.m_activeObject);
}

TEST_F(PackageCommandsTest, YesToTheTimelinesGroupQuestionRecordsOnePackage)
{
    // The question's Yes sends Create to the view's window.
    ASSERT_TRUE(Show(600, 400));
    DrawThree();
    SelectThree();
    {
        PromptRecorder prompts(IDYES);
        view.AddSelectionToTimeline(5, LANE_MOTION);
        ASSERT_EQ(1u, prompts.Texts().size());
    }
    ASSERT_EQ(1, Count());
    CDrawObject* package = document.Objects.GetHead();
    EXPECT_TRUE(package->IsPackage());
    EXPECT_EQ(package, view.m_activeObject);
    // The id is the key for the keyframe lookup below, so it must have been assigned by now.
    ASSERT_NE(0, package->ObjectId);
    EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(5, package->ObjectId, LANE_MOTION));
    // Three separate shapes would have given a track each; a single track shows that the package
    // was recorded in their place.
    EXPECT_EQ(1, document.Animation.GetTrackCount());
}

TEST_F(PackageCommandsTest, PackageCommandsAndQuickToolsAreOpen)
{
    CDrawObject* package = PackThree();
    ASSERT_NE(nullptr, package);
    for (UINT id : {ID_OBJECT_UNPACK_ANIMATION_GROUP, ID_OBJECT_RELOAD_ANIMATION_GROUP, ID_OBJECT_CLONE_PACKAGE,
                    ID_OBJECT_COMPACT_PACKAGE, ID_OBJECT_EDIT_INSIDE, ID_VIEW_QUICK_TOOLS})
        EXPECT_EQ(1, Enabled(id, true)) << id;
    // A lone package is selected here, and that is not offered for packing again.
    EXPECT_EQ(0, Enabled(ID_OBJECT_CREATE_ANIMATION_GROUP, true));
    // Override Changes keeps its rule but stays closed.
    EXPECT_EQ(1, Enabled(ID_OBJECT_OVERRIDE_CHANGES));
    // The same command is asked about twice: it answers 1 without the second argument and 0 with
    // it.
    EXPECT_EQ(0, Enabled(ID_OBJECT_OVERRIDE_CHANGES, true));
}
