#pragma once

#include <functional>

namespace Platform {
class Scene;
}

// Ends the program on Ctrl+Q and on the phone's back button (which on Android would send the game to the
// background instead). The program's quit path stores the settings and statistics on the way out.
class QuitGame {
public:
    QuitGame(Platform::Scene& scene, std::function<void()> quit);
    ~QuitGame();
    QuitGame(const QuitGame&) = delete;
    QuitGame& operator=(const QuitGame&) = delete;

private:
    Platform::Scene& scene;
    std::function<void()> quit;
    int keySubscription;
    int deviceBackSubscription;
};
