#pragma once

#include "control/interfaces/IGameFlow.h"

#include <functional>

class StageManager;
struct GameSettings;
namespace UserWindow {
class PopUpManager;
}

// What the flow needs besides the controller and the windows. Every hook may be empty.
struct FlowServices {
    // Shows or hides the ad banner (there is none on desktop).
    std::function<void(bool)> visibleBanner;
    // Stores the daily-challenge flag under "isCalendarGame".
    std::function<void(int)> saveCalendar;
    // The HUD lays itself out again after the settings changed.
    std::function<void()> refreshHud;
};

// The one place that moves the player between the table, the main menu, the calendar and the settings.
class GameFlowDispatcher : public IGameFlow {
public:
    GameFlowDispatcher(UserWindow::PopUpManager& popUps, GameSettings& settings, FlowServices services = {});
    ~GameFlowDispatcher() override;

    static GameFlowDispatcher* instance;
    // The controller is made after the flow (it takes the flow); it is connected here.
    StageManager* stageManager = nullptr;

    void NewGame();
    void RestartGame();
    void ContinueGame();
    void PauseGame();

    void FromManagerToNewGame() override;
    void FromManagerToRestartGame() override;
    void FromManagerToCalendar() override;
    void FromManagerToMenu() override;
    void FromManagerToSettings() override;
    // Play: a new deal; a game in progress is left for it.
    void FromMenuToGame();
    // Continue: back to the game in progress.
    void FromMenuToContinue();
    void FromMenuToCalendar();
    void FromMenuToSettings();
    void FromCalendarToMenu();
    void FromCalendarToGame();
    void FromSettingsToMenu();
    void FromSettingsToGame();

private:
    void Banner(bool visible);

    UserWindow::PopUpManager& popUps;
    GameSettings& settings;
    FlowServices services;
};
