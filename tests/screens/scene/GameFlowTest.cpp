/*
 * Plays the whole scene as a player would, from the menu through deals, settings and dialogs to
 * the end of a game, and checks windows, settings and statistics on the way. Input goes through
 * clicks, drags and keys, and a few tests call the stage or the end windows directly to reach a
 * state that play would reach slowly. The scene, settings, stats and counters come from the shared
 * fixture. Launch has to come first, Play then creates the engine, and Settle or stepped seconds
 * must pass before the table or a window is checked.
 */
#include "SceneFixture.h"
#include "challenge/client/ServerGameAPI.h"
#include "control/scoring/StringsConvert.h"
#include "engine/Solitaire.h"
#include "screens/hud/HUDController.h"
#include "view/card/CardItem.h"
#include "windows/content/CalendarTexts.h"
#include "windows/content/ResultWindowScreen.h"
#include "windows/content/ScrollWindowScreen.h"
#include "windows/ui/Palette.h"

#include <set>

using State = SolitaireEngine::Model::State;

using GameFlowTest = SceneFixture;

TEST_F(GameFlowTest, TheGameOpensOnTheMenuAndPlayDealsANewGame) {
    Launch();
    EXPECT_EQ(TopWindow(), "MenuScreen");
    EXPECT_TRUE(settings.isMenu);
    EXPECT_GE(saves, 1) << "opening the menu stores the settings";
    EXPECT_TRUE(app.Get("Badge2x").IsActive()) << "no ranking yet: today still pays double";
    // No table exists behind the menu at first, so the engine is null until Play is pressed.
    EXPECT_EQ(Engine(), nullptr);
    ClickThrough("Play");
    Settle();
    EXPECT_EQ(TopWindow(), "");
    EXPECT_FALSE(settings.isMenu);
    ASSERT_NE(Engine(), nullptr);
    // Two full decks of 52 cards.
    EXPECT_EQ(scene->Stage().GetCardContainer().size(), 104u);
    EXPECT_FALSE(settings.isGameStarted) << "the deal counts only with the first action";
}

TEST_F(GameFlowTest, TheMenuButtonCountsTheGameSoPlayContinuesTheSameTable) {
    Launch();
    ClickThrough("Play");
    Settle();
    // Kept just to compare addresses: the same engine means the same table.
    const auto* engine = Engine();
    ClickThrough("MenuButton");
    EXPECT_EQ(TopWindow(), "MenuScreen");
    EXPECT_TRUE(settings.isGameStarted);
    // Return does what a click on Play would do.
    app.Key("Return");
    Settle();
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(Engine(), engine) << "the same table, not a new deal";
}

TEST_F(GameFlowTest, ChangingTheScoringInAGameAsksFirstCancelRestoresAndOkDealsAnew) {
    Launch();
    ClickThrough("Play");
    Settle();
    ClickThrough("SettingsButton");
    ASSERT_EQ(TopWindow(), "SettingsScreen");
    ClickThrough("Scoring1");
    // The setting changes as soon as it is clicked. The question comes on leaving, which is why
    // Cancel has something to restore.
    EXPECT_FALSE(settings.isStandardSet);
    ClickThrough("BackButton");
    EXPECT_EQ(TopWindow(), "DialogWindow");
    EXPECT_EQ(static_cast<Platform::Text*>(Windows().TopWindow()->Find("HeadText"))->GetText(),
              "CHANGE SETTING");
    ClickThrough("Cancel");
    EXPECT_TRUE(settings.isStandardSet) << "Cancel restores the scoring";
    EXPECT_EQ(TopWindow(), "SettingsScreen");

    // Cancel returned to the settings with the old scoring, so the choice has to be made again for
    // the path through OK.
    ClickThrough("Scoring1");
    ClickThrough("BackButton");
    const auto* before = Engine();
    ClickThrough("OK");
    Settle();
    EXPECT_EQ(TopWindow(), "");
    EXPECT_FALSE(settings.isCriticalChanges);
    EXPECT_NE(Engine(), before) << "a new deal";
    // A Vegas game begins at minus 52, before any payment.
    EXPECT_EQ(scene->Stage().GetManagerLogic().score, -52) << "dealt in Vegas scoring";
}

