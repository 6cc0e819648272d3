// The effect tools: lights (27), gradient handles (28), perspective (29),
// crop object (39) and squeeze (40). Each edits the active object through the
// handles its overlay lays out and stays active after a drag.
#include "view/CZelkoraView.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "document/CZelkoraDoc.h"
#include "imaging/CPerspectiveTrans.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "view/CToolTable.h"

namespace {

const double kTwoPi = 2 * 3.14159265358979323846;

// The first of the handles whose hit rectangle holds the point, else 0.
// Handles 1 to 8 are slots 0 to 7, handles 11 to 17 slots 8 to 14.
int FirstHandleAt(const RECT* rects, std::initializer_list<int> handles, CPoint point)
{
    for (int handle : handles) {
        // Handle 8 reads slot 7 and handle 11 slot 8. Handles 9 and 10 must not be passed: they
        // would land on slots 6 and 7, which belong to handles 7 and 8.
        const RECT& r = rects[handle <= 8 ? handle - 1 : handle - 3];
        if (!::IsRectEmpty(&r) && ::PtInRect(&r, point))
            return handle;
    }
    return 0;
}

double Distance(double ax, double ay, double bx, double by)
{
    return std::hypot(ax - bx, ay - by);
}

// Crop and squeeze windows: left, top, right, bottom as fractions.
void ClampEdges(double edges[4])
{
    for (int i = 0; i < 4; ++i)
        edges[i] = std::clamp(edges[i], 0.0, 1.0);
}

void SwapReversedEdges(double edges[4])
{
    if (edges[0] > edges[2])
        std::swap(edges[0], edges[2]);
    if (edges[1] > edges[3])
        std::swap(edges[1], edges[3]);
}

// Moves the window [lo, hi] so that its middle is at f, keeping its size and
// keeping it inside 0..1.
void CentreWindowAt(double& lo, double& hi, double f)
{
    // The size is taken before either edge moves. A window 0.2 to 0.6 centred at 0.9 would span
    // 0.7 to 1.1, so it is pushed back to 0.6 to 1; centred at 0.1 it stops at 0 to 0.4. This
    // holds for sizes from 0 to 1.
    const double size = hi - lo;
    lo = f - size / 2;
    if (lo + size > 1) {
        lo = 1 - size;
        hi = 1;
    } else if (lo < 0) {
        lo = 0;
        hi = size;
    } else {
        hi = lo + size;
    }
}

} // namespace

// ------------------------------------------------------------ shared steps

CDrawObject* CZelkoraView::GetLightsObject() const
{
    if (m_activeObject != nullptr)
        return m_activeObject;
    return m_multiSelection.IsEmpty() ? nullptr : m_multiSelection.GetHead();
}

namespace {

// The point as fractions of the object's outer box; FALSE for an empty box.
bool OuterFractions(const CDrawObject* object, CPoint point, double& fx, double& fy)
{
    const CRect outer = object->GetOuterRect();
    if (outer.Width() <= 0 || outer.Height() <= 0)
        return false;
    // Not clamped: in a box at left 100 with width 200, x 150 gives 0.25 and x 320 gives 1.1.
    // Callers that need 0 to 1 clamp the result themselves.
    fx = static_cast<double>(point.x - outer.left) / outer.Width();
    fy = static_cast<double>(point.y - outer.top) / outer.Height();
    return true;
}

} // namespace

// ------------------------------------------------------------ gradient handles

void CZelkoraView::GradientHandleDrag(CPoint point)
{
    CDrawObject* object = m_activeObject;
    if (object == nullptr || m_pressedHandle < kHandleExtra0 || m_pressedHandle > kHandleExtra2)
        return;
    const CRect outer = object->GetOuterRect();
    const int W = outer.Width();
    const int H = outer.Height();
    if (W <= 0 || H <= 0)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    // The two draws bracket the change: this one sees the old geometry, the one at the end the
    // new, so no early return belongs between them.
    DrawGradientHandles(&dc);
    const int dx = point.x - m_dragAnchor.x;
    const int dy = point.y - m_dragAnchor.y;
    double* g = object->TranspGeometry; // x1, x2, mid, y1, y2
    switch (m_pressedHandle) {
    case 14:
    case 15: {
        double& x = g[m_pressedHandle == kHandleExtra0 ? 0 : 1];
        double& y = g[m_pressedHandle == kHandleExtra0 ? 3 : 4];
        // The stored fraction goes to box units, takes the step since the last move and is cut to
        // a whole unit. With W 200, x 0.25 and dx 3 that is 53 / 200 = 0.265. The ends may leave
        // the box.
        x = std::trunc(W * x + dx) / W;
        y = std::trunc(H * y + dy) / H;
        break;
    }
    default: {
        const double sx = g[0] * W + outer.left, sy = g[3] * H + outer.top;
        const double ex = g[1] * W + outer.left, ey = g[4] * H + outer.top;
        const double length = Distance(ex, ey, sx, sy);
        // The middle follows the distance from the start point, not a projection on the line: for
        // a line of 100, a pointer 30 across and 40 down from the start gives 50 / 100 = 0.5.
        // Coinciding ends leave the old value, which avoids a division by zero.
        if (length != 0)
            g[2] = std::clamp(Distance(point.x, point.y, sx, sy) / length, 0.0, 1.0);
        break;
    }
    }
    DrawGradientHandles(&dc);
    m_dragAnchor = point;
}

