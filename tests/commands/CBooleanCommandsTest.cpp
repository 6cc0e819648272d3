#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "commands/CBooleanCommands.h"
#include "commands/CCanvasCommands.h"
#include "geometry/CIncreasePolynomeDlg.h"
#include "resources/Resource.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/view/ViewTestSupport.h"
#include "objects/DrawObjectTypes.h"
#include "view/ToolMode.h"

namespace {

// A 400 x 300 still picture whose present state is the one snapshot of its
// undo list; the commands reach the boolean commands through the view host.
// The tracing plug-in stands beside the test program.
class BooleanCommandsTest : public CanvasFixture<>
{
protected:
    CanvasCommandRouting routing;

    BooleanCommandsTest() : CanvasFixture(400, 300) { RouteCanvasCommands(document); }
    void SetUp() override
    {
        // Checked here and not in the constructor, because a failed ASSERT in SetUp keeps the test
        // body from running.
        ASSERT_TRUE(Show(400, 300));
        document.SaveUndoState(kUndoObjects);
    }
    // The seam is static, and the lambda stored in it may hold references to a test's locals, so
    // it must not stay set for the next test.
    ~BooleanCommandsTest() override { CBooleanCommands::s_increaseDialogSeam = nullptr; }

    // Adds a rectangle, which starts as a Bezier object; tests that need a path convert it first.
    // The fill is set before Render so that the rendered picture shows it.
    CDrawObject* Shape(const CRect& inner, COLORREF fill = RGB(200, 40, 10))
    {
        CDrawObject* object = AddRectangle(inner);
        object->FillColor = fill;
        object->Render(0, nullptr, 0);
        return object;
    }
    // A bitmap object of one colour; alpha 0 leaves it fully transparent.
    CDrawObject* Bitmap(CPoint at, int width, int height, BYTE alpha = 255)
    {
        CDrawObject* object = document.InsertNewObject();
        // Four bytes per pixel, all zero at first. The cast comes first so that the product is
        // computed as size_t and not as int.
        std::vector<BYTE> bgra(static_cast<size_t>(width) * height * 4, 0);
        for (size_t i = 0; i < bgra.size(); i += 4) {
            // Byte 2 is red and byte 3 alpha, so the picture is pure red.
            bgra[i + 2] = 255;
            bgra[i + 3] = alpha;
        }
        object->SetImage(bgra.data(), width, height, false);
        object->InitAsBitmap(at);
        object->Render(0, nullptr, 0);
        return object;
    }
    void Command(UINT id) { view.SendMessage(WM_COMMAND, id, 0); }
    // Fills the selection list in the order given, which some commands use to pick their base. The
    // old selection is cleared first, and no active object is set.
    void Select(std::initializer_list<CDrawObject*> objects)
    {
        view.SetSelection(nullptr);
        for (CDrawObject* object : objects)
            view.m_multiSelection.AddTail(object);
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
    int Count() const { return static_cast<int>(document.Objects.GetCount()); }
    // Compares pointers only and never reads the object, so it can be asked about an object that a
    // command has already removed.
    bool Has(const CDrawObject* object) const
    {
        return document.Objects.Find(const_cast<CDrawObject*>(object)) != nullptr;
    }
    std::vector<CDrawObject*> Objects() const
    {
        std::vector<CDrawObject*> all;
        // GetNext returns the element at pos and then moves pos on, so the result follows document
        // order.
        for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;)
            all.push_back(document.Objects.GetNext(pos));
        return all;
    }
    // A path object of `parts` squares side by side, combined with part mode 3.
    CDrawObject* Combined(int parts)
    {
        // Each square is 40 wide with a gap of 10 to the next: 20 to 60, 70 to 110, 120 to 160.
        // The first is the base and takes in the others, so only its pointer may be used
        // afterwards. Tests that count snapshots read the count after this call.
        std::vector<CDrawObject*> squares;
        for (int i = 0; i < parts; ++i)
            squares.push_back(Shape(CRect(20 + 50 * i, 20, 60 + 50 * i, 60)));
        view.SetSelection(nullptr);
        for (CDrawObject* square : squares)
            view.m_multiSelection.AddTail(square);
        Command(ID_OBJECT_UNION);
        return squares.front();
    }
};

TEST_F(BooleanCommandsTest, SubtractPutsTheLaterShapesIntoTheFirstPickedAsParts)
{
    // back is added first and so lies lowest in the document, but first is picked first and
    // becomes the base.
    CDrawObject* back = Shape(CRect(10, 10, 200, 200));
    CDrawObject* first = Shape(CRect(20, 20, 100, 100));
    CDrawObject* third = Shape(CRect(50, 50, 120, 120));
    first->OpenLineSize = 3;
    back->OpenLineSize = 9;
    third->OpenLineSize = 5;
    // Selection order, not document order, picks the base.
    Select({first, back, third});
    Command(ID_OBJECT_SUBTRACT);

    ASSERT_EQ(1, Count());
    ASSERT_TRUE(Has(first));
    EXPECT_TRUE(first->IsPolynome());
    EXPECT_EQ(CBooleanCommands::PartSubtract, first->CombineMode);
    // The base isn't counted as a part: three shapes give two parts.
    EXPECT_EQ(2, first->Path.GetPartCount());
    // The three sizes differ, so the 9 shows that this value comes from back and not from the base
    // that survives.
    EXPECT_EQ(9, first->OpenLineSize);
    EXPECT_EQ(RGB(200, 40, 10), first->FillColor);
    EXPECT_EQ(first, view.m_activeObject);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(2, Snapshots());
}

TEST_F(BooleanCommandsTest, CombineLeavesABitmapBaseToTheMaskCommand)
{
    // The picture stands first in the selection, which makes it the base.
    CDrawObject* picture = Bitmap(CPoint(10, 10), 20, 20);
    CDrawObject* shape = Shape(CRect(20, 20, 60, 60));
    Select({picture, shape});
    Command(ID_OBJECT_UNION);
    // The mask command cut the picture with the shape, which it used up.
    EXPECT_EQ(1, Count());
    EXPECT_TRUE(Has(picture));
    EXPECT_FALSE(Has(shape));
    EXPECT_TRUE(picture->IsBitmap());
}

TEST_F(BooleanCommandsTest, CombineModeCommandsSetTheActiveObjectsModeWithoutCheckpoint)
{
    CDrawObject* object = Combined(2);
    const int before = Snapshots();
    const struct
    {
        // Each expected mode differs from the one before it, so a command that left the mode alone
        // would fail its row.
        UINT id;
        int mode;
    } cases[] = {{ID_OBJECT_MODE_UNION, 1}, {ID_OBJECT_MODE_XOR, 0}, {ID_OBJECT_MODE_ORIGINAL, 2}};
    for (const auto& c : cases) {
        Command(c.id);
        EXPECT_EQ(c.mode, object->CombineMode) << c.id;
    }
    EXPECT_EQ(before, Snapshots());
}

TEST_F(BooleanCommandsTest, UncombineSelectsTheLastPartOfTwoAndAllPartsFromThree)
{
    for (int parts : {2, 3}) {
        SCOPED_TRACE(parts);
        // Clears the objects of the round before. The undo list is not reset, which is why the
        // count is taken again further down.
        while (!document.Objects.IsEmpty())
            view.RemoveObject(document.Objects.GetHead());
        CDrawObject* object = Combined(parts);
        // The pieces take their names from this one, numbered from 1 in document order: "Shape
        // 1/2", "Shape 2/2".
        object->KindName = L"Shape";
        view.SetSelection(object);
        const int before = Snapshots();
        Command(ID_OBJECT_UNCOMBINE);

        const std::vector<CDrawObject*> made = Objects();
        ASSERT_EQ(static_cast<size_t>(parts), made.size());
        for (int i = 0; i < parts; ++i) {
            CString name;
            name.Format(L"Shape %d/%d", i + 1, parts);
            EXPECT_EQ(name, made[i]->KindName);
            // Each piece is a plain path that can't be uncombined again.
            EXPECT_EQ(0, made[i]->Path.GetPartCount());
        }
        if (parts == 2) {
            EXPECT_EQ(made.back(), view.m_activeObject);
            EXPECT_TRUE(view.m_multiSelection.IsEmpty());
        } else {
            // From three pieces on, all of them go into the multiple selection and none is active.
            // The pane text begins with a space, which the comparison includes.
            EXPECT_EQ(nullptr, view.m_activeObject);
            EXPECT_EQ(3, view.m_multiSelection.GetCount());
            EXPECT_EQ(CString(L" 3 objects selected"), host.panes[0]);
        }
        // One checkpoint for the whole command, however many pieces it makes.
        EXPECT_EQ(before + 1, Snapshots());
    }
}

TEST_F(BooleanCommandsTest, PathsThatCannotBeTakenApartSayWhy)
{
    CDrawObject* object = Shape(CRect(20, 20, 60, 60));
    // Makes a path without parts, so there is nothing for Uncombine to take apart.
    object->ConvertBezierToPolynome(TRUE);
    view.SetSelection(object);
    ScopedUserPrompt prompt;
    Command(ID_OBJECT_UNCOMBINE);
    // An emptied path leaves Separate nothing to split, which brings up the second message.
    object->Path.RemoveAll();
    Command(ID_POLY_SEPARATE);
    ASSERT_EQ(2u, prompt.prompt.texts.size());
    EXPECT_EQ(CString(L"This is not a Combined Object!\nTo Separate Polynome use Menu: Object/Break Apart."),
              prompt.prompt.texts[0]);
    EXPECT_EQ(CString(L"This Polynome can't be Separated any more!"), prompt.prompt.texts[1]);
    EXPECT_EQ(1, Count());
    // A refused command leaves no checkpoint.
    EXPECT_EQ(1, Snapshots());
}

TEST_F(BooleanCommandsTest, BreakApartWithoutPartsSeparatesAtOnce)
{
    CDrawObject* object = Shape(CRect(20, 20, 60, 60));
    object->ConvertBezierToPolynome(TRUE);
    object->KindName = L"Poly";
    view.SetSelection(object);
    // With No as the answer, a question would have left the object unbroken; the empty list of
    // texts shows that none was asked.
    ScopedUserPrompt prompt(IDNO);
    Command(ID_POLY_BREAK_APART);
    EXPECT_TRUE(prompt.prompt.texts.empty());
    ASSERT_EQ(1, Count());
    // The name counts two pieces, but only the second is left in the document.
    EXPECT_EQ(CString(L"Poly 2/2"), document.Objects.GetHead()->KindName);
    EXPECT_EQ(document.Objects.GetHead(), view.m_activeObject);
}

TEST_F(BooleanCommandsTest, BreakApartOfACombinedPathAsksAndNoKeepsIt)
{
    CDrawObject* object = Combined(2);
    view.SetSelection(object);
    ScopedUserPrompt prompt(IDNO);
    Command(ID_POLY_BREAK_APART);
    ASSERT_EQ(1u, prompt.prompt.texts.size());
    // The question has to offer Yes and No, as the fixed answer IDNO is one of these two buttons.
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), prompt.prompt.types[0]);
    EXPECT_EQ(1, Count());
    // Two combined squares are a base and one part, so the path is unchanged.
    EXPECT_EQ(1, object->Path.GetPartCount());
}

