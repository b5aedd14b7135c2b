#include "control/game/SolverJobService.h"

#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

SolitaireEngine::Solitaire OneSuitDeal(uint32_t seed) {
    auto cards = SolitaireEngine::BuildDeck(1);
    SolitaireEngine::Utility::Random random(seed);
    SolitaireEngine::Shuffle(cards, random);
    return SolitaireEngine::Solitaire(cards);
}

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
