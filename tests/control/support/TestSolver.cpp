/*
 * Searches for a solution on the calling thread and hands it out through a job whose finish a test
 * can delay. StartFrom notes the request, searches only in Solve mode and wraps the answer in a
 * TestJob. The job and the solver share a release flag and a cancel counter, so Release reaches
 * jobs already given out and each Cancel can be counted.
 */
#include "control/support/TestSolver.h"

#include "engine/Solitaire.h"
#include "engine/solver/Solver.h"

using SolitaireEngine::Data;
using SolitaireEngine::Model::ContractCommand;
using SolitaireEngine::Solving::SolverOutcome;

std::optional<std::vector<ContractCommand>> TestSolver::Solve(const Data& data, bool isAutocomplete,
                                                              SolverOutcome* outcome) {
    SolitaireEngine::Solver search(data, false, isAutocomplete);
    const bool solved = search.SolveAndBuild();
    // Written before the solved check, so a caller also learns the outcome of a search that found
    // nothing. Null means the caller does not want it.
    if (outcome != nullptr) {
        *outcome = search.Outcome();
    }
    if (!solved) {
        return std::nullopt;
    }
    return search.GetSolution();
}

namespace {

class TestJob : public ISolveJob {
public:
    TestJob(std::optional<std::vector<ContractCommand>> result_, SolverOutcome outcome_,
            std::shared_ptr<bool> released_, bool hold_, std::shared_ptr<int> cancelled_)
        : result(std::move(result_)), outcome(outcome_), released(std::move(released_)), hold(hold_),
          cancelled(std::move(cancelled_)) {}
    // Without hold the job is done from the start; with it, the flag raised by Release decides.
    bool IsDone() const override { return !hold || *released; }
    // Moves the steps out, so only the first call gets them.
    std::optional<std::vector<ContractCommand>> TakeResult() override { return std::move(result); }
    void Cancel() override {
        ++*cancelled;
        isCancelled = true;
    }
    // A cancel changes the reported outcome to GaveUp but neither drops the result nor makes a
    // held job done.
    SolverOutcome Outcome() const override { return isCancelled ? SolverOutcome::GaveUp : outcome; }

private:
    std::optional<std::vector<ContractCommand>> result;
    SolverOutcome outcome;
    bool isCancelled = false;
    std::shared_ptr<bool> released;
    bool hold;
    std::shared_ptr<int> cancelled;
};

} // namespace

std::unique_ptr<ISolveJob> TestSolver::StartFrom(const Data& table, bool isOneCardSet, bool isAutocomplete,
                                                 SolveReach reach) {
    // The one-card choice and the reach are only noted for tests to read; the search below does
    // not get them.
    requests.push_back({isOneCardSet, isAutocomplete, reach});
    std::optional<std::vector<ContractCommand>> result;
    // Stays as the answer in modes other than Solve, together with an empty result.
    SolverOutcome outcome = SolverOutcome::GaveUp;
    if (mode == Mode::Solve) {
        result = Solve(table, isAutocomplete, &outcome);
    }
    *released = false;
    // The flag lowered just above is shared, so an earlier held job also waits for the next
    // Release.
    return std::make_unique<TestJob>(std::move(result), outcome, released, hold, cancelled);
}

void TestSolver::Release() {
    *released = true;
}
