#pragma once

#include "platform/Node.h"
#include "windows/Direction.h"
#include "windows/PopUpData.h"

#include <functional>
#include <string_view>
#include <vector>

namespace UserWindow {

// The stack of open windows. Only the top one slides: in from its side when shown, back out when closed,
// and it is destroyed (running its callback) when the slide out ends.
class PopUpAnimator : public Platform::Node {
public:
    static constexpr float SPEED = 2.5f;

    PopUpAnimator() : Node("PopUpAnimator") {}

    // Takes a window that already sits in the layer. A slide still running is cut short first.
    void Show(Platform::Node& origin, Direction direction, std::function<void()> func);
    bool IsPresentWindowInPopUp(std::string_view originName) const;
    static Platform::Vec2 StartPosition(Direction direction);
    void CloseLastWindow();
    void DestroyLastWindow();
    // Closes this window, wherever it lies on the stack: as CloseLastWindow when it is the top one,
    // otherwise it goes at once (its callback runs) and the windows above stay. Not open: nothing.
    void CloseWindow(const Platform::Node& origin);

    void Update(float dt) override;

    int WindowsCount() const { return windowsCount; }
    bool IsAnimating() const { return isAnimating; }
    bool IsForward() const { return isForvard; }
    Platform::Node* TopWindow() const { return window.empty() ? nullptr : window.back().obj; }
    const std::vector<PopUpData>& Windows() const { return window; }

private:
    std::vector<PopUpData> window;
    int windowsCount = 0;
    bool isAnimating = false;
    bool isForvard = false;
    float animationTime = 0;
};

} // namespace UserWindow
