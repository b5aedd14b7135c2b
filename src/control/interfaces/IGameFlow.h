#pragma once

// The screen flow as the controller leaves a game.
class IGameFlow {
public:
    virtual ~IGameFlow() = default;
    virtual void FromManagerToMenu() = 0;
    // Ends in the controller's OnNewGame.
    virtual void FromManagerToNewGame() = 0;
    // Ends in the controller's OnRestartGame.
    virtual void FromManagerToRestartGame() = 0;
    virtual void FromManagerToCalendar() = 0;
    virtual void FromManagerToSettings() = 0;
};
