/*
 * Looks up pivots and cards by id and checks where the engine says they lie. Pivots are negative
 * ids that stand for the piles themselves: -101 and down for foundations, -109 to -118 for
 * columns, -200 to -204 for stock rows. A bottom card has its pile's pivot as parent, a higher one
 * the card beneath it. The same lookup result is then checked through the payment flags and the
 * destination queries, including ids that match nothing.
 */
#include "TableFixture.h"
#include "engine/Solitaire.h"

#include <gtest/gtest.h>

using namespace SolitaireEngine;
using namespace TableFixture;

TEST(Lookup, PivotsOfEveryPileAreFoundAsBases) {
    const Solitaire game(FourSuitDeck());
    const Data& data = game.GetData();
    const auto column = data.IdAnalizator(-109);
    EXPECT_TRUE(column.isFind && column.isBase && column.isInCommunityBase);
    EXPECT_EQ(column.conteinerIndex, 0);
    const auto foundation = data.IdAnalizator(-103);
    EXPECT_TRUE(foundation.isFind && foundation.isBase && foundation.isInThronBase);
    // Indexes count down from the first pivot: -101 is 0, so -103 is 2.
    EXPECT_EQ(foundation.conteinerIndex, 2);
    const auto stock = data.IdAnalizator(-200);
    EXPECT_TRUE(stock.isFind && stock.isBase && stock.isInDeck);
    EXPECT_EQ(stock.conteinerIndex, 4) << "-200 is dealt last";
    EXPECT_TRUE(data.IdAnalizator(-100).isBase);
}

TEST(Lookup, CardsAreFoundWhereverTheyLie) {
    const auto deck = FourSuitDeck();
    const Solitaire game(deck);
    const Data& data = game.GetData();

    const auto bottom = data.IdAnalizator(IdAt(deck, StartIndex(3, 0)));
    EXPECT_TRUE(bottom.isCard && bottom.isInCommunity && bottom.isFirst);
    EXPECT_EQ(bottom.parentId, -112);
    EXPECT_EQ(game.GetParentID(IdAt(deck, StartIndex(2, 0))), -111);

    const auto top = data.IdAnalizator(IdAt(deck, TopIndex(4)));
    EXPECT_TRUE(top.isLast && top.card.isOpened);
    EXPECT_EQ(top.parentId, IdAt(deck, UnderTopIndex(4)));
    EXPECT_EQ(top.conteinerIndex, 4);
    // Column 4 is dealt five cards, so its top has element index 4.
    EXPECT_EQ(top.elementIndex, 4);

    const auto inStock = data.IdAnalizator(IdAt(deck, 103));
    EXPECT_TRUE(inStock.isCard && inStock.isInDeck && inStock.isLast);
    EXPECT_FALSE(inStock.isInCommunity);
    EXPECT_EQ(inStock.parentId, IdAt(deck, 102));
}

TEST(Lookup, UnknownIdsYieldTheFreshResultAndChangeNothing) {
    Solitaire game(FourSuitDeck());
    const Data before = game.GetData();
    // Most of these sit just outside a valid range: 105 follows the last card id 104, -119 the
    // last column pivot, -205 the last stock pivot, and -99 comes just before -100.
    for (int id : {-1, 0, 105, -119, -99, -205}) {
        const auto found = game.GetData().IdAnalizator(id);
        EXPECT_FALSE(found.isFind) << id;
        EXPECT_EQ(found.parentId, -1);
        EXPECT_EQ(found.card.rank, -1);
        EXPECT_EQ(game.GetParentID(id), -1);
        game.TurnCard(id);
        game.SetThronCardMove(id, true);
        EXPECT_FALSE(game.GetThronCardMove(id));
        EXPECT_FALSE(game.GetLogic().Move(id, -109));
    }
    // The setters and the move above must ignore an unknown id, so the table still equals the copy
    // taken before the loop.
    EXPECT_EQ(game.GetData(), before);
}

TEST(Lookup, PaymentFlagsAreKeptOnTheCardThroughMoves) {
    const auto deck = FourSuitDeck();
    Solitaire game(deck);
    const int id = IdAt(deck, TopIndex(0));
    game.SetThronCardMove(id, true);
    game.SetCommunityCardMove(id, true);
    game.Move(id, -110);
    EXPECT_TRUE(game.GetThronCardMove(id));
    EXPECT_TRUE(game.GetCommunityCardMove(id));
    game.SetCommunityCardMove(id, false);
    EXPECT_FALSE(game.GetCommunityCardMove(id));
}

TEST(Lookup, DestinationKindsFollowThePile) {
    const auto deck = FourSuitDeck();
    const Solitaire game(deck);
    EXPECT_TRUE(game.IsIdInCommunityOrCommunityBase(-118));
    EXPECT_TRUE(game.IsIdInCommunityOrCommunityBase(IdAt(deck, TopIndex(9))));
    EXPECT_FALSE(game.IsIdInCommunityOrCommunityBase(IdAt(deck, 103)));
    EXPECT_TRUE(game.IsIdInThronOrThronBase(-101));
    EXPECT_FALSE(game.IsIdInThronOrThronBase(IdAt(deck, TopIndex(6))));
    // -100 is found as a base, yet it is not one of the foundations.
    EXPECT_FALSE(game.IsIdInThronOrThronBase(-100));
}
