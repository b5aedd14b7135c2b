/*
 * Drives the settings, card back and statistics screens through clicks and checks the settings
 * records, the sounds and the saves that result. The fixture hands the window manager a factory
 * for each screen, so a window is built when the manager or the flow opens it. Screens and tests
 * work on the same settings and stats members, which is why a test can change a field directly and
 * see the screen react. Sounds and saves go to a list and a counter instead of real services.
 * After a click the clock must be stepped before the next window can be examined.
 */
#include "screens/settings/SettingsScreen.h"

#include "screens/flow/GameFlowDispatcher.h"
#include "screens/settings/PictureScreens.h"
#include "screens/stats/StatsScreen.h"
#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"
#include "settings/records/StatsSettings.h"
#include "support/TestApp.h"
#include "windows/PopUpManager.h"
#include "windows/ui/Palette.h"

#include <gtest/gtest.h>

using UserWindow::UiSound;

// The settings and statistics screens over an empty table, with the flow but no game controller.
class SettingsScreenTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so settings exists before slot is
    // bound to it. The flow needs the window manager, which is created in the body, and is
    // therefore an optional filled afterwards.
    SettingsScreenTest() : app(960, 540), slot(settings) {
        windows = &app.Root().Add<UserWindow::PopUpManager>();
        windows->services.playSound = [this](UiSound s) { sounds.push_back(s); };
        flow.emplace(*windows, settings);
        // The factories capture the fixture and run when a window opens, by which time flow holds
        // its value.
        windows->settings.SettingsPref = {"SettingsScreen", [this] {
                                              SettingsServices hooks;
                                              hooks.saveSettings = [this] { ++saves; };
                                              return std::make_unique<SettingsScreen>(*flow, *windows,
                                                                                      settings, hooks);
                                          }};
        // A bare node stands for the menu: these tests check that it is on top and press nothing
        // in it.
        windows->settings.MenuPref = {"MenuScreen", [] { return std::make_unique<Platform::Node>(); }};
        windows->settings.CardBackPref = {
            "CardBackScreen", [this] { return std::make_unique<CardBackScreen>(*windows, settings); }};
        windows->settings.StatsPref = {
            "StatsScreen",
            [this] { return std::make_unique<StatsScreen>(*windows, stats, [this] { ++saves; }); }};
    }
    // Half a second lets the window finish opening. The sounds made until then are dropped, so a
    // test sees just those of its own clicks.
    void Open() {
        windows->ShowSettings();
        app.StepSeconds(0.5);
        sounds.clear();
    }
    void Click(const char* name) {
        app.ClickNode(name);
        app.StepSeconds(0.5);
    }
    // An empty string means that no window is open.
    std::string Top() { return windows->TopWindow() ? windows->TopWindow()->Name() : ""; }
    // Needs an open window that has a Text node named HeadText, as the dialogs do.
    std::string TopHead() {
        return static_cast<Platform::Text*>(windows->TopWindow()->Find("HeadText"))->GetText();
    }
    SettingsScreen& Screen() { return app.Get<SettingsScreen>("SettingsScreen"); }

    TestSupport::TestApp app;
    GameSettings settings;
    StatsSettings stats;
    RecordSlot<GameSettings> slot;
    UserWindow::PopUpManager* windows = nullptr;
    std::optional<GameFlowDispatcher> flow;
    std::vector<UiSound> sounds;
    int saves = 0;
};

TEST_F(SettingsScreenTest, ChoosingTheCurrentValueAgainChangesNothingAndStaysSilent) {
    Open();
    // Standard scoring and one suit are the values a fresh settings record starts with, so these
    // two clicks choose what is already set.
    Click("Scoring0");
    Click("Suits0");
    EXPECT_TRUE(sounds.empty());
    Click("Scoring2");
    EXPECT_FALSE(settings.isStandardSet);
    EXPECT_TRUE(settings.isComulativeVegasSet);
    EXPECT_TRUE(Screen().scoringObj[2]->IsActive());
    EXPECT_FALSE(Screen().scoringObj[0]->IsActive());
    Click("Suits2");
    EXPECT_EQ(settings.cardPlayInGame, CardPlayInGameType::Four);
    // One Up for each real change, the scoring and the suits.
    EXPECT_EQ(sounds, (std::vector<UiSound>{UiSound::Up, UiSound::Up}));
}

