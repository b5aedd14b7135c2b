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
        count += static_cast<int>(base->getChildCardsList().size());
    }
    return count;
}

// Presses the pop-up menu's entry with this title.
void ChooseEntry(ProgramRun& run, const std::string& title) {
    for (HUD::PopUpButton* button : run.Scene().Hud().popUpWindow->popUpButtons) {
        if (button->IsActiveInHierarchy() && button->Title().GetText() == title) {
            run.app.Click(button->WorldPosition());
            run.Settle();
            return;
        }
    }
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
    EXPECT_EQ(run.Scene().Stage().GetSolitaire(), nullptr);

    run.app.ClickNode("Play");
    run.Settle();
    EXPECT_EQ(run.Scene().Windows().TopWindow(), nullptr);
    ASSERT_NE(run.Scene().Stage().GetSolitaire(), nullptr);
    EXPECT_EQ(TableauCards(run), 54);
    EXPECT_EQ(run.Engine().DeckTotalCardsCount(), 50);
    EXPECT_THAT(run.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
    for (CardItem* top : run.Scene().Table().View().getChildestCardsInStage()) {
        EXPECT_TRUE(top->isOppened) << top->Name();
    }
}

TEST_F(ProgramTest, ADragOfAMovableRunOntoALegalColumnMovesItAndOneUndoBringsItBack) {
    ProgramRun run(storage);
    run.StartGame();
    const auto hints = run.Engine().GetHints();
    const auto move =
        std::find_if(hints.begin(), hints.end(), [](const auto& h) { return h.action == State::Move; });
    ASSERT_NE(move, hints.end()) << "the seeded deal has a move";
    const int card = move->idFrom, target = move->idTo;
    const int home = run.Engine().GetParentID(card);

    CardItem& item = run.Card(card);
    CardItem& onto = run.Card(target);
    // Press on the card's visible strip, carry it over the target, let it catch up, drop.
    const Platform::Vec2 centre = item.WorldPosition();
    const Platform::Vec2 grab{centre.x, centre.y + item.Size().y * 0.4f};
    const Platform::Vec2 drop =
        grab + (onto.WorldPosition() - centre) + Platform::Vec2{0, -item.Size().y * 0.2f};
    run.app.Press(grab);
    for (int k = 1; k <= 12; ++k) {
        run.app.MoveTo(grab + (drop - grab) * (static_cast<float>(k) / 12));
    }
    run.app.Step(20);
    run.app.Release(drop);
    run.Settle();
    EXPECT_EQ(run.Engine().GetParentID(card), target);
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
        EXPECT_EQ(std::accumulate(first.program->Stats().gamesPlayed.begin(),
                                  first.program->Stats().gamesPlayed.end(), 0),
                  1);
        first.app.App().RequestQuit();
        first.app.App().onQuit.Raise();
    }
    ProgramRun second(storage);
    ASSERT_TRUE(second.program->RunUntilLaunched());
    EXPECT_FALSE(second.program->Settings().isSoundSet);
    EXPECT_EQ(second.program->Settings().cardPlayInGame, CardPlayInGameType::Four);
    EXPECT_EQ(std::accumulate(second.program->Stats().gamesPlayed.begin(),
                              second.program->Stats().gamesPlayed.end(), 0),
              1);
}

// What a kill would leave: the file as it is on disk now, read as the next start reads it.
StatsSettings StatsOnDisk(const std::filesystem::path& storage) {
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
    EXPECT_TRUE(log.Contains("No winning deals for 1 suits, dealing a random deal"));
    EXPECT_NE(run.Scene().Stage().GetCardContainer(), firstDeal);
    EXPECT_EQ(TableauCards(run), 54);
    EXPECT_THAT(run.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
}

} // namespace
