/*
 * Carries out editing commands on an object: cropping and replacing its picture, closing and
 * refitting paths, switching to envelope editing, and copying looks or caches from another object.
 * Commands that replace Image bring BitmapWidth and BitmapHeight into line with it, and those that
 * reshape a path read the fitted bounds back into Box before calling SetSize. Some leave the
 * redraw to the caller, such as CopyImagePlacement, or SetImage when given valid pixels and render
 * false. Sub-pictures and the paint layer cache are copied into memory that this object owns and
 * frees.
 */
#include "core/CUserPrompt.h"
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cstring>
#include <new>

void CDrawObject::CropBitmapToObject(CDrawObject* other)
{
    if (other == nullptr || Type != OBJ_BITMAPC || Image.IsEmpty())
        return;
    const CRect outer = GetOuterRect();
    // The cut is computed on the canvas and used as pixel positions, which works only while
    // picture and outer box have the same size.
    if (Image.m_nWidth != outer.Width() || Image.m_nHeight != outer.Height())
        return;
    CRect cut;
    const CRect bounds = other->GetBoundsRect();
    if (!cut.IntersectRect(&bounds, &outer)) {
        CUserPrompt::Ask(L"The Bitmap and the Object doesn't overlap.\n(The result would be fully transparent)", MB_OK);
        return;
    }
    // The cut in picture pixels, rows counted from the top.
    CRect part(cut);
    // With the outer box at left 100 and the cut at left 130, the part starts at picture column
    // 30.
    part.OffsetRect(-outer.left, -outer.top);
    if (part.left < 0 || part.top < 0 || part.right > Image.m_nWidth || part.bottom > Image.m_nHeight) {
        CUserPrompt::Ask(L"Error croping rectangle", MB_OK);
        return;
    }
    CDIBSection whole;
    whole.CopyFrom(&Image);
    Image.CropFrom(&whole, part);
    BitmapWidth = Image.m_nWidth;
    BitmapHeight = Image.m_nHeight;
    // The box moves by the same offset as the cut, so the remaining pixels keep their place on the
    // canvas.
    Box.OffsetInt(cut.left - outer.left, cut.top - outer.top);
    SetSize(cut.Width(), cut.Height());
    // Runs last, on the picture and box in their cut size.
    MaskWithObject(other, FALSE);
}

void CDrawObject::BakeToBitmap(CDIBSection* picture)
{
    // Brings WorkImage up to date first, since the size of the given picture is compared with it.
    // Without a picture, this redraw is all that happens.
    Render(0, nullptr, 0);
    if (picture == nullptr)
        return;
    if (picture->IsEmpty() || picture->m_nWidth != WorkImage.m_nWidth || picture->m_nHeight != WorkImage.m_nHeight) {
        CUserPrompt::Ask(L"Can't convert to the bitmap.\nDifferent Texture and bitmap size.", MB_OK);
        return;
    }
    Image.CopyFrom(picture);
    BitmapWidth = Image.m_nWidth;
    BitmapHeight = Image.m_nHeight;
    // The picture is taken as the finished look, so the effects are switched off; left on, the
    // Render below would apply them on top of it.
    DropType = NO_EFFECT;
    BevelType = NOBEVEL;
    BitmapAngle = 0;
    Transparency = 0;
    TextureTransp = 0;
    Grain = 0;
    F_B = 0;
    Path.m_hasEnvelope = 0;
    Bump3D = 0;
    sTextureName.Empty();
    TranspType.Empty();
    Render(0, nullptr, 0);
}

int CDrawObject::SetImage(const BYTE* bgra, int width, int height, bool render)
{
    // Unusable input clears the picture and returns 0. This redraws even when render is false, so
    // the old picture does not linger.
    if (bgra == nullptr || width <= 0 || height <= 0) {
        Image.MakeEmpty();
        BitmapWidth = 0;
        BitmapHeight = 0;
        Render(0, nullptr, 0);
        return 0;
    }
    Image.SetFromBGRA(bgra, width, height);
    BitmapWidth = width;
    BitmapHeight = height;
    if (render)
        Render(0, nullptr, 0);
    return 1;
}

// Replaces the picture but leaves this object's placement and layer settings alone;
// PasteImageAsLayer also takes over the sharpen and detail values.
void CDrawObject::PasteImageInside(const CDrawObject* other)
{
    if (other == nullptr || other == this || other->Image.IsEmpty())
        return;
    Image.CopyFrom(&other->Image);
    BitmapWidth = Image.m_nWidth;
    BitmapHeight = Image.m_nHeight;
    Render(0, nullptr, 0);
}

