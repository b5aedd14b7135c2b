/*
 * Draws a strip of three captioned values for moves, time and score, each in a container one third
 * of the strip wide. The setters hand numbers to bar, and Refresh copies the texts it produces to
 * the screen. LayOut centres the visible containers in the strip, while Update centres each
 * caption and value pair inside its container, using the widths actually rendered.
 */
#include "screens/hud/StatusBarView.h"

#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace HUD {

namespace Ui = UserWindow::Ui;
namespace Palette = UserWindow::Palette;

StatusBarView::StatusBarView(std::string name, float w, float h)
    : Node(std::move(name)), width(w), height(h) {
    // Builds one container and returns it; the text member comes in by reference, so the lambda
    // also fills that pointer.
    auto part = [&](const char* containerName, const char* label, Platform::Text*& value) -> Platform::Node* {
        auto& container = Add<Platform::Node>(containerName);
        Ui::Place(container, {0, 0}, {w / 3, h});
        auto& pill = Ui::AddImage(
            container, "Pill",
            UserWindow::Skin::Pill(static_cast<int>(w / 3 - 24), static_cast<int>(h * 0.78f), 0xB00A161C),
            {0, 0}, {w / 3 - 24, h * 0.78f});
        (void)pill;
        // Text sizes follow the strip's height up to a cap: a height of 50 gives 15 here and 20
        // for the value, a height of 100 gives 22 and 30. The positions are a starting point that
        // Update replaces.
        auto& caption = Ui::AddText(container, "Label", label, std::min(h * 0.3f, 22.0f), Palette::SoftInk,
                                    {-w / 12, 0}, {w / 6, h});
        caption.SetAlignment(Platform::HorizontalAlign::Right, Platform::VerticalAlign::Middle);
        value = &Ui::AddText(container, "Value", "", std::min(h * 0.4f, 30.0f), Palette::White,
                             {w / 12 + 6, 0}, {w / 6, h}, true);
        value->SetAlignment(Platform::HorizontalAlign::Left, Platform::VerticalAlign::Middle);
        return &container;
    };
    moveTextContainer = part("Moves", "MOVES", moveText);
    timeTextContainer = part("Time", "TIME", timeText);
    scoreTextContainer = part("Score", "SCORE", scoreText);
    // Both calls use all three containers or texts, so they come after the last part is built.
    Refresh();
    LayOut();
}

void StatusBarView::SetVisibility(bool isMove, bool isTime, bool isScore) {
    bar.SetVisibility(isMove, isTime, isScore);
    moveTextContainer->SetActive(isMove);
    timeTextContainer->SetActive(isTime);
    scoreTextContainer->SetActive(isScore);
    // Needed after the flags change, so that the remaining parts close up around the centre.
    LayOut();
}

void StatusBarView::LayOut() {
    // The visible parts share the strip, centred.
    std::vector<Platform::Node*> shown;
    for (Platform::Node* part : {moveTextContainer, timeTextContainer, scoreTextContainer}) {
        if (part->IsActive()) {
            shown.push_back(part);
        }
    }
    float step = width / 3;
    // With a width of 900 the step is 300: three parts stand at -300, 0 and 300, two at -150 and
    // 150, and a single one at 0.
    float x = -step * static_cast<float>(shown.size() - 1) / 2;
    for (Platform::Node* part : shown) {
        part->SetAnchoredPosition({x, 0});
        x += step;
    }
}

void StatusBarView::Update(float) {
    constexpr float GAP = 8;
    for (Platform::Node* part : {moveTextContainer, timeTextContainer, scoreTextContainer}) {
        // The lookup depends on the names given in the constructor; a part where either is not
        // found keeps its starting positions.
        auto* label = dynamic_cast<Platform::Text*>(part->Find("Label"));
        auto* value = dynamic_cast<Platform::Text*>(part->Find("Value"));
        if (label == nullptr || value == nullptr) {
            continue;
        }
        const float labelWidth = label->RenderedSize().x;
        const float valueWidth = value->RenderedSize().x;
        if (labelWidth <= 0 || valueWidth <= 0) {
            continue; // not drawn yet
        }
        // A caption 60 wide and a value 32 wide take 100 with the gap, so left is -50: the caption
        // runs from -50 to 10 and the value from 18 to 50. Half of each box is then subtracted or
        // added because the caption is aligned to its box's right edge and the value to its left.
        const float left = -(labelWidth + GAP + valueWidth) / 2;
        label->SetAnchoredPosition({left + labelWidth - label->SizeDelta().x / 2, 0});
        value->SetAnchoredPosition({left + labelWidth + GAP + value->SizeDelta().x / 2, 0});
    }
}

void StatusBarView::reset() {
    bar.reset();
    Refresh();
}

void StatusBarView::SetMove(int value) {
    bar.move(value);
    Refresh();
}

void StatusBarView::SetTime(int value) {
    bar.time(value);
    Refresh();
}

void StatusBarView::SetScore(int value) {
    bar.score(value);
    Refresh();
}

// Reads everything back from bar, so callers must update bar first.
void StatusBarView::Refresh() {
    moveText->SetText(bar.moveText());
    timeText->SetText(bar.timeText());
    scoreText->SetText(bar.scoreText());
}

} // namespace HUD
