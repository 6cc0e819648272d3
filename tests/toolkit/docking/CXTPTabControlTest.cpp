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
        CreateEx(WS_EX_NOACTIVATE, lpszClass, L"tabs", WS_POPUP | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr);
    }
    ~Parent() override { DestroyWindow(); }

    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        m_codes.push_back(static_cast<int>(pHeader->code));
        *pResult = pHeader->code == static_cast<UINT>(TCN_SELCHANGING) && m_bRefuse;
        return TRUE;
    }

    std::vector<int> m_codes;
    BOOL m_bRefuse = FALSE;
};

HWND MakePage(CWnd* pParent)
{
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
    tabs.ScreenToClient(&rcPage);
    EXPECT_EQ(tabs.m_rcClient, rcPage);

    parent.m_codes.clear();
    tabs.SetCurSel(1);
    EXPECT_EQ((std::vector<int>{-552, -551}), parent.m_codes);
    EXPECT_FALSE(::IsWindowVisible(hWndPage1));
    EXPECT_TRUE(::IsWindowVisible(hWndPage2));

    parent.m_codes.clear();
    tabs.SetCurSel(1);
    EXPECT_TRUE(parent.m_codes.empty()) << "selecting the selected item sends nothing";

    parent.m_bRefuse = TRUE;
    tabs.SetCurSel(0);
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
    EXPECT_TRUE(CRect().IntersectRect(&rcControl, &rcPage));
    CRect rcBack = rcPage;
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
    tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC hDC = ::GetDC(tabs.m_hWnd);
    const COLORREF clrPage = ::GetPixel(hDC, 150, 120);
    const COLORREF clrHeaderEnd = ::GetPixel(hDC, 295, 8);
    ::ReleaseDC(tabs.m_hWnd, hDC);
    EXPECT_NE(CLR_INVALID, clrPage);
    EXPECT_NE(RGB(255, 255, 255), clrHeaderEnd) << "the header's empty end is painted, not left white";
}
