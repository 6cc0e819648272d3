// Damaged and hand-made SVG files through the three SVG readers: each returns
// its result or its error, never a crash or an escaping exception, within a
// stated time and memory bound, and nothing it reads as a success carries
// coordinates that are not finite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "fileio/CSVGImage.h"
#include "fileio/CSVGPathImporter.h"
#include "fileio/CSVGShapeParser.h"
#include "fileio/CVectorFileReader.h"
#include "objects/CDrawObject.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/HostileInput.h"

namespace {

// Reading the text alone, and reading it into drawn objects (the shape import
// renders objects up to 1,600 pixels a side); memory above the start.
constexpr double kParseSeconds = 2.0;
constexpr double kImportSeconds = 10.0;
// 96 MiB, or 100,663,296 bytes, of growth over what the process held when the measurement began.
constexpr size_t kBytesPerCase = 96u << 20;

// The valid drawing that the mutation tests damage. It mixes a gradient, nested transforms,
// inherited and inline styles, relative path commands and text, so that a changed byte can land in
// many different parts of the readers.
const std::string kDrawing =
    "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"90\" "
    "viewBox=\"0 0 60 45\">\n<defs><linearGradient id=\"g\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
    "stop-color=\"#fff\"/><stop offset=\"1\" stop-color=\"navy\"/></linearGradient></defs>\n"
    "<g transform=\"translate(2,3) rotate(10)\" fill=\"url(#g)\" stroke=\"red\" stroke-width=\"1.5\">\n"
    "<rect x=\"1\" y=\"2\" width=\"20\" height=\"10\" rx=\"2\"/>\n"
    "<circle cx=\"30\" cy=\"20\" r=\"8\" style=\"fill:none;stroke:#0a0\"/>\n"
    "<polygon points=\"5,30 15,40 25,30\" fill=\"rgb(10,20,30)\"/>\n"
    "<path d=\"M40 5 c5 0 5 5 10 5 s5 5 0 10 q-5 5 -10 0 a4 4 0 0 1 -4 -4 z\"/>\n"
    "<g style=\"fill:yellow;stroke-width:2\"><line x1=\"0\" y1=\"44\" x2=\"60\" y2=\"40\"/></g>\n"
    "<text x=\"3\" y=\"8\" style=\"font-size:6\">Hi</text>\n"
    "</g>\n</svg>\n";

// Adds one closing tag for each level, so `open` has to open exactly one g element. A depth of 0
// just wraps `inner` in an svg element; `inner` itself may be unbalanced, as in the case of an
// element never closed.
std::string Nested(int depth, const std::string& open, const std::string& inner)
{
    std::string text = "<?xml version=\"1.0\"?><svg width=\"50\" height=\"50\">";
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += "</g>";
    return text + "</svg>";
}

std::string Points(int count)
{
    std::string points;
    // 97 and 89 are both prime, so a pair comes back only after 8,633 points; point 100 is "3,11".
    for (int i = 0; i < count; ++i)
        points += std::to_string(i % 97) + "," + std::to_string(i % 89) + " ";
    return points;
}

// A grid, or scattered up to 64 pictures away in every direction.
std::string Rectangles(int count, bool scattered)
{
    std::string text = "<?xml version=\"1.0\"?><svg width=\"400\" height=\"400\">";
    // A fixed start value gives the same scattered drawing on each run, so a failure can be
    // repeated.
    unsigned seed = 118;
    auto spread = [&seed] {
        // Unsigned arithmetic wraps round without undefined behaviour. The shift leaves 24 bits,
        // which fit an int without a sign, so the result runs from -25600 to 25599, that is 64
        // times the 400 pixel side.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>(seed >> 8) % 51200 - 25600;
    };
    for (int i = 0; i < count; ++i) {
        // The grid has 20 columns and 20 rows, 20 pixels apart: rectangle 45 lands at 100, 40.
        // From 400 on the positions repeat from the top.
        const int x = scattered ? spread() : i % 20 * 20;
        const int y = scattered ? spread() : i / 20 % 20 * 20;
        text += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                "\" width=\"15\" height=\"15\" style=\"fill:#336699\"/>";
    }
    return text + "</svg>";
}

std::string Repeated(const std::string& part, int times)
{
    std::string text;
    // Some results run to megabytes, so the space is taken once and the text does not have to be
    // moved as it grows.
    text.reserve(part.size() * times);
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// The named faults, each as a file any of the readers may be given, and
// whether the shape parser reads it (1), refuses it (0) or may do either (-1).
struct HandMade
{
    const char* name;
    std::string text;
    // PathImportCases uses the same field for the outcome of the import, where all its drawings
    // must get through the shape parser.
    int parsed;
};

std::vector<HandMade> HandMadeCases()
{
    // A long value inherited by thousands of levels is expensive for a reader that copies it at
    // each level: 2,000 copies of 100,000 letters would be 200 million bytes, above the memory
    // bound.
    const std::string hugeFill = "<g fill=\"" + std::string(100000, 'f') + "\">";
    std::string doctypes;
    for (int i = 0; i < 20000; ++i)
        doctypes += "<!x>";
    const std::string rect = "<rect width=\"5\" height=\"5\"/>";
    // Ten levels of ten uses of the level below: ten billion rectangles.
    std::string uses = "<defs><g id=\"u0\">" + rect + "</g>";
    // Group u1 draws 10 rectangles, u2 100 and u10 10,000,000,000, though the text holds just 101
    // use elements. The reader has to limit what it expands, as the length of the file tells it
    // nothing.
    for (int level = 1; level <= 10; ++level) {
        uses += "<g id=\"u" + std::to_string(level) + "\">";
        for (int i = 0; i < 10; ++i)
            uses += "<use href=\"#u" + std::to_string(level - 1) + "\"/>";
        uses += "</g>";
    }
    uses += "</defs><use href=\"#u10\"/>";
    // 1e400 is beyond a double and becomes infinity when converted, while 1e308 is still finite
    // and overflows only in later arithmetic, such as the factor of 96 pixels an inch for
    // "1e308in". The two kinds therefore get past different checks, and a reader needs to test
    // results as well as inputs.
    return {
        {"deep nesting", Nested(20000, "<g>", rect), 0},
        {"deep nesting under a long fill", Nested(2, hugeFill, Nested(2000, "<g fill=\"red\">", "")), 0},
        {"long fills at every level", Nested(250, "<g fill=\"" + std::string(1000, 'a') + "\">", rect), 1},
        {"NaN coordinate", Nested(0, "", "<path d=\"M0 0 L nan 5 L5 5z\"/><rect x=\"nan\" width=\"5\" height=\"5\"/>"),
         -1},
        {"infinite coordinate", Nested(0, "", "<path d=\"M0 0 L1e400 5 L5 5z\"/><circle r=\"inf\"/>"), -1},
        {"1e308 coordinate", Nested(0, "", "<path d=\"M0 0 L1e308 5 L5 5z\"/>"), 0},
        {"1e308 width", Nested(0, "", "<rect width=\"1e308\" height=\"5\"/>"), 0},
        {"1e308 scale", Nested(1, "<g transform=\"scale(1e308)\">", rect), 0},
        {"1e308 arc radius", Nested(0, "", "<path d=\"M0 0 A1e308 1e308 0 1 1 10 10\"/>"), -1},
        {"NaN colour and width",
         Nested(0, "", "<rect width=\"5\" height=\"5\" fill=\"rgb(nan,0,0)\" stroke=\"red\" stroke-width=\"nan\"/>"),
         1},
        {"1e308 picture size", "<?xml version=\"1.0\"?><svg width=\"1e308in\" height=\"1e308\">" + rect + "</svg>", 0},
        {"100,000 polygon points", Nested(0, "", "<polygon style=\"fill:red\" points=\"" + Points(100000) + "\"/>"), 1},
        {"400 rectangles", Rectangles(400, false), 1},
        {"400 rectangles scattered far apart", Rectangles(400, true), 1},
        {"rectangles far apart",
         Nested(0, "",
                "<rect x=\"-30000\" y=\"-30000\" width=\"5\" height=\"5\" style=\"fill:red\"/><rect "
                "x=\"30000\" y=\"30000\" width=\"5\" height=\"5\" style=\"fill:red\"/>"),
         1},
        {"many document types", Nested(0, "", "") + doctypes, 1},
        {"uses of uses", Nested(0, "", uses), 0},
        {"a use of itself", Nested(0, "", "<g id=\"a\">" + rect + "<use href=\"#a\"/></g>"), 1},
        {"two uses of each other",
         Nested(0, "", "<g id=\"a\"><use href=\"#b\"/></g><g id=\"b\"><use href=\"#a\"/>" + rect + "</g>"), 1},
        {"many uses of a large group",
         Nested(
             0, "",
             "<g id=\"big\">" +
                 [] {
                     std::string titles;
                     // 5,000 titles in the group and 5,000 uses of it would mean visiting 25
                     // million elements, although none of them draws anything. A limit that
                     // counted drawn shapes alone would miss this case.
                     for (int i = 0; i < 5000; ++i)
                         titles += "<title>t</title>";
                     return titles;
                 }() +
                 "</g>" +
                 [] {
                     std::string many;
                     for (int i = 0; i < 5000; ++i)
                         many += "<use href=\"#big\"/>";
                     return many;
                 }()),
         0},
        {"a use of an element never closed", Nested(0, "", "<use href=\"#a\"/><g id=\"a\">" + rect), 1},
        {"1,100 letters at a large size",
         "<?xml version=\"1.0\"?><svg width=\"8000\" height=\"40\"><text x=\"0\" y=\"30\" font-size=\"280\" "
         "style=\"font-size:280\">" +
             std::string(1100, 'a') + "</text></svg>",
         1},
        {"1,024 letters W", Nested(0, "", "<text x=\"10\" y=\"20\">" + std::string(1024, 'W') + "</text>"), 1},
        {"nine rectangles in a drawing 12 pixels wide",
         "<?xml version=\"1.0\"?><svg width=\"12\" height=\"12\">" +
             Repeated("<rect x=\"1\" y=\"1\" width=\"60\" height=\"60\" "
                      "style=\"fill:#336699;stroke:red;stroke-width:1\"/>",
                      9) +
             "</svg>",
         1},
        {"1,000 rectangles of three-stop gradients",
         "<?xml version=\"1.0\"?><svg width=\"400\" height=\"400\"><linearGradient id=\"g\" x2=\"1\" y2=\"1\">"
         "<stop offset=\"0.1\" stop-color=\"red\"/><stop offset=\"0.5\" stop-color=\"#fff\"/>"
         "<stop offset=\"0.9\" stop-color=\"blue\"/></linearGradient><radialGradient id=\"r\" "
         "gradientTransform=\"rotate(20) scale(1 0.4)\"><stop offset=\"0.3\" stop-color=\"red\"/>"
         "<stop offset=\"1\" stop-color=\"blue\"/></radialGradient>" +
             Repeated("<rect x=\"10\" y=\"10\" width=\"60\" height=\"40\" fill=\"url(#g)\"/>"
                      "<rect x=\"100\" y=\"10\" width=\"60\" height=\"40\" fill=\"url(#r)\"/>",
                      500) +
             "</svg>",
         1},
        {"500 rectangles under a small view box",
         "<?xml version=\"1.0\"?><svg width=\"2000\" height=\"1600\" viewBox=\"0 0 10 8\">" +
             Repeated("<rect x=\"1\" y=\"1\" width=\"1\" height=\"1\" fill=\"#336699\"/>", 500) + "</svg>",
         1},
    };
}

// Large but sound drawings, built to make a careless reader read the same
// text again for every element: the shape parser reads them all (1) or
// refuses them (0) within its bound.
std::vector<HandMade> RepeatedWorkCases()
{
    const std::string rect = "<rect width=\"5\" height=\"5\"/>";
    std::string missing;
    // None of these ids exists, so a reader that searched the whole text for each would scan
    // several megabytes 100,000 times.
    for (int i = 0; i < 100000; ++i)
        missing += "<use href=\"#m" + std::to_string(i) + "\"/>";
    // The rectangle has no class, so not one of the 100,000 selectors matches; the cost lies in
    // splitting and testing them.
    std::string selectors = ".c0";
    for (int i = 1; i < 100000; ++i)
        selectors += ",.c" + std::to_string(i);
    // Over 5,000 elements these make 25 million declarations if the rule is read again for each
    // element.
    std::string declarations;
    for (int i = 0; i < 5000; ++i)
        declarations += "p" + std::to_string(i) + ":1;";
    // The group with the comment holds 500,000 characters, so reading it again for each of 2,000
    // uses would mean a billion characters; the 5,000 uses of a million-character attribute would
    // mean five billion.
    const std::string uses2000 = Repeated("<use href=\"#big\"/>", 2000);
    const std::string uses5000 = Repeated("<use href=\"#big\"/>", 5000);
    return {
        {"100,000 uses of missing ids", Nested(0, "", missing), 1},
        {"2,000 uses of a group holding a long comment",
         Nested(0, "", "<defs><g id=\"big\"><!--" + std::string(500000, 'c') + "-->" + rect + "</g></defs>" + uses2000),
         1},
        {"5,000 uses of a group with a long attribute",
         Nested(0, "",
                "<defs><g id=\"big\" data-x=\"" + std::string(1000000, 'a') + "\">" + rect + "</g></defs>" + uses5000),
         1},
        {"5,000 uses of a group with a long transform",
         Nested(0, "",
                "<defs><g id=\"big\" transform=\"translate(1" + std::string(1000000, ' ') + ")\">" + rect +
                    "</g></defs>" + uses5000),
         0},
        {"a rule of 100,000 selectors", Nested(0, "", "<style>" + selectors + "{fill:red}</style>" + rect), 1},
        {"a rule of 5,000 declarations over 5,000 elements",
         Nested(0, "", "<style>rect{" + declarations + "}</style>" + Repeated(rect, 5000)), 1},
        {"300 texts of 4,096 ampersands", Nested(0, "", Repeated("<text>" + std::string(4096, '&') + "</text>", 300)),
         1},
        {"50,000 one-letter texts", Nested(0, "", Repeated("<text>a</text>", 50000)), 1},
    };
}

// A grid of small rectangles, each filled by a gradient or by one colour.
std::string SmallRectangles(int count, bool gradient, int side = 12)
{
    std::string text =
        "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" "
        "height=\"1000\"><linearGradient id=\"g\" x2=\"1\" y2=\"1\"><stop offset=\"0\" "
        "stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient>";
    const std::string fill = gradient ? "url(#g)" : "#336699";
    // 66 columns, 15 pixels apart, end at 975 + 12 = 987, inside the 1,000 pixel drawing. The grid
    // is full at 66 * 66 = 4,356, the larger count used below; further rectangles would start
    // again at the top.
    for (int i = 0; i < count; ++i)
        text += "<rect x=\"" + std::to_string(i % 66 * 15) + "\" y=\"" + std::to_string(i / 66 % 66 * 15) +
                "\" width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) + "\" fill=\"" + fill +
                "\"/>";
    return text + "</svg>";
}

// A grid of small discs, each of a radial gradient that fades out between
// its stops as a glass's shadow does.
std::string FadingDiscs(int count)
{
    std::string text =
        "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" "
        "height=\"1000\"><radialGradient id=\"r\"><stop offset=\"0\" stop-color=\"#fff\"/>"
        "<stop offset=\"0.45\" stop-color=\"#fff\" stop-opacity=\"0.16\"/><stop offset=\"0.7\" "
        "stop-color=\"#000\" stop-opacity=\"0.06\"/><stop offset=\"1\" stop-color=\"#000\" "
        "stop-opacity=\"0\"/></radialGradient>";
    // 40 columns, 25 pixels apart, put the centres between 12 and 987. With a radius of 11 the
    // discs neither touch each other nor leave the drawing, and 1,000 of them fill 25 rows.
    for (int i = 0; i < count; ++i)
        text += "<circle cx=\"" + std::to_string(i % 40 * 25 + 12) + "\" cy=\"" +
                std::to_string(i / 40 % 40 * 25 + 12) + "\" r=\"11\" fill=\"url(#r)\"/>";
    return text + "</svg>";
}

// A star of `points` points round the middle of a square drawing.
std::string Star(int points, int size)
{
    std::string list;
    list.reserve(static_cast<size_t>(points) * 16);
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * 3.14159265358979 * i / points;
        // Even points lie far out and odd ones near the middle, so the outline crosses most of the
        // radius at each step. At size 1,000 the tips are 490 from the centre at 500, which keeps
        // them between 10 and 990.
        const double radius = (i % 2 == 0 ? 0.49 : 0.2) * size;
        char pair[64];
        std::snprintf(pair, sizeof(pair), "%.2f,%.2f ", size / 2 + radius * std::cos(angle),
                      size / 2 + radius * std::sin(angle));
        list += pair;
    }
    return "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) +
           "\" height=\"" + std::to_string(size) + "\"><polygon fill=\"#c02020\" points=\"" + list + "\"/></svg>";
}

// One text, turned by a transform, in a drawing of the given size.
std::string TurnedText(int width, int height, const std::string& text)
{
    // The content is inserted as it stands, so the cases below also use this for rectangles and
    // gradients.
    return "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\">" + text + "</svg>";
}

// Small files made to cost Import SVG to Paths much time or memory; what
// each imports must keep to the drawing's reach. Each is imported (1) or
// refused as too large (0).
std::vector<HandMade> PathImportCases()
{
    // A rectangle of 8,000 x 8,000 covers 64 million pixels: two stay under the limit of 134
    // million named in the refusal, and the third goes over it, so 20 must be refused. The single
    // large letters and lines stay within it. rotate(180) turns about the origin, which sends a
    // text at 1000, 80 to -1000, -80, outside the drawing, and that still counts as a good import.
    return {
        {"1,000 small rectangles of linear gradients", SmallRectangles(1000, true), 1},
        {"4,356 small rectangles of linear gradients", SmallRectangles(4356, true), 1},
        {"1,000 small discs of radial gradients fading out", FadingDiscs(1000), 1},
        {"a star of 19,000 points", Star(19000, 1000), 1},
        {"a star of 19,000 points in an 8,000 pixel drawing", Star(19000, 8000), 1},
        {"20 rectangles each as large as an 8,000 pixel drawing",
         TurnedText(8000, 8000, Repeated("<rect width=\"8000\" height=\"8000\" fill=\"red\"/>", 20)), 0},
        {"20 such rectangles of a gradient",
         TurnedText(8000, 8000,
                    "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" "
                    "stop-color=\"blue\"/></linearGradient>" +
                        Repeated("<rect width=\"8000\" height=\"8000\" fill=\"url(#g)\"/>", 20)),
         0},
        {"12 letters as tall as an 8,192 pixel drawing",
         TurnedText(8192, 8192, Repeated("<text x=\"0\" y=\"8000\" font-size=\"8192\">W</text>", 12)), 0},
        {"a letter W turned 45 degrees in an 8,192 pixel drawing",
         TurnedText(8192, 8192,
                    "<text x=\"300\" y=\"7000\" font-size=\"8192\" transform=\"rotate(-45 300 7000)\">W</text>"),
         1},
        {"a line turned 30 degrees in an 8,192 pixel drawing",
         TurnedText(8192, 8192,
                    "<text x=\"100\" y=\"8000\" font-size=\"3000\" transform=\"rotate(-30 100 8000)\">" +
                        std::string(40, 'W') + "</text>"),
         1},
        {"a text turned half round out of a flat drawing",
         TurnedText(2000, 100,
                    "<text x=\"1000\" y=\"80\" font-size=\"100\" transform=\"rotate(180)\">" + std::string(30, 'W') +
                        "</text>"),
         1},
        {"a text turned upright in a flat drawing",
         TurnedText(2000, 100,
                    "<text x=\"1000\" y=\"0\" font-size=\"100\" transform=\"rotate(90 1000 0)\">" +
                        std::string(30, 'W') + "</text>"),
         1},
    };
}

bool Finite(const CSVGImage& image)
{
    if (!std::isfinite(image.width) || !std::isfinite(image.height))
        return false;
    for (const CSVGImage::Shape& shape : image.shapes) {
        if (!std::isfinite(shape.strokeWidth) || !std::isfinite(shape.opacity) || !std::isfinite(shape.text.x) ||
            !std::isfinite(shape.text.y) || !std::isfinite(shape.text.size))
            return false;
        // The comparison is written as a negated "not above the limit" because comparisons with
        // NaN are false: asking whether the value is greater would let NaN through, while this
        // form rejects it along with infinity and numbers that are too large.
        for (const CSVGImage::Path& path : shape.paths)
            for (float v : path.points)
                if (!(std::fabs(v) <= CSVGShapeParser::kMaxCoordinate))
                    return false;
    }
    return true;
}

// Every object of the document has a box of finite, bounded numbers.
bool Sane(const CZelkoraDoc& document)
{
    // GetNext returns the current object and moves the position on, so the loop header has no step
    // of its own.
    for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = document.Objects.GetNext(pos);
        const C2DBox& box = object->Box;
        // As in Finite, the negated comparison also catches NaN. An empty document passes, so
        // callers that need objects have to count them separately.
        for (double v : {box.m_left, box.m_top, box.m_width, box.m_height})
            if (!(std::fabs(v) < 1e7))
                return false;
        // Path points need only be finite here; the size limit applies to the box.
        for (int i = 0; i < object->Path.GetCount(); ++i) {
            const CPolynomeItem* item = object->Path.GetItem(i);
            if (!std::isfinite(item->m_x) || !std::isfinite(item->m_y))
                return false;
        }
    }
    return true;
}

