/*
 * Checks the scoring arithmetic: what a card's arrival pays, what payments and time add up to
 * during and after a game, and how sums stop at the limits of int.
 */
#include "scoring/Score.h"

#include <gtest/gtest.h>

#include <climits>

using namespace GameScore;

namespace {

TEST(Score, PaymentsOnlyForFirstArrivalsAndInVegasOnlyOnFoundations) {
    EXPECT_EQ(Payment(Arrival::Column, true, Mode::Standard), LOW_PAYMENT);
    EXPECT_EQ(Payment(Arrival::Foundation, true, Mode::Standard), HI_PAYMENT);
    EXPECT_EQ(Payment(Arrival::Column, true, Mode::Vegas), 0);
    EXPECT_EQ(Payment(Arrival::Foundation, true, Mode::Vegas), LOW_PAYMENT);
    for (Mode mode : {Mode::Standard, Mode::Vegas}) {
        EXPECT_EQ(Payment(Arrival::Column, false, mode), 0);
        EXPECT_EQ(Payment(Arrival::Foundation, false, mode), 0);
    }
}

// Standard play loses 2 points per full ten seconds, so 100 at 79 seconds runs at 100 - 14 = 86. A
// win adds 10000 / seconds in whole numbers, here 126. With 10 points at 600 seconds the penalty
// of 120 stops at 0 and the bonus is 16. Vegas subtracts 52 instead, and a time of zero or less
// brings neither penalty nor bonus.
TEST(Score, RunningAndWonScoresOfPaymentsAndWholeSeconds) {
    const struct {
        int payments;
        int seconds;
        Mode mode;
        int running;
        int won;
    } cases[] = {
        {100, 0, Mode::Standard, 100, 100},        // no time: no bonus
        {100, 9, Mode::Standard, 100, 100 + 1111}, // no penalty yet
        {100, 10, Mode::Standard, 98, 98 + 1000},
        {100, 79, Mode::Standard, 86, 86 + 126},
        {10, 600, Mode::Standard, 0, 16},          // the penalties are owed, never below zero
        {1695, 65, Mode::Standard, 1683, 1683 + 153},
        {0, 300, Mode::Vegas, -52, -52 + 33},      // no penalty in Vegas
        {520, 100, Mode::Vegas, 468, 568},
        {INT_MAX, 1, Mode::Standard, INT_MAX, INT_MAX},
        {INT_MAX, 1, Mode::Vegas, INT_MAX - 52, INT_MAX},
        {INT_MIN, 1, Mode::Vegas, INT_MIN, INT_MIN + 10000},
        {100, -5, Mode::Standard, 100, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunningScore(c.payments, c.seconds, c.mode), c.running) << c.payments << " at " << c.seconds;
        EXPECT_EQ(WonScore(c.payments, c.seconds, c.mode), c.won) << c.payments << " at " << c.seconds;
    }
}

TEST(Score, SaturatingAddHoldsAtTheEnds) {
    EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
    // The true sum, 2147484000, lies just above INT_MAX.
    EXPECT_EQ(SaturatingAdd(2147483000, 1000), INT_MAX);
    EXPECT_EQ(SaturatingAdd(-5, 3), -2);
}

} // namespace
