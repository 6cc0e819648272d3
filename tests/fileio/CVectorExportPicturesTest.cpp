#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "fileio/CVectorExport.h"
#include "fileio/CVectorExportCommand.h"
#include "geometry/CBezierItem.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/fileio/ReaderPicture.h"

namespace {

// A drawing of flat-coloured shapes and thin strokes, which every pure vector
// format holds as it is, and the program's own picture of it.
class VectorExportPictures : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        doc.CanvasWidth = 200;
        doc.CanvasHeight = 120;
        Keep(AddShape(doc, L"rectangle", false, 10, 10, 60, 40), RGB(200, 0, 0));
        // A wholly transparent picture traces to nothing: no file may hold
        // it as an empty path, after which readers drop the next object.
        AddBitmap(150, 60, 30, 20, RGB(0, 255, 0), 0);
        Keep(AddShape(doc, L"ellipse", true, 85, 8, 50, 50), RGB(0, 0, 200));
        auto triangle = MakePathObject({{{0, 0}, {1000, 1000}, {0, 1000}}}, 40, 40);
        triangle->Box.OffsetInt(150, 12);
        Keep(Append(std::move(triangle)), RGB(0, 120, 0));
        // Open paths drawn with a one-pixel pen, as wide as the writers' stroke.
        auto polyline = MakePathObject({{{0, 0}, {500, 1000}, {1000, 0}}}, 80, 50);
        polyline->Path.SetStrokeOnly();
        polyline->OpenLineSize = 3;
        polyline->Box.SetOuter(5, 60, 80, 50, polyline->GetOutlineMargin());
        Keep(Append(std::move(polyline)), RGB(0, 0, 0), false);
        CBezierItemList points;
        for (int i = 0; i <= 40; ++i)
            points.AddTail(new CBezierItem(100 + i * 2, 90 + 15 * std::sin(i * 3.14159265 / 10)));
        CDrawObject* wave = doc.AppendNewObject();
        wave->OpenLineSize = 3;
        wave->MakeFreePath(&points, 0, 0);
        for (POSITION pos = points.GetHeadPosition(); pos != nullptr;)
            delete points.GetNext(pos);
        Keep(wave, RGB(120, 0, 120), false);
        doc.RenderDocument(own, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);
    }

    // A bitmap object showing a picture of one colour and alpha.
    CDrawObject* AddBitmap(int x, int y, int width, int height, COLORREF colour, BYTE alpha)
    {
        auto bitmap = std::make_unique<CDrawObject>();
        bitmap->Image.Create(width, height);
        bitmap->Image.FillColor(colour);
        bitmap->Image.SetAlpha(alpha);
        bitmap->InitAsBitmap(POINT{x, y});
        return Append(std::move(bitmap));
    }

    CDrawObject* Append(std::unique_ptr<CDrawObject> object)
    {
        doc.Objects.AddTail(object.get());
        return object.release();
    }

    void Keep(CDrawObject* object, COLORREF colour, bool filled = true)
    {
        object->FillColor = colour;
        object->Render(0, nullptr, 0);
        CRect area = object->GetOuterRect();
        area.InflateRect(3, 3);
        areas.push_back(area);
        const C2DBox& box = object->Box;
        boxes.emplace_back(box.m_leftInt, box.m_topInt, box.m_rightInt, box.m_bottomInt);
        closed.push_back(filled);
        colours.push_back(colour);
    }

    CZelkoraDoc doc;
    ScratchFolder folder{L"VecPictures"};
    CDIBSection own;
    std::vector<CRect> areas; // round each object, where its ink is compared
    std::vector<CRect> boxes; // the boxes the objects' paths are drawn in
    std::vector<bool> closed;
    std::vector<COLORREF> colours;
};

std::string Text(const CRect& r)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

