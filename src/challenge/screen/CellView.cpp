/*
 * Draws one day cell and moves its two animations, the medal swing and the halo pulse. The
 * constructor builds every mark once, and the Show and Animate methods then reveal them and set
 * flags that Update acts on each frame. HideComponents returns the cell to blank, so it comes
 * before a new date and state are set.
 */
#include "challenge/screen/CellView.h"

#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"

#include <algorithm>
#include <cmath>

namespace Calendar {

namespace Ui = UserWindow::Ui;
namespace Palette = UserWindow::Palette;

namespace {
constexpr Platform::Color ACTIVE_TEXT = Palette::White;
constexpr Platform::Color INACTIVE_TEXT{110, 124, 132, 255};
constexpr Platform::Color PLAYABLE_TINT{255, 255, 255, 255};
constexpr Platform::Color IDLE_TINT{150, 160, 166, 120};
} // namespace

CellView::CellView(int index, Platform::Vec2 size,
                   const std::function<std::shared_ptr<Platform::Texture>(int)>& medal)
    : TapButton("Cell " + std::to_string(index),
                UserWindow::Skin::Inset(static_cast<int>(size.x), static_cast<int>(size.y))),
      index(index) {
    // The shorter side sizes the marks, so they stay round and fit in a cell that is not square.
    const float side = std::min(size.x, size.y);
    // The number sits in the top-left corner with a margin; the marks sit below and right of it so they
    // never cover it.
    const Platform::Vec2 markCenter{size.x * 0.14f, -size.y * 0.15f};
    haloObj = &Ui::AddImage(*this, "Halo", UserWindow::Skin::Ring(static_cast<int>(side), 0xFFFFFFFF),
                            markCenter, {side * 0.72f, side * 0.72f});
    // The marks lie on top of the button; they refuse hits so that a tap on them still reaches the
    // cell.
    haloObj->SetTakesHits(false);
    // Its steps ask for their own frames (see Update).
    haloObj->SetPacesItself(true);
    silverMedalObj = &Ui::AddImage(*this, "SilverMedal", medal(2), markCenter, {side * 0.6f, side * 0.6f});
    goldMedalObj = &Ui::AddImage(*this, "GoldMedal", medal(3), markCenter, {side * 0.6f, side * 0.6f});
    silverMedalObj->SetTakesHits(false);
    goldMedalObj->SetTakesHits(false);
    const float margin = side * 0.1f;
    // In a 100 x 100 cell the margin is 10 and the 50 x 40 box is centred at (-15, 20), which puts
    // its left and top edges 10 inside the cell.
    dateText = &Ui::AddText(*this, "Date", "", side * 0.32f, INACTIVE_TEXT,
                            {-size.x * 0.25f + margin, size.y * 0.3f - margin},
                            {size.x * 0.5f, size.y * 0.4f}, true);
    dateText->SetAlignment(Platform::HorizontalAlign::Left, Platform::VerticalAlign::Top);
    dateText->SetTakesHits(false);
    auto& badge = Ui::AddImage(*this, "Double", UserWindow::Skin::Circle(static_cast<int>(side * 0.42f), 0xFFE0533D),
                               {size.x * 0.28f, -size.y * 0.22f}, {side * 0.42f, side * 0.42f});
    badge.SetTakesHits(false);
    Ui::AddText(badge, "Text", "2x", side * 0.2f, Palette::White, {0, 1}, {side * 0.42f, side * 0.42f}, true)
        .SetTakesHits(false);
    doubleObj = &badge;
    // Dereferences all the marks, so it has to stay after the last of them is created.
    HideComponents();
}

void CellView::HideComponents() {
    silverMedalObj->Hide();
    goldMedalObj->Hide();
    haloObj->Hide();
    doubleObj->Hide();
    // A swing cut short leaves its medal narrowed, so both go back to full width.
    silverMedalObj->SetScale(1);
    goldMedalObj->SetScale(1);
    isAnimateHalo = false;
    isAnimateMedal = false;
    animateMedalRT = nullptr;
    rotateTime = 0;
    forwardHalo = false;
    alphaHalo = 1;
    SetActiveCell(false);
    ClearDate();
}

void CellView::SetDate(int date) {
    dateNumb = date;
    SetName("Day " + std::to_string(date));
    Print(date);
}

// A date of -1 means the cell has no day.
void CellView::ClearDate() {
    dateNumb = -1;
    SetName("Cell " + std::to_string(index));
    Print();
}

// The flag is what the screen tests on a tap; the colours just show it.
void CellView::SetActiveCell(bool isActive) {
    isActiveCell = isActive;
    SetTextColor(isActive ? ACTIVE_TEXT : INACTIVE_TEXT);
    SetColor(isActive ? PLAYABLE_TINT : IDLE_TINT);
    normalColor = isActive ? PLAYABLE_TINT : IDLE_TINT;
}

void CellView::ShowDouble() {
    doubleObj->Show();
}

void CellView::ShowSilverMedal() {
    silverMedalObj->Show();
}

void CellView::ShowGoldMedal() {
    goldMedalObj->Show();
}

void CellView::AnimateSilverMedal() {
    ShowSilverMedal();
    Swing(*silverMedalObj);
}

void CellView::AnimateGoldMedal() {
    ShowGoldMedal();
    Swing(*goldMedalObj);
}

// One pointer serves both medals, so a new swing replaces a running one. Starting at time 0 means
// the medal begins at full width.
void CellView::Swing(Platform::Node& medal) {
    animateMedalRT = &medal;
    rotateTime = 0;
    isAnimateMedal = true;
}

void CellView::ShowHalo() {
    haloObj->Show();
    isAnimateHalo = true;
    haloSteps.Restart();
}

void CellView::SetTextColor(Platform::Color color) {
    dateText->SetColor(color);
}

void CellView::Print() {
    dateText->SetText("");
}

void CellView::Print(int value) {
    dateText->SetText(std::to_string(value));
}

void CellView::Update(float dt) {
    if (isAnimateMedal && animateMedalRT != nullptr) {
        rotateTime += dt;
        // A turn about the upright axis, drawn flat: the medal narrows by the cosine of the angle.
        float degrees = std::sin(rotateTime * ROTATE_SPEED) * ROTATE_KOEF;
        // Past the stop time the angle is 0, and that scale is applied before the flag drops, so
        // the medal ends at full width.
        float turn = rotateTime > STOP_ROTATE_TIME ? 0.0f : degrees;
        animateMedalRT->SetScale({std::max(0.05f, std::cos(turn * 3.14159265f / 180.0f)), 1.0f});
        if (rotateTime > STOP_ROTATE_TIME) {
            isAnimateMedal = false;
        }
    }
    if (isAnimateHalo) {
        // At HALO_SPEED 1 the halo takes one second to fade out and one to return. The limits
        // below also catch a long frame that overshoots.
        alphaHalo += (forwardHalo ? dt : -dt) * HALO_SPEED;
        if (alphaHalo > 1) {
            alphaHalo = 1;
            forwardHalo = false;
        } else if (alphaHalo < 0) {
            alphaHalo = 0;
            forwardHalo = true;
        }
        // The alpha advances every frame, but the picture changes just when a step is due, which
        // saves redraws.
        if (haloSteps.Advance(dt, *this)) {
            haloObj->SetColor({255, 255, 255, static_cast<std::uint8_t>(std::lround(alphaHalo * 255))});
        }
    }
}

} // namespace Calendar
