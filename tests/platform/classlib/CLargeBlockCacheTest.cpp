#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <windows.h>

#include "platform/classlib/CLargeBlockCache.h"

namespace {

const size_t kMB = size_t(1) << 20;

} // namespace

TEST(LargeBlockCache, AFreedLargeBlockServesTheNextRequestOfAboutItsSize)
{
    CLargeBlockCache::Trim();
    struct Case
    {
        size_t first, second;
        bool reused;
    };
    const Case cases[] = {
        {6 * kMB, 6 * kMB, true},             // the same frame again
        {6 * kMB, 5 * kMB, true},             // a little smaller
        {6 * kMB, 4 * kMB, false},            // would waste over a quarter
        {6 * kMB, 7 * kMB, false},            // does not fit
    };
    for (const Case& c : cases) {
        BYTE* first = new BYTE[c.first];
        std::memset(first, 1, c.first);
        delete[] first;
        BYTE* second = new BYTE[c.second];
        std::memset(second, 2, c.second);
        EXPECT_EQ(c.reused, second == first) << c.first << " then " << c.second;
        delete[] second;
        CLargeBlockCache::Trim();
    }
    // Small blocks are the heap's own.
    delete[] new BYTE[kMB / 2];
    EXPECT_EQ(0u, CLargeBlockCache::KeptBytes());
}

TEST(LargeBlockCache, KeepsNoMoreThanItsBound)
{
    CLargeBlockCache::Trim();
    std::vector<std::unique_ptr<BYTE[]>> blocks;
    const size_t each = 24 * kMB;
    for (size_t kept = 0; kept <= CLargeBlockCache::kKeptBytes + each; kept += each)
        blocks.emplace_back(new BYTE[each]);
    blocks.clear();
    EXPECT_LE(CLargeBlockCache::KeptBytes(), CLargeBlockCache::kKeptBytes);
    EXPECT_GT(CLargeBlockCache::KeptBytes(), CLargeBlockCache::kKeptBytes - each);
    // A request no heap can meet still fails as before.
    EXPECT_EQ(nullptr, new (std::nothrow) BYTE[size_t(1) << 40]);
    CLargeBlockCache::Trim();
    EXPECT_EQ(0u, CLargeBlockCache::KeptBytes());
}

TEST(LargeBlockCache, BlocksInUseAreNeverHandedOutTwice)
{
    // Each thread fills its blocks with its own mark and finds it intact
    // while the others take and free blocks of the same sizes.
    std::vector<std::thread> threads;
    std::vector<int> damaged(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &damaged] {
            for (int round = 0; round < 40; ++round) {
                const size_t bytes = (1 + (round + t) % 3) * kMB + 4096 * t;
                std::vector<BYTE> block(bytes, static_cast<BYTE>(t + 1));
                std::vector<BYTE> small(100, static_cast<BYTE>(t + 1));
                for (size_t i = 0; i < bytes; i += 4093)
                    damaged[t] += block[i] != t + 1;
                damaged[t] += small[99] != t + 1;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(0, damaged[t]) << "thread " << t;
    CLargeBlockCache::Trim();
}
