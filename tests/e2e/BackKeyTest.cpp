#include "e2e/ProgramRun.h"
#include "windows/content/DialogWindowScreen.h"

#include <string>

namespace {

std::string TopWindow(ProgramRun& run) {
    Platform::Node* top = run.Scene().Windows().TopWindow();
    return top == nullptr ? "" : top->Name();
}

void Escape(ProgramRun& run) {
    run.app.Key("Escape");
    run.Settle();
}

} // namespace

TEST_F(ProgramTest, EscapeGoesBackOneScreenAndOnlyTheMenuAsksBeforeQuitting) {
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    run.Settle();
    ASSERT_EQ(TopWindow(run), "MenuScreen");

    // Each screen the menu opens closes back onto the menu.
    struct Case {
        const char* button;
        const char* window;
    };
    for (const Case& c : {Case{"Settings", "SettingsScreen"}, Case{"Statistics", "StatsScreen"},
                          Case{"Help", "CenterScreen"}}) {
        run.app.ClickNode(c.button);
        run.Settle();
        ASSERT_EQ(TopWindow(run), c.window);
        Escape(run);
        EXPECT_EQ(TopWindow(run), "MenuScreen") << c.window;
    }

    // On the menu it asks; Escape again is the dialog's Cancel and nothing quits.
    Escape(run);
    ASSERT_EQ(TopWindow(run), "DialogWindow");
    EXPECT_EQ(run.app.Get<UserWindow::DialogWindowScreen>("DialogWindow").HeadText().GetText(), "QUIT GAME");
    Escape(run);
    EXPECT_EQ(TopWindow(run), "MenuScreen");
    EXPECT_FALSE(run.app.App().QuitRequested());

    // On the table it opens the menu, mid-game included.
    run.app.ClickNode("Play");
    run.Settle();
    ASSERT_EQ(TopWindow(run), "");
    Escape(run);
    EXPECT_EQ(TopWindow(run), "MenuScreen");
    EXPECT_FALSE(run.app.App().QuitRequested());

    // The question's Quit ends the program through the quit path.
    Escape(run);
    run.app.ClickNode("Quit");
    EXPECT_TRUE(run.app.App().QuitRequested());
}

TEST_F(ProgramTest, CtrlQQuitsFromTheTable) {
    ProgramRun run(storage);
    run.StartGame();
    run.app.Key("ctrl+q");
    EXPECT_TRUE(run.app.App().QuitRequested());
}
