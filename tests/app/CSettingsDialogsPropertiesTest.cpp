// Animation > Canvas Color... on the document, with the application's
// Document Properties dialog.
#include <gtest/gtest.h>

#include <vector>

#include "app/CSettingsDialogs.h"
#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeCaptureHost.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "core/HostInstalled.h"

namespace {

// The application's dialog installed for the document, as the program does.
class CanvasColorCommand : public DocumentTest
{
protected:
    // Declared before the member that installs it: members go in reverse order, so the
    // installation ends while the dialogs still exist.
    CSettingsDialogs dialogs;
    HostInstalled<CSettingsDialogHost> installed{dialogs};
};

// A view without a window that records the hints it is told.
class HintView : public CView
{
public:
    void OnDraw(CDC*) override {}
    // Leaves out the base class, as there is no window to repaint.
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { hints.push_back(lHint); }
    std::vector<LPARAM> hints;
};

// Setting a combo box selection by message doesn't notify its parent, so the change is reported by
// hand. Without that, the dialog wouldn't learn of the new preset.
void ChoosePreset(HWND d, int index)
{
    HWND list = ::GetDlgItem(d, IDC_DOCPROP_PRESETS);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_DOCPROP_PRESETS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Changes only the state of the box and sends no click, so it counts through what the dialog reads
// when OK is pressed.
void Check(HWND d, int id, bool checked)
{
    ::SendMessageW(::GetDlgItem(d, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

TEST_F(CanvasColorCommand, OkStoresTheColourAndPackageOptionsAndReZoomsTheViews)
{
    struct Case
    {
        bool picture; // the bitmap layer holds a 100 x 60 picture
        int editingMode; // 0: a capture document
        int width, height; // the canvas
        // The place expected after OK. A picture is centred: (400 - 100) / 2 = 150 and (300 - 60)
        // / 2 = 120, or 910 and 510 on the large canvas. Without a picture the starting place 7, 9
        // remains.
        int layerX, layerY;
    } cases[] = {
        {true, 1, 400, 300, 150, 120},
        {false, 1, 400, 300, 7, 9}, // an empty layer keeps its place
        {true, 1, 1920, 1080, 910, 510}, // a canvas larger than the dialog's limits
        {false, 0, 400, 300, 7, 9},
    };
    for (const Case& c : cases) {
        CZelkoraDoc doc;
        // The document is a local variable, so it must not delete itself when its last view is
        // removed.
        doc.m_bAutoDelete = FALSE;
        HintView view;
        doc.AddView(&view);
        const BYTE raw[3] = {};
        // Done before the fields are filled, so that the values of the case replace whatever this
        // call sets.
        if (c.editingMode == 0)
            doc.SetCaptureImage(raw, 1, 1);
        doc.CanvasWidth = c.width;
        doc.CanvasHeight = c.height;
        doc.BackgroundColor = RGB(1, 2, 3);
        doc.PackageEditor = 1;
        // Both options are shown reversed: 0 here appears as a checked "dynamic size" box, and 0
        // in the next field as a checked "transparent" box. Clearing the boxes therefore stores 1
        // in both.
        doc.PackageFixedCanvas = 0;
        doc.PackageOpaque = 0;
        doc.EditingMode = c.editingMode;
        doc.BitmapLayerX = 7;
        doc.BitmapLayerY = 9;
        if (c.picture)
            doc.BitmapLayer.Create(100, 60);
        int processed = 0;
        FakeCaptureHost capture;
        capture.OnPostProcessCapture = [&](CZelkoraDoc&, CView* v) {
            EXPECT_EQ(&view, v);
            ++processed;
            return true;
        };
        // Drops hints from the setup, so only those caused by the command are compared.
        view.hints.clear();
        const INT_PTR undoDepth = doc.UndoList.GetCount();
        bool dynamicChecked = false, transparentChecked = false;
        ModalDialogDriver driver(L"Document Properties", {[&](HWND d) {
                                     dynamicChecked = ::IsDlgButtonChecked(d, IDC_DOCPROP_DYNAMIC_SIZE) == BST_CHECKED;
                                     transparentChecked =
                                         ::IsDlgButtonChecked(d, IDC_DOCPROP_TRANSPARENT) == BST_CHECKED;
                                     ChoosePreset(d, 3);
                                     Check(d, IDC_DOCPROP_DYNAMIC_SIZE, false);
                                     Check(d, IDC_DOCPROP_TRANSPARENT, false);
                                     ModalDialogDriver::Press(d, IDOK);
                                 }});
        // Doesn't return until the dialog has closed, which is why the driver with its step is set
        // up first.
        doc.OnCmdMsg(ID_ANIMATION_CANVAS_COLOR, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(1, driver.StepsRun()) << c.width;
        EXPECT_TRUE(dynamicChecked);
        EXPECT_TRUE(transparentChecked);
        EXPECT_EQ(RGB(128, 128, 128), doc.BackgroundColor) << c.width;
        EXPECT_EQ(c.width, doc.CanvasWidth);
        EXPECT_EQ(c.height, doc.CanvasHeight);
        EXPECT_EQ(1, doc.PackageFixedCanvas);
        EXPECT_EQ(1, doc.PackageOpaque);
        EXPECT_EQ(c.layerX, doc.BitmapLayerX) << c.width << " " << c.picture;
        EXPECT_EQ(c.layerY, doc.BitmapLayerY) << c.width << " " << c.picture;
        // Only the capture document is processed again, and exactly once.
        EXPECT_EQ(c.editingMode == 0 ? 1 : 0, processed);
        EXPECT_EQ(std::vector<LPARAM>{100}, view.hints);
        // The change of properties leaves no entry in the undo list.
        EXPECT_EQ(undoDepth, doc.UndoList.GetCount());
        EXPECT_TRUE(messages.empty());
        // The view is destroyed before the document, which must not keep a pointer to it.
        doc.RemoveView(&view);
    }
}

TEST_F(CanvasColorCommand, CancelChangesAndUpdatesNothing)
{
    CZelkoraDoc doc;
    doc.m_bAutoDelete = FALSE;
    HintView view;
    doc.AddView(&view);
    doc.BackgroundColor = RGB(1, 2, 3);
    doc.PackageFixedCanvas = 1;
    doc.PackageOpaque = 1;
    // With a picture off its centred place, a layer moved in spite of Cancel would be noticed.
    doc.BitmapLayer.Create(100, 60);
    doc.BitmapLayerX = 7;
    doc.BitmapLayerY = 9;
    // Starts as the opposite of what is expected, so the check fails if the step never reads the
    // box. The fixed canvas set above has to appear as a cleared box.
    bool dynamicChecked = true;
    ModalDialogDriver driver(L"Document Properties", {[&](HWND d) {
                                 dynamicChecked = ::IsDlgButtonChecked(d, IDC_DOCPROP_DYNAMIC_SIZE) == BST_CHECKED;
                                 ChoosePreset(d, 1);
                                 Check(d, IDC_DOCPROP_DYNAMIC_SIZE, true);
                                 ModalDialogDriver::Press(d, IDCANCEL);
                             }});
    doc.OnCmdMsg(ID_ANIMATION_CANVAS_COLOR, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(1, driver.StepsRun());
    EXPECT_FALSE(dynamicChecked);
    EXPECT_EQ(RGB(1, 2, 3), doc.BackgroundColor);
    EXPECT_EQ(1, doc.PackageFixedCanvas);
    EXPECT_EQ(1, doc.PackageOpaque);
    EXPECT_EQ(7, doc.BitmapLayerX);
    EXPECT_EQ(9, doc.BitmapLayerY);
    EXPECT_TRUE(view.hints.empty());
    doc.RemoveView(&view);
}

} // namespace
