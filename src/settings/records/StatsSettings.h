#pragma once

#include <array>
#include <string>
#include <vector>

struct GameSettings;

// Eight statistics for each game type, and the bookkeeping that updates them. A game type is a suit
// count (1, 2, 4) with a scoring mode (standard, Vegas, cumulative Vegas): index = suit slot * 3 + mode.
struct StatsSettings {
    static constexpr int COUNT_SUIT_SLOT = 3;
    static constexpr int COUNT_SCORING = 3;
    static constexpr int COUNT_GAME_TYPE = COUNT_SUIT_SLOT * COUNT_SCORING;
    static constexpr std::array<int, COUNT_SUIT_SLOT> SUIT_COUNTS = {1, 2, 4};
    using Values = std::array<int, COUNT_GAME_TYPE>;

    Values topScore{};
    Values gamesPlayed{};
    Values gamesWon{};
    Values winRate{};
    Values shortestTime{};
    Values currentWinningStreak{};
    Values currentLosingStreak{};
    Values maxWinningStreak{};

    // One ended game, as the statistics list it: which deal, won or not, its score and seconds.
    struct LastGame {
        std::string deal;
        bool won = false;
        int score = 0;
        int time = 0;
        bool operator==(const LastGame&) const = default;
    };
    static constexpr std::size_t LAST_GAMES_KEPT = 8;
    // The most recent first.
    std::vector<LastGame> lastGames;
    void AddLastGame(LastGame game);

    // 0 for one suit, 1 for two, 2 for four (more than two suits counts as four).
    static int SuitSlot(int suitCount);
    // 0 standard, 1 Vegas, 2 cumulative Vegas; the cumulative flag counts only in Vegas.
    static int ScoringIndex(const GameSettings& settings);
    static int GameTypeIndex(int suitCount, int scoring) {
        return SuitSlot(suitCount) * COUNT_SCORING + scoring;
    }
    // The game type of a deal of this many suits under the scoring choice.
    static int GetGameTypeIndex(const GameSettings& settings, int suitCount);
    // As above with the suit count the player has chosen.
    static int GetGameTypeIndex(const GameSettings& settings);

    // A game of this type has started (its first action). This and a win recompute the win rates, so
    // the stored rate is always the one every window shows.
    void CountGamePlayed(int gameType);
    void SetStatsStreak(int gameType, bool isGameWin);
    // A win: counts it and keeps the best score and the shortest time (0 means no time yet).
    void SetStatsScoreAndTime(int gameType, int score, int time);
    // Win rate in whole percent, computed in single precision as 100 / played * won. A type with no game
    // played, or more wins than games, keeps its rate.
    void CalculateStats();
    // Erases every statistic.
    void CleadStats();

    bool operator==(const StatsSettings&) const = default;

    // The record of the running scene; raises "Asset can't found" when there is none.
    static StatsSettings& Instance();
};
