/*
 * Turns clicks and drags given in canvas points into injected mouse events, with frames run in
 * between so the App sees press, movement and release apart. Every frame run is counted, and a
 * quit request stops the frames but not the remaining events.
 */
#include "app/PointerHand.h"

#include "platform/App.h"

#include <algorithm>
#include <cmath>

namespace Quillmoor {

void PointerHand::Frames(int count) {
    for (int i = 0; i < count && !app.QuitRequested(); ++i) {
        app.RunFrame();
        ++frames;
    }
}

void PointerHand::Click(Platform::Vec2 canvas) {
    const Platform::Vec2 at = app.CanvasToWindow(canvas);
    app.InjectMouseMotion(at.x, at.y);
    app.InjectMouseButton(true, at.x, at.y);
    Frames(1);
    app.InjectMouseButton(false, at.x, at.y);
    Frames(1);
}

void PointerHand::Drag(Platform::Vec2 from, Platform::Vec2 to, double seconds, int holdFrames) {
    const Platform::Vec2 start = app.CanvasToWindow(from);
    const Platform::Vec2 end = app.CanvasToWindow(to);
    app.InjectMouseMotion(start.x, start.y);
    app.InjectMouseButton(true, start.x, start.y);
    Frames(1);
    // 0.3 seconds give 18 moves; very short drags still make two, so the movement never becomes a
    // single jump.
    const int steps = std::max(2, static_cast<int>(std::lround(seconds * 60)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        app.InjectMouseMotion(start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t);
        Frames(1);
    }
    Frames(holdFrames);
    app.InjectMouseButton(false, end.x, end.y);
    Frames(1);
}

} // namespace Quillmoor
