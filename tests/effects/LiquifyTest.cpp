#include <gtest/gtest.h>

#include <memory>

#include "effects/CLiquifyDlg.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CWinApp.h"
#include "resources/Resource.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

const UINT kLiquify = ID_OBJECT_LIQUIFY;
const UINT kEscape = ID_TOOL_CANCEL;
const UINT kPaintOnObject = ID_TOOL_PAINT_ON_OBJECT;
const UINT kEditLights = ID_TOOL_EDIT_LIGHTS;
const DWORD kScrollBars = WS_HSCROLL | WS_VSCROLL;

class LiquifyTest : public CanvasFixture<>
{
protected:
    // A canvas larger than the client area: the view shows both scroll bars.
    LiquifyTest() : CanvasFixture<>(800, 600) {}
    void SetUp() override
    {
        // The program's host gives the view the effects' panel.
        host.OnCreateLiquifyPanel = [] { return new CLiquifyDlg; };
        ASSERT_TRUE(Show(400, 300));
        object = AddRectangle(CRect(60, 50, 160, 130));
        view.m_activeObject = object;
    }
    void TearDown() override { view.m_activeObject = nullptr; }

    void Command(UINT id) { view.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    CLiquifyDlg* Open()
    {
        Command(kLiquify);
        return dynamic_cast<CLiquifyDlg*>(view.m_liquifyWnd);
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
    size_t MapCount() const { return static_cast<size_t>(object->LiquifyWidth) * object->LiquifyHeight; }
    // Closed by a path: no panel, the selector, scroll bars back.
    void ExpectClosed()
    {
        EXPECT_EQ(nullptr, view.m_liquifyWnd);
        EXPECT_EQ(0, view.m_liquifyEditing);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(kScrollBars, view.GetStyle() & kScrollBars);
    }

    CDrawObject* object = nullptr;
};

// An application whose settings live in a throw-away registry key.
class SettingsApp : public CWinApp
{
public:
    SettingsApp() : CWinApp(L"LiquifyProbe") { SetRegistryKey(L"PantelloLiquifyTest"); }
    ~SettingsApp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloLiquifyTest"); }
};

} // namespace

TEST_F(LiquifyTest, NothingWithoutAnActiveObject)
{
    view.m_activeObject = nullptr;
    Command(kLiquify);
    EXPECT_EQ(nullptr, view.m_liquifyWnd);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    Command(kEscape);
    Command(kPaintOnObject);
    EXPECT_EQ(0, Snapshots());
}

TEST_F(LiquifyTest, OpensOverTheViewAndTheToggleClosesWithoutApplying)
{
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(ToolMode::Liquify, view.m_toolMode);
    EXPECT_EQ(1, view.m_liquifyEditing);
    EXPECT_EQ(0u, view.GetStyle() & kScrollBars);
    ASSERT_TRUE(object->HasLiquifyMap());
    EXPECT_EQ(object->WorkImage.m_nWidth, object->LiquifyWidth);
    EXPECT_EQ(object->WorkImage.m_nHeight, object->LiquifyHeight);
    EXPECT_EQ(object, dialog->GetEditedObject());
    EXPECT_EQ(object->LiquifyWidth, dialog->GetMapWidth());
    EXPECT_EQ(0, dialog->IsBitmapObject());
    ASSERT_NE(nullptr, dialog->GetMesh());

    // A child over the whole client area, the buttons at the right but
    // never left of a 640-pixel panel's places.
    EXPECT_EQ(view.m_hWnd, ::GetParent(dialog->m_hWnd));
    EXPECT_TRUE(dialog->IsWindowVisible());
    CRect client, panel, apply, cancel, remove;
    view.GetClientRect(&client);
    dialog->GetClientRect(&panel);
    EXPECT_EQ(client.Size(), panel.Size());
    dialog->GetDlgItem(IDOK)->GetWindowRect(&apply);
    dialog->GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
    dialog->GetDlgItem(CLiquifyDlg::kRemoveButton)->GetWindowRect(&remove);
    dialog->ScreenToClient(&apply);
    dialog->ScreenToClient(&cancel);
    dialog->ScreenToClient(&remove);
    EXPECT_EQ(640 - 5, apply.right);
    EXPECT_EQ(apply.left - 5, cancel.right);
    EXPECT_EQ(cancel.left - 5, remove.right);

    dialog->GetMesh()[0].dx = 7.0f; // an edit that is dropped
    Command(kLiquify);
    ExpectClosed();
    ASSERT_TRUE(object->HasLiquifyMap());
    EXPECT_EQ(0.0f, object->LiquifyMap[0].dx);
    EXPECT_EQ(0, Snapshots()); // no checkpoint for the toggle
}

TEST_F(LiquifyTest, ButtonsAndCommandsCloseByTheirPaths)
{
    enum Path { apply, cancel, remove, escape, paintOnObject, editLights };
    const struct
    {
        Path path;
        bool mapKept;
        float expectedDx;
    } cases[] = {
        {apply, true, 3.0f},  {cancel, true, 0.0f},        {remove, false, 0.0f},
        {escape, true, 0.0f}, {paintOnObject, true, 3.0f}, {editLights, true, 3.0f},
    };
    for (const auto& c : cases) {
        object->RemoveLiquifyMap();
        CLiquifyDlg* dialog = Open();
        ASSERT_NE(nullptr, dialog) << c.path;
        // The mesh holds the edit; the object's array was touched meanwhile.
        dialog->GetMesh()[1].dx = 3.0f;
        object->LiquifyMap[1].dx = -9.0f;
        const int before = Snapshots();
        switch (c.path) {
        case apply:
            dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            break;
        case cancel:
            dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            break;
        case remove:
            dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CLiquifyDlg::kRemoveButton, BN_CLICKED), 0);
            break;
        case escape:
            Command(kEscape);
            break;
        case paintOnObject:
            Command(kPaintOnObject);
            break;
        case editLights:
            Command(kEditLights);
            break;
        }
        ExpectClosed();
        EXPECT_EQ(before + 1, Snapshots()) << c.path;
        ASSERT_EQ(c.mapKept, object->HasLiquifyMap() != FALSE) << c.path;
        if (c.mapKept) {
            EXPECT_EQ(c.expectedDx, object->LiquifyMap[1].dx) << c.path;
        }
        if (c.path == cancel || c.path == escape) {
            EXPECT_EQ(view.m_hWnd, ::GetFocus()) << c.path;
        }
    }
}

