/*
 * Drives the HUD with taps, keys, window sizes and stepped time, then checks what reached the
 * game, which menu entries show and where things stand. The fixture puts a HUDController and a
 * PopUpManager under one app root and connects the HUD to a FakeGame. Its service hooks write into
 * the same call list as the game, so the order of adverts and game actions can be compared. Tests
 * steer the HUD by changing the settings record, the game's hint flag or videoReady before a tap.
 * Positions are canvas units: the 960 by 540 window shows a 1920 by 1080 canvas at half scale, so
 * {960, 540} is its centre.
 */
#include "screens/hud/HUDController.h"

#include "FakeGame.h"
#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"
#include "support/TestApp.h"
#include "windows/PopUpManager.h"

#include <gtest/gtest.h>

class HUDControllerTest : public ::testing::Test {
protected:
    HUDControllerTest() : app(960, 540), slot(settings) {
        HudServices hooks;
        // Reads videoReady at the moment of asking, so a test can change the answer after the HUD
        // is built.
        hooks.checkShowVideo = [this] { return videoReady; };
        hooks.showRewardVideo = [this] { game.calls.push_back("RewardVideo"); };
        hooks.showInterstitial = [this] { game.calls.push_back("Interstitial"); };
        hooks.dealRow = [this] { game.calls.push_back("DealRow"); };
        hud = &app.Root().Add<HUDController>(hooks);
        windows = &app.Root().Add<UserWindow::PopUpManager>();
        // The same object is passed twice because FakeGame implements both the HUD's and the
        // card's interface.
        hud->Connect(game, game);
        app.Step();
    }

    // Titles of the shown menu buttons, in order.
    std::vector<std::string> Menu() const {
        std::vector<std::string> titles;
        for (auto* button : hud->popUpWindow->popUpButtons) {
            // Entries the current menu does not use may stay in the list switched off, so they
            // must be skipped.
            if (button->IsActive()) {
                titles.push_back(button->Title().GetText());
            }
        }
        return titles;
    }
    // Taps the button's place on screen instead of calling its handler, so a greyed or covered
    // entry behaves as it would for a player. FAIL returns from this helper alone; the calling
    // test goes on with the failure recorded.
    void ClickMenu(const std::string& title) {
        for (auto* button : hud->popUpWindow->popUpButtons) {
            if (button->IsActive() && button->Title().GetText() == title) {
                app.Click(button->WorldPosition());
                return;
            }
        }
        FAIL() << "no menu button " << title;
    }

    TestSupport::TestApp app;
    GameSettings settings;
    // Built from settings, so it has to be declared after it: members are constructed in the order
    // they are declared.
    RecordSlot<GameSettings> slot;
    FakeGame game;
    HUDController* hud = nullptr;
    UserWindow::PopUpManager* windows = nullptr;
    bool videoReady = false;
};

TEST_F(HUDControllerTest, TheNewGameMenuOffersFourDealsOrTwoDuringADailyChallenge) {
    app.ClickNode("NewButton");
    EXPECT_EQ(Menu(), (std::vector<std::string>{"Winning Deal", "Random Deal", "Replay", "Daily Challenge"}));
    ClickMenu("Winning Deal");
    EXPECT_TRUE(settings.winingMode);
    EXPECT_FALSE(hud->popUpWindow->isOpened()) << "every menu action ends by hiding the menu";
    app.ClickNode("NewButton");
    ClickMenu("Random Deal");
    EXPECT_FALSE(settings.winingMode);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Interstitial", "NewGame", "Interstitial", "NewGame"}));

    game.calls.clear();
    // No refresh is needed after this change: the entries are chosen when the menu opens.
    settings.isCalendarGame = true;
    app.ClickNode("NewButton");
    EXPECT_EQ(Menu(), (std::vector<std::string>{"Return to Calendar", "Replay"}));
    ClickMenu("Return to Calendar");
    app.ClickNode("NewButton");
    ClickMenu("Replay");
    EXPECT_EQ(game.calls, (std::vector<std::string>{"DailyChallenge", "Interstitial", "Restart"}))
        << "only Replay tries an interstitial";
}