class SvgHostileInput : public ::testing::Test
{
protected:
    CString Save(const std::string& text)
    {
        // The name stays the same for the whole test, so each call replaces the previous file and
        // a path from an earlier call then leads to the new text. Binary mode keeps damaged bytes
        // and line ends exactly as the mutation left them.
        const CString path = folder.File(L"hostile.svg");
        FILE* file = _wfopen(path, L"wb");
        if (file != nullptr) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        return path;
    }

    ScratchFolder folder{L"SvgHostile"};
    // Collects the messages the importer gives. It lives as long as the test, not the loop pass,
    // so a loop that judges by the messages has to clear the list before each import.
    ScopedUserPrompt prompts;
};

TEST_F(SvgHostileInput, ShapeParserRefusesOrReadsSaneNumbers)
{
    CSVGImage image;
    // The undamaged drawing must be read first; otherwise the mutation loop could pass merely
    // because each text was refused.
    ASSERT_TRUE(CSVGShapeParser::Parse(kDrawing, image));
    // Five shapes and the text.
    ASSERT_EQ(6u, image.shapes.size());
    HostileInput hostile(118);
    const HostileInput::Bytes valid = HostileInput::FromText(kDrawing);
    for (int i = 0; i < 400; ++i) {
        const std::string text = HostileInput::ToText(hostile.Mutate(valid));
        // Created after the mutation, so the time and memory spent on making the damaged text are
        // not charged to the parser.
        const ReaderBound bound;
        const bool read = CSVGShapeParser::Parse(text, image);
        ASSERT_LT(bound.Seconds(), kParseSeconds) << i;
        ASSERT_LT(bound.PeakGrowth(), kBytesPerCase) << i;
        // The numbers matter only after a success, since a refused text may leave the image half
        // filled. The damaged text is printed so that the failure can be replayed.
        ASSERT_TRUE(!read || Finite(image)) << i << "\n" << text;
    }
    // The named cases use EXPECT, so one failure does not hide the rest, and the trace adds the
    // case's name; the mutation loop above stops at its first failure.
    for (const HandMade& c : HandMadeCases()) {
        SCOPED_TRACE(c.name);
        const ReaderBound bound;
        const bool read = CSVGShapeParser::Parse(c.text, image);
        EXPECT_LT(bound.Seconds(), kParseSeconds);
        EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
        EXPECT_TRUE(!read || Finite(image));
        // Cases marked -1 may end either way, but the bounds and the check for finite numbers
        // still apply to them.
        if (c.parsed >= 0) {
            EXPECT_EQ(c.parsed == 1, read);
        }
    }
}

