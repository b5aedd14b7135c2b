/*
 * Checks the statistics kept for nine game types, numbered 0 to 8, where every array in
 * StatsSettings is indexed by that number. The type comes from the suit count and the scoring
 * flags. Counting a game, recording a streak and recording a win are separate calls that each
 * update their own arrays, while the win rate is derived from games played and games won. Most
 * tests therefore touch one index and may also check that others stay at zero.
 */
#include "settings/records/StatsSettings.h"

#include "settings/records/GameSettings.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

// One row: the two scoring flags, the suit count and the index they must give.
struct GameTypeCase {
    bool standard;
    bool cumulative;
    int suits;
    int expected;
};

// Each suit count takes a block of three, starting at 0, 3 and 6 for one, two and four suits.
// Within a block, standard is 0, plain Vegas 1 and cumulative 2, so cumulative with four suits is
// 6 + 2 = 8.
TEST(StatsSettingsGameType, FollowsTheSuitCountAndTheScoringMode) {
    const GameTypeCase cases[] = {
        {true, false, 1, 0},
        {false, false, 1, 1},
        {false, true, 1, 2},
        {true, false, 2, 3},
        {false, false, 2, 4},
        {false, true, 2, 5},
        {true, false, 4, 6},
        {false, false, 4, 7},
        {false, true, 4, 8},
        // The cumulative flag is ignored under standard scoring.
        {true, true, 4, 6},
    };
    for (const auto& c : cases) {
        GameSettings settings;
        settings.isStandardSet = c.standard;
        settings.isComulativeVegasSet = c.cumulative;
        EXPECT_EQ(StatsSettings::GetGameTypeIndex(settings, c.suits), c.expected)
            << c.standard << c.cumulative << c.suits;
    }
    // The one-card flag no longer splits anything; the chosen suit count does.
    GameSettings settings;
    settings.cardPlayInGame = CardPlayInGameType::Two;
    settings.isOneCardSet = true;
    // Without a suit argument the count comes from cardPlayInGame: two suits under standard
    // scoring give 3 + 0.
    EXPECT_EQ(StatsSettings::GetGameTypeIndex(settings), 3);
    settings.isOneCardSet = false;
    EXPECT_EQ(StatsSettings::GetGameTypeIndex(settings), 3);
}

TEST(StatsSettingsGameType, SuitCountsAreNamedAlike) {
    EXPECT_EQ(SuitCountText(1), "1 Suit");
    EXPECT_EQ(SuitCountText(2), "2 Suits");
    EXPECT_EQ(SuitCountText(4), "4 Suits");
    EXPECT_EQ(SuitCountOf(CardPlayInGameType::Four), 4);
}

TEST(StatsSettingsBookkeeping, WinsAndLossesDriveTheStreaksOfOneTypeOnly) {
    StatsSettings stats;
    // The run goes 1, 2, 3, then the loss sets it to 0 and the last win makes it 1. The longest
    // run stays 3, and that win also clears the losing streak.
    for (bool win : {true, true, true, false, true}) {
        stats.SetStatsStreak(3, win);
    }
    EXPECT_EQ(stats.currentWinningStreak[3], 1);
    EXPECT_EQ(stats.currentLosingStreak[3], 0);
    EXPECT_EQ(stats.maxWinningStreak[3], 3);

    stats.SetStatsStreak(3, false);
    stats.SetStatsStreak(3, false);
    EXPECT_EQ(stats.currentWinningStreak[3], 0);
    EXPECT_EQ(stats.currentLosingStreak[3], 2);
    EXPECT_EQ(stats.maxWinningStreak[3], 3);

    for (int other : {0, 1, 2, 4, 5, 6, 7, 8}) {
        EXPECT_EQ(stats.currentWinningStreak[other], 0);
        EXPECT_EQ(stats.currentLosingStreak[other], 0);
        EXPECT_EQ(stats.maxWinningStreak[other], 0);
    }
}

TEST(StatsSettingsBookkeeping, AWinKeepsTheBestScoreAndTheShortestTime) {
    StatsSettings stats;
    stats.SetStatsScoreAndTime(1, 700, 300);
    EXPECT_EQ(stats.gamesWon[1], 1);
    EXPECT_EQ(stats.topScore[1], 700);
    // The stored time starts at 0, which has to be read as "no time yet"; taken as a real time, it
    // would beat 300 and every later win.
    EXPECT_EQ(stats.shortestTime[1], 300);

    // Slower with a better score: only the score improves.
    stats.SetStatsScoreAndTime(1, 900, 450);
    EXPECT_EQ(stats.topScore[1], 900);
    EXPECT_EQ(stats.shortestTime[1], 300);

    // Faster with a worse score: only the time improves.
    stats.SetStatsScoreAndTime(1, 100, 120);
    EXPECT_EQ(stats.gamesWon[1], 3);
    EXPECT_EQ(stats.topScore[1], 900);
    EXPECT_EQ(stats.shortestTime[1], 120);

    EXPECT_EQ(stats.gamesWon[0], 0);
    EXPECT_EQ(stats.shortestTime[0], 0);
}

TEST(StatsSettingsBookkeeping, ANegativeVegasScoreIsNotABestScoreOverNone) {
    StatsSettings stats;
    stats.SetStatsScoreAndTime(2, -40, 200);
    // The best score starts at 0, so -40 doesn't replace it, though the win still counts.
    EXPECT_EQ(stats.topScore[2], 0);
    EXPECT_EQ(stats.gamesWon[2], 1);
}

