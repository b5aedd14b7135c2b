/*
 * Plays moves, stock rows and completed runs on prepared decks, then checks the score, the table
 * and the calls recorded by the fake view. The two tables below add a known deck to the shared
 * engine, builder and undo stack. A test usually has the builder make a command, passes it to the
 * executor and then undoes it; some execute the command directly. Where a whole Data value is
 * copied beforehand, the comparison after the undo covers every part of the table that its
 * equality looks at, not just the moved card.
 */
#include "BuilderFixture.h"
#include "commands/CommandListUpdater.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace SolitaireEngine;
using Model::ContractCommand;
using Model::State;
using namespace TableFixture;
using ::testing::Contains;
using ::testing::Not;

namespace {
// Column 0: 8♠ (face up) with 7♠ on it; column 1 top 9♥; column 2 top 8♥ over a face-down card;
// column 3 top 9♣; column 4 top 7♥; the other tops are Kings.
std::vector<Card> MovesDeck() {
    // The base deck offers no moves, so the moves available come from the faces set here. The last
    // argument is the suit: 1 is hearts, 2 clubs and 3 spades.
    std::vector<Card> deck = DeckWithoutMoves();
    SetFace(deck, UnderTopIndex(0), 8, 3);
    SetFace(deck, TopIndex(0), 7, 3);
    SetFace(deck, TopIndex(1), 9, 1);
    SetFace(deck, TopIndex(2), 8, 1);
    SetFace(deck, TopIndex(3), 9, 2);
    SetFace(deck, TopIndex(4), 7, 1);
    return deck;
}

// Spades King..4 on the column tops and 3, 2, Ace under the tops of columns 1..3.
std::vector<Card> RunDeck() {
    std::vector<Card> deck = FourSuitDeck();
    for (int column = 0; column < 10; ++column) {
        // Column 0 gets 13, the King, and column 9 gets 13 - 9 = 4.
        SetFace(deck, TopIndex(column), 13 - column, 3);
    }
    for (int column = 1; column <= 3; ++column) {
        // Column 1 gets the 3, column 2 the 2 and column 3 the Ace.
        SetFace(deck, UnderTopIndex(column), 4 - column, 3);
    }
    return deck;
}

// Keeps its own copy of the deck to look up card ids by deck position, since the engine takes over
// the one it is given. The constructor builds the deck a second time instead of passing the
// member, because the base class is constructed before `deck` exists. Both calls must therefore
// give the same deck.
struct MovesTable : BuilderTable {
    std::vector<Card> deck = MovesDeck();
    MovesTable() : BuilderTable(MovesDeck()) { game.GetLogic().SetOpenCard(Id(UnderTopIndex(0)), true); }
    int Id(int index) const { return IdAt(deck, index); }
};

// The same arrangement for the run deck: the base is built before the member, so RunDeck() is
// called twice and must give equal decks.
struct RunTable : BuilderTable {
    std::vector<Card> deck = RunDeck();
    RunTable() : BuilderTable(RunDeck()) {}
    int Id(int index) const { return IdAt(deck, index); }
    // Stacks every card of the run on column 0 with paid player moves.
    void BuildRun() {
        // The order matters: the Queen goes onto the King, then the Jack onto the Queen, down to
        // the 4. Targets are card ids, not columns, so each one is found on column 0, where the
        // step before put it.
        for (int column = 1; column < 10; ++column) {
            MoveCard(Id(TopIndex(column)), Id(TopIndex(column - 1)));
        }
        // The 3, 2 and Ace can move only now, after the loop has taken the cards that covered
        // them. They complete the thirteen cards.
        MoveCard(Id(UnderTopIndex(1)), Id(TopIndex(9)));
        MoveCard(Id(UnderTopIndex(2)), Id(UnderTopIndex(1)));
        MoveCard(Id(UnderTopIndex(3)), Id(UnderTopIndex(2)));
    }
};
} // namespace

TEST(Payments, TheKindOfDestinationDecidesAndEachCardPaysOnce) {
    struct Case {
        bool standard;
        int afterFirstMove;
        int afterMovingItAgain;
        int intoEmptyColumn;
    };
    // Standard scoring pays 5 for a card's first move and nothing for its second. In the other
    // mode moves between columns pay nothing at all.
    for (const Case& c : {Case{true, 5, 5, 10}, Case{false, 0, 0, 0}}) {
        MovesTable table;
        table.settings.isStandardSet = c.standard;
        const int eightHearts = table.Id(TopIndex(2));
        table.MoveCard(eightHearts, table.Id(TopIndex(3)));
        EXPECT_EQ(table.manager.score, c.afterFirstMove);
        table.MoveCard(eightHearts, table.Id(TopIndex(1)));
        EXPECT_EQ(table.manager.score, c.afterMovingItAgain) << "paid once per card";
        // Moves the whole of column 9 away through the engine itself, past the builder, so the
        // column is emptied without touching the score.
        table.game.Move(table.Id(StartIndex(9, 0)), table.Id(TopIndex(8)));
        // The 7♥ has not been paid for yet, so in standard mode this move takes the score from 5
        // to 10.
        table.MoveCard(table.Id(TopIndex(4)), -118);
        EXPECT_EQ(table.manager.score, c.intoEmptyColumn);
    }
}

