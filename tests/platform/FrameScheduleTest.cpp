// What a window's frame loop would do with each headless frame: present it only when the picture changed,
// and sleep through frames nothing asked for. A change nobody asked a frame for is counted late.

#include "platform/Audio.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "support/TestApp.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <limits>
#include <thread>

using namespace Platform;
using TestSupport::TestApp;

namespace {

std::shared_ptr<Texture> FlatColour(std::uint32_t argb) {
    // 64 equal pixels fill the 8 by 8 texture.
    std::vector<std::uint32_t> pixels(64, argb);
    return std::make_shared<Texture>(8, 8, pixels.data());
}

Image& AddFlat(TestApp& app, const std::string& name, Vec2 at) {
    auto& picture = app.Root().Add<Image>(name, FlatColour(0xff2060c0));
    picture.SetAnchor({0, 0});
    picture.SetSize({150, 210});
    picture.SetAnchoredPosition(at);
    // The node belongs to the app's tree, so the reference lasts no longer than the app.
    return picture;
}

// Turns red at `at` seconds of scene time; asks for that frame when `asks`.
struct TimedChange : Node {
    Image& picture;
    double at;
    bool asks;
    bool done = false;
    TimedChange(Image& picture, double at, bool asks)
        : Node("TimedChange"), picture(picture), at(at), asks(asks) {}
    void Update(float) override {
        // Once the change is made the node asks for no more frames, so the loop can sleep again.
        if (done) {
            return;
        }
        // The small term lets a frame count as reached when its summed-up time falls a rounding
        // error short of the target.
        if (GetScene()->Time() + 1e-9 >= at) {
            picture.SetColor({255, 0, 0, 255});
            done = true;
        } else if (asks) {
            GetScene()->WakeAt(at);
        }
    }
};

// Frame counts over `frames` frames.
FrameCounts CountOver(TestApp& app, int frames) {
    // A copy, because stepping changes the counters. With 5 presented before and 7 after, the
    // result says 2.
    const FrameCounts before = app.App().Counts();
    app.Step(frames);
    const FrameCounts& after = app.App().Counts();
    return {after.frames - before.frames, after.presented - before.presented, after.skipped - before.skipped,
            after.late - before.late};
}

} // namespace

TEST(FrameSchedule, AStillSceneIsPresentedOnceAndTheLoopSleepsThrough) {
    TestApp app(640, 480);
    AddFlat(app, "Still", {100, 100});
    // The first frame draws the new scene and is counted apart, so the frames after it must show
    // nothing new.
    const FrameCounts first = CountOver(app, 1);
    EXPECT_EQ(first.presented, 1);
    const FrameCounts idle = CountOver(app, 120);
    EXPECT_EQ(idle.presented, 0);
    EXPECT_EQ(idle.late, 0);
    // Awake only for the safety wake-ups, twice a second.
    EXPECT_GE(idle.skipped, 120 - 2 * 3);
}

TEST(FrameSchedule, AChangeAtATimeIsOnTimeOnlyWhenItAskedForItsFrame) {
    struct Case {
        bool asks;
        long late;
    };
    // Both cases present the change once. Only the one that did not ask has it counted late.
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.asks ? "asks" : "does not ask");
        TestApp app(640, 480);
        Image& picture = AddFlat(app, "Picture", {100, 100});
        // Off the half-second safety wake-ups, so only asking brings its frame.
        app.Root().Add<TimedChange>(picture, 1.3, c.asks);
        // Takes the first picture out of the count; the change at 1.3 s still falls within the 120
        // frames that follow.
        app.Step(1);
        const FrameCounts counts = CountOver(app, 120);
        EXPECT_EQ(counts.presented, 1);
        EXPECT_EQ(counts.late, c.late);
    }
}

TEST(FrameSchedule, ARoutineWaitingSecondsWakesTheLoopOnItsFrame) {
    TestApp app(640, 480);
    Image& picture = AddFlat(app, "Picture", {100, 100});
    // The picture is passed as a parameter, not captured: parameters are kept in the coroutine's
    // own frame, while the lambda object is gone at the end of this statement and its captures
    // with it.
    picture.StartRoutine([](Image& self) -> Routine {
        co_await Wait(1.3);
        self.SetColor({0, 255, 0, 255});
        co_await Wait(0.2);
        self.SetColor({0, 0, 255, 255});
    }(picture));
    app.Step(1);
    const FrameCounts counts = CountOver(app, 120);
    // One picture for each colour, at about 1.3 s and 1.5 s. The waits between them are slept
    // through, which the skip count below shows.
    EXPECT_EQ(counts.presented, 2);
    EXPECT_EQ(counts.late, 0);
    EXPECT_GT(counts.skipped, 100);
}

