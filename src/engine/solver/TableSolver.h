#pragma once

// Solving a table given as plain records: check it, search, turn the search's column steps into card
// ids, drop steps the line does not need, and replay the result before handing it back.

#include "engine/solver/SolverTypes.h"

#include <atomic>

namespace SolitaireEngine::Solving {

// Safe to call from any thread: it shares nothing. Setting *cancel stops it soon (outcome GaveUp).
SolverOutput SolveTable(const SolverInput& input, const SolverSettings& settings,
                        const std::atomic<bool>* cancel = nullptr);

// Removes moves the line can do without, keeping it a win; the input line must win.
std::vector<SolverStep> SimplifySolution(const SolverInput& input, std::vector<SolverStep> steps);

} // namespace SolitaireEngine::Solving
