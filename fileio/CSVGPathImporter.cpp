#include "fileio/CSVGPathImporter.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CGradientFit.h"
#include "fileio/CSVGImage.h"
#include "fileio/CSVGShapeParser.h"
#include "fileio/CTextFit.h"
#include "geometry/CPolynome.h"
#include "geometry/CPolynomeItem.h"
#include "objects/CDefaultFontScope.h"
#include "objects/CDesktopDC.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CWaitCursor.h"

namespace {

constexpr BYTE kMovePoint = 6;
constexpr BYTE kCurvePoint = 4;

unsigned int Alpha(unsigned int color)
{
    return color >> 24;
}

CString Utf8(const std::string& text)
{
    if (text.empty())
        return CString();
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    CString wide;
    if (length > 0) {
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.GetBuffer(length), length);
        wide.ReleaseBuffer(length);
    }
    return wide;
}

// Shapes reach at most this far beyond the drawing: every object carries a
// picture of its size, and a huge one could not be allocated.
constexpr double kMargin = 100;
constexpr double kLargestDrawing = 8192;

// Every point becomes a path item of a drawn object, and drawing a path of
// hundreds of thousands of items takes many seconds: larger drawings are
// refused.
constexpr size_t kMaxItems = 60000;
// Characters of one text object: laying out more takes long and shows nothing.
constexpr int kMaxTextCharacters = static_cast<int>(CSVGShapeParser::kCountedLetters);

