/*
 * Checks how the tab paint manager turns numeric ids into appearance and colour set objects,
 * builds its fonts, shortens captions, measures tabs and orders their drawing. Some tests ask a
 * bare manager for its state; others paint a PaintStrip and look at its pixels and rectangles.
 * RecordingTheme is installed as the appearance where the calls themselves matter: it logs them
 * and passes them on to the flat theme, so painting goes its normal way. Order counts throughout,
 * because choosing an appearance also replaces the colour set, and options that shape the fonts
 * are set before the font.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "tests/support/TestFonts.h"
#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CAppearanceSetPropertyPage2003.h"
#include "toolkit/docking/CAppearanceSetPropertyPage2007.h"
#include "toolkit/docking/CAppearanceSetPropertyPageAccess2007.h"
#include "toolkit/docking/CAppearanceSetPropertyPageFlat.h"
#include "toolkit/docking/CAppearanceSetPropertyPageSelected.h"
#include "toolkit/docking/CAppearanceSetStateButtons.h"
#include "toolkit/docking/CAppearanceSetVisio.h"
#include "toolkit/docking/CAppearanceSetVisualStudio2005.h"
#include "toolkit/docking/CColorSetVisualStudio2003.h"
#include "toolkit/docking/CColorSetVisualStudio2005.h"
#include "toolkit/docking/CColorSetWinNative.h"
#include "toolkit/docking/CXTPTabColorSetDefault.h"
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"
#include "toolkit/docking/CXTPTabColorSetOffice2007.h"
#include "toolkit/docking/CXTPTabColorSetOffice2007Access.h"
#include "toolkit/docking/CXTPTabColorSetOffice2013.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2008.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2010.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012Dark.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2015.h"
#include "toolkit/docking/CXTPTabThemeExcel2003.h"
#include "toolkit/docking/CXTPTabThemeFlat.h"
#include "toolkit/docking/CXTPTabThemeOffice2000.h"
#include "toolkit/docking/CXTPTabThemeOffice2013.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2003.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2010.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2012.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2015.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

namespace {

// Records what the paint manager asks the appearance to draw.
class RecordingTheme : public CXTPTabThemeFlat
{
public:
    // The direction flag is set once here, so the drawing order test can run the same theme both
    // ways.
    explicit RecordingTheme(BOOL bLeftToRight = FALSE) { m_bLeftToRight = bLeftToRight; }

    // The text function serves for measuring as well as drawing. Calls with DT_CALCRECT draw
    // nothing and are left out of the log; otherwise the tests that expect exactly one text would
    // also count the measuring passes.
    void DrawText(CDC* pDC, CXTPTabManager* pTabManager, const CString& str, LPRECT lpRect, UINT nFormat) override
    {
        if ((nFormat & DT_CALCRECT) == 0) {
            m_texts.push_back(str);
            m_formats.push_back(nFormat);
        }
        CXTPTabThemeFlat::DrawText(pDC, pTabManager, str, lpRect, nFormat);
    }
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override
    {
        m_order.push_back(pItem->GetIndex());
        CXTPTabThemeFlat::DrawSingleButton(pDC, pItem);
    }

    // Filled in step with m_formats: the same index in both belongs to the same call, so they have
    // to be cleared together.
    std::vector<CString> m_texts;
    std::vector<UINT> m_formats;
    // Item indexes in the order the buttons were drawn. Nothing resets the list, so a second paint
    // would append to it.
    std::vector<int> m_order;
};

// Measures in whatever font is selected into pDC, so the caller has to select the right one first.
int TextWidth(CDC* pDC, const CString& str)
{
    return pDC->GetTextExtent(str).cx;
}

} // namespace

TEST(CXTPTabPaintManagerTest, AppearanceIdsMakeTheirSetsWithMarginsAndColours)
{
    struct Case
    {
        int nId;
        const std::type_info& type;
        RECT rcMargin;
        int nAddLeft; // 0 none, 1 the row text height, 2 half of it
        int nAddRight;
        int nColor;
    };
    // The last two ids lie outside the known range and fall back to the Office 2000 appearance
    // with colour id 1.
    const Case cases[] = {
        {0, typeid(CXTPTabThemeOffice2000), {2, 3, 6, 0}, 0, 0, 1},
        {1, typeid(CAppearanceSetPropertyPageSelected), {2, 3, 6, 0}, 0, 0, 1},
        {2, typeid(CAppearanceSetPropertyPageFlat), {2, 2, 4, 0}, 0, 0, 1},
        {3, typeid(CAppearanceSetPropertyPage2003), {2, 3, 6, 0}, 1, 0, 4},
        {4, typeid(CAppearanceSetStateButtons), {2, 2, 4, 2}, 0, 0, 2},
        {5, typeid(CXTPTabThemeVisualStudio2003), {4, 2, 4, 0}, 0, 0, 2},
        {6, typeid(CXTPTabThemeFlat), {2, 2, 4, 0}, 0, 0, 2},
        {7, typeid(CXTPTabThemeExcel2003), {2, 3, 2, 0}, 2, 2, 2},
        {8, typeid(CAppearanceSetVisio), {0, 0, 0, 0}, 0, 0, 1},
        {9, typeid(CAppearanceSetVisualStudio2005), {2, 3, 6, 0}, 2, 0, 4},
        {10, typeid(CAppearanceSetPropertyPage2007), {4, 1, 0, 0}, 0, 0, 32},
        {11, typeid(CAppearanceSetPropertyPageAccess2007), {4, 1, 0, 0}, 0, 2, 128},
        {12, typeid(CXTPTabThemeVisualStudio2010), {2, 2, 4, 0}, 0, 0, 256},
        {13, typeid(CXTPTabThemeVisualStudio2012), {2, 2, 4, 0}, 0, 0, 512},
        {14, typeid(CXTPTabThemeOffice2013), {2, 2, 4, 0}, 0, 0, 2048},
        {15, typeid(CXTPTabThemeVisualStudio2015), {2, 2, 4, 0}, 0, 0, 4096},
        {16, typeid(CXTPTabThemeOffice2000), {2, 3, 6, 0}, 0, 0, 1},
        {-1, typeid(CXTPTabThemeOffice2000), {2, 3, 6, 0}, 0, 0, 1},
    };
    // One manager serves every case, so each appearance replaces the one before it and a margin or
    // colour id left over from the previous case would show.
    CXTPTabPaintManager pm;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        CXTPTabPaintManagerTheme* pSet = pm.SetAppearance(c.nId);
        ASSERT_EQ(pSet, pm.GetAppearanceSet());
        // Comparing typeid demands the exact class; a dynamic_cast would also accept a class
        // derived from it.
        EXPECT_TRUE(typeid(*pSet) == c.type) << typeid(*pSet).name();
        // The id is kept as it was requested, even when the fallback was used: after
        // SetAppearance(-1) it reads -1, not 0.
        EXPECT_EQ(c.nId, pm.GetAppearance());
        EXPECT_EQ(c.nColor, pm.GetColor());
        EXPECT_EQ(0xFFFF, pSet->GetColorSetMask());
        // Some margins grow with the font. With a row text height of 18, id 7 adds half of it on
        // both sides, so its left and right margins are 2 + 9 = 11, while id 3 adds the whole
        // height at the left only and gets 2 + 18 = 20.
        const int h = pSet->GetRowTextHeight();
        const int adds[3] = {0, h, h / 2};
        const CRect rc = pSet->GetHeaderMargin();
        EXPECT_EQ(CRect(c.rcMargin.left + adds[c.nAddLeft], c.rcMargin.top, c.rcMargin.right + adds[c.nAddRight],
                        c.rcMargin.bottom),
                  rc);
        // Id 4 alone has no negative row spacing, and in the next check id 9 alone runs from left
        // to right.
        EXPECT_EQ(c.nId == 4 ? 0 : -2, pSet->m_nRowSpacing);
        EXPECT_EQ(c.nId == 9, pSet->IsLeftToRight());
    }
}

TEST(CXTPTabPaintManagerTest, ColourIdsMakeTheirSets)
{
    struct Case
    {
        int nId;
        const std::type_info& type;
    };
    // The known ids are single bits, but they are not combined: 3 contains the bits of 1 and 2 and
    // yet gives the default set, not the one for 2. The values 0, 8192 and -1 fall back to the
    // default set too.
    const Case cases[] = {
        {0, typeid(CXTPTabColorSetDefault)},
        {1, typeid(CXTPTabColorSetDefault)},
        {2, typeid(CColorSetVisualStudio2003)},
        {3, typeid(CXTPTabColorSetDefault)},
        {4, typeid(CXTPTabColorSetOffice2003)},
        {8, typeid(CColorSetWinNative)},
        {16, typeid(CColorSetVisualStudio2005)},
        {32, typeid(CXTPTabColorSetOffice2007)},
        {64, typeid(CXTPTabColorSetVisualStudio2008)},
        {128, typeid(CXTPTabColorSetOffice2007Access)},
        {256, typeid(CXTPTabColorSetVisualStudio2010)},
        {512, typeid(CXTPTabColorSetVisualStudio2012)},
        {1024, typeid(CXTPTabColorSetVisualStudio2012Dark)},
        {2048, typeid(CXTPTabColorSetOffice2013)},
        {4096, typeid(CXTPTabColorSetVisualStudio2015)},
        {8192, typeid(CXTPTabColorSetDefault)},
        {-1, typeid(CXTPTabColorSetDefault)},
    };
    CXTPTabPaintManager pm;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        CXTPTabPaintManagerColorSet* pSet = pm.SetColor(c.nId);
        ASSERT_EQ(pSet, pm.GetColorSet());
        EXPECT_TRUE(typeid(*pSet) == c.type) << typeid(*pSet).name();
        // A colour set has to point back at the manager that made it.
        EXPECT_EQ(&pm, pSet->GetPaintManager());
        // As with appearances, the requested id is remembered even when it led to the default set.
        EXPECT_EQ(c.nId, pm.GetColor());
    }
}

TEST(CXTPTabPaintManagerTest, AnAppearanceReplacesAChosenColourSet)
{
    CXTPTabPaintManager pm;
    // Id 512 is chosen first and is lost, because appearance 3 brings colour id 4 with it. Code
    // that wants its own colours has to call SetColor after SetAppearance.
    pm.SetColor(512);
    pm.SetAppearance(3);
    EXPECT_EQ(4, pm.GetColor());
    EXPECT_TRUE(typeid(*pm.GetColorSet()) == typeid(CXTPTabColorSetOffice2003));

    // Null sets keep the current ones.
    CXTPTabPaintManagerColorSet* pColors = pm.GetColorSet();
    CXTPTabPaintManagerTheme* pTheme = pm.GetAppearanceSet();
    // The return value is the set in force after the call, so passing null gives back the current
    // one instead of null.
    EXPECT_EQ(pColors, pm.SetColorSet(nullptr));
    EXPECT_EQ(pTheme, pm.SetAppearanceSet(nullptr));
}

TEST(CXTPTabPaintManagerTest, ConstructionDefaults)
{
    // The constructor alone has to leave a usable manager, with its sets and fonts in place before
    // any setter is called.
    CXTPTabPaintManager pm;
    EXPECT_EQ(0, pm.GetAppearance());
    // Colour id 1 is the one that appearance 0 brings with it, so the two defaults agree.
    EXPECT_EQ(1, pm.GetColor());
    EXPECT_EQ(0, pm.GetPosition());
    EXPECT_EQ(CXTPTabPaintManager::davTabLayoutNatural, pm.GetLayout());
    EXPECT_EQ(CXTPTabPaintManager::davTabToolTipTruncated, pm.m_nToolTipMode);
    EXPECT_TRUE(pm.m_bEndEllipsis && pm.m_bNoPrefix && pm.m_bJustifyRows && pm.m_bGreedyRows && pm.m_bClipHeader);
    EXPECT_FALSE(pm.m_bMiddleEllipsis || pm.m_bHotTracking || pm.m_bKeepRowOrder);
    // The width and the button size are checked as lower bounds only, so larger values pass as
    // well.
    EXPECT_GE(pm.m_nFixedTabWidth, 70);
    EXPECT_GE(pm.m_szNavigateButton.cx, 12);
    EXPECT_NE(nullptr, pm.m_fntNormal.GetSafeHandle());
    EXPECT_NE(nullptr, pm.m_fntVerticalBold.GetSafeHandle());
}

TEST(CXTPTabPaintManagerTest, FontsFollowTheVerticalRules)
{
    struct Case
    {
        int nHeight;
        BOOL bClockwise;
        BOOL bBoldCaptions;
        int nVerticalHeight;
        int nEscapement;
        int nNormalWeight;
    };
    // Negative heights closer to zero than -11 become -11 for the vertical fonts only: -9 turns
    // into -11, while -12 stays. A positive height such as 14 is taken over unchanged. The
    // escapement is in tenths of a degree, so 2700 is the clockwise turn and 900 the other one.
    // Bold captions make even the normal fonts bold.
    const Case cases[] = {
        {-9, TRUE, FALSE, -11, 2700, FW_NORMAL},
        {-1, FALSE, FALSE, -11, 900, FW_NORMAL},
        {-12, TRUE, TRUE, -12, 2700, FW_BOLD},
        {14, TRUE, FALSE, 14, 2700, FW_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nHeight);
        CXTPTabPaintManager pm;
        // Both options have to be in place before SetFontIndirect, which builds the fonts from
        // them.
        pm.m_bVerticalTextClockwise = c.bClockwise;
        pm.m_bBoldCaptions = c.bBoldCaptions;
        LOGFONTW lf = DejaVu();
        lf.lfHeight = c.nHeight;
        pm.SetFontIndirect(&lf, FALSE);
        // Supplying a font of one's own ends the use of the standard one.
        EXPECT_FALSE(pm.m_bUseStandardFont);

        LOGFONTW normal = {}, bold = {}, vert = {}, vertBold = {};
        pm.m_fntNormal.GetLogFont(&normal);
        pm.m_fntBold.GetLogFont(&bold);
        pm.m_fntVerticalNormal.GetLogFont(&vert);
        pm.m_fntVerticalBold.GetLogFont(&vertBold);
        EXPECT_EQ(c.nHeight, normal.lfHeight);
        EXPECT_EQ(0, ::lstrcmpiW(L"DejaVu Sans", normal.lfFaceName));
        EXPECT_EQ(c.nNormalWeight, normal.lfWeight);
        EXPECT_EQ(FW_BOLD, bold.lfWeight);
        EXPECT_EQ(0, normal.lfEscapement);
        EXPECT_EQ(c.nVerticalHeight, vert.lfHeight);
        EXPECT_EQ(c.nEscapement, vert.lfEscapement);
        // The orientation is 900 for both directions; only the escapement follows the clockwise
        // option.
        EXPECT_EQ(900, vert.lfOrientation);
        EXPECT_EQ(c.nNormalWeight, vert.lfWeight);
        EXPECT_EQ(FW_BOLD, vertBold.lfWeight);
        EXPECT_EQ(c.nEscapement, vertBold.lfEscapement);
        // No Arial here: the vertical face falls back to the GUI font's face.
        EXPECT_EQ(0, ::lstrcmpiW(CXTPDrawHelpers::GetDefaultFontName(FALSE), vert.lfFaceName));
        // The fallback can only be seen where Arial is missing, so a machine that has the font
        // skips this part.
        if (!CXTPDrawHelpers::FontExists(L"Arial")) {
            LOGFONTW gui = {};
            ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
            EXPECT_EQ(0, ::lstrcmpiW(gui.lfFaceName, vert.lfFaceName));
        }
    }

    // A null font leaves the fonts as they are.
    CXTPTabPaintManager pm;
    // Comparing handles rather than font data also shows that the font was not created anew.
    const HGDIOBJ hNormal = pm.m_fntNormal.GetSafeHandle();
    pm.SetFontIndirect(nullptr, FALSE);
    EXPECT_EQ(hNormal, pm.m_fntNormal.GetSafeHandle());
}

TEST(CXTPTabPaintManagerTest, RowTextHeightComesFromTheNormalFont)
{
    for (int nHeight : {12, 20}) {
        SCOPED_TRACE(nHeight);
        CXTPTabPaintManager pm;
        LOGFONTW lf = DejaVu();
        lf.lfHeight = nHeight;
        pm.SetFontIndirect(&lf, FALSE);
        HDC hDC = ::GetDC(nullptr);
        // The manager's own normal font is measured on a screen device context. The earlier font
        // goes back in before the context is released, so that the manager's font is not left
        // selected there.
        HGDIOBJ hOld = ::SelectObject(hDC, pm.m_fntNormal.GetSafeHandle());
        SIZE sz = {};
        ::GetTextExtentPoint32W(hDC, L" ", 1, &sz);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(nullptr, hDC);
        // The row is the text height plus 3, but at least 18.
        EXPECT_EQ(std::max(static_cast<int>(sz.cy) + 3, 18), pm.GetAppearanceSet()->GetRowTextHeight());
        // A positive lfHeight asks for a cell height, so 12 gives about 12 + 3 = 15 and the
        // minimum of 18 applies.
        if (nHeight == 12) {
            EXPECT_EQ(18, pm.GetAppearanceSet()->GetRowTextHeight());
        }
        // The font may come out at a slightly different height than requested, so the worked value
        // 20 + 3 = 23 is checked only when the cell is exactly 20 high.
        if (sz.cy == 20) {
            EXPECT_EQ(23, pm.GetAppearanceSet()->GetRowTextHeight());
        }
    }
}

TEST(CXTPTabPaintManagerTest, MiddleEllipsisCutsTheMiddleOfLongCaptions)
{
    PaintStrip strip;
    CXTPTabPaintManager* pm = strip.GetPaintManager();
    // The pointer is kept after the theme is handed over, because the recorded calls are read from
    // it. It is valid only while this theme stays installed.
    auto* pTheme = new RecordingTheme;
    pm->SetAppearanceSet(pTheme);
    LOGFONTW lf = DejaVu();
    pm->SetFontIndirect(&lf, FALSE);
    // DrawTextWithMiddleEllipsis is called directly here, outside a normal paint, so the test
    // selects the font itself. The widths in the case table are measured in that same font.
    CDC* pDC = strip.DC();
    ::SelectObject(pDC->m_hDC, pm->m_fntNormal.GetSafeHandle());

    const CString strLong = L"abcdefghijklmnopqrstuvwxyz0123456789";
    const int nDots = TextWidth(pDC, L"...");
    struct Case
    {
        CString strText;
        int nWidth;
    };
    const Case cases[] = {
        {strLong, TextWidth(pDC, strLong)}, // fits exactly
        {strLong, TextWidth(pDC, strLong) / 2}, // cut in the middle
        {strLong, TextWidth(pDC, strLong) / 3 + 1}, // another count
        {strLong, nDots}, // no room beside the dots
        {L"C:\\folder\\sub\\file name.txt", 40}, // a path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nWidth);
        pTheme->m_texts.clear();
        pTheme->m_formats.clear();
        pm->DrawTextWithMiddleEllipsis(pDC, &strip, c.strText, CRect(0, 0, c.nWidth, 20), DT_SINGLELINE | DT_NOPREFIX);
        ASSERT_EQ(1u, pTheme->m_texts.size());
        const CString strShown = pTheme->m_texts[0];
        // Text with a backslash is handed over whole with DT_PATH_ELLIPSIS, leaving it to the text
        // function to shorten the path. This is tested first, because the width rules below do not
        // apply to paths.
        if (c.strText.Find(L'\\') >= 0) {
            EXPECT_EQ(c.strText, strShown);
            EXPECT_NE(0u, pTheme->m_formats[0] & DT_PATH_ELLIPSIS);
            continue;
        }
        EXPECT_EQ(0u, pTheme->m_formats[0] & DT_PATH_ELLIPSIS);
        // A caption exactly as wide as the room still counts as fitting and is drawn unchanged.
        if (TextWidth(pDC, c.strText) <= c.nWidth) {
            EXPECT_EQ(c.strText, strShown);
            continue;
        }
        // When the dots alone fill the width or exceed it, no character of the caption is kept.
        if (nDots >= c.nWidth) {
            EXPECT_EQ(CString(L"..."), strShown);
            continue;
        }
        // The long caption contains no dots of its own, so the first match is the inserted
        // ellipsis and splits the text into head and tail.
        const int nAt = strShown.Find(L"...");
        ASSERT_GE(nAt, 0);
        const CString strHead = strShown.Left(nAt);
        const CString strTail = strShown.Mid(nAt + 3);
        EXPECT_EQ(c.strText.Left(strHead.GetLength()), strHead);
        EXPECT_EQ(c.strText.Right(strTail.GetLength()), strTail);
        const int e = strHead.GetLength() + strTail.GetLength();
        // With 7 characters kept, 7 - 3 = 4 go to the head and 3 to the tail.
        EXPECT_EQ(e - e / 2, strHead.GetLength()); // the head keeps the odd character
        // The dots take their share first; head and tail together have to fit into what remains.
        const int nRoom = c.nWidth - nDots;
        EXPECT_LE(TextWidth(pDC, strHead + strTail), nRoom);
        // The cut must also be the longest possible one. If 7 characters were kept, the split for
        // 8, four at each end, has to be too wide.
        const int e1 = e + 1;
        EXPECT_GT(TextWidth(pDC, c.strText.Left(e1 - e1 / 2) + c.strText.Right(e1 / 2)), nRoom);
    }
}

TEST(CXTPTabPaintManagerTest, CaptionsHonourThePrefixAndEllipsisOptions)
{
    struct Case
    {
        BOOL bNoPrefix;
        BOOL bHidePrefix;
        BOOL bMiddle;
        LPCWSTR pszExpected;
        BOOL bExpectNoPrefix;
    };
    // With prefixes off, the ampersand is ordinary text and DT_NOPREFIX is set. Hiding the prefix
    // removes the ampersand before drawing, which leaves the two spaces around it side by side.
    // With neither option the text goes out unchanged and without DT_NOPREFIX, so the text
    // function treats the ampersand as a prefix.
    const Case cases[] = {
        {TRUE, FALSE, FALSE, L"Save & Close", TRUE},
        {FALSE, TRUE, FALSE, L"Save  Close", TRUE},
        {FALSE, FALSE, FALSE, L"Save & Close", FALSE},
    };
    for (const Case& c : cases) {
        // A new strip and theme for each case keep the log at one caption.
        PaintStrip strip;
        auto* pTheme = new RecordingTheme;
        strip.GetPaintManager()->SetAppearanceSet(pTheme);
        strip.GetPaintManager()->m_bNoPrefix = c.bNoPrefix;
        strip.GetPaintManager()->m_bHidePrefix = c.bHidePrefix;
        strip.AddItems({L"Save & Close"}, 0);
        strip.Paint();
        ASSERT_EQ(1u, pTheme->m_texts.size());
        EXPECT_EQ(CString(c.pszExpected), pTheme->m_texts[0]);
        EXPECT_EQ(c.bExpectNoPrefix, (pTheme->m_formats[0] & DT_NOPREFIX) != 0);
        // The end ellipsis is on by default, and none of the prefix options may switch it off.
        EXPECT_NE(0u, pTheme->m_formats[0] & DT_END_ELLIPSIS);
    }

    // A tab too short for its caption shows head, dots and tail.
    PaintStrip strip;
    auto* pTheme = new RecordingTheme;
    CXTPTabPaintManager* pm = strip.GetPaintManager();
    pm->SetAppearanceSet(pTheme);
    pm->m_bMiddleEllipsis = TRUE;
    // The limit of 60 is what makes the tab too short for this caption.
    pm->m_nMaxTabWidth = 60;
    strip.AddItems({L"A rather long caption for a tab"}, 0);
    strip.Paint();
    ASSERT_EQ(1u, pTheme->m_texts.size());
    EXPECT_EQ(0, pTheme->m_texts[0].Find(L"A "));
    EXPECT_GT(pTheme->m_texts[0].Find(L"..."), 0);
    // The end ellipsis option is still on, but the middle ellipsis takes its place: the text is
    // already cut when it is drawn, so the flag must be gone.
    EXPECT_EQ(0u, pTheme->m_formats[0] & DT_END_ELLIPSIS);
}

TEST(CXTPTabPaintManagerTest, TheSelectedItemIsDrawnLastInItsRow)
{
    struct Case
    {
        BOOL bLeftToRight;
        std::vector<int> order;
    };
    // Tabs drawn later cover those drawn earlier, so the selected item 2 comes last and lies over
    // both neighbours. Normally the others go from the highest index down: 4, 3, 1, 0. From left
    // to right, the items before the selected one go upwards, 0 and 1, and those after it come
    // down from the end, 4 and 3, so that both runs finish next to the selected tab.
    const Case cases[] = {
        {FALSE, {4, 3, 1, 0, 2}},
        {TRUE, {0, 1, 4, 3, 2}},
    };
    for (const Case& c : cases) {
        PaintStrip strip(600, 80);
        auto* pTheme = new RecordingTheme(c.bLeftToRight);
        strip.GetPaintManager()->SetAppearanceSet(pTheme);
        strip.AddItems({L"One", L"Two", L"Three", L"Four", L"Five"}, 2);
        strip.Paint();
        EXPECT_EQ(c.order, pTheme->m_order);
    }
}

TEST(CXTPTabPaintManagerTest, SettersNotifyTheStrips)
{
    PaintStrip strip;
    CXTPTabPaintManager* pm = strip.GetPaintManager();
    // The strip is registered by hand, so that the setter below can reach it. No Paint call
    // follows, so the changed rectangle has to come from the notification.
    pm->AddObserver(&strip);
    strip.AddItems({L"One", L"Two"}, 0);
    // This is a copy, taken before the move, because the item's own rectangle changes with the new
    // layout.
    const CRect rcTop = strip.GetItem(0)->GetRect();
    pm->SetPosition(CXTPTabManager::davTabPositionBottom);
    EXPECT_EQ(CXTPTabManager::davTabPositionBottom, strip.GetPosition());
    EXPECT_GT(strip.GetItem(0)->GetRect().top, rcTop.top);
    // The manager was given the address of a local object, so the registration ends before the
    // strip goes out of scope.
    pm->RemoveObserver(&strip);
}

TEST(CXTPTabPaintManagerTest, FocusRectangleOnlyWithTheOption)
{
    for (BOOL bFocus : {TRUE, FALSE}) {
        PaintStrip strip(60, 40);
        strip.GetPaintManager()->m_bFocusRect = bFocus;
        ::PatBlt(strip.m_dib.dc, 0, 0, 60, 40, WHITENESS);
        // No item is passed, so the option alone decides whether the frame appears.
        strip.GetPaintManager()->DrawFocusRect(strip.DC(), nullptr, CRect(0, 0, 60, 40));
        // The dotted frame lies 3 pixels inside.
        int nDots = 0, nOutside = 0;
        // Row 3 should hold the top of the frame and row 2 nothing. The frame is dotted, so only
        // part of the 54 pixels between its sides change colour; more than 10 is enough to tell it
        // from an empty row.
        for (int x = 0; x < 60; x++) {
            nDots += strip.At(x, 3) != RGB(255, 255, 255);
            nOutside += strip.At(x, 2) != RGB(255, 255, 255);
        }
        EXPECT_EQ(bFocus, nDots > 10) << nDots;
        EXPECT_EQ(0, nOutside);
    }
}

TEST(CXTPTabPaintManagerTest, ItemLengthsByLayout)
{
    PaintStrip strip;
    CXTPTabPaintManager* pm = strip.GetPaintManager();
    LOGFONTW lf = DejaVu();
    lf.lfHeight = -13;
    pm->SetFontIndirect(&lf, FALSE);
    strip.AddItems({L"Short", L"A much longer caption"}, 0);
    CDC* pDC = strip.DC();
    // Measures a caption with the manager's regular font for the given direction. The font stays
    // selected in the device context afterwards.
    auto textWidth = [&](BOOL bVertical, LPCWSTR psz) {
        ::SelectObject(pDC->m_hDC, pm->GetFont(bVertical, FALSE)->GetSafeHandle());
        CRect rc(0, 0, 0, 0);
        ::DrawTextW(pDC->m_hDC, psz, -1, &rc, DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE | DT_NOPREFIX);
        return rc.Width();
    };
    // In the natural layout a tab without an icon is as long as its text plus the left and right
    // content margins.
    const int nContent = pm->m_rcContentMargin.left + pm->m_rcContentMargin.right;
    const int nShort = textWidth(FALSE, L"Short") + nContent;
    const int nLong = textWidth(FALSE, L"A much longer caption") + nContent;

    struct Case
    {
        int nLayout;
        int nPosition;
        int nMin, nMax;
        int nExpected0, nExpected1;
    };
    // A minimum or maximum of 0 means no limit. A minimum of nLong stretches the short tab to that
    // length, and a maximum of nShort cuts the long one down to it. The fixed width ignores the
    // captions altogether, and for a strip at the left the vertical font decides.
    const Case cases[] = {
        {CXTPTabPaintManager::davTabLayoutNatural, 0, 0, 0, nShort, nLong},
        {CXTPTabPaintManager::davTabLayoutNatural, 0, nLong, 0, nLong, nLong},
        {CXTPTabPaintManager::davTabLayoutNatural, 0, 0, nShort, nShort, nShort},
        {CXTPTabPaintManager::davTabLayoutFixedWidth, 0, 0, 0, pm->m_nFixedTabWidth, pm->m_nFixedTabWidth},
        // Only the selected item shows its caption, as long as the longest.
        {CXTPTabPaintManager::davTabLayoutSelectedText, 0, 0, 0, nLong, pm->m_szIcon.cx + 8},
        {CXTPTabPaintManager::davTabLayoutNatural, CXTPTabManager::davTabPositionLeft, 0, 0,
         textWidth(TRUE, L"Short") + nContent, textWidth(TRUE, L"A much longer caption") + nContent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nLayout << " " << c.nPosition << " " << c.nMin << " " << c.nMax);
        pm->m_nMinTabWidth = c.nMin;
        pm->m_nMaxTabWidth = c.nMax;
        pm->SetPosition(c.nPosition);
        pm->SetLayout(c.nLayout);
        // The return value is the length the item needs, so an empty rectangle is enough and
        // nothing drawn is looked at.
        EXPECT_EQ(c.nExpected0, pm->DrawSingleButtonIconAndText(pDC, strip.GetItem(0), CRect(), FALSE));
        EXPECT_EQ(c.nExpected1, pm->DrawSingleButtonIconAndText(pDC, strip.GetItem(1), CRect(), FALSE));
    }

    // A selected caption of a bolding strip is measured bold, also while the
    // strip is inactive; the others are measured as they are drawn.
    pm->m_nMinTabWidth = pm->m_nMaxTabWidth = 0;
    // The last case left the strip at the left, where the vertical font is measured; nShort and
    // nLong hold only for a horizontal strip.
    pm->SetPosition(0);
    pm->SetLayout(CXTPTabPaintManager::davTabLayoutNatural);
    pm->m_bBoldSelected = TRUE;
    CRect rcBold(0, 0, 0, 0);
    ::SelectObject(pDC->m_hDC, pm->GetFont(FALSE, TRUE)->GetSafeHandle());
    ::DrawTextW(pDC->m_hDC, L"Short", -1, &rcBold, DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE | DT_NOPREFIX);
    // If the bold caption were no wider than the regular one, the checks below could not tell the
    // two fonts apart.
    ASSERT_GT(rcBold.Width() + nContent, nShort);
    for (BOOL bActive : {TRUE, FALSE}) {
        strip.SetActive(bActive);
        EXPECT_EQ(rcBold.Width() + nContent, pm->DrawSingleButtonIconAndText(pDC, strip.GetItem(0), CRect(), FALSE))
            << bActive;
        EXPECT_EQ(nLong, pm->DrawSingleButtonIconAndText(pDC, strip.GetItem(1), CRect(), FALSE)) << bActive;
    }
    pm->m_bBoldSelected = FALSE;

    // The item margin adds to every length, fixed ones too.
    pm->m_rcItemMargin.SetRect(3, 0, 5, 0);
    pm->SetLayout(CXTPTabPaintManager::davTabLayoutFixedWidth);
    // The margins of 3 and 5 add up to the 8 on top of the fixed width.
    EXPECT_EQ(pm->m_nFixedTabWidth + 8, pm->DrawSingleButtonIconAndText(pDC, strip.GetItem(0), CRect(), FALSE));
}

TEST(CXTPTabPaintManagerTest, StaticFrameAroundTheControl)
{
    PaintStrip strip;
    CXTPTabPaintManager* pm = strip.GetPaintManager();
    pm->SetAppearance(6);
    pm->m_bStaticFrame = TRUE;
    // The colours are set after SetAppearance, because that call installs a new colour set and
    // would drop any custom values given earlier.
    UseDistinctColours(strip.Colors());
    strip.AddItems({L"One"}, 0);
    strip.Paint();
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    // The samples lie on the left edge and on the bottom row of the strip, which is 320 by 120.
    EXPECT_EQ(COLORREF(c->m_clrFrameBorder), strip.At(0, 60));
    EXPECT_EQ(COLORREF(c->m_clrFrameBorder), strip.At(160, 119));
    // One pixel further in, the page colour already shows, so the line itself is a single pixel
    // wide although the frame takes up two at these sides.
    EXPECT_EQ(COLORREF(c->m_clrPageFace), strip.At(1, 60));
    EXPECT_EQ(COLORREF(c->m_clrPageFace), strip.At(160, 118));
    // The page is inset by the frame (2 at the sides, 1 at the top, 2 at the bottom).
    EXPECT_EQ(CRect(2 + 2, strip.m_rcHeaderRect.bottom - 1 + 2, 320 - 2 - 2, 120 - 2 - 2), strip.m_rcClient);
}
