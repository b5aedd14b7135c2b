#pragma once

#include "screens/scene/GameScene.h"
#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"
#include "settings/records/StatsSettings.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <optional>

// The whole game scene, headless, played through pointer events.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() : app(960, 540), settingsSlot(settings), statsSlot(stats) {}

    void Launch(bool useSolver = false) {
        GameSceneOptions options;
        options.seed = 20261223;
        options.useSolver = useSolver;
        options.saveProgress = [this] { ++saves; };
        options.quit = [this] { ++quits; };
        scene.emplace(app.App(), settings, stats, std::move(options));
        scene->Start();
        app.Step();
    }
    // Frames until the cards rest and nothing is pending (the deal animation included), at most `seconds`.
    void Settle(double seconds = 8) {
        for (double t = 0; t < seconds; t += app.FrameSeconds()) {
            app.Step();
            auto& stage = scene->Stage();
            if (!stage.IsDealPending() && !scene->Table().View().IsDealing() &&
                !scene->Table().Adapter().IsCardsMoving() && !scene->Hud().triggerLess->IsActive()) {
                app.StepSeconds(0.1);
                return;
            }
        }
    }
    void ClickThrough(const char* name) {
        app.ClickNode(name);
        app.StepSeconds(0.5);
    }
    const SolitaireEngine::Solitaire* Engine() { return scene->Stage().GetSolitaire(); }
    UserWindow::PopUpManager& Windows() { return scene->Windows(); }
    std::string TopWindow() {
        auto* top = Windows().TopWindow();
        return top == nullptr ? "" : top->Name();
    }

    TestSupport::TestApp app;
    GameSettings settings;
    StatsSettings stats;
    RecordSlot<GameSettings> settingsSlot;
    RecordSlot<StatsSettings> statsSlot;
    std::optional<GameScene> scene;
    int saves = 0;
    int quits = 0;
};
