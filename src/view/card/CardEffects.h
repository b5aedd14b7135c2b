#pragma once
// The per-card effects: the selection glow, the hint blink, the refusal shake and the salute burst on
// a foundation, plus a pulsing text. Each is a node below its card and advances in its own Update.

#include "platform/Image.h"
#include "platform/PacedSteps.h"
#include "platform/Text.h"

#include <array>
#include <functional>

class SimpleEffectAbstract : public Platform::Image {
public:
    explicit SimpleEffectAbstract(std::string name) : Platform::Image(std::move(name)) {
        SetTakesHits(false);
        Node::Hide();
    }
    virtual void start() { Show(); }
    virtual void stop() { Node::Hide(); }
    bool IsRunning() const { return IsActive(); }
};

// Shown while the card is selected.
class HightlightEffect : public SimpleEffectAbstract {
public:
    HightlightEffect() : SimpleEffectAbstract("Highlight") {}
};

// Pulses between about 0 and full opacity, one way in 0.5 s.
class BlinkEffect : public SimpleEffectAbstract {
public:
    // A fade this slow looks as smooth at 30 steps a second, and the idle table then sleeps between them.
    static constexpr float STEP_SECONDS = 1.0f / 30;

    BlinkEffect() : SimpleEffectAbstract("Blink") { SetPacesItself(true); }
    void start() override;
    void Update(float dt) override;

    Platform::Color spriteColor;
    float alpha = 0;
    float fade_direction = 1;
    float speed_magic_number = 2;

private:
    void Step(float dt);
    bool started = false;
    Platform::PacedSteps steps{STEP_SECONDS};
};

// The same pulse on a text, at speed 1, starting fully opaque.
class BlinkTextEffect : public Platform::Node {
public:
    explicit BlinkTextEffect(Platform::Text& text_) : Platform::Node("BlinkText"), text(&text_) {}
    void start();
    void stop();
    void Update(float dt) override;

    Platform::Text* text;
    Platform::Color spriteColor;
    float alpha = 1;
    float fade_direction = 1;
    float speed_magic_number = 1;
    bool running = false;
};

// The refusal shake: 0.15 s of a sideways sine around the resting place, with the stack glowing.
class CardShakerAnim : public Platform::Node {
public:
    // Idle shakers stay out of the frame's update pass.
    CardShakerAnim() : Platform::Node("Shaker") { Node::Hide(); }
    // `card` is the node that shakes; `glow` switches the selection glow of its stack.
    void Bind(Platform::Node& card_, std::function<void(bool)> glow_);
    void Shake();
    bool IsShaking() const { return shake; }
    void Update(float dt) override;

    Platform::Vec2 originOffset;
    Platform::Node* card = nullptr;
    bool shake = false;
    float time = 0.15f;
    float speed = 50;
    float amount = 20;
    float timer = 0;

private:
    void Finish();
    std::function<void(bool)> glow;
};

// Four suit sprites bursting out from the card and fading, one third of a second.
class SaluteAnimator : public Platform::Node {
public:
    SaluteAnimator();
    // Raises "Suit index is out of range" for a suit outside 0..3.
    void Show(int suit);
    void Update(float dt) override;
    void SetSpriteSize(Platform::Vec2 size);

    Platform::Node* cardHolder = nullptr;
    std::array<Platform::Image*, 4> animRT{};
    float speed = 6;
    float time = 0;
    float maxHorizontalOffset = 0;
    float maxVerticalOffset = 0;
};
