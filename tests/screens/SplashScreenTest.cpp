/*
 * Drives the splash with recording hooks in place of the real loaders, so one list of strings
 * shows both the order of the start-up steps and the frame on which each of them falls.
 */
#include "screens/flow/SplashScreen.h"

#include "settings/records/GameSettings.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

// The splash is drawn once before the pictures and the game scene load, each on a frame of its own.
TEST(SplashScreen, PreparesTheStoredDataInOrderThenLoadsTheGameOneFrameApart) {
    TestSupport::TestApp app(480, 270);
    GameSettings settings;
    std::vector<std::string> steps;
    SplashServices hooks;
    hooks.initPlayerPref = [&] { steps.push_back("prefs"); };
    hooks.initNamePref = [&] { steps.push_back("name"); };
    hooks.initCalendarPref = [&] { steps.push_back("calendar"); };
    hooks.loadImageSettings = [&] { steps.push_back("images"); };
    hooks.loadStage = [&] { steps.push_back("stage"); };
    auto& splash = app.Root().Add<SplashScreen>(settings, hooks);
    splash.Start();
    // Start runs the three preference hooks itself, before any frame has been stepped.
    EXPECT_EQ(steps, (std::vector<std::string>{"prefs", "name", "calendar"}));
    EXPECT_EQ(steps.size(), 3u) << "nothing more before the splash has been drawn";
    app.Step();
    EXPECT_EQ(steps.back(), "images");
    EXPECT_EQ(steps.size(), 4u);
    app.Step();
    EXPECT_EQ(steps.back(), "stage");
    // A frame after the stage has loaded adds nothing: three preferences, images and stage stay
    // five entries.
    app.Step();
    EXPECT_EQ(steps.size(), 5u) << "the game scene loads once";
}
