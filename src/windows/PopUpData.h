#pragma once

#include "platform/Math.h"
#include "platform/Node.h"

#include <functional>

namespace UserWindow {

// One open window: its object, where it came from (and slides back to), and what runs once it is gone.
struct PopUpData {
    Platform::Node* obj = nullptr;
    Platform::Node* rt = nullptr;
    Platform::Vec2 position;
    std::function<void()> callback;

    Platform::Node* Obj() const { return obj; }
    Platform::Node* RT() const { return rt; }
    Platform::Vec2 Position() const { return position; }
    const std::function<void()>& Callback() const { return callback; }
};

} // namespace UserWindow
