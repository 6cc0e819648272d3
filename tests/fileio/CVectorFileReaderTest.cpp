#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "fileio/CVectorFileReader.h"
#include "geometry/PathMath.h"
#include "objects/CDrawObject.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/fileio/WmfBytes.h"
#include "tests/support/CpuTime.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

class VectorFileReader : public ::testing::Test
{
protected:
    // Reads the bytes as a metafile, `width` pixels wide.
    int Read(const WmfBytes& bytes, int width = 400)
    {
        const CString path = folder.File(L"t.wmf");
        bytes.Save(path);
        return reader.ReadWMF(path, &document, width, nullptr);
    }
    CDrawObject* Object(int index)
    {
        POSITION pos = document.Objects.FindIndex(index);
        return pos != nullptr ? document.Objects.GetAt(pos) : nullptr;
    }
    static int PackageCount(const CDrawObject* package)
    {
        if (package == nullptr || package->PackageLength < 4)
            return -1;
        return *reinterpret_cast<const int*>(package->PackageData);
    }
    CString Field(int id)
    {
        CString text;
        reader.ProgressDialog.GetDlgItemText(id, text);
        return text;
    }

    ScratchFolder folder{L"WmfRead"};
    CZelkoraDoc document;
    CVectorFileReader reader;
};

TEST_F(VectorFileReader, ShapesTakeTheDrawingState)
{
    WmfBytes wmf;
    wmf.WindowExt(200, 400)
        .Brush(0, RGB(255, 0, 0), 0)
        .Pen(0, 2, RGB(0, 0, 255))
        .Select(0)
        .Select(1)
        .Rectangle(10, 10, 20, 20)
        .Ellipse(30, 10, 70, 50)
        .Points(0x0324, {{100, 100}, {150, 100}, {120, 160}})
        .Record(0x0214, {5, 5})
        .Record(0x0213, {60, 5})
        .Points(0x0325, {{0, 0}, {10, 30}, {40, 20}})
        .Record(0x0209, {0x00FF, 0x0000})
        .TextOut(50, 120, "Hey")
        .End();
    ASSERT_EQ(1, Read(wmf));
    ASSERT_EQ(6, document.Objects.GetCount());
    EXPECT_EQ(6, reader.ObjectsMade);
    EXPECT_EQ(6, reader.Batch.GetCount());
    EXPECT_EQ(200, reader.GetScaledHeight());

    const struct
    {
        const wchar_t* name;
        int type;
        COLORREF fill;
        int outlineType;
        int outlineWidth;
    } expected[] = {
        {L"Rectangle", OBJ_BEZIER, RGB(255, 0, 0), 1, 89},  {L"Circle", OBJ_BEZIER, RGB(255, 0, 0), 1, 89},
        {L"Polygon", OBJ_BEZIER, RGB(255, 0, 0), 1, 89},    {L"Line", OBJ_BEZIER, RGB(0, 0, 255), 0, 20},
        {L"Polyline", OBJ_POLYNOME, RGB(0, 0, 255), 0, 20}, {L"", OBJ_POLYNOME, RGB(255, 0, 0), 0, 20},
    };
    for (int i = 0; i < 6; ++i) {
        const CDrawObject* o = Object(i);
        SCOPED_TRACE(i);
        if (expected[i].name[0] != 0) {
            EXPECT_EQ(CString(expected[i].name), o->KindName);
        }
        EXPECT_EQ(expected[i].type, o->Type);
        EXPECT_EQ(expected[i].fill, o->FillColor);
        EXPECT_EQ(expected[i].outlineType, o->OutlineType);
        if (expected[i].outlineType == 1) {
            EXPECT_EQ(expected[i].outlineWidth, o->OutlineWidth);
            EXPECT_EQ(RGB(0, 0, 255), o->OutlineColor1);
            EXPECT_EQ(RGB(0, 0, 255), o->BackColor);
        }
    }
    // The line and polyline carry the 2-pixel pen, three line sizes to the
    // pixel; the polyline of two segments is an open path.
    EXPECT_EQ(6, Object(3)->OpenLineSize);
    EXPECT_EQ(6, Object(4)->OpenLineSize);
    EXPECT_EQ(0, Object(3)->Outline.m_closed);
    EXPECT_EQ(1, Object(4)->Path.m_strokeOnly);
    EXPECT_EQ(1, Object(2)->Outline.m_closed);
    // The text: its string, outline path and colour.
    const CDrawObject* text = Object(5);
    EXPECT_EQ(OBJ_POLYNOME_TEXT, text->SubType);
    EXPECT_EQ(CString(L"Hey"), text->Text);
    EXPECT_EQ(CString(L"Arial"), CString(text->Font.lfFaceName));
    EXPECT_GT(text->Path.GetCount(), 0);
    EXPECT_EQ(RGB(255, 0, 0), text->FillColor);
    // Rectangle (10, 10)-(20, 20) at scale 1 with its 2-pixel pen round it
    // fills (9, 9)-(21, 21).
    const CDrawObject* rect = Object(0);
    EXPECT_EQ(CRect(9, 9, 21, 21),
              CRect(rect->Box.m_leftInt, rect->Box.m_topInt, rect->Box.m_rightInt, rect->Box.m_bottomInt));
    // Progress: six objects, no package.
    EXPECT_EQ(CString(L"6"), Field(CWmfTransDlg::IDC_OBJECTS));
    EXPECT_EQ(CString(L"0"), Field(CWmfTransDlg::IDC_PACKAGES));
}

