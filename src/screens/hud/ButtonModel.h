#pragma once

#include <functional>
#include <string>
#include <utility>

namespace HUD {

// One entry of the pop-up button menu. An entry without an action is shown greyed out.
class ButtonModel {
public:
    ButtonModel& setTitle(std::string value) {
        title = std::move(value);
        return *this;
    }
    ButtonModel& setAction(std::function<void()> value) {
        action = std::move(value);
        return *this;
    }
    const std::string& getTitle() const { return title; }
    const std::function<void()>& getAction() const { return action; }

private:
    std::string title;
    std::function<void()> action;
};

} // namespace HUD
