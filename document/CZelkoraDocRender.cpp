// Compositing the objects' rendered pictures into bitmaps: one object, a list
// of objects, the whole document, the x-ray objects and the plain rendering,
// and the document's picture files.
#include "document/CZelkoraDoc.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "controls/CProgressDlg.h"
#include "controls/CWorkProgress.h"
#include "core/CUserPrompt.h"
#include "document/CFrameHost.h"
#include "document/CRenderRun.h"
#include "platform/classlib/CAtomicFile.h"
#include "imaging/CISImageEx.h"
#include "imaging/ReusedPixels.h"
#include "objects/CDrawObject.h"
#include "objects/CKeptPicture.h"

// `visited` counts the objects already handled, so the last call of a full pass shows 100%. The
// share is cut, not rounded: 2 of 3 shows 66%. A count of zero or less returns before the
// division.
void CZelkoraDoc::ShowWorkingProgress(int visited, int count) const
{
    // A run of renders (the frames of an export) shows its own progress: the
    // status bar painted after every object would cost more than the render.
    if (count <= 0 || CRenderRun::Covers(*this))
        return;
    CString text;
    text.Format(L"Working: %d%%", static_cast<int>(static_cast<double>(visited) / count * 100));
    CFrameHost::Current().SetStatusText(kStatusPaneMessage, text);
    CWorkProgress::ShowShare(visited, count);
}

// ------------------------------------------------------------ one object

// The target's own size bounds the compositing.
void CZelkoraDoc::CompositeObject(CDIBSection& target, CDrawObject* object, int x0, int y0, int /*targetWidth*/,
                                  int /*targetHeight*/, BOOL withShadow)
{
    // x0 and y0 give the canvas position of the target's lower left corner, y0 counted upward from
    // the canvas bottom.
    ComposeObjectInto(target, object, x0, y0, CanvasHeight, withShadow != FALSE, false);
}

// The object library's variant: the shadow always and unscaled, alpha added
// rather than laid over, and lenses over the target as it is.
void CZelkoraDoc::CompositeObjectAt(CDIBSection& target, CDrawObject* object, int x0, int y0, int /*targetWidth*/,
                                    int /*targetHeight*/, int canvasHeight)
{
    // Box positions count from the top while rows count from the bottom, so the height they are
    // turned over with must be that of the canvas the object was laid out on. Zero or less means
    // the document's own.
    ComposeObjectInto(target, object, x0, y0, canvasHeight > 0 ? canvasHeight : CanvasHeight, true, true);
}

