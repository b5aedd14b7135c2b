#include "platform/App.h"

#include "platform/ContractError.h"
#include "platform/Logger.h"
#include "platform/MemoryPolicy.h"
#include "platform/ScriptPlayer.h"

#include <SDL_image.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace Platform {

std::atomic<bool> App::wakeRequested{false};

namespace {

// An SDL stream that appends whatever is written to `out`.
SDL_RWops* MemoryWriter(std::string& out) {
    // The stream keeps only a pointer to the string, so the string must live until the stream is
    // closed.
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // Writes only append, so a seek moves nothing and reports the end of the string whatever
    // offset it is given.
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL counts whole objects here, not bytes, so count means that everything was written.
        return count;
    };
    // Frees the stream alone; the string and its bytes stay with the caller.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// Writes bytes to path, replacing what was there; empty when it worked, else why not.
std::string WriteWhole(const std::string& path, std::string_view bytes) {
    // O_TRUNC empties an existing file at once, so its old content is gone even if a later write
    // fails.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::strerror(errno);
    }
    // write may take fewer bytes than it was given: if 4 of 10 are taken, the next round offers
    // the remaining 6. An interrupting signal (EINTR) is no failure, and the same bytes are tried
    // again.
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // The reason is copied before close, which may change errno.
            std::string why = written < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            return why;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0) {
        return std::strerror(errno);
    }
    return {};
}

void SetHintUnlessUserDid(const char* env, const char* hint, const char* value) {
    if (std::getenv(env) == nullptr) {
        SDL_SetHint(hint, value);
    }
}

// The name of the OpenGL implementation behind an OpenGL renderer when it rasterises on the CPU; empty for
// a graphics card or another kind of renderer.
std::string SoftwareRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        !std::string_view(info.name).starts_with("opengl") || SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) {
        return {};
    }
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR "}) {
        if (text.find(software) != std::string::npos) {
            return text;
        }
    }
    return {};
}
} // namespace

App::App(const AppConfig& config) : headless(config.headless), fixedFrameSeconds(config.fixedFrameSeconds) {
    // Before the first picture is made, so every big block follows the same rule.
    MemoryPolicy::Apply();
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // The window surface stays plain memory: no GL emulation behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SetHintUnlessUserDid("SDL_AUDIODRIVER", SDL_HINT_AUDIODRIVER, "dummy");
    }
    // Touch drives the pointer directly; the mouse events SDL would make from it are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        throw IoError(std::string("Can't start the video system: ") + SDL_GetError() +
                      " (without a display, run with --headless)");
    }
    // Without a display SDL falls back to a window nobody sees; a player would wait for nothing.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !headless && driver != nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        SDL_Quit();
        throw IoError("No display found (DISPLAY and WAYLAND_DISPLAY are not usable); run with --headless to "
                      "play without one, for example with --script or --autoplay");
    }
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.width, config.height, flags);
    if (window == nullptr) {
        std::string why = SDL_GetError();
        SDL_Quit();
        throw IoError("Can't open a window: " + why);
    }
    SDL_SetWindowMinimumSize(window, 320, 320);
    if (!headless) {
        renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        // OpenGL that draws on the CPU (llvmpipe and the like, in virtual machines and remote desktops) costs
        // many times what the plain software renderer does, whose pictures go straight to the window.
        if (const std::string rasteriser = SoftwareRasteriser(renderer);
            !rasteriser.empty() && std::getenv("SDL_RENDER_DRIVER") == nullptr) {
            LogInfo("OpenGL draws on the CPU here (" + rasteriser + "): the software renderer is used");
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
            SetHintUnlessUserDid("SDL_FRAMEBUFFER_ACCELERATION", SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer == nullptr) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        throw IoError("Can't create a renderer: " + why);
    }
    SDL_StopTextInput();
    sceneRenderer = std::make_unique<SceneRenderer>(renderer);
    SDL_RendererInfo info;
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A software renderer draws into the window's own surface, which keeps what is not drawn again: only
    // the changed regions are copied there and sent to the display.
    partialPresent = !headless && software && SDL_GetWindowSurface(window) != nullptr;
    sceneRenderer->copyChangedOnly = partialPresent;
    sceneRenderer->keepPicturesOnClose = config.keepPicturesOnClose;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    scene = std::make_unique<Scene>(w, h);
    textInputListener = scene->onTextInputWanted.Add([](bool wanted) {
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
    audio = std::make_unique<AudioPlayer>(config.audio);
    vsync = !partialPresent && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    LogDebug(std::string("renderer: ") + (info.name != nullptr ? info.name : "?") + (vsync ? ", vsync" : ""));
    ReadRefreshRate();
    lastCounter = SDL_GetPerformanceCounter();
}

double App::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void App::ReadRefreshRate() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    // Drivers that do not know the rate say 0.
    const int rate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                         ? mode.refresh_rate
                         : 60;
    refreshSeconds = 1.0 / std::clamp(rate, 24, 500);
}

App::~App() {
    // Run raises onQuit on its normal way out. This covers an App whose Run was never called or
    // ended with an exception, while everything listeners might use still exists.
    if (!quitRaised) {
        quitRaised = true;
        onQuit.Raise();
    }
    // Nodes hold textures uploaded to the renderer: the scene goes first.
    scene.reset();
    audio.reset();
    sceneRenderer.reset();
    // The SDL renderer outlives sceneRenderer, which was built on it, and goes before the window
    // it draws to.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

// Scales by pixels per window unit: a window 800 wide with 1600 pixels gives sx = 2, so x = 100
// becomes 200. A window size of 0 keeps the factor at 1 instead of dividing by zero.
Vec2 App::WindowPointToPixels(float x, float y) const {
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer, &pixelW, &pixelH);
    float sx = windowW > 0 ? static_cast<float>(pixelW) / windowW : 1;
    float sy = windowH > 0 ? static_cast<float>(pixelH) / windowH : 1;
    return {x * sx, y * sy};
}

Vec2 App::WindowToCanvas(Vec2 p) const {
    return scene->PixelToCanvas(WindowPointToPixels(p.x, p.y));
}

// Inverse of WindowToCanvas. The step from window to pixels is a pure scale, so sending the point
// (1, 1) through it yields the two factors to divide by.
Vec2 App::CanvasToWindow(Vec2 canvas) const {
    Vec2 pixel = scene->CanvasToPixel(canvas);
    Vec2 one = WindowPointToPixels(1, 1);
    return {pixel.x / one.x, pixel.y / one.y};
}

// Gives a finger the same pointer id from its first event until HandleEvent erases it on release.
// The counter only goes up here, so a later touch is not taken for an earlier one.
int App::PointerFor(SDL_FingerID finger) {
    auto it = fingers.find(finger);
    if (it != fingers.end()) {
        return it->second;
    }
    int id = nextFingerPointer++;
    fingers[finger] = id;
    return id;
}

// Called in every frame as well as on resize events, so a size change that came without an event
// is noticed too. An unchanged size costs only the comparison, and the picture stays valid.
void App::SyncSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w != scene->Screen().width || h != scene->Screen().height) {
        scene->SetScreenSize(w, h);
        sceneRenderer->Invalidate();
    }
}