TEST_F(GameFlowTest, ASuitCountChangeKeepsTheGameAndTakesEffectAtTheNextDeal) {
    Launch();
    ClickThrough("Play");
    Settle();
    // Counts the different suits among the cards on the table. It reads the container anew at each
    // call, so it can be used before and after a deal.
    auto suits = [this] {
        std::set<int> seen;
        for (const auto& card : scene->Stage().GetCardContainer()) {
            seen.insert(static_cast<int>(card.suit));
        }
        return seen.size();
    };
    EXPECT_EQ(suits(), 1u);
    ClickThrough("SettingsButton");
    ClickThrough("Suits1"); // the second choice: two suits
    ClickThrough("BackButton");
    Settle();
    EXPECT_EQ(TopWindow(), "") << "no question: the suit count does not end the game";
    // The choice is stored, but the cards already dealt keep their single suit.
    EXPECT_EQ(suits(), 1u);
    app.ClickNode("NewButton");
    // The entry is found by its title, so its place in the menu may change.
    for (auto* button : scene->Hud().popUpWindow->popUpButtons) {
        if (button->Title().GetText() == "Random Deal") {
            app.Click(button->WorldPosition());
        }
    }
    Settle();
    EXPECT_EQ(suits(), 2u);
}

namespace {
// The text of a result row's label and value.
std::pair<std::string, std::string> Row(UserWindow::ResultTextLineIniter* line) {
    return {line->Text1().GetText(), line->Text2().GetText()};
}
} // namespace

TEST_F(GameFlowTest, AGameWonWithThePointerEndsInTheResultWindowWithItsLinesAndMarks) {
    settings.isCongratsScreenSet = false;
    Launch(true);
    ClickThrough("Play");
    Settle();
    // The solution turns up while frames pass, so the loop steps until it is there. The bound of
    // 1200 frames turns a missing solution into a failure instead of an endless wait.
    for (int i = 0; i < 1200 && !scene->Stage().GetDealSolution(); ++i) {
        app.Step();
    }
    ASSERT_TRUE(scene->Stage().GetDealSolution()) << "the solver found no solution of the deal";
    // A copy, so the loop below does not depend on what the stage does with its own solution
    // during play.
    const auto solution = *scene->Stage().GetDealSolution();
    for (const auto& step : solution) {
        // Both counters are noted before each step so that its effect can be proved afterwards.
        int movesBefore = scene->Stage().GetManagerLogic().moves;
        int rowsBefore = Engine()->GetData().DealtRowCount();
        if (step.action == State::Move) {
            DragCardOnto(step.idFrom, step.idTo);
        } else {
            app.Key("d");
        }
        Settle();
        // Reads as "if this is a move, the move count grew". A drag that missed would leave the
        // later steps without the table they were found for, so the test stops here. The message
        // gets the step's index from its address, which works because the loop takes references.
        ASSERT_TRUE(step.action != State::Move || scene->Stage().GetManagerLogic().moves > movesBefore)
            << "step " << (&step - solution.data()) << " " << step.idFrom << " -> " << step.idTo;
        // The same for a deal: the D key must add exactly one row.
        ASSERT_TRUE(step.action == State::Move || Engine()->GetData().DealtRowCount() == rowsBefore + 1)
            << "the D key deals a row at step " << (&step - solution.data());
        // An open dialog would stand in the way of the next drag or key.
        if (TopWindow() == "DialogWindow") {
            ClickThrough("Close"); // the automatic completion is offered; the test plays on by hand
        }
    }
    app.StepSeconds(1);
    EXPECT_EQ(TopWindow(), "WinWindow") << "the win window comes first";
    // The win window gives way to the result window by itself. No click is needed, just time.
    app.StepSeconds(2.5);
    ASSERT_EQ(TopWindow(), "ResultWindow")
        << solution.size() << " steps, moves " << scene->Stage().GetManagerLogic().moves;
    auto& result = app.Get<UserWindow::ResultWindowScreen>("ResultWindow");
    EXPECT_TRUE(result.WinLogoObj().IsActive());
    EXPECT_TRUE(result.LeafObj().IsActive());
    auto lines = result.Lines();
    ASSERT_EQ(lines.size(), 5u);
    const auto& logic = scene->Stage().GetManagerLogic();
    // The statistics are arrays with one entry per game type, and this index picks the entry for
    // the current settings.
    int type = StatsSettings::GetGameTypeIndex(settings);
    EXPECT_EQ(Row(lines[0]), (std::pair<std::string, std::string>{
                                 "Total Score", Convert::StringsConvert::ConvertToComaFormat(logic.score)}));
    EXPECT_EQ(lines[0]->Text2().GetColor(), UserWindow::Palette::Green);
    EXPECT_EQ(Row(lines[1]).first, "Best Score");
    EXPECT_EQ(Row(lines[2]).first, "Play Time");
    EXPECT_EQ(Row(lines[3]).first, "Best Time");
    // The rate counts this win, and it is the figure stored and shown by the statistics screen.
    EXPECT_EQ(Row(lines[4]), (std::pair<std::string, std::string>{"Win Rate", "100%"}));
    // One win in one game played.
    EXPECT_EQ(stats.winRate[type], 100);
    // The statistics already hold this win: an equal best is no record.
    EXPECT_EQ(stats.topScore[type], logic.score);
    // The cups mark new records, and score and time merely equal the stored bests.
    EXPECT_FALSE(lines[0]->CupObj().IsActive());
    EXPECT_FALSE(lines[2]->CupObj().IsActive());
    EXPECT_EQ(stats.gamesWon[type], 1);
    EXPECT_EQ(stats.currentWinningStreak[type], 1);
    std::vector<std::string> buttons;
    for (auto* button : result.Buttons()) {
        buttons.push_back(button->Data().name);
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"Replay", "Share", "New"})) << "the confirming button last";

    ClickThrough("Share");
    EXPECT_TRUE(app.Get("WindowNotice").IsActiveInHierarchy()) << "sharing says what it did, over the window";
    EXPECT_EQ(TopWindow(), "ResultWindow") << "the window stays open";
    ClickThrough("New");
    Settle();
    // The win was booked when the game ended. Starting the next deal must not add to the streak.
    EXPECT_EQ(stats.currentWinningStreak[type], 1) << "the game's end is booked once";
    EXPECT_EQ(TopWindow(), "");
}

