/*
 * Runs the bitmap commands: they change the pixels or transparency of the active object, cut one
 * selected object with another, trace, and make textures and shadows. The usual path is to check
 * the object, work on its pixels in place, render it, select it again and take an undo checkpoint;
 * Finish bundles the last three. Where FitBitmapToBox is called, the bits, width and height are
 * fetched after it, because fitting may change them. Mask and crop take their two objects from
 * FindPair, then remove the upper one and clear the selection that still names it.
 */
#include "commands/CBitmapCommands.h"

#include <cstring>
#include <utility>
#include <vector>

#include "app/CZelkoraApp.h"
#include "commands/CBitmapEffectsHost.h"
#include "commands/CCanvasCommand.h"
#include "commands/COilPaintFilter.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "imaging/CDIBSection.h"
#include "imaging/CLUTfunc.h"
#include "imaging/GaussianBlur.h"
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"
#include "objects/CTextureBank.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"

namespace {

// The active object when it has pixels to work on.
CDrawObject* ActiveBitmap(const CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    // Null stands for three cases: no active object, one without a bitmap, or a bitmap whose
    // pixels are not there. Callers need just this one check before they start.
    return object != nullptr && object->HasBitmap() && object->GetBitmapBits() != nullptr ? object : nullptr;
}

// Re-render, select again and, unless told otherwise, take the checkpoint.
void Finish(CZelkoraView& view, CDrawObject* object, bool checkpoint)
{
    // Rendering comes first, so that the selection and the checkpoint follow the new picture.
    // Callers pass false when they have taken the checkpoint themselves or want none, as after a
    // cancelled dialog.
    object->RenderStub(0, nullptr, 0);
    view.SetSelection(object);
    if (checkpoint)
        view.SaveCommandCheckpoint();
}

// Position counted from the head of the document's list: in A, B, C the object B gives 1. An
// object not in the list gives -1 and so sorts below listed ones in FindPair.
int DocumentIndex(const CZelkoraDoc& document, const CDrawObject* object)
{
    int index = 0;
    for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr; ++index)
        if (document.Objects.GetNext(pos) == object)
            return index;
    return -1;
}

constexpr int kBlackWhiteLevels = 19;

} // namespace

// ------------------------------------------------------------ adjustments and effects

void CBitmapCommands::Tone(CZelkoraView& view, Adjustment adjustment)
{
    CDrawObject* object = ActiveBitmap(view);
    if (object == nullptr)
        return;
    const bool levels = adjustment == Adjustment::EnhancePhoto || adjustment == Adjustment::AutoLevel;
    // Only the two level commands fit the bitmap to its box first; Desaturate and InvertColors
    // work on the pixels as they are stored. The bits are tested again because fitting may have
    // replaced them.
    if (levels) {
        object->FitBitmapToBox(FALSE);
        if (object->GetBitmapBits() == nullptr)
            return;
    }
    CLUTfunc lut;
    BYTE* bits = object->GetBitmapBits();
    const int width = object->Image.m_nWidth;
    const int height = object->Image.m_nHeight;
    switch (adjustment) {
    case Adjustment::EnhancePhoto:
        lut.AutoLevels(bits, width, height, 1.6);
        break;
    case Adjustment::AutoLevel:
        lut.AutoLevels(bits, width, height, 0);
        break;
    case Adjustment::Desaturate:
        lut.Desaturate32(bits, width, height);
        break;
    case Adjustment::InvertColors:
        lut.Invert32(bits, width, height);
        break;
    }
    Finish(view, object, true);
}

