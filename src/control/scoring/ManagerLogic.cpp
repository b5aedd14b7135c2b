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
    score = 0;
    // Only cumulative Vegas carries a score over; a standard deal starts at 0 even when the cumulative
    // choice is still remembered from earlier.
    if (IsCumulativeVegas()) {
        score = settings.isOneCardSet ? settings.scoreComulativeVegasOne : settings.scoreComulativeVegasThree;
    }
    if (!settings.isStandardSet) {
        AddScore(SCORE_VEGAS_DECREASE);
    }
    scoreIncreaseTimer.Clear();
    hintTimer.Clear();
    isAllowBlinkHint = true;
    settings.isGameStarted = false;
    isGameWin = false;
    countDeckTurn = 0;
    isAllowAutoComplete = true;
    isAllowFinish = true;
    isGameStopped = false;
    isWinRecorded = false;
}

void ManagerLogic::AddScore(int value) {
    score = StoredRange::AddScore(score, value);
    if (settings.isStandardSet && score < 0) {
        score = 0;
    }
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
        SetVegas(score);
    }
    return true;
}

void ManagerLogic::SetStatsStreak(bool win) {
    stats.SetStatsStreak(GetGameTypeIndex(), win);
}

void ManagerLogic::SetVegas(int value) {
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