TEST_F(BooleanCommandsTest, BreakAndClosePathSwitchToNodeEditingWithCheckpoints)
{
    CDrawObject* object = Shape(CRect(20, 20, 60, 60));
    object->ConvertBezierToPolynome(TRUE);
    view.SetSelection(object);
    Command(ID_POLY_BREAK_PATH);
    // Breaking the path turns it into an open stroke, and closing it below sets the flag back to
    // 0.
    EXPECT_NE(0, object->Path.m_strokeOnly);
    EXPECT_EQ(ToolMode::Shape, view.m_toolMode);
    Command(ID_POLY_CLOSE_PATH);
    EXPECT_EQ(0, object->Path.m_strokeOnly);
    // The snapshot from SetUp plus one for each of the two commands.
    EXPECT_EQ(3, Snapshots());
}

TEST_F(BooleanCommandsTest, NodeBreakApartWorksOnlyInNodeEditingWithANode)
{
    CDrawObject* object = Shape(CRect(20, 20, 60, 60));
    view.SetSelection(object);
    // A node is chosen but the tool isn't the node tool, so the first command must leave both the
    // object and the undo list alone.
    view.m_selectedNode = 1;
    Command(ID_NODE_BREAK_APART);
    EXPECT_TRUE(object->IsBezier());
    EXPECT_EQ(1, Snapshots());
    view.SelectToolMode(ToolMode::Shape);
    // Set again after the tool switch, so the test doesn't depend on SelectToolMode keeping the
    // node.
    view.m_selectedNode = 1;
    Command(ID_NODE_BREAK_APART);
    // The rectangle was still a Bezier object; the command converts it to a path by itself.
    EXPECT_TRUE(object->IsPolynome());
    EXPECT_EQ(2, Snapshots());
}

