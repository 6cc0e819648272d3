#include "view/CZelkoraView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <intrin.h>
#include <vector>

#include "controls/CColorWheelDlg.h"
#include "imaging/CBandWorkers.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CKeptPicture.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CClientDC.h"

// One canvas draw composes the picture off-screen at one pixel per canvas
// unit and lets a single blit do the zoom. Everything below the active object
// is kept in m_canvasCache, so that dragging one object costs only that
// object and those above it. Overlays go onto the window after the blit and
// never into the cache.

namespace {

const UINT kCropCursorTopLeft = 21828;
const UINT kCropCursorBottomRight = 21829;
// Room around the canvas for its outline, crop marks and frame border.
const int kCanvasMargin = 22;
// Room around the crop rectangle for its handles and cursor pictures.
const int kCropMargin = 48;
// Below this many pixels to compose, objects are mixed on the drawing thread
// alone; bands are at least this many rows high.
const long long kThreadedMixPixels = 256LL * 256;
const int kMixBandRows = 16;

CRect CanvasRect(const CZelkoraDoc* document)
{
    const CSize canvas = document->GetCanvasSize();
    return CRect(0, 0, canvas.cx, canvas.cy);
}

// Where an object's draw can put pixels: its picture, shadow and repaint
// margin; a lens flare shines over the whole canvas.
CRect ObjectExtent(CDrawObject* object, const CRect& canvas)
{
    CRect extent = object->AddShadowExtent(object->GetUpdateRect());
    const int border = object->Box.m_border;
    const int x = object->Box.m_leftInt - border;
    const int y = object->Box.m_topInt - border;
    if (!object->WorkImage.IsEmpty())
        extent.UnionRect(&extent, CRect(x, y, x + object->WorkImage.m_nWidth, y + object->WorkImage.m_nHeight));
    if (!object->ShadowImage.IsEmpty()) {
        CRect shadow(x, y, x + object->ShadowImage.m_nWidth, y + object->ShadowImage.m_nHeight);
        shadow.InflateRect(object->ShadowMargin + std::abs(object->DropOffset) + 8,
                           object->ShadowMargin + std::abs(object->DropOffset) + 8);
        extent.UnionRect(&extent, &shadow);
    }
    if (object->IsLensFlare() || object->IsMinifyingLens())
        extent.UnionRect(&extent, &canvas);
    return extent;
}

// The crop frame is shown for the crop flag of the document's mode.
bool CropFrameWanted(const CZelkoraDoc* document)
{
    return (document->AnimationMode != 0 ? document->CanvasCrop : document->ExportCrop) != 0;
}

// Lines across the visible area through the crop rectangle's edges.
void DrawCropLines(CDC* dc, const CRect& crop, const CRect& visible)
{
    CPen pen(PS_DOT, 0, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    for (int x : {crop.left, crop.right - 1}) {
        dc->MoveTo(x, visible.top);
        dc->LineTo(x, visible.bottom);
    }
    for (int y : {crop.top, crop.bottom - 1}) {
        dc->MoveTo(visible.left, y);
        dc->LineTo(visible.right, y);
    }
    dc->SetROP2(oldRop);
    dc->SelectObject(oldPen);
}

// A cursor picture with its hot spot at a point; nothing when the resource
// is missing.
void DrawCursorAt(CDC* dc, UINT id, int x, int y)
{
    HCURSOR cursor =
        static_cast<HCURSOR>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, 0));
    if (cursor == nullptr)
        return;
    ICONINFO info = {};
    if (::GetIconInfo(cursor, &info)) {
        ::DrawIconEx(dc->m_hDC, x - static_cast<int>(info.xHotspot), y - static_cast<int>(info.yHotspot), cursor, 0, 0,
                     0, nullptr, DI_NORMAL);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
    }
    ::DestroyCursor(cursor);
}

