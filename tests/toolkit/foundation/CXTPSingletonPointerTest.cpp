/*
 * Checks a holder that builds a service on the first GetInstance, hands out the same object
 * afterwards and destroys it at most once. Counting services and a creation function that can be
 * made to fail show when construction happens. Each holder is also an observer of the application
 * for as long as it lives.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CException.h"
#include "toolkit/foundation/CXTPApplication.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"

namespace {

// The counters are static and run on across tests, so a test compares them with the values it read
// at its start.
struct CountedService
{
    CountedService() { ++s_nConstructed; }
    ~CountedService() { ++s_nDestroyed; }
    int m_nValue = 42;
    static inline int s_nConstructed = 0;
    static inline int s_nDestroyed = 0;
};

// A service only the accessor below builds.
struct AccessorService
{
    AccessorService() { ++s_nConstructed; }
    int m_nValue = 7;
    static inline int s_nConstructed = 0;
};

// The static holder outlives the test, which is why the service has a type of its own and its
// count can be checked against exactly 1.
AccessorService* DAVGetAccessorService()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<AccessorService>());
    return static_cast<AccessorService*>(holder.GetInstance());
}

int g_nCreateCalls = 0;
BOOL g_bCreateSucceeds = FALSE;
// Returning FALSE reports failure and leaves the block without an object. Otherwise the service is
// built in the memory passed in.
BOOL CreateWhenAllowed(void* pBlock)
{
    ++g_nCreateCalls;
    if (!g_bCreateSucceeds)
        return FALSE;
    return CXTPSingletonPointer::CreateInPlace<CountedService>(pBlock);
}

bool ThrowsMemoryException(CXTPSingletonPointer& holder)
{
    try {
        holder.GetInstance();
    } catch (CMemoryException* e) {
        // The exception is thrown by pointer, so the catcher has to release it. Exceptions of
        // other types pass through.
        e->Delete();
        return true;
    }
    return false;
}

} // namespace

TEST(CXTPSingletonPointerTest, AccessorBuildsTheServiceOnce)
{
    AccessorService* p1 = DAVGetAccessorService();
    AccessorService* p2 = DAVGetAccessorService();
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(p1->m_nValue, 7);
    EXPECT_EQ(AccessorService::s_nConstructed, 1);
}

TEST(CXTPSingletonPointerTest, DestroyRunsOnceAndTheServiceIsNeverBuiltAgain)
{
    CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CountedService>());
    int nConstructed = CountedService::s_nConstructed;
    int nDestroyed = CountedService::s_nDestroyed;
    ASSERT_NE(holder.GetInstance(), nullptr);
    EXPECT_EQ(CountedService::s_nConstructed, nConstructed + 1);

    holder.Destroy();
    holder.Destroy();
    EXPECT_EQ(CountedService::s_nDestroyed, nDestroyed + 1);
    EXPECT_TRUE(holder.IsDestroyed());
    // A destroyed holder throws like a failed one, and the unchanged count below shows that
    // nothing was rebuilt.
    EXPECT_TRUE(ThrowsMemoryException(holder));
    EXPECT_EQ(CountedService::s_nConstructed, nConstructed + 1);
}

TEST(CXTPSingletonPointerTest, FailedCreationThrowsAndALaterCallTriesAgain)
{
    g_nCreateCalls = 0;
    g_bCreateSucceeds = FALSE;
    CXTPSingletonPointer holder(sizeof(CountedService), CreateWhenAllowed,
                                CXTPSingletonPointer::DestroyInPlace<CountedService>);
    EXPECT_TRUE(ThrowsMemoryException(holder));
    g_bCreateSucceeds = TRUE;
    EXPECT_NE(holder.GetInstance(), nullptr);
    // One failed call and one successful call: the failure was not remembered.
    EXPECT_EQ(g_nCreateCalls, 2);
}

TEST(CXTPSingletonPointerTest, HolderRegistersWithTheApplicationOnceAndLeavesOnDestroy)
{
    CXTPApplication* pApplication = DAVGetApplication();
    // Other holders may be registered already, so only differences from this count are checked.
    INT_PTR nBefore = pApplication->GetObserverCount();
    {
        CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CountedService>());
        EXPECT_EQ(pApplication->GetObserverCount(), nBefore + 1);
        // The constructor has already subscribed the holder, so this second call must not add it
        // again.
        pApplication->Subscribe(&holder);
        EXPECT_EQ(pApplication->GetObserverCount(), nBefore + 1);
    }
    EXPECT_EQ(pApplication->GetObserverCount(), nBefore);
}
