// Taps, drops, the stock, hints, the idle hint, undo and completed runs, as the table view and the HUD
// report them to the controller.
#include "commands/MoveBackRowCardCommands.h"
#include "control/support/StageFixture.h"
#include "engine/ContractError.h"

using SolitaireEngine::Data;
using SolitaireEngine::Model::State;

namespace {

// Starts each test from a fresh deal and finds cards for the refusal cases. Both finders return
// the null card when nothing fits, so a test that depends on a real card should check for it
// first.
class Actions : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Deal();
    }
    // A face-up column top that no other column top accepts and that no move of the rules can take.
    int CardWithoutPlace() {
        for (const auto& column : Table().Holder()) {
            // An empty column has no top to ask about, so it is skipped before Top() is called.
            if (!column.IsEmpty() && Engine().FindUserPlace(column.Top().id).empty()) {
                return column.Top().id;
            }
        }
        return Data::NULL_CARD;
    }
    // A column top that does not take `id`.
    int RefusingTop(int id) {
        for (const auto& column : Table().Holder()) {
            // The card itself is left out, because the controller rejects a candidate list that
            // names it.
            if (!column.IsEmpty() && column.Top().id != id && !Engine().CanAttach(id, column.Top().id)) {
                return column.Top().id;
            }
        }
        return Data::NULL_CARD;
    }
};

} // namespace

TEST_F(Actions, ATapMovesTheCardToAPlaceAsOneUndoStepOrShakesIt) {
    auto move = AnyMove();
    ASSERT_TRUE(move);
    // Read before the tap, as the engine gives the new parent once the card has moved.
    const int parent = Engine().GetParentID(move->idFrom);

    // With tap moves switched off, a tap still starts the game but neither moves, shakes nor
    // sounds.
    settings.isAutoTapMoveSet = false;
    sound.played.clear();
    manager->OnClickCard(move->idFrom, parent);
    EXPECT_TRUE(settings.isGameStarted) << "a tap counts the game";
    EXPECT_TRUE(view.moves.empty());
    EXPECT_TRUE(sound.played.empty());

    settings.isAutoTapMoveSet = true;
    manager->OnClickCard(move->idFrom, parent);
    EXPECT_NE(Engine().GetParentID(move->idFrom), parent);
    EXPECT_EQ(hud.move, 1);
    EXPECT_EQ(table.speed, SpeedKind::Move);
    manager->OnUndoPressed();
    EXPECT_EQ(Engine().GetParentID(move->idFrom), parent);
    // An empty history after one undo shows that the tap made exactly one command.
    EXPECT_FALSE(manager->GetExecutor().HasCommands());

    // Searched only now, after the undo, so the card is stuck on the table as it stands for this
    // tap.
    const int stuck = CardWithoutPlace();
    ASSERT_NE(stuck, Data::NULL_CARD);
    manager->OnClickCard(stuck, Engine().GetParentID(stuck));
    EXPECT_EQ(view.shaken, std::vector<int>{stuck});
    EXPECT_EQ(sound.Count(SoundKind::Error), 1);
    EXPECT_FALSE(manager->GetExecutor().HasCommands()) << "a shake is no undo step";
    // Still 1 from the earlier tap: neither the undo nor the shake changes the move count.
    EXPECT_EQ(hud.move, 1);
}

TEST_F(Actions, DropCandidatesAreTriedInOrderAndTheFirstAcceptedWins) {
    auto move = AnyMove();
    ASSERT_TRUE(move);
    // The parent lies beneath the moved card and so cannot be a column top. The refusing card
    // therefore never trips the check against naming the parent.
    const int refusing = RefusingTop(move->idFrom);
    ASSERT_NE(refusing, Data::NULL_CARD);
    const int parent = Engine().GetParentID(move->idFrom);
    // The null card after the accepted one would be a contract violation, had it been looked at.
    EXPECT_NO_THROW(manager->OnDropCard(move->idFrom, parent, {refusing, move->idTo, Data::NULL_CARD}));
    EXPECT_EQ(Engine().GetParentID(move->idFrom), move->idTo);
    EXPECT_EQ(hud.move, 1);
    EXPECT_TRUE(manager->GetExecutor().HasCommands());
}

