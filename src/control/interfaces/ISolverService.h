#pragma once

#include "engine/model/ContractCommand.h"
#include "engine/solver/SolverTypes.h"

#include <memory>
#include <optional>
#include <vector>

namespace SolitaireEngine {
class Data;
class Solitaire;
} // namespace SolitaireEngine

// A solve that runs away from the frame loop on its own copy of a table. The frame loop polls it.
class ISolveJob {
public:
    virtual ~ISolveJob() = default;
    virtual bool IsDone() const = 0;
    // Once done: the winning steps, or nothing when the solver found none within its budget.
    virtual std::optional<std::vector<SolitaireEngine::Model::ContractCommand>> TakeResult() = 0;
    // Asks the solve to stop soon; its result is then of no interest.
    virtual void Cancel() = 0;
    // Once done: Solved, Unsolved (every reachable position was searched: the table is lost), GaveUp
    // (a bound or a cancel stopped it) or Invalid.
    virtual SolitaireEngine::Solving::SolverOutcome Outcome() const = 0;
};

// How far a solve may go: the quick bounds of the game's own background solves, or the longer ones of a
// search the player asked for and waits on.
enum class SolveReach { Game, Long };

class ISolverService {
public:
    virtual ~ISolverService() = default;
    // Copies `table` before returning; the job never touches the caller's table. `isAutocomplete` asks for
    // the completion of a table whose cards are all face up and whose stock is dealt.
    virtual std::unique_ptr<ISolveJob> StartFrom(const SolitaireEngine::Data& table, bool isOneCardSet,
                                                 bool isAutocomplete, SolveReach reach) = 0;
    std::unique_ptr<ISolveJob> Start(const SolitaireEngine::Solitaire& table, bool isOneCardSet,
                                     bool isAutocomplete);
};
