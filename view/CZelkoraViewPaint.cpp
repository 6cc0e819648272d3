/*
 * Turns mouse presses, moves and releases into edits of the active object's alpha or fill texture.
 * A press starts a capture for the brush and texture modes, moves then apply the edit step by
 * step, and the release saves one checkpoint and refreshes the object. The colour pick differs: it
 * finishes within the press. The handlers share the active object, the capture flag, the pressed
 * handle and the drag anchor, so a move or release relies on what the press has set up.
 */
#include "view/CZelkoraView.h"

#include <cmath>
#include <memory>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"

// Modes 12 (Paint Transparency) and 22 (Paint Opaque) brush the alpha of a
// bitmap object, 21 (Color Transparency) clears a colour with one click, 13
// (Texture Size & Rotation) drags the four handles of the fill texture.

namespace {

const double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

bool IsBrushMode(ToolMode mode)
{
    return mode == ToolMode::PaintTransparency || mode == ToolMode::PaintOpaque;
}

// The picture inside the object takes the texture's changes along when the
// fill is a plain one or a package's, otherwise only while Alt is held.
bool LayerFollows(const CDrawObject& object)
{
    // GetKeyState returns a negative value while the key is down. VK_MENU is the Alt key.
    return !object.HasCustomTexture() || object.IsPackage() || ::GetKeyState(VK_MENU) < 0;
}

// The picture's offset is kept as fractions of the outer box.
CPoint LayerOffsetUnits(const CDrawObject& object)
{
    const CRect outer = object.GetOuterRect();
    // The casts cut towards zero: a width of 200 with a fraction of 0.25 gives 50.
    return CPoint(static_cast<int>(outer.Width() * object.LayerOffsetX),
                  static_cast<int>(outer.Height() * object.LayerOffsetY));
}

// A second size follows the main one by its ratio; a main size of 0 would
// divide by zero, so it counts as 0.01.
double FollowRatio(double oldSize, double newSize)
{
    return newSize / (oldSize == 0 ? 0.01 : oldSize);
}

} // namespace

int CZelkoraView::TextureHandleAt(CPoint point) const
{
    // 0 means no handle was hit. The loop doesn't stop at the first hit, so where handles overlap
    // the highest number wins.
    int found = 0;
    for (int handle = 1; handle <= 4; ++handle)
        if (::PtInRect(&m_handleRects[handle - 1], point))
            found = handle;
    return found;
}

void CZelkoraView::PaintToolButtonDown(UINT nFlags, CPoint point)
{
    CDrawObject* object = m_activeObject;
    if (IsBrushMode(m_toolMode)) {
        // Leaving before the capture starts makes the following moves and release do nothing.
        if (object == nullptr)
            return;
        BeginToolCapture();
        m_dragAnchor = point;
        if (m_toolMode == ToolMode::PaintTransparency)
            object->EraseAlpha(point, m_brushRadius, m_brushStrength);
        else
            object->RestoreAlpha(point, m_brushRadius, m_brushStrength);
        InvalidateObjectArea(object);
    } else if (m_toolMode == ToolMode::PickTransparentColor) {
        if (object == nullptr)
            return;
        m_pickTolerance = 10;
        // Ctrl clears the colour everywhere, else only the area around the point.
        object->PickTransparency(point, m_pickTolerance, (nFlags & MK_CONTROL) != 0);
        // This mode takes no capture, so PaintToolButtonUp returns early for it and the checkpoint
        // has to be saved here.
        SaveStandardCheckpoint();
        InvalidateObjectArea(object);
        EndTool();
    } else if (m_toolMode == ToolMode::TextureTransform) {
        // With nothing active, the click only selects the object under the point. No capture
        // starts, so dragging a handle takes another press.
        if (object == nullptr) {
            CZelkoraDoc* document = GetDocument();
            if (document != nullptr)
                m_activeObject = document->ObjectAtPoint(point, FALSE, TRUE);
            if (m_hWnd != nullptr)
                Invalidate(TRUE);
            return;
        }
        // The handle is fixed at the press, so the drag stays with it even when the pointer
        // crosses another one.
        m_pressedHandle = TextureHandleAt(point);
        BeginToolCapture();
        m_dragAnchor = point;
    }
}

