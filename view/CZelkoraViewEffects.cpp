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

namespace {

const double kTwoPi = 2 * 3.14159265358979323846;

// The first of the handles whose hit rectangle holds the point, else 0.
// Handles 1 to 8 are slots 0 to 7, handles 11 to 17 slots 8 to 14.
int FirstHandleAt(const RECT* rects, std::initializer_list<int> handles, CPoint point)
{
    for (int handle : handles) {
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
    fx = static_cast<double>(point.x - outer.left) / outer.Width();
    fy = static_cast<double>(point.y - outer.top) / outer.Height();
    return true;
}

} // namespace

// ------------------------------------------------------------ press

void CZelkoraView::EffectToolButtonDown(UINT, CPoint point)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    switch (m_toolMode) {
    case ToolMode::Lights: {
        m_pressedHandle = FirstHandleAt(m_handleRects, {1, 2, 3, 4, 5, 6}, point);
        if (m_pressedHandle != kNoHandle)
            break;
        CDrawObject* object = document->ObjectAtPoint(point, FALSE, TRUE);
        if (object == nullptr)
            return;
        if (object->GetLightCount() == 0) {
            if (m_bubble.IsCreated() && m_hWnd != nullptr) {
                CPoint screen = LogicalToDevicePoint(point);
                ClientToScreen(&screen);
                m_bubble.Show(screen, L"This object doesn't have Lights.");
            }
        } else if (m_multiSelection.Find(object) != nullptr) {
            if (m_hWnd != nullptr)
                Invalidate(TRUE);
        } else if (object != m_activeObject) {
            m_activeObject = object;
            EnterLightsMode(m_lightIndex);
        }
        return;
    }
    case ToolMode::Gradient: {
        m_pressedHandle = FirstHandleAt(m_handleRects, {16, 14, 15}, point);
        if (m_pressedHandle != kNoHandle)
            break;
        CDrawObject* object = document->ObjectAtPoint(point, FALSE, TRUE);
        if (object != m_activeObject) {
            if (object != nullptr)
                m_activeObject = object;
            EndTool();
        }
        return;
    }
    case ToolMode::Perspective:
        m_pressedHandle = FirstHandleAt(m_handleRects, {1, 2, 3, 4}, point);
        if (m_pressedHandle == kNoHandle || m_activeObject == nullptr)
            return;
        std::copy(std::begin(m_activeObject->TransformCorners), std::end(m_activeObject->TransformCorners),
                  m_savedCorners);
        break;
    case ToolMode::CropObject:
        m_pressedHandle = FirstHandleAt(m_handleRects, {1, 2, 3, 4}, point);
        if (m_pressedHandle == kNoHandle)
            return;
        break;
    case ToolMode::Squeeze: {
        m_pressedHandle = FirstHandleAt(m_handleRects, {1, 2, 3, 4, 6, 5}, point);
        if (m_pressedHandle == kNoHandle)
            return;
        CDrawObject* object = m_activeObject;
        if (m_pressedHandle == 6 && object != nullptr) {
            const RECT& track = m_handleRects[5];
            object->RevealSoftness = std::clamp((point.x - track.left) / 100.0 * 0.5, 0.02, 0.48);
            CRect area = object->AddShadowExtent(object->GetUpdateRect());
            area.UnionRect(&area, &track);
            InvalidateLogicalRect(area);
        }
        break;
    }
    default:
        return;
    }
    BeginToolCapture();
    m_dragAnchor = point;
}

