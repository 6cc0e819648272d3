// Animation > Canvas Color... on the document: what it shows the host's
// Document Properties dialog and what it takes from the answer.
#include <gtest/gtest.h>

#include "resources/Resource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/document/FakeSettingsDialogHost.h"

namespace {

using CanvasColorCommand = DocumentTest;

TEST_F(CanvasColorCommand, ShowsTheDocumentAndTakesTheAnswer)
{
    FakeSettingsDialogHost dialogs;
    CZelkoraDoc doc;
    HintRecorderView view(doc);
    doc.CanvasWidth = 400;
    doc.CanvasHeight = 300;
    doc.BackgroundColor = RGB(1, 2, 3);
    doc.PackageEditor = 1;
    doc.PackageFixedCanvas = 0;
    doc.PackageOpaque = 1;
    doc.BitmapLayer.Create(100, 60);
    CSettingsDialogHost::DocumentProperties shown;
    CZelkoraDoc* cleaned = nullptr;
    dialogs.OnEditDocumentProperties = [&](CZelkoraDoc* d, CSettingsDialogHost::DocumentProperties& p) {
        cleaned = d;
        shown = p;
        p.color = RGB(9, 8, 7);
        p.width = 200;
        p.height = 100;
        p.dynamicPackageSize = 0;
        p.packageTransparent = 1;
        return true;
    };
    doc.OnCmdMsg(ID_ANIMATION_CANVAS_COLOR, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(&doc, cleaned);
    EXPECT_EQ(RGB(1, 2, 3), shown.color);
    EXPECT_EQ(400u, shown.width);
    EXPECT_EQ(300u, shown.height);
    EXPECT_EQ(1, shown.dynamicPackageSize);
    EXPECT_EQ(0, shown.packageTransparent);
    EXPECT_EQ(1, shown.packageMode);
    EXPECT_EQ(RGB(9, 8, 7), doc.BackgroundColor);
    EXPECT_EQ(200, doc.CanvasWidth);
    EXPECT_EQ(100, doc.CanvasHeight);
    EXPECT_EQ(1, doc.PackageFixedCanvas);
    EXPECT_EQ(0, doc.PackageOpaque);
    // The picture layer is centred on the new canvas.
    EXPECT_EQ(50, doc.BitmapLayerX);
    EXPECT_EQ(20, doc.BitmapLayerY);
    EXPECT_EQ(1, view.Count(DocumentHint::Replaced));
}

// Without an application there is no dialog: as if cancelled.
TEST_F(CanvasColorCommand, WithoutTheApplicationsDialogNothingChanges)
{
    CZelkoraDoc doc;
    HintRecorderView view(doc);
    doc.BackgroundColor = RGB(1, 2, 3);
    doc.OnCmdMsg(ID_ANIMATION_CANVAS_COLOR, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(RGB(1, 2, 3), doc.BackgroundColor);
    EXPECT_TRUE(view.hints.empty());
}

} // namespace
