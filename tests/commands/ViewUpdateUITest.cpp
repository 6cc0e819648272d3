/*
 * Checks the enabled states and check marks that the canvas view gives its commands, for tools,
 * object properties, undo, the clipboard and document settings. A test sets the state, sends an
 * update request for one command id and compares the recorded answer. Ask does this on the
 * fixture's view, while the large document table builds its own document and view per row and
 * calls OnCmdMsg itself. In an answer 1 and 0 are explicit calls by the handler and -1 means that
 * it made no such call, so leaving a control alone is told apart from disabling it. One test
 * replaces the content of the system clipboard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/CAppServices.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/view/CommandUITestSupport.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPMouseManager.h"

// The enabled states and check marks the canvas view gives its commands,
// asked the way the framework asks: an update routed through OnCmdMsg.

namespace {

using Answer = CommandUIAnswer;

// The update of a tool bar's control.
class RecordingBarCmdUI : public CXTPCommandBar::CCommandBarCmdUI
{
public:
    // Notes the state without passing it to the base class, so the update needs no real control
    // behind it.
    void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
    void SetCheck(int) override {}
    // Stays -1 until Enable is called, the same convention as in the other answers.
    int enabled = -1;
};

// Adds shortcuts for the two things the rules depend on most here, the active object and the
// clipboard.
class ViewUpdateUITest : public CommandUIFixture
{
protected:
    CanvasCommandRouting routing;

    // Makes a new object and moves m_activeObject to it, so a second call switches the view to a
    // different object and changes to the earlier one no longer decide the answers. The selection
    // list is not touched here.
    CDrawObject* Activate(int type = OBJ_POLYNOME)
    {
        CDrawObject* object = AddRectangle(CRect(10, 10, 110, 60));
        object->Type = type;
        view.m_activeObject = object;
        return object;
    }

    // Replaces the whole clipboard content with one format, or just empties it when format is 0.
    // Once SetClipboardData has accepted the handle it belongs to the system, so the caller must
    // not free it.
    static void PutOnClipboard(UINT format, HANDLE data)
    {
        // Opening has to come first, since emptying and setting both need the clipboard to be
        // open. A fatal assertion also requires a function that returns void, as this one does.
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        if (format != 0)
            ::SetClipboardData(format, data);
        ::CloseClipboard();
    }
};

} // namespace

// Takes each tool button through three states: its own mode checks and enables it, another mode
// clears the check, and the Locked mode disables it.
TEST_F(ViewUpdateUITest, ToolModeButtonsCheckTheirModeAndRefuseMode24)
{
    const struct
    {
        UINT id;
        ToolMode mode;
    } cases[] = {{ID_TOOL_RECTANGLE, ToolMode::AddRectangle},
                 {ID_TOOL_ELLIPSE, ToolMode::AddEllipse},
                 {ID_TOOL_SHAPE, ToolMode::Shape},
                 {ID_TOOL_CURVE, ToolMode::AddCurve},
                 {ID_TOOL_ROTATE, ToolMode::Rotate},
                 {ID_TOOL_TEXT, ToolMode::AddText},
                 {ID_TOOL_TORROID, ToolMode::AddTorus},
                 {ID_TOOL_RECTANGULAR_FRAME, ToolMode::AddRectFrame},
                 {ID_TOOL_PUSH_BACK, ToolMode::AddPushBack},
                 {ID_TOOL_PLACE_INSIDE, ToolMode::PlaceInside},
                 {ID_TOOL_SMOOTH_PENCIL, ToolMode::SmoothPencil}};
    for (const auto& c : cases) {
        view.m_toolMode = c.mode;
        EXPECT_EQ(1, Ask(c.id).checked) << c.id;
        EXPECT_EQ(1, Ask(c.id).enabled) << c.id;
        // The foreign mode must differ from the row's own. AddRectangle serves for all rows but
        // the rectangle's, which gets AddEllipse.
        view.m_toolMode = c.mode == ToolMode::AddRectangle ? ToolMode::AddEllipse : ToolMode::AddRectangle;
        EXPECT_EQ(0, Ask(c.id).checked) << c.id;
        view.m_toolMode = ToolMode::Locked;
        EXPECT_EQ(0, Ask(c.id).enabled) << c.id;
    }
    // Place Inside has its handler now.
    view.m_toolMode = ToolMode::Selector;
    // The loop ends in the Locked mode, which would give 0 here, so the mode goes back to Selector
    // before the two commands are asked with the gate on.
    EXPECT_EQ(1, Ask(ID_TOOL_PLACE_INSIDE, true).enabled);
    EXPECT_EQ(1, Ask(ID_TOOL_RECTANGLE, true).enabled);
}

// The selector button is checked when the mode is Selector or RubberBand and the sub mode is 0.
// Sub mode 1 clears the check in both, and another mode such as Shape clears it even with sub mode
// 0.
TEST_F(ViewUpdateUITest, SelectorCheckedInRubberBandNotWithGradientHandles)
{
    const struct
    {
        ToolMode mode;
        int sub, checked;
    } cases[] = {{ToolMode::Selector, 0, 1},
                 {ToolMode::RubberBand, 0, 1},
                 {ToolMode::Selector, 1, 0},
                 {ToolMode::RubberBand, 1, 0},
                 {ToolMode::Shape, 0, 0}};
    for (const auto& c : cases) {
        view.m_toolMode = c.mode;
        view.m_toolSubMode = c.sub;
        const Answer answer = Ask(ID_TOOL_SELECTOR, true);
        EXPECT_EQ(c.checked, answer.checked) << c.mode << "/" << c.sub;
        // The selector's handler sets the check alone, so the enabled state stays at -1 even with
        // the gate on.
        EXPECT_EQ(-1, answer.enabled);
    }
    view.m_toolMode = ToolMode::Lights;
    EXPECT_EQ(1, Ask(ID_TOOL_EDIT_LIGHTS).checked);
    view.m_toolMode = ToolMode::Zoom;
    EXPECT_EQ(1, Ask(ID_TOOL_ZOOM).checked);
}

// Moves from no object to a bitmap and then to a shape, changing one property at a time so that
// each pair of answers shows what the rule depends on.
TEST_F(ViewUpdateUITest, OtherToolButtonsFollowTheActiveObject)
{
    // Without an active object the object tools are closed.
    for (UINT id : {32797u, 32774u, 32798u, 33142u, 32997u, 33185u, 33190u, 32775u})
        EXPECT_EQ(0, Ask(id).enabled) << id;
    // This command has three outcomes: untouched without an object, 0 for the bitmap and 1 for the
    // shape further down.
    EXPECT_EQ(-1, Ask(ID_TOOL_PAINT_ON_TRANSPARENCY).enabled);

    // A plain bitmap of the object's own size.
    CDrawObject* bitmap = Activate(OBJ_BITMAPC);
    const C2DBox& box = bitmap->Box;
    // The picture has to match the box including its border for transparency painting to open; the
    // 8 by 8 picture below breaks this and closes both paint tools.
    bitmap->Image.Create(box.m_widthInt + box.m_border2, box.m_heightInt + box.m_border2);
    view.m_toolMode = ToolMode::PaintTransparency;
    EXPECT_EQ(1, Ask(ID_TOOL_PAINT_TRANSPARENCY).enabled);
    EXPECT_EQ(1, Ask(ID_TOOL_PAINT_TRANSPARENCY).checked);
    EXPECT_EQ(1, Ask(ID_TOOL_PAINT_OPAQUE).enabled);
    EXPECT_EQ(0, Ask(ID_TOOL_PAINT_OPAQUE).checked);
    EXPECT_EQ(1, Ask(ID_TOOL_PICK_TRANSPARENT).enabled);
    EXPECT_EQ(1, Ask(ID_TOOL_PERSPECTIVE).enabled);
    EXPECT_EQ(0, Ask(ID_TOOL_TEXTURE_TRANSFORM).enabled); // its fill is its picture
    EXPECT_EQ(0, Ask(ID_TOOL_PAINT_ON_TRANSPARENCY).enabled);
    // A nonzero LinkSource alone turns Texture Transform from 0 to 1, with type and picture
    // unchanged.
    bitmap->LinkSource = 3; // a clone
    EXPECT_EQ(1, Ask(ID_TOOL_TEXTURE_TRANSFORM).enabled);

    // A bitmap not yet fitted to its box.
    bitmap->Image.Create(8, 8);
    EXPECT_EQ(0, Ask(ID_TOOL_PAINT_TRANSPARENCY).enabled);
    EXPECT_EQ(0, Ask(ID_TOOL_PAINT_OPAQUE).enabled);

    // A shape.
    CDrawObject* shape = Activate(OBJ_POLYNOME);
    // The mode set for the bitmap is still in force at this point, so it has to be replaced before
    // Liquify can show a check.
    view.m_toolMode = ToolMode::Liquify;
    EXPECT_EQ(1, Ask(ID_OBJECT_LIQUIFY).enabled);
    EXPECT_EQ(1, Ask(ID_OBJECT_LIQUIFY).checked);
    EXPECT_EQ(0, Ask(ID_TOOL_PERSPECTIVE).enabled);
    EXPECT_EQ(1, Ask(ID_TOOL_PAINT_ON_TRANSPARENCY).enabled);
    EXPECT_EQ(0, Ask(ID_TOOL_TEXTURE_TRANSFORM).enabled);
    // For a shape the texture name makes the difference: without one Texture Transform was closed
    // just above.
    shape->sTextureName = L"Wood.bmp";
    EXPECT_EQ(1, Ask(ID_TOOL_TEXTURE_TRANSFORM).enabled);
    view.m_toolMode = ToolMode::Squeeze;
    // The check follows the mode while the enabled state follows the object, so Crop is unchecked
    // but still open in the Squeeze mode.
    EXPECT_EQ(1, Ask(ID_TOOL_SQUEEZE).checked);
    EXPECT_EQ(0, Ask(ID_TOOL_CROP_OBJECT).checked);
    EXPECT_EQ(1, Ask(ID_TOOL_CROP_OBJECT).enabled);
}

// The four items act as a radio group over the object's AntiAlias value: one is checked and the
// other three are cleared explicitly.
TEST_F(ViewUpdateUITest, AntiAliasLevelChecksItsItem)
{
    const UINT items[] = {ID_OBJECT_ANTIALIAS_HARD, ID_OBJECT_ANTIALIAS, ID_OBJECT_ANTIALIAS_SUPER,
                          ID_OBJECT_ANTIALIAS_EXTREME}; // Hard Edge, Anti-Alias, Super Smooth, Extreme
    for (UINT id : items) {
        const Answer answer = Ask(id);
        EXPECT_EQ(0, answer.enabled) << id;
        // Without an object the items are disabled and their check is left alone, hence -1 and not
        // 0.
        EXPECT_EQ(-1, answer.checked) << id;
    }
    CDrawObject* object = Activate();
    const struct
    {
        // The level is not the position in the menu. Level 1 checks Hard Edge, 2 Anti-Alias, 3
        // Super Smooth and 6 Extreme.
        int level;
        UINT checkedItem;
    } cases[] = {{6, ID_OBJECT_ANTIALIAS_EXTREME},
                 {3, ID_OBJECT_ANTIALIAS_SUPER},
                 {1, ID_OBJECT_ANTIALIAS_HARD},
                 {2, ID_OBJECT_ANTIALIAS}};
    for (const auto& c : cases) {
        object->AntiAlias = c.level;
        for (UINT id : items) {
            EXPECT_EQ(1, Ask(id).enabled) << id;
            // Asks all four items at each level. At level 3 the expected checks in the order of
            // items are 0, 0, 1, 0, so a mark left over from level 6 would be caught.
            EXPECT_EQ(id == c.checkedItem ? 1 : 0, Ask(id).checked) << c.level << " " << id;
        }
    }
}

// Shows that an open liquify window closes a set of commands which were not closed before, and
// that Delete is exempt.
TEST_F(ViewUpdateUITest, LiquifyWindowClosesUndoAndTheBooleanItemsButNotDelete)
{
    document.UndoDepth = 10;
    for (int i = 0; i < 3; ++i)
        document.SaveUndoState(kUndoObjects);
    // The newest snapshot counts as the present, so three saves give two steps back. One Undo uses
    // one of them and leaves a step in each direction, which both Undo and Redo need to be open
    // before the window appears.
    document.Undo();
    ASSERT_TRUE(document.CanUndo() && document.CanRedo());
    CDrawObject* object = Activate(OBJ_POLYNOME);
    // Being active, selected and given a layer image, the object meets the conditions of all the
    // listed commands. Otherwise some would be closed from the start and the second loop would
    // prove nothing.
    object->LayerImage.Create(4, 4);
    view.m_multiSelection.AddTail(object);
    const UINT closed[] = {ID_EDIT_UNDO,
                           ID_EDIT_REDO,
                           ID_OBJECT_MODE_ORIGINAL,
                           ID_OBJECT_MODE_UNION,
                           ID_OBJECT_MODE_XOR,
                           ID_OBJECT_CONVERT_BITMAP,
                           ID_OBJECT_REMOVE_BITMAP_LAYER,
                           ID_TOOL_PAINT_NEW_BITMAP};
    for (UINT id : closed)
        EXPECT_NE(0, Ask(id).enabled) << "before " << id; // enabled, or no call

    // No window has to be created for it; a pointer that is set is enough to change the answers.
    view.m_liquifyWnd = new CWnd;
    for (UINT id : closed)
        EXPECT_EQ(0, Ask(id).enabled) << id;
    EXPECT_EQ(1, Ask(ID_OBJECT_DELETE).enabled);
    // Delete has its handler: the gate leaves it open.
    EXPECT_EQ(1, Ask(ID_OBJECT_DELETE, true).enabled);
}

TEST_F(ViewUpdateUITest, UndoAndRedoCountSnapshots)
{
    document.UndoDepth = 10;
    // Both stacks are emptied so that the count starts at zero, whatever the fixture stored while
    // it was set up.
    document.ClearUndo();
    document.ClearRedo();
    EXPECT_EQ(0, Ask(ID_EDIT_UNDO).enabled);
    EXPECT_EQ(0, Ask(ID_EDIT_REDO).enabled);
    document.SaveUndoState(kUndoObjects);
    EXPECT_EQ(0, Ask(ID_EDIT_UNDO).enabled); // one snapshot is the present
    document.SaveUndoState(kUndoObjects);
    EXPECT_EQ(1, Ask(ID_EDIT_UNDO).enabled);
    // With two snapshots stored this steps back to the first, and the one it left becomes
    // available to Redo.
    document.Undo();
    EXPECT_EQ(1, Ask(ID_EDIT_REDO).enabled);
}

// Gives each row its own object with one changed field and compares both halves of the answer,
// since a command may be open and unchecked or closed and unchecked.
TEST_F(ViewUpdateUITest, ObjectCheckMarks)
{
    for (UINT id : {32948u, 33030u, 32992u, 32991u, 33064u, 33065u, 33331u})
        EXPECT_EQ(0, Ask(id).enabled) << id;

    const struct
    {
        const char* name;
        // CombineMode decides between the three mode items: 0 checks Xor, 1 Union and 5 Original.
        // A bezier closes Original and a BevelType of 102 closes the single frame button, both
        // with an explicit 0 for the check.
        std::function<void(CDrawObject&)> set;
        UINT id;
        int enabled, checked;
    } cases[] = {
        {"plain", [](CDrawObject&) {}, ID_OBJECT_COLOR_CORRECTION, 1, 0},
        {"corrected", [](CDrawObject& o) { o.ColorCorrection[1] = 1.2; }, ID_OBJECT_COLOR_CORRECTION, 1, 1},
        {"xor", [](CDrawObject& o) { o.CombineMode = 0; }, ID_OBJECT_MODE_XOR, 1, 1},
        {"xor is no union", [](CDrawObject& o) { o.CombineMode = 0; }, ID_OBJECT_MODE_UNION, 1, 0},
        {"union", [](CDrawObject& o) { o.CombineMode = 1; }, ID_OBJECT_MODE_UNION, 1, 1},
        {"original", [](CDrawObject& o) { o.CombineMode = 5; }, ID_OBJECT_MODE_ORIGINAL, 1, 1},
        {"bezier", [](CDrawObject& o) { o.Type = OBJ_BEZIER; }, ID_OBJECT_MODE_ORIGINAL, 0, 0},
        {"single", [](CDrawObject& o) { o.ButtonSingle = 1; }, ID_OBJECT_SINGLE_FRAME_BUTTON, 1, 1},
        {"multi", [](CDrawObject& o) { o.ButtonState1 = 1; }, ID_OBJECT_MULTI_FRAME_BUTTON, 1, 1},
        {"sub-picture", [](CDrawObject& o) { o.BevelType = 102; }, ID_OBJECT_SINGLE_FRAME_BUTTON, 0, 0},
        {"locked", [](CDrawObject& o) { o.Lock = 1; }, ID_OBJECT_LOCK, 1, 1},
    };
    for (const auto& c : cases) {
        // The setter works on the active object itself, so the change is in place before the
        // question is put.
        c.set(*Activate(OBJ_POLYNOME));
        const Answer answer = Ask(c.id);
        EXPECT_EQ(c.enabled, answer.enabled) << c.name;
        EXPECT_EQ(c.checked, answer.checked) << c.name;
    }
}

// One row per rule of the document or the view. The setter changes just the fields its rule reads
// and leaves the rest at the values of a newly built document and view.
TEST_F(ViewUpdateUITest, DocumentAndViewRules)
{
    const struct
    {
        const char* name;
        std::function<void(CZelkoraDoc&, CZelkoraView&)> set;
        UINT id;
        // The two columns are independent. The "fixed frame" row expects 0 and 1, a closed command
        // that keeps its check mark, and "select all" expects -1 twice, a handler that is found
        // but changes neither.
        int enabled, checked;
    } cases[] = {
        {"auto capture", [](CZelkoraDoc& d, CZelkoraView&) { d.AnimationMode = 1, d.Animation.AutoCapture = 1; },
         ID_ANIMATION_AUTO_KEYFRAMES, 1, 1},
        {"no animation", [](CZelkoraDoc& d, CZelkoraView&) { d.AnimationMode = 0; }, ID_ANIMATION_FRAME_SIZE, 0, -1},
        {"trim still image", [](CZelkoraDoc& d, CZelkoraView&) { d.AnimationMode = 0; }, ID_OBJECT_TRIM_CANVAS, 1, -1},
        {"trim animation", [](CZelkoraDoc& d, CZelkoraView&) { d.AnimationMode = 1; }, ID_OBJECT_TRIM_CANVAS, 0, -1},
        {"package editor", [](CZelkoraDoc& d, CZelkoraView&) { d.PackageEditor = 1, d.AnimationMode = 1; },
         ID_ANIMATION_MODE, 0, 1},
        {"timeline in package", [](CZelkoraDoc& d, CZelkoraView&) { d.PackageEditor = 1; }, ID_VIEW_SHOW_TIMELINE, 0,
         -1},
        {"update & close", [](CZelkoraDoc& d, CZelkoraView&) { d.PackageEditor = 1; }, ID_PACKAGE_UPDATE_CLOSE, 1, -1},
        {"cancel", [](CZelkoraDoc& d, CZelkoraView&) { d.PackageEditor = 0; }, ID_PACKAGE_CANCEL, 0, -1},
        {"normal edit", [](CZelkoraDoc& d, CZelkoraView&) { d.SubpictureEdit = 0; }, ID_SUBPICTURE_NORMAL_EDIT, -1, 1},
        {"subpicture 3", [](CZelkoraDoc& d, CZelkoraView&) { d.ShowSubpictures = 1, d.SubpictureEdit = 3; },
         ID_SUBPICTURE_EDIT3, 1, 1},
        {"subpictures hidden", [](CZelkoraDoc& d, CZelkoraView&) { d.ShowSubpictures = 0; }, ID_SUBPICTURE_EDIT1, 0, 0},
        {"no blueprint", [](CZelkoraDoc&, CZelkoraView& v) { v.m_onionSkin = 1; }, ID_BLUEPRINT_ONION_SKIN, 0, 1},
        {"blueprint", [](CZelkoraDoc& d, CZelkoraView&) { d.BitmapLayer.Create(4, 4), d.BitmapLayerVisible = 1; },
         ID_BLUEPRINT_SHOW, 1, 1},
        {"blueprint centre", [](CZelkoraDoc& d, CZelkoraView&) { d.BitmapLayer.Create(4, 4); }, ID_BLUEPRINT_CENTER, 1,
         -1},
        {"full render", [](CZelkoraDoc&, CZelkoraView&) {}, ID_VIEW_FULL_RENDER, -1, 1},
        {"lenses off", [](CZelkoraDoc&, CZelkoraView& v) { v.m_lensesOff = 1; }, ID_VIEW_LENSES_OFF, -1, 1},
        {"wireframe over lenses", [](CZelkoraDoc&, CZelkoraView& v) { v.m_lensesOff = 1, v.m_wireframe = 1; },
         ID_VIEW_LENSES_OFF, -1, 0},
        {"wireframe", [](CZelkoraDoc&, CZelkoraView& v) { v.m_wireframe = 1; }, ID_VIEW_WIREFRAME, -1, 1},
        {"slices", [](CZelkoraDoc& d, CZelkoraView& v) { d.SliceCount = 2, v.m_showSlices = 1; }, ID_VIEW_SLICES, 1, 1},
        {"no slices", [](CZelkoraDoc&, CZelkoraView&) {}, ID_VIEW_SLICES, 0, 0},
        {"snap", [](CZelkoraDoc&, CZelkoraView& v) { v.m_snapToGrid = 1; }, ID_EDIT_SNAP_TO_GRID, -1, 1},
        {"safe area", [](CZelkoraDoc&, CZelkoraView& v) { v.m_showSafeArea = 1; }, ID_VIEW_SAFE_AREA, -1, 1},
        {"matte", [](CZelkoraDoc&, CZelkoraView& v) { v.m_matteBorders = 1; }, ID_VIEW_MATTE_BORDERS, -1, 1},
        {"minimise mark", [](CZelkoraDoc&, CZelkoraView& v) { v.m_minimizeBeforeCapture = 1; }, ID_CAPTURE_MINIMIZE, -1,
         1},
        {"history", [](CZelkoraDoc&, CZelkoraView& v) { v.m_historyShown = 1; }, ID_CAPTURE_HISTORY, 0, 1},
        {"history in capture mode", [](CZelkoraDoc& d, CZelkoraView&) { d.EditingMode = 0; }, ID_CAPTURE_HISTORY, 1, 0},
        {"quick note in editing", [](CZelkoraDoc&, CZelkoraView&) {}, ID_CAPTURE_QUICK_NOTE, 1, -1},
        {"quick crop in editing", [](CZelkoraDoc&, CZelkoraView&) {}, ID_CAPTURE_QUICK_CROP, 0, -1},
        {"extras without a capture", [](CZelkoraDoc& d, CZelkoraView&) { d.EditingMode = 0; }, ID_EXTRAS_PLUGIN_FIRST,
         0, -1},
        {"quick crop of a capture",
         [](CZelkoraDoc& d, CZelkoraView&) {
             // Twelve bytes for 2 by 2 pixels come to three a pixel. The image matters together
             // with EditingMode 0: a new document without these settings keeps Quick Crop closed,
             // as an earlier row shows.
             const BYTE pixels[12] = {};
             d.EditingMode = 0;
             d.SetCaptureImage(pixels, 2, 2);
         },
         ID_CAPTURE_QUICK_CROP, 1, -1},
        {"captured text", [](CZelkoraDoc& d, CZelkoraView&) { d.SetCaptureText(L"OK"); }, ID_CAPTURE_TEXT_FROM_CONTROL,
         1, -1},
        {"no node", [](CZelkoraDoc&, CZelkoraView& v) { v.m_selectedNode = -1; }, ID_NODE_SHARP, 0, -1},
        {"first node", [](CZelkoraDoc&, CZelkoraView& v) { v.m_selectedNode = 0; }, ID_NODE_DELETE, 1, -1},
        {"break at first node", [](CZelkoraDoc&, CZelkoraView& v) { v.m_selectedNode = 0; }, ID_NODE_BREAK_APART, 0,
         -1},
        {"break at second node", [](CZelkoraDoc&, CZelkoraView& v) { v.m_selectedNode = 1; }, ID_NODE_BREAK_APART, 1,
         -1},
        {"export crop", [](CZelkoraDoc& d, CZelkoraView&) { d.ExportCrop = 1; }, ID_TOOL_EXPORT_CROP, 1, 1},
        {"fixed frame", [](CZelkoraDoc& d, CZelkoraView&) { d.ExportCrop = 1, d.FixedFrameSize = 1; },
         ID_TOOL_EXPORT_CROP, 0, 1},
        {"canvas crop", [](CZelkoraDoc& d, CZelkoraView&) { d.CanvasCrop = 1; }, ID_TOOL_EXPORT_CANVAS, 1, 1},
        {"select all", [](CZelkoraDoc&, CZelkoraView&) {}, ID_EDIT_SELECT_ALL_OBJECTS, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, because many setters write flags that no later row resets.
        CZelkoraDoc doc;
        // An MFC document deletes itself when its last view is removed, which must not happen to
        // an object on the stack.
        doc.m_bAutoDelete = FALSE;
        // Declared after the document, so it is destroyed first and can still detach itself from a
        // living document.
        FixtureView probe;
        doc.AddView(&probe);
        c.set(doc, probe);
        // Switches the pending gate off so that the table tests the rules alone; it must be set
        // before the request is sent.
        probe.m_pendingGateOff = TRUE;
        RecordingCmdUI ui;
        ui.m_nID = c.id;
        // The result tells whether a handler was found. Without this check a command with no
        // handler at all would look like one whose handler leaves both values at -1.
        ASSERT_TRUE(probe.OnCmdMsg(c.id, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr));
        EXPECT_EQ(c.enabled, ui.answer.enabled);
        EXPECT_EQ(c.checked, ui.answer.checked);
    }
}

// Runs the same paste commands against three contents: the application's own objects, a plain
// bitmap and nothing.
TEST_F(ViewUpdateUITest, ClipboardObjectsOpenEveryPasteABitmapOnlyPaste)
{
    // Zero means that the format has no id yet. PutOnClipboard takes 0 as a request to empty the
    // clipboard, so going on without registering would put no objects there.
    if (CAppServices::m_nClipFormatObjects == 0)
        CAppServices::m_nClipFormatObjects = ::RegisterClipboardFormatW(L"RUZOVODODE");
    const UINT paste = ID_EDIT_PASTE, asBitmap = ID_EDIT_PASTE_AS_BITMAP, attributes = ID_OBJECT_PASTE_ATTRIBUTES;

    // Clipboard memory has to be movable. Its four bytes are not filled in, as the test relies on
    // the format being present and not on the content.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    PutOnClipboard(CAppServices::m_nClipFormatObjects, block);
    EXPECT_EQ(1, Ask(paste).enabled);
    EXPECT_EQ(1, Ask(asBitmap).enabled);
    EXPECT_EQ(0, Ask(attributes).enabled); // nothing to give them to
    // The clipboard stays the same here, so Paste Attributes turning from 0 to 1 is due to the new
    // active object.
    Activate();
    EXPECT_EQ(1, Ask(attributes).enabled);
    EXPECT_EQ(1, Ask(ID_OBJECT_PASTE_INSIDE).enabled);

    HDC screen = ::GetDC(nullptr);
    // The bitmap stays valid after the screen DC is released, and the clipboard takes it over in
    // the call below.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 4, 4);
    ::ReleaseDC(nullptr, screen);
    // This drops the objects from the clipboard. The active object is still there, so the closed
    // Paste Attributes below is due to the format and not to a missing target.
    PutOnClipboard(CF_BITMAP, bitmap);
    EXPECT_EQ(1, Ask(paste).enabled);
    EXPECT_EQ(0, Ask(asBitmap).enabled);
    EXPECT_EQ(0, Ask(attributes).enabled);

    // Empties the clipboard for the last case, which also leaves none of the test's data behind on
    // the system.
    PutOnClipboard(0, nullptr);
    EXPECT_EQ(0, Ask(paste).enabled);
    EXPECT_EQ(0, Ask(ID_OBJECT_PASTE_INSIDE).enabled);
}

// The command depends on the exact texture name. Case counts, so "Radial.tmb" opens it and
// "RADIAL.tmb" does not, and an empty name closes it as well.
TEST_F(ViewUpdateUITest, EditTransparencyOnlyForGradientTextures)
{
    EXPECT_EQ(0, Ask(ID_OBJECT_EDIT_TRANSPARENCY).enabled);
    CDrawObject* object = Activate();
    const struct
    {
        const wchar_t* name;
        int enabled;
    } cases[] = {{L"Linear.tmb", 1}, {L"Radial.tmb", 1}, {L"Bilinear.tmb", 1}, {L"RADIAL.tmb", 0}, {L"", 0}};
    for (const auto& c : cases) {
        // Each row overwrites the name on the same active object, so nothing else differs between
        // the answers.
        object->sTextureName = c.name;
        EXPECT_EQ(c.enabled, Ask(ID_OBJECT_EDIT_TRANSPARENCY).enabled) << c.name;
    }
}

// Asking about the zoom combo may also write the current zoom to the host. The length of
// host.zooms counts these writes, and after the first one it must stay at 1 in every later case
// while the command remains enabled.
TEST_F(ViewUpdateUITest, ZoomComboShowsTheZoomOnlyFromAnIdleToolBar)
{
    view.ZoomPercent(150);
    // Sends the update with a tool bar's request type, which is what sets it apart from the
    // menu-style request made by Ask.
    auto askBar = [this] {
        RecordingBarCmdUI ui;
        ui.m_nID = ID_VIEW_ZOOM_COMBO;
        view.OnCmdMsg(ID_VIEW_ZOOM_COMBO, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr);
        return ui.enabled;
    };
    EXPECT_EQ(1, askBar());
    // Fatal on purpose, because the next line reads the first element and needs it to exist.
    ASSERT_EQ(1u, host.zooms.size());
    // The host receives the view's zoom scale, so the comparison is with GetZoomScale and not with
    // the 150 passed to ZoomPercent.
    EXPECT_DOUBLE_EQ(static_cast<double>(view.GetZoomScale()), host.zooms[0]);

    // A menu's update does not write the combos.
    EXPECT_EQ(1, Ask(ID_VIEW_ZOOM_COMBO, true).enabled);
    EXPECT_EQ(1u, host.zooms.size());

    // Nor while a popup tracks the mouse.
    CXTPCommandBar popup;
    // While the popup is registered as tracking, a tool bar request that wrote the zoom a moment
    // ago must leave the combo alone.
    DAVGetMouseManager()->SetTrack(&popup);
    EXPECT_EQ(1, askBar());
    // Taken off again before the liquify case, so that the open window is the sole reason left for
    // not writing. It also keeps the manager from holding a local object after the test.
    DAVGetMouseManager()->RemoveTrack(&popup);
    EXPECT_EQ(1u, host.zooms.size());

    // Nor while the liquify window is open.
    view.m_liquifyWnd = new CWnd;
    EXPECT_EQ(1, askBar());
    // The enabled state and the write are separate: the request above was answered with 1, yet no
    // second value reached the host.
    EXPECT_EQ(1u, host.zooms.size());
}