TEST_F(BooleanCommandsTest, CutWithToolsAwayFromTheObjectShowsTheMessageAndResetsItsStyle)
{
    CDrawObject* target = Shape(CRect(20, 20, 80, 80), RGB(1, 2, 3));
    // Any value other than the default will do, since the check below compares with a freshly made
    // object.
    target->BevelType = 2;
    CDrawObject* tool = Shape(CRect(200, 200, 260, 260));
    // The tool is picked first, yet the target is the one to be cut: the lowest object in the
    // document counts, not the first in the selection.
    Select({tool, target});
    ScopedUserPrompt prompt;
    Command(ID_POLY_CUT_WITH_TOP);
    ASSERT_EQ(1u, prompt.prompt.texts.size());
    EXPECT_EQ(0, prompt.prompt.texts[0].Find(L"This didn't work.\nThe Bottom Object can't be cut"));
    EXPECT_EQ(2, Count());
    EXPECT_EQ(target, view.m_activeObject);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(CDrawObject().BevelType, target->BevelType);
    // Resetting the style of the target adds no undo step when the cut fails.
    EXPECT_EQ(1, Snapshots());
}

TEST_F(BooleanCommandsTest, CutWithAToolCoveringTheObjectLeavesOnlyTheInsidePiece)
{
    // The target, 40 to 80, lies wholly within the tool, 10 to 150, so no part of it is left
    // outside.
    CDrawObject* target = Shape(CRect(40, 40, 80, 80), RGB(10, 20, 200));
    target->ObjectId = 7;
    CDrawObject* tool = Shape(CRect(10, 10, 150, 150));
    Select({target, tool});
    ScopedUserPrompt prompt;
    Command(ID_POLY_CUT_WITH_TOP);
    EXPECT_TRUE(prompt.prompt.texts.empty());
    // The tool is used up by the cut, and the one object left is the inside piece. It is fetched
    // from the document and not through the earlier pointers.
    ASSERT_EQ(1, Count());
    CDrawObject* piece = document.Objects.GetHead();
    EXPECT_EQ(CString(L"Bitmap A"), piece->KindName);
    EXPECT_TRUE(piece->IsPolynome());
    // The inside piece shows its colour with red and blue exchanged.
    EXPECT_EQ(RGB(200, 20, 10), piece->FillColor);
    EXPECT_EQ(piece, view.m_activeObject);
    EXPECT_EQ(2, Snapshots());
}

