/*
 * Drives the shadow manager with real frame windows and checks which shadows exist, what observers
 * are told and which state results from flags and session events. Enabling a shadow also brings in
 * a hook on the frame's thread and a session listener window; both go away with the last shadow.
 * The state is worked out from the flags and the remote session setting, and it decides how
 * existing shadows look and react to the mouse.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FrameShadowTestSupport.h"
#include "toolkit/foundation/CXTPFrameShadow.h"
#include "toolkit/foundation/CXTPFrameShadowManager.h"
#include "toolkit/foundation/CXTPHookManager.h"

namespace {

// Keeps enable and disable events in one list so that their order can be checked; nKind is 1 for
// enabled and 2 for disabled. State changes go to a list of their own. A test passes the
// observer's address to Subscribe and unsubscribes it before the local object ends.
class RecordingObserver : public IXTPFrameShadowManagerEvents
{
public:
    void OnShadowEnabled(CXTPFrameShadowManager*, HWND hWnd, CXTPFrameShadow*) override
    {
        m_events.push_back({1, hWnd});
    }
    void OnShadowDisabled(CXTPFrameShadowManager*, HWND hWnd, CXTPFrameShadow*) override
    {
        m_events.push_back({2, hWnd});
    }
    void OnStateChanged(CXTPFrameShadowManager*, DWORD, DWORD dwNewState) override { m_states.push_back(dwNewState); }

    struct Event
    {
        int nKind;
        HWND hWnd;
    };
    std::vector<Event> m_events;
    std::vector<DWORD> m_states;
};

class CXTPFrameShadowManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pManager = new CXTPFrameShadowManager; }
    // Gives up the reference that came with new. The frames are locals of the test bodies, so they
    // are gone before this runs.
    void TearDown() override { m_pManager->InternalRelease(); }

    CXTPFrameShadowManager* m_pManager = nullptr;
};

} // namespace

TEST_F(CXTPFrameShadowManagerTest, EnablingTwiceKeepsTheFirstShadow)
{
    TestFrame frame(CRect(100, 100, 300, 200));
    RecordingObserver observer;
    m_pManager->Subscribe(&observer);
    CXTPFrameShadow* pShadow = m_pManager->EnableShadow(&frame, RGB(1, 2, 3), 8, 4, CPoint(2, 2), 150);
    ASSERT_NE(nullptr, pShadow);
    // Every setting differs from the first call, yet the same shadow comes back with its old
    // values, and no second event is sent.
    EXPECT_EQ(pShadow, m_pManager->EnableShadow(&frame, RGB(9, 9, 9), 20, 1, CPoint(5, 5), 50));
    EXPECT_EQ(8, pShadow->GetSize());
    EXPECT_EQ(RGB(1, 2, 3), pShadow->GetColor());
    EXPECT_EQ(pShadow, m_pManager->GetShadow(&frame));
    ASSERT_EQ(1u, observer.m_events.size());
    EXPECT_EQ(1, observer.m_events[0].nKind);
    EXPECT_EQ(frame.m_hWnd, observer.m_events[0].hWnd);
    m_pManager->Unsubscribe(&observer);
}

TEST_F(CXTPFrameShadowManagerTest, DefaultsReplaceArgumentsLeftAtTheirMarkers)
{
    m_pManager->SetDefaultShadow(RGB(7, 7, 7), 12, 3, CPoint(4, 5), 90);
    TestFrame frame(CRect(100, 100, 300, 200));
    // The markers are -1 for the colour, 0 for size, inset and transparency, and (-3, -3) for the
    // offset. A transparency of 0 therefore means the default, here 90, and not a fully
    // transparent shadow.
    CXTPFrameShadow* pShadow = m_pManager->EnableShadow(&frame, COLORREF(-1), 0, 0, CPoint(-3, -3), 0);
    ASSERT_NE(nullptr, pShadow);
    EXPECT_EQ(RGB(7, 7, 7), pShadow->GetColor());
    EXPECT_EQ(12, pShadow->GetSize());
    EXPECT_EQ(3, pShadow->GetInset());
    EXPECT_EQ(CPoint(4, 5), pShadow->GetOffset());
    EXPECT_EQ(90, pShadow->GetTransparency());
}

TEST_F(CXTPFrameShadowManagerTest, DestroyedFrameTakesItsShadowAndTheThreadHook)
{
    RecordingObserver observer;
    m_pManager->Subscribe(&observer);
    const DWORD dwThread = ::GetCurrentThreadId();
    // The window handle is kept apart because pShadow must not be used once its frame is
    // destroyed.
    HWND hWndShadow = nullptr;
    {
        TestFrame first(CRect(100, 100, 300, 200));
        TestFrame second(CRect(400, 100, 500, 200));
        CXTPFrameShadow* pShadow = m_pManager->EnableShadow(&first, RGB(0, 0, 0), 8, 4, CPoint(1, 1), 150);
        ASSERT_NE(nullptr, pShadow);
        hWndShadow = pShadow->m_hWnd;
        ASSERT_NE(nullptr, m_pManager->EnableShadow(&second, RGB(0, 0, 0), 8, 4, CPoint(1, 1), 150));
        EXPECT_EQ(2, m_pManager->GetThreadShadowCount(dwThread));
        EXPECT_NE(nullptr, DAVGetHookManager()->FindThreadSink(WH_CALLWNDPROCRET, dwThread));
        EXPECT_TRUE(m_pManager->GetSessionListener()->IsRegistered());

        // Destroying the window is enough, with no call to the manager. The hook has to stay,
        // since second still has a shadow on this thread.
        first.DestroyWindow();
        EXPECT_FALSE(::IsWindow(hWndShadow));
        EXPECT_EQ(1, m_pManager->GetShadowCount());
        EXPECT_EQ(1, m_pManager->GetThreadShadowCount(dwThread));
    }
    EXPECT_EQ(0, m_pManager->GetShadowCount());
    EXPECT_EQ(0, m_pManager->GetThreadShadowCount(dwThread));
    EXPECT_EQ(nullptr, DAVGetHookManager()->FindThreadSink(WH_CALLWNDPROCRET, dwThread));
    EXPECT_FALSE(m_pManager->GetSessionListener()->IsRegistered()) << "no shadows: no session events";
    // Two enable events, then two disable events; index 2 is the first frame's removal.
    ASSERT_EQ(4u, observer.m_events.size());
    EXPECT_EQ(2, observer.m_events[2].nKind);
    m_pManager->Unsubscribe(&observer);
}

TEST_F(CXTPFrameShadowManagerTest, SessionEventsHideAndRestoreTheShadows)
{
    TestFrame frame(CRect(100, 100, 300, 200));
    // Sets a local session, so that the starting state does not depend on where the tests run.
    m_pManager->SetRemoteSession(FALSE, FALSE);
    CXTPFrameShadow* pShadow = m_pManager->EnableShadow(&frame, RGB(0, 0, 0), 8, 4, CPoint(1, 1), 150);
    ASSERT_NE(nullptr, pShadow);
    RecordingObserver observer;
    m_pManager->Subscribe(&observer);
    HWND hWndListener = m_pManager->GetSessionListener()->m_hWnd;
    ASSERT_NE(nullptr, hWndListener);
    wchar_t szTitle[64] = {};
    ::GetWindowTextW(hWndListener, szTitle, 64);
    EXPECT_STREQ(L"CXTPFrameShadowManager::CWtsEventListener", szTitle);

    struct SessionCase
    {
        WPARAM nEvent;
        DWORD dwState;
    };
    // Default flags (8): any connect makes shadows invisible and click-through.
    const SessionCase cases[] = {
        {WTS_CONSOLE_CONNECT, 6}, {WTS_CONSOLE_DISCONNECT, 0}, {WTS_REMOTE_CONNECT, 6},
        {WTS_SESSION_LOCK, 6},    {WTS_REMOTE_DISCONNECT, 0},
    };
    for (const SessionCase& c : cases) {
        // Sent straight to the listener in place of the system's notification. SendMessage returns
        // after the message is handled, so the state can be read at once.
        EXPECT_EQ(TRUE, ::SendMessageW(hWndListener, WM_WTSSESSION_CHANGE, c.nEvent, 0));
        EXPECT_EQ(c.dwState, m_pManager->GetState()) << c.nEvent;
        EXPECT_EQ(c.dwState != 0, (pShadow->GetExStyle() & WS_EX_TRANSPARENT) != 0) << c.nEvent;
    }
    // Five events give four notifications: the lock arrives when the state is already 6, and an
    // unchanged state is not reported.
    EXPECT_EQ((std::vector<DWORD>{6, 0, 6, 0}), observer.m_states);
    m_pManager->Unsubscribe(&observer);
}

TEST_F(CXTPFrameShadowManagerTest, StateFromFlagsAndRemoteSession)
{
    struct StateCase
    {
        DWORD dwFlags;
        BOOL bRemote;
        DWORD dwState;
    };
    // Flags 0x08 and 0x10 count only in a remote session, where they give 6 and 2; together they
    // give 6. The low bits 0x02 and 0x04 pass into the state as they are, even in a local session
    // for 0x04, and 0x01 turns on all three low bits, giving 7.
    const StateCase cases[] = {
        {0x08, FALSE, 0}, {0x08, TRUE, 6}, {0x10, TRUE, 2},  {0x18, TRUE, 6},
        {0x04, FALSE, 4}, {0x06, TRUE, 6}, {0x01, FALSE, 7}, {0x10, FALSE, 0},
    };
    for (const StateCase& c : cases) {
        m_pManager->SetRemoteSession(c.bRemote, FALSE);
        m_pManager->SetFlags(c.dwFlags);
        EXPECT_EQ(c.dwState, m_pManager->GetState()) << c.dwFlags << " " << c.bRemote;
    }
}

TEST_F(CXTPFrameShadowManagerTest, DisabledManagerMakesNoNewShadows)
{
    TestFrame first(CRect(100, 100, 300, 200));
    TestFrame second(CRect(400, 100, 500, 200));
    CXTPFrameShadow* pShadow = m_pManager->EnableShadow(&first, RGB(0, 0, 0), 8, 4, CPoint(1, 1), 150);
    ASSERT_NE(nullptr, pShadow);
    m_pManager->SetFlags(CXTPFrameShadowManager::xtpFlagDisableShadows);
    EXPECT_EQ(nullptr, m_pManager->EnableShadow(&second, RGB(0, 0, 0), 8, 4, CPoint(1, 1), 150));
    // The shadow made earlier stays registered and is only drawn with alpha 0.
    EXPECT_EQ(pShadow, m_pManager->GetShadow(&first));
    EXPECT_EQ(0, pShadow->GetConstantAlpha());
}
