#pragma once
#include <windows.h>

class CDC;

// The two-colour gradient of the program's controls. BlendColor mixes per
// channel B * (1 - t) + A * t (truncated, 255 at most), so t = 1 gives A.
COLORREF BlendColor(COLORREF clrA, COLORREF clrB, float t);

// Fills the part of the rectangle inside the clip box one line at a time,
// from A at the top (left) edge toward B at the bottom (right) edge. Each line
// takes the colour of its position in the whole rectangle, so a partial
// repaint matches a full one.
void FillGradient(CDC* pDC, const RECT& rect, COLORREF clrA, COLORREF clrB, BOOL bVertical = TRUE);
