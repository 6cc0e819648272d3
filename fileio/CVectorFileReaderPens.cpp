// The metafile reader's pens: how far they reach round a shape, how they
// end and join lines, and the bands of their strokes made as filled shapes.
#include "fileio/CVectorFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "objects/CDrawObject.h"

namespace {

// Shapes made from the pen are carried in sixteenths of a file unit where
// the coordinates allow: a pen about a unit wide keeps its width through
// the rounding to whole points.
constexpr int kFineUnits = 16;
constexpr long long kFineReach = 1000000;

int FineFactor(const std::vector<std::vector<POINT>>& rings)
{
    for (const std::vector<POINT>& ring : rings)
        for (const POINT& p : ring)
            if (std::llabs(p.x) * kFineUnits > kFineReach || std::llabs(p.y) * kFineUnits > kFineReach)
                return 1;
    return kFineUnits;
}

std::vector<std::vector<POINT>> Finer(const std::vector<std::vector<POINT>>& rings, int factor)
{
    std::vector<std::vector<POINT>> fine = rings;
    for (std::vector<POINT>& ring : fine)
        for (POINT& p : ring) {
            p.x *= factor;
            p.y *= factor;
        }
    return fine;
}

} // namespace

double CVectorFileReader::PenPixels() const
{
    const double pixels = std::max(std::fabs(Scale * PenWidth), 1.0);
    return MaxObjectSide > 0 ? std::min(pixels, static_cast<double>(MaxObjectSide / 8)) : pixels;
}

double CVectorFileReader::PenReach() const
{
    return Scale != 0 ? PenPixels() / 2 / std::fabs(Scale) : 0;
}

double CVectorFileReader::ArcTolerance(int unit) const
{
    // A quarter of a canvas pixel in file units over `unit`, at least half
    // a unit of the points' own grid.
    return Scale != 0 ? std::max(0.25 * unit / std::fabs(Scale), 0.5) : 0.5;
}

CPenStroke::Cap CVectorFileReader::PenCap() const
{
    // Bits the system does not know draw as its round default.
    switch (PenStyle & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        return CPenStroke::Cap::Square;
    case PS_ENDCAP_FLAT:
        return CPenStroke::Cap::Flat;
    default:
        return CPenStroke::Cap::Round;
    }
}

CPolygonGrowth::Join CVectorFileReader::PenJoin() const
{
    switch (PenStyle & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        return CPolygonGrowth::Join::Bevel;
    case PS_JOIN_MITER:
        return CPolygonGrowth::Join::Mitre;
    default:
        return CPolygonGrowth::Join::Round;
    }
}

bool CVectorFileReader::StrokeAsOutline(bool ends, bool corners) const
{
    // Below two pixels a cap or a corner differs from a round one by less
    // than the anti-aliasing.
    if (!PenOnEdge || PenWidth <= 0 || PenPixels() < kLeastShapedPen)
        return false;
    return (ends && PenCap() != CPenStroke::Cap::Round) || (corners && PenJoin() != CPolygonGrowth::Join::Round);
}

bool CVectorFileReader::PenCovers(const std::vector<POINT>& points) const
{
    if (!PenOnEdge || PenWidth <= 0 || points.empty())
        return false;
    LONG left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const POINT& p : points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // Every point inside lies within half the narrower side of an edge.
    const double narrowest = std::min(static_cast<double>(right) - left, static_cast<double>(bottom) - top);
    return PenPixels() >= narrowest * std::fabs(Scale);
}

void CVectorFileReader::ApplyShapeStyle(CDrawObject* object, const std::vector<POINT>& points)
{
    if (!PenCovers(points)) {
        ApplyFillStyle(object, 1);
        return;
    }
    // The pen reaches over the whole shape: it is the pen's colour, with no
    // outline to draw.
    object->FillColor = object->BackColor = PenColor;
    object->TransparencyValue = ObjectTransparency;
}

long long CVectorFileReader::PointsOf(const std::vector<std::vector<POINT>>& rings)
{
    long long points = 0;
    for (const std::vector<POINT>& ring : rings)
        points += static_cast<long long>(ring.size()) + (ring.empty() ? 0 : 2);
    return points;
}

int CVectorFileReader::Segments(const POINT* points, int count)
{
    int segments = 0;
    for (int i = 1; i < count; ++i)
        if (points[i].x != points[i - 1].x || points[i].y != points[i - 1].y)
            ++segments;
    return segments;
}

