/*
 * Feeds a running App random input drawn from one seeded generator: presses, clicks, drags, keys,
 * window sizes and pauses. Run sets the number of actions and Act carries out one of them,
 * injecting events and then running frames so the scene can answer. Points come either from the
 * whole window or from a node that takes hits at that moment. The report gathers counts on the
 * way, and the error tally is built on two of its fields, so Passed depends on logged errors
 * alone.
 */
#include "app/Monkey.h"

#include "platform/App.h"
#include "platform/Logger.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "windows/PopUpManager.h"

#include <SDL.h>
#include <array>
#include <sstream>

namespace Quillmoor {

namespace {

struct KeyChoice {
    int key;
    unsigned modifiers;
};

// The keys the game answers and a few it does not. The back key quits, so it comes once, at the end.
constexpr std::array<KeyChoice, 12> KEYS = {{{SDLK_z, KMOD_LCTRL},
                                             {SDLK_z, KMOD_LCTRL},
                                             {SDLK_h, 0},
                                             {SDLK_n, 0},
                                             {SDLK_d, 0},
                                             {SDLK_RETURN, 0},
                                             {SDLK_KP_ENTER, 0},
                                             {SDLK_SPACE, 0},
                                             {SDLK_TAB, 0},
                                             {SDLK_a, 0},
                                             {SDLK_BACKSPACE, 0},
                                             {SDLK_z, 0}}};

// Window sizes the monkey switches between: landscape, portrait, tiny and larger than the artwork's side.
constexpr std::array<std::pair<int, int>, 7> SIZES = {
    {{1280, 720}, {720, 1280}, {1920, 1080}, {320, 200}, {1000, 1000}, {9000, 300}, {1, 1}}};

// Gathers in tree order the nodes that can be aimed at. An inactive or destroyed node ends its
// branch, so its children are left out even when they are active themselves.
void Collect(Platform::Node& node, std::vector<Platform::Node*>& out) {
    if (!node.IsActive() || node.IsDestroyed()) {
        return;
    }
    if (node.TakesHits()) {
        out.push_back(&node);
    }
    for (const auto& child : node.Children()) {
        Collect(*child, out);
    }
}

std::string Point(float x, float y) {
    return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
}

} // namespace

void Monkey::Say(const std::string& what) {
    // Every step in the log, with its frame, so a failure can be read back and replayed.
    Platform::LogInfo("monkey " + std::to_string(report.frames) + ": " + what);
}

std::string MonkeyReport::Text() const {
    std::ostringstream out;
    out << "monkey: actions " << actions << " in " << frames << " frames, resizes " << resizes << "\n";
    out << "monkey: errors logged " << errorsLogged << "\n";
    for (const auto& line : firstErrors) {
        out << "monkey:   " << line << "\n";
    }
    out << "monkey: " << (Passed() ? "passed" : "FAILED") << "\n";
    return out.str();
}

Monkey::Monkey(Platform::App& app, MonkeyOptions opts) : app(app), options(opts), random(opts.seed) {
    report.seed = opts.seed;
}

Monkey::~Monkey() = default;

// Two rounds make 2 * 500 = 1000 actions. A quit request ends the loop before the next action, and
// since Frames checks it too, the count may stop short of the total.
MonkeyReport Monkey::Run() {
    const long total = options.rounds * ROUND_ACTIONS;
    for (long k = 0; k < total && !app.QuitRequested(); ++k) {
        Act();
        ++report.actions;
    }
    app.InjectKey(SDLK_ESCAPE, 0);
    Frames(2);
    return report;
}

void Monkey::Frames(int count) {
    for (int i = 0; i < count && !app.QuitRequested(); ++i) {
        app.RunFrame();
        ++report.frames;
    }
}

// One point in twenty is drawn with a margin of 20 pixels on each side: on a window 1280 wide, a
// value of 0 gives x = -20 and a value near 1 gives nearly 1300. Otherwise the point stays within
// the screen.
std::pair<float, float> Monkey::RandomPoint() {
    const auto& screen = app.GetScene().Screen();
    const float margin = random.Value() < 0.05 ? 20.0f : 0.0f;
    return {static_cast<float>(random.Value()) * (static_cast<float>(screen.width) + 2 * margin) - margin,
            static_cast<float>(random.Value()) * (static_cast<float>(screen.height) + 2 * margin) - margin};
}

// The list is built afresh on each call, since frames run in between may hide or destroy nodes.
// Callers read the position before running another frame and do not keep the pointer.
Platform::Node* Monkey::RandomHitNode() {
    std::vector<Platform::Node*> nodes;
    Collect(app.GetScene().Root(), nodes);
    if (nodes.empty()) {
        return nullptr;
    }
    return nodes[static_cast<std::size_t>(random.UniformInt(0, static_cast<int>(nodes.size()) - 1))];
}

void Monkey::LeaveTheMissingCalendarAlone() {
    auto* windows = UserWindow::PopUpManager::InstanceOrNull();
    if (windows == nullptr || windows->settings.CalendarPref.IsSet()) {
        return;
    }
    // The calendar is not part of the game yet: its button would only report the missing window.
    while (Platform::Node* button = app.GetScene().Root().Find("DailyChallenge")) {
        // Find may return the button that was just hidden; without this way out the loop would
        // then never end.
        if (!button->IsActive()) {
            break;
        }
        button->Hide();
    }
}

// One roll picks the action: 35% press on a node, 25% click anywhere, 15% drag, 15% key, 1% resize
// and 9% pause. The thresholds are cumulative, so changing one shifts the share of the next branch
// as well.
void Monkey::Act() {
    LeaveTheMissingCalendarAlone();
    const double roll = random.Value();
    if (roll < 0.35) {
        // On something that answers: buttons, cards, the stock, switches, a window's shade.
        auto [x, y] = RandomPoint();
        if (Platform::Node* node = RandomHitNode()) {
            const Platform::Vec2 at = app.CanvasToWindow(node->WorldPosition());
            x = at.x;
            y = at.y;
        }
        Say("press on a node at " + Point(x, y));
        app.InjectMouseMotion(x, y);
        app.InjectMouseButton(true, x, y);
        // Four presses in five last one frame; the rest are held for up to 40 frames, so the scene
        // can change beneath the button before it is released.
        Frames(random.Value() < 0.8 ? 1 : random.UniformInt(2, 40));
        app.InjectMouseButton(false, x, y);
    } else if (roll < 0.6) {
        const auto [x, y] = RandomPoint();
        Say("click at " + Point(x, y));
        app.InjectMouseMotion(x, y);
        app.InjectMouseButton(true, x, y);
        Frames(1);
        app.InjectMouseButton(false, x, y);
    } else if (roll < 0.75) {
        auto [x, y] = RandomPoint();
        if (random.Value() < 0.5) {
            if (Platform::Node* node = RandomHitNode()) {
                const Platform::Vec2 at = app.CanvasToWindow(node->WorldPosition());
                x = at.x;
                y = at.y;
            }
        }
        const auto [toX, toY] = RandomPoint();
        Say("drag from " + Point(x, y) + " to " + Point(toX, toY));
        app.InjectMouseMotion(x, y);
        app.InjectMouseButton(true, x, y);
        const int steps = random.UniformInt(1, 30);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // The last step has t = 1, so the pointer is at the target before the release there.
            app.InjectMouseMotion(x + (toX - x) * t, y + (toY - y) * t);
            Frames(1);
        }
        app.InjectMouseButton(false, toX, toY);
    } else if (roll < 0.9) {
        const KeyChoice key = KEYS[static_cast<std::size_t>(random.UniformInt(0, KEYS.size() - 1))];
        Say(std::string("key ") + (key.modifiers != 0 ? "ctrl+" : "") + SDL_GetKeyName(key.key));
        app.InjectKey(key.key, key.modifiers);
    } else if (roll < 0.91) {
        const auto [w, h] = SIZES[static_cast<std::size_t>(random.UniformInt(0, SIZES.size() - 1))];
        Say("resize " + std::to_string(w) + "x" + std::to_string(h));
        app.Resize(w, h);
        ++report.resizes;
    } else {
        // A pause of any length: long enough now and then for deals, slides and solutions to end.
        Frames(random.Value() < 0.7 ? random.UniformInt(1, 20) : random.UniformInt(20, 400));
        // Returns early, as the pause has already run its frames.
        return;
    }
    Frames(random.Value() < 0.6 ? 1 : random.UniformInt(2, 30));
}

} // namespace Quillmoor