// The one place where an object's shadow, picture or lens reaches a target; both public variants
// end here. Box coordinates run downward and picture rows upward, so vertical positions are turned
// over with `height`. The target must already hold all that lies beneath the object, because a
// lens reads it.
void CZelkoraDoc::ComposeObjectInto(CDIBSection& target, CDrawObject* object, int x0, int y0, int height,
                                    bool withShadow, bool additive)
{
    // Hidden objects stop here, so callers need not filter them.
    if (target.IsEmpty() || object == nullptr || object->Hidden)
        return;
    const int margin = object->Box.m_border;
    const int left = object->Box.m_leftInt - margin;
    const int top = object->Box.m_topInt - margin;
    // The lower edge of the bordered picture, counted from the canvas bottom: height 600, box
    // bottom 200 and border 10 give 390.
    const int row = height - object->Box.m_bottomInt - margin;
    const bool lens = object->TakesLensStep();
    // ComposeFastFrom is the additive-alpha compositing.
    auto compose = [&](const CDIBSection* source, int x, int y, int mode) {
        if (additive)
            target.ComposeFastFrom(source, x, y, mode);
        else
            target.ComposeFrom(source, x, y, mode);
    };

    // A picture kept at a reduced scale is stretched over its box; the
    // target's top row lies at canvas row height - target height - y0.
    if (object->RenderScale == 1 && CKeptPicture::Reduction(object->Box) > 1) {
        const CRect within(0, 0, target.m_nWidth, target.m_nHeight);
        // Turns a canvas row into a target row, both counted from the top. Height 600, a target
        // 100 rows high and y0 = 300 put the target's top at canvas row 200, so dy is -200 and
        // canvas row 250 becomes row 50. The sums are long long so that large scaled sizes do not
        // overflow before the cast.
        const long long dy = static_cast<long long>(target.m_nHeight) - height + y0;
        auto composeStretched = [&](const CDIBSection& source, long long x, long long y, long long w, long long h,
                                    int mode) {
            CDIBSection part;
            CRect shown;
            const CRect dest(static_cast<int>(x - x0), static_cast<int>(y + dy), static_cast<int>(x - x0 + w),
                             static_cast<int>(y + dy + h));
            // `shown` counts rows from the top like `dest`, while compose wants the bottom row,
            // hence the subtraction. When StretchedPart returns false, nothing is drawn.
            if (CKeptPicture::StretchedPart(source, dest, within, part, shown))
                compose(&part, shown.left, target.m_nHeight - shown.bottom, mode);
        };
        const CKeptPicture::Placement place = CKeptPicture::Place(object->Box, object->WorkImage);
        const CDIBSection& shadow = object->ShadowImage;
        if (withShadow && object->CastsShadow() && !shadow.IsEmpty()) {
            const CSize d = object->GetShadowOffset(1.0);
            // The margin is in pixels of the reduced shadow picture, so it grows with the scale;
            // the offset is asked for at full size and does not. A margin of 8 at scale 4 moves
            // the shadow 32 pixels left and up before the offset is added.
            const long long m = static_cast<long long>(object->ShadowMargin) * place.scale;
            composeStretched(shadow, place.left - m + d.cx, place.top - m + d.cy,
                             static_cast<long long>(shadow.m_nWidth) * place.scale,
                             static_cast<long long>(shadow.m_nHeight) * place.scale, 0);
        }
        // The picture goes over its shadow. This branch returns without the lens step below, so a
        // reduced picture is blended with its mixing mode, and a lens flare draws nothing here.
        if (!object->IsLensFlare() && !object->WorkImage.IsEmpty())
            composeStretched(object->WorkImage, place.left, place.top, place.width, place.height, object->MixingMode);
        return;
    }

    if (withShadow && object->CastsShadow() && !object->ShadowImage.IsEmpty()) {
        const CSize d = object->GetShadowOffset(additive ? 1.0 : object->RenderScale);
        // The shadow goes in first so that the object covers it. Rows count upward here, so a
        // downward offset is subtracted: row 390, margin 8 and d.cy 5 give 377 before y0. In the
        // stretched branch above, where rows count downward, the same offset is added.
        compose(&object->ShadowImage, left - object->ShadowMargin + d.cx - x0, row - object->ShadowMargin - d.cy - y0,
                0);
    }

    if (!lens) {
        compose(&object->WorkImage, left - x0, row - y0, object->MixingMode);
    } else if (object->IsLensFlare()) {
        // The flare is rendered for the whole canvas, not for the object's box, and Image must be
        // filled before it is blended. The opacity of 0 to 255 becomes a share of 0 to 1.
        object->RenderLensFlare(CanvasWidth, CanvasHeight);
        target.ScreenBlendFrom(&object->Image, x0, y0, static_cast<float>(object->GlobalOpacity) / 255.0f);
    } else if (!object->WorkImage.IsEmpty()) {
        // The lens shows what lies beneath it instead of blending over it.
        CDIBSection lens;
        // Works on a copy because WorkImage is needed unchanged afterwards, both for the alpha
        // step and for the next rendering.
        lens.CopyFrom(&object->WorkImage);
        object->ApplyLensEffect(lens, target.GetBits(), target.m_nWidth, target.m_nHeight, left - x0, row - y0, left,
                                top, CanvasWidth, height, BackgroundColor, true, false, !additive);
        // This has to stand between the two calls around it: ApplyLensEffect is handed the
        // target's pixels and needs them whole, and the lens is then laid where WorkImage's alpha
        // has been taken out.
        if (!additive)
            target.SubtractAlphaFrom(&object->WorkImage, left - x0, row - y0);
        compose(&lens, left - x0, row - y0, object->MixingMode);
    }
}

// ------------------------------------------------------------ lists and the document