// A text object costs as much as a short outline, and its letters more.
size_t ItemCount(const CSVGImage& image)
{
    size_t items = 0;
    for (const CSVGImage::Shape& shape : image.shapes) {
        if (!shape.text.characters.empty())
            items += CSVGShapeParser::kItemsPerText +
                     std::min<size_t>(shape.text.characters.size(), CSVGShapeParser::kCountedLetters);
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

// Every object is drawn as it is made, some 60 ns a pixel of its picture
// and four times that for a gradient's: the pictures of a whole drawing
// cover at most this many pixels, a gradient's counted four times, so that
// no drawing takes more than some 8 s to import.
constexpr unsigned long long kMostPixels = 1ull << 27;
constexpr unsigned long long kGradientShare = 4;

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

// The pixels of the pictures the shapes' outlines will be drawn in: the
// outlines' bounds within the reach with the margin an object's picture keeps
// round a filled shape (2 pixels a side) or an open one (12), a gradient's
// counted as many times as it costs more. Texts are counted as their objects
// are made.
unsigned long long OutlinePixels(const CSVGImage& image, const Reach& reach)
{
    unsigned long long pixels = 0;
    for (const CSVGImage::Shape& shape : image.shapes) {
        if (!shape.text.characters.empty())
            continue;
        double left = reach.right, top = reach.bottom, right = -kMargin, bottom = -kMargin;
        for (const CSVGImage::Path& path : shape.paths) {
            for (size_t i = 0; i + 1 < path.points.size(); i += 2) {
                const double x = Within(path.points[i], -kMargin, reach.right);
                const double y = Within(path.points[i + 1], -kMargin, reach.bottom);
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        if (right < left || bottom < top)
            continue;
        auto picture = [&](double border) {
            return static_cast<unsigned long long>(right - left + 2 + 2 * border) *
                   static_cast<unsigned long long>(bottom - top + 2 + 2 * border);
        };
        const bool gradient =
            shape.fill.kind == CSVGImage::PaintLinearGradient || shape.fill.kind == CSVGImage::PaintRadialGradient;
        if (shape.fill.kind != CSVGImage::PaintNone)
            pixels += (gradient ? kGradientShare : 1) * picture(2);
        if (shape.stroke.kind != CSVGImage::PaintNone && shape.strokeWidth > 0)
            pixels += picture(12);
    }
    return pixels;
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

// The face for a CSS family list: its first family, the generic ones given
// as the faces Windows has for them.
CString FaceName(const std::string& families)
{
    std::string first = families.substr(0, families.find(','));
    const size_t begin = first.find_first_not_of(" \t'\"");
    const size_t end = first.find_last_not_of(" \t'\"");
    first = begin == std::string::npos ? std::string() : first.substr(begin, end - begin + 1);
    static const std::pair<const char*, const wchar_t*> kGeneric[] = {{"", L"Arial"},
                                                                      {"sans-serif", L"Arial"},
                                                                      {"serif", L"Times New Roman"},
                                                                      {"Times", L"Times New Roman"},
                                                                      {"monospace", L"Courier New"},
                                                                      {"Helvetica", L"Arial"},
                                                                      {"Courier", L"Courier New"}};
    for (const auto& generic : kGeneric)
        if (first == generic.first)
            return generic.second;
    return Utf8(first);
}

// One axis of a path fitted to whole pixels: the path's items run from 0 to
// 1000 over its bounds [low, high], found from the two points farthest apart;
// they are moved so that 0 to 1000 spans [floor(low), ceil(high)], which the
// box then covers exactly, so that the shape is drawn where it lies and not
// stretched over the box's rounding.
void FitAxis(CPolynome& path, const std::vector<double>& original, bool vertical, LONG& low, LONG& high)
{
    const int n = path.GetCount();
    if (n < 2 || static_cast<int>(original.size()) != n)
        return;
    auto normalized = [&](int i) { return vertical ? path.GetItem(i)->m_y : path.GetItem(i)->m_x; };
    const auto [least, most] = std::minmax_element(original.begin(), original.end());
    const int a = static_cast<int>(least - original.begin());
    const int b = static_cast<int>(most - original.begin());
    const double span = original[b] - original[a];
    const double units = normalized(b) - normalized(a);
    if (!(span > 1e-6) || !(std::fabs(units) > 1e-9))
        return;
    const double perUnit = span / units;
    const double start = original[a] - normalized(a) * perUnit;
    const double end = start + 1000 * perUnit;
    const double first = std::floor(std::min(start, end));
    const double last = std::max(std::ceil(std::max(start, end)), first + 1);
    if (!(std::fabs(first) < 1e9 && std::fabs(last) < 1e9))
        return;
    for (int i = 0; i < n; ++i) {
        CPolynomeItem* item = path.GetItem(i);
        double& v = vertical ? item->m_y : item->m_x;
        v = (start + v * perUnit - first) * 1000.0 / (last - first);
    }
    low = static_cast<LONG>(first);
    high = static_cast<LONG>(last);
}

void FitToWholePixels(CPolynome& path, const CPolynomeItemList& points, CRect& bounds)
{
    std::vector<double> xs;
    std::vector<double> ys;
    POSITION pos = points.GetHeadPosition();
    while (pos != nullptr) {
        const CPolynomeItem* item = points.GetNext(pos);
        xs.push_back(item->m_x);
        ys.push_back(item->m_y);
    }
    FitAxis(path, xs, false, bounds.left, bounds.right);
    FitAxis(path, ys, true, bounds.top, bounds.bottom);
}

// Moves an open outline's end point and the control point beside it by
// `distance` along the line, where its first segment is long enough.
void PullEndIn(std::vector<float>& p, size_t end, size_t control, size_t opposite, double distance)
{
    const double dx = p[control * 2] - p[end * 2];
    const double dy = p[control * 2 + 1] - p[end * 2 + 1];
    const double length = std::hypot(dx, dy);
    const double chord = std::hypot(p[opposite * 2] - p[end * 2], p[opposite * 2 + 1] - p[end * 2 + 1]);
    if (!(length > 1e-6) || !(chord > 2 * distance))
        return;
    const double ux = dx / length * distance;
    const double uy = dy / length * distance;
    for (const size_t i : {end, control}) {
        p[i * 2] = static_cast<float>(p[i * 2] + ux);
        p[i * 2 + 1] = static_cast<float>(p[i * 2 + 1] + uy);
    }
}

// Every outline's points, a move point and then three curve points a
// segment; open outlines shortened by `shorten` at both ends.
void AddPaths(CPolynomeItemList& points, const std::vector<CSVGImage::Path>& paths, double shorten, const Reach& reach)
{
    for (const CSVGImage::Path& path : paths) {
        const size_t count = path.points.size() / 2;
        std::vector<float> shortened;
        const std::vector<float>* source = &path.points;
        if (shorten > 0 && !path.closed && count >= 4) {
            shortened = path.points;
            const size_t last = (count - 1) / 3 * 3;
            PullEndIn(shortened, 0, 1, 3, shorten);
            PullEndIn(shortened, last, last - 1, last - 3, shorten);
            source = &shortened;
        }
        for (size_t i = 0; i + 1 < count; i += 3) {
            if (i == 0)
                AddPoint(points, *source, 0, kMovePoint, reach);
            // A segment cut short by a damaged file ends the outline.
            if (i + 3 >= count)
                break;
            for (size_t k = 1; k <= 3; ++k)
                AddPoint(points, *source, i + k, kCurvePoint, reach);
        }
    }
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
    bool tooLarge = false;
    try {
        CSVGImage image;
        // A drawing that costs too much already as it is read is refused
        // there; the exact count follows, an outline over a fill counted twice.
        if (CSVGShapeParser::ParseFile(path, image, kMaxItems) && static_cast<int>(image.width) != 0 &&
            static_cast<int>(image.height) != 0 && ItemCount(image) <= kMaxItems) {
            tooLarge = !ImportImage(image);
            read = !tooLarge;
        }
    } catch (CMemoryException* error) {
        error->Delete();
        RemoveCreated();
    } catch (const std::bad_alloc&) {
        RemoveCreated();
    } catch (const std::length_error&) {
        RemoveCreated();
    }
    if (tooLarge)
        CUserPrompt::Ask(
            L"This drawing is too large to import as paths: its shapes would cover more than 134 "
            L"million pixels.",
            MB_OK);
    else if (!read)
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

bool CSVGPathImporter::ImportImage(const CSVGImage& image)
{
    if (m_document == nullptr)
        return true;
    const CDefaultFontScope defaultFont;
    const Reach reach = {std::min<double>(image.width, kLargestDrawing) + kMargin,
                         std::min<double>(image.height, kLargestDrawing) + kMargin};
    unsigned long long pixels = OutlinePixels(image, reach);
    if (pixels > kMostPixels)
        return false;
    std::vector<UnsizedText> unsized;
    for (const CSVGImage::Shape& shape : image.shapes) {
        unsigned int fill = shape.fill.color;
        // The fill's own opacity, as fill-opacity gives it, and the shape's.
        double opacity = shape.opacity * (shape.fill.kind == CSVGImage::PaintColor ? Alpha(fill) / 255.0 : 1.0);
        bool gradient = false;
        const CSVGImage::Gradient& g = shape.fill.gradient;
        const bool radial = shape.fill.kind == CSVGImage::PaintRadialGradient;
        const bool isGradient = shape.fill.kind == CSVGImage::PaintLinearGradient || radial;
        if (isGradient && !g.stops.empty()) {
            opacity = shape.opacity * Alpha(g.stops[0]) / 255.0;
            fill = g.stops[0];
            // The object's gradient has two colours: those nearest to all
            // the stops are fitted once the object is placed.
            if (g.stops.size() >= 2) {
                opacity = shape.opacity * CGradientFit::MeanOpacity(g);
                gradient = true;
            }
        }
        if (!shape.text.characters.empty()) {
            if (shape.fill.kind == CSVGImage::PaintNone)
                continue;
            // Kept within the drawing's reach as outlines are, and no taller
            // than the drawing: its letters lie within the reach on both
            // sides, whichever way the text runs from its anchor.
            CSVGImage::Text placed = shape.text;
            placed.x = static_cast<float>(Within(placed.x, -kMargin, reach.right));
            placed.y = static_cast<float>(Within(placed.y, -kMargin, reach.bottom));
            placed.size = static_cast<float>(Within(placed.size, 0, reach.bottom - kMargin));
            placed.angle = static_cast<float>(
                std::isfinite(placed.angle) ? std::lround(std::remainder(static_cast<double>(placed.angle), 360.0))
                                            : 0);
            // Turned, its letters stand across the drawing's width as much
            // as across its height: no taller than the drawing holds that way.
            const double across = std::fabs(std::sin(placed.angle * 3.14159265358979323846 / 180));
            if (across > 1e-6)
                placed.size = static_cast<float>(std::min<double>(placed.size, (reach.right - kMargin) / across));
            if (!AddText(placed, fill, opacity, reach.right, reach.bottom, pixels, unsized)) {
                RemoveCreated();
                return false;
            }
            continue;
        }

        CPolynomeItemList points;
        AddPaths(points, shape.paths, 0, reach);

        // No fill: the shape is its outline only.
        if (shape.fill.kind != CSVGImage::PaintNone) {
            CDrawObject* object = AddObject(points, false);
            object->FillColor = fill;
            if (gradient)
                object->sTextureName = radial ? L"Radial Gradient.tmb" : L"Linear Gradient.tmb";
            object->TransparencyValue = static_cast<int>((1.0 - opacity) * 255);
            if (gradient) {
                CGradientFit::Follow(*object, g, radial, points);
                FadeLikeStops(*object, g, radial, shape.opacity);
                CGradientFit::FollowFade(*object, g, radial, points);
            }
            object->SetSize(object->Box.m_widthInt + object->Box.m_border2,
                            object->Box.m_heightInt + object->Box.m_border2);
        }
        // The outline: an open path object of the stroke's colour and width
        // over the fill.
        if (shape.stroke.kind != CSVGImage::PaintNone && shape.strokeWidth > 0) {
            unsigned int color = 0;
            double strokeOpacity = 1;
            PaintColor(shape.stroke, shape.opacity, color, strokeOpacity);
            // The object's lines end round: a butt end is drawn as one half
            // the width shorter.
            CPolynomeItemList ends;
            if (shape.cap == CSVGImage::CapButt)
                AddPaths(ends, shape.paths, std::min<double>(shape.strokeWidth, kWidestStroke) / 2, reach);
            CDrawObject* object = AddObject(shape.cap == CSVGImage::CapButt ? ends : points, true);
            FreePoints(ends);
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
    // Texts are drawn once every text is counted: a drawing refused for its
    // last text costs no pictures of the others.
    for (const UnsizedText& text : unsized) {
        CDrawObject* object = text.object;
        object->SetSize(object->Box.m_widthInt + object->Box.m_border2,
                        object->Box.m_heightInt + object->Box.m_border2);
        if (text.degrees != 0) {
            const double x = text.x;
            const double y = text.y;
            object->Rotate(-text.degrees, &x, &y);
        }
    }
    return true;
}

// Stops of different opacities: the object's transparency runs from none at
// the more opaque stop to the difference at the other, along the gradient.
void CSVGPathImporter::FadeLikeStops(CDrawObject& object, const CSVGImage::Gradient& gradient, bool radial,
                                     double opacity)
{
    const std::vector<unsigned int>& stops = gradient.stops;
    const double first = Alpha(stops.front()) / 255.0;
    const double last = Alpha(stops.back()) / 255.0;
    if (std::fabs(first - last) < 0.05)
        return;
    const double outerWidth = object.Box.m_widthInt + object.Box.m_border2;
    const double outerHeight = object.Box.m_heightInt + object.Box.m_border2;
    if (outerWidth <= 0 || outerHeight <= 0)
        return;
    double start[2] = {0.5, 0.5};
    double end[2] = {1.0, 0.5};
    if (!radial) {
        // The gradient's transform maps the drawing onto its own space, where
        // it runs from (0, 0) to (0, 1): its inverse gives the start; the end
        // is the nearest point of the line of the last stop, across which the
        // second coordinate grows by (m[1], m[3]) a pixel.
        const float* m = gradient.transform;
        const double det = static_cast<double>(m[0]) * m[3] - static_cast<double>(m[1]) * m[2];
        const double across = static_cast<double>(m[1]) * m[1] + static_cast<double>(m[3]) * m[3];
        if (std::fabs(det) < 1e-12 || !(across > 1e-24))
            return;
        const double a = m[3] / det, b = -m[1] / det, c = -m[2] / det, d = m[0] / det;
        const double e = -(a * m[4] + c * m[5]), f = -(b * m[4] + d * m[5]);
        const double left = object.Box.m_leftInt - object.Box.m_border;
        const double top = object.Box.m_topInt - object.Box.m_border;
        start[0] = (e - left) / outerWidth;
        start[1] = (f - top) / outerHeight;
        end[0] = (e + m[1] / across - left) / outerWidth;
        end[1] = (f + m[3] / across - top) / outerHeight;
    }
    object.TranspType = radial ? L"Radial.tmb" : L"Linear.tmb";
    object.TTLayerTransp = 1;
    // Transparency grows from the start; inverted, it shrinks towards the end.
    object.TranspFlags = first < last ? 1 : 0;
    object.TranspGeometry[0] = start[0];
    object.TranspGeometry[1] = end[0];
    object.TranspGeometry[2] = 0.5;
    object.TranspGeometry[3] = start[1];
    object.TranspGeometry[4] = end[1];
    // The gradient runs from none to the share the fainter stop lacks; the
    // whole object is only as opaque as the more opaque stop.
    const double more = std::max(first, last);
    object.TransparencyValue = static_cast<int>(std::lround(255 * (1.0 - std::min(first, last) / more)));
    object.GlobalOpacity = std::clamp(static_cast<int>(std::lround(255 * more * opacity)), 0, 255);
}

bool CSVGPathImporter::AddText(const CSVGImage::Text& text, unsigned int color, double opacity, double right,
                               double bottom, unsigned long long& pixels, std::vector<UnsizedText>& unsized)
{
    CDesktopDC desktop;
    if (desktop.Get() == nullptr)
        return true;
    CString characters = Utf8(text.characters).Left(kMaxTextCharacters);
    LOGFONTW font = {};
    // Negative: the em height, as SVG's font size gives it.
    font.lfHeight = -std::max(1, static_cast<int>(std::lround(std::min<double>(text.size, kLargestDrawing))));
    font.lfWeight = text.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = text.italic ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = ANTIALIASED_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    wcsncpy_s(font.lfFaceName, FaceName(text.family), _TRUNCATE);
    HFONT handle = ::CreateFontIndirectW(&font);
    if (handle == nullptr)
        return true;
    const HGDIOBJ old = ::SelectObject(desktop.Get(), handle);
    const UINT align =
        text.anchor == CSVGImage::AnchorMiddle ? TA_CENTER : (text.anchor == CSVGImage::AnchorEnd ? TA_RIGHT : TA_LEFT);
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(desktop.Get(), &metrics);
    // Turned about its anchor as the drawing turns it (the object's angles
    // run the other way), already a whole degree.
    const int degrees = static_cast<int>(text.angle);
    // The letters that lie within the reach, laid out from the left edge
    // they had in the whole text; a turned text's letters where they lie
    // once turned, their cells whole.
    CTextFit::Span span;
    if (degrees == 0) {
        span = CTextFit::Within(desktop.Get(), characters, text.x, align, -kMargin, right);
    } else {
        CTextFit::Turned place;
        place.x = text.x;
        place.y = text.y;
        place.degrees = degrees;
        place.ascent = metrics.tmAscent;
        place.descent = metrics.tmDescent;
        place.left = -kMargin;
        place.top = -kMargin;
        place.right = right;
        place.bottom = bottom;
        span = CTextFit::WithinTurned(desktop.Get(), characters, align, place);
    }
    if (span.count == 0) {
        ::SelectObject(desktop.Get(), old);
        ::DeleteObject(handle);
        return true;
    }
    characters = characters.Mid(span.first, span.count);
    CDrawObject* object = m_document->InsertNewObject();
    m_created.AddTail(object);
    object->Type = OBJ_POLYNOME;
    object->SubType = OBJ_POLYNOME_TEXT;
    object->Path.RemoveAll();
    CRect bounds = object->Path.SetFromTextOut(desktop.Get(), characters, static_cast<int>(std::lround(span.left)),
                                               static_cast<int>(std::lround(text.y)), TA_BASELINE | TA_LEFT);
    ::SelectObject(desktop.Get(), old);
    ::DeleteObject(handle);
    if (bounds.Width() < 1 || bounds.Height() < 1)
        bounds.SetRect(0, 0, 100, 20);
    object->Text = characters;
    object->Font = font;
    // The program's own text sizes are cell heights.
    object->FontSize = metrics.tmHeight > 0 ? metrics.tmHeight : -font.lfHeight;
    object->TextBold = text.bold ? 1 : 0;
    object->TextItalic = text.italic ? 1 : 0;
    object->FillColor = color & 0xFFFFFF;
    object->TransparencyValue = static_cast<int>((1.0 - std::clamp(opacity, 0.0, 1.0)) * 255);
    const int border = object->GetOutlineMargin();
    object->Box.SetFromRect(bounds.left, bounds.top, bounds.right, bounds.bottom, border);
    object->KindName = L"Text";
    // Its picture, and turned, its picture again as large as the turned
    // box, within what the drawing may cover.
    const double wide = object->Box.m_widthInt + object->Box.m_border2;
    const double high = object->Box.m_heightInt + object->Box.m_border2;
    pixels += static_cast<unsigned long long>(wide * high);
    if (degrees != 0) {
        const double c = std::fabs(std::cos(degrees * 3.14159265358979323846 / 180));
        const double s = std::fabs(std::sin(degrees * 3.14159265358979323846 / 180));
        pixels += static_cast<unsigned long long>((wide * c + high * s) * (wide * s + high * c));
    }
    if (pixels > kMostPixels)
        return false;
    unsized.push_back({object, static_cast<double>(degrees), text.x, text.y});
    return true;
}

CDrawObject* CSVGPathImporter::AddObject(const CPolynomeItemList& points, bool outline)
{
    CDrawObject* object = m_document->InsertNewObject();
    m_created.AddTail(object);
    object->Type = OBJ_POLYNOME;
    object->Path.RemoveAll();
    CRect bounds = object->Path.SetFromPoints(points, 0, 0);
    FitToWholePixels(object->Path, points, bounds);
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
