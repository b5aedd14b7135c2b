#include "engine/solver/TableSolver.h"

#include "engine/Data.h"
#include "engine/DeckBuilder.h"
#include "engine/solver/ReplayTable.h"
#include "engine/solver/Solver.h"
#include "solver/SolverFixtures.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>

using namespace SolitaireEngine::Solving;
using namespace SolverFixtures;

namespace {

// A shuffled deal as the engine deals it, in the search's records.
SolverInput ShuffledDeal(int suits, uint32_t seed) {
    auto deck = SolitaireEngine::BuildDeck(suits);
    SolitaireEngine::Utility::Random random(seed);
    SolitaireEngine::Shuffle(deck, random);
    return SolitaireEngine::Solver::ToInput(SolitaireEngine::Data(deck));
}

int CountDeals(const std::vector<SolverStep>& steps) {
    return static_cast<int>(std::count_if(steps.begin(), steps.end(),
                                          [](const SolverStep& s) { return s.kind == StepKind::DealRow; }));
}

} // namespace

TEST(TableSolver, OneMoveFromAWinIsThatMove) {
    const SolverInput input = OneMoveFromWin();
    const SolverOutput out = SolveTable(input, NodeBudget(1000));
    ASSERT_EQ(out.outcome, SolverOutcome::Solved);
    ASSERT_EQ(out.steps.size(), 1u);
    EXPECT_EQ(out.steps[0], (SolverStep{StepKind::Move, input.columns[1][0].id, input.columns[0].back().id}));
    EXPECT_EQ(CheckSolution(input, out.steps), "");
}

