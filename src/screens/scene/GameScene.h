#pragma once
// The game scene: the table, the game controller, the HUD over the table and the window layer over both,
// with the screen flow between them. The program and the end-to-end tests build it into an App's scene.

#include "challenge/screen/CalendarIOManager.h"
#include "challenge/screen/ITopPlayersSource.h"
#include "control/game/SolverJobService.h"
#include "control/game/StageManager.h"
#include "control/game/WinningDeals.h"
#include "control/interfaces/IServices.h"
#include "engine/utility/Random.h"
#include "platform/Random.h"
#include "screens/flow/BackKey.h"
#include "screens/flow/GameFlowDispatcher.h"
#include "screens/flow/DealNumberPrompt.h"
#include "screens/flow/GameWindows.h"
#include "screens/flow/QuitGame.h"
#include "screens/hud/HUDController.h"
#include "services/AdsServices.h"
#include "services/NativeShare.h"
#include "services/RateUsController.h"
#include "services/SocialLogic.h"
#include "view/TableView.h"
#include "windows/PopUpManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {
class App;
class KeyValueStore;
}
namespace Dance {
class DanceIniter;
}
struct GameSettings;
struct StatsSettings;

struct GameSceneOptions {
    std::uint64_t seed = 1;
    // The solver finds the deal's solution and the automatic completion; off, neither is offered.
    bool useSolver = true;
    // Stands in for the worker-thread solver when set (tests that must hold a solve).
    ISolverService* solver = nullptr;
    WinningDeals winningDeals;
    // Stores the settings and the statistics (the save points); empty: nothing is stored.
    std::function<void()> saveProgress;
    // Stores the daily-challenge flag under "isCalendarGame".
    std::function<void(int)> saveCalendar;
    // The daily challenge's storage; without it the calendar does not open.
    Calendar::CalendarContext* calendar = nullptr;
    // The top-players table; without one the panel shows the network message.
    Calendar::ITopPlayersSource* topPlayers = nullptr;
    // Ctrl+Q and the menu's Quit; empty: the App quits.
    std::function<void()> quit;
    // Keeps the game in progress between runs; absent: nothing is kept.
    IGameStore* gameStore = nullptr;
    // The deal the game starts with, past the menu (--deal N).
    std::optional<std::uint32_t> dealNumber;
    // A game in progress stored by an earlier run, resumed at the start.
    std::optional<SavedGame> savedGame;
    // The stored game could not be played again; the reason for the log.
    std::function<void(const std::string&)> refuseSavedGame;
    // The stored settings that keep the review prompt's counters; none: no automatic prompt.
    Platform::KeyValueStore* store = nullptr;
    // Where a shared screenshot is saved; empty: the current folder.
    std::filesystem::path dataFolder;
    // The local date; empty: the system's.
    std::function<Platform::LocalDate()> today;
    // The score server's base address; empty: the top-players tables show the network message.
    std::string server;
};

namespace Server {
class ServerGameAPI;
struct Board;
}

class GameScene {
public:
    GameScene(Platform::App& app, GameSettings& settings, StatsSettings& stats,
              GameSceneOptions options = {});
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // The controller starts: the main menu opens.
    void Start();

    StageManager& Stage() { return *stage; }
    HUDController& Hud() { return *hud; }
    UserWindow::PopUpManager& Windows() { return *windows; }
    TableView& Table() { return *table; }
    GameFlowDispatcher& Flow() { return *flow; }
    GameWindows& EndWindows() { return *endWindows; }
    Dance::DanceIniter& Celebration() { return *dance; }

    // The developer's look at one figure: the win window, then dance figure `figure`, then `onEnd`; no
    // game is booked and the stored figure counter stays.
    void Celebrate(int figure, std::function<void()> onEnd);

    ::Services::NativeShare& Share() { return *share; }
    ::Services::RateUsController* RateUs() { return rateUs; }
    const ::Services::GoogleMobileAdsScript& MobileAds() const { return mobileAds; }

private:
    // Ends the program through the quit path (window close, Ctrl+Q, the main menu's Quit).
    void Quit();
    class ControllerServices;
    class Driver;
    class ServerTopPlayers;
    void RegisterTemplates();
    // The daily challenge's board: its day and the suit count of the deal.
    Server::Board ChallengeBoard() const;
    void RegisterCalendar();
    // Renames the player on every board; `retries` more tries when the server was not reached.
    void SendName(const std::string& name, int retries, std::function<void(const std::string&)> done);
    void BookChallengeWin();

    Platform::App& app;
    GameSettings& settings;
    StatsSettings& stats;
    GameSceneOptions options;
    Platform::Random viewRandom;
    SolitaireEngine::Utility::Random random;
    SolverJobService solver;
    ::Services::NoVideoAds videoAds;
    ::Services::NoAdsNetwork adsNetwork;
    ::Services::AdsManager ads{videoAds};
    ::Services::GoogleMobileAdsScript mobileAds{adsNetwork, false};
    ::Services::NoGamesService gamesService;
    ::Services::SocialLogic social{gamesService};
    ::Services::NativeShare* share = nullptr;
    ::Services::RateUsController* rateUs = nullptr;
    std::unique_ptr<ControllerServices> services;
    std::unique_ptr<TableView> table;
    HUDController* hud = nullptr;
    Dance::DanceIniter* dance = nullptr;
    UserWindow::PopUpManager* windows = nullptr;
    std::unique_ptr<GameFlowDispatcher> flow;
    std::unique_ptr<GameWindows> endWindows;
    std::unique_ptr<StageManager> stage;
    std::unique_ptr<QuitGame> quitGame;
    std::unique_ptr<DealNumberPrompt> dealPrompt;
    std::unique_ptr<BackKey> backKey;
    Driver* driver = nullptr;
    Server::ServerGameAPI* scoreClient = nullptr;
    std::unique_ptr<ServerTopPlayers> serverTopPlayers;
    int quitSubscription = 0;
    int orientationSubscription = 0;
};
