/*
 * Checks the icon that a manager keeps for an id and a width: its drawing size, the pictures it
 * generates from the normal one, and its stored form. Pictures enter through SetIcon and the icon
 * is fetched with GetImage; the result is read either as premultiplied pixels of a copy or by
 * drawing it and reading the screen colours. The serialization tests build streams by hand from a
 * height, a schema number and picture records, then compare them with stored bytes or load them.
 * Generated pictures are tested for alpha bitmaps and for masked icons separately.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CArchiveException.h"
#include "tests/support/MemoryPicture.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "tests/toolkit/foundation/PropExchangeTestSupport.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPImageManager.h"

namespace {
// The premultiplied pixels of an alpha picture (wherever it lives), top row first.
std::vector<TestPixel> PremultipliedPixels(const CXTPImageManagerIconImage& image)
{
    // GetBits may convert the picture and replace its bitmap, so it is called on a copy and the
    // image under test stays as it is.
    CXTPImageManagerIconImage copy;
    copy.Copy(image);
    const BYTE* pBits = copy.GetBits();
    const CSize size = copy.GetExtent();
    std::vector<TestPixel> pixels;
    // A picture without 32-bit pixels gives an empty vector, which the callers catch by checking
    // the size before they index.
    if (pBits == nullptr)
        return pixels;
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++) {
            TestPixel p;
            // Rows are stored bottom up at four bytes a pixel. In a picture 3 wide and 2 high, the
            // top left pixel has index (2 - 1 - 0) * 3 + 0 = 3.
            std::memcpy(&p, pBits + ((size.cy - 1 - y) * size.cx + x) * 4, 4);
            pixels.push_back(p);
        }
    return pixels;
}

bool SamePixel(const TestPixel& p, BYTE r, BYTE g, BYTE b, BYTE a)
{
    // The arguments are in red, green, blue order, whereas a TestPixel is initialised with blue
    // first.
    return p.r == r && p.g == g && p.b == b && p.a == a;
}

// One icon of a manager of its own, with a normal picture of straight
// pixels: white, black, transparent (with colour) from left to right.
struct ThreePixelIcon
{
    // pIcon points to an icon held by this manager, so it may be used only as long as the fixture
    // lives.
    CXTPImageManager manager;
    CXTPImageManagerIcon* pIcon = nullptr;

    ThreePixelIcon()
    {
        // The third pixel carries red under an alpha of zero; premultiplying has to turn it into
        // four zero bytes.
        const TestPixel pixels[3] = {{255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 255, 0}};
        CXTPImageManagerIconImage image(MakeAlphaBitmap(3, 1, [&](int x, int) { return pixels[x]; }));
        manager.SetIcon(image, 1);
        pIcon = manager.GetImage(1, 3);
    }
};

// A record starts with the length of its header, and a length of zero stands for a picture that is
// not there.
const Bytes kAbsent = {0, 0, 0, 0};

// Builds the stored form of an icon. How many records the reader expects depends on the schema, so
// the caller has to pass the matching number.
Bytes IconData(int nHeight, int nSchema, const std::vector<Bytes>& records)
{
    Bytes bytes = Le32(static_cast<DWORD>(nHeight));
    Append(bytes, Le32(static_cast<DWORD>(nSchema)));
    for (const Bytes& record : records)
        Append(bytes, record);
    return bytes;
}
} // namespace

TEST(CXTPImageManagerIconTest, DrawingSizeDefaultsFromTheIcon)
{
    CXTPImageManager manager;
    // Height and width differ on purpose, so that mixing them up would show.
    CXTPImageManagerIconImage image(MakeSolidAlphaBitmap(16, 15, {0, 0, 255, 255}));
    ASSERT_TRUE(manager.SetIcon(image, 1));
    CXTPImageManagerIcon* pIcon = manager.GetImage(1, 16);
    ASSERT_EQ(pIcon->GetHeight(), 15);

    MemoryPicture pic(40, 40);
    // Without a size the picture is drawn 16 by 15, which makes (15, 14) its last red pixel.
    pIcon->Draw(&pic.m_dc, CPoint(0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(15, 14), RGB(255, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(16, 0), RGB(255, 255, 255));
    EXPECT_EQ(pic.m_dc.GetPixel(0, 15), RGB(255, 255, 255));

    // A height of zero is filled in from the proportions: 32 wide gives 15 * 32 / 16 = 30 rows,
    // the last of them row 29.
    pIcon->DrawImage(&pic.m_dc, CPoint(0, 0), pIcon->GetIcon(), CSize(32, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(31, 29), RGB(255, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(32, 0), RGB(255, 255, 255));
    EXPECT_EQ(pic.m_dc.GetPixel(0, 30), RGB(255, 255, 255));
}

TEST(CXTPImageManagerIconTest, GeneratedAlphaImagesKeepTransparentPixels)
{
    ThreePixelIcon fixture;
    CXTPImageManagerIcon* pIcon = fixture.pIcon;
    ASSERT_NE(pIcon, nullptr);
    const COLORREF clr31 = DAVGetColorManager()->GetColor(31);
    // The expected shadow colour is 75 percent of each channel, with the fraction cut off.
    const BYTE r = BYTE(GetRValue(clr31) * 0.75), g = BYTE(GetGValue(clr31) * 0.75), b = BYTE(GetBValue(clr31) * 0.75);

    struct Case
    {
        const char* pszName;
        CXTPImageManagerIconImage* pImage;
        TestPixel white, black;
    };
    // Disabled keeps white and black, faded lifts black to 76 (30 percent of 255, cut), and shadow
    // paints both in one colour.
    const Case cases[] = {
        {"disabled", &pIcon->GetDisabledIcon(), {255, 255, 255, 255}, {0, 0, 0, 255}},
        {"faded", &pIcon->GetFadedIcon(), {255, 255, 255, 255}, {76, 76, 76, 255}},
        {"shadow", &pIcon->GetShadowIcon(), {b, g, r, 255}, {b, g, r, 255}},
    };
    for (const Case& c : cases) {
        const std::vector<TestPixel> pixels = PremultipliedPixels(*c.pImage);
        ASSERT_EQ(pixels.size(), 3u) << c.pszName;
        EXPECT_TRUE(SamePixel(pixels[0], c.white.r, c.white.g, c.white.b, c.white.a)) << c.pszName;
        EXPECT_TRUE(SamePixel(pixels[1], c.black.r, c.black.g, c.black.b, c.black.a)) << c.pszName;
        // The red hidden in the transparent source pixel must not come back in a generated
        // picture.
        EXPECT_TRUE(SamePixel(pixels[2], 0, 0, 0, 0)) << c.pszName;
    }
}

TEST(CXTPImageManagerIconTest, DisabledImageTakesTheThemeRampWhenBothColoursAreGiven)
{
    ThreePixelIcon ramp;
    ramp.pIcon->CreateDisabledIcon(RGB(200, 100, 0), RGB(0, 50, 100));
    std::vector<TestPixel> pixels = PremultipliedPixels(ramp.pIcon->GetDisabledIcon());
    ASSERT_EQ(pixels.size(), 3u);
    EXPECT_TRUE(SamePixel(pixels[0], 200, 100, 0, 255)); // luminance 1: the light colour
    EXPECT_TRUE(SamePixel(pixels[1], 0, 50, 100, 255)); // luminance 0: the dark colour

    ThreePixelIcon grey;
    // COLORREF(-1) counts as no colour. With just one colour given the ramp is not used, so white
    // stays white and does not become 200, 100, 0.
    grey.pIcon->CreateDisabledIcon(RGB(200, 100, 0), COLORREF(-1));
    pixels = PremultipliedPixels(grey.pIcon->GetDisabledIcon());
    EXPECT_TRUE(SamePixel(pixels[0], 255, 255, 255, 255));
}

TEST(CXTPImageManagerIconTest, GeneratedIconImagesRecolourOnlyUnderTheMask)
{
    CXTPImageManager manager;
    // The same white, black and transparent pixels as in ThreePixelIcon, but with the transparency
    // held in an icon mask.
    HICON hIcon = MakeMaskedIcon(3, 1, [](int x, int) {
        return x == 0 ? RGB(255, 255, 255) : x == 1 ? RGB(0, 0, 0) : COLORREF(-1);
    });
    CXTPImageManagerIconImage image(hIcon, TRUE);
    ASSERT_TRUE(manager.SetIcon(image, 1));
    CXTPImageManagerIcon* pIcon = manager.GetImage(1, 3);
    // Makes sure that the cases below really test a masked icon and not an alpha picture.
    ASSERT_FALSE(pIcon->IsAlpha());

    struct Case
    {
        const char* pszName;
        CXTPImageManagerIconImage* pImage;
        COLORREF white, black;
    };
    const Case cases[] = {
        {"disabled", &pIcon->GetDisabledIcon(), RGB(255, 255, 255), RGB(0, 0, 0)},
        {"faded", &pIcon->GetFadedIcon(), RGB(255, 255, 255), RGB(76, 76, 76)},
    };
    for (const Case& c : cases) {
        // Two backgrounds show that the third pixel is truly left alone; with one, a painted pixel
        // could match it by chance.
        for (COLORREF clrBack : {RGB(0, 0, 255), RGB(0, 255, 0)}) {
            MemoryPicture pic(3, 1);
            pic.m_dc.FillSolidRect(0, 0, 3, 1, clrBack);
            pIcon->DrawImage(&pic.m_dc, CPoint(0, 0), *c.pImage, CSize(3, 1));
            EXPECT_EQ(pic.m_dc.GetPixel(0, 0), c.white) << c.pszName;
            EXPECT_EQ(pic.m_dc.GetPixel(1, 0), c.black) << c.pszName;
            EXPECT_EQ(pic.m_dc.GetPixel(2, 0), clrBack) << c.pszName;
        }
    }
    // The shadow is the shadow colour wherever the picture is opaque.
    const COLORREF clr31 = DAVGetColorManager()->GetColor(31);
    const COLORREF clrShadow =
        RGB(int(GetRValue(clr31) * 0.75), int(GetGValue(clr31) * 0.75), int(GetBValue(clr31) * 0.75));
    MemoryPicture pic(3, 1);
    pIcon->DrawImage(&pic.m_dc, CPoint(0, 0), pIcon->GetShadowIcon(), CSize(3, 1));
    EXPECT_EQ(pic.m_dc.GetPixel(0, 0), clrShadow);
    // The transparent pixel keeps the white that the memory picture starts with.
    EXPECT_EQ(pic.m_dc.GetPixel(2, 0), RGB(255, 255, 255));

    // Mono: every non-white pixel in one colour.
    MemoryPicture mono(3, 1);
    pIcon->DrawMono(&mono.m_dc, CPoint(0, 0), pIcon->GetIcon(), CSize(3, 1), RGB(0, 0, 255));
    EXPECT_EQ(mono.m_dc.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mono.m_dc.GetPixel(1, 0), RGB(0, 0, 255));
}

TEST(CXTPImageManagerIconTest, PicturesWithoutResourcesGetNoFadedOrShadowImage)
{
    CXTPImageManager manager;
    CXTPImageManagerIconImage image(MakeSolidAlphaBitmap(4, 4, {0, 0, 255, 255}));
    image.SetUseResources(FALSE);
    ASSERT_TRUE(manager.SetIcon(image, 1));
    CXTPImageManagerIcon* pIcon = manager.GetImage(1, 4);
    EXPECT_EQ(&pIcon->GetFadedIcon(), &pIcon->GetIcon(0));
    EXPECT_TRUE(pIcon->GetShadowIcon().IsEmpty());
}

TEST(CXTPImageManagerIconTest, IconDataIsStoredByteForByte)
{
    CXTPImageManager manager;
    // The first pixel is opaque and is stored unchanged; the second loses its grey because its
    // alpha is zero.
    const TestPixel pixels[2] = {{30, 20, 10, 255}, {200, 200, 200, 0}};
    CXTPImageManagerIconImage image(MakeAlphaBitmap(2, 1, [&](int x, int) { return pixels[x]; }));
    ASSERT_TRUE(manager.SetIcon(image, 1));
    CXTPImageManagerIcon* pIcon = manager.GetImage(1, 2);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { pIcon->Serialize(ar); });
    // Height, schema 42, the premultiplied normal picture without a mask,
    // then disabled, hot, checked and pressed pictures absent.
    const Bytes expected = IconData(1, 42,
                                    {AlphaRecord({{30, 20, 10, 255}, {0, 0, 0, 0}}), kAbsent, kAbsent, kAbsent, kAbsent,
                                     kAbsent, kAbsent, kAbsent, kAbsent, kAbsent});
    // One picture and nine absent ones make the ten records of schema 42. Each absent one still
    // takes up its four bytes.
    EXPECT_EQ(bytes, expected);
}

TEST(CXTPImageManagerIconTest, OlderSchemasReadFewerRecords)
{
    // Follows the icon in the stream. If the reader took one record too many or too few, the value
    // read next would not be this one.
    const Bytes marker = Le32(0x5EEDF00D);
    // Read as straight pixels, 100 becomes 100 * 128 / 255 = 50; read as premultiplied ones, it
    // stays 100.
    const Bytes hot = AlphaRecord({{100, 100, 100, 128}});
    struct Case
    {
        int nSchema;
        // How many picture records the reader takes from the stream under this schema.
        int nRecords;
        BYTE expectedGrey;
    };
    // Before schema 25 stored pixels are straight and get premultiplied.
    const Case cases[] = {{7, 6, 50}, {16, 8, 50}, {42, 10, 100}};
    for (const Case& c : cases) {
        // The hot picture is the fifth record in every schema tested. The normal one is opaque, so
        // premultiplying cannot change it and one expectation fits all cases.
        std::vector<Bytes> records = {AlphaRecord({{1, 2, 3, 255}}), kAbsent, kAbsent, kAbsent, hot, kAbsent};
        while (static_cast<int>(records.size()) < c.nRecords)
            records.push_back(kAbsent);
        Bytes bytes = IconData(16, c.nSchema, records);
        Append(bytes, marker);

        CXTPImageManager manager;
        CXTPImageManagerIconSet set(9, &manager);
        CXTPImageManagerIcon* pIcon = set.CreateIcon(1);
        DWORD nAfter = 0;
        LoadBytes(bytes, [&](CArchive& ar) {
            pIcon->Serialize(ar);
            ar >> nAfter;
        });
        EXPECT_EQ(nAfter, 0x5EEDF00Du) << c.nSchema;
        // The height comes from the stream and not from the picture, which is one pixel high.
        EXPECT_EQ(pIcon->GetHeight(), 16);
        std::vector<TestPixel> normal = PremultipliedPixels(pIcon->GetIcon(0));
        ASSERT_EQ(normal.size(), 1u);
        EXPECT_TRUE(SamePixel(normal[0], 3, 2, 1, 255));
        std::vector<TestPixel> hotPixels = PremultipliedPixels(pIcon->GetImage(CXTPImageManagerIcon::xtpImageHot));
        ASSERT_EQ(hotPixels.size(), 1u) << c.nSchema;
        EXPECT_EQ(hotPixels[0].g, c.expectedGrey) << c.nSchema;
        EXPECT_TRUE(pIcon->GetImage(CXTPImageManagerIcon::xtpImageChecked).IsEmpty());
    }
}

TEST(CXTPImageManagerIconTest, RecordsThatDoNotFitFailWithoutGreatAllocations)
{
    // Returns the cause of the archive exception, or -1 if loading went through without one.
    auto readCause = [](const Bytes& bytes) {
        CXTPImageManager manager;
        CXTPImageManagerIconSet set(9, &manager);
        int nCause = -1;
        try {
            LoadBytes(bytes, [&](CArchive& ar) { set.CreateIcon(1)->Serialize(ar); });
        } catch (CArchiveException* e) {
            // The cause is copied first, because Delete may free the exception object.
            nCause = e->m_cause;
            e->Delete();
        }
        return nCause;
    };
    // A header longer than any header.
    Bytes bytes = IconData(16, 42, {});
    // 5000 takes the place of the header length. Only 64 bytes follow, yet the cause is not
    // endOfFile: the length is refused before that much is read.
    Append(bytes, Le32(5000));
    bytes.resize(bytes.size() + 64, 0);
    EXPECT_EQ(readCause(bytes), CArchiveException::genericException);

    // Pixels announced far past the end of the stream.
    Bytes record = AlphaRecord({{1, 2, 3, 255}});
    // The first 56 bytes come before the pixel byte count, which is replaced here by a huge number
    // with just four bytes behind it.
    Bytes huge(record.begin(), record.begin() + 56);
    Append(huge, Le32(0x7FFFFFF0));
    Append(huge, {1, 2, 3, 4});
    EXPECT_EQ(readCause(IconData(16, 42, {huge})), CArchiveException::endOfFile);

    // A header whose picture the pixels do not cover: nothing, and the
    // records after it are still read.
    Bytes shortPixels = AlphaRecord({{1, 2, 3, 255}, {4, 5, 6, 255}});
    // The header describes two pixels, which need eight bytes, but the count announces four and
    // four follow.
    Bytes cut(shortPixels.begin(), shortPixels.begin() + 56);
    Append(cut, Le32(4));
    Append(cut, {1, 2, 3, 255});
    Bytes icon = IconData(
        16, 42,
        {cut, kAbsent, kAbsent, kAbsent, AlphaRecord({{9, 9, 9, 255}}), kAbsent, kAbsent, kAbsent, kAbsent, kAbsent});
    CXTPImageManager manager;
    CXTPImageManagerIconSet set(9, &manager);
    CXTPImageManagerIcon* pIcon = set.CreateIcon(1);
    LoadBytes(icon, [&](CArchive& ar) { pIcon->Serialize(ar); });
    EXPECT_TRUE(pIcon->GetIcon(0).IsEmpty());
    // The hot picture arrives intact, so the reader consumed the short record exactly and stayed
    // in step.
    EXPECT_FALSE(pIcon->GetImage(CXTPImageManagerIcon::xtpImageHot).IsEmpty());
}

TEST(CXTPImageManagerIconTest, IconPicturesTravelAsColourAndMask)
{
    CXTPImageManager manager;
    HICON hIcon = MakeMaskedIcon(4, 4, [](int x, int) { return x < 2 ? RGB(0, 128, 0) : COLORREF(-1); });
    CXTPImageManagerIconImage image(hIcon, TRUE);
    ASSERT_TRUE(manager.SetIcon(image, 1));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { manager.GetImage(1, 4)->Serialize(ar); });

    CXTPImageManager loaded;
    CXTPImageManagerIconSet set(1, &loaded);
    // The icon is created with width 4 to match the stored picture, and the stream fills in the
    // rest.
    CXTPImageManagerIcon* pIcon = set.CreateIcon(4);
    LoadBytes(bytes, [&](CArchive& ar) { pIcon->Serialize(ar); });
    EXPECT_FALSE(pIcon->IsAlpha());
    MemoryPicture pic(4, 4);
    // A blue background separates the two halves: green proves that the colours were kept, and
    // blue at (3, 3) that the mask was.
    pic.m_dc.FillSolidRect(0, 0, 4, 4, RGB(0, 0, 255));
    pIcon->Draw(&pic.m_dc, CPoint(0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(1, 1), RGB(0, 128, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(3, 3), RGB(0, 0, 255));
}
