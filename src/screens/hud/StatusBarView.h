#pragma once

#include "control/scoring/StatusBar.h"
#include "platform/Text.h"

namespace HUD {

// One moves / time / score strip of the HUD. The value rules and texts are the controller's StatusBar;
// this draws them and hides the parts that are switched off.
class StatusBarView : public Platform::Node {
public:
    StatusBarView(std::string name, float width, float height);

    void SetVisibility(bool isMove, bool isTime, bool isScore);
    void reset();
    // Out-of-range values raise ContractError and leave the shown value as it was.
    void SetMove(int value);
    void SetTime(int value);
    void SetScore(int value);

    const ManagerUtils::StatusBar& Values() const { return bar; }
    Platform::Node& MoveTextContainer() { return *moveTextContainer; }
    Platform::Node& TimeTextContainer() { return *timeTextContainer; }
    Platform::Node& ScoreTextContainer() { return *scoreTextContainer; }
    Platform::Text& MoveText() { return *moveText; }
    Platform::Text& TimeText() { return *timeText; }
    Platform::Text& ScoreText() { return *scoreText; }

    // Centres each caption and value as one group in its pill, by the sizes they were last drawn at.
    void Update(float dt) override;

private:
    void Refresh();
    void LayOut();

    ManagerUtils::StatusBar bar;
    float width;
    float height;
    Platform::Node* moveTextContainer;
    Platform::Node* timeTextContainer;
    Platform::Node* scoreTextContainer;
    Platform::Text* moveText;
    Platform::Text* timeText;
    Platform::Text* scoreText;
};

} // namespace HUD
