/*
 * Builds an arrow pointer from two polygons and stores them as an object list. BuildObjects scales
 * the outline to canvas units for the black shape, then insets the same outline for the white one,
 * so the black left showing forms the rim. WriteFile runs the build, opens the file and hands both
 * to WriteObjects, which can also write to an archive the caller owns.
 */
#include "tools/cursor-swatches/CCursorSwatchMaker.h"

#include <algorithm>
#include <cmath>

#include "objects/CDrawObject.h"
#include "tools/library-items/CFactoryObject.h"

namespace {

using Pt = CFactoryObject::Point;

// The arrow pointer in cursor pixels, clockwise on screen from the tip.
const Pt kArrow[] = {{0, 0}, {12, 12}, {7, 12}, {10, 19}, {7, 20}, {4, 13}, {0, 17}};
const double kScale = 2.0; // canvas units per cursor pixel
const double kBorder = 1.5; // width of the black rim, in canvas units

// Each edge moved inwards by d; neighbouring moved edges meet at the new corner.
std::vector<Pt> Inset(const std::vector<Pt>& poly, double d)
{
    const size_t n = poly.size();
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Pt& a = poly[i];
        const Pt& b = poly[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // The sign of the area tells which way round the outline runs, so the normals point inwards
    // for either direction. The arrow gives +876 after scaling, hence side 1.
    const double side = area > 0 ? 1.0 : -1.0;
    std::vector<Pt> result;
    for (size_t i = 0; i < n; ++i) {
        const Pt& prev = poly[(i + n - 1) % n];
        const Pt& cur = poly[i];
        const Pt& next = poly[(i + 1) % n];
        // Neighbouring points must differ, since the edge's length is a divisor, and an edge must
        // not turn straight back on the one before it, which makes the divisor of k zero. At the
        // arrow's tip the normals (1, 0) and (-0.71, 0.71) with d = 1.5 move (0, 0) to about (1.5,
        // 3.62).
        auto normal = [side](const Pt& a, const Pt& b) {
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double len = std::hypot(dx, dy);
            return Pt{-dy / len * side, dx / len * side};
        };
        const Pt n1 = normal(prev, cur);
        const Pt n2 = normal(cur, next);
        // Point on both moved lines: cur + d * (n1 + n2) / (1 + n1.n2).
        const double k = d / (1.0 + n1.x * n2.x + n1.y * n2.y);
        result.push_back({cur.x + (n1.x + n2.x) * k, cur.y + (n1.y + n2.y) * k});
    }
    return result;
}

std::unique_ptr<CDrawObject> MakeCursorPart(const std::vector<Pt>& poly, COLORREF colour)
{
    auto object = CFactoryObject::MakePolygon(poly, colour);
    object->KindName = L"Cursor";
    return object;
}

} // namespace

std::vector<std::unique_ptr<CDrawObject>> CCursorSwatchMaker::BuildObjects(bool withShadow)
{
    std::vector<Pt> outer;
    for (const Pt& p : kArrow)
        outer.push_back({p.x * kScale, p.y * kScale});
    std::vector<std::unique_ptr<CDrawObject>> objects;
    // Black goes in first because the white arrow has to lie on it; the shadow is set while the
    // black one is still the last in the list.
    objects.push_back(MakeCursorPart(outer, RGB(0, 0, 0)));
    if (withShadow)
        objects.back()->DropType = EFF_NORMALDROP;
    objects.push_back(MakeCursorPart(Inset(outer, kBorder), RGB(255, 255, 255)));
    return objects;
}

void CCursorSwatchMaker::WriteObjects(CArchive& ar, const std::vector<std::unique_ptr<CDrawObject>>& objects)
{
    ar << static_cast<int>(objects.size());
    for (const auto& object : objects)
        object->SerializeObject(ar, 0);
}

BOOL CCursorSwatchMaker::WriteFile(LPCTSTR path, bool withShadow)
{
    const auto objects = BuildObjects(withShadow);
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::store);
        WriteObjects(ar, objects);
        // Closing writes out what the archive still buffers and can throw, so it is done inside
        // the try block.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        file.Close();
        return FALSE;
    }
    file.Close();
    return TRUE;
}
