/*
 * Builds the main menu and turns its buttons, Enter and the back key into calls on the flow
 * dispatcher or the window manager. The constructor makes the whole picture once, with a button
 * list that depends on whether a game is in progress. Update waits for a scene: the first time it
 * finds one, the menu subscribes to orientation and key events, lays itself out, saves the
 * settings and sets the badge. The destructor takes the subscriptions back. The daily challenge
 * needs standard scoring, so its button may lead through a dialog before the calendar opens.
 */
#include "screens/menu/MainMenuScreen.h"

#include "art/CardArt.h"
#include "platform/Scene.h"
#include "screens/flow/GameFlowDispatcher.h"
#include "screens/ui/ArtTextures.h"
#include "settings/records/GameSettings.h"
#include "windows/PopUpManager.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

#include <SDL_keycode.h>
#include <algorithm>

namespace Ui = UserWindow::Ui;
namespace Palette = UserWindow::Palette;
using Icon = UserWindow::Skin::Icon;

MainMenuScreen::MainMenuScreen(GameFlowDispatcher& flow, UserWindow::PopUpManager& popUps,
                               GameSettings& settings, MenuServices hooks)
    : Node("MenuScreen"), flow(flow), popUps(popUps), settings(settings), services(std::move(hooks)) {
    Ui::Fill(*this);
    auto& felt = Ui::AddShade(*this, "Backdrop", {255, 255, 255, 255});
    // Without a backdrop hook the picture is drawn at 960 by 540. The clamp turns a stored index
    // outside the range into the nearest valid one, so -1 picks the first background.
    felt.SetTexture(
        services.backdrop
            ? services.backdrop()
            : Screens::BackgroundTexture(
                  std::clamp(settings.visualPlayBackgroundSet, 0, Art::BACKGROUND_COUNT - 1), 960, 540));
    auto& dim = Ui::AddImage(*this, "Dim", Platform::Texture::White(), {0, 0}, {0, 0});
    Ui::Fill(dim);
    dim.SetColor({4, 10, 14, 90});

    content = &Add<Platform::Node>("MenuContent");
    AddBrand(*content);

    // Asked once, here: the spacing, the button list and what Enter does all rest on this one
    // answer, so they agree for as long as the menu lives. An empty hook counts as no game.
    hasContinue = services.hasGameInProgress && services.hasGameInProgress();
    // With a game in progress the buttons close up under "Continue".
    const float step = hasContinue ? 124 : 150;
    // y moves down one step per button. With a game in progress the three buttons stand at -40,
    // -164 and -288; without one, Play is at -40 and Daily Challenge at -190.
    float y = -40;
    if (hasContinue) {
        Ui::AddButton(*content, "Continue", "Continue", 1, {0, y}, {520, 112}, [this] { ContinueGame(); });
        y -= step;
    }
    Ui::AddButton(*content, "Play", "Play", hasContinue ? 0 : 1, {0, y}, {520, hasContinue ? 104.0f : 124.0f},
                  [this] { PlayGame(); });
    y -= step;
    auto& daily = Ui::AddButton(*content, "DailyChallenge", "Daily Challenge", 0, {0, y},
                                {520, hasContinue ? 104.0f : 112.0f}, [this] { ShowCallendar(); });
    auto& badge = daily.Add<Platform::Image>("Badge2x", UserWindow::Skin::Circle(84, 0xFFE0533D));
    // The badge overlaps the button, so it must let clicks through to it.
    badge.SetTakesHits(false);
    Ui::Place(badge, {250, 44}, {84, 84});
    Ui::AddText(badge, "Text", "2x", 34, Palette::White, {0, 2}, {84, 84}, true);
    calebdarDoublerObj = &badge;

    // y is still the line of the Daily Challenge button, so under "Continue" the icon row lands at
    // -288 - 140 = -428.
    const float icons = hasContinue ? y - 140 : -340;
    Ui::AddIconButton(*content, "Settings", Icon::Settings, "Settings", {-190, icons}, 104,
                      [this] { ShowSettings(); });
    Ui::AddIconButton(*content, "Statistics", Icon::Stats, "Statistics", {0, icons}, 104,
                      [this] { ShowStats(); });
    Ui::AddIconButton(*content, "Help", Icon::Help, "Help", {190, icons}, 104, [this] { ShowCenter(); });
}

MainMenuScreen::~MainMenuScreen() {
    // Both handlers capture this and must not outlive the menu. The pointer is still null if no
    // Update ever found a scene, and then there is nothing to remove.
    if (subscribedScene != nullptr) {
        subscribedScene->onOrientationChanged.Remove(orientationSubscription);
        subscribedScene->onKeyDown.Remove(keySubscription);
    }
}

void MainMenuScreen::Update(float) {
    // Opening: the first frame the menu is in the scene.
    if (subscribedScene == nullptr) {
        if (Platform::Scene* scene = GetScene()) {
            // The stored pointer also marks the menu as opened, so the handlers are added once and
            // not on every frame.
            subscribedScene = scene;
            orientationSubscription =
                scene->onOrientationChanged.Add([this](bool portrait) { LayOut(portrait); });
            keySubscription = scene->onKeyDown.Add([this](const Platform::KeyEvent& e) { OnKey(e); });
            LayOut(scene->IsPortrait());
            Opened();
        }
    }
}

