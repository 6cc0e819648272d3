/*
 * Checks how SVG text becomes drawing objects, at two levels. The fixture tests wrap a fragment
 * with Drawing, write it to a scratch file and run the importer on it, then look at the objects
 * listed in m_created, the document holding them and the messages shown to the user. The parser
 * tests hand the text straight to CSVGShapeParser::Parse and examine the outlines, paints and text
 * lines in the resulting CSVGImage. A fixture lives for a whole test, so tests that import several
 * drawings in a row must keep the leftovers of one from counting in the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "fileio/CSVGImage.h"
#include "fileio/CSVGPathImporter.h"
#include "fileio/CSVGShapeParser.h"
#include "geometry/CPolynomeItem.h"
#include "imaging/CDIBSection.h"
#include "objects/CDrawObject.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/fileio/RsvgPicture.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

// Puts the body inside an svg root element. The default size of 100 by 80 pixels is what the reach
// tests count from: 100 pixels more on each side gives -100 to 200 across and -100 to 180 down. An
// empty size leaves out width, height and view box alike.
std::string Drawing(const std::string& body, const std::string& size = "width=\"100\" height=\"80\"")
{
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

// A pixel of an object's rendered picture, counted from its top left.
COLORREF PictureAt(const CDrawObject& object, int x, int y)
{
    // WorkImage includes the margin around the object's box, so callers add Box.m_border to reach
    // the shape itself.
    const CDIBSection& picture = object.WorkImage;
    // CLR_INVALID is 0xFFFFFFFF, which no RGB value equals, so a missing picture or a point
    // outside it cannot pass for a colour.
    if (picture.IsEmpty() || x < 0 || y < 0 || x >= picture.m_nWidth || y >= picture.m_nHeight)
        return CLR_INVALID;
    // Rows are stored bottom up with four bytes a pixel: in a picture 10 high, y = 0 reads row 9.
    // The cast to size_t comes before the multiplication, so the offset is worked out in the wider
    // type.
    const BYTE* p = picture.GetBits() + (static_cast<size_t>(picture.m_nHeight - 1 - y) * picture.m_nWidth + x) * 4;
    // The bytes lie in the order blue, green, red, while RGB takes red first.
    return RGB(p[2], p[1], p[0]);
}

// Gives each test a fresh folder, message recorder, document and importer.
class SVGPathImporter : public ::testing::Test
{
protected:
    // Writes the text to a file and imports it into the fixture's document. It does not empty
    // m_created, so a caller that wants Made(0) to be the newest object clears the list first.
    void Import(const std::string& text)
    {
        const CString path = folder.File(L"drawing.svg");
        // Binary mode keeps the bytes as given; text mode on Windows would write each \n as \r\n.
        FILE* file = _wfopen(path, L"wb");
        // A fatal assertion returns from this helper alone, which is why it has to be void; the
        // calling test carries on after it.
        ASSERT_NE(nullptr, file);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        // Set on each call, because the importer adds its objects to whatever document this points
        // at.
        importer.m_document = &document;
        importer.Import(path);
    }
    // Returns the object at that place in the list of imported ones, or null when the index lies
    // past its end. Tests assert the count before they dereference the result.
    CDrawObject* Made(int index)
    {
        POSITION pos = importer.m_created.FindIndex(index);
        return pos != nullptr ? static_cast<CDrawObject*>(importer.m_created.GetAt(pos)) : nullptr;
    }
    // Counts the points that open a sub-path, so a path written with one M and one later m gives
    // 2.
    static int MovePoints(const CDrawObject& object)
    {
        int moves = 0;
        for (int i = 0; i < object.Path.GetCount(); ++i)
            moves += object.Path.GetItem(i)->m_type == 6 ? 1 : 0;
        return moves;
    }

    // Members are destroyed in reverse order: the importer goes before the document it points at.
    ScratchFolder folder{L"SvgPaths"};
    // Records messages in prompt.texts, so tests can demand silence or one exact text.
    ScopedUserPrompt prompts;
    CZelkoraDoc document;
    CSVGPathImporter importer;
};

TEST_F(SVGPathImporter, ShapesBecomePathObjectsWithTheirPaint)
{
    // Put in front of the bodies that refer to one of these ids. Definitions draw nothing
    // themselves, so such a body still makes exactly one object.
    const std::string gradients =
        "<defs>"
        "<linearGradient id=\"two\"><stop offset=\"0\" stop-color=\"blue\"/>"
        "<stop offset=\"1\" stop-color=\"#f00\"/></linearGradient>"
        "<linearGradient id=\"three\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#00ff00\"/>"
        "<stop offset=\".5\" style=\"stop-color:#0000ff;stop-opacity:0.5\"/>"
        "<stop offset=\"1\" stop-color=\"red\"/></linearGradient>"
        "<radialGradient id=\"one\"><stop offset=\"0\" stop-color=\"#808080\" "
        "stop-opacity=\"0.6\"/></radialGradient>"
        "<radialGradient id=\"ball\"><stop offset=\"0\" stop-color=\"white\"/>"
        "<stop offset=\"1\" stop-color=\"blue\"/></radialGradient>"
        "<linearGradient id=\"fade\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"green\" stop-opacity=\"0.2\"/>"
        "<stop offset=\"1\" stop-color=\"green\"/></linearGradient>"
        "<linearGradient id=\"faint\"><stop offset=\"0\" style=\"stop-color:#000;stop-opacity:0.4\"/>"
        "<stop offset=\"1\" style=\"stop-color:#000;stop-opacity:0\"/></linearGradient>"
        "</defs>";
    // One drawing and the checks for the object made from it.
    struct Case
    {
        const char* name;
        std::string body;
        // Takes the object rather than the importer, so a check depends only on what its own
        // drawing made.
        std::function<void(const CDrawObject&)> check;
    };
    // Each body has to yield exactly one object, since the loop asserts that count. Colours are
    // compared as COLORREF, with red in the lowest byte: blue is 0xFF0000 and red 0x0000FF.
    const std::vector<Case> cases = {
        {"red rectangle", "<rect x=\"10\" y=\"20\" width=\"30\" height=\"40\" fill=\"#ff0000\"/>",
         [](const CDrawObject& o) {
             EXPECT_EQ(0xFFu, o.FillColor & 0xFFFFFF);
             EXPECT_EQ(0, o.TransparencyValue);
             EXPECT_TRUE(o.sTextureName.IsEmpty());
             // The box is the shape's own, to whole pixels: never stretched.
             EXPECT_EQ(10, o.Box.m_leftInt);
             EXPECT_EQ(20, o.Box.m_topInt);
             EXPECT_EQ(30, o.Box.m_widthInt);
             EXPECT_EQ(40, o.Box.m_heightInt);
         }},
        {"half opacity", "<g opacity=\"0.5\"><rect width=\"10\" height=\"10\" fill=\"rgb(0,0,255)\"/></g>",
         [](const CDrawObject& o) {
             // Transparency runs against opacity on a scale to 255: 0.5 becomes 128, and 255 - 128
             // leaves 127. The opacity stands on the group, so this also shows it reaching the
             // shape inside.
             EXPECT_EQ(127, o.TransparencyValue);
             EXPECT_EQ(0xFF0000u, o.FillColor & 0xFFFFFF);
         }},
        {"two stops", gradients + "<rect width=\"50\" height=\"10\" fill=\"url(#two)\"/>",
         [](const CDrawObject& o) {
             // The first stop goes to BackColor and the last one to FillColor.
             EXPECT_EQ(0xFF0000u, o.BackColor & 0xFFFFFF);
             EXPECT_EQ(0x0000FFu, o.FillColor & 0xFFFFFF);
             EXPECT_STREQ(L"Linear Gradient.tmb", o.sTextureName);
             EXPECT_EQ(180, o.GradientAngle);
             // Blue at the left, red at the right.
             const int row = o.Box.m_border + o.Box.m_heightInt / 2;
             // The mask drops the low four bits of each channel, so 0xF5 still counts as full and
             // 0x0A as none; the end pixels need not be the pure stop colours.
             EXPECT_EQ(0xF00000u, PictureAt(o, o.Box.m_border, row) & 0xF0F0F0);
             EXPECT_EQ(0x0000F0u, PictureAt(o, o.Box.m_border + o.Box.m_widthInt - 1, row) & 0xF0F0F0);
             EXPECT_EQ(0, o.TransparencyValue);
         }},
        {"three stops all count", gradients + "<circle cx=\"20\" cy=\"20\" r=\"10\" fill=\"url(#three)\"/>",
         [](const CDrawObject& o) {
             // Green at the top, blue between and red at the bottom: the
             // nearest two colours run from green to red, both with blue.
             const int middle = o.Box.m_border + o.Box.m_widthInt / 2;
             // Sampled two pixels inside the box, where the circle already covers its middle
             // column.
             const COLORREF top = PictureAt(o, middle, o.Box.m_border + 2);
             const COLORREF bottom = PictureAt(o, middle, o.Box.m_border + o.Box.m_heightInt - 3);
             // Both vertical angles are accepted; the pixels above and below settle which way the
             // colours run.
             EXPECT_TRUE(o.GradientAngle == 90 || o.GradientAngle == 270) << o.GradientAngle;
             EXPECT_GT(GetGValue(top), GetRValue(top) + 100) << std::hex << top;
             EXPECT_GT(GetRValue(bottom), GetGValue(bottom) + 100) << std::hex << bottom;
             EXPECT_GT(GetBValue(top), 60) << std::hex << top;
             EXPECT_GT(GetBValue(bottom), 60) << std::hex << bottom;
             // Opacities 1, 0.5 and 1 average to 0.75 over the gradient.
             EXPECT_EQ(63, o.TransparencyValue);
             EXPECT_EQ(10, o.Box.m_leftInt);
             EXPECT_EQ(20, o.Box.m_widthInt);
         }},
        {"one stop", gradients + "<ellipse cx=\"20\" cy=\"20\" rx=\"10\" ry=\"5\" fill=\"url(#one)\"/>",
         [](const CDrawObject& o) {
             // A gradient with a single stop is a flat colour, so no texture is set. Its opacity
             // of 0.6 is 153 of 255, which leaves 102.
             EXPECT_EQ(0x808080u, o.FillColor & 0xFFFFFF);
             EXPECT_TRUE(o.sTextureName.IsEmpty());
             EXPECT_EQ(102, o.TransparencyValue);
         }},
        {"no fill: the outline alone",
         "<polygon points=\"0,0 10,0 10,10\" fill=\"none\" stroke=\"red\" stroke-opacity=\"0.5\"/>",
         [](const CDrawObject& o) {
             // An object has one colour, so for a shape without fill the stroke's colour takes the
             // fill's place and the stroke's opacity sets the transparency.
             EXPECT_EQ(0xFFu, o.FillColor);
             EXPECT_EQ(1, o.Path.m_strokeOnly);
             // One pixel wide: the open path's pen is a third of its line size.
             EXPECT_EQ(3, o.OpenLineSize);
             EXPECT_EQ(127, o.TransparencyValue);
         }},
        {"fill opacity", "<rect width=\"10\" height=\"10\" style=\"fill:red;fill-opacity:0.5\" opacity=\"0.8\"/>",
         [](const CDrawObject& o) {
             EXPECT_EQ(0xFFu, o.FillColor & 0xFFFFFF);
             // 0.8 times the fill's 128 / 255.
             EXPECT_EQ(152, o.TransparencyValue);
         }},
        {"radial gradient from its centre", gradients + "<circle cx=\"20\" cy=\"20\" r=\"10\" fill=\"url(#ball)\"/>",
         [](const CDrawObject& o) {
             EXPECT_STREQ(L"Radial Gradient.tmb", o.sTextureName);
             // White in the middle, blue at the edge, as near as a colour
             // growing with the square of the distance comes.
             const int middle = o.Box.m_border + o.Box.m_widthInt / 2;
             const COLORREF centre = PictureAt(o, middle, middle);
             const COLORREF edge = PictureAt(o, o.Box.m_border + 1, middle);
             EXPECT_GT(GetRValue(centre), 170) << std::hex << centre;
             EXPECT_GT(GetGValue(centre), 170) << std::hex << centre;
             EXPECT_GT(GetBValue(centre), 240) << std::hex << centre;
             EXPECT_LT(GetRValue(edge), 40) << std::hex << edge;
             EXPECT_GT(GetBValue(edge), 230) << std::hex << edge;
             // The blue reaches the circle's edge, inside the object's margins.
             EXPECT_LT(o.ColorFill, 128);
             // Both stops are opaque, so no transparency gradient is set beside the colour one.
             EXPECT_TRUE(o.TranspType.IsEmpty());
         }},
        {"stop opacities fade", gradients + "<rect x=\"10\" y=\"20\" width=\"40\" height=\"50\" fill=\"url(#fade)\"/>",
         [](const CDrawObject& o) {
             EXPECT_STREQ(L"Linear.tmb", o.TranspType);
             EXPECT_EQ(1, o.TTLayerTransp);
             // 0.8 more transparent at the top, where the gradient starts.
             EXPECT_EQ(204, o.TransparencyValue);
             // 1 where the transparent end is the gradient's start; the next case, which fades out
             // towards its end, expects 0.
             EXPECT_EQ(1, o.TranspFlags);
             // The geometry is given in fractions of the height including both margins. The
             // rectangle runs from y = 20 to 70, and each is measured from the top of that outer
             // area, which lies m_border above the box.
             const double outer = o.Box.m_heightInt + o.Box.m_border2;
             // Equal values across mean the gradient runs straight down.
             EXPECT_NEAR(o.TranspGeometry[0], o.TranspGeometry[1], 1e-6);
             EXPECT_NEAR((20 - o.Box.m_topInt + o.Box.m_border) / outer, o.TranspGeometry[3], 1e-3);
             EXPECT_NEAR((70 - o.Box.m_topInt + o.Box.m_border) / outer, o.TranspGeometry[4], 1e-3);
         }},
        {"faint stops fading out",
         gradients + "<rect x=\"10\" y=\"20\" width=\"40\" height=\"50\" fill=\"url(#faint)\" fill-opacity=\"0.75\"/>",
         [](const CDrawObject& o) {
             EXPECT_STREQ(L"Linear.tmb", o.TranspType);
             // Clear at the end; at most 0.4 times 0.75 opaque.
             EXPECT_EQ(255, o.TransparencyValue);
             EXPECT_EQ(0, o.TranspFlags);
             // 0.4 times 0.75 is 0.3, and 0.3 times 255 is 76.5, rounded to 77. The strongest
             // opacity is held here, while TransparencyValue describes the clear end.
             EXPECT_EQ(77, o.GlobalOpacity);
         }},
        {"a text far outside the drawing stays within reach",
         "<text x=\"9999999\" y=\"40\" font-size=\"1e6\" text-anchor=\"end\">Far</text>",
         [](const CDrawObject& o) {
             EXPECT_STREQ(L"Far", o.Text);
             // Ending at the drawing's right margin.
             EXPECT_LE(o.Box.m_leftInt + o.Box.m_widthInt, 200);
             EXPECT_GT(o.Box.m_leftInt + o.Box.m_widthInt, 180);
             // No taller than the drawing.
             EXPECT_EQ(-80, o.Font.lfHeight);
         }},
        {"a font size in hexadecimal is no size", "<text x=\"10\" y=\"40\" font-size=\"0x7fffffff\">Hi</text>",
         [](const CDrawObject& o) {
             // C's strtod would read this text as 2147483647. It has to be rejected instead, which
             // leaves the default size of 16.
             EXPECT_EQ(-16, o.Font.lfHeight);
             EXPECT_LT(o.Box.m_widthInt, 40);
         }},
        {"current colour",
         "<g color=\"red\" fill=\"none\" stroke=\"currentColor\"><path color=\"#00f\" d=\"M0 0 L9 9\"/></g>",
         [](const CDrawObject& o) {
             EXPECT_EQ(1, o.Path.m_strokeOnly);
             // currentColor is inherited as a keyword and resolved on the path, whose own colour
             // is blue; resolving it on the group would give red.
             EXPECT_EQ(0xFF0000u, o.FillColor);
         }},
        {"a line is its stroke alone",
         "<line x1=\"0\" y1=\"5\" x2=\"30\" y2=\"5\" stroke=\"blue\" stroke-width=\"2\"/>",
         [](const CDrawObject& o) {
             EXPECT_EQ(1, o.Path.m_strokeOnly);
             EXPECT_EQ(0xFF0000u, o.FillColor);
             // Three times the stroke width of 2.
             EXPECT_EQ(6, o.OpenLineSize);
         }},
        {"text",
         "<g font-family=\"'Courier New', monospace\" font-weight=\"bold\"><text x=\"10\" y=\"40\" "
         "font-size=\"20\" fill=\"blue\" fill-opacity=\"0.5\">  Hi &amp;\n <tspan>bye</tspan>&#33;</text></g>",
         [](const CDrawObject& o) {
             EXPECT_TRUE(o.IsTextPath());
             // Leading blanks go, the line break and the blank after it become one space, and both
             // entities are decoded. The tspan has no position of its own, so its letters join the
             // same line.
             EXPECT_STREQ(L"Hi & bye!", o.Text);
             // The first family in the list, without its quotes.
             EXPECT_STREQ(L"Courier New", o.Font.lfFaceName);
             EXPECT_EQ(-20, o.Font.lfHeight);
             EXPECT_EQ(1, o.TextBold);
             EXPECT_EQ(0xFF0000u, o.FillColor);
             EXPECT_EQ(127, o.TransparencyValue);
             // On the baseline at (10, 40): capitals stand above it.
             EXPECT_NEAR(10, o.Box.m_leftInt, 3);
             EXPECT_LT(o.Box.m_topInt, 30);
             EXPECT_NEAR(40, o.Box.m_topInt + o.Box.m_heightInt, 6);
         }},
        {"style sheet rules by name, class and id",
         "<defs><style><![CDATA[ /* as drawing programs write them */ rect { fill: blue }\n"
         ".cls-1, .other { fill: none; stroke: #00ff00; stroke-width: 2 } #r { stroke-opacity: .5 }\n"
         "g rect { fill: red } ]]></style></defs><rect id=\"r\" class=\"x cls-1\" width=\"10\" height=\"10\"/>",
         [](const CDrawObject& o) {
             // The class rule beats the rule for the element name, so the fill is none and not
             // blue. The rule for a rect within a group must not apply, as this one stands in no
             // group.
             EXPECT_EQ(1, o.Path.m_strokeOnly);
             EXPECT_EQ(0x00FF00u, o.FillColor);
             EXPECT_EQ(6, o.OpenLineSize);
             // The stroke's opacity comes from the id rule and its colour and width from the class
             // rule, so matching rules add up property by property.
             EXPECT_EQ(127, o.TransparencyValue);
         }},
        {"two sub-paths", "<path d=\"M0 0 h10 v10 z m20 0 c5 0 5 5 0 5 z\"/>",
         [](const CDrawObject& o) {
             EXPECT_EQ(2, MovePoints(o));
             EXPECT_EQ(4, o.Type);
             EXPECT_STREQ(L"Polynome", o.KindName);
         }},
    };
    // All cases share one importer and one document.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the count below would include the objects of earlier cases.
        importer.m_created.RemoveAll();
        Import(Drawing(c.body));
        ASSERT_EQ(1, importer.m_created.GetCount());
        // The document keeps the objects of earlier cases, so the new one is compared with its
        // last entry.
        EXPECT_EQ(importer.m_created.GetHead(), document.Objects.GetTail());
        c.check(*Made(0));
    }
    // Checked once after the loop: nothing clears the texts in between, so a message from an
    // earlier case would show here too.
    EXPECT_TRUE(prompts.prompt.texts.empty());
}

