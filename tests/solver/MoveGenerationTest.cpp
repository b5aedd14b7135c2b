// Which moves the search tries: the narrow passes skip moves that rarely help, the exhaustive one none,
// and the passes the winning-deal lists were made with skip only the older kinds.
#include "engine/solver/Position.h"
#include "engine/solver/StageSearch.h"
#include "solver/SolverFixtures.h"

#include <gtest/gtest.h>
#include <vector>

using namespace SolitaireEngine::Solving;
using SolverFixtures::HEARTS;
using SolverFixtures::SPADES;
using SolverFixtures::TableBuilder;

namespace {

constexpr int DIAMONDS = 2;

constexpr MoveRules NARROW{};
constexpr MoveRules AS_THE_LISTS_WERE_MADE{false, false, false};
constexpr MoveRules EXHAUSTIVE{true, false, false, true};
constexpr MoveRules EXHAUSTIVE_AS_THE_LISTS_WERE_MADE{true, false, false, false};
// What a stage none of whose tables can be dealt from is searched again with.
constexpr MoveRules FILLING{false, true, true, true, true};

bool Has(const Position& p, const MoveRules& rules, int from, int to, int count) {
    std::vector<Step> moves(MAX_MOVES);
    const int n = Generate(p, nullptr, rules, moves.data());
    for (int i = 0; i < n; ++i) {
        if (moves[i].from == from && moves[i].to == to && moves[i].count == count) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(MoveGeneration, AWholeRunIsNotShuffledBetweenOffSuitCardsOfTheSameRankOutsideTheExhaustivePass) {
    const SolverInput input = TableBuilder()
                                  .Column(0, {{9, HEARTS}, {8, SPADES}, {7, SPADES}})
                                  .Column(1, {{9, DIAMONDS}})
                                  .Column(2, {{9, SPADES}})
                                  // The same run over a face-down card: moving it turns that card.
                                  .Column(3, {{4, HEARTS}, {8, SPADES}, {7, SPADES}}, 1)
                                  // The same run over a card that does not take it.
                                  .Column(4, {{3, HEARTS}, {8, SPADES}, {7, SPADES}})
                                  .Build();
    Stock stock;
    const Position p = MakePosition(input, stock);
    struct Case {
        int from, to;
        bool narrow, asTheListsWereMade, exhaustive;
    };
    const Case cases[] = {
        {0, 1, false, true, true}, // from the 9 of hearts to the 9 of diamonds: nothing gained
        {0, 2, true, true, true},  // onto its own suit
        {3, 1, true, true, true},  // uncovers a face-down card
        {4, 1, true, true, true},  // leaves a card it did not belong on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Has(p, NARROW, c.from, c.to, 2), c.narrow) << c.from << " to " << c.to;
        EXPECT_EQ(Has(p, AS_THE_LISTS_WERE_MADE, c.from, c.to, 2), c.asTheListsWereMade)
            << c.from << " to " << c.to;
        EXPECT_EQ(Has(p, EXHAUSTIVE, c.from, c.to, 2), c.exhaustive) << c.from << " to " << c.to;
    }
}

TEST(MoveGeneration, PartOfARunIsNotMovedFromACardOntoItsTwinOutsideTheExhaustivePass) {
    const SolverInput input = TableBuilder()
                                  .Column(0, {{9, HEARTS}, {8, SPADES}, {7, SPADES}, {6, SPADES}})
                                  .Column(1, {{8, SPADES}})
                                  .Column(2, {{7, SPADES}})
                                  .Build();
    Stock stock;
    const Position p = MakePosition(input, stock);
    struct Case {
        int from, to, count;
        bool narrow, asTheListsWereMade, exhaustive;
    };
    const Case cases[] = {
        {0, 1, 2, false, true, true}, // the 7 and 6 of spades from one 8 of spades to the other
        {0, 2, 1, false, true, true}, // the 6 of spades from one 7 of spades to the other
        {2, 1, 1, true, true, true},  // a lone 7 onto an 8 of its suit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Has(p, NARROW, c.from, c.to, c.count), c.narrow) << c.from << " to " << c.to;
        EXPECT_EQ(Has(p, AS_THE_LISTS_WERE_MADE, c.from, c.to, c.count), c.asTheListsWereMade)
            << c.from << " to " << c.to;
        EXPECT_EQ(Has(p, EXHAUSTIVE, c.from, c.to, c.count), c.exhaustive) << c.from << " to " << c.to;
    }
}

TEST(MoveGeneration, EmptyColumnsAreOnePlace) {
    // Columns 3 to 9 are empty.
    const SolverInput input = TableBuilder()
                                  .Column(0, {{9, HEARTS}, {8, SPADES}, {7, SPADES}})
                                  .Run(1, 6, 4, SPADES)
                                  .Column(2, {{2, HEARTS}, {10, HEARTS}}, 1)
                                  .Build();
    Stock stock;
    const Position p = MakePosition(input, stock);
    struct Case {
        const char* what;
        int from, to, count;
        bool narrow, filling, exhaustive, exhaustiveAsTheListsWereMade;
    };
    const Case cases[] = {
        {"a whole run into the first empty column", 0, 3, 2, true, true, true, true},
        {"the same into another empty column", 0, 4, 2, false, false, false, true},
        {"part of a run into the first empty column", 1, 3, 1, false, true, true, true},
        {"the same into another empty column", 1, 4, 1, false, false, false, true},
        {"a whole column from one empty place to another", 1, 3, 3, false, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Has(p, NARROW, c.from, c.to, c.count), c.narrow) << c.what;
        EXPECT_EQ(Has(p, FILLING, c.from, c.to, c.count), c.filling) << c.what;
        EXPECT_EQ(Has(p, EXHAUSTIVE, c.from, c.to, c.count), c.exhaustive) << c.what;
        EXPECT_EQ(Has(p, EXHAUSTIVE_AS_THE_LISTS_WERE_MADE, c.from, c.to, c.count),
                  c.exhaustiveAsTheListsWereMade)
            << c.what;
    }

    // With one empty column left the order of the free columns counts again: a whole one moves into it.
    TableBuilder full;
    for (int c = 0; c < 9; ++c) {
        full.Column(c, {{13 - c, SPADES}});
    }
    const SolverInput oneEmpty = full.Build();
    const Position q = MakePosition(oneEmpty, stock);
    EXPECT_TRUE(Has(q, EXHAUSTIVE, 0, 9, 1));
}

// Tables that differ only in the order of their free columns (empty, or one face-up run) are one table
// to the search while two columns are empty; with one, a stock row would land on them differently.
TEST(PositionHash, FreeColumnsInAnotherOrderAreTheSameTableWhileTwoColumnsAreEmpty) {
    const auto table = [](bool swapped, bool oneEmpty) {
        TableBuilder builder;
        builder.Run(swapped ? 1 : 0, 13, 10, SPADES)
            .Column(swapped ? 0 : 1, {{7, HEARTS}})
            .Column(2, {{3, HEARTS}, {9, SPADES}}, 1) // not free: it holds a face-down card
            .Column(3, {{5, HEARTS}, {8, SPADES}})    // not free: not one run
            .StockRow({{1, SPADES},
                       {2, SPADES},
                       {3, SPADES},
                       {4, SPADES},
                       {5, SPADES},
                       {6, SPADES},
                       {7, SPADES},
                       {8, SPADES},
                       {9, SPADES},
                       {10, SPADES}});
        for (int c = 4; c < (oneEmpty ? 9 : 8); ++c) {
            builder.Column(c, {{1, HEARTS}});
        }
        return builder.Build();
    };
    const auto hash = [](const SolverInput& input, bool interchangeable) {
        Stock stock;
        return MakePosition(input, stock).Hash(stock, interchangeable);
    };
    EXPECT_EQ(hash(table(false, false), true), hash(table(true, false), true));
    EXPECT_NE(hash(table(false, false), false), hash(table(true, false), false)) << "told apart as before";
    EXPECT_NE(hash(table(false, true), true), hash(table(true, true), true)) << "one empty column";

    // A column that is not free keeps its place.
    SolverInput moved = table(false, false);
    std::swap(moved.columns[2], moved.columns[8]);
    EXPECT_NE(hash(table(false, false), true), hash(moved, true));
}
