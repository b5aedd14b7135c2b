// The automatic completion offer and the solution playback, with the solver's results.
#include "control/support/StageFixture.h"

#include <algorithm>

namespace {

class Completion : public StageFixture {
protected:
    int AutoCompleteRequests() const {
        int n = 0;
        for (const auto& request : solver.requests) {
            n += request.isAutocomplete ? 1 : 0;
        }
        return n;
    }
    int Offers() const {
        int n = 0;
        for (const auto& dialog : windows.dialogs) {
            n += dialog.heading == "AUTO COMPLETE TO WIN" ? 1 : 0;
        }
        return n;
    }
    // Plays the solution until the rules would allow the offer; fails the test when they never do.
    void PlayUntilTheOfferIsAllowed() {
        bool seenBefore = false;
        PlaySolution([&] {
            const bool allowed = manager->IsRuleAprooveAutoComplete();
            seenBefore = seenBefore || (!allowed && AutoCompleteRequests() > 0);
            return allowed;
        });
        EXPECT_FALSE(seenBefore) << "no completion was sought before the table allowed it";
        ASSERT_TRUE(manager->IsRuleAprooveAutoComplete());
    }
};

} // namespace

TEST_F(Completion, TheOfferComesOnceWhenTheTableAllowsAndCloseLeavesTheGameToThePlayer) {
    Deal();
    PlayUntilTheOfferIsAllowed();
    Frames(0.3f);
    EXPECT_EQ(AutoCompleteRequests(), 1);
    EXPECT_EQ(Offers(), 0) << "the offer waits half a second";
    Frames(0.5f);
    ASSERT_EQ(Offers(), 1);
    EXPECT_EQ(windows.dialogs.back().text, "Auto complete this game\nor close for manual complete.");
    ASSERT_EQ(windows.dialogs.back().buttons.size(), 2u);
    EXPECT_EQ(windows.dialogs.back().buttons[0].name, "Auto");
    EXPECT_EQ(windows.dialogs.back().buttons[0].color, 0);
    EXPECT_EQ(windows.dialogs.back().buttons[1].name, "Close");
    EXPECT_EQ(windows.dialogs.back().buttons[1].color, 2);
    windows.Press("Close");
    EXPECT_EQ(windows.closes, 1);
    Frames(5);
    PlaySolution(); // finishing by hand
    Frames(1);
    EXPECT_TRUE(Engine().IsComplete());
    EXPECT_EQ(Offers(), 1);
    EXPECT_EQ(AutoCompleteRequests(), 1);
}

TEST_F(Completion, AutoPlaysTheCompletionToTheWin) {
    Deal();
    PlayUntilTheOfferIsAllowed();
    Frames(1);
    ASSERT_EQ(Offers(), 1);
    const int moves = hud.move;
    windows.Press("Auto");
    EXPECT_EQ(table.speed, SpeedKind::AutoComplete);
    EXPECT_TRUE(hud.triggerUp);
    EXPECT_FALSE(hud.triggerAction) << "the blocker has no tap action";
    Frames(30);
    EXPECT_TRUE(Engine().IsComplete());
    EXPECT_EQ(windows.wins, 1);
    EXPECT_EQ(stats.gamesWon[TypeIndex()], 1);
    EXPECT_GT(hud.move, moves) << "every played step counts a move";
}

TEST_F(Completion, NoOfferWhenTheSolverFindsNoCompletion) {
    Deal();
    solver.mode = TestSolver::Mode::GiveUp;
    PlayUntilTheOfferIsAllowed();
    Frames(2);
    EXPECT_EQ(AutoCompleteRequests(), 1);
    EXPECT_EQ(Offers(), 0);
}

TEST_F(Completion, ACompletionFoundForAnOlderTableIsNotOffered) {
    Deal();
    PlayUntilTheOfferIsAllowed();
    solver.hold = true;
    Frames(FRAME); // the solve starts and keeps running
    ASSERT_EQ(AutoCompleteRequests(), 1);
    solver.hold = false;
    // One more step of the line: the table is not the one the solver was given.
    PlaySolution([&, steps = 0]() mutable { return steps++ == 1; });
    solver.Release();
    Frames(2);
    EXPECT_EQ(AutoCompleteRequests(), 2) << "sought again for the table as it is now";
    EXPECT_EQ(Offers(), 1);
}

// A drag begun before the offer came may land while it is up; "Auto" must not then play steps found for
// the table before that move.
TEST_F(Completion, AnOfferOvertakenByAMoveIsSoughtAgainInsteadOfPlayed) {
    Deal();
    PlayUntilTheOfferIsAllowed();
    Frames(1);
    ASSERT_EQ(Offers(), 1);
    const auto& solution = *manager->GetDealSolution();
    ASSERT_LT(nextStep, solution.size());
    PlayStep(solution[nextStep++]);
    windows.Press("Auto");
    EXPECT_FALSE(manager->IsPlayingBack());
    Frames(2);
    EXPECT_EQ(AutoCompleteRequests(), 2) << "sought again for the table as it is now";
    ASSERT_EQ(Offers(), 2);
    windows.Press("Auto");
    Frames(30);
    EXPECT_TRUE(Engine().IsComplete());
    EXPECT_EQ(windows.wins, 1);
}

TEST_F(Completion, ANewDealDropsTheSolveOfTheLastOne) {
    solver.hold = true;
    Deal();
    Deal();
    EXPECT_EQ(solver.Cancelled(), 1);
    EXPECT_FALSE(manager->GetDealSolution());
    solver.Release();
    Frames(FRAME);
    ASSERT_TRUE(manager->GetDealSolution());
    PlaySolution();
    Frames(1);
    EXPECT_TRUE(Engine().IsComplete()) << "the solution is the one of this deal";
}

// While the completion plays, the player's moves, taps, stock taps, undo and hints change nothing: a step
// of theirs would leave the played list behind the table.
TEST_F(Completion, ThePlayersActionsWaitWhileTheCompletionPlays) {
    Deal();
    PlayUntilTheOfferIsAllowed();
    Frames(1);
    ASSERT_EQ(Offers(), 1);
    windows.Press("Auto");
    EXPECT_TRUE(manager->IsPlayingBack());
    const auto move = AnyMove();
    ASSERT_TRUE(move.has_value());
    const SolitaireEngine::Data before = Table().Copy();
    const int moves = hud.move;
    table.moving = true;
    manager->OnDropCard(move->idFrom, Engine().GetParentID(move->idFrom), {move->idTo});
    manager->OnClickCard(move->idFrom, Engine().GetParentID(move->idFrom));
    manager->OnClickDeck();
    manager->OnUndoPressed();
    manager->OnHintsPressed();
    EXPECT_TRUE(Table() == before);
    EXPECT_EQ(hud.move, moves);
    EXPECT_EQ(table.clearMoves, 0) << "no flight of the completion was stopped";
    table.moving = false;
    Frames(30);
    EXPECT_TRUE(Engine().IsComplete());
    EXPECT_EQ(windows.wins, 1);
}
