// Whole games played through the pointer by the soak's player (drags, stock taps, undos, the automatic
// completion taken or declined, in standard and Vegas, of one, two and four suits, random and daily
// deals), each checked against the score server: the server's replay of the game's record gives exactly
// the score the game showed, and the server's whole request path accepts the upload.
#include "DayDeal.h"
#include "ProofReplay.h"
#include "ScoreService.h"
#include "SqliteStore.h"
#include "app/GameProgram.h"
#include "app/GameScriptHost.h"
#include "app/HandPlayer.h"
#include "app/PointerHand.h"
#include "app/SoakScene.h"
#include "challenge/screen/CalendarIOManager.h"
#include "engine/Solitaire.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/DealText.h"
#include "platform/Random.h"
#include "scoring/ProofReplay.h"
#include "platform/App.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// 360 games, of which about 320 are won and checked (each shard prints its figures).
constexpr int SHARDS = 12;
constexpr int GAMES_PER_SHARD = 30;
// Small, so the software renderer costs little; the pointer path is the same at any size. Frames of
// 1/30 s: card flights settle in half the frames, and the game's clock still runs as the player's would.
constexpr int WIDTH = 480;
constexpr int HEIGHT = 270;
constexpr double FRAME_SECONDS = 1.0 / 30.0;

struct GameChoice {
    CardPlayInGameType suits;
    bool vegas;
};

