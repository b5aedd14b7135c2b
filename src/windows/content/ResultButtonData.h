#pragma once

#include <functional>
#include <string>
#include <utility>

namespace UserWindow {

// One button of a content window. Skins by colour: 1 confirms, 2 dismisses, 0 is a third kind.
struct ResultButtonData {
    std::string name;
    int color = 0;
    std::function<void()> callback;

    ResultButtonData() = default;
    ResultButtonData(std::string name, int color, std::function<void()> callback = {})
        : name(std::move(name)), color(color), callback(std::move(callback)) {}

    const std::string& Name() const { return name; }
    int Color() const { return color; }
    const std::function<void()>& Callback() const { return callback; }
};

} // namespace UserWindow
