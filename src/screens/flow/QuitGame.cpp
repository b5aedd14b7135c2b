/*
 * Two scene subscriptions lead to one quit callback, and the destructor removes both because they
 * capture this.
 */
#include "screens/flow/QuitGame.h"

#include "platform/Scene.h"

#include <SDL_keycode.h>

QuitGame::QuitGame(Platform::Scene& scene_, std::function<void()> quit_)
    : scene(scene_), quit(std::move(quit_)) {
    keySubscription = scene.onKeyDown.Add([this](const Platform::KeyEvent& e) {
        // Only the Ctrl bits are tested, so either Ctrl key works, also together with Shift; the
        // repeat check keeps a held Q from quitting again.
        if (e.key == SDLK_q && (e.modifiers & KMOD_CTRL) != 0 && !e.repeat && quit) {
            quit();
        }
    });
    deviceBackSubscription = scene.onDeviceBack.Add([this] {
        if (quit) {
            quit();
        }
    });
}

QuitGame::~QuitGame() {
    scene.onKeyDown.Remove(keySubscription);
    scene.onDeviceBack.Remove(deviceBackSubscription);
}
