// The help that rests on the solver: the hint from its line, the lost warning and the undo back to a
// winnable table, and "Show me how to win" from the table as it stands, with its progress and Cancel.
#include "control/support/StageFixture.h"

#include <algorithm>

using SolitaireEngine::Model::State;
using SolitaireEngine::Solving::SolverOutcome;

namespace {

// Starts each test from a deal that is winnable as dealt but lost once all stock rows are down, so
// both answers of the solver can be reached on demand.
class Help : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The first one-suit deal the solver wins, and proves lost once every row is dealt before any move.
        for (uint32_t seed = 1; seed < 60; ++seed) {
            // Reseeding before each Deal makes the deal depend on the seed alone, so every run
            // settles on the same one.
            random = SolitaireEngine::Utility::Random(seed);
            Deal();
            // The rows are dealt on a copy, so the game on the stage stays as it was dealt.
            auto dealt = Engine().Copy();
            const bool wins = OutcomeOf(dealt.GetData()) == SolverOutcome::Solved;
            while (dealt.GetData().CanDealRow()) {
                dealt.Play(ContractCommand(State::ShiftDeckOnece, -1, -1));
            }
            if (wins && OutcomeOf(dealt.GetData()) == SolverOutcome::Unsolved) {
                // Stopping here leaves the matching deal on the stage.
                break;
            }
        }
        // Gives the background solve time to answer before the test begins.
        Frames(0.2f);
    }
    // Deals every stock row at once without a move: for these deals the solver proves that table lost.
    void DealEveryRow() {
        while (Engine().GetData().CanDealRow()) {
            manager->OnClickDeck();
            Frames(0.2f);
        }
    }
    // Asks the solver directly for a verdict to compare the manager with. It is a static call, so
    // the `mode` and `hold` set on the fixture's solver do not affect it. The outcome starts as
    // GaveUp, so a table counts as won or lost only when the solver says so.
    static SolverOutcome OutcomeOf(const SolitaireEngine::Data& data) {
        SolverOutcome outcome = SolverOutcome::GaveUp;
        TestSolver::Solve(data, false, &outcome);
        return outcome;
    }
    // Null when no dialog was shown. The pointer goes into the vector, so it must not be kept
    // across a step that may add another dialog.
    const RecordingWindows::Dialog* LastDialog() const {
        return windows.dialogs.empty() ? nullptr : &windows.dialogs.back();
    }
    bool HasButton(const RecordingWindows::Dialog& dialog, const std::string& name) const {
        return std::any_of(dialog.buttons.begin(), dialog.buttons.end(),
                           [&](const WindowButton& b) { return b.name == name; });
    }
};

} // namespace

TEST_F(Help, TheFirstHintIsTheSolversNextStepForTheTableAsItStands) {
    // The counter lives in the lambda, which answers true on its seventh call and stops the play
    // there, away from the opening table.
    PlaySolution([&, steps = 0]() mutable { return steps++ == 6; });
    Frames(0.2f);
    const auto* line = manager->GetPositionLine();
    ASSERT_NE(line, nullptr) << "the background solve answered for the table as it stands";
    ASSERT_TRUE(OutcomeOf(Table()) == SolverOutcome::Solved);
    const auto hints = manager->GetHints();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.front(), line->front());
    EXPECT_EQ(std::count(hints.begin(), hints.end(), line->front()), 1) << "not repeated by the rule hints";

    // Following the hints' first step each time wins the game.
    for (int step = 0; step < 400 && !Engine().IsComplete(); ++step) {
        // The table changed with the last step, so the solver needs time to answer for the new one
        // before hints are asked for. The limit of 400 steps ends the loop if the hints ever went
        // in circles.
        Frames(0.2f);
        const auto next = manager->GetHints();
        ASSERT_FALSE(next.empty());
        ASSERT_NE(manager->GetPositionLine(), nullptr) << "step " << step;
        PlayStep(next.front());
    }
    Frames(1);
    EXPECT_TRUE(Engine().IsComplete());
}

// Runs the same story with the warning setting on and off. The verdict and the undo must not
// depend on it; only the notice does.
class LostWarning : public Help, public testing::WithParamInterface<bool> {};

