#pragma once
#include <string>
#include <vector>

// The shapes of an SVG drawing as the path importer reads them: one shape per
// drawing element, its outlines flattened to cubic Beziers in pixels (a start
// point followed by three points per segment) with every transform applied.
// A text element is a shape of its own, with no outlines, drawn in its fill.
// Colours carry red in the low byte and alpha in the high byte.
class CSVGImage
{
public:
    enum PaintKind { PaintNone, PaintColor, PaintLinearGradient, PaintRadialGradient };

    struct Gradient
    {
        // Maps the drawing onto the gradient's own space, where a linear
        // gradient runs along y from its vector's start at 0 to its end at
        // 1, and a radial one out from the origin to the unit circle.
        float transform[6] = {1, 0, 0, 1, 0, 0};
        std::vector<unsigned int> stops;
        // Where each stop lies in that space, 0 to 1, never decreasing.
        std::vector<float> offsets;
    };

    struct Paint
    {
        PaintKind kind = PaintNone;
        unsigned int color = 0;
        Gradient gradient;
    };

    struct Path
    {
        std::vector<float> points; // x, y pairs
        bool closed = false;
    };

    enum Anchor { AnchorStart, AnchorMiddle, AnchorEnd };
    enum Cap { CapButt, CapRound, CapSquare };

    struct Text
    {
        std::string characters; // UTF-8, white space collapsed
        // The anchor on the baseline, in pixels, every transform applied.
        float x = 0;
        float y = 0;
        // The em height in pixels, the transform's scale applied.
        float size = 16;
        std::string family;
        bool bold = false;
        bool italic = false;
        Anchor anchor = AnchorStart;
        // Degrees clockwise about the anchor, as the transform turns the text.
        float angle = 0;
    };

    struct Shape
    {
        Paint fill;
        // PaintNone: no outline drawn.
        Paint stroke;
        // The outline's width in pixels, the shape's transform applied.
        float strokeWidth = 1.0f;
        // How open outlines end.
        Cap cap = CapButt;
        float opacity = 1.0f;
        std::vector<Path> paths;
        Text text;
    };

    float width = 0;
    float height = 0;
    std::vector<Shape> shapes;
};
