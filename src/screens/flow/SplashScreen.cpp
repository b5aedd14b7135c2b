/*
 * Draws the splash in the constructor, then prepares the data and hands over to the game scene.
 * Start runs the stored-data hooks at once and leaves the pictures and the stage to a coroutine
 * that spreads them over frames. A missing hook is skipped and the later steps still run.
 */
#include "screens/flow/SplashScreen.h"

#include "art/CardArt.h"
#include "screens/ui/ArtTextures.h"
#include "settings/records/GameSettings.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Widgets.h"

namespace Ui = UserWindow::Ui;
namespace Palette = UserWindow::Palette;

SplashScreen::SplashScreen(GameSettings& settings, SplashServices hooks)
    : Node("SplashScreen"), settings(settings), services(std::move(hooks)) {
    Ui::Fill(*this);
    auto& felt = Ui::AddShade(*this, "SplashBackground", {255, 255, 255, 255});
    // A picture of its own, not one kept for reuse: shown once, it goes with the splash, and the renderer's
    // copy of it stretched to the window goes too.
    const Art::Bitmap backdrop = Art::RenderBackground(0, 960, 540);
    felt.SetTexture(
        std::make_shared<Platform::Texture>(backdrop.width, backdrop.height, backdrop.pixels.data()));
    Ui::AddImage(*this, "SplashCard", Screens::CardFaceTexture(1, 3, 200, 280), {0, 150}, {200, 280});
    Ui::AddText(*this, "SplashTitle", "QUILLMOOR", 110, Palette::White, {0, -80}, {1000, 130}, true);
    Ui::AddText(*this, "SplashSubtitle", "Spider Solitaire", 42, Palette::Accent, {0, -165}, {1000, 60});
}

void SplashScreen::Start() {
    // The list holds copies of the hooks and fixes their order.
    for (const auto& step : {services.initPlayerPref, services.initNamePref, services.initCalendarPref}) {
        if (step) {
            step();
        }
    }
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
