// The frames a window would present, counted on the real game headless: idle screens show at most the
// clock's second, anything moving shows every frame, and nothing that changes on its own comes late.

#include "e2e/ProgramRun.h"

#include <algorithm>
#include <string>

namespace {

Platform::FrameCounts CountOver(ProgramRun& run, double seconds) {
    const Platform::FrameCounts before = run.app.App().Counts();
    run.app.StepSeconds(seconds);
    const Platform::FrameCounts& after = run.app.App().Counts();
    return {after.frames - before.frames, after.presented - before.presented, after.skipped - before.skipped,
            after.late - before.late};
}

std::string NameOfTopWindow(ProgramRun& run) {
    Platform::Node* top = run.Scene().Windows().TopWindow();
    return top == nullptr ? "" : top->Name();
}

// A screen left alone: at most one frame a second, nothing late, and the loop asleep most of the time
// (awake for a few frames after each change).
void ExpectIdle(ProgramRun& run, const std::string& where, long atLeast = 0) {
    SCOPED_TRACE(where);
    constexpr double SECONDS = 4;
    const Platform::FrameCounts counts = CountOver(run, SECONDS);
    EXPECT_LE(counts.presented, static_cast<long>(SECONDS));
    EXPECT_GE(counts.presented, atLeast);
    EXPECT_EQ(counts.late, 0);
    EXPECT_GE(counts.skipped, counts.frames * 8 / 10);
}

} // namespace

TEST_F(ProgramTest, IdleMenuDialogAndTablePresentAtMostTheClocksSecond) {
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    run.Settle();
    ASSERT_EQ(NameOfTopWindow(run), "MenuScreen");
    ExpectIdle(run, "main menu");

    run.app.Key("Escape");
    run.Settle();
    ASSERT_EQ(NameOfTopWindow(run), "DialogWindow");
    ExpectIdle(run, "the quit question");
    run.app.Key("Escape");
    run.Settle();

    // The calendar's halo pulses on the day to play: 30 steps a second, each on a frame it asked for,
    // never held up where it turns round, and the loop asleep between them.
    run.app.ClickNode("DailyChallenge");
    run.Settle();
    ASSERT_EQ(NameOfTopWindow(run), "CalendarScreen");
    const Platform::FrameCounts calendar = CountOver(run, 3);
    EXPECT_EQ(calendar.late, 0);
    EXPECT_GE(calendar.presented, 90 - 6);
    EXPECT_LE(calendar.presented, 90 + 6);
    EXPECT_GE(calendar.skipped, 90 - 12);
    run.app.Key("Escape");
    run.Settle();

    run.app.ClickNode("Play");
    run.Settle();
    ASSERT_EQ(NameOfTopWindow(run), "");
    ExpectIdle(run, "a dealt table, clock not started");
    // A stock row starts the clock: from then on its second is shown, and only that.
    run.app.Key("d");
    run.Settle();
    // The last cards of the row come to rest a few frames after the settle's quiet.
    run.app.StepSeconds(1);
    ASSERT_GT(run.Scene().Stage().GetManagerLogic().timer, 0);
    ExpectIdle(run, "a table whose clock runs", 3);
}

TEST_F(ProgramTest, ADealAndADragPresentEveryFrame) {
    ProgramRun run(storage);
    ASSERT_TRUE(run.program->RunUntilLaunched());
    run.Settle();
    run.app.ClickNode("Play");
    long dealFrames = 0;
    for (int i = 0; i < 600 && (dealFrames == 0 || run.Scene().Table().View().IsDealing()); ++i) {
        const Platform::FrameCounts before = run.app.App().Counts();
        run.app.Step();
        if (run.Scene().Table().View().IsDealing()) {
            ++dealFrames;
            EXPECT_EQ(run.app.App().Counts().presented - before.presented, 1) << "deal frame " << dealFrames;
        }
    }
    EXPECT_GT(dealFrames, 30);
    run.Settle();
    EXPECT_EQ(run.app.App().Counts().late, 0);

    const auto hints = run.Engine().GetHints();
    const auto move =
        std::find_if(hints.begin(), hints.end(), [](const auto& h) { return h.action == State::Move; });
    ASSERT_NE(move, hints.end()) << "the seeded deal has a move";
    CardItem& item = run.Card(move->idFrom);
    const Platform::Vec2 grab{item.WorldPosition().x, item.WorldPosition().y + item.Size().y * 0.4f};
    run.app.Press(grab);
    const Platform::FrameCounts before = run.app.App().Counts();
    constexpr int MOVES = 40;
    for (int k = 1; k <= MOVES; ++k) {
        run.app.MoveTo(grab + Platform::Vec2{static_cast<float>(k) * 12, static_cast<float>(k) * -6});
    }
    const Platform::FrameCounts& after = run.app.App().Counts();
    EXPECT_EQ(after.frames - before.frames, MOVES);
    EXPECT_EQ(after.presented - before.presented, MOVES);
    run.app.Release(grab + Platform::Vec2{MOVES * 12, MOVES * -6});
    run.Settle();
    EXPECT_EQ(run.app.App().Counts().late, 0);
}

TEST_F(ProgramTest, TheIdleHintStillBlinksOnTimeWhileTheWindowSleeps) {
    ProgramRun run(storage);
    run.StartGame();
    run.app.Key("d");
    run.Settle();
    const auto& logic = run.Scene().Stage().GetManagerLogic();
    ASSERT_TRUE(logic.isAllowBlinkHint);
    const Platform::FrameCounts counts = CountOver(run, 12);
    EXPECT_FALSE(logic.isAllowBlinkHint) << "the hint blinked";
    EXPECT_EQ(counts.late, 0);
    // The clock's twelve seconds and the blinking card's frames.
    EXPECT_GT(counts.presented, 12 + 10);
    // The blink fades in 30 steps a second, half the frames (the clock's seconds fall on some of them).
    const Platform::FrameCounts blinking = CountOver(run, 2);
    EXPECT_EQ(blinking.late, 0);
    EXPECT_GE(blinking.presented, 60 - 4);
    EXPECT_LE(blinking.presented, 60 + 2 + 4);
}
