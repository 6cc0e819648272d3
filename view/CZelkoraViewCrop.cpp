/*
 * Handles the mouse for two tools: one drags the export crop, as a new rectangle or by its corner
 * handles, the other puts the picture of one or more objects into a target object's image. A press
 * stores the start state in the view and captures the mouse, moves update the document's FrameRect
 * or the hover outline, and the release commits the result and ends the tool. Moves and releases
 * of the crop tools do nothing without that capture. A placement ends in FinishPlaceInside, which
 * saves the undo step.
 */
#include "view/CZelkoraView.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"
#include "platform/classlib/CClientDC.h"

// ------------------------------------------------------------ export crop

void CZelkoraView::ClearExportCrop()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // Emptied first, so outside animation mode no crop is left. In animation mode a canvas of 800
    // by 600 then gives the frame 0, 0, 800, 600.
    document->FrameRect.SetRectEmpty();
    if (document->AnimationMode) {
        // An animation always exports a frame: the whole canvas.
        const CSize canvas = document->GetCanvasSize();
        document->FrameRect.SetRect(0, 0, canvas.cx, canvas.cy);
        document->CanvasCrop = 0;
    } else {
        document->ExportCrop = 0;
    }
    m_cropFrameShown = 0;
}

BOOL CZelkoraView::CropHandleButtonDown(CPoint point)
{
    CZelkoraDoc* document = GetDocument();
    if (!m_cropFrameShown || document == nullptr)
        return FALSE;
    int handle = 0;
    // Handle 1 is the top left corner and is tested first, so it wins where the two handles
    // overlap on a very small crop.
    if (::PtInRect(&m_cropHandleRects[0], point))
        handle = 1;
    else if (::PtInRect(&m_cropHandleRects[1], point))
        handle = 2;
    if (handle == 0)
        return FALSE;
    const CRect crop = document->FrameRect;
    const CPoint corner = handle == 1 ? crop.TopLeft() : crop.BottomRight();
    // Keeps the distance between the press and the exact corner: a press at (103, 52) for a corner
    // at (100, 50) stores (3, 2). The move handler subtracts it, so the corner does not jump to
    // the mouse.
    m_dragAnchor = CPoint(point.x - corner.x, point.y - corner.y);
    BeginToolCapture();
    m_pressedHandle = handle;
    m_toolMode = ToolMode::ExportCropCorner;
    m_toolSubMode = 0;
    // Saved because the drag hides the colour wheel; the button release puts this value back.
    m_cropWheelShown = m_colorWheelShown;
    RefreshCursor();
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        DrawRubberBand(&dc, crop);
    }
    return TRUE;
}

void CZelkoraView::CropToolButtonDown(UINT, CPoint point)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    if (m_toolMode == ToolMode::PlaceInside) {
        m_placeTarget = nullptr;
        CDrawObject* w = document->ObjectAtPoint(point, FALSE, TRUE);
        if (w != nullptr && w != m_activeObject)
            DrawHoverOutlineDevice(w);
        bool source = false;
        // Only the first click picks the source. With m_clickCount above 0 an object under the
        // mouse leaves the selection as it is.
        if (m_clickCount == 0 && w != nullptr) {
            SetSelection(w);
            source = true;
        } else if (w == nullptr) {
            // Groups are looked up only where no object was hit, so a click on a member takes that
            // single object.
            if (CGroup* group = document->GroupAtPoint(point)) {
                DeselectAll();
                m_selectionGroup = group;
                SelectGroupMembers(group);
                if (m_hWnd != nullptr && !m_multiSelection.IsEmpty()) {
                    CClientDC dc(this);
                    OnPrepareDC(&dc);
                    const CRect bounds = GetMultiSelectionRect();
                    DrawMultiDragOutline(&dc, bounds.left, bounds.top);
                }
                UpdatePropertiesPane();
                // A group may contribute no member at all, so the list decides whether there is a
                // source.
                source = !m_multiSelection.IsEmpty();
            }
        }
        if (m_activeObject != nullptr || source) {
            m_dragAnchor = point;
            // The first click fills entry 0 and later ones entry 1. The count stops at 3, so it
            // cannot run on with repeated clicks.
            m_clickPoints[m_clickCount > 0 ? 1 : 0] = point;
            m_clickCount = std::min(m_clickCount + 1, 3);
            if (m_clickCount == 1 && m_hWnd != nullptr) {
                CClientDC dc(this);
                OnPrepareDC(&dc);
                DrawArrowHead(&dc, point);
            }
            BeginToolCapture();
            m_dragRect = RECT{point.x, point.y, point.x, point.y};
        }
        const CRect status(m_dragRect);
        ShowRectStatus(&status);
        return;
    }
    if (m_toolMode != ToolMode::ExportCrop)
        return;
    BeginToolCapture();
    m_cropWheelShown = m_colorWheelShown;
    m_colorWheelShown = 0;
    RefreshCursor();
    const CPoint start = SnapPoint(point, false, true, true, 0, 0, 0);
    // Starts with no extent at the snapped point; the drag then moves the right and bottom edges.
    m_dragRect = RECT{start.x, start.y, start.x, start.y};
    const CRect status(m_dragRect);
    ShowRectStatus(&status);
}

