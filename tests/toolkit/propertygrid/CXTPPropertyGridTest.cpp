/*
 * Exercises the grid window as a user or its parent would, by sending mouse, keyboard, command and
 * notify messages and then checking layout, focus, theme and the notifications the host recorded.
 * The grid arranges its parts around the list view: the tool bar above it, splitter and help panel
 * below. A modal drag needs its messages queued beforehand, and a rebuild may replace the view's
 * window. Tab order and panel heights are checked as whole sequences, since each step starts from
 * the state the last one left.
 */
#include "toolkit/propertygrid/CXTPPropertyGrid.h"

#include <gtest/gtest.h>

#include "tests/toolkit/propertygrid/GridTestHost.h"
#include "resources/Resource.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButtons.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceEdit.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridVerb.h"
#include "toolkit/propertygrid/CXTPPropertyGridOffice2013Theme.h"
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridVisualStudio2012Theme.h"

namespace {

// A grid with its help panel, height cy, in a host window of its own.
class CHelpGridHost : public CGridHost
{
public:
    // The host starts 10 high, so help is switched on while there is no room for it. The move to
    // the real height must then find the panel still at its full 58, not shrunk by that first
    // layout.
    explicit CHelpGridHost(int cy) : CGridHost(300, 10)
    {
        m_grid.ShowHelpPanel(TRUE);
        m_grid.MoveWindow(0, 0, 300, cy);
    }
};

// Window rectangles are in screen coordinates, but the height is the same in any, so no conversion
// is needed.
int ViewHeight(CXTPPropertyGrid& grid)
{
    CRect rc;
    grid.GetView()->GetWindowRect(&rc);
    return rc.Height();
}

// Holds Shift down in the thread's key state while alive.
class CShiftKeyDown
{
public:
    // Alters the state that GetKeyState reads for this thread, not the physical keyboard. The
    // untouched copy in m_state is what the destructor puts back, even when a failed ASSERT leaves
    // the test early.
    CShiftKeyDown()
    {
        ::GetKeyboardState(m_state);
        BYTE state[256];
        ::GetKeyboardState(state);
        // The high bit of an entry means that the key is down.
        state[VK_SHIFT] = 0x80;
        ::SetKeyboardState(state);
    }
    ~CShiftKeyDown() { ::SetKeyboardState(m_state); }

private:
    BYTE m_state[256] = {};
};

} // namespace

TEST(CXTPPropertyGridTest, HelpPanelShrinksOnlyWhenTheListWouldFallBelowItsMinimum)
{
    // All heights below are unscaled pixels, so they hold at a scale of 100 percent and the test
    // stops at any other.
    ASSERT_EQ(DAVGetDpiHelper()->ScaleY(20), 20);
    struct Case
    {
        int cy;
        int nList;
        int nHelp;
    };
    // At 200 the list gets 200 - 58 - 3 = 139. At 60 that would be -1, so the list is held at its
    // minimum of 20 and help shrinks to 60 - 20 - 3 = 37. At 20 or less even that cannot work, and
    // help keeps its 58 while the list vanishes.
    const Case cases[] = {{200, 139, 58}, {60, 20, 37}, {20, 0, 58}, {15, 0, 58}};
    for (const Case& c : cases) {
        CHelpGridHost host(c.cy);
        EXPECT_EQ(ViewHeight(host.m_grid), c.nList) << c.cy;
        EXPECT_EQ(host.m_grid.GetPaintManager()->m_nHelpHeight, c.nHelp) << c.cy;
        // The splitter can be hit where the list still has a height. For 60 the point is y = 60 -
        // 37 - 2 = 21, inside the splitter's rows 20 to 22.
        if (c.cy > 20) {
            EXPECT_EQ(host.m_grid.HitTestPanels(CPoint(10, c.cy - c.nHelp - 2)), 1) << c.cy;
        }
    }
}

