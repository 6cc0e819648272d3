// The bound on the picture an object keeps: huge boxes and out-of-range effect
// settings render within it, and a reduced picture is stretched over its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/C2DBox.h"
#include "objects/CDrawObject.h"
#include "objects/CKeptPicture.h"

namespace {

TEST(KeptPicture, ReductionBringsEveryPictureWithinTheBound)
{
    struct Case
    {
        int width, height, reduction;
    };
    const Case cases[] = {
        {0, 0, 1},
        {-5, 100, 1},
        {8192, 8192, 1},
        {8193, 8192, 2},
        {16004, 16004, 2},
        {16385, 16384, 3},
        {1, 100000000, 2},
        {100000000, 100000000, 12208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const int f = CKeptPicture::Reduction(c.width, c.height);
        EXPECT_EQ(f, c.reduction);
        if (c.width > 0 && c.height > 0) {
            EXPECT_LE(static_cast<long long>((c.width + f - 1) / f) * ((c.height + f - 1) / f),
                      CKeptPicture::kPixelBound);
        }
    }
}

// The reduced box keeps its border at full width; the picture with it
// stays within the bound, and the placement stretches the box over the box.
TEST(KeptPicture, AWideBorderStaysWithinTheBound)
{
    for (int border : {2, 300, 1500}) {
        SCOPED_TRACE(border);
        C2DBox box;
        box.SetCorners(100, 50, 16100, 12050, border);
        const CSize size = CKeptPicture::Size(box);
        EXPECT_LE(static_cast<long long>(size.cx) * size.cy, CKeptPicture::kPixelBound);
        const int f = CKeptPicture::Reduction(box);
        EXPECT_EQ(size.cx, (16000 + f - 1) / f + 2 * border);
        CDIBSection picture;
        picture.Create(size.cx, size.cy);
        const CKeptPicture::Placement place = CKeptPicture::Place(box, picture);
        EXPECT_EQ(place.scale, f);
        EXPECT_EQ(place.left, 100 - static_cast<long long>(border) * f);
        EXPECT_EQ(place.top, 50 - static_cast<long long>(border) * f);
    }
}

// A 2 x 2 picture over a 4 x 4 rectangle of an 8 x 8 target, clipped: every
// source pixel covers a 2 x 2 block, nothing outside the clip is written.
TEST(KeptPicture, StretchedDrawCoversTheRectangleWithinTheClip)
{
    CDIBSection picture;
    picture.Create(2, 2);
    auto* p = reinterpret_cast<DWORD*>(picture.GetBits());
    // Rows bottom first: the top row is stored second.
    p[2] = 0xFF0000FF;
    p[3] = 0xFF00FF00;
    p[0] = 0xFFFF0000;
    p[1] = 0xFFFFFFFF;
    std::vector<DWORD> pixels(64, 0xFF123456);
    PixelTarget target;
    target.bits = reinterpret_cast<BYTE*>(pixels.data());
    target.width = 8;
    target.height = 8;
    target.stride = 32;
    target.clip = RECT{0, 0, 8, 5};
    CKeptPicture::DrawStretched(picture, target, CRect(2, 1, 6, 5), MODE_NORMAL);
    std::vector<DWORD> expected(64, 0xFF123456);
    const DWORD blocks[2][2] = {{0xFF0000FF, 0xFF00FF00}, {0xFFFF0000, 0xFFFFFFFF}};
    for (int y = 1; y < 5; ++y)
        for (int x = 2; x < 6; ++x)
            expected[y * 8 + x] = blocks[(y - 1) / 2][(x - 2) / 2];
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(pixels[i] & 0xFFFFFF, expected[i] & 0xFFFFFF) << "pixel " << i;
}

long long Pixels(const CDIBSection& picture)
{
    return picture.IsEmpty() ? 0 : static_cast<long long>(picture.m_nWidth) * picture.m_nHeight;
}

// A huge rectangle keeps its box and a bounded picture in its colour; an
// object within the bound keeps its picture at full size.
TEST(KeptPicture, AHugeObjectRendersReducedAndASmallOneDoesNot)
{
    CDrawObject huge;
    huge.MakeRectangle(CRect(0, 0, 16000, 16000));
    huge.FillColor = RGB(10, 200, 30);
    huge.Render(0, nullptr, 0);
    EXPECT_EQ(huge.Box.m_widthInt, 16000);
    EXPECT_EQ(huge.GetOuterRect().Width(), 16000 + huge.Box.m_border2);
    EXPECT_GT(Pixels(huge.WorkImage), 0);
    EXPECT_LE(Pixels(huge.WorkImage), CKeptPicture::kPixelBound);
    const BYTE* middle =
        huge.WorkImage.GetBits() +
        (static_cast<size_t>(huge.WorkImage.m_nHeight / 2) * huge.WorkImage.m_nWidth + huge.WorkImage.m_nWidth / 2) * 4;
    EXPECT_EQ(middle[0], 30);
    EXPECT_EQ(middle[1], 200);
    EXPECT_EQ(middle[2], 10);
    EXPECT_EQ(middle[3], 255);

    CDrawObject small;
    small.MakeRectangle(CRect(0, 0, 300, 200));
    small.Render(0, nullptr, 0);
    EXPECT_EQ(small.WorkImage.m_nWidth, 300 + small.Box.m_border2);
    EXPECT_EQ(small.WorkImage.m_nHeight, 200 + small.Box.m_border2);
}

// Effect settings far out of range render without a crash and keep their
// pictures within the bound.
struct OutOfRange
{
    const char* name;
    void (*set)(CDrawObject&);
};

class KeptPictureEffects : public testing::TestWithParam<OutOfRange>
{};

TEST_P(KeptPictureEffects, RenderWithinTheBound)
{
    CDrawObject object;
    object.MakeRectangle(CRect(10, 10, 90, 70));
    GetParam().set(object);
    object.Render(0, nullptr, 0);
    EXPECT_EQ(object.Rendered, 1);
    EXPECT_LE(Pixels(object.WorkImage), CKeptPicture::kPixelBound);
    EXPECT_LE(Pixels(object.ShadowImage), CKeptPicture::kShadowPixelBound);
}

const OutOfRange kOutOfRange[] = {
    {"HugeBlur",
     [](CDrawObject& o) {
         o.DropType = EFF_NORMALDROP;
         o.DropWidthExact = 1e7;
         o.DropWidth = 10000000;
     }},
    {"NegativeBlur",
     [](CDrawObject& o) {
         o.DropType = EFF_GLOW;
         o.DropWidthExact = -50;
         o.DropWidth = -50;
     }},
    {"HugeShadowMargin",
     [](CDrawObject& o) {
         o.DropType = EFF_NORMALDROP;
         o.ShadowMargin = 30000;
     }},
    {"NegativeShadowMargin",
     [](CDrawObject& o) {
         o.DropType = EFF_NORMALDROP;
         o.ShadowMargin = -40;
     }},
    {"HugeBevel",
     [](CDrawObject& o) {
         o.BevelType = SMOOTH;
         o.BevelWidth = 100000000;
     }},
    {"HugeFeather",
     [](CDrawObject& o) {
         o.BevelType = BEVEL_FEATHER;
         o.BevelWidth = 100000000;
         o.BevelIntensity = 50;
     }},
    {"HugeOutlining",
     [](CDrawObject& o) {
         o.BevelType = BEVEL_OUTLINE;
         o.BevelWidth = 100000000;
     }},
    {"NegativeBevel",
     [](CDrawObject& o) {
         o.BevelType = SMOOTH;
         o.BevelWidth = -300;
     }},
    {"HugeOutline",
     [](CDrawObject& o) {
         o.OutlineType = 1;
         o.OutlineWidth = 100000000;
     }},
    {"NegativeOutline",
     [](CDrawObject& o) {
         o.OutlineType = 1;
         o.OutlineWidth = -100;
     }},
};

INSTANTIATE_TEST_SUITE_P(Settings, KeptPictureEffects, testing::ValuesIn(kOutOfRange),
                         [](const testing::TestParamInfo<OutOfRange>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A point inside a huge object falls on its reduced picture: opaque inside
// the rectangle, transparent beyond its box.
TEST(KeptPicture, AHugeObjectIsHitWhereItLies)
{
    CDrawObject huge;
    huge.MakeRectangle(CRect(0, 0, 16000, 16000));
    huge.Render(0, nullptr, 0);
    EXPECT_EQ(huge.IsTransparentAt(POINT{15000, 15000}), 0);
    EXPECT_EQ(huge.IsTransparentAt(POINT{8000, 100}), 0);
    EXPECT_EQ(huge.IsTransparentAt(POINT{16500, 100}), 1);
}

} // namespace

namespace {

// A box beyond the largest reduction fails to render with a memory error
// before it takes any memory, and keeps its box.
TEST(KeptPicture, ABoxBeyondTheLargestReductionFailsWithAMemoryError)
{
    CDrawObject object;
    object.MakeRectangle(CRect(0, 0, 100, 100));
    object.Box.SetCorners(0, 0, 200000, 200000, object.Box.m_border);
    bool memoryError = false;
    try {
        object.Render(0, nullptr, 0);
    } catch (CMemoryException*) {
        memoryError = true;
    }
    EXPECT_TRUE(memoryError);
    EXPECT_EQ(object.Box.m_widthInt, 200000);
    EXPECT_LE(Pixels(object.WorkImage), CKeptPicture::kPixelBound);
}

} // namespace
