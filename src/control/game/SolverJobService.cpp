#include "control/game/SolverJobService.h"

#include "engine/Solitaire.h"
#include "engine/solver/Solver.h"
#include "engine/solver/SolverJob.h"

namespace {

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

private:
    SolitaireEngine::SolverJob job;
};

} // namespace

SolverJobService::SolverJobService(SolitaireEngine::Solving::SolverSettings settings_)
    : settings(settings_) {}

SolitaireEngine::Solving::SolverSettings SolverJobService::GameBounds() {
    return SolitaireEngine::Solver::GameSettings();
}

std::unique_ptr<ISolveJob> SolverJobService::Start(const SolitaireEngine::Solitaire& table, bool isOneCardSet,
                                                   bool isAutocomplete) {
    return std::make_unique<WorkerJob>(table.GetData(), isOneCardSet, isAutocomplete, settings);
}