TEST_F(GameFlowTest, EndGameWithoutAHintShowsTheLostResultAndRecordsTheLossOnce) {
    Launch();
    ClickThrough("Play");
    Settle();
    int type = StatsSettings::GetGameTypeIndex(settings);
    // No hint wanted: the menu is offered whatever the table holds.
    scene->Hud().popUpWindow->show(std::vector<HUD::ButtonModel>{});
    app.ClickNode("HintButton");
    // Whether a fresh deal has a hint depends on the cards, so both ways to the lost result are
    // covered. With a hint the stage is called directly, otherwise the End Game entry is clicked.
    if (scene->Stage().HasHint()) {
        // The deal has a hint: the no-hint menu is reached through its End Game entry directly.
        scene->Stage().OnNoUsefulHintsPressed();
    } else {
        for (auto* button : scene->Hud().popUpWindow->popUpButtons) {
            if (button->Title().GetText() == "End Game") {
                app.Click(button->WorldPosition());
            }
        }
    }
    app.StepSeconds(0.6);
    ASSERT_EQ(TopWindow(), "ResultWindow");
    auto& result = app.Get<UserWindow::ResultWindowScreen>("ResultWindow");
    EXPECT_TRUE(result.LoseLogoObj().IsActive());
    EXPECT_FALSE(result.LeafObj().IsActive());
    // The score of a lost game is white, where a win shows it in green.
    EXPECT_EQ(result.Lines()[0]->Text2().GetColor(), UserWindow::Palette::White);
    EXPECT_EQ(stats.currentLosingStreak[type], 1);
    ClickThrough("Close");
    Settle();
    // The loss was booked when the result opened, so closing the window must leave the streak at
    // 1.
    EXPECT_EQ(stats.currentLosingStreak[type], 1) << "Close does not book the loss a second time";
    EXPECT_EQ(TopWindow(), "");
}

TEST_F(GameFlowTest, LeavingADailyChallengeAsksFirstAndOkBooksTheLossAndOpensTheCalendar) {
    Launch();
    std::vector<int> stored;
    // A bare node is enough here, as the test asks just whether the calendar opened.
    Windows().settings.CalendarPref = {"CalendarScreen", [] { return std::make_unique<Platform::Node>(); }};
    ClickThrough("Play");
    Settle();
    // Setting the flag after the deal turns the running game into a daily challenge, without going
    // through the calendar.
    settings.isCalendarGame = true;
    // Taken before OK clears isCalendarGame, while the settings still describe the game being
    // left.
    int type = StatsSettings::GetGameTypeIndex(settings);
    ClickThrough("MenuButton");
    ASSERT_EQ(TopWindow(), "DialogWindow");
    EXPECT_EQ(static_cast<Platform::Text*>(Windows().TopWindow()->Find("HeadText"))->GetText(),
              "RETURN TO CALENDAR");
    ClickThrough("Cancel");
    EXPECT_EQ(TopWindow(), "");
    // Cancel leaves the game running as a challenge, so the same question can be asked again.
    EXPECT_TRUE(settings.isCalendarGame);
    ClickThrough("MenuButton");
    ClickThrough("OK");
    EXPECT_FALSE(settings.isCalendarGame);
    EXPECT_EQ(stats.currentLosingStreak[type], 1) << "leaving records a lost game";
    EXPECT_EQ(TopWindow(), "CalendarScreen");
}

