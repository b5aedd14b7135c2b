/*
 * Runs one Solver on its own thread and passes the answer back through a shared block, whose done
 * flag tells the owner when the other fields may be read.
 */
#include "engine/solver/SolverJob.h"

#include "engine/solver/Solver.h"

namespace SolitaireEngine {

SolverJob::SolverJob(const Data& table, bool isOneCardSet, bool isAutocomplete,
                     Solving::SolverSettings settings)
    : state(std::make_shared<Shared>()) {
    // The solver copies the table here, on the caller's thread; the worker only sees that copy.
    auto solver = std::make_shared<Solver>(table, isOneCardSet, isAutocomplete, settings, &state->cancel);
    // The solver holds a pointer to the cancel flag inside the shared block, so the thread keeps
    // its own reference to both.
    worker = std::thread([shared = state, solver] {
        const bool solved = solver->SolveAndBuild();
        if (solved && !shared->cancel.load(std::memory_order_relaxed)) {
            shared->result = solver->GetSolution();
        }
        shared->outcome = solver->Outcome();
        shared->stats = solver->Stats();
        // This store must stay last: its release pairs with the acquire in IsDone and publishes
        // the fields written above.
        shared->done.store(true, std::memory_order_release);
    });
}

SolverJob::~SolverJob() {
    Cancel();
    if (worker.joinable()) {
        worker.join();
    }
}

std::optional<std::vector<Model::ContractCommand>> SolverJob::TakeResult() {
    if (!IsDone()) {
        return std::nullopt;
    }
    auto result = std::move(state->result);
    // A moved-from optional still counts as holding a value, so without the reset a second call
    // would return a list.
    state->result.reset();
    return result;
}

} // namespace SolitaireEngine
