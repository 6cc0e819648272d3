/*
 * Paints one canvas object, either through a device context or straight into a pixel target. The
 * pixel route refuses what needs a device context and returns false, so that the other route can
 * take over. Both lay the shadow down first and then the work picture, aligned to the outer box.
 * DrawLens instead captures what the device context already shows, so everything beneath a lens
 * must be painted before it. LensEnvFlag and the cached flare picture carry state from one draw to
 * the next.
 */
#include "objects/CDrawObject.h"

#include <cmath>

#include "objects/CKeptPicture.h"
#include "platform/classlib/CDC.h"

// Both drawing routes and PreparePixels ask this, so they agree on when ShadowImage is used. A
// border lens with LensShadow above 0 casts a shadow even without a drop effect.
bool CDrawObject::CastsShadow() const
{
    const bool dropShadow = HasDropEffect() && !IsCutout();
    return dropShadow || (IsBorderLens() && LensShadow > 0);
}

// The drop direction, or angle 45 at distance 5 for the shadow of a border lens.
CSize CDrawObject::GetShadowOffset(double scale) const
{
    int distance = DropOffset;
    int angle = DropAngle;
    if (IsBorderLens() && LensShadow > 0) {
        distance = 5;
        angle = 45;
    }
    const double r = angle * 3.1415926535 / 180;
    // The casts cut toward zero: distance 5 at 45 degrees and scale 1 is 3.53 on each axis, which
    // gives (3, 3).
    int dx = static_cast<int>(std::cos(r) * (scale * distance));
    int dy = static_cast<int>(std::sin(r) * (scale * distance));
    // The sun shadow's 5 pixels come after this reset, so an inset cutout with a sun shadow ends
    // at (0, 5).
    if (IsInsetCutout())
        dx = dy = 0;
    if (IsSunShadow())
        dy += 5;
    return CSize(dx, dy);
}

// More than a query: it clears LensEnvFlag for anything but a border lens. While a border lens has
// the flag set, it is painted as its plain work picture and skips DrawLens.
bool CDrawObject::TakesLensStep()
{
    if (!IsBorderLens())
        LensEnvFlag = 0;
    return ReadsBeneath() && !LensEnvFlag;
}

void CDrawObject::Draw(CDC* dc, bool lensesOff, int canvasWidth, int canvasHeight, int x, int y, int background)
{
    if (Hidden || dc == nullptr)
        return;
    // A picture kept at a reduced scale shows only through a pixel target;
    // on a bare device context the object shows its outline.
    if (RenderScale == 1 && CKeptPicture::Reduction(Box) > 1 && !IsLensFlare()) {
        DrawOutline(dc);
        return;
    }
    const bool lens = TakesLensStep();
    const int b = Box.m_border;
    const int px = x + Box.m_leftInt - b;
    const int py = y + Box.m_topInt - b;
    if (CastsShadow()) {
        // ShadowImage has ShadowMargin extra pixels at its left and top, so a work picture at 90
        // with offset 3 and margin 8 puts the shadow picture at 85.
        const CSize d = GetShadowOffset(1.0);
        ShadowImage.DrawWithBlendMode(dc->m_hDC, px + d.cx - ShadowMargin, py + d.cy - ShadowMargin, MODE_NORMAL);
    }
    // An empty Image counts as stale in RenderLensFlare, so the flare is built again once lenses
    // are back on.
    if (lensesOff && (IsLensFlare() || IsXRay()))
        Image.MakeEmpty();
    if (IsXRay()) {
        if (!lensesOff)
            WorkImage.DrawWithBlendMode(dc->m_hDC, px, py, MixingMode);
    } else if (!lens || lensesOff) {
        WorkImage.DrawWithBlendMode(dc->m_hDC, px, py, MixingMode);
    } else {
        DrawLens(dc, px, py, canvasWidth, canvasHeight, background);
    }
    if (TextureMissing)
        DrawMissingMark(dc->m_hDC, px, py);
}

// False means nothing was drawn and the caller must use the device context overload. A hidden
// object returns true, as there is nothing left to do for it.
bool CDrawObject::Draw(const PixelTarget& target, bool lensesOff, int x, int y)
{
    if (!DrawsIntoPixels(lensesOff))
        return false;
    DrawPixels(target, lensesOff, x, y);
    return true;
}

bool CDrawObject::DrawsIntoPixels(bool lensesOff)
{
    // A picture kept at a reduced scale is stretched over its box; a lens
    // effect over a box that large is not worth its cost on the canvas.
    if (Hidden || (RenderScale == 1 && CKeptPicture::Reduction(Box) > 1 && !IsLensFlare()))
        return true;
    // Lenses read the pixels under them and the missing mark is text: both need a device context.
    const bool lens = TakesLensStep();
    return !(IsXRay() || IsLensFlare() || (lens && !lensesOff) || TextureMissing);
}

void CDrawObject::PreparePixels() const
{
    if (Hidden || (RenderScale == 1 && CKeptPicture::Reduction(Box) > 1 && !IsLensFlare()))
        return;
    if (CastsShadow())
        ShadowImage.PrepareRuns();
    WorkImage.PrepareRuns();
}

