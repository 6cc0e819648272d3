/*
 * Fills the commands page of the customize sheet from a test menu and checks its categories, what
 * its two lists show and draw, and what a drag from it leaves on a toolbar. The tests create the
 * frame first and then the sheet on it, since the categories' controls refer to the frame's
 * command bars. Where the page is shown, it is filled beforehand. Category controls serve as
 * patterns: the commands list points to them, and a drop puts a copy on the bar.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/CustomizeTestSupport.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPCustomizeCommandsPage.h"
#include "toolkit/commandbars/CXTPToolBar.h"

namespace {

// Draws list entries as plain squares: red, blue when selected.
class ListTheme : public TestTheme
{
public:
    // The size comes back whether or not anything is drawn, so the same method serves for
    // measuring and painting. The listing test expects its height of 21 as the row height.
    CSize DrawCommandListItem(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                              CXTPCommandBars*) override
    {
        if (pDC != nullptr && pControl != nullptr && bDraw)
            pDC->FillSolidRect(&rc, bSelected ? RGB(0, 0, 255) : RGB(255, 0, 0));
        return CSize(40, 21);
    }
};

// Fills the page as the program does.
void FillAsTheProgram(CXTPCustomizeCommandsPage* pPage)
{
    // The calls' order gives the category indexes the tests use: File 0, file 1, All Commands 2,
    // Built-in Menus 3, New Menu 4. A failed ASSERT leaves only this helper, not the test that
    // called it.
    ASSERT_TRUE(pPage->InsertCategories(IDR_TEST_CUSTOMIZE_MENU, FALSE));
    pPage->InsertAllCommandsCategory(9169, -1, TRUE);
    ASSERT_TRUE(pPage->InsertBuiltInMenus(IDR_TEST_CUSTOMIZE_MENU, 9174, -1));
    pPage->InsertNewMenuCategory(9162, -1);
}

int CountId(CXTPControls* pControls, int nId)
{
    // The comparison adds 0 or 1 per control, so an id that occurs twice counts as 2.
    int n = 0;
    for (int i = 0; i < pControls->GetCount(); i++)
        n += pControls->GetAt(i)->GetID() == nId;
    return n;
}

} // namespace

// "&File" and "File\t..." are one category, "file" another; "&Help" has no
// sub-menu, so it only shows among the built-in menus.
TEST(CXTPCustomizeCommandsPageTest, CategoriesAsTheProgramMakesThem)
{
    FrameScope frame;
    SheetScope sheet(frame);
    CXTPCustomizeCommandsPage* pPage = sheet->GetCommandsPage();
    FillAsTheProgram(pPage);

    struct Case
    {
        const wchar_t* pszName;
        int nCount;
    };
    // The 6 under All Commands are the 5 of File and the 1 of file together.
    const Case cases[] = {
        {L"File", 5}, {L"file", 1}, {L"All Commands", 6}, {L"Built-in Menus", 4}, {L"New Menu", 1},
    };
    ASSERT_EQ(5, pPage->GetCategoryCount());
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        DAV_COMMANDBARS_CATEGORYINFO* pCategory = pPage->GetCategory(i);
        EXPECT_EQ(CString(cases[i].pszName), pCategory->strCategory);
        EXPECT_EQ(cases[i].nCount, pCategory->pControls->GetCount());
        EXPECT_EQ(frame.Bars(), pCategory->pControls->GetCommandBars());
        EXPECT_EQ(nullptr, pCategory->pControls->GetParent());
    }
    // Names are matched with case, so FILE finds neither File nor file. An index equal to the
    // count gives null.
    EXPECT_EQ(nullptr, pPage->FindCategory(L"FILE"));
    EXPECT_EQ(nullptr, pPage->GetCategory(5));

    CXTPControls* pFile = pPage->FindCategory(L"File")->pControls;
    // The separator gives nothing; the recent-file entry is its list.
    const int ids[] = {ID_TEST_OPEN, ID_TEST_SAVE, 57616, 0, ID_TEST_COLORS};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(ids[i], pFile->GetAt(i)->GetID()) << i;
    EXPECT_TRUE(pFile->GetAt(3)->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)));

    // Copies of every command, duplicates kept, sorted by caption.
    CXTPControls* pAll = pPage->FindCategory(L"All Commands")->pControls;
    // ID_TEST_OPEN is in both File and file, hence twice here. The pointers differ because the
    // entries are copies.
    EXPECT_EQ(2, CountId(pAll, ID_TEST_OPEN));
    EXPECT_NE(pFile->GetAt(0), pAll->GetAt(2));
    for (int i = 1; i < pAll->GetCount(); i++) {
        // The mnemonic mark must not affect the order: "&Save" belongs under S. Equal neighbours
        // are allowed, as duplicates have the same caption.
        CString strPrev = pAll->GetAt(i - 1)->GetCaption(), strThis = pAll->GetAt(i)->GetCaption();
        strPrev.Remove(L'&');
        strThis.Remove(L'&');
        EXPECT_LE(strPrev.CompareNoCase(strThis), 0) << i;
    }

    CXTPControls* pBuiltIn = pPage->FindCategory(L"Built-in Menus")->pControls;
    EXPECT_EQ(1, CountId(pBuiltIn, ID_TEST_PROMPT));
    // The built-in entry stands for a single menu with its own 4 controls, while the File
    // category, joined from two menus, has 5.
    CXTPControl* pFileMenu = pBuiltIn->GetAt(0);
    ASSERT_NE(nullptr, pFileMenu->GetCommandBar());
    EXPECT_EQ(4, pFileMenu->GetCommandBar()->GetControls()->GetCount());

    // The entry already has a command bar, empty but not null, so that a copy of it can take
    // controls at once.
    CXTPControl* pNewMenu = pPage->FindCategory(L"New Menu")->pControls->GetAt(0);
    EXPECT_EQ(CString(L"New Menu"), pNewMenu->GetCaption());
    EXPECT_EQ(CXTPControl::xtpControlPopup, pNewMenu->GetType());
    ASSERT_NE(nullptr, pNewMenu->GetCommandBar());
    EXPECT_EQ(0, pNewMenu->GetCommandBar()->GetControls()->GetCount());

    // A menu that can't be loaded gives FALSE and adds no category, so the count stays 5.
    EXPECT_FALSE(pPage->InsertCategories(IDR_TEST_MISSING, FALSE));
    EXPECT_FALSE(pPage->InsertBuiltInMenus(IDR_TEST_MISSING, 9174, -1));
    EXPECT_EQ(5, pPage->GetCategoryCount());
}

// With sub-items a popup's commands follow it as copies.
TEST(CXTPCustomizeCommandsPageTest, SubItemsFollowTheirPopup)
{
    FrameScope frame;
    SheetScope sheet(frame);
    CXTPCustomizeCommandsPage* pPage = sheet->GetCommandsPage();
    ASSERT_TRUE(pPage->InsertCategories(IDR_TEST_CUSTOMIZE_MENU, TRUE));
    CXTPControls* pFile = pPage->FindCategory(L"File")->pControls;
    // One more than without sub-items: the popup at index 3 is followed by its command at 4, which
    // moves ID_TEST_COLORS from 4 to 5.
    ASSERT_EQ(6, pFile->GetCount());
    EXPECT_EQ(ID_TEST_RED, pFile->GetAt(4)->GetID());
    EXPECT_EQ(ID_TEST_COLORS, pFile->GetAt(5)->GetID());
}

// The list shows the selected category's controls that are visible, a
// control hidden only for lack of room included.
TEST(CXTPCustomizeCommandsPageTest, ListsTheVisibleCommandsOfTheCategory)
{
    FrameScope frame;
    SheetScope sheet(frame);
    CXTPCustomizeCommandsPage* pPage = sheet->GetCommandsPage();
    FillAsTheProgram(pPage);
    CXTPControls* pFile = pPage->FindCategory(L"File")->pControls;
    // Of these two only the control hidden by the program drops out of the list, leaving 4 of the
    // 5 File entries.
    pFile->GetAt(1)->SetHideFlags(CXTPControl::davHiddenByProgram);
    pFile->GetAt(2)->SetHideFlags(CXTPControl::davHiddenNoRoom);
    // Set before the page is shown, so that the list gets its row height and colours from this
    // theme.
    frame.Bars()->SetPaintManager(new ListTheme);
    ASSERT_TRUE(sheet.Show(pPage));

    ASSERT_EQ(5, pPage->m_lstCategories.GetCount());
    EXPECT_EQ(0, pPage->m_lstCategories.GetCurSel());
    EXPECT_EQ(frame.Bars(), pPage->m_lstCommands.m_pCommandBars);
    EXPECT_TRUE(pPage->m_lstCommands.m_bDragEnabled);

    // The theme measures and draws the entries, over the menu background.
    EXPECT_EQ(21, pPage->m_lstCommands.GetItemHeight(0));
    {
        // With entry 1 selected, the two sides of its top edge differ: two pixels above lies entry
        // 0 in red, two pixels below entry 1 in blue. The bottom right corner lies outside the
        // entries and shows the background.
        pPage->m_lstCommands.SetCurSel(1);
        CXTPPaintManager* pPaintManager = frame.Bars()->GetPaintManager();
        const CRect rcList = CXTPClientRect(&pPage->m_lstCommands);
        CRect rcItem;
        pPage->m_lstCommands.GetItemRect(1, &rcItem);
        PrintedClient printed(&pPage->m_lstCommands);
        EXPECT_EQ(RGB(255, 0, 0), printed.At(rcItem.left + 2, rcItem.top - 2));
        EXPECT_EQ(RGB(0, 0, 255), printed.At(rcItem.left + 2, rcItem.top + 2));
        EXPECT_EQ(pPaintManager->GetColor(COLOR_WINDOW), printed.At(rcList.right - 2, rcList.bottom - 2));
    }

    struct Case
    {
        int nCategory;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {0, {ID_TEST_OPEN, 57616, 0, ID_TEST_COLORS}},
        {1, {ID_TEST_OPEN}},
        {4, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCategory);
        // SetCurSel doesn't notify the parent, so the list's selection message is sent by hand;
        // without it the commands list would keep the former category.
        pPage->m_lstCategories.SetCurSel(c.nCategory);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(100, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(pPage->m_lstCategories.GetSafeHwnd()));
        std::vector<int> ids;
        // The item data of a row is the pointer to its category control.
        for (int i = 0; i < pPage->m_lstCommands.GetCount(); i++)
            ids.push_back(reinterpret_cast<CXTPControl*>(pPage->m_lstCommands.GetItemData(i))->GetID());
        EXPECT_EQ(c.ids, ids);
    }
}

// Each drag of the "New Menu" entry drops a fresh copy: two drops, two
// independent empty menus, and the entry itself stays empty.
TEST(CXTPCustomizeCommandsPageTest, NewMenuDroppedTwiceMakesTwoMenus)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    pBars->SetCustomizable(TRUE);
    CXTPToolBar* pBar = pBars->Add(L"Standard", CXTPCommandBar::xtpBarTop);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR16));
    // The drop is aimed at screen positions, so the frame needs a real size, must be visible and
    // must have its bars laid out before the bar's rectangle means anything.
    frame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_SHOWWINDOW);
    pBars->RecalcFrameLayout();
    PumpPending();

    SheetScope sheet(frame);
    CXTPCustomizeCommandsPage* pPage = sheet->GetCommandsPage();
    FillAsTheProgram(pPage);
    ASSERT_TRUE(sheet.Show(pPage));
    // Hidden so that it can't cover the toolbar at the drop point. Its lists still take the
    // messages sent to them directly.
    sheet->ShowWindow(SW_HIDE);
    pPage->m_lstCategories.SetCurSel(4);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(100, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(pPage->m_lstCategories.GetSafeHwnd()));
    ASSERT_EQ(1, pPage->m_lstCommands.GetCount());
    CXTPControl* pEntry = reinterpret_cast<CXTPControl*>(pPage->m_lstCommands.GetItemData(0));

    const int nBefore = pBar->GetControlCount();
    // Pressing the button on the entry starts a drag that runs its own message loop and returns
    // only when the drag ends. The move and the release are therefore posted beforehand and wait
    // in the queue; posted after the press, they would come too late.
    for (int nDrop = 1; nDrop <= 2; nDrop++) {
        CRect rcBar;
        // Read again on each pass, since the first drop can change the bar's extent. The point
        // lies three pixels inside the right edge, at half height.
        pBar->GetWindowRect(&rcBar);
        CPoint ptDrop(rcBar.right - 3, rcBar.CenterPoint().y);
        // The mouse messages go to the frame, in its client coordinates, as the drag reads them
        // from there and not from the list.
        HWND hCapture = frame->GetSafeHwnd();
        ::ScreenToClient(hCapture, &ptDrop);
        ::PostMessageW(hCapture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDrop.x, ptDrop.y));
        ::PostMessageW(hCapture, WM_LBUTTONUP, 0, MAKELPARAM(ptDrop.x, ptDrop.y));
        CRect rcItem;
        pPage->m_lstCommands.GetItemRect(0, &rcItem);
        pPage->m_lstCommands.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                                         MAKELPARAM(rcItem.CenterPoint().x, rcItem.CenterPoint().y));
        PumpPending();
        ASSERT_EQ(nBefore + nDrop, pBar->GetControlCount());
    }
    std::vector<CXTPControl*> menus;
    for (int i = 0; i < pBar->GetControlCount(); i++) {
        if (pBar->GetControl(i)->GetCaption() == L"New Menu")
            menus.push_back(pBar->GetControl(i));
    }
    ASSERT_EQ(2u, menus.size());
    EXPECT_NE(menus[0], pEntry);
    EXPECT_NE(menus[1], pEntry);
    ASSERT_NE(nullptr, menus[0]->GetCommandBar());
    EXPECT_NE(menus[0]->GetCommandBar(), menus[1]->GetCommandBar());
    EXPECT_NE(menus[0]->GetCommandBar(), pEntry->GetCommandBar());
    // A button added to the first menu must not turn up in the second or in the entry, which it
    // would if the copies shared one command bar.
    menus[0]->GetCommandBar()->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_RED);
    EXPECT_EQ(0, menus[1]->GetCommandBar()->GetControls()->GetCount());
    EXPECT_EQ(0, pEntry->GetCommandBar()->GetControls()->GetCount());
}
