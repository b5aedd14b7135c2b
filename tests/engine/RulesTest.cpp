/*
 * Checks which moves the rules allow, which places and hints they offer, and what playing a step
 * changes. Most tests share one small table on which a single pair of spades can be lifted
 * together and a few tops accept a card, so each expected list can be worked out by hand.
 * CanAttach answers for one pair of ids, FindUserPlace, GetHints and GetLegalSteps collect such
 * pairs, and Play carries a step out only if it is legal. Plain Move skips the rules and serves
 * here to empty columns.
 */
#include "TableFixture.h"
#include "engine/Solitaire.h"

#include <gtest/gtest.h>
#include <set>

using namespace SolitaireEngine;
using Model::ContractCommand;
using Model::State;
using namespace TableFixture;

namespace {
// Column 0: ... 8♠ 7♠ on top (both face up); column 1 top 9♥; column 2 top 8♥ over a face-down card;
// column 3 top 9♣; column 4 top 7♥; others Kings.
struct RulesTable : ::testing::Test {
    // Faces are overwritten, not traded, so the table may hold more copies of a card than a real
    // deck. A test that changes deck must do so before calling Game(), which builds from it.
    std::vector<Card> deck = DeckWithoutMoves();
    RulesTable() {
        SetFace(deck, UnderTopIndex(0), 8, 3);
        SetFace(deck, TopIndex(0), 7, 3);
        SetFace(deck, TopIndex(1), 9, 1);
        SetFace(deck, TopIndex(2), 8, 1);
        SetFace(deck, TopIndex(3), 9, 2);
        SetFace(deck, TopIndex(4), 7, 1);
    }
    int Id(int index) const { return IdAt(deck, index); }
    Solitaire Game() const {
        Solitaire game(deck);
        // The deal turns up only the column tops; the 8 must be opened by hand before it can be
        // lifted together with the 7.
        game.GetLogic().SetOpenCard(Id(UnderTopIndex(0)), true);
        return game;
    }
};
} // namespace

TEST_F(RulesTable, ALiftableRunGoesOntoATopOneRankHigherWhateverTheSuit) {
    const Solitaire game = Game();
    const int eightSpades = Id(UnderTopIndex(0)), sevenSpades = Id(TopIndex(0));
    const int nineHearts = Id(TopIndex(1)), eightHearts = Id(TopIndex(2)), nineClubs = Id(TopIndex(3));
    EXPECT_TRUE(game.IsMovableRun(eightSpades));
    EXPECT_TRUE(game.CanAttach(eightSpades, nineHearts));
    EXPECT_TRUE(game.CanAttach(eightSpades, nineClubs));
    EXPECT_TRUE(game.CanAttach(sevenSpades, eightHearts));
    EXPECT_FALSE(game.CanAttach(sevenSpades, nineHearts)) << "two ranks apart";
    EXPECT_FALSE(game.CanAttach(Id(TopIndex(4)), eightSpades)) << "the 8 is covered";
    EXPECT_FALSE(game.CanAttach(Id(UnderTopIndex(2)), nineHearts)) << "face down";
    EXPECT_FALSE(game.CanAttach(eightSpades, -101)) << "foundations take only completed runs";
    // The message counts columns from one: -110 is the pivot of index 1, whose top is the 9 of
    // hearts.
    EXPECT_FALSE(game.CanAttach(eightSpades, -110)) << "column 2 is not empty";
    EXPECT_FALSE(game.CanAttach(Id(103), nineHearts)) << "stock cards cannot be lifted";
    EXPECT_FALSE(game.CanAttach(-1, nineHearts));
}

TEST_F(RulesTable, AMixedSuitStackCannotBeLiftedFromBelow) {
    // The 8 turns into a heart under the 7 of spades. Ranks still descend, but a lifted run must
    // be of one suit; the 7 alone can still go.
    SetFace(deck, UnderTopIndex(0), 8, 1);
    const Solitaire game = Game();
    EXPECT_FALSE(game.IsMovableRun(Id(UnderTopIndex(0))));
    EXPECT_FALSE(game.CanAttach(Id(UnderTopIndex(0)), Id(TopIndex(1))));
    EXPECT_TRUE(game.IsMovableRun(Id(TopIndex(0))));
}