void CBitmapCommands::InvertAlpha(CZelkoraView& view)
{
    CDrawObject* object = ActiveBitmap(view);
    if (object == nullptr)
        return;
    BYTE* p = object->GetBitmapBits();
    // Four bytes a pixel, alpha in the fourth: 255 becomes 0 and 40 becomes 215, while the colour
    // bytes stay. Running the command twice restores the alpha. The cast makes the multiplication
    // run in size_t, so a large bitmap does not overflow int.
    for (size_t n = static_cast<size_t>(object->Image.m_nWidth) * object->Image.m_nHeight; n > 0; --n, p += 4)
        p[3] = static_cast<BYTE>(255 - p[3]);
    object->RenderStub(0, nullptr, 0);
    view.SaveCommandCheckpoint();
    view.InvalidateCanvas();
}

void CBitmapCommands::LiveDialog(CZelkoraView& view, CBitmapEffectsHost::BitmapDialog dialog)
{
    CDrawObject* object = ActiveBitmap(view);
    if (object == nullptr)
        return;
    // Whatever ends the dialog but OK leaves the picture as it came, as it
    // was before it was fitted to its box too.
    CDIBSection original;
    original = object->Image;
    const int originalWidth = object->BitmapWidth;
    const int originalHeight = object->BitmapHeight;
    object->FitBitmapToBox(FALSE);
    BYTE* bits = object->GetBitmapBits();
    if (bits == nullptr)
        return;
    const int width = object->Image.m_nWidth;
    const int height = object->Image.m_nHeight;
    const size_t size = static_cast<size_t>(width) * height * 4;
    std::vector<BYTE> copy(bits, bits + size);
    // The dialog previews on the pixels.
    if (CBitmapEffectsHost::Current().RunBitmapDialog(dialog, bits, copy.data(), width, height, &view) ==
        HostAnswer::Done) {
        // OK takes the step; OK with nothing changed takes none.
        Finish(view, object, true);
        return;
    }
    // When fitting changed the size, the pixels in copy do not match the original picture, so the
    // whole image and its recorded size go back. With the size unchanged, writing the saved pixels
    // over the preview is enough.
    if (width != original.m_nWidth || height != original.m_nHeight) {
        object->Image = original;
        object->BitmapWidth = originalWidth;
        object->BitmapHeight = originalHeight;
    } else {
        std::memcpy(object->GetBitmapBits(), copy.data(), size);
    }
    Finish(view, object, false);
}

void CBitmapCommands::Tweak(CZelkoraView& view)
{
    CDrawObject* object = ActiveBitmap(view);
    if (object == nullptr)
        return;
    if (CZelkoraApp* app = GetZelkoraApp())
        app->OpenFilterDialog(object);
    // The dialog changed the picture only on OK.
    view.SaveCommandCheckpoint();
    view.InvalidateObjectArea(object);
}

void CBitmapCommands::PopArt(CZelkoraView& view)
{
    CDrawObject* object = ActiveBitmap(view);
    if (object == nullptr)
        return;
    CWaitCursor wait;
    object->FitBitmapToBox(FALSE);
    if (object->GetBitmapBits() == nullptr)
        return;
    CBitmapEffectsHost::Current().SegmentColors(object->GetBitmapBits(), object->Image.m_nWidth,
                                                object->Image.m_nHeight, 2342643);
    // The checkpoint is taken here, so Finish gets false; true would ask for a second one.
    view.SaveCommandCheckpoint();
    Finish(view, object, false);
}

void CBitmapCommands::OilPainting(CZelkoraView& view)
{
    CDrawObject* object = ActiveBitmap(view);
    if (object == nullptr)
        return;
    CWaitCursor wait;
    object->FitBitmapToBox(FALSE);
    if (object->GetBitmapBits() == nullptr)
        return;
    COilPaintFilter::Apply(object->GetBitmapBits(), object->Image.m_nWidth, object->Image.m_nHeight);
    view.SaveCommandCheckpoint();
    Finish(view, object, false);
}

void CBitmapCommands::Sharpen(CZelkoraView& view, int amount)
{
    CDrawObject* object = ActiveBitmap(view);
    CZelkoraDoc* document = view.GetDocument();
    if (object == nullptr || document == nullptr)
        return;
    object->FitBitmapToBox(FALSE);
    document->SharpenObjectBitmap(object, amount);
    view.SetSelection(object);
    view.SaveCommandCheckpoint();
}

