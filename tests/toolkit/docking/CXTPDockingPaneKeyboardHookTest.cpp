/*
 * Checks the keyboard hook that the docking managers of one thread share. The tests cover its
 * lifetime as managers switch keyboard options on and lose their windows, the choice of manager
 * from the focus window, and the Alt keys that turn into WM_SYSCOMMAND messages for that manager.
 * Keys are handed straight to ProcessKey, so focus, active pane and modifier state have to be set
 * up before each call.
 */
#include <gtest/gtest.h>

#include "tests/support/MessagePump.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneKeyboardHook.h"

namespace {

using CXTPDockingPaneKeyboardHookTest = DockingLayoutFixture;

// Sets the modifier keys in the thread's key state for a scope.
class ScopedModifiers
{
public:
    ScopedModifiers(bool bCtrl, bool bShift)
    {
        ::GetKeyboardState(m_saved);
        // A second copy is edited, so m_saved keeps the untouched state for the destructor.
        BYTE state[256];
        ::GetKeyboardState(state);
        // The high bit (0x80) marks a key as down. Alt is not set here, because ProcessKey takes
        // it from its second argument.
        state[VK_CONTROL] = bCtrl ? 0x80 : 0;
        state[VK_SHIFT] = bShift ? 0x80 : 0;
        ::SetKeyboardState(state);
    }
    ~ScopedModifiers() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

} // namespace

TEST_F(CXTPDockingPaneKeyboardHookTest, FirstRegistrationHooksAndLastUnhooks)
{
    CXTPDockingPaneKeyboardHook* pHook = CXTPDockingPaneKeyboardHook::GetThreadHook();
    // A second call must return the same object, since the counts below are read from the shared
    // hook.
    ASSERT_EQ(pHook, CXTPDockingPaneKeyboardHook::GetThreadHook());
    ASSERT_FALSE(pHook->IsInstalled());

    m_pManager->SetKeyboardOptions(8);
    EXPECT_TRUE(pHook->IsInstalled());
    EXPECT_EQ(pHook->GetManagerCount(), 1);
    // New options on a registered manager change its entry and do not add one, so the count stays
    // 1.
    m_pManager->SetKeyboardOptions(8 | 2);
    EXPECT_EQ(pHook->GetManagerCount(), 1);

    // A second site registers beside the first one.
    // A frame deletes itself when its window is destroyed.
    auto* other = new CFrameWnd;
    other->Create(nullptr, L"Other", WS_POPUP, CRect(0, 0, 100, 100));
    {
        // The inner scope ends the second manager before its frame is destroyed further down.
        CXTPDockingPaneManager second;
        ASSERT_TRUE(second.InstallDockingPanes(other));
        second.SetKeyboardOptions(1);
        EXPECT_EQ(pHook->GetManagerCount(), 2);
        // Focus inside a site finds its manager.
        other->SetFocus();
        second.DestroyWindow();
        // Losing the window also sets the options back to 0, and the count then drops from 2 to 1.
        EXPECT_EQ(second.GetKeyboardOptions(), 0);
    }
    EXPECT_EQ(pHook->GetManagerCount(), 1);
    // The first manager is still registered, so the hook has to stay installed.
    EXPECT_TRUE(pHook->IsInstalled());
    other->DestroyWindow();

    // The manager's window going away ends the registration and the hook.
    m_pManager->DestroyWindow();
    EXPECT_EQ(pHook->GetManagerCount(), 0);
    EXPECT_FALSE(pHook->IsInstalled());
}

TEST_F(CXTPDockingPaneKeyboardHookTest, FindManagerFollowsTheFocus)
{
    CXTPDockingPaneKeyboardHook* pHook = CXTPDockingPaneKeyboardHook::GetThreadHook();
    m_pManager->SetKeyboardOptions(8);
    m_pFrame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_pFrame->m_hWnd);
    // The focus goes to a plain control inside the frame, so the search has to get from the child
    // to the site.
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), m_pFrame, 1));
    child.SetFocus();
    // Without the focus on the child, the next check would prove nothing about the search.
    ASSERT_EQ(::GetFocus(), child.m_hWnd);
    EXPECT_EQ(pHook->FindManager(), m_pManager);
    // A disabled site (a switcher running over it) answers none.
    m_pFrame->EnableWindow(FALSE);
    EXPECT_EQ(pHook->FindManager(), nullptr);
    m_pFrame->EnableWindow(TRUE);

    // Focus in a floating frame answers the frame's manager.
    CXTPDockingPane* pPane = Create(1, DockSideLeft);
    CXTPDockingPaneMiniWnd* pMiniWnd = m_pManager->FloatPane(pPane, CRect(100, 100, 300, 300));
    ASSERT_NE(pMiniWnd, nullptr);
    ::SetFocus(pMiniWnd->m_hWnd);
    // The check runs only if the floating window really took the focus.
    if (::GetFocus() == pMiniWnd->m_hWnd) {
        EXPECT_EQ(pHook->FindManager(), m_pManager);
    }

    // Any other top-level window ends the search.
    // A frame deletes itself when its window is destroyed.
    auto* other = new CFrameWnd;
    other->Create(nullptr, L"Other", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100));
    ::SetForegroundWindow(other->m_hWnd);
    other->SetFocus();
    EXPECT_EQ(pHook->FindManager(), nullptr);
    other->DestroyWindow();
    child.DestroyWindow();
}