TEST_F(SvgHostileInput, ShapeParserReadsEachPartOnce)
{
    for (const HandMade& c : RepeatedWorkCases()) {
        SCOPED_TRACE(c.name);
        CSVGImage image;
        const ReaderBound bound;
        const bool read = CSVGShapeParser::Parse(c.text, image);
        EXPECT_LT(bound.Seconds(), kParseSeconds);
        EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
        // These cases are marked 0 or 1 only, so the outcome is compared directly.
        EXPECT_EQ(c.parsed == 1, read);
        EXPECT_TRUE(!read || Finite(image));
    }
}

// Thousands of text objects would take minutes to lay out: the drawing is
// refused with its message, as soon as it is read that far.
TEST_F(SvgHostileInput, PathImportRefusesTensOfThousandsOfTexts)
{
    CZelkoraDoc document;
    CSVGPathImporter importer;
    // The importer puts its objects into this document, so it has to be set before Import is
    // called.
    importer.m_document = &document;
    const ReaderBound bound;
    importer.Import(Save(Nested(0, "", Repeated("<text>a</text>", 100000))));
    // The shorter parsing bound is used although this is an import: the refusal has to come before
    // any text is laid out.
    EXPECT_LT(bound.Seconds(), kParseSeconds);
    EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
    ASSERT_EQ(1u, prompts.prompt.texts.size());
    EXPECT_STREQ(L"Error reading svg", prompts.prompt.texts[0]);
    // A refusal part of the way through must not leave behind the objects made up to then.
    EXPECT_EQ(0, document.Objects.GetCount());
}

