// The life of one game through the controller: deal, first action, scoring, timers, win, restart,
// leaving and coming back.
#include "control/support/StageFixture.h"
#include "engine/ContractError.h"

#include <algorithm>
#include <numeric>

using SolitaireEngine::Model::State;

namespace {

// Takes single games through the controller and checks what each stage leaves behind in the view,
// HUD, statistics, settings and windows. The tests share one rhythm: set the options, call Deal,
// act through manager or the solution player, then let time pass with Frames or Update. Time
// matters as much as the calls, because a deal is built on the frame after its request and a win
// is announced half a second after the last run left. Options that shape the opening score are
// therefore set before Deal, and callbacks such as winDone and danceEnd are called by the tests
// themselves to move a won game on.
class LifeCycle : public StageFixture {};

} // namespace

// OnNewGame clears the old cards at once but leaves building the deal to the next Update, so the
// view is checked on both sides of that frame. The ASSERT on inits protects the reads of
// dealtCards and grid that follow.
TEST_F(LifeCycle, ADealHandsTheViewTheEnginesCardsAndWaitsForTheFirstAction) {
    manager->Start();
    EXPECT_EQ(flow.calls, std::vector<std::string>{"menu"});
    EXPECT_EQ(manager->GetSolitaire(), nullptr) << "no engine before the first game";

    manager->OnNewGame();
    EXPECT_EQ(table.removeCards, 1);
    EXPECT_EQ(view.inits, 0) << "the deal is built on the next frame";
    manager->Update(FRAME);
    ASSERT_EQ(view.inits, 1);

    std::vector<int> ids;
    for (const auto& card : view.dealtCards) {
        ids.push_back(card.id);
    }
    // The order is compared before the sort, since sorting destroys it. The sorted list must then
    // be exactly 1 to 104, which rules out a missing or duplicate card.
    EXPECT_EQ(ids, Table().GetStartingCardsId()) << "the view deals the engine's starting list";
    std::sort(ids.begin(), ids.end());
    std::vector<int> expected(104);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(ids, expected);
    // The first index is the row and the second the column. Column 0 holds six cards, so its open
    // card is in row 5 with a covered one in row 4; column 9 holds five, so its open card is in
    // row 4 and row 5 is blank.
    EXPECT_EQ(view.grid[5][0], "1");
    EXPECT_EQ(view.grid[4][0], "0");
    EXPECT_EQ(view.grid[4][9], "1");
    EXPECT_EQ(view.grid[5][9], " ");

    Frames(30);
    EXPECT_FALSE(settings.isGameStarted);
    EXPECT_EQ(hud.time, 0) << "the clock waits for the first action";
    EXPECT_EQ(stats.gamesPlayed[TypeIndex()], 0);
}

TEST_F(LifeCycle, TheFirstActionStartsTheClockAndCountsTheGameOnce) {
    Deal();
    // The second click must change nothing: gamesPlayed stays at 1 because the count belongs to
    // the change from waiting to started, not to the click.
    manager->OnClickAnywhere();
    manager->OnClickAnywhere();
    EXPECT_TRUE(settings.isGameStarted);
    EXPECT_EQ(stats.gamesPlayed[TypeIndex()], 1);
    Frames(12.5f);
    // The HUD gets whole seconds cut off, not rounded: 12.5 s is shown as 12.
    EXPECT_EQ(hud.time, 12);
}

TEST_F(LifeCycle, MovesAndUndoChangeTheScoreAsTheScoringModeSays) {
    // One scoring mode with its expected scores. stored is the cumulative balance before the deal,
    // and start already has the 52 of a Vegas deal taken off: 200 - 52 = 148. Only the standard
    // mode pays 5 for the first move here.
    struct Case {
        const char* name;
        bool standard;
        bool cumulative;
        int stored;
        int start;
        int afterMove;
    };
    const Case cases[] = {
        {"standard", true, false, 0, 0, 5},
        {"Vegas", false, false, 0, -52, -52},
        {"cumulative Vegas", false, true, 200, 148, 148},
    };
    for (const Case& c : cases) {
        // The mode and the stored balance must be in place before Deal, because the opening score
        // is worked out from them there.
        settings.isStandardSet = c.standard;
        settings.isComulativeVegasSet = c.cumulative;
        settings.scoreComulativeVegasThree = c.stored;
        Deal();
        EXPECT_EQ(hud.score, c.start) << c.name;
        auto move = AnyMove();
        ASSERT_TRUE(move) << c.name;
        PlayStep(*move);
        EXPECT_EQ(hud.score, c.afterMove) << c.name << ": a first arrival on a column";
        EXPECT_EQ(hud.move, 1) << c.name;
        manager->OnUndoPressed();
        EXPECT_EQ(hud.score, c.start) << c.name << ": undo takes the payment back";
        EXPECT_EQ(hud.move, 1) << c.name << ": undo never lowers the moves";
        EXPECT_EQ(Table().GetStartingCardsId(), Engine().GetStartingCardsId());
        // Playing the same move again checks that undo also forgets that the arrival was paid. In
        // the standard mode the score runs 0, 5, 0, 5; if the payment stayed marked as made, the
        // last value would be 0.
        PlayStep(*move);
        EXPECT_EQ(hud.score, c.afterMove) << c.name << ": the undone payment is paid again";
    }
}

