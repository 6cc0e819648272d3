#include "fileio/CSVGPathImporter.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CSVGImage.h"
#include "fileio/CSVGShapeParser.h"
#include "geometry/CPolynomeItem.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CWaitCursor.h"

namespace {

constexpr BYTE kMovePoint = 6;
constexpr BYTE kCurvePoint = 4;

unsigned int Alpha(unsigned int color)
{
    return color >> 24;
}

// Shapes reach at most this far beyond the drawing: every object carries a
// picture of its size, and a huge one could not be allocated.
constexpr double kMargin = 100;
constexpr double kLargestDrawing = 8192;

// Every point becomes a path item of a drawn object, and drawing a path of
// hundreds of thousands of items takes many seconds: larger drawings are
// refused.
constexpr size_t kMaxItems = 60000;

size_t ItemCount(const CSVGImage& image)
{
    size_t items = 0;
    for (const CSVGImage::Shape& shape : image.shapes) {
        size_t points = 0;
        for (const CSVGImage::Path& path : shape.paths)
            points += path.points.size() / 2;
        // An outline over a fill draws the points twice.
        const bool both = shape.fill.kind != CSVGImage::PaintNone && shape.stroke.kind != CSVGImage::PaintNone;
        items += both ? 2 * points : points;
    }
    return items;
}

// An outline is drawn this wide at most: the stroke must stay inside the
// margin an open path's picture keeps round it (12 pixels a side).
constexpr double kWidestStroke = 24;

struct Reach
{
    double right;
    double bottom;
};

double Within(double value, double low, double high)
{
    // NaN would pass std::clamp unchanged.
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

void AddPoint(CPolynomeItemList& points, const std::vector<float>& coordinates, size_t index, BYTE type,
              const Reach& reach)
{
    const double x = Within(coordinates[index * 2], -kMargin, reach.right);
    const double y = Within(coordinates[index * 2 + 1], -kMargin, reach.bottom);
    points.AddTail(new CPolynomeItem(x, y, type));
}

// The colour and opacity a paint gives an object; for a gradient its first
// stop's.
void PaintColor(const CSVGImage::Paint& paint, double shapeOpacity, unsigned int& color, double& opacity)
{
    color = paint.color;
    if (paint.kind != CSVGImage::PaintColor && !paint.gradient.stops.empty())
        color = paint.gradient.stops[0];
    opacity = Alpha(color) / 255.0 * shapeOpacity;
}

void FreePoints(CPolynomeItemList& points)
{
    POSITION pos = points.GetHeadPosition();
    while (pos != nullptr)
        delete points.GetNext(pos);
    points.RemoveAll();
}

} // namespace

CSVGPathImporter::CSVGPathImporter() : m_document(nullptr) {}

CSVGPathImporter::~CSVGPathImporter()
{
    m_created.RemoveAll();
}

void CSVGPathImporter::Import(const CString& path)
{
    CWaitCursor wait;
    bool read = false;
    try {
        CSVGImage image;
        if (CSVGShapeParser::ParseFile(path, image) && static_cast<int>(image.width) != 0 &&
            static_cast<int>(image.height) != 0 && ItemCount(image) <= kMaxItems) {
            ImportImage(image);
            read = true;
        }
    } catch (CMemoryException* error) {
        error->Delete();
        RemoveCreated();
    } catch (const std::bad_alloc&) {
        RemoveCreated();
    } catch (const std::length_error&) {
        RemoveCreated();
    }
    if (!read)
        CUserPrompt::Ask(L"Error reading svg", MB_OK);
}

void CSVGPathImporter::RemoveCreated()
{
    if (m_document != nullptr) {
        POSITION pos = m_created.GetHeadPosition();
        while (pos != nullptr) {
            // The document deletes the object as it removes it.
            m_document->RemoveObjectGetRect(static_cast<CDrawObject*>(m_created.GetNext(pos)));
        }
    }
    m_created.RemoveAll();
}

void CSVGPathImporter::ImportImage(const CSVGImage& image)
{
    if (m_document == nullptr)
        return;
    const Reach reach = {std::min<double>(image.width, kLargestDrawing) + kMargin,
                         std::min<double>(image.height, kLargestDrawing) + kMargin};
    for (const CSVGImage::Shape& shape : image.shapes) {
        unsigned int fill = shape.fill.color;
        double opacity = shape.opacity;
        unsigned int back = 0;
        bool gradient = false;
        double angle = 0;
        const CSVGImage::Gradient& g = shape.fill.gradient;
        const bool isGradient =
            shape.fill.kind == CSVGImage::PaintLinearGradient || shape.fill.kind == CSVGImage::PaintRadialGradient;
        if (isGradient && !g.stops.empty()) {
            angle = std::atan2(g.transform[3], g.transform[2]) * 180.0 / 3.14159;
            opacity = Alpha(g.stops[0]) / 255.0;
            fill = g.stops[0];
            // Further stops are left out: the object's gradient has two colours.
            if (g.stops.size() >= 2) {
                fill = g.stops[1];
                back = g.stops[0];
                opacity = (Alpha(g.stops[1]) / 255.0 + Alpha(g.stops[0]) / 255.0) * 0.5;
                gradient = true;
            }
        }

        CPolynomeItemList points;
        for (const CSVGImage::Path& path : shape.paths) {
            const size_t count = path.points.size() / 2;
            for (size_t i = 0; i + 1 < count; i += 3) {
                if (i == 0)
                    AddPoint(points, path.points, 0, kMovePoint, reach);
                // A segment cut short by a damaged file ends the outline.
                if (i + 3 >= count)
                    break;
                for (size_t k = 1; k <= 3; ++k)
                    AddPoint(points, path.points, i + k, kCurvePoint, reach);
            }
        }

        // No fill: the shape is its outline only.
        if (shape.fill.kind != CSVGImage::PaintNone) {
            CDrawObject* object = AddObject(points, false);
            if (gradient) {
                object->sTextureName = L"Linear Gradient.tmb";
                object->GradientAngle = static_cast<int>(angle);
                object->BackColor = back;
            }
            object->FillColor = fill;
            object->TransparencyValue = static_cast<int>((1.0 - opacity) * 255);
            object->SetSize(object->Box.m_widthInt + object->Box.m_border2,
                            object->Box.m_heightInt + object->Box.m_border2);
        }
        // The outline: an open path object of the stroke's colour and width
        // over the fill.
        if (shape.stroke.kind != CSVGImage::PaintNone && shape.strokeWidth > 0) {
            unsigned int color = 0;
            double strokeOpacity = 1;
            PaintColor(shape.stroke, shape.opacity, color, strokeOpacity);
            CDrawObject* object = AddObject(points, true);
            object->FillColor = color & 0xFFFFFF;
            object->TransparencyValue = static_cast<int>((1.0 - std::clamp(strokeOpacity, 0.0, 1.0)) * 255);
            // An open path is drawn with a pen of a third of its line size.
            object->OpenLineSize =
                std::max(1, static_cast<int>(std::lround(3 * std::min<double>(shape.strokeWidth, kWidestStroke))));
            object->SetSize(object->Box.m_widthInt + object->Box.m_border2,
                            object->Box.m_heightInt + object->Box.m_border2);
        }
        FreePoints(points);
    }
}

CDrawObject* CSVGPathImporter::AddObject(const CPolynomeItemList& points, bool outline)
{
    CDrawObject* object = m_document->InsertNewObject();
    m_created.AddTail(object);
    object->Type = OBJ_POLYNOME;
    object->Path.RemoveAll();
    CRect bounds = object->Path.SetFromPoints(points, 0, 0);
    if (outline)
        object->Path.SetStrokeOnly();
    else
        object->Path.SetClosed();
    const int border = object->GetOutlineMargin();
    object->Box.SetBorder(border);
    bounds.NormalizeRect();
    object->Box.SetFromRect(bounds.left, bounds.top, bounds.right, bounds.bottom, border);
    object->KindName = L"Polynome";
    return object;
}