// The reader draws every shape and stroke where the canvas shows it (a pixel
// either way for anti-aliasing), at the canvas's own proportions, and its
// picture as a whole stays close to the program's own.
void ExpectReaderDrawsTheCanvas(CZelkoraDoc& doc, const CDIBSection& own, const std::vector<CRect>& areas,
                                const char* kind, const CString& file, double leastPsnr)
{
    SCOPED_TRACE(kind);
    ASSERT_EQ(1, CVectorExportCommand::ExportPureVectors(doc, file));
    ReaderPicture picture;
    ASSERT_TRUE(picture.Render(kind, file, doc.CanvasWidth)) << ReadWholeFile(file);
    const double psnr = picture.Psnr(own);
    std::printf("[ figures  ] %s: %d x %d, PSNR %.1f dB against the program's picture\n", kind, picture.width,
                picture.height, psnr);
    EXPECT_EQ(doc.CanvasWidth, picture.width);
    EXPECT_EQ(doc.CanvasHeight, picture.height);
    EXPECT_GE(psnr, leastPsnr);
    for (const CRect& area : areas) {
        const CRect mine = ReaderPicture::Ink(own, area);
        const CRect theirs = picture.Ink(area);
        std::printf("[ figures  ] %s: ink %s, canvas %s\n", kind, Text(theirs).c_str(), Text(mine).c_str());
        EXPECT_NEAR(mine.left, theirs.left, 1) << Text(area);
        EXPECT_NEAR(mine.top, theirs.top, 1) << Text(area);
        EXPECT_NEAR(mine.right, theirs.right, 1) << Text(area);
        EXPECT_NEAR(mine.bottom, theirs.bottom, 1) << Text(area);
    }
}

TEST_F(VectorExportPictures, EveryReaderDrawsTheShapesWhereTheCanvasShowsThem)
{
    const struct
    {
        const char* kind;
        const wchar_t* name;
        double psnr; // the least, in dB
    } formats[] = {{"svg", L"p.svg", 28}, {"eps", L"p.eps", 28}, {"pdf", L"p.pdf", 28}, {"emf", L"p.emf", 28}};
    for (const auto& f : formats)
        ExpectReaderDrawsTheCanvas(doc, own, areas, f.kind, folder.File(f.name), f.psnr);
}

// Filled shapes and open paths all of one colour: each is filled or stroked
// as it is, none dropped with the others of its colour.
TEST_F(VectorExportPictures, InkscapeDrawsFilledShapesAndStrokesOfOneColour)
{
    for (POSITION pos = doc.Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = doc.Objects.GetNext(pos);
        object->FillColor = RGB(200, 0, 0);
        object->Render(0, nullptr, 0);
    }
    doc.RenderDocument(own, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);
    ExpectReaderDrawsTheCanvas(doc, own, areas, "emf", folder.File(L"red.emf"), 28);
}

// ezdxf reads each object as one polyline spanning the box its path is drawn
// in, closed for a filled shape and open for a stroke, black on colour 7.
TEST_F(VectorExportPictures, EzdxfReadsClosedOutlinesInTheObjectsBoxes)
{
    const CString file = folder.File(L"p.dxf");
    ASSERT_EQ(1, CVectorExportCommand::ExportPureVectors(doc, file));
    const std::string found = ReaderPicture::Python(
        file,
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "print(len(doc.audit().errors))\n"
        "for e in doc.modelspace().query('POLYLINE'):\n"
        "    xs = [v.dxf.location.x for v in e.vertices]\n"
        "    ys = [v.dxf.location.y for v in e.vertices]\n"
        "    print(doc.layers.get(e.dxf.layer).color, int(e.is_closed), round(min(xs)), round(max(ys)),\n"
        "          round(max(xs)), round(min(ys)))\n");
    std::istringstream lines(found);
    int errors = -1;
    lines >> errors;
    EXPECT_EQ(0, errors) << found;
    for (size_t i = 0; i < boxes.size(); ++i) {
        int colour = 0, isClosed = -1, left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_TRUE(lines >> colour >> isClosed >> left >> top >> right >> bottom) << found;
        // y runs upwards on the sheet.
        top = doc.CanvasHeight - top;
        bottom = doc.CanvasHeight - bottom;
        const CRect box = boxes[i];
        std::printf("[ figures  ] dxf: colour %d, %s, extent %s, box %s\n", colour, isClosed ? "closed" : "open",
                    Text(CRect(left, top, right, bottom)).c_str(), Text(box).c_str());
        EXPECT_EQ(closed[i] ? 1 : 0, isClosed) << i;
        EXPECT_EQ(CVectorExport::NearestDXFColor(colours[i]), colour) << i;
        EXPECT_NEAR(box.left, left, 1) << i;
        EXPECT_NEAR(box.top, top, 1) << i;
        EXPECT_NEAR(box.right, right, 1) << i;
        EXPECT_NEAR(box.bottom, bottom, 1) << i;
    }
    std::string rest;
    EXPECT_FALSE(lines >> rest) << found;
}

