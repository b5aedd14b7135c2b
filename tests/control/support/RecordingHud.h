#pragma once

#include "control/interfaces/IGameHud.h"
#include "control/scoring/StatusBar.h"

#include <functional>
#include <string>
#include <vector>

// Remembers what the controller showed and asked for. The values also go to a real status bar, so a value
// the HUD would refuse fails here too.
class RecordingHud : public IGameHud {
public:
    ManagerUtils::StatusBar bar;
    int notifications = 0;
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
        bar.reset();
    }
    void SetMove(int value) override {
        bar.move(value);
        move = value;
    }
    void SetTime(int value) override {
        bar.time(value);
        time = value;
    }
    void SetScore(int value) override {
        bar.score(value);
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
    void ShowNotification() override { ++notifications; }
    std::string dealName;
    void SetDealName(const std::string& name) override { dealName = name; }

    // A tap on the blocker.
    void Tap() {
        if (triggerAction) {
            triggerAction();
        }
    }
};
