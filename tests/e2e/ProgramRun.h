#pragma once

#include "app/GameProgram.h"
#include "app/GameScriptHost.h"
#include "platform/Logger.h"
#include "support/TestApp.h"
#include "view/card/CardItem.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// One run of the program over a storage folder: the real start-up, game scene and save points, headless
// at 1280x720, driven through the pointer.
class ProgramRun {
public:
    explicit ProgramRun(const std::filesystem::path& storage, std::filesystem::path assets = {},
                        Platform::LocalDate today = {2026, 12, 23}, std::string server = {},
                        bool useSolver = false, std::uint32_t seed = 20261223, ISolverService* solver = nullptr)
        : app(1280, 720) {
        Quillmoor::ProgramOptions options;
        options.server = std::move(server);
        options.storage = storage;
        if (!assets.empty()) {
            options.assets = std::move(assets);
        }
        options.seed = seed;
        options.today = today;
        options.useSolver = useSolver;
        options.solver = solver;
        program.emplace(app.App(), options);
        program->Launch();
    }

    GameScene& Scene() { return program->Scene(); }
    const SolitaireEngine::Solitaire& Engine() { return *Scene().Stage().GetSolitaire(); }

    // Frames until nothing moves and nothing is pending, at most `seconds`.
    void Settle(double seconds = 8) {
        int quiet = 0;
        for (double t = 0; t < seconds && quiet < 10; t += app.FrameSeconds()) {
            app.Step();
            auto& stage = Scene().Stage();
            const bool busy = stage.IsDealPending() || Scene().Table().View().IsDealing() ||
                              Scene().Table().Adapter().IsCardsMoving() ||
                              stage.GetCommandUpdater().HasNext() ||
                              Scene().Windows().Animator().IsAnimating();
            quiet = busy ? 0 : quiet + 1;
        }
    }
    // Frames paced to the real clock, as a window's are, until `done()` or `seconds` have passed. For waits
    // on a real server: its replies take real time, while headless frames take almost none, so unpaced
    // frames would run the game's own request timeout out before a busy server answers.
    template <class Done> bool StepInRealTime(Done done, double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        const auto frame = std::chrono::duration<double>(app.FrameSeconds());
        while (!done() && std::chrono::steady_clock::now() < end) {
            const auto next = std::chrono::steady_clock::now() + frame;
            app.Step();
            std::this_thread::sleep_until(next);
        }
        return done();
    }
    void StartGame() {
        ASSERT_TRUE(program->RunUntilLaunched());
        Settle();
        app.ClickNode("Play");
        Settle();
    }
    CardItem& Card(int id) { return app.Get<CardItem>("Card id: " + std::to_string(id)); }

    // The script steps `tap NAME` and `win`, for tests: a tap on the visible node of that name, and the
    // table played to its win through the pointer until the win sequence has ended.
    void Tap(std::string_view name) {
        const auto point = Quillmoor::GameScriptHost::FindTapPoint(app.App(), name);
        ASSERT_TRUE(point) << "no visible node '" << name << "' to tap";
        app.Click(*point);
    }
    void Win() {
        std::string reason;
        ASSERT_TRUE(ScriptHost().Win(reason)) << reason;
    }
    Quillmoor::GameScriptHost& ScriptHost() {
        if (!host) {
            host.emplace(app.App(), *program, 7);
        }
        return *host;
    }

    TestSupport::TestApp app;
    std::optional<Quillmoor::GameProgram> program;
    std::optional<Quillmoor::GameScriptHost> host;
};

// The error lines logged while it lives.
struct ErrorLog {
    ErrorLog() {
        id = Platform::GetLogger().AddListener([this](Platform::LogLevel level, std::string_view text) {
            if (level == Platform::LogLevel::Error) {
                lines.emplace_back(text);
            }
        });
    }
    ~ErrorLog() { Platform::GetLogger().RemoveListener(id); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
    std::vector<std::string> lines;
    int id = 0;
};

// Plays a script into the run through the real script player and the game's script steps; the exit code.
inline int RunScript(ProgramRun& run, const std::string& text) {
    Platform::RunOptions options;
    options.script = Platform::ParseScript(text);
    options.scriptHost = &run.ScriptHost();
    return run.app.App().Run(options);
}

// A fresh storage folder per test, removed afterwards.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        storage = std::filesystem::temp_directory_path() /
                  ("quillmoor-e2e-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(storage);
    }
    ~ProgramTest() override { std::filesystem::remove_all(storage); }

    std::filesystem::path storage;
};

// The real program in a process of its own (so it can be killed as a power cut would), its standard
// error written to `errors`.
class GameProcess {
public:
    GameProcess(std::vector<std::string> arguments, const std::filesystem::path& errors = "/dev/null") {
        pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (auto& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            if (freopen(errors.c_str(), "w", stderr) == nullptr) {
                _exit(126);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~GameProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // The exit status once it ended (128 + signal when killed); -1 while it still runs after `seconds`.
    int Wait(double seconds) {
        for (double t = 0; pid > 0; t += 0.05) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (t >= seconds) {
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
    void Kill() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            Wait(30);
        }
    }
    pid_t pid = 0;
};

// Makes a file or a folder one that this process cannot write over (a file) or into (a folder) while it
// lives: as root with the immutable flag (root writes past any permission), else by taking the write
// permission from the folder (a file is written through a temporary renamed over it). Works() is false
// where neither can be done.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(std::filesystem::path path)
        : path(std::move(path)), folder(std::filesystem::is_directory(this->path) ? this->path
                                                                                 : this->path.parent_path()) {
        if (::geteuid() == 0) {
            works = SetImmutable(true);
        } else {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            works = true;
        }
    }
    ~ReadOnlyPath() {
        if (::geteuid() == 0) {
            SetImmutable(false);
        } else {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        }
    }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;
    bool Works() const { return works; }

private:
    bool SetImmutable(bool on) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path path;
    std::filesystem::path folder;
    bool works = false;
};
