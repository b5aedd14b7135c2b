// Pictures of the windows for looking at, not for checking: run with
//   QUILLMOOR_SHOTS=/tmp/shots test_windows --gtest_also_run_disabled_tests --gtest_filter='*Shots*'
#include "WindowFixture.h"
#include "platform/Image.h"
#include "windows/ui/Palette.h"

#include <cstdlib>
#include <filesystem>

using namespace UserWindow;

namespace {
// Gives the full path for a picture and makes sure its folder exists. Without the environment
// variable the pictures go to the system's temporary directory.
std::string ShotPath(const char* name) {
    const char* dir = std::getenv("QUILLMOOR_SHOTS");
    std::filesystem::path base = dir != nullptr ? dir : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    return (base / name).string();
}
} // namespace

class WindowShots : public WindowFixture {
protected:
    void SetUp() override {
        // Twice the fixture's width and height, so four times the pixels to render.
        app.Resize(1920, 1080);
        auto& felt = app.Root().Add<Platform::Image>("Felt", Platform::Texture::White());
        felt.SetColor(Palette::Felt);
        // Anchors at opposite corners with no extra size stretch the felt over its whole parent.
        felt.SetAnchors({0, 0}, {1, 1});
        felt.SetSizeDelta({0, 0});
        // The fixture's constructor has already added the manager, so the felt joins the root
        // after it and would cover the windows. As first sibling it is drawn behind them.
        felt.SetAsFirstSibling();
    }
    // Waits out the 0.4 second slide so the window is at rest in the picture. Only the writing of
    // the file is checked.
    void Shoot(const char* name) {
        app.StepSeconds(0.5);
        EXPECT_TRUE(app.Screenshot(ShotPath(name)));
    }
};

TEST_F(WindowShots, DISABLED_Dialog) {
    manager->ShowDialog("CHANGE SETTING", "It will end your current game.\nAre you sure?",
                        {Logged("Ok", 1), Logged("Cancel", 2)});
    Shoot("dialog.png");
}

TEST_F(WindowShots, DISABLED_Result) {
    settings.isGameWon = true;
    manager->ShowResult(std::nullopt,
                        {{"Total Score", Palette::White, true, "1253", Palette::Green},
                         {"Best Score", Palette::White, false, "1180", Palette::White},
                         {"Play Time", Palette::White, false, "04:12", Palette::Green},
                         {"Best Time", Palette::White, false, "03:58", Palette::White},
                         {"Winning Rate", Palette::White, false, "42%", Palette::White}},
                        true, {Logged("Share", 0), Logged("Replay", 2), Logged("New", 1)});
    Shoot("result.png");
}

TEST_F(WindowShots, DISABLED_Manual) {
    manager->ShowManual();
    // The manual has to be at rest first; a window opened during its slide would destroy it.
    app.StepSeconds(0.5);
    manager->ShowRule();
    Shoot("rules.png");
}
