/*
 * Checks a single property page: where its caption comes from, how it is created inside a sheet,
 * and how it scrolls when its area is too small. The caption tests need no window, since
 * LoadTemplateInfo reads the template alone. The others create a sheet around the page and compare
 * rectangles in the client coordinates of the sheet or page.
 */
#include <gtest/gtest.h>

#include "PropertySheetTestSupport.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

TEST(CXTPPropertyPageTest, CaptionComesFromTheTemplateUnlessTheHeaderHasOne)
{
    TestPage page(L"Tem&plate");
    EXPECT_TRUE(page.LoadTemplateInfo());
    EXPECT_EQ(CString(L"Tem&plate"), page.GetCaption());
    EXPECT_GT(page.GetTotalSize().cx, 0);

    TestPage titled(L"Template");
    // The flag makes pszTitle count. With it set, the header's title wins over the caption in the
    // template, even though the template is loaded afterwards.
    titled.m_psp.dwFlags |= PSP_USETITLE;
    titled.m_psp.pszTitle = L"Own title";
    EXPECT_TRUE(titled.LoadTemplateInfo());
    EXPECT_EQ(CString(L"Own title"), titled.GetCaption());
}

TEST(CXTPPropertyPageTest, PageCreatedAsChildOfTheSheet)
{
    TestPage page(L"Child");
    CXTPPropertySheet sheet(L"Sheet");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    const DWORD dwStyle = page.GetStyle();
    EXPECT_NE(0u, dwStyle & WS_CHILD);
    // DS_CONTROL lets the dialog work as a child, so that the Tab key can move through its
    // controls as part of the sheet.
    EXPECT_NE(0u, dwStyle & DS_CONTROL);
    EXPECT_EQ(0u, dwStyle & WS_CAPTION);
    EXPECT_EQ(sheet.m_hWnd, ::GetParent(page.m_hWnd));
    EXPECT_EQ(&sheet, page.GetPropertySheet());
    // The page fills the page area, which is as large as the template.
    CRect rcPage = ClientRectOf(page.m_hWnd, sheet.m_hWnd);
    EXPECT_EQ(sheet.GetPageRect(), rcPage);
    EXPECT_EQ(page.GetTotalSize(), rcPage.Size());
    sheet.DestroyWindow();
}

TEST(CXTPPropertyPageTest, SmallPageAreaScrollsAndTheLayoutFollows)
{
    TestPage page(L"Large", 200, 200);
    CXTPPropertySheet sheet(L"Scrolling");
    // The area is fixed at 100 by 80 before Create, smaller than the page in both directions, so
    // both scroll bars appear.
    sheet.SetPageSize(CSize(100, 80));
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    page.AddResizeItem(TestPage::kEditId, DAV_RESIZE_ANCHOR(0, 0, 1, 0));
    EXPECT_NE(0u, page.GetStyle() & WS_VSCROLL);
    EXPECT_NE(0u, page.GetStyle() & WS_HSCROLL);

    const CRect rcBefore = ClientRectOf(page.GetDlgItem(TestPage::kEditId)->m_hWnd, page.m_hWnd);
    const int nLine = CXTPDrawHelpers::DlgUnitsToPixels(5, 5).cy;
    page.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    // One line is 5 vertical dialog units in pixels. Scrolling down by nLine moves the edit
    // control up by the same amount.
    EXPECT_EQ(nLine, page.GetScrollPos(SB_VERT));
    CRect rcAfter = ClientRectOf(page.GetDlgItem(TestPage::kEditId)->m_hWnd, page.m_hWnd);
    EXPECT_EQ(rcBefore.top - nLine, rcAfter.top);
    // The layout item's stored rectangle has to move with the control. If it kept the unscrolled
    // position, the next layout would put the control back there.
    EXPECT_FLOAT_EQ(static_cast<float>(rcAfter.top), page.GetItem(0)->m_rect.top);

    page.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(0, page.GetScrollPos(SB_VERT));
    page.SendMessage(WM_VSCROLL, SB_LINEUP, 0); // nothing above the top
    EXPECT_EQ(rcBefore, ClientRectOf(page.GetDlgItem(TestPage::kEditId)->m_hWnd, page.m_hWnd));

    // The page never lays its controls out smaller than its design.
    CSize sz(10, 10);
    // The size is passed by reference and raised: 10 by 10 becomes the full template size.
    page.AdjustLayoutSize(sz);
    EXPECT_EQ(page.GetTotalSize(), sz);
    sheet.DestroyWindow();
}

TEST(CXTPPropertyPageTest, PageAsLargeAsItsAreaHasNoScrollBars)
{
    TestPage page(L"Fits");
    CXTPPropertySheet sheet(L"No scrolling");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(0u, page.GetStyle() & (WS_VSCROLL | WS_HSCROLL));
    // With no scroll range there is nothing to move, and ScrollBy reports that with FALSE.
    EXPECT_FALSE(page.ScrollBy(0, 10));
    sheet.DestroyWindow();
}
