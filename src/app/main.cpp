#include "app/CommandLine.h"
#include "app/GameProgram.h"
#include "app/GameScriptHost.h"
#include "app/Monkey.h"
#include "app/Soak.h"
#include "app/StorageLock.h"
#include "platform/App.h"
#include "platform/AtomicFile.h"
#include "platform/Logger.h"
#include "platform/Random.h"
#include "view/stage/SolitaireStageViewHelperClass.h"

#include <SDL.h>
#include <csignal>
#include <cstdlib>
#include <iostream>

namespace {

volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnSignal(int) {
    stopSignal = 1;
    Platform::App::WakeFromSignal();
}

// A signal only sets a flag; the frame loop ends the run, and the quit path saves.
struct SignalWatch : Platform::Node {
    explicit SignalWatch(Platform::App& app) : Platform::Node("SignalWatch"), app(app) {}
    void Update(float) override {
        if (stopSignal != 0) {
            app.RequestQuit();
        }
    }
    Platform::App& app;
};

// --celebrate: once the deal is built, the win window and the chosen figure; the run ends with the show.
struct CelebrateOnce : Platform::Node {
    CelebrateOnce(Platform::App& app, Quillmoor::GameProgram& program, int figure)
        : Platform::Node("CelebrateOnce"), app(app), program(program), figure(figure) {}
    void Update(float) override {
        if (started || !program.IsLaunched()) {
            return;
        }
        GameScene& scene = program.Scene();
        if (!requested) {
            // From the main menu, as a player's Play would.
            if (scene.Windows().IsOpen("MenuScreen")) {
                requested = true;
                scene.Flow().FromMenuToGame();
            }
            return;
        }
        if (scene.Stage().IsDealPending() || scene.Stage().GetSolitaire() == nullptr) {
            return;
        }
        started = true;
        scene.Celebrate(figure, [this] { app.RequestQuit(); });
    }
    Platform::App& app;
    Quillmoor::GameProgram& program;
    int figure;
    bool requested = false;
    bool started = false;
};

std::optional<Platform::Script> ReadScript(const std::string& file, int& code) {
    std::optional<std::string> text;
    try {
        text = Platform::ReadWholeFile(file);
    } catch (const std::exception& e) {
        std::cerr << "quillmoor: " << e.what() << "\n";
        code = 2;
        return std::nullopt;
    }
    if (!text) {
        std::cerr << "quillmoor: no script file " << file << "\n";
        code = 2;
        return std::nullopt;
    }
    Platform::Script script = Platform::ParseScript(*text);
    if (script.error) {
        // The steps before it still run, then the program stops with the line number.
        std::cerr << "quillmoor: " << file << " " << script.error->ToString() << "\n";
    }
    return script;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto line = Quillmoor::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::cerr << "quillmoor: " << error << "\n" << Quillmoor::Usage();
        return 2;
    }
    if (line->help) {
        std::cout << Quillmoor::Usage();
        return 0;
    }

    std::optional<Platform::Script> script;
    if (!line->script.empty()) {
        int code = 0;
        script = ReadScript(line->script, code);
        if (!script) {
            return code;
        }
    }

    try {
        const std::filesystem::path storage = Quillmoor::StorageFolder(line->dataDir);
        std::filesystem::create_directories(storage);
        // Before the log or any stored file is opened: a second copy touches nothing of the first's.
        std::string running;
        std::optional<Quillmoor::StorageLock> lock = Quillmoor::StorageLock::Acquire(storage, running);
        if (!lock) {
            std::cerr << "quillmoor: " << running << "\n";
            if (!line->headless) {
                // Started from a desktop menu there is no terminal to read it in.
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Quillmoor", running.c_str(), nullptr);
            }
            return 1;
        }
        Platform::GetLogger().OpenFile(storage / "quillmoor.log");
        Platform::GetLogger().SetMinimumLevel(line->verbose ? Platform::LogLevel::Debug
                                                            : Platform::LogLevel::Info);

        Platform::Random random = line->seed ? Platform::Random(*line->seed) : Platform::Random::FromTime();
        Platform::LocalClock clock;
        if (!line->today.empty()) {
            clock.SetToday(Platform::LocalDate::Parse(line->today));
        }
        Platform::LogInfo("start: data in " + storage.string() + ", seed " + std::to_string(random.Seed()));
        if (!lock->Warning().empty()) {
            Platform::LogWarning(lock->Warning());
        }

        Platform::AppConfig config;
        config.width = line->width;
        config.height = line->height;
        config.headless = line->headless;
        config.keepPicturesOnClose = false;
        Platform::App app(config);

        Quillmoor::ProgramOptions options;
        options.storage = storage;
        if (!line->assets.empty()) {
            options.assets = line->assets;
        }
        options.seed = random.Next();
        options.deal = line->deal;
        options.server = line->server;
        options.today = clock.Today();
        // Without --today the calendar reads the clock each time, so a game left open over midnight
        // sees the new day.
        options.followClock = !clock.IsFixed();
        if (line->autoplay > 0) {
            // The soak wants every change of the table compared with the engine, in every build.
            SolitaireStageViewHelperClass::consistencyCheck = true;
        }
        Quillmoor::GameProgram program(app, options);

        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        app.GetScene().Root().Add<SignalWatch>(app);
        program.Launch();

        if (line->monkey && !script) {
            // From the first frame on: the splash and the start-up are fair game too.
            Quillmoor::Monkey monkey(app, {line->autoplay, random.Next()});
            const Quillmoor::MonkeyReport report = monkey.Run();
            program.SaveProgress();
            std::cout << report.Text() << "monkey: replay with --seed " << random.Seed() << "\n"
                      << std::flush;
            Platform::LogInfo("monkey " + std::string(report.Passed() ? "passed" : "failed"));
            return report.Passed() ? 0 : 1;
        }
        if (line->autoplay > 0 && !script) {
            if (!program.RunUntilLaunched()) {
                std::cerr << "quillmoor: the game scene did not come up\n";
                return 1;
            }
            Quillmoor::Soak soak(app, program, {line->autoplay, random.Next()});
            const Quillmoor::SoakReport report = soak.Run();
            // The end of a soak is a quit like any other.
            program.SaveProgress();
            std::cout << report.Text() << std::flush;
            Platform::LogInfo("soak " + std::string(report.Passed() ? "passed" : "failed"));
            if (!line->screenshot.empty() && !app.SaveScreenshot(line->screenshot)) {
                return 2;
            }
            return report.Passed() ? 0 : 1;
        }

        if (line->celebrate) {
            app.GetScene().Root().Add<CelebrateOnce>(app, program, *line->celebrate);
        }
        Quillmoor::GameScriptHost scriptHost(app, program, random.Next());
        Platform::RunOptions run;
        run.frames = line->frames;
        run.screenshot = line->screenshot;
        run.script = script;
        run.scriptHost = &scriptHost;
        const int code = app.Run(run);
        if (stopSignal != 0) {
            // Everything is stored (the end of the run is a save point) and the solver workers have no
            // result anyone waits for: end now. Closing a software GL context alone can take many
            // seconds on a busy machine.
            Platform::LogInfo("stopped by a signal, everything stored");
            Platform::GetLogger().CloseFile();
            std::cerr.flush();
            std::_Exit(code);
        }
        return code;
    } catch (const std::exception& e) {
        Platform::LogError(e.what());
        std::cerr << "quillmoor: " << e.what() << "\n";
        return 1;
    }
}