TEST_F(GameFlowTest, EscapeNeverQuitsButCtrlQDoesAndEscapeWhileTypingFirstEndsTheEdit) {
    Launch();
    app.Key("Escape");
    EXPECT_EQ(quits, 0) << "the menu asks first";
    Windows().ShowInput("NICKNAME", "", "", {{"Cancel", 2, [this] { Windows().Close(); }}}, {});
    app.StepSeconds(0.5);
    // The windows are counted because the input window lies over others, and closing it must
    // remove exactly one.
    const int open = Windows().Animator().WindowsCount();
    // The click puts the field into editing, which is what the first Escape has to end.
    app.ClickNode("InputField");
    app.Key("Escape");
    EXPECT_EQ(Windows().Animator().WindowsCount(), open) << "Escape first ends the edit";
    app.Key("Escape");
    app.StepSeconds(0.5);
    // The second Escape runs the Cancel button's action, which closes the window.
    EXPECT_EQ(Windows().Animator().WindowsCount(), open - 1) << "then it is the window's Cancel";
    app.Key("ctrl+q");
    EXPECT_EQ(quits, 1);
}

TEST_F(GameFlowTest, TheEndOfTheProgramIsASavePoint) {
    Launch();
    // Opening the menu has already saved, so just the difference is meaningful.
    int before = saves;
    Platform::RunOptions run;
    // With a limit of one frame Run returns by itself and its end can be observed.
    run.frames = 1;
    app.App().Run(run);
    EXPECT_EQ(saves, before + 1);
}

TEST_F(GameFlowTest, ADailyChallengeLostWithoutTheScoreServerShowsTheNetworkLine) {
    Launch();
    ClickThrough("Play");
    Settle();
    settings.isCalendarGame = true;
    settings.calendarGameMonth = 3;
    settings.calendarGameDay = 15;
    // Ends the game as lost without playing it. As the game counts as a challenge, the scroll
    // window opens in place of the result window.
    scene->Stage().OnNoUsefulHintsPressed();
    app.StepSeconds(0.6);
    ASSERT_EQ(TopWindow(), "ScrollWindow");
    auto& window = app.Get<UserWindow::ScrollWindowScreen>("ScrollWindow");
    auto lines = window.Lines();
    // One line is the spacer and the other carries the message.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->Text0().GetText(), UserWindow::Texts::NO_NETWORK);
    EXPECT_FALSE(lines[0]->Row().IsActiveInHierarchy()) << "the spacer above the line shows no empty row";
    EXPECT_TRUE(lines[1]->Row().IsActiveInHierarchy());
    std::vector<std::string> buttons;
    for (auto* button : window.Buttons()) {
        buttons.push_back(button->Data().name);
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"Close", "Solution", "Retry"}));
    // Months count from one, so month 3 is shown as March.
    EXPECT_EQ(window.LandscapeDataText().GetText(), "15 MARCH");
}

TEST_F(GameFlowTest, TheTopPlayersTableShowsUpToTheLimitAndMarksThePlayersOwnRowByItsId) {
    Launch();
    ClickThrough("Play");
    Settle();
    settings.calendarGameMonth = 1;
    settings.calendarGameDay = 2;
    // Three records are passed in below and the limit cuts the third.
    settings.overflowRecordLimit = 2;
    settings.deviceUniqueIdentifier = "mine";
    settings.playerName = "Ann";
    // The first record has the player's name and raw identifier, the second the digest of that
    // identifier. Just the second may be marked as the player's own.
    scene->EndWindows().SpawnRecordTableCallback(
        // The server names a player by the digest of the identifier, never by the identifier itself.
        std::vector<ScoreRecord>{
            {1, "Ann", "mine", 12500}, {2, "Bo", Server::Sha256Hex("mine"), 900}, {3, "Cy", "x", 10}});
    app.StepSeconds(0.6);
    auto lines = app.Get<UserWindow::ScrollWindowScreen>("ScrollWindow").Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The label joins place and name, and the score gets its thousands comma.
    EXPECT_EQ(Row(lines[0]), (std::pair<std::string, std::string>{"1.  Ann", "12,500"}));
    EXPECT_EQ(lines[0]->Text1().GetColor(), UserWindow::Palette::White)
        << "the same name, or the raw identifier, is not the player's row";
    EXPECT_EQ(lines[0]->Text2().GetColor(), UserWindow::Palette::Green);
    EXPECT_EQ(lines[1]->Text1().GetColor(), UserWindow::Palette::Yellow);
    EXPECT_EQ(lines[1]->Text2().GetColor(), UserWindow::Palette::Yellow);
}

