/*
 * Runs the backstage view inside a real ribbon frame and checks how its window, pages, keyboard,
 * mouse and frame hook behave. The fixture builds the frame, hangs the view on the system button
 * and hands that button to the ribbon; a test then adds entries, opens the view, acts on it and
 * looks at the resulting states. Posted input takes effect only when PumpPending runs, so checks
 * come after the pump. A null window handle marks the view as closed, while the view object lives
 * on and can be opened again. Page windows belong to the tests, which destroy them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "platform/classlib/CPropertyPage.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemButton.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonBackstageCommand.h"
#include "toolkit/ribbon/CXTPRibbonBackstageMenuSeparator.h"
#include "toolkit/ribbon/CXTPRibbonBackstagePaintManager.h"
#include "toolkit/ribbon/CXTPRibbonBackstageTab.h"
#include "toolkit/ribbon/CXTPRibbonBackstageView.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

// A command that counts how often it ran.
class CountingCommand : public CXTPRibbonBackstageCommand
{
public:
    explicit CountingCommand(int* pCount) : m_pCount(pCount) {}
    // The base method is not called, so the closing that tests see after a command ran is not done
    // here.
    void OnExecute() override { ++*m_pCount; }

private:
    int* m_pCount;
};

// A property page over a plain window whose kill-active answer the test sets.
class RefusingPage : public CPropertyPage
{
public:
    BOOL OnKillActive() override { return m_bAllowKill; }
    BOOL m_bAllowKill = FALSE;
};

HWND MakeWindow(HWND hParent, LPCWSTR lpszClass, DWORD dwStyle, int nId)
{
    // For a child window the menu argument carries the control ID, which GetDlgItem later searches
    // for.
    return ::CreateWindowExW(0, lpszClass, L"", dwStyle, 0, 0, 50, 20, hParent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), nullptr, nullptr);
}

// A page as an application makes it: a hidden child of the frame.
HWND MakePage(HWND hFrame)
{
    return MakeWindow(hFrame, L"STATIC", WS_CHILD, 0);
}

INT_PTR CALLBACK PageDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    // Leaves the messages to the default dialog handling; FALSE for WM_INITDIALOG also keeps the
    // system from setting the focus.
    return FALSE;
}

// A dialog page holding one edit box (id 1) as its only tab stop, a hidden child of the frame.
HWND MakeDialogPage(HWND hFrame)
{
    // The template has to be aligned to 4 bytes. The zeroed words also serve as the empty fields
    // that are only skipped below. The whole takes 50 of the 128 bytes: 18 for the header, 6 for
    // three words, 18 for the item and 8 for its class, title and creation data.
    alignas(4) WORD words[64] = {};
    auto* pDialog = reinterpret_cast<DLGTEMPLATE*>(words);
    // DS_CONTROL makes the dialog work as a child page whose controls take part in the keyboard
    // navigation of the window around it.
    pDialog->style = WS_CHILD | DS_CONTROL;
    pDialog->cdit = 1;
    pDialog->cx = 100;
    pDialog->cy = 50;
    WORD* p = reinterpret_cast<WORD*>(pDialog + 1);
    p += 3; // no menu, default class, no title
    // An item has to start on a 4 byte boundary. Adding 3 and clearing the low two bits leaves
    // offset 24, reached here, as it is and would move 26 to 28.
    p = reinterpret_cast<WORD*>((reinterpret_cast<ULONG_PTR>(p) + 3) & ~static_cast<ULONG_PTR>(3));
    auto* pItem = reinterpret_cast<DLGITEMTEMPLATE*>(p);
    pItem->style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    pItem->x = 5;
    pItem->y = 5;
    pItem->cx = 80;
    pItem->cy = 12;
    pItem->id = 1;
    // After the fixed part of the item comes its class: 0xFFFF announces a predefined class
    // number. The zero words behind it mean an empty title and no creation data.
    p = reinterpret_cast<WORD*>(pItem + 1);
    *p++ = 0xFFFF;
    *p++ = 0x0081; // the edit class
    return ::CreateDialogIndirectParamW(nullptr, pDialog, hFrame, PageDialogProc, 0);
}

// Gives the rectangle in client coordinates of the window's current parent: the view for a page on
// show, the frame for the view itself. Mapping two points converts both corners in one call.
CRect ChildRect(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

class BackstageViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    void SetUp() override
    {
        ASSERT_NE(nullptr, m_scope.Ribbon());
        Ribbon()->AddTab(L"&Home");
        m_pButton = static_cast<CXTPRibbonControlSystemButton*>(
            Ribbon()->GetControls()->Add(new CXTPRibbonControlSystemButton(), 720));
        m_pButton->SetCaption(L"&File");
        m_pView = new CXTPRibbonBackstageView;
        m_pButton->SetCommandBar(m_pView);
        Ribbon()->SetSystemButton(m_pButton);
        // Commands of the tests have no handler in the frame.
        Frame()->GetCommandBars()->GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        // IsWindowVisible also needs the ancestors to be visible, so the frame must be shown;
        // SW_SHOWNA does that without activating it.
        Frame()->ShowWindow(SW_SHOWNA);
        Frame()->RecalcLayout();
        PumpPending();
    }

    void TearDown() override
    {
        // A test that stopped early may leave the view open; it is closed while the button is
        // still the ribbon's system button.
        if (m_pView->GetSafeHwnd() != nullptr)
            m_pView->Close();
        Ribbon()->SetSystemButton(nullptr);
        PumpPending();
    }

    CXTPRibbonBar* Ribbon() const { return m_scope.Ribbon(); }
    RibbonTestFrame* Frame() const { return m_scope.Frame(); }
    CXTPControls* Controls() const { return m_pView->GetControls(); }

    CXTPRibbonBackstageTab* AddTab(HWND hPage, LPCTSTR lpszCaption, BOOL bDefault = FALSE)
    {
        auto* pTab = new CXTPRibbonBackstageTab(hPage);
        Controls()->Add(pTab, 0);
        pTab->SetCaption(lpszCaption);
        pTab->SetItemDefault(bDefault);
        return pTab;
    }

    // Opens the view the way the system button does.
    void Open()
    {
        // A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(m_pButton->OnSetPopup(TRUE));
        PumpPending();
        ASSERT_NE(nullptr, m_pView->GetSafeHwnd());
    }

    // Closes the view with a posted key, as a user would.
    void CloseWithEscape()
    {
        ::PostMessageW(m_pView->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        PumpPending();
        ASSERT_EQ(nullptr, m_pView->GetSafeHwnd());
    }

    RibbonScope m_scope{640, 480};
    CXTPRibbonControlSystemButton* m_pButton = nullptr;
    CXTPRibbonBackstageView* m_pView = nullptr;
};

TEST_F(BackstageViewTest, OpenAndCloseRestoreEveryChildWindowAsItWas)
{
    const HWND hFrame = Frame()->GetSafeHwnd();
    // One child for each case: shown, hidden, and shown but disabled. Opening hides the first,
    // leaves the second hidden and leaves the third on screen, so closing must not confuse the
    // window it hid with the one hidden before.
    const HWND hVisible = MakeWindow(hFrame, L"STATIC", WS_CHILD | WS_VISIBLE, 100);
    const HWND hHidden = MakeWindow(hFrame, L"STATIC", WS_CHILD, 101);
    const HWND hDisabled = MakeWindow(hFrame, L"STATIC", WS_CHILD | WS_VISIBLE | WS_DISABLED, 102);
    const HWND hTopDock = ::GetDlgItem(hFrame, CXTPRibbonBackstageView::kTopDockBarId);
    ASSERT_NE(nullptr, hTopDock);
    const HWND hPage = MakePage(hFrame);
    AddTab(hPage, L"&Info", TRUE);

    // The second round shows that nothing kept from the first open and close spoils the next one.
    for (int nCycle = 0; nCycle < 2; nCycle++) {
        Open();
        EXPECT_TRUE(Ribbon()->IsBackstageVisible());
        EXPECT_TRUE(m_pButton->GetPopuped());
        EXPECT_TRUE(::IsWindowVisible(m_pView->GetSafeHwnd()));
        EXPECT_FALSE(::IsWindowVisible(hVisible));
        EXPECT_FALSE(::IsWindowVisible(hHidden));
        EXPECT_TRUE(::IsWindowVisible(hDisabled));
        EXPECT_TRUE(::IsWindowVisible(hTopDock));
        // The page sits in the view beside the command column.
        EXPECT_EQ(m_pView->GetSafeHwnd(), ::GetParent(hPage));
        EXPECT_TRUE(::IsWindowVisible(hPage));
        EXPECT_EQ(m_pView->GetMenuWidth(), ChildRect(hPage).left);
        EXPECT_EQ(Controls()->GetAt(0), m_pView->GetActiveTab());
        ASSERT_FALSE(Frame()->m_notifyCodes.empty());
        EXPECT_EQ(CXTPRibbonBackstageView::kTabActivated, static_cast<UINT>(Frame()->m_notifyCodes.back()));

        CloseWithEscape();
        EXPECT_FALSE(Ribbon()->IsBackstageVisible());
        EXPECT_FALSE(m_pButton->GetPopuped());
        EXPECT_TRUE(::IsWindowVisible(hVisible));
        EXPECT_FALSE(::IsWindowVisible(hHidden));
        EXPECT_TRUE(::IsWindowVisible(hDisabled));
        // Visibility and the disabled state are checked apart, since closing must not enable a
        // window that was disabled before opening.
        EXPECT_FALSE(::IsWindowEnabled(hDisabled));
        EXPECT_EQ(hFrame, ::GetParent(hPage));
        EXPECT_FALSE(::IsWindowVisible(hPage));
        EXPECT_EQ(nullptr, m_pView->GetActiveTab());
    }
    for (HWND hWnd : {hVisible, hHidden, hDisabled, hPage})
        ::DestroyWindow(hWnd);
}

TEST_F(BackstageViewTest, APageKeepsItsMinimumSizeWhenTheFrameIsSmaller)
{
    const HWND hPage = MakePage(Frame()->GetSafeHwnd());
    AddTab(hPage, L"&Info", TRUE)->SetControlPaneMinSize(1000, 900);
    Open();
    CRect rcClient;
    Frame()->GetClientRect(&rcClient);
    const CRect rcPage = ChildRect(hPage);
    EXPECT_EQ(m_pView->GetMenuWidth(), rcPage.left);
    EXPECT_EQ(1000, rcPage.Width());
    EXPECT_GT(m_pView->GetMenuWidth() + rcPage.Width(), rcClient.right);
    // The check counts from the top of the view: with a page top of 30 it asks for a height of at
    // least 870.
    EXPECT_GE(rcPage.Height(), 900 - rcPage.top);
    CloseWithEscape();
    ::DestroyWindow(hPage);
}

TEST_F(BackstageViewTest, Theme17HidesTheQuickAccessRowWhileOpenAndShowsItAfterwards)
{
    m_pView->SetTheme(17);
    // SetTheme adds the back button itself, ahead of entries added later, which is why it is at
    // index 0.
    ASSERT_EQ(1, m_pView->GetControlCount());
    EXPECT_EQ(CXTPRibbonBackstageView::kBackButtonId, m_pView->GetControl(0)->GetID());
    Controls()->Add(new CXTPRibbonBackstageCommand, 500)->SetCaption(L"&Save");
    // The row is switched off before opening and yet expected to be visible after closing: the
    // view turns it on instead of restoring the earlier state.
    Ribbon()->ShowQuickAccess(FALSE);
    CXTPPaintManager* pPaintManager = Frame()->GetCommandBars()->GetPaintManager();

    Open();
    EXPECT_FALSE(Ribbon()->IsQuickAccessVisible());
    EXPECT_TRUE(pPaintManager->m_bBackstageShown);
    EXPECT_EQ(m_pView->GetMenuWidth(), pPaintManager->m_nBackstageMenuWidth);
    // The column starts at the top edge, the back button first and taller.
    EXPECT_EQ(0, m_pView->GetControl(0)->GetRect().top);
    EXPECT_EQ(48, m_pView->GetControl(0)->GetRect().Height());

    ::PostMessageW(m_pView->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    PumpPending();
    EXPECT_EQ(nullptr, m_pView->GetSafeHwnd());
    EXPECT_TRUE(Ribbon()->IsQuickAccessVisible());
    // The paint manager belongs to the frame's command bars and outlives the open view, so its
    // flag and width have to be reset on close.
    EXPECT_FALSE(pPaintManager->m_bBackstageShown);
    EXPECT_EQ(0, pPaintManager->m_nBackstageMenuWidth);

    // Other themes have no back button.
    m_pView->SetTheme(12);
    EXPECT_EQ(nullptr, Controls()->FindControl(CXTPRibbonBackstageView::kBackButtonId));
}

TEST_F(BackstageViewTest, MovingOrResizingTheFrameLaysTheViewOutAgain)
{
    const HWND hPage = MakePage(Frame()->GetSafeHwnd());
    AddTab(hPage, L"&Info", TRUE);
    Open();
    // The first two placements differ only in position and the last two only in size, so a plain
    // move and a plain resize are both covered.
    const struct {
        int x, y, cx, cy;
    } kPlacements[] = {{0, 0, 800, 600}, {40, 30, 800, 600}, {40, 30, 500, 420}};
    for (const auto& p : kPlacements) {
        Frame()->SetWindowPos(nullptr, p.x, p.y, p.cx, p.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        PumpPending();
        CRect rcClient;
        Frame()->GetClientRect(&rcClient);
        const CRect rcView = ChildRect(m_pView->GetSafeHwnd());
        EXPECT_EQ(rcClient.Width(), rcView.Width()) << p.cx;
        EXPECT_EQ(rcClient.bottom, rcView.bottom) << p.cy;
        EXPECT_EQ(rcClient.right - m_pView->GetMenuWidth(), ChildRect(hPage).Width()) << p.cx;
    }
    CloseWithEscape();
    ::DestroyWindow(hPage);
}

TEST_F(BackstageViewTest, APageThatRefusesToLoseActivationKeepsItsPlace)
{
    const HWND hFrame = Frame()->GetSafeHwnd();
    RefusingPage page;
    const HWND hFirst = MakePage(hFrame);
    page.Attach(hFirst);
    const HWND hSecond = MakePage(hFrame);
    AddTab(hFirst, L"&First", TRUE);
    CXTPRibbonBackstageTab* pSecond = AddTab(hSecond, L"&Second");
    Open();

    m_pView->SetFocusedControl(pSecond);
    // Focus and activation part here: the entry takes the focus, but the refusal keeps the first
    // tab active and its page in the view.
    EXPECT_EQ(pSecond, m_pView->GetFocusedControl());
    EXPECT_EQ(Controls()->GetAt(0), m_pView->GetActiveTab());
    EXPECT_EQ(m_pView->GetSafeHwnd(), ::GetParent(hFirst));
    EXPECT_TRUE(::IsWindowVisible(hFirst));
    EXPECT_EQ(hFrame, ::GetParent(hSecond));

    // Closing still gives the page back to the frame instead of destroying it with the view.
    CloseWithEscape();
    EXPECT_TRUE(::IsWindow(hFirst));
    EXPECT_EQ(hFrame, ::GetParent(hFirst));
    // Detach before the page object goes out of scope, so that its destructor does not touch a
    // window the test destroys itself.
    page.Detach();
    ::DestroyWindow(hFirst);
    ::DestroyWindow(hSecond);
}

TEST_F(BackstageViewTest, EscapeInAMultiLineEditOfAPageClosesTheView)
{
    const HWND hPage = MakeWindow(Frame()->GetSafeHwnd(), L"STATIC", WS_CHILD, 0);
    // The key goes to the edit box, not to the view, and the page is a plain window without dialog
    // handling, so the view has to pick Escape up from a grandchild.
    const HWND hEdit = MakeWindow(hPage, L"EDIT", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 1);
    AddTab(hPage, L"&Info", TRUE);
    Open();
    ::PostMessageW(hEdit, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpPending(true);
    EXPECT_EQ(nullptr, m_pView->GetSafeHwnd());
    ::DestroyWindow(hPage);
}

TEST_F(BackstageViewTest, KeysMoveOverTheEntriesAndRunCommands)
{
    int nRuns = 0;
    const HWND hPage = MakePage(Frame()->GetSafeHwnd());
    Controls()->Add(new CountingCommand(&nRuns), 500)->SetCaption(L"&Save");
    Controls()->Add(new CXTPRibbonBackstageMenuSeparator, 0);
    CXTPRibbonBackstageTab* pTab = AddTab(hPage, L"&Info");
    Open();
    const HWND hView = m_pView->GetSafeHwnd();

    // Index 0 is the command, 1 the separator and 2 the tab. Down from no focus gives 0, then 2
    // because the separator is skipped, then wraps to 0; Up wraps back to 2.
    const struct {
        UINT nKey;
        int nFocused;
    } kSteps[] = {{VK_DOWN, 0}, {VK_DOWN, 2}, {VK_DOWN, 0}, {VK_UP, 2}};
    for (const auto& step : kSteps) {
        ::PostMessageW(hView, WM_KEYDOWN, step.nKey, 0);
        PumpPending();
        EXPECT_EQ(m_pView->GetControl(step.nFocused), m_pView->GetFocusedControl()) << step.nFocused;
    }
    // Focusing the tab made it the active one.
    EXPECT_EQ(pTab, m_pView->GetActiveTab());
    EXPECT_EQ(hView, ::GetParent(hPage));

    ::PostMessageW(hView, WM_KEYDOWN, VK_UP, 0);
    ::PostMessageW(hView, WM_KEYDOWN, VK_RETURN, 0);
    // The two keys are handled in the order posted: Up goes from the tab at 2 over the separator
    // to the command at 0, and Return runs it, which also closes the view.
    PumpPending();
    EXPECT_EQ(1, nRuns);
    EXPECT_EQ(nullptr, m_pView->GetSafeHwnd());
    ::DestroyWindow(hPage);
}

TEST_F(BackstageViewTest, TabMovesTheFocusIntoThePage)
{
    const HWND hPage = MakeDialogPage(Frame()->GetSafeHwnd());
    ASSERT_NE(nullptr, hPage);
    AddTab(hPage, L"&Info", TRUE);
    Open();
    // Checked before the key, so that the focus found afterwards is known to come from Tab.
    EXPECT_NE(::GetDlgItem(hPage, 1), ::GetFocus());
    ::PostMessageW(m_pView->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0);
    PumpPending();
    EXPECT_EQ(::GetDlgItem(hPage, 1), ::GetFocus());
    CloseWithEscape();
    ::DestroyWindow(hPage);
}

TEST_F(BackstageViewTest, ClicksRunCommandsAndTheBackButtonCloses)
{
    int nRuns = 0;
    m_pView->SetTheme(17);
    CXTPControl* pCommand = Controls()->Add(new CountingCommand(&nRuns), 500);
    pCommand->SetCaption(L"&Save");
    const auto click = [this](CXTPControl* pControl) {
        // Mouse messages carry client coordinates, and the control rectangles are used as such.
        // The view must be open, both for the entry to be laid out and for the messages to have a
        // window.
        const CPoint pt = pControl->GetRect().CenterPoint();
        ::PostMessageW(m_pView->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        ::PostMessageW(m_pView->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        PumpPending();
    };

    Open();
    click(pCommand);
    EXPECT_EQ(1, nRuns);
    EXPECT_EQ(nullptr, m_pView->GetSafeHwnd());

    Open();
    click(m_pView->GetControl(0));
    EXPECT_EQ(1, nRuns);
    EXPECT_EQ(nullptr, m_pView->GetSafeHwnd());
    EXPECT_FALSE(Ribbon()->IsBackstageVisible());
}

TEST_F(BackstageViewTest, TheFrameHookClosesOnEscapeOrCloseAndPassesOtherKeysOn)
{
    Controls()->Add(new CXTPRibbonBackstageCommand, 500)->SetCaption(L"&Save");
    Open();
    const HWND hFrame = Frame()->GetSafeHwnd();
    // The rows run in order on one view, and only the last two close it. That Escape is answered
    // as handled, while WM_CLOSE closes the view too but is answered as not handled.
    const struct {
        UINT nMessage;
        WPARAM wParam;
        BOOL bFrameEnabled;
        int nAnswer;
        BOOL bClosed;
    } kCases[] = {
        {WM_KEYDOWN, 'A', TRUE, CXTPHookManagerHookAble::xtpStopRouting, FALSE},
        {WM_KEYUP, VK_ESCAPE, TRUE, CXTPHookManagerHookAble::xtpStopRouting, FALSE},
        {WM_MOUSEWHEEL, 0, TRUE, CXTPHookManagerHookAble::xtpStopRouting, FALSE},
        {WM_SETTEXT, 0, TRUE, CXTPHookManagerHookAble::xtpNotHandled, FALSE},
        // Under a modal dialog the frame is disabled: Escape belongs to the dialog.
        {WM_KEYDOWN, VK_ESCAPE, FALSE, CXTPHookManagerHookAble::xtpStopRouting, FALSE},
        {WM_KEYDOWN, VK_ESCAPE, TRUE, CXTPHookManagerHookAble::xtpHandled, TRUE},
        {WM_CLOSE, 0, TRUE, CXTPHookManagerHookAble::xtpNotHandled, TRUE},
    };
    for (const auto& c : kCases) {
        // A row that closed the view leaves it to the next one to open it again. The frame is
        // enabled after each call, so the disabled row does not affect its successor.
        if (m_pView->GetSafeHwnd() == nullptr)
            Open();
        ::EnableWindow(hFrame, c.bFrameEnabled);
        WPARAM wParam = c.wParam;
        LPARAM lParam = 0;
        LRESULT lResult = 0;
        EXPECT_EQ(c.nAnswer, m_pView->BeforeWindowProc(hFrame, c.nMessage, wParam, lParam, lResult)) << c.nMessage;
        EXPECT_EQ(c.bClosed, m_pView->GetSafeHwnd() == nullptr) << c.nMessage;
        ::EnableWindow(hFrame, TRUE);
    }
    // Through the frame's own window procedure.
    Open();
    ::SendMessageW(hFrame, WM_KEYDOWN, VK_ESCAPE, 0);
    // SendMessage returns after the key was handled, so no pump is needed.
    EXPECT_EQ(nullptr, m_pView->GetSafeHwnd());
}

TEST_F(BackstageViewTest, TheRibbonOpensTheViewAsTheButtonsPopup)
{
    Controls()->Add(new CXTPRibbonBackstageCommand, 500)->SetCaption(L"&Save");
    // Here the ribbon opens the popup from the button's index, where Open calls the button
    // directly.
    Ribbon()->SetPopuped(m_pButton->GetIndex(), FALSE);
    PumpPending();
    ASSERT_NE(nullptr, m_pView->GetSafeHwnd());
    EXPECT_TRUE(Ribbon()->IsBackstageVisible());
    EXPECT_TRUE(m_pButton->GetPopuped());
    CloseWithEscape();
    EXPECT_FALSE(m_pButton->GetPopuped());
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, Ribbon()->GetTrackingMode());
}

TEST_F(BackstageViewTest, TheMouseMakesEnabledEntriesHot)
{
    CXTPControl* pCommand = Controls()->Add(new CXTPRibbonBackstageCommand, 500);
    pCommand->SetCaption(L"&Save");
    CXTPControl* pDisabled = Controls()->Add(new CXTPRibbonBackstageCommand, 501);
    pDisabled->SetCaption(L"&Print");
    pDisabled->SetEnabled(FALSE);
    Open();
    const auto moveTo = [this](CPoint pt) {
        ::PostMessageW(m_pView->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        PumpPending();
    };
    moveTo(pCommand->GetRect().CenterPoint());
    EXPECT_EQ(pCommand, m_pView->GetHotControl());
    moveTo(pDisabled->GetRect().CenterPoint());
    // A disabled entry does not become hot, and the entry that was hot before it loses that state.
    EXPECT_EQ(nullptr, m_pView->GetHotControl());
    // Made hot again first; otherwise there would be nothing for WM_MOUSELEAVE to clear.
    moveTo(pCommand->GetRect().CenterPoint());
    ::PostMessageW(m_pView->GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
    PumpPending();
    EXPECT_EQ(nullptr, m_pView->GetHotControl());
    CloseWithEscape();
}

TEST_F(BackstageViewTest, TheRibbonDisablesItsOtherControlsWhileTheViewIsShown)
{
    CXTPControl* pPlain = Ribbon()->GetControls()->Add(CXTPControl::xtpControlButton, 721);
    CXTPControl* pMenuEntry = Ribbon()->GetControls()->Add(CXTPControl::xtpControlButton, 722);
    pMenuEntry->SetFlags(CXTPRibbonBar::davOptionRibbonMenu);
    CXTPControl* pDisabledEntry = Ribbon()->GetControls()->Add(CXTPControl::xtpControlButton, 723);
    pDisabledEntry->SetFlags(CXTPRibbonBar::davOptionRibbonMenu);
    pDisabledEntry->SetEnabled(FALSE);
    CXTPControl* pCustomize = Ribbon()->GetQuickAccessCustomizeButton();

    // The order is plain button, menu entry, disabled menu entry, system button, customize button.
    // A missing customize button counts as 0, which fits the expectation for the open view.
    const auto states = [&]() {
        return std::vector<int>{pPlain->GetEnabled(), pMenuEntry->GetEnabled(), pDisabledEntry->GetEnabled(),
                                m_pButton->GetEnabled(),
                                pCustomize != nullptr ? pCustomize->GetEnabled() : 0};
    };
    const std::vector<int> before = states();
    EXPECT_EQ(TRUE, before[0]);
    Open();
    // The flagged entry stays usable, but the flag does not enable one that was disabled already.
    EXPECT_EQ((std::vector<int>{FALSE, TRUE, FALSE, TRUE, FALSE}), states());
    CloseWithEscape();
    EXPECT_EQ(before, states());
}

TEST_F(BackstageViewTest, ThePopupIsRefusedForControlsThatCannotOpenIt)
{
    CXTPControl* pPlain = Ribbon()->GetControls()->Add(CXTPControl::xtpControlButton, 721);
    // Popup needs a control that can open the view; a plain button and null are both turned down
    // with FALSE, and no window is created.
    EXPECT_FALSE(m_pView->Popup(pPlain));
    EXPECT_FALSE(m_pView->Popup(nullptr));
    EXPECT_EQ(nullptr, m_pView->GetSafeHwnd());
}

TEST(BackstageClassesTest, EachClassIsCreatedByNameWithItsBaseAndVersionableSchema)
{
    const struct {
        LPCWSTR lpszName;
        CRuntimeClass* pBase;
    } kClasses[] = {
        {L"CXTPRibbonBackstageView", RUNTIME_CLASS(CXTPCommandBar)},
        {L"CXTPRibbonBackstageCommand", RUNTIME_CLASS(CXTPControl)},
        {L"CXTPRibbonBackstageTab", RUNTIME_CLASS(CXTPControl)},
        {L"CXTPRibbonBackstageMenuSeparator", RUNTIME_CLASS(CXTPControl)},
    };
    for (const auto& c : kClasses) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(c.lpszName);
        ASSERT_NE(nullptr, pClass) << CStringA(c.lpszName).GetString();
        EXPECT_EQ(c.pBase, pClass->m_pBaseClass);
        // The versionable flag is stored in the same value as the schema number 42, so the two are
        // combined before comparing.
        EXPECT_EQ(42u | VERSIONABLE_SCHEMA, pClass->m_wSchema);
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(nullptr, pObject);
        EXPECT_EQ(pClass, pObject->GetRuntimeClass());
        // The test owns the created object and gives it up by releasing its reference. The cast is
        // needed because InternalRelease comes from CCmdTarget, not from CObject.
        static_cast<CCmdTarget*>(pObject)->InternalRelease();
    }
}

TEST_F(BackstageViewTest, ControlsAndTheViewCloneAsTheirOwnClasses)
{
    const HWND hPage = MakePage(Frame()->GetSafeHwnd());
    CXTPRibbonBackstageTab* pTab = AddTab(hPage, L"&Info");
    pTab->SetControlPaneMinSize(300, 200);
    Controls()->Add(new CXTPRibbonBackstageCommand, 500);
    Controls()->Add(new CXTPRibbonBackstageMenuSeparator, 0);
    EXPECT_TRUE(Controls()->GetAt(2)->GetFlags() & CXTPControl::davControlNoKeyboard);
    m_pView->SetTheme(16);

    CXTPCommandBar* pClone = m_pView->Clone(TRUE);
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CXTPRibbonBackstageView)));
    EXPECT_EQ(16, static_cast<CXTPRibbonBackstageView*>(pClone)->GetTheme());
    // Theme 16 adds no back button, so the clone holds just the three entries added above.
    ASSERT_EQ(3, pClone->GetControlCount());
    auto* pTabClone = pClone->GetControl(0);
    ASSERT_TRUE(pTabClone->IsKindOf(RUNTIME_CLASS(CXTPRibbonBackstageTab)));
    // The clone refers to the same page window and does not get one of its own, so the test
    // destroys the page once.
    EXPECT_EQ(hPage, static_cast<CXTPRibbonBackstageTab*>(pTabClone)->GetControlPaneHandle());
    EXPECT_EQ(300, static_cast<CXTPRibbonBackstageTab*>(pTabClone)->GetControlPaneMinWidth());
    EXPECT_TRUE(CXTPRibbonBackstageView::IsCommand(pClone->GetControl(1)));
    EXPECT_TRUE(CXTPRibbonBackstageView::IsSeparator(pClone->GetControl(2)));
    // Clone hands over a reference that the caller has to release.
    pClone->InternalRelease();
    ::DestroyWindow(hPage);
}

} // namespace
