/*
 * Moves a panel between two anchors: ShowPanel records the goal and raises a flag, Update then
 * glides the panel frame by frame, and becoming active in the hierarchy jumps straight to the goal
 * through Snap.
 */
#include "screens/hud/HideBottomPanelAnim.h"

#include "platform/Scene.h"

namespace HUD {

void HideBottomPanelAnim::ShowPanel(bool open) {
    for (Platform::Node* node : toHideObjects) {
        node->SetActive(open);
    }
    if (open && onOpened) {
        onOpened();
    }
    is_open = open;
    // A panel switched off starts no glide; OnActiveChanged puts it at the recorded goal when it
    // comes back.
    if (IsActive()) {
        anim = true;
    }
}

void HideBottomPanelAnim::ShowSolutionControlls(bool active) {
    if (mainButtonsContainer != nullptr) {
        mainButtonsContainer->SetActive(!active);
    }
    if (solutionButtonsContainer != nullptr) {
        solutionButtonsContainer->SetActive(active);
    }
}

void HideBottomPanelAnim::Snap() {
    if (targetPanel != nullptr) {
        targetPanel->SetAnchoredPosition(is_open ? openedAnchor : closedAnchor);
    }
}

void HideBottomPanelAnim::OnActiveChanged() {
    if (IsActiveInHierarchy()) {
        Snap();
    }
}

void HideBottomPanelAnim::Update(float dt) {
    if (!anim || targetPanel == nullptr) {
        return;
    }
    // Half the screen height per second, in whole pixels, turned into canvas units.
    float speed = 540;
    if (Platform::Scene* scene = GetScene()) {
        speed = static_cast<float>(scene->Screen().height / 2) / scene->CanvasScale();
    }
    Platform::Vec2 p = targetPanel->AnchoredPosition();
    p.y += (is_open ? 1 : -1) * dt * speed;
    // The clamp relies on closedAnchor.y lying below openedAnchor.y, and it is what ends a glide.
    // Opening towards 0 at speed 540 with dt 0.1, a panel at -20 would reach 34, so it is set to 0
    // and stops.
    if (p.y < closedAnchor.y) {
        p = closedAnchor;
        anim = false;
    } else if (p.y > openedAnchor.y) {
        p = openedAnchor;
        anim = false;
    }
    targetPanel->SetAnchoredPosition(p);
}

} // namespace HUD
