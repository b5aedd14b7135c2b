// The record of a game played through the pointer, replayed as the score server replays it: it wins the
// deal and gives the very score the game shows.
#include "ProofReplay.h"
#include "ServerProcess.h"
#include "app/GameAssets.h"
#include "challenge/rules/DailyDeal.h"
#include "control/game/WinningDeals.h"
#include "platform/Text.h"
#include "windows/ui/Palette.h"

#include <nlohmann/json.hpp>
#include "app/SoakScene.h"
#include "e2e/ProgramRun.h"
#include "engine/solver/Solver.h"
#include "engine/text/DealText.h"
#include "settings/records/GameSettings.h"

namespace {

// The deal is read as text before any move, the game is won by clicks, and the play record is then
// replayed from that text alone. The score is worked out again from the payments the replay
// counted and the seconds on the game's own timer, so both sides have to count payments alike for
// it to match.
TEST_F(ProgramTest, AGameWonThroughThePointerReplaysToItsOwnScore) {
    ProgramRun run(storage);
    run.StartGame();
    auto& stage = run.Scene().Stage();
    ASSERT_NE(stage.GetSolitaire(), nullptr);
    ASSERT_TRUE(run.program->Settings().isStandardSet);
    const std::string deal = SolitaireEngine::DealText::Write(stage.GetSolitaire()->GetStartingCards());

    // A step taken back and made again belongs to the record too.
    const auto stock = Quillmoor::SoakScene(run.app.App(), run.Scene()).StockPoint();
    ASSERT_TRUE(stock);
    run.app.Click(*stock);
    run.Settle();
    run.app.ClickNode("UndoButton");
    run.Settle();
    run.Win();

    const auto& logic = stage.GetManagerLogic();
    ASSERT_TRUE(logic.isGameWin);
    const std::string proof = stage.GetPlayRecord().DealLine(stage.GetSolitaire()->GetStartingCards(), 1);
    // The click on the stock and the undo must stand in the proof as two neighbouring steps,
    // joined by `*`. A record that dropped the pair would lose this text, while the game could
    // still be won.
    EXPECT_NE(proof.find("3:-1:-1*7:-1:-1"), std::string::npos) << "the row and its undo: " << proof.substr(0, 80);
    const auto replay = ScoreServer::ReplayProof(deal, 1, proof);
    ASSERT_TRUE(replay.outcome) << replay.error;
    // Line() is given no starting cards, unlike DealLine(), so it has nothing to translate the ids
    // with. The replay must then come back without an outcome instead of scoring some other game.
    EXPECT_FALSE(ScoreServer::ReplayProof(deal, 1, stage.GetPlayRecord().Line()).outcome)
        << "the device's own card ids do not fit the fresh deck's deal";
    EXPECT_TRUE(replay.outcome->isWon);
    // The cast cuts the fraction off, so 83.9 on the timer counts as 83 seconds; the score is
    // compared for whole seconds.
    const int seconds = static_cast<int>(logic.timer);
    EXPECT_EQ(logic.score, GameScore::WonScore(replay.outcome->payments, seconds, GameScore::Mode::Standard))
        << "payments " << replay.outcome->payments << ", " << seconds << " s";
}

TEST_F(ProgramTest, AGameWonInVegasScoringReplaysToItsOwnVegasScore) {
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    run.Settle();
    run.program->Settings().isStandardSet = false;
    run.program->Settings().isComulativeVegasSet = false;
    run.app.ClickNode("Play");
    run.Settle();
    auto& stage = run.Scene().Stage();
    ASSERT_NE(stage.GetSolitaire(), nullptr);
    const std::string deal = SolitaireEngine::DealText::Write(stage.GetSolitaire()->GetStartingCards());
    run.Win();
    const auto& logic = stage.GetManagerLogic();
    ASSERT_TRUE(logic.isGameWin);
    const std::string proof = stage.GetPlayRecord().CompactDealLine(stage.GetSolitaire()->GetStartingCards(), 1);
    // The scoring is passed explicitly because the payments are compared in Vegas mode. The replay
    // further down leaves it out and pairs its result with the standard mode.
    const auto vegas = ScoreServer::ReplayProof(deal, 1, proof, ScoreServer::Scoring::Vegas);
    ASSERT_TRUE(vegas.outcome) << vegas.error;
    EXPECT_TRUE(vegas.outcome->isWon);
    const int seconds = static_cast<int>(logic.timer);
    EXPECT_EQ(logic.score, GameScore::WonScore(vegas.outcome->payments, seconds, GameScore::Mode::Vegas))
        << "payments " << vegas.outcome->payments << ", " << seconds << " s";
    const auto standard = ScoreServer::ReplayProof(deal, 1, proof);
    ASSERT_TRUE(standard.outcome);
    EXPECT_NE(logic.score, GameScore::WonScore(standard.outcome->payments, seconds, GameScore::Mode::Standard))
        << "a Vegas score does not pass for a standard one";
}

// The first run lives in its own block, so it is destroyed before the second opens the same
// storage. What the second run knows of the game comes from there; the test itself carries over
// only the deal text, to replay against.
TEST_F(ProgramTest, AGameResumedInTheNextRunStillReplaysFromItsDeal) {
    std::string deal;
    {
        ProgramRun first(storage);
        first.StartGame();
        deal = SolitaireEngine::DealText::Write(first.Engine().GetStartingCards());
        // The counter goes up inside the body. Hints are asked for again on each pass because the
        // last move changed the table, and the first one that moves a card is taken, never one
        // that deals a row.
        for (int moves = 0; moves < 2;) {
            const auto hints = first.Engine().GetHints();
            const auto move = std::find_if(hints.begin(), hints.end(), [](const auto& hint) {
                return hint.action == SolitaireEngine::Model::State::Move;
            });
            ASSERT_NE(move, hints.end());
            first.app.ClickNode("Card id: " + std::to_string(move->idFrom));
            first.Settle();
            ++moves;
        }
        ASSERT_EQ(first.Scene().Stage().GetPlayRecord().Steps().size(), 2u);
        // The test raises onQuit itself after the request, so the quit handlers run while the
        // program still exists; the end of the block then destroys it.
        first.app.App().RequestQuit();
        first.app.App().onQuit.Raise();
    }
    ProgramRun second(storage);
    ASSERT_TRUE(second.program->RunUntilLaunched());
    second.Settle();
    second.Tap("Continue");
    second.Settle();
    auto& stage = second.Scene().Stage();
    EXPECT_EQ(stage.GetPlayRecord().Steps().size(), 2u) << "the steps of the first run are in the record";
    second.Win();
    ASSERT_TRUE(stage.GetManagerLogic().isGameWin);
    // The deal text is from the first run and the starting cards are from the second, so the proof
    // fits only if the resumed game kept its original deal, not the table as it stood at the quit.
    const auto replay =
        ScoreServer::ReplayProof(deal, 1, stage.GetPlayRecord().CompactDealLine(second.Engine().GetStartingCards(), 1));
    ASSERT_TRUE(replay.outcome) << replay.error;
    EXPECT_TRUE(replay.outcome->isWon);
}

TEST_F(ProgramTest, AnUndoBeforeTheCompletedRunLeftReplaysToTheSameGame) {
    ProgramRun run(storage);
    run.StartGame();
    auto& stage = run.Scene().Stage();
    const auto* engine = stage.GetSolitaire();
    ASSERT_NE(engine, nullptr);
    const std::string deal = SolitaireEngine::DealText::Write(engine->GetStartingCards());
    SolitaireEngine::Solver solver(engine->GetData(), true, false);
    ASSERT_TRUE(solver.SolveAndBuild());

    // The line is played up to the move that completes the first run; that move is dropped and taken
    // back at once, while its run still lies on the table.
    bool undone = false;
    for (const auto& step : solver.GetSolution()) {
        if (step.action == SolitaireEngine::Model::State::ShiftDeckOnece) {
            stage.OnClickDeck();
            run.Settle();
            continue;
        }
        // The move is tried on a copy first. The copy tells whether it completes a run without
        // disturbing the live engine, which takes the step only through OnDropCard().
        SolitaireEngine::Solitaire after(*engine);
        after.Move(step.idFrom, step.idTo);
        stage.OnDropCard(step.idFrom, engine->GetParentID(step.idFrom), {step.idTo});
        if (after.FindCompletedRun() >= 0) {
            // No Settle() comes between the drop and this check: the frames would let the run
            // leave the table, and the undo would then meet a different state.
            ASSERT_GE(engine->FindCompletedRun(), 0) << "the run has not left yet";
            run.app.ClickNode("UndoButton");
            undone = true;
            break;
        }
        run.Settle();
    }
    // Fails if the line never reached a completed run, since the rest could then pass without the
    // undo having been made.
    ASSERT_TRUE(undone);
    run.Settle();
    run.Win();
    ASSERT_TRUE(stage.GetManagerLogic().isGameWin);
    const auto replay = ScoreServer::ReplayProof(
        deal, 1, stage.GetPlayRecord().CompactDealLine(engine->GetStartingCards(), 1));
    ASSERT_TRUE(replay.outcome) << replay.error;
    EXPECT_TRUE(replay.outcome->isWon);
    const auto& logic = stage.GetManagerLogic();
    EXPECT_EQ(logic.score, GameScore::WonScore(replay.outcome->payments, static_cast<int>(logic.timer),
                                               GameScore::Mode::Standard))
        << "payments " << replay.outcome->payments;
}

} // namespace

