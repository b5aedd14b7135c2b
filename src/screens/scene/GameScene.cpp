/*
 * Builds the running game and connects its parts: the table, the HUD, the windows, the flow
 * between screens, the score client and the controller that plays the game. The parts reach each
 * other through hooks that capture the scene and look up their target when they fire, so a hook
 * may name a part that is built further down. The controller comes late because it takes
 * references to most of the others, and the flow and the end windows get their pointer to it
 * afterwards. Screens are registered as factories that make a window on demand. Start comes after
 * construction: it offers the saved game to the controller, then starts it.
 */
#include "screens/scene/GameScene.h"

#include "celebration/DanceIniter.h"
#include "celebration/WinWindowsScreen.h"
#include "challenge/client/ServerGameAPI.h"
#include "challenge/screen/CalendarScreen.h"
#include "platform/App.h"
#include "platform/Logger.h"
#include "platform/System.h"
#include "screens/menu/MainMenuScreen.h"
#include "screens/settings/PictureScreens.h"
#include "screens/settings/SettingsScreen.h"
#include "screens/stats/StatsScreen.h"
#include "windows/WindowKeyFocus.h"
#include "settings/records/GameSettings.h"
#include "settings/records/StatsSettings.h"
#include "view/card/ImageSettings.h"
#include "view/stage/SolitaireSpiderCheck.h"

#include <SDL.h>

// The save points, the games service and the log, as the controller reaches them.
class GameScene::ControllerServices : public IServices {
public:
    // The save hook may be empty, but bookWin is called without a test and must be set.
    ControllerServices(std::function<void()> save, std::function<void()> bookWin, ::Services::SocialLogic& social)
        : save(std::move(save)), bookWin(std::move(bookWin)), social(social) {}
    void SaveProgress() override {
        if (save) {
            save();
        }
    }
    void BookChallengeWin() override { bookWin(); }
    void ReportScore() override { social.Set(); }
    void Log(const std::string& line) override { Platform::LogInfo(line); }
    void Debug(const std::string& line) override { Platform::LogDebug(line); }

private:
    std::function<void()> save;
    std::function<void()> bookWin;
    ::Services::SocialLogic& social;
};

// The calendar's top-players panel reads the day's board from the score server; the player's own row is
// the one under the digest of this device's identifier.
class GameScene::ServerTopPlayers : public Calendar::ITopPlayersSource {
public:
    ServerTopPlayers(Server::ServerGameAPI& client, GameSettings& settings) : client(client), settings(settings) {}

