#pragma once
// The keyboard in windows: Tab (Shift+Tab backwards) walks a drawn focus over the buttons of the top
// window in reading order, Enter or Space presses the focused one exactly as a click would. While a
// button holds the focus it gets the keys first, so a window's own Enter shortcut gives way; Escape
// passes on to the back key.

#include "platform/Node.h"

#include <functional>
#include <vector>

namespace Platform {
class FocusFrame;
class Scene;
struct KeyEvent;
} // namespace Platform

namespace UserWindow {

class PopUpAnimator;

class WindowKeyFocus : public Platform::Node {
public:
    explicit WindowKeyFocus(const PopUpAnimator& animator);
    ~WindowKeyFocus() override;

    // The reachable buttons of the top window, in reading order.
    std::vector<Platform::Node*> Buttons() const;
    Platform::Node* Focused() const { return focused; }

    // A layer of buttons outside the windows (the HUD's pop-up menu), reached while no window is open;
    // answers the layer's node while it is shown, else none.
    std::function<Platform::Node*()> extraLayer;

    bool OnKeyDown(const Platform::KeyEvent& e) override;
    bool WantsTextInput() const override { return false; }
    void OnFocusChanged(bool isFocused) override;
    void Update(float dt) override;

private:
    void Subscribe();
    void Step(int direction);
    void Press(Platform::Node& button);
    void Drop();
    // The top window, or the extra layer when no window is open.
    Platform::Node* Layer() const;

    const PopUpAnimator& animator;
    Platform::FocusFrame* frame = nullptr;
    Platform::Node* focused = nullptr;
    Platform::Node* focusedWindow = nullptr;
    Platform::Scene* subscribedScene = nullptr;
    int keySubscription = 0;
};

} // namespace UserWindow
