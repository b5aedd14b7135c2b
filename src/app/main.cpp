#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "platform/App.h"
#include "platform/AtomicFile.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"
#include "platform/Random.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

std::filesystem::path StorageFolder(const std::string& dataDir) {
    if (!dataDir.empty()) {
        return dataDir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "quillmoor";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "quillmoor";
    }
    return std::filesystem::current_path() / "quillmoor-data";
}

volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnSignal(int) {
    stopSignal = 1;
}

// Random drags over the window, for soak runs.
Platform::Script Autoplay(long moves, Platform::Random& random, int width, int height) {
    Platform::Script script;
    for (long i = 0; i < moves; ++i) {
        Platform::ScriptStep drag;
        drag.kind = Platform::ScriptStep::Kind::Drag;
        drag.x = random.UniformFloat(0.2f, 0.8f) * static_cast<float>(width);
        drag.y = random.UniformFloat(0.35f, 0.65f) * static_cast<float>(height);
        drag.toX = random.UniformFloat(0.1f, 0.9f) * static_cast<float>(width);
        drag.toY = random.UniformFloat(0.2f, 0.8f) * static_cast<float>(height);
        drag.seconds = 0.3;
        script.steps.push_back(drag);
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

    std::filesystem::path storage = StorageFolder(line->dataDir);
    std::error_code ec;
    std::filesystem::create_directories(storage / "data", ec);
    if (ec) {
        std::cerr << "quillmoor: can't use the data folder " << storage << ": " << ec.message() << "\n";
        return 2;
    }
    Platform::GetLogger().OpenFile(storage / "quillmoor.log");

    std::optional<Platform::Script> script;
    if (!line->script.empty()) {
        std::optional<std::string> text;
        try {
            text = Platform::ReadWholeFile(line->script);
        } catch (const std::exception& e) {
            std::cerr << "quillmoor: " << e.what() << "\n";
            return 2;
        }
        if (!text) {
            std::cerr << "quillmoor: no script file " << line->script << "\n";
            return 2;
        }
        script = Platform::ParseScript(*text);
        if (script->error) {
            // The steps before it still run, then the program stops with the line number.
            std::cerr << "quillmoor: " << line->script << " " << script->error->ToString() << "\n";
        }
    }

    try {
        Platform::Random random = line->seed ? Platform::Random(*line->seed) : Platform::Random::FromTime();
        Platform::LocalClock clock;
        if (!line->today.empty()) {
            clock.SetToday(Platform::LocalDate::Parse(line->today));
        }
        Platform::KeyValueStore settings(storage / "settings.json");
        Platform::LogInfo("start: data in " + storage.string() + ", seed " + std::to_string(random.Seed()));

        Platform::AppConfig config;
        config.width = line->width;
        config.height = line->height;
        config.headless = line->headless;
        Platform::App app(config);
        app.onQuit.Add([&settings] {
            try {
                settings.Save();
            } catch (const std::exception& e) {
                Platform::LogError(e.what());
            }
        });
        Quillmoor::BuildDemoScene(app, settings, random, clock);

        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        struct SignalWatch : Platform::Node {
            SignalWatch() : Platform::Node("SignalWatch") {}
            Platform::App* owner = nullptr;
            void Update(float) override {
                if (stopSignal != 0) {
                    owner->RequestQuit();
                }
            }
        };
        auto& watch = app.GetScene().Root().Add<SignalWatch>();
        watch.owner = &app;

        Platform::RunOptions run;
        run.frames = line->frames;
        run.screenshot = line->screenshot;
        run.script = script;
        if (!script && line->autoplay > 0) {
            run.script = Autoplay(line->autoplay, random, line->width, line->height);
        }
        return app.Run(run);
    } catch (const std::exception& e) {
        Platform::LogError(e.what());
        std::cerr << "quillmoor: " << e.what() << "\n";
        return 1;
    }
}
