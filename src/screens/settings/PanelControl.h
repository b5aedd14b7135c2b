/*
 * Declares a tile whose two selection marks are switched together, so the check alone can answer
 * for both.
 */
#pragma once

#include "platform/Image.h"

#include <functional>
#include <memory>

// One picture tile of a picker, with its selection marks.
class PanelControl : public Platform::Node {
public:
    PanelControl(std::string name, Platform::Vec2 size);

    void InitButton(std::shared_ptr<Platform::Texture> sprite, std::function<void()> action);
    void SetActive(bool isActive);
    bool IsMarked() const { return checkMarkObj->IsActive(); }
    Platform::Image& ButtonImage() { return *buttonImage; }

private:
    Platform::Node* checkMarkPanelObj;
    Platform::Node* checkMarkObj;
    // Points at the TapButton added in the constructor; InitButton casts back to that type.
    Platform::Image* buttonImage;
    Platform::Vec2 size;
};
