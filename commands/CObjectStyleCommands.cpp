/*
 * The commands here act on the view's active object and do nothing when there is no document or no
 * active object. They change its fields or call its own methods, then take a checkpoint, so that
 * one command is one undo step. Where a method here calls Render itself, it does so before the
 * repaint is requested, so the next paint finds the new picture. The snapshot also borrows the
 * document's frame and crop settings for a moment and must put them back.
 */
#include "commands/CObjectStyleCommands.h"

#include <algorithm>

#include "commands/CCanvasCommand.h"
#include "document/CKeyFR.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"

namespace {

// Both CropRect and RevealRect receive these four values in ResetCropSqueeze, so each must have
// room for four elements.
const double kNeutralWindow[4] = {0.0, 0.0, 1.0, 1.0};

// The active object of a view with a document, else null.
CDrawObject* ActiveObject(CZelkoraView& view)
{
    // A non-null result also proves that the view has a document.
    return view.GetDocument() != nullptr ? view.m_activeObject : nullptr;
}

// The resets that end by rendering the object, taking the checkpoint and
// repainting the view.
void RenderAndRepaint(CZelkoraView& view, CDrawObject* object)
{
    object->Render(0, nullptr, 0);
    view.SaveCommandCheckpoint();
    view.Invalidate(FALSE);
}

} // namespace

void CObjectStyleCommands::StepLineWidth(CZelkoraView& view, int step)
{
    CDrawObject* object = ActiveObject(view);
    // Closed shapes are left alone, as are documents for which IsDrawingDocument is false.
    if (object == nullptr || !view.IsDrawingDocument() || object->IsClosedShape())
        return;
    // The sum is clamped, not the step: 60 + 1 gives 61 and is held at 60, 1 - 1 gives 0 and is
    // held at 1.
    const int width = std::clamp(object->GetOpenLineSize() + step, 1, 60);
    object->SetOpenLineSize(width);
    view.SaveCommandCheckpoint();
    view.InvalidateObjectArea(object);
    // The view keeps the clamped width as well, so the two agree after a step.
    view.m_newLineWidth = width;
}

void CObjectStyleCommands::SetAntiAlias(CZelkoraView& view, int level)
{
    CCanvasCommand command(view);
    CDrawObject* object = ActiveObject(view);
    if (object == nullptr)
        return;
    object->SetAntiAlias(level);
    view.SetSelection(object);
    command.Checkpoint();
}

void CObjectStyleCommands::AddOutline(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CDrawObject* object = ActiveObject(view);
    if (object == nullptr)
        return;
    if (object->IsTextPath())
        object->DetachText(TRUE);
    // This test comes after the text is detached and so sees the path as the detach left it.
    // OutlinePath runs last, on an object that has been through whichever conversions applied.
    if (object->IsBezier())
        object->ConvertBezierToPolynome(TRUE);
    object->OutlinePath();
    command.Checkpoint();
    view.ClearMultiSelection();
    view.SelectIfPresent(object);
    view.Invalidate(FALSE);
}

void CObjectStyleCommands::SnapshotFromObject(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    CDrawObject* object = ActiveObject(view);
    if (object == nullptr)
        return;
    // The document renders only the frame rectangle: it is the object's box
    // for this one picture.
    object->Render(0, nullptr, 0);
    // The position comes from the outer rectangle but the size from WorkImage, so Render has to
    // run first. With the corner at (40, 30) and a work image of 200 x 100, the frame becomes (40,
    // 30, 240, 130).
    const CRect outer = object->GetOuterRect();
    const CRect frame = document->FrameRect;
    const int cropSet = document->ExportCrop;
    document->FrameRect = CRect(outer.TopLeft(), CSize(object->WorkImage.m_nWidth, object->WorkImage.m_nHeight));
    document->ExportCrop = 1;
    CDIBSection picture;
    document->RenderDocument(picture, FALSE, document->BackgroundColor, object, FALSE, TRUE, FALSE);
    // The borrowed settings go back before the checkpoint is taken, otherwise the undo step would
    // be recorded while the document still had the object's box as its frame.
    document->FrameRect = frame;
    document->ExportCrop = cropSet;
    object->BakeToBitmap(&picture);
    command.Checkpoint();
    view.InvalidateObjectArea(object);
    view.SetSelection(object);
}