TEST(CXTPPropertyGridTest, HelpSplitterDragStopsAtItsLimitAndEscapeKeepsTheLayout)
{
    struct Case
    {
        int yTo;
        BOOL bEscape;
        int nHelp;
        int nList;
    };
    // The tracker top stops at 20 + 25 = 45; the panel gets 200 - 45 - 2.
    const Case cases[] = {{10, FALSE, 153, 44}, {100, FALSE, 98, 99}, {10, TRUE, 58, 139}};
    for (const Case& c : cases) {
        CHelpGridHost host(200);
        CXTPPropertyGrid& grid = host.m_grid;
        // One pixel below the splitter's top edge at 139, so the drag begins on the splitter
        // itself.
        const int ySplitter = 200 - 58 - 2;
        ASSERT_EQ(grid.HitTestPanels(CPoint(50, ySplitter)), 1);
        ::PostMessageW(grid.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, c.yTo));
        // Escape has to be queued between the move and the button release, or the release would
        // already have ended the drag and applied the new height.
        if (c.bEscape)
            ::PostMessageW(grid.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        ::PostMessageW(grid.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(50, c.yTo));
        // The drag runs its own message loop inside this call and takes the posted messages from
        // the queue. They must be posted first, because the call does not return until the drag is
        // over.
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, ySplitter));
        EXPECT_EQ(grid.GetPaintManager()->m_nHelpHeight, c.nHelp) << c.yTo;
        EXPECT_EQ(ViewHeight(grid), c.nList) << c.yTo;
        EXPECT_NE(::GetCapture(), grid.GetSafeHwnd());
        MSG msg;
        // Escape ends the drag before the button release is read, so that message may still be
        // waiting. The queue is emptied while the grid window exists.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
}

TEST(CXTPPropertyGridTest, SortChangeNotifiesTheControlIdAndAnEmptySelectionIsNotReported)
{
    CGridHost host;
    CXTPPropertyGridItem* pCategory = host.m_grid.AddCategory(L"Cat");
    pCategory->AddChildItem(new CXTPPropertyGridItem(L"Name", L"v"));
    pCategory->ExpandItem();
    // Building the rows may have sent notifications of its own; only those caused by the sort
    // change should count.
    host.m_notifications.clear();

    host.m_grid.SetSortOrder(1);
    ASSERT_EQ(host.Count(1), 1);
    // Each recorded pair holds the notification code first and the control id second.
    for (const auto& n : host.m_notifications) {
        if (n.first == 1) {
            EXPECT_EQ(n.second, 103);
        }
    }
    // No item was made current, so there is no selection for the rebuild to report, although the
    // list was emptied and refilled.
    EXPECT_EQ(host.Count(2), 0);

    host.m_notifications.clear();
    // Asking for the order already in use changes nothing and must stay silent, or a parent that
    // reacts by setting the order could loop.
    host.m_grid.SetSortOrder(1);
    EXPECT_EQ(host.Count(1), 0);
}

TEST(CXTPPropertyGridTest, ThemesAreInstalledByIdAndUnknownIdsKeepTheLook)
{
    CGridHost host;
    CXTPPropertyGrid& grid = host.m_grid;
    // A custom colour set before the first theme change serves as a probe: theme 12 has to carry
    // it over, while theme 10 replaces it.
    grid.GetPaintManager()->GetItemMetrics()->m_clrCategoryFore.SetCustomValue(RGB(1, 2, 3));
    grid.SetPaintTheme(12);
    CXTPPropertyGridPaintManager* pTheme12 = grid.GetPaintManager();
    EXPECT_NE(dynamic_cast<CXTPPropertyGridOffice2013Theme*>(pTheme12), nullptr);
    EXPECT_EQ(static_cast<COLORREF>(pTheme12->GetItemMetrics()->m_clrCategoryFore), RGB(1, 2, 3));

    grid.SetPaintTheme(14);
    // An unknown id is remembered and reported back, yet the manager object installed for theme 12
    // stays in place.
    EXPECT_EQ(grid.GetPaintTheme(), 14);
    EXPECT_EQ(grid.GetPaintManager(), pTheme12);

    // Theme 10 copies the text colour into the category text slot.
    grid.SetPaintTheme(10);
    EXPECT_NE(dynamic_cast<CXTPPropertyGridVisualStudio2012Theme*>(grid.GetPaintManager()), nullptr);
    EXPECT_EQ(static_cast<COLORREF>(grid.GetPaintManager()->GetItemMetrics()->m_clrCategoryFore), RGB(30, 30, 30));
}

