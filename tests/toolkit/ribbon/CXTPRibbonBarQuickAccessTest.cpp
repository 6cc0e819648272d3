/*
 * Drives a live ribbon's quick-access toolbar: which controls fit, what the overflow popup and the
 * menus hold, and which commands add, remove or move things. The tests lay the ribbon out with a
 * committing layout call and then read back the rectangles and visibility it left. Menus are
 * either built directly and released by a holder, or opened by a real click or key. In the second
 * case a timer callback records the visible ids in a global list and closes the menu, because the
 * opening call does not return until then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPOriginalControls.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonBarControlQuickAccessPopup.h"
#include "toolkit/ribbon/CXTPRibbonBarQuickAccess.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroupOption.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonGroupPopupToolBar.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

// The fixture holds no state of its own; each test makes its own RibbonScope, so nothing done to a
// ribbon carries over to the next test.
class RibbonQuickAccessTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the ribbon classes are registered before
    // any test builds a ribbon.
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }
};

// The tests read GetRect and IsVisible straight after the layout call, so the mode includes the
// commit flag along with the stretched, horizontally docked shape.
constexpr DWORD kCommit = CXTPToolBar::kModeStretch | CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeCommit;

// n quick-access buttons with ids from nFirstId.
std::vector<CXTPControl*> AddQuickAccessButtons(CXTPRibbonBar* pRibbon, int n, int nFirstId)
{
    // The vector keeps the order of adding, so controls[i] has the id nFirstId + i: with 700 as
    // first id, controls[5] is 705. The pointers are borrowed from the ribbon's list and must not
    // be released or used after the scope ends.
    std::vector<CXTPControl*> controls;
    for (int i = 0; i < n; i++)
        controls.push_back(pRibbon->GetQuickAccessControls()->Add(CXTPControl::xtpControlButton, nFirstId + i));
    return controls;
}

// Releases a popup bar when the test ends.
struct PopupHolder
{
    // Takes over the caller's reference, so the bar must not be released elsewhere. Null is
    // accepted, which lets a test construct the holder first and assert on the pointer afterwards.
    explicit PopupHolder(CXTPPopupBar* pBar) : p(pBar) {}
    ~PopupHolder()
    {
        if (p != nullptr)
            p->InternalRelease();
    }
    // A copy would release the same bar a second time, so copying and assigning are ruled out.
    PopupHolder(const PopupHolder&) = delete;
    PopupHolder& operator=(const PopupHolder&) = delete;
    CXTPPopupBar* p;
};

// Looks an entry up by command id, so a test does not depend on its position. The result is null
// when the menu has no such entry, and one test expects just that.
CXTPControl* Entry(CXTPPopupBar* pPopup, int nId)
{
    return pPopup->GetControls()->FindControl(nId);
}

// Sends the ribbon the message its menu entries send.
LRESULT SendEntryCommand(CXTPRibbonBar* pRibbon, CXTPControl* pEntry, int nId)
{
    // The notification can live on the stack because SendMessage returns only after the ribbon has
    // handled it. It carries the entry itself, whose tag names the control that the add and remove
    // commands act on.
    DAV_CONTROL_NOTIFY notify;
    notify.pControl = pEntry;
    return pRibbon->SendMessage(DAV_WM_EXECUTE, static_cast<WPARAM>(nId), reinterpret_cast<LPARAM>(&notify));
}

} // namespace

// Lays the same forty buttons out at three widths and checks that the ribbon and the overflow
// popup together account for all of them, without gaps or changes of order.
TEST_F(RibbonQuickAccessTest, ControlsThatDoNotFitGoToTheOverflowPopupInOrderBeforeTheCustomizeButton)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->AddTab(L"Home");
    const std::vector<CXTPControl*> controls = AddQuickAccessButtons(pRibbon, 40, 700);

    // The wide case comes first, so the narrow passes must also hide controls that an earlier
    // layout had shown.
    const struct
    {
        int nWidth;
        BOOL bOverflow;
    } cases[] = {{2000, FALSE}, {400, TRUE}, {260, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nWidth);
        pRibbon->CalcDockingLayout(c.nWidth, kCommit);
        CXTPControl* pCustomize = pRibbon->GetQuickAccessCustomizeButton();
        CXTPControl* pMore = pRibbon->GetQuickAccessMoreButton();
        // The two end buttons exclude each other: at 2000 the customise button shows, at 400 and
        // 260 the overflow button does.
        EXPECT_EQ(c.bOverflow, pMore->IsVisible());
        EXPECT_EQ(!c.bOverflow, pCustomize->IsVisible());

        // The shown controls are a prefix: the first that does not fit hides all after it.
        size_t nShown = 0;
        // Counts the visible controls from the front and stops at the first hidden one; the next
        // loop then proves that nothing after it is visible.
        while (nShown < controls.size() && controls[nShown]->IsVisible())
            nShown++;
        for (size_t i = nShown; i < controls.size(); i++)
            EXPECT_FALSE(controls[i]->IsVisible()) << i;
        // Ties the overflow button to real overflow: it may show only when at least one control
        // was left out.
        EXPECT_EQ(c.bOverflow, nShown < controls.size());
        for (size_t i = 0; i < nShown; i++)
            EXPECT_LT(controls[i]->GetRect().right, c.nWidth);
        // The overflow button takes the customise button's place, a gap after the last shown control.
        const int nGap = DAVGetDpiHelper()->ScaleX(12);
        if (c.bOverflow) {
            EXPECT_EQ(controls[nShown - 1]->GetRect().right + nGap, pMore->GetRect().left);
        } else {
            EXPECT_EQ(controls.back()->GetRect().right + nGap, pCustomize->GetRect().left);
        }

        // Built directly rather than opened, so no menu tracking starts and the holder releases
        // the popup at the end of each pass.
        PopupHolder more(pRibbon->CreateMoreQuickAccessPopup());
        ASSERT_NE(nullptr, more.p);
        const size_t nHidden = controls.size() - nShown;
        // One entry more than the hidden controls, for the customise button at the end. At 2000
        // nothing is hidden, so the popup holds that single entry at index 0.
        ASSERT_EQ(nHidden + 1, static_cast<size_t>(more.p->GetControlCount()));
        for (size_t i = 0; i < nHidden; i++) {
            // Popup index i stands for controls[nShown + i]. If 12 controls were shown, popup
            // entry 0 would have to carry id 712 and entry 1 id 713.
            EXPECT_EQ(controls[nShown + i]->GetID(), more.p->GetControl(static_cast<int>(i))->GetID());
            // The popup's entries are visible although the controls on the ribbon with the same
            // ids have just been found hidden.
            EXPECT_TRUE(more.p->GetControl(static_cast<int>(i))->IsVisible());
        }
        EXPECT_EQ(CXTPRibbonBar::kQuickAccessCustomizeId, more.p->GetControl(static_cast<int>(nHidden))->GetID());
    }
}

// Checks the permission rule first, then the add and remove commands, which take their target from
// the tag of the entry that sends them.
TEST_F(RibbonQuickAccessTest, OnlyAllowedControlsAreAddedAndAddedCopiesAreCleanedUp)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonGroup* pGroup = pRibbon->AddTab(L"Home")->AddGroup(L"Group", 40);
    CXTPControl* pButton = pGroup->Add(CXTPControl::xtpControlButton, 41);
    CXTPControl* pLocked = pGroup->Add(CXTPControl::xtpControlButton, 42);
    // The flag bars this one button from quick access; pButton sits in the same group without it
    // and is the counterpart.
    pLocked->SetFlags(CXTPRibbonBar::davOptionNoQuickAccess);
    // The two options and the group popup are created here and never put on a bar, so the test
    // holds their references and releases them at the end.
    auto* pOption0 = new CXTPRibbonGroupOption;
    auto* pOption7 = new CXTPRibbonGroupOption;
    // The other option keeps the id it was constructed with. It is refused while this one is
    // allowed, so the id decides and not the class.
    pOption7->SetID(7);
    auto* pGroupPopup = new CXTPRibbonGroupControlPopup(pGroup);
    pGroupPopup->SetID(40);

    const struct
    {
        CXTPControl* pControl;
        BOOL bAllowed;
    } cases[] = {{nullptr, FALSE}, {pButton, TRUE}, {pLocked, FALSE}, {pOption0, FALSE}, {pOption7, TRUE},
                 {pGroupPopup, TRUE}};
    // Null is a valid question and gets FALSE. The rows run before anything has been added, so the
    // rule about duplicates plays no part yet.
    for (const auto& c : cases)
        EXPECT_EQ(c.bAllowed, pRibbon->IsQuickAccessControlAllowed(c.pControl)) << c.pControl;

    // Adding through the context menu's command: a clean visible copy.
    pButton->SetBeginGroup(TRUE);
    CXTPRibbonQuickAccessControls* pQuick = pRibbon->GetQuickAccessControls();
    CXTPControl entry;
    // The tag holds the address of the target control, the same form in which the context menu's
    // add entry carries it.
    entry.SetTag(reinterpret_cast<ULONG_PTR>(pGroupPopup));
    EXPECT_EQ(1, SendEntryCommand(pRibbon, &entry, CXTPRibbonBar::kIdQuickAccessAdd));
    entry.SetTag(reinterpret_cast<ULONG_PTR>(pButton));
    EXPECT_EQ(1, SendEntryCommand(pRibbon, &entry, CXTPRibbonBar::kIdQuickAccessAdd));
    // The refused option also returns 1: the result says that the ribbon took the command, not
    // that a control was added. The count of 2 below is what shows the refusal.
    entry.SetTag(reinterpret_cast<ULONG_PTR>(pOption0));
    EXPECT_EQ(1, SendEntryCommand(pRibbon, &entry, CXTPRibbonBar::kIdQuickAccessAdd));
    ASSERT_EQ(2, pQuick->GetCount());
    // Copies are appended in the order of the commands, the group popup at index 0 and the button
    // at index 1.
    CXTPControl* pPopupCopy = pQuick->GetAt(0);
    EXPECT_EQ(0u, pPopupCopy->GetFlags() & CXTPRibbonBar::davOptionNoQuickAccess);
    CXTPControl* pCopy = pQuick->GetAt(1);
    EXPECT_EQ(41, pCopy->GetID());
    EXPECT_FALSE(pCopy->GetBeginGroup());
    EXPECT_EQ(nullptr, pCopy->GetRibbonGroup());
    // Copy and original share id 41, so the answer cannot rest on the id alone.
    EXPECT_TRUE(pRibbon->IsQuickAccessControl(pCopy));
    EXPECT_FALSE(pRibbon->IsQuickAccessControl(pButton));
    // A duplicate is refused unless duplicates are allowed.
    EXPECT_FALSE(pRibbon->IsQuickAccessControlAllowed(pButton));
    pRibbon->AllowQuickAccessDuplicates(TRUE);
    EXPECT_TRUE(pRibbon->IsQuickAccessControlAllowed(pButton));

    // The original goes while its copy stays; removing a stale target changes nothing.
    pRibbon->GetControls()->Remove(pButton);
    pRibbon->CalcDockingLayout(600, kCommit);
    entry.SetTag(reinterpret_cast<ULONG_PTR>(pButton));
    // The command is taken and returns 1, yet the count stays at 2 because the address matches
    // nothing on the list.
    EXPECT_EQ(1, SendEntryCommand(pRibbon, &entry, CXTPRibbonBar::kIdQuickAccessRemove));
    EXPECT_EQ(2, pQuick->GetCount());
    entry.SetTag(reinterpret_cast<ULONG_PTR>(pCopy));
    EXPECT_EQ(1, SendEntryCommand(pRibbon, &entry, CXTPRibbonBar::kIdQuickAccessRemove));
    // Removing by the copy's own address takes out that control alone and leaves the group popup's
    // copy at the front.
    ASSERT_EQ(1, pQuick->GetCount());
    EXPECT_EQ(pPopupCopy, pQuick->GetAt(0));

    // These objects were never added to a bar, so the references from new are dropped here.
    pOption0->InternalRelease();
    pOption7->InternalRelease();
    pGroupPopup->InternalRelease();
}

// Builds context menus for different controls and bar states. Entries that do not apply are
// expected to be present but hidden, so they can be looked up in every case.
TEST_F(RibbonQuickAccessTest, ContextMenuEntriesFollowTheControlAndTheBar)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonGroup* pGroup = pRibbon->AddTab(L"Home")->AddGroup(L"Group", 40);
    CXTPControl* pButton = pGroup->Add(CXTPControl::xtpControlButton, 41);
    CXTPControl* pListed = pRibbon->GetQuickAccessControls()->Add(CXTPControl::xtpControlButton, 50);
    CXTPControl* pTemporary = pRibbon->GetControlTab();

    // Without a control there is nothing to act on, and the answer is null rather than an empty
    // menu.
    EXPECT_EQ(nullptr, pRibbon->CreateContextMenu(nullptr));
    // A group button can be added, a listed control can be removed, and a temporary control such
    // as the tab control can be neither. The two bar flags vary along with the rows.
    const struct
    {
        CXTPControl* pControl;
        BOOL bBelow;
        BOOL bMinimized;
        BOOL bRemove;
        BOOL bAdd;
    } cases[] = {{pButton, FALSE, FALSE, FALSE, TRUE},
                 {pListed, TRUE, FALSE, TRUE, FALSE},
                 {pTemporary, FALSE, TRUE, FALSE, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pControl->GetID());
        // Both flags are set before the menu is created, as the test expects its entries to show
        // the state at that moment.
        pRibbon->SetQuickAccessBelow(c.bBelow);
        pRibbon->SetMinimized(c.bMinimized);
        PopupHolder menu(pRibbon->CreateContextMenu(c.pControl));
        ASSERT_NE(nullptr, menu.p);
        EXPECT_EQ(c.bRemove, Entry(menu.p, CXTPRibbonBar::kIdQuickAccessRemove)->IsVisible());
        EXPECT_EQ(c.bAdd, Entry(menu.p, CXTPRibbonBar::kIdQuickAccessAdd)->IsVisible());
        // The add entry carries the clicked control's address in its tag, which is how the command
        // later finds its target.
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(c.pControl), Entry(menu.p, CXTPRibbonBar::kIdQuickAccessAdd)->GetTag());
        // One of the two placement entries shows at a time, the one that would change the present
        // placement.
        EXPECT_EQ(!c.bBelow, Entry(menu.p, CXTPRibbonBar::kIdQuickAccessShowBelow)->IsVisible());
        EXPECT_EQ(c.bBelow, Entry(menu.p, CXTPRibbonBar::kIdQuickAccessShowAbove)->IsVisible());
        EXPECT_EQ(c.bMinimized ? 1 : 0, Entry(menu.p, CXTPRibbonBar::kIdMinimizeRibbon)->GetChecked());
        EXPECT_EQ(L"&Customize Quick Access Toolbar...", Entry(menu.p, CXTPRibbonBar::kIdQuickAccessCustomize)->GetCaption());
        // The toolbar list starts a group after the two quick-access entries.
        EXPECT_TRUE(menu.p->GetControl(2)->GetBeginGroup());
    }
    // The ribbon is reused below, so the state left by the last row, minimised, is undone first.
    pRibbon->SetMinimized(FALSE);
    pRibbon->SetQuickAccessBelow(FALSE);

    // The customise entry reads "Customize" or goes when quick-access customisation is off.
    pRibbon->SetQuickAccessCustomizable(FALSE);
    // With quick-access customisation off, the setting of the command bars decides whether the
    // entry stays. The add entry is hidden in both passes, although the same button offered it in
    // the first table row.
    for (const BOOL bBarsCustomizable : {TRUE, FALSE}) {
        scope.Frame()->GetCommandBars()->SetCustomizable(bBarsCustomizable);
        PopupHolder menu(pRibbon->CreateContextMenu(pButton));
        CXTPControl* pCustomize = Entry(menu.p, CXTPRibbonBar::kIdQuickAccessCustomize);
        EXPECT_EQ(bBarsCustomizable, pCustomize->IsVisible());
        if (bBarsCustomizable) {
            EXPECT_EQ(L"Customize", pCustomize->GetCaption());
        }
        EXPECT_FALSE(Entry(menu.p, CXTPRibbonBar::kIdQuickAccessAdd)->IsVisible());
    }
    pRibbon->SetQuickAccessCustomizable(TRUE);

    // A gallery in a combo box's gallery popup stands for the combo box.
    auto* pCombo = new CXTPControlComboBox(scope.Frame()->GetCommandBars());
    auto* pComboPopup = new CXTPControlComboBoxGalleryPopupBar;
    auto* pGallery = new CXTPControlGallery;
    pComboPopup->GetControls()->Add(pGallery, 0);
    pCombo->SetCommandBar(pComboPopup);
    pRibbon->GetControls()->Add(pCombo, 60);
    {
        // The inner block releases this menu before the toolbar is hidden for the next step.
        PopupHolder menu(pRibbon->CreateContextMenu(pGallery));
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(pCombo), Entry(menu.p, CXTPRibbonBar::kIdQuickAccessAdd)->GetTag());
    }

    // With the quick-access toolbar hidden the menu is the command bars' toolbar list.
    pRibbon->ShowQuickAccess(FALSE);
    PopupHolder toolbars(pRibbon->CreateContextMenu(pButton));
    ASSERT_NE(nullptr, toolbars.p);
    for (int i = 0; i < toolbars.p->GetControlCount(); i++) {
        const int nId = toolbars.p->GetControl(i)->GetID();
        // Both bounds count as inside the range, so an entry with id 9600 or 9620 would fail as
        // well.
        EXPECT_FALSE(nId >= 9600 && nId <= 9620) << nId;
    }
}

// Records a default list of two commands, takes one off the toolbar, and then toggles both through
// the customise menu.
TEST_F(RibbonQuickAccessTest, DefaultCommandsAreCheckedWhenListedAndToggleTheirCopies)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->AddTab(L"Home");
    CXTPRibbonQuickAccessControls* pQuick = pRibbon->GetQuickAccessControls();
    CXTPControl* pNew = pQuick->Add(CXTPControl::xtpControlButton, 801);
    pNew->SetCaption(L"New");
    pQuick->Add(CXTPControl::xtpControlButton, 802)->SetCaption(L"Open");
    // Has to run while both buttons are listed, since it records the defaults. The Remove after it
    // leaves Open as a default that is no longer on the toolbar, which gives one checked and one
    // unchecked entry.
    pQuick->CreateOriginalControls();
    pQuick->Remove(pQuick->GetAt(1));

    // Without a default list only the placeholder goes.
    {
        // A second ribbon for which no defaults were recorded. Its menu hides both the placeholder
        // and the label above the commands.
        RibbonScope bare;
        PopupHolder menu(bare.Ribbon()->CreateContextMenu(bare.Ribbon()->GetQuickAccessCustomizeButton()));
        ASSERT_NE(nullptr, menu.p);
        EXPECT_FALSE(Entry(menu.p, CXTPRibbonBar::kIdQuickAccessCommands)->IsVisible());
        EXPECT_FALSE(Entry(menu.p, CXTPRibbonBar::kIdQuickAccessLabel)->IsVisible());
    }

    // Passing the customise button itself, instead of an ordinary control, yields the customise
    // menu. It is built after the removal, so the check marks reflect the present list.
    PopupHolder menu(pRibbon->CreateContextMenu(pRibbon->GetQuickAccessCustomizeButton()));
    ASSERT_NE(nullptr, menu.p);
    CXTPControls* pEntries = menu.p->GetControls();
    // The toolbar list first, then the label, then one entry per default command.
    EXPECT_EQ(L"&Customize Quick Access Toolbar", pEntries->GetAt(1)->GetCaption());
    EXPECT_EQ(CXTPControl::xtpControlLabel, pEntries->GetAt(1)->GetType());
    EXPECT_TRUE(pEntries->GetAt(1)->IsVisible());
    // The cast checks the entry's class as well as its position: a different class at index 2
    // gives null and stops the test below.
    auto* pNewEntry = dynamic_cast<CXTPRibbonBar::CControlQuickAccessCommand*>(pEntries->GetAt(2));
    auto* pOpenEntry = dynamic_cast<CXTPRibbonBar::CControlQuickAccessCommand*>(pEntries->GetAt(3));
    ASSERT_NE(nullptr, pNewEntry);
    ASSERT_NE(nullptr, pOpenEntry);
    EXPECT_EQ(L"New", pNewEntry->GetCaption());
    EXPECT_EQ(L"Open", pOpenEntry->GetCaption());
    EXPECT_EQ(1, pNewEntry->GetChecked());
    EXPECT_EQ(0, pOpenEntry->GetChecked());
    // The placeholder is hidden here too, its place being taken by the command entries.
    EXPECT_FALSE(Entry(menu.p, CXTPRibbonBar::kIdQuickAccessCommands)->IsVisible());
    // The entries of the customise menu take the context menu's commands.
    EXPECT_NE(nullptr, Entry(menu.p, CXTPRibbonBar::kIdQuickAccessCustomize));
    EXPECT_EQ(nullptr, Entry(menu.p, CXTPRibbonBar::kIdQuickAccessMoreCommands));
    EXPECT_TRUE(Entry(menu.p, CXTPRibbonBar::kIdQuickAccessShowBelow)->IsVisible());
    EXPECT_FALSE(Entry(menu.p, CXTPRibbonBar::kIdQuickAccessShowAbove)->IsVisible());

    // New is listed, so executing it removes 801 and empties the list; Open is not, so executing
    // it adds 802. One control is left, and it is the other one.
    pNewEntry->OnExecute();
    pOpenEntry->OnExecute();
    ASSERT_EQ(1, pQuick->GetCount());
    EXPECT_EQ(802, pQuick->GetAt(0)->GetID());
    EXPECT_TRUE(pQuick->GetAt(0)->IsVisible(CXTPRibbonBar::davHideNoRoom));
}

// Moves one toolbar through its placements and lays the ribbon out again after each change,
// because the rectangles read are those of the last layout.
TEST_F(RibbonQuickAccessTest, TheToolbarSitsInTheCaptionBelowTheGroupsOrInTheTabRow)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonGroup* pGroup = pRibbon->AddTab(L"Home")->AddGroup(L"Group", 40);
    pGroup->Add(CXTPControl::xtpControlButton, 41);
    CXTPControl* pFirst = AddQuickAccessButtons(pRibbon, 3, 900)[0];

    pRibbon->CalcDockingLayout(600, kCommit);
    CRect rcQuick = pRibbon->GetQuickAccessRect();
    // Less than top + 1 means at most top: the band may touch the tab row but not overlap it.
    EXPECT_LT(rcQuick.bottom, pRibbon->GetTabRowRect().top + 1);
    EXPECT_GE(pFirst->GetRect().top, rcQuick.top);

    // The flat themes centre the band in the caption.
    scope.Frame()->GetCommandBars()->SetPaintManager(CXTPPaintManager::CreateThemeById(12));
    pRibbon->CalcDockingLayout(600, kCommit);
    const CRect rcCaption = pRibbon->GetCaptionRect();
    rcQuick = pRibbon->GetQuickAccessRect();
    // The division drops a remainder: a caption 30 high with a band 23 high puts the band 3 below
    // the caption's top.
    EXPECT_EQ((rcCaption.Height() - rcQuick.Height()) / 2, rcQuick.top - rcCaption.top);
    // Takes the theme away again, so the placements checked from here on are not those of the flat
    // look.
    scope.Frame()->GetCommandBars()->SetPaintManager(nullptr);

    // Below: through the context menu's command, the band under the groups across the bar.
    pRibbon->SendMessage(WM_COMMAND, CXTPRibbonBar::kIdQuickAccessShowBelow, 0);
    EXPECT_TRUE(pRibbon->IsQuickAccessBelow());
    pRibbon->CalcDockingLayout(600, kCommit);
    rcQuick = pRibbon->GetQuickAccessRect();
    // The band starts at the left edge, directly under the groups, and spans the full layout width
    // of 600. Its height is the toolbar's own, not what remains of the bar.
    EXPECT_EQ(CRect(0, pRibbon->GetGroupsRect().bottom, 600, pRibbon->GetGroupsRect().bottom + pRibbon->GetQuickAccessHeight()),
              rcQuick);
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(2), pFirst->GetRect().left);
    EXPECT_GE(pFirst->GetRect().top, rcQuick.top);
    // One pixel of excess at the bottom is tolerated.
    EXPECT_LE(pFirst->GetRect().bottom, rcQuick.bottom + 1);
    pRibbon->SendMessage(WM_COMMAND, CXTPRibbonBar::kIdQuickAccessShowAbove, 0);
    EXPECT_FALSE(pRibbon->IsQuickAccessBelow());

    // Without a caption band the toolbar joins the tab row and the tabs follow it.
    pRibbon->SetShowCaptionAlways(FALSE);
    pRibbon->CalcDockingLayout(600, kCommit);
    rcQuick = pRibbon->GetQuickAccessRect();
    EXPECT_EQ(pRibbon->GetTabRowRect().top, rcQuick.top);
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(5), rcQuick.left);
    // The tabs begin exactly where the toolbar ends, so the two share the row without gap or
    // overlap.
    EXPECT_EQ(rcQuick.right, pRibbon->GetControlTab()->GetRect().left);

    // Narrower than the toolbar, or of no width: nothing negative.
    for (const int nWidth : {40, 0}) {
        pRibbon->RecalcLayout(nWidth, 100);
        EXPECT_GE(pRibbon->GetQuickAccessRect().Width(), 0);
        for (int i = 0; i < pRibbon->GetControls()->GetCount(); i++) {
            EXPECT_GE(pRibbon->GetControls()->GetAt(i)->GetRect().Width(), 0);
            EXPECT_GE(pRibbon->GetControls()->GetAt(i)->GetRect().Height(), 0);
        }
    }
}

// Checks the fixed properties of the customise and overflow buttons, which take turns at the end
// of the toolbar.
TEST_F(RibbonQuickAccessTest, TheEndButtonsAreTemporaryFixedAndOfEqualSize)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPControl* pCustomize = pRibbon->GetQuickAccessCustomizeButton();
    CXTPControl* pMore = pRibbon->GetQuickAccessMoreButton();
    // Compares the exact runtime class, so a derived class would not pass: the customise button
    // has a class of its own, while the overflow button is a plain popup control.
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonBarControlQuickAccessPopup), pCustomize->GetRuntimeClass());
    EXPECT_EQ(RUNTIME_CLASS(CXTPControlPopup), pMore->GetRuntimeClass());
    for (CXTPControl* pControl : {pCustomize, pMore}) {
        EXPECT_TRUE(pControl->IsTemporary());
        // Comparing the masked value with the mask demands both bits; a test for non-zero would
        // pass with either one.
        EXPECT_EQ(0x18u, pControl->GetFlags() & 0x18u);
        EXPECT_FALSE(pRibbon->IsQuickAccessControlAllowed(pControl) && !pControl->IsTemporary());
    }
    EXPECT_FALSE(pCustomize->IsCustomizeMovable());
    // With equal sizes one button can stand in for the other without needing different room.
    EXPECT_EQ(pCustomize->GetSize(nullptr), pMore->GetSize(nullptr));
    EXPECT_EQ(L"Customize Quick Access Toolbar", pCustomize->GetTooltip());
    EXPECT_EQ(L"More controls", pMore->GetTooltip());
    // The clone has to keep the special class, not fall back to a plain popup. It belongs to the
    // caller and is released below.
    CXTPControl* pClone = pCustomize->Clone(FALSE);
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonBarControlQuickAccessPopup), pClone->GetRuntimeClass());
    pClone->InternalRelease();
}

// Sends commands as a menu entry would and tells apart those the ribbon acts on, those it passes
// to the frame and those it leaves alone.
TEST_F(RibbonQuickAccessTest, MenuCommandsReachTheRibbonAndOthersGoToTheSite)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->AddTab(L"Home");
    CXTPControl entry;

    // The command is a toggle: the first send minimises the ribbon and the second restores it,
    // both returning 1.
    EXPECT_EQ(1, SendEntryCommand(pRibbon, &entry, CXTPRibbonBar::kIdMinimizeRibbon));
    EXPECT_TRUE(pRibbon->IsMinimized());
    EXPECT_EQ(1, SendEntryCommand(pRibbon, &entry, CXTPRibbonBar::kIdMinimizeRibbon));
    EXPECT_FALSE(pRibbon->IsMinimized());

    // The customise command and commands outside the toolkit's range go on to the site.
    const struct
    {
        int nId;
        LRESULT lResult;
        size_t nForwarded;
    } cases[] = {{CXTPRibbonBar::kIdQuickAccessCustomize, 1, 1}, {40001, 1, 1}, {9700, 0, 0},
                 {CXTPRibbonBar::kIdQuickAccessShowBelow, 0, 0}};
    for (const auto& c : cases) {
        // The frame's list of codes grows through the whole test, so each row counts only what it
        // added itself.
        const size_t nBefore = scope.Frame()->m_notifyCodes.size();
        EXPECT_EQ(c.lResult, SendEntryCommand(pRibbon, &entry, c.nId)) << c.nId;
        EXPECT_EQ(c.nForwarded, scope.Frame()->m_notifyCodes.size() - nBefore) << c.nId;
    }

    // A right click the site handles opens no menu.
    CXTPControl* pListed = pRibbon->GetQuickAccessControls()->Add(CXTPControl::xtpControlButton, 50);
    // The button needs a laid-out rectangle before its centre can be clicked.
    pRibbon->CalcDockingLayout(600, kCommit);
    ASSERT_TRUE(pListed->IsVisible());
    // The site claims the click, so no menu loop should start and no closing timer is needed here.
    scope.Frame()->m_bHandleRightClick = TRUE;
    pRibbon->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pListed->GetRect().CenterPoint().x, pListed->GetRect().CenterPoint().y));
    EXPECT_EQ(1, scope.Frame()->m_nRightClicks);
    EXPECT_EQ(0, DAVGetMouseManager()->GetTrackedCount());
}

namespace {

// What the menu a right click opened held; a timer reads it and closes the menu.
std::vector<int> g_trackedIds;

// Runs from the message loop that the open menu pumps. It stops its own timer first so that it
// fires once, notes the ids, and ends the tracking so that the call which opened the menu can
// return.
void CALLBACK CloseTrackedMenu(HWND, UINT, UINT_PTR nIdEvent, DWORD)
{
    ::KillTimer(nullptr, nIdEvent);
    CXTPMouseManager* pMouseManager = DAVGetMouseManager();
    // Takes the last tracked bar, which is the menu just opened even when a group popup is tracked
    // beneath it.
    if (CXTPCommandBar* pBar = pMouseManager->GetTrackedAt(pMouseManager->GetTrackedCount() - 1)) {
        for (int i = 0; i < pBar->GetControlCount(); i++) {
            // Hidden entries are skipped, since menus keep entries that do not apply; the list
            // therefore holds what a user would see.
            if (pBar->GetControl(i)->IsVisible())
                g_trackedIds.push_back(pBar->GetControl(i)->GetID());
        }
    }
    pMouseManager->SendTrackLost();
}

} // namespace

// Clicks the same point twice, with the toolbar shown and then hidden, and compares what the
// opened menus held.
TEST_F(RibbonQuickAccessTest, ARightClickOnAControlOpensItsMenuOrTheToolbarListWhenTheToolbarIsHidden)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonGroup* pGroup = pRibbon->AddTab(L"Home")->AddGroup(L"Group", 40);
    CXTPControl* pButton = pGroup->Add(CXTPControl::xtpControlButton, 41);
    // A toolbar for the toolbar list to show.
    ASSERT_NE(nullptr, scope.Frame()->GetCommandBars()->Add(L"Standard", CXTPCommandBar::xtpBarTop));
    // Shows the frame without activating it, so the test run does not take the focus.
    scope.Frame()->ShowWindow(SW_SHOWNA);
    scope.Frame()->RecalcLayout();
    pRibbon->CalcDockingLayout(600, kCommit);
    ASSERT_TRUE(pButton->IsVisible());
    const CPoint point = pButton->GetRect().CenterPoint();

    for (const BOOL bQuickAccess : {TRUE, FALSE}) {
        SCOPED_TRACE(bQuickAccess);
        pRibbon->ShowQuickAccess(bQuickAccess);
        // The list is shared by the tests and by both passes, so old ids would otherwise count for
        // this click.
        g_trackedIds.clear();
        // Must be set before the click, because SendMessage stays inside the menu until the
        // callback closes it. With no window given, the system picks the timer id. The KillTimer
        // after the click covers the case that no menu opened and the callback never ran.
        const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 10, CloseTrackedMenu);
        pRibbon->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        ::KillTimer(nullptr, nTimer);
        EXPECT_EQ(0, DAVGetMouseManager()->GetTrackedCount());
        const BOOL bAdd =
            std::find(g_trackedIds.begin(), g_trackedIds.end(), CXTPRibbonBar::kIdQuickAccessAdd) != g_trackedIds.end();
        EXPECT_EQ(bQuickAccess, bAdd);
        if (bQuickAccess)
            continue;
        // Finding this id also proves that the list is not empty, so the loop below cannot pass
        // for lack of entries.
        EXPECT_NE(g_trackedIds.end(), std::find(g_trackedIds.begin(), g_trackedIds.end(), 59392));
        for (const int nId : g_trackedIds)
            EXPECT_FALSE(nId >= 9600 && nId <= 9620) << nId;
    }
}

// Opens both end buttons as real drop-downs and checks their contents, the routing of a command,
// and that no tracking is left behind.
TEST_F(RibbonQuickAccessTest, TheEndButtonsOpenFreshMenusWhoseCommandsReachTheRibbon)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->AddTab(L"Home");
    const std::vector<CXTPControl*> controls = AddQuickAccessButtons(pRibbon, 40, 700);
    scope.Frame()->ShowWindow(SW_SHOWNA);
    scope.Frame()->RecalcLayout();
    // Wide enough for all forty buttons, so it is the customise button that shows and can be
    // opened.
    pRibbon->CalcDockingLayout(2000, kCommit);

    CXTPControl* pCustomize = pRibbon->GetQuickAccessCustomizeButton();
    ASSERT_TRUE(pCustomize->IsVisible());
    ASSERT_TRUE(pCustomize->OnSetPopup(TRUE));
    CXTPCommandBar* pMenu = pCustomize->GetCommandBar();
    ASSERT_NE(nullptr, pMenu);
    // The label entry identifies this as the customise menu rather than an ordinary context menu.
    EXPECT_NE(nullptr, pMenu->GetControls()->FindControl(CXTPRibbonBar::kIdQuickAccessLabel));
    // Chosen from the drop-down, the ribbon's own command still reaches the ribbon.
    pMenu->GetControls()->FindControl(CXTPRibbonBar::kIdMinimizeRibbon)->OnExecute();
    EXPECT_TRUE(pRibbon->IsMinimized());
    EXPECT_EQ(0, DAVGetMouseManager()->GetTrackedCount());
    pRibbon->SetMinimized(FALSE);

    pRibbon->CalcDockingLayout(400, kCommit);
    CXTPControl* pMore = pRibbon->GetQuickAccessMoreButton();
    ASSERT_TRUE(pMore->IsVisible());
    ASSERT_TRUE(pMore->OnSetPopup(TRUE));
    CXTPCommandBar* pOverflow = pMore->GetCommandBar();
    ASSERT_NE(nullptr, pOverflow);
    EXPECT_EQ(CXTPRibbonBar::kQuickAccessCustomizeId, pOverflow->GetControl(pOverflow->GetControlCount() - 1)->GetID());
    // More than the customise entry alone, so the popup also holds controls that did not fit.
    EXPECT_LT(1, pOverflow->GetControlCount());
    // Nothing was chosen from this popup, so it is still open and has to be closed before the
    // scope ends.
    scope.Frame()->GetCommandBars()->ClosePopups();
    EXPECT_EQ(0, DAVGetMouseManager()->GetTrackedCount());
}

// Sends the menu key's message through the hook twice, first without tracking and then with a
// button selected by keyboard.
TEST_F(RibbonQuickAccessTest, TheMenuKeyWhileTrackingOpensTheSelectedControlsMenu)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonGroup* pGroup = pRibbon->AddTab(L"Home")->AddGroup(L"Group", 40);
    CXTPControl* pButton = pGroup->Add(CXTPControl::xtpControlButton, 41);
    scope.Frame()->ShowWindow(SW_SHOWNA);
    scope.Frame()->RecalcLayout();
    pRibbon->CalcDockingLayout(600, kCommit);
    ASSERT_TRUE(pButton->IsVisible());

    HWND hWnd = pRibbon->GetSafeHwnd();
    WPARAM wParam = reinterpret_cast<WPARAM>(hWnd);
    // A position of -1 is how Windows marks a WM_CONTEXTMENU that came from the keyboard, so the
    // selected control decides the menu, not the mouse position.
    LPARAM lParam = -1;
    LRESULT lResult = 0;
    // Not tracking: the ribbon leaves the key alone.
    g_trackedIds.clear();
    EXPECT_NE(1, pRibbon->OnHookMessage(hWnd, WM_CONTEXTMENU, wParam, lParam, lResult));
    EXPECT_TRUE(g_trackedIds.empty());

    ASSERT_TRUE(pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE));
    // The selection goes by the control's index in the bar, and the menu that opens is the one for
    // that control.
    pRibbon->SetSelected(pButton->GetIndex(), CXTPCommandBar::davSelectKeyboard);
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 10, CloseTrackedMenu);
    EXPECT_EQ(1, pRibbon->OnHookMessage(hWnd, WM_CONTEXTMENU, wParam, lParam, lResult));
    ::KillTimer(nullptr, nTimer);
    EXPECT_NE(g_trackedIds.end(), std::find(g_trackedIds.begin(), g_trackedIds.end(), CXTPRibbonBar::kIdQuickAccessAdd));
    // Tracking was switched on by hand above, so it is switched off here before the ribbon goes.
    pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingNone);
}

TEST_F(RibbonQuickAccessTest, ARightClickUnderAGroupCaptionInAGroupPopupOpensTheMenuOfThatGroup)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonTab* pTab = pRibbon->AddTab(L"Home");
    // Forty groups of six buttons are far too many for the frame, so the last ones shrink to
    // popups. Ids step by ten per group, which keeps them apart: the last group has buttons 490 to
    // 495.
    for (int g = 0; g < 40; g++) {
        CXTPRibbonGroup* pGroup = pTab->AddGroup(L"Group", 100 + g * 10);
        for (int i = 0; i < 6; i++)
            pGroup->Add(CXTPControl::xtpControlButton, 100 + g * 10 + i);
    }
    scope.Frame()->ShowWindow(SW_SHOWNA);
    scope.Frame()->RecalcLayout();
    PumpPending();
    CXTPRibbonGroup* pGroup = pTab->GetGroups()->GetAt(39);
    // The rest depends on this group being shown as a popup button; without the reduction there
    // would be no popup to click in.
    ASSERT_TRUE(pGroup->IsReduced());
    ASSERT_TRUE(pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingPopup, FALSE, FALSE));
    pRibbon->SetPopuped(pGroup->GetControlGroupPopup()->GetIndex());
    auto* pPopup = dynamic_cast<CXTPRibbonGroupPopupToolBar*>(pGroup->GetControlGroupPopup()->GetCommandBar());
    ASSERT_NE(nullptr, pPopup);

    // The popup shows its own group object, so the click point comes from that group's rectangle
    // and not from pGroup's place on the ribbon.
    const CRect rcCopy = pPopup->GetGroup()->GetRect();
    g_trackedIds.clear();
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 10, CloseTrackedMenu);
    // Two pixels above the bottom edge the point lies on the group caption and not on a button, so
    // the menu has to be the group's.
    pRibbon->OnPopupRButtonUp(pPopup, CPoint(rcCopy.CenterPoint().x, rcCopy.bottom - 2));
    ::KillTimer(nullptr, nTimer);
    EXPECT_NE(g_trackedIds.end(), std::find(g_trackedIds.begin(), g_trackedIds.end(), CXTPRibbonBar::kIdQuickAccessAdd));

    // The group popup is still open after its menu closed. Popups go first, then the tracking
    // mode, and pending messages are pumped while the ribbon still exists.
    scope.Frame()->GetCommandBars()->ClosePopups();
    pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingNone);
    PumpPending();
}
