#pragma once

#include "platform/PacedSteps.h"
#include "windows/ui/Widgets.h"

#include <functional>
#include <memory>

namespace Calendar {

// One day cell of the month grid: the day number, the silver and gold medals, the pulsing halo and the
// double-points mark. A medal swings about its upright axis for a few seconds after a fresh win.
class CellView : public UserWindow::Ui::TapButton {
public:
    static constexpr float ROTATE_KOEF = 80;
    static constexpr float ROTATE_SPEED = 4;
    static constexpr float STOP_ROTATE_TIME = 5;
    static constexpr float HALO_SPEED = 1;
    // The halo's fade is shown in steps this long: a pulse this slow looks as smooth at 30 steps a second,
    // and each frame costs a walk of the whole screen.
    static constexpr float HALO_STEP_SECONDS = 1.0f / 30;

    // `medal(n)` gives the picture of medal n (2 silver, 3 gold).
    CellView(int index, Platform::Vec2 size, const std::function<std::shared_ptr<Platform::Texture>(int)>& medal);

    void HideComponents();
    void SetDate(int date);
    int GetDate() const { return dateNumb; }
    void ClearDate();
    void SetActiveCell(bool isActive);
    bool IsActiveCell() const { return isActiveCell; }
    void ShowDouble();
    void ShowSilverMedal();
    void ShowGoldMedal();
    void AnimateSilverMedal();
    void AnimateGoldMedal();
    void ShowHalo();
    void SetTextColor(Platform::Color color);

    bool IsMedalSwinging() const { return isAnimateMedal; }
    bool IsHaloPulsing() const { return isAnimateHalo; }
    float HaloAlpha() const { return alphaHalo; }
    Platform::Node& SilverMedal() { return *silverMedalObj; }
    Platform::Node& GoldMedal() { return *goldMedalObj; }
    Platform::Node& Double() { return *doubleObj; }

    void Update(float dt) override;

private:
    void Print();
    void Print(int value);
    void Swing(Platform::Node& medal);

    int index;
    Platform::Text* dateText = nullptr;
    Platform::Image* silverMedalObj = nullptr;
    Platform::Image* goldMedalObj = nullptr;
    Platform::Image* haloObj = nullptr;
    Platform::Node* doubleObj = nullptr;
    Platform::Node* animateMedalRT = nullptr;
    bool isAnimateHalo = false;
    bool isAnimateMedal = false;
    float rotateTime = 0;
    bool forwardHalo = false;
    float alphaHalo = 1;
    Platform::PacedSteps haloSteps{HALO_STEP_SECONDS};
    int dateNumb = -1;
    bool isActiveCell = false;
};

} // namespace Calendar
