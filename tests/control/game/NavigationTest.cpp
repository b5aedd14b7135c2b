// The buttons that open windows or leave the game, and what each keeps of the game.
#include "control/support/StageFixture.h"

namespace {

// Presses the buttons that open windows or leave the game and checks what survives. Every test
// starts from a deal with one move already played, so there is an undo history to keep or drop and
// a game worth asking about. Opening a window or cancelling a question must keep that history;
// leaving for the calendar or a new deal must empty it.
class Navigation : public StageFixture {
protected:
    // The base SetUp comes first because Deal and PlayStep need the controller. The played move is
    // what makes HasCommands true at the start of each test.
    void SetUp() override {
        StageFixture::SetUp();
        Deal();
        PlayStep(*AnyMove());
    }
};

} // namespace

TEST_F(Navigation, WindowButtonsOpenTheirWindowAndKeepTheGame) {
    manager->OnShowManualPressed();
    manager->OnStatisticPressed();
    manager->OnDailyChallengePressed();
    manager->LoadCalendarScene();
    EXPECT_EQ(windows.manuals, 1);
    EXPECT_EQ(windows.statsShown, 1);
    // The count is 2 because OnDailyChallengePressed and LoadCalendarScene lead to the same
    // window.
    EXPECT_EQ(windows.backToCalendar, 2);
    manager->OnOptionsPressed();
    EXPECT_EQ(flow.calls.back(), "settings");
    EXPECT_TRUE(manager->GetExecutor().HasCommands()) << "the settings screen resets nothing";
    EXPECT_EQ(table.resetViews, 0);
}

TEST_F(Navigation, BackDuringADailyChallengeAsksFirstAndTheCalendarEndsTheGame) {
    settings.isCalendarGame = true;
    manager->OnBackToMenuPressed();
    EXPECT_EQ(windows.backToCalendar, 1);
    // Calling back on an empty vector is undefined, so emptiness is tested first.
    // GeneralBackToCalendar below then does the leaving that the button did not do.
    EXPECT_TRUE(flow.calls.empty() || flow.calls.back() != "menu");
    manager->GeneralBackToCalendar();
    EXPECT_EQ(flow.calls.back(), "calendar");
    EXPECT_FALSE(settings.isGameStarted);
    EXPECT_FALSE(manager->GetExecutor().HasCommands());
    EXPECT_GE(table.resetViews, 1);
}

TEST_F(Navigation, NewAndReplayAskBeforeLeavingAGameWithMovesAndCancelKeepsItAndItsDealKind) {
    settings.winingMode = false;
    // A button with the heading of its question. press is a pointer to a member function, so both
    // buttons run through the same checks, and winning is the option's value at the moment of
    // pressing.
    struct Case {
        const char* heading;
        void (StageManager::*press)();
        bool winning;
    };
    for (const Case& c : {Case{"NEW GAME", &StageManager::OnNewGamePressed, true},
                          Case{"REPLAY", &StageManager::OnRestartPressed, false}}) {
        const auto calls = flow.calls.size();
        settings.winingMode = c.winning; // as the menu's "Winning Deal" sets it before asking
        ((*manager).*c.press)();
        ASSERT_FALSE(windows.dialogs.empty()) << c.heading;
        EXPECT_EQ(windows.dialogs.back().heading, c.heading);
        EXPECT_EQ(windows.dialogs.back().text, "It will end your current game.\nAre you sure?");
        // For NEW GAME the option goes from false to true before the press, and Cancel must bring
        // it back to false. Otherwise the kept game would be labelled with the kind of deal that
        // was refused.
        windows.Press("Cancel");
        EXPECT_EQ(flow.calls.size(), calls) << c.heading << ": nothing was left";
        EXPECT_TRUE(manager->GetExecutor().HasCommands()) << c.heading;
        EXPECT_FALSE(settings.winingMode) << "the deal on the table is a random one";
    }
    // A deal without a move yet is left at once.
    manager->OnNewGamePressed();
    windows.Press("OK");
    // The new deal exists only after this frame; the second press then meets a game without moves.
    // The dialog count is taken in between to show that no further question was added.
    manager->Update(FRAME);
    const auto asked = windows.dialogs.size();
    manager->OnNewGamePressed();
    EXPECT_EQ(windows.dialogs.size(), asked);
    EXPECT_EQ(flow.calls.back(), "new");
}

TEST_F(Navigation, NewGameDealsAfreshWithAnEmptyHistory) {
    manager->OnNewGamePressed();
    windows.Press("OK");
    EXPECT_EQ(flow.calls.back(), "new");
    // The history is already empty before the frame that builds the new deal, so no old step can
    // be undone in the gap.
    EXPECT_FALSE(manager->GetExecutor().HasCommands());
    manager->Update(FRAME);
    EXPECT_EQ(view.inits, 2);
    EXPECT_FALSE(settings.isGameStarted);
    EXPECT_EQ(hud.move, 0);
}

TEST_F(Navigation, TheDeveloperJumpPlaysMostOfTheSolutionAsUndoableSteps) {
    ASSERT_TRUE(manager->GetDealSolution());
    manager->OnRestartPressed();
    manager->OnComplete80();
    EXPECT_TRUE(manager->GetExecutor().HasCommands());
    // Together the two checks bound the jump: far enough for at least one run to have left, but
    // short of a finished game.
    EXPECT_GT(Table().FoundationCount(), 0);
    EXPECT_FALSE(Engine().IsComplete()) << "the last five steps are left to play";
}