TEST(FrameSchedule, MotionBelowAPixelAFrameKeepsEveryFrameComing) {
    TestApp app(640, 480);
    Image& picture = AddFlat(app, "Slow", {100, 100});
    app.Step(1);
    int moved = 0;
    picture.StartRoutine([](Image& self, int& steps) -> Routine {
        for (int i = 1; i <= 60; ++i) {
            // Each position is worked out from the start, so rounding does not add up. Sixty steps
            // of 0.3 move the picture 18 units in all.
            self.SetAnchoredPosition({100 + 0.3f * static_cast<float>(i), 100});
            ++steps;
            co_await NextFrame();
        }
    }(picture, moved));
    const FrameCounts counts = CountOver(app, 60);
    EXPECT_EQ(moved, 60);
    // Skipped and presented are not two halves of one count: a frame can run without being skipped
    // and still present nothing, as most do here.
    EXPECT_EQ(counts.skipped, 0);
    EXPECT_EQ(counts.late, 0);
    // Presented only where it crossed a pixel.
    EXPECT_GE(counts.presented, 3);
    EXPECT_LT(counts.presented, 60);
}

TEST(FrameSchedule, APulseThatPacesItselfSleepsBetweenItsSteps) {
    // A fade stepped every other frame, asking for each step's frame. Other motion keeps every frame
    // coming after it; a node that paces itself lets the loop sleep between its steps.
    struct Pulse : Image {
        int shade = 0;
        double nextStep = 0;
        explicit Pulse(std::string name) : Image(std::move(name), FlatColour(0xffffffff)) {}
        void Update(float) override {
            if (GetScene()->Time() + 1e-9 >= nextStep) {
                // Goes up by 8 and wraps from 248 to 0, so each step changes the alpha and gives a
                // new picture.
                shade = (shade + 8) % 256;
                SetColor({255, 255, 255, static_cast<std::uint8_t>(shade)});
                // Two frames ahead at 60 a second, so the update in between changes nothing.
                nextStep = GetScene()->Time() + 2.0 / 60;
            }
            // Asked on every update, also on one that made no step, so the coming step has its
            // frame requested either way.
            GetScene()->WakeAt(nextStep);
        }
    };
    for (const bool paced : {true, false}) {
        SCOPED_TRACE(paced ? "paces itself" : "plain motion");
        TestApp app(640, 480);
        auto& pulse = app.Root().Add<Pulse>("Pulse");
        pulse.SetSize({80, 80});
        // The only difference between the two cases; steps and wake requests are the same.
        pulse.SetPacesItself(paced);
        app.Step(2);
        const FrameCounts counts = CountOver(app, 60);
        // A step every other frame makes 30 in 60 frames. One more or less depends on where the
        // count begins.
        EXPECT_NEAR(counts.presented, 30, 1);
        EXPECT_EQ(counts.late, 0);
        if (paced) {
            EXPECT_NEAR(counts.skipped, 30, 1);
        } else {
            // Same pictures as the paced case, but the loop stays awake for the frames between
            // them.
            EXPECT_EQ(counts.skipped, 0);
        }
    }
}