// The grid dots land on the device pixels SetPixel would set for each canvas
// point. They are set in one read-modify-write of the pixels under them:
// one call per dot is very slow on some systems at small spacings.
void DrawGridDots(CDC* dc, const CRect& canvas, const CRect& visible, int spacing, COLORREF colour)
{
    const long long step = std::max(spacing, 1);
    std::vector<int> xs;
    std::vector<int> ys;
    const long long left = std::max<long long>(0, visible.left);
    const long long top = std::max<long long>(0, visible.top);
    const long long right = std::min<long long>(canvas.right, static_cast<long long>(visible.right) + 1);
    const long long bottom = std::min<long long>(canvas.bottom, static_cast<long long>(visible.bottom) + 1);
    for (long long x = (left + step - 1) / step * step; x < right; x += step) {
        POINT p = {static_cast<int>(x), 0};
        dc->LPtoDP(&p);
        xs.push_back(p.x);
    }
    for (long long y = (top + step - 1) / step * step; y < bottom; y += step) {
        POINT p = {0, static_cast<int>(y)};
        dc->LPtoDP(&p);
        ys.push_back(p.y);
    }
    if (xs.empty() || ys.empty())
        return;

    CRect clip;
    if (dc->GetClipBox(&clip) == ERROR)
        return;
    dc->LPtoDP(&clip);
    clip.NormalizeRect();
    clip.InflateRect(1, 1);
    CRect dots(std::min(xs.front(), xs.back()), std::min(ys.front(), ys.back()), std::max(xs.front(), xs.back()) + 1,
               std::max(ys.front(), ys.back()) + 1);
    CRect area;
    if (!area.IntersectRect(&dots, &clip))
        return;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = area.Width();
    info.bmiHeader.biHeight = -area.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc->m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        return;
    }
    HDC memory = ::CreateCompatibleDC(dc->m_hDC);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    ::BitBlt(memory, 0, 0, area.Width(), area.Height(), dc->m_hDC, area.left, area.top, SRCCOPY);
    ::GdiFlush();
    const DWORD pixel = (static_cast<DWORD>(GetRValue(colour)) << 16) | (static_cast<DWORD>(GetGValue(colour)) << 8) |
                        GetBValue(colour);
    auto* rows = static_cast<DWORD*>(bits);
    for (int y : ys) {
        if (y < area.top || y >= area.bottom)
            continue;
        DWORD* row = rows + static_cast<size_t>(y - area.top) * area.Width();
        for (int x : xs)
            if (x >= area.left && x < area.right)
                row[x - area.left] = pixel;
    }
    ::BitBlt(dc->m_hDC, area.left, area.top, area.Width(), area.Height(), memory, 0, 0, SRCCOPY);
    dc->RestoreDC(saved);
    ::SelectObject(memory, oldBitmap);
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
}

// The off-screen picture and its cache: 32-bit DIB sections, so that the
// objects' pictures are mixed straight into the pixels rather than copied out
// and back per object, and the cache copies are plain copies.
BOOL CreatePictureBitmap(CBitmap& picture, CDC* dc, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc->m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        return picture.CreateCompatibleBitmap(dc, width, height);
    return picture.Attach(bitmap);
}

// The pixels of a picture CreatePictureBitmap made as a top-down DIB section;
// invalid for the compatible bitmap it falls back to.
PixelTarget PixelsOf(CBitmap& picture, const CSize& size)
{
    PixelTarget target;
    DIBSECTION section = {};
    if (picture.m_hObject == nullptr ||
        ::GetObjectW(picture.m_hObject, sizeof(section), &section) != static_cast<int>(sizeof(section)))
        return target;
    if (section.dsBm.bmBits == nullptr || section.dsBm.bmBitsPixel != 32 || section.dsBm.bmWidth != size.cx ||
        section.dsBm.bmHeight != size.cy || section.dsBmih.biCompression != BI_RGB)
        return target;
    target.bits = static_cast<BYTE*>(section.dsBm.bmBits);
    target.width = size.cx;
    target.height = size.cy;
    target.stride = static_cast<size_t>(section.dsBm.bmWidthBytes);
    target.clip = RECT{0, 0, size.cx, size.cy};
    return target;
}

// Far out, a visible area full of content would need an off-screen picture
// of gigabytes at one pixel per canvas unit. Beyond this many pixels the
// picture is composed at 1 / n of canvas size instead, n no larger than the
// zoom takes away, so that the window loses no detail.
const long long kPictureBound = 8192LL * 8192;

int PictureReduction(const CRect& bounds, float zoom)
{
    const long long pixels = static_cast<long long>(bounds.Width()) * bounds.Height();
    if (zoom >= 1.0f || zoom <= 0.0f || pixels <= kPictureBound)
        return 1;
    const int needed = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pixels) / kPictureBound)));
    const int zoomedOut = static_cast<int>(1.0f / zoom);
    return std::max(1, std::min(needed, zoomedOut));
}

// Objects that read the pixels around them while they draw; the whole
// picture under them must be there.
bool ReadsCanvas(const CDrawObject* object)
{
    return object->ReadsBeneath();
}

// Every object into a picture at 1 / reduce of canvas size whose origin is
// area's top-left; objects that need a device context show their kept picture.
void DrawObjectsReduced(CZelkoraDoc* document, const PixelTarget& target, const CRect& area, int reduce, bool lensesOff)
{
    if (document == nullptr || !target.IsValid())
        return;
    // What GDI drew so far is in the pixels before objects are mixed into them.
    ::GdiFlush();
    const CRect canvas = CanvasRect(document);
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document->Objects.GetNext(pos);
        CRect overlap;
        // A lens flare shines over the whole canvas from a picture of canvas size: too much this far out.
        if (object->Hidden || object->IsLensFlare() || !overlap.IntersectRect(ObjectExtent(object, canvas), &area))
            continue;
        if (object->IsXRay()) {
            if (lensesOff)
                continue;
            if (object->IsXRaySnapshotStale())
                document->RenderXRayObject(object, nullptr);
        }
        CKeptPicture::DrawObject(*object, target, area.left, area.top, reduce);
    }
}

} // namespace

BOOL CZelkoraView::OnEraseBkgnd(CDC*)
{
    // OnDraw paints every pixel of the client area.
    return FALSE;
}

