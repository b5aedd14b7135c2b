/*
 * Keeps one deal's score as a value worked out afresh from payments, the clock and the win flag,
 * and pushes it to the HUD when it changes. InitScoring resets this state before a deal; after
 * that, AddScore refreshes by itself, while a change to the timer or isGameWin shows only at the
 * next Refresh. The end-of-game calls store isGameWin and score as they stand, so both must be up
 * to date first. Two separate flags keep the closing bookkeeping and the win record to once per
 * deal.
 */
#include "control/scoring/ManagerLogic.h"

#include "control/interfaces/IGameHud.h"
#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"
#include "settings/records/StoredRange.h"

namespace ManagerUtils {

ManagerLogic::ManagerLogic(GameSettings& settings_, StatsSettings& stats_, IGameHud* hud_)
    : settings(settings_), stats(stats_), hud(hud_) {}

void ManagerLogic::InitScoring() {
    moves = 0;
    timer = 0;
    payments = 0;
    carried = 0;
    // Only cumulative Vegas carries a score over; a standard deal starts at 0 even when the cumulative
    // choice is still remembered from earlier.
    if (IsCumulativeVegas()) {
        carried = settings.isOneCardSet ? settings.scoreComulativeVegasOne : settings.scoreComulativeVegasThree;
    }
    hintTimer.Clear();
    isAllowBlinkHint = true;
    settings.isGameStarted = false;
    isGameWin = false;
    countDeckTurn = 0;
    isAllowAutoComplete = true;
    isAllowFinish = true;
    isGameStopped = false;
    isWinRecorded = false;
    score = 0;
    // Refresh stays silent when the result equals the 0 just set, so without this call the HUD
    // could keep the last deal's score.
    if (hud != nullptr) {
        hud->SetScore(score);
    }
    Refresh();
}

void ManagerLogic::AddScore(int value) {
    payments = GameScore::SaturatingAdd(payments, value);
    Refresh();
}

GameScore::Mode ManagerLogic::ScoringMode() const {
    return settings.isStandardSet ? GameScore::Mode::Standard : GameScore::Mode::Vegas;
}

void ManagerLogic::Refresh() {
    // The fraction is dropped: 12.9 seconds score as 12, so the score moves with time only at
    // whole seconds.
    const int seconds = static_cast<int>(timer);
    const int deal = isGameWin ? GameScore::WonScore(payments, seconds, ScoringMode())
                               : GameScore::RunningScore(payments, seconds, ScoringMode());
    // Held within the stored bounds, so whatever is stored reads back.
    const int value = StoredRange::AddScore(carried, deal);
    if (value == score) {
        return;
    }
    score = value;
    if (hud != nullptr) {
        hud->SetScore(score);
    }
}

void ManagerLogic::AddMoves() {
    moves = StoredRange::CountUp(moves);
    if (hud != nullptr) {
        hud->SetMove(moves);
    }
}

void ManagerLogic::StartCountGame() {
    hintTimer.Clear();
    isAllowBlinkHint = true;
    // The idle hint restarts on every call, but this flag, cleared by InitScoring, lets the deal
    // count as played only once.
    if (!settings.isGameStarted) {
        settings.isGameStarted = true;
        stats.CountGamePlayed(GetGameTypeIndex());
    }
}

bool ManagerLogic::SetStopStatsAndSetting() {
    if (isGameStopped) {
        return false;
    }
    isGameStopped = true;
    settings.isGameWon = isGameWin;
    SetStatsStreak(isGameWin);
    if (IsCumulativeVegas()) {
        // The score already includes the carried amount, so it replaces the stored total: 40
        // carried and a deal worth -12 store 28.
        SetVegas(score);
    }
    return true;
}

void ManagerLogic::SetStatsStreak(bool win) {
    stats.SetStatsStreak(GetGameTypeIndex(), win);
}

void ManagerLogic::SetVegas(int value) {
    // Must pick the same field that InitScoring reads, or the next deal would carry the other
    // mode's total.
    if (settings.isOneCardSet) {
        settings.scoreComulativeVegasOne = value;
    } else {
        settings.scoreComulativeVegasThree = value;
    }
}

bool ManagerLogic::SetStatsScoreAndTime(int value, int time) {
    if (isWinRecorded) {
        return false;
    }
    isWinRecorded = true;
    stats.SetStatsScoreAndTime(GetGameTypeIndex(), value, time);
    return true;
}

bool ManagerLogic::IsCumulativeVegas() const {
    return !settings.isStandardSet && settings.isComulativeVegasSet;
}

int ManagerLogic::GetGameTypeIndex() const {
    return StatsSettings::GetGameTypeIndex(settings, dealSuitCount);
}

} // namespace ManagerUtils
