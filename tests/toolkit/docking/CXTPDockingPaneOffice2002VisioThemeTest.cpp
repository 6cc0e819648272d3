/*
 * Checks the look of docking theme 5 by drawing into an off-screen canvas and reading single
 * pixels back. VisioSite docks one pane under that theme and hands out its container and paint
 * manager. The tests work out the expected positions from the same scaling functions, caption
 * height and title width that the layout depends on, and take the expected colours mostly from the
 * paint manager, so they hold at other display scales and colour schemes. Container and floating
 * frame are drawn by separate calls but share the grip lines after the title.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/DockedPaneSite.h"
#include "tests/toolkit/docking/PaneThemeCanvas.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPaneOffice2002VisioTheme.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPFontDC.h"

using namespace pane_theme_test;

namespace {

// A site whose manager draws in theme 5.
struct VisioSite
{
    VisioSite()
    {
        // The theme is chosen before the pane is docked and before the paint manager is fetched.
        // The cast below is unchecked and relies on theme 5 being drawn by this class.
        site.m_manager.SetTheme(5);
        pPane = site.Dock(100, L"Shapes");
        pContainer = DockedPaneSite::ContainerOf(pPane);
        pm = static_cast<CXTPDockingPaneOffice2002VisioTheme*>(site.m_manager.GetPaintManager());
    }
    int TitleWidth(CDC* pDC, LPCWSTR lpszTitle) const
    {
        // Measured in the caption font, since the grip lines start where the drawn title ends;
        // another font would shift the expected start.
        CXTPFontDC font(pDC, pm->GetCaptionFont());
        return pDC->GetTextExtent(CString(lpszTitle)).cx;
    }
    DockedPaneSite site;
    CXTPDockingPane* pPane = nullptr;
    CXTPDockingPaneTabbedContainer* pContainer = nullptr;
    CXTPDockingPaneOffice2002VisioTheme* pm = nullptr;
};

} // namespace

TEST(CXTPDockingPaneOffice2002VisioThemeTest, Settings)
{
    Theme<CXTPDockingPaneOffice2002VisioTheme> pm;
    EXPECT_EQ(6, pm->GetPanelPaintManager()->GetAppearance());
    EXPECT_EQ(8, pm->GetTabPaintManager()->GetAppearance());
    EXPECT_EQ(0, pm->GetTabPaintManager()->GetPosition());
    // The spacing is stored already scaled, so the expected value goes through ScaleX too.
    EXPECT_EQ(ScaleX(2), pm->m_nCaptionSpacing);
    EXPECT_EQ(CXTPDockingPanePaintManager::CaptionButtonStyleOffice, pm->m_nCaptionButtonStyle);
}

TEST(CXTPDockingPaneOffice2002VisioThemeTest, CaptionAreaInsets)
{
    VisioSite s;
    ASSERT_NE(nullptr, s.pContainer);
    // Guards the expected rectangles, which leave no room for a tab strip.
    ASSERT_FALSE(s.pContainer->IsTabStripVisible());
    struct Case
    {
        BOOL bShowCaption;
        int nClientFrame;
        CRect rcExpected; // from (0, 0, 200, 150)
    };
    const int t = s.pm->GetCaptionThickness();
    // Where scaling changes nothing, a caption without a client frame leaves (3, t, 197, 147). A
    // single-line frame takes one more pixel on every side: (4, t + 1, 196, 146). Without a
    // caption the top inset is the same 3 as on the other sides.
    const Case cases[] = {
        {TRUE, CXTPTabPaintManager::davTabFrameSingleLine,
         CRect(ScaleX(3) + 1, t + 1, 200 - ScaleX(3) - 1, 150 - ScaleY(3) - 1)},
        {TRUE, CXTPTabPaintManager::davTabFrameNone, CRect(ScaleX(3), t, 200 - ScaleX(3), 150 - ScaleY(3))},
        {FALSE, CXTPTabPaintManager::davTabFrameNone, CRect(ScaleX(3), ScaleY(3), 200 - ScaleX(3), 150 - ScaleY(3))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bShowCaption);
        // Both settings are written in every case, so nothing carries over from the one before.
        s.pm->m_bShowCaption = k.bShowCaption;
        s.pm->GetTabPaintManager()->m_nClientFrame = k.nClientFrame;
        CRect rc(0, 0, 200, 150);
        s.pm->AdjustCaptionArea(s.pContainer, rc);
        EXPECT_EQ(k.rcExpected, rc);
    }
}

TEST(CXTPDockingPaneOffice2002VisioThemeTest, ContainerFillCornersAndGripLines)
{
    struct Case
    {
        LPCWSTR lpszTitle;
    };
    const Case cases[] = {{L"Shapes"}, {L""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lpszTitle[0] != 0 ? "title" : "no title");
        VisioSite s;
        s.pPane->SetTitle(k.lpszTitle);
        const CRect rcClient = CXTPClientRect(s.pContainer);
        Canvas canvas(rcClient.Width(), rcClient.Height());
        s.pm->DrawTabbedContainer(canvas.DC(), s.pContainer, rcClient);

        const BOOL bActive = s.pContainer->IsActive();
        const COLORREF clrFill = s.pm->GetColor(bActive ? 31 : 30);
        // Row 0 keeps the splitter colour, which is why the upper corner pixels are looked for at
        // y = 1.
        EXPECT_EQ(static_cast<COLORREF>(s.pm->m_clrSplitterFaceColor), canvas.At(rcClient.right / 2, 0));
        EXPECT_EQ(s.pm->GetColor(51), canvas.At(0, 1));
        EXPECT_EQ(s.pm->GetColor(51), canvas.At(rcClient.right - 1, 1));
        EXPECT_EQ(s.pm->GetColor(51), canvas.At(rcClient.right - 1, rcClient.bottom - 1));
        // Inside the client frame the container fill shows.
        EXPECT_EQ(clrFill, canvas.At(rcClient.right / 2, rcClient.bottom / 2));
        CRect rcInner = rcClient;
        s.pm->AdjustCaptionArea(s.pContainer, rcInner);
        // AdjustCaptionArea gives the area inside the client frame, so growing it by one scaled
        // pixel puts its left edge on the frame line. Unscaled, the left edge goes from 4 back to
        // 3.
        rcInner.InflateRect(ScaleX(1), ScaleY(1));
        EXPECT_EQ(static_cast<COLORREF>(s.pm->GetTabPaintManager()->GetColorSet()->m_clrFrameBorder),
                  canvas.At(rcInner.left, rcClient.bottom / 2));

        // Four grip lines from the grip start, the middle row left clear.
        // The band: 2 down, caption height + 3 deep, its text area 1 further down.
        const int nCentre = (ScaleY(2) + ScaleY(1) + s.pm->m_nCaptionHeight + ScaleY(3)) / 2;
        // The title starts 4 in and is followed by a gap of 10: a title 40 wide puts the grip at
        // 54. Without a title the grip takes its place at 4.
        const int nStart =
            k.lpszTitle[0] != 0 ? ScaleX(4) + s.TitleWidth(canvas.DC(), k.lpszTitle) + ScaleX(10) : ScaleX(4);
        const COLORREF clrGrip = s.pm->GetColor(bActive ? COLOR_BTNTEXT : 38);
        for (int dy : {-ScaleY(3), -ScaleY(1), ScaleY(1), ScaleY(3)}) {
            EXPECT_EQ(clrGrip, canvas.At(nStart, nCentre + dy)) << dy;
            // The pixel just before the start must differ, which pins down the exact column where
            // the lines begin.
            EXPECT_NE(clrGrip, canvas.At(nStart - 1, nCentre + dy)) << dy;
        }
        EXPECT_EQ(clrFill, canvas.At(nStart + 2, nCentre));
    }
}

TEST(CXTPDockingPaneOffice2002VisioThemeTest, FloatingFrameTitleAndGrip)
{
    VisioSite s;
    CXTPDockingPaneMiniWnd* pFrame = s.site.m_manager.FloatPane(s.pPane, CRect(100, 100, 300, 260));
    ASSERT_NE(nullptr, pFrame);
    s.site.Settle();
    // The same size as the floated rectangle, 200 x 160, but drawn from (0, 0), so (199, 159) is
    // the last pixel of the frame.
    Canvas canvas(200, 160);
    s.pm->DrawFloatingFrame(canvas.DC(), pFrame, CRect(0, 0, 200, 160));

    const BOOL bActive = pFrame->IsActive();
    const COLORREF clrFill = s.pm->GetColor(bActive ? 31 : 30);
    EXPECT_EQ(clrFill, canvas.At(0, 0));
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(199, 159));
    // The edge is two pixels deep: the highlight lies one pixel inside the top left corner and the
    // shadow one inside the bottom right.
    EXPECT_EQ(s.pm->GetColor(COLOR_BTNHIGHLIGHT), canvas.At(1, 1));
    EXPECT_EQ(s.pm->GetColor(COLOR_BTNSHADOW), canvas.At(198, 158));

    CString strTitle;
    pFrame->GetWindowText(strTitle);
    // The grip start below assumes a title, since an empty one would move the grip.
    ASSERT_FALSE(strTitle.IsEmpty());
    const CRect rcCaption(2, 2, 198 - ScaleX(2), 2 + s.pm->m_nCaptionHeight + ScaleY(3));
    const int nCentre = (rcCaption.top + rcCaption.bottom) / 2;
    // The 14 is the 4 before the title plus the gap of 10 after it, as in the docked caption. A
    // title 40 wide gives 2 + 40 + 14 = 56.
    const int nStart = rcCaption.left + s.TitleWidth(canvas.DC(), strTitle) + ScaleX(14);
    const COLORREF clrGrip = s.pm->GetColor(bActive ? COLOR_BTNTEXT : 38);
    EXPECT_EQ(clrGrip, canvas.At(nStart, nCentre - ScaleY(3)));
    EXPECT_EQ(clrFill, canvas.At(nStart - 1, nCentre - ScaleY(3)));
    EXPECT_EQ(clrFill, canvas.At(nStart, nCentre));
    // The counted area ends at nStart because an active frame draws its grip in the text colour
    // too, and those pixels must not pass for a title. Only a minimum is asked for, as the exact
    // number depends on how the font is rendered.
    EXPECT_GT(canvas.Count(CRect(rcCaption.left + ScaleX(4), rcCaption.top, nStart, rcCaption.bottom),
                           s.pm->GetColor(COLOR_BTNTEXT)),
              5);
}
