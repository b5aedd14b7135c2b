/*
 * Opens the in-game manual and the help centre through the popup manager and checks their pages,
 * buttons and sounds. Pages lie over the manual as a second window, so the open count and the top
 * window's name tell where the player is. Sounds are recorded by the fixture in the order they are
 * played.
 */
#include "windows/help/HelpScreens.h"

#include "WindowFixture.h"

using namespace UserWindow;

using HelpScreensTest = WindowFixture;

TEST_F(HelpScreensTest, TheInGameManualHidesItsMenuPartAndPlaysThePageSound) {
    manager->ShowManual();
    app.StepSeconds(0.5);
    EXPECT_FALSE(app.Get("MenuScreen").IsActive());
    EXPECT_EQ(sounds, (std::vector<UiSound>{UiSound::Shift}));
}

TEST_F(HelpScreensTest, APageOpensFromTheRightOverTheManualAndBackReturnsToIt) {
    manager->ShowManual();
    app.StepSeconds(0.5);
    struct Case {
        const char* button;
        const char* window;
        const char* title;
    };
    const Case cases[] = {{"Rules", "RuleScreen", "RULES"},
                          {"Controls", "ControlScreen", "CONTROLS"},
                          {"Scoring", "ScoringScreen", "SCORING"},
                          {"Daily", "DailyScreen", "DAILY CHALLENGE"},
                          {"Tips", "TipsScreen", "TIPS"}};
    for (const Case& c : cases) {
        app.ClickNode(c.button);
        ASSERT_EQ(OpenCount(), 2) << c.button;
        EXPECT_EQ(manager->TopWindow()->Name(), c.window);
        // Has to be read before the slide runs: a window from the right starts at a positive x and
        // rests at 0.
        EXPECT_GT(manager->TopWindow()->LocalPosition().x, 0) << "slides in from the right";
        app.StepSeconds(0.5);
        auto& page = app.Get<BackToHelpScreen>(c.window);
        EXPECT_EQ(static_cast<Platform::Text*>(page.Find("HeadText"))->GetText(), c.title);
        EXPECT_FALSE(page.Body().GetText().empty());
        page.OnBack();
        // Lets the page slide away, so that the next case clicks a button of the uncovered manual.
        app.StepSeconds(0.5);
        EXPECT_EQ(manager->TopWindow()->Name(), "ManualScreen");
    }
}

TEST_F(HelpScreensTest, TheReviewButtonAppearsOnlyWhenTheGameCanOpenTheReviewPrompt) {
    manager->ShowManual();
    EXPECT_FALSE(app.Has("Review"));
    // The manual must be gone before it is shown again, since a second window of the same kind is
    // refused. The service is set in between, so the reopened manual can offer the button.
    manager->Close();
    app.StepSeconds(0.5);
    int opened = 0;
    manager->services.openReview = [&] { ++opened; };
    manager->ShowManual();
    app.StepSeconds(0.5);
    EXPECT_LT(app.CenterOf("BackButton").x, app.CenterOf("Review").x)
        << "Back on the left, as in every window";
    app.ClickNode("Review");
    EXPECT_EQ(opened, 1);
}

TEST_F(HelpScreensTest, SilentWhenTheSoundIsOff) {
    settings.isSoundSet = false;
    manager->ShowCenter();
    app.StepSeconds(0.5);
    EXPECT_TRUE(sounds.empty());
    app.ClickNode("BackButton");
    app.StepSeconds(0.5);
    EXPECT_EQ(OpenCount(), 0);
}
