#pragma once

#include "platform/Math.h"

namespace Platform {

class Node;

// One pointer event. Positions are canvas (world) points; delta is the move since the last event.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    Node* pressTarget = nullptr;
    bool dragging = false;
};

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };

// A key press: key is an SDL key code, modifiers the SDL modifier mask.
struct KeyEvent {
    int key = 0;
    unsigned modifiers = 0;
    bool repeat = false;
};

} // namespace Platform