TEST_F(BooleanCommandsTest, CutOnABitmapIsRefused)
{
    CDrawObject* picture = Bitmap(CPoint(10, 10), 30, 30);
    CDrawObject* tool = Shape(CRect(20, 20, 40, 40));
    // The picture is lowest in the document and first in the selection, so it is the object to be
    // cut by either order.
    Select({picture, tool});
    ScopedUserPrompt prompt;
    Command(ID_POLY_CUT_WITH_TOP);
    ASSERT_EQ(1u, prompt.prompt.texts.size());
    EXPECT_EQ(CString(L"This doesn't work on bitmaps, only with vector objects."), prompt.prompt.texts[0]);
    EXPECT_EQ(2, Count());
}

TEST_F(BooleanCommandsTest, RetraceCommandsKeepTheObjectsIdentityAndStyle)
{
    // ID_OBJECT_COMBINE_SIMPLIFY is included because with a single selected object it retraces
    // that object in place like the others.
    const UINT ids[] = {ID_OBJECT_SIMPLIFY, ID_POLY_INFLATE, ID_POLY_SHRINK, ID_OBJECT_COMBINE_SIMPLIFY};
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        while (!document.Objects.IsEmpty())
            view.RemoveObject(document.Objects.GetHead());
        CDrawObject* object = Shape(CRect(40, 40, 120, 100), RGB(30, 160, 60));
        // A copy taken beforehand, since the command changes the object itself.
        const CString key = object->Key;
        object->Lock = 1;
        object->Anchor = CPoint(5, 6);
        view.SetSelection(object);
        const int before = Snapshots();
        Command(id);
        // Ends the test if the object was replaced, because the checks below read through the old
        // pointer.
        ASSERT_TRUE(Has(object));
        EXPECT_TRUE(object->IsPolynome());
        // An outline that encloses an area needs at least three points.
        EXPECT_GT(object->Path.GetCount(), 2);
        EXPECT_EQ(key, object->Key);
        EXPECT_EQ(1, object->Lock);
        // The anchor isn't required to stay at 5, 6, only to differ from -1, -1.
        EXPECT_NE(CPoint(-1, -1), object->Anchor);
        EXPECT_EQ(RGB(30, 160, 60), object->FillColor);
        EXPECT_EQ(object, view.m_activeObject);
        EXPECT_EQ(before + 1, Snapshots());
    }
}

