/*
 * Draws objects onto an in-memory canvas and compares single pixels with worked-out values. The
 * canvas wraps a GDI bitmap whose bytes can be read directly, and the usual object is a rectangle
 * already rendered at a known place. A test changes a few properties, calls Draw or DrawOutline
 * and reads a pixel back. Rendering comes before drawing, and tests that blank the work picture do
 * so after rendering, which would fill it again. With the default colours the blue byte tells what
 * is visible: 32 is the canvas, 50 the rectangle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "imaging/BlendMode.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CDC.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// A 100 x 80 memory device context over a 32-bit picture of one colour.
class Canvas
{
public:
    explicit Canvas(COLORREF background = RGB(128, 64, 32))
    {
        m_dc.m_hDC = ::CreateCompatibleDC(nullptr);
        // As in MFC, output goes through one handle and attribute queries through the other, so
        // both must name the same device context.
        m_dc.m_hAttribDC = m_dc.m_hDC;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_bitmap = ::CreateDIBSection(m_dc.m_hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        // The bitmap selected before is kept because the destructor has to put it back.
        m_old = ::SelectObject(m_dc.m_hDC, m_bitmap);
        // Pixels are stored blue, green, red, alpha. At 32 bits a pixel the rows need no padding,
        // so one running index covers the whole picture.
        for (int i = 0; i < kWidth * kHeight; ++i) {
            m_bits[i * 4] = GetBValue(background);
            m_bits[i * 4 + 1] = GetGValue(background);
            m_bits[i * 4 + 2] = GetRValue(background);
            m_bits[i * 4 + 3] = 0;
        }
    }
    // The order matters: GDI does not delete a bitmap while it is selected into a device context,
    // so the old one is selected back first.
    ~Canvas()
    {
        ::SelectObject(m_dc.m_hDC, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc.m_hDC);
        // The CDC member is destroyed after this body and must not be left holding a handle that
        // is already deleted.
        m_dc.m_hDC = nullptr;
        m_dc.m_hAttribDC = nullptr;
    }
    CDC* DC() { return &m_dc; }
    // GDI may batch its calls, so they are flushed before the bitmap memory is read directly. The
    // pointer is valid while the canvas lives; x must be 0..99 and y 0..79, as nothing checks
    // them.
    const BYTE* At(int x, int y)
    {
        ::GdiFlush();
        // The negative height above puts the top row first, so y needs no flipping, unlike in the
        // objects' own pictures.
        return m_bits + (static_cast<size_t>(y) * kWidth + x) * 4;
    }
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 80;

private:
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    // Memory of the DIB section, released together with m_bitmap.
    BYTE* m_bits = nullptr;
};

// An opaque rendered rectangle at outer (10, 10, 40, 30).
std::unique_ptr<CDrawObject> MakeDrawn(COLORREF fill = RGB(200, 100, 50))
{
    auto o = MakeShape(false, 40, 30, 1);
    // Covers canvas columns 10..49 and rows 10..39, so (30, 20) is inside and (5, 5) outside.
    o->Box.SetOuter(10, 10, 40, 30, 2);
    o->FillColor = fill;
    // Comes after box and colour are set, since it paints the work picture from them and Draw then
    // puts that picture on the canvas.
    o->Render(0, nullptr, 0);
    return o;
}

} // namespace

TEST(ObjectDrawing, EveryMixingModeBlendsOverTheCanvas)
{
    const COLORREF background = RGB(128, 64, 32);
    // Walks the modes as consecutive integers, so a mode numbered between these two is covered
    // without a change here.
    for (int mode = MODE_NORMAL; mode <= MODE_COLORIZE; ++mode) {
        // A fresh canvas for each mode, or the result of one would become the background of the
        // next.
        Canvas canvas(background);
        auto o = MakeDrawn();
        o->MixingMode = mode;
        o->Draw(canvas.DC(), false, Canvas::kWidth, Canvas::kHeight, 0, 0, 0);
        // The fill and background colours in blue, green, red order. BlendPixel gives the
        // reference, so the test checks that Draw applies the right mode to the right colours, not
        // the formulas themselves.
        const BYTE s[3] = {50, 100, 200};
        const BYTE d[3] = {32, 64, 128};
        BYTE expected[3];
        BlendPixel(mode, s, d, expected);
        const BYTE* inside = canvas.At(30, 20);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(expected[c], inside[c]) << "mode " << mode << " channel " << c;
        const BYTE* outside = canvas.At(5, 5);
        EXPECT_EQ(32, outside[0]) << mode;
    }
}

TEST(ObjectDrawing, OffsetsAndHiddenObjects)
{
    Canvas canvas;
    auto o = MakeDrawn();
    // The offset moves the rectangle to columns 40..79 and rows 30..59: (60, 40) is now inside and
    // (30, 20) shows the canvas.
    o->Draw(canvas.DC(), false, Canvas::kWidth, Canvas::kHeight, 30, 20, 0);
    EXPECT_EQ(50, canvas.At(60, 40)[0]);
    EXPECT_EQ(32, canvas.At(30, 20)[0]);

    Canvas empty;
    // Set after rendering, so a finished picture exists and both drawing calls have to hold it
    // back.
    o->Hidden = 1;
    o->Draw(empty.DC(), false, Canvas::kWidth, Canvas::kHeight, 0, 0, 0);
    o->DrawOutline(empty.DC());
    EXPECT_EQ(32, empty.At(30, 20)[0]);
}

TEST(ObjectDrawing, ShadowPicturesFollowTheDropKind)
{
    struct Case
    {
        const char* what;
        int dropType, offset, angle;
        // Object corner at 10, plus any shift, minus the margin of 5. The drop shadow at offset 10
        // and angle 0 lands at 10 + 10 - 5 = 15 across and 10 - 5 = 5 down; the inset cut-out
        // ignores its offset of 20 and lands at (5, 5).
        int x, y; // where the shadow's top-left pixel lands
        bool drawn;
    } cases[] = {
        {"drop", EFF_NORMALDROP, 10, 0, 10 + 10 - 5, 10 - 5, true},
        {"sun with no offset", EFF_SUNSHADOW, 0, 45, 10 - 5, 10 + 5 - 5, true},
        {"inset cut-out", EFF_INSETCUTOUT, 20, 90, 10 - 5, 10 - 5, true},
        {"cut-out", EFF_CUTOUT, 10, 0, 10 + 10 - 5, 10 - 5, false},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        auto o = MakeDrawn();
        o->WorkImage.SetAlpha(0); // only the shadow shows
        o->DropType = c.dropType;
        o->DropOffset = c.offset;
        o->DropAngle = c.angle;
        o->ShadowMargin = 5;
        // The object's 40 x 30 plus the margin of 5 on each side.
        o->ShadowImage.Create(50, 40);
        o->ShadowImage.FillOpaque(RGB(0, 0, 0));
        o->Draw(canvas.DC(), false, Canvas::kWidth, Canvas::kHeight, 0, 0, 0);
        EXPECT_EQ(c.drawn ? 0 : 32, canvas.At(c.x, c.y)[0]) << c.what;
        // The pixel to the left must still be canvas; together with the check above this fixes the
        // shadow's left edge exactly.
        EXPECT_EQ(32, canvas.At(c.x - 1, c.y)[0]) << c.what;
    }
}

TEST(ObjectDrawing, LensesOffDrawsPlainPicturesAndHidesXRay)
{
    struct Case
    {
        int dropType;
        bool lensesOff;
        bool drawn;
    } cases[] = {{EFF_XRAY, true, false}, {EFF_XRAY, false, true}, {EFF_MAGNIF, true, true}};
    for (const Case& c : cases) {
        Canvas canvas;
        auto o = MakeDrawn();
        o->DropType = c.dropType;
        // A small picture that must be gone once an X-ray object is drawn with lenses off.
        o->Image.Create(4, 4);
        o->Draw(canvas.DC(), c.lensesOff, Canvas::kWidth, Canvas::kHeight, 0, 0, 0);
        EXPECT_EQ(c.drawn ? 50 : 32, canvas.At(30, 20)[0]) << c.dropType << c.lensesOff;
        if (c.lensesOff && c.dropType == EFF_XRAY) {
            EXPECT_TRUE(o->Image.IsEmpty());
        }
    }
    // The flag is cleared by drawing a glow but kept by drawing a border lens, which must still
    // put its own picture on the canvas.
    auto lens = MakeDrawn();
    lens->LensEnvFlag = 1;
    lens->DropType = EFF_GLOW;
    Canvas canvas;
    lens->Draw(canvas.DC(), false, Canvas::kWidth, Canvas::kHeight, 0, 0, 0);
    EXPECT_EQ(0, lens->LensEnvFlag);
    lens->LensEnvFlag = 1;
    lens->DropType = EFF_BORDERLENS;
    lens->Draw(canvas.DC(), false, Canvas::kWidth, Canvas::kHeight, 0, 0, 0);
    EXPECT_EQ(1, lens->LensEnvFlag);
    EXPECT_EQ(50, canvas.At(30, 20)[0]); // drawn as a plain picture
}

TEST(ObjectDrawing, MissingFilesAreMarkedOnThePicture)
{
    Canvas canvas(RGB(255, 255, 255));
    auto o = MakeShape(false, 80, 60, 1);
    o->Box.SetOuter(10, 10, 80, 60, 2);
    o->Render(0, nullptr, 0);
    // Makes the object itself invisible, so that dark pixels can come from the marks alone.
    o->WorkImage.SetAlpha(0);
    o->TextureMissing = 1;
    o->MissingTextureName = L"gone.fbf";
    o->Draw(canvas.DC(), false, Canvas::kWidth, Canvas::kHeight, 0, 0, 0);
    // The text sits at the top; below it the frame and the diagonals show.
    EXPECT_EQ(0, canvas.At(89, 60)[2]); // right edge
    // The box spans columns 10..89 and rows 10..69, so 89 and 69 are its last column and row.
    EXPECT_EQ(0, canvas.At(50, 69)[1]); // bottom edge
    // At row 60 the diagonals run near columns 23 and 77, far from column 50.
    EXPECT_EQ(255, canvas.At(50, 60)[0]); // between the diagonals
    EXPECT_EQ(255, canvas.At(95, 60)[0]); // outside
}

TEST(ObjectDrawing, WireframeOfABitmapIsADarkRedFrameAndHalfTone)
{
    Canvas canvas(RGB(0, 0, 0));
    CDrawObject bitmap;
    bitmap.Image.Create(30, 20);
    bitmap.Image.FillOpaque(RGB(200, 200, 200));
    bitmap.InitAsBitmap(POINT{20, 20});
    bitmap.WorkImage.FillOpaque(RGB(200, 200, 200));
    // A length other than 0 makes the object count as a package, which gets a second frame two
    // pixels inside the first.
    bitmap.PackageLength = 1;
    bitmap.DrawOutline(canvas.DC());
    // The half-tone picture lies over the frames: (picture + below) >> 1.
    EXPECT_EQ((0x80 + 200) >> 1, canvas.At(20, 30)[2]); // outer frame
    // Blue has no share in the dark red frame: (0 + 200) >> 1 = 100. In red the frame gives (128 +
    // 200) >> 1 = 164.
    EXPECT_EQ(100, canvas.At(20, 30)[0]);
    EXPECT_EQ((0x80 + 200) >> 1, canvas.At(22, 30)[2]); // the package's inner frame
    EXPECT_EQ(100, canvas.At(30, 30)[2]);
    EXPECT_EQ(0, canvas.At(55, 30)[2]); // outside
    // There is no package data behind the length, so it goes back to 0 before the object is
    // destroyed.
    bitmap.PackageLength = 0;
}

TEST(ObjectDrawing, LensFlarePictureIsRebuiltOnlyWhenStale)
{
    auto flare = MakeDrawn();
    flare->DropType = EFF_LENSFLARE;
    // The first call builds the picture in the given size, clears the dirty flag and remembers the
    // outer rectangle, with which later calls detect a move.
    flare->RenderLensFlare(60, 50);
    EXPECT_EQ(60, flare->Image.m_nWidth);
    EXPECT_EQ(255, flare->Image.GetBits()[3]);
    EXPECT_EQ(0, flare->LensFlareDirty);
    EXPECT_EQ(flare->GetOuterRect(), flare->LensCache);
    // A marker in the cached picture: it survives as long as the picture is kept and vanishes when
    // it is rebuilt.
    flare->Image.GetBits()[0] = 77;
    flare->RenderLensFlare(60, 50); // nothing changed: kept
    EXPECT_EQ(77, flare->Image.GetBits()[0]);
    // This flag puts off one rebuild. The box has moved, yet the next call keeps the old picture
    // and resets the flag; the call after that rebuilds.
    flare->LensFlareFrame = 1;
    flare->Box.OffsetInt(3, 0);
    flare->RenderLensFlare(60, 50); // this frame keeps the old picture
    EXPECT_EQ(77, flare->Image.GetBits()[0]);
    EXPECT_EQ(0, flare->LensFlareFrame);
    flare->RenderLensFlare(60, 50);
    EXPECT_NE(77, flare->Image.GetBits()[0]);

    auto other = MakeDrawn();
    // Without the lens flare effect the call returns 0 and creates no picture.
    EXPECT_EQ(0, other->RenderLensFlare(60, 50));
    EXPECT_TRUE(other->Image.IsEmpty());
}

TEST(ObjectDrawing, LensShowsTheCanvasBeneathIt)
{
    // A magnifier of no strength at full intensity shows the canvas under it;
    // at intensity 0 its own colours (times 255 / 256).
    struct Case
    {
        int intensity;
        // The expected blue byte: 32 is the canvas itself, and 50 * 255 / 256 = 49.8 is cut to 49.
        int blue;
    } cases[] = {{255, 32}, {0, 49}};
    for (const Case& c : cases) {
        Canvas canvas;
        auto o = MakeDrawn();
        o->DropType = EFF_MAGNIF;
        o->DropOffset = 0;
        o->DropWidthExact = 0;
        o->DropIntensity = c.intensity;
        o->Draw(canvas.DC(), false, Canvas::kWidth, Canvas::kHeight, 0, 0, RGB(255, 255, 255));
        EXPECT_EQ(c.blue, canvas.At(30, 20)[0]) << c.intensity;
        EXPECT_EQ(32, canvas.At(5, 5)[0]) << c.intensity;
    }
}