DWORD CZelkoraView::GetDrawClock() const
{
    return ::GetTickCount();
}

CRect CZelkoraView::GetVisibleCanvasRect()
{
    const CZelkoraDoc* document = GetDocument();
    if (m_hWnd == nullptr)
        return document != nullptr ? CanvasRect(document) : CRect(0, 0, 1, 1);
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CRect visible;
    GetClientRect(&visible);
    dc.DPtoLP(&visible);
    visible.NormalizeRect();
    return visible;
}

void CZelkoraView::OnDraw(CDC* pDC)
{
    // The seven tool hit rectangles are laid out again by this draw's handles.
    for (int slot = slotSharpen; slot < slotHandleBounds; ++slot)
        m_handleRects[slot] = RECT{};

    // The client area in canvas units, one more unit around it so that
    // partly visible units at the edges are painted too.
    CRect area;
    if (m_hWnd != nullptr)
        GetClientRect(&area);
    pDC->DPtoLP(&area);
    area.NormalizeRect();
    area.InflateRect(1, 1);
    CRect fill = area;
    fill.InflateRect(1, 1);
    CRect clip;
    pDC->GetClipBox(&clip);
    clip.NormalizeRect();
    clip.InflateRect(1, 1);

    if (pDC->IsPrinting()) {
        PrintCanvas(pDC);
        return;
    }
    CZelkoraDoc* document = GetDocument();
    if (m_liquifyWnd != nullptr || document == nullptr)
        return;
    // Capture mode shows the processed capture instead of the objects.
    if (!document->EditingMode && document->HasCaptureImage()) {
        pDC->FillSolidRect(&fill, ::GetSysColor(COLOR_APPWORKSPACE));
        document->DrawCapture(pDC, CPoint(0, 0), CRect(0, 0, document->CaptureWidth, document->CaptureHeight));
        return;
    }
    const DWORD start = GetDrawClock();

    if (m_colorWheel != nullptr && m_colorWheel->m_hWnd != nullptr) {
        const bool wanted = m_colorWheelShown && !m_colorWheelHold;
        const bool visible = m_colorWheel->IsWindowVisible() != FALSE;
        if (wanted && !visible)
            m_colorWheel->ShowWindow(SW_SHOWNA);
        else if (!wanted && visible)
            m_colorWheel->ShowWindow(SW_HIDE);
    }

    int oldStretch = 0;
    const bool halftone = m_zoomScale < 1.0f;
    if (halftone)
        oldStretch = pDC->SetStretchBltMode(HALFTONE);

    // Below zoom 1 the visible area holds far more canvas units than the
    // window has pixels; the off-screen picture then covers only what lies
    // there besides background (canvas, objects, blueprint, crop frame).
    const CRect canvas = CanvasRect(document);
    const bool blueprint = !document->BitmapLayer.IsEmpty() && (document->BitmapLayerVisible || m_onionSkin);
    const CRect blueprintRect(document->BitmapLayerX, document->BitmapLayerY,
                              document->BitmapLayerX + document->BitmapLayer.m_nWidth,
                              document->BitmapLayerY + document->BitmapLayer.m_nHeight);
    const bool cropWanted = CropFrameWanted(document);
    CRect bounds = area;
    if (m_zoomScale < 1.0f) {
        // Each part is cut to the visible area first, so that something far
        // outside it cannot widen the picture.
        CRect content;
        auto add = [&content, &area](CRect part) {
            if (part.IntersectRect(&part, &area))
                content.UnionRect(&content, &part);
        };
        CRect around = canvas;
        around.InflateRect(kCanvasMargin, kCanvasMargin);
        add(around);
        for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;)
            add(ObjectExtent(document->Objects.GetNext(pos), canvas));
        if (blueprint)
            add(blueprintRect);
        if (cropWanted) {
            CRect crop = document->FrameRect;
            crop.NormalizeRect();
            crop.InflateRect(kCropMargin, kCropMargin);
            add(crop);
        }
        bounds = content.IsRectEmpty() ? CRect(area.left, area.top, area.left + 1, area.top + 1) : content;
    }
    const int reduce = PictureReduction(bounds, m_zoomScale);
    CSize pictureSize = bounds.Size();
    if (reduce > 1) {
        pictureSize = CSize((bounds.Width() + reduce - 1) / reduce, (bounds.Height() + reduce - 1) / reduce);
        bounds.right = bounds.left + pictureSize.cx * reduce;
        bounds.bottom = bounds.top + pictureSize.cy * reduce;
    }
    const bool bounded = bounds != area;

    CDC ownMemory;
    const bool kept = !m_drawDCBusy && (m_drawDC.m_hDC != nullptr || m_drawDC.CreateCompatibleDC(pDC));
    CDC& memory = kept ? m_drawDC : ownMemory;
    if (!kept)
        ownMemory.CreateCompatibleDC(pDC);
    if (m_drawPicture.m_hObject != nullptr && m_drawPictureSize != pictureSize)
        m_drawPicture.DeleteObject();
    if (m_drawPicture.m_hObject == nullptr && CreatePictureBitmap(m_drawPicture, pDC, pictureSize.cx, pictureSize.cy))
        m_drawPictureSize = pictureSize;
    CBitmap& picture = m_drawPicture;
    if (memory.m_hDC == nullptr || picture.m_hObject == nullptr) {
        pDC->FillSolidRect(&fill, document->BackgroundColor);
        if (halftone)
            pDC->SetStretchBltMode(oldStretch);
        m_drawTime = static_cast<double>(GetDrawClock() - start);
        return;
    }
    const int keptState = kept ? memory.SaveDC() : 0;
    if (kept)
        m_drawDCBusy = true;
    CBitmap* oldPicture = memory.SelectObject(&picture);
    if (reduce > 1) {
        memory.SetMapMode(MM_ANISOTROPIC);
        memory.SetWindowExt(reduce, reduce);
        memory.SetViewportExt(1, 1);
        // The picture under an active object is not kept at a reduced scale.
        delete m_canvasCache;
        m_canvasCache = nullptr;
        m_cacheInvalid = 1;
    }
    memory.SetWindowOrg(bounds.left, bounds.top);

    // The cache holds this very area, or it is built again.
    BOOL rebuild = m_activeObject != m_lastActiveDrawn || m_activeObject == nullptr;
    m_lastActiveDrawn = m_activeObject;
    if (reduce == 1 && m_canvasCache != nullptr &&
        (m_cacheSize[0] != bounds.Width() || m_cacheSize[1] != bounds.Height() || m_cacheOrigin != bounds.TopLeft())) {
        delete m_canvasCache;
        m_canvasCache = nullptr;
    }
    if (reduce == 1 && m_canvasCache == nullptr) {
        m_canvasCache = new CBitmap;
        if (!CreatePictureBitmap(*m_canvasCache, pDC, bounds.Width(), bounds.Height())) {
            delete m_canvasCache;
            m_canvasCache = nullptr;
        }
        m_cacheSize[0] = bounds.Width();
        m_cacheSize[1] = bounds.Height();
        m_cacheOrigin = bounds.TopLeft();
        rebuild = TRUE;
    }
    if (m_cacheInvalid)
        rebuild = TRUE;
    m_cacheInvalid = 0;
    // An active object that left the document has nothing to stand on.
    if (!rebuild && document->Objects.Find(m_activeObject) == nullptr)
        rebuild = TRUE;

    // Only what the update region shows is composed, unless the cache under
    // the active object is made from this picture or an object reads the
    // pixels around it.
    CRect compose = bounds;
    if (m_activeObject == nullptr && reduce == 1) {
        bool readers = false;
        for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr && !readers;)
            readers = ReadsCanvas(document->Objects.GetNext(pos));
        CRect shown;
        if (!readers && shown.IntersectRect(&bounds, &clip))
            compose = shown;
    }

    // From the cache, everything below the active object is copied over the
    // whole picture: the background under it would be painted for nothing.
    if (rebuild || m_canvasCache == nullptr || m_wireframe) {
        CRect memoryFill = compose;
        memoryFill.InflateRect(1, 1);
        // Inside the canvas, where nothing but objects goes over it, the
        // background is written by the band threads just before they mix the
        // objects into the same rows; GDI fills the rest.
        const bool layerShown = blueprint && document->BitmapLayerVisible && !m_onionSkin;
        const PixelTarget pixels = PixelsOf(picture, pictureSize);
        CRect deferred;
        m_pendingFill = CRect();
        if (!layerShown && !m_wireframe && reduce == 1 && pixels.IsValid() &&
            deferred.IntersectRect(&memoryFill, &canvas) && deferred.IntersectRect(&deferred, &bounds)) {
            const int saved = memory.SaveDC();
            memory.ExcludeClipRect(&deferred);
            memory.FillSolidRect(&memoryFill, document->BackgroundColor);
            memory.RestoreDC(saved);
            // The pixel GDI writes for the colour, so that the threads write the same bytes.
            memory.FillSolidRect(deferred.left, deferred.top, 1, 1, document->BackgroundColor);
            ::GdiFlush();
            deferred.OffsetRect(-bounds.left, -bounds.top);
            m_pendingFillPixel =
                *reinterpret_cast<const DWORD*>(pixels.bits + static_cast<size_t>(deferred.top) * pixels.stride +
                                                static_cast<size_t>(deferred.left) * 4);
            m_pendingFill = deferred;
        } else {
            memory.FillSolidRect(&memoryFill, document->BackgroundColor);
        }
        if (layerShown) {
            const CDIBSection& layer = document->BitmapLayer;
            if (reduce > 1)
                document->BitmapLayer.StretchDraw(memory.m_hDC, document->BitmapLayerX, document->BitmapLayerY,
                                                  layer.m_nWidth, layer.m_nHeight, 0, 0, layer.m_nWidth,
                                                  layer.m_nHeight);
            else
                document->BitmapLayer.Draw(memory.m_hDC, document->BitmapLayerX, document->BitmapLayerY);
        }
        DrawCanvasOutline(&memory);
    }
    m_drawTarget = PixelsOf(picture, pictureSize);
    m_drawTargetOrigin = bounds.TopLeft();
    if (m_drawTarget.IsValid() && reduce == 1)
        m_drawTarget.clip = RECT{compose.left - bounds.left, compose.top - bounds.top, compose.right - bounds.left,
                                 compose.bottom - bounds.top};
    m_objectDetail.Begin(bounds, reduce == 1 ? m_zoomScale : 0.0f);
    if (reduce > 1)
        DrawObjectsReduced(document, m_drawTarget, bounds, reduce, m_lensesOff != 0);
    else
        DrawObjects(&memory, bounds, compose, rebuild);
    // At zoom 100 % with nothing drawn over the objects, finished rows go to
    // the window while later rows are still being mixed.
    const bool onionSkin = !document->BitmapLayer.IsEmpty() && m_onionSkin;
    const bool presentEarly =
        reduce == 1 && m_zoomScale == 1.0f && !bounded && !onionSkin && !document->FixedFrameSize && !cropWanted;
    CRect presented;
    if (presentEarly) {
        const std::function<void(const CRect&)> present = [&](const CRect& rows) {
            pDC->BitBlt(bounds.left + rows.left, bounds.top + rows.top, rows.Width(), rows.Height(), &memory,
                        bounds.left + rows.left, bounds.top + rows.top, SRCCOPY);
        };
        presented = MixPendingPixels(&present);
    } else {
        MixPendingPixels();
    }
    m_drawTarget = PixelTarget();
    if (!document->BitmapLayer.IsEmpty() && m_onionSkin && reduce == 1) {
        CRect blend;
        CRect within;
        if (within.IntersectRect(&clip, &bounds) && blend.IntersectRect(&within, &blueprintRect))
            document->BitmapLayer.DrawHalfInRect(memory.m_hDC, blend.left, blend.top, blend.Width(), blend.Height(),
                                                 document->BitmapLayerX, document->BitmapLayerY);
    }
    if (document->FixedFrameSize)
        DrawFrameBorder(&memory);
    DrawCropFrame(&memory);

    if (bounded) {
        // The rest of the window is plain background.
        const int saved = pDC->SaveDC();
        pDC->ExcludeClipRect(&bounds);
        pDC->FillSolidRect(&fill, document->BackgroundColor);
        if (m_cropFrameShown && cropWanted)
            DrawCropLines(pDC, document->FrameRect, area);
        pDC->RestoreDC(saved);
    }
    if (reduce > 1) {
        memory.SetMapMode(MM_TEXT);
        memory.SetWindowOrg(0, 0);
        pDC->StretchBlt(bounds.left, bounds.top, bounds.Width(), bounds.Height(), &memory, 0, 0, pictureSize.cx,
                        pictureSize.cy, SRCCOPY);
    } else if (presented.IsRectEmpty()) {
        pDC->BitBlt(bounds.left, bounds.top, bounds.Width(), bounds.Height(), &memory, bounds.left, bounds.top,
                    SRCCOPY);
    } else {
        // The rows above and below those already shown.
        const int above = presented.top;
        const int below = bounds.Height() - presented.bottom;
        if (above > 0)
            pDC->BitBlt(bounds.left, bounds.top, bounds.Width(), above, &memory, bounds.left, bounds.top, SRCCOPY);
        if (below > 0)
            pDC->BitBlt(bounds.left, bounds.top + presented.bottom, bounds.Width(), below, &memory, bounds.left,
                        bounds.top + presented.bottom, SRCCOPY);
    }

    DrawHandles(pDC);
    DrawMatteBorders(pDC);
    DrawGuidesAndGrid();
    DrawSafeArea();
    DrawTimecode(pDC);

    memory.SelectObject(oldPicture);
    if (kept) {
        memory.RestoreDC(keptState);
        m_drawDCBusy = false;
    } else {
        memory.DeleteDC();
    }
    if (halftone)
        pDC->SetStretchBltMode(oldStretch);
    m_drawTime = static_cast<double>(GetDrawClock() - start);
}

