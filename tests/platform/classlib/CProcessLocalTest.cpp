/*
 * Checks that CProcessLocal creates one object even when four threads ask for it at the same time,
 * and deletes it together with the holder. LocalCounter counts its constructions and destructions
 * for this.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/classlib/CProcessLocal.h"

namespace {

class LocalCounter : public CNoTrackObject
{
public:
    LocalCounter() { ++s_nConstructed; }
    ~LocalCounter() override { ++s_nDestroyed; }
    int m_nValue = 0; // zero from the zero-filled block and the initialiser
    static inline int s_nConstructed = 0;
    static inline int s_nDestroyed = 0;
};

} // namespace

TEST(CProcessLocalTest, OneObjectForAllThreadsDeletedWithItsHolder)
{
    // The counters are static and outlive a run of the test, so they are reset.
    LocalCounter::s_nConstructed = 0;
    LocalCounter::s_nDestroyed = 0;
    {
        CProcessLocal<LocalCounter> local;
        std::vector<LocalCounter*> seen(4, nullptr);
        std::vector<std::thread> threads;
        // A thread writes to its own element, so no lock is needed.
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&, i] { seen[i] = local.GetData(); });
        // The pointers may be read only after the threads have ended.
        for (std::thread& t : threads)
            t.join();
        for (LocalCounter* p : seen)
            EXPECT_EQ(p, local.GetData());
        EXPECT_EQ(local->m_nValue, 0);
        EXPECT_EQ(LocalCounter::s_nConstructed, 1);
        EXPECT_EQ(LocalCounter::s_nDestroyed, 0);
    }
    EXPECT_EQ(LocalCounter::s_nDestroyed, 1);
}
