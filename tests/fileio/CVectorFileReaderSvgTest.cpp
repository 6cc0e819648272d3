/*
 * Checks the SVG reader in two layers: its static text helpers on tables of strings, and whole
 * drawings read from a file into a document. A drawing is written to a scratch folder and read,
 * and the objects in the document are then compared with expected kinds, colours, boxes and paths.
 * A reader carries style from one element to the next, so table rows that read a drawing use a
 * reader and document of their own. `ReadSVG` gives 1 even when nothing was made, so objects and
 * messages are checked too. A list that runs out makes it throw, while `ImportSvg` catches this
 * and returns a count.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/CSettings.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CVectorFileReader.h"
#include "objects/CDrawObject.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/support/CpuTime.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

// The default size gives a scale of 1 at a target width of 400, so coordinates in the body can be
// compared with pixels directly. The XML declaration is needed: without it the reader shows a
// message and makes nothing.
std::string Svg(const std::string& body, const std::string& size = "width=\"400\" height=\"300\"")
{
    return "<?xml version=\"1.0\"?>\n<svg " + size + ">\n" + body + "\n</svg>";
}

class SvgReader : public ::testing::Test
{
protected:
    // The file name is the same on every call, so only the drawing saved last is there to be read.
    // Binary mode leaves line ends and bytes above 0x7F as the test wrote them.
    CString Save(const std::string& text)
    {
        const CString path = folder.File(L"drawing.svg");
        FILE* file = _wfopen(path, L"wb");
        if (file != nullptr) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        return path;
    }
    int Read(const std::string& text, int width = 400) { return reader.ReadSVG(Save(text), &document, width, nullptr); }
    // Through the view's import, which catches a read that ran out of tokens.
    int Import(const std::string& text)
    {
        // The import is a static call, so the fixture's `reader` takes no part and its fields say
        // nothing about this read. The result is a number of objects, not the 1 or 0 of `ReadSVG`.
        CObList made;
        return CVectorFileReader::ImportSvg(&document, nullptr, Save(text), 400, 1000, false, made);
    }
    // Gives null when the index is past the end. The tests read fields straight from the result,
    // so they assert the number of objects first.
    CDrawObject* Object(int index)
    {
        POSITION pos = document.Objects.FindIndex(index);
        return pos != nullptr ? document.Objects.GetAt(pos) : nullptr;
    }
    static CRect BoxOf(const CDrawObject* object)
    {
        return CRect(object->Box.m_leftInt, object->Box.m_topInt, object->Box.m_rightInt, object->Box.m_bottomInt);
    }

    // Members are destroyed in reverse order: the reader first, then the document, and the folder
    // last, when both are done with its file.
    ScratchFolder folder{L"SvgRead"};
    ScopedUserPrompt prompts;
    CZelkoraDoc document;
    CVectorFileReader reader;
};

TEST(SvgText, TagNamesAttributesAndNumbers)
{
    // A name counts only with a blank after it, so `rectx` and a bare `g` give nothing. Capitals
    // come back as small letters.
    const struct
    {
        const wchar_t* tag;
        const wchar_t* name;
    } names[] = {{L"rect x=\"1\"", L"rect"}, {L"RECT  x", L"rect"}, {L"g", L""},
                 {L"~some text", L""},       {L"rectx=\"1\"", L""}, {L"/g", L""}};
    for (const auto& c : names)
        EXPECT_EQ(CString(c.name), CVectorFileReader::GetSvgTagName(c.tag)) << CStringA(c.tag);

    // Names match whole, so `x1` is not taken for `x`, and a property inside `style` is not an
    // attribute. Only double quotes delimit a value: without an opening one, everything after the
    // name comes back, as in `=5 y=6`; without a closing one, the value runs to the end. keepCase
    // is what tells `D` from `d`.
    const struct
    {
        const wchar_t* tag;
        const wchar_t* name;
        bool keepCase;
        const wchar_t* value;
    } attributes[] = {
        {L"rect x1=\"5\" x=\"7\"", L"x", false, L"7"},
        {L"rect width = \"20\"", L"width", false, L"20"},
        {L"rect X=\"5\"", L"x", false, L"5"},
        {L"path D=\"M 1\" d=\"m 2\"", L"d", true, L"m 2"},
        {L"rect x=5 y=6", L"x", false, L"=5 y=6"},
        {L"rect x=\"5", L"x", false, L"5"},
        {L"rect x='5'", L"x", false, L"='5'"},
        {L"rect style=\"fill: red; stroke: blue\"", L"stroke", false, L""},
        {L"rect", L"x", false, L""},
    };
    for (const auto& c : attributes)
        EXPECT_EQ(CString(c.value), CVectorFileReader::GetSvgAttribute(c.tag, c.name, c.keepCase)) << CStringA(c.tag);

    // n counts from 1 and stays within the first list: the second number of `rotate(45)
    // translate(10,20)` is the fallback 0, not the 10 of the next list. For `scale(2)` the missing
    // second number is the fallback 1.
    const struct
    {
        const wchar_t* text;
        int n;
        double fallback;
        double value;
    } numbers[] = {
        {L"rotate(45) translate(10,20)", 1, 0, 45},
        {L"rotate(45) translate(10,20)", 2, 0, 0},
        {L"translate(10 20)", 2, 0, 20},
        {L"scale(2)", 2, 1, 1},
        {L"scale(2)", 1, 1, 2},
        {L"0, 0, 100.5;7", 3, 0, 100.5},
        {L"none", 1, 7, 7},
        {L"-3.5", 1, 0, -3.5},
    };
    for (const auto& c : numbers)
        EXPECT_DOUBLE_EQ(c.value, CVectorFileReader::GetNthNumber(c.text, c.n, c.fallback)) << CStringA(c.text);

    // Letters before a number are skipped, and text without a number gives 0. `-nan` gives 0 as
    // well, so it cannot carry a not-a-number value into sizes.
    EXPECT_FLOAT_EQ(12.5f, CVectorFileReader::ParseNumber(L"x12.5"));
    EXPECT_FLOAT_EQ(-4.0f, CVectorFileReader::ParseNumber(L"-4"));
    EXPECT_FLOAT_EQ(0.0f, CVectorFileReader::ParseNumber(L"abc"));
    EXPECT_FLOAT_EQ(0.0f, CVectorFileReader::ParseNumber(L"-nan"));
}

TEST(SvgText, TokensAndColours)
{
    // Blanks, commas and semicolons are dropped, and a run of them makes no empty token. A letter
    // from the delimiter list ends the token before it and is a token itself, so `1e5` falls into
    // 1, e and 5. The minus sign and `Z` are not in the list; `Z` stands alone here only because
    // blanks surround it.
    const struct
    {
        const wchar_t* text;
        const wchar_t* delimiters;
        const char* tokens;
    } tokens[] = {
        {L"M10,20L30,40z", L" ,MmLlCczArSsHhVvDdEeFfGgJjQqTtz;", "M|10|20|L|30|40|z|"},
        {L"  M 10 20 Z ", L" ,MmLlCczArSsHhVvDdEeFfGgJjQqTtz;", "M|10|20|Z|"},
        {L"1e5,-2", L" ,MmLlCczArSsHhVvDdEeFfGgJjQqTtz;", "1|e|5|-2|"},
        {L"0,0 ;; 10,0,, 5", L" ;,", "0|0|10|0|5|"},
    };
    for (const auto& c : tokens) {
        // NextToken takes each token off the front of this copy, which is what ends the loop. The
        // bar after every token would show an empty one as two bars in a row.
        CString text = c.text;
        std::string got;
        while (!text.IsEmpty())
            got += std::string(CStringA(CVectorFileReader::NextToken(text, c.delimiters))) + "|";
        EXPECT_EQ(c.tokens, got) << CStringA(c.text);
    }

    // Missing hex digits count as 0, so `#12` is red 0x12 alone. A part above 255 keeps its low
    // byte: 300 - 256 = 44. Names outside the reader's table, such as orange here, and digits that
    // are not hex give black.
    const struct
    {
        const wchar_t* text;
        COLORREF color;
    } colours[] = {
        {L"#fff", RGB(255, 255, 255)},     {L"#12", RGB(0x12, 0, 0)},         {L"#a0B0c0", RGB(0xA0, 0xB0, 0xC0)},
        {L"rgb(0,255,0)", RGB(0, 255, 0)}, {L"RGB(300, 1,2)", RGB(44, 1, 2)}, {L"rgb(5)", RGB(0, 0, 5)},
        {L"rgb(0,", RGB(0, 0, 0)},         {L"Teal", RGB(0, 128, 128)},       {L"fuchsia", RGB(255, 0, 255)},
        {L"black", RGB(0, 0, 0)},          {L"orange", RGB(0, 0, 0)},         {L"#xyz", RGB(0, 0, 0)},
    };
    for (const auto& c : colours)
        EXPECT_EQ(c.color, CVectorFileReader::ParseSvgColor(c.text)) << CStringA(c.text);
    // Only capitals count as hex letters here, so small ones have to be raised before the call;
    // the row `#a0B0c0` above shows that a colour may mix both.
    EXPECT_EQ(10, CVectorFileReader::HexDigitValue(L"A"));
    EXPECT_EQ(0, CVectorFileReader::HexDigitValue(L"a"));
    EXPECT_EQ(7, CVectorFileReader::HexDigitValue(L"7"));
}

// The one-pass split gives exactly the tokens of NextToken called until the
// text is empty, on the table above and on seeded random texts of the
// characters that matter; on a hundred thousand points it takes no time.
TEST(SvgText, SplitTokensGivesWhatNextTokenGives)
{
    const wchar_t* const delimiterSets[] = {L" ,MmLlCczArSsHhVvDdEeFfGgJjQqTtz;", L" ;,"};
    const wchar_t alphabet[] = L" ,;\t\r\n0123456789.-eMmLlCczZAxy";
    std::mt19937 random(118);
    std::vector<CString> texts = {L"M10,20L30,40z", L"  M 10 20 Z ", L"1e5,-2",   L"0,0 ;; 10,0,, 5", L"",
                                  L"   ",           L",;,5",         L"12\t\tM 3"};
    // These 400 texts have 0 to 23 characters and join the eight fixed ones. Taking one off the
    // alphabet's size keeps its closing null from being drawn.
    for (int i = 0; i < 400; ++i) {
        CString text;
        for (int n = static_cast<int>(random() % 24); n > 0; --n)
            text += alphabet[random() % (std::size(alphabet) - 1)];
        texts.push_back(text);
    }
    for (const wchar_t* delimiters : delimiterSets) {
        for (const CString& original : texts) {
            CStringArray expected;
            // NextToken uses up its argument, so it gets a copy and SplitTokens the whole
            // original. For an empty text the loop never runs and no token is expected.
            CString text = original;
            while (!text.IsEmpty())
                expected.Add(CVectorFileReader::NextToken(text, delimiters));
            CStringArray got;
            EXPECT_TRUE(CVectorFileReader::SplitTokens(original, delimiters, got));
            // A difference in length has to stop the test here, since the loop below uses one
            // index for both arrays.
            ASSERT_EQ(expected.GetSize(), got.GetSize()) << CStringA(original);
            for (INT_PTR t = 0; t < got.GetSize(); ++t)
                EXPECT_EQ(expected[t], got[t]) << CStringA(original);
        }
    }
    // Each round adds two tokens, 12 and 34, hence the 200,000 below. The stopwatch starts once
    // the text is built, so only the split is timed.
    CString points;
    for (int i = 0; i < 100000; ++i)
        points += L"12,34 ";
    const CpuStopwatch cpu;
    CStringArray tokens;
    EXPECT_TRUE(CVectorFileReader::SplitTokens(points, L" ;,", tokens));
    EXPECT_EQ(200000, tokens.GetSize());
    EXPECT_LT(cpu.Milliseconds(), 5000.0);
    CStringArray cut;
    // With a limit of 10 the split returns false and leaves ten tokens in the array, so a caller
    // must look at the result to know that the list was cut.
    EXPECT_FALSE(CVectorFileReader::SplitTokens(points, L" ;,", cut, 10));
    EXPECT_EQ(10, cut.GetSize());
}

TEST_F(SvgReader, ElementsBecomeObjects)
{
    // Boxes follow from the numbers plus the 2 on every side. With `scale(2)` x 10 to 20 becomes
    // 20 to 40, so the box runs from 18 to 42, while y keeps 8 to 22. A circle without `r` gets
    // the radius 10: 50 - 10 - 2 = 38. The ellipse has rx 20 and the same 10 for its missing ry,
    // giving 28 to 72 across and 38 to 62 down.
    const struct
    {
        const char* body;
        int count;
        const wchar_t* kind;
        int type;
        // For a line or an unfilled shape this is the stroke's colour: the polyline with
        // `fill:none;stroke:blue` is expected to be blue.
        COLORREF fill;
        CRect box; // left, top, right, bottom; empty: not checked
    } cases[] = {
        // Scale 1: the rectangle widened by 2 on every side.
        {"<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" style=\"fill:#fff\"/>", 1, L"Rectangle", OBJ_BEZIER,
         RGB(255, 255, 255), CRect(8, 8, 22, 22)},
        {"<defs><rect x=\"1\" y=\"1\" width=\"5\" height=\"5\" style=\"fill:red\"/></defs>"
         "<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" style=\"fill:#12\"/>",
         1, L"Rectangle", OBJ_BEZIER, RGB(0x12, 0, 0), CRect(8, 8, 22, 22)},
        {"<defs id=\"d\"><rect x=\"1\" y=\"1\" width=\"5\" height=\"5\" style=\"fill:red\"/></defs>", 1, L"Rectangle",
         OBJ_BEZIER, RGB(255, 0, 0), CRect(-1, -1, 8, 8)},
        {"<rect\nx=\"10\" y=\"10\" width=\"10\" height=\"10\" style=\"fill:red\"/>", 0, L"", 0, 0, CRect()},
        {"<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" style=\"fill:rgb(0,255,0)\"/>", 1, L"Rectangle", OBJ_BEZIER,
         RGB(0, 255, 0), CRect()},
        {"<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" style=\"fill:rgb(0, 255, 0)\"/>", 1, L"Rectangle", OBJ_BEZIER,
         RGB(0, 0, 0), CRect()},
        {"<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" transform=\"scale(2)\" style=\"fill:red\"/>", 1,
         L"Rectangle", OBJ_BEZIER, RGB(255, 0, 0), CRect(18, 8, 42, 22)},
        {"<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" transform=\"rotate(45) translate(10,20)\" "
         "style=\"fill:red\"/>",
         1, L"Rectangle", OBJ_BEZIER, RGB(255, 0, 0), CRect(43, -2, 57, 12)},
        {"<circle cx=\"50\" cy=\"50\" style=\"fill:navy\"/>", 1, L"Circle", OBJ_BEZIER, RGB(0, 0, 128),
         CRect(38, 38, 62, 62)},
        {"<ellipse cx=\"50\" cy=\"50\" rx=\"20\" style=\"fill:navy\"/>", 1, L"Circle", OBJ_BEZIER, RGB(0, 0, 128),
         CRect(28, 38, 72, 62)},
        {"<line x1=\"10\" y1=\"20\" x2=\"50\" y2=\"60\" style=\"stroke:red;stroke-width:3\"/>", 1, L"Line", OBJ_BEZIER,
         RGB(255, 0, 0), CRect()},
        {"<polygon points=\"0,0 10,0 10,10\" style=\"fill:lime\"/>", 1, L"Polygon", OBJ_BEZIER, RGB(0, 255, 0),
         CRect()},
        {"<polyline points=\"0,0 10,0 10,10\" style=\"fill:none;stroke:blue\"/>", 1, L"Polyline", OBJ_POLYNOME,
         RGB(0, 0, 255), CRect()},
        {"<path d=\"M 10 20 L 30 40 z\" style=\"fill:olive\"/>", 1, L"Polynome", OBJ_POLYNOME, RGB(128, 128, 0),
         CRect()},
        {"<g style=\"fill:purple\"/><unknown a=\"1\"/><rect x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>", 1,
         L"Rectangle", OBJ_BEZIER, RGB(128, 0, 128), CRect()},
        {"<g fill=\"maroon\"><rect x=\"0\" y=\"0\" width=\"5\" height=\"5\"/></g>"
         "<circle cx=\"9\" cy=\"9\" r=\"2\"/>",
         2, L"Rectangle", OBJ_BEZIER, RGB(128, 0, 0), CRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CZelkoraDoc doc;
        // Style outlives the element that set it, so a shared reader would pass one row's colours
        // on to the next.
        CVectorFileReader one;
        ASSERT_EQ(1, one.ReadSVG(Save(Svg(c.body)), &doc, 400, nullptr));
        ASSERT_EQ(c.count, doc.Objects.GetCount());
        EXPECT_EQ(c.count, one.ObjectsMade);
        // The head of an empty list must not be asked for, so a row without objects ends here.
        if (c.count == 0)
            continue;
        const CDrawObject* object = doc.Objects.GetHead();
        EXPECT_EQ(CString(c.kind), object->KindName);
        EXPECT_EQ(c.type, object->Type);
        EXPECT_EQ(c.fill, object->FillColor);
        if (!c.box.IsRectNull()) {
            EXPECT_EQ(c.box, BoxOf(object));
        }
        // A group's style stays for the elements after its end.
        if (c.count == 2) {
            EXPECT_EQ(c.fill, doc.Objects.GetTail()->FillColor);
        }
    }
    EXPECT_TRUE(prompts.prompt.texts.empty());
}

TEST_F(SvgReader, StylesAndPathsFollowTheirRules)
{
    // A filled rectangle with a stroke is outlined 25 times as wide; the next
    // one without a style of its own keeps that style.
    ASSERT_EQ(1, Read(Svg("<rect x=\"0\" y=\"0\" width=\"50\" height=\"50\" "
                          "style=\"fill:red;stroke:blue;stroke-width:2;opacity:50%\"/>"
                          "<rect x=\"60\" y=\"0\" width=\"50\" height=\"50\"/>"
                          "<rect x=\"0\" y=\"60\" width=\"9\" height=\"9\" style=\"stroke:none;fill:red\"/>"
                          "<rect x=\"0\" y=\"80\" width=\"9\" height=\"9\" style=\"stroke:red;stroke-width:2\"/>")));
    ASSERT_EQ(4, document.Objects.GetCount());
    // The outline is 25 x 2 = 50. An opacity of 50% is 127.5 of 255 and loses its fraction. The
    // second rectangle names no style and has to show the same values.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(1, Object(i)->OutlineType) << i;
        EXPECT_EQ(50, Object(i)->OutlineWidth) << i;
        EXPECT_EQ(RGB(0, 0, 255), Object(i)->OutlineColor1) << i;
        EXPECT_EQ(127, Object(i)->TransparencyValue) << i;
    }
    // The reader keeps the pen of the last rectangle, whose width is 2, although the one before it
    // had no stroke.
    EXPECT_EQ(2.0, reader.PenWidth);
    // stroke:none: no width, a black pen.
    EXPECT_EQ(0, Object(2)->OutlineType);
    EXPECT_EQ(RGB(0, 0, 0), Object(2)->BackColor);
    // Unfilled: the outline in the pen, 4 x the width.
    EXPECT_EQ(RGB(255, 0, 0), Object(3)->FillColor);
    EXPECT_EQ(8, Object(3)->OpenLineSize);

    // Points are stretched to the path's own box. `M0,0H10V20h-5v-10` ends at 5,10 in a box 10
    // wide and 20 high, hence 500,500. A curve adds one item for each pair it has, so `C 10 10`
    // leaves a single 4, and a `z` inside a curve ends the path before `L 5 5`.
    const struct
    {
        const char* d;
        // One digit for each item: 6 starts the path, 2 is a line, 4 a point of a curve and 3 the
        // end made by a small `z`. A capital `Z` adds no item.
        const char* types;
        double lastX, lastY; // the last item in the path's 0..1000; -1: curves, not checked
    } paths[] = {
        {"M 10 20 L 30 40 z", "623", 0, 0},
        {"M 10 20 L 30 40 Z", "62", 1000, 1000},
        {"m 10 20 l 5 5", "62", 1000, 1000},
        {"M 0 0 L 10 10 20 20", "62", 1000, 1000},
        {"M0,0H10V20h-5v-10", "62222", 500, 500},
        {"M 0 0 C 10 0 10 10 0 10 c 0 10 10 10 10 0", "6444444", -1, -1},
        {"M 0 0 C 10 0 20 20 z L 5 5", "644", -1, -1},
        {"M 0 0 C 10 10", "64", -1, -1},
    };
    for (const auto& c : paths) {
        SCOPED_TRACE(c.d);
        CZelkoraDoc doc;
        CVectorFileReader one;
        ASSERT_EQ(
            1, one.ReadSVG(Save(Svg(std::string("<path d=\"") + c.d + "\" style=\"fill:red\"/>")), &doc, 400, nullptr));
        ASSERT_EQ(1, doc.Objects.GetCount());
        const CPolynome& path = doc.Objects.GetHead()->Path;
        std::string types;
        for (int i = 0; i < path.GetCount(); ++i)
            types += static_cast<char>('0' + path.GetItem(i)->m_type);
        EXPECT_EQ(c.types, types);
        // An empty path has to stop the test here, because the index count - 1 below would be -1.
        ASSERT_GT(path.GetCount(), 0);
        if (c.lastX < 0)
            continue;
        EXPECT_NEAR(c.lastX, path.GetItem(path.GetCount() - 1)->m_x, 1e-6);
        EXPECT_NEAR(c.lastY, path.GetItem(path.GetCount() - 1)->m_y, 1e-6);
    }
}

TEST_F(SvgReader, PictureSizeTextAndCharacters)
{
    // An inch is 72 units, so `2inch` is 144, and 10 cm is 10 / 2.54 x 72 = 283.46, cut to 283. A
    // missing width counts as 1. The origin is the first two numbers of the viewBox, or 0,0
    // without one.
    const struct
    {
        const char* size;
        int width, height, originX, originY;
    } sizes[] = {
        {"width=\"300px\" height=\"2inch\"", 300, 144, 0, 0},
        {"width=\"10cm\" height=\"100%\" viewBox=\"5 7 100 100\"", 283, 100, 5, 7},
        {"height=\"10\"", 1, 10, 0, 0},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.size);
        CZelkoraDoc doc;
        CVectorFileReader one;
        ASSERT_EQ(1, one.ReadSVG(Save(Svg("", c.size)), &doc, 600, nullptr));
        EXPECT_EQ(c.width, one.Width);
        EXPECT_EQ(c.height, one.Height);
        EXPECT_EQ(c.originX, one.OriginX);
        EXPECT_EQ(c.originY, one.OriginY);
        // The scale comes from the width after its fraction is cut: 600 / 283 in the second row.
        EXPECT_DOUBLE_EQ(600.0 / c.width, one.Scale);
    }

    // Without a width the scale is the target width; objects are kept to
    // four target widths and to 100 pixels beyond the drawing (400 x 4,000).
    ASSERT_EQ(1, Read(Svg("<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\" style=\"fill:red\"/>"
                          "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" style=\"fill:red\"/>",
                          "height=\"10\""),
                      400));
    ASSERT_EQ(2, document.Objects.GetCount());
    // One unit is 400 pixels here, so the small rectangle fills 0 to 400 before the 2 are added on
    // each side.
    EXPECT_EQ(CRect(-2, -2, 402, 402), BoxOf(Object(0)));
    // Unlimited, this one would be 40,000 pixels each way. Across, the drawing's edge decides: 400
    // + 100 = 500. Down, four target widths, 1,600, come before 4,000 + 100. Adding 2 gives 502
    // and 1602.
    EXPECT_EQ(CRect(-2, -2, 502, 1602), BoxOf(Object(1)));
    EXPECT_EQ(4000, reader.GetScaledHeight());

    // Text: the string after the tag, the style's font, bytes above 0x7F
    // through the ANSI code page.
    CZelkoraDoc doc;
    CVectorFileReader one;
    ASSERT_EQ(1, one.ReadSVG(Save(Svg("<text x=\"10\" y=\"40\" style=\"font-family: 'Times New Roman';"
                                      "font-size:30px;fill:blue\">caf\xE9</text>")),
                             &doc, 400, nullptr));
    ASSERT_EQ(1, doc.Objects.GetCount());
    const CDrawObject* text = doc.Objects.GetHead();
    EXPECT_EQ(OBJ_POLYNOME_TEXT, text->SubType);
    // The byte 0xE9 is this letter in Windows-1252, so the comparison holds where the system's
    // ANSI code page maps it the same way.
    EXPECT_EQ(CString(L"caf\u00e9"), text->Text);
    EXPECT_EQ(RGB(0, 0, 255), text->FillColor);
    EXPECT_EQ(CString(L"Times New Roman"), CString(text->Font.lfFaceName));
    EXPECT_EQ(30, text->Font.lfHeight);
}

TEST_F(SvgReader, BadFilesEndTheReadSafely)
{
    // No declaration: the message and nothing made.
    EXPECT_EQ(1, Read("<svg width=\"400\"><rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" style=\"fill:red\"/></svg>"));
    // The read above gave 1 all the same, so only the message and the empty document tell this
    // case apart.
    ASSERT_EQ(1u, prompts.prompt.texts.size());
    EXPECT_EQ(CString(L"Couldn't find XML header"), prompts.prompt.texts[0]);
    EXPECT_EQ(0, document.Objects.GetCount());
    // A file that cannot be opened.
    EXPECT_EQ(0, reader.ReadSVG(folder.File(L"missing.svg"), &document, 400, nullptr));
    CObList made;
    EXPECT_EQ(-1, CVectorFileReader::ImportSvg(&document, nullptr, folder.File(L"missing.svg"), 400, 1000, true, made));

    // Lists that run out: the read ends there and what was made stays.
    const std::string first = "<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" style=\"fill:red\"/>";
    // The first path has no point after its `L`, and the polygon ends with an x that has no y. The
    // rectangle after each must not be made, which is why one object is expected.
    const char* endings[] = {
        "<path d=\"M 10 20 L\"/><rect x=\"9\" y=\"9\" width=\"5\" height=\"5\"/>",
        "<polygon points=\"0,0 10,0 10\" style=\"fill:red\"/><rect x=\"9\" y=\"9\" width=\"5\" height=\"5\"/>",
    };
    for (const char* ending : endings) {
        SCOPED_TRACE(ending);
        CZelkoraDoc doc;
        CVectorFileReader one;
        bool thrown = false;
        try {
            one.ReadSVG(Save(Svg(first + ending)), &doc, 400, nullptr);
        } catch (CInvalidArgException* error) {
            // An MFC exception is caught by pointer, and the one who catches it has to release it
            // with Delete.
            error->Delete();
            thrown = true;
        }
        EXPECT_TRUE(thrown);
        EXPECT_EQ(1, doc.Objects.GetCount());
    }
    // Sizes far beyond the picture stay within four target widths.
    {
        CZelkoraDoc doc;
        CVectorFileReader one;
        // The numbers are chosen beyond what an int holds: a width of 4,000,000,000 passes
        // 2,147,483,647, and so does a stroke of 1e9 times 25. The limits therefore have to act
        // before a value becomes an int.
        ASSERT_EQ(1, one.ReadSVG(Save(Svg("<text x=\"1\" y=\"2\" style=\"font-size:100000000\">Big</text>"
                                          "<rect x=\"-2000000000\" y=\"0\" width=\"4000000000\" height=\"9\" "
                                          "style=\"fill:red;stroke:red;stroke-width:1e9\"/>")),
                                 &doc, 400, nullptr));
        ASSERT_EQ(2, doc.Objects.GetCount());
        for (POSITION pos = doc.Objects.GetHeadPosition(); pos != nullptr;) {
            const CDrawObject* object = doc.Objects.GetNext(pos);
            // 1604 is four target widths of 400 plus the 2 on each side.
            EXPECT_LE(object->Box.m_widthInt, 1604);
            EXPECT_LE(object->Box.m_heightInt, 1604);
            EXPECT_LE(object->OutlineWidth, 200);
        }
    }
    const int before = static_cast<int>(document.Objects.GetCount());
    // The file ends right after the text tag, with no string to draw and no closing tags. The
    // rectangle before it still counts and stays in the document.
    EXPECT_EQ(1, Import("<?xml version=\"1.0\"?><svg width=\"400\">" + first + "<text x=\"1\" y=\"2\">"));
    EXPECT_EQ(before + 1, document.Objects.GetCount());
}

// A drawing 12 pixels wide drawn 400 wide: shapes five times its size end
// 100 pixels beyond it, and each object costs a picture of its own size only.
TEST_F(SvgReader, ShapesEndAHundredPixelsBeyondTheDrawing)
{
    ASSERT_EQ(1, Read(Svg("<rect x=\"0\" y=\"0\" width=\"60\" height=\"60\" style=\"fill:red\"/>"
                          "<rect x=\"-50\" y=\"100\" width=\"5\" height=\"5\" style=\"fill:red\"/>"
                          "<path d=\"M 0 0 L 60 0 L 60 60 z\" style=\"fill:red\"/>",
                          "width=\"12\" height=\"12\"")));
    // One unit is 400 / 12, about 33.3 pixels. The first rectangle would be 2,000 wide and ends at
    // 400 + 100. The second would start near -1,667 and 3,333, so it is drawn in to the corner at
    // -100, 500, and the 2 on each side give its box of 4 x 4. The path is not widened, so its box
    // is exactly 500.
    ASSERT_EQ(3, document.Objects.GetCount());
    // The drawing is 400 x 400 pixels; the rectangle is widened by 2.
    EXPECT_EQ(CRect(-2, -2, 502, 502), BoxOf(Object(0)));
    // Wholly beyond: it shrinks to the corner.
    EXPECT_EQ(CRect(-102, 498, -98, 502), BoxOf(Object(1)));
    EXPECT_EQ(500, Object(2)->Box.m_widthInt);
    EXPECT_EQ(500, Object(2)->Box.m_heightInt);
    // A text keeps the letters that fit, drawn at the drawing's scale.
    ASSERT_EQ(1, Read(Svg("<text x=\"0\" y=\"20\" style=\"font-size:20\">" + std::string(1024, 'W') + "</text>")));
    const CDrawObject* text = document.Objects.GetTail();
    // Of 1,024 letters only those within 400 + 100 pixels stay. The lower bound of 400 on the
    // width makes sure that letters are not dropped long before the limit.
    EXPECT_GT(text->Text.GetLength(), 10);
    EXPECT_LT(text->Text.GetLength(), 100);
    EXPECT_LE(text->Box.m_widthInt, 500);
    EXPECT_GT(text->Box.m_widthInt, 400);
}

// Seconds of processor time the calling thread has used.
double ThreadSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    // The cast has to come before the shift, because a 32-bit value cannot be shifted by 32
    // places.
    auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    // FILETIME counts steps of 100 nanoseconds, ten million to the second. Time in the kernel is
    // added because drawing work may be spent there.
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

// A drawing of thousands of shapes: each object costs a fraction of a
// millisecond of the thread's time, packaged every 51 objects as the import
// does, with the progress window shown.
TEST_F(SvgReader, ThousandsOfShapesCostLittleEach)
{
    // The squares fill a grid of 20 columns and 15 rows, 20 pixels apart, and start over after
    // 300: number 321 lies at 20,20, on top of number 21. All stay inside the 400 x 300 drawing.
    std::string body;
    for (int i = 0; i < 2000; ++i)
        body += "<rect x=\"" + std::to_string(i % 20 * 20) + "\" y=\"" + std::to_string(i / 20 % 15 * 20) +
                "\" width=\"15\" height=\"15\" style=\"fill:#336699\"/>";
    const CString path = Save(Svg(body));
    CObList made;
    // Taken after the file is written, so the limit covers the import alone. 1.2 seconds over
    // 2,000 objects is 0.6 milliseconds each.
    const double start = ThreadSeconds();
    EXPECT_EQ(2000, CVectorFileReader::ImportSvg(&document, nullptr, path, 400, 50, false, made));
    EXPECT_LT(ThreadSeconds() - start, 1.2);
}

// The objects of one read take the user's font as it was when the reader
// began: the settings are not read again for every object.
TEST(SvgReaderFont, ObjectsOfOneReadTakeTheFontReadOnce)
{
    // The fixture would build its reader before the test body starts, and so before the first
    // height is written. The file and the reader are therefore made by hand here.
    ScratchFolder folder(L"SvgReadFont");
    const CString path = folder.File(L"drawing.svg");
    FILE* file = _wfopen(path, L"wb");
    ASSERT_NE(nullptr, file);
    const std::string text = Svg("<rect x=\"1\" y=\"1\" width=\"9\" height=\"9\" style=\"fill:red\"/>");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    CSettings::WriteInt(L"Font", L"Height", 33);
    CZelkoraDoc document;
    {
        CVectorFileReader reader;
        // The order matters: 33 is set before the reader is built and 44 after it, but before the
        // read. A reader that went back to the settings for each object would give 44.
        CSettings::WriteInt(L"Font", L"Height", 44);
        ASSERT_EQ(1, reader.ReadSVG(path, &document, 400, nullptr));
    }
    ::RegDeleteKeyW(HKEY_CURRENT_USER, (CString(CSettings::kKey) + L"Font").GetString());
    ASSERT_EQ(1, document.Objects.GetCount());
    EXPECT_EQ(33, document.Objects.GetHead()->Font.lfHeight);
}

TEST_F(SvgReader, CancelStopsAHugeFile)
{
    std::string body;
    for (int i = 0; i < 100000; ++i)
        body += "<rect x=\"1\" y=\"1\" width=\"2\" height=\"2\" style=\"fill:red\"/>";
    // The window has to exist before a message can be posted to it. The click then waits in the
    // thread's queue, so the cancel works only if the read itself handles messages while it runs.
    ASSERT_TRUE(reader.ProgressDialog.Create(CWmfTransDlg::IDD, nullptr));
    reader.ProgressDialog.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_EQ(1, Read(Svg(body)));
    EXPECT_EQ(1, reader.ProgressDialog.Stop);
    // Nothing at all is made, so the waiting click has to be handled before the first object is
    // added. The read still gives 1, as for a drawing read to its end.
    EXPECT_EQ(0, document.Objects.GetCount());
    CString caption;
    reader.ProgressDialog.GetWindowText(caption);
    EXPECT_EQ(CString(L"SVG Import"), caption);
}

} // namespace
