/*
 * Checks how a notify connection passes events to the delegates that sinks have advised. SendEvent
 * calls those registered for its code, in advise order, and its result tells whether there were
 * any. Receiver logs each event and can run one action from inside the delivery, so the tests can
 * send, advise, unadvise or throw halfway through. CountingDelegate shows when a delegate is
 * invoked or destroyed. The fixture gives each test a new connection and an empty log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/foundation/CXTPNotifyConnection.h"
#include "toolkit/foundation/CXTPNotifySink.h"
#include "toolkit/foundation/CXTPNotifySinkClassDelegate.h"

namespace {

// A named receiver that logs what it hears and may act during delivery.
class Receiver
{
public:
    Receiver(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    // The delegates point back to this receiver, so they have to be off the connection before it
    // is gone.
    ~Receiver() { m_sink.UnadviseAll(); }

    ULONGLONG Advise(CXTPNotifyConnection* pConnection, DWORD dwCode)
    {
        return m_sink.Advise(pConnection, dwCode, new CXTPNotifySinkClassDelegate<Receiver>(this, &Receiver::OnEvent));
    }

    void OnEvent(DWORD dwCode, WPARAM wParam, LPARAM /*lParam*/)
    {
        // An entry reads name:code:wParam, so "a:10:1" is receiver a hearing code 10 with wParam
        // 1.
        m_log.push_back(m_name + ":" + std::to_string(dwCode) + ":" + std::to_string(wParam));
        if (m_action) {
            // The action runs from a copy, since clearing m_action destroys the callable it holds.
            // Clearing comes before the call, so an event sent by the action cannot start it
            // again.
            auto action = m_action;
            m_action = nullptr; // once
            action();
        }
    }

    CXTPNotifySink m_sink;
    std::function<void()> m_action;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// A delegate that counts its own destruction.
class CountingDelegate : public CXTPNotifySinkDelegate
{
public:
    // The counters belong to the test, because they are read after the delegate has been
    // destroyed.
    CountingDelegate(int& nInvoked, int& nDeleted) : m_nInvoked(nInvoked), m_nDeleted(nDeleted) {}
    ~CountingDelegate() override { m_nDeleted++; }
    void Invoke(DWORD, WPARAM, LPARAM) override { m_nInvoked++; }

private:
    int& m_nInvoked;
    int& m_nDeleted;
};

class CXTPNotifyConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pConnection = new CXTPNotifyConnection; }
    // The connection is reference counted, so the fixture gives back its own reference instead of
    // deleting the object. Receivers are locals of the test body and have unadvised by then.
    void TearDown() override { m_pConnection->InternalRelease(); }

    CXTPNotifyConnection* m_pConnection = nullptr;
    std::vector<std::string> m_log;
};

} // namespace

TEST_F(CXTPNotifyConnectionTest, DeliversInAdviseOrderToMatchingCodesOnly)
{
    Receiver a("a", m_log), b("b", m_log), c("c", m_log);
    a.Advise(m_pConnection, 10);
    b.Advise(m_pConnection, 20);
    c.Advise(m_pConnection, 10);
    EXPECT_TRUE(m_pConnection->SendEvent(10, 1, 0));
    EXPECT_FALSE(m_pConnection->SendEvent(30, 2, 0));
    EXPECT_EQ((std::vector<std::string>{"a:10:1", "c:10:1"}), m_log);
}

TEST_F(CXTPNotifyConnectionTest, NestedSendIsDeliveredBeforeTheOuterGoesOn)
{
    Receiver a("a", m_log), b("b", m_log), inner("inner", m_log);
    a.Advise(m_pConnection, 10);
    b.Advise(m_pConnection, 10);
    inner.Advise(m_pConnection, 11);
    // The inner event goes out while a is still handling the outer one, so its entry lands between
    // those of a and b.
    a.m_action = [this] { m_pConnection->SendEvent(11, 7, 0); };
    m_pConnection->SendEvent(10, 1, 0);
    EXPECT_EQ((std::vector<std::string>{"a:10:1", "inner:11:7", "b:10:1"}), m_log);
}

