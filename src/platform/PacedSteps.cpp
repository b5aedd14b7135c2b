#include "platform/PacedSteps.h"

#include "platform/Node.h"
#include "platform/Scene.h"

namespace Platform {

bool PacedSteps::Advance(float dt, Node& node) {
    // Frames come on the display's turns, a little early or late: a step is due within a few ms.
    constexpr float SLACK_SECONDS = 0.004f;
    sinceShown += dt;
    const bool due = sinceShown + SLACK_SECONDS >= step;
    if (due) {
        sinceShown = 0;
    }
    if (Scene* scene = node.GetScene()) {
        scene->WakeIn(step - sinceShown);
    }
    return due;
}

} // namespace Platform
