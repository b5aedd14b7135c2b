#pragma once

#include "control/scoring/Timer.h"
#include "scoring/Score.h"

class IGameHud;
struct GameSettings;
struct StatsSettings;

namespace ManagerUtils {

// The bookkeeping of one deal: moves, game time, score, the score and idle-hint timers and the per-deal
// flags the game controller consults; at the end of a game it updates the statistics and the stored
// cumulative Vegas score.
//
// The score is never added up here: it is the shared scoring's (GameScore) of the deal's payments at the
// clock's whole seconds, plus the carried cumulative Vegas score, so the score server's replay of the
// deal's steps gives exactly the score shown.
class ManagerLogic {
public:
    static constexpr int SCORE_TIME_DECREASE = -GameScore::TIME_PENALTY;
    static constexpr int SCORE_VEGAS_DECREASE = GameScore::VEGAS_START;
    static constexpr float SCORE_TIME = static_cast<float>(GameScore::PENALTY_SECONDS);
    static constexpr float HINT_TIME = 10.0f;
    static constexpr int DECK_TURN_LIMIT = 2;

    int moves = 0;
    // Seconds of play since the first action of the deal.
    float timer = 0;
    // What the HUD shows; follows from the payments, the clock and the win (Refresh).
    int score = 0;
    // The deal's payments, undone ones taken back.
    int payments = 0;
    Timer hintTimer{HINT_TIME};
    int countDeckTurn = 0;
    bool isGameWin = false;
    bool isAllowBlinkHint = true;
    bool isAllowAutoComplete = true;
    bool isAllowFinish = true;

    // The HUD may be absent (tests of the bookkeeping alone); then nothing is shown.
    ManagerLogic(GameSettings& settings, StatsSettings& stats, IGameHud* hud = nullptr);
    void SetHud(IGameHud* value) { hud = value; }

    bool HasDeckTurn() const { return countDeckTurn < DECK_TURN_LIMIT; }

    // Starts the bookkeeping of a deal: zeroes, the scoring mode's opening score, timers and flags.
    void InitScoring();
    // A payment of a step (negative: an undone one).
    void AddScore(int value);
    // Puts the score in line with the payments, the clock and the win (with its time bonus), and shows it
    // when it changed.
    void Refresh();
    // The scoring mode the settings choose.
    GameScore::Mode ScoringMode() const;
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
    // The cumulative Vegas score the deal started from.
    int carried = 0;
    int dealSuitCount = 1;
    bool isGameStopped = false;
    bool isWinRecorded = false;
};

} // namespace ManagerUtils