void CObjectStyleCommands::ResetTexture(CZelkoraView& view, TexturePart part)
{
    CDrawObject* object = ActiveObject(view);
    if (object == nullptr)
        return;
    // All passes each of the four tests below, while a single part passes just its own and leaves
    // the other placement values alone.
    const bool all = part == TexturePart::All;
    if (all || part == TexturePart::Size) {
        object->TextureScaleX = 1.0;
        object->TextureScaleY = 1.0;
    }
    if (all || part == TexturePart::Angle) {
        object->TextureAngle = 0.0;
        object->TextureAngleY = 0.0;
    }
    if (all || part == TexturePart::Offset) {
        object->TextureOffsetX = 0;
        object->TextureOffsetY = 0;
    }
    if (all || part == TexturePart::Perspective) {
        // The neutral distance is 1.0, like the scales, whereas the angle returns to 0.
        object->TexturePerspDist = 1.0;
        object->TexturePerspAngle = 0.0;
    }
    RenderAndRepaint(view, object);
}

void CObjectStyleCommands::ResetBitmapAngle(CZelkoraView& view)
{
    CDrawObject* object = ActiveObject(view);
    if (object == nullptr)
        return;
    object->BitmapAngle = 0;
    RenderAndRepaint(view, object);
}

void CObjectStyleCommands::ResetPerspective(CZelkoraView& view)
{
    CDrawObject* object = ActiveObject(view);
    if (object == nullptr)
        return;
    object->ResetPerspective();
    object->Render(0, nullptr, 0);
    view.SaveCommandCheckpoint();
    view.InvalidateObjectArea(object);
}

void CObjectStyleCommands::ResetTransformation(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CDrawObject* object = ActiveObject(view);
    if (object == nullptr)
        return;
    // The two kinds of object keep separate state to reset, so exactly one of these calls runs.
    if (object->IsFBF())
        object->ResetFrameAnimationBox();
    else
        object->ResetBitmapAll();
    view.Invalidate(FALSE);
    command.Checkpoint();
}

void CObjectStyleCommands::ResetCropSqueeze(CZelkoraView& view)
{
    CDrawObject* object = ActiveObject(view);
    if (object == nullptr)
        return;
    std::copy(kNeutralWindow, kNeutralWindow + 4, object->CropRect);
    std::copy(kNeutralWindow, kNeutralWindow + 4, object->RevealRect);
    object->Render(0, nullptr, 0);
    view.SaveCommandCheckpoint();
    view.InvalidateObjectArea(object);
}

void CObjectStyleCommands::RemoveBitmapLayer(CZelkoraView& view)
{
    CDrawObject* object = ActiveObject(view);
    // The layer stays while a liquify window exists, and an object that is itself a bitmap is
    // refused.
    if (object == nullptr || view.m_liquifyWnd != nullptr || object->IsBitmap() || !view.IsInDocument(object))
        return;
    object->RemoveBitmapLayer();
    view.SaveCommandCheckpoint();
    view.InvalidateCanvas();
}

void CObjectStyleCommands::RemovePaintLayer(CZelkoraView& view)
{
    CDrawObject* object = ActiveObject(view);
    if (object == nullptr || !view.IsInDocument(object))
        return;
    // The flag, the image and its stored size are cleared together, so no width or height is left
    // describing an emptied image.
    object->PaintLayerOn = 0;
    object->Image.MakeEmpty();
    object->BitmapWidth = 0;
    object->BitmapHeight = 0;
    RenderAndRepaint(view, object);
}

void CObjectStyleCommands::ResizeBitmapLayer(CZelkoraView& view)
{
    CDrawObject* object = ActiveObject(view);
    // The condition is the reverse of RemoveBitmapLayer: here the object must be a bitmap.
    if (object == nullptr || !object->IsBitmap())
        return;
    object->FitImageAndLayerToBox();
    object->Render(0, nullptr, 0);
    view.SaveCommandCheckpoint();
    view.InvalidateCanvas();
}

void CObjectStyleCommands::RandomTexture(CZelkoraView& view)
{
    CDrawObject* object = ActiveObject(view);
    if (object == nullptr)
        return;
    object->RandomizeTexture();
    view.InvalidateObjectArea(object);
    // Keyframes are recorded before the checkpoint, so the same undo step covers them and the new
    // texture.
    view.RecordSelectionKeyframes(LANE_COLOR, 0);
    view.SaveCommandCheckpoint();
}
