#include "screens/flow/SplashScreen.h"

#include "art/CardArt.h"
#include "platform/Scene.h"
#include "screens/menu/MainMenuScreen.h"
#include "screens/ui/ArtTextures.h"
#include "settings/records/GameSettings.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Widgets.h"

#include <algorithm>

namespace Ui = UserWindow::Ui;
namespace Palette = UserWindow::Palette;

SplashScreen::SplashScreen(GameSettings& settings, SplashServices hooks)
    : Node("SplashScreen"), settings(settings), services(std::move(hooks)) {
    Ui::Fill(*this);
    felt = &Ui::AddShade(*this, "SplashBackground", {255, 255, 255, 255});
    auto& dim = Ui::AddImage(*this, "SplashDim", Platform::Texture::White(), {0, 0}, {0, 0});
    Ui::Fill(dim);
    dim.SetColor({4, 10, 14, 90});
    // The menu's own picture without its buttons: the menu then builds up on it instead of replacing a
    // different picture a frame later, which looked like a glitch.
    content = &Add<Platform::Node>("SplashContent");
    MainMenuScreen::AddBrand(*content);
}

void SplashScreen::Update(float) {
    if (Platform::Scene* scene = GetScene()) {
        MainMenuScreen::LayOutBrand(*content, scene->IsPortrait());
    }
}

void SplashScreen::Start() {
    for (const auto& step : {services.initPlayerPref, services.initNamePref, services.initCalendarPref}) {
        if (step) {
            step();
        }
    }
    // The table the player chose, now that the settings are read. A picture of its own, not one kept for
    // reuse: shown once, it goes with the splash, and the renderer's copy of it stretched to the window too.
    const Art::Bitmap backdrop =
        Art::RenderBackground(std::clamp(settings.visualPlayBackgroundSet, 0, Art::BACKGROUND_COUNT - 1), 960, 540);
    felt->SetTexture(
        std::make_shared<Platform::Texture>(backdrop.width, backdrop.height, backdrop.pixels.data()));
    StartRoutine(LoadStage());
}

Platform::Routine SplashScreen::LoadStage() {
    // Gives the splash a frame to appear before the picture work holds up the loop.
    co_await Platform::NextFrame{};
    if (services.loadImageSettings) {
        services.loadImageSettings();
    }
    co_await Platform::NextFrame{};
    if (services.loadStage) {
        // This stays the last step: it may replace this screen, so no member should be used after
        // it.
        services.loadStage();
    }
}

void SplashScreen::AuthenticateCallback(bool isDone) {
    settings.isSocial = isDone;
}
