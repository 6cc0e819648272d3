/*
 * Tests the theme factory from id to finished drawing. Registration comes first in each test, then
 * themes are made either directly with CreateThemeById, which leaves the caller a reference to
 * release, or through SetTheme, after which DAVGetPaintManager returns the current one. The checks
 * cover the class, id and family of each theme, the flag for frame composition that outlives the
 * single theme, the painters a theme hands out, and whether hot controls look different from idle
 * ones.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/foundation/DCTestSupport.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/foundation/CXTPWinDwmWrapper.h"
#include "toolkit/themes/CXTPCommandBarsNativeXPTheme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2007SystemTheme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"
#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2012Theme.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2015Theme.h"
#include "toolkit/themes/CXTPFramePaintManager.h"
#include "toolkit/themes/CXTPResourceTheme.h"
#include "toolkit/themes/CXTPSliderPaintManager.h"
#include "toolkit/themes/CXTPVisualStudio2005Theme.h"
#include "toolkit/themes/CXTPVisualStudio2008Theme.h"
#include "toolkit/themes/CXTPVisualStudio2010Theme.h"
#include "toolkit/themes/CXTPVisualStudio6Theme.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

TEST(DAVRegisterThemeClassesTest, TheFactoryMakesTheThemeOfAnId)
{
    DAVRegisterThemeClasses();
    struct Case
    {
        int nThemeId;
        CRuntimeClass* pClass;
        int nFamily;
    };
    // Ids without a theme of their own, such as -1, 10 and 18, fall back to Office 2000 but keep
    // the id that was asked for. The family is a separate number: id 5 belongs to family 2, and
    // ids 11 to 17 all to family 1.
    const Case cases[] = {
        {0, RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), 0},
        {10, RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), 0},
        {18, RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), 0},
        {-1, RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), 0},
        {8, RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), 0},
        {1, RUNTIME_CLASS(CXTPCommandBarsOfficeXPTheme), 1},
        {2, RUNTIME_CLASS(CXTPCommandBarsOffice2003Theme), 2},
        {3, RUNTIME_CLASS(CXTPCommandBarsNativeXPTheme), 3},
        {4, RUNTIME_CLASS(CXTPVisualStudio2005Theme), 4},
        {5, RUNTIME_CLASS(CXTPResourceTheme), 2},
        {7, RUNTIME_CLASS(CXTPVisualStudio2008Theme), 7},
        {9, RUNTIME_CLASS(CXTPVisualStudio2010Theme), 9},
        {11, RUNTIME_CLASS(CXTPCommandBarsOffice2007SystemTheme), 1},
        {12, RUNTIME_CLASS(CXTPCommandBarsOffice2013Theme), 1},
        {17, RUNTIME_CLASS(CXTPCommandBarsOffice2013Theme), 1},
        {13, RUNTIME_CLASS(CXTPCommandBarsVisualStudio2012Theme), 1},
        {14, RUNTIME_CLASS(CXTPCommandBarsVisualStudio2012Theme), 1},
        {15, RUNTIME_CLASS(CXTPCommandBarsVisualStudio2012Theme), 1},
        {16, RUNTIME_CLASS(CXTPCommandBarsVisualStudio2015Theme), 1},
    };
    for (const Case& c : cases) {
        CXTPPaintManager* pTheme = CXTPPaintManager::CreateThemeById(c.nThemeId);
        ASSERT_NE(nullptr, pTheme) << c.nThemeId;
        EXPECT_EQ(c.pClass, pTheme->GetRuntimeClass()) << c.nThemeId;
        EXPECT_EQ(c.nThemeId, pTheme->m_nThemeId);
        EXPECT_EQ(c.nFamily, pTheme->GetThemeFamily()) << c.nThemeId;
        if (auto* pVisualStudio2012 = dynamic_cast<CXTPCommandBarsVisualStudio2012Theme*>(pTheme)) {
            // Ids 13 and 14 share style 14; only id 15 has style 15.
            EXPECT_EQ(c.nThemeId == 15 ? 15 : 14, pVisualStudio2012->GetStyle());
        }
        // The runtime class of id 8 is that of Office 2000, so only the C++ type shows that the
        // right object was made. The same line also demands that no other id yields it.
        EXPECT_EQ(c.nThemeId == 8, dynamic_cast<CXTPVisualStudio6Theme*>(pTheme) != nullptr);
        // Gives back the reference from CreateThemeById; pTheme must not be used after this.
        pTheme->InternalRelease();
    }
    // Frames follow the desktop composition except under themes 5, 6 and
    // 12 to 17; id 6 comes with the ribbon and is Office 2000 here.
    const BOOL bComposition = CXTPWinDwmWrapper().IsCompositionEnabled();
    // The ids run in order on purpose of the check: after 5 and 6 have cleared the flag, 7 must
    // bring back the desktop's value, so a flag that was only ever cleared would fail.
    for (int nThemeId = -1; nThemeId <= 18; nThemeId++) {
        const bool bCleared = nThemeId == 5 || nThemeId == 6 || (nThemeId >= 12 && nThemeId <= 17);
        CXTPPaintManager* pTheme = CXTPPaintManager::CreateThemeById(nThemeId);
        ASSERT_NE(nullptr, pTheme) << nThemeId;
        EXPECT_EQ(nThemeId, pTheme->m_nThemeId);
        pTheme->InternalRelease();
        // The flag is static, so it can still be read after the theme is released. Where the
        // desktop has no composition, FALSE is expected for every id.
        EXPECT_EQ(bCleared ? FALSE : bComposition, CXTPPaintManager::IsFrameCompositionEnabled()) << nThemeId;
    }
}

TEST(DAVRegisterThemeClassesTest, EveryThemeHasItsPainters)
{
    DAVRegisterThemeClasses();
    CXTPPaintManager::SetTheme(2);
    CXTPPaintManager* pTheme = DAVGetPaintManager();
    EXPECT_EQ(RUNTIME_CLASS(CXTPCommandBarsOffice2003Theme), pTheme->GetRuntimeClass());
    EXPECT_EQ(2, pTheme->m_nThemeId);
    ASSERT_NE(nullptr, pTheme->GetStatusBarPainter());
    ASSERT_NE(nullptr, pTheme->GetSliderPainter());
    // The expected length goes through the same DPI helper, so the check holds at any display
    // scaling.
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(11), pTheme->GetSliderPainter()->m_nThumbLength);
    // The painters must point back to the theme that made them, as they take their colours and
    // metrics from it.
    EXPECT_EQ(pTheme, pTheme->GetSliderPainter()->GetPaintManager());
    auto* pFrame = static_cast<CXTPFramePaintManager*>(pTheme->GetFramePainter());
    ASSERT_NE(nullptr, pFrame);
    EXPECT_EQ(pFrame, pTheme->GetFramePainter()); // made once, then kept
    EXPECT_EQ(pTheme, pFrame->GetPaintManager());
    EXPECT_EQ(nullptr, pTheme->GetRibbonPainter()); // the ribbon's painter comes with the ribbon
}

// The program's four looks each draw a menu bar, a toolbar and a popup
// item, and show a hot control differently from an idle one.
TEST(DAVRegisterThemeClassesTest, TheProgramsThemesDrawBarsAndItems)
{
    DAVRegisterThemeClasses();
    BarHost host;
    const CRect rcControl(10, 2, 60, 24);
    for (int nThemeId : {0, 1, 2, 3}) {
        CXTPPaintManager::SetTheme(nThemeId);
        CXTPPaintManager* pTheme = DAVGetPaintManager();
        for (int nType : {CXTPCommandBar::xtpBarTypeMenuBar, CXTPCommandBar::xtpBarTypeNormal}) {
            WindowedBar bar(host, nType, CXTPCommandBar::xtpBarTop, CRect(0, 0, 120, 26));
            // A menu bar gets a popup control and a toolbar a button, the kinds of control usual
            // on each.
            CXTPControl* pControl =
                bar.m_bar.GetControls()->Add(nType == CXTPCommandBar::xtpBarTypeMenuBar ? CXTPControl::xtpControlPopup
                                                                                        : CXTPControl::xtpControlButton,
                                             1);
            pControl->SetCaption(L"File");
            pControl->SetRect(rcControl);
            ThemePicture idle(120, 26);
            ThemePicture hot(120, 26);
            // Both pictures go through the same steps and differ only in the selected state, so
            // any difference between them comes from the hot look. The background is filled first
            // because the control is drawn over it.
            for (ThemePicture* pPicture : {&idle, &hot}) {
                pControl->SetSelectedState(pPicture == &hot ? 1 : 0);
                pTheme->FillBarBackground(&pPicture->m_dc, &bar.m_bar);
                pTheme->DrawControl(&pPicture->m_dc, pControl, TRUE);
            }
            // x = 100 lies right of the control, which ends at 60, so this pixel shows that the
            // bar's background was painted.
            EXPECT_NE(kSentinel, idle.At(100, 13)) << nThemeId << " bar type " << nType;
            // Only the control's rectangle is compared; a change elsewhere on the bar would not
            // count as a hot look.
            EXPECT_FALSE(SamePixels(idle.m_dc, hot.m_dc, rcControl)) << nThemeId << " bar type " << nType;
        }
        CXTPCommandBar popup;
        popup.SetType(CXTPCommandBar::xtpBarTypePopup);
        popup.SetPosition(CXTPCommandBar::xtpBarPopup);
        CXTPControl* pItem = popup.GetControls()->Add(CXTPControl::xtpControlButton, 2);
        pItem->SetCaption(L"Open");
        pItem->SetRect(CRect(2, 2, 118, 24));
        // No background is filled for the popup, so what differs from the sentinel here was drawn
        // by DrawControl alone.
        ThemePicture idle(120, 26);
        ThemePicture hot(120, 26);
        pTheme->DrawControl(&idle.m_dc, pItem, TRUE);
        // The idle picture must be finished before the state changes, as both are drawn from the
        // same item.
        pItem->SetSelectedState(1);
        pTheme->DrawControl(&hot.m_dc, pItem, TRUE);
        EXPECT_FALSE(SamePixels(idle.m_dc, hot.m_dc, CRect(2, 2, 118, 24))) << nThemeId << " popup item";
        // x = 100 is well right of a short caption but inside the item, so the highlight has to
        // span the item's width.
        EXPECT_NE(kSentinel, hot.At(100, 13)) << nThemeId << " popup item";
    }
}
