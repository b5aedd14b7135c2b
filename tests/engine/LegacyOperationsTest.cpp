/*
 * Exercises the older entry points on the engine: handing over stock cards as a list, trading two
 * cards, the debug listing, the id counter, and a card's text and flags. Table positions come from
 * the TableFixture index helpers, and the tests compare the resulting Data, either with a second
 * game driven another way or pile by pile.
 */
#include "TableFixture.h"
#include "engine/Solitaire.h"

#include <gtest/gtest.h>

using namespace SolitaireEngine;
using namespace TableFixture;

TEST(LegacyOperations, AddCardDealsStockCardsOnceAndIgnoresCardsAlreadyDealt) {
    const auto deck = FourSuitDeck();
    Solitaire viaAddCard(deck);
    Solitaire viaRow(deck);
    std::vector<Card> row;
    for (int i = 0; i < 10; ++i) {
        // The first stock row is the tail of the starting list taken backwards, index 103 down to
        // 94. In another order the cards would land on other columns than ShiftDeck gives them.
        row.push_back(deck[static_cast<size_t>(103 - i)]);
    }
    viaAddCard.AddCard(row);
    viaRow.ShiftDeck();
    EXPECT_EQ(viaAddCard.GetData(), viaRow.GetData());
    viaAddCard.AddCard(row);
    EXPECT_EQ(viaAddCard.GetData(), viaRow.GetData()) << "a second hand-over adds nothing";
}

TEST(LegacyOperations, ChangeTwoCardsTradesIdentitiesButKeepsEachPlacesFace) {
    const auto deck = FourSuitDeck();
    Solitaire game(deck);
    const int top = IdAt(deck, TopIndex(0));
    const int under = IdAt(deck, UnderTopIndex(0));
    Data data = game.GetData();
    ASSERT_TRUE(data.ChangeTwoCards(top, under));
    const auto& column = data.Holder()[0].element;
    EXPECT_EQ(column.back().id, under);
    EXPECT_TRUE(column.back().isOpened);
    EXPECT_EQ(column[column.size() - 2].id, top);
    EXPECT_FALSE(column[column.size() - 2].isOpened);
    // -109 is the pivot of column 0, not a card, so there is nothing to trade with.
    EXPECT_FALSE(data.ChangeTwoCards(top, -109));
}

TEST(LegacyOperations, TheDebugSnapshotListsEveryCardByZone) {
    Solitaire game(FourSuitDeck());
    game.ShiftDeck();
    const auto cards = game.GetAllCards();
    ASSERT_EQ(cards.size(), 104u);
    int tableau = 0;
    int stock = 0;
    for (const auto& card : cards) {
        tableau += card.zone == DebugCard::Zone::Tableu;
        stock += card.zone == DebugCard::Zone::Deck;
    }
    // The deal lays 4 * 6 + 6 * 5 = 54 cards in columns and leaves 50 in stock; one row carries
    // ten across.
    EXPECT_EQ(tableau, 64);
    EXPECT_EQ(stock, 40);
    EXPECT_EQ(cards.front().rank, "Ace");
    EXPECT_EQ(cards.front().suit, "Diamonds");
    EXPECT_EQ(cards.front().cardIndexInStack, 0);
}

TEST(LegacyOperations, UniqueIdsCountFromOne) {
    Utility::Utils utils;
    EXPECT_EQ(utils.GenerateUniqueID(), 1);
    EXPECT_EQ(utils.GenerateUniqueID(), 2);
}

TEST(LegacyOperations, CardTextsAndDerivedFlags) {
    const Card card(7, 1, 1, true);
    EXPECT_EQ(card.ToString(),
              "[Card: Id=7, Rank=1, Suit=1, IsOpened=True, IsRed=True, IsAce=True, IsKing=False]");
    EXPECT_FALSE(Card(8, 13, 2).IsRed());
    Card paid(1, 2, 3, false, true, true);
    paid.SetCard(9, 10, 0, true);
    EXPECT_TRUE(paid.IsPayedForCommunity() && paid.IsPayedForThron()) << "SetCard keeps the payment flags";
    EXPECT_EQ(paid.Copy(), paid);
}
