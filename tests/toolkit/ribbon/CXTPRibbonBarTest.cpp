/*
 * Exercises a live ribbon bar inside a test frame: row heights, tab selection and hiding, the
 * quick access toolbar, mouse and keyboard input, customizing, tooltips, title tracking and
 * accessibility. Each test builds its own RibbonScope, which supplies the frame and the ribbon, so
 * no ribbon state passes from one test to the next. Tests fill the ribbon through AddTabWithGroup
 * and then observe it through its getters, the hide flags of the group controls, or the messages
 * and notification codes the frame records. Tests that send mouse input or hit test points first
 * show the frame, recalculate its layout and pump pending messages, because tab and group
 * rectangles depend on that layout.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBarAnimation.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

// The registration sits in the suite-level setup, so googletest runs it once before the first test
// here and not again for each test.
class RibbonBarTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }
};

// A tab with one group of n buttons (ids from nFirstId).
CXTPRibbonGroup* AddTabWithGroup(CXTPRibbonBar* pRibbon, LPCTSTR lpszCaption, int nButtons, int nFirstId)
{
    CXTPRibbonTab* pTab = pRibbon->AddTab(lpszCaption);
    // The group and its first button share the number nFirstId: with 100 and three buttons the
    // group is 100 and the buttons are 100, 101 and 102. Callers space their tabs by 100 to keep
    // ids apart.
    CXTPRibbonGroup* pGroup = pTab->AddGroup(L"Group", nFirstId);
    for (int i = 0; i < nButtons; i++)
        pGroup->Add(CXTPControl::xtpControlButton, nFirstId + i);
    return pGroup;
}

// Hide flags are a bit mask, so a control counts as hidden here when the bit of dwReason is set,
// whatever other reasons it carries. An empty group gives TRUE.
BOOL AllHidden(CXTPRibbonGroup* pGroup, DWORD dwReason)
{
    for (int i = 0; i < pGroup->GetCount(); i++) {
        if ((pGroup->GetAt(i)->GetHideFlags() & dwReason) == 0)
            return FALSE;
    }
    return TRUE;
}

// This is not the negation of AllHidden: a group with one hidden and one shown button fails both,
// so a test that uses either helper also rules out a half-updated group. An empty group gives TRUE
// here too.
BOOL NoneHidden(CXTPRibbonGroup* pGroup, DWORD dwReason)
{
    for (int i = 0; i < pGroup->GetCount(); i++) {
        if ((pGroup->GetAt(i)->GetHideFlags() & dwReason) != 0)
            return FALSE;
    }
    return TRUE;
}

} // namespace

TEST_F(RibbonBarTest, HeightIsTheSumOfItsRowsAndZeroBelowTheMinimumWidth)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // These heights are taken while the ribbon has no tab and the toolbar is in its default place;
    // the sums below reuse them, so they must be read before anything is changed.
    const int nCaption = pRibbon->GetCaptionHeight();
    const int nTabs = pRibbon->GetTabsHeight();
    const int nGroups = pRibbon->GetGroupsFullHeight();
    EXPECT_GT(nCaption, 0);
    EXPECT_GT(nTabs, 0);
    // The full groups height is the group caption, ten scaled units and three rows of edit height,
    // and it is already available without any group.
    EXPECT_EQ(pRibbon->GetRibbonPaintManager()->GetGroupCaptionHeight() + pDpi->ScaleY(10) +
                  3 * pRibbon->GetRibbonPaintManager()->GetEditHeight(),
              nGroups);

    // No tab: no groups row.
    EXPECT_EQ(nCaption + nTabs + pDpi->ScaleY(2), scope.HeightAt(400));
    AddTabWithGroup(pRibbon, L"Home", 2, 100);
    // With a tab present the two scaled units of the empty ribbon give way to the full groups row.
    EXPECT_EQ(nCaption + nTabs + nGroups, scope.HeightAt(400));
    // A toolbar below the ribbon leaves the caption its painter's height.
    pRibbon->SetQuickAccessBelow(TRUE);
    // The caption height is read again because moving the toolbar changes it; nCaption holds only
    // for the toolbar in its default place.
    const int nCaptionBelow = pRibbon->GetRibbonPaintManager()->GetCaptionHeight(pRibbon);
    EXPECT_EQ(nCaptionBelow, pRibbon->GetCaptionHeight());
    // The toolbar adds a row of its own height plus one scaled unit under the groups.
    EXPECT_EQ(nCaptionBelow + nTabs + nGroups + pDpi->ScaleY(1) + pRibbon->CalcQuickAccessHeight(),
              scope.HeightAt(400));
    pRibbon->SetQuickAccessBelow(FALSE);
    pRibbon->SetTabsVisible(FALSE);
    // A hidden tab row does not shrink to nothing: two scaled units stay in its place between
    // caption and groups.
    EXPECT_EQ(nCaption + pDpi->ScaleY(2) + nGroups, scope.HeightAt(400));
    pRibbon->SetTabsVisible(TRUE);

    struct Case
    {
        int nWidth;
        BOOL bShown;
    };
    // The minimum width itself still shows the ribbon and one less hides it. The shown case after
    // the hidden one proves that a ribbon hidden by size comes back when the width allows it.
    const Case cases[] = {{400, TRUE}, {pRibbon->GetMinimumWidth() - 1, FALSE}, {pRibbon->GetMinimumWidth(), TRUE}};
    for (const Case& c : cases) {
        // The height must be computed before IsShownBySize is asked, since the flag reflects the
        // last size computation.
        const int nHeight = scope.HeightAt(c.nWidth);
        EXPECT_EQ(c.bShown, pRibbon->IsShownBySize()) << c.nWidth;
        EXPECT_EQ(c.bShown ? nCaption + nTabs + nGroups : 0, nHeight) << c.nWidth;
    }
}

// Width is no issue here: the same width of 600 gives zero and then a positive height, and only
// the frame height limit changes between the two. A frame created with 200 falls under the default
// limit but passes a limit of 100.
TEST_F(RibbonBarTest, AFrameLowerThanTheLimitHidesTheRibbon)
{
    RibbonScope scope(640, 200);
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    EXPECT_EQ(0, scope.HeightAt(600));
    pRibbon->SetMinimumFrameHeight(100);
    EXPECT_GT(scope.HeightAt(600), 0);
}

// Covers the hide flags and the frame messages through one minimise and restore cycle, including a
// restore that starts with no selected tab.
TEST_F(RibbonBarTest, MinimisingHidesGroupControlsAndRestoringSelectsTheFirstVisibleEnabledTab)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonGroup* pHome = AddTabWithGroup(pRibbon, L"Home", 3, 100);
    CXTPRibbonGroup* pView = AddTabWithGroup(pRibbon, L"View", 2, 200);
    // The first tab added becomes selected without a call to SetCurSel, so its buttons are free of
    // the flag while those of the second tab carry it.
    EXPECT_TRUE(NoneHidden(pHome, CXTPRibbonBar::davHideNotSelectedTab));
    EXPECT_TRUE(AllHidden(pView, CXTPRibbonBar::davHideNotSelectedTab));

    pRibbon->SetMinimized(TRUE);
    EXPECT_TRUE(pRibbon->IsMinimized());
    EXPECT_FALSE(pRibbon->IsGroupsVisible());
    // Minimising uses the same flag as an unselected tab, so even the buttons of the selected tab
    // get it.
    EXPECT_TRUE(AllHidden(pHome, CXTPRibbonBar::davHideNotSelectedTab));
    EXPECT_EQ(1, scope.Frame()->m_nMinimizedMessages);
    // Setting the state it already has is a no-op: the frame's count stays at 1.
    pRibbon->SetMinimized(TRUE);
    EXPECT_EQ(1, scope.Frame()->m_nMinimizedMessages);

    // The qualified name calls the CXTPTabManager implementation directly and bypasses any
    // override in the ribbon's tab control. It leaves no selection, so the restore has to choose a
    // tab itself.
    pRibbon->GetControlTab()->CXTPTabManager::SetSelectedItem(nullptr);
    // With tab 0 disabled, the first candidate must be skipped and the choice falls on tab 1.
    pRibbon->GetTab(0)->SetEnabled(FALSE);
    pRibbon->SetMinimized(FALSE);
    EXPECT_EQ(pRibbon->GetTab(1), pRibbon->GetSelectedTab());
    EXPECT_TRUE(NoneHidden(pView, CXTPRibbonBar::davHideNotSelectedTab));
    EXPECT_TRUE(AllHidden(pHome, CXTPRibbonBar::davHideNotSelectedTab));
    EXPECT_EQ(2, scope.Frame()->m_nMinimizedMessages);
}

// The frame logs notification codes in order, and comparing whole vectors checks their order and
// number as well as their values.
TEST_F(RibbonBarTest, TabChangesAreAnnouncedAndMayBeCancelled)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    AddTabWithGroup(pRibbon, L"Home", 1, 100);
    CXTPRibbonGroup* pView = AddTabWithGroup(pRibbon, L"View", 1, 200);
    RibbonTestFrame* pFrame = scope.Frame();
    // Adding and selecting the first tabs may already have logged codes, so the log is emptied
    // before the first check.
    pFrame->m_notifyCodes.clear();

    // Tab 0 is already selected, and choosing it again announces nothing.
    pRibbon->SetCurSel(0);
    EXPECT_TRUE(pFrame->m_notifyCodes.empty());

    pFrame->m_bCancelTabChange = TRUE;
    pRibbon->SetCurSel(1);
    EXPECT_EQ(pRibbon->GetTab(0), pRibbon->GetSelectedTab());
    // A refused change stops after the changing code: no changed code follows, the selection stays
    // and the buttons of the refused tab keep their hide flag.
    EXPECT_EQ((std::vector<int>{CXTPRibbonBar::davTabChanging}), pFrame->m_notifyCodes);
    EXPECT_TRUE(AllHidden(pView, CXTPRibbonBar::davHideNotSelectedTab));

    pFrame->m_bCancelTabChange = FALSE;
    pFrame->m_notifyCodes.clear();
    pRibbon->SetCurSel(1);
    EXPECT_EQ(pRibbon->GetTab(1), pRibbon->GetSelectedTab());
    // An accepted change sends changing before changed, so a handler of the first still has the
    // chance to refuse.
    EXPECT_EQ((std::vector<int>{CXTPRibbonBar::davTabChanging, CXTPRibbonBar::davTabChanged, 100}),
              pFrame->m_notifyCodes);
    EXPECT_TRUE(NoneHidden(pView, CXTPRibbonBar::davHideNotSelectedTab));
}

// Hiding the selected tab moves the selection to a visible one. Hiding the last visible tab has
// nowhere to move it, so the hidden tab stays selected.
TEST_F(RibbonBarTest, HidingTabsKeepsASelectionWhereOneIsLeft)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->AddTab(L"A");
    pRibbon->AddTab(L"B");
    pRibbon->AddTab(L"C");
    pRibbon->SetCurSel(1);
    pRibbon->GetTab(1)->SetVisible(FALSE);
    // Both neighbours of B are visible at this point, and the selection goes to A before it rather
    // than to C after it.
    EXPECT_EQ(pRibbon->GetTab(0), pRibbon->GetSelectedTab());

    // C is not selected, so hiding it leaves the selection alone; it goes first so that no visible
    // tab is left when A is hidden.
    pRibbon->GetTab(2)->SetVisible(FALSE);
    pRibbon->GetTab(0)->SetVisible(FALSE);
    EXPECT_EQ(pRibbon->GetTab(0), pRibbon->GetSelectedTab());
}

TEST_F(RibbonBarTest, ATabCopiedOntoItselfIsUnchangedAndACopyTakesGroups)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    AddTabWithGroup(pRibbon, L"Home", 2, 100);
    CXTPRibbonTab* pTab = pRibbon->GetTab(0);
    pTab->SetContext(3, L"Picture");
    // A copy that cleared the target before reading the source would lose the caption and groups
    // here, because both are the same object.
    pTab->Copy(pTab);
    EXPECT_STREQ(L"Home", pTab->GetCaption());
    EXPECT_EQ(1, pTab->GetGroups()->GetCount());
    EXPECT_EQ(2, pTab->GetGroups()->GetAt(0)->GetCount());

    CXTPRibbonTab* pOther = pRibbon->AddTab(L"Other");
    // The target already has its own caption and no group; the copy overwrites the caption and
    // context and builds the group with its buttons.
    pOther->Copy(pTab);
    EXPECT_STREQ(L"Home", pOther->GetCaption());
    EXPECT_EQ(3, pOther->GetContextColor());
    ASSERT_EQ(1, pOther->GetGroups()->GetCount());
    ASSERT_EQ(2, pOther->GetGroups()->GetAt(0)->GetCount());
    // The ids are carried over (100 + 1 for the second button), but the pointer check below shows
    // that the copied button is a separate object.
    EXPECT_EQ(101, pOther->GetGroups()->GetAt(0)->GetAt(1)->GetID());
    EXPECT_NE(pTab->GetGroups()->GetAt(0)->GetAt(1), pOther->GetGroups()->GetAt(0)->GetAt(1));

    CXTPRibbonControlTab* pControlTab = pRibbon->GetControlTab();
    // The strip holds Home and the copied tab, so a self-copy must neither empty it nor double it
    // to 4.
    pControlTab->Copy(pControlTab);
    EXPECT_EQ(2, pControlTab->GetItemCount());
}

TEST_F(RibbonBarTest, UpperCaseCaptionsAlsoReachAccessibility)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->AddTab(L"&Home");
    CXTPRibbonControlTab* pControlTab = pRibbon->GetControlTab();
    VARIANT var;
    // Accessible children are numbered from 1, so 1 is the first tab and 0 stands for the strip
    // itself. The same VARIANT is reused below with only lVal changed.
    var.vt = VT_I4;
    var.lVal = 1;
    BSTR bstr = nullptr;
    // The returned string belongs to the caller, hence the SysFreeString after each successful
    // call.
    ASSERT_EQ(S_OK, pControlTab->GetAccessibleName(var, &bstr));
    EXPECT_STREQ(L"Home", bstr);
    ::SysFreeString(bstr);

    scope.Frame()->GetCommandBars()->GetCommandBarsOptions()->bUpperCaseTabCaptions = TRUE;
    // The option changes what GetCaption returns, without the tab being set again. The mnemonic
    // ampersand stays in the caption but is dropped from the accessible name.
    EXPECT_STREQ(L"&HOME", pRibbon->GetTab(0)->GetCaption());
    ASSERT_EQ(S_OK, pControlTab->GetAccessibleName(var, &bstr));
    EXPECT_STREQ(L"HOME", bstr);
    ::SysFreeString(bstr);

    VARIANT role;
    ASSERT_EQ(S_OK, pControlTab->GetAccessibleRole(var, &role));
    EXPECT_EQ(ROLE_SYSTEM_PAGETAB, role.lVal);
    var.lVal = 0;
    ASSERT_EQ(S_OK, pControlTab->GetAccessibleRole(var, &role));
    EXPECT_EQ(ROLE_SYSTEM_PAGETABLIST, role.lVal);
    VARIANT state;
    var.lVal = 1;
    ASSERT_EQ(S_OK, pControlTab->GetAccessibleState(var, &state));
    // The comparison is exact, so an extra state bit fails as much as a missing one. The selected
    // tab reports focused although the test never gives the strip focus.
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED,
              state.lVal);

    // The strip has one tab, so 2 is the first number past the end and -1 lies below the valid
    // range.
    for (long nChild : {2L, -1L}) {
        var.lVal = nChild;
        EXPECT_EQ(E_INVALIDARG, pControlTab->GetAccessibleName(var, &bstr)) << nChild;
        EXPECT_EQ(E_INVALIDARG, pControlTab->GetAccessibleState(var, &state)) << nChild;
    }
}

TEST_F(RibbonBarTest, ReturnAndSpaceOnAFocusedStripOpenThePopupOnlyWhenMinimised)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->AddTab(L"Home");
    CXTPRibbonControlTab* pControlTab = pRibbon->GetControlTab();
    // An unfocused strip leaves the key unhandled.
    EXPECT_FALSE(pControlTab->OnHookKeyDown(VK_SPACE, 0));
    pControlTab->SetFocused(TRUE);

    // On a focused strip that is not minimised the two keys differ: Space is passed on, Return is
    // consumed, and neither opens a popup.
    EXPECT_FALSE(pControlTab->OnHookKeyDown(VK_SPACE, 0));
    EXPECT_TRUE(pControlTab->OnHookKeyDown(VK_RETURN, 0));
    EXPECT_FALSE(pControlTab->IsPopupOpen());

    pRibbon->SetMinimized(TRUE);
    // Focus is set again after minimising, so the check does not depend on focus surviving the
    // change.
    pControlTab->SetFocused(TRUE);
    EXPECT_TRUE(pControlTab->OnHookKeyDown(VK_SPACE, 0));
    EXPECT_TRUE(pControlTab->IsPopupOpen());
    // The open popup is in tracking mode, so tracking is ended before the scope is torn down.
    pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingNone);
}

// A header spans neighbouring tabs of the same context. Tabs 1-2 and 3-4 form two runs. View has
// colour 0, which gives no header even with a context name, and it separates Crop from the other
// Picture tabs, so tab 6 gets a header of its own.
TEST_F(RibbonBarTest, ContextHeadersCoverRunsOfAdjacentTabsOfOneContext)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    const struct
    {
        LPCTSTR lpszCaption;
        int nColor;
        LPCTSTR lpszContext;
    } tabs[] = {{L"Home", 0, L""},        {L"Format", 1, L"Picture"}, {L"Arrange", 1, L"Picture"},
                {L"Design", 2, L"Table"}, {L"Layout", 2, L"Table"},   {L"View", 0, L"Picture"},
                {L"Crop", 1, L"Picture"}};
    for (const auto& t : tabs)
        pRibbon->AddTab(t.lpszCaption)->SetContext(t.nColor, t.lpszContext);
    // Headers are built from the contexts as they stand at this call, so it comes after all tabs
    // are set.
    pRibbon->CreateContextHeaders();
    CXTPRibbonTabContextHeaders* pHeaders = pRibbon->GetContextHeaders();
    ASSERT_EQ(3, pHeaders->GetCount());
    const struct
    {
        int nFirst, nLast;
    } runs[] = {{1, 2}, {3, 4}, {6, 6}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(pRibbon->GetTab(runs[i].nFirst), pHeaders->GetAt(i)->m_pFirstTab) << i;
        EXPECT_EQ(pRibbon->GetTab(runs[i].nLast), pHeaders->GetAt(i)->m_pLastTab) << i;
        // The link also runs back: a tab points to the very header object that covers it.
        EXPECT_EQ(pHeaders->GetAt(i), pRibbon->GetTab(runs[i].nLast)->GetContextHeader()) << i;
    }
    EXPECT_EQ(nullptr, pRibbon->GetTab(0)->GetContextHeader());
    EXPECT_EQ(nullptr, pRibbon->GetTab(5)->GetContextHeader());
}

// A quick access control lives in two lists, the toolbar's own and the bar's general one, and
// removal through either must clear it from both.
TEST_F(RibbonBarTest, QuickAccessListsStayConsistentAndFixedControlsStay)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPControls* pControls = pRibbon->GetControls();
    CXTPRibbonQuickAccessControls* pQuick = pRibbon->GetQuickAccessControls();
    // The ribbon starts with controls of its own, so the counts below are relative to this base.
    const int nBase = pControls->GetCount();

    CXTPControl* pA = pQuick->Add(CXTPControl::xtpControlButton, 300);
    CXTPControl* pB = pQuick->Add(CXTPControl::xtpControlButton, 301);
    ASSERT_NE(nullptr, pB);
    EXPECT_EQ(nBase + 2, pControls->GetCount());
    EXPECT_TRUE(pA->IsQuickAccess());
    EXPECT_EQ(pRibbon, pA->GetParent());
    EXPECT_FALSE(pControls->IsControlSerializable(pA));

    pQuick->Remove(pA);
    EXPECT_EQ(1, pQuick->GetCount());
    EXPECT_EQ(nBase + 1, pControls->GetCount());
    // The first button was removed through the quick access list; this one goes through the bar's
    // list to check the opposite direction.
    pControls->Remove(pB);
    EXPECT_EQ(0, pQuick->GetCount());
    EXPECT_EQ(nBase, pControls->GetCount());

    for (int nId :
         {CXTPRibbonBar::kTabControlId, CXTPRibbonBar::kQuickAccessCustomizeId, CXTPRibbonBar::kQuickAccessMoreId}) {
        CXTPControl* pFixed = pControls->FindControl(nId);
        ASSERT_NE(nullptr, pFixed) << nId;
        // Remove leaves a fixed control in place: the lookup returns the same pointer and the
        // total stays at nBase.
        pControls->Remove(pFixed);
        EXPECT_EQ(pFixed, pControls->FindControl(nId)) << nId;
    }
    EXPECT_EQ(nBase, pControls->GetCount());
}

TEST_F(RibbonBarTest, RemovingAGroupControlFromTheBarRemovesItFromTheGroup)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonGroup* pGroup = AddTabWithGroup(pRibbon, L"Home", 3, 100);
    CXTPControl* pMiddle = pGroup->GetAt(1);
    EXPECT_EQ(pGroup, pMiddle->GetRibbonGroup());
    EXPECT_FALSE(pRibbon->GetControls()->IsControlSerializable(pMiddle));
    pRibbon->GetControls()->Remove(pMiddle);
    ASSERT_EQ(2, pGroup->GetCount());
    // Removing 101 from 100, 101 and 102 closes the gap, so index 1 now holds 102.
    EXPECT_EQ(102, pGroup->GetAt(1)->GetID());
    EXPECT_EQ(pGroup, pRibbon->FindGroup(100));
    // An unknown group id and a tab index past the end both give null rather than failing.
    EXPECT_EQ(nullptr, pRibbon->FindGroup(7));
    EXPECT_EQ(nullptr, pRibbon->GetTab(3));
}

TEST_F(RibbonBarTest, DoubleClickOnTheSelectedTabTogglesMinimising)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    AddTabWithGroup(pRibbon, L"Home", 1, 100);
    AddTabWithGroup(pRibbon, L"View", 1, 200);
    scope.Frame()->ShowWindow(SW_SHOWNA);
    scope.Frame()->RecalcLayout();
    PumpPending();
    const CRect rcHome = pRibbon->GetTab(0)->GetRect();
    const CRect rcView = pRibbon->GetTab(1)->GetRect();
    ASSERT_FALSE(rcHome.IsRectEmpty());
    // Tab rectangles are in the ribbon's client coordinates, which is what a mouse message carries
    // in its lParam.
    const LPARAM lHome = MAKELPARAM(rcHome.CenterPoint().x, rcHome.CenterPoint().y);
    const LPARAM lView = MAKELPARAM(rcView.CenterPoint().x, rcView.CenterPoint().y);

    // View is not selected at this moment, so a double click on it must not minimise.
    pRibbon->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, lView);
    EXPECT_FALSE(pRibbon->IsMinimized());
    // A plain click makes sure Home is the selected tab before the double click that should
    // toggle.
    pRibbon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lHome);
    pRibbon->SendMessage(WM_LBUTTONUP, 0, lHome);
    pRibbon->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, lHome);
    EXPECT_TRUE(pRibbon->IsMinimized());
    pRibbon->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, lHome);
    EXPECT_FALSE(pRibbon->IsMinimized());
    pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingNone);
}

TEST_F(RibbonBarTest, EnsuringAGroupControlVisibleSelectsItsTab)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    AddTabWithGroup(pRibbon, L"Home", 1, 100);
    CXTPRibbonGroup* pView = AddTabWithGroup(pRibbon, L"View", 2, 200);
    // The button belongs to an unselected tab and is therefore not visible, so EnsureVisible has
    // to change the tab and not merely the control.
    EXPECT_FALSE(pView->GetAt(1)->IsVisible());
    pRibbon->EnsureVisible(pView->GetAt(1));
    EXPECT_EQ(pRibbon->GetTab(1), pRibbon->GetSelectedTab());
    EXPECT_TRUE(pView->GetAt(1)->IsVisible());
}

// Checks the defaults of a new ribbon: animation on with a cache that is always kept, and
// customizing off. Tests that need customizing must switch it on themselves.
TEST_F(RibbonBarTest, TheRibbonFadesFromAKeptPicture)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    EXPECT_TRUE(pRibbon->IsAnimationEnabled());
    EXPECT_TRUE(pRibbon->GetAnimation()->IsCacheAlways());
    EXPECT_FALSE(pRibbon->IsCustomizable());
}

TEST_F(RibbonBarTest, InCustomizeModeClickedTabsAndGroupsBecomeTheSelectionAndAreOutlined)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonGroup* pHome = AddTabWithGroup(pRibbon, L"Home", 1, 100);
    AddTabWithGroup(pRibbon, L"View", 1, 200);
    pRibbon->SetCustomizable(TRUE);
    CXTPCommandBars* pCommandBars = scope.Frame()->GetCommandBars();
    scope.Frame()->ShowWindow(SW_SHOWNA);
    scope.Frame()->RecalcLayout();
    PumpPending();
    pCommandBars->SetCustomizeMode(TRUE);
    // The layout runs again after the mode change, and only then is the group's rectangle read, so
    // the press uses current coordinates.
    scope.Frame()->RecalcLayout();
    PumpPending();

    // A press on the group's free space, right of its one button.
    const CRect rcGroup = pHome->GetRect();
    ASSERT_FALSE(rcGroup.IsRectEmpty());
    const CPoint ptFree(rcGroup.right - 3, rcGroup.top + 3);
    pRibbon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFree.x, ptFree.y));
    pRibbon->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptFree.x, ptFree.y));
    // A selected group is reported as the drag selection but not as a drag control.
    EXPECT_EQ(pHome, pCommandBars->GetDragSelection());
    EXPECT_EQ(nullptr, pCommandBars->GetDragControl());

    // The outline is drawn on the group's edge.
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    const CRect rcClient = CXTPClientRect(pRibbon);
    CBitmap bmp;
    // The bitmap is made compatible with the screen, not with dc: a new memory DC holds a
    // monochrome bitmap, and one compatible with it would lose the colours.
    bmp.CreateCompatibleBitmap(&screen, rcClient.Width(), rcClient.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    pRibbon->DrawCommandBar(&dc, rcClient);
    // Both probes lie one pixel inside the edge. The bottom of a rectangle is exclusive, so its
    // last row is bottom - 1 and bottom - 2 matches left + 1 on the other side.
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(rcGroup.left + 1, rcGroup.CenterPoint().y));
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(rcGroup.CenterPoint().x, rcGroup.bottom - 2));
    // The old bitmap goes back first, because a bitmap must not be deleted while it is selected
    // into a DC.
    dc.SelectObject(pOld);

    // A click on the other tab selects it and makes it the selection.
    const CRect rcView = pRibbon->GetTab(1)->GetRect();
    const LPARAM lView = MAKELPARAM(rcView.CenterPoint().x, rcView.CenterPoint().y);
    pRibbon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lView);
    pRibbon->SendMessage(WM_LBUTTONUP, 0, lView);
    EXPECT_EQ(pRibbon->GetTab(1), pCommandBars->GetDragSelection());
    EXPECT_EQ(pRibbon->GetTab(1), pRibbon->GetSelectedTab());

    pCommandBars->SetCustomizeMode(FALSE);
    // Leaving customize mode drops the drag selection.
    EXPECT_EQ(nullptr, pCommandBars->GetDragSelection());
}

TEST_F(RibbonBarTest, TabsGiveTheirTipsAndTitledTipsOfGroupControlsOpenBelowTheGroups)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonGroup* pGroup = AddTabWithGroup(pRibbon, L"Home", 1, 100);
    pGroup->GetAt(0)->SetTooltip(L"Paste");
    pGroup->GetAt(0)->SetDescription(L"Paste the clipboard");
    pRibbon->GetTab(0)->SetToolTip(L"Home things");
    pRibbon->GetTabPaintManager()->m_nToolTipMode = CXTPTabPaintManager::davTabToolTipAlways;
    scope.Frame()->ShowWindow(SW_SHOWNA);
    scope.Frame()->RecalcLayout();
    PumpPending();

    struct Case
    {
        const char* pszName;
        BOOL bOnTab;
        BOOL bTitles;
        BOOL bBelowGroups;
    };
    // Placement under the groups needs both a group control and titles switched on. The tab case
    // has titles on and still expects an empty rectangle.
    const Case cases[] = {
        {"a tab", TRUE, TRUE, FALSE},
        {"a group control with titles", FALSE, TRUE, TRUE},
        {"a group control without titles", FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        // The title setting belongs to the ribbon's shared tooltip context, so each case sets it
        // anew.
        pRibbon->GetToolTipContext()->ShowTitleAndDescription(c.bTitles);
        const CPoint pt =
            c.bOnTab ? pRibbon->GetTab(0)->GetRect().CenterPoint() : pGroup->GetAt(0)->GetRect().CenterPoint();
        DAV_TOOLINFO_EXTRA extra = {};
        TOOLINFOW ti = {};
        ti.cbSize = TTTOOLINFOW_V2_SIZE;
        // The hit test returns title, description and placement through this extra block, reached
        // by lParam.
        ti.lParam = reinterpret_cast<LPARAM>(&extra);
        EXPECT_NE(-1, pRibbon->OnToolHitTest(pt, &ti)) << c.pszName;
        // The text may be null or the callback marker, which is not a readable string; both count
        // as empty here.
        const CString strText = ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACKW ? ti.lpszText : L"";
        EXPECT_EQ(CString(c.bOnTab ? L"Home things" : L"Paste"), strText) << c.pszName;
        EXPECT_EQ(c.bBelowGroups ? pRibbon->GetGroupsRect() : CRect(0, 0, 0, 0), CRect(extra.rcPlacement)) << c.pszName;
        // The strings come back on the heap and are the caller's to free. The callback marker is
        // no allocation, so it is replaced by null, which free ignores.
        free(ti.lpszText != LPSTR_TEXTCALLBACKW ? ti.lpszText : nullptr);
        free(extra.lpszDescription);
        free(extra.lpszTitle);
    }
}

TEST_F(RibbonBarTest, ARightPressEndsTrackingAndTheTitleIsWatchedOnlyWithAFrameHook)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    AddTabWithGroup(pRibbon, L"Home", 1, 100);
    scope.Frame()->ShowWindow(SW_SHOWNA);
    scope.Frame()->RecalcLayout();
    PumpPending();

    pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);
    // Without active tracking the right press below would prove nothing, so this is a
    // precondition.
    ASSERT_NE(CXTPCommandBar::davTrackingNone, pRibbon->GetTrackingMode());
    pRibbon->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 1));
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, pRibbon->GetTrackingMode());

    // Without a frame hook the title is not the ribbon's business.
    scope.Frame()->SetWindowText(L"Another title");
    pRibbon->OnIdleUpdateCmdUI(TRUE, TRUE);
    EXPECT_FALSE(pRibbon->IsTitleChanged());

    CXTPCommandBars* pCommandBars = scope.Frame()->GetCommandBars();
    pCommandBars->SetFrameHook(TRUE);
    ASSERT_TRUE(pRibbon->IsFrameHooked());
    scope.HeightAt(600);
    // The committed layout records the current title, so the idle pass that follows finds no
    // difference.
    pRibbon->CalcDockingLayout(600, CXTPToolBar::kModeStretch | CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeCommit);
    pRibbon->OnIdleUpdateCmdUI(TRUE, TRUE);
    EXPECT_FALSE(pRibbon->IsTitleChanged());
    scope.Frame()->SetWindowText(L"A third title");
    // The change is noticed in the idle pass, which compares the frame's title with the recorded
    // one.
    pRibbon->OnIdleUpdateCmdUI(TRUE, TRUE);
    EXPECT_TRUE(pRibbon->IsTitleChanged());
    // Only a committed layout takes the redraw.
    scope.HeightAt(600);
    EXPECT_TRUE(pRibbon->IsTitleChanged());
    pRibbon->CalcDockingLayout(600, CXTPToolBar::kModeStretch | CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeCommit);
    EXPECT_FALSE(pRibbon->IsTitleChanged());
    // A further idle pass confirms that the commit took over the new title and did not merely
    // clear the flag.
    pRibbon->OnIdleUpdateCmdUI(TRUE, TRUE);
    EXPECT_FALSE(pRibbon->IsTitleChanged());

    // With a frame hook, a shown state the ribbon did not expect lays the frame
    // out again at once; that size computation finds the ribbon fits after
    // all and asks the frame for its delayed recalculation.
    const HWND hFrame = scope.Frame()->GetSafeHwnd();
    MSG msg;
    // Messages left over from the layouts above are drained first, so the peeks below see only
    // what WM_SHOWWINDOW causes.
    while (::PeekMessageW(&msg, hFrame, CXTPRibbonBar::kIdleUpdateCmdUI, CXTPRibbonBar::kIdleUpdateCmdUI, PM_REMOVE)) {}
    // Shown is the state the ribbon expects, so this message posts nothing; the hidden state sent
    // next contradicts it and does.
    pRibbon->SendMessage(WM_SHOWWINDOW, TRUE, 0);
    EXPECT_FALSE(
        ::PeekMessageW(&msg, hFrame, CXTPRibbonBar::kIdleUpdateCmdUI, CXTPRibbonBar::kIdleUpdateCmdUI, PM_REMOVE));
    pRibbon->SendMessage(WM_SHOWWINDOW, FALSE, 0);
    EXPECT_TRUE(
        ::PeekMessageW(&msg, hFrame, CXTPRibbonBar::kIdleUpdateCmdUI, CXTPRibbonBar::kIdleUpdateCmdUI, PM_REMOVE));
    EXPECT_TRUE(pRibbon->IsShownBySize());
    pCommandBars->SetFrameHook(FALSE);
}

TEST_F(RibbonBarTest, AccessibilityFindsTheTabUnderAScreenPoint)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    AddTabWithGroup(pRibbon, L"Home", 1, 100);
    AddTabWithGroup(pRibbon, L"View", 1, 200);
    AddTabWithGroup(pRibbon, L"Off", 1, 300);
    scope.Frame()->ShowWindow(SW_SHOWNA);
    scope.Frame()->RecalcLayout();
    PumpPending();
    CXTPRibbonControlTab* pControlTab = pRibbon->GetControlTab();
    pRibbon->GetTab(2)->SetEnabled(FALSE);
    const CRect rcStrip = pControlTab->GetRect();
    const CRect rcLast = pRibbon->GetTab(2)->GetRect();
    // The last case probes one pixel right of the last tab, so the strip must extend beyond that
    // point.
    ASSERT_LT(rcLast.right + 2, rcStrip.right);

    struct Case
    {
        const char* pszName;
        CPoint ptClient;
        VARTYPE vt;
        long nChild;
        HRESULT hr;
    };
    // Only an enabled tab yields a child number, counted from 1, so tab index 1 gives 2. A
    // disabled tab and the free strip report the strip itself, 0 with S_OK. The groups also give 0
    // but with S_FALSE, and a point outside the bar gives an empty VARIANT.
    const Case cases[] = {
        {"outside the bar", CPoint(-50, -50), VT_EMPTY, 0, S_FALSE},
        {"in the groups", pRibbon->GetGroupsRect().CenterPoint(), VT_I4, 0, S_FALSE},
        {"on the second tab", pRibbon->GetTab(1)->GetRect().CenterPoint(), VT_I4, 2, S_OK},
        {"on a disabled tab", rcLast.CenterPoint(), VT_I4, 0, S_OK},
        {"on the strip right of the tabs", CPoint(rcLast.right + 1, rcLast.CenterPoint().y), VT_I4, 0, S_OK},
    };
    for (const Case& c : cases) {
        CPoint pt = c.ptClient;
        // The hit test takes screen coordinates, while the cases are written in client
        // coordinates.
        pRibbon->ClientToScreen(&pt);
        VARIANT var;
        // No case expects VT_ERROR, so a call that leaves the VARIANT untouched is caught.
        var.vt = VT_ERROR;
        EXPECT_EQ(c.hr, pControlTab->AccessibleHitTest(pt.x, pt.y, &var)) << c.pszName;
        EXPECT_EQ(c.vt, var.vt) << c.pszName;
        // lVal has a meaning only for VT_I4; the case outside the bar returns VT_EMPTY and has no
        // child to compare.
        if (var.vt == VT_I4) {
            EXPECT_EQ(c.nChild, var.lVal) << c.pszName;
        }
    }
}