TEST_F(GameFlowTest, ShowMeHowToWinPlaysTheSolutionWithThePlaybackButtonsAndAsksAtItsEnd) {
    settings.isCongratsScreenSet = false;
    Launch(true);
    ClickThrough("Play");
    Settle();
    // Waits for the solution as in the won game above, with the same bound.
    for (int i = 0; i < 1200 && !scene->Stage().GetDealSolution(); ++i) {
        app.Step();
    }
    ASSERT_TRUE(scene->Stage().GetDealSolution());
    app.ClickNode("SolutionButton");
    // The first entry of the pop-up menu starts the playback.
    app.Click(scene->Hud().popUpWindow->popUpButtons[0]->WorldPosition());
    app.StepSeconds(2);
    EXPECT_TRUE(scene->Hud().IsSolutionLayout());
    EXPECT_TRUE(app.Get("SolutionText").IsActive());
    app.ClickNode("PauseSolutionButton");
    // Read after the pause button, so a second of stepping must leave the count as it is.
    int moves = scene->Stage().GetManagerLogic().moves;
    app.StepSeconds(1);
    EXPECT_EQ(scene->Stage().GetManagerLogic().moves, moves) << "paused";
    // Pressing this button also ends the pause: the playback runs on from here to its end.
    app.ClickNode("X3SolutionButton");
    // The bound of 60 * 240 = 14400 frames ends the loop even if the closing question is never
    // asked.
    for (int i = 0; i < 60 * 240 && TopWindow() != "DialogWindow"; ++i) {
        app.Step();
    }
    ASSERT_EQ(TopWindow(), "DialogWindow");
    EXPECT_EQ(static_cast<Platform::Text*>(Windows().TopWindow()->Find("HeadText"))->GetText(),
              "EXIT FROM SOLUTION");
    // All five rows of the stock were dealt, 5 * 10 = 50 cards, so the solution was played
    // through.
    EXPECT_EQ(Engine()->GetData().DealtRowCount(), 5);
    int type = StatsSettings::GetGameTypeIndex(settings);
    EXPECT_EQ(stats.gamesWon[type], 0) << "a played solution wins nothing";
    ClickThrough("Restart");
    Settle();
    EXPECT_EQ(TopWindow(), "");
    // Restart brings back the normal buttons as well as the table.
    EXPECT_FALSE(scene->Hud().IsSolutionLayout());
}

TEST_F(GameFlowTest, TheDisplaySwitchesHideTheirPartsOfTheStatusBarWhenTheSettingsClose) {
    Launch();
    ClickThrough("Play");
    Settle();
    ClickThrough("SettingsButton");
    ClickThrough("ShowScoreSwitch");
    ClickThrough("BackButton");
    Settle();
    // The reference is used across two visits to the settings, so the bar has to be updated in
    // place, not rebuilt.
    auto& bar = app.Get<HUD::StatusBarView>("StatusBar");
    EXPECT_FALSE(bar.ScoreTextContainer().IsActive());
    EXPECT_TRUE(bar.MoveTextContainer().IsActive());
    ClickThrough("SettingsButton");
    // One switch governs both the moves and the time, while the score has its own and is turned
    // back on here.
    ClickThrough("ShowMoveTimeSwitch");
    ClickThrough("ShowScoreSwitch");
    ClickThrough("BackButton");
    Settle();
    EXPECT_TRUE(bar.ScoreTextContainer().IsActive());
    EXPECT_FALSE(bar.MoveTextContainer().IsActive());
    EXPECT_FALSE(bar.TimeTextContainer().IsActive());
}

TEST_F(GameFlowTest, TheHandSettingMovesTheStockAndTheButtonsToTheOtherSide) {
    Launch();
    ClickThrough("Play");
    Settle();
    // Looks the stock up at each call, so the second call gives the place after the change.
    auto stockX = [this] { return scene->Table().View().GetCurrentStock().WorldPosition().x; };
    float leftStock = stockX();
    float leftUndo = app.Get("UndoButton").WorldPosition().x;
    ClickThrough("SettingsButton");
    ClickThrough("Hand1");
    ClickThrough("BackButton");
    Settle(3);
    // The second hand choice is stored as false.
    EXPECT_FALSE(settings.isHandSet);
    EXPECT_GT(app.Get("UndoButton").WorldPosition().x, leftUndo);
    // Checks just that the stock moved, while the undo button must have gone to the right.
    EXPECT_NE(stockX(), leftStock);
}