class ScoreDifferential : public ::testing::TestWithParam<int> {
protected:
    ScoreDifferential()
        : storage(std::filesystem::temp_directory_path() /
                  ("quillmoor-differential-" + std::to_string(GetParam()) + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(storage);
    }
    ~ScoreDifferential() override { std::filesystem::remove_all(storage); }

    std::filesystem::path storage;
};

// The upload the game makes for a won daily challenge, through the service's whole request path (parse,
// check, replay, store, reply). A daily game is checked against the committed lists and its real day; any
// other deal against lists that hold only that deal, so it is the day's deal.
ScoreServer::Reply Upload(const WinningDeals& lists, int day, int suits, const GameSettings& settings, int score,
                          int seconds, const std::string& proof, const std::filesystem::path& db) {
    ScoreServer::SqliteStore store(db.string());
    const ScoreServer::Day today{2026, 12, 23};
    ScoreServer::ScoreService service(store, ScoreServer::DayDeal(lists), [today] { return today; },
                                      {1000, 1000, 1000});
    const std::string query = "action=set&app_id=" + settings.deviceUniqueIdentifier + "&name=" + settings.playerName +
                              "&score=" + std::to_string(score) + "&day=2026-12-" + (day < 10 ? "0" : "") +
                              std::to_string(day) + "&suits=" + std::to_string(suits) + "&time=" +
                              std::to_string(seconds) + "&scoring=" + (settings.isStandardSet ? "standard" : "vegas") +
                              "&proof=" + proof;
    return service.Handle("/score/score.php?" + query, "127.0.0.1", {});
}

WinningDeals OnlyThisDeal(const std::string& deal) {
    // The day's entry is found by the one-suit list's length: every list holds this deal alone.
    WinningDeals lists;
    for (int count : {1, 2, 4}) {
        lists.Set(count, {deal});
    }
    return lists;
}

std::string Dump(const SolitaireEngine::Data& data) {
    std::string text;
    for (const auto& column : data.Holder()) {
        text += "\n |";
        for (const auto& card : column.element) {
            text += " " + std::to_string(card.id) + (card.isOpened ? "" : "d") + (card.isMovedToCommunity ? "c" : "") +
                    (card.isMovedToThron ? "t" : "");
        }
    }
    text += "\n stock";
    for (const auto& row : data.Stock()) {
        text += " " + std::to_string(row.element.size());
    }
    return text;
}

// The table the record so far replays to is the one the game shows, card for card and mark for mark.
std::string lastDump;
void ExpectSameTable(const SolitaireEngine::Solitaire& engine,
                     const std::vector<SolitaireEngine::Model::ContractCommand>& steps, GameScore::Mode mode) {
    SolitaireEngine::Data replayed = engine.GetData().Copy();
    const auto result = GameScore::Replay(engine.GetStartingCards(), steps, mode, &replayed);
    ASSERT_TRUE(result.outcome) << result.error << "\n" << SolitaireEngine::ConvertSolutionToString(steps);
    if (!(replayed == engine.GetData())) {
        const std::size_t from = steps.size() > 8 ? steps.size() - 8 : 0;
        FAIL() << "the replay left the game's table after " << steps.size() << " steps; the last: "
               << SolitaireEngine::ConvertSolutionToString({steps.begin() + static_cast<long>(from), steps.end()})
               << "\nreplayed:" << Dump(replayed) << "\ngame:" << Dump(engine.GetData()) << "\nbefore:" << lastDump;
    }
    lastDump = Dump(engine.GetData());
}

TEST_P(ScoreDifferential, EveryGameWonThroughThePointerReplaysOnTheServerToTheScoreItShowed) {
    Platform::AppConfig config;
    config.width = WIDTH;
    config.height = HEIGHT;
    config.headless = true;
    config.fixedFrameSeconds = FRAME_SECONDS;
    Platform::App app(config);
    Quillmoor::ProgramOptions options;
    options.storage = storage;
    options.seed = 7000 + static_cast<std::uint64_t>(GetParam());
    options.today = {2026, 12, 23};
    Quillmoor::GameProgram program(app, options);
    program.Launch();
    ASSERT_TRUE(program.RunUntilLaunched());
    Platform::Random random(static_cast<std::uint64_t>(GetParam()) * 7919 + 1);
    Quillmoor::PointerHand hand(app);
    Quillmoor::SoakScene view(app, program.Scene());
    Quillmoor::HandPlayer player(app, program, hand, view, random);
    player.WaitSettled(10);
    program.Settings().isCongratsScreenSet = false;
    // The first game from the main menu's Play, as a player starts one.
    auto play = Quillmoor::GameScriptHost::FindTapPoint(app, "Play");
    for (int frame = 0; frame < 600 && !play; ++frame) {
        hand.Frames(1);
        play = Quillmoor::GameScriptHost::FindTapPoint(app, "Play");
    }
    ASSERT_TRUE(play);
    hand.Click(*play);
    player.WaitSettled(10);
    bool givenUp = false;

    int won = 0, completions = 0, undos = 0, vegas = 0, daily = 0;
    for (int game = 0; game < GAMES_PER_SHARD; ++game) {
        static const CardPlayInGameType SUITS[] = {CardPlayInGameType::One, CardPlayInGameType::Two,
                                                   CardPlayInGameType::Four};
        GameSettings& settings = program.Settings();
        settings.cardPlayInGame = SUITS[random.Range(0, 3)];
        // A daily challenge is played in standard scoring, as the menu makes it.
        const int day = random.Value() < 0.25 ? random.UniformInt(1, 23) : 0;
        settings.isStandardSet = day > 0 || random.Value() < 0.6;
        settings.isComulativeVegasSet = false;
        while (view.OpenWindow() != nullptr) {
            program.Scene().Windows().Close();
            hand.Frames(1);
        }
        if (day > 0) {
            // As the calendar does when the player picks the day and presses Play.
            Calendar::CalendarIOManager calendar(program.CalendarStorage(), settings);
            settings.calendarData = calendar.GetDayChallenge(day, 12, 2026);
            settings.calendarGameDay = day;
            settings.calendarGameMonth = 12;
            settings.calendarGameYear = 2026;
            settings.calendarTryEarnPoints = 1;
            settings.calendarIsOneCardSet = settings.isOneCardSet;
            program.Scene().Flow().FromCalendarToGame();
            ++daily;
        } else {
            settings.isCalendarGame = false;
            program.Scene().Stage().OnNewGamePressed();
        }
        player.WaitSettled(10);
        // A game given up asks first.
        if (givenUp) {
            if (const auto ok = Quillmoor::GameScriptHost::FindTapPoint(app, "OK")) {
                hand.Click(*ok);
                player.WaitSettled(10);
            }
        }
        player.Reset();
        const bool standard = settings.isStandardSet;
        auto& stage = program.Scene().Stage();
        const auto* engine = stage.GetSolitaire();
        ASSERT_NE(engine, nullptr);
        const int suits = SuitCountOf(settings.cardPlayInGame);
        const std::string deal = SolitaireEngine::DealText::Write(engine->GetStartingCards());
        const bool takeCompletion = random.Value() < 0.7;
        bool stuck = false;
        for (int action = 0; !stuck && stage.GetSolitaire() == engine && !engine->IsComplete(); ++action) {
            if (Platform::Node* window = view.OpenWindow()) {
                const auto clickables = view.Clickables(*window);
                // The completion's offer, or the question whether to give up the last game ("OK").
                const char* wanted = takeCompletion ? "Auto" : "Close";
                auto button = std::find_if(clickables.begin(), clickables.end(), [wanted](const auto& c) {
                    return c.title == wanted || c.name.find(wanted) != std::string::npos;
                });
                if (button == clickables.end()) {
                    // Anything else (a button of the HUD's hit by a drop): the player says no.
                    button = std::find_if(clickables.begin(), clickables.end(),
                                          [](const auto& c) { return c.name == "Cancel"; });
                }
                std::string seen;
                for (const auto& c : clickables) {
                    seen += " [" + c.name + "|" + c.title + "]";
                }
                ASSERT_NE(button, clickables.end()) << "game " << game << ", window " << window->Name() << seen;
                hand.Click(button->point);
                player.WaitSettled(30);
                continue;
            }
            // Now and then a step or a few are taken back.
            if (action > 3 && random.Value() < 0.025) {
                const int count = random.UniformInt(1, 3);
                for (int i = 0; i < count; ++i) {
                    if (const auto undo = Quillmoor::GameScriptHost::FindTapPoint(app, "UndoButton")) {
                        hand.Click(*undo);
                        player.WaitSettled(3);
                        ++undos;
                    }
                }
                player.Reset();
                continue;
            }
            stuck = action > 3000 || !player.PlayStep();
            if (!stuck && !stage.IsPlayingBack()) {
                ExpectSameTable(*engine, stage.GetPlayRecord().Steps(), stage.GetManagerLogic().ScoringMode());
                if (HasFailure()) {
                    return;
                }
            }
        }
        ASSERT_EQ(stage.GetSolitaire(), engine) << "game " << game << ": the deal changed under the player";
        ASSERT_EQ(settings.isStandardSet, standard) << "game " << game << ": the scoring changed under the player";
        givenUp = stuck;
        if (stuck) {
            continue; // no line from this table: no win to check
        }
        // The win sequence runs to its result window.
        for (int frame = 0; frame < 900 && (!stage.GetManagerLogic().isGameWin || view.OpenWindow() == nullptr ||
                                            view.OpenWindow()->Name() != "ResultWindow");
             ++frame) {
            hand.Frames(1);
        }
        const auto& logic = stage.GetManagerLogic();
        ASSERT_TRUE(logic.isGameWin);
        ++won;
        vegas += settings.isStandardSet ? 0 : 1;
        completions += stage.GetPlayRecord().Steps().back().action == SolitaireEngine::Model::State::AutoMove;
        const int seconds = static_cast<int>(logic.timer);
        const std::string proof = stage.GetPlayRecord().CompactDealLine(engine->GetStartingCards(), suits);
        const auto replay = ScoreServer::ReplayProof(deal, suits, proof, logic.ScoringMode());
        ASSERT_TRUE(replay.outcome) << "game " << game << ": " << replay.error << "\n"
                                    << stage.GetPlayRecord().DealLine(engine->GetStartingCards(), suits) << "\n"
                                    << deal;
        EXPECT_TRUE(replay.outcome->isWon);
        EXPECT_EQ(GameScore::WonScore(replay.outcome->payments, seconds, logic.ScoringMode()), logic.score)
            << "game " << game << " in " << seconds << " s";
        const auto reply = Upload(day > 0 ? *program.CalendarStorage().deals : OnlyThisDeal(deal), day > 0 ? day : 23,
                                  suits, settings, logic.score, seconds, proof, storage / "scores.db");
        EXPECT_EQ(reply.status, 200) << "game " << game << ": " << reply.body;
    }
    std::cout << "shard " << GetParam() << ": won " << won << " of " << GAMES_PER_SHARD << " (Vegas " << vegas
              << ", daily " << daily << ", ended by the automatic completion " << completions << "), undos " << undos
              << "\n";
    // A game whose table no line is found from is given up; most are won.
    EXPECT_GE(won, GAMES_PER_SHARD * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Shards, ScoreDifferential, ::testing::Range(0, SHARDS));

} // namespace
