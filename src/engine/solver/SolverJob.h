#pragma once

// One solve on a worker thread, polled by the frame loop: start it on a copy of the table, ask IsDone
// each frame, then TakeResult. Nothing but the copy and the cancel flag crosses to the worker.

#include "engine/Data.h"
#include "engine/model/ContractCommand.h"
#include "engine/solver/SolverTypes.h"

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace SolitaireEngine {

class SolverJob {
public:
    SolverJob(const Data& table, bool isOneCardSet, bool isAutocomplete, Solving::SolverSettings settings);
    // Cancels a solve still running and waits for the worker.
    ~SolverJob();
    SolverJob(const SolverJob&) = delete;
    SolverJob& operator=(const SolverJob&) = delete;

    bool IsDone() const { return state->done.load(std::memory_order_acquire); }
    // Once done: the winning steps, or nothing when the search found none within its bounds. A second
    // call, or a call before the job is done, gives nothing.
    std::optional<std::vector<Model::ContractCommand>> TakeResult();
    // Asks the search to stop soon; it then ends without a result.
    void Cancel() { state->cancel.store(true, std::memory_order_relaxed); }
    // Valid once done.
    Solving::SolverOutcome Outcome() const { return state->outcome; }
    const Solving::SolverStats& Stats() const { return state->stats; }

private:
    struct Shared {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        // Written by the worker before done is set, read by the owner after.
        std::optional<std::vector<Model::ContractCommand>> result;
        Solving::SolverOutcome outcome = Solving::SolverOutcome::GaveUp;
        Solving::SolverStats stats;
    };
    std::shared_ptr<Shared> state;
    std::thread worker;
};

} // namespace SolitaireEngine