// The hint flag is asked at each press and not remembered: once it is true again, the same button
// goes straight to the game. Until then a press opens the menu and makes no call.
TEST_F(HUDControllerTest, WithoutAHintTheHintButtonOffersUndoOrEndGameInstead) {
    game.hasHint = false;
    app.ClickNode("HintButton");
    EXPECT_TRUE(game.calls.empty()) << "the controller's hint is not asked for";
    EXPECT_EQ(Menu(), (std::vector<std::string>{"Undo Last Move", "End Game"}));
    ClickMenu("End Game");
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Interstitial", "EndGame"}));
    game.hasHint = true;
    app.ClickNode("HintButton");
    EXPECT_EQ(game.calls.back(), "Hints");
}

// Five presses bring the counter to 5, one each, and five more on the playback buttons leave it
// there. Play, X2 and X3 share one handler and differ in the speed they pass: 1, 2 and 3.
TEST_F(HUDControllerTest, EveryGameButtonCountsTheGameFirstButThePlaybackButtonsDoNot) {
    for (const char* button : {"MenuButton", "SettingsButton", "HelpButton", "UndoButton", "HintButton"}) {
        app.ClickNode(button);
    }
    EXPECT_EQ(game.clickAnywhere, 5);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"BackToMenu", "Options", "Manual", "Undo", "Hints"}));

    game.calls.clear();
    hud->SetSolutionLayout(true);
    app.Step();
    // Asks about the hierarchy because the button may be hidden through a parent while its own
    // flag stays on.
    EXPECT_FALSE(app.Get("UndoButton").IsActiveInHierarchy());
    for (const char* button : {"PauseSolutionButton", "PlaySolutionButton", "X2SolutionButton",
                               "X3SolutionButton", "ExitSolutionButton"}) {
        app.ClickNode(button);
    }
    EXPECT_EQ(game.clickAnywhere, 5);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Pause", "Play1", "Play2", "Play3", "ExitSolution"}));
    EXPECT_TRUE(app.Get("SolutionText").IsActive());
    EXPECT_FALSE(app.Get("StatusBar").IsActive());
}

// The greyed entry is still active, so Menu lists it and ClickMenu finds it. The tap then has to
// end there: it must neither reach the game nor count as a tap beside the menu, which would close
// it.
TEST_F(HUDControllerTest, TheSolutionMenuIsGreyedWhileNoSolutionIsKnown) {
    hud->SetSolutionAvailable(false);
    app.ClickNode("SolutionButton");
    ASSERT_EQ(Menu(), (std::vector<std::string>{"Show me how to win"}));
    EXPECT_FALSE(hud->popUpWindow->popUpButtons[0]->IsInteractable());
    ClickMenu("Show me how to win");
    EXPECT_TRUE(game.calls.empty());
    EXPECT_TRUE(hud->popUpWindow->isOpened()) << "a greyed entry takes no tap";
    app.Click({960, 900});
    EXPECT_FALSE(hud->popUpWindow->isOpened()) << "a tap beside the menu closes it";
    hud->SetSolutionAvailable(true);
    app.ClickNode("SolutionButton");
    ClickMenu("Show me how to win");
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Solution"}));
}

// Three rounds of hint and undo make six presses, and together they bring one video and leave the
// counter at 0. With separate counters each button would have reached just three. For the solution
// button three presses are enough.
TEST_F(HUDControllerTest, HintsAndUndosShareOneAdCounterAndEveryThirdSolutionPressMayShowAVideo) {
    videoReady = true;
    for (int i = 0; i < 3; ++i) {
        app.ClickNode("HintButton");
        app.ClickNode("UndoButton");
    }
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "RewardVideo"), 1);
    EXPECT_EQ(hud->countAdsHit, 0);
    game.calls.clear();
    for (int i = 0; i < 3; ++i) {
        app.ClickNode("SolutionButton");
        // Closes the menu so that the next tap meets the button and not the open menu.
        hud->popUpWindow->hide();
    }
    EXPECT_EQ(game.calls, (std::vector<std::string>{"RewardVideo"}));
    videoReady = false;
    for (int i = 0; i < 6; ++i) {
        app.ClickNode("UndoButton");
    }
    // The one found is the solution button's video from above, as the list was not cleared since;
    // the six undos added none.
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "RewardVideo"), 1) << "none ready, none shown";
}