void CZelkoraView::DrawObjects(CDC* pDC, const CRect& area, const CRect& compose, BOOL rebuild)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    if (m_wireframe) {
        for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;)
            document->Objects.GetNext(pos)->DrawOutline(pDC);
        return;
    }
    // The cache is only read or written at the active object.
    CDC cacheDC;
    CBitmap* oldCache = nullptr;
    if (m_activeObject != nullptr && m_canvasCache != nullptr && cacheDC.CreateCompatibleDC(pDC))
        oldCache = cacheDC.SelectObject(m_canvasCache);
    const bool haveCache = cacheDC.m_hDC != nullptr && m_canvasCache != nullptr;

    // What GDI drew so far is in the pixels before objects are mixed into them.
    ::GdiFlush();
    // An object that puts no pixel into the composed area is left out.
    const CRect canvas = CanvasRect(document);
    auto draw = [&](CDrawObject* object) {
        CRect overlap;
        if (overlap.IntersectRect(ObjectExtent(object, canvas), &compose))
            DrawCanvasObject(pDC, object);
    };
    bool drawing = rebuild != FALSE;
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document->Objects.GetNext(pos);
        if (object == m_activeObject) {
            MixPendingPixels();
            if (rebuild) {
                if (haveCache)
                    cacheDC.BitBlt(0, 0, area.Width(), area.Height(), pDC, area.left, area.top, SRCCOPY);
            } else if (haveCache) {
                pDC->BitBlt(area.left, area.top, area.Width(), area.Height(), &cacheDC, 0, 0, SRCCOPY);
            } else {
                pDC->FillSolidRect(&area, document->BackgroundColor);
            }
            ::GdiFlush();
            drawing = true;
            draw(object);
        } else if (drawing) {
            draw(object);
        }
    }
    if (haveCache)
        cacheDC.SelectObject(oldCache);
}