    void RequestTopPlayers(Calendar::Date day, int suitCount,
                           std::function<void(Calendar::TopPlayersReply)> done) override {
        // The client is given the identifier before each use, so it works with the one the
        // settings hold at that moment. OwnRecordId is read after this call for the same reason.
        client.Init(settings.deviceUniqueIdentifier);
        char key[16];
        // Zero padding gives a key of fixed form: 7 March 2024 becomes "2024-03-07".
        // ChallengeBoard writes its day in the same form, so uploads and this panel name the same
        // board.
        std::snprintf(key, sizeof key, "%04d-%02d-%02d", day.year, day.month, day.day);
        client.Get(
            [done = std::move(done), own = client.OwnRecordId()](std::optional<Server::ServerMainData> reply) {
                // A missing reply is passed on as nullopt and an empty board as an empty list, so
                // the receiver can tell the two apart.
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
    void Update(float dt) override {
        // The controller steps first, so the waiting time asked for below already counts from its
        // new state.
        stage.Update(dt);
        // The clock's next second, the idle hint, a timed step: the frame loop may sleep until then.
        if (Platform::Scene* scene = GetScene()) {
            scene->WakeIn(stage.SecondsToNextStep());
        }
    }

private:
    StageManager& stage;
};

// The order of construction matters wherever a part is passed by reference instead of being looked
// up inside a hook. Two random sources start from the same seed: the table and the dance draw from
// viewRandom, the controller from random, so what the view draws does not shift the controller's
// sequence.
GameScene::GameScene(Platform::App& app, GameSettings& settings, StatsSettings& stats, GameSceneOptions opts)
    : app(app), settings(settings), stats(stats), options(std::move(opts)), viewRandom(options.seed),
      random(static_cast<std::uint32_t>(options.seed)) {
    Platform::Node& root = app.GetScene().Root();
    // Made before the controller, which receives it by reference in StageServices.
    services =
        std::make_unique<ControllerServices>(options.saveProgress, [this] { BookChallengeWin(); }, social);
    table = std::make_unique<TableView>(root, app.Audio(), viewRandom);

    HudServices hudHooks;
    // The desktop's ads services: nothing is ever ready.
    hudHooks.checkShowVideo = [this] { return ads.CheckShowVideo(); };
    hudHooks.showRewardVideo = [this] { ads.ShowRewardVideo(); };
    hudHooks.showInterstitial = [this] { mobileAds.ShowInterstitial(); };
    hudHooks.tableKey = [this](const Platform::KeyEvent& e) { return table->Keyboard().Handle(e); };
    // The share node is added further down; the lookup through this happens only when the hook
    // fires.
    hudHooks.shareScreenshot = [this] { share->ShareScreenshotWithText(this->settings.url); };
    hudHooks.dealRow = [this] {
        auto& view = table->View();
        view.DealCardOne(view.CurrentStockIndex());
    };
    hudHooks.toggleFullScreen = [this] {
        if (SDL_Window* window = this->app.Window(); window != nullptr && !this->app.IsHeadless()) {
            // SDL's desktop full-screen flag contains the plain full-screen bit as well, so either
            // kind counts as full here and the toggle then returns to a window.
            bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    };
    hudHooks.onPanelOpened = [this] { table->View().UpdateViewSettings(); };
    hudHooks.playDealNumber = [this] { dealPrompt->Open(); };
    // The table turns as soon as the window does; the HUD's bands turn with it.
    hudHooks.isPortrait = [this] { return table->Orientation().IsVertical(); };
    hud = &root.Add<HUDController>(hudHooks);
    // The returned number is kept because the destructor needs it to remove this handler.
    orientationSubscription =
        table->Tracker().OnVerticalOrientationChanged.Add([this](bool) { hud->OnOrientationSettled(); });
    // The dance flies over the table and its controls, under the windows.
    dance = &root.Add<Dance::DanceIniter>(
        settings,
        [](int suit, int rank) {
            // The dance's ranks are one higher than the face index, so rank 13 asks for face 12.
            // Before the image settings exist there is no picture to give.
            return ImageSettings::HasInstance() ? ImageSettings::Instance().Face(suit, rank - 1) : nullptr;
        },
        viewRandom, options.saveProgress);
    auto& tableView = table->View();
    tableView.danceStarter.show = [this](const std::array<Platform::Node*, 8>& slots,
                                         std::function<void()> onEnd) { dance->Show(slots, std::move(onEnd)); };
    tableView.danceStarter.hide = [this] { dance->Hide(); };
    tableView.danceStarter.stop = [this] { dance->Stop(); };
    windows = &root.Add<UserWindow::PopUpManager>();
    windows->services.playSound = [this](UserWindow::UiSound sound) {
        auto& sounds = table->Sounds();
        // Any sound other than Shift and Up plays as Down.
        sound == UserWindow::UiSound::Shift
            ? sounds.Shift()
            : (sound == UserWindow::UiSound::Up ? sounds.Up() : sounds.Down());
    };
    // The HUD's pop-up menu ("Replay", "Random Deal" ...) is walked by Tab like a window.
    windows->KeyFocus().extraLayer = [this]() -> Platform::Node* {
        // With the menu closed, nullptr tells the key focus that there is no extra layer to walk.
        return hud->popUpWindow->isOpened() ? hud->popUpWindow : nullptr;
    };
    windows->services.checkShowVideo = [this] { return ads.CheckShowVideo(); };
    windows->services.showRewardVideo = [this] { ads.ShowRewardVideo(); };
    windows->services.resetCompletedRuns = [this] { table->View().SpiderCheck().Reset(); };

    FlowServices flowHooks;
    flowHooks.saveCalendar = options.saveCalendar;
    flowHooks.visibleBanner = [this](bool visible) { mobileAds.VisbileBanner(visible); };
    flowHooks.refreshHud = [this] { hud->Refresh(); };
    flow = std::make_unique<GameFlowDispatcher>(*windows, settings, flowHooks);
    dealPrompt = std::make_unique<DealNumberPrompt>(*windows, [this](std::uint32_t number) {
        // The mode flag and the number are both in place before the new game is asked for.
        this->settings.winingMode = false;
        stage->RequestDealNumber(number);
        stage->OnNewGamePressed();
    });

    // The score server's client: a won daily challenge uploads its score with the day, the time and
    // every step played, then the window shows the day's board.
    scoreClient = &root.Add<Server::ServerGameAPI>(app.Http(), options.server);
    serverTopPlayers = std::make_unique<ServerTopPlayers>(*scoreClient, settings);
    EndGameServices endHooks;
    endHooks.sendScore = [this](const std::string& name, int score,
                                std::function<void(bool, const std::string&)> done) {
        scoreClient->Init(this->settings.deviceUniqueIdentifier);
        // The board and the timer are read at the moment of sending. The cast drops any fraction
        // of a second instead of rounding it.
        Server::ChallengeProof proof{ChallengeBoard(), static_cast<int>(stage->GetManagerLogic().timer), {}};
        // Without an engine the proof line stays empty and the score is sent all the same. The
        // suit count comes from the board just built, so the line and the board agree on it.
        if (const auto* engine = static_cast<const StageManager&>(*stage).GetSolitaire()) {
            proof.proof = stage->GetPlayRecord().CompactDealLine(engine->GetStartingCards(), proof.board.suits);
        }
        proof.vegas = !this->settings.isStandardSet;
        scoreClient->Upload(
            name, score,
            [done = std::move(done)](const Server::SetResult& result) {
                if (done) {
                    // The fallback text is used only when the server answered, did not store the
                    // score and gave no reason. An unreachable server passes on false with
                    // whatever refusal text the result holds, even an empty one.
                    done(result.stored, result.refusal.empty() && !result.stored && result.reached
                                            ? std::string("the score server refused it")
                                            : result.refusal);
                }
            },
            std::move(proof));
    };
    // Reads the same board that sendScore writes to, since both take it from ChallengeBoard. No
    // reply arrives as nullopt, unlike a board without scores.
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
        // Set up first, as in the other hooks, so the id belongs to the current device identifier
        // even if nothing was sent or fetched before.
        scoreClient->Init(this->settings.deviceUniqueIdentifier);
        return scoreClient->OwnRecordId();
    };
    ::Services::ShareServices shareHooks;
    shareHooks.setClipboard = [](const std::string& text) { return Platform::SetClipboardText(text); };
    shareHooks.saveScreenshot = [this](const std::string& path) { return this->app.SaveScreenshot(path); };
    shareHooks.notice = [this](const std::string& text) { hud->ShowMessage(text); };
    share = &root.Add<::Services::NativeShare>(options.dataFolder, std::move(shareHooks));
    endHooks.shareText = [this](const std::string& text) { return share->ShareText(text); };
    // The result window stays open over the HUD: its notices show above the windows.
    endHooks.notice = [this](const std::string& text) { windows->ShowNotice(text); };
    endHooks.saveCalendar = options.saveCalendar;
    endWindows = std::make_unique<GameWindows>(*windows, settings, stats, endHooks);

    // The table's adapter fills two of the roles. With useSolver off the controller gets no
    // solver; with it on, a solver from the options is preferred and the scene's own is the
    // fallback.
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
                                options.useSolver ? (options.solver != nullptr ? options.solver : &solver) : nullptr,
                                &options.winningDeals,
                                options.gameStore};
    stage = std::make_unique<StageManager>(stageServices);
    // The controller's constructor needs the flow and the end windows, and both need the
    // controller, so this half of the circle is closed by hand. The destructor clears the two
    // pointers again.
    flow->stageManager = stage.get();
    endWindows->stageManager = stage.get();
    table->Connect(
        *stage, [this] { return static_cast<const StageManager&>(*stage).GetSolitaire(); }, hud);
    // The controller is passed twice because it serves as both the HUD's actions and the card
    // actions.
    hud->Connect(*stage, *stage);
    // Without a store there is no rating controller: rateUs stays null, which Start tests, and the
    // openReview hook is left as it was.
    if (options.store != nullptr) {
        ::Services::RateUsServices rateHooks;
        rateHooks.today = options.today;
        rateHooks.openUrl = [](const std::string& url) { return Platform::OpenUrl(url); };
        rateUs = &root.Add<::Services::RateUsController>(*options.store, *windows, settings.url, rateHooks);
        windows->services.openReview = [this] { rateUs->PopUpReviewApp(false); };
    }
    driver = &root.Add<Driver>(*stage);
    // The driver is added late because it needs the controller, then moved ahead of the root's
    // other children.
    driver->SetAsFirstSibling();
    RegisterTemplates();
    // Quitting is a save point: window close, the back key, the end of a run.
    quitSubscription = app.onQuit.Add([this] {
        // The game in progress is stored before the progress is saved. The second step is skipped
        // when its hook is empty.
        stage->StoreGame();
        if (options.saveProgress) {
            options.saveProgress();
        }
    });
    quitGame = std::make_unique<QuitGame>(app.GetScene(), [this] { Quit(); });
    backKey = std::make_unique<BackKey>(app.GetScene(), *windows, *hud);
}

// The day is that of the calendar game, not today's date, so a challenge for an earlier day goes
// to that day's board. A game for 1 November 2016 gives "2016-11-01". Until the controller exists
// the suit count is 1.
Server::Board GameScene::ChallengeBoard() const {
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", settings.calendarGameYear, settings.calendarGameMonth,
                  settings.calendarGameDay);
    return {day, stage ? stage->GetSuitCount() : 1};
}

GameScene::~GameScene() {
    // The application can outlive this scene, and the handler captures this, so a later quit must
    // not find it.
    app.onQuit.Remove(quitSubscription);
    // The handler is removed only while this table's tracker is still the registered instance.
    if (SmartOrientation::DeviceOrientationHandler::_instance == &table->Tracker()) {
        table->Tracker().OnVerticalOrientationChanged.Remove(orientationSubscription);
    }
    // Neither object may keep a pointer to the controller while the members are being destroyed.
    flow->stageManager = nullptr;
    endWindows->stageManager = nullptr;
}

// A quit hook in the options replaces the application's own request instead of running in addition
// to it.
void GameScene::Quit() {
    if (options.quit) {
        options.quit();
    } else {
        app.RequestQuit();
    }
}

// The factories capture only this, so each screen gets the settings and hooks as they stand when
// it is built, not as they were at registration.
void GameScene::RegisterTemplates() {
    auto& s = windows->settings;
    s.MenuPref = {"MenuScreen", [this] {
                      MenuServices hooks;
                      hooks.saveSettings = options.saveProgress;
                      hooks.hasGameInProgress = [this] {
                          // A resume that is still pending counts as a game in progress, so
                          // "Continue" is offered for it too.
                          return stage->HasGameInProgress() || stage->IsResumePending();
                      };
                      hooks.quit = [this] { Quit(); };
                      // Without calendar storage the hook stays empty, and the menu then shows its
                      // "2x" badge.
                      if (options.calendar != nullptr) {
                          hooks.todayMedal = [this] {
                              // Made anew on each call, so the date and the medal are those of the
                              // moment the menu asks.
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
    s.WinPref = {"WinWindow", [this] {
                     // The window cannot close itself; it hands itself to this callback and the
                     // window manager takes it down.
                     return std::make_unique<Dance::WinWindowsScreen>(
                         [this](Platform::Node& window) { windows->CloseWindow(window); });
                 }};
    RegisterCalendar();
}

// The figure is set before the win window opens, and the dance is started from the callback given
// to that window. The callback moves onEnd out, so it is good for one call.
void GameScene::Celebrate(int figure, std::function<void()> onEnd) {
    dance->ForceFigure(figure);
    windows->ShowWin([this, end = std::move(onEnd)]() mutable {
        table->View().ShowDance(std::move(end));
    });
}

// Sends the nickname with score 0 and no proof. Only an unreached server leads to another attempt:
// retries of 1 means at most two uploads, while a refusal is final. The callback gets an empty
// text on success and otherwise a message for the player.
void GameScene::SendName(const std::string& name, int retries, std::function<void(const std::string&)> done) {
    scoreClient->Upload(name, 0, [this, name, retries, done = std::move(done)](const Server::SetResult& result) {
        if (!result.reached && retries > 0) {
            Platform::LogInfo("score server: the nickname did not reach it; trying once more");
            SendName(name, retries - 1, done);
            return;
        }
        if (!done) {
            return;
        }
        if (result.stored) {
            done({});
        } else if (result.reached) {
            // A refusal of "too long" ends as "The score server refused the nickname: too long.";
            // without a reason the sentence just closes with a full stop.
            done("The score server refused the nickname" + (result.refusal.empty() ? "." : ": " + result.refusal + "."));
        } else {
            done("The nickname is saved on this device, but the score server could not be reached.");
        }
    });
}

void GameScene::RegisterCalendar() {
    windows->settings.CalendarPref = {"CalendarScreen", [this] {
        Calendar::CalendarScreenServices hooks;
        hooks.context = options.calendar;
        // A source given in the options takes the place of the score server's board.
        hooks.topPlayers = options.topPlayers != nullptr ? options.topPlayers : serverTopPlayers.get();
        // A new nickname goes to every board at once (the client is set up on demand), tried again once
        // when the server could not be reached.
        hooks.sendName = [this](const std::string& name, std::function<void(const std::string&)> done) {
            scoreClient->Init(this->settings.deviceUniqueIdentifier);
            SendName(name, 1, std::move(done));
        };
        hooks.toMenu = [this] { flow->FromCalendarToMenu(); };
        hooks.toGame = [this] { flow->FromCalendarToGame(); };
        hooks.saveCalendar = options.saveCalendar;
        hooks.saveSettings = options.saveProgress;
        hooks.playSound = [this](Calendar::CalendarSound sound) {
            // Any calendar sound other than Creak plays as the error sound.
            sound == Calendar::CalendarSound::Creak ? table->Sounds().Creack() : table->Sounds().Error();
        };
        hooks.medal = [](int medal) { return ImageSettings::Instance().Medal(medal); };
        return std::make_unique<Calendar::CalendarScreen>(*windows, settings, std::move(hooks));
    }};
}

// Called through the controller's services when a challenge is won. A storage failure is logged
// and goes no further, so it does not interrupt the game that was just won.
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
    if (options.savedGame) {
        std::string why;
        // The saved game must be offered before the controller starts. On a refusal the reason
        // goes to the log and to the hook, and the start goes on without the game.
        if (!stage->Resume(*options.savedGame, &why)) {
            Platform::LogWarning("Stored game in progress refused, a new deal will start: " + why);
            if (options.refuseSavedGame) {
                options.refuseSavedGame(why);
            }
        }
        // Accepted or refused, the saved game is offered once and then dropped.
        options.savedGame.reset();
    }
    stage->Start();
    if (rateUs != nullptr) {
        rateUs->Start();
    }
    // A deal number from the options is requested after the start and then takes the same way into
    // the game as the menu's Play button.
    if (options.dealNumber) {
        stage->RequestDealNumber(*options.dealNumber);
        flow->FromMenuToGame();
    }
}
