/*
 * Runs the small animations of a card (blink, refusal shake, salute) and a pulsing text. One call
 * starts an effect and Update carries it on by the frame time; shake and salute hide their own
 * node when done, while the pulses go on until stopped. Blink, text and shake remember a colour or
 * position to return to, so a restart must not read it again in mid-run, when it is already
 * altered.
 */
#include "view/card/CardEffects.h"

#include "platform/ContractError.h"
#include "platform/Scene.h"
#include "view/card/ImageSettings.h"

#include <cmath>

namespace {

// The pulses run slightly past 0 and 1, so alpha is clamped before it becomes a byte: 0.2 gives 51
// and 1.05 gives 255.
Platform::Color WithAlpha(Platform::Color c, float alpha) {
    c.a = static_cast<std::uint8_t>(std::lround(Platform::Clamp01(alpha) * 255));
    return c;
}

} // namespace

// --- BlinkEffect

void BlinkEffect::start() {
    // The colour is read on the first start only; later the image carries whatever alpha the last
    // pulse left.
    if (!started) {
        spriteColor = GetColor();
        started = true;
    }
    alpha = 0.2f;
    steps.Restart();
    Step(0);
    Show();
}

void BlinkEffect::Update(float dt) {
    Step(dt);
}

void BlinkEffect::Step(float dt) {
    // The direction turns on the step after a limit is passed: with speed 2, 0.98 rises to about
    // 1.05 in a thirtieth of a second, then falls.
    if (alpha >= 1) {
        fade_direction = -1;
    }
    if (alpha <= 0) {
        fade_direction = 1;
    }
    alpha += speed_magic_number * dt * fade_direction;
    // Alpha moves on every call, but the image is recoloured only when a paced step is due.
    if (steps.Advance(dt, *this)) {
        SetColor(WithAlpha(spriteColor, alpha));
    }
}

// --- BlinkTextEffect

void BlinkTextEffect::start() {
    if (!running) {
        spriteColor = text->GetColor();
    }
    running = true;
    alpha = 1;
}

void BlinkTextEffect::stop() {
    if (running) {
        text->SetColor(spriteColor);
    }
    running = false;
}

void BlinkTextEffect::Update(float dt) {
    if (!running) {
        return;
    }
    if (alpha >= 1) {
        fade_direction = -1;
    }
    if (alpha <= 0) {
        fade_direction = 1;
    }
    alpha += speed_magic_number * dt * fade_direction;
    text->SetColor(WithAlpha(spriteColor, alpha));
}

// --- CardShakerAnim

void CardShakerAnim::Bind(Platform::Node& card_, std::function<void(bool)> glow_) {
    card = &card_;
    glow = std::move(glow_);
}

void CardShakerAnim::Shake() {
    // Bind must have been called; until then a shake does nothing.
    if (card == nullptr) {
        return;
    }
    if (!shake) {
        originOffset = card->LocalPosition();
    } else {
        // A second refusal restarts from the first resting place, so repeated shakes never drift.
        card->SetLocalPosition(originOffset);
    }
    shake = true;
    timer = 0;
    Show();
    if (glow) {
        glow(true);
    }
}

void CardShakerAnim::Update(float dt) {
    if (!shake || card == nullptr) {
        return;
    }
    // The sine follows the scene's clock, not the timer, so a shake may begin at any phase.
    // Outside a scene the offset is 0.
    const double t = GetScene() != nullptr ? GetScene()->Time() : 0.0;
    card->SetLocalPosition(originOffset +
                           Platform::Vec2{static_cast<float>(std::sin(t * speed)) * amount, 0});
    timer += dt;
    if (timer > time) {
        Finish();
    }
}

void CardShakerAnim::Finish() {
    shake = false;
    Node::Hide();
    timer = 0;
    // The last offset can be anywhere on the sine, so the resting place is put back exactly.
    card->SetLocalPosition(originOffset);
    if (glow) {
        glow(false);
    }
}

// --- SaluteAnimator

SaluteAnimator::SaluteAnimator() : Platform::Node("Salute") {
    for (auto& image : animRT) {
        image = &Add<Platform::Image>("Salute sprite");
        image->SetTakesHits(false);
    }
    Node::Hide();
}

void SaluteAnimator::SetSpriteSize(Platform::Vec2 size) {
    for (auto* image : animRT) {
        image->SetSizeDelta(size);
    }
}

void SaluteAnimator::Show(int suit) {
    if (suit < 0 || suit > 3) {
        throw Platform::ContractError("Suit index is out of range");
    }
    for (auto* image : animRT) {
        image->SetTexture(ImageSettings::Instance().Suit(suit));
        image->SetAlpha(1);
        image->SetScale(0);
        image->SetAnchoredPosition({0, 0});
    }
    const Platform::Vec2 holder = cardHolder != nullptr ? cardHolder->Size() : Platform::Vec2{};
    // The spread is taken from the card's size at each Show, so it follows a layout change; a
    // width of 125 gives 100.
    maxHorizontalOffset = holder.x / 1.25f;
    maxVerticalOffset = holder.y / 1.45f;
    time = 0;
    Node::Show();
    SetAsLastSibling();
}

void SaluteAnimator::Update(float dt) {
    // Time counts in phases: 0 to 1 grows and spreads, 1 to 2 fades. At speed 6 each phase lasts a
    // sixth of a second.
    time += dt * speed;
    if (time < 1) {
        for (auto* image : animRT) {
            image->SetScale(time);
        }
        animRT[0]->SetAnchoredPosition({maxHorizontalOffset * time, 0});
        animRT[1]->SetAnchoredPosition({0, maxVerticalOffset * time});
        animRT[2]->SetAnchoredPosition({0, -maxVerticalOffset * time});
        animRT[3]->SetAnchoredPosition({-maxHorizontalOffset * time, 0});
        return;
    }
    for (auto* image : animRT) {
        image->SetScale(1);
        image->SetAlpha(1 - (time - 1));
    }
    if (time > 2) {
        Node::Hide();
    }
}
