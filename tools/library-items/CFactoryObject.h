#pragma once
#include "platform/classlib/classlib.h"

#include <memory>
#include <vector>

class CDrawObject;

// New drawable objects for the factory files the project writes at build
// time, made with the built-in font, so that the files do not depend on the
// settings of the machine that builds them.
class CFactoryObject
{
public:
    struct Point
    {
        double x;
        double y;
    };

    enum Shape { Rectangle, RoundRect, Circle, Star };

    static std::unique_ptr<CDrawObject> Make();
    // A shape of the drawing tools filling the rectangle.
    static std::unique_ptr<CDrawObject> MakeShape(Shape shape, const CRect& rect, COLORREF fill);
    // The looks the factory items share: a drop shadow or glow (the
    // object's DropType kinds), a bevel, one light of the lights effect.
    static void SetShadow(CDrawObject& object, int type, int offset, int width, int intensity, COLORREF colour);
    static void SetBevel(CDrawObject& object, int type, int width, int intensity);
    static void AddLight(CDrawObject& object, int type, COLORREF colour, double azimuth);
    // A filled polygon path through the points (canvas units) in a box of
    // their bounds grown to whole units.
    static std::unique_ptr<CDrawObject> MakePolygon(const std::vector<Point>& points, COLORREF colour);
};
