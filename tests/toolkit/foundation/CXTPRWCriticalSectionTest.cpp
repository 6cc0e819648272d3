/*
 * Checks the reader/writer lock with real threads: nested exclusive holds, shared holds that make
 * way for an exclusive one, and unlocking by the wrong thread. A blocked thread sleeps between its
 * attempts, and LockSleepRecorder lets a test wait for a number of such sleeps. Once they have
 * happened, the other thread has tried and failed, so checking that it still has no hold means
 * something. Atomic flags carry the result back to the main thread.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/foundation/LockTestSupport.h"
#include "toolkit/foundation/CXTPExclusiveLock.h"
#include "toolkit/foundation/CXTPRWCriticalSection.h"

TEST(CXTPRWCriticalSectionTest, SecondThreadWaitsUntilTheOwnersLastExclusiveUnlock)
{
    LockSleepRecorder recorder;
    CXTPRWCriticalSection lock;
    lock.LockExclusive();
    lock.LockExclusive();

    std::atomic<bool> acquired{false};
    std::thread waiter([&] {
        CXTPExclusiveLock hold(lock);
        acquired = true;
    });

    ASSERT_TRUE(recorder.WaitForMoreSleeps(3));
    lock.UnlockExclusive();
    // After one unlock of two the hold still stands. Three further sleeps show that the waiter
    // tried again after that unlock and got nothing.
    ASSERT_TRUE(recorder.WaitForMoreSleeps(3));
    EXPECT_FALSE(acquired.load());
    EXPECT_TRUE(lock.IsOwnedByCurrentThread());
    lock.UnlockExclusive();
    waiter.join();
    EXPECT_TRUE(acquired.load());
    EXPECT_FALSE(lock.IsOwnedByCurrentThread());
}

TEST(CXTPRWCriticalSectionTest, SharedHoldsAreGivenUpForAnExclusiveHoldAndTakenBack)
{
    LockSleepRecorder recorder;
    CXTPRWCriticalSection lock;
    lock.LockShared();
    lock.LockShared();
    EXPECT_EQ(lock.GetSharedHolders(), 2);

    // The thread's own two shared holds are given up first, or it would wait for itself forever.
    // The total drops to 0, while the thread's own count stays at 2 to remember what must be taken
    // back.
    lock.LockExclusive();
    EXPECT_EQ(lock.GetSharedHolders(), 0);
    EXPECT_EQ(lock.GetThreadSharedCount(), 2);

    // Another thread's shared hold waits while the exclusive hold lasts.
    std::atomic<bool> shared{false};
    std::thread reader([&] {
        lock.LockShared();
        shared = true;
        // The count is kept per thread: it is 1 here, whatever the main thread holds.
        EXPECT_EQ(lock.GetThreadSharedCount(), 1);
        lock.UnlockShared();
        EXPECT_EQ(lock.GetThreadSharedCount(), 0);
    });
    ASSERT_TRUE(recorder.WaitForMoreSleeps(3));
    EXPECT_FALSE(shared.load());

    lock.UnlockExclusive();
    reader.join();
    EXPECT_TRUE(shared.load());
    // The reader has finished, so these two holds are the ones the main thread got back when it
    // gave up the exclusive hold.
    EXPECT_EQ(lock.GetSharedHolders(), 2);
    EXPECT_EQ(lock.GetThreadSharedCount(), 2);
    lock.UnlockShared();
    lock.UnlockShared();
    EXPECT_EQ(lock.GetSharedHolders(), 0);
    EXPECT_EQ(lock.GetThreadSharedCount(), 0);
}

TEST(CXTPRWCriticalSectionTest, ExclusiveWaitsForAnotherThreadsSharedHolds)
{
    LockSleepRecorder recorder;
    CXTPRWCriticalSection lock;
    // Manual-reset events fix the order: the writer starts only after the reader has its hold, and
    // the reader keeps it until told. The 30-second limits keep a failure from hanging the test.
    HANDLE hHeld = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE hRelease = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread reader([&] {
        lock.LockShared();
        ::SetEvent(hHeld);
        ::WaitForSingleObject(hRelease, 30000);
        lock.UnlockShared();
    });
    ASSERT_EQ(::WaitForSingleObject(hHeld, 30000), WAIT_OBJECT_0);

    std::atomic<bool> acquired{false};
    std::thread writer([&] {
        // These shared holds belong to another thread, so they cannot be given up on the writer's
        // behalf; it has to wait.
        CXTPExclusiveLock hold(lock);
        acquired = true;
    });
    ASSERT_TRUE(recorder.WaitForMoreSleeps(3));
    EXPECT_FALSE(acquired.load());
    ::SetEvent(hRelease);
    reader.join();
    writer.join();
    EXPECT_TRUE(acquired.load());
    EXPECT_EQ(lock.GetSharedHolders(), 0);
    ::CloseHandle(hHeld);
    ::CloseHandle(hRelease);
}

TEST(CXTPRWCriticalSectionTest, UnlockByANonOwnerDoesNothing)
{
    CXTPRWCriticalSection lock;
    lock.LockExclusive();
    std::thread other([&] { lock.UnlockExclusive(); });
    // Joining first makes sure the foreign unlock has run before ownership is checked.
    other.join();
    EXPECT_TRUE(lock.IsOwnedByCurrentThread());
    lock.UnlockExclusive();
    EXPECT_FALSE(lock.IsOwnedByCurrentThread());
}
