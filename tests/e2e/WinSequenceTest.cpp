/*
 * Plays whole won games in the program and checks what follows the last move: the win window, the
 * dance, the result window, their sounds and the booked win. A SequenceWatch node sits in the
 * scene tree and notes on its updates what is up; it can also run one action at a chosen moment of
 * the dance. Tests start the game with the watch, set its action if they need one, and only then
 * ask for the win, because that call runs the frames the watch sees. Afterwards they read the
 * watch, the audio history and the program's stored numbers.
 */
#include "celebration/DanceIniter.h"
#include "e2e/ProgramRun.h"

#include <SDL_keycode.h>
#include <functional>
#include <numeric>

namespace {

// Adds up the whole gamesWon list, so a test need not know which entry its win went to. The 0L
// start makes the sum a long.
long GamesWon(Quillmoor::GameProgram& program) {
    const auto& won = program.Stats().gamesWon;
    return std::accumulate(won.begin(), won.end(), 0L);
}

// Watches the win sequence from inside the scene, frame by frame: what is up (the top window, else the
// dance), and acts once at a moment of the dance.
struct SequenceWatch : Platform::Node {
    explicit SequenceWatch(GameScene& scene) : Node("SequenceWatch"), scene(scene) {}
    void Update(float dt) override {
        const Platform::Node* top = scene.Windows().TopWindow();
        const bool dancing = scene.Celebration().IsShowing();
        // A window hides the dance here: with both up, the window's name is the state. Frames with
        // nothing up give an empty state, which is not recorded, and a state that lasts is
        // recorded once. Win window, an empty gap, then a hundred dance frames make two entries.
        const std::string state = top != nullptr ? top->Name() : (dancing ? "dance" : "");
        if (!state.empty() && (states.empty() || states.back() != state)) {
            states.push_back(state);
        }
        if (dancing) {
            // Counts all the time the celebration shows, also under a window, so it can run on
            // while the recorded state is a window.
            danceSeconds += dt;
            int visible = 0;
            for (int i = 0; i < Dance::DanceManager::CARD_COUNT; ++i) {
                visible += scene.Celebration().Manager().CardObj(i).IsActiveInHierarchy() ? 1 : 0;
            }
            // Keeps the highest number of cards active in a single frame, not a total over the
            // dance.
            mostDanceCards = std::max(mostDanceCards, visible);
        }
        if (act && dancing && danceSeconds >= actAt) {
            // The action is taken out and the member cleared before the call, so it runs once even
            // if it leads back into this node. A moved-from std::function need not be empty, hence
            // the explicit nullptr.
            auto once = std::move(act);
            act = nullptr;
            once();
        }
    }
    // The states from the win window on.
    std::vector<std::string> FromWinWindow() const {
        // If the win window never showed, the result is an empty list and a comparison with the
        // expected states fails.
        auto first = std::find(states.begin(), states.end(), "WinWindow");
        return {first, states.end()};
    }

    GameScene& scene;
    std::vector<std::string> states;
    float danceSeconds = 0;
    int mostDanceCards = 0;
    float actAt = 0;
    // Left empty, the watch only observes.
    std::function<void()> act;
};

struct Heard {
    // An empty kind equals no SoundKind, so an unrecognised sound fails the order check instead of
    // being passed over.
    std::optional<SoundKind> kind;
    Platform::AudioPlayer::Heard entry;
};

// What sounded from the win chime on.
std::vector<Heard> SoundsFromTheChime(ProgramRun& run) {
    std::vector<Heard> heard;
    for (const auto& entry : run.app.App().Audio().History()) {
        heard.push_back({run.Scene().Table().Sounds().KindOf(entry.clipId), entry});
    }
    // Searches from the back, so the list starts at the last chime in the history.
    auto chime = std::find_if(heard.rbegin(), heard.rend(), [](const Heard& h) { return h.kind == SoundKind::Win; });
    if (chime == heard.rend()) {
        return {};
    }
    // base() of a reverse iterator points one past the element it stands for. With the chime at
    // index 4 of 7 entries, base() is index 5, one less is the chime, and three entries are
    // returned.
    return {chime.base() - 1, heard.end()};
}

void ExpectChimeApplauseSwishEachWhole(ProgramRun& run) {
    const auto heard = SoundsFromTheChime(run);
    // This also keeps the index into the three expected kinds in range. A failure leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(heard.size(), 3u) << "chime, applause, swish and nothing else";
    const SoundKind expected[] = {SoundKind::Win, SoundKind::Claps, SoundKind::Shift};
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].kind, expected[i]) << i;
        EXPECT_FALSE(heard[i].entry.cut) << "sound " << i << " was cut";
        if (i > 0) {
            const auto& before = heard[i - 1].entry;
            // A sound may start at the very moment the one before ends: after one that starts at 3
            // s and lasts 2 s, the next may start from 5 s on. The small term absorbs rounding.
            EXPECT_GE(heard[i].entry.start + 1e-6, before.start + before.seconds) << "sound " << i << " overlaps";
        }
    }
}

class WinSequenceTest : public ProgramTest {
protected:
    SequenceWatch& StartWatched(ProgramRun& run) {
        run.StartGame();
        // The watch lives in the run's node tree, so the reference must not be used after the run
        // is gone.
        return run.app.Root().Add<SequenceWatch>(run.Scene());
    }
};

