/*
 * Drives a headless application for tests by injecting input and running frames. Callers give
 * canvas positions, which are converted to window coordinates just before injection. Input helpers
 * run at least one frame after injecting, so their effect can be checked on return. Problems go
 * through Fail, which both marks the test failed and throws.
 */
#include "support/TestApp.h"

#include "platform/ContractError.h"
#include "platform/Script.h"

#include <cmath>
#include <gtest/gtest.h>

namespace TestSupport {

namespace {
Platform::AppConfig HeadlessConfig(int width, int height) {
    Platform::AppConfig config;
    config.title = "Quillmoor test";
    config.width = width;
    config.height = height;
    config.headless = true;
    // A fixed frame length makes timing depend on the number of frames run and not on the speed of
    // the machine.
    config.fixedFrameSeconds = 1.0 / 60.0;
    return config;
}
} // namespace

TestApp::TestApp(int width, int height) : app(HeadlessConfig(width, height)) {}

void TestApp::Fail(const std::string& message) {
    ADD_FAILURE() << message;
    // Throwing means callers need no return after Fail, and a test cannot carry on with a missing
    // node or key.
    throw Platform::ContractError(message);
}

void TestApp::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        app.RunFrame();
    }
}

void TestApp::StepSeconds(double seconds) {
    // Rounds up to whole frames: at 1/60 s, 0.51 s is 30.6 and runs 31. The small subtraction
    // stops a quotient a hair above 30 from costing an extra frame.
    Step(static_cast<int>(std::ceil(seconds / FrameSeconds() - 1e-9)));
}

void TestApp::Press(Platform::Vec2 canvas) {
    Platform::Vec2 w = ToWindow(canvas);
    app.InjectMouseButton(true, w.x, w.y);
    Step();
}

void TestApp::MoveTo(Platform::Vec2 canvas) {
    Platform::Vec2 w = ToWindow(canvas);
    app.InjectMouseMotion(w.x, w.y);
    Step();
}

void TestApp::Release(Platform::Vec2 canvas) {
    Platform::Vec2 w = ToWindow(canvas);
    // The pointer is moved first so that it is already at the release point when the button goes
    // up; both events fall in the same frame.
    app.InjectMouseMotion(w.x, w.y);
    app.InjectMouseButton(false, w.x, w.y);
    Step();
}

void TestApp::Click(Platform::Vec2 canvas) {
    Press(canvas);
    Release(canvas);
}

void TestApp::Drag(Platform::Vec2 from, Platform::Vec2 to, double seconds) {
    Press(from);
    // Half a second at 1/60 s gives 30: a press, 29 moves at 1/30 to 29/30 of the way, then the
    // release at the end point. A zero duration still gives 1, which skips the moves and avoids
    // dividing by zero.
    int frames = std::max(1, static_cast<int>(std::lround(seconds / FrameSeconds())));
    for (int i = 1; i < frames; ++i) {
        MoveTo(Platform::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    }
    Release(to);
}

void TestApp::TouchDown(int finger, Platform::Vec2 canvas) {
    Platform::Vec2 w = ToWindow(canvas);
    app.InjectTouch(SDL_FINGERDOWN, finger, w.x, w.y);
    Step();
}

void TestApp::TouchMove(int finger, Platform::Vec2 canvas) {
    Platform::Vec2 w = ToWindow(canvas);
    app.InjectTouch(SDL_FINGERMOTION, finger, w.x, w.y);
    Step();
}

void TestApp::TouchUp(int finger, Platform::Vec2 canvas) {
    Platform::Vec2 w = ToWindow(canvas);
    app.InjectTouch(SDL_FINGERUP, finger, w.x, w.y);
    Step();
}

Platform::Node& TestApp::Get(std::string_view name) {
    Platform::Node* node = Root().Find(name);
    if (node == nullptr) {
        Fail("no node named '" + std::string(name) + "'");
    }
    // Never reached with a null node, because Fail throws.
    return *node;
}

Platform::Vec2 TestApp::CenterOf(std::string_view name) {
    Platform::Node& node = Get(name);
    Platform::Rect r = node.LocalRect();
    // The centre is taken in the node's own space and then transformed, so a moved or scaled node
    // is still hit in its middle.
    return node.LocalToWorld({r.x + r.width / 2, r.y + r.height / 2});
}

void TestApp::ClickNode(std::string_view name) {
    Click(CenterOf(name));
}

void TestApp::DragNode(std::string_view name, Platform::Vec2 to, double seconds) {
    // The start point is worked out once, before the press.
    Drag(CenterOf(name), to, seconds);
}

void TestApp::Key(std::string_view keyName) {
    int key = 0;
    unsigned modifiers = 0;
    if (!Platform::ParseKeyName(keyName, key, modifiers)) {
        Fail("unknown key '" + std::string(keyName) + "'");
    }
    app.InjectKey(key, modifiers);
    Step();
}

void TestApp::Type(const std::string& text) {
    app.InjectText(text);
    Step();
}

void TestApp::Resize(int width, int height) {
    app.Resize(width, height);
    // Runs a frame so that later reads see the new size.
    Step();
}

std::vector<std::uint32_t> TestApp::Pixels(int& width, int& height) {
    std::vector<std::uint32_t> pixels;
    if (!app.Renderer().ReadPixels(pixels, width, height)) {
        Fail("no frame drawn yet");
    }
    return pixels;
}

std::uint32_t TestApp::ColorAt(Platform::Vec2 canvas) {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels = Pixels(width, height);
    Platform::Vec2 p = Scene().CanvasToPixel(canvas);
    // Clamped so that a point on the far edge, or outside the picture, reads the nearest pixel.
    int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
    int y = std::clamp(static_cast<int>(p.y), 0, height - 1);
    // Pixels are stored row by row: with width 800, x 5 and y 2 give index 1605. The mask drops
    // the top eight bits, leaving a 24-bit colour to compare.
    return pixels[static_cast<std::size_t>(y) * width + x] & 0xffffffu;
}

} // namespace TestSupport
