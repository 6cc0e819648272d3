/*
 * Runs the effect browser on pixels and puts the result back into the active object. BitmapKivrana
 * feeds it the object's own picture and stores the answer as the new picture. ShapeKivrana renders
 * the object into a scratch object, runs the effect there, traces the outcome by transparency and
 * copies the traced shape over the original. In both, an answer other than Done, or an empty
 * output, ends the command before the result is applied and before a checkpoint is taken.
 */
#include "commands/CKivranaCommands.h"

#include <vector>

#include "commands/CBitmapEffectsHost.h"
#include "commands/CCanvasCommand.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"
#include "view/CZelkoraView.h"

void CKivranaCommands::BitmapKivrana(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr || !object->HasBitmap())
        return;
    // Fitting comes first because the bits, width and height are read from the fitted picture.
    object->FitBitmapToBox(TRUE);
    const BYTE* bits = object->GetBitmapBits();
    const int width = object->Image.m_nWidth;
    const int height = object->Image.m_nHeight;
    if (bits == nullptr || width <= 0 || height <= 0)
        return;
    std::vector<BYTE> output;
    if (CBitmapEffectsHost::Current().RunEffectBrowser(&view, bits, width, height, L"Kivrana", false, output) !=
            HostAnswer::Done ||
        output.empty())
        return;
    object->Image.SetFromBGRA(output.data(), width, height);
    object->BitmapWidth = width;
    object->BitmapHeight = height;
    object->Render(0, nullptr, 0);
    view.SetSelection(object);
    view.SaveCommandCheckpoint();
}

void CKivranaCommands::ShapeKivrana(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CZelkoraDoc* document = command.Document();
    CDrawObject* object = view.m_activeObject;
    if (document == nullptr || object == nullptr)
        return;

    // Anchor, box, key, Lock and attributes are taken now, since CopyFrom further down replaces
    // the object's contents.
    object->SaveAnchorOrigin();
    const CRect box = object->GetInnerRect();
    const CString key = object->Key;
    const int grouped = object->Lock;
    CDrawObject style;
    style.CopyAttributes(object, TRUE);
    if (object->IsBitmap())
        object->FitBitmapToBox(TRUE);

    // The shape alone as it looks, with room around it for effects that grow it.
    CDrawObject scratch;
    CDrawObjectList list;
    list.AddTail(object);
    // The margin is 30 percent of the box width, in whole pixels: a box 200 wide gives 60. Only
    // the one object is in the list, so its neighbours do not get into the picture.
    const CRect bounds = document->RenderObjectsToBitmap(scratch.Image, list, box.Width() * 30 / 100, -1, FALSE, FALSE);
    if (bounds.Width() <= 0 || bounds.Height() <= 0 || !scratch.InitAsBitmap(bounds.TopLeft()))
        return;
    scratch.KindName = L"Bitmap";
    scratch.Render(0, nullptr, 0);

    // The rendered picture is what the effect works on and what is traced.
    CDIBSection& work = scratch.WorkImage;
    const int width = work.m_nWidth;
    const int height = work.m_nHeight;
    std::vector<BYTE> output;
    if (work.GetBits() == nullptr ||
        CBitmapEffectsHost::Current().RunEffectBrowser(&view, work.GetBits(), width, height, L"KivranaShape", true,
                                                       output) != HostAnswer::Done ||
        output.empty())
        return;
    work.SetFromBGRA(output.data(), width, height);
    // A failed trace leaves here, before the original has been overwritten.
    if (!scratch.VectorizeByTransparency(-1))
        return;

    // The repaint area needs the object both as it was and as it becomes, hence a second
    // AddRepaint after the new outline is rendered.
    command.AddRepaint(object);
    // The traced shape gets the original's saved attributes back before it is copied over the
    // object.
    scratch.CopyAttributes(&style, TRUE);
    scratch.Render(0, nullptr, 0);
    object->CopyFrom(scratch);
    // CopyFrom took the scratch object's contents, so the original's identity and Lock value are
    // put back.
    object->Key = key;
    object->Lock = grouped;
    object->TrackAnchor();
    object->Render(0, nullptr, 0);
    command.AddRepaint(object);
    view.SetSelection(object);
    command.Checkpoint();
    command.RepaintArea();
}
