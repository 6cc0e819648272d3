/*
 * Runs the blueprint commands, which work on the document's bitmap layer and its position, and the
 * commands that fit the canvas to the objects or to the crop rectangle. Commands that need an
 * existing sketch get their document from BlueprintDocument and quietly stop when it is null. Trim
 * and CropCanvas share one order: measure, check the size, shift the objects so that the new
 * corner becomes 0, 0, set the canvas size, then let the view adapt.
 */
#include "commands/CBlueprintCommands.h"

#include <climits>
#include <vector>

#include "commands/CBluePrintDlg.h"
#include "core/CSettings.h"
#include "core/CUserPrompt.h"
#include "document/CCanvasSize.h"
#include "document/CZelkoraDoc.h"
#include "imaging/C2PassScale.h"
#include "objects/CDrawObject.h"
#include "view/CZelkoraView.h"

namespace {

constexpr int kDefaultPadding = 15;
// Smaller canvases are refused.
constexpr int kSmallestCanvas = 5;

// Null stands for both no document and no sketch, so callers need a single test.
CZelkoraDoc* BlueprintDocument(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    return document != nullptr && document->HasBitmapLayer() ? document : nullptr;
}

// MoveTo takes a corner, not a distance, so the shift is added to the outer rectangle: an object
// at 30, 20 moved by -10, -5 goes to 20, 15. The group bounds are updated once, after the last
// object has its new place.
void MoveAllObjects(CZelkoraDoc& document, int dx, int dy)
{
    for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document.Objects.GetNext(pos);
        const CRect outer = object->GetOuterRect();
        object->MoveTo(outer.left + dx, outer.top + dy);
    }
    document.UpdateGroupBounds();
}

} // namespace

// ------------------------------------------------------------ blueprint

void CBlueprintCommands::Load(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    // A cancelled load keeps the old sketch but still turns onion skin on.
    if (document->LoadBlueprint())
        document->SetModifiedFlag(TRUE);
    view.m_onionSkin = 1;
    view.InvalidateCanvas();
}

void CBlueprintCommands::UseBitmapObject(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    CDrawObject* object = view.m_activeObject;
    if (document == nullptr || object == nullptr || object->Image.IsEmpty() || object->Image.GetBits() == nullptr)
        return;
    // The sketch covers the box together with its border, which is why the position further down
    // steps back by m_border from the box corner.
    const int width = object->Box.m_widthInt + object->Box.m_border2;
    const int height = object->Box.m_heightInt + object->Box.m_border2;
    if (width < 1 || height < 1)
        return;
    CDIBSection& layer = document->BitmapLayer;
    // An image already at the target size is copied as it is. Any other is resampled into a layer
    // of the new size, which has to be created first so that the scaler has a buffer to write to.
    if (object->Image.m_nWidth == width && object->Image.m_nHeight == height) {
        layer = object->Image;
    } else {
        layer.Create(width, height);
        C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
        scaler.Scale(object->Image.GetBits(), static_cast<UINT>(object->Image.m_nWidth),
                     static_cast<UINT>(object->Image.m_nHeight), layer.GetBits(), static_cast<UINT>(width),
                     static_cast<UINT>(height));
    }
    // The sketch is made fully opaque, including the places where the object was transparent.
    layer.SetAlpha(255);
    document->BitmapLayerVisible = 1;
    view.m_onionSkin = 1;
    document->BitmapLayerX = object->Box.m_leftInt - object->Box.m_border;
    document->BitmapLayerY = object->Box.m_topInt - object->Box.m_border;
    // The sketch is kept in the project, though not in its undo history.
    document->SetModifiedFlag(TRUE);
    view.InvalidateCanvas();
}