void CZelkoraView::DrawCanvasObject(CDC* pDC, CDrawObject* object)
{
    CZelkoraDoc* document = GetDocument();
    if (object->IsXRay() && object->IsXRaySnapshotStale())
        document->RenderXRayObject(object, nullptr);
    // A huge object's part at full detail goes in after everything below it.
    if (m_drawTarget.IsValid() && !object->Hidden && object->RenderScale == 1 &&
        CKeptPicture::Reduction(object->Box) > 1) {
        MixPendingPixels();
        if (m_objectDetail.Draw(*object, m_drawTarget, m_drawTargetOrigin))
            return;
    }
    // Straight into the off-screen picture's pixels when the object needs no device context.
    if (m_drawTarget.IsValid() && object->DrawsIntoPixels(m_lensesOff != 0)) {
        m_pendingPixels.push_back(object);
        return;
    }
    MixPendingPixels();
    const CSize canvas = document->GetCanvasSize();
    object->Draw(pDC, m_lensesOff != 0, canvas.cx, canvas.cy, 0, 0, static_cast<int>(document->BackgroundColor));
    ::GdiFlush();
}

CRect CZelkoraView::MixPendingPixels(const std::function<void(const CRect&)>* present)
{
    if (m_pendingPixels.empty() && m_pendingFill.IsRectEmpty())
        return CRect();
    std::vector<CDrawObject*> objects;
    objects.swap(m_pendingPixels);
    const CRect fill = m_pendingFill;
    m_pendingFill = CRect();
    const PixelTarget target = m_drawTarget;
    const CRect whole(0, 0, target.width, target.height);
    CRect clip;
    CRect filled;
    if (!target.IsValid())
        return CRect();
    clip.IntersectRect(&whole, &target.clip);
    filled.IntersectRect(&whole, &fill);
    CRect rows;
    rows.UnionRect(&clip, &filled);
    if (rows.IsRectEmpty())
        return CRect();
    // What GDI drew so far is in the pixels before objects are mixed into them.
    ::GdiFlush();
    for (const CDrawObject* object : objects)
        object->PreparePixels();
    // Bands of rows, a few for each thread so that busy rows even out; a
    // small area is not worth waking the threads for.
    const long long area = static_cast<long long>(rows.Width()) * rows.Height();
    const int height = rows.Height();
    int bands = 1;
    if (area >= kThreadedMixPixels)
        bands = std::max(1, std::min(CBandWorkers::Threads() * 4, height / kMixBandRows));
    const bool lensesOff = m_lensesOff != 0;
    const CPoint origin = m_drawTargetOrigin;
    const DWORD background = m_pendingFillPixel;
    const auto bandTop = [&](int band) {
        return rows.top + static_cast<int>(static_cast<long long>(height) * band / bands);
    };
    const std::function<void(int)> mix = [&](int band) {
        const int top = bandTop(band);
        const int bottom = bandTop(band + 1);
        for (int y = std::max(top, static_cast<int>(filled.top)); y < std::min(bottom, static_cast<int>(filled.bottom));
             ++y) {
            auto* row = reinterpret_cast<DWORD*>(target.bits + static_cast<size_t>(y) * target.stride);
            // A string store writes whole cache lines without reading them first.
            __stosd(row + filled.left, background, static_cast<size_t>(filled.right - filled.left));
        }
        PixelTarget part = target;
        part.clip = RECT{clip.left, std::max(top, static_cast<int>(clip.top)), clip.right,
                         std::min(bottom, static_cast<int>(clip.bottom))};
        // The rows just filled hold the background's alpha until mixing writes them.
        if (!filled.IsRectEmpty()) {
            part.plain = filled;
            part.plainAlpha = static_cast<int>(background >> 24);
        }
        if (part.clip.top >= part.clip.bottom)
            return;
        for (const CDrawObject* object : objects)
            object->DrawPixels(part, lensesOff, -origin.x, -origin.y);
    };
    if (present == nullptr) {
        CBandWorkers::Run(bands, mix);
        return CRect();
    }
    CBandWorkers::Run(bands, mix,
                      [&](int first, int end) { (*present)(CRect(0, bandTop(first), target.width, bandTop(end))); });
    return CRect(0, rows.top, target.width, rows.bottom);
}