void App::HandleEvent(const SDL_Event& event) {
    constexpr int MOUSE = 0;
    switch (event.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESIZED) {
            SyncSize();
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            sceneRenderer->Invalidate();
        } else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
            ReadRefreshRate();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouseDown = true;
            scene->PointerDown(MOUSE, WindowToCanvas({float(event.button.x), float(event.button.y)}));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouseDown = false;
            scene->PointerUp(MOUSE, WindowToCanvas({float(event.button.x), float(event.button.y)}));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            scene->PointerMove(MOUSE, WindowToCanvas({float(event.motion.x), float(event.motion.y)}));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        Vec2 pixel{event.tfinger.x * static_cast<float>(scene->Screen().width),
                   event.tfinger.y * static_cast<float>(scene->Screen().height)};
        Vec2 canvas = scene->PixelToCanvas(pixel);
        int id = PointerFor(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            scene->PointerDown(id, canvas);
        } else if (event.type == SDL_FINGERMOTION) {
            scene->PointerMove(id, canvas);
        } else {
            scene->PointerUp(id, canvas);
            fingers.erase(event.tfinger.fingerId);
        }
        break;
    }
    case SDL_KEYDOWN:
        scene->KeyDown({static_cast<int>(event.key.keysym.sym), static_cast<unsigned>(event.key.keysym.mod),
                        event.key.repeat != 0});
        break;
    case SDL_TEXTINPUT:
        scene->TextInput(event.text.text);
        break;
    default:
        break;
    }
}

