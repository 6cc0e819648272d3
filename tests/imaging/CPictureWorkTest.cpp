/*
 * Hands small closures to the picture workers and checks the ticket contract: Start returns a
 * ticket, Finish blocks until that piece is done, and IsFinished then reports true. Also covered
 * are a piece that throws and a null ticket.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "imaging/CPictureWork.h"

TEST(CPictureWork, EveryPieceRunsOnceAndIsFinishedWhenWaitedFor)
{
    for (const int count : {1, 3, 64}) {
        SCOPED_TRACE(count);
        // The pieces hold references to these zeroed counters, so the vector must outlive them;
        // the waits below see to that.
        std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
        std::vector<CPictureWork::Ticket> tickets;
        for (int i = 0; i < count; ++i)
            tickets.push_back(CPictureWork::Start([&runs, i] { ++runs[static_cast<size_t>(i)]; }));
        // Waited for from the last: each is done when its wait returns.
        for (int i = count - 1; i >= 0; --i) {
            CPictureWork::Finish(tickets[static_cast<size_t>(i)]);
            EXPECT_TRUE(CPictureWork::IsFinished(tickets[static_cast<size_t>(i)]));
            EXPECT_EQ(1, runs[static_cast<size_t>(i)].load());
        }
        for (const std::atomic<int>& run : runs)
            EXPECT_EQ(1, run.load());
    }
}

TEST(CPictureWork, AThrowingPieceEndsAsFinished)
{
    // Throws an int, not a std::exception, so a handler for the standard types alone would miss
    // it.
    const CPictureWork::Ticket ticket = CPictureWork::Start([] { throw 1; });
    CPictureWork::Finish(ticket);
    EXPECT_TRUE(CPictureWork::IsFinished(ticket));
    // The workers go on.
    std::atomic<bool> ran{false};
    CPictureWork::Finish(CPictureWork::Start([&ran] { ran = true; }));
    EXPECT_TRUE(ran.load());
}

TEST(CPictureWork, NoTicketIsFinished)
{
    CPictureWork::Finish(nullptr);
    EXPECT_TRUE(CPictureWork::IsFinished(nullptr));
    EXPECT_GE(CPictureWork::Threads(), 1);
}
