/*
 * Runs coroutines on scene nodes by stepping a scene by hand, and checks on which frame each one
 * resumes, what frees it and where its errors go. A started routine runs at once up to its first
 * co_await, and later calls to Step carry it on. The coroutines report through a shared list of
 * strings or through a flag and a counter, which the tests compare with exact values. An extra
 * Step or suspension therefore shifts the expected numbers.
 */
#include "platform/ContractError.h"
#include "platform/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

struct Routines : ::testing::Test {
    // Before the scene: routines still running when the scene goes write to these.
    bool alive = false;
    // Counts loop passes of the coroutines given its address, including the pass made at the start
    // before any Step.
    int ticks = 0;
    Scene scene;
    Node& owner = scene.Root().Add<Node>("Owner");
    std::vector<std::string> steps;
};

// The coroutine frame holds references to the list and the scene, not copies, so both must outlive
// the routine.
Routine WaitThenNote(double seconds, std::vector<std::string>& steps, const Scene& scene) {
    steps.push_back("start");
    co_await Wait(seconds);
    steps.push_back("after wait at frame " + std::to_string(scene.FrameCount()));
}

// Notes when its frame is destroyed, so a test sees that stopping really freed it.
struct Alive {
    bool* flag;
    explicit Alive(bool* f) : flag(f) { *flag = true; }
    ~Alive() { *flag = false; }
};

// Counts before it suspends, so a start followed by n Steps gives n + 1 ticks. The loop has no
// exit: only destroying the frame ends it.
Routine Forever(bool* alive, int* ticks) {
    // Lives in the coroutine frame, so its destructor runs when the suspended frame is destroyed,
    // though the loop never finishes.
    Alive guard(alive);
    while (true) {
        ++*ticks;
        co_await NextFrame();
    }
}

} // namespace

TEST_F(Routines, AHalfSecondWaitResumesOnTheFirstFrameAfterHalfASecond) {
    struct Case {
        double dt;
        // The frame count the routine must see when it resumes.
        std::uint64_t frame;
    };
    // 1/60 s frames: frame 30 ends at exactly 0.5 s. 0.1 s frames: frame 5. 0.3 s frames: frame 2 (0.6 s).
    for (Case c : {Case{1.0 / 60.0, 30}, Case{0.1, 5}, Case{0.3, 2}, Case{0.07, 8}}) {
        // A new scene for each case starts the clock and the frame count afresh. With 0.07 s
        // frames, seven make 0.49 s and the eighth 0.56 s, hence frame 8.
        Scene fresh;
        std::vector<std::string> log;
        fresh.Root().StartRoutine(WaitThenNote(0.5, log, fresh));
        ASSERT_THAT(log, ElementsAre("start"));
        // Goes past the latest expected frame, 30, so a routine that resumed twice would show up
        // as a third entry.
        for (int i = 0; i < 40; ++i) {
            fresh.Step(c.dt);
        }
        EXPECT_THAT(log, ElementsAre("start", "after wait at frame " + std::to_string(c.frame))) << c.dt;
    }
}

TEST_F(Routines, AZeroWaitAndNextFrameResumeOnTheNextFrameNotTheSameOne) {
    // The lambda object dies at the end of this statement while the coroutine lives on, so it
    // captures nothing. What it needs comes in as parameters, which are kept in the coroutine
    // frame.
    owner.StartRoutine([](std::vector<std::string>& s, const Scene& sc) -> Routine {
        co_await Wait(0);
        s.push_back("wait0 " + std::to_string(sc.FrameCount()));
        co_await NextFrame();
        s.push_back("next " + std::to_string(sc.FrameCount()));
    }(steps, scene));
    EXPECT_TRUE(steps.empty());
    scene.Step(0.1);
    scene.Step(0.1);
    scene.Step(0.1);
    EXPECT_THAT(steps, ElementsAre("wait0 1", "next 2"));
}

TEST_F(Routines, EndOfFrameRunsAfterTheUpdatesOfTheSameFrame) {
    struct Marker : Node {
        std::vector<std::string>* steps;
        explicit Marker(std::vector<std::string>* s) : steps(s) {}
        void Update(float) override { steps->push_back("update"); }
    };
    scene.Root().Add<Marker>(&steps);
    owner.StartRoutine([](std::vector<std::string>& s) -> Routine {
        co_await EndOfFrame();
        s.push_back("end of frame");
        // Awaited while the end of a frame is being handled, this must wait for the end of the
        // following frame and not resume in the same pass.
        co_await EndOfFrame();
        s.push_back("end of next frame");
    }(steps));
    scene.Step(0.1);
    scene.Step(0.1);
    EXPECT_THAT(steps, ElementsAre("update", "end of frame", "update", "end of next frame"));
}

TEST_F(Routines, StoppingAndDestroyingTheOwnerFreeTheCoroutine) {
    RoutineId id = owner.StartRoutine(Forever(&alive, &ticks));
    scene.Step(0.1);
    EXPECT_TRUE(alive);
    // One tick from the start and one from the Step.
    EXPECT_EQ(ticks, 2);
    owner.StopRoutine(id);
    EXPECT_FALSE(alive);
    scene.Step(0.1);
    EXPECT_EQ(ticks, 2);

    auto& doomed = scene.Root().Add<Node>("Doomed");
    // Both routines share one flag, which the first to be freed would clear, so this part checks
    // the running count instead.
    doomed.StartRoutine(Forever(&alive, &ticks));
    doomed.StartRoutine(Forever(&alive, &ticks));
    EXPECT_EQ(doomed.RunningRoutineCount(), 2u);
    doomed.StopAllRoutines();
    EXPECT_EQ(doomed.RunningRoutineCount(), 0u);

    doomed.StartRoutine(Forever(&alive, &ticks));
    // A node in a scene is only marked here; the Step below removes it and frees its coroutine.
    doomed.Destroy();
    scene.Step(0.1);
    EXPECT_FALSE(alive);
}

