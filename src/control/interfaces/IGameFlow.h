#pragma once

// The screen flow as the controller leaves a game. A new deal and a restart end in the controller's
// OnNewGame and OnRestartGame before the call returns: the solution playback starts on the re-dealt table.
class IGameFlow {
public:
    virtual ~IGameFlow() = default;
    virtual void FromManagerToMenu() = 0;
    virtual void FromManagerToNewGame() = 0;
    virtual void FromManagerToRestartGame() = 0;
    virtual void FromManagerToCalendar() = 0;
    virtual void FromManagerToSettings() = 0;
};
