/*
 * Answers questions about an object's geometry, lights and transparency without changing it, and
 * interpolates single channel values from pixel data. Positions are worked out from the inner box
 * or from the outer one, which includes the border: GetNodePoint places nodes in the inner box,
 * while envelope points, lights and transparency handles use the outer. A bad node or light index
 * gets a fallback value instead of an error, so a caller that must tell the two apart checks the
 * range first.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The pending rectangle includes the border, which is taken off on each side: x = 10, width 100
// and border 12 give 22 to 98.
CRect CDrawObject::GetBoxRect(bool pending) const
{
    if (pending && PendingRectSet) {
        const int b = Box.m_border;
        return CRect(PendingRect.x + b, PendingRect.y + b, PendingRect.x + PendingRect.width - b,
                     PendingRect.y + PendingRect.height - b);
    }
    return GetInnerRect();
}

// A bad index or another type yields the outer top left corner, which looks like a real node.
// Outline returns points relative to the box, so the corner is added here; Path receives it as
// arguments.
CPoint CDrawObject::GetNodePoint(int n) const
{
    if (Type == OBJ_BEZIER && n >= 0 && n < Outline.GetCount()) {
        const CPoint p = Outline.GetNodePoint(n, Box.m_widthInt, Box.m_heightInt);
        return CPoint(Box.m_leftInt + p.x, Box.m_topInt + p.y);
    }
    if (Type == OBJ_POLYNOME && n >= 0 && n < Path.GetCount())
        return Path.GetNodePoint(n, Box.m_leftInt, Box.m_topInt, Box.m_widthInt, Box.m_heightInt);
    return GetOuterRect().TopLeft();
}

// Hits within a square, limits included: tolerance 4 covers 9 x 9 pixels. The first match wins
// where points overlap. For a text path or an enveloped bitmap the eight envelope points are
// tested instead of the nodes.
int CDrawObject::HitNode(POINT point, int tolerance) const
{
    auto within = [&point, tolerance](const CPoint& p) {
        return std::abs(p.x - point.x) <= tolerance && std::abs(p.y - point.y) <= tolerance;
    };
    const CRect outer = GetOuterRect();
    if (IsTextPath() || (Type == OBJ_BITMAPC && Path.m_hasEnvelope)) {
        for (int k = 0; k < 8; ++k) {
            const CPoint p(outer.left + static_cast<int>(outer.Width() * Path.m_envelope[k].x),
                           outer.top + static_cast<int>(outer.Height() * Path.m_envelope[k].y));
            if (within(p))
                return k;
        }
        return -1;
    }
    const int count = Type == OBJ_BEZIER ? Outline.GetCount() : (Type == OBJ_POLYNOME ? Path.GetCount() : 0);
    for (int i = 0; i < count; ++i)
        if (within(GetNodePoint(i)))
            return i;
    return -1;
}

CPoint CDrawObject::GetOuterCenter() const
{
    const int b = Box.m_border;
    return CPoint((Box.m_widthInt + 2 * b) / 2 + Box.m_leftInt - b, (Box.m_heightInt + 2 * b) / 2 + Box.m_topInt - b);
}

CRect CDrawObject::GetBoundsRect() const
{
    const CRect outer = GetOuterRect();
    if (Type == OBJ_BEZIER && Outline.GetCount() > 0)
        return Outline.GetCurveBounds(outer.left, outer.top, outer.Width(), outer.Height());
    if (Type == OBJ_POLYNOME && Path.GetCount() > 0)
        return Path.GetDeviceBounds(outer.left, outer.top, outer.Width(), outer.Height());
    return outer;
}

// Relative to the outer box, not the canvas: an aim of 0.5 across 200 pixels gives 100. The point
// (5000, 5000) stands for a light that does not exist.
CPoint CDrawObject::GetLightPoint(int n) const
{
    const CLightItem* light = n >= 0 && n < Lights.GetLightCount() ? Lights.GetLight(n) : nullptr;
    if (light == nullptr)
        return CPoint(5000, 5000);
    return CPoint(static_cast<int>(light->m_aimX * (Box.m_widthInt + Box.m_border2)),
                  static_cast<int>(light->m_aimY * (Box.m_heightInt + Box.m_border2)));
}

// Keys match in any case. The distance is kept as a fraction of the outer width and returned in
// pixels. An unknown key or light also gives 0.
double CDrawObject::GetLightValue(int n, const CString& key) const
{
    const CLightItem* light = n >= 0 && n < Lights.GetLightCount() ? Lights.GetLight(n) : nullptr;
    if (light == nullptr)
        return 0.0;
    CString name(key);
    name.MakeUpper();
    if (name == L"DIST")
        return light->m_distance * (Box.m_widthInt + Box.m_border2);
    if (name == L"AZIM")
        return light->m_azimuth;
    if (name == L"ELEV")
        return light->m_elevation;
    if (name == L"TYPE")
        return light->m_type;
    if (name == L"CONE")
        return light->m_cone;
    if (name == L"FOCUS")
        return light->m_focus;
    return 0.0;
}

// With w = 200, x0 = 30, x1 = 0.25, x2 = 0.75 and mid = 0.5, the start, end and middle lie at x =
// 80, 180 and 130, each centred in an 8 pixel square. A null pointer skips that handle.
void CDrawObject::GetTransparencyHandles(RECT* start, RECT* end, RECT* middle) const
{
    RECT* handles[3] = {start, end, middle};
    // Cleared first, so another pattern leaves the handles empty rather than stale.
    for (RECT* handle : handles)
        if (handle != nullptr)
            ::SetRectEmpty(handle);
    if (TranspType != L"Linear.tmb" && TranspType != L"Radial.tmb" && TranspType != L"Bilinear.tmb")
        return;
    const double w = Box.m_widthInt + Box.m_border2;
    const double h = Box.m_heightInt + Box.m_border2;
    const int x0 = Box.m_leftInt - Box.m_border;
    const int y0 = Box.m_topInt - Box.m_border;
    const double x1 = TranspGeometry[0], x2 = TranspGeometry[1], mid = TranspGeometry[2];
    const double y1 = TranspGeometry[3], y2 = TranspGeometry[4];
    const CPoint s(static_cast<int>(w * x1 + x0), static_cast<int>(h * y1 + y0));
    const CPoint e(static_cast<int>(w * x2 + x0), static_cast<int>(h * y2 + y0));
    const CPoint m(s.x + static_cast<int>((e.x - s.x) * mid), s.y + static_cast<int>((e.y - s.y) * mid));
    const CPoint points[3] = {s, e, m};
    for (int i = 0; i < 3; ++i)
        if (handles[i] != nullptr)
            ::SetRect(handles[i], points[i].x - 4, points[i].y - 4, points[i].x + 4, points[i].y + 4);
}

BYTE* CDrawObject::GetBitmapBits() const
{
    return BitmapWidth > 0 && !Image.IsEmpty() ? Image.GetBits() : nullptr;
}

int CDrawObject::GetOutlineNodeCount() const
{
    return Outline.GetNodeCount();
}

// Package data alone is enough. Failing that, a bitmap object paints unless switched off, the
// others only if switched on.
BOOL CDrawObject::HasPaintableLayer() const
{
    if (PackageLength > 0)
        return TRUE;
    return Type == OBJ_BITMAPC ? BitmapPaintOff == 0 : PaintLayerOn != 0;
}

// ---------------------------------------------------------------- sampling

BYTE CDrawObject::SampleCubic(const BYTE* data, int stride, double x, double y, const int* columns, const int* rows,
                              int channel)
{
    // Cubic convolution weights for the samples at floor - 1 .. floor + 2.
    auto weights = [](double f, double* w) {
        // The weights sum to 1: f = 0 gives 0, 1, 0, 0 and f = 0.5 gives -0.125, 0.625, 0.625,
        // -0.125.
        w[0] = -(1 - f) * (1 - f) * f;
        w[1] = 1 - 2 * f * f + f * f * f;
        w[2] = (1 + f - f * f) * f;
        w[3] = -f * f * (1 - f);
    };
    double wx[4];
    double wy[4];
    weights(x - std::floor(x), wx);
    weights(y - std::floor(y), wy);
    double sum = 0;
    for (int r = 0; r < 4; ++r) {
        // rows holds row numbers but columns holds byte offsets, which is why only the row is
        // multiplied. The caller's two tables decide what is read near an edge.
        const BYTE* row = data + static_cast<ptrdiff_t>(rows[r]) * stride + channel;
        double line = 0;
        for (int c = 0; c < 4; ++c)
            line += wx[c] * row[columns[c]];
        sum += wy[r] * line;
    }
    // The negative outer weights can carry the sum below 0 or above 255, and a plain cast would
    // not saturate.
    return static_cast<BYTE>(std::clamp(sum + 0.5, 0.0, 255.0));
}
