// Pictures of the game's screens for looking at, not for checking: run with
//   QUILLMOOR_SHOTS=/tmp/shots test_game_scene --gtest_also_run_disabled_tests --gtest_filter='*Shots*'
#include "SceneFixture.h"

#include <cstdlib>
#include <filesystem>

namespace {
// The folder is created if need be and may already exist. Without the environment variable the
// pictures go to the system's temporary folder.
std::string ShotPath(const char* name) {
    const char* dir = std::getenv("QUILLMOOR_SHOTS");
    std::filesystem::path base = dir != nullptr ? dir : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    return (base / name).string();
}
} // namespace

class SceneShots : public SceneFixture {
protected:
    // The wait lets windows finish opening before the picture is taken. A picture that cannot be
    // written fails the test.
    void Shoot(const char* name) {
        app.StepSeconds(0.6);
        EXPECT_TRUE(app.Screenshot(ShotPath(name)));
    }
    void Play() {
        Launch();
        ClickThrough("Play");
        Settle();
    }
};

// The DISABLED_ prefix keeps these tests out of an ordinary run.
TEST_F(SceneShots, DISABLED_Menu) {
    app.Resize(1920, 1080);
    Launch();
    Shoot("menu.png");
    app.Resize(1080, 1920);
    Shoot("menu_portrait.png");
}

TEST_F(SceneShots, DISABLED_HudOverTheTable) {
    app.Resize(1920, 1080);
    Play();
    // The figures are put straight into the display, so the picture shows a game in progress
    // without one being played.
    scene->Hud().SetMove(27);
    scene->Hud().SetTime(254);
    scene->Hud().SetScore(412);
    Shoot("hud_landscape.png");
    app.ClickNode("NewButton");
    Shoot("hud_newmenu.png");
    scene->Hud().popUpWindow->hide();
    app.Resize(1080, 1920);
    // Turning the window lays the table out again, so the cards need time to come to rest.
    Settle();
    Shoot("hud_portrait.png");
}

TEST_F(SceneShots, DISABLED_SettingsAndStatistics) {
    app.Resize(1920, 1080);
    // The four lists share one index, the game type: type 0 has 12 games, 7 wins, a best score of
    // 1253 and a shortest time of 221. Types 3 and 5 are zero throughout and show how an unplayed
    // type looks.
    stats.gamesPlayed = {12, 3, 5, 0, 2, 0};
    stats.gamesWon = {7, 1, 2, 0, 1, 0};
    stats.topScore = {1253, 980, 140, 0, 65, 0};
    stats.shortestTime = {221, 402, 380, 0, 610, 0};
    Play();
    ClickThrough("SettingsButton");
    Shoot("settings.png");
    app.Resize(1080, 1920);
    Shoot("settings_portrait.png");
    app.Resize(1920, 1080);
    ClickThrough("BackButton");
    Settle();
    scene->Windows().ShowStats();
    Shoot("statistics.png");
    app.Resize(1080, 1920);
    Shoot("statistics_portrait.png");
    app.Resize(1920, 1080);
    scene->Windows().Close();
    // Gives the statistics window time to close before the next one opens.
    app.StepSeconds(0.5);
    scene->Windows().ShowCenter();
    Shoot("help_centre.png");
    scene->Windows().ShowManual();
    app.StepSeconds(0.5);
    scene->Windows().ShowControl();
    Shoot("manual_controls.png");
}

TEST_F(SceneShots, DISABLED_DialogAndResult) {
    app.Resize(1920, 1080);
    Play();
    ClickThrough("SettingsButton");
    ClickThrough("Scoring1");
    ClickThrough("BackButton");
    Shoot("dialog.png");
    ClickThrough("Cancel");
    // Cancel has restored the scoring, so this time the settings close without a question.
    ClickThrough("BackButton");
    Settle();
    scene->Hud().SetSolutionAvailable(true);
    app.ClickNode("HintButton");
    scene->Hud().popUpWindow->hide();
    scene->Stage().OnNoUsefulHintsPressed();
    Shoot("result_lost.png");
}