// ------------------------------------------------------------ each tool's steps

namespace {

// Returns true only for a press on a handle, which is what starts a drag. A press on an object may
// switch the tool to it, but still returns false, so no mouse capture follows.
bool LightsPress(CZelkoraView& view, CPoint point)
{
    view.m_pressedHandle = FirstHandleAt(view.m_handleRects, {1, 2, 3, 4, 5, 6}, point);
    if (view.m_pressedHandle != kNoHandle)
        return true;
    CDrawObject* object = view.GetDocument()->ObjectAtPoint(point, FALSE, TRUE);
    if (object == nullptr)
        return false;
    if (object->GetLightCount() == 0) {
        if (view.m_bubble.IsCreated() && view.m_hWnd != nullptr) {
            CPoint screen = view.LogicalToDevicePoint(point);
            view.ClientToScreen(&screen);
            view.m_bubble.Show(screen, L"This object doesn't have Lights.");
        }
    } else if (view.m_multiSelection.Find(object) != nullptr) {
        if (view.m_hWnd != nullptr)
            view.Invalidate(TRUE);
    } else if (object != view.m_activeObject) {
        view.m_activeObject = object;
        view.EnterLightsMode(view.m_lightIndex);
    }
    return false;
}

void LightsDrag(CZelkoraView& view, CPoint point)
{
    CDrawObject* object = view.GetLightsObject();
    if (object == nullptr)
        return;
    CClientDC dc(&view);
    view.OnPrepareDC(&dc);
    const int count = object->GetLightCount();
    if (count == 0 || view.m_lightIndex < 0)
        return;
    // The index belongs to the view, not to the object, so it can be past the end: index 3 on an
    // object with two lights edits light 1.
    const int light = std::min(view.m_lightIndex, count - 1);
    view.DrawLightsHandles(&dc, object);
    const CRect outer = object->GetOuterRect();
    const CPoint p = object->GetLightPoint(light);
    const double lx = outer.left + p.x, ly = outer.top + p.y;
    const double toLight = Distance(point.x, point.y, lx, ly);
    const int dx = point.x - view.m_dragAnchor.x;
    const int dy = point.y - view.m_dragAnchor.y;
    const int type = static_cast<int>(object->GetLightValue(light, L"TYPE"));
    const double dist = object->GetLightValue(light, L"DIST");
    switch (view.m_pressedHandle) {
    case 1:
        if (object->IsLightPlaced(light))
            object->MoveLight(light, dx, dy);
        break;
    case 2:
        // For type 2 this handle moves the light; for the others it turns it. Subtracting from a
        // full turn flips the sense of the angle, as y grows downwards: a pointer straight below
        // the light gives 2 pi - pi / 2 = 1.5 pi.
        if (type == 2)
            object->MoveLight(light, dx, dy);
        else
            object->SetLightValue(light, L"AZIM", kTwoPi - std::atan2(point.y - ly, point.x - lx));
        break;
    case 3:
        object->SetLightValue(light, L"DIST", lx - point.x);
        break;
    case 4:
        if (type == 2) {
            const double a = kTwoPi - object->GetLightValue(light, L"AZIM");
            const double qx = lx + dist * std::cos(a), qy = ly + dist * std::sin(a);
            // Elevation runs against the distance from q: 60 units give e = 0.5 and ELEV 2, 110
            // units give 1 and 1. The floor of 0.01 keeps the reciprocal finite and at most 100.
            const double e = std::max((Distance(point.x, point.y, qx, qy) - 10) / 100, 0.01);
            object->SetLightValue(light, L"ELEV", 1 / e);
        } else {
            object->SetLightValue(light, L"ELEV", toLight / 50);
        }
        break;
    case 5: {
        // Ten units of the distance do not count. With DIST 90 the divisor is 50, so a pointer 60
        // units away gives CONE 1; the upper limit is 1.5.
        double reach = toLight - 10;
        if (reach == 0)
            reach = 1;
        if (dist > 0)
            object->SetLightValue(light, L"CONE", std::clamp(reach / (dist / 1.8), 0.0, 1.5));
        break;
    }
    case 6: {
        // The spread follows the cone: DIST 90 and CONE 1 give 50 + 10 = 60, and a pointer 40
        // units away then gives FOCUS 30 / 60 = 0.5.
        const double spread = dist / 1.8 * object->GetLightValue(light, L"CONE") + 10;
        if (spread != 0)
            object->SetLightValue(light, L"FOCUS", std::clamp((toLight - 10) / spread, 0.0, 2.0));
        break;
    }
    default:
        break;
    }
    view.DrawLightsHandles(&dc, object);
    // The others get the whole set of edited lights on every move, so their own settings are
    // replaced, not shifted.
    if (view.m_multiSelection.GetCount() > 1)
        for (POSITION pos = view.m_multiSelection.GetHeadPosition(); pos != nullptr;) {
            CDrawObject* other = view.m_multiSelection.GetNext(pos);
            if (other != object)
                other->Lights.Copy(object->Lights);
        }
    view.m_dragAnchor = point;
}

// The released tool's document, or null when there is nothing to finish.
CZelkoraDoc* ReleasedDocument(CZelkoraView& view, int handle)
{
    return handle == kNoHandle ? nullptr : view.GetDocument();
}

// Returning the object hands the rest of the work to EffectToolButtonUp: checkpoint, X-ray refresh
// and repaint. The group branch returns null, so it must refresh and invalidate by itself.
CDrawObject* LightsRelease(CZelkoraView& view, int handle)
{
    CZelkoraDoc* document = ReleasedDocument(view, handle);
    if (document == nullptr)
        return nullptr;
    // Several objects share one set of lights: each renders, no checkpoint.
    if (view.m_activeObject == nullptr) {
        for (POSITION pos = view.m_multiSelection.GetHeadPosition(); pos != nullptr;)
            view.m_multiSelection.GetNext(pos)->RenderStub(0, nullptr, 0);
        if (!document->PackageEditor)
            document->RefreshXRayObjects();
        if (view.m_hWnd != nullptr)
            view.Invalidate(TRUE);
        return nullptr;
    }
    view.m_activeObject->RenderStub(0, nullptr, 0);
    return view.m_activeObject;
}

bool GradientPress(CZelkoraView& view, CPoint point)
{
    view.m_pressedHandle = FirstHandleAt(view.m_handleRects, {16, 14, 15}, point);
    if (view.m_pressedHandle != kNoHandle)
        return true;
    CDrawObject* object = view.GetDocument()->ObjectAtPoint(point, FALSE, TRUE);
    // A press off the active object ends the tool; another object found there becomes active
    // first, while a press on empty canvas does not change it here.
    if (object != view.m_activeObject) {
        if (object != nullptr)
            view.m_activeObject = object;
        view.EndTool();
    }
    return false;
}

void GradientDrag(CZelkoraView& view, CPoint point)
{
    view.GradientHandleDrag(point);
}

// The active object of a release that has one, else null.
CDrawObject* ReleasedObject(CZelkoraView& view, int handle)
{
    return ReleasedDocument(view, handle) != nullptr ? view.m_activeObject : nullptr;
}

CDrawObject* GradientRelease(CZelkoraView& view, int handle)
{
    CDrawObject* object = ReleasedObject(view, handle);
    if (object == nullptr || handle < 14 || handle > 16)
        return nullptr;
    object->RenderStub(0, nullptr, 0);
    return object;
}

// The active object and the point as fractions of its outer box; null for
// none or an empty box.
CDrawObject* DraggedObject(CZelkoraView& view, CPoint point, double& fx, double& fy)
{
    CDrawObject* object = view.m_activeObject;
    return object != nullptr && OuterFractions(object, point, fx, fy) ? object : nullptr;
}

bool PerspectivePress(CZelkoraView& view, CPoint point)
{
    view.m_pressedHandle = FirstHandleAt(view.m_handleRects, {1, 2, 3, 4}, point);
    CDrawObject* object = view.m_activeObject;
    if (view.m_pressedHandle == kNoHandle || object == nullptr)
        return false;
    // Kept so that PerspectiveRelease can put the shape back if the dragged corners prove invalid.
    std::copy(std::begin(object->TransformCorners), std::end(object->TransformCorners), view.m_savedCorners);
    return true;
}

void PerspectiveDrag(CZelkoraView& view, CPoint point)
{
    double fx = 0, fy = 0;
    CDrawObject* object = DraggedObject(view, point, fx, fy);
    if (object == nullptr || view.m_pressedHandle > 4)
        return;
    CClientDC dc(&view);
    view.OnPrepareDC(&dc);
    view.DrawPerspectiveHandles(&dc);
    // The array holds four x fractions, then four y: handle 2 writes entries 1 and 5. Handle
    // numbers start at 1 here, because EffectToolMouseMove does not call a drag without a pressed
    // handle.
    object->TransformCorners[view.m_pressedHandle - 1] = static_cast<float>(fx);
    object->TransformCorners[view.m_pressedHandle + 3] = static_cast<float>(fy);
    view.DrawPerspectiveHandles(&dc);
    view.m_dragAnchor = point;
}

CDrawObject* PerspectiveRelease(CZelkoraView& view, int handle)
{
    CDrawObject* object = ReleasedObject(view, handle);
    if (object == nullptr)
        return nullptr;
    const CRect outer = object->GetOuterRect();
    const float* c = object->TransformCorners;
    CPerspectiveTrans mapping;
    const bool valid =
        outer.Width() > 0 && outer.Height() > 0 &&
        mapping.ValidateCorners(outer.Width(), outer.Height(), c[0], c[4], c[1], c[5], c[2], c[6], c[3], c[7]) != 0;
    // Invalid corners, or an empty box, bring back the corners saved at the press. The object is
    // returned either way, so the caller repaints it.
    if (valid)
        object->RenderStub(0, nullptr, 0);
    else
        std::copy(std::begin(view.m_savedCorners), std::end(view.m_savedCorners), object->TransformCorners);
    // The corners of the full box in the order top left, top right, bottom left, bottom right, as
    // x values 0, 1, 0, 1 and y values 0, 0, 1, 1.
    const float unit[8] = {0, 1, 0, 1, 0, 0, 1, 1};
    std::copy(std::begin(unit), std::end(unit), view.m_savedCorners);
    return object;
}

// Crop and squeeze move one edge of their window with each of handles 1 to 4.
void MoveEdge(double edges[4], int handle, double fx, double fy)
{
    // Odd handles set left or right from fx, even ones top or bottom from fy: handle 3 writes the
    // right edge. Squeeze handles 5 and 6 pass through without effect.
    if (handle >= 1 && handle <= 4)
        edges[handle - 1] = handle % 2 == 1 ? fx : fy;
}

bool CropPress(CZelkoraView& view, CPoint point)
{
    view.m_pressedHandle = FirstHandleAt(view.m_handleRects, {1, 2, 3, 4}, point);
    return view.m_pressedHandle != kNoHandle;
}

void CropDrag(CZelkoraView& view, CPoint point)
{
    double fx = 0, fy = 0;
    CDrawObject* object = DraggedObject(view, point, fx, fy);
    if (object == nullptr)
        return;
    MoveEdge(object->CropRect, view.m_pressedHandle, fx, fy);
    view.m_hotHandle = kHandleMoving;
    // Reversed edges stay reversed until the release.
    ClampEdges(object->CropRect);
    view.m_dragAnchor = point;
    if (object->FastRender)
        object->RenderStub(0, nullptr, 1);
    view.InvalidateLogicalRect(object->AddShadowExtent(object->GetUpdateRect()));
}

// Crop and squeeze: the window made whole again at the release.
CDrawObject* SettleWindow(CZelkoraView& view, int handle, double (CDrawObject::*window)[4])
{
    view.RefreshCursor();
    CDrawObject* object = ReleasedObject(view, handle);
    if (object == nullptr)
        return nullptr;
    // The member pointer lets crop and squeeze share these steps on CropRect and RevealRect. The
    // edges must be in range and in order before the render reads them.
    ClampEdges(object->*window);
    SwapReversedEdges(object->*window);
    object->RenderStub(0, nullptr, 0);
    return object;
}

CDrawObject* CropRelease(CZelkoraView& view, int handle)
{
    return SettleWindow(view, handle, &CDrawObject::CropRect);
}

bool SqueezePress(CZelkoraView& view, CPoint point)
{
    view.m_pressedHandle = FirstHandleAt(view.m_handleRects, {1, 2, 3, 4, 6, 5}, point);
    if (view.m_pressedHandle == kNoHandle)
        return false;
    CDrawObject* object = view.m_activeObject;
    if (view.m_pressedHandle == 6 && object != nullptr) {
        const RECT& track = view.m_handleRects[5];
        // A click alone already sets the softness. 40 units from the track's left give 40 / 100 *
        // 0.5 = 0.2; the limits 0.02 and 0.48 are reached at 4 and 96 units.
        object->RevealSoftness = std::clamp((point.x - track.left) / 100.0 * 0.5, 0.02, 0.48);
        CRect area = object->AddShadowExtent(object->GetUpdateRect());
        area.UnionRect(&area, &track);
        view.InvalidateLogicalRect(area);
    }
    return true;
}

void SqueezeDrag(CZelkoraView& view, CPoint point)
{
    double fx = 0, fy = 0;
    CDrawObject* object = DraggedObject(view, point, fx, fy);
    if (object == nullptr)
        return;
    double* window = object->RevealRect;
    MoveEdge(window, view.m_pressedHandle, fx, fy);
    if (view.m_pressedHandle == 5) {
        // MoveEdge has ignored handle 5, so both axes still hold the old window, which now slides
        // under the pointer at its old size.
        CentreWindowAt(window[0], window[2], fx);
        CentreWindowAt(window[1], window[3], fy);
    } else if (view.m_pressedHandle == 6) {
        object->RevealSoftness = std::clamp((point.x - view.m_handleRects[5].left) / 100.0 * 0.5, 0.02, 0.48);
    }
    SwapReversedEdges(window);
    ClampEdges(window);
    view.m_dragAnchor = point;
    if (object->FastRender)
        object->RenderStub(0, nullptr, 1);
    CRect area = object->AddShadowExtent(object->GetUpdateRect());
    area.UnionRect(&area, &view.m_handleRects[5]);
    view.InvalidateLogicalRect(area);
}

CDrawObject* SqueezeRelease(CZelkoraView& view, int handle)
{
    CDrawObject* object = SettleWindow(view, handle, &CDrawObject::RevealRect);
    // Recorded before the checkpoint, so that undo holds the keyframe too.
    if (object != nullptr)
        view.RecordSelectionKeyframes(5, 0);
    return object;
}

} // namespace

