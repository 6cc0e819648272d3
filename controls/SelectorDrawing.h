#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"

class CDC;
class CISImageEx;

// Small pixel drawings of the thumbnail selector.

// Each channel times k, truncated (0.9 gives a darker face).
COLORREF ScaleColor(COLORREF clr, double k);
// Each channel times 1 + amount, capped at 255.
COLORREF LightenColor(COLORREF clr, double amount);
// A disc of a diameter centred on a point, pixel by pixel.
void DrawDisc(CDC* pDC, CPoint centre, int nDiameter, COLORREF clr);
// Darkens a band of depth d along the right and bottom edges, from 40 %
// brightness at the edge to none.
void DrawShadow(CDC* pDC, const CRect& rect, int nDepth);
// A 5-pixel-wide triangle of rows 5, 3 and 1 centred in the rectangle.
void DrawArrowDown(CDC* pDC, const CRect& rect, COLORREF clr);
void DrawArrowUp(CDC* pDC, const CRect& rect, COLORREF clr);
// A callout box with a tail: 0 down, 1 up, 2 left, 3 right.
void DrawCallout(CDC* pDC, const CRect& rect, int nTail);
// The image with every pixel in bluish grey.
void DrawGreyedImage(CDC* pDC, const CISImageEx& image, CPoint point);
// The image mixed with a colour by an amount.
void DrawTintedImage(CDC* pDC, const CISImageEx& image, CPoint point, COLORREF clr, int nAmount);
