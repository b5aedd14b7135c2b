#pragma once

#include "platform/Node.h"

#include <functional>
#include <vector>

namespace HUD {

// Slides a button panel between its open and closed rest positions, and swaps the game buttons for the
// solution-playback buttons.
class HideBottomPanelAnim : public Platform::Node {
public:
    explicit HideBottomPanelAnim(std::string name = "BottomPanel") : Node(std::move(name)) {}

    void ShowPanel(bool open);
    void ShowSolutionControlls(bool active);
    // Places the panel at once at its rest position (when it becomes enabled).
    void Snap();
    void Update(float dt) override;

    Platform::Node* targetPanel = nullptr;
    Platform::Vec2 openedAnchor;
    Platform::Vec2 closedAnchor;
    Platform::Node* mainButtonsContainer = nullptr;
    Platform::Node* solutionButtonsContainer = nullptr;
    std::vector<Platform::Node*> toHideObjects;
    // Called when the panel opens, so the table can lay itself out again.
    std::function<void()> onOpened;
    bool anim = false;
    bool is_open = true;

protected:
    void OnActiveChanged() override;
};

} // namespace HUD
