/*
 * Tests the popup that shows the contents of a ribbon group which has shrunk to a single button.
 * The first test builds popups directly and checks that each holds a copy of the group, its size
 * and its clone, while the ribbon's group stays as it was. The second overfills a tab until groups
 * reduce, opens the last one's popup through its button and follows placement, keyboard tips and
 * closing. There the frame must be laid out first and the ribbon put into tracking mode before the
 * popup opens.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroupPopupToolBar.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

class RibbonGroupPopupToolBarTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    CXTPRibbonGroup* AddGroup(int nButtons, int nFirstId)
    {
        // The group and its first button share nFirstId, and the buttons count up from there.
        // Callers therefore keep the first ids at least nButtons apart, as the steps of 10 for six
        // buttons do.
        CXTPRibbonGroup* pGroup = m_pTab->AddGroup(L"Group", nFirstId);
        for (int i = 0; i < nButtons; i++)
            pGroup->Add(CXTPControl::xtpControlButton, nFirstId + i);
        return pGroup;
    }

    RibbonScope m_scope;
    // Relies on m_scope being declared before it. Without a ribbon it stays null, so the tests
    // assert the ribbon before they use the tab.
    CXTPRibbonTab* m_pTab = m_scope.Ribbon() != nullptr ? m_scope.Ribbon()->AddTab(L"Home") : nullptr;
};

TEST_F(RibbonGroupPopupToolBarTest, ThePopupShowsACopyAndIsAsTallAsTheGroupsAreaLessSeven)
{
    CXTPRibbonBar* pRibbon = m_scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nCaption = pRibbon->GetRibbonPaintManager()->GetGroupCaptionHeight();
    // One and six buttons must give the same height, because that comes from the groups' area and
    // not from the contents.
    for (int nButtons : {1, 6}) {
        CXTPRibbonGroup* pGroup = AddGroup(nButtons, 100 + nButtons * 10);
        auto* pPopup = new CXTPRibbonGroupPopupToolBar(pGroup);
        CXTPRibbonGroup* pCopy = pPopup->GetGroup();
        ASSERT_NE(nullptr, pCopy);
        EXPECT_NE(pGroup, pCopy);
        EXPECT_EQ(pGroup, pPopup->GetParentGroup());
        EXPECT_EQ(pRibbon, pPopup->GetRibbonBar());
        EXPECT_EQ(pPopup, pCopy->GetParent());
        ASSERT_EQ(nButtons, pCopy->GetCount());
        // The copied buttons belong to the popup's own control collection but keep the ids of
        // their sources.
        EXPECT_EQ(pPopup->GetControls(), pCopy->GetAt(0)->GetControls());
        EXPECT_EQ(pGroup->GetAt(0)->GetID(), pCopy->GetAt(0)->GetID());
        EXPECT_TRUE(pCopy->IsVisible());
        // The bottom border has room for the group caption; all the other parts scale with the
        // DPI.
        EXPECT_EQ(CRect(pDpi->ScaleX(2), pDpi->ScaleY(2), pDpi->ScaleX(3), nCaption + pDpi->ScaleY(1)),
                  pPopup->GetBorders());
        EXPECT_EQ(0x200000u, pPopup->GetFlags() & 0x200000u);
        EXPECT_FALSE(pPopup->IsHoverTracking());

        const CSize sz = pPopup->CalcDynamicLayout(0, 0);
        EXPECT_EQ(pRibbon->GetGroupsFullHeight() - pDpi->ScaleY(7), sz.cy);
        // 5 is the sum of the left and right borders, 2 and 3, so there has to be room for the
        // contents between them.
        EXPECT_GT(sz.cx, pDpi->ScaleX(5));
        // Asked after the layout, which gives the copy its rectangle.
        EXPECT_EQ(pCopy, pPopup->HitTestGroup(pCopy->GetRect().CenterPoint()));
        EXPECT_EQ(nullptr, pPopup->HitTestGroup(CPoint(-50, -50)));

        // A popup has no scroll buttons: showing them changes nothing.
        const int nControls = pPopup->GetControls()->GetCount();
        pPopup->ShowScrollButtons(TRUE, TRUE);
        EXPECT_EQ(nullptr, pPopup->GetScrollLeftButton());
        EXPECT_FALSE(pPopup->IsScrollLeftVisible());
        EXPECT_EQ(nControls, pPopup->GetControls()->GetCount());

        // A clone shows the same source group in its own copy.
        CXTPCommandBar* pClone = pPopup->Clone(TRUE);
        auto* pGroupClone = dynamic_cast<CXTPRibbonGroupPopupToolBar*>(pClone);
        ASSERT_NE(nullptr, pGroupClone);
        EXPECT_EQ(pGroup, pGroupClone->GetParentGroup());
        ASSERT_NE(nullptr, pGroupClone->GetGroup());
        EXPECT_EQ(nButtons, pGroupClone->GetGroup()->GetCount());
        EXPECT_EQ(pPopup->GetControls()->GetCount(), pGroupClone->GetControls()->GetCount());
        // The test releases both popups itself; only then does the last check show that the source
        // group did not lose its buttons with them.
        pClone->InternalRelease();
        pPopup->InternalRelease();
        // The ribbon's own group keeps its controls.
        EXPECT_EQ(nButtons, pGroup->GetCount());
    }
}

TEST_F(RibbonGroupPopupToolBarTest, AReducedGroupsButtonOpensItsPopupInsideTheWorkArea)
{
    CXTPRibbonBar* pRibbon = m_scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    // Forty groups of six buttons are more than the frame can show in full, which forces groups to
    // reduce. Their ids run from 100 to 495 without overlap.
    for (int g = 0; g < 40; g++)
        AddGroup(6, 100 + g * 10);
    m_scope.Frame()->ShowWindow(SW_SHOWNA);
    m_scope.Frame()->RecalcLayout();
    PumpPending();
    // The rightmost groups reduce first.
    CXTPRibbonGroup* pGroup = m_pTab->GetGroups()->GetAt(39);
    ASSERT_TRUE(pGroup->IsReduced());
    CXTPRibbonGroupControlPopup* pButton = pGroup->GetControlGroupPopup();
    ASSERT_TRUE(pButton->IsVisible());

    // Tracking starts before SetPopuped, which opens the popup that is then read from the button.
    ASSERT_TRUE(pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingPopup, FALSE, FALSE));
    pRibbon->SetPopuped(pButton->GetIndex());
    auto* pPopup = dynamic_cast<CXTPRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(pGroup, pPopup->GetParentGroup());
    EXPECT_NE(CXTPCommandBar::davTrackingNone, pPopup->GetTrackingMode());
    EXPECT_FALSE(pPopup->IsCustomizable());
    ASSERT_TRUE(::IsWindow(pPopup->GetSafeHwnd()));
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    MONITORINFO mi{};
    mi.cbSize = sizeof(MONITORINFO);
    ::GetMonitorInfoW(::MonitorFromRect(&rcPopup, MONITOR_DEFAULTTONEAREST), &mi);
    CRect rcUnion;
    // The union with the work area equals the work area only if the popup lies wholly inside; a
    // popup 10 pixels too far right would widen it by 10.
    rcUnion.UnionRect(&rcPopup, &mi.rcWork);
    EXPECT_EQ(CRect(mi.rcWork), rcUnion);
    EXPECT_EQ(pRibbon->GetGroupsFullHeight() - DAVGetDpiHelper()->ScaleY(7), rcPopup.Height());

    // Its tips cover every group of the tab; only the copy's own are shown.
    CXTPRibbonGroup* pCopy = pPopup->GetGroup();
    // The copy's buttons get a tip of their own, so the loop below can tell them from the other
    // targets.
    for (int i = 0; i < pCopy->GetCount(); i++)
        pCopy->GetAt(i)->SetKeyboardTip(L"K");
    CXTPCommandBars* pBars = m_scope.Frame()->GetCommandBars();
    pBars->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    pBars->ShowKeyboardTips(pPopup, 1);
    int nShown = 0;
    int nOtherGroups = 0;
    for (int i = 0; i < pBars->GetKeyboardTipCount(); i++) {
        const CXTPCommandBarKeyboardTip* pTip = pBars->GetKeyboardTip(i);
        auto* pControl = dynamic_cast<CXTPControl*>(pTip->m_pTarget);
        ASSERT_NE(nullptr, pControl);
        const bool bCopysButton = pControl->GetRibbonGroup() == pCopy && pControl->GetKeyboardTip() == L"K";
        // Checks both directions: each button of the copy shows its tip, and the tip of any other
        // target exists but stays hidden.
        EXPECT_EQ(bCopysButton, pTip->m_bVisible != FALSE) << i;
        nShown += pTip->m_bVisible ? 1 : 0;
        nOtherGroups += pControl->GetRibbonGroup() != pCopy ? 1 : 0;
    }
    EXPECT_EQ(6, nShown);
    // At least the other 39 groups' popup buttons, named by their group captions.
    EXPECT_GE(nOtherGroups, 39);
    // A navigation key takes the tips away.
    pPopup->ProcessNavigationKey(CXTPCommandBar::davNavNextHorz);
    EXPECT_EQ(0, pBars->GetKeyboardTipCount());

    // Popups are closed before the ribbon leaves tracking, and pending messages are handled before
    // the last check. That check still reads pPopup, so closing must not destroy it.
    m_scope.Frame()->GetCommandBars()->ClosePopups();
    pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingNone);
    PumpPending();
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, pPopup->GetTrackingMode());
}

} // namespace
