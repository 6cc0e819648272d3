/*
 * Checks the path from a style archive to painted pixels: a module's style resource opens as a
 * zip, an item of a zip is parsed into a tree of markup elements, and that tree is measured,
 * recoloured and drawn. The item tests build their zip in memory and share one markup context
 * between the archive and the parts loaded from it. Results are read either from the properties of
 * elements found by name or from single pixels of a test picture. Loading comes first, because a
 * part without an element measures as zero and draws nothing, whatever colours or captions it is
 * given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/foundation/ZipTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/markup/CXTPMarkupBorder.h"
#include "toolkit/markup/CXTPMarkupBrush.h"
#include "toolkit/markup/CXTPMarkupCanvas.h"
#include "toolkit/markup/CXTPMarkupShape.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupTextBlock.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/themes/CXTPMarkupThemePart.h"
#include "toolkit/themes/CXTPModernUIFrameBorder.h"
#include "toolkit/themes/CXTPModernUIFrameCaptionButton.h"
#include "toolkit/themes/CXTPResource.h"

namespace {

// The thickness of 3 fixes the numbers used below: with no child the part measures 3 + 3 = 6 each
// way, and its painted edge is 3 pixels wide.
const char kBorderPart[] = "<Border Name='Border' Background='Red' BorderBrush='Blue' BorderThickness='3'/>";

// An open archive of the items and a markup context for the parts.
class PartArchive
{
public:
    // The zip is opened over the buffer of m_bytes, so the bytes are built in the initialiser,
    // before the body runs. If opening fails the handle stays null, and the tests assert on it
    // before they load parts.
    explicit PartArchive(const std::vector<ZipTest::ItemSpec>& items) : m_bytes(ZipTest::BuildZip(items))
    {
        m_hZip = ZipOpen(m_bytes.data(), static_cast<DWORD>(m_bytes.size()), nullptr);
        m_pContext = DAVMarkupCreateContext(nullptr, FALSE);
    }
    // The body runs before the members are destroyed, so the zip is closed while its bytes still
    // exist. Tests declare their parts after the archive, so the parts are destroyed first, while
    // the context is still there.
    ~PartArchive()
    {
        if (m_hZip != nullptr)
            ZipClose(m_hZip);
        DAVMarkupReleaseContext(&m_pContext);
    }
    // A copy would close the same zip handle and release the same context a second time.
    PartArchive(const PartArchive&) = delete;
    PartArchive& operator=(const PartArchive&) = delete;

    std::vector<BYTE> m_bytes;
    HZIP m_hZip = nullptr;
    CXTPMarkupContext* m_pContext = nullptr;
};

// Gives the solid colour of the brush held by a property, or COLORREF(-2) when the cast finds no
// brush there. The value differs from COLORREF(-1), which the tests pass to the setters as a
// colour argument, so the two can't be confused.
COLORREF BrushColor(CXTPMarkupObject* pObject, CXTPMarkupDependencyProperty* pProperty)
{
    auto* pBrush = static_cast<CXTPMarkupBrush*>(
        MarkupDynamicCast(CXTPMarkupBrush::s_pMarkupType, pObject->LookupValue(pProperty)));
    return pBrush != nullptr ? pBrush->GetSolidColor() : COLORREF(-2);
}

} // namespace

TEST(CXTPResourceTest, FindsTheModulesStyleArchive)
{
    CXTPResource resource;
    EXPECT_TRUE(resource.LoadStyleResource(::GetModuleHandleW(nullptr), L"DAV_VAV_OFFICE2007SYSTEM_STYLE", L"STYLE"));
    ASSERT_NE(nullptr, resource.m_hResource);
    ASSERT_NE(nullptr, resource.m_pData);
    // Stops the test here if the data is too short, so the comparison of the first two bytes stays
    // inside the resource.
    ASSERT_GT(resource.m_dwSize, 4u);
    EXPECT_EQ(0, memcmp(resource.m_pData, "PK", 2));
    HZIP hZip = ZipOpen(resource.m_pData, resource.m_dwSize, nullptr);
    EXPECT_NE(nullptr, hZip);
    ZipClose(hZip);

    // A failed lookup must leave the handle, pointer and size at their empty values, not half
    // filled.
    CXTPResource missing;
    EXPECT_FALSE(missing.LoadStyleResource(::GetModuleHandleW(nullptr), L"NO_SUCH_STYLE", L"STYLE"));
    EXPECT_EQ(nullptr, missing.m_hResource);
    EXPECT_EQ(nullptr, missing.m_pData);
    EXPECT_EQ(0u, missing.m_dwSize);
}

TEST(CXTPMarkupThemePartTest, ItemsAreFoundInAnyLetterCaseAndReadInTheAnsiCodePage)
{
    // The last letter is a single byte above 127, so its meaning depends on the code page. Read as
    // UTF-8 it would be an incomplete sequence.
    const std::string strTitle = "Caf\xE9";
    PartArchive archive({{"Frame/BorderLeftActive.xaml", kBorderPart},
                         {"Caption.xaml", "<TextBlock Name='CaptionText' Text='" + strTitle + "'/>"}});
    ASSERT_NE(nullptr, archive.m_hZip);

    CXTPModernUIFrameBorder part;
    EXPECT_EQ(CSize(0, 0), part.MeasurePart(100, 100));
    EXPECT_TRUE(part.LoadPart(archive.m_hZip, L"frame/BORDERLEFTACTIVE.XAML", archive.m_pContext));
    CXTPMarkupUIElement* pLoaded = part.GetElement();
    ASSERT_NE(nullptr, pLoaded);
    // The size comes from the border's own thickness, 3 on each side, and not from the 100 by 100
    // on offer.
    EXPECT_EQ(CSize(6, 6), part.MeasurePart(100, 100));
    // A missing item leaves what was loaded.
    EXPECT_FALSE(part.LoadPart(archive.m_hZip, L"Frame/BorderTopActive.xaml", archive.m_pContext));
    EXPECT_EQ(pLoaded, part.GetElement());

    CXTPModernUIFrameCaptionButton caption;
    EXPECT_TRUE(caption.LoadPart(archive.m_hZip, L"caption.xaml", archive.m_pContext));
    ASSERT_NE(nullptr, caption.GetElement());
    // The expected text is converted with the thread's code page at run time, so the test doesn't
    // depend on one system locale. Four bytes and the terminator fit in 8 characters.
    WCHAR szExpected[8] = {};
    ::MultiByteToWideChar(CP_THREAD_ACP, 0, strTitle.c_str(), -1, szExpected, 8);
    auto* pText = static_cast<CXTPMarkupString*>(caption.GetElement()->FindName(L"CaptionText")->LookupValue(
        CXTPMarkupTextBlock::m_pTextProperty));
    ASSERT_NE(nullptr, pText);
    EXPECT_STREQ(szExpected, pText->GetBuffer());
}

TEST(CXTPMarkupThemePartTest, BadArchivesAndItemsLeaveEmptyParts)
{
    ZipTest::ItemSpec badCrc{"BadCrc.xaml", kBorderPart, 0};
    badCrc.crc = 0x1234;
    ZipTest::ItemSpec huge{"Huge.xaml", kBorderPart, 0};
    // The recorded size is just under 4 GB while the content is 79 bytes, so loading has to fail
    // without relying on the recorded figure.
    huge.recordedSize = 0xFFFFFFF0;
    // The binary item is given its length of 16 because it contains zero bytes; built from the
    // pointer alone, the string would end after 8.
    PartArchive archive({{"Invalid.xaml", "<Border Name='Border'"},
                         {"Binary.xaml", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
                         {"Unknown.xaml", "<Wobble/>"},
                         badCrc,
                         huge});
    ASSERT_NE(nullptr, archive.m_hZip);
    ThemePicture picture(20, 20);
    const CRect rc(0, 0, 20, 20);

    struct Case
    {
        LPCWSTR lpszItem;
        BOOL bResult;
    };
    // The result tells whether the item was read, not whether it was parsed: the first three are
    // read in full and return TRUE, yet leave no element. Only the item with the false size
    // returns FALSE.
    const Case cases[] = {
        {L"Invalid.xaml", TRUE}, {L"Binary.xaml", TRUE}, {L"Unknown.xaml", TRUE}, {L"Huge.xaml", FALSE}};
    for (const Case& c : cases) {
        CXTPMarkupThemePart part;
        EXPECT_EQ(c.bResult, part.LoadPart(archive.m_hZip, c.lpszItem, archive.m_pContext)) << c.lpszItem;
        EXPECT_EQ(nullptr, part.GetElement()) << c.lpszItem;
        EXPECT_EQ(CSize(0, 0), part.MeasurePart(50, 50)) << c.lpszItem;
        // Black is set so that a stray drawing would show up: after RenderPart the picture must
        // contain no black and keep its sentinel colour in the middle.
        part.SetBorderColors(RGB(0, 0, 0), RGB(0, 0, 0));
        part.SetCaptionText(L"x");
        part.RenderPart(&picture.m_dc, &rc);
        EXPECT_FALSE(picture.Has(rc, RGB(0, 0, 0))) << c.lpszItem;
        EXPECT_EQ(kSentinel, picture.At(10, 10)) << c.lpszItem;
    }

    // A damaged item is not read in full.
    CXTPMarkupThemePart damaged;
    EXPECT_FALSE(damaged.LoadPart(archive.m_hZip, L"BadCrc.xaml", archive.m_pContext));

    // A truncated archive does not open: its parts stay empty.
    std::vector<BYTE> truncated(archive.m_bytes.begin(), archive.m_bytes.begin() + archive.m_bytes.size() / 2);
    // A zip keeps its directory at the end, so the first half of the bytes has lost it.
    HZIP hTruncated = ZipOpen(truncated.data(), static_cast<DWORD>(truncated.size()), nullptr);
    EXPECT_EQ(nullptr, hTruncated);
    CXTPMarkupThemePart part;
    // The item exists in the whole archive and the context is valid, so the null zip handle alone
    // makes this load fail.
    EXPECT_FALSE(part.LoadPart(hTruncated, L"Invalid.xaml", archive.m_pContext));
    EXPECT_EQ(nullptr, part.GetElement());
}

TEST(CXTPMarkupThemePartTest, SettersChangeTheirNamedElements)
{
    // The names probe the matching: CaptionText occurs on a text block and again on a border, fill
    // and OUTLINE differ in letter case from Stroke's style, and two rectangles have no name or an
    // unrelated one.
    PartArchive archive({
        {"Caption.xaml", "<StackPanel><TextBlock Name='CaptionText'/><TextBlock Name='Caption'/>"
                         "<Border Name='CaptionText'/></StackPanel>"},
        {"Button.xaml", "<Border Name='Border' Background='Red'><Canvas Name='Canvas'>"
                        "<Rectangle Name='fill'/><Line Name='OUTLINE'/><Path Name='Stroke'/>"
                        "<Rectangle/><Rectangle Name='Other'/></Canvas></Border>"},
        {"WrongTypes.xaml", "<StackPanel><TextBlock Name='Border'/><Border Name='Canvas'/></StackPanel>"},
    });
    ASSERT_NE(nullptr, archive.m_hZip);

    CXTPMarkupThemePart caption;
    ASSERT_TRUE(caption.LoadPart(archive.m_hZip, L"Caption.xaml", archive.m_pContext));
    caption.SetCaptionText(L"Document");
    caption.SetCaption(L"Title");
    caption.SetCaptionTextColor(RGB(10, 20, 30));
    CXTPMarkupObject* pCaptionText = caption.GetElement()->FindName(L"CaptionText");
    CXTPMarkupObject* pCaption = caption.GetElement()->FindName(L"Caption");
    auto* pText = static_cast<CXTPMarkupString*>(pCaptionText->LookupValue(CXTPMarkupTextBlock::m_pTextProperty));
    ASSERT_NE(nullptr, pText);
    EXPECT_STREQ(L"Document", pText->GetBuffer());
    pText = static_cast<CXTPMarkupString*>(pCaption->LookupValue(CXTPMarkupTextBlock::m_pTextProperty));
    ASSERT_NE(nullptr, pText);
    EXPECT_STREQ(L"Title", pText->GetBuffer());
    EXPECT_EQ(RGB(10, 20, 30), BrushColor(pCaptionText, CXTPMarkupTextBlock::m_pForegroundProperty));
    // The text colour goes to CaptionText alone; the element named Caption keeps no foreground of
    // its own.
    EXPECT_EQ(nullptr, pCaption->LookupValue(CXTPMarkupTextBlock::m_pForegroundProperty));

    CXTPMarkupThemePart button;
    ASSERT_TRUE(button.LoadPart(archive.m_hZip, L"Button.xaml", archive.m_pContext));
    CXTPMarkupObject* pBorder = button.GetElement()->FindName(L"Border");
    // COLORREF(-1) means different things to the two setters: SetBorderBackground removes the
    // brush, while SetBorderColors below sets white brushes.
    button.SetBorderBackground(COLORREF(-1));
    EXPECT_EQ(nullptr, pBorder->LookupValue(CXTPMarkupBorder::m_pBackgroundProperty));
    button.SetBorderColors(COLORREF(-1), COLORREF(-1));
    EXPECT_EQ(RGB(255, 255, 255), BrushColor(pBorder, CXTPMarkupBorder::m_pBorderBrushProperty));
    EXPECT_EQ(RGB(255, 255, 255), BrushColor(pBorder, CXTPMarkupBorder::m_pBackgroundProperty));

    CXTPPaintManagerColor clrBackground;
    CXTPPaintManagerColor clrBorder;
    CXTPPaintManagerColor clrFill;
    clrBackground.SetStandardValue(RGB(1, 1, 1));
    clrBackground.SetCustomValue(RGB(2, 2, 2)); // the custom value wins
    clrBorder.SetStandardValue(RGB(3, 3, 3));
    clrFill.SetStandardValue(RGB(4, 4, 4));
    button.SetCaptionButtonColors(clrBackground, clrBorder, clrFill);
    EXPECT_EQ(RGB(2, 2, 2), BrushColor(pBorder, CXTPMarkupBorder::m_pBackgroundProperty));
    auto* pCanvas = static_cast<CXTPMarkupCanvas*>(button.GetElement()->FindName(L"Canvas"));
    struct Case
    {
        int nChild;
        COLORREF clrStroke;
        COLORREF clrFill;
    };
    const COLORREF none = COLORREF(-2);
    // Children are indexed in document order. The fill rectangle takes the fill colour for both
    // stroke and interior, OUTLINE takes the border colour as its stroke, and Stroke takes the
    // fill colour as its stroke. The last two children must stay without brushes.
    const Case cases[] = {{0, RGB(4, 4, 4), RGB(4, 4, 4)},
                          {1, RGB(3, 3, 3), none},
                          {2, RGB(4, 4, 4), none},
                          {3, none, none},
                          {4, none, none}};
    for (const Case& c : cases) {
        CXTPMarkupObject* pShape = pCanvas->GetChildElement(c.nChild);
        EXPECT_EQ(c.clrStroke, BrushColor(pShape, CXTPMarkupShape::m_pStrokeProperty)) << c.nChild;
        EXPECT_EQ(c.clrFill, BrushColor(pShape, CXTPMarkupShape::m_pFillProperty)) << c.nChild;
    }

    // Names on elements of another type are left alone.
    CXTPMarkupThemePart wrong;
    // Here the text block is named Border and the border is named Canvas, so a setter that trusted
    // the name alone would treat an element as the wrong type.
    ASSERT_TRUE(wrong.LoadPart(archive.m_hZip, L"WrongTypes.xaml", archive.m_pContext));
    wrong.SetBorderColors(RGB(5, 5, 5), RGB(5, 5, 5));
    wrong.SetCaptionButtonColors(clrBackground, clrBorder, clrFill);
    EXPECT_EQ(none, BrushColor(wrong.GetElement()->FindName(L"Canvas"), CXTPMarkupBorder::m_pBackgroundProperty));
    EXPECT_EQ(nullptr, wrong.GetElement()->FindName(L"Border")->LookupValue(CXTPMarkupTextBlock::m_pForegroundProperty));
}

TEST(CXTPMarkupThemePartTest, RenderedPartShowsItsColours)
{
    PartArchive archive(std::vector<ZipTest::ItemSpec>{{"Border.xaml", kBorderPart}});
    CXTPMarkupThemePart part;
    ASSERT_TRUE(part.LoadPart(archive.m_hZip, L"Border.xaml", archive.m_pContext));
    ThemePicture picture(40, 30);
    // The part covers columns 10 to 29 and rows 5 to 24. With 3 pixel edges, (11, 15) lies in the
    // left edge, (20, 24) on the last row of the bottom edge and (20, 15) inside, while columns 9
    // and 30 are just outside.
    const CRect rc(10, 5, 30, 25);

    // Nothing without a DC or a rectangle.
    part.RenderPart(nullptr, &rc);
    part.RenderPart(&picture.m_dc, nullptr);
    EXPECT_FALSE(picture.Has(CRect(0, 0, 40, 30), RGB(255, 0, 0)));

    struct Case
    {
        COLORREF clrBorder;
        COLORREF clrBackground;
        COLORREF clrEdgeExpected;
        COLORREF clrInsideExpected;
    };
    const Case cases[] = {
        {RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0)},
        {RGB(0, 128, 0), RGB(255, 255, 0), RGB(0, 128, 0), RGB(255, 255, 0)},
        {COLORREF(-1), COLORREF(-1), RGB(255, 255, 255), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        part.SetBorderColors(c.clrBorder, c.clrBackground);
        // The picture is reset for each case, so no pixel from the previous colours can satisfy a
        // check.
        picture.m_dc.FillSolidRect(0, 0, 40, 30, kSentinel);
        part.RenderPart(&picture.m_dc, &rc);
        EXPECT_EQ(c.clrEdgeExpected, picture.At(11, 15));
        EXPECT_EQ(c.clrEdgeExpected, picture.At(20, 24));
        EXPECT_EQ(c.clrInsideExpected, picture.At(20, 15));
        EXPECT_EQ(kSentinel, picture.At(9, 15));
        EXPECT_EQ(kSentinel, picture.At(30, 15));
    }
    // Without a background brush the inside isn't painted, so the sentinel shows through, unlike
    // the white that SetBorderColors gave for the same value in the last case.
    part.SetBorderBackground(COLORREF(-1));
    picture.m_dc.FillSolidRect(0, 0, 40, 30, kSentinel);
    part.RenderPart(&picture.m_dc, &rc);
    EXPECT_EQ(kSentinel, picture.At(20, 15));
}