// A pen's width in canvas pixels decides its outline's: a pen as many
// pixels wide in a window read one to one gives the same outline. A pen is
// at least one pixel and at most an eighth of the largest object.
TEST_F(VectorFileReader, PenWidthsBecomeOutlineWidths)
{
    auto read = [this](CZelkoraDoc& doc, int window, int target, int pen) -> CDrawObject* {
        const int a = window / 10, b = window - a;
        WmfBytes wmf(true);
        wmf.WindowExt(window, window)
            .Brush(0, RGB(255, 255, 255), 0)
            .Pen(0, pen, RGB(0, 0, 0))
            .Select(0)
            .Select(1)
            .Points(0x0324, {{a, a}, {b, a}, {b, b}, {a, b}})
            .End();
        CVectorFileReader r;
        const CString path = folder.File(L"pen.wmf");
        wmf.Save(path);
        if (r.ReadWMF(path, &doc, target, nullptr) != 1 || doc.Objects.GetCount() != 1)
            return nullptr;
        return doc.Objects.GetHead();
    };
    const struct
    {
        const char* name;
        int window, target, pen, pixels;
    } cases[] = {
        {"thick pen of a fine window", 1000, 100, 100, 10},
        {"pen of width 0: one pixel", 100, 100, 0, 1},
        {"window enlarged four times", 100, 400, 4, 16},
        {"wider than a line may be", 400, 400, 5000, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZelkoraDoc doc, reference;
        CDrawObject* shape = read(doc, c.window, c.target, c.pen);
        CDrawObject* same = read(reference, 1000, 1000, c.pixels);
        ASSERT_NE(nullptr, shape);
        ASSERT_NE(nullptr, same);
        EXPECT_EQ(1, shape->OutlineType);
        EXPECT_EQ(same->OutlineWidth, shape->OutlineWidth);
        EXPECT_GT(shape->OutlineWidth, 0);
        if (c.pixels != 10)
            continue;
        // The 10-pixel pen half outside the square from x = 10: black from
        // its outer edge at x = 5 to 7 pixels in, the white fill 12 pixels in.
        shape->Render(0, nullptr, 0);
        const CDIBSection& picture = shape->WorkImage;
        ASSERT_FALSE(picture.IsEmpty());
        const BYTE* row = picture.GetBits() + static_cast<size_t>(picture.m_nHeight / 2) * picture.m_nWidth * 4;
        const int edge = shape->Box.m_border;
        EXPECT_EQ(5, shape->Box.m_leftInt);
        EXPECT_LT(row[(edge + 2) * 4 + 1], 64);
        EXPECT_LT(row[(edge + 7) * 4 + 1], 64);
        EXPECT_GT(row[(edge + 12) * 4 + 1], 192);
    }
}

// A metafile as Inkscape writes one: 12.5 file units to the pixel of a
// 400-pixel-wide drawing, read 400 pixels wide.
constexpr double kUnitsPerPixel = 12.5;
constexpr int kWindow = 5000;

int Units(double pixels)
{
    return static_cast<int>(std::lround(pixels * kUnitsPerPixel));
}

// Points round an ellipse, as Inkscape writes a circle or ellipse, from
// `from` to `to` radians; closed when they go all the way round.
std::vector<POINT> Arc(double cx, double cy, double rx, double ry, double from, double to)
{
    std::vector<POINT> points;
    for (int i = 0; i <= 64; ++i) {
        const double t = from + (to - from) * i / 64;
        points.push_back({Units(cx + rx * std::cos(t)), Units(cy + ry * std::sin(t))});
    }
    return points;
}

// How much of the pen the object's picture shows along its middle row, from
// its left edge up to `columns` (all of them when 0): per pixel, how opaque
// and how far from the white fill towards the black pen.
double PenAcrossMiddleRow(const CDrawObject& object, int columns = 0)
{
    const CDIBSection& picture = object.WorkImage;
    if (picture.IsEmpty())
        return -1;
    const BYTE* row = picture.GetBits() + static_cast<size_t>(picture.m_nHeight / 2) * picture.m_nWidth * 4;
    double pen = 0;
    for (int x = 0; x < (columns > 0 ? columns : picture.m_nWidth); ++x) {
        const double share = row[x * 4 + 3] / 255.0 * (255 - row[x * 4 + 1]) / 255.0;
        if (share >= 0.1)
            pen += share;
    }
    return pen;
}

// Pens stroke a shape's edge as wide as they are on the canvas, centred on
// it: closed shapes with a fill, with a hollow brush and open lines, written
// as shape records or as Inkscape's polygons and polylines.
TEST_F(VectorFileReader, PensDrawAsWideAsTheyAre)
{
    enum Shape { rectangle, rectanglePolygon, ellipse, ellipsePolygon, polyline, curve };
    const struct
    {
        const char* name;
        Shape shape;
        bool hollow;
    } shapes[] = {
        {"rectangle", rectangle, false},     {"rectangle as a polygon", rectanglePolygon, false},
        {"filled ellipse", ellipse, false},  {"filled ellipse as a polygon", ellipsePolygon, false},
        {"unfilled ellipse", ellipse, true}, {"unfilled ellipse as a polygon", ellipsePolygon, true},
        {"polyline", polyline, false},       {"curve", curve, false},
    };
    for (const auto& s : shapes) {
        for (const int pen : {3, 8, 20}) {
            SCOPED_TRACE(testing::Message() << s.name << ", pen " << pen);
            WmfBytes wmf(true);
            wmf.WindowExt(kWindow, kWindow)
                .Brush(s.hollow ? 1 : 0, RGB(255, 255, 255), 0)
                .Pen(0x2200, Units(pen), RGB(0, 0, 0))
                .Select(0)
                .Select(1);
            // The shapes span x 50 to 250 on the canvas, the lines cross the
            // middle row once, upright there.
            const int l = Units(50), t = Units(60), r = Units(250), b = Units(200);
            switch (s.shape) {
            case rectangle:
                wmf.Rectangle(l, t, r, b);
                break;
            case rectanglePolygon:
                wmf.Points(0x0324, {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
                break;
            case ellipse:
                wmf.Ellipse(l, t, r, b);
                break;
            case ellipsePolygon: {
                const std::vector<POINT> ring = Arc(150, 130, 100, 70, kPi, 3 * kPi);
                wmf.Head(4 + 2 * static_cast<unsigned long>(ring.size()), 0x0324).Word(static_cast<int>(ring.size()));
                for (const POINT& p : ring)
                    wmf.Word(p.x).Word(p.y);
                break;
            }
            case polyline:
                wmf.Points(0x0325, {{l, t}, {l, b}, {r, b}});
                break;
            case curve: {
                const std::vector<POINT> line = Arc(250, 130, 200, 120, 0.6 * kPi, 1.4 * kPi);
                wmf.Head(4 + 2 * static_cast<unsigned long>(line.size()), 0x0325).Word(static_cast<int>(line.size()));
                for (const POINT& p : line)
                    wmf.Word(p.x).Word(p.y);
                break;
            }
            }
            wmf.End();
            CZelkoraDoc doc;
            CVectorFileReader pens;
            const CString path = folder.File(L"pens.wmf");
            wmf.Save(path);
            ASSERT_EQ(1, pens.ReadWMF(path, &doc, 400, nullptr));
            ASSERT_EQ(1, doc.Objects.GetCount());
            CDrawObject* object = doc.Objects.GetHead();
            object->Render(0, nullptr, 0);
            const bool line = s.shape == polyline || s.shape == curve;
            // Up to the middle for a closed shape, whose right edge is crossed too.
            const double drawn = PenAcrossMiddleRow(*object, line ? 0 : object->WorkImage.m_nWidth / 2);
            EXPECT_NEAR(pen, drawn, 1.0);
            // Centred on the edge: half the pen lies left of x = 50.
            const CRect outer = object->GetOuterRect();
            const BYTE* row = object->WorkImage.GetBits() +
                              static_cast<size_t>(object->WorkImage.m_nHeight / 2) * object->WorkImage.m_nWidth * 4;
            int first = 0;
            while (first < object->WorkImage.m_nWidth && row[first * 4 + 3] < 128)
                ++first;
            EXPECT_NEAR(50 - pen / 2.0, outer.left + first, 1.5);
        }
    }
}

// A square with a square hole in one record and an 8-pixel pen: filled, it
// grows by half the pen and its hole shrinks, the outline band along both
// edges; with a hollow brush it is the pen's stroke along both rings.
TEST_F(VectorFileReader, PolyPolygonPensRunAlongEveryRing)
{
    for (const bool hollow : {false, true}) {
        SCOPED_TRACE(hollow ? "hollow" : "filled");
        WmfBytes wmf(true);
        wmf.WindowExt(kWindow, kWindow)
            .Brush(hollow ? 1 : 0, RGB(255, 255, 255), 0)
            .Pen(0, Units(8), RGB(0, 0, 0))
            .Select(0)
            .Select(1)
            .Head(4 + 2 + 2 * 8, 0x0538)
            .Word(2)
            .Word(4)
            .Word(4);
        for (const int a : {50, 100}) {
            const int b = 300 - a;
            for (const POINT& p : {POINT{a, a}, POINT{b, a}, POINT{b, b}, POINT{a, b}})
                wmf.Word(Units(p.x)).Word(Units(p.y));
        }
        wmf.End();
        CZelkoraDoc doc;
        CVectorFileReader rings;
        const CString path = folder.File(L"rings.wmf");
        wmf.Save(path);
        ASSERT_EQ(1, rings.ReadWMF(path, &doc, 400, nullptr));
        ASSERT_EQ(1, doc.Objects.GetCount());
        CDrawObject* shape = doc.Objects.GetHead();
        EXPECT_EQ(OBJ_POLYNOME, shape->Type);
        EXPECT_EQ(hollow ? 0 : 1, shape->OutlineType);
        EXPECT_NEAR(hollow ? 50 : 46, shape->Box.m_leftInt, 1);
        shape->Render(0, nullptr, 0);
        // Up to the middle the row crosses the outer and the inner edge.
        EXPECT_NEAR(16, PenAcrossMiddleRow(*shape, shape->WorkImage.m_nWidth / 2), 2);
    }
}

TEST_F(VectorFileReader, BrushStylesGiveFillAndTransparency)
{
    const struct
    {
        int brushStyle, hatch, bkMode;
        COLORREF fill;
        int transparency, layerTransp;
        const wchar_t* transpType;
        const wchar_t* texture;
    } cases[] = {
        {0, 0, 2, RGB(10, 20, 30), 0, 0, L"", L""},
        {1, 0, 2, 0xFFFFFF, 200, 1, L"", L""},
        {2, 0, 1, RGB(10, 20, 30), 255, 1, L"1x1 Lines.bmp", L""},
        {2, 3, 2, RGB(10, 20, 30), 255, 0, L"HatchF.bmp", L""},
        {2, 5, 2, RGB(10, 20, 30), 255, 0, L"HatchD.bmp", L""},
        {3, 0, 2, RGB(10, 20, 30), 0, 0, L"", L"Chess.jpg"},
    };
    for (const auto& c : cases) {
        CDrawObject object;
        object.TranspType = L"";
        object.sTextureName = L"";
        object.TTLayerTransp = 0;
        object.TransparencyValue = 0;
        reader.BrushColor = RGB(10, 20, 30);
        reader.PenColor = RGB(1, 1, 1);
        reader.PenWidth = 0.4;
        reader.Scale = 2.0;
        reader.BrushStyle = c.brushStyle;
        reader.HatchStyle = c.hatch;
        reader.BkMode = c.bkMode;
        reader.ApplyFillStyle(&object, 1);
        SCOPED_TRACE(c.brushStyle * 10 + c.hatch);
        EXPECT_EQ(c.fill, object.FillColor);
        EXPECT_EQ(RGB(1, 1, 1), object.BackColor);
        EXPECT_EQ(c.transparency, object.TransparencyValue);
        EXPECT_EQ(c.layerTransp, object.TTLayerTransp);
        EXPECT_EQ(CString(c.transpType), object.TranspType);
        EXPECT_EQ(CString(c.texture), object.sTextureName);
        // A thin pen still outlines with width 1.
        EXPECT_EQ(1, object.OutlineType);
        EXPECT_EQ(1, object.OutlineWidth);
    }
}

TEST_F(VectorFileReader, ObjectTableAndStateRecords)
{
    const struct
    {
        const char* name;
        std::function<void(WmfBytes&)> records;
        std::function<void(CVectorFileReader&)> check;
    } cases[] = {
        {"null pen has no width", [](WmfBytes& w) { w.Pen(PS_NULL, 7, 0).Select(0); },
         [](CVectorFileReader& r) { EXPECT_EQ(0.0, r.PenWidth); }},
        {"pen of width 0 draws 1", [](WmfBytes& w) { w.Pen(0, 0, RGB(1, 2, 3)).Select(0); },
         [](CVectorFileReader& r) {
             EXPECT_EQ(1.0, r.PenWidth);
             EXPECT_EQ(RGB(1, 2, 3), r.PenColor);
         }},
        {"font weight 0 is normal", [](WmfBytes& w) { w.Font(-30, 0, "Courier New").Select(0); },
         [](CVectorFileReader& r) {
             EXPECT_EQ(400, r.Font.lfWeight);
             EXPECT_EQ(-30, r.Font.lfHeight);
             EXPECT_EQ(CString(L"Courier New"), CString(r.Font.lfFaceName));
         }},
        {"deleted slot is reused",
         [](WmfBytes& w) { w.Pen(0, 1, 0).Pen(0, 1, 0).Delete(0).Brush(2, RGB(9, 9, 9), 4).Select(0); },
         [](CVectorFileReader& r) {
             EXPECT_EQ(2, r.BrushStyle);
             EXPECT_EQ(4, r.HatchStyle);
             EXPECT_EQ(RGB(9, 9, 9), r.BrushColor);
         }},
        {"select and delete outside the table",
         [](WmfBytes& w) { w.Select(5).Delete(9).Delete(0).Select(0).Record(0x012D, {0xFFFF}); },
         [](CVectorFileReader& r) { EXPECT_EQ(0, r.BrushStyle); }},
        {"window extent and origin",
         [](WmfBytes& w) {
             w.Record(0x020B, {20, 10}).WindowExt(-100, 200).Record(0x0102, {1});
         },
         [](CVectorFileReader& r) {
             EXPECT_EQ(10, r.OriginX);
             EXPECT_EQ(20, r.OriginY);
             EXPECT_EQ(2.0, r.Scale);
             EXPECT_EQ(-1.0, r.YScale);
             EXPECT_EQ(-200, r.GetScaledHeight());
             EXPECT_EQ(1, r.BkMode);
         }},
        // The system refuses an empty window; a sliver window comes from damage.
        {"window width 0 is ignored", [](WmfBytes& w) { w.WindowExt(50, 0); },
         [](CVectorFileReader& r) {
             EXPECT_EQ(1.0, r.Scale);
             EXPECT_EQ(400, r.Width);
         }},
        {"damaged windows keep the last sound one",
         [](WmfBytes& w) { w.WindowExt(-100, 200).WindowExt(-32768, 0).WindowExt(0, 50).WindowExt(1, 2000); },
         [](CVectorFileReader& r) {
             EXPECT_EQ(2.0, r.Scale);
             EXPECT_EQ(-1.0, r.YScale);
             EXPECT_EQ(-200, r.GetScaledHeight());
         }},
        {"a window 1,024 times as wide as high is kept", [](WmfBytes& w) { w.WindowExt(-1, 1024); },
         [](CVectorFileReader& r) { EXPECT_EQ(400.0 / 1024, r.Scale); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZelkoraDoc doc;
        CVectorFileReader r;
        WmfBytes w;
        c.records(w);
        w.End();
        const CString path = folder.File(L"state.wmf");
        w.Save(path);
        ASSERT_EQ(1, r.ReadWMF(path, &doc, 400, nullptr));
        c.check(r);
    }
}

TEST_F(VectorFileReader, HeadersAndTextLayout)
{
    // With and without the placeable header; TEXTOUT with an odd length
    // reads its position after the padding byte.
    for (bool placeable : {false, true}) {
        CZelkoraDoc doc;
        CVectorFileReader r;
        WmfBytes w(placeable);
        w.TextOut(7, 9, "abc").Rectangle(0, 0, 10, 10).End();
        const CString path = folder.File(L"head.wmf");
        w.Save(path);
        ASSERT_EQ(1, r.ReadWMF(path, &doc, 400, nullptr)) << placeable;
        ASSERT_EQ(2, doc.Objects.GetCount()) << placeable;
        EXPECT_EQ(CString(L"abc"), doc.Objects.GetHead()->Text);
        EXPECT_EQ(CString(L"Rectangle"), doc.Objects.GetTail()->KindName);
    }
    const struct
    {
        const char* name;
        std::vector<BYTE> bytes;
    } refused[] = {
        {"empty", {}},
        {"short key", {0xD7, 0xCD}},
        {"short placeable", {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0}},
        {"short header", {1, 0, 9, 0, 0}},
        {"type 3", WmfBytes(false, 3).data},
    };
    for (const auto& c : refused) {
        CZelkoraDoc doc;
        CVectorFileReader r;
        const CString path = folder.File(L"bad.wmf");
        WmfBytes w;
        w.data = c.bytes;
        w.Save(path);
        EXPECT_EQ(0, r.ReadWMF(path, &doc, 400, nullptr)) << c.name;
    }
    EXPECT_EQ(0, reader.ReadWMF(folder.File(L"missing.wmf"), &document, 400, nullptr));
}

// The polygons of one record are one shape: by the even-odd rule the inner
// square of an "o" stays a hole; by the winding rule only when it runs the
// other way round.
TEST_F(VectorFileReader, PolyPolygonKeepsItsFillRule)
{
    const std::vector<POINT> outer = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    const std::vector<POINT> inner = {{30, 30}, {70, 30}, {70, 70}, {30, 70}};
    const std::vector<POINT> innerBack = {{30, 30}, {30, 70}, {70, 70}, {70, 30}};
    const struct
    {
        const char* name;
        int fillMode; // 0: no SETPOLYFILLMODE record
        const std::vector<POINT>& counter;
        bool hole;
    } cases[] = {
        {"even-odd from the start", 0, inner, true},
        {"winding, same direction", WINDING, inner, false},
        {"winding, other direction", WINDING, innerBack, true},
        {"even-odd asked for", ALTERNATE, inner, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WmfBytes wmf;
        wmf.WindowExt(100, 100).Brush(0, RGB(0, 0, 0), 0).Select(0);
        if (c.fillMode != 0)
            wmf.Record(0x0106, {c.fillMode});
        wmf.Head(3 + 3 + 16, 0x0538).Word(2).Word(4).Word(4);
        for (const auto* ring : {&outer, &c.counter})
            for (const POINT& p : *ring)
                wmf.Word(p.x).Word(p.y);
        wmf.End();
        CZelkoraDoc doc;
        CVectorFileReader r;
        const CString path = folder.File(L"rings.wmf");
        wmf.Save(path);
        ASSERT_EQ(1, r.ReadWMF(path, &doc, 100, nullptr));
        ASSERT_EQ(1, doc.Objects.GetCount());
        CDrawObject* shape = doc.Objects.GetHead();
        EXPECT_EQ(OBJ_POLYNOME, shape->Type);
        EXPECT_EQ(CString(L"Polygon"), shape->KindName);
        shape->Render(0, nullptr, 0);
        const CDIBSection& picture = shape->WorkImage;
        ASSERT_FALSE(picture.IsEmpty());
        const int border = shape->Box.m_border;
        const int side = shape->Box.m_widthInt;
        auto alphaAt = [&](int x, int y) {
            return picture.GetBits()[(static_cast<size_t>(border + y) * picture.m_nWidth + border + x) * 4 + 3];
        };
        EXPECT_EQ(255, alphaAt(side / 8, side / 2)) << "ring";
        EXPECT_EQ(c.hole ? 0 : 255, alphaAt(side / 2, side / 2)) << "counter";
    }
}

TEST_F(VectorFileReader, DamagedRecordChainsAreRefused)
{
    const struct
    {
        const char* name;
        std::function<void(WmfBytes&)> records;
        int read;
        int objects;
    } cases[] = {
        {"size 0", [](WmfBytes& w) { w.Head(0, 0x041B).Word(20).Word(20).Word(10).Word(10).End(); }, 0, 0},
        {"size 2", [](WmfBytes& w) { w.Head(2, 0x0102).Word(1).Rectangle(0, 0, 5, 5).End(); }, 0, 0},
        {"size beyond the file", [](WmfBytes& w) { w.Rectangle(0, 0, 5, 5).Head(0x7FFFFFFF, 0x0103).Word(1); }, 0, 0},
        {"count past the record", [](WmfBytes& w) { w.Head(5, 0x0324).Word(30000).Word(1).Word(2).End(); }, 0, 0},
        {"polypolygon counts past the record", [](WmfBytes& w) { w.Head(6, 0x0538).Word(3).Word(2).Word(60000).End(); },
         0, 0},
        {"ends inside a record", [](WmfBytes& w) { w.Head(10, 0x041B).Word(5); }, 0, 0},
        {"no end record", [](WmfBytes& w) { w.Rectangle(0, 0, 5, 5); }, 0, 0},
        {"face name without terminator",
         [](WmfBytes& w) {
             w.Head(3 + 9 + 40, 0x02FB).Word(10).Word(0).Word(0).Word(0).Word(700);
             for (int i = 0; i < 8 + 80; ++i)
                 w.Byte('A');
             w.Select(0).TextOut(0, 0, "x").End();
         },
         1, 1},
        {"64 KB string",
         [](WmfBytes& w) {
             w.Head(3 + 1 + 32768 + 2, 0x0521).Word(0xFFFF);
             for (int i = 0; i < 65536; ++i)
                 w.Byte('b');
             w.Word(0).Word(0).End();
         },
         1, 1},
        {"10,000 objects made",
         [](WmfBytes& w) {
             for (int i = 0; i < 10000; ++i)
                 w.Brush(0, RGB(0, 0, i & 0xFF), 0);
             w.Select(9999).Rectangle(0, 0, 4, 4).End();
         },
         1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZelkoraDoc doc;
        CVectorFileReader r;
        WmfBytes w;
        c.records(w);
        const CString path = folder.File(L"damaged.wmf");
        w.Save(path);
        EXPECT_EQ(c.read, r.ReadWMF(path, &doc, 400, nullptr));
        EXPECT_EQ(c.objects, doc.Objects.GetCount());
    }
}

TEST_F(VectorFileReader, BatchesBecomePackages)
{
    WmfBytes wmf;
    wmf.Brush(0, RGB(0, 128, 0), 0).Select(0);
    for (int i = 0; i < 60; ++i)
        wmf.Rectangle(i * 5, 0, i * 5 + 4, 10);
    wmf.End();
    ASSERT_EQ(1, Read(wmf));
    // The 51st object packages the batch: 51 members.
    EXPECT_EQ(60, reader.ObjectsMade);
    EXPECT_EQ(1, reader.PackagesMade);
    ASSERT_EQ(1, reader.Packages.GetCount());
    EXPECT_EQ(9, reader.Batch.GetCount());
    EXPECT_EQ(9, reader.BatchCount);
    CDrawObject* package = reader.Packages.GetHead();
    EXPECT_EQ(51, PackageCount(package));
    EXPECT_EQ(CString(L"Group"), package->KindName);
    EXPECT_EQ(OBJ_BITMAPC, package->Type);
    EXPECT_EQ(package->PackageLength, reader.PackageBytes);
    EXPECT_EQ(10, document.Objects.GetCount());
    CString size;
    size.Format(L"%d kB", reader.PackageBytes / 1024);
    EXPECT_EQ(size, Field(CWmfTransDlg::IDC_TOTAL_SIZE));
    EXPECT_EQ(CString(L"1"), Field(CWmfTransDlg::IDC_PACKAGES));

    // Everything into one package; no list or progress changes.
    reader.PackageAll();
    EXPECT_EQ(3, reader.PackagesMade);
    EXPECT_TRUE(reader.Packages.IsEmpty());
    EXPECT_TRUE(reader.Batch.IsEmpty());
    ASSERT_EQ(1, document.Objects.GetCount());
    EXPECT_EQ(CString(L"Package All"), document.Objects.GetHead()->KindName);
    EXPECT_EQ(2, PackageCount(document.Objects.GetHead()));
    EXPECT_EQ(CString(L"2"), Field(CWmfTransDlg::IDC_PACKAGES));

    // Nothing left: nothing done.
    reader.PackageAll();
    EXPECT_EQ(3, reader.PackagesMade);
    EXPECT_EQ(1, document.Objects.GetCount());
}

TEST_F(VectorFileReader, ProgressSizesAndCancel)
{
    WmfBytes wmf;
    for (int i = 0; i < 5; ++i)
        wmf.Rectangle(0, 0, 10, 10);
    wmf.End();
    // The window exists before the read; a Cancel waiting for it stops the
    // read after the first object.
    ASSERT_TRUE(reader.ProgressDialog.Create(CWmfTransDlg::IDD, nullptr));
    reader.ProgressDialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_EQ(1, Read(wmf));
    EXPECT_EQ(1, reader.ProgressDialog.Stop);
    EXPECT_EQ(1, document.Objects.GetCount());
    EXPECT_TRUE(::IsWindow(reader.ProgressDialog.GetSafeHwnd()));

    reader.UpdateProgress(3, 1, 2047);
    EXPECT_EQ(CString(L"1 kB"), Field(CWmfTransDlg::IDC_TOTAL_SIZE));
    reader.UpdateProgress(4, 1, 0);
    EXPECT_EQ(CString(L"1 kB"), Field(CWmfTransDlg::IDC_TOTAL_SIZE));
    EXPECT_EQ(CString(L"4"), Field(CWmfTransDlg::IDC_OBJECTS));
}

TEST_F(VectorFileReader, MirroredPictureAndClampedPath)
{
    // A negative window height: y grows upwards, outlines are mirrored, so
    // the file's (0, 0) stays the top-left and (100, -50) lies below it.
    WmfBytes wmf;
    wmf.WindowExt(-100, 400).Points(0x0325, {{0, 0}, {100, -50}}).End();
    ASSERT_EQ(1, Read(wmf));
    ASSERT_EQ(1, document.Objects.GetCount());
    const CDrawObject* line = Object(0);
    EXPECT_EQ(0, line->Box.m_leftInt);
    EXPECT_EQ(0, line->Box.m_topInt);
    EXPECT_EQ(100, line->Box.m_widthInt);
    EXPECT_EQ(50, line->Box.m_heightInt);
    ASSERT_GT(line->Outline.GetCount(), 1);
    EXPECT_NEAR(0.0, line->Outline.GetItem(0)->m_y, 1e-9);
    EXPECT_NEAR(1.0, line->Outline.GetItem(line->Outline.GetCount() - 1)->m_y, 1e-9);

    // A path reaching beyond Width + 100 is clamped there before scaling.
    CVectorFileReader paths;
    CZelkoraDoc doc;
    CPolynomeItemList items;
    CPolynomeItem a(0, 0, 6), b(2000, 50, 2), c(0, 100, 2);
    items.AddTail(&a);
    items.AddTail(&b);
    items.AddTail(&c);
    paths.Document = &doc;
    paths.TargetWidth = 1000;
    paths.AddPath(items);
    ASSERT_EQ(1, doc.Objects.GetCount());
    const CDrawObject* path = doc.Objects.GetHead();
    EXPECT_EQ(CString(L"Polynome"), path->KindName);
    EXPECT_EQ(500, path->Box.m_widthInt);
}

// A width typed far beyond the widest canvas reads the drawing as wide as a
// canvas may be, in a moment.
TEST_F(VectorFileReader, TargetWidthsKeepToTheWidestCanvas)
{
    WmfBytes wmf;
    wmf.WindowExt(200, 400).Brush(0, RGB(255, 0, 0), 0).Select(0).Rectangle(0, 0, 100, 100).End();
    const CpuStopwatch cpu(CpuStopwatch::kWholeProcess);
    ASSERT_EQ(1, Read(wmf, 400500));
    EXPECT_LT(cpu.Seconds(), 5.0);
    EXPECT_EQ(4000, reader.TargetWidth);
    EXPECT_EQ(2000, reader.GetScaledHeight());
    ASSERT_EQ(1, document.Objects.GetCount());
    EXPECT_EQ(1004, Object(0)->Box.m_widthInt);
}

// The pen round a filled shape grows it within the largest object side; a
// pen as wide as the shape covers it all, so the shape is the pen's colour
// with no outline to draw.
TEST_F(VectorFileReader, PensKeepToTheLargestSideAndCoverNarrowShapes)
{
    const struct
    {
        const char* name;
        int pen;
        int left, top, right, bottom;
        int side;
        int outlineType;
        COLORREF fill;
    } cases[] = {
        {"a 1,000-unit pen round a shape past the bound", 1000, 0, 0, 2000, 2000, 1600, 1, RGB(255, 0, 0)},
        {"a 32,767-unit pen round a small shape", 32767, 0, 0, 5, 5, 205, 0, RGB(0, 0, 255)},
        {"a pen as wide as the shape", 40, 0, 0, 40, 100, 80, 0, RGB(0, 0, 255)},
        {"a pen narrower than the shape", 39, 0, 0, 40, 100, 80, 1, RGB(255, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WmfBytes wmf;
        wmf.Brush(0, RGB(255, 0, 0), 0)
            .Pen(0, c.pen, RGB(0, 0, 255))
            .Select(0)
            .Select(1)
            .Rectangle(c.left, c.top, c.right, c.bottom)
            .End();
        CZelkoraDoc doc;
        CVectorFileReader one;
        const CString path = folder.File(L"pen.wmf");
        wmf.Save(path);
        ASSERT_EQ(1, one.ReadWMF(path, &doc, 400, nullptr));
        ASSERT_EQ(1, doc.Objects.GetCount());
        const CDrawObject* shape = doc.Objects.GetHead();
        EXPECT_EQ(c.side, shape->Box.m_widthInt);
        EXPECT_EQ(c.outlineType, shape->OutlineType);
        EXPECT_EQ(c.fill, shape->FillColor);
    }
}

// How opaque the object's picture (its rows bottom-up) is at a point of the canvas.
int AlphaAt(const CDrawObject& object, int x, int y)
{
    const CRect outer = object.GetOuterRect();
    const CDIBSection& picture = object.WorkImage;
    const int px = x - outer.left, py = y - outer.top;
    if (picture.IsEmpty() || px < 0 || py < 0 || px >= picture.m_nWidth || py >= picture.m_nHeight)
        return 0;
    const size_t row = static_cast<size_t>(picture.m_nHeight - 1 - py);
    return picture.GetBits()[(row * picture.m_nWidth + px) * 4 + 3];
}

// An open line's ends and corners as its pen asks: a 20-pixel pen from
// (100, 100) right to (300, 100), then down to (300, 300). Flat caps stop at
// the ends, square ones reach half the pen beyond, round ones round it off;
// a mitre fills the corner's square, a bevel cuts it, a round join rounds it.
TEST_F(VectorFileReader, PensEndAndJoinLinesAsTheyAsk)
{
    const struct
    {
        const char* name;
        int style;
        bool beyondStart; // (94, 100)
        bool startCorner; // (90, 91)
        bool mitre; // (308, 92)
        bool round; // (306, 94)
    } pens[] = {
        {"flat and mitred, as Inkscape writes", PS_ENDCAP_FLAT | PS_JOIN_MITER, false, false, true, true},
        {"square and bevelled", PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, true, true, false, false},
        {"round, the system's default", PS_ENDCAP_ROUND | PS_JOIN_ROUND, true, false, false, true},
    };
    for (const auto& p : pens) {
        SCOPED_TRACE(p.name);
        WmfBytes wmf(true);
        wmf.WindowExt(kWindow, kWindow)
            .Pen(p.style, Units(20), RGB(0, 0, 0))
            .Select(0)
            .Points(0x0325, {{Units(100), Units(100)}, {Units(300), Units(100)}, {Units(300), Units(300)}})
            .End();
        CZelkoraDoc doc;
        CVectorFileReader one;
        const CString path = folder.File(L"caps.wmf");
        wmf.Save(path);
        ASSERT_EQ(1, one.ReadWMF(path, &doc, 400, nullptr));
        ASSERT_EQ(1, doc.Objects.GetCount());
        CDrawObject* line = doc.Objects.GetHead();
        EXPECT_EQ(OBJ_POLYNOME, line->Type);
        line->Render(0, nullptr, 0);
        EXPECT_GT(AlphaAt(*line, 200, 96), 200);
        EXPECT_LT(AlphaAt(*line, 200, 87), 40);
        EXPECT_GT(AlphaAt(*line, 304, 200), 200);
        auto inked = [&](int x, int y) { return AlphaAt(*line, x, y) > 200; };
        auto empty = [&](int x, int y) { return AlphaAt(*line, x, y) < 40; };
        EXPECT_TRUE(p.beyondStart ? inked(94, 100) : empty(94, 100));
        EXPECT_TRUE(p.startCorner ? inked(90, 91) : empty(90, 91));
        EXPECT_TRUE(p.mitre ? inked(308, 92) : empty(308, 92));
        EXPECT_TRUE(p.round ? inked(306, 94) : empty(306, 94));
    }
}

// The null pen draws no line; the shapes it outlines are still filled.
TEST_F(VectorFileReader, TheNullPenDrawsNoLine)
{
    WmfBytes wmf;
    wmf.Pen(PS_NULL, 5, RGB(0, 0, 255))
        .Brush(0, RGB(255, 0, 0), 0)
        .Select(0)
        .Select(1)
        .Record(0x0214, {5, 5})
        .Record(0x0213, {60, 5})
        .Points(0x0325, {{0, 0}, {10, 30}, {40, 20}})
        .Rectangle(10, 10, 50, 50)
        .End();
    ASSERT_EQ(1, Read(wmf));
    ASSERT_EQ(1, document.Objects.GetCount());
    EXPECT_EQ(CString(L"Rectangle"), Object(0)->KindName);
    EXPECT_EQ(0, Object(0)->OutlineType);
}

// A drawing of hundreds of shapes each as large as the drawing: batches are
// packaged as soon as their pictures take half of what the import may keep,
// and the read ends, with a message, where it would render more pixels than
// it may; what it made stays, within the bound.
TEST_F(VectorFileReader, TheImportEndsWithAMessageAtItsBound)
{
    WmfBytes wmf;
    wmf.Brush(0, RGB(0, 128, 0), 0).Select(0);
    for (int i = 0; i < 1000; ++i)
        wmf.Rectangle(0, i % 7, 400, 400);
    wmf.End();
    ScopedUserPrompt prompts;
    reader.BatchSize = 5000;
    const CpuStopwatch cpu(CpuStopwatch::kWholeProcess);
    ASSERT_EQ(1, Read(wmf));
    EXPECT_LT(cpu.Seconds(), 10.0);
    EXPECT_GT(reader.ObjectsMade, 100);
    EXPECT_LT(reader.ObjectsMade, 1000);
    EXPECT_GT(reader.PackagesMade, 1);
    ASSERT_EQ(1u, prompts.prompt.texts.size());
    CString expected;
    expected.Format(L"The drawing is too large to import whole: only its first %d shapes were read.",
                    reader.ObjectsMade);
    EXPECT_EQ(expected, prompts.prompt.texts[0]);
    long long kept = 0;
    for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;)
        kept += CVectorFileReader::KeptBytesOf(*document.Objects.GetNext(pos));
    EXPECT_LE(kept, CVectorFileReader::kMaxKeptBytes);
}

// Cancel pressed while a long import runs: the progress window hears it
// within a few objects and the read ends there, the objects made kept.
TEST_F(VectorFileReader, CancelStopsARunningImport)
{
    WmfBytes wmf;
    wmf.Brush(0, RGB(0, 0, 255), 0).Pen(0, 9, RGB(255, 0, 0)).Select(0).Select(1);
    for (int i = 0; i < 3000; ++i)
        wmf.Ellipse(i % 50, 0, 300 + i % 50, 300);
    wmf.End();
    ASSERT_TRUE(reader.ProgressDialog.Create(CWmfTransDlg::IDD, nullptr));
    const HWND progress = reader.ProgressDialog.GetSafeHwnd();
    std::atomic<double> cancelledAt{-1};
    std::thread user([&] {
        // Cancel once the window counts 20 objects; each look waits for the
        // window to take its messages.
        for (int i = 0; i < 2000; ++i) {
            wchar_t text[32] = {};
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutW(::GetDlgItem(progress, CWmfTransDlg::IDC_OBJECTS), WM_GETTEXT, 32,
                                  reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 100, &ignored);
            if (_wtoi(text) >= 20) {
                cancelledAt = ProcessCpuSeconds();
                ::PostMessageW(progress, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return;
            }
        }
    });
    reader.BatchSize = 5000;
    const int read = Read(wmf);
    const double endedAt = ProcessCpuSeconds();
    user.join();
    ASSERT_EQ(1, read);
    ASSERT_GE(cancelledAt.load(), 0.0);
    EXPECT_EQ(1, reader.ProgressDialog.Stop);
    EXPECT_GE(reader.ObjectsMade, 20);
    EXPECT_LT(reader.ObjectsMade, 200);
    // On a slow machine the read may reach a batch's byte bound before the
    // cancel is heard: packaged shapes count inside their package.
    int kept = 0;
    for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = document.Objects.GetNext(pos);
        kept += object->PackageData != nullptr ? PackageCount(object) : 1;
    }
    EXPECT_EQ(reader.ObjectsMade, kept);
    EXPECT_LT(endedAt - cancelledAt.load(), 1.0);
}

} // namespace
