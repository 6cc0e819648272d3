#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/PopupTestSupport.h"

namespace {

// A plain child window that counts the messages it receives.
struct Recorder
{
    static LRESULT CALLBACK Proc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
    {
        if (nMessage == WM_LBUTTONDOWN)
            s_nDown++;
        if (nMessage == WM_MOUSELEAVE)
            s_nLeave++;
        if (nMessage == WM_MOUSEACTIVATE)
            return MA_NOACTIVATE;
        return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
    }
    explicit Recorder(HWND hParent, CRect rc, DWORD dwStyle = WS_CHILD | WS_VISIBLE)
    {
        static const ATOM atom = [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = Proc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"PantelloTestRecorder";
            wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
            return ::RegisterClassW(&wc);
        }();
        (void)atom;
        s_nDown = 0;
        s_nLeave = 0;
        m_hWnd = ::CreateWindowExW(0, L"PantelloTestRecorder", L"", dwStyle, rc.left, rc.top, rc.Width(), rc.Height(),
                                   hParent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }
    ~Recorder() { ::DestroyWindow(m_hWnd); }
    CPoint ScreenCenter() const
    {
        CRect rc;
        ::GetWindowRect(m_hWnd, &rc);
        return rc.CenterPoint();
    }
    HWND m_hWnd;
    static inline int s_nDown = 0;
    static inline int s_nLeave = 0;
};

// A frame in the foreground with a recorder in its client area and an
// open menu at its top-left.
struct OpenMenu
{
    OpenMenu()
        : recorder((ShowForeground(frame.Get()), frame->m_hWnd),
                   CRect(300, 200, 400, 260) + WindowRectOf(frame.Get()).TopLeft(), WS_POPUP | WS_VISIBLE)
    {
        CRect rcFrame = WindowRectOf(frame.Get());
        pPopup = MakeMenu(frame.Bars(), {L"One", L"Two"});
        EXPECT_TRUE(pPopup->Popup(rcFrame.left + 20, rcFrame.top + 40, nullptr));
        PumpPending();
        DAVGetMouseManager()->SetIgnoreLButtonUp(FALSE);
    }
    ~OpenMenu()
    {
        CloseAllPopups();
        pPopup->InternalRelease();
    }
    BOOL IsOpen() const { return pPopup->GetSafeHwnd() != nullptr && DAVGetMouseManager()->IsTracked(pPopup); }