TEST(CXTPPropertyGridTest, VariableRowHeightsRebuildTheViewOnlyOnAChange)
{
    CGridHost host;
    CXTPPropertyGrid& grid = host.m_grid;
    CXTPPropertyGridItem* pCategory = grid.AddCategory(L"Cat");
    CXTPPropertyGridItem* pTall = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Tall", L"v"));
    pTall->SetHeight(40);
    pCategory->ExpandItem();
    // The window handle is the measure of a rebuild: the same handle afterwards means that the
    // list box was kept.
    const HWND hView = grid.GetView()->GetSafeHwnd();
    grid.SetVariableRowHeights(FALSE);
    EXPECT_EQ(grid.GetView()->GetSafeHwnd(), hView);

    // A list box takes its variable-height style at creation, so this change needs a new window.
    // The view is fetched from the grid again below for that reason.
    grid.SetVariableRowHeights(TRUE);
    EXPECT_NE(grid.GetView()->GetStyle() & LBS_OWNERDRAWVARIABLE, 0u);
    // Both rows, the category and its item, must come back after the rebuild. The check is an
    // ASSERT because the next line reads row 1.
    ASSERT_EQ(grid.GetView()->GetCount(), 2);
    EXPECT_EQ(grid.GetView()->GetItemHeight(1), 40);
}

