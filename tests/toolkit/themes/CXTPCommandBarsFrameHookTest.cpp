/*
 * Tests the hook that takes over the non-client area of a command bar frame: its borders, caption
 * buttons, hit tests, window region and painting. The fixture shows a real frame window, turns the
 * hook on through the frame's command bars and pumps messages, so a test starts with a frame that
 * is already laid out. The tests then read the result back from the system as window rectangles,
 * regions, message results and pixels. Buttons and regions use window coordinates, with 0,0 at the
 * frame's top left, while hit tests need screen coordinates.
 */
#include <gtest/gtest.h>

#include "tests/support/MessagePump.h"
#include "tests/toolkit/themes/FrameTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPMDIFrameWnd.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/themes/CXTPFramePaintManager.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

namespace {

// Whether the frame's window region holds a point: -1 without a region.
int RegionContains(HWND hWnd, int x, int y)
{
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    // For a window without a region it returns ERROR, which leaves the -1 and keeps that case
    // apart from a point outside the region, which gives 0.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    int nResult = -1;
    if (::GetWindowRgn(hWnd, hRgn) != ERROR)
        nResult = ::PtInRegion(hRgn, x, y) ? 1 : 0;
    ::DeleteObject(hRgn);
    return nResult;
}

UINT Registered(LPCWSTR lpszName)
{
    // The system returns the same id for the same string, so the name alone is enough to send the
    // hook its messages.
    return ::RegisterWindowMessageW(lpszName);
}

class CXTPCommandBarsFrameHookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp skips the test body, so the tests use the frame and the hook
        // without checking them again.
        ASSERT_NE(nullptr, m_frame.Get());
        m_frame->ShowWindow(SW_SHOWNORMAL);
        ::SetForegroundWindow(m_frame->GetSafeHwnd());
        m_frame.Bars()->SetFrameHook(TRUE);
        m_pHook = m_frame.Bars()->GetFrameHook();
        ASSERT_NE(nullptr, m_pHook);
        // Messages still queued from showing and hooking the frame are handled before a test
        // measures it.
        PumpPending();
    }

    // A point of the frame in screen coordinates from window coordinates.
    LRESULT HitTest(CPoint ptWindow) const
    {
        CRect rc;
        m_frame->GetWindowRect(&rc);
        // WM_NCHITTEST carries screen coordinates: for a window at 100,50 the point 8,15 is sent
        // as 108,65.
        return m_frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.left + ptWindow.x, rc.top + ptWindow.y));
    }

    CXTPControl* Button(int nCommand) const
    {
        // Hidden buttons are found too, as SC_RESTORE is on a normal window. Null means that no
        // caption button has the command id.
        for (int i = 0; i < m_pHook->GetCaptionButtonCount(); i++) {
            if (m_pHook->GetCaptionButton(i)->GetID() == nCommand)
                return m_pHook->GetCaptionButton(i);
        }
        return nullptr;
    }

    FrameScope m_frame;
    CXTPCommandBarsFrameHook* m_pHook = nullptr;
};

} // namespace