    FrameScope frame;
    Recorder recorder;
    CXTPPopupBar* pPopup = nullptr;
};

} // namespace

TEST(CXTPMouseManagerTest, LocksAndSuspendedBarsOfARecursivePopup)
{
    CXTPMouseManager* pManager = DAVGetMouseManager();
    CXTPCommandBar below;
    CXTPCommandBar above;
    CXTPCommandBar outside;
    EXPECT_FALSE(pManager->IsMouseLocked(nullptr));
    pManager->SetTrack(&below);
    pManager->LockTrackRecurse(TRUE);
    pManager->SetTrack(&above);
    pManager->SetTrack(&above);
    EXPECT_EQ(2, pManager->GetTrackedCount());
    struct Case
    {
        CXTPCommandBar* pBar;
        BOOL bLocked;
    };
    for (const Case& c : {Case{nullptr, TRUE}, Case{&below, TRUE}, Case{&above, FALSE}, Case{&outside, TRUE}})
        EXPECT_EQ(c.bLocked, pManager->IsMouseLocked(c.pBar));
    // Only the popups above the suspended one close.
    pManager->CloseUnlockedPopups();
    EXPECT_EQ(1, pManager->GetTrackedCount());
    EXPECT_TRUE(pManager->IsTracked(&below));
    pManager->LockTrackRecurse(FALSE);
    EXPECT_EQ(0, below.GetInputSuspended());
    pManager->SendTrackLost();
    EXPECT_EQ(0, pManager->GetTrackedCount());
}

TEST(CXTPMouseManagerTest, AClickOutsideClosesTheMenusAndStillReachesItsTarget)
{
    OpenMenu menu;
    ASSERT_TRUE(menu.IsOpen());
    SendClick(menu.recorder.ScreenCenter());
    PumpPending();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(1, Recorder::s_nDown);
    EXPECT_EQ(0, DAVGetMouseManager()->GetTrackedCount());
}

TEST(CXTPMouseManagerTest, ATrustedWindowKeepsTheMenusOpen)
{
    OpenMenu menu;
    DAVGetMouseManager()->AddTrustedWindow(menu.recorder.m_hWnd);
    SendClick(menu.recorder.ScreenCenter());
    PumpPending();
    EXPECT_TRUE(menu.IsOpen());
    DAVGetMouseManager()->RemoveTrustedWindow(menu.recorder.m_hWnd);
    EXPECT_FALSE(DAVGetMouseManager()->IsTrustedWindow(menu.recorder.m_hWnd));
}

// Releases outside: the right button never closes, the left one does unless
// a nested capture loop runs.
TEST(CXTPMouseManagerTest, ButtonReleasesOutsideTheMenus)
{
    struct Case
    {
        bool bRight;
        BOOL bLocked;
        BOOL bOpenAfter;
    };
    for (const Case& c : {Case{true, FALSE, TRUE}, Case{false, TRUE, TRUE}, Case{false, FALSE, FALSE}}) {
        OpenMenu menu;
        if (c.bLocked)
            DAVGetMouseManager()->LockMouseMove();
        SendClick(menu.recorder.ScreenCenter(), c.bRight, false, true);
        PumpPending();
        if (c.bLocked)
            DAVGetMouseManager()->UnlockMouseMove();
        EXPECT_EQ(c.bOpenAfter, menu.IsOpen()) << c.bRight << c.bLocked;
    }
}

// The release of the click that opened or expanded a menu runs nothing.
TEST(CXTPMouseManagerTest, TheIgnoredReleaseExecutesNothing)
{
    OpenMenu menu;
    CRect rcItem = menu.pPopup->GetControl(0)->GetRect();
    menu.pPopup->ClientToScreen(&rcItem);
    DAVGetMouseManager()->SetIgnoreLButtonUp(TRUE);
    SendClick(rcItem.CenterPoint(), false, false, true);
    PumpPending();
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(0, menu.frame->m_nExecuteNotified);
    EXPECT_FALSE(DAVGetMouseManager()->IsIgnoreLButtonUp());
    // The next release over the item runs it.
    SendClick(rcItem.CenterPoint(), false, false, true);
    PumpPending();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(1, menu.frame->m_nExecuteNotified);
}

// Alt alone closes the chain; its auto-repeat does not close it again.
TEST(CXTPMouseManagerTest, AltAloneClosesTheMenusButNotItsRepeat)
{
    OpenMenu menu;
    SendKey(VK_MENU, true, false);
    PumpPending();
    EXPECT_FALSE(menu.IsOpen());
    CRect rcFrame = WindowRectOf(menu.frame.Get());
    ASSERT_TRUE(menu.pPopup->Popup(rcFrame.left + 20, rcFrame.top + 40, nullptr));
    // Wine's input queue gives no repeat flag; a repeat posted to the focus
    // window passes the thread's keyboard hook all the same.
    menu.frame->PostMessage(WM_SYSKEYDOWN, VK_MENU, 0x60000001);
    PumpPending();
    EXPECT_TRUE(menu.IsOpen());
    SendKey(VK_MENU, false, true);
    PumpPending();
}

TEST(CXTPMouseManagerTest, LosingTheActivationClosesTheMenus)
{
    OpenMenu menu;
    ::SendMessageW(menu.recorder.m_hWnd, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(menu.IsOpen());
    ::SendMessageW(menu.recorder.m_hWnd, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(menu.IsOpen());
}

// A polled window hears WM_MOUSELEAVE once the cursor has left it, and the
// previous one when another window is polled.
TEST(CXTPMouseManagerTest, MouseLeaveByPolling)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    Recorder first(frame->m_hWnd, CRect(300, 200, 400, 260) + WindowRectOf(frame.Get()).TopLeft(),
                   WS_POPUP | WS_VISIBLE);
    ::SetCursorPos(first.ScreenCenter().x, first.ScreenCenter().y);
    CXTPMouseManager* pManager = DAVGetMouseManager();
    pManager->TrackMouseLeave(first.m_hWnd);
    PumpUntil([] { return false; }, 120);
    EXPECT_EQ(0, Recorder::s_nLeave);
    EXPECT_EQ(first.m_hWnd, pManager->GetLeaveWindow());
    const CRect rcFrame = WindowRectOf(frame.Get());
    ::SetCursorPos(rcFrame.left + 5, rcFrame.bottom - 5);
    EXPECT_TRUE(PumpUntil([] { return Recorder::s_nLeave == 1; }));
    EXPECT_EQ(nullptr, pManager->GetLeaveWindow());

    // Switching to another window tells the first one at once.
    ::SetCursorPos(first.ScreenCenter().x, first.ScreenCenter().y);
    pManager->TrackMouseLeave(first.m_hWnd);
    pManager->TrackMouseLeave(frame->m_hWnd);
    EXPECT_EQ(2, Recorder::s_nLeave);
    pManager->TrackMouseLeave(nullptr);
}