// ------------------------------------------------------------ move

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
    DrawGradientHandles(&dc);
    const int dx = point.x - m_dragAnchor.x;
    const int dy = point.y - m_dragAnchor.y;
    double* g = object->TranspGeometry; // x1, x2, mid, y1, y2
    switch (m_pressedHandle) {
    case 14:
    case 15: {
        double& x = g[m_pressedHandle == kHandleExtra0 ? 0 : 1];
        double& y = g[m_pressedHandle == kHandleExtra0 ? 3 : 4];
        x = std::trunc(W * x + dx) / W;
        y = std::trunc(H * y + dy) / H;
        break;
    }
    default: {
        const double sx = g[0] * W + outer.left, sy = g[3] * H + outer.top;
        const double ex = g[1] * W + outer.left, ey = g[4] * H + outer.top;
        const double length = Distance(ex, ey, sx, sy);
        if (length != 0)
            g[2] = std::clamp(Distance(point.x, point.y, sx, sy) / length, 0.0, 1.0);
        break;
    }
    }
    DrawGradientHandles(&dc);
    m_dragAnchor = point;
}

void CZelkoraView::EffectToolMouseMove(UINT, CPoint point, CPoint)
{
    if (!m_captured || m_pressedHandle == kNoHandle)
        return;
    if (m_toolMode == ToolMode::Gradient) {
        GradientHandleDrag(point);
        return;
    }
    CDrawObject* object = m_toolMode == ToolMode::Lights ? GetLightsObject() : m_activeObject;
    if (object == nullptr)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);

    if (m_toolMode == ToolMode::Lights) {
        const int count = object->GetLightCount();
        if (count == 0 || m_lightIndex < 0)
            return;
        const int light = std::min(m_lightIndex, count - 1);
        DrawLightsHandles(&dc, object);
        const CRect outer = object->GetOuterRect();
        const CPoint p = object->GetLightPoint(light);
        const double lx = outer.left + p.x, ly = outer.top + p.y;
        const double toLight = Distance(point.x, point.y, lx, ly);
        const int dx = point.x - m_dragAnchor.x;
        const int dy = point.y - m_dragAnchor.y;
        const int type = static_cast<int>(object->GetLightValue(light, L"TYPE"));
        const double dist = object->GetLightValue(light, L"DIST");
        switch (m_pressedHandle) {
        case 1:
            if (object->IsLightPlaced(light))
                object->MoveLight(light, dx, dy);
            break;
        case 2:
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
                const double e = std::max((Distance(point.x, point.y, qx, qy) - 10) / 100, 0.01);
                object->SetLightValue(light, L"ELEV", 1 / e);
            } else {
                object->SetLightValue(light, L"ELEV", toLight / 50);
            }
            break;
        case 5: {
            double reach = toLight - 10;
            if (reach == 0)
                reach = 1;
            if (dist > 0)
                object->SetLightValue(light, L"CONE", std::clamp(reach / (dist / 1.8), 0.0, 1.5));
            break;
        }
        case 6: {
            const double spread = dist / 1.8 * object->GetLightValue(light, L"CONE") + 10;
            if (spread != 0)
                object->SetLightValue(light, L"FOCUS", std::clamp((toLight - 10) / spread, 0.0, 2.0));
            break;
        }
        default:
            break;
        }
        DrawLightsHandles(&dc, object);
        if (m_multiSelection.GetCount() > 1)
            for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;) {
                CDrawObject* other = m_multiSelection.GetNext(pos);
                if (other != object)
                    other->Lights.Copy(object->Lights);
            }
        m_dragAnchor = point;
        return;
    }

    double fx = 0, fy = 0;
    if (!OuterFractions(object, point, fx, fy))
        return;
    switch (m_toolMode) {
    case ToolMode::Perspective:
        if (m_pressedHandle > 4)
            return;
        DrawPerspectiveHandles(&dc);
        object->TransformCorners[m_pressedHandle - 1] = static_cast<float>(fx);
        object->TransformCorners[m_pressedHandle + 3] = static_cast<float>(fy);
        DrawPerspectiveHandles(&dc);
        m_dragAnchor = point;
        return;
    case ToolMode::CropObject: {
        double* crop = object->CropRect;
        switch (m_pressedHandle) {
        case 1:
            crop[0] = fx;
            break;
        case 2:
            crop[1] = fy;
            break;
        case 3:
            crop[2] = fx;
            break;
        case 4:
            crop[3] = fy;
            break;
        default:
            break;
        }
        m_hotHandle = kHandleMoving;
        // Reversed edges stay reversed until the release.
        ClampEdges(crop);
        m_dragAnchor = point;
        if (object->FastRender)
            object->RenderStub(0, nullptr, 1);
        InvalidateLogicalRect(object->AddShadowExtent(object->GetUpdateRect()));
        return;
    }
    case ToolMode::Squeeze: {
        double* window = object->RevealRect;
        switch (m_pressedHandle) {
        case 1:
            window[0] = fx;
            break;
        case 2:
            window[1] = fy;
            break;
        case 3:
            window[2] = fx;
            break;
        case 4:
            window[3] = fy;
            break;
        case 5:
            CentreWindowAt(window[0], window[2], fx);
            CentreWindowAt(window[1], window[3], fy);
            break;
        case 6:
            object->RevealSoftness = std::clamp((point.x - m_handleRects[5].left) / 100.0 * 0.5, 0.02, 0.48);
            break;
        default:
            break;
        }
        SwapReversedEdges(window);
        ClampEdges(window);
        m_dragAnchor = point;
        if (object->FastRender)
            object->RenderStub(0, nullptr, 1);
        CRect area = object->AddShadowExtent(object->GetUpdateRect());
        area.UnionRect(&area, &m_handleRects[5]);
        InvalidateLogicalRect(area);
        return;
    }
    default:
        return;
    }
}