void CDrawObject::PasteImageAsLayer(const CDrawObject* other)
{
    if (other == nullptr || other == this || other->Image.IsEmpty())
        return;
    Image.CopyFrom(&other->Image);
    BitmapWidth = Image.m_nWidth;
    BitmapHeight = Image.m_nHeight;
    // A bitmap object shows Image as its own content; other kinds need the paint layer switched
    // on.
    if (Type != OBJ_BITMAPC)
        PaintLayerOn = 1;
    LayerSharpen = other->LayerSharpen;
    LayerDetail = other->LayerDetail;
    Render(0, nullptr, 0);
}

// Takes placement and picture together, or neither if the other object has no picture. Nothing is
// rendered here, so the caller has to redraw.
void CDrawObject::CopyImagePlacement(const CDrawObject* other)
{
    if (other == nullptr || other == this || other->Image.IsEmpty())
        return;
    LayerScaleY = other->LayerScaleY;
    LayerScaleX = other->LayerScaleX;
    LayerOffsetX = other->LayerOffsetX;
    LayerOffsetY = other->LayerOffsetY;
    std::memcpy(LayerFlags, other->LayerFlags, sizeof(LayerFlags));
    LayerZoom = other->LayerZoom;
    BitmapPaintOff = other->BitmapPaintOff;
    RotationAngle = other->RotationAngle;
    TextureOffsetX = other->TextureOffsetX;
    TextureOffsetY = other->TextureOffsetY;
    std::memcpy(TextureFlags, other->TextureFlags, sizeof(TextureFlags));
    Image.CopyFrom(&other->Image);
    BitmapWidth = Image.m_nWidth;
    BitmapHeight = Image.m_nHeight;
}

// Returns the object's own pixels, not a copy, so the pointer must not be kept across a change of
// Image. When the result is null, width and height are left unwritten.
const BYTE* CDrawObject::GetTextureImage(int* width, int* height) const
{
    if (Type != OBJ_BITMAPC || Image.IsEmpty())
        return nullptr;
    if (width != nullptr)
        *width = Image.m_nWidth;
    if (height != nullptr)
        *height = Image.m_nHeight;
    return Image.GetBits();
}

// ---------------------------------------------------------------- paths

// The outline fitted to its true bounds, or the path refitted; the box
// follows so that the shape stays where it is on the canvas.
static void RefitShape(CDrawObject& object)
{
    if (object.Type == OBJ_BEZIER) {
        C2DBox& box = object.Box;
        double left = box.m_left, top = box.m_top, width = box.m_width, height = box.m_height;
        // The four values go in as the current bounds and come back as the fitted ones, which the
        // box then takes over.
        object.Outline.FitToBounds(left, top, width, height);
        box.SetCorners(left, top, left + width, top + height, box.m_border);
    } else {
        object.RefitBoxToPath();
    }
}

void CDrawObject::ClosePath()
{
    if (Type == OBJ_BEZIER)
        Outline.ClosePath();
    else if (Type == OBJ_POLYNOME)
        Path.SetClosed();
    else
        return;
    // The margin is read after closing, so it is that of the closed shape, and set before
    // RefitShape, which carries the box's border over.
    SetBorderKeepingBox(GetOutlineMargin());
    RefitShape(*this);
    SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
}

// Returns the canvas area to repaint, or an empty rectangle if nothing was deleted. Text paths are
// refused, as are kinds without nodes.
CRect CDrawObject::DeleteNode(int n)
{
    if (n < 0 || !(Type == OBJ_BEZIER || (Type == OBJ_POLYNOME && !IsTextPath())))
        return CRect(0, 0, 0, 0);
    // The area before the change is repainted as well: the shape may shrink.
    const CRect before = GetOuterRect();
    if (Type == OBJ_BEZIER)
        Outline.DeleteNode(n);
    else
        Path.DeleteNode(n);
    RefitShape(*this);
    SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
    CRect area;
    const CRect after = GetOuterRect();
    area.UnionRect(&before, &after);
    // Widened on each side by three pixels times RenderScale: at scale 1, a union from 10 to 50
    // becomes 7 to 53.
    area.InflateRect(3 * RenderScale, 3 * RenderScale);
    return area;
}

void CDrawObject::ConvertToEnvelope(bool apply)
{
    // Bitmaps take their own route, which asks the user first and ignores apply.
    if (Type == OBJ_BITMAPC) {
        if (!Path.m_hasEnvelope)
            ConvertBitmapToEnvelope();
        return;
    }
    if (Type == OBJ_BEZIER)
        ConvertBezierToPolynome(FALSE);
    // Checked after the conversion above, so an outline that did not become a path stops here.
    if (Type != OBJ_POLYNOME || IsTextPath())
        return;
    // The path gets the text subtype, with an empty string because its shape comes from the points
    // and not from characters.
    SubType = OBJ_POLYNOME_TEXT;
    Text.Empty();
    Path.ResetEnvelope();
    double left = Box.m_left, top = Box.m_top, width = Box.m_width, height = Box.m_height;
    Path.FitEnvelopeToBounds(left, top, width, height);
    Box.SetCorners(left, top, left + width, top + height, Box.m_border);
    // Without apply, path and box are already changed and the caller still has to call SetSize.
    if (apply)
        SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
}

