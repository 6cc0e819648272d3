// Path utilities: opening and breaking paths, bending a path along another,
// and the crossed box that stands in for a bitmap in vector output.
#include "objects/CDrawObject.h"

// The border is set again once the path is open, and the box is refitted last, so it follows both
// changes.
void CDrawObject::OpenPath()
{
    if (Type == OBJ_BEZIER) {
        Outline.OpenPath();
        SetBorderKeepingBox(GetOutlineMargin());
        RefitBoxToEdit();
    } else if (Type == OBJ_POLYNOME) {
        Path.SetStrokeOnly();
        SetBorderKeepingBox(GetOutlineMargin());
        RefitBoxToPath();
        SizeToBox();
    }
}

// Only a plain path is broken at the node; a Bezier object is converted instead. The update
// rectangle is returned in every case.
CRect CDrawObject::BreakAtNode(int node)
{
    if (Type == OBJ_BEZIER) {
        ConvertBezierToPolynome(FALSE);
    } else if (Type == OBJ_POLYNOME && !IsTextPath()) {
        Path.BreakAtNode(node);
        RefitBoxToPath();
        SizeToBox();
    }
    return GetEditUpdateRect();
}

// The guide itself may be changed: its text is detached and a Bezier guide becomes a polynome.
void CDrawObject::FitToPath(CDrawObject* guide, int mode)
{
    if (guide == nullptr || Type != OBJ_POLYNOME || IsTextPath())
        return;
    if (guide->IsTextPath())
        guide->DetachText(FALSE);
    if (guide->Type == OBJ_BEZIER)
        guide->ConvertBezierToPolynome(FALSE);
    if (guide->Type != OBJ_POLYNOME)
        return;
    // Taken before the refit, which changes Box. A guide at 300 and a box at 100 give a shift of
    // 200.
    const double dx = guide->Box.m_left - Box.m_left;
    const double dy = guide->Box.m_top - Box.m_top;
    Path.FitAlongPath(guide->Path, guide->Box.m_widthInt, guide->Box.m_heightInt, Box.m_widthInt + Box.m_border2,
                      Box.m_heightInt + Box.m_border2, mode, 0, 0.0);
    RefitBoxToPath();
    Box.Offset(dx, dy);
    SizeToBox();
}

void CDrawObject::MakeBitmapPlaceholder()
{
    // The bitmap is dropped for good, so the object cannot be turned back from here.
    Image.MakeEmpty();
    BitmapWidth = 0;
    BitmapHeight = 0;
    Type = OBJ_POLYNOME;
    SubType = OBJ_PLAIN;
    OutlineWidth = 1;
    OpenLineSize = 2;
    FillColor = RGB(0, 0, 0);
    Path.RemoveAll();
    Path.SetStrokeOnly();
    Path.SetStrokeWidth(2);
    // The box with both diagonals.
    static const struct
    {
        double x, y;
        int type;
    } kPoints[] = {
        {0, 0, 6}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}, {0, 0, 2}, {1000, 1000, 2}, {1000, 0, 6}, {0, 1000, 2},
    };
    // The first five points go round the square, the sixth crosses one diagonal and the last two
    // give the other.
    for (const auto& p : kPoints)
        Path.AddItem(p.x, p.y, p.type);
    RefitBoxToPath();
}