// A package's member is written where the package shows it.
TEST_F(VectorExportPictures, PackageMembersLieWhereThePackageShowsThem)
{
    doc.CanvasWidth = 260;
    CDrawObject* member = AddShape(doc, L"member", false, 210, 70, 40, 30);
    member->FillColor = RGB(0, 120, 120);
    member->Render(0, nullptr, 0);
    CDrawObject* package = doc.CreatePackage(member, CDrawObjectList());
    ASSERT_NE(nullptr, package);
    doc.RenderDocument(own, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);
    CRect area = package->GetOuterRect();
    area.InflateRect(3, 3);
    const CString file = folder.File(L"package.svg");
    ASSERT_EQ(1, CVectorExportCommand::ExportPureVectors(doc, file));
    ReaderPicture picture;
    ASSERT_TRUE(picture.Render("svg", file, doc.CanvasWidth)) << ReadWholeFile(file);
    const CRect mine = ReaderPicture::Ink(own, area);
    const CRect theirs = picture.Ink(area);
    std::printf("[ figures  ] package: ink %s, canvas %s\n", Text(theirs).c_str(), Text(mine).c_str());
    EXPECT_NEAR(mine.left, theirs.left, 1);
    EXPECT_NEAR(mine.top, theirs.top, 1);
    EXPECT_NEAR(mine.right, theirs.right, 1);
    EXPECT_NEAR(mine.bottom, theirs.bottom, 1);
}

// Text goes out as the outlines of its letters, where the canvas shows them.
TEST_F(VectorExportPictures, TextLiesWhereTheCanvasShowsIt)
{
    doc.CanvasWidth = 280;
    auto text = std::make_unique<CDrawObject>();
    wcscpy(text->Font.lfFaceName, L"DejaVu Sans");
    text->FontSize = 40;
    text->FillColor = RGB(0, 0, 0);
    ASSERT_EQ(1, text->CreateText(POINT{205, 40}, L"Ab", false));
    const CRect outer = Append(std::move(text))->GetOuterRect();
    doc.RenderDocument(own, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);
    CRect area = outer;
    area.InflateRect(3, 3);
    const CString file = folder.File(L"text.svg");
    ASSERT_EQ(1, CVectorExportCommand::ExportPureVectors(doc, file));
    ReaderPicture picture;
    ASSERT_TRUE(picture.Render("svg", file, doc.CanvasWidth)) << ReadWholeFile(file);
    const CRect mine = ReaderPicture::Ink(own, area);
    const CRect theirs = picture.Ink(area);
    std::printf("[ figures  ] text: ink %s, canvas %s\n", Text(theirs).c_str(), Text(mine).c_str());
    ASSERT_FALSE(mine.IsRectEmpty());
    EXPECT_NEAR(mine.left, theirs.left, 1);
    EXPECT_NEAR(mine.top, theirs.top, 1);
    EXPECT_NEAR(mine.right, theirs.right, 1);
    EXPECT_NEAR(mine.bottom, theirs.bottom, 1);
}

// An opaque picture goes out as its traced outline, where the canvas shows it
// (the copy the export converts is rendered first: tracing reads the picture).
TEST_F(VectorExportPictures, PictureOutlineLiesWhereTheCanvasShowsIt)
{
    doc.CanvasWidth = 280;
    CDrawObject* picture = AddBitmap(210, 60, 40, 30, RGB(0, 90, 0), 255);
    // The outline is painted in the object's one colour.
    picture->FillColor = RGB(0, 90, 0);
    doc.RenderDocument(own, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);
    CRect area = picture->GetOuterRect();
    area.InflateRect(3, 3);
    const CString file = folder.File(L"picture.svg");
    ASSERT_EQ(1, CVectorExportCommand::ExportPureVectors(doc, file));
    ReaderPicture drawn;
    ASSERT_TRUE(drawn.Render("svg", file, doc.CanvasWidth)) << ReadWholeFile(file);
    const CRect mine = ReaderPicture::Ink(own, area);
    const CRect theirs = drawn.Ink(area);
    std::printf("[ figures  ] picture: ink %s, canvas %s\n", Text(theirs).c_str(), Text(mine).c_str());
    ASSERT_FALSE(mine.IsRectEmpty());
    EXPECT_NEAR(mine.left, theirs.left, 1);
    EXPECT_NEAR(mine.top, theirs.top, 1);
    EXPECT_NEAR(mine.right, theirs.right, 1);
    EXPECT_NEAR(mine.bottom, theirs.bottom, 1);
}

} // namespace
