#include "engine/solver/TableSolver.h"

#include "engine/solver/Position.h"
#include "engine/solver/ReplayTable.h"
#include "engine/solver/StageSearch.h"

#include <algorithm>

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

namespace {

// True when the steps from `from` on, played on the table, are all legal and end in a win.
bool WinsFrom(ReplayTable table, const std::vector<SolverStep>& steps, size_t from) {
    std::string why;
    for (size_t i = from; i < steps.size(); ++i) {
        if (!table.Apply(steps[i], why)) {
            return false;
        }
    }
    return table.IsWon();
}

// Tables after every SPACING steps of a line, so a check replays only from the nearest one.
class Checkpoints {
public:
    static constexpr size_t SPACING = 16;
    Checkpoints(const SolverInput& input, const std::vector<SolverStep>& steps) {
        ReplayTable table(input);
        std::string why;
        for (size_t i = 0; i <= steps.size(); ++i) {
            if (i % SPACING == 0) {
                tables.push_back(table);
            }
            if (i < steps.size() && !table.Apply(steps[i], why)) {
                break;
            }
        }
    }
    // The table after the first `count` steps; valid while those steps stay as they were.
    ReplayTable After(const std::vector<SolverStep>& steps, size_t count) const {
        ReplayTable table = tables[std::min(count / SPACING, tables.size() - 1)];
        std::string why;
        for (size_t i = std::min(count / SPACING, tables.size() - 1) * SPACING; i < count; ++i) {
            table.Apply(steps[i], why);
        }
        return table;
    }

private:
    std::vector<ReplayTable> tables;
};

} // namespace

std::vector<SolverStep> SimplifySolution(const SolverInput& input, std::vector<SolverStep> steps) {
    if (!CheckInput(input).empty() || !CheckSolution(input, steps).empty()) {
        return steps;
    }
    // A card moved twice in a row can usually go straight to its second target. The table before step i
    // is carried along, since the steps before it no longer change.
    ReplayTable before(input);
    std::string why;
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i].kind == StepKind::Move && steps[i + 1].kind == StepKind::Move &&
            steps[i].idFrom == steps[i + 1].idFrom) {
            auto shorter = steps;
            shorter[i].idTo = shorter[i + 1].idTo;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            if (WinsFrom(before, shorter, i)) {
                steps = std::move(shorter);
            }
        }
        before.Apply(steps[i], why);
    }
    // Moves whose removal still leaves a winning line did nothing the line needed. Going from the end,
    // the steps before the one tried never change, so checkpoints of them stay good.
    const Checkpoints checkpoints(input, steps);
    for (size_t i = steps.size(); i-- > 0;) {
        if (steps[i].kind != StepKind::Move) {
            continue;
        }
        if (WinsFrom(checkpoints.After(steps, i), steps, i + 1)) {
            steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return steps;
}

} // namespace SolitaireEngine::Solving
