/*
 * Drives a CCheckListBox of three items through window messages and checks its marks, item data
 * and notifications. A click is sent to the list, which toggles the item and sends CLBN_CHKCHANGE
 * to its parent, where CheckParent counts it. The item data 100, 101 and 102 identifies an item
 * after its index has changed.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CCheckListBox.h"
#include "tests/platform/classlib/WindowTestSupport.h"

namespace {

class CheckParent : public CWnd
{
public:
    // The list is created with this id and the message map listens for it; if the two differed,
    // the count would stay 0.
    enum { kListId = 300 };
    int m_nChanges = 0;

protected:
    afx_msg void OnCheckChange() { m_nChanges++; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CheckParent, CWnd)
    ON_CONTROL(CLBN_CHKCHANGE, CheckParent::kListId, OnCheckChange)
END_MESSAGE_MAP()

class CheckListFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            parent.CreateEx(0, AfxRegisterWndClass(0), L"check list", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                                CRect(0, 0, 200, 200), &parent, CheckParent::kListId));
        for (int i = 0; i < 3; i++) {
            CString str;
            str.Format(L"item %d", i);
            list.AddString(str);
            // Without LBS_SORT the strings keep the order they were added in, so i is the index of
            // the new item.
            list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
        }
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        PumpPending();
    }
    void ClickAt(int nItem, int xOffset)
    {
        CRect rc;
        list.GetItemRect(nItem, &rc);
        // Mouse messages carry client coordinates of the list, which GetItemRect also uses.
        const LPARAM lParam = MAKELPARAM(rc.left + xOffset, rc.CenterPoint().y);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
        list.SendMessage(WM_LBUTTONUP, 0, lParam);
    }

    CheckParent parent;
    CCheckListBox list;
};

} // namespace

// The check records stand in for the item data without hiding it.
TEST_F(CheckListFixture, ItemDataAndChecksLiveSideBySide)
{
    list.SetCheck(1, 1);
    EXPECT_EQ(0, list.GetCheck(0));
    EXPECT_EQ(1, list.GetCheck(1));
    EXPECT_EQ(101u, list.GetItemData(1));
    // Item 1 moves up to index 0 and must bring its data 101 and its mark along.
    list.DeleteString(0);
    EXPECT_EQ(101u, list.GetItemData(0));
    EXPECT_EQ(1, list.GetCheck(0));
    list.InsertString(0, L"first");
    // The new item starts with zero data, unchecked and enabled, and takes nothing over from the
    // former index 0.
    EXPECT_EQ(0u, list.GetItemData(0));
    EXPECT_EQ(0, list.GetCheck(0));
    EXPECT_TRUE(list.IsEnabled(0));
    list.ResetContent();
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(0, list.GetCheck(0));
}

// A click on the box (or Space) toggles an enabled item and tells the parent.
TEST_F(CheckListFixture, ClicksOnTheBoxToggle)
{
    list.Enable(2, FALSE);
    struct Case
    {
        int nItem;
        int xOffset;
        int nCheck;
        int nChanges;
    };
    // The rows depend on their order, since nChanges is a running total: two toggles of item 0
    // make 2, and the last two rows add nothing.
    const Case cases[] = {
        {0, 5, 1, 1}, // on the box
        {0, 5, 0, 2},
        {1, 120, 0, 2}, // on the text
        {2, 5, 0, 2}, // disabled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nItem << " at " << c.xOffset);
        ClickAt(c.nItem, c.xOffset);
        EXPECT_EQ(c.nCheck, list.GetCheck(c.nItem));
        EXPECT_EQ(c.nChanges, parent.m_nChanges);
    }
    // Space acts on the selected item. Item 1 is still unchecked after the click on its text, so
    // the total goes from 2 to 3.
    list.SetCurSel(1);
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(1, list.GetCheck(1));
    EXPECT_EQ(3, parent.m_nChanges);
}
