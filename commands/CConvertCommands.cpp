/*
 * Changes the kind of the selected object: to a bitmap by rendering, or to a path or envelope by
 * detaching text, converting outlines or tracing pixels. The path and envelope commands share one
 * pattern: add the object's area for repaint, change it, add the area again, select it, take the
 * checkpoint and repaint. The area is added twice because the new shape may cover a different one,
 * and the checkpoint must follow the change to record it. The commands return early without a
 * document or an active object, though ConvertToBitmap also accepts a multi-selection alone.
 */
#include "commands/CConvertCommands.h"

#include <algorithm>

#include "commands/CCanvasCommand.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"

namespace {

// Text paths lose their text; outlines become paths. Other kinds stay.
void MakePath(CDrawObject* object)
{
    if (object->IsTextPath())
        object->DetachText(TRUE);
    else
        object->ConvertBezierToPolynome(TRUE);
}

} // namespace

// ------------------------------------------------------------ to bitmap

void CConvertCommands::ConvertToBitmap(CZelkoraView& view)
{
    CCanvasCommand command(view);
    if (command.Document() == nullptr || (view.m_activeObject == nullptr && view.m_multiSelection.IsEmpty()))
        return;
    view.SelectionToBitmap(TRUE, TRUE);
}

// Yes renders the selection to a new bitmap and removes the original object. No renders the
// document into the object's box and puts that picture into the object itself.
void CConvertCommands::AskConvertToBitmap(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    CDrawObject* object = view.m_activeObject;
    if (document == nullptr || object == nullptr)
        return;
    const int answer = CUserPrompt::Ask(
        L"Converting to Bitmap Object.\nDo you want to preserve the transparency of the current object(s)?",
        MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return;
    if (answer == IDYES) {
        // The original is removed only after a bitmap was made; a null result leaves it in place.
        if (view.SelectionToBitmap(FALSE, TRUE) == nullptr)
            return;
        // Uses the pointer taken before the call, since the active object may be a different one
        // by now.
        view.RemoveObject(object);
        view.InvalidateCanvas();
        return;
    }

    // Baked in place: the document up to this object, inside its outer box
    // for the time of the rendering, over the canvas colour.
    const CRect outer = object->GetOuterRect();
    // Leaving here comes before the frame is changed, so there is nothing to put back.
    if (outer.Width() <= 0 || outer.Height() <= 0)
        return;
    // The crop flag too: with the timeline shown the rendering would
    // otherwise put the frame back to the whole canvas.
    const CRect savedFrame = document->FrameRect;
    const int savedFixed = document->FixedFrameSize;
    const int savedCrop = document->ExportCrop;
    document->FrameRect = outer;
    document->FixedFrameSize = 1;
    document->ExportCrop = 1;
    CDIBSection picture;
    document->RenderDocument(picture, FALSE, document->GetBackgroundColor(), object, FALSE, FALSE, FALSE);
    // Restored before the object is changed, so the checkpoint below records the document's own
    // frame and not the borrowed one.
    document->FrameRect = savedFrame;
    document->FixedFrameSize = savedFixed;
    document->ExportCrop = savedCrop;

    object->BakeToBitmap(&picture);
    // A size the object's picture does not have was refused with a message.
    if (object->Image.m_nWidth == picture.m_nWidth && object->Image.m_nHeight == picture.m_nHeight)
        object->InitAsBitmap(outer.TopLeft());
    command.Checkpoint();
    view.InvalidateObjectArea(object);
    view.SetSelection(object);
}

// ------------------------------------------------------------ to path

void CConvertCommands::ToPolynome(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CDrawObject* object = view.m_activeObject;
    if (command.Document() == nullptr || object == nullptr)
        return;
    command.AddRepaint(object);
    MakePath(object);
    command.AddRepaint(object);
    view.SetSelection(object);
    command.Checkpoint();
    command.RepaintArea();
}

// Finds the lowest and highest alpha and brightness in one pass over the pixels. An opaque picture
// with brightness 100 to 120 spans 20 and is traced by brightness; 100 to 119 spans 19 and goes by
// alpha. Alpha from 0 to 255 decides for alpha whatever the brightness is.
bool CConvertCommands::TracesByTransparency(const CDrawObject& bitmap)
{
    const CDIBSection& image = bitmap.Image;
    const BYTE* bits = image.GetBits();
    // The loop steps four bytes a pixel, so an image of another depth or without pixels is not
    // scanned and goes by alpha.
    if (bits == nullptr || image.m_nBitCount != 32 || image.m_nWidth <= 0 || image.m_nHeight <= 0)
        return true;
    // The limits start crossed, so the first pixel sets both ends of each range.
    int alphaLow = 255, alphaHigh = 0, lightLow = 255, lightHigh = 0;
    const size_t count = static_cast<size_t>(image.m_nWidth) * image.m_nHeight;
    for (size_t i = 0; i < count; ++i) {
        const BYTE* pixel = bits + i * 4;
        const int light = (pixel[0] + pixel[1] + pixel[2]) / 3;
        alphaLow = std::min<int>(alphaLow, pixel[3]);
        alphaHigh = std::max<int>(alphaHigh, pixel[3]);
        lightLow = std::min(lightLow, light);
        lightHigh = std::max(lightHigh, light);
    }
    return alphaHigh - alphaLow > 19 || lightHigh - lightLow <= 19;
}

void CConvertCommands::ConvertToPolynome(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CDrawObject* object = view.m_activeObject;
    if (command.Document() == nullptr || object == nullptr)
        return;
    command.AddRepaint(object);
    // Paired with TrackAnchor below: this call must see the object before its shape changes, the
    // other one after.
    object->SaveAnchorOrigin();
    if (object->IsBitmap()) {
        // The brightness trace runs at fidelity 2, which equals the colour trace's default of 200
        // hundredths.
        if (TracesByTransparency(*object)) {
            if (!object->VectorizeByTransparency(-1))
                CUserPrompt::Ask(L"Can't Trace Shape from this bitmap mask.\nIt is maybe Too transparent!");
        } else if (!object->VectorizeByBrightness(-1, 2)) {
            CUserPrompt::Ask(L"Can't trace this bitmap.");
        }
    } else {
        MakePath(object);
    }
    object->TrackAnchor();
    command.AddRepaint(object);
    view.SetSelection(object);
    // Taken after a failed trace too.
    command.Checkpoint();
    command.RepaintArea();
}

// Detaches the text without asking for the object's kind, whereas ToPolynome does so only for a
// text path.
void CConvertCommands::TextToPolynome(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CDrawObject* object = view.m_activeObject;
    if (command.Document() == nullptr || object == nullptr)
        return;
    command.AddRepaint(object);
    object->DetachText(TRUE);
    command.AddRepaint(object);
    view.SetSelection(object);
    command.Checkpoint();
    command.RepaintArea();
}

void CConvertCommands::ConvertToEnvelope(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CDrawObject* object = view.m_activeObject;
    if (command.Document() == nullptr || object == nullptr)
        return;
    command.AddRepaint(object);
    object->ConvertToEnvelope(true);
    command.AddRepaint(object);
    view.SetSelection(object);
    // Recorded before the Shape tool is started, so the checkpoint holds the envelope as it was
    // made.
    command.Checkpoint();
    command.RepaintArea();
    // Node editing of the envelope, as the Shape tool starts it.
    if (view.m_hWnd != nullptr)
        view.SendMessage(WM_COMMAND, ID_TOOL_SHAPE, 0);
}

// Goes by alpha whatever the picture holds, without asking TracesByTransparency as
// ConvertToPolynome does. Other kinds of object are left alone with no checkpoint, but a failed
// trace shows its message and still takes one.
void CConvertCommands::Vectorize(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CDrawObject* object = view.m_activeObject;
    if (command.Document() == nullptr || object == nullptr || !object->IsBitmap())
        return;
    command.AddRepaint(object);
    if (!object->VectorizeByTransparency(-1))
        CUserPrompt::Ask(L"Can't convert from this bitmap.\nIt is maybe Too transparent!");
    command.AddRepaint(object);
    view.SetSelection(object);
    command.Checkpoint();
    command.RepaintArea();
}
