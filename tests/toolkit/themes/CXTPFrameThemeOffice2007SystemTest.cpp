/*
 * Tests a window frame theme whose borders, buttons and glyphs come from markup parts packed in a
 * style archive. The plain tests build the theme with a null manager and check its parts, glyph
 * choice and button backgrounds in small bitmaps. The fixture tests take the theme from the frame
 * hook of a live window, so the window is shown, the hook switched on and pending messages pumped
 * before the theme is asked for. The drawing tests fill a bitmap with a marker colour first and
 * then look at which pixels still have it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxResources.h"
#include "tests/support/TestDib.h"
#include "tests/toolkit/foundation/ZipTestSupport.h"
#include "tests/toolkit/themes/FrameTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/themes/CXTPFrameThemeOffice2007System.h"
#include "toolkit/themes/CXTPMarkupThemePart.h"
#include "toolkit/themes/CXTPResource.h"

namespace {

// Marks a pixel as not drawn. Checks compare for exactly this colour, so a part that painted it
// would pass for one that drew nothing.
const COLORREF kUntouched = RGB(1, 2, 3);

// The rectangles of a region, in the order the region keeps them.
std::vector<CRect> RegionRects(HRGN hRgn)
{
    std::vector<CRect> rects;
    // The first call, without a buffer, only returns the size needed; the second fills a buffer of
    // that size. A failure of either gives an empty list.
    const DWORD dwSize = ::GetRegionData(hRgn, 0, nullptr);
    if (dwSize == 0)
        return rects;
    std::vector<BYTE> data(dwSize);
    auto* pData = reinterpret_cast<RGNDATA*>(data.data());
    if (::GetRegionData(hRgn, dwSize, pData) == 0)
        return rects;
    // The rectangles follow the RGNDATA header as a packed array of nCount entries.
    const RECT* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
    for (DWORD i = 0; i < pData->rdh.nCount; i++)
        rects.emplace_back(pRects[i]);
    return rects;
}

// The program's own frame style, item by item.
class StyleArchive
{
public:
    StyleArchive()
    {
        m_resource.LoadStyleResource(AfxGetResourceHandle(), L"DAV_VAV_OFFICE2007SYSTEM_STYLE", L"STYLE");
        // With the resource missing, m_hZip stays null; a test must check it before it asks for
        // items.
        if (m_resource.m_hResource != nullptr)
            m_hZip = ZipOpen(m_resource.m_pData, m_resource.m_dwSize, nullptr);
    }
    // The body runs before the members are destroyed, so the archive is closed while m_resource
    // still holds the bytes it was opened on.
    ~StyleArchive() { ZipClose(m_hZip); }
    // A copy would hold the same handle and close it a second time.
    StyleArchive(const StyleArchive&) = delete;
    StyleArchive& operator=(const StyleArchive&) = delete;

    // The item's text, empty when it is missing.
    std::string Item(LPCWSTR lpszName) const
    {
        int nIndex = -1;
        DAV_ZIP_ENTRY entry = {};
        if (ZipFindItem(m_hZip, lpszName, TRUE, &nIndex, &entry) != ZR_OK)
            return std::string();
        // Sized from the archive entry, so one call unpacks the whole item. An item of zero length
        // also comes back as an empty string, which the caller can't tell from a missing one.
        std::string text(entry.nUncompressedSize, '\0');
        if (ZipUnzipItem(m_hZip, nIndex, text.data(), entry.nUncompressedSize) != ZR_OK)
            return std::string();
        return text;
    }

    HZIP m_hZip = nullptr;

private:
    CXTPResource m_resource;
};

// Supplies a shown frame with its hook and theme. Both pointers are borrowed: the fixture doesn't
// delete them.
class Office2007SystemFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use
        // m_pHook and m_pTheme without checking them again.
        ASSERT_NE(nullptr, m_frame.Get());
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame.Bars()->SetFrameHook(TRUE);
        m_pHook = m_frame.Bars()->GetFrameHook();
        ASSERT_NE(nullptr, m_pHook);
        PumpPending();
        // SetUp picks no theme itself, so it relies on the one in force having this frame painter;
        // with another one the cast gives null and the setup fails.
        m_pTheme = dynamic_cast<CXTPFrameThemeOffice2007System*>(m_pHook->GetFramePaintManager());
        ASSERT_NE(nullptr, m_pTheme);
    }

    FrameScope m_frame;
    CXTPCommandBarsFrameHook* m_pHook = nullptr;
    CXTPFrameThemeOffice2007System* m_pTheme = nullptr;
};

// Detach takes the DC back out before the CDC goes out of scope, as a CDC deletes the DC it still
// holds. The DC stays with the bitmap.
void Fill(TestDib& dib)
{
    CDC dc;
    dc.Attach(dib.dc);
    dc.FillSolidRect(CRect(0, 0, dib.width, dib.height), kUntouched);
    dc.Detach();
}

} // namespace

TEST(CXTPFrameThemeOffice2007SystemTest, EveryPartIsInTheProgramsStyleAndParses)
{
    StyleArchive archive;
    ASSERT_NE(nullptr, archive.m_hZip);
    CXTPFrameThemeOffice2007System frame(nullptr);
    for (int i = 0; i < CXTPFrameThemeOffice2007System::xtpPartCount; i++) {
        const std::wstring strName = CXTPFrameThemeOffice2007System::GetPartName(i);
        SCOPED_TRACE(std::string(strName.begin(), strName.end()));
        const std::string text = archive.Item(strName.c_str());
        // Fatal, so the first missing item ends the test; the trace above names it.
        ASSERT_FALSE(text.empty());
        // Read in the ANSI code page: plain ASCII only, in the system's caption colours.
        for (char ch : text)
            EXPECT_EQ(0, ch & 0x80);
        EXPECT_NE(std::string::npos, text.find("{x:Static SystemColors."));
        // This element comes from the parts the frame loaded when it was made, not from the text
        // read here.
        EXPECT_NE(nullptr, frame.GetPart(i)->GetElement());
    }
    // The element names the recolouring setters look for.
    struct Named
    {
        int nPart;
        LPCWSTR lpszName;
    };
    const Named named[] = {
        {CXTPFrameThemeOffice2007System::xtpPartCaptionActive, L"CaptionText"},
        {CXTPFrameThemeOffice2007System::xtpPartLeftActive, L"Border"},
        {CXTPFrameThemeOffice2007System::xtpPartBottomInactive, L"Border"},
        {CXTPFrameThemeOffice2007System::xtpPartButtonPressed, L"Border"},
        {CXTPFrameThemeOffice2007System::xtpPartClose9, L"Stroke"},
        {CXTPFrameThemeOffice2007System::xtpPartMinimize11, L"Fill"},
        {CXTPFrameThemeOffice2007System::xtpPartRestore9, L"Outline"},
    };
    for (const Named& n : named)
        EXPECT_NE(nullptr, frame.GetPart(n.nPart)->GetElement()->FindName(n.lpszName)) << n.nPart;
    // Loading them all again from the archive reads every item whole.
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, TRUE);
    {
        // The inner block destroys the frame and its parts before the context they were loaded
        // with is released.
        CXTPFrameThemeOffice2007System again(nullptr);
        EXPECT_TRUE(again.LoadFrameParts(archive.m_hZip, pContext));
    }
    DAVMarkupReleaseContext(&pContext);
}

TEST(CXTPFrameThemeOffice2007SystemTest, GlyphsBySizeOfTheButton)
{
    CXTPFrameThemeOffice2007System frame(nullptr);
    using F = CXTPFrameThemeOffice2007System;
    struct Case
    {
        int nId;
        int cx;
        int nPart; // -1: none
        int nSize;
    };
    // The glyph size changes between 20 and 21 pixels: up to 20 the 9-pixel glyph is expected,
    // from 21 the 11-pixel one. SC_MOVE stands for a command without a glyph.
    const Case cases[] = {
        {SC_CLOSE, 20, F::xtpPartClose9, 9},
        {SC_CLOSE, 21, F::xtpPartClose11, 11},
        {SC_MINIMIZE, 14, F::xtpPartMinimize9, 9},
        {SC_MAXIMIZE, 30, F::xtpPartMaximize11, 11},
        {SC_RESTORE, 20, F::xtpPartRestore9, 9},
        {SC_RESTORE, 21, F::xtpPartRestore11, 11},
        {SC_MOVE, 21, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nId) + " " + std::to_string(c.cx));
        CXTPMarkupThemePart* pGlyph = frame.GetGlyphPart(c.nId, c.cx);
        EXPECT_EQ(c.nPart < 0 ? nullptr : frame.GetPart(c.nPart), pGlyph);
        if (pGlyph == nullptr)
            continue;
        // The glyph keeps its own size however much room the button offers.
        EXPECT_EQ(CSize(c.nSize, c.nSize), pGlyph->MeasurePart(c.cx, c.cx));

        // Drawn centred in the button, nothing outside its box.
        TestDib dib(40, 40);
        CDC dc;
        dc.Attach(dib.dc);
        dc.FillSolidRect(CRect(0, 0, 40, 40), kUntouched);
        // Placed off the origin, so a glyph drawn without regard to the button's position lands
        // outside the expected box.
        const CRect rcButton(5, 5, 5 + c.cx, 5 + c.cx);
        frame.DrawCaptionButton(&dc, rcButton, c.nId, FALSE, FALSE, TRUE);
        dc.Detach();
        // For a 20-pixel button the edges are 5 and 25 and the glyph is 9 wide, so x0 is (30 - 9)
        // / 2 = 10, rounded down from 10.5.
        const int x0 = (rcButton.left + rcButton.right - c.nSize) / 2;
        const int y0 = (rcButton.top + rcButton.bottom - c.nSize) / 2;
        // One pixel wider on each side, because an odd remainder leaves the centre on a half pixel
        // and the glyph may round either way. PtInRect leaves out the right and bottom edges, so
        // with x0 = 10 and size 9 the columns 9 to 19 count as inside.
        const CRect rcGlyph(x0 - 1, y0 - 1, x0 + c.nSize + 1, y0 + c.nSize + 1);
        int nInside = 0;
        int nOutside = 0;
        for (int y = 0; y < 40; y++) {
            for (int x = 0; x < 40; x++) {
                if (dib.At(x, y) != kUntouched)
                    ++(rcGlyph.PtInRect(CPoint(x, y)) ? nInside : nOutside);
            }
        }
        EXPECT_GT(nInside, 0);
        EXPECT_EQ(0, nOutside);
    }
}

TEST(CXTPFrameThemeOffice2007SystemTest, HotAndPressedBackgrounds)
{
    CXTPFrameThemeOffice2007System frame(nullptr);
    struct Case
    {
        BOOL bHot;
        BOOL bPressed;
        bool bBackground;
    };
    const Case cases[] = {{FALSE, FALSE, false}, {TRUE, FALSE, true}, {FALSE, TRUE, true}, {TRUE, TRUE, true}};
    COLORREF clrHot = kUntouched;
    std::vector<COLORREF> pressed;
    for (const Case& c : cases) {
        TestDib dib(30, 30);
        Fill(dib);
        CDC dc;
        dc.Attach(dib.dc);
        // SC_MOVE has no glyph, so the middle pixel shows the background alone.
        frame.DrawCaptionButton(&dc, CRect(0, 0, 30, 30), SC_MOVE, c.bHot, c.bPressed, FALSE);
        dc.Detach();
        // A one-pixel margin round the background.
        EXPECT_EQ(kUntouched, dib.At(0, 15));
        EXPECT_EQ(c.bBackground, dib.At(15, 15) != kUntouched) << c.bHot << c.bPressed;
        // Pressed is tested first because the last case is hot as well; its colour must join the
        // pressed ones to be compared with the case that is pressed only.
        if (c.bPressed)
            pressed.push_back(dib.At(15, 15));
        else if (c.bHot)
            clrHot = dib.At(15, 15);
    }
    // Pressed wins over hot, and looks different.
    ASSERT_EQ(2u, pressed.size());
    EXPECT_EQ(pressed[0], pressed[1]);
    EXPECT_NE(clrHot, pressed[0]);
}

TEST_F(Office2007SystemFrameTest, RegionsOfAWindow)
{
    // A frame status bar: the frame flag and a visible status bar in the frame.
    HWND hStatus =
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_frame->GetSafeHwnd(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(AFX_IDW_STATUS_BAR)), nullptr, nullptr);
    // The control id, passed in the menu argument as for any child window, is what lets a plain
    // static stand in for the status bar.
    ASSERT_NE(nullptr, hStatus);
    // 6 rows, or 8 with rounded bottom corners.
    const std::vector<CRect> top = {CRect(4, 0, 96, 1), CRect(2, 1, 98, 2), CRect(1, 2, 99, 3), CRect(1, 3, 99, 4),
                                    CRect(0, 4, 100, 46)};
    // Both shapes share the five rows above; the square one adds a single full-width row, the
    // rounded one three that narrow towards the bottom.
    std::vector<CRect> square = top;
    square.emplace_back(0, 46, 100, 50);
    std::vector<CRect> rounded = top;
    rounded.insert(rounded.end(), {CRect(1, 46, 99, 48), CRect(2, 48, 98, 49), CRect(4, 49, 96, 50)});
    for (BOOL bRounded : {FALSE, TRUE}) {
        std::vector<CRect> rows;
        for (const RECT& rc : CXTPFrameThemeOffice2007System::GetRegionRects(CSize(100, 50), bRounded))
            rows.emplace_back(rc);
        EXPECT_EQ(bRounded ? rounded : square, rows) << bRounded;
    }
    struct Case
    {
        BOOL bStatusBar;
        BOOL bRounded;
        const std::vector<CRect>& rows;
    };
    // Either flag alone is enough to round the bottom corners.
    const Case cases[] = {{FALSE, FALSE, square}, {TRUE, FALSE, rounded}, {FALSE, TRUE, rounded}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bStatusBar) + std::to_string(c.bRounded));
        m_pTheme->m_bFrameStatusBar = c.bStatusBar;
        m_pTheme->m_bRoundedBottom = c.bRounded;
        EXPECT_EQ(c.bStatusBar, m_pHook->HasStatusBar(nullptr));
        HRGN hRgn = m_pTheme->CreateFrameRegion(m_pHook, CSize(100, 50));
        ASSERT_NE(nullptr, hRgn);
        // The region covers exactly the rows (its data joins rows of equal width).
        HRGN hRows = ::CreateRectRgn(0, 0, 0, 0);
        for (const CRect& rc : c.rows) {
            HRGN hRow = ::CreateRectRgnIndirect(&rc);
            ::CombineRgn(hRows, hRows, hRow, RGN_OR);
            ::DeleteObject(hRow);
        }
        EXPECT_TRUE(::EqualRgn(hRgn, hRows));
        int nArea = 0;
        for (const CRect& rc : RegionRects(hRgn))
            nArea += rc.Width() * rc.Height();
        // Each rounded corner loses 4 + 2 + 1 + 1 = 8 pixels. Of the 100 x 50 = 5000 pixels, two
        // rounded corners leave 4984 and four leave 4968.
        EXPECT_EQ(c.bStatusBar || c.bRounded ? 5000 - 2 * (4 + 2 + 1 + 1) * 2 : 5000 - 2 * (4 + 2 + 1 + 1), nArea);
        EXPECT_FALSE(::PtInRegion(hRgn, 0, 0));
        // The bottom left pixel belongs to the region only when the bottom corners are square.
        EXPECT_EQ(!(c.bStatusBar || c.bRounded), ::PtInRegion(hRgn, 0, 49));
        ::DeleteObject(hRows);
        ::DeleteObject(hRgn);
    }
    m_pTheme->m_bFrameStatusBar = 0;
    m_pTheme->m_bRoundedBottom = 0;
    ::DestroyWindow(hStatus);

    // A 4-pixel frame; maximised, the standard border and no region.
    EXPECT_EQ(CRect(4, 4, 4, 4), m_pTheme->CalcFrameBorder(m_pHook));
    // Only the style bit is set; the window keeps its size and place. The bit is cleared again at
    // the end.
    HWND hWnd = m_frame->GetSafeHwnd();
    ::SetWindowLongW(hWnd, GWL_STYLE, ::GetWindowLongW(hWnd, GWL_STYLE) | WS_MAXIMIZE);
    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    // AdjustWindowRectEx takes the rectangle as a client area and grows it by the standard border,
    // so the distance its left edge moves is the border's width. The left side is used because the
    // top can also take in a caption.
    CRect rcAdjusted = rcWindow;
    ::AdjustWindowRectEx(&rcAdjusted, m_pHook->GetFrameStyle(), FALSE, m_pHook->GetFrameExStyle());
    const int n = rcWindow.left - rcAdjusted.left;
    EXPECT_EQ(CRect(n, n, n, n), m_pTheme->CalcFrameBorder(m_pHook));
    EXPECT_EQ(nullptr, m_pTheme->CreateFrameRegion(m_pHook, CSize(100, 50)));
    ::SetWindowLongW(hWnd, GWL_STYLE, ::GetWindowLongW(hWnd, GWL_STYLE) & ~WS_MAXIMIZE);
}

TEST_F(Office2007SystemFrameTest, FrameDrawsItsPartsInTheSystemCaptionColours)
{
    HWND hWnd = m_frame->GetSafeHwnd();
    CRect rcWindow;
    CRect rcClient;
    CXTPFramePaintManager::GetFrameRects(hWnd, rcWindow, rcClient);
    int nChecked = 0;
    for (BOOL bActive : {TRUE, FALSE}) {
        CXTPCommandBarsFrameHook* pHook = m_pHook;
        const BOOL bWasActive = pHook->IsFrameActive();
        ::SendMessageW(hWnd, WM_NCACTIVATE, bActive, 0);
        // A state the hook did not take on can't be checked, so that round is skipped.
        if (pHook->IsFrameActive() != bActive)
            continue; // the hook follows the window manager's activation only
        TestDib dib(rcWindow.Width(), rcWindow.Height());
        CDC dc;
        dc.Attach(dib.dc);
        dc.FillSolidRect(rcWindow, kUntouched);
        m_pTheme->DrawFrame(&dc, pHook);
        dc.Detach();
        const COLORREF clrCaption = ::GetSysColor(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        // The bottom border is a flat fill; the client area stays as it was.
        EXPECT_EQ(clrCaption, dib.At(rcWindow.Width() / 2, rcWindow.bottom - 2)) << bActive;
        EXPECT_EQ(kUntouched, dib.At(rcClient.CenterPoint().x, rcClient.CenterPoint().y)) << bActive;
        // Caption band and side borders are painted.
        EXPECT_NE(kUntouched, dib.At(rcWindow.Width() / 3, (rcClient.top + 4) / 2)) << bActive;
        EXPECT_NE(kUntouched, dib.At(1, rcClient.CenterPoint().y)) << bActive;
        ::SendMessageW(hWnd, WM_NCACTIVATE, bWasActive, 0);
        ++nChecked;
    }
    // Keeps the test from passing when both rounds were skipped.
    EXPECT_GT(nChecked, 0);
}

TEST(CXTPFrameThemeOffice2007SystemTest, PartsWithoutAStyleDrawNothing)
{
    CXTPFrameThemeOffice2007System frame(nullptr);
    // Load from an archive without the items: each part keeps what it had,
    // and a frame made without any drawn piece draws nothing but its text.
    const std::vector<BYTE> bytes = ZipTest::BuildZip({{"Other.xaml", "<Border/>"}});
    // The byte vector is declared before the archive is opened and outlives it.
    HZIP hZip = ZipOpen(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr);
    ASSERT_NE(nullptr, hZip);
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, TRUE);
    {
        // Deriving gives access to m_arrParts. The base constructor runs first, then each part is
        // deleted and replaced by one without markup.
        class EmptyFrame : public CXTPFrameThemeOffice2007System
        {
        public:
            EmptyFrame() : CXTPFrameThemeOffice2007System(nullptr)
            {
                // A reference to the pointer, so the new part goes into the array itself and not
                // into a copy of the slot.
                for (CXTPMarkupThemePart*& pPart : m_arrParts) {
                    delete pPart;
                    pPart = new CXTPMarkupThemePart;
                }
            }
        } empty;
        EXPECT_FALSE(empty.LoadFrameParts(hZip, pContext));
        TestDib dib(30, 30);
        CDC dc;
        dc.Attach(dib.dc);
        dc.FillSolidRect(CRect(0, 0, 30, 30), kUntouched);
        empty.FillCaptionBackground(&dc, CRect(0, 0, 30, 30), nullptr, TRUE);
        empty.DrawCaptionButton(&dc, CRect(0, 0, 30, 30), SC_CLOSE, TRUE, TRUE, TRUE);
        dc.Detach();
        // Every third pixel in both directions is enough to notice a fill, a border or a
        // background.
        for (int y = 0; y < 30; y += 3) {
            for (int x = 0; x < 30; x += 3)
                EXPECT_EQ(kUntouched, dib.At(x, y)) << x << "," << y;
        }
        // Kinds 0 to 5 each have a part, here one without an element; 6 is past the end and gives
        // no part at all.
        for (int nKind = 0; nKind < 6; nKind++)
            EXPECT_EQ(nullptr, empty.GetBorderPart(nKind, TRUE)->GetElement());
        EXPECT_EQ(nullptr, empty.GetBorderPart(6, TRUE));
    }
    DAVMarkupReleaseContext(&pContext);
    ZipClose(hZip);
}