TEST_F(RulesTable, AnyLiftableCardGoesIntoAnEmptyColumnButNoRowIsDealt) {
    Solitaire game = Game();
    // Empty column 9 by stacking its five cards on column 8.
    game.Move(Id(StartIndex(9, 0)), Id(TopIndex(8)));
    ASSERT_TRUE(game.GetData().Holder()[9].IsEmpty());
    EXPECT_TRUE(game.CanAttach(Id(TopIndex(4)), -118));
    EXPECT_TRUE(game.CanAttach(Id(UnderTopIndex(0)), -118));
    // One empty column blocks the stock: asking, dealing directly and playing the step must all
    // refuse, and the 50 stock cards stay put.
    EXPECT_FALSE(game.CanDealRow());
    EXPECT_EQ(game.ShiftDeck(), -1);
    EXPECT_FALSE(game.Play(ContractCommand(State::ShiftDeckOnece, -204, -204)));
    EXPECT_EQ(game.DeckTotalCardsCount(), 50);
}

TEST_F(RulesTable, PlacesAreTopsOneHigherElseTheLeftmostEmptyColumn) {
    Solitaire game = Game();
    // Both nines qualify, and they come in column order: hearts on column 1, then clubs on column
    // 3.
    EXPECT_EQ(game.FindUserPlace(Id(UnderTopIndex(0))), (std::vector<int>{Id(TopIndex(1)), Id(TopIndex(3))}));
    std::set<int> drawn;
    // GetBetterPlace picks one of the candidates at random; 200 draws make it practically certain
    // that both turn up.
    for (int i = 0; i < 200; ++i) {
        drawn.insert(game.GetBetterPlace(Id(UnderTopIndex(0))));
    }
    EXPECT_EQ(drawn.size(), 2u);
    // The top of column 5 is a King: no rank lies above it, and no column is empty yet.
    EXPECT_FALSE(game.HasBetterPlace(Id(TopIndex(5))));
    EXPECT_EQ(game.GetBetterPlace(Id(TopIndex(5))), -1);

    game.Move(Id(StartIndex(9, 0)), Id(TopIndex(8)));
    game.Move(Id(StartIndex(7, 0)), Id(TopIndex(6)));
    // Columns 7 and 9 are both empty now, but only the left one is offered: -109 - 7 = -116.
    EXPECT_EQ(game.FindUserPlace(Id(TopIndex(5))), (std::vector<int>{-116}));
}

TEST_F(RulesTable, RandomPlacesReplayFromTheInjectedGenerator) {
    // Each call builds its own generator and game, so a sequence depends on the seed alone and the
    // comparisons below give the same answer on every run.
    const auto draws = [this](uint32_t seed) {
        Utility::Random random(seed);
        Solitaire game(deck, {}, random);
        game.GetLogic().SetOpenCard(Id(UnderTopIndex(0)), true);
        std::vector<int> places;
        for (int i = 0; i < 20; ++i) {
            places.push_back(game.GetBetterPlace(Id(UnderTopIndex(0))));
        }
        return places;
    };
    EXPECT_EQ(draws(5), draws(5));
    EXPECT_NE(draws(5), draws(6));
}

TEST_F(RulesTable, HintsSkipCardsAlreadyInSequence) {
    const Solitaire game = Game();
    const auto hints = game.GetHints();
    // Sources go by column, and for each the targets go by column too. The 7 of hearts finds only
    // the 8 of hearts, since the 8 of spades is covered, and the nines have no ten to go to.
    const std::vector<ContractCommand> expected = {
        ContractCommand(State::Move, Id(UnderTopIndex(0)), Id(TopIndex(1))),
        ContractCommand(State::Move, Id(UnderTopIndex(0)), Id(TopIndex(3))),
        ContractCommand(State::Move, Id(TopIndex(2)), Id(TopIndex(1))),
        ContractCommand(State::Move, Id(TopIndex(2)), Id(TopIndex(3))),
        ContractCommand(State::Move, Id(TopIndex(4)), Id(TopIndex(2))),
    };
    EXPECT_EQ(hints, expected) << "the 7 of spades lies on the 8 and gets no hint of its own";
}

