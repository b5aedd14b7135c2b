#include "engine/solver/TableSolver.h"

#include "engine/solver/Position.h"
#include "engine/solver/ReplayTable.h"
#include "engine/solver/StageSearch.h"

namespace SolitaireEngine::Solving {

SolverOutput SolveTable(const SolverInput& input, const SolverSettings& settings,
                        const std::atomic<bool>* cancel) {
    SolverOutput out;
    if (auto problem = CheckInput(input); !problem.empty()) {
        out.outcome = SolverOutcome::Invalid;
        out.error = problem;
        return out;
    }
    Stock stock;
    const Position root = MakePosition(input, stock);
    StageSearch search(root, stock, settings, cancel);
    std::vector<Step> path;
    out.outcome = search.Run(path);
    out.stats = search.Stats();
    if (out.outcome != SolverOutcome::Solved) {
        return out;
    }
    ReplayTable table(input);
    for (const Step& step : path) {
        const SolverStep described = table.Describe(step);
        std::string why;
        if (!table.Apply(described, why)) {
            out.outcome = SolverOutcome::GaveUp;
            out.error = "search line failed on replay: " + why;
            return out;
        }
        out.steps.push_back(described);
    }
    if (!table.IsWon()) {
        out.outcome = SolverOutcome::GaveUp;
        out.error = "search line does not end in a win";
        out.steps.clear();
        return out;
    }
    out.steps = SimplifySolution(input, std::move(out.steps));
    return out;
}

std::vector<SolverStep> SimplifySolution(const SolverInput& input, std::vector<SolverStep> steps) {
    // A card moved twice in a row can usually go straight to its second target.
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i].kind == StepKind::Move && steps[i + 1].kind == StepKind::Move &&
            steps[i].idFrom == steps[i + 1].idFrom) {
            auto shorter = steps;
            shorter[i].idTo = shorter[i + 1].idTo;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            if (CheckSolution(input, shorter).empty()) {
                steps = std::move(shorter);
            }
        }
    }
    // Moves whose removal still leaves a winning line did nothing the line needed.
    for (size_t i = steps.size(); i-- > 0;) {
        if (steps[i].kind != StepKind::Move) {
            continue;
        }
        auto shorter = steps;
        shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
        if (CheckSolution(input, shorter).empty()) {
            steps = std::move(shorter);
        }
    }
    return steps;
}

} // namespace SolitaireEngine::Solving