CRect CZelkoraDoc::RenderObjectsToBitmap(CDIBSection& target, const CDrawObjectList& list, int margin, int fillColor,
                                         BOOL fixedFrame, BOOL opaque, CProgressDlg* progress)
{
    // Works in two passes: the first finds the area that the objects and their shadows cover, the
    // second draws them in list order, so the list must run from back to front. The result is the
    // canvas area that the target shows.
    CRect bounds(0, 0, 0, 0);
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr) {
        const CDrawObject* object = list.GetNext(pos);
        const CRect extent = object->AddShadowExtent(object->GetUpdateRect());
        // UnionRect ignores empty rectangles, so the zero start value does not pull the bounds to
        // the canvas corner. Hidden objects are not left out of this union, though they are not
        // drawn below.
        bounds.UnionRect(&bounds, &extent);
    }
    // An empty list, or one without any extent, leaves the target as it was. Callers must look at
    // the returned rectangle before they use the bitmap.
    if (bounds.Width() <= 0 || bounds.Height() <= 0)
        return bounds;
    if (margin != 0)
        bounds.InflateRect(margin, margin);
    const int width = fixedFrame ? CanvasWidth : bounds.Width();
    const int height = fixedFrame ? CanvasHeight : bounds.Height();
    // A negative margin can shrink the bounds below nothing, hence the clamp to zero.
    target.Create(std::max(width, 0), std::max(height, 0));
    // Any negative fill colour stands for the document's background.
    target.FillColor(fillColor < 0 ? BackgroundColor : static_cast<COLORREF>(fillColor));
    // The starting alpha has to be set before the first object is drawn; later it would overwrite
    // what the compositing left there.
    target.SetAlpha(opaque ? 255 : 0);
    const int x0 = fixedFrame ? 0 : bounds.left;
    // Distance from the canvas bottom to the bitmap's lower edge: with a canvas 600 high and
    // bounds from 150 to 250, y0 is 350.
    const int y0 = fixedFrame ? 0 : CanvasHeight - bounds.bottom;
    pos = list.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = list.GetNext(pos);
        if (!object->Hidden)
            CompositeObject(target, object, x0, y0, width, height, TRUE);
        if (progress != nullptr) {
            // Hidden objects advance the bar too, so its range must count every entry of the list.
            progress->SetPos(progress->m_bar.GetPos() + 1);
            progress->UpdateWindow();
        }
    }
    return fixedFrame ? CRect(0, 0, CanvasWidth, CanvasHeight) : bounds;
}

