/*
 * Draws a content window's button and runs its action. The owner calls Init and then Show, because
 * Show takes the label and colour from the stored record. Pressing and releasing change only the
 * tint; the action starts in OnClick, which the back key also calls directly.
 */
#include "windows/content/ResultButtonIniter.h"

#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

#include <cmath>

namespace UserWindow {

ResultButtonIniter::ResultButtonIniter(std::string name, Platform::Vec2 size, const WindowServices* services,
                                       bool showAds)
    : Image(std::move(name)), buttonSize(size), services(services), showAds(showAds) {
    SetTakesHits(true);
    SetKeyFocusable(true);
    SetSize(size);
    text = &Ui::AddCaption(*this, "", std::min(42.0f, size.y * 0.4f), size);
}

void ResultButtonIniter::Show() {
    text->SetText(data.name);
    // Widths come from a division and may be fractional: 266.67 is rounded to 267 for the skin.
    SetTexture(Skin::Button(data.color, static_cast<int>(std::lround(buttonSize.x)),
                            static_cast<int>(std::lround(buttonSize.y))));
    SetColor(Palette::White);
}

void ResultButtonIniter::OnClick(bool withAds) {
    // Each hook is tested before its call, so a missing one skips the video and the callback still
    // runs.
    if (services && withAds && services->checkShowVideo && services->checkShowVideo() &&
        services->showRewardVideo) {
        services->showRewardVideo();
    }
    SetColor(Palette::White);
    // Copies: the callback usually closes the window this button sits in.
    auto callback = data.callback;
    // Taken before the callback as well, since reading the member afterwards could touch a
    // destroyed button.
    const WindowServices* hooks = services;
    if (callback) {
        callback();
    }
    if (hooks && hooks->resetCompletedRuns) {
        hooks->resetCompletedRuns();
    }
}

bool ResultButtonIniter::OnPointerDown(const Platform::PointerEvent&) {
    SetColor(Palette::Pressed);
    return true;
}

bool ResultButtonIniter::OnPointerUp(const Platform::PointerEvent&) {
    SetColor(Palette::White);
    return true;
}

bool ResultButtonIniter::OnPointerClick(const Platform::PointerEvent&) {
    OnClick(showAds);
    return true;
}

} // namespace UserWindow
