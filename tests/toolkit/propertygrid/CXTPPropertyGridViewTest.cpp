/*
 * Checks the list view inside the grid: where its divider may go, which rows each sort order
 * produces, how keys, tooltips and accessibility calls are answered. Rows come from the grid's
 * item tree, so a test first adds and expands items and then compares the captions listed or sends
 * the view a message. An item's stored index must match its row after each rebuild, insertion or
 * removal. Tests that depend on the pointer or the Ctrl key change that state for the thread or
 * desktop and rely on a guard object to put it back.
 */
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

#include <gtest/gtest.h>

#include "tests/toolkit/propertygrid/GridTestHost.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceList.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"

namespace {

// Holds Ctrl down in the thread's key state while alive.
class CControlKeyDown
{
public:
    // Two copies are taken so that m_state stays unmodified for the destructor. The high bit set
    // below marks Ctrl as down for GetKeyState in this thread; the physical keyboard is not
    // involved.
    CControlKeyDown()
    {
        ::GetKeyboardState(m_state);
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_CONTROL] = 0x80;
        ::SetKeyboardState(state);
    }
    ~CControlKeyDown() { ::SetKeyboardState(m_state); }

private:
    BYTE m_state[256] = {};
};

// Two categories of plain items and a hidden third one.
void AddSortFixture(CXTPPropertyGrid& grid)
{
    // Only the first category is expanded, and its children are added as "b" then "a", so that
    // alphabetical order differs from the order of insertion.
    CXTPPropertyGridItem* pFirst = grid.AddCategory(L"Cat1");
    pFirst->AddChildItem(new CXTPPropertyGridItem(L"b", L""));
    pFirst->AddChildItem(new CXTPPropertyGridItem(L"a", L""));
    grid.AddCategory(L"Cat2")->AddChildItem(new CXTPPropertyGridItem(L"c", L""));
    auto* pHidden = new CXTPPropertyGridItem(L"Cat3");
    // Hidden before it joins the grid, so the category is not listed even for a moment. Its child
    // "z" must stay out of all three sort orders.
    pHidden->SetHidden(TRUE);
    grid.AddCategory(L"Cat3", pHidden)->AddChildItem(new CXTPPropertyGridItem(L"z", L""));
    pFirst->ExpandItem();
}

// Turns literals into CString, so that comparison with the listed rows goes by text and not by
// pointer.
std::vector<CString> Captions(std::initializer_list<LPCWSTR> list)
{
    std::vector<CString> result;
    for (LPCWSTR lpsz : list)
        result.emplace_back(lpsz);
    return result;
}

} // namespace

TEST(CXTPPropertyGridViewTest, ProportionalDividerStaysWithinItsLimits)
{
    struct Case
    {
        int x;
        double dExpected;
        int nDividerX;
    };
    // The share of the width is held between 0.1 and 0.85. In a window 300 wide, x = 10 would be
    // 0.033 and becomes 0.1, or 30 pixels; x = 290 would be 0.967 and becomes 0.85, or 255.
    const Case cases[] = {{10, 0.1, 30}, {290, 0.85, 255}, {150, 0.5, 150}, {-40, 0.1, 30}};
    CGridHost host;
    CXTPPropertyGridView& view = host.View();
    CRect rc;
    view.GetWindowRect(&rc);
    // The pixel column of the table holds for this width alone, so the test stops if the view has
    // another.
    ASSERT_EQ(rc.Width(), 300);
    for (const Case& c : cases) {
        view.MoveDivider(c.x);
        EXPECT_DOUBLE_EQ(view.GetDividerPos(), c.dExpected) << c.x;
        EXPECT_EQ(view.GetDividerX(), c.nDividerX) << c.x;
    }
    // With no width there is nothing to divide by, and the position becomes one half. The last
    // case left 0.1, so 0.5 cannot simply be the old value.
    view.MoveWindow(0, 0, 0, 100);
    view.MoveDivider(100);
    EXPECT_DOUBLE_EQ(view.GetDividerPos(), 0.5);
}

TEST(CXTPPropertyGridViewTest, PixelDividerStaysWithinTheWindow)
{
    struct Case
    {
        int x;
        int nExpected;
    };
    // In pixel mode the divider may go from 1 up to the full width of 300, so it does not reach 0
    // on the left.
    const Case cases[] = {{-5, 1}, {0, 1}, {120, 120}, {500, 300}};
    CGridHost host;
    CXTPPropertyGridView& view = host.View();
    view.SetDividerProportional(FALSE);
    for (const Case& c : cases) {
        view.MoveDivider(c.x);
        EXPECT_EQ(view.GetDividerX(), c.nExpected) << c.x;
    }
    // Without a width there is no upper limit to apply, and 500 is kept as given; limiting it to 0
    // would lose the position while the window is collapsed.
    view.MoveWindow(0, 0, 0, 100);
    view.MoveDivider(500);
    EXPECT_EQ(view.GetDividerX(), 500);
}