// ------------------------------------------------------------ transparency and masks

void CBitmapCommands::FromIntensity(CZelkoraView& view)
{
    // Unlike the pixel commands, this one and the next two pass on the active object whatever it
    // is; whether it has a bitmap is left to the object's own method.
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    object->TransparencyFromIntensity(TRUE);
    view.SaveCommandCheckpoint();
    view.SetSelection(object);
}

void CBitmapCommands::WhiteTransparency(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    object->WhiteTransparency(RGB(255, 255, 255), 15);
    view.SetSelection(object);
    view.SaveCommandCheckpoint();
}

void CBitmapCommands::TransparencyFromFace(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    object->TransparencyFromFace();
    view.SetSelection(object);
    view.SaveCommandCheckpoint();
}

// Only the first two selected objects count, and the one earlier in the document's list becomes
// bottom, whatever the order of picking: with index 7 picked first and 3 second, the object at 3
// is bottom. A single selected object fills bottom alone; no document or no selection leaves both
// null.
CBitmapCommands::Pair CBitmapCommands::FindPair(CZelkoraView& view)
{
    Pair pair;
    const CZelkoraDoc* document = view.GetDocument();
    POSITION pos = view.m_multiSelection.GetHeadPosition();
    if (document == nullptr || pos == nullptr)
        return pair;
    CDrawObject* first = view.m_multiSelection.GetNext(pos);
    CDrawObject* second = pos != nullptr ? view.m_multiSelection.GetNext(pos) : nullptr;
    if (second != nullptr && DocumentIndex(*document, second) < DocumentIndex(*document, first))
        std::swap(first, second);
    pair.bottom = first;
    pair.top = second;
    return pair;
}

void CBitmapCommands::PairMask(CZelkoraView& view, Mask mask)
{
    if (view.GetDocument() == nullptr || view.m_multiSelection.IsEmpty())
        return;
    CWaitCursor wait;
    const Pair pair = FindPair(view);
    // The mask kind splits into three switches: FromTop sets anchored alone, FromTopInverted
    // inverted alone, FromObject clearTop alone, and FromInverted both inverted and clearTop.
    const bool anchored = mask == Mask::FromTop;
    const bool inverted = mask == Mask::FromTopInverted || mask == Mask::FromInverted;
    const bool clearTop = mask == Mask::FromObject || mask == Mask::FromInverted;
    if (anchored && pair.bottom != nullptr)
        pair.bottom->SaveAnchorOrigin();
    if (pair.bottom != nullptr && !pair.bottom->IsBitmap()) {
        CUserPrompt::Ask(L"The bottom object must be the Bitmap object", MB_OK);
        return;
    }
    if (pair.bottom != nullptr && pair.top != nullptr) {
        // The cleared transparency is rendered before MaskWithObject runs, so that the mask is cut
        // from the top object without it.
        if (clearTop) {
            pair.top->TransparencyValue = 0;
            pair.top->RenderStub(0, nullptr, 0);
        }
        pair.bottom->FitBitmapToBox(TRUE);
        pair.bottom->MaskWithObject(pair.top, inverted ? TRUE : FALSE);
        // Comes after the masking, which still needs the top object. The multi-selection names it
        // too and is cleared right after; pair.top must not be used from here on.
        view.RemoveObject(pair.top);
        view.ClearMultiSelection();
        view.SetSelection(nullptr);
    }
    view.SaveCommandCheckpoint();
    if (anchored && pair.bottom != nullptr)
        pair.bottom->TrackAnchor();
    view.SetSelection(pair.bottom);
    view.RefreshObject(pair.bottom);
    view.InvalidateCanvas();
}