// The penalty is 2 points for each full ten seconds, and the score stops at 0. From 5 points,
// passing 10 s gives 3; the 25 s frame then passes 20 s and 30 s, giving 1 and then 0 instead of
// -1.
TEST_F(LifeCycle, TheTimePenaltyFollowsTheClocksWholeSecondsWhateverTheFrames) {
    Deal();
    auto move = AnyMove();
    ASSERT_TRUE(move);
    PlayStep(*move); // the clock starts here and runs one frame
    ASSERT_EQ(hud.score, 5);
    Frames(9.8f, 0.1f);
    EXPECT_EQ(hud.score, 5) << "not yet ten whole seconds";
    Frames(0.2f, 0.1f);
    EXPECT_EQ(hud.score, 3);
    manager->Update(25.0f);
    EXPECT_EQ(hud.score, 0) << "one 25 s frame takes the penalties of its 25 seconds, down to 0";
    // The clock stands at about 35 s, and 35 / 10 is 3 in whole numbers. This confirms that the
    // long frame was counted in full and crossed two more ten-second marks.
    EXPECT_EQ(static_cast<int>(manager->GetManagerLogic().timer) / 10, 3);

    settings.isStandardSet = false; // Vegas: no time penalty
    Deal();
    manager->OnClickAnywhere();
    Frames(35.0f, 0.5f);
    EXPECT_EQ(hud.score, -52);
}

TEST_F(LifeCycle, AWinAddsTheTimeBonusAndUpdatesTheStatisticsOnce) {
    settings.isStandardSet = false; // Vegas: no time penalty falls into the half second before the win
    Deal();
    ASSERT_TRUE(manager->GetDealSolution());
    manager->OnClickAnywhere();
    // A large starting time makes the bonus small and easy to tell apart: 10000 / 300 is 33 in
    // whole numbers. It is spent in one frame after the click, as the clock does not run before
    // the first action.
    manager->Update(300.0f); // the game's clock stands at 300 s when play begins
    const int type = TypeIndex();
    PlaySolution();
    // These 0.2 s stay inside the half second wait, so the engine is complete while no window is
    // open yet. The score must be read here, before the next 0.6 s carry the game past the wait
    // and add the bonus.
    Frames(0.2f);
    ASSERT_TRUE(Engine().IsComplete());
    EXPECT_EQ(windows.wins, 0) << "the win comes half a second after the last run left";
    const int scoreBeforeBonus = hud.score;
    Frames(0.6f);
    const int seconds = static_cast<int>(manager->GetManagerLogic().timer);
    ASSERT_EQ(windows.wins, 1);
    EXPECT_EQ(hud.score, scoreBeforeBonus + 10000 / seconds) << "the bonus of the whole seconds";
    EXPECT_EQ(stats.gamesWon[type], 1);
    EXPECT_EQ(stats.currentWinningStreak[type], 1);
    EXPECT_EQ(stats.topScore[type], hud.score);
    EXPECT_EQ(stats.shortestTime[type], seconds);
    EXPECT_TRUE(settings.isGameWon);
    EXPECT_GE(services.saves, 1) << "the end of a game is a save point";
    EXPECT_EQ(services.reports, 1);
    EXPECT_EQ(sound.Count(SoundKind::Win), 1);

    const int shownTime = hud.time;
    Frames(20);
    EXPECT_EQ(hud.time, shownTime) << "after the win the clock stands still";

    // The steps after a win are chained by callbacks: closing the win window sets danceEnd, and
    // calling danceEnd opens the result window. Each must be called in this order for the next to
    // exist.
    windows.winDone();
    ASSERT_TRUE(table.danceEnd) << "the celebration follows the win window";
    table.danceEnd();
    EXPECT_EQ(windows.returnToMenu, 1);
    manager->SetStopStatsAndSetting(); // "New" in the result window
    // Two further ways of ending the game follow the win, and the counts must not move.
    // gamesPlayed also stays at 1, since the new deal has had no action yet.
    manager->GeneralNewGame();
    EXPECT_EQ(stats.gamesWon[type], 1);
    EXPECT_EQ(stats.currentWinningStreak[type], 1) << "the bookkeeping is not applied a second time";
    EXPECT_EQ(stats.gamesPlayed[type], 1);
}