TEST(CXTPPropertyGridViewTest, DividerHitZone)
{
    struct Case
    {
        int x;
        int nHit;
    };
    // The divider stands at 150, half of 300. The zone reaches 3 pixels to the left and 2 to the
    // right, from 147 to 152; 256 reports a hit and -1 a miss.
    const Case cases[] = {{146, -1}, {147, 256}, {150, 256}, {152, 256}, {153, -1}};
    CGridHost host;
    CXTPPropertyGridView& view = host.View();
    EXPECT_EQ(view.HitTestDivider(150), -1); // no rows yet
    host.m_grid.AddCategory(L"Cat");
    for (const Case& c : cases)
        EXPECT_EQ(view.HitTestDivider(c.x), c.nHit) << c.x;

    // Over the divider the view shows its own split cursor.
    CCursorKeeper cursor;
    // Loading the same cursor resource again yields the same shared handle, so the handles can be
    // compared directly.
    HCURSOR hSplit = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9970));
    ASSERT_NE(hSplit, nullptr);
    // The cursor message carries no position, so the real pointer is placed over the divider, in
    // the first row, before the message is sent.
    CPoint pt(150, 5);
    view.ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    view.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), hSplit);
}

TEST(CXTPPropertyGridViewTest, ControlArrowsMoveTheDivider)
{
    struct Case
    {
        UINT nKey;
        BOOL bRtl;
        int nExpected;
    };
    // One key press moves the divider 3 pixels from 150. In a mirrored layout x grows to the left,
    // so the right arrow lowers the position there.
    const Case cases[] = {{VK_RIGHT, FALSE, 153}, {VK_LEFT, FALSE, 147}, {VK_RIGHT, TRUE, 147}, {VK_LEFT, TRUE, 153}};
    for (const Case& c : cases) {
        CGridHost host;
        CXTPPropertyGridView& view = host.View();
        // Pixel mode makes the 3 pixel step exact; as a share of the width it could be rounded.
        view.SetDividerProportional(FALSE);
        view.SetDividerPos(150);
        if (c.bRtl)
            view.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        CControlKeyDown ctrl;
        view.SendMessage(WM_KEYDOWN, c.nKey, 0);
        EXPECT_EQ(view.GetDividerX(), c.nExpected) << c.nKey << " rtl " << c.bRtl;
    }
}

TEST(CXTPPropertyGridViewTest, SortOrdersBuildTheirRows)
{
    struct Case
    {
        int nOrder;
        std::vector<CString> rows;
    };
    // Order 0 lists categories with the children of expanded ones. Orders 1 and 2 drop the
    // categories and list all their items, "c" included although Cat2 is collapsed, sorted by
    // caption in order 1 and as added in order 2.
    const Case cases[] = {
        {0, Captions({L"Cat1", L"b", L"a", L"Cat2"})},
        {1, Captions({L"a", L"b", L"c"})},
        {2, Captions({L"b", L"a", L"c"})},
    };
    for (const Case& c : cases) {
        CGridHost host;
        AddSortFixture(host.m_grid);
        // Clears what building the fixture reported, so the count covers the rebuild alone.
        host.m_notifications.clear();
        host.View().RebuildRows(c.nOrder, FALSE, TRUE);
        EXPECT_EQ(host.RowCaptions(), c.rows) << c.nOrder;
        EXPECT_EQ(host.View().GetSortOrder(), c.nOrder);
        // The view starts in order 0, so rebuilding with it is no change and sends nothing; the
        // other two orders send one notification each.
        EXPECT_EQ(host.Count(1), c.nOrder != 0 ? 1 : 0);
        // Items cache their row number, and other code finds rows by it, so each cached value has
        // to match after a rebuild.
        for (int i = 0; i < host.View().GetCount(); ++i)
            EXPECT_EQ(host.View().GetItemAt(i)->GetIndex(), i);
    }
}

TEST(CXTPPropertyGridViewTest, NewCategorySwitchesBackToCategorized)
{
    CGridHost host;
    AddSortFixture(host.m_grid);
    host.View().RebuildRows(1, FALSE, TRUE);
    // A category has no row in a flat order, so adding one returns the view to order 0. Cat1 comes
    // back expanded, as its state is kept in the item and not in the list.
    host.m_grid.AddCategory(L"Cat4");
    EXPECT_EQ(host.View().GetSortOrder(), 0);
    EXPECT_EQ(host.RowCaptions(), Captions({L"Cat1", L"b", L"a", L"Cat2", L"Cat4"}));
}

