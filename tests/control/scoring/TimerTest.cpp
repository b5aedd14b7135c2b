/*
 * Checks a timer that adds up frame times, fires once the sum is past its alarm and then counts
 * from zero again.
 */
#include "control/scoring/Timer.h"

#include <gtest/gtest.h>

using ManagerUtils::Timer;

TEST(Timer, FiresOnlyAfterMoreThanItsAlarmHasPassed) {
    Timer timer(10.0f);
    int fired = 0;
    // The sum may end just under or over 10, so the extra half second makes the count one firing
    // either way.
    for (int frame = 0; frame < 1000; ++frame) { // 10 s in 0.01 s frames, float sums land near 10
        fired += timer.Tick(0.01f) ? 1 : 0;
    }
    fired += timer.Tick(0.5f) ? 1 : 0;
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(Timer(10.0f).Tick(10.0f)) << "exactly the alarm is not more than it";
}

TEST(Timer, OneLongFrameFiresOnceAndDropsTheRest) {
    Timer timer(10.0f);
    EXPECT_TRUE(timer.Tick(25.0f));
    EXPECT_FLOAT_EQ(timer.currentTime, 0.0f);
    EXPECT_FALSE(timer.Tick(9.0f)) << "the 15 s past the alarm were not carried over";
}

TEST(Timer, ClearStartsTheCountAgain) {
    Timer timer(10.0f);
    // Without Clear the next 9.5 would make 19 and fire.
    timer.Tick(9.5f);
    timer.Clear();
    EXPECT_FALSE(timer.Tick(9.5f));
    EXPECT_TRUE(timer.Tick(1.0f));
}
