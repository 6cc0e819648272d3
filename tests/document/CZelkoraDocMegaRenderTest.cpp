/*
 * Checks CZelkoraDoc's MegaRender and its helpers for upsampling and packages, at a magnification
 * of 2. The fixture starts each test with a white 40 by 30 canvas; a test adds its shapes, and
 * RenderTwice doubles the canvas, renders and puts the canvas back. The finished picture lands in
 * the target section, while the separate layers go to RecordedLayers, to be read afterwards in the
 * order they arrived. Layers add up over the renders of one test, since the recorder is not
 * cleared between them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "document/CPSDLayerList.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The layers as the Mega-Render hands them over, kept as given.
class RecordedLayers final : public CPSDLayerList
{
public:
    struct Layer
    {
        std::unique_ptr<CDIBSection> bitmap;
        int left = 0;
        int top = 0;
        CString name;
        int mode = 0;
    };

    void Add(std::unique_ptr<CDIBSection> bitmap, int left, int top, const CString& name, int mode) override
    {
        // Layer is an aggregate, which make_unique cannot build from a plain argument list before
        // C++20, so a braced temporary is moved in. The recorder owns the bitmap from here on.
        m_layers.push_back(std::make_unique<Layer>(Layer{std::move(bitmap), left, top, name, mode}));
    }
    int GetSize() const { return static_cast<int>(m_layers.size()); }
    // The index is not checked, so a test asserts GetSize before it reads a layer. The recorder
    // keeps ownership of what it returns.
    const Layer* operator[](int i) const { return m_layers[i].get(); }

private:
    std::vector<std::unique_ptr<Layer>> m_layers;
};

class DocumentMegaRender : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        doc.BackgroundColor = kWhite;
        Canvas(40, 30);
    }

    void Canvas(int width, int height)
    {
        doc.CanvasWidth = width;
        doc.CanvasHeight = height;
    }
    CDrawObject* Shape(const wchar_t* key, bool ellipse, int x, int y, int w, int h, COLORREF color)
    {
        CDrawObject* shape = AddShape(doc, key, ellipse, x, y, w, h);
        shape->FillColor = color;
        // Rendering comes after the colour is set, so that the shape's own image is drawn with it.
        shape->Render(0, nullptr, 0);
        return shape;
    }
    // The document at twice its size, as the exporters call it.
    void RenderTwice(CDIBSection& target, int transparent = 0)
    {
        const int width = doc.CanvasWidth;
        const int height = doc.CanvasHeight;
        Canvas(width * 2, height * 2);
        // MegaRender is given a canvas that is already magnified, along with the factor. EXPECT
        // rather than ASSERT lets a failed render still reach the line that restores the canvas.
        EXPECT_TRUE(doc.MegaRender(target, 2, &layers, transparent));
        Canvas(width, height);
    }

    CZelkoraDoc doc;
    RecordedLayers layers;
};

// Allows a difference of up to 7 in each channel, for edges and rounding that differ between the
// two sizes: 255 against 248 passes, 255 against 247 does not.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) < 8 && std::abs(GetGValue(a) - GetGValue(b)) < 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 8;
}

TEST_F(DocumentMegaRender, AnEmptyDocumentIsTheBackgroundAtTheMagnifiedSize)
{
    for (int transparent : {0, 1}) {
        CDIBSection target;
        RenderTwice(target, transparent);
        ASSERT_EQ(80, target.m_nWidth);
        ASSERT_EQ(60, target.m_nHeight);
        EXPECT_EQ(kWhite, ColorAt(target, 79, 59));
        // The flag changes the alpha alone: the background colour checked above is white in both
        // passes.
        EXPECT_EQ(transparent ? 0 : 255, PixelAt(target, 0, 0)[3]);
    }
    EXPECT_EQ(0, layers.GetSize());
}

TEST_F(DocumentMegaRender, EveryObjectIsRenderedAgainAtTwiceItsSize)
{
    CDrawObject* rect = Shape(L"rect", false, 5, 5, 20, 10, kRed);
    Shape(L"ellipse", true, 20, 12, 16, 14, kBlue);
    CDIBSection plain;
    doc.RenderDocument(plain, FALSE, kWhite, nullptr, FALSE, FALSE, FALSE);
    CDIBSection mega;
    RenderTwice(mega);
    ASSERT_EQ(80, mega.m_nWidth);
    // In order: inside the rectangle, the centre of the ellipse (20 + 16 / 2, 12 + 14 / 2), two
    // spots of bare background, and the rectangle again just above the ellipse. Point (10, 9) is
    // compared with (21, 19) in the magnified picture.
    const POINT points[] = {{10, 9}, {28, 19}, {2, 25}, {38, 2}, {20, 10}};
    for (const POINT& p : points)
        EXPECT_PRED2(Near, ColorAt(plain, p.x, p.y), ColorAt(mega, 2 * p.x + 1, 2 * p.y + 1)) << p.x << "," << p.y;
    EXPECT_EQ(kRed, ColorAt(mega, 20, 19));
    EXPECT_EQ(kBlue, ColorAt(mega, 56, 38));
    // The document itself is left as it was.
    EXPECT_EQ(CRect(5, 5, 25, 15), rect->GetOuterRect());
    EXPECT_EQ(1, rect->RenderScale);
    EXPECT_EQ(20, rect->WorkImage.m_nWidth);
    ASSERT_EQ(2, layers.GetSize());
    // The rectangle is 20 wide at x 5, so its layer is 40 wide at x 10.
    EXPECT_EQ(40, layers[0]->bitmap->m_nWidth);
    EXPECT_EQ(10, layers[0]->left);
}

TEST_F(DocumentMegaRender, ProgressCountsSkippedObjectsToo)
{
    for (int i = 0; i < 4; ++i)
        Shape(L"A", false, i * 10, 0, 10, 10, kRed)->Hidden = i == 2;
    std::vector<CString> texts;
    frameHost.OnSetStatusText = [&](StatusPane, LPCTSTR text) { texts.push_back(text); };
    CDIBSection target;
    RenderTwice(target);
    // Each of the four objects advances the count by a quarter. The hidden third one still brings
    // it to 75% but yields no layer, which leaves three.
    EXPECT_EQ((std::vector<CString>{L"Working: 25%", L"Working: 50%", L"Working: 75%", L"Working: 100%"}), texts);
    EXPECT_EQ(3, layers.GetSize());
    // The keys became unique on the way.
    EXPECT_NE(doc.Objects.GetHead()->Key, doc.Objects.GetTail()->Key);
}

TEST_F(DocumentMegaRender, TexturesAndMasksGrowOnTheObjectsTheListsName)
{
    doc.MegaRenderTextureMode = 2;
    // The suffix asks for the texture without the surface, so Circle gets 1 and 0, while the bare
    // Star gets both.
    doc.MegaRenderTextureList.Add(L"Circle -s");
    doc.MegaRenderTextureList.Add(L"Star");
    doc.MegaRenderTranspMode = 2;
    // The trailing space keeps this entry from matching Star. Names are compared with case as
    // well, so star matches no entry in either list.
    doc.MegaRenderTranspList.Add(L"Star ");
    doc.MegaRenderTranspList.Add(L"Circle");
    struct Case
    {
        const wchar_t* name;
        int texture, surface, transparency;
    } cases[] = {{L"Circle", 1, 0, 1}, {L"Star", 1, 1, 0}, {L"star", 0, 0, 0}};
    for (const Case& c : cases) {
        // Starting at -1 shows that a result of 0 was really written.
        int texture = -1, surface = -1, transparency = -1;
        doc.GetMegaRenderUpsampling(c.name, texture, surface, transparency);
        EXPECT_EQ(c.texture, texture) << c.name;
        EXPECT_EQ(c.surface, surface) << c.name;
        EXPECT_EQ(c.transparency, transparency) << c.name;
    }
    // Mode 1 turns texture and surface on and mode 0 turns transparency off whatever the name, so
    // the lists no longer matter.
    doc.MegaRenderTextureMode = 1;
    doc.MegaRenderTranspMode = 0;
    int texture = 0, surface = 0, transparency = -1;
    doc.GetMegaRenderUpsampling(L"any", texture, surface, transparency);
    EXPECT_EQ(1, texture);
    EXPECT_EQ(1, surface);
    EXPECT_EQ(0, transparency);
}

TEST_F(DocumentMegaRender, LayersHoldShadowsObjectsAndTheFlare)
{
    Canvas(60, 40);
    CDrawObject* dropped = Shape(L"dropped", false, 5, 5, 20, 10, kRed);
    dropped->KindName = L"Box";
    dropped->DropType = EFF_NORMALDROP;
    dropped->MixingMode = MODE_MULTIPLY;
    // Shape rendered the object before it had a drop type, so it is rendered once more with it.
    dropped->Render(0, nullptr, 0);
    CDrawObject* cut = Shape(L"cut", false, 30, 5, 20, 10, kRed);
    // Without a name its layer is named by its kind.
    cut->KindName = L"";
    cut->DropType = EFF_CUTOUT;
    cut->Render(0, nullptr, 0);
    CDrawObject* flare = Shape(L"flare", false, 30, 20, 10, 10, kRed);
    flare->DropType = EFF_LENSFLARE;
    CDIBSection target;
    RenderTwice(target);
    // The shadow comes before the object that casts it, and the cutout adds no shadow layer of its
    // own: two layers for the box, one for the cutout, one for the flare.
    ASSERT_EQ(4, layers.GetSize());
    EXPECT_EQ(L"Shadow Box", layers[0]->name);
    // The shadow's layer does not take over the object's multiply mode.
    EXPECT_EQ(0, layers[0]->mode);
    EXPECT_EQ(L"Box", layers[1]->name);
    EXPECT_EQ(MODE_MULTIPLY, layers[1]->mode);
    EXPECT_EQ(10, layers[1]->left);
    EXPECT_EQ(L"Object", layers[2]->name);
    EXPECT_EQ(L"Flare", layers[3]->name);
    EXPECT_EQ(3, layers[3]->mode);
    // The flare's layer spans the whole magnified canvas, 120 by 80, not the 10 by 10 object.
    EXPECT_EQ(120, layers[3]->bitmap->m_nWidth);
    EXPECT_EQ(80, layers[3]->bitmap->m_nHeight);
}

TEST_F(DocumentMegaRender, PackagesAndClonesAreRebuiltFromTheirMembersAtTheMagnification)
{
    CDrawObject* red = Shape(L"red", false, 0, 0, 20, 20, kRed);
    CDrawObject* blue = Shape(L"blue", false, 20, 0, 20, 20, kBlue);
    CDrawObjectList selection;
    selection.AddTail(red);
    selection.AddTail(blue);
    CDrawObject* package = doc.CreatePackage(nullptr, selection);
    ASSERT_NE(nullptr, package);
    CDrawObject* clone = doc.ClonePackage(package);
    ASSERT_NE(nullptr, clone);
    clone->LinkMirrorH = 1;

    // A clone's copy is given its package's members, as the render does.
    for (CDrawObject* source : {package, clone}) {
        CDrawObject copy;
        copy.CopyFrom(*source);
        copy.SetPackageData(package->PackageData, package->PackageLength);
        doc.MegaRenderPackage(&copy, 2);
        // The two squares cover 40 by 20 and the package image is 6 larger each way, 46 by 26, so
        // at twice the size it is 92 by 52.
        ASSERT_EQ(92, copy.Image.m_nWidth);
        ASSERT_EQ(52, copy.Image.m_nHeight);
        EXPECT_EQ(92, copy.PackageHeader.width);
        const bool mirrored = source == clone;
        // The points lie in the left and right halves of the image, so a mirrored clone shows the
        // two colours swapped.
        EXPECT_EQ(mirrored ? kBlue : kRed, ColorAt(copy.Image, 16, 26));
        EXPECT_EQ(mirrored ? kRed : kBlue, ColorAt(copy.Image, 76, 26));
    }
    EXPECT_EQ(46, package->Image.m_nWidth);
    CDrawObject plain;
    // An object without package data is passed over and its image stays empty.
    doc.MegaRenderPackage(&plain, 2);
    EXPECT_TRUE(plain.Image.IsEmpty());
}

TEST_F(DocumentMegaRender, AnXRayShowsMagnifiedCopiesOfWhatLiesBeneath)
{
    Canvas(50, 50);
    Shape(L"A", false, 0, 0, 40, 40, kRed);
    Shape(L"B", false, 10, 10, 20, 20, kGreen);
    Shape(L"C", false, 0, 0, 40, 40, kBlue);
    CDrawObject* xray = Shape(L"X", false, 0, 0, 40, 40, kWhite);
    xray->DropType = EFF_XRAY;
    xray->DropOffset = 1;
    CDIBSection target;
    RenderTwice(target);
    // This is (20, 20) on the plain canvas, where A, B and C overlap. With an offset of 1 the
    // X-ray looks past the blue C and shows the green B.
    EXPECT_EQ(kGreen, ColorAt(target, 40, 40));
    // This is (6, 6) on the plain canvas, outside B, where C shows and not the red A at the
    // bottom.
    EXPECT_EQ(kBlue, ColorAt(target, 12, 12));
}

} // namespace