namespace {

// Wins 2026-12-23's one-suit challenge under `name`, handed to the game as the calendar hands a tapped
// day, and waits through the upload and the board download for the result window.
void WinDecember23(ProgramRun& run, const std::string& name) {
    auto& settings = run.program->Settings();
    const auto one = WinningDeals::LoadList(Quillmoor::GameAssets::DefaultFolder() / WinningDeals::FileName(1), 1);
    settings.cardPlayInGame = CardPlayInGameType::One;
    settings.calendarData = Calendar::DailyDealText(one, {}, {}, 1, 2026, 12, 23);
    // The date repeats the one the deal text was made for. The tests that call this also start the
    // server and the program on this day, so the win counts as today's challenge.
    settings.calendarGameYear = 2026;
    settings.calendarGameMonth = 12;
    settings.calendarGameDay = 23;
    settings.playerName = name;
    run.Scene().Flow().FromCalendarToGame();
    run.Settle();
    run.Win();
    // The server is a separate process, so its answers take real time and stepped frames alone do
    // not bring them. The outcome of the wait is not checked here; the callers assert which window
    // is on top.
    run.StepInRealTime([&run] {
        const auto* top = run.Scene().Windows().TopWindow();
        return top != nullptr && top->Name() == run.Scene().Windows().settings.ScrollPref.name;
    });
    run.Settle();
}

// The server's database beside the game's folder, gone with the test (its journal files too). Made
// before the server, so it outlives it.
struct ServerDatabase {
    explicit ServerDatabase(const std::filesystem::path& storage) : path(storage.string() + "-scores.db") {}
    // The empty ending removes the database itself. std::filesystem::remove returns false for a
    // file that is not there, so a database without journal files is fine.
    ~ServerDatabase() {
        for (const char* end : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path.string() + end);
        }
    }
    const std::filesystem::path path;
};