// Time is given in seconds: 75 is one minute and 15 seconds, shown as 00:01:15. The portrait bar
// is written along with the landscape one although the window is wide, so turning the window shows
// current values. Of the three visibility flags the last is the score's.
TEST_F(HUDControllerTest, StatusBarsShowTheValuesAndHideTheSwitchedOffParts) {
    hud->SetMove(12);
    hud->SetTime(75);
    hud->SetScore(-52);
    auto& bar = app.Get<HUD::StatusBarView>("StatusBar");
    EXPECT_EQ(bar.MoveText().GetText(), "12");
    EXPECT_EQ(bar.TimeText().GetText(), "00:01:15");
    EXPECT_EQ(bar.ScoreText().GetText(), "-52");
    EXPECT_EQ(app.Get<HUD::StatusBarView>("StatusBarPortrait").ScoreText().GetText(), "-52");
    hud->SetBarsVisibility(false, false, true);
    EXPECT_FALSE(bar.MoveTextContainer().IsActive());
    EXPECT_FALSE(bar.TimeTextContainer().IsActive());
    EXPECT_TRUE(bar.ScoreTextContainer().IsActive());
    hud->ResetStatusBars();
    EXPECT_EQ(bar.ScoreText().GetText(), "0");
}

// Shown at 0 s and again at 2 s. At 4 s it must still stand, though a countdown from the first
// showing would have ended at 3 s; at 5.1 s it is gone, just past 2 + 3. A new showing therefore
// has to restart the countdown, not run beside the old one.
TEST_F(HUDControllerTest, TheNoticeHidesItselfThreeSecondsAfterItsLatestShowing) {
    hud->ShowNotification();
    app.StepSeconds(2);
    EXPECT_TRUE(app.Get("Notification").IsActive());
    hud->ShowNotification();
    app.StepSeconds(2);
    EXPECT_TRUE(app.Get("Notification").IsActive());
    app.StepSeconds(1.1);
    EXPECT_FALSE(app.Get("Notification").IsActive());
}

TEST_F(HUDControllerTest, ABlockerCatchesTapsAndRunsItsAction) {
    int taps = 0;
    hud->setTrigger(false, [&] { ++taps; });
    app.Click({960, 540});
    EXPECT_EQ(taps, 1);
    app.ClickNode("UndoButton");
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Undo"}))
        << "the partial blocker leaves the buttons free";
    hud->HideTriggerLess();
    // An empty action is allowed: the blocker then just swallows taps.
    hud->setTrigger(true, {});
    app.ClickNode("UndoButton");
    EXPECT_EQ(game.calls.size(), 1u) << "the full blocker covers the buttons too";
    hud->HideTriggerLess();
    // With both blockers hidden a tap in the centre must not run the first one's action again, so
    // taps stays at 1.
    app.Click({960, 540});
    EXPECT_EQ(taps, 1);
}

// Room is made in height alone, 140 units in portrait and 320 in landscape. Both spacers change at
// once, whichever way the window stands.
TEST_F(HUDControllerTest, TheBannerSpacersAreZeroUntilABannerNeedsRoom) {
    EXPECT_EQ(hud->adsOffsetPort->SizeDelta(), (Platform::Vec2{0, 0}));
    hud->EnableBannerSpace(true);
    EXPECT_EQ(hud->adsOffsetPort->SizeDelta(), (Platform::Vec2{0, 140}));
    EXPECT_EQ(hud->adsOffsetLand->SizeDelta(), (Platform::Vec2{0, 320}));
    hud->EnableBannerSpace(false);
    EXPECT_EQ(hud->adsOffsetLand->SizeDelta(), (Platform::Vec2{0, 0}));
}