// Update calls this once, so the badge shows today's medal as it stood when the menu opened.
void MainMenuScreen::Opened() {
    if (services.saveSettings) {
        services.saveSettings();
    }
    Show2x(IsShow2x());
}

void MainMenuScreen::AddBrand(Platform::Node& content) {
    Ui::Place(content, {0, 0}, {1000, 1000});
    // A fan of four cards above the name, clear of it.
    const int fan[4][2] = {{1, 0}, {13, 3}, {12, 1}, {11, 2}};
    for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres the fan: the cards stand at x -99, -33, 33 and 99, turned by
        // 13.5, 4.5, -4.5 and -13.5, so the outer ones lean most.
        auto& card = Ui::AddImage(content, "FanCard" + std::to_string(i),
                                  Screens::CardFaceTexture(fan[i][0], fan[i][1], 140, 196),
                                  {static_cast<float>(i - 1.5f) * 66, 352}, {140, 196});
        card.SetRotation(static_cast<float>(1.5f - i) * 9);
    }
    Ui::AddText(content, "Title", "QUILLMOOR", 110, Palette::White, {0, 170}, {1000, 130}, true);
    Ui::AddText(content, "Subtitle", "Spider Solitaire", 42, Palette::Accent, {0, 88}, {1000, 60});
}

void MainMenuScreen::LayOutBrand(Platform::Node& content, bool isPortrait) {
    // Scale and position go on the container, so in the menu the buttons change along with the
    // brand. Both are set outright rather than added up, which lets the splash call this on every
    // frame.
    content.SetScale(isPortrait ? 1.05f : 1.0f);
    content.SetAnchoredPosition({0, isPortrait ? 60.0f : 20.0f});
}

void MainMenuScreen::LayOut(bool isPortrait) {
    LayOutBrand(*content, isPortrait);
}

void MainMenuScreen::OnKey(const Platform::KeyEvent& e) {
    bool enter = e.key == SDLK_RETURN || e.key == SDLK_KP_ENTER;
    // Repeats of a held key are ignored, and Enter starts nothing while another window is on top
    // or a control has the focus.
    if (enter && !e.repeat && popUps.TopWindow() == this && subscribedScene->Focus() == nullptr) {
        // Enter takes the first button.
        hasContinue ? ContinueGame() : PlayGame();
    }
}

void MainMenuScreen::PopUpQuit() {
    popUps.ShowDialog("QUIT GAME", "Do you want to quit the game?",
                      {{"Quit", 1,
                        [this] {
                            popUps.Close();
                            // With an empty hook "Quit" only closes the dialog.
                            if (services.quit) {
                                services.quit();
                            }
                        }},
                       {"Cancel", 2, [this] { popUps.Close(); }}});
}

void MainMenuScreen::PlayGame() {
    flow.FromMenuToGame();
}
void MainMenuScreen::ContinueGame() {
    flow.FromMenuToContinue();
}
void MainMenuScreen::ShowSettings() {
    flow.FromMenuToSettings();
}

void MainMenuScreen::ShowCallendar() {
    if (IsCalendarApproveGame()) {
        flow.FromMenuToCalendar();
    } else {
        PopUpChangeScoring();
    }
}

bool MainMenuScreen::IsCalendarApproveGame() const {
    return settings.isStandardSet;
}

void MainMenuScreen::PopUpChangeScoring() {
    popUps.ShowDialog(
        "CHANGE SCORING",
        "The score setting will be changed\nto standard type for Daily Challenge.\nWould you like to "
        "continue?",
        {{"OK", 1, WhileAlive([this] { OnOk(); }, popUps.CloseTop())},
         {"Cancel", 2, WhileAlive([this] { OnCancel(); }, popUps.CloseTop())}});
}

void MainMenuScreen::OnOk() {
    // The first flag is the one IsCalendarApproveGame tests, so the question stays away until
    // standard scoring is switched off again.
    settings.isStandardSet = true;
    settings.isComulativeVegasSet = false;
    settings.isOneCardSet = true;
    popUps.Close();
    flow.FromMenuToCalendar();
}

void MainMenuScreen::OnCancel() {
    popUps.Close();
}
void MainMenuScreen::ShowStats() {
    popUps.ShowStats();
}
void MainMenuScreen::ShowCenter() {
    popUps.ShowCenter();
}

bool MainMenuScreen::IsShow2x() const {
    if (!services.todayMedal) {
        return true;
    }
    int medal = services.todayMedal();
    // Medals 1 and 2 hide the badge; any other value keeps it, including the -1 that stands for no
    // ranking file.
    return medal != 1 && medal != 2;
}

void MainMenuScreen::Show2x(bool isShow) {
    if (calebdarDoublerObj != nullptr) {
        calebdarDoublerObj->SetActive(isShow);
    }
}

void MainMenuScreen::OnDebug() {
    // Changes the settings in memory only; nothing is saved here.
    settings.startDay = 1;
    settings.startMonth = 11;
    settings.startYear = 2016;
}

void MainMenuScreen::OnDebugSettingsClear() {
    if (services.clearProgress) {
        services.clearProgress();
    }
}
