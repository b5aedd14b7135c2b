/*
 * Runs real solver jobs on worker threads and checks that a job leaves the caller's table alone,
 * that its line wins on that table, and that a cancelled job gives nothing. The first two tests
 * start jobs directly and poll them until they are done. The fixture tests put the same service
 * behind the real controller, where the answer is collected by Update. Timing depends on real
 * threads, so the waits are polls with an upper bound.
 */
#include "control/game/SolverJobService.h"

#include "control/support/StageFixture.h"
#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The seed alone decides the shuffle, so a test meets the same one-suit deal on each run.
SolitaireEngine::Solitaire OneSuitDeal(uint32_t seed) {
    auto cards = SolitaireEngine::BuildDeck(1);
    SolitaireEngine::Utility::Random random(seed);
    SolitaireEngine::Shuffle(cards, random);
    return SolitaireEngine::Solitaire(cards);
}

// Sleeps at most 2000 times 10 ms, about 20 s, then asks once more so that a job finishing during
// the last sleep still counts.
bool WaitFor(ISolveJob& job) {
    for (int i = 0; i < 2000 && !job.IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return job.IsDone();
}

} // namespace

TEST(SolverJobService, SolvesOnAWorkerAndTheLineWinsOnTheGamesTable) {
    SolverJobService service;
    auto table = OneSuitDeal(5);
    const SolitaireEngine::Data before = table.GetData().Copy();
    auto job = service.Start(table, false, false);
    ASSERT_TRUE(WaitFor(*job));
    EXPECT_TRUE(table.GetData() == before) << "the job worked on its own copy";
    auto steps = job->TakeResult();
    ASSERT_TRUE(steps);
    for (const auto& step : *steps) {
        ASSERT_TRUE(table.Play(step));
    }
    EXPECT_TRUE(table.IsComplete());
}

TEST(SolverJobService, ACancelledSolveEndsWithoutAResult) {
    SolverJobService service;
    auto table = OneSuitDeal(6);
    auto job = service.Start(table, false, false);
    job->Cancel();
    ASSERT_TRUE(WaitFor(*job));
    EXPECT_FALSE(job->TakeResult());
}

namespace {

// The controller with the real worker-thread solver.
class ControllerWithWorkerSolver : public StageFixture {
protected:
    SolverJobService workers;
    void SetUp() override {
        // This SetUp replaces the base one, so Build does not run. The manager gets the worker
        // service in place of the test solver and no game store, and the flow has to be pointed at
        // it here.
        manager.emplace(StageServices{settings, stats, view, table, hud, windows, flow, sound, services,
                                      random, &workers, &winningDeals});
        flow.manager = &*manager;
    }
};

} // namespace

TEST_F(ControllerWithWorkerSolver, TheFrameStepPicksUpTheSolutionOfTheDealWhenTheWorkerIsDone) {
    Deal();
    EXPECT_FALSE(manager->GetDealSolution()) << "not before the worker has answered";
    // FRAME is only simulated time, so the sleep is what gives the worker real time, about 5 s in
    // all.
    for (int frame = 0; frame < 1000 && !manager->GetDealSolution(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        manager->Update(FRAME);
    }
    ASSERT_TRUE(manager->GetDealSolution());
    EXPECT_NE(manager->GetPositionLine(), nullptr) << "the dealt table is the table as it stands";
    PlaySolution();
    Frames(1);
    EXPECT_TRUE(Engine().IsComplete());
    EXPECT_EQ(windows.wins, 1);
}

TEST_F(ControllerWithWorkerSolver, ANewDealWhileTheWorkerRunsDoesNotWaitForIt) {
    Deal();
    Deal();
    Deal();
    EXPECT_EQ(view.inits, 3);
}