void CBitmapCommands::CropToObject(CZelkoraView& view)
{
    if (view.GetDocument() == nullptr || view.m_multiSelection.IsEmpty())
        return;
    CWaitCursor wait;
    const Pair pair = FindPair(view);
    if (pair.bottom != nullptr && !pair.bottom->IsBitmap()) {
        CUserPrompt::Ask(L"The bottom object must be the Bitmap object you want to crop", MB_OK);
        return;
    }
    if (pair.bottom != nullptr && pair.top != nullptr) {
        pair.top->TransparencyValue = 0;
        pair.top->RenderStub(0, nullptr, 0);
        pair.bottom->FitBitmapToBox(TRUE);
        pair.bottom->CropBitmapToObject(pair.top);
        pair.bottom->RenderStub(0, nullptr, 0);
        view.RemoveObject(pair.top);
    }
    view.SaveCommandCheckpoint();
    // Reset along with the selection, so that it cannot go on pointing to the removed object.
    view.m_lastActiveDrawn = nullptr;
    view.ClearMultiSelection();
    view.SetSelection(pair.bottom);
    view.InvalidateCanvas();
}

// ------------------------------------------------------------ the bitmap object

void CBitmapCommands::ApplyChanges(CZelkoraView& view, bool ask)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    // The question appears only when ask is set, as && stops at a false left side. An answer other
    // than Yes leaves before anything has changed.
    if (ask && CUserPrompt::Ask(L"This command will apply the Size and Rotation changes to the bitmap.\nThe size will "
                                L"be updated only if the current size is smaller than the original.\nContinue Now?",
                                MB_YESNO) != IDYES)
        return;
    object->ApplyBitmapRotation();
    object->FitBitmapToBox(FALSE);
    object->RenderStub(0, nullptr, 0);
    // The flag also picks the ending: with it the object is selected again, without it the
    // selection is left alone and the canvas is redrawn.
    if (ask) {
        view.SetSelection(object);
        view.SaveCommandCheckpoint();
        return;
    }
    view.SaveCommandCheckpoint();
    view.InvalidateCanvas();
}

void CBitmapCommands::ResetTransform(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    object->ResetBitmapTransform();
    view.InvalidateObjectArea(object);
    view.SaveCommandCheckpoint();
}

void CBitmapCommands::UpdateFromOriginal(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr)
        return;
    object->UpdateFromOriginal(TRUE);
    view.SetSelection(object);
    view.SaveCommandCheckpoint();
}

void CBitmapCommands::MakeCropPermanent(CZelkoraView& view)
{
    CDrawObject* object = ActiveBitmap(view);
    if (object == nullptr)
        return;
    object->MakeCropPermanent();
    Finish(view, object, true);
    view.EndTool();
}