void CBlueprintCommands::Center(CZelkoraView& view)
{
    CZelkoraDoc* document = BlueprintDocument(view);
    if (document == nullptr)
        return;
    // The old position is kept for comparison, so centring a sketch that is already centred
    // doesn't mark the document as modified.
    const CPoint before(document->BitmapLayerX, document->BitmapLayerY);
    document->CenterBitmapLayer();
    if (CPoint(document->BitmapLayerX, document->BitmapLayerY) != before)
        document->SetModifiedFlag(TRUE);
    view.InvalidateCanvas();
}

void CBlueprintCommands::Position(CZelkoraView& view)
{
    CZelkoraDoc* document = BlueprintDocument(view);
    if (document == nullptr)
        return;
    // This position fills the dialog, is what Cancel goes back to, and decides after OK whether
    // anything moved.
    const CPoint before = view.GetBlueprintPos();
    CBluePrintDlg dialog(&view);
    dialog.m_x = before.x;
    dialog.m_y = before.y;
    const INT_PTR answer = s_dialogSeam ? s_dialogSeam(dialog) : dialog.DoModal();
    if (answer == IDOK) {
        view.SetBlueprintPos(dialog.m_x, dialog.m_y);
        if (view.GetBlueprintPos() != before)
            document->SetModifiedFlag(TRUE);
    } else {
        // The dialog has been moving the blueprint on the canvas while it was open, so any answer
        // but OK has to put it back.
        view.SetBlueprintPos(before.x, before.y);
    }
}

void CBlueprintCommands::ToggleOnionSkin(CZelkoraView& view)
{
    // Onion skin is a flag of the view, so the document isn't marked as modified, unlike in
    // ToggleShow, which changes the document's own flag.
    view.m_onionSkin = view.m_onionSkin ? 0 : 1;
    view.InvalidateCanvas();
}

void CBlueprintCommands::ToggleShow(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    document->BitmapLayerVisible = document->BitmapLayerVisible ? 0 : 1;
    document->SetModifiedFlag(TRUE);
    view.InvalidateCanvas();
}

void CBlueprintCommands::Remove(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    // This test has to come before the removal, after which there would be no layer left to find.
    if (document->HasBitmapLayer())
        document->SetModifiedFlag(TRUE);
    document->RemoveBlueprint();
    view.InvalidateCanvas();
}

void CBlueprintCommands::ConvertToObject(CZelkoraView& view)
{
    CZelkoraDoc* document = BlueprintDocument(view);
    if (document == nullptr)
        return;
    CDrawObject* object = document->InsertNewObject();
    // The image goes in before InitAsBitmap, which is given only the corner. The blueprint itself
    // stays in the document.
    object->Image = document->BitmapLayer;
    object->InitAsBitmap(CPoint(document->BitmapLayerX, document->BitmapLayerY));
    view.SetSelection(object);
    view.SaveCommandCheckpoint();
    view.InvalidateObjectArea(object);
}

void CBlueprintCommands::ResizeCanvas(CZelkoraView& view)
{
    CZelkoraDoc* document = BlueprintDocument(view);
    if (document == nullptr)
        return;
    // The size is checked before anything changes, so a refusal leaves canvas and sketch as they
    // were.
    if (!CCanvasSize::CheckOrTell(document->BitmapLayer.m_nWidth, document->BitmapLayer.m_nHeight))
        return;
    // The old size and position tell afterwards whether the command changed anything. The objects
    // are not shifted here, unlike in Trim and CropCanvas.
    const CSize canvas = document->GetCanvasSize();
    const CPoint at(document->BitmapLayerX, document->BitmapLayerY);
    document->SetCanvasSize(document->BitmapLayer.m_nWidth, document->BitmapLayer.m_nHeight);
    document->BitmapLayerX = 0;
    document->BitmapLayerY = 0;
    // The canvas size is kept in the project, though not in its undo history.
    if (document->GetCanvasSize() != canvas || at != CPoint(0, 0))
        document->SetModifiedFlag(TRUE);
    view.AfterCanvasResize();
}

// ------------------------------------------------------------ canvas size

