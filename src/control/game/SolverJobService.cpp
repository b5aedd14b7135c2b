/*
 * Starts solver searches and hands them out behind the ISolveJob interface. StartFrom picks one of
 * two sets of bounds by the requested reach and passes it with the table to a new job, which the
 * caller owns, polls with IsDone and empties with TakeResult. Start is the short form for the
 * table of a game.
 */
#include "control/game/SolverJobService.h"

#include "engine/Solitaire.h"
#include "engine/solver/Solver.h"
#include "engine/solver/SolverJob.h"

namespace {

// Only forwards to the engine's job, so callers need the interface alone and not the solver's own
// job type.
class WorkerJob : public ISolveJob {
public:
    WorkerJob(const SolitaireEngine::Data& table, bool isOneCardSet, bool isAutocomplete,
              SolitaireEngine::Solving::SolverSettings settings)
        : job(table, isOneCardSet, isAutocomplete, settings) {}
    bool IsDone() const override { return job.IsDone(); }
    std::optional<std::vector<SolitaireEngine::Model::ContractCommand>> TakeResult() override {
        return job.TakeResult();
    }
    void Cancel() override { job.Cancel(); }
    SolitaireEngine::Solving::SolverOutcome Outcome() const override { return job.Outcome(); }

private:
    SolitaireEngine::SolverJob job;
};

} // namespace

std::unique_ptr<ISolveJob> ISolverService::Start(const SolitaireEngine::Solitaire& table, bool isOneCardSet,
                                                 bool isAutocomplete) {
    // Uses the quick bounds; a longer search has to go through StartFrom.
    return StartFrom(table.GetData(), isOneCardSet, isAutocomplete, SolveReach::Game);
}

SolverJobService::SolverJobService(SolitaireEngine::Solving::SolverSettings settings_,
                                   SolitaireEngine::Solving::SolverSettings longSettings_)
    : settings(settings_), longSettings(longSettings_) {}

SolitaireEngine::Solving::SolverSettings SolverJobService::GameBounds() {
    return SolitaireEngine::Solver::GameSettings();
}

SolitaireEngine::Solving::SolverSettings SolverJobService::LongBounds() {
    auto bounds = SolitaireEngine::Solver::GameSettings();
    // Same memory bound as the quick solves; the player waits (with a Cancel) for the extra nodes.
    bounds.maxNodes *= 4;
    // The time grows with the nodes; left as it was, it could end the search before the extra
    // nodes are used.
    bounds.budgetMs *= 4;
    return bounds;
}

std::unique_ptr<ISolveJob> SolverJobService::StartFrom(const SolitaireEngine::Data& table, bool isOneCardSet,
                                                       bool isAutocomplete, SolveReach reach) {
    // A reach other than Long gets the quick bounds.
    return std::make_unique<WorkerJob>(table, isOneCardSet, isAutocomplete,
                                       reach == SolveReach::Long ? longSettings : settings);
}
