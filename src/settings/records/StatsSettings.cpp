/*
 * Keeps score, time, win and streak figures per game type, an index from 0 to 8. GetGameTypeIndex
 * turns the settings into that index, and the methods that record a game reject other values with
 * out_of_range. A start goes through CountGamePlayed; a win needs both SetStatsStreak and
 * SetStatsScoreAndTime, as neither does the other's work. Nothing here writes to disk.
 */
#include "settings/records/StatsSettings.h"

#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Counters stop at the largest int instead of wrapping to a negative count.
void CountUp(int& counter) {
    if (counter < std::numeric_limits<int>::max()) {
        ++counter;
    }
}

int CheckedIndex(int gameType) {
    if (gameType < 0 || gameType >= StatsSettings::COUNT_GAME_TYPE) {
        throw std::out_of_range("Invalid game type " + std::to_string(gameType));
    }
    return gameType;
}

} // namespace

int StatsSettings::SuitSlot(int suitCount) {
    return suitCount <= 1 ? 0 : (suitCount == 2 ? 1 : 2);
}

int StatsSettings::ScoringIndex(const GameSettings& settings) {
    return settings.isStandardSet ? 0 : (settings.isComulativeVegasSet ? 2 : 1);
}

int StatsSettings::GetGameTypeIndex(const GameSettings& settings, int suitCount) {
    // Four suits in cumulative Vegas give 2 * 3 + 2 = 8, the last index.
    return GameTypeIndex(suitCount, ScoringIndex(settings));
}

int StatsSettings::GetGameTypeIndex(const GameSettings& settings) {
    return GetGameTypeIndex(settings, SuitCountOf(settings.cardPlayInGame));
}

void StatsSettings::CountGamePlayed(int gameType) {
    CountUp(gamesPlayed[CheckedIndex(gameType)]);
    // The rate follows every count it depends on, so the stored figure and every window agree.
    CalculateStats();
}

// A win clears the losing streak and a loss the winning one, so after a call at most one of the
// two is above zero. The maximum is never lowered here.
void StatsSettings::SetStatsStreak(int gameType, bool isGameWin) {
    int t = CheckedIndex(gameType);
    if (isGameWin) {
        CountUp(currentWinningStreak[t]);
        currentLosingStreak[t] = 0;
        if (currentWinningStreak[t] > maxWinningStreak[t]) {
            maxWinningStreak[t] = currentWinningStreak[t];
        }
    } else {
        CountUp(currentLosingStreak[t]);
        currentWinningStreak[t] = 0;
    }
}

void StatsSettings::SetStatsScoreAndTime(int gameType, int score, int time) {
    // The index is checked before the first write, so a bad type changes nothing.
    int t = CheckedIndex(gameType);
    CountUp(gamesWon[t]);
    if (topScore[t] < score) {
        topScore[t] = score;
    }
    if (shortestTime[t] == 0 || shortestTime[t] > time) {
        shortestTime[t] = time;
    }
    CalculateStats();
}

void StatsSettings::CalculateStats() {
    for (int i = 0; i < COUNT_GAME_TYPE; ++i) {
        int played = gamesPlayed[i];
        int won = gamesWon[i];
        if (played >= 1 && played >= won) {
            // The order matters: 97 of 97 gives 99, as players have always seen it.
            float perGame = 100.0f / static_cast<float>(played);
            // With 3 played and 2 won this is 33.33 * 2 = 66.67, which the cast cuts to 66.
            winRate[i] = static_cast<int>(perGame * static_cast<float>(won));
        }
    }
}

void StatsSettings::AddLastGame(LastGame game) {
    lastGames.insert(lastGames.begin(), std::move(game));
    if (lastGames.size() > LAST_GAMES_KEPT) {
        lastGames.resize(LAST_GAMES_KEPT);
    }
}

void StatsSettings::CleadStats() {
    *this = StatsSettings{};
}

StatsSettings& StatsSettings::Instance() {
    return RecordSlot<StatsSettings>::Get();
}