TEST_P(LostWarning, ALostTableIsReportedOnlyWhenAskedAndTheUndoBringsBackATableTheSolverWins) {
    settings.isWarnLostSet = GetParam();
    ASSERT_TRUE(OutcomeOf(Table()) == SolverOutcome::Solved);
    DealEveryRow();
    Frames(0.2f);
    ASSERT_TRUE(OutcomeOf(Table()) == SolverOutcome::Unsolved);
    // The manager knows the table is lost in both runs, even when the player is not told.
    EXPECT_TRUE(manager->IsPositionLost());
    EXPECT_EQ(hud.lostNotice, GetParam());

    manager->OnUndoToWinnablePressed();
    Frames(0.5f);
    EXPECT_FALSE(manager->IsSearching());
    EXPECT_FALSE(hud.lostNotice);
    const int rows = Engine().GetData().DealtRowCount();
    // All five rows were dealt, so at least one has to be taken back.
    EXPECT_LT(rows, 5);
    EXPECT_TRUE(OutcomeOf(Table()) == SolverOutcome::Solved);
    // The latest winnable table: one row more is lost again.
    manager->OnClickDeck();
    Frames(0.2f);
    // Every step in the history was a dealt row, so this deal returns to the table just after the
    // chosen one. Had the search stopped at 2 rows while 3 could still be won, the solver would
    // answer Solved here and the check would fail.
    EXPECT_FALSE(OutcomeOf(Table()) == SolverOutcome::Solved);
    EXPECT_EQ(hud.lostNotice, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Setting, LostWarning, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) { return row.param ? "On" : "Off"; });

TEST_F(Help, ShowMeHowToWinPlaysFromTheTableAsItStandsAndRecordsNoWin) {
    PlaySolution([&] { return hud.move >= 20; });
    Frames(0.2f);
    const auto before = Table().Copy();
    manager->OnSolutionPressed();
    EXPECT_TRUE(std::count(flow.calls.begin(), flow.calls.end(), "restart") == 0) << "no re-deal";
    // The playback takes the table as the player left it, after at least 20 moves, and has not
    // played a step yet.
    EXPECT_TRUE(Table() == before);
    EXPECT_TRUE(hud.solutionLayout);
    EXPECT_EQ(table.speed, SpeedKind::Solution1x);
    manager->OnExitSolution();
    EXPECT_EQ(windows.exitSolution, 1);
    const auto paused = Table().Copy();
    Frames(1);
    EXPECT_TRUE(Table() == paused) << "the exit question holds the playback";
    // Choosing a speed also lets the held playback go on.
    manager->OnPlaySolutionPressed(3);
    Frames(40);
    EXPECT_TRUE(Engine().IsComplete());
    EXPECT_EQ(windows.exitSolution, 2) << "the end of the playback asks again";
    EXPECT_EQ(windows.wins, 0);
    EXPECT_EQ(stats.gamesWon[TypeIndex()], 0);
    // The player's own moves were on the undo stack before; after the playback nothing is left
    // there to undo.
    EXPECT_FALSE(manager->GetExecutor().HasCommands());
}

TEST_F(Help, ShowMeHowToWinOnALostTableSaysSoAndOffersTheUndoEvenWithTheWarningOff) {
    DealEveryRow();
    Frames(0.2f);
    EXPECT_FALSE(hud.lostNotice) << "the warning is off";
    manager->OnSolutionPressed();
    Frames(0.2f);
    ASSERT_NE(LastDialog(), nullptr);
    EXPECT_EQ(LastDialog()->text, "This game cannot be won from here.");
    EXPECT_TRUE(HasButton(*LastDialog(), "Close"));
    EXPECT_TRUE(hud.lostNotice) << "the undo offer comes with the answer";
    EXPECT_FALSE(hud.solutionLayout);
    windows.Press("Close");
    // Works although the warning is off, and leaves behind a table whose solution is already
    // known.
    manager->OnUndoToWinnablePressed();
    Frames(0.5f);
    EXPECT_FALSE(hud.lostNotice);
    EXPECT_TRUE(OutcomeOf(Table()) == SolverOutcome::Solved);
    manager->OnSolutionPressed();
    // Checked with no frame in between, so the playback cannot have waited for a new search.
    EXPECT_TRUE(manager->IsPlayingBack()) << "the known line plays at once";
}

