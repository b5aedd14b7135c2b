// What a hostile or hurried player does: windows clicked faster than they slide, keys while cards fly,
// damaged stored choices, odd window sizes, a screenshot nowhere to go.
#include "app/CommandLine.h"
#include "e2e/ProgramRun.h"
#include "platform/AtomicFile.h"
#include "platform/Logger.h"
#include "settings/records/GameSettings.h"

#include <fstream>
#include <gmock/gmock.h>

namespace {

TEST_F(ProgramTest, UndoRightAfterAKeyDealsARowIsRefusedAndTheTableStaysTheEngines) {
    for (int frames : {0, 3, 40}) {
        SCOPED_TRACE(frames);
        ProgramRun run(storage);
        run.StartGame();
        ErrorLog errors;
        run.app.Key("d");
        run.app.Step(frames);
        run.app.Key("ctrl+z");
        run.app.Key("ctrl+z");
        run.Settle();
        EXPECT_THAT(run.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
        EXPECT_THAT(errors.lines, ::testing::IsEmpty());
    }
}

TEST_F(ProgramTest, KeysThatOpenWhatIsAlreadyOpenAreRefusedQuietly) {
    ProgramRun run(storage);
    run.StartGame();
    ErrorLog errors;
    for (const char* keys : {"nn", "hh", "nh", "hn", "dd", "dh", "dn", "dnd", "dndh"}) {
        for (const char* k = keys; *k != '\0'; ++k) {
            run.app.Key(std::string(1, *k));
        }
        run.app.Key("ctrl+z");
        run.Settle(2);
        EXPECT_THAT(errors.lines, ::testing::IsEmpty()) << keys;
        EXPECT_THAT(run.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty()) << keys;
    }
}

TEST_F(ProgramTest, WindowsClickedFasterThanTheySlideNeverCallBackIntoAScreenThatWentAway) {
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    run.Settle();
    ErrorLog errors;
    // Leaving the settings starts their slide out; a preview hit while they go opens its picker, which
    // cuts the slide short: the settings screen goes while the picker, whose closing calls it back, stays.
    run.app.ClickNode("Settings");
    run.Settle();
    run.app.ClickNode("BackButton");
    // The preview moves down by a sixth of its height each frame: pressed low, released high on it.
    const Platform::Vec2 preview = run.app.CenterOf("BackgroundPreview") - Platform::Vec2{0, 40};
    run.app.Press(preview);
    run.app.Release(preview);
    EXPECT_FALSE(run.Scene().Windows().Animator().IsPresentWindowInPopUp("SettingsScreen"));
    EXPECT_TRUE(run.Scene().Windows().Animator().IsPresentWindowInPopUp("PlayBackgroundScreen"));
    // The statistics opened while the picker slides in cut that slide short too, which runs the call.
    run.app.ClickNode("Statistics");
    run.Settle();
    EXPECT_EQ(run.Scene().Windows().TopWindow()->Name(), "StatsScreen");
    EXPECT_THAT(errors.lines, ::testing::IsEmpty());
    // The clicks recorded from the crash, in window pixels.
    EXPECT_EQ(RunScript(run, "click 1116 662\nwait 0.8\nclick 503 579\nwait 0.80\nclick 653 643\n"
                             "click 1129 143\nclick 1116 662\nclick 622 571\nwait 1\n"),
              0);
    EXPECT_THAT(errors.lines, ::testing::IsEmpty());
}

TEST_F(ProgramTest, AStoredCardBackOutOfRangeDealsAPlayableTableWithTheFirstBack) {
    for (const char* value : {"6", "-1", "99"}) {
        SCOPED_TRACE(value);
        std::filesystem::create_directories(storage);
        {
            std::ofstream file(storage / "settings.json");
            file << R"({"Setting":"{\"settings\":{\"visualCardBacksSet\":)" << value << R"(}}"})";
        }
        ErrorLog errors;
        {
            ProgramRun run(storage);
            run.StartGame();
            EXPECT_EQ(run.program->Settings().visualCardBacksSet, 0);
            ASSERT_NE(run.Scene().Stage().GetSolitaire(), nullptr);
            EXPECT_EQ(run.Engine().DeckTotalCardsCount(), 50);
            EXPECT_THAT(run.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
        }
        EXPECT_THAT(errors.lines, ::testing::IsEmpty());
        std::filesystem::remove_all(storage);
    }
}

TEST_F(ProgramTest, AWindowWiderThanTheArtworkKeepsTheGameGoing) {
    ProgramRun run(storage);
    run.StartGame();
    ErrorLog errors;
    EXPECT_EQ(RunScript(run, "resize 9000 400\nwait 0.5\nkey h\nwait 1\nresize 1280 9000\nwait 0.5\n"), 0);
    EXPECT_THAT(errors.lines, ::testing::IsEmpty());
    EXPECT_THAT(run.Scene().Table().View().CompareWithEngine(), ::testing::IsEmpty());
}

TEST_F(ProgramTest, AScreenshotThatCannotBeWrittenFailsTheScript) {
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    ErrorLog errors;
    EXPECT_EQ(RunScript(run, "wait 0.1\nscreenshot /dev/full\n"), 2);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_THAT(errors.lines[0], ::testing::HasSubstr("/dev/full"));
}

TEST_F(ProgramTest, AStrayFileWhereTheDataFolderGoesIsSetAsideAndTheGameStarts) {
    std::filesystem::create_directories(storage);
    std::ofstream(storage / "data") << "not a folder";
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    EXPECT_TRUE(std::filesystem::is_directory(storage / "data"));
    const auto copies = Platform::CorruptCopies(storage / "data");
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream kept(copies[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a folder");
}

TEST(CommandLine, RefusesAnEmptyDataFolderAndAMonkeyWithoutRounds) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : {Case{{"--data-dir", ""}, "--data-dir takes a folder"},
                          Case{{"--monkey"}, "--monkey needs --autoplay N"}}) {
        std::string error;
        EXPECT_FALSE(Quillmoor::ParseCommandLine(c.args, error));
        EXPECT_THAT(error, ::testing::HasSubstr(c.says));
    }
    std::string error;
    const auto line =
        Quillmoor::ParseCommandLine({"--autoplay", "3", "--monkey", "--data-dir", "/tmp/q"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->monkey);
    EXPECT_EQ(line->autoplay, 3);
}

} // namespace
