/*
 * Draws an on/off switch whose knob slides between two ends while a normalized position runs
 * between 0 and 1. A click only calls onClick; the owner changes its value and answers with
 * SwitchTo, which starts the animation that Update carries forward. Init jumps to a state without
 * animation.
 */
#include "screens/settings/SwitchScript.h"

#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr unsigned ON_COLOR = 0xFF3DA35D;
constexpr unsigned OFF_COLOR = 0xFF4A5862;
} // namespace

SwitchScript::SwitchScript(std::string name, Platform::Vec2 s) : Image(std::move(name)), size(s) {
    SetTakesHits(true);
    SetKeyFocusable(true);
    SetSize(s);
    float knob = s.y - 10;
    switcherRT = &UserWindow::Ui::AddImage(
        *this, "Knob", UserWindow::Skin::Circle(static_cast<int>(knob), 0xFFF5F7F8), {0, 0}, {knob, knob});
    // The knob's distance from the centre at either end, as laid out.
    switchOnPosition = std::abs(s.x / 2 - s.y / 2);
    SetBack(false);
    PlaceKnob();
}

void SwitchScript::SetBack(bool on) {
    SetTexture(UserWindow::Skin::Pill(static_cast<int>(std::lround(size.x)),
                                      static_cast<int>(std::lround(size.y)), on ? ON_COLOR : OFF_COLOR));
}

void SwitchScript::Init(bool isOn) {
    isSwitchOn = isOn;
    isAnimate = false;
    SetBack(isOn);
    currentNormalizeAnimationPosition = isOn ? 1.0f : 0.0f;
    PlaceKnob();
}

void SwitchScript::SwitchTo(bool isOn) {
    if (isOn == isSwitchOn) {
        return;
    }
    // The position is kept, so a switch turned back at 0.4 runs from there to 0 without a jump.
    if (isAnimate) {
        // The end being left shows while the knob turns back.
        SetBack(!isOn);
    }
    isSwitchOn = isOn;
    isAnimate = true;
}

void SwitchScript::Update(float dt) {
    if (!isAnimate) {
        return;
    }
    currentNormalizeAnimationPosition += dt * SPEED * (isSwitchOn ? 1.0f : -1.0f);
    // Passing an end, not merely reaching it, recolours the background and stops the animation.
    if (currentNormalizeAnimationPosition < 0) {
        currentNormalizeAnimationPosition = 0;
        SetBack(false);
        isAnimate = false;
    } else if (currentNormalizeAnimationPosition > 1) {
        currentNormalizeAnimationPosition = 1;
        SetBack(true);
        isAnimate = false;
    }
    PlaceKnob();
}

void SwitchScript::PlaceKnob() {
    float p = std::clamp(currentNormalizeAnimationPosition, 0.0f, 1.0f);
    // For a switch 130 by 64 the ends lie at -33 and 33, and p = 0.5 gives 0.
    switcherRT->SetAnchoredPosition({p * 2 * switchOnPosition - switchOnPosition, 0});
}

bool SwitchScript::OnPointerClick(const Platform::PointerEvent&) {
    if (onClick) {
        // Runs a copy, so the action may replace onClick while it is being executed.
        auto action = onClick;
        action();
    }
    return true;
}
