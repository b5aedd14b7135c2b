#pragma once

// A card-by-card table that applies solution steps under the game's rules. It turns search steps
// into card ids and checks every line the search returns, independently of the compact position.

#include "engine/solver/Position.h"
#include "engine/solver/SolverTypes.h"

#include <string>
#include <vector>

namespace SolitaireEngine::Solving {

class ReplayTable {
public:
    explicit ReplayTable(SolverInput input);

    // Applies one step; on an illegal step returns false, sets why and changes nothing.
    bool Apply(const SolverStep& step, std::string& why);
    // The card-id form of a column step on the current table.
    SolverStep Describe(Step step) const;
    bool IsWon() const { return table.removedRuns == RUN_COUNT; }
    const SolverInput& Table() const { return table; }

private:
    bool Locate(int id, int& column, int& index) const;
    void Settle(int column);

    SolverInput table;
};

// Empty when the steps, played from the input, are all legal and end in a win; else what went wrong.
std::string CheckSolution(const SolverInput& input, const std::vector<SolverStep>& steps);

// Empty when the input is a table the search can take; else what is wrong with it.
std::string CheckInput(const SolverInput& input);

} // namespace SolitaireEngine::Solving
