/*
 * Checks a spin lock that its owner may take repeatedly and must leave as often. One test lets a
 * second thread wait and reads the lengths of its sleeps from LockSleepRecorder; the others look
 * at the nesting count and the owner.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/foundation/LockTestSupport.h"
#include "toolkit/foundation/CXTPRecursiveSpinLock.h"

TEST(CXTPRecursiveSpinLockTest, OwnerTakesItAgainAndLeavesItAsOften)
{
    CXTPRecursiveSpinLock lock;
    lock.Lock();
    lock.Lock();
    EXPECT_EQ(lock.GetNesting(), 2);
    lock.Unlock();
    EXPECT_TRUE(lock.IsOwnedByCurrentThread());
    lock.Unlock();
    EXPECT_FALSE(lock.IsOwnedByCurrentThread());
    EXPECT_EQ(lock.GetNesting(), 0);
}

TEST(CXTPRecursiveSpinLockTest, WaiterBacksOffToAtMost1024msAndGetsItAfterTheLastUnlock)
{
    LockSleepRecorder recorder;
    CXTPRecursiveSpinLock lock;
    lock.Lock();
    lock.Lock();

    std::atomic<bool> acquired{false};
    std::thread waiter([&] {
        lock.Lock();
        acquired = true;
        lock.Unlock();
    });

    // Thirteen sleeps cover the expected table: ten that double from 1 to 512 ms, then three at
    // the limit of 1024.
    ASSERT_TRUE(recorder.WaitForMoreSleeps(13));
    lock.Unlock(); // still held once
    ASSERT_TRUE(recorder.WaitForMoreSleeps(3));
    EXPECT_FALSE(acquired.load());
    lock.Unlock();
    waiter.join();
    EXPECT_TRUE(acquired.load());

    // Read after the join, when the waiter can add no more sleeps.
    std::vector<DWORD> delays = recorder.Delays();
    const DWORD expected[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 1024, 1024};
    ASSERT_GE(delays.size(), std::size(expected));
    // The waiter may have slept more often than the table is long. Those extra sleeps must stay at
    // 1024.
    for (size_t i = 0; i < delays.size(); ++i)
        EXPECT_EQ(delays[i], i < std::size(expected) ? expected[i] : 1024u) << "sleep " << i;
}

TEST(CXTPRecursiveSpinLockTest, UnlockFromAnotherThreadDoesNothing)
{
    CXTPRecursiveSpinLock lock;
    lock.Lock();
    std::thread other([&] { lock.Unlock(); });
    other.join();
    EXPECT_TRUE(lock.IsOwnedByCurrentThread());
    // The foreign unlock must not lower the count either; otherwise the owner's own Unlock would
    // be one too many.
    EXPECT_EQ(lock.GetNesting(), 1);
    lock.Unlock();
}
