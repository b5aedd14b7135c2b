#pragma once
// The program around a scene: SDL window and renderer, the frame loop (input, HTTP polling, scene
// frame, drawing), audio, screenshots, and injected input for scripts and tests. Headless runs use SDL's
// offscreen video driver and the software renderer, with a fixed frame time.

#include "platform/Audio.h"
#include "platform/Event.h"
#include "platform/HttpClient.h"
#include "platform/Scene.h"
#include "platform/SceneRenderer.h"
#include "platform/Script.h"
#include "platform/ScriptPlayer.h"

#include <SDL.h>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

struct AppConfig {
    std::string title = "Quillmoor";
    int width = 1280;
    int height = 720;
    bool headless = false;
    bool audio = true;
    // The frame time of every headless frame.
    double fixedFrameSeconds = 1.0 / 60.0;
    // Whether pictures cached beyond this App are read back when it closes, for another App to draw.
    // The program's one App says no: it ends at once instead of reading every picture back.
    bool keepPicturesOnClose = true;
};

struct RunOptions {
    // Stop after this many frames (0: no limit).
    long frames = 0;
    // Save the last frame here as PNG.
    std::string screenshot;
    // Play these steps; the run ends when they end.
    std::optional<Script> script;
    // Carries out the steps that need the game (tap, win); without one they stop the script.
    ScriptHost* scriptHost = nullptr;
};

// What the frame loop did. In a window the figures are what happened; headless, where every frame runs and
// is drawn, they are what a window would have done at the same moments.
struct FrameCounts {
    long frames = 0;
    // Frames whose picture changed: the ones a window presents.
    long presented = 0;
    // Headless: frames a window would not have run (it sleeps until input or the next deadline).
    long skipped = 0;
    // Frames whose picture changed though nothing asked for them (see Scene::WakeAt): a window shows such
    // a change late, at the next input or safety wake-up. Tests expect none.
    long late = 0;
};

class App {
public:
    explicit App(const AppConfig& config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Scene& GetScene() { return *scene; }
    AudioPlayer& Audio() { return *audio; }
    HttpClient& Http() { return http; }
    SceneRenderer& Renderer() { return *sceneRenderer; }
    SDL_Window* Window() { return window; }
    bool IsHeadless() const { return headless; }

    // One frame: pending input, HTTP, fixed steps, updates, routines, drawing, end-of-frame steps.
    void RunFrame();
    const FrameCounts& Counts() const { return counts; }
    // The longest a window sleeps without input or deadline: whatever changes without asking is at most
    // this late.
    static constexpr double MAX_SLEEP_SECONDS = 0.5;
    // After something moved, frames keep coming this long before the loop may sleep.
    static constexpr double MOTION_GRACE_SECONDS = 0.05;
    // Runs frames until quit, the frame limit or the end of the script. Returns the exit code:
    // 0, or 2 when the script had a malformed line or a screenshot failed.
    int Run(const RunOptions& options);
    void RequestQuit() { quit = true; }
    // Safe in a signal handler: a sleeping window wakes within a tenth of a second and runs a frame.
    static void WakeFromSignal();
    bool QuitRequested() const { return quit; }
    // Raised once when the program is about to end (window closed, quit, end of run): save here.
    Event<> onQuit;

    // Saves the last drawn frame as PNG; false (and logged) when it cannot.
    bool SaveScreenshot(const std::string& path);
    void Resize(int width, int height);

    // --- injected input, in window pixels, through SDL's event queue like a real device
    void InjectMouseButton(bool down, float x, float y);
    void InjectMouseMotion(float x, float y);
    // type is SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP.
    void InjectTouch(Uint32 type, SDL_FingerID finger, float x, float y);
    void InjectKey(int key, unsigned modifiers);
    void InjectText(const std::string& text);
    Vec2 CanvasToWindow(Vec2 canvas) const;
    Vec2 WindowToCanvas(Vec2 window) const;

private:
    void HandleEvent(const SDL_Event& event);
    void SyncSize();
    double FrameSeconds();
    // After a frame: the scene time by which the next frame must run (this frame's time: at once).
    double NextFrameAsked(bool moved);
    // In a window: asleep until input or `wakeIn` seconds after the last frame began.
    void WaitForNextFrame(double wakeIn);
    // In a window: waits for the display's next turn, so frames never come faster than it shows them.
    void PaceToDisplay();
    void ReadRefreshRate();
    static double Now();
    Vec2 WindowPointToPixels(float x, float y) const;
    int PointerFor(SDL_FingerID finger);

    bool headless;
    double fixedFrameSeconds;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> sceneRenderer;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AudioPlayer> audio;
    HttpClient http;
    bool quit = false;
    bool quitRaised = false;
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;
    int nextFingerPointer = 1;
    Uint64 lastCounter = 0;
    int textInputListener = 0;
    FrameCounts counts;
    // Scene times: the next frame something asked for, and the next a window runs (at most
    // MAX_SLEEP_SECONDS after the last it ran).
    double askedAt = 0;
    double dueAt = 0;
    double lastDueFrame = 0;
    double movedAt = -1;
    static std::atomic<bool> wakeRequested;
    // Seconds between two frames of the display, and whether presenting waits for it.
    double refreshSeconds = 1.0 / 60.0;
    bool vsync = false;
    // Only the changed regions go to the window (see SceneRenderer::copyChangedOnly).
    bool partialPresent = false;
    double frameStartedAt = 0;
    // When the next frame's turn at the display comes (window clock).
    double paceTarget = 0;
    // Seconds the loop slept on purpose since the last frame: they are no stall.
    double slept = 0;
    // Whether it slept waiting for input or a deadline (not only for the display's turn).
    bool idled = false;
};

} // namespace Platform
