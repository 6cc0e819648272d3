/*
 * Checks the ribbon items of the style archive built into the program, from raw bytes to drawn
 * pixels. A helper opens the archive from the module's resources and hands out an item either as
 * text or as a parsed markup part. The first test goes through the names that the markup ribbon
 * theme asks for, and the others draw chosen parts into small pictures and probe single pixels or
 * count colours. Expected colours are mostly read from the system at run time, so the tests follow
 * the user's colour scheme. Each test stops at once if the archive did not open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/AfxResources.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupTextBlock.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/ribbon/CXTPRibbonMarkupTheme.h"
#include "toolkit/themes/CXTPMarkupThemePart.h"
#include "toolkit/themes/CXTPResource.h"

namespace {

// The ribbon items the markup ribbon theme loads: the numbered catalogue
// (with the system popup bar's items), then the system-menu and group items.
std::vector<LPCWSTR> RibbonItems()
{
    // The names come from the theme's own tables, so an item added there is looked for in the
    // archive without a change here.
    std::vector<LPCWSTR> items;
    for (int n = 0; n < CXTPRibbonMarkupTheme::xtpPartCount; ++n)
        items.push_back(CXTPRibbonMarkupTheme::GetPartName(n));
    for (int n = 0; n < CXTPRibbonMarkupTheme::xtpSystemMenuCount; ++n)
        items.push_back(CXTPRibbonMarkupTheme::GetSystemMenuPartName(n));
    for (int n = 0; n < CXTPRibbonMarkupTheme::xtpGroupCount; ++n)
        items.push_back(CXTPRibbonMarkupTheme::GetGroupPartName(n));
    return items;
}

std::string Narrow(LPCWSTR lpszText)
{
    // Cuts each wide character down to a char, which is enough for the plain ASCII item names put
    // into test messages. The text must not be null.
    return std::string(lpszText, lpszText + wcslen(lpszText));
}

// The program's style archive, opened from the module's resources as the
// themes open it, with a markup context for its parts.
class ProgramStyle
{
public:
    // The context is made before the archive is opened, and parts loaded later are parsed with it.
    // If the resource is not found, m_hZip stays null, which the tests check first.
    ProgramStyle() : m_pContext(DAVMarkupCreateContext(nullptr, TRUE))
    {
        m_resource.LoadStyleResource(AfxGetResourceHandle(), L"DAV_VAV_OFFICE2007SYSTEM_STYLE", L"STYLE");
        // The archive is opened over the bytes that m_resource holds, so m_resource has to stay
        // loaded as long as the handle is in use.
        if (m_resource.m_hResource != nullptr)
            m_hZip = ZipOpen(m_resource.m_pData, m_resource.m_dwSize, nullptr);
    }
    // The archive is closed in the body, before the member m_resource is destroyed. Parts handed
    // out by Part() should be gone by then too, as the context is released here; the tests declare
    // them after the ProgramStyle, so they are destroyed first.
    ~ProgramStyle()
    {
        if (m_hZip != nullptr)
            ZipClose(m_hZip);
        DAVMarkupReleaseContext(&m_pContext);
    }
    // A copy would close the same archive handle and release the same context a second time.
    ProgramStyle(const ProgramStyle&) = delete;
    ProgramStyle& operator=(const ProgramStyle&) = delete;

    // The item's bytes under its exact name; empty when it is missing.
    std::string Item(LPCWSTR lpszName) const
    {
        int nIndex = -1;
        DAV_ZIP_ENTRY entry = {};
        if (ZipFindItem(m_hZip, lpszName, FALSE, &nIndex, &entry) != ZR_OK)
            return std::string();
        // Sized from the archive entry, so the item unpacks in one call. A failed unpacking gives
        // an empty string, just as a missing item does.
        std::string text(entry.nUncompressedSize, '\0');
        if (ZipUnzipItem(m_hZip, nIndex, text.data(), entry.nUncompressedSize) != ZR_OK)
            return std::string();
        return text;
    }

    // Always returns a part, even when loading gave nothing; a caller that needs to know looks at
    // GetElement().
    std::unique_ptr<CXTPMarkupThemePart> Part(LPCWSTR lpszName) const
    {
        auto pPart = std::make_unique<CXTPMarkupThemePart>();
        pPart->LoadPart(m_hZip, lpszName, m_pContext);
        return pPart;
    }

    HZIP m_hZip = nullptr;

private:
    CXTPResource m_resource;
    CXTPMarkupContext* m_pContext = nullptr;
};

// Null when the part has no element tree, so a part that failed to load can be passed in. The
// checked cast also turns away an element of that name which is not a text block.
CXTPMarkupTextBlock* NamedTextBlock(const CXTPMarkupThemePart& part, LPCWSTR lpszName)
{
    if (part.GetElement() == nullptr)
        return nullptr;
    return static_cast<CXTPMarkupTextBlock*>(
        MarkupDynamicCast(CXTPMarkupTextBlock::s_pMarkupType, part.GetElement()->FindName(lpszName)));
}

// The right and bottom edges are left out, as usual for a CRect: (0, 0, 60, 40) covers 60 * 40 =
// 2400 pixels.
int CountPixels(const ThemePicture& picture, const CRect& rc, COLORREF clr)
{
    int nCount = 0;
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            nCount += picture.At(x, y) == clr ? 1 : 0;
    return nCount;
}

} // namespace

TEST(OfficeSystemRibbonStyleArchiveTest, EveryRibbonItemIsInTheProgramsStyleAndParses)
{
    ProgramStyle style;
    ASSERT_NE(nullptr, style.m_hZip);
    const std::vector<LPCWSTR> items = RibbonItems();
    // Pins the size of the three name tables together, so that a name added or dropped there is
    // noticed here.
    EXPECT_EQ(58u, items.size());
    for (LPCWSTR lpszName : items) {
        // Comes before the trace line, since Narrow reads the name up to its terminator.
        ASSERT_NE(nullptr, lpszName);
        SCOPED_TRACE(Narrow(lpszName));
        // At the archive's top level under its exact name, read as ANSI text.
        const std::string text = style.Item(lpszName);
        // Covers a missing item, a failed unpacking and an item of no length alike.
        ASSERT_FALSE(text.empty());
        // Bytes below 0x80 read the same in the ANSI code pages, so the markup does not depend on
        // the system's language.
        for (char ch : text)
            EXPECT_EQ(0, ch & 0x80);
        const auto pPart = style.Part(lpszName);
        EXPECT_NE(nullptr, pPart->GetElement());
    }
    // The text blocks that the ribbon themes fill in.
    struct Named
    {
        LPCWSTR lpszItem;
        LPCWSTR lpszName;
    };
    const Named named[] = {
        {L"RibbonGroupNormal.xaml", L"CaptionText"},        {L"RibbonGroupHighlighted.xaml", L"CaptionText"},
        {L"RibbonFrameSystemMenuNormal.xaml", L"Caption"},  {L"RibbonFrameSystemMenuSelected.xaml", L"Caption"},
        {L"RibbonFrameSystemMenuPopuped.xaml", L"Caption"},
    };
    for (const Named& n : named)
        EXPECT_NE(nullptr, NamedTextBlock(*style.Part(n.lpszItem), n.lpszName)) << Narrow(n.lpszItem);
}

TEST(OfficeSystemRibbonStyleArchiveTest, PartsDrawInTheSystemColours)
{
    ProgramStyle style;
    ASSERT_NE(nullptr, style.m_hZip);
    // Asked for at run time rather than written as a number, because the user's scheme decides it.
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    struct Case
    {
        LPCWSTR lpszItem;
        CPoint pt;
        COLORREF clr;
    };
    // Drawn into 60 x 40; points on straight edges and in flat fills.
    const Case cases[] = {
        {L"RibbonTabSelected.xaml", CPoint(0, 20), clrShadow},
        {L"RibbonTabSelected.xaml", CPoint(59, 20), clrShadow},
        {L"RibbonTabSelectedFocused.xaml", CPoint(0, 20), ::GetSysColor(COLOR_HIGHLIGHT)},
        {L"RibbonTabSelectedHighlighted.xaml", CPoint(30, 0), ::GetSysColor(COLOR_HOTLIGHT)},
        {L"RibbonTabSelectedRed.xaml", CPoint(30, 0), clrShadow},
        {L"RibbonTabSelectedHighlightedGreen.xaml", CPoint(0, 20), RGB(0x70, 0xA8, 0x45)},
        {L"RibbonContextTabRed.xaml", CPoint(30, 1), RGB(0xC0, 0x50, 0x4D)},
        {L"RibbonGroupRect.xaml", CPoint(0, 20), clrShadow},
        {L"RibbonGroupNormal.xaml", CPoint(59, 20), clrShadow},
        {L"RibbonGroupNormal.xaml", CPoint(30, 38), ::GetSysColor(COLOR_BTNFACE)},
        {L"RibbonGroupPopupSelected.xaml", CPoint(30, 39), ::GetSysColor(COLOR_HIGHLIGHT)},
        {L"RibbonFrameSystemMenuNormal.xaml", CPoint(30, 30), ::GetSysColor(COLOR_HIGHLIGHT)},
        {L"SystemPopupBarEntry.xaml", CPoint(30, 30), ::GetSysColor(COLOR_MENU)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.lpszItem));
        // A new picture for each case, so that nothing drawn by an earlier part can satisfy the
        // check.
        ThemePicture picture(60, 40);
        const CRect rc(0, 0, 60, 40);
        style.Part(c.lpszItem)->RenderPart(&picture.m_dc, &rc);
        EXPECT_EQ(c.clr, picture.At(c.pt.x, c.pt.y)) << c.pt.x << "," << c.pt.y;
    }

    // Tabs stay open at their foot, where they meet the groups; a normal
    // system popup-bar button draws nothing at all.
    const CRect rc(0, 0, 60, 40);
    for (LPCWSTR lpszItem :
         {L"RibbonTabHighlighted.xaml", L"RibbonTabSelected.xaml", L"RibbonTabSelectedFocusedRed.xaml"}) {
        ThemePicture picture(60, 40);
        style.Part(lpszItem)->RenderPart(&picture.m_dc, &rc);
        // The left edge must have been painted, and the middle of the bottom row must differ from
        // it: a border running along the foot would make the two equal.
        EXPECT_NE(kSentinel, picture.At(0, 20)) << Narrow(lpszItem);
        EXPECT_NE(picture.At(0, 20), picture.At(30, 39)) << Narrow(lpszItem);
    }
    ThemePicture empty(60, 40);
    style.Part(L"SystemPopupBarButtonNormal.xaml")->RenderPart(&empty.m_dc, &rc);
    // All 2400 pixels must still hold the colour the picture started with.
    EXPECT_EQ(60 * 40, CountPixels(empty, rc, kSentinel));
}

TEST(OfficeSystemRibbonStyleArchiveTest, GroupCaptionTextIsDrawnInItsBand)
{
    ProgramStyle style;
    ASSERT_NE(nullptr, style.m_hZip);
    // A colour that the group's frame does not use, so that pixels of it can be put down to the
    // text. The first drawing, made before a caption is set, confirms this with a count of 0.
    const COLORREF clrText = RGB(200, 0, 100);
    for (LPCWSTR lpszItem : {L"RibbonGroupNormal.xaml", L"RibbonGroupHighlighted.xaml"}) {
        SCOPED_TRACE(Narrow(lpszItem));
        const CRect rc(0, 0, 120, 80);
        const auto pPart = style.Part(lpszItem);
        pPart->SetCaptionTextColor(clrText);
        ThemePicture before(120, 80);
        pPart->RenderPart(&before.m_dc, &rc);
        EXPECT_EQ(0, CountPixels(before, rc, clrText));

        pPart->SetCaptionText(L"Clipboard");
        // Reads the text back from the element tree, which shows that the caption reached the
        // named block before its pixels are looked at.
        auto* pText = static_cast<CXTPMarkupString*>(
            NamedTextBlock(*pPart, L"CaptionText")->LookupValue(CXTPMarkupTextBlock::m_pTextProperty));
        ASSERT_NE(nullptr, pText);
        EXPECT_STREQ(L"Clipboard", pText->GetBuffer());
        ThemePicture after(120, 80);
        pPart->RenderPart(&after.m_dc, &rc);
        // The text sits in the caption band at the foot, centred.
        EXPECT_GT(CountPixels(after, CRect(20, 60, 100, 80), clrText), 0);
        EXPECT_EQ(0, CountPixels(after, CRect(0, 0, 120, 50), clrText));
        EXPECT_EQ(0, CountPixels(after, CRect(0, 0, 15, 80), clrText));
    }
}
