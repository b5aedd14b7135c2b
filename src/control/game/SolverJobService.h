#pragma once

#include "control/interfaces/ISolverService.h"
#include "engine/solver/SolverTypes.h"

// Runs each solve as a SolverJob on its own worker thread, with the game's small bounds.
class SolverJobService : public ISolverService {
public:
    explicit SolverJobService(SolitaireEngine::Solving::SolverSettings settings = GameBounds());

    std::unique_ptr<ISolveJob> Start(const SolitaireEngine::Solitaire& table, bool isOneCardSet,
                                     bool isAutocomplete) override;

    // The solver's own bounds for the game: a few seconds and a small table.
    static SolitaireEngine::Solving::SolverSettings GameBounds();

private:
    SolitaireEngine::Solving::SolverSettings settings;
};
