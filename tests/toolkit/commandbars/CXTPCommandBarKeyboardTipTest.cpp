/*
 * Checks the small letter windows that let a user pick toolbar controls from the keyboard.
 * TipScope builds a shown frame with one button per table row; the tests then have the command
 * bars make the tips, either directly or through the bar's timer message, and compare letters,
 * positions, window styles and the effect of typed keys. The tip list belongs to the command bars
 * object, not to a toolbar, so one list also covers the titles of other toolbars. The option
 * bShowKeyboardTips must be on, or no tips are made.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

// One button to create, with the letters its tip should show. The same rows serve to build the bar
// and to check it, so a row's index is also its control's index.
struct Item
{
    const wchar_t* pszCaption;
    UINT nId;
    const wchar_t* pszTip; // the chosen letters; null: no tip
};

// A shown frame whose first toolbar holds one button per item.
struct TipScope
{
    template <size_t N>
    explicit TipScope(const Item (&items)[N], BOOL bRightToLeft = FALSE)
    {
        // The mirrored style is set before the toolbar is made, so that the bar can inherit the
        // layout from the frame.
        if (bRightToLeft)
            frame->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        frame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(frame->m_hWnd);
        frame.Bars()->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
        pBar = frame.Bars()->Add(L"Standard", CXTPCommandBar::xtpBarTop);
        pBar->ShowExpandButton(FALSE);
        for (const Item& item : items) {
            CXTPControl* pControl = pBar->GetControls()->Add(CXTPControl::xtpControlButton, item.nId);
            pControl->SetCaption(item.pszCaption);
            pControl->SetStyle(CXTPControl::xtpButtonCaption);
        }
        frame->RecalcLayout();
        // The control rectangles must be final before tips are shown, as the tips are placed from
        // them.
        pBar->OnRecalcLayout();
        PumpPending();
    }
    CXTPCommandBars* Bars() const { return frame.Bars(); }
    CString TipOf(CXTPControl* pControl) const
    {
        for (int i = 0; i < Bars()->GetKeyboardTipCount(); i++) {
            if (Bars()->GetKeyboardTip(i)->m_pTarget == pControl)
                return Bars()->GetKeyboardTip(i)->m_strTip;
        }
        return L"<none>";
    }
    FrameScope frame;
    CXTPToolBar* pBar = nullptr;
};

// No entry is the beginning of another, so a typed sequence is never ambiguous. Open takes Op, so
// Options has to move on to Ot, and the two identical captions are told apart by the digits 1 and
// 2.
const Item kLetters[] = {
    {L"Open", ID_TEST_OPEN, L"Op"}, {L"Options", ID_TEST_SAVE, L"Ot"},  {L"Opt", ID_TEST_RED, L"O1"},
    {L"Opt", ID_TEST_RED, L"O2"},   {L"&Print", ID_TEST_RED, L"Pr"},    {L"Print Preview", ID_TEST_RED, L"PP"},
    {L"Key", ID_TEST_RED, L"Z"},    {L"Skipped", ID_TEST_RED, nullptr}, {L"Hidden", ID_TEST_RED, nullptr},
    {L"", ID_TEST_RED, nullptr},
};

} // namespace

TEST(CXTPCommandBarKeyboardTipTest, EveryTipGetsUniqueLetters)
{
    TipScope scope(kLetters);
    // The letter Z does not occur in the caption Key, so seeing it proves that the explicit tip
    // was used.
    scope.pBar->GetControl(6)->SetKeyboardTip(L"Z");
    scope.pBar->GetControl(7)->SetFlags(CXTPControl::davControlNoKeyboard);
    scope.pBar->GetControl(8)->SetVisible(FALSE);
    scope.Bars()->ShowKeyboardTips(scope.pBar, 1);
    EXPECT_EQ(scope.pBar, scope.Bars()->GetKeyboardTipsBar());
    EXPECT_EQ(1, scope.Bars()->GetKeyboardTipsLevel(scope.pBar));
    // Of ten buttons three have no tip: the one flagged for no keyboard, the hidden one and the
    // one with an empty caption.
    EXPECT_EQ(7, scope.Bars()->GetKeyboardTipCount());
    for (int i = 0; i < scope.pBar->GetControlCount(); i++) {
        const Item& item = kLetters[i];
        EXPECT_STREQ(item.pszTip != nullptr ? item.pszTip : L"<none>", scope.TipOf(scope.pBar->GetControl(i))) << i;
    }
    EXPECT_TRUE(scope.Bars()->GetKeyboardTip(6)->m_bExplicit);

    scope.Bars()->HideKeyboardTips();
    EXPECT_EQ(0, scope.Bars()->GetKeyboardTipCount());
    EXPECT_EQ(0, scope.Bars()->GetKeyboardTipsLevel(scope.pBar));
    EXPECT_EQ(nullptr, scope.Bars()->GetKeyboardTipsBar());

    // Off by the options: nothing.
    scope.Bars()->GetCommandBarsOptions()->bShowKeyboardTips = FALSE;
    scope.Bars()->ShowKeyboardTips(scope.pBar, 1);
    EXPECT_EQ(0, scope.Bars()->GetKeyboardTipCount());
}

TEST(CXTPCommandBarKeyboardTipTest, TipWindowsSitBelowTheirControlsAndDimWhenDisabled)
{
    const Item items[] = {{L"Open", ID_TEST_OPEN, L"O"}, {L"Grayed", ID_TEST_GRAYED, L"G"}};
    // The frame is built anew for each direction, and the same anchor sum must hold in both.
    for (const BOOL bRightToLeft : {FALSE, TRUE}) {
        TipScope scope(items, bRightToLeft);
        scope.pBar->GetControl(1)->SetEnabled(FALSE);
        scope.Bars()->ShowKeyboardTips(scope.pBar, 1);
        ASSERT_EQ(2, scope.Bars()->GetKeyboardTipCount());
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        for (int i = 0; i < 2; i++) {
            CXTPCommandBarKeyboardTip* pTip = scope.Bars()->GetKeyboardTip(i);
            ASSERT_NE(nullptr, pTip->GetSafeHwnd());
            const CRect rcControl = scope.pBar->GetControl(i)->GetRect();
            // The anchor is 12 scaled pixels in from the control's left edge and 11 above its
            // bottom. In a mirrored window client x grows leftwards, so on the screen the point
            // lies near the control's right side and the tip's right edge must meet it.
            CPoint ptAnchor(rcControl.left + pDpi->ScaleX(12), rcControl.bottom - pDpi->ScaleY(11));
            scope.pBar->ClientToScreen(&ptAnchor);
            CRect rcTip;
            pTip->GetWindowRect(&rcTip);
            EXPECT_EQ(ptAnchor.x, bRightToLeft ? rcTip.right : rcTip.left) << i;
            EXPECT_EQ(ptAnchor.y, rcTip.top) << i;
            EXPECT_GE(rcTip.Width(), pDpi->ScaleX(16));
            EXPECT_GE(rcTip.Height(), pDpi->ScaleY(15));
            const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(pTip->m_hWnd, GWL_STYLE));
            const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongW(pTip->m_hWnd, GWL_EXSTYLE));
            EXPECT_TRUE(dwStyle & WS_POPUP);
            EXPECT_TRUE(dwStyle & WS_VISIBLE);
            EXPECT_TRUE(dwExStyle & WS_EX_TOOLWINDOW);
            // Windows hands the ownership of a popup to the bar's top-level window.
            EXPECT_EQ(::GetAncestor(scope.pBar->m_hWnd, GA_ROOT), ::GetWindow(pTip->m_hWnd, GW_OWNER));
            // With this answer the tip does not take the mouse, and clicks reach the bar below it.
            EXPECT_EQ(static_cast<LRESULT>(HTTRANSPARENT), pTip->SendMessage(WM_NCHITTEST, 0, 0));
            const BOOL bDisabled = i == 1;
            // Only the tip of the disabled control is layered; its alpha of 150 out of 255 makes
            // it about 59 percent opaque.
            EXPECT_EQ(bDisabled, (dwExStyle & WS_EX_LAYERED) != 0) << i;
            if (bDisabled) {
                BYTE nAlpha = 0;
                DWORD dwFlags = 0;
                ASSERT_TRUE(::GetLayeredWindowAttributes(pTip->m_hWnd, nullptr, &nAlpha, &dwFlags));
                EXPECT_EQ(150, nAlpha);
                EXPECT_TRUE(dwFlags & LWA_ALPHA);
            }
            CString strText;
            pTip->GetWindowText(strText);
            EXPECT_STREQ(items[i].pszTip, strText);
        }
    }
}

TEST(CXTPCommandBarKeyboardTipTest, OtherToolbarsGetTipsWithTheirTitles)
{
    const Item items[] = {{L"Open", ID_TEST_OPEN, L"O"}};
    TipScope scope(items);
    CXTPToolBar* pOther = scope.Bars()->Add(L"Colours", CXTPCommandBar::xtpBarTop);
    pOther->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_RED);
    scope.frame->RecalcLayout();
    PumpPending();
    scope.Bars()->ShowKeyboardTips(scope.pBar, 1);
    // One tip is for the Open button and one for the other toolbar's title. The button on that
    // other bar gets none.
    ASSERT_EQ(2, scope.Bars()->GetKeyboardTipCount());
    CXTPCommandBarKeyboardTip* pTip = scope.Bars()->GetKeyboardTip(1);
    EXPECT_EQ(pOther, pTip->m_pTarget);
    EXPECT_STREQ(L"C", pTip->m_strTip);
    CRect rcOther;
    CRect rcTip;
    pOther->GetWindowRect(&rcOther);
    pTip->GetWindowRect(&rcTip);
    // A title's tip sits on the corner of its bar, without the inset used for controls.
    EXPECT_EQ(rcOther.TopLeft(), rcTip.TopLeft());
}

TEST(CXTPCommandBarKeyboardTipTest, TypedLettersNarrowTheTipsAndRunTheChosenControl)
{
    TipScope scope(kLetters);
    scope.pBar->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);
    // The posted timer shows the tracking bar's tips.
    scope.pBar->SendMessage(WM_TIMER, CXTPCommandBar::kKeyboardTipsTimer, 0);
    ASSERT_EQ(scope.pBar, scope.Bars()->GetKeyboardTipsBar());
    const int nAll = scope.Bars()->GetKeyboardTipCount();
    // Here no button is hidden, flagged or given its own tip, so only the one with the empty
    // caption is left out of the ten.
    EXPECT_EQ(9, nAll);

    EXPECT_EQ(1, scope.pBar->OnHookKeyDown('Q', 0)); // no tip: a beep, nothing changes
    EXPECT_EQ(nAll, scope.Bars()->GetKeyboardTipCount());
    EXPECT_EQ(1, scope.pBar->OnHookKeyDown('O', 0));
    // O leaves Open, Options and the two called Opt. One letter has been typed and nothing may run
    // yet, as all four still match.
    EXPECT_EQ(4, scope.Bars()->GetKeyboardTipCount());
    EXPECT_EQ(1, scope.Bars()->GetKeyboardTipsTyped());
    EXPECT_EQ(0, scope.frame->m_nOpened);
    EXPECT_EQ(1, scope.pBar->OnHookKeyDown('P', 0)); // "Op": Open
    EXPECT_EQ(1, scope.frame->m_nOpened);
    // Leaving keyboard tracking must take the tips away as well.
    scope.pBar->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
    EXPECT_EQ(0, scope.Bars()->GetKeyboardTipCount());
}
