#pragma once

#include <functional>
#include <string>

// What the game controller asks of the in-game controls. The HUD implements it; tests record it.
class IGameHud {
public:
    virtual ~IGameHud() = default;

    // Every status bar back to 0 moves, 0 time and 0 score.
    virtual void ResetStatusBars() = 0;
    virtual void SetMove(int move) = 0;
    // Whole seconds of play.
    virtual void SetTime(int time) = 0;
    virtual void SetScore(int score) = 0;
    // The playback buttons replace the game buttons while a solution plays.
    virtual void SetSolutionLayout(bool isSet) = 0;
    // Puts up an input blocker (the full one or the partial one); a tap on it runs `action` if given.
    virtual void setTrigger(bool isFull, std::function<void()> action) = 0;
    // Takes the partial input blocker down.
    virtual void HideTriggerLess() = 0;
    // "Show me how to win" can be pressed only while a solution of the deal is known.
    virtual void SetSolutionAvailable(bool isAvailable) = 0;
    // Where the deal comes from, as the player reads it ("Deal #12345").
    virtual void SetDealName(const std::string& name) = 0;
    // The notice that a stock row cannot be dealt while a column is empty.
    virtual void ShowNotification() = 0;
    // The HUD's own pop-up menu (New, Solve) is open over the table.
    virtual bool IsMenuOpen() const { return false; }
};
