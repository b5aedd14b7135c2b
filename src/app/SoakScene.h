#pragma once
// What the soak player sees of the game scene: the cards of each column and which of them can be
// lifted, the visible buttons and whether the table has come to rest. It only reads; every action goes
// through the pointer.

#include "platform/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class App;
class Node;
} // namespace Platform
class CardItem;
class GameScene;

namespace Quillmoor {

class SoakScene {
public:
    SoakScene(Platform::App& app, GameScene& scene) : app(app), scene(scene) {}

    // No deal, flight, completed-run removal, window slide or queued command under way.
    bool Settled() const;
    // A window or the HUD's pop-up menu is over the table.
    bool WindowOpen() const;
    // The top window, or the pop-up menu, or none.
    Platform::Node* OpenWindow() const;

    // The cards of tableau column 0..9, from the bottom up.
    std::vector<CardItem*> Column(int column) const;
    // The top card of the column, or its base when it is empty.
    CardItem& ColumnTop(int column) const;
    bool IsMovable(const CardItem& card) const;
    // A point on the visible part of the card that a press would reach, or none.
    std::optional<Platform::Vec2> GrabPoint(const CardItem& card) const;
    // The pile the next stock row is dealt from, when a row is left.
    std::optional<Platform::Vec2> StockPoint() const;

    // The centre of a visible, reachable node of this name (either hand's or orientation's copy).
    std::optional<Platform::Vec2> ButtonPoint(std::string_view name) const;
    // The pop-up menu's entry with this title, when it can be pressed.
    std::optional<Platform::Vec2> MenuEntryPoint(std::string_view title) const;
    struct Clickable {
        std::string name;
        // The title of a pop-up menu entry; empty for other nodes.
        std::string title;
        Platform::Vec2 point;
    };
    // Everything under `holder` that takes a tap and is reachable at its centre (cards excluded).
    std::vector<Clickable> Clickables(const Platform::Node& holder) const;

    static Platform::Rect WorldRect(const Platform::Node& node);
    static Platform::Vec2 Center(const Platform::Node& node);

private:
    bool Reaches(const Platform::Node& node, Platform::Vec2 point) const;
    void Collect(const Platform::Node& node, std::vector<Clickable>& out) const;

    Platform::App& app;
    GameScene& scene;
};

} // namespace Quillmoor
