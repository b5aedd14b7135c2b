#include "screens/scene/GameScene.h"

#include "challenge/client/ServerGameAPI.h"
#include "challenge/screen/CalendarScreen.h"
#include "platform/App.h"
#include "platform/Logger.h"
#include "platform/System.h"
#include "screens/menu/MainMenuScreen.h"
#include "screens/settings/PictureScreens.h"
#include "screens/settings/SettingsScreen.h"
#include "screens/stats/StatsScreen.h"
#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"
#include "view/card/ImageSettings.h"
#include "view/stage/SolitaireSpiderCheck.h"

#include <SDL.h>

// The save points and the log, as the controller reaches them.
class GameScene::Services : public IServices {
public:
    Services(std::function<void()> save, std::function<void()> bookWin)
        : save(std::move(save)), bookWin(std::move(bookWin)) {}
    void SaveProgress() override {
        if (save) {
            save();
        }
    }
    void BookChallengeWin() override { bookWin(); }
    void ReportScore() override {}
    void Log(const std::string& line) override { Platform::LogInfo(line); }

private:
    std::function<void()> save;
    std::function<void()> bookWin;
};

// The calendar's top-players panel reads the day's board from the score server; the player's own row is
// the one under the digest of this device's identifier.
class GameScene::ServerTopPlayers : public Calendar::ITopPlayersSource {
public:
    ServerTopPlayers(Server::ServerGameAPI& client, GameSettings& settings) : client(client), settings(settings) {}

    void RequestTopPlayers(Calendar::Date day, int suitCount,
                           std::function<void(Calendar::TopPlayersReply)> done) override {
        client.Init(settings.deviceUniqueIdentifier);
        char key[16];
        std::snprintf(key, sizeof key, "%04d-%02d-%02d", day.year, day.month, day.day);
        client.Get(
            [done = std::move(done), own = client.OwnRecordId()](std::optional<Server::ServerMainData> reply) {
                if (!reply) {
                    done(std::nullopt);
                    return;
                }
                std::vector<Calendar::TopPlayerRecord> rows;
                for (const auto& record : reply->scores) {
                    rows.push_back({record.position, record.name, record.score, record.app_id == own});
                }
                done(std::move(rows));
            },
            Server::Board{key, suitCount});
    }

private:
    Server::ServerGameAPI& client;
    GameSettings& settings;
};

// Runs the controller's frame step in the scene's update pass.
class GameScene::Driver : public Platform::Node {
public:
    explicit Driver(StageManager& stage) : Node("StageManager"), stage(stage) {}
    void Update(float dt) override { stage.Update(dt); }

private:
    StageManager& stage;
};

GameScene::GameScene(Platform::App& app, GameSettings& settings, StatsSettings& stats, GameSceneOptions opts)
    : app(app), settings(settings), stats(stats), options(std::move(opts)), viewRandom(options.seed),
      random(static_cast<std::uint32_t>(options.seed)) {
    Platform::Node& root = app.GetScene().Root();
    services = std::make_unique<Services>(options.saveProgress, [this] { BookChallengeWin(); });
    table = std::make_unique<TableView>(root, app.Audio(), viewRandom);

    HudServices hudHooks;
    // No ads service on the desktop: nothing is ever ready.
    hudHooks.checkShowVideo = [] { return false; };
    hudHooks.showInterstitial = [] { Platform::LogInfo("Interstitial is not ready yet"); };
    hudHooks.dealRow = [this] {
        auto& view = table->View();
        view.DealCardOne(view.CurrentStockIndex());
    };
    hudHooks.toggleFullScreen = [this] {
        if (SDL_Window* window = this->app.Window(); window != nullptr && !this->app.IsHeadless()) {
            bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    };
    hudHooks.onPanelOpened = [this] { table->View().UpdateViewSettings(); };
    hud = &root.Add<HUDController>(hudHooks);
    windows = &root.Add<UserWindow::PopUpManager>();
    windows->services.playSound = [this](UserWindow::UiSound sound) {
        auto& sounds = table->Sounds();
        sound == UserWindow::UiSound::Shift
            ? sounds.Shift()
            : (sound == UserWindow::UiSound::Up ? sounds.Up() : sounds.Down());
    };
    windows->services.checkShowVideo = [] { return false; };
    windows->services.resetCompletedRuns = [this] { table->View().SpiderCheck().Reset(); };

    FlowServices flowHooks;
    flowHooks.saveCalendar = options.saveCalendar;
    flowHooks.refreshHud = [this] { hud->Refresh(); };
    flow = std::make_unique<GameFlowDispatcher>(*windows, settings, flowHooks);

    // The score server's client: a won daily challenge uploads its score with the day, the time and
    // every step played, then the window shows the day's board.
    scoreClient = &root.Add<Server::ServerGameAPI>(app.Http(), options.server);
    serverTopPlayers = std::make_unique<ServerTopPlayers>(*scoreClient, settings);
    EndGameServices endHooks;
    endHooks.sendScore = [this](const std::string& name, int score, std::function<void(bool)> done) {
        scoreClient->Init(this->settings.deviceUniqueIdentifier);
        Server::ChallengeProof proof{ChallengeBoard(), static_cast<int>(stage->GetManagerLogic().timer), {}};
        if (const auto* engine = static_cast<const StageManager&>(*stage).GetSolitaire()) {
            proof.proof = stage->GetPlayRecord().CompactDealLine(engine->GetStartingCards(), proof.board.suits);
        }
        proof.vegas = !this->settings.isStandardSet;
        scoreClient->Set(name, score, std::move(done), std::move(proof));
    };
    endHooks.fetchTable = [this](std::function<void(const std::optional<std::vector<ScoreRecord>>&)> done) {
        scoreClient->Init(this->settings.deviceUniqueIdentifier);
        scoreClient->Get(
            [done = std::move(done)](std::optional<Server::ServerMainData> reply) {
                if (!reply) {
                    done(std::nullopt);
                    return;
                }
                done(reply->scores);
            },
            ChallengeBoard());
    };
    endHooks.ownRecordId = [this] {
        scoreClient->Init(this->settings.deviceUniqueIdentifier);
        return scoreClient->OwnRecordId();
    };
    endHooks.shareText = [](const std::string& text) { return Platform::SetClipboardText(text); };
    endHooks.notice = [this](const std::string& text) { hud->ShowMessage(text); };
    endHooks.saveCalendar = options.saveCalendar;
    endWindows = std::make_unique<GameWindows>(*windows, settings, stats, endHooks);

    StageServices stageServices{settings,
                                stats,
                                table->Adapter(),
                                table->Adapter(),
                                *hud,
                                *endWindows,
                                *flow,
                                table->Sounds(),
                                *services,
                                random,
                                options.useSolver ? &solver : nullptr,
                                &options.winningDeals};
    stage = std::make_unique<StageManager>(stageServices);
    flow->stageManager = stage.get();
    endWindows->stageManager = stage.get();
    table->Connect(
        *stage, [this] { return static_cast<const StageManager&>(*stage).GetSolitaire(); }, hud);
    hud->Connect(*stage, *stage);
    driver = &root.Add<Driver>(*stage);
    driver->SetAsFirstSibling();
    RegisterTemplates();
    // Quitting is a save point: window close, the back key, the end of a run.
    quitSubscription = app.onQuit.Add([this] {
        if (options.saveProgress) {
            options.saveProgress();
        }
    });
    quitGame = std::make_unique<QuitGame>(
        app.GetScene(), options.quit ? options.quit : [this] { this->app.RequestQuit(); });
}

Server::Board GameScene::ChallengeBoard() const {
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", settings.calendarGameYear, settings.calendarGameMonth,
                  settings.calendarGameDay);
    return {day, stage ? stage->GetSuitCount() : 1};
}

