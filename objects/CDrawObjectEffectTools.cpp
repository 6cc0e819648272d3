// Light edits of the canvas's lights tool.
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>

BOOL CDrawObject::IsLightPlaced(int light) const
{
    const CLightItem* item = light >= 0 && light < Lights.GetLightCount() ? Lights.GetLight(light) : nullptr;
    if (item == nullptr)
        return FALSE;
    // Rounded: the fraction of 5000 units need not come back as exactly 5000.
    return std::lround(item->m_aimX * (Box.m_widthInt + Box.m_border2)) < 5000;
}

void CDrawObject::MoveLight(int light, int dx, int dy)
{
    CLightItem* item = light >= 0 && light < Lights.GetLightCount() ? Lights.GetLight(light) : nullptr;
    if (item == nullptr)
        return;
    const int W = std::max(Box.m_widthInt + Box.m_border2, 1);
    const int H = std::max(Box.m_heightInt + Box.m_border2, 1);
    item->m_aimX = (std::lround(item->m_aimX * W) + dx) / static_cast<double>(W);
    item->m_aimY = (std::lround(item->m_aimY * H) + dy) / static_cast<double>(H);
}