bool CVectorFileReader::AddStrokeOutline(const std::vector<std::vector<POINT>>& lines, bool closed, const wchar_t* kind)
{
    if (!Fits(PointsOf(lines)))
        return true;
    const int factor = FineFactor(lines);
    const std::vector<std::vector<POINT>> fine = Finer(lines, factor);
    auto stroke = [&](CPenStroke::Cap cap, CPolygonGrowth::Join join) {
        std::vector<std::vector<POINT>> band;
        for (const std::vector<POINT>& line : fine) {
            std::vector<std::vector<POINT>> part =
                CPenStroke::Outline(line, 2 * PenReach() * factor, cap, join, closed, ArcTolerance(factor));
            band.insert(band.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        }
        return band;
    };
    std::vector<std::vector<POINT>> band = stroke(PenCap(), PenJoin());
    // Round ends and corners that would pass what a shape may have are cut.
    if (PenJoin() == CPolygonGrowth::Join::Round && !Within(band, factor))
        band = stroke(CPenStroke::Cap::Flat, CPolygonGrowth::Join::Bevel);
    if (band.empty() || !Within(band, factor))
        return false;
    AffordsRings(band, factor);
    CDrawObject* object = NewObject();
    if (object == nullptr)
        return true;
    object->FillColor = object->BackColor = PenColor;
    object->TransparencyValue = ObjectTransparency;
    // The band's pieces overlap: the winding rule fills them as one.
    object->CombineMode = 1;
    object->KindName = kind;
    PlaceRings(object, band, false, factor);
    CountObject();
    return true;
}

bool CVectorFileReader::AddGrownRings(const std::vector<std::vector<POINT>>& polygons, bool winding)
{
    if (!Fits(PointsOf(polygons)))
        return true;
    const int factor = FineFactor(polygons);
    std::vector<std::vector<POINT>> rings = Finer(polygons, factor);
    CPolygonGrowth::GrowRings(rings, PenReach() * factor, winding, PenJoin(), ArcTolerance(factor));
    // Round corners that would pass the points a shape may have are mitred.
    if (PenJoin() == CPolygonGrowth::Join::Round && PointsOf(rings) > kMaxShapePoints) {
        rings = Finer(polygons, factor);
        CPolygonGrowth::GrowRings(rings, PenReach() * factor, winding, CPolygonGrowth::Join::Mitre);
    }
    if (PointsOf(rings) == 0)
        return false;
    if (!AffordsRings(rings, factor))
        return true;
    CDrawObject* object = NewObject();
    if (object == nullptr)
        return true;
    std::vector<POINT> all;
    for (const std::vector<POINT>& ring : polygons)
        all.insert(all.end(), ring.begin(), ring.end());
    ApplyShapeStyle(object, all);
    // The path mask fills by the winding rule at 1, by the even-odd rule at 0.
    object->CombineMode = winding ? 1 : 0;
    object->KindName = L"Polygon";
    PlaceRings(object, rings, false, factor);
    CountObject();
    return true;
}

void CVectorFileReader::PlaceLines(CDrawObject* object, const std::vector<std::vector<POINT>>& lines, bool closed)
{
    std::vector<std::unique_ptr<CPolynomeItem>> owned;
    CPolynomeItemList items;
    for (const std::vector<POINT>& line : lines)
        for (size_t i = 0; i <= line.size() && !line.empty(); ++i) {
            if (i == line.size() && !closed)
                break;
            const POINT& p = line[i % line.size()];
            owned.push_back(std::make_unique<CPolynomeItem>(p.x, p.y, i == 0 ? 6 : 2));
            items.AddTail(owned.back().get());
        }
    PlaceItems(object, items, true);
}

void CVectorFileReader::PlaceRings(CDrawObject* object, const std::vector<std::vector<POINT>>& rings, bool stroked,
                                   int unit)
{
    std::vector<std::unique_ptr<CPolynomeItem>> owned;
    CPolynomeItemList items;
    auto add = [&](const POINT& p, BYTE type) {
        owned.push_back(
            std::make_unique<CPolynomeItem>(static_cast<double>(p.x) / unit, static_cast<double>(p.y) / unit, type));
        items.AddTail(owned.back().get());
    };
    for (const std::vector<POINT>& polygon : rings) {
        if (polygon.empty())
            continue;
        for (size_t i = 0; i < polygon.size(); ++i)
            add(polygon[i], i == 0 ? 6 : 2);
        add(polygon[0], 3);
    }
    PlaceItems(object, items, stroked);
}

void CVectorFileReader::PlaceItems(CDrawObject* object, const CPolynomeItemList& items, bool stroked)
{
    object->Type = OBJ_POLYNOME;
    object->Path.RemoveAll();
    const CRect bounds = object->Path.SetFromPoints(items, 0, 0);
    if (stroked)
        object->Path.SetStrokeOnly();
    else
        object->Path.SetClosed();
    if (YScale < 0)
        object->Path.Flip(1);
    const CRect box = MapOutlineBounds(bounds, OriginX, OriginY);
    object->Box.SetFromRect(box.left, box.top, box.right, box.bottom, object->GetOutlineMargin());
    object->SetSize(object->Box.m_widthInt + object->Box.m_border2, object->Box.m_heightInt + object->Box.m_border2);
}
