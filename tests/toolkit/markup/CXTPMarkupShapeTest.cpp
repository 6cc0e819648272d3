/*
 * Checks the markup shapes from text to pixels: what they measure, what they ask of the drawing
 * device, where they are hit, which texts are refused and what automation reaches. Most tests walk
 * a table of markup strings, building an element from each and comparing one result. For the
 * device calls, the fixture's Render draws through a GDI device that logs a call and then passes
 * it to its base class, so the same pass gives both a log and a picture. Layout has to come before
 * drawing and hit testing, because stretched figures and ellipses take their extent from the
 * arranged size.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "MarkupElementFixture.h"
#include "MarkupRecordingDispatch.h"
#include "tests/support/TestDib.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDeviceContext.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupEllipse.h"
#include "toolkit/markup/CXTPMarkupLine.h"
#include "toolkit/markup/CXTPMarkupParser.h"
#include "toolkit/markup/CXTPMarkupPath.h"
#include "toolkit/markup/CXTPMarkupPathData.h"
#include "toolkit/markup/CXTPMarkupPathGeometry.h"
#include "toolkit/markup/CXTPMarkupPathGeometryFigures.h"
#include "toolkit/markup/CXTPMarkupPolygon.h"
#include "toolkit/markup/CXTPMarkupPolyline.h"
#include "toolkit/markup/CXTPMarkupRectangle.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// The largest int, given as an available length that sets no limit and expected back as the size
// of geometry too large for pixels.
constexpr int kUnbounded = 0x7FFFFFFF;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// What the elements asked of the device in one pass.
struct DeviceLog
{
    // Modes in the order they were set: a shape that changes the mode and puts it back leaves two
    // entries, one that never touches it leaves none.
    std::vector<int> smoothing;
    // In order of the calls, including those the base device makes to its own virtual methods
    // while it carries out another call.
    std::vector<std::wstring> calls;
    // The points of the last polygon, polyline or line; a later call replaces them.
    std::vector<POINT> points;
    std::vector<MARKUP_POINTF> pathPoints;
    // Unlike the points, rectangles add up over the pass, from ellipses and from plain and rounded
    // rectangles alike.
    std::vector<RECT> rects;
    // Two numbers for each of four corners, from the last rounded call: with a fill and an
    // outline, those of the outline.
    std::vector<double> radii;
    int thickness = 0;
};

// A GDI device that writes down what the elements ask of it, and draws it.
class RecordingDevice : public CXTPMarkupDeviceContext
{
public:
    // The log is held by reference and filled while drawing goes on, so it must outlive the
    // device.
    RecordingDevice(HDC hDC, DeviceLog& log) : CXTPMarkupDeviceContext(hDC, hDC), m_log(log) {}

    int SetSmoothingMode(int nMode, BOOL bTextAntiAlias) override
    {
        // Logged before the base call, whose result goes back unchanged, so the shape sees the
        // same answer as from a plain device.
        m_log.smoothing.push_back(nMode);
        return CXTPMarkupDeviceContext::SetSmoothingMode(nMode, bTextAntiAlias);
    }
    void Polygon(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFill) override
    {
        // The name goes in before the base class draws, here and in the other overrides. Calls
        // made from within therefore follow their cause in the log.
        m_log.calls.push_back(L"Polygon");
        m_log.points.assign(pPoints, pPoints + nCount);
        CXTPMarkupDeviceContext::Polygon(pPoints, nCount, pStroke, pFill);
    }
    void Polyline(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke) override
    {
        m_log.calls.push_back(L"Polyline");
        m_log.points.assign(pPoints, pPoints + nCount);
        CXTPMarkupDeviceContext::Polyline(pPoints, nCount, pStroke);
    }
    void DrawLine(int x1, int y1, int x2, int y2, const MARKUP_STROKE* pStroke) override
    {
        m_log.calls.push_back(L"DrawLine");
        // A line is stored as two points, so that tests read its ends in the same way as the
        // corners of a polygon.
        m_log.points = {POINT{x1, y1}, POINT{x2, y2}};
        CXTPMarkupDeviceContext::DrawLine(x1, y1, x2, y2, pStroke);
    }
    void DrawPath(const CXTPMarkupPathData* pData, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFill) override
    {
        m_log.calls.push_back(L"DrawPath");
        // The points are copied, as the path data belongs to the element and the log is read after
        // the pass.
        m_log.pathPoints.assign(pData->GetPoints(), pData->GetPoints() + pData->GetCount());
        CXTPMarkupDeviceContext::DrawPath(pData, pStroke, pFill);
    }
    void DrawEllipse(const RECT& rc, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFill) override
    {
        m_log.calls.push_back(L"DrawEllipse");
        m_log.rects.push_back(rc);
        CXTPMarkupDeviceContext::DrawEllipse(rc, pStroke, pFill);
    }
    void FillRectangle(const RECT& rc, CXTPMarkupBrush* pBrush) override
    {
        m_log.calls.push_back(L"FillRectangle");
        // This also logs the strips the base class fills when it draws a plain outline, so one
        // outlined rectangle leaves several entries here.
        m_log.rects.push_back(rc);
        CXTPMarkupDeviceContext::FillRectangle(rc, pBrush);
    }
    void DrawRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const CXTPMarkupThickness* pThickness) override
    {
        m_log.calls.push_back(L"DrawRectangle");
        m_log.rects.push_back(rc);
        // The left side stands for the whole outline; a shape has a single stroke thickness.
        m_log.thickness = pThickness->GetLeft();
        CXTPMarkupDeviceContext::DrawRectangle(rc, pBrush, pThickness);
    }
    void FillRoundedRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const MARKUP_CORNER_RADII* pRadii) override
    {
        m_log.calls.push_back(L"FillRoundedRectangle");
        m_log.rects.push_back(rc);
        m_log.radii.assign(pRadii->dRadii, pRadii->dRadii + 8);
        CXTPMarkupDeviceContext::FillRoundedRectangle(rc, pBrush, pRadii);
    }
    void DrawRoundedRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const CXTPMarkupThickness* pThickness,
                              const MARKUP_CORNER_RADII* pRadii) override
    {
        m_log.calls.push_back(L"DrawRoundedRectangle");
        m_log.rects.push_back(rc);
        m_log.thickness = pThickness->GetLeft();
        m_log.radii.assign(pRadii->dRadii, pRadii->dRadii + 8);
        CXTPMarkupDeviceContext::DrawRoundedRectangle(rc, pBrush, pThickness, pRadii);
    }

private:
    DeviceLog& m_log;
};

// Its Render hides the fixture's method of that name in these tests and returns the log, where the
// fixture's version is used for the picture alone.
class CXTPMarkupShapeTest : public MarkupElementFixture
{
protected:
    // Lays the built element out over the whole DIB and renders it there
    // through a recording device.
    DeviceLog Render(TestDib& dib)
    {
        // The DIB is cleared to white on each pass, so pixels of an earlier case cannot pass for
        // those of this one.
        const RECT rc = {0, 0, dib.width, dib.height};
        ::FillRect(dib.dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // Declared before dc, so the reference the device holds stays valid for as long as dc
        // lives.
        DeviceLog log;
        CXTPMarkupDrawingContext dc(m_pContext, new RecordingDevice(dib.dc, log));
        // The order counts: Arrange works from the measured element, and Render draws into the
        // size that Arrange set. The whole DIB is both the available size and the final one.
        m_pRoot->Measure(&dc, SIZE{dib.width, dib.height});
        m_pRoot->Arrange(rc);
        m_pRoot->Render(&dc);
        return log;
    }
};

} // namespace

// Measures without arranging or drawing. An unstretched shape reports the extent of its geometry,
// widened to take in the origin; a stretched one reports the available length on an axis that has
// a bound and its own extent on one that has none.
TEST_F(CXTPMarkupShapeTest, ShapesMeasureTheirGeometry)
{
    struct Case
    {
        const wchar_t* markup;
        SIZE szAvailable;
        SIZE szDesired;
    };
    const SIZE unbounded = {kUnbounded, kUnbounded};
    // Fractions widen the area to whole pixels: 12.5 by 7.2 gives 13 by 8, and -2.5 to 4 counts as
    // -3 to 4, which is 7. Half a thickness rounds up too: 3 adds 2 to a flat polyline, and a line
    // at y 3 with thickness 5 measures 3 + 3 = 6. Without a stroke nothing is added.
    const Case cases[] = {
        // The origin is part of the measured area.
        {L"<Polyline Points='0,0 10,0 30,0' Stroke='Black' StrokeThickness='3'/>", unbounded, {30, 2}},
        {L"<Polyline Points='0,50 10,50 30,50' Stroke='Black' StrokeThickness='3'/>", unbounded, {30, 50}},
        {L"<Polyline Points='0,0 10,0' StrokeThickness='3'/>", unbounded, {10, 0}},
        {L"<Polygon Points='5,5 20,15'/>", unbounded, {20, 15}},
        {L"<Polygon Points='-10,-5 20,15'/>", unbounded, {30, 20}},
        {L"<Polygon/>", unbounded, {0, 0}},
        {L"<Path Data='M 2 3 L 12.5 7.2'/>", unbounded, {13, 8}},
        {L"<Path Data='M -2.5 -1 L 4 4'/>", unbounded, {7, 5}},
        {L"<Path/>", unbounded, {0, 0}},
        // A zero dimension of a line gains half its thickness.
        {L"<Line X1='0' Y1='0' X2='0' Y2='100' Stroke='Black' StrokeThickness='4'/>", unbounded, {2, 100}},
        {L"<Line X1='0' Y1='0' X2='0' Y2='100'/>", unbounded, {0, 100}},
        {L"<Line X1='5' Y1='3' X2='20' Y2='3' Stroke='Black' StrokeThickness='5'/>", unbounded, {20, 6}},
        // Any Stretch takes each bounded available length.
        {L"<Polygon Points='0,0 10,10' Stretch='Fill'/>", {50, 40}, {50, 40}},
        {L"<Polygon Points='0,0 10,10' Stretch='Uniform'/>", {50, kUnbounded}, {50, 10}},
        {L"<Polygon Points='0,0 10,10' Stretch='None'/>", {50, 40}, {10, 10}},
        {L"<Path Data='M 0 0 L 10 10' Stretch='UniformToFill'/>", {kUnbounded, 40}, {10, 40}},
        {L"<Line X1='5' Y1='3' X2='20' Y2='3' Stroke='Black' StrokeThickness='5' Stretch='Fill'/>", {50, 40}, {50, 40}},
        {L"<Ellipse/>", {50, 40}, {0, 0}},
        {L"<Ellipse Stretch='Uniform'/>", {50, 40}, {50, 40}},
        {L"<Ellipse Stretch='Fill'/>", unbounded, {0, 0}},
        {L"<Rectangle Stretch='UniformToFill'/>", {50, kUnbounded}, {50, 0}},
        {L"<Shape/>", {50, 40}, {0, 0}},
        // Coordinates beyond any pixel measure as unbounded, not as garbage.
        {L"<Path Data='M 0 0 L 1.0e999 5'/>", unbounded, {kUnbounded, 5}},
        {L"<Path Data='M -1.0e999 0 L 1.0e999 5'/>", unbounded, {kUnbounded, 5}},
        {L"<Polygon Points='0,0 3,4' StrokeMiterLimit='2.5' StrokeDashArray='1 2' Fill='#FF0000'/>", unbounded, {3, 4}},
    };
    // The axes are compared one by one, so a failure shows which of them is off.
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, Build(c.markup)) << c.markup << L": " << m_strError;
        const SIZE sz = Measure(c.szAvailable);
        EXPECT_EQ(c.szDesired.cx, sz.cx) << c.markup;
        EXPECT_EQ(c.szDesired.cy, sz.cy) << c.markup;
    }
}

// Reads the stretched coordinates from the log, not from pixels. An axis is scaled by render
// length over geometry length; where the geometry has no length there is nothing to divide by, and
// the shape kinds differ in what they do then.
TEST_F(CXTPMarkupShapeTest, StretchScalesEachAxisOnItsOwn)
{
    // 100 by 50, so that a scale taken from the wrong axis shows in the numbers.
    TestDib dib(100, 50);
    // A path on one horizontal line stretches along it and keeps its y.
    ASSERT_NE(nullptr, Build(L"<Path Data='M 10 5 L 30 5' Stroke='Black' Stretch='Fill'/>"));
    DeviceLog log = Render(dib);
    ASSERT_EQ(2u, log.pathPoints.size());
    // The x range 10 to 30 goes to 0 to 100, five times as wide; the y range is empty, so 5 stays
    // 5.
    EXPECT_FLOAT_EQ(0, log.pathPoints[0].x);
    EXPECT_FLOAT_EQ(5, log.pathPoints[0].y);
    EXPECT_FLOAT_EQ(100, log.pathPoints[1].x);
    EXPECT_FLOAT_EQ(5, log.pathPoints[1].y);

    // Uniform stretches exactly like Fill: into the whole render size.
    for (const wchar_t* markup : {L"<Polygon Points='10,10 30,10 20,30' Fill='Red' Stretch='Fill'/>",
                                  L"<Polygon Points='10,10 30,10 20,30' Fill='Red' Stretch='Uniform'/>"}) {
        ASSERT_NE(nullptr, Build(markup));
        log = Render(dib);
        ASSERT_EQ(3u, log.points.size()) << markup;
        // Both axes start at 10 and span 20. Across, the scale is 100 / 20 = 5, so 20 goes to 50;
        // down, it is 50 / 20 = 2.5, so 30 goes to 50. Keeping the proportions would have used 2.5
        // for both.
        const POINT expected[] = {{0, 0}, {100, 0}, {50, 50}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(expected[i].x, log.points[i].x) << markup << i;
            EXPECT_EQ(expected[i].y, log.points[i].y) << markup << i;
        }
    }

    // A polyline along one vertical line keeps its x coordinates.
    ASSERT_NE(nullptr, Build(L"<Polyline Points='7,10 7,20' Stroke='Blue' Stretch='Fill'/>"));
    log = Render(dib);
    ASSERT_EQ(2u, log.points.size());
    // The x range is empty and 7 is kept, while 10 to 20 goes to the full height, 0 to 50.
    EXPECT_EQ(7, log.points[0].x);
    EXPECT_EQ(0, log.points[0].y);
    EXPECT_EQ(7, log.points[1].x);
    EXPECT_EQ(50, log.points[1].y);

    // A line's ends go to the edges, or to the middle where they meet.
    ASSERT_NE(nullptr, Build(L"<Line X1='20' Y1='3' X2='5' Y2='3' Stroke='Black' Stretch='Fill'/>"));
    log = Render(dib);
    ASSERT_EQ(2u, log.points.size());
    // The ends keep their order: X1 is the larger, so the first point lands on the right edge.
    // Both y values are 3, and the line moves to 50 / 2 = 25, where a path would have kept its 3.
    EXPECT_EQ(100, log.points[0].x);
    EXPECT_EQ(25, log.points[0].y);
    EXPECT_EQ(0, log.points[1].x);
    EXPECT_EQ(25, log.points[1].y);
}

// Compares whole call lists, so an extra, missing or reordered call fails as well as a wrong one.
// The smoothing list is compared on its own, because a shape may set the mode and then draw
// nothing.
TEST_F(CXTPMarkupShapeTest, WhatEachShapeAsksOfTheDevice)
{
    struct Case
    {
        const wchar_t* markup;
        std::vector<std::wstring> calls;
        std::vector<int> smoothing;
    };
    // A pair such as {4, 0} is the shape's own mode followed by the restored one; a shape left on
    // the default still gives {0, 0}. The rectangle's outline is one DrawRectangle, which the base
    // device turns into four FillRectangle calls, one for each side. With a thickness of 0 the
    // rectangle sets and restores the mode without a draw call, but with no brush at all it does
    // not get that far.
    const Case cases[] = {
        // The path leaves the smoothing mode alone; the others set and restore it.
        {L"<Path Data='M 0 0 L 9 9' Stroke='Black' SmoothingMode='AntiAlias'/>", {L"DrawPath"}, {}},
        {L"<Polygon Points='0,0 9,9 0,9' Fill='Red' SmoothingMode='AntiAlias'/>", {L"Polygon"}, {4, 0}},
        {L"<Polyline Points='0,0 9,9' Stroke='Red' SmoothingMode='None'/>", {L"Polyline"}, {1, 0}},
        {L"<Line X2='9' Y2='9' Stroke='Red' SmoothingMode='HighQuality'/>", {L"DrawLine"}, {3, 0}},
        {L"<Ellipse Fill='Red' SmoothingMode='HighSpeed'/>", {L"DrawEllipse"}, {2, 0}},
        {L"<Rectangle Fill='Red' Stroke='Blue' StrokeThickness='2'/>",
         {L"FillRectangle", L"DrawRectangle", L"FillRectangle", L"FillRectangle", L"FillRectangle", L"FillRectangle"},
         {0, 0}},
        // Nothing to draw with, or nothing to draw.
        {L"<Path Data='M 0 0 L 9 9'/>", {}, {}},
        {L"<Path Stroke='Black'/>", {}, {}},
        {L"<Polygon Points='0,0 9,9 0,9'/>", {}, {}},
        {L"<Polyline Points='0,0 9,9' Fill='Red'/>", {}, {}},
        {L"<Polyline Points='0,0 9,9' Stroke='Red' StrokeThickness='0'/>", {}, {}},
        {L"<Line X1='0' Y1='0' X2='0' Y2='0' Stroke='Red' StrokeThickness='5'/>", {}, {}},
        {L"<Line X2='9' Y2='9'/>", {}, {}},
        {L"<Ellipse/>", {}, {}},
        {L"<Rectangle Stroke='Red' StrokeThickness='0'/>", {}, {0, 0}},
        {L"<Rectangle/>", {}, {}},
        {L"<Shape Fill='Red' Stroke='Blue'/>", {}, {}},
        // Stretching empty geometry or a size of zero draws nothing.
        {L"<Path Fill='Red' Stretch='Fill'><Data/></Path>", {L"DrawPath"}, {}},
        {L"<Polygon Points='' Fill='Red' Stretch='Fill'/>", {L"Polygon"}, {0, 0}},
        {L"<Polyline Points='5,5' Stroke='Red' Stretch='Fill'/>", {L"Polyline"}, {0, 0}},
        {L"<Rectangle Width='0' Fill='Red'/>", {}, {}},
        {L"<Ellipse Height='0' Fill='Red'/>", {}, {}},
        // The element form of path data builds and adds no points.
        {L"<Path Fill='Red'><Data><PathGeometry><Figures/></PathGeometry></Data></Path>", {L"DrawPath"}, {}},
    };
    TestDib dib(20, 20);
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, Build(c.markup)) << c.markup << L": " << m_strError;
        const DeviceLog log = Render(dib);
        EXPECT_EQ(c.calls, log.calls) << c.markup;
        EXPECT_EQ(c.smoothing, log.smoothing) << c.markup;
        // Points of a path may turn up only where DrawPath was the one call, so no other shape
        // here is drawn as a path.
        EXPECT_TRUE(log.pathPoints.empty() || c.calls == std::vector<std::wstring>{L"DrawPath"}) << c.markup;
    }
    // The last case has path data without points: DrawPath is called, yet the cleared DIB stays
    // white.
    EXPECT_EQ(kWhite, dib.At(10, 10));
}

// A radius may not exceed half of what the outline leaves inside. For 40 by 20 with thickness 2
// that is (40 - 2) / 2 = 19 across and (20 - 2) / 2 = 9 down, so both radii of 50 are cut.
TEST_F(CXTPMarkupShapeTest, RectangleRadiiAreLimitedByTheInside)
{
    TestDib dib(40, 20);
    ASSERT_NE(nullptr, Build(L"<Rectangle RadiusX='50' RadiusY='50' Fill='Red' Stroke='Blue' StrokeThickness='2'/>"));
    const DeviceLog log = Render(dib);
    ASSERT_EQ((std::vector<std::wstring>{L"FillRoundedRectangle", L"DrawPath", L"DrawRoundedRectangle", L"DrawPath"}),
              log.calls);
    // The pairs swap from corner to corner, 9 and 19 and then 19 and 9, as the list follows the
    // edge round the rectangle. These are the outline's radii, since its call came after the
    // fill's.
    EXPECT_EQ((std::vector<double>{9, 19, 19, 9, 9, 19, 19, 9}), log.radii);
    // The fill shrinks by half the outline; the outline takes the whole size.
    ASSERT_EQ(2u, log.rects.size());
    // Half of the thickness of 2 is 1 pixel off each side. The DrawPath calls nested in the two
    // rounded calls add no rectangles, which is why there are just two.
    EXPECT_EQ(CRect(1, 1, 39, 19), CRect(log.rects[0]));
    EXPECT_EQ(CRect(0, 0, 40, 20), CRect(log.rects[1]));
    EXPECT_EQ(2, log.thickness);
    // One radius of 0 gives square corners.
    ASSERT_NE(nullptr, Build(L"<Rectangle RadiusX='5' Fill='Red'/>"));
    // RadiusY is left at 0, which is enough to take the plain fill and to make no rounded call.
    EXPECT_EQ(std::vector<std::wstring>{L"FillRectangle"}, Render(dib).calls);
}

// Puts one attribute at a time on a polygon. Names match without regard to case but must match
// whole: a trailing space or added letters make the text invalid, and an invalid text fails the
// build.
TEST_F(CXTPMarkupShapeTest, EnumerationTextsConvert)
{
    struct Case
    {
        const wchar_t* attribute;
        const wchar_t* text;
        int nValue; // -1: not converted
    };
    // For caps the lengths are 4 for Flat, 5 for Round, 6 for Square and 8 for Triangle. Bevel has
    // five letters, so it is compared with Round and refused, though it is a valid join.
    const Case cases[] = {
        // Caps: the length picks the one name a text may be.
        {L"StrokeStartLineCap", L"Flat", 0},
        {L"StrokeStartLineCap", L"square", 1},
        {L"StrokeStartLineCap", L"round", 2},
        {L"StrokeEndLineCap", L"ROUND", 2},
        {L"StrokeEndLineCap", L"Triangle", 3},
        {L"StrokeEndLineCap", L"Rounded", -1},
        {L"StrokeEndLineCap", L"Flat ", -1},
        {L"StrokeEndLineCap", L"Bevel", -1},
        // Joins: five letters only.
        {L"StrokeLineJoin", L"Miter", 0},
        {L"StrokeLineJoin", L"bevel", 1},
        {L"StrokeLineJoin", L"ROUND", 2},
        {L"StrokeLineJoin", L"Rounds", -1},
        {L"SmoothingMode", L"Default", 0},
        {L"SmoothingMode", L"none", 1},
        {L"SmoothingMode", L"HighSpeed", 2},
        {L"SmoothingMode", L"highquality", 3},
        {L"SmoothingMode", L"AntiAlias", 4},
        {L"SmoothingMode", L"Smooth", -1},
        {L"Stretch", L"Uniform", 2},
        {L"Stretch", L"UniformToFill", 3},
        {L"Stretch", L"Stretched", -1},
    };
    for (const Case& c : cases) {
        const std::wstring markup = std::wstring(L"<Polygon ") + c.attribute + L"='" + c.text + L"'/>";
        CXTPMarkupUIElement* pElement = Build(markup);
        if (c.nValue < 0) {
            EXPECT_EQ(nullptr, pElement) << markup;
            // The message names the attribute and the target type but not the text, so it is the
            // same for each bad value of an attribute.
            EXPECT_EQ(std::wstring(L"Cannot convert string in attribute '") + c.attribute +
                          L"' to object of type 'CXTPMarkupEnum'",
                      m_strError);
            continue;
        }
        ASSERT_NE(nullptr, pElement) << markup << L": " << m_strError;
        // The cast holds because the markup's root is a Polygon, which derives from the shape
        // class.
        auto* pShape = static_cast<CXTPMarkupShape*>(pElement);
        // The same order as in names below; the two arrays are read by one index.
        const int values[] = {pShape->GetStrokeStartLineCap(), pShape->GetStrokeEndLineCap(),
                              pShape->GetStrokeLineJoin(), pShape->GetSmoothingMode(), pShape->GetStretch()};
        const wchar_t* names[] = {L"StrokeStartLineCap", L"StrokeEndLineCap", L"StrokeLineJoin", L"SmoothingMode",
                                  L"Stretch"};
        // The attribute that was set must have its value and the other four must still be 0, which
        // catches a text stored under the wrong property.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(std::wstring(names[i]) == c.attribute ? c.nValue : 0, values[i]) << markup << L" " << names[i];
    }
}

// Covers two kinds of failure: path text that does not parse, reported with a position, and a
// child element the parent does not take, reported with the parent's type.
TEST_F(CXTPMarkupShapeTest, ContentAndPathTextErrors)
{
    struct Case
    {
        const wchar_t* markup;
        const wchar_t* error; // null: builds
    };
    // Path text has to open with a move, so a leading L is refused, as is F2 in front of one. A
    // comma may stand between numbers but not before the next command. In the nested cases the
    // type named is that of the element that refused the child, not that of the path at the root.
    const Case cases[] = {
        {L"<Path Data='M 0 0 L 5 5'/>", nullptr},
        {L"<Path><Path.Data>M 0 0 L 5 5</Path.Data></Path>", nullptr},
        {L"<Path><Data><PathGeometry><Figures/></PathGeometry></Data></Path>", nullptr},
        {L"<Path Data='L 5 5'/>", L"Unexpected token encountered at position '1'"},
        {L"<Path Data='M 0 0, L 5 5'/>", L"Unexpected token encountered at position '7'"},
        {L"<Path Data='F2 M 0 0'/>", L"Unexpected token encountered at position '1'"},
        {L"<Path><Polygon/></Path>", L"Cannot add content to an object of type 'CXTPMarkupPath'"},
        {L"<Path><Data><Figures/></Data></Path>", L"Cannot add content to an object of type 'CXTPMarkupPathData'"},
        {L"<Path><Data><PathGeometry><Data/></PathGeometry></Data></Path>",
         L"Cannot add content to an object of type 'CXTPMarkupPathGeometry'"},
        {L"<Polygon><Data/></Polygon>", L"Cannot add content to an object of type 'CXTPMarkupPolygon'"},
    };
    for (const Case& c : cases) {
        CXTPMarkupUIElement* pElement = Build(c.markup);
        // With no error expected, a built element is the whole check.
        if (c.error == nullptr) {
            EXPECT_NE(nullptr, pElement) << c.markup << L": " << m_strError;
            continue;
        }
        EXPECT_EQ(nullptr, pElement) << c.markup;
        EXPECT_EQ(c.error, m_strError) << c.markup;
    }
    // The Data element is kept as the path's data.
    auto* pPath =
        static_cast<CXTPMarkupPath*>(Build(L"<Path><Data><PathGeometry><Figures/></PathGeometry></Data></Path>"));
    ASSERT_NE(nullptr, pPath);
    ASSERT_NE(nullptr, pPath->GetData());
    // The element form yields data that exists but holds no points; the geometry is kept as a
    // property value of the data and is not turned into points.
    EXPECT_EQ(0, pPath->GetData()->GetCount());
    EXPECT_NE(nullptr, pPath->GetData()->GetValue(CXTPMarkupPathData::m_pPathGeometryProperty));
}

// Works on path data directly, without a shape or a layout. Bounds grow outwards to whole pixels,
// and a stretched copy maps those whole-pixel bounds, not the exact extent, onto the asked size.
TEST_F(CXTPMarkupShapeTest, PathDataBoundsAndStretchedCopies)
{
    const MARKUP_POINTF points[] = {{-2.5f, 1.2f}, {4.1f, -3.9f}, {2, 8}};
    const BYTE types[] = {0, 1, 1};
    CXTPMarkupPathData data(points, types, 3);
    // Lower ends round down and upper ends up: -2.5 to -3, -3.9 to -4 and 4.1 to 5, while 8 stays.
    // That makes an area of 8 by 12.
    EXPECT_EQ(CRect(-3, -4, 5, 8), CRect(data.GetBounds()));
    EXPECT_EQ(CRect(0, 0, 0, 0), CRect(CXTPMarkupPathData().GetBounds()));

    // The scales are 80 / 8 = 10 and 24 / 12 = 2. The first point goes to (0.5 * 10, 5.2 * 2) =
    // (5, 10.4) and the second to (71, 0.2), so the copy starts at x 5 and ends at x 71.
    CXTPMarkupPathData* pStretched = data.CreateStretched(80, 24);
    ASSERT_EQ(3, pStretched->GetCount());
    // The whole-pixel bounds are what is scaled: -2.5 lies half a pixel in.
    EXPECT_EQ(CRect(5, 0, 71, 24), CRect(pStretched->GetBounds()));
    EXPECT_NEAR((-2.5f + 3) * 80 / 8, pStretched->GetPoints()[0].x, 1e-4);
    EXPECT_NEAR((1.2f + 4) * 24 / 12, pStretched->GetPoints()[0].y, 1e-4);
    // Scaling moves points but leaves their kinds alone, so the type bytes must come through
    // unchanged.
    EXPECT_EQ(0, memcmp(types, pStretched->GetTypes(), 3));
    // The copy is a new object that the caller owns and has to release; the source lives on the
    // stack.
    pStretched->Release();

    // No extent on an axis: that axis keeps its coordinates; no points: none.
    const MARKUP_POINTF flat[] = {{3, 7}, {3, 7}};
    // A count of 2 uses the first two types of the array above. Both points are equal, so neither
    // axis has an extent to scale by.
    CXTPMarkupPathData point(flat, types, 2);
    pStretched = point.CreateStretched(50, 50);
    EXPECT_FLOAT_EQ(3, pStretched->GetPoints()[1].x);
    EXPECT_FLOAT_EQ(7, pStretched->GetPoints()[1].y);
    pStretched->Release();
    // The source is a temporary that is gone after this statement, so the copy must not depend on
    // it.
    pStretched = CXTPMarkupPathData().CreateStretched(50, 50);
    EXPECT_EQ(0, pStretched->GetCount());
    pStretched->Release();
}

// Calls HitTestCore on the root after a layout of 200 by 50. A line is hit within half its
// thickness of the segment, ends included, and only when it has a stroke with some thickness; an
// ellipse is hit inside its curve even with no brush at all.
TEST_F(CXTPMarkupShapeTest, LineAndEllipseHitTests)
{
    struct Case
    {
        const wchar_t* markup;
        POINT pt;
        bool bHit;
    };
    // On the diagonal, (50, 51) is about 0.71 from the line and within the half thickness of 1,
    // while (50, 52) is about 1.41 away. The ellipse has its centre at (100, 25) and radii of 100
    // and 25: for (180, 45) the squares are 0.64 + 0.64, above 1 and so outside, although the
    // point is within the rectangle.
    const Case cases[] = {
        {L"<Line X1='0' Y1='0' X2='100' Y2='0' Stroke='Red' StrokeThickness='4'/>", {50, 2}, true},
        {L"<Line X1='0' Y1='0' X2='100' Y2='0' Stroke='Red' StrokeThickness='4'/>", {50, 3}, false},
        {L"<Line X1='0' Y1='0' X2='100' Y2='0' Stroke='Red' StrokeThickness='4'/>", {102, 0}, true},
        {L"<Line X1='0' Y1='0' X2='100' Y2='0' Stroke='Red' StrokeThickness='4'/>", {103, 0}, false},
        {L"<Line X1='0' Y1='0' X2='100' Y2='100' Stroke='Red' StrokeThickness='2'/>", {50, 51}, true},
        {L"<Line X1='0' Y1='0' X2='100' Y2='100' Stroke='Red' StrokeThickness='2'/>", {50, 52}, false},
        {L"<Line X1='100' Y1='100' X2='0' Y2='0' Stroke='Red' StrokeThickness='2'/>", {49, 50}, true},
        {L"<Line X1='10' Y1='0' X2='10' Y2='100' Stroke='Red' StrokeThickness='4'/>", {12, 50}, true},
        {L"<Line X1='10' Y1='0' X2='10' Y2='100' Stroke='Red' StrokeThickness='4'/>", {13, 50}, false},
        {L"<Line X1='10' Y1='0' X2='10' Y2='100' Stroke='Red' StrokeThickness='0'/>", {10, 50}, false},
        {L"<Line X1='10' Y1='0' X2='10' Y2='100'/>", {10, 50}, false},
        // The stretched line is what is hit.
        {L"<Line X1='1' Y1='5' X2='2' Y2='5' Stroke='Red' Stretch='Fill'/>", {150, 25}, true},
        {L"<Ellipse Fill='Red'/>", {100, 25}, true},
        {L"<Ellipse/>", {0, 0}, false},
        {L"<Ellipse/>", {198, 25}, true},
        {L"<Ellipse/>", {100, 49}, true},
        {L"<Ellipse/>", {180, 45}, false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, Build(c.markup)) << c.markup;
        // Made without a device of its own, as nothing is drawn; Measure needs a context to be
        // passed.
        CXTPMarkupDrawingContext dc(m_pContext);
        m_pRoot->Measure(&dc, SIZE{200, 50});
        m_pRoot->Arrange(RECT{0, 0, 200, 50});
        const CXTPMarkupInputElement* pHit = m_pRoot->HitTestCore(c.pt);
        // A hit returns the element itself and a miss returns null.
        EXPECT_EQ(c.bHit ? m_pRoot : nullptr, pHit) << c.markup << L" " << c.pt.x << L"," << c.pt.y;
    }
    // An ellipse of no size is hit everywhere.
    ASSERT_NE(nullptr, Build(L"<Ellipse/>"));
    CXTPMarkupDrawingContext dc(m_pContext);
    // A width of 0 gives a radius of 0, by which no distance can be divided; such an ellipse
    // counts as hit even at (500, 500).
    m_pRoot->Measure(&dc, SIZE{0, 50});
    m_pRoot->Arrange(RECT{0, 0, 0, 50});
    EXPECT_EQ(m_pRoot, m_pRoot->HitTestCore(POINT{500, 500}));
}

// Compares exact colours at one point in the figure and one beside it, through the public render
// call. The inner point lies within a solid area or stroke, the outer one on bare background.
TEST_F(CXTPMarkupShapeTest, ShapesDrawInsideAndNotOutside)
{
    struct Case
    {
        const wchar_t* markup;
        POINT ptInside;
        COLORREF clrInside;
        POINT ptOutside;
    };
    // A margin of 10 leaves 10 to 50, and a 4-pixel outline covers 10 to 14, so x 11 is blue and x
    // 30 is red. With a radius of 15 the corner's centre is (25, 25), about 20 away from (11, 11),
    // which stays white. The curve passes through (30, 15) at its middle: (10 + 3 * 10 + 3 * 50 +
    // 50) / 8 = 30 across and (10 + 30 + 30 + 50) / 8 = 15 down.
    const Case cases[] = {
        {L"<Rectangle Margin='10' Fill='Red' Stroke='Blue' StrokeThickness='4'/>", {30, 30}, kRed, {5, 5}},
        {L"<Rectangle Margin='10' Fill='Red' Stroke='Blue' StrokeThickness='4'/>", {11, 30}, kBlue, {30, 55}},
        {L"<Rectangle Margin='10' RadiusX='15' RadiusY='15' Fill='Red'/>", {30, 30}, kRed, {11, 11}},
        {L"<Ellipse Fill='Red'/>", {30, 30}, kRed, {3, 3}},
        {L"<Ellipse Stroke='Blue' StrokeThickness='4'/>", {30, 1}, kBlue, {30, 30}},
        {L"<Polygon Points='10,10 50,10 30,50' Fill='Red'/>", {30, 20}, kRed, {12, 45}},
        {L"<Polyline Points='10,10 50,10' Stroke='Blue' StrokeThickness='4'/>", {30, 10}, kBlue, {30, 20}},
        {L"<Line X1='10' Y1='30' X2='50' Y2='30' Stroke='Blue' StrokeThickness='3'/>", {30, 30}, kBlue, {30, 40}},
        {L"<Path Data='M 10 10 L 50 10 L 50 50 Z' Fill='Red'/>", {45, 20}, kRed, {15, 45}},
        {L"<Path Data='M 10 10 C 10 10 50 10 50 50' Stroke='Blue' StrokeThickness='5'/>", {30, 15}, kBlue, {15, 45}},
        {L"<Path Margin='10' Stretch='Fill' Data='M 0 0 L 1 0 L 1 1 L 0 1 Z' Fill='Red'/>", {48, 48}, kRed, {5, 5}},
    };
    TestDib dib(60, 60);
    // The same figures on the GDI+ device and on the GDI device.
    for (const BOOL bGdiPlus : {TRUE, FALSE}) {
        // Set on the context before the elements are built and drawn, so one table serves both
        // devices.
        m_pContext->EnableGdiPlus(bGdiPlus);
        for (const Case& c : cases) {
            ASSERT_NE(nullptr, Build(c.markup)) << c.markup << L": " << m_strError;
            const RECT rc = {0, 0, 60, 60};
            ::FillRect(dib.dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            // No Measure or Arrange is called here; the element gets its area from the rectangle
            // passed in.
            DAVMarkupRenderElement(m_pRoot, dib.dc, &rc);
            EXPECT_EQ(c.clrInside, dib.At(c.ptInside.x, c.ptInside.y)) << c.markup << L" GDI+ " << bGdiPlus;
            EXPECT_EQ(kWhite, dib.At(c.ptOutside.x, c.ptOutside.y)) << c.markup << L" GDI+ " << bGdiPlus;
        }
    }
}

// Reaches the properties by name, as a script would, and checks ids, defaults and object
// lifetimes. Ids from 500 belong to the shape base class, those from 600 to the class derived from
// it.
TEST_F(CXTPMarkupShapeTest, AutomationMembers)
{
    auto* pPolygon = static_cast<CXTPMarkupPolygon*>(Build(L"<Polygon/>"));
    ASSERT_NE(nullptr, pPolygon);
    // Asked for with FALSE and never released here; the pointer is used only while the polygon
    // exists.
    IDispatch* pDispatch = pPolygon->GetIDispatch(FALSE);
    VARIANT result;
    DISPID id = 0;
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"StrokeThickness", DISPATCH_PROPERTYGET, nullptr, 0, &result, &id));
    EXPECT_EQ(502, id);
    // The thickness is 1 when the markup does not set it.
    EXPECT_EQ(1, result.lVal);
    VARIANT arg;
    arg.vt = VT_I4;
    arg.lVal = 3;
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"StrokeThickness", DISPATCH_PROPERTYPUT, &arg, 1, nullptr));
    EXPECT_EQ(3, pPolygon->GetStrokeThickness());
    arg.lVal = 2;
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"StrokeEndLineCap", DISPATCH_PROPERTYPUT, &arg, 1, nullptr, &id));
    EXPECT_EQ(504, id);
    EXPECT_EQ(2, pPolygon->GetStrokeEndLineCap());

    // Brushes go in and out as automation objects.
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"Fill", DISPATCH_PROPERTYGET, nullptr, 0, &result, &id));
    EXPECT_EQ(500, id);
    // A brush that is not set comes back as a null object, which VariantClear accepts.
    EXPECT_EQ(nullptr, result.pdispVal);
    ::VariantClear(&result);
    CXTPMarkupSolidColorBrush* pBrush = new CXTPMarkupSolidColorBrush(kRed);
    arg.vt = VT_DISPATCH;
    // The variant borrows the pointer, so arg is overwritten later and never cleared; clearing it
    // would drop a reference the test does not hold through it.
    arg.pdispVal = pBrush->GetIDispatch(FALSE);
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"Stroke", DISPATCH_PROPERTYPUT, &arg, 1, nullptr, &id));
    EXPECT_EQ(501, id);
    // The polygon holds this very brush, not a copy.
    EXPECT_EQ(pBrush, pPolygon->GetStroke());
    // An object of another type is not taken.
    CXTPMarkupThickness* pThickness = new CXTPMarkupThickness(1);
    arg.pdispVal = pThickness->GetIDispatch(FALSE);
    // The call still reports S_OK, so only the unchanged null Fill shows that the thickness object
    // was not accepted.
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"Fill", DISPATCH_PROPERTYPUT, &arg, 1, nullptr));
    EXPECT_EQ(nullptr, pPolygon->GetFill());
    pThickness->Release();
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"Stroke", DISPATCH_PROPERTYGET, nullptr, 0, &result));
    // The getter hands out the same automation object that was put in, and clearing the variant
    // gives back its reference.
    EXPECT_EQ(pBrush->GetIDispatch(FALSE), result.pdispVal);
    ::VariantClear(&result);
    // Drops the reference from new, after the last comparison that needs the brush.
    pBrush->Release();
    ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, L"StrokeDashArray", DISPATCH_PROPERTYGET, nullptr, 0, &result, &id));
    EXPECT_EQ(506, id);
    ::VariantClear(&result);

    struct Member
    {
        const wchar_t* markup;
        const wchar_t* name;
        DISPID id;
    };
    // The x values of a line come first, so X2 is 601 and Y1 is 602. Line and Rectangle both start
    // at 600; their ids may overlap because neither derives from the other.
    const Member members[] = {
        {L"<Line/>", L"X1", 600}, {L"<Line/>", L"X2", 601},           {L"<Line/>", L"Y1", 602},
        {L"<Line/>", L"Y2", 603}, {L"<Rectangle/>", L"RadiusX", 600}, {L"<Rectangle/>", L"RadiusY", 601},
    };
    for (const Member& m : members) {
        ASSERT_NE(nullptr, Build(m.markup));
        // Taken anew for each element: the earlier pointer belonged to the root that Build has
        // replaced.
        pDispatch = m_pRoot->GetIDispatch(FALSE);
        ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, m.name, DISPATCH_PROPERTYGET, nullptr, 0, &result, &id));
        EXPECT_EQ(m.id, id) << m.name;
        EXPECT_EQ(0, result.lVal) << m.name;
        // The type must be set again, as arg last held an object.
        arg.vt = VT_I4;
        arg.lVal = 7;
        ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, m.name, DISPATCH_PROPERTYPUT, &arg, 1, nullptr));
        ASSERT_EQ(S_OK, MarkupInvokeByName(pDispatch, m.name, DISPATCH_PROPERTYGET, nullptr, 0, &result));
        EXPECT_EQ(7, result.lVal) << m.name;
    }
}

// Ties each tag to its type both ways: the lookup finds the type, and an object the type creates
// reports that same type. The shapes derive from the shape class; the path's parts are plain
// markup objects and cannot be laid out.
TEST_F(CXTPMarkupShapeTest, TagsMakeTheShapeTypes)
{
    struct Case
    {
        const wchar_t* tag;
        CXTPMarkupType* pType;
        CXTPMarkupType* pBase;
    };
    // Built inside the test body, when the static type pointers of the other source files have
    // been set.
    const Case cases[] = {
        {L"Shape", CXTPMarkupShape::s_pMarkupType, CXTPMarkupFrameworkElement::s_pMarkupType},
        {L"Path", CXTPMarkupPath::s_pMarkupType, CXTPMarkupShape::s_pMarkupType},
        {L"Polygon", CXTPMarkupPolygon::s_pMarkupType, CXTPMarkupShape::s_pMarkupType},
        {L"Polyline", CXTPMarkupPolyline::s_pMarkupType, CXTPMarkupShape::s_pMarkupType},
        {L"Line", CXTPMarkupLine::s_pMarkupType, CXTPMarkupShape::s_pMarkupType},
        {L"Ellipse", CXTPMarkupEllipse::s_pMarkupType, CXTPMarkupShape::s_pMarkupType},
        {L"Rectangle", CXTPMarkupRectangle::s_pMarkupType, CXTPMarkupShape::s_pMarkupType},
        {L"PathGeometry", CXTPMarkupPathGeometry::s_pMarkupType, CXTPMarkupObject::s_pMarkupType},
        {L"Figures", CXTPMarkupPathGeometryFigures::s_pMarkupType, CXTPMarkupObject::s_pMarkupType},
        {L"Data", CXTPMarkupPathData::s_pMarkupType, CXTPMarkupObject::s_pMarkupType},
    };
    for (const Case& c : cases) {
        // Stops before the null pointer would be used in the lines below.
        ASSERT_NE(nullptr, c.pType) << c.tag;
        EXPECT_EQ(c.pType, CXTPMarkupType::LookupTag(c.tag)) << c.tag;
        EXPECT_EQ(c.pBase, c.pType->GetBaseType()) << c.tag;
        CXTPMarkupObject* pObject = c.pType->CreateObject(m_pContext);
        EXPECT_EQ(c.pType, pObject->GetType()) << c.tag;
        // CreateObject hands over a reference, which is given back here.
        pObject->Release();
    }
}

// Thousands of points have to pass through the parser, the measuring and the device without being
// cut off or split.
TEST_F(CXTPMarkupShapeTest, LongPathsMeasureAndDraw)
{
    // A square of 40 traced in steps of 1/125 along its sides.
    std::wstring markup = L"<Path Fill='Red' Stroke='Blue' Data='M 0 0";
    // i / 1250 is the side, 0 to 3, and i % 1250 the place along it. At i = 1250, d is 0 and side
    // 1 gives the corner (40, 0); the last i, 4999, is still on side 3.
    for (int i = 1; i < 5000; ++i) {
        const double d = (i % 1250) * 40.0 / 1250;
        const double x[] = {d, 40, 40 - d, 0};
        const double y[] = {0, d, 40, 40 - d};
        markup += L" L " + std::to_wstring(x[i / 1250]) + L" " + std::to_wstring(y[i / 1250]);
    }
    markup += L" Z'/>";
    auto* pPath = static_cast<CXTPMarkupPath*>(Build(markup));
    ASSERT_NE(nullptr, pPath) << m_strError;
    // The opening move is one point and the 4999 lines add the others; the closing Z adds none.
    EXPECT_EQ(5000, pPath->GetData()->GetCount());
    TestDib dib(60, 60);
    const DeviceLog log = Render(dib);
    // One DrawPath received them all, because the log keeps the points of the last call only.
    EXPECT_EQ(5000u, log.pathPoints.size());
    // The blue outline does not count: the size is that of the geometry, 40, with no part of the
    // thickness added.
    EXPECT_EQ(40, pPath->GetDesiredSize().cx);
    EXPECT_EQ(40, pPath->GetDesiredSize().cy);
    // (20, 20) is the middle of the filled square, and (50, 50) lies 10 pixels beyond its corner.
    EXPECT_EQ(kRed, dib.At(20, 20));
    EXPECT_EQ(kWhite, dib.At(50, 50));
}
