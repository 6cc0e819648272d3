/*
 * Tests the liquify panel as a user meets it: opened by a command to the view, worked with mouse
 * and button messages, and closed by one of several paths. The panel edits a field of
 * displacements kept by its canvas, while the drawing object holds a map of its own; apply copies
 * the field into the map, and cancel leaves the look as it was at opening. The fixture shows a
 * view with one rectangle as the active object, and the tests compare field, map, undo count and
 * view state around a closing. The same command opens and closes the panel, so a test must know
 * which state it is in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/CLiquifyDlg.h"
#include "objects/CDrawObject.h"
#include "controls/CSmartToolbar.h"
#include "platform/classlib/CWinApp.h"
#include "view/CRulerBar.h"
#include "resources/Resource.h"
#include "tests/view/FakeLiquifyHost.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

const UINT kLiquify = ID_OBJECT_LIQUIFY;
const UINT kEscape = ID_TOOL_CANCEL;
const UINT kPaintOnObject = ID_TOOL_PAINT_ON_OBJECT;
const UINT kEditLights = ID_TOOL_EDIT_LIGHTS;
// Both bits are tested together, so a single visible bar equals neither the open nor the closed
// state.
const DWORD kScrollBars = WS_HSCROLL | WS_VSCROLL;

class LiquifyTest : public CanvasFixture<>
{
protected:
    // A canvas larger than the client area: the view shows both scroll bars.
    LiquifyTest() : CanvasFixture<>(800, 600) {}
    void SetUp() override
    {
        // The program's host gives the view the effects' panel.
        liquify.OnCreateLiquifyPanel = [] { return new CLiquifyDlg; };
        ASSERT_TRUE(Show(400, 300));
        object = AddRectangle(CRect(60, 50, 160, 130));
        view.m_activeObject = object;
    }
    // The view lets go of the object before the fixture's members and base are destroyed.
    void TearDown() override { view.m_activeObject = nullptr; }

    FakeLiquifyHost liquify;

    void Command(UINT id) { view.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // SendMessage returns after the view has handled the command, so the panel can be read at
    // once. Call this with the panel closed, as the command would otherwise close it; the result
    // is then null, as it is for a panel of another type.
    CLiquifyDlg* Open()
    {
        Command(kLiquify);
        return dynamic_cast<CLiquifyDlg*>(view.m_liquifyWnd);
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
    // This is the canvas's working array and not the object's LiquifyMap. Code that needs the
    // values after the panel has closed must copy them first.
    static CLiquifyWnd::Vec* Field(CLiquifyDlg* dialog) { return dialog->GetCanvas().GetField(); }
    // A drag over the warp canvas in its own client pixels.
    static void DragOnCanvas(CLiquifyDlg* dialog, CPoint from, CPoint to)
    {
        // Two moves, one halfway and one at the end, give the stroke a path. MAKELPARAM keeps 16
        // bits per coordinate, so points must stay within the range of a signed short.
        CLiquifyWnd& canvas = dialog->GetCanvas();
        canvas.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        canvas.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
        canvas.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        canvas.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }
    // The canvas point over the picture's middle.
    static CPoint PictureMiddle(CLiquifyDlg* dialog)
    {
        CLiquifyWnd& canvas = dialog->GetCanvas();
        // The picture's size is scaled by the zoom before it is halved, and the offset is added
        // unscaled: left 10, width 100 and zoom 1.5 give 10 + 75 = 85.
        return CPoint(canvas.GetLeft() + static_cast<int>(canvas.GetPictureWidth() * canvas.GetZoom() / 2),
                      canvas.GetTop() + static_cast<int>(canvas.GetPictureHeight() * canvas.GetZoom() / 2));
    }
    static bool FieldIsZero(CLiquifyDlg* dialog)
    {
        const CLiquifyWnd& canvas = dialog->GetCanvas();
        const size_t count = static_cast<size_t>(canvas.GetFieldWidth()) * canvas.GetFieldHeight();
        for (size_t n = 0; n < count; ++n)
            if (canvas.GetField()[n].dx != 0.0f || canvas.GetField()[n].dy != 0.0f)
                return false;
        return true;
    }
    // The count follows the object's current map, so it has to be read after an opening that
    // creates or resizes the map.
    size_t MapCount() const { return static_cast<size_t>(object->LiquifyWidth) * object->LiquifyHeight; }
    // Closed by a path: no panel, the selector, scroll bars back.
    void ExpectClosed()
    {
        EXPECT_EQ(nullptr, view.m_liquifyWnd);
        EXPECT_EQ(0, view.m_liquifyEditing);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(kScrollBars, view.GetStyle() & kScrollBars);
    }

    // Points at the rectangle that SetUp adds to the document; the fixture does not delete it.
    CDrawObject* object = nullptr;
};

// An application whose settings live in a throw-away registry key.
class SettingsApp : public CWinApp
{
public:
    SettingsApp() : CWinApp(L"LiquifyProbe") { SetRegistryKey(L"PantelloLiquifyTest"); }
    // Removing the key lets the next run start without stored values, which the -1 defaults in the
    // settings test depend on.
    ~SettingsApp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PantelloLiquifyTest"); }
};

} // namespace

TEST_F(LiquifyTest, NothingWithoutAnActiveObject)
{
    view.m_activeObject = nullptr;
    Command(kLiquify);
    EXPECT_EQ(nullptr, view.m_liquifyWnd);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    // With no active object and no panel, the closing commands must not add an undo step either.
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
    // Opening alone gives the object a map, of the size of its work bitmap. The canvas field has
    // to match it, because apply carries the values over entry by entry.
    ASSERT_TRUE(object->HasLiquifyMap());
    EXPECT_EQ(object->WorkImage.m_nWidth, object->LiquifyWidth);
    EXPECT_EQ(object->WorkImage.m_nHeight, object->LiquifyHeight);
    EXPECT_EQ(object, dialog->GetEditedObject());
    EXPECT_EQ(object->LiquifyWidth, dialog->GetMapWidth());
    EXPECT_EQ(0, dialog->IsBitmapObject());
    ASSERT_NE(nullptr, Field(dialog));
    EXPECT_EQ(object->LiquifyWidth, dialog->GetCanvas().GetFieldWidth());
    EXPECT_EQ(object->LiquifyHeight, dialog->GetCanvas().GetFieldHeight());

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
    // The view was shown at 400 x 300, narrower than 640, so the buttons keep the places of a
    // 640-pixel panel: apply ends at 635, beyond the visible part. The other two follow to the
    // left with gaps of 5.
    EXPECT_EQ(640 - 5, apply.right);
    EXPECT_EQ(apply.left - 5, cancel.right);
    EXPECT_EQ(cancel.left - 5, remove.right);

    Field(dialog)[0].dx = 7.0f; // an edit that is dropped
    Command(kLiquify);
    ExpectClosed();
    ASSERT_TRUE(object->HasLiquifyMap());
    // The edit of 7 went into the canvas field, so the object's entry still has the 0 of the map
    // made at opening.
    EXPECT_EQ(0.0f, object->LiquifyMap[0].dx);
    EXPECT_EQ(0, Snapshots()); // no checkpoint for the toggle
}

TEST_F(LiquifyTest, ButtonsAndCommandsCloseByTheirPaths)
{
    // Failure messages print the path as its number, from 0 for apply to 5 for editLights.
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
        // Without this, the map left by one round would be loaded into the field of the next, and
        // a kept 3 could pass for a fresh result.
        object->RemoveLiquifyMap();
        // The object without a map is the one snapshot: each closing changes it.
        document.ClearUndo();
        document.SaveUndoState(kUndoObjects);
        CLiquifyDlg* dialog = Open();
        ASSERT_NE(nullptr, dialog) << c.path;
        // The field holds the edit; the object's array was touched meanwhile.
        Field(dialog)[1].dx = 3.0f;
        // With 3 in the field and -9 in the object, the outcome shows where the closing took its
        // values: 3 from the field, 0 from the state at opening, and -9 if the array was left
        // alone.
        object->LiquifyMap[1].dx = -9.0f;
        const int before = Snapshots();
        // The first three paths are button clicks sent to the panel, the other three are commands
        // sent to the view.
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
        // Closing by any of the six paths adds one undo step, cancel included, unlike the toggle
        // command tested above.
        EXPECT_EQ(before + 1, Snapshots()) << c.path;
        // HasLiquifyMap gives a BOOL; the comparison turns it into a bool, so that any nonzero
        // value counts as true.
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
    // The mode is set to something other than Selector, the mode a closing ends in, so a command
    // that ran the closing code anyway would show.
    view.m_toolMode = ToolMode::Shape;
    for (UINT id : {kEscape, kPaintOnObject, kEditLights})
        Command(id);
    EXPECT_EQ(ToolMode::Shape, view.m_toolMode);
    EXPECT_EQ(0, Snapshots());
    EXPECT_FALSE(object->HasLiquifyMap());
}

TEST_F(LiquifyTest, TextPathIsDetachedForGood)
{
    // The rectangle is turned into a text path by its two type fields alone.
    object->Type = OBJ_POLYNOME;
    object->SubType = OBJ_POLYNOME_TEXT;
    ASSERT_TRUE(object->IsTextPath());
    ASSERT_NE(nullptr, Open());
    EXPECT_FALSE(object->IsTextPath());
    Command(kEscape);
    // Cancelling undoes edits to the field but not the detachment that opening brought about.
    EXPECT_FALSE(object->IsTextPath());
}

TEST_F(LiquifyTest, AMapOfAnotherSizeIsResampledToTheWorkBitmap)
{
    object->CreateLiquifyMap();
    // The object's map is a new[] array, so its replacement is made the same way, and width and
    // height must be changed along with it: four entries for 2 x 2.
    delete[] object->LiquifyMap;
    object->LiquifyMap = new LiquifyEntry[4]{{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    object->LiquifyWidth = 2;
    object->LiquifyHeight = 2;
    ASSERT_NE(nullptr, Open());
    ASSERT_GT(object->WorkImage.m_nWidth, 2);
    EXPECT_EQ(object->WorkImage.m_nWidth, object->LiquifyWidth);
    EXPECT_EQ(object->WorkImage.m_nHeight, object->LiquifyHeight);
    // A shift of 1 in a map two pixels wide spans half the picture, so in the larger map the same
    // deformation needs a larger number. The middle entry is read after the resize.
    EXPECT_GT(object->LiquifyMap[MapCount() / 2].dx, 1.0f); // displacements grow with the picture
    Command(kEscape);
}

TEST_F(LiquifyTest, ApplyStoresTheBrushSettingsCancelDoesNot)
{
    SettingsApp app;
    // The panel's settings go through the current application object. If that is not this one, the
    // values would land in other settings, so the test is skipped.
    if (AfxGetApp() != &app)
        GTEST_SKIP() << "another application object is current";
    ASSERT_NE(nullptr, Open());
    Command(kEscape);
    // The default of -1 comes back because nothing was written: closing by the cancel command
    // stores no setting.
    EXPECT_EQ(-1, static_cast<int>(app.GetProfileInt(L"Settings", L"LiqSize", -1)));

    app.WriteProfileInt(L"Settings", L"LiqSize", 40);
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(40, dialog->GetBrushSize());
    // No strength is stored yet, so 0.9 is the panel's own default. It is saved as a whole
    // percentage, 90, while the size is saved as it is.
    EXPECT_DOUBLE_EQ(0.9, dialog->GetBrushStrength());
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(40, static_cast<int>(app.GetProfileInt(L"Settings", L"LiqSize", -1)));
    EXPECT_EQ(90, static_cast<int>(app.GetProfileInt(L"Settings", L"LiqSt", -1)));
}

TEST_F(LiquifyTest, EnterInsideThePanelChangesNothingAndEscGoesOnToTheFrame)
{
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    MSG enter = {dialog->GetCanvas().m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    // TRUE means the key was consumed on the way up. The panel's buttons never see Enter, so it
    // cannot close the panel by way of a default button.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(dialog->m_hWnd, &enter));
    // Esc is no key of the dialog's: the walk goes on up to the frame, whose
    // shortcut is the view's cancel command.
    MSG escape = {dialog->GetCanvas().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(dialog->m_hWnd, &escape));
    EXPECT_EQ(dialog, view.m_liquifyWnd);
    Command(kEscape);
    ExpectClosed();
}

TEST_F(LiquifyTest, TheViewsZoomCommandsReachTheCanvas)
{
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    // The results fit rounding to one decimal and then limiting to 0.01 through 40. The order
    // matters for 0.04, which rounds to 0 and is then raised to 0.01. The last case leaves the
    // zoom at 8 for the check after the loop.
    const struct
    {
        double in;
        double out;
    } cases[] = {{2.5, 2.5}, {0.26, 0.3}, {1.04, 1.0}, {55.0, 40.0}, {0.04, 0.01}, {-3.0, 0.01}, {8.0, 8.0}};
    for (const auto& c : cases) {
        dialog->SetPreviewZoom(c.in);
        EXPECT_DOUBLE_EQ(c.out, dialog->GetPreviewZoom()) << c.in;
    }
    Command(ID_TOOL_ZOOM);
    // 100 is the number the canvas reports while the zoom tool is chosen. Choosing it leaves the
    // zoom factor alone.
    EXPECT_EQ(100, dialog->GetCanvas().GetCheckedTool());
    EXPECT_DOUBLE_EQ(8.0, dialog->GetPreviewZoom());
    Command(ID_VIEW_ORIGINAL_SIZE);
    EXPECT_DOUBLE_EQ(1.0, dialog->GetPreviewZoom());
    EXPECT_EQ(100, dialog->GetCanvas().GetCheckedTool()); // actual size keeps the tool
    Command(kEscape);
}

TEST_F(LiquifyTest, ADragDeformsTheFieldAndApplyMakesItTheMap)
{
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(CLiquifyWnd::toolPush, dialog->GetCanvas().GetCheckedTool());
    const CPoint middle = PictureMiddle(dialog);
    // The stroke runs 30 pixels across the middle, starting and ending 15 pixels from it, so that
    // it passes over the picture.
    DragOnCanvas(dialog, CPoint(middle.x - 15, middle.y), CPoint(middle.x + 15, middle.y));
    ASSERT_FALSE(FieldIsZero(dialog));
    const size_t count = MapCount();
    // Copied now, because the comparisons below happen after apply has closed this panel.
    std::vector<CLiquifyWnd::Vec> field(Field(dialog), Field(dialog) + count);
    // The object is untouched until Apply.
    for (size_t n = 0; n < count; ++n)
        ASSERT_EQ(0.0f, object->LiquifyMap[n].dx);
    const int before = Snapshots();
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ExpectClosed();
    EXPECT_EQ(before + 1, Snapshots());
    ASSERT_TRUE(object->HasLiquifyMap());
    // The count must be unchanged before the entries are compared, or the loop would pair up
    // different places or run past an array.
    ASSERT_EQ(count, MapCount());
    for (size_t n = 0; n < count; ++n) {
        ASSERT_EQ(field[n].dx, object->LiquifyMap[n].dx) << n;
        ASSERT_EQ(field[n].dy, object->LiquifyMap[n].dy) << n;
    }

    // Opened again, the deformation shows at once and further dabs add to it.
    dialog = Open();
    ASSERT_NE(nullptr, dialog);
    // The map already has the size of the work bitmap, so it is loaded without resampling and the
    // values can be compared exactly.
    for (size_t n = 0; n < count; ++n)
        ASSERT_EQ(field[n].dx, Field(dialog)[n].dx) << n;
    Command(kEscape);
    EXPECT_EQ(field[count / 2].dx, object->LiquifyMap[count / 2].dx);
}

TEST_F(LiquifyTest, CancelKeepsTheLookAndRemoveDropsTheMap)
{
    // A first opening gives the object its zero map, which widens its margin.
    ASSERT_NE(nullptr, Open());
    Command(kEscape);
    // The copy is taken after the first opening and closing, since the bitmap may have grown with
    // the margin and an earlier copy could not match.
    const std::vector<BYTE> before(object->WorkImage.m_pBits,
                                   object->WorkImage.m_pBits + object->WorkImage.m_nWidth * object->WorkImage.m_nHeight * 4);
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    const CPoint middle = PictureMiddle(dialog);
    DragOnCanvas(dialog, middle, CPoint(middle.x + 30, middle.y + 10));
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ExpectClosed();
    ASSERT_TRUE(object->HasLiquifyMap()); // the map made at opening stays, all zero
    for (size_t n = 0; n < MapCount(); ++n)
        ASSERT_EQ(0.0f, object->LiquifyMap[n].dx);
    // The sizes are compared first because std::equal reads as many bytes from the bitmap as the
    // copy holds.
    ASSERT_EQ(before.size(), static_cast<size_t>(object->WorkImage.m_nWidth * object->WorkImage.m_nHeight * 4));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), object->WorkImage.m_pBits));

    dialog = Open();
    ASSERT_NE(nullptr, dialog);
    // The same stroke as before, but the remove button drops the map itself and not just the edit.
    DragOnCanvas(dialog, middle, CPoint(middle.x + 30, middle.y + 10));
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CLiquifyDlg::kRemoveButton, BN_CLICKED), 0);
    ExpectClosed();
    EXPECT_FALSE(object->HasLiquifyMap());
}

TEST_F(LiquifyTest, OpensOnABitmapObjectWithItsPixels)
{
    // A 30 x 20 opaque blue bitmap.
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 30 * 20 * 4);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = 30;
    header->biHeight = 20;
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = BI_RGB;
    for (int n = 0; n < 30 * 20; ++n) {
        BYTE* p = dib.data() + sizeof(BITMAPINFOHEADER) + n * 4;
        p[0] = 250;
        p[3] = 255;
    }
    CDrawObject* picture = document.InsertNewObject();
    ASSERT_TRUE(picture->MakeBitmapFromDIB(dib.data(), dib.size(), 100, 80));
    view.m_activeObject = picture;
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(1, dialog->IsBitmapObject());
    const CLiquifyWnd& canvas = dialog->GetCanvas();
    EXPECT_EQ(picture->WorkImage.m_nWidth, canvas.GetPictureWidth());
    // The offset is middle row times width plus middle column, times four bytes: a 100 x 80
    // picture gives (40 x 100 + 50) x 4 = 16,200.
    const BYTE* middle =
        canvas.GetDisplay().m_pBits + (static_cast<size_t>(canvas.GetPictureHeight() / 2) * canvas.GetPictureWidth() +
                                       canvas.GetPictureWidth() / 2) * 4;
    EXPECT_NEAR(250, middle[0], 2); // over white, alpha full
    EXPECT_EQ(0, middle[2]);
    Command(kEscape);
    view.m_activeObject = object;
}

TEST_F(LiquifyTest, ToolbarButtonsChooseAndCheckTheTools)
{
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    CSmartToolbar* bar = dialog->m_pToolbar;
    ASSERT_NE(nullptr, bar->m_hWnd);
    // The canvas's tool numbers do not follow the order of the button ids: 33160 stands for 2 and
    // 33162 for 1. The list ends with 33160, so that button too has to become checked after
    // another one was.
    const struct
    {
        UINT id;
        int checked;
    } cases[] = {
        {33161, 0}, {33162, 1}, {33163, 3}, {33164, 4}, {33165, 5}, {33166, 100}, {33167, 200}, {33160, 2},
    };
    for (const auto& c : cases) {
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, BN_CLICKED), reinterpret_cast<LPARAM>(bar->m_hWnd));
        EXPECT_EQ(c.checked, dialog->GetCanvas().GetCheckedTool()) << c.id;
        // The test runs no message loop and so no idle processing; the message that refreshes the
        // buttons is sent by hand.
        bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        for (UINT id = CLiquifyDlg::kFirstTool; id <= CLiquifyDlg::kLastTool; ++id) {
            ASSERT_GE(bar->CommandToIndex(id), 0) << id;
            const bool checked = bar->SendMessage(TB_ISBUTTONCHECKED, id, 0) != 0;
            // The chosen button must be checked and the others in the range must not be.
            EXPECT_EQ(id == c.id, checked) << c.id << " " << id;
            EXPECT_NE(0, bar->SendMessage(TB_ISBUTTONENABLED, id, 0)) << id;
        }
    }
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(33166, BN_CLICKED), reinterpret_cast<LPARAM>(bar->m_hWnd));
    dialog->GetCanvas().SetZoom(2.0);
    // This button sets the zoom back to 1 and is no tool: the canvas goes on reporting 100.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(33168, BN_CLICKED), reinterpret_cast<LPARAM>(bar->m_hWnd));
    EXPECT_DOUBLE_EQ(1.0, dialog->GetPreviewZoom());
    EXPECT_EQ(100, dialog->GetCanvas().GetCheckedTool());
    Command(kEscape);
}

TEST_F(LiquifyTest, RollersSetTheBrushAndTheButtonsKeepToTheRight)
{
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    CMultiRoller& size = dialog->GetSizeRoller();
    CMultiRoller& strength = dialog->GetStrengthRoller();
    ASSERT_NE(nullptr, size.m_hWnd);
    EXPECT_EQ(CString(L"Brush Size"), size.m_strNames[0]);
    EXPECT_EQ(CString(L"Brush Strength"), strength.m_strNames[0]);
    EXPECT_EQ(150, size.m_nMaxs[0]);
    EXPECT_EQ(100, strength.m_nMaxs[0]);
    // The roller's value and the scroll message are both supplied here, as no mouse moves the
    // roller. Size is taken in pixels, strength in percent: 35 becomes 0.35.
    size.m_nValues[0] = 42;
    dialog->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 42), reinterpret_cast<LPARAM>(size.m_hWnd));
    strength.m_nValues[0] = 35;
    dialog->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 35), reinterpret_cast<LPARAM>(strength.m_hWnd));
    EXPECT_EQ(42, dialog->GetBrushSize());
    EXPECT_DOUBLE_EQ(0.35, dialog->GetBrushStrength());

    // One width below the 640-pixel minimum and one above it: apply ends at 635 for 500 and at 995
    // for 1000. The canvas has no such minimum and ends at the panel's real width.
    for (int width : {500, 1000}) {
        dialog->SetWindowPos(nullptr, 0, 0, width, 400, SWP_NOZORDER | SWP_NOMOVE);
        CRect apply, cancel, remove, canvas;
        dialog->GetDlgItem(IDOK)->GetWindowRect(&apply);
        dialog->GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
        dialog->GetDlgItem(CLiquifyDlg::kRemoveButton)->GetWindowRect(&remove);
        dialog->GetCanvas().GetWindowRect(&canvas);
        dialog->ScreenToClient(&apply);
        dialog->ScreenToClient(&cancel);
        dialog->ScreenToClient(&remove);
        dialog->ScreenToClient(&canvas);
        EXPECT_EQ(std::max(width, 640) - 5, apply.right) << width;
        EXPECT_EQ(apply.left - 5, cancel.right) << width;
        EXPECT_EQ(cancel.left - 5, remove.right) << width;
        EXPECT_EQ(apply.Width(), remove.Width());
        // The canvas fills the rest below the top band.
        EXPECT_EQ(0, canvas.left);
        EXPECT_EQ(width, canvas.right);
        EXPECT_EQ(400, canvas.bottom);
        EXPECT_GT(canvas.top, apply.bottom);
    }
    Command(kEscape);
}

TEST_F(LiquifyTest, TheRulersFollowThePicture)
{
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    dialog->SetPreviewZoom(2.0);
    RECT canvasRect{}, highlight{};
    double zoom = 0.0;
    COLORREF colour = 0;
    int mode = -1;
    view.GetRulerGeometry(canvasRect, highlight, zoom, colour, nullptr, mode);
    EXPECT_EQ(CRulerBar::modeLiquify, mode);
    EXPECT_DOUBLE_EQ(2.0, zoom);
    CPoint origin = dialog->GetImageOrigin();
    CRect canvas;
    dialog->GetCanvas().GetWindowRect(&canvas);
    dialog->ScreenToClient(&canvas);
    // The canvas keeps its offsets in its own client area, so the height of the band above it is
    // added. Its left edge is at 0 in the panel and needs no such term.
    EXPECT_EQ(CPoint(dialog->GetCanvas().GetLeft(), canvas.top + dialog->GetCanvas().GetTop()), origin);
    // The panel covers the view's client area from its corner, so the view can convert a point
    // given in the panel's coordinates.
    view.ClientToScreen(&origin);
    EXPECT_EQ(origin, CRect(canvasRect).TopLeft());
    EXPECT_EQ(dialog->GetImageWidth(), CRect(canvasRect).Width());
    // The rectangle has the picture's unzoomed size, with the zoom reported apart from it: a map
    // 90 high gives 90 at zoom 2, not 180.
    EXPECT_EQ(object->LiquifyHeight, CRect(canvasRect).Height());
    EXPECT_TRUE(CRect(highlight).IsRectEmpty());
    Command(kEscape);
}

TEST_F(LiquifyTest, ThousandsOfMovesAndStrokesFarOffThePictureAreHarmless)
{
    CLiquifyDlg* dialog = Open();
    ASSERT_NE(nullptr, dialog);
    CLiquifyWnd& canvas = dialog->GetCanvas();
    canvas.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    for (int n = 0; n < 3000; ++n) {
        // x runs from -300 to 599 and y from -200 to 499, so the stroke keeps leaving the picture
        // and coming back in long jumps. For n = 30 the point is (-90, -10).
        const int x = (n * 37) % 900 - 300;
        const int y = (n * 53) % 700 - 200;
        canvas.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }
    // Both values fit a signed 16-bit coordinate, so the button is released far outside without
    // wrapping.
    canvas.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-30000, 30000));
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ExpectClosed();
    // The map never sends a pixel outside the picture.
    for (int y = 0; y < object->LiquifyHeight; ++y)
        for (int x = 0; x < object->LiquifyWidth; ++x) {
            // An entry is a shift added to its own position, and the sum is the place a pixel is
            // taken from. In a map 100 wide, the entry at x = 98 may hold a dx from -98 to 1; the
            // 0.001 allows for float rounding.
            const LiquifyEntry& e = object->LiquifyMap[static_cast<size_t>(y) * object->LiquifyWidth + x];
            ASSERT_GE(x + e.dx, -0.001f);
            ASSERT_LE(x + e.dx, object->LiquifyWidth - 1 + 0.001f);
            ASSERT_GE(y + e.dy, -0.001f);
            ASSERT_LE(y + e.dy, object->LiquifyHeight - 1 + 0.001f);
        }
}
