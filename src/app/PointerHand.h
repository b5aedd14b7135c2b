#pragma once

#include "platform/Math.h"

namespace Platform {
class App;
}

namespace Quillmoor {

// A player's mouse on a running App: every press, move and release goes through SDL's event queue at
// canvas points, and each call runs the frames it takes.
class PointerHand {
public:
    explicit PointerHand(Platform::App& app) : app(app) {}

    void Frames(int count);
    void Click(Platform::Vec2 canvas);
    // Press at from, move there over seconds (one move per frame), hold for holdFrames, release at to.
    void Drag(Platform::Vec2 from, Platform::Vec2 to, double seconds, int holdFrames = 0);
    long FrameCount() const { return frames; }

private:
    Platform::App& app;
    long frames = 0;
};

} // namespace Quillmoor
