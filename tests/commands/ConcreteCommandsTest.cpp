/*
 * Runs each concrete command against recorders in place of the engine manager and the view, and
 * compares the calls made on execute and on undo. A table holds one row per command, and a single
 * loop takes every row through the same steps: refused undo, execute, refused second execute,
 * undo. Commands that do not fit this pattern have tests of their own below.
 */
#include "Fakes.h"
#include "commands/SolitCommands.h"
#include "commands/ViewCommands.h"
#include "engine/ContractError.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using ::testing::ElementsAreArray;

namespace {
struct Case {
    const char* name;
    // Is handed both recorders, though a command should touch only one of them. The loop makes new
    // ones for each case, so no calls carry over.
    std::function<CommandPtr(RecordingManager&, RecordingView&)> make;
    std::vector<std::string> onExecute;
    std::vector<std::string> onUndo;
};

const std::vector<Case>& Cases() {
    // In the move rows 5 is the card, 18 its target and 4 the parent it came from, so undo sends 5
    // back to 4. The flag of the view's card turn is whether the card was face up before, which
    // decides how undo leaves it.
    static const std::vector<Case> cases = {
        {"engine move",
         [](auto& m, auto&) { return std::make_shared<MoveCardSolitCommand>(m, 5, 18, 4); },
         {"Move 5 18"},
         {"Move 5 4"}},
        {"engine turn",
         [](auto& m, auto&) { return std::make_shared<TurnCardSolitCommand>(m, 7); },
         {"TurnCard 7"},
         {"TurnCard 7"}},
        {"engine stock row",
         [](auto& m, auto&) { return std::make_shared<ShiftDeckSolitCommand>(m); },
         {"ShiftDeck"},
         {"UndoShiftDeck"}},
        {"engine stock turn",
         [](auto& m, auto&) { return std::make_shared<TurnDeckSolitCommand>(m); },
         {"ReverseDeck closed"},
         {"ReverseDeck open"}},
        {"score",
         [](auto& m, auto&) { return std::make_shared<ScoringCommand>(m, 10); },
         {"Score 10"},
         {"Score -10"}},
        {"foundation flag",
         [](auto& m, auto&) { return std::make_shared<SetThronCradCommand>(m, 3); },
         {"Thron 3 paid"},
         {"Thron 3 unpaid"}},
        {"tableau flag",
         [](auto& m, auto&) { return std::make_shared<SetCommunityCardCommand>(m, 3); },
         {"Community 3 paid"},
         {"Community 3 unpaid"}},
        {"view move",
         [](auto&, auto& v) { return std::make_shared<MoveCardCommand>(v, 5, 18, 4, true); },
         {"MoveCard 5 18 anim"},
         {"MoveCard 5 4 anim"}},
        {"view turn of a face-down card",
         [](auto&, auto& v) { return std::make_shared<TurnCardCommand>(v, 9, false); },
         {"TurnCard 9 up"},
         {"TurnCard 9 down"}},
        {"view turn of a face-up card",
         [](auto&, auto& v) { return std::make_shared<TurnCardCommand>(v, 9, true); },
         {"TurnCard 9 up"},
         {"TurnCard 9 up"}},
        {"view turn kept closed",
         [](auto&, auto& v) {
             auto turn = std::make_shared<TurnCardCommand>(v, 9, true);
             // Makes execute turn the card down instead of up. Undo still goes by the earlier
             // state, here face up.
             turn->DisableOpen();
             return turn;
         },
         {"TurnCard 9 down"},
         {"TurnCard 9 up"}},
        {"view stock shift",
         [](auto&, auto& v) { return std::make_shared<ShiftDeckCommand>(v, true); },
         {"ShiftDeck forward"},
         {"ShiftDeck back"}},
        {"view stock turn",
         [](auto&, auto& v) { return std::make_shared<TurnDeckCommand>(v, true); },
         {"TurnDeck forward"},
         {"TurnDeck back"}},
    };
    return cases;
}

} // namespace

TEST(ConcreteCommands, EachExecuteHasItsUndoAndRefusesToRunTwice) {
    for (const Case& c : Cases()) {
        RecordingManager manager;
        RecordingView view;
        const CommandPtr command = c.make(manager, view);
        // Chooses the recorder anew at each call and must not be replaced by a stored reference.
        // After the clear below both lists are empty and it answers the view's; once undo has run,
        // it finds the manager's again if that is the side used.
        const auto& calls = [&]() -> std::vector<std::string>& {
            return manager.calls.empty() ? view.calls : manager.calls;
        };
        EXPECT_EQ(MessageOf([&] { command->unexecute(); }), "Cant undo command not executed yet") << c.name;
        command->execute();
        EXPECT_THAT(calls(), ElementsAreArray(c.onExecute)) << c.name;
        EXPECT_EQ(MessageOf([&] { command->execute(); }), "Cant execute command already executed") << c.name;
        calls().clear();
        command->unexecute();
        EXPECT_THAT(calls(), ElementsAreArray(c.onUndo)) << c.name;
        EXPECT_TRUE(manager.calls.empty() || view.calls.empty()) << c.name << " touched both sides";
    }
}

TEST(ConcreteCommands, AStockStepThatDealtNothingTakesNothingBack) {
    RecordingManager manager;
    // With this answer from ShiftDeck no row was dealt. The undo is accepted but must not call
    // UndoShiftDeck, which would take back a row dealt earlier.
    manager.shiftAnswer = -1;
    ShiftDeckSolitCommand command(manager);
    command.execute();
    command.unexecute();
    EXPECT_THAT(manager.calls, ElementsAreArray({"ShiftDeck"}));
}

TEST(ConcreteCommands, HintsAndShakesRunAgainAndAgainButNeverUndo) {
    RecordingView view;
    MoveHintCommand hint(view, 5, -110);
    ShakeCardCommand shake(view, 5);
    // Run twice on purpose: these commands have no guard against a second execute. They leave
    // nothing to take back, so unexecute always raises an error, even after a successful run.
    hint.execute();
    hint.execute();
    shake.execute();
    EXPECT_THAT(view.calls,
                ElementsAreArray({"MoveCard 5 -110 anim back", "MoveCard 5 -110 anim back", "ShakeCard 5"}));
    EXPECT_EQ(MessageOf([&] { hint.unexecute(); }), "Hint can't be unexecuted!");
    EXPECT_EQ(MessageOf([&] { shake.unexecute(); }), "Shake can't be unexecuted!");
}
