/*
 * Pins how ManagerLogic scores a deal and files its result, using plain settings and statistics
 * records and a HUD that remembers what it was shown. A test usually picks a scoring mode, calls
 * InitScoring to open a deal, adds payments or sets the timer, and lets Refresh or AddScore
 * recompute the score. The end-of-game calls then write to the shared records, where the test
 * reads them back. InitScoring also rearms those calls, so a test that ends several deals has to
 * open each one.
 */
#include "control/scoring/ManagerLogic.h"

#include "control/support/RecordingHud.h"
#include "settings/records/GameSettings.h"
#include "settings/records/StoredRange.h"
#include "settings/records/StatsSettings.h"

#include <gtest/gtest.h>

#include <climits>

using ManagerUtils::ManagerLogic;

namespace {

// One row of the scoring table. The two stored scores differ in the cumulative rows, so reading
// the wrong slot shows up as a wrong opening score.
struct Mode {
    const char* name;
    bool standard;
    bool cumulative;
    bool oneCard;
    int storedOne;
    int storedThree;
    int expectedStart;
    int expectedType;
};

class ManagerLogicTest : public ::testing::Test {
protected:
    GameSettings settings;
    StatsSettings stats;
    RecordingHud hud;
    // Declared last because it is built from the three members above. It sees later changes to
    // settings, which is why SetMode works on a logic that already exists.
    ManagerLogic logic{settings, stats, &hud};

    void SetMode(bool standard, bool cumulative, bool oneCard) {
        settings.isStandardSet = standard;
        settings.isComulativeVegasSet = cumulative;
        settings.isOneCardSet = oneCard;
    }
};

} // namespace

TEST_F(ManagerLogicTest, OpeningScoreAndGameTypeOfEveryScoringMode) {
    // Vegas opens at -52, and cumulative Vegas adds the stored score of its card count: 300 - 52 =
    // 248 for one card, 400 - 52 = 348 for three. The standard flag wins over a cumulative flag
    // that is still set.
    const Mode modes[] = {
        {"standard", true, false, true, 0, 0, 0, 0},
        {"standard, cumulative still remembered", true, true, false, 300, 400, 0, 0},
        {"Vegas", false, false, true, 300, 400, -52, 1},
        {"Vegas three", false, false, false, 300, 400, -52, 1},
        {"cumulative Vegas one", false, true, true, 300, 400, 248, 2},
        {"cumulative Vegas three", false, true, false, 300, 400, 348, 2},
    };
    for (const Mode& mode : modes) {
        SetMode(mode.standard, mode.cumulative, mode.oneCard);
        settings.scoreComulativeVegasOne = mode.storedOne;
        settings.scoreComulativeVegasThree = mode.storedThree;
        // A leftover no mode expects, so the rows opening at 0 prove that InitScoring wrote the
        // score.
        logic.score = 999;
        logic.InitScoring();
        EXPECT_EQ(logic.score, mode.expectedStart) << mode.name;
        EXPECT_EQ(logic.GetGameTypeIndex(), mode.expectedType) << mode.name;
        EXPECT_EQ(logic.GetSolitaireType(), mode.expectedType) << mode.name;
    }
    EXPECT_EQ(hud.score, 348) << "the opening score is shown";

    // The deal's own suit count files it, whatever the settings say.
    settings.cardPlayInGame = CardPlayInGameType::One;
    // The loop leaves cumulative Vegas set, index 2. Four suits file the deal six places further,
    // at 8, and two suits three places further, at 5.
    logic.SetDealSuitCount(4);
    EXPECT_EQ(logic.GetGameTypeIndex(), 8);
    logic.SetDealSuitCount(2);
    EXPECT_EQ(logic.GetGameTypeIndex(), 5);
}