// Makes no lens test of its own. Ask DrawsIntoPixels first, as the pixel overload of Draw does, or
// a lens comes out as its plain work picture.
void CDrawObject::DrawPixels(const PixelTarget& target, bool lensesOff, int x, int y) const
{
    if (Hidden)
        return;
    if (RenderScale == 1 && CKeptPicture::Reduction(Box) > 1 && !IsLensFlare()) {
        // DrawsIntoPixels accepts a reduced object before it looks at x-ray, so the rule that
        // x-ray vanishes with lenses off has to be applied here.
        if (!(IsXRay() && lensesOff))
            CKeptPicture::DrawObject(*this, target, -x, -y, 1);
        return;
    }
    const int b = Box.m_border;
    const int px = x + Box.m_leftInt - b;
    const int py = y + Box.m_topInt - b;
    if (CastsShadow()) {
        const CSize d = GetShadowOffset(1.0);
        // What the object covers whole of its shadow is not mixed.
        ShadowImage.DrawUnder(target, px + d.cx - ShadowMargin, py + d.cy - ShadowMargin, WorkImage, px, py,
                              MixingMode);
    }
    WorkImage.DrawWithBlendMode(target, px, py, MixingMode);
}

void CDrawObject::DrawMissingMark(HDC dc, int px, int py) const
{
    const int right = px + Box.m_widthInt + Box.m_border2;
    const int bottom = py + Box.m_heightInt + Box.m_border2;
    ::MoveToEx(dc, px, py, nullptr);
    ::LineTo(dc, right, bottom);
    ::MoveToEx(dc, right, py, nullptr);
    ::LineTo(dc, px, bottom);
    RECT frame = {px, py, right, bottom};
    HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    ::FrameRect(dc, &frame, black);
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    const int oldMode = ::SetBkMode(dc, OPAQUE);
    const CString text = L"Missing File: " + MissingTextureName;
    ::DrawTextW(dc, text, text.GetLength(), &frame, DT_WORDBREAK);
    ::SetBkMode(dc, oldMode);
    ::SetBkColor(dc, oldBack);
    ::SetTextColor(dc, oldText);
}

void CDrawObject::DrawLens(CDC* dc, int x0, int y0, int canvasWidth, int canvasHeight, int background)
{
    if (IsLensFlare()) {
        RenderLensFlare(canvasWidth, canvasHeight);
        // The flare picture covers the whole canvas on black, and screen blending leaves the
        // target unchanged under black, so only light is added. DropIntensity 128 with
        // GlobalOpacity 255 gives a strength of about 0.5.
        Image.DrawScreen(dc->m_hDC, 0, 0, DropIntensity / 255.0 * (GlobalOpacity / 255.0));
        return;
    }
    const int w = WorkImage.m_nWidth;
    const int h = WorkImage.m_nHeight;
    CDIBSection environment;
    int startX = 0;
    int startY = 0;
    if (IsMinifyingLens()) {
        environment.GrabFromDC(dc->m_hDC, 0, 0, canvasWidth, canvasHeight);
        startX = x0;
        // For this lens the whole canvas was captured, so its place inside the capture is passed
        // on. The row counts from the bottom edge: canvas height 600, lens height 100 and y0 50
        // give 450.
        startY = canvasHeight - h - y0;
    } else {
        environment.GrabFromDC(dc->m_hDC, x0, y0, w, h);
    }
    if (environment.IsEmpty())
        return;
    // The lens picture has the work picture's size, whatever was captured.
    CDIBSection lens;
    lens.CopyFrom(&WorkImage);
    ApplyLensEffect(lens, environment.GetBits(), environment.m_nWidth, environment.m_nHeight, startX, startY, x0, y0,
                    canvasWidth, canvasHeight, static_cast<COLORREF>(background), false, false, false);
    lens.DrawWithBlendMode(dc->m_hDC, x0, y0, MixingMode);
}

int CDrawObject::RenderLensFlare(int canvasWidth, int canvasHeight)
{
    if (!IsLensFlare())
        return 0;
    // A set LensFlareFrame skips one call and is used up by it; the next call makes the full stale
    // test. A dirty flare is not skipped.
    if (LensFlareFrame && !LensFlareDirty) {
        LensFlareFrame = 0;
        return 0;
    }
    LensFlareFrame = 0;
    const CRect outer = GetOuterRect();
    const bool stale = LensFlareDirty || Image.IsEmpty() || Image.m_nWidth != canvasWidth ||
                       Image.m_nHeight != canvasHeight || LensCache != outer;
    // An empty canvas returns before LensCache and LensFlareDirty are updated, so a rebuild that
    // is due stays due.
    if (!stale || canvasWidth <= 0 || canvasHeight <= 0)
        return 0;
    LensCache = outer;
    const int halfH = (Box.m_heightInt + Box.m_border2) / 2;
    const int halfW = (Box.m_widthInt + Box.m_border2) / 2;
    const double radius = std::sqrt(static_cast<double>(halfH) * halfH + static_cast<double>(halfW) * halfW);
    Image.Create(canvasWidth, canvasHeight);
    Image.FillOpaque(RGB(0, 0, 0));
    LensFlareDirty = 0;
    const int b = Box.m_border;
    // The centre is passed with y counted from the bottom. Canvas height 600, top 100, border 10
    // and halfH 50 put it 140 below the top edge, which becomes 460.
    return PaintLensFlare(Box.m_leftInt + halfW - b, b + canvasHeight - Box.m_topInt - halfH, radius);
}