// The canvas is 1080 high, so the speed is 540 units a second and 0.1 s covers 54, with some slack
// for whole frames. The full way of 132 takes about 0.25 s; after 0.4 s the panel must rest at
// exactly -132 without overshooting, and 0.3 s is enough for the way back.
TEST_F(HUDControllerTest, TheBottomPanelSlidesOutAndBackAtHalfTheScreenHeightPerSecond) {
    auto& band = *hud->bottomPanelLandscape->targetPanel;
    EXPECT_EQ(band.AnchoredPosition().y, 0);
    hud->ToggleBottomPanel();
    app.StepSeconds(0.1);
    EXPECT_NEAR(band.AnchoredPosition().y, -54, 3) << "540 canvas units a second";
    app.StepSeconds(0.3);
    EXPECT_EQ(band.AnchoredPosition().y, -132);
    hud->ToggleBottomPanel();
    app.StepSeconds(0.3);
    EXPECT_EQ(band.AnchoredPosition().y, 0);
}

TEST_F(HUDControllerTest, KeysWorkAsOnADesktopButNotUnderAWindow) {
    app.Key("ctrl+z");
    app.Key("h");
    // Dealing a row goes through the service hook, not through the game's interface.
    app.Key("d");
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Undo", "Hints", "DealRow"}));
    app.Key("n");
    EXPECT_EQ(Menu().size(), 4u);
    // Emptied so that the last check sees just the keys pressed under the window.
    game.calls.clear();
    windows->ShowCenter();
    app.Key("ctrl+z");
    app.Key("h");
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(HUDControllerTest, EachCaptionAndValueStandCentredInsideTheirPillInBothOrientations) {
    for (bool portrait : {false, true}) {
        if (portrait) {
            app.Resize(540, 960);
        }
        auto& bar = app.Get<HUD::StatusBarView>(portrait ? "StatusBarPortrait" : "StatusBar");
        // One second short of a day, 23:59:59, fills all digits and so tests a long value.
        bar.SetTime(86399);
        app.Step(3);
        auto& part = bar.TimeTextContainer();
        // Casting to a reference throws if the node is not a Text, which ends the test instead of
        // reading a wrong type.
        auto& label = dynamic_cast<Platform::Text&>(*part.Find("Label"));
        auto& value = bar.TimeText();
        auto& pill = *part.Find("Pill");
        // Edges in the part's own units: the caption is right-aligned, the value left-aligned.
        const float labelLeft =
            part.WorldToLocal(label.LocalToWorld({label.SizeDelta().x / 2, 0})).x - label.RenderedSize().x;
        const float valueLeft = part.WorldToLocal(value.LocalToWorld({-value.SizeDelta().x / 2, 0})).x;
        const float valueRight = valueLeft + value.RenderedSize().x;
        // Text not yet laid out has no width and could pass the checks below without proving
        // anything.
        ASSERT_GT(value.RenderedSize().x, 0) << portrait;
        // The middle between the caption's left edge and the value's right edge must fall on the
        // part's origin: edges at -70 and 70 would give 0.
        EXPECT_NEAR((labelLeft + valueRight) / 2, 0, 1.5) << "centred, portrait " << portrait;
        EXPECT_LT(valueRight, pill.SizeDelta().x / 2 - 10)
            << "the last digit keeps off the edge, " << portrait;
    }
}

TEST_F(HUDControllerTest, ThePortraitLayoutTakesOverInATallWindowAndTheHandMirrorsTheButtons) {
    app.Resize(540, 960);
    EXPECT_TRUE(hud->PortraitLayout().IsActive());
    EXPECT_FALSE(hud->LandscapeLayout().IsActive());
    // Taken under the default hand, to compare exactly after switching there and back. No frame is
    // stepped after Refresh, so it has to move the buttons at once.
    float undo = app.Get("UndoButtonPortrait").WorldPosition().x;
    float menu = app.Get("MenuButtonPortrait").WorldPosition().x;
    settings.isHandSet = false;
    hud->Refresh();
    EXPECT_GT(app.Get("UndoButtonPortrait").WorldPosition().x,
              app.Get("MenuButtonPortrait").WorldPosition().x);
    settings.isHandSet = true;
    hud->Refresh();
    EXPECT_EQ(app.Get("UndoButtonPortrait").WorldPosition().x, undo);
    EXPECT_EQ(app.Get("MenuButtonPortrait").WorldPosition().x, menu);
    EXPECT_LT(undo, menu) << "left hand: the game's actions on the left";
    // The moved button must still lead to its own action.
    app.ClickNode("UndoButtonPortrait");
    EXPECT_EQ(game.calls, (std::vector<std::string>{"Undo"}));
}
