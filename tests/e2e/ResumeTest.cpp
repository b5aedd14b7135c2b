// The game in progress across runs of the whole program, and numbered deals from the command line and
// the new-game menu.
#include "ProofReplay.h"
#include "app/HandPlayer.h"
#include "app/PointerHand.h"
#include "app/SoakScene.h"
#include "control/game/SavedGame.h"
#include "e2e/ProgramRun.h"
#include "engine/text/DealText.h"
#include "platform/Random.h"
#include "platform/AtomicFile.h"

#include <gmock/gmock.h>
#include "engine/DealNumber.h"
#include "engine/text/CalendarParser.h"
#include "windows/content/InputWindowScreen.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace {

using SolitaireEngine::Model::State;

std::filesystem::path StoredGameFile(const std::filesystem::path& storage) {
    return storage / "data" / SavedGameDocument::FILE_NAME;
}

// Empty when the file cannot be opened, so a test may poll for a game that has not been stored
// yet.
std::optional<SavedGame> ReadStoredGame(const std::filesystem::path& storage) {
    std::ifstream in(StoredGameFile(storage), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return SavedGameDocument::Parse(text.str());
}

// The frame below the status band, where the table lies: the clock above it goes on.
std::vector<std::uint32_t> TableArea(ProgramRun& run) {
    // One more frame is stepped first, so the pixels show the table as it stands now. Pixels fills
    // in the width and height.
    int width = 0, height = 0;
    run.app.Step();
    std::vector<std::uint32_t> pixels = run.app.Pixels(width, height);
    // The band is 72 of the 1080 canvas units at the top.
    const int top = height * 80 / 1080;
    // The cut lies a little below the band: at 720 rows it drops 720 * 80 / 1080 = 53, where the
    // band itself takes 48. Both runs compared must have the same size.
    return {pixels.begin() + static_cast<std::ptrdiff_t>(top) * width, pixels.end()};
}

// Taps a card the rules let go somewhere, as a player does; false when there is none.
bool TapAMove(ProgramRun& run) {
    // Only the card to move is taken from the hint; where it goes is left to the game. The loop
    // ends with the first tap, since the hints describe the table before it.
    for (const auto& hint : run.Engine().GetHints()) {
        if (hint.action == State::Move) {
            run.app.ClickNode("Card id: " + std::to_string(hint.idFrom));
            run.Settle();
            return true;
        }
    }
    return false;
}

// The tests step frames themselves and do not enter the app's Run, so onQuit is raised by hand.
// Call it while the run still lives, as its listeners work on the program.
void Quit(ProgramRun& run) {
    run.app.App().RequestQuit();
    run.app.App().onQuit.Raise();
}

TEST_F(ProgramTest, AGameLeftByQuittingComesBackOnTheSameTableAndUndoesToTheDeal) {
    std::vector<std::uint32_t> table;
    std::string dealt;
    std::size_t steps = 0;
    {
        ProgramRun first(storage);
        first.StartGame();
        // Taken before the first move, as the measure for both the resumed deal and the table
        // undone to its start.
        dealt = SolitaireEngine::ConvertDeckToString(first.Scene().Stage().GetCardContainer());
        ASSERT_TRUE(TapAMove(first));
        first.app.Key("d");
        first.Settle();
        ASSERT_TRUE(TapAMove(first));
        ASSERT_TRUE(TapAMove(first));
        first.Tap("UndoButton");
        first.Settle();
        steps = first.Scene().Stage().SaveGame().steps.size();
        // A tap, a row and two taps make four steps, and the undo takes the last one back instead
        // of adding a fifth.
        EXPECT_EQ(steps, 3u);
        // Taken after the undo has settled and before the quit, since the first program is gone at
        // the end of this block.
        table = TableArea(first);
        Quit(first);
    }
    ASSERT_TRUE(ReadStoredGame(storage));

    ProgramRun second(storage);
    ASSERT_TRUE(second.program->RunUntilLaunched());
    second.Settle();
    second.Tap("Continue");
    second.Settle();
    // The card container still reads as the deal although three steps have been played, so this
    // checks the deal and the pixels below check the position.
    EXPECT_EQ(SolitaireEngine::ConvertDeckToString(second.Scene().Stage().GetCardContainer()), dealt);
    const std::vector<std::uint32_t> resumed = TableArea(second);
    // The loop below indexes both pictures by the size of the first, so unequal sizes must stop
    // the test here.
    ASSERT_EQ(resumed.size(), table.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        differing += table[i] != resumed[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "the table area differs in " << differing << " pixels";

    // As many undos as there were steps before the quit, three. After them no command may be left,
    // which shows that the history came back whole and with nothing extra.
    for (std::size_t i = 0; i < steps; ++i) {
        second.Tap("UndoButton");
        second.Settle();
    }
    EXPECT_FALSE(second.Scene().Stage().GetExecutor().HasCommands());
    // Compared with a fresh engine built from the deal's text, so the whole engine state must
    // match and not only the cards in sight.
    EXPECT_TRUE(second.Engine().GetData() ==
                SolitaireEngine::Solitaire(SolitaireEngine::CalendarParser::DeckParse(dealt)).GetData())
        << "undone back to the deal";
    EXPECT_THAT(second.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
}

// Plays the solver's line through the pointer until the automatic completion is offered, and takes it.
bool TakeTheCompletion(ProgramRun& run) {
    // The player asks for a solver's line, so the run must have been made with useSolver on. The
    // fixed seed makes the random choices repeat from run to run.
    Quillmoor::PointerHand hand(run.app.App());
    Quillmoor::SoakScene view(run.app.App(), run.Scene());
    Platform::Random random(5);
    Quillmoor::HandPlayer player(run.app.App(), *run.program, hand, view, random);
    // Gives up after 600 steps, and also when the game is complete before any offer was made.
    for (int steps = 0; steps < 600 && !run.Engine().IsComplete(); ++steps) {
        // Looked at before each step, because the offer comes as a window. A window without an
        // "Auto" button is not the offer and ends the attempt with false.
        if (Platform::Node* window = view.OpenWindow()) {
            for (const auto& clickable : view.Clickables(*window)) {
                if (clickable.name == "Auto") {
                    // Returns without settling, so that the caller can watch the completion from
                    // its first steps.
                    hand.Click(clickable.point);
                    return true;
                }
            }
            return false;
        }
        if (!player.PlayStep()) {
            return false;
        }
    }
    return false;
}

// Counts the recorded steps marked AutoMove. Given a live record, it grows from frame to frame
// while the completion runs.
std::size_t CompletionSteps(const PlayRecord& record) {
    const auto& steps = record.Steps();
    return static_cast<std::size_t>(std::count_if(steps.begin(), steps.end(), [](const auto& step) {
        return step.action == State::AutoMove;
    }));
}

// A game left in the middle of its automatic completion, straight through the quit or first for the menu
// (Escape) and then through the quit, comes back as it was left; the completion goes on from there to
// the win, and the server's replay of the record gives the very score the game shows.
TEST_F(ProgramTest, AGameQuitInTheMiddleOfItsCompletionGoesOnWithItAndReplaysToTheScoreItShows) {
    for (const bool viaMenu : {false, true}) {
        SCOPED_TRACE(viaMenu ? "left for the menu, then quit" : "quit");
        // The fixture gives one folder to the whole test, so the second round would otherwise find
        // the first round's files.
        std::filesystem::remove_all(storage);
        std::string deal;
        std::vector<SolitaireEngine::Model::ContractCommand> recorded;
        {
            ProgramRun first(storage, {}, {2026, 12, 23}, {}, true);
            first.StartGame();
            deal = SolitaireEngine::DealText::Write(first.Engine().GetStartingCards());
            ASSERT_TRUE(TakeTheCompletion(first));
            // A reference to the stage's own record, so the loop sees new steps as they are made.
            // Stepping single frames lets it stop soon after the sixth, where settling could run
            // on to the end.
            const auto& record = first.Scene().Stage().GetPlayRecord();
            for (int frame = 0; frame < 2000 && CompletionSteps(record) < 6; ++frame) {
                first.app.Step();
            }
            ASSERT_GE(CompletionSteps(record), 6u);
            ASSERT_FALSE(first.Engine().IsComplete()) << "left in the middle";
            if (viaMenu) {
                first.app.Key("Escape");
                first.Settle();
                ASSERT_TRUE(first.app.Has("Continue")) << "the main menu is up";
            }
            // A copy, since the record goes with the first program. It is taken after the detour
            // to the menu, so steps made while that settled are in it.
            recorded = record.Steps();
            Quit(first);
        }

        ProgramRun second(storage, {}, {2026, 12, 23}, {}, true);
        ASSERT_TRUE(second.program->RunUntilLaunched());
        second.Settle();
        auto& stage = second.Scene().Stage();
        // Checked before Continue is tapped: the game is already restored behind the menu and the
        // completion has not moved on yet.
        EXPECT_EQ(stage.GetPlayRecord().Steps(), recorded) << "the table as it was left, completion steps and all";
        second.Tap("Continue");
        Quillmoor::PointerHand hand(second.app.App());
        Quillmoor::SoakScene view(second.app.App(), second.Scene());
        Platform::Random random(9);
        Quillmoor::HandPlayer player(second.app.App(), *second.program, hand, view, random);
        int byHand = 0;
        for (int frame = 0; frame < 3000 && !second.Engine().IsComplete(); ++frame) {
            // While the game plays by itself or shows a window, only frames pass. Otherwise the
            // player takes a step and byHand rises, so a completion that failed to go on is
            // reported as such and not as a timeout.
            if (stage.IsPlayingBack() || view.OpenWindow() != nullptr) {
                second.app.Step();
                continue;
            }
            // Had the game given the table back, the player would finish by hand.
            ASSERT_TRUE(player.PlayStep());
            ++byHand;
        }
        EXPECT_EQ(byHand, 0) << "the completion goes on by itself";
        // The engine is complete before the game logic declares the win, so more frames are given
        // for that to follow.
        for (int frame = 0; frame < 900 && !stage.GetManagerLogic().isGameWin; ++frame) {
            second.app.Step();
        }
        const auto& logic = stage.GetManagerLogic();
        ASSERT_TRUE(logic.isGameWin);
        const auto& steps = stage.GetPlayRecord().Steps();
        // From the first AutoMove to the end, every step must be one: Move, AutoMove, AutoMove
        // passes, and AutoMove, Move fails. With no AutoMove the range is empty and would pass,
        // which the count below rules out.
        const auto completionBegins = std::find_if(steps.begin(), steps.end(), [](const auto& step) {
            return step.action == State::AutoMove;
        });
        EXPECT_TRUE(std::all_of(completionBegins, steps.end(), [](const auto& step) {
            return step.action == State::AutoMove;
        })) << "one block at the end";
        EXPECT_GT(CompletionSteps(stage.GetPlayRecord()), 6u);
        // The replay gets only the deal's text and the compact line of steps, nothing from the
        // running game, so its score is an independent check.
        const auto replay =
            ScoreServer::ReplayProof(deal, 1, stage.GetPlayRecord().CompactDealLine(second.Engine().GetStartingCards(), 1));
        ASSERT_TRUE(replay.outcome) << replay.error << "\n" << SolitaireEngine::ConvertSolutionToString(steps);
        EXPECT_TRUE(replay.outcome->isWon);
        // The replay supplies the payments and the game its clock, cut to whole seconds by the
        // cast. Both sides must use the same timer or the scores drift apart.
        EXPECT_EQ(GameScore::WonScore(replay.outcome->payments, static_cast<int>(logic.timer), GameScore::Mode::Standard),
                  logic.score);
        second.Settle();
        Quit(second);
    }
}

TEST_F(ProgramTest, PlayOverAStoredGameDealsANewOneAndADamagedStoreIsKeptAside) {
    {
        ProgramRun first(storage);
        first.StartGame();
        ASSERT_TRUE(TapAMove(first));
        Quit(first);
    }
    {
        ProgramRun second(storage);
        ASSERT_TRUE(second.program->RunUntilLaunched());
        second.Settle();
        ASSERT_TRUE(second.app.Has("Continue"));
        // The stored game already lies on the table behind the menu at this point.
        EXPECT_THAT(second.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
        second.Tap("Play");
        second.Settle();
        // The same seed draws the first run's deal number again: the table tells the new deal.
        EXPECT_TRUE(second.Scene().Stage().SaveGame().steps.empty()) << "a new deal";
        EXPECT_EQ(second.Scene().Stage().GetManagerLogic().moves, 0);
        // A deal without a move does not count as a game in progress. The old game's file must
        // therefore be gone now, and the tap below creates a new one.
        EXPECT_FALSE(second.Scene().Stage().HasGameInProgress());
        EXPECT_FALSE(std::filesystem::exists(StoredGameFile(storage))) << "not played yet: nothing stored";
        ASSERT_TRUE(TapAMove(second));
        Quit(second);
    }
    // Cut off in the middle of the JSON, as a broken write would leave it. The second run has
    // ended by now, so nothing writes over it.
    std::ofstream(StoredGameFile(storage), std::ios::trunc) << "{\"version\":1,\"deck\":";
    ProgramRun third(storage);
    ASSERT_TRUE(third.program->RunUntilLaunched());
    third.Settle();
    EXPECT_FALSE(third.app.Has("Continue"));
    // The unreadable file is not thrown away: exactly one copy is kept beside its old place, and
    // the start goes on without a game to continue.
    EXPECT_EQ(Platform::CorruptCopies(StoredGameFile(storage)).size(), 1u);
    // The third start is when the review prompt first asks.
    if (third.app.Has("Later")) {
        third.Tap("Later");
        third.Settle();
    }
    third.Tap("Play");
    third.Settle();
    EXPECT_NE(third.Scene().Stage().GetSolitaire(), nullptr);
}

// A game of 200 088 moves, as a long real one reaches honestly, and a stored count past what an int holds.
TEST_F(ProgramTest, AGameOfMoreThanAHundredThousandMovesGoesOnAndACountPastItsBoundIsKeptAside) {
    {
        ProgramRun first(storage);
        first.StartGame();
        ASSERT_TRUE(TapAMove(first));
        Quit(first);
    }
    auto stored = ReadStoredGame(storage);
    ASSERT_TRUE(stored);
    // Only the count is changed. The list of steps still holds one entry, so the move count is not
    // tied to the number of steps.
    stored->moves = 200088;
    std::ofstream(StoredGameFile(storage), std::ios::trunc) << SavedGameDocument::Serialize(*stored);
    {
        // Made before the program, so that errors during start-up and during its destruction are
        // caught too.
        ErrorLog errors;
        ProgramRun second(storage);
        ASSERT_TRUE(second.program->RunUntilLaunched());
        second.Settle();
        second.Tap("Continue");
        second.Settle();
        EXPECT_EQ(second.Scene().Stage().GetManagerLogic().moves, 200088);
        ASSERT_TRUE(TapAMove(second));
        EXPECT_EQ(second.Scene().Stage().GetManagerLogic().moves, 200089) << "the move is taken and counted";
        // The one stored step and the new one, although the count stands at 200089.
        EXPECT_EQ(second.Scene().Stage().SaveGame().steps.size(), 2u);
        EXPECT_THAT(errors.lines, ::testing::IsEmpty());
        Quit(second);
    }
    // With no stored game the default value is compared and the check fails, so the dereference
    // below is not reached on an empty result.
    ASSERT_EQ(ReadStoredGame(storage).value_or(SavedGame{}).moves, 200089);

    std::string text = SavedGameDocument::Serialize(*ReadStoredGame(storage));
    // Depends on the serializer writing no space after the colon; the check on the position tells
    // if that ever changes.
    const std::string count = "\"moves\":200089";
    const auto at = text.find(count);
    ASSERT_NE(at, std::string::npos);
    // 2147483648 is one more than the largest 32-bit signed int. It is put into the text directly,
    // as digits that the parser has to refuse.
    std::ofstream(StoredGameFile(storage), std::ios::trunc) << text.replace(at, count.size(), "\"moves\":2147483648");
    Platform::LogCapture log;
    ProgramRun third(storage);
    ASSERT_TRUE(third.program->RunUntilLaunched());
    third.Settle();
    EXPECT_FALSE(third.app.Has("Continue")) << "nothing half-restored";
    EXPECT_EQ(Platform::CorruptCopies(StoredGameFile(storage)).size(), 1u);
    EXPECT_TRUE(log.Contains("moves is not a whole number")) << "the reason is logged";
}

TEST_F(ProgramTest, PlayDealNumberRefusesLettersAndDealsTheNumberTyped) {
    ProgramRun run(storage);
    run.StartGame();
    run.Tap("NewButton");
    run.Settle();
    run.Tap("Play deal #");
    run.Settle();
    // Null when another window is on top. The typed pointer gives access to the field and the
    // hint, and serves below to tell that the very same window is still open.
    auto* window = dynamic_cast<UserWindow::InputWindowScreen*>(run.Scene().Windows().TopWindow());
    ASSERT_NE(window, nullptr);
    // The click gives the field the focus, without which the typed characters would not reach it.
    run.app.Click(window->Field().WorldPosition());
    run.app.Type("12a");
    run.Tap("Play");
    run.Settle();
    ASSERT_EQ(run.Scene().Windows().TopWindow(), window) << "the window stays for another try";
    EXPECT_NE(window->HintText().GetText().find("\"12a\" is not a deal number"), std::string::npos)
        << window->HintText().GetText();
    // The refused text has to go first, or the digits would be added to "12a".
    run.Tap("Delete");
    run.app.Click(window->Field().WorldPosition());
    run.app.Type("12345");
    run.Tap("Play");
    run.Settle();
    EXPECT_EQ(run.Scene().Windows().TopWindow(), nullptr);
    EXPECT_EQ(run.Scene().Stage().GetDealName(), "Deal #12345");
    // The cards are compared with a deck made straight from the number, since the right name alone
    // would not prove the right deal.
    EXPECT_EQ(SolitaireEngine::ConvertDeckToString(run.Scene().Stage().GetCardContainer()),
              SolitaireEngine::ConvertDeckToString(SolitaireEngine::DealNumber::Deck(12345, 1)));
}

TEST_F(ProgramTest, DealNumberFromTheCommandLineIsThePinnedDealAndAKillLosesNoStepMade) {
    const auto script = storage / "rows.txt";
    std::filesystem::create_directories(storage);
    // Three rows with a pause after each of the first two. The last wait keeps the program
    // running, so that it ends by the kill and not by a quit that could store the game.
    std::ofstream(script) << "wait 3\nkey d\nwait 1\nkey d\nwait 1\nkey d\nwait 600\n";
    GameProcess game({QUILLMOOR_PATH, "--headless", "--data-dir", storage.string(), "--deal", "12345", "--script",
                  script.string()});
    std::optional<SavedGame> stored;
    // Polls for up to a minute until the file holds all three steps. The file may not exist at
    // first, which leaves the optional empty and the loop going.
    for (int tries = 0; tries < 1200 && !(stored && stored->steps.size() == 3); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stored = ReadStoredGame(storage);
        ASSERT_EQ(game.Wait(0), -1) << "the program ended before it was killed";
    }
    // No quit code runs on SIGKILL, so the next run can only find what was written while the game
    // was being played.
    game.Kill();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->steps.size(), 3u);
    EXPECT_EQ(stored->deck, SolitaireEngine::ConvertDeckToString(SolitaireEngine::DealNumber::Deck(12345, 1)));
    EXPECT_EQ(stored->identity.number, 12345u);

    ProgramRun next(storage);
    ASSERT_TRUE(next.program->RunUntilLaunched());
    next.Settle();
    next.Tap("Continue");
    next.Settle();
    EXPECT_EQ(next.Engine().GetData().DealtRowCount(), 3) << "every row dealt before the kill is there";
    EXPECT_EQ(next.Scene().Stage().GetDealName(), "Deal #12345");
    EXPECT_THAT(next.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
}

TEST(CommandLineDeal, ANumberThatIsNotADealIsRefusedBeforeAnythingStarts) {
    // The values lie just outside the range or are not plain digits: 0 is below the first deal,
    // and 4294967296 is one past the largest 32-bit unsigned number.
    for (const char* value : {"0", "12a", "4294967296", "-5", ""}) {
        std::string command = QUILLMOOR_PATH;
        command.append(" --headless --frames 1 --data-dir /nonexistent/quillmoor --deal '").append(value);
        // popen reads only standard output, so standard error is joined to it to catch the
        // message.
        command.append("' 2>&1");
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[512];
        // Read to the end before pclose, so the program cannot block on a full pipe. Long lines
        // arrive in pieces of up to 511 characters and are joined again.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        // pclose gives a wait status and not the exit code. A program ended by a signal becomes -1
        // below and so cannot pass for the expected 2.
        const int status = pclose(pipe);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << value;
        EXPECT_NE(out.find("--deal takes a deal number, digits only, 1 to 4294967295"), std::string::npos)
            << value << ": " << out;
    }
}

} // namespace