// The player may leave for a new deal while the win window or the celebration still runs (the HUD's
// menu was open as the last run left): the old game's result window must not come over the new deal.
TEST_F(LifeCycle, AWinLeftForANewDealShowsNoResultOverTheNewDeal) {
    Deal();
    PlaySolution();
    Frames(0.6f);
    ASSERT_EQ(windows.wins, 1);
    // The callback is copied before the new deal and called after it, which plays the case of an
    // old window reporting back late. The controller has to notice that its game is gone.
    auto winDone = windows.winDone;
    manager->OnNewGamePressed();
    Frames(1);
    ASSERT_FALSE(Engine().IsComplete()) << "a new deal is on the table";
    winDone();
    // The late callback need not start a celebration, and calling an empty std::function throws,
    // so danceEnd is tested first.
    if (table.danceEnd) {
        table.danceEnd();
    }
    EXPECT_EQ(windows.returnToMenu, 0);
    EXPECT_EQ(stats.gamesWon[TypeIndex()], 1);

    // Left during the celebration instead.
    nextStep = 0;
    // The solution is played from nextStep, which has to be back at 0 because this is another
    // deal.
    PlaySolution();
    Frames(0.6f);
    ASSERT_EQ(windows.wins, 2);
    windows.winDone();
    ASSERT_TRUE(table.danceEnd);
    auto danceEnd = table.danceEnd;
    manager->OnNewGamePressed();
    Frames(1);
    danceEnd();
    EXPECT_EQ(windows.returnToMenu, 0);
}

TEST_F(LifeCycle, ARestartDealsTheSameCardsWithEverythingRestored) {
    Deal();
    const SolitaireEngine::Data dealt = Table().Copy();
    const auto starting = view.dealtCards;
    // The predicate stops the playing once the HUD shows 30 moves. The check after it makes sure
    // the table really differs from the deal, or the later comparison would prove nothing.
    PlaySolution([&] { return hud.move >= 30; });
    ASSERT_FALSE(Table() == dealt);
    Frames(15);
    manager->OnRestartPressed();
    windows.Press("OK"); // a game with moves asks first
    EXPECT_EQ(flow.calls.back(), "restart");
    EXPECT_TRUE(Table() == dealt) << "columns, stock and foundations are back at the deal";
    EXPECT_EQ(view.restartIds, Table().GetStartingCardsId());
    EXPECT_EQ(manager->GetCardContainer(), starting);
    EXPECT_FALSE(manager->GetExecutor().HasCommands());
    EXPECT_EQ(hud.move, 0);
    EXPECT_EQ(hud.time, 0);
    EXPECT_EQ(hud.score, 0);
    EXPECT_FALSE(settings.isGameStarted);
    EXPECT_EQ(stats.gamesPlayed[TypeIndex()], 1);
    // The restart alone leaves gamesPlayed at 1; the click raises it to 2, by the same
    // first-action rule as a new deal.
    manager->OnClickAnywhere();
    EXPECT_EQ(stats.gamesPlayed[TypeIndex()], 2) << "the re-dealt game counts at its first action";
    EXPECT_TRUE(hud.solutionAvailable) << "the same deal keeps its solution";

    PlayStep(*AnyMove());
    // This entry asks no question, unlike OnRestartPressed, so it has to empty the history itself.
    manager->OnRestartGame(); // reached straight from the screen flow
    EXPECT_FALSE(manager->GetExecutor().HasCommands()) << "older undo steps do not fit the re-dealt table";
    EXPECT_TRUE(Table() == dealt);
}