TEST_F(CXTPNotifyConnectionTest, UnadviseAndAdviseDuringDelivery)
{
    Receiver a("a", m_log), b("b", m_log), late("late", m_log);
    a.Advise(m_pConnection, 10);
    b.Advise(m_pConnection, 10);
    // a takes b off and advises a newcomer: neither is called in this delivery.
    a.m_action = [&] {
        b.m_sink.UnadviseAll();
        late.Advise(m_pConnection, 10);
    };
    m_pConnection->SendEvent(10, 1, 0);
    EXPECT_EQ((std::vector<std::string>{"a:10:1"}), m_log);
    m_log.clear();
    // The action of a was cleared after its single run, so this second delivery changes no advises
    // and reaches late normally.
    m_pConnection->SendEvent(10, 2, 0);
    EXPECT_EQ((std::vector<std::string>{"a:10:2", "late:10:2"}), m_log);
}

TEST_F(CXTPNotifyConnectionTest, SecondDelegateForOneCodeReplacesTheFirst)
{
    int nFirstInvoked = 0, nFirstDeleted = 0, nSecondInvoked = 0, nSecondDeleted = 0;
    CXTPNotifySink sink;
    // The sink takes over the delegates passed to Advise: the test deletes neither and sees their
    // end through the counters.
    const ULONGLONG nCookie1 = sink.Advise(m_pConnection, 10, new CountingDelegate(nFirstInvoked, nFirstDeleted));
    const ULONGLONG nCookie2 = sink.Advise(m_pConnection, 10, new CountingDelegate(nSecondInvoked, nSecondDeleted));
    EXPECT_NE(0u, nCookie1);
    EXPECT_NE(nCookie1, nCookie2);
    EXPECT_EQ(1, nFirstDeleted);
    // Replacing the delegate does not merge the advises: each keeps its cookie and its own entry
    // on the connection.
    EXPECT_EQ(2, m_pConnection->GetConnectionCount());

    m_pConnection->SendEvent(10, 0, 0);
    EXPECT_EQ(0, nFirstInvoked);
    // One event meets two entries for code 10, and both lead to the sink's current delegate, so it
    // is invoked twice.
    EXPECT_EQ(2, nSecondInvoked);

    sink.UnadviseAll();
    EXPECT_EQ(1, nSecondDeleted);
    EXPECT_EQ(0, m_pConnection->GetConnectionCount());
    EXPECT_FALSE(m_pConnection->SendEvent(10, 0, 0));
}

TEST_F(CXTPNotifyConnectionTest, AdvisesHoldTheConnectionAndFindByCookie)
{
    CXTPNotifyConnection* pConnection = new CXTPNotifyConnection;
    Receiver a("a", m_log);
    const ULONGLONG nCookie = a.Advise(pConnection, 10);
    // FindConnection gives the position of the advise, 0 for the first, and -1 for an unknown
    // cookie.
    EXPECT_EQ(0, pConnection->FindConnection(nCookie));
    EXPECT_EQ(-1, pConnection->FindConnection(nCookie + 1));
    // The owner lets go; the advise keeps the connection alive until UnadviseAll.
    pConnection->InternalRelease();
    EXPECT_TRUE(pConnection->SendEvent(10, 3, 0));
    EXPECT_EQ((std::vector<std::string>{"a:10:3"}), m_log);
    // This drops the last reference, so pConnection must not be used from here on.
    a.m_sink.UnadviseAll();
    EXPECT_EQ(0, a.m_sink.GetAdviseCount());
    // A cookie of 0 means that nothing was advised, here for want of a connection.
    EXPECT_EQ(0u, CXTPNotifySink().Advise(nullptr, 10, nullptr));
}

TEST_F(CXTPNotifyConnectionTest, ReceiverThatThrowsDoesNotStopDelivery)
{
    Receiver a("a", m_log), b("b", m_log);
    a.Advise(m_pConnection, 10);
    b.Advise(m_pConnection, 10);
    // OnEvent logs before it runs the action, so a has its entry although it throws. SendEvent
    // holds the exception back, goes on to b and still reports success.
    a.m_action = [] { throw 1; };
    EXPECT_TRUE(m_pConnection->SendEvent(10, 1, 0));
    EXPECT_EQ((std::vector<std::string>{"a:10:1", "b:10:1"}), m_log);
}
