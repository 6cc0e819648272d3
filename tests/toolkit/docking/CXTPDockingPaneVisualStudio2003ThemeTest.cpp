/*
 * Checks the settings and the drawing of the Visual Studio 2003 docking theme. Each drawing test
 * paints part of a caption or frame onto a canvas and then reads pixels back, either one at a time
 * or by counting a colour inside a rectangle. Expected colours come from the theme object or the
 * system and distances go through ScaleX and ScaleY, so the tests do not tie themselves to one
 * colour scheme or display scale. The last test floats a real pane and draws its frame.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/CaptionButtonOwner.h"
#include "tests/toolkit/docking/DockedPaneSite.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetOfficePanel.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneVisualStudio2003Theme.h"

using namespace pane_theme_test;

TEST(CXTPDockingPaneVisualStudio2003ThemeTest, SettingsAndColours)
{
    Theme<CXTPDockingPaneVisualStudio2003Theme> pm;
    EXPECT_EQ(6, pm->GetPanelPaintManager()->GetAppearance());
    // Dereferencing the pointer makes typeid report the type of the actual object, so a class
    // derived from the expected one would fail as well.
    EXPECT_TRUE(typeid(*pm->GetPanelPaintManager()->GetColorSet()) == typeid(CXTPDockingPaneTabColorSetOfficePanel));
    EXPECT_EQ(5, pm->GetTabPaintManager()->GetAppearance());
    EXPECT_FALSE(pm->m_bGradientCaption);
    EXPECT_FALSE(pm->m_bBoldCaption);
    EXPECT_EQ(ScaleX(14), pm->m_nCaptionButtonSize);
    EXPECT_EQ(CXTPDockingPanePaintManager::CaptionButtonStyle3D, pm->m_nCaptionButtonStyle);

    EXPECT_EQ(pm->GetColor(COLOR_ACTIVECAPTION), static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrFirst));
    EXPECT_EQ(pm->GetColor(COLOR_GRADIENTACTIVECAPTION),
              static_cast<COLORREF>(pm->m_clrActiveCaptionGradient.clrSecond));
    EXPECT_EQ(pm->GetColor(COLOR_INACTIVECAPTION), static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrFirst));
    // This one is compared with the system colour directly, while its neighbours go through the
    // theme's GetColor.
    EXPECT_EQ(::GetSysColor(COLOR_GRADIENTINACTIVECAPTION),
              static_cast<COLORREF>(pm->m_clrInactiveCaptionGradient.clrSecond));
    EXPECT_EQ(pm->GetColor(COLOR_CAPTIONTEXT), static_cast<COLORREF>(pm->m_clrActiveCaptionTextColor));
    EXPECT_EQ(pm->GetColor(COLOR_BTNTEXT), static_cast<COLORREF>(pm->m_clrInactiveCaptionTextColor));
}

TEST(CXTPDockingPaneVisualStudio2003ThemeTest, CaptionBackgrounds)
{
    // The owner type matters only for an inactive caption without a gradient: a side panel stays
    // blank, the other two types get an outline.
    struct Case
    {
        const char* name;
        int nType;
        BOOL bActive;
        BOOL bGradient;
        BOOL bVertical;
    };
    const Case cases[] = {
        {"active: filled", NodeTypeTabbedContainer, TRUE, FALSE, FALSE},
        {"inactive: outlined", NodeTypeTabbedContainer, FALSE, FALSE, FALSE},
        {"inactive frame: outlined", NodeTypeFloatingFrame, FALSE, FALSE, FALSE},
        {"inactive side panel: blank", NodeTypeSidePanel, FALSE, FALSE, TRUE},
        {"gradient, horizontal", NodeTypeTabbedContainer, TRUE, TRUE, FALSE},
        {"gradient, vertical", NodeTypeSidePanel, FALSE, TRUE, TRUE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Theme<CXTPDockingPaneVisualStudio2003Theme> pm;
        // The theme starts with gradients off, so the flag has to be set before drawing for the
        // last two rows.
        pm->m_bGradientCaption = k.bGradient;
        CaptionButtonOwner owner(k.nType);
        Canvas canvas(200, 200);
        const CRect rc(10, 10, 170, 30);
        const COLORREF clr = pm->DrawCaptionBackground(canvas.DC(), &owner, rc, k.bActive, k.bVertical);
        // The returned text colour depends on the active state alone, whatever background was
        // drawn.
        EXPECT_EQ(k.bActive ? pm->m_clrActiveCaptionTextColor : pm->m_clrInactiveCaptionTextColor, clr);

        const CXTPPaintManagerColorGradient& grc =
            k.bActive ? pm->m_clrActiveCaptionGradient : pm->m_clrInactiveCaptionGradient;
        // The gradient is tested first because it overrides the other rules: the vertical case is
        // an inactive side panel, which would otherwise stay blank.
        if (k.bGradient) {
            // Along the caption: left to right, or top to bottom when vertical.
            EXPECT_TRUE(Near(grc.clrFirst, canvas.At(rc.left, rc.top)));
            const COLORREF clrEnd = k.bVertical ? canvas.At(rc.left, rc.bottom - 1) : canvas.At(rc.right - 1, rc.top);
            // The wider tolerance of 8 allows for the last pixel stopping just short of the end
            // colour.
            EXPECT_TRUE(Near(grc.clrSecond, clrEnd, 8));
        } else if (k.bActive) {
            // The whole rectangle, 160 by 20 or 3200 pixels, carries the first gradient colour.
            EXPECT_EQ(rc.Width() * rc.Height(), canvas.Count(rc, grc.clrFirst));
        } else if (k.nType == NodeTypeSidePanel) {
            EXPECT_EQ(rc.Width() * rc.Height(), canvas.Count(rc, kBack));
        } else {
            const COLORREF clrLine = pm->GetColor(52);
            // A one-pixel outline with its four corners left out: 2 * 158 + 2 * 18 = 352 pixels,
            // where a closed border would have 356.
            const int nOutline = 2 * (rc.Width() - 2) + 2 * (rc.Height() - 2);
            EXPECT_EQ(nOutline, canvas.Count(rc, clrLine));
            EXPECT_EQ(clrLine, canvas.At(rc.left + 1, rc.top));
            EXPECT_EQ(clrLine, canvas.At(rc.right - 1, rc.bottom - 2));
            // The corners and the inside keep the canvas background, which shows that the outline
            // has open corners and no fill.
            EXPECT_EQ(kBack, canvas.At(rc.left, rc.top));
            EXPECT_EQ(kBack, canvas.At(rc.right - 1, rc.bottom - 1));
            EXPECT_EQ(kBack, canvas.At(rc.left + 5, rc.top + 5));
        }
    }
}

TEST(CXTPDockingPaneVisualStudio2003ThemeTest, CaptionPartButtonsAndTitle)
{
    Theme<CXTPDockingPaneVisualStudio2003Theme> pm;
    CaptionButtonOwner owner;
    // Buttons are laid out from the right in the order they are added, so Close takes the outer
    // place and AutoHide the one to its left.
    CXTPDockingPaneCaptionButton* pClose = owner.AddButton(CaptionButtonClose);
    CXTPDockingPaneCaptionButton* pAutoHide = owner.AddButton(CaptionButtonAutoHide);
    Canvas canvas(200, 40);
    const CRect rcBand(0, 2, 180, 22);
    pm->DrawCaptionPart(canvas.DC(), &owner, rcBand, L"Properties", TRUE, FALSE);

    const int nSize = pm->m_nCaptionButtonSize;
    // The button sits ScaleX(2) from the right edge and is centred in the band. Without scaling
    // and with a size of 14, left is 180 - 2 - 14 = 164 and top is (2 + 22 - 14) / 2 = 5; AutoHide
    // then starts at 164 - 14 - 2 = 148.
    const CRect rcClose(CPoint(180 - ScaleX(2) - nSize, (2 + 22 - nSize) / 2), CSize(nSize, nSize));
    EXPECT_EQ(rcClose, pClose->GetRect());
    EXPECT_EQ(rcClose.left - nSize - ScaleX(2), pAutoHide->GetRect().left);
    EXPECT_EQ(pm->m_clrActiveCaptionTextColor, canvas.DC()->GetTextColor());
    const COLORREF clrFill = pm->m_clrActiveCaptionGradient.clrFirst;
    EXPECT_EQ(clrFill, canvas.At(0, 2));
    // The last column before the title text and the bottom row of the band, since the rectangle's
    // lower edge 22 is exclusive.
    EXPECT_EQ(clrFill, canvas.At(ScaleX(4) - 1, 21));
    // When text and fill share a colour, counting text pixels would prove nothing, so the check is
    // skipped.
    if (pm->m_clrActiveCaptionTextColor != clrFill) {
        // The counted area ends at the AutoHide button, so pixels of the button glyphs cannot pass
        // for title text.
        EXPECT_GT(canvas.Count(CRect(ScaleX(4), 2, pAutoHide->GetRect().left, 22), pm->m_clrActiveCaptionTextColor), 5);
    }
}

TEST(CXTPDockingPaneVisualStudio2003ThemeTest, InactiveFloatingFrameCaptionIsOutlined)
{
    DockedPaneSite site;
    CXTPDockingPane* pPane = site.Dock(100, L"Palette");
    CXTPDockingPaneMiniWnd* pFrame = site.m_manager.FloatPane(pPane, CRect(100, 100, 300, 260));
    ASSERT_NE(nullptr, pFrame);
    // Let the layout finish before the frame is drawn.
    site.Settle();

    Theme<CXTPDockingPaneVisualStudio2003Theme> pm;
    pm->m_bHighlightActiveCaption = FALSE; // every caption drawn inactive
    Canvas canvas(200, 160);
    pm->DrawFloatingFrame(canvas.DC(), pFrame, CRect(0, 0, 200, 160));
    // The caption part starts 1 in and 2 down inside the two border lines.
    const CRect rcPart(3, 4, 197, 2 + pm->m_nCaptionHeight + ScaleY(3) - ScaleY(2));
    const COLORREF clrLine = pm->GetColor(52);
    EXPECT_EQ(clrLine, canvas.At(rcPart.left + 1, rcPart.top));
    EXPECT_EQ(clrLine, canvas.At(rcPart.left, rcPart.top + 1));
    EXPECT_EQ(clrLine, canvas.At(rcPart.left + 1, rcPart.bottom - 1));
    // The open corner and the inside show the button face colour here, because the frame paints
    // its own background under the caption.
    EXPECT_EQ(pm->GetColor(COLOR_BTNFACE), canvas.At(rcPart.left, rcPart.top));
    EXPECT_EQ(pm->GetColor(COLOR_BTNFACE), canvas.At(rcPart.left + 2, rcPart.top + 2));
}
