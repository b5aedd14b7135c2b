#pragma once

#include "control/interfaces/IGameHud.h"

#include <functional>
#include <string>
#include <vector>

// Remembers what the controller showed and asked for.
class RecordingHud : public IGameHud {
public:
    int move = 0;
    int time = 0;
    int score = 0;
    int resets = 0;
    bool solutionLayout = false;
    bool solutionAvailable = false;
    bool triggerUp = false;
    bool triggerFull = false;
    std::function<void()> triggerAction;
    std::vector<int> scoresShown;

    void ResetStatusBars() override {
        ++resets;
        move = time = score = 0;
    }
    void SetMove(int value) override { move = value; }
    void SetTime(int value) override { time = value; }
    void SetScore(int value) override {
        score = value;
        scoresShown.push_back(value);
    }
    void SetSolutionLayout(bool isSet) override { solutionLayout = isSet; }
    void setTrigger(bool isFull, std::function<void()> action) override {
        triggerUp = true;
        triggerFull = isFull;
        triggerAction = std::move(action);
    }
    void HideTriggerLess() override { triggerUp = false; }
    void SetSolutionAvailable(bool isAvailable) override { solutionAvailable = isAvailable; }

    // A tap on the blocker.
    void Tap() {
        if (triggerAction) {
            triggerAction();
        }
    }
};