TEST_F(ManagerLogicTest, InitScoringStartsEveryDealFresh) {
    settings.isGameStarted = true;
    logic.moves = 40;
    logic.timer = 120;
    logic.countDeckTurn = 2;
    logic.isGameWin = true;
    logic.isAllowBlinkHint = logic.isAllowAutoComplete = logic.isAllowFinish = false;
    logic.hintTimer.Tick(9);
    // The score is recomputed from the payments, so a leftover here would return at the next
    // Refresh even if the score itself had been cleared.
    logic.payments = 300;
    logic.InitScoring();
    EXPECT_EQ(logic.moves, 0);
    EXPECT_EQ(logic.timer, 0);
    EXPECT_EQ(logic.countDeckTurn, 0);
    EXPECT_FALSE(settings.isGameStarted);
    EXPECT_FALSE(logic.isGameWin);
    EXPECT_TRUE(logic.isAllowBlinkHint && logic.isAllowAutoComplete && logic.isAllowFinish);
    // Without the reset this tick would bring the timer to 18 instead of 9.
    EXPECT_FALSE(logic.hintTimer.Tick(9));
    EXPECT_EQ(logic.payments, 0);
    EXPECT_EQ(logic.score, 0);
}

TEST_F(ManagerLogicTest, TheScoreIsThePaymentsLessThePenaltiesOfTheWholeSecondsNeverBelowZeroInStandard) {
    logic.InitScoring();
    logic.AddScore(5);
    logic.timer = 9.9f;
    logic.Refresh();
    EXPECT_EQ(logic.score, 5);
    logic.timer = 10.0f;
    logic.Refresh();
    EXPECT_EQ(hud.score, 3) << "two points per whole ten seconds";
    // Four whole tens cost 8 against payments of 5, so the score stops at 0 instead of -3.
    logic.timer = 40.0f;
    logic.Refresh();
    EXPECT_EQ(logic.score, 0);
    // Payments are now 6 against 8 owed. Adding to the displayed 0 instead of the payments would
    // wrongly show 1.
    logic.AddScore(1);
    EXPECT_EQ(logic.score, 0) << "the penalties are owed whatever the order of payments and time";
    logic.isGameWin = true;
    logic.Refresh();
    // The result is 250 and not 248, so the floor at zero applies before the bonus is added.
    EXPECT_EQ(logic.score, 10000 / 40) << "a win adds the bonus of the whole seconds";

    SetMode(false, false, false);
    logic.InitScoring();
    // -52 - 10 = -62. In standard mode the 100 seconds set next would cost another 20.
    logic.AddScore(-10);
    logic.timer = 100;
    logic.Refresh();
    EXPECT_EQ(logic.score, -62) << "Vegas has no time penalty and goes below zero";
    EXPECT_EQ(hud.score, -62);
}

TEST_F(ManagerLogicTest, HugeStoredCumulativeScoresSaturateInsteadOfOverflowing) {
    constexpr int LIMIT = StoredRange::SCORE_LIMIT;
    SetMode(false, true, true);
    // The limit applies to the finished sum of stored score, -52 and payment, not to the stored
    // score alone: INT_MAX with no payment gives LIMIT, not LIMIT - 52.
    const struct {
        int stored;
        int payment;
        int expected;
    } cases[] = {
        {LIMIT, 0, LIMIT - 52},
        {LIMIT, 60, LIMIT},
        {LIMIT - 500, 1000, LIMIT},
        {-LIMIT, 0, -LIMIT},
        {-LIMIT + 10, -100, -LIMIT},
        // Past what a reader lets in: held at the stored bounds, so what is stored reads back.
        {INT_MAX, 0, LIMIT},
        {2147483000, 1000, LIMIT},
        {INT_MIN, 0, -LIMIT},
    };
    for (const auto& c : cases) {
        settings.scoreComulativeVegasOne = c.stored;
        // Needed for every case, since the bookkeeping below runs only once per deal.
        logic.InitScoring();
        logic.AddScore(c.payment);
        EXPECT_EQ(logic.score, c.expected) << c.stored << " + " << c.payment;
        logic.isGameWin = true;
        logic.SetStopStatsAndSetting();
        EXPECT_EQ(settings.scoreComulativeVegasOne, c.expected) << "stored as shown";
    }
}