void CZelkoraView::DrawCanvasOutline(CDC* pDC)
{
    const CZelkoraDoc* document = GetDocument();
    if (document == nullptr || pDC->IsPrinting() || document->ExportCrop || !document->ShowDynCanvas)
        return;
    const CSize canvas = document->GetCanvasSize();
    const int w = canvas.cx;
    const int h = canvas.cy;
    LOGBRUSH brush = {BS_SOLID, RGB(192, 192, 192), 0};
    HPEN pen = ::ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr);
    HGDIOBJ oldPen = ::SelectObject(pDC->m_hDC, pen);
    HGDIOBJ oldBrush = ::SelectObject(pDC->m_hDC, ::GetStockObject(NULL_BRUSH));
    if (document->CropMarks) {
        const POINT strokes[8][2] = {
            {{-21, -1}, {19, -1}},
            {{-1, -21}, {-1, 19}},
            {{w - 19, -1}, {w + 21, -1}},
            {{w + 1, -21}, {w + 1, 19}},
            {{w - 19, h + 1}, {w + 21, h + 1}},
            {{w + 1, h - 19}, {w + 1, h + 21}},
            {{-21, h + 1}, {19, h + 1}},
            {{-1, h - 19}, {-1, h + 21}},
        };
        for (const auto& stroke : strokes) {
            pDC->MoveTo(stroke[0]);
            pDC->LineTo(stroke[1]);
        }
    } else {
        pDC->Rectangle(-1, -1, w + 1, h + 1);
    }
    ::SelectObject(pDC->m_hDC, oldBrush);
    ::SelectObject(pDC->m_hDC, oldPen);
    if (pen != nullptr)
        ::DeleteObject(pen);
}

