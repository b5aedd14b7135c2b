#include "screens/flow/QuitGame.h"

#include "platform/Scene.h"

QuitGame::QuitGame(Platform::Scene& scene, std::function<void()> quit)
    : scene(scene), subscription(scene.onBack.Add([quit = std::move(quit)] {
          if (quit) {
              quit();
          }
      })) {}

QuitGame::~QuitGame() {
    scene.onBack.Remove(subscription);
}