void CZelkoraView::PaintToolMouseMove(UINT nFlags, CPoint point, CPoint client)
{
    CDrawObject* object = m_activeObject;
    if (object == nullptr)
        return;
    if (IsBrushMode(m_toolMode)) {
        if (!m_captured)
            return;
        if (m_toolMode == ToolMode::PaintTransparency)
            object->EraseAlpha(point, m_brushRadius, m_brushStrength);
        else
            object->RestoreAlpha(point, m_brushRadius, m_brushStrength);
        m_dragAnchor = point;
        InvalidateObjectArea(object);
        return;
    }
    if (m_toolMode != ToolMode::TextureTransform)
        return;
    if (m_captured) {
        if (m_pressedHandle != kNoHandle)
            DragTextureHandle(nFlags, point);
        return;
    }
    static const LPCTSTR kTips[4] = {L"Move Origin", L"Main Size/Angle", L"X-Y Adjust", L"Perspective"};
    const int handle = TextureHandleAt(point);
    // The bubble is shown again only for a different handle or once it has gone, not on each move
    // over the same handle.
    if (handle != 0 && m_hWnd != nullptr && (handle != m_textureHoverHandle || !m_bubble.IsShown())) {
        CPoint screen = client;
        ClientToScreen(&screen);
        m_bubble.Show(CPoint(screen.x, screen.y + 20), kTips[handle - 1]);
    }
    // Stored even when 0, so leaving a handle and coming back to it counts as a change and shows
    // the tip again.
    m_textureHoverHandle = handle;
}

