// The program the crash test kills. It stores the settings and statistics through the game's own store
// code, over and over, each save carrying the next counter in both documents:
//   quillmoor_crash_saver save DIR   loads as a start does, prints "loaded N", then saves N+1, N+2, ...
//                                    printing "saved K" after each save has returned; never stops.
//   quillmoor_crash_saver read DIR   loads as a start does and prints "read A B C D aside X": the counter
//                                    as found in two settings and two statistics fields, and 1 when a
//                                    document or the file had to be set aside.
#include "platform/AtomicFile.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"
#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"
#include "settings/store/PlayerPrefAPI.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Unbuffered, so everything printed before a kill reaches the test.
void Say(const std::string& line) {
    const std::string text = line + "\n";
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(STDOUT_FILENO, data, left);
        if (written <= 0) {
            std::_Exit(3);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// The counter sits in fields of both documents, so a save that mixes two counters shows.
void Mark(GameSettings& settings, StatsSettings& stats, int counter) {
    settings.scoreComulativeVegasOne = counter;
    settings.scoreComulativeVegasThree = -counter;
    stats.gamesPlayed[0] = counter;
    stats.topScore[5] = counter;
}

struct Storage {
    explicit Storage(const std::filesystem::path& folder)
        : store(folder / "settings.json"), prefs(store, settings, stats) {
        prefs.Get();
    }
    Platform::KeyValueStore store;
    GameSettings settings;
    StatsSettings stats;
    PlayerPrefAPI prefs;
};

int Save(const std::filesystem::path& folder) {
    Storage storage(folder);
    int counter = storage.settings.scoreComulativeVegasOne;
    Say("loaded " + std::to_string(counter));
    while (true) {
        ++counter;
        Mark(storage.settings, storage.stats, counter);
        if (!storage.prefs.Set()) {
            Say("failed " + std::to_string(counter));
            return 1;
        }
        Say("saved " + std::to_string(counter));
    }
}

int Read(const std::filesystem::path& folder) {
    Storage storage(folder);
    const std::string setting = PlayerPrefAPI::SETTING_KEY;
    const std::string stats = PlayerPrefAPI::STATS_KEY;
    const bool aside = !PlayerPrefAPI::CorruptCopies(storage.store, setting).empty() ||
                       !PlayerPrefAPI::CorruptCopies(storage.store, stats).empty() ||
                       !Platform::CorruptCopies(folder / "settings.json").empty();
    Say("read " + std::to_string(storage.settings.scoreComulativeVegasOne) + " " +
        std::to_string(-storage.settings.scoreComulativeVegasThree) + " " +
        std::to_string(storage.stats.gamesPlayed[0]) + " " + std::to_string(storage.stats.topScore[5]) +
        " aside " + (aside ? "1" : "0"));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s save|read DIR\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const std::filesystem::path folder = argv[2];
    if (mode == "save") {
        Platform::GetLogger().SetEcho(false);
        return Save(folder);
    }
    if (mode == "read") {
        return Read(folder);
    }
    std::fprintf(stderr, "%s: unknown mode '%s'\n", argv[0], mode.c_str());
    return 2;
}