TEST_F(CXTPCommandBarsFrameHookTest, BordersCaptionAndClientArea)
{
    HWND hWnd = m_frame->GetSafeHwnd();
    EXPECT_TRUE(m_pHook->IsHooked());
    EXPECT_FALSE(m_pHook->IsDwmEnabled()); // no desktop composition here
    EXPECT_TRUE(m_pHook->IsCaptionVisible());
    EXPECT_EQ(CRect(4, 4, 4, 4), m_pHook->CalcFrameBorder());
    // The caption height counts from the window's top edge and so includes the 4 pixel border.
    // With SM_CYCAPTION at 23 and SM_CYBORDER at 1 it is 4 + 23 - 1 = 26, and the client area
    // starts 26 pixels down.
    const int nCaption = 4 + ::GetSystemMetrics(SM_CYCAPTION) - ::GetSystemMetrics(SM_CYBORDER);
    EXPECT_EQ(nCaption, m_pHook->GetCaptionHeight());
    EXPECT_EQ(1, ::SendMessageW(hWnd, Registered(L"WM_SKINFRAMEWORK_QUERYSTATE"), 0, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(m_pHook), ::SendMessageW(hWnd, Registered(L"WM_GETFRAMEHOOK"), 0, 0));

    CRect rcWindow, rcClient;
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&rcClient), 2);
    EXPECT_EQ(CRect(rcWindow.left + 4, rcWindow.top + nCaption, rcWindow.right - 4, rcWindow.bottom - 4), rcClient);

    // The theme's region: rounded top corners, a square bottom without a status bar.
    const CSize szWindow = rcWindow.Size();
    // At the top left, 0,0 and 1,1 are cut away while 4,0 is inside. The last row still holds its
    // first pixel, which shows the square bottom.
    EXPECT_EQ(0, RegionContains(hWnd, 0, 0));
    EXPECT_EQ(1, RegionContains(hWnd, 4, 0));
    EXPECT_EQ(0, RegionContains(hWnd, 1, 1));
    EXPECT_EQ(1, RegionContains(hWnd, 0, szWindow.cy - 1));
    MINMAXINFO info = {};
    ::SendMessageW(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The smallest width leaves room for three 4 pixel borders and three caption heights: with a
    // caption of 26 that is 12 + 78 = 90.
    EXPECT_GE(info.ptMinTrackSize.x, 3 * 4 + 3 * nCaption);
    EXPECT_GE(info.ptMinTrackSize.y, nCaption + 4);

    // Unhooking must undo everything visible from outside: the hook pointer is null, the query
    // message is answered with 0 and the window has no region left, hence -1 rather than 0.
    m_frame.Bars()->SetFrameHook(FALSE);
    EXPECT_EQ(nullptr, m_frame.Bars()->GetFrameHook());
    EXPECT_EQ(0, ::SendMessageW(hWnd, Registered(L"WM_SKINFRAMEWORK_QUERYSTATE"), 0, 0));
    EXPECT_EQ(-1, RegionContains(hWnd, 0, 0));
}

TEST_F(CXTPCommandBarsFrameHookTest, CaptionButtonsAndHitTests)
{
    CXTPControl* pClose = Button(SC_CLOSE);
    CXTPControl* pMaximize = Button(SC_MAXIMIZE);
    CXTPControl* pMinimize = Button(SC_MINIMIZE);
    CXTPControl* pRestore = Button(SC_RESTORE);
    ASSERT_TRUE(pClose && pMaximize && pMinimize && pRestore);
    EXPECT_TRUE(pClose->IsVisible());
    EXPECT_TRUE(pMaximize->IsVisible());
    EXPECT_TRUE(pMinimize->IsVisible());
    EXPECT_FALSE(pRestore->IsVisible());
    // Right to left from the end of the caption band.
    CRect rcWindow;
    m_frame->GetWindowRect(&rcWindow);
    // Button rectangles are in window coordinates. The close button ends where the 4 pixel right
    // border begins, and its neighbours follow without a gap.
    EXPECT_EQ(rcWindow.Width() - 4, pClose->GetRect().right);
    EXPECT_EQ(pClose->GetRect().left, pMaximize->GetRect().right);
    EXPECT_EQ(pMaximize->GetRect().left, pMinimize->GetRect().right);

    // Halfway between the bottom of the top border and the bottom of the caption; a caption height
    // of 26 gives 15, clear of the resize border.
    const int nCaptionMiddle = (4 + m_pHook->GetCaptionHeight()) / 2;
    struct Case
    {
        CPoint pt;
        LRESULT nExpected;
    };
    const Case cases[] = {
        {pClose->GetRect().CenterPoint(), HTCLOSE},
        {pMaximize->GetRect().CenterPoint(), HTMAXBUTTON},
        {pMinimize->GetRect().CenterPoint(), HTMINBUTTON},
        {CPoint(rcWindow.Width() / 2, nCaptionMiddle), HTCAPTION},
        {CPoint(8, nCaptionMiddle), HTSYSMENU},
        {CPoint(rcWindow.Width() / 2, rcWindow.Height() / 2), HTCLIENT},
        {CPoint(1, rcWindow.Height() / 2), HTLEFT},
        {CPoint(rcWindow.Width() / 2, rcWindow.Height() - 1), HTBOTTOM},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, HitTest(c.pt)) << c.pt.x << "," << c.pt.y;

    // Maximized: restore takes the maximize button's place.
    m_frame->ShowWindow(SW_MAXIMIZE);
    PumpPending();
    EXPECT_TRUE(pRestore->IsVisible());
    EXPECT_FALSE(pMaximize->IsVisible());
    // The restore button reports the same hit code as the maximize button whose place it takes.
    EXPECT_EQ(HTMAXBUTTON, HitTest(pRestore->GetRect().CenterPoint()));
    m_frame->ShowWindow(SW_RESTORE);
    PumpPending();
    EXPECT_TRUE(pMaximize->IsVisible());
}