double App::FrameSeconds() {
    if (headless) {
        return fixedFrameSeconds;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double seconds =
        static_cast<double>(now - lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter = now;
    // A stall (window dragged, debugger) must not make every animation jump; time spent asleep on
    // purpose is no stall, and the clock must see it.
    const double limit = 0.1 + std::exchange(slept, 0.0);
    return std::min(seconds, limit);
}

void App::RunFrame() {
    if (!headless) {
        PaceToDisplay();
    }
    frameStartedAt = Now();
    const bool wasAsleep = std::exchange(idled, false);
    double dt = FrameSeconds();
    if (wasAsleep && dt > refreshSeconds) {
        // The time slept passes first, in a step of its own: what the input that woke the loop (or the
        // deadline that did) starts then begins with one frame's time, not with the whole sleep.
        scene->Step(dt - refreshSeconds);
        // What it asked for is asked again by the frame itself.
        scene->TakeNextWake();
        dt = refreshSeconds;
    }
    bool input = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
        input = true;
    }
    SyncSize();
    scene->Guard("HTTP polling", [&] { http.Poll(); });
    scene->BeginFrame(dt);
    audio->Advance(scene->Time());
    bool changed = false;
    scene->Guard("drawing", [&] { changed = sceneRenderer->Render(*scene); });
    // A window keeps showing its last picture; headless frames are presented all the same, as always.
    if (changed && partialPresent) {
        SDL_RenderFlush(renderer);
        const auto& regions = sceneRenderer->ChangedRegions();
        SDL_UpdateWindowSurfaceRects(window, regions.data(), static_cast<int>(regions.size()));
    } else if (changed || headless) {
        SDL_RenderPresent(renderer);
    }
    scene->EndFrame();
    if (!headless) {
        // Never faster than the display. Where presenting waits for the display the timer stays a little
        // under its period, so it never makes a frame miss its turn. On schedule the next turn is one
        // period after this one's (so the rate holds however late each sleep ends); after a late frame or
        // a sleep, one period after this frame.
        const double pace = refreshSeconds - (vsync && changed ? 0.0015 : 0.0);
        paceTarget = frameStartedAt - paceTarget < pace ? paceTarget + pace : frameStartedAt + pace;
    }

    // Whether a window would have run this frame: input came, or something asked for it by now.
    const double now = scene->Time();
    constexpr double TOLERANCE = 1e-6;
    const bool due = input || now + TOLERANCE >= dueAt;
    const bool asked = input || now + TOLERANCE >= askedAt;
    ++counts.frames;
    if (changed) {
        ++counts.presented;
    }
    if (!due) {
        ++counts.skipped;
    }
    if (!asked && changed) {
        ++counts.late;
        LogDebug("frame at " + std::to_string(now) + " s changed without asking for it");
    }
    const double next = NextFrameAsked(sceneRenderer->LastStats().moved);
    askedAt = asked ? next : std::min(askedAt, next);
    if (due) {
        lastDueFrame = now;
    }
    dueAt = std::min(askedAt, lastDueFrame + MAX_SLEEP_SECONDS);
}

double App::NextFrameAsked(bool moved) {
    double wake = scene->TakeNextWake();
    const double now = scene->Time();
    // What moved is likely to move on, even past a frame that happens to show the same picture (an
    // animation turning round); replies are polled every frame while one is awaited.
    if (moved) {
        movedAt = now;
    }
    if (now - movedAt < MOTION_GRACE_SECONDS || http.Pending() > 0) {
        wake = now;
    }
    return std::min(wake, audio->NextStepAt());
}

void App::PaceToDisplay() {
    const double started = Now();
    if (paceTarget > started) {
        std::this_thread::sleep_for(std::chrono::duration<double>(paceTarget - started));
        slept += Now() - started;
    }
}

void App::WaitForNextFrame(double wakeIn) {
    const double started = Now();
    // Asleep until input or the deadline, in steps short enough that a signal's request is seen.
    for (;;) {
        const double left = wakeIn - (Now() - frameStartedAt);
        if (left <= 0 || wakeRequested.exchange(false)) {
            break;
        }
        const int ms = static_cast<int>(std::ceil(std::min(left, 0.1) * 1000));
        idled = true;
        if (SDL_WaitEventTimeout(nullptr, ms) != 0) {
            break;
        }
    }
    slept += Now() - started;
}

void App::WakeFromSignal() {
    wakeRequested.store(true);
}

int App::Run(const RunOptions& options) {
    std::unique_ptr<ScriptPlayer> player;
    if (options.script) {
        player = std::make_unique<ScriptPlayer>(*options.script, options.scriptHost);
    }
    long frames = 0;
    int code = 0;
    double scriptClock = Now();
    while (!quit) {
        if (player) {
            // In a window the script's waits are seconds of the wall clock, slept through like any other.
            const double now = Now();
            player->BeforeFrame(*this, headless ? fixedFrameSeconds : now - scriptClock);
            scriptClock = now;
        }
        RunFrame();
        ++frames;
        if (player) {
            player->AfterFrame(*this);
            if (player->Failed()) {
                code = 2;
            }
            if (player->Finished()) {
                break;
            }
        }
        if (options.frames > 0 && frames >= options.frames) {
            break;
        }
        if (!headless && !quit) {
            double wakeIn = dueAt - scene->Time();
            if (player) {
                wakeIn = std::min(wakeIn, player->SecondsToNextStep());
            }
            WaitForNextFrame(wakeIn);
        }
    }
    if (!headless) {
        LogDebug("frames: " + std::to_string(counts.frames) + " run, " + std::to_string(counts.presented) +
                 " presented");
    }
    if (options.script && options.script->error) {
        LogError("script stopped at " + options.script->error->ToString());
        code = 2;
    }
    if (!options.screenshot.empty() && !SaveScreenshot(options.screenshot)) {
        code = 2;
    }
    if (!quitRaised) {
        quitRaised = true;
        onQuit.Raise();
    }
    return code;
}

bool App::SaveScreenshot(const std::string& path) {
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    if (!sceneRenderer->ReadPixels(pixels, w, h)) {
        LogError("no frame to save as " + path);
        return false;
    }
    // The surface borrows the pixel memory instead of copying it, so the vector must outlive it,
    // and the alpha change below shows up in the saved picture. The pitch is in bytes: a row of
    // 640 pixels takes 640 * 4 = 2560.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        LogError(std::string("can't save screenshot: ") + SDL_GetError());
        return false;
    }
    // The frame is opaque; alpha from the blending does not belong in the picture.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    for (auto& p : pixels) {
        // Sets alpha to 255 and leaves the colour alone: 0x00336699 becomes 0xff336699.
        p |= 0xff000000u;
    }
    // Encoded in memory and written here, so a failed write (a full disk) is seen and reported.
    std::string png;
    // The final 1 has SDL_image close the stream, which also frees it; the encoded bytes stay in
    // png.
    int result = IMG_SavePNG_RW(surface, MemoryWriter(png), 1);
    SDL_FreeSurface(surface);
    if (result != 0) {
        LogError("can't save screenshot " + Shortened(path) + ": " + IMG_GetError());
        return false;
    }
    if (std::string why = WriteWhole(path, png); !why.empty()) {
        LogError("can't save screenshot " + Shortened(path) + ": " + why);
        return false;
    }
    LogInfo("screenshot saved: " + path);
    return true;
}

