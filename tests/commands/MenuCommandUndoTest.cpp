/*
 * Sends menu commands to the view and judges them by the serialized project before and after, the
 * number of undo snapshots and the modified flag. The table kRows ties a command id to a scene, an
 * optional preparation and an expected outcome; one test walks the menu resource and looks its ids
 * up there, the other walks the table and runs the asking rows with `cancel` set. The prompt, fake
 * hosts and dialog seams of the fixture share that flag and count their questions. OpenScene has
 * to run before a command is measured, since it builds the picture and makes it the start of the
 * undo history.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "commands/CBlueprintCommands.h"
#include "commands/CBluePrintDlg.h"
#include "commands/CBooleanCommands.h"
#include "commands/CColorCommands.h"
#include "commands/CColorTraceCommands.h"
#include "commands/COutlineProperties.h"
#include "commands/CRotateDlg.h"
#include "commands/CRotateOutlineCommands.h"
#include "commands/CShiftColor.h"
#include "commands/CTranspAdjDlg.h"
#include "core/CAppServices.h"
#include "core/CUserPrompt.h"
#include "geometry/CIncreasePolynomeDlg.h"
#include "geometry/CNumColorsDlg.h"
#include "objects/CGroup.h"
#include "platform/classlib/CColorDialog.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandFixture.h"
#include "tests/commands/FakeBitmapEffectsHost.h"
#include "tests/document/FakeImageLoaderHost.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/support/MemoryArchive.h"
#include "tests/view/CommandUITestSupport.h"
#include "tests/view/FakeSignatureHost.h"

// Every command of the Object, Polynome and Bitmap menus (the Bitmap menu
// holds the Effects), read from the menu resource itself, run from a saved project
// with a selection it works on: a command that changes the project marks it
// changed and leaves exactly one undo step, which Undo takes back and Redo
// brings again; one that changes nothing, or that the user cancels, leaves
// the project unchanged and unmarked, with no step.

namespace {

using Bytes = std::vector<BYTE>;

// What a command does from a saved project.
enum class Outcome {
    Changes, // marks the project changed and leaves one undo step
    ProjectOnly, // changes what the project keeps beside its objects (the sketch), which undo does not hold
    Unchanged, // leaves the project as it was
    // Both tests skip these rows, but the row still has to exist, or the menu walk reports the
    // command as missing.
    NotHere, // cannot run in this process (the reason is given)
};

// The objects a command finds when it starts; the first is the active one.
enum class Scene {
    Photo, // a picture with colours, alpha and a white corner, selected
    Shape, // a filled rectangle, selected
    Text, // a text, selected
    Combined, // a path of two combined rectangles, selected
    Pair, // the picture with a rectangle over it, both picked
    Shapes, // two overlapping rectangles, both picked
    Stack, // three rectangles, the lowest and the highest picked
    Group, // two rectangles grouped with Ctrl+G, the group picked
    Package, // an animation group of a rectangle, selected
    Sketch, // the picture selected, with a blueprint sketch under the drawing
};

// Rows are aggregate-initialised, so the order of the fields is the order of the values in kRows.
// Values left out at the end take the defaults below, while a row that wants a note has to spell
// out the fields before it: hence the runs of "false, nullptr, nullptr, IDOK".
struct Row
{
    UINT id;
    Scene scene;
    Outcome outcome;
    // What the command asks (a dialog, a host or a question): asked again with Cancel.
    bool asks = false;
    // A change to the scene's active object that the command needs.
    void (*prepare)(CDrawObject& active) = nullptr;
    // The caption of the real dialog it shows and the button that says OK with a change.
    const wchar_t* dialog = nullptr;
    // Pressed only when `dialog` is set and `cancel` is false. ID_OBJECT_RELOAD_ANIMATION_GROUP
    // needs it to press IDC_RELOAD_ORIGINAL_SIZE, as its preparation doubles the width of the
    // object first.
    int okButton = IDOK;
    // Shown in the failure trace of the menu walk. For a NotHere row it serves the reader alone,
    // since the walk skips such rows before it makes the trace.
    const char* note = "";
};

// Each command's set-up. A command missing here fails the test: a new item
// of these menus gets a row.
const Row kRows[] = {
    // ---- Object
    {ID_EDIT_COPY, Scene::Shape, Outcome::Unchanged},
    {ID_EDIT_PASTE, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_PASTE_INSIDE, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_PASTE_ATTRIBUTES, Scene::Text, Outcome::Changes},
    {ID_OBJECT_DUPLICATE, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_DELETE, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_BRING_TO_FRONT, Scene::Stack, Outcome::Changes},
    {ID_OBJECT_BRING_FORWARD, Scene::Stack, Outcome::Changes},
    {ID_OBJECT_SEND_BACKWARD, Scene::Shape, Outcome::Unchanged, false, nullptr, nullptr, IDOK,
     "the only object: nothing to send behind"},
    {ID_OBJECT_SEND_TO_BACK, Scene::Stack, Outcome::Changes},
    {ID_OBJECT_CENTER_ON_PAGE, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_FLIP_HORIZONTAL, Scene::Photo, Outcome::Changes},
    {ID_OBJECT_FLIP_VERTICAL, Scene::Shapes, Outcome::Changes},
    {ID_OBJECT_ROTATE_LEFT, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_ROTATE_RIGHT, Scene::Shapes, Outcome::Changes},
    {ID_OBJECT_NUDGE_LEFT, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_NUDGE_RIGHT, Scene::Shapes, Outcome::Changes},
    {ID_OBJECT_NUDGE_TOP, Scene::Photo, Outcome::Changes},
    {ID_OBJECT_NUDGE_BOTTOM, Scene::Text, Outcome::Changes},
    {ID_OBJECT_ROTATE_DIALOG, Scene::Shape, Outcome::Changes, true},
    {ID_OBJECT_SET_ANCHOR, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_MOVE_TO_ANCHOR, Scene::Shape, Outcome::Changes, false,
     [](CDrawObject& o) {
         // The anchor is stored before the box is shifted by 30 and 20, so the object stands away
         // from its anchor and moving it back is a real change. In the other order the command
         // would have nothing to do.
         o.StoreAnchor();
         o.Box.OffsetInt(30, 20);
     }},
    {ID_OBJECT_CLEAR_ANCHOR, Scene::Shape, Outcome::Changes, false, [](CDrawObject& o) { o.StoreAnchor(); }},
    {ID_OBJECT_GROUP, Scene::Shapes, Outcome::Changes},
    {ID_OBJECT_LOCK, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_CREATE_ANIMATION_GROUP, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_UNPACK_ANIMATION_GROUP, Scene::Package, Outcome::Changes},
    {ID_OBJECT_RELOAD_ANIMATION_GROUP, Scene::Package, Outcome::Changes, true,
     [](CDrawObject& o) { o.SetSize(o.GetOuterRect().Width() * 2, o.GetOuterRect().Height()); }, L"Reload from Package",
     IDC_RELOAD_ORIGINAL_SIZE},
    {ID_OBJECT_EDIT_INSIDE, Scene::Package, Outcome::NotHere, false, nullptr, nullptr, IDOK,
     "opens the package editor, a document of the application's template"},
    {ID_OBJECT_CLONE_PACKAGE, Scene::Package, Outcome::Changes},
    {ID_OBJECT_COMPACT_PACKAGE, Scene::Package, Outcome::Changes, true},
    {ID_OBJECT_UNGROUP, Scene::Group, Outcome::Changes},
    {ID_OBJECT_UNION, Scene::Shapes, Outcome::Changes},
    {ID_OBJECT_INTERSECT, Scene::Shapes, Outcome::Changes},
    {ID_OBJECT_SUBTRACT, Scene::Shapes, Outcome::Changes},
    {ID_OBJECT_XOR, Scene::Shapes, Outcome::Changes},
    {ID_OBJECT_COMBINE_SIMPLIFY, Scene::Shapes, Outcome::Changes},
    {ID_OBJECT_SIMPLIFY, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_UNCOMBINE, Scene::Combined, Outcome::Changes},
    {ID_OBJECT_CONVERT_BITMAP, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_CONVERT_POLYNOME, Scene::Text, Outcome::Changes},
    {ID_OBJECT_CONVERT_ENVELOPE, Scene::Shape, Outcome::Changes},
    {ID_LENS_MAGNIFIER, Scene::Shape, Outcome::Changes},
    {ID_LENS_CONCAVE, Scene::Shape, Outcome::Changes},
    {ID_LENS_UPSIDE_DOWN, Scene::Shape, Outcome::Changes},
    {ID_LENS_RIPPLE, Scene::Shape, Outcome::Changes},
    {ID_LENS_FISH_EYE, Scene::Shape, Outcome::Changes},
    {ID_LENS_SPHERE, Scene::Shape, Outcome::Changes},
    {ID_LENS_THICK_BORDER, Scene::Shape, Outcome::Changes},
    {ID_LENS_THICK_CENTER, Scene::Shape, Outcome::Changes},
    {ID_LENS_DEFOCUS, Scene::Shape, Outcome::Changes},
    {ID_LENS_FLARE, Scene::Shape, Outcome::Changes},
    {ID_LENS_RAYS, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_ANTIALIAS_HARD, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_ANTIALIAS, Scene::Shape, Outcome::Changes, false, [](CDrawObject& o) { o.SetAntiAlias(6); }},
    {ID_OBJECT_ANTIALIAS_SUPER, Scene::Shape, Outcome::Changes, false, [](CDrawObject& o) { o.SetAntiAlias(1); }},
    {ID_OBJECT_ANTIALIAS_EXTREME, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_RESET_BITMAP_ANGLE, Scene::Photo, Outcome::Changes, false, [](CDrawObject& o) { o.BitmapAngle = 30; }},
    {ID_OBJECT_RESET_TRANSFORM, Scene::Photo, Outcome::Changes, false,
     [](CDrawObject& o) { o.SetSize(o.GetOuterRect().Width() / 2, o.GetOuterRect().Height()); }},
    {ID_OBJECT_RESET_CROP, Scene::Photo, Outcome::Changes, false, [](CDrawObject& o) { o.CropRect[0] = 0.25; }},
    {ID_OBJECT_CROP_PERMANENT, Scene::Photo, Outcome::Changes, false, [](CDrawObject& o) { o.CropRect[0] = 0.25; }},
    {ID_OBJECT_TEXT_ON_PATH, Scene::Shapes, Outcome::Changes, true, nullptr, L"Fit Object to Path", IDOK},
    {ID_OBJECT_CHANGE_OUTLINE, Scene::Shape, Outcome::Changes, true},
    {ID_OBJECT_DRAW_SIGNATURE, Scene::Shape, Outcome::Changes, true},
    {ID_OBJECT_LIQUIFY, Scene::Shape, Outcome::Unchanged, false, nullptr, nullptr, IDOK,
     "opens the Liquid Shape panel; its Apply is the change"},
    {ID_OBJECT_EDIT_TRANSPARENCY, Scene::Shape, Outcome::Unchanged, false,
     [](CDrawObject& o) { o.sTextureName = L"Linear.tmb"; }, nullptr, IDOK, "starts the gradient handles"},
    {ID_OBJECT_REMOVE_PAINT_LAYER, Scene::Shape, Outcome::Changes, false,
     [](CDrawObject& o) {
         // Makes a paint layer for the command to remove: a 16 x 16 picture of one opaque colour,
         // BitmapWidth and BitmapHeight set to the same size, and the flag raised.
         o.Image.Create(16, 16);
         o.Image.FillColor(0xFF336699);
         o.BitmapWidth = 16;
         o.BitmapHeight = 16;
         o.PaintLayerOn = 1;
     }},
    {ID_OBJECT_RANDOM_TEXTURE, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_CHANGE_COLOR, Scene::Shapes, Outcome::Changes, true},
    {ID_OBJECT_SHIFT_GROUP_COLOR, Scene::Shapes, Outcome::Changes, true},
    {ID_OBJECT_ADJUST_TRANSPARENCY, Scene::Shape, Outcome::Changes, true},
    {ID_OBJECT_COLOR_CORRECTION, Scene::Photo, Outcome::Changes, true},
    {ID_OBJECT_ADD_SWATCH, Scene::Shape, Outcome::Changes, true},
    {ID_OBJECT_ADD_TO_LIBRARY, Scene::Shape, Outcome::Unchanged, false, nullptr, nullptr, IDOK,
     "writes to the object library, not the project"},
    {ID_OBJECT_ADVANCED_PROPERTIES, Scene::Shape, Outcome::Unchanged, true, nullptr, L"Advanced Properties", IDOK,
     "OK with the grid as it came"},
    {ID_OBJECT_FBF_PROPERTIES, Scene::Shape, Outcome::NotHere, false, nullptr, nullptr, IDOK,
     "a frame-by-frame object's command, answered by the animation export's commands"},
    {ID_BLUEPRINT_LOAD, Scene::Shape, Outcome::ProjectOnly, true},
    {ID_BLUEPRINT_USE_BITMAP, Scene::Photo, Outcome::ProjectOnly},
    {ID_BLUEPRINT_CENTER, Scene::Sketch, Outcome::ProjectOnly},
    {ID_BLUEPRINT_POSITION, Scene::Sketch, Outcome::ProjectOnly, true},
    {ID_BLUEPRINT_ONION_SKIN, Scene::Sketch, Outcome::Unchanged, false, nullptr, nullptr, IDOK,
     "how the view shows the sketch"},
    {ID_BLUEPRINT_SHOW, Scene::Sketch, Outcome::ProjectOnly},
    {ID_BLUEPRINT_REMOVE, Scene::Sketch, Outcome::ProjectOnly},
    {ID_BLUEPRINT_TO_OBJECT, Scene::Sketch, Outcome::Changes},
    {ID_BLUEPRINT_RESIZE_CANVAS, Scene::Sketch, Outcome::ProjectOnly},
    // ---- Polynome
    {ID_POLY_BREAK_APART, Scene::Combined, Outcome::Changes, true},
    {ID_POLY_BREAK_PATH, Scene::Shape, Outcome::Changes},
    {ID_POLY_CLOSE_PATH, Scene::Shape, Outcome::Changes, false, [](CDrawObject& o) { o.Outline.m_closed = 0; }},
    {ID_POLY_CUT_WITH_TOP, Scene::Shapes, Outcome::Changes},
    {ID_POLY_INCREASE_COUNT, Scene::Shape, Outcome::Changes, true},
    {ID_POLY_INFLATE, Scene::Shape, Outcome::Changes},
    {ID_POLY_SHRINK, Scene::Shape, Outcome::Changes},
    {ID_OBJECT_SHAPE_KIVRANA, Scene::Shape, Outcome::Changes, true},
    // ---- Bitmap
    {ID_BITMAP_ENHANCE_PHOTO, Scene::Photo, Outcome::Changes},
    {ID_BITMAP_AUTO_LEVEL, Scene::Photo, Outcome::Changes},
    {ID_BITMAP_BRIGHTNESS, Scene::Photo, Outcome::Changes, true},
    {ID_BITMAP_HUE_SATURATION, Scene::Photo, Outcome::Changes, true},
    {ID_BITMAP_LEVELS, Scene::Photo, Outcome::Changes, true},
    {ID_BITMAP_INVERT_ALPHA, Scene::Photo, Outcome::Changes},
    {ID_BITMAP_REDUCE_COLORS, Scene::Photo, Outcome::Changes, true},
    {ID_BITMAP_POP_ART, Scene::Photo, Outcome::Changes},
    {ID_BITMAP_GAUSSIAN_BLUR, Scene::Photo, Outcome::Changes, true},
    {ID_BITMAP_GAUSSIAN_SHARPEN, Scene::Photo, Outcome::Changes, true},
    {ID_BITMAP_OIL_PAINTING, Scene::Photo, Outcome::Changes},
    {ID_BITMAP_SOFT_BLUR, Scene::Photo, Outcome::Changes},
    {ID_BITMAP_SIMPLE_SHARPEN, Scene::Photo, Outcome::Changes},
    {ID_BITMAP_SHARPEN_MORE, Scene::Photo, Outcome::Changes},
    {ID_TOOL_PICK_TRANSPARENT, Scene::Photo, Outcome::Unchanged, false, nullptr, nullptr, IDOK,
     "starts the picking tool; its click is the change"},
    {ID_BITMAP_FROM_INTENSITY, Scene::Photo, Outcome::Changes},
    {ID_BITMAP_WHITE_TRANSPARENCY, Scene::Photo, Outcome::Changes},
    {ID_BITMAP_MASK_FROM_TOP, Scene::Pair, Outcome::Changes},
    {ID_BITMAP_MASK_FROM_TOP_INVERTED, Scene::Pair, Outcome::Changes},
    {ID_BITMAP_DESATURATE, Scene::Photo, Outcome::Changes},
    {ID_BITMAP_INVERT_COLORS, Scene::Photo, Outcome::Changes},
    {ID_BITMAP_TWEAK, Scene::Photo, Outcome::NotHere, false, nullptr, nullptr, IDOK,
     "the Bitmap Color Tweak dialog belongs to the application object"},
    {ID_BITMAP_KIVRANA, Scene::Photo, Outcome::Changes, true},
    {ID_BITMAP_TRACE_SHAPE, Scene::Photo, Outcome::Changes, true},
    {ID_BITMAP_COLOR_TRACE, Scene::Photo, Outcome::Changes, true},
    {ID_BITMAP_SEPARATE_COLORS, Scene::Photo, Outcome::Changes, true},
    {ID_BITMAP_FROM_OBJECTS, Scene::Shapes, Outcome::Changes},
};

// Returns the first row with the id, or null, which the menu walk reports as a failure. An id
// listed twice would have its second row used by the cancelling test alone, as that one walks the
// table directly.
const Row* FindRow(UINT id)
{
    for (const Row& row : kRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The id alone decides which row applies; the text, with its ampersand, is kept for failure
// messages.
struct MenuCommand
{
    UINT id;
    std::string text;
};

// The commands of a menu and its submenus, in menu order, each once.
void CollectCommands(HMENU menu, std::vector<MenuCommand>& commands)
{
    // GetMenuItemCount returns -1 for a handle that is no menu, so the loop then does not run and
    // nothing is added.
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        // Popups have to be handled before the id is read, because GetMenuItemID has no command id
        // for an item that opens a submenu and returns -1.
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            CollectCommands(sub, commands);
            continue;
        }
        const UINT id = ::GetMenuItemID(menu, i);
        // Separators report the id 0. An id already in the list is passed over too, so a command
        // that stands in several menus runs once, under the text of its first place.
        if (id == 0 || id == static_cast<UINT>(-1) ||
            std::any_of(commands.begin(), commands.end(), [id](const MenuCommand& c) { return c.id == id; }))
            continue;
        // Holds at most 127 characters and the terminator; a longer text is cut, which affects
        // only the messages.
        char text[128] = {};
        ::GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
        commands.push_back({id, text});
    }
}

// The commands of the main menu bar's popups of these names.
std::vector<MenuCommand> MenuCommands(std::initializer_list<const wchar_t*> names)
{
    std::vector<MenuCommand> commands;
    // A menu loaded this way and not attached to a window has to be destroyed by its loader, which
    // happens below once the ids and texts have been copied out. If loading fails the list comes
    // back empty, and the size check in the test catches that.
    HMENU bar = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    if (bar == nullptr)
        return commands;
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
        // The caption is compared whole and with its ampersand, so the names must be spelled as in
        // the resource, such as "&Object". Matching popups are added in the order of the bar, not
        // of `names`.
        wchar_t text[64] = {};
        ::GetMenuStringW(bar, i, text, 64, MF_BYPOSITION);
        for (const wchar_t* name : names)
            if (std::wstring(text) == name)
                CollectCommands(::GetSubMenu(bar, i), commands);
    }
    ::DestroyMenu(bar);
    return commands;
}

// Yes or OK to every question, or No or Cancel.
class AnsweringPrompt : public CUserPrompt
{
public:
    // Keeps a reference to the flag and not its value, so a test can change `cancel` after the
    // prompt is installed and the next question already follows it. The flag has to outlive the
    // prompt.
    explicit AnsweringPrompt(const bool& cancel) : m_cancel(cancel) {}
    int ShowMessage(const CString&, UINT type) override
    {
        // Counted for both answers: the cancelling test uses the count to prove that a command
        // asked something.
        ++asked;
        // MB_TYPEMASK keeps the button set and drops the icon and default-button bits. For example
        // MB_YESNO | MB_ICONQUESTION is 0x24, and masked with 0x0F it is 4, MB_YESNO.
        switch (type & MB_TYPEMASK) {
        case MB_YESNO:
            return m_cancel ? IDNO : IDYES;
        case MB_YESNOCANCEL:
            return m_cancel ? IDCANCEL : IDYES;
        // Takes in MB_OK and MB_OKCANCEL. While `cancel` is set, even a box with a lone OK button
        // is answered with IDCANCEL.
        default:
            return m_cancel ? IDCANCEL : IDOK;
        }
    }
    int asked = 0;

private:
    const bool& m_cancel;
};

// Holds the steps both tests share: building a scene, opening it as a saved project, running a row
// and comparing. SetUp replaces process-wide state (the prompt, two CAppServices values, the
// static dialog seams) and TearDown has to undo each of these, or later tests in the same process
// would run with them.
class MenuCommandUndo : public CanvasCommandFixture
{
protected:
    void SetUp() override
    {
        CanvasCommandFixture::SetUp();
        // Install hands back the prompt that was active, which is kept so that TearDown can put it
        // back.
        m_previousPrompt = CUserPrompt::Install(&prompt);
        m_storedPreview = CAppServices::m_bStorePreview;
        // Keeps the preview out of the stored bytes, so that Project() compares the project's own
        // content.
        CAppServices::m_bStorePreview = 0;
        m_storedFormat = CAppServices::m_nClipFormatObjects;
        // Has to be set before a row copies or pastes objects, since the paste rows fill the
        // clipboard with a real ID_EDIT_COPY. The value comes from the view and the earlier one
        // returns in TearDown.
        CAppServices::m_nClipFormatObjects = CZelkoraView::ObjectClipFormat();
        AnswerEveryDialog();
    }
    void TearDown() override
    {
        // `prompt` is a member and dies with the fixture, so the global pointer must stop
        // referring to it here.
        CUserPrompt::Install(m_previousPrompt);
        CAppServices::m_bStorePreview = m_storedPreview;
        CAppServices::m_nClipFormatObjects = m_storedFormat;
        // The seams are static while their lambdas capture the fixture's `this`. Left in place,
        // they would call into a destroyed fixture as soon as a later test opened one of these
        // dialogs.
        CColorTraceCommands::s_dialogSeam = nullptr;
        CColorCommands::s_colorDialogSeam = nullptr;
        CColorCommands::s_dialogSeam = nullptr;
        CColorCommands::s_swatchDialogSeam = nullptr;
        CRotateOutlineCommands::s_dialogSeam = nullptr;
        CBlueprintCommands::s_dialogSeam = nullptr;
        CBooleanCommands::s_increaseDialogSeam = nullptr;
        Reset();
    }

    // Every dialog and host of these commands says OK with a change, or Cancel (after previewing a change).
    void AnswerEveryDialog()
    {
        // Shared by the seams that answer with a dialog result. Each seam copies the lambda, yet
        // the copies reach `cancel` and `asked` through `this`, so they see the flag as it is when
        // the dialog opens. The seams fill in the dialog's fields before calling it, even for
        // Cancel, so a command that used them after a cancel would be noticed.
        const auto ok = [this] {
            ++asked;
            return static_cast<INT_PTR>(cancel ? IDCANCEL : IDOK);
        };
        // Inverts the first of the four bytes of each pixel, for example 20 becomes 235. No byte
        // equals its own inverse, so every pixel changes. The pixels are altered before the answer
        // is given: on Cancel the command has to bring the old ones back itself.
        effects.OnRunBitmapDialog = [this](auto, BYTE* pixels, BYTE*, int width, int height, CView*) {
            for (size_t i = 0; i < static_cast<size_t>(width) * height * 4; i += 4)
                pixels[i] = static_cast<BYTE>(255 - pixels[i]);
            return Answer();
        };
        // Rounds the second byte of each pixel down to a multiple of 64, so 30 becomes 0 and 154
        // becomes 128. It neither counts as a question nor looks at `cancel`, so the row that
        // reduces colours must be cancelled through something else it asks.
        effects.OnSegmentColors = [](BYTE* pixels, int width, int height, unsigned) {
            for (size_t i = 0; i < static_cast<size_t>(width) * height * 4; i += 4)
                pixels[i + 1] = static_cast<BYTE>(pixels[i + 1] / 64 * 64);
            return true;
        };
        // In shape mode the fourth byte, the alpha, is also cleared for the columns below width /
        // 2, so that a shape changes its form and not just its colours. At a width of 80 these are
        // columns 0 to 39.
        effects.OnRunEffectBrowser = [this](CWnd*, const BYTE* pixels, int width, int height, const CString&,
                                            bool shapeMode, std::vector<BYTE>& output) {
            // The input is const, so the change is made on a copy; assign also drops whatever
            // `output` held before.
            output.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
            for (size_t i = 0; i < output.size(); i += 4)
                output[i + 2] = static_cast<BYTE>(255 - output[i + 2]);
            // A shape loses its left half.
            if (shapeMode)
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width / 2; ++x)
                        output[(static_cast<size_t>(y) * width + x) * 4 + 3] = 0;
            return Answer();
        };
        // Changes nothing but the red factor: both pixel buffers and the other two factors stay as
        // the command passed them. The change can reach the object only if the command applies the
        // factor itself.
        effects.OnEditObjectColors = [this](CWnd*, BYTE*, BYTE*, int, int, CWnd*, double& red, double&, double&) {
            red = 0.5;
            return Answer();
        };
        // Sets the colour count and the four options explicitly, so the trace does not hang on the
        // values the dialog starts with.
        CColorTraceCommands::s_dialogSeam = [ok](CNumColorsDlg& dialog) {
            dialog.m_colors = 4;
            dialog.m_layerMode = 0;
            dialog.m_noiseFilter = 0;
            dialog.m_despeckle = 0;
            dialog.m_blackOnTop = 0;
            return ok();
        };
        CColorCommands::s_colorDialogSeam = [ok](CColorDialog& dialog) {
            dialog.SetCurrentColor(RGB(200, 100, 50));
            return ok();
        };
        // Several dialogs come through this one seam and are told apart by dynamic_cast. A dialog
        // of another type keeps its values and is simply answered.
        CColorCommands::s_dialogSeam = [ok](CDialog& dialog) {
            if (auto* shift = dynamic_cast<CShiftColor*>(&dialog)) {
                shift->m_from = RGB(0, 0, 0);
                shift->m_towards = RGB(255, 0, 0);
            } else if (auto* adjust = dynamic_cast<CTranspAdjDlg*>(&dialog)) {
                // Passes the position together with the end-of-scroll code, through the dialog's
                // own method instead of writing a field.
                adjust->ApplyPosition(200, SB_ENDSCROLL);
            }
            return ok();
        };
        // This seam reports a bool, so it uses Answer() and turns Done into true. The colour and
        // position are written even when the answer is Cancel.
        CColorCommands::s_swatchDialogSeam = [this](COLORREF& color, CPoint& screen) {
            color = RGB(10, 200, 30);
            screen = CPoint(0, 0);
            return Answer() == HostAnswer::Done;
        };
        CRotateOutlineCommands::s_dialogSeam = [ok](CDialog& dialog) {
            if (auto* rotate = dynamic_cast<CRotateDlg*>(&dialog))
                rotate->m_angle = 30;
            else if (auto* outline = dynamic_cast<COutlineProperties*>(&dialog)) {
                outline->m_color = RGB(250, 10, 10);
                outline->m_width = 7;
            }
            return ok();
        };
        // Written before the answer like the other dialog values, so a cancelled run has a changed
        // division count to ignore.
        CBooleanCommands::s_increaseDialogSeam = [ok](CIncreasePolynomeDlg& dialog) {
            dialog.m_divisions = 2;
            return ok();
        };
        // The cast is unchecked, so it relies on this seam receiving no dialog but CBluePrintDlg.
        // Adding 10 to the x the dialog came with gives a different position whatever that x was.
        CBlueprintCommands::s_dialogSeam = [ok](CDialog& dialog) {
            auto& position = static_cast<CBluePrintDlg&>(dialog);
            position.m_x += 10;
            return ok();
        };
        // Returns before touching `picture` on Cancel, so unlike the pixel handlers it leaves no
        // trial change for the command to take back.
        loader.OnLoadImageWithDialog = [this](CDIBSection& picture) {
            if (Answer() != HostAnswer::Done)
                return false;
            picture.Create(60, 40);
            picture.FillColor(0xFF808040);
            return true;
        };
        // The points are handed over before the answer, so after a Cancel the command has to drop
        // a filled signature and not merely an empty one.
        signatures.OnDrawSignature = [this](CWnd*, CSignatureHost::Signature& signature) {
            signature.points = {{0.25, 0.5, 6}, {0.5, 0.75, 2}, {0.75, 1.0, 2}};
            return Answer();
        };
    }

    // The picture: colours and alpha that vary, a white opaque corner.
    CDrawObject* AddPhoto()
    {
        CDrawObject* object = document.InsertNewObject();
        constexpr int W = 48;
        constexpr int H = 32;
        object->Image.Create(W, H);
        BYTE* p = object->Image.GetBits();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x, p += 4) {
                // The ramps stay within a byte at the last column and row: 20 + 47 * 3 = 161, 30 +
                // 31 * 4 = 154, 200 - 47 * 2 = 106 and 120 + 47 * 2 = 214. Nothing wraps, and a
                // changed step or size should keep it so. `p` runs on across the rows, which have
                // no padding at four bytes a pixel.
                const bool white = x < 8 && y < 8;
                p[0] = white ? 255 : static_cast<BYTE>(20 + x * 3);
                p[1] = white ? 255 : static_cast<BYTE>(30 + y * 4);
                p[2] = white ? 255 : static_cast<BYTE>(200 - x * 2);
                p[3] = white ? 255 : static_cast<BYTE>(120 + x * 2);
            }
        // Comes after the pixels are written, so the object is set up from the finished picture.
        object->InitAsBitmap(CPoint(60, 50));
        return object;
    }
    // Renders after the fill colour is set, so that what the object has drawn agrees with its
    // colour before a command or a save looks at it.
    CDrawObject* AddShape(const CRect& rect, COLORREF fill)
    {
        CDrawObject* object = AddRectangle(rect);
        object->SetFillColor(fill);
        object->Render(0, nullptr, 0);
        return object;
    }

    // Expects the empty picture that OpenScene prepares, and leaves the selection the command will
    // find. One object goes through SetSelection; several go through Select, which clears the
    // single selection and fills the multi-selection.
    void Build(Scene scene)
    {
        switch (scene) {
        case Scene::Photo:
            view.SetSelection(AddPhoto());
            break;
        case Scene::Shape:
            view.SetSelection(AddShape(CRect(100, 60, 180, 140), RGB(30, 120, 200)));
            break;
        case Scene::Text:
            view.SetSelection(AddText(CPoint(60, 60), L"Ab"));
            break;
        // Both rectangles are turned into polynomes before they are combined, and the second
        // object is removed only after the combine has used it. They lie 20 apart (x 180 to 200),
        // so the path has two separate parts for the uncombine and break-apart rows.
        case Scene::Combined: {
            CDrawObject* base = AddShape(CRect(100, 60, 180, 140), RGB(30, 120, 200));
            CDrawObject* other = AddShape(CRect(200, 60, 260, 140), RGB(30, 120, 200));
            base->ConvertBezierToPolynome(FALSE);
            other->ConvertBezierToPolynome(FALSE);
            base->CombineWith(other, 1);
            view.RemoveObject(other);
            base->Render(0, nullptr, 0);
            view.SetSelection(base);
            break;
        }
        // The rectangle is created second, which puts it over the picture, where the mask commands
        // look for the top object.
        case Scene::Pair: {
            CDrawObject* photo = AddPhoto();
            CDrawObject* shape = AddShape(CRect(70, 55, 90, 75), RGB(0, 0, 0));
            Select({photo, shape});
            break;
        }
        // The two share the square from 140, 100 to 180, 140 and each has an area outside it, so
        // union, intersection, subtraction and xor all have a different result to give.
        case Scene::Shapes: {
            CDrawObject* first = AddShape(CRect(100, 60, 180, 140), RGB(0, 0, 0));
            CDrawObject* second = AddShape(CRect(140, 100, 220, 180), RGB(200, 40, 40));
            Select({first, second});
            break;
        }
        // The middle rectangle stays unpicked on purpose. Raising the picked ones moves the lowest
        // past it and sending them back moves the highest under it; with all three picked their
        // order would have nothing to change against.
        case Scene::Stack: {
            CDrawObject* lowest = AddShape(CRect(100, 60, 180, 140), RGB(0, 0, 0));
            AddShape(CRect(120, 80, 200, 160), RGB(0, 200, 0));
            CDrawObject* highest = AddShape(CRect(140, 100, 220, 180), RGB(200, 40, 40));
            Select({lowest, highest});
            break;
        }
        // The old selection is cleared first, then the group is named in the view and its members
        // are picked, so that m_selectionGroup and the picked objects agree when the command
        // starts.
        case Scene::Group: {
            CDrawObject* first = AddShape(CRect(100, 60, 180, 140), RGB(0, 0, 0));
            CDrawObject* second = AddShape(CRect(140, 100, 220, 180), RGB(200, 40, 40));
            CDrawObjectList members;
            members.AddTail(first);
            members.AddTail(second);
            CGroup* group = document.GroupSelection(members);
            view.SetSelection(nullptr);
            view.m_selectionGroup = group;
            view.SelectGroupMembers(group);
            break;
        }
        case Scene::Package: {
            CDrawObject* shape = AddShape(CRect(100, 60, 180, 140), RGB(30, 120, 200));
            view.SetSelection(document.CreatePackage(shape, CDrawObjectList()));
            break;
        }
        // The sketch lives in fields of the document and not in its object list. Reset does not
        // clear it, which is why OpenScene does so for each scene.
        case Scene::Sketch:
            document.BitmapLayer.Create(60, 40);
            document.BitmapLayer.FillColor(0xFF204060);
            document.BitmapLayerVisible = 1;
            document.BitmapLayerX = 5;
            document.BitmapLayerY = 7;
            view.SetSelection(AddPhoto());
            break;
        }
    }

    // The project as it would be saved, without its preview.
    Bytes Project()
    {
        // Runs the document's own Serialize, so a difference in any stored field counts as a
        // change. The comparisons need two saves of an untouched project to give the same bytes.
        return StoreBytes([this](CArchive& ar) { document.Serialize(ar); });
    }

    // Builds the row's scene and opens it as a saved project: one snapshot,
    // nothing to undo, not changed.
    void OpenScene(const Row& row)
    {
        // Reset empties the objects and the undo list; the lines after it restore what it leaves
        // alone and an earlier row may have altered, such as the sketch, the canvas size that
        // ID_BLUEPRINT_RESIZE_CANVAS works on, and the tool that ID_TOOL_PICK_TRANSPARENT starts.
        Reset();
        document.BitmapLayer.MakeEmpty();
        document.BitmapLayerVisible = 0;
        document.CanvasWidth = 400;
        document.CanvasHeight = 300;
        // What a render with the timeline shown takes as its frame (the
        // package commands render the document).
        document.FrameRect.SetRect(0, 0, 400, 300);
        view.m_toolMode = ToolMode::Selector;
        if (row.id == ID_EDIT_PASTE || row.id == ID_OBJECT_PASTE_INSIDE || row.id == ID_OBJECT_PASTE_ATTRIBUTES) {
            // What the pastes find on the clipboard: a red rectangle with a thick outline.
            CDrawObject* copied = AddShape(CRect(20, 200, 70, 240), RGB(220, 0, 0));
            // The width and transparency give ID_OBJECT_PASTE_ATTRIBUTES more than the fill colour
            // to carry over.
            copied->OutlineWidth = 9;
            copied->TransparencyValue = 60;
            view.SetSelection(copied);
            // Fills the clipboard through the real copy command. The source is deselected and
            // removed afterwards, so the scene holds only what Build makes and the pasted object
            // is the only red one.
            Command(ID_EDIT_COPY);
            view.SetSelection(nullptr);
            view.RemoveObject(copied);
        }
        Build(row.scene);
        // Needs an active object and does nothing without one. The rows with a preparation
        // therefore use the scenes that select a single object: Shape, Photo and Package.
        if (row.prepare != nullptr && view.m_activeObject != nullptr) {
            row.prepare(*view.m_activeObject);
            // Draws the object again, so that its rendered state includes the prepared change
            // before the history starts.
            view.m_activeObject->Render(0, nullptr, 0);
        }
        // Its result is dropped; the side effect is what counts. It must come before
        // StartUndoHistory, or the first snapshot would hold the unfitted state and Undo would not
        // return to the bytes taken as `before`.
        Project(); // a save fits the pictures to their boxes
        document.ClearRedo();
        document.StartUndoHistory();
        // Comes last, because copying, adding and removing objects above can mark the document
        // changed.
        document.SetModifiedFlag(FALSE);
    }

    // Asks the view for the item's state by the CN_UPDATE_COMMAND_UI route that menus use, and
    // reads back what the handler recorded.
    bool Enabled(UINT id)
    {
        RecordingCmdUI ui;
        ui.m_nID = id;
        view.m_pendingGateOff = TRUE;
        view.OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr);
        return ui.answer.enabled != 0;
    }

    // The command as its menu item sends it, with its real dialog answered.
    void Run(const Row& row)
    {
        // Rows without a caption are answered by the prompt, the hosts or the seams, so sending
        // the command is enough.
        if (row.dialog == nullptr) {
            Command(row.id);
            return;
        }
        const int button = cancel ? IDCANCEL : row.okButton;
        // The driver has to exist before the command is sent, because SendMessage does not return
        // until the modal dialog has closed. The lambda takes the button by value.
        ModalDialogDriver driver(row.dialog, {[button](HWND d) { ModalDialogDriver::Press(d, button); }});
        Command(row.id);
        // One step means that the dialog with this caption appeared and was answered; a dialog
        // that never opened would otherwise pass unnoticed.
        EXPECT_EQ(1, driver.StepsRun()) << row.id;
    }

    // The row's command from its scene opened as a saved project.
    void FromSavedProject(const Row& row)
    {
        cancel = false;
        OpenScene(row);
        // A failed assertion leaves only this function, so the menu walk goes on with the next
        // command.
        ASSERT_TRUE(Enabled(row.id)) << "the item is closed in this scene";
        // Taken after OpenScene, so building the scene does not count as part of the command's
        // change.
        const Bytes before = Project();
        const int steps = Snapshots();
        Run(row);
        const Bytes after = Project();
        switch (row.outcome) {
        case Outcome::Unchanged:
            EXPECT_FALSE(document.IsModified());
            EXPECT_EQ(steps, Snapshots());
            EXPECT_TRUE(before == after);
            break;
        case Outcome::ProjectOnly:
            // The modified flag and the bytes must change while the number of snapshots stays the
            // same, which sets these rows apart from Changes.
            EXPECT_TRUE(document.IsModified());
            EXPECT_EQ(steps, Snapshots());
            EXPECT_FALSE(before == after);
            break;
        case Outcome::Changes:
            EXPECT_TRUE(document.IsModified());
            EXPECT_FALSE(before == after);
            // An assertion and not an expectation, since undoing makes sense only if exactly one
            // step was added. From the one snapshot of OpenScene the count goes to 2, and Undo
            // brings it back to 1.
            ASSERT_EQ(steps + 1, Snapshots());
            Command(ID_EDIT_UNDO);
            EXPECT_TRUE(before == Project()) << "Undo";
            EXPECT_EQ(steps, Snapshots());
            Command(ID_EDIT_REDO);
            // Compares with the bytes saved after the first run; the command is not run again, so
            // a command with a random result, such as ID_OBJECT_RANDOM_TEXTURE, can be checked as
            // well.
            EXPECT_TRUE(after == Project()) << "Redo";
            break;
        case Outcome::NotHere:
            break;
        }
    }

    // The counterpart of the `ok` lambda for hosts that report a HostAnswer; both raise the same
    // counter.
    HostAnswer Answer()
    {
        ++asked;
        return cancel ? HostAnswer::Cancelled : HostAnswer::Done;
    }

    // Declared ahead of `prompt`, which binds a reference to it. FromSavedProject sets it to
    // false, so the cancelling test cannot go through that method.
    bool cancel = false;
    // Dialogs and hosts asked.
    int asked = 0;
    AnsweringPrompt prompt{cancel};
    FakeBitmapEffectsHost effects;
    FakeImageLoaderHost loader;
    FakeSignatureHost signatures;

private:
    CUserPrompt* m_previousPrompt = nullptr;
    int m_storedPreview = 1;
    UINT m_storedFormat = 0;
};

TEST_F(MenuCommandUndo, EveryCommandOfTheObjectPolynomeAndBitmapMenusLeavesOneUndoStepOrNone)
{
    const std::vector<MenuCommand> commands = MenuCommands({L"&Object", L"&Polynome", L"&Bitmap"});
    // Without this check a menu that failed to load, or a renamed popup, would give an empty or
    // short list and the loop would pass having tested little or nothing.
    ASSERT_GT(commands.size(), 100u);
    for (const MenuCommand& command : commands) {
        const Row* row = FindRow(command.id);
        // An expectation, so that one run names every command without a row instead of stopping at
        // the first.
        EXPECT_NE(nullptr, row) << "\"" << command.text << "\" (" << command.id << ") has no row";
        if (row == nullptr || row->outcome == Outcome::NotHere)
            continue;
        SCOPED_TRACE(testing::Message() << "\"" << command.text << "\" (" << command.id << ") " << row->note);
        FromSavedProject(*row);
    }
}

TEST_F(MenuCommandUndo, EveryCommandCancelledChangesNothing)
{
    // Set once for the whole loop; neither OpenScene nor Run changes it.
    cancel = true;
    for (const Row& row : kRows) {
        if (!row.asks || row.outcome == Outcome::NotHere)
            continue;
        SCOPED_TRACE(testing::Message() << "command " << row.id);
        OpenScene(row);
        const Bytes before = Project();
        const int steps = Snapshots();
        // Read after the scene is built, so a question raised by the set-up is not credited to the
        // command.
        const int questions = prompt.asked + asked;
        Run(row);
        // A real dialog raises neither counter, so rows with a caption are let through here; Run
        // has already checked that theirs was answered.
        EXPECT_TRUE(row.dialog != nullptr || prompt.asked + asked > questions) << "nothing was asked";
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(steps, Snapshots());
        // Catches a preview left behind: the hosts for bitmap dialogs alter the pixels before they
        // answer Cancelled, so equal bytes mean the command restored them.
        EXPECT_TRUE(before == Project());
    }
}

} // namespace
