// Node picking, inserting and handle pairing for the canvas node tools, and
// the 3-D ball's light turning. Positions are canvas points.
#include "objects/CDrawObject.h"

#include <cmath>

namespace {

bool UsesEnvelope(const CDrawObject& object)
{
    return object.IsTextPath() || (object.IsBitmap() && object.HasEnvelope());
}

} // namespace

int CDrawObject::NodeAtPoint(POINT point, BOOL ctrl) const
{
    const int controls = ctrl ? 1 : 0;
    int index = -1;
    if (Type == OBJ_BEZIER) {
        index = Outline.HitTestNode(point, Box.m_leftInt, Box.m_topInt, Box.m_widthInt, Box.m_heightInt, controls);
    } else if (UsesEnvelope(*this)) {
        const CRect outer = GetOuterRect();
        index = Path.HitTestEnvelope(point, outer.left, outer.top, outer.Width(), outer.Height(), controls);
    } else if (Type == OBJ_POLYNOME) {
        index = Path.HitTestNode(point, Box.m_leftInt, Box.m_topInt, Box.m_widthInt, Box.m_heightInt, controls);
    }
    return index >= 0 ? index : -1;
}

void CDrawObject::AlignPartnerHandle(int index)
{
    // Paths and envelopes have no paired handles of this kind.
    if (Type == OBJ_BEZIER)
        Outline.MirrorControl(index);
}

int CDrawObject::InsertNodeAt(POINT point, BOOL shift)
{
    int index = -1;
    if (Type == OBJ_BEZIER)
        index = Outline.InsertNode(point, Box.m_leftInt, Box.m_topInt, Box.m_widthInt, Box.m_heightInt);
    else if (Type == OBJ_POLYNOME && !IsTextPath())
        index = Path.AddNodeAtPoint(point, Box.m_leftInt, Box.m_topInt, Box.m_widthInt, Box.m_heightInt, shift ? 1 : 0);
    if (index < 0)
        return -1;
    // A detached figure may lie outside the old box; the box follows at once
    // so the new node sits where it was clicked.
    RefitBoxToEdit();
    return index;
}

void CDrawObject::TurnLightDirection(int dx, int dy)
{
    const double a = -dy / 20.0;
    const double b = dx / 20.0;
    const double x = LightVector[0], y = LightVector[1], z = LightVector[2];
    const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
    const double nx = x * cb + y * sa * sb + z * ca * sb;
    const double ny = y * ca - z * sa;
    const double nz = y * sa * cb - x * sb + z * ca * cb;
    const double length2 = nx * nx + ny * ny + nz * nz;
    if (!(length2 > 1e-6)) {
        LightVector[0] = 0;
        LightVector[1] = 0;
        LightVector[2] = 1;
        return;
    }
    const double length = std::sqrt(length2);
    LightVector[0] = nx / length;
    LightVector[1] = ny / length;
    LightVector[2] = nz / length;
}
