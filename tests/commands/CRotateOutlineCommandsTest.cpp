/*
 * Checks the rotate and outline commands from two sides. The command tests put a function into
 * s_dialogSeam, which receives the dialog in place of a user, notes the values it was offered,
 * writes new ones and returns the answer. The dialog tests open the real window through
 * RunStepping and work its controls. Rotation also stores its angle in the application's profile,
 * so the fixture owns an application with its own registry key. The seam is static and has to be
 * cleared after each test.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "commands/COutlineProperties.h"
#include "commands/CRotateDlg.h"
#include "commands/CRotateOutlineCommands.h"
#include "platform/classlib/CWinApp.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandFixture.h"
#include "tests/support/ModalStep.h"

namespace {

// An application whose settings live in a throw-away registry key.
class SettingsApp : public CWinApp
{
public:
    // Profile reads and writes of this application go below this key. The destructor deletes the
    // whole tree, so an angle stored by one test is not offered in the next.
    SettingsApp() : CWinApp(L"RotateProbe") { SetRegistryKey(L"PantelloRotateTest"); }
    ~SettingsApp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloRotateTest"); }
};

// Runs a dialog for real; the step works it and then it ends with `ending`.
INT_PTR RunStepping(CDialog& dialog, const std::function<void(CDialog&)>& step, INT_PTR ending)
{
    // Stays -1 until DoModal returns, which is also the value DoModal gives when the dialog cannot
    // be created.
    INT_PTR answer = -1;
    RunWithModalStep([&] { answer = dialog.DoModal(); },
                     [&] {
                         step(dialog);
                         // OK is sent as a command so that the dialog's own handling runs and
                         // reads the controls back into its members. Another ending closes the
                         // dialog directly and skips that.
                         if (ending == IDOK)
                             dialog.SendMessage(WM_COMMAND, IDOK, 0);
                         else
                             dialog.EndDialog(static_cast<int>(ending));
                     });
    return answer;
}

class RotateOutlineTest : public CanvasCommandFixture
{
protected:
    // The seam outlives the fixture, while the functions put into it refer to the fixture or to
    // locals of a test. Left in place, it would be called with references to objects that are
    // gone.
    void TearDown() override { CRotateOutlineCommands::s_dialogSeam = nullptr; }

    // The rotate dialog answered with an angle; what it was offered is kept.
    void AnswerRotate(int angle, INT_PTR answer)
    {
        // Angle and answer are captured by copy, because this function has returned long before
        // the command opens the dialog.
        CRotateOutlineCommands::s_dialogSeam = [=, this](CDialog& dialog) {
            // The seam is handed the base class. The cast is valid for the rotate command, so
            // another handler must be set before an outline command is sent.
            auto& rotate = static_cast<CRotateDlg&>(dialog);
            // The offered values have to be noted before the next lines overwrite the angle.
            offeredAngle = rotate.m_angle;
            offeredLayerCheck = rotate.m_layerCheckEnabled;
            rotate.m_angle = angle;
            return answer;
        };
    }
    int Stored() { return static_cast<int>(app.GetProfileInt(L"Settings", L"Angle", -1)); }

    SettingsApp app;
    // -1 means that no dialog was offered; the layer flag is otherwise 0 or 1.
    int offeredAngle = -1;
    int offeredLayerCheck = -1;
};

} // namespace

TEST_F(RotateOutlineTest, RotateReducesTheAngleKeepingItsSignAndStoresIt)
{
    // Full turns are dropped and the sign is kept: 405 - 360 = 45 and -450 + 360 = -90. The
    // cancelled row turns nothing, leaves the stored 7 alone and adds no snapshot.
    const struct
    {
        int typed;
        INT_PTR answer;
        int turned;
        int stored;
        int snapshots;
    } cases[] = {
        {405, IDOK, 45, 45, 2},
        {-450, IDOK, -90, -90, 2},
        {30, IDCANCEL, 0, 7, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Reset();
        // A known stored angle, which the dialog must offer as its starting value.
        app.WriteProfileInt(L"Settings", L"Angle", 7);
        CDrawObject* object = AddRectangle(CRect(20, 20, 80, 50));
        // The twin is turned directly by the expected angle and serves as the reference, so the
        // test needs no coordinates of its own for a rotated box.
        CDrawObject* twin = AddRectangle(CRect(20, 20, 80, 50));
        twin->Rotate(c.turned);
        view.SetSelection(object);
        AnswerRotate(c.typed, c.answer);
        Command(ID_OBJECT_ROTATE_DIALOG);
        EXPECT_EQ(7, offeredAngle);
        EXPECT_EQ(twin->RotationAngle, object->RotationAngle);
        EXPECT_EQ(twin->GetOuterRect(), object->GetOuterRect());
        EXPECT_EQ(c.stored, Stored());
        EXPECT_EQ(c.snapshots, Snapshots());
    }
    // The % operator truncates toward zero, so -450 % 360 is -90 and not 270.
    EXPECT_EQ(-450 % 360, CRotateOutlineCommands::ReduceAngle(-450));
}

TEST_F(RotateOutlineTest, RotateOffersTheLayerCheckOnlyForADrawnObjectWithAPicture)
{
    CDrawObject* plain = AddRectangle(CRect(20, 20, 80, 50));
    CDrawObject* layered = AddRectangle(CRect(100, 20, 160, 50));
    // A picture inside a drawn rectangle is what makes the layer check apply. The bitmap object
    // has a picture too, but there it is the object itself.
    layered->Image.Create(4, 4);
    CDrawObject* bitmap = AddBitmap(CPoint(200, 20), 6, 6, 0xFF102030);
    const struct
    {
        const char* name;
        CDrawObject* active;
        int enabled;
    } cases[] = {{"plain", plain, 0},
                 {"bitmap layer", layered, 1},
                 {"bitmap object", bitmap, 0},
                 {"multi-selection", nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null entry stands for the multi-selection. It contains the layered rectangle, and
        // still the check must be off.
        if (c.active != nullptr)
            view.SetSelection(c.active);
        else
            Select({plain, layered});
        // Cancelling leaves the objects as they are for the next row, while the offered flag has
        // been noted already.
        AnswerRotate(0, IDCANCEL);
        Command(ID_OBJECT_ROTATE_DIALOG);
        EXPECT_EQ(c.enabled, offeredLayerCheck);
    }
    // Nothing selected: no dialog.
    view.SetSelection(nullptr);
    // Set back to -1, since the seam is still installed and would overwrite it if a dialog came
    // up.
    offeredLayerCheck = -1;
    Command(ID_OBJECT_ROTATE_DIALOG);
    EXPECT_EQ(-1, offeredLayerCheck);
}

TEST_F(RotateOutlineTest, RotatingAMultiSelectionBy180TurnsItAboutItsCommonCentre)
{
    CDrawObject* left = AddRectangle(CRect(20, 20, 60, 60));
    CDrawObject* right = AddRectangle(CRect(100, 40, 140, 80));
    const CRect leftBefore = left->GetOuterRect();
    const CRect rightBefore = right->GetOuterRect();
    Select({left, right});
    AnswerRotate(180, IDOK);
    Command(ID_OBJECT_ROTATE_DIALOG);
    // The extent 20..140 x 20..80 turned about (80, 50): each lands where the other was, mirrored.
    EXPECT_NEAR(rightBefore.left, left->GetOuterRect().left, 1);
    // About the centre a height y becomes 100 - y, so the left box's bottom edge at 60 becomes its
    // top at 40, which is 20 lower than before. One pixel of tolerance covers rounding.
    EXPECT_NEAR(leftBefore.top + 20, left->GetOuterRect().top, 1);
    EXPECT_NEAR(leftBefore.left, right->GetOuterRect().left, 1);
    // In the same way the right box's bottom at 80 becomes its top at 20, down from 40.
    EXPECT_NEAR(rightBefore.top - 20, right->GetOuterRect().top, 1);
    EXPECT_EQ(180, Stored());
    // Two objects turn, but the command takes one checkpoint for both.
    EXPECT_EQ(2, Snapshots());
}

TEST_F(RotateOutlineTest, RotateDialogPresetButtonsShowTheirAngleAtOnce)
{
    CRotateDlg dialog(&view);
    dialog.m_angle = 12;
    dialog.m_layerCheckEnabled = 0;
    // Starts as the opposite of what is expected, so a step that never ran would fail the check.
    BOOL layerEnabled = TRUE;
    int shown = 0;
    const INT_PTR answer = RunStepping(
        dialog,
        [&](CDialog& d) {
            layerEnabled = d.GetDlgItem(CRotateDlg::kIdRotateLayer)->IsWindowEnabled();
            // SendMessage returns after the click has been handled, so the edit field can be read
            // on the next line.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ROTATE_MINUS_135, BN_CLICKED), 0);
            // TRUE asks for a signed number, without which -135 could not be read.
            shown = static_cast<int>(d.GetDlgItemInt(CRotateDlg::kIdAngle, nullptr, TRUE));
        },
        IDOK);
    EXPECT_EQ(IDOK, answer);
    EXPECT_FALSE(layerEnabled);
    EXPECT_EQ(-135, shown);
    // OK has carried the preset into the member, replacing the 12 the dialog started with.
    EXPECT_EQ(-135, dialog.m_angle);

    const struct
    {
        UINT id;
        int angle;
    } presets[] = {{IDC_ROTATE_PLUS_90, 90},   {IDC_ROTATE_MINUS_90, -90},  {IDC_ROTATE_PLUS_45, 45},
                   {IDC_ROTATE_MINUS_45, -45}, {IDC_ROTATE_PLUS_135, 135},  {IDC_ROTATE_MINUS_135, -135},
                   {IDC_ROTATE_PLUS_180, 180}, {IDC_ROTATE_MINUS_180, -180}};
    for (const auto& p : presets) {
        int angle = 0;
        EXPECT_TRUE(CRotateDlg::PresetAngle(p.id, angle));
        EXPECT_EQ(p.angle, angle) << p.id;
    }
    int angle = 5;
    // An id that belongs to no preset returns false and leaves the caller's angle untouched, hence
    // the 5 below.
    EXPECT_FALSE(CRotateDlg::PresetAngle(1084, angle));
    EXPECT_EQ(5, angle);
}

TEST_F(RotateOutlineTest, OutlineStartsFromTheFirstPickedObjectAndAppliesToAll)
{
    CDrawObject* back = AddRectangle(CRect(20, 20, 60, 60));
    CDrawObject* front = AddRectangle(CRect(100, 20, 140, 60));
    // The two objects differ in colour, style and width, so the offered values tell which of them
    // they were taken from.
    back->OutlineColor1 = RGB(1, 2, 3), back->OutlineType = 1, back->OutlineWidth = 5;
    front->OutlineColor1 = RGB(9, 8, 7), front->OutlineType = 3, front->OutlineWidth = 40;
    COLORREF offeredColor = 0;
    int offeredStyle = -1, offeredWidth = -1;
    // Captured by reference, so one handler serves both runs: it cancels now and accepts once this
    // is set to IDOK.
    INT_PTR answer = IDCANCEL;
    CRotateOutlineCommands::s_dialogSeam = [&](CDialog& dialog) {
        auto& outline = static_cast<COutlineProperties&>(dialog);
        offeredColor = outline.m_color, offeredStyle = outline.m_style, offeredWidth = outline.m_width;
        // The new values are written even when the answer is Cancel, so the unchanged colour below
        // shows that the command discards them.
        outline.m_color = RGB(200, 0, 0), outline.m_style = 2, outline.m_width = 60;
        return answer;
    };
    // Picked front first, though it lies above the other.
    Select({front, back});
    Command(ID_OBJECT_CHANGE_OUTLINE);
    EXPECT_EQ(RGB(9, 8, 7), offeredColor);
    EXPECT_EQ(3, offeredStyle);
    EXPECT_EQ(40, offeredWidth);
    EXPECT_EQ(RGB(1, 2, 3), back->OutlineColor1);
    EXPECT_EQ(1, Snapshots());

    answer = IDOK;
    Command(ID_OBJECT_CHANGE_OUTLINE);
    for (CDrawObject* object : {back, front}) {
        EXPECT_EQ(RGB(200, 0, 0), object->OutlineColor1);
        EXPECT_EQ(2, object->OutlineType);
        EXPECT_EQ(60, object->OutlineWidth);
    }
    // One checkpoint covers the change to both objects.
    EXPECT_EQ(2, Snapshots());

    // Nothing selected: no dialog.
    view.SetSelection(nullptr);
    offeredWidth = -1;
    Command(ID_OBJECT_CHANGE_OUTLINE);
    EXPECT_EQ(-1, offeredWidth);
}

TEST_F(RotateOutlineTest, OutlineDialogShowsItsValuesAndReadsTheSliderOnOk)
{
    COutlineProperties dialog(&view);
    dialog.m_color = RGB(10, 20, 30);
    dialog.m_style = 3;
    dialog.m_width = 20;
    // None of the expected results is -1, so a value the step failed to read cannot pass.
    int items = 0, selected = -1, low = -1, high = -1, position = -1;
    COLORREF shown = 0;
    const INT_PTR answer = RunStepping(
        dialog,
        [&](CDialog& d) {
            auto& outline = static_cast<COutlineProperties&>(d);
            CWnd* list = d.GetDlgItem(COutlineProperties::kIdStyle);
            items = static_cast<int>(list->SendMessage(CB_GETCOUNT));
            selected = static_cast<int>(list->SendMessage(CB_GETCURSEL));
            // Range and position are read before the step moves the slider to 77.
            low = outline.m_slider.m_nMin, high = outline.m_slider.m_nMax, position = outline.m_slider.GetValue();
            shown = outline.m_picker.GetColor();
            // A new colour from the picker reaches the values at once.
            outline.m_picker.SetColor(RGB(0, 128, 255));
            // The notification is sent by hand after SetColor, naming the picker as its sender, so
            // the dialog's handler takes over the new colour.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(COutlineProperties::kIdColor, COutlineProperties::kColorChanged),
                          reinterpret_cast<LPARAM>(outline.m_picker.m_hWnd));
            // CB_SETCURSEL sends no change notification, so the dialog has to read index 4 from
            // the list itself when OK is pressed.
            list->SendMessage(CB_SETCURSEL, 4);
            outline.m_slider.SetValue(77);
        },
        IDOK);
    EXPECT_EQ(IDOK, answer);
    // Five entries make 4 the last valid index, which the step selects.
    EXPECT_EQ(5, items);
    EXPECT_EQ(3, selected);
    EXPECT_EQ(0, low);
    EXPECT_EQ(100, high);
    EXPECT_EQ(20, position);
    EXPECT_EQ(RGB(10, 20, 30), shown);
    EXPECT_EQ(RGB(0, 128, 255), dialog.m_color);
    EXPECT_EQ(4, dialog.m_style);
    EXPECT_EQ(77, dialog.m_width);
}
