#pragma once

#include "control/interfaces/ISolverService.h"
#include "engine/Data.h"
#include "engine/solver/SolverTypes.h"

#include <memory>
#include <optional>
#include <vector>

// The table as the search reads it.
SolitaireEngine::Solving::SolverInput ToSolverInput(const SolitaireEngine::Data& data);

// Solves in the calling thread with the real search, or answers as told. A held job finishes only when
// released, like a solve still running on its worker.
class TestSolver : public ISolverService {
public:
    enum class Mode { Solve, GiveUp };
    struct Request {
        bool isOneCardSet;
        bool isAutocomplete;
        SolveReach reach;
    };

    Mode mode = Mode::Solve;
    bool hold = false;
    std::vector<Request> requests;

    std::unique_ptr<ISolveJob> StartFrom(const SolitaireEngine::Data& table, bool isOneCardSet,
                                         bool isAutocomplete, SolveReach reach) override;
    // Lets every held job finish.
    void Release();
    int Cancelled() const { return *cancelled; }

    // The search's answer for a table, as steps of a solution.
    static std::optional<std::vector<SolitaireEngine::Model::ContractCommand>>
    Solve(const SolitaireEngine::Data& data, bool isAutocomplete = false,
          SolitaireEngine::Solving::SolverOutcome* outcome = nullptr);

private:
    std::shared_ptr<bool> released = std::make_shared<bool>(false);
    std::shared_ptr<int> cancelled = std::make_shared<int>(0);
};
