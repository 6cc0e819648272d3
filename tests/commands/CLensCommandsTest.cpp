/*
 * Tests the lens, sub-picture, frame button, show-all and colour wheel commands, along with the
 * view's selection calls that go with them. Most tests add objects, select one, send a command and
 * compare the object's fields, the active object and the undo count. The count starts at 1, so 2
 * means that the command added one step. A fake host counts how often the button object pane is
 * asked for, because some frame button commands show the pane without changing the object.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "commands/CLensCommands.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandFixture.h"
#include "tests/document/FakeDocumentHost.h"

namespace {

class LensCommandsTest : public CanvasCommandFixture
{
protected:
    LensCommandsTest()
    {
        // Counts the requests only; no pane is opened in the tests.
        documentHost.OnShowButtonObjectPane = [this] { ++panesShown; };
    }
    FakeDocumentHost documentHost;
    int panesShown = 0;
};

} // namespace

TEST_F(LensCommandsTest, EveryLensEmptiesThePictureAndTakesTheDefaults)
{
    // The kinds run from 10 to 20 without a gap, but the order of the commands differs: rays takes
    // 10 and the magnifier 11. Ripple, flare and rays get a name of their own, and the others
    // share "Lens".
    const struct
    {
        UINT id;
        int kind;
        const wchar_t* name;
    } cases[] = {
        {ID_LENS_MAGNIFIER, 11, L"Lens"},    {ID_LENS_CONCAVE, 12, L"Lens"},      {ID_LENS_UPSIDE_DOWN, 13, L"Lens"},
        {ID_LENS_RIPPLE, 14, L"Ripple"},     {ID_LENS_FISH_EYE, 15, L"Lens"},     {ID_LENS_SPHERE, 16, L"Lens"},
        {ID_LENS_THICK_BORDER, 17, L"Lens"}, {ID_LENS_THICK_CENTER, 18, L"Lens"}, {ID_LENS_DEFOCUS, 19, L"Lens"},
        {ID_LENS_FLARE, 20, L"Flare"},       {ID_LENS_RAYS, 10, L"Rays"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.id);
        // Starts each case with a fresh document, so the object and snapshot counts below hold for
        // every row.
        Reset();
        CDrawObject* object = AddBitmap(CPoint(20, 30), 40, 20, 0xFF00FF00);
        const CRect box = object->GetOuterRect();
        view.SetSelection(object);
        Command(t.id);
        EXPECT_EQ(t.kind, object->DropType);
        EXPECT_STREQ(t.name, object->KindName);
        // The picture and its stored size are cleared, yet the outer box must stay the same, so
        // the object's extent may not depend on the bitmap.
        EXPECT_TRUE(object->Image.IsEmpty());
        EXPECT_EQ(0, object->BitmapWidth);
        EXPECT_EQ(0, object->BitmapHeight);
        EXPECT_EQ(9, object->DropOffset);
        EXPECT_DOUBLE_EQ(2.0, object->DropWidthExact);
        EXPECT_EQ(255, object->DropIntensity);
        EXPECT_EQ(45, object->DropAngle);
        EXPECT_EQ(box, object->GetOuterRect());
        EXPECT_EQ(2, Snapshots());
        EXPECT_EQ(1, Count());
    }
}

TEST_F(LensCommandsTest, WithoutAnActiveObjectALensCommandDoesNothing)
{
    // The bitmap is added but not selected, so the command has no object to work on although the
    // document is not empty.
    AddBitmap(CPoint(0, 0), 10, 10, 0xFF000000);
    Command(ID_LENS_FLARE);
    EXPECT_EQ(0, Front()->DropType);
    EXPECT_EQ(1, Snapshots());
}

TEST_F(LensCommandsTest, CopyToSubpictureCopiesAnOrdinaryObjectAndRenumbersASubpicture)
{
    CDrawObject* source = AddRectangle(CRect(10, 10, 60, 40));
    // Set so that the test can tell the two objects apart: the copy must lose the button state
    // while the source keeps it.
    source->ButtonState1 = 1;
    view.SetSelection(source);
    Command(ID_SUBPICTURE_COPY3);
    ASSERT_EQ(2, Count());
    CDrawObject* copy = Front();
    EXPECT_NE(source, copy);
    // A sub-picture is marked by a BevelType of 100 plus its number, so 103 gives index 3. An
    // ordinary object gives index 0.
    EXPECT_EQ(103, copy->BevelType);
    EXPECT_EQ(3, copy->GetSubpictureIndex());
    EXPECT_EQ(0, copy->ButtonState1);
    EXPECT_EQ(0, source->GetSubpictureIndex());
    EXPECT_EQ(1, source->ButtonState1);
    EXPECT_EQ(copy->GetOuterRect(), source->GetOuterRect());
    EXPECT_EQ(copy, view.m_activeObject);
    // Copying also switches the document to editing that look, which the renumbering below does as
    // well.
    EXPECT_EQ(3, document.SubpictureEdit);

    // A sub-picture object only changes its number.
    view.SetSelection(copy);
    Command(ID_SUBPICTURE_COPY2);
    EXPECT_EQ(2, Count());
    EXPECT_EQ(102, copy->BevelType);
    EXPECT_EQ(2, document.SubpictureEdit);
    EXPECT_EQ(copy, view.m_activeObject);
}

TEST_F(LensCommandsTest, EditSubpictureClearsTheSelectionAndSetsTheEditedLook)
{
    const struct
    {
        UINT id;
        int index;
    } cases[] = {{ID_SUBPICTURE_EDIT1, 1},
                 {ID_SUBPICTURE_EDIT2, 2},
                 {ID_SUBPICTURE_EDIT3, 3},
                 {ID_SUBPICTURE_EDIT4, 4},
                 {ID_SUBPICTURE_NORMAL_EDIT, 0}};
    CDrawObject* object = AddRectangle(CRect(10, 10, 60, 40));
    for (const auto& t : cases) {
        SCOPED_TRACE(t.index);
        // 9 is none of the expected values, so each command must really write the field, the one
        // for 0 included.
        document.SubpictureEdit = 9;
        // Selected again in every round, because the command before it cleared the selection.
        view.SetSelection(object);
        Command(t.id);
        EXPECT_EQ(t.index, document.SubpictureEdit);
        EXPECT_EQ(nullptr, view.m_activeObject);
    }
}

TEST_F(LensCommandsTest, HidingSubpicturesLeavesASubpictureSelectionAndTheEditedLook)
{
    CDrawObject* plain = AddRectangle(CRect(10, 10, 60, 40));
    CDrawObject* look = AddRectangle(CRect(70, 10, 90, 40));
    // Makes this object sub-picture 1, which is also the look being edited, so hiding affects both
    // the selection and the edit mode.
    look->BevelType = 101;
    document.ShowSubpictures = 0;
    document.SubpictureEdit = 1;
    view.SetSelection(look);
    Command(ID_SUBPICTURE_SHOW);
    EXPECT_EQ(1, document.ShowSubpictures);
    EXPECT_EQ(1, document.SubpictureEdit);
    EXPECT_EQ(look, view.m_activeObject);

    // Hiding has to drop both, as the view would otherwise keep an active object that is no longer
    // shown.
    Command(ID_SUBPICTURE_SHOW);
    EXPECT_EQ(0, document.ShowSubpictures);
    EXPECT_EQ(0, document.SubpictureEdit);
    EXPECT_EQ(nullptr, view.m_activeObject);

    // An ordinary object stays selected.
    Command(ID_SUBPICTURE_SHOW);
    view.SetSelection(plain);
    Command(ID_SUBPICTURE_SHOW);
    EXPECT_EQ(plain, view.m_activeObject);
}

TEST_F(LensCommandsTest, FrameButtonCommands)
{
    CDrawObject* object = AddRectangle(CRect(10, 10, 60, 40));
    view.SetSelection(object);

    // Single Frame Button twice: a button, then an ordinary object again.
    Command(ID_OBJECT_SINGLE_FRAME_BUTTON);
    EXPECT_TRUE(object->IsSingleFrameButton());
    EXPECT_EQ(1, panesShown);
    EXPECT_EQ(2, Snapshots());
    Command(ID_OBJECT_SINGLE_FRAME_BUTTON);
    EXPECT_FALSE(object->IsSingleFrameButton());
    EXPECT_FALSE(object->IsMultiFrameButton());
    // Turning the button off is an undo step but does not ask for the pane, so the count stays at
    // 1.
    EXPECT_EQ(1, panesShown);
    EXPECT_EQ(3, Snapshots());

    // Multi-Frame Button: state 1 only; a second press only shows the pane.
    // Its record keeps a state only with the look it shows, which this
    // object has not yet: the checkpoint holds nothing new and is no step.
    Command(ID_OBJECT_MULTI_FRAME_BUTTON);
    EXPECT_TRUE(object->IsMultiFrameButton());
    EXPECT_EQ(1, object->ButtonState1);
    EXPECT_EQ(0, object->ButtonState2);
    EXPECT_EQ(2, panesShown);
    EXPECT_EQ(3, Snapshots());
    Command(ID_OBJECT_MULTI_FRAME_BUTTON);
    EXPECT_EQ(3, panesShown);
    EXPECT_EQ(3, Snapshots());

    // Single Frame Button on a multi-frame button only shows the pane.
    Command(ID_OBJECT_SINGLE_FRAME_BUTTON);
    // The object must stay a multi-frame button: the toggle seen above works only on an ordinary
    // object or a single frame button.
    EXPECT_TRUE(object->IsMultiFrameButton());
    EXPECT_EQ(4, panesShown);
    EXPECT_EQ(3, Snapshots());
}

TEST_F(LensCommandsTest, ShowAllObjectsClearsTheHiddenMarksWithACheckpoint)
{
    CDrawObject* a = AddRectangle(CRect(10, 10, 60, 40));
    CDrawObject* b = AddRectangle(CRect(70, 10, 90, 40));
    a->Hidden = 1;
    b->Hidden = 1;
    Command(ID_OBJECT_SHOW_ALL);
    EXPECT_EQ(0, a->Hidden);
    EXPECT_EQ(0, b->Hidden);
    // Both objects are shown again in one step, not one step per object.
    EXPECT_EQ(2, Snapshots());
}

TEST_F(LensCommandsTest, ColorWheelToggles)
{
    // Sets a known start, since the command flips whatever state it finds.
    view.ShowColorWheel(false);
    Command(ID_VIEW_COLOR_WHEEL);
    EXPECT_EQ(1, view.m_colorWheelShown);
    Command(ID_VIEW_COLOR_WHEEL);
    EXPECT_EQ(0, view.m_colorWheelShown);
}

TEST_F(LensCommandsTest, AnObjectSelectedFromACommandKeepsTheNextClickInsideIt)
{
    // The point (60, 60) used below lies in both rectangles, and `above` was added later and is
    // therefore on top. Without the keep flag a click there would select `above`.
    CDrawObject* below = AddRectangle(CRect(10, 10, 110, 110));
    CDrawObject* above = AddRectangle(CRect(40, 40, 80, 80));
    view.SelectIfPresent(below);
    EXPECT_EQ(below, view.m_activeObject);
    EXPECT_TRUE(view.m_keepNewSelection);
    Send(WM_LBUTTONDOWN, CPoint(60, 60), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(60, 60));
    EXPECT_EQ(below, view.m_activeObject);
    EXPECT_FALSE(view.m_keepNewSelection);
    // The flag is spent: the next click picks the object on top.
    Send(WM_LBUTTONDOWN, CPoint(60, 60), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(60, 60));
    EXPECT_EQ(above, view.m_activeObject);

    // An object no longer in the document clears the selection.
    CDrawObject stranger;
    view.SelectIfPresent(&stranger);
    EXPECT_EQ(nullptr, view.m_activeObject);
}

TEST_F(LensCommandsTest, ShowSubpictureAllStoresEveryLookAndShowsTheNormalOne)
{
    CDrawObject* button = AddRectangle(CRect(10, 10, 60, 40));
    CDrawObject* plain = AddRectangle(CRect(70, 10, 90, 40));
    // Only this object has a button state, so only it should get a stored look; `plain` must come
    // out with none.
    button->ButtonState1 = 1;
    view.ShowSubpictureAll(0);
    ASSERT_NE(nullptr, button->SubPicture3);
    EXPECT_EQ(button->GetOuterRect(), button->SubPicture3->GetOuterRect());
    EXPECT_EQ(0, button->ButtonShown);
    EXPECT_EQ(nullptr, plain->SubPicture3);
    // Storing the looks adds no undo step; the one snapshot is the starting one.
    EXPECT_EQ(1, Snapshots());
}
