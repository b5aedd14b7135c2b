#pragma once

#include "platform/Script.h"

#include <string>

namespace Platform {

class App;

// Plays a script into an App, one frame at a time: each input step takes a frame, waits and drags
// take their seconds of frame time, a screenshot is taken after its frame is drawn.
class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script);
    // Called before each frame with that frame's time.
    void BeforeFrame(App& app, double dt);
    // Called after each frame has been drawn.
    void AfterFrame(App& app);
    bool Finished() const { return next >= script.steps.size() && !busy; }
    bool Failed() const { return failed; }

private:
    void Begin(App& app, const ScriptStep& step);

    Script script;
    std::size_t next = 0;
    bool busy = false;
    const ScriptStep* active = nullptr;
    double elapsed = 0;
    int phase = 0;
    std::string pendingScreenshot;
    bool failed = false;
};

} // namespace Platform
