/*
 * Checks the order in which the undo stack, pairs, rows and the frame-driven player run their
 * commands, apart from any engine. The commands only write to a log shared through the fixture, so
 * each test reads the order of execution and undo from one list. Refused calls are recognised by
 * the message of the error they raise.
 */
#include "Fakes.h"
#include "commands/CommandExecutor.h"
#include "commands/CommandListUpdater.h"
#include "commands/CommandsPair.h"
#include "commands/MoveBackRowCardCommands.h"
#include "engine/ContractError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using ::testing::ElementsAre;

namespace {
// Appends "name+" on execute and "name-" on undo to a shared log.
struct LogCommand : GuardedCommand {
    std::vector<std::string>& log;
    std::string name;
    LogCommand(std::vector<std::string>& log_, std::string name_) : log(log_), name(std::move(name_)) {}
    // The log is written in Do and Undo, behind the guard of the base class, so a refused execute
    // or unexecute leaves no entry.
    void Do() override { log.push_back(name + "+"); }
    void Undo() override { log.push_back(name + "-"); }
};

} // namespace

struct Commands : ::testing::Test {
    std::vector<std::string> log;
    CommandPtr Log(const std::string& name) { return std::make_shared<LogCommand>(log, name); }
};

TEST_F(Commands, TheUndoStackKeepsOnlyUndoableCommands) {
    CommandExecutor executor;
    EXPECT_EQ(MessageOf([&] { executor.Unexecute(); }), "no commands found");
    executor.Execute(Log("a"), true);
    // Runs like any other command but is not put on the stack, so the next Unexecute goes past it
    // and undoes `a`.
    executor.Execute(Log("shake"), false);
    EXPECT_TRUE(executor.HasCommands());
    executor.Unexecute();
    EXPECT_THAT(log, ElementsAre("a+", "shake+", "a-"));
    EXPECT_FALSE(executor.HasCommands());
    executor.Execute(Log("b"), true);
    executor.Reset();
    EXPECT_FALSE(executor.HasCommands());
    EXPECT_THAT(log.back(), "b+") << "reset undoes nothing";
}

TEST_F(Commands, PairsNestAndUndoInExactReverse) {
    CommandsPair tree(std::make_shared<CommandsPair>(Log("a"), Log("b")),
                      std::make_shared<CommandsPair>(Log("c")));
    tree.execute();
    tree.unexecute();
    tree.execute();
    EXPECT_THAT(log, ElementsAre("a+", "b+", "c+", "c-", "b-", "a-", "a+", "b+", "c+"));
    EXPECT_EQ(MessageOf([&] { tree.execute(); }), "Cant execute command already executed");
    tree.unexecute();
    EXPECT_EQ(MessageOf([&] { tree.unexecute(); }), "Cant undo command not executed yet");
    // Four accepted passes over three commands give 12 entries.
    EXPECT_EQ(log.size(), 12u) << "a refused call does nothing";
}

TEST_F(Commands, ARowUndoesInInsertionOrderBetweenTheViewHooks) {
    RecordingView view;
    struct Case {
        bool complete;
        const char* afterMoves;
    };
    for (const Case& c : {Case{false, "UpStockDealCard"}, Case{true, "UndoCompleteRun"}}) {
        log.clear();
        view.calls.clear();
        MoveBackRowCardCommands row(c.complete, &view);
        row.AddCommand(Log("1"));
        row.AddCommand(Log("2"));
        row.AddCommand(Log("3"));
        row.execute();
        row.unexecute();
        // A row is undone from its first command to its last, unlike a pair, which goes backwards.
        EXPECT_THAT(log, ElementsAre("1+", "2+", "3+", "1-", "2-", "3-"));
        EXPECT_THAT(view.calls,
                    ElementsAre("ReturnCard on", c.complete ? "CompleteRowCard on" : "CompleteRowCard off",
                                c.afterMoves, "OffAllCardInContainerCard", "ReturnCard off"));
    }
}

TEST_F(Commands, TheListCursorRunsEachCommandOnce) {
    CommandListExecutor list;
    list.Add(Log("a"));
    list.ExecuteNext();
    EXPECT_FALSE(list.HasNext());
    EXPECT_EQ(MessageOf([&] { list.ExecuteNext(); }), "no next command");
    // Reset drops the finished command too, so `b` is next and `a` does not run again.
    list.Reset();
    list.Add(Log("b"));
    list.ExecuteNext();
    EXPECT_THAT(log, ElementsAre("a+", "b+"));
}

struct Player : Commands {
    bool inFlight = false;
    int perCommand = 0;
    int perList = 0;
    // The updater asks this function about flying cards, so a test can block it simply by changing
    // `inFlight`.
    CommandListUpdater updater{[this] { return inFlight; }};
    void Start(std::vector<CommandPtr> list) {
        updater.ExecuteList(
            list, [this] { ++perCommand; }, [this] { ++perList; });
    }
};

TEST_F(Player, RunsOneCommandPerFrameAndReportsTheEndOnceAFrameLater) {
    EXPECT_EQ(CommandListUpdater::instanse, &updater);
    Start({Log("a"), Log("b"), Log("c")});
    // Three commands take three frames. The end is reported in the fourth, and the fifth must not
    // report it again.
    for (int frame = 1; frame <= 3; ++frame) {
        updater.Update(0.016f);
        EXPECT_EQ(static_cast<int>(log.size()), frame);
        EXPECT_EQ(perList, 0);
    }
    EXPECT_EQ(perCommand, 3);
    updater.Update(0.016f);
    updater.Update(0.016f);
    EXPECT_EQ(perList, 1);
}

TEST_F(Player, WaitsWhileCardsFlyOrWhilePaused) {
    Start({Log("a"), Log("b")});
    // Flying cards and the pause each block on their own. A blocked frame drops nothing: `a` runs
    // in the first free one.
    inFlight = true;
    updater.Update(0.016f);
    EXPECT_TRUE(log.empty());
    inFlight = false;
    updater.Pause();
    updater.Update(0.016f);
    EXPECT_TRUE(log.empty());
    updater.Continue();
    updater.Update(0.016f);
    EXPECT_THAT(log, ElementsAre("a+"));
}

TEST_F(Player, ANewListIsAppendedAndResetDropsTheRest) {
    Start({Log("a"), Log("b")});
    updater.Update(0.016f);
    Start({Log("c")});
    updater.Update(0.016f);
    updater.Update(0.016f);
    EXPECT_THAT(log, ElementsAre("a+", "b+", "c+"));
    // All three commands have run, but their end would be reported only in the next frame. Reset
    // comes before that, so neither `d` nor any end callback follows.
    Start({Log("d")});
    updater.Reset();
    updater.Update(0.016f);
    updater.Update(0.016f);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(perList, 0) << "reset dropped the callbacks";
}

TEST_F(Player, AnEmptyListFiresNoCallback) {
    // Having no commands is not the same as finishing a list, so the end is not reported.
    Start({});
    updater.Update(0.016f);
    EXPECT_EQ(perList, 0);
}

// The inner scope destroys the updater, which must then take back its global pointer.
TEST(PlayerInstance, IsClearedWhenTheUpdaterGoes) {
    { CommandListUpdater updater; }
    EXPECT_EQ(CommandListUpdater::instanse, nullptr);
}