TEST_F(LiquifyTest, CommandsWithoutThePanelDoNothing)
{
    view.m_toolMode = ToolMode::Shape;
    for (UINT id : {kEscape, kPaintOnObject, kEditLights})
        Command(id);
    EXPECT_EQ(ToolMode::Shape, view.m_toolMode);
    EXPECT_EQ(0, Snapshots());
    EXPECT_FALSE(object->HasLiquifyMap());
}

TEST_F(LiquifyTest, TextPathIsDetachedForGood)
{
    object->Type = OBJ_POLYNOME;
    object->SubType = OBJ_POLYNOME_TEXT;
    ASSERT_TRUE(object->IsTextPath());
    ASSERT_NE(nullptr, Open());
    EXPECT_FALSE(object->IsTextPath());
    Command(kEscape);
    EXPECT_FALSE(object->IsTextPath());
}

TEST_F(LiquifyTest, AMapOfAnotherSizeIsResampledToTheWorkBitmap)
{
    object->CreateLiquifyMap();
    delete[] object->LiquifyMap;
    object->LiquifyMap = new LiquifyEntry[4]{{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    object->LiquifyWidth = 2;
    object->LiquifyHeight = 2;
    ASSERT_NE(nullptr, Open());
    ASSERT_GT(object->WorkImage.m_nWidth, 2);
    EXPECT_EQ(object->WorkImage.m_nWidth, object->LiquifyWidth);
    EXPECT_EQ(object->WorkImage.m_nHeight, object->LiquifyHeight);
    EXPECT_GT(object->LiquifyMap[MapCount() / 2].dx, 1.0f); // displacements grow with the picture
    Command(kEscape);
}

TEST_F(LiquifyTest, ApplyStoresTheBrushSettingsCancelDoesNot)
{
    SettingsApp app;
    if (AfxGetApp() != &app)
        GTEST_SKIP() << "another application object is current";
    ASSERT_NE(nullptr, Open());
    Command(kEscape);
    EXPECT_EQ(-1, static_cast<int>(app.GetProfileInt(L"Settings", L"LiqSize", -1)));

    app.WriteProfileInt(L"Settings", L"LiqSize", 40);
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(40, dialog->GetBrushSize());
    EXPECT_DOUBLE_EQ(0.9, dialog->GetBrushStrength());
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(40, static_cast<int>(app.GetProfileInt(L"Settings", L"LiqSize", -1)));
    EXPECT_EQ(90, static_cast<int>(app.GetProfileInt(L"Settings", L"LiqSt", -1)));
}

TEST_F(LiquifyTest, EnterAndEscInsideThePanelChangeNothing)
{
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        MSG msg = {dialog->m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_TRUE(dialog->PreTranslateMessage(&msg));
    }
    EXPECT_EQ(dialog, view.m_liquifyWnd);
    Command(kEscape);
}

TEST(LiquifyDialog, PreviewZoomIsClampedAndRounded)
{
    CLiquifyDlg dialog;
    EXPECT_EQ(1.0, dialog.GetPreviewZoom());
    const struct
    {
        double in;
        double out;
    } cases[] = {{2.5, 2.5}, {0.26, 0.3}, {1.04, 1.0}, {55.0, 40.0}, {0.04, 0.01}, {-3.0, 0.01}, {8.0, 8.0}};
    for (const auto& c : cases) {
        dialog.SetPreviewZoom(c.in);
        EXPECT_DOUBLE_EQ(c.out, dialog.GetPreviewZoom()) << c.in;
    }
    dialog.SetPreviewZoomTool();
    EXPECT_EQ(0, dialog.GetPreviewZoomMode());
    EXPECT_DOUBLE_EQ(8.0, dialog.GetPreviewZoom());
    dialog.ResetPreviewZoom();
    EXPECT_EQ(2, dialog.GetPreviewZoomMode());
    EXPECT_DOUBLE_EQ(1.0, dialog.GetPreviewZoom());
}

TEST(LiquifyDialog, FinishingRestoresAppliesOrLeavesTheArray)
{
    LiquifyEntry map[3] = {{0, 0}, {0, 0}, {0, 0}};
    CLiquifyDlg dialog;
    dialog.SetTarget(nullptr, nullptr, nullptr, map, 3, 1, 0);
    dialog.GetMesh()[2] = {4, 5};
    map[2] = {-1, -1};
    dialog.Finish(dialog.GetResult()); // restore
    EXPECT_EQ(0.0f, map[2].dx);
    EXPECT_EQ(nullptr, dialog.GetMesh());

    dialog.SetTarget(nullptr, nullptr, nullptr, map, 3, 1, 0);
    dialog.GetMesh()[2] = {4, 5};
    dialog.CopyMeshToResult();
    dialog.Finish(dialog.GetResult()); // apply
    EXPECT_EQ(4.0f, map[2].dx);
    EXPECT_EQ(5.0f, map[2].dy);

    dialog.SetTarget(nullptr, nullptr, nullptr, map, 3, 1, 0);
    dialog.GetMesh()[2] = {6, 6};
    dialog.Finish(); // after removal: the array is not touched
    EXPECT_EQ(4.0f, map[2].dx);
    EXPECT_FALSE(dialog.CreateOverView(nullptr, CRect(0, 0, 10, 10)));
}