// The document over its canvas or its export frame: the blueprint sketch,
// then the objects back to front. A marker limits the objects to those
// behind it (or, with afterMarker, those in front of it); inclusive takes
// the marker itself too.
void CZelkoraDoc::RenderDocument(CDIBSection& target, BOOL transparent, COLORREF fillColor, CDrawObject* marker,
                                 BOOL blueprintOnly, BOOL inclusive, BOOL afterMarker)
{
    // The optional lets the wait cursor last to the end of the function, yet exist only outside a
    // run of renders. Playback is likewise stopped only for a single render.
    std::optional<CWaitCursor> wait;
    if (!CRenderRun::Covers(*this)) {
        wait.emplace();
        if (TimelineShown)
            TellViews(DocumentHint::StopPlayback);
    }
    // This writes the member, not a local copy: after a render with the timeline shown and no
    // export crop, the frame is the whole canvas for later users as well.
    if (TimelineShown && !ExportCrop)
        FrameRect.SetRect(0, 0, CanvasWidth, CanvasHeight);
    int x0 = 0, y0 = 0, width = CanvasWidth, height = CanvasHeight;
    if (FixedFrameSize || ExportCrop) {
        x0 = FrameRect.left;
        // The frame's lower edge counted from the canvas bottom: canvas height 600 and a frame
        // from 100 to 400 give y0 = 200 and a height of 300.
        y0 = CanvasHeight - FrameRect.bottom;
        width = FrameRect.Width();
        height = FrameRect.Height();
    }
    CreateReusingPixels(target, std::max(width, 0), std::max(height, 0));
    target.FillColor(fillColor);
    // The sketch lies behind every object, so a render of what is in front of the marker leaves it
    // out. A request for the sketch alone draws it even when it is switched off.
    if (!BitmapLayer.IsEmpty() && (BitmapLayerVisible || blueprintOnly) && !afterMarker) {
        BitmapLayer.SetAlpha(255);
        target.ComposeFrom(&BitmapLayer, BitmapLayerX - x0, CanvasHeight - BitmapLayerY - BitmapLayer.m_nHeight - y0,
                           0);
    }
    // Set after the sketch on purpose: in a transparent render the sketch leaves its colours but
    // no alpha, and only what the objects add next counts as covered.
    target.SetAlpha(transparent ? 0 : 255);
    if (blueprintOnly)
        return;

    // X-ray objects carry a picture made from the objects beneath them, so it must be brought up
    // to date before any of them is composited.
    RefreshXRayObjects();
    const int count = static_cast<int>(Objects.GetCount());
    int visited = 0;
    // Read only with afterMarker. For objects A, B, C and marker B, the plain call draws A,
    // inclusive draws A and B, afterMarker draws C, and both together draw B and C. Without a
    // marker, or with one that is not in the list, the plain call draws everything and afterMarker
    // nothing.
    bool drawing = !afterMarker;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        // Reset before the object is composited, and also for objects that afterMarker passes
        // over. Those behind a break are not reached.
        object->LensFlareFrame = 0;
        const bool isMarker = marker != nullptr && object == marker;
        if (!afterMarker) {
            if (isMarker && !inclusive)
                break;
            CompositeObject(target, object, x0, y0, width, height, TRUE);
            ShowWorkingProgress(++visited, count);
            if (isMarker)
                break;
            continue;
        }
        if (isMarker) {
            drawing = true;
            if (inclusive)
                CompositeObject(target, object, x0, y0, width, height, TRUE);
        } else if (drawing) {
            CompositeObject(target, object, x0, y0, width, height, TRUE);
        }
        ShowWorkingProgress(++visited, count);
    }
}

// ------------------------------------------------------------ x-ray objects

// An x-ray object shows the objects beneath it that its outer box overlaps:
// the nearest one first, then the `DropOffset` objects below it drawn over.
void CZelkoraDoc::RenderXRayObject(CDrawObject* object, const CDrawObjectList* list)
{
    // Rebuilds the object's Image from its neighbours. `list` decides what counts as beneath; null
    // means the document's own objects.
    if (object == nullptr)
        return;
    const CDrawObjectList& objects = list != nullptr ? *list : Objects;
    const CRect outer = object->GetOuterRect();
    std::vector<CDrawObject*> candidates;
    POSITION pos = objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* candidate = objects.GetNext(pos);
        // The list runs from back to front, so the search ends at the object itself. If it is not
        // in the list, all entries count as beneath.
        if (candidate == object)
            break;
        CRect overlap;
        // Leaving out other x-ray objects keeps one such picture from depending on another that
        // may be out of date.
        if (!candidate->IsXRay() && overlap.IntersectRect(outer, candidate->GetOuterRect()))
            candidates.push_back(candidate);
    }
    const int width = outer.Width();
    const int height = outer.Height();
    object->Image.Create(std::max(width, 0), std::max(height, 0));
    object->BitmapWidth = object->Image.m_nWidth;
    object->BitmapHeight = object->Image.m_nHeight;
    object->LensCache = outer;
    object->LensFlareDirty = 0;

    const int n = static_cast<int>(candidates.size());
    const int depth = object->DropOffset;
    if (n >= 2 && depth > 0) {
        // With n = 5 and depth = 2, start is 2: candidate 4, the nearest, moves to index 2, and
        // the drawing order is 4, 2, 3. A depth beyond the number of candidates stops at 0 and
        // draws them all. With fewer than two candidates, or depth 0, nothing is composited.
        const int start = std::max(0, std::min(n - 2, n - depth - 1));
        CDrawObject* nearest = candidates.back();
        candidates.pop_back();
        candidates.insert(candidates.begin() + start, nearest);
        const int x0 = outer.left;
        // The same sum as the row in ComposeObjectInto, so the lower edge of the object's bordered
        // box falls on the bottom row of Image.
        const int y0 = CanvasHeight - object->Box.m_bottomInt - object->Box.m_border;
        for (int i = start; i < n; ++i)
            if (!candidates[i]->Hidden)
                CompositeObject(object->Image, candidates[i], x0, y0, width, height, TRUE);
    }
    // Comes last, once Image has its new content, and runs even when no object was drawn into it.
    object->RenderStub(0, nullptr, 0);
}

