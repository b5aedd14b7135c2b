#pragma once
// The whole game in one App: the stored settings and statistics, the authored assets, the start-up
// order (splash, stored data, game scene, main menu) and every save point, including the quit.

#include "app/GameAssets.h"
#include "app/GameInProgressStore.h"
#include "challenge/screen/CalendarIOManager.h"
#include "engine/utility/Random.h"
#include "platform/DataFolder.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalDate.h"
#include "screens/flow/SplashScreen.h"
#include "screens/scene/GameScene.h"
#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"
#include "settings/records/StatsSettings.h"
#include "settings/store/GameProgress.h"
#include "settings/store/PlayerPrefAPI.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace Platform {
class App;
}

namespace Quillmoor {

struct ProgramOptions {
    // Holds settings.json, the device identifier and the data folder "data/".
    std::filesystem::path storage;
    std::filesystem::path assets = GameAssets::DefaultFolder();
    std::uint64_t seed = 1;
    // The local date at start; the calendar keeps it unless followClock reads the clock at each use.
    Platform::LocalDate today;
    bool followClock = false;
    bool useSolver = true;
    // Deal number N at the start, past the menu.
    std::optional<std::uint32_t> deal;
    // The score server's base address (http://host:port); empty: none.
    std::string server;
};

// The storage folder: dataDir when given, else $XDG_DATA_HOME/quillmoor, else ~/.local/share/quillmoor.
std::filesystem::path StorageFolder(const std::string& dataDir);

class GameProgram {
public:
    static constexpr const char* SETTINGS_FILE = "settings.json";
    static constexpr const char* DEVICE_ID_FILE = "device-id";
    static constexpr const char* CALENDAR_KEY = "isCalendarGame";

    // Creates the storage folders and reads the stored settings; throws IoError when it cannot.
    GameProgram(Platform::App& app, ProgramOptions options);
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // Shows the splash, which prepares the stored data and, after its waits, loads the assets and builds
    // the game scene; the main menu opens. The frames that follow do the work.
    void Launch();
    // Runs frames until the main menu has opened; false when it did not within maxSeconds.
    bool RunUntilLaunched(double maxSeconds = 10);
    // Stores the settings and the statistics; false when they could not be written (logged) or were
    // not read yet.
    bool SaveProgress();
    // A quit and a new start over the same storage within this run, for the soak: the game in progress
    // goes to its file, comes back from it and the menu opens over it. False when nothing was stored or
    // the stored game was refused.
    bool QuitAndResume();

    bool IsLaunched() const { return scene != nullptr; }
    GameScene& Scene() { return *scene; }
    GameSettings& Settings() { return settings; }
    StatsSettings& Stats() { return stats; }
    Platform::KeyValueStore& Store() { return store; }
    Platform::DataFolder& Data() { return dataFolder; }
    Calendar::CalendarContext& CalendarStorage() { return calendar; }
    const GameAssets& Assets() const { return assets; }

private:
    class ProgressWatch;
    void LoadStage();
    void Remember();
    void SaveWhenChanged();
    void RunStartUpTrio();
    void SaveCalendar(int value);

    Platform::App& app;
    ProgramOptions options;
    Platform::KeyValueStore store;
    Platform::DataFolder dataFolder;
    GameSettings settings;
    StatsSettings stats;
    RecordSlot<GameSettings> settingsSlot{settings};
    RecordSlot<StatsSettings> statsSlot{stats};
    PlayerPrefAPI prefs{store, settings, stats};
    GameProgress progress;
    GameAssets assets;
    GameInProgressStore gameStore{dataFolder};
    SolitaireEngine::Utility::Random calendarRandom;
    Calendar::CalendarContext calendar;
    std::unique_ptr<GameScene> scene;
    SplashScreen* splash = nullptr;
    // The records hold what was stored only once the start-up has read it: saving before would write
    // the built-in values over the player's.
    bool loaded = false;
    int quitSubscription = 0;
    // What was stored last, to store again as soon as either differs.
    PrefMainData savedSettings;
    StatsSettings savedStats;
    Platform::Node* watch = nullptr;
};

} // namespace Quillmoor