// Every text under a node, depth first.
void CollectTexts(const Platform::Node& node, std::vector<const Platform::Text*>& out) {
    // The node itself is tested first, then its children, and hidden nodes are collected too. The
    // pointers are borrowed from the tree and hold only while its nodes stand.
    if (const auto* text = dynamic_cast<const Platform::Text*>(&node)) {
        out.push_back(text);
    }
    for (const auto& child : node.Children()) {
        CollectTexts(*child, out);
    }
}

TEST_F(ProgramTest, TodaysChallengeWonAgainstARealServerIsOnItsBoardAndHighlightedInTheWindow) {
    const ServerDatabase db(storage);
    ServerProcess server({"--db", db.path.string(), "--today", "2026-12-23"});
    ProgramRun run(storage, {}, {2026, 12, 23}, "http://127.0.0.1:" + std::to_string(server.Port()));
    ASSERT_TRUE(run.program->RunUntilLaunched());
    run.Settle();

    WinDecember23(run, "Quill");
    auto& settings = run.program->Settings();

    // The board is asked for under another app_id, so the answer shows what another player would
    // get: one row with the name and the score, and no trace of the device's identifier.
    const auto board = HttpGet(server.Port(), "/score/score.php?action=get&app_id=someone-else&day=2026-12-23&suits=1");
    ASSERT_EQ(board.status, 200) << board.body;
    const auto rows = nlohmann::json::parse(board.body);
    ASSERT_EQ(rows.size(), 1u) << server.Log();
    EXPECT_EQ(rows[0]["name"], "Quill");
    EXPECT_EQ(rows[0]["score"], run.Scene().Stage().GetManagerLogic().score);
    EXPECT_EQ(board.body.find(settings.deviceUniqueIdentifier), std::string::npos);

    const auto* window = run.Scene().Windows().TopWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Name(), run.Scene().Windows().settings.ScrollPref.name);
    std::vector<const Platform::Text*> texts;
    CollectTexts(*window, texts);
    const auto own = std::find_if(texts.begin(), texts.end(), [](const auto* text) {
        return text->GetText() == "1.  Quill";
    });
    ASSERT_NE(own, texts.end()) << "the player's row is in the window";
    EXPECT_EQ((*own)->GetColor(), UserWindow::Palette::Yellow) << "and highlighted";
}

} // namespace

