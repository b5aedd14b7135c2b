#pragma once

#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"
#include "support/TestApp.h"
#include "windows/PopUpManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A headless app with the window layer over an empty table and a fresh settings record.
class WindowFixture : public ::testing::Test {
protected:
    // Half the reference size: the canvas is the same, the software renderer has a quarter of the pixels.
    WindowFixture() : app(960, 540), slot(settings) {
        manager = &app.Root().Add<UserWindow::PopUpManager>();
        manager->services.playSound = [this](UserWindow::UiSound s) { sounds.push_back(s); };
        manager->services.resetCompletedRuns = [this] { log.push_back("reset runs"); };
        app.Step();
    }

    // A button record that writes its name to the log.
    UserWindow::ResultButtonData Logged(const std::string& name, int color) {
        return {name, color, [this, name] { log.push_back(name); }};
    }
    int OpenCount() const { return manager->Animator().WindowsCount(); }
    Platform::Vec2 TopPosition() const { return manager->TopWindow()->LocalPosition(); }

    TestSupport::TestApp app;
    GameSettings settings;
    RecordSlot<GameSettings> slot;
    UserWindow::PopUpManager* manager = nullptr;
    std::vector<UserWindow::UiSound> sounds;
    std::vector<std::string> log;
};