TEST(Hints, WithNoMoveTheNextStockRowIsTheOneHint) {
    Solitaire game(DeckWithoutMoves());
    // -204 names the row that is dealt first and fills both id fields of the step.
    EXPECT_EQ(game.GetHints(),
              (std::vector<ContractCommand>{ContractCommand(State::ShiftDeckOnece, -204, -204)}));
    EXPECT_EQ(game.GetLegalSteps(), game.GetHints());
}

TEST_F(RulesTable, TheCardAMoveUncoversIsNamedOnlyWhenFaceDown) {
    const Solitaire game = Game();
    EXPECT_EQ(game.ShouldOpenDownCard(Id(TopIndex(2))), Id(UnderTopIndex(2)));
    EXPECT_EQ(game.ShouldOpenDownCard(Id(TopIndex(0))), -1) << "the 8 under it is face up";
    EXPECT_EQ(game.ShouldOpenDownCard(Id(StartIndex(5, 0))), -1) << "bottom card";
    EXPECT_EQ(game.ShouldOpenDownCard(Id(103)), -1) << "stock card";
}

TEST_F(RulesTable, PlayingAMoveTurnsUpTheUncoveredCard) {
    Solitaire game = Game();
    ASSERT_TRUE(game.Play(ContractCommand(State::Move, Id(TopIndex(2)), Id(TopIndex(3)))));
    EXPECT_TRUE(game.GetData().Holder()[2].Top().isOpened);
    EXPECT_EQ(game.GetData().Holder()[2].Top().id, Id(UnderTopIndex(2)));
    EXPECT_EQ(game.GetData().Holder()[3].Top().id, Id(TopIndex(2)));
    const Data before = game.GetData();
    // From here on every step is refused: a King onto a King, a stock row that is not next, and an
    // action that Play does not accept here. The copy taken before shows that a refusal leaves no
    // trace.
    EXPECT_FALSE(game.Play(ContractCommand(State::Move, Id(TopIndex(5)), Id(TopIndex(6)))));
    EXPECT_FALSE(game.Play(ContractCommand(State::ShiftDeckOnece, -203, -203))) << "names the wrong row";
    EXPECT_FALSE(game.Play(ContractCommand(State::ReverseDeck)));
    EXPECT_EQ(game.GetData(), before);
}

TEST_F(RulesTable, OnlyTheTopRunIsListedAsLegal) {
    const Solitaire game = Game();
    for (const auto& step : game.GetLegalSteps()) {
        if (step.action == State::Move) {
            EXPECT_TRUE(game.CanAttach(step.idFrom, step.idTo));
        }
    }
    // Unlike the hints, this list keeps 7s->8h, although the 7 already lies on its 8: five hinted
    // moves, that one and the stock row make seven.
    EXPECT_EQ(game.GetLegalSteps().size(), 7u) << "7s->8h, 8s->9h, 8s->9c, 8h->9h, 8h->9c, 7h->8h, row";
}

TEST(Approval, AllOpenIsTrueOnlyOnceEveryColumnCardIsFaceUp) {
    Solitaire game(FourSuitDeck());
    EXPECT_FALSE(game.IsCommunityHasAllOpenCard());
    for (const auto& column : game.GetData().Holder()) {
        for (const auto& card : column.element) {
            // The loop walks the live columns while it opens their cards, which works only as long
            // as SetOpenCard leaves the piles' layout alone.
            game.GetLogic().SetOpenCard(card.id, true);
        }
    }
    EXPECT_TRUE(game.IsCommunityHasAllOpenCard());
    EXPECT_FALSE(game.IsDeckOpenedAllCards());
    game.ReverseDeck(true);
    EXPECT_TRUE(game.IsDeckOpenedAllCards());
    // With no closed stock card left, the lookup falls back to -100 and the rest count drops to 0.
    EXPECT_EQ(game.GetLastClosedCardInDeck(), -100);
    EXPECT_EQ(game.DeckRestCardsCount(), 0);
}
