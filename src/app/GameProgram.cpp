#include "app/GameProgram.h"

#include "platform/App.h"
#include "platform/AtomicFile.h"
#include "platform/ContractError.h"
#include "platform/DeviceId.h"
#include "platform/Logger.h"

#include <cstdlib>

namespace Quillmoor {

namespace {

// The folders must exist before the store and the device identifier are read from them.
std::filesystem::path Prepared(const std::filesystem::path& storage) {
    std::error_code ec;
    // Something else at the data folder's name is set aside rather than stopping the start.
    if (const auto data = storage / "data";
        std::filesystem::exists(std::filesystem::symlink_status(data, ec)) &&
        !std::filesystem::is_directory(std::filesystem::symlink_status(data, ec))) {
        Platform::SetAsideCorrupt(data, "not a folder");
    }
    std::filesystem::create_directories(storage / "data", ec);
    if (ec) {
        throw Platform::IoError("can't use the data folder " + storage.string() + ": " + ec.message());
    }
    return storage;
}

} // namespace

// Stores the settings and the statistics in the frame after they changed, so a kill loses at most a
// frame of them: a game counted as started, won or lost, a choice made.
class GameProgram::ProgressWatch : public Platform::Node {
public:
    explicit ProgressWatch(GameProgram& program) : Node("ProgressWatch"), program(program) {}
    void Update(float) override { program.SaveWhenChanged(); }

private:
    GameProgram& program;
};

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

GameProgram::GameProgram(Platform::App& app, ProgramOptions opts)
    : app(app), options(std::move(opts)), store(Prepared(options.storage) / SETTINGS_FILE),
      dataFolder(options.storage / "data"),
      progress(prefs, dataFolder, Platform::LoadOrCreateDeviceId(options.storage / DEVICE_ID_FILE),
               options.today),
      calendarRandom(static_cast<std::uint32_t>(options.seed ^ 0x5eed)) {
    calendar.folder = &dataFolder;
    calendar.store = &store;
    calendar.deals = &assets.winningDeals;
    calendar.threeCardsText = &assets.threeCardsText;
    calendar.random = &calendarRandom;
    if (options.followClock) {
        calendar.today = [] {
            Platform::LocalDate now = Platform::LocalClock().Today();
            return Calendar::Date{now.year, now.month, now.day};
        };
    } else {
        calendar.today = [fixed = options.today] {
            return Calendar::Date{fixed.year, fixed.month, fixed.day};
        };
    }
    // Window close, the back key and a signal all end the run through here.
    quitSubscription = app.onQuit.Add([this] { SaveProgress(); });
}

GameProgram::~GameProgram() {
    app.onQuit.Remove(quitSubscription);
    if (watch != nullptr) {
        watch->Detach();
    }
}

void GameProgram::RunStartUpTrio() {
    progress.InitPlayerPref();
    progress.InitNamePref();
    progress.InitCalendarPref();
}

void GameProgram::Launch() {
    SplashServices hooks;
    hooks.initPlayerPref = [this] {
        progress.InitPlayerPref();
        loaded = true;
        Remember();
        if (watch == nullptr) {
            watch = &app.GetScene().Root().Add<ProgressWatch>(*this);
        }
    };
    hooks.initNamePref = [this] { progress.InitNamePref(); };
    hooks.initCalendarPref = [this] { progress.InitCalendarPref(); };
    hooks.loadStage = [this] { LoadStage(); };
    splash = &app.GetScene().Root().Add<SplashScreen>(settings, std::move(hooks));
    splash->Start();
}

bool GameProgram::RunUntilLaunched(double maxSeconds) {
    for (double t = 0; !IsLaunched() && t < maxSeconds && !app.QuitRequested(); t += 1.0 / 60.0) {
        app.RunFrame();
    }
    return IsLaunched();
}

void GameProgram::LoadStage() {
    assets = GameAssets::Load(options.assets, settings.textAssetOneCard, settings.textAssetThreeCards);
    // The game scene: its table view prepares the stored data once more and takes up a daily challenge
    // that was under way.
    RunStartUpTrio();
    settings.isCalendarGame = store.GetInt(CALENDAR_KEY, 0) == 1;

    GameSceneOptions sceneOptions;
    sceneOptions.seed = options.seed;
    sceneOptions.useSolver = options.useSolver;
    sceneOptions.solver = options.solver;
    sceneOptions.server = options.server;
    sceneOptions.winningDeals = assets.winningDeals;
    sceneOptions.saveProgress = [this] { SaveProgress(); };
    sceneOptions.saveCalendar = [this](int value) { SaveCalendar(value); };
    sceneOptions.gameStore = &gameStore;
    sceneOptions.dealNumber = options.deal;
    sceneOptions.savedGame = gameStore.Load(calendar.today());
    sceneOptions.refuseSavedGame = [this](const std::string& why) { gameStore.Refuse(why); };
    sceneOptions.store = &store;
    sceneOptions.dataFolder = options.storage / "data";
    sceneOptions.today = [today = options.today] { return today; };
    sceneOptions.calendar = &calendar;
    scene = std::make_unique<GameScene>(app, settings, stats, std::move(sceneOptions));
    splash->Destroy();
    splash = nullptr;
    scene->Start();
}

bool GameProgram::SaveProgress() {
    if (!loaded) {
        return false;
    }
    // Remembered even when the write fails: the next change or save point tries again, not every frame.
    Remember();
    return prefs.Set();
}

void GameProgram::Remember() {
    savedSettings = PrefMainData::From(settings);
    savedStats = stats;
}

void GameProgram::SaveWhenChanged() {
    if (loaded && (PrefMainData::From(settings) != savedSettings || stats != savedStats)) {
        SaveProgress();
    }
}

bool GameProgram::QuitAndResume() {
    if (!scene) {
        return false;
    }
    StageManager& stage = scene->Stage();
    stage.StoreGame();
    SaveProgress();
    auto game = gameStore.Load(calendar.today());
    if (!game) {
        return false;
    }
    std::string why;
    if (!stage.Resume(*game, &why)) {
        Platform::LogWarning("Stored game in progress refused, a new deal will start: " + why);
        gameStore.Refuse(why);
        return false;
    }
    stage.Start();
    return true;
}

void GameProgram::SaveCalendar(int value) {
    store.SetInt(CALENDAR_KEY, value);
    try {
        store.Save();
    } catch (const std::exception& e) {
        Platform::LogError(e.what());
    }
}

} // namespace Quillmoor
