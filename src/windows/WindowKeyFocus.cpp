/*
 * Moves a keyboard focus over the buttons of the current layer and presses the chosen one through
 * its pointer handlers. The scene's focus is held by this node, not by the button, so key events
 * arrive here and are applied to the remembered button. Update joins the scene's key event, then
 * checks every frame that the remembered button can still be reached before drawing the frame
 * around it. When it can't, Drop clears the state and gives the scene's focus back.
 */
#include "windows/WindowKeyFocus.h"

#include "platform/FocusFrame.h"
#include "platform/PointerEvent.h"
#include "platform/Scene.h"
#include "windows/PopUpAnimator.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace UserWindow {

namespace {
constexpr Platform::Color RING{255, 204, 0, 255};
constexpr float LINE = 6.0f;

void Collect(Platform::Node& node, std::vector<Platform::Node*>& out) {
    // An inactive or destroyed node takes its whole subtree out, so buttons under a hidden panel
    // are not reached.
    if (!node.IsActive() || node.IsDestroyed()) {
        return;
    }
    if (node.IsKeyFocusable() && node.TakesHits()) {
        out.push_back(&node);
    }
    for (const auto& child : node.Children()) {
        Collect(*child, out);
    }
}
} // namespace

WindowKeyFocus::WindowKeyFocus(const PopUpAnimator& animator) : Node("WindowKeyFocus"), animator(animator) {
    SetTakesHits(false);
    frame = &Add<Platform::FocusFrame>("WindowFocusFrame", RING, LINE);
}

WindowKeyFocus::~WindowKeyFocus() {
    if (subscribedScene != nullptr) {
        // The handler captures this object, so it must not stay registered after it; the same goes
        // for the scene's focus pointer.
        subscribedScene->onKeyDown.Remove(keySubscription);
        if (subscribedScene->Focus() == this) {
            subscribedScene->SetFocus(nullptr);
        }
    }
}

// Called from every Update, so it tries again until the node belongs to a scene and does nothing
// after that.
void WindowKeyFocus::Subscribe() {
    if (subscribedScene != nullptr) {
        return;
    }
    subscribedScene = GetScene();
    if (subscribedScene != nullptr) {
        // The first Tab arrives here; once a button has the focus the keys come through OnKeyDown.
        keySubscription = subscribedScene->onKeyDown.Add([this](const Platform::KeyEvent& e) {
            // Once this node has the focus, Tab is handled in OnKeyDown; without the check one
            // press could step twice.
            if (e.key == SDLK_TAB && subscribedScene->Focus() != this) {
                Step((e.modifiers & KMOD_SHIFT) != 0 ? -1 : 1);
            }
        });
    }
}

Platform::Node* WindowKeyFocus::Layer() const {
    if (Platform::Node* top = animator.TopWindow()) {
        // During a slide no layer is offered, not even the extra one, so moving buttons can't be
        // focused and an existing focus is dropped.
        return animator.IsAnimating() ? nullptr : top;
    }
    return extraLayer ? extraLayer() : nullptr;
}

std::vector<Platform::Node*> WindowKeyFocus::Buttons() const {
    std::vector<Platform::Node*> buttons;
    if (Platform::Node* layer = Layer()) {
        Collect(*layer, buttons);
    }
    // Reading order: rows from the top of the screen down, then left to right.
    std::stable_sort(buttons.begin(), buttons.end(), [](const Platform::Node* a, const Platform::Node* b) {
        const auto pa = a->WorldPosition(), pb = b->WorldPosition();
        if (std::abs(pa.y - pb.y) > 20) {
            return pa.y > pb.y;
        }
        return pa.x < pb.x;
    });
    return buttons;
}

void WindowKeyFocus::Step(int direction) {
    const auto buttons = Buttons();
    if (buttons.empty()) {
        return;
    }
    // The old button is looked up by address only, so a pointer to one that has gone is not
    // followed.
    auto at = std::find(buttons.begin(), buttons.end(), focused);
    std::ptrdiff_t index = 0;
    if (at != buttons.end()) {
        const auto count = static_cast<std::ptrdiff_t>(buttons.size());
        // Adding count keeps the remainder from going negative: with three buttons, a step back
        // from index 0 gives (0 - 1 + 3) % 3 = 2. Without a current button, forward starts at the
        // first and backward at the last.
        index = ((at - buttons.begin()) + direction + count) % count;
    } else if (direction < 0) {
        index = static_cast<std::ptrdiff_t>(buttons.size()) - 1;
    }
    focused = buttons[static_cast<std::size_t>(index)];
    // Remembered so that Update notices when another layer has taken over.
    focusedWindow = Layer();
    if (subscribedScene != nullptr) {
        subscribedScene->SetFocus(this);
    }
}

void WindowKeyFocus::Press(Platform::Node& button) {
    // The same handlers a pointer's press, release and click reach.
    Platform::PointerEvent e;
    // Both positions are equal, as for a pointer that hasn't moved between press and release.
    e.position = e.pressPosition = button.WorldPosition();
    e.pressTarget = &button;
    button.OnPointerDown(e);
    button.OnPointerUp(e);
    button.OnPointerClick(e);
}

bool WindowKeyFocus::OnKeyDown(const Platform::KeyEvent& e) {
    if (e.key == SDLK_TAB) {
        Step((e.modifiers & KMOD_SHIFT) != 0 ? -1 : 1);
        return true;
    }
    const bool press = e.key == SDLK_RETURN || e.key == SDLK_KP_ENTER || e.key == SDLK_SPACE;
    // Repeats are ignored, so holding the key down presses once. With no focused button the key is
    // passed on.
    if (press && !e.repeat && focused != nullptr) {
        Platform::Node* button = focused;
        // The press may close the window, so the focus goes first.
        Drop();
        Press(*button);
        return true;
    }
    return false;
}

// The scene's focus has already changed at this point, so only the own state is cleared, unlike in
// Drop.
void WindowKeyFocus::OnFocusChanged(bool isFocused) {
    if (!isFocused) {
        focused = nullptr;
        focusedWindow = nullptr;
        frame->Hide();
    }
}

void WindowKeyFocus::Drop() {
    focused = nullptr;
    focusedWindow = nullptr;
    frame->Hide();
    if (subscribedScene != nullptr && subscribedScene->Focus() == this) {
        subscribedScene->SetFocus(nullptr);
    }
}

void WindowKeyFocus::Update(float) {
    Subscribe();
    if (focused == nullptr) {
        return;
    }
    const auto buttons = Buttons();
    // This check comes before the button is used below: a button that has been destroyed is no
    // longer in the list, so its pointer is never followed.
    if (Layer() != focusedWindow ||
        std::find(buttons.begin(), buttons.end(), focused) == buttons.end()) {
        // Another window came up, or the button went: the focus starts again at the next Tab.
        Drop();
        return;
    }
    frame->Surround(Platform::FocusFrame::WorldBounds(*focused));
}

} // namespace UserWindow
