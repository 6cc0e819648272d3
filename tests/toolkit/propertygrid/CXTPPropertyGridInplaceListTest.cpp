/*
 * Opens the drop-down list of an item with a combo button and checks its size, selection,
 * placement and the ways it closes. The fixture makes the item current, and Open then acts as a
 * press on the combo button. The list object belongs to the grid and can be asked at any time, but
 * its window exists only while it is open, so a null handle means closed. Escape leaves the value
 * alone, while Enter commits the selected entry.
 */
#include "toolkit/propertygrid/CXTPPropertyGridInplaceList.h"

#include <gtest/gtest.h>

#include "tests/toolkit/propertygrid/GridTestHost.h"
#include "toolkit/foundation/CXTPMultiMonitor.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButtons.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"

namespace {

// A selected item with a combo button and nCount constraints "Item 0" ...
struct CListFixture
{
    CListFixture(int nCount, LPCWSTR lpszValue)
    {
        CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
        pItem = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Pick", lpszValue));
        // These flags give the item its combo button, which Open looks up by id.
        pItem->SetItemFlags(CXTPPropertyGridItem::xtpGridItemHasEdit | CXTPPropertyGridItem::xtpGridItemHasComboButton);
        for (int i = 0; i < nCount; ++i) {
            CString str;
            str.Format(L"Item %d", i);
            pItem->GetConstraints()->AddConstraint(str);
        }
        pCategory->ExpandItem();
        pItem->MakeCurrent();
    }

    void Open()
    {
        pItem->OnInplaceButtonDown(pItem->GetInplaceButtons()->FindButton(CXTPPropertyGridInplaceButton::kComboButton));
    }
    CXTPPropertyGridInplaceList& List() { return host.m_grid.GetInplaceList(); }

    CGridHost host;
    CXTPPropertyGridItem* pItem = nullptr;
};

} // namespace

TEST(CXTPPropertyGridInplaceListTest, ShowsAtMostTheRowLimitAndSelectsOnlyAnExactMatch)
{
    struct Case
    {
        int nCount;
        LPCWSTR lpszValue;
        int nRows;
        int nSelected;
    };
    // Twelve entries show ten rows, while three show three. The selection needs the exact case:
    // "item 2" does not match "Item 2", so nothing is selected.
    const Case cases[] = {{12, L"Item 4", 10, 4}, {3, L"Item 2", 3, 2}, {3, L"item 2", 3, LB_ERR}};
    for (const Case& c : cases) {
        CListFixture f(c.nCount, c.lpszValue);
        f.Open();
        CXTPPropertyGridInplaceList& list = f.List();
        ASSERT_NE(list.GetSafeHwnd(), nullptr);
        EXPECT_NE(list.GetStyle() & WS_POPUP, 0u);
        EXPECT_NE(list.GetStyle() & WS_VISIBLE, 0u);
        EXPECT_EQ(list.GetCount(), c.nCount);
        CRect rcClient;
        list.GetClientRect(&rcClient);
        // The client height leaves out the border, so dividing it by the height of one entry gives
        // the number of visible rows.
        EXPECT_EQ(rcClient.Height() / list.GetItemHeight(0), c.nRows) << c.nCount;
        EXPECT_EQ(list.GetCurSel(), c.nSelected) << c.lpszValue;
        EXPECT_EQ(::GetFocus(), list.GetSafeHwnd());
        list.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(list.GetSafeHwnd(), nullptr);
        EXPECT_EQ(f.pItem->GetValueText(), CString(c.lpszValue));
    }
}

TEST(CXTPPropertyGridInplaceListTest, EnterCommitsTheSelectedEntry)
{
    CListFixture f(3, L"Item 0");
    f.Open();
    // The list opens on index 0, the current value, and Down moves to index 1. Enter then commits
    // "Item 1", closes the window and makes 1 the current constraint.
    f.List().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    f.List().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(f.List().GetSafeHwnd(), nullptr);
    EXPECT_EQ(f.pItem->GetValueText(), CString(L"Item 1"));
    EXPECT_EQ(f.host.Count(3), 1);
    EXPECT_EQ(f.pItem->GetConstraints()->GetCurrent(), 1);
}

TEST(CXTPPropertyGridInplaceListTest, OpensAboveTheRowInTheLowerHalfOfTheWorkArea)
{
    struct Case
    {
        // Height of the row as a fraction of the work area: with a work area 1000 pixels high, 0.9
        // puts the row about 900 pixels below its top.
        double dRowAt;
        BOOL bAbove;
    };
    const Case cases[] = {{0.9, TRUE}, {0.3, FALSE}};
    for (const Case& c : cases) {
        CListFixture f(12, L"Item 0");
        const CRect rcWork = DAVGetMultiMonitor()->GetWorkAreaFromRect(CRect(0, 0, 10, 10));
        // Place the stage so that the row stands at the given height.
        HWND hStage = PropertyGridStage();
        CRect rcStage;
        ::GetWindowRect(hStage, &rcStage);
        // Only the row's offset within the view is subtracted when the stage is moved, so this
        // height is approximate. The checks below therefore read the row's real screen position.
        const int yRow = rcWork.top + static_cast<int>(rcWork.Height() * c.dRowAt);
        const CRect rcRowInView = f.pItem->GetRowRect();
        ::SetWindowPos(hStage, nullptr, rcStage.left, yRow - rcRowInView.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        f.Open();
        CRect rcList;
        f.List().GetWindowRect(&rcList);
        CRect rcRow = f.pItem->GetRowRect();
        f.host.m_grid.GetView()->ClientToScreen(&rcRow);
        // Above the row one pixel stays free between list and row; below it the two touch.
        if (c.bAbove)
            EXPECT_EQ(rcList.bottom, rcRow.top - 1) << c.dRowAt;
        else
            EXPECT_EQ(rcList.top, rcRow.bottom) << c.dRowAt;
        // The list is closed before the stage goes back to its old place, so the next case starts
        // from the same position.
        f.List().CloseList();
        ::SetWindowPos(hStage, nullptr, rcStage.left, rcStage.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
