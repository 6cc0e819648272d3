/*
 * Drives the hook manager against a real window and checks in which order clients and the window's
 * own procedure see a message. The window procedure and the logging clients write to one vector
 * through g_pLog, so a test compares a single ordered trace. The fixture creates the window and
 * remembers its procedure before a hook is set; comparing that with the current one shows when a
 * hook goes in and when it is taken out. Clients on a test's stack have to be detached before the
 * test body ends. The last test does the same for thread hooks, where clients count messages
 * instead of logging them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/foundation/CXTPHookManager.h"

namespace {

// Points at the fixture's m_log from SetUp to TearDown. PlainWndProc tests it for null, but the
// clients do not, so they must not be called outside that span.
std::vector<std::string>* g_pLog = nullptr;

// The hooked window's own procedure: logs what reaches it.
LRESULT CALLBACK PlainWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // Logging just these 100 message numbers keeps system messages out of the exact comparisons.
    // The number is logged as an offset: WM_USER + 1 with wParam 3 gives "wnd:1:3".
    if (g_pLog != nullptr && nMessage >= WM_USER && nMessage < WM_USER + 100)
        g_pLog->push_back("wnd:" + std::to_string(nMessage - WM_USER) + ":" + std::to_string(wParam));
    if (g_pLog != nullptr && nMessage == WM_NCDESTROY)
        g_pLog->push_back("wnd:ncdestroy");
    // A result of 5 can be told apart from a client's 77.
    if (nMessage == WM_USER + 1)
        return 5;
    return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
}

HWND MakePlainWindow()
{
    // The static initialiser runs once per process, since registering the same class name a second
    // time would fail.
    static const ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = PlainWndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"HookManagerTestWindow";
        return ::RegisterClassW(&wc);
    }();
    (void)atom;
    return ::CreateWindowExW(0, L"HookManagerTestWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

// A client that logs and answers as told; it may double wParam.
class Client : public CXTPHookManagerHookAble
{
public:
    Client(std::string name, int nAnswer = 0) : m_name(std::move(name)), m_nAnswer(nAnswer) {}

    // The answer steers the message: 0 passes it on, 1 ends it with lResult, and 2 skips the
    // remaining clients but still runs the window procedure.
    int BeforeWindowProc(HWND, UINT nMessage, WPARAM& wParam, LPARAM&, LRESULT& lResult) override
    {
        if (nMessage == WM_NCDESTROY)
            g_pLog->push_back(m_name + ":ncdestroy");
        if (nMessage < WM_USER || nMessage >= WM_USER + 100)
            return 0;
        g_pLog->push_back(m_name + ":" + std::to_string(nMessage - WM_USER) + ":" + std::to_string(wParam));
        if (m_bDouble)
            wParam *= 2;
        // Set for every answer, yet it reaches the sender only with answer 1; otherwise the
        // window's result replaces it.
        lResult = 77;
        return m_nAnswer;
    }
    int AfterWindowProc(HWND, UINT nMessage, WPARAM&, LPARAM&, LRESULT& lResult) override
    {
        if (nMessage >= WM_USER && nMessage < WM_USER + 100)
            g_pLog->push_back(m_name + ":after:" + std::to_string(lResult));
        return 0;
    }
    void OnSinkAttached(HWND) override { m_nAttached++; }
    void OnSinkDetached() override { g_pLog->push_back(m_name + ":detached"); }

    std::string m_name;
    int m_nAnswer;
    bool m_bDouble = false;
    int m_nAttached = 0;
};

// A client that counts its deletion.
class OwnedClient : public CXTPHookManagerHookAble
{
public:
    // With this flag the manager deletes the client when it lets go of it, so tests pass in a
    // fresh object and never delete it themselves. The counter lives outside the object and can be
    // read afterwards.
    explicit OwnedClient(int& nDeleted) : m_nDeleted(nDeleted) { m_bDeleteOnRemove = TRUE; }
    ~OwnedClient() override { m_nDeleted++; }

private:
    int& m_nDeleted;
};

class CXTPHookManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_pLog = &m_log;
        m_hWnd = MakePlainWindow();
        // Read before a hook is set, so this is the value that a complete removal has to bring
        // back.
        m_pfnOriginal = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
    }
    void TearDown() override
    {
        // One test destroys the window itself. The log pointer is cleared after this because
        // destroying the window still logs.
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        g_pLog = nullptr;
    }
    WNDPROC CurrentProc() const { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)); }

    std::vector<std::string> m_log;
    HWND m_hWnd = nullptr;
    WNDPROC m_pfnOriginal = nullptr;
    // Outlives the test body, and by its destructor g_pLog is already null, so no logging client
    // may still be attached then.
    CXTPHookManager m_manager;
};

struct AnswerCase
{
    int nLastAnswer; // of the client attached last (asked first)
    LRESULT lExpected;
    std::vector<std::string> log;
};

} // namespace

TEST_F(CXTPHookManagerTest, ClientsAnswerInReverseOrderOfAttaching)
{
    // Answer 0 reaches both clients and the window. Answer 1 stops at once, without any after
    // call. Answer 2 leaves out the first client's before call, but both clients still get their
    // after call.
    const AnswerCase cases[] = {
        {0, 5, {"second:1:3", "first:1:3", "wnd:1:3", "second:after:5", "first:after:5"}},
        {1, 77, {"second:1:3"}},
        {2, 5, {"second:1:3", "wnd:1:3", "second:after:5", "first:after:5"}},
    };
    for (const AnswerCase& c : cases) {
        Client first("first"), second("second", c.nLastAnswer);
        m_manager.SetHook(m_hWnd, &first);
        m_manager.SetHook(m_hWnd, &second);
        // From the second round on, the log holds the "detached" lines of the previous removals.
        m_log.clear();
        EXPECT_EQ(c.lExpected, ::SendMessageW(m_hWnd, WM_USER + 1, 3, 0)) << c.nLastAnswer;
        EXPECT_EQ(c.log, m_log) << c.nLastAnswer;
        m_manager.RemoveAll(&first);
        m_manager.RemoveAll(&second);
    }
}

TEST_F(CXTPHookManagerTest, ChangedParametersTravelOn)
{
    Client first("first"), second("second");
    second.m_bDouble = true;
    m_manager.SetHook(m_hWnd, &first);
    m_manager.SetHook(m_hWnd, &second);
    ::SendMessageW(m_hWnd, WM_USER + 2, 3, 0);
    // Entry 0 is the second client's own line, logged with 3 before it doubles the value; the next
    // two readers see 6.
    EXPECT_EQ("first:2:6", m_log[1]);
    EXPECT_EQ("wnd:2:6", m_log[2]);
    m_manager.RemoveAll(&first);
    m_manager.RemoveAll(&second);
}

namespace {

// Lets the window's own procedure run first, then reports its result plus one.
class WrappingClient : public CXTPHookManagerHookAble
{
public:
    explicit WrappingClient(CXTPHookManager& manager) : m_manager(manager) {}
    int BeforeWindowProc(HWND, UINT nMessage, WPARAM&, LPARAM&, LRESULT& lResult) override
    {
        if (nMessage != WM_USER + 1)
            return 0;
        // Default runs the window procedure, which gives 5, so the sender gets 6. Answering 1 then
        // keeps that procedure from running a second time.
        lResult = m_manager.Default() + 1;
        return 1;
    }

private:
    CXTPHookManager& m_manager;
};

} // namespace

TEST_F(CXTPHookManagerTest, DefaultCallsThePreviousProcedureWithTheCurrentMessage)
{
    WrappingClient client(m_manager);
    m_manager.SetHook(m_hWnd, &client);
    EXPECT_EQ(6, ::SendMessageW(m_hWnd, WM_USER + 1, 4, 0));
    EXPECT_EQ((std::vector<std::string>{"wnd:1:4"}), m_log);
    EXPECT_EQ(5, m_manager.CallPrevWindowProc(m_hWnd, WM_USER + 1, 0, 0));
    m_manager.RemoveAll(&client);
    // With the hook gone there is no previous procedure to call, and the result is 0 instead of 5.
    EXPECT_EQ(0, m_manager.CallPrevWindowProc(m_hWnd, WM_USER + 1, 0, 0));
}

TEST_F(CXTPHookManagerTest, LastRemovalRestoresTheWindowProcedure)
{
    Client first("first"), second("second");
    m_manager.SetHook(m_hWnd, &first);
    // Attaching the same client again adds nothing: the size below is 2 for two different clients,
    // and OnSinkAttached ran once.
    m_manager.SetHook(m_hWnd, &first);
    m_manager.SetHook(m_hWnd, &second);
    ASSERT_NE(nullptr, m_manager.FindSink(m_hWnd));
    EXPECT_EQ(2, m_manager.FindSink(m_hWnd)->GetSize());
    EXPECT_EQ(1, first.m_nAttached);
    EXPECT_EQ(m_manager.GetHookWndProc(), CurrentProc());

    m_manager.Remove(m_hWnd, &first);
    EXPECT_EQ(m_manager.GetHookWndProc(), CurrentProc());
    m_manager.Remove(m_hWnd, &first); // not attached: ignored
    m_manager.Remove(m_hWnd, &second);
    EXPECT_EQ(m_pfnOriginal, CurrentProc());
    EXPECT_EQ(nullptr, m_manager.FindSink(m_hWnd));
    m_log.clear();
    EXPECT_EQ(5, ::SendMessageW(m_hWnd, WM_USER + 1, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"wnd:1:0"}), m_log);
}

TEST_F(CXTPHookManagerTest, TwoManagersHandOverThePreviousProcedure)
{
    // The second manager hooks on top of the first, so removing the first takes a link out of the
    // middle of the chain.
    CXTPHookManager later;
    ASSERT_TRUE(later.IsValid());
    Client a("a"), b("b");
    m_manager.SetHook(m_hWnd, &a);
    later.SetHook(m_hWnd, &b);
    EXPECT_EQ(later.GetHookWndProc(), CurrentProc());

    // The earlier manager leaves: the later one takes its previous procedure.
    m_manager.Remove(m_hWnd, &a);
    EXPECT_EQ(later.GetHookWndProc(), CurrentProc());
    m_log.clear();
    EXPECT_EQ(5, ::SendMessageW(m_hWnd, WM_USER + 1, 1, 0));
    EXPECT_EQ((std::vector<std::string>{"b:1:1", "wnd:1:1", "b:after:5"}), m_log);

    later.Remove(m_hWnd, &b);
    EXPECT_EQ(m_pfnOriginal, CurrentProc());
}

TEST_F(CXTPHookManagerTest, DestroyedWindowDetachesClientsFirst)
{
    Client a("a");
    int nDeleted = 0;
    m_manager.SetHook(m_hWnd, &a);
    m_manager.SetHook(m_hWnd, new OwnedClient(nDeleted));
    m_log.clear();
    ::DestroyWindow(m_hWnd);
    // There is no "a:ncdestroy" line: the client is detached before the message could be shown to
    // it.
    EXPECT_EQ((std::vector<std::string>{"a:detached", "wnd:ncdestroy"}), m_log);
    EXPECT_EQ(1, nDeleted);
    EXPECT_EQ(nullptr, m_manager.FindSink(m_hWnd));
}

TEST_F(CXTPHookManagerTest, ManagerEndRestoresAndDeletesOwnedClients)
{
    int nDeleted = 0;
    {
        // The inner scope ends the manager while the window still lives, so its destructor has to
        // restore the procedure.
        CXTPHookManager manager;
        manager.SetHook(m_hWnd, new OwnedClient(nDeleted));
        EXPECT_EQ(manager.GetHookWndProc(), CurrentProc());
    }
    EXPECT_EQ(1, nDeleted);
    EXPECT_EQ(m_pfnOriginal, CurrentProc());
}

namespace {

// Counts WH_GETMESSAGE calls; may remove itself while being called.
class MessageHookClient : public CXTPHookManagerHookAble
{
public:
    int BeforeWindowProc(HWND hWnd, UINT nCode, WPARAM&, LPARAM& lParam, LRESULT&) override
    {
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        // For a thread hook the window is null, the hook code comes in place of the message, and
        // lParam points to the MSG.
        if (hWnd == nullptr && static_cast<int>(nCode) >= 0 && pMsg->message == WM_USER + 50)
            m_nSeen++;
        return 0;
    }
    int m_nSeen = 0;
};

} // namespace

TEST_F(CXTPHookManagerTest, ThreadHookClients)
{
    MessageHookClient client;
    ASSERT_TRUE(m_manager.AddThreadHook(WH_GETMESSAGE, &client));
    // Unlike a window client, a thread hook client may be entered twice, and one message then
    // counts twice.
    ASSERT_TRUE(m_manager.AddThreadHook(WH_GETMESSAGE, &client));
    EXPECT_EQ(2, m_manager.FindThreadSink(WH_GETMESSAGE, 0)->GetSize());
    EXPECT_FALSE(m_manager.AddThreadHook(WH_JOURNALRECORD, &client));

    ::PostMessageW(m_hWnd, WM_USER + 50, 0, 0);
    MSG msg;
    // The hook runs when the message is taken from the queue, not when it is posted; the filter
    // leaves other messages alone.
    while (::PeekMessageW(&msg, m_hWnd, WM_USER + 50, WM_USER + 50, PM_REMOVE)) {}
    EXPECT_EQ(2, client.m_nSeen);

    // Each removal takes one of the two entries; the last unhooks.
    m_manager.RemoveAll(&client);
    EXPECT_EQ(1, m_manager.FindThreadSink(WH_GETMESSAGE, 0)->GetSize());
    m_manager.RemoveAll(&client);
    EXPECT_EQ(nullptr, m_manager.FindThreadSink(WH_GETMESSAGE, 0));
    ::PostMessageW(m_hWnd, WM_USER + 50, 0, 0);
    while (::PeekMessageW(&msg, m_hWnd, WM_USER + 50, WM_USER + 50, PM_REMOVE)) {}
    EXPECT_EQ(2, client.m_nSeen);
}
