/*
 * Checks the layout helper that moves and stretches child windows when their parent changes size.
 * ResizeHost is both the window and the helper: a size change sends WM_SIZE, and its handler lays
 * the items out. A test adds children, calls InitResize to fix the starting size, registers
 * anchors by child id, resizes the host and reads the children's rectangles back. Each edge of a
 * child moves by its anchor factor times the growth since InitResize.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CButton.h"
#include "platform/classlib/CStatic.h"
#include "platform/classlib/MessageMap.h"
#include "toolkit/foundation/CXTPResize.h"

namespace {

// A window laid out by the helper on every WM_SIZE.
class ResizeHost : public CWnd, public CXTPResize
{
public:
    // Creates the window at once, as a popup without a frame, so the 300 by 200 window is also a
    // 300 by 200 client area. The expected rectangles in the tests rest on that.
    explicit ResizeHost(UINT nFlags = xtpResizeNoSizeIcon) : CXTPResize(this, nFlags)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        CreateEx(WS_EX_NOACTIVATE, lpszClass, L"resize host", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                 nullptr);
    }
    // Drops the items while their child windows still exist, then destroys the window.
    ~ResizeHost() override
    {
        RemoveAllItems();
        DestroyWindow();
    }

    HWND AddChild(UINT nID, const CRect& rc, LPCWSTR lpszClass = L"Static", DWORD dwStyle = 0)
    {
        return ::CreateWindowExW(0, lpszClass, L"", WS_CHILD | WS_VISIBLE | dwStyle, rc.left, rc.top, rc.Width(),
                                 rc.Height(), m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr,
                                 nullptr);
    }
    // Converts from screen to client coordinates, so results compare directly with the rectangle
    // given to AddChild.
    CRect ChildRect(UINT nID) const
    {
        CRect rc;
        ::GetWindowRect(::GetDlgItem(m_hWnd, static_cast<int>(nID)), &rc);
        ScreenToClient(&rc);
        return rc;
    }
    // The frameless window makes window size and client size equal. SetWindowPos delivers WM_SIZE
    // before it returns, so the children are already laid out when the caller goes on.
    void SizeClient(int cx, int cy) { SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CWnd::OnSize(nType, cx, cy);
        LayoutItems();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ResizeHost, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

struct AnchorCase
{
    const char* name;
    // One factor per edge: left and right take a share of the growth in width, top and bottom a
    // share of the growth in height.
    DAV_RESIZE_ANCHOR anchor;
    CSize szGrowth;
    CRect rcExpected;
};

} // namespace

TEST(CXTPResizeTest, AnchorsMoveAndStretchChildren)
{
    const CRect rcChild(10, 20, 60, 40);
    // In the fifth case the growth is 40 by 20: left stays 10, top goes to 20 + 10 = 30, right to
    // 60 + 40 = 100 and bottom to 40 + 20 = 60. Negative growth works the same way, as the last
    // case shows.
    const AnchorCase cases[] = {
        {"fixed", DAV_RESIZE_ANCHOR(0, 0, 0, 0), CSize(100, 50), CRect(10, 20, 60, 40)},
        {"widens", DAV_RESIZE_ANCHOR(0, 0, 1, 0), CSize(100, 50), CRect(10, 20, 160, 40)},
        {"half way", DAV_RESIZE_ANCHOR(0.5f, 0, 0.5f, 0), CSize(100, 50), CRect(60, 20, 110, 40)},
        {"bottom-right corner", DAV_RESIZE_ANCHOR(1, 1, 1, 1), CSize(100, 50), CRect(110, 70, 160, 90)},
        {"from two points", DAV_RESIZE_ANCHOR({0, 0.5f}, {1, 1}), CSize(40, 20), CRect(10, 30, 100, 60)},
        {"shrinks", DAV_RESIZE_ANCHOR(0, 0, 1, 1), CSize(-20, -10), CRect(10, 20, 40, 30)},
    };
    for (const AnchorCase& c : cases) {
        ResizeHost host;
        host.AddChild(100, rcChild);
        // Must come before the resize, because growth is counted from the size the window has
        // here.
        host.InitResize();
        host.AddResizeItem(100, c.anchor);
        host.SizeClient(300 + c.szGrowth.cx, 200 + c.szGrowth.cy);
        EXPECT_EQ(c.rcExpected, host.ChildRect(100)) << c.name;
    }
}

TEST(CXTPResizeTest, OnePixelStepsDoNotDrift)
{
    ResizeHost host;
    host.AddChild(100, CRect(10, 20, 60, 40));
    host.InitResize();
    host.AddResizeItem(100, DAV_RESIZE_ANCHOR(0.5f, 0, 0.5f, 0));
    // Each step moves the child by half a pixel. Were the position rounded down to whole pixels at
    // each step, it would never leave 10; kept as a fraction it reaches 10 + 50.5 = 60.5.
    for (int i = 1; i <= 101; i++)
        host.SizeClient(300 + i, 200);
    // Moved by 50.5, drawn at 50.
    EXPECT_EQ(CRect(60, 20, 110, 40), host.ChildRect(100));
    EXPECT_FLOAT_EQ(60.5f, host.GetItem(0)->m_rect.left);
}

TEST(CXTPResizeTest, AnchorsOfOneIdAddUp)
{
    ResizeHost host;
    host.AddChild(100, CRect(10, 20, 60, 40));
    host.InitResize();
    host.AddResizeItem(100, DAV_RESIZE_ANCHOR(0, 0, 1, 0));
    // A second registration of the same id adds its factors to the first and makes no new item.
    host.AddResizeItem(100, DAV_RESIZE_ANCHOR(0, 0, 0, 1));
    ASSERT_EQ(1, host.GetItemCount());
    const DAV_RESIZE_ANCHOR& a = host.GetItem(0)->m_anchor;
    EXPECT_EQ(0.0f, a.left);
    EXPECT_EQ(0.0f, a.top);
    EXPECT_EQ(1.0f, a.right);
    EXPECT_EQ(1.0f, a.bottom);
}

TEST(CXTPResizeTest, LateRegistrationTakesTheGrowthSinceInit)
{
    ResizeHost host;
    host.AddChild(100, CRect(10, 20, 60, 40));
    host.AddChild(101, CRect(10, 50, 60, 70));
    host.InitResize();
    host.AddResizeItem(100, DAV_RESIZE_ANCHOR(0, 0, 1, 0));
    host.SizeClient(340, 200);
    // Child 101 is registered when the host has already grown by 40 and its right edge is still
    // 60. The next layout uses the full growth of 50 since InitResize, giving 110 and not 70, so
    // it ends level with child 100.
    host.AddResizeItem(101, DAV_RESIZE_ANCHOR(0, 0, 1, 0));
    host.SizeClient(350, 200);
    EXPECT_EQ(CRect(10, 20, 110, 40), host.ChildRect(100));
    EXPECT_EQ(CRect(10, 50, 110, 70), host.ChildRect(101));
}

TEST(CXTPResizeTest, MinimisedWindowKeepsTheLayout)
{
    ResizeHost host;
    host.AddChild(100, CRect(10, 20, 60, 40));
    host.InitResize();
    host.AddResizeItem(100, DAV_RESIZE_ANCHOR(0, 0, 1, 1));
    host.SizeClient(320, 220);
    // A minimised window has an empty client area. Laying out for that size would crush the child,
    // so its rectangle has to stay as it was.
    host.ShowWindow(SW_MINIMIZE);
    CRect rcClient;
    host.GetClientRect(&rcClient);
    EXPECT_TRUE(rcClient.IsRectEmpty());
    EXPECT_EQ(CRect(10, 20, 80, 60), host.ChildRect(100));
    host.ShowWindow(SW_RESTORE);
    EXPECT_EQ(CRect(10, 20, 80, 60), host.ChildRect(100));
    // Growth is still counted from 300 by 200: 30 more in each direction takes the right edge to
    // 90 and the bottom to 70.
    host.SizeClient(330, 230);
    EXPECT_EQ(CRect(10, 20, 90, 70), host.ChildRect(100));
}

TEST(CXTPResizeTest, ChildrenThatAreGoneAreSkipped)
{
    ResizeHost host;
    HWND hWndGone = host.AddChild(100, CRect(10, 20, 60, 40));
    host.AddChild(101, CRect(10, 50, 60, 70));
    host.InitResize();
    host.AddResizeItem(100, DAV_RESIZE_ANCHOR(1, 0, 1, 0));
    host.AddResizeItem(101, DAV_RESIZE_ANCHOR(1, 0, 1, 0));
    host.AddResizeItem(999, DAV_RESIZE_ANCHOR(1, 0, 1, 0)); // names no child
    ::DestroyWindow(hWndGone);
    // The layout meets one destroyed child and one id that never had a window. It must pass over
    // both and still move child 101 by 10.
    host.SizeClient(310, 200);
    // Skipped items are not removed; the unknown id keeps its place with a null window.
    EXPECT_EQ(3, host.GetItemCount());
    EXPECT_EQ(nullptr, host.GetItem(2)->m_pWnd);
    EXPECT_EQ(CRect(20, 50, 70, 70), host.ChildRect(101));
}

TEST(CXTPResizeTest, GroupBoxesBecomeTransparentUnlessAsked)
{
    struct GroupCase
    {
        UINT nFlags;
        DWORD dwStyle;
        BOOL bTransparent;
    };
    // A plain group box is made transparent. The flag prevents that, and so does a tab stop on the
    // box; a push button is left alone.
    const GroupCase cases[] = {
        {CXTPResize::xtpResizeNoSizeIcon, BS_GROUPBOX, TRUE},
        {CXTPResize::xtpResizeNoSizeIcon | CXTPResize::xtpResizeNoTransparentGroup, BS_GROUPBOX, FALSE},
        {CXTPResize::xtpResizeNoSizeIcon, BS_GROUPBOX | WS_TABSTOP, FALSE},
        {CXTPResize::xtpResizeNoSizeIcon, BS_PUSHBUTTON, FALSE},
    };
    for (const GroupCase& c : cases) {
        ResizeHost host(c.nFlags);
        HWND hWnd = host.AddChild(100, CRect(5, 5, 100, 100), L"Button", c.dwStyle);
        host.InitResize();
        host.AddResizeItem(100, DAV_RESIZE_ANCHOR(0, 0, 1, 1));
        EXPECT_EQ(c.bTransparent, (::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0) << c.dwStyle;
        // A transparent box does not cover what lies behind it, so the same cases are marked to be
        // redrawn after a move.
        EXPECT_EQ(c.bTransparent, host.GetItem(0)->m_bInvalidateAfterMove) << c.dwStyle;
    }
}

TEST(CXTPResizeTest, SizeGripSitsInsideTheCornerAndFollowsIt)
{
    for (BOOL bGrip : {FALSE, TRUE}) {
        // A flag value of 0 asks for the size grip, since the flag can only switch it off.
        ResizeHost host(bGrip ? 0 : CXTPResize::xtpResizeNoSizeIcon);
        host.InitResize();
        EXPECT_EQ(bGrip, host.GetSizeIcon().m_hWnd != nullptr);
        // The host was created without this style; it is there afterwards with or without a grip.
        EXPECT_NE(0u, host.GetStyle() & WS_CLIPCHILDREN);
        if (!bGrip)
            continue;
        CRect rcClient;
        host.GetClientRect(&rcClient);
        const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
        const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
        // The grip is as large as a scroll bar's width and height and stays one pixel clear of the
        // right and bottom edges.
        EXPECT_EQ(CRect(rcClient.right - 1 - cx, rcClient.bottom - 1 - cy, rcClient.right - 1, rcClient.bottom - 1),
                  host.ChildRect(CXTPResize::kSizeIconId));
        host.SizeClient(330, 210);
        // The host grew by 30 and 10, so the one-pixel margin gives right + 30 - 1 and bottom + 10
        // - 1.
        EXPECT_EQ(CRect(rcClient.right + 29 - cx, rcClient.bottom + 9 - cy, rcClient.right + 29, rcClient.bottom + 9),
                  host.ChildRect(CXTPResize::kSizeIconId));
    }
}
