/*
 * Checks the path from a built deck through the shuffle to the dealt table, then dealing stock
 * rows and undoing them. Card positions are worked out from indices into the deck handed to
 * Solitaire, so the tests pin which deck entry lands where. The undo tests copy the table data
 * first and compare it whole afterwards, which covers card order and face-down state together.
 */
#include "TableFixture.h"
#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace SolitaireEngine;
using Model::Card;
using namespace TableFixture;

TEST(Deck, BuildsEightBlocksWithTheSuitsOfEachMode) {
    struct Case {
        int suits;
        std::vector<int> blockSuits;
    };
    for (const Case& c : {Case{1, {3, 3, 3, 3, 3, 3, 3, 3}}, Case{2, {0, 0, 0, 0, 3, 3, 3, 3}},
                          Case{4, {0, 1, 2, 3, 0, 1, 2, 3}}}) {
        const auto deck = BuildDeck(c.suits);
        ASSERT_EQ(deck.size(), 104u);
        for (int i = 0; i < 104; ++i) {
            const Card& card = deck[static_cast<size_t>(i)];
            EXPECT_EQ(card.id, i + 1);
            // Index 30, for example, is id 31 and rank 5 in block 2, which has suit 2 in the
            // four-suit deck.
            EXPECT_EQ(card.rank, i % 13 + 1);
            EXPECT_EQ(card.suit, c.blockSuits[static_cast<size_t>(i / 13)])
                << c.suits << " suits, card " << i;
            EXPECT_FALSE(card.isOpened);
        }
    }
    EXPECT_THROW(BuildDeck(3), std::invalid_argument);
}

TEST(Deck, ShuffleIsASeededPermutationThatCanLeaveTheLastCardInPlace) {
    auto first = BuildDeck(4);
    auto second = BuildDeck(4);
    Utility::Random a(42), b(42);
    Shuffle(first, a);
    Shuffle(second, b);
    EXPECT_EQ(first, second);
    std::set<int> ids;
    for (const Card& card : first) {
        ids.insert(card.id);
    }
    // A set drops duplicates, so 104 ids mean that no card was lost or doubled.
    EXPECT_EQ(ids.size(), 104u);

    // A draw that skips i itself could never leave the last element where it was.
    Utility::Random random(7);
    std::map<std::vector<int>, int> orders;
    for (int round = 0; round < 6000; ++round) {
        std::vector<Card> three = {Card(1, 1, 0), Card(2, 2, 0), Card(3, 3, 0)};
        Shuffle(three, random);
        orders[{three[0].id, three[1].id, three[2].id}]++;
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        // Three cards have 6 orders, so 6000 rounds should give about 1000 each. The standard
        // deviation is about 29, which leaves 150 as a wide margin, and the fixed seed makes every
        // run the same.
        EXPECT_NEAR(count, 1000, 150);
    }
}

TEST(Deal, ColumnsAreDealtRowByRowAsTheTableShowsThem) {
    auto deck = BuildDeck(4);
    Utility::Random random(3);
    Shuffle(deck, random);
    const Solitaire game(deck);
    const auto& columns = game.GetData().Holder();
    for (int i = 0; i < 10; ++i) {
        const auto& cards = columns[static_cast<size_t>(i)].element;
        ASSERT_EQ(static_cast<int>(cards.size()), ColumnLength(i));
        EXPECT_EQ(columns[static_cast<size_t>(i)].id, -109 - i);
        for (int p = 0; p < ColumnLength(i); ++p) {
            EXPECT_EQ(cards[static_cast<size_t>(p)].id, IdAt(deck, StartIndex(i, p)));
            EXPECT_EQ(cards[static_cast<size_t>(p)].isOpened, p == ColumnLength(i) - 1);
        }
    }
    EXPECT_EQ(game.GetStartingCardsId().size(), 104u);
    EXPECT_EQ(game.GetStartingCardsId().front(), deck.front().id);
}

TEST(Deal, StockRowsFollowTheDealOrderAndGiveColumnsFromTheLeft) {
    auto deck = BuildDeck(2);
    Solitaire game(deck);
    EXPECT_EQ(game.DeckTotalCardsCount(), 50);
    for (int row = 0; row < 5; ++row) {
        // Dealt rows keep their place in the stock: row 4 is still found at index 4 after four
        // rows have gone out.
        EXPECT_EQ(game.GetData().Stock()[static_cast<size_t>(row)].id, -204 + row);
        ASSERT_TRUE(game.CanDealRow());
        EXPECT_EQ(game.ShiftDeck(), -204 + row);
        for (int i = 0; i < 10; ++i) {
            const auto& top = game.GetData().Holder()[static_cast<size_t>(i)].Top();
            // Rows are taken from the end of the deck: row 0 uses indices 103 down to 94 and row 4
            // uses 63 down to 54. The 54 cards before those are the opening columns.
            EXPECT_EQ(top.id, IdAt(deck, 103 - 10 * row - i));
            EXPECT_TRUE(top.isOpened);
        }
    }
    EXPECT_TRUE(game.IsDeckEmpty());
    EXPECT_FALSE(game.CanDealRow());
    // An empty stock answers -1, which cannot be confused with the row ids -204 to -200.
    EXPECT_EQ(game.ShiftDeck(), -1);
}

TEST(Deal, UndoingARowPutsItsCardsBackInOrderFaceDown) {
    Solitaire game(BuildDeck(4));
    const Data before = game.GetData();
    game.ShiftDeck();
    game.ShiftDeck();
    EXPECT_TRUE(game.UndoShiftDeck());
    EXPECT_TRUE(game.UndoShiftDeck());
    EXPECT_EQ(game.GetData(), before);
    EXPECT_FALSE(game.UndoShiftDeck()) << "nothing was dealt";
}

TEST(Deal, UndoOfARowIsRefusedOnceItsCardsAreNoLongerOnTop) {
    Solitaire game(BuildDeck(4));
    game.ShiftDeck();
    const int top = game.GetData().Holder()[0].Top().id;
    // Column 0's new card now covers the one the row gave to column 1, so the row can no longer be
    // lifted off as a whole. The refused undo must leave the table untouched.
    game.GetLogic().Move(top, game.GetData().Holder()[1].Top().id);
    const Data before = game.GetData();
    EXPECT_FALSE(game.UndoShiftDeck());
    EXPECT_EQ(game.GetData(), before);
}

TEST(Deal, ADeckOfAnotherSizeIsAContractError) {
    auto deck = BuildDeck(1);
    deck.pop_back();
    EXPECT_THROW(Solitaire{deck}, ContractError);
}
