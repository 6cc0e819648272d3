#include "objects/CDrawObject.h"

#include <vector>

#include "geometry/CPolynome.h"
#include "objects/CKeptPicture.h"

namespace {

// The box a part is rendered in, for the time of one part.
class WindowBoxScope
{
public:
    WindowBoxScope(C2DBox& box, int reduction) : m_box(box), m_saved(box)
    {
        m_box = CKeptPicture::ReducedBox(box, reduction);
    }
    ~WindowBoxScope() { m_box = m_saved; }
    WindowBoxScope(const WindowBoxScope&) = delete;
    WindowBoxScope& operator=(const WindowBoxScope&) = delete;

private:
    C2DBox& m_box;
    C2DBox m_saved;
};

// Filled outlines and paths. The system rounds the points it flattens curves
// into differently on either side of the surface's origin, so a curved edge
// of a part may lie a pixel off the whole render's; the part stands in for a
// picture reduced many times over, which is far coarser. Pens widened along
// an open stroke, envelopes and combined paths need the whole box.
bool DrawnAsAPart(const CDrawObject& object)
{
    if (object.Type == OBJ_POLYNOME) {
        const CPolynome& path = object.Path;
        return !(path.m_strokeOnly || path.m_hasEnvelope || object.IsCombined());
    }
    return object.Type == OBJ_BEZIER && object.Outline.m_closed;
}

} // namespace

BOOL CDrawObject::CanRenderWindow() const
{
    // Only shapes whose every step works pixel by pixel on the mask and one
    // colour (colour correction and opacity included): anything that reads neighbours, positions in the box or a
    // picture of its own needs the whole box.
    const bool shape = DrawnAsAPart(*this);
    const bool plainFill = (sTextureName.IsEmpty() || sTextureName == L"No Texture.bmp") && Gradient.GetCount() == 0 &&
                           DovuzAType == 0 && BevelType == NOBEVEL && !IsSwatchText();
    const bool paintLayer = IsNPREnabled() && !(IsTextPath() && (NPRTextOn & 1) == 0);
    const bool noEffects = DropType == NO_EFFECT && TransparencyValue <= 0 && OutlineType <= 0 && LightsOn == 0 &&
                           LiquifyMap == nullptr && !paintLayer && Image.IsEmpty() && LayerImage.IsEmpty() &&
                           !(SurfaceStrength > 0 && !SurfaceTexture.IsEmpty() && SurfaceTexture != L"None.jpg") &&
                           !(PackageLength > 0 && HasPerspective()) && TextureMissing == 0;
    const bool plainPicture = CropRect[0] == 0 && CropRect[1] == 0 && CropRect[2] == 1 && CropRect[3] == 1 &&
                              RevealRect[0] == 0 && RevealRect[1] == 0 && RevealRect[2] == 1 && RevealRect[3] == 1;
    return RenderScale == 1 && shape && plainFill && noEffects && plainPicture ? TRUE : FALSE;
}

BOOL CDrawObject::RenderWindow(int reduction, const CRect& window, CDIBSection& picture)
{
    if (!CanRenderWindow() || reduction < 1 || reduction > CKeptPicture::kMaxReduction || window.IsRectEmpty())
        return FALSE;
    std::vector<BYTE> mask;
    BOOL built = FALSE;
    const int quality = MaskQuality;
    {
        WindowBoxScope scope(Box, reduction);
        const CRect outer(0, 0, Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
        CRect inside;
        if (!inside.IntersectRect(&window, &outer) || inside != window)
            return FALSE;
        mask.assign(static_cast<size_t>(window.Width()) * window.Height(), 255);
        MaskQuality = 0;
        built = DrawShapeMask(mask.data(), Type == OBJ_BEZIER ? MaskOutline : MaskPath, window);
    }
    // A part that lost its drawing surface is not shown in place of the kept picture.
    const bool complete = built && MaskQuality == 0;
    MaskQuality = quality;
    if (!complete)
        return FALSE;
    // A part of the same size is made in the same pixels: every byte is
    // written again, and fresh memory costs more than the drawing.
    if (picture.IsEmpty() || picture.m_nWidth != window.Width() || picture.m_nHeight != window.Height())
        picture.Create(window.Width(), window.Height());
    if (picture.IsEmpty())
        return FALSE;
    picture.FillColor(FillColor);
    picture.SetAlphaFromPlane(mask.data());
    ApplyColorCorrectionTo(picture);
    // Opacity, with the ghost display of animated objects, as a whole render has it.
    int opacity = GlobalOpacity;
    const bool ghost = GhostOpacity < 1 && ObjectId != 0;
    if (ghost)
        opacity = static_cast<int>(opacity * GhostOpacity);
    if (opacity < 254)
        ScaleAlpha(picture, opacity, ghost);
    return TRUE;
}
