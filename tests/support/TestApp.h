#pragma once
// A real App, headless (offscreen video, software renderer, no audio device needed), stepped with a
// fixed 1/60 s. Pointer input goes in through SDL's event queue, exactly as a player's mouse would, at
// canvas points or on nodes found by name.

#include "platform/App.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class TestApp {
public:
    explicit TestApp(int width = 1920, int height = 1080);

    Platform::App& App() { return app; }
    Platform::Scene& Scene() { return app.GetScene(); }
    Platform::Node& Root() { return app.GetScene().Root(); }
    double FrameSeconds() const { return 1.0 / 60.0; }

    void Step(int frames = 1);
    void StepSeconds(double seconds);

    // --- pointer at canvas points; each call runs the frames it needs
    void Press(Platform::Vec2 canvas);
    void MoveTo(Platform::Vec2 canvas);
    void Release(Platform::Vec2 canvas);
    void Click(Platform::Vec2 canvas);
    // Press at from, move there over seconds (one move per frame), release at to.
    void Drag(Platform::Vec2 from, Platform::Vec2 to, double seconds = 0.25);

    // --- touch: fingers are pointers of their own
    void TouchDown(int finger, Platform::Vec2 canvas);
    void TouchMove(int finger, Platform::Vec2 canvas);
    void TouchUp(int finger, Platform::Vec2 canvas);

    // --- nodes by name (anywhere below the root); a missing name fails the test and throws
    Platform::Node& Get(std::string_view name);
    template <class T> T& Get(std::string_view name) {
        auto* typed = dynamic_cast<T*>(&Get(name));
        if (typed == nullptr) {
            Fail("node '" + std::string(name) + "' has another type");
        }
        return *typed;
    }
    bool Has(std::string_view name) { return Root().Find(name) != nullptr; }
    Platform::Vec2 CenterOf(std::string_view name);
    void ClickNode(std::string_view name);
    void DragNode(std::string_view name, Platform::Vec2 to, double seconds = 0.25);

    // --- keys and text
    void Key(std::string_view keyName);
    void Type(const std::string& text);

    void Resize(int width, int height);

    // --- pictures: the last drawn frame
    bool Screenshot(const std::string& path) { return app.SaveScreenshot(path); }
    std::vector<std::uint32_t> Pixels(int& width, int& height);
    // Colour (0xRRGGBB) of the window pixel at a canvas point in the last frame.
    std::uint32_t ColorAt(Platform::Vec2 canvas);

private:
    [[noreturn]] void Fail(const std::string& message);
    Platform::Vec2 ToWindow(Platform::Vec2 canvas) { return app.CanvasToWindow(canvas); }

    Platform::App app;
};

} // namespace TestSupport
