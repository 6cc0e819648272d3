#pragma once
#include "fileio/CSVGImage.h"
#include "geometry/CPolynomeItem.h"

class CDrawObject;

// An object's gradient has two colours, a ramp along an angle or out from
// its middle, and its reach ("Color Fill"). This finds the two colours,
// angle and reach that come nearest, over the object's picture, to a
// drawing's gradient of any stops, placed and transformed as it is: the
// least squared difference over a grid of at most 32 x 32 of the picture's
// pixels inside the shape, over every eighth reach and then the reaches
// round the nearest.
class CGradientFit
{
public:
    // Sets the object's FillColor, BackColor, "Color Fill" and, for a linear
    // gradient, GradientAngle. `outline` is the shape in the drawing's
    // pixels; the object's box is already set.
    static void Follow(CDrawObject& object, const CSVGImage::Gradient& gradient, bool radial,
                       const CPolynomeItemList& outline);
    // The gradient's opacity averaged from its start to its end, 0 to 1.
    static double MeanOpacity(const CSVGImage::Gradient& gradient);
};
