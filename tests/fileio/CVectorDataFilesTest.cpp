/*
 * Checks the Illustrator and SVG writers by searching the text of the files they produce, and the
 * object walk by the rectangles it hands on. A test fills the fixture's document, runs a writer or
 * Visited, and counts markers such as "*u" for a path group or "<path". The canvas is fixed at 200
 * by 100, and the expected page sizes and flipped y values depend on it. Packages are covered by
 * comparing the place of a member with the place worked out from its size before packing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "fileio/CVectorDataFiles.h"
#include "fileio/CVectorObjectWalk.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/fileio/ExportPaths.h"

namespace {

class VectorDataFiles : public DocumentTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, as the document is used with its hooks afterwards.
        DocumentTest::SetUp();
        doc.CanvasWidth = 200;
        doc.CanvasHeight = 100;
    }

    // The outer rectangles of the objects the walk hands on.
    std::vector<CRect> Visited(bool skipBitmaps)
    {
        std::vector<CDrawObject*> objects;
        for (POSITION pos = doc.Objects.GetHeadPosition(); pos != nullptr;)
            objects.push_back(doc.Objects.GetNext(pos));
        std::vector<CRect> boxes;
        // Each rectangle is taken inside the callback, while the walk presents the object; for a
        // package member this is its place on the canvas, not its place in the package.
        CVectorObjectWalk(doc, skipBitmaps).Walk(objects, [&](CDrawObject& o) { boxes.push_back(o.GetOuterRect()); });
        return boxes;
    }

    CZelkoraDoc doc;
};

TEST_F(VectorDataFiles, HiddenAndSparkleObjectsLeaveNoPaths)
{
    AddShape(doc, L"hidden", false, 10, 10, 20, 20)->Hidden = 1;
    AddShape(doc, L"sparkle", true, 40, 10, 20, 20)->DropType = EFF_SPARKLE;
    const std::string ai = ReadWholeFile(CVectorDataFiles::SaveSelectionAsAI(doc, doc.Objects));
    // Position 0 means the file starts with this header; finding it further on would fail.
    EXPECT_EQ(0, ai.find("%!PS-Adobe-3.0\r\n"));
    // The bounding box is the canvas, so it is the same with no path in the file.
    EXPECT_NE(std::string::npos, ai.find("%%BoundingBox: 0 0 200 100\r\n"));
    EXPECT_EQ(0, Occurrences(AiBody(ai), "*u"));
    const std::string svg = ReadWholeFile(CVectorDataFiles::SaveSelectionAsSVG(doc, doc.Objects));
    EXPECT_EQ(0, Occurrences(svg, "<path"));
}

TEST_F(VectorDataFiles, ShapesAreFilledAndBitmapsBecomeCrossedBoxes)
{
    // The shape has to come before the picture: the box is later cut out as everything after the
    // first "XA", and a shape written behind it would add its own moves and lines to the counts.
    CDrawObject* shape = AddShape(doc, L"shape", false, 10, 10, 20, 20);
    shape->FillColor = RGB(255, 0, 0);
    CDrawObject* picture = AddPicture(doc, L"picture", 50, 20, 30, 10, RGB(0, 255, 0));
    picture->Type = OBJ_BITMAPC;
    const std::string ai = AiBody(ReadWholeFile(CVectorDataFiles::SaveSelectionAsAI(doc, doc.Objects)));
    EXPECT_EQ(2, Occurrences(ai, "*u")) << ai;
    EXPECT_EQ(1, Occurrences(ai, "1.000 0.000 0.000 Xa")) << ai;
    EXPECT_EQ(1, Occurrences(ai, "0.000 0.000 0.000 XA")) << ai;
    // The box and its two diagonals.
    const std::string box = ai.substr(ai.find("XA"));
    EXPECT_EQ(2, Occurrences(box, "m\r\n")) << ai;
    // Four sides and two diagonals make six lines, drawn with two moves.
    EXPECT_EQ(6, Occurrences(box, "l\r\n")) << ai;
    // PostScript y runs upwards, so the top left corner (50, 20) is written as 50 and 100 - 20 =
    // 80.
    EXPECT_EQ(0, box.find("XA\r\n1 XR\r\n50 80 m\r\n")) << ai;
    // The document's SVG leaves the bitmap out.
    EXPECT_EQ(2u, Visited(false).size());
    EXPECT_EQ(1u, Visited(true).size());
}

TEST_F(VectorDataFiles, PackagesOpenIntoTheirMembersWhereThePackageShowsThem)
{
    CDrawObject* member = AddShape(doc, L"member", false, 20, 30, 40, 20);
    const CRect own = member->GetOuterRect();
    // Measured before packing, because a package without a design size is scaled from this extent,
    // shadow included, and not from the outer rectangle.
    const CRect extent = member->AddShadowExtent(member->GetUpdateRect());
    CDrawObject* package = doc.CreatePackage(member, CDrawObjectList());
    ASSERT_NE(nullptr, package);
    const struct
    {
        // No size, a half valid size and a size of twice the extent. In the last case the scale is
        // half of what it is in the first, for the same outer rectangle.
        int designWidth, designHeight;
    } cases[] = {{0, 0}, {-1, 50}, {extent.Width() * 2, extent.Height() * 2}};
    for (const auto& c : cases) {
        package->PackageHeader.width = c.designWidth;
        package->PackageHeader.height = c.designHeight;
        // Both sides must be positive; {-1, 50} counts as unset as a whole, so the 50 is ignored
        // too.
        const bool set = c.designWidth > 0 && c.designHeight > 0;
        const CRect outer = package->GetOuterRect();
        const double sx = static_cast<double>(outer.Width()) / (set ? c.designWidth : extent.Width());
        const double sy = static_cast<double>(outer.Height()) / (set ? c.designHeight : extent.Height());
        const std::vector<CRect> boxes = Visited(false);
        ASSERT_EQ(1u, boxes.size());
        // The position is truncated to whole pixels, not rounded, so the expected value is cast
        // the same way. Width and height come from edges cut separately and may be off by one.
        EXPECT_EQ(static_cast<int>((own.left - extent.left) * sx + outer.left), boxes[0].left) << c.designWidth;
        EXPECT_EQ(static_cast<int>((own.top - extent.top) * sy + outer.top), boxes[0].top) << c.designWidth;
        EXPECT_NEAR(own.Width() * sx, boxes[0].Width(), 1.0) << c.designWidth;
        EXPECT_NEAR(own.Height() * sy, boxes[0].Height(), 1.0) << c.designWidth;
    }
    // Hidden itself, it still shows its members.
    package->Hidden = 1;
    EXPECT_EQ(1u, Visited(true).size());
    // A package inside a package writes nothing.
    CDrawObject* outerPackage = doc.CreatePackage(package, CDrawObjectList());
    ASSERT_NE(nullptr, outerPackage);
    EXPECT_TRUE(Visited(false).empty());
}

TEST_F(VectorDataFiles, DocumentSvgHeadEndAndFailures)
{
    AddShape(doc, L"shape", false, 10, 10, 20, 20);
    AddPicture(doc, L"picture", 50, 20, 30, 10, RGB(0, 255, 0))->Type = OBJ_BITMAPC;
    CString status;
    // Each report overwrites the last, so after the export status holds the final one.
    frameHost.OnSetStatusText = [&](StatusPane, LPCTSTR text) { status = text; };
    ScratchFolder folder(L"DocSvg");
    const CString path = folder.File(L"d.svg");
    EXPECT_EQ(1, CVectorDataFiles::SaveDocumentSVG(doc, path));
    const std::string svg = ReadWholeFile(path);
    EXPECT_EQ(0, svg.find("<?xml version=\"1.0\" standalone=\"yes\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "width=\"200\" height=\"100\">\n"
                          "<title>Skarnel</title>\n"))
        << svg;
    // "</svg>\n" is 7 characters long, so this match has to end the file.
    EXPECT_EQ(svg.size() - 7, svg.rfind("</svg>\n"));
    // One path for two objects: the bitmap is left out.
    EXPECT_EQ(1, Occurrences(svg, "<path")) << svg;
    EXPECT_EQ(CString(L"Working: 100%"), status);

    // The folder does not exist, so the file cannot be created; the call returns 0 and names the
    // path in a message.
    EXPECT_EQ(0, CVectorDataFiles::SaveDocumentSVG(doc, folder.File(L"missing\\d.svg")));
    EXPECT_TRUE(Said(L"Cannot Create " + folder.File(L"missing\\d.svg")));

    // A package whose member stream is cut: no file claims to be the picture.
    const BYTE damaged[] = {5, 0, 0, 0, 1, 2};
    // This turns the shape into a broken package, so it has to follow the checks that need the
    // shape.
    doc.Objects.GetHead()->SetPackageData(damaged, sizeof damaged);
    EXPECT_EQ(0, CVectorDataFiles::SaveDocumentSVG(doc, folder.File(L"cut.svg")));
    EXPECT_FALSE(FileExists(folder.File(L"cut.svg")));
}

} // namespace
