/*
 * Checks the tab navigator of a property sheet through real windows. Each test puts TestPage
 * objects into a CXTPPropertySheet, calls Create, and then fetches the sheet's navigator as a tab
 * control. From there a test compares tabs with pages, posts mouse clicks, inserts a page late or
 * asks for the background brush. Pages are declared before the sheet that holds pointers to them,
 * so they are destroyed after it.
 */
#include <gtest/gtest.h>

#include "PropertySheetTestSupport.h"
#include "platform/classlib/CClientDC.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPPropertyPageTabNavigator.h"

namespace {

// The cast is unchecked, so it holds only for sheets whose navigator is the tab control. It has to
// follow Create in these tests, which look at the tab window itself.
CXTPPropertyPageTabNavigator* TabsOf(CXTPPropertySheet& sheet)
{
    return static_cast<CXTPPropertyPageTabNavigator*>(sheet.GetNavigator());
}

// Clicks the centre of a tab. The button messages are posted, not sent, so nothing happens until
// PumpPending dispatches them; the caller sees the finished page change when this returns.
void ClickTab(CXTPPropertyPageTabNavigator* pTabs, int nIndex)
{
    const CPoint pt = pTabs->GetItem(nIndex)->GetRect().CenterPoint();
    pTabs->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pTabs->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpPending(true);
}

} // namespace

TEST(CXTPPropertyPageTabNavigatorTest, OneTabPerPageInOrder)
{
    TestPage pages[4] = {TestPage(L"General"), TestPage(L"Colors"), TestPage(L"Keys"), TestPage(L"About")};
    CXTPPropertySheet sheet(L"Tabs");
    for (TestPage& page : pages)
        sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    CXTPPropertyPageTabNavigator* pTabs = TabsOf(sheet);
    EXPECT_EQ(CXTPPropertyPageTabNavigator::kNavigatorId, pTabs->GetDlgCtrlID());
    EXPECT_EQ(CXTPTabPaintManager::davTabColorWinNative, pTabs->GetPaintManager()->GetColor());
    ASSERT_EQ(4, pTabs->GetItemCount());
    const wchar_t* captions[] = {L"General", L"Colors", L"Keys", L"About"};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(CString(captions[i]), pTabs->GetItem(i)->GetCaption());
        // The link between tab and page runs both ways: the tab's data holds the page's address,
        // and the page holds its navigator item.
        EXPECT_EQ(reinterpret_cast<DWORD_PTR>(&pages[i]), pTabs->GetItem(i)->GetData());
        EXPECT_EQ(pTabs->GetItem(i), pages[i].GetNavigatorItem());
        if (i > 0) {
            // Neighbouring tabs share an edge, with neither gap nor overlap.
            EXPECT_EQ(pTabs->GetItem(i - 1)->GetRect().right, pTabs->GetItem(i)->GetRect().left);
        }
    }
    EXPECT_EQ(0, pTabs->GetCurSel());
    // The page lies inside the tab control's page area.
    CRect rcTabs = ClientRectOf(pTabs->m_hWnd, sheet.m_hWnd);
    CRect rcArea = rcTabs;
    // With FALSE, AdjustRect shrinks the control's rectangle to the area left for the page, in the
    // same sheet coordinates.
    pTabs->AdjustRect(FALSE, &rcArea);
    const CRect rcPage = sheet.GetPageRect();
    CRect rcInside;
    EXPECT_TRUE(rcInside.IntersectRect(&rcArea, &rcPage));
    // An intersection equal to the page rectangle means that no part of the page sticks out of the
    // area.
    EXPECT_EQ(rcPage, rcInside);
    sheet.DestroyWindow();
}

