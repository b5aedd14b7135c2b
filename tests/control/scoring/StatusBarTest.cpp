/*
 * Checks how StatusBar turns move counts, seconds and scores into text, and that the number stays
 * readable beside its text. Setters and getters share a name: a call with an argument stores, one
 * without reads back. The table tests build a new bar for each row, so no row depends on the one
 * before.
 */
#include "control/scoring/StatusBar.h"

#include "engine/ContractError.h"

#include <climits>
#include <gtest/gtest.h>

using ManagerUtils::StatusBar;

TEST(StatusBar, MoveTexts) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "999+"}, {99999, "999+"}, {100000, "999+"},
        {200089, "999+"}, {INT_MAX, "999+"},
    };
    for (const auto& [value, text] : cases) {
        StatusBar bar;
        bar.move(value);
        EXPECT_EQ(bar.moveText(), text) << value;
        // Only the text is capped at 999+; the exact count is kept.
        EXPECT_EQ(bar.move(), value);
    }
}

// 3725 seconds are 1 hour, 2 minutes and 5 seconds. Exactly one day still has its own text, and
// anything longer shows that text with a plus.
TEST(StatusBar, TimeTextsIncludingGamesLongerThanADay) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"},     {5, "00:00:05"},     {75, "00:01:15"},     {3725, "01:02:05"},
        {86399, "23:59:59"}, {86400, "24:00:00"}, {86401, "24:00:00+"}, {1000000, "24:00:00+"},
    };
    for (const auto& [value, text] : cases) {
        StatusBar bar;
        bar.time(value);
        EXPECT_EQ(bar.timeText(), text) << value;
    }
}

TEST(StatusBar, ScoresOfAnySizeAndSignAreShownThousandsSeparatedLikeEveryOtherScore) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},          {-52, "-52"},      {999, "999"},        {1727, "1,727"},
        {-1234, "-1,234"}, {99999, "99,999"}, {100000, "100,000"}, {2345678, "2,345,678"},
    };
    for (const auto& [value, text] : cases) {
        StatusBar bar;
        bar.score(value);
        EXPECT_EQ(bar.scoreText(), text) << value;
    }
}

TEST(StatusBar, RejectedValuesKeepTheOldValueAndText) {
    StatusBar bar;
    bar.move(12);
    bar.time(30);
    try {
        bar.move(-1);
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "a negative count accepted";
    } catch (const ContractError& e) {
        EXPECT_STREQ(e.what(), "Invalid move value!");
    }
    try {
        bar.time(-1);
        FAIL() << "negative time accepted";
    } catch (const ContractError& e) {
        EXPECT_STREQ(e.what(), "Invalid time value!");
    }
    // The earlier values survive, so a negative value has to be refused before anything is stored.
    EXPECT_EQ(bar.move(), 12);
    EXPECT_EQ(bar.moveText(), "12");
    EXPECT_EQ(bar.time(), 30);
    EXPECT_EQ(bar.timeText(), "00:00:30");
}

// A reset clears the values and texts but leaves the visibility flags as they were set. The move
// count and time start beyond their display caps, so the capped texts must go too.
TEST(StatusBar, ResetAndVisibility) {
    StatusBar bar;
    bar.move(1500);
    bar.time(90000);
    bar.score(-7);
    bar.SetVisibility(false, true, false);
    bar.reset();
    EXPECT_EQ(bar.moveText(), "0");
    EXPECT_EQ(bar.timeText(), "00:00:00");
    EXPECT_EQ(bar.scoreText(), "0");
    EXPECT_FALSE(bar.IsMoveVisible());
    EXPECT_TRUE(bar.IsTimeVisible());
    EXPECT_FALSE(bar.IsScoreVisible());
}
