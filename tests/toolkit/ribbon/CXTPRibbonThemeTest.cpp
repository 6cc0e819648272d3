/*
 * Checks the status bar side of the ribbon theme: its metrics, the widths and faces of a switch
 * pane's switches, and the pane borders and separators. Faces go to a theme subclass that records
 * rectangles instead of painting; other drawing goes to a memory picture of one colour, where
 * painted pixels stand out. DrawStatusBarSwitchPane measures when its CDC is null and draws
 * otherwise, and the face test makes both passes in that order. Two tests skip themselves when a
 * style is loaded, since they expect the drawing done without style images.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CDC.h"
#include "tests/support/MemoryPicture.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarSwitchPane.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/ribbon/CXTPRibbonTheme.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

// Records the switch faces drawn without style images.
class FaceRibbonTheme : public CXTPRibbonTheme
{
public:
    using CXTPRibbonTheme::DrawRectangle;
    // The using-declaration above keeps the base's other DrawRectangle overloads visible, which
    // this override would otherwise hide.
    void DrawRectangle(CDC*, CRect rc, BOOL bSelected, BOOL bPressed, BOOL, BOOL bChecked, BOOL, int, int) override
    {
        m_faces.push_back(rc);
        // One bit for each state: 1 selected, 2 pressed, 4 checked, so a face both selected and
        // checked gives 5.
        m_states.push_back((bSelected ? 1 : 0) | (bPressed ? 2 : 0) | (bChecked ? 4 : 0));
    }
    std::vector<CRect> m_faces;
    std::vector<int> m_states;
};

// A 60 x 20 memory picture filled with a marker colour.
class MarkerPicture : public MemoryPicture
{
public:
    MarkerPicture() : MemoryPicture(60, 20) { m_dc.FillSolidRect(0, 0, 60, 20, kMarker); }
    CDC* DC() { return &m_dc; }
    // Counts the pixels still in the marker colour; 60 * 20 = 1200 means that nothing was painted
    // over.
    int Marked() const
    {
        int n = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 60; x++)
                n += Pixel(x, y) == kMarker ? 1 : 0;
        return n;
    }
    static constexpr COLORREF kMarker = RGB(1, 2, 3);
};

} // namespace

TEST(CXTPRibbonThemeTest, TallerStatusBarWithABottomMargin)
{
    CXTPRibbonTheme* pTheme = new CXTPRibbonTheme;
    pTheme->RefreshMetrics();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    EXPECT_EQ(pDpi->ScaleY(22), pTheme->m_nStatusBarMinHeight);
    EXPECT_EQ(CRect(0, 0, 0, pDpi->ScaleY(1)), pTheme->m_rcStatusBarBorder);
    pTheme->InternalRelease();
}

TEST(CXTPRibbonThemeTest, SwitchesMeasureWiderAtTheEnds)
{
    DAVRegisterRibbonClasses();
    CXTPRibbonTheme* pTheme = new CXTPRibbonTheme;
    struct Case
    {
        int nSwitches;
        int cxExpected;
    };
    // The end switches are 19 wide and one between them 18: 19 alone, 19 + 19 = 38, 19 + 18 + 19 =
    // 56.
    for (Case c : {Case{1, 19}, Case{2, 38}, Case{3, 56}}) {
        CXTPStatusBarSwitchPane* pPane = new CXTPStatusBarSwitchPane;
        for (int i = 0; i < c.nSwitches; i++)
            pPane->AddSwitch(700 + i);
        EXPECT_EQ(c.cxExpected, pTheme->DrawStatusBarSwitchPane(nullptr, CRect(), pPane)) << c.nSwitches;
        // Measuring also stores the width in the switch itself.
        EXPECT_EQ(19, pPane->GetSwitchAt(c.nSwitches - 1)->nWidth);
        pPane->InternalRelease();
    }
    pTheme->InternalRelease();
}

TEST(CXTPRibbonThemeTest, WithoutAStyleOnlyActiveSwitchesGetFaces)
{
    if (DAVGetResourceImages()->IsValid())
        GTEST_SKIP() << "a style is loaded";
    DAVRegisterRibbonClasses();
    FaceRibbonTheme* pTheme = new FaceRibbonTheme;
    CXTPStatusBarSwitchPane* pPane = new CXTPStatusBarSwitchPane;
    for (UINT nID : {701u, 702u, 703u, 704u})
        pPane->AddSwitch(nID);
    // Measure first, so that the switches have their nWidth before they are drawn.
    pTheme->DrawStatusBarSwitchPane(nullptr, CRect(), pPane);
    pPane->GetSwitchAt(1)->bHot = TRUE;
    pPane->GetSwitchAt(2)->bChecked = TRUE;
    pPane->GetSwitchAt(3)->bPressed = TRUE;
    pPane->GetSwitchAt(3)->bEnabled = FALSE;
    MarkerPicture pic;
    EXPECT_EQ(0, pTheme->DrawStatusBarSwitchPane(pic.DC(), CRect(2, 1, 100, 19), pPane));
    // The plain switch and the disabled one draw nothing.
    ASSERT_EQ(2u, pTheme->m_faces.size());
    // The pane starts at 2 and the plain first switch takes 19, so the hot one spans 21 to 39 and
    // the checked one 39 to 57.
    EXPECT_EQ(CRect(21, 1, 39, 19), pTheme->m_faces[0]);
    EXPECT_EQ(1, pTheme->m_states[0]);
    EXPECT_EQ(CRect(39, 1, 57, 19), pTheme->m_faces[1]);
    EXPECT_EQ(4, pTheme->m_states[1]);
    // A disabled pane has no active switch.
    pTheme->m_faces.clear();
    // Switches 1 and 2 are still hot and checked, so the pane's style alone keeps their faces
    // away.
    pPane->m_dwStyle |= SBPS_DISABLED;
    pTheme->DrawStatusBarSwitchPane(pic.DC(), CRect(2, 1, 100, 19), pPane);
    EXPECT_TRUE(pTheme->m_faces.empty());
    pPane->InternalRelease();
    pTheme->InternalRelease();
}

TEST(CXTPRibbonThemeTest, SeparatorsMoveTheirRectangleOnTheLightPart)
{
    if (DAVGetResourceImages()->IsValid())
        GTEST_SKIP() << "a style is loaded";
    DAVRegisterRibbonClasses();
    CXTPRibbonTheme* pTheme = new CXTPRibbonTheme;
    CXTPStatusBar bar;
    for (UINT nID : {1u, 2u, 3u})
        bar.AddIndicator(nID);
    for (int i = 0; i < 3; i++)
        bar.GetPane(i)->m_nIndex = i;
    bar.m_nLightPartIndex = 1;
    const CRect rcPane(10, 4, 50, 18);
    struct Case
    {
        int nPane;
        bool bBorderMoves;
        bool bSeparatorMoves;
    };
    // With the light part at 1, the border moves for the pane before it (0) and the separator for
    // that pane and the light part's own (0 and 1).
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, false, false}};
    MarkerPicture pic;
    for (const Case& c : cases) {
        CRect rcBorder = rcPane;
        pTheme->DrawStatusBarPaneBorder(pic.DC(), rcBorder, bar.GetPane(c.nPane));
        // A moved border becomes a strip 2 wide inside the right edge (50 - 2 = 48), with its top
        // raised from 4 to 2. A moved separator is the same strip just left of the pane, from 10 -
        // 2 = 8 to 10.
        EXPECT_EQ(c.bBorderMoves ? CRect(48, 2, 50, 18) : rcPane, rcBorder) << c.nPane;
        CRect rcSeparator = rcPane;
        pTheme->DrawStatusBarPaneSeparator(pic.DC(), rcSeparator, bar.GetPane(c.nPane));
        EXPECT_EQ(c.bSeparatorMoves ? CRect(8, 2, 10, 18) : rcPane, rcSeparator) << c.nPane;
    }
    // Without the style's images nothing is drawn.
    pTheme->FillStatusBar(pic.DC(), &bar);
    pTheme->DrawStatusBarGripper(pic.DC(), CRect(0, 0, 60, 20));
    EXPECT_EQ(60 * 20, pic.Marked());
    pTheme->InternalRelease();
}
