#pragma once

#include <functional>

namespace Platform {
class Scene;
}

// Ends the program on the back key (Escape on desktop), from any screen. The program's quit path stores
// the settings and statistics on the way out.
class QuitGame {
public:
    QuitGame(Platform::Scene& scene, std::function<void()> quit);
    ~QuitGame();
    QuitGame(const QuitGame&) = delete;
    QuitGame& operator=(const QuitGame&) = delete;

private:
    Platform::Scene& scene;
    int subscription;
};
