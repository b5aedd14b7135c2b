#pragma once
// One scene: the node tree under a canvas-sized root, the clock, pointer and key dispatch, the frame
// steps and the deferred removals. It knows nothing of windows: the App feeds it input and draws it.

#include "platform/CanvasScaler.h"
#include "platform/Event.h"
#include "platform/Logger.h"
#include "platform/Node.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct ScreenInfo {
    int width = 0;  // pixels
    int height = 0; // pixels
    Rect safeArea;  // pixels, origin lower-left
    bool IsPortrait() const { return height > width; }
};

class Scene {
public:
    Scene(int pixelWidth = 1920, int pixelHeight = 1080);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& Root() { return *root; }

    // --- screen and canvas
    void SetScreenSize(int pixelWidth, int pixelHeight);
    // The part of the window not covered by cut-outs; the whole window unless set.
    void SetSafeArea(Rect pixels);
    const ScreenInfo& Screen() const { return screen; }
    bool IsPortrait() const { return screen.IsPortrait(); }
    CanvasScaler& Scaler() { return scaler; }
    // Re-applies the scaler after its reference or match changed.
    void ApplyScaler();
    float CanvasScale() const { return canvasScale; }
    Vec2 CanvasSize() const;
    Vec2 PixelToCanvas(Vec2 windowPixel) const; // window pixels have y growing downwards
    Vec2 CanvasToPixel(Vec2 canvas) const;
    // Raised with true for portrait when the window's aspect crosses over.
    Event<bool> onOrientationChanged;
    Event<> onScreenSizeChanged;

    // --- time
    double Time() const { return time; }
    double DeltaTime() const { return deltaTime; }
    std::uint64_t FrameCount() const { return frameCount; }
    double FixedDeltaTime() const { return fixedDeltaTime; }
    void SetFixedDeltaTime(double seconds) { fixedDeltaTime = seconds > 0 ? seconds : fixedDeltaTime; }
    bool InEndOfFrame() const { return inEndOfFrame; }

    // --- frame: BeginFrame runs fixed steps, updates and routines; EndFrame the end-of-frame routines
    // and the removals. Drawing goes in between.
    void BeginFrame(double dt);
    void EndFrame();
    void Step(double dt) {
        BeginFrame(dt);
        EndFrame();
    }

    // --- waking. Between frames the window's loop sleeps until input or the earliest time something asked
    // for: a node whose look or state will change without input says when (an animation: the next frame;
    // a clock: its next second). Routines are asked by the scene itself.
    void WakeNextFrame() { wakeAt = std::min(wakeAt, time); }
    void WakeAt(double sceneTime) { wakeAt = std::min(wakeAt, sceneTime); }
    void WakeIn(double seconds) { WakeAt(time + std::max(0.0, seconds)); }
    // The scene time of the earliest frame asked for since the last call (Time() or earlier: the next
    // frame; infinity: none), routines included; forgets the requests.
    double TakeNextWake();

    // --- pointer input, in canvas points
    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    // The topmost visible node that takes hits at the point.
    Node* HitTest(Vec2 position) const;
    bool IsPointerDown(int pointerId) const;
    // A press becomes a drag once it moved this many window pixels.
    float dragThresholdPixels = 8;

    // --- keys and text
    void KeyDown(const KeyEvent& e);
    void TextInput(std::string_view text);
    Event<const KeyEvent&> onKeyDown;
    // The back key of a desktop (Escape): goes back one window or screen.
    Event<> onBack;
    // The phone's own back button, whose meaning is the platform's (see QuitGame).
    Event<> onDeviceBack;
    Node* Focus() const { return focus; }
    void SetFocus(Node* node);
    // Raised with true when a focused node wants typed text.
    Event<bool> onTextInputWanted;

    // Runs f; an error is logged with where it happened and the frame goes on.
    template <class F> void Guard(std::string_view where, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogError(std::string(where) + ": " + e.what());
        } catch (...) {
            LogError(std::string(where) + ": unknown error");
        }
    }

    // As Guard, naming the node; the message is only built when something went wrong.
    template <class F> void Guard(const char* what, const Node* node, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogError(std::string(what) + " of '" + (node ? node->Name() : "?") + "': " + e.what());
        } catch (...) {
            LogError(std::string(what) + " of '" + (node ? node->Name() : "?") + "': unknown error");
        }
    }

    // Called by nodes: removal at the end of the frame, and forgetting a subtree that leaves the scene.
    void QueueDestroy(Node* node);
    void Forget(Node* node);

private:
    struct PointerState {
        Vec2 pressPosition;
        Vec2 lastPosition;
        Node* hit = nullptr;
        Node* pressTarget = nullptr;
        Node* dragTarget = nullptr;
        bool dragging = false;
    };
    using Handler = bool (Node::*)(const PointerEvent&);

    void CollectActive(Node& node, std::vector<Node*>& out);
    void CollectRoutineHolders(Node& node, std::vector<Node*>& out);
    Node* HitTestIn(Node& node, Vec2 position) const;
    Node* Bubble(Node* from, Handler handler, const PointerEvent& e, const char* what);
    PointerEvent MakeEvent(int pointerId, const PointerState& state, Vec2 position, Vec2 delta) const;
    void RunRoutines(bool endOfFrame);
    void FlushDestroyed();

    std::unique_ptr<Node> root;
    CanvasScaler scaler;
    ScreenInfo screen;
    bool safeAreaSet = false;
    float canvasScale = 1;
    double time = 0;
    double deltaTime = 0;
    double fixedDeltaTime = 1.0 / 50.0;
    double fixedAccumulator = 0;
    double wakeAt = std::numeric_limits<double>::infinity();
    std::uint64_t frameCount = 0;
    bool inEndOfFrame = false;
    std::map<int, PointerState> pointers;
    Node* focus = nullptr;
    std::vector<Node*> destroyQueue;
    std::vector<Node*>* iterating = nullptr;
};

} // namespace Platform