void CZelkoraView::DrawFrameBorder(CDC* pDC)
{
    const CZelkoraDoc* document = GetDocument();
    if (document == nullptr || pDC->IsPrinting())
        return;
    const CSize canvas = document->GetCanvasSize();
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(-1, -1, canvas.cx + 1, canvas.cy + 1);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

void CZelkoraView::DrawCropFrame(CDC* pDC)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || !CropFrameWanted(document))
        return;
    if (m_toolMode != ToolMode::ExportCrop && document->FixedFrameSize && !document->AnimationMode) {
        // The fixed frame shows as the black border instead.
        const CRect& crop = document->FrameRect;
        if (crop.Width() == 0 || crop.Height() == 0) {
            document->ExportCrop = 0;
            document->FixedFrameSize = 0;
        } else {
            m_cropHandleRects[0] = RECT{};
            m_cropHandleRects[1] = RECT{};
        }
        m_cropFrameShown = 0;
        return;
    }
    m_cropFrameShown = 1;
    const CRect crop = document->FrameRect;
    m_cropHandleRects[0] = RECT{crop.left - 10, crop.top - 10, crop.left, crop.top};
    m_cropHandleRects[1] = RECT{crop.right, crop.bottom, crop.right + 10, crop.bottom + 10};
    DrawCropLines(pDC, crop, GetVisibleCanvasRect());
    if (m_toolMode != ToolMode::ExportCrop && m_toolMode != ToolMode::ExportCropCorner) {
        DrawCursorAt(pDC, kCropCursorTopLeft, m_cropHandleRects[0].left, m_cropHandleRects[0].top);
        DrawCursorAt(pDC, kCropCursorBottomRight, m_cropHandleRects[1].right, m_cropHandleRects[1].bottom);
    }
    for (const RECT& handle : m_cropHandleRects) {
        CRect inside = handle;
        pDC->FillSolidRect(&handle, RGB(0, 0, 0));
        inside.DeflateRect(1, 1);
        pDC->FillSolidRect(&inside, RGB(255, 200, 200));
    }
}

void CZelkoraView::DrawMatteBorders(CDC* pDC)
{
    const CZelkoraDoc* document = GetDocument();
    if (!m_matteBorders || document == nullptr)
        return;
    const CSize canvas = document->GetCanvasSize();
    const CRect v = GetVisibleCanvasRect();
    const CRect regions[] = {
        CRect(v.left, v.top, 0, v.bottom),
        CRect(canvas.cx, v.top, v.right, v.bottom),
        CRect(0, v.top, canvas.cx, 0),
        CRect(0, canvas.cy, canvas.cx, v.bottom),
    };
    static const WORD kChecker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    CBitmap pattern;
    if (!pattern.CreateBitmap(8, 8, 1, 1, kChecker))
        return;
    CBrush brush;
    if (!brush.CreatePatternBrush(&pattern))
        return;
    CBrush* oldBrush = pDC->SelectObject(&brush);
    const COLORREF oldBack = pDC->SetBkColor(RGB(192, 192, 192));
    const COLORREF oldText = pDC->SetTextColor(RGB(128, 128, 128));
    for (const CRect& region : regions)
        if (region.Width() > 0 && region.Height() > 0)
            pDC->PatBlt(region.left, region.top, region.Width(), region.Height(), 0xA000C9);
    pDC->SetBkColor(RGB(0, 0, 0));
    pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHT));
    for (const CRect& region : regions)
        if (region.Width() > 0 && region.Height() > 0)
            pDC->PatBlt(region.left, region.top, region.Width(), region.Height(), 0xFA0089);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
    pDC->SelectObject(oldBrush);
}

