#pragma once
#include "platform/classlib/classlib.h"

#include "geometry/CBezierItem.h"

class CPolynome;

// Turns the mouse positions of a freehand drag (canvas pixels) into a smooth
// path appended to the (empty) target path: simplified, fitted with cubic
// Beziers and normalised into 0..1000. Returns the stroke's bounds in canvas
// pixels, also written to bounds; an empty rectangle when nothing was made.
CRect FreehandToPath(CPolynome& path, CRect& bounds, const CBezierItemList* points, int closed);
