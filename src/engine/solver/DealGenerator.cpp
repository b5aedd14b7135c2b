/*
 * Makes starting decks, either merely shuffled or proven winnable. A winnable deal passes two
 * checks: the solver must find a line, and that line must then win when played through Solitaire.
 * The replay uses the constructor that takes a ready deck, so it does not come back to the
 * generating code here.
 */
#include "engine/solver/DealGenerator.h"

#include "engine/ContractError.h"
#include "engine/Data.h"
#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"
#include "engine/solver/Solver.h"

namespace SolitaireEngine::Solving {

GeneratedDeal GenerateDeal(int suitCount, Utility::Random& random, const SolverSettings& settings,
                           const std::atomic<bool>* cancel) {
    GeneratedDeal deal;
    deal.startingCards = BuildDeck(suitCount);
    Shuffle(deal.startingCards, random);
    const Data table(deal.startingCards);
    Solver solver(table, true, false, settings, cancel);
    const bool solved = solver.SolveAndBuild();
    // Outcome and statistics are taken before the replay, which may still turn Solved into GaveUp.
    deal.outcome = solver.Outcome();
    deal.stats = solver.Stats();
    if (solved) {
        if (ReplayOnEngine(deal.startingCards, solver.GetSolution()).empty()) {
            deal.solution = solver.GetSolution();
        } else {
            deal.outcome = SolverOutcome::GaveUp;
        }
    }
    return deal;
}

uint32_t DealSeed(uint32_t seed, uint64_t index) {
    // The seed fills the high 32 bits and the index the low 32, so indexes repeat after 2^32: 0
    // and 4294967296 give the same result. The mixing steps below are reversible and keep
    // different pairs apart; only the final fold to 32 bits can make two of them meet.
    uint64_t x = (uint64_t{seed} << 32 | (index & 0xffffffffULL)) + 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return static_cast<uint32_t>(x ^ (x >> 32));
}

std::string ReplayOnEngine(const std::vector<Model::Card>& startingCards,
                           const std::vector<Model::ContractCommand>& steps) {
    // Checked here so that a wrong count comes back as a message; the Solitaire constructor would
    // throw.
    if (startingCards.size() != Data::DECK_SIZE) {
        return "a deal has 104 starting cards";
    }
    Solitaire game(startingCards);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!game.Play(steps[i])) {
            return "step " + std::to_string(i + 1) + " is refused by the rules";
        }
    }
    if (!game.IsComplete()) {
        return "the line ends before all eight runs are removed";
    }
    return {};
}

GeneratedDeal GenerateStartingTable(bool isSolvedDeck, bool isOneCardSet, Utility::Random& random,
                                    int suitCount) {
    (void)isOneCardSet; // the stock mode does not change a Spider deal
    // The outcome keeps its default GaveUp, so IsWinning is false for such a deal although its
    // cards are ready to play.
    if (!isSolvedDeck) {
        GeneratedDeal deal;
        deal.startingCards = BuildDeck(suitCount);
        Shuffle(deal.startingCards, random);
        return deal;
    }
    // One suit is won almost always and four nearly always; a hundred misses in a row means a fault.
    constexpr int ATTEMPTS = 100;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        // Each attempt draws on from the same generator, so it shuffles a new deck.
        GeneratedDeal deal = GenerateDeal(suitCount, random, SolverSettings{});
        if (deal.IsWinning()) {
            return deal;
        }
    }
    throw ContractError("no winning deal found");
}

} // namespace SolitaireEngine::Solving