TEST(CXTPPropertyPageTabNavigatorTest, ClickingATabChangesThePageUnlessRefused)
{
    TestPage pages[3] = {TestPage(L"One"), TestPage(L"Two"), TestPage(L"Three")};
    CXTPPropertySheet sheet(L"Clicks");
    for (TestPage& page : pages)
        sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    CXTPPropertyPageTabNavigator* pTabs = TabsOf(sheet);

    ClickTab(pTabs, 2);
    EXPECT_EQ(&pages[2], sheet.GetActivePage());
    EXPECT_EQ(2, pTabs->GetCurSel());
    EXPECT_TRUE(pages[2].IsWindowVisible());
    EXPECT_FALSE(pages[0].IsWindowVisible());

    // Page Three now refuses to be left. The click on tab 1 must change neither the active page
    // nor the selected tab, and the refusal comes before page Two's window would be created.
    pages[2].m_bAllowDeactivate = FALSE;
    ClickTab(pTabs, 1);
    EXPECT_EQ(&pages[2], sheet.GetActivePage());
    EXPECT_EQ(2, pTabs->GetCurSel());
    EXPECT_EQ(nullptr, pages[1].m_hWnd) << "the refused page was never made";
    sheet.DestroyWindow();
}

TEST(CXTPPropertyPageTabNavigatorTest, PageAddedLaterGetsItsTabAndKeepsTheSelection)
{
    TestPage pages[3] = {TestPage(L"One"), TestPage(L"Two"), TestPage(L"Late")};
    CXTPPropertySheet sheet(L"Later");
    sheet.AddPage(&pages[0]);
    sheet.AddPage(&pages[1]);
    // Before Create this just picks the start page, so page Two is the one that is active when the
    // third page arrives.
    sheet.SetActivePage(1);
    ASSERT_TRUE(sheet.Create());
    sheet.InsertPage(1, &pages[2]);
    CXTPPropertyPageTabNavigator* pTabs = TabsOf(sheet);
    ASSERT_EQ(3, pTabs->GetItemCount());
    EXPECT_EQ(CString(L"Late"), pTabs->GetItem(1)->GetCaption());
    EXPECT_NE(nullptr, pages[2].m_hWnd) << "made at once";
    EXPECT_FALSE(pages[2].IsWindowVisible());
    EXPECT_EQ(&pages[1], sheet.GetActivePage());
    // Inserting at index 1 pushes page Two from index 1 to 2. The selection follows the page and
    // not the old index.
    EXPECT_EQ(2, pTabs->GetCurSel());
    EXPECT_EQ(1, sheet.GetPageIndex(&pages[2]));
    sheet.DestroyWindow();
}

TEST(CXTPPropertyPageTabNavigatorTest, PagesTakeTheThemedPaneFillWithoutItsBorder)
{
    TestPage page(L"Themed");
    CXTPPropertySheet sheet(L"Brush");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    CXTPPropertyPageTabNavigator* pTabs = TabsOf(sheet);
    CClientDC dc(&page);
    HBRUSH hBrush = pTabs->GetPageBrush(&dc, &page);
    ASSERT_NE(nullptr, hBrush) << "Wine's light theme has the TAB class";
    EXPECT_EQ(hBrush, pTabs->GetPageBrush(&dc, &page)) << "made once";
    LOGBRUSH lb = {};
    ::GetObjectW(hBrush, sizeof(lb), &lb);
    // A pattern brush paints from a bitmap, so the page gets the theme's picture of the pane and
    // not one flat colour.
    EXPECT_EQ(static_cast<UINT>(BS_PATTERN), lb.lbStyle);

    // The page's background is the brush's: its corner is the pane's fill, not its border.
    page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect rc;
    page.GetClientRect(&rc);
    const COLORREF clrCorner = dc.GetPixel(0, 0);
    // The second sample lies 3 pixels in from the right edge at half height. A border drawn into
    // the brush would show at (0, 0) and make the two colours differ.
    const COLORREF clrMiddle = dc.GetPixel(rc.Width() - 3, rc.Height() / 2);
    EXPECT_EQ(clrMiddle, clrCorner);

    // A system colour change makes the brush again.
    pTabs->SendMessage(WM_SYSCOLORCHANGE);
    // The new handle is checked for null but not compared with the old one, because GDI may give
    // out the same handle value again.
    HBRUSH hAgain = pTabs->GetPageBrush(&dc, &page);
    EXPECT_NE(nullptr, hAgain);
    sheet.DestroyWindow();
}