GameScene::~GameScene() {
    app.onQuit.Remove(quitSubscription);
    flow->stageManager = nullptr;
    endWindows->stageManager = nullptr;
}

void GameScene::RegisterTemplates() {
    auto& s = windows->settings;
    s.MenuPref = {"MenuScreen", [this] {
                      MenuServices hooks;
                      hooks.saveSettings = options.saveProgress;
                      if (options.calendar != nullptr) {
                          hooks.todayMedal = [this] {
                              Calendar::CalendarIOManager io(*options.calendar, settings);
                              Calendar::Date today = io.Today();
                              return io.GetDayMedal(today.day, today.month, today.year);
                          };
                      }
                      hooks.backdrop = [this] {
                          const auto& screen = this->app.GetScene().Screen();
                          return ImageSettings::Instance().Background(settings.visualPlayBackgroundSet,
                                                                      screen.width, screen.height);
                      };
                      return std::make_unique<MainMenuScreen>(*flow, *windows, settings, hooks);
                  }};
    s.SettingsPref = {"SettingsScreen", [this] {
                          SettingsServices hooks;
                          hooks.saveSettings = options.saveProgress;
                          hooks.applyViewSettings = [this] { table->View().UpdateViewSettings(); };
                          hooks.layOutHand = [this] { table->Orientation().Refresh(); };
                          return std::make_unique<SettingsScreen>(*flow, *windows, settings, hooks);
                      }};
    s.StatsPref = {"StatsScreen",
                   [this] { return std::make_unique<StatsScreen>(*windows, stats, options.saveProgress); }};
    s.CardBackPref = {"CardBackScreen",
                      [this] { return std::make_unique<CardBackScreen>(*windows, settings); }};
    s.PlayBackgroundPref = {"PlayBackgroundScreen",
                            [this] { return std::make_unique<PlayBackgroundScreen>(*windows, settings); }};
    RegisterCalendar();
}

void GameScene::RegisterCalendar() {
    windows->settings.CalendarPref = {"CalendarScreen", [this] {
        Calendar::CalendarScreenServices hooks;
        hooks.context = options.calendar;
        hooks.topPlayers = options.topPlayers != nullptr ? options.topPlayers : serverTopPlayers.get();
        // A new nickname goes to every board; like the game's own, only once the client was set up.
        hooks.sendName = [this](const std::string& name) {
            const std::string sent = name.empty() ? this->settings.playerName : name;
            if (scoreClient->isInit && !sent.empty()) {
                scoreClient->Set(sent, 0, nullptr);
            }
        };
        hooks.toMenu = [this] { flow->FromCalendarToMenu(); };
        hooks.toGame = [this] { flow->FromCalendarToGame(); };
        hooks.saveCalendar = options.saveCalendar;
        hooks.saveSettings = options.saveProgress;
        hooks.playSound = [this](Calendar::CalendarSound sound) {
            sound == Calendar::CalendarSound::Creak ? table->Sounds().Creack() : table->Sounds().Error();
        };
        hooks.medal = [](int medal) { return ImageSettings::Instance().Medal(medal); };
        return std::make_unique<Calendar::CalendarScreen>(*windows, settings, std::move(hooks));
    }};
}

void GameScene::BookChallengeWin() {
    if (options.calendar == nullptr) {
        Platform::LogError("A daily challenge was won without the calendar's storage: nothing booked");
        return;
    }
    try {
        Calendar::CalendarIOManager(*options.calendar, settings).BookWin();
    } catch (const std::exception& e) {
        Platform::LogError(std::string("The daily challenge's points could not be stored: ") + e.what());
    }
}

void GameScene::Start() {
    stage->Start();
}