// Syncs at once instead of waiting for the resize event, so the scene has the new size on return
// if the window has already taken it.
void App::Resize(int width, int height) {
    SDL_SetWindowSize(window, width, height);
    SyncSize();
}

// Only queues the event; the scene sees it when RunFrame next polls. The position is in window
// units, which HandleEvent converts to the canvas, and is rounded to whole numbers as SDL stores
// them: 10.6 becomes 11.
void App::InjectMouseButton(bool down, float x, float y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(x));
    event.button.y = static_cast<Sint32>(std::lround(y));
    SDL_PushEvent(&event);
}

void App::InjectMouseMotion(float x, float y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window);
    event.motion.which = 0;
    event.motion.state = mouseDown ? SDL_BUTTON_LMASK : 0;
    event.motion.x = static_cast<Sint32>(std::lround(x));
    event.motion.y = static_cast<Sint32>(std::lround(y));
    SDL_PushEvent(&event);
}

// The type must be one of SDL's finger events. Their positions are fractions of the window, so x =
// 200 in a window 800 wide is sent as 0.25, and HandleEvent multiplies it by the pixel width. The
// lower bound of 1 avoids dividing by zero.
void App::InjectTouch(Uint32 type, SDL_FingerID finger, float x, float y) {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window, &windowW, &windowH);
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.windowID = SDL_GetWindowID(window);
    event.tfinger.x = x / static_cast<float>(std::max(1, windowW));
    event.tfinger.y = y / static_cast<float>(std::max(1, windowH));
    event.tfinger.pressure = 1;
    SDL_PushEvent(&event);
}

// Queues a press and its release from one event structure, which works because SDL_PushEvent
// copies the event.
void App::InjectKey(int key, unsigned modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = static_cast<Uint16>(modifiers);
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    // A real keyboard also types the character while text input is on.
    bool printable = key >= 32 && key < 127 && (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
    // Checked when the key is injected, not when the queued press is handled, so text input must
    // already be on by then.
    if (printable && SDL_IsTextInputActive()) {
        char c = static_cast<char>(key);
        // Letter keys carry lower-case codes, so Shift is applied by hand: 'a' becomes 'A'. Other
        // keys type their plain character.
        if ((modifiers & KMOD_SHIFT) != 0 && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        InjectText(std::string(1, c));
    }
}

void App::InjectText(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(window);
    // The event holds a fixed-size buffer; longer text is cut to fit, with the closing null kept.
    SDL_strlcpy(event.text.text, text.c_str(), sizeof(event.text.text));
    SDL_PushEvent(&event);
}

} // namespace Platform