TEST_F(CXTPCommandBarsFrameHookTest, StatusBarDrawnInTheFrame)
{
    auto* pFrame = static_cast<CXTPFramePaintManager*>(m_pHook->GetFramePaintManager());
    ASSERT_NE(nullptr, pFrame);
    HWND hWnd = m_frame->GetSafeHwnd();
    CRect rcFrame;
    ::GetClientRect(hWnd, &rcFrame);
    // A plain child window, 20 pixels high at the bottom of the client area, acts as the status
    // bar. It is created without WS_VISIBLE, and the loop shows or hides it for each case.
    HWND hwndStatus = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, rcFrame.bottom - 20, rcFrame.right, 20, hWnd,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(59393)), nullptr, nullptr);
    ASSERT_NE(nullptr, hwndStatus);
    struct Case
    {
        int bFrameStatusBar;
        BOOL bStatusVisible;
        int bRounded;
        BOOL bHasStatusBar;
        int nBottomBorder;
    };
    // The bottom corners round with a status bar in the frame or by the theme's flag.
    const Case cases[] = {
        {0, TRUE, 0, FALSE, 4},
        {1, FALSE, 0, FALSE, 4},
        {1, TRUE, 0, TRUE, 3},
        {0, FALSE, 1, FALSE, 4},
    };
    for (const Case& c : cases) {
        pFrame->m_bFrameStatusBar = c.bFrameStatusBar;
        pFrame->m_bRoundedBottom = c.bRounded;
        ::ShowWindow(hwndStatus, c.bStatusVisible ? SW_SHOWNA : SW_HIDE);
        int nHeight = 0;
        // A status bar counts when the theme's flag is set and the window is visible; the first
        // two cases have one condition each and must report none.
        EXPECT_EQ(c.bHasStatusBar, m_pHook->HasStatusBar(&nHeight)) << c.bFrameStatusBar << c.bStatusVisible;
        if (c.bHasStatusBar) {
            EXPECT_EQ(20, nHeight);
        }

        // The client area keeps its old size until the frame is laid out again, so this has to
        // come after the flags and the visibility change. The bottom border then shrinks from 4 to
        // 3 with a status bar, but not for rounding alone.
        m_pHook->RepositionFrame();
        CRect rcWindow, rcClient;
        ::GetWindowRect(hWnd, &rcWindow);
        ::GetClientRect(hWnd, &rcClient);
        ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&rcClient), 2);
        EXPECT_EQ(c.nBottomBorder, rcWindow.bottom - rcClient.bottom) << c.bFrameStatusBar << c.bStatusVisible;

        // The region is built for a size of its own, 300 by 200, so the last row is 199. The
        // caller owns the handle and deletes it.
        HRGN hRgn = pFrame->CreateFrameRegion(m_pHook, CSize(300, 200));
        ASSERT_NE(nullptr, hRgn);
        // With a round bottom the pixels 0 to 3 of the last row start outside the region and 4 is
        // inside, the same reach as at the top corners.
        const BOOL bRoundBottom = c.bRounded || c.bHasStatusBar;
        EXPECT_EQ(!bRoundBottom, ::PtInRegion(hRgn, 0, 199)) << c.bFrameStatusBar << c.bStatusVisible << c.bRounded;
        EXPECT_EQ(!bRoundBottom, ::PtInRegion(hRgn, 3, 199));
        EXPECT_TRUE(::PtInRegion(hRgn, 4, 199));
        EXPECT_FALSE(::PtInRegion(hRgn, 0, 0));
        EXPECT_TRUE(::PtInRegion(hRgn, 150, 0));
        ::DeleteObject(hRgn);
    }
    pFrame->m_bFrameStatusBar = 0;
    pFrame->m_bRoundedBottom = 0;
    ::DestroyWindow(hwndStatus);
}