void CBlueprintCommands::TrimCanvas(CZelkoraView& view)
{
    const CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr || !document->EditingMode)
        return;
    Trim(view, 0);
}

void CBlueprintCommands::TrimCanvasWithPadding(CZelkoraView& view)
{
    Trim(view, CSettings::GetInt(L"Settings", L"Padding", kDefaultPadding));
}

void CBlueprintCommands::Trim(CZelkoraView& view, int padding)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    // With no objects the union below would keep its inverted start values, so an empty list has
    // to stop here.
    if (document->Objects.IsEmpty()) {
        CUserPrompt::Ask(L"There are no objects on the canvas...");
        return;
    }
    // Every object in its normal look, so that the union measures what is drawn.
    view.ShowSubpictureAll(0);
    // The rectangle starts inside out, so the first object sets all four sides. One object at 20,
    // 30 to 120, 80 with padding 15 gives 5, 15 to 135, 95: a canvas of 130 by 80 with the object
    // moved to 15, 15.
    CRect bounds(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
        CRect outer = document->Objects.GetNext(pos)->GetOuterRect();
        outer.InflateRect(padding, padding);
        bounds.left = std::min(bounds.left, outer.left);
        bounds.top = std::min(bounds.top, outer.top);
        bounds.right = std::max(bounds.right, outer.right);
        bounds.bottom = std::max(bounds.bottom, outer.bottom);
    }
    if (bounds.Width() < kSmallestCanvas || bounds.Height() < kSmallestCanvas) {
        CUserPrompt::Ask(L"Canvas would be smaller than 5 pixels in a direction...Canceling...");
        return;
    }
    if (!CCanvasSize::CheckOrTell(bounds.Width(), bounds.Height()))
        return;
    // The corner may be negative when objects or padding reach past the canvas edge; the shift is
    // then to the right or down.
    MoveAllObjects(*document, -bounds.left, -bounds.top);
    document->SetCanvasSize(bounds.Width(), bounds.Height());
    view.AfterCanvasResize();
}

void CBlueprintCommands::CropCanvas(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    const CRect frame = document->FrameRect;
    // A frame of four zeros counts as no crop rectangle.
    if (!document->ExportCrop || (frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0)) {
        CUserPrompt::Ask(
            L"First you have to draw a Crop Rectangle with the Export Crop tool and then you can Crop "
            L"Canvas...\nNote: It is not necessary to crop the Canvas if you need to just Export some "
            L"part of the image.\nJust draw the crop rectangle with the Export Crop tool and then go "
            L"directly to File-Export.");
        return;
    }
    // The sides may be stored in either order, so they are sorted first: left 200 and right 50
    // give x0 50, x1 200 and a width of 150.
    const int x0 = std::min(frame.left, frame.right);
    const int x1 = std::max(frame.left, frame.right);
    const int y0 = std::min(frame.top, frame.bottom);
    const int y1 = std::max(frame.top, frame.bottom);
    if (x1 - x0 < kSmallestCanvas || y1 - y0 < kSmallestCanvas) {
        CUserPrompt::Ask(L"Canvas would be smaller than 5 pixels in a direction... Canceling...");
        return;
    }
    if (!CCanvasSize::CheckOrTell(x1 - x0, y1 - y0))
        return;
    // Objects outside the frame are shifted along with the rest and none is removed, so some may
    // end up off the new canvas.
    MoveAllObjects(*document, -x0, -y0);
    document->SetCanvasSize(x1 - x0, y1 - y0);
    // An animation keeps its fixed frame, now the whole new canvas.
    view.ClearExportCrop();
    view.AfterCanvasResize();
}

void CBlueprintCommands::ToggleMatteBorders(CZelkoraView& view)
{
    view.m_matteBorders = view.m_matteBorders ? 0 : 1;
    // The flag is switched even without a window, but only an existing window can be repainted.
    if (view.m_hWnd != nullptr)
        view.Invalidate(TRUE);
}
