/*
 * Runs the game scene without a display and gives tests the hands of a player: clicking, dragging
 * and waiting. Settings, statistics and window size can be prepared before Launch, which builds
 * the scene on them with a fixed seed and steps one frame. Saving and quitting only raise
 * counters, so tests can count them. The helpers that reach into the scene need Launch to have
 * run, because the scene does not exist before it.
 */
#pragma once

#include "screens/scene/GameScene.h"
#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"
#include "settings/records/StatsSettings.h"
#include "support/TestApp.h"

#include <algorithm>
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
        int quiet = 0;
        // Ten quiet frames in a row are required and a busy one sets the count back to 0, so a
        // short gap between two animations does not pass for rest. Reaching the time limit ends
        // the wait without failing the test.
        for (double t = 0; t < seconds && quiet < 10; t += app.FrameSeconds()) {
            app.Step();
            auto& stage = scene->Stage();
            bool busy = stage.IsDealPending() || scene->Table().View().IsDealing() ||
                        scene->Table().Adapter().IsCardsMoving() || stage.GetCommandUpdater().HasNext() ||
                        scene->Hud().triggerLess->IsActive();
            quiet = busy ? 0 : quiet + 1;
        }
    }
    void ClickThrough(const char* name) {
        app.ClickNode(name);
        app.StepSeconds(0.5);
    }
    // Drags a card by its visible strip until it lies over the target, lets it catch up, and drops it.
    void DragCardOnto(int id, int targetId) {
        auto& card = app.Get("Card id: " + std::to_string(id));
        auto& target = app.Get("Card id: " + std::to_string(targetId));
        Platform::Vec2 centre = card.WorldPosition();
        float visible = card.Size().y;
        for (const auto& child : card.Children()) {
            if (child->Name().rfind("Card id: ", 0) == 0) {
                // Cards lying on this one are its child nodes and hide its lower part. With a card
                // 100 high and a child 20 below it, only the top 20 remain visible.
                visible = std::min(visible, centre.y - child->WorldPosition().y);
            }
        }
        // The middle of the visible strip: in that example 50 - 10 = 40 above the centre. A card
        // with nothing on it is held at its centre.
        Platform::Vec2 from{centre.x, centre.y + card.Size().y / 2 - visible / 2};
        // The offset of the grip is added to the target, so the card's centre lands on the
        // target's centre and not the pointer.
        Platform::Vec2 release = target.WorldPosition() + (from - centre);
        app.Press(from);
        for (int k = 1; k <= 12; ++k) {
            app.MoveTo(from + (release - from) * (static_cast<float>(k) / 12));
        }
        app.Step(20);
        app.Release(release);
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
    // Declared after the app and the records it is built on, so it is destroyed before them.
    std::optional<GameScene> scene;
    int saves = 0;
    int quits = 0;
};
