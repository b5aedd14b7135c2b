/*
 * Keeps a stack of open windows and moves the top one between its start position and the centre.
 * Show pushes a window and starts the slide in, CloseLastWindow starts the slide out, and Update
 * advances either one with a single shared clock and direction flag. A window leaves the stack
 * before its callback runs, so the callback sees the stack without it.
 */
#include "windows/PopUpAnimator.h"

#include <algorithm>
#include <iterator>

namespace UserWindow {

using Platform::Vec2;

Vec2 PopUpAnimator::StartPosition(Direction direction) {
    // The y axis grows upward, so a window from below starts at -2000. Directions without a side
    // give the centre, which CloseLastWindow takes as nothing to slide back to.
    switch (direction) {
    case Direction::FromLeft:
        return {-2000, 0};
    case Direction::FromRight:
        return {2000, 0};
    case Direction::FromDown:
        return {0, -2000};
    case Direction::FromUp:
        return {0, 2000};
    default:
        return {0, 0};
    }
}

void PopUpAnimator::Show(Platform::Node& origin, Direction direction, std::function<void()> func) {
    // There is one clock for one slide, so a window still moving is destroyed, and its callback
    // run, before the new one goes on the stack.
    if (isAnimating) {
        DestroyLastWindow();
        isAnimating = false;
    }
    PopUpData data{&origin, &origin, StartPosition(direction), std::move(func)};
    origin.SetAnchors({0, 0}, {1, 1});
    origin.SetSizeDelta({0, 0});
    origin.SetScale(1);
    origin.SetLocalPosition(data.position);
    window.push_back(std::move(data));
    windowsCount = static_cast<int>(window.size());
    if (direction != Direction::Central) {
        isForvard = true;
        animationTime = 0;
        isAnimating = true;
    }
}

bool PopUpAnimator::IsPresentWindowInPopUp(std::string_view originName) const {
    for (const auto& data : window) {
        if (data.obj->Name() == originName) {
            return true;
        }
    }
    return false;
}

void PopUpAnimator::CloseLastWindow() {
    if (window.empty()) {
        return;
    }
    if (isAnimating) {
        DestroyLastWindow();
        isAnimating = false;
    }
    // The window destroyed above may have been the last one, and back() needs an element.
    if (window.empty()) {
        return;
    }
    if (window.back().position == Vec2{0, 0}) {
        DestroyLastWindow();
        return;
    }
    isForvard = false;
    animationTime = 0;
    isAnimating = true;
}

void PopUpAnimator::DestroyLastWindow() {
    if (window.empty()) {
        return;
    }
    // Off the stack before the callback runs, so the callback may open a window of the same kind.
    PopUpData top = std::move(window.back());
    window.pop_back();
    windowsCount = static_cast<int>(window.size());
    top.obj->Destroy();
    if (top.callback) {
        top.callback();
    }
}

void PopUpAnimator::CloseWindow(const Platform::Node& origin) {
    auto it = std::find_if(window.begin(), window.end(), [&](const PopUpData& d) { return d.obj == &origin; });
    if (it == window.end()) {
        return;
    }
    if (std::next(it) == window.end()) {
        if (isAnimating) {
            // Its own slide in is cut short; the window below is not touched.
            DestroyLastWindow();
            isAnimating = false;
            return;
        }
        CloseLastWindow();
        return;
    }
    // Neither the clock nor the flags are changed here, so a top window that is sliding carries
    // on.
    PopUpData data = std::move(*it);
    window.erase(it);
    windowsCount = static_cast<int>(window.size());
    data.obj->Destroy();
    if (data.callback) {
        data.callback();
    }
}

void PopUpAnimator::Update(float dt) {
    if (!isAnimating || window.empty()) {
        return;
    }
    // At 2.5 per second a slide takes about 0.4 seconds. A late frame is cut back to the end: 0.9
    // plus a dt of 0.1 would give 1.15 and becomes 1, so the window doesn't overshoot.
    animationTime += dt * SPEED;
    if (animationTime > 1) {
        animationTime = 1;
        isAnimating = false;
    }
    PopUpData& top = window.back();
    if (isForvard) {
        top.rt->SetLocalPosition(Platform::Lerp(top.position, Vec2{0, 0}, animationTime));
        return;
    }
    top.rt->SetLocalPosition(Platform::Lerp(Vec2{0, 0}, top.position, animationTime));
    if (animationTime == 1) {
        DestroyLastWindow();
    }
}

} // namespace UserWindow