// The scene looks for routines only in subtrees that hold some; moving nodes about must not hide one.
TEST_F(Routines, RoutinesDeepInASubtreeKeepTickingWhereverTheSubtreeMoves) {
    auto loose = std::make_unique<Node>("Loose");
    Node& deep = loose->Add<Node>("Middle").Add<Node>("Deep");
    bool otherAlive = false;
    int otherTicks = 0;
    deep.StartRoutine(Forever(&alive, &ticks)); // started outside any scene
    Node& branch = scene.Root().Add<Node>("Branch");
    Node& twig = branch.Add<Node>("Twig");
    twig.StartRoutine(Forever(&otherAlive, &otherTicks));
    Node& middle = branch.AddChild(std::move(loose));
    scene.Step(0.1);
    // The start outside the scene gave one tick, and the first Step after joining gave the second.
    EXPECT_EQ(ticks, 2);

    middle.SetParent(owner, false);
    scene.Step(0.1);
    EXPECT_EQ(ticks, 3) << "moved under another branch";

    auto detached = middle.Detach();
    scene.Step(0.1);
    EXPECT_EQ(ticks, 3) << "out of the scene, nothing resumes it";
    twig.AddChild(std::move(detached));
    scene.Step(0.1);
    EXPECT_EQ(ticks, 4);

    deep.StopAllRoutines();
    twig.StopAllRoutines();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(otherAlive);
    // Four ticks so far: this start makes it 5 and the Step 6.
    deep.StartRoutine(Forever(&alive, &ticks));
    scene.Step(0.1);
    EXPECT_EQ(ticks, 6) << "a holder again after its routines had all ended";
}

TEST_F(Routines, ARoutineMayStopItself) {
    owner.StartRoutine([](Node& self, std::vector<std::string>& s) -> Routine {
        s.push_back("one");
        co_await NextFrame();
        // The coroutine is executing while it is stopped, so its frame has to last until the next
        // co_await. The line below still runs, the one after that co_await does not.
        self.StopAllRoutines();
        s.push_back("stopped but finishing this step");
        co_await NextFrame();
        s.push_back("never");
    }(owner, steps));
    scene.Step(0.1);
    scene.Step(0.1);
    EXPECT_THAT(steps, ElementsAre("one", "stopped but finishing this step"));
    EXPECT_EQ(owner.RunningRoutineCount(), 0u);
}

TEST_F(Routines, AnErrorStopsOnlyThatRoutineAndIsLogged) {
    // Made before the Step that throws, or the message would be missed.
    LogCapture log;
    owner.StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw ContractError("Cant execute command already executed");
    }());
    owner.StartRoutine(Forever(&alive, &ticks));
    scene.Step(0.1);
    scene.Step(0.1);
    EXPECT_TRUE(log.Contains("Cant execute command already executed"));
    // The endless routine on the same node is the one left, and its 3 ticks are the start plus two
    // Steps.
    EXPECT_EQ(owner.RunningRoutineCount(), 1u);
    EXPECT_EQ(ticks, 3);
}

TEST_F(Routines, AnAwaitedRoutineRunsAsASubStepAndPassesItsErrorUp) {
    auto child = [](std::vector<std::string>& s) -> Routine {
        s.push_back("child waits");
        co_await Wait(0.2);
        s.push_back("child done");
    };
    owner.StartRoutine([](std::vector<std::string>& s, auto makeChild) -> Routine {
        co_await makeChild(s);
        s.push_back("parent goes on");
        try {
            // The exception leaves through this co_await, one frame after the inner routine
            // started, so the try block of the outer routine can catch it.
            co_await []() -> Routine {
                co_await NextFrame();
                throw ContractError("can't find card!");
            }();
        } catch (const ContractError& e) {
            s.push_back(std::string("caught ") + e.what());
        }
    }(steps, child));
    // The 0.2 s wait takes two frames and the inner routine one more, so five Steps are enough for
    // both.
    for (int i = 0; i < 5; ++i) {
        scene.Step(0.1);
    }
    EXPECT_THAT(steps, ElementsAre("child waits", "child done", "parent goes on", "caught can't find card!"));
}

TEST_F(Routines, WaitUntilResumesOnTheFirstFrameTheConditionHolds) {
    int counter = 0;
    owner.StartRoutine([](int& c, std::vector<std::string>& s, const Scene& sc) -> Routine {
        co_await WaitUntil{[&c] { return c >= 3; }};
        s.push_back("frame " + std::to_string(sc.FrameCount()));
    }(counter, steps, scene));
    for (int i = 0; i < 6; ++i) {
        // Raised before the Step, so during frame n the counter is n and the condition first holds
        // in frame 3.
        ++counter;
        scene.Step(0.1);
    }
    EXPECT_THAT(steps, ElementsAre("frame 3"));
}

TEST_F(Routines, FixedStepsFollowTheFrameTime) {
    struct Physics : Node {
        int steps = 0;
        void FixedUpdate(float) override { ++steps; }
    };
    auto& physics = scene.Root().Add<Physics>();
    scene.SetFixedDeltaTime(0.02);
    for (int i = 0; i < 10; ++i) {
        scene.Step(0.05); // 0.5 s in all
    }
    // 0.5 s / 0.02 s = 25. A 0.05 s frame holds two and a half fixed steps, so the remainder must
    // carry over: dropping it would give 2 a frame, 20 in all.
    EXPECT_EQ(physics.steps, 25);
    EXPECT_NEAR(scene.Time(), 0.5, 1e-9);
}
