// A program killed (SIGKILL) at any moment while it saves the settings and statistics leaves stored data
// that the next start reads whole: the last save that returned or the one under way, never a broken
// document and never the first-run defaults. Every round starts the saver, kills it, and starts a reader.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int KILLS = 200;
// Far beyond a start or a save; only a hung child meets it.
constexpr milliseconds CHILD_LIMIT{10000};

// A child program with its standard output on a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string printed;
    bool closed = false;
};

Child Spawn(const std::vector<std::string>& args) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    Child child;
    const int error = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    child.out = pipeEnds[0];
    if (error != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": error " << error;
        child.pid = -1;
    }
    return child;
}

// Collects what the child prints until the deadline, the end of its output, or `enough` holds.
template <class Enough> void ReadUntil(Child& child, Clock::time_point deadline, Enough enough) {
    while (!child.closed && !enough(child.printed)) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left < 0) {
            return;
        }
        pollfd ready{child.out, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t got = ::read(child.out, buffer, sizeof buffer);
        if (got <= 0) {
            child.closed = true;
        } else {
            child.printed.append(buffer, static_cast<std::size_t>(got));
        }
    }
}

int Lines(const std::string& printed) {
    return static_cast<int>(std::count(printed.begin(), printed.end(), '\n'));
}

void ReadToEnd(Child& child) {
    ReadUntil(child, Clock::now() + CHILD_LIMIT, [](const std::string&) { return false; });
}

// Kills the child if it still runs and reaps it; the wait status.
int Finish(Child& child, bool kill) {
    if (child.pid < 0) {
        return -1;
    }
    if (kill) {
        ::kill(child.pid, SIGKILL);
    }
    ReadToEnd(child);
    if (!child.closed) {
        ::kill(child.pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ::close(child.out);
    return status;
}

struct SaverReport {
    std::optional<int> loaded;
    std::optional<int> lastSaved;
    int saves = 0;
};

SaverReport ParseSaver(const std::string& printed) {
    SaverReport report;
    std::istringstream lines(printed);
    std::string word;
    int counter = 0;
    while (lines >> word >> counter) {
        if (word == "loaded") {
            report.loaded = counter;
        } else if (word == "saved") {
            report.lastSaved = counter;
            ++report.saves;
        }
    }
    return report;
}

struct Found {
    std::vector<int> counters;
    int aside = -1;
};

std::optional<Found> ParseReader(const std::string& printed) {
    std::istringstream line(printed);
    std::string word;
    Found found{std::vector<int>(4), -1};
    if (!(line >> word) || word != "read") {
        return std::nullopt;
    }
    for (int& counter : found.counters) {
        line >> counter;
    }
    if (!(line >> word >> found.aside) || word != "aside") {
        return std::nullopt;
    }
    return found;
}

class KillWhileSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device entropy;
        const char* replay = std::getenv("QUILLMOOR_CRASH_SEED");
        seed = replay != nullptr ? static_cast<unsigned>(std::strtoul(replay, nullptr, 10)) : entropy();
        folder = std::filesystem::temp_directory_path() /
                 ("quillmoor-crash-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (!HasFailure()) {
            std::filesystem::remove_all(folder);
        }
    }

    // The next start's reading, checked whole: all four fields carry one counter and nothing was set aside.
    std::optional<int> ReadAsNextStart() {
        Child reader = Spawn({QUILLMOOR_CRASH_SAVER, "read", folder.string()});
        const int status = Finish(reader, false);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader failed: " << reader.printed;
        const auto found = ParseReader(reader.printed);
        if (!found) {
            ADD_FAILURE() << "the reader printed \"" << reader.printed << "\"";
            return std::nullopt;
        }
        const auto& c = found->counters;
        EXPECT_TRUE(c[0] == c[1] && c[1] == c[2] && c[2] == c[3])
            << "fields from different saves: " << c[0] << " " << c[1] << " " << c[2] << " " << c[3];
        EXPECT_EQ(found->aside, 0) << "the next start found a document it could not read";
        return c[0];
    }

    unsigned seed = 0;
    std::filesystem::path folder;
};

TEST_F(KillWhileSavingTest, the_next_start_reads_the_last_save_or_the_one_under_way) {
    SCOPED_TRACE("replay with QUILLMOOR_CRASH_SEED=" + std::to_string(seed) + ", folder " + folder.string());
    std::mt19937 random(seed);
    int stored = 0;
    int roundsWithSaves = 0;
    int caughtMidSave = 0;
    Clock::duration saveTime = milliseconds(10);
    for (int round = 0; round < KILLS && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child saver = Spawn({QUILLMOOR_CRASH_SAVER, "save", folder.string()});
        // One round in four kills during start-up. The others let it load and finish 0 to 2 saves, then
        // kill within one and a half save times, so the kill falls anywhere in a save on any disk.
        if (random() % 4 == 0) {
            ReadUntil(saver, Clock::now() + milliseconds(random() % 8),
                      [](const std::string&) { return false; });
        } else {
            ReadUntil(saver, Clock::now() + CHILD_LIMIT,
                      [](const std::string& printed) { return Lines(printed) >= 1; });
            const auto loadedAt = Clock::now();
            const int saves = static_cast<int>(random() % 3);
            ReadUntil(saver, Clock::now() + CHILD_LIMIT,
                      [saves](const std::string& printed) { return Lines(printed) >= 1 + saves; });
            if (saves > 0) {
                saveTime = (Clock::now() - loadedAt) / saves;
            }
            const auto span = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 3 / 2).count();
            const auto killAt = Clock::now() + std::chrono::microseconds(random() % (span + 1));
            ReadUntil(saver, killAt, [](const std::string&) { return false; });
        }
        const int status = Finish(saver, true);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver ended by itself: " << saver.printed;

        const SaverReport report = ParseSaver(saver.printed);
        if (report.loaded) {
            ASSERT_EQ(*report.loaded, stored) << "the saver started from another counter than the reader saw";
        }
        const int lastSaved = report.lastSaved.value_or(stored);
        roundsWithSaves += report.saves > 0 ? 1 : 0;

        const auto found = ReadAsNextStart();
        ASSERT_TRUE(found.has_value());
        ASSERT_TRUE(*found == lastSaved || *found == lastSaved + 1)
            << "stored counter " << *found << " after the save of " << lastSaved << " had returned";
        caughtMidSave += *found == lastSaved + 1 ? 1 : 0;
        stored = *found;
    }
    // Without saves the rounds would prove nothing.
    EXPECT_GE(roundsWithSaves, KILLS / 4);
    std::printf("%d kills, %d saves in all, %d rounds with saves, %d killed after the file was replaced but "
                "before the save returned\n",
                KILLS, stored, roundsWithSaves, caughtMidSave);
}

} // namespace
