/*
 * Sends command ids straight to the view and checks what they change: zoom, tool mode, selection,
 * hint text, view settings, toolbar buttons, the liquify panel and the docking layout. The fixture
 * supplies a shown 400 x 300 canvas, a document and a fake host, and tests plug callbacks into the
 * host to see or steer what the view asks of it. Loops over cases put the state they check back to
 * a known or opposite value first, so that a command without effect is noticed. The layout tests
 * also set up an application object, a registry key and a docking manager, and clear them away
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/CSettings.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CBezierItem.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CWinApp.h"
#include "resources/Resource.h"
#include "tests/view/FakeLibraryPanesHost.h"
#include "tests/view/FakeLiquifyHost.h"
#include "tests/view/FakeLiquifyPanel.h"
#include "tests/view/ViewTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMDIFrameWnd.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"
#include "view/CZelkoraView.h"

namespace {

// Records the commands the view passes on instead of handling them.
class CommandsView : public FixtureView
{
public:
    // Steps in only when pHandlerInfo is null, since otherwise the caller merely asks who would
    // handle the command. An update request is answered with "enabled", so a caller that asks
    // first goes on to send the command, which is then recorded and stopped here.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // A command outside this list goes to the real handlers and leaves no entry in passedOn.
        for (UINT passed : {32778u, 57637u, 32872u, 32938u}) {
            if (nID != passed || pHandlerInfo != nullptr)
                continue;
            // The cast is needed because MFC defines CN_UPDATE_COMMAND_UI as an unsigned -1 while
            // nCode is signed. With this code pExtra points to the CCmdUI.
            if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
                static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
                return TRUE;
            }
            if (nCode == CN_COMMAND) {
                passedOn.push_back(nID);
                return TRUE;
            }
        }
        return FixtureView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    // Kept in order of arrival, so a test can check the sequence as well as the ids.
    std::vector<UINT> passedOn;
};

class ViewCommandsTest : public CanvasFixture<CommandsView>
{
protected:
    ViewCommandsTest() : CanvasFixture<CommandsView>(400, 300) {}
    void SetUp() override { ASSERT_TRUE(Show(400, 300)); }

    // The handler itself, whatever the command's enabled state.
    void Command(UINT id) { view.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // Rounds instead of cutting off, because a float scale is rarely exact: 0.9f times 100 is
    // slightly below 90 and would become 89.
    int Percent() const { return static_cast<int>(std::lround(view.m_zoomScale * 100.0)); }
    CString Hint() { return host.panes.count(0) != 0 ? host.panes[0] : CString(L"<none>"); }
    // Selects three boxes side by side, at x = 10..50, 60..100 and 110..150. The active object is
    // cleared afterwards, so commands meet a multiple selection without a single active object.
    void SelectThree()
    {
        CTypedPtrList<CObList, CDrawObject*> list;
        for (int i = 0; i < 3; ++i)
            list.AddTail(AddRectangle(CRect(10 + 50 * i, 10, 50 + 50 * i, 50)));
        view.SelectObjectList(list);
        view.m_activeObject = nullptr;
    }
};

const wchar_t kCurveHint[] = L"Options: SHIFT - Draw Straight Line, DOUBLECLICK - Finish drawing.";

} // namespace

TEST_F(ViewCommandsTest, ZoomInAndOutRoundToTenPercentSteps)
{
    struct Case
    {
        float scale;
        int in, out;
    };
    // A scale between two tens first counts as the nearest ten: 75 percent counts as 80 and steps
    // to 90 or 70, while 54 counts as 50 and steps in to 60. Results are held between 50 and 800,
    // so 20 percent gives 50 both ways and 1200 percent gives 800.
    const Case cases[] = {{0.75f, 90, 70}, {1.0f, 110, 90}, {8.0f, 800, 790}, {0.5f, 60, 50},
                          {0.54f, 60, 50}, {0.2f, 50, 50},  {12.0f, 800, 800}};
    for (const Case& c : cases) {
        view.m_zoomScale = c.scale;
        Command(ID_VIEW_ZOOM_IN);
        EXPECT_EQ(c.in, Percent()) << c.scale;
        view.m_zoomScale = c.scale;
        Command(ID_VIEW_ZOOM_OUT);
        EXPECT_EQ(c.out, Percent()) << c.scale;
        EXPECT_EQ(1, view.m_cacheInvalid);
        ASSERT_FALSE(host.zooms.empty());
        // The host is given the factor and not the percentage, 0.9 for 90 percent.
        EXPECT_NEAR(c.out / 100.0, host.zooms.back(), 1e-6);
    }
    view.m_zoomScale = 3.0f;
    Command(ID_VIEW_ORIGINAL_SIZE);
    EXPECT_EQ(100, Percent());
    // A broken factor still gives a step within the limits.
    EXPECT_EQ(800, CZelkoraView::ZoomInPercent(HUGE_VAL));
    // Infinity ends at the upper limit of 800. NaN, for which ordinary range comparisons are
    // false, must still end at the lower limit of 50.
    EXPECT_EQ(50, CZelkoraView::ZoomOutPercent(std::nan("")));
}

TEST_F(ViewCommandsTest, ZoomComboTextIsReadAsPercent)
{
    struct Case
    {
        const wchar_t* text;
        int percent;
    };
    // Blanks in front are skipped and reading stops at the first character after the digits, so
    // one or two percent signs make no difference. Text without a number gives the lower limit, as
    // do -5 and 20. The last entry does not fit into 32 bits and must still end at 800 instead of
    // wrapping around.
    const Case cases[] = {{L"", 50},     {L"abc", 50},  {L"99999%", 800},        {L" 250% ", 250},
                          {L"-5", 50},   {L"20", 50},   {L"250% ", 250},         {L"125%%", 125},
                          {L"800", 800}, {L"801", 800}, {L"99999999999999", 800}};
    CXTPControlComboBox* combo = new CXTPControlComboBox(nullptr);
    for (const Case& c : cases) {
        combo->SetEditText(c.text);
        DAV_CONTROL_NOTIFY notify;
        notify.idFrom = ID_VIEW_ZOOM_COMBO;
        notify.code = 100;
        notify.pControl = combo;
        LRESULT result = 0;
        AFX_NOTIFY extra = {&result, reinterpret_cast<NMHDR*>(&notify)};
        // Starts from 300 percent, which no case expects, so a text that was not read would show
        // up in the check.
        view.m_zoomScale = 3.0f;
        // Takes the path of a real notification: MFC packs the notify code into the low word and
        // WM_NOTIFY into the high word, and passes the result pointer and the header together in
        // an AFX_NOTIFY.
        EXPECT_TRUE(view.OnCmdMsg(ID_VIEW_ZOOM_COMBO, MAKELONG(100, WM_NOTIFY), &extra, nullptr)) << c.text;
        EXPECT_EQ(c.percent, Percent()) << c.text;
        EXPECT_EQ(1, result) << c.text;
    }
    // Command bar controls are reference counted, so the reference obtained with new is given back
    // here instead of using delete.
    combo->InternalRelease();

    // Only a combo box is read.
    CXTPControl* button = new CXTPControl;
    DAV_CONTROL_NOTIFY notify;
    notify.pControl = button;
    LRESULT result = 0;
    view.m_zoomScale = 3.0f;
    // Calls the handler directly with a control of another class; both the scale of 300 percent
    // and the result of 0 must stay as they were.
    view.OnZoomComboExecute(reinterpret_cast<NMHDR*>(&notify), &result);
    EXPECT_EQ(300, Percent());
    EXPECT_EQ(0, result);
    button->InternalRelease();
}

TEST_F(ViewCommandsTest, FlyoutButtonShowsAndRunsTheChosenTool)
{
    DAVRegisterThemeClasses();
    CXTPMDIFrameWnd* frame = new CXTPMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
    ASSERT_TRUE(frame->InitCommandBars());
    CXTPToolBar* bar = frame->GetCommandBars()->Add(L"Tools", CXTPCommandBar::xtpBarTop);
    ASSERT_NE(nullptr, bar);
    // The plain button below gets the same id as this split button. It shows that a chosen tool is
    // put on the split button only.
    CXTPControl* ellipse = bar->GetControls()->Add(CXTPControl::xtpControlSplitButtonPopup, ID_TOOL_ELLIPSE);
    CXTPControl* rectangle = bar->GetControls()->Add(CXTPControl::xtpControlSplitButtonPopup, ID_TOOL_RECTANGLE);
    CXTPControl* plain = bar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TOOL_ELLIPSE);
    // The view gets at the toolbars through this callback, so it must be set before the first
    // command.
    host.OnGetCommandBars = [frame] { return frame->GetCommandBars(); };

    // No button on the bar has this id. The view has to know that the tool belongs to the
    // ellipse's flyout, so the ellipse button takes over id and icon while the other two keep
    // theirs.
    Command(ID_TOOL_TORROID);
    EXPECT_EQ(ToolMode::AddTorus, view.m_toolMode);
    EXPECT_EQ(ID_TOOL_TORROID, ellipse->GetID());
    EXPECT_EQ(ID_TOOL_TORROID, ellipse->GetIconId());
    EXPECT_EQ(ID_TOOL_RECTANGLE, rectangle->GetID());
    EXPECT_EQ(ID_TOOL_ELLIPSE, plain->GetID());

    // The button now runs Add Torroid.
    view.m_toolMode = ToolMode::Selector;
    // The mode was put back to the selector first, so AddTorus can only come from running the
    // button.
    ellipse->Execute(&view);
    EXPECT_EQ(ToolMode::AddTorus, view.m_toolMode);

    // Found again by what it shows now.
    Command(ID_TOOL_ELLIPSE);
    EXPECT_EQ(ID_TOOL_ELLIPSE, ellipse->GetID());
    EXPECT_EQ(ID_TOOL_ELLIPSE, ellipse->GetIconId());
    // This tool belongs to the other flyout: the rectangle button changes and the ellipse button
    // stays as it is.
    Command(ID_TOOL_RECTANGULAR_FRAME);
    EXPECT_EQ(ToolMode::AddRectFrame, view.m_toolMode);
    EXPECT_EQ(ID_TOOL_RECTANGULAR_FRAME, rectangle->GetID());
    EXPECT_EQ(ID_TOOL_ELLIPSE, ellipse->GetID());
    // This command must leave the current tool alone, so the mode is still that of the rectangular
    // frame.
    Command(ID_TOOL_PAINT_ON_TRANSPARENCY);
    EXPECT_EQ(ToolMode::AddRectFrame, view.m_toolMode);

    // Cleared before the frame is destroyed, so the view can no longer ask for the bars of a frame
    // that is gone. The frame was made with new and, as usual for MFC frames, deletes itself with
    // its window.
    host.OnGetCommandBars = nullptr;
    frame->DestroyWindow();
}

TEST_F(ViewCommandsTest, OpenLiquifyPanelTakesTheZoomCommands)
{
    auto* liquify = new FakeLiquifyPanel;
    // Puts the panel straight into the view, without the liquify command, because only the routing
    // of zoom commands matters here.
    view.m_liquifyWnd = liquify;
    view.m_zoomScale = 2.0f;

    Command(ID_TOOL_ZOOM);
    // The zoom tool switches the panel's mode and leaves the view's own tool at the selector.
    EXPECT_EQ(0, liquify->zoomMode);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    Command(ID_VIEW_ZOOM_IN);
    Command(ID_VIEW_ZOOM_OUT);
    EXPECT_EQ(200, Percent());
    Command(ID_VIEW_ORIGINAL_SIZE);
    // Original size sets the panel to factor 1.0, while the canvas behind it keeps its 200
    // percent.
    EXPECT_EQ(2, liquify->zoomMode);
    EXPECT_DOUBLE_EQ(1.0, liquify->zoom);
    EXPECT_EQ(200, Percent());

    CXTPControlComboBox* combo = new CXTPControlComboBox(nullptr);
    combo->SetEditText(L"250%");
    DAV_CONTROL_NOTIFY notify;
    notify.pControl = combo;
    LRESULT result = 0;
    view.OnZoomComboExecute(reinterpret_cast<NMHDR*>(&notify), &result);
    combo->InternalRelease();
    // The combo box acts on both: the canvas goes to 250 percent and the panel to the factor 2.5.
    EXPECT_EQ(250, Percent());
    EXPECT_DOUBLE_EQ(2.5, liquify->zoom);

    // The selector closes the panel.
    Command(ID_TOOL_SELECTOR);
    EXPECT_EQ(nullptr, view.m_liquifyWnd);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
}

TEST_F(ViewCommandsTest, ToolCommandsSetModeSelectionAndHint)
{
    struct Case
    {
        UINT id;
        ToolMode mode;
        // Tells whether the object selected before the command must still be the active one
        // afterwards.
        bool keepsActive;
        const wchar_t* hint; // null: pane 0 untouched
    };
    const Case cases[] = {
        {ID_TOOL_ZOOM, ToolMode::Zoom, true, nullptr},
        {ID_TOOL_RECTANGLE, ToolMode::AddRectangle, true, nullptr},
        {ID_TOOL_ELLIPSE, ToolMode::AddEllipse, true, nullptr},
        {ID_TOOL_INERT, ToolMode::Inert, true, nullptr},
        {ID_TOOL_SHAPE, ToolMode::Shape, true,
         L"Select and move points, CTRL - Select control handle, DEL - delete point."},
        {ID_TOOL_ROUNDED_RECTANGLE, ToolMode::AddRoundedRectangle, true,
         L"During drawing press lef or right arrow on keyboard to change roundness."},
        {ID_TOOL_ADD_POINT, ToolMode::AddPointToPath, true, L"Add point to the existing Path"},
        {ID_TOOL_CURVE, ToolMode::AddCurve, false, kCurveHint},
        {ID_TOOL_ROTATE, ToolMode::Rotate, false, nullptr},
        {ID_TOOL_STAR, ToolMode::AddStar, true, L"During drawing press keyboard arrows to change star parameters."},
        {ID_TOOL_INSERT_BITMAP, ToolMode::InsertBitmap, false, nullptr},
        {ID_TOOL_PAINT_TRANSPARENCY, ToolMode::PaintTransparency, true, nullptr},
        {ID_TOOL_TEXTURE_TRANSFORM, ToolMode::TextureTransform, true,
         L"SHIFT - Angle only, CTRL - Size only, ALT - also Bitmap Layer."},
        {ID_TOOL_PENCIL, ToolMode::Pencil, false, nullptr},
        {ID_TOOL_SKEW, ToolMode::Skew, true, nullptr},
        {ID_TOOL_TEXT, ToolMode::AddText, false, nullptr},
        {ID_TOOL_PICK_TRANSPARENT, ToolMode::PickTransparentColor, true,
         L"Click on image to add transparency (CTRL - transparent color on whole image)."},
        {ID_TOOL_PAINT_OPAQUE, ToolMode::PaintOpaque, true, nullptr},
        {ID_TOOL_ARROW_LINE, ToolMode::AddArrowLine, true, nullptr},
        {ID_TOOL_PERSPECTIVE, ToolMode::Perspective, true, nullptr},
        {ID_TOOL_TORROID, ToolMode::AddTorus, true, nullptr},
        {ID_TOOL_RECTANGULAR_FRAME, ToolMode::AddRectFrame, true, nullptr},
        {ID_TOOL_POLYLINE, ToolMode::AddPolyline, false, kCurveHint},
        {ID_TOOL_MOUSE_CURSOR, ToolMode::AddMouseCursor, true, nullptr},
        {ID_TOOL_SPARKLE, ToolMode::AddSparkle, true, nullptr},
        {ID_TOOL_LENS_FLARE, ToolMode::AddLensFlare, true, nullptr},
        {ID_TOOL_PUSH_BACK, ToolMode::AddPushBack, true, nullptr},
        {ID_TOOL_CROP_OBJECT, ToolMode::CropObject, true, L"Crop Object"},
        {ID_TOOL_SQUEEZE, ToolMode::Squeeze, true, L"Crop Object"},
        {ID_TOOL_SMOOTH_PENCIL, ToolMode::SmoothPencil, false, nullptr},
    };
    CDrawObject* object = AddRectangle(CRect(20, 20, 120, 100));
    for (const Case& c : cases) {
        // Ends the tool of the previous case, then spoils the state on purpose: a selected object,
        // sub-mode 3, one leftover point, sub-picture editing at 2 and no hint. The checks below
        // can then tell what the command resets from what it leaves alone.
        view.EndTool();
        view.SetSelection(object);
        view.m_toolSubMode = 3;
        view.m_pointList.AddTail(new CBezierItem);
        document.SubpictureEdit = 2;
        host.panes.erase(0);
        Command(c.id);
        EXPECT_EQ(c.mode, view.m_toolMode) << c.id;
        EXPECT_EQ(0, view.m_toolSubMode) << c.id;
        EXPECT_EQ(c.keepsActive ? object : nullptr, view.m_activeObject) << c.id;
        EXPECT_EQ(CString(c.hint != nullptr ? c.hint : L"<none>"), Hint()) << c.id;
        // The four tools that draw a new line must begin with an empty point list. For the others
        // the leftover point has to survive.
        const bool emptiesPoints = c.id == ID_TOOL_CURVE || c.id == ID_TOOL_PENCIL || c.id == ID_TOOL_POLYLINE ||
                                   c.id == ID_TOOL_SMOOTH_PENCIL;
        EXPECT_EQ(emptiesPoints, view.m_pointList.IsEmpty() != FALSE) << c.id;
        // The comparison relies on the numeric order of the resource ids: a tool whose id lies
        // between sparkle and push back is expected to end sub-picture editing, as inserting a
        // bitmap does.
        const bool leavesSubPicture =
            c.id == ID_TOOL_INSERT_BITMAP || (c.id >= ID_TOOL_SPARKLE && c.id <= ID_TOOL_PUSH_BACK);
        EXPECT_EQ(leavesSubPicture ? 0 : 2, document.SubpictureEdit) << c.id;
        // Removes the point that most tools leave, so the next case again begins with a single
        // one.
        view.ClearPointList();
    }
    view.EndTool();
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
}

TEST_F(ViewCommandsTest, AddPointHintFollowsTheActiveObject)
{
    CDrawObject* polynome = AddRectangle(CRect(20, 20, 120, 100));
    // The rectangle is only relabelled, since the hint follows from type and subtype. A plain
    // polynome offers the island option, a text polynome asks for another selection, and a bezier
    // gets the path hint.
    polynome->Type = OBJ_POLYNOME;
    polynome->SubType = 0;
    view.SetSelection(polynome);
    Command(ID_TOOL_ADD_POINT);
    EXPECT_EQ(CString(L"Add point to the Polynome. SHIFT - insert island"), Hint());
    polynome->SubType = OBJ_POLYNOME_TEXT;
    Command(ID_TOOL_ADD_POINT);
    EXPECT_EQ(CString(L"Select Path or Polynome"), Hint());
    polynome->Type = OBJ_BEZIER;
    polynome->SubType = 0;
    Command(ID_TOOL_ADD_POINT);
    EXPECT_EQ(CString(L"Add point to the existing Path"), Hint());
}

TEST_F(ViewCommandsTest, PaintAndTransparencyToolsToggleBackToTheSelector)
{
    CDrawObject* object = AddRectangle(CRect(20, 20, 120, 100));
    view.SetSelection(object);
    for (auto [id, mode] : {std::pair<UINT, ToolMode>{ID_TOOL_PAINT_OPAQUE, ToolMode::PaintOpaque},
                            {ID_TOOL_PAINT_TRANSPARENCY, ToolMode::PaintTransparency},
                            {ID_TOOL_PICK_TRANSPARENT, ToolMode::PickTransparentColor}}) {
        // The first call turns the tool on and the second call with the same id turns it off
        // again. The object selected above is needed for the last of the three.
        Command(id);
        EXPECT_EQ(mode, view.m_toolMode) << id;
        Command(id);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode) << id;
    }
    // Pick Transparent Color needs an active object.
    view.SetSelection(nullptr);
    host.panes.erase(0);
    Command(ID_TOOL_PICK_TRANSPARENT);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(CString(L"<none>"), Hint());
    // The perspective tool too.
    Command(ID_TOOL_PERSPECTIVE);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
}

TEST_F(ViewCommandsTest, ExportCanvasOffCropsTheWholeCanvas)
{
    // Starts with a small frame, so the last check shows that turning the canvas crop off replaces
    // it with the full 400 x 300 canvas.
    document.FrameRect.SetRect(10, 10, 50, 50);
    Command(ID_TOOL_EXPORT_CANVAS);
    EXPECT_EQ(1, document.CanvasCrop);
    EXPECT_EQ(1, view.m_cropFrameShown);
    EXPECT_EQ(ToolMode::ExportCrop, view.m_toolMode);
    Command(ID_TOOL_EXPORT_CANVAS);
    EXPECT_EQ(0, document.CanvasCrop);
    EXPECT_EQ(0, view.m_cropFrameShown);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(CRect(0, 0, 400, 300), document.FrameRect);
}

TEST_F(ViewCommandsTest, ExportCropDrawsARectangleOnlyWhenThereIsNone)
{
    // With no fixed size, no crop and an empty rectangle, the command has to turn the crop on and
    // also start the tool for drawing it. The second call turns both off.
    document.FixedFrameSize = 0;
    document.ExportCrop = 0;
    document.FrameRect.SetRectEmpty();
    Command(ID_TOOL_EXPORT_CROP);
    EXPECT_EQ(1, document.ExportCrop);
    EXPECT_EQ(ToolMode::ExportCrop, view.m_toolMode);
    Command(ID_TOOL_EXPORT_CROP);
    EXPECT_EQ(0, document.ExportCrop);
    EXPECT_EQ(0, view.m_cropFrameShown);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);

    // An 80 x 60 rectangle exists now, so the crop is turned on and shown at once and the selector
    // stays the current tool.
    document.FrameRect.SetRect(0, 0, 80, 60);
    Command(ID_TOOL_EXPORT_CROP);
    EXPECT_EQ(1, document.ExportCrop);
    EXPECT_EQ(1, view.m_cropFrameShown);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);

    // A fixed frame keeps its crop.
    document.FixedFrameSize = 1;
    // Without the fixed frame this call would turn the crop off again, as the second call above
    // did.
    Command(ID_TOOL_EXPORT_CROP);
    EXPECT_EQ(1, document.ExportCrop);
}

TEST_F(ViewCommandsTest, ViewSettingsToggle)
{
    struct Case
    {
        UINT id;
        BYTE lensesBefore;
        BYTE lensesOff;
        int wireframe;
    };
    // Full render clears both settings. Lenses off sets its own flag and leaves wireframe mode.
    // Wireframe keeps the lens flag, which is why it is tried with both 1 and 0.
    const Case cases[] = {{ID_VIEW_FULL_RENDER, 1, 0, 0},
                          {ID_VIEW_LENSES_OFF, 0, 1, 0},
                          {ID_VIEW_WIREFRAME, 1, 1, 1},
                          {ID_VIEW_WIREFRAME, 0, 0, 1}};
    for (const Case& c : cases) {
        view.m_lensesOff = c.lensesBefore;
        // Begins at the opposite of the expected value, so a command that does not touch the
        // setting fails.
        view.m_wireframe = 1 - c.wireframe;
        view.m_cacheInvalid = 0;
        // Gives the view a picture to throw away; a null pointer afterwards proves that the cache
        // was dropped and not just marked as out of date.
        view.m_canvasCache = new CBitmap;
        Command(c.id);
        EXPECT_EQ(c.lensesOff, view.m_lensesOff) << c.id;
        EXPECT_EQ(c.wireframe, view.m_wireframe) << c.id;
        EXPECT_EQ(nullptr, view.m_canvasCache) << c.id;
        EXPECT_EQ(1, view.m_cacheInvalid) << c.id;
    }

    // The starting value is read and not assumed, so the expected values are worked out from it.
    // Each call must change the member and the stored setting alike, and the second call brings
    // both back.
    const int safeArea = view.m_showSafeArea;
    Command(ID_VIEW_SAFE_AREA);
    EXPECT_EQ(1 - safeArea, view.m_showSafeArea);
    EXPECT_EQ(1 - safeArea, CSettings::GetInt(L"Settings", L"SafeArea", -1));
    Command(ID_VIEW_SAFE_AREA);
    EXPECT_EQ(safeArea, view.m_showSafeArea);
    EXPECT_EQ(safeArea, CSettings::GetInt(L"Settings", L"SafeArea", -1));

    Command(ID_VIEW_SLICES);
    EXPECT_EQ(1, view.m_showSlices);
    Command(ID_VIEW_SLICES);
    EXPECT_EQ(0, view.m_showSlices);

    int browsed = 0;
    FakeLibraryPanesHost libraryPanes;
    libraryPanes.OnBrowseObjectLibrary = [&browsed] {
        ++browsed;
        return HostAnswer::Done;
    };
    Command(ID_VIEW_BROWSE_OBJECTS);
    EXPECT_EQ(1, browsed);

    view.m_cacheInvalid = 0;
    // The end of a scroll marks the cache as out of date, but tracking the thumb does not, so the
    // cached picture stays in use while the user is still dragging.
    view.SendMessage(WM_HSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(1, view.m_cacheInvalid);
    view.m_cacheInvalid = 0;
    view.SendMessage(WM_VSCROLL, SB_THUMBTRACK, 0);
    EXPECT_EQ(0, view.m_cacheInvalid);
    view.SendMessage(WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(1, view.m_cacheInvalid);
}

TEST_F(ViewCommandsTest, ShowTimelineOnlyInADrawingDocument)
{
    int shown = 0;
    host.frame.OnShowTimelinePane = [&shown] { ++shown; };
    // AnimationMode stays at 1 for both calls, so EditingMode alone decides whether the pane is
    // shown. The count remains 1 after the second call.
    document.AnimationMode = 1;
    document.EditingMode = 1;
    Command(ID_VIEW_SHOW_TIMELINE);
    EXPECT_EQ(1, shown);
    document.EditingMode = 0;
    Command(ID_VIEW_SHOW_TIMELINE);
    EXPECT_EQ(1, shown);
}

TEST_F(ViewCommandsTest, SelectionCommandsWalkTheObjectList)
{
    CDrawObject* first = AddRectangle(CRect(10, 10, 40, 40));
    CDrawObject* second = AddRectangle(CRect(50, 10, 80, 40));
    // New objects go to the end of the list, so "next" leads from first to second.
    ASSERT_EQ(first, document.Objects.GetHead());

    // Without an active object there is nowhere to start from, and the command selects nothing.
    Command(ID_OBJECT_NEXT);
    EXPECT_EQ(nullptr, view.m_activeObject);
    view.SetSelection(first);
    Command(ID_OBJECT_NEXT);
    EXPECT_EQ(second, view.m_activeObject);
    // The walk does not wrap around: at the last object "next" stays there, and so does "previous"
    // at the first one.
    Command(ID_OBJECT_NEXT);
    EXPECT_EQ(second, view.m_activeObject);
    Command(ID_OBJECT_PREVIOUS);
    EXPECT_EQ(first, view.m_activeObject);
    Command(ID_OBJECT_PREVIOUS);
    EXPECT_EQ(first, view.m_activeObject);

    // A tool other than the selector is set, to show that the command below clears the selection
    // but does not end the tool.
    view.m_toolMode = ToolMode::TextureTransform;
    SelectThree();
    Command(ID_TOOL_PAINT_NEW_BITMAP);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_EQ(nullptr, view.m_selectionGroup);
    EXPECT_EQ(ToolMode::TextureTransform, view.m_toolMode);
}

TEST_F(ViewCommandsTest, PassedOnCommandsGoThroughTheViewsRouting)
{
    // With no node being edited, deleting a node turns into deleting the object.
    Command(ID_NODE_DELETE);
    view.EditGuidelines();
    view.PasteAndTrimCanvas();
    // Pasting and trimming sends two commands. The comparison also fixes their order, with the
    // paste before the trim.
    EXPECT_EQ((std::vector<UINT>{ID_OBJECT_DELETE, ID_EDIT_GUIDELINES, ID_EDIT_PASTE, ID_OBJECT_TRIM_CANVAS}),
              view.passedOn);
}

TEST_F(ViewCommandsTest, GradientEditNeedsAGradientTexture)
{
    CDrawObject* object = AddRectangle(CRect(20, 20, 120, 100));
    // The first call has no active object and must do nothing.
    view.BeginGradientEdit();
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    view.SetSelection(object);
    // The texture name must match exactly: other letter case, a missing extension, an empty name
    // and a trailing blank are all refused.
    for (const wchar_t* name : {L"linear.tmb", L"Linear", L"", L"Radial.tmb "}) {
        object->sTextureName = name;
        view.BeginGradientEdit();
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode) << name;
    }
    for (const wchar_t* name : {L"Linear.tmb", L"Radial.tmb", L"Bilinear.tmb"}) {
        // Goes back to the selector for each name, so the gradient mode has to be entered anew and
        // cannot be left from the name before.
        view.EndTool();
        object->sTextureName = name;
        view.BeginGradientEdit();
        EXPECT_EQ(ToolMode::Gradient, view.m_toolMode) << name;
        EXPECT_EQ(object, view.m_activeObject) << name;
    }
}

TEST_F(ViewCommandsTest, CommandsWithoutActiveObjectOrWithManySelectedDoNotFail)
{
    // The commands run one after another without a reset, so each starts in the tool mode the one
    // before has left. Changing the order changes what is tested.
    const UINT ids[] = {ID_TOOL_SELECTOR,
                        ID_TOOL_ZOOM,
                        ID_TOOL_RECTANGLE,
                        ID_TOOL_ELLIPSE,
                        ID_TOOL_INERT,
                        ID_TOOL_SHAPE,
                        ID_TOOL_ROUNDED_RECTANGLE,
                        ID_TOOL_ADD_POINT,
                        ID_TOOL_CURVE,
                        ID_TOOL_ROTATE,
                        ID_TOOL_STAR,
                        ID_TOOL_INSERT_BITMAP,
                        ID_TOOL_PAINT_TRANSPARENCY,
                        ID_TOOL_TEXTURE_TRANSFORM,
                        ID_TOOL_PENCIL,
                        ID_TOOL_SKEW,
                        ID_TOOL_TEXT,
                        ID_TOOL_PICK_TRANSPARENT,
                        ID_TOOL_PAINT_OPAQUE,
                        ID_TOOL_ARROW_LINE,
                        ID_TOOL_PERSPECTIVE,
                        ID_TOOL_TORROID,
                        ID_TOOL_RECTANGULAR_FRAME,
                        ID_TOOL_POLYLINE,
                        ID_TOOL_MOUSE_CURSOR,
                        ID_TOOL_SPARKLE,
                        ID_TOOL_LENS_FLARE,
                        ID_TOOL_PUSH_BACK,
                        ID_TOOL_CROP_OBJECT,
                        ID_TOOL_SQUEEZE,
                        ID_TOOL_SMOOTH_PENCIL,
                        ID_TOOL_PAINT_ON_TRANSPARENCY,
                        ID_OBJECT_NEXT,
                        ID_OBJECT_PREVIOUS,
                        ID_TOOL_PAINT_NEW_BITMAP,
                        ID_NODE_DELETE,
                        ID_NODE_SHARP,
                        ID_NODE_SMOOTH,
                        ID_ANIMATION_TEXTURE,
                        ID_TOOL_EXPORT_CROP,
                        ID_TOOL_EXPORT_CANVAS,
                        ID_VIEW_ZOOM_IN,
                        ID_VIEW_ZOOM_OUT,
                        ID_VIEW_ORIGINAL_SIZE,
                        ID_VIEW_FULL_RENDER,
                        ID_VIEW_LENSES_OFF,
                        ID_VIEW_WIREFRAME,
                        ID_VIEW_SLICES,
                        ID_VIEW_BROWSE_OBJECTS,
                        ID_VIEW_SHOW_TIMELINE};
    // Round 0 runs with nothing selected. Round 1 begins with three objects selected and none
    // active. In both rounds no command may make an object active by itself.
    for (int round = 0; round < 2; ++round) {
        if (round == 1)
            SelectThree();
        for (UINT id : ids) {
            Command(id);
            EXPECT_EQ(nullptr, view.m_activeObject) << id;
        }
        // Ends the last tool, so the second round starts from the selector again.
        view.EndTool();
    }
}

// Reset Layout reads the saved default arrangement of a docking pane manager.
class ResetLayoutTest : public ViewCommandsTest
{
protected:
    void SetUp() override
    {
        ViewCommandsTest::SetUp();
        // The CWinApp created next becomes the application AfxGetApp returns, so there must not be
        // one already.
        ASSERT_EQ(nullptr, AfxGetApp());
        app = std::make_unique<CWinApp>(L"ViewCommandsProbe");
        // Sends the settings and saved layouts to a key of the test's own. The key is emptied
        // right after, so a run that was broken off leaves nothing behind that could pass for a
        // saved default.
        AfxGetApp()->SetRegistryKey(L"PantelloViewCommandsTest");
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"Docking", WS_POPUP, CRect(0, 0, 500, 400)));
        ASSERT_TRUE(manager.InstallDockingPanes(frame));
        // The tests watch just this pane: whether it is open or closed tells if a layout was
        // restored.
        ASSERT_NE(nullptr, manager.CreatePane(kPane, CRect(0, 0, 120, 100), DockSideLeft));
        host.OnGetDockingPaneManager = [this] { return &manager; };
        // Answers the question in place of a message box, which would wait for a user and stall
        // the test. The earlier hook is kept so that TearDown can put it back.
        previous = AfxSetMessageBoxHook([this](const CString& text, UINT type) {
            questions.push_back(text);
            types.push_back(type);
            return answer;
        });
    }
    void TearDown() override
    {
        // The hook and the host callback both use this object, so they are removed before anything
        // they refer to. The manager goes before the frame it is installed in. The frame may still
        // be null here, since gtest runs TearDown even when an assertion in SetUp has failed.
        AfxSetMessageBoxHook(previous);
        host.OnGetDockingPaneManager = nullptr;
        manager.DestroyWindow();
        if (frame != nullptr)
            frame->DestroyWindow();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    }
    void SaveDefault()
    {
        // CreateLayout gives an empty layout, GetLayout fills it with the current arrangement, and
        // Save writes it to the registry. The name must be the one the view reads, and the object
        // is released and not deleted.
        CXTPDockingPaneLayout* layout = manager.CreateLayout();
        manager.GetLayout(layout);
        layout->Save(L"DefaultLayout");
        layout->InternalRelease();
    }
    bool Closed() { return manager.IsPaneClosed(manager.FindPane(kPane)) != FALSE; }

    static constexpr int kPane = 700;
    static constexpr const wchar_t* kKey = L"Software\\PantelloViewCommandsTest";
    // Built from the registry key and application name in SetUp and the layout name in
    // SaveDefault; if one of them changes, this path must follow.
    static constexpr const wchar_t* kSummary =
        L"Software\\PantelloViewCommandsTest\\ViewCommandsProbe\\DockingPaneLayouts\\DefaultLayout\\Summary";
    std::unique_ptr<CWinApp> app;
    CFrameWnd* frame = nullptr;
    CXTPDockingPaneManager manager;
    AfxMessageBoxHook previous;
    std::vector<CString> questions;
    std::vector<UINT> types;
    // The hook reads this member when the question comes up, so a test can change the reply
    // between two commands.
    int answer = IDYES;
};

TEST_F(ResetLayoutTest, YesRestoresTheDefaultNoAndMissingLeaveIt)
{
    // The default is saved while the pane is open and the pane is closed afterwards, so a restored
    // layout shows as an open pane.
    SaveDefault();
    manager.ClosePane(kPane);
    ASSERT_TRUE(Closed());

    answer = IDNO;
    Command(ID_VIEW_RESET_LAYOUT);
    EXPECT_TRUE(Closed());
    ASSERT_EQ(1u, questions.size());
    EXPECT_EQ(CString(L"This will reset the position of the floating toolbars to the default.\n"
                      L"This can come handy if you think you may 'lost' some of the toolbars..:-)\n"
                      L"Do you want to continue?"),
              questions[0]);
    // The low four bits of the type hold the choice of buttons; the mask keeps an icon flag from
    // disturbing the comparison.
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), types[0] & 0xF);

    answer = IDYES;
    Command(ID_VIEW_RESET_LAYOUT);
    EXPECT_FALSE(Closed());

    // A damaged layout, then none at all.
    manager.ClosePane(kPane);
    // The stored layout now claims 999 panes, far more than the one that was saved. It must be
    // refused as a whole, leaving the pane closed.
    const DWORD tooMany = 999;
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegSetKeyValueW(HKEY_CURRENT_USER, kSummary, L"Panes", REG_DWORD, &tooMany, sizeof(tooMany)));
    Command(ID_VIEW_RESET_LAYOUT);
    EXPECT_TRUE(Closed());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    Command(ID_VIEW_RESET_LAYOUT);
    EXPECT_TRUE(Closed());
    // No, yes, the damaged layout and the missing one make four questions, so the user is asked
    // before it is known whether a layout can be read.
    EXPECT_EQ(4u, questions.size());

    // Without a main frame's manager nothing happens.
    host.OnGetDockingPaneManager = nullptr;
    Command(ID_VIEW_RESET_LAYOUT);
    EXPECT_TRUE(Closed());
}

TEST_F(ViewCommandsTest, LiquifyOpensOnlyInAPanelTheHostGives)
{
    CDrawObject* object = AddRectangle(CRect(60, 50, 160, 130));
    view.m_activeObject = object;
    // Without a panel the object and the tool stay as they were.
    Command(ID_OBJECT_LIQUIFY);
    EXPECT_EQ(nullptr, view.m_liquifyWnd);
    EXPECT_FALSE(object->HasLiquifyMap());
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);

    FakeLiquifyPanel* panel = nullptr;
    FakeLiquifyHost liquify;
    // Keeps a pointer to the panel that the view receives, so the test can look at what the view
    // has put into it.
    liquify.OnCreateLiquifyPanel = [&panel] { return panel = new FakeLiquifyPanel; };
    Command(ID_OBJECT_LIQUIFY);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(panel, view.m_liquifyWnd);
    EXPECT_EQ(&view, panel->targetView);
    EXPECT_EQ(object, panel->edited);
    // The panel gets the object's own map and not a copy, so its changes go directly into the
    // object.
    EXPECT_EQ(object->LiquifyMap, panel->targetMap);
    EXPECT_EQ(object->LiquifyWidth, panel->mapWidth);
    EXPECT_EQ(0, panel->bitmap);
    EXPECT_EQ(ToolMode::Liquify, view.m_toolMode);
    EXPECT_EQ(1, view.m_liquifyEditing);
    // The panel's Apply closes it (the panel goes with the call).
    const std::function<void()> apply = panel->onApply;
    // Runs a copy of the function, because the panel is destroyed during the call and its own
    // onApply with it.
    apply();
    EXPECT_EQ(nullptr, view.m_liquifyWnd);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);

    // A panel without a window leaves no liquify mode behind.
    liquify.OnCreateLiquifyPanel = [] {
        auto* windowless = new FakeLiquifyPanel;
        // Makes the panel fail to create its window, so the view has to let go of it and return to
        // the selector.
        windowless->createWindow = false;
        return windowless;
    };
    Command(ID_OBJECT_LIQUIFY);
    EXPECT_EQ(nullptr, view.m_liquifyWnd);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    view.m_activeObject = nullptr;
}
