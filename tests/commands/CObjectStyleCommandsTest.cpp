/*
 * Runs the object-style commands against a canvas document and compares the fields they leave on
 * the object, together with the number of undo snapshots. A typical test builds an object, moves
 * its fields off neutral, selects it, records that state with SaveUndoState, sends the command and
 * reads the results back. Recording the prepared state first matters: the snapshot count then
 * grows by what the command itself adds. The expected totals rest on a fresh fixture starting with
 * one snapshot, so 2 stands for one recorded state and 3 for one more step after it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "commands/CObjectStyleCommands.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandFixture.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

class ObjectStyleCommandsTest : public CanvasCommandFixture
{
protected:
    // A rectangle made an open stroke.
    CDrawObject* AddOpenShape()
    {
        // The flag is written straight into the object's data, so the object is rendered again
        // afterwards, before a caller asks whether it is closed or how wide its line is.
        CDrawObject* object = AddRectangle(CRect(20, 20, 80, 60));
        // What makes the shape open depends on how it is stored: a bezier carries a closed flag in
        // its outline, another shape a stroke-only flag in its path.
        if (object->IsBezier())
            object->Outline.m_closed = 0;
        else
            object->Path.m_strokeOnly = 1;
        object->Render(0, nullptr, 0);
        return object;
    }
    // Every texture-placement value away from neutral.
    static void MoveTexture(CDrawObject& o)
    {
        // The eight values differ from each other as well as from neutral, so a reset that writes
        // the wrong field, or swaps two, shows up in the comparison.
        o.TextureScaleX = 2.0;
        o.TextureScaleY = 3.0;
        o.TextureAngle = 10.0;
        o.TextureAngleY = 20.0;
        o.TextureOffsetX = 5;
        o.TextureOffsetY = 6;
        o.TexturePerspDist = 1.5;
        o.TexturePerspAngle = 30.0;
    }
};

} // namespace

TEST_F(ObjectStyleCommandsTest, LineWidthStepsWithinOneToSixtyOneUndoStepEach)
{
    // Two rows step from mid-range, 5 to 4 and 5 to 6. The other two start on a bound, 1 going
    // down and 60 going up, and must stay there.
    const struct
    {
        UINT id;
        int before;
        int after;
    } cases[] = {
        {ID_OBJECT_DECREASE_LINE_WIDTH, 5, 4},
        {ID_OBJECT_DECREASE_LINE_WIDTH, 1, 1},
        {ID_OBJECT_INCREASE_LINE_WIDTH, 5, 6},
        {ID_OBJECT_INCREASE_LINE_WIDTH, 60, 60},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.before);
        Reset();
        CDrawObject* object = AddOpenShape();
        // Stops here if the shape is still closed, since a closed shape ignores the width commands
        // and the row would prove nothing.
        ASSERT_FALSE(object->IsClosedShape());
        object->OpenLineSize = t.before;
        object->Render(0, nullptr, 0);
        // No row expects 0, so finding the width here afterwards proves that the command wrote it,
        // even when the object was already at its bound.
        view.m_newLineWidth = 0;
        view.SetSelection(object);
        // Puts the prepared width into the history, which brings the count to 2 before the command
        // runs.
        document.SaveUndoState(kUndoObjects);
        Command(t.id);
        EXPECT_EQ(t.after, object->GetOpenLineSize());
        EXPECT_EQ(t.after, view.m_newLineWidth);
        // A width at its bound stays, which is no step.
        EXPECT_EQ(t.after != t.before ? 3 : 2, Snapshots());
    }
    // A closed shape keeps its width.
    Reset();
    CDrawObject* closed = AddRectangle(CRect(20, 20, 80, 60));
    ASSERT_TRUE(closed->IsClosedShape());
    // 5 lies well inside the range, so if the width stays it is because the shape is closed and
    // not because a bound was reached.
    closed->OpenLineSize = 5;
    view.SetSelection(closed);
    Command(ID_OBJECT_INCREASE_LINE_WIDTH);
    EXPECT_EQ(5, closed->GetOpenLineSize());
}

TEST_F(ObjectStyleCommandsTest, AntiAliasLevelsTakeACheckpoint)
{
    // The levels are not consecutive: the fourth command gives 6, so a level cannot be worked out
    // from a command's place in the list.
    const struct
    {
        UINT id;
        int level;
    } cases[] = {{ID_OBJECT_ANTIALIAS_HARD, 1},
                 {ID_OBJECT_ANTIALIAS, 2},
                 {ID_OBJECT_ANTIALIAS_SUPER, 3},
                 {ID_OBJECT_ANTIALIAS_EXTREME, 6}};
    CDrawObject* object = AddRectangle(CRect(20, 20, 80, 60));
    // The same rectangle goes through the four levels without a Reset, so the count is followed
    // from this starting value instead of being compared with a fixed total.
    int snapshots = Snapshots();
    for (const auto& t : cases) {
        SCOPED_TRACE(t.level);
        view.SetSelection(object);
        Command(t.id);
        EXPECT_EQ(t.level, object->GetAntiAlias());
        EXPECT_EQ(object, view.m_activeObject);
        // The expectation moves along with the commands: starting from n, it is n + 4 after the
        // last level.
        EXPECT_EQ(++snapshots, Snapshots());
    }
}

TEST_F(ObjectStyleCommandsTest, TextureResetsSetTheirGroupToNeutralInOneStep)
{
    // Each flag says whether the row's command returns that group to neutral. A false flag is
    // checked too: the group must keep the values MoveTexture gave it.
    const struct
    {
        UINT id;
        bool size, angle, offset, perspective;
    } cases[] = {
        {ID_TEXTURE_RESET_ALL, true, true, true, true},
        {ID_TEXTURE_RESET_SIZE, true, false, false, false},
        {ID_TEXTURE_RESET_ANGLE, false, true, false, false},
        {ID_TEXTURE_RESET_OFFSET, false, false, true, false},
        {ID_TEXTURE_RESET_PERSPECTIVE, false, false, false, true},
    };
    CDrawObject* object = AddRectangle(CRect(20, 20, 80, 60));
    for (const auto& t : cases) {
        SCOPED_TRACE(t.id);
        // Set again for each row, because the row before has put some of these fields back to
        // neutral.
        MoveTexture(*object);
        view.SetSelection(object);
        document.SaveUndoState(kUndoObjects);
        // Counted after SaveUndoState, so the difference at the end is the command's own
        // checkpoint.
        const int steps = Snapshots();
        Command(t.id);
        // Neutral is 1.0 for the scales and the perspective distance, and 0 for angles and
        // offsets. In the size row both scales become 1.0 while the angles stay 10 and 20, the
        // offsets 5 and 6, and the perspective 1.5 and 30.
        EXPECT_DOUBLE_EQ(t.size ? 1.0 : 2.0, object->TextureScaleX);
        EXPECT_DOUBLE_EQ(t.size ? 1.0 : 3.0, object->TextureScaleY);
        EXPECT_DOUBLE_EQ(t.angle ? 0.0 : 10.0, object->TextureAngle);
        EXPECT_DOUBLE_EQ(t.angle ? 0.0 : 20.0, object->TextureAngleY);
        EXPECT_EQ(t.offset ? 0 : 5, object->TextureOffsetX);
        EXPECT_EQ(t.offset ? 0 : 6, object->TextureOffsetY);
        EXPECT_DOUBLE_EQ(t.perspective ? 1.0 : 1.5, object->TexturePerspDist);
        EXPECT_DOUBLE_EQ(t.perspective ? 0.0 : 30.0, object->TexturePerspAngle);
        EXPECT_EQ(steps + 1, Snapshots());
    }
}

TEST_F(ObjectStyleCommandsTest, ResetsAndLayersTableOfFieldsAndCheckpoints)
{
    using Check = std::function<void(CDrawObject&)>;
    // A row prepares the object in `before`, names the command and verifies the result in `after`.
    // `bitmap` picks the kind of object, and `snapshots` is the number of steps the command may
    // add.
    const struct
    {
        const char* name;
        UINT id;
        bool bitmap;
        Check before;
        Check after;
        int snapshots;
    } cases[] = {
        {"bitmap angle", ID_OBJECT_RESET_BITMAP_ANGLE, true, [](CDrawObject& o) { o.BitmapAngle = 30; },
         [](CDrawObject& o) { EXPECT_EQ(0, o.BitmapAngle); }, 1},
        {"crop and squeeze", ID_OBJECT_RESET_CROP, true,
         [](CDrawObject& o) {
             // The crop moves entries 0 and 3 and the reveal entries 1 and 2, so a low and a high
             // edge are disturbed in both rectangles.
             o.CropRect[0] = 0.2;
             o.CropRect[3] = 0.5;
             o.RevealRect[1] = 0.3;
             o.RevealRect[2] = 0.7;
         },
         [](CDrawObject& o) {
             for (int i = 0; i < 4; ++i) {
                 // The neutral rectangle is 0, 0, 1, 1: the first two entries are the low edges
                 // and the last two the high ones.
                 EXPECT_DOUBLE_EQ(i < 2 ? 0.0 : 1.0, o.CropRect[i]);
                 EXPECT_DOUBLE_EQ(i < 2 ? 0.0 : 1.0, o.RevealRect[i]);
             }
         },
         1},
        {"perspective", ID_OBJECT_RESET_PERSPECTIVE, true, [](CDrawObject& o) { o.TransformCorners[0] = 0.25f; },
         [](CDrawObject& o) { EXPECT_FALSE(o.HasPerspective()); }, 1},
        {"transformation of a bitmap", ID_OBJECT_RESET_TRANSFORM, true,
         [](CDrawObject& o) {
             o.BitmapAngle = 40;
             o.SetSize(80, 50);
         },
         [](CDrawObject& o) {
             EXPECT_EQ(0, o.BitmapAngle);
             // 40 by 20 is the size the bitmap was added with, so the stretch to 80 by 50 has to
             // be undone as well as the angle.
             EXPECT_EQ(CSize(40, 20), o.GetOuterRect().Size());
         },
         1},
        {"paint layer", ID_OBJECT_REMOVE_PAINT_LAYER, false,
         [](CDrawObject& o) {
             // Switch, picture and recorded bitmap size are set together, because removing the
             // layer has to clear them together.
             o.PaintLayerOn = 1;
             o.Image.Create(4, 4);
             o.BitmapWidth = o.BitmapHeight = 4;
         },
         [](CDrawObject& o) {
             EXPECT_EQ(0, o.PaintLayerOn);
             EXPECT_TRUE(o.Image.IsEmpty());
             EXPECT_EQ(0, o.BitmapWidth);
         },
         1},
        {"bitmap layer of a shape", ID_OBJECT_REMOVE_BITMAP_LAYER, false,
         [](CDrawObject& o) {
             o.Image.Create(4, 4);
             o.LayerImage.Create(4, 4);
         },
         [](CDrawObject& o) {
             EXPECT_TRUE(o.Image.IsEmpty());
             EXPECT_TRUE(o.LayerImage.IsEmpty());
         },
         1},
        {"bitmap layer of a bitmap object stays", ID_OBJECT_REMOVE_BITMAP_LAYER, true, [](CDrawObject&) {},
         [](CDrawObject& o) { EXPECT_FALSE(o.Image.IsEmpty()); }, 0},
        {"random texture", ID_OBJECT_RANDOM_TEXTURE, false, [](CDrawObject& o) { o.DovuzAType = 0; },
         [](CDrawObject& o) {
             // The result is random, so a range is all that can be checked. The start value 0 lies
             // outside 1 to 14, which shows that the command did choose one.
             EXPECT_GE(o.DovuzAType, 1);
             EXPECT_LE(o.DovuzAType, 14);
         },
         1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // A fresh document for each row keeps the snapshot and object counts absolute.
        Reset();
        CDrawObject* object =
            t.bitmap ? AddBitmap(CPoint(20, 20), 40, 20, 0xFF0000FF) : AddRectangle(CRect(20, 20, 80, 60));
        t.before(*object);
        view.SetSelection(object);
        // The object as it stands is the present snapshot: a change is one step.
        document.SaveUndoState(kUndoObjects);
        Command(t.id);
        t.after(*object);
        // A command that changes the object gives 2 + 1 = 3. Removing the bitmap layer of a bitmap
        // object is refused and leaves 2.
        EXPECT_EQ(2 + t.snapshots, Snapshots());
        // The commands work on the object in place; none may add or replace one in the list.
        EXPECT_EQ(1, Count());
    }
}

TEST_F(ObjectStyleCommandsTest, SnapshotTakesWhatTheCanvasShowsUnderTheObject)
{
    // White has a full green byte, so the pixel test below fails for bare background just as it
    // does for the green picture.
    document.BackgroundColor = RGB(255, 255, 255);
    CDrawObject* under = AddBitmap(CPoint(0, 0), 400, 300, 0xFF0000FF);
    CDrawObject* object = AddRectangle(CRect(20, 20, 80, 60));
    CDrawObject* above = AddBitmap(CPoint(0, 0), 400, 300, 0xFF00FF00);
    (void)under;
    (void)above;
    ScopedUserPrompt prompts;
    // Export frame and crop setting are noted beforehand, because taking the snapshot must leave
    // both as they were.
    const CRect frame = document.FrameRect;
    const int cropSet = document.ExportCrop;
    view.SetSelection(object);
    Command(ID_OBJECT_SNAPSHOT);
    EXPECT_EQ(frame, document.FrameRect);
    EXPECT_EQ(cropSet, document.ExportCrop);
    // Must hold before the pixels are read below, as an empty image has none.
    ASSERT_FALSE(object->Image.IsEmpty());
    EXPECT_EQ(object->GetOuterRect().Width(), object->Image.m_nWidth);
    EXPECT_EQ(object->GetOuterRect().Height(), object->Image.m_nHeight);
    // The blue picture below shows in it, not the green one above.
    const DWORD* bits = reinterpret_cast<const DWORD*>(object->Image.GetBits());
    // Row times width plus column, with one DWORD per pixel. For an image of 60 by 40 the index is
    // 20 * 60 + 30 = 1230.
    const DWORD centre = bits[(object->Image.m_nHeight / 2) * object->Image.m_nWidth + object->Image.m_nWidth / 2];
    // Bits 8 to 15 hold green: 0xFF0000FF gives 0 here, while 0xFF00FF00 would give 0xFF.
    EXPECT_EQ(0u, (centre >> 8) & 0xFF);
    EXPECT_EQ(2, Snapshots());
    EXPECT_EQ(object, view.m_activeObject);
    EXPECT_TRUE(prompts.prompt.texts.empty());
}

// The menu offers it for bitmaps and frame-by-frame objects only; on another
// object the command changes nothing but still takes its checkpoint.
TEST_F(ObjectStyleCommandsTest, ResetTransformationOfAVectorOnlyTakesACheckpoint)
{
    CDrawObject* object = AddRectangle(CRect(20, 20, 80, 60));
    view.SetSelection(object);
    // Called directly instead of by command id, so the function itself is tested on an object the
    // menu does not offer it for.
    CObjectStyleCommands::ResetTransformation(view);
    EXPECT_EQ(CRect(20, 20, 80, 60), object->GetInnerRect());
    EXPECT_EQ(2, Snapshots());
}

TEST_F(ObjectStyleCommandsTest, AddOutlineMakesAPlainPathSelectedWithACheckpoint)
{
    CDrawObject* text = AddText(CPoint(20, 20), L"Ab");
    CDrawObject* other = AddRectangle(CRect(100, 20, 160, 60));
    ASSERT_TRUE(text->IsTextPath());
    view.SetSelection(text);
    // The view now holds an active object and a list entry at once. The command must convert the
    // active text and empty the list.
    view.m_multiSelection.AddTail(other);
    Command(ID_POLY_ADD_OUTLINE);
    EXPECT_TRUE(text->IsPolynome());
    EXPECT_FALSE(text->IsTextPath());
    EXPECT_EQ(text, view.m_activeObject);
    EXPECT_EQ(0, view.m_multiSelection.GetCount());
    EXPECT_TRUE(view.m_keepNewSelection);
    EXPECT_EQ(2, Snapshots());
}