void CZelkoraView::CropToolMouseMove(UINT nFlags, CPoint point, CPoint)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    if (m_toolMode == ToolMode::ExportCrop) {
        if (!m_captured)
            return;
        // Must run first, as it updates m_dragRect. The crop is made from a copy, so m_dragRect
        // keeps its direction when the mouse goes up or left of the start.
        RubberBandMove(nFlags, point);
        // The crop frame itself is the feedback; the band stays anchored.
        document->FrameRect = NormalizedSquare(CRect(m_dragRect), nFlags);
        if (m_hWnd != nullptr)
            Invalidate();
        return;
    }
    if (m_toolMode == ToolMode::ExportCropCorner) {
        if (!m_captured)
            return;
        // A reference, so the edge changes below go straight into the document and show at the
        // next repaint.
        CRect& crop = document->FrameRect;
        const CPoint corner = m_pressedHandle == 1 ? crop.TopLeft() : crop.BottomRight();
        CPoint p(point.x - m_dragAnchor.x, point.y - m_dragAnchor.y);
        if ((nFlags & MK_CONTROL) != 0) {
            // Ctrl holds the drag to the axis with the larger distance from the current corner.
            // For a corner at (100, 50) and the mouse at (140, 60), 10 is less than 40, so y stays
            // 50 and only x follows.
            if (std::abs(point.y - corner.y) < std::abs(point.x - corner.x))
                p.y = corner.y;
            else
                p.x = corner.x;
        }
        // The edges may cross during the drag, for example left 200 and right 150. The rectangle
        // is not put in order here; the release handler deals with it.
        if (m_pressedHandle == 1) {
            crop.left = p.x;
            crop.top = p.y;
        } else {
            crop.right = p.x;
            crop.bottom = p.y;
        }
        m_colorWheelShown = 0;
        if (m_hWnd != nullptr)
            Invalidate();
        ShowRectStatus(&crop);
        return;
    }
    if (m_toolMode != ToolMode::PlaceInside)
        return;
    std::unique_ptr<CClientDC> dc;
    if (m_hWnd != nullptr) {
        dc = std::make_unique<CClientDC>(this);
        OnPrepareDC(dc.get());
    }
    if (m_captured) {
        if (dc != nullptr) {
            // Draws at the last position and then at the new one. The anchor is moved only
            // afterwards, because it must name the place of the head drawn last.
            DrawArrowHead(dc.get(), m_dragAnchor);
            DrawArrowHead(dc.get(), point);
        }
        m_dragAnchor = point;
        m_dragRect.right = point.x;
        m_dragRect.bottom = point.y;
        const CRect status(m_dragRect);
        ShowRectStatus(&status);
    }
    CDrawObject* under = document->ObjectAtPoint(point, FALSE, TRUE);
    // The outline of the previous target is drawn again to erase it before a new one is drawn, so
    // at most one object is highlighted.
    if (under != m_placeTarget) {
        // An object removed meanwhile has no highlight left to erase.
        if (m_placeTarget != nullptr && IsInDocument(m_placeTarget))
            DrawHoverOutline(dc.get(), m_placeTarget);
        m_placeTarget = nullptr;
    }
    // The source itself is never highlighted, since it cannot be its own target.
    if (under != nullptr && under != m_activeObject && under != m_placeTarget) {
        DrawHoverOutline(dc.get(), under);
        m_placeTarget = under;
    }
}

