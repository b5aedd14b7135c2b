/*
 * Follows a suit run from King to Ace as it is completed, removed to a foundation and, by undo or
 * restart, brought back. RunTable prepares a deal in which twelve scripted moves build the run on
 * column 0, and PlayAllButAce stops one short so that each test can finish it its own way. Play
 * removes a completed run at once, while the Move of GetLogic leaves it standing until
 * RemoveCompletedRun is called. One test skips the moves and fills all eight foundations directly
 * through Data.
 */
#include "TableFixture.h"
#include "engine/Solitaire.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace SolitaireEngine;
using Model::ContractCommand;
using Model::State;
using namespace TableFixture;

namespace {
// Spades King..4 on the ten column tops, 3, 2 and Ace of spades under the tops of columns 1..3.
// Stacking them in order completes a run on column 0.
struct RunTable {
    std::vector<Card> deck = FourSuitDeck();
    RunTable() {
        for (int column = 0; column < 10; ++column) {
            // Column 0 gets 13 - 0, the King, and column 9 gets 13 - 9, the 4.
            SetFace(deck, TopIndex(column), 13 - column, 3);
        }
        for (int column = 1; column <= 3; ++column) {
            // Column 1 hides the 3, column 2 the 2 and column 3 the Ace. They become playable
            // because Play turns up the card that a move uncovers.
            SetFace(deck, UnderTopIndex(column), 4 - column, 3);
        }
        // Under the King: a card that turns up once the run leaves.
        SetFace(deck, UnderTopIndex(0), 5, 1);
    }
    int Id(int index) const { return IdAt(deck, index); }
    // Plays every step but the last (Ace onto the 2).
    void PlayAllButAce(Solitaire& game) const {
        // The Queen goes onto the King first, then the Jack onto the Queen, down to the 4 on the
        // 5. Each target is already on column 0 by then, so the whole run grows there. ASSERT_TRUE
        // returns from this function only; the calling test goes on after a failure.
        for (int column = 1; column < 10; ++column) {
            ASSERT_TRUE(
                game.Play(ContractCommand(State::Move, Id(TopIndex(column)), Id(TopIndex(column - 1)))));
        }
        ASSERT_TRUE(game.Play(ContractCommand(State::Move, Id(UnderTopIndex(1)), Id(TopIndex(9)))));
        ASSERT_TRUE(game.Play(ContractCommand(State::Move, Id(UnderTopIndex(2)), Id(UnderTopIndex(1)))));
    }
};
} // namespace

TEST(RunRemoval, ACompletedRunLeavesForTheFirstFoundationKingAtTheBottom) {
    const RunTable table;
    Solitaire game(table.deck);
    table.PlayAllButAce(game);
    // Twelve cards from King to 2 are not yet a run.
    EXPECT_EQ(game.FindCompletedRun(), -1);
    ASSERT_TRUE(
        game.Play(ContractCommand(State::Move, table.Id(UnderTopIndex(3)), table.Id(UnderTopIndex(2)))));

    const auto& foundation = game.GetData().Thron()[0];
    ASSERT_EQ(foundation.element.size(), 13u);
    EXPECT_EQ(foundation.element.front().id, table.Id(TopIndex(0)));
    EXPECT_EQ(foundation.element.back().rank, 1);
    EXPECT_EQ(game.GetData().FoundationCount(), 1);
    EXPECT_FALSE(game.IsComplete());
    EXPECT_EQ(game.GetData().Holder()[0].Top().id, table.Id(UnderTopIndex(0)));
    EXPECT_TRUE(game.GetData().Holder()[0].Top().isOpened) << "the card under the King turns up";
    EXPECT_TRUE(game.IsIdInThronOrThronBase(table.Id(TopIndex(0))));
}

TEST(RunRemoval, MovingTheKingBackToItsParentRestoresTheColumn) {
    const RunTable table;
    Solitaire game(table.deck);
    table.PlayAllButAce(game);
    // Moving through the logic places the Ace without the removal that Play would add, so the
    // complete run can be captured first.
    ASSERT_TRUE(game.GetLogic().Move(table.Id(UnderTopIndex(3)), table.Id(UnderTopIndex(2))));
    const Data complete = game.GetData();
    const int king = table.Id(TopIndex(0));
    // The parent has to be read before the removal, while the King still lies on its column.
    const int parent = game.GetParentID(king);
    ASSERT_TRUE(game.RemoveCompletedRun(0));
    EXPECT_FALSE(game.RemoveCompletedRun(0)) << "nothing left to remove";
    // Lifting the King takes the twelve cards above it along. The comparison then demands that
    // removal and return together leave no difference.
    ASSERT_TRUE(game.GetLogic().Move(king, parent));
    EXPECT_EQ(game.GetData(), complete);
}

