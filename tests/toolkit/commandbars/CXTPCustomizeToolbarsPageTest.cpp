/*
 * Drives the toolbar list page of the customize sheet with window messages and checks its list,
 * its buttons and the command bars behind them. The fixture first builds six bars with different
 * flags, then shows the sheet, so the page opens on a known set. Tests pick a row, click a button
 * and, where a dialog or prompt comes up, answer it from the helper or recorder set up beforehand.
 * Results are then read from both sides, the check list and the frame's bars, so that the two
 * cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include "tests/support/ModalStep.h"
#include "tests/toolkit/commandbars/CustomizeTestSupport.h"
#include "toolkit/commandbars/CXTPCustomizeToolbarsPage.h"
#include "toolkit/commandbars/CXTPNewToolbarDlg.h"

namespace {

// The listed titles with their checks ("+" checked, "-" not).
std::vector<CString> ListedBars(CXTPCustomizeToolbarsPage* pPage)
{
    std::vector<CString> titles;
    for (int i = 0; i < pPage->m_checkList.GetCount(); i++) {
        CString strTitle;
        pPage->m_checkList.GetText(i, strTitle);
        titles.push_back((pPage->m_checkList.GetCheck(i) ? L"+" : L"-") + strTitle);
    }
    return titles;
}

// SetCurSel sends no notification in Win32, so LBN_SELCHANGE is sent by hand to let the page react
// as it would to a user's choice. An nItem of -1 clears the selection.
void Select(CXTPCustomizeToolbarsPage* pPage, int nItem)
{
    pPage->m_checkList.SetCurSel(nItem);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(100, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(pPage->m_checkList.GetSafeHwnd()));
}

void Click(CXTPCustomizeToolbarsPage* pPage, int nButton)
{
    // SendMessage returns only when the page's handler is done. A button that opens a modal dialog
    // therefore blocks here until that dialog closes.
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(pPage->GetDlgItem(nButton)->GetSafeHwnd()));
}

BOOL IsEnabled(CXTPCustomizeToolbarsPage* pPage, int nButton)
{
    return pPage->GetDlgItem(nButton)->IsWindowEnabled();
}

// Clicks pButton and answers the new-toolbar dialog with a name (OK) or
// nothing (Cancel).
void RunNameDialog(CXTPCustomizeToolbarsPage* pPage, int nButton, LPCTSTR lpszName)
{
    // The click blocks while the dialog is up, so the answer has to be a separate step that runs
    // during the click, not after it.
    RunWithModalStep([&] { Click(pPage, nButton); },
                     [&] {
                         // #32770 is the system's window class for dialogs. Trying both titles
                         // lets one helper serve the New button (101) and the Rename button (102).
                         HWND hDlg = ::FindWindowW(L"#32770", L"New Toolbar");
                         if (hDlg == nullptr)
                             hDlg = ::FindWindowW(L"#32770", L"Rename Toolbar");
                         // A fatal assertion leaves only this lambda; the calling test still runs
                         // on to its own checks.
                         ASSERT_NE(nullptr, hDlg);
                         // With a null name the edit field is left alone and IDCANCEL is sent, so
                         // Cancel is tested without typed text.
                         if (lpszName != nullptr)
                             ::SetDlgItemTextW(hDlg, 100, lpszName);
                         ::SendMessageW(hDlg, WM_COMMAND, lpszName != nullptr ? IDOK : IDCANCEL, 0);
                     });
}

class ToolbarsPageTest : public testing::Test
{
protected:
    // The bars differ in whether they are closeable, visible and customizable. Tests rely on their
    // order: Standard is 0 and Mine is 5, while the list has fewer rows because Gone and Locked
    // are left out.
    void SetUp() override
    {
        CXTPCommandBars* pBars = frame.Bars();
        pBars->SetCustomizable(TRUE);
        pStandard = pBars->Add(L"Standard", CXTPCommandBar::xtpBarTop);
        // Standard needs loaded controls because the reset test compares against them. A fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(pStandard->LoadToolBar(IDR_TEST_TOOLBAR16));
        pFixed = pBars->Add(L"Fixed", CXTPCommandBar::xtpBarTop);
        pFixed->SetCloseable(FALSE);
        pHidden = pBars->Add(L"Hidden", CXTPCommandBar::xtpBarTop);
        pHidden->SetVisible(FALSE);
        pGone = pBars->Add(L"Gone", CXTPCommandBar::xtpBarTop);
        pGone->SetCloseable(FALSE);
        pGone->SetVisible(FALSE);
        pLocked = pBars->Add(L"Locked", CXTPCommandBar::xtpBarTop);
        pLocked->SetCustomizable(FALSE);
        // The test for New expects the next custom bar to get 0xE801, one above this ID.
        pMine = pBars->AddCustomBar(L"Mine", 0xE800);
        // Shown only after the bars have their flags, so the list is checked against the finished
        // set.
        ASSERT_TRUE(sheet.Show(sheet->GetToolbarsPage()));
        pPage = sheet->GetToolbarsPage();
    }

    // The frame must be declared before the sheet: members are built in this order and destroyed
    // in reverse, so the sheet never outlives the frame it was given.
    FrameScope frame;
    SheetScope sheet{frame};
    CXTPCustomizeToolbarsPage* pPage = nullptr;
    CXTPToolBar* pStandard = nullptr;
    CXTPToolBar* pFixed = nullptr;
    CXTPToolBar* pHidden = nullptr;
    CXTPToolBar* pGone = nullptr;
    CXTPToolBar* pLocked = nullptr;
    CXTPToolBar* pMine = nullptr;
};

} // namespace

// Bars that are not customizable, and hidden bars that cannot be closed,
// are not listed; the first bar is selected.
TEST_F(ToolbarsPageTest, ListsTheBarsWithTheirVisibility)
{
    const std::vector<CString> expected = {L"+Standard", L"+Fixed", L"-Hidden", L"+Mine"};
    EXPECT_EQ(expected, ListedBars(pPage));
    EXPECT_EQ(0, pPage->m_checkList.GetCurSel());
    // The item data holds the bar's index, not the row: Mine is in row 3 but is bar 5, as Gone (3)
    // and Locked (4) are skipped.
    EXPECT_EQ(5u, pPage->m_checkList.GetItemData(3));
    // The items are tall enough for the box.
    EXPECT_GE(pPage->m_checkList.GetItemHeight(0), 13 + 3);
}

// Each item shows its box (a mark when checked) and then its title; the
// selected item's text part is in the highlight colours.
TEST_F(ToolbarsPageTest, DrawsBoxesAndTitles)
{
    Select(pPage, 0);
    PrintedClient printed(&pPage->m_checkList);
    CRect rcChecked, rcUnchecked;
    pPage->m_checkList.GetItemRect(0, &rcChecked);
    pPage->m_checkList.GetItemRect(2, &rcUnchecked);
    // The box size follows the item height. With a height of 16, nBox is 13 and the sampled area
    // runs from 4 to 11 across and from 4 to 12 down, inside the box.
    const int nBox = rcChecked.Height() - 3;
    const CRect rcMarkChecked(rcChecked.left + 4, rcChecked.top + 4, rcChecked.left + nBox - 2, rcChecked.bottom - 4);
    const CRect rcMarkUnchecked(rcUnchecked.left + 4, rcUnchecked.top + 4, rcUnchecked.left + nBox - 2,
                                rcUnchecked.bottom - 4);
    // The margin of 4 keeps a few stray dark pixels from passing as a check mark.
    EXPECT_GT(printed.DarkPixels(rcMarkChecked), printed.DarkPixels(rcMarkUnchecked) + 4);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), printed.At(rcChecked.right - 2, rcChecked.CenterPoint().y));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), printed.At(rcUnchecked.right - 2, rcUnchecked.CenterPoint().y));
    // Titles start right of the box.
    const CRect rcText(rcUnchecked.left + nBox + 3, rcUnchecked.top, rcUnchecked.left + nBox + 40, rcUnchecked.bottom);
    EXPECT_GT(printed.DarkPixels(rcText), 10);
}

TEST_F(ToolbarsPageTest, ButtonsFollowTheKindOfTheSelectedBar)
{
    struct Case
    {
        int nItem;
        BOOL bReset;
        BOOL bRenameDelete;
    };
    // Row 0 is a bar loaded from a resource, row 3 a custom one, and -1 means no selection. New
    // (101) must stay enabled in all three cases.
    const Case cases[] = {{0, TRUE, FALSE}, {3, FALSE, TRUE}, {-1, FALSE, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nItem);
        Select(pPage, c.nItem);
        EXPECT_EQ(c.bReset, IsEnabled(pPage, 104));
        EXPECT_EQ(c.bRenameDelete, IsEnabled(pPage, 102));
        EXPECT_EQ(c.bRenameDelete, IsEnabled(pPage, 103));
        EXPECT_TRUE(IsEnabled(pPage, 101));
    }
}

// A click on an item's box shows or hides the bar; a bar that cannot be
// closed keeps its check.
TEST_F(ToolbarsPageTest, CheckBoxesShowAndHideBars)
{
    struct Case
    {
        int nItem;
        CXTPToolBar* pBar;
        BOOL bVisibleAfter;
    };
    // The order matters, since the cases share one fixture: the first click hides Standard and the
    // second brings it back. Hidden Standard keeps row 0 because it is closeable.
    const Case cases[] = {{0, pStandard, FALSE}, {0, pStandard, TRUE}, {1, pFixed, TRUE}, {2, pHidden, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nItem);
        CRect rcItem;
        pPage->m_checkList.GetItemRect(c.nItem, &rcItem);
        // Five pixels from the item's left edge falls on the box; a click on the title would not
        // test the toggle.
        const CPoint pt(rcItem.left + 5, rcItem.CenterPoint().y);
        pPage->m_checkList.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        pPage->m_checkList.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(c.bVisibleAfter, c.pBar->IsVisible());
        EXPECT_EQ(c.bVisibleAfter ? 1 : 0, pPage->m_checkList.GetCheck(c.nItem));
    }
}

TEST_F(ToolbarsPageTest, NewCreatesACustomToolbarAndTellsTheSite)
{
    // Cancel comes first and must leave the count alone, so the later nBars + 1 can only come from
    // the OK run.
    const int nBars = frame.Bars()->GetCount();
    RunNameDialog(pPage, 101, nullptr);
    EXPECT_EQ(nBars, frame.Bars()->GetCount());

    // Cleared so that the count of 0x2865 covers just the bar made below.
    frame->m_messages.clear();
    RunNameDialog(pPage, 101, L"Fresh");
    ASSERT_EQ(nBars + 1, frame.Bars()->GetCount());
    CXTPToolBar* pNew = frame.Bars()->GetAt(nBars);
    EXPECT_EQ(CString(L"Fresh"), pNew->GetTitle());
    EXPECT_EQ(0xE801u, pNew->GetBarID());
    EXPECT_FALSE(pNew->IsBuiltIn());
    EXPECT_EQ(CXTPCommandBar::xtpBarTop, pNew->GetPosition());
    EXPECT_EQ(1, frame->Count(0x2865));
    const std::vector<CString> expected = {L"+Standard", L"+Fixed", L"-Hidden", L"+Mine", L"+Fresh"};
    EXPECT_EQ(expected, ListedBars(pPage));
}

TEST_F(ToolbarsPageTest, RenameChangesTheTitleInPlace)
{
    Select(pPage, 3);
    RunNameDialog(pPage, 102, L"Ours");
    EXPECT_EQ(CString(L"Ours"), pMine->GetTitle());
    const std::vector<CString> expected = {L"+Standard", L"+Fixed", L"-Hidden", L"+Ours"};
    EXPECT_EQ(expected, ListedBars(pPage));
    // The row, the selection and the bar index stay as they were, so a rename must not move the
    // item.
    EXPECT_EQ(3, pPage->m_checkList.GetCurSel());
    EXPECT_EQ(5u, pPage->m_checkList.GetItemData(3));
}

TEST_F(ToolbarsPageTest, DeleteAsksThenRemovesTheCustomBar)
{
    const int nBars = frame.Bars()->GetCount();
    Select(pPage, 3);
    {
        // The inner scope ends this recorder before the one that answers IDOK is created.
        PromptRecorder prompts(IDCANCEL);
        Click(pPage, 103);
        ASSERT_EQ(1u, prompts.m_texts.size());
        EXPECT_EQ(CString(L"Are you sure you want to delete the 'Mine' toolbar?"), prompts.m_texts[0]);
        // Only the low byte is compared; higher flag bits may differ.
        EXPECT_EQ(0x31u, prompts.m_types[0] & 0xFF);
        EXPECT_EQ(nBars, frame.Bars()->GetCount());
    }
    frame->m_messages.clear();
    PromptRecorder prompts(IDOK);
    Click(pPage, 103);
    EXPECT_EQ(nBars - 1, frame.Bars()->GetCount());
    EXPECT_EQ(1, frame->Count(0x2866));
    const std::vector<CString> expected = {L"+Standard", L"+Fixed", L"-Hidden"};
    EXPECT_EQ(expected, ListedBars(pPage));
}

TEST_F(ToolbarsPageTest, ResetRestoresTheLoadedControlsAfterAsking)
{
    auto countControls = [this] {
        int nCount = 0;
        // Temporary controls are left out, so the count covers just the controls that a reset is
        // expected to restore.
        for (int i = 0; i < pStandard->GetControlCount(); i++)
            nCount += !pStandard->GetControl(i)->IsTemporary();
        return nCount;
    };
    const int nOriginal = countControls();
    pStandard->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_RED);
    Select(pPage, 0);
    struct Case
    {
        int nAnswer;
        int nCount;
    };
    // Cancel must run first: it has to leave the added button in place, or the IDOK case would
    // have nothing to reset.
    const Case cases[] = {{IDCANCEL, nOriginal + 1}, {IDOK, nOriginal}};
    for (const Case& c : cases) {
        PromptRecorder prompts(c.nAnswer);
        Click(pPage, 104);
        ASSERT_EQ(1u, prompts.m_texts.size());
        EXPECT_EQ(CString(L"Are you sure you want to reset the changes made to the 'Standard' toolbar?"),
                  prompts.m_texts[0]);
        EXPECT_EQ(c.nCount, countControls());
    }
}
