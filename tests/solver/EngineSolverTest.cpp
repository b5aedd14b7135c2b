/*
 * Exercises the solver through the engine's public classes: directly, as a background job, inside
 * the generating Solitaire constructor and in the benchmark. Decks come from fixed seeds, and
 * solutions are judged by replaying them with Solitaire::Play, so the search is not its own
 * witness. The solver and the jobs take the game's data, and the tests go on to replay on the same
 * game, which therefore has to stay as dealt.
 */
#include "engine/Data.h"
#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"
#include "engine/solver/Solver.h"
#include "engine/solver/SolverBenchmark.h"
#include "engine/solver/SolverJob.h"
#include "solver/SolverFixtures.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace SolitaireEngine;
using Model::Card;
using Model::ContractCommand;
using Model::State;
using SolverFixtures::NodeBudget;
using Solving::SolverOutcome;
using Solving::SolverSettings;

namespace {

// The generator is created afresh on each call, so the same suits and seed give the same deck; the
// tests rely on this when they name a seed.
std::vector<Card> Deal(int suits, uint32_t seed) {
    auto deck = BuildDeck(suits);
    Utility::Random random(seed);
    Shuffle(deck, random);
    return deck;
}

// Plays every step through the engine's own rules; the line must be legal throughout and end in a win.
::testing::AssertionResult WinsOnEngine(Solitaire game, const std::vector<ContractCommand>& steps) {
    // The game came in by value, so replaying here leaves the caller's table as it was and the
    // same game can be checked again.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!game.Play(steps[i])) {
            return ::testing::AssertionFailure() << "step " << i + 1 << " of " << steps.size() << " refused";
        }
    }
    // Legal steps are not enough: a line that stops early passes the loop and is caught here.
    if (!game.IsComplete()) {
        return ::testing::AssertionFailure()
               << "only " << game.GetData().FoundationCount() << " runs removed";
    }
    return ::testing::AssertionSuccess();
}

// Polls every 2 ms for up to two minutes. The condition is tested before the clock, so work that
// has already finished returns without a sleep, and a hung job becomes a failed assertion instead
// of a stuck test run.
template <typename Done> bool WaitFor(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Plays a known winning line up to the point where the stock is dealt and every card lies face up.
Solitaire ReadyForAutoCompletion(int suits, uint32_t seed) {
    Solitaire game(Deal(suits, seed));
    Solver solver(game.GetData(), true, false, NodeBudget(3'000'000));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    // A failed search is recorded and the loop below then runs over whatever solution there is.
    EXPECT_TRUE(solver.SolveAndBuild());
    for (const auto& step : solver.GetSolution()) {
        // Checked before each step, so play stops at the first position that qualifies and the
        // rest of the winning line stays unplayed. What remains is for auto-completion to find.
        if (game.GetData().DealtRowCount() == Data::STOCK_ROW_COUNT && game.IsCommunityHasAllOpenCard()) {
            break;
        }
        EXPECT_TRUE(game.Play(step));
    }
    return game;
}

} // namespace

TEST(Solver, SolutionsReplayToAWinThroughTheEngineAndLeaveTheTableAlone) {
    for (int suits : {1, 2, 4}) {
        for (uint32_t seed : {11u, 12u}) {
            const Solitaire game(Deal(suits, seed));
            // Taken before the search runs, so a change made to the game's own data would show in
            // the comparisons below.
            const Data before = game.GetData().Copy();
            Solver solver(game.GetData(), true, false, NodeBudget(3'000'000));
            ASSERT_TRUE(solver.SolveAndBuild()) << suits << " suits, seed " << seed;
            EXPECT_EQ(solver.Outcome(), SolverOutcome::Solved);
            EXPECT_TRUE(WinsOnEngine(game, solver.GetSolution())) << suits << " suits, seed " << seed;
            EXPECT_TRUE(game.GetData() == before);
            EXPECT_TRUE(solver.GetData() == before);
            int deals = 0;
            for (const auto& step : solver.GetSolution()) {
                ASSERT_TRUE(step.action == State::Move || step.action == State::ShiftDeckOnece);
                // The comparison adds 1 for a deal and 0 for a move.
                deals += step.action == State::ShiftDeckOnece;
            }
            // A win removes eight runs of 13, which is all 104 cards, so a winning line has to
            // deal each stock row exactly once.
            EXPECT_EQ(deals, Data::STOCK_ROW_COUNT);
        }
    }
}

TEST(Solver, AutoCompletionFinishesAnOpenTable) {
    const Solitaire game = ReadyForAutoCompletion(4, 21);
    ASSERT_EQ(game.GetData().DealtRowCount(), Data::STOCK_ROW_COUNT);
    const Data before = game.GetData().Copy();
    const auto steps = game.GetCurrentSolution(true);
    // An empty line would also pass the replay if the table were already won, so this makes sure
    // there was something left to finish.
    ASSERT_FALSE(steps.empty());
    EXPECT_TRUE(WinsOnEngine(game, steps));
    EXPECT_TRUE(game.GetData() == before);
}

