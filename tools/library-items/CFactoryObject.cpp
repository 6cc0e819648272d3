/*
 * Builds drawable objects in memory for the makers of library items and sample projects. An object
 * starts in Make with a fixed font, then gets its geometry either from a tool shape or from a list
 * of points. The shadow, bevel and light setters work on an object that exists already and can be
 * combined on it, since none of them writes a field that another one sets.
 */
#include "tools/library-items/CFactoryObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "objects/CDrawObject.h"
#include "objects/CLightItem.h"

std::unique_ptr<CDrawObject> CFactoryObject::Make()
{
    auto object = std::make_unique<CDrawObject>();
    // Zeroing the whole font first gives the fields that are not set below a fixed value too.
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

void CFactoryObject::SetShadow(CDrawObject& object, int type, int offset, int width, int intensity, COLORREF colour)
{
    object.DropType = type;
    object.DropOffset = offset;
    object.DropAngle = 45;
    object.DropWidth = width;
    object.DropWidthExact = width;
    object.DropIntensity = intensity;
    object.DropColor = colour;
}

void CFactoryObject::SetBevel(CDrawObject& object, int type, int width, int intensity)
{
    object.BevelType = type;
    object.BevelWidth = width;
    object.BevelIntensity = intensity;
    object.BevelAngle = 45;
}

void CFactoryObject::AddLight(CDrawObject& object, int type, COLORREF colour, double azimuth)
{
    object.LightsOn = 1;
    auto* light = new CLightItem;
    light->m_type = type;
    light->m_color = colour;
    light->m_azimuth = azimuth;
    light->m_intensity = 1.0;
    // Nothing here deletes the light once the list has it, so each call needs a new one.
    object.Lights.AddLight(light);
}

std::unique_ptr<CDrawObject> CFactoryObject::MakePolygon(const std::vector<Point>& points, COLORREF colour)
{
    // The list must hold at least one point, and the points must span some width and height,
    // because both spans are divisors below.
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
        // The first point gets 6, the last 3 and those between 2, so seven points give 6, 2, 2, 2,
        // 2, 2, 3.
        const int type = i == 0 ? 6 : (i + 1 == points.size() ? 3 : 2);
        // Path coordinates run from 0 to 1000 across the box, whatever its size. In a box of 120 x
        // 80 at the origin, the point (70, 25) becomes (583.3, 312.5).
        object->Path.AddItem((points[i].x - left) * 1000.0 / (right - left),
                             (points[i].y - top) * 1000.0 / (bottom - top), type);
    }
    object->Box.SetCorners(left, top, right, bottom, object->GetOutlineMargin());
    return object;
}
