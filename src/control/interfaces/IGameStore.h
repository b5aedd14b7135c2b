#pragma once

struct SavedGame;

// Where the game in progress is kept between runs. Writing it is a save point like any other: a failure
// is logged by the store and play goes on.
class IGameStore {
public:
    virtual ~IGameStore() = default;
    virtual void Store(const SavedGame& game) = 0;
    // There is no game in progress any more (it ended, or a new deal has not been played yet).
    virtual void Forget() = 0;
};
