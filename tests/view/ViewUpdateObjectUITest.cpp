/*
 * Checks which object commands are open for a given selection, active object and document state.
 * The tests put retyped rectangles into the view's active-object pointer or its multi-selection
 * list and ask Enabled for a command id. With a second argument of true the query also passes the
 * gate for pending commands, so one command can be 1 by its rule and 0 by the gate. View and
 * document state carries over between the steps of a test, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/view/CommandUITestSupport.h"

// The families of object commands: which selection opens which command,
// and the commands still to come stay closed.

namespace {

class ViewUpdateObjectUITest : public CommandUIFixture
{
protected:
    // Only Type is overwritten after the rectangle is made, so every kind keeps the same 100 x 50
    // outline and the rules are told apart by the fields a test sets.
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
    view.m_multiSelection.AddTail(Add(OBJ_POLYNOME));
    view.m_multiSelection.AddTail(Add(OBJ_POLYNOME));
    EXPECT_EQ(1, Enabled(32832));   // Align Left
    EXPECT_EQ(1, Enabled(32893));   // Group
    // Needs an active object: the same id is open for an active text path in
    // KindsOfTheActiveObject.
    EXPECT_EQ(0, Enabled(32891));   // Edit Text
    EXPECT_EQ(1, Enabled(33186));   // Duplicate
    EXPECT_EQ(1, Enabled(33181));   // Cut with Top Object
    EXPECT_EQ(1, Enabled(32887));   // Rotate...
    // Open for a selection of two, although an active path alone leaves it closed ("compact a
    // path" below).
    EXPECT_EQ(1, Enabled(32957));   // Compact Package
    // None of them has its handler yet.
    for (UINT id : {32832u, 32893u, 33186u})
        EXPECT_EQ(0, Enabled(id, true)) << id;
}

TEST_F(ViewUpdateObjectUITest, SelectionFamilies)
{
    // One command stands for each family; several needs two selected objects, while multi is
    // content with one.
    const UINT active = 32814, selection = 32826, multi = 32833, several = 33181, rotate = 33154;
    const UINT ids[] = {active, selection, multi, several, rotate};
    const struct
    {
        const char* name;
        bool activeObject;
        int selected;
        // Column i is the expected state of ids[i], so both arrays must keep the same order.
        int expected[5];
    } cases[] = {
        {"nothing", false, 0, {0, 0, 0, 0, 0}},
        {"active", true, 0, {1, 1, 0, 0, 1}},
        {"one selected", false, 1, {0, 1, 1, 0, 1}},
        {"two selected", false, 2, {0, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        // The view outlives a row, so the active object and the list are both set anew; otherwise
        // the objects of one row would count in the next.
        view.m_activeObject = c.activeObject ? Add(OBJ_POLYNOME) : nullptr;
        view.m_multiSelection.RemoveAll();
        for (int i = 0; i < c.selected; ++i)
            view.m_multiSelection.AddTail(Add(OBJ_POLYNOME));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.expected[i], Enabled(ids[i])) << c.name << " " << ids[i];
    }
    // The two objects of the last row are still selected and an active one is added. Either would
    // open rotate, so the 0 comes from the tool mode alone.
    view.m_activeObject = Add(OBJ_POLYNOME);
    view.m_toolMode = 24;
    EXPECT_EQ(0, Enabled(rotate));
}

TEST_F(ViewUpdateObjectUITest, KindsOfTheActiveObject)
{
    // The setters run on an object that Add has already made OBJ_POLYNOME, so an empty lambda in
    // the table means a plain path.
    auto bitmap = [](CDrawObject& o) { o.Type = OBJ_BITMAPC; };
    auto textPath = [](CDrawObject& o) { o.Type = OBJ_POLYNOME, o.SubType = OBJ_POLYNOME_TEXT, o.Text = L"Hi"; };
    // Has the same Type as a plain bitmap; the package data alone makes the difference, as in
    // 32941, which is 1 for a package and 0 for a bitmap.
    auto package = [](CDrawObject& o) {
        const BYTE data[4] = {1, 2, 3, 4};
        o.Type = OBJ_BITMAPC;
        o.SetPackageData(data, 4);
    };
    const struct
    {
        const char* name;
        std::function<void(CDrawObject&)> set;
        UINT id;
        int enabled;
    } cases[] = {
        {"white transparency of a bitmap", bitmap, 32829, 1},
        {"white transparency of a path", [](CDrawObject&) {}, 32829, 0},
        {"blur with a picture", [](CDrawObject& o) { o.Image.Create(4, 4); }, 32890, 1},
        {"blur without", [](CDrawObject&) {}, 32890, 0},
        {"shape kivrana without picture", [](CDrawObject&) {}, 33229, 1},
        {"poly count of a bitmap", bitmap, 33046, 0},
        {"unpack a package", package, 32941, 1},
        {"unpack a bitmap", bitmap, 32941, 0},
        {"text to polynome", textPath, 32836, 1},
        {"edit text", textPath, 32891, 1},
        {"edit empty text", [](CDrawObject& o) { o.Type = OBJ_POLYNOME, o.SubType = OBJ_POLYNOME_TEXT; }, 32891, 0},
        {"uncombine a path", [](CDrawObject&) {}, 33034, 1},
        {"uncombine a bezier", [](CDrawObject& o) { o.Type = OBJ_BEZIER; }, 33034, 0},
        {"fbf properties", [](CDrawObject& o) { o.FBF_ID = 2; }, 33356, 1},
        {"paint layer", [](CDrawObject& o) { o.PaintLayerOn = 1; }, 33146, 1},
        {"update from original", [](CDrawObject& o) { o.SourceFile = L"a.png"; }, 32884, 1},
        {"apply unsized bitmap", [](CDrawObject& o) { o.Type = OBJ_BITMAPC, o.Image.Create(3, 3); }, 32885, 1},
        {"single shape of text", textPath, 33007, 0},
        {"single shape of bezier", [](CDrawObject& o) { o.Type = OBJ_BEZIER; }, 33007, 1},
        {"to polynome of bitmap", bitmap, 33017, 1},
        {"to polynome bar of bitmap", bitmap, 32837, 0},
        {"to bitmap bar of bitmap", bitmap, 32794, 0},
        {"to bitmap bar of package", package, 32794, 1},
        {"envelope of text", textPath, 32869, 0},
        {"reset perspective of package", package, 32999, 1},
        {"reset transformation of package", package, 32830, 0},
        {"reset transformation of fbf", [](CDrawObject& o) { o.FBF_ID = 1; }, 32830, 1},
        {"bitmap angle", [](CDrawObject& o) { o.BitmapAngle = 15; }, 32985, 1},
        {"no bitmap angle", [](CDrawObject&) {}, 32985, 0},
        {"blueprint from bitmap", bitmap, 32968, 1},
        {"edit inside a clone", [](CDrawObject& o) { o.LinkSource = 2; }, 32943, 1},
        {"edit inside a path", [](CDrawObject&) {}, 32943, 0},
        {"compact a path", [](CDrawObject&) {}, 32957, 0},
        {"animation group of package", package, 32940, 0},
        {"animation group of path", [](CDrawObject&) {}, 32940, 1},
        {"remove layer of a bitmap", [](CDrawObject& o) { o.Type = OBJ_BITMAPC, o.Image.Create(2, 2); }, 32907, 0},
        {"remove layer of a path", [](CDrawObject& o) { o.Image.Create(2, 2); }, 32907, 1},
        {"remove layer of a bare path", [](CDrawObject&) {}, 32907, 0},
        {"always", [](CDrawObject&) {}, 33225, 1},
        {"never", [](CDrawObject&) {}, 33132, 0},
    };
    for (const auto& c : cases) {
        // A fresh object for each row keeps fields such as FBF_ID or Image from leaking into the
        // next. The multi-selection stays empty, so the active object decides.
        CDrawObject* object = Add(OBJ_POLYNOME);
        c.set(*object);
        view.m_activeObject = object;
        EXPECT_EQ(c.enabled, Enabled(c.id)) << c.name;
    }
}

TEST_F(ViewUpdateObjectUITest, RulesWithoutAnActiveObject)
{
    document.AnimationMode = 0;
    // Open with no active object at all, whereas an active path without a picture closes it
    // ("remove layer of a bare path").
    EXPECT_EQ(1, Enabled(32907));   // Remove Bitmap Layer
    EXPECT_EQ(0, Enabled(32778));   // Delete: nothing to delete
    document.AnimationMode = 1;
    EXPECT_EQ(1, Enabled(32778));   // the timeline's keyframes
    EXPECT_EQ(0, Enabled(32894));   // Ungroup
    // Only a non-null group pointer is needed to open Ungroup. The dummy lives on the stack, so
    // the pointer is cleared again before the test ends and the view outlives it.
    CDrawObject dummy;
    view.m_selectionGroup = &dummy;
    EXPECT_EQ(1, Enabled(32894));
    view.m_selectionGroup = nullptr;
    EXPECT_EQ(0, Enabled(32993));
    view.m_multiSelection.AddTail(Add(OBJ_POLYNOME));
    EXPECT_EQ(1, Enabled(32993));
    EXPECT_EQ(1, Enabled(33019));   // Convert to Bitmap
}

TEST_F(ViewUpdateObjectUITest, PendingCommandsStayClosed)
{
    view.m_activeObject = Add(OBJ_POLYNOME);
    // The same object is both active and selected, because 32814 needs an active object and 32833
    // needs an entry in the list; with both, a 0 can only come from the gate.
    view.m_multiSelection.AddTail(view.m_activeObject);
    // Open by their rules, closed by the gate.
    for (UINT id : {32814u, 32826u, 32833u, 32893u, 57607u, 33319u})
        EXPECT_EQ(0, Enabled(id, true)) << id;
    // Commands of the view itself keep their rules.
    for (UINT id : {32815u, 32816u, 33299u, 32772u})
        EXPECT_EQ(1, Enabled(id, true)) << id;
    EXPECT_TRUE(CZelkoraView::IsCommandPending(32893));
    EXPECT_FALSE(CZelkoraView::IsCommandPending(32796));
    EXPECT_FALSE(CZelkoraView::IsCommandPending(33011));
}

TEST_F(ViewUpdateObjectUITest, EveryPendingCommandHasARule)
{
    int pending = 0;
    // The last id tried is 57699, so 57607 from the test above is within the range. Nothing is
    // selected here.
    for (UINT id = 32768; id < 57700; ++id) {
        if (!CZelkoraView::IsCommandPending(id))
            continue;
        ++pending;
        EXPECT_EQ(0, Enabled(id, true)) << id;
    }
    // Without this the test would also pass if no id were pending and the loop checked nothing.
    EXPECT_GT(pending, 0);
}