TEST_F(SvgHostileInput, PathImportMakesSaneObjectsOrSaysSo)
{
    HostileInput hostile(1180);
    const HostileInput::Bytes valid = HostileInput::FromText(kDrawing);
    for (int i = 0; i < 100; ++i) {
        CZelkoraDoc document;
        CSVGPathImporter importer;
        importer.m_document = &document;
        // Without this, a message from an earlier pass would make a later drawing that was
        // imported look refused, and the check for an empty document would fail wrongly.
        prompts.prompt.texts.clear();
        const ReaderBound bound;
        // The mutation and the saving of the file run inside the measured time here, unlike in the
        // shape parser test; the import bound is wide enough to carry them.
        importer.Import(Save(HostileInput::ToText(hostile.Mutate(valid))));
        ASSERT_LT(bound.Seconds(), kImportSeconds) << i;
        ASSERT_LT(bound.PeakGrowth(), kBytesPerCase) << i;
        ASSERT_TRUE(Sane(document)) << i;
        // Refused: the message, and nothing in the document.
        if (!prompts.prompt.texts.empty()) {
            ASSERT_EQ(0, document.Objects.GetCount()) << i;
        }
    }
    // The expected outcome of a case is not compared, since it describes the shape parser. Here an
    // import or a refusal will do, as long as the bounds hold and the objects are sane.
    for (const HandMade& c : HandMadeCases()) {
        SCOPED_TRACE(c.name);
        CZelkoraDoc document;
        CSVGPathImporter importer;
        importer.m_document = &document;
        const ReaderBound bound;
        importer.Import(Save(c.text));
        EXPECT_LT(bound.Seconds(), kImportSeconds);
        EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
        EXPECT_TRUE(Sane(document));
    }
}