TEST_F(SettingsScreenTest, TurningSoundOffIsSilentAndTurningItOnSoundsUp) {
    Open();
    Click("SoundSwitch");
    EXPECT_FALSE(settings.isSoundSet);
    EXPECT_TRUE(sounds.empty());
    Click("SoundSwitch");
    EXPECT_EQ(sounds, (std::vector<UiSound>{UiSound::Up}));
    Click("TapMoveSwitch");
    EXPECT_FALSE(settings.isAutoTapMoveSet);
    // The sound is on again here, so another switch turned off can be heard.
    EXPECT_EQ(sounds.back(), UiSound::Down);
}

TEST_F(SettingsScreenTest, ADailyChallengeKeepsItsScoringAndMarksItsChoicesRed) {
    settings.isCalendarGame = true;
    settings.calendarIsOneCardSet = true;
    settings.isOneCardSet = true;
    Open();
    EXPECT_EQ(static_cast<Platform::Image*>(Screen().scoringObj[0])->GetColor(), UserWindow::Palette::Red);
    // The click is refused with a dialog and the scoring stays standard. That dialog must be
    // closed before the next choice can be clicked.
    Click("Scoring1");
    EXPECT_TRUE(settings.isStandardSet);
    EXPECT_EQ(TopHead(), "CANNOT BE CHANGED");
    Click("Close");
    Click("Suits1");
    EXPECT_EQ(settings.cardPlayInGame, CardPlayInGameType::One);
    Click("Close");
    // A challenge whose scoring changed elsewhere cannot be left until it is put back.
    settings.isStandardSet = false;
    Click("BackButton");
    EXPECT_EQ(TopHead(), "CANNOT BE CHANGED");
    Click("Close");
    // Closing the dialog puts the scoring back, and the player stays on the settings.
    EXPECT_TRUE(settings.isStandardSet);
    EXPECT_EQ(Top(), "SettingsScreen");
}

TEST_F(SettingsScreenTest, FromTheMenuAChangedScoringDropsTheGameWithoutAsking) {
    settings.isMenu = true;
    settings.isGameStarted = true;
    // The menu is opened first so that the settings lie over it and Back has a menu to return to.
    windows->ShowMenu();
    flow->FromMenuToSettings();
    app.StepSeconds(0.5);
    Click("Scoring1");
    Click("BackButton");
    EXPECT_EQ(Top(), "MenuScreen");
    // In the menu the running game is given up without a dialog, so Back leads straight there.
    EXPECT_FALSE(settings.isGameStarted);
    EXPECT_GE(saves, 1) << "leaving stores the settings";
}

TEST_F(SettingsScreenTest, ACumulativeResetAsksAndOkZeroesBothScores) {
    settings.scoreComulativeVegasOne = 120;
    settings.scoreComulativeVegasThree = -40;
    Open();
    Click("ResetCumulative");
    EXPECT_EQ(TopHead(), "RESET CUMULATIVE SCORE");
    // Cancel must leave the stored score alone. The second round then confirms with OK.
    Click("Cancel");
    EXPECT_EQ(settings.scoreComulativeVegasOne, 120);
    Click("ResetCumulative");
    Click("OK");
    EXPECT_EQ(settings.scoreComulativeVegasOne, 0);
    EXPECT_EQ(settings.scoreComulativeVegasThree, 0);
    EXPECT_EQ(Top(), "SettingsScreen");
}

TEST_F(SettingsScreenTest, TheCardBackPickerStoresTheTappedPictureAndTheSettingsPreviewFollows) {
    Open();
    auto before = Screen().visualCardBackImage->GetTexture();
    Click("CardBackPreview");
    ASSERT_EQ(Top(), "CardBackScreen");
    auto& picker = app.Get<CardBackScreen>("CardBackScreen");
    // The picker opens with the stored choice marked, which is picture 0 in a fresh record.
    EXPECT_TRUE(picker.Panels()[0]->IsMarked());
    // No time is stepped after this click by the test itself: the choice is stored and the mark
    // moves at once.
    app.ClickNode("Picture2");
    EXPECT_EQ(settings.visualCardBacksSet, 2);
    EXPECT_TRUE(picker.Panels()[2]->IsMarked());
    EXPECT_FALSE(picker.Panels()[0]->IsMarked());
    // The picker's own Back, over the settings' one.
    app.Click(picker.Find("Panel")->Find("BackButton")->WorldPosition());
    app.StepSeconds(0.7);
    EXPECT_EQ(Top(), "SettingsScreen");
    EXPECT_NE(Screen().visualCardBackImage->GetTexture(), before);
}