TEST_F(Actions, ARefusedDropFliesTheCardBackWithoutAnUndoStep) {
    auto move = AnyMove();
    ASSERT_TRUE(move);
    const int parent = Engine().GetParentID(move->idFrom);
    // A list with only a refusing card and an empty list must end alike: an error sound and a
    // flight back to the old parent, which makes two of each.
    manager->OnDropCard(move->idFrom, parent, {RefusingTop(move->idFrom)});
    manager->OnDropCard(move->idFrom, parent, {});
    EXPECT_EQ(Engine().GetParentID(move->idFrom), parent);
    EXPECT_EQ(sound.Count(SoundKind::Error), 2);
    ASSERT_EQ(view.moves.size(), 2u);
    EXPECT_EQ(view.moves.back(), (ViewMove{move->idFrom, parent, false, false}));
    EXPECT_FALSE(manager->GetExecutor().HasCommands());
    EXPECT_EQ(hud.move, 0);
}

TEST_F(Actions, TheViewListingTheCardItselfItsParentOrTheNullCardIsAContractViolation) {
    auto move = AnyMove();
    ASSERT_TRUE(move);
    const int parent = Engine().GetParentID(move->idFrom);
    // Each bad id is put ahead of a valid target. The unchanged parent below proves that the check
    // throws before the valid target is used.
    for (int bad : {move->idFrom, parent, Data::NULL_CARD}) {
        try {
            manager->OnDropCard(move->idFrom, parent, {bad, move->idTo});
            // Does not leave the loop, so the remaining ids are still tried after a failure.
            ADD_FAILURE() << bad << " accepted";
        } catch (const ContractError& e) {
            EXPECT_STREQ(e.what(), "Invalid near card!");
        }
    }
    EXPECT_EQ(Engine().GetParentID(move->idFrom), parent);
    EXPECT_TRUE(view.moves.empty()) << "nothing moves, nothing flies back";
}

TEST_F(Actions, TheStockDealsOneRowAsOneUndoStep) {
    manager->OnClickDeck();
    EXPECT_EQ(Table().DealtRowCount(), 1);
    EXPECT_EQ(hud.move, 1);
    EXPECT_EQ(table.speed, SpeedKind::Deck);
    // No empty check is needed, since each column has just received a card.
    for (const auto& column : Table().Holder()) {
        EXPECT_TRUE(column.Top().isOpened);
    }
    manager->OnUndoPressed();
    EXPECT_EQ(Table().DealtRowCount(), 0);
    EXPECT_TRUE(table.stockUndo);
    EXPECT_EQ(table.speed, SpeedKind::Undo);
}

TEST_F(Actions, ARowTheViewDealsFromTheStockCountsTheGameAndIsOneUndoStep) {
    const auto& next = Table().Stock()[static_cast<size_t>(Table().NextStockRow())].element;
    auto row = std::make_shared<MoveBackRowCardCommands>(false, &view);
    for (size_t column = 0; column < next.size(); ++column) {
        // The row is taken from its end: with ten cards, column 0 gets next[9] and column 9 gets
        // next[0].
        const int card = next[next.size() - 1 - column].id;
        const int target = Table().Holder()[column].Top().id;
        row->AddCommand(manager->AddMoveCard(card, target, Engine().GetParentID(card)));
    }
    manager->ExecuteRow(row);
    EXPECT_TRUE(settings.isGameStarted);
    EXPECT_EQ(Table().DealtRowCount(), 1);
    // Ten cards at 5 points each; the undo must take all of it back.
    EXPECT_EQ(hud.score, 50) << "each card's first arrival on a column pays";
    manager->OnUndoPressed();
    EXPECT_EQ(Table().DealtRowCount(), 0);
    EXPECT_EQ(hud.score, 0);
}

TEST_F(Actions, TheStockRefusesARowWhileAColumnIsEmpty) {
    // Stops at the first table with an empty column and a row still in the stock. With the stock
    // used up, a refusal would prove nothing about the empty column.
    PlaySolution([&] {
        bool empty = false;
        for (const auto& column : Table().Holder()) {
            empty = empty || column.IsEmpty();
        }
        return empty && Table().NextStockRow() >= 0;
    });
    ASSERT_FALSE(Table().CanDealRow()) << "this deal's solution never empties a column before the last row";
    const int dealt = Table().DealtRowCount();
    const int moves = hud.move;
    manager->OnClickDeck();
    EXPECT_EQ(Table().DealtRowCount(), dealt);
    EXPECT_EQ(hud.notifications, 1);
    EXPECT_EQ(hud.move, moves);
}