TEST_F(SvgHostileInput, ShapeImportEndsWithinBounds)
{
    HostileInput hostile(11800);
    const HostileInput::Bytes valid = HostileInput::FromText(kDrawing);
    for (int i = 0; i < 50; ++i) {
        CZelkoraDoc document;
        CObList made;
        const ReaderBound bound;
        // The flag alternates with the pass, so 25 damaged drawings go through each of its two
        // settings.
        CVectorFileReader::ImportSvg(&document, nullptr, Save(HostileInput::ToText(hostile.Mutate(valid))), 400, 3,
                                     i % 2 == 0, made);
        ASSERT_LT(bound.Seconds(), kImportSeconds) << i;
        ASSERT_LT(bound.PeakGrowth(), kBytesPerCase) << i;
        ASSERT_TRUE(Sane(document)) << i;
    }
    for (const HandMade& c : HandMadeCases()) {
        SCOPED_TRACE(c.name);
        CZelkoraDoc document;
        CObList made;
        const ReaderBound bound;
        const int read = CVectorFileReader::ImportSvg(&document, nullptr, Save(c.text), 400, 50, true, made);
        EXPECT_GE(read, 0);
        // Matching the start of the name selects both the grid and the scattered drawing. Their
        // rectangles must all be counted, including those lying far outside the picture.
        if (std::string(c.name).find("400 rectangles") == 0) {
            EXPECT_EQ(400, read);
        }
        EXPECT_LT(bound.Seconds(), kImportSeconds);
        EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
        EXPECT_TRUE(Sane(document));
    }
}