void CBitmapCommands::TraceShape(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    if (object == nullptr || !object->IsBitmap())
        return;
    const bool brightness = object->HasBrightnessContrast() != FALSE;
    const bool alpha = object->HasAlphaContrast() != FALSE;
    bool byAlpha = false;
    // Alpha contrast alone traces by transparency, brightness alone by brightness, and with both
    // the user decides. With neither, byAlpha stays false and the trace goes by brightness.
    if (!brightness && alpha) {
        byAlpha = true;
    } else if (brightness && alpha) {
        const int answer = CUserPrompt::Ask(
            L"This bitmap  has alpha channel, it would likely trace correctly if you use 'Convert to Polynome' "
            L"instead of the 'Trace to Shape'.\n\nYES - Use Convert to Polynome that would trace the alpha "
            L"channel\nNO - Continue with Trace to Shape to trace the RGB of the bitmap",
            MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return;
        byAlpha = answer == IDYES;
    }
    object->SaveAnchorOrigin();
    if (byAlpha)
        object->VectorizeByTransparency(-1);
    else
        object->VectorizeByBrightness(-1, 2.0);
    object->TrackAnchor();
    view.SetSelection(object);
    view.SaveCommandCheckpoint();
}

void CBitmapCommands::MakeTexture(CZelkoraView& view)
{
    CDrawObject* object = ActiveBitmap(view);
    CTextureBank* bank = CTextureBank::GetApplicationBank();
    CZelkoraDoc* document = view.GetDocument();
    if (object == nullptr || !object->IsBitmap() || bank == nullptr || document == nullptr)
        return;
    const CString key =
        bank->AddProjectTexture(object->GetBitmapBits(), object->Image.m_nWidth, object->Image.m_nHeight);
    // Without a key there is no texture to announce, so EmbedTextures stays as it was and no
    // message appears.
    if (key.IsEmpty())
        return;
    // The bank keys its items in lower case and finds them in any case.
    const CString base = L"Project-Texture";
    // Only the message uses this name. The base has 15 characters, so for a key such as
    // project-texture3 Mid(15) gives 3 and the user reads Project-Texture3.
    const CString name = base + key.Mid(base.GetLength());
    document->EmbedTextures = 1;
    view.UpdatePropertiesPane();
    CUserPrompt::Ask(L"A new Project Specific texture '" + name +
                         L"'\nwas added.\nThis is a temporary texture - it exist only in this project.",
                     MB_OK);
}

void CBitmapCommands::ShadowFromObjects(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr || (view.m_activeObject == nullptr && view.m_multiSelection.IsEmpty()))
        return;
    CDrawObjectList list;
    // Decides where the shadow goes in the stacking order: below the active object when there is
    // one, otherwise below the first selected object in document order, the lowest of them.
    CDrawObject* reference = view.m_activeObject;
    {
        CCanvasCommand command(view);
        if (view.m_activeObject != nullptr)
            list.AddTail(view.m_activeObject);
        for (CDrawObject* object : command.SelectionInDocumentOrder()) {
            if (reference == nullptr)
                reference = object;
            // The active object may be in the multi-selection too; it is already in the list and
            // must not be added twice.
            if (object != view.m_activeObject)
                list.AddTail(object);
        }
    }
    if (list.IsEmpty() || reference == nullptr)
        return;
    CDrawObject* shadow = document->InsertNewObject();
    // The new object is inserted first because the rendering is written straight into its Image.
    // If nothing was rendered it is taken out again, before the selection has been touched.
    const CRect covered = document->RenderObjectsToBitmap(shadow->Image, list, 10, -1, FALSE, FALSE);
    if (shadow->Image.IsEmpty()) {
        view.RemoveObject(shadow);
        return;
    }
    CDIBSection& image = shadow->Image;
    // The colour goes to 0 while the objects' outline stays in channel 3, the alpha. FillColor
    // must leave that channel alone, as it is read only afterwards. Blurring this one plane, a
    // byte for each pixel, gives the shape its soft edge.
    image.FillColor(0);
    std::vector<BYTE> alpha(static_cast<size_t>(image.m_nWidth) * image.m_nHeight);
    image.GetChannel(alpha.data(), 3);
    GaussianBlur blur;
    blur.BlurPlane(alpha.data(), image.m_nWidth, image.m_nHeight, 5.0, GaussianBlur::BlurBoth);
    image.SetChannel(alpha.data(), 3);

    view.m_activeObject = nullptr;
    view.m_lastActiveDrawn = nullptr;
    view.ClearMultiSelection();

    // The corner is moved 5 to the right and 5 down: a covered area starting at 100, 40 puts the
    // shadow at 105, 45.
    shadow->InitAsBitmap(POINT{covered.left + 5, covered.top + 5});
    shadow->KindName = L"Shadow";
    document->PlaceBelow(shadow, reference);
    view.SetSelection(shadow);
    view.RefreshObject(shadow);
    view.InvalidateCanvas();
}

void CBitmapCommands::CreateFromObjects(CZelkoraView& view)
{
    CCanvasCommand command(view);
    if (command.Document() == nullptr)
        return;
    view.SelectionToBitmap(FALSE, TRUE);
}
