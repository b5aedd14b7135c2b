#pragma once

#include "control/interfaces/ISolverService.h"
#include "engine/solver/SolverTypes.h"

// Runs each solve as a SolverJob on its own worker thread, with the game's bounds.
class SolverJobService : public ISolverService {
public:
    explicit SolverJobService(SolitaireEngine::Solving::SolverSettings settings = GameBounds(),
                              SolitaireEngine::Solving::SolverSettings longSettings = LongBounds());

    std::unique_ptr<ISolveJob> StartFrom(const SolitaireEngine::Data& table, bool isOneCardSet,
                                         bool isAutocomplete, SolveReach reach) override;

    // The solver's own bounds for the game: a few seconds and a small table.
    static SolitaireEngine::Solving::SolverSettings GameBounds();
    // A search the player waits on: more nodes, the same small table.
    static SolitaireEngine::Solving::SolverSettings LongBounds();

private:
    SolitaireEngine::Solving::SolverSettings settings;
    SolitaireEngine::Solving::SolverSettings longSettings;
};