TEST_F(WinSequenceTest, AGameWonThroughThePointerShowsTheWinWindowTheDanceAndTheResultWithItsSoundsWhole) {
    ProgramRun run(storage);
    SequenceWatch& watch = StartWatched(run);
    run.Win();
    EXPECT_EQ(watch.FromWinWindow(), (std::vector<std::string>{"WinWindow", "dance", "ResultWindow"}));
    EXPECT_EQ(watch.mostDanceCards, 52);
    EXPECT_GT(watch.danceSeconds, 22.0f) << "the whole show played";
    EXPECT_FALSE(run.Scene().Celebration().IsShowing());
    EXPECT_EQ(GamesWon(*run.program), 1);
    EXPECT_EQ(run.program->Settings().danceCurrentCounter, 1) << "the next win shows the next figure";
    ExpectChimeApplauseSwishEachWhole(run);
    // A window sleeping between frames would have missed none of it.
    EXPECT_EQ(run.app.App().Counts().late, 0) << "frames that changed without asking for their time";
}

TEST_F(WinSequenceTest, ATapOrAKeyDuringTheDanceScattersItAndTheResultFollowsOnce) {
    struct Case {
        const char* what;
        std::function<void(ProgramRun&)> press;
    };
    const Case cases[] = {{"tap",
                           [](ProgramRun& run) {
                               // Injected mouse events take window coordinates, so the canvas
                               // point is converted first.
                               const Platform::Vec2 at = run.app.App().CanvasToWindow({640, 360});
                               run.app.App().InjectMouseButton(true, at.x, at.y);
                               run.app.App().InjectMouseButton(false, at.x, at.y);
                           }},
                          {"key", [](ProgramRun& run) { run.app.App().InjectKey(SDLK_SPACE, 0); }}};
    for (const Case& c : cases) {
        // A folder for each case, so the second case does not start with the first one's win in
        // its numbers.
        ProgramRun run(storage / c.what);
        SequenceWatch& watch = StartWatched(run);
        // While the applause still sounds: the swish waits for it.
        watch.actAt = 0.5f;
        // Runs inside run.Win() below, while the run and the case it refers to are still alive.
        watch.act = [&] { c.press(run); };
        run.Win();
        EXPECT_EQ(watch.FromWinWindow(), (std::vector<std::string>{"WinWindow", "dance", "ResultWindow"}))
            << c.what;
        // The action comes at 0.5 s of dance, which leaves 0.7 s for the scatter and a few frames
        // of slack.
        EXPECT_LT(watch.danceSeconds, 1.2f) << c.what << ": the cards scattered within half a second";
        EXPECT_FALSE(run.Scene().Celebration().IsShowing()) << c.what;
        // Longer than the full show of over 22 s, so a second result left on the old timetable
        // would turn up in this time.
        run.app.StepSeconds(25);
        EXPECT_EQ(std::count(watch.states.begin(), watch.states.end(), "ResultWindow"), 1) << c.what;
        EXPECT_EQ(GamesWon(*run.program), 1) << c.what;
        ExpectChimeApplauseSwishEachWhole(run);
    }
}

TEST_F(WinSequenceTest, LeavingDuringTheDanceEndsItCleanlyAndBooksTheWinOnce) {
    struct Case {
        const char* what;
        std::function<void(ProgramRun&)> leave;
    };
    const Case cases[] = {{"new deal", [](ProgramRun& run) { run.Scene().Stage().GeneralNewGame(); }},
                          {"menu", [](ProgramRun& run) { run.Scene().Stage().GeneralBackToMenu(); }},
                          {"window close", [](ProgramRun& run) {
                               run.app.App().RequestQuit();
                               // Raises the quit event by hand, so its handlers run in the middle
                               // of the dance.
                               run.app.App().onQuit.Raise();
                           }}};
    for (const Case& c : cases) {
        const auto folder = storage / c.what;
        {
            // The inner scope ends this run before the next one opens the same folder, so what is
            // checked there comes from storage.
            ProgramRun run(folder);
            SequenceWatch& watch = StartWatched(run);
            watch.actAt = 2;
            watch.act = [&] {
                c.leave(run);
                // The script step waits for a result that now never comes: it is told to stop.
                run.app.App().RequestQuit();
            };
            std::string reason;
            // False is the wanted outcome here: the script was stopped before a result window
            // came.
            EXPECT_FALSE(run.ScriptHost().Win(reason)) << c.what;
            EXPECT_GE(watch.danceSeconds, 2.0f) << c.what;
            // Made a std::string because comparing two char pointers would compare addresses, not
            // text.
            if (std::string(c.what) != "window close") {
                // The program goes on: the show is gone and nothing of the old game follows.
                EXPECT_FALSE(run.Scene().Celebration().IsShowing()) << c.what << ": no card left flying";
                EXPECT_FALSE(run.Scene().Hud().triggerFull->IsActive()) << c.what << ": the table takes input";
                // Past the end of a full show counted from its start, so leftovers of the old
                // dance would show by now.
                run.app.StepSeconds(26);
                EXPECT_EQ(std::count(watch.states.begin(), watch.states.end(), "ResultWindow"), 0) << c.what;
                EXPECT_FALSE(run.Scene().Celebration().IsShowing()) << c.what;
                EXPECT_TRUE(run.Card(1).IsActive()) << c.what << ": the table's cards are back";
                EXPECT_EQ(GamesWon(*run.program), 1) << c.what;
            }
            if (std::string(c.what) == "new deal") {
                EXPECT_FALSE(run.Engine().IsComplete()) << "a fresh deal is on the table";
            }
        }
        // What the run stored, whichever way it was left.
        ProgramRun next(folder);
        ASSERT_TRUE(next.program->RunUntilLaunched());
        EXPECT_EQ(GamesWon(*next.program), 1) << c.what << ": stored once";
        EXPECT_EQ(next.program->Settings().danceCurrentCounter, 1) << c.what;
    }
}

} // namespace