TEST(Payments, UndoTakesThePaymentBackSoTheMovePaysAgain) {
    MovesTable table;
    const int eightHearts = table.Id(TopIndex(2));
    table.MoveCard(eightHearts, table.Id(TopIndex(3)));
    // This per-card mark is what stops a second payment. Undo has to clear it along with the
    // points, or the repeated move would pay nothing.
    ASSERT_TRUE(table.game.GetCommunityCardMove(eightHearts));
    table.Undo();
    EXPECT_EQ(table.manager.score, 0);
    EXPECT_FALSE(table.game.GetCommunityCardMove(eightHearts));
    table.MoveCard(eightHearts, table.Id(TopIndex(3)));
    EXPECT_EQ(table.manager.score, 5);
}

TEST(Payments, ARunSentToAFoundationPaysPerCardByScoringMode) {
    // Thirteen cards at 10 each make 130 in standard mode, and at 5 each 65 in the other.
    for (const auto& [standard, expected] : {std::pair{true, 130}, std::pair{false, 65}}) {
        RunTable table;
        table.settings.isStandardSet = standard;
        table.BuildRun();
        // Building the run may itself have paid, so only the difference from here on is compared.
        const int beforeRun = table.manager.score;
        auto run = table.builder.CreateCompletedRunCommand(0);
        ASSERT_NE(run, nullptr);
        table.executor.Execute(run, true);
        EXPECT_EQ(table.manager.score - beforeRun, expected);
        table.Undo();
        EXPECT_EQ(table.manager.score, beforeRun);
    }
}

TEST(MoveTree, TurnsTheUncoveredCardOnBothSidesAndUndoTurnsItBack) {
    MovesTable table;
    const int under = table.Id(UnderTopIndex(2));
    table.MoveCard(table.Id(TopIndex(2)), table.Id(TopIndex(3)));
    EXPECT_TRUE(table.game.GetData().IdAnalizator(under).card.isOpened);
    EXPECT_THAT(table.view.calls, Contains("TurnCard " + std::to_string(under) + " up"));
    // Cleared so that the call checked below can only have come from the undo.
    table.view.calls.clear();
    table.Undo();
    EXPECT_FALSE(table.game.GetData().IdAnalizator(under).card.isOpened);
    EXPECT_EQ(table.game.GetData().Holder()[2].Top().id, table.Id(TopIndex(2)));
    EXPECT_THAT(table.view.calls, Contains("TurnCard " + std::to_string(under) + " down"));
}

TEST(MoveTree, ACardAlreadyFaceUpUnderneathStaysFaceUpBothWays) {
    MovesTable table;
    // The fixture has already turned this 8♠ up, so the move uncovers a card that needs no
    // turning. An undo that always turned the uncovered card down would leave the table different
    // from `before`.
    const int eightSpades = table.Id(UnderTopIndex(0));
    const Data before = table.game.GetData();
    table.MoveCard(table.Id(TopIndex(0)), table.Id(TopIndex(2)));
    table.Undo();
    EXPECT_EQ(table.game.GetData(), before);
    EXPECT_THAT(table.view.calls, Not(Contains("TurnCard " + std::to_string(eightSpades) + " down")));
}

TEST(StockRow, IsOneUndoStepThatPaysEachDealtCardAndRestoresTheStock) {
    MovesTable table;
    const Data before = table.game.GetData();
    auto row = table.builder.CreateStockRowCommand();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Count(), 10u);
    table.executor.Execute(row, true);
    for (int i = 0; i < 10; ++i) {
        // The stock is dealt from the end of the deck: column 0 gets index 103, column 1 index
        // 102, and column 9 index 94.
        EXPECT_EQ(table.game.GetData().Holder()[static_cast<size_t>(i)].Top().id, table.Id(103 - i));
        EXPECT_TRUE(table.game.GetData().Holder()[static_cast<size_t>(i)].Top().isOpened);
    }
    // Ten dealt cards at 5 points each.
    EXPECT_EQ(table.manager.score, 50);
    EXPECT_EQ(table.game.GetData().NextStockRow(), 1);
    table.view.calls.clear();
    // A single undo has to take back all ten cards, their payments and the stock position.
    table.Undo();
    EXPECT_EQ(table.game.GetData(), before);
    EXPECT_EQ(table.manager.score, 0);
    EXPECT_THAT(table.view.calls, Contains("UpStockDealCard"));
}

TEST(StockRow, IsRefusedWhileAColumnIsEmpty) {
    MovesTable table;
    // Gathers column 9 onto column 8, leaving one column empty. The builder then answers null
    // rather than a command that would do nothing, so callers must check for it.
    table.game.Move(table.Id(StartIndex(9, 0)), table.Id(TopIndex(8)));
    EXPECT_EQ(table.builder.CreateStockRowCommand(), nullptr);
}

