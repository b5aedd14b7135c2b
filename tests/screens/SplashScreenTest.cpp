#include "screens/flow/SplashScreen.h"

#include "settings/records/GameSettings.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

TEST(SplashScreen, PreparesTheStoredDataInOrderThenLoadsTheGameAfterItsTwoWaits) {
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
    EXPECT_EQ(steps, (std::vector<std::string>{"prefs", "name", "calendar"}));
    app.StepSeconds(0.95);
    EXPECT_EQ(steps.size(), 3u);
    app.StepSeconds(0.1);
    EXPECT_EQ(steps.back(), "images");
    app.StepSeconds(0.4);
    EXPECT_EQ(steps.size(), 4u);
    app.StepSeconds(0.1);
    EXPECT_EQ(steps.back(), "stage");
}