TEST(Solver, AutoCompletionRefusesATableWithStockOrHiddenCards) {
    const Solitaire fresh(Deal(1, 5));
    EXPECT_TRUE(fresh.GetCurrentSolution(true).empty());
    // The third argument is what differs from the other tests: with true, the same kind of fresh
    // deal is turned down as Invalid instead of being searched.
    Solver solver(fresh.GetData(), true, true);
    EXPECT_FALSE(solver.SolveAndBuild());
    EXPECT_EQ(solver.Outcome(), SolverOutcome::Invalid);
    EXPECT_TRUE(solver.GetSolution().empty());
}

TEST(Solver, ATightBudgetGivesUpWithoutASolution) {
    const Solitaire game(Deal(4, 3));
    Solver solver(game.GetData(), true, false, NodeBudget(20));
    EXPECT_FALSE(solver.SolveAndBuild());
    // GaveUp, not Unsolved: running out of 20 nodes proves nothing about whether the deal can be
    // won.
    EXPECT_EQ(solver.Outcome(), SolverOutcome::GaveUp);
    EXPECT_TRUE(solver.GetSolution().empty());
}

TEST(SolverJob, APolledJobHandsOverItsSolutionOnce) {
    const Solitaire game(Deal(2, 8));
    // Constructing the job starts it; there is no separate start call, only polling.
    SolverJob job(game.GetData(), true, false, NodeBudget(3'000'000));
    ASSERT_TRUE(WaitFor([&] { return job.IsDone(); }));
    auto result = job.TakeResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(WinsOnEngine(game, *result));
    // The first call moved the result out of reach, so a second one finds nothing even though the
    // job did succeed.
    EXPECT_FALSE(job.TakeResult().has_value());
}

TEST(SolverJob, ACancelledJobEndsWithoutAResult) {
    const Solitaire game(Deal(4, 9));
    // NodeBudget also sets a time limit of ten minutes, well past the two that WaitFor allows, so
    // a job that ignored Cancel could not pass by running out of time.
    SolverJob job(game.GetData(), true, false, NodeBudget(1'000'000'000));
    job.Cancel();
    ASSERT_TRUE(WaitFor([&] { return job.IsDone(); }));
    EXPECT_FALSE(job.TakeResult().has_value());
    // Cancelling has no outcome of its own; it is reported like a spent budget.
    EXPECT_EQ(job.Outcome(), SolverOutcome::GaveUp);
}

TEST(SolverJob, JobsOnSeparateCopiesRunSideBySide) {
    std::vector<Solitaire> games;
    for (uint32_t seed = 30; seed < 34; ++seed) {
        games.emplace_back(Deal(1, seed));
    }
    // Held by pointer so that the vector can grow without moving a job that is already running.
    // Every job is created before the first one is awaited, which lets them overlap.
    std::vector<std::unique_ptr<SolverJob>> jobs;
    for (const auto& game : games) {
        jobs.push_back(std::make_unique<SolverJob>(game.GetData(), true, false, NodeBudget(3'000'000)));
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        ASSERT_TRUE(WaitFor([&] { return jobs[i]->IsDone(); }));
        auto result = jobs[i]->TakeResult();
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(WinsOnEngine(games[i], *result));
    }
}

TEST(Solitaire, TheGeneratingConstructorKeepsAWinningDealWithItsSolution) {
    Utility::Random random(77);
    const Solitaire generated(true, true, random, 1);
    ASSERT_FALSE(generated.GetSolution().empty());
    // The stored solution counts from the untouched deal, so it is replayed on a new game built
    // from the starting cards.
    EXPECT_TRUE(WinsOnEngine(Solitaire(generated.GetStartingCards()), generated.GetSolution()));

    const Solitaire unsolved(false, false, random, 4);
    EXPECT_TRUE(unsolved.GetSolution().empty());
    // Two packs of 52, the same total for four suits as for fewer.
    EXPECT_EQ(unsolved.GetStartingCards().size(), 104u);
}

TEST(SolverBenchmark, ReportsHowFarItIsWhileTheWorkersRun) {
    std::vector<std::pair<int, int>> reports;
    SolverSettings bounds;
    bounds.maxNodes = 200'000;
    // The 0.0 asks for progress as often as possible. The callback appends to a plain vector
    // without a lock, so it depends on reports arriving one at a time.
    const auto report = Solving::RunBenchmark(
        1, 6, 3, bounds, 2, [&](int done, int total) { reports.emplace_back(done, total); }, 0.0);
    EXPECT_EQ(report.deals, 6);
    EXPECT_EQ(report.solved + report.unsolved + report.gaveUp, 6);
    ASSERT_FALSE(reports.empty()) << "a report at every check when asked for one that often";
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].second, 6);
        EXPECT_LE(reports[i].first, 6);
        // Repeats are allowed, drops are not: 2, 2, 3 passes and 3, 2 fails. Testing i == 0 first
        // keeps the index from going below zero.
        EXPECT_TRUE(i == 0 || reports[i].first >= reports[i - 1].first) << "never goes back";
    }
}
