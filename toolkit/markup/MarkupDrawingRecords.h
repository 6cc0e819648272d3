#pragma once
#include <windows.h>

class CXTPMarkupBrush;
class CXTPMarkupDoubleCollection;

// The plain records the drawing operations take.

// One point of a path.
struct MARKUP_POINTF
{
    float x;
    float y;
};

// An outline: no outline unless the thickness is positive and there is a
// brush. Dashes, caps and joins only matter to GDI+.
struct MARKUP_STROKE
{
    int nStrokeThickness = 0;
    CXTPMarkupBrush* pStrokeBrush = nullptr;
    CXTPMarkupDoubleCollection* pStrokeDashArray = nullptr;
    int nStrokeStartCap = 0;
    int nStrokeEndCap = 0;
    int nStrokeLineJoin = 0;
};

// Two radii per corner, clockwise from the top-left corner's vertical one:
// top-left vertical, top-left horizontal, top-right horizontal, top-right
// vertical, bottom-right vertical, bottom-right horizontal, bottom-left
// horizontal, bottom-left vertical.
struct MARKUP_CORNER_RADII
{
    double dRadii[8] = {};
};
