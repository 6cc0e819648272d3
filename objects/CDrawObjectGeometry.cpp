#include "objects/CDrawObject.h"

#include <algorithm>

int CDrawObject::GetOutlineMarginFor(bool withLiquify) const
{
    if (Type == OBJ_BITMAPC)
        return 0;
    int margin = RenderScale * (IsClosedShape() ? 2 : 12);
    if (withLiquify)
        margin += Box.m_widthInt / 5;
    return margin;
}

int CDrawObject::GetOutlineMargin() const
{
    return GetOutlineMarginFor(LiquifyMap != nullptr);
}

void CDrawObject::SetBorderKeepingBox(int border)
{
    Box.SetCorners(Box.m_left, Box.m_top, Box.m_right, Box.m_bottom, border);
}

void CDrawObject::SetSize(int width, int height)
{
    int margin = GetOutlineMargin();
    const bool liquify = LiquifyMap != nullptr;
    int border = Box.m_border;
    if (liquify && Type != OBJ_BITMAPC) {
        // The margin follows the new width: predict it before sizing.
        border = (width - 2 * margin) / 5 + (IsClosedShape() ? 2 : 12);
        margin = border;
    }
    const int minimum = 2 * margin + (liquify ? 8 : 0);
    width = std::max(width, minimum);
    height = std::max(height, minimum);
    if (width < 1 || height < 1)
        return;
    Box.SetCorners(Box.m_left, Box.m_top, Box.m_left + (width - 2 * border), Box.m_top + (height - 2 * border),
                   border);
    WorkImage.Create(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
    if (liquify)
        SetBorderKeepingBox(GetOutlineMargin());
    Render(0, nullptr, 0);
}

int CDrawObject::GetTextLineCount() const
{
    int lines = 1;
    for (int i = 0; i < Text.GetLength(); ++i)
        if (Text[i] == L'\n')
            ++lines;
    return lines;
}

double CDrawObject::GetTextLineHeight() const
{
    return static_cast<double>(Box.m_heightInt + Box.m_border2) / GetTextLineCount();
}

void CDrawObject::ShowSubpicture(int look)
{
    if (look == ButtonShown || ButtonSingle)
        return;
    const CDrawObject* source = nullptr;
    switch (look) {
    case 0:
        source = SubPicture3;
        break;
    case 1:
        source = ButtonState1 ? SubPicture1 : nullptr;
        break;
    case 2:
        source = ButtonState2 ? SubPicture2 : nullptr;
        break;
    default:
        break;
    }
    if (source == nullptr)
        return;
    CopyFrom(*source);
    ButtonShown = look;
    SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
}