void CZelkoraDoc::RefreshXRayObjects()
{
    RefreshXRayObjectsIn(Objects);
}

// Each object is rendered against the same list it was found in. Since x-ray objects never go into
// each other's pictures, the order of refreshing among them does not matter.
void CZelkoraDoc::RefreshXRayObjectsIn(const CDrawObjectList& list)
{
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = list.GetNext(pos);
        if (object->IsXRay())
            RenderXRayObject(object, &list);
    }
}

// Grows a changed area by the objects that show what is beneath them, since they change with it.
// The search runs from `from` upward, that object included; null or an object not in the list
// searches from the back.
CRect CZelkoraDoc::ExtendRectByLenses(const CRect& rect, CDrawObject* from) const
{
    CRect result = rect;
    POSITION pos = from != nullptr ? Objects.Find(from) : nullptr;
    if (pos == nullptr)
        pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        const CDrawObject* object = Objects.GetNext(pos);
        if (!object->ReadsBeneath())
            continue;
        const CRect update = object->GetUpdateRect();
        CRect overlap;
        // Tested against the original rectangle, not the grown one. A square from 100 to 200 and a
        // lens from 180 to 300 give 100 to 300, and 95 to 305 after the inflation below, which
        // applies even when no lens was met.
        if (overlap.IntersectRect(&rect, &update))
            result.UnionRect(&result, &update);
    }
    result.InflateRect(5, 5);
    return result;
}

// ------------------------------------------------------------ plain rendering

// What export plug-ins take: every object rendered again without the
// effects they cannot reproduce, over white.
void CZelkoraDoc::RenderPlain(CDIBSection& target)
{
    CWaitCursor wait;
    target.Create(std::max(CanvasWidth, 0), std::max(CanvasHeight, 0));
    target.FillOpaque(RGB(255, 255, 255));
    const int count = static_cast<int>(Objects.GetCount());
    int visited = 0;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        const CDrawObject* object = Objects.GetNext(pos);
        // Counted before the skip, so objects that are left out still move the progress on.
        ++visited;
        if ((object->Type == OBJ_BITMAPC && !object->IsPackage()) || object->IsSparkle()) {
            ShowWorkingProgress(visited, count);
            continue;
        }
        // The changes are made to a copy, which leaves the document's object and its rendered
        // pictures alone. Each copy is freed before the next is made, so only one is held at a
        // time.
        auto copy = std::make_unique<CDrawObject>();
        copy->CopyFrom(*object);
        copy->LightsOn = 0;
        copy->OutlineSoft = 0;
        copy->LayerSharpen = 0;
        copy->LayerDetail = 0;
        copy->TextureTransp = 0;
        copy->BevelType = 0;
        copy->Grain = 0;
        copy->F_B = 0;
        copy->DropType = 0;
        copy->DovuzAType = 0;
        copy->Bump3D = 0;
        copy->TranspType.Empty();
        copy->sTextureName.Empty();
        // Dropping the copied Image makes RenderStub start without the picture that still had the
        // effects; a package keeps its own. The effect fields above must be cleared before
        // RenderStub for the same reason.
        if (!copy->IsPackage())
            copy->Image.MakeEmpty();
        copy->RenderStub(0, nullptr, 0);
        if (!copy->Hidden)
            CompositeObject(target, copy.get(), 0, 0, target.m_nWidth, target.m_nHeight, TRUE);
        ShowWorkingProgress(visited, count);
    }
}

// ------------------------------------------------------------ picture files