namespace {

// From the menu to the calendar's nickname editor, where the player types a new name and saves it.
void RenameFromTheCalendar(ProgramRun& run, const std::string& name) {
    // Both callers come here right after the launch. Delete is tapped before typing, and they
    // expect the stored name to be exactly the typed one. Nothing settles after Save, so each
    // caller waits for the answer in its own way.
    run.Settle();
    run.Tap("DailyChallenge");
    run.Settle();
    run.Tap("EditName");
    run.Settle();
    run.Tap("Delete");
    run.app.ClickNode("InputField");
    run.app.Type(name);
    run.Tap("Save");
}

TEST_F(ProgramTest, TheFirstRenameAfterAStartReachesARealServer) {
    const ServerDatabase db(storage);
    ServerProcess server({"--db", db.path.string(), "--today", "2026-12-23"});
    ProgramRun run(storage, {}, {2026, 12, 23}, "http://127.0.0.1:" + std::to_string(server.Port()));
    ASSERT_TRUE(run.program->RunUntilLaunched());
    RenameFromTheCalendar(run, "Ada Lovelace");
    // The request goes out at once and is answered over the next frames.
    run.StepInRealTime([&server] { return server.Log().find("rename") != std::string::npos; });
    EXPECT_NE(server.Log().find("rename"), std::string::npos) << server.Log();
    EXPECT_EQ(run.program->Store().GetString("Name"), "Ada Lovelace");
    run.Settle();
    EXPECT_FALSE(run.Scene().Windows().IsOpen("DialogWindow")) << "no problem to tell";
}

TEST_F(ProgramTest, ARenameThatCannotReachTheServerIsToldInTheEditor) {
    ProgramRun run(storage, {}, {2026, 12, 23}, "http://127.0.0.1:" + std::to_string(FreePort()));
    ASSERT_TRUE(run.program->RunUntilLaunched());
    RenameFromTheCalendar(run, "Quill");
    // The dialog may need some time to come, so frames are stepped until it opens, with 1200 as
    // the limit that keeps a missing dialog from hanging the test.
    for (int i = 0; i < 1200 && !run.Scene().Windows().IsOpen("DialogWindow"); ++i) {
        run.app.Step();
    }
    ASSERT_TRUE(run.Scene().Windows().IsOpen("DialogWindow"));
    std::vector<const Platform::Text*> texts;
    CollectTexts(*run.Scene().Windows().TopWindow(), texts);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto* text) {
        return text->GetText().find("could not be reached") != std::string::npos;
    }));
    EXPECT_EQ(run.program->Store().GetString("Name"), "Quill") << "kept on the device";
}

} // namespace

namespace {

TEST_F(ProgramTest, AnUploadRefusedAgainstARealServerShowsItsReasonAboveTheBoard) {
    const ServerDatabase db(storage);
    ServerProcess server({"--db", db.path.string(), "--today", "2026-12-23"});
    ProgramRun run(storage, {}, {2026, 12, 23}, "http://127.0.0.1:" + std::to_string(server.Port()));
    ASSERT_TRUE(run.program->RunUntilLaunched());
    run.Settle();
    // A name the server's rule refuses (the stored one is checked at start; this one comes later).
    WinDecember23(run, "\xF0\x9F\x98\x80");
    // A refused upload still ends in the same result window as an accepted one, so the reason is
    // looked for among that window's texts.
    const auto* window = run.Scene().Windows().TopWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Name(), run.Scene().Windows().settings.ScrollPref.name);
    std::vector<const Platform::Text*> texts;
    CollectTexts(*window, texts);
    const auto said = [&texts](const std::string& part) {
        return std::any_of(texts.begin(), texts.end(),
                           [&part](const auto* text) { return text->GetText().find(part) != std::string::npos; });
    };
    EXPECT_TRUE(said("Your score was not accepted:"));
    EXPECT_TRUE(said("name must be")) << "the server's own reason";
}

} // namespace
