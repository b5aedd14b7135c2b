/*
 * Moves between screens are short sequences: flags in the shared GameSettings, windows opened or
 * closed, the game started or resumed through stageManager, the banner switched. Flags are written
 * before the game or window that follows starts, so code running there already sees the new state.
 * The controller and the hooks are checked before use, so a move made before stageManager is
 * connected still changes the windows and flags.
 */
#include "screens/flow/GameFlowDispatcher.h"

#include "control/game/StageManager.h"
#include "settings/records/GameSettings.h"
#include "windows/PopUpManager.h"

GameFlowDispatcher* GameFlowDispatcher::instance = nullptr;

GameFlowDispatcher::GameFlowDispatcher(UserWindow::PopUpManager& popUps, GameSettings& settings,
                                       FlowServices hooks)
    : popUps(popUps), settings(settings), services(std::move(hooks)) {
    instance = this;
}

GameFlowDispatcher::~GameFlowDispatcher() {
    // If a second dispatcher was made in the meantime, the pointer already names that one and must
    // stay.
    if (instance == this) {
        instance = nullptr;
    }
}

void GameFlowDispatcher::Banner(bool visible) {
    if (services.visibleBanner) {
        services.visibleBanner(visible);
    }
}

void GameFlowDispatcher::NewGame() {
    if (stageManager != nullptr) {
        stageManager->OnNewGame();
    }
}

void GameFlowDispatcher::RestartGame() {
    if (stageManager != nullptr) {
        stageManager->OnRestartGame();
    }
}

void GameFlowDispatcher::ContinueGame() {
    if (stageManager != nullptr) {
        stageManager->OnContinueGame();
    }
}

void GameFlowDispatcher::PauseGame() {
    if (stageManager != nullptr) {
        stageManager->OnPause();
    }
}

void GameFlowDispatcher::FromManagerToNewGame() {
    NewGame();
}
void GameFlowDispatcher::FromManagerToRestartGame() {
    RestartGame();
}

void GameFlowDispatcher::FromManagerToCalendar() {
    popUps.ShowCalendar();
    Banner(false);
}

void GameFlowDispatcher::FromManagerToMenu() {
    settings.isMenu = true;
    popUps.ShowMenu();
}

void GameFlowDispatcher::FromManagerToSettings() {
    settings.isMenu = false;
    popUps.ShowSettings();
    Banner(false);
}

void GameFlowDispatcher::FromMenuToGame() {
    settings.isMenu = false;
    popUps.Close();
    // The game left behind was counted when it began; left unfinished, it stays a game not won.
    settings.isCalendarGame = false;
    NewGame();
    Banner(true);
}

void GameFlowDispatcher::FromMenuToContinue() {
    settings.isMenu = false;
    popUps.Close();
    ContinueGame();
    Banner(true);
}

void GameFlowDispatcher::FromMenuToCalendar() {
    popUps.Close();
    settings.isMenu = false;
    popUps.ShowCalendar();
}

void GameFlowDispatcher::FromMenuToSettings() {
    // Opening the settings from the table stores false here; the window itself is the same for
    // both routes.
    settings.isMenu = true;
    popUps.ShowSettings();
    Banner(false);
}

void GameFlowDispatcher::FromCalendarToMenu() {
    popUps.Close();
    settings.isMenu = true;
    settings.isCalendarGame = false;
    if (services.saveCalendar) {
        services.saveCalendar(0);
    }
    popUps.ShowMenu();
}

void GameFlowDispatcher::FromCalendarToGame() {
    popUps.Close();
    settings.isGameStarted = false;
    // Set before NewGame so that the deal starts as a daily challenge. The stored 1 goes with this
    // true, as the 0 in FromCalendarToMenu goes with false.
    settings.isCalendarGame = true;
    if (services.saveCalendar) {
        services.saveCalendar(1);
    }
    NewGame();
    Banner(true);
}

void GameFlowDispatcher::FromSettingsToMenu() {
    if (services.refreshHud) {
        services.refreshHud();
    }
    popUps.ShowMenu();
}

void GameFlowDispatcher::FromSettingsToGame() {
    if (services.refreshHud) {
        services.refreshHud();
    }
    if (settings.isCriticalChanges) {
        // The flag is used up here; left set, the next return from unchanged settings would deal
        // again instead of continuing.
        settings.isCriticalChanges = false;
        NewGame();
    } else {
        ContinueGame();
    }
    Banner(true);
}
