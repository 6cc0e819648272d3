// A part of a plain shape's picture made on its own: the same bytes as that
// part of the whole render, and no part for objects that need the whole box.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "objects/CDrawObject.h"
#include "objects/CKeptPicture.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// Top-down row y of a bottom-up picture, from column x on.
const BYTE* RowAt(const CDIBSection& picture, int x, int y)
{
    return picture.GetBits() + (static_cast<size_t>(picture.m_nHeight - 1 - y) * picture.m_nWidth + x) * 4;
}

// The window of the whole picture compared with the part, byte for byte;
// the number of rows that differ.
int RowsDiffering(const CDIBSection& whole, const CRect& window, const CDIBSection& part)
{
    int differing = 0;
    for (int y = 0; y < window.Height(); ++y)
        if (std::memcmp(RowAt(whole, window.left, window.top + y), RowAt(part, 0, y),
                        static_cast<size_t>(window.Width()) * 4) != 0)
            ++differing;
    return differing;
}

// A closed path from points in 0..1000, lines and (types 4, 5) curves.
std::unique_ptr<CDrawObject> MakePath(const std::vector<std::pair<POINT, int>>& items, int width, int height)
{
    auto object = std::make_unique<CDrawObject>();
    object->Type = OBJ_POLYNOME;
    for (const auto& item : items)
        object->Path.AddItem(item.first.x, item.first.y, item.second);
    object->Box.SetOuter(0, 0, width, height, object->GetOutlineMargin());
    return object;
}

struct WindowCase
{
    const char* name;
    std::function<std::unique_ptr<CDrawObject>()> make;
};

// A star of straight lines with a second figure (a hole) inside.
std::unique_ptr<CDrawObject> MakeStarPath(int width, int height)
{
    std::vector<std::pair<POINT, int>> items;
    const POINT star[] = {{500, 0}, {620, 380}, {1000, 380}, {690, 610}, {810, 1000},
                          {500, 760}, {190, 1000}, {310, 610}, {0, 380}, {380, 380}};
    for (size_t i = 0; i < std::size(star); ++i)
        items.push_back({star[i], i == 0 ? 6 : 2});
    items.push_back({star[0], 3});
    const POINT hole[] = {{450, 450}, {560, 470}, {530, 600}, {450, 450}};
    for (size_t i = 0; i < std::size(hole); ++i)
        items.push_back({hole[i], i == 0 ? 6 : (i + 1 == std::size(hole) ? 3 : 2)});
    return MakePath(items, width, height);
}

// Large enough for the masks to be drawn at one sample a pixel, as those of
// reduced objects are.
const WindowCase kShapes[] = {
    {"rectangle", [] { return MakeShape(false, 1600, 1450); }},
    {"star path", [] { return MakeStarPath(1650, 1550); }},
    {"half opaque, colour corrected",
     [] {
         auto o = MakeStarPath(1600, 1500);
         o->GlobalOpacity = 128;
         o->ColorCorrection[0] = 1.6;
         o->ColorCorrection[2] = 0.7;
         return o;
     }},
    {"ghost, hue changed",
     [] {
         auto o = MakeShape(false, 1600, 1450);
         o->ObjectId = 7;
         o->GhostOpacity = 0.4;
         o->ColorCorrection[0] = 1200 + 40;
         o->ColorCorrection[1] = 1200 - 10;
         o->ColorCorrection[2] = 1200 + 20;
         return o;
     }},
    {"thin slanted path",
     [] { return MakePath({{{0, 0}, 6}, {{1000, 997}, 2}, {{1000, 1000}, 2}, {{3, 3}, 3}}, 1700, 1500); }},
};

// Curved edges may be flattened a pixel apart from the whole render's.
const WindowCase kCurved[] = {
    {"ellipse", [] { return MakeShape(true, 1700, 1500); }},
    {"star outline",
     [] {
         auto o = std::make_unique<CDrawObject>();
         o->MakeStar(CRect(3, 7, 1603, 1507), 7, 40);
         return o;
     }},
    {"curved path",
     [] {
         return MakePath({{{0, 500}, 6},
                          {{300, -200}, 4},
                          {{700, 1200}, 4},
                          {{1000, 500}, 5},
                          {{1000, 1000}, 2},
                          {{0, 1000}, 3}},
                         1650, 1550);
     }},
};

// Wide pens along an open stroke are left to the whole render.
const WindowCase kWholeOnly[] = {
    {"open stroke",
     [] {
         auto o = MakePath({{{0, 0}, 6}, {{400, 900}, 2}, {{800, 100}, 2}, {{1000, 1000}, 2}}, 1600, 1600);
         o->Path.SetStrokeOnly();
         o->OpenLineSize = 40;
         return o;
     }},
};

// Whether the whole picture's alpha changes within a pixel of (x, y): an edge.
bool NearAnEdge(const CDIBSection& whole, int x, int y)
{
    const BYTE alpha = RowAt(whole, x, y)[3];
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < whole.m_nWidth && ny < whole.m_nHeight && RowAt(whole, nx, ny)[3] != alpha)
                return true;
        }
    return false;
}