TEST(CompletedRun, LeavesForTheNextFoundationAndUndoPutsItBack) {
    RunTable table;
    table.BuildRun();
    const Data complete = table.game.GetData();
    // Column 1 holds no complete run, so there is no command to be had.
    EXPECT_EQ(table.builder.CreateCompletedRunCommand(1), nullptr);
    auto run = table.builder.CreateCompletedRunCommand(0);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->IsComplete());
    table.executor.Execute(run, true);
    EXPECT_EQ(table.game.GetData().FoundationCount(), 1);
    // The King is at the front, so the run keeps its order on the foundation.
    EXPECT_EQ(table.game.GetData().Thron()[0].element.front().rank, 13);
    EXPECT_TRUE(table.game.GetData().Holder()[0].Top().isOpened) << "the card under the King turns up";
    table.Undo();
    EXPECT_EQ(table.game.GetData(), complete);
}

TEST(Converters, SolutionMovesUndoOntoTheParentTheyHadWhenPlayed) {
    MovesTable table;
    const Data before = table.game.GetData();
    const int sevenHearts = table.Id(TopIndex(4));
    // The whole list is converted before its first step is played. The second step aims at the 8♥,
    // which by then has already moved to column 3.
    const auto list = table.builder.ConvertContractCommandToICommand(
        {ContractCommand(State::Move, table.Id(TopIndex(2)), table.Id(TopIndex(3))),
         ContractCommand(State::Move, sevenHearts, table.Id(TopIndex(2))), ContractCommand(State::Nothing),
         ContractCommand(State::ShiftDeckOnece, -204, -204)},
        false);
    ASSERT_EQ(list.size(), 3u) << "Nothing is skipped";
    for (const auto& command : list) {
        table.executor.Execute(command, true);
    }
    const auto& column3 = table.game.GetData().Holder()[3].element;
    // The dealt row put one more card on column 3, so the 7♥ is second from the top.
    EXPECT_EQ(column3.at(column3.size() - 2).id, sevenHearts) << "under the dealt card";
    // Index 4 is the card that lay under the 8♥; the dealt card now covers it.
    EXPECT_TRUE(table.game.GetData().Holder()[2].element.at(4).isOpened) << "the uncovered card turned up";
    EXPECT_EQ(table.manager.score, 0) << "solutions pay nothing";
    while (table.executor.HasCommands()) {
        table.Undo();
    }
    EXPECT_EQ(table.game.GetData(), before);
}

TEST(Converters, MultiStepStockEntriesFollowTheSuitMode) {
    MovesTable table;
    const std::vector<ContractCommand> third = {ContractCommand(State::ShiftDeckThird)};
    // With the flag true a triple deal becomes three commands, each its own undo step; with false
    // it is one command that deals three rows.
    EXPECT_EQ(table.builder.ConvertContractCommandToICommand(third, true).size(), 3u);
    const auto one = table.builder.ConvertContractCommandToICommand(third, false);
    ASSERT_EQ(one.size(), 1u);
    one.front()->execute();
    EXPECT_EQ(table.game.GetData().DealtRowCount(), 3);
    EXPECT_EQ(table.builder.ConvertContractCommandToICommand({ContractCommand(State::ShiftDeckTwice)}, false)
                  .size(),
              1u);
    // Three rows are already dealt. The argument 1 brings them to 4 and the argument 5 to 5, so 5
    // adds one row, not five. The converted double deal above was never executed and does not
    // count.
    table.builder.CreateShiftDeckCommand(1)->execute();
    table.builder.CreateShiftDeckCommand(5)->execute();
    EXPECT_EQ(table.game.GetData().DealtRowCount(), 5) << "1 and 5 are single steps";
}

TEST(Converters, AutoCompletionPaysAsTheSameMovesByHand) {
    // A card hopping between two nines earns its first arrival once, never per hop.
    for (const auto& [standard, expected] : {std::pair{true, 5}, std::pair{false, 0}}) {
        MovesTable table;
        table.settings.isStandardSet = standard;
        const int eight = table.Id(TopIndex(2));
        // The 8♥ goes to the 9♣, the 9♥ and back to the 9♣. In standard mode that makes 5 points,
        // not 15.
        const auto list = table.builder.ConvertAutoCompleteContractCommandToICommand(
            {ContractCommand(State::Move, eight, table.Id(TopIndex(3))),
             ContractCommand(State::Move, eight, table.Id(TopIndex(1))),
             ContractCommand(State::Move, eight, table.Id(TopIndex(3)))},
            standard);
        ASSERT_EQ(list.size(), 3u);
        for (const auto& command : list) {
            command->execute();
        }
        EXPECT_EQ(table.manager.score, expected) << standard;
        // Undone last step first, because each step expects the table as it was right after it was
        // played.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            (*it)->unexecute();
        }
        EXPECT_EQ(table.manager.score, 0) << "undone, the payment goes back";
    }
}
