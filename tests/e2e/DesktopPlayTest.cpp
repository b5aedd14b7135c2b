// The desktop player's ways in: the keyboard alone, the review prompt across starts, the screenshot share.
#include "e2e/ProgramRun.h"
#include "engine/solver/Solver.h"
#include "platform/Logger.h"
#include "platform/Text.h"
#include "screens/hud/PopUpButton.h"
#include "view/card/ImageSettings.h"
#include "windows/WindowKeyFocus.h"

#include <fstream>
#include <gmock/gmock.h>

namespace {

using SolitaireEngine::Model::State;

// Columns 0 to 9 lie on the keys 1 to 9 and then 0: column 0 is "1", column 9 is "0". There is no
// range check, so the -1 that ColumnOf() can return must be caught first.
const char* ColumnKey(int column) {
    static const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    return keys[column];
}

// Climbs from the card to the root of its pile and looks that root up among the ten columns. A
// card that lies in none of them has no match and gives -1.
int ColumnOf(ProgramRun& run, int cardId) {
    const auto& stacks = run.Scene().Table().View().GetTableuStacks();
    CardItem* root = run.Card(cardId).getRootCard();
    for (int k = 0; k < 10; ++k) {
        if (stacks[static_cast<std::size_t>(k)] == root) {
            return k;
        }
    }
    return -1;
}

// How many keys up from the column's top card the card lies.
int DepthOf(ProgramRun& run, int cardId) {
    // Counts the cards lying on this one: 0 for the column's top card, 2 for a card with two on
    // it. The column key focuses the top card, so this is also the number of presses of "up".
    int depth = 0;
    for (CardItem* c = run.Card(cardId).childCard(); c != nullptr; c = c->childCard()) {
        ++depth;
    }
    return depth;
}

// The text counts only if its node is active in the hierarchy, so a head left in a hidden window
// is not taken for one on show. A missing node gives false.
bool HeadIs(ProgramRun& run, const std::string& text) {
    auto* head = dynamic_cast<Platform::Text*>(run.app.Root().Find("HeadText"));
    return head != nullptr && head->IsActiveInHierarchy() && head->GetText() == text;
}

// The solver's line is played step by step, each one turned into key presses. The focus and the
// picked card are checked on the way, and after each move the engine's parent of the card must be
// the one the line names, so a wrong key is caught at its own step.
TEST_F(ProgramTest, AWholeGameIsWonWithTheKeyboardAlone) {
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    run.Settle();
    run.app.Key("return"); // the menu's Play
    run.Settle();
    ASSERT_NE(run.Scene().Stage().GetSolitaire(), nullptr);
    const auto* engine = &run.Engine();
    SolitaireEngine::Solver solver(engine->GetData(), false, false, SolitaireEngine::Solver::GameSettings());
    ASSERT_TRUE(solver.SolveAndBuild());
    const auto line = solver.GetSolution();
    ASSERT_FALSE(line.empty());

    run.app.Key("left"); // the first key shows the focus and moves it
    EXPECT_TRUE(run.app.Get("FocusFrame").IsActiveInHierarchy());
    int moves = 0, rows = 0;
    for (const auto& step : line) {
        if (step.action == State::ShiftDeckOnece) {
            run.app.Key("d");
            ++rows;
        } else {
            const int from = ColumnOf(run, step.idFrom);
            ASSERT_GE(from, 0) << "card " << step.idFrom << " is on the tableau";
            run.app.Key(ColumnKey(from));
            for (int k = DepthOf(run, step.idFrom); k > 0; --k) {
                run.app.Key("up");
            }
            ASSERT_EQ(run.Scene().Table().Keyboard().FocusedCard(), &run.Card(step.idFrom));
            run.app.Key("return");
            ASSERT_EQ(run.Scene().Table().Keyboard().PickedCard(), &run.Card(step.idFrom));
            // Ten ids, -109 down to -118, stand for the bare columns: -109 and -118 count as
            // empty, -119 would not. For them `to` becomes -1, which sends the drop to the branch
            // that finds the column by its pivot's id.
            const bool ontoEmpty = step.idTo <= -109 && step.idTo >= -118;
            const int to = ontoEmpty ? -1 : ColumnOf(run, step.idTo);
            // With a card picked, the column key is itself the drop, so no Enter follows here.
            if (to >= 0) {
                run.app.Key(ColumnKey(to));
            } else {
                // An empty column's pivot: walk the focus there and drop with Enter.
                const auto& stacks = run.Scene().Table().View().GetTableuStacks();
                int target = 0;
                while (stacks[static_cast<std::size_t>(target)]->Id != step.idTo) {
                    ++target;
                }
                // Only "right" is pressed, so a target to the left of the source relies on the
                // focus coming round past the last column.
                while (run.Scene().Table().Keyboard().Column() != target) {
                    run.app.Key("right");
                }
                run.app.Key("return");
            }
            ++moves;
        }
        run.Settle();
        if (step.action != State::ShiftDeckOnece) {
            ASSERT_EQ(run.Engine().GetParentID(step.idFrom), step.idTo) << "step " << moves + rows;
        }
    }
    run.Settle(20);
    // Eight runs of 13 cards are the whole 104 of two decks. The stock's 50 cards go out ten at a
    // time, one to each column, so a won game has dealt 50 / 10 = 5 rows.
    EXPECT_EQ(run.Engine().GetData().FoundationCount(), 8);
    EXPECT_TRUE(run.Scene().Stage().GetManagerLogic().isGameWin);
    EXPECT_GT(moves, 0);
    EXPECT_EQ(rows, 5);

    // The win sequence ends in the result window; its buttons are reached by Tab and pressed by Enter.
    auto& focus = run.Scene().Windows().KeyFocus();
    const auto hasNew = [&] {
        const auto buttons = focus.Buttons();
        return std::any_of(buttons.begin(), buttons.end(), [](auto* b) { return b->Name() == "New"; });
    };
    // The buttons are read again after every quarter second of stepped time, for 40 seconds at the
    // most, which makes 160 passes.
    for (double t = 0; t < 40 && !hasNew(); t += 0.25) {
        run.app.StepSeconds(0.25);
    }
    ASSERT_TRUE(hasNew()) << "the result window offers a new game";
    for (int k = 0; k < 10 && (focus.Focused() == nullptr || focus.Focused()->Name() != "New"); ++k) {
        run.app.Key("tab");
    }
    ASSERT_NE(focus.Focused(), nullptr);
    ASSERT_EQ(focus.Focused()->Name(), "New");
    run.app.Key("return");
    run.Settle();
    EXPECT_EQ(run.Engine().GetData().FoundationCount(), 0) << "a new deal";
    EXPECT_EQ(run.Scene().Stage().GetManagerLogic().moves, 0);
}

TEST_F(ProgramTest, SpaceSendsTheFocusedRunToItsBestPlaceAndEnterOnAWrongColumnMovesNothing) {
    ProgramRun run(storage);
    run.StartGame();
    const auto hints = run.Engine().GetHints();
    const auto move =
        std::find_if(hints.begin(), hints.end(), [](const auto& h) { return h.action == State::Move; });
    ASSERT_NE(move, hints.end());
    const int card = move->idFrom;
    const int from = ColumnOf(run, card);
    // Enter, then a column that does not take the card: the card stays and is no longer picked.
    run.app.Key(ColumnKey(from));
    run.app.Key("return");
    for (int k = 0; k < 10; ++k) {
        const int top = run.Scene().Table().View().GetTableuStacks()[static_cast<std::size_t>(k)]->getChildestCard()->Id;
        // The source column is skipped and the first column whose top card cannot take the card is
        // chosen, so the key pressed next is a drop that has to be refused.
        if (k != from && !run.Engine().CanAttach(card, top)) {
            run.app.Key(ColumnKey(k));
            break;
        }
    }
    run.Settle();
    EXPECT_EQ(ColumnOf(run, card), from);
    EXPECT_EQ(run.Scene().Table().Keyboard().PickedCard(), nullptr);
    EXPECT_EQ(run.Scene().Stage().GetManagerLogic().moves, 0);

    run.app.Key(ColumnKey(from));
    run.app.Key("space");
    run.Settle();
    EXPECT_NE(ColumnOf(run, card), from) << "a tap's best place";
    EXPECT_EQ(run.Scene().Stage().GetManagerLogic().moves, 1);
    run.app.Key("ctrl+z");
    run.Settle();
    EXPECT_EQ(ColumnOf(run, card), from);
}

TEST_F(ProgramTest, TheAdPointsOfTheHudRunAndShowNoAd) {
    ProgramRun run(storage);
    run.StartGame();
    Platform::LogCapture log;
    for (int k = 0; k < 6; ++k) {
        run.app.Key("h");
        run.app.StepSeconds(0.2);
    }
    EXPECT_TRUE(log.Contains("no rewarded video ready")) << "the sixth hint asks for a video";
    run.app.Key("n");
    run.Settle();
    // The HUD's menu is walked by Tab like a window: "Replay" is chosen by the keyboard.
    auto& focus = run.Scene().Windows().KeyFocus();
    // The button is known by its caption, not by its node name. With nothing focused the cast
    // yields null and the answer is false.
    const auto onReplay = [&] {
        auto* button = dynamic_cast<HUD::PopUpButton*>(focus.Focused());
        return button != nullptr && button->Title().GetText() == "Replay";
    };
    for (int k = 0; k < 8 && !onReplay(); ++k) {
        run.app.Key("tab");
    }
    ASSERT_TRUE(onReplay());
    run.app.Key("return");
    run.Settle();
    EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
    EXPECT_FALSE(run.Scene().MobileAds().IsSpaceUI()) << "the banner takes no room";
    ASSERT_NE(run.Scene().Stage().GetSolitaire(), nullptr);
    EXPECT_EQ(run.Scene().Stage().GetManagerLogic().moves, 0) << "the game went on to its replay";
}

TEST_F(ProgramTest, TheHudTurnsWithTheTableAsSoonAsTheWindowDoes) {
    ProgramRun run(storage);
    run.StartGame();
    auto& hud = run.Scene().Hud();
    run.app.Resize(720, 1000);
    // Two frames and no settle: a layout that waited for an animation would not have turned yet.
    run.app.Step(2);
    // Every step of the resize shows at once, the HUD's bands and the table in the same orientation.
    EXPECT_TRUE(hud.PortraitLayout().IsActive());
    EXPECT_TRUE(run.Scene().Table().Orientation().IsVertical());
    run.app.Resize(1280, 720);
    run.app.Step(2);
    EXPECT_TRUE(hud.LandscapeLayout().IsActive());
    EXPECT_FALSE(run.Scene().Table().Orientation().IsVertical());
    run.app.Resize(720, 1280);
    run.app.StepSeconds(1.5);
    EXPECT_TRUE(hud.PortraitLayout().IsActive());
    EXPECT_TRUE(run.Scene().Table().Orientation().IsVertical());
    run.Settle();
    EXPECT_THAT(run.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
}

TEST_F(ProgramTest, TheReviewPromptComesOnTheThirdStartAndNeverAfterNoThanks) {
    // All four starts share one storage and each ends by saving, so a start sees what the earlier
    // ones stored. The comparison with `start == 3` also demands that the prompt stay away on
    // starts 1, 2 and 4.
    for (int start = 1; start <= 4; ++start) {
        ProgramRun run(storage);
        ASSERT_TRUE(run.program->RunUntilLaunched());
        run.Settle();
        EXPECT_EQ(HeadIs(run, "REVIEW THIS GAME"), start == 3) << "start " << start;
        if (start == 3) {
            run.Tap("No, thanks");
            run.Settle();
            EXPECT_EQ(run.Scene().Windows().TopWindow()->Name(), "MenuScreen");
        }
        if (start == 4) {
            // The help window's form: no "Later".
            ASSERT_TRUE(run.Scene().Windows().services.openReview);
            run.Scene().Windows().services.openReview();
            run.Settle();
            EXPECT_TRUE(HeadIs(run, "REVIEW THIS GAME"));
            EXPECT_TRUE(run.app.Has("OK"));
            EXPECT_FALSE(run.app.Has("Later"));
        }
        ASSERT_TRUE(run.program->SaveProgress());
    }
}

TEST_F(ProgramTest, F12SavesTheTableAsScreenshotPngInTheDataFolder) {
    ProgramRun run(storage);
    run.StartGame();
    run.app.Key("f12");
    run.app.StepSeconds(0.5);
    const auto file = storage / "data" / "screenshot.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    // A PNG file begins with the byte 0x89 and then the letters PNG, hence the comparison from the
    // second byte on. The zeros make a file that is too short fail the check instead of comparing
    // stray bytes.
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(ProgramTest, TheDeckLooksRedrawTheTableAtOnceAndAreStoredForTheNextStart) {
    {
        ProgramRun run(storage);
        run.StartGame();
        // The card item is kept across the switches, and this same item must show another texture
        // afterwards, so the new look has to reach the table already dealt.
        CardItem* top = run.Scene().Table().View().GetTableuStacks()[0]->getChildestCard();
        const auto before = top->faceImage->GetTexture();
        run.Tap("SettingsButton");
        run.Settle();
        run.Tap("FourColourSwitch");
        run.Tap("LargeFacesSwitch");
        run.Settle();
        EXPECT_TRUE(run.program->Settings().isFourColourSet);
        EXPECT_TRUE(run.program->Settings().isLargeFacesSet);
        EXPECT_EQ(ImageSettings::Instance().FaceStyle(), (Art::FaceStyle{true, true}));
        EXPECT_NE(top->faceImage->GetTexture(), before) << "the face is drawn anew";
        ASSERT_TRUE(run.program->SaveProgress());
    }
    // Nothing is switched in this run, so the two settings can be on only because the first run
    // saved them.
    ProgramRun again(storage);
    ASSERT_TRUE(again.program->RunUntilLaunched());
    EXPECT_TRUE(again.program->Settings().isFourColourSet);
    EXPECT_TRUE(again.program->Settings().isLargeFacesSet);
    EXPECT_EQ(ImageSettings::Instance().FaceStyle(), (Art::FaceStyle{true, true}));
}

} // namespace