TEST_F(CXTPCommandBarsFrameHookTest, DrawsBorderAndCaptionInTheCaptionColour)
{
    auto* pFrame = static_cast<CXTPFramePaintManager*>(m_pHook->GetFramePaintManager());
    ASSERT_NE(nullptr, pFrame);
    CRect rcWindow;
    m_frame->GetWindowRect(&rcWindow);
    CXTPControl* pMinimize = Button(SC_MINIMIZE);
    ASSERT_NE(nullptr, pMinimize);

    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap,
    // which could not keep the caption colour.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rcWindow.Width(), rcWindow.Height());
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::ReleaseDC(nullptr, hScreen);
    CDC dc;
    dc.Attach(hMem);
    dc.FillSolidRect(CRect(0, 0, rcWindow.Width(), rcWindow.Height()), RGB(1, 2, 3));
    pFrame->DrawFrame(&dc, m_pHook);
    // Detaching keeps the CDC destructor from deleting hMem, which is still read below and
    // attached again later.
    dc.Detach();

    // The system may refuse to bring the window to the foreground, so the expected colour follows
    // the state the hook reports.
    const COLORREF clrCaption = ::GetSysColor(m_pHook->IsFrameActive() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const int yCaption = (4 + m_pHook->GetCaptionHeight()) / 2;
    struct Case
    {
        CPoint pt;
        COLORREF clr;
    };
    const Case cases[] = {
        {CPoint(1, rcWindow.Height() / 2), clrCaption}, // left border
        {CPoint(pMinimize->GetRect().left - 2, yCaption), clrCaption}, // caption beside the buttons
        {CPoint(rcWindow.Width() / 2, rcWindow.Height() / 2), RGB(1, 2, 3)}, // client area untouched
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.clr, ::GetPixel(hMem, c.pt.x, c.pt.y)) << c.pt.x << "," << c.pt.y;

    // The Office 2013 theme draws this frame only under a style made for it.
    CXTPPaintManager* pOwner = pFrame->GetPaintManager();
    ASSERT_NE(nullptr, pOwner);
    const int nThemeId = pOwner->m_nThemeId;
    // With theme id 12 on the owning paint manager DrawFrame must paint nothing, so the left
    // border keeps the fill colour. The id is put back before the check, so a failed check cannot
    // leave it changed.
    pOwner->m_nThemeId = 12;
    dc.Attach(hMem);
    dc.FillSolidRect(CRect(0, 0, rcWindow.Width(), rcWindow.Height()), RGB(1, 2, 3));
    pFrame->DrawFrame(&dc, m_pHook);
    dc.Detach();
    pOwner->m_nThemeId = nThemeId;
    EXPECT_EQ(RGB(1, 2, 3), ::GetPixel(hMem, 1, rcWindow.Height() / 2));
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
}
