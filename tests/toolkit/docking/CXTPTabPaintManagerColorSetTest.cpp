/*
 * Checks which values the tab colour sets give their colour members and which pixels they paint.
 * Two tests read the members from a bare CXTPTabPaintManager, where installing a set is enough to
 * fill them in. The other three work on a PaintStrip and read results back from its device context
 * or, through At(), from its pixels. Custom values set on a member take precedence over the
 * standard ones, and the painting tests use this to make each expected colour recognisable.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/TabPaintFixture.h"

#include "toolkit/docking/CXTPTabColorSetDefault.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "tests/toolkit/docking/ColorSetTestSupport.h"
#include "toolkit/foundation/CXTPColorManager.h"

namespace {

// Expected colours come from the toolkit's colour manager rather than from literals, so the tests
// hold whatever palette the desktop uses.
COLORREF Sys(int nIndex)
{
    return DAVGetColorManager()->GetColor(nIndex);
}

} // namespace

TEST(CXTPTabPaintManagerColorSetTest, BaseRefreshWritesTheSystemColours)
{
    CXTPTabPaintManager pm;
    // No refresh call follows: SetColorSet alone has to bring the new set's colours up to date.
    // The test never deletes the set and reaches it through GetColorSet afterwards.
    pm.SetColorSet(new CXTPTabPaintManagerColorSet);
    CXTPTabPaintManagerColorSet* c = pm.GetColorSet();
    EXPECT_EQ(Sys(COLOR_BTNFACE), COLORREF(c->m_clrHeaderFace.clrFirst));
    EXPECT_EQ(Sys(COLOR_BTNFACE), COLORREF(c->m_clrAutoHideFace.clrSecond));
    EXPECT_EQ(Sys(COLOR_BTNSHADOW), COLORREF(c->m_clrFrameBorder));
    EXPECT_EQ(Sys(COLOR_APPWORKSPACE), COLORREF(c->m_clrTabClientBack));
    EXPECT_EQ(Sys(COLOR_BTNFACE), COLORREF(c->m_clrButtonSelected));
    // Highlighted text is a fixed dark blue and does not follow the system palette.
    EXPECT_EQ(RGB(0, 0, 128), COLORREF(c->m_clrTextHighlighted));
    EXPECT_EQ(Sys(COLOR_GRAYTEXT), COLORREF(c->m_clrTextDisabled));
    EXPECT_EQ(Sys(COLOR_WINDOW), COLORREF(c->m_clrStateTabFace.clrFirst));
    EXPECT_EQ(Sys(COLOR_3DDKSHADOW), COLORREF(c->m_clrRaisedEdgeDark));
    // RGB() leaves the top byte zero, so -1 can never be mistaken for a real colour.
    EXPECT_EQ(COLORREF(-1), COLORREF(c->m_clrHotTabBorder));
    EXPECT_EQ(COLORREF(-1), COLORREF(c->m_clrActiveFilesGlyph));
    // In the base set the normal tab's entry 3 is a real colour and the selected tab's is -1. The
    // default set has it the other way round, as the last test shows.
    EXPECT_EQ(Sys(COLOR_WINDOW), COLORREF(c->m_clrSheetTabLines[3]));
    EXPECT_EQ(COLORREF(-1), COLORREF(c->m_clrSheetTabLinesSelected[3]));

    // A custom value survives a refresh.
    c->m_clrButton.SetCustomValue(RGB(1, 2, 3));
    // The refresh works out the standard colours again; without the precedence of custom values
    // m_clrButton would return to the button face.
    pm.RefreshMetrics();
    EXPECT_EQ(RGB(1, 2, 3), COLORREF(c->m_clrButton));

    // The spreadsheet appearance: the base selects in the window colour, the
    // default set turns this round.
    pm.SetAppearance(7);
    // The base set has to go in after SetAppearance, because choosing an appearance installs a
    // colour set of its own.
    pm.SetColorSet(new CXTPTabPaintManagerColorSet);
    EXPECT_EQ(Sys(COLOR_WINDOW), COLORREF(pm.GetColorSet()->m_clrButtonSelected));
    // Appearance 7 stays in force while id 1 brings in the default set, so only the colour set
    // differs between the two groups of checks.
    pm.SetColor(1);
    EXPECT_EQ(Sys(COLOR_BTNFACE), COLORREF(pm.GetColorSet()->m_clrButtonSelected));
    EXPECT_EQ(Sys(COLOR_WINDOW), COLORREF(pm.GetColorSet()->m_clrButton));
    EXPECT_EQ(Sys(COLOR_BTNTEXT), COLORREF(pm.GetColorSet()->m_clrFrameBorder));
}

TEST(CXTPTabPaintManagerColorSetTest, FacesAndCaptionsFollowTheItemState)
{
    PaintStrip strip;
    strip.AddItems({L"One", L"Two", L"Three"}, 0);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    UseDistinctColours(c);
    c->m_clrButtonSelectedHighlighted.SetCustomValue(RGB(9, 9, 9));
    // The five text colours differ in every case, so a wrong caption colour shows directly which
    // member was used.
    c->m_clrText.SetCustomValue(RGB(1, 1, 1));
    c->m_clrTextSelected.SetCustomValue(RGB(2, 2, 2));
    c->m_clrTextHighlighted.SetCustomValue(RGB(3, 3, 3));
    c->m_clrTextSelectedHighlighted.SetCustomValue(RGB(4, 4, 4));
    c->m_clrTextDisabled.SetCustomValue(RGB(5, 5, 5));
    strip.SetHot(strip.GetItem(1));
    strip.GetItem(2)->SetEnabled(FALSE);

    struct Case
    {
        int nItem;
        BOOL bActive;
        COLORREF clrFace;
        COLORREF clrText;
    };
    // Item 0 is selected, item 1 is hot and item 2 is disabled. In an inactive strip the selected
    // tab changes to the selected-highlighted pair, while the hot tab keeps its highlighted face
    // but falls back to the plain text colour. Being disabled changes the text only, not the face.
    const Case cases[] = {
        {0, TRUE, c->m_clrButtonSelected, RGB(2, 2, 2)},
        {0, FALSE, RGB(9, 9, 9), RGB(4, 4, 4)},
        {1, TRUE, c->m_clrButtonHighlighted, RGB(3, 3, 3)},
        {1, FALSE, c->m_clrButtonHighlighted, RGB(1, 1, 1)},
        {2, TRUE, c->m_clrButton, RGB(5, 5, 5)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.nItem << " " << k.bActive);
        strip.SetActive(k.bActive);
        EXPECT_EQ(k.clrFace, c->GetTabFaceColor(strip.GetItem(k.nItem)));
        // The caption colour is left in the device context as its text colour, so it can be read
        // back without drawing any text.
        c->ApplyCaptionColor(strip.DC(), strip.GetItem(k.nItem));
        EXPECT_EQ(k.clrText, ::GetTextColor(strip.m_dib.dc));
    }

    // With item colours, every tab takes its own.
    strip.GetPaintManager()->m_bItemColors = TRUE;
    // Item 1 is still hot here, so this also shows that an item's own colour wins over the
    // highlighted face.
    strip.GetItem(1)->SetColor(RGB(11, 22, 33));
    EXPECT_EQ(RGB(11, 22, 33), c->GetTabFaceColor(strip.GetItem(1)));
    // PaintTabFace both fills the rectangle and returns the colour it used; the pixel read next
    // confirms the fill.
    EXPECT_EQ(RGB(11, 22, 33), c->PaintTabFace(strip.DC(), CRect(0, 0, 4, 4), strip.GetItem(1)));
    EXPECT_EQ(RGB(11, 22, 33), strip.At(2, 2));
}

TEST(CXTPTabPaintManagerColorSetTest, HeaderGradientRunsFromTheStripSide)
{
    struct Case
    {
        int nPosition;
        BOOL bReverse;
        BOOL bFirstAtStart;
    };
    // Top and left strips start with clrFirst at coordinate 0, bottom and right strips end with
    // it. The reverse option flips either result, so for a reversed bottom strip the two flips
    // cancel and clrFirst is at the start again.
    const Case cases[] = {
        {CXTPTabManager::davTabPositionTop, FALSE, TRUE},     {CXTPTabManager::davTabPositionLeft, FALSE, TRUE},
        {CXTPTabManager::davTabPositionBottom, FALSE, FALSE}, {CXTPTabManager::davTabPositionRight, FALSE, FALSE},
        {CXTPTabManager::davTabPositionTop, TRUE, FALSE},     {CXTPTabManager::davTabPositionBottom, TRUE, TRUE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.nPosition << " " << k.bReverse);
        PaintStrip strip(64, 64);
        strip.GetPaintManager()->SetPosition(k.nPosition);
        strip.GetPaintManager()->m_bReverseGradient = k.bReverse;
        CXTPTabPaintManagerColorSet* c = strip.Colors();
        c->m_clrHeaderFace.clrFirst.SetCustomValue(RGB(255, 0, 0));
        c->m_clrHeaderFace.clrSecond.SetCustomValue(RGB(0, 0, 255));
        c->PaintStripBackground(strip.DC(), &strip, CRect(0, 0, 64, 64));
        // For strips at the left or right the gradient runs along x, otherwise along y; the
        // samples are taken at both ends of that axis, halfway along the other.
        const BOOL bAcross =
            k.nPosition == CXTPTabManager::davTabPositionLeft || k.nPosition == CXTPTabManager::davTabPositionRight;
        const COLORREF clrStart = bAcross ? strip.At(0, 32) : strip.At(32, 0);
        const COLORREF clrEnd = bAcross ? strip.At(63, 32) : strip.At(32, 63);
        // The first colour is pure red and the second pure blue, so one channel at each end tells
        // the direction. The threshold of 200 leaves room for end pixels that are not quite pure.
        EXPECT_EQ(k.bFirstAtStart, GetRValue(clrStart) > 200) << std::hex << clrStart;
        EXPECT_EQ(k.bFirstAtStart, GetBValue(clrEnd) > 200) << std::hex << clrEnd;
        // Across the gradient the colour stays.
        EXPECT_EQ(bAcross ? strip.At(0, 5) : strip.At(5, 0), clrStart);
    }
}

TEST(CXTPTabPaintManagerColorSetTest, DefaultSetStateTabsAndButtons)
{
    PaintStrip strip(40, 40);
    strip.AddItems({L"One", L"Two"}, 0);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    // The pixels expected below belong to the default set, so the test stops here if the strip
    // starts with another one.
    ASSERT_NE(nullptr, dynamic_cast<CXTPTabColorSetDefault*>(c));

    // The selected state tab: a checkerboard of face and highlight in a 3-D edge.
    c->PaintStateTab(strip.DC(), CRect(0, 0, 20, 20), strip.GetItem(0));
    // Column 0 takes the first edge colour and column 19, the last one inside a rectangle 20 wide,
    // takes the second.
    EXPECT_EQ(COLORREF(c->m_clrStateTabEdge.clrFirst), strip.At(0, 5));
    EXPECT_EQ(COLORREF(c->m_clrStateTabEdge.clrSecond), strip.At(19, 5));
    const COLORREF a = strip.At(5, 5), b = strip.At(6, 5);
    EXPECT_NE(a, b);
    // Which colour falls on an odd or an even pixel is left open, so both phases of the pattern
    // pass. The diagonal neighbour checked next must match again, which rules out plain stripes.
    EXPECT_TRUE((a == Sys(COLOR_BTNFACE) && b == Sys(COLOR_BTNHIGHLIGHT)) ||
                (b == Sys(COLOR_BTNFACE) && a == Sys(COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(a, strip.At(6, 6));

    // Another state tab: an etched separator at its right edge.
    ::PatBlt(strip.m_dib.dc, 0, 0, 40, 40, WHITENESS);
    // The bitmap was cleared to white first, so the checkerboard cannot show through. The
    // separator takes columns 18 and 19, dark then light, and stops short of the top: the pixel at
    // row 1 is still white.
    c->PaintStateTab(strip.DC(), CRect(0, 0, 20, 20), strip.GetItem(1));
    EXPECT_EQ(COLORREF(c->m_clrFrameBorder), strip.At(18, 10));
    EXPECT_EQ(COLORREF(c->m_clrSeparatorLight), strip.At(19, 10));
    EXPECT_EQ(RGB(255, 255, 255), strip.At(18, 1));

    // A hot navigate button is raised, a pressed one would be sunken.
    ASSERT_TRUE(strip.PaintCloseButton(CRect(10, 10, 24, 24)));
    // Light at the top left and dark at the bottom right make the raised look. The right and
    // bottom of a rectangle are exclusive, so its last pixel is (23, 23), not (24, 24).
    EXPECT_EQ(Sys(COLOR_BTNHIGHLIGHT), strip.At(10, 10));
    EXPECT_EQ(Sys(COLOR_BTNSHADOW), strip.At(23, 23));
}

TEST(CXTPTabPaintManagerColorSetTest, DefaultSetRefreshAgainstSystemColours)
{
    CXTPTabPaintManager pm;
    // Ids 3 and 77 have no colours of their own and must give the same result as id 1.
    for (int nBit : {1, 3, 77}) {
        SCOPED_TRACE(nBit);
        pm.SetColor(nBit);
        ExpectColors(*pm.GetColorSet(),
                     {{"FrameBorder", &Set::m_clrFrameBorder, Sys(COLOR_BTNSHADOW)},
                      {"Button", &Set::m_clrButton, Sys(COLOR_BTNFACE)},
                      {"ButtonSelected", &Set::m_clrButtonSelected, Sys(COLOR_BTNFACE)},
                      {"Text", &Set::m_clrText, Sys(COLOR_BTNTEXT)},
                      {"TextDisabled", &Set::m_clrTextDisabled, Sys(COLOR_GRAYTEXT)},
                      {"RaisedEdgeLight", &Set::m_clrRaisedEdgeLight, Sys(COLOR_BTNHIGHLIGHT)}},
                     {{"StateTabFace", &Set::m_clrStateTabFace, COLORREF(-2), COLORREF(-2)},
                      {"StateTabEdge", &Set::m_clrStateTabEdge, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT)},
                      {"HeaderFace", &Set::m_clrHeaderFace, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE)}});
        const CXTPTabPaintManagerColorSet* c = pm.GetColorSet();
        // Entries 0 to 2 are shared with the normal tab; from entry 3 on only the selected tab has
        // colours. At index 2 both hold the button text colour, at index 3 the selected tab has
        // the window colour and the normal one -1.
        const COLORREF clrSelectedLines[6] = {Sys(COLOR_BTNTEXT), Sys(COLOR_BTNTEXT),   Sys(COLOR_BTNTEXT),
                                              Sys(COLOR_WINDOW),  Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNSHADOW)};
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(clrSelectedLines[i], COLORREF(c->m_clrSheetTabLinesSelected[i])) << i;
            EXPECT_EQ(i < 3 ? clrSelectedLines[i] : COLORREF(-1), COLORREF(c->m_clrSheetTabLines[i])) << i;
        }
    }
}
