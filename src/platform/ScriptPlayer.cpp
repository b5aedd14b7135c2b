/*
 * Feeds parsed script steps into an App as injected input, in time with its frames. BeforeFrame
 * first carries on a step that is still busy, then starts the next one through Begin; AfterFrame
 * saves the screenshot that Begin has noted for the frame just drawn. A step that spans frames
 * leaves busy set, with active pointing to it and elapsed counting its time. Stop ends the script
 * by moving next to the end, which makes Finished true.
 */
#include "platform/ScriptPlayer.h"

#include "platform/App.h"
#include "platform/Logger.h"

#include <algorithm>

namespace Platform {

ScriptPlayer::ScriptPlayer(Script s, ScriptHost* host) : script(std::move(s)), host(host) {}

void ScriptPlayer::Stop(const ScriptStep& step, const std::string& reason) {
    LogError("script stopped at line " + std::to_string(step.line) + ": " + reason);
    failed = true;
    busy = false;
    next = script.steps.size();
}

void ScriptPlayer::TryTap(App& app, const ScriptStep& step) {
    const std::optional<Vec2> point = host != nullptr ? host->TapPoint(step.text) : std::nullopt;
    if (point) {
        // The point is kept so that the release lands where the press did, even if the node moves
        // in between.
        at = *point;
        app.InjectMouseMotion(at.x, at.y);
        app.InjectMouseButton(true, at.x, at.y);
        // elapsed is a sum of frame times and can land a hair below the limit; the 1e-9 keeps that
        // from costing one more frame. Without a host no waiting can help, so the script stops at
        // once.
        pressed = true; // the release comes with the next frame
    } else if (host == nullptr || elapsed + 1e-9 >= TAP_PATIENCE_SECONDS) {
        Stop(step, "no visible node '" + Shortened(step.text, 80) + "' to tap");
    }
}

void ScriptPlayer::Begin(App& app, const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    active = &step;
    elapsed = 0;
    busy = false;
    switch (step.kind) {
    case Kind::Wait:
        busy = step.seconds > 0;
        break;
    case Kind::Press:
        app.InjectMouseButton(true, step.x, step.y);
        break;
    case Kind::Move:
        app.InjectMouseMotion(step.x, step.y);
        break;
    case Kind::Release:
        app.InjectMouseButton(false, step.x, step.y);
        break;
    case Kind::Click:
        app.InjectMouseButton(true, step.x, step.y);
        busy = true; // the release comes with the next frame
        break;
    case Kind::Drag:
        app.InjectMouseButton(true, step.x, step.y);
        busy = true;
        break;
    case Kind::Key:
        app.InjectKey(step.key, step.modifiers);
        break;
    case Kind::Resize:
        app.Resize(step.width, step.height);
        break;
    case Kind::Screenshot:
        pendingScreenshot = step.text;
        break;
    case Kind::Tap:
        // A node may still be on its way in (a window sliding, the splash ending): it gets a moment.
        pressed = false;
        // Has to be set before TryTap, which may call Stop and clear it again.
        busy = true;
        TryTap(app, step);
        break;
    case Kind::Type:
        // One text event per character, as a keyboard sends them (an event holds at most 31 bytes).
        for (std::size_t i = 0; i < step.text.size();) {
            std::size_t end = i + 1;
            // Bytes of the form 10xxxxxx continue a UTF-8 character: "é" is C3 A9, so both bytes
            // go out in one event.
            while (end < step.text.size() && (static_cast<unsigned char>(step.text[end]) & 0xC0) == 0x80) {
                ++end;
            }
            app.InjectText(step.text.substr(i, end - i));
            i = end;
        }
        break;
    case Kind::Win: {
        // Reported when there is no host, or when Win returns false without setting a reason of
        // its own.
        std::string reason = "the game can't play";
        if (host == nullptr || !host->Win(reason)) {
            Stop(step, "no win: " + reason);
        }
        break;
    }
    }
}

void ScriptPlayer::BeforeFrame(App& app, double dt) {
    using Kind = ScriptStep::Kind;
    if (busy && active != nullptr) {
        elapsed += dt;
        switch (active->kind) {
        case Kind::Wait:
            if (elapsed + 1e-9 < active->seconds) {
                return;
            }
            // A wait that ends falls through to the loop below, so the next step starts in this
            // same frame.
            busy = false;
            break;
        case Kind::Click:
            app.InjectMouseButton(false, active->x, active->y);
            busy = false;
            return;
        case Kind::Tap:
            if (pressed) {
                app.InjectMouseButton(false, at.x, at.y);
                busy = false;
                return;
            }
            TryTap(app, *active);
            // Still busy means either pressed just now, with the release due next frame, or still
            // looking for the node.
            if (busy) {
                return;
            }
            break;
        case Kind::Drag: {
            // With x from 10 to 110 over 0.5 seconds, elapsed 0.25 gives t = 0.5 and x = 60. The
            // last frame uses the exact end point instead, so a long frame can't overshoot it.
            double t = active->seconds > 0 ? elapsed / active->seconds : 1;
            if (t + 1e-9 >= 1) {
                app.InjectMouseMotion(active->toX, active->toY);
                app.InjectMouseButton(false, active->toX, active->toY);
                busy = false;
            } else {
                app.InjectMouseMotion(active->x + static_cast<float>((active->toX - active->x) * t),
                                      active->y + static_cast<float>((active->toY - active->y) * t));
            }
            return;
        }
        default:
            busy = false;
            break;
        }
    }
    // Each step gets a frame of its own; only a wait that is already over lets the next one start.
    while (!busy && next < script.steps.size()) {
        const ScriptStep& step = script.steps[next++];
        Begin(app, step);
        if (step.kind == Kind::Wait && !busy) {
            continue;
        }
        break;
    }
}

double ScriptPlayer::SecondsToNextStep() const {
    if (busy && active != nullptr && active->kind == ScriptStep::Kind::Wait) {
        return std::max(0.0, active->seconds - elapsed);
    }
    return 0;
}

void ScriptPlayer::AfterFrame(App& app) {
    if (!pendingScreenshot.empty()) {
        if (!app.SaveScreenshot(pendingScreenshot)) {
            // A failed save marks the script failed but, unlike Stop, lets the remaining steps
            // run.
            failed = true;
        }
        pendingScreenshot.clear();
    }
}

} // namespace Platform
