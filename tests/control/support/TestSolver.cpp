#include "control/support/TestSolver.h"

#include "engine/Solitaire.h"
#include "engine/solver/Solver.h"

using SolitaireEngine::Data;
using SolitaireEngine::Model::ContractCommand;

std::optional<std::vector<ContractCommand>> TestSolver::Solve(const Data& data, bool isAutocomplete) {
    SolitaireEngine::Solver search(data, false, isAutocomplete);
    if (!search.SolveAndBuild()) {
        return std::nullopt;
    }
    return search.GetSolution();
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
        result = Solve(table.GetData(), isAutocomplete);
    }
    *released = false;
    return std::make_unique<TestJob>(std::move(result), released, hold, cancelled);
}

void TestSolver::Release() {
    *released = true;
}
