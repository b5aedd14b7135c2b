/*
 * Checks the replay that other solver tests use to judge solutions, on small hand-made tables.
 * Steps name cards by the ids TableBuilder hands out, counting from 1 in the order the cards are
 * added, so reordering the builder calls changes what the steps mean.
 */
#include "engine/solver/ReplayTable.h"

#include "solver/SolverFixtures.h"

#include <gtest/gtest.h>

using namespace SolitaireEngine::Solving;
using namespace SolverFixtures;

// The replay is the judge of every solution, so it must refuse what the game refuses.
TEST(ReplayTable, RefusesStepsTheRulesForbid) {
    // Column 0: face-down 9 under 5♥ 4♠; column 1: 6♠; column 2: 5♠; column 3 empty.
    const SolverInput table =
        TableBuilder()
            .Column(0, {{9, SPADES}, {5, HEARTS}, {4, SPADES}}, 1)
            .Column(1, {{6, SPADES}})
            .Column(2, {{5, SPADES}})
            .StockRow({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}})
            .Build();
    // Column 0 takes ids 1 to 3, so the 4♠ is heart5 + 1; columns 1 and 2 then get 4 and 5.
    const int faceDown9 = 1, heart5 = 2, spade6 = 4, spade5 = 5;
    struct Case {
        const char* what;
        SolverStep step;
    };
    // Each step breaks the rule it is labelled with. The 5♥, for instance, would fit the 6♠ by
    // rank but carries a 4♠ of another suit.
    const Case refused[] = {
        {"face-down card", {StepKind::Move, faceDown9, ColumnPivot(3)}},
        {"not an in-suit run", {StepKind::Move, heart5, spade6}},
        {"wrong rank", {StepKind::Move, spade5, heart5 + 1}},
        {"covered target", {StepKind::Move, spade5, faceDown9}},
        {"pivot of a full column", {StepKind::Move, spade5, ColumnPivot(1)}},
        {"unknown card", {StepKind::Move, 999, ColumnPivot(3)}},
        {"deal with an empty column", {StepKind::DealRow, -1, -1}},
    };
    for (const auto& c : refused) {
        // A new replay for each case, so one step cannot influence the next.
        ReplayTable replay(table);
        std::string why;
        EXPECT_FALSE(replay.Apply(c.step, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(replay.Table().columns[0].size(), 3u) << c.what;
    }

    ReplayTable replay(table);
    std::string why;
    // This empties column 2, which is what makes its pivot a legal target for the 4♠ in the next
    // step.
    ASSERT_TRUE(replay.Apply({StepKind::Move, spade5, spade6}, why)) << why;
    ASSERT_TRUE(replay.Apply({StepKind::Move, heart5 + 1, ColumnPivot(2)}, why)) << why;
    EXPECT_EQ(replay.Table().columns[2].back().id, heart5 + 1);
}

TEST(ReplayTable, UncoveredCardsTurnAndCompleteRunsLeave) {
    SolverInput table =
        TableBuilder().Removed(7).Column(0, {{8, HEARTS}, {1, SPADES}}, 1).Run(1, 13, 2, SPADES).Build();
    ReplayTable replay(table);
    std::string why;
    // Card 2 is the ace, going onto the two. That completes the eighth run, which leaves column 1
    // and uncovers the 8♥. The game counts as won although that card remains.
    ASSERT_TRUE(replay.Apply({StepKind::Move, 2, table.columns[1].back().id}, why)) << why;
    EXPECT_TRUE(replay.IsWon());
    EXPECT_TRUE(replay.Table().columns[1].empty());
    ASSERT_EQ(replay.Table().columns[0].size(), 1u);
    EXPECT_TRUE(replay.Table().columns[0][0].faceUp);
}

TEST(ReplayTable, ALineThatStopsShortIsNoWin) {
    // With no steps nothing illegal happens, but the ace still lies apart from its run.
    EXPECT_NE(CheckSolution(OneMoveFromWin(), {}), "");
}
