#pragma once

#include "control/scoring/Timer.h"

class IGameHud;
struct GameSettings;
struct StatsSettings;

namespace ManagerUtils {

// The bookkeeping of one deal: moves, game time, score, the score and idle-hint timers and the per-deal
// flags the game controller consults; at the end of a game it updates the statistics and the stored
// cumulative Vegas score.
class ManagerLogic {
public:
    static constexpr int SCORE_TIME_DECREASE = -2;
    static constexpr int SCORE_VEGAS_DECREASE = -52;
    static constexpr float SCORE_TIME = 10.0f;
    static constexpr float HINT_TIME = 10.0f;
    static constexpr int DECK_TURN_LIMIT = 2;

    int moves = 0;
    // Seconds of play since the first action of the deal.
    float timer = 0;
    int score = 0;
    Timer scoreIncreaseTimer{SCORE_TIME};
    Timer hintTimer{HINT_TIME};
    int countDeckTurn = 0;
    bool isGameWin = false;
    bool isAllowBlinkHint = true;
    bool isAllowAutoComplete = true;
    bool isAllowFinish = true;

    // The HUD may be absent (tests of the bookkeeping alone); then nothing is shown.
    ManagerLogic(GameSettings& settings, StatsSettings& stats, IGameHud* hud = nullptr);
    void SetHud(IGameHud* value) { hud = value; }

    int DecreaseTimeScore() const { return SCORE_TIME_DECREASE; }
    bool HasDeckTurn() const { return countDeckTurn < DECK_TURN_LIMIT; }

    // Starts the bookkeeping of a deal: zeroes, the scoring mode's opening score, timers and flags.
    void InitScoring();
    // In standard scoring the score never goes below 0.
    void AddScore(int value);
    void AddMoves();
    // The first step of every player action; the first one of a deal starts the clock and counts the
    // game as played.
    void StartCountGame();

    // The end-of-game bookkeeping: the result for the calendar, the streaks and, in cumulative Vegas, the
    // stored score. It applies once per deal; later calls (the result window's buttons) change nothing
    // and answer false.
    bool SetStopStatsAndSetting();
    void SetStatsStreak(bool win);
    void SetVegas(int value);
    // Records a win: once per deal, like the end-of-game bookkeeping.
    bool SetStatsScoreAndTime(int value, int time);

    // The suit count of the deal on the table (a daily challenge's deal text decides its own); the
    // statistics of the deal are filed under it.
    void SetDealSuitCount(int value) { dealSuitCount = value; }
    int DealSuitCount() const { return dealSuitCount; }
    int GetGameTypeIndex() const;
    int GetSolitaireType() const { return GetGameTypeIndex(); }
    void ResetBlinkCard() { isAllowBlinkHint = true; }
    // The end-of-game bookkeeping has run: the game is over, won or not.
    bool IsGameStopped() const { return isGameStopped; }

private:
    bool IsCumulativeVegas() const;

    GameSettings& settings;
    StatsSettings& stats;
    IGameHud* hud;
    int dealSuitCount = 1;
    bool isGameStopped = false;
    bool isWinRecorded = false;
};

} // namespace ManagerUtils
