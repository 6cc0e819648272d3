/*
 * Renders small objects and checks both the stages that run and the pixels that come out. StagesOf
 * records the stage names through the global render stage log, and PixelAt reads the finished work
 * picture. The ObjectRender fixture resets the state that tests share: font settings, the texture
 * bank, the list of missing textures and the stage log. Expected pixels are worked out from the
 * fill colour, opacity, crop window or ghost setting of the object under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CLibraryFolders.h"
#include "core/CMissingTextures.h"
#include "core/CUserDiffData.h"
#include "objects/CDrawObject.h"
#include "objects/CTextureBank.h"
#include "objects/RenderStage.h"
#include "platform/classlib/CWaitCursor.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/objects/InstalledTextureBank.h"

namespace {

class ObjectRender : public testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so the bank lives for one test, and
    // SetUp empties it before the body runs.
    InstalledTextureBank m_bank;
    void SetUp() override
    {
        ClearFontSettings();
        CMissingTextures::Clear();
        m_bank.Bank().Clear();
    }
    void TearDown() override
    {
        // Detaches the log even when a test ends early, so a later render cannot write to a list
        // that is gone.
        SetRenderStageLog(nullptr);
        CMissingTextures::Clear();
    }
};

// Renders the object once and returns the names of the stages that ran, in order. The log is a
// local list registered by address, so it has to be detached before this function returns.
// Rendering also changes the object, for instance its missing texture names, so a second call may
// give other stages.
std::vector<std::wstring> StagesOf(CDrawObject& object, int mode = 0)
{
    CStringArray log;
    SetRenderStageLog(&log);
    object.Render(mode, nullptr, 0);
    SetRenderStageLog(nullptr);
    std::vector<std::wstring> names;
    for (INT_PTR i = 0; i < log.GetSize(); ++i)
        names.emplace_back(log[i].GetString());
    return names;
}

// Pixel (x, y) of the work picture, y counted from the top.
const BYTE* PixelAt(const CDrawObject& object, int x, int y)
{
    const CDIBSection& p = object.WorkImage;
    // Rows are stored bottom first, four bytes to a pixel without padding, in the order blue,
    // green, red, alpha. In a 40 x 30 picture, pixel (20, 15) is at ((30 - 1 - 15) x 40 + 20) x 4
    // = 2320.
    return p.GetBits() + (static_cast<size_t>(p.m_nHeight - 1 - y) * p.m_nWidth + x) * 4;
}

void GiveLiquifyMap(CDrawObject& object)
{
    // The array length must equal width times height, here 2 x 2. The trailing brackets
    // value-initialise the entries, so they do not start with random contents.
    object.LiquifyMap = new LiquifyEntry[4]();
    object.LiquifyWidth = 2;
    object.LiquifyHeight = 2;
}

TEST_F(ObjectRender, StagesRunInPipelineOrder)
{
    // The object comes from a factory, so it is built just before its own render. The expected
    // list is compared whole: a stage that is added, dropped or moved fails the case.
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CDrawObject>()> make;
        int mode;
        std::vector<std::wstring> expected;
    } cases[] = {
        {"plain shape",
         [] { return MakeShape(false, 40, 30); },
         0,
         {L"Shape mask", L"Fill colour", L"Multi-point gradient", L"Mask to alpha", L"Bevel", L"Colour correction"}},
        {"every effect of a shape",
         [] {
             auto o = MakeShape(false, 40, 30);
             GiveLiquifyMap(*o);
             o->RevealRect[0] = 0.1;
             o->BevelType = BEVEL_FEATHER;
             // The file does not exist, so the fetch stage is logged but no texture mapping
             // follows it. The surface texture further down is likewise fetched without being
             // found.
             o->sTextureName = L"NoSuchTexture.jpg";
             o->NPR_Fill_on = 1;
             o->NPRBlurTexture = 3;
             o->DropType = EFF_NORMALDROP;
             FillPattern(o->Image, 3, 3, 0);
             o->PaintLayerOn = 1;
             o->LayerSharpen = 10;
             o->LayerDetail = 5;
             // With an ordinary shape this gives the stage "Transparency to colour", which runs
             // before the mask becomes alpha. The x-ray case below gets "Transparency to alpha"
             // instead.
             o->TransparencyValue = 50;
             o->TTLayerTransp = 0;
             FillPattern(o->LayerImage, 2, 2, 0);
             o->OutlineType = 1;
             o->LightsOn = 1;
             o->SurfaceTexture = L"NoSuchSurface.jpg";
             o->GlobalOpacity = 100;
             o->CropRect[0] = 0.1;
             return o;
         },
         0,
         {L"Shape mask",
          L"Reveal stretch",
          L"Fill colour",
          L"Multi-point gradient",
          L"Texture fetch",
          L"Feather",
          L"Liquify map",
          L"Mask warp",
          L"Shadow source",
          L"Shake shadow",
          L"Blur mask",
          L"Paint layer under image",
          L"Place image",
          L"Layer sharpen",
          L"Layer detail",
          L"Transparency to colour",
          L"Mask to alpha",
          L"Transparency layer",
          L"Outline effect",
          L"Bevel",
          L"Drop mask",
          L"Lights",
          L"Surface fetch",
          L"Colour correction",
          L"Paint layer",
          L"Opacity",
          L"Crop"}},
        {"bitmap with liquify, perspective, border lens and paint",
         [] {
             auto o = std::make_unique<CDrawObject>();
             // A bitmap starts from its own picture, so the shape mask and fill colour stages are
             // absent from the list. The liquify map warps the image as well as the mask here.
             o->Type = OBJ_BITMAPC;
             o->Box.SetOuter(0, 0, 20, 10, 0);
             GiveLiquifyMap(*o);
             // Moving one corner is enough to bring in the perspective stage, which runs after the
             // bevel and before the drop mask.
             o->TransformCorners[0] = 0.2f;
             o->NPR_Pen_on = 3;
             o->NPRTextOn = 1 | 16;
             o->DropType = EFF_BORDERLENS;
             o->LensEnvFlag = 1;
             o->LensShadow = 1;
             return o;
         },
         0,
         {L"Bitmap picture", L"Multi-point gradient", L"Liquify map", L"Mask warp", L"Image warp", L"Mask to alpha",
          L"Lens environment", L"Bevel", L"Perspective", L"Drop mask", L"Colour correction", L"Paint layer"}},
        {"base render",
         [] {
             auto o = MakeShape(true, 40, 30);
             // This name selects a built-in gradient stage instead of a texture fetch. The burst
             // and radial names in later cases work the same way.
             o->sTextureName = L"Linear Gradient.tmb";
             o->BevelType = BEVEL_BUMP;
             o->Bump3D = 1;
             // Opacity is set to show that mode 2 skips it: the list ends at "Base alpha", with no
             // bevel, colour correction or opacity stage.
             o->GlobalOpacity = 100;
             return o;
         },
         2,
         {L"Shape mask", L"Fill colour", L"Bump grey", L"Linear gradient", L"Multi-point gradient", L"Base alpha"}},
        {"swatch label",
         [] {
             auto o = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}}}, 40, 20);
             o->SubType = OBJ_POLYNOME_TEXT;
             // The #SW# prefix turns the text into a swatch label, which adds the "Swatch type"
             // stage in front and "Swatch box" after the fill.
             o->Text = L"#SW#RGB( 1, 2, 3 )";
             o->DovuzAType = 5;
             o->sTextureName = L"Burst Gradient.tmb";
             return o;
         },
         0,
         {L"Swatch type", L"Shape mask", L"Fill colour", L"Swatch box", L"Burst fill", L"Multi-point gradient",
          L"Mask to alpha", L"Bevel", L"Colour correction"}},
        {"x-ray with transparency",
         [] {
             auto o = MakeShape(false, 40, 30);
             // X-ray replaces the "Place image" stage with "X-ray layer", and no "Mask to alpha"
             // stage runs in this case.
             o->DropType = EFF_XRAY;
             FillPattern(o->Image, 3, 3, 0);
             o->TransparencyValue = 10;
             o->NPR_Fill_on = 1;
             o->BevelType = BEVEL_OUTLINE;
             o->sTextureName = L"Radial Gradient.tmb";
             return o;
         },
         0,
         {L"Shape mask", L"Fill colour", L"Outlining", L"Radial gradient", L"Multi-point gradient", L"X-ray layer",
          L"Transparency to alpha", L"Bevel", L"Colour correction", L"Paint layer"}},
        {"text that keeps its paint-style layer off",
         [] {
             auto o = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}}}, 40, 20);
             o->SubType = OBJ_POLYNOME_TEXT;
             o->Text = L"a";
             o->NPR_Fill_on = 1;
             // With this at 0 the text gets neither the "Blur mask" nor the "Paint layer" stage,
             // although NPR_Fill_on and NPRBlurTexture are set.
             o->NPRTextOn = 0;
             o->NPRBlurTexture = 5;
             // Type 2 makes the "Generated texture" stage take the place of "Fill colour".
             o->DovuzAType = 2;
             return o;
         },
         0,
         {L"Shape mask", L"Generated texture", L"Multi-point gradient", L"Mask to alpha", L"Bevel",
          L"Colour correction"}},
    };
    for (const Case& c : cases) {
        auto object = c.make();
        EXPECT_EQ(c.expected, StagesOf(*object, c.mode)) << c.what;
    }
}

TEST_F(ObjectRender, FoundTexturesAreMappedUnlessThePaintLayerKeepsThem)
{
    const CString name = L"ObjectsTestTexture.jpg";
    const CString path = CLibraryFolders::GetFilePath(0, name, FALSE);
    // The file must exist before the first render, or the texture would be handled as missing and
    // the mapping stage would not run. The largest channel value is 3 x 60 = 180, so the pattern
    // fits a byte.
    ASSERT_TRUE(SaveTestTexture(path, 4, 4, [](int x, int y) { return RGB(x * 60, y * 60, 90); }));
    auto mapped = MakeShape(false, 40, 30);
    mapped->sTextureName = name;
    mapped->Bump3D = 1;
    EXPECT_EQ((std::vector<std::wstring>{L"Shape mask", L"Fill colour", L"Multi-point gradient", L"Texture fetch",
                                         L"Texture mapping", L"Texture relief", L"Mask to alpha", L"Bevel",
                                         L"Colour correction"}),
              StagesOf(*mapped));
    // A texture that was found keeps its name on the object, whereas a missing one has its name
    // emptied by the render.
    EXPECT_EQ(name, mapped->sTextureName);

    auto kept = MakeShape(false, 40, 30);
    kept->sTextureName = name;
    kept->Bump3D = 1;
    kept->NPR_Pen_on = 1;
    // Together with the pen this setting leaves the texture unmapped, yet the relief stage still
    // runs. Only these two stages are counted, so the rest of the list is free to differ.
    kept->NPRTextOn = 8;
    const auto stages = StagesOf(*kept);
    EXPECT_EQ(0, std::count(stages.begin(), stages.end(), L"Texture mapping"));
    EXPECT_EQ(1, std::count(stages.begin(), stages.end(), L"Texture relief"));
    ::DeleteFileW(path);
}

TEST_F(ObjectRender, ShapeIsFilledWithItsColourAndMaskedAlpha)
{
    auto shape = MakeShape(false, 40, 30);
    shape->FillColor = RGB(10, 20, 30);
    shape->Render(0, nullptr, 0);
    ASSERT_EQ(40, shape->WorkImage.m_nWidth);
    ASSERT_EQ(30, shape->WorkImage.m_nHeight);
    const BYTE* centre = PixelAt(*shape, 20, 15);
    // Bytes are in the order blue, green, red, so RGB(10, 20, 30) reads back as 30, 20, 10.
    EXPECT_EQ(30, centre[0]);
    EXPECT_EQ(20, centre[1]);
    EXPECT_EQ(10, centre[2]);
    EXPECT_EQ(255, centre[3]);
    EXPECT_EQ(0, PixelAt(*shape, 0, 0)[3]);
    EXPECT_EQ(0, PixelAt(*shape, 39, 29)[3]);
    EXPECT_EQ(1, shape->Transparency);
    EXPECT_EQ(1, shape->Rendered);
    EXPECT_LT(shape->RenderTime, 200);

    // A kind without a mask builder fills its whole box.
    CDrawObject square;
    square.Box.SetOuter(0, 0, 10, 10, 2);
    // Starts at 1 so that the 0 checked below proves that Render writes the flag for an opaque
    // picture too.
    square.Transparency = 1;
    square.Render(0, nullptr, 0);
    EXPECT_EQ(0, square.Transparency);
    EXPECT_EQ(255, PixelAt(square, 0, 0)[3]);
}

TEST_F(ObjectRender, SwatchLabelRendersItsPlainFill)
{
    // The "text" fills the right half; the square before it takes the fill.
    auto label = MakePathObject({{{500, 0}, {1000, 0}, {1000, 1000}, {500, 1000}, {500, 0}}}, 40, 20);
    label->SubType = OBJ_POLYNOME_TEXT;
    label->Text = L"#SW#RGB( 0, 0, 255 )";
    label->FillColor = RGB(0, 0, 255);
    label->DovuzAType = 4;
    label->Render(0, nullptr, 0);
    // Render changes the object itself here: the type set to 4 above is back at 0 afterwards,
    // which is why the label gets a plain fill.
    EXPECT_EQ(0, label->DovuzAType);
    EXPECT_EQ(255, PixelAt(*label, 7, 10)[0]);
    EXPECT_EQ(0, PixelAt(*label, 7, 10)[2]);
    EXPECT_EQ(255, PixelAt(*label, 7, 10)[3]);
    EXPECT_EQ(21, PixelAt(*label, 0, 10)[0]); // the square's frame
    // Path coordinates run from 0 to 1000 across the box, so 500 falls on column 20 of 40. Column
    // 30 is therefore in the text and column 7 in the square.
    EXPECT_EQ(0, PixelAt(*label, 30, 10)[0]); // the text is black
}

TEST_F(ObjectRender, OpacityScalesAlpha)
{
    // Supplies the unscaled alpha at each sample point, so the expected values follow the mask
    // wherever it happens to be partly covered.
    auto reference = MakeShape(true, 40, 30);
    reference->Render(0, nullptr, 0);
    const int points[][2] = {{20, 15}, {2, 15}, {6, 6}, {0, 0}};
    for (int opacity : {255, 254, 253, 100, 0}) {
        auto shape = MakeShape(true, 40, 30);
        shape->GlobalOpacity = opacity;
        shape->Render(0, nullptr, 0);
        for (const auto& p : points) {
            const int a = PixelAt(*reference, p[0], p[1])[3];
            // Opacity 254 already counts as full and leaves alpha alone. Below that the product is
            // cut down to a whole number: alpha 255 at opacity 253 gives 253, and alpha 128 at
            // opacity 100 gives 50.
            const int expected = opacity >= 254 ? a : static_cast<int>(a * opacity / 255.0);
            EXPECT_EQ(expected, PixelAt(*shape, p[0], p[1])[3]) << opacity << " at " << p[0] << "," << p[1];
        }
    }
}

TEST_F(ObjectRender, GhostRenderIsBlueAndFaint)
{
    // The glow of the plain render (id 0) is the reference of the faded one.
    CDIBSection shadowBefore;
    // The order matters, because the pass with id 0 fills shadowBefore for the pass with id 5.
    // Only the non-zero id is drawn as a ghost, although both passes set GhostOpacity.
    for (int id : {0, 5}) {
        auto shape = MakeShape(false, 40, 30);
        shape->FillColor = RGB(200, 100, 50);
        shape->DropColor = RGB(10, 20, 30);
        shape->ObjectId = id;
        shape->GhostOpacity = 0.2;
        shape->DropType = EFF_GLOW;
        shape->Render(0, nullptr, 0);
        const BYTE* centre = PixelAt(*shape, 20, 15);
        if (id == 0) {
            EXPECT_EQ(255, centre[3]);
            EXPECT_EQ(200, centre[2]);
            // Copied, because the shape and its shadow picture are destroyed at the end of this
            // pass.
            shadowBefore.CopyFrom(&shape->ShadowImage);
            continue;
        }
        // 255 x 0.2 = 51. The fill colour is replaced by pure blue, which is the first byte.
        EXPECT_EQ(51, centre[3]);
        EXPECT_EQ(255, centre[0]);
        EXPECT_EQ(0, centre[1]);
        EXPECT_EQ(0, centre[2]);
        // The shadow fades the same way and keeps its colour.
        ASSERT_EQ(shadowBefore.m_nWidth, shape->ShadowImage.m_nWidth);
        // Samples one pixel in 97 instead of the whole plane. A shadow alpha of 200 is expected to
        // fade to 200 x 51 / 255 = 40.
        for (int i = 0; i < shadowBefore.m_nWidth * shadowBefore.m_nHeight; i += 97) {
            const BYTE* before = shadowBefore.GetBits() + i * 4;
            const BYTE* after = shape->ShadowImage.GetBits() + i * 4;
            EXPECT_EQ(before[0], after[0]);
            EXPECT_EQ(static_cast<int>(before[3] * 51 / 255.0), after[3]);
        }
    }
}

TEST_F(ObjectRender, CropClearsAlphaOutsideTheWindow)
{
    struct Case
    {
        // Left, top, right and bottom as fractions of the picture. On 40 x 30, a left of 0.5 makes
        // column 20 the first visible one and a top of 0.5 makes row 15 the first. The right edge
        // is inclusive: 0.5 still shows column 20 and hides 21.
        double rect[4];
        int x, y;
        bool visible;
    } cases[] = {
        {{0.5, 0, 1, 1}, 19, 15, false}, {{0.5, 0, 1, 1}, 20, 15, true},  {{0, 0.5, 1, 1}, 20, 14, false},
        {{0, 0.5, 1, 1}, 20, 15, true},  {{0, 0, 0.5, 1}, 21, 15, false}, {{0, 0, 0.5, 1}, 20, 15, true},
    };
    for (const Case& c : cases) {
        auto shape = MakeShape(false, 40, 30);
        std::copy(c.rect, c.rect + 4, shape->CropRect);
        shape->Render(0, nullptr, 0);
        EXPECT_EQ(c.visible ? 255 : 0, PixelAt(*shape, c.x, c.y)[3]) << c.rect[0] << c.rect[1] << c.rect[2];
    }
}

TEST_F(ObjectRender, MissingTexturesAreListedOnceAndForgotten)
{
    struct Case
    {
        const wchar_t* texture;
        const wchar_t* surface;
    } cases[] = {
        {L"nowhere.jpg", L"None.jpg"},
        {L"nowhere.jpg", L""},
        {L"C:\\no\\such\\folder\\far.png", L"noskin.png"},
    };
    for (const Case& c : cases) {
        auto shape = MakeShape(false, 20, 20);
        // The first two shapes share a missing texture, which must be listed once. "None.jpg" and
        // an empty name are not listed at all, and a full path is listed by its file name alone.
        shape->sTextureName = c.texture;
        shape->SurfaceTexture = c.surface;
        shape->Render(0, nullptr, 0);
        // The render empties the names on the object, so rendering it again would not look for the
        // same files.
        EXPECT_TRUE(shape->sTextureName.IsEmpty());
        EXPECT_TRUE(shape->SurfaceTexture.IsEmpty());
    }
    ASSERT_EQ(3, CMissingTextures::m_textures.GetSize());
    EXPECT_EQ(L"nowhere.jpg", CMissingTextures::m_textures[0]);
    EXPECT_EQ(L"far.png", CMissingTextures::m_textures[1]);
    EXPECT_EQ(L"noskin.png", CMissingTextures::m_textures[2]);
    CMissingTextures::Clear();
    EXPECT_EQ(0, CMissingTextures::m_textures.GetSize());
}

TEST_F(ObjectRender, XRayKeepsItsAlphaWithoutAnImage)
{
    for (int transparency : {0, 20}) {
        auto shape = MakeShape(false, 40, 30);
        shape->Render(0, nullptr, 0);
        // Marks the finished picture with an alpha that the first render does not leave at the
        // centre. Finding 77 after the second render proves that the x-ray pass did not touch
        // alpha.
        shape->WorkImage.SetAlpha(77);
        shape->DropType = EFF_XRAY;
        shape->TransparencyValue = transparency;
        shape->Render(0, nullptr, 0);
        // Flat transparency 20 keeps 255 x 235 / 255 of the mask.
        EXPECT_EQ(transparency == 0 ? 77 : 235, PixelAt(*shape, 20, 15)[3]) << transparency;
    }
}

TEST_F(ObjectRender, BaseRenderTakesTheMaskAsAlpha)
{
    auto shape = MakeShape(true, 40, 30);
    // Opacity and transparency are both set, yet the centre must stay at 255, because mode 2 takes
    // alpha straight from the mask.
    shape->GlobalOpacity = 100;
    shape->TransparencyValue = 200;
    shape->Render(2, nullptr, 0);
    EXPECT_EQ(255, PixelAt(*shape, 20, 15)[3]);
    EXPECT_EQ(0, PixelAt(*shape, 0, 0)[3]);
    EXPECT_EQ(1, shape->Transparency);
    // A base render leaves this at 0, unlike a mode 0 render, which sets it to 1.
    EXPECT_EQ(0, shape->Rendered);
}

TEST_F(ObjectRender, SlowRendersBalanceTheWaitCursor)
{
    auto shape = MakeShape(false, 40, 30);
    shape->RenderTime = 500;
    shape->RenderStub(0, nullptr, 0);
    // A count of 0 means that every wait cursor begun during the call was also ended.
    EXPECT_EQ(0, AfxGetWaitCursorCount());
    EXPECT_LT(shape->RenderTime, 500);
    // Set again because the render above has replaced it with its own time.
    shape->RenderTime = 500;
    shape->Render(0, nullptr, 1);
    EXPECT_EQ(0, AfxGetWaitCursorCount());
}

} // namespace
