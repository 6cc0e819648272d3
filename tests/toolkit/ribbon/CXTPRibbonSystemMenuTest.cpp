/*
 * Checks how the ribbon's system button and its menu look, measure, react to clicks and sit in the
 * layout, together with the buttons, pages and recent-list rows such a menu can hold. The fixture
 * owns a frame with a ribbon; AddSystemButton hangs a one-command menu on it, and Show then
 * displays the frame and lays the ribbon out 600 wide. Tests that read rectangles or open the menu
 * need that layout first. Expected sizes are mostly written in unscaled pixels and passed through
 * the DPI helper. Theme ids and painter colours are shared between tests, so the code that changes
 * them puts the old values back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemButton.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarButton.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarListCaption.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarListItem.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonSystemPopupBar.h"
#include "toolkit/ribbon/CXTPRibbonSystemPopupBarPage.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

// Tests read control rectangles straight after CalcDockingLayout, so the layout has to be
// committed and not just measured.
constexpr DWORD kCommit = CXTPToolBar::kModeStretch | CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeCommit;
// The double-click test looks for this id in the frame's command list, so it must differ from the
// ids of the menu's commands.
constexpr int kSystemButtonId = 720;

CXTPDpiHelper* Dpi()
{
    return DAVGetDpiHelper();
}

// Sets the theme id of the installed paint manager for one scope.
class ThemeIdScope
{
public:
    // The old id is read in the initialiser list, before the body overwrites it.
    explicit ThemeIdScope(int nThemeId) : m_nOld(DAVGetPaintManager()->m_nThemeId)
    {
        DAVGetPaintManager()->m_nThemeId = nThemeId;
    }
    ~ThemeIdScope() { DAVGetPaintManager()->m_nThemeId = m_nOld; }
    // A copy would write the old id back a second time, at the end of its own life.
    ThemeIdScope(const ThemeIdScope&) = delete;
    ThemeIdScope& operator=(const ThemeIdScope&) = delete;

private:
    int m_nOld;
};

// A memory bitmap of the given size filled with a sentinel colour.
class MemoryCanvas
{
public:
    // A pixel that still has this colour after a draw was not touched by it.
    static constexpr COLORREF kSentinel = RGB(255, 0, 255);

    MemoryCanvas(int cx, int cy)
    {
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        // The bitmap is made compatible with the screen and not with m_dc: a new memory DC holds a
        // monochrome bitmap, and a bitmap made from it would lose the colours that the tests
        // compare.
        m_bitmap.CreateCompatibleBitmap(&screen, cx, cy);
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, cx, cy, kSentinel);
    }
    // GDI does not delete a bitmap that is selected into a DC. Members are destroyed in reverse
    // order, m_bitmap before m_dc, so the old bitmap has to go back in here.
    ~MemoryCanvas() { m_dc.SelectObject(m_pOld); }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    CDC* DC() { return &m_dc; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
};

class RibbonSystemMenuTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    // Runs while m_scope is still alive, so popups close before their frame goes, and the messages
    // this leaves in the queue are handled before the next test.
    void TearDown() override
    {
        Bars()->ClosePopups();
        PumpPending();
    }

    CXTPRibbonBar* Ribbon() const { return m_scope.Ribbon(); }
    RibbonTestFrame* Frame() const { return m_scope.Frame(); }
    CXTPCommandBars* Bars() const { return Frame()->GetCommandBars(); }

    // A system button on the ribbon, with a system menu of one command.
    CXTPRibbonControlSystemButton* AddSystemButton()
    {
        auto* pButton = static_cast<CXTPRibbonControlSystemButton*>(
            Ribbon()->GetControls()->Add(new CXTPRibbonControlSystemButton(), kSystemButtonId));
        pButton->SetCaption(L"&File");
        auto* pMenu = new CXTPRibbonSystemPopupBar();
        pMenu->SetCommandBars(Bars());
        pMenu->GetControls()->Add(CXTPControl::xtpControlButton, 701)->SetCaption(L"New");
        // The menu is not released after this call, unlike the loose bars in later tests, which
        // end with InternalRelease.
        pButton->SetCommandBar(pMenu);
        Ribbon()->SetSystemButton(pButton);
        return pButton;
    }

    // Shows the frame without activating it. The fixed-width layout comes after RecalcLayout, so
    // the rectangles a test reads belong to a 600-wide ribbon whatever the size of the frame.
    void Show()
    {
        Frame()->ShowWindow(SW_SHOWNA);
        Frame()->RecalcLayout();
        Ribbon()->CalcDockingLayout(600, kCommit);
        PumpPending();
    }

    // The test framework builds a new fixture for each test, so a style or option set on this
    // ribbon does not carry over to the next one.
    RibbonScope m_scope;
};

TEST_F(RibbonSystemMenuTest, TheSystemButtonIsARibbonMenuEntryWithoutShadowAndClonesAsItself)
{
    CXTPRibbonControlSystemButton* pButton = AddSystemButton();
    EXPECT_EQ(0x18u, pButton->GetFlags());
    EXPECT_FALSE(pButton->IsShowShadow());
    EXPECT_TRUE(pButton->IsCloseOnDblClick());
    EXPECT_TRUE(pButton->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)));

    // Moves the setting away from its default of TRUE, so the FALSE found in the clone must have
    // been copied.
    pButton->SetCloseOnDblClick(FALSE);
    CXTPControl* pClone = pButton->Clone(TRUE);
    ASSERT_NE(nullptr, pClone);
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonControlSystemButton), pClone->GetRuntimeClass());
    EXPECT_FALSE(static_cast<CXTPRibbonControlSystemButton*>(pClone)->IsCloseOnDblClick());
    ASSERT_NE(nullptr, pClone->GetCommandBar());
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonSystemPopupBar), pClone->GetCommandBar()->GetRuntimeClass());
    // The clone was never added to a control collection, so the test gives up the reference
    // itself.
    pClone->InternalRelease();
}

TEST_F(RibbonSystemMenuTest, CaptionIsUpperCasedWithTheCommandBarsOption)
{
    CXTPRibbonControlSystemButton* pButton = AddSystemButton();
    EXPECT_EQ(CString(L"&File"), pButton->GetCaption());
    // The caption was set before this option, so the upper case is applied when the caption is
    // read and the stored text stays as it was. The mnemonic mark is kept.
    Bars()->GetCommandBarsOptions()->bUpperCaseTabCaptions = TRUE;
    EXPECT_EQ(CString(L"&FILE"), pButton->GetCaption());
    Bars()->GetCommandBarsOptions()->bUpperCaseTabCaptions = FALSE;
}

// A styled (file-tab) button is at least 56 x 23; the round one keeps its own size.
TEST_F(RibbonSystemMenuTest, AStyledButtonIsAtLeastTabSized)
{
    CXTPRibbonControlSystemButton* pButton = AddSystemButton();
    // One letter is far narrower than 56 pixels, so the styled width checked below has to come
    // from the minimum and not from the text.
    pButton->SetCaption(L"F");
    CClientDC dc(nullptr);
    // Text is measured with the font selected into the device context, so both sizes are taken
    // with the ribbon's regular font, and the old font goes back before dc is destroyed.
    CFont* pOld = dc.SelectObject(Ribbon()->GetPaintManager()->GetRegularFont());
    const CSize szRound = pButton->GetSize(&dc);
    pButton->SetStyle(CXTPControl::xtpButtonCaption);
    const CSize szStyled = pButton->GetSize(&dc);
    dc.SelectObject(pOld);
    EXPECT_GE(szStyled.cx, Dpi()->ScaleX(56));
    EXPECT_GE(szStyled.cy, Dpi()->ScaleY(23));
    EXPECT_LT(szRound.cx, Dpi()->ScaleX(56));
}

// A double click closes the frame through its system menu, unless the
// button is styled or closing is off: then the button's command runs.
TEST_F(RibbonSystemMenuTest, DoubleClickClosesTheFrameOrRunsTheCommand)
{
    struct Case
    {
        int nStyle;
        BOOL bCloseOnDblClick;
        BOOL bCloses;
    };
    // One case closes the frame. The other two each change one condition, the style or the close
    // setting, to show that either alone is enough to send the command instead.
    const Case kCases[] = {
        {CXTPControl::xtpButtonAutomatic, TRUE, TRUE},
        {CXTPControl::xtpButtonCaption, TRUE, FALSE},
        {CXTPControl::xtpButtonAutomatic, FALSE, FALSE},
    };
    CXTPRibbonControlSystemButton* pButton = AddSystemButton();
    Show();
    for (const Case& c : kCases) {
        pButton->SetStyle(c.nStyle);
        pButton->SetCloseOnDblClick(c.bCloseOnDblClick);
        // The frame keeps adding to these lists, so they are emptied before each click; otherwise
        // a later case would still see the entries of an earlier one.
        Frame()->m_commandIds.clear();
        Frame()->m_sysCommands.clear();
        EXPECT_TRUE(pButton->OnLButtonDblClk(pButton->GetRect().CenterPoint()));
        // Drains the queue before the lists are read, so a posted close or command has reached the
        // frame.
        PumpPending();
        if (c.bCloses) {
            // Windows keeps the low four bits of a system command for itself: 0xF063 masked with
            // 0xFFF0 is 0xF060, SC_CLOSE.
            EXPECT_EQ(std::vector<UINT>{0xF063}, Frame()->m_sysCommands);
            EXPECT_TRUE(Frame()->m_commandIds.empty());
        } else {
            EXPECT_TRUE(Frame()->m_sysCommands.empty()) << c.nStyle;
            EXPECT_EQ(std::vector<int>{kSystemButtonId}, Frame()->m_commandIds) << c.nStyle;
        }
    }
    // The frame records the close command and stays alive, which is what lets the loop go on after
    // its first case.
    EXPECT_TRUE(::IsWindow(Frame()->GetSafeHwnd()));

    // Through the ribbon's window: the styled button in the tab row runs its command.
    pButton->SetStyle(CXTPControl::xtpButtonCaption);
    // Closing is switched back on, so the style alone has to keep the frame from being closed.
    pButton->SetCloseOnDblClick(TRUE);
    // The new style changes where the button sits, so the ribbon is laid out again before the
    // click point is taken from its rectangle.
    Ribbon()->CalcDockingLayout(600, kCommit);
    Frame()->m_commandIds.clear();
    Frame()->m_sysCommands.clear();
    const CPoint pt = pButton->GetRect().CenterPoint();
    Ribbon()->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    PumpPending();
    EXPECT_EQ(std::vector<int>{kSystemButtonId}, Frame()->m_commandIds);
    EXPECT_TRUE(Frame()->m_sysCommands.empty());
}

// Under a caption band with tabs, the system menu overlaps the lower part of
// the round button; a styled button keeps the rectangle, and without a
// caption band the popup's own adjustment applies.
TEST_F(RibbonSystemMenuTest, TheSystemMenuOverlapsTheRoundButtonUnderACaption)
{
    CXTPRibbonControlSystemButton* pButton = AddSystemButton();
    Ribbon()->AddTab(L"Home");
    const CRect rcStart(0, 0, 40, 40);
    Ribbon()->SetShowCaptionAlways(FALSE);
    ASSERT_FALSE(Ribbon()->HasCaptionBand());

    // Without a caption band the override must give what the base class gives. The qualified call
    // skips the override to get that expected value.
    CRect rcBase = rcStart;
    pButton->CXTPControlPopup::AdjustExcludeRect(rcBase, FALSE);
    CRect rc = rcStart;
    pButton->AdjustExcludeRect(rc, FALSE);
    EXPECT_EQ(rcBase, rc);

    Ribbon()->SetShowCaptionAlways(TRUE);
    rc = rcStart;
    pButton->AdjustExcludeRect(rc, FALSE);
    // The bottom edge moves up by 18 scaled pixels and the other edges stay. Unscaled, a bottom of
    // 40 becomes 22, so a menu placed below this rectangle covers the lower 18 pixels of the
    // button.
    EXPECT_EQ(CRect(0, 0, 40, 40 - Dpi()->ScaleY(18)), rc);

    pButton->SetStyle(CXTPControl::xtpButtonCaption);
    rc = rcStart;
    pButton->AdjustExcludeRect(rc, FALSE);
    EXPECT_EQ(rcStart, rc);
}

// The ribbon lays the button out: round at the left of the tab row without a
// caption band, a square over caption and tab row with one, hidden with neither.
TEST_F(RibbonSystemMenuTest, TheRibbonPlacesTheSystemButton)
{
    CXTPRibbonControlSystemButton* pButton = AddSystemButton();
    Ribbon()->AddTab(L"Home");
    Ribbon()->SetShowCaptionAlways(FALSE);
    Show();
    ASSERT_FALSE(Ribbon()->HasCaptionBand());
    const CRect rcTabs = Ribbon()->GetControlTab()->GetRect();
    CRect rc = pButton->GetRect();
    EXPECT_EQ(0, rc.left);
    EXPECT_GT(rc.Width(), 0);
    // The button is centred in the tab row less its last pixel line, rounding down. A row 25 high
    // and a button 20 high give (25 - 1 - 20) / 2 = 2 pixels above the button.
    EXPECT_EQ(rcTabs.top + (rcTabs.Height() - 1 - rc.Height()) / 2, rc.top);
    // At least 4 scaled pixels stay free between the button and the first tab's area.
    EXPECT_LE(rc.right + Dpi()->ScaleX(4), rcTabs.left);
    EXPECT_TRUE(pButton->IsVisible());

    Ribbon()->SetShowCaptionAlways(TRUE);
    Ribbon()->CalcDockingLayout(600, kCommit);
    rc = pButton->GetRect();
    // The side spans the quick access row and the tab row less 3 scaled pixels. With heights of 30
    // and 25 it is 52, and the rectangle is 52 wide but 51 high because the bottom edge gives up
    // one more pixel.
    const int nSide = Ribbon()->GetQuickAccessHeight() + Ribbon()->GetTabsHeight() - Dpi()->ScaleY(3);
    // The offsets 4 and 1 are scaled one by one, as scaling their difference of 3 could round to
    // another value.
    EXPECT_EQ(CRect(0, Ribbon()->GetCaptionRect().top + Dpi()->ScaleY(4) - Dpi()->ScaleY(1), nSide,
                    Ribbon()->GetCaptionRect().top + Dpi()->ScaleY(4) - Dpi()->ScaleY(1) + nSide - 1),
              rc);

    // Styled, it is the first tab of the row, inside the painter's margins.
    pButton->SetStyle(CXTPControl::xtpButtonCaption);
    // A style change shows up in the rectangle only after the next layout, so this call has to
    // come before the margins are compared.
    Ribbon()->CalcDockingLayout(600, kCommit);
    const CRect rcMargins = Ribbon()->GetRibbonPaintManager()->GetSystemButtonMargins();
    const CRect rcTabRow = Ribbon()->GetControlTab()->GetRect();
    rc = pButton->GetRect();
    EXPECT_EQ(rcMargins.left, rc.left);
    EXPECT_EQ(rcTabRow.top + rcMargins.top, rc.top);
    // The styled button stops one pixel short of the row's bottom edge, and that pixel is not
    // scaled.
    EXPECT_EQ(rcTabRow.bottom - 1, rc.bottom);
    EXPECT_GE(rc.Width(), Dpi()->ScaleX(56));
    // Back to the round form, so the last check covers a round button with neither caption band
    // nor tabs.
    pButton->SetStyle(CXTPControl::xtpButtonAutomatic);

    Ribbon()->SetShowCaptionAlways(FALSE);
    Ribbon()->SetTabsVisible(FALSE);
    Ribbon()->CalcDockingLayout(600, kCommit);
    EXPECT_FALSE(pButton->IsVisible());
    Ribbon()->SetTabsVisible(TRUE);
}

// Wide borders below theme id 12, 2-pixel borders from it on; no icon-column strip.
TEST_F(RibbonSystemMenuTest, BordersFollowTheThemeId)
{
    struct Case
    {
        int nThemeId;
        CRect rcBorders;
    };
    // Ids 11 and 12 sit on either side of the switch; 0 and 17 show that the borders stay the same
    // further away from it.
    const Case kCases[] = {
        {0, CRect(6, 18, 6, 29)},
        {11, CRect(6, 18, 6, 29)},
        {12, CRect(2, 2, 2, 2)},
        {17, CRect(2, 2, 2, 2)},
    };
    for (const Case& c : kCases) {
        // The id is set before the bar is built and holds until both bars are released, so
        // construction, the border query and the clone see the same theme.
        ThemeIdScope theme(c.nThemeId);
        auto* pBar = new CXTPRibbonSystemPopupBar();
        EXPECT_EQ(Dpi()->ScaleRect(c.rcBorders), pBar->GetBorders()) << c.nThemeId;
        EXPECT_FALSE(pBar->HasGripper()) << c.nThemeId;
        CXTPCommandBar* pClone = pBar->Clone(FALSE);
        EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonSystemPopupBar), pClone->GetRuntimeClass());
        // Neither the bar nor its clone belongs to a button, so both references are released here.
        pClone->InternalRelease();
        pBar->InternalRelease();
    }
}

// The bottom-row buttons stand right-aligned in the bottom border band, 6 apart,
// in both border sizes; the commands keep the ordinary popup layout.
TEST_F(RibbonSystemMenuTest, BottomButtonsStandRightAlignedInTheBottomBand)
{
    for (int nThemeId : {0, 12}) {
        ThemeIdScope theme(nThemeId);
        auto* pBar = new CXTPRibbonSystemPopupBar();
        pBar->SetCommandBars(Bars());
        pBar->GetControls()->Add(CXTPControl::xtpControlButton, 701)->SetCaption(L"New");
        CXTPControl* pOptions =
            pBar->GetControls()->Add(new CXTPRibbonControlSystemPopupBarButton(), 702);
        pOptions->SetCaption(L"Options");
        CXTPControl* pExit = pBar->GetControls()->Add(new CXTPRibbonControlSystemPopupBarButton(), 703);
        pExit->SetCaption(L"Exit");

        // This call places the controls and returns the popup's size. The positions below are
        // measured from that size, and the borders are read after it so that they match the
        // layout.
        const CSize sz = pBar->CalcDynamicLayout(0, 0);
        const CRect rcBorders = pBar->GetBorders();
        EXPECT_TRUE(pOptions->IsVisible());
        EXPECT_TRUE(pExit->IsVisible());
        const CRect rcExit = pExit->GetRect();
        const CRect rcOptions = pOptions->GetRect();
        // With a popup 200 wide and a right border of 6, the last button ends at 200 + 1 - 6 =
        // 195.
        EXPECT_EQ(sz.cx + Dpi()->ScaleX(1) - rcBorders.right, rcExit.right) << nThemeId;
        // With a popup 100 high and a bottom border of 29, the button runs from 100 - 29 + 4 = 75
        // to 100 - 3 = 97, which is 22 high.
        EXPECT_EQ(sz.cy - rcBorders.bottom + Dpi()->ScaleY(4), rcExit.top) << nThemeId;
        EXPECT_EQ(sz.cy - Dpi()->ScaleY(3), rcExit.bottom) << nThemeId;
        // The button added last stands furthest right and earlier ones follow to its left: with
        // Exit starting at 150, Options ends at 144.
        EXPECT_EQ(rcExit.left - Dpi()->ScaleX(6), rcOptions.right) << nThemeId;
        EXPECT_EQ(rcExit.top, rcOptions.top);
        EXPECT_GT(rcExit.Width(), 0);
        // The command sits inside the borders, above the band.
        const CRect rcNew = pBar->GetControl(0)->GetRect();
        EXPECT_GE(rcNew.top, rcBorders.top);
        EXPECT_LE(rcNew.bottom, sz.cy - rcBorders.bottom);
        pBar->InternalRelease();
    }
}

// The part of the button the open menu overlaps stays clickable.
TEST_F(RibbonSystemMenuTest, TheOverlappedButtonStaysClickable)
{
    CXTPRibbonControlSystemButton* pButton = AddSystemButton();
    Show();
    ASSERT_TRUE(pButton->OnSetPopup(TRUE));
    CXTPCommandBar* pMenu = pButton->GetCommandBar();
    ASSERT_NE(nullptr, pMenu->GetSafeHwnd());

    CRect rcButton = pButton->GetRect();
    // WM_NCHITTEST carries screen coordinates, while the button's rectangle is relative to the
    // ribbon's client area.
    Ribbon()->ClientToScreen(&rcButton);
    const CPoint ptButton = rcButton.CenterPoint();
    // HTTRANSPARENT makes Windows offer the click to the window below in the same thread, here the
    // ribbon with the button. The value is negative, so the result is cast to int before the
    // comparison.
    EXPECT_EQ(HTTRANSPARENT, static_cast<int>(pMenu->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptButton.x, ptButton.y))));
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    CPoint ptMenu(rcMenu.right - 3, rcMenu.bottom - 3);
    // The menu's far corner could lie over the button, where a transparent answer would be right,
    // so the probe then moves to the left corner.
    if (rcButton.PtInRect(ptMenu))
        ptMenu = CPoint(rcMenu.left + 3, rcMenu.bottom - 3);
    EXPECT_NE(HTTRANSPARENT, static_cast<int>(pMenu->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptMenu.x, ptMenu.y))));
}

// When the ribbon stops tracking, an open system menu closes.
TEST_F(RibbonSystemMenuTest, TheSystemMenuClosesWhenTheRibbonStopsTracking)
{
    CXTPRibbonControlSystemButton* pButton = AddSystemButton();
    Show();
    // The menu must really be open at this point, otherwise the closed state checked at the end
    // would prove nothing.
    ASSERT_TRUE(pButton->OnSetPopup(TRUE));
    ASSERT_TRUE(pButton->GetPopuped());
    Ribbon()->SetTrackingMode(CXTPCommandBar::davTrackingNone);
    PumpPending();
    // The button's own popup state and the visibility of the bar are checked separately, so that
    // one cannot stay behind when the other changes.
    EXPECT_FALSE(pButton->GetPopuped());
    EXPECT_FALSE(pButton->GetCommandBar()->IsVisible());
}

// A page opens level with the top of the menu's client area, beside the
// commands column, and is as tall as that area inside the borders.
TEST_F(RibbonSystemMenuTest, APageMatchesTheSystemMenusClientArea)
{
    CXTPRibbonControlSystemButton* pButton = AddSystemButton();
    CXTPCommandBar* pMenu = pButton->GetCommandBar();
    // Eight more commands make the menu much taller than the page's single command needs, so the
    // page can only reach the menu's height by being stretched.
    for (int i = 0; i < 8; i++)
        pMenu->GetControls()->Add(CXTPControl::xtpControlButton, 710 + i)->SetCaption(L"Command");
    auto* pOpener = static_cast<CXTPControlPopup*>(pMenu->GetControls()->Add(CXTPControl::xtpControlPopup, 730));
    pOpener->SetCaption(L"Print");
    auto* pPage = new CXTPRibbonSystemPopupBarPage();
    pPage->SetCommandBars(Bars());
    pPage->GetControls()->Add(CXTPControl::xtpControlButton, 731)->SetCaption(L"Quick print");
    pOpener->SetCommandBar(pPage);
    Show();
    // The page takes its height from the menu's client area, so the menu has to be open before the
    // page is measured.
    ASSERT_TRUE(pButton->OnSetPopup(TRUE));

    const CRect rcBorders = pMenu->GetBorders();
    CRect rc(10, 50, 100, 70);
    pPage->AdjustExcludeRect(rc, FALSE);
    // The top is replaced by a place just inside the menu's upper border, so the page does not
    // open at the height of its own entry. The right edge moves out by 1 and left and bottom stay.
    // Unscaled, with a top border of 18, the result is (10, 19, 101, 70).
    EXPECT_EQ(CRect(10, rcBorders.top + Dpi()->ScaleY(1), 100 + Dpi()->ScaleX(1), 70), rc);

    CRect rcClient;
    pMenu->GetClientRect(&rcClient);
    // A client area 300 high with borders of 18 and 29 leaves 300 - 29 - 18 - 2 = 251 for the
    // page.
    const int nHeight = rcClient.Height() - rcBorders.bottom - rcBorders.top - Dpi()->ScaleY(2);
    const CSize sz = pPage->CalcDynamicLayout(0, 0);
    EXPECT_EQ(nHeight, pPage->GetMaxHeight());
    EXPECT_GE(sz.cy, nHeight);

    // Anywhere else a page is an ordinary popup.
    auto* pLoose = new CXTPRibbonSystemPopupBarPage();
    // This page has no opener and no system menu around it, so the rectangle must come back
    // unchanged and the height limit is 0.
    rc.SetRect(10, 50, 100, 70);
    CRect rcOrdinary = rc;
    pLoose->AdjustExcludeRect(rc, FALSE);
    EXPECT_EQ(rcOrdinary, rc);
    EXPECT_EQ(0, pLoose->GetMaxHeight());
    pLoose->InternalRelease();
}

// In the system menu the bottom button is a 22-pixel toolbar button drawn by
// the ribbon painter; anywhere else a plain button.
TEST_F(RibbonSystemMenuTest, ThePopupBarButtonIsAToolbarButtonOnlyInTheSystemMenu)
{
    auto* pBar = new CXTPRibbonSystemPopupBar();
    pBar->SetCommandBars(Bars());
    auto* pButton = static_cast<CXTPRibbonControlSystemPopupBarButton*>(
        pBar->GetControls()->Add(new CXTPRibbonControlSystemPopupBarButton(), 703));
    pButton->SetCaption(L"Exit");
    EXPECT_TRUE(pButton->IsSystemPopupButton());
    EXPECT_EQ(Dpi()->ScaleSize(CSize(22, 22)), pButton->GetButtonSize());
    // The icon size is expected as plain 16 x 16, without the scaling applied to the button size
    // above.
    EXPECT_EQ(CSize(16, 16), pButton->GetIconSize());

    MemoryCanvas canvas(200, 60);
    CFont* pOld = canvas.DC()->SelectObject(pBar->GetPaintManager()->GetRegularFont());
    // The size must match what the toolbar drawing routine reports, which shows that GetSize takes
    // that route inside a system menu. The font is selected first because the text counts in the
    // width.
    EXPECT_EQ(pBar->GetPaintManager()->DrawToolBarControl(canvas.DC(), pButton, FALSE), pButton->GetSize(canvas.DC()));
    pButton->SetRect(CRect(10, 10, 80, 40));
    pButton->Draw(canvas.DC());
    canvas.DC()->SelectObject(pOld);

    auto* pMenu = new CXTPPopupBar();
    pMenu->SetCommandBars(Bars());
    // A clone of the same class in an ordinary popup answers differently, so the bar that holds
    // the button decides and not the class. Its size is then compared with the plain control
    // routine.
    CXTPControl* pLoose = pMenu->GetControls()->Add(pButton->Clone(), 704);
    EXPECT_FALSE(static_cast<CXTPRibbonControlSystemPopupBarButton*>(pLoose)->IsSystemPopupButton());
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonControlSystemPopupBarButton), pLoose->GetRuntimeClass());
    pOld = canvas.DC()->SelectObject(pMenu->GetPaintManager()->GetRegularFont());
    EXPECT_EQ(pMenu->GetPaintManager()->DrawControl(canvas.DC(), pLoose, FALSE), pLoose->GetSize(canvas.DC()));
    canvas.DC()->SelectObject(pOld);
    pMenu->InternalRelease();
    pBar->InternalRelease();
}

// The list caption is a fixed 300 x 27 row underlined by the ribbon painter's
// two recent-list edge colours.
TEST_F(RibbonSystemMenuTest, TheListCaptionIsUnderlinedInTheEdgeColours)
{
    auto* pBar = new CXTPRibbonSystemPopupBar();
    pBar->SetCommandBars(Bars());
    auto* pCaption = pBar->GetControls()->Add(new CXTPRibbonControlSystemPopupBarListCaption(), 0);
    pCaption->SetCaption(L"Recent Documents");
    EXPECT_EQ(0x9Au, pCaption->GetFlags());
    // The size is fixed and needs no text measurement, so no device context is passed.
    EXPECT_EQ(CSize(Dpi()->ScaleX(300), Dpi()->ScaleY(27)), pCaption->GetSize(nullptr));

    CXTPRibbonPaintManager* pRibbonPainter = pBar->GetPaintManager()->GetRibbonPainter();
    ASSERT_NE(nullptr, pRibbonPainter);
    // The painter outlives this test, so its two colours are kept here and written back after the
    // pixels are read.
    const COLORREF clrShadow = pRibbonPainter->m_clrRecentFileListEdgeShadow;
    const COLORREF clrHighlight = pRibbonPainter->m_clrRecentFileListEdgeHighLight;
    pRibbonPainter->m_clrRecentFileListEdgeShadow = RGB(0, 0, 1);
    pRibbonPainter->m_clrRecentFileListEdgeHighLight = RGB(10, 200, 30);
    MemoryCanvas canvas(400, 60);
    const CRect rc(5, 5, 5 + Dpi()->ScaleX(300), 5 + Dpi()->ScaleY(27));
    pCaption->SetRect(rc);
    pCaption->Draw(canvas.DC());
    // Unscaled, the row is (5, 5, 305, 32): the shadow line lies at y = 26 and the highlight right
    // below it at y = 27. The highlight reaches x = 304, and x = 305 still has the sentinel
    // colour.
    EXPECT_EQ(RGB(0, 0, 1), canvas.DC()->GetPixel(rc.left, rc.bottom - Dpi()->ScaleY(6)));
    EXPECT_EQ(RGB(10, 200, 30), canvas.DC()->GetPixel(rc.right - 1, rc.bottom - Dpi()->ScaleY(5)));
    EXPECT_EQ(MemoryCanvas::kSentinel, canvas.DC()->GetPixel(rc.right, rc.bottom - Dpi()->ScaleY(5)));
    pRibbonPainter->m_clrRecentFileListEdgeShadow = clrShadow;
    pRibbonPainter->m_clrRecentFileListEdgeHighLight = clrHighlight;

    CXTPControl* pClone = pCaption->Clone();
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonControlSystemPopupBarListCaption), pClone->GetRuntimeClass());
    EXPECT_EQ(CString(L"Recent Documents"), pClone->GetCaption());
    pClone->InternalRelease();
    pBar->InternalRelease();
}

// A list item is a fixed 300 x 21 row; with the number prefix the digit
// stands in a column of its own before the name.
TEST_F(RibbonSystemMenuTest, AListItemDrawsItsNumberInAColumn)
{
    auto* pBar = new CXTPRibbonSystemPopupBar();
    pBar->SetCommandBars(Bars());
    auto* pItem = static_cast<CXTPRibbonControlSystemPopupBarListItem*>(
        pBar->GetControls()->Add(new CXTPRibbonControlSystemPopupBarListItem(), 57616));
    EXPECT_EQ(CSize(Dpi()->ScaleX(300), Dpi()->ScaleY(21)), pItem->GetSize(nullptr));
    EXPECT_FALSE(pItem->IsNumberPrefix());
    pItem->SetCaption(L"&1 Report.vkp");
    const CRect rc(0, 0, Dpi()->ScaleX(300), Dpi()->ScaleY(21));
    pItem->SetRect(rc);

    // The last ink column: the number column moves the name right by the
    // width of "0" and 7 pixels, where the plain caption had "1 " before it.
    CFont* pFont = pBar->GetPaintManager()->GetRegularFont();
    // Draws the item on a fresh canvas and scans columns from right to left, returning the first x
    // with a pixel that differs from the background, or -1 for an empty row. In between, that x
    // marks the end of the name.
    auto lastInk = [&](BOOL bPrefix) {
        pItem->SetNumberPrefix(bPrefix);
        MemoryCanvas canvas(rc.Width() + 20, rc.Height());
        canvas.DC()->FillSolidRect(0, 0, rc.Width() + 20, rc.Height(), RGB(255, 255, 255));
        CFont* pOld = canvas.DC()->SelectObject(pFont);
        pItem->Draw(canvas.DC());
        canvas.DC()->SelectObject(pOld);
        // Sampled after drawing, in a corner the text does not reach, so the scan works whatever
        // background the item paints.
        const COLORREF clrBack = canvas.DC()->GetPixel(rc.right - 1, 0);
        for (int x = rc.right - 1; x >= 0; x--)
            for (int y = 0; y < rc.Height(); y++)
                if (canvas.DC()->GetPixel(x, y) != clrBack)
                    return x;
        return -1;
    };
    MemoryCanvas measure(10, 10);
    CFont* pOld = measure.DC()->SelectObject(pFont);
    // The text before the name changes from "1 " to a column as wide as "0" plus 7. If "0" is 7
    // wide and "1 " is 10, the name moves right by 7 + 7 - 10 = 4.
    const int nShift = measure.DC()->GetTextExtent(L"0", 1).cx + Dpi()->ScaleX(7) - measure.DC()->GetTextExtent(L"1 ", 2).cx;
    measure.DC()->SelectObject(pOld);
    const int nPlain = lastInk(FALSE);
    // Runs second and leaves the number prefix on, which the check of the clone below relies on.
    const int nPrefixed = lastInk(TRUE);
    // Stops the test when nothing was drawn, as -1 would make the comparison of the two positions
    // meaningless.
    ASSERT_GT(nPlain, Dpi()->ScaleX(7));
    // Text smoothing can colour one column more or less at the end of the name, hence the
    // tolerance of 1.
    EXPECT_NEAR(nPlain + nShift, nPrefixed, 1);

    CXTPControl* pClone = pItem->Clone();
    EXPECT_EQ(RUNTIME_CLASS(CXTPRibbonControlSystemPopupBarListItem), pClone->GetRuntimeClass());
    EXPECT_TRUE(static_cast<CXTPRibbonControlSystemPopupBarListItem*>(pClone)->IsNumberPrefix());
    pClone->InternalRelease();
    pBar->InternalRelease();
}

} // namespace