TEST_F(ManagerLogicTest, TheFirstActionCountsTheGameOnceAndEveryActionClearsTheIdleHint) {
    logic.InitScoring();
    logic.hintTimer.Tick(9.5f);
    logic.isAllowBlinkHint = false;
    logic.StartCountGame();
    // The second call finds isGameStarted already set and must not count the game again.
    logic.StartCountGame();
    EXPECT_TRUE(settings.isGameStarted);
    EXPECT_EQ(stats.gamesPlayed[0], 1);
    EXPECT_TRUE(logic.isAllowBlinkHint);
    EXPECT_FALSE(logic.hintTimer.Tick(9.5f));

    logic.InitScoring(); // a restart counts the re-dealt game at its next first action
    logic.StartCountGame();
    EXPECT_EQ(stats.gamesPlayed[0], 2);
}

TEST_F(ManagerLogicTest, MovesAreShown) {
    logic.AddMoves();
    logic.AddMoves();
    EXPECT_EQ(logic.moves, 2);
    EXPECT_EQ(hud.move, 2);
}

TEST_F(ManagerLogicTest, EndOfGameBookkeepingAppliesOncePerDeal) {
    SetMode(false, true, true);
    logic.InitScoring();
    logic.score = 130;
    logic.isGameWin = true;
    EXPECT_TRUE(logic.SetStopStatsAndSetting());
    EXPECT_FALSE(logic.SetStopStatsAndSetting()) << "a result-window button after the game's end";
    EXPECT_EQ(stats.currentWinningStreak[2], 1);
    EXPECT_EQ(stats.maxWinningStreak[2], 1);
    EXPECT_TRUE(settings.isGameWon);
    EXPECT_EQ(settings.scoreComulativeVegasOne, 130);

    // Guarded separately from SetStopStatsAndSetting, so it still applies once after that call has
    // been used up.
    EXPECT_TRUE(logic.SetStatsScoreAndTime(130, 300));
    EXPECT_FALSE(logic.SetStatsScoreAndTime(130, 300));
    EXPECT_EQ(stats.gamesWon[2], 1);
    EXPECT_EQ(stats.topScore[2], 130);
    EXPECT_EQ(stats.shortestTime[2], 300);

    logic.InitScoring(); // the next deal, given up
    EXPECT_TRUE(logic.SetStopStatsAndSetting());
    EXPECT_EQ(stats.currentWinningStreak[2], 0);
    EXPECT_EQ(stats.currentLosingStreak[2], 1);
    EXPECT_FALSE(settings.isGameWon);
    // The new deal opened at 130 - 52 = 78, and giving up stores that, so the opening cost is
    // kept.
    EXPECT_EQ(settings.scoreComulativeVegasOne, 130 - 52);
}

TEST_F(ManagerLogicTest, OnlyCumulativeVegasStoresItsScoreBack) {
    // A value neither mode produces, placed in the three-card slot that this loop's card setting
    // would select.
    settings.scoreComulativeVegasThree = 77;
    for (bool standard : {true, false}) {
        SetMode(standard, false, false);
        logic.InitScoring();
        logic.score = 500;
        logic.SetStopStatsAndSetting();
    }
    EXPECT_EQ(settings.scoreComulativeVegasThree, 77);
}

TEST_F(ManagerLogicTest, DeckTurnsLeft) {
    EXPECT_TRUE(logic.HasDeckTurn());
    // The field counts turns already used. Under the default settings two are allowed, so 0 and 1
    // leave a turn and 2 leaves none.
    logic.countDeckTurn = 1;
    EXPECT_TRUE(logic.HasDeckTurn());
    logic.countDeckTurn = 2;
    EXPECT_FALSE(logic.HasDeckTurn());
}
