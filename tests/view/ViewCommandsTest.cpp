#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/CZelkoraApp.h"
#include "document/CZelkoraDoc.h"
#include "effects/CLiquifyDlg.h"
#include "geometry/CBezierItem.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CWinApp.h"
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
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        for (UINT passed : {32778u, 57637u, 32872u, 32938u}) {
            if (nID != passed || pHandlerInfo != nullptr)
                continue;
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
    std::vector<UINT> passedOn;
};

class ViewCommandsTest : public CanvasFixture<CommandsView>
{
protected:
    ViewCommandsTest() : CanvasFixture<CommandsView>(400, 300) {}
    void SetUp() override { ASSERT_TRUE(Show(400, 300)); }

    // The handler itself, whatever the command's enabled state.
    void Command(UINT id) { view.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    int Percent() const { return static_cast<int>(std::lround(view.m_zoomScale * 100.0)); }
    CString Hint() { return host.panes.count(0) != 0 ? host.panes[0] : CString(L"<none>"); }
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
    const Case cases[] = {{0.75f, 90, 70}, {1.0f, 110, 90}, {8.0f, 800, 790}, {0.5f, 60, 50}, {0.54f, 60, 50},
                          {0.2f, 50, 50}, {12.0f, 800, 800}};
    for (const Case& c : cases) {
        view.m_zoomScale = c.scale;
        Command(33098);
        EXPECT_EQ(c.in, Percent()) << c.scale;
        view.m_zoomScale = c.scale;
        Command(33099);
        EXPECT_EQ(c.out, Percent()) << c.scale;
        EXPECT_EQ(1, view.m_cacheInvalid);
        ASSERT_FALSE(host.zooms.empty());
        EXPECT_NEAR(c.out / 100.0, host.zooms.back(), 1e-6);
    }
    view.m_zoomScale = 3.0f;
    Command(32772);
    EXPECT_EQ(100, Percent());
    // A broken factor still gives a step within the limits.
    EXPECT_EQ(800, CZelkoraView::ZoomInPercent(HUGE_VAL));
    EXPECT_EQ(50, CZelkoraView::ZoomOutPercent(std::nan("")));
}

TEST_F(ViewCommandsTest, ZoomComboTextIsReadAsPercent)
{
    struct Case
    {
        const wchar_t* text;
        int percent;
    };
    const Case cases[] = {{L"", 50},      {L"abc", 50},  {L"99999%", 800},        {L" 250% ", 250},
                          {L"-5", 50},    {L"20", 50},   {L"250% ", 250},         {L"125%%", 125},
                          {L"800", 800},  {L"801", 800}, {L"99999999999999", 800}};
    CXTPControlComboBox* combo = new CXTPControlComboBox(nullptr);
    for (const Case& c : cases) {
        combo->SetEditText(c.text);
        DAV_CONTROL_NOTIFY notify;
        notify.idFrom = 33084;
        notify.code = 100;
        notify.pControl = combo;
        LRESULT result = 0;
        AFX_NOTIFY extra = {&result, reinterpret_cast<NMHDR*>(&notify)};
        view.m_zoomScale = 3.0f;
        EXPECT_TRUE(view.OnCmdMsg(33084, MAKELONG(100, WM_NOTIFY), &extra, nullptr)) << c.text;
        EXPECT_EQ(c.percent, Percent()) << c.text;
        EXPECT_EQ(1, result) << c.text;
    }
    combo->InternalRelease();

    // Only a combo box is read.
    CXTPControl* button = new CXTPControl;
    DAV_CONTROL_NOTIFY notify;
    notify.pControl = button;
    LRESULT result = 0;
    view.m_zoomScale = 3.0f;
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
    CXTPControl* ellipse = bar->GetControls()->Add(CXTPControl::xtpControlSplitButtonPopup, 32808);
    CXTPControl* rectangle = bar->GetControls()->Add(CXTPControl::xtpControlSplitButtonPopup, 32771);
    CXTPControl* plain = bar->GetControls()->Add(CXTPControl::xtpControlButton, 32808);
    host.OnGetCommandBars = [frame] { return frame->GetCommandBars(); };

    Command(33021);
    EXPECT_EQ(30, view.m_toolMode);
    EXPECT_EQ(33021, ellipse->GetID());
    EXPECT_EQ(33021, ellipse->GetIconId());
    EXPECT_EQ(32771, rectangle->GetID());
    EXPECT_EQ(32808, plain->GetID());

    // The button now runs Add Torroid.
    view.m_toolMode = 0;
    ellipse->Execute(&view);
    EXPECT_EQ(30, view.m_toolMode);

    // Found again by what it shows now.
    Command(32808);
    EXPECT_EQ(32808, ellipse->GetID());
    EXPECT_EQ(32808, ellipse->GetIconId());
    Command(33024);
    EXPECT_EQ(31, view.m_toolMode);
    EXPECT_EQ(33024, rectangle->GetID());
    EXPECT_EQ(32808, ellipse->GetID());
    Command(32988);
    EXPECT_EQ(31, view.m_toolMode);

    host.OnGetCommandBars = nullptr;
    frame->DestroyWindow();
}

TEST_F(ViewCommandsTest, OpenLiquifyPanelTakesTheZoomCommands)
{
    CLiquifyDlg* liquify = new CLiquifyDlg;
    view.m_liquifyWnd = liquify;
    view.m_zoomScale = 2.0f;

    Command(32777);
    EXPECT_EQ(0, liquify->GetPreviewZoomMode());
    EXPECT_EQ(0, view.m_toolMode);
    Command(33098);
    Command(33099);
    EXPECT_EQ(200, Percent());
    Command(32772);
    EXPECT_EQ(2, liquify->GetPreviewZoomMode());
    EXPECT_DOUBLE_EQ(1.0, liquify->GetPreviewZoom());
    EXPECT_EQ(200, Percent());

    CXTPControlComboBox* combo = new CXTPControlComboBox(nullptr);
    combo->SetEditText(L"250%");
    DAV_CONTROL_NOTIFY notify;
    notify.pControl = combo;
    LRESULT result = 0;
    view.OnZoomComboExecute(reinterpret_cast<NMHDR*>(&notify), &result);
    combo->InternalRelease();
    EXPECT_EQ(250, Percent());
    EXPECT_DOUBLE_EQ(2.5, liquify->GetPreviewZoom());

    // The selector closes the panel.
    Command(32796);
    EXPECT_EQ(nullptr, view.m_liquifyWnd);
    EXPECT_EQ(0, view.m_toolMode);
}

TEST_F(ViewCommandsTest, ToolCommandsSetModeSelectionAndHint)
{
    struct Case
    {
        UINT id;
        int mode;
        bool keepsActive;
        const wchar_t* hint;   // null: pane 0 untouched
    };
    const Case cases[] = {
        {32777, 1, true, nullptr},
        {32771, 2, true, nullptr},
        {32808, 3, true, nullptr},
        {32779, 4, true, nullptr},
        {32782, 5, true, L"Select and move points, CTRL - Select control handle, DEL - delete point."},
        {32780, 6, true, L"During drawing press lef or right arrow on keyboard to change roundness."},
        {32787, 7, true, L"Add point to the existing Path"},
        {32795, 8, false, kCurveHint},
        {32792, 9, false, nullptr},
        {32793, 10, true, L"During drawing press keyboard arrows to change star parameters."},
        {32773, 11, false, nullptr},
        {32797, 12, true, nullptr},
        {32798, 13, true, L"SHIFT - Angle only, CTRL - Size only, ALT - also Bitmap Layer."},
        {32799, 14, false, nullptr},
        {32807, 15, true, nullptr},
        {32809, 17, false, nullptr},
        {32775, 21, true, L"Click on image to add transparency (CTRL - transparent color on whole image)."},
        {32774, 22, true, nullptr},
        {32855, 23, true, nullptr},
        {32997, 29, true, nullptr},
        {33021, 30, true, nullptr},
        {33024, 31, true, nullptr},
        {33025, 32, false, kCurveHint},
        {33045, 33, true, nullptr},
        {33047, 34, true, nullptr},
        {33048, 35, true, nullptr},
        {33049, 36, true, nullptr},
        {33185, 39, true, L"Crop Object"},
        {33190, 40, true, L"Crop Object"},
        {33223, 41, false, nullptr},
    };
    CDrawObject* object = AddRectangle(CRect(20, 20, 120, 100));
    for (const Case& c : cases) {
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
        const bool emptiesPoints = c.id == 32795 || c.id == 32799 || c.id == 33025 || c.id == 33223;
        EXPECT_EQ(emptiesPoints, view.m_pointList.IsEmpty() != FALSE) << c.id;
        const bool leavesSubPicture = c.id == 32773 || (c.id >= 33047 && c.id <= 33049);
        EXPECT_EQ(leavesSubPicture ? 0 : 2, document.SubpictureEdit) << c.id;
        view.ClearPointList();
    }
    view.EndTool();
    EXPECT_EQ(0, view.m_toolMode);
}

TEST_F(ViewCommandsTest, AddPointHintFollowsTheActiveObject)
{
    CDrawObject* polynome = AddRectangle(CRect(20, 20, 120, 100));
    polynome->Type = OBJ_POLYNOME;
    polynome->SubType = 0;
    view.SetSelection(polynome);
    Command(32787);
    EXPECT_EQ(CString(L"Add point to the Polynome. SHIFT - insert island"), Hint());
    polynome->SubType = OBJ_POLYNOME_TEXT;
    Command(32787);
    EXPECT_EQ(CString(L"Select Path or Polynome"), Hint());
    polynome->Type = OBJ_BEZIER;
    polynome->SubType = 0;
    Command(32787);
    EXPECT_EQ(CString(L"Add point to the existing Path"), Hint());
}

TEST_F(ViewCommandsTest, PaintAndTransparencyToolsToggleBackToTheSelector)
{
    CDrawObject* object = AddRectangle(CRect(20, 20, 120, 100));
    view.SetSelection(object);
    for (auto [id, mode] : {std::pair<UINT, int>{32774, 22}, {32797, 12}, {32775, 21}}) {
        Command(id);
        EXPECT_EQ(mode, view.m_toolMode) << id;
        Command(id);
        EXPECT_EQ(0, view.m_toolMode) << id;
    }
    // Pick Transparent Color needs an active object.
    view.SetSelection(nullptr);
    host.panes.erase(0);
    Command(32775);
    EXPECT_EQ(0, view.m_toolMode);
    EXPECT_EQ(CString(L"<none>"), Hint());
    // The perspective tool too.
    Command(32997);
    EXPECT_EQ(0, view.m_toolMode);
}

TEST_F(ViewCommandsTest, ExportCanvasOffCropsTheWholeCanvas)
{
    document.FrameRect.SetRect(10, 10, 50, 50);
    Command(33375);
    EXPECT_EQ(1, document.CanvasCrop);
    EXPECT_EQ(1, view.m_cropFrameShown);
    EXPECT_EQ(18, view.m_toolMode);
    Command(33375);
    EXPECT_EQ(0, document.CanvasCrop);
    EXPECT_EQ(0, view.m_cropFrameShown);
    EXPECT_EQ(0, view.m_toolMode);
    EXPECT_EQ(CRect(0, 0, 400, 300), document.FrameRect);
}

TEST_F(ViewCommandsTest, ExportCropDrawsARectangleOnlyWhenThereIsNone)
{
    document.FixedFrameSize = 0;
    document.ExportCrop = 0;
    document.FrameRect.SetRectEmpty();
    Command(32810);
    EXPECT_EQ(1, document.ExportCrop);
    EXPECT_EQ(18, view.m_toolMode);
    Command(32810);
    EXPECT_EQ(0, document.ExportCrop);
    EXPECT_EQ(0, view.m_cropFrameShown);
    EXPECT_EQ(0, view.m_toolMode);

    document.FrameRect.SetRect(0, 0, 80, 60);
    Command(32810);
    EXPECT_EQ(1, document.ExportCrop);
    EXPECT_EQ(1, view.m_cropFrameShown);
    EXPECT_EQ(0, view.m_toolMode);

    // A fixed frame keeps its crop.
    document.FixedFrameSize = 1;
    Command(32810);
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
    const Case cases[] = {{32927, 1, 0, 0}, {32928, 0, 1, 0}, {32969, 1, 1, 1}, {32969, 0, 0, 1}};
    for (const Case& c : cases) {
        view.m_lensesOff = c.lensesBefore;
        view.m_wireframe = 1 - c.wireframe;
        view.m_cacheInvalid = 0;
        view.m_canvasCache = new CBitmap;
        Command(c.id);
        EXPECT_EQ(c.lensesOff, view.m_lensesOff) << c.id;
        EXPECT_EQ(c.wireframe, view.m_wireframe) << c.id;
        EXPECT_EQ(nullptr, view.m_canvasCache) << c.id;
        EXPECT_EQ(1, view.m_cacheInvalid) << c.id;
    }

    const int safeArea = view.m_showSafeArea;
    Command(33057);
    EXPECT_EQ(1 - safeArea, view.m_showSafeArea);
    EXPECT_EQ(1 - safeArea, CZelkoraApp::GetSettingInt(L"Settings", L"SafeArea", -1));
    Command(33057);
    EXPECT_EQ(safeArea, view.m_showSafeArea);
    EXPECT_EQ(safeArea, CZelkoraApp::GetSettingInt(L"Settings", L"SafeArea", -1));

    Command(33020);
    EXPECT_EQ(1, view.m_showSlices);
    Command(33020);
    EXPECT_EQ(0, view.m_showSlices);

    int browsed = 0;
    host.OnBrowseObjectLibrary = [&browsed] {
        ++browsed;
        return true;
    };
    Command(33015);
    EXPECT_EQ(1, browsed);

    view.m_cacheInvalid = 0;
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
    host.OnShowTimelinePane = [&shown] { ++shown; };
    document.AnimationMode = 1;
    document.EditingMode = 1;
    Command(33351);
    EXPECT_EQ(1, shown);
    document.EditingMode = 0;
    Command(33351);
    EXPECT_EQ(1, shown);
}

TEST_F(ViewCommandsTest, SelectionCommandsWalkTheObjectList)
{
    CDrawObject* first = AddRectangle(CRect(10, 10, 40, 40));
    CDrawObject* second = AddRectangle(CRect(50, 10, 80, 40));
    ASSERT_EQ(first, document.Objects.GetHead());

    Command(32815);
    EXPECT_EQ(nullptr, view.m_activeObject);
    view.SetSelection(first);
    Command(32815);
    EXPECT_EQ(second, view.m_activeObject);
    Command(32815);
    EXPECT_EQ(second, view.m_activeObject);
    Command(32816);
    EXPECT_EQ(first, view.m_activeObject);
    Command(32816);
    EXPECT_EQ(first, view.m_activeObject);

    view.m_toolMode = 13;
    SelectThree();
    Command(32908);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_EQ(nullptr, view.m_selectionGroup);
    EXPECT_EQ(13, view.m_toolMode);
}

TEST_F(ViewCommandsTest, PassedOnCommandsGoThroughTheViewsRouting)
{
    Command(33026);
    view.EditGuidelines();
    view.PasteAndTrimCanvas();
    EXPECT_EQ((std::vector<UINT>{32778, 32938, 57637, 32872}), view.passedOn);
}

TEST_F(ViewCommandsTest, GradientEditNeedsAGradientTexture)
{
    CDrawObject* object = AddRectangle(CRect(20, 20, 120, 100));
    view.BeginGradientEdit();
    EXPECT_EQ(0, view.m_toolMode);
    view.SetSelection(object);
    for (const wchar_t* name : {L"linear.tmb", L"Linear", L"", L"Radial.tmb "}) {
        object->sTextureName = name;
        view.BeginGradientEdit();
        EXPECT_EQ(0, view.m_toolMode) << name;
    }
    for (const wchar_t* name : {L"Linear.tmb", L"Radial.tmb", L"Bilinear.tmb"}) {
        view.EndTool();
        object->sTextureName = name;
        view.BeginGradientEdit();
        EXPECT_EQ(28, view.m_toolMode) << name;
        EXPECT_EQ(object, view.m_activeObject) << name;
    }
}

TEST_F(ViewCommandsTest, CommandsWithoutActiveObjectOrWithManySelectedDoNotFail)
{
    const UINT ids[] = {32796, 32777, 32771, 32808, 32779, 32782, 32780, 32787, 32795, 32792, 32793, 32773,
                        32797, 32798, 32799, 32807, 32809, 32775, 32774, 32855, 32997, 33021, 33024, 33025,
                        33045, 33047, 33048, 33049, 33185, 33190, 33223, 32988, 32815, 32816, 32908, 33026,
                        33027, 33028, 33299, 32810, 33375, 33098, 33099, 32772, 32927, 32928, 32969, 33020,
                        33015, 33351};
    for (int round = 0; round < 2; ++round) {
        if (round == 1)
            SelectThree();
        for (UINT id : ids) {
            Command(id);
            EXPECT_EQ(nullptr, view.m_activeObject) << id;
        }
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
        ASSERT_EQ(nullptr, AfxGetApp());
        app = std::make_unique<CWinApp>(L"ViewCommandsProbe");
        AfxGetApp()->SetRegistryKey(L"PantelloViewCommandsTest");
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"Docking", WS_POPUP, CRect(0, 0, 500, 400)));
        ASSERT_TRUE(manager.InstallDockingPanes(frame));
        ASSERT_NE(nullptr, manager.CreatePane(kPane, CRect(0, 0, 120, 100), DockSideLeft));
        host.OnGetDockingPaneManager = [this] { return &manager; };
        previous = AfxSetMessageBoxHook([this](const CString& text, UINT type) {
            questions.push_back(text);
            types.push_back(type);
            return answer;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(previous);
        host.OnGetDockingPaneManager = nullptr;
        manager.DestroyWindow();
        if (frame != nullptr)
            frame->DestroyWindow();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    }
    void SaveDefault()
    {
        CXTPDockingPaneLayout* layout = manager.CreateLayout();
        manager.GetLayout(layout);
        layout->Save(L"DefaultLayout");
        layout->InternalRelease();
    }
    bool Closed() { return manager.IsPaneClosed(manager.FindPane(kPane)) != FALSE; }

    static constexpr int kPane = 700;
    static constexpr const wchar_t* kKey = L"Software\\PantelloViewCommandsTest";
    static constexpr const wchar_t* kSummary =
        L"Software\\PantelloViewCommandsTest\\ViewCommandsProbe\\DockingPaneLayouts\\DefaultLayout\\Summary";
    std::unique_ptr<CWinApp> app;
    CFrameWnd* frame = nullptr;
    CXTPDockingPaneManager manager;
    AfxMessageBoxHook previous;
    std::vector<CString> questions;
    std::vector<UINT> types;
    int answer = IDYES;
};

TEST_F(ResetLayoutTest, YesRestoresTheDefaultNoAndMissingLeaveIt)
{
    SaveDefault();
    manager.ClosePane(kPane);
    ASSERT_TRUE(Closed());

    answer = IDNO;
    Command(32995);
    EXPECT_TRUE(Closed());
    ASSERT_EQ(1u, questions.size());
    EXPECT_EQ(CString(L"This will reset the position of the floating toolbars to the default.\n"
                      L"This can come handy if you think you may 'lost' some of the toolbars..:-)\n"
                      L"Do you want to continue?"),
              questions[0]);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), types[0] & 0xF);

    answer = IDYES;
    Command(32995);
    EXPECT_FALSE(Closed());

    // A damaged layout, then none at all.
    manager.ClosePane(kPane);
    const DWORD tooMany = 999;
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueW(HKEY_CURRENT_USER, kSummary, L"Panes", REG_DWORD, &tooMany,
                                               sizeof(tooMany)));
    Command(32995);
    EXPECT_TRUE(Closed());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    Command(32995);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(4u, questions.size());

    // Without a main frame's manager nothing happens.
    host.OnGetDockingPaneManager = nullptr;
    Command(32995);
    EXPECT_TRUE(Closed());
}
