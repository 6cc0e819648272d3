/*
 * Sends the sketch and canvas-size menu commands to a view and checks what they leave in the
 * document, the view, the undo list and the prompts. Table-driven tests call Reset and then build
 * their state again for each row, because one fixture serves the whole table. The undo list starts
 * with one snapshot, so a count of 1 after a command means that it added no undo step. The
 * position dialog is reached through a static seam, which PositionDialogAnswer occupies for the
 * length of one block.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "commands/CBluePrintDlg.h"
#include "commands/CBlueprintCommands.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandFixture.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/ModalStep.h"

namespace {

// The trim and crop texts differ only in the space after the first three dots, so they can't share
// one constant.
const wchar_t kTooSmallTrim[] = L"Canvas would be smaller than 5 pixels in a direction...Canceling...";
const wchar_t kTooSmallCrop[] = L"Canvas would be smaller than 5 pixels in a direction... Canceling...";
// The tests reach this text with a size of 4001, one past the upper limit.
const wchar_t kRange[] = L"The canvas can be 1 to 4000 pixels wide and high.";

// The position dialog run for real; the step presses its buttons and ends it.
class PositionDialogAnswer
{
public:
    // Installs the seam. step and ending are captured by value because the stored lambda outlives
    // the constructor's parameters; the inner lambdas can use references because answer and dialog
    // live until the seam returns.
    PositionDialogAnswer(std::function<void(CBluePrintDlg&)> step, INT_PTR ending)
    {
        CBlueprintCommands::s_dialogSeam = [step, ending](CDialog& dialog) {
            // Stays -1, the value DoModal itself returns when a dialog can't be created, if the
            // dialog was not run.
            INT_PTR answer = -1;
            RunWithModalStep([&] { answer = dialog.DoModal(); },
                             [&] {
                                 // The cast is unchecked, so while an answer is installed the seam
                                 // must be given a CBluePrintDlg and no other dialog.
                                 step(static_cast<CBluePrintDlg&>(dialog));
                                 // DoModal blocks until the dialog ends, so without this line the
                                 // test would hang. EndDialog makes DoModal return ending
                                 // directly, without running OnOK or OnCancel.
                                 dialog.EndDialog(static_cast<int>(ending));
                             });
            return answer;
        };
    }
    // The seam is static and would outlive the test's locals that the step refers to. It is set to
    // null, not to its former value, so two answers must follow each other in separate blocks and
    // not be nested.
    ~PositionDialogAnswer() { CBlueprintCommands::s_dialogSeam = nullptr; }
    // The destructor of a copy would clear the seam while the first object still needs it.
    PositionDialogAnswer(const PositionDialogAnswer&) = delete;
    PositionDialogAnswer& operator=(const PositionDialogAnswer&) = delete;
};

// Sends the notification that a clicked button sends to its dialog. SendMessage returns only after
// the handler has run, so a step can read the new position on its next line. The id must belong to
// a control of the dialog, as its window handle is read here.
void Press(CDialog& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
}

class BlueprintCommandsTest : public CanvasCommandFixture
{
protected:
    // A blueprint of one colour at x, y.
    void AddBlueprint(int width, int height, int x = 0, int y = 0)
    {
        document.BitmapLayer.Create(width, height);
        document.BitmapLayerX = x;
        document.BitmapLayerY = y;
        // Visible from the start, so that the hide case has to turn a 1 into a 0.
        document.BitmapLayerVisible = 1;
    }
    CSize Canvas() const { return CSize(document.CanvasWidth, document.CanvasHeight); }
};

} // namespace

// The sketch and the canvas size are kept in the project but not in its undo
// history: a change of them marks the project, and only a new object is a step.
TEST_F(BlueprintCommandsTest, BlueprintCommandsChangeTheSketchAndMarkTheProject)
{
    const struct
    {
        const char* name;
        UINT id;
        std::function<void(CZelkoraDoc&, CZelkoraView&)> check;
        // True unless a row says otherwise. Only the object and matte rows pass false, since they
        // leave the sketch as it is.
        bool dropsCache = true;
    } cases[] = {
        {"centre of a larger sketch", ID_BLUEPRINT_CENTER,
         [](CZelkoraDoc& d, CZelkoraView&) {
             // Half the difference, rounded toward zero: (400 - 503) / 2 = -51 and (300 - 323) / 2
             // = -11. A larger sketch therefore gets a negative corner and hangs over on both
             // sides.
             EXPECT_EQ(-51, d.BitmapLayerX);
             EXPECT_EQ(-11, d.BitmapLayerY);
         }},
        {"onion skin", ID_BLUEPRINT_ONION_SKIN, [](CZelkoraDoc&, CZelkoraView& v) { EXPECT_EQ(1, v.m_onionSkin); }},
        {"hide", ID_BLUEPRINT_SHOW, [](CZelkoraDoc& d, CZelkoraView&) { EXPECT_EQ(0, d.BitmapLayerVisible); }},
        {"remove", ID_BLUEPRINT_REMOVE,
         [](CZelkoraDoc& d, CZelkoraView&) {
             EXPECT_FALSE(d.HasBitmapLayer());
             EXPECT_EQ(0, d.BitmapLayerVisible);
         }},
        {"resize canvas", ID_BLUEPRINT_RESIZE_CANVAS,
         [](CZelkoraDoc& d, CZelkoraView& v) {
             // The canvas takes the sketch's size, and the sketch moves from 7, 9 to the corner so
             // that it covers the canvas exactly.
             EXPECT_EQ(CSize(503, 323), CSize(d.CanvasWidth, d.CanvasHeight));
             EXPECT_EQ(CPoint(0, 0), v.GetBlueprintPos());
         }},
        {"to object", ID_BLUEPRINT_TO_OBJECT,
         [](CZelkoraDoc& d, CZelkoraView& v) {
             ASSERT_EQ(1, d.Objects.GetCount());
             CDrawObject* object = d.Objects.GetTail();
             EXPECT_TRUE(object->IsBitmap());
             // The new object lies where the sketch lay and has its width; the sketch itself stays
             // in the document.
             EXPECT_EQ(CPoint(7, 9), object->GetOuterRect().TopLeft());
             EXPECT_EQ(503, object->Image.m_nWidth);
             EXPECT_EQ(v.m_activeObject, object);
             EXPECT_TRUE(d.HasBitmapLayer());
         },
         false},
        {"matte", ID_VIEW_MATTE_BORDERS, [](CZelkoraDoc&, CZelkoraView& v) { EXPECT_EQ(1, v.m_matteBorders); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        document.SetCanvasSize(400, 300);
        view.m_onionSkin = 0;
        view.m_matteBorders = 0;
        AddBlueprint(503, 323, 7, 9);
        // An empty bitmap serves as the cached composite. The pointer is known to be set before
        // the command, so a null afterwards can only come from the command.
        delete view.m_canvasCache;
        view.m_canvasCache = new CBitmap;
        // Must come after the setup and right before the command, so that the flag checked below
        // tells of the command alone.
        document.SetModifiedFlag(FALSE);
        Command(c.id);
        c.check(document, view);
        // The composite holds the sketch: whatever changes the sketch drops it.
        EXPECT_EQ(c.dropsCache, view.m_canvasCache == nullptr);
        // The snapshot from the start, plus one for the row that creates an object.
        EXPECT_EQ(c.id == ID_BLUEPRINT_TO_OBJECT ? 2 : 1, Snapshots());
        // Onion skin and matte borders are how this view shows the drawing.
        const bool viewOnly = c.id == ID_BLUEPRINT_ONION_SKIN || c.id == ID_VIEW_MATTE_BORDERS;
        EXPECT_EQ(!viewOnly, document.IsModified() != FALSE);
    }
}

TEST_F(BlueprintCommandsTest, CommandsThatNeedASketchDoNothingWithout)
{
    // ID_BLUEPRINT_USE_BITMAP makes a sketch instead of needing one; it does nothing here because
    // there is no object to take it from. There is no Reset between the commands, so a change made
    // by one would also show in the checks of the next.
    for (UINT id : {ID_BLUEPRINT_CENTER, ID_BLUEPRINT_POSITION, ID_BLUEPRINT_RESIZE_CANVAS, ID_BLUEPRINT_TO_OBJECT,
                    ID_BLUEPRINT_USE_BITMAP}) {
        Command(id);
        EXPECT_EQ(CSize(400, 300), Canvas()) << id;
        EXPECT_EQ(0, Count()) << id;
        EXPECT_FALSE(document.HasBitmapLayer()) << id;
    }
}

TEST_F(BlueprintCommandsTest, UseBitmapObjectScalesToTheBoxAndShowsOverTheObjects)
{
    CDrawObject* object = AddBitmap(CPoint(30, 40), 10, 10, 0x40FF0000);
    // The box no longer matches the 10 x 10 picture, so the size checks below tell scaling to the
    // box from copying the pixels as they are.
    object->SetSize(24, 16);
    view.SetSelection(object);
    const CRect outer = object->GetOuterRect();
    Command(ID_BLUEPRINT_USE_BITMAP);
    ASSERT_TRUE(document.HasBitmapLayer());
    EXPECT_EQ(outer.Width(), document.BitmapLayer.m_nWidth);
    EXPECT_EQ(outer.Height(), document.BitmapLayer.m_nHeight);
    EXPECT_EQ(outer.TopLeft(), view.GetBlueprintPos());
    // Pixels are stored as blue, green, red, alpha. The fill has 0x40 in its top byte, yet the
    // sketch is opaque with p[3] at 255, and red in p[2] keeps its full 255.
    const BYTE* p = document.BitmapLayer.GetBits();
    EXPECT_EQ(255, p[3]);
    EXPECT_EQ(255, p[2]);
    EXPECT_EQ(1, document.BitmapLayerVisible);
    EXPECT_EQ(1, view.m_onionSkin);
    EXPECT_EQ(1, Snapshots());
}

TEST_F(BlueprintCommandsTest, PositionDialogMovesAtOnceAndCancelPutsTheSketchBack)
{
    AddBlueprint(100, 60, 12, 20);
    CPoint during;
    {
        // From 12, 20 three steps right and one up give 15, 19. The view already has that position
        // while the dialog is open, and the Left field shows the 15.
        PositionDialogAnswer answer(
            [&](CBluePrintDlg& dialog) {
                for (int i = 0; i < 3; ++i)
                    Press(dialog, IDC_BLUEPRINT_MOVE_RIGHT);
                Press(dialog, IDC_BLUEPRINT_MOVE_UP);
                during = view.GetBlueprintPos();
                EXPECT_EQ(15, static_cast<int>(dialog.GetDlgItemInt(IDC_BLUEPRINT_LEFT)));
            },
            IDCANCEL);
        Command(ID_BLUEPRINT_POSITION);
    }
    // Compared after the dialog has closed: during keeps the position seen inside the step, and
    // the view is back at the position from before the dialog.
    EXPECT_EQ(CPoint(15, 19), during);
    EXPECT_EQ(CPoint(12, 20), view.GetBlueprintPos());

    {
        // Starts from the restored 12, 20: one step left gives 11. The typed -7 takes effect
        // through the text change alone, with no button pressed, and a position above the canvas
        // is accepted.
        PositionDialogAnswer answer(
            [&](CBluePrintDlg& dialog) {
                Press(dialog, IDC_BLUEPRINT_MOVE_LEFT);
                dialog.SetDlgItemText(IDC_BLUEPRINT_TOP, L"-7");
                during = view.GetBlueprintPos();
            },
            IDOK);
        Command(ID_BLUEPRINT_POSITION);
    }
    EXPECT_EQ(CPoint(11, -7), during);
    EXPECT_EQ(CPoint(11, -7), view.GetBlueprintPos());

    {
        PositionDialogAnswer answer([&](CBluePrintDlg& dialog) { Press(dialog, IDC_BLUEPRINT_CENTER); }, IDOK);
        Command(ID_BLUEPRINT_POSITION);
    }
    // The 100 x 60 sketch centred on 400 x 300: (400 - 100) / 2 = 150 and (300 - 60) / 2 = 120.
    EXPECT_EQ(CPoint(150, 120), view.GetBlueprintPos());
    // Neither the cancelled round nor the two confirmed ones added an undo step.
    EXPECT_EQ(1, Snapshots());
}

TEST_F(BlueprintCommandsTest, TrimFitsTheCanvasToTheObjectsWithItsPadding)
{
    // The padding is 15 pixels on each side: 3 + 15 + 15 = 33, with the object at 15, 15. Without
    // padding a 3 x 3 result is below the minimum of 5 and is refused with a message. With
    // editingMode 0 the plain trim does nothing and says nothing, while the padded trim still
    // works.
    const struct
    {
        const char* name;
        UINT id;
        int editingMode;
        bool withObject;
        const wchar_t* message;
        CSize canvas;
        CPoint objectAt;
    } cases[] = {
        {"3 x 3 without padding", ID_OBJECT_TRIM_CANVAS, 1, true, kTooSmallTrim, CSize(400, 300), CPoint(50, 60)},
        {"3 x 3 with padding", ID_OBJECT_TRIM_CANVAS_PADDING, 1, true, nullptr, CSize(33, 33), CPoint(15, 15)},
        {"padded outside editing", ID_OBJECT_TRIM_CANVAS_PADDING, 0, true, nullptr, CSize(33, 33), CPoint(15, 15)},
        {"outside editing", ID_OBJECT_TRIM_CANVAS, 0, true, nullptr, CSize(400, 300), CPoint(50, 60)},
        {"no objects", ID_OBJECT_TRIM_CANVAS, 1, false, L"There are no objects on the canvas...", CSize(400, 300),
         CPoint()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        document.SetCanvasSize(400, 300);
        document.EditingMode = c.editingMode;
        CDrawObject* object = c.withObject ? AddBitmap(CPoint(50, 60), 3, 3, 0xFF102030) : nullptr;
        if (object != nullptr) {
            // The sizes in the table hold only if the object's outer rectangle adds nothing to its
            // 3 x 3 pixels.
            ASSERT_EQ(CSize(3, 3), object->GetOuterRect().Size());
        }
        // Created anew for each row, so texts holds the messages of this command only.
        ScopedUserPrompt prompt;
        Command(c.id);
        if (c.message != nullptr) {
            ASSERT_EQ(1u, prompt.prompt.texts.size());
            EXPECT_EQ(CString(c.message), prompt.prompt.texts[0]);
        } else {
            EXPECT_TRUE(prompt.prompt.texts.empty());
        }
        EXPECT_EQ(c.canvas, Canvas());
        if (object != nullptr) {
            EXPECT_EQ(c.objectAt, object->GetOuterRect().TopLeft());
        }
        // Holds for the rows that change the canvas too, as a new canvas size is no undo step.
        EXPECT_EQ(1, Snapshots());
    }
    document.EditingMode = 1;
}

TEST_F(BlueprintCommandsTest, CropCanvasCutsToTheCropRectangle)
{
    // The size comes from the rectangle's edges: 13 - 10 = 3 is too small, 4001 - 0 is too large,
    // and 220 - 20 by 130 - 30 gives 200 x 100. Swapped corners give the same result as ordered
    // ones.
    const struct
    {
        const char* name;
        int animation;
        int exportCrop;
        CRect frame;
        const wchar_t* message;
        CSize canvas;
    } cases[] = {
        {"no rectangle", 0, 0, CRect(0, 0, 0, 0), L"First you have to draw", CSize(400, 300)},
        {"three pixels wide", 0, 1, CRect(10, 10, 13, 90), kTooSmallCrop, CSize(400, 300)},
        {"wider than a project keeps", 0, 1, CRect(0, 10, 4001, 90), kRange, CSize(400, 300)},
        {"still picture", 0, 1, CRect(20, 30, 220, 130), nullptr, CSize(200, 100)},
        {"upside down", 0, 1, CRect(220, 130, 20, 30), nullptr, CSize(200, 100)},
        {"animation", 1, 1, CRect(20, 30, 220, 130), nullptr, CSize(200, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        document.SetCanvasSize(400, 300);
        document.AnimationMode = c.animation;
        document.FixedFrameSize = c.animation;
        document.ExportCrop = c.exportCrop;
        // Set before each command, so that the animation row can see it cleared.
        document.CanvasCrop = 1;
        document.FrameRect = c.frame;
        CDrawObject* object = AddBitmap(CPoint(50, 60), 10, 10, 0xFF102030);
        ScopedUserPrompt prompt;
        Command(ID_OBJECT_CROP_CANVAS);
        EXPECT_EQ(c.canvas, Canvas());
        if (c.message != nullptr) {
            ASSERT_EQ(1u, prompt.prompt.texts.size());
            // Find returns 0 only when the text begins with the message, so a row may give just
            // the start of a longer text.
            EXPECT_EQ(0, prompt.prompt.texts[0].Find(c.message));
            EXPECT_EQ(CPoint(50, 60), object->GetOuterRect().TopLeft());
            continue;
        }
        EXPECT_TRUE(prompt.prompt.texts.empty());
        // The crop's corner becomes the new origin, so the object moves from 50, 60 by -20, -30.
        EXPECT_EQ(CPoint(30, 30), object->GetOuterRect().TopLeft());
        if (c.animation) {
            // The fixed frame follows the new canvas.
            EXPECT_EQ(1, document.ExportCrop);
            EXPECT_EQ(CRect(0, 0, 200, 100), document.FrameRect);
            EXPECT_EQ(0, document.CanvasCrop);
        } else {
            // A still picture gives up its crop rectangle once the canvas has been cut to it.
            EXPECT_EQ(0, document.ExportCrop);
        }
    }
    document.AnimationMode = 0;
    document.FixedFrameSize = 0;
}

TEST_F(BlueprintCommandsTest, CanvasFitsLargerThanAProjectKeepsAreRefused)
{
    const struct
    {
        const char* name;
        UINT id;
        // Called after Reset, which would otherwise take away what it adds.
        std::function<void()> arrange;
    } cases[] = {
        {"trim to objects 4001 apart", ID_OBJECT_TRIM_CANVAS,
         [this] {
             AddBitmap(CPoint(0, 0), 10, 10, 0xFF102030);
             // The right edge is at 3991 + 10 = 4001, so the two objects together span one pixel
             // too many.
             AddBitmap(CPoint(3991, 0), 10, 10, 0xFF102030);
         }},
        {"resize to a 4001 pixel high sketch", ID_BLUEPRINT_RESIZE_CANVAS, [this] { AddBlueprint(10, 4001, 7, 9); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        document.SetCanvasSize(400, 300);
        c.arrange();
        ScopedUserPrompt prompt;
        Command(c.id);
        EXPECT_EQ(std::vector<CString>{kRange}, prompt.prompt.texts);
        EXPECT_EQ(CSize(400, 300), Canvas());
        // Tells the two rows apart: the sketch must still be at 7, 9, or the first object at 0, 0.
        // A refused command moves nothing.
        if (document.HasBitmapLayer()) {
            EXPECT_EQ(CPoint(7, 9), CPoint(document.BitmapLayerX, document.BitmapLayerY));
        } else {
            EXPECT_EQ(CPoint(0, 0), document.Objects.GetHead()->GetOuterRect().TopLeft());
        }
    }
}
