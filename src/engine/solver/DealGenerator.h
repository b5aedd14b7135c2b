#pragma once

// Winning deals: shuffle a deal, solve it, and keep it only when its solution replays to a win through
// the engine's own rules. The deal generator tool and the generating constructor of Solitaire both use it.

#include "engine/model/Card.h"
#include "engine/model/ContractCommand.h"
#include "engine/solver/SolverTypes.h"
#include "engine/utility/Random.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace SolitaireEngine::Solving {

struct GeneratedDeal {
    std::vector<Model::Card> startingCards; // the 104 starting cards in order, face down
    std::vector<Model::ContractCommand> solution;
    SolverOutcome outcome = SolverOutcome::GaveUp;
    SolverStats stats;
    bool IsWinning() const { return outcome == SolverOutcome::Solved; }
};

// Shuffles one deal of suitCount suits (1, 2 or 4) with `random` and solves it. A solution that does not
// replay to a win (which would be a fault of the search) is dropped and the outcome is GaveUp.
GeneratedDeal GenerateDeal(int suitCount, Utility::Random& random, const SolverSettings& settings,
                           const std::atomic<bool>* cancel = nullptr);

// The seed of deal `index` in the series `seed`: each deal of a list can be made again on its own, so a
// list can be resumed, extended or spread over threads in any order.
uint32_t DealSeed(uint32_t seed, uint64_t index);

// Empty when the steps, played from a fresh table of the starting cards by the engine's rules, end in a
// win; else what went wrong.
std::string ReplayOnEngine(const std::vector<Model::Card>& startingCards,
                           const std::vector<Model::ContractCommand>& steps);

// For the generating constructor: with isSolvedDeck, deals until one is won (bounded; throws
// ContractError if none is found), else one random deal without a solution.
GeneratedDeal GenerateStartingTable(bool isSolvedDeck, bool isOneCardSet, Utility::Random& random,
                                    int suitCount);

} // namespace SolitaireEngine::Solving