TEST_F(LifeCycle, BackToTheMenuContinuesAStartedGameWithoutItsUndoHistory) {
    Deal();
    PlayStep(*AnyMove());
    Frames(5);
    // A copy is needed for the comparison after leaving, as the table itself belongs to the
    // running game.
    const SolitaireEngine::Data before = Table().Copy();
    manager->OnBackToMenuPressed();
    EXPECT_EQ(flow.calls.back(), "menu");
    EXPECT_TRUE(settings.isGameStarted);
    EXPECT_TRUE(Table() == before);
    EXPECT_FALSE(manager->GetExecutor().HasCommands());
    manager->OnContinueGame();
    Frames(3);
    // The 5 s before the menu and the 3 s after it add up to 8.
    EXPECT_EQ(hud.time, 8) << "the game time goes on";
    EXPECT_EQ(hud.move, 1);
}

TEST_F(LifeCycle, EndGameRecordsALossOnce) {
    Deal();
    manager->OnClickAnywhere();
    const int type = TypeIndex();
    manager->OnNoUsefulHintsPressed();
    EXPECT_EQ(stats.currentLosingStreak[type], 1);
    EXPECT_EQ(windows.returnToMenu, 1) << "the result window of a lost game";
    EXPECT_FALSE(hud.solutionLayout);
    EXPECT_GE(services.saves, 1);
    // The loss was booked when the game ended, so closing the result window must leave the streak
    // at 1. The lost challenge below then raises the same streak to 2.
    manager->SetStopStatsAndSetting(); // "Close" in the result window
    EXPECT_EQ(stats.currentLosingStreak[type], 1);

    settings.isCalendarGame = true;
    settings.calendarData = "";
    Deal();
    manager->OnClickAnywhere();
    manager->OnNoUsefulHintsPressed();
    EXPECT_EQ(windows.returnToCalendar, 1) << "a daily challenge ends with the top-players window";
    EXPECT_EQ(stats.currentLosingStreak[type], 2);
}

TEST_F(LifeCycle, CumulativeVegasStoresItsScoreAtTheEndOfTheGameOnly) {
    settings.isStandardSet = false;
    settings.isComulativeVegasSet = true;
    settings.isOneCardSet = true;
    settings.scoreComulativeVegasOne = 100;
    Deal();
    // The opening score is 100 - 52 = 48. Had the re-deal stored it, the next opening would be 48
    // - 52 = -4; that value may appear only after the game has really ended.
    EXPECT_EQ(hud.score, 48);
    manager->OnRestartPressed(); // leaving through a re-deal stores nothing
    EXPECT_EQ(settings.scoreComulativeVegasOne, 100);
    EXPECT_EQ(hud.score, 48) << "the re-dealt game shows its opening score";
    manager->OnClickAnywhere();
    manager->OnNoUsefulHintsPressed();
    EXPECT_EQ(settings.scoreComulativeVegasOne, 48);
    Deal();
    EXPECT_EQ(hud.score, 48 - 52);
}

TEST_F(LifeCycle, LongGamesAndBigScoresKeepTheFrameGoing) {
    settings.isStandardSet = false;
    settings.isComulativeVegasSet = true;
    settings.scoreComulativeVegasThree = 250000;
    Deal();
    EXPECT_EQ(hud.bar.scoreText(), "249,948");
    manager->OnClickAnywhere();
    // 90000 s are 25 hours, past the 24 hours the time text can show. The text stops at its limit
    // while hud.time counts on to 90001.
    EXPECT_NO_THROW(manager->Update(90000.0f));
    EXPECT_NO_THROW(manager->Update(1.0f));
    EXPECT_EQ(hud.bar.timeText(), "24:00:00+");
    EXPECT_EQ(hud.time, 90001);

    Deal(); // a game won with no time on the clock gets no bonus
    const int before = manager->GetManagerLogic().score;
    // The bonus divides 10000 by the whole seconds played, so a clock at 0 has to be caught before
    // the division.
    manager->AddScoreTimeBonus();
    EXPECT_EQ(manager->GetManagerLogic().score, before);
}

TEST_F(LifeCycle, LeavingDuringTheWinWaitStillRecordsTheWinButShowsNothingOverTheNextDeal) {
    Deal();
    PlaySolution();
    Frames(0.2f);
    ASSERT_TRUE(Engine().IsComplete());
    manager->GeneralNewGame();
    // Two seconds outlast the half second wait of the old game, so a win window still pending from
    // it would have appeared by now.
    Frames(2);
    EXPECT_EQ(stats.gamesWon[TypeIndex()], 1);
    EXPECT_EQ(windows.wins, 0);
    EXPECT_FALSE(manager->GetManagerLogic().isGameWin) << "the new deal is not won";
    EXPECT_EQ(view.inits, 2);
}
