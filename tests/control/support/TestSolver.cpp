#include "control/support/TestSolver.h"

#include "engine/Solitaire.h"
#include "engine/solver/TableSolver.h"

using SolitaireEngine::Data;
using SolitaireEngine::Model::ContractCommand;
using SolitaireEngine::Model::State;
using namespace SolitaireEngine::Solving;

SolverInput ToSolverInput(const Data& data) {
    SolverInput input;
    for (size_t c = 0; c < data.Holder().size(); ++c) {
        for (const auto& card : data.Holder()[c].element) {
            input.columns[c].push_back({card.id, card.rank, card.suit, card.isOpened});
        }
    }
    for (const auto& row : data.Stock()) {
        if (row.IsEmpty()) {
            continue;
        }
        std::vector<SolverCard> cards;
        // The row's last card goes to the first column.
        for (auto card = row.element.rbegin(); card != row.element.rend(); ++card) {
            cards.push_back({card->id, card->rank, card->suit, false});
        }
        input.stockRows.push_back(cards);
    }
    input.removedRuns = data.FoundationCount();
    return input;
}

std::optional<std::vector<ContractCommand>> TestSolver::Solve(const Data& data) {
    SolverSettings settings;
    settings.budgetMs = 20000;
    const SolverOutput output = SolveTable(ToSolverInput(data), settings);
    if (output.outcome != SolverOutcome::Solved) {
        return std::nullopt;
    }
    std::vector<ContractCommand> steps;
    for (const SolverStep& step : output.steps) {
        steps.emplace_back(step.kind == StepKind::Move ? State::Move : State::ShiftDeckOnece, step.idFrom,
                           step.idTo);
    }
    return steps;
}

namespace {

class TestJob : public ISolveJob {
public:
    TestJob(std::optional<std::vector<ContractCommand>> result_, std::shared_ptr<bool> released_, bool hold_,
            std::shared_ptr<int> cancelled_)
        : result(std::move(result_)), released(std::move(released_)), hold(hold_),
          cancelled(std::move(cancelled_)) {}
    bool IsDone() const override { return !hold || *released; }
    std::optional<std::vector<ContractCommand>> TakeResult() override { return std::move(result); }
    void Cancel() override { ++*cancelled; }

private:
    std::optional<std::vector<ContractCommand>> result;
    std::shared_ptr<bool> released;
    bool hold;
    std::shared_ptr<int> cancelled;
};

} // namespace

std::unique_ptr<ISolveJob> TestSolver::Start(const SolitaireEngine::Solitaire& table, bool isOneCardSet,
                                             bool isAutocomplete) {
    requests.push_back({isOneCardSet, isAutocomplete});
    std::optional<std::vector<ContractCommand>> result;
    if (mode == Mode::Solve) {
        result = Solve(table.GetData());
    }
    *released = false;
    return std::make_unique<TestJob>(std::move(result), released, hold, cancelled);
}

void TestSolver::Release() {
    *released = true;
}