TEST_F(Help, ASearchThatRunsOutOfBoundsIsShownAsSuch) {
    solver.mode = TestSolver::Mode::GiveUp;
    // The deal's own solution was found before the solver was set to give up. A dealt row makes a
    // new table without a known line, so the button has to start a search.
    manager->OnClickDeck();
    Frames(0.2f);
    manager->OnSolutionPressed();
    ASSERT_FALSE(solver.requests.empty());
    // The search the player asks for gets the long reach. The request list is checked first
    // because back() needs an element.
    EXPECT_TRUE(solver.requests.back().reach == SolveReach::Long);
    Frames(0.1f);
    ASSERT_NE(LastDialog(), nullptr);
    EXPECT_EQ(LastDialog()->text, "No solution was found in time.");
    EXPECT_FALSE(manager->IsPlayingBack());
}

TEST_F(Help, ALongSearchShowsItsProgressAndCancelLeavesTheGameAsItWas) {
    manager->OnClickDeck();
    Frames(0.2f);
    const auto before = Table().Copy();
    const size_t undoDepth = manager->GetExecutor().Count();
    solver.hold = true;
    // A new table, so no line is known yet and the search must run.
    manager->OnUndoPressed();
    // Undoing the row and dealing it again gives the same table and undo depth as before, so the
    // two values saved above still hold for the checks at the end.
    manager->OnClickDeck();
    Frames(FRAME); // the background solve starts, and gives way to the search
    manager->OnSolutionPressed();
    ASSERT_TRUE(manager->IsSearching());
    Frames(0.2f);
    EXPECT_FALSE(hud.searchProgress) << "a quick answer shows no progress";
    // The progress appears between 0.2 and 0.3 seconds after the search began.
    Frames(0.1f);
    EXPECT_TRUE(hud.searchProgress);
    manager->OnCancelSearchPressed();
    EXPECT_FALSE(hud.searchProgress);
    EXPECT_FALSE(manager->IsSearching());
    solver.hold = false;
    // Lets the held solve finish only after the cancel, so a late answer would show up as a
    // playback or a dialog in the checks below.
    solver.Release();
    Frames(1);
    EXPECT_NE(manager->GetPositionLine(), nullptr) << "the background solve takes the table up again";
    EXPECT_TRUE(Table() == before);
    EXPECT_EQ(manager->GetExecutor().Count(), undoDepth);
    EXPECT_FALSE(manager->IsPlayingBack());
    EXPECT_TRUE(windows.dialogs.empty());
    EXPECT_FALSE(hud.solutionLayout);
}

TEST_F(Help, TheUndoSearchShowsProgressAndCancelUndoesNothing) {
    settings.isWarnLostSet = true;
    DealEveryRow();
    Frames(0.2f);
    ASSERT_TRUE(hud.lostNotice);
    const auto before = Table().Copy();
    // Keeps the search of the history from finishing, so it is still running when the progress is
    // checked and the cancel comes.
    solver.hold = true;
    manager->OnUndoToWinnablePressed();
    Frames(0.3f);
    EXPECT_TRUE(hud.searchProgress);
    manager->OnUndoPressed();
    EXPECT_TRUE(Table() == before) << "no undo while the history is searched";
    manager->OnCancelSearchPressed();
    // The answer released after the cancel must not undo anything: the table stays as it was and
    // the notice stays up.
    solver.Release();
    Frames(1);
    EXPECT_FALSE(hud.searchProgress);
    EXPECT_TRUE(Table() == before);
    EXPECT_TRUE(hud.lostNotice);
}


TEST_F(Help, AMoveDuringASearchEndsItAndTheTableAsItStandsIsSolvedAgain) {
    solver.hold = true;
    // The dealt row makes a new table while the solver is held, so no line is known and the button
    // below starts a search.
    manager->OnClickDeck();
    manager->OnSolutionPressed();
    ASSERT_TRUE(manager->IsSearching());
    Frames(0.3f);
    ASSERT_TRUE(hud.searchProgress);
    manager->OnUndoPressed(); // refused while the history may be searched
    ASSERT_TRUE(manager->IsSearching());
    const auto move = AnyMove();
    ASSERT_TRUE(move.has_value());
    // Unlike the undo above, a move is accepted during a search. It changes the table being
    // searched, so the search ends at once, without waiting for a frame.
    PlayStep(*move);
    EXPECT_FALSE(manager->IsSearching()) << "the answer would be for another table";
    EXPECT_FALSE(hud.searchProgress);
    solver.hold = false;
    solver.Release();
    Frames(0.5f);
    // The answer for the old table must start nothing and show nothing, even though it is released
    // after the move.
    EXPECT_FALSE(manager->IsPlayingBack());
    EXPECT_TRUE(windows.dialogs.empty());
    EXPECT_NE(manager->GetPositionLine(), nullptr) << "the background solve answered for the new table";
}
