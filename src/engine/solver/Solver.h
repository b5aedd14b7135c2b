#pragma once

// The engine's solver: a bounded search over the engine's own table (see StageSearch), answered as a
// list of ContractCommand steps: Move (the lifted card onto a card or an empty column's pivot) and
// ShiftDeckOnece (deal the next stock row, naming that row's pivot). Completed runs leave by
// themselves after every step, as in the game, so they need no step of their own.
//
// It is a full-information solver: it reads the face-down cards and the stock order. It works on its own
// copy of the table and shares nothing, so it may run on any thread; `cancel` lets another thread stop it.

#include "engine/Data.h"
#include "engine/model/ContractCommand.h"
#include "engine/solver/SolverTypes.h"

#include <atomic>
#include <string>
#include <vector>

namespace SolitaireEngine {

class Solver {
public:
    // Bounds for a search started by the game for its auto-completion: small and quick.
    static Solving::SolverSettings GameSettings();

    // isOneCardSet names the stock mode of the game type; Spider deals whole rows either way, so it does
    // not change the search. isAutocomplete accepts only a table whose cards are all face up and whose
    // stock is dealt.
    Solver(const Data& data, bool isOneCardSet, bool isAutocomplete);
    Solver(const Data& data, bool isOneCardSet, bool isAutocomplete, Solving::SolverSettings settings,
           const std::atomic<bool>* cancel = nullptr);

    // Runs the search; true when the table is solved and GetSolution holds the winning steps.
    bool SolveAndBuild();
    const std::vector<Model::ContractCommand>& GetSolution() const { return commandStream; }
    // The starting table, unchanged by the search.
    Data GetData() const { return dataOriginal.Copy(); }

    Solving::SolverOutcome Outcome() const { return outcome; }
    const Solving::SolverStats& Stats() const { return stats; }
    // Why the table was not taken (Invalid) or why the line failed its check.
    const std::string& Error() const { return error; }

    // The table in the search's own records.
    static Solving::SolverInput ToInput(const Data& data);

private:
    Data dataOriginal;
    bool isAutocomplete;
    Solving::SolverSettings settings;
    const std::atomic<bool>* cancel;
    std::vector<Model::ContractCommand> commandStream;
    Solving::SolverOutcome outcome = Solving::SolverOutcome::GaveUp;
    Solving::SolverStats stats;
    std::string error;
};

} // namespace SolitaireEngine