TEST_F(BooleanCommandsTest, SimplifyOfACombinedShapeLeavesOneUncombinedPath)
{
    // The two squares don't touch, with a gap from 60 to 70, but still end up in one object with
    // one path.
    CDrawObject* object = Combined(2);
    view.SetSelection(object);
    Command(ID_OBJECT_SIMPLIFY);
    EXPECT_EQ(0, object->Path.GetPartCount());
    EXPECT_FALSE(object->IsCombined());
    EXPECT_EQ(1, Count());
}

TEST_F(BooleanCommandsTest, InflateTurnsABitmapIntoAPathAndGrowsIt)
{
    CDrawObject* picture = Bitmap(CPoint(50, 50), 40, 40);
    // Kept as a copy, because inflating changes the same object.
    const CRect before = picture->GetInnerRect();
    view.SetSelection(picture);
    Command(ID_POLY_INFLATE);
    EXPECT_TRUE(picture->IsPolynome());
    // Equal widths pass as well, so the check only rules out that the object shrinks.
    EXPECT_GE(picture->GetInnerRect().Width(), before.Width());
}

TEST_F(BooleanCommandsTest, CombineAndSimplifyMergesTheSelectionIntoOneTracedShape)
{
    CDrawObject* a = Shape(CRect(20, 20, 80, 80), RGB(0, 0, 250));
    CDrawObject* b = Shape(CRect(60, 60, 140, 140), RGB(250, 0, 0));
    // The selection order is the reverse of the document order. The blue of a in the result shows
    // that the style follows the document, unlike the base of a subtraction, which follows the
    // selection.
    Select({b, a});
    Command(ID_OBJECT_COMBINE_SIMPLIFY);
    ASSERT_EQ(1, Count());
    CDrawObject* shape = document.Objects.GetHead();
    EXPECT_TRUE(shape->IsPolynome());
    // The style of the first selected object in document order.
    EXPECT_EQ(RGB(0, 0, 250), shape->FillColor);
    EXPECT_EQ(shape, view.m_activeObject);
    EXPECT_EQ(2, Snapshots());
}

