/*
 * Builds the parts that windows and the HUD are made of. The builders add a child to the given
 * parent, set it up and return a reference, so the caller can go on adjusting the node. Fill and
 * Place do the layout, while Px turns canvas units into the whole pixels in which Skin is asked
 * for pictures. Taps go to TapButton, which tints itself and runs its action, or end at a shade or
 * panel. CaptionText refits its font size while its draw items are collected.
 */
#include "windows/ui/Widgets.h"

#include "windows/ui/Palette.h"

#include <algorithm>
#include <cmath>

namespace UserWindow::Ui {

using Platform::Vec2;

void Fill(Platform::Node& node) {
    node.SetAnchors({0, 0}, {1, 1});
    node.SetPivot({0.5f, 0.5f});
    // With the anchors on opposite corners the delta must be zero, otherwise the node would differ
    // in size from its parent's rect.
    node.SetSizeDelta({0, 0});
    node.SetAnchoredPosition({0, 0});
}

void Place(Platform::Node& node, Vec2 pos, Vec2 size) {
    node.SetAnchor({0.5f, 0.5f});
    node.SetPivot({0.5f, 0.5f});
    node.SetSizeDelta(size);
    node.SetAnchoredPosition(pos);
}

void FitToCanvas(Platform::Node& panel, const Platform::Node& window, float margin) {
    FitToCanvas(panel, window, margin, margin);
}

void FitToCanvas(Platform::Node& panel, const Platform::Node& window, float margin, float marginY) {
    Vec2 canvas = window.Size();
    Vec2 size = panel.SizeDelta();
    // Without a real canvas or panel size the quotients below would be meaningless or divide by
    // zero, so the panel keeps the scale it has.
    if (canvas.x <= 0 || canvas.y <= 0 || size.x <= 0 || size.y <= 0) {
        return;
    }
    // The margin is the total for both sides: a panel 1200 wide on a canvas of 1000 with margin 30
    // gets 970 / 1200, about 0.81. The 1.0 in the list keeps a small panel from growing.
    float scale = std::min({1.0f, (canvas.x - margin) / size.x, (canvas.y - marginY) / size.y});
    if (panel.Scale().x != scale) {
        panel.SetScale(scale);
    }
}

namespace {
int Px(float units) {
    // At least 1, so that an element of 0.3 units still asks for a picture of one pixel.
    return std::max(1, static_cast<int>(std::lround(units)));
}
} // namespace

Platform::Image& AddImage(Platform::Node& parent, std::string name,
                          std::shared_ptr<Platform::Texture> texture, Vec2 pos, Vec2 size) {
    auto& image = parent.Add<Platform::Image>(std::move(name), std::move(texture));
    // Off, so that an icon laid over a button does not take the button's taps.
    image.SetTakesHits(false);
    Place(image, pos, size);
    return image;
}

Platform::Image& AddShade(Platform::Node& parent, std::string name, Platform::Color color) {
    auto& shade = parent.Add<Platform::Image>(std::move(name), Platform::Texture::White());
    shade.SetColor(color);
    shade.SetTakesHits(true);
    // Taps on the shade stop here: nothing under a window reacts.
    shade.onPointerDown = [](const Platform::PointerEvent&) {};
    shade.onPointerClick = [](const Platform::PointerEvent&) {};
    Fill(shade);
    return shade;
}

Platform::Text& AddText(Platform::Node& parent, std::string name, std::string text, float fontSize,
                        Platform::Color color, Vec2 pos, Vec2 size, bool bold) {
    auto& label = parent.Add<Platform::Text>(std::move(name), std::move(text), fontSize);
    label.SetColor(color);
    label.SetBold(bold);
    Place(label, pos, size);
    return label;
}

CaptionText::CaptionText(std::string name, std::string text, float fontSize, float margin)
    : Text(std::move(name), std::move(text), fontSize), wantedSize(fontSize), sideMargin(margin) {}

// The rendered width is read only after the base class has collected its items, so fitting means
// collecting, measuring and, if needed, collecting again. The fitted size stays set, and later
// calls with the same text and width start from it.
void CaptionText::CollectDrawItems(Platform::RenderContext& context, std::vector<Platform::DrawItem>& items) {
    const float width = LocalRect().width;
    if (GetText() != fittedText || width != fittedWidth) {
        // A new caption or button starts again from the full size.
        fittedText = GetText();
        fittedWidth = width;
        SetFontSize(wantedSize);
    }
    // Marks where this caption's own items begin: a retry drops those and keeps what was in the
    // list before.
    const std::size_t before = items.size();
    Text::CollectDrawItems(context, items);
    const float room = width - 2 * sideMargin;
    // The width grows about linearly with the size; rounding to whole pixels may need a second step.
    for (int tries = 0; tries < 4 && room > 0 && RenderedSize().x > room; ++tries) {
        items.resize(before);
        // Text 240 wide at size 40 with room for 180 goes to 40 * 180 / 240 * 0.97 = 29.1; the
        // factor aims slightly below the room.
        SetFontSize(FontSize() * room / RenderedSize().x * 0.97f);
        Text::CollectDrawItems(context, items);
    }
}

Platform::Text& AddCaption(Platform::Node& button, std::string text, float fontSize, Vec2 size) {
    // The side margin follows the height: a button of 200 by 60 leaves 200 - 2 * 12 = 176 units
    // for the text.
    auto& caption = button.Add<CaptionText>("Text", std::move(text), fontSize, size.y * 0.2f);
    caption.SetColor(Palette::White);
    caption.SetBold(true);
    Place(caption, {0, size.y * 0.03f}, size);
    return caption;
}

Platform::Image& AddPanel(Platform::Node& parent, std::string name, Vec2 pos, Vec2 size) {
    auto& panel = AddImage(parent, std::move(name), Skin::Panel(Px(size.x), Px(size.y)), pos, size);
    // AddImage switched hits off; a panel needs them so that a tap between its buttons does not
    // fall through.
    panel.SetTakesHits(true);
    panel.onPointerDown = [](const Platform::PointerEvent&) {};
    panel.onPointerClick = [](const Platform::PointerEvent&) {};
    return panel;
}

TapButton::TapButton(std::string name, std::shared_ptr<Platform::Texture> texture)
    : Image(std::move(name), std::move(texture)) {
    SetTakesHits(true);
    SetKeyFocusable(true);
}

bool TapButton::OnPointerDown(const Platform::PointerEvent&) {
    if (interactable) {
        // Three quarters of each channel, 255 becoming 191, with alpha kept. The products are
        // computed as int, so they cannot wrap at 255.
        SetColor({static_cast<std::uint8_t>(normalColor.r * 3 / 4),
                  static_cast<std::uint8_t>(normalColor.g * 3 / 4),
                  static_cast<std::uint8_t>(normalColor.b * 3 / 4), normalColor.a});
    }
    return true;
}

// Restores the colour on release too, so a press that ends without a click does not stay dimmed.
bool TapButton::OnPointerUp(const Platform::PointerEvent&) {
    SetColor(normalColor);
    return true;
}

bool TapButton::OnPointerClick(const Platform::PointerEvent&) {
    SetColor(normalColor);
    if (interactable && onClick) {
        // A copy: the action may destroy this button's window.
        auto action = onClick;
        // No member may be touched after this call, which is why the colour is restored before it.
        action();
    }
    return true;
}

TapButton& AddButton(Platform::Node& parent, std::string name, std::string label, int color, Vec2 pos,
                     Vec2 size, std::function<void()> onClick) {
    auto& button = parent.Add<TapButton>(std::move(name), Skin::Button(color, Px(size.x), Px(size.y)));
    Place(button, pos, size);
    button.onClick = std::move(onClick);
    // A height of 60 gives size 25.2; from about 105 upwards the cap of 44 holds.
    AddCaption(button, std::move(label), std::min(44.0f, size.y * 0.42f), size);
    return button;
}

TapButton& AddIconButton(Platform::Node& parent, std::string name, Skin::Icon icon, std::string caption,
                         Vec2 pos, float size, std::function<void()> onClick) {
    auto& button = parent.Add<TapButton>(std::move(name), Skin::Circle(Px(size), 0xE6283845));
    Place(button, pos, {size, size});
    button.onClick = std::move(onClick);
    AddImage(button, "Icon", Skin::IconPicture(icon, Px(size * 0.62f)), {0, 0}, {size * 0.62f, size * 0.62f});
    if (!caption.empty()) {
        // Negative y is down: at size 100 the caption's box spans 51 to 85 below the centre, just
        // clear of the button's edge at 50.
        AddText(button, "Caption", std::move(caption), size * 0.24f, Palette::Ink, {0, -size * 0.68f},
                {size * 1.8f, size * 0.34f});
    }
    return button;
}

} // namespace UserWindow::Ui