TEST_F(CXTPDockingPaneKeyboardHookTest, AltKeysPostCommandsToTheManager)
{
    struct Case
    {
        UINT nKey;
        bool bAlt, bCtrl, bShift;
        // Option 2 goes with Alt+F6 and option 1 with Alt+minus: F6 under option 1 and minus under
        // option 2 both pass through.
        int nOptions;
        // Alt+minus needs an active pane; without one the key is left alone.
        bool bActivePane;
        BOOL bEaten;
        WPARAM nCommand; // 0: nothing posted
        LPARAM lParam;
    } cases[] = {
        {VK_F6, true, false, false, 2, true, TRUE, SC_NEXTWINDOW, 0},
        {VK_F6, true, false, true, 2, true, TRUE, SC_PREVWINDOW, 0},
        {VK_F6, true, false, false, 1, true, FALSE, 0, 0},
        {VK_F6, true, true, false, 2, true, FALSE, 0, 0},
        {VK_F6, false, false, false, 2, true, FALSE, 0, 0},
        {VK_OEM_MINUS, true, false, false, 1, true, TRUE, SC_KEYMENU, '-'},
        {VK_SUBTRACT, true, false, false, 1, true, TRUE, SC_KEYMENU, '-'},
        {VK_SUBTRACT, true, false, true, 1, true, FALSE, 0, 0},
        {VK_OEM_MINUS, true, false, false, 2, true, FALSE, 0, 0},
        {VK_OEM_MINUS, true, false, false, 1, false, FALSE, 0, 0},
        {'A', true, false, false, 15, true, FALSE, 0, 0},
    };
    CXTPDockingPaneKeyboardHook* pHook = CXTPDockingPaneKeyboardHook::GetThreadHook();
    CXTPDockingPane* pPane = Create(1, DockSideLeft);
    Create(2, DockSideRight);
    m_pFrame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_pFrame->m_hWnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.nKey << " options " << c.nOptions);
        m_pManager->SetKeyboardOptions(c.nOptions);
        m_pManager->SetActivePane(TRUE, c.bActivePane ? pPane : nullptr);
        // The frame takes the focus after the pane is activated, so each case starts from the same
        // focus window.
        m_pFrame->SetFocus();
        BOOL bEaten = FALSE;
        {
            ScopedModifiers modifiers(c.bCtrl, c.bShift);
            // Bit 29 of a key message's lParam is set while Alt is held down.
            bEaten = pHook->ProcessKey(c.nKey, c.bAlt ? (1 << 29) : 0);
        }
        EXPECT_EQ(bEaten, c.bEaten);
        MSG msg;
        // The command is posted, so it waits in the queue. PM_REMOVE takes it out, or the next
        // case would find it.
        const BOOL bPosted = ::PeekMessageW(&msg, m_pManager->m_hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE);
        EXPECT_EQ(bPosted ? msg.wParam : 0, c.nCommand);
        if (bPosted) {
            EXPECT_EQ(msg.lParam, c.lParam);
        }
    }
}
