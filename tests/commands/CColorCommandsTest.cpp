/*
 * Tests the commands that change object colours, transparency and colour correction or add a
 * swatch label. Static seams on the command class stand in for the dialogs: a test's function
 * answers at once, or runs the actual dialog and works it from a modal step. The tests then
 * compare the objects, the number of undo snapshots and, in places, the modified flag, so that a
 * confirmed dialog counts as one step and a cancelled one as none.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "commands/CColorCommands.h"
#include "commands/CShiftColor.h"
#include "commands/CTranspAdjDlg.h"
#include "platform/classlib/CColorDialog.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandFixture.h"
#include "tests/commands/FakeBitmapEffectsHost.h"
#include "tests/support/ModalStep.h"

namespace {

// Runs a dialog of the colour commands for real; the step works it and ends it.
INT_PTR RunStepping(CDialog& dialog, const std::function<void(CDialog&)>& step, INT_PTR ending)
{
    // DoModal blocks until the dialog ends, so the step has to run from inside its modal loop. OK
    // is sent as a command, so the dialog's own OK handling reads its controls; another ending
    // closes the dialog directly and skips that handling. The answer stays -1 if DoModal never
    // returned one.
    INT_PTR answer = -1;
    RunWithModalStep([&] { answer = dialog.DoModal(); },
                     [&] {
                         step(dialog);
                         if (ending == IDOK)
                             dialog.SendMessage(WM_COMMAND, IDOK, 0);
                         else
                             dialog.EndDialog(static_cast<int>(ending));
                     });
    return answer;
}

class ColorCommandsTest : public CanvasCommandFixture
{
protected:
    // The seams are static and often hold references to a test's local variables, so they must be
    // cleared before the next test can call them.
    void TearDown() override
    {
        CColorCommands::s_colorDialogSeam = nullptr;
        CColorCommands::s_dialogSeam = nullptr;
        CColorCommands::s_swatchDialogSeam = nullptr;
    }
    CDrawObject* AddColored(COLORREF color, int x = 20)
    {
        CDrawObject* object = AddRectangle(CRect(x, 20, x + 40, 60));
        object->SetFillColor(color);
        return object;
    }
    // Answers the shift dialog with two colours, or Cancel.
    void AnswerShift(COLORREF from, COLORREF towards, INT_PTR answer)
    {
        // Captures by value, because the function is called after AnswerShift has returned. The
        // cast is unchecked, so the next dialog shown must be the shift dialog.
        CColorCommands::s_dialogSeam = [=](CDialog& dialog) {
            auto& shift = static_cast<CShiftColor&>(dialog);
            shift.m_from = from;
            shift.m_towards = towards;
            return answer;
        };
    }
};

} // namespace

TEST_F(ColorCommandsTest, ChangeColorStartsAtTheActiveColourOrBlackAndSetsTheSelection)
{
    CDrawObject* first = AddColored(RGB(1, 2, 3));
    CDrawObject* second = AddColored(RGB(4, 5, 6), 100);
    // Starts at a value other than black, so the check for black fails if the dialog was never
    // asked.
    COLORREF start = 1;
    CColorCommands::s_colorDialogSeam = [&](CColorDialog& dialog) {
        start = dialog.GetColor();
        dialog.SetCurrentColor(RGB(200, 100, 50));
        return static_cast<INT_PTR>(IDOK);
    };
    // Two selected objects leave no active one, so the dialog is offered black and not the colour
    // of either.
    Select({first, second});
    Command(ID_OBJECT_CHANGE_COLOR);
    EXPECT_EQ(RGB(0, 0, 0), start);
    EXPECT_EQ(RGB(200, 100, 50), first->GetFillColor());
    EXPECT_EQ(RGB(200, 100, 50), second->GetFillColor());
    // One snapshot was there before; recolouring both objects together adds one more.
    EXPECT_EQ(2, Snapshots());

    view.SetSelection(second);
    // Set directly and not by a command, so the colour offered next must come from the active
    // object itself.
    second->SetFillColor(RGB(9, 8, 7));
    CColorCommands::s_colorDialogSeam = [&](CColorDialog& dialog) {
        start = dialog.GetColor();
        return static_cast<INT_PTR>(IDCANCEL);
    };
    Command(ID_OBJECT_CHANGE_COLOR);
    EXPECT_EQ(RGB(9, 8, 7), start);
    EXPECT_EQ(RGB(9, 8, 7), second->GetFillColor());
    EXPECT_EQ(2, Snapshots());
}

TEST_F(ColorCommandsTest, ShiftColorMovesEachChannelWithinRange)
{
    // The difference between the two colours is added to each channel and held within 0 to 255. In
    // the first case it is +10, 0, -10, so 250, 5, 100 becomes 255, 5, 90; in the last it is -100
    // on green, which stops at 0. Equal colours and Cancel record no step.
    const struct
    {
        const char* name;
        COLORREF from, towards;
        INT_PTR answer;
        COLORREF result;
        int snapshots;
    } cases[] = {
        {"clamped per channel", RGB(10, 20, 30), RGB(20, 20, 20), IDOK, RGB(255, 5, 90), 2},
        {"equal colours", RGB(10, 20, 30), RGB(10, 20, 30), IDOK, RGB(250, 5, 100), 1},
        {"cancel", RGB(0, 0, 0), RGB(50, 50, 50), IDCANCEL, RGB(250, 5, 100), 1},
        {"down to zero", RGB(0, 100, 0), RGB(0, 0, 0), IDOK, RGB(250, 0, 100), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        CDrawObject* object = AddColored(RGB(250, 5, 100));
        Select({object});
        AnswerShift(c.from, c.towards, c.answer);
        Command(ID_OBJECT_SHIFT_GROUP_COLOR);
        EXPECT_EQ(c.result, object->GetFillColor());
        EXPECT_EQ(c.snapshots, Snapshots());
    }
}

TEST_F(ColorCommandsTest, ShiftColorDialogReadsItsTwoSelectorsOnOk)
{
    // Runs the dialog itself without a command or seam: the step changes the two selectors, and
    // m_from and m_towards must show those colours after OK.
    CShiftColor dialog(&view);
    const INT_PTR answer = RunStepping(
        dialog,
        [](CDialog& d) {
            auto& shift = static_cast<CShiftColor&>(d);
            EXPECT_EQ(RGB(0, 0, 0), shift.m_fromSelect.m_clrFirst);
            shift.m_fromSelect.m_clrFirst = RGB(1, 2, 3);
            shift.m_towardsSelect.m_clrFirst = RGB(4, 5, 6);
        },
        IDOK);
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(RGB(1, 2, 3), dialog.m_from);
    EXPECT_EQ(RGB(4, 5, 6), dialog.m_towards);
}

TEST_F(ColorCommandsTest, AdjustTransparencyPreviewsCancelPutsTheValueBackAndOkIsOneStep)
{
    CDrawObject* object = AddColored(RGB(10, 10, 10));
    object->TransparencyValue = 30;
    view.SetSelection(object);
    // Records the value 30 as a second snapshot, which is the state the Undo at the end returns
    // to.
    document.SaveUndoState(kUndoObjects);
    document.SetModifiedFlag(FALSE);
    // Cancel comes first and must restore 30, so the OK turn begins from the same value and the
    // same two snapshots.
    for (const INT_PTR ending : {IDCANCEL, IDOK}) {
        int sliderAtStart = -1;
        int snapshotsDuring = 0;
        int previewed = -1;
        CColorCommands::s_dialogSeam = [&](CDialog& dialog) {
            return RunStepping(
                dialog,
                [&](CDialog& d) {
                    auto& adjust = static_cast<CTranspAdjDlg&>(d);
                    sliderAtStart = adjust.m_slider.GetValue();
                    snapshotsDuring = Snapshots();
                    adjust.ApplyPosition(120, TB_THUMBTRACK);
                    adjust.ApplyPosition(200, SB_ENDSCROLL);
                    // Read while the dialog is still open: the object already shows the last
                    // position, 200, before OK or Cancel is given.
                    previewed = object->TransparencyValue;
                },
                ending);
        };
        Command(ID_OBJECT_ADJUST_TRANSPARENCY);
        EXPECT_EQ(30, sliderAtStart) << ending;
        EXPECT_EQ(2, snapshotsDuring) << "no step before the dialog";
        EXPECT_EQ(200, previewed) << ending;
        if (ending == IDCANCEL) {
            EXPECT_EQ(30, object->TransparencyValue);
            EXPECT_EQ(2, Snapshots());
            EXPECT_FALSE(document.IsModified());
        } else {
            EXPECT_EQ(200, object->TransparencyValue);
            EXPECT_EQ(3, Snapshots());
            EXPECT_TRUE(document.IsModified());
        }
    }
    document.Undo();
    ASSERT_EQ(1, document.Objects.GetCount());
    // Read through the document's list, so the check does not rely on the old pointer still naming
    // an object in the document.
    EXPECT_EQ(30, document.Objects.GetHead()->TransparencyValue);
}

TEST_F(ColorCommandsTest, ColorCorrectionPreviewsUncorrectedAndCancelRestores)
{
    CDrawObject* object = AddBitmap(CPoint(10, 10), 8, 8, 0xFF808080);
    object->ColorCorrection[0] = 1.5;
    object->Render(0, nullptr, 0);
    view.SetSelection(object);
    FakeBitmapEffectsHost effects;
    // offered records the factors passed in, duringDialog the object's own factor at that moment.
    // The command hands over the old 1.5 by reference while the object itself stands at 1.0.
    double offered[3] = {0, 0, 0};
    double duringDialog = 0;
    HostAnswer answer = HostAnswer::Cancelled;
    effects.OnEditObjectColors = [&](CWnd*, BYTE* pixels, BYTE* copy, int width, int height, CWnd*, double& red,
                                     double& green, double& blue) {
        EXPECT_NE(nullptr, pixels);
        EXPECT_NE(nullptr, copy);
        EXPECT_EQ(object->WorkImage.m_nWidth, width);
        EXPECT_EQ(object->WorkImage.m_nHeight, height);
        offered[0] = red, offered[1] = green, offered[2] = blue;
        duringDialog = object->ColorCorrection[0];
        // Written in both runs. After Cancel the object must return to 1.5 regardless; after Done
        // it must take 0.8.
        red = 0.8;
        return answer;
    };
    Command(ID_OBJECT_COLOR_CORRECTION);
    EXPECT_EQ(1.5, offered[0]);
    EXPECT_EQ(1.0, offered[1]);
    EXPECT_EQ(1.0, duringDialog);
    EXPECT_EQ(1.5, object->ColorCorrection[0]);

    EXPECT_EQ(1, Snapshots()) << "Cancel is no step";

    // The hook holds answer by reference, so changing it here is enough to confirm the second run.
    answer = HostAnswer::Done;
    Command(ID_OBJECT_COLOR_CORRECTION);
    EXPECT_EQ(0.8, object->ColorCorrection[0]);
    EXPECT_EQ(1.0, object->ColorCorrection[2]);
    EXPECT_EQ(2, Snapshots()) << "OK is one step";
}

TEST_F(ColorCommandsTest, AddColorSwatchCancelledChangesNothing)
{
    CDrawObject* object = AddBitmap(CPoint(10, 10), 8, 8, 0xFF808080);
    view.SetSelection(object);
    const int snapshots = Snapshots();
    document.SetModifiedFlag(FALSE);
    COLORREF offered = 0;
    CColorCommands::s_swatchDialogSeam = [&](COLORREF& color, CPoint& screen) {
        offered = color;
        // The colour and point are changed before false is returned, so the test also shows that a
        // cancelled dialog's values are ignored.
        color = RGB(0, 0, 0);
        screen = CPoint(0, 0);
        return false;
    };
    Command(ID_OBJECT_ADD_SWATCH);
    EXPECT_EQ(object->GetFillColor(), offered);
    EXPECT_EQ(1, Count());
    EXPECT_EQ(object, view.m_activeObject);
    EXPECT_EQ(snapshots, Snapshots());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ColorCommandsTest, AddColorSwatchMakesALabel)
{
    // A point outside the view.
    CColorCommands::s_swatchDialogSeam = [&](COLORREF& color, CPoint& screen) {
        color = RGB(10, 20, 30);
        // Made relative to the view and then converted to screen coordinates, so it falls outside
        // wherever the window stands.
        screen = CPoint(-40, -40);
        view.ClientToScreen(&screen);
        return true;
    };
    Command(ID_OBJECT_ADD_SWATCH);
    ASSERT_EQ(1, Count());
    CDrawObject* label = Front();
    EXPECT_EQ(CString(L"#SW#RGB( 10, 20, 30 )"), label->Text);
    EXPECT_TRUE(label->IsSwatchText());
    EXPECT_EQ(RGB(10, 20, 30), label->GetFillColor());
    const CRect outer = label->GetOuterRect();
    // Without a usable point the label is centred across the 400 wide canvas with its bottom edge
    // at y = 150: a label 120 wide and 20 high would start at (140, 130).
    EXPECT_EQ((400 - outer.Width()) / 2, outer.left);
    EXPECT_EQ(150 - outer.Height(), outer.top);
    EXPECT_EQ(label, view.m_activeObject);
    EXPECT_EQ(2, Snapshots());

    // A point inside the view: the label starts there, moved up and left by half its height.
    const CPoint canvasPoint(100, 80);
    CColorCommands::s_swatchDialogSeam = [&](COLORREF& color, CPoint& screen) {
        EXPECT_EQ(RGB(10, 20, 30), color); // the active label's colour
        // The command receives screen coordinates, so the canvas point goes through both
        // conversions and the command has to reverse them.
        screen = view.LogicalToDevicePoint(canvasPoint);
        view.ClientToScreen(&screen);
        color = RGB(1, 2, 3);
        return true;
    };
    Command(ID_OBJECT_ADD_SWATCH);
    ASSERT_EQ(2, Count());
    CDrawObject* second = Front();
    EXPECT_EQ(CString(L"#SW#RGB( 1, 2, 3 )"), second->Text);
    // The label's text starts a few pixels into its box.
    const int half = second->GetOuterRect().Height() / 2;
    // A label 24 high would start near (100 - 12, 80 - 12) = (88, 68); the tolerance of 3 covers
    // the inset of its text.
    const CPoint placed = second->GetBoxRect(false).TopLeft();
    EXPECT_NEAR(canvasPoint.x - half, placed.x, 3);
    EXPECT_NEAR(canvasPoint.y - half, placed.y, 3);
    // Both coordinates must move by the same amount, so their difference stays exactly 100 - 80 =
    // 20, with no tolerance.
    EXPECT_EQ(canvasPoint.x - canvasPoint.y, placed.x - placed.y);
}
