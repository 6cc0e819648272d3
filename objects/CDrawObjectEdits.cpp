// Node, skew and light edits that the canvas makes with the mouse. They
// work in pixels of the outer box and leave undo and repaint to the canvas.
#include "objects/CDrawObject.h"

#include <algorithm>

namespace {

bool IsLensKind(int dropType)
{
    return dropType >= EFF_MAGNIF && dropType <= EFF_DEFOCUS;
}

} // namespace

CRect CDrawObject::GetEditUpdateRect() const
{
    CRect rect = GetOuterRect();
    rect.InflateRect(3 * RenderScale, 3 * RenderScale);
    return rect;
}

// The edited outline, path or envelope measured in the box the edit was made
// in: its true bounds renormalise it, the box follows them and the object
// renders. Nodes of outlines and plain paths are hit, drawn and dragged in the
// inner box; envelopes, and every shear, work in the outer box.
void CDrawObject::RefitBoxToEdit(bool outerBox)
{
    const bool outer = outerBox || Type == OBJ_BITMAPC || IsTextPath();
    const int border2 = outer ? Box.m_border2 : 0;
    const int W = Box.m_widthInt + border2;
    const int H = Box.m_heightInt + border2;
    double left = 0, top = 0, width = W, height = H;
    if (Type == OBJ_BEZIER)
        Outline.FitToBounds(left, top, width, height);
    else if (Type == OBJ_BITMAPC || IsTextPath())
        Path.FitEnvelopeToBounds(left, top, width, height);
    else if (Type == OBJ_POLYNOME)
        Path.FitToBounds(left, top, width, height);
    else
        return;
    Box.Offset(left, top);
    Box.Grow(width - W, height - H);
    SizeToBox();
}

CRect CDrawObject::SetNodeSharp(int node, int sharp)
{
    if (Type == OBJ_BEZIER) {
        Outline.SetNodeSharp(node, sharp);
        RefitBoxToEdit();
    } else if (Type == OBJ_POLYNOME && !IsTextPath()) {
        Path.SetNodeSharp(node, sharp);
        RefitBoxToEdit();
    }
    return GetEditUpdateRect();
}

void CDrawObject::SkewByHandles(int topShift, int rightShift, int bottomShift, int leftShift)
{
    // Lenses and packages keep their shape.
    if (IsPackage() || IsLensKind(DropType))
        return;
    const int W = Box.m_widthInt + Box.m_border2;
    const int H = Box.m_heightInt + Box.m_border2;
    if (Type == OBJ_BEZIER)
        Outline.Skew(topShift, rightShift, bottomShift, leftShift, W, H);
    else if (Type == OBJ_BITMAPC || IsTextPath())
        Path.SkewEnvelope(topShift, rightShift, bottomShift, leftShift, W, H);
    else if (Type == OBJ_POLYNOME)
        Path.Skew(topShift, rightShift, bottomShift, leftShift, W, H);
    else
        return;
    RefitBoxToEdit(true);
}

CRect CDrawObject::FinishNodeEdit()
{
    int changed = 0;
    if (Type == OBJ_BEZIER)
        changed = Outline.TakeGeometryChanged();
    else if (Type == OBJ_POLYNOME || Type == OBJ_BITMAPC)
        changed = Path.TakeGeometryChanged();
    if (changed)
        RefitBoxToEdit();
    return GetEditUpdateRect();
}

CLightItem* CDrawObject::SetLightPoint(int light, int x, int y)
{
    CLightItem* item = Lights.GetLight(light);
    if (item == nullptr)
        return nullptr;
    const int W = std::max(Box.m_widthInt + Box.m_border2, 1);
    const int H = std::max(Box.m_heightInt + Box.m_border2, 1);
    item->m_aimX = static_cast<double>(x) / W;
    item->m_aimY = static_cast<double>(y) / H;
    return item;
}

void CDrawObject::SetLightValue(int light, const CString& key, double value)
{
    CLightItem* item = Lights.GetLight(light);
    if (item == nullptr)
        return;
    CString name(key);
    name.MakeUpper();
    if (name == L"DIST") {
        const int W = std::max(Box.m_widthInt + Box.m_border2, 1);
        item->m_distance = std::max(value / W, 0.1);
    } else if (name == L"AZIM") {
        item->m_azimuth = value;
    } else if (name == L"ELEV") {
        item->m_elevation = value;
    } else if (name == L"CONE") {
        item->m_cone = value;
    } else if (name == L"FOCUS") {
        item->m_focus = value;
    }
}
