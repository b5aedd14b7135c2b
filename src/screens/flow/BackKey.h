#pragma once

namespace Platform {
class Scene;
}
namespace UserWindow {
class PopUpManager;
}
class HUDController;

// What Escape does, in one place: the top window or screen goes back (its own way, see
// UserWindow::BackKeyHandler); with none open the table answers (the HUD opens the menu). The main
// menu asks before quitting.
class BackKey {
public:
    BackKey(Platform::Scene& scene, UserWindow::PopUpManager& windows, HUDController& hud);
    ~BackKey();
    BackKey(const BackKey&) = delete;
    BackKey& operator=(const BackKey&) = delete;

    void Press();

private:
    Platform::Scene& scene;
    UserWindow::PopUpManager& windows;
    HUDController& hud;
    int subscription;
};
