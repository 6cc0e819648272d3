/*
 * Checks the colour sheet from outside, through its child windows, its pixels and the messages
 * sent to it. The first three tests open it modelessly over the shared stage window, so they can
 * inspect it right after creation; the last one runs it modally, because the result of DoModal is
 * what it checks. A colour set or clicked in one place is expected to show up in the others: the
 * hex box, the swatches and the two pages.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CTabCtrl.h"
#include "tests/toolkit/propertygrid/ColorTestSupport.h"
#include "toolkit/propertygrid/CXTPColorDialog.h"
#include "toolkit/propertygrid/CXTPColorHex.h"
#include "toolkit/propertygrid/CXTPColorPageCustom.h"
#include "toolkit/propertygrid/CXTPColorPageStandard.h"

namespace {

// GetWindowRect answers in screen coordinates, so the result is converted to make it comparable
// with the parent's client area and the other children.
CRect ChildRect(CWnd& parent, UINT nID)
{
    CRect rc;
    ::GetWindowRect(::GetDlgItem(parent.m_hWnd, static_cast<int>(nID)), &rc);
    parent.ScreenToClient(&rc);
    return rc;
}

// Texts beyond 63 characters are cut; the zeroed buffer gives an empty string when the window has
// no text.
CString TextOf(HWND hWnd)
{
    WCHAR sz[64] = {};
    ::GetWindowTextW(hWnd, sz, 64);
    return sz;
}

// A modeless sheet over the stage.
struct DialogFixture
{
    CXTPColorDialog dlg;

    DialogFixture(COLORREF clrNew, COLORREF clrCurrent, DWORD dwOptions)
        : dlg(clrNew, clrCurrent, dwOptions, CWnd::FromHandle(PropertyGridStage()))
    {
        dlg.Create(CWnd::FromHandle(PropertyGridStage()));
        PumpPending();
    }
};

} // namespace

// The options choose the extra controls; the hex box shows red first in
// upper-case digits and follows the new colour.
TEST(CXTPColorDialogTest, OptionsAndHexText)
{
    struct Case
    {
        DWORD dwOptions;
        bool bHex;
        bool bDropper;
    };
    // Bit 0x100 brings the hex box and 0x400 the dropper; 0x700 holds both, along with 0x200.
    const Case cases[] = {{0, false, false}, {0x100, true, false}, {0x400, false, true}, {0x700, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "options " << c.dwOptions);
        DialogFixture f(RGB(255, 128, 0), RGB(0, 0, 255), c.dwOptions);
        ASSERT_NE(f.dlg.m_hWnd, nullptr);
        EXPECT_EQ(TextOf(f.dlg.m_hWnd), CString(L"Colors"));
        HWND hHex = ::GetDlgItem(f.dlg.m_hWnd, CXTPColorDialog::kHexEditId);
        EXPECT_EQ(hHex != nullptr, c.bHex);
        EXPECT_EQ(::GetDlgItem(f.dlg.m_hWnd, CXTPColorDialog::kEyeDropperId) != nullptr, c.bDropper);
        if (c.bHex) {
            // A COLORREF keeps red in its low byte: this colour is 0x0080FF as a number, so the
            // channels must be swapped to read FF8000.
            EXPECT_EQ(TextOf(hHex), CString(L"#FF8000"));
            EXPECT_TRUE(::GetWindowLongPtrW(hHex, GWL_STYLE) & ES_READONLY);
            // Red 1 checks that a small channel is padded to two digits.
            f.dlg.SetNewColor(RGB(1, 0xAB, 0x2C), FALSE);
            EXPECT_EQ(TextOf(hHex), CString(L"#01AB2C"));
        }
        EXPECT_EQ(f.dlg.GetPageCount(), 2);
        EXPECT_EQ(f.dlg.GetActiveIndex(), 0);
        // The control's own style bit is read, since IsWindowVisible would also depend on its
        // parents.
        EXPECT_FALSE(::GetWindowLongPtrW(::GetDlgItem(f.dlg.m_hWnd, 0x3021), GWL_STYLE) & WS_VISIBLE); // Apply
    }
}

// OK and Cancel stand in a column right of the pages, the hex box below
// Cancel, the dropper at the tab control's bottom; the sheet ends two
// margins below the tab control and covers none of the page.
TEST(CXTPColorDialogTest, LayoutAndSwatches)
{
    // 0x500 combines 0x100 and 0x400, so both optional controls exist to be measured.
    DialogFixture f(RGB(255, 128, 0), RGB(0, 0, 255), 0x500);
    CRect rcClient;
    f.dlg.GetClientRect(&rcClient);
    CRect rcTab;
    f.dlg.GetTabControl()->GetWindowRect(&rcTab);
    f.dlg.ScreenToClient(&rcTab);
    const CRect rcOK = ChildRect(f.dlg, IDOK), rcCancel = ChildRect(f.dlg, IDCANCEL);
    const CRect rcHex = ChildRect(f.dlg, CXTPColorDialog::kHexEditId);
    const CRect rcDropper = ChildRect(f.dlg, CXTPColorDialog::kEyeDropperId);
    // The margin is taken from the tab control's own offset, so the checks below hold whatever its
    // size in pixels.
    const int nMargin = rcTab.left;
    EXPECT_EQ(rcOK.right, rcClient.right - nMargin);
    EXPECT_EQ(rcTab.right, rcOK.left - nMargin);
    EXPECT_EQ(rcCancel.left, rcOK.left);
    EXPECT_EQ(rcCancel.top, rcOK.bottom + nMargin);
    EXPECT_EQ(rcHex.top, rcCancel.bottom + nMargin);
    EXPECT_EQ(rcDropper.right, rcOK.right);
    EXPECT_EQ(rcDropper.bottom, rcTab.bottom);
    EXPECT_EQ(rcDropper.Size(), CSize(24, 24));
    EXPECT_EQ(rcClient.bottom, rcTab.bottom + 2 * nMargin);
    // Both pages lie inside the tab control, clear of the buttons.
    for (int nPage = 1; nPage >= 0; nPage--) {
        // A property page gets its window when it is first activated, so this must come before the
        // page is measured. Going from 1 to 0 leaves the sheet on the page it opened with.
        f.dlg.SetActivePage(nPage);
        CRect rcPage;
        f.dlg.GetPage(nPage)->GetWindowRect(&rcPage);
        f.dlg.ScreenToClient(&rcPage);
        EXPECT_LE(rcPage.right, rcTab.right);
        EXPECT_GE(rcPage.Width(), 200);
        EXPECT_LE(rcPage.bottom, rcTab.bottom);
    }

    const CRect rcNew = f.dlg.GetNewColorRect(), rcCurrent = f.dlg.GetCurrentColorRect();
    EXPECT_EQ(rcNew.left, rcCancel.left + 1);
    EXPECT_GT(rcNew.top, rcHex.bottom);
    EXPECT_EQ(rcNew.Height(), rcCurrent.Height());
    EXPECT_LE(rcNew.bottom, rcCurrent.top);
    // RDW_UPDATENOW paints before the call returns; without it GetPixel could read the screen
    // before the swatches are drawn.
    f.dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    HDC hDC = ::GetDC(f.dlg.m_hWnd);
    EXPECT_EQ(::GetPixel(hDC, rcNew.CenterPoint().x, rcNew.CenterPoint().y), RGB(255, 128, 0));
    EXPECT_EQ(::GetPixel(hDC, rcCurrent.CenterPoint().x, rcCurrent.CenterPoint().y), RGB(0, 0, 255));
    ::ReleaseDC(f.dlg.m_hWnd, hDC);
}

// A click on the Current half makes the new colour the current one and
// moves both pages to it.
TEST(CXTPColorDialogTest, ClickOnCurrentHalf)
{
    DialogFixture f(RGB(255, 128, 0), RGB(0, 0, 255), 0);
    // Visiting page 1 creates the custom page's window, which the checks below need; then the
    // standard page is active again.
    f.dlg.SetActivePage(1);
    f.dlg.SetActivePage(0);
    CXTPColorPageCustom* pCustom = f.dlg.GetCustomPage();
    ASSERT_NE(pCustom->GetSafeHwnd(), nullptr);
    EXPECT_EQ(pCustom->GetRed(), 255);
    const CPoint pt = f.dlg.GetCurrentColorRect().CenterPoint();
    // SendMessage returns after the click is handled, so the results can be read at once.
    f.dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(f.dlg.GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(f.dlg.GetStandardPage()->GetChart().GetSelectedColor(), RGB(0, 0, 255));
    EXPECT_EQ(pCustom->GetRed(), 0);
    EXPECT_EQ(pCustom->GetBlue(), 255);
    // Blue lies at 240 of 360 degrees, and two thirds of 255 is 170.
    EXPECT_EQ(pCustom->GetHue(), 170);
    // A click on the New half changes nothing.
    const CPoint ptNew = f.dlg.GetNewColorRect().CenterPoint();
    // After the first click both halves hold blue, so a third colour is needed to notice if this
    // click copied the current one.
    f.dlg.SetNewColor(RGB(9, 9, 9), FALSE);
    f.dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptNew.x, ptNew.y));
    EXPECT_EQ(f.dlg.GetColor(), RGB(9, 9, 9));
}

// A double click on a chart cell, in the field or on the bar ends the
// modal dialog with OK and the colour under the click.
TEST(CXTPColorDialogTest, DoubleClickClosesWithOK)
{
    // Target 0 is the chart cell, 1 the field and 2 the bar. Each needs a new dialog because the
    // double click closes it.
    for (int nTarget = 0; nTarget < 3; nTarget++) {
        SCOPED_TRACE(testing::Message() << "target " << nTarget);
        CXTPColorDialog dlg(RGB(255, 128, 0), RGB(0, 0, 255), 0, CWnd::FromHandle(PropertyGridStage()));
        INT_PTR nResult = 0;
        COLORREF clrExpected = 0;
        // DoModal blocks until the dialog closes, so the double click has to come from the second
        // function while the dialog is open.
        RunWithModalStep([&] { nResult = dlg.DoModal(); },
                         [&] {
                             CWnd* pTarget = nullptr;
                             CPoint pt;
                             if (nTarget == 0) {
                                 CXTPColorHex& chart = dlg.GetStandardPage()->GetChart();
                                 const CXTPColorHex::CRgnCell* pCell = chart.GetCell(109);
                                 // A vertex lies on the cell's outline; 6 pixels further down the
                                 // point is inside the cell.
                                 pt = CPoint(pCell->m_ptVertices[0].x, pCell->m_ptVertices[0].y + 6);
                                 clrExpected = pCell->m_clr;
                                 pTarget = &chart;
                             } else {
                                 dlg.SetActivePage(1);
                                 CXTPColorPageCustom* pPage = dlg.GetCustomPage();
                                 pTarget = nTarget == 1 ? static_cast<CWnd*>(&pPage->GetField())
                                                        : static_cast<CWnd*>(&pPage->GetLumBar());
                                 CRect rc;
                                 pTarget->GetClientRect(&rc);
                                 // In the field, x 0 selects hue 0 and half the height selects
                                 // half saturation. The luminance stays at that of the starting
                                 // orange, which is one half.
                                 pt = CPoint(nTarget == 1 ? 0 : 2, rc.Height() / 2);
                             }
                             pTarget->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
                             // The chart's expected colour was read from the cell before the
                             // click. For the other targets it is what the dialog holds after it,
                             // so the later comparison shows that closing keeps the colour.
                             if (nTarget != 0)
                                 clrExpected = dlg.GetColor();
                         });
        EXPECT_EQ(nResult, IDOK);
        EXPECT_EQ(dlg.GetColor(), clrExpected);
        if (nTarget == 0) {
            EXPECT_EQ(clrExpected, RGB(255, 0, 0));
        } else if (nTarget == 1) {
            // Hue 0 at half saturation and luminance.
            EXPECT_EQ(GetRValue(clrExpected), 191);
            // With saturation and luminance at 0.5, the highest channel is 0.5 · 1.5 = 0.75 of
            // 255, about 191, and at hue 0 that is red. Green and blue share the lowest value, so
            // they are compared with each other.
            EXPECT_EQ(GetGValue(clrExpected), GetBValue(clrExpected));
        }
    }
}