void CDrawObject::DrawOutline(CDC* dc)
{
    if (Hidden || dc == nullptr)
        return;
    switch (Type) {
    case OBJ_BEZIER:
        DrawBezier(dc, 0, nullptr, nullptr, 0);
        break;
    case OBJ_POLYNOME:
        DrawPolynome(dc, 0, nullptr, nullptr, 0);
        break;
    case OBJ_BITMAPC: {
        // RestoreDC deselects the new pen before DeleteObject runs; GDI does not allow a pen to be
        // deleted while it is selected.
        const int saved = ::SaveDC(dc->m_hDC);
        HPEN pen = ::CreatePen(PS_SOLID, 0, RGB(0x80, 0, 0));
        ::SelectObject(dc->m_hDC, pen);
        ::SelectObject(dc->m_hDC, ::GetStockObject(HOLLOW_BRUSH));
        const CRect outer = GetOuterRect();
        ::Rectangle(dc->m_hDC, outer.left, outer.top, outer.right, outer.bottom);
        if (PackageLength > 0)
            ::Rectangle(dc->m_hDC, outer.left + 2, outer.top + 2, outer.right - 2, outer.bottom - 2);
        ::RestoreDC(dc->m_hDC, saved);
        ::DeleteObject(pen);
        WorkImage.DrawGhost(dc->m_hDC, outer.left, outer.top);
        break;
    }
    default:
        break;
    }
}

void CDrawObject::DrawBezier(CDC* dc, int angle, const double* pivotX, const double* pivotY, int flag)
{
    const double px = pivotX != nullptr ? *pivotX : Box.m_leftInt + Box.m_widthInt / 2.0;
    const double py = pivotY != nullptr ? *pivotY : Box.m_topInt + Box.m_heightInt / 2.0;
    Outline.Draw(dc->m_hDC, Box.m_leftInt, Box.m_topInt, Box.m_widthInt, Box.m_heightInt, angle, px, py, flag);
}

void CDrawObject::DrawPolynome(CDC* dc, int angle, const double* pivotX, const double* pivotY, int flag)
{
    const double px = pivotX != nullptr ? *pivotX : Box.m_leftInt + Box.m_widthInt / 2.0;
    const double py = pivotY != nullptr ? *pivotY : Box.m_topInt + Box.m_heightInt / 2.0;
    Path.Draw(dc->m_hDC, Box.m_leftInt, Box.m_topInt, Box.m_widthInt, Box.m_heightInt, angle, px, py, flag);
}

void CDrawObject::DrawBezierRotated(CDC* dc, int angle, int dx, int dy, CDC* mappingDc)
{
    const int b = Box.m_border;
    POINT corners[2] = {{Box.m_leftInt, Box.m_topInt}, {Box.m_rightInt, Box.m_bottomInt}};
    POINT pivot = {Box.m_leftInt - b + (Box.m_widthInt + 2 * b) / 2 + dx,
                   Box.m_topInt - b + (Box.m_heightInt + 2 * b) / 2 + dy};
    // The mapping context only converts logical units to device units, while the drawing goes to
    // dc. Width and height are taken after the conversion, so they follow the zoom.
    HDC mapping = mappingDc != nullptr ? mappingDc->m_hDC : dc->m_hDC;
    ::LPtoDP(mapping, corners, 2);
    ::LPtoDP(mapping, &pivot, 1);
    Outline.Draw(dc->m_hDC, corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y, angle,
                 pivot.x, pivot.y, 1);
}

void CDrawObject::DrawEnvelopeHandles(CDC* dc, CDC* mappingDc, int p1, int p2)
{
    // Envelope handles sit on the outer box and plain nodes on the inner one, the same split that
    // RefitBoxToEdit uses to measure the edit.
    const bool envelope = IsTextPath() || Type == OBJ_BITMAPC;
    const int b = envelope ? Box.m_border : 0;
    POINT corners[2] = {{Box.m_leftInt - b, Box.m_topInt - b}, {Box.m_rightInt + b, Box.m_bottomInt + b}};
    HDC mapping = mappingDc != nullptr ? mappingDc->m_hDC : dc->m_hDC;
    ::LPtoDP(mapping, corners, 2);
    const int w = corners[1].x - corners[0].x;
    const int h = corners[1].y - corners[0].y;
    if (envelope)
        Path.DrawEnvelopeHandles(dc->m_hDC, corners[0].x, corners[0].y, w, h);
    else
        Path.DrawNodes(dc->m_hDC, corners[0].x, corners[0].y, w, h, p1, p2);
}
