#pragma once
// A frame drawn around a rect in world (canvas) units: the keyboard focus on the table and in windows.

#include "platform/Node.h"

namespace Platform {

class FocusFrame : public Node {
public:
    FocusFrame(std::string name, Color color, float line);
    // Shows the frame just outside the world rect.
    void Surround(const Rect& world);
    // The world bounding box of a node's rect (its turn and scale included).
    static Rect WorldBounds(const Node& node);

private:
    float line;
};

} // namespace Platform
