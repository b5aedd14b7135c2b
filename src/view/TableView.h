#pragma once
// Builds the whole table view below a scene root and connects it to a game controller. The app and the
// tests call this; the HUD and the windows are added above it by the scene.

#include "view/card/ImageSettings.h"
#include "view/keyboard/TableKeyboard.h"
#include "view/orientation/DeviceOrientationHandler.h"
#include "view/orientation/SmartOrientationStage.h"
#include "view/sound/Sound.h"
#include "view/stage/AutoPlayGame.h"
#include "view/stage/SolitaireStageViewHelperClass.h"
#include "view/stage/StageView.h"

#include <functional>
#include <memory>

namespace Platform {
class AudioPlayer;
class Node;
class Random;
} // namespace Platform
namespace SolitaireEngine {
class Solitaire;
}
class ICardActions;
class IGameHud;

class TableView {
public:
    // The table's nodes go below `root` (drawn first, so what the scene adds later lies above them).
    TableView(Platform::Node& root, Platform::AudioPlayer& audio, Platform::Random& random);
    ~TableView();
    TableView(const TableView&) = delete;
    TableView& operator=(const TableView&) = delete;

    // The controller's card actions, its engine for the rule questions, and the HUD (may be null).
    void Connect(ICardActions& actions, std::function<const SolitaireEngine::Solitaire*()> engine,
                 IGameHud* hud);

    SolitaireStageViewHelperClass& View() { return *view; }
    // What the controller drives: the view commands and the table operations.
    StageView& Adapter() { return *adapter; }
    Sound& Sounds() { return sound; }
    SmartOrientation::SmartOrientationStage& Orientation() { return *orientation; }
    SmartOrientation::DeviceOrientationHandler& Tracker() { return *tracker; }
    AutoPlayGame& AutoPlay() { return *autoPlay; }
    TableKeyboard& Keyboard() { return *keyboard; }

private:
    ImageSettings images;
    Sound sound;
    SmartOrientation::DeviceOrientationHandler* tracker = nullptr;
    SolitaireStageViewHelperClass* view = nullptr;
    TableKeyboard* keyboard = nullptr;
    SmartOrientation::SmartOrientationStage* orientation = nullptr;
    std::unique_ptr<StageView> adapter;
    std::unique_ptr<AutoPlayGame> autoPlay;
};
