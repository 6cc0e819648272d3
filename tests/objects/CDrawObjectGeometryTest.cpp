/*
 * Checks how an object's box, its work picture and its stored looks follow sizing, moving,
 * rotating and panning, and what the hit test and the small query methods answer. Most tests build
 * an object with a helper, place it with Box.SetOuter, call one geometry method and then read the
 * box back. The box holds exact edges as doubles beside rounded whole pixels, and the border lies
 * outside the inner size, so expected values depend on which of these is read. Where a method also
 * renders, the size or the bytes of WorkImage are compared too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/support/KeyHeld.h"

namespace {

// Builds a single diagonal line that is stroked and not filled. The box is set again after
// SetStrokeOnly, with the margin the object reports in that state.
std::unique_ptr<CDrawObject> MakeOpenPath()
{
    auto path = MakePathObject({{{0, 0}, {1000, 1000}}}, 60, 60);
    path->Path.SetStrokeOnly();
    path->Box.SetOuter(0, 0, 60, 60, path->GetOutlineMargin());
    return path;
}

// Adds the border of both sides to the rounded inner size: an inner width of 68 with m_border2 = 4
// gives 72.
CSize OuterSize(const CDrawObject& o)
{
    return CSize(o.Box.m_widthInt + o.Box.m_border2, o.Box.m_heightInt + o.Box.m_border2);
}

} // namespace

TEST(ObjectGeometry, SetSizeKeepsTheMinimumAndTopLeft)
{
    auto open = MakeOpenPath();
    // An open path is held at 24 x 24 however small the request, and the work picture gets that
    // size as well.
    open->SetSize(0, 0);
    EXPECT_EQ(CSize(24, 24), OuterSize(*open));
    EXPECT_EQ(24, open->WorkImage.m_nWidth);

    auto bitmap = std::make_unique<CDrawObject>();
    bitmap->Type = OBJ_BITMAPC;
    bitmap->Box.SetOuter(5, 6, 10, 10, 0);
    bitmap->SetSize(1, 1);
    EXPECT_EQ(CSize(1, 1), OuterSize(*bitmap));
    // A zero in either direction leaves the whole size alone: the height of 5 is not taken
    // although it is valid by itself.
    bitmap->SetSize(0, 5);
    EXPECT_EQ(CSize(1, 1), OuterSize(*bitmap));
    EXPECT_EQ(5, bitmap->Box.m_leftInt);

    auto shape = MakeShape(false, 40, 30);
    shape->Box.SetOuter(100, 50, 40, 30, 2);
    // The height of 20 is accepted as it is, so the minimum of 24 seen for the open path does not
    // hold for this shape.
    shape->SetSize(80, 20);
    EXPECT_EQ(CSize(80, 20), OuterSize(*shape));
    EXPECT_EQ(CRect(100, 50, 180, 70), shape->GetOuterRect());
    EXPECT_EQ(1, shape->Rendered);
}

// Every load sizes an object to the size it has: that leaves its edges as
// they are, whatever lies between pixels. An edge a rounding step below a
// half (88.49999999999999) plus a whole size rounds the other way; the outer
// size is the one asked for all the same.
TEST(ObjectGeometry, SetSizeMovesOnlyTheFarEdgesByWholePixels)
{
    const double belowHalf = std::nextafter(88.5, 0.0);
    auto path = MakePathObject({{{0, 0}, {1000, 300}, {400, 1000}}}, 60, 60);
    path->Box.SetCorners(30.3, belowHalf, 97.9, 202.5, path->GetOutlineMargin());
    const C2DBox before = path->Box;
    // Repeating the call makes a rounding error add up, so that a drift too small to notice in one
    // load would still show in the exact comparisons below.
    for (int round = 0; round < 3; ++round)
        path->SetSize(OuterSize(*path).cx, OuterSize(*path).cy);
    EXPECT_EQ(before.m_left, path->Box.m_left);
    EXPECT_EQ(before.m_top, path->Box.m_top);
    EXPECT_EQ(before.m_right, path->Box.m_right);
    EXPECT_EQ(before.m_bottom, path->Box.m_bottom);
    // The edges 30.3 and 97.9 round to 30 and 98, which is 68 wide; 88.49999999999999 and 202.5
    // round to 88 and 203, which is 115 high. The border adds 4 to each, giving 72 x 119.
    EXPECT_EQ(CSize(72, 119), OuterSize(*path));

    path->SetSize(80, 150);
    EXPECT_EQ(CSize(80, 150), OuterSize(*path));
    EXPECT_EQ(before.m_left, path->Box.m_left);
    EXPECT_EQ(before.m_top, path->Box.m_top);
    // After a real change of size the whole-pixel far edges must still be what RoundEdge makes of
    // the exact ones, or the two forms of the box would disagree.
    EXPECT_EQ(path->Box.m_bottomInt, C2DBox::RoundEdge(path->Box.m_bottom));
    EXPECT_EQ(path->Box.m_rightInt, C2DBox::RoundEdge(path->Box.m_right));
    EXPECT_EQ(80, path->WorkImage.m_nWidth);
}

// Sizing renders in the pixels the object holds while they are room enough
// (fresh memory is slow to come by), with the bytes a fresh picture gets.
TEST(ObjectGeometry, SizingRendersInThePixelsHeldWithTheBytesOfAFreshPicture)
{
    const std::function<std::unique_ptr<CDrawObject>()> makers[] = {
        [] { return MakeOpenPath(); },
        [] { return MakeShape(true, 120, 90); },
        [] {
            // A liquify map sizes the border by the size it had before.
            auto styled = MakeStyledObject(true);
            styled->RemoveLiquifyMap();
            return styled;
        },
    };
    // The sizes shrink in width, then in height, then grow, and the last one repeats the size
    // already held.
    const CSize sizes[] = {{120, 90}, {100, 90}, {100, 70}, {130, 95}, {130, 95}};
    for (size_t kind = 0; kind < std::size(makers); ++kind) {
        auto sized = makers[kind]();
        sized->SetSize(140, 100);
        for (const CSize size : sizes) {
            const BYTE* held = sized->WorkImage.m_pBits;
            // Room is judged by the current picture, not by the largest one so far. After 100 x 70
            // (28000 bytes) the step to 130 x 95 (49400 bytes) has no room, so its pointer is not
            // checked; the repeat of 130 x 95 fits exactly and is.
            const bool room = static_cast<long long>(size.cx) * size.cy * 4 <=
                              static_cast<long long>(sized->WorkImage.m_nWidth) * sized->WorkImage.m_nHeight * 4;
            sized->SetSize(size.cx, size.cy);
            // The styled object's looks make pictures of their own.
            if (room && kind < 2) {
                EXPECT_EQ(held, sized->WorkImage.m_pBits) << kind << " " << size.cx;
            }
            auto fresh = makers[kind]();
            fresh->SetSize(size.cx, size.cy);
            // The sizes must match before memcmp runs, since the byte count comes from the fresh
            // picture alone; a failed ASSERT leaves the test and avoids reading past a smaller
            // buffer.
            ASSERT_EQ(fresh->WorkImage.m_nWidth, sized->WorkImage.m_nWidth);
            ASSERT_EQ(fresh->WorkImage.m_nHeight, sized->WorkImage.m_nHeight);
            const size_t bytes = static_cast<size_t>(fresh->WorkImage.m_nWidth) * fresh->WorkImage.m_nHeight * 4;
            EXPECT_EQ(0, std::memcmp(fresh->WorkImage.m_pBits, sized->WorkImage.m_pBits, bytes))
                << kind << " " << size.cx << " x " << size.cy;
        }
    }
}

TEST(ObjectGeometry, PendingRectIsAppliedOnce)
{
    auto shape = MakeShape(false, 40, 30);
    shape->SetPendingRect(10, 20, 50, 60);
    EXPECT_TRUE(shape->ApplyPendingRect());
    EXPECT_EQ(CRect(10, 20, 60, 80), shape->GetOuterRect());
    EXPECT_FALSE(shape->ApplyPendingRect());
    // A rectangle without width is refused, yet the pending flag is cleared all the same, so it is
    // not tried again later.
    shape->SetPendingRect(0, 0, 0, 10);
    EXPECT_FALSE(shape->ApplyPendingRect());
    EXPECT_EQ(0, shape->PendingRectSet);
}

TEST(ObjectGeometry, RotationAccumulatesAndTurnsTheBox)
{
    struct Case
    {
        // The sum is brought back into 0 to 359 over more than one turn: 30 - 90 = -60 becomes
        // 300, 30 + 720 = 750 becomes 30, and -450 needs two turns added to reach 270.
        int start, degrees, angle;
    } cases[] = {{30, -90, 300}, {30, 720, 30}, {350, 20, 10}, {0, -450, 270}};
    for (const Case& c : cases) {
        auto shape = MakeShape(false, 44, 24);
        shape->RotationAngle = c.start;
        shape->Rotate(c.degrees);
        EXPECT_EQ(c.angle, shape->RotationAngle) << c.start << " " << c.degrees;
    }
    auto shape = MakeShape(false, 44, 24); // inner 40 x 20 about (22, 12)
    shape->Rotate(90);
    EXPECT_NEAR(20, shape->Box.m_width, 0.5);
    EXPECT_NEAR(40, shape->Box.m_height, 0.5);
    EXPECT_NEAR(22, shape->Box.m_left + shape->Box.m_width / 2, 0.5);
    EXPECT_NEAR(12, shape->Box.m_top + shape->Box.m_height / 2, 0.5);
    EXPECT_EQ(shape->Box.m_widthInt + 4, shape->WorkImage.m_nWidth);

    auto unchanged = MakeShape(false, 44, 24);
    unchanged->Rotate(0);
    EXPECT_EQ(0, unchanged->RotationAngle);
}

TEST(ObjectGeometry, BitmapRotationTurnsTheImageBox)
{
    auto bitmap = std::make_unique<CDrawObject>();
    bitmap->Image.Create(40, 20);
    bitmap->Image.FillOpaque(RGB(0, 255, 0));
    bitmap->InitAsBitmap(POINT{0, 0});
    // A bitmap keeps its angle in BitmapAngle and leaves RotationAngle at 0. The 40 x 20 box turns
    // about its centre (20, 10), so the 20 x 40 result starts at 20 - 10 = 10 and 10 - 20 = -10.
    bitmap->Rotate(90);
    EXPECT_EQ(90, bitmap->BitmapAngle);
    EXPECT_EQ(0, bitmap->RotationAngle);
    EXPECT_NEAR(20, bitmap->Box.m_width, 0.01);
    EXPECT_NEAR(40, bitmap->Box.m_height, 0.01);
    EXPECT_NEAR(10, bitmap->Box.m_left, 0.01);
    EXPECT_NEAR(-10, bitmap->Box.m_top, 0.01);
    EXPECT_EQ(20, bitmap->WorkImage.m_nWidth);
}

TEST(ObjectGeometry, MovingTakesTheStoredLooksUnlessCtrlIsHeld)
{
    auto MakeButton = [] {
        auto shape = MakeShape(false, 40, 30);
        shape->ButtonState1 = 1;
        // release() gives up the unique_ptr's ownership, leaving the button with the raw pointer.
        shape->SubPicture1 = MakeShape(false, 40, 30).release();
        shape->SubPicture3 = MakeShape(false, 40, 30).release();
        return shape;
    };
    auto button = MakeButton();
    button->MoveTo(10, 5);
    EXPECT_EQ(CRect(10, 5, 50, 35), button->GetOuterRect());
    EXPECT_EQ(CRect(10, 5, 50, 35), button->SubPicture1->GetOuterRect());
    EXPECT_EQ(CRect(0, 0, 40, 30), button->SubPicture3->GetOuterRect()); // the shown look is the normal one

    auto held = MakeButton();
    {
        // The block ends the life of ctrl right after this one move, so the key does not affect
        // the anchor move below.
        KeyHeld ctrl(VK_CONTROL);
        held->MoveTo(10, 5);
    }
    EXPECT_EQ(CRect(10, 5, 50, 35), held->GetOuterRect());
    EXPECT_EQ(CRect(0, 0, 40, 30), held->SubPicture1->GetOuterRect());

    held->Anchor = CPoint(70, 80);
    // Ctrl is no longer held, but moving to the anchor still leaves the stored look where it was.
    held->MoveToAnchor();
    EXPECT_EQ(CPoint(70, 80), held->GetOuterRect().TopLeft());
    EXPECT_EQ(CRect(0, 0, 40, 30), held->SubPicture1->GetOuterRect());
}

TEST(ObjectGeometry, PanImageMovesTheLayerOffset)
{
    auto shape = MakeShape(false, 40, 20);
    shape->PanImage(10, 10);
    EXPECT_DOUBLE_EQ(0, shape->LayerOffsetX); // no image: nothing
    shape->Image.Create(4, 4);
    shape->LayerOffsetX = 0.5;
    // Offsets are fractions of the 40 x 20 size and add to what is there: 0.5 + 10 / 40 = 0.75,
    // and 0 - 5 / 20 = -0.25.
    shape->PanImage(10, -5);
    EXPECT_DOUBLE_EQ(30 / 40.0, shape->LayerOffsetX);
    EXPECT_DOUBLE_EQ(-5 / 20.0, shape->LayerOffsetY);
}

TEST(ObjectGeometry, HitTestSamplesThirteenPoints)
{
    auto shape = MakeShape(false, 40, 30, 1);
    shape->Box.SetOuter(10, 10, 40, 30, 2);
    shape->Render(0, nullptr, 0);
    struct Case
    {
        // The box covers columns 10 to 49 and rows 10 to 39. A point outside it counts as
        // transparent even when a sample would reach the picture: from (9, 25), four columns to
        // the right is picture column 3.
        int x, y, transparent;
    } cases[] = {{30, 25, 0}, {49, 25, 0}, {10, 39, 0}, {50, 25, 1}, {51, 25, 1}, {9, 25, 1}, {30, 41, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.transparent, shape->IsTransparentAt(POINT{c.x, c.y})) << c.x << "," << c.y;

    // Alpha only within 3 pixels of the point: no sample lands on it.
    shape->WorkImage.SetAlpha(0);
    BYTE* bits = shape->WorkImage.GetBits();
    const int w = shape->WorkImage.m_nWidth, h = shape->WorkImage.m_nHeight;
    // Rows are stored bottom up, so row 15 from the top is stored row 30 - 1 - 15 = 14; the + 3
    // selects the alpha byte.
    bits[(static_cast<size_t>(h - 1 - 15) * w + 22) * 4 + 3] = 255; // (22, 15) inside the picture
    EXPECT_EQ(1, shape->IsTransparentAt(POINT{10 + 20, 10 + 15}));
    EXPECT_EQ(0, shape->IsTransparentAt(POINT{10 + 18, 10 + 15})); // dx + 4 lands on it
}

TEST(ObjectGeometry, RectanglesOfTheCanvas)
{
    auto shape = MakeShape(false, 40, 30);
    shape->Box.SetOuter(10, 20, 40, 30, 2);
    EXPECT_EQ(CRect(12, 22, 48, 48), shape->GetInnerRect());
    EXPECT_EQ(CRect(12, 22, 48, 48), shape->GetFillRect());
    // The outer box (10, 20, 50, 50) grows by 3 pixels on each side, and by 6 once RenderScale is
    // 2.
    EXPECT_EQ(CRect(7, 17, 53, 53), shape->GetUpdateRect());
    EXPECT_EQ(CRect(7, 17, 53, 53), shape->GetHandlesRect()); // the unit rectangle's nodes span the outer box
    shape->RenderScale = 2;
    EXPECT_EQ(CRect(4, 14, 56, 56), shape->GetUpdateRect());

    auto open = MakeOpenPath();
    EXPECT_EQ(CRect(4, 4, 56, 56), open->GetFillRect());
}

TEST(ObjectGeometry, PathPartsAndPolyCount)
{
    // Two figures side by side: keeping the second moves the box to it.
    auto path = MakePathObject({{{0, 0}, {400, 0}, {400, 1000}}, {{600, 0}, {1000, 0}, {1000, 1000}}}, 104, 104);
    EXPECT_FALSE(path->SeparatePart(7));
    // Parts are counted from 1, and a number beyond the last is refused. The second figure starts
    // at 600 of 1000 units, about 60 pixels into the box, hence the left edge beyond 50.
    EXPECT_TRUE(path->SeparatePart(2));
    EXPECT_EQ(3, path->Path.GetCount());
    EXPECT_GT(path->Box.m_left, 50);

    auto poly = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}}}, 104, 104);
    const int before = poly->Path.GetCount();
    poly->IncreasePolyCount();
    EXPECT_GE(poly->Path.GetCount(), before);
}

TEST(ObjectGeometry, Questions)
{
    auto o = std::make_unique<CDrawObject>();
    EXPECT_FALSE(o->HasText());
    o->Type = OBJ_POLYNOME;
    o->SubType = OBJ_POLYNOME_TEXT;
    o->Text = L"A";
    EXPECT_TRUE(o->HasText());
    o->NPR_Fill_on = 2;
    EXPECT_TRUE(o->IsNPRFillPaperMode());
    EXPECT_FALSE(o->IsNPREnabled());
    o->NPR_Pen_on = 3;
    EXPECT_TRUE(o->IsNPRPenPaperMode());
    EXPECT_FALSE(o->HasColorCorrection());
    o->ColorCorrection[1] = 1.2;
    EXPECT_TRUE(o->HasColorCorrection());
    EXPECT_DOUBLE_EQ(1, o->GetTextNPRScale());

    o->WorkImage.Create(4, 4);
    o->WorkImage.FillOpaque(RGB(100, 100, 100));
    EXPECT_FALSE(o->HasAlphaContrast());
    EXPECT_FALSE(o->HasBrightnessContrast());
    // Bytes run blue, green, red, alpha. This lowers the first pixel's alpha by 20, and the next
    // three lines turn the second pixel black, so each kind of contrast comes from a single pixel.
    o->WorkImage.GetBits()[3] = 235;
    o->WorkImage.GetBits()[4] = 0;
    o->WorkImage.GetBits()[5] = 0;
    o->WorkImage.GetBits()[6] = 0;
    EXPECT_TRUE(o->HasAlphaContrast());
    EXPECT_TRUE(o->HasBrightnessContrast());

    o->Box.SetOuter(0, 0, 6, 4, 0);
    o->Image.Create(6, 4);
    EXPECT_TRUE(o->SyncBitmapSize());
    EXPECT_EQ(6, o->BitmapWidth);

    o->DropType = EFF_XRAY;
    o->LensFlareDirty = 0;
    // With the dirty flag clear, the snapshot is current while the cached rectangle equals the
    // outer one; a shift by one pixel is enough to make it stale.
    o->LensCache = o->GetOuterRect();
    EXPECT_FALSE(o->IsXRaySnapshotStale());
    o->Box.OffsetInt(1, 0);
    EXPECT_TRUE(o->IsXRaySnapshotStale());
}
