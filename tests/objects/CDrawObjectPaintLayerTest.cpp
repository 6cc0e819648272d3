/*
 * Checks how RenderPaintLayer lays paper, pen strokes and shadow paint over an object's finished
 * picture. Textures are written to a temporary folder, loaded into the shared bank under a
 * category, and then named in NPRPaper or NPRPen. Some tests call RenderPaintLayer on a work
 * picture of one flat colour, which gives exact byte values; others run the whole of Render and
 * look at chosen pixels. The bank and the list of missing textures outlive a single object, so the
 * fixture empties both around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "core/CLibraryFolders.h"
#include "core/CMissingTextures.h"
#include "core/CUserDiffData.h"
#include "objects/CDrawObject.h"
#include "objects/CTextureBank.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/objects/InstalledTextureBank.h"

namespace {

class PaintLayer : public testing::Test
{
protected:
    InstalledTextureBank m_bank;
    void SetUp() override
    {
        // The missing list is static, so names recorded by an earlier test would upset the counts
        // and positions checked here.
        CMissingTextures::Clear();
        m_bank.Bank().Clear();
    }
    void TearDown() override
    {
        CMissingTextures::Clear();
        m_bank.Bank().Clear();
    }

    // A texture file of the given colours (by column), put into the bank.
    void BankTexture(const wchar_t* name, int width, int height, const wchar_t* category,
                     std::function<COLORREF(int, int)> pixel)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without the texture in the bank.
        ASSERT_TRUE(SaveTestTexture(m_folder.File(name), width, height, pixel));
        int w = 0, h = 0;
        ASSERT_NE(m_bank.Bank().LoadTexture(m_folder.File(name), w, h, category, FALSE), nullptr);
    }

    TempFolder m_folder;
};

const BYTE* PixelAt(const CDIBSection& p, int x, int y)
{
    // Rows are stored bottom up with four bytes a pixel in the order B, G, R, alpha, while y
    // counts from the top. In a 20 x 16 picture, (7, 5) is pixel (16 - 1 - 5) x 20 + 7 = 207, at
    // byte 828. The point must lie inside the picture, as no range is checked.
    return p.GetBits() + (static_cast<size_t>(p.m_nHeight - 1 - y) * p.m_nWidth + x) * 4;
}

// An object whose work picture is an opaque colour; no NPR switch on.
std::unique_ptr<CDrawObject> MakePainted(int w, int h, COLORREF colour)
{
    auto object = MakeShape(false, w, h);
    object->WorkImage.Create(w, h);
    object->WorkImage.FillOpaque(colour);
    // Shaking draws on the random generator; zero keeps the pixel values fixed.
    object->NPRShakeCoef = 0;
    return object;
}

TEST_F(PaintLayer, PaperWashesTheFill)
{
    // A single colour makes the result independent of where the paper is anchored. Blue, for
    // example, is (100 x 127 + 200 x 128) / 256 = 149.
    BankTexture(L"paper.bmp", 4, 4, L"PPR", [](int, int) { return RGB(50, 100, 200); });
    // The paper needs its switch and a fill setting of 1 or 3; a setting of 2 leaves the picture
    // as it was.
    struct Case
    {
        int fillOn;
        int paperSwitch;
        int blue, green, red;
    } cases[] = {
        {1, 1, 149, 124, 124}, // (c x 127 + p x 128) / 256
        {3, 1, 149, 124, 124},
        {1, 0, 100, 150, 200},
        {2, 1, 100, 150, 200},
    };
    for (const Case& c : cases) {
        auto object = MakePainted(20, 16, RGB(200, 150, 100));
        object->NPR_Fill_on = c.fillOn;
        object->NPRPaper = L"paper.bmp";
        EXPECT_EQ(object->RenderPaintLayer(c.paperSwitch, 0), 0);
        const BYTE* p = PixelAt(object->WorkImage, 7, 5);
        EXPECT_EQ(p[0], c.blue) << c.fillOn << c.paperSwitch;
        EXPECT_EQ(p[1], c.green);
        EXPECT_EQ(p[2], c.red);
        EXPECT_EQ(p[3], 255);
    }
}

TEST_F(PaintLayer, PaperIsAnchoredToTheCanvas)
{
    // Black and white columns; DARKEN on white shows the paper itself at
    // texture column (|box left| + x) mod 2.
    BankTexture(L"stripes.bmp", 2, 1, L"PPR", [](int x, int) { return x == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
    // The texture is two columns wide, so an odd shift swaps black and white. The negative shift
    // covers a box that has moved left.
    for (int shift : {0, 1, -7}) {
        auto object = MakePainted(10, 6, RGB(255, 255, 255));
        object->Box.OffsetInt(shift, 0);
        object->NPR_Fill_on = 1;
        object->NPRPaper = L"stripes.bmp";
        object->NPRPaperMode = DARKEN;
        object->RenderPaintLayer(1, 0);
        for (int x = 0; x < 4; ++x) {
            const int column = (std::abs(object->Box.m_leftInt) + x) % 2;
            EXPECT_EQ(PixelAt(object->WorkImage, x, 2)[1], column == 0 ? 0 : 255) << shift << " " << x;
        }
    }
}

TEST_F(PaintLayer, MissingOrNoneTexturesAreDropped)
{
    auto object = MakePainted(12, 10, RGB(10, 20, 30));
    object->NPR_Fill_on = 1;
    object->NPR_Pen_on = 1;
    object->NPRPen = L"NoSuchBrush.png";
    object->NPRPaper = L"NoSuchPaper.jpg";
    object->RenderPaintLayer(1, 1);
    EXPECT_TRUE(object->NPRPen.IsEmpty());
    EXPECT_TRUE(object->NPRPaper.IsEmpty());
    // The pen is looked up before the paper, which fixes the order of the two names. The size
    // check is fatal because the next lines index the array.
    ASSERT_EQ(CMissingTextures::m_transparencyTextures.GetSize(), 2);
    EXPECT_EQ(CMissingTextures::m_transparencyTextures[0], L"NoSuchBrush.png");
    EXPECT_EQ(CMissingTextures::m_transparencyTextures[1], L"NoSuchPaper.jpg");

    CMissingTextures::Clear();
    // None.jpg stands for no texture: the name is emptied as well, but not reported as missing.
    object->NPRPen = L"None.jpg";
    object->NPRPaper = L"None.jpg";
    object->RenderPaintLayer(1, 1);
    EXPECT_TRUE(object->NPRPen.IsEmpty());
    EXPECT_TRUE(object->NPRPaper.IsEmpty());
    EXPECT_EQ(CMissingTextures::m_transparencyTextures.GetSize(), 0);
    EXPECT_EQ(PixelAt(object->WorkImage, 6, 5)[2], 10);
}

// A rectangle with a solid brush along its outline, rendered through the
// whole pipeline.
std::unique_ptr<CDrawObject> MakeInkedRectangle(float penStrength, int useFColor)
{
    auto object = MakeShape(false, 60, 40);
    object->FillColor = RGB(40, 200, 40);
    object->NPR_Pen_on = 1;
    object->NPRPen = L"brush.bmp";
    object->NPRPenColor = RGB(255, 0, 0);
    object->NPRPenStrength = penStrength;
    object->UseFColor = useFColor;
    object->NPRShakeCoef = 0;
    // With 1 the picture keeps its full size under the strokes; 0 would shrink it and move the
    // edge that the tests sample.
    object->NPRShakeTexture = 1;
    return object;
}

TEST_F(PaintLayer, PenStrokesTheOutline)
{
    // Dark brush pixels carry ink and white ones none, so a black brush gives a solid stroke in
    // the pen colour.
    BankTexture(L"brush.bmp", 20, 6, L"BRS", [](int, int) { return RGB(0, 0, 0); });
    struct Case
    {
        float strength;
        int useFColor;
        bool inked;
    } cases[] = {{1.0f, 0, true}, {0.0f, 0, false}};
    for (const Case& c : cases) {
        auto object = MakeInkedRectangle(c.strength, c.useFColor);
        object->Render(0, nullptr, 0);
        // (30, 4) lies under the stroke along the top side, (30, 20) well inside. The edge limits
        // are loose because the stroke mixes red ink with the green fill, whereas the centre must
        // keep the exact fill colour.
        const BYTE* edge = PixelAt(object->WorkImage, 30, 4);
        const BYTE* centre = PixelAt(object->WorkImage, 30, 20);
        EXPECT_EQ(centre[1], 200);
        EXPECT_EQ(centre[2], 40);
        if (c.inked) {
            EXPECT_GE(edge[2], 200);
            EXPECT_LE(edge[1], 60);
        } else {
            EXPECT_EQ(edge[1], 200);
            EXPECT_EQ(edge[2], 40);
        }
    }
}

TEST_F(PaintLayer, ThreeVariantBrushStartsInTheKeysChannel)
{
    // Ink only in the first of the three brush channels (byte 0, red). The
    // top side, stroked first, uses the start channel: Key characters 1..3
    // summed mod 3 ("000": 144, channel 0; "001": 145, channel 1).
    ASSERT_TRUE(SaveTestTexture(
        m_folder.File(L"ink.PN0"), 20, 6, [](int, int) { return RGB(0, 255, 255); }, CISImageEx::typePNG));
    int w = 0, h = 0;
    ASSERT_NE(m_bank.Bank().LoadTexture(m_folder.File(L"ink.PN0"), w, h, L"BRS", FALSE), nullptr);
    struct Case
    {
        const wchar_t* key;
        bool inked;
    } cases[] = {{L"A000BCDEFGHI", true}, {L"A001BCDEFGHI", false}};
    // Red ink hides the fill's green of 200, so a green byte below 100 at the top side tells that
    // the start channel held ink.
    for (const Case& c : cases) {
        auto object = MakeInkedRectangle(1.0f, 0);
        object->NPRPen = L"ink.PN0";
        object->Key = c.key;
        object->Render(0, nullptr, 0);
        EXPECT_EQ(PixelAt(object->WorkImage, 30, 4)[1] < 100, c.inked) << c.key;
    }
}

TEST_F(PaintLayer, WithoutTextureShakeThePictureShrinksUnderTheStrokes)
{
    // An inkless brush of height 6: the picture shrinks by 6 / 4 + 1 = 2
    // pixels on each side, so the rectangle's left edge moves inward.
    BankTexture(L"brush.bmp", 20, 6, L"BRS", [](int, int) { return RGB(255, 255, 255); });
    for (int shake : {1, 0}) {
        auto object = MakeInkedRectangle(1.0f, 0);
        object->NPRShakeTexture = shake;
        object->Render(0, nullptr, 0);
        // The side starts near x = 2, so x = 3 is opaque at full size. Moved in by 2 pixels, the
        // side lies near x = 4 and the same point falls outside it.
        const int alpha = PixelAt(object->WorkImage, 3, 20)[3];
        if (shake) {
            EXPECT_EQ(alpha, 255);
        } else {
            EXPECT_LT(alpha, 128);
        }
        EXPECT_EQ(PixelAt(object->WorkImage, 30, 20)[3], 255);
    }
}

TEST_F(PaintLayer, ShakenRendersRepeatWithTheSameSeed)
{
    auto render = [](unsigned seed) {
        auto object = MakeShape(true, 50, 40);
        object->NPR_Fill_on = 1;
        object->NPRShakeCoef = 100;
        // Seeded directly before Render so that both runs draw the same random numbers. The pixels
        // are copied out because the object ends with the lambda.
        std::srand(seed);
        object->Render(0, nullptr, 0);
        const CDIBSection& p = object->WorkImage;
        return std::vector<BYTE>(p.GetBits(), p.GetBits() + p.m_nWidth * p.m_nHeight * 4);
    };
    EXPECT_EQ(render(3), render(3));
    // Different seeds must give different pictures; otherwise the equality above would also hold
    // with no shaking at all.
    EXPECT_NE(render(3), render(4));
}

TEST_F(PaintLayer, ShadowTakesPaintAndPaper)
{
    BankTexture(L"grain.bmp", 2, 2, L"PPR", [](int, int) { return RGB(128, 128, 128); });
    auto object = MakePainted(10, 8, RGB(255, 255, 255));
    object->DropType = EFF_NORMALDROP;
    object->DropColor = RGB(1, 2, 3);
    object->ShadowImage.Create(6, 4);
    object->ShadowImage.FillOpaque(RGB(255, 255, 255));
    object->ShadowImage.SetAlpha(30);
    object->NPRShadowPaint = 1;
    object->NPRUsePaperShadow = 0;
    object->RenderPaintLayer(1, 0);
    // Shadow paint raises the alpha from 30 to 120. The second pass below works on this same
    // shadow, so it depends on the first having run.
    EXPECT_EQ(object->ShadowImage.GetBits()[3], 120);

    // With the paper: COLORWASH of white by grey 128 gives 190, so the alpha
    // 120 falls to (120 x 65) >> 8 = 30 and the colour becomes the drop colour.
    object->NPR_Fill_on = 1;
    object->NPRPaper = L"grain.bmp";
    // Switched off so that the second pass shows the paper's effect alone, starting from alpha
    // 120.
    object->NPRShadowPaint = 0;
    object->NPRUsePaperShadow = 1;
    object->RenderPaintLayer(1, 0);
    const BYTE* s = object->ShadowImage.GetBits();
    EXPECT_EQ(s[3], 30);
    EXPECT_EQ(s[0], 3);
    EXPECT_EQ(s[2], 1);
}

TEST_F(PaintLayer, MultiStagePaperLoadsItsStagesFromTheLibrary)
{
    // Nothing is put into the bank beforehand: the stages have to be found in the library's Paper
    // folder, so the test writes them there.
    const CString first = CLibraryFolders::GetFilePath(8, L"Paper\\grain.pt1", FALSE);
    ::CreateDirectoryW(GetFolderPart(first), nullptr);
    const wchar_t* names[] = {L"Paper\\grain.pt1", L"Paper\\grain.pt2", L"Paper\\grain.pt3"};
    for (const wchar_t* name : names)
        ASSERT_TRUE(SaveTestTexture(
            CLibraryFolders::GetFilePath(8, name, FALSE), 2, 2, [](int, int) { return RGB(90, 90, 90); },
            CISImageEx::typePNG));
    auto object = MakePainted(8, 8, RGB(100, 100, 100));
    object->NPR_Fill_on = 1;
    // Only the first stage is named, without a folder. Multistage brings in pt2 and pt3, and the
    // bank keeps all three under their bare names.
    object->NPRPaper = L"grain.pt1";
    object->NPRMultistage = 1;
    object->RenderPaintLayer(1, 0);
    CTextureBank& bank = m_bank.Bank();
    EXPECT_TRUE(bank.HasKey(L"grain.pt1"));
    EXPECT_TRUE(bank.HasKey(L"grain.pt2"));
    EXPECT_TRUE(bank.HasKey(L"grain.pt3"));
    // The files go first, since RemoveDirectoryW removes only an empty folder.
    for (const wchar_t* name : names)
        ::DeleteFileW(CLibraryFolders::GetFilePath(8, name, FALSE));
    ::RemoveDirectoryW(GetFolderPart(first));
}

TEST_F(PaintLayer, NothingForXRaySparkleOrPackages)
{
    // Black paper would wash blue from 100 down to 100 x 127 / 256 = 49, so an unchanged 100 shows
    // that no paper was laid.
    BankTexture(L"paper.bmp", 4, 4, L"PPR", [](int, int) { return RGB(0, 0, 0); });
    for (int variant = 0; variant < 3; ++variant) {
        auto object = MakePainted(10, 8, RGB(200, 150, 100));
        object->NPR_Fill_on = 1;
        object->NPRPaper = L"paper.bmp";
        if (variant == 0)
            object->DropType = EFF_XRAY;
        else if (variant == 1)
            object->DropType = EFF_SPARKLE;
        else
            object->PackageLength = 1;
        object->RenderPaintLayer(1, 1);
        EXPECT_EQ(PixelAt(object->WorkImage, 4, 4)[0], 100) << variant;
    }
}

} // namespace
