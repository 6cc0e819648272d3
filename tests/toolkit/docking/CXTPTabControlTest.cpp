/*
 * Runs a real tab control window inside a popup parent and checks what a user or an owner would
 * see of it. Selection changes are followed from SetCurSel or a mouse click through the parent's
 * OnNotify to the page windows that are shown or hidden. Further tests cover the conversion
 * between control and page rectangles, painted pixels, the window class and focus, closing tabs,
 * and selection during a drag. Each test creates the parent before the control, and mouse input is
 * posted so that the control's own capture loop can find it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/MessageMap.h"
#include "toolkit/docking/CXTPTabControl.h"
#include "toolkit/docking/CXTPTabPaintManager.h"

namespace {

// A parent that records the tab control's notifications and may refuse a change.
class Parent : public CWnd
{
public:
    Parent()
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // WS_VISIBLE matters to the page checks: IsWindowVisible is true for a child only if its
        // ancestors have that style too.
        CreateEx(WS_EX_NOACTIVATE, lpszClass, L"tabs", WS_POPUP | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr);
    }
    // Locals are destroyed in reverse order, so a control declared after its parent is gone before
    // this destroys the parent window.
    ~Parent() override { DestroyWindow(); }

    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        // NMHDR holds the code as an unsigned number; the cast restores the negative form, such as
        // -551, that the tests compare with.
        m_codes.push_back(static_cast<int>(pHeader->code));
        *pResult = pHeader->code == static_cast<UINT>(TCN_SELCHANGING) && m_bRefuse;
        return TRUE;
    }

    std::vector<int> m_codes;
    BOOL m_bRefuse = FALSE;
};

HWND MakePage(CWnd* pParent)
{
    // Both pages start visible and 10 x 10 at the origin, so hiding the second and moving the
    // first into the page area must be the control's doing.
    return ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, pParent->m_hWnd, nullptr, nullptr,
                             nullptr);
}

} // namespace

TEST(CXTPTabControlTest, SelectionNotifiesAndShowsTheItemsWindow)
{
    Parent parent;
    CXTPTabControl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 310, 210), &parent, 77));
    HWND hWndPage1 = MakePage(&tabs);
    HWND hWndPage2 = MakePage(&tabs);
    tabs.InsertItem(0, L"First", hWndPage1);
    tabs.InsertItem(1, L"Second", hWndPage2);
    EXPECT_EQ(0, tabs.GetCurSel()) << "the first item inserted is selected";
    EXPECT_TRUE(::IsWindowVisible(hWndPage1));
    EXPECT_FALSE(::IsWindowVisible(hWndPage2));
    // The selected page is moved into the page area.
    CRect rcPage;
    ::GetWindowRect(hWndPage1, &rcPage);
    // GetWindowRect gives screen coordinates, whereas m_rcClient is relative to the control.
    tabs.ScreenToClient(&rcPage);
    EXPECT_EQ(tabs.m_rcClient, rcPage);

    parent.m_codes.clear();
    tabs.SetCurSel(1);
    // TCN_SELCHANGING (-552) has to come before TCN_SELCHANGE (-551), since the first is the
    // parent's chance to refuse.
    EXPECT_EQ((std::vector<int>{-552, -551}), parent.m_codes);
    EXPECT_FALSE(::IsWindowVisible(hWndPage1));
    EXPECT_TRUE(::IsWindowVisible(hWndPage2));

    parent.m_codes.clear();
    tabs.SetCurSel(1);
    EXPECT_TRUE(parent.m_codes.empty()) << "selecting the selected item sends nothing";

    parent.m_bRefuse = TRUE;
    tabs.SetCurSel(0);
    // A refusal ends the change after the first notification: no -551 follows, and the old page
    // stays visible.
    EXPECT_EQ((std::vector<int>{-552}), parent.m_codes);
    EXPECT_EQ(1, tabs.GetCurSel());
    EXPECT_TRUE(::IsWindowVisible(hWndPage2));
}

TEST(CXTPTabControlTest, ClickOnATabSelectsIt)
{
    Parent parent;
    CXTPTabControl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 210), &parent, 77));
    for (const wchar_t* psz : {L"One", L"Two", L"Three"})
        tabs.InsertItem(-1, psz);
    const CPoint pt = tabs.GetItem(2)->GetRect().CenterPoint();
    tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    // The release is queued before anything is dispatched, because handling the press runs a
    // capture loop that needs it in order to end.
    tabs.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
    EXPECT_EQ(2, tabs.GetCurSel());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST(CXTPTabControlTest, AdjustRectBothWays)
{
    Parent parent;
    CXTPTabControl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 210), &parent, 77));
    tabs.InsertItem(0, L"One");
    CRect rcControl(10, 20, 210, 120);
    CRect rcPage = rcControl;
    tabs.AdjustRect(FALSE, &rcPage);
    EXPECT_LT(rcControl.top, rcPage.top);
    // IntersectRect returns zero when the rectangles do not overlap, so this also rules out an
    // empty page rectangle.
    EXPECT_TRUE(CRect().IntersectRect(&rcControl, &rcPage));
    CRect rcBack = rcPage;
    // TRUE is the inverse direction, from page to control, and must give back the starting
    // rectangle exactly.
    tabs.AdjustRect(TRUE, &rcBack);
    EXPECT_EQ(rcControl, rcBack);
    tabs.AdjustRect(TRUE, nullptr); // ignored
}

TEST(CXTPTabControlTest, PaintsTheStripAndPage)
{
    Parent parent;
    CXTPTabControl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 210), &parent, 77));
    tabs.SetColor(CXTPTabPaintManager::davTabColorWinNative);
    tabs.InsertItem(0, L"One");
    tabs.InsertItem(1, L"Two");
    // RDW_UPDATENOW makes the window paint before the call returns, so the pixels read next are
    // current.
    tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC hDC = ::GetDC(tabs.m_hWnd);
    const COLORREF clrPage = ::GetPixel(hDC, 150, 120);
    // The control is 300 wide, so x = 295 lies in the header well beyond two short tabs.
    const COLORREF clrHeaderEnd = ::GetPixel(hDC, 295, 8);
    ::ReleaseDC(tabs.m_hWnd, hDC);
    EXPECT_NE(CLR_INVALID, clrPage);
    EXPECT_NE(RGB(255, 255, 255), clrHeaderEnd) << "the header's empty end is painted, not left white";
}

TEST(CXTPTabControlTest, WindowClassAndFocusCue)
{
    Parent parent;
    CXTPTabControl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 210), &parent, 77));
    WCHAR szClass[64] = {};
    ::GetClassNameW(tabs.m_hWnd, szClass, 64);
    EXPECT_STREQ(L"DAVTabControl", szClass);
    EXPECT_EQ(CS_DBLCLKS, ::GetClassLongW(tabs.m_hWnd, GCL_STYLE) & CS_DBLCLKS);

    // Without WS_TABSTOP a click on the selected tab leaves the focus alone
    // and no focus cue is asked for even while the control has the focus.
    tabs.InsertItem(0, L"One");
    tabs.InsertItem(1, L"Two");
    ::SetFocus(nullptr);
    const CPoint pt = tabs.GetItem(0)->GetRect().CenterPoint();
    tabs.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); // ends the click's capture loop
    // SendMessage returns only after the press has been handled, so the release had to be posted
    // first.
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_NE(tabs.m_hWnd, ::GetFocus());
    ::SetFocus(tabs.m_hWnd);
    EXPECT_FALSE(tabs.NeedsFocusRect());
}

TEST(CXTPTabControlTest, CloseButtonDeletesClosableItems)
{
    Parent parent;
    CXTPTabControl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 210), &parent, 77));
    for (const wchar_t* psz : {L"One", L"Two", L"Three"})
        tabs.InsertItem(-1, psz);
    // The close button acts on the selected item. Selecting the middle one makes a wrong choice
    // show up in the captions left at the end.
    tabs.SetCurSel(1);
    CXTPTabManagerNavigateButton* pClose =
        tabs.FindNavigateButton(CXTPTabManagerNavigateButton::davTabNavigateButtonClose);
    ASSERT_NE(nullptr, pClose);
    tabs.GetItem(1)->SetClosable(FALSE);
    tabs.OnNavigateButtonClick(pClose);
    EXPECT_EQ(3, tabs.GetItemCount()) << "an item that cannot be closed stays";
    tabs.GetItem(1)->SetClosable(TRUE);
    tabs.OnNavigateButtonClick(pClose);
    ASSERT_EQ(2, tabs.GetItemCount());
    EXPECT_STREQ(L"One", tabs.GetItem(0)->GetCaption());
    EXPECT_STREQ(L"Three", tabs.GetItem(1)->GetCaption());
}

// A drag resting over a tab selects it: at once in mode 1, after the delay
// in mode 2, never in mode 0; nothing is ever accepted.
TEST(CXTPTabControlTest, DragOverSelectsByMode)
{
    // The delay is a static shared by all paint managers, so it is saved here and put back after
    // the loop.
    const UINT nDelay = CXTPTabPaintManager::DragOverActivationDelay;
    CXTPTabPaintManager::DragOverActivationDelay = 5;
    for (int nMode : {0, 1, 2}) {
        SCOPED_TRACE(nMode);
        Parent parent;
        CXTPTabControl tabs;
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 210), &parent, 77));
        tabs.GetPaintManager()->m_nSelectOnDragOver = nMode;
        tabs.InsertItem(0, L"One");
        tabs.InsertItem(1, L"Two");
        const CPoint pt = tabs.GetItem(1)->GetRect().CenterPoint();
        CXTPTabControl::CTabControlDropTarget* pTarget = tabs.GetDropTarget();
        EXPECT_EQ(DROPEFFECT_NONE, pTarget->OnDragEnter(&tabs, nullptr, 0, pt));
        EXPECT_EQ(nMode == 1 ? 1 : 0, tabs.GetCurSel());
        if (nMode != 2)
            continue;
        // Moving the start of the rest back by 1000 goes far past the delay of 5 without the test
        // having to sleep.
        pTarget->m_dwRestTick -= 1000; // the drag has rested long enough
        EXPECT_EQ(DROPEFFECT_NONE, pTarget->OnDragOver(&tabs, nullptr, 0, pt));
        EXPECT_EQ(0, tabs.GetCurSel()) << "the delay passing only arms the selection";
        // The second move after the delay makes the selection that the first one armed.
        pTarget->OnDragOver(&tabs, nullptr, 0, pt);
        EXPECT_EQ(1, tabs.GetCurSel());
    }
    CXTPTabPaintManager::DragOverActivationDelay = nDelay;
}
