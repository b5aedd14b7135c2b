/*
 * Builds the win window once in the constructor, then animates it from a single timer. Each Update
 * feeds the timer's share of SHOW_TIME to Curve for the badge's scale and turns the rays by the
 * same share, one full turn in all. When the time has run out it asks its owner to close it.
 */
#include "celebration/WinWindowsScreen.h"

#include "art/Medal.h"
#include "art/Sunburst.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Texture.h"

#include <algorithm>

namespace Dance {

namespace {

std::shared_ptr<Platform::Texture> ToTexture(const Art::Bitmap& bitmap) {
    return std::make_shared<Platform::Texture>(bitmap.width, bitmap.height, bitmap.pixels.data());
}

Platform::Image& AddPicture(Platform::Node& parent, const char* name, std::shared_ptr<Platform::Texture> t,
                            Platform::Vec2 pos, Platform::Vec2 size) {
    auto& image = parent.Add<Platform::Image>(name, std::move(t));
    image.SetTakesHits(false);
    image.SetSizeDelta(size);
    image.SetAnchoredPosition(pos);
    return image;
}

} // namespace

WinWindowsScreen::WinWindowsScreen(std::function<void(Platform::Node&)> close)
    : Node("WinWindow"), closeSelf(std::move(close)) {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    // Swallows taps while it plays, so nothing under it is pressed by accident.
    auto& blocker = Add<Platform::Image>("WinShade", Platform::Texture::White());
    blocker.SetAnchors({0, 0}, {1, 1});
    blocker.SetSizeDelta({0, 0});
    blocker.SetColor({6, 14, 18, 90});
    blocker.SetTakesHits(true);

    rotateRT = &AddPicture(*this, "WinRays", ToTexture(Art::RenderSunburst(512)), {0, 40}, {820, 820});
    winRT = &Add<Platform::Node>("WinBadge");
    winRT->SetSizeDelta({520, 620});
    winRT->SetAnchoredPosition({0, 0});
    AddPicture(*winRT, "WinMedal", ToTexture(Art::RenderMedal(3, 384)), {0, 60}, {384, 384});
    auto& title = winRT->Add<Platform::Text>("WinTitle", TITLE, 84);
    title.SetBold(true);
    title.SetColor({255, 244, 214, 255});
    title.SetSizeDelta({900, 120});
    title.SetAnchoredPosition({0, -230});
    // Starts at scale 0, so the badge is not seen at full size before the first Update.
    winRT->SetScale(Curve(0));
}

// Rises to 1.12 by t = 0.16, eases back to 1 by 0.28, holds until 0.86, then shrinks to 0. The
// pieces meet at their borders, so a changed constant must be changed in its neighbour too. For
// example, t = 0.08 gives 1.12 * 0.75 = 0.84.
float WinWindowsScreen::Curve(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t < 0.16f) {
        const float s = t / 0.16f;
        return 1.12f * (1 - (1 - s) * (1 - s));
    }
    if (t < 0.28f) {
        return 1.12f - 0.12f * (t - 0.16f) / 0.12f;
    }
    if (t < 0.86f) {
        return 1.0f;
    }
    const float s = (t - 0.86f) / 0.14f;
    return 1.0f - s * s;
}

void WinWindowsScreen::Update(float dt) {
    if (!isAnimating) {
        return;
    }
    timer += dt;
    const float a = Curve(timer / SHOW_TIME);
    winRT->SetScale(a);
    rotateRT->SetRotation(360.0f * timer / SHOW_TIME);
    if (timer > SHOW_TIME) {
        // Cleared before the call so the window asks to be closed once; nothing touches the window
        // after closeSelf, which may remove it.
        isAnimating = false;
        if (closeSelf) {
            closeSelf(*this);
        }
    }
}

} // namespace Dance
