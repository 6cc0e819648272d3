/*
 * Builds drawing objects in memory and compares the text CZelkoraDoc::WriteObjectSVGPath writes
 * for them with the exact SVG expected. Helpers give an object a closed rectangle, an open curve
 * or a list of path items, and Written runs the writer on a memory file and hands back its bytes.
 * The first test walks a table of such objects. The second writes one object under a locale with a
 * decimal comma and checks what the call leaves behind in the object and the locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

namespace {

// Gives an empty string when the writer put nothing into the file, which the table expects for
// objects without a path to write.
std::string Written(CDrawObject& object)
{
    CMemFile file;
    CZelkoraDoc::WriteObjectSVGPath(&object, &file);
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    // Writing leaves the file position at the end, so without this the read would find no bytes.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// One item of a polynome path: its point in thousandths of the box and its kind.
struct PathItem
{
    double x;
    double y;
    int type;
};

void Rectangle(CDrawObject& o)
{
    o.Type = OBJ_BEZIER;
    o.Outline.MakeRectangle();
    o.Outline.m_closed = 1;
}

void OpenCurve(CDrawObject& o)
{
    o.Type = OBJ_BEZIER;
    o.Outline.RemoveAll();
    // Runs from the lower left corner (0, 1) to the upper right (1, 0), in fractions of the box.
    for (double p : {0.0, 0.25, 0.5, 1.0})
        o.Outline.AddPoint(p, 1 - p);
    o.Outline.m_closed = 0;
}

void Polynome(CDrawObject& o, int strokeOnly, std::initializer_list<PathItem> items)
{
    o.Type = OBJ_POLYNOME;
    o.Path.RemoveAll();
    for (const PathItem& item : items)
        o.Path.AddItem(item.x, item.y, item.type);
    o.Path.m_strokeOnly = strokeOnly;
}

TEST(WriteObjectSVGPath, StrokeWidthsFillsAndPathData)
{
    const struct
    {
        const char* name;
        std::function<void(CDrawObject&)> make;
        const char* svg;
    } cases[] = {
        {"closed rectangle, edge outline 80",
         [](CDrawObject& o) {
             Rectangle(o);
             o.OutlineType = 1;
             // An outline of 80 comes out as stroke width 2. The next case fits the same divisor
             // of 40: 20 / 40 = 0.5, raised to 1.
             o.OutlineWidth = 80;
             o.OutlineColor1 = RGB(0, 0, 255);
         },
         "<path style=\"fill:#ff0000; stroke:#0000ff; stroke-width:2\" d=\"M10 20 C10 20 110 20 110 20 C110 20 110 70 "
         "110 70 C110 70 10 70 10 70 C10 70 10 20 10 20 z\"/>\n"},
        {"closed rectangle, edge outline 20",
         [](CDrawObject& o) {
             Rectangle(o);
             o.OutlineType = 3;
             o.OutlineWidth = 20;
         },
         "<path style=\"fill:#ff0000; stroke:#000000; stroke-width:1\" d=\"M10 20 C10 20 110 20 110 20 C110 20 110 70 "
         "110 70 C110 70 10 70 10 70 C10 70 10 20 10 20 z\"/>\n"},
        {"closed rectangle without edge outline, translucent",
         [](CDrawObject& o) {
             Rectangle(o);
             // 51 / 255 = 0.2 is the opacity written; a value of 0 leaves the opacity entry out.
             o.TransparencyValue = 51;
         },
         "<path style=\"fill:#ff0000; opacity:0.2; stroke:none\" d=\"M10 20 C10 20 110 20 110 20 C110 20 110 70 110 70 "
         "C110 70 10 70 10 70 C10 70 10 20 10 20 z\"/>\n"},
        {"open Bezier, line size 12",
         [](CDrawObject& o) {
             // Bezier coordinates come out as whole numbers: 0.75 of the height 50, plus 20, is
             // 57.5 and is written as 58.
             OpenCurve(o);
             o.OpenLineSize = 12;
         },
         "<path style=\"fill:none; stroke:#ff0000; stroke-width:4\" d=\"M10 70 C35 58 60 45 110 20 \"/>\n"},
        {"open polynome, line size 4 (half up to 1), points truncated",
         [](CDrawObject& o) {
             // 333.339 thousandths of 50, plus 20, is 36.66695. It is cut to 36.666, where
             // rounding would give 36.667.
             Polynome(o, 1, {{0, 0, 6}, {500, 333.339, 2}});
             o.OpenLineSize = 4;
         },
         "<path style=\"fill:none; stroke:#ff0000; stroke-width:1\" d=\"M10 20 L60 36.666 \"/>\n"},
        {"open polynome, line size 20",
         [](CDrawObject& o) {
             Polynome(o, 1, {{0, 0, 6}, {1000, 1000, 2}});
             o.OpenLineSize = 20;
         },
         "<path style=\"fill:none; stroke:#ff0000; stroke-width:2.5\" d=\"M10 20 L110 70 \"/>\n"},
        {"combined polynome with part markers",
         [](CDrawObject& o) {
             // Kind 6 moves, 2 and 3 draw a line, and 4 starts a cubic that takes the next two
             // items as its other points whatever their kind. The items of kind 8, 24, 0, 1, 7 and
             // 9 leave no trace in the output.
             Polynome(o, 0,
                      {{0, 0, 8},
                       {0, 0, 6},
                       {1000, 0, 2},
                       {1000, 1000, 4},
                       {0, 1000, 2},
                       {0, 0, 2},
                       {0, 0, 24},
                       {500, 500, 6},
                       {600, 600, 3},
                       {700, 700, 0},
                       {800, 800, 1},
                       {900, 900, 7},
                       {0, 0, 9}});
         },
         "<path style=\"fill:#ff0000; stroke:none\" d=\"M10 20 L110 20 C110 70 10 70 10 20 M60 45 L70 50 z\"/>\n"},
        {"polynome cubic past the last item",
         [](CDrawObject& o) {
             // The cubic lacks two points; both are written as 20 20, the place of the first item.
             Polynome(o, 0, {{100, 0, 6}, {1000, 1000, 5}});
         },
         "<path style=\"fill:#ff0000; stroke:none\" d=\"M20 20 C110 70 20 20 20 20 z\"/>\n"},
        {"bitmap object", [](CDrawObject& o) { o.Type = 3; }, ""},
        {"Bezier without points",
         [](CDrawObject& o) {
             o.Type = OBJ_BEZIER;
             o.Outline.RemoveAll();
         },
         ""},
        {"polynome without items", [](CDrawObject& o) { Polynome(o, 0, {}); }, ""},
    };
    for (const auto& c : cases) {
        CDrawObject object;
        object.FillColor = RGB(255, 0, 0);
        object.TransparencyValue = 0;
        object.OutlineType = 0;
        // The box is 100 wide and 50 high, so a path item at 500, 500 lands on 60, 45.
        object.Box.SetFromRect(10, 20, 110, 70, 0);
        // Runs after the defaults above so that a case can override them.
        c.make(object);
        EXPECT_EQ(c.svg, Written(object)) << c.name;
    }
}

TEST(WriteObjectSVGPath, DetachesATextPathOnTheCopyAndKeepsFullStops)
{
    CDrawObject object;
    object.Box.SetFromRect(0, 0, 30, 30, 0);
    Polynome(object, 0, {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 3}});
    object.SubType = OBJ_POLYNOME_TEXT;
    object.Text = L"A";
    object.TransparencyValue = 128;
    object.FillColor = RGB(1, 2, 3);
    setlocale(LC_NUMERIC, "C");
    const std::string previous = setlocale(LC_NUMERIC, nullptr);
    bool comma = false;
    for (const char* name : {"German_Germany.1252", "de-DE", "German", "fr-FR"})
        if (setlocale(LC_ALL, name) != nullptr) {
            char text[8] = {};
            // The printed number, not the accepted name, proves that this locale uses a decimal
            // comma.
            snprintf(text, sizeof text, "%.1f", 1.5);
            if (std::string(text) == "1,5") {
                comma = true;
                break;
            }
        }
    ASSERT_TRUE(comma);
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string commaLocale = setlocale(LC_NUMERIC, nullptr);
    const std::string svg = Written(object);
    // The caller's locale stays: it may be writing numbers of its own.
    EXPECT_EQ(commaLocale, setlocale(LC_NUMERIC, nullptr));
    // The locale belongs to the whole process, so it is reset before the remaining checks and
    // later tests.
    setlocale(LC_ALL, "C");
    // The object passed in is itself changed: after the call it is no longer a text path and its
    // text is gone.
    EXPECT_FALSE(object.IsTextPath());
    EXPECT_TRUE(object.Text.IsEmpty());
    EXPECT_EQ(0u, svg.find("<path style=\"fill:#010203; opacity:0.501961; stroke:none\" d=\"M")) << svg;
    // Path numbers are separated by spaces, so a comma here would be a decimal comma.
    EXPECT_EQ(std::string::npos, svg.find(','));
}

} // namespace
