#pragma once

namespace Platform {

class Node;

// A slow change shown in steps at its own rate rather than on every frame: each step lands on a frame
// the node asked the scene for, so the loop sleeps between steps. The node is marked SetPacesItself.
class PacedSteps {
public:
    explicit PacedSteps(float stepSeconds) : step(stepSeconds), sinceShown(stepSeconds) {}
    // The next Advance shows a step at once.
    void Restart() { sinceShown = step; }
    // Whether this frame shows a step; asks the node's scene for the frame of the next one.
    bool Advance(float dt, Node& node);

private:
    float step;
    float sinceShown;
};

} // namespace Platform