TEST(RunRemoval, AnIncompleteOrMixedRunStays) {
    RunTable table;
    // Play still accepts this Ace on the 2 of spades, because attaching looks at rank alone; only
    // the suit keeps the run from counting.
    SetFace(table.deck, UnderTopIndex(3), 1, 2); // Ace of clubs
    Solitaire game(table.deck);
    table.PlayAllButAce(game);
    ASSERT_TRUE(
        game.Play(ContractCommand(State::Move, table.Id(UnderTopIndex(3)), table.Id(UnderTopIndex(2)))));
    EXPECT_EQ(game.GetData().FoundationCount(), 0);
    EXPECT_FALSE(game.RemoveCompletedRun(0));
}

TEST(RunRemoval, RunsFillTheFoundationsInOrderAndTheEighthWins) {
    Data data(BuildDeck(1));
    Logic logic(data);
    // Dealing the whole stock first puts all 104 cards, exactly eight runs, into the columns.
    while (data.DealRow() != Data::NULL_CARD) {
    }
    for (int run = 0; run < 8; ++run) {
        // Gather cards on column 0 until it holds a run's worth, then give its top thirteen the faces
        // King to Ace by exchanging identities with cards further down or elsewhere.
        for (int column = 1; data.Holder()[0].element.size() < 13; ++column) {
            if (!data.Holder()[static_cast<size_t>(column)].IsEmpty()) {
                data.Move(data.Holder()[static_cast<size_t>(column)].element.front().id, -109);
            }
        }
        const size_t start = data.Holder()[0].element.size() - 13;
        for (size_t k = 0; k < 13; ++k) {
            const int place = data.Holder()[0].element[start + k].id;
            for (const auto& column : data.Holder()) {
                // On column 0 the places already given their face are off limits.
                const auto fixed = [&](const Card& c) {
                    if (column.id != -109) {
                        return false;
                    }
                    const auto at = static_cast<size_t>(&c - column.element.data());
                    return at >= start && at < start + k;
                };
                // A match always exists: each removed run took one card of every rank, and the
                // places already fixed hold only higher ranks than the one sought.
                const auto match =
                    std::find_if(column.element.begin(), column.element.end(), [&](const Card& c) {
                        return c.rank == 13 - static_cast<int>(k) && !fixed(c);
                    });
                if (match != column.element.end()) {
                    data.ChangeTwoCards(place, match->id);
                    break;
                }
            }
            // The trade leaves the face with the place, so a card swapped into a closed place is
            // closed. The id is read again because the trade has changed it.
            data.SetOpenCard(data.Holder()[0].element[start + k].id, true);
        }
        EXPECT_FALSE(logic.IsComplete());
        // The foundations fill from -101 for the first run to -108 for the eighth.
        EXPECT_EQ(data.NextFoundationPivot(), -101 - run);
        ASSERT_TRUE(data.RemoveRun(0)) << "run " << run + 1;
        EXPECT_EQ(data.FoundationCount(), run + 1);
    }
    EXPECT_TRUE(logic.IsComplete());
    EXPECT_EQ(data.NextFoundationPivot(), Data::NULL_CARD);
}

TEST(Restart, ReturnsColumnsStockAndFoundationsToTheDeal) {
    const RunTable table;
    Solitaire game(table.deck);
    const Data dealt = game.GetData();
    table.PlayAllButAce(game);
    ASSERT_TRUE(
        game.Play(ContractCommand(State::Move, table.Id(UnderTopIndex(3)), table.Id(UnderTopIndex(2)))));
    ASSERT_TRUE(game.Play(ContractCommand(State::ShiftDeckOnece, -204, -204)));
    // By now this 9 of spades lies on the foundation. Its flag shows that a restart clears payment
    // marks as well as positions.
    game.SetCommunityCardMove(table.Id(TopIndex(4)), true);
    ASSERT_NE(game.GetData(), dealt);
    game.Restart();
    EXPECT_EQ(game.GetData(), dealt);
    EXPECT_FALSE(game.GetCommunityCardMove(table.Id(TopIndex(4))));
}

TEST(Restart, ACopyRestartsToThePositionItWasTakenAt) {
    const RunTable table;
    Solitaire game(table.deck);
    ASSERT_TRUE(game.Play(ContractCommand(State::Move, table.Id(TopIndex(1)), table.Id(TopIndex(0)))));
    Solitaire copy = game.Copy();
    const Data atCopy = copy.GetData();
    // A stock step without ids is accepted too and deals the next row.
    ASSERT_TRUE(copy.Play(ContractCommand(State::ShiftDeckOnece)));
    EXPECT_NE(copy.GetData(), game.GetData()) << "the copy is independent";
    copy.Restart();
    // The restart goes back to the Queen on the King, not to the original deal.
    EXPECT_EQ(copy.GetData(), atCopy);
    EXPECT_TRUE(copy.CanAttach(table.Id(TopIndex(2)), table.Id(TopIndex(1))))
        << "the copy's rules read the copy";
}