TEST(CXTPPropertyGridViewTest, ExpandAndCollapseInsertAndRemoveRows)
{
    CGridHost host;
    AddSortFixture(host.m_grid);
    CXTPPropertyGridItem* pCat2 = host.m_grid.FindItemByCaption(L"Cat2");
    CXTPPropertyGridItem* pCat1 = host.m_grid.FindItemByCaption(L"Cat1");
    pCat2->ExpandItem();
    EXPECT_EQ(host.RowCaptions(), Captions({L"Cat1", L"b", L"a", L"Cat2", L"c"}));
    // Removes the two rows below Cat1 and moves those that follow up by two: "c" goes from row 4
    // to row 2, and its stored index must follow.
    pCat1->CollapseItem();
    EXPECT_EQ(host.RowCaptions(), Captions({L"Cat1", L"Cat2", L"c"}));
    // A collapsed item is still found in the tree; it has merely lost its row.
    EXPECT_FALSE(host.m_grid.FindItemByCaption(L"a")->IsVisible());
    EXPECT_EQ(host.m_grid.FindItemByCaption(L"c")->GetIndex(), 2);

    // Enter toggles the current row's item; "+" expands it.
    pCat1->MakeCurrent();
    host.View().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(pCat1->IsExpanded());
    host.View().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(pCat1->IsExpanded());
}

TEST(CXTPPropertyGridViewTest, VariableRowsAreCappedAt255)
{
    struct Case
    {
        int nHeight;
        int nExpected;
    };
    // A list box row can be at most 255 pixels high, so 300 is cut to that, while 255 itself and
    // smaller heights pass unchanged.
    const Case cases[] = {{300, 255}, {40, 40}, {255, 255}};
    for (const Case& c : cases) {
        // The variable-height style is given when the window is created, since a list box does not
        // take it up later.
        CGridHost host(300, 200, LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT);
        CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
        CXTPPropertyGridItem* pItem = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Tall", L""));
        // Set before the category is expanded, so the height is known when the row is inserted and
        // measured.
        pItem->SetHeight(c.nHeight);
        pCategory->ExpandItem();
        ASSERT_TRUE((host.View().GetStyle() & LBS_OWNERDRAWVARIABLE) != 0);
        EXPECT_EQ(host.View().GetItemHeight(pItem->GetIndex()), c.nExpected) << c.nHeight;
        EXPECT_EQ(host.View().GetItemHeight(pCategory->GetIndex()), host.View().GetDefaultRowHeight());
    }
}

TEST(CXTPPropertyGridViewTest, KeysOpenTheDropDownOfAComboItem)
{
    struct Case
    {
        UINT message;
        UINT nKey;
        DWORD dwFlags;
        BOOL bOpens;
    };
    // Flags 5 let the item drop down a list and flags 1 do not. The arrow keys arrive as system
    // keys because Alt is held; F5 shows that other keys leave the list closed.
    const Case cases[] = {
        {WM_KEYDOWN, VK_F4, 5, TRUE},  {WM_SYSKEYDOWN, VK_DOWN, 5, TRUE}, {WM_SYSKEYDOWN, VK_UP, 5, TRUE},
        {WM_KEYDOWN, VK_F4, 1, FALSE}, {WM_KEYDOWN, VK_F5, 5, FALSE},
    };
    for (const Case& c : cases) {
        CGridHost host;
        CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
        CXTPPropertyGridItem* pItem = new CXTPPropertyGridItem(L"Choice", L"Two");
        pItem->SetItemFlags(c.dwFlags);
        pCategory->AddChildItem(pItem);
        for (LPCWSTR lpsz : {L"One", L"Two", L"Three"})
            pItem->GetConstraints()->AddConstraint(lpsz);
        pCategory->ExpandItem();
        pItem->MakeCurrent();
        host.View().SendMessage(c.message, c.nKey, 0);
        CXTPPropertyGridInplaceList& list = host.m_grid.GetInplaceList();
        EXPECT_EQ(list.GetItem() == pItem, c.bOpens) << c.message << " " << c.nKey;
        // The list's window may not exist if nothing was opened, so the handle is tested before
        // the style is read.
        EXPECT_EQ(list.GetSafeHwnd() != nullptr && (list.GetStyle() & WS_VISIBLE) != 0, c.bOpens);
        if (c.bOpens) {
            EXPECT_EQ(list.GetCount(), 3);
            // The value "Two" is the second of the three entries, so the list opens with index 1
            // selected.
            EXPECT_EQ(list.GetCurSel(), 1);
            EXPECT_EQ(host.Count(11), 1);
        }
        // Called for the cases that opened nothing as well; it ends any drop-down before the host
        // is destroyed.
        list.CloseList();
    }
}