TEST_F(Actions, AHintPlaysItsFlightsAndATapOnTheBlockerStopsThem) {
    // Fetched before the press, to compare with the flights. At least two are needed, or a
    // playback that ended by itself would look like one stopped by the tap.
    const auto hints = manager->GetHints();
    ASSERT_GE(hints.size(), 2u);
    ASSERT_EQ(hints.front().action, State::Move);
    manager->OnHintsPressed();
    EXPECT_EQ(sound.Count(SoundKind::Creack), 1);
    EXPECT_TRUE(hud.triggerUp);
    EXPECT_FALSE(hud.triggerFull);
    EXPECT_EQ(table.speed, SpeedKind::Hint);
    // A single frame is enough for the first flight and too short for the second.
    manager->Update(FRAME);
    ASSERT_EQ(view.moves.size(), 1u);
    EXPECT_EQ(view.moves[0], (ViewMove{hints[0].idFrom, hints[0].idTo, true, true}));
    hud.Tap();
    EXPECT_FALSE(hud.triggerUp);
    Frames(1);
    EXPECT_EQ(view.moves.size(), 1u) << "the tap stopped the playback";
    EXPECT_FALSE(manager->GetExecutor().HasCommands()) << "hints are no undo steps";

    manager->OnHintsPressed();
    Frames(1 + FRAME * static_cast<float>(hints.size()));
    // The one flight from the stopped playback plus a full new one: with three hints, four moves.
    // The second press starts again from the first hint.
    EXPECT_EQ(view.moves.size(), 1 + hints.size());
    EXPECT_FALSE(hud.triggerUp) << "the end of the playback takes the blocker down";
}

TEST_F(Actions, TheIdleHintBlinksAfterTenQuietSecondsAndThenWaitsForAnAction) {
    // Any click restarts the quiet time, so the ten seconds count from here.
    manager->OnClickAnywhere();
    Frames(9.9f, 0.1f);
    EXPECT_TRUE(view.blinks.empty());
    // Brings the total to 10.2 seconds. The margin on both sides of ten absorbs rounding in the
    // 0.1 second steps.
    Frames(0.3f, 0.1f);
    ASSERT_EQ(view.blinks.size(), 1u);
    bool isHintCard = false;
    for (const auto& hint : manager->GetHints()) {
        isHintCard = isHintCard || hint.idFrom == view.blinks[0];
    }
    EXPECT_TRUE(isHintCard);
    // Thirty more quiet seconds bring no second blink; only the next click arms the hint again.
    Frames(30, 0.1f);
    EXPECT_EQ(view.blinks.size(), 1u);
    manager->OnClickAnywhere();
    Frames(10.2f, 0.1f);
    EXPECT_EQ(view.blinks.size(), 2u);

    settings.isAutoHintSet = false;
    manager->OnClickAnywhere();
    Frames(30, 0.1f);
    EXPECT_EQ(view.blinks.size(), 2u);
}

TEST_F(Actions, ACompletedRunLeavesAsOneUndoStepAndUndoLeavesItOnTheTable) {
    // Ends the playback as soon as the first run has left, so the removal is the newest undo step
    // and the move that completed the run is the one before it.
    PlaySolution([&] { return Table().FoundationCount() == 1; });
    ASSERT_EQ(Table().FoundationCount(), 1);
    const int moves = hud.move;
    manager->OnUndoPressed();
    EXPECT_EQ(Table().FoundationCount(), 0);
    EXPECT_GE(Table().FindCompletedRun(), 0) << "the run is back on its column";
    // Gives the controller time to remove the run again, which it must not do after an undo.
    Frames(2);
    EXPECT_EQ(Table().FoundationCount(), 0) << "an undo does not send it away again";
    EXPECT_EQ(hud.move, moves);
    manager->OnUndoPressed(); // the move that completed it
    EXPECT_LT(Table().FindCompletedRun(), 0);
}

TEST_F(Actions, CompletedRunMovesAreBuiltWhateverTheTapSetting) {
    // The setting that silences taps must not block this call, which would otherwise return null.
    settings.isAutoTapMoveSet = false;
    const auto& column = Table().Holder()[0];
    EXPECT_NE(manager->CompleteCardSpider(column.Top().id, Engine().GetParentID(column.Top().id), -101),
              nullptr);
    // The call itself counts the move; the test does not execute the returned command.
    EXPECT_EQ(hud.move, 1);
}

TEST_F(Actions, UndoWithNothingToUndoOnlyStopsTheBlinks) {
    // Pretends that a flight is under way, so the test can see that the undo clears it even with
    // an empty history.
    table.moving = true;
    manager->OnUndoPressed();
    EXPECT_EQ(table.blinkOffs, 1);
    EXPECT_EQ(table.clearMoves, 1);
    EXPECT_TRUE(manager->GetManagerLogic().isAllowBlinkHint);
    EXPECT_FALSE(manager->GetExecutor().HasCommands());
}