// Crafted drawings through Import SVG to Paths: each imported or refused
// within the time and memory bound, its objects within 100 pixels of the
// drawing.
TEST_F(SvgHostileInput, PathImportOfCraftedDrawingsKeepsItsBounds)
{
    for (const HandMade& c : PathImportCases()) {
        SCOPED_TRACE(c.name);
        CSVGImage image;
        // Parsing beforehand supplies the width and height for the limits below, and shows that a
        // refusal by the importer is about size and not about text it could not read.
        ASSERT_TRUE(CSVGShapeParser::Parse(c.text, image));
        CZelkoraDoc document;
        CSVGPathImporter importer;
        importer.m_document = &document;
        prompts.prompt.texts.clear();
        const ReaderBound bound;
        importer.Import(Save(c.text));
        std::printf("[ bound ] %s: %.2f s, %.0f MB more at the peak, %d objects\n", c.name, bound.Seconds(),
                    bound.PeakGrowth() / 1048576.0, static_cast<int>(document.Objects.GetCount()));
        EXPECT_LT(bound.Seconds(), kImportSeconds);
        EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
        EXPECT_TRUE(Sane(document));
        if (c.parsed == 1) {
            EXPECT_TRUE(prompts.prompt.texts.empty());
        } else {
            // Fatal, because the next check reads the first message and would go past the end of
            // an empty list.
            ASSERT_EQ(1u, prompts.prompt.texts.size());
            EXPECT_STREQ(
                L"This drawing is too large to import as paths: its shapes would cover more than 134 "
                L"million pixels.",
                prompts.prompt.texts[0]);
            EXPECT_EQ(0, document.Objects.GetCount());
        }
        // The reach is the drawing, counted up to 8,192 pixels a side, plus 100. For a 2,000 x 100
        // drawing that is 2,100 by 200, and the checks below allow one pixel more on each side.
        const double right = std::min<double>(image.width, 8192) + 100;
        const double bottom = std::min<double>(image.height, 8192) + 100;
        for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;) {
            const CDrawObject* object = document.Objects.GetNext(pos);
            EXPECT_GE(object->Box.m_leftInt, -101);
            EXPECT_GE(object->Box.m_topInt, -101);
            EXPECT_LE(object->Box.m_leftInt + object->Box.m_widthInt, right + 1);
            EXPECT_LE(object->Box.m_topInt + object->Box.m_heightInt, bottom + 1);
        }
    }
}

