/*
 * Checks the Beta2 theme's tab appearance, caption colours and caption background under scheme
 * numbers chosen by the tests. The probe overrides the scheme query, RefreshMetrics turns the
 * answer into colours, and the tests then read either the fields or the pixels of a small canvas.
 * The background test replaces the border colour after the refresh, so that border pixels stand
 * out from the fill.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2005.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta2Theme.h"
#include "toolkit/docking/DockingPaneThemeFactory.h"

using namespace pane_theme_test;

namespace {

class Beta2Probe : public CXTPDockingPaneVisualStudio2005Beta2Theme
{
public:
    explicit Beta2Probe(int nScheme) : m_nScheme(nScheme) {}
    int GetColorSchemeTheme() const override { return m_nScheme; }
    int m_nScheme;
};

} // namespace

TEST(CXTPDockingPaneVisualStudio2005Beta2ThemeTest, SettingsAndColoursByScheme)
{
    struct Case
    {
        int nScheme;
        COLORREF clrInactive;
        COLORREF clrActive[2];
        COLORREF clrBorder; // 0: the shadow colour
        BOOL bBlackText;
    };
    const Case cases[] = {
        {1, RGB(204, 199, 186), {RGB(59, 128, 237), RGB(49, 106, 197)}, 0, TRUE},
        {2, RGB(204, 199, 186), {RGB(182, 195, 146), RGB(145, 160, 117)}, 0, TRUE},
        {3, RGB(240, 240, 245), {RGB(211, 212, 221), RGB(166, 165, 191)}, RGB(145, 155, 156), TRUE},
        {0, 0, {0, 0}, 0, FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nScheme);
        auto* pm = new Beta2Probe(k.nScheme);
        pm->RefreshMetrics();
        EXPECT_EQ(9, pm->GetTabPaintManager()->GetAppearance());
        EXPECT_EQ(9, pm->GetPanelPaintManager()->GetAppearance());
        EXPECT_NE(nullptr,
                  dynamic_cast<CXTPDockingPaneTabColorSetVisualStudio2005*>(pm->GetPanelPaintManager()->GetColorSet()));
        // Both ends of the inactive gradient must match this one value, which makes the caption
        // flat: scheme 1 gives RGB(204, 199, 186) twice. Scheme 0 falls back to the system colour.
        const COLORREF clrInactive = k.bBlackText ? k.clrInactive : pm->GetColor(COLOR_INACTIVECAPTION);
        EXPECT_EQ(clrInactive, static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrFirst));
        EXPECT_EQ(clrInactive, static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrSecond));
        EXPECT_EQ(k.bBlackText ? k.clrActive[0] : pm->GetColor(COLOR_ACTIVECAPTION),
                  static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrFirst));
        EXPECT_EQ(k.bBlackText ? k.clrActive[1] : pm->GetColor(COLOR_ACTIVECAPTION),
                  static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrSecond));
        // Zero can stand for the shadow colour because no row expects a black border.
        EXPECT_EQ(k.clrBorder != 0 ? k.clrBorder : pm->GetColor(COLOR_BTNSHADOW), pm->m_clrCaptionBorderColor);
        if (k.bBlackText) {
            EXPECT_EQ(RGB(0, 0, 0), static_cast<COLORREF>(pm->m_clrInactiveCaptionTextColor));
        }
        pm->InternalRelease();
    }
}

TEST(CXTPDockingPaneVisualStudio2005Beta2ThemeTest, CaptionBackgroundOpenOnTheFarSide)
{
    struct Case
    {
        const char* name;
        int nType;
        BOOL bVertical;
        // Sides on which a border line is expected. A horizontal caption leaves out the bottom, a
        // vertical one the right, and a side panel has none.
        BOOL bTop, bLeft, bRight, bBottom;
    };
    const Case cases[] = {
        {"horizontal", NodeTypeTabbedContainer, FALSE, TRUE, TRUE, TRUE, FALSE},
        {"vertical", NodeTypeTabbedContainer, TRUE, TRUE, TRUE, FALSE, TRUE},
        {"floating", NodeTypeFloatingFrame, FALSE, TRUE, TRUE, TRUE, FALSE},
        {"side panel", NodeTypeSidePanel, TRUE, FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto* pm = new Beta2Probe(1);
        pm->RefreshMetrics();
        // Has to follow RefreshMetrics, which sets this field from the scheme.
        pm->m_clrCaptionBorderColor = RGB(200, 0, 0);
        CaptionButtonOwner owner(k.nType);
        Canvas canvas(40, 40);
        const CRect rc(0, 0, 40, 40);
        const COLORREF clrText = pm->DrawCaptionBackground(canvas.DC(), &owner, rc, FALSE, k.bVertical);
        EXPECT_EQ(static_cast<COLORREF>(pm->m_clrInactiveCaptionTextColor), clrText);
        const COLORREF red = RGB(200, 0, 0);
        // Each side is sampled at its middle, because a corner pixel belongs to two sides and
        // could not tell them apart. In a 40 by 40 canvas the last row and column are 39.
        EXPECT_EQ(k.bTop, canvas.At(20, 0) == red);
        EXPECT_EQ(k.bLeft, canvas.At(0, 20) == red);
        EXPECT_EQ(k.bRight, canvas.At(39, 20) == red);
        EXPECT_EQ(k.bBottom, canvas.At(20, 39) == red);
        // An exact match works here because scheme 1 has equal gradient ends, so the fill does not
        // vary across the caption.
        EXPECT_EQ(RGB(204, 199, 186), canvas.At(20, 20));
        pm->InternalRelease();
    }
}
