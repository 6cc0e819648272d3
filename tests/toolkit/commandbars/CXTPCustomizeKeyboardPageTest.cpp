/*
 * Checks how the keyboard page lists commands with their shortcuts, and how assigning, removing
 * and resetting keys changes the accelerator table of the frame's shortcut manager. The fixture
 * seeds that table, fills the categories from a menu resource and shows the page in a sheet. The
 * tests then send the page the notifications its controls would send, and compare the two list
 * boxes with the table. The table is the state shared by page and test, so later steps of a test
 * build on what earlier ones left in it.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/CustomizeTestSupport.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPCustomizeKeyboardPage.h"
#include "toolkit/commandbars/CXTPCustomizeToolbarsPage.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"

namespace {

class KeyboardPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        pManager = frame.Bars()->GetShortcutManager();
        // A fatal failure in SetUp keeps the test body from running, so the tests use pManager
        // without checking it again.
        ASSERT_NE(nullptr, pManager);
        // ID_TEST_SAVE gets two keys so that one command shows several rows. The order matters
        // too, because Table() is compared row by row.
        const ACCEL accels[] = {
            {FVIRTKEY, VK_F2, ID_TEST_OPEN},
            {FVIRTKEY, VK_F5, ID_TEST_SAVE},
            {FVIRTKEY, VK_F6, ID_TEST_SAVE},
        };
        pManager->SetAccelerators(accels, 3);
        sheet->AddPage(&page);
        ASSERT_TRUE(page.InsertCategories(IDR_TEST_CUSTOMIZE_MENU, FALSE));
        // Entries of the recent-file list are never offered.
        page.GetCategoryControls(L"File")->Add(CXTPControl::xtpControlButton, 57616);
        // The caption rules out an empty text as the reason why this entry is missing from the
        // command list.
        page.GetCategoryControls(L"File")->Add(CXTPControl::xtpControlButton, 57631)->SetCaption(L"Last file");
        ASSERT_TRUE(sheet.Show(&page));
    }

    std::vector<CString> Commands() { return ListBoxTexts(page.m_lboxCommands); }
    std::vector<CString> Keys() { return ListBoxTexts(page.m_lboxKeys); }
    // The shortcuts in force as "key=command".
    std::vector<CString> Table()
    {
        // Rows keep the order of the manager's table, which lets a test tell an appended binding
        // from one changed in place.
        std::vector<CString> rows;
        for (int i = 0; i < pManager->GetCount(); i++) {
            CString str;
            str.Format(L"%s=%d", pManager->Format(pManager->GetAt(i)).GetString(), pManager->GetAt(i)->cmd);
            rows.push_back(str);
        }
        return rows;
    }
    void SelectCommand(int nItem)
    {
        // SetCurSel sends no LBN_SELCHANGE, so the notification is sent by hand; without it the
        // page would not learn of the new command.
        page.m_lboxCommands.SetCurSel(nItem);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(102, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(page.m_lboxCommands.GetSafeHwnd()));
    }
    void PressKey(UINT nVirtKey)
    {
        // The message goes straight to the edit's PreTranslateMessage, since no message loop runs
        // here to do it.
        MSG msg = {page.m_editShortcutKey.GetSafeHwnd(), WM_KEYDOWN, nVirtKey, 1, 0, {}};
        page.m_editShortcutKey.PreTranslateMessage(&msg);
    }
    void Click(int nButton)
    {
        // Sent to the page rather than to the button, so the handler runs even while the button is
        // disabled. RemoveTakesTheSelectedKey relies on this for its last click.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(nButton)->GetSafeHwnd()));
    }
    BOOL IsEnabled(int nButton) { return page.GetDlgItem(nButton)->IsWindowEnabled(); }

    // The order is needed: sheet is built from frame and page from sheet, and destruction runs the
    // other way, page first.
    FrameScope frame;
    SheetScope sheet{frame};
    CXTPCustomizeKeyboardPage page{&sheet.Get()};
    CXTPShortcutManager* pManager = nullptr;
};

// Must give the same "key=command" form as Table(), or the comparisons fail on the format alone.
CString Row(LPCTSTR lpszKey, int nId)
{
    CString str;
    str.Format(L"%s=%d", lpszKey, nId);
    return str;
}

} // namespace

// Popups, items without an id and the recent-file entries are not listed;
// the first command is selected and shows its keys.
TEST_F(KeyboardPageTest, ListsCommandsAndTheirKeys)
{
    ASSERT_EQ(2, page.m_comboCategory.GetCount());
    EXPECT_EQ((std::vector<CString>{L"Open", L"Save", L"Colors"}), Commands());
    EXPECT_EQ(0, page.m_lboxCommands.GetCurSel());
    EXPECT_EQ(std::vector<CString>{L"F2"}, Keys());

    SelectCommand(1);
    EXPECT_EQ((std::vector<CString>{L"F5", L"F6"}), Keys());
    // The second row carries 2, which is the position of F6 in the seeded table, and not its own
    // row number 1.
    EXPECT_EQ(2u, page.m_lboxKeys.GetItemData(1));
    // With no key typed and no key row selected, neither assigning nor removing is offered.
    EXPECT_FALSE(IsEnabled(107));
    EXPECT_FALSE(IsEnabled(108));

    // A combo box, too, sends no CBN_SELCHANGE when the selection is set by code.
    page.m_comboCategory.SetCurSel(1);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(100, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.m_comboCategory.GetSafeHwnd()));
    EXPECT_EQ(std::vector<CString>{L"Open"}, Commands());
    EXPECT_EQ(std::vector<CString>{L"F2"}, Keys());
}

// A key already in use is moved only after a yes: the first binding with
// the same keys goes, the new one is appended.
TEST_F(KeyboardPageTest, AssignAsksBeforeTakingAKeyAway)
{
    struct Case
    {
        int nCommand;
        UINT nKey;
        int nAnswer;
        bool bAsked;
        std::vector<CString> table;
    };
    // The cases run in order on one table. From F2, F5, F6 the No changes nothing; the first Yes
    // drops F5=Save and appends F5=Open; the next drops F2 from the front and appends it again. F9
    // is free, so it is appended without a question.
    const Case cases[] = {
        {0, VK_F5, IDNO, true, {Row(L"F2", ID_TEST_OPEN), Row(L"F5", ID_TEST_SAVE), Row(L"F6", ID_TEST_SAVE)}},
        {0, VK_F5, IDYES, true, {Row(L"F2", ID_TEST_OPEN), Row(L"F6", ID_TEST_SAVE), Row(L"F5", ID_TEST_OPEN)}},
        // The same command and key: asked too, one binding left.
        {0, VK_F2, IDYES, true, {Row(L"F6", ID_TEST_SAVE), Row(L"F5", ID_TEST_OPEN), Row(L"F2", ID_TEST_OPEN)}},
        {1,
         VK_F9,
         IDYES,
         false,
         {Row(L"F6", ID_TEST_SAVE), Row(L"F5", ID_TEST_OPEN), Row(L"F2", ID_TEST_OPEN), Row(L"F9", ID_TEST_SAVE)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.nKey << " answer " << c.nAnswer);
        SelectCommand(c.nCommand);
        PressKey(c.nKey);
        EXPECT_TRUE(IsEnabled(107));
        // Has to be in place before the click, which asks its question at once and takes the
        // case's answer from here.
        PromptRecorder prompts(c.nAnswer);
        Click(107);
        ASSERT_EQ(c.bAsked ? 1u : 0u, prompts.m_texts.size());
        if (c.bAsked) {
            EXPECT_EQ(CString(L"This shortcut is currently assigned.\nDo you want to re-assign this shortcut?"),
                      prompts.m_texts[0]);
            // 0x34 is MB_YESNO (0x04) with MB_ICONWARNING (0x30); the mask leaves out the
            // default-button bits.
            EXPECT_EQ(0x34u, prompts.m_types[0] & 0xFF);
        }
        EXPECT_EQ(c.table, Table());
        // An assignment empties the box itself, as checked below; this gives the next case an
        // empty box after a No as well.
        page.m_editShortcutKey.ResetKey();
    }
    // After an assignment the box is empty and Assign is off again.
    SelectCommand(1);
    // F11 is not in the table at this point, so the click asks nothing and needs no recorder.
    PressKey(VK_F11);
    Click(107);
    EXPECT_EQ(0, page.m_editShortcutKey.GetWindowTextLength());
    EXPECT_FALSE(IsEnabled(107));
    EXPECT_EQ((std::vector<CString>{L"F6", L"F9", L"F11"}), Keys());
}

// Keys that differ only in FNOINVERT are the same keys; of two equal
// bindings only the first goes.
TEST_F(KeyboardPageTest, OnlyTheFirstEqualBindingGoes)
{
    // The pressed F7 matches the first entry although their flags differ. That entry goes, the one
    // for ID_TEST_COLORS stays and ID_TEST_OPEN is appended, so F7 ends up in the table twice.
    const ACCEL accels[] = {
        {FVIRTKEY | FNOINVERT, VK_F7, ID_TEST_SAVE},
        {FVIRTKEY, VK_F7, ID_TEST_COLORS},
    };
    pManager->SetAccelerators(accels, 2);
    SelectCommand(0);
    PressKey(VK_F7);
    PromptRecorder prompts(IDYES);
    Click(107);
    EXPECT_EQ(1u, prompts.m_texts.size());
    EXPECT_EQ((std::vector<CString>{Row(L"F7", ID_TEST_COLORS), Row(L"F7", ID_TEST_OPEN)}), Table());
}

// Removal goes by the selected key row: with F5 selected only that binding leaves the table, F6
// stays with the command, and the button is off again because the refilled list has no selection.
TEST_F(KeyboardPageTest, RemoveTakesTheSelectedKey)
{
    SelectCommand(1);
    page.m_lboxKeys.SetCurSel(0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(104, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.m_lboxKeys.GetSafeHwnd()));
    EXPECT_TRUE(IsEnabled(108));
    Click(108);
    EXPECT_EQ(std::vector<CString>{L"F6"}, Keys());
    EXPECT_EQ((std::vector<CString>{Row(L"F2", ID_TEST_OPEN), Row(L"F6", ID_TEST_SAVE)}), Table());
    EXPECT_FALSE(IsEnabled(108));
    // Nothing selected: nothing removed.
    Click(108);
    EXPECT_EQ(2, pManager->GetCount());
}

// Reset All asks (No as default) and brings back the shortcuts the page
// started with.
TEST_F(KeyboardPageTest, ResetAllReturnsToTheStartingShortcuts)
{
    SelectCommand(1);
    page.m_lboxKeys.SetCurSel(0);
    // No LBN_SELCHANGE was sent for the key list, yet the removal works: the handler goes by the
    // list's own selection at the time of the click.
    Click(108);
    ASSERT_EQ(2, pManager->GetCount());
    const std::vector<CString> original = {Row(L"F2", ID_TEST_OPEN), Row(L"F5", ID_TEST_SAVE),
                                           Row(L"F6", ID_TEST_SAVE)};
    struct Case
    {
        int nAnswer;
        int nCount;
    };
    // No comes first and must leave the two remaining shortcuts; Yes then brings the count back to
    // three.
    for (const Case& c : {Case{IDNO, 2}, Case{IDYES, 3}}) {
        PromptRecorder prompts(c.nAnswer);
        Click(109);
        ASSERT_EQ(1u, prompts.m_texts.size());
        EXPECT_EQ(CString(L"Are you sure you want to reset the key assignments?  This action will remove all custom "
                          L"key assignments at the text level."),
                  prompts.m_texts[0]);
        // 0x134 is the 0x34 of the assign question plus MB_DEFBUTTON2 (0x100).
        EXPECT_EQ(0x134u, prompts.m_types[0] & 0xFFF);
        EXPECT_EQ(c.nCount, pManager->GetCount());
    }
    EXPECT_EQ(original, Table());
    // The key list is refilled as well, for the command that was selected before the reset.
    EXPECT_EQ((std::vector<CString>{L"F5", L"F6"}), Keys());
}

// Back on the page the first command is selected again; the keys shown
// stay those of the command selected before.
TEST_F(KeyboardPageTest, ComingBackSelectsTheFirstCommand)
{
    SelectCommand(1);
    ASSERT_TRUE(sheet->SetActivePage(sheet->GetToolbarsPage()));
    ASSERT_TRUE(sheet->SetActivePage(&page));
    EXPECT_EQ(0, page.m_lboxCommands.GetCurSel());
    EXPECT_EQ((std::vector<CString>{L"F5", L"F6"}), Keys());
}

// With sub-items a popup's commands follow it, captioned after it.
TEST(CXTPCustomizeKeyboardPageTest, SubItemsAreCaptionedAfterTheirPopup)
{
    // Built without the fixture, which has already inserted its categories without sub-items. The
    // page is not shown here: the categories exist without its window.
    FrameScope frame;
    SheetScope sheet(frame);
    CXTPCustomizeKeyboardPage page(&sheet.Get());
    ASSERT_TRUE(page.InsertCategories(IDR_TEST_CUSTOMIZE_MENU, TRUE));
    CXTPControls* pFile = page.FindCategory(L"File")->pControls;
    ASSERT_EQ(6, pFile->GetCount());
    // The popup's caption and the item's caption are joined by " | ", and both keep their
    // ampersands.
    EXPECT_EQ(CString(L"Colo&rs | &Red"), pFile->GetAt(4)->GetCaption());
    EXPECT_EQ(nullptr, page.FindCategory(L"Help"));
}