// ------------------------------------------------------------ release

void CZelkoraView::EffectToolButtonUp(UINT, CPoint)
{
    if (!m_captured)
        return;
    EndToolCapture();
    if (m_toolMode == ToolMode::CropObject || m_toolMode == ToolMode::Squeeze)
        RefreshCursor();
    CZelkoraDoc* document = GetDocument();
    const int handle = m_pressedHandle;
    if (document == nullptr || handle == 0)
        return;

    // Several objects share one set of lights: each renders, no checkpoint.
    if (m_toolMode == ToolMode::Lights && m_activeObject == nullptr) {
        for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;)
            m_multiSelection.GetNext(pos)->RenderStub(0, nullptr, 0);
        if (!document->PackageEditor)
            document->RefreshXRayObjects();
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        return;
    }

    CDrawObject* object = m_activeObject;
    if (object == nullptr)
        return;
    switch (m_toolMode) {
    case ToolMode::Lights:
        object->RenderStub(0, nullptr, 0);
        break;
    case ToolMode::Gradient:
        if (handle < 14 || handle > 16)
            return;
        object->RenderStub(0, nullptr, 0);
        break;
    case ToolMode::Perspective: {
        const CRect outer = object->GetOuterRect();
        const float* c = object->TransformCorners;
        CPerspectiveTrans mapping;
        const bool valid =
            outer.Width() > 0 && outer.Height() > 0 &&
            mapping.ValidateCorners(outer.Width(), outer.Height(), c[0], c[4], c[1], c[5], c[2], c[6], c[3], c[7]) != 0;
        if (valid)
            object->RenderStub(0, nullptr, 0);
        else
            std::copy(std::begin(m_savedCorners), std::end(m_savedCorners), object->TransformCorners);
        const float unit[8] = {0, 1, 0, 1, 0, 0, 1, 1};
        std::copy(std::begin(unit), std::end(unit), m_savedCorners);
        break;
    }
    case ToolMode::CropObject:
        ClampEdges(object->CropRect);
        SwapReversedEdges(object->CropRect);
        object->RenderStub(0, nullptr, 0);
        break;
    case ToolMode::Squeeze:
        ClampEdges(object->RevealRect);
        SwapReversedEdges(object->RevealRect);
        object->RenderStub(0, nullptr, 0);
        // Recorded before the checkpoint, so that undo holds the keyframe too.
        RecordSelectionKeyframes(5, 0);
        break;
    default:
        return;
    }
    SaveStandardCheckpoint();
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
    int next = m_lightIndex + 1;
    if (next >= object->GetLightCount())
        next = 0;
    EnterLightsMode(next);
}