TEST_F(SVGPathImporter, UnreadableDrawingsMakeNothing)
{
    // In order: an empty file, plain text, another root element, a drawing with neither size nor
    // view box, one less than a pixel wide, and one cut off inside an attribute.
    const std::vector<std::string> files = {
        "",
        "this is no drawing",
        "<html><body/></html>",
        Drawing("<rect width=\"10\" height=\"10\"/>", ""),
        Drawing("<rect width=\"10\" height=\"10\"/>", "width=\"0.5\" height=\"80\""),
        "<svg width=\"10\" height=\"10\"><rect width=\"5",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Keeps the count of one message below to the current file.
        prompts.prompt.texts.clear();
        Import(file);
        EXPECT_EQ(0, importer.m_created.GetCount());
        ASSERT_EQ(1u, prompts.prompt.texts.size());
        EXPECT_STREQ(L"Error reading svg", prompts.prompt.texts[0]);
    }
    // No failed file may leave a partly imported object in the document either.
    EXPECT_EQ(0, document.Objects.GetCount());
}

TEST_F(SVGPathImporter, ThousandsOfPathsAreAllImported)
{
    std::string body;
    // i % 100 starts each small triangle inside the drawing's width, so none is lost for lying out
    // of reach. After l, the pairs 2 0 and 0 2 are two relative lines under one command letter.
    for (int i = 0; i < 2000; ++i)
        body += "<path d=\"M" + std::to_string(i % 100) + " 1 l2 0 0 2z\" fill=\"#123456\"/>";
    Import(Drawing(body));
    EXPECT_EQ(2000, importer.m_created.GetCount());
    EXPECT_EQ(2000, document.Objects.GetCount());
}

