/*
 * Checks the conversions that turn an object into a path object. The bitmap tests begin with one
 * synthetic picture whose square sits at known canvas coordinates, so the traced box and the
 * rendered alpha can be compared with plain numbers. Each test runs a conversion on the object in
 * place and then reads its type, box, path and work picture. Positions of traced shapes are
 * compared with a tolerance of a pixel or two, because tracing does not land on exact pixel edges.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

// Tracing runs the real tracing plug-in, copied beside the test program.

namespace {

// Alpha of the work picture at a canvas point.
int AlphaAtCanvas(const CDrawObject& o, int x, int y)
{
    // The work picture covers the outer rectangle, border included, so its column 0 and row 0 lie
    // at the rectangle's top-left corner.
    const CRect outer = o.GetOuterRect();
    const CDIBSection& p = o.WorkImage;
    const int column = x - outer.left;
    const int row = y - outer.top;
    // Alpha is 0..255, so -1 makes a point beside the picture fail an expectation of 0 as well as
    // one of 255.
    if (column < 0 || row < 0 || column >= p.m_nWidth || row >= p.m_nHeight)
        return -1;
    // Rows are stored bottom row first, four bytes a pixel with alpha last. In a picture 40 high,
    // row 0 from the top is row 39 in memory.
    return p.GetBits()[(static_cast<size_t>(p.m_nHeight - 1 - row) * p.m_nWidth + column) * 4 + 3];
}

// A bitmap object at (100, 50) whose 60 x 40 picture is `outside` with a
// 20 x 20 square of `inside` at columns 20..39 and rows 10..29 (from the top).
std::unique_ptr<CDrawObject> MakeSquarePicture(DWORD inside, DWORD outside)
{
    auto o = std::make_unique<CDrawObject>();
    o->Image.Create(60, 40);
    auto* bits = reinterpret_cast<DWORD*>(o->Image.GetBits());
    // The buffer holds the bottom row first, so y = 10 from the top is written to buffer row 29.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            bits[(39 - y) * 60 + x] = x >= 20 && x < 40 && y >= 10 && y < 30 ? inside : outside;
    // Needs the finished picture, since the box takes its size from it: 60 x 40 at (100, 50).
    o->InitAsBitmap(CPoint(100, 50));
    o->KindName = L"Bitmap";
    // Any value but 1000 would do: the tests expect 1000 afterwards and so can see that the
    // tracing call set it.
    o->PathProgress = 400;
    return o;
}

} // namespace

TEST(Tracing, TransparencyTracesTheOpaqueShape)
{
    auto o = MakeSquarePicture(0xFFFF0000, 0x00000000);
    o->FillColor = RGB(1, 2, 3);
    // With -1 as the colour the object keeps the FillColor set before the call; the brightness
    // test passes a real colour, which replaces it.
    ASSERT_TRUE(o->VectorizeByTransparency(-1));
    EXPECT_EQ(OBJ_POLYNOME, o->Type);
    EXPECT_TRUE(o->Image.IsEmpty());
    EXPECT_EQ(L"Polynome", o->KindName);
    EXPECT_EQ(1000, o->PathProgress);
    EXPECT_EQ(RGB(1, 2, 3), o->FillColor);
    EXPECT_EQ(2, o->Box.m_border);
    EXPECT_GT(o->Path.GetCount(), 3);
    // The path lands where the square was on the canvas.
    EXPECT_NEAR(120, o->Box.m_left, 1.5);
    EXPECT_NEAR(60, o->Box.m_top, 1.5);
    // The square is 20 x 20, and m_width and m_height exclude the border of 2, so they stay near
    // 20.
    EXPECT_NEAR(20, o->Box.m_width, 2);
    EXPECT_NEAR(20, o->Box.m_height, 2);
    // (130, 70) is the middle of the square. (119, 58) lies just outside it but still within the
    // border, so the helper finds a pixel there and returns 0, not -1.
    EXPECT_EQ(255, AlphaAtCanvas(*o, 130, 70));
    EXPECT_EQ(0, AlphaAtCanvas(*o, 119, 58));
}

TEST(Tracing, NothingToTraceKeepsTheBitmap)
{
    // White with alpha 0 everywhere: the colour must not count when tracing by transparency.
    auto o = MakeSquarePicture(0x00FFFFFF, 0x00FFFFFF);
    EXPECT_FALSE(o->VectorizeByTransparency(-1));
    EXPECT_EQ(OBJ_BITMAPC, o->Type);
    EXPECT_FALSE(o->Image.IsEmpty());
    EXPECT_EQ(1000, o->PathProgress); // the only change

    // Opaque white everywhere gives the brightness tracing no dark pixel, so it too must fail and
    // leave the type alone.
    auto white = MakeSquarePicture(0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_FALSE(white->VectorizeByBrightness(-1, 1.0));
    EXPECT_EQ(OBJ_BITMAPC, white->Type);
}

TEST(Tracing, BrightnessTracesTheDarkShapeInTheGivenColour)
{
    // Both colours are opaque, so brightness is all that separates the square from its
    // surroundings.
    auto o = MakeSquarePicture(0xFF101010, 0xFFFFFFFF);
    ASSERT_TRUE(o->VectorizeByBrightness(RGB(0, 0, 255), 1.0));
    EXPECT_EQ(OBJ_POLYNOME, o->Type);
    EXPECT_EQ(RGB(0, 0, 255), o->FillColor);
    EXPECT_NEAR(120, o->Box.m_left, 1.5);
    EXPECT_NEAR(20, o->Box.m_width, 2);
    EXPECT_EQ(255, AlphaAtCanvas(*o, 130, 70));
}

TEST(Tracing, ConvertToPolynomeByKind)
{
    // The two numbers are the type and subtype expected after the conversion. The label names the
    // failing case and also picks out the "path" case below.
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CDrawObject>()> make;
        int type;
        int subType;
    } cases[] = {
        {"outline", [] { return MakeShape(true, 40, 30); }, OBJ_POLYNOME, 0},
        {"path",
         [] {
             return MakePathObject({{{0, 0}, {1000, 0}, {0, 1000}}}, 40, 30);
         },
         OBJ_POLYNOME, 0},
        {"text",
         [] {
             // Text is a path object with a subtype and a string; converting it must clear both
             // and keep the type.
             auto o = MakePathObject({{{0, 0}, {1000, 0}, {0, 1000}}}, 40, 30);
             o->SubType = OBJ_POLYNOME_TEXT;
             o->Text = L"A";
             return o;
         },
         OBJ_POLYNOME, 0},
        {"bitmap", [] { return MakeSquarePicture(0xFF00FF00, 0); }, OBJ_POLYNOME, 0},
        {"lens",
         [] {
             // A lens made this way has type 0 and no shape to convert, so the call must leave it
             // at 0.
             auto o = std::make_unique<CDrawObject>();
             o->DropType = EFF_MAGNIF;
             return o;
         },
         0, 0},
    };
    for (const Case& c : cases) {
        auto o = c.make();
        // Counted before the conversion, because a plain path must come through with its points
        // untouched.
        const int points = o->Path.GetCount();
        o->ConvertToPolynome();
        EXPECT_EQ(c.type, o->Type) << c.what;
        EXPECT_EQ(c.subType, o->SubType) << c.what;
        EXPECT_TRUE(o->Text.IsEmpty()) << c.what;
        if (std::string(c.what) == "path") {
            EXPECT_EQ(points, o->Path.GetCount());
        }
    }
}

TEST(Tracing, CombinedPartsMergeIntoOneShape)
{
    CDrawObject frame;
    frame.MakeFrame(CRect(0, 0, 100, 100), CRect(30, 30, 70, 70));
    // MakeFrame leaves CombineMode at 0, so a mode has to be set before merging. The merge folds
    // the extra part into the main path and sets the mode back to 0.
    frame.CombineMode = 2;
    ASSERT_EQ(1, frame.Path.GetPartCount());
    ASSERT_TRUE(frame.MergeCombinedShape());
    EXPECT_EQ(0, frame.CombineMode);
    EXPECT_EQ(0, frame.Path.GetPartCount());
    EXPECT_NEAR(0, frame.Box.m_left, 1.5);
    EXPECT_NEAR(100, frame.Box.m_width, 2);
    // (15, 50) lies in the ring between 0 and 30, (50, 50) in the hole from 30 to 70, which has to
    // survive the merge.
    EXPECT_EQ(255, AlphaAtCanvas(frame, 15, 50));
    EXPECT_EQ(0, AlphaAtCanvas(frame, 50, 50));
}

TEST(Tracing, StyleSampleIsTheTextAB)
{
    ClearFontSettings();
    auto o = MakeShape(false, 200, 100);
    // Angle and starting size both differ from the sample's, so the expected 0 and 50 x 50 prove
    // that they were replaced.
    o->BitmapAngle = 30;
    o->MakeStyleSample();
    EXPECT_EQ(OBJ_POLYNOME, o->Type);
    EXPECT_EQ(OBJ_POLYNOME_TEXT, o->SubType);
    EXPECT_EQ(L"AB", o->Text);
    EXPECT_EQ(0, o->BitmapAngle);
    EXPECT_EQ(0, o->Font.lfHeight);
    EXPECT_EQ(0, o->Font.lfFaceName[0]);
    EXPECT_EQ(CRect(0, 0, 50, 50), o->GetOuterRect());
    EXPECT_GT(o->Path.GetCount(), 8);
    EXPECT_EQ(50, o->WorkImage.m_nWidth);
}

TEST(Tracing, DetachedTextKeepsItsEnvelopeWarp)
{
    // Path coordinates are thousandths of the box; the outer size 104 leaves 100 pixels inside the
    // border of 2.
    auto o = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}}, 104, 104);
    o->SubType = OBJ_POLYNOME_TEXT;
    o->Text = L"Warped";
    // The envelope's top edge 50 of 104 pixels to the right.
    o->Path.SkewEnvelope(50, 0, 0, 0, 104, 104);
    // Detaching writes the warp into the points themselves and then drops the envelope; dropping
    // it alone would snap the shape back to a plain rectangle.
    o->DetachText(FALSE);
    EXPECT_EQ(0, o->SubType);
    EXPECT_EQ(0, o->Path.m_hasEnvelope);
    EXPECT_EQ(1000, o->PathProgress);
    ASSERT_EQ(4, o->Path.GetCount());
    EXPECT_GT(o->Path.GetItem(0)->m_x, 250); // the top-left corner moved right
    // Item 3 is the bottom-left corner. The bottom edge was not shifted, so it stays at 0.
    EXPECT_NEAR(0, o->Path.GetItem(3)->m_x, 1);
}