TEST(FrameSchedule, ADragPresentsEveryFrameAndTheTableSleepsAfterIt) {
    TestApp app(640, 480);
    struct Follower : Image {
        Vec2 grab;
        explicit Follower(std::string name) : Image(std::move(name), FlatColour(0xffcc2020)) {}
        bool OnPointerDown(const PointerEvent&) override { return true; }
        bool OnBeginDrag(const PointerEvent& e) override {
            // The offset is taken from where the press happened, not from where the pointer is
            // when the drag begins, so the card does not jump. A card at x 100 pressed at 110
            // keeps -10, and a pointer at 150 puts it at 140.
            grab = WorldPosition() - e.pressPosition;
            return true;
        }
        bool OnDrag(const PointerEvent& e) override {
            SetWorldPosition(e.position + grab);
            return true;
        }
    };
    auto& card = app.Root().Add<Follower>("Card");
    card.SetAnchor({0, 0});
    card.SetSize({100, 140});
    card.SetAnchoredPosition({100, 100});
    app.Step(2);
    const Vec2 from = app.CenterOf("Card");
    app.Press(from);
    // Copied after the press, so only the moves are counted.
    const FrameCounts before = app.App().Counts();
    for (int i = 1; i <= 30; ++i) {
        app.MoveTo(from + Vec2{static_cast<float>(i * 40), 0});
    }
    const FrameCounts& during = app.App().Counts();
    // Thirty moves make thirty frames, one for each MoveTo, and each of them has to be presented.
    EXPECT_EQ(during.frames - before.frames, 30);
    EXPECT_EQ(during.presented - before.presented, 30);
    EXPECT_EQ(during.skipped - before.skipped, 0);
    app.Release(from + Vec2{1200, 0});
    // Lets the release and its last picture pass before the quiet frames are counted.
    app.Step(2);
    const FrameCounts after = CountOver(app, 60);
    EXPECT_EQ(after.presented, 0);
    EXPECT_EQ(after.late, 0);
    EXPECT_GT(after.skipped, 50);
}

TEST(FrameSchedule, AFocusedInputFieldWakesTheLoopForEachBlinkOfItsCaret) {
    TestApp app(640, 480);
    auto& field = app.Root().Add<InputField>("Field");
    field.SetSize({300, 60});
    app.Step(1);
    app.ClickNode("Field");
    // Without focus there would be no caret to blink, so the test stops here.
    ASSERT_EQ(app.Scene().Focus(), &field);
    const FrameCounts counts = CountOver(app, 120);
    // Two seconds of a caret blinking every half second.
    EXPECT_GE(counts.presented, 3);
    // Four changes are expected in two seconds; one more or less depends on when the focus came.
    EXPECT_LE(counts.presented, 5);
    EXPECT_EQ(counts.late, 0);
}

TEST(FrameSchedule, TheAudioQueueSaysWhenItsNextClipStarts) {
    AudioPlayer audio(false);
    // Infinity stands for no step to wait for.
    EXPECT_EQ(audio.NextStepAt(), std::numeric_limits<double>::infinity());
    // 300 samples at 1000 a second last 0.3 s.
    auto clip = std::make_shared<AudioClip>(1000, std::vector<std::int16_t>(300, 0));
    audio.Advance(2.0);
    audio.Queue(clip);
    EXPECT_EQ(audio.NextStepAt(), std::numeric_limits<double>::infinity()) << "the first one plays at once";
    audio.Queue(clip);
    // The second clip waits for the first, which began at 2.0 and lasts 0.3 s. The answer is a
    // point on the player's clock, not a time left.
    EXPECT_DOUBLE_EQ(audio.NextStepAt(), 2.3);
    audio.Advance(2.3);
    // Reaching 2.3 starts the second clip, and with nothing queued behind it there is again no
    // next step.
    EXPECT_EQ(audio.PlayCount(), 2u);
    EXPECT_EQ(audio.NextStepAt(), std::numeric_limits<double>::infinity());
}

TEST(FrameSchedule, APendingHttpReplyKeepsTheFramesComingUntilItArrives) {
    httplib::Server server;
    server.Get("/late", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        response.set_content("here", "text/plain");
    });
    // Binding before the thread starts makes the port known here for the request's address.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    // Waits up to a second, so that the request and the later stop both meet a running server.
    for (int i = 0; i < 500 && !server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    {
        // Gone before the server stops, with the connection it keeps.
        TestApp app(320, 320);
        app.Step(1);
        auto request = app.App().Http().Get("http://127.0.0.1:" + std::to_string(port) + "/late");
        const FrameCounts before = app.App().Counts();
        for (int i = 0; i < 3000 && !request->IsDone(); ++i) {
            app.Step();
            // The reply takes real time while stepped frames take almost none, so each round
            // sleeps a little. The round limit ends the loop if no reply comes.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Text(), "here");
        EXPECT_GT(app.App().Counts().frames - before.frames, 10);
        EXPECT_EQ(app.App().Counts().skipped - before.skipped, 0)
            << "every frame polls while the reply is awaited";
        const FrameCounts after = CountOver(app, 60);
        // With the reply in, the loop goes back to sleeping.
        EXPECT_GT(after.skipped, 50);
    }
    server.stop();
    // stop() makes the listening call return. The join has to follow, since destroying a thread
    // that is still joinable ends the program.
    thread.join();
}
