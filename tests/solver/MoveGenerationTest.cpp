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
constexpr MoveRules EXHAUSTIVE{true, false, false};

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
