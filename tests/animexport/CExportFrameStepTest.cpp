/*
 * Checks the arithmetic that turns a project rate, an export rate and a speed into frame times,
 * GIF delays and the list of frames to visit. It needs no dialog or files: each test builds a
 * CExportFrameStep and compares its numbers with worked cases. The step object also keeps a
 * position, so a walk begins with Begin and then moves on through Next, or through Skip for a
 * frame that cannot be used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animexport/CExportFrameStep.h"

namespace {

TEST(CExportFrameStepTest, FrameTimeAndDelay)
{
    struct Case
    {
        int project, exportFps;
        // When false the export rate has no effect: 30 and 15 give a rate of 30 and a step of 1.
        bool change;
        float speed;
        // The frame time is cut to whole milliseconds before the speed is applied: 1000 / 7 = 142,
        // and 142 / 1.25 = 113.6 gives 113, where 1000 / 8.75 would give 114.
        int rate, frameTime, delay;
        // Project frames per output frame, without the speed: 30 / 10 is 3 at speed 0.5 and at
        // speed 2.
        float step;
        // The exact rate with the speed included, as a reduced fraction: 7 x 1.25 = 8.75 is 35 /
        // 4.
        int rateNumerator, rateDenominator;
    };
    const Case cases[] = {
        {30, 15, false, 1.0f, 30, 33, 3, 1.0f, 30, 1},
        {30, 15, true, 1.0f, 15, 66, 7, 2.0f, 15, 1},
        {25, 15, false, 1.0f, 25, 40, 4, 1.0f, 25, 1},
        {30, 10, true, 0.5f, 10, 200, 20, 3.0f, 5, 1},
        {30, 10, true, 2.0f, 10, 50, 5, 3.0f, 20, 1},
        {30, 7, true, 1.25f, 7, 113, 11, 30.0f / 7, 35, 4},
        {30, 0, true, 1.0f, 1, 1000, 100, 30.0f, 1, 1}, // export FPS below 1
        {30, 1, true, -3.0f, 1, static_cast<int>(1000 / 0.1f), 1000, 30.0f, 1, 10}, // speed below 0.1
        {30, 900, true, 4.0f, 900, 0, 0, 30.0f / 900, 1000, 1}, // at most 1000 a second
        {0, 15, false, 1.0f, 1, 1000, 100, 1.0f, 1, 1}, // no project rate
    };
    for (const Case& c : cases) {
        CExportFrameStep step(c.project, c.exportFps, c.change, c.speed);
        EXPECT_EQ(c.rate, step.GetOutputRate()) << c.project << " " << c.exportFps;
        EXPECT_EQ(c.frameTime, step.GetFrameTime()) << c.project << " " << c.exportFps;
        EXPECT_EQ(c.delay, CExportFrameStep::GifDelay(step.GetFrameTime())) << c.project << " " << c.exportFps;
        EXPECT_FLOAT_EQ(c.step, step.GetStep());
        EXPECT_EQ(c.rateNumerator, step.GetRateNumerator()) << c.project << " " << c.exportFps;
        EXPECT_EQ(c.rateDenominator, step.GetRateDenominator()) << c.project << " " << c.exportFps;
    }
}

TEST(CExportFrameStepTest, GifDelayRoundsAndClamps)
{
    // Milliseconds become hundredths of a second, with halves rounded up (45 gives 5) and the
    // result kept within 0 to 1000.
    const int cases[][2] = {{33, 3}, {66, 7}, {40, 4}, {45, 5}, {10000, 1000}, {20000, 1000}, {-5, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], CExportFrameStep::GifDelay(c[0])) << c[0];
}

TEST(CExportFrameStepTest, GifDelaysAddUpToTheExactClock)
{
    struct Case
    {
        int project, exportFps;
        bool change;
        float speed;
        double rate; // output frames a second
        // Each delay is the difference of two rounded start times. At 30 fps the starts 0, 3.33,
        // 6.67 and 10 round to 0, 3, 7 and 10, which gives 3, 4, 3.
        std::vector<int> firstDelays;
    };
    const Case cases[] = {
        {30, 30, false, 1.0f, 30.0, {3, 4, 3, 3, 4, 3}},
        {25, 25, false, 1.0f, 25.0, {4, 4, 4, 4}},
        {24, 24, false, 1.0f, 24.0, {4, 4, 5, 4, 4, 4}},
        {12, 12, false, 1.0f, 12.0, {8, 9, 8, 8, 9, 8}},
        {10, 10, false, 1.0f, 10.0, {10, 10}},
        {60, 60, false, 1.0f, 60.0, {2, 1, 2, 2, 1, 2}},
        {30, 15, true, 1.0f, 15.0, {7, 6, 7, 7, 6, 7}},
        {30, 7, true, 1.25f, 8.75, {11, 12, 11, 12}},
        {30, 10, true, 0.5f, 5.0, {20, 20}},
        {24, 29, true, 1.0f, 29.0, {3, 4, 3, 4, 3, 4}},
        {100, 100, false, 1.0f, 100.0, {1, 1, 1}},
        {30, 1, true, 0.1f, 0.1, {1000, 1000}},
    };
    for (const Case& c : cases) {
        const CExportFrameStep step(c.project, c.exportFps, c.change, c.speed);
        for (size_t n = 0; n < c.firstDelays.size(); ++n)
            EXPECT_EQ(c.firstDelays[n], step.GifFrameDelay(static_cast<int>(n))) << c.rate << " fps, frame " << n;
        // Over a long run every frame starts on the hundredth nearest its exact time.
        long long elapsed = 0;
        for (int n = 0; n < 5000; ++n) {
            // Stops at the first mismatch, because one wrong delay shifts every later start. A
            // half rounds up: at 24 fps frame 3 starts at 12.5 and so at 13.
            ASSERT_EQ(std::llround(n * 100.0 / c.rate), elapsed) << c.rate << " fps, frame " << n;
            elapsed += step.GifFrameDelay(n);
        }
    }
    // 31 frames at 30 fps last 1.03 s, not 31 x 3 hundredths.
    const CExportFrameStep thirty(30, 30, false, 1.0f);
    int total = 0;
    for (int n = 0; n < 31; ++n)
        total += thirty.GifFrameDelay(n);
    // The total is the rounded start of the frame that would follow: 31 x 100 / 30 = 103.33.
    EXPECT_EQ(103, total);
}

std::vector<int> Walk(CExportFrameStep& step, int count)
{
    std::vector<int> shown;
    step.Begin();
    // The limit of 1000 ends the loop if Next should stop advancing. Normally it ends when Next
    // returns count or more.
    for (int i = 0; i < count && shown.size() < 1000;) {
        shown.push_back(i);
        i = step.Next(i, count);
    }
    return shown;
}

TEST(CExportFrameStepTest, StepsForceTheLastFrameOnce)
{
    struct Case
    {
        int project, exportFps, count;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {30, 15, 6, {0, 2, 4, 5}}, // half rate: the last frame forced
        {30, 15, 5, {0, 2, 4}}, // the step lands on the last frame
        {30, 15, 7, {0, 2, 4, 6}}, {30, 10, 8, {0, 3, 6, 7}}, {30, 1, 4, {0, 3}}, // one step jumps over everything
        {30, 30, 3, {0, 1, 2}},    {30, 60, 2, {0, 0, 1, 1}}, // above the project rate frames repeat
        {30, 15, 1, {0}},
    };
    for (const Case& c : cases) {
        CExportFrameStep step(c.project, c.exportFps, true, 1.0f);
        EXPECT_EQ(c.shown, Walk(step, c.count)) << c.exportFps << " fps, " << c.count << " frames";
    }
}

TEST(CExportFrameStepTest, ASkippedFrameMovesOnByOne)
{
    CExportFrameStep step(30, 10, true, 1.0f);
    step.Begin();
    EXPECT_EQ(1, step.Skip());
    // The step of 3 counts on from the skipped position: 1 + 3 = 4, not back on the old grid at 3.
    EXPECT_EQ(4, step.Next(1, 10));
    EXPECT_EQ(5, step.Skip());
}

} // namespace
