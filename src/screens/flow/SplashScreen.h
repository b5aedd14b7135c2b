#pragma once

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

// The start-up screen: a splash picture while the stored data is prepared, then the game scene. It
// stays only as long as the work takes (a frame for the picture to show, one for the image settings):
// fixed waits here would keep the player from the menu for no reason.
class SplashScreen : public Platform::Node {
public:
    SplashScreen(GameSettings& settings, SplashServices services);

    // The start: the trio at once, then LoadStage.
    void Start();
    Platform::Routine LoadStage();
    void InitSocial() {}
    void AuthenticateCallback(bool isDone);

private:
    GameSettings& settings;
    SplashServices services;
};
