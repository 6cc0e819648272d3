#pragma once
#include "fileio/CSVGImage.h"
#include "geometry/CPolynomeItem.h"

class CDrawObject;

// An object's gradient has two colours, a ramp along an angle or out from
// its middle, and its reach ("Color Fill"). This finds the two colours,
// angle and reach that come nearest, over the object's picture, to a
// drawing's gradient of any stops, placed and transformed as it is: the
// least squared difference over a grid of at most 32 x 32 of the picture's
// pixels inside the shape, each counted by the square of how much the
// drawing shows there, over every eighth reach and then the reaches round
// the nearest. The samples are gathered by where they lie on the ramp, so a
// reach costs a step for each place on it, not for each sample.
class CGradientFit
{
public:
    // Sets the object's FillColor, BackColor, "Color Fill" and, for a linear
    // gradient, GradientAngle. `outline` is the shape in the drawing's
    // pixels; the object's box is already set.
    static void Follow(CDrawObject& object, const CSVGImage::Gradient& gradient, bool radial,
                       const CPolynomeItemList& outline);
    // For an object whose transparency already runs along the gradient
    // (linear or radial, from the more opaque end stop to the other), the
    // curve of that run (its "mid") and, radial, its reach, that come nearest
    // to the opacity the drawing's stops give over the shape: stops between
    // the ends fade it sooner or later than a straight run.
    static void FollowFade(CDrawObject& object, const CSVGImage::Gradient& gradient, bool radial,
                           const CPolynomeItemList& outline);
    // The gradient's opacity averaged from its start to its end, 0 to 1.
    static double MeanOpacity(const CSVGImage::Gradient& gradient);
};