// Each set gives press, drag and release, reached through CToolTable by the EffectTool handlers
// below. A press that returns true starts the capture; a release that returns an object asks for
// the common finish, and null skips it.
const EffectToolHooks kLightsTool{LightsPress, LightsDrag, LightsRelease};
const EffectToolHooks kGradientTool{GradientPress, GradientDrag, GradientRelease};
const EffectToolHooks kPerspectiveTool{PerspectivePress, PerspectiveDrag, PerspectiveRelease};
const EffectToolHooks kCropObjectTool{CropPress, CropDrag, CropRelease};
const EffectToolHooks kSqueezeTool{SqueezePress, SqueezeDrag, SqueezeRelease};

// ------------------------------------------------------------ shared steps

void CZelkoraView::EffectToolButtonDown(UINT, CPoint point)
{
    const EffectToolHooks* tool = CToolTable::Get(m_toolMode).effect;
    if (GetDocument() == nullptr || tool == nullptr || !tool->press(*this, point))
        return;
    BeginToolCapture();
    m_dragAnchor = point;
}

void CZelkoraView::EffectToolMouseMove(UINT, CPoint point, CPoint)
{
    const EffectToolHooks* tool = CToolTable::Get(m_toolMode).effect;
    if (!m_captured || m_pressedHandle == kNoHandle || tool == nullptr)
        return;
    tool->drag(*this, point);
}

