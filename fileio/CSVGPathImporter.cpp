#include "fileio/CSVGPathImporter.h"

#include <algorithm>
#include <cmath>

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

struct Reach
{
    double right;
    double bottom;
};

void AddPoint(CPolynomeItemList& points, const std::vector<float>& coordinates, size_t index, BYTE type,
              const Reach& reach)
{
    const double x = std::clamp<double>(coordinates[index * 2], -kMargin, reach.right);
    const double y = std::clamp<double>(coordinates[index * 2 + 1], -kMargin, reach.bottom);
    points.AddTail(new CPolynomeItem(x, y, type));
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
    CSVGImage image;
    if (!CSVGShapeParser::ParseFile(path, image) || static_cast<int>(image.width) == 0 ||
        static_cast<int>(image.height) == 0) {
        CUserPrompt::Ask(L"Error reading svg", MB_OK);
        return;
    }
    ImportImage(image);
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

        CDrawObject* object = m_document->InsertNewObject();
        m_created.AddTail(object);
        object->Type = OBJ_POLYNOME;
        if (gradient) {
            object->sTextureName = L"Linear Gradient.tmb";
            object->GradientAngle = static_cast<int>(angle);
            object->BackColor = back;
        }
        object->FillColor = fill;
        object->TransparencyValue = static_cast<int>((1.0 - opacity) * 255);

        object->Path.RemoveAll();
        CRect bounds = object->Path.SetFromPoints(points, 0, 0);
        object->Path.SetClosed();
        const int border = object->GetOutlineMargin();
        object->Box.SetBorder(border);
        POSITION pos = points.GetHeadPosition();
        while (pos != nullptr)
            delete points.GetNext(pos);
        points.RemoveAll();

        bounds.NormalizeRect();
        object->Box.SetFromRect(bounds.left, bounds.top, bounds.right, bounds.bottom, border);
        object->KindName = L"Polynome";
        object->SetSize(object->Box.m_widthInt + 2 * border, object->Box.m_heightInt + 2 * border);
    }
}