void CZelkoraView::DrawGuidesAndGrid()
{
    // A window device context costs round trips to the window system: none
    // is taken for a draw without guides or grid (every playback step).
    const CZelkoraDoc* document = GetDocument();
    if (m_hWnd == nullptr || document == nullptr ||
        (document->VerticalGuides.GetSize() == 0 && document->HorizontalGuides.GetSize() == 0 && !m_snapToGrid))
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    DrawGuidesAndGrid(&dc);
}

void CZelkoraView::DrawGuidesAndGrid(CDC* pDC)
{
    const CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    const CRect v = GetVisibleCanvasRect();
    const bool vertical = document->VerticalGuides.GetSize() > 0;
    const bool horizontal = document->HorizontalGuides.GetSize() > 0;
    if (vertical || horizontal) {
        CPen lockedPen(PS_DOT, 0, RGB(192, 192, 192));
        CPen* oldPen = pDC->SelectObject(document->GuidesLocked ? &lockedPen : &m_guidePen);
        CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        for (INT_PTR i = 0; i < document->VerticalGuides.GetSize(); ++i) {
            pDC->MoveTo(document->VerticalGuides[i], v.top);
            pDC->LineTo(document->VerticalGuides[i], v.bottom);
        }
        for (INT_PTR i = 0; i < document->HorizontalGuides.GetSize(); ++i) {
            pDC->MoveTo(v.left, document->HorizontalGuides[i]);
            pDC->LineTo(v.right, document->HorizontalGuides[i]);
        }
        pDC->SetBkMode(oldMode);
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    }
    if (m_snapToGrid) {
        // A damaged project may hold a spacing below 1; the dots never get closer than one unit.
        const COLORREF colour = document->BackgroundColor == 0 ? RGB(192, 192, 192) : RGB(0, 0, 64);
        DrawGridDots(pDC, CanvasRect(document), v, std::max(document->GridSpacing, 1), colour);
    }
}

void CZelkoraView::DrawSafeArea()
{
    const CZelkoraDoc* document = GetDocument();
    if (m_hWnd == nullptr || !m_showSafeArea || document == nullptr || document->PackageEditor)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    DrawSafeArea(&dc);
}

void CZelkoraView::DrawSafeArea(CDC* pDC)
{
    const CZelkoraDoc* document = GetDocument();
    if (!m_showSafeArea || document == nullptr || document->PackageEditor)
        return;
    const CSize canvas = document->GetCanvasSize();
    const int w = canvas.cx;
    const int h = canvas.cy;
    CPen pen(PS_DOT, 0, RGB(0, 0, 192));
    CPen* oldPen = pDC->SelectObject(&pen);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    const int oldMode = pDC->SetBkMode(OPAQUE);
    for (const double factor : {1.0, 2.0}) {
        const int dx = static_cast<int>(w / 720.0 * 36 * factor);
        const int dy = static_cast<int>(h / 540.0 * 27 * factor);
        const POINT outline[5] = {{dx, dy}, {w - dx, dy}, {w - dx, h - dy}, {dx, h - dy}, {dx, dy}};
        pDC->Polyline(outline, 5);
    }
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

CString CZelkoraView::TimecodeText(int frame, int frameRate)
{
    // A damaged frame rate must not divide by zero.
    const int fps = std::max(frameRate, 1);
    const int seconds = static_cast<int>(frame / static_cast<double>(fps));
    CString text;
    text.Format(L" %02d:%02d:%02d;%02d ", seconds / 3600, (seconds / 60) % 60, seconds % 60, frame % fps);
    return text;
}

void CZelkoraView::DrawTimecode(CDC* pDC)
{
    const CZelkoraDoc* document = GetDocument();
    if (!m_showTimecode || document == nullptr)
        return;
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTW face = metrics.lfMenuFont;
    // Keeps its size on the screen at every zoom.
    const float zoom = m_zoomScale > 0.0f ? m_zoomScale : 1.0f;
    face.lfHeight = static_cast<LONG>(face.lfHeight * 2 / zoom);
    CFont font;
    if (!font.CreateFontIndirect(&face))
        return;
    CRect strip = GetVisibleCanvasRect();
    strip.top = strip.bottom - std::abs(face.lfHeight) - 2;
    CFont* oldFont = pDC->SelectObject(&font);
    const int oldMode = pDC->SetBkMode(OPAQUE);
    const COLORREF oldBack = pDC->SetBkColor(RGB(64, 64, 64));
    const COLORREF oldText = pDC->SetTextColor(RGB(255, 255, 255));
    const CString text = TimecodeText(m_currentFrame, document->Animation.GetFrameRate());
    pDC->DrawText(text, &strip, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}