TEST(DrawObjectWindow, APartIsTheSamePartOfTheWholePicture)
{
    for (const WindowCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDrawObject> object = c.make();
        object->FillColor = RGB(200, 40, 90);
        object->Render(0, nullptr, 0);
        ASSERT_TRUE(object->CanRenderWindow());
        const int w = object->WorkImage.m_nWidth;
        const int h = object->WorkImage.m_nHeight;
        const CRect windows[] = {CRect(0, 0, w, h),        CRect(0, 0, 300, 200),         CRect(w - 257, h - 131, w, h),
                                 CRect(611, 403, 1013, 777), CRect(w / 2, 0, w / 2 + 1, h), CRect(5, h / 3, w - 9, h / 3 + 1)};
        for (const CRect& window : windows) {
            SCOPED_TRACE(testing::Message() << window.left << ", " << window.top << " " << window.Width() << " x "
                                            << window.Height());
            CDIBSection part;
            ASSERT_TRUE(object->RenderWindow(1, window, part));
            ASSERT_EQ(part.m_nWidth, window.Width());
            ASSERT_EQ(part.m_nHeight, window.Height());
            EXPECT_EQ(RowsDiffering(object->WorkImage, window, part), 0);
        }
    }
}

// Inside and outside a curved shape a part has the whole render's bytes; only
// pixels along its edge may differ, and few of them.
TEST(DrawObjectWindow, ACurvedPartDiffersFromTheWholeOnlyAlongItsEdge)
{
    for (const WindowCase& c : kCurved) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDrawObject> object = c.make();
        object->FillColor = RGB(30, 160, 220);
        object->Render(0, nullptr, 0);
        ASSERT_TRUE(object->CanRenderWindow());
        const int w = object->WorkImage.m_nWidth;
        const int h = object->WorkImage.m_nHeight;
        for (const CRect& window : {CRect(0, 0, w, h), CRect(0, 0, 700, 500), CRect(611, 403, 1313, 1077),
                                    CRect(w - 401, h / 2, w, h)}) {
            SCOPED_TRACE(testing::Message() << window.left << ", " << window.top);
            CDIBSection part;
            ASSERT_TRUE(object->RenderWindow(1, window, part));
            int differing = 0;
            int edge = 0;
            for (int y = 0; y < window.Height(); ++y)
                for (int x = 0; x < window.Width(); ++x) {
                    if (std::memcmp(RowAt(object->WorkImage, window.left + x, window.top + y), RowAt(part, x, y), 4) ==
                        0)
                        continue;
                    ++differing;
                    edge += NearAnEdge(object->WorkImage, window.left + x, window.top + y) ? 1 : 0;
                }
            EXPECT_EQ(edge, differing);
            EXPECT_LE(differing, window.Width() + window.Height());
        }
    }
}

// A part leaves the object as it was: its kept picture, box and mask cache.
TEST(DrawObjectWindow, APartLeavesTheObjectUnchanged)
{
    std::unique_ptr<CDrawObject> object = MakeShape(false, 3200, 3000);
    object->Render(0, nullptr, 0);
    CDIBSection before;
    before.CopyFrom(&object->WorkImage);
    const C2DBox box = object->Box;
    const unsigned serial = object->RenderSerial;
    CDIBSection part;
    ASSERT_TRUE(object->RenderWindow(2, CRect(10, 10, 200, 100), part));
    EXPECT_EQ(object->Box.m_widthInt, box.m_widthInt);
    EXPECT_EQ(object->Box.m_leftInt, box.m_leftInt);
    EXPECT_EQ(object->RenderSerial, serial);
    EXPECT_EQ(std::memcmp(before.GetBits(), object->WorkImage.GetBits(), static_cast<size_t>(before.m_nWidth) *
                                                                             before.m_nHeight * 4),
              0);
    // Rendering again marks the object's pictures as made anew.
    object->Render(0, nullptr, 0);
    EXPECT_NE(object->RenderSerial, serial);
}

TEST(DrawObjectWindow, ObjectsThatNeedTheWholeBoxMakeNoPart)
{
    const std::pair<const char*, std::function<void(CDrawObject&)>> kinds[] = {
        {"shadow", [](CDrawObject& o) { o.DropType = EFF_NORMALDROP; }},
        {"bevel", [](CDrawObject& o) { o.BevelType = SMOOTH; }},
        {"feather", [](CDrawObject& o) { o.BevelType = BEVEL_FEATHER; }},
        {"gradient", [](CDrawObject& o) { o.sTextureName = L"Linear Gradient.tmb"; }},
        {"texture", [](CDrawObject& o) { o.sTextureName = L"Wood.jpg"; }},
        {"transparency", [](CDrawObject& o) { o.TransparencyValue = 50; }},
        {"crop", [](CDrawObject& o) { o.CropRect[2] = 0.5; }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.first);
        std::unique_ptr<CDrawObject> object = MakeShape(false, 1600, 1450);
        kind.second(*object);
        EXPECT_FALSE(object->CanRenderWindow());
        CDIBSection part;
        EXPECT_FALSE(object->RenderWindow(1, CRect(0, 0, 10, 10), part));
    }
    for (const WindowCase& c : kWholeOnly) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDrawObject> object = c.make();
        EXPECT_FALSE(object->CanRenderWindow());
    }
    // A window reaching beyond the box.
    std::unique_ptr<CDrawObject> object = MakeShape(false, 1600, 1450);
    CDIBSection part;
    EXPECT_FALSE(object->RenderWindow(1, CRect(1500, 0, 1700, 10), part));
    EXPECT_FALSE(object->RenderWindow(1, CRect(-1, 0, 10, 10), part));
}

} // namespace
