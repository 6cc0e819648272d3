/*
 * Checks how CDrawObject builds its 8-bit coverage masks from outlines, paths, combined parts and
 * balls, and how it downsamples, combines, feathers and liquifies. A typical test sets up a shape,
 * sizes its box, allocates a mask over the outer box and compares covered area and chosen pixels
 * with geometry worked out by hand. The larger tests build the same mask twice, once by drawing on
 * a supersampled surface and once by counting samples, and require identical bytes. The box has to
 * be set after anything that changes the outline margin, because mask size and pixel positions
 * follow from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "objects/CDrawObject.h"
#include "objects/CMaskSurface.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/support/HostileInput.h"

namespace {

// Font settings are cleared before each test, so the text objects in SupersamplingFactors do not
// depend on settings left behind by another test.
class ShapeMask : public testing::Test
{
protected:
    void SetUp() override { ClearFontSettings(); }
};

struct MaskStats
{
    double area = 0; // sum of the mask / 255
    int inside = 0; // bytes of 255
    int outside = 0; // bytes of 0
    int partial = 0; // bytes in between
};

// Soft pixels add their fraction to the area, so a byte of 128 counts as about 0.502 of a pixel.
// That lets antialiased masks be compared with exact geometric areas.
MaskStats Measure(const std::vector<BYTE>& mask)
{
    MaskStats s;
    for (BYTE v : mask) {
        s.area += v / 255.0;
        if (v == 255)
            ++s.inside;
        else if (v == 0)
            ++s.outside;
        else
            ++s.partial;
    }
    return s;
}

// The buffer covers the inner box plus the borders on both sides. It starts at 255, so a builder
// that fails to write the background is caught by the checks for 0 at the corners.
std::vector<BYTE> OuterMask(const CDrawObject& object)
{
    return std::vector<BYTE>(static_cast<size_t>(object.Box.m_widthInt + object.Box.m_border2) *
                                 (object.Box.m_heightInt + object.Box.m_border2),
                             255);
}

TEST_F(ShapeMask, SupersamplingFactors)
{
    // The expected factor falls as the box grows and is 1 where antiAlias is 1. A path at level 3
    // gets 10 at 100 x 100, 2 at 1300 x 100 and 1 at 1600 x 100. For text the line count matters
    // too: 100 x 600 at level 6 gets 2 with one line but 8 with two.
    struct Case
    {
        int builder, width, height, antiAlias, lines; // lines > 0: a text path
        int expected;
    } cases[] = {
        {CDrawObject::MaskOutline, 8, 8, 4, 0, 5},     {CDrawObject::MaskOutline, 1300, 100, 4, 0, 2},
        {CDrawObject::MaskOutline, 2100, 50, 4, 0, 1}, {CDrawObject::MaskOutline, 1500, 1500, 3, 0, 1},
        {CDrawObject::MaskOutline, 100, 100, 3, 0, 3}, {CDrawObject::MaskOutline, 100, 100, 1, 0, 1},
        {CDrawObject::MaskBall, 1300, 100, 3, 0, 2},   {CDrawObject::MaskBall, 1600, 100, 3, 0, 1},
        {CDrawObject::MaskBall, 1300, 1300, 3, 0, 1},  {CDrawObject::MaskBall, 8, 8, 2, 0, 3},
        {CDrawObject::MaskPath, 250, 250, 4, 0, 9},    {CDrawObject::MaskPath, 350, 100, 4, 0, 6},
        {CDrawObject::MaskPath, 100, 100, 3, 0, 10},   {CDrawObject::MaskPath, 1300, 100, 3, 0, 2},
        {CDrawObject::MaskPath, 1600, 100, 3, 0, 1},   {CDrawObject::MaskPath, 100, 100, 1, 0, 1},
        {CDrawObject::MaskPath, 100, 400, 6, 1, 3},    {CDrawObject::MaskPath, 100, 600, 6, 1, 2},
        {CDrawObject::MaskPath, 100, 600, 6, 2, 8},    {CDrawObject::MaskPath, 100, 1600, 6, 1, 1},
    };
    for (const Case& c : cases) {
        CDrawObject object;
        object.AntiAlias = c.antiAlias;
        // A positive count turns the object into a text path with that many lines, joined by CR
        // LF; the other cases keep the type of a new object.
        if (c.lines > 0) {
            object.Type = OBJ_POLYNOME;
            object.SubType = OBJ_POLYNOME_TEXT;
            object.Text = L"a";
            for (int i = 1; i < c.lines; ++i)
                object.Text += L"\r\na";
        }
        object.Box.SetOuter(0, 0, c.width, c.height, 2);
        EXPECT_EQ(c.expected, object.GetMaskFactor(c.builder))
            << c.builder << " " << c.width << "x" << c.height << " q" << c.antiAlias << " lines " << c.lines;
    }
}

TEST_F(ShapeMask, RectangleAndEllipseAtEachAntiAliasLevel)
{
    const int w = 64, h = 48;
    for (bool ellipse : {false, true}) {
        for (int q : {1, 2, 3, 6}) {
            auto object = MakeShape(ellipse, w, h, q);
            std::vector<BYTE> mask = OuterMask(*object);
            ASSERT_TRUE(object->BuildOutlineMask(mask.data()));
            const MaskStats s = Measure(mask);
            // The inner box is 60 x 44 at (2, 2).
            const double area = ellipse ? 3.14159265 * 30 * 22 : 60.0 * 44;
            // The 3 % tolerance allows for edge sampling: about 79 pixels on the rectangle's 2640
            // and about 62 on the ellipse's 2073.
            EXPECT_NEAR(area, s.area, area * 0.03) << ellipse << " q" << q;
            EXPECT_EQ(255, mask[24 * w + 32]) << ellipse << " q" << q;
            EXPECT_EQ(0, mask[0]);
            EXPECT_EQ(0, mask[(h - 1) * w + w - 1]);
            EXPECT_EQ(0, mask[24 * w + 1]) << "left of the box";
            EXPECT_EQ(255, mask[24 * w + 3]) << "just inside the box";
            // Level 1 takes one sample per pixel, so a byte can only be 0 or 255. Above that, soft
            // bytes are demanded of the ellipse alone, since a rectangle's edges may fall exactly
            // on pixel boundaries.
            if (q == 1) {
                EXPECT_EQ(0, s.partial) << "hard edges";
            } else if (ellipse) {
                EXPECT_GT(s.partial, 40) << "soft edges q" << q;
            }
            EXPECT_EQ(w * h, s.inside + s.outside + s.partial);
        }
    }
}

TEST_F(ShapeMask, ScaledRendersReadTheMaskBack)
{
    auto object = MakeShape(false, 64, 48, 3);
    object->RenderScale = 2;
    // The box is set again because the margin follows RenderScale: it grows from 2 to 4, which
    // leaves an inner box of 56 x 40.
    object->Box.SetOuter(0, 0, 64, 48, object->GetOutlineMargin());
    ASSERT_EQ(4, object->Box.m_border);
    std::vector<BYTE> mask = OuterMask(*object);
    ASSERT_TRUE(object->BuildOutlineMask(mask.data()));
    EXPECT_EQ(0, object->MaskQuality);
    EXPECT_EQ(255, mask[24 * 64 + 32]);
    // Column 3 would be inside with the unscaled border of 2, so a 0 here shows that the doubled
    // border is in force.
    EXPECT_EQ(0, mask[24 * 64 + 3]);
    EXPECT_NEAR(56.0 * 40, Measure(mask).area, 56.0 * 40 * 0.03);
}

TEST_F(ShapeMask, PathFrameAndCombinedParts)
{
    const std::vector<POINT> outer = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    const std::vector<POINT> inner = {{250, 250}, {750, 250}, {750, 750}, {250, 750}, {250, 250}};
    const int w = 52, h = 42;
    // The inner box is 48 pixels wide from column 2, so the inner square starts at 2 + 48 / 4 =
    // 14. Column 26 lies within that square, and column 6 lies in the ring around it.
    const int centre = 21 * w + 26;
    const int ring = 21 * w + 6;

    auto square = MakePathObject({outer}, w, h);
    std::vector<BYTE> mask = OuterMask(*square);
    ASSERT_TRUE(square->BuildPathMask(mask.data()));
    EXPECT_EQ(255, mask[centre]);
    EXPECT_EQ(0, mask[0]);
    EXPECT_NEAR(48.0 * 38, Measure(mask).area, 48.0 * 38 * 0.03);

    // Two figures of one path: the inner one stays a hole.
    auto frame = MakePathObject({outer, inner}, w, h);
    mask = OuterMask(*frame);
    ASSERT_TRUE(frame->BuildPathMask(mask.data()));
    EXPECT_EQ(0, mask[centre]);
    EXPECT_EQ(255, mask[ring]);

    // Combined parts: a union of the square, then the inner square subtracted.
    auto combined = std::make_unique<CDrawObject>();
    combined->Type = OBJ_POLYNOME;
    combined->CombineMode = 5;
    // The first number of each pair is 8 plus a combine mode, and the modes are the ones
    // CombinePartMask takes: 1 unites and 5 subtracts. Order matters, since the subtraction needs
    // the union to cut from.
    const std::pair<int, const std::vector<POINT>*> parts[] = {{8 + 1, &outer}, {8 + 5, &inner}};
    for (const auto& part : parts) {
        // An extra item at the part's first point carries the mode ahead of the figure itself. The
        // five points then get the types 6, 2, 2, 2, 3: a move, three lines and a last item that
        // ends the figure.
        combined->Path.AddItem(part.second->front().x, part.second->front().y, part.first);
        for (size_t i = 0; i < part.second->size(); ++i)
            combined->Path.AddItem((*part.second)[i].x, (*part.second)[i].y,
                                   i == 0 ? 6 : (i + 1 == part.second->size() ? 3 : 2));
    }
    combined->Box.SetOuter(0, 0, w, h, 2);
    mask = OuterMask(*combined);
    ASSERT_TRUE(combined->BuildCombinedMask(mask.data()));
    EXPECT_EQ(0, mask[centre]);
    EXPECT_EQ(255, mask[ring]);
    EXPECT_EQ(0, mask[0]);

    // No outer area: no mask.
    auto empty = MakePathObject({outer}, 4, 4);
    // The object is made with a usable size and its box is emptied afterwards, so the builder
    // meets a valid path with no pixels to cover.
    empty->Box.SetOuter(0, 0, 0, 0, 0);
    BYTE none = 255;
    EXPECT_FALSE(empty->BuildPathMask(&none));
}

// Peak signal to noise ratio of b against a in dB (1000 when equal).
double Psnr(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    double squares = 0;
    for (size_t i = 0; i < a.size(); ++i)
        squares += (a[i] - b[i]) * (a[i] - b[i]);
    // Equal masks would divide by zero below. For scale, a single byte off by 1 among 100 gives
    // about 68 dB. The figure appears only in failure messages; the tests judge by the number of
    // differing bytes.
    if (squares == 0)
        return 1000;
    return 10 * std::log10(255.0 * 255.0 * a.size() / squares);
}

// Items of a closed path in 0..1000 round a centre: `count` points at radii
// taken in turn from `radii` (a star for two radii), once round or `turns` times.
std::vector<POINT> RoundFigure(int count, std::vector<double> radii, int turns = 1)
{
    std::vector<POINT> figure;
    // The loop runs to count inclusive so that the last point returns to the starting angle. It
    // meets the first point only if count is a multiple of the number of radii: 7 points on radii
    // 450 and 300 start at (500, 50) but end at (500, 200).
    for (int i = 0; i <= count; ++i) {
        const double a = 2 * 3.14159265358979 * turns * i / count;
        const double r = radii[static_cast<size_t>(i) % radii.size()];
        figure.push_back({500 + static_cast<LONG>(r * std::sin(a)), 500 - static_cast<LONG>(r * std::cos(a))});
    }
    return figure;
}

// A circle of four cubics in path items: a move, then control, control, end.
std::unique_ptr<CDrawObject> MakeCurvedPath(int width, int height)
{
    auto object = std::make_unique<CDrawObject>();
    object->Type = OBJ_POLYNOME;
    // Control points lie 276.15 units from the end points, the usual distance for a cubic to
    // follow a quarter circle of radius 500 closely.
    const double k = 0.5523 * 500;
    const double points[][2] = {{500, 0},        {500 + k, 0}, {1000, 500 - k}, {1000, 500},  {1000, 500 + k},
                                {500 + k, 1000}, {500, 1000},  {500 - k, 1000}, {0, 500 + k}, {0, 500},
                                {0, 500 - k},    {500 - k, 0}, {500, 0}};
    // The 13 points are one move and four groups of three. Index 0 gets type 6, indices 3, 6, 9
    // and 12 end a cubic with type 5, and the rest are control points of type 4.
    for (size_t i = 0; i < std::size(points); ++i)
        object->Path.AddItem(points[i][0], points[i][1], i == 0 ? 6 : (i % 3 == 0 ? 5 : 4));
    object->Box.SetOuter(0, 0, width, height, object->GetOutlineMargin());
    return object;
}

// BuildSurfaceMask is the reference here, and the builders that count samples must reproduce it
// exactly across curves, holes, self-crossings, warps and partly revealed paths. A change to the
// rounding or the fill rule on one side alone makes this fail.
TEST_F(ShapeMask, CountedMasksMatchTheSurfaceMasks)
{
    const std::vector<POINT> outer = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    const std::vector<POINT> inner = {{250, 250}, {750, 250}, {750, 750}, {250, 750}, {250, 250}};
    // The two sines move the radius between 361 and 499, so the figure stays inside the 0 to 1000
    // path units while its edge changes direction often.
    std::vector<POINT> wobbly;
    for (int i = 0; i <= 600; ++i) {
        const double a = 2 * 3.14159265358979 * i / 600;
        const double r = 430 + 60 * std::sin(7 * a) + 9 * std::sin(91 * a);
        wobbly.push_back({500 + static_cast<LONG>(r * std::cos(a)), 500 + static_cast<LONG>(r * std::sin(a))});
    }
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CDrawObject>()> make;
        int builder;
        int factor;
    } cases[] = {
        {"outline star",
         [] {
             auto o = MakeShape(false, 360, 340);
             o->Outline.MakeStar(5, 2);
             return o;
         },
         CDrawObject::MaskOutline, 3},
        {"outline ellipse", [] { return MakeShape(true, 410, 290); }, CDrawObject::MaskOutline, 3},
        {"outline rectangle", [] { return MakeShape(false, 333, 217); }, CDrawObject::MaskOutline, 3},
        {"outline ellipse, fine", [] { return MakeShape(true, 73, 51, 6); }, CDrawObject::MaskOutline, 6},
        {"path star",
         [] {
             return MakePathObject({RoundFigure(10, {480, 190})}, 350, 330);
         },
         CDrawObject::MaskPath, 5},
        {"path circle of cubics", [] { return MakeCurvedPath(340, 310); }, CDrawObject::MaskPath, 5},
        {"closed freehand", [&] { return MakePathObject({wobbly}, 320, 380); }, CDrawObject::MaskPath, 5},
        {"pentagram, even-odd", [] { return MakePathObject({RoundFigure(5, {480}, 2)}, 260, 250); },
         CDrawObject::MaskPath, 8},
        {"pentagram, winding",
         [] {
             auto o = MakePathObject({RoundFigure(5, {480}, 2)}, 260, 250);
             // With winding filling the middle that is circled twice is covered, so this case and
             // the one before it differ only in the fill rule.
             o->CombineMode = 1;
             return o;
         },
         CDrawObject::MaskPath, 8},
        {"frame with a hole",
         [&] {
             return MakePathObject({outer, inner}, 230, 190);
         },
         CDrawObject::MaskPath, 8},
        {"frame, winding",
         [&] {
             auto o = MakePathObject({outer, inner}, 230, 190);
             // Both squares run in the same direction, so under the winding rule the inner one
             // adds to the outer and no longer makes a hole.
             o->CombineMode = 1;
             return o;
         },
         CDrawObject::MaskPath, 8},
        {"small star",
         [] {
             return MakePathObject({RoundFigure(14, {480, 230})}, 47, 61);
         },
         CDrawObject::MaskPath, 10},
        {"inset and warped",
         [] {
             auto o = MakeCurvedPath(180, 150);
             o->NPRBlurTexture = 40;
             o->NPR_Fill_on = 1;
             o->Path.SkewEnvelope(30, -20, -10, 15, 180, 150);
             return o;
         },
         CDrawObject::MaskPath, 10},
        {"half revealed",
         [&] {
             auto o = MakePathObject({outer, inner, RoundFigure(6, {200})}, 200, 200);
             o->PathProgress = 500;
             return o;
         },
         CDrawObject::MaskPath, 10},
        {"scaled render",
         [] {
             auto o = MakeShape(true, 150, 120);
             o->RenderScale = 2;
             o->Box.SetOuter(0, 0, 150, 120, o->GetOutlineMargin());
             return o;
         },
         CDrawObject::MaskOutline, 3},
    };
    for (const Case& c : cases) {
        auto object = c.make();
        // Pinning the factor keeps each case on the sampling level it was chosen for; if the size
        // limits move, the case fails here instead of quietly testing something else.
        ASSERT_EQ(c.factor, object->GetMaskFactor(c.builder)) << c.name;
        std::vector<BYTE> surface = OuterMask(*object);
        std::vector<BYTE> counted = OuterMask(*object);
        // The two buffers start from different values, 255 and 7, so a pixel that neither builder
        // writes still shows up as a difference.
        std::fill(counted.begin(), counted.end(), BYTE{7});
        ASSERT_TRUE(object->BuildSurfaceMask(surface.data(), c.builder)) << c.name;
        ASSERT_TRUE(c.builder == CDrawObject::MaskOutline ? object->BuildOutlineMask(counted.data())
                                                          : object->BuildPathMask(counted.data()))
            << c.name;
        size_t differ = 0;
        for (size_t i = 0; i < surface.size(); ++i)
            differ += surface[i] != counted[i] ? 1 : 0;
        const double area = Measure(surface).area;
        // Two empty masks would match as well, so the shape has to cover more than a twentieth of
        // the mask, for example over 2000 pixels of a 200 x 200 one.
        EXPECT_GT(area, surface.size() / 20.0) << c.name;
        // The same samples counted: not one byte differs.
        EXPECT_EQ(0u, differ) << c.name << ": " << Psnr(surface, counted) << " dB";
    }
}

// A pencil line as the pencil makes it: `count` mouse points wandering
// across the box, with a sharp turn every `turnEvery` points, its box
// `width` x `height`.
std::unique_ptr<CDrawObject> MakePencilLine(int width, int height, int lineSize, int count, int turnEvery)
{
    std::vector<std::unique_ptr<CBezierItem>> points;
    double x = 0, y = 300, heading = 0.3;
    for (int i = 0; i < count; ++i) {
        points.push_back(std::make_unique<CBezierItem>(x, y));
        // Most points swing the heading by at most 0.35 radians, but the last of each group of
        // turnEvery turns it by 2.4, about 137 degrees. With turnEvery = 40 that happens at points
        // 39, 79 and so on, giving sharp joins for the pen.
        heading += (i % turnEvery == turnEvery - 1) ? 2.4 : 0.35 * std::sin(i * 0.7);
        // The extra 4 makes the line drift to the right: a step in x ranges from -5 to 13, so the
        // line wanders but still crosses the box.
        x += 9 * std::cos(heading) + 4;
        y += 9 * std::sin(heading);
    }
    // The list is given bare pointers to items that the vector owns, so the vector has to live
    // until SetFromFreehand has read them.
    CBezierItemList list;
    for (const auto& p : points)
        list.AddTail(p.get());
    auto object = std::make_unique<CDrawObject>();
    object->Type = OBJ_BEZIER;
    object->Outline.SetFromFreehand(&list, 0);
    object->OpenLineSize = lineSize;
    object->Box.SetOuter(0, 0, width, height, object->GetOutlineMargin());
    return object;
}

// An open (stroke-only) path object of figures in 0..1000.
std::unique_ptr<CDrawObject> MakeStrokePath(const std::vector<std::vector<POINT>>& figures, int width, int height,
                                            int lineSize)
{
    auto object = MakePathObject(figures, width, height);
    object->Path.SetStrokeOnly();
    object->OpenLineSize = lineSize;
    // MakePathObject has already set a box, but for a filled path. The margin is asked for again
    // once the path is stroke-only and has its final line size.
    object->Box.SetOuter(0, 0, width, height, object->GetOutlineMargin());
    return object;
}

// Open lines and outlines of every width (a third of a pixel to 20 px) and
// size, counted from the samples their pen covers: byte for byte the masks
// their pen draws on the supersampled surface.
TEST_F(ShapeMask, StrokedMasksMatchTheSurfaceMasks)
{
    // The 25 points alternate between y = 0 and y = 1000, about 42 units apart in x, which gives
    // steep strokes with a sharp join at each end.
    std::vector<POINT> zigzag;
    for (int i = 0; i <= 24; ++i)
        zigzag.push_back({i * 1000 / 24, i % 2 == 0 ? 0 : 1000});
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<CDrawObject>()> make;
        int builder;
        int factor;
        int pen; // in samples
    } cases[] = {
        {"pencil 1,150 px, default width", [] { return MakePencilLine(1150, 640, 6, 300, 40); },
         CDrawObject::MaskOutline, 3, 6},
        {"pencil 1,150 x 1,150 px, 20 px", [] { return MakePencilLine(1150, 1150, 60, 300, 25); },
         CDrawObject::MaskOutline, 3, 60},
        {"pencil 800 px, 20 px", [] { return MakePencilLine(800, 500, 60, 200, 30); }, CDrawObject::MaskOutline, 3, 60},
        {"pencil 600 px, 1 px", [] { return MakePencilLine(600, 420, 3, 150, 20); }, CDrawObject::MaskOutline, 3, 3},
        {"pencil 300 px, a third of a pixel", [] { return MakePencilLine(300, 240, 1, 80, 12); },
         CDrawObject::MaskOutline, 3, 1},
        {"path 1,600 px, unsampled, thinnest", [&] { return MakeStrokePath({zigzag}, 1600, 400, 2); },
         CDrawObject::MaskPath, 1, 0},
        {"pencil 1,300 x 1,300 px, twice", [] { return MakePencilLine(1300, 1300, 5, 300, 50); },
         CDrawObject::MaskOutline, 2, 3},
        {"pencil, hard edge",
         [] {
             auto o = MakePencilLine(500, 300, 9, 120, 30);
             o->AntiAlias = 1;
             return o;
         },
         CDrawObject::MaskOutline, 1, 3},
        {"pencil, extreme",
         [] {
             auto o = MakePencilLine(260, 180, 30, 60, 15);
             o->AntiAlias = 6;
             return o;
         },
         CDrawObject::MaskOutline, 6, 60},
        {"pencil at scale 2",
         [] {
             auto o = MakePencilLine(240, 160, 12, 60, 15);
             o->RenderScale = 2;
             o->Box.SetOuter(0, 0, 240, 160, o->GetOutlineMargin());
             return o;
         },
         CDrawObject::MaskOutline, 3, 24},
        {"open curve, 7 px",
         [] {
             auto o = MakeCurvedPath(500, 380);
             o->Path.SetStrokeOnly();
             o->OpenLineSize = 21;
             o->Box.SetOuter(0, 0, 500, 380, o->GetOutlineMargin());
             return o;
         },
         CDrawObject::MaskPath, 5, 35},
        {"zigzag, 5 px", [&] { return MakeStrokePath({zigzag}, 900, 300, 15); }, CDrawObject::MaskPath, 5, 25},
        {"outline of a star, 2 px",
         [] {
             return MakeStrokePath({RoundFigure(10, {480, 190})}, 420, 400, 6);
         },
         CDrawObject::MaskPath, 5, 10},
        {"frame's outlines, 20 px, half drawn",
         [] {
             auto o = MakeStrokePath({{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}},
                                      {{250, 250}, {750, 250}, {750, 750}, {250, 750}, {250, 250}}},
                                     700, 600, 60);
             o->PathProgress = 700;
             return o;
         },
         CDrawObject::MaskPath, 5, 100},
        {"warped, inset",
         [] {
             auto o = MakeStrokePath({RoundFigure(7, {450, 300}, 3)}, 300, 260, 12);
             o->NPRBlurTexture = 40;
             o->NPR_Fill_on = 1;
             o->Path.SkewEnvelope(30, -20, -10, 15, 300, 260);
             return o;
         },
         CDrawObject::MaskPath, 8, 32},
    };
    for (const Case& c : cases) {
        auto object = c.make();
        ASSERT_EQ(c.factor, object->GetMaskFactor(c.builder)) << c.name;
        // OpenLineSize counts thirds of a pixel, so 60 is 20 px, or 60 samples at factor 3 and 100
        // at factor 5. The division truncates: size 5 at factor 2 gives 3, and size 2 at factor 1
        // gives 0, the thinnest pen.
        ASSERT_EQ(c.pen, object->OpenLineSize * object->RenderScale * c.factor / 3) << c.name;
        std::vector<BYTE> surface = OuterMask(*object);
        std::vector<BYTE> counted = OuterMask(*object);
        std::fill(counted.begin(), counted.end(), BYTE{7});
        ASSERT_TRUE(object->BuildSurfaceMask(surface.data(), c.builder)) << c.name;
        // The counter is read after the reference mask is built, so bitmaps made for that one are
        // left out. If it moves during the next call, the builder fell back to drawing on a
        // surface.
        const long long bitmaps = CMaskSurface::BitmapsMade();
        ASSERT_TRUE(c.builder == CDrawObject::MaskOutline ? object->BuildOutlineMask(counted.data())
                                                          : object->BuildPathMask(counted.data()))
            << c.name;
        EXPECT_EQ(bitmaps, CMaskSurface::BitmapsMade()) << c.name << ": drawn on a surface";
        size_t differ = 0;
        for (size_t i = 0; i < surface.size(); ++i)
            differ += surface[i] != counted[i] ? 1 : 0;
        // Thin lines cover little of their box, so the guard against two empty masks is a fixed
        // 100 pixels here, not a share of the mask.
        EXPECT_GT(Measure(surface).area, 100) << c.name;
        EXPECT_EQ(0u, differ) << c.name << ": " << Psnr(surface, counted) << " dB";
    }
}

// A star of 19,000 points drawn as straight cubics, as Import SVG to Paths
// makes one, 600 pixels wide: Wine's GDI flattens it into some 400,000
// points, past what a counted mask holds (and takes minutes to fill them on
// a surface), so the mask flattens its curves itself. It covers the star's
// area (within 2 %: its spikes are a sample or two wide), in well under a
// second.
TEST_F(ShapeMask, ACountedMaskOfAHugePathKeepsToTheStar)
{
    auto object = std::make_unique<CDrawObject>();
    object->Type = OBJ_POLYNOME;
    constexpr int kPoints = 19000;
    constexpr double kPi = 3.14159265358979;
    auto at = [](int i, double& x, double& y) {
        const double a = 2 * kPi * i / kPoints;
        const double r = i % 2 == 0 ? 490 : 200;
        x = 500 + r * std::sin(a);
        y = 500 - r * std::cos(a);
    };
    double x = 0, y = 0;
    at(0, x, y);
    object->Path.AddItem(x, y, 6);
    for (int i = 0; i < kPoints; ++i) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        at(i, ax, ay);
        at(i + 1, bx, by);
        // Control points at one and two thirds of the edge keep each cubic straight, so the star's
        // exact area is still known. With the opening move this makes 57,001 path items.
        for (int k = 1; k <= 3; ++k)
            object->Path.AddItem(ax + (bx - ax) * k / 3, ay + (by - ay) * k / 3, 4);
    }
    object->Box.SetOuter(0, 0, 600, 600, object->GetOutlineMargin());
    ASSERT_EQ(5, object->GetMaskFactor(CDrawObject::MaskPath));

    std::vector<BYTE> counted = OuterMask(*object);
    // Timing and memory growth are measured from here, after the path and the mask buffer exist,
    // so the bounds of 2 seconds and 48 MiB apply to the build alone.
    const ReaderBound bound;
    ASSERT_TRUE(object->BuildPathMask(counted.data()));
    EXPECT_LT(bound.Seconds(), 2.0);
    EXPECT_LT(bound.PeakGrowth(), 48u << 20);
    // The star's area in path units, 1,000 of them across the inner box.
    const double triangle = 0.5 * 490 * 200 * std::sin(2 * kPi / kPoints);
    const double scale = object->Box.m_widthInt / 1000.0;
    const double area = kPoints * triangle * scale * scale;
    EXPECT_NEAR(area, Measure(counted).area, area * 0.02);
}

// The same star's outline stroked 20 px wide (a pen of 100 samples at a
// point every few samples): within the bounds the filled one keeps, and
// covering a band along the whole outline.
TEST_F(ShapeMask, ACountedStrokeOfAHugePathKeepsToItsBounds)
{
    auto object = std::make_unique<CDrawObject>();
    object->Type = OBJ_POLYNOME;
    object->Path.SetStrokeOnly();
    object->OpenLineSize = 60;
    constexpr int kPoints = 19000;
    constexpr double kPi = 3.14159265358979;
    auto at = [](int i, double& x, double& y) {
        const double a = 2 * kPi * i / kPoints;
        const double r = i % 2 == 0 ? 490 : 200;
        x = 500 + r * std::sin(a);
        y = 500 - r * std::cos(a);
    };
    double x = 0, y = 0;
    at(0, x, y);
    object->Path.AddItem(x, y, 6);
    for (int i = 0; i < kPoints; ++i) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        at(i, ax, ay);
        at(i + 1, bx, by);
        for (int k = 1; k <= 3; ++k)
            object->Path.AddItem(ax + (bx - ax) * k / 3, ay + (by - ay) * k / 3, 4);
    }
    object->Box.SetOuter(0, 0, 600, 600, object->GetOutlineMargin());
    ASSERT_EQ(5, object->GetMaskFactor(CDrawObject::MaskPath));

    std::vector<BYTE> counted = OuterMask(*object);
    // No reference mask is drawn for this path, so the counter only has to stay where it is now to
    // show that the stroke was counted and not drawn.
    const long long bitmaps = CMaskSurface::BitmapsMade();
    const ReaderBound bound;
    ASSERT_TRUE(object->BuildPathMask(counted.data()));
    EXPECT_LT(bound.Seconds(), 2.0);
    EXPECT_LT(bound.PeakGrowth(), 48u << 20);
    EXPECT_EQ(bitmaps, CMaskSurface::BitmapsMade());
    // The ring between the inner and outer points is covered through, the
    // middle and the corners are not.
    const int w = object->Box.m_widthInt + object->Box.m_border2;
    EXPECT_EQ(0, counted[static_cast<size_t>(w / 2) * w + w / 2]);
    EXPECT_EQ(0, counted[0]);
    // The inner box is taken as w - 24 = 576 pixels wide, so the probe lies 201 pixels right of
    // the centre. That is a radius of about 350 path units, between the star's 200 and 490, where
    // the wide strokes overlap into a solid band.
    EXPECT_EQ(255, counted[static_cast<size_t>(w / 2) * w + w / 2 + static_cast<int>(0.35 * (w - 24))]);
}

// The object is a rectangle, yet the ball mask ignores its outline. Insetting the 80 x 60 box by
// 11 leaves half axes of 29 and 19, so on the middle row column 5 is outside and column 15 is
// inside.
TEST_F(ShapeMask, BallMaskIsAnEllipseInsetByEleven)
{
    auto object = MakeShape(false, 80, 60);
    object->BevelType = BEVEL_3DBALL;
    std::vector<BYTE> mask = OuterMask(*object);
    ASSERT_TRUE(object->BuildBallMask(mask.data()));
    EXPECT_EQ(255, mask[30 * 80 + 40]);
    EXPECT_EQ(0, mask[30 * 80 + 5]);
    EXPECT_EQ(255, mask[30 * 80 + 15]);
    EXPECT_NEAR(3.14159265 * 29 * 19, Measure(mask).area, 3.14159265 * 29 * 19 * 0.05);
}

TEST_F(ShapeMask, DownsampleAveragesBlocksAndTurnsRows)
{
    CDrawObject twoByOne;
    twoByOne.Box.SetOuter(0, 0, 2, 1, 0);
    // 4 x 2 pixels, bottom row stored first; only the first byte counts.
    const BYTE blue[2][4] = {{0, 100, 200, 40}, {255, 55, 0, 0}};
    // The bytes that are not set below keep the value 9; if the averaging read them too, the
    // results would move away from 410 / 4 = 102 and 240 / 4 = 60.
    std::vector<BYTE> source(4 * 2 * 4, 9);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 4; ++x)
            source[(row * 4 + x) * 4] = blue[row][x];
    BYTE out[2] = {};
    twoByOne.DownsampleMask(out, source.data(), 2);
    EXPECT_EQ((0 + 100 + 255 + 55) / 4, out[0]);
    EXPECT_EQ((200 + 40 + 0 + 0) / 4, out[1]);

    CDrawObject oneByTwo;
    oneByTwo.Box.SetOuter(0, 0, 1, 2, 0);
    std::vector<BYTE> tall(3 * 6 * 4, 0);
    for (int row = 3; row < 6; ++row) // the top three stored rows
        for (int x = 0; x < 3; ++x)
            tall[(row * 3 + x) * 4] = 90;
    // Raising one of the nine samples by 9 lifts the sum from 810 to 819 and the average from 90
    // to exactly 91, so a sample that is skipped or counted twice shows.
    tall[(5 * 3 + 1) * 4] = 99;
    BYTE column[2] = {};
    oneByTwo.DownsampleMask(column, tall.data(), 3);
    EXPECT_EQ(91, column[0]);
    EXPECT_EQ(0, column[1]);
}

TEST_F(ShapeMask, CombinePartMaskRules)
{
    // A value of 128 still counts as outside: subtracting a part of 128 in mode 5 leaves 200
    // alone, while a part of 200 clears it. Pixels that a rule does not change keep their old
    // value instead of being rounded to 0 or 255, and mode 9 matches no rule, so 77 stays.
    struct Case
    {
        int acc, part, mode, expected;
    } cases[] = {
        {0, 200, 1, 255}, {100, 0, 1, 100},  {0, 200, 3, 255},   {200, 200, 0, 0},   {128, 200, 0, 128},
        {128, 0, 2, 128}, {50, 200, 2, 255}, {50, 0, 0, 50},     {200, 200, 4, 255}, {200, 0, 4, 0},
        {100, 200, 4, 0}, {200, 200, 5, 0},  {200, 128, 5, 200}, {50, 200, 5, 50},   {77, 200, 9, 77},
    };
    for (const Case& c : cases) {
        CDIBSection acc, part;
        acc.Create(1, 1);
        part.Create(1, 1);
        acc.GetBits()[0] = static_cast<BYTE>(c.acc);
        acc.GetBits()[3] = 17;
        part.GetBits()[0] = static_cast<BYTE>(c.part);
        CDrawObject::CombinePartMask(&acc, &part, c.mode);
        // Only the first byte of each pixel was given a value, yet all three colour bytes must
        // hold the result. The fourth byte was set to 17 to show that it is left alone.
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(c.expected, acc.GetBits()[channel]) << c.acc << " " << c.part << " mode " << c.mode;
        EXPECT_EQ(17, acc.GetBits()[3]);
    }
}

TEST_F(ShapeMask, SoftBallProfile)
{
    CDrawObject object;
    const int w = 60, h = 40;
    // The plane is filled with 77 beforehand, so the zeros expected outside the ball prove that
    // the background is written too.
    std::vector<BYTE> plane(w * h, 77);
    object.MakeBallMask(plane.data(), w, h);
    EXPECT_GT(plane[20 * w + 30], 240);
    EXPECT_EQ(0, plane[0]);
    EXPECT_EQ(0, plane[20 * w + 5]);
    // The profile must be even on both sides of column 30, within 2 levels, and must fall off
    // towards the rim: column 49 is darker than column 40.
    EXPECT_NEAR(plane[20 * w + 30 + 10], plane[20 * w + 30 - 10], 2);
    EXPECT_LT(plane[20 * w + 30 + 19], plane[20 * w + 30 + 10]);
}

TEST_F(ShapeMask, FeatherBlendsTheBlurredMask)
{
    const int w = 40, h = 10;
    std::vector<BYTE> step(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            step[y * w + x] = x < 20 ? 255 : 0;
    CDrawObject object;
    object.BevelWidth = 9;
    struct Case
    {
        int intensity;
        bool changed;
    } cases[] = {{0, false}, {100, true}, {50, true}};
    for (const Case& c : cases) {
        object.BevelIntensity = c.intensity;
        // Each case starts from a fresh copy of the step, so blurring does not build up from one
        // intensity to the next. Intensity 0 has to return the mask unchanged.
        std::vector<BYTE> mask = step;
        object.FeatherMask(mask.data(), w, h);
        EXPECT_EQ(c.changed, mask != step) << c.intensity;
        if (c.changed) {
            // Columns 19 and 20 are the two sides of the step. Blurring must both spread coverage
            // into the empty side and take some away from the full side.
            EXPECT_GT(mask[5 * w + 20], 0) << c.intensity;
            EXPECT_LT(mask[5 * w + 19], 255) << c.intensity;
        }
    }
}

TEST_F(ShapeMask, LiquifyMapLifecycle)
{
    auto object = MakeShape(false, 60, 40);
    object->CreateLiquifyMap();
    ASSERT_TRUE(object->HasLiquifyMap());
    // The border takes a fifth of the inner width: 2 + 56 / 5.
    EXPECT_EQ(13, object->Box.m_border);
    EXPECT_EQ(56, object->Box.m_widthInt);
    // The map covers the outer box with its widened border: 56 + 2 * 13 = 82 across and 36 + 2 *
    // 13 = 62 down.
    EXPECT_EQ(82, object->LiquifyWidth);
    EXPECT_EQ(62, object->LiquifyHeight);
    EXPECT_EQ(0.0f, object->LiquifyMap[100].dx);
    EXPECT_EQ(1, object->Rendered);
    LiquifyEntry* first = object->LiquifyMap;
    // A second call must keep the existing map; a new allocation here would throw away
    // displacements already painted into it.
    object->CreateLiquifyMap();
    EXPECT_EQ(first, object->LiquifyMap);

    object->RemoveLiquifyMap();
    EXPECT_FALSE(object->HasLiquifyMap());
    EXPECT_EQ(0, object->LiquifyWidth);
    EXPECT_EQ(2, object->Box.m_border);
    // Rendered is cleared by hand so that the next call, which finds no map to remove, can be seen
    // to leave the flag alone.
    object->Rendered = 0;
    object->RemoveLiquifyMap();
    EXPECT_EQ(0, object->Rendered);
}

TEST_F(ShapeMask, ResampledLiquifyMapScalesTheDisplacements)
{
    CDrawObject object;
    object.LiquifyMap = new LiquifyEntry[4];
    // With four equal entries, interpolating between them changes nothing, so only the scaling
    // shows. Going from 2 x 2 to 4 x 6 doubles dx to 2 and triples dy to -6, which keeps
    // displacements in proportion to the new size.
    for (int i = 0; i < 4; ++i)
        object.LiquifyMap[i] = {1.0f, -2.0f};
    object.LiquifyWidth = 2;
    object.LiquifyHeight = 2;
    std::vector<LiquifyEntry> resampled(4 * 6);
    object.ResampleLiquifyMap(resampled.data(), 4, 6);
    for (const LiquifyEntry& e : resampled) {
        EXPECT_NEAR(2.0, e.dx, 1e-4);
        EXPECT_NEAR(-6.0, e.dy, 1e-4);
    }
}

} // namespace
