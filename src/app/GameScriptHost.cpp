/*
 * Answers two script requests against the running game: where on the window to tap a named node,
 * and whether the table can be won from here. Tapping only looks up a point, tested against the
 * scene's own hit test, and turns it from canvas into window pixels. Winning drives a HandPlayer
 * one step at a time, closes windows that come up between steps, then runs frames until the
 * closing sequence comes to rest. Each refusal leaves its cause in reason.
 */
#include "app/GameScriptHost.h"

#include "app/GameProgram.h"
#include "app/HandPlayer.h"
#include "app/PointerHand.h"
#include "app/SoakScene.h"
#include "engine/Solitaire.h"
#include "platform/App.h"
#include "platform/Logger.h"

#include <algorithm>
#include <vector>

namespace Quillmoor {

using Platform::Node;
using Platform::Vec2;

namespace {

constexpr double FRAME = 1.0 / 60.0;
// A line of this many steps has gone wrong: no deal takes so many.
constexpr int MAX_LINE_STEPS = 2000;
// The win window, the card dance and the result window take well under this (simulated seconds).
constexpr double WIN_SEQUENCE_SECONDS = 240;
// The sequence has ended when a window other than the win window has been up this long, at rest.
constexpr int RESTING_FRAMES = 30;

} // namespace

std::optional<Vec2> GameScriptHost::FindTapPoint(Platform::App& app, std::string_view name) {
    // The plain name is sought through the whole scene before the portrait copy is tried, so for
    // "Undo" a reachable "UndoPortrait" counts only when no "Undo" can be pressed.
    for (const std::string& candidate : {std::string(name), std::string(name) + "Portrait"}) {
        std::vector<const Node*> stack{&app.GetScene().Root()};
        while (!stack.empty()) {
            const Node* node = stack.back();
            stack.pop_back();
            if (!node->IsActive()) {
                // The children are not pushed either, so a whole hidden branch drops out.
                continue;
            }
            if (node->Name() == candidate) {
                const Vec2 point = SoakScene::Center(*node);
                const Node* hit = app.GetScene().HitTest(point);
                // A label or icon inside the button may be what the press meets, so a hit on a
                // descendant counts; a node covered by something else is passed over and the
                // search goes on.
                if (hit != nullptr && (hit == node || node->IsAncestorOf(hit))) {
                    return point;
                }
            }
            for (const auto& child : node->Children()) {
                stack.push_back(child.get());
            }
        }
    }
    return std::nullopt;
}

std::optional<Vec2> GameScriptHost::TapPoint(std::string_view name) {
    const auto point = FindTapPoint(app, name);
    if (!point) {
        return std::nullopt;
    }
    return app.CanvasToWindow(*point);
}

bool GameScriptHost::Win(std::string& reason) {
    if (!program.IsLaunched()) {
        reason = "the game has not started yet";
        return false;
    }
    GameScene& scene = program.Scene();
    PointerHand hand(app);
    SoakScene view(app, scene);
    HandPlayer player(app, program, hand, view, random);
    player.WaitSettled(10);
    const SolitaireEngine::Solitaire* engine = scene.Stage().GetSolitaire();
    if (engine == nullptr) {
        reason = "no deal on the table";
        return false;
    }
    for (int steps = 0; !engine->IsComplete(); ++steps) {
        if (app.QuitRequested()) {
            reason = "the program is quitting";
            return false;
        }
        if (Node* window = view.OpenWindow()) {
            // The offer of the automatic completion, or a window the table opened: the player closes it
            // and goes on by hand.
            const auto clickables = view.Clickables(*window);
            const auto close = std::find_if(clickables.begin(), clickables.end(), [](const auto& c) {
                return c.name.find("Close") != std::string::npos || c.title == "Close";
            });
            if (close == clickables.end()) {
                reason = "the window '" + window->Name() + "' is open over the table";
                return false;
            }
            hand.Click(close->point);
            player.WaitSettled(3);
            continue;
        }
        // PlayStep returns true for a missed drag too, up to its own limit of misses, so steps
        // counts tries and not only moves made.
        if (steps > MAX_LINE_STEPS || !player.PlayStep()) {
            reason = "no line from this table could be played to the win";
            return false;
        }
        if (scene.Stage().GetSolitaire() != engine) {
            reason = "another deal came while the line was played";
            return false;
        }
    }
    const std::string winWindow = scene.Windows().settings.WinPref.name;
    int resting = 0;
    for (double waited = 0; waited < WIN_SEQUENCE_SECONDS && !app.QuitRequested(); waited += FRAME) {
        const Node* top = scene.Windows().TopWindow();
        const bool ended = top != nullptr && top->Name() != winWindow && view.Settled();
        // One frame of movement or the win window back on top starts the count again, so 30 frames
        // in a row are needed, half a second at 60 frames each second.
        resting = ended ? resting + 1 : 0;
        if (resting >= RESTING_FRAMES) {
            Platform::LogInfo("script: won, and '" + top->Name() + "' is up");
            return true;
        }
        hand.Frames(1);
    }
    reason = "the win sequence did not end within " + std::to_string(static_cast<int>(WIN_SEQUENCE_SECONDS)) +
             " s";
    return false;
}

} // namespace Quillmoor
