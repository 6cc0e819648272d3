#include "tools/library-items/CFactoryObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "objects/CDrawObject.h"

std::unique_ptr<CDrawObject> CFactoryObject::Make()
{
    auto object = std::make_unique<CDrawObject>();
    std::memset(&object->Font, 0, sizeof(object->Font));
    object->Font.lfHeight = 20;
    object->Font.lfWeight = 400;
    object->Font.lfPitchAndFamily = 32;
    wcscpy(object->Font.lfFaceName, L"Arial");
    return object;
}

std::unique_ptr<CDrawObject> CFactoryObject::MakeShape(Shape shape, const CRect& rect, COLORREF fill)
{
    auto object = Make();
    object->FillColor = fill;
    switch (shape) {
    case Rectangle:
        object->MakeRectangle(rect);
        break;
    case RoundRect:
        object->MakeRoundRect(rect, 200);
        break;
    case Circle:
        object->MakeCircle(rect);
        break;
    case Star:
        object->MakeStar(rect, 5, 2);
        break;
    }
    return object;
}

std::unique_ptr<CDrawObject> CFactoryObject::MakePolygon(const std::vector<Point>& points, COLORREF colour)
{
    double left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const Point& p : points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // The record keeps the box in whole units: the box takes the points' bounds
    // grown to whole units, and the points are placed in that box.
    left = std::floor(left);
    top = std::floor(top);
    right = std::ceil(right);
    bottom = std::ceil(bottom);
    auto object = Make();
    object->Type = OBJ_POLYNOME;
    object->FillColor = colour;
    for (size_t i = 0; i < points.size(); ++i) {
        const int type = i == 0 ? 6 : (i + 1 == points.size() ? 3 : 2);
        object->Path.AddItem((points[i].x - left) * 1000.0 / (right - left),
                             (points[i].y - top) * 1000.0 / (bottom - top), type);
    }
    object->Box.SetCorners(left, top, right, bottom, object->GetOutlineMargin());
    return object;
}
