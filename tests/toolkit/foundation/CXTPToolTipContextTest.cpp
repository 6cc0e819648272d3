/*
 * Moves the real cursor over a test window and checks when a tip comes, what it says, where it
 * stands and what takes it away. The window hands each message to its context, the context asks
 * the window which tool lies under the point, and the tip reports back through WM_NOTIFY, which
 * the window counts. Delays run on messages, so a test has to pump the queue before a delayed tip
 * can appear. Cursor, button state and foreground window are shared by all the windows, so the
 * order in which windows are made and buttons released matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CWnd.h"
#include "tests/toolkit/foundation/SystemScopeTestSupport.h"
#include "toolkit/foundation/CXTPMultiMonitor.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/CXTPToolTipContextToolTip.h"

namespace {

struct TestTool
{
    CRect rc; // client coordinates
    UINT_PTR nId;
    LPCWSTR lpszText; // null: asked through TTN_GETDISPINFOW
    LPCWSTR lpszTitle = nullptr;
    LPCWSTR lpszDescription = nullptr;
    UINT uFlags = 0;
};

// A top-most window with tools, passing every message to its context.
class ToolHost : public CWnd
{
public:
    // A null context makes a bystander window that shows no tips. Otherwise the context has to
    // outlive the host, which still passes it the messages of its own destruction; the tests here
    // declare the context first.
    ToolHost(CXTPToolTipContext* pContext, CRect rcWindow, std::vector<TestTool> tools)
        : m_pContext(pContext), m_tools(std::move(tools))
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        CreateEx(WS_EX_TOPMOST, lpszClass, L"tool host", WS_POPUP | WS_VISIBLE, rcWindow.left, rcWindow.top,
                 rcWindow.Width(), rcWindow.Height(), nullptr, nullptr);
        ::SetForegroundWindow(m_hWnd);
    }
    ~ToolHost() override { DestroyWindow(); }

    // The first matching tool wins. PtInRect leaves out the right and bottom edges, so x = 100
    // belongs to the second of two tools that meet there. -1 means no tool.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        for (const TestTool& tool : m_tools) {
            if (!tool.rc.PtInRect(point))
                continue;
            if (tool.lpszText == nullptr) {
                pTI->hwnd = m_hWnd;
                pTI->uId = tool.nId;
                pTI->rect = tool.rc;
                pTI->lpszText = LPSTR_TEXTCALLBACKW;
            } else {
                CXTPToolTipContext::FillInToolInfoEx(pTI, m_hWnd, tool.rc, tool.nId, tool.lpszText, tool.lpszTitle,
                                                     tool.lpszDescription, nullptr);
            }
            // Added with OR, since FillInToolInfoEx may have set flags of its own.
            pTI->uFlags |= tool.uFlags;
            return static_cast<INT_PTR>(tool.nId);
        }
        return -1;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The context sees the message before the window handles it; notifications from the tip
        // also pass through here.
        if (m_pContext != nullptr)
            m_pContext->FilterToolTipMessage(this, message, wParam, lParam);
        if (message == WM_NOTIFY) {
            NMHDR* pHeader = reinterpret_cast<NMHDR*>(lParam);
            m_notifications.push_back(pHeader->code);
            if (pHeader->code == TTN_GETDISPINFOW)
                reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = const_cast<LPWSTR>(L"Asked &text");
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // Puts the cursor on a client point and tells the window.
    void MoveTo(CPoint ptClient, WPARAM wFlags = 0)
    {
        CPoint pt = ptClient;
        ClientToScreen(&pt);
        ::SetCursorPos(pt.x, pt.y);
        // Sent, not posted, so the context has handled the move when this returns and tests can
        // look at the tip at once. The real cursor is moved first because the tip is placed by it.
        SendMessage(WM_MOUSEMOVE, wFlags, MAKELPARAM(ptClient.x, ptClient.y));
    }

    int CountNotifications(UINT nCode) const
    {
        int nCount = 0;
        for (UINT n : m_notifications)
            nCount += n == nCode ? 1 : 0;
        return nCount;
    }

    CXTPToolTipContext* m_pContext;
    std::vector<TestTool> m_tools;
    std::vector<UINT> m_notifications;
};

// Dispatches messages until the condition holds or the time is up.
template <class Condition>
bool PumpUntil(Condition condition, DWORD dwMilliseconds)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // Tested after the queue is empty and before the clock, so even a timeout of 0 gets one
        // look.
        if (condition())
            return true;
        // Unsigned subtraction gives the right span even when the tick count wraps past zero.
        if (::GetTickCount() - dwStart > dwMilliseconds)
            return false;
        ::Sleep(5);
    }
}

void PressLeftButton(BOOL bDown)
{
    // Injected input changes what GetKeyState reports only when the thread has taken the message,
    // so callers pump after this.
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &input, sizeof(input));
}

void Pump(DWORD dwMilliseconds)
{
    PumpUntil([] { return false; }, dwMilliseconds);
}

CXTPToolTipContextToolTip* TipOf(CXTPToolTipContext& context)
{
    // Null when there is no tip window yet and also when it is the standard control.
    return dynamic_cast<CXTPToolTipContextToolTip*>(context.GetToolTip());
}

bool IsTipShown(CXTPToolTipContext& context)
{
    CXTPToolTipContextToolTip* pTip = TipOf(context);
    return pTip != nullptr && pTip->IsWindowVisible() && !pTip->GetCurrentTool().IsEmpty();
}

// An owner-drawn context with short delays.
class OwnerDrawnContext : public CXTPToolTipContext
{
public:
    OwnerDrawnContext(int nInitial, int nReshow)
    {
        // The reshow delay is the time during which moving to another tool brings its tip without
        // the initial wait.
        SetStyle(xtpToolTipOwnerDrawn);
        SetDelayTime(TTDT_INITIAL, nInitial);
        SetDelayTime(TTDT_RESHOW, nReshow);
    }
};

// The two tools meet at x = 100. Everything from x = 200 on or from y = 40 down is free, which
// makes (250, 80) the point off every tool.
const std::vector<TestTool> kTwoTools = {
    {CRect(0, 0, 100, 40), 101, L"First"},
    {CRect(100, 0, 200, 40), 102, L"Second"},
};

} // namespace

TEST(CXTPToolTipContextTest, DelaysAndTheReshowWindow)
{
    {
        // The owner-drawn window's own delays while the context sets none.
        CXTPToolTipContext context;
        context.SetStyle(CXTPToolTipContext::xtpToolTipOwnerDrawn);
        ToolHost host(&context, CRect(100, 100, 400, 200), kTwoTools);
        // No tool lies here, but the message is enough to create the tip window, whose delays can
        // then be read.
        host.MoveTo(CPoint(250, 80));
        ASSERT_NE(nullptr, TipOf(context));
        EXPECT_EQ(500, TipOf(context)->GetInitialDelay());
        EXPECT_EQ(200, TipOf(context)->GetReshowDelay());
        EXPECT_EQ(0, TipOf(context)->GetAutoPopDelay());
    }
    OwnerDrawnContext context(60, 10000);
    ToolHost host(&context, CRect(100, 100, 400, 200), kTwoTools);
    host.MoveTo(CPoint(50, 20));
    EXPECT_FALSE(IsTipShown(context)); // pending for the initial delay
    ASSERT_TRUE(PumpUntil([&] { return IsTipShown(context); }, 30000));
    EXPECT_EQ(101u, TipOf(context)->GetCurrentTool().uId);
    EXPECT_STREQ(L"First", TipOf(context)->GetCurrentTool().strText);
    EXPECT_EQ(1, host.CountNotifications(TTN_SHOW));

    // Within the reshow delay the next tool shows at once.
    host.MoveTo(CPoint(150, 20));
    // No pumping in between: the tip must change while the mouse message is handled. The 10000 ms
    // window keeps a slow machine within it.
    EXPECT_TRUE(IsTipShown(context));
    EXPECT_EQ(102u, TipOf(context)->GetCurrentTool().uId);

    // Outside it the next tool waits again (the old tip goes with its tool).
    context.SetDelayTime(TTDT_RESHOW, 0);
    host.MoveTo(CPoint(50, 20));
    EXPECT_FALSE(IsTipShown(context));
    ASSERT_TRUE(PumpUntil([&] { return IsTipShown(context); }, 30000));
    EXPECT_EQ(101u, TipOf(context)->GetCurrentTool().uId);

    // Off every tool the tip goes.
    host.MoveTo(CPoint(250, 80));
    EXPECT_FALSE(IsTipShown(context));
}

TEST(CXTPToolTipContextTest, ButtonsKeysAndClicksHideTips)
{
    // With a reshow delay of 0 each new hover waits the full 20 ms.
    OwnerDrawnContext context(20, 0);
    ToolHost host(&context, CRect(100, 100, 400, 200), kTwoTools);

    // Moving with a button held shows nothing.
    host.MoveTo(CPoint(250, 80));
    Pump(30);
    PressLeftButton(TRUE);
    Pump(30);
    // Makes sure the injected press has arrived; without it the next check would prove nothing.
    ASSERT_TRUE(::GetKeyState(VK_LBUTTON) & 0x8000);
    host.MoveTo(CPoint(50, 20), MK_LBUTTON);
    // 120 ms is six times the initial delay, so a tip that was due would be up by now.
    Pump(120);
    EXPECT_FALSE(IsTipShown(context));
    PressLeftButton(FALSE);
    Pump(30);

    host.MoveTo(CPoint(50, 20));
    ASSERT_TRUE(PumpUntil([&] { return IsTipShown(context); }, 30000));
    host.SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
    EXPECT_FALSE(IsTipShown(context));

    // A click keeps the tool's tip away until the cursor has left it.
    host.MoveTo(CPoint(51, 20));
    host.MoveTo(CPoint(250, 80));
    host.MoveTo(CPoint(50, 20));
    ASSERT_TRUE(PumpUntil([&] { return IsTipShown(context); }, 30000));
    host.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 20));
    EXPECT_FALSE(IsTipShown(context));
    host.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 20));
    // Still inside tool 101, so moving about within the tool does not lift the block.
    host.MoveTo(CPoint(52, 21));
    Pump(120);
    EXPECT_FALSE(IsTipShown(context));
    host.MoveTo(CPoint(250, 80));
    host.MoveTo(CPoint(50, 20));
    EXPECT_TRUE(PumpUntil([&] { return IsTipShown(context); }, 30000));
}

TEST(CXTPToolTipContextTest, TheMouseHookHidesATipLeftForAnotherWindow)
{
    OwnerDrawnContext context(0, 10000);
    ToolHost other(nullptr, CRect(500, 300, 600, 400), {});
    ToolHost host(&context, CRect(100, 100, 400, 200), kTwoTools);
    host.MoveTo(CPoint(50, 20));
    ASSERT_TRUE(PumpUntil([&] { return IsTipShown(context); }, 30000));
    // The hook has an owner while the tip is up; it is null again once the tip has gone.
    EXPECT_EQ(TipOf(context), CXTPToolTipContextToolTip::GetHookOwner());
    // The host hears nothing of this move; the hook does.
    ::SetCursorPos(550, 350);
    EXPECT_TRUE(PumpUntil([&] { return !IsTipShown(context); }, 30000));
    EXPECT_EQ(nullptr, CXTPToolTipContextToolTip::GetHookOwner());
}

TEST(CXTPToolTipContextTest, TitlesEllipsesAndCallbacks)
{
    OwnerDrawnContext context(0, 10000);
    context.ShowTitleAndDescription(TRUE);
    ToolHost host(&context, CRect(100, 100, 500, 200),
                  {
                      {CRect(0, 0, 100, 40), 201, L"Save", L"Save", L"Save"},
                      {CRect(100, 0, 200, 40), 202, L"Print", L"Print", L"Prints the page"},
                      {CRect(200, 0, 300, 40), 203, L"Open..."},
                      {CRect(300, 0, 400, 40), 204, L"..."},
                      {CRect(0, 50, 100, 90), 205, nullptr},
                  });
    struct Case
    {
        CPoint pt;
        UINT_PTR nId;
        LPCWSTR lpszTitle;
        LPCWSTR lpszText;
    };
    const Case cases[] = {
        {CPoint(50, 20), 201, L"", L"Save"}, // a title equal to the description is dropped
        {CPoint(150, 20), 202, L"Print", L"Prints the page"},
        {CPoint(250, 20), 203, L"", L"Open"}, // three dots go
        {CPoint(350, 20), 204, L"", L"..."}, // but not from a text of only three dots
        {CPoint(50, 70), 205, L"", L"Asked text"}, // asked once, mnemonics gone
    };
    // Without TTS_NOPREFIX an ampersand marks a mnemonic and is taken out: "Asked &text" becomes
    // "Asked text".
    context.ModifyToolTipStyle(TTS_NOPREFIX, 0);
    for (const Case& c : cases) {
        host.MoveTo(c.pt);
        // The tool id is part of the condition, because the tip of the previous tool may still be
        // up.
        ASSERT_TRUE(
            PumpUntil([&] { return IsTipShown(context) && TipOf(context)->GetCurrentTool().uId == c.nId; }, 30000))
            << c.nId;
        EXPECT_STREQ(c.lpszTitle, TipOf(context)->GetTitle()) << c.nId;
        EXPECT_STREQ(c.lpszText, TipOf(context)->GetCurrentTool().strText) << c.nId;
    }
    EXPECT_EQ(1, host.CountNotifications(TTN_GETDISPINFOW));
    EXPECT_EQ(5, host.CountNotifications(TTN_SHOW));
}

TEST(CXTPToolTipContextTest, TipNearTheBottomGoesAboveTheCursor)
{
    const CRect rcWork = DAVGetMultiMonitor()->GetWorkAreaAtCursor();
    OwnerDrawnContext context(0, 10000);
    ToolHost host(&context, CRect(rcWork.left + 50, rcWork.bottom - 40, rcWork.left + 350, rcWork.bottom),
                  {{CRect(0, 0, 300, 40), 301, L"Near the bottom"}});
    // The host ends at the bottom of the work area, so y = 30 in a window 40 high leaves 10 pixels
    // below the cursor, too few for a tip.
    host.MoveTo(CPoint(100, 30));
    ASSERT_TRUE(PumpUntil([&] { return IsTipShown(context); }, 30000));
    CRect rcTip;
    TipOf(context)->GetWindowRect(&rcTip);
    POINT ptCursor;
    ::GetCursorPos(&ptCursor);
    EXPECT_EQ(ptCursor.y - 3, rcTip.bottom);
    EXPECT_LE(rcTip.right, rcWork.right - 4);

    // Away from the edges the tip hangs below the cursor.
    host.MoveWindow(rcWork.left + 50, rcWork.top + 50, 300, 40);
    host.MoveTo(CPoint(100, 10));
    // y = 60 is below the 40-pixel window, so the cursor leaves the tool and the tip is placed
    // anew on return.
    host.MoveTo(CPoint(100, 60));
    host.MoveTo(CPoint(100, 10));
    ASSERT_TRUE(PumpUntil([&] { return IsTipShown(context); }, 30000));
    TipOf(context)->GetWindowRect(&rcTip);
    ::GetCursorPos(&ptCursor);
    EXPECT_EQ(ptCursor.y + CXTPToolTipContextToolTip::GetCursorOffset(), rcTip.top);
    EXPECT_EQ(ptCursor.x, rcTip.left);
}

TEST(CXTPToolTipContextTest, InactiveOwnersShowOnlyAlwaysTools)
{
    OwnerDrawnContext context(0, 10000);
    ToolHost host(&context, CRect(100, 100, 400, 200),
                  {{CRect(0, 0, 100, 40), 401, L"Plain"},
                   {CRect(100, 0, 200, 40), 402, L"Always", nullptr, nullptr, CXTPToolTipContext::kToolAlwaysShow}});
    // Made last, it takes the foreground from the host. The assertion matters, since an active
    // host would show the plain tool as well.
    ToolHost other(nullptr, CRect(500, 300, 600, 400), {});
    ASSERT_EQ(other.m_hWnd, ::GetForegroundWindow());
    host.MoveTo(CPoint(50, 20));
    Pump(80);
    EXPECT_FALSE(IsTipShown(context));
    host.MoveTo(CPoint(150, 20));
    EXPECT_TRUE(PumpUntil([&] { return IsTipShown(context); }, 30000));
}

TEST(CXTPToolTipContextTest, StylesAndFlags)
{
    {
        // 0x5004F is 5.79 and 0x50050 is 5.80, the first version with balloons. Below it SetStyle
        // falls back to the standard style.
        ComCtlVersion version(0x5004F);
        CXTPToolTipContext context;
        EXPECT_FALSE(context.IsBalloonStyleSupported());
        context.SetStyle(CXTPToolTipContext::xtpToolTipBalloon);
        EXPECT_EQ(CXTPToolTipContext::xtpToolTipStandard, context.GetStyle());
    }
    ComCtlVersion version(0x50050);
    CXTPToolTipContext context;
    context.SetStyle(CXTPToolTipContext::xtpToolTipBalloon);
    EXPECT_EQ(CXTPToolTipContext::xtpToolTipBalloon, context.GetStyle());
    struct Case
    {
        int nStyle;
        DWORD dwFlags;
    };
    const Case cases[] = {
        {CXTPToolTipContext::xtpToolTipOwnerDrawn, TTS_NOPREFIX | 0x3000},
        {CXTPToolTipContext::xtpToolTipOffice, TTS_NOPREFIX | 0x4000},
        {CXTPToolTipContext::xtpToolTipOffice2013, TTS_NOPREFIX | 0x8000},
        {CXTPToolTipContext::xtpToolTipStandard, TTS_NOPREFIX},
    };
    // One context goes through all the styles, so a flag left from the style before would show up
    // here.
    for (const Case& c : cases) {
        context.SetStyle(c.nStyle);
        EXPECT_EQ(c.dwFlags, context.GetToolTipStyle()) << c.nStyle;
    }
    // The standard control is made on the first mouse message over the owner.
    ToolHost host(&context, CRect(100, 100, 400, 200), kTwoTools);
    host.MoveTo(CPoint(50, 20));
    ASSERT_NE(nullptr, context.GetToolTip());
    EXPECT_NE(nullptr, dynamic_cast<CXTPToolTipContext::CStandardToolTip*>(context.GetToolTip()));
    // A changed flag makes the window again.
    context.ModifyToolTipStyle(0, TTS_NOPREFIX);
    EXPECT_NE(nullptr, context.GetToolTip());
    // Removing the flag is a real change and drops the window; adding one already set, as above,
    // leaves it in place.
    context.ModifyToolTipStyle(TTS_NOPREFIX, 0);
    EXPECT_EQ(nullptr, context.GetToolTip());

    WCHAR szText[] = L"More...";
    CXTPToolTipContext::StripEllipsis(szText);
    EXPECT_STREQ(L"More", szText);
}

TEST(CXTPToolTipContextTest, PlainTipSize)
{
    OwnerDrawnContext context(0, 10000);
    // Left and right add 4 to the width, top and bottom 6 to the height, so mixing up the two
    // directions would show in the size.
    context.SetMargin(CRect(1, 2, 3, 4));
    ToolHost host(&context, CRect(100, 100, 400, 200),
                  {{CRect(0, 0, 100, 40), 501, L""}, {CRect(100, 0, 200, 40), 502, L"Word"}});
    host.MoveTo(CPoint(50, 20));
    Pump(60);
    EXPECT_FALSE(IsTipShown(context)); // an empty text shows no tip
    host.MoveTo(CPoint(150, 20));
    ASSERT_TRUE(PumpUntil([&] { return IsTipShown(context); }, 30000));
    CClientDC dc(nullptr);
    CFont* pOld = dc.SelectObject(context.GetFont());
    CRect rcText(0, 0, 1000, 0);
    dc.DrawText(CString(L"Word"), &rcText, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
    dc.SelectObject(pOld);
    CRect rcTip;
    TipOf(context)->GetWindowRect(&rcTip);
    // For a text of 30 by 13 this is 30 + 4 + 6 = 40 by 13 + 6 + 6 = 25, the last 6 being 3 pixels
    // of frame on each side.
    EXPECT_EQ(CSize(rcText.Width() + 1 + 3 + 6, rcText.Height() + 2 + 4 + 6), rcTip.Size());
}