// Compares the bounds of the parsed outlines, in pixels, with values worked out by hand.
TEST(SVGShapeParser, ViewBoxTransformsAndArcsPlaceTheOutlines)
{
    struct Case
    {
        const char* name;
        std::string text;
        float left, top, right, bottom;
    };
    // Some sums: in the group, scale acts before translate, so 5 becomes 5 * 2 + 10 = 20. The use
    // is moved before it is scaled, so its left edge is 20 * 2 = 40. 297mm is 297 * 96 / 25.4 =
    // 1122.52 pixels, and its width is 595 / 842 of that, 793.23. Without a view box, millimetres
    // set the drawing's size but leave the shape's own units alone.
    const std::vector<Case> cases = {
        {"view box doubles",
         Drawing("<rect x=\"5\" y=\"5\" width=\"10\" height=\"10\"/>",
                 "width=\"200\" height=\"200\" viewBox=\"0 0 100 100\""),
         10, 10, 30, 30},
        {"group transform", Drawing("<g transform=\"translate(10,20) scale(2)\"><rect width=\"5\" height=\"5\"/></g>"),
         10, 20, 20, 30},
        {"arc half circle", Drawing("<path d=\"M0 10 A10 10 0 0 1 20 10 Z\"/>"), 0, 0, 20, 10},
        {"millimetres", Drawing("<rect width=\"10\" height=\"10\"/>", "width=\"25.4mm\" height=\"1in\""), 0, 0, 10, 10},
        {"decimal view box alone, as graphviz writes it",
         Drawing("<g transform=\"translate(4 112)\"><rect y=\"-112\" width=\"10\" height=\"10\"/></g>",
                 "viewBox=\"0.00 0.00 62.00 116.00\""),
         4, 0, 14, 10},
        {"per cent of the view box",
         Drawing("<rect x=\"5\" width=\"10\" height=\"10\"/>", "width=\"100%\" height=\"100%\" viewBox=\"0 0 50 40\""),
         5, 0, 15, 10},
        {"a use draws a copy, moved",
         Drawing("<defs><rect id=\"r\" width=\"10\" height=\"5\"/></defs>"
                 "<use xlink:href=\"#r\" x=\"20\" y=\"2\" transform=\"scale(2)\"/>"),
         40, 4, 60, 14},
        {"a width in per cent follows the height in the view box's proportions",
         Drawing("<rect width=\"595\" height=\"842\"/>", "width=\"100%\" height=\"297mm\" viewBox=\"0 0 595 842\""), 0,
         0, 793.2295f, 1122.5197f},
        {"a style rule of many selectors",
         Drawing("<style>.a, .b ,.c{transform:translate(5,0)} .c{display:none}</style><rect class=\"b\" width=\"5\" "
                 "height=\"5\"/><rect class=\"c\" width=\"5\" height=\"5\"/>"),
         5, 0, 10, 5},
        {"a use of a symbol",
         Drawing("<use href=\"#s\" x=\"5\"/><symbol id=\"s\"><circle cx=\"5\" cy=\"5\" r=\"5\"/></symbol>"), 5, 0, 15,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSVGImage image;
        ASSERT_TRUE(CSVGShapeParser::Parse(c.text, image));
        // One shape also proves that definitions, symbols and elements with display none draw
        // nothing in their own place.
        ASSERT_EQ(1u, image.shapes.size());
        // Starts inside out, so the first point replaces all four bounds.
        float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
        for (const CSVGImage::Path& path : image.shapes[0].paths) {
            // points holds x and y in turn. A path is a start point followed by three points for
            // each cubic curve, straight edges included: four segments take 1 + 4 * 3 = 13 points,
            // and 13 % 3 is 1.
            EXPECT_EQ(1u, (path.points.size() / 2) % 3);
            // Control points count towards the bounds too. That does not widen the round shapes
            // here, as the control points of quarter arcs lie on the box around the circle.
            for (size_t i = 0; i < path.points.size(); i += 2) {
                l = std::min(l, path.points[i]);
                r = std::max(r, path.points[i]);
                t = std::min(t, path.points[i + 1]);
                b = std::max(b, path.points[i + 1]);
            }
        }
        EXPECT_NEAR(c.left, l, 0.01);
        EXPECT_NEAR(c.top, t, 0.01);
        EXPECT_NEAR(c.right, r, 0.01);
        EXPECT_NEAR(c.bottom, b, 0.01);
    }
    CSVGImage image;
    ASSERT_TRUE(
        CSVGShapeParser::Parse(Drawing("<rect width=\"10\" height=\"10\"/>", "width=\"96pt\" height=\"80\""), image));
    // A point is 1/72 inch and a pixel 1/96, so 96pt is 96 * 96 / 72 = 128 pixels.
    EXPECT_FLOAT_EQ(128.0f, image.width);
}

// Colours with an opacity of their own, as CSS writes them, quoted
// references and the colour standing in for a gradient not found. Colours
// are 0xAABBGGRR.
TEST(SVGShapeParser, PaintsTakeTheirColoursOwnOpacity)
{
    // Added to every case, so a reference to #g finds its gradient while #missing finds none.
    const std::string defs =
        "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#fff\"/>"
        "<stop offset=\"0.5\" stop-color=\"rgba(0, 0, 255, 0.5)\" stop-opacity=\"0.5\"/>"
        "<stop offset=\"1\" stop-color=\"transparent\"/></linearGradient></defs>";
    struct Case
    {
        const char* fill;
        CSVGImage::PaintKind kind;
        unsigned int color;
    };
    // An opacity of 0.5 becomes 0x80, and the short form #f008 doubles its digit to 0x88. A colour
    // written with opacity 0 stays a colour, whereas the word transparent is no paint at all. The
    // quoted references use single quotes, because the style attribute around them is in double
    // ones.
    const Case cases[] = {
        {"rgba(255, 0, 0, 0.5)", CSVGImage::PaintColor, 0x800000FFu},
        {"rgb(255 0 0 / 50%)", CSVGImage::PaintColor, 0x800000FFu},
        {"RGBA(100%, 0%, 0%, 0)", CSVGImage::PaintColor, 0x000000FFu},
        {"#ff000080", CSVGImage::PaintColor, 0x800000FFu},
        {"#f008", CSVGImage::PaintColor, 0x880000FFu},
        {"#0000ff", CSVGImage::PaintColor, 0xFFFF0000u},
        {"transparent", CSVGImage::PaintNone, 0},
        {"url('#g')", CSVGImage::PaintLinearGradient, 0},
        {"url( '#g' )", CSVGImage::PaintLinearGradient, 0},
        {"url(#missing) #00ff00", CSVGImage::PaintColor, 0xFF00FF00u},
        {"url(#missing)", CSVGImage::PaintNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        CSVGImage image;
        ASSERT_TRUE(CSVGShapeParser::Parse(
            Drawing(defs + "<rect width=\"10\" height=\"10\" style=\"fill:" + c.fill + "\"/>"), image));
        ASSERT_EQ(1u, image.shapes.size());
        const CSVGImage::Paint& fill = image.shapes[0].fill;
        EXPECT_EQ(c.kind, fill.kind);
        // The other kinds carry no single colour; their 0 in the table is only a filler.
        if (c.kind == CSVGImage::PaintColor) {
            EXPECT_EQ(c.color, fill.color);
        }
        if (c.kind == CSVGImage::PaintLinearGradient) {
            // The stop's own opacity times its stop-opacity; transparent is
            // black with none.
            const std::vector<unsigned int> stops = {0xFFFFFFFFu, 0x40FF0000u, 0x00000000u};
            EXPECT_EQ(stops, fill.gradient.stops);
        }
    }
}

// Each text line: its anchor, em size and turn; dx and dy in pixels and
// ems, a shift within a line carried to the lines after it.
TEST(SVGShapeParser, TextsLieWhereTheirPositionsAndTransformsPutThem)
{
    struct Line
    {
        const char* characters;
        float x, y, size, angle;
    };
    struct Case
    {
        const char* name;
        std::string body;
        std::vector<Line> lines;
    };
    // An x of its own starts a new line, so B drops the dx of A and lies at 10, while y goes on
    // from the line before: 20 + 2 * 10 = 40, then 40 + 15 = 55. In the third case b has no x and
    // stays in the line "ab", but its dy of 5 still counts for c: 10 + 5 + 10 = 25. The default
    // size is 16, so 2em is 32.
    const std::vector<Case> cases = {
        {"moved down one em", "<text x=\"10\" y=\"20\" dy=\"1em\" font-size=\"20\">A</text>", {{"A", 10, 40, 20, 0}}},
        {"lines moved down from the last",
         "<text x=\"10\" y=\"20\" dx=\"5\" font-size=\"10\">A<tspan x=\"10\" dy=\"2em\">B</tspan><tspan "
         "x=\"10\" dy=\"15px\">C</tspan></text>",
         {{"A", 15, 20, 10, 0}, {"B", 10, 40, 10, 0}, {"C", 10, 55, 10, 0}}},
        {"a shift within a line moves the next",
         "<text x=\"0\" y=\"10\" font-size=\"10\">a<tspan dy=\"5\">b</tspan><tspan x=\"0\" dy=\"10\">c</tspan></text>",
         {{"ab", 0, 10, 10, 0}, {"c", 0, 25, 10, 0}}},
        {"turned about its anchor",
         "<text x=\"10\" y=\"10\" transform=\"rotate(30 10 10)\">A</text>",
         {{"A", 10, 10, 16, 30}}},
        {"turned with its group",
         "<g transform=\"translate(10 0) rotate(-3)\"><text x=\"20\" y=\"0\" font-size=\"2em\">A</text></g>",
         {{"A", 10 + 20 * 0.99862953f, -20 * 0.05233596f, 32, -3}}},
        {"mirrored, not turned", "<text x=\"10\" y=\"10\" transform=\"scale(-1 1)\">A</text>", {{"A", -10, 10, 16, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSVGImage image;
        ASSERT_TRUE(CSVGShapeParser::Parse(Drawing(c.body), image));
        // One shape for each line, in the order written; the indexing below relies on it.
        ASSERT_EQ(c.lines.size(), image.shapes.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const CSVGImage::Text& text = image.shapes[i].text;
            EXPECT_EQ(c.lines[i].characters, text.characters);
            EXPECT_NEAR(c.lines[i].x, text.x, 0.01);
            EXPECT_NEAR(c.lines[i].y, text.y, 0.01);
            EXPECT_NEAR(c.lines[i].size, text.size, 0.01);
            EXPECT_NEAR(c.lines[i].angle, text.angle, 0.01);
        }
    }
}

// Points count one, a text 16 and its letters: a drawing that passes the
// bound is refused as it is read.
TEST(SVGShapeParser, RefusesADrawingOnceItCostsMoreThanAsked)
{
    // The text holding only a blank makes no shape, which leaves four out of five elements.
    const std::string drawing = Drawing("<polygon points=\"0,0 5,0 5,5 0,5\"/><text>abc</text><text> de </text>"
                                        "<text> </text><path d=\"M0 0 C1 1 2 2 3 3\"/>");
    CSVGImage image;
    ASSERT_TRUE(CSVGShapeParser::Parse(drawing, image));
    ASSERT_EQ(4u, image.shapes.size());
    // Two texts and their five letters, abc and de, as the blanks around de do not count. With 16
    // a text that is 37, before the points of the outlines.
    size_t items = 2 * CSVGShapeParser::kItemsPerText + 5;
    for (const CSVGImage::Shape& shape : image.shapes)
        for (const CSVGImage::Path& path : shape.paths)
            items += path.points.size() / 2;
    // The bound itself is still allowed. Four shapes rather than eight show that Parse replaces
    // what the image held before.
    EXPECT_TRUE(CSVGShapeParser::Parse(drawing, image, items));
    EXPECT_EQ(4u, image.shapes.size());
    EXPECT_FALSE(CSVGShapeParser::Parse(drawing, image, items - 1));
    // A refused drawing leaves the image empty, not with the shapes read up to the bound.
    EXPECT_TRUE(image.shapes.empty());
}

} // namespace

namespace {

TEST_F(SVGPathImporter, HugeShapesStayWithinReach)
{
    Import(Drawing("<rect x=\"-1e6\" y=\"5\" width=\"1e7\" height=\"1e6\" fill=\"red\"/>"));
    ASSERT_EQ(1, importer.m_created.GetCount());
    EXPECT_TRUE(prompts.prompt.texts.empty());
    // Kept to 100 pixels around the 100 x 80 drawing.
    const CDrawObject* object = Made(0);
    // Across, the rectangle is cut at both sides, from -100 to 200. Down, it starts at its own y
    // of 5 and is cut at 80 + 100 = 180, which leaves 175.
    EXPECT_EQ(-100, object->Box.m_leftInt);
    EXPECT_EQ(300, object->Box.m_widthInt);
    EXPECT_EQ(175, object->Box.m_heightInt);
}

// A text runs at most from the drawing's left margin to its right one,
// whichever way it runs from its anchor: the letters beyond are left out, and
// those kept stay where they were.
TEST_F(SVGPathImporter, LongTextsEndAtTheDrawingsReach)
{
    // Far more letters than fit. Being all alike, any run of them equals the start of the string,
    // so the comparison below also holds where the kept letters come from the middle or the end.
    const std::string letters(1024, 'W');
    const struct
    {
        const char* anchor;
        // The reach the letters may fill, 100 pixels each side of the
        // 100 pixel drawing, from the anchor at 50.
        int left;
        int right;
    } cases[] = {{"start", 50, 200}, {"middle", -100, 200}, {"end", -100, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        importer.m_created.RemoveAll();
        Import(Drawing("<text x=\"50\" y=\"40\" text-anchor=\"" + std::string(c.anchor) + "\" font-size=\"20\">" +
                       letters + "</text>"));
        ASSERT_EQ(1, importer.m_created.GetCount());
        const CDrawObject& text = *Made(0);
        EXPECT_GE(text.Box.m_leftInt, c.left);
        EXPECT_LE(text.Box.m_leftInt + text.Box.m_widthInt, c.right);
        // At most one letter short of it at each end.
        EXPECT_GT(text.Box.m_widthInt, c.right - c.left - 40);
        EXPECT_GT(text.Text.GetLength(), 5);
        EXPECT_EQ(CString(letters.c_str()).Left(text.Text.GetLength()), text.Text);
    }
    EXPECT_TRUE(prompts.prompt.texts.empty());
}

// A text that fits keeps every letter, placed by its anchor as before.
TEST_F(SVGPathImporter, TextsThatFitKeepAllTheirLettersAtTheirAnchor)
{
    for (const char* anchor : {"start", "middle", "end"}) {
        SCOPED_TRACE(anchor);
        importer.m_created.RemoveAll();
        Import(Drawing("<text x=\"50\" y=\"40\" text-anchor=\"" + std::string(anchor) +
                       "\" font-size=\"16\" font-family=\"Arial\">Hello</text>"));
        ASSERT_EQ(1, importer.m_created.GetCount());
        const CDrawObject& text = *Made(0);
        EXPECT_STREQ(L"Hello", text.Text);
        const int left = text.Box.m_leftInt;
        const int right = left + text.Box.m_widthInt;
        const int width = text.Box.m_widthInt;
        EXPECT_GT(width, 25);
        EXPECT_LT(width, 45);
        // The ink starts a pixel or two past the start and ends as far before the end.
        const int anchored = std::string(anchor) == "start" ? left : std::string(anchor) == "end" ? right : (left + right) / 2;
        EXPECT_NEAR(50, anchored, 3);
        // The box's top is the top of the capital H, about 12 pixels above the baseline at 40 for
        // a size of 16.
        EXPECT_NEAR(40 - 12, text.Box.m_topInt, 2);
    }
    EXPECT_TRUE(prompts.prompt.texts.empty());
}

// A turned text keeps the letters whose cells, turned, lie within 100 pixels
// of the drawing, from its first one that does, and is no taller across its
// baseline than the drawing holds that way.
TEST_F(SVGPathImporter, TurnedTextsKeepToTheDrawingsReach)
{
    const std::string letters(40, 'W');
    const struct
    {
        const char* name;
        std::string text;
        bool made;
        // Whether the kept letters begin with the text's first one.
        bool fromTheStart;
    } cases[] = {
        {"running down from near the bottom",
         "<text x=\"-50\" y=\"120\" font-size=\"20\" transform=\"rotate(90 -50 120)\">" + letters + "</text>", true,
         true},
        {"running up, ending at its anchor near the top",
         "<text x=\"150\" y=\"-50\" font-size=\"20\" text-anchor=\"end\" transform=\"rotate(-90 150 -50)\">" + letters +
             "</text>",
         true, false},
        {"upside down",
         "<text x=\"50\" y=\"40\" font-size=\"20\" transform=\"rotate(180 50 40)\">" + letters + "</text>", true, true},
        {"slanted", "<text x=\"20\" y=\"20\" font-size=\"20\" transform=\"rotate(30 20 20)\">" + letters + "</text>",
         true, true},
        {"turned about the drawing's corner, out of it",
         "<text x=\"150\" y=\"40\" font-size=\"20\" transform=\"rotate(180)\">" + letters + "</text>", false, false},
        {"upright and far larger than the drawing is wide",
         "<text x=\"50\" y=\"0\" font-size=\"500\" transform=\"rotate(90 50 0)\">WW</text>", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        importer.m_created.RemoveAll();
        Import(Drawing(c.text));
        // Checked before the count, since a text wholly out of reach is left out silently and is
        // no reading error.
        EXPECT_TRUE(prompts.prompt.texts.empty());
        ASSERT_EQ(c.made ? 1 : 0, importer.m_created.GetCount());
        // Made(0) would be null here.
        if (!c.made)
            continue;
        const CDrawObject& text = *Made(0);
        EXPECT_GE(text.Box.m_leftInt, -100);
        EXPECT_GE(text.Box.m_topInt, -100);
        EXPECT_LE(text.Box.m_leftInt + text.Box.m_widthInt, 200);
        EXPECT_LE(text.Box.m_topInt + text.Box.m_heightInt, 180);
        EXPECT_GT(text.Text.GetLength(), 0);
        if (c.fromTheStart) {
            EXPECT_EQ(CString(letters.c_str()).Left(text.Text.GetLength()), text.Text);
        }
    }
}

// Icons drawn with outlines: the program's picture of the imported objects
// matches librsvg's picture of the file, where a filled silhouette would not.
TEST_F(SVGPathImporter, OutlinesLookAsLibrsvgDrawsThem)
{
    // The lines in the second icon have no fill="none", but straight lines enclose no area, so
    // only their strokes show.
    const struct
    {
        const char* name;
        std::string body;
    } icons[] = {
        {"outlines only",
         "<circle cx=\"24\" cy=\"24\" r=\"16\" style=\"fill:none; stroke:#2060c0; "
         "stroke-width:3\"/><path d=\"M14 25 L21 32 L34 16\" fill=\"none\" stroke=\"#c02020\" "
         "stroke-width=\"4\"/>"},
        {"fill and outline",
         "<rect x=\"8\" y=\"10\" width=\"32\" height=\"28\" fill=\"#f0c040\" stroke=\"#803000\" "
         "stroke-width=\"2\"/><path d=\"M16 18 h16 M16 24 h16 M16 30 h10\" stroke=\"#303030\" stroke-width=\"2\"/>"},
        {"group style, view box",
         "<g fill=\"none\" stroke=\"#208020\" stroke-width=\"2\"><path d=\"M4 20 L12 4 L20 20 Z\"/>"
         "<ellipse cx=\"12\" cy=\"14\" rx=\"3\" ry=\"2\"/></g>"},
    };
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.name);
        // Only the third body starts with a group. It is drawn on a 24 unit grid and doubled to 48
        // pixels, so its stroke widths have to scale as well.
        const bool viewBox = icon.body.find("<g ") == 0;
        const std::string text = Drawing(
            icon.body, viewBox ? "width=\"48\" height=\"48\" viewBox=\"0 0 24 24\"" : "width=\"48\" height=\"48\"");
        // A new document for each icon, because the whole document is rendered. Its canvas has the
        // size of the drawing, so that both pictures cover the same pixels.
        CZelkoraDoc drawing;
        drawing.CanvasWidth = 48;
        drawing.CanvasHeight = 48;
        importer.m_created.RemoveAll();
        // Points the importer at the local document. The fixture's Import would set it back to the
        // shared one, so the file is written and imported by hand here.
        importer.m_document = &drawing;
        const CString path = folder.File(L"icon.svg");
        FILE* file = _wfopen(path, L"wb");
        ASSERT_NE(nullptr, file);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        importer.Import(path);
        EXPECT_TRUE(prompts.prompt.texts.empty());
        CDIBSection own;
        drawing.RenderDocument(own, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);
        RsvgPicture theirs;
        // Reads the same file the importer has just read, so both pictures come from the same
        // bytes.
        ASSERT_TRUE(theirs.Render(path));
        const double share = theirs.DifferingShare(own, 96);
        // Caps are round here and square there, and edges shade differently;
        // a filled silhouette differs in most of its pixels.
        EXPECT_LT(share, 0.35);
    }
}

} // namespace
