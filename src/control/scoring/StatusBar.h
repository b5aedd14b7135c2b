#pragma once

#include <string>

namespace ManagerUtils {

// The values and texts of one moves/time/score display of the HUD. The HUD draws the three texts and
// hides the parts that are switched off; the value rules live here so every display agrees.
class StatusBar {
public:
    // Counts from 1000 on show as "999+"; any count is accepted, so a long game never stops at its counter.
    static constexpr int MAX_MOVES = 999;
    // A day of play; longer games keep counting but show "24:00:00+".
    static constexpr int MAX_SHOWN_TIME = 86400;

    void SetVisibility(bool isMove, bool isTime, bool isScore);
    bool IsMoveVisible() const { return moveVisible; }
    bool IsTimeVisible() const { return timeVisible; }
    bool IsScoreVisible() const { return scoreVisible; }

    void reset();

    int move() const { return _move; }
    int time() const { return _time; }
    int score() const { return _score; }
    // The setters throw ContractError ("Invalid move value!", "Invalid time value!") for a negative value
    // and then keep the old value and text.
    void move(int value);
    void time(int value);
    void score(int value);

    const std::string& moveText() const { return _moveText; }
    const std::string& timeText() const { return _timeText; }
    const std::string& scoreText() const { return _scoreText; }

    static bool isMoveValueValid(int value);
    static bool isTimeValueValid(int value);
    static std::string parseMoveText(int value);
    static std::string parseTimeText(int value);
    static std::string parseScoreText(int value);

private:
    bool moveVisible = true;
    bool timeVisible = true;
    bool scoreVisible = true;
    int _move = 0;
    int _time = 0;
    int _score = 0;
    std::string _moveText = "0";
    std::string _timeText = "00:00:00";
    std::string _scoreText = "0";
};

} // namespace ManagerUtils