// Small shapes filled by a gradient cost about as much to import as plain
// ones: fitting the object's two colours to the gradient costs in
// proportion to the shape's pixels.
TEST_F(SvgHostileInput, PathImportOfSmallGradientShapesCostsAboutAsMuchAsPlainFills)
{
    // Tiny shapes: a fit that cost the same whatever the shape's size (half
    // a millisecond or more) would take a second or more here; one in proportion to
    // their pixels costs next to nothing. The first, untimed import pays for
    // what every first import pays once.
    double seconds[3] = {0, 0, 0};
    // Pass 0 is the untimed warm-up with 100 plain rectangles, pass 1 has 2,000 plain ones and
    // pass 2 has 2,000 with a gradient. The order matters: the one-time costs must fall before
    // pass 1, or they would make the plain fills look slow.
    for (const int pass : {0, 1, 2}) {
        const bool gradient = pass == 2;
        const int count = pass == 0 ? 100 : 2000;
        CZelkoraDoc document;
        CSVGPathImporter importer;
        importer.m_document = &document;
        // Building and saving the file comes before the measurement, so the times compare the
        // imports alone. A side of 4 gives 16 pixels a shape, 32,000 in all.
        const CString path = Save(SmallRectangles(count, gradient, 4));
        const ReaderBound bound;
        importer.Import(path);
        seconds[pass] = bound.Seconds();
        // An import that dropped shapes would be quick as well, so the times mean something only
        // when all the rectangles were made.
        EXPECT_EQ(count, importer.m_created.GetCount());
    }
    std::printf("[ cost ] 2,000 plain rectangles %.3f s, 2,000 gradient rectangles %.3f s\n", seconds[1], seconds[2]);
    // The fixed 0.1 s keeps timer noise from deciding when both times are tiny: if the plain pass
    // takes 0.05 s, the gradient pass may take up to 0.2 s.
    EXPECT_LT(seconds[2], 2 * seconds[1] + 0.1);
}