// Applies one mouse move to the pressed handle. Ctrl holds the angles and Shift the sizes or the
// offset. The keys are read on each move, so pressing or releasing one takes effect in mid-drag.
void CZelkoraView::DragTextureHandle(UINT nFlags, CPoint point)
{
    CDrawObject* object = m_activeObject;
    if (object == nullptr)
        return;
    const bool keepAngles = (nFlags & MK_CONTROL) != 0;
    const bool keepSizes = (nFlags & MK_SHIFT) != 0;
    const bool layer = LayerFollows(*object);

    std::unique_ptr<CClientDC> dc;
    if (m_hWnd != nullptr) {
        dc = std::make_unique<CClientDC>(this);
        OnPrepareDC(dc.get());
    }
    // Must run before any texture value changes: inverting restores the pixels only if the same
    // shape is drawn twice. The call after the switch draws the handles at their new place.
    DrawTextureHandles(dc.get()); // the inverting pen takes the old handles away

    // Texture and picture each have their own centre, so one pointer position can give them
    // different angles and sizes.
    const CPoint middle = object->GetUpdateRect().CenterPoint();
    const CPoint centre = middle + CPoint(object->TextureOffsetX, object->TextureOffsetY);
    const CPoint layerCentre = middle + LayerOffsetUnits(*object);
    const double vx = point.x - centre.x;
    const double vy = point.y - centre.y;
    const double lx = point.x - layerCentre.x;
    const double ly = point.y - layerCentre.y;
    const double dist = std::hypot(vx, vy);
    const double layerDist = std::hypot(lx, ly);

    CString text;
    switch (m_pressedHandle) {
    case 1: {
        // The origin moves by the step since the last event, which is why the anchor is renewed
        // after each move. The other handles work from the distance to the centre instead.
        if (!keepSizes) {
            const CSize step = point - m_dragAnchor;
            object->TextureOffsetX += step.cx;
            object->TextureOffsetY += step.cy;
            if (layer)
                object->PanImage(step.cx, step.cy);
        }
        // Worked out afresh, since layerCentre dates from before the move.
        const CPoint offset = LayerOffsetUnits(*object);
        text.Format(L"Offset: (%d,%d), Bitmap Layer: (%d,%d) ", object->TextureOffsetX, object->TextureOffsetY,
                    offset.x, offset.y);
        break;
    }
    case 2:
        if (!keepAngles) {
            // The Y angle keeps its distance to the main angle.
            const double angle = 90 - std::atan2(vy, vx) * kDegreesPerRadian;
            // The Y angle counts the opposite way round, so the sum of both stays constant and the
            // two axes turn together: main 30 and Y 60 become 50 and 40. This needs the old main
            // angle, so it comes before the assignment.
            object->TextureAngleY += object->TextureAngle - angle;
            object->TextureAngle = angle;
            if (layer) {
                // The picture's angles are whole degrees in LayerFlags: 0 is the main angle, 1 the
                // Y angle, 2 the perspective angle.
                const int layerAngle = static_cast<int>(90 - std::atan2(ly, lx) * kDegreesPerRadian);
                object->LayerFlags[1] += object->LayerFlags[0] - layerAngle;
                object->LayerFlags[0] = layerAngle;
            }
        }
        if (!keepSizes) {
            // A distance of 100 units is size 1, so 250 gives 2.5.
            const double size = dist / 100;
            // Uses the old main size, so it must precede the assignment: main 2 to 3 takes Y from
            // 4 to 6.
            object->TextureScaleY *= FollowRatio(object->TextureScaleX, size);
            object->TextureScaleX = size;
            if (layer) {
                const double layerSize = layerDist / 100;
                object->LayerScaleY *= FollowRatio(object->LayerScaleX, layerSize);
                object->LayerScaleX = layerSize;
            }
        }
        text.Format(L"Angle: %.3lG, Size mg %.3lG, Bitmap Layer mg %.3lG", object->TextureAngle, object->TextureScaleX,
                    object->LayerScaleX);
        break;
    case 3:
        if (!keepAngles) {
            // atan2 gets its arguments swapped compared with the main angle: a pointer at (100, 0)
            // from the centre gives 0 here but 90 there.
            object->TextureAngleY = 90 - std::atan2(vx, vy) * kDegreesPerRadian;
            if (layer)
                object->LayerFlags[1] = static_cast<int>(90 - std::atan2(lx, ly) * kDegreesPerRadian);
        }
        if (!keepSizes) {
            // Only the Y size changes here, which sets a new ratio that later drags of handle 2
            // preserve.
            object->TextureScaleY = dist / 100;
            if (layer)
                object->LayerScaleY = layerDist / 100;
        }
        text.Format(L"Angle Y: %.3lG, Size mg %.3lG, Bitmap Layer A; %d, mg %.3lG", object->TextureAngleY,
                    object->TextureScaleY, object->LayerFlags[1], object->LayerScaleY);
        break;
    case 4:
        if (!keepAngles) {
            // Ranges from 0 to 360 in whole degrees: a pointer at (0, 100) from the centre gives
            // 180, at (100, 0) it gives 90.
            object->TexturePerspAngle = std::trunc(180 - std::atan2(vx, vy) * kDegreesPerRadian);
            if (layer)
                object->LayerFlags[2] = static_cast<int>(180 - std::atan2(lx, ly) * kDegreesPerRadian);
        }
        if (!keepSizes) {
            // Cutting before the division leaves two decimals: 137.8 becomes 1.37.
            object->TexturePerspDist = std::trunc(dist) / 100;
            if (layer)
                object->LayerZoom = std::trunc(layerDist) / 100;
        }
        text.Format(L"Perspective Angle : %.3lG, Dist  %.3lG, Bitmap Layer A:%d, D:%.3lG)", object->TexturePerspAngle,
                    object->TexturePerspDist, object->LayerFlags[2], object->LayerZoom);
        break;
    default:
        break;
    }
    if (object->HasBitmap() && object->HasCustomTexture() && !layer)
        text += L" (ALT to move also Bitmap Layer)";
    ShowToolHint(text);

    DrawTextureHandles(dc.get());
    m_dragAnchor = point;
}

void CZelkoraView::PaintToolButtonUp(UINT, CPoint)
{
    if (!m_captured || !(IsBrushMode(m_toolMode) || m_toolMode == ToolMode::TextureTransform))
        return;
    // Released ahead of the null checks, so the capture ends even if the object or document is
    // gone.
    EndToolCapture();
    CDrawObject* object = m_activeObject;
    CZelkoraDoc* document = GetDocument();
    if (object == nullptr || document == nullptr)
        return;
    // Saved once per stroke or drag, not for each move.
    SaveStandardCheckpoint();
    object->RenderStub(0, nullptr, 0);
    if (!document->PackageEditor)
        document->RefreshXRayObjects();
    // Texture drags redraw just the handles while moving, so the object's area is invalidated
    // here.
    InvalidateObjectArea(object);
}