TEST(StatsSettingsBookkeeping, CountsGamesPlayedPerType) {
    StatsSettings stats;
    stats.CountGamePlayed(5);
    stats.CountGamePlayed(5);
    stats.CountGamePlayed(0);
    EXPECT_EQ(stats.gamesPlayed, (StatsSettings::Values{1, 0, 0, 0, 0, 2, 0, 0, 0}));
}

// Each counter starts at the limit, where one more step would be signed overflow, which is
// undefined behaviour in C++.
TEST(StatsSettingsBookkeeping, CountersStopAtTheLargestIntInsteadOfWrapping) {
    constexpr int MAX = std::numeric_limits<int>::max();
    StatsSettings stats;
    stats.gamesPlayed[1] = MAX;
    stats.gamesWon[1] = MAX;
    stats.currentWinningStreak[1] = MAX;
    stats.maxWinningStreak[1] = MAX;
    stats.CountGamePlayed(1);
    stats.SetStatsStreak(1, true);
    stats.SetStatsScoreAndTime(1, 500, 60);
    EXPECT_EQ(stats.gamesPlayed[1], MAX);
    EXPECT_EQ(stats.gamesWon[1], MAX);
    EXPECT_EQ(stats.currentWinningStreak[1], MAX);
    EXPECT_EQ(stats.maxWinningStreak[1], MAX);
    stats.currentLosingStreak[1] = MAX;
    stats.SetStatsStreak(1, false);
    EXPECT_EQ(stats.currentLosingStreak[1], MAX);
    stats.CalculateStats();
    // In single precision the largest int rounds to 2^31. Scaling by a power of two is exact, so
    // the result is a full 100 and not 99.
    EXPECT_EQ(stats.winRate[1], 100);
}

TEST(StatsSettingsBookkeeping, RejectsAGameTypeOutsideTheNine) {
    StatsSettings stats;
    EXPECT_THROW(stats.CountGamePlayed(9), std::out_of_range);
    EXPECT_THROW(stats.SetStatsStreak(-1, true), std::out_of_range);
    EXPECT_THROW(stats.SetStatsScoreAndTime(9, 1, 1), std::out_of_range);
    // The index is checked before any array is changed, so a rejected call leaves no partial
    // update.
    EXPECT_EQ(stats, StatsSettings{});
}

struct RateCase {
    int played;
    int won;
    int expected;
};

// The fraction is cut, not rounded: 2 of 3 is 66.67 and gives 66. The order of the arithmetic
// matters too. Dividing 97 by 97 first would give exactly 1 and then 100, while the expected 99
// comes from 100 / 97 being inexact and its product with 97 falling just below 100. In the same
// way 97 of 194 gives 49.
TEST(StatsSettingsWinRate, IsTruncatedSinglePrecisionPercent) {
    const RateCase cases[] = {
        {3, 1, 33}, {3, 2, 66}, {97, 97, 99}, {194, 97, 49}, {4, 4, 100}, {10, 0, 0},
    };
    for (const auto& c : cases) {
        StatsSettings stats;
        stats.gamesPlayed[2] = c.played;
        stats.gamesWon[2] = c.won;
        stats.CalculateStats();
        EXPECT_EQ(stats.winRate[2], c.expected) << c.won << " of " << c.played;
    }
}

TEST(StatsSettingsWinRate, KeepsItsValueWithNoGameOrMoreWinsThanGames) {
    StatsSettings stats;
    // Type 0 has no games, so there is nothing to divide by, and type 1 has 3 wins in 2 games.
    // Both keep the rate they had.
    stats.winRate = {7, 8, 0, 0, 0, 0, 0, 0, 0};
    stats.gamesPlayed[1] = 2;
    stats.gamesWon[1] = 3;
    stats.CalculateStats();
    EXPECT_EQ(stats.winRate[0], 7);
    EXPECT_EQ(stats.winRate[1], 8);
}

TEST(StatsSettingsWinRate, FollowsEveryGameCountedAndEveryWinWithoutAScreenAskingForIt) {
    StatsSettings stats;
    for (int i = 0; i < 3; ++i) {
        stats.CountGamePlayed(4);
    }
    EXPECT_EQ(stats.winRate[4], 0);
    stats.SetStatsScoreAndTime(4, 500, 90);
    // Both calls refresh the rate themselves: 1 of 3 is 33, and a fourth game without a win makes
    // it 1 of 4, or 25. The game has to be counted before its win, since more wins than games
    // leaves the rate unchanged.
    EXPECT_EQ(stats.winRate[4], 33);
    stats.CountGamePlayed(4);
    EXPECT_EQ(stats.winRate[4], 25);
}

TEST(StatsSettingsReset, ZeroesEveryArray) {
    StatsSettings stats;
    stats.CountGamePlayed(4);
    stats.SetStatsStreak(4, true);
    stats.SetStatsScoreAndTime(4, 500, 90);
    stats.CalculateStats();
    stats.CleadStats();
    EXPECT_EQ(stats, StatsSettings{});
    stats.CalculateStats();
    // With no games the calculation keeps the old rate, so the reset itself must have set the
    // rates to zero.
    EXPECT_EQ(stats.winRate, StatsSettings::Values{});
}

} // namespace