TEST_F(BooleanCommandsTest, TheTraceChoiceLeavesOtherObjectsAlone)
{
    CDrawObject* object = Shape(CRect(20, 20, 60, 60));
    // An object that isn't a bitmap counts as a success and keeps its type, so callers can pass
    // any object and treat false as "nothing could be traced".
    EXPECT_TRUE(CBooleanCommands::TraceBitmapObject(object));
    EXPECT_TRUE(object->IsBezier());
    // A fully transparent picture has no contrast at all: nothing to trace.
    CDrawObject* clear = Bitmap(CPoint(10, 10), 8, 8, 0);
    EXPECT_FALSE(CBooleanCommands::TraceBitmapObject(clear));
}

// A 40 x 40 picture, black on the left and white on the right, opaque in
// its top half and `lower` in its bottom half: an alpha span above 19 levels
// traces the opaque half by transparency, else the black half by brightness.
TEST_F(BooleanCommandsTest, TheTraceChoiceTakesAlphaAboveNineteenLevels)
{
    // The limit from both sides: 255 - 235 = 20 is traced by alpha, 255 - 236 = 19 by brightness,
    // and equal alpha gives a span of 0.
    const struct
    {
        BYTE lower;
        bool byAlpha;
    } cases[] = {{235, true}, {236, false}, {255, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lower));
        const int size = 40;
        std::vector<BYTE> bgra(static_cast<size_t>(size) * size * 4);
        for (int row = 0; row < size; ++row)
            for (int x = 0; x < size; ++x) {
                BYTE* p = &bgra[(static_cast<size_t>(row) * size + x) * 4];
                // Columns 0 to 19 are black and 20 to 39 white, the same in both halves, so
                // brightness splits the picture left and right while alpha splits it top and
                // bottom.
                p[0] = p[1] = p[2] = x < size / 2 ? 0 : 255;
                // Rows are stored bottom first.
                p[3] = row < size / 2 ? c.lower : 255;
            }
        CDrawObject* picture = document.InsertNewObject();
        picture->SetImage(bgra.data(), size, size, false);
        picture->InitAsBitmap(CPoint(100, 100));
        picture->Render(0, nullptr, 0);
        ASSERT_TRUE(CBooleanCommands::TraceBitmapObject(picture));
        EXPECT_TRUE(picture->IsPolynome());
        const CRect traced = picture->GetInnerRect();
        // The shape of the result tells which way was taken: the opaque top half is 40 wide and 20
        // high, the black left half 20 wide and 40 high. The tolerance of 6 is well below the
        // difference of 20 between them.
        if (c.byAlpha) {
            EXPECT_NEAR(size, traced.Width(), 6);
            EXPECT_NEAR(size / 2, traced.Height(), 6);
        } else {
            EXPECT_NEAR(size / 2, traced.Width(), 6);
            EXPECT_NEAR(size, traced.Height(), 6);
        }
    }
}

TEST_F(BooleanCommandsTest, IncreasePolyCountCheckpointsEvenWhenCancelled)
{
    CDrawObject* object = Shape(CRect(20, 20, 100, 100));
    view.SetSelection(object);
    UINT offered = 0;
    CBooleanCommands::s_increaseDialogSeam = [&](CIncreasePolynomeDlg& dialog) {
        // Records the value the dialog starts with, before a user could change it.
        offered = dialog.m_divisions;
        return static_cast<INT_PTR>(IDCANCEL);
    };
    Command(ID_POLY_INCREASE_COUNT);
    EXPECT_EQ(1u, offered);
    EXPECT_TRUE(object->IsBezier());
    // The checkpoint is made although the dialog was cancelled and the object is still a Bezier
    // object.
    EXPECT_EQ(2, Snapshots());

    // Replaces the first seam, which refers to the local variable offered.
    CBooleanCommands::s_increaseDialogSeam = [](CIncreasePolynomeDlg& dialog) {
        dialog.m_divisions = 2;
        return static_cast<INT_PTR>(IDOK);
    };
    // Converted before the points are counted, so that the growth measured below comes from the
    // command and not from the conversion.
    object->ConvertBezierToPolynome(TRUE);
    const int points = object->Path.GetCount();
    Command(ID_POLY_INCREASE_COUNT);
    EXPECT_GT(object->Path.GetCount(), points);
    EXPECT_EQ(object, view.m_activeObject);
    EXPECT_EQ(3, Snapshots());
}

