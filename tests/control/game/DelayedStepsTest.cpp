/*
 * Runs the queue of delayed callbacks through Update alone, with frame times given in seconds, so
 * its order, a step queued from inside a running step, and Clear are all tested without a real
 * clock.
 */
#include "control/game/DelayedSteps.h"

#include <gtest/gtest.h>
#include <string>

TEST(DelayedSteps, AStepRunsOnTheFirstFrameAfterItsDelayAndNeverInTheFrameThatAskedForIt) {
    DelayedSteps steps;
    std::string ran;
    steps.After(0.5, [&] { ran += "b"; });
    steps.After(0, [&] {
        ran += "a";
        steps.After(0, [&] { ran += "c"; });
    });
    steps.Update(0.3f);
    EXPECT_EQ(ran, "a");
    steps.Update(0.1f);
    EXPECT_EQ(ran, "ac");
    steps.Update(0.05f);
    EXPECT_EQ(ran, "ac") << "0.5 s have not passed";
    // The frames now add up to 0.3 + 0.1 + 0.05 + 0.1 = 0.55 s, past the 0.5 s delay.
    steps.Update(0.1f);
    EXPECT_EQ(ran, "acb");
    EXPECT_EQ(steps.Pending(), 0u);
}

TEST(DelayedSteps, ClearDropsWhatIsPending) {
    DelayedSteps steps;
    int ran = 0;
    steps.After(0.1, [&] { ++ran; });
    steps.Clear();
    steps.Update(1.0f);
    EXPECT_EQ(ran, 0);
}
