#pragma once

#include "platform/Image.h"

#include <functional>

// An on/off switch whose knob slides across in 0.2 s. A tap runs onClick; the owner decides the new state
// and calls SwitchTo.
class SwitchScript : public Platform::Image {
public:
    static constexpr float SPEED = 5;

    explicit SwitchScript(std::string name, Platform::Vec2 size = {130, 64});

    // Puts the switch at its end at once.
    void Init(bool isOn);
    // Slides towards isOn; tapping again midway turns the knob back.
    void SwitchTo(bool isOn);
    void Update(float dt) override;
    bool OnPointerClick(const Platform::PointerEvent& e) override;
    bool OnPointerDown(const Platform::PointerEvent& e) override {
        (void)e;
        return true;
    }

    bool IsOn() const { return isSwitchOn; }
    bool IsAnimating() const { return isAnimate; }
    float Position() const { return currentNormalizeAnimationPosition; }
    Platform::Image& Knob() { return *switcherRT; }

    std::function<void()> onClick;

private:
    void PlaceKnob();
    void SetBack(bool on);

    Platform::Image* switcherRT;
    float switchOnPosition;
    float currentNormalizeAnimationPosition = 0;
    bool isAnimate = false;
    bool isSwitchOn = false;
    Platform::Vec2 size;
};
