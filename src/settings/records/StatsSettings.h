#pragma once

#include <array>
#include <string>
#include <vector>

struct GameSettings;

// Eight statistics for each of the six game types, and the bookkeeping that updates them.
// Game types: 0/1 standard, 2/3 Vegas, 4/5 cumulative Vegas; the odd ones are "Draw 3".
struct StatsSettings {
    static constexpr int COUNT_GAME_TYPE = 6;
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

    // The game type of the scoring choice and the one-card flag; the cumulative flag counts only in Vegas.
    static int GetGameTypeIndex(const GameSettings& settings);

    // A game of this type has started (its first action).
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
