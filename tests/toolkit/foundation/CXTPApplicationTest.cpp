/*
 * Tests how the application object tells its observers about shutdown: a first pass announces it
 * and a second one carries it out. EventLog writes each call into a shared string, so one
 * comparison checks both the order and the number of calls. Service counts destructions to show
 * when the singleton holder lets go of its object.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/foundation/CXTPApplication.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"

namespace {

// Records the calls it gets; optionally leaves the application during a pass.
class EventLog : public IXTPApplicationEvents
{
public:
    EventLog(std::string name, std::string* pLog) : m_name(std::move(name)), m_pLog(pLog) {}
    void OnBeforeApplicationShutdown(CXTPApplication* pApplication) override
    {
        *m_pLog += "before:" + m_name + " ";
        if (m_bLeaveInFirstPass)
            pApplication->Unsubscribe(this);
    }
    void OnApplicationShutdown(CXTPApplication*) override { *m_pLog += "shutdown:" + m_name + " "; }
    BOOL m_bLeaveInFirstPass = FALSE;

private:
    std::string m_name;
    std::string* m_pLog;
};

struct Service
{
    Service() = default;
    ~Service() { ++s_nDestroyed; }
    // Runs on over the life of the process, so a test compares it with an earlier reading.
    static inline int s_nDestroyed = 0;
};

} // namespace

TEST(CXTPApplicationTest, TwoPassesVisitEveryObserverAndPurgeThoseThatLeft)
{
    std::string log;
    EventLog first("a", &log);
    EventLog leaver("b", &log);
    EventLog last("c", &log);
    leaver.m_bLeaveInFirstPass = TRUE;

    CXTPSingletonPointer holder(CXTPSingletonPointer::Make<Service>());
    // Asks for the instance so that there is a service for the shutdown to destroy.
    holder.GetInstance();
    int nDestroyed = Service::s_nDestroyed;

    CXTPApplication application;
    application.Subscribe(&first);
    application.Subscribe(&leaver);
    application.Subscribe(&holder);
    application.Subscribe(&last);
    // Subscribing the same observer again adds nothing: the count stays at 4, not 5.
    application.Subscribe(&first);
    EXPECT_EQ(application.GetObserverCount(), 4);

    application.Shutdown();
    // Observer b leaves during the first pass, yet c behind it is still called; b is then absent
    // from the second pass.
    EXPECT_EQ(log, "before:a before:b before:c shutdown:a shutdown:c ");
    // The holder destroyed its service in the second pass; only the
    // observers that never left remain.
    EXPECT_EQ(Service::s_nDestroyed, nDestroyed + 1);
    EXPECT_TRUE(holder.IsDestroyed());
    ASSERT_EQ(application.GetObserverCount(), 2);
    EXPECT_EQ(application.GetObserverRecord(0).pObserver, &first);
    EXPECT_EQ(application.GetObserverRecord(1).pObserver, &last);
    EXPECT_EQ(application.GetObserverRecord(1).pBackLink, nullptr);
    EXPECT_TRUE(application.IsShutdownDone());

    log.clear();
    // Two observers are still subscribed, but a finished shutdown does not notify them again.
    application.Shutdown();
    EXPECT_EQ(log, "");
}

TEST(CXTPApplicationTest, DestructionRunsTheShutdownOnce)
{
    std::string log;
    EventLog observer("a", &log);
    {
        CXTPApplication application;
        application.Subscribe(&observer);
    }
    // Shutdown was not called here, so both entries come from the destructor at the end of the
    // scope.
    EXPECT_EQ(log, "before:a shutdown:a ");
}

TEST(CXTPApplicationTest, ProcessApplicationIsOneObjectAndAlive)
{
    CXTPApplication* pApplication = DAVGetApplication();
    EXPECT_EQ(pApplication, DAVGetApplication());
    // The tests above shut down application objects of their own, so the shared one is still
    // running.
    EXPECT_FALSE(pApplication->IsShutdownDone());
    EXPECT_TRUE(pApplication->IsKindOf(RUNTIME_CLASS(CXTPApplication)));
}