TEST(TableSolver, DealsTheStockRowWhenTheTableNeedsIt) {
    const SolverInput input = NeedsStockRow();
    const SolverOutput out = SolveTable(input, NodeBudget(200'000));
    ASSERT_EQ(out.outcome, SolverOutcome::Solved);
    EXPECT_EQ(CountDeals(out.steps), 1);
    EXPECT_EQ(CheckSolution(input, out.steps), "");
}

TEST(TableSolver, ATableThatCannotBeWonIsUnsolvedNotGivenUp) {
    const SolverOutput out = SolveTable(MissingTwo(), NodeBudget(5'000'000));
    EXPECT_EQ(out.outcome, SolverOutcome::Unsolved);
    EXPECT_TRUE(out.steps.empty());
    EXPECT_GT(out.stats.nodes, 0);
}

TEST(TableSolver, AnAlreadyWonTableNeedsNoSteps) {
    const SolverOutput out = SolveTable(TableBuilder().Removed(8).Build(), NodeBudget(10));
    EXPECT_EQ(out.outcome, SolverOutcome::Solved);
    EXPECT_TRUE(out.steps.empty());
}

TEST(TableSolver, BudgetsStopTheSearch) {
    const SolverInput deal = ShuffledDeal(4, 7);

    const SolverOutput byNodes = SolveTable(deal, NodeBudget(50));
    EXPECT_EQ(byNodes.outcome, SolverOutcome::GaveUp);
    EXPECT_LE(byNodes.stats.nodes, 50);

    SolverSettings noTime = NodeBudget(1'000'000'000);
    noTime.budgetMs = 0;
    EXPECT_EQ(SolveTable(deal, noTime).outcome, SolverOutcome::GaveUp);

    SolverSettings tinyMemory = NodeBudget(1'000'000'000);
    tinyMemory.memoryMb = 0;
    EXPECT_EQ(SolveTable(deal, tinyMemory).outcome, SolverOutcome::GaveUp);

    std::atomic<bool> cancel{true};
    const SolverOutput cancelled = SolveTable(deal, NodeBudget(1'000'000'000), &cancel);
    EXPECT_EQ(cancelled.outcome, SolverOutcome::GaveUp);
    EXPECT_TRUE(cancelled.steps.empty());
}

// The tables grow by doubling; the bound must hold when they do, not only between growths.
TEST(TableSolver, TheMemoryBoundHoldsWhileTheTablesGrow) {
    const SolverInput deal = ShuffledDeal(4, 7);
    for (int64_t mb : {1, 3, 6}) {
        SolverSettings bounded = NodeBudget(1'000'000'000);
        bounded.memoryMb = mb;
        const SolverOutput out = SolveTable(deal, bounded);
        EXPECT_LE(out.stats.peakTableBytes, mb << 20) << mb << " MB";
        EXPECT_GT(out.stats.peakTableBytes, (mb << 20) / 4) << mb << " MB: the search stopped far too soon";
        if (out.outcome == SolverOutcome::Solved) {
            EXPECT_EQ(CheckSolution(deal, out.steps), "") << mb << " MB";
        } else {
            EXPECT_EQ(out.outcome, SolverOutcome::GaveUp) << mb << " MB";
        }
    }
}

TEST(TableSolver, RejectsTablesThatCannotOccur) {
    struct Case {
        const char* what;
        SolverInput input;
    };
    SolverInput badRank = OneMoveFromWin();
    badRank.columns[1][0].rank = 14;
    SolverInput badSuit = OneMoveFromWin();
    badSuit.columns[1][0].suit = 4;
    SolverInput duplicateId = OneMoveFromWin();
    duplicateId.columns[1][0].id = duplicateId.columns[0][0].id;
    SolverInput hiddenOverOpen = OneMoveFromWin();
    hiddenOverOpen.columns[0][5].faceUp = false;
    SolverInput shortRow = NeedsStockRow();
    shortRow.stockRows[0].pop_back();
    SolverInput tooManyRuns = OneMoveFromWin();
    tooManyRuns.removedRuns = 9;
    const Case cases[] = {{"rank", badRank},       {"suit", badSuit},
                          {"id", duplicateId},     {"face-down", hiddenOverOpen},
                          {"stock row", shortRow}, {"runs", tooManyRuns}};
    for (const auto& c : cases) {
        const SolverOutput out = SolveTable(c.input, NodeBudget(1000));
        EXPECT_EQ(out.outcome, SolverOutcome::Invalid) << c.what;
        EXPECT_FALSE(out.error.empty()) << c.what;
    }
}

// The property that matters: whatever the search returns is a legal line that wins.
TEST(TableSolver, SolutionsOfShuffledDealsReplayToAWin) {
    for (int suits : {1, 2, 4}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            const SolverInput deal = ShuffledDeal(suits, seed);
            const SolverOutput out = SolveTable(deal, NodeBudget(3'000'000));
            ASSERT_EQ(out.outcome, SolverOutcome::Solved) << suits << " suits, seed " << seed;
            EXPECT_EQ(CountDeals(out.steps), 5);
            EXPECT_EQ(CheckSolution(deal, out.steps), "") << suits << " suits, seed " << seed;
        }
    }
}

// Seed 26 is lost by the first two passes and won by a line that breaks near-ties by its own seed: that
// line must come out the same every time, or the game's help and the bench would differ from run to run.
TEST(TableSolver, ALineOfItsOwnSeedWinsTheSameWayEveryTime) {
    const SolverInput deal = ShuffledDeal(4, 26);
    const SolverOutput first = SolveTable(deal, NodeBudget(3'000'000));
    ASSERT_EQ(first.outcome, SolverOutcome::Solved);
    EXPECT_EQ(CheckSolution(deal, first.steps), "");
    const SolverOutput again = SolveTable(deal, NodeBudget(3'000'000));
    EXPECT_EQ(again.steps, first.steps);
    EXPECT_EQ(again.stats.nodes, first.stats.nodes);

    SolverSettings asTheListsWereMade = NodeBudget(3'000'000);
    asTheListsWereMade.schedule = SearchSchedule::DealLists;
    const SolverOutput old = SolveTable(deal, asTheListsWereMade);
    EXPECT_NE(old.stats.nodes, first.stats.nodes);
}

// Under the narrow moves a stage of seed 88 runs out of positions without a way on. Searched again with
// the skips off, it turns the cards the line needs, and the first pass wins; without that second search
// the win waits for the fifth pass.
TEST(TableSolver, AStageTheNarrowMovesRunOutOfIsSearchedAgainWithWiderMoves) {
    const SolverInput deal = ShuffledDeal(4, 88);
    const SolverOutput out = SolveTable(deal, NodeBudget(3'000'000));
    ASSERT_EQ(out.outcome, SolverOutcome::Solved);
    EXPECT_EQ(out.stats.passes, 1);
    EXPECT_EQ(CheckSolution(deal, out.steps), "");
}

TEST(TableSolver, FaceDownTopCardsAreTurnedBeforeSearching) {
    // Auto-completion starts from what the engine holds; a top card may still be flagged face down.
    SolverInput input = OneMoveFromWin();
    input.columns[1][0].faceUp = false;
    EXPECT_EQ(SolveTable(input, NodeBudget(1000)).outcome, SolverOutcome::Solved);
}

// Told apart, three empty columns explode the search: every way of filling them, in every order, is a
// table of its own, and only the exhaustive pass may split runs into them.
TEST(TableSolver, AnEasyOneSuitTableWithThreeEmptyColumnsIsWonWithinTheGamesBounds) {
    const SolverInput input = ThreeEmptyColumnsOneSuit();
    const SolverOutput out = SolveTable(input, SolitaireEngine::Solver::GameSettings());
    ASSERT_EQ(out.outcome, SolverOutcome::Solved) << out.error;
    EXPECT_EQ(CheckSolution(input, out.steps), "");
    EXPECT_EQ(CountDeals(out.steps), 3);
    EXPECT_LT(out.stats.nodes, 100'000) << "a table this easy is no work";
}

// Eight cards cannot fill ten columns, so the row that holds the Six can never be dealt. Told apart, the
// empty columns hide that behind every order the pieces of the runs can take; as one place, the
// exhaustive pass sees every way on at once and says the table cannot be won.
TEST(TableSolver, ATableWhoseEmptyColumnsCanNeverAllBeFilledIsProvedLost) {
    const SolverInput input = TableBuilder()
                                  .Removed(5)
                                  .Run(0, 13, 9, SPADES)
                                  .Run(1, 8, 7, SPADES)
                                  .Column(2, {{5, SPADES}})
                                  .StockRow({{6, SPADES},
                                             {13, HEARTS},
                                             {12, HEARTS},
                                             {11, HEARTS},
                                             {10, HEARTS},
                                             {9, HEARTS},
                                             {8, HEARTS},
                                             {7, HEARTS},
                                             {6, HEARTS},
                                             {5, HEARTS}})
                                  .Build();
    const SolverOutput out = SolveTable(input, NodeBudget(1'000'000));
    EXPECT_EQ(out.outcome, SolverOutcome::Unsolved);
    EXPECT_LT(out.stats.nodes, 100'000);
}
