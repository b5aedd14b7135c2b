#pragma once

#include "platform/Image.h"
#include "platform/Text.h"

#include <functional>
#include <string>

namespace HUD {

// A button of the pop-up menu: its title is white when it can be pressed, grey when not.
class PopUpButton : public Platform::Image {
public:
    PopUpButton(std::string name, Platform::Vec2 size);

    void SetUp(std::string title_name, bool interactable, std::function<void()> click_action);
    void SetActive(bool active) { Node::SetActive(active); }
    bool IsInteractable() const { return interactable; }
    Platform::Text& Title() { return *title; }

    bool OnPointerDown(const Platform::PointerEvent& e) override;
    bool OnPointerUp(const Platform::PointerEvent& e) override;
    bool OnPointerClick(const Platform::PointerEvent& e) override;

    std::function<void()> action;

private:
    Platform::Text* title;
    bool interactable = true;
};

} // namespace HUD
