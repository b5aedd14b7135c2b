/*
 * Plays the real program headless and checks that its windows, table view, engine and stored
 * settings agree. A test builds a ProgramRun over the fixture's storage folder, clicks nodes by
 * name or presses keys, then runs frames, with Settle where motion has to end, before it reads the
 * outcome. Engine() dereferences the current game, so it can be used only once Play has dealt one.
 * Tests of what is kept start a second run over the same folder, or read settings.json while the
 * first run is still alive.
 */
#include "e2e/ProgramRun.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"
#include "screens/hud/PopUpButton.h"
#include "settings/records/GameSettings.h"
#include "settings/store/PlayerPrefAPI.h"

#include <gmock/gmock.h>
#include <numeric>

namespace {

using SolitaireEngine::Model::State;

// The view's count; the engine agrees whenever the consistency comparison is empty.
int TableauCards(ProgramRun& run) {
    int count = 0;
    for (const CardItem* base : run.Scene().Table().View().GetTableuStacks()) {
        // Only the children are counted, not the base they hang from, so a column without cards
        // adds 0.
        count += static_cast<int>(base->getChildCardsList().size());
    }
    return count;
}

// Presses the pop-up menu's entry with this title.
void ChooseEntry(ProgramRun& run, const std::string& title) {
    for (HUD::PopUpButton* button : run.Scene().Hud().popUpWindow->popUpButtons) {
        // An inactive entry with the same title is passed over: a click at its place could land on
        // something else.
        if (button->IsActiveInHierarchy() && button->Title().GetText() == title) {
            run.app.Click(button->WorldPosition());
            run.Settle();
            return;
        }
    }
    // ADD_FAILURE marks the test failed but does not leave it, so the caller goes on with nothing
    // chosen.
    ADD_FAILURE() << "no menu entry " << title;
}

TEST_F(ProgramTest, LaunchOpensTheMenuAfterTheSplashAndPlayDealsAGameThatMatchesTheEngine) {
    ProgramRun run(storage);
    EXPECT_TRUE(run.app.Has("SplashScreen"));
    ASSERT_TRUE(run.program->RunUntilLaunched());
    run.Settle();
    EXPECT_FALSE(run.app.Has("SplashScreen"));
    ASSERT_NE(run.Scene().Windows().TopWindow(), nullptr);
    EXPECT_EQ(run.Scene().Windows().TopWindow()->Name(), "MenuScreen");
    // No game exists behind the menu, so run.Engine() must not be called before Play.
    EXPECT_EQ(run.Scene().Stage().GetSolitaire(), nullptr);

    run.app.ClickNode("Play");
    run.Settle();
    EXPECT_EQ(run.Scene().Windows().TopWindow(), nullptr);
    ASSERT_NE(run.Scene().Stage().GetSolitaire(), nullptr);
    // 54 on the table and 50 in the deck make 104 cards, two full packs.
    EXPECT_EQ(TableauCards(run), 54);
    EXPECT_EQ(run.Engine().DeckTotalCardsCount(), 50);
    EXPECT_THAT(run.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
    for (CardItem* top : run.Scene().Table().View().getChildestCardsInStage()) {
        EXPECT_TRUE(top->isOppened) << top->Name();
    }
}

TEST_F(ProgramTest, StartingAGameLogsItsStepDetailsOnlyAtDebugLevel) {
    std::vector<std::string> shown;
    std::vector<std::string> debug;
    // Registered before the run is built, so lines logged during start-up are caught too. The
    // lambda holds both vectors by reference and must be removed before they go.
    const int id = Platform::GetLogger().AddListener([&](Platform::LogLevel level, std::string_view text) {
        (level == Platform::LogLevel::Debug ? debug : shown).emplace_back(text);
    });
    {
        ProgramRun run(storage);
        run.StartGame();
    }
    // The run has ended by now, so whatever it logs while closing has been sorted as well.
    Platform::GetLogger().RemoveListener(id);
    for (const char* detail : {"orientation ", "c null ", "viewer ready", "Load Game"}) {
        EXPECT_THAT(shown, ::testing::Not(::testing::Contains(::testing::HasSubstr(detail)))) << detail;
        EXPECT_THAT(debug, ::testing::Contains(::testing::HasSubstr(detail))) << detail;
    }
}

// Pixels of two frames that differ by more than a rounding step in some channel.
long DifferingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    long count = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        // These shifts take the three low bytes of a pixel; the top byte is not compared.
        for (int shift : {0, 8, 16}) {
            const int d = static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255);
            // A difference of 3 still passes: 120 against 123 is equal, 120 against 124 counts.
            // The break keeps a pixel that differs in several channels from counting more than
            // once.
            if (d > 3 || d < -3) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Each screen is drawn twice, with the menu's content active and inactive. If the screen hides the
// menu fully, both frames are the same; a pixel that differs is a place where the menu shows.
TEST_F(ProgramTest, NothingOfTheMenuShowsThroughOrAroundTheScreensItOpensInEitherOrientation) {
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    for (bool portrait : {false, true}) {
        if (portrait) {
            run.app.Resize(720, 1280);
        }
        run.Settle();
        for (const char* button : {"Settings", "Statistics", "Help"}) {
            run.app.ClickNode(button);
            run.Settle();
            int w = 0;
            int h = 0;
            const auto withMenu = run.app.Pixels(w, h);
            // The same frame with the menu's own pictures and texts gone.
            Platform::Node& content = run.app.Get("MenuContent");
            content.SetActive(false);
            // Pixels reads a drawn frame, so one step is needed for the hidden content to leave
            // the picture.
            run.app.Step();
            const auto withoutMenu = run.app.Pixels(w, h);
            // The content has to be back before the screen closes, since the next pass clicks a
            // button of the menu.
            content.SetActive(true);
            EXPECT_EQ(DifferingPixels(withMenu, withoutMenu), 0) << button << (portrait ? " portrait" : "");
            run.app.Key("Escape");
            run.Settle();
        }
    }
}

TEST_F(ProgramTest, TheClockStopsWhileAWindowOrTheHudMenuCoversTheTable) {
    ProgramRun run(storage);
    run.StartGame();
    const auto hints = run.Engine().GetHints();
    ASSERT_FALSE(hints.empty());
    run.app.ClickNode("Card id: " + std::to_string(hints.front().idFrom)); // the first action starts it
    run.Settle();
    ASSERT_TRUE(run.program->Settings().isGameStarted);
    // Held by reference, so each later read of logic.timer gives the running value and not a copy
    // from here.
    const auto& logic = run.Scene().Stage().GetManagerLogic();
    // Measures how far the timer moves in three seconds under a cover. The first sample is taken
    // after Settle, so time that passes while the window slides in is left out, and the second
    // before closing, so the slide out is left out too.
    const auto ticks = [&](auto open, auto close) {
        open();
        run.Settle();
        const float before = logic.timer;
        run.app.StepSeconds(3);
        const float covered = logic.timer - before;
        close();
        run.Settle();
        return covered;
    };
    const auto escape = [&] { run.app.Key("Escape"); };
    EXPECT_FLOAT_EQ(ticks([&] { run.app.ClickNode("SolutionButton"); }, escape), 0) << "the Solve menu";
    EXPECT_FLOAT_EQ(ticks([&] { run.app.ClickNode("SettingsButton"); }, escape), 0) << "settings";
    EXPECT_FLOAT_EQ(ticks([&] { run.app.ClickNode("MenuButton"); }, [&] { run.app.ClickNode("Continue"); }), 0)
        << "the main menu";
    const float before = logic.timer;
    run.app.StepSeconds(2);
    // Without this check a clock that had stopped for good would pass the three zero readings
    // above.
    EXPECT_NEAR(logic.timer - before, 2, 0.1) << "back on the table it runs again";
}

TEST_F(ProgramTest, ADragOfAMovableRunOntoALegalColumnMovesItAndOneUndoBringsItBack) {
    ProgramRun run(storage);
    run.StartGame();
    const auto hints = run.Engine().GetHints();
    // The hints may hold other actions than a move, and only a move has a target card to drag
    // onto. The run's default seed is fixed, so the same deal comes up every time.
    const auto move =
        std::find_if(hints.begin(), hints.end(), [](const auto& h) { return h.action == State::Move; });
    ASSERT_NE(move, hints.end()) << "the seeded deal has a move";
    const int card = move->idFrom, target = move->idTo;
    // Read before the drag, as the engine's parent changes with the move; the undo is checked
    // against it.
    const int home = run.Engine().GetParentID(card);

    CardItem& item = run.Card(card);
    CardItem& onto = run.Card(target);
    // Press on the card's visible strip, carry it over the target, let it catch up, drop.
    const Platform::Vec2 centre = item.WorldPosition();
    // With y pointing up, 0.4 of the height above the centre is a tenth below the top edge: on a
    // card 100 high, 40 above the centre and 10 under the edge. That strip stays visible when
    // other cards lie on this one.
    const Platform::Vec2 grab{centre.x, centre.y + item.Size().y * 0.4f};
    // The pointer travels by the distance between the two cards plus a fifth of a height down, so
    // the carried card ends slightly lower than its target, as the next card in a column would.
    const Platform::Vec2 drop =
        grab + (onto.WorldPosition() - centre) + Platform::Vec2{0, -item.Size().y * 0.2f};
    run.app.Press(grab);
    // Twelve even moves make it a drag and not a jump; at k = 12 the pointer is exactly on the
    // drop point.
    for (int k = 1; k <= 12; ++k) {
        run.app.MoveTo(grab + (drop - grab) * (static_cast<float>(k) / 12));
    }
    run.app.Step(20);
    run.app.Release(drop);
    run.Settle();
    EXPECT_EQ(run.Engine().GetParentID(card), target);
    // The engine's parent and the view's parent are separate records, so both are checked after
    // the drop and again after the undo.
    EXPECT_EQ(item.getParentCard(), &onto);
    EXPECT_EQ(run.Scene().Stage().GetManagerLogic().moves, 1);

    run.app.ClickNode("UndoButton");
    run.Settle();
    EXPECT_EQ(run.Engine().GetParentID(card), home);
    EXPECT_EQ(item.getParentCard()->Id, home);
    EXPECT_THAT(run.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
}

TEST_F(ProgramTest, SettingsChosenInOneRunAndAGamePlayedBeforeQuittingAreThereInTheNext) {
    {
        ProgramRun first(storage);
        first.StartGame();
        first.app.ClickNode("SettingsButton");
        first.Settle();
        first.app.ClickNode("SoundSwitch");
        first.app.ClickNode("Suits2");
        first.Settle();
        EXPECT_FALSE(first.program->Settings().isSoundSet);
        // A move counts the game; quitting is the save point that keeps it.
        first.app.ClickNode("BackButton");
        first.Settle();
        const auto* top = first.Scene().Windows().TopWindow();
        while (top != nullptr) {
            // A changed suit count may ask whether to deal anew: the answer does not matter here.
            first.app.ClickNode("Cancel");
            first.Settle();
            top = first.Scene().Windows().TopWindow();
        }
        first.app.ClickNode("HintButton");
        first.Settle();
        // gamesPlayed has several entries; the sum finds the one game whichever entry it was
        // counted in.
        EXPECT_EQ(std::accumulate(first.program->Stats().gamesPlayed.begin(),
                                  first.program->Stats().gamesPlayed.end(), 0),
                  1);
        first.app.App().RequestQuit();
        // The test steps the frames itself, so it raises the quit signal by hand. This has to
        // happen while the run still exists, before the closing brace destroys it.
        first.app.App().onQuit.Raise();
    }
    ProgramRun second(storage);
    ASSERT_TRUE(second.program->RunUntilLaunched());
    EXPECT_FALSE(second.program->Settings().isSoundSet);
    // The Suits2 button is stored as CardPlayInGameType::Four; the names do not match, the value
    // does.
    EXPECT_EQ(second.program->Settings().cardPlayInGame, CardPlayInGameType::Four);
    EXPECT_EQ(std::accumulate(second.program->Stats().gamesPlayed.begin(),
                              second.program->Stats().gamesPlayed.end(), 0),
              1);
}

// What a kill would leave: the file as it is on disk now, read as the next start reads it.
StatsSettings StatsOnDisk(const std::filesystem::path& storage) {
    // A new store is opened on each call, so the answer comes from the file and not from what the
    // running program holds in memory.
    Platform::KeyValueStore store(storage / "settings.json");
    GameSettings settings;
    StatsSettings stats;
    PlayerPrefAPI(store, settings, stats).Get();
    return stats;
}

TEST_F(ProgramTest, AGameCountedAndAChoiceMadeAreOnDiskAtOnceWithoutAQuit) {
    ProgramRun run(storage);
    run.StartGame();
    run.app.ClickNode("HintButton");
    run.Settle(1);
    // The first run is still alive and has not been asked to quit, so a count found here was
    // written when the game was counted.
    const auto played = StatsOnDisk(storage).gamesPlayed;
    EXPECT_EQ(std::accumulate(played.begin(), played.end(), 0), 1);

    run.app.ClickNode("SettingsButton");
    run.Settle();
    run.app.ClickNode("SoundSwitch");
    run.app.Step(2);
    // Still on the settings screen: the choice is stored already.
    Platform::KeyValueStore store(storage / "settings.json");
    GameSettings settings;
    StatsSettings stats;
    PlayerPrefAPI(store, settings, stats).Get();
    EXPECT_FALSE(settings.isSoundSet);
}

TEST_F(ProgramTest, MissingAssetsAreLoggedByNameAndAWinningDealRequestStillDeals) {
    // The folder exists but is empty, so it is the files in it that are missing. The log capture
    // starts before the run because assets are loaded during its construction or launch.
    const auto empty = storage / "no-assets";
    std::filesystem::create_directories(empty);
    Platform::LogCapture log;
    ProgramRun run(storage, empty);
    run.StartGame();
    EXPECT_TRUE(log.Contains((empty / "WinningDeals1Suit.txt").string()));
    EXPECT_TRUE(log.Contains((empty / "OneCardData.txt").string()));
    EXPECT_EQ(run.program->Assets().problems, 5);

    const auto firstDeal = run.Scene().Stage().GetCardContainer();
    run.app.ClickNode("NewButton");
    run.Settle();
    ChooseEntry(run, "Winning Deal");
    run.Settle();
    // With no list of winning deals to draw from, the request falls back to a random deal; the
    // checks below make sure it is a new and complete one.
    EXPECT_TRUE(log.Contains("No winning deals for 1 suits, dealing a random deal"));
    EXPECT_NE(run.Scene().Stage().GetCardContainer(), firstDeal);
    EXPECT_EQ(TableauCards(run), 54);
    EXPECT_THAT(run.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
}

} // namespace
