#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <utility>
#include <vector>

#include "imaging/CBandWorkers.h"

namespace {

TEST(CBandWorkers, EveryBandRunsOnceAndFinishedBandsArriveInOrder)
{
    for (int bands : {1, 2, 7, 64}) {
        SCOPED_TRACE(bands);
        std::vector<std::atomic<int>> runs(static_cast<size_t>(bands));
        std::vector<int> order;
        bool finishedFirst = true;
        CBandWorkers::Run(
            bands, [&](int band) { runs[static_cast<size_t>(band)].fetch_add(1); },
            [&](int first, int end) {
                for (int band = first; band < end; ++band) {
                    finishedFirst = finishedFirst && runs[static_cast<size_t>(band)].load() == 1;
                    order.push_back(band);
                }
            });
        EXPECT_TRUE(finishedFirst);
        ASSERT_EQ(order.size(), static_cast<size_t>(bands));
        for (int band = 0; band < bands; ++band) {
            EXPECT_EQ(order[static_cast<size_t>(band)], band);
            EXPECT_EQ(runs[static_cast<size_t>(band)].load(), 1);
        }
    }
}

// Threads that still watch for work and threads that went to sleep both take
// their share, and no band is lost or run twice between pieces.
TEST(CBandWorkers, PiecesBackToBackAndAfterAPauseRunEveryBandOnce)
{
    std::atomic<int> runs{0};
    for (int piece = 0; piece < 500; ++piece)
        CBandWorkers::Run(16, [&](int) { runs.fetch_add(1); });
    EXPECT_EQ(runs.load(), 500 * 16);
    for (int piece = 0; piece < 3; ++piece) {
        ::Sleep(30);
        std::vector<std::atomic<int>> each(32);
        CBandWorkers::Run(32, [&](int band) { each[static_cast<size_t>(band)].fetch_add(1); });
        for (const std::atomic<int>& count : each)
            EXPECT_EQ(count.load(), 1);
    }
}

TEST(CBandWorkers, WorkFromInsideABandRunsOnItsCaller)
{
    std::atomic<int> inner{0};
    CBandWorkers::Run(8, [&](int) { CBandWorkers::Run(4, [&](int) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 32);
    EXPECT_GE(CBandWorkers::Threads(), 1);
}

// A caller working alone (here inside a band) hands its finished bands on in
// order and in at most four runs, each a round trip to the window system
// when the canvas shows them.
TEST(CBandWorkers, ACallerAloneHandsBandsOnInFewRuns)
{
    for (int bands : {1, 3, 33, 64}) {
        SCOPED_TRACE(bands);
        std::vector<std::pair<int, int>> handed;
        CBandWorkers::Run(2, [&](int band) {
            if (band == 0)
                CBandWorkers::Run(
                    bands, [](int) {}, [&](int first, int end) { handed.emplace_back(first, end); });
        });
        ASSERT_FALSE(handed.empty());
        EXPECT_LE(handed.size(), 4u);
        EXPECT_EQ(handed.front().first, 0);
        EXPECT_EQ(handed.back().second, bands);
        for (size_t i = 1; i < handed.size(); ++i)
            EXPECT_EQ(handed[i].first, handed[i - 1].second);
    }
}

TEST(CBandWorkers, ThreadCountFollowsTheSettingOrTheAffinity)
{
    struct Case
    {
        unsigned long long affinity;
        const char* setting;
        int threads;
    };
    const Case cases[] = {
        {0x8, nullptr, 1}, // pinned to one core
        {0xC, nullptr, 2}, // two cores
        {0xFFFF, nullptr, 8}, // more cores than threads kept
        {0xFF, "1", 1}, // the setting wins
        {0x1, "4", 4}, //
        {0xFF, "64", 8}, // bounded
        {0xF, "", 4}, // empty, zero or not a number: the affinity
        {0xF, "0", 4}, //
        {0xF, "two", 4}, //
        {0xF, "2x", 4}, //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting != nullptr ? c.setting : "(unset)");
        EXPECT_EQ(CBandWorkers::ThreadsFor(c.affinity, c.setting), c.threads);
    }
    EXPECT_GE(CBandWorkers::ThreadsFor(0, nullptr), 1);
}

} // namespace
