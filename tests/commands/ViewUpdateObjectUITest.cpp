/*
 * Checks which object commands the canvas view opens for a given selection, active object and
 * document mode. Each test writes the fixture's view or document fields directly and then calls
 * Enabled, which gives 1 for an open command and 0 for a closed one. With one argument the answer
 * is the command's own rule; with true as the second the gate for pending commands takes part too,
 * so a command can be open by its rule and still come back closed. Rows of a table share one view,
 * so each row has to overwrite what the row before it left there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "resources/Resource.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/view/CommandUITestSupport.h"

// The families of object commands: which selection opens which command,
// and the commands still to come stay closed.

namespace {

// googletest builds a new fixture for every test, so a selection or mode set in one test is gone
// in the next, while inside a test it stays until it is changed.
class ViewUpdateObjectUITest : public CommandUIFixture
{
protected:
    CanvasCommandRouting routing;

    // Builds the same rectangle for every kind and then overwrites Type, so two objects made here
    // differ in kind but not in the bounds they were given. It sets neither the active object nor
    // the selection itself; the caller puts the result where the rule under test looks for it.
    CDrawObject* Add(int type)
    {
        CDrawObject* object = AddRectangle(CRect(10, 10, 110, 60));
        object->Type = type;
        return object;
    }
};

} // namespace

TEST_F(ViewUpdateObjectUITest, TwoSelectedWithoutActiveObject)
{
    // The objects go into the selection list alone and m_activeObject is not set, so every command
    // that opens below does so because of the two selected objects.
    view.m_multiSelection.AddTail(Add(OBJ_POLYNOME));
    view.m_multiSelection.AddTail(Add(OBJ_POLYNOME));
    EXPECT_EQ(1, Enabled(ID_OBJECT_ALIGN_LEFT)); // Align Left
    EXPECT_EQ(1, Enabled(ID_OBJECT_GROUP)); // Group
    // Edit Text stays closed here although the others open: it needs an active object that carries
    // text, as the table of kinds further down shows.
    EXPECT_EQ(0, Enabled(ID_OBJECT_EDIT_TEXT)); // Edit Text
    EXPECT_EQ(1, Enabled(ID_OBJECT_DUPLICATE)); // Duplicate
    EXPECT_EQ(1, Enabled(ID_POLY_CUT_WITH_TOP)); // Cut with Top Object
    EXPECT_EQ(1, Enabled(ID_OBJECT_ROTATE_DIALOG)); // Rotate...
    EXPECT_EQ(1, Enabled(ID_OBJECT_COMPACT_PACKAGE)); // Compact Package
    // Align Left, Group, Duplicate, Cut with Top Object, Shift Group Color, Rotate..., Compact Package and Create
    // Animation Group have their handlers.
    for (UINT id : {32832u, 32893u, 33186u, 33181u, 32897u, 32887u, 32957u, 32940u})
        EXPECT_EQ(1, Enabled(id, true)) << id;
}

// Picks one command to stand for each family and runs it against four selections, so a change to a
// shared rule shows up as a wrong column.
TEST_F(ViewUpdateObjectUITest, SelectionFamilies)
{
    // The families differ in what they count. With one selected object the answers are 0, 1, 1, 0,
    // 1: the active-object command stays closed, the alignment command opens already, and cutting
    // with the top object waits for a second one.
    const UINT active = ID_OBJECT_SEND_BACKWARD, selection = ID_OBJECT_SEND_TO_BACK, multi = ID_OBJECT_ALIGN_RIGHT,
               several = ID_POLY_CUT_WITH_TOP, rotate = ID_OBJECT_ROTATE_LEFT;
    const UINT ids[] = {active, selection, multi, several, rotate};
    const struct
    {
        const char* name;
        bool activeObject;
        int selected;
        // Matched to ids by position, so reordering one of the two arrays means reordering the
        // other.
        int expected[5];
    } cases[] = {
        {"nothing", false, 0, {0, 0, 0, 0, 0}},
        {"active", true, 0, {1, 1, 0, 0, 1}},
        {"one selected", false, 1, {0, 1, 1, 0, 1}},
        {"two selected", false, 2, {0, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        // Writing nullptr matters as much as writing an object: the "active" row would otherwise
        // leave its object in place for the "one selected" row and open the first column there.
        view.m_activeObject = c.activeObject ? Add(OBJ_POLYNOME) : nullptr;
        // Emptied for each row because AddTail accumulates; without it the "two selected" row
        // would start with the object of the row before and hold three.
        view.m_multiSelection.RemoveAll();
        for (int i = 0; i < c.selected; ++i)
            view.m_multiSelection.AddTail(Add(OBJ_POLYNOME));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.expected[i], Enabled(ids[i])) << c.name << " " << ids[i];
    }
    // The list still holds the two objects of the last row, for which rotate was open, so the 0
    // below comes from the Locked mode and not from a lack of objects.
    view.m_activeObject = Add(OBJ_POLYNOME);
    view.m_toolMode = ToolMode::Locked;
    EXPECT_EQ(0, Enabled(rotate));
}

// Each row turns a plain OBJ_POLYNOME into one kind of object and asks about one command. Rows
// come largely in pairs, one that opens the command and one that closes it, so the property that
// decides is the difference between the two setters.
TEST_F(ViewUpdateObjectUITest, KindsOfTheActiveObject)
{
    auto bitmap = [](CDrawObject& o) { o.Type = OBJ_BITMAPC; };
    // Both the subtype and a text that is not empty count: the "edit empty text" row sets the same
    // type and subtype without Text and expects Edit Text to be closed.
    auto textPath = [](CDrawObject& o) { o.Type = OBJ_POLYNOME, o.SubType = OBJ_POLYNOME_TEXT, o.Text = L"Hi"; };
    // A package has the type of a bitmap and differs by its package data, which is why Unpack is 1
    // for this setter and 0 for the bitmap one.
    auto package = [](CDrawObject& o) {
        const BYTE data[4] = {1, 2, 3, 4};
        o.Type = OBJ_BITMAPC;
        o.SetPackageData(data, 4);
    };
    const struct
    {
        const char* name;
        // Runs after the object was made as OBJ_POLYNOME, so an empty setter stands for a plain
        // path.
        std::function<void(CDrawObject&)> set;
        UINT id;
        int enabled;
    } cases[] = {
        {"white transparency of a bitmap", bitmap, ID_BITMAP_WHITE_TRANSPARENCY, 1},
        {"white transparency of a path", [](CDrawObject&) {}, ID_BITMAP_WHITE_TRANSPARENCY, 0},
        {"blur with a picture", [](CDrawObject& o) { o.Image.Create(4, 4); }, ID_BITMAP_SOFT_BLUR, 1},
        {"blur without", [](CDrawObject&) {}, ID_BITMAP_SOFT_BLUR, 0},
        {"shape kivrana without picture", [](CDrawObject&) {}, ID_OBJECT_SHAPE_KIVRANA, 1},
        {"poly count of a bitmap", bitmap, ID_POLY_INCREASE_COUNT, 0},
        {"unpack a package", package, ID_OBJECT_UNPACK_ANIMATION_GROUP, 1},
        {"unpack a bitmap", bitmap, ID_OBJECT_UNPACK_ANIMATION_GROUP, 0},
        {"text to polynome", textPath, ID_OBJECT_TEXT_TO_POLYNOME, 1},
        {"edit text", textPath, ID_OBJECT_EDIT_TEXT, 1},
        {"edit empty text", [](CDrawObject& o) { o.Type = OBJ_POLYNOME, o.SubType = OBJ_POLYNOME_TEXT; },
         ID_OBJECT_EDIT_TEXT, 0},
        {"uncombine a path", [](CDrawObject&) {}, ID_OBJECT_UNCOMBINE, 1},
        {"uncombine a bezier", [](CDrawObject& o) { o.Type = OBJ_BEZIER; }, ID_OBJECT_UNCOMBINE, 0},
        {"paint layer", [](CDrawObject& o) { o.PaintLayerOn = 1; }, ID_OBJECT_REMOVE_PAINT_LAYER, 1},
        {"update from original", [](CDrawObject& o) { o.SourceFile = L"a.png"; }, ID_BITMAP_UPDATE_FROM_ORIGINAL, 1},
        {"apply unsized bitmap", [](CDrawObject& o) { o.Type = OBJ_BITMAPC, o.Image.Create(3, 3); },
         ID_BITMAP_APPLY_CHANGES, 1},
        {"single shape of text", textPath, ID_POLY_CREATE_SINGLE_SHAPE, 0},
        {"single shape of bezier", [](CDrawObject& o) { o.Type = OBJ_BEZIER; }, ID_POLY_CREATE_SINGLE_SHAPE, 1},
        {"to polynome of bitmap", bitmap, ID_OBJECT_CONVERT_POLYNOME, 1},
        {"to polynome bar of bitmap", bitmap, ID_OBJECT_TO_POLYNOME_BUTTON, 0},
        {"to bitmap bar of bitmap", bitmap, ID_OBJECT_TO_BITMAP_BUTTON, 0},
        {"to bitmap bar of package", package, ID_OBJECT_TO_BITMAP_BUTTON, 1},
        {"envelope of text", textPath, ID_OBJECT_CONVERT_ENVELOPE, 0},
        {"reset perspective of package", package, ID_OBJECT_RESET_PERSPECTIVE, 1},
        {"reset transformation of package", package, ID_OBJECT_RESET_TRANSFORM, 0},
        {"reset transformation of fbf", [](CDrawObject& o) { o.FBF_ID = 1; }, ID_OBJECT_RESET_TRANSFORM, 1},
        {"bitmap angle", [](CDrawObject& o) { o.BitmapAngle = 15; }, ID_OBJECT_RESET_BITMAP_ANGLE, 1},
        {"no bitmap angle", [](CDrawObject&) {}, ID_OBJECT_RESET_BITMAP_ANGLE, 0},
        {"blueprint from bitmap", bitmap, ID_BLUEPRINT_USE_BITMAP, 1},
        {"edit inside a clone", [](CDrawObject& o) { o.LinkSource = 2; }, ID_OBJECT_EDIT_INSIDE, 1},
        {"edit inside a path", [](CDrawObject&) {}, ID_OBJECT_EDIT_INSIDE, 0},
        {"compact a path", [](CDrawObject&) {}, ID_OBJECT_COMPACT_PACKAGE, 0},
        {"animation group of package", package, ID_OBJECT_CREATE_ANIMATION_GROUP, 0},
        {"animation group of path", [](CDrawObject&) {}, ID_OBJECT_CREATE_ANIMATION_GROUP, 1},
        {"remove layer of a bitmap", [](CDrawObject& o) { o.Type = OBJ_BITMAPC, o.Image.Create(2, 2); },
         ID_OBJECT_REMOVE_BITMAP_LAYER, 0},
        {"remove layer of a path", [](CDrawObject& o) { o.Image.Create(2, 2); }, ID_OBJECT_REMOVE_BITMAP_LAYER, 1},
        {"remove layer of a bare path", [](CDrawObject&) {}, ID_OBJECT_REMOVE_BITMAP_LAYER, 0},
        {"always", [](CDrawObject&) {}, ID_OBJECT_DRAW_SIGNATURE, 1},
        {"never", [](CDrawObject&) {}, ID_CAPTURE_QUICK_CROP, 0},
    };
    for (const auto& c : cases) {
        // A new object for every row keeps fields such as Image, LinkSource or BitmapAngle from
        // leaking into the next one.
        CDrawObject* object = Add(OBJ_POLYNOME);
        c.set(*object);
        view.m_activeObject = object;
        EXPECT_EQ(c.enabled, Enabled(c.id)) << c.name;
    }
}

TEST_F(ViewUpdateObjectUITest, RulesWithoutAnActiveObject)
{
    // The mode is written out because it decides the Delete rule: with nothing active, 0 closes
    // Delete and 1 opens it.
    document.AnimationMode = 0;
    EXPECT_EQ(1, Enabled(ID_OBJECT_REMOVE_BITMAP_LAYER)); // Remove Bitmap Layer
    EXPECT_EQ(0, Enabled(ID_OBJECT_DELETE)); // Delete: nothing to delete
    document.AnimationMode = 1;
    EXPECT_EQ(1, Enabled(ID_OBJECT_DELETE)); // the timeline's keyframes
    EXPECT_EQ(0, Enabled(ID_OBJECT_UNGROUP)); // Ungroup
    CDrawObject dummy;
    // Ungroup opens as soon as a selection group is set, even an untouched object. The view
    // outlives this local, so the pointer is cleared again before the test ends.
    view.m_selectionGroup = &dummy;
    EXPECT_EQ(1, Enabled(ID_OBJECT_UNGROUP));
    view.m_selectionGroup = nullptr;
    EXPECT_EQ(0, Enabled(ID_OBJECT_ALL_UNION));
    // One selected object is enough to turn All Union from 0 to 1, with still no active object.
    view.m_multiSelection.AddTail(Add(OBJ_POLYNOME));
    EXPECT_EQ(1, Enabled(ID_OBJECT_ALL_UNION));
    EXPECT_EQ(1, Enabled(ID_OBJECT_CONVERT_BITMAP)); // Convert to Bitmap
}

// Separates the two reasons for a closed command, its rule and the pending gate. The object is
// both active and selected so that the rules themselves are open.
TEST_F(ViewUpdateObjectUITest, PendingCommandsStayClosed)
{
    view.m_activeObject = Add(OBJ_POLYNOME);
    view.m_multiSelection.AddTail(view.m_activeObject);
    // Open by its rule, closed by the gate: Override Changes has no effect.
    for (UINT id : {33135u}) {
        // The first answer must be 1, or the 0 with the gate on would prove nothing about the
        // gate.
        EXPECT_EQ(1, Enabled(id)) << id;
        EXPECT_EQ(0, Enabled(id, true)) << id;
    }
    // Add to Styles, Replace Style, Magnifier Lens, Shift Group Color, Rotate..., Change Object Outline and Draw
    // Signature have their handlers.
    for (UINT id : {32853u, 32903u, 33319u, 32897u, 32887u, 33312u, 33225u})
        EXPECT_EQ(1, Enabled(id, true)) << id;
    // Commands of the view itself keep their rules.
    for (UINT id : {32815u, 32816u, 33299u, 32772u, 57607u, 57609u, 32996u})
        EXPECT_EQ(1, Enabled(id, true)) << id;
    // IsCommandPending is static and looks at the id alone, so these checks do not depend on the
    // selection made above.
    EXPECT_TRUE(CZelkoraView::IsCommandPending(ID_OBJECT_OVERRIDE_CHANGES));
    EXPECT_TRUE(CZelkoraView::IsCommandPending(ID_OBJECT_SHOW_ALL_ABOVE));
    EXPECT_TRUE(CZelkoraView::IsCommandPending(ID_TOOL_PAINT_ON_EDGE));
    for (UINT id :
         {ID_OBJECT_CREATE_ANIMATION_GROUP, ID_OBJECT_UNPACK_ANIMATION_GROUP, ID_OBJECT_RELOAD_ANIMATION_GROUP,
          ID_OBJECT_CLONE_PACKAGE, ID_OBJECT_COMPACT_PACKAGE, ID_VIEW_QUICK_TOOLS})
        EXPECT_FALSE(CZelkoraView::IsCommandPending(id)) << id;
    EXPECT_FALSE(CZelkoraView::IsCommandPending(ID_OBJECT_SHIFT_GROUP_COLOR));
    EXPECT_FALSE(CZelkoraView::IsCommandPending(ID_POLY_CUT_WITH_TOP));
    EXPECT_FALSE(CZelkoraView::IsCommandPending(ID_OBJECT_DUPLICATE));
    EXPECT_FALSE(CZelkoraView::IsCommandPending(ID_OBJECT_GROUP));
    EXPECT_FALSE(CZelkoraView::IsCommandPending(ID_TOOL_SELECTOR));
    EXPECT_FALSE(CZelkoraView::IsCommandPending(ID_PACKAGE_UPDATE_CLOSE));
}

// Walks the ids instead of a list, so a command newly marked as pending is covered without
// touching this test.
TEST_F(ViewUpdateObjectUITest, EveryPendingCommandHasARule)
{
    int pending = 0;
    // The range is half open and ends at 57699, which takes in the high ids 57607 and 57609 used
    // in the test above.
    for (UINT id = 32768; id < 57700; ++id) {
        if (!CZelkoraView::IsCommandPending(id))
            continue;
        ++pending;
        EXPECT_EQ(0, Enabled(id, true)) << id;
    }
    // Without this the test would pass with no assertion made if no id in the range were pending.
    EXPECT_GT(pending, 0);
}