// A text set far larger than its drawing, anchored at its start, middle or
// end: in both readers its object keeps to the drawing's reach, its letters
// no larger than the drawing is high, and costs no more than a few outlines.
TEST_F(SvgHostileInput, HugeTextsKeepToTheDrawingWhateverTheirAnchor)
{
    const struct
    {
        const char* name;
        int width;
        int height;
        int x;
        int size;
        std::string letters;
    } cases[] = {
        {"wide and flat", 8192, 10, 8192, 9000, "WWW"},
        {"wide and flat, anchored at the left", 8192, 10, 0, 9000, "WWW"},
        {"narrow and tall", 10, 8192, 5, 9000, "WWW"},
        {"a long line in a square", 2000, 2000, 1000, 1500, std::string(200, 'W')},
    };
    // Three anchors and four drawings make 12 texts, each read by both readers. The anchor decides
    // to which side of x the oversized line grows, so each edge of the drawing gets its turn.
    for (const char* anchor : {"start", "middle", "end"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(anchor) + ", " + c.name);
            // The size is given as an attribute and again in the style, so the text is huge
            // whichever of the two a reader looks at. The baseline lies on the bottom edge of the
            // drawing.
            const std::string text = "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                                     std::to_string(c.width) + "\" height=\"" + std::to_string(c.height) +
                                     "\"><text x=\"" + std::to_string(c.x) + "\" y=\"" + std::to_string(c.height) +
                                     "\" font-size=\"" + std::to_string(c.size) +
                                     "\" style=\"font-size:" + std::to_string(c.size) + "\" text-anchor=\"" + anchor +
                                     "\">" + c.letters + "</text></svg>";
            {
                CZelkoraDoc document;
                CSVGPathImporter importer;
                importer.m_document = &document;
                const ReaderBound bound;
                importer.Import(Save(text));
                EXPECT_LT(bound.Seconds(), kImportSeconds);
                EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
                // The list is not cleared between the cases, since none of them may give a message
                // at all.
                EXPECT_TRUE(prompts.prompt.texts.empty());
                for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;) {
                    const CDrawObject* object = document.Objects.GetNext(pos);
                    EXPECT_GE(object->Box.m_leftInt, -100);
                    EXPECT_LE(object->Box.m_leftInt + object->Box.m_widthInt, c.width + 100);
                    // A quarter more than the drawing's height, in whole numbers, plus one: 10
                    // allows 50 / 4 + 1 = 13, and 8,192 allows 10,241.
                    EXPECT_LE(object->Box.m_heightInt, c.height * 5 / 4 + 1);
                    // Bounds the outline by the letters kept in the object: "WWW" may have at most
                    // 128 * 3 + 16 = 400 path items, however large the font.
                    EXPECT_LE(object->Path.GetCount(), 128 * object->Text.GetLength() + 16);
                }
            }
            {
                // Placed 400 pixels wide, its height in proportion.
                CZelkoraDoc document;
                CObList made;
                const ReaderBound bound;
                EXPECT_GE(CVectorFileReader::ImportSvg(&document, nullptr, Save(text), 400, 50, false, made), 0);
                EXPECT_LT(bound.Seconds(), kImportSeconds);
                EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
                // Whole-number division: the 8,192 x 10 drawing gives 4,000 / 8,192 = 0, so its
                // object may be one pixel high at most, while the 2,000 pixel square gives 400 and
                // a limit of 501.
                const int placedHeight = c.height * 400 / c.width;
                for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;) {
                    const CDrawObject* object = document.Objects.GetNext(pos);
                    EXPECT_GE(object->Box.m_leftInt, -100);
                    // The placed width of 400 plus the same margin of 100 that the left side
                    // allows.
                    EXPECT_LE(object->Box.m_leftInt + object->Box.m_widthInt, 500);
                    EXPECT_LE(object->Box.m_heightInt, placedHeight * 5 / 4 + 1);
                    EXPECT_LE(object->Path.GetCount(), 128 * object->Text.GetLength() + 16);
                }
            }
        }
    }
}

} // namespace
