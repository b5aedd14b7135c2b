#pragma once
// Small builders for window and HUD contents: pictures, labels and tappable buttons placed by anchor.

#include "platform/Image.h"
#include "platform/Text.h"
#include "windows/ui/Skin.h"

#include <functional>
#include <string>

namespace UserWindow::Ui {

// Stretches node over its parent's rect.
void Fill(Platform::Node& node);
// Places node by its centre at pos relative to the parent's centre, with the given size.
void Place(Platform::Node& node, Platform::Vec2 pos, Platform::Vec2 size);

// Scales panel down (never up) so that it fits the canvas its window fills, with a margin.
void FitToCanvas(Platform::Node& panel, const Platform::Node& window, float margin = 30);
// The same with its own margin across the height (a window that must leave bars above and below free).
void FitToCanvas(Platform::Node& panel, const Platform::Node& window, float margin, float marginY);

Platform::Image& AddImage(Platform::Node& parent, std::string name,
                          std::shared_ptr<Platform::Texture> texture, Platform::Vec2 pos,
                          Platform::Vec2 size);
// A plain coloured rectangle that swallows taps (a shade behind a window or a blocker).
Platform::Image& AddShade(Platform::Node& parent, std::string name, Platform::Color color);
Platform::Text& AddText(Platform::Node& parent, std::string name, std::string text, float fontSize,
                        Platform::Color color, Platform::Vec2 pos, Platform::Vec2 size, bool bold = false);
// A button's caption: drawn at its font size when it fits the rect less a side margin, otherwise shrunk
// until it does (long captions such as "Return to Calendar" on a narrow button).
class CaptionText : public Platform::Text {
public:
    CaptionText(std::string name, std::string text, float fontSize, float sideMargin);
    void CollectDrawItems(Platform::RenderContext& context, std::vector<Platform::DrawItem>& items) override;
    // The size it is drawn at when it fits (a row of buttons that should all read alike).
    void SetWantedSize(float size) {
        wantedSize = size;
        fittedWidth = -1;
    }

private:
    float wantedSize;
    float sideMargin;
    std::string fittedText;
    float fittedWidth = -1;
};
// A caption over the whole of a button of the given size.
Platform::Text& AddCaption(Platform::Node& button, std::string text, float fontSize, Platform::Vec2 size);

// A window's panel picture, sized in canvas units.
Platform::Image& AddPanel(Platform::Node& parent, std::string name, Platform::Vec2 pos, Platform::Vec2 size);

// A picture that reacts to a tap: dimmed while pressed, the action on the click. Used for plain
// navigation buttons; the content windows' buttons are ResultButtonIniter.
class TapButton : public Platform::Image {
public:
    explicit TapButton(std::string name = {}, std::shared_ptr<Platform::Texture> texture = {});
    std::function<void()> onClick;
    bool interactable = true;

    bool OnPointerDown(const Platform::PointerEvent& e) override;
    bool OnPointerUp(const Platform::PointerEvent& e) override;
    bool OnPointerClick(const Platform::PointerEvent& e) override;

    Platform::Color normalColor{255, 255, 255, 255};
};

// A skinned button with a centred label.
TapButton& AddButton(Platform::Node& parent, std::string name, std::string label, int color,
                     Platform::Vec2 pos, Platform::Vec2 size, std::function<void()> onClick);
// A round icon button with an optional caption underneath.
TapButton& AddIconButton(Platform::Node& parent, std::string name, Skin::Icon icon, std::string caption,
                         Platform::Vec2 pos, float size, std::function<void()> onClick);

} // namespace UserWindow::Ui
