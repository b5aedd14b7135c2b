#include "e2e/ProgramRun.h"
#include "platform/Logger.h"

#include <numeric>

namespace {

long GamesWon(ProgramRun& run) {
    // Summed over the entries, so the check does not depend on which of them the win was counted
    // in.
    const auto& won = run.program->Stats().gamesWon;
    return std::accumulate(won.begin(), won.end(), 0L);
}

TEST_F(ProgramTest, AScriptTapsPlayAndWinsTheDealThroughThePointerUpToTheResultWindow) {
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    ErrorLog errors;
    EXPECT_EQ(RunScript(run, "tap Play\nwait 2\nwin\n"), 0);
    ASSERT_NE(run.Scene().Stage().GetSolitaire(), nullptr);
    EXPECT_TRUE(run.Engine().IsComplete());
    EXPECT_EQ(GamesWon(run), 1);
    ASSERT_NE(run.Scene().Windows().TopWindow(), nullptr);
    EXPECT_EQ(run.Scene().Windows().TopWindow()->Name(), run.Scene().Windows().settings.ResultPref.name);
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(ProgramTest, ATapOnAMissingOrHiddenNodeStopsTheScriptWithItsLineNumber) {
    for (const char* name : {"NoSuchButton", "UndoButton"}) {
        // The HUD's undo button exists but is covered by the main menu.
        ProgramRun run(storage);
        ASSERT_TRUE(run.program->RunUntilLaunched());
        ErrorLog errors;
        EXPECT_EQ(RunScript(run, std::string("wait 0.5\ntap ") + name + "\ntap Play\n"), 2) << name;
        ASSERT_EQ(errors.lines.size(), 1u) << name;
        EXPECT_NE(errors.lines[0].find("line 2"), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(name), std::string::npos) << errors.lines[0];
        // The steps after it never ran: the menu is still up and nothing was dealt.
        EXPECT_EQ(run.Scene().Stage().GetSolitaire(), nullptr) << name;
    }
}

TEST_F(ProgramTest, AScriptTypesADealNumberIntoPlayDealAndReturnDealsIt) {
    // No click on the field: it has the focus when the window opens, and Return presses "Play".
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    ErrorLog errors;
    EXPECT_EQ(RunScript(run, "tap Play\nwait 2\nkey n\nwait 1\ntap Play deal #\nwait 1\n"
                             "type 12x\nkey Return\nwait 0.5\n"),
              0);
    // A wrong number keeps the window open, says why, and the field takes the next try at once.
    ASSERT_NE(run.Scene().Windows().TopWindow(), nullptr);
    EXPECT_EQ(run.Scene().Windows().TopWindow()->Name(), run.Scene().Windows().settings.InputPref.name);
    EXPECT_EQ(RunScript(run, "key BackSpace\nkey BackSpace\nkey BackSpace\ntype 4242\nkey Return\nwait 3\n"), 0);
    EXPECT_EQ(run.Scene().Windows().TopWindow(), nullptr);
    EXPECT_EQ(run.Scene().Stage().GetDealName(), "Deal #4242");
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(ProgramTest, AWinWithoutADealStopsTheScript) {
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    ErrorLog errors;
    EXPECT_EQ(RunScript(run, "win\n"), 2);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("line 1: no win"), std::string::npos) << errors.lines[0];
}

} // namespace
