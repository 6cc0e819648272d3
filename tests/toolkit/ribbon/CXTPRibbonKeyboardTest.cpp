/*
 * Checks how a ribbon is worked from the keyboard: the key tips it shows, the Alt keys it accepts,
 * and movement by arrows, wheel, Enter and F10. Most tests call the ribbon's handlers directly and
 * then read its tracking mode, its selection and the tips held by the command bars; one sends real
 * key strokes through the system. Tips come in two levels: level 1 covers tabs, quick access and
 * system parts, level 2 the controls in the selected tab's groups. Tests that need positions build
 * their controls first and then call Show, which lays out the frame. Tracking, tips and popups
 * outlast a single call, so TearDown ends them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "platform/classlib/CClientDC.h"
#include "toolkit/commandbars/CXTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

// A button that counts how often it ran.
class CountingButton : public CXTPControlButton
{
public:
    // The counter belongs to the test and is only pointed at, so it must live as long as the
    // button can still be executed.
    explicit CountingButton(int* pCount) : m_pCount(pCount) {}
    // Replaces the normal execution completely; the count is the one effect a test sees.
    void OnExecute() override { ++*m_pCount; }

private:
    int* m_pCount;
};

// A group popup button that opens the popup bar it is given.
class OpeningGroupPopup : public CXTPRibbonGroupControlPopup
{
public:
    explicit OpeningGroupPopup(CXTPRibbonGroup* pGroup) : CXTPRibbonGroupControlPopup(pGroup) {}
    // The qualified call goes straight to CXTPControlPopup and so passes over whatever
    // CXTPRibbonGroupControlPopup does at this point.
    BOOL OnSetPopup(BOOL bPopup) override { return CXTPControlPopup::OnSetPopup(bPopup); }
};

// A group whose popup button is exchanged for one that opens a bar prepared by the test.
class GroupWithOpeningPopup : public CXTPRibbonGroup
{
public:
    // The base constructor has already run and made its own popup button. The exchange takes place
    // while the group is still outside any tab, so nothing else has picked up the old button.
    GroupWithOpeningPopup()
    {
        // The group's hold on the old button is released before the pointer is overwritten, since
        // afterwards nothing here could reach it.
        m_pControlGroupPopup->InternalRelease();
        m_pControlGroupPopup = new OpeningGroupPopup(this);
    }
};

// Every test gets its own frame and ribbon. Tips are switched on for all of them, and the helpers
// look tips up by target, so tests do not depend on the order in which tips were made.
class RibbonKeyboardTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    void SetUp() override
    {
        ASSERT_NE(nullptr, m_scope.Ribbon());
        // Without this option the tests would depend on the default setting for tips.
        Bars()->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    }
    // Tips go first, then tracking, then open popups, and the messages these steps leave behind
    // are handled while the frame still exists; m_scope is destroyed only after this.
    void TearDown() override
    {
        Bars()->HideKeyboardTips();
        Ribbon()->SetTrackingMode(CXTPCommandBar::davTrackingNone);
        Bars()->ClosePopups();
        PumpPending();
    }

    CXTPRibbonBar* Ribbon() const { return m_scope.Ribbon(); }
    CXTPCommandBars* Bars() const { return m_scope.Frame()->GetCommandBars(); }

    // Shows the frame without activating it, lays it out at once and works off the waiting
    // messages, so that rectangles are valid on return. Controls added later are not covered by
    // this layout.
    void Show()
    {
        m_scope.Frame()->ShowWindow(SW_SHOWNA);
        m_scope.Frame()->RecalcLayout();
        PumpPending();
    }

    // The caption is set at once; the control's number follows from its place among the quick
    // access controls, not from its id.
    CXTPControl* AddQuickAccess(int nId, LPCTSTR lpszCaption)
    {
        CXTPControl* pControl = Ribbon()->GetQuickAccessControls()->Add(CXTPControl::xtpControlButton, nId);
        pControl->SetCaption(lpszCaption);
        return pControl;
    }

    // The texts of the shown tips whose target is the given object, or of all tips.
    std::vector<std::string> TipTexts(CCmdTarget* pTarget = nullptr) const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < Bars()->GetKeyboardTipCount(); i++) {
            const CXTPCommandBarKeyboardTip* pTip = Bars()->GetKeyboardTip(i);
            // A null target switches the filter off, so the same loop serves "all tips" and "tips
            // of one object". No match gives an empty list, which tests use to show that a tip is
            // absent.
            if (pTarget != nullptr && pTip->m_pTarget != pTarget)
                continue;
            const CString& s = pTip->m_strTip;
            // Each character is narrowed by itself, which is enough for the plain letters and
            // digits used as tips here.
            texts.emplace_back(std::string(s.GetString(), s.GetString() + s.GetLength()));
        }
        return texts;
    }

    // Returns the first tip with this target, or null. The pointer comes from the command bars'
    // list, so it is looked up again after tips were hidden or shown anew.
    CXTPCommandBarKeyboardTip* TipOf(CCmdTarget* pTarget) const
    {
        for (int i = 0; i < Bars()->GetKeyboardTipCount(); i++) {
            if (Bars()->GetKeyboardTip(i)->m_pTarget == pTarget)
                return Bars()->GetKeyboardTip(i);
        }
        return nullptr;
    }

    RibbonScope m_scope;
};

// Sends one half of a key stroke. A full stroke takes two calls, down then up, and leaving out the
// second would leave the key pressed for the whole system.
void SendKey(WORD wKey, BOOL bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    // Only the virtual key is filled in; the zeroed structure leaves the scan code and time at 0.
    input.ki.wVk = wKey;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(INPUT));
}

} // namespace

// Checks the numbering twice: the text for single numbers, then the tips of twenty real controls
// with a hidden one among them.
TEST_F(RibbonKeyboardTest, QuickAccessTipsAreNumberedOneToNineThenZeroOneToZeroNine)
{
    // The samples sit at the edges of the ranges. 9 is the last single digit, 10 turns into "01"
    // and 18 into "09"; 0 and everything from 19 on have no text.
    const struct
    {
        int nNumber;
        LPCTSTR lpszText;
    } cases[] = {{0, L""}, {1, L"1"}, {9, L"9"}, {10, L"01"}, {18, L"09"}, {19, L""}, {20, L""}};
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.lpszText), CXTPRibbonBar::GetQuickAccessTipText(c.nNumber)) << c.nNumber;

    Ribbon()->AddTab(L"&Home")->AddGroup(L"Clipboard", 500);
    std::vector<CXTPControl*> controls;
    CXTPControl* pHidden = nullptr;
    // The hidden control goes in after three visible ones. The next visible control must still get
    // "4", which shows that numbers count shown controls and not positions.
    for (int i = 0; i < 20; i++) {
        // A hidden control gets no number.
        if (i == 3) {
            pHidden = AddQuickAccess(300, L"Hidden");
            pHidden->SetHideFlags(CXTPControl::xtpHideGeneric);
        }
        // Short captions, so that twenty fit in the caption whatever the theme's font.
        controls.push_back(AddQuickAccess(100 + i, L"Cmd"));
    }
    // A wide frame: all twenty fit.
    m_scope.Frame()->SetWindowPos(nullptr, 0, 0, 1400, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    Show();

    // Level 1, the level at which the quick access controls have their tips.
    Bars()->ShowKeyboardTips(Ribbon(), 1);
    std::vector<std::string> quick;
    for (CXTPControl* pControl : controls) {
        const std::vector<std::string> texts = TipTexts(pControl);
        // A missing tip is written as "-", so the whole row can be compared at once and a gap
        // shows at its place.
        quick.push_back(texts.empty() ? "-" : texts[0]);
    }
    const std::vector<std::string> expected = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "01",
                                               "02", "03", "04", "05", "06", "07", "08", "09", "-", "-"};
    // The last two of the twenty are the nineteenth and twentieth, for which no number is left.
    EXPECT_EQ(expected, quick);
    EXPECT_TRUE(TipTexts(pHidden).empty());
    EXPECT_EQ(std::vector<std::string>{"H"}, TipTexts(Ribbon()->GetTab(0)));
}

// The system button's tip takes its letters from the text set for it and sits in the middle of the
// button.
TEST_F(RibbonKeyboardTest, TheSystemButtonGetsACentredTipWithItsOwnLetters)
{
    Ribbon()->AddTab(L"&Home");
    CXTPControl* pSystem = Ribbon()->GetControls()->Add(CXTPControl::xtpControlButton, 720);
    pSystem->SetCaption(L"&Application");
    // Overrides the caption, whose marked letter would have given "A".
    pSystem->SetKeyboardTip(L"F");
    Ribbon()->SetSystemButton(pSystem);
    Show();
    // Set after Show, because the layout places the button itself and would replace this
    // rectangle.
    pSystem->SetRect(CRect(2, 2, 42, 30));

    Bars()->ShowKeyboardTips(Ribbon(), 1);
    EXPECT_EQ(std::vector<std::string>{"F"}, TipTexts(pSystem));
    ASSERT_NE(nullptr, TipOf(pSystem));
    // The centre of the rectangle: (2 + 42) / 2 = 22 and (2 + 30) / 2 = 16.
    EXPECT_EQ(CPoint(22, 16), TipOf(pSystem)->m_pt);
    // Both centre flags together put the middle of the tip, and not its corner, on that point.
    EXPECT_EQ(CXTPCommandBarKeyboardTip::davTipAlignCenterX | CXTPCommandBarKeyboardTip::davTipAlignCenterY,
              TipOf(pSystem)->m_nAlign);
    Ribbon()->SetSystemButton(nullptr);
}

// The answer to a bare Alt depends on whether the ribbon has tabs. Without tabs it declines and
// the free controls get the tips; with a tab it starts keyboard tracking and the tips move to the
// tabs.
TEST_F(RibbonKeyboardTest, AltWithoutTabsIsLeftToTheMenuBarAndTipsGoToTheFreeControls)
{
    CXTPControl* pFree = Ribbon()->GetControls()->Add(CXTPControl::xtpControlButton, 700);
    pFree->SetCaption(L"&Options");
    CXTPControl* pNoTip = Ribbon()->GetControls()->Add(CXTPControl::xtpControlButton, 701);
    pNoTip->SetCaption(L"Quiet");
    // The flag is added to the existing ones so that no other option is lost.
    pNoTip->SetFlags(pNoTip->GetFlags() | CXTPRibbonBar::davOptionNoKeyboardTip);
    Show();

    // FALSE tells the caller that the key was not used, and tracking must not have begun either.
    EXPECT_FALSE(Ribbon()->HandleKeyMenu(VK_MENU));
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, Ribbon()->GetTrackingMode());
    Bars()->ShowKeyboardTips(Ribbon(), 1);
    // The list holds all the tips there are, so it also shows that the second control got none.
    EXPECT_EQ(std::vector<std::string>{"O"}, TipTexts());

    Ribbon()->AddTab(L"Home");
    // The earlier tips are cleared, so those found below come from the Alt key.
    Bars()->HideKeyboardTips();
    EXPECT_TRUE(Ribbon()->HandleKeyMenu(VK_MENU));
    EXPECT_EQ(CXTPCommandBar::davTrackingKeyboard, Ribbon()->GetTrackingMode());
    // Selection starts on the tab row, which also gets the focus.
    EXPECT_EQ(static_cast<CXTPControl*>(Ribbon()->GetControlTab()), Ribbon()->GetSelected());
    EXPECT_TRUE(Ribbon()->GetControlTab()->IsFocused());
    EXPECT_EQ(1, Bars()->GetKeyboardTipsLevel(Ribbon()));
    // With tabs only they and the system parts get tips.
    EXPECT_EQ(std::vector<std::string>{"H"}, TipTexts());

    // Minimised: Alt selects the first control.
    Ribbon()->SetTrackingMode(CXTPCommandBar::davTrackingNone);
    // The groups are no longer shown in this state, and Alt starts somewhere else. Tracking was
    // ended first, so the mode checked below is newly set.
    Ribbon()->SetMinimized(TRUE);
    EXPECT_TRUE(Ribbon()->HandleKeyMenu(VK_MENU));
    EXPECT_EQ(CXTPCommandBar::davTrackingKeyboard, Ribbon()->GetTrackingMode());
    // Searching forward from -1 finds the first control that can be selected, whatever its index
    // is.
    EXPECT_EQ(Ribbon()->GetControls()->GetNextIndex(-1, 1), Ribbon()->GetSelectedIndex());
}

// Alt with a letter selects a tab only if that letter is marked in the caption. This is stricter
// than the key tips, which also give an unmarked caption its first letter.
TEST_F(RibbonKeyboardTest, ATabIsReachedByItsAmpersandLetterAndNeverWithoutOne)
{
    // Four tabs with indexes 0 to 3. The mark in the third stands before the "l", so its first
    // letter "F" must not work.
    for (LPCTSTR lpszCaption : {L"&Home", L"View", L"Fi&le", L"&Zoom"})
        Ribbon()
            ->AddTab(lpszCaption)
            ->AddGroup(L"Group", -1)
            ->Add(CXTPControl::xtpControlButton, 900)
            ->SetCaption(L"Run");
    CXTPRibbonTab* pHidden = Ribbon()->GetTab(3);
    Show();
    // Hidden after the layout; its marked "Z" must no longer be accepted.
    pHidden->SetVisible(FALSE);
    // The rows depend on each other, because the selection carries over. "V" leaves tab 0, "L"
    // moves to 2, "H" goes back to 0, and the two refused keys after that must leave it there.
    const struct
    {
        UINT nKey;
        BOOL bHandled;
        int nSelected;
    } cases[] = {{'V', FALSE, 0}, {'L', TRUE, 2}, {'H', TRUE, 0}, {'F', FALSE, 0}, {'Z', FALSE, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.bHandled, Ribbon()->HandleKeyMenu(c.nKey)) << static_cast<char>(c.nKey);
        ASSERT_NE(nullptr, Ribbon()->GetSelectedTab());
        EXPECT_EQ(c.nSelected, Ribbon()->GetSelectedTab()->GetIndex()) << static_cast<char>(c.nKey);
        if (c.bHandled) {
            EXPECT_EQ(CXTPCommandBar::davTrackingKeyboard, Ribbon()->GetTrackingMode());
            // Choosing a tab this way goes straight to the tips of its groups and passes over
            // level 1.
            EXPECT_EQ(2, Bars()->GetKeyboardTipsLevel(Ribbon()));
        }
    }
}

// Alt with a digit runs a quick access control directly. A disabled control and a number without a
// control are both refused and run nothing.
TEST_F(RibbonKeyboardTest, AltAndADigitRunTheQuickAccessControlOfThatNumber)
{
    Ribbon()->AddTab(L"Home");
    int nRuns = 0;
    // All three buttons share one counter, so a run of the wrong one would be counted as well; the
    // selection check tells which one it was.
    Ribbon()->GetQuickAccessControls()->Add(new CountingButton(&nRuns), 100);
    CXTPControl* pSecond = Ribbon()->GetQuickAccessControls()->Add(new CountingButton(&nRuns), 101);
    CXTPControl* pThird = Ribbon()->GetQuickAccessControls()->Add(new CountingButton(&nRuns), 102);
    // The third control keeps its number, so "3" hits a control that exists but may not run.
    pThird->SetEnabled(FALSE);
    Show();

    EXPECT_TRUE(Ribbon()->HandleKeyMenu('2'));
    EXPECT_EQ(1, nRuns);
    EXPECT_EQ(pSecond, Ribbon()->GetSelected());
    // Ends the tracking that the first key may have started, so the next keys meet the same state
    // as the first one did.
    Ribbon()->SetTrackingMode(CXTPCommandBar::davTrackingNone);
    EXPECT_FALSE(Ribbon()->HandleKeyMenu('3'));
    EXPECT_FALSE(Ribbon()->HandleKeyMenu('4'));
    // Still one run: neither of the refused keys executed anything.
    EXPECT_EQ(1, nRuns);
}

// The full path through the system: Alt pressed and released brings up level 1, then a tab's
// letter brings up level 2. Key strokes arrive as messages, so the test has to pump until the
// level changes.
TEST_F(RibbonKeyboardTest, AltPressedAndReleasedShowsTheTipsAndATabsTipShowsItsGroupsTips)
{
    Ribbon()
        ->AddTab(L"&Home")
        ->AddGroup(L"Clipboard", 500)
        ->Add(CXTPControl::xtpControlButton, 501)
        ->SetCaption(L"Paste");
    CXTPRibbonGroup* pGroup = Ribbon()->AddTab(L"View")->AddGroup(L"Zoom", 600);
    CXTPControl* pWide = pGroup->Add(CXTPControl::xtpControlButton, 601);
    pWide->SetCaption(L"Wide");
    AddQuickAccess(100, L"Save");
    Show();
    ::SetForegroundWindow(m_scope.Frame()->GetSafeHwnd());
    // The frame has just been asked to come to the foreground. SendInput reaches whichever window
    // has the keyboard, so this must be settled before the first key.
    PumpPending(true);

    SendKey(VK_MENU, FALSE);
    SendKey(VK_MENU, TRUE);
    // The level changes only while messages are handled; the wait ends as soon as it does and
    // fails if the limit runs out first.
    ASSERT_TRUE(PumpUntil([&] { return Bars()->GetKeyboardTipsLevel(Ribbon()) == 1; }, 30000, true));
    EXPECT_EQ(CXTPCommandBar::davTrackingKeyboard, Ribbon()->GetTrackingMode());
    // The list is compared in order: quick access first, then the tabs from left to right. "V"
    // comes from a caption without a marked letter.
    EXPECT_EQ((std::vector<std::string>{"1", "H", "V"}), TipTexts());
    ASSERT_NE(nullptr, TipOf(Ribbon()->GetTab(1)));
    // A visible tip has a window of its own, unlike the hidden ones in the reduced-group test.
    EXPECT_NE(nullptr, TipOf(Ribbon()->GetTab(1))->GetSafeHwnd());

    // A plain letter without Alt, now taken by the tips and not by the Alt handling.
    SendKey('V', FALSE);
    SendKey('V', TRUE);
    ASSERT_TRUE(PumpUntil([&] { return Bars()->GetKeyboardTipsLevel(Ribbon()) == 2; }, 30000, true));
    EXPECT_EQ(1, Ribbon()->GetSelectedTab()->GetIndex());
    // Picking a tab by its tip leaves the selection on the tab row; it does not jump into the
    // group.
    EXPECT_EQ(static_cast<CXTPControl*>(Ribbon()->GetControlTab()), Ribbon()->GetSelected());
    EXPECT_EQ(std::vector<std::string>{"W"}, TipTexts(pWide));
    // The popup button also gets a tip at this level, taken from the group's caption "Zoom".
    EXPECT_EQ(std::vector<std::string>{"Z"}, TipTexts(pGroup->GetControlGroupPopup()));
    ASSERT_NE(nullptr, TipOf(pWide));
    EXPECT_TRUE(TipOf(pWide)->m_bVisible);
    // The group is wide enough to show its controls, so the popup button is not on screen. Its tip
    // exists but stays hidden.
    EXPECT_FALSE(TipOf(pGroup->GetControlGroupPopup())->m_bVisible);
}

// A reduced group hides its controls but keeps tips for them. Using such a tip must open the
// group's popup and run the matching entry there, which the test tells apart by two counters.
TEST_F(RibbonKeyboardTest, TheHiddenTipOfAControlInAReducedGroupRunsItInTheGroupPopup)
{
    CXTPRibbonTab* pTab = Ribbon()->AddTab(L"Home");
    // The special group is created here and inserted, because AddGroup would make a plain one.
    auto* pNewGroup = new GroupWithOpeningPopup;
    pNewGroup->SetCaption(L"Edit");
    CXTPRibbonGroup* pGroup = pTab->GetGroups()->InsertAt(0, pNewGroup);
    pGroup->Add(CXTPControl::xtpControlButton, 801)->SetCaption(L"Cut");
    pGroup->Add(CXTPControl::xtpControlButton, 802)->SetCaption(L"Copy");
    int nCopyRuns = 0;
    int nCutRuns = 0;
    // This bar stands for the opened group and holds its own buttons with the same ids, 801 and
    // 802, as the controls in the group.
    CXTPPopupBar* pPopupBar = CXTPPopupBar::CreatePopupToolBar(Bars());
    pPopupBar->GetControls()->Add(new CountingButton(&nCutRuns), 801)->SetCaption(L"Cut");
    pPopupBar->GetControls()->Add(new CountingButton(&nCopyRuns), 802)->SetCaption(L"Copy");
    // First up to the common control class, then down to the popup class, whose SetCommandBar is
    // needed here.
    auto* pPopupButton = static_cast<CXTPControlPopup*>(static_cast<CXTPControl*>(pGroup->GetControlGroupPopup()));
    pPopupButton->SetCommandBar(pPopupBar);
    Show();
    // Too little room: the group shows only its popup button.
    CClientDC dc(Ribbon());
    // Laid out again by hand after Show, since the frame's own layout has room enough for the
    // group.
    pTab->GetGroups()->CalcLayout(&dc, 10, Ribbon()->GetGroupsRect());
    ASSERT_TRUE(pGroup->IsReduced());
    // The whole flag value is compared, so lack of room must be the one reason why the control is
    // hidden.
    ASSERT_EQ(static_cast<DWORD>(CXTPRibbonBar::davHideNoRoom), pGroup->GetAt(1)->GetHideFlags());

    Bars()->ShowKeyboardTips(Ribbon(), 2);
    // Control 1 is "Copy", the second one. Choosing it and not the first shows that the entry is
    // looked up and not simply the first one taken.
    CXTPCommandBarKeyboardTip* pTip = TipOf(pGroup->GetAt(1));
    ASSERT_NE(nullptr, pTip);
    EXPECT_FALSE(pTip->m_bVisible);
    // A hidden tip gets no window, but stays in the list so that its letters can still be matched.
    EXPECT_EQ(nullptr, pTip->GetSafeHwnd());
    ASSERT_NE(nullptr, TipOf(pPopupButton));
    EXPECT_TRUE(TipOf(pPopupButton)->m_bVisible);

    // Called directly in place of typed keys, as the hidden tip offers nothing to click.
    Ribbon()->OnKeyboardTip(pTip);
    // The group's own "Copy" is an ordinary button without a counter, so this run can only come
    // from the entry in the popup bar.
    EXPECT_EQ(1, nCopyRuns);
    EXPECT_EQ(0, nCutRuns);
}

// Arrow keys go by where controls stand on screen and not by their index. Left and right wrap
// round within a row, while down from the lowest row stays where it is.
TEST_F(RibbonKeyboardTest, ArrowsMoveByPlaceRightWrapsInItsRowAndDownAtTheBottomStays)
{
    CXTPRibbonGroup* pGroup = Ribbon()->AddTab(L"Home")->AddGroup(L"Edit", 500);
    for (int i = 0; i < 4; i++)
        pGroup->Add(CXTPControl::xtpControlButton, 501 + i)->SetCaption(L"B");
    Show();
    // Two rows below the tab row: A B C, then D under A.
    const CRect rcGroups = Ribbon()->GetGroupsRect();
    // Placed relative to the groups area, so that the tab row stays above all four controls.
    const int y = rcGroups.top + 10;
    // D starts 2 pixels below A and in the same column. By index it comes after C, which is how
    // the test separates order from place.
    const CRect rects[] = {{10, y, 30, y + 20}, {40, y, 60, y + 20}, {70, y, 90, y + 20}, {10, y + 22, 30, y + 42}};
    for (int i = 0; i < 4; i++)
        pGroup->GetAt(i)->SetRect(rects[i]);
    // Arrow keys are meant for keyboard tracking, so it is started before the moves.
    Ribbon()->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);

    // From C, right goes to A although D has the next index. From D, right finds no neighbour in
    // its row and stays. A kind of -1 means that the selection did not move and its kind is not
    // checked.
    const struct
    {
        int nFrom;
        int nCode;
        int nTo;
        int nKind;
    } cases[] = {
        {2, CXTPCommandBar::davNavNextHorz, 0, CXTPCommandBar::davSelectForward},
        {0, CXTPCommandBar::davNavNextHorz, 1, CXTPCommandBar::davSelectForward},
        {0, CXTPCommandBar::davNavPrevHorz, 2, CXTPCommandBar::davSelectBackward},
        {1, CXTPCommandBar::davNavPrevHorz, 0, CXTPCommandBar::davSelectBackward},
        {0, CXTPCommandBar::davNavForward, 3, CXTPCommandBar::davSelectForward},
        {3, CXTPCommandBar::davNavForward, 3, -1},
        {3, CXTPCommandBar::davNavNextHorz, 3, -1},
        {3, CXTPCommandBar::davNavBack, 0, CXTPCommandBar::davSelectBackward},
    };
    for (const auto& c : cases) {
        // Every row sets its own starting point. The index is that of the ribbon's whole
        // collection, not the position in the group.
        Ribbon()->SetSelected(pGroup->GetAt(c.nFrom)->GetIndex(), CXTPCommandBar::davSelectKeyboard);
        // The key counts as handled even if the selection stays put, so it is not passed on to
        // something else.
        EXPECT_TRUE(Ribbon()->ProcessNavigationKey(c.nCode)) << c.nFrom << " " << c.nCode;
        EXPECT_EQ(pGroup->GetAt(c.nTo), Ribbon()->GetSelected()) << c.nFrom << " " << c.nCode;
        if (c.nKind != -1) {
            EXPECT_EQ(c.nKind, Ribbon()->GetSelectionKind()) << c.nFrom << " " << c.nCode;
        }
    }
    // Nothing selected: the spatial move does not apply.
    Ribbon()->SetSelected(-1);
    EXPECT_FALSE(Ribbon()->NavigateSpatially(CXTPCommandBar::davNavNextHorz));
}

// Moves one control through typical places and looks, and checks where its tip lands. Rows give
// the height, the kind of control gives the horizontal point, and a control outside the groups
// area gets a hidden tip.
TEST_F(RibbonKeyboardTest, AGroupControlsTipIsPlacedByWhereItSitsInItsGroup)
{
    CXTPRibbonGroup* pGroup = Ribbon()->AddTab(L"Home")->AddGroup(L"Edit", 500);
    CXTPControl* pControl = pGroup->Add(CXTPControl::xtpControlButton, 501);
    pControl->SetCaption(L"Run");
    Show();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect G = pGroup->GetRect();
    const CRect A = Ribbon()->GetGroupsRect();
    const int h = G.top;
    // The lower edge of the area for controls, a scaled 2 pixels below the caption's top. Together
    // with h it bounds the band in which rows are told apart.
    const int C = pGroup->GetCaptionRect().top + pDpi->ScaleY(2);
    const int nBand = C - h;
    // Three rows of 10-pixel controls must fit without touching, otherwise top, middle and bottom
    // could not be distinguished.
    ASSERT_GT(nBand, 30);
    const int x = G.left + 4;
    const int nCentreY = 1 | 4;

    // The loop turns these into a control type and a button style; several kinds differ in just
    // one of the two.
    enum { kSmall, kLarge, kGallery, kCheck, kCombo };
    // Small controls in the upper, middle and lower part of the band are tipped at its top, middle
    // and bottom line, not at their own edges. With h = 60 and C = 126 the middle control spans 88
    // to 98 and its tip goes to 186 / 2 - 1 = 92. In the last row the point is A.right - 10 + 11
    // at 100% scale, one pixel outside the groups.
    const struct
    {
        const char* pszName;
        int nKind;
        CRect rc;
        CPoint pt;
        int nAlign;
        BOOL bVisible;
    } cases[] = {
        {"top row", kSmall, {x, h + 2, x + 40, h + 12}, {x + pDpi->ScaleX(11), h + pDpi->ScaleY(2)}, 4, TRUE},
        {"middle row",
         kSmall,
         {x, h + nBand / 2 - 5, x + 40, h + nBand / 2 + 5},
         {x + pDpi->ScaleX(11), (C + h) / 2 - 1},
         4,
         TRUE},
        {"bottom row", kSmall, {x, C - 12, x + 40, C - 2}, {x + pDpi->ScaleX(11), C - pDpi->ScaleY(2)}, 4, TRUE},
        {"large", kLarge, {x, h + 1, x + 40, C - 1}, {x + 20, C - pDpi->ScaleY(2)}, nCentreY, TRUE},
        {"gallery", kGallery, {x, h + 1, x + 60, C - 1}, {x + 60, C - pDpi->ScaleY(2)}, nCentreY, TRUE},
        {"check box", kCheck, {x, h + 2, x + 40, h + 12}, {x + pDpi->ScaleX(6), h + pDpi->ScaleY(2)}, 4, TRUE},
        {"combo box", kCombo, {x, h + 2, x + 40, h + 12}, {x + 20, h + pDpi->ScaleY(2)}, nCentreY, TRUE},
        {"in the caption", kSmall, {x, C, x + 14, G.bottom - 1}, {x + 7, A.bottom - pDpi->ScaleY(6)}, 1, TRUE},
        {"beyond the groups",
         kSmall,
         {A.right - 10, h + 2, A.right + 30, h + 12},
         {A.right - 10 + pDpi->ScaleX(11), h + pDpi->ScaleY(2)},
         4,
         FALSE},
    };
    for (const auto& c : cases) {
        // One control object plays all the roles, so its type has to be set again for every row.
        pControl->SetType(c.nKind == kGallery ? CXTPControl::xtpControlGallery
                          : c.nKind == kCheck ? CXTPControl::xtpControlCheckBox
                          : c.nKind == kCombo ? CXTPControl::xtpControlComboBox
                                              : CXTPControl::xtpControlButton);
        pControl->SetCustomStyle(c.nKind == kLarge   ? CXTPControl::xtpButtonIconAndCaptionBelow
                                 : c.nKind == kCombo ? CXTPControl::xtpButtonAutomatic
                                                     : CXTPControl::xtpButtonCaption);
        // The rectangle is set directly and no layout runs afterwards, so the tip is worked out
        // from exactly these numbers.
        pControl->SetRect(c.rc);
        // Removes the tip of the row before, so that index 0 below is the new one.
        Bars()->HideKeyboardTips();
        Ribbon()->CreateControlKeyboardTip(pControl, nullptr, TRUE);
        ASSERT_EQ(1, Bars()->GetKeyboardTipCount()) << c.pszName;
        const CXTPCommandBarKeyboardTip* pTip = Bars()->GetKeyboardTip(0);
        EXPECT_EQ(c.pt, pTip->m_pt) << c.pszName;
        EXPECT_EQ(c.nAlign, pTip->m_nAlign) << c.pszName;
        EXPECT_EQ(c.bVisible, pTip->m_bVisible) << c.pszName;
    }
    // The last part tests captions and options, so the control goes back to being a plain button.
    pControl->SetType(CXTPControl::xtpControlButton);

    // A hidden group hides the tip; no tip without a caption or with the no-tip option.
    Bars()->HideKeyboardTips();
    // The last argument says whether the group is visible. With FALSE the tip is still created,
    // only hidden, which keeps it available for a reduced group.
    Ribbon()->CreateControlKeyboardTip(pControl, nullptr, FALSE);
    ASSERT_EQ(1, Bars()->GetKeyboardTipCount());
    EXPECT_FALSE(Bars()->GetKeyboardTip(0)->m_bVisible);
    Bars()->HideKeyboardTips();
    pControl->SetFlags(pControl->GetFlags() | CXTPRibbonBar::davOptionNoKeyboardTip);
    // Three calls follow that must each add nothing: the option is set, the control is null, the
    // caption is empty. One count at the end covers them all.
    Ribbon()->CreateControlKeyboardTip(pControl, nullptr, TRUE);
    Ribbon()->CreateControlKeyboardTip(nullptr, nullptr, TRUE);
    // The option is taken off again, so that in the last call the empty caption alone is the
    // reason for having no tip.
    pControl->SetFlags(pControl->GetFlags() & ~static_cast<DWORD>(CXTPRibbonBar::davOptionNoKeyboardTip));
    pControl->SetCaption(L"");
    Ribbon()->CreateControlKeyboardTip(pControl, nullptr, TRUE);
    EXPECT_EQ(0, Bars()->GetKeyboardTipCount());
}

// Covers what the ribbon does with messages while it tracks the keyboard: the wheel changes tabs
// unless tips are shown, Enter runs the selected control, and F10 ends tracking.
TEST_F(RibbonKeyboardTest, WhileTrackingTheWheelMovesTheTabsEnterRunsAndF10Ends)
{
    Ribbon()->AddTab(L"Home")->AddGroup(L"Edit", 500)->Add(CXTPControl::xtpControlButton, 501)->SetCaption(L"Run");
    Ribbon()->AddTab(L"View");
    int nRuns = 0;
    Show();
    // Puts the ribbon into tracking mode, on which the rest of the test depends.
    ASSERT_TRUE(Ribbon()->HandleKeyMenu(VK_MENU));
    // Alt also brought up tips, and these would block the wheel in the first row.
    Bars()->HideKeyboardTips();
    HWND hWnd = Ribbon()->GetSafeHwnd();
    LRESULT lResult = 0;

    // The rows build on one another. Turning down goes from tab 0 to 1, turning down again stops
    // at the last tab, turning up with tips shown changes nothing, and turning up without them
    // returns to 0.
    const struct
    {
        short nDelta;
        BOOL bTips;
        int nSelected;
    } cases[] = {{-120, FALSE, 1}, {-120, FALSE, 1}, {120, TRUE, 1}, {120, FALSE, 0}};
    for (const auto& c : cases) {
        if (c.bTips)
            Bars()->ShowKeyboardTips(Ribbon(), 1);
        // The wheel's turn travels in the high word. The cast keeps the bits of a negative value,
        // so -120 becomes 0xFF88 and is read back as -120.
        WPARAM wParam = MAKEWPARAM(0, static_cast<WORD>(c.nDelta));
        LPARAM lParam = 0;
        Ribbon()->OnHookMessage(hWnd, WM_MOUSEWHEEL, wParam, lParam, lResult);
        EXPECT_EQ(c.nSelected, Ribbon()->GetSelectedTab()->GetIndex()) << c.nDelta << " " << c.bTips;
        // Clears the tips a row may have shown, so that the next one starts without them.
        Bars()->HideKeyboardTips();
    }

    // Enter on a button gives it a keyboard click, which runs it.
    auto* pCounting = new CountingButton(&nRuns);
    // Added directly to the ribbon and not to a group, which is enough for it to be selected and
    // run.
    Ribbon()->GetControls()->Add(pCounting, 777);
    pCounting->SetCaption(L"Count");
    Ribbon()->SetSelected(pCounting->GetIndex(), CXTPCommandBar::davSelectKeyboard);
    // Enter acts on the current selection, so the test must stop if the button was not accepted as
    // selected.
    ASSERT_EQ(static_cast<CXTPControl*>(pCounting), Ribbon()->GetSelected());
    EXPECT_TRUE(Ribbon()->NavigateSpatially(CXTPCommandBar::davNavExecute));
    EXPECT_EQ(1, nRuns);

    WPARAM wKey = VK_F10;
    LPARAM lKey = 0;
    // The return value 1 marks the key as used up by the ribbon; the mode below confirms that
    // tracking has ended.
    EXPECT_EQ(1, Ribbon()->OnHookMessage(hWnd, WM_KEYDOWN, wKey, lKey, lResult));
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, Ribbon()->GetTrackingMode());
}
