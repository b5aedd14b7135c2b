#pragma once

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Routine.h"

#include <functional>

struct GameSettings;

struct SplashServices {
    // The start-up trio of the stored data, in this order.
    std::function<void()> initPlayerPref;
    std::function<void()> initNamePref;
    std::function<void()> initCalendarPref;
    // Prepares the pictures of the table.
    std::function<void()> loadImageSettings;
    // Replaces the start-up screen by the game scene.
    std::function<void()> loadStage;
};

// The start-up screen: the menu's picture without its buttons while the stored data is prepared, then
// the game scene. It stays only as long as the work takes (a frame for the picture to show, one for the
// image settings): fixed waits here would keep the player from the menu for no reason, and being the
// menu's own picture it does not flash by as a screen of its own.
class SplashScreen : public Platform::Node {
public:
    SplashScreen(GameSettings& settings, SplashServices services);

    // The start: the trio at once, then LoadStage.
    void Start();
    Platform::Routine LoadStage();
    void InitSocial() {}
    void AuthenticateCallback(bool isDone);

    void Update(float dt) override;

private:
    Platform::Image* felt = nullptr;
    Platform::Node* content = nullptr;
    GameSettings& settings;
    SplashServices services;
};
