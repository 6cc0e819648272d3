/*
 * Tests menus and strings loaded from the test resources, menu editing, message boxes and the wait
 * cursor count. The menu tests compare what the CMenu wrappers report by position and by command
 * id, and watch who owns the menu handle. Message boxes are answered by a PromptRecorder, so that
 * no user is needed.
 */
#include <gtest/gtest.h>
#include "WindowTestResource.h"
#include "WindowTestSupport.h"

namespace {

TEST(MenuTest, LoadsFromResourcesWithTextsAndIds)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    CString title;
    menu.GetMenuString(0, title, MF_BYPOSITION);
    EXPECT_EQ(title, L"&Test");

    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(CMenu::FromHandlePermanent(pPopup->m_hMenu), nullptr); // a temporary wrapper
    struct Item
    {
        int pos;
        UINT id;
        const wchar_t* text;
    };
    // Positions count the separator too, which has id 0 and takes position 2, so Gamma is at 3.
    const Item items[] = {
        {0, ID_TEST_ALPHA, L"&Alpha"}, {1, ID_TEST_BETA, L"&Beta"},          {2, 0, L""}, // separator
        {3, ID_TEST_GAMMA, L"&Gamma"}, {6, ID_TEST_RANGE_LAST, L"Range &3"},
    };
    for (const Item& it : items) {
        EXPECT_EQ(pPopup->GetMenuItemID(it.pos), it.id) << it.pos;
        CString text;
        pPopup->GetMenuString(static_cast<UINT>(it.pos), text, MF_BYPOSITION);
        EXPECT_EQ(text, it.text) << it.pos;
    }
    // Frees temporary wrappers such as the one behind pPopup, which must not be used after this.
    AfxDeleteTempMaps();
}

TEST(MenuTest, CheckMarksAndEditing)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 10, L"Ten"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 11, L"Eleven"));
    ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 9, L"Nine"));

    // The return value is the state before the call, hence unchecked.
    EXPECT_EQ(menu.CheckMenuItem(10, MF_BYCOMMAND | MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_TRUE(menu.GetMenuState(10, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(menu.GetMenuState(11, MF_BYCOMMAND) & MF_CHECKED);
    menu.EnableMenuItem(11, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(11, MF_BYCOMMAND) & MF_GRAYED);
    // Replaces the id as well as the text: the order 9, 10, 11 becomes 9, 10, 12, and deleting
    // position 0 then leaves 10 and 12.
    ASSERT_TRUE(menu.ModifyMenu(11, MF_BYCOMMAND | MF_STRING, 12, L"Twelve"));
    EXPECT_EQ(menu.GetMenuItemID(2), 12u);
    ASSERT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_EQ(menu.GetMenuItemCount(), 2);

    // Detach gives up ownership, so the test has to destroy the handle itself.
    HMENU hMenu = menu.Detach();
    EXPECT_EQ(menu.m_hMenu, nullptr);
    EXPECT_TRUE(::IsMenu(hMenu)); // detaching leaves the menu alive
    ::DestroyMenu(hMenu);
}

TEST(ResourceStringTest, LoadsAndFormatsStrings)
{
    CString s;
    EXPECT_TRUE(AfxLoadString(IDS_TEST_GREETING, s));
    EXPECT_EQ(s, L"Hello from the table");
    // A failed load also empties the string, which still held the greeting.
    EXPECT_FALSE(AfxLoadString(4999, s));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.LoadString(IDS_TEST_GREETING));
    EXPECT_EQ(s, L"Hello from the table");
    CStringA narrow;
    EXPECT_TRUE(narrow.LoadString(IDS_TEST_GREETING));
    EXPECT_STREQ(narrow, "Hello from the table");

    AfxFormatString2(s, IDS_TEST_FORMAT, L"a.vkp", L"b.vkp");
    EXPECT_EQ(s, L"Copy a.vkp to b.vkp?");
    // With a single argument the second placeholder is replaced by nothing, which leaves "to ?".
    AfxFormatString1(s, IDS_TEST_FORMAT, L"x");
    EXPECT_EQ(s, L"Copy x to ?");
}

TEST(MessageBoxTest, PromptsGoThroughTheHook)
{
    // Answers each prompt with IDNO while it lives, even the second, which asks for no particular
    // buttons.
    PromptRecorder prompts(IDNO);
    EXPECT_EQ(AfxMessageBox(L"Save changes?", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(IDS_TEST_GREETING), IDNO);
    ASSERT_EQ(prompts.Texts().size(), 2u);
    EXPECT_EQ(prompts.Texts()[0], L"Save changes?");
    EXPECT_EQ(prompts.Texts()[1], L"Hello from the table");
}

TEST(WaitCursorTest, NestedWaitCursorsCount)
{
    // Comparing against the starting count keeps the test independent of wait cursors already
    // active.
    int base = AfxGetWaitCursorCount();
    {
        CWaitCursor outer;
        EXPECT_EQ(AfxGetWaitCursorCount(), base + 1);
        {
            CWaitCursor inner;
            EXPECT_EQ(AfxGetWaitCursorCount(), base + 2);
        }
        EXPECT_EQ(AfxGetWaitCursorCount(), base + 1);
    }
    EXPECT_EQ(AfxGetWaitCursorCount(), base);
}

} // namespace