// The document as a picture file: type 2 PNG, 3 BMP, 4 (GIF) nothing, any
// other JPEG of quality 92.
BOOL CZelkoraDoc::SaveImageAs(const CString& path, int type)
{
    CWaitCursor wait;
    BOOL ok = TRUE;
    // Type 4 skips rendering and writing but still returns TRUE, so TRUE alone does not prove that
    // a file exists.
    if (type != 4) {
        CDIBSection picture;
        RenderDocument(picture, FALSE, BackgroundColor, nullptr, FALSE, FALSE, FALSE);
        CISImageEx image;
        UINT32 result = image.SetFromDIB32(picture.GetBits(), picture.m_nWidth, picture.m_nHeight);
        // Zero means success for the image calls. A failed conversion skips the save and falls
        // through to the same message as a failed save.
        if (result == 0) {
            if (type == 2) {
                result = image.SaveFile(path, CISImageEx::typePNG);
            } else if (type == 3) {
                result = image.SaveFile(path, CISImageEx::typeBMP);
            } else {
                image.m_jpegQuality = 92;
                result = image.SaveFile(path, CISImageEx::typeJPEG);
            }
        }
        if (result != 0) {
            CUserPrompt::Ask(CISImageEx::GetErrorText(result), MB_OK | MB_ICONINFORMATION);
            ok = FALSE;
        }
    }
    // Sent after a failure and for type 4 as well.
    TellViews(DocumentHint::KeepSelection);
    return ok;
}

// Expects four bytes per pixel without padding between rows. It reports failure only through the
// result, with no message.
BOOL CZelkoraDoc::WritePng(const CString& path, const BYTE* rgba, int width, int height)
{
    if (rgba == nullptr || width <= 0 || height <= 0)
        return FALSE;
    CAtomicFile out(path);
    HISDEST dest = _is6_OpenFileDestW(out.GetWritingPath(), FALSE);
    if (dest == nullptr)
        return FALSE;
    // 72 dots per inch.
    const ISDensity density = {2834.64, 2834.64, 1};
    // The density is in dots per metre: 72 / 0.0254 is about 2834.65. Colour type 6 is PNG's true
    // colour with alpha, at 8 bits per channel.
    const UINT32 written = _is6_WritePNG(dest, rgba, static_cast<UINT32>(width), static_cast<UINT32>(height),
                                         static_cast<UINT32>(width) * 4, 8, 0, nullptr, 6, 0, &density, 0);
    _is6_CloseDest(dest);
    // The destination is closed first so that errors while finishing the file are seen too. Commit
    // stands last in the chain and runs only if everything before it succeeded.
    return written != 0 && _is6_GetLastError() == 0 && out.Commit();
}

BOOL CZelkoraDoc::WriteAlphaPng(const CString& path, const BYTE* bgra, int width, int height)
{
    if (bgra == nullptr || width <= 0 || height <= 0)
        return FALSE;
    CISImageEx image;
    if (image.Create(width, height, 32) != 0)
        return FALSE;
    BYTE* out = image.GetBits();
    // The image's own row length is used for the output, as it may be longer than width * 4.
    const size_t stride = static_cast<size_t>(image.BytesPerRow());
    for (int row = 0; row < height; ++row) {
        // The input has its bottom row first and the output its top row first: with height 3,
        // output row 0 reads input row 2. Blue and red change places below.
        const BYTE* in = bgra + static_cast<size_t>(height - 1 - row) * width * 4;
        BYTE* line = out + row * stride;
        for (int x = 0; x < width; ++x, in += 4, line += 4) {
            line[0] = in[2];
            line[1] = in[1];
            line[2] = in[0];
            line[3] = in[3];
        }
    }
    image.m_hasAlpha = true;
    return image.SaveFile(path, CISImageEx::typePNGRGBA) == 0;
}

// Unlike the two PNG writers, this one tells the user about a failure itself, so callers need no
// message of their own. A dpi of zero or less leaves the image's resolution as it is.
BOOL CZelkoraDoc::WriteJpeg(const CString& path, const BYTE* bgra, int width, int height, int quality, int dpi)
{
    CISImageEx image;
    UINT32 result = image.SetFromDIB32(bgra, width, height);
    if (result == 0) {
        image.m_jpegQuality = quality;
        if (dpi > 0)
            image.SetDPI(dpi);
        result = image.SaveFile(path, CISImageEx::typeJPEG);
    }
    if (result != 0) {
        CUserPrompt::Ask(CISImageEx::GetErrorText(result), MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}
