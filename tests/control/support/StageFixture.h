#pragma once

#include "control/game/StageManager.h"
#include "control/game/WinningDeals.h"
#include "control/support/Fakes.h"
#include "control/support/RecordingHud.h"
#include "control/support/TestSolver.h"
#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// A controller wired to recording fakes, with a seeded generator so every deal replays.
class StageFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.05f;
    using ContractCommand = SolitaireEngine::Model::ContractCommand;

    GameSettings settings;
    StatsSettings stats;
    RecordingView view;
    FakeTable table;
    RecordingHud hud;
    RecordingWindows windows;
    LoopbackFlow flow;
    RecordingSound sound;
    RecordingServices services;
    RecordingGameStore gameStore;
    TestSolver solver;
    WinningDeals winningDeals;
    SolitaireEngine::Utility::Random random{20261223};
    std::optional<StageManager> manager;

    void SetUp() override { Build(); }
    void Build();

    SolitaireEngine::Solitaire& Engine() { return *manager->GetSolitaire(); }
    const SolitaireEngine::Data& Table() { return Engine().GetData(); }
    int TypeIndex() const { return StatsSettings::GetGameTypeIndex(settings); }

    // A new deal, built on the next frame as in the game.
    void Deal();
    void Frames(float seconds, float dt = FRAME);
    // One step of a solution as a player makes it: a drop onto the target, or a tap on the stock.
    void PlayStep(const ContractCommand& step);
    // Plays on along the deal's solution until `stop` holds or the steps run out; answers how many steps
    // were played. A new deal starts the line again.
    size_t PlaySolution(const std::function<bool()>& stop = {});
    // The next step of the solution that PlaySolution would play.
    size_t nextStep = 0;
    // A movable card of the table and a place the rules allow it onto (a first move of the deal).
    std::optional<ContractCommand> AnyMove();
};
