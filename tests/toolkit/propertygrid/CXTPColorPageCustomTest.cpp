/*
 * Drives the hue, saturation and luminance page of the colour dialog through live windows.
 * CustomFixture opens a sheet with a start colour and switches to the page; tests then click the
 * field or the bar, or write into the edit boxes, and read the result from the sheet's colour and
 * the other boxes. Steps within a test build on one another, since the page keeps the colour of
 * the step before. The conversion function is also checked alone, without a window.
 */
#include <gtest/gtest.h>

#include "resources/Resource.h"
#include "tests/toolkit/propertygrid/ColorTestSupport.h"
#include "toolkit/propertygrid/CXTPColorDialog.h"
#include "toolkit/propertygrid/CXTPColorPageCustom.h"

namespace {

// A modeless sheet with its Custom page shown.
struct CustomFixture
{
    CXTPColorDialog dlg;
    CXTPColorPageCustom* pPage = nullptr;

    explicit CustomFixture(COLORREF clr) : dlg(clr, clr, 0, CWnd::FromHandle(PropertyGridStage()))
    {
        dlg.Create(CWnd::FromHandle(PropertyGridStage()));
        // Page index 1 is the Custom page; pending messages are pumped before its controls are
        // used.
        dlg.SetActivePage(1);
        PumpPending();
        pPage = dlg.GetCustomPage();
    }