void CDrawObject::ConvertBitmapToEnvelope()
{
    if (Type != OBJ_BITMAPC)
        return;
    // Any answer but OK leaves the object untouched, so this must come before the first change.
    if (CUserPrompt::Ask(
            L"This will set the Envelope editing on this bitmap object.\nIf you decide to go back to normal "
            L"editing use Reset Transformation.\nContinue?",
            MB_OKCANCEL) != IDOK)
        return;
    // Saved before the reset, which may clear it.
    const int angle = BitmapAngle;
    ResetBitmapTransform();
    Path.ResetEnvelope();
    double left = Box.m_left, top = Box.m_top, width = Box.m_width, height = Box.m_height;
    if (angle != 0) {
        // The rotation moves into the envelope, turned about the box centre. RenderBitmapPicture
        // tests for an envelope before it looks at BitmapAngle, so an angle left there would have
        // no effect.
        Path.RotateEnvelope(left, top, width, height, left + width / 2, top + height / 2, angle);
        Box.SetCorners(left, top, left + width, top + height, Box.m_border);
    }
    BitmapAngle = 0;
    Path.m_hasEnvelope = 1;
    Path.FitEnvelopeToBounds(left, top, width, height);
    Box.SetCorners(left, top, left + width, top + height, Box.m_border);
    SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
}

// ---------------------------------------------------------------- looks, caches and anchors

void CDrawObject::CopySubpictures(const CDrawObject* other)
{
    if (other == nullptr || other == this)
        return;
    // Makes a full object of its own, so both sides can delete their looks independently.
    auto copyOf = [](const CDrawObject* source) {
        CDrawObject* made = new CDrawObject;
        made->CopyFrom(*source);
        return made;
    };
    if (other->SubPicture3 != nullptr) {
        delete SubPicture3;
        // The other object's third sub-picture is copied only while it shows a button look;
        // otherwise this slot becomes null. If the other has none, the slot here stays as it was.
        SubPicture3 = other->ButtonShown != 0 ? copyOf(other->SubPicture3) : nullptr;
    }
    ButtonSingle = other->ButtonSingle;
    struct Look
    {
        int theirState;
        const CDrawObject* theirs;
        int number;
        int* state;
        CDrawObject** slot;
    } looks[] = {
        {other->ButtonState1, other->SubPicture1, 1, &ButtonState1, &SubPicture1},
        {other->ButtonState2, other->SubPicture2, 2, &ButtonState2, &SubPicture2},
    };
    for (const Look& look : looks) {
        // A look the other object lacks, or a single button, leaves this object's state and
        // picture for that number unchanged.
        if (!look.theirState || look.theirs == nullptr || other->ButtonSingle)
            continue;
        *look.state = look.theirState;
        // The look shown now lives in the other object itself.
        CDrawObject* made = copyOf(other->ButtonShown == look.number ? other : look.theirs);
        // Freed after the copy is complete, so the slot still holds a valid picture if copying
        // throws.
        delete *look.slot;
        *look.slot = made;
    }
}

// Null drops the cache. Otherwise records must hold 200 values; the block is allocated once and
// reused by later calls.
void CDrawObject::CopyPaintLayerCache(const int* records)
{
    const size_t count = 10 * 20;
    if (records == nullptr) {
        delete[] PaintLayerCache;
        PaintLayerCache = nullptr;
        return;
    }
    if (PaintLayerCache == nullptr)
        PaintLayerCache = new float[count];
    // The bytes are copied as they are, without converting int to float.
    std::memcpy(PaintLayerCache, records, count * sizeof(float));
}

void CDrawObject::StoreAnchor()
{
    // The anchor is the outer corner: left 100 with border 5 gives 95.
    Anchor = CPoint(Box.m_leftInt - Box.m_border, Box.m_topInt - Box.m_border);
}

void CDrawObject::ClampTransformCorners()
{
    for (float& corner : TransformCorners)
        corner = std::clamp(corner, 0.0f, 1.0f);
}

void CDrawObject::OutlinePath()
{
    if (Type != OBJ_POLYNOME || IsTextPath())
        return;
    RefitBoxToPath();
    Render(0, nullptr, 0);
}

// Clears the picture but keeps Type, so RenderBitmapPicture draws its placeholder for a plain
// bitmap object left without an Image.
void CDrawObject::RemoveBitmapLayer()
{
    Image.MakeEmpty();
    BitmapWidth = 0;
    BitmapHeight = 0;
    LayerImage.MakeEmpty();
    // Rendered again whatever the layers held, so that no stale picture stays.
    Render(0, nullptr, 0);
}