TEST_F(SettingsScreenTest, ASwitchTappedTwiceQuicklyTurnsBackMidwayAndEndsAtTheLastTarget) {
    Open();
    auto& sw = app.Get<SwitchScript>("ShowScoreSwitch");
    EXPECT_EQ(sw.Position(), 1);
    app.ClickNode("ShowScoreSwitch");
    // Short enough to catch the switch on its way from 1 to 0.
    app.StepSeconds(0.05);
    float midway = sw.Position();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    // The second tap turns the setting back to true while the knob is still moving, and the knob
    // must follow from where it is.
    app.ClickNode("ShowScoreSwitch");
    app.StepSeconds(0.3);
    EXPECT_TRUE(settings.isScoreSet);
    EXPECT_EQ(sw.Position(), 1);
    EXPECT_FALSE(sw.IsAnimating());
}

TEST_F(SettingsScreenTest, LastGamesIsATableWithHeadingsInTheGamesNumberFormatsAndSwitchesBack) {
    // Games are added oldest first, while the table is expected to list them newest first.
    stats.AddLastGame({"Deal #7", false, 240, 95});
    stats.AddLastGame({"Deal #12345", true, 1654, 77});
    windows->ShowStats();
    app.StepSeconds(0.5);
    auto& screen = app.Get<StatsScreen>("StatsScreen");
    EXPECT_FALSE(screen.IsLastGamesShown());
    Click("Last Games");
    ASSERT_TRUE(screen.IsLastGamesShown());
    EXPECT_TRUE(app.Get("LastGamesHeading Score").IsActiveInHierarchy());
    EXPECT_FALSE(app.Get("StatsTable").IsActive()) << "the list takes the figures' place";
    // Collects the texts of one table row and writes "(hidden)" for an inactive cell, so text left
    // in an unused row cannot pass for a game.
    auto row = [&](std::size_t r) {
        std::vector<std::string> cells;
        for (auto* cell : screen.lastGameCells[r]) {
            cells.push_back(cell->IsActive() ? cell->GetText() : "(hidden)");
        }
        return cells;
    };
    // 77 seconds are shown as 01:17, and the 95 of the other game as 01:35.
    EXPECT_EQ(row(0), (std::vector<std::string>{"Deal #12345", "Won", "1,654", "01:17"})) << "the latest first";
    EXPECT_EQ(row(1), (std::vector<std::string>{"Deal #7", "Not won", "240", "01:35"}));
    EXPECT_EQ(row(2)[0], "(hidden)");
    Click("Last Games");
    EXPECT_FALSE(screen.IsLastGamesShown());
    EXPECT_TRUE(app.Get("StatsTable").IsActive());
}

TEST_F(SettingsScreenTest, StatisticsShowTheRatesAndAResetErasesAndStoresThem) {
    stats.gamesPlayed = {3, 3, 97, 194, 0, 0, 0, 0, 5};
    stats.gamesWon = {1, 2, 97, 97, 0, 0, 0, 0, 1};
    stats.topScore = {1234567, 0, 0, 0, 0, 0, 0, 0, 0};
    stats.shortestTime = {3725, 0, 0, 0, 0, 0, 0, 0, 0};
    windows->ShowStats();
    app.StepSeconds(0.5);
    auto& screen = app.Get<StatsScreen>("StatsScreen");
    // Rates are cut to whole percents, not rounded: 2 wins in 3 games give 66%.
    std::vector<std::string> rates;
    for (auto* text : screen.WinRate) {
        rates.push_back(text->GetText());
    }
    // A mode never played shows a dash, not a rate of nothing.
    EXPECT_EQ(rates, (std::vector<std::string>{"33%", "66%", "99%", "49%", "\u2013", "\u2013", "\u2013", "\u2013", "20%"}));
    // Columns stand by scoring mode, then suit count: four-suit cumulative Vegas is the last one.
    EXPECT_GT(screen.WinRate[8]->WorldPosition().x, screen.WinRate[5]->WorldPosition().x);
    // An entry's index is not its place on screen: entry 6 stands to the left of entry 1.
    EXPECT_GT(screen.WinRate[1]->WorldPosition().x, screen.WinRate[6]->WorldPosition().x);
    EXPECT_EQ(app.Get<Platform::Text>("Vegas 4 Suits").GetText(), "4 Suits");
    EXPECT_EQ(screen.TopScore[0]->GetText(), "1,234,567");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(screen.ShortestTime[0]->GetText(), "1h:02:05");
    Click("Reset");
    EXPECT_EQ(TopHead(), "RESET STATS");
    Click("OK");
    // After the reset the record equals a freshly made one, and the open screen shows the dash
    // again without being reopened.
    EXPECT_EQ(stats, StatsSettings{});
    EXPECT_EQ(screen.ShortestTime[0]->GetText(), "\u2013");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Top(), "StatsScreen");
}
