#pragma once
// The win window: a badge that springs up while the rays behind it turn, for 2.5 s; then the window
// closes itself (only itself, whatever window lies above it by then).

#include "platform/Node.h"

#include <functional>

namespace Platform {
class Image;
class Text;
} // namespace Platform

namespace Dance {

class WinWindowsScreen : public Platform::Node {
public:
    static constexpr float SHOW_TIME = 2.5f;
    static constexpr const char* TITLE = "You won!";

    // `closeSelf` takes this window off the window stack (its closing action then runs).
    explicit WinWindowsScreen(std::function<void(Platform::Node&)> closeSelf);

    // The badge's scale over the show, t from 0 to 1: it springs past full size, settles, and shrinks
    // away at the end.
    static float Curve(float t);

    void Update(float dt) override;

    bool IsAnimating() const { return isAnimating; }
    float Timer() const { return timer; }
    Platform::Node& RotateRT() { return *rotateRT; }
    Platform::Node& WinRT() { return *winRT; }

private:
    std::function<void(Platform::Node&)> closeSelf;
    Platform::Node* rotateRT = nullptr;
    Platform::Node* winRT = nullptr;
    bool isAnimating = true;
    float timer = 0;
};

} // namespace Dance