void CZelkoraView::CropToolButtonUp(UINT nFlags, CPoint point)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || !m_captured)
        return;
    if (m_toolMode == ToolMode::PlaceInside) {
        EndToolCapture();
        m_pathClosing = 0;
        RefreshCursor();
        m_clickCount = 0;
        m_placeTarget = nullptr;
        // Looked up again at the release point, so the drop does not depend on the hover target
        // from the last move.
        CDrawObject* target = document->ObjectAtPoint(point, FALSE, TRUE);
        if (m_activeObject != nullptr) {
            // A release on empty canvas or on the source places nothing, but the tool still ends
            // below.
            if (target != nullptr && target != m_activeObject) {
                PlaceObjectInside(m_activeObject, target);
                SetSelection(target);
            }
        } else if (!m_multiSelection.IsEmpty()) {
            // A member cannot hold a picture of itself.
            if (target != nullptr && !IsInMultiSelection(target)) {
                PlaceSelectionInside(target);
                SetSelection(target);
            }
        }
        EndTool();
        if (m_hWnd != nullptr)
            Invalidate();
        return;
    }
    if (m_toolMode != ToolMode::ExportCrop && m_toolMode != ToolMode::ExportCropCorner)
        return;
    m_colorWheelShown = m_cropWheelShown;
    EndToolCapture();
    // A corner drag has already written its result into FrameRect, so that is taken as it is; a
    // new crop is computed again from the snapped release point. A width of -50 or 0 fails the
    // test below and clears the crop.
    CRect rect = document->FrameRect;
    if (m_toolMode == ToolMode::ExportCrop) {
        point = SnapPoint(point, true, true, true, 0, 0, 0);
        m_dragRect.right = point.x;
        m_dragRect.bottom = point.y;
        rect = NormalizedSquare(CRect(m_dragRect), nFlags);
    }
    RefreshCursor();
    // A reversed or flat crop would export nothing.
    if (rect.Width() < 1 || rect.Height() < 1)
        ClearExportCrop();
    else
        document->FrameRect = rect;
    m_cacheInvalid = 1;
    delete m_canvasCache;
    m_canvasCache = nullptr;
    EndTool();
    if (m_hWnd != nullptr)
        Invalidate();
}

void CZelkoraView::CropToolRButtonDown(UINT, CPoint)
{
    // Click count and hover target are reset along with the capture, so the next press counts as a
    // first click and picks a new source.
    EndToolCapture();
    m_pathClosing = 0;
    m_clickCount = 0;
    m_placeTarget = nullptr;
    RefreshCursor();
    EndTool();
}

// ------------------------------------------------------------ place inside

void CZelkoraView::PlaceObjectInside(CDrawObject* source, CDrawObject* target)
{
    CZelkoraDoc* document = GetDocument();
    // The list lookups compare pointers without reading through them, so an object that has left
    // the document is turned away before it is used.
    if (document == nullptr || source == nullptr || target == nullptr || source == target ||
        document->Objects.Find(source) == nullptr || document->Objects.Find(target) == nullptr)
        return;
    // A bitmap already has pixels and is pasted directly. Other objects are drawn first, through a
    // list with a single entry, and RenderIntoBitmapLayer then calls FinishPlaceInside itself.
    if (source->IsBitmap()) {
        target->PasteImageAsLayer(source);
        FinishPlaceInside();
        return;
    }
    CDrawObjectList list;
    list.AddTail(source);
    RenderIntoBitmapLayer(target, list);
}

void CZelkoraView::PlaceSelectionInside(CDrawObject* target)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || target == nullptr || m_multiSelection.IsEmpty() ||
        document->Objects.Find(target) == nullptr)
        return;
    RenderIntoBitmapLayer(target, m_multiSelection);
}

void CZelkoraView::RenderIntoBitmapLayer(CDrawObject* target, const CDrawObjectList& list)
{
    // The document is not tested here; both callers have done so, and have also checked that the
    // target is still listed.
    GetDocument()->RenderObjectsToBitmap(target->Image, list, 0, -1, FALSE, FALSE);
    // A target that is not a bitmap needs its paint layer switched on for the picture in Image to
    // count; a bitmap shows Image anyway.
    if (!target->IsBitmap())
        target->PaintLayerOn = 1;
    // Rendering may have given Image another size, so the stored dimensions are copied again
    // before the target is redrawn.
    target->BitmapWidth = target->Image.m_nWidth;
    target->BitmapHeight = target->Image.m_nHeight;
    target->Render(0, nullptr, 0);
    FinishPlaceInside();
}

void CZelkoraView::FinishPlaceInside()
{
    // Saved after the target has its new picture, so the undo step holds the finished placement.
    SaveStandardCheckpoint();
    if (m_hWnd != nullptr)
        Invalidate();
    UpdatePropertiesPane();
}
