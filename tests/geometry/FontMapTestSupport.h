#pragma once
#include <windows.h>

#include "platform/classlib/classlib.h"
#include "resources/Resource.h"

// The centre of a cell of the open Character Map's glyph grid, in the
// dialog's client coordinates.
inline CPoint CellPoint(HWND dialog, int column, int row)
{
    RECT grid;
    ::GetWindowRect(::GetDlgItem(dialog, IDC_CHARMAP_GRID), &grid);
    POINT corner = {grid.left, grid.top};
    ::ScreenToClient(dialog, &corner);
    return CPoint(corner.x + 26 * column + 13, corner.y + 26 * row + 13);
}

inline void Click(HWND dialog, CPoint point)
{
    ::SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}