void CZelkoraView::EffectToolButtonUp(UINT, CPoint)
{
    if (!m_captured)
        return;
    // The capture is released before the hook runs, so the null return below cannot leave it held.
    EndToolCapture();
    const EffectToolHooks* tool = CToolTable::Get(m_toolMode).effect;
    CDrawObject* object = tool != nullptr ? tool->release(*this, m_pressedHandle) : nullptr;
    if (object == nullptr)
        return;
    // Saved after the hook has settled the object and, for squeeze, recorded its keyframe, so the
    // checkpoint holds the finished state.
    SaveStandardCheckpoint();
    CZelkoraDoc* document = GetDocument();
    if (!document->PackageEditor)
        document->RefreshXRayObjects();
    CRect area = object->AddShadowExtent(object->GetUpdateRect());
    area.UnionRect(&area, &m_invalidAccum);
    area.UnionRect(&area, &m_prevBounds);
    InvalidateLogicalRect(area);
}

// ------------------------------------------------------------ right button

void CZelkoraView::EffectToolRButtonDown(UINT, CPoint)
{
    const CDrawObject* object = GetLightsObject();
    if (object == nullptr)
        return;
    // Steps through the lights in a ring: with three lights, index 2 goes back to 0. An object
    // without lights also gets 0.
    int next = m_lightIndex + 1;
    if (next >= object->GetLightCount())
        next = 0;
    EnterLightsMode(next);
}