TEST(CXTPPropertyGridViewTest, TooltipOnlyForCutOffValues)
{
    struct Case
    {
        LPCWSTR lpszRow;
        BOOL bValueSide;
        BOOL bShows;
    };
    // The two sides of a row are judged separately: a tip appears where the text under the pointer
    // does not fit its own column. A category has no value to complete, so its value side shows
    // none.
    const Case cases[] = {
        {L"Long", TRUE, TRUE},    {L"Short", TRUE, FALSE},
        {L"Cat", TRUE, FALSE},    {L"A caption far too long for its narrow caption column", FALSE, TRUE},
        {L"Short", FALSE, FALSE},
    };
    CCursorKeeper cursor;
    for (const Case& c : cases) {
        CGridHost host;
        CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
        pCategory->AddChildItem(new CXTPPropertyGridItem(L"Long", L"A value much too long to fit in the value column"));
        pCategory->AddChildItem(new CXTPPropertyGridItem(L"Short", L"ok"));
        pCategory->AddChildItem(
            new CXTPPropertyGridItem(L"A caption far too long for its narrow caption column", L"1"));
        pCategory->ExpandItem();
        CXTPPropertyGridView& view = host.View();
        CXTPPropertyGridItem* pRow = host.m_grid.FindItemByCaption(c.lpszRow);
        const CRect rcRow = pRow->GetRowRect();
        // Twenty pixels past the divider is inside the value text; x = 30 is inside the caption.
        // The row's middle keeps the point away from its neighbours.
        CPoint pt(c.bValueSide ? view.GetDividerX() + 20 : 30, rcRow.CenterPoint().y);
        CPoint ptScreen = pt;
        view.ClientToScreen(&ptScreen);
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        CXTPPropertyGridToolTip& tip = view.GetToolTip();
        // The tip's window may not have been created if no tip was needed, hence the check of the
        // handle first.
        const BOOL bShown = tip.GetSafeHwnd() != nullptr && (tip.GetStyle() & WS_VISIBLE) != 0;
        EXPECT_EQ(bShown, c.bShows) << c.lpszRow << " value side " << c.bValueSide;
        if (c.bShows) {
            CString strText;
            tip.GetWindowText(strText);
            EXPECT_STREQ(strText, c.bValueSide ? pRow->GetDisplayText() : pRow->CopyCaption());
            // It sits over the cell it completes.
            CRect rcTip;
            tip.GetWindowRect(&rcTip);
            EXPECT_TRUE(rcTip.PtInRect(ptScreen));
        }
    }
}

TEST(CXTPPropertyGridViewTest, AnswersAccessibilityForTheList)
{
    CGridHost host;
    AddSortFixture(host.m_grid);
    CXTPPropertyGridView& view = host.View();
    long nCount = 0;
    EXPECT_EQ(view.GetAccessibleChildCount(&nCount), S_OK);
    // The children are the listed rows, Cat1, "b", "a" and Cat2. Items in the collapsed or hidden
    // categories do not count.
    EXPECT_EQ(nCount, 4);
    VARIANT varSelf;
    varSelf.vt = VT_I4;
    // CHILDID_SELF asks about the object being called. The same variant is used later on the
    // child, where it means the row itself.
    varSelf.lVal = CHILDID_SELF;
    BSTR bstrName = nullptr;
    EXPECT_EQ(view.GetAccessibleName(varSelf, &bstrName), S_OK);
    EXPECT_STREQ(bstrName, L"Properties Window");
    ::SysFreeString(bstrName);
    VARIANT varRole;
    view.GetAccessibleRole(varSelf, &varRole);
    EXPECT_EQ(varRole.lVal, ROLE_SYSTEM_TABLE);

    VARIANT varChild;
    varChild.vt = VT_I4;
    // Child ids start at 1 because 0 means the object itself, so id 2 is the second row, "b",
    // whose list index is 1.
    varChild.lVal = 2;
    IDispatch* pDispatch = nullptr;
    ASSERT_EQ(view.GetAccessibleChild(varChild, &pDispatch), S_OK);
    IAccessible* pAccessible = nullptr;
    // QueryInterface adds a reference of its own, so both pointers are released at the end. The
    // strings returned by the name calls belong to the caller too and are freed after use.
    ASSERT_EQ(pDispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&pAccessible)), S_OK);
    BSTR bstrChild = nullptr;
    EXPECT_EQ(pAccessible->get_accName(varSelf, &bstrChild), S_OK);
    EXPECT_STREQ(bstrChild, L"b");
    ::SysFreeString(bstrChild);
    VARIANT varState;
    pAccessible->get_accRole(varSelf, &varRole);
    EXPECT_EQ(varRole.lVal, ROLE_SYSTEM_ROW);
    pAccessible->get_accState(varSelf, &varState);
    // The row is listed, so it must not report itself as invisible; the other state bits are left
    // open.
    EXPECT_EQ(varState.lVal & STATE_SYSTEM_INVISIBLE, 0);
    pAccessible->Release();
    pDispatch->Release();
}