// Odd operands: an empty path, a text without glyphs, a 1 x 1 picture and a
// fully transparent one, each alone and beside a rectangle, through every
// command. Nothing crashes and no object is lost to an empty result.
TEST_F(BooleanCommandsTest, OddOperandsDoNotBreakAnyCommand)
{
    const UINT ids[] = {ID_OBJECT_UNION,
                        ID_OBJECT_INTERSECT,
                        ID_OBJECT_SUBTRACT,
                        ID_OBJECT_XOR,
                        ID_OBJECT_ALL_UNION,
                        ID_OBJECT_ALL_XOR,
                        ID_OBJECT_MODE_UNION,
                        ID_OBJECT_MODE_XOR,
                        ID_OBJECT_MODE_ORIGINAL,
                        ID_POLY_CREATE_SINGLE_SHAPE,
                        ID_OBJECT_UNCOMBINE,
                        ID_POLY_BREAK_APART,
                        ID_POLY_SEPARATE,
                        ID_NODE_BREAK_APART,
                        ID_POLY_BREAK_PATH,
                        ID_POLY_CLOSE_PATH,
                        ID_OBJECT_COMBINE_SIMPLIFY,
                        ID_OBJECT_SIMPLIFY,
                        ID_POLY_INFLATE,
                        ID_POLY_SHRINK,
                        ID_POLY_CUT_WITH_TOP,
                        ID_POLY_INCREASE_COUNT};
    // Confirms with the divisions the dialog already holds, so no real dialog opens and waits for
    // a user.
    CBooleanCommands::s_increaseDialogSeam = [](CIncreasePolynomeDlg&) { return static_cast<INT_PTR>(IDOK); };
    // Yes makes Break Apart go on with the odd operand instead of stopping at its question.
    ScopedUserPrompt prompt(IDYES);
    // Four kinds, alone or beside a rectangle, through 22 commands make 176 runs, each with newly
    // built objects.
    for (int kind = 0; kind < 4; ++kind) {
        for (bool beside : {false, true}) {
            for (UINT id : ids) {
                // Names the combination in a failure message, since all runs share the same check.
                SCOPED_TRACE(testing::Message() << "kind " << kind << " beside " << beside << " id " << id);
                while (!document.Objects.IsEmpty())
                    view.RemoveObject(document.Objects.GetHead());
                CDrawObject* odd = nullptr;
                if (kind == 0 || kind == 1) {
                    odd = Shape(CRect(30, 30, 60, 60));
                    odd->ConvertBezierToPolynome(TRUE);
                    // Emptied after the conversion, so the object is still a path but has no
                    // points.
                    odd->Path.RemoveAll();
                    // Kind 1 is the same empty path marked as text, which stands for a text
                    // without glyphs.
                    if (kind == 1)
                        odd->SubType = OBJ_POLYNOME_TEXT;
                } else {
                    // Kind 2 is one opaque pixel; kind 3 is a 16 x 16 picture with alpha 0.
                    odd = Bitmap(CPoint(30, 30), kind == 2 ? 1 : 16, kind == 2 ? 1 : 16, kind == 2 ? 255 : 0);
                }
                if (beside) {
                    CDrawObject* other = Shape(CRect(40, 40, 90, 90));
                    // The odd object comes first in the selection and in the document, so it is
                    // the base or the bottom object by either order.
                    Select({odd, other});
                } else {
                    view.SetSelection(odd);
                }
                // Node editing with node 0 chosen lets ID_NODE_BREAK_APART get to work; in another
                // tool mode it would do nothing and test nothing.
                view.SelectToolMode(ToolMode::Shape);
                view.m_selectedNode = 0;
                Command(id);
                // Two objects may be merged into one, but the document must not end up empty.
                EXPECT_GE(Count(), 1);
            }
        }
    }
}

} // namespace