    int Box(int nID) const { return static_cast<int>(pPage->GetDlgItemInt(nID)); }
    void Click(CWnd& wnd, CPoint pt)
    {
        wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
};

} // namespace

TEST(CXTPColorPageCustomTest, ColorToHsl)
{
    struct Case
    {
        COLORREF clr;
        int nHue, nSat, nLum;
    };
    // Values run from 0 to 255 and fractions are cut off. For RGB(255, 128, 0) the hue is about
    // 30.1 degrees, 30.1 / 360 * 255 = 21.3, so 21; the luminance is (255 + 0) / 2 = 127.5, so
    // 127.
    const Case cases[] = {{RGB(255, 0, 0), 0, 255, 127},   {RGB(0, 0, 255), 170, 255, 127},
                          {RGB(128, 128, 128), 0, 0, 128}, {RGB(255, 128, 0), 21, 255, 127},
                          {RGB(0, 0, 0), 0, 0, 0},         {RGB(255, 255, 255), 0, 0, 255}};
    for (const Case& c : cases) {
        int nLum = -1, nSat = -1, nHue = -1;
        DAVColorToHsl(c.clr, nLum, nSat, nHue);
        EXPECT_EQ(nHue, c.nHue) << c.clr;
        EXPECT_EQ(nSat, c.nSat) << c.clr;
        EXPECT_EQ(nLum, c.nLum) << c.clr;
    }
}

// Activation shows the sheet's colour in all six boxes.
TEST(CXTPColorPageCustomTest, ActivationFillsBoxes)
{
    CustomFixture f(RGB(255, 0, 0));
    ASSERT_NE(f.pPage->GetSafeHwnd(), nullptr);
    EXPECT_EQ(f.Box(XTP_IDC_EDIT_HUE), 0);
    EXPECT_EQ(f.Box(XTP_IDC_EDIT_SAT), 255);
    EXPECT_EQ(f.Box(XTP_IDC_EDIT_LUM), 127);
    EXPECT_EQ(f.Box(XTP_IDC_EDIT_RED), 255);
    EXPECT_EQ(f.Box(XTP_IDC_EDIT_GREEN), 0);
    EXPECT_EQ(f.Box(XTP_IDC_EDIT_BLUE), 0);
    int nLower = -1, nUpper = -1;
    reinterpret_cast<CSpinButtonCtrl*>(CWnd::FromHandle(::GetDlgItem(f.pPage->m_hWnd, XTP_IDC_SPIN_RED)))
        ->GetRange32(nLower, nUpper);
    EXPECT_EQ(nLower, 0);
    EXPECT_EQ(nUpper, 255);
    // The bar was grown by 4 pixels above and below its template place.
    CRect rcBar = f.pPage->GetLumBar().GetBarRect();
    CRect rcField;
    f.pPage->GetField().GetWindowRect(&rcField);
    CRect rcBarWindow;
    f.pPage->GetLumBar().GetWindowRect(&rcBarWindow);
    EXPECT_EQ(rcBarWindow.top, rcField.top - 4);
    EXPECT_EQ(rcBar.Height(), rcField.Height());
}

// Field edges: the bottom gives saturation 0 (grey 127), the right edge
// hue 1.0, which is the same colour as the left edge.
TEST(CXTPColorPageCustomTest, FieldEdges)
{
    CustomFixture f(RGB(0, 0, 255));
    CXTPColorWnd& field = f.pPage->GetField();
    CRect rc;
    field.GetClientRect(&rc);
    // rc.bottom is one past the last client row, so this also checks that the position is held
    // within the field.
    f.Click(field, CPoint(40, rc.bottom));
    EXPECT_EQ(f.dlg.GetColor(), RGB(127, 127, 127));
    EXPECT_EQ(f.Box(XTP_IDC_EDIT_SAT), 0);
    EXPECT_EQ(f.Box(XTP_IDC_EDIT_RED), 127);
    EXPECT_EQ(f.Box(XTP_IDC_EDIT_LUM), 127); // the luminance keeps its value

    // A point 30 pixels past the right edge must still give exactly 1.0, not a larger hue.
    f.Click(field, CPoint(rc.right + 30, 10));
    EXPECT_DOUBLE_EQ(field.GetHue(), 1.0);
    const COLORREF clrRight = f.dlg.GetColor();
    f.Click(field, CPoint(0, 10));
    EXPECT_DOUBLE_EQ(field.GetHue(), 0.0);
    EXPECT_EQ(f.dlg.GetColor(), clrRight);
    // Hue 0 and hue 1 are both red; below full saturation green and blue rise equally, so red
    // stays the largest.
    EXPECT_GT(GetRValue(clrRight), GetGValue(clrRight));
    EXPECT_EQ(GetGValue(clrRight), GetBValue(clrRight));

    // The bar's top gives white, its bottom black.
    CXTPColorLum& bar = f.pPage->GetLumBar();
    // The window reaches 4 pixels beyond the bar at each end, so clicks 3 pixels outside the bar
    // still land in the window and count as its ends.
    const CRect rcBar = bar.GetBarRect();
    f.Click(bar, CPoint(2, rcBar.top - 3));
    EXPECT_EQ(f.dlg.GetColor(), RGB(255, 255, 255));
    f.Click(bar, CPoint(2, rcBar.bottom + 3));
    EXPECT_EQ(f.dlg.GetColor(), RGB(0, 0, 0));
}

// Typed values move the colour; 300 brings the framework's range message
// and the earlier values stay in use.
TEST(CXTPColorPageCustomTest, TypedValues)
{
    CustomFixture f(RGB(255, 0, 0));
    CMessageBoxRecorder boxes;
    // Setting the text of an edit control sends EN_CHANGE just as typing does, so the page reacts
    // at once.
    f.pPage->SetDlgItemText(XTP_IDC_EDIT_GREEN, L"128");
    EXPECT_EQ(f.dlg.GetColor(), RGB(255, 128, 0));
    EXPECT_EQ(f.Box(XTP_IDC_EDIT_HUE), 21);
    EXPECT_TRUE(boxes.m_texts.empty());

    f.pPage->SetDlgItemText(XTP_IDC_EDIT_RED, L"300");
    ASSERT_EQ(boxes.m_texts.size(), 1u);
    EXPECT_EQ(boxes.m_texts[0], CString(L"Please enter an integer between 0 and 255."));
    EXPECT_EQ(f.pPage->GetRed(), 255);
    EXPECT_EQ(f.dlg.GetColor(), RGB(255, 128, 0));

    f.pPage->SetDlgItemText(XTP_IDC_EDIT_RED, L"255");
    // At full luminance any hue and saturation is white, which is why the green box goes from 128
    // to 255.
    f.pPage->SetDlgItemText(XTP_IDC_EDIT_LUM, L"255");
    EXPECT_EQ(f.dlg.GetColor(), RGB(255, 255, 255));
    EXPECT_EQ(f.Box(XTP_IDC_EDIT_GREEN), 255);
}