TEST(CXTPPropertyGridTest, TabAndShiftTabWalkTheStopsInOrder)
{
    CGridHost host;
    // Both buttons are siblings of the grid. Tab order among siblings follows their stacking
    // order, which is why the first one is raised to the top after it is created.
    CWnd before;
    CWnd after;
    // Dialog controls before and after the grid in the Tab order.
    before.CreateEx(0, L"BUTTON", L"before", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 250, 50, 20, host.GetSafeHwnd(),
                    nullptr);
    ::SetWindowPos(before.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    after.CreateEx(0, L"BUTTON", L"after", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 60, 250, 50, 20, host.GetSafeHwnd(),
                   nullptr);
    CXTPPropertyGrid& grid = host.m_grid;
    CXTPPropertyGridItem* pCategory = grid.AddCategory(L"Cat");
    CXTPPropertyGridItem* pItem = pCategory->AddChildItem(new CXTPPropertyGridItem(L"Name", L"v"));
    pItem->SetItemFlags(CXTPPropertyGridItem::xtpGridItemHasEdit | CXTPPropertyGridItem::xtpGridItemHasComboButton);
    pCategory->ExpandItem();
    // The in-place edit and the buttons belong to the current item, so it is made current before
    // the button is looked up and the walk begins.
    pItem->MakeCurrent();
    CXTPPropertyGridView* pView = grid.GetView();
    CXTPPropertyGridInplaceEdit& edit = grid.GetInplaceEdit();
    CXTPPropertyGridInplaceButton* pCombo = pItem->GetInplaceButtons()->GetAt(0);
    pView->SetFocus();
    ASSERT_EQ(::GetFocus(), pView->GetSafeHwnd());

    // Forward: list, edit, combo button, next control.
    pView->SendMessage(WM_CHAR, VK_TAB, 0);
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    edit.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(::GetFocus(), pView->GetSafeHwnd());
    // An in-place button has no focus of its own: the list keeps the keyboard focus and remembers
    // which button is marked. Both must be checked to tell the button stop from the list stop.
    EXPECT_EQ(pView->GetFocusedButton(), pCombo);
    pView->SendMessage(WM_CHAR, VK_TAB, 0);
    EXPECT_EQ(::GetFocus(), after.GetSafeHwnd());

    // Backward from the button: the edit, then the list, then the control before.
    pItem->MakeCurrent();
    pView->SetFocus();
    pView->FocusInplaceButton(pCombo);
    {
        // Shift stays down for this block alone; the closing brace restores the keys before the
        // controls are destroyed.
        CShiftKeyDown shift;
        pView->SendMessage(WM_CHAR, VK_TAB, 0);
        EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
        edit.SendMessage(WM_KEYDOWN, VK_TAB, 0);
        EXPECT_EQ(::GetFocus(), pView->GetSafeHwnd());
        EXPECT_EQ(pView->GetFocusedButton(), nullptr);
        pView->SendMessage(WM_CHAR, VK_TAB, 0);
        EXPECT_EQ(::GetFocus(), before.GetSafeHwnd());

        // Shift+Tab from the next control comes back to the last button.
        after.SetFocus();
        // The grid reads the Shift key as focus arrives to decide which end to enter from. With
        // Shift down it goes to the last stop, the combo button, and not to the list's rows.
        grid.SetFocus();
        EXPECT_EQ(::GetFocus(), pView->GetSafeHwnd());
        EXPECT_EQ(pView->GetFocusedButton(), pCombo);
    }
    // The buttons are children of the host's window and are destroyed explicitly while it still
    // exists.
    before.DestroyWindow();
    after.DestroyWindow();
}

TEST(CXTPPropertyGridTest, VerbClicksReportTheScreenPoint)
{
    CGridHost host;
    CXTPPropertyGrid& grid = host.m_grid;
    CXTPPropertyGridVerb* pVerb = grid.AddVerb(L"Reset", 1);
    ASSERT_TRUE(grid.IsVerbsVisible());
    // The point is given in the grid's client coordinates, and the verb has to store it in screen
    // coordinates, where a menu could be opened.
    grid.OnVerbClicked(0, CPoint(5, 6));
    ASSERT_EQ(host.Count(10), 1);
    CPoint ptExpected(5, 6);
    grid.ClientToScreen(&ptExpected);
    EXPECT_EQ(pVerb->m_ptClick, ptExpected);
    grid.AddVerb(L"Apply", 2);

    // The walk reaches the verbs after the rows; keys move among them.
    grid.MoveFocus(4, TRUE);
    // Verbs are not windows either: the grid itself takes the focus, and m_nFocusedVerb says which
    // verb is marked.
    EXPECT_EQ(::GetFocus(), grid.GetSafeHwnd());
    EXPECT_EQ(grid.m_nFocusedVerb, 0);
    struct Step
    {
        UINT nKey;
        int nVerb;
    };
    // Each step starts where the last one ended. With two verbs, Down from 1 wraps to 0 and Left
    // from 0 wraps to 1; Tab then leaves the verbs, which clears the mark to -1 and gives the
    // focus back to the list.
    const Step steps[] = {{VK_RIGHT, 1}, {VK_DOWN, 0}, {VK_LEFT, 1}, {VK_TAB, -1}};
    for (const Step& step : steps) {
        grid.SendMessage(WM_KEYDOWN, step.nKey, 0);
        EXPECT_EQ(grid.m_nFocusedVerb, step.nVerb) << step.nKey;
    }
    EXPECT_EQ(::GetFocus(), grid.GetView()->GetSafeHwnd());
    try {
        // Valid indexes are 0 and 1 here. The exception is thrown as a pointer, so the handler has
        // to release it with Delete.
        grid.OnVerbClicked(3, CPoint(0, 0));
        ADD_FAILURE() << "no exception";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

TEST(CXTPPropertyGridTest, SortToolBarShowsTheOrderAndSetsIt)
{
    CGridHost host;
    CXTPPropertyGrid& grid = host.m_grid;
    grid.AddCategory(L"Cat")->AddChildItem(new CXTPPropertyGridItem(L"Name", L"v"));
    grid.ShowToolBar(TRUE);
    CXTPPropertyGridToolBar& bar = grid.GetToolBar();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    ASSERT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(bar.GetItemID(0), static_cast<UINT>(XTP_IDC_SORT_CATEGORIZED));
    EXPECT_EQ(bar.GetItemID(1), static_cast<UINT>(XTP_IDC_SORT_ALPHABETIC));
    CRect rcView;
    grid.GetView()->GetWindowRect(&rcView);
    grid.ScreenToClient(&rcView);
    // The tool bar takes the top 25 pixels and the list begins directly below it.
    EXPECT_EQ(rcView.top, 25);

    struct Case
    {
        UINT nCommand;
        int nOrder;
        UINT nCheckedIndex;
    };
    // Alphabetical comes first because the grid starts out categorized; in this sequence both
    // commands cause a real change.
    const Case cases[] = {{XTP_IDC_SORT_ALPHABETIC, 1, 1}, {XTP_IDC_SORT_CATEGORIZED, 0, 0}};
    for (const Case& c : cases) {
        grid.SendMessage(WM_COMMAND, c.nCommand, 0);
        EXPECT_EQ(grid.GetView()->GetSortOrder(), c.nOrder);
        EXPECT_NE(bar.GetButtonState(static_cast<int>(c.nCheckedIndex)) & TBSTATE_CHECKED, 0u) << c.nCommand;
        // With two buttons, 1 minus the checked index is the other one. It must be released, as
        // just one order can be in force.
        EXPECT_EQ(bar.GetButtonState(static_cast<int>(1 - c.nCheckedIndex)) & TBSTATE_CHECKED, 0u) << c.nCommand;
    }

    // Imitates the request a tooltip sends when it needs its text. The command id in idFrom
    // selects the text, and the grid answers by filling szText in this same structure.
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = bar.GetSafeHwnd();
    info.hdr.idFrom = XTP_IDC_SORT_ALPHABETIC;
    info.hdr.code = TTN_GETDISPINFOW;
    grid.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(info.szText, L"Alphabetical");
}

TEST(CXTPPropertyGridTest, ThemeRefreshesSetTheirStandardColours)
{
    CXTPColorManager* pColors = DAVGetColorManager();
    struct Case
    {
        int nTheme;
        int nSlot;
        COLORREF clrExpected;
    };
    // Slots: 0 border, 1 default line, 2 background, 3 selection back.
    const Case cases[] = {
        {1, 0, pColors->GetColor(57)},
        {7, 1, pColors->GetColor(30)},
        {9, 1, RGB(240, 240, 240)},
        {9, 2, RGB(222, 225, 231)},
        {8, 2, RGB(173, 209, 255)},
        {13, 3, RGB(51, 153, 255)},
        {6, 1, pColors->GetColor(COLOR_BTNFACE)},
        {11, 2, RGB(37, 37, 38)},
    };
    // One grid goes through all the themes, so each has to overwrite what its predecessor left.
    // Slot 2, for example, must change from theme 9 to theme 8 and again for theme 11.
    CGridHost host;
    for (const Case& c : cases) {
        host.m_grid.SetPaintTheme(c.nTheme);
        CXTPPropertyGridPaintManager* pPaintManager = host.m_grid.GetPaintManager();
        // Indexed by the slot number of the case; storing the values as COLORREF reads the colour
        // in effect at that moment.
        const COLORREF clrSlots[] = {pPaintManager->m_clrShadow, pPaintManager->GetItemMetrics()->m_clrLine,
                                     pPaintManager->m_clrFace, pPaintManager->m_clrHighlight};
        EXPECT_EQ(clrSlots[c.nSlot], c.clrExpected) << c.nTheme << " " << c.nSlot;
        // Repaints with the theme just installed, so that its drawing code runs as well. No pixels
        // are checked.
        host.m_grid.RedrawGrid();
    }
    // Without a recognised system theme, theme 2 keeps the base colours.
    if (pColors->GetCurrentSystemTheme() == 0) {
        host.m_grid.SetPaintTheme(2);
        EXPECT_EQ(static_cast<COLORREF>(host.m_grid.GetPaintManager()->m_clrFace), pColors->GetColor(COLOR_BTNFACE));
    }
}
