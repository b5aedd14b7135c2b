// The buttons that open windows or leave the game, and what each keeps of the game.
#include "control/support/StageFixture.h"

namespace {

class Navigation : public StageFixture {
protected:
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
    EXPECT_TRUE(flow.calls.empty() || flow.calls.back() != "menu");
    manager->GeneralBackToCalendar();
    EXPECT_EQ(flow.calls.back(), "calendar");
    EXPECT_FALSE(settings.isGameStarted);
    EXPECT_FALSE(manager->GetExecutor().HasCommands());
    EXPECT_GE(table.resetViews, 1);
}

TEST_F(Navigation, NewGameDealsAfreshWithAnEmptyHistory) {
    manager->OnNewGamePressed();
    EXPECT_EQ(flow.calls.back(), "new");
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
    EXPECT_GT(Table().FoundationCount(), 0);
    EXPECT_FALSE(Engine().IsComplete()) << "the last five steps are left to play";
}
