/*
 * Checks that locks keep other threads out and that events wake a waiting thread. The threads
 * report through captured local variables, which are read only after join.
 */
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include "platform/classlib/classlib_framework.h"

namespace {

TEST(SyncObjects, SingleLocksHoldAndReleaseTheirObject)
{
    std::unique_ptr<CSyncObject> objects[] = {
        std::make_unique<CCriticalSection>(),
        std::make_unique<CMutex>(),
        std::make_unique<CSemaphore>(1, 1),
    };
    for (auto& pObject : objects) {
        {
            CSingleLock lock(pObject.get(), TRUE);
            EXPECT_TRUE(lock.IsLocked()) << pObject->GetRuntimeClass()->m_lpszClassName;
            // Another thread cannot have it now.
            bool bOtherGot = true;
            // A second thread is needed because the owner of a critical section or mutex may lock
            // it again. The zero timeout tries without waiting.
            std::thread([&] {
                bOtherGot = pObject->Lock(0) != FALSE;
                if (bOtherGot)
                    pObject->Unlock();
            }).join();
            EXPECT_FALSE(bOtherGot) << pObject->GetRuntimeClass()->m_lpszClassName;
        }
        // Released at the end of the scope.
        bool bOtherGot = false;
        std::thread([&] {
            bOtherGot = pObject->Lock(0) != FALSE;
            if (bOtherGot)
                pObject->Unlock();
        }).join();
        EXPECT_TRUE(bOtherGot) << pObject->GetRuntimeClass()->m_lpszClassName;
    }
}

TEST(SyncObjects, EventsWakeAWaitingThread)
{
    CEvent started;
    CEvent go(FALSE, TRUE);
    bool bWoken = false;
    std::thread worker([&] {
        started.SetEvent();
        CSingleLock lock(&go);
        bWoken = lock.Lock(5000) != FALSE;
    });
    // Shows that the worker is running. It may not be waiting on go yet, but go is manual-reset
    // and stays set, so the wake-up cannot be missed.
    CSingleLock waitStart(&started);
    ASSERT_TRUE(waitStart.Lock(5000));
    go.SetEvent();
    worker.join();
    EXPECT_TRUE(bWoken);
    // A manual-reset event stays set until reset.
    EXPECT_TRUE(go.Lock(0));
    go.ResetEvent();
    EXPECT_FALSE(go.Lock(0));
}

} // namespace
