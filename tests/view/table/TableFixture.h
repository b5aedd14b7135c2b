#pragma once
// The real table view and the real game controller in one headless scene, with a recording HUD and
// quiet windows. Tests play through real pointer events.

#include "control/game/StageManager.h"
#include "control/interfaces/IGameFlow.h"
#include "control/interfaces/IGameHud.h"
#include "control/interfaces/IGameWindows.h"
#include "control/interfaces/IServices.h"
#include "engine/Solitaire.h"
#include "platform/Random.h"
#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"
#include "settings/records/StatsSettings.h"
#include "support/TestApp.h"
#include "view/TableView.h"
#include "view/card/CardItem.h"
#include "view/motion/SmoothMovementManager.h"
#include "view/stage/SolitaireSpiderCheck.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ViewTest {

struct Hud : IGameHud {
    int notifications = 0;
    int partialBlockers = 0;
    int moves = 0;
    void ResetStatusBars() override {}
    void SetMove(int move) override { moves = move; }
    void SetTime(int) override {}
    void SetScore(int) override {}
    void SetSolutionLayout(bool) override {}
    void setTrigger(bool isFull, std::function<void()>) override { partialBlockers += isFull ? 0 : 1; }
    void HideTriggerLess() override {}
    void SetSolutionAvailable(bool) override {}
    void ShowNotification() override { ++notifications; }
};

struct Windows : IGameWindows {
    int wins = 0;
    void ShowDialog(const std::string&, const std::string&, std::vector<WindowButton>) override {}
    void ShowWin(std::function<void()> onComplete) override {
        ++wins;
        if (onComplete) {
            onComplete();
        }
    }
    void Close() override {}
    void ShowManual() override {}
    void ShowStats() override {}
    void PopUpReturnToMenu() override {}
    void PopUpReturnToCalendar() override {}
    void PopUpBackToCalendar() override {}
    void PopUpExitSolution() override {}
};

struct Flow : IGameFlow {
    StageManager* manager = nullptr;
    void FromManagerToMenu() override {}
    void FromManagerToNewGame() override { manager->OnNewGame(); }
    void FromManagerToRestartGame() override { manager->OnRestartGame(); }
    void FromManagerToCalendar() override {}
    void FromManagerToSettings() override {}
};

struct Services : IServices {
    void SaveProgress() override {}
    void ReportScore() override {}
    void Log(const std::string&) override {}
};

// Runs the controller's frame step inside the scene's frame.
class ControllerTicker : public Platform::Node {
public:
    explicit ControllerTicker(StageManager& manager_)
        : Platform::Node("ControllerTicker"), manager(&manager_) {}
    void Update(float dt) override { manager->Update(dt); }

private:
    StageManager* manager;
};

class Table {
public:
    explicit Table(int width = 1920, int height = 1080, std::uint32_t seed = 11, bool leftHand = false);
    ~Table();

    TestSupport::TestApp app;
    GameSettings settings;
    StatsSettings stats;
    RecordSlot<GameSettings> settingsSlot{settings};
    RecordSlot<StatsSettings> statsSlot{stats};
    Platform::Random platformRandom{5};
    SolitaireEngine::Utility::Random random;
    Hud hud;
    Windows windows;
    Flow flow;
    Services services;
    std::unique_ptr<TableView> table;
    std::unique_ptr<StageManager> manager;

    SolitaireStageViewHelperClass& View() { return table->View(); }
    const SolitaireEngine::Solitaire& Engine() { return *manager->GetSolitaire(); }
    CardItem& Card(int id) { return View().getCardById(id); }

    // A new deal, played until the opening deal has landed.
    void NewGame();
    // Steps frames until no card flies, no deal runs and no run is being removed, for a few frames in a row.
    void Settle(double maxSeconds = 10);

    // Where the card is visible (the strip above the card lying on it), in canvas units.
    Platform::Vec2 GrabPoint(CardItem& card);
    // Drags card `id` so that it comes to rest over `targetId`'s place, holding before the release.
    void DragCardOnto(int id, int targetId);
    void DragCardTo(int id, Platform::Vec2 to);
    void TapCard(int id);
    void TapStock();
    // The first column (from the left) whose top is face up and satisfies `accept`.
    std::vector<int> ColumnIds(int column);
};

// A deal whose first free move is known: finds a movable top card and a legal destination.
struct LegalMove {
    int id = -1;
    int target = -1;
};
std::optional<LegalMove> FindMove(const SolitaireEngine::Solitaire& engine, bool wantIllegal = false);

} // namespace ViewTest
