/*
 * Keeps each move, time and score value paired with its display text: a setter stores the number
 * and rebuilds the text at once, so the getters only read. Move and time are checked before
 * anything is stored, while score accepts negatives too.
 */
#include "control/scoring/StatusBar.h"

#include "control/scoring/StringsConvert.h"
#include "engine/ContractError.h"

#include <cstdio>

namespace ManagerUtils {

void StatusBar::SetVisibility(bool isMove, bool isTime, bool isScore) {
    moveVisible = isMove;
    timeVisible = isTime;
    scoreVisible = isScore;
}

void StatusBar::reset() {
    // Going through the setters renews the texts with the values; the visibility flags stay as
    // they are.
    move(0);
    time(0);
    score(0);
}

void StatusBar::move(int value) {
    if (!isMoveValueValid(value)) {
        throw ContractError("Invalid move value!");
    }
    _move = value;
    _moveText = parseMoveText(value);
}

void StatusBar::time(int value) {
    if (!isTimeValueValid(value)) {
        throw ContractError("Invalid time value!");
    }
    _time = value;
    _timeText = parseTimeText(value);
}

void StatusBar::score(int value) {
    _score = value;
    _scoreText = parseScoreText(value);
}

bool StatusBar::isMoveValueValid(int value) {
    return value >= 0;
}

bool StatusBar::isTimeValueValid(int value) {
    return value >= 0;
}

std::string StatusBar::parseMoveText(int value) {
    return value >= 1000 ? std::to_string(MAX_MOVES) + "+" : std::to_string(value);
}

std::string StatusBar::parseTimeText(int value) {
    if (value > MAX_SHOWN_TIME) {
        // Recurses only once, because the limit itself is not above the limit: 86401 gives
        // "24:00:00" plus "+".
        return parseTimeText(MAX_SHOWN_TIME) + "+";
    }
    char text[16];
    // 3725 splits into 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, giving "01:02:05".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", value / 3600, value / 60 % 60, value % 60);
    return text;
}

// Scores read the same in the HUD, the result windows and the statistics: thousands separated.
std::string StatusBar::parseScoreText(int value) {
    return Convert::StringsConvert::ConvertToComaFormat(value);
}

} // namespace ManagerUtils
