#pragma once

#include "platform/Math.h"
#include "platform/Script.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class App;

// The steps only the game can carry out: which node a name means and how the table is won.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // The window point of the centre of the visible node called name that a tap there would reach.
    virtual std::optional<Vec2> TapPoint(std::string_view name) = 0;
    // Wins the game on the table as it stands through the player's input, running the frames it takes,
    // and returns once the win sequence has ended; false with the reason when it cannot.
    virtual bool Win(std::string& reason) = 0;
};

// Plays a script into an App, one frame at a time: each input step takes a frame, waits and drags
// take their seconds of frame time, a screenshot is taken after its frame is drawn. A step that cannot
// be carried out (a tap on a node that does not show within a few seconds, a win without a line) stops
// the script with its line number.
class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script, ScriptHost* host = nullptr);
    // Called before each frame with that frame's time.
    void BeforeFrame(App& app, double dt);
    // Called after each frame has been drawn.
    void AfterFrame(App& app);
    bool Finished() const { return next >= script.steps.size() && !busy; }
    // Seconds until the script has its next step to take: the rest of a wait, else 0 (the next frame).
    double SecondsToNextStep() const;
    bool Failed() const { return failed; }

private:
    void Begin(App& app, const ScriptStep& step);
    void Stop(const ScriptStep& step, const std::string& reason);
    void TryTap(App& app, const ScriptStep& step);

    // How long a tap waits for its node to show before it stops the script.
    static constexpr double TAP_PATIENCE_SECONDS = 3.0;

    Script script;
    ScriptHost* host;
    std::size_t next = 0;
    bool busy = false;
    const ScriptStep* active = nullptr;
    Vec2 at;
    bool pressed = false;
    double elapsed = 0;
    std::string pendingScreenshot;
    bool failed = false;
};

} // namespace Platform
